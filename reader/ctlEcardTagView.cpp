#include "ctlEcardTagView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The fixed column is the grid's vertical header; the corner above it carries its caption.
constexpr int FixedColumnWidth = 40;  // 600 twips
constexpr int CourseColumnWidth = 36; // 540 twips
const char* const FixedColumnCaption = "番号";

} // namespace

ctlEcardTagView::ctlEcardTagView(QWidget* parent)
    : QWidget(parent)
    , grdEcard(new QTableWidget(this))
{
    setObjectName(QStringLiteral("ctlEcardTagView"));
    grdEcard->setObjectName(QStringLiteral("grdEcard"));
    grdEcard->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEcard->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEcard->setCornerButtonEnabled(false);
    grdEcard->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdEcard->verticalHeader()->setFixedWidth(FixedColumnWidth);
    grdEcard->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    if (auto* corner = grdEcard->findChild<QAbstractButton*>())
        corner->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdEcard);
}

bool ctlEcardTagView::eventFilter(QObject* watched, QEvent* event)
{
    auto* corner = qobject_cast<QAbstractButton*>(watched);
    if (corner && event->type() == QEvent::Paint) {
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = QString::fromUtf8(FixedColumnCaption);
        option.textAlignment = Qt::AlignCenter;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ctlEcardTagView::MakeView(const EcardCourseList& CourseDataList, const clsEcardTagData& TagData)
{
    const EcardTagTable table = BuildEcardTagTable(CourseDataList, TagData);
    const int columns = int(table.headers.size()) - 1; // the unit codes go in the vertical header
    const int rows = int(table.rows.size());

    grdEcard->setUpdatesEnabled(false);
    grdEcard->clear();
    grdEcard->setRowCount(0);
    grdEcard->setColumnCount(0);
    grdEcard->setRowCount(rows);
    grdEcard->setColumnCount(columns);

    const int timeWidth =
        std::max(grdEcard->horizontalHeader()->defaultSectionSize(),
                 grdEcard->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
    for (int c = 0; c < columns; ++c) {
        auto* header = new QTableWidgetItem(table.headers[c + 1]);
        const bool courseColumn = c + 1 >= EcardTagTable::FixedColumnCount;
        if (courseColumn)
            header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grdEcard->setHorizontalHeaderItem(c, header);
        grdEcard->setColumnWidth(c, courseColumn ? CourseColumnWidth : timeWidth);
    }

    for (int r = 0; r < rows; ++r) {
        const QStringList& cells = table.rows[r];
        grdEcard->setVerticalHeaderItem(r, new QTableWidgetItem(cells[0]));
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(cells[c + 1]);
            if (c + 1 >= EcardTagTable::FixedColumnCount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdEcard->setItem(r, c, item);
        }
    }

    if (rows > 0 && columns > 0)
        grdEcard->setCurrentCell(0, 0);
    else
        grdEcard->setCurrentIndex(QModelIndex());
    grdEcard->setUpdatesEnabled(true);
}
