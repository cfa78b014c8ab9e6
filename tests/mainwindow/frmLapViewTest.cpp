// The lap-analysis window over the offscreen platform, driven by objectName: the view chooser,
// the class chooser, the shown view and the two buttons' output modes, the layout rules, and the
// failures of the product shown without ending the program.
#include "AnalysisTestEvent.h"
#include "FailingProduct.h"
#include "ModalDriver.h"
#include "ScriptedPrompts.h"
#include "ctlAnalysisGrid.h"
#include "ctlClassCombo.h"
#include "ctlDataSelectButton.h"
#include "ctlHtmlOutputButton.h"
#include "ctlLapChart.h"
#include "ctlLegDataGrid.h"
#include "ctlOrrimenView.h"
#include "ctlPrintButton.h"
#include "ctlResultGrid.h"
#include "frmLapView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ReadTime = QStringLiteral("24/05/01 10:00:00");
// VisibleViews reports in this order. The names are the objectNames the window gives its views, so
// renaming a view there has to be followed here.
const char* const Views[] = {"grdAnalysis", "grdResult", "grdLegData", "picChart"};

// The three cards are chosen to give a clear ranking. M21 asks for 31, 32 and 33, while 1003
// punched only 31 and 33: its card fits the row of W21 in full but leaves a gap in M21. 1002 is
// built with 00:25:10 and 1001 with 00:30:10, so Jiro comes before Taro.
AnalysisTestEvent ThreeRunners()
{
    return AnalysisTestEvent(
        {QStringLiteral("M21,10,31,32,33,20"), QStringLiteral("W21,10,31,33,20")},
        {FullCourseCard(ReadTime, 1001, "00:30:10"), FullCourseCard(ReadTime, 1002, "00:25:10"),
         CardLine(ReadTime, 1003, {{10, "00:00:10"}, {31, "00:06:00"}, {33, "00:16:00"}, {20, "00:20:00"}, {250, "00:21:00"}})},
        {QStringLiteral("1001,Taro,Club A"), QStringLiteral("1002,Jiro,Club B"), QStringLiteral("1003,Hana,Club C")});
}

// Chooses the entry as the operator does: the selection, then the combo's activated.
void Choose(QComboBox& combo, const QString& text)
{
    // The ASSERT below leaves only this helper when the entry is missing; the calling test runs
    // on, and its later checks then fail as well.
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // helper has to emit it.
    emit combo.activated(index);
}

// isVisibleTo judges a view relative to the window, so the answer does not depend on the window
// being on screen. Comparing the result with a list of one name also proves that the other three
// views are hidden.
QStringList VisibleViews(frmLapView& view)
{
    QStringList visible;
    for (const char* name : Views)
        if (Child<QWidget>(view, name)->isVisibleTo(&view))
            visible << QString::fromLatin1(name);
    return visible;
}

