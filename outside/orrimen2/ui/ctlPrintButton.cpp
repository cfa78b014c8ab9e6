/*
 * Picks the table or chart for the current mode and draws it through LapPages, on a given device
 * or inside a print preview. Print does the drawing, and Output only wraps it in the dialog.
 */
#include "ctlPrintButton.h"

#include "LapPages.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <exception>

ctlPrintButton::ctlPrintButton(QWidget* parent) : ctlOutputButton(QStringLiteral("印刷"), parent) {}

int ctlPrintButton::Print(QPagedPaintDevice& device) const
{
    const auto root = SystemObject();
    // Without a chart object the hash stays empty, and the chart then falls back to its default
    // colour for each runner.
    const auto colours = ChartObject() ? ChartObject()->SeriesColours() : QHash<int, QColor>();
    switch (OutputMode()) {
    case Analysis:
        if (const auto data = AnalysisData())
            return LapPages::PrintTable(device, LapTables::ClassTable(root.get(), *data, LapTables::ClassTableKind::Analysis));
        break;
    case ResultList:
        if (const auto data = ResultData())
            return LapPages::PrintTable(device, LapTables::ResultTable(*data));
        break;
    case Chart:
        if (const auto data = AnalysisData()) {
            LapPages::PrintChart(device, root.get(), *data, colours);
            return 1;
        }
        break;
    default:
        break;
    }
    return 0;
}

void ctlPrintButton::Output()
{
    // Only the result list reads ResultData; the other modes depend on AnalysisData. Without the
    // needed object no empty preview opens.
    if ((OutputMode() == ResultList ? ResultData() : AnalysisData()) == nullptr)
        return;
    QPrintPreviewDialog preview(this);
    preview.setObjectName(QStringLiteral("dlgPrintPreview"));
    preview.setWindowTitle(window()->windowTitle());
    QString failure;
    // The preview paints inside its own event handling: no exception may leave the slot.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this, &failure](QPrinter* printer) {
        try {
            Print(*printer);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    // exec blocks until the preview closes, so the captured reference to failure stays valid. The
    // message follows afterwards, because a caught exception no longer reaches the base class's
    // click handler.
    preview.exec();
    if (!failure.isEmpty())
        ShowError(failure);
}
