#include "ctlLapChart.h"

#include "LapChart.h"

#include <QPainter>

#include <exception>

ctlLapChart::ctlLapChart(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(40, 40);
}

void ctlLapChart::setDataObject(std::shared_ptr<orrimen::ClassAnalysis> data)
{
    m_data = std::move(data);
    update();
}

void ctlLapChart::setSystemObject(std::shared_ptr<orrimen::Root> root)
{
    m_root = std::move(root);
    update();
}

void ctlLapChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A paint event must not carry a failure of the product into the event loop: the frame only.
    try {
        LapChart::Paint(painter, QRectF(rect()), m_root.get(), m_data.get(), m_chart->SeriesColours());
    } catch (const std::exception&) {
        painter.resetTransform();
        painter.fillRect(rect(), Qt::white);
    }
}
