/*
 * Drives the MTR manager window through its own widgets and checks both what the user sees and
 * what reaches the reading service. Most tests build an MtrHarness in one of two set-ups:
 * ConnectMtr attaches a simulated MTR whose answers arrive through the event loop, while
 * UseRecording puts in a service that logs its calls as text and whose signals the test emits
 * itself. The service must be in place before Open, because the window already uses it while being
 * set up. Tests on the recording service usually clear its log after Open, so that the comparison
 * covers just the step under test. Scripted prompts and a hand-fired timer stand in for the user
 * and the clock.
 */
#include "ColumnFitCheck.h"
#include "MtrManagerHarness.h"
#include "RowHeaderFitCheck.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// English caption of the package range. The arguments fill the places in order, so
// Range.arg(106).arg(108) gives "Package Number 106 => 108". The Japanese form is checked in
// MtrManagerTexts.
const QString Range = QStringLiteral("Package Number %1 => %2");

// Builds a record for tests that emit service signals or fill service fields themselves. The card
// number goes both into the record and into its punch data, so a preview can be told apart by
// card: a test that needs two distinct cards must pass one explicitly, since the default is 7000.
std::shared_ptr<MtrData> RecordAt(qint32 package, DayTime time, int card = 7000)
{
    auto r = std::make_shared<MtrData>();
    r->PackageNumber = package;
    r->RecordTime = time;
    r->CardNumber = card;
    r->PunchRecordCount = 4;
    r->RecordData = MtrFixture::Record(card, {{0, 0}, {31, 60}, {250, 90}});
    return r;
}

// Decodes the card text of each GotCardData emission and returns the card numbers in the order of
// emission, so a comparison checks order as well as content. The spy must watch a signal whose
// first argument is a shared_ptr to const CardData; with another type, value() would give a null
// pointer, which is dereferenced here.
QList<qint32> CardsOf(const QSignalSpy& cards)
{
    QList<qint32> numbers;
    for (const auto& args : cards) {
        // A fresh object for each emission, so nothing decoded from one card can be carried into
        // the next.
        clsEcardTagData read;
        read.RegnlyFormat(args.at(0).value<std::shared_ptr<const CardData>>()->CardText);
        numbers << read.EcardNo;
    }
    return numbers;
}

// A recording service that keeps the bounds of the last time search.
class TimestampRecorder : public RecordingReadingService
{
public:
    // Passes the call on first, so that it still lands in the call log, then keeps the bounds as
    // values. Tests can then compare exact times without depending on how the log writes them.
    void SearchTimestamp(DayTime StartDate, DayTime EndDate) override
    {
        RecordingReadingService::SearchTimestamp(StartDate, EndDate);
        start = StartDate;
        end = EndDate;
    }
    // Both stay 0 until a search arrives, so a search that never reached the service fails the
    // comparison of bounds.
    DayTime start = 0;
    DayTime end = 0;
};

} // namespace

TEST(MtrManagerOpening, StartsIdleWithTimeBoxesSessionRowAndFocus)
{
    // The harness clock stands at noon on 2025/12/02, which the time boxes reflect: the range
    // offered on opening runs from midnight of that day to the present moment.
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    EXPECT_EQ(h.Box("txtSelectTimestamp_0")->text(), "2025/12/02 00:00");
    EXPECT_EQ(h.Box("txtSelectTimestamp_1")->text(), "2025/12/02 12:00");
    auto* sessions = h.Find<QComboBox>("cboSession");
    ASSERT_EQ(sessions->count(), 7);
    EXPECT_EQ(sessions->itemText(0), "1");
    EXPECT_EQ(sessions->itemText(6), "7");
    EXPECT_EQ(sessions->currentText(), "1");
    EXPECT_FALSE(sessions->isEnabled());
    EXPECT_TRUE(h.Find<QRadioButton>("optSession_0")->isChecked());
    // isHidden() reports the hidden state of the panel itself. isVisible() would also be false
    // when a parent is hidden and so could not tell which of the two is the cause.
    EXPECT_TRUE(h.Find<QWidget>("picSearch")->isHidden());
    EXPECT_TRUE(h.Find<QWidget>("picSearchResult")->isHidden());
    EXPECT_TRUE(h.Find<QWidget>("picReadTag")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), h.Button("cmdSearchSession"));
    EXPECT_TRUE(h.Button("cmdSearchSession")->isDefault());
    // The popup timer is already started once by opening the window. The popup tests count on from
    // this 1.
    EXPECT_EQ(h.timer->starts, 1);
    EXPECT_EQ(h.timer->interval, 5000);

    // The previous-session option enables the list; the current one disables it again.
    h.Find<QRadioButton>("optSession_1")->click();
    EXPECT_TRUE(sessions->isEnabled());
    h.Find<QRadioButton>("optSession_0")->click();
    EXPECT_FALSE(sessions->isEnabled());
}

TEST(MtrManagerOpening, KestrunObjectStopsTheRunningRequestAndAsksAReadyMtrForItsStatus)
{
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        MtrHarness h;
        h.UseRecording();
        // Must be set before Open, because the calls under test are made while the window is being
        // set up. For the same reason the log is not cleared afterwards.
        h.recording->mtrReady = ready;
        h.Open(false);
        const QStringList expected = ready ? QStringList{"CancelMtrRequest", "RequestStatus"}
                                           : QStringList{"CancelMtrRequest"};
        // Comparing whole lists fixes the order and rules out extra calls: the stop request comes
        // before the status request, and an MTR that is not ready is asked for nothing.
        EXPECT_EQ(h.recording->calls, expected);
    }
}

TEST(MtrManagerSearch, SessionSearchesListTheSessionsRecords)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();

    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    // A line is the package number, the time without its year, a tab, the card in angle brackets,
    // the runner's name and the number of controls. The name has one space before it and two after
    // it, so an empty name leaves three spaces in a row.
    EXPECT_EQ(h.Lines(), (QStringList{"106 (12/02 09:00)\t<5006>   2 Controls",
                                      "107 (12/02 09:10)\t<5007>   2 Controls",
                                      "108 (12/02 09:20)\t<5008>   2 Controls"}));
    EXPECT_FALSE(h.Find<QWidget>("picSearchResult")->isHidden());
    EXPECT_TRUE(h.Find<QWidget>("picSearch")->isHidden());
    EXPECT_TRUE(h.Button("cmdSearchSession")->isEnabled());

    // The previous session 1 holds 103 to 105, of which 104 cannot be fetched: one box, and
    // the search goes on to its result.
    h.Find<QRadioButton>("optSession_1")->click();
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    EXPECT_EQ(h.Lines(), (QStringList{"103 (12/02 08:30)\t<5003>   2 Controls",
                                      "105 (12/02 08:50)\t<5005>   2 Controls"}));
    // The prompts keep every box since the harness was built, so a count of 1 here also shows that
    // the first search of the current session raised none.
    ASSERT_EQ(h.prompts->messages.size(), 1);
    EXPECT_EQ(h.prompts->messages[0].text, "MTR Data Failed : 104");
    EXPECT_EQ(h.prompts->messages[0].title, "MTR Manager");
    EXPECT_EQ(h.prompts->messages[0].icon, Prompts::Icon::None);
    // The box does not wait for an answer. A waiting box would hold up the search, which still has
    // 105 to list after the gap at 104.
    EXPECT_TRUE(h.prompts->messages[0].noWait);

    // Previous session 2: a line with the runner's name, and a card with no control.
    auto* sessions = h.Find<QComboBox>("cboSession");
    // List indexes start at 0 and session numbers at 1, so index 1 is previous session 2.
    sessions->setCurrentIndex(1);
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    EXPECT_EQ(h.Lines(), (QStringList{"100 (12/02 08:00)\t<5000> 山田太郎  2 Controls",
                                      "101 (12/02 08:10)\t<5001>   0 Controls",
                                      "102 (12/02 08:20)\t<5002>   1 Controls"}));
}

