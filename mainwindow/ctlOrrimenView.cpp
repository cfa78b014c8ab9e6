/*
 * Shows one of four analysis views for the class chosen in cboClass, under a band of choosers and
 * buttons. setOrrimen2Object installs a root and clears the previous class; after that a class
 * change, a view choice or a data selection ends in ShowSelectedView, which hides all views and
 * then fills and shows one. m_analysisData and m_resultData are the shared state: the grids, the
 * chart and the buttons are fed from them. The three signal handlers run through Guarded, while
 * setOrrimen2Object lets its exceptions out to the caller.
 */
#include "ctlOrrimenView.h"

#include "FailureOf.h"
#include "Prompts.h"
#include "ctlAnalysisGrid.h"
#include "ctlClassCombo.h"
#include "ctlDataSelectButton.h"
#include "ctlHtmlOutputButton.h"
#include "ctlLapChart.h"
#include "ctlLegDataGrid.h"
#include "ctlPrintButton.h"
#include "ctlResultGrid.h"
#include "Twips.h"

#include <QComboBox>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <cmath>

#ifndef TARVEL2_VERSION_MAJOR
// These fallbacks apply only when the build passes no version macros; Version() then returns
// "0.00".
#define TARVEL2_VERSION_MAJOR 0
#endif
#ifndef TARVEL2_VERSION_MINOR
#define TARVEL2_VERSION_MINOR 0
#endif
#ifndef TARVEL2_VERSION_REVISION
#define TARVEL2_VERSION_REVISION 0
#endif

namespace {

// Height plus gap gives 360 twips, the value of ViewTop in the header. A change here must be
// matched there, or the views overlap the band or drift away from it.
constexpr double BandHeight = 300;
constexpr double BandGap = 60;

// Rounds to the nearest pixel. Callers add up in twips and convert last, so rounding errors do not
// accumulate along the band.
int Pixels(double twips) { return int(std::lround(twips / TwipsPerPixel)); }

// The view chooser's entries, in order.
enum ViewEntry { PleaseSelect = 0, LapAnalysis = 1, ResultList = 2, LegAnalysis = 3, Chart = 4 };

} // namespace

