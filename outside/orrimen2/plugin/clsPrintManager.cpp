/*
 * Turns one class into pages of a print book. The table calls build a LapTables::Table and pass it
 * to PlaceTable, which cuts it into title, header and row items; the chart call adds one whole
 * page. The items are painter functions that the book keeps and runs when a sheet is rendered, so
 * they own or share what they draw and never refer to the caller's locals. Bad arguments throw
 * std::invalid_argument before the book gets anything.
 */
#include "clsPrintManager.h"

#include "LapChart.h"
#include "LapTables.h"
#include "clsChartObject.h"
#include "clsPrintBook.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Indexed by chartType, so the 0 to 6 check in PrintChart has to change together with the number
// of entries.
const char* const kChartTitles[] = {"チャート", "チャート (実時間)", "チャート (110%)", "チャート (100%)",
                                    "チャート (130%)", "チャート (スピード/ミス)", "チャート (区間順位)"};

// A null book fails the cast just as a foreign one does, so both throw. The reference owns
// nothing: the caller's pointer must keep the book alive.
clsPrintBook& OurBook(const std::shared_ptr<orrimen::PrintBook>& book)
{
    auto* ours = dynamic_cast<clsPrintBook*>(book.get());
    if (!ours)
        throw std::invalid_argument("Orrimen2: the pages go to a print book of the product");
    return *ours;
}

const orrimen::ClassAnalysis& Checked(const std::shared_ptr<orrimen::ClassAnalysis>& data)
{
    if (!data)
        throw std::invalid_argument("Orrimen2: no class to print");
    return *data;
}

// The pixel size counts in the painter's logical units and so scales with the zoom: a row of 40
// gives text of 24. Qt refuses a pixel size of 0, hence the minimum of 1.
QFont TextFont(double rowHeight, bool bold)
{
    QFont font;
    font.setPixelSize(std::max(1, int(std::lround(rowHeight * 0.6))));
    font.setBold(bold);
    return font;
}

// A table row's height in logical units at the call's scale (1 when not positive).
double RowHeight(float scale)
{
    // 4 mm × 10 units gives 40 at scale 1 and 20 at scale 0.5.
    return clsPrintManager::RowHeightMm * clsPrintBook::UnitsPerMm * (scale > 0 ? scale : 1);
}

// The title of a table or chart page, bold, at the left of the room.
void DrawTitle(QPainter& painter, const QRectF& room, const QString& title, double rowHeight)
{
    painter.setFont(TextFont(rowHeight, true));
    painter.setPen(Qt::black);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, title);
}

// Widths in proportion to the longest text of each column (wide characters count twice),
// narrowed to the page's width.
QList<double> ColumnWidths(const LapTables::Table& table, double rowHeight, double pageWidth)
{
    // The header decides the number of columns; cells of a row beyond it are neither measured nor
    // drawn.
    const auto columns = table.header.size();
    QList<double> widths(columns, 0.0);
    const auto measure = [](const QString& text) {
        double chars = 0;
        for (const QChar c : text)
            chars += c.unicode() > 0xFF ? 2 : 1;
        return chars;
    };
    for (qsizetype c = 0; c < columns; ++c) {
        double chars = measure(table.header[c]);
        for (const QStringList& row : table.rows)
            if (c < row.size())
                chars = std::max(chars, measure(row[c]));
        // Two characters of padding, each character a third of the row height wide: 10 characters
        // at a row of 40 give 12 × 40 × 0.33 = 158.4 units.
        widths[c] = (chars + 2) * rowHeight * 0.33;
    }
    double total = 0;
    for (const double w : widths)
        total += w;
    // Only shrinks: a total of 2000 on a page 1600 wide multiplies each width by 0.8, while a
    // narrower table keeps its widths.
    if (total > pageWidth && total > 0)
        for (double& w : widths)
            w *= pageWidth / total;
    return widths;
}

// Cells and widths are moved into the painter because it runs long after PlaceTable's table is
// gone.
clsPrintBook::ItemPainter RowPainter(QStringList cells, QList<double> widths, double rowHeight, bool header)
{
    return [cells = std::move(cells), widths = std::move(widths), rowHeight, header](QPainter& painter, const QSizeF&) {
        painter.setFont(TextFont(rowHeight, header));
        // A pen of width 0 is cosmetic: the lines stay one device pixel thin at any zoom.
        painter.setPen(QPen(Qt::black, 0));
        double left = 0;
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QRectF cell(left, 0, widths[c], rowHeight);
            // Filled before the frame and the text, which the grey would otherwise cover.
            if (header)
                painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
            painter.drawRect(cell);
            // The first three columns align left, the others right. A row shorter than the header
            // still gets its empty boxes.
            painter.drawText(cell.adjusted(rowHeight * 0.2, 0, -rowHeight * 0.2, 0),
                             Qt::AlignVCenter | (c < 3 ? Qt::AlignLeft : Qt::AlignRight),
                             c < cells.size() ? cells[c] : QString());
            left += widths[c];
        }
    };
}

clsPrintBook::ItemPainter TitlePainter(QString title, double rowHeight)
{
    return [title = std::move(title), rowHeight](QPainter& painter, const QSizeF& size) {
        DrawTitle(painter, QRectF(QPointF(0, 0), size), title, rowHeight);
    };
}

} // namespace