TEST(MtrManagerSearch, SessionSearchStopsTheRunningRequestFirst)
{
    MtrHarness h;
    h.UseRecording();
    h.Open();
    // Opening the window has logged calls of its own; without this the comparison below would
    // include them.
    h.recording->calls.clear();
    h.Find<QRadioButton>("optSession_1")->click();
    // Index 6 is the last of the seven entries and must reach the service as session 7, which
    // shows that the window sends index + 1.
    h.Find<QComboBox>("cboSession")->setCurrentIndex(6);
    h.Button("cmdSearchSession")->click();
    EXPECT_EQ(h.recording->calls, (QStringList{"CancelMtrRequest", "SearchSession(7)"}));
    // The recording service does not answer a search by itself, so the window stays in its waiting
    // state and can be inspected: search panel shown, search buttons disabled, focus on the cancel
    // button.
    EXPECT_FALSE(h.Find<QWidget>("picSearch")->isHidden());
    EXPECT_FALSE(h.Button("cmdSearchTimestamp")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), h.Button("cmdCancel_0"));
}

TEST(MtrManagerSearch, TimeRangeEndsAtTheEndOfADayGivenWithoutATime)
{
    struct Case
    {
        const char* name;
        QString start;
        QString end;
        // An end given as "2004/06/18" must reach the service as 23:59:59 of that day, so that
        // records made during the day are included. An end with a time is passed on as given, here
        // 12:00:00.
        DayTime expectedEnd;
    };
    const Case cases[] = {
        {"date only", "2004/06/18 08:00", "2004/06/18", DayTimes::FromParts(2004, 6, 18, 23, 59, 59)},
        {"date and time", "2004/06/18 08:00", "2004/06/18 12:00", DayTimes::FromParts(2004, 6, 18, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MtrHarness h;
        auto recorder = std::make_shared<TimestampRecorder>();
        // UseRecording is not called here; the recorder takes its place. The library handed to the
        // window must be built on the same recorder and before Open, or the bounds would be looked
        // up in an object the window never called.
        h.recording = recorder;
        h.library = std::make_shared<KestrunLibrary>(recorder);
        h.Open();
        recorder->calls.clear();
        h.Box("txtSelectTimestamp_0")->setText(c.start);
        h.Box("txtSelectTimestamp_1")->setText(c.end);
        h.Button("cmdSearchTimestamp")->click();
        ASSERT_EQ(recorder->calls.size(), 1); // no stop request before a time search
        // Only the name is compared in the log. The bounds are checked below from the values the
        // recorder kept.
        EXPECT_TRUE(recorder->calls[0].startsWith("SearchTimestamp"));
        EXPECT_EQ(DayTimes::ToSeconds(recorder->start), DayTimes::ToSeconds(DayTimes::FromParts(2004, 6, 18, 8, 0, 0)));
        EXPECT_EQ(DayTimes::ToSeconds(recorder->end), DayTimes::ToSeconds(c.expectedEnd));
        EXPECT_EQ(h.prompts->beeps, 0);
    }
}

TEST(MtrManagerSearch, TimeRangeListsTheRecordsOfTheRange)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    // The range from 08:15 to 08:45 takes in 102 at 08:20 and 103 at 08:30. Its neighbours 101 at
    // 08:10 and 105 at 08:50 fall just outside, so both bounds are tested.
    h.Box("txtSelectTimestamp_0")->setText("2025/12/02 08:15");
    h.Box("txtSelectTimestamp_1")->setText("2025/12/02 08:45");
    ASSERT_TRUE(h.SearchAndWait("cmdSearchTimestamp"));
    // 104 never arrives whole: it cannot be known to lie in the range.
    ASSERT_EQ(h.Lines().size(), 2);
    EXPECT_TRUE(h.Lines()[0].startsWith("102 (12/02 08:20)"));
    EXPECT_TRUE(h.Lines()[1].startsWith("103 (12/02 08:30)"));
    ASSERT_EQ(h.prompts->messages.size(), 1);
    EXPECT_EQ(h.prompts->messages[0].text, "MTR Data Failed : 104");
}

TEST(MtrManagerSearch, PackageRangeIsFetchedWithinTheStoredRangeOnly)
{
    // The first range is exactly what the MTR holds, the second reaches far past it on both sides.
    // Both must give the same result, because numbers outside 100 to 108 may neither add lines nor
    // raise a box.
    for (const auto& [from, to] : {std::pair{"100", "108"}, std::pair{"1", "99999"}}) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        MtrHarness h;
        ASSERT_TRUE(h.ConnectMtr());
        h.Open();
        h.Box("txtSelectNumber_0")->setText(from);
        h.Box("txtSelectNumber_1")->setText(to);
        ASSERT_TRUE(h.SearchAndWait("cmdSearchNumber"));
        // From 100 to 108 there are nine numbers; without 104, which cannot be fetched, eight
        // lines remain.
        EXPECT_EQ(h.Lines().size(), 8);
        ASSERT_EQ(h.prompts->messages.size(), 1); // one box for the one real gap
        EXPECT_EQ(h.prompts->messages[0].text, "MTR Data Failed : 104");
    }
}

TEST(MtrManagerSearch, PackageRangeOfOneNumberIsSearchedAfterAStopRequest)
{
    MtrHarness h;
    h.UseRecording();
    h.Open();
    h.recording->calls.clear();
    // Equal ends are a valid range of one package, unlike the time search, where a start equal to
    // the end is refused.
    h.Box("txtSelectNumber_0")->setText("5");
    h.Box("txtSelectNumber_1")->setText("5");
    h.Button("cmdSearchNumber")->click();
    EXPECT_EQ(h.recording->calls, (QStringList{"CancelMtrRequest", "SearchPackageNumber(5,5)"}));
    // The leading-number rule reads each box: "12abc" is 12, "&H10" is 16.
    emit h.recording->SearchSessionFinished({});
    // The empty result emitted above ends the wait begun by the previous click. Without it the
    // window would still be waiting with its search buttons disabled, and click() does nothing on
    // a disabled button.
    h.recording->calls.clear();
    h.Box("txtSelectNumber_0")->setText("12abc");
    h.Box("txtSelectNumber_1")->setText("&H10");
    h.Button("cmdSearchNumber")->click();
    EXPECT_EQ(h.recording->calls, (QStringList{"CancelMtrRequest", "SearchPackageNumber(12,16)"}));
    // Package numbers run to 32 bits unsigned.
    emit h.recording->SearchSessionFinished({});
    h.recording->calls.clear();
    // 2147483648 is one more than the largest signed 32-bit number and 4294967295 is the largest
    // unsigned one, so a signed conversion anywhere on the way would show in the logged call.
    h.Box("txtSelectNumber_0")->setText("2147483648");
    h.Box("txtSelectNumber_1")->setText("4294967295");
    h.Button("cmdSearchNumber")->click();
    EXPECT_EQ(h.recording->calls, (QStringList{"CancelMtrRequest", "SearchPackageNumber(2147483648,4294967295)"}));
    emit h.recording->SearchSessionFinished({});
    h.recording->calls.clear();
    // One past the largest unsigned 32-bit number. The range is refused before anything is sent,
    // so not even the stop request appears in the log.
    h.Box("txtSelectNumber_1")->setText("4294967296");
    h.Button("cmdSearchNumber")->click();
    EXPECT_TRUE(h.recording->calls.isEmpty());
}

