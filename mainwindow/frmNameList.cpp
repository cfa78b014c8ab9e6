/*
 * Lists name records from one of three sources in a grid and marks those whose card number has
 * reads in the tag stock. SetData keeps the main form and fills the source combo, after which
 * RefreshList rebuilds the whole grid, its marks, sort and count. A double-click goes back from
 * the current row's number text to the stock and hands the reads found to one of the openers given
 * at construction, then rebuilds the list. The grid cells hold only text, so the card number is
 * the link between a row and its reads.
 */
#include "frmNameList.h"
#include "ui_frmNameList.h"

#include "ColumnFit.h"
#include "GridHeaderSort.h"
#include "IMainForm.h"
#include "ListColumnFit.h"
#include "ListGrid.h"
#include "NumberText.h"
#include "clsNameDataTable.h"

#include <algorithm>
#include <vector>

namespace {

// The values index ColumnWidths and Headers as well as the grid, so all three must keep the same
// order.
enum Column { NumberColumn, NameColumn, ClubColumn, StateColumn };
constexpr int ColumnCount = 4;
constexpr int ColumnWidths[ColumnCount] = {50, 80, 100, 80};
const char* const Headers[ColumnCount] = {"番号", "氏名", "所属", "状況"};
const char* const ReadMark = "読み込み済み";
// A 6-digit card number: the widest the number column must hold whatever the records.

// The sources, in the combo's order.
enum Source { DataFolderSource, ApplicationFolderSource, MergedSource };
// The combo index is used directly as a Source value, so the order here must match that enum.
const char* const SourceTexts[] = {
    "データフォルダに登録されている名前データ",
    "アプリケーションフォルダに登録されている名前データ",
    "登録されている全ての名前データ",
};

QTableWidgetItem* Cell(const QString& text, int column)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((column == NumberColumn ? Qt::AlignRight : Qt::AlignLeft)
                           | Qt::AlignVCenter);
    return item;
}

// A missing stock, a null list and an empty list all count as no reads.
bool HasReads(const std::shared_ptr<clsEcardTagStock>& stock, qint32 EcardNo)
{
    if (!stock)
        return false;
    const auto reads = stock->TagListOfNumber(EcardNo);
    return reads && !reads->IsEmpty();
}

} // namespace

frmNameList::frmNameList(QWidget* parent, EcardDialogOpeners openers)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmNameList>())
    , m_openers(std::move(openers))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so SetData has
    // to call RefreshList itself.
    connect(ui->cboType, &QComboBox::activated, this, [this](int) { RefreshList(); });

    QTableWidget* grdView = ui->grdView;
    SetUpListGrid(grdView);
    // A double-click anywhere on the grid, the header and the empty area included, acts on the
    // current row.
    OnListGridDoubleClick(grdView, [this] { grdView_DblClick(); });
    m_sort = new GridHeaderSort(grdView, ColumnCount, [](int) { return &CompareGeneric; });
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here, where ui_frmNameList.h makes the Ui type complete, because deleting the ui object
// needs the full type.
frmNameList::~frmNameList() = default;

QString frmNameList::SortState() const
{
    return m_sort->SortState();
}

void frmNameList::SetData(IMainForm& MainForm)
{
    // Only the address is kept, so the main form must outlive its use by this dialog.
    m_mainForm = &MainForm;
    {
        // The first item added would already refresh the list.
        QComboBox* cboType = ui->cboType;
        const QSignalBlocker blocker(cboType);
        cboType->clear();
        for (const char* text : SourceTexts)
            cboType->addItem(QString::fromUtf8(text));
        cboType->setCurrentIndex(0);
    }
    RefreshList();
}

