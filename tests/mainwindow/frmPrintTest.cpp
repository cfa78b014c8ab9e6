// The print dialog under the offscreen platform, driven by objectName: the print types, the
// selection, the progress, PDF output, the preview, and the dialog's life while a book fills.
#include "ModalDriver.h"
#include "PrintTestEvent.h"
#include "PrinterSetting.h"
#include "basOrrimenResource.h"
#include "ctlClassList.h"
#include "frmPrint.h"
#include "frmPrintPreview.h"
#include "frmProgressBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

using namespace PrintTestEvent;

namespace {

// A book that only records its set-up.
class RecordingBook : public orrimen::PrintBook
{
public:
    // Keeps the margins in the order top, bottom, left, right. Two parameters have the names of
    // fields, hence this-> on those assignments.
    void SetupPage(const QString& printerName, int paperSize, int orientation, float top, float bottom, float left,
                   float right, float scale) override
    {
        printer = printerName;
        paper = paperSize;
        this->orientation = orientation;
        margins = {top, bottom, left, right};
        this->scale = scale;
        ++setups;
    }
    void SetupLayout(int count1, int count2, float gapX, float gapY) override
    {
        layout = {count1, count2};
        gaps = {gapX, gapY};
        // True only if SetupPage was called earlier on this book, which lets a test check the
        // order of the two calls.
        setupLayoutAfterPage = setups > 0;
    }
    int PageCount() const override { return 0; }
    int ColCount() const override { return 1; }
    int RowCount() const override { return 1; }
    float PreviewZoomRatio() const override { return 1; }
    void setPreviewZoomRatio(float) override {}
    void ShowPreview(QImage&, int) override {}
    // PrintOut and Execute share one counter, so printing by either way shows up in printed.
    void PrintOut(int, int) override { ++printed; }
    void Execute() override { ++printed; }
    QString PrinterName() const override { return printer; }
    void SetPdfFileName(const QString&) override {}

    QString printer;
    int paper = 0;
    int orientation = 0;
    std::array<float, 4> margins{};
    float scale = 0;
    std::array<int, 2> layout{};
    std::array<float, 2> gaps{};
    bool setupLayoutAfterPage = false;
    int setups = 0;
    int printed = 0;
};

// Gives each test a visible owner window in place of the main window, scripted answers for message
// boxes and file dialogs, and a folder for the PDF files. The dialogs run without a modal loop, so
// the tests press the buttons and then wait for signals.
struct PrintDialogTest : testing::Test
{
    void SetUp() override
    {
        prompts = std::make_shared<ScriptedPrompts>();
        owner = new QWidget;
        // Closing the owner deletes it, and the dialogs that are its children go with it. One test
        // closes it in the middle of a print, so the pointer to it is a QPointer.
        owner->setAttribute(Qt::WA_DeleteOnClose);
        owner->show();
    }
    void TearDown() override
    {
        // Null if the test has closed the owner and it is already gone; deleting null does
        // nothing.
        delete owner.data();
        // Dialogs closed with a deferred deletion are deleted here and not during a later test.
        // Without an event loop such deletions would stay in the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmPrint* Open(std::shared_ptr<orrimen::Root> root, frmPrint::Services services)
    {
        frmPrint* dialog = frmPrint::OpenForPrintCommand(owner, std::move(root), std::move(services));
        // Every dialog starts on the PDF printer, so the results do not depend on the printers of
        // the machine.
        Child<PrinterSetting>(*dialog, "prtSetting")->setPrinterName(QStringLiteral("PDF"));
        return dialog;
    }
    frmPrint* Open(std::shared_ptr<orrimen::Root> root) { return Open(std::move(root), Services(prompts)); }

    static void Click(QWidget& dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }
    // The spy is new at each call and sees only signals sent after that. This works because the
    // button's click returns while the filling is still to come from the event loop. Call it
    // straight after the click, with nothing between them that runs events. It gives up after 20
    // seconds.
    static bool WaitFinished(frmPrint& dialog)
    {
        QSignalSpy finished(&dialog, &frmPrint::PrintFinished);
        return finished.count() > 0 || finished.wait(20000);
    }

    std::shared_ptr<ScriptedPrompts> prompts;
    QPointer<QWidget> owner;
    QTemporaryDir folder;
};

} // namespace

TEST_F(PrintDialogTest, LoadsAsThePrintCommandOpensIt)
{
    // Build takes the number of classes and the runners in each.
    const auto root = Build(4, 2);
    frmPrint* dialog = Open(root);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frmPrint"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("印刷"));
    EXPECT_EQ(Child<QPushButton>(*dialog, "cmdOK")->text(), QStringLiteral("ＯＫ"));
    EXPECT_EQ(Child<QCheckBox>(*dialog, "chkEachClass")->text(), QStringLiteral("クラス毎に別ページに印刷する"));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), owner.data());
    EXPECT_EQ(dialog->AnalysisObject(), root);

    auto* types = Child<QComboBox>(*dialog, "cboType");
    ASSERT_EQ(types->count(), frmPrint::TypeCount);
    EXPECT_EQ(types->itemText(0), QStringLiteral("ラップ解析表"));
    for (int i = 0; i < types->count(); ++i)
        EXPECT_EQ(types->itemData(i).toInt(), i);
    EXPECT_EQ(types->currentData().toInt(), 3);
    auto* list = Child<ctlClassList>(*dialog, "lstClass");
    ASSERT_EQ(list->ClassCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(list->Selected(i));
        // The list counts from 0, ClassItem from 1.
        EXPECT_EQ(list->AnalysisData(i), root->ClassItem(i + 1));
    }
    EXPECT_TRUE(Child<QCheckBox>(*dialog, "chkEachClass")->isChecked());
}

