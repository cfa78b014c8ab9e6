#pragma once
// The HTML-output button of the analysis controls: writes the current view as an HTML table
// (the chart as its table of figures) to a file chosen in a save dialog.
#include "LapTables.h"
#include "ctlOutputButton.h"

#include <optional>

class ctlHtmlOutputButton : public ctlOutputButton
{
    Q_OBJECT

public:
    enum Mode { None = 0, Analysis = 1, ResultList = 2, LegAnalysis = 4, Chart = 8 };

    explicit ctlHtmlOutputButton(QWidget* parent = nullptr);

    // The table the current mode writes; nothing at mode 0 or without the mode's object.
    std::optional<LapTables::Table> CurrentTable() const;

protected:
    void Output() override;
};