TEST(MtrManagerSearch, BadInputIsAnsweredWithABeep)
{
    // What the user does in a case: click one of two search buttons, or move the focus out of a
    // package box. Package boxes are checked on leaving as well as on searching, and the two
    // checks differ in where the focus ends up.
    enum Action { SearchTime, SearchNumber, LeaveFrom, LeaveTo };
    struct Case
    {
        const char* name;
        // Chooses the oldest package number the service reports, 100 or 1. With 100, a from value
        // of 50 lies below the stored range and is raised; with 1, the same 50 is left alone.
        bool withStatus;
        QString start, end, from, to;
        Action action;
        const char* focusAfter; // objectName of the focus widget afterwards
        int beeps;
        // Texts of the package boxes after the action. The time searches do not touch these boxes
        // and skip the comparison, so their rows leave both fields empty.
        QString fromAfter, toAfter;
    };
    const QString okStart = "2025/12/02 08:00", okEnd = "2025/12/02 09:00";
    // A refused time search moves the focus to the box at fault, and to the end box when the order
    // is wrong. A refused number search leaves it on cmdSearchSession, where opening put it, since
    // click() does not move the focus. Leaving a bad package box returns the focus to that box.
    // Raising a number beeps but lets the focus go: 50 becomes 100, and the empty to box is filled
    // with 100 too. A box holding only spaces counts as empty.
    const Case cases[] = {
        {"start box not a date-time", false, "abc", okEnd, "", "", SearchTime, "txtSelectTimestamp_0", 1, "", ""},
        {"end box not a date-time", false, okStart, "2025/13/01", "", "", SearchTime, "txtSelectTimestamp_1", 1, "", ""},
        {"start equal to end", false, okStart, okStart, "", "", SearchTime, "txtSelectTimestamp_1", 1, "", ""},
        {"start after end", false, okEnd, okStart, "", "", SearchTime, "txtSelectTimestamp_1", 1, "", ""},
        {"full-width start is not folded", false, "２０２５/12/02 08:00", okEnd, "", "", SearchTime, "txtSelectTimestamp_0", 1, "", ""},
        {"range 0 to 5", false, okStart, okEnd, "0", "5", SearchNumber, "cmdSearchSession", 1, "0", "5"},
        {"range 5 to 4", false, okStart, okEnd, "5", "4", SearchNumber, "cmdSearchSession", 1, "5", "4"},
        {"range beyond 32 bits", false, okStart, okEnd, "1", "99999999999", SearchNumber, "cmdSearchSession", 1, "1", "99999999999"},
        {"from box left with abc", false, okStart, okEnd, "abc", "", LeaveFrom, "txtSelectNumber_0", 1, "abc", ""},
        {"from box left beyond 32 bits", false, okStart, okEnd, "99999999999", "", LeaveFrom, "txtSelectNumber_0", 1, "99999999999", ""},
        {"from below the oldest becomes the oldest", true, okStart, okEnd, "50", "", LeaveFrom, "cmdSearchSession", 1, "100", "100"},
        {"from above the oldest stays", false, okStart, okEnd, "50", "", LeaveFrom, "cmdSearchSession", 0, "50", "50"},
        {"from fills an empty to box", false, okStart, okEnd, "150", " ", LeaveFrom, "cmdSearchSession", 0, "150", "150"},
        {"from leaves a filled to box", false, okStart, okEnd, "150", "160", LeaveFrom, "cmdSearchSession", 0, "150", "160"},
        {"to below from keeps the focus", false, okStart, okEnd, "5", "4", LeaveTo, "txtSelectNumber_1", 1, "5", "4"},
        {"empty box may be left", false, okStart, okEnd, "  ", "", LeaveFrom, "cmdSearchSession", 0, "  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MtrHarness h;
        h.UseRecording(c.withStatus ? 100 : 1);
        h.Open();
        h.recording->calls.clear();
        h.Box("txtSelectTimestamp_0")->setText(c.start);
        h.Box("txtSelectTimestamp_1")->setText(c.end);
        QLineEdit* from = h.Box("txtSelectNumber_0");
        QLineEdit* to = h.Box("txtSelectNumber_1");
        switch (c.action) {
        case SearchTime: h.Button("cmdSearchTimestamp")->click(); break;
        case SearchNumber:
            from->setText(c.from);
            to->setText(c.to);
            h.Button("cmdSearchNumber")->click();
            break;
        case LeaveFrom:
        case LeaveTo: {
            QLineEdit* box = c.action == LeaveFrom ? from : to;
            // The box must really hold the focus before it can lose it. The focus may arrive only
            // after events have been processed, hence the wait.
            box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 2000));
            // The texts are set while the box has the focus, so that losing it is the step that
            // gets them checked.
            from->setText(c.from);
            to->setText(c.to);
            // Moving the focus to a button outside the number row is what makes the window check
            // the box being left.
            h.Button("cmdSearchSession")->setFocus(Qt::TabFocusReason);
            // The second round handles events that were posted while the first was being
            // processed, so a focus sent back in that way has arrived before it is checked.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            break;
        }
        }
        // The next line dereferences the focus widget. A failed ASSERT leaves the whole test
        // function, so the remaining cases are then not run.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focusAfter);
        EXPECT_EQ(h.prompts->beeps, c.beeps);
        // Holds for all the cases: a refused search sends neither a stop request nor a search, and
        // leaving a box never calls the service. On failure the log is printed to show what was
        // sent.
        EXPECT_TRUE(h.recording->calls.isEmpty()) << h.recording->calls.join(", ").toStdString();
        if (c.action != SearchTime) {
            EXPECT_EQ(from->text(), c.fromAfter);
            EXPECT_EQ(to->text(), c.toAfter);
        }
    }
}

// Leaving the from box with "abc" sends the focus back to it, which in turn takes the focus from
// the to box holding "xyz". If that forced loss were checked like a normal one, the to box would
// beep and claim the focus, and the two would go on without end.
TEST(MtrManagerSearch, TwoBadPackageBoxesDoNotPassTheFocusBackAndForth)
{
    MtrHarness h;
    h.UseRecording();
    h.Open();
    QLineEdit* from = h.Box("txtSelectNumber_0");
    QLineEdit* to = h.Box("txtSelectNumber_1");
    from->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([from] { return from->hasFocus(); }, 2000));
    from->setText("abc");
    to->setText("xyz");
    to->setFocus(Qt::TabFocusReason);
    // Several rounds of events give a focus that jumps back and forth the chance to show itself,
    // as further beeps or as focus on the wrong box.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(from->hasFocus());
    EXPECT_EQ(h.prompts->beeps, 1);
}

TEST(MtrManagerBrowsing, PreviewShowsTheFirstLineUnmarkedAndMarkingLeavesItAlone)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    // shownCards is the history of previews, not just the latest one. That is how the later checks
    // can see that marking and clearing lines triggered no new preview.
    EXPECT_EQ(h.preview->shownCards, QList<qint32>{5006});
    EXPECT_EQ(h.preview->classCount, 1);
    EXPECT_FALSE(h.preview->isHidden());
    // The current row and the marked rows are separate. The first line is current, so it is
    // previewed, but it is not marked and would not be handed over by Read.
    EXPECT_EQ(h.List()->currentRow(), 0);
    EXPECT_TRUE(h.List()->selectedItems().isEmpty());

    h.Button("cmdSelectAll")->click();
    EXPECT_EQ(h.List()->selectedItems().size(), 3);
    h.Button("cmdClearAll")->click();
    EXPECT_TRUE(h.List()->selectedItems().isEmpty());
    EXPECT_EQ(h.preview->shownCards, QList<qint32>{5006});

    // A click on a line previews its record.
    QListWidget* list = h.List();
    // An item view receives its mouse events on the viewport, and visualItemRect() gives viewport
    // coordinates, so both the target and the position refer to the viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(h.preview->shownCards, (QList<qint32>{5006, 5008}));
}

TEST(MtrManagerBrowsing, ProgramPreviewIsThePunchTableOfTheRecord)
{
    MtrHarness h;
    // Must be set before Open, since the preview is created with the window. The real preview is
    // needed here because the test looks into its table.
    h.realPreview = true;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    auto* grid = h.Find<QWidget>("viewTag")->findChild<QTableWidget*>("grdEcard");
    // The table is looked up by name inside the preview, so a renamed or missing grid ends the
    // test here instead of crashing on the next line.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 4);         // the entries of card 5006 up to its reading unit
    ASSERT_EQ(grid->columnCount(), 3);     // two time columns and the one class
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "M21");
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), "31");
}

