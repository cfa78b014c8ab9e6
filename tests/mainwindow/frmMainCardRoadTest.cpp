// The road of one card through the real main window: stock, "Ecard.txt", name, class results,
// labels, grid, counters and GotNewCard.
#include "MainWindowHarness.h"
#include "MainWindowState.h"
#include "TestFiles.h"

#include "clsEcardTagData.h"
#include "clsEcardTagStock.h"
#include "ctlDataFolder.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Overrides in "Other.txt" are tied to one read by this key. Taking it from the same text that is
// delivered later makes sure that the two match.
QString UniqueKeyOf(const QString& cardText)
{
    return ReadOfCardLine(cardText).UniqueKey();
}

// SetUp writes the event's files but opens no window. A test can therefore add or replace files in
// its first lines, before it calls Start.
class CardRoad : public ::testing::Test
{
protected:
    void SetUp() override { Cards::WriteExampleEvent(h); }

    // Opens the folder at start-up and connects the reader.
    frmMain& Start(int hardwareType = 0)
    {
        // The folder is read here, so files the window is meant to find at start-up have to be
        // written before this call.
        frmMain& window = h.MakeOpen();
        h.Connect(hardwareType);
        return window;
    }

    MainWindowHarness h;
};

} // namespace

TEST_F(CardRoad, ANewCardIsWrittenNamedRankedAndShown)
{
    frmMain& window = Start();
    // The spy counts only from its creation on, so it has to exist before the card is delivered.
    QSignalSpy gotNewCard(&window, &frmMain::GotNewCard);
    h.ChooseClass(0);

    h.Deliver(5012, Cards::Fast(5012));

    EXPECT_EQ(h.prompts->beeps, 1);
    EXPECT_EQ(h.Label("lblEcard"), kCrLf);
    EXPECT_EQ(h.Label("lblNameData"),
              QStringLiteral("番号     5012\r\n氏名     山田 太郎\r\n所属     東京OLC"));
    // M21A, four blanks, one blank, 1:02:03, four blanks, 1位: the best class of the two.
    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("M21A     1:02:03    1位\r\n"));
    // 位 takes two bytes in CP932, 88 CA, and the columns of the line are counted in those bytes.
    EXPECT_EQ(Cp932::Encode(h.Label("lblAddList")),
              QByteArray("M21A     1:02:03    1\x88\xca\r\n"));
    // Label gives the text with CR LF as the program composed it, Text the same lines with LF
    // alone.
    EXPECT_EQ(h.Text("lblAddList"), QStringLiteral("M21A     1:02:03    1位\n"));
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")), Cards::StoredLine(Cards::Fast(5012)));
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));
    EXPECT_EQ(h.Text("lblNameDataTable"), QStringLiteral("1件"));
    // The grid leaves out the blank between the two parts of the name, which lblNameData keeps.
    EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("1|山田太郎|1:02:03")});
    ASSERT_EQ(gotNewCard.count(), 1);
    // Listeners get exactly the two texts shown on the labels, name first and class results
    // second.
    EXPECT_EQ(gotNewCard[0][0].toString(), h.Label("lblNameData"));
    EXPECT_EQ(gotNewCard[0][1].toString(), h.Label("lblAddList"));
    ASSERT_NE(window.LastEcardTag(), nullptr);
    EXPECT_EQ(window.LastEcardTag()->EcardNo, 5012);
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 1);
}

TEST_F(CardRoad, TheReadIsInTheCardFileBeforeTheWindowShowsIt)
{
    // Keeps what "Ecard.txt" holds whenever a card label is drawn.
    struct PaintWatch : QObject
    {
        const MainWindowHarness* h = nullptr;
        QStringList fileAtPaint;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // An event filter sees the paint event before the label does, so this is the state of
            // the file just before the text is drawn. Returning false lets the label paint as
            // usual.
            if (event->type() == QEvent::Paint)
                fileAtPaint << h->ReadData(QStringLiteral("Ecard.txt"));
            return false;
        }
    };
    frmMain& window = Start();
    // A window that is not exposed gets no paint events, and the list would stay empty.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Qt drops an event filter when the filter object is destroyed, so the labels can safely
    // outlive this local.
    PaintWatch watch;
    watch.h = &h;
    for (const char* name : {"lblNameData", "lblAddList"})
        h.Find<QLabel>(name)->installEventFilter(&watch);

    h.Deliver(5012, Cards::Fast(5012));
    // The name and the class results are repainted at once, each after the line is on disk.
    ASSERT_GE(watch.fileAtPaint.size(), 2);
    // An empty entry here would mean a label was drawn before the append, and a crash at that
    // moment would lose a card the operator had already seen.
    for (const QString& file : watch.fileAtPaint)
        EXPECT_EQ(file, Cards::StoredLine(Cards::Fast(5012)));
}

