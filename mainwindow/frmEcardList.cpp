/*
 * Lists the stock's reads in a grid, one row for each non-null read, and opens the current row's
 * read through the supplied openers. FillList puts every read's lookup key in a hidden column,
 * because sorting the rows breaks the link between row number and table order. A double-click
 * takes that key back to the stock's table, opens the read found there and runs FillList again.
 * Until SetData has supplied the main window, a double-click does nothing.
 */
#include "frmEcardList.h"
#include "ui_frmEcardList.h"

#include "ColumnFit.h"
#include "EcardTagTable.h"
#include "GridHeaderSort.h"
#include "IMainForm.h"
#include "ListColumnFit.h"
#include "ListGrid.h"
#include "clsNameData.h"

#include <algorithm>

namespace {

enum Column { NumberColumn, ActivateColumn, ReadColumn, NameColumn, ClubColumn, KeyColumn };
constexpr int ColumnCount = 6;
// The hidden key column has no entry here, so both arrays are one shorter than the enum.
constexpr int ColumnWidths[ColumnCount - 1] = {50, 50, 50, 80, 100};
const char* const Headers[ColumnCount - 1] = {"番号", "Activate", "Read", "氏名", "所属"};
const char* const NoNameText = "  (未登録)";
// The widest texts a column must hold whatever the reads: a 6-digit card number, a time.

constexpr Qt::Alignment CellAlignment(int column)
{
    // Relies on the enum order: columns 0 to 2 go right, name and club go left.
    return (column <= ReadColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QTableWidgetItem* Cell(const QString& text, int column)
{
    auto* item = new QTableWidgetItem(text);
    if (column != KeyColumn)
        item->setTextAlignment(CellAlignment(column));
    return item;
}

} // namespace

frmEcardList::frmEcardList(QWidget* parent, EcardDialogOpeners openers)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmEcardList>())
    , m_openers(std::move(openers))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    QTableWidget* grdView = ui->grdView;
    SetUpListGrid(grdView);
    // A double-click anywhere on the grid, the header and the empty area included, acts on the
    // current row.
    OnListGridDoubleClick(grdView, [this] { grdView_DblClick(); });
    m_sort = new GridHeaderSort(grdView, 3, [](int column) {
        return column == NumberColumn ? &CompareGeneric : &CompareTextIgnoringCase;
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
frmEcardList::~frmEcardList() = default;

QString frmEcardList::SortState() const
{
    return m_sort->SortState();
}

void frmEcardList::SetData(IMainForm& MainForm)
{
    m_mainForm = &MainForm;
    FillList();
}

void frmEcardList::FillList()
{
    std::vector<clsEcardTagStock::TagPtr> reads;
    if (m_mainForm && m_mainForm->TagStock())
        reads = m_mainForm->TagStock()->TagTable().Items();
    QTableWidget* grdView = ui->grdView;
    // Taken before the refill; it is a row position, not a particular read.
    const int keptRow = grdView->currentRow();

    grdView->setUpdatesEnabled(false);
    SetListGridColumns(grdView, ColumnCount, ColumnWidths, Headers);
    grdView->setHorizontalHeaderItem(KeyColumn, new QTableWidgetItem(QString()));
    grdView->setColumnHidden(KeyColumn, true);

    int row = 0;
    // Null entries are left out just as the loop below skips them, so 5 entries with 2 nulls make
    // 3 rows and no row stays unfilled.
    grdView->setRowCount(int(std::count_if(reads.begin(), reads.end(),
                                           [](const auto& read) { return bool(read); })));
    ListColumnFit fit(grdView, KeyColumn); // the hidden key column is not measured
    // Captures row by reference, so the ++row at the end of each pass moves later cells down.
    const auto put = [&](int column, const QString& text) {
        grdView->setItem(row, column, Cell(text, column));
        fit.Note(column, text);
    };
    for (const auto& read : reads) {
        if (!read)
            continue;
        const std::shared_ptr<clsNameData> name = m_mainForm->NameDataOfEcardTag(*read);
        put(NumberColumn, QString::number(read->EcardNo));
        put(ActivateColumn, EcardTagTimeText(read->ActivateTime));
        put(ReadColumn, EcardTagTimeText(read->ReadTime));
        put(NameColumn, name ? name->RunnerName : QString::fromUtf8(NoNameText));
        put(ClubColumn, name ? name->ClubName : QString());
        put(KeyColumn, read->StockLookupKey());
        ++row;
    }
    FitColumns(fit);

    // With 5 rows, a kept row of 7 becomes 4 and -1 (no current row) becomes 0; clamp needs at
    // least one row for a valid range.
    if (row > 0)
        grdView->setCurrentCell(std::clamp(keptRow, 0, row - 1), 0);
    m_sort->SortRows({NumberColumn, ActivateColumn, ReadColumn, NameColumn, ClubColumn, KeyColumn},
                     &CompareGeneric, false);
    // Records column 0 ascending as the last sort, so a refill does not keep the operator's header
    // choice.
    m_sort->SetSortState(QStringLiteral("01"));
    grdView->setUpdatesEnabled(true);
}

void frmEcardList::FitColumns(const ListColumnFit& fit)
{
    QTableWidget* grdView = ui->grdView;
    fit.Fit(grdView, NumberColumn, ColumnWidths[NumberColumn], {WidestCardNumberText()});
    fit.Fit(grdView, ActivateColumn, ColumnWidths[ActivateColumn], {WidestTimeText()});
    fit.Fit(grdView, ReadColumn, ColumnWidths[ReadColumn], {WidestTimeText()});
    fit.Fit(grdView, NameColumn, ColumnWidths[NameColumn]);
    fit.Fit(grdView, ClubColumn, ColumnWidths[ClubColumn]);
}

void frmEcardList::grdView_DblClick()
{
    const QTableWidget* grdView = ui->grdView;
    const int row = grdView->currentRow();
    if (!m_mainForm || row < 0 || row >= grdView->rowCount() || !m_openers.OpenEcardView)
        return;
    const QTableWidgetItem* key = grdView->item(row, KeyColumn);
    const auto stock = m_mainForm->TagStock();
    if (!key || !stock)
        return;
    const std::optional<clsEcardTagStock::TagPtr> read = stock->TagTable().Item(key->text());
    // The lookup can find no entry or an entry holding a null read; neither opens anything.
    if (!read || !*read)
        return;
    m_openers.OpenEcardView(this, *m_mainForm, *read);
    // Names and clubs are fetched anew, so changes made by the time the opener returns show up in
    // the list.
    FillList();
}
