#pragma once
// The chart object of the lap chart control: the series colours it draws with and the book a
// printout attaches. Lives as long as its control, which hands it to the output buttons.
#include "Orrimen2Api.h"

#include <QColor>
#include <QHash>

class clsLapChartObject : public orrimen::ChartObject
{
public:
    void AttachBook(const std::shared_ptr<orrimen::PrintBook>& book) override { m_book = book; }
    void SetSeriesStyle(int runnerIndex, qint32 colour, int lineWidth, int style) override;
    // One placement shows the whole chart.
    void CalculateShares() override { m_widthShare = m_heightShare = 1.0F; }
    float WidthShare() const override { return m_widthShare; }
    float HeightShare() const override { return m_heightShare; }

    // The colours set per runner index (1-based).
    const QHash<int, QColor>& SeriesColours() const { return m_colours; }
    std::shared_ptr<orrimen::PrintBook> AttachedBook() const { return m_book.lock(); }

private:
    QHash<int, QColor> m_colours;
    std::weak_ptr<orrimen::PrintBook> m_book;
    float m_widthShare = 1.0F;
    float m_heightShare = 1.0F;
};