TEST_F(CardRoad, TheCardLabelsUseAFixedPitchFontInWhichJapaneseTakesTwoColumns)
{
    Start();
    for (const char* name : {"lblEcard", "lblNameData", "lblAddList"}) {
        SCOPED_TRACE(name);
        const QFontMetrics metrics(h.Find<QLabel>(name)->font());
        // A character missing from the font would be drawn from a substitute font, whose width
        // need not fit the columns.
        for (const QChar c : QStringLiteral("山位参考未登録"))
            EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
        const int column = metrics.horizontalAdvance(u'M');
        EXPECT_EQ(metrics.horizontalAdvance(u'1'), column);
        EXPECT_EQ(metrics.horizontalAdvance(u' '), column);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("位")), 2 * column);
        // Two class lines of the same byte width line up.
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("男子選手 1:02:03    1位")),
                  metrics.horizontalAdvance(QStringLiteral("M21A-Eli 1:02:03    1位")));
    }
}

TEST_F(CardRoad, CardBeingReadShowsItsNumberAndEmptiesTheOtherLabels)
{
    Start();
    // A full read comes first, so the empty labels below prove clearing and not just a fresh
    // window.
    h.Deliver(5012, Cards::Fast(5012));
    // The service announces the number while the card is still being read. The signal is emitted
    // alone, with no read following, to hold the window in that state.
    emit h.service->GettingCardData(777);
    EXPECT_EQ(h.Label("lblNameData"), QStringLiteral("[番号] 777"));
    EXPECT_EQ(h.Label("lblEcard"), QString());
    EXPECT_EQ(h.Label("lblAddList"), QString());
}

TEST_F(CardRoad, TheSameCardAgainIsMarkedAndNothingIsAppended)
{
    frmMain& window = Start();
    QSignalSpy gotNewCard(&window, &frmMain::GotNewCard);
    h.Deliver(5012, Cards::Fast(5012));
    h.Deliver(5012, Cards::Fast(5012));

    // The result line is shown again with its old rank, then an empty line and the mark. No class
    // was chosen in this test, so the label does not depend on the class chooser.
    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("M21A     1:02:03    1位\r\n\r\n※読み込み済み"));
    EXPECT_EQ(h.Label("lblNameData"),
              QStringLiteral("番号     5012\r\n氏名     山田 太郎\r\n所属     東京OLC"));
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")), Cards::StoredLine(Cards::Fast(5012)));
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));
    EXPECT_EQ(window.ResultManager()->ResultDataList().Count(), 1);
    // A repeated read still beeps and is still announced; only the stock, the file and the results
    // stay as they were.
    EXPECT_EQ(gotNewCard.count(), 2);
    EXPECT_EQ(h.prompts->beeps, 2);
}

TEST_F(CardRoad, TheSameNumberWithOtherPunchesIsANewReadAndRanked)
{
    Start();
    h.ChooseClass(0);
    h.Deliver(5012, Cards::Fast(5012));
    // A read counts as known by more than its card number: with other punches, 5012 is stocked a
    // second time and ranked on its own, 1:10:00 behind 1:02:03.
    h.Deliver(5012, Cards::Slow(5012));

    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("M21A     1:10:00    2位\r\n"));
    // The file grows in order of arrival; the earlier read is not replaced.
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")),
              Cards::StoredLine(Cards::Fast(5012)) + Cards::StoredLine(Cards::Slow(5012)));
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("2枚"));
    EXPECT_EQ(h.GridRows(), (QStringList{QStringLiteral("1|山田太郎|1:02:03"),
                                         QStringLiteral("2|山田太郎|1:10:00")}));
}

