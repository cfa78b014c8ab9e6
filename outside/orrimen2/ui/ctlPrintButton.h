#pragma once
// The print button of the analysis controls: prints the current view (the lap analysis, the
// result list or the chart) through a print preview, drawn by the product's table and chart
// routines.
#include "ctlOutputButton.h"

class QPagedPaintDevice;

class ctlPrintButton : public ctlOutputButton
{
    Q_OBJECT

public:
    enum Mode { None = 0, Analysis = 1, ResultList = 2, Chart = 4 };

    explicit ctlPrintButton(QWidget* parent = nullptr);

    // Draws the current view's pages on the device; the pages drawn (0 when there is nothing).
    int Print(QPagedPaintDevice& device) const;

protected:
    // Opens the preview (objectName "dlgPrintPreview"), modal.
    void Output() override;
};
