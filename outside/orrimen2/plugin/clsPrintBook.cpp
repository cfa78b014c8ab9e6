/*
 * Collects painter callbacks on logical pages and replays them onto a preview image, a PDF or a
 * printer. Place and AddWholePage fill pages measured by PageArea, and RenderSheet lays these out
 * in a grid of columns and rows on each sheet for every kind of output. Page and layout setup
 * should come before placing, since pages already filled are not divided anew when the settings
 * change.
 */
#include "clsPrintBook.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double PreviewDotsPerInch = 96.0;
const QString PdfPrinter = QStringLiteral("PDF");

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

QPageSize clsPrintBook::PageSizeOfPaper(int paperSize)
{
    switch (paperSize) {
    case 1: return QPageSize(QPageSize::Letter);
    case 5: return QPageSize(QPageSize::Legal);
    case 8: return QPageSize(QPageSize::A3);
    case 11: return QPageSize(QPageSize::A5);
    case 12: return QPageSize(QPageSize::B4);
    case 13: return QPageSize(QPageSize::B5);
    default: return QPageSize(QPageSize::A4);
    }
}

void clsPrintBook::SetupPage(const QString& printerName, int paperSize, int orientation, float top, float bottom,
                             float left, float right, float scale)
{
    m_printerName = printerName;
    m_paperSize = paperSize;
    // Only 2 means landscape; any other value becomes 1, portrait.
    m_orientation = orientation == 2 ? 2 : 1;
    m_top = std::max(top, 0.0F);
    m_bottom = std::max(bottom, 0.0F);
    m_left = std::max(left, 0.0F);
    m_right = std::max(right, 0.0F);
    // PageArea divides by the scale, so it must stay above 0.
    m_scale = scale > 0 ? scale : 1.0F;
}

void clsPrintBook::SetupLayout(int count1, int count2, float gapX, float gapY)
{
    // A count of 0 would leave no room for a page (and divide by zero when sheets are counted).
    m_colCount = std::max(count1, 1);
    m_rowCount = std::max(count2, 1);
    m_gapX = std::max(gapX, 0.0F);
    m_gapY = std::max(gapY, 0.0F);
}

int clsPrintBook::SheetCount() const
{
    if (m_pages.empty())
        return 0;
    // Rounds up: 5 pages at 2 by 2 per sheet give (5 - 1) / 4 + 1 = 2 sheets.
    return (PageCount() - 1) / (m_colCount * m_rowCount) + 1;
}

QPageSize clsPrintBook::PaperPageSize() const { return PageSizeOfPaper(m_paperSize); }

QSizeF clsPrintBook::PaperSizeMm() const
{
    const QSizeF size = PaperPageSize().size(QPageSize::Millimeter);
    return m_orientation == 2 ? size.transposed() : size;
}

QSizeF clsPrintBook::CellSizeMm() const
{
    const QSizeF paper = PaperSizeMm();
    // What margins and gaps leave is split evenly: on paper 210 mm wide with margins of 10 mm, two
    // columns and a gap of 10 mm, a cell is (210 - 20 - 10) / 2 = 90 mm wide.
    const double width = (paper.width() - m_left - m_right - m_gapX * (m_colCount - 1)) / m_colCount;
    const double height = (paper.height() - m_top - m_bottom - m_gapY * (m_rowCount - 1)) / m_rowCount;
    // Margins or gaps larger than the paper would make the size negative; 1 mm is the least.
    return QSizeF(std::max(width, 1.0), std::max(height, 1.0));
}

// The area is measured before scaling, so a scale of 0.5 doubles the width and height available to
// items.
QSizeF clsPrintBook::PageArea() const { return CellSizeMm() * (UnitsPerMm / m_scale); }

bool clsPrintBook::HasRoomFor(double height) const
{
    if (m_pages.empty() || m_pages.back().closed)
        return false;
    // The small tolerance keeps rounding in the summed heights from pushing an exactly fitting
    // item to the next page.
    return m_pages.back().used + height <= PageArea().height() + 1e-6;
}

void clsPrintBook::BreakPage()
{
    // A page without items stays open, so repeated breaks leave no blank pages.
    if (!m_pages.empty() && !m_pages.back().items.empty())
        m_pages.back().closed = true;
}

void clsPrintBook::Place(double height, ItemPainter painter)
{
    // An item taller than a page goes on a page of its own, cut at the page's edge.
    const bool onCurrent = HasRoomFor(height) || (!m_pages.empty() && !m_pages.back().closed && m_pages.back().items.empty());
    if (!onCurrent)
        m_pages.emplace_back();
    Page& page = m_pages.back();
    // The item starts where the previous ones end, so used may grow only after its old value has
    // been stored as the top.
    page.items.push_back(Item{page.used, height, std::move(painter)});
    page.used += height;
}

void clsPrintBook::AddWholePage(ItemPainter painter)
{
    Page page;
    page.items.push_back(Item{0, PageArea().height(), std::move(painter)});
    page.used = PageArea().height();
    // Makes the next Place start a new page instead of drawing over this one.
    page.closed = true;
    m_pages.push_back(std::move(page));
}