TEST_F(CardRoad, AnUnknownCardNumberIsShownUnregistered)
{
    Start();
    h.ChooseClass(0);
    h.Deliver(777, Cards::Fast(777));
    // Without an entry in the name table the 所属 line is left out altogether, and the grid puts the
    // card number in parentheses in place of a name.
    EXPECT_EQ(h.Label("lblNameData"), QStringLiteral("番号     777\r\n氏名     未登録"));
    EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("1|(777)|1:02:03")});
}

TEST_F(CardRoad, ACardOfNoClassHasNoResultLines)
{
    // Rule 0: only classes the card runs clean.
    h.WriteData(QStringLiteral("Tarvel2.ini"), QStringLiteral("Test\r\n2025/12/02\r\n0\r\ntest\r\n"));
    frmMain& window = Start();
    h.Deliver(900, Cards::Stray(900));
    EXPECT_EQ(h.Label("lblAddList"), QString());
    // A card that fits no class is still a read: it is written and counted like the others and
    // only gives no result.
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")), Cards::StoredLine(Cards::Stray(900)));
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));
    h.Deliver(900, Cards::Stray(900));
    // The mark always brings its own line break in front. After a result line, which ends in one
    // too, that makes an empty line; here there is no result line, so the text starts with the
    // break.
    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("\r\n※読み込み済み"));
    EXPECT_EQ(window.ResultManager()->ResultDataList().Count(), 0);
}

TEST_F(CardRoad, AnOverrideNamingAnotherRunnerWinsOverTheNameTable)
{
    // The override has to be on disk before Start. It replaces name and club for this one read,
    // while the number line still comes from the card.
    h.WriteData(QStringLiteral("Other.txt"),
                QStringLiteral("SpecificData: UniqueKey=%1;NameData=鈴木 花子,大阪OLC;\r\n")
                    .arg(UniqueKeyOf(Cards::Fast(5012))));
    Start();
    h.ChooseClass(0);
    h.Deliver(5012, Cards::Fast(5012));
    EXPECT_EQ(h.Label("lblNameData"),
              QStringLiteral("番号     5012\r\n氏名     鈴木 花子\r\n所属     大阪OLC"));
    EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("1|鈴木花子|1:02:03")});
}