TEST_F(PrintDialogTest, EachPrintTypeSetsThePanelAndTheNewPageBox)
{
    frmPrint* dialog = Open(Build(2, 1));
    auto* panel = Child<PrinterSetting>(*dialog, "prtSetting");
    auto* eachClass = Child<QCheckBox>(*dialog, "chkEachClass");
    auto* types = Child<QComboBox>(*dialog, "cboType");
    // Starts from values that the first type has to change or keep visibly: box off, 3 × 3 pages
    // to a sheet, orientation 1.
    eachClass->setChecked(false);
    panel->setLayoutCount1(3);
    panel->setLayoutCount2(3);
    panel->setOrientation(1);

    struct Step
    {
        int type;
        bool orientation, layout1, layout2;
        int count1, count2, orientationValue;
        bool boxEnabled, boxTicked;
    };
    // A chart type, then the result list, then a table type: landscape stays from the chart.
    const Step steps[] = {
        {4, true, true, false, 3, 1, 2, false, true},
        {3, true, false, true, 1, 1, 1, true, true},
        {10, true, true, false, 1, 1, 2, false, true},
        {0, false, false, false, 1, 1, 2, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type);
        // As the operator chooses it.
        types->setCurrentIndex(step.type);
        // setCurrentIndex does not send activated, the signal for a choice made by the user.
        emit types->activated(step.type);
        EXPECT_TRUE(panel->EnablePanel());
        EXPECT_TRUE(panel->EnablePrinter());
        EXPECT_TRUE(panel->EnablePaper());
        EXPECT_EQ(panel->EnableOrientation(), step.orientation);
        EXPECT_EQ(panel->EnableLayout1(), step.layout1);
        EXPECT_EQ(panel->EnableLayout2(), step.layout2);
        EXPECT_EQ(panel->LayoutCount1(), step.count1);
        EXPECT_EQ(panel->LayoutCount2(), step.count2);
        EXPECT_EQ(panel->Orientation(), step.orientationValue);
        EXPECT_EQ(eachClass->isEnabled(), step.boxEnabled);
        EXPECT_EQ(eachClass->isChecked(), step.boxTicked);
    }
}

