/*
 * Shows the table that a derived grid builds from the data object. Each setter stores its object
 * and rebuilds the whole grid through Fill, so the data and the root can arrive in either order.
 */
#include "ctlDataGrid.h"

#include <QHeaderView>

ctlDataGrid::ctlDataGrid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setVisible(false);
}

void ctlDataGrid::setDataObject(std::shared_ptr<orrimen::ClassAnalysis> data)
{
    m_data = std::move(data);
    Fill();
}

void ctlDataGrid::setSystemObject(std::shared_ptr<orrimen::Root> root)
{
    m_root = std::move(root);
    Fill();
}

LapTables::Table ctlDataGrid::CurrentTable() const
{
    return m_data ? BuildTable(m_root.get(), *m_data) : LapTables::Table{};
}

void ctlDataGrid::Fill()
{
    const LapTables::Table table = CurrentTable();
    // Removes items and headers but keeps the grid's size, so both counts are set next, before the
    // labels.
    clear();
    setColumnCount(int(table.header.size()));
    setRowCount(int(table.rows.size()));
    setHorizontalHeaderLabels(table.header);
    // Cells beyond the header are dropped, and a short row leaves its last cells without an item.
    // The grid owns the items it is given.
    for (int r = 0; r < int(table.rows.size()); ++r)
        for (int c = 0; c < int(table.rows[r].size()) && c < columnCount(); ++c)
            setItem(r, c, new QTableWidgetItem(table.rows[r][c]));
    if (rowCount() > 0 && columnCount() > 0)
        setCurrentCell(0, 0);
    resizeColumnsToContents();
}
