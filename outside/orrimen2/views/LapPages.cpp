/*
 * Lays out a table over as many pages as its rows need, or a chart under a title on a single page.
 * Both start through Begin, which opens the painter and sets the page font, and then measure that
 * font on the target device so that sizes follow its resolution. A device that cannot start or add
 * a page raises an exception, and the local painter then ends as the stack unwinds.
 */
#include "LapPages.h"

#include "LapChart.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <stdexcept>

namespace LapPages {

namespace {

// Row height as a multiple of the font height, which leaves space above and below the text.
constexpr double RowFactor = 1.6;

QFont PageFont()
{
    QFont font;
    font.setPointSizeF(9);
    return font;
}

void Begin(QPainter& painter, QPagedPaintDevice& device)
{
    if (!painter.begin(&device))
        throw std::runtime_error("The printer cannot start printing");
    painter.setFont(PageFont());
}

// Column widths in proportion to the widest cell of each column, filling the page width.
QList<double> ColumnWidths(const QFontMetricsF& metrics, const LapTables::Table& table, double pageWidth)
{
    QList<double> widths;
    for (qsizetype c = 0; c < table.header.size(); ++c) {
        double width = metrics.horizontalAdvance(table.header[c]);
        for (const QStringList& row : table.rows)
            if (c < row.size())
                width = std::max(width, metrics.horizontalAdvance(row[c]));
        // Two average characters of padding keep the text clear of the cell borders.
        widths << width + metrics.averageCharWidth() * 2;
    }
    double total = 0;
    for (const double w : widths)
        total += w;
    // Columns are only ever narrowed: widths adding up to 800 on a page of 600 are scaled by 0.75,
    // while a narrower table keeps its natural widths.
    if (total > pageWidth)
        for (double& w : widths)
            w *= pageWidth / total;
    return widths;
}

void DrawRow(QPainter& painter, const QStringList& cells, const QList<double>& widths, double top, double height,
             bool header)
{
    double left = 0;
    // The widths decide how many cells are drawn: a shorter row is filled up with empty cells, and
    // cells beyond the header's columns are left out.
    for (qsizetype c = 0; c < widths.size(); ++c) {
        const QRectF cell(left, top, widths[c], height);
        // The fill comes before the border, which it would otherwise paint over.
        if (header)
            painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignVCenter | (c < 3 ? Qt::AlignLeft : Qt::AlignRight),
                         c < cells.size() ? cells[c] : QString());
        left += widths[c];
    }
}

} // namespace

int PrintTable(QPagedPaintDevice& device, const LapTables::Table& table)
{
    QPainter painter;
    Begin(painter, device);
    const QFontMetricsF metrics(painter.font(), &device);
    const double rowHeight = metrics.height() * RowFactor;
    // Rows under the title and the header; at least 1.
    const int perPage = std::max(1, int((device.height() - rowHeight * 2) / rowHeight));
    const QList<double> widths = ColumnWidths(metrics, table, device.width());
    int pages = 0;
    qsizetype next = 0;
    // The body runs before the test, so a table without rows still prints one page with its title
    // and header.
    do {
        // The device already has its first page once painting begins, so a new one is requested
        // only from the second on.
        if (pages > 0 && !device.newPage())
            throw std::runtime_error("The printer cannot start a new page");
        ++pages;
        painter.drawText(QRectF(0, 0, device.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         pages == 1 ? table.title : QStringLiteral("%1 (%2)").arg(table.title).arg(pages));
        DrawRow(painter, table.header, widths, rowHeight, rowHeight, true);
        for (int line = 0; line < perPage && next < table.rows.size(); ++line, ++next)
            DrawRow(painter, table.rows[next], widths, rowHeight * (2 + line), rowHeight, false);
    } while (next < table.rows.size());
    painter.end();
    return pages;
}

void PrintChart(QPagedPaintDevice& device, const orrimen::Root* root, const orrimen::ClassAnalysis& data,
                const QHash<int, QColor>& seriesColours)
{
    QPainter painter;
    Begin(painter, device);
    const QFontMetricsF metrics(painter.font(), &device);
    const double titleHeight = metrics.height() * RowFactor;
    painter.drawText(QRectF(0, 0, device.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     data.Name() + QStringLiteral(" チャート"));
    // The chart gets the height left below the title strip.
    LapChart::Paint(painter, QRectF(0, titleHeight, device.width(), device.height() - titleHeight), root, &data,
                    seriesColours);
    painter.end();
}

} // namespace LapPages