TEST(MtrManagerBrowsing, PreviewColumnsHoldLongClassNamesAndMarks)
{
    MtrHarness h;
    h.realPreview = true;
    // A long class name tests the width of the header. The course below tests the width of a cell,
    // because a control visited several times collects several marks.
    h.courses->AddByString(QStringLiteral("一般男子エリート選手権クラス,10,31,32,20"));
    // In the run 31,32,31,32,31 the control 31 stands in places 1, 3 and 5, and these places are
    // joined in a single cell.
    h.courses->AddByString(QStringLiteral("周回コース,10,31,32,31,32,31,20")); // 31 marks "1,3,5"
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    auto* grid = h.Find<QWidget>("viewTag")->findChild<QTableWidget*>("grdEcard");
    ASSERT_NE(grid, nullptr);
    // Two time columns plus three classes: the one the harness already has and the two added
    // above.
    ASSERT_EQ(grid->columnCount(), 5);
    // Row 1 is the entry for control 31. Column 4 is the class added last, after the two time
    // columns and two other classes.
    EXPECT_EQ(grid->item(1, 4)->text(), "1,3,5");
    ExpectColumnsFit(grid, "MTR preview");
    ExpectRowHeaderFits(grid, QStringLiteral("番号"), "MTR preview");
}

TEST(MtrManagerSearch, BoxTakingTheFocusSelectsItsTextAndEnterStartsItsRowsSearch)
{
    struct Case
    {
        const char* box;
        const char* button;
        QString call; // the last call on the service after Enter
    };
    const Case cases[] = {
        {"txtSelectTimestamp_0", "cmdSearchTimestamp", "SearchTimestamp"},
        {"txtSelectTimestamp_1", "cmdSearchTimestamp", "SearchTimestamp"},
        {"txtSelectNumber_0", "cmdSearchNumber", "SearchPackageNumber(5,6)"},
        {"txtSelectNumber_1", "cmdSearchNumber", "SearchPackageNumber(5,6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        MtrHarness h;
        h.UseRecording();
        h.Open();
        // The number row needs a valid range for its search to be sent. The time boxes already
        // hold the valid range they get on opening.
        h.Box("txtSelectNumber_0")->setText("5");
        h.Box("txtSelectNumber_1")->setText("6");
        QLineEdit* box = h.Box(c.box);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 2000));
        // Waited for separately, because the text may be selected only after the focus has
        // arrived.
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->selectedText() == box->text(); }, 2000));
        // An empty box would pass the selection check above without anything being selected.
        EXPECT_FALSE(box->text().isEmpty());
        // Enter in a line edit of a dialog presses the default button, so the default has to move
        // to the button of the row that has the focus.
        EXPECT_TRUE(h.Button(c.button)->isDefault());
        EXPECT_FALSE(h.Button("cmdSearchSession")->isDefault());
        h.recording->calls.clear();
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_FALSE(h.recording->calls.isEmpty());
        // The last call is taken because a number search logs its stop request first. Just the
        // start is compared, since the time search carries its bounds after the name.
        EXPECT_TRUE(h.recording->calls.last().startsWith(c.call)) << h.recording->calls.join(", ").toStdString();
        EXPECT_FALSE(h.Find<QWidget>("picSearch")->isHidden());
    }
}

TEST(MtrManagerBrowsing, EmptyResultHidesThePreview)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    // The range lies on the day before the simulated records, so the search succeeds and finds
    // nothing. An empty result still opens the result panel; just the preview is hidden.
    h.Box("txtSelectTimestamp_0")->setText("2025/12/01 08:00");
    h.Box("txtSelectTimestamp_1")->setText("2025/12/01 09:00");
    ASSERT_TRUE(h.SearchAndWait("cmdSearchTimestamp"));
    EXPECT_TRUE(h.Lines().isEmpty());
    EXPECT_TRUE(h.preview->isHidden());
    EXPECT_FALSE(h.Find<QWidget>("picSearchResult")->isHidden());
}

TEST(MtrManagerBrowsing, ShortRecordLeavesThePreviewAsItWas)
{
    MtrHarness h;
    h.UseRecording();
    h.Open();
    auto shortRecord = RecordAt(5, MtrFixture::Now);
    // Cuts the punch data short so that it cannot be previewed, while package number and time stay
    // intact and the record still gets its line in the list.
    shortRecord->RecordData.truncate(100);
    emit h.recording->SearchSessionFinished({RecordAt(4, MtrFixture::Now, 7004), shortRecord});
    // The complete record comes first in the list and is previewed as its first line. The short
    // one carries the default card 7000, so a preview of it would add a second entry to the
    // history.
    EXPECT_EQ(h.preview->shownCards, QList<qint32>{7004});
    QListWidget* list = h.List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(h.preview->shownCards, QList<qint32>{7004});
}

TEST(MtrManagerBrowsing, CancelWhileWaitingShowsAnEmptyResultAndNothingOfTheSearchArrives)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    // Both spies are attached before the search starts, so nothing it delivers can be missed.
    QSignalSpy finished(h.mtr.get(), &ReadingService::SearchSessionFinished);
    QSignalSpy records(h.mtr.get(), &ReadingService::GotMtrDataMessage);
    h.Box("txtSelectNumber_0")->setText("100");
    h.Box("txtSelectNumber_1")->setText("108");
    h.Button("cmdSearchNumber")->click();
    ASSERT_FALSE(h.Find<QWidget>("picSearch")->isHidden());
    h.Button("cmdCancel_0")->click();
    EXPECT_FALSE(h.Find<QWidget>("picSearchResult")->isHidden());
    EXPECT_TRUE(h.Find<QWidget>("picSearch")->isHidden());
    EXPECT_TRUE(h.Lines().isEmpty());
    // wait() returns false when the signal does not come within 300 ms. It also runs the event
    // loop meanwhile, so late answers from the simulator would be delivered and noticed.
    EXPECT_FALSE(finished.wait(300));
    EXPECT_TRUE(records.isEmpty());
    EXPECT_TRUE(h.Lines().isEmpty());
    // The range includes 104, which would have raised a box if the search had gone on after the
    // cancel.
    EXPECT_TRUE(h.prompts->messages.isEmpty());

    // Cancel on the result panel goes back to idle.
    h.Button("cmdCancel_1")->click();
    EXPECT_TRUE(h.Find<QWidget>("picSearchResult")->isHidden());
    EXPECT_TRUE(h.Find<QWidget>("picSearch")->isHidden());
    EXPECT_TRUE(h.Button("cmdSearchNumber")->isEnabled());
}

TEST(MtrManagerReading, ReadHandsTheMarkedRecordsBackInListOrderAndCloses)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    h.Find<QRadioButton>("optSession_1")->click();
    h.Find<QComboBox>("cboSession")->setCurrentIndex(1);
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    ASSERT_EQ(h.Lines().size(), 3);
    // The preview of 102, whose last entries have time 0, against the read that comes back.
    QListWidget* list = h.List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    // Kept as a copy, because the window closes on Read and the comparison is made after that.
    const clsEcardTagData previewed = h.preview->lastRead;

    QSignalSpy cards(h.mtr.get(), &ReadingService::GotCardData);
    h.Button("cmdSelectAll")->click();
    h.Button("cmdRead")->click();
    ASSERT_TRUE(h.WaitClosed());
    // The window may be gone before the cards have all been delivered, so their arrival is waited
    // for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards.size() == 3; }, 5000));
    EXPECT_EQ(CardsOf(cards), (QList<qint32>{5000, 5001, 5002}));

    clsEcardTagData readBack;
    // The third card belongs to package 102, the line previewed above. One record has thus been
    // decoded along two paths, directly for the preview and through the card text sent out by
    // Read, and both must agree on key, activation time and reading unit position.
    readBack.RegnlyFormat(cards[2].at(0).value<std::shared_ptr<const CardData>>()->CardText);
    EXPECT_EQ(readBack.StockKey(), previewed.StockKey());
    EXPECT_EQ(DayTimes::ToSeconds(readBack.ActivateTime), DayTimes::ToSeconds(previewed.ActivateTime));
    EXPECT_EQ(readBack.ReadingUnitPosIndex, previewed.ReadingUnitPosIndex);
}

