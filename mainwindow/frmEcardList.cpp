#include "frmEcardList.h"

#include "EcardTagTable.h"
#include "GridHeaderSort.h"
#include "IMainForm.h"
#include "ListGrid.h"
#include "clsNameData.h"

#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

enum Column { NumberColumn, ActivateColumn, ReadColumn, NameColumn, ClubColumn, KeyColumn };
constexpr int ColumnCount = 6;
constexpr int ColumnWidths[ColumnCount - 1] = {50, 50, 50, 80, 100};
const char* const Headers[ColumnCount - 1] = {"番号", "Activate", "Read", "氏名", "所属"};
const char* const NoNameText = "  (未登録)";

constexpr Qt::Alignment CellAlignment(int column)
{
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
    , m_openers(std::move(openers))
    , grdView(new QTableWidget(this))
    , cmdOK(new QPushButton(QStringLiteral("閉じる"), this))
{
    setObjectName(QStringLiteral("frmEcardList"));
    setWindowTitle(QStringLiteral("Ｅカードデータ一覧"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);

    grdView->setObjectName(QStringLiteral("grdView"));
    SetUpListGrid(grdView);
    // A double-click anywhere on the grid, the header and the empty area included, acts on the
    // current row.
    OnListGridDoubleClick(grdView, [this] { grdView_DblClick(); });
    m_sort = new GridHeaderSort(grdView, 3, [](int column) {
        return column == NumberColumn ? &CompareGeneric : &CompareTextIgnoringCase;
    });

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFixedSize(81, 23);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    resize(361, 343);
}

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
    const int keptRow = grdView->currentRow();

    grdView->setUpdatesEnabled(false);
    SetListGridColumns(grdView, ColumnCount, ColumnWidths, Headers);
    grdView->setHorizontalHeaderItem(KeyColumn, new QTableWidgetItem(QString()));
    grdView->setColumnHidden(KeyColumn, true);

    int row = 0;
    grdView->setRowCount(int(std::count_if(reads.begin(), reads.end(),
                                           [](const auto& read) { return bool(read); })));
    for (const auto& read : reads) {
        if (!read)
            continue;
        const std::shared_ptr<clsNameData> name = m_mainForm->NameDataOfEcardTag(*read);
        grdView->setItem(row, NumberColumn, Cell(QString::number(read->EcardNo), NumberColumn));
        grdView->setItem(row, ActivateColumn, Cell(EcardTagTimeText(read->ActivateTime), ActivateColumn));
        grdView->setItem(row, ReadColumn, Cell(EcardTagTimeText(read->ReadTime), ReadColumn));
        grdView->setItem(row, NameColumn,
                         Cell(name ? name->RunnerName : QString::fromUtf8(NoNameText), NameColumn));
        grdView->setItem(row, ClubColumn, Cell(name ? name->ClubName : QString(), ClubColumn));
        grdView->setItem(row, KeyColumn, Cell(read->StockLookupKey(), KeyColumn));
        ++row;
    }

    if (row > 0)
        grdView->setCurrentCell(std::clamp(keptRow, 0, row - 1), 0);
    m_sort->SortRows({NumberColumn, ActivateColumn, ReadColumn, NameColumn, ClubColumn, KeyColumn},
                     &CompareGeneric, false);
    m_sort->SetSortState(QStringLiteral("01"));
    grdView->setUpdatesEnabled(true);
}

void frmEcardList::grdView_DblClick()
{
    const int row = grdView->currentRow();
    if (!m_mainForm || row < 0 || row >= grdView->rowCount() || !m_openers.OpenEcardView)
        return;
    const QTableWidgetItem* key = grdView->item(row, KeyColumn);
    const auto stock = m_mainForm->TagStock();
    if (!key || !stock)
        return;
    const std::optional<clsEcardTagStock::TagPtr> read = stock->TagTable().Item(key->text());
    if (!read || !*read)
        return;
    m_openers.OpenEcardView(this, *m_mainForm, *read);
    FillList();
}

void frmEcardList::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int W = width();
    const int H = height();
    grdView->setGeometry(4, 4, std::max(0, W - 8), std::max(0, H - 12 - cmdOK->height()));
    cmdOK->move((W - cmdOK->width()) / 2, H - cmdOK->height() - 3);
}
