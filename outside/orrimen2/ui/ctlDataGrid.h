#pragma once
// A grid of the analysis controls: shows one table of its data object, built by the product's
// table builders. The analysis, result and leg grids differ only in the table they show.
#include "LapTables.h"

#include <QTableWidget>

class ctlDataGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit ctlDataGrid(QWidget* parent = nullptr);

    // The object shown (null: an empty grid); every assignment fills the grid again.
    void setDataObject(std::shared_ptr<orrimen::ClassAnalysis> data);
    std::shared_ptr<orrimen::ClassAnalysis> DataObject() const { return m_data; }
    void setSystemObject(std::shared_ptr<orrimen::Root> root);
    std::shared_ptr<orrimen::Root> SystemObject() const { return m_root; }

    // The table of the data object now; empty without one.
    LapTables::Table CurrentTable() const;

protected:
    virtual LapTables::Table BuildTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data) const = 0;

private:
    void Fill();

    std::shared_ptr<orrimen::ClassAnalysis> m_data;
    std::shared_ptr<orrimen::Root> m_root;
};