TEST(MtrManagerReading, ReadWithNothingMarkedShowsTheCriticalBoxAndStaysOpen)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    const QStringList lines = h.Lines();
    QSignalSpy cards(h.mtr.get(), &ReadingService::GotCardData);
    h.Button("cmdRead")->click();
    ASSERT_EQ(h.prompts->messages.size(), 1);
    EXPECT_EQ(h.prompts->messages[0].text, "Didn't selected.");
    EXPECT_EQ(h.prompts->messages[0].title, "Read");
    EXPECT_EQ(h.prompts->messages[0].icon, Prompts::Icon::Critical);
    EXPECT_EQ(h.prompts->messages[0].buttons, Prompts::Buttons::Ok);
    EXPECT_FALSE(cards.wait(100));
    // A window closed with deleteLater() is destroyed only when deferred deletions are handled.
    // Handling them here makes a wrongly scheduled deletion show up as a null window pointer in
    // the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(h.window.isNull());
    EXPECT_TRUE(h.window->isVisible());
    EXPECT_EQ(h.Lines(), lines);
}

TEST(MtrManagerMemory, ClearingAsksTwiceAndClearsOnlyOnOkThenYes)
{
    using A = Prompts::Answer;
    struct Case
    {
        const char* name;
        // Answers are used up in the order the boxes appear, the first for OK/Cancel and the
        // second for Yes/No.
        std::deque<A> answers;
        int boxes;
        bool cleared;
    };
    const Case cases[] = {
        {"cancel at the first", {A::Cancel}, 1, false},
        {"no at the second", {A::Ok, A::No}, 2, false},
        {"ok then yes", {A::Ok, A::Yes}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MtrHarness h;
        h.UseRecording();
        h.Open();
        h.recording->calls.clear();
        h.prompts->answers = c.answers;
        h.Button("cmdClearData")->click();
        // The number of boxes shows that a Cancel at the first question skips the second one.
        ASSERT_EQ(h.prompts->messages.size(), c.boxes);
        const auto& first = h.prompts->messages[0];
        EXPECT_EQ(first.text, "Clear all buffer.");
        EXPECT_EQ(first.title, "Clear Data");
        EXPECT_EQ(first.icon, Prompts::Icon::Exclamation);
        EXPECT_EQ(first.buttons, Prompts::Buttons::OkCancel);
        // The second button is Cancel here and No in the next box, so pressing Enter without
        // reading never clears the memory.
        EXPECT_EQ(first.defaultButton, 2);
        if (c.boxes == 2) {
            EXPECT_EQ(h.prompts->messages[1].text, "Are you all right ?");
            EXPECT_EQ(h.prompts->messages[1].buttons, Prompts::Buttons::YesNo);
            EXPECT_EQ(h.prompts->messages[1].defaultButton, 2);
        }
        // Clearing needs both confirmations. With either one refused, the log stays empty.
        EXPECT_EQ(h.recording->calls, c.cleared ? QStringList{"ClearMtrBuffer"} : QStringList{});
    }
}

TEST(MtrManagerMemory, ClearedMtrStatusRowsFollowThePushedStatus)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    EXPECT_EQ(h.Label("lblOldestNumber"), "100");
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    const QStringList listed = h.Lines();
    ASSERT_EQ(listed.size(), 3);
    // Attached only after the listing is complete, so status messages from before that point are
    // not counted.
    QSignalSpy status(h.mtr.get(), &ReadingService::GotMtrStatusMessage);
    h.prompts->answers = {Prompts::Answer::Ok, Prompts::Answer::Yes};
    h.Button("cmdClearData")->click();
    // The test does not press Refresh; the rows must follow the status that arrives after
    // clearing.
    ASSERT_TRUE(status.wait(5000));
    // An empty memory's status gives no numbers.
    EXPECT_EQ(h.Label("lblOldestNumber"), "0");
    EXPECT_EQ(h.Label("lblRecentNumber"), "0");
    EXPECT_EQ(h.Label("lblCurrentPackage"), "---");
    EXPECT_EQ(h.Label("lblPreviousPackage_0"), "---");
    // The list keeps the records it held.
    EXPECT_EQ(h.Lines(), listed);
    // Clearing the MTR neither empties the list nor closes the result panel, so records already
    // fetched can still be marked and read.
    EXPECT_FALSE(h.Find<QWidget>("picSearchResult")->isHidden());
}

TEST(MtrManagerMemory, ClockIsSyncedOnlyOnOk)
{
    for (auto answer : {Prompts::Answer::Ok, Prompts::Answer::Cancel}) {
        SCOPED_TRACE(answer == Prompts::Answer::Ok ? "ok" : "cancel");
        MtrHarness h;
        h.UseRecording();
        h.Open();
        h.recording->calls.clear();
        h.prompts->answers = {answer};
        h.Button("cmdSyncClock")->click();
        ASSERT_EQ(h.prompts->messages.size(), 1);
        EXPECT_EQ(h.prompts->messages[0].text, "OK ?");
        EXPECT_EQ(h.prompts->messages[0].title, "Sync Clock");
        EXPECT_EQ(h.prompts->messages[0].icon, Prompts::Icon::Exclamation);
        EXPECT_EQ(h.prompts->messages[0].buttons, Prompts::Buttons::OkCancel);
        // Button 2 is Cancel, so Enter alone leaves the clock of the MTR as it is.
        EXPECT_EQ(h.prompts->messages[0].defaultButton, 2);
        EXPECT_EQ(h.recording->calls, answer == Prompts::Answer::Ok ? QStringList{"SyncClock"} : QStringList{});
    }
}

TEST(MtrManagerMemory, SyncedClockShowsInTheStatusRows)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    // The simulated clock starts 90 seconds behind the harness clock, which stands at 12:00:00.
    // That gap makes the effect of the sync visible.
    ExpectClockNear(h.Label("lblMTRTime"), "11:58:30");
    // The status the window asked for on opening comes first.
    QSignalSpy status(h.mtr.get(), &ReadingService::GotMtrStatusMessage);
    // Without using up this status first, the wait after the sync could be satisfied by it, and
    // the label would still show the old time.
    ASSERT_TRUE(status.wait(5000));
    h.Button("cmdSyncClock")->click();
    ASSERT_TRUE(status.wait(5000));
    ExpectClockNear(h.Label("lblMTRTime"), "12:00:00");
    // The command carries a two-digit year, month, day, hour, minute and second, without leading
    // zeros: 2025/12/02 12:00:00 becomes 25 12 2 12 0 0.
    EXPECT_TRUE(h.sim->Commands().contains("/SC 25 12 2 12 0 0")) << h.sim->Commands().join(", ").toStdString();
    // Refresh asks for a status.
    h.Button("cmdRefresh")->click();
    EXPECT_TRUE(status.wait(5000));
}