TEST_F(PrintDialogTest, MarginsAndLayoutFollowThePrintType)
{
    auto services = Services(prompts);
    std::vector<std::shared_ptr<RecordingBook>> books;
    // Replaces the creation of the print book, so that each press of cmdOK leaves a recording in
    // books. The lambda refers to the vector above, which therefore has to outlive the presses.
    services.CreateObject = [&books](const QString& progId) -> std::shared_ptr<orrimen::Object> {
        EXPECT_EQ(progId, QStringLiteral("Orrimen2.clsPrintBook"));
        books.push_back(std::make_shared<RecordingBook>());
        return books.back();
    };
    frmPrint* dialog = Open(Build(3, 1), services);
    // Without a selected class cmdOK still creates the book and sets it up, but fills and prints
    // nothing. One dialog can so go through all the types.
    dialog->ClassList().clearSelection();
    auto* panel = Child<PrinterSetting>(*dialog, "prtSetting");
    for (int type = 0; type < frmPrint::TypeCount; ++type) {
        SCOPED_TRACE(type);
        dialog->SelectType(type);
        // Paper and scale are set after SelectType and must reach the book unchanged, the paper as
        // 13 and the scale as 0.75.
        panel->setPaperSize(PrinterSetting::PaperB5);
        panel->setPrintScale(0.75F);
        Click(*dialog, "cmdOK");
        ASSERT_EQ(books.size(), std::size_t(type + 1));
        const RecordingBook& book = *books.back();
        // Types 0 to 2 have margins of 10 on all four sides, the others 15.
        const float margin = type <= 2 ? 10.0F : 15.0F;
        EXPECT_EQ(book.margins, (std::array<float, 4>{margin, margin, margin, margin}));
        EXPECT_EQ(book.printer, QStringLiteral("PDF"));
        EXPECT_EQ(book.paper, 13);
        // Orientation and layout change with the type, so they are compared with what the panel
        // shows and not with fixed numbers.
        EXPECT_EQ(book.orientation, panel->Orientation());
        EXPECT_FLOAT_EQ(book.scale, 0.75F);
        EXPECT_EQ(book.layout, (std::array<int, 2>{panel->LayoutCount1(), panel->LayoutCount2()}));
        EXPECT_EQ(book.gaps, (std::array<float, 2>{10.0F, 10.0F}));
        EXPECT_TRUE(book.setupLayoutAfterPage);
        EXPECT_EQ(book.printed, 0);
    }
}

TEST_F(PrintDialogTest, CancelClosesWithoutCreatingAnythingAndLetsGoOfTheObject)
{
    auto services = Services(prompts);
    int created = 0;
    services.CreateObject = [&created](const QString&) -> std::shared_ptr<orrimen::Object> {
        ++created;
        return nullptr;
    };
    // The test keeps one reference to the object. A use_count of 1 at the end shows that the
    // dialog has given up its own.
    const auto root = Build(2, 1);
    QPointer<frmPrint> dialog = Open(root, services);
    Click(*dialog, "cmdCancel");
    // The closed dialog is deleted by a deferred event. Nothing runs the event loop here, so the
    // event has to be sent by hand before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(created, 0);
    EXPECT_EQ(root.use_count(), 1);
}