TEST_F(CardRoad, ResultLinesKeepTheirFixedColumns)
{
    struct Case
    {
        const char* name;
        QString courses;
        QString other; // "%1" stands for the read's UniqueKey
        QString expected;
    };
    // The name has 8 columns, then one blank and the time. M21A-Elite loses its last two letters;
    // 男子選手権 would take 10 columns and loses one character of two columns, so no character is cut
    // in half. A read marked as not competing keeps its time but shows 参考 in place of a rank.
    const Case cases[] = {
        {"class name cut at 8 columns", QStringLiteral("M21A-Elite,0,31,33,100\r\n"), QString(),
         QStringLiteral("M21A-Eli 1:02:03    1位\r\n")},
        {"double-byte class name cut to 4 characters", QStringLiteral("男子選手権,0,31,33,100\r\n"), QString(),
         QStringLiteral("男子選手 1:02:03    1位\r\n")},
        {"a not-competing line shows its mark after two blanks", Cards::CourseFile,
         QStringLiteral("SpecificData: UniqueKey=%1;NotCompete=True;\r\n"),
         QStringLiteral("M21A     1:02:03  参考\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own harness, because the course and override files must be in place
        // before the window opens.
        MainWindowHarness run;
        run.WriteData(QStringLiteral("Course.txt"), c.courses);
        if (!c.other.isEmpty())
            run.WriteData(QStringLiteral("Other.txt"), c.other.arg(UniqueKeyOf(Cards::Fast(5012))));
        run.MakeOpen();
        run.Connect();
        run.Deliver(5012, Cards::Fast(5012));
        EXPECT_EQ(run.Label("lblAddList"), c.expected);
    }
}

TEST_F(CardRoad, ATextWithoutACardNumberIsNeitherStockedNorWritten)
{
    frmMain& window = Start();
    h.Deliver(5012, Cards::Fast(5012));
    // Kept to show that an unreadable text does not replace the last good card.
    const auto last = window.LastEcardTag();
    QSignalSpy gotNewCard(&window, &frmMain::GotNewCard);

    // Four ways to fail: no card form at all, an empty text, a time that cannot be read, and a
    // card number that is not a number.
    for (const QString& text : {QStringLiteral("garbage"), QString(),
                                QStringLiteral("not a time, Card No. (12), (2005,Week 12), 31, 00:01:00"),
                                QStringLiteral("25/12/02 10:11:12, Card No. (x), (2005,Week 12), 31, 00:01:00")}) {
        SCOPED_TRACE(text.toStdString());
        h.Deliver(0, text);
        EXPECT_EQ(h.Label("lblNameData"), QStringLiteral("カードを読み取れませんでした"));
        EXPECT_EQ(h.Label("lblEcard"), QString());
        EXPECT_EQ(h.Label("lblAddList"), QString());
        EXPECT_EQ(window.LastEcardTag(), last);
    }
    // One beep for the good card and four for the unreadable ones: the operator hears every
    // attempt.
    EXPECT_EQ(h.prompts->beeps, 5);
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")), Cards::StoredLine(Cards::Fast(5012)));
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 1);
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));
    // The spy was created after the good card, so these are the four failures alone. They are
    // announced with the error text and no class results.
    ASSERT_EQ(gotNewCard.count(), 4);
    EXPECT_EQ(gotNewCard[0][0].toString(), QStringLiteral("カードを読み取れませんでした"));
    EXPECT_EQ(gotNewCard[0][1].toString(), QString());
}

TEST_F(CardRoad, ATextWithItsNumberButABrokenEntryTakesTheRoad)
{
    frmMain& window = Start();
    // The last entry has a control, 31, but no time. The number can still be read, so the card is
    // named and stocked instead of being refused as unreadable.
    const QString broken = Cards::Line(5012, QStringLiteral("25/12/02 10:11:12"), QStringLiteral("0, 00:00:00, 31"));
    h.Deliver(5012, broken);
    EXPECT_EQ(h.Label("lblNameData"),
              QStringLiteral("番号     5012\r\n氏名     山田 太郎\r\n所属     東京OLC"));
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 1);
}

TEST_F(CardRoad, AFolderReopenedAfterACrashInAnAppendKeepsEveryWholeLine)
{
    // The crash cut the second line short, before its line break.
    const QString whole = Cards::StoredLine(Cards::Fast(5012));
    // 70 characters end inside the line, so neither the rest of its data nor its line break is
    // there.
    const QString cut = Cards::StoredLine(Cards::Slow(5013)).left(70);
    h.WriteData(QStringLiteral("Ecard.txt"), whole + cut);
    frmMain& window = Start();
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 1);

    h.Deliver(777, Cards::Fast(777));
    // The fragment is kept as it was. A line break is put in front of the new line, as otherwise
    // the new card would run into the fragment and be lost with it on the next opening.
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")), whole + cut + kCrLf + Cards::StoredLine(Cards::Fast(777)));

    window.pnlFolder()->SelectFolder(h.dataFolder);
    // Reopening reads the file again: the first line and the new one count, the fragment is passed
    // over.
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 2);
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("2枚"));
}