// The controls are created with this panel as parent, so Qt deletes them with it and the raw
// pointers need no cleanup. Until a root arrives the view chooser is disabled and all views are
// hidden.
ctlOrrimenView::ctlOrrimenView(Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , m_prompts(prompts)
    , cboClass(new ctlClassCombo(this))
    , cboViewType(new QComboBox(this))
    , cmdSelect(new ctlDataSelectButton(this))
    , cmdHtml(new ctlHtmlOutputButton(this))
    , cmdPrint(new ctlPrintButton(this))
    , grdAnalysis(new ctlAnalysisGrid(this))
    , grdResult(new ctlResultGrid(this))
    , grdLegData(new ctlLegDataGrid(this))
    , picChart(new ctlLapChart(this))
{
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboViewType->setObjectName(QStringLiteral("cboViewType"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdHtml->setObjectName(QStringLiteral("cmdHtml"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    grdAnalysis->setObjectName(QStringLiteral("grdAnalysis"));
    grdResult->setObjectName(QStringLiteral("grdResult"));
    grdLegData->setObjectName(QStringLiteral("grdLegData"));
    picChart->setObjectName(QStringLiteral("picChart"));
    cmdSelect->setPrompts(&m_prompts);
    cmdHtml->setPrompts(&m_prompts);
    cmdPrint->setPrompts(&m_prompts);

    // The top band, left to right, in twips.
    double left = 0;
    // With the 60-twip gap the left edges come out at 0, 2355, 4050, 5505 and 7200 twips.
    const std::pair<QWidget*, double> band[] = {
        {cboClass, 2295}, {cboViewType, 1635}, {cmdSelect, 1395}, {cmdHtml, 1635}, {cmdPrint, 735}};
    for (const auto& [control, width] : band) {
        control->setGeometry(Pixels(left), 0, Pixels(width), Pixels(BandHeight));
        left += width + BandGap;
    }
    cboViewType->setEnabled(false);
    for (QWidget* view : Views())
        view->hide();

    setAutoFillBackground(true);
    if (parent)
        setPalette(parent->palette());

    connect(cboClass, &ctlClassCombo::ClassChanged, this, [this] { Guarded([this] { cboClass_ClassChanged(); }); });
    // activated fires only for a choice made by the operator, not for setCurrentIndex, so code
    // that sets the index must call ShowSelectedView itself.
    connect(cboViewType, &QComboBox::activated, this, [this] { Guarded([this] { cboViewType_Click(); }); });
    connect(cmdSelect, &ctlDataSelectButton::DataSelected, this,
            [this] { Guarded([this] { cmdSelect_DataSelected(); }); });
}

ctlOrrimenView::~ctlOrrimenView() = default;

void ctlOrrimenView::setOrrimen2Object(std::shared_ptr<orrimen::Root> NewValue)
{
    // The old class data is dropped everywhere, buttons included, before the new root is handed
    // out, so no control holds a class of the old root together with the new one.
    m_analysisData.reset();
    m_resultData.reset();

    grdAnalysis->setDataObject(nullptr);
    grdResult->setDataObject(nullptr);
    grdLegData->setDataObject(nullptr);
    picChart->setDataObject(nullptr);
    PassClassToButtons();

    m_root = std::move(NewValue);
    grdAnalysis->setSystemObject(m_root);
    grdResult->setSystemObject(m_root);
    grdLegData->setSystemObject(m_root);
    picChart->setSystemObject(m_root);
    cmdHtml->setSystemObject(m_root);

    // Read from picChart after it has received the new root, so both buttons get the chart object
    // as it stands with that root.
    cmdHtml->setChartObject(picChart->ChartObject());
    cmdPrint->setSystemObject(m_root);
    cmdPrint->setChartObject(picChart->ChartObject());
    cboClass->setSystemObject(m_root);

    {
        // Refilling the list changes the index several times; the blocker keeps those intermediate
        // changes from being signalled.
        const QSignalBlocker blocker(cboViewType);
        cboViewType->clear();
        cboViewType->addItems({QStringLiteral("選択してください"), QStringLiteral("ラップ解析"),
                               QStringLiteral("記録一覧"), QStringLiteral("レッグ分析"), QStringLiteral("チャート")});
        cboViewType->setCurrentIndex(LapAnalysis);
    }
    ShowSelectedView();
    cboViewType->setEnabled(true);

    // ShowSelectedView returns before it sets any output mode while no class is chosen, so the
    // modes that fit the preselected lap analysis are set here.
    cmdHtml->setOutputMode(ctlHtmlOutputButton::Analysis);
    cmdPrint->setOutputMode(ctlPrintButton::Analysis);
}

void ctlOrrimenView::cboClass_ClassChanged()
{
    // Taken only once the analysis succeeded: a failure leaves the view as it was.
    const auto analysisData = cboClass->AnalysisData();
    const auto resultData = cboClass->ResultData();
    // ExtraAnalyze runs on the local pointer. If it throws, Guarded reports the failure and the
    // members, the buttons and the visible view still belong to the previous class.
    if (analysisData)
        analysisData->ExtraAnalyze();
    m_analysisData = analysisData;
    m_resultData = resultData;
    PassClassToButtons();
    ShowSelectedView();
}

void ctlOrrimenView::PassClassToButtons()
{
    // The casts give both pointers the common base type, which the braced list needs in order to
    // be iterated.
    for (ctlOutputButton* button : {static_cast<ctlOutputButton*>(cmdHtml), static_cast<ctlOutputButton*>(cmdPrint)}) {
        button->setAnalysisData(m_analysisData);
        button->setResultData(m_resultData);
    }
    cmdSelect->setAnalysisData(m_analysisData);
    cmdSelect->setResultData(m_resultData);
}

std::array<QWidget*, 4> ctlOrrimenView::Views() const
{
    return {grdAnalysis, grdResult, grdLegData, picChart};
}

void ctlOrrimenView::cboViewType_Click() { ShowSelectedView(); }

void ctlOrrimenView::cmdSelect_DataSelected() { ShowSelectedView(); }

void ctlOrrimenView::ShowSelectedView()
{
    for (QWidget* view : Views())
        view->hide();
    // One of the two being present is enough to go on, so a view can be handed a null data object
    // when only the other one exists.
    if (!m_analysisData && !m_resultData)
        return;

    // The output modes are set together with the view, so the HTML and print buttons follow what
    // is on screen. The leg analysis has an HTML mode but sets printing to None.
    switch (cboViewType->currentIndex()) {
    case LapAnalysis:
        grdAnalysis->setDataObject(m_analysisData);
        grdAnalysis->show();
        cmdHtml->setOutputMode(ctlHtmlOutputButton::Analysis);
        cmdPrint->setOutputMode(ctlPrintButton::Analysis);
        break;
    case ResultList:
        grdResult->setDataObject(m_resultData);
        grdResult->show();
        cmdHtml->setOutputMode(ctlHtmlOutputButton::ResultList);
        cmdPrint->setOutputMode(ctlPrintButton::ResultList);
        break;
    case LegAnalysis:
        grdLegData->setDataObject(m_analysisData);
        grdLegData->show();
        cmdHtml->setOutputMode(ctlHtmlOutputButton::LegAnalysis);
        cmdPrint->setOutputMode(ctlPrintButton::None);
        break;
    case Chart:
        picChart->setDataObject(m_analysisData);
        picChart->show();
        cmdHtml->setOutputMode(ctlHtmlOutputButton::Chart);
        cmdPrint->setOutputMode(ctlPrintButton::Chart);
        break;
    // Reached for the "please select" entry and for an index of -1: no view is shown and both
    // outputs are set to None.
    default:
        cmdHtml->setOutputMode(ctlHtmlOutputButton::None);
        cmdPrint->setOutputMode(ctlPrintButton::None);
        break;
    }
}

// Qt does not support exceptions leaving a slot, so a handler's failure is turned into a message
// box here. Steps the action finished before it threw are not undone.
void ctlOrrimenView::Guarded(const std::function<void()>& action)
{
    if (const auto failure = FailureOf(action))
        m_prompts.Message(*failure, window()->windowTitle(), Prompts::Icon::Critical);
}

QString ctlOrrimenView::FormatVersion(int major, int minor, int revision, bool withTestBuild)
{
    // The minor number is padded to two digits: 2 and 5 give "2.05", 2 and 12 give "2.12".
    QString text = QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    if (withTestBuild)
        text += QStringLiteral(" ( Build %1 )").arg(revision);
    return text;
}

QString ctlOrrimenView::Version(bool WithTestBuild)
{
    return FormatVersion(TARVEL2_VERSION_MAJOR, TARVEL2_VERSION_MINOR, TARVEL2_VERSION_REVISION, WithTestBuild);
}

void ctlOrrimenView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutViews();
}

void ctlOrrimenView::LayoutViews()
{
    const double innerWidth = width() * TwipsPerPixel;
    const double innerHeight = height() * TwipsPerPixel;
    // Sizes up to 1000 twips in either direction are skipped. The views then keep their last
    // geometry, and the height left below ViewTop cannot become negative.
    if (innerWidth <= 1000 || innerHeight <= 1000)
        return;
    // The palette was copied from the parent in the constructor; copying it again here picks up a
    // later change at the next resize.
    if (parentWidget())
        setPalette(parentWidget()->palette());
    // Hidden views are placed too, so ShowSelectedView can switch between them without a layout
    // step.
    const QRect place(0, Pixels(ViewTop), width(), height() - Pixels(ViewTop));
    for (QWidget* view : Views())
        view->setGeometry(place);
}