void frmNameList::RefreshList()
{
    const int source = ui->cboType->currentIndex();
    // An empty combo has index -1; the grid is then left as it was.
    if (source < 0)
        return;
    std::vector<std::shared_ptr<clsNameData>> nameList;
    if (const auto names = m_mainForm ? m_mainForm->NameDataTable() : nullptr) {
        switch (source) {
        case DataFolderSource:
            nameList = names->DataFolderNameDataTable().Items();
            break;
        case ApplicationFolderSource:
            nameList = names->ApplicationFolderNameDataTable().Items();
            break;
        default:
            nameList = names->NameDataTable().Items();
            break;
        }
    }
    // Null entries go before the rows are counted, since each remaining pointer is dereferenced
    // below and the total in the label is the row count.
    std::erase(nameList, nullptr);
    const auto stock = m_mainForm ? m_mainForm->TagStock() : nullptr;
    QTableWidget* grdView = ui->grdView;
    // This is a row position, not a record: after the rebuild and sort it may belong to somebody
    // else.
    const int keptRow = grdView->currentRow();

    grdView->setUpdatesEnabled(false);
    SetListGridColumns(grdView, ColumnCount, ColumnWidths, Headers);
    const int rows = int(nameList.size());
    grdView->setRowCount(rows);
    int marked = 0;
    ListColumnFit fit(grdView, ColumnCount);
    for (int r = 0; r < rows; ++r) {
        const clsNameData& name = *nameList[size_t(r)];
        const bool read = HasReads(stock, name.EcardNo);
        marked += read ? 1 : 0;
        const auto put = [&](int column, const QString& text) {
            grdView->setItem(r, column, Cell(text, column));
            fit.Note(column, text);
        };
        put(NumberColumn, QString::number(name.EcardNo));
        put(NameColumn, name.RunnerName);
        put(ClubColumn, name.ClubName);
        grdView->setItem(r, StateColumn, Cell(read ? QString::fromUtf8(ReadMark) : QString(), StateColumn));
    }
    FitColumns(fit);

    // With 5 rows, a kept row of 7 becomes 4, and -1 (no current row) becomes 0. An empty grid
    // must be skipped because std::clamp needs its lower bound not to exceed the upper.
    if (rows > 0)
        grdView->setCurrentCell(std::clamp(keptRow, 0, rows - 1), StateColumn);
    // Sorting waits until the grid is filled, as the loop addresses rows by their index in
    // nameList; afterwards the two orders may differ.
    m_sort->SortRows({StateColumn}, &CompareGeneric, true);
    m_sort->SetSortState(QStringLiteral("32"));
    grdView->setUpdatesEnabled(true);

    // Marked records over all records, for example "3/40". Two records sharing a card number that
    // has reads count twice.
    ui->lblEcardCount->setText(QString::number(marked) + u'/' + QString::number(rows));
}

void frmNameList::FitColumns(const ListColumnFit& fit)
{
    QTableWidget* grdView = ui->grdView;
    fit.Fit(grdView, NumberColumn, ColumnWidths[NumberColumn], {WidestCardNumberText()});
    fit.Fit(grdView, NameColumn, ColumnWidths[NameColumn]);
    fit.Fit(grdView, ClubColumn, ColumnWidths[ClubColumn]);
    // The column holds nothing but the mark.
    fit.Fit(grdView, StateColumn, ColumnWidths[StateColumn], {QString::fromUtf8(ReadMark)});
}

// Reads the card number from the cell rather than from a stored list, so it stays right after
// sorting. The stock is asked again, and a row without reads does nothing.
void frmNameList::grdView_DblClick()
{
    const QTableWidget* grdView = ui->grdView;
    const int row = grdView->currentRow();
    if (!m_mainForm || row < 0 || row >= grdView->rowCount())
        return;
    const QTableWidgetItem* number = grdView->item(row, NumberColumn);
    const qint32 EcardNo = LeadingNumberOrZero(number ? number->text() : QString());
    const auto stock = m_mainForm->TagStock();
    const auto reads = stock ? stock->TagListOfNumber(EcardNo) : nullptr;
    if (!reads || reads->IsEmpty())
        return;
    if (reads->Count() == 1) {
        // The only read is fetched with index 1, not 0.
        if (m_openers.OpenEcardView)
            m_openers.OpenEcardView(this, *m_mainForm, *reads->Item(1));
    } else if (m_openers.OpenEcardSelect) {
        m_openers.OpenEcardSelect(this, *m_mainForm, reads);
    }
    RefreshList();
}
