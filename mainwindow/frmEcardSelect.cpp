/*
 * Shows a collection of reads as text lines and opens the selected one through the supplied
 * openers. A line is tied to its read by position alone, so the lines must stay in collection
 * order. The event filter on the list's viewport decides which presses reach the list and turns a
 * double-click into the lookup and opening.
 */
#include "frmEcardSelect.h"
#include "ui_frmEcardSelect.h"

#include "EcardTagTable.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// "[activated→read] code code ...": entries 1 to the reading unit's, the unit's own included.
QString SelectLine(const clsEcardTagData& TagData)
{
    QString line = u'[' + EcardTagTimeText(TagData.ActivateTime) + u'\x2192'
                   + EcardTagTimeText(TagData.ReadTime) + u']';
    // An index of 3 lists codes 1 to 3; 0 or less lists none, and one past EntryCount stops at
    // EntryCount.
    const int last = std::clamp<int>(TagData.ReadingUnitPosIndex, 0, clsEcardTagData::EntryCount);
    for (int i = 1; i <= last; ++i)
        line += u' ' + QString::number(TagData.ControlNum(i));
    return line;
}

} // namespace

frmEcardSelect::frmEcardSelect(QWidget* parent, EcardDialogOpeners openers)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmEcardSelect>())
    , m_openers(std::move(openers))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(454, 197);
    // Sorting would break the match between row and collection position that lstTag_DblClick
    // relies on.
    ui->lstTag->setSortingEnabled(false);
    // Qt delivers a scroll area's mouse events to its viewport, so a filter on the list itself
    // would miss them.
    ui->lstTag->viewport()->installEventFilter(this);
    connect(ui->lstTag, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ui->lstTag->setToolTip(item->text()); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmEcardSelect::~frmEcardSelect() = default;

void frmEcardSelect::SetData(IMainForm& MainForm, EcardDialogOpeners::TagListPtr TagList)
{
    m_mainForm = &MainForm;
    m_tagList = std::move(TagList);
    ui->lstTag->clear();
    if (!m_tagList)
        return;
    // A null read still gets a blank line, which keeps the later rows aligned with their reads.
    for (const auto& read : m_tagList->Items())
        ui->lstTag->addItem(read ? SelectLine(*read) : QString());
}

bool frmEcardSelect::eventFilter(QObject* watched, QEvent* event)
{
    // A press beside the lines keeps the selection, so a double-click there still opens the
    // selected line.
    if (event->type() == QEvent::MouseButtonPress && watched == ui->lstTag->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // True swallows the press; over a line the result is false and the list selects as usual.
        return ui->lstTag->itemAt(press->position().toPoint()) == nullptr;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == ui->lstTag->viewport()) {
        lstTag_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmEcardSelect::lstTag_DblClick()
{
    const QList<QListWidgetItem*> selected = ui->lstTag->selectedItems();
    if (selected.isEmpty() || !m_mainForm || !m_tagList || !m_openers.OpenEcardView)
        return;
    // Rows count from 0 and the collection from 1, so row 0 asks for Item(1).
    const std::optional<EcardDialogOpeners::TagPtr> read =
        m_tagList->Item(ui->lstTag->row(selected.first()) + 1);
    if (!read || !*read)
        return;
    m_openers.OpenEcardView(this, *m_mainForm, *read);
}