TEST_F(PrintDialogTest, NoClassSelectedGivesTheCriticalBoxAndNoProgress)
{
    frmPrint* dialog = Open(Build(3, 1));
    dialog->ClassList().clearSelection();
    // Preview needs a selection just as printing does. The dialog must refuse before it turns busy
    // or creates a progress window.
    Click(*dialog, "cmdPreview");
    ASSERT_EQ(prompts->messages.size(), 1);
    EXPECT_EQ(prompts->messages[0].text, QStringLiteral("印刷するクラスを選択してください。"));
    EXPECT_EQ(prompts->messages[0].title, QStringLiteral("TARVEL 2"));
    EXPECT_EQ(prompts->messages[0].icon, Prompts::Icon::Critical);
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_EQ(dialog->findChild<frmProgressBar*>(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintDialogTest, ProgressCountsTheSelectedClassesAndTheInputsStayLocked)
{
    const QString pdf = folder.filePath(QStringLiteral("three.pdf"));
    const PdfPathEnvironment environment(pdf);
    frmPrint* dialog = Open(Build(10, 2));
    // The dialog closes itself after a successful print and may be deleted while the test waits,
    // so the last check goes through the guard.
    QPointer<frmPrint> guard(dialog);
    dialog->ClassList().clearSelection();
    for (const int i : {1, 4, 9})
        dialog->ClassList().setSelected(i, true);

    std::vector<int> percents;
    std::vector<double> bars;
    int lockedChecks = 0;
    // ClassPrinted comes after each class while the filling is under way, the one time when the
    // progress window and the locked inputs can be seen. A failed ASSERT leaves only the lambda,
    // but then lockedChecks falls short of 3.
    QObject::connect(dialog, &frmPrint::ClassPrinted, dialog, [&](int percent) {
        percents.push_back(percent);
        auto* progress = dialog->findChild<frmProgressBar*>(QStringLiteral("frmProgressBar"));
        ASSERT_NE(progress, nullptr);
        bars.push_back(progress->BarWidth());
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("Please wait..."));
        EXPECT_TRUE(progress->isVisible());
        for (const char* name : {"cboType", "lstClass", "chkEachClass", "prtSetting", "cmdPreview", "cmdOK", "cmdCancel"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(dialog->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled());
        }
        EXPECT_EQ(dialog->cursor().shape(), Qt::WaitCursor);
        ++lockedChecks;
    });
    Click(*dialog, "cmdOK");
    // The click has returned and the filling is not finished: it goes on from the event loop.
    EXPECT_TRUE(dialog->IsBusy());
    ASSERT_TRUE(WaitFinished(*dialog));
    // The percent counts the three selected classes, not all ten: 1 / 3 gives 33 and 2 / 3 gives
    // 67. The bar follows the rounded percent, so its first width is 33 × 43.95 = 1450.35 and not
    // a third of 4395, which is 1465.
    EXPECT_EQ(percents, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(bars, (std::vector<double>{33 * 4395 / 100.0, 67 * 4395 / 100.0, 4395}));
    EXPECT_EQ(lockedChecks, 3);
    // Each of the three classes on its own page, and the dialog closed after printing.
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_TRUE(prompts->messages.isEmpty());
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(PrintDialogTest, ProgressRoundsHalvesToTheEvenPercent)
{
    const QString pdf = folder.filePath(QStringLiteral("eight.pdf"));
    const PdfPathEnvironment environment(pdf);
    // Eight classes make steps of 12.5 percent, so every other step falls on a half.
    frmPrint* dialog = Open(Build(8, 1));
    std::vector<int> percents;
    QObject::connect(dialog, &frmPrint::ClassPrinted, dialog, [&](int percent) { percents.push_back(percent); });
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    // 12.5, 37.5, 62.5 and 87.5 go to the even neighbour.
    EXPECT_EQ(percents, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    EXPECT_EQ(PdfPageCount(pdf), 8);
}

TEST_F(PrintDialogTest, PrintsEveryTypeToPdf)
{
    struct Case
    {
        int type;
        bool newPage;
        int controls;
        int pages;
    };
    // Two classes of three runners; a 40-control chart takes two pages across.
    const Case cases[] = {
        {0, false, 3, 1}, {1, true, 3, 2}, {2, false, 3, 1}, {3, false, 3, 1}, {3, true, 3, 2},
        {4, true, 3, 2},  {4, true, 40, 4}, {5, true, 3, 0}, {6, true, 3, 2},  {10, true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.controls << " controls");
        // Type 3 comes twice under one name, and its second run must leave 2 pages where the first
        // left 1. Type 5 has a name of its own, so no earlier case can have made its file.
        const QString pdf = folder.filePath(QStringLiteral("type%1-%2.pdf").arg(c.type).arg(c.controls));
        const PdfPathEnvironment environment(pdf);
        frmPrint* dialog = Open(Build(2, 3, c.controls));
        dialog->SelectType(c.type);
        Child<QCheckBox>(*dialog, "chkEachClass")->setChecked(c.newPage);
        Click(*dialog, "cmdOK");
        ASSERT_TRUE(WaitFinished(*dialog));
        if (c.pages == 0) {
            EXPECT_FALSE(QFileInfo::exists(pdf));
            ASSERT_EQ(prompts->messages.size(), 1);
            EXPECT_EQ(prompts->messages[0].text, QStringLiteral("印刷するデータがありません。"));
            // The prompts are shared by all the cases, so the expected message is removed before
            // the check that no others came.
            prompts->messages.clear();
        } else {
            EXPECT_EQ(PdfPageCount(pdf), c.pages);
        }
        EXPECT_TRUE(prompts->messages.isEmpty());
        // Deletes the dialog that closed after printing before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrintDialogTest, AnEmptyBookSaysThereIsNothingToPrintAndTheDialogStaysOpen)
{
    // Without the environment path the PDF printer would ask for a file: an empty book asks nothing.
    qunsetenv("TARVEL2_PRINT_PDF");
    // A real-time chart of classes without start times leaves every class out.
    frmPrint* dialog = Open(Build(3, 2));
    dialog->SelectType(5);
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    ASSERT_EQ(prompts->messages.size(), 1);
    EXPECT_EQ(prompts->messages[0].text, QStringLiteral("印刷するデータがありません。"));
    EXPECT_EQ(prompts->messages[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(prompts->messages[0].icon, Prompts::Icon::Exclamation);
    // The lack of pages is noticed before a file name is asked for.
    EXPECT_TRUE(prompts->fileDialogs.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // The dialog has to be fully usable again: not busy, no progress window left, the buttons
    // enabled. The second print below depends on it.
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_EQ(dialog->findChild<frmProgressBar*>(), nullptr);
    EXPECT_TRUE(Child<QPushButton>(*dialog, "cmdOK")->isEnabled());

    // The operator picks a type that prints: the same dialog prints it.
    const QString pdf = folder.filePath(QStringLiteral("after-empty.pdf"));
    // Set only now, as the first half had to run without a path.
    const PdfPathEnvironment environment(pdf);
    dialog->SelectType(3);
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    EXPECT_EQ(PdfPageCount(pdf), 3);
    // Still the one message from the empty book; the successful print adds none.
    EXPECT_EQ(prompts->messages.size(), 1);
}

TEST_F(PrintDialogTest, PreviewOpensOverTheMainWindowAfterTheDialogCloses)
{
    frmPrint* dialog = Open(Build(6, 2));
    QPointer<frmPrint> guard(dialog);
    dialog->SelectType(3);
    // Set after SelectType, because choosing a type can reset the counts. With 1 × 2 places to a
    // sheet the six pages make three sheets.
    Child<PrinterSetting>(*dialog, "prtSetting")->setLayoutCount2(2);
    Click(*dialog, "cmdPreview");
    ASSERT_TRUE(WaitFinished(*dialog));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The dialog is gone while the preview lives on, so the preview has to be a child of the owner
    // and not of the dialog.
    EXPECT_TRUE(guard.isNull());
    auto* preview = owner->findChild<frmPrintPreview*>(QStringLiteral("frmPrintPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowModality(), Qt::ApplicationModal);
    // Six classes, each on its own page, two to a sheet.
    EXPECT_EQ(Child<QLabel>(*preview, "lblInfo")->text(), QStringLiteral("1 / 3"));
    preview->close();
}

TEST_F(PrintDialogTest, APrintFailureIsShownAndTheDialogStaysOpen)
{
    // A folder cannot be written as a file, whoever runs the test.
    const PdfPathEnvironment environment(folder.path());
    frmPrint* dialog = Open(Build(2, 2));
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    ASSERT_EQ(prompts->messages.size(), 1);
    EXPECT_EQ(prompts->messages[0].title, QStringLiteral("TARVEL 2"));
    EXPECT_EQ(prompts->messages[0].icon, Prompts::Icon::Critical);
    // The message names the path that could not be written.
    EXPECT_TRUE(prompts->messages[0].text.contains(folder.path()));
    // Only a successful print closes the dialog. After a failure it is unlocked for another try.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_TRUE(Child<QPushButton>(*dialog, "cmdOK")->isEnabled());
}

TEST_F(PrintDialogTest, ThePdfPrinterAsksForAFileWithoutTheEnvironmentPath)
{
    qunsetenv("TARVEL2_PRINT_PDF");
    const QString pdf = folder.filePath(QStringLiteral("asked.pdf"));
    // One answer for each press of cmdOK, used in this order: first a cancelled file dialog, then
    // a path.
    prompts->files = {QString(), pdf};
    frmPrint* dialog = Open(Build(1, 2));
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    // Cancelled: nothing printed, the dialog still open.
    ASSERT_EQ(prompts->fileDialogs.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialog->isVisible());
    // The same dialog must print after a cancelled try, this time with the second answer.
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

TEST_F(PrintDialogTest, TheCloseBoxWaitsWhileTheBookFills)
{
    const QString pdf = folder.filePath(QStringLiteral("closebox.pdf"));
    const PdfPathEnvironment environment(pdf);
    frmPrint* dialog = Open(Build(4, 2));
    bool closedOnce = false;
    QObject::connect(dialog, &frmPrint::ClassPrinted, dialog, [&] {
        // The signal comes for each of the four classes; one try at closing is enough.
        if (closedOnce)
            return;
        closedOnce = true;
        // The operator's close box: a close event from the window system.
        QCloseEvent closeBox;
        // The spontaneous flag marks an event as coming from the window system. It tells the
        // operator's close box, refused during the filling, from the program's own close(), which
        // is obeyed.
        QSpontaneKeyEvent::setSpontaneous(&closeBox);
        // Called directly because sendEvent would clear the spontaneous flag. The cast is needed
        // since event() is public in QObject but protected in QWidget.
        static_cast<QObject*>(dialog)->event(&closeBox);
        EXPECT_FALSE(closeBox.isAccepted());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->IsBusy());
        // Escape normally closes a QDialog by another way than the close event, so it is tried
        // separately.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &escape);
        EXPECT_TRUE(dialog->isVisible());
    });
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    EXPECT_TRUE(closedOnce);
    // The refused attempts must not have stopped the filling: all four classes are printed.
    EXPECT_EQ(PdfPageCount(pdf), 4);
}

TEST_F(PrintDialogTest, ClosingTheMainWindowWhileFillingStopsWithoutPrinting)
{
    const QString pdf = folder.filePath(QStringLiteral("closed.pdf"));
    const PdfPathEnvironment environment(pdf);
    frmPrint* dialog = Open(Build(10, 2));
    QPointer<frmPrint> guard(dialog);
    // With ten classes 20 percent is the second one. The owner is closed from inside the dialog's
    // own signal. Delete on close works through a deferred deletion, so neither is destroyed
    // before the handler returns.
    QObject::connect(dialog, &frmPrint::ClassPrinted, owner, [this](int percent) {
        if (percent == 20)
            owner->close();
    });
    Click(*dialog, "cmdOK");
    // Attached after the click, which is early enough: the filling and the deletion both need the
    // event loop that wait starts. The end to wait for is the dialog's destruction.
    QSignalSpy destroyed(dialog, &QObject::destroyed);
    ASSERT_TRUE(destroyed.wait(20000));
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(owner.isNull());
    // Stopping in this way leaves no partly filled book on paper and shows no message.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(PrintDialogTest, TheDialogsOwnCloseStopsTheFillingAndDeletesItLater)
{
    const QString pdf = folder.filePath(QStringLiteral("stopped.pdf"));
    const PdfPathEnvironment environment(pdf);
    frmPrint* dialog = Open(Build(10, 2));
    QPointer<frmPrint> guard(dialog);
    QObject::connect(dialog, &frmPrint::ClassPrinted, dialog, [dialog](int percent) {
        if (percent == 10) {
            // close() from the program carries no spontaneous flag, so it is accepted even while
            // filling. The dialog stops being busy at once, but the object lives until its
            // deferred deletion, so the handler may still use it.
            dialog->close();
            EXPECT_FALSE(dialog->IsBusy());
        }
    });
    Click(*dialog, "cmdOK");
    QSignalSpy destroyed(dialog, &QObject::destroyed);
    ASSERT_TRUE(destroyed.wait(20000));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(PrintDialogTest, ASecondPrintCommandLeavesTheFirstDialogsObjectWhole)
{
    const QString pdf = folder.filePath(QStringLiteral("first.pdf"));
    const PdfPathEnvironment environment(pdf);
    auto first = Build(5, 3);
    const std::weak_ptr<orrimen::Root> firstAlive = first;
    // The only strong reference moves into the dialog, and the test keeps just a weak one. If the
    // dialog let go of the object during the filling, firstAlive would expire.
    frmPrint* dialog = Open(std::move(first));
    frmPrint* second = nullptr;
    QObject::connect(dialog, &frmPrint::ClassPrinted, dialog, [&](int percent) {
        // 20 percent is the first of five classes, so four are still to be filled when the second
        // dialog opens.
        if (percent != 20)
            return;
        // Nobody but the first dialog holds the first object, and the second has its own.
        second = Open(Build(1, 1));
        EXPECT_FALSE(firstAlive.expired());
        EXPECT_NE(second->AnalysisObject(), dialog->AnalysisObject());
    });
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(WaitFinished(*dialog));
    ASSERT_NE(second, nullptr);
    // All five pages come from the first object, although a second dialog with a single class was
    // opened in between. That dialog stays open, as it was never told to print.
    EXPECT_EQ(PdfPageCount(pdf), 5);
    EXPECT_EQ(second->ClassList().ClassCount(), 1);
    EXPECT_TRUE(second->isVisible());
}

TEST(PrinterSetting, CountsStartAtOneAndThePdfPrinterIsAlwaysThere)
{
    // The list holds only Office, which is also the preset. PDF can be chosen although it is not
    // in the list.
    PrinterSetting panel(QStringList{QStringLiteral("Office")}, QStringLiteral("Office"));
    EXPECT_EQ(panel.PrinterName(), QStringLiteral("Office"));
    panel.setPrinterName(QStringLiteral("PDF"));
    EXPECT_EQ(panel.PrinterName(), QStringLiteral("PDF"));
    EXPECT_EQ(panel.PaperSize(), 9);
    EXPECT_EQ(panel.LayoutCount1(), 1);
    // Counts are held between 1 and 4: 0 is raised to 1, and 9 is lowered to 4.
    panel.setLayoutCount1(0);
    panel.setLayoutCount2(9);
    EXPECT_EQ(panel.LayoutCount1(), 1);
    EXPECT_EQ(panel.LayoutCount2(), 4);
    panel.setEnablePanel(false);
    EXPECT_FALSE(panel.isEnabled());
    // EnablePrinter reports the printer's own switch and stays true. The combo is disabled all the
    // same, because a Qt widget inside a disabled parent counts as disabled.
    EXPECT_TRUE(panel.EnablePrinter());
    EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("cboPrinter"))->isEnabled());
}