TEST_F(CardRoad, AFailedAppendIsWarnedAboutAndWrittenBeforeTheNextCard)
{
    // A folder in the file's place: the append fails, even for root.
    ASSERT_TRUE(QDir(h.dataFolder).mkdir(QStringLiteral("Ecard.txt")));
    frmMain& window = Start();
    // Opening the folder raises no warning yet; it appears with the first append that fails.
    EXPECT_FALSE(h.Shown("lblWarning"));

    h.Deliver(5012, Cards::Fast(5012));
    EXPECT_TRUE(h.Shown("lblWarning"));
    EXPECT_TRUE(window.WarningText().contains(QStringLiteral("Ecard.txt")));
    EXPECT_TRUE(window.WarningText().contains(QStringLiteral("5012")));
    // The read waits in memory, and its number stays listed until an append succeeds.
    EXPECT_EQ(window.UnwrittenCardNumbers(), QList<qint32>{5012});
    // The read is shown, counted and ranked all the same.
    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("M21A     1:02:03    1位\r\n"));
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));

    ASSERT_TRUE(QDir(h.dataFolder).rmdir(QStringLiteral("Ecard.txt")));
    // The next card triggers the retry. The waiting read goes first, so the file has the order in
    // which the cards came.
    h.Deliver(777, Cards::Fast(777));
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")),
              Cards::StoredLine(Cards::Fast(5012)) + Cards::StoredLine(Cards::Fast(777)));
    EXPECT_TRUE(window.UnwrittenCardNumbers().isEmpty());
    EXPECT_FALSE(h.Shown("lblWarning"));
}

TEST_F(CardRoad, AFailedAppendIsRetriedWhenTheSameReadComesAgain)
{
    ASSERT_TRUE(QDir(h.dataFolder).mkdir(QStringLiteral("Ecard.txt")));
    frmMain& window = Start();
    h.Deliver(5012, Cards::Fast(5012));
    h.Deliver(777, Cards::Fast(777)); // waits behind the first, keeping the file's order
    EXPECT_EQ(window.UnwrittenCardNumbers(), (QList<qint32>{5012, 777}));

    ASSERT_TRUE(QDir(h.dataFolder).rmdir(QStringLiteral("Ecard.txt")));
    // A known read adds no line of its own, but its arrival still sets off the retry, which writes
    // both waiting reads. Each one is in the file once.
    h.Deliver(5012, Cards::Fast(5012));
    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("M21A     1:02:03    1位\r\n\r\n※読み込み済み"));
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")),
              Cards::StoredLine(Cards::Fast(5012)) + Cards::StoredLine(Cards::Fast(777)));
    EXPECT_FALSE(h.Shown("lblWarning"));
}

TEST_F(CardRoad, AReadNotYetWrittenStaysInItsEventWhenTheFolderIsReopened)
{
    ASSERT_TRUE(QDir(h.dataFolder).mkdir(QStringLiteral("Ecard.txt")));
    frmMain& window = Start();
    h.Deliver(5012, Cards::Fast(5012));

    // Reopening fills the stock from the file, which cannot have this read. It has to be carried
    // over from memory, otherwise the count would be 0 and the card lost.
    window.pnlFolder()->SelectFolder(h.dataFolder);
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 1);
    EXPECT_EQ(window.UnwrittenCardNumbers(), QList<qint32>{5012});
    EXPECT_TRUE(window.WarningText().contains(QStringLiteral("5012")));

    ASSERT_TRUE(QDir(h.dataFolder).rmdir(QStringLiteral("Ecard.txt")));
    // This time the waiting read can be written. The stock still counts 1, not 2: the read is not
    // taken once from the file and again from memory.
    window.pnlFolder()->SelectFolder(h.dataFolder);
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")), Cards::StoredLine(Cards::Fast(5012)));
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 1);
    EXPECT_FALSE(h.Shown("lblWarning"));
}

TEST_F(CardRoad, ConnectingStoresThePortAndShowsTheMtrButtonForAnMtrOnly)
{
    for (int hardwareType : {0, 1}) {
        SCOPED_TRACE(hardwareType);
        // A fresh harness for each type, so the settings and the button of the first run cannot
        // carry over into the second.
        MainWindowHarness run;
        run.MakeOpen();
        // The port to be stored is the one the service reports, so it is set before connecting.
        run.service->comPort = 4;
        run.Connect(hardwareType);
        EXPECT_EQ(run.Setting("ComPort"), QStringLiteral("4"));
        EXPECT_EQ(run.Setting("Hardware"), QString::number(hardwareType));
        EXPECT_EQ(run.Shown("cmdMTR"), hardwareType == 1);
        // Losing the reader hides the button again, whichever type was connected.
        run.service->RaiseDisconnected();
        EXPECT_FALSE(run.Shown("cmdMTR"));
    }
}

