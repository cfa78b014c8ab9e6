#include "ctlEcardTagView.h"

#include "ColumnFit.h"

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
// Both widths are minimums: a column widens to its header and its texts in the font in use.
constexpr int FixedColumnWidth = 40;  // 600 twips
constexpr int CourseColumnWidth = 36; // 540 twips
const char* const FixedColumnCaption = "番号";

// What a header section of header needs to show text on one line.
int HeaderTextWidth(const QHeaderView* header, const QString& text)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    option.section = 0;
    option.position = QStyleOptionHeader::OnlyOneSection;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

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
    grdEcard->setWordWrap(false);
    grdEcard->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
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
        // Drawn as a header section, not greyed as the disabled corner button would be.
        option.initFrom(grdEcard->verticalHeader());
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

    for (int c = 0; c < columns; ++c) {
        auto* header = new QTableWidgetItem(table.headers[c + 1]);
        if (c + 1 >= EcardTagTable::FixedColumnCount)
            header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grdEcard->setHorizontalHeaderItem(c, header);
    }

    QList<QStringList> columnTexts(columns);
    for (int r = 0; r < rows; ++r) {
        const QStringList& cells = table.rows[r];
        grdEcard->setVerticalHeaderItem(r, new QTableWidgetItem(cells[0]));
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(cells[c + 1]);
            if (c + 1 >= EcardTagTable::FixedColumnCount) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (!cells[c + 1].isEmpty())
                    columnTexts[c] << cells[c + 1];
            }
            grdEcard->setItem(r, c, item);
        }
    }

    // The time columns hold "hh:nn:ss"; a class column its header and the marks it shows.
    const int timeWidth = grdEcard->horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < columns; ++c) {
        const bool courseColumn = c + 1 >= EcardTagTable::FixedColumnCount;
        const int minimum = courseColumn ? CourseColumnWidth : timeWidth;
        grdEcard->setColumnWidth(c, minimum);
        FitColumn(grdEcard, c, minimum, courseColumn ? columnTexts[c] : QStringList{WidestTimeText()});
    }
    QHeaderView* codes = grdEcard->verticalHeader();
    codes->setFixedWidth(std::max({FixedColumnWidth, codes->sizeHint().width(),
                                   HeaderTextWidth(codes, QString::fromUtf8(FixedColumnCaption))}));
    grdEcard->doItemsLayout(); // the cells move beside the new width now, not at the next layout pass

    if (rows > 0 && columns > 0)
        grdEcard->setCurrentCell(0, 0);
    else
        grdEcard->setCurrentIndex(QModelIndex());
    grdEcard->setUpdatesEnabled(true);
}
