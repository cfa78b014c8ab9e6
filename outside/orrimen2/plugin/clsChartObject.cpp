/*
 * Keeps the print settings of a chart and works out how much of its width one page can show, from
 * the attached book's page area and the legs of the placed class.
 */
#include "clsChartObject.h"

#include "clsPrintBook.h"

#include <algorithm>
#include <stdexcept>

void clsChartObject::AttachBook(const std::shared_ptr<orrimen::PrintBook>& book)
{
    // A book of another implementation is refused, while null detaches the current one.
    auto ours = std::dynamic_pointer_cast<clsPrintBook>(book);
    if (book && !ours)
        throw std::invalid_argument("Orrimen2: the chart can only be attached to a book of the product");
    m_book = ours;
}

// The low byte is red: 0x0080FF gives red 255, green 128, blue 0.
void clsChartObject::SetSeriesStyle(int runnerIndex, qint32 colour, int lineWidth, int style)
{
    Q_UNUSED(lineWidth);
    Q_UNUSED(style);
    (*m_colours)[runnerIndex] = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

double clsChartObject::NaturalWidth(const orrimen::ClassAnalysis& data)
{
    const int legs = std::max(data.ControlCount(), 0) + 1;
    return legs * LegWidthMm * clsPrintBook::UnitsPerMm;
}

void clsChartObject::CalculateShares()
{
    const auto book = Book();
    // Reset first, so that without a book or a placed class no earlier share remains.
    m_widthShare = 1.0F;
    m_heightShare = 1.0F;
    if (!book || !m_placed)
        return;
    // At least one leg, so never 0. For example, 39 controls make 40 legs or 320 mm; a page area
    // 160 mm wide gives a share of 0.5.
    const double natural = NaturalWidth(*m_placed);
    m_widthShare = float(std::min(1.0, book->PageArea().width() / natural));
}