TEST(MtrManagerStatus, RowsOfTheSimulatedMtr)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    h.Open();
    EXPECT_FALSE(h.Find<QWidget>("picMain")->isHidden());
    EXPECT_EQ(h.Label("lblRecentNumber"), "108");
    EXPECT_EQ(h.Label("lblOldestNumber"), "100");
    EXPECT_EQ(h.Label("lblBatteryStatus"), "Low");
    EXPECT_EQ(h.Label("lblPCTime"), "12:00:00");
    ExpectClockNear(h.Label("lblMTRTime"), "11:58:30");
    EXPECT_EQ(h.Label("lblCurrentPackage"), "106");
    EXPECT_EQ(h.Label("lblCurrentTimestamp"), "2025/12/02 09:00:00");
    EXPECT_EQ(h.Label("lblPreviousPackage_0"), "103");
    // The labels for previous sessions end in a line break, unlike the one for the current
    // session, so the break belongs to the expected text.
    EXPECT_EQ(h.Label("lblPreviousTimestamp_0"), "2025/12/02 08:30:00\r\n");
    EXPECT_EQ(h.Label("lblPreviousPackage_1"), "100");
    // The simulated MTR holds two previous sessions, starting at 103 and 100. The rows after these
    // stay at "---".
    EXPECT_EQ(h.Label("lblPreviousPackage_2"), "---");
    // Label names count from 0 and the numbers shown from 1, so the seventh row is
    // lblPreviousIndex_6.
    EXPECT_EQ(h.Label("lblPreviousIndex_6"), "7");
    // The current session runs from its start to the most recent package. A previous one ends just
    // before the next start: 103 to 105 because 106 follows, and 100 to 102 because 103 follows.
    EXPECT_EQ(h.Label("lblPackageRange"), Range.arg(106).arg(108));
    h.Find<QRadioButton>("optSession_1")->click();
    EXPECT_EQ(h.Label("lblPackageRange"), Range.arg(103).arg(105));
    auto* sessions = h.Find<QComboBox>("cboSession");
    sessions->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt sends only when the user picks an
    // entry, so the test emits it to act as the user.
    emit sessions->activated(1);
    EXPECT_EQ(h.Label("lblPackageRange"), Range.arg(100).arg(102));
}

TEST(MtrManagerStatus, SessionRowsShowOnlyWhatTheStatusConfirms)
{
    MtrHarness h;
    // With 0 the recording service has no status, which puts the window in its disconnected view.
    h.UseRecording(0);
    h.Open();
    EXPECT_TRUE(h.Find<QWidget>("picMain")->isHidden());
    EXPECT_EQ(h.Label("lblDisconnect"), "Cannnot connect to MTR");
    EXPECT_EQ(h.Label("lblPackageRange"), ""); // not updated without a status

    auto status = std::make_shared<MtrStatusMessage>();
    status->OldestPackageNumber = 20;
    status->CurrentSessionStartPackage = 106;
    status->MtrClockTime = DayTimes::FromParts(2025, 12, 2, 11, 0, 5);
    // Starts of previous sessions 1 to 7, with 0 for a session that does not exist. The service's
    // sessionStart list has the current session at index 0, so previousStarts[i - 1] belongs to
    // sessionStart[i].
    status->previousStarts = {103, 100, 90, 0, 0, 0, 0};
    // The service fields must be filled before the signal is emitted, because the window also
    // takes values from the service that the message does not carry, such as the most recent
    // package.
    h.recording->latestStatus = status;
    h.recording->recentPackage = 108;
    h.recording->statusReceivedTime = DayTimes::FromParts(2025, 12, 2, 11, 59, 30);
    h.recording->sessionStart[0] = RecordAt(105, DayTimes::FromParts(2025, 12, 2, 9, 0, 0)); // not the status's
    h.recording->sessionStart[1] = RecordAt(103, DayTimes::FromParts(2025, 12, 2, 8, 30, 0));
    // The status names 90 as the start of previous session 3, so a record numbered 91 does not
    // match and row 3 shows neither number nor time.
    h.recording->sessionStart[3] = RecordAt(91, DayTimes::FromParts(2025, 12, 2, 7, 0, 0));
    h.recording->sessionStartPackage[0] = 106;
    h.recording->sessionEndPackage[0] = 108;
    emit h.recording->GotMtrStatusMessage(status);

    EXPECT_FALSE(h.Find<QWidget>("picMain")->isHidden());
    EXPECT_EQ(h.Label("lblRecentNumber"), "108");
    EXPECT_EQ(h.Label("lblOldestNumber"), "20");
    EXPECT_EQ(h.Label("lblBatteryStatus"), "Normal");
    EXPECT_EQ(h.Label("lblPCTime"), "11:59:30");
    EXPECT_EQ(h.Label("lblMTRTime"), "11:00:05");
    // The status gives 106 but the stored record is 105. A time from the wrong record must not
    // appear beside the number, so both labels stay at "---".
    EXPECT_EQ(h.Label("lblCurrentPackage"), "---");
    EXPECT_EQ(h.Label("lblCurrentTimestamp"), "---");
    struct Row
    {
        int i;
        const char* package;
        const char* time;
    };
    // Row 1 has a matching record and shows both values. Row 2 has a start but no record yet, so
    // the number stands alone. Row 3 has a record that does not match. Rows 4 and 7 have a start
    // of 0.
    for (const Row& row : {Row{1, "103", "2025/12/02 08:30:00\r\n"}, Row{2, "100", "---"}, Row{3, "---", "---"},
                           Row{4, "---", "---"}, Row{7, "---", "---"}}) {
        SCOPED_TRACE(row.i);
        EXPECT_EQ(h.Label(QStringLiteral("lblPreviousPackage_%1").arg(row.i - 1)), row.package);
        EXPECT_EQ(h.Label(QStringLiteral("lblPreviousTimestamp_%1").arg(row.i - 1)), row.time);
    }
    EXPECT_EQ(h.Label("lblPackageRange"), Range.arg(106).arg(108));

    // A matching current record shows; losing the status hides the working area again.
    h.recording->sessionStart[0] = RecordAt(106, DayTimes::FromParts(2025, 12, 2, 9, 0, 0));
    // A record message, not a new status, makes the window look at the session starts again. The
    // record itself, 107, appears just in the wait counter, where the hour has no leading zero.
    emit h.recording->GotMtrDataMessage(RecordAt(107, DayTimes::FromParts(2025, 12, 2, 9, 10, 0)));
    EXPECT_EQ(h.Label("lblCurrentPackage"), "106");
    EXPECT_EQ(h.Label("lblCurrentTimestamp"), "2025/12/02 09:00:00");
    EXPECT_EQ(h.Label("lblWaitCounter"), "107   2025/12/02 9:10:00");
    // The stored status is removed before the signal, so that the service and the null message
    // agree that there is none.
    h.recording->latestStatus.reset();
    emit h.recording->GotMtrStatusMessage(nullptr);
    EXPECT_TRUE(h.Find<QWidget>("picMain")->isHidden());
    EXPECT_EQ(h.Label("lblRecentNumber"), "---");
}

TEST(MtrManagerStatus, WindowOpenedAfterReconnectingShowsOnlyTheNewMtr)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    QSignalSpy disconnected(h.mtr.get(), &ReadingService::Disconnected);
    h.mtr->Disconnect();
    // The old connection must have ended before the new one is made; otherwise the two would
    // overlap.
    ASSERT_TRUE(disconnected.wait(5000));
    const QByteArray record = MtrFixture::Record(9001, {{0, 0}, {250, 50}});
    // Each line is package number, time and the record in hex. arg() replaces every occurrence of
    // %1, so both packages get the same punch data.
    const QString seed = QStringLiteral("1,2025/12/02 10:00:00,%1\r\n2,2025/12/02 10:05:00,%1\r\n")
                             .arg(QString::fromLatin1(record.toHex()));
    // The second MTR differs from the first in each value checked below: packages 1 and 2 instead
    // of 100 to 108, a normal battery and a clock that is not slow. Anything left over from the
    // first would show.
    ASSERT_TRUE(h.ConnectMtr(seed, "other.txt", "2025/12/02 12:00:00"));
    h.Open();
    EXPECT_EQ(h.Label("lblRecentNumber"), "2");
    EXPECT_EQ(h.Label("lblOldestNumber"), "1");
    EXPECT_EQ(h.Label("lblBatteryStatus"), "Normal");
    ExpectClockNear(h.Label("lblMTRTime"), "12:00:00");
    // The two records are five minutes apart and form one session, so it starts at 1 and there is
    // no previous session.
    EXPECT_EQ(h.Label("lblCurrentPackage"), "1");
    EXPECT_EQ(h.Label("lblPreviousPackage_0"), "---");
}