void clsPrintBook::RenderSheet(QPainter& painter, int sheetNo) const
{
    if (sheetNo < 1 || sheetNo > SheetCount())
        return;
    const QSizeF cell = CellSizeMm();
    const QSizeF area = PageArea();
    const int perSheet = m_colCount * m_rowCount;
    for (int k = 0; k < perSheet; ++k) {
        // With 2 by 2 pages per sheet, sheet 2 starts at index 4; the last sheet may be only
        // partly filled.
        const std::size_t index = std::size_t((sheetNo - 1) * perSheet + k);
        if (index >= m_pages.size())
            break;
        // Across first, then down.
        const int col = k % m_colCount;
        const int row = k / m_colCount;
        const double x = (m_left + col * (cell.width() + m_gapX)) * UnitsPerMm;
        const double y = (m_top + row * (cell.height() + m_gapY)) * UnitsPerMm;
        painter.save();
        painter.translate(x, y);
        // Set before the scaling, while the units are still those of the cell on paper. It cuts
        // off oversized items so that they do not run into the neighbouring page.
        painter.setClipRect(QRectF(QPointF(0, 0), cell * UnitsPerMm), Qt::IntersectClip);
        painter.scale(m_scale, m_scale);
        for (const Item& item : m_pages[index].items) {
            painter.save();
            painter.translate(0, item.top);
            // The callback draws from (0, 0) in a box of the page's width and the item's own
            // height; save and restore keep its painter changes from the next item.
            item.paint(painter, QSizeF(area.width(), item.height));
            painter.restore();
        }
        painter.restore();
    }
}

void clsPrintBook::ShowPreview(QImage& canvas, int sheetNo)
{
    // Pixels per logical unit: at zoom 1 a millimetre takes 96 / 25.4 = 3.78 pixels, so portrait
    // A4 becomes 794 by 1123.
    const double dotsPerUnit = double(m_zoom) * PreviewDotsPerInch / 25.4 / UnitsPerMm;
    const QSizeF paper = PaperSizeMm() * UnitsPerMm * dotsPerUnit;
    const QSize size(std::max(1, int(std::lround(paper.width()))), std::max(1, int(std::lround(paper.height()))));
    // The caller's image is reused while size and format still fit, and replaced otherwise.
    if (canvas.size() != size || canvas.format() != QImage::Format_ARGB32_Premultiplied)
        canvas = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // Comes before the sheet check, so a number outside the range shows blank paper rather than
    // the old picture.
    canvas.fill(Qt::white);
    if (sheetNo < 1 || sheetNo > SheetCount())
        return;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(dotsPerUnit, dotsPerUnit);
    RenderSheet(painter, sheetNo);
}

void clsPrintBook::PrintSheets(QPagedPaintDevice& device, int from, int to) const
{
    QPainter painter;
    if (!painter.begin(&device))
        Fail(QStringLiteral("印刷を開始できません (%1)").arg(m_printerName));
    // Maps logical units to device dots for each axis. It holds for all sheets, because
    // RenderSheet restores the painter after each page.
    painter.scale(device.logicalDpiX() / 25.4 / UnitsPerMm, device.logicalDpiY() / 25.4 / UnitsPerMm);
    for (int sheet = from; sheet <= to; ++sheet) {
        // The device begins on its first page, so a new one is requested only between sheets;
        // asking after the last would add a blank.
        if (sheet > from && !device.newPage()) {
            painter.end();
            Fail(QStringLiteral("印刷を続けられません (%1)").arg(m_printerName));
        }
        RenderSheet(painter, sheet);
    }
    if (!painter.end())
        Fail(QStringLiteral("印刷を終了できません (%1)").arg(m_printerName));
}

void clsPrintBook::PrintOut(int from, int to)
{
    const int sheets = SheetCount();
    // An empty book prints nothing: a printer that is opened and closed ejects a blank sheet.
    if (sheets == 0)
        return;
    from = std::max(from, 1);
    // 0 or less means up to the last sheet: of 3 sheets, from 2 to 0 prints 2 and 3, while from 5
    // prints nothing.
    to = to <= 0 ? sheets : std::min(to, sheets);
    if (from > to)
        return;

    // The margins are 0 here because RenderSheet adds the book's own; set in both places they
    // would count twice.
    const QPageLayout layout(PaperPageSize(), m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (m_printerName == PdfPrinter) {
        // A file name set on the book takes precedence over the environment variable.
        const QString path = m_pdfFileName.isEmpty() ? qEnvironmentVariable("TARVEL2_PRINT_PDF") : m_pdfFileName;
        if (path.isEmpty())
            Fail(QStringLiteral("PDF の保存先が指定されていません"));
        // Written whole or not at all: a failure leaves an older file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        {
            // The inner block ends the writer before commit, so that it is done with the file when
            // the target is replaced.
            QPdfWriter writer(&file);
            writer.setResolution(300);
            writer.setPageLayout(layout);
            writer.setCreator(QStringLiteral("Orrimen2"));
            PrintSheets(writer, from, to);
        }
        if (!file.commit())
            Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return;
    }

    const QPrinterInfo info = QPrinterInfo::printerInfo(m_printerName);
    if (info.isNull())
        Fail(QStringLiteral("プリンタ \"%1\" が見つかりません").arg(m_printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        Fail(QStringLiteral("プリンタ \"%1\" を使えません").arg(m_printerName));
    // Puts the origin at the paper's corner instead of the printable area's, matching the
    // positions RenderSheet computes.
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    PrintSheets(printer, from, to);
    // Catches a failure the printer reports only through its state, after the painter has
    // finished.
    if (printer.printerState() == QPrinter::Error)
        Fail(QStringLiteral("プリンタ \"%1\" で印刷できませんでした").arg(m_printerName));
}