void clsPrintManager::PlaceTable(clsPrintBook& book, const LapTables::Table& table, bool newPage, double rowHeight)
{
    // The break does nothing on an empty book or page, so a first table leaves no blank page
    // before it.
    if (newPage)
        book.BreakPage();
    // With a row of 40 the title takes 60, and the group checked next needs 60 + 80 = 140 units.
    const double titleHeight = rowHeight * 1.5;
    // The title, the header and a first row stay together.
    if (!book.HasRoomFor(titleHeight + rowHeight * 2))
        book.BreakPage();
    // Measured once over all rows, so the columns line up on every page the table runs to.
    const QList<double> widths = ColumnWidths(table, rowHeight, book.PageArea().width());
    book.Place(titleHeight, TitlePainter(table.title, rowHeight));
    book.Place(rowHeight, RowPainter(table.header, widths, rowHeight, true));
    for (const QStringList& row : table.rows) {
        // Place would open a new page by itself, but without the header; checking first lets the
        // header go on top.
        if (!book.HasRoomFor(rowHeight)) {
            book.BreakPage();
            book.Place(rowHeight, RowPainter(table.header, widths, rowHeight, true));
        }
        book.Place(rowHeight, RowPainter(row, widths, rowHeight, false));
    }
    // A little room before a class that follows on the same page.
    if (book.HasRoomFor(rowHeight))
        book.Place(rowHeight, [](QPainter&, const QSizeF&) {});
}

void clsPrintManager::PrintClassTable(const std::shared_ptr<orrimen::ClassAnalysis>& classAnalysis,
                                      const std::shared_ptr<orrimen::PrintBook>& book, int kind,
                                      bool newPagePerClass, float scale, float x, float y, float option)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(option);
    // The cast to ClassTableKind below checks nothing, so the range is checked here.
    if (kind < 0 || kind > 2)
        throw std::invalid_argument("Orrimen2: unknown class table kind");
    // The table is finished text from here on: a later change to the class does not reach pages
    // already placed.
    const LapTables::Table table =
        LapTables::ClassTable(&m_root, Checked(classAnalysis), LapTables::ClassTableKind(kind));
    PlaceTable(OurBook(book), table, newPagePerClass, RowHeight(scale));
}

void clsPrintManager::PrintResultList(const std::shared_ptr<orrimen::ClassAnalysis>& classResult,
                                      const std::shared_ptr<orrimen::PrintBook>& book, float scale,
                                      bool newPagePerClass, float x, float y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    const LapTables::Table table = LapTables::ResultTable(Checked(classResult));
    PlaceTable(OurBook(book), table, newPagePerClass, RowHeight(scale));
}

void clsPrintManager::PrintChart(const std::shared_ptr<orrimen::ClassAnalysis>& classAnalysis,
                                 const std::shared_ptr<orrimen::ChartObject>& chart, int chartType, float scaleX,
                                 float scaleY, float x, float y)
{
    Q_UNUSED(scaleX);
    Q_UNUSED(scaleY);
    // The chart always fits a page's height: only the across offset moves it.
    Q_UNUSED(y);
    // Called only for its exception on null; the shared pointer itself is needed further down.
    Checked(classAnalysis);
    auto* ours = dynamic_cast<clsChartObject*>(chart.get());
    if (!ours)
        throw std::invalid_argument("Orrimen2: the chart must be a chart object of the product");
    const auto book = ours->Book();
    if (!book)
        throw std::invalid_argument("Orrimen2: the chart is not attached to a book");
    if (chartType < 0 || chartType > 6)
        throw std::invalid_argument("Orrimen2: unknown chart type");
    // Comes after all the checks, so a refused call leaves the chart object's placed class as it
    // was.
    ours->SetPlacedClass(classAnalysis);

    const double rowHeight = RowHeight(1);
    const QString title = classAnalysis->Name() + QStringLiteral(" ") + QString::fromUtf8(kChartTitles[chartType]);
    const double natural = clsChartObject::NaturalWidth(*classAnalysis);
    // x is the share of the overhanging width to skip: 0 shows the chart's left end, 1 its right
    // end.
    const double offsetX = std::clamp(double(x), 0.0, 1.0);
    // The page keeps the class and the chart's colours, never the root: a preview may outlive it.
    book->AddWholePage([data = classAnalysis, colours = ours->SeriesColours(), title, natural, offsetX,
                        rowHeight](QPainter& painter, const QSizeF& size) {
        // Runs at each rendering and reads the class as it is then, unlike the tables, whose text
        // is fixed when placed.
        const double titleHeight = rowHeight * 1.5;
        DrawTitle(painter, QRectF(0, 0, size.width(), titleHeight), title, rowHeight);

        // The series colours are set per runner; the routine counts the runners it draws.
        QHash<int, QColor> bySeries;
        // Translates runner indexes to series numbers, both 1-based. If only runners 1 and 3 are
        // drawn, in that order, the colour set for runner 3 goes to series 2. Runners without a
        // set colour get no entry.
        const auto series = LapChart::BehindSeries(*data);
        for (std::size_t s = 0; s < series.size(); ++s)
            for (int j = 1; j <= data->Count(); ++j)
                if (data->Item(j) == series[s].runner && colours->contains(j))
                    bySeries.insert(int(s) + 1, colours->value(j));

        const QRectF view(0, titleHeight, size.width(), size.height() - titleHeight);
        // A chart narrower than the page is stretched to its width; a wider one keeps its natural
        // width and is cut by the clip.
        const double width = std::max(view.width(), natural);
        painter.save();
        // Set before the translation, so the window stays on the page while the chart moves
        // beneath it. Intersecting keeps a clip the caller has already set.
        painter.setClipRect(view, Qt::IntersectClip);
        // With a view of 1600, a natural width of 2400 and an offset of 0.5, the chart moves left
        // by 0.5 × 800 = 400 units.
        painter.translate(-offsetX * (width - view.width()), 0);
        painter.setFont(TextFont(rowHeight, false));
        LapChart::Paint(painter, QRectF(view.left(), view.top(), width, view.height()), nullptr, data.get(), bySeries);
        painter.restore();
    });
}