TEST(MtrManagerPopup, ShowsEachProcessedCardUntilFiveSecondsAfterTheLast)
{
    MtrHarness h;
    h.UseRecording();
    h.Open();
    QWidget* popup = h.Find<QWidget>("picReadTag");
    emit h.mainForm.GotNewCard("5000 山田太郎", "M21 1位");
    EXPECT_FALSE(popup->isHidden());
    EXPECT_EQ(h.Label("lblNameData"), "5000 山田太郎");
    EXPECT_EQ(h.Label("lblAddList"), "M21 1位");
    // One start came from opening the window and one from this card. Each further card adds
    // another, which puts the hiding off to five seconds after the last one.
    EXPECT_EQ(h.timer->starts, 2); // restarted: the next tick 5 s from now
    emit h.mainForm.GotNewCard("5001", "W21\r\n※読み込み済み");
    EXPECT_EQ(h.timer->starts, 3);
    EXPECT_EQ(h.timer->interval, 5000);
    EXPECT_EQ(h.Label("lblAddList"), "W21\r\n※読み込み済み");
    // Fires the tick by hand, so the test need not wait five seconds. The second tick below shows
    // that one arriving while the popup is already hidden changes nothing.
    h.timer->Fire();
    EXPECT_TRUE(popup->isHidden());
    h.timer->Fire();
    EXPECT_TRUE(popup->isHidden());
}

TEST(MtrManagerPopup, RealTimerHidesThePopupAfterItsInterval)
{
    // No window takes part here. This is the real timer, for which the other tests use a
    // hand-fired one, run with 20 ms to keep the test short.
    IntervalTimer timer;
    QSignalSpy ticks(&timer, &IntervalTimer::Tick);
    timer.Start(20);
    timer.Start(20); // a restart keeps one timer running
    EXPECT_TRUE(timer.IsActive());
    EXPECT_TRUE(ticks.wait(2000));
    // Still active after a tick, so the timer repeats until it is stopped.
    EXPECT_TRUE(timer.IsActive());
}

TEST(MtrManagerEnds, DisconnectedStopsTheRequestThenCloses)
{
    MtrHarness h;
    h.UseRecording();
    h.Open();
    h.recording->calls.clear();
    h.recording->RaiseDisconnected();
    // Checked before waiting for the window to close, so the stop request must be sent at once
    // while the disconnection is being handled.
    EXPECT_EQ(h.recording->calls, QStringList{"CancelMtrRequest"});
    EXPECT_TRUE(h.WaitClosed());
}

TEST(MtrManagerEnds, DisconnectedUnderAnOpenTimeOutBoxClosesWithoutFurtherCalls)
{
    MtrHarness h;
    h.UseRecording();
    // Puts in prompts that open real message boxes and must be set before Open. Scripted ones
    // would answer at once and leave no box open.
    h.windowPrompts = std::make_shared<WidgetPrompts>();
    h.Open();
    emit h.recording->MtrDataTimeOut(123);
    // The box is found as a child of the window and is therefore destroyed with it. The raw
    // pointer must not be used once the window has closed.
    QMessageBox* box = h.window->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "MTR Data Failed : 123");
    EXPECT_EQ(box->windowTitle(), "MTR Manager");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->isVisible(); }, 2000));
    emit h.recording->MtrDataTimeOut(124); // a second box beside the first
    EXPECT_EQ(h.window->findChildren<QMessageBox*>().size(), 2);

    h.recording->calls.clear();
    h.recording->RaiseDisconnected();
    ASSERT_TRUE(h.WaitClosed());
    // These signals arrive after the window is gone. They must neither reach a deleted object nor
    // cause a call, so the log still holds the single stop request.
    emit h.recording->GotMtrStatusMessage(nullptr);
    emit h.recording->MtrDataTimeOut(125);
    emit h.recording->SearchSessionFinished({});
    EXPECT_EQ(h.recording->calls, QStringList{"CancelMtrRequest"});
}

TEST(MtrManagerEnds, DisconnectedWhileAQuestionIsOpenLeavesTheServiceAlone)
{
    for (const char* button : {"cmdClearData", "cmdSyncClock"}) {
        SCOPED_TRACE(button);
        MtrHarness h;
        h.UseRecording();
        h.Open();
        h.recording->calls.clear();
        h.prompts->answers = {Prompts::Answer::Ok, Prompts::Answer::Yes};
        // Runs while the question is on the screen, so the disconnection happens before the
        // scripted Ok is returned. When the window gets its answer, the service is already lost.
        h.prompts->onMessage = [&h](const ScriptedPrompts::Shown&) { h.recording->RaiseDisconnected(); };
        h.Button(button)->click();
        // The answers would have allowed the action, yet no second question follows and neither
        // ClearMtrBuffer nor SyncClock is sent. The one call is the stop request from the
        // disconnection.
        EXPECT_EQ(h.prompts->messages.size(), 1);
        EXPECT_EQ(h.recording->calls, QStringList{"CancelMtrRequest"});
        EXPECT_TRUE(h.WaitClosed());
    }
}

TEST(MtrManagerEnds, CloseButtonAndCloseBoxSendNothingAndDropTheService)
{
    for (bool closeButton : {true, false}) {
        SCOPED_TRACE(closeButton ? "close button" : "close box");
        MtrHarness h;
        h.UseRecording();
        // Taken before Open as the base value, because the harness holds shares of its own. The
        // window must add to the count while open and give back exactly what it took.
        const long before = h.recording.use_count();
        h.Open();
        EXPECT_GT(h.recording.use_count(), before);
        h.recording->calls.clear();
        if (closeButton)
            h.Button("cmdClose")->click();
        else
            h.window->close();
        ASSERT_TRUE(h.WaitClosed());
        // Closing by hand sends no stop request, in contrast to closing after a disconnection.
        EXPECT_TRUE(h.recording->calls.isEmpty());
        EXPECT_EQ(h.recording.use_count(), before);
        emit h.recording->GotMtrStatusMessage(nullptr); // heard by nobody
    }
}

