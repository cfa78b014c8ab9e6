#pragma once
// The panel of the lap-analysis window: hosts the analysis product's controls (class chooser,
// view chooser, data-select, HTML and print buttons, and the four views) and shows one view of
// the chosen class at a time. Every call into the product is caught and reported here.
#include "Orrimen2Api.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class Prompts;
class QComboBox;
class ctlAnalysisGrid;
class ctlClassCombo;
class ctlDataSelectButton;
class ctlHtmlOutputButton;
class ctlLapChart;
class ctlLegDataGrid;
class ctlPrintButton;
class ctlResultGrid;

class ctlOrrimenView : public QWidget
{
    Q_OBJECT

public:
    // prompts: the failure messages and the product buttons' dialogs; it must outlive the panel.
    explicit ctlOrrimenView(Prompts& prompts, QWidget* parent = nullptr);
    ~ctlOrrimenView() override;

    // Takes a new root: drops the chosen class, hands the root to the controls, fills the view
    // chooser with "ラップ解析" chosen, and sets both output modes to 1. Throws what the product
    // throws; the caller reports it.
    void setOrrimen2Object(std::shared_ptr<orrimen::Root> NewValue);
    std::shared_ptr<orrimen::Root> Orrimen2Object() const { return m_root; }

    // The program's version "2.00", with WithTestBuild "2.00 ( Build 0 )".
    static QString Version(bool WithTestBuild = false);
    static QString FormatVersion(int major, int minor, int revision, bool withTestBuild);

    // The views' place below the top band, in twips.
    static constexpr double ViewTop = 360;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cboClass_ClassChanged();
    void cboViewType_Click();
    void cmdSelect_DataSelected();
    void ShowSelectedView();
    // The chosen class's data to the output and data-select buttons.
    void PassClassToButtons();
    // The four views, in the view chooser's order.
    std::array<QWidget*, 4> Views() const;
    // Runs a handler's call into the product; a failure is shown and the action abandoned.
    void Guarded(const std::function<void()>& action);
    void LayoutViews();

    Prompts& m_prompts;
    std::shared_ptr<orrimen::Root> m_root;
    std::shared_ptr<orrimen::ClassAnalysis> m_analysisData;
    std::shared_ptr<orrimen::ClassAnalysis> m_resultData;

    ctlClassCombo* cboClass;
    QComboBox* cboViewType;
    ctlDataSelectButton* cmdSelect;
    ctlHtmlOutputButton* cmdHtml;
    ctlPrintButton* cmdPrint;
    ctlAnalysisGrid* grdAnalysis;
    ctlResultGrid* grdResult;
    ctlLegDataGrid* grdLegData;
    ctlLapChart* picChart;
};