QString ScreenshotPath(const QString& name)
{
    // Saving an image does not create missing folders, so the folder is made first. The macro has
    // to be a string literal, because the next line joins it to "/" at compile time.
    QDir().mkpath(QStringLiteral(TARVEL_SCREENSHOT_DIR));
    return QStringLiteral(TARVEL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

struct LapViewWindow
{
    // SetData runs in the constructor, after the window is shown. Whatever it reports is therefore
    // already in prompts.messages when a test gets the object.
    explicit LapViewWindow(std::shared_ptr<orrimen::Root> root) : view(prompts)
    {
        view.resize(900, 480);
        view.show();
        view.SetData(std::move(root));
    }

    QComboBox& ViewType() { return *Child<QComboBox>(view, "cboViewType"); }
    ctlClassCombo& Class() { return *Child<ctlClassCombo>(view, "cboClass"); }
    // The two modes are read separately because they can differ: the leg view has 4 for HTML and 0
    // for print.
    int HtmlMode() { return Child<ctlHtmlOutputButton>(view, "cmdHtml")->OutputMode(); }
    int PrintMode() { return Child<ctlPrintButton>(view, "cmdPrint")->OutputMode(); }

    // Declared before the view, which takes a reference to it: members are built in this order and
    // destroyed in reverse, so the prompts outlive the window.
    ScriptedPrompts prompts;
    frmLapView view;
};

} // namespace

TEST(frmLapView, TheViewChooserStartsEmptyAndDisabledUntilTheObjectIsSet)
{
    // The window is built by hand here, since LapViewWindow would call SetData at once and hide
    // the state before it.
    ScriptedPrompts prompts;
    frmLapView view(prompts);
    auto* viewType = Child<QComboBox>(view, "cboViewType");
    EXPECT_EQ(viewType->count(), 0);
    EXPECT_EQ(viewType->currentIndex(), -1);
    EXPECT_FALSE(viewType->isEnabled());
    EXPECT_EQ(Child<ctlHtmlOutputButton>(view, "cmdHtml")->OutputMode(), 0);
    EXPECT_EQ(Child<ctlPrintButton>(view, "cmdPrint")->OutputMode(), 0);
}

TEST(frmLapView, OpensWithLapAnalysisChosenNoViewShownAndBothModesOne)
{
    AnalysisTestEvent event = ThreeRunners();
    event.Open(0);
    LapViewWindow window(event.Build());
    EXPECT_EQ(window.view.objectName(), QStringLiteral("frmLapView"));
    EXPECT_EQ(window.view.windowTitle(), QStringLiteral("ラップ解析"));
    EXPECT_TRUE(Child<ctlOrrimenView>(window.view, "pnlLapView"));
    EXPECT_EQ(window.ViewType().currentText(), QStringLiteral("ラップ解析"));
    // Four views and the entry "選択してください", which stands for no view.
    EXPECT_EQ(window.ViewType().count(), 5);
    EXPECT_TRUE(window.ViewType().isEnabled());
    EXPECT_EQ(window.Class().count(), 2);
    // The classes are loaded but none is chosen, so no view is shown. The button modes below are 1
    // all the same: they follow the view chooser, not the class.
    EXPECT_EQ(window.Class().currentIndex(), -1);
    EXPECT_TRUE(VisibleViews(window.view).isEmpty());
    EXPECT_EQ(window.HtmlMode(), 1);
    EXPECT_EQ(window.PrintMode(), 1);
    window.view.grab().save(ScreenshotPath(QStringLiteral("lapview-opened")));
    EXPECT_TRUE(window.prompts.messages.isEmpty());
}

TEST(frmLapView, EachViewShowsTheChosenClassAndSetsTheButtonModes)
{
    AnalysisTestEvent event = ThreeRunners();
    event.Open(1); // 1003 misses control 32 of M21: "P1"
    // The root is kept so that the objects held by the window can be compared by pointer with the
    // class taken from it.
    const auto root = event.Build();
    LapViewWindow window(root);
    Choose(window.Class(), QStringLiteral("M21"));
    // ClassItem counts from 1, so this is M21, the first course row.
    const auto m21 = root->ClassItem(1);
    EXPECT_EQ(window.Class().AnalysisData(), m21);
    // The class choice ran the extra analysis.
    EXPECT_TRUE(m21->Item(1)->LegRank(1));
    // The view chooser already stands on the lap analysis, so choosing a class is enough to bring
    // up its grid.
    EXPECT_EQ(VisibleViews(window.view), QStringList{QStringLiteral("grdAnalysis")});

    // The last case goes back to the view the test started with, so returning to a view is covered
    // as well as leaving it.
    const struct
    {
        const char* entry;
        const char* view;
        int html;
        int print;
        const char* screenshot;
    } cases[] = {{"記録一覧", "grdResult", 2, 2, "lapview-results"},
                 {"レッグ分析", "grdLegData", 4, 0, "lapview-legs"},
                 {"チャート", "picChart", 8, 4, "lapview-chart"},
                 {"ラップ解析", "grdAnalysis", 1, 1, "lapview-analysis"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Choose(window.ViewType(), QString::fromUtf8(c.entry));
        EXPECT_EQ(VisibleViews(window.view), QStringList{QString::fromLatin1(c.view)});
        EXPECT_EQ(window.HtmlMode(), c.html);
        EXPECT_EQ(window.PrintMode(), c.print);
        // The cast in findChild sorts the cases: the three grids are found as ctlDataGrid, while
        // picChart gives null and is checked through its own type in the else branch.
        if (auto* grid = window.view.findChild<ctlDataGrid*>(QString::fromLatin1(c.view))) {
            EXPECT_EQ(grid->DataObject(), m21);
            EXPECT_GT(grid->rowCount(), 0);
        } else {
            EXPECT_EQ(Child<ctlLapChart>(window.view, "picChart")->DataObject(), m21);
        }
        EXPECT_TRUE(window.view.grab().save(ScreenshotPath(QString::fromLatin1(c.screenshot))));
    }

    // The result list of M21: three runners, in rank order, with their names.
    auto* results = Child<ctlResultGrid>(window.view, "grdResult");
    // An ASSERT, because item() returns null for a row that does not exist and the next lines use
    // the pointer. Hana punched 20 at 00:20:00, earlier than the 00:25:10 given for Jiro, yet she
    // stands last because of the missed control.
    ASSERT_EQ(results->rowCount(), 3);
    EXPECT_EQ(results->item(0, 1)->text(), QStringLiteral("Jiro"));
    EXPECT_EQ(results->item(2, 1)->text(), QStringLiteral("Hana"));
    // Its missed control shows as "-" in the lap analysis.
    auto* analysis = Child<ctlAnalysisGrid>(window.view, "grdAnalysis");
    ASSERT_EQ(analysis->rowCount(), 3);
    EXPECT_EQ(analysis->item(2, 5)->text(), QStringLiteral("-"));

    // M21 is still chosen at this point; the view entry alone hides the view, sets both modes to 0
    // and disables both buttons.
    Choose(window.ViewType(), QStringLiteral("選択してください"));
    EXPECT_TRUE(VisibleViews(window.view).isEmpty());
    EXPECT_EQ(window.HtmlMode(), 0);
    EXPECT_EQ(window.PrintMode(), 0);
    EXPECT_FALSE(Child<ctlHtmlOutputButton>(window.view, "cmdHtml")->isEnabled());
    EXPECT_FALSE(Child<ctlPrintButton>(window.view, "cmdPrint")->isEnabled());
    EXPECT_TRUE(window.prompts.messages.isEmpty());
}

TEST(frmLapView, PanelAndViewsFollowTheWindowUnlessTooSmall)
{
    AnalysisTestEvent event = ThreeRunners();
    event.Open(0);
    LapViewWindow window(event.Build());
    auto* panel = Child<QWidget>(window.view, "pnlLapView");
    window.view.resize(600, 400);
    // The panel keeps 4 px free on each side: 600 - 8 = 592 and 400 - 8 = 392. The views start 24
    // px down in the panel, below the choosers, which leaves 392 - 24 = 368.
    EXPECT_EQ(panel->geometry(), QRect(4, 4, 592, 392));
    EXPECT_EQ(Child<QWidget>(window.view, "grdLegData")->geometry(), QRect(0, 24, 592, 368));
    // A panel of 1000 twips (66 px) or less leaves the views where they were.
    window.view.resize(70, 70);
    // 70 - 8 = 62 px, under the limit of 66. The panel itself still follows the window; only its
    // contents keep their last size.
    EXPECT_EQ(panel->size(), QSize(62, 62));
    EXPECT_EQ(Child<QWidget>(window.view, "grdLegData")->geometry(), QRect(0, 24, 592, 368));
    EXPECT_EQ(Child<QWidget>(window.view, "cboClass")->geometry(), QRect(0, 0, 153, 20));
}

TEST(frmLapView, DataSelectionLimitsTheShownViewToTheFirstTen)
{
    const auto root = NewProductRoot();
    const auto cls = root->AddClass(QStringLiteral("M21"));
    // Without controls a runner has a single lap, so setting lap 1 below is enough for a full
    // result.
    cls->setControlCount(0);
    cls->setCourseNum(1);
    root->AddCourse(1);
    for (int j = 1; j <= 12; ++j) {
        const auto lap = cls->AddLap();
        lap->setRunnerName(QStringLiteral("R%1").arg(j));
        // Times are fractions of a day: j = 1 gives 601 seconds, or 10:01. No two runners share a
        // time, so a tie cannot blur the cut after the tenth.
        lap->setLap(1, (600.0 + j) / 86400.0);
    }
    LapViewWindow window(root);
    Choose(window.Class(), QStringLiteral("M21"));
    Choose(window.ViewType(), QStringLiteral("記録一覧"));
    auto* grid = Child<ctlResultGrid>(window.view, "grdResult");
    EXPECT_EQ(grid->rowCount(), 12);
    auto* select = Child<ctlDataSelectButton>(window.view, "cmdSelect");
    select->Top10Action()->trigger();
    // The selection is stored in the class object, and the grid held since before the click is
    // refilled from it.
    EXPECT_EQ(cls->DataSelect(), orrimen::DataSelectTop10);
    EXPECT_EQ(grid->rowCount(), 10);
    select->AllAction()->trigger();
    EXPECT_EQ(grid->rowCount(), 12);
}

TEST(frmLapView, HtmlAndPrintButtonsWriteTheCurrentView)
{
    AnalysisTestEvent event = ThreeRunners();
    event.Open(0);
    LapViewWindow window(event.Build());
    Choose(window.Class(), QStringLiteral("M21"));
    Choose(window.ViewType(), QStringLiteral("記録一覧"));

    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("results.html"));
    // The scripted prompts hand this path back when the button asks for a file, so it must be
    // queued before the click.
    window.prompts.files.push_back(html);
    Child<ctlHtmlOutputButton>(window.view, "cmdHtml")->click();
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Jiro</td>")));
    EXPECT_TRUE(text.contains(QStringLiteral("M21 記録一覧")));

    // A file that cannot be written: the system's text, the window stays.
    const QString blocked = dir.filePath(QStringLiteral("blocked.html"));
    // A folder at the chosen path makes opening it for writing fail whatever rights the test runs
    // with.
    ASSERT_TRUE(QDir().mkpath(blocked));
    window.prompts.files.push_back(blocked);
    Child<ctlHtmlOutputButton>(window.view, "cmdHtml")->click();
    ASSERT_EQ(window.prompts.messages.size(), 1);
    EXPECT_EQ(window.prompts.messages[0].icon, Prompts::Icon::Critical);
    EXPECT_EQ(window.prompts.messages[0].title, QStringLiteral("ラップ解析"));

    // The print button opens the preview; it is closed from inside its modal loop.
    bool previewed = false;
    // Set up before the click, because click() comes back only after the preview has closed. The
    // flag proves that the preview really opened.
    WhenModal(QStringLiteral("dlgPrintPreview"), [&](QDialog& preview) {
        previewed = true;
        preview.reject();
    });
    Child<ctlPrintButton>(window.view, "cmdPrint")->click();
    EXPECT_TRUE(previewed);
    // Still the one message from the blocked file: the preview added none.
    EXPECT_EQ(window.prompts.messages.size(), 1);

    // Its pages, printed to a PDF file, are what pdfinfo counts.
    const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
    int pages = 0;
    {
        // QPdfWriter completes the file when it is destroyed, so this scope has to end before
        // pdfinfo reads it.
        QPdfWriter writer(pdf);
        pages = Child<ctlPrintButton>(window.view, "cmdPrint")->Print(writer);
    }
    EXPECT_EQ(pages, 1);
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    // Also fails when pdfinfo is not installed, as a process that never started cannot finish.
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    EXPECT_TRUE(pdfinfo.readAllStandardOutput().contains("Pages:           1"));
}

TEST(frmLapView, ProductFailuresAreShownAndTheWindowKeepsWorking)
{
    AnalysisTestEvent event = ThreeRunners();
    event.Open(0);
    {
        // The constructor's SetData meets the failing class list, so the message is there before
        // the test does anything.
        LapViewWindow window(std::make_shared<FailingProduct>(event.Build(), FailingProduct::Fails::ClassList));
        ASSERT_EQ(window.prompts.messages.size(), 1);
        EXPECT_EQ(window.prompts.messages[0].text, QStringLiteral("ClassCount failed"));
        EXPECT_EQ(window.prompts.messages[0].icon, Prompts::Icon::Critical);
        EXPECT_EQ(window.prompts.messages[0].title, QStringLiteral("ラップ解析"));
        // A good object afterwards works as usual.
        window.view.SetData(event.Build());
        EXPECT_EQ(window.Class().count(), 2);
    }
    {
        LapViewWindow window(std::make_shared<FailingProduct>(event.Build(), FailingProduct::Fails::ExtraAnalyze));
        // SetData does not run the extra analysis; it fails only when a class is chosen.
        EXPECT_TRUE(window.prompts.messages.isEmpty());
        Choose(window.Class(), QStringLiteral("M21"));
        ASSERT_EQ(window.prompts.messages.size(), 1);
        EXPECT_EQ(window.prompts.messages[0].text, QStringLiteral("ExtraAnalyze failed"));
        EXPECT_TRUE(VisibleViews(window.view).isEmpty());
        // The failed choice took no class.
        Choose(window.ViewType(), QStringLiteral("チャート"));
        // Had the window kept M21 after the failure, the chart would appear here.
        EXPECT_TRUE(VisibleViews(window.view).isEmpty());
        EXPECT_EQ(window.prompts.messages.size(), 1);
    }
}

TEST(ctlOrrimenView, VersionHasTwoMinorDigitsAndTheBuildInBlanks)
{
    // The minor number is padded to two digits, 9 to "09"; the last argument decides whether the
    // build is added.
    EXPECT_EQ(ctlOrrimenView::FormatVersion(2, 9, 107, true), QStringLiteral("2.09 ( Build 107 )"));
    EXPECT_EQ(ctlOrrimenView::FormatVersion(2, 9, 107, false), QStringLiteral("2.09"));
    EXPECT_EQ(ctlOrrimenView::Version(), QStringLiteral("2.00"));
}