// Every caption and message of the window, in both languages of the string table.
TEST(MtrManagerTexts, EveryTextInEnglishAndJapanese)
{
    struct Texts
    {
        QLocale locale;
        // Pairs of widget name and caption. The window itself must stay first, because the title
        // of the time-out box is compared with the first caption further down.
        QList<std::pair<QString, QString>> captions;
        QString battery, range, clear1, clear2, clearTitle, clock, clockTitle, nothing, readTitle, timeOut, line;
    };
    const Texts languages[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {{"frmTarvelMtrManager", "MTR Manager"}, {"lblSelectSession", "List up by the session."},
          {"optSession_0", "Current Session"}, {"optSession_1", "Previous Session"},
          {"cmdSearchSession", "Get"}, {"cmdSearchTimestamp", "Get"}, {"cmdSearchNumber", "Get"},
          {"lblSelectTimestamp", "List up by the range of timestamp."}, {"lblTilde", "=>"}, {"lblTilde2", "=>"},
          {"lblSelectNumber", "Search by package number"}, {"lblCurrentSession", "Start current session"},
          {"lblPreviousSession", "Start previous session"}, {"lblRecentStatic", "Recent package number"},
          {"lblOldestStatic", "Oldest package number"}, {"lblBatteryStatic", "Battery"},
          {"lblPCTimeStatic", "Status time"}, {"lblMTRTimeStatic", "MTR time"}, {"cmdSyncClock", "Sync Clock"},
          {"lblWait", "Prease wait."}, {"lblResult", "Result"}, {"cmdClearData", "Clear Data"},
          {"cmdRefresh", "Refresh Status"}, {"cmdRead", "Read"}, {"cmdSelectAll", "Select All"},
          {"cmdClearAll", "Clear All"}, {"lblDisconnect", "Cannnot connect to MTR"}, {"cmdCancel_0", "Cancel"},
          {"cmdCancel_1", "Cancel"}, {"cmdClose", "Close"}},
         "Low", "Package Number 106 => 108", "Clear all buffer.", "Are you all right ?", "Clear Data", "OK ?",
         "Sync Clock", "Didn't selected.", "Read", "MTR Data Failed : 7", "106 (12/02 09:00)\t<5006>   2 Controls"},
        {QLocale(QLocale::Japanese, QLocale::Japan),
         {{"frmTarvelMtrManager", "ＭＴＲ管理"}, {"lblSelectSession", "１セッション分のデータを取得する"},
          {"optSession_0", "現在のセッション"}, {"optSession_1", "過去のセッション"},
          {"cmdSearchSession", "取得"}, {"cmdSearchTimestamp", "取得"}, {"cmdSearchNumber", "取得"},
          {"lblSelectTimestamp", "時間を指定してデータを取得する"}, {"lblTilde", "～"}, {"lblTilde2", "～"},
          {"lblSelectNumber", "パッケージ番号を指定してデータを取得する"}, {"lblCurrentSession", "現在のセッション開始"},
          {"lblPreviousSession", "過去のセッション開始"}, {"lblRecentStatic", "最後のパッケージ番号"},
          {"lblOldestStatic", "最古のパッケージ番号"}, {"lblBatteryStatic", "バッテリー"},
          {"lblPCTimeStatic", "ステータス取得時刻"}, {"lblMTRTimeStatic", "ＭＴＲ内蔵時計時刻"},
          {"cmdSyncClock", "時計の同期"}, {"lblWait", "取得中です。しばらくお待ちください。"},
          {"lblResult", "取得結果"}, {"cmdClearData", "データ消去"}, {"cmdRefresh", "ステータス更新"},
          {"cmdRead", "読み取り"}, {"cmdSelectAll", "全て選択"}, {"cmdClearAll", "選択解除"},
          {"lblDisconnect", "ＭＴＲと通信できません"}, {"cmdCancel_0", "キャンセル"}, {"cmdCancel_1", "キャンセル"},
          {"cmdClose", "閉じる"}},
         "低下", "パッケージ番号 106 ～ 108", "ＭＴＲに記録されている全てのデータを消去します。",
         "本当に消去してもいいですか？", "データ消去", "ＭＴＲの時計をパソコンの時計に合わせます。よろしいですか？",
         "時計の同期", "データが選択されていません", "読み取り", "取得できないMTRデータがありました : 7",
         "106 (12/02 09:00)\t<5006>   2 コントロール"},
    };
    // A default-constructed QLocale takes on the current default, which is put back after the loop
    // so that later tests do not run in Japanese.
    const QLocale saved;
    for (const Texts& t : languages) {
        SCOPED_TRACE(t.locale.name().toStdString());
        // Set before the harness and the window are created, so that the window gets its texts in
        // this language.
        QLocale::setDefault(t.locale);
        MtrHarness h;
        ASSERT_TRUE(h.ConnectMtr());
        h.Open();
        for (const auto& [name, text] : t.captions) {
            SCOPED_TRACE(name.toStdString());
            // The window cannot be found among its own children, so it is handled separately and
            // compared by its title.
            QWidget* w = name == "frmTarvelMtrManager" ? h.window.data() : h.Find<QWidget>(name);
            ASSERT_NE(w, nullptr);
            // Reading the text through the property system works for labels, buttons and radio
            // buttons alike, without a cast to each class.
            const QString shown = name == "frmTarvelMtrManager" ? w->windowTitle() : w->property("text").toString();
            EXPECT_EQ(shown, text);
        }
        EXPECT_EQ(h.Label("lblBatteryStatus"), t.battery);
        EXPECT_EQ(h.Label("lblPackageRange"), t.range);

        // In order: Ok and No for clearing, Cancel for the clock. All the questions appear but
        // nothing is cleared or synced, so the search at the end still finds its records.
        h.prompts->answers = {Prompts::Answer::Ok, Prompts::Answer::No, Prompts::Answer::Cancel};
        h.Button("cmdClearData")->click();
        h.Button("cmdSyncClock")->click();
        h.Button("cmdRead")->click();
        emit h.mtr->MtrDataTimeOut(7);
        // Two boxes for clearing, one for the clock, one for reading with nothing marked and one
        // for the time-out.
        ASSERT_EQ(h.prompts->messages.size(), 5);
        EXPECT_EQ(h.prompts->messages[0].text, t.clear1);
        EXPECT_EQ(h.prompts->messages[1].text, t.clear2);
        EXPECT_EQ(h.prompts->messages[1].title, t.clearTitle);
        EXPECT_EQ(h.prompts->messages[2].text, t.clock);
        EXPECT_EQ(h.prompts->messages[2].title, t.clockTitle);
        EXPECT_EQ(h.prompts->messages[3].text, t.nothing);
        EXPECT_EQ(h.prompts->messages[3].title, t.readTitle);
        EXPECT_EQ(h.prompts->messages[4].text, t.timeOut);
        EXPECT_EQ(h.prompts->messages[4].title, t.captions[0].second);

        ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
        ASSERT_FALSE(h.Lines().isEmpty());
        EXPECT_EQ(h.Lines()[0], t.line);
    }
    QLocale::setDefault(saved);
}

// Two windows on one service: the set-up of the second stops the first one's search, which
// then waits until a result comes; every window shows every finished result.
TEST(MtrManagerTwoWindows, SecondWindowStopsTheFirstsSearchAndBothShowEveryResult)
{
    MtrHarness h;
    ASSERT_TRUE(h.ConnectMtr());
    // After the second Open the harness helpers act on the second window, so the widgets of the
    // first are looked up through this pointer. A QPointer turns null if the window is deleted.
    QPointer<frmTarvelMtrManager> first = h.Open();
    QSignalSpy finished(h.mtr.get(), &ReadingService::SearchSessionFinished);
    QSignalSpy records(h.mtr.get(), &ReadingService::GotMtrDataMessage);
    first->findChild<QPushButton*>("cmdSearchSession")->click();
    ASSERT_FALSE(first->findChild<QWidget*>("picSearch")->isHidden());

    QPointer<frmTarvelMtrManager> second = h.Open();
    ASSERT_NE(first, second);
    // The first window's search was stopped by the set-up of the second, so neither records nor a
    // result may come. The first window is not told and stays in its waiting state.
    EXPECT_FALSE(finished.wait(300));
    EXPECT_TRUE(records.isEmpty());
    EXPECT_FALSE(first->findChild<QWidget*>("picSearch")->isHidden());
    EXPECT_FALSE(first->findChild<QPushButton*>("cmdSearchSession")->isEnabled());

    // Started from the second window alone. Both windows listen to the same service, so this
    // result also ends the wait of the first and fills its list.
    ASSERT_TRUE(h.SearchAndWait("cmdSearchSession"));
    const QStringList expected{"106 (12/02 09:00)\t<5006>   2 Controls", "107 (12/02 09:10)\t<5007>   2 Controls",
                               "108 (12/02 09:20)\t<5008>   2 Controls"};
    EXPECT_EQ(h.Lines(), expected);
    QStringList firstLines;
    auto* firstList = first->findChild<QListWidget*>("lstResult");
    for (int i = 0; i < firstList->count(); ++i)
        firstLines << firstList->item(i)->text();
    EXPECT_EQ(firstLines, expected);
    EXPECT_FALSE(first->findChild<QWidget*>("picSearchResult")->isHidden());
    EXPECT_TRUE(first->findChild<QWidget*>("picSearch")->isHidden());
    EXPECT_TRUE(first->findChild<QPushButton*>("cmdSearchSession")->isEnabled());
    // The first window is deleted by hand at the end. Had it already been deleted, data() would be
    // null and the delete would have no effect.
    delete first.data();
}
