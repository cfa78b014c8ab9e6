#include "ListGrid.h"

#include "ColumnFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;

class DoubleClickWatcher : public QObject
{
public:
    DoubleClickWatcher(QTableWidget* grid, std::function<void()> handler)
        : QObject(grid)
        , m_viewport(grid->viewport())
        , m_headerViewport(grid->horizontalHeader()->viewport())
        , m_handler(std::move(handler))
    {
        m_viewport->installEventFilter(this);
        m_headerViewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compares the stored viewports only: the grid may be half destroyed by then.
        if (event->type() == QEvent::MouseButtonDblClick
            && (watched == m_viewport || watched == m_headerViewport)) {
            if (m_handler)
                m_handler();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QObject* m_viewport;
    QObject* m_headerViewport;
    std::function<void()> m_handler;
};

// An upper bound of a text's width in a font: the sum of its characters' advances, each taken
// once from the font and kept. Kerning and ligatures only narrow a shaped text, so the bound
// holds; every digit counts as the widest digit.
class TextWidthBound
{
public:
    explicit TextWidthBound(const QFont& font) : m_metrics(font), m_advances(0x10000, -1)
    {
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            m_widestDigit = std::max(m_widestDigit, m_metrics.horizontalAdvance(QChar(digit)));
    }

    qreal Of(const QString& text)
    {
        qreal width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c >= u'0' && c <= u'9') {
                width += m_widestDigit;
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                width += Pair(text.mid(i, 2));
                ++i;
            } else {
                qreal& advance = m_advances[c];
                if (advance < 0)
                    advance = m_metrics.horizontalAdvance(QChar(c));
                width += advance;
            }
        }
        return width;
    }

private:
    qreal Pair(const QString& pair)
    {
        const auto found = m_pairs.constFind(pair);
        if (found != m_pairs.cend())
            return *found;
        return *m_pairs.insert(pair, m_metrics.horizontalAdvance(pair));
    }

    QFontMetricsF m_metrics;
    qreal m_widestDigit = 0;
    std::vector<qreal> m_advances; // by UTF-16 code unit, -1 until measured
    QHash<QString, qreal> m_pairs;  // characters outside the basic plane
};

} // namespace

void SetUpListGrid(QTableWidget* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setDefaultAlignment(HeaderAlignment);
}

void SetListGridColumns(QTableWidget* grid, int columnCount, std::span<const int> widths,
                        std::span<const char* const> headers)
{
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(columnCount);
    const int headed = std::min({columnCount, int(widths.size()), int(headers.size())});
    for (int c = 0; c < headed; ++c) {
        grid->setColumnWidth(c, widths[size_t(c)]);
        auto* header = new QTableWidgetItem(QString::fromUtf8(headers[size_t(c)]));
        header->setTextAlignment(HeaderAlignment);
        grid->setHorizontalHeaderItem(c, header);
    }
}

void OnListGridDoubleClick(QTableWidget* grid, std::function<void()> handler)
{
    new DoubleClickWatcher(grid, std::move(handler));
}

int WidestColumnTextWidth(const QTableWidget* grid, int column)
{
    TextWidthBound bound(grid->font());
    QString widest;
    qreal widestBound = -1;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, column);
        if (!item)
            continue;
        const QString text = item->text();
        if (text.isEmpty())
            continue;
        const qreal width = bound.Of(text);
        if (width > widestBound) {
            widestBound = width;
            widest = text;
        }
    }
    if (widest.isEmpty())
        return 0;
    // What the cell of the widest bound needs, and the room by which any other text's bound
    // exceeds that text's own width.
    const qreal exact = QFontMetricsF(grid->font()).horizontalAdvance(widest);
    return CellTextWidth(grid, widest) + int(std::ceil(std::max<qreal>(0, widestBound - exact)));
}

void FitListGridColumn(QTableWidget* grid, int column, int minimum, const QStringList& fixedTexts)
{
    FitColumn(grid, column, minimum, fixedTexts);
    WidenColumn(grid, column, WidestColumnTextWidth(grid, column));
}

QList<int> ListGridWidths(const QTableWidget* grid)
{
    QList<int> widths;
    for (int c = 0; c < grid->columnCount(); ++c)
        widths << grid->columnWidth(c);
    return widths;
}

void KeepListGridWidths(QTableWidget* grid, const QList<int>& widths)
{
    for (int c = 0; c < std::min(grid->columnCount(), int(widths.size())); ++c)
        if (!grid->isColumnHidden(c))
            WidenColumn(grid, c, widths[c]);
}
