#pragma once
// The product's chart object "Orrimen2.clsChartObject" for printing: the book its placements go
// to, the series colours per runner, and which share of the class's chart one page covers.
#include "Orrimen2Api.h"

#include <QColor>
#include <QHash>

class clsPrintBook;

class clsChartObject : public orrimen::ChartObject
{
public:
    // Width of one leg in the chart's natural size, in mm.
    static constexpr double LegWidthMm = 8.0;

    void AttachBook(const std::shared_ptr<orrimen::PrintBook>& book) override;
    void SetSeriesStyle(int runnerIndex, qint32 colour, int lineWidth, int style) override;
    // The width share is the part of the chart's natural width (LegWidthMm per leg) that a page
    // of the book holds, at most 1; the chart always fits a page's height.
    void CalculateShares() override;
    float WidthShare() const override { return m_widthShare; }
    float HeightShare() const override { return m_heightShare; }

    // The book of AttachBook; null when none or when it is gone (the chart does not keep it).
    std::shared_ptr<clsPrintBook> Book() const { return m_book.lock(); }
    // The class of the last placement, whose legs CalculateShares measures.
    void SetPlacedClass(std::shared_ptr<orrimen::ClassAnalysis> data) { m_placed = std::move(data); }
    // The natural chart width of the class, in the book's logical units.
    static double NaturalWidth(const orrimen::ClassAnalysis& data);
    // The colours by runner index (Item index, 1-based), shared with the pages that draw them,
    // so a page shows the colours the class's chart ends with.
    std::shared_ptr<const QHash<int, QColor>> SeriesColours() const { return m_colours; }

private:
    std::weak_ptr<clsPrintBook> m_book;
    std::shared_ptr<orrimen::ClassAnalysis> m_placed;
    std::shared_ptr<QHash<int, QColor>> m_colours = std::make_shared<QHash<int, QColor>>();
    float m_widthShare = 1.0F;
    float m_heightShare = 1.0F;
};