TEST_F(CardRoad, TheWindowStateHoldsWhatTheOperatorSees)
{
    frmMain& window = Start();
    h.ChooseClass(0);
    h.Deliver(5012, Cards::Fast(5012));
    const QJsonObject state = MainWindowState(window);
    EXPECT_EQ(state[QStringLiteral("caption")].toString(), window.windowTitle());
    EXPECT_EQ(state[QStringLiteral("folder")].toString(), h.dataFolder);
    EXPECT_TRUE(state[QStringLiteral("picMain")].toBool());
    EXPECT_EQ(state[QStringLiteral("lblEcard")].toString(), h.Label("lblEcard"));
    // An empty text, as no append has failed.
    EXPECT_EQ(state[QStringLiteral("lblWarning")].toString(), QString());
    EXPECT_EQ(state[QStringLiteral("lblAddList")].toString(), QStringLiteral("M21A     1:02:03    1位\r\n"));
    EXPECT_EQ(state[QStringLiteral("lblNameData")].toString(), h.Label("lblNameData"));
    EXPECT_EQ(state[QStringLiteral("cboCourseListIndex")].toInt(), 0);
    EXPECT_EQ(state[QStringLiteral("cboCourseList")].toArray().size(), 2);
    EXPECT_TRUE(state[QStringLiteral("grdResultVisible")].toBool());
    // Row 0, column 1: the name as the grid writes it, without the blank.
    EXPECT_EQ(state[QStringLiteral("grdResult")].toArray()[0].toArray()[1].toString(), QStringLiteral("山田太郎"));
    EXPECT_EQ(state[QStringLiteral("lblEcardCount")].toString(), QStringLiteral("1枚"));
    const QJsonObject listen = state[QStringLiteral("menus")].toObject()[QStringLiteral("mnuStartServer")].toObject();
    // The server menu can be used but is not checked, as nothing in this test started it.
    EXPECT_TRUE(listen[QStringLiteral("enabled")].toBool());
    EXPECT_FALSE(listen[QStringLiteral("checked")].toBool());
}

// Closing the window while reads wait to be written to "Ecard.txt".
class ClosingWithUnwrittenReads : public CardRoad
{
protected:
    void SetUp() override
    {
        CardRoad::SetUp();
        // The clock is fixed before the window exists. The rescue file is named after the time of
        // closing, and 2025-12-02 18:05:09 gives the 20251202-180509 on the next line.
        h.clock = [] { return DayTimes::FromParts(2025, 12, 2, 18, 5, 9); };
        rescueFile = h.appDataFolder + QStringLiteral("Ecard-unwritten-20251202-180509.txt");
    }
    // Two reads whose append fails: a folder stands in the file's place.
    frmMain& StartWithTwoUnwritten()
    {
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a reference. The folder has to be made before Start, so that the first
        // append already fails.
        EXPECT_TRUE(QDir(h.dataFolder).mkdir(QStringLiteral("Ecard.txt")));
        frmMain& window = Start();
        h.Deliver(5012, Cards::Fast(5012));
        h.Deliver(777, Cards::Fast(777));
        EXPECT_EQ(window.UnwrittenCardNumbers(), (QList<qint32>{5012, 777}));
        return window;
    }
    QString rescueFile;
};

TEST_F(ClosingWithUnwrittenReads, TheOperatorIsAskedAndDoNotCloseKeepsTheWindowAndTheReads)
{
    frmMain& window = StartWithTwoUnwritten();
    // The answer is queued before close(), which asks its question before it returns.
    h.prompts->answers.push_back(Prompts::Answer::No);
    // close() returns false when the window refuses to close.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.UnwrittenCardNumbers(), (QList<qint32>{5012, 777}));

    ASSERT_EQ(h.prompts->messages.size(), 1);
    const ScriptedPrompts::Shown& box = h.prompts->messages.front();
    EXPECT_EQ(box.icon, Prompts::Icon::Exclamation);
    EXPECT_EQ(box.buttons, Prompts::Buttons::YesNo);
    // The second button is No, so pressing Enter without reading keeps the window and its reads.
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("次のカードが \"%1Ecard.txt\" に書き込まれていません: 5012, 777（")
                                        .arg(h.dataFolder)))
        << box.text.toStdString();
    // The box already names the rescue file, so the operator knows where the reads are before
    // choosing.
    EXPECT_TRUE(box.text.contains(rescueFile));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("このまま終了しますか？")));

    // Once the file can take them, the reads go where they belong and closing asks nothing.
    ASSERT_TRUE(QDir(h.dataFolder).rmdir(QStringLiteral("Ecard.txt")));
    // Closing tries the append once more before it asks. The message count below stays at 1, the
    // box from the first attempt.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")),
              Cards::StoredLine(Cards::Fast(5012)) + Cards::StoredLine(Cards::Fast(777)));
    EXPECT_EQ(h.prompts->messages.size(), 1);
}

