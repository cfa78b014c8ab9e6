#pragma once
// The lap chart of the analysis controls: draws its data object with the product's chart routine
// and the colours of its chart object, which stays the same object for the control's life.
#include "clsLapChartObject.h"

#include <QWidget>

class ctlLapChart : public QWidget
{
    Q_OBJECT

public:
    explicit ctlLapChart(QWidget* parent = nullptr);

    std::shared_ptr<clsLapChartObject> ChartObject() const { return m_chart; }
    void setDataObject(std::shared_ptr<orrimen::ClassAnalysis> data);
    std::shared_ptr<orrimen::ClassAnalysis> DataObject() const { return m_data; }
    void setSystemObject(std::shared_ptr<orrimen::Root> root);
    std::shared_ptr<orrimen::Root> SystemObject() const { return m_root; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const std::shared_ptr<clsLapChartObject> m_chart = std::make_shared<clsLapChartObject>();
    std::shared_ptr<orrimen::ClassAnalysis> m_data;
    std::shared_ptr<orrimen::Root> m_root;
};