TEST_F(ClosingWithUnwrittenReads, ClosingAnywayLeavesTheReadsInTheRescueFile)
{
    frmMain& window = StartWithTwoUnwritten();
    h.prompts->answers.push_back(Prompts::Answer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(h.prompts->messages.size(), 1);
    // The text says the reads have been saved, not that they will be: the rescue file is written
    // before the question is put.
    EXPECT_TRUE(h.prompts->messages.front().text.contains(
        QStringLiteral("これらのカードのデータは次のファイルに保存しました:\n") + rescueFile));
    // Exactly the lines the card file would have been given, in CP932 with CR LF.
    EXPECT_EQ(ReadBytes(rescueFile),
              Cp932::Encode(Cards::StoredLine(Cards::Fast(5012)) + Cards::StoredLine(Cards::Fast(777))));
    // Nothing lands in the event's folder.
    EXPECT_EQ(QDir(h.dataFolder).entryList({QStringLiteral("Ecard-unwritten-*")}, QDir::Files).size(), 0);
}

TEST_F(ClosingWithUnwrittenReads, ARescueFileThatCannotBeWrittenIsNamedWithItsReason)
{
    // Changed before the window is made. SetUp has already built rescueFile from the old folder,
    // so the expected path is put together again below.
    h.appDataFolder = h.root.path() + QStringLiteral("/plain/app/");
    // A plain file stands where the path needs a folder, so nothing can be created beneath it,
    // even by root. The system reports ENOTDIR, whose text the box has to quote.
    WriteBytes(h.root.path() + QStringLiteral("/plain"), "x");
    frmMain& window = StartWithTwoUnwritten();
    h.prompts->answers.push_back(Prompts::Answer::No);
    EXPECT_FALSE(window.close());
    ASSERT_EQ(h.prompts->messages.size(), 1);
    const QString text = h.prompts->messages.front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("これらのカードのデータを次のファイルにも保存できませんでした: %1（%2）")
                                  .arg(h.appDataFolder + QStringLiteral("Ecard-unwritten-20251202-180509.txt"),
                                       qt_error_string(ENOTDIR))))
        << text.toStdString();
    // With neither file written, the box must say plainly that closing loses the reads.
    EXPECT_TRUE(text.contains(QStringLiteral("終了すると、これらのカードのデータは失われます。")));
    // Refusing to close keeps both reads waiting, so a later retry can still save them.
    EXPECT_EQ(window.UnwrittenCardNumbers(), (QList<qint32>{5012, 777}));
}

TEST_F(ClosingWithUnwrittenReads, ARetryThatSucceedsOnCloseWritesTheCardFileAndAsksNothing)
{
    frmMain& window = StartWithTwoUnwritten();
    // Here the obstacle goes before the first attempt to close, so the retry succeeds at once and
    // no question is needed.
    ASSERT_TRUE(QDir(h.dataFolder).rmdir(QStringLiteral("Ecard.txt")));
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(h.prompts->messages.isEmpty());
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")),
              Cards::StoredLine(Cards::Fast(5012)) + Cards::StoredLine(Cards::Fast(777)));
    EXPECT_TRUE(window.UnwrittenCardNumbers().isEmpty());
    // The folder for rescue files is made only when one has to be written, so a clean close leaves
    // no trace of it.
    EXPECT_FALSE(QFileInfo::exists(h.appDataFolder));
}
