// Records read back from the MTR manager take the road of a live card through the real main
// window: "Ecard.txt", name, ranks, labels and GotNewCard, which every open MTR window mirrors
// in its pop-up. The real windows over the reading service on the device simulator's pty,
// connected from the reader panel.
#include "MainWindowHarness.h"
#include "MtrManagerHarness.h"

#include "KestrunReadingService.h"
#include "KestrunSimulatorProcess.h"
#include "ctlEcard250Reader.h"

#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kAlreadyRead = QStringLiteral("※読み込み済み");

// Card 5012's display: half-width katakana, one byte each in CP932.
const QByteArray kDisplayBytes("M21A    \xC0\xD9\xCD\xDE\xD9   1:02:03 ", 24);
const QString kDisplayText = QStringLiteral("M21A    ﾀﾙﾍﾞﾙ   1:02:03 ");

QByteArray Record(int card, std::vector<CardEntry> entries, const QByteArray& display = {})
{
    CardRecordBuilder b;
    b.ecardNo = card;
    b.week = 10;
    b.year = 25;
    b.entries = std::move(entries);
    b.display = display;
    return b.Build();
}

// 1:02:03 on M21A, with a display.
QByteArray Fast5012()
{
    return Record(5012, {{0, 0}, {31, 600}, {33, 1800}, {100, 3723}, {250, 3780}}, kDisplayBytes);
}
// 1:10:00 on M21A; no name.
QByteArray Slow5013()
{
    return Record(5013, {{0, 0}, {31, 1200}, {33, 2400}, {100, 4200}, {250, 4260}});
}
// 0:25:00 on W21A; no name.
QByteArray Short5014()
{
    return Record(5014, {{0, 0}, {31, 300}, {100, 1500}, {250, 1560}});
}

// The lines "Ecard.txt" gets for the three records, read at their MTR record times.
const QString kStored5013 = QStringLiteral(
    "25/12/02 08:00:00, [                        ] Card No. (5013), (2025,Week 10), "
    "0, 00:00:00, 31, 00:20:00, 33, 00:40:00, 100, 01:10:00, 250, 01:11:00;\r\n");
const QString kStored5012 = QStringLiteral("25/12/02 08:10:00, [") + kDisplayText
    + QStringLiteral("] Card No. (5012), (2025,Week 10), "
                     "0, 00:00:00, 31, 00:10:00, 33, 00:30:00, 100, 01:02:03, 250, 01:03:00;\r\n");
const QString kStored5014 = QStringLiteral(
    "25/12/02 08:20:00, [                        ] Card No. (5014), (2025,Week 10), "
    "0, 00:00:00, 31, 00:05:00, 100, 00:25:00, 250, 00:26:00;\r\n");

// The MTR's memory, in the seed file's format: the list order (5013, 5012, 5014) is not the
// order of the card numbers.
QString SeedText()
{
    QString text = QStringLiteral("# the MTR of the main window's read-back road\r\nBatteryLow=0\r\n");
    const struct
    {
        int package;
        const char* time;
        QByteArray record;
    } records[] = {{1, "08:00:00", Slow5013()}, {2, "08:10:00", Fast5012()}, {3, "08:20:00", Short5014()}};
    for (const auto& r : records)
        text += QStringLiteral("%1,2025/12/02 %2,%3\r\n")
                    .arg(r.package)
                    .arg(QString::fromLatin1(r.time), QString::fromLatin1(r.record.toHex()));
    return text;
}

// The main window over the simulator's MTR seeded with SeedText, with scripted prompts.
class MtrRoadRun
{
public:
    MtrRoadRun()
    {
        Cards::WriteExampleEvent(h);
        const QString seed = h.root.filePath(QStringLiteral("mtr-seed.txt"));
        EXPECT_TRUE(MtrFixture::WriteFile(seed, SeedText()));
        sim = std::make_unique<KestrunSimulatorProcess>(QStringList{"--mtr", seed, "--fast"});
        EXPECT_TRUE(sim->IsRunning());
        KestrunSettings settings;
        settings.mtrSilenceMs = 500;
        settings.devices.insert(1, sim->LinkPath());
        KestrunReadingService::Clocks clocks;
        clocks.now = [] { return MtrFixture::Now; };
        mtr = std::make_shared<KestrunReadingService>(settings, clocks);
        h.readingServiceFactory = [this] { return std::make_shared<KestrunLibrary>(mtr); };
    }

    // Opens the folder, picks the MTR on the reader panel and connects; waits for the first status.
    frmMain& Start()
    {
        frmMain& window = h.MakeOpen();
        h.Find<QRadioButton>("optHardware_1")->click();
        QSignalSpy connected(window.pnlEcardReader(), &ctlEcard250Reader::Connected);
        QSignalSpy status(mtr.get(), &ReadingService::GotMtrStatusMessage);
        h.Find<QPushButton>("cmdMode")->click();
        EXPECT_TRUE(connected.wait(10000));
        EXPECT_TRUE(status.count() > 0 || status.wait(10000));
        EXPECT_EQ(mtr->HardwareType(), 1);
        EXPECT_TRUE(h.Shown("cmdMTR"));
        return window;
    }

    // The operator presses cmdMTR: the window it opened.
    QPointer<QWidget> OpenMtr()
    {
        const QList<QWidget*> before = h.window->ModelessWindows();
        h.Find<QPushButton>("cmdMTR")->click();
        const QList<QWidget*> after = h.window->ModelessWindows();
        EXPECT_EQ(after.size(), before.size() + 1);
        return after.isEmpty() ? nullptr : after.last();
    }

    template <typename T> static T* In(QWidget* w, const char* name)
    {
        T* found = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QStringList Lines(QWidget* w)
    {
        QStringList lines;
        QListWidget* list = In<QListWidget>(w, "lstResult");
        for (int i = 0; list && i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // A search of the current session in an MTR window; its record lines.
    QStringList SearchCurrentSession(QWidget* w)
    {
        QSignalSpy finished(mtr.get(), &ReadingService::SearchSessionFinished);
        In<QRadioButton>(w, "optSession_0")->click();
        In<QPushButton>(w, "cmdSearchSession")->click();
        EXPECT_TRUE(finished.wait(10000));
        return Lines(w);
    }

    // Marks the lines in the order given, by mouse, and presses Read; waits until the window has
    // closed and the main window has processed `cards` cards.
    void ReadBack(QPointer<QWidget> w, const QList<int>& rows, QSignalSpy& gotNewCard, int cards)
    {
        QListWidget* list = In<QListWidget>(w, "lstResult");
        ASSERT_NE(list, nullptr);
        for (int row : rows)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->selectedItems().size(), rows.size());
        In<QPushButton>(w, "cmdRead")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000)) << "the MTR window stays open";
        ASSERT_TRUE(QTest::qWaitFor([&] { return gotNewCard.count() >= cards; }, 5000));
        EXPECT_FALSE(gotNewCard.wait(100)) << "more cards than were read back";
    }

    // A card label of the main window itself (the MTR windows, its children, have their own).
    QString MainLabel(const char* name) const
    {
        for (QLabel* label : h.window->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->window() == h.window.get())
                return label->property("rawText").toString();
        return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }

    // The pop-up of an open MTR window shows the main window's card labels.
    void ExpectPopupMirrorsMainWindow(QWidget* w, const QSignalSpy& gotNewCard) const
    {
        ASSERT_FALSE(gotNewCard.isEmpty());
        EXPECT_TRUE(In<QWidget>(w, "picReadTag")->isVisibleTo(w));
        EXPECT_EQ(In<QLabel>(w, "lblNameData")->text(), MainLabel("lblNameData"));
        EXPECT_EQ(In<QLabel>(w, "lblAddList")->text(), MainLabel("lblAddList"));
        EXPECT_EQ(In<QLabel>(w, "lblNameData")->text(), gotNewCard.last().at(0).toString());
        EXPECT_EQ(In<QLabel>(w, "lblAddList")->text(), gotNewCard.last().at(1).toString());
    }

    QByteArray EcardBytes() const
    {
        QFile file(h.dataFolder + QStringLiteral("Ecard.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    MainWindowHarness h;
    std::unique_ptr<KestrunSimulatorProcess> sim;
    std::shared_ptr<KestrunReadingService> mtr;
};

} // namespace

TEST(MtrRoad, MarkedRecordsReadBackAreWrittenNamedRankedAndShownInListOrder)
{
    MtrRoadRun run;
    MainWindowHarness& h = run.h;
    frmMain& window = run.Start();
    h.ChooseClass(0); // M21A
    QPointer<QWidget> watching = run.OpenMtr();
    QPointer<QWidget> reading = run.OpenMtr();
    const QStringList lines = run.SearchCurrentSession(reading);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1 (12/02 08:00)\t<5013>"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2 (12/02 08:10)\t<5012>"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3 (12/02 08:20)\t<5014>"))) << lines[2].toStdString();

    QSignalSpy gotNewCard(&window, &frmMain::GotNewCard);
    ASSERT_NO_FATAL_FAILURE(run.ReadBack(reading, {2, 0, 1}, gotNewCard, 3));

    // Each reached the main window as a card, in list order, not in marking order.
    ASSERT_EQ(gotNewCard.count(), 3);
    const char* cardOrder[] = {"番号     5013", "番号     5012", "番号     5014"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(gotNewCard[i].at(0).toString().startsWith(QString::fromUtf8(cardOrder[i])))
            << i << ": " << gotNewCard[i].at(0).toString().toStdString();
    EXPECT_EQ(gotNewCard[1].at(0).toString(), QStringLiteral("番号     5012\r\n氏名     山田 太郎\r\n所属     東京OLC"));
    EXPECT_EQ(gotNewCard[1].at(1).toString(), QStringLiteral("M21A     1:02:03    1位\r\n"));

    // Appended to "Ecard.txt" in CP932: the display's katakana one byte each.
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")), kStored5013 + kStored5012 + kStored5014);
    EXPECT_TRUE(run.EcardBytes().contains(QByteArray("[M21A    \xC0\xD9\xCD\xDE\xD9   1:02:03 ]")));
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("3枚"));

    // Ranked and shown: the last card on the labels, the class's grid with both runners.
    EXPECT_EQ(run.MainLabel("lblNameData"), QStringLiteral("番号     5014\r\n氏名     未登録"));
    EXPECT_TRUE(run.MainLabel("lblAddList").startsWith(QStringLiteral("W21A     0:25:00    1位")))
        << run.MainLabel("lblAddList").toStdString();
    const QStringList rows = h.GridRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("1|山田太郎|1:02:03"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("2|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|1:10:00"))) << rows[1].toStdString();
    ASSERT_NE(window.LastEcardTag(), nullptr);
    EXPECT_EQ(window.LastEcardTag()->EcardNo, 5014);
    EXPECT_EQ(h.prompts->beeps, 3);
    EXPECT_TRUE(h.prompts->messages.isEmpty());

    // The window left open mirrors the last card in its pop-up.
    ASSERT_FALSE(watching.isNull());
    run.ExpectPopupMirrorsMainWindow(watching, gotNewCard);
}

TEST(MtrRoad, ARecordReadBackWhoseCardIsInTheStockShowsAlreadyReadAndAppendsNothing)
{
    enum class Before { InEcardFileAtOpen, PunchedLiveOnTheMtr, ReadBackEarlier };
    struct Case
    {
        const char* name;
        Before before;
        int row; // the line read back
    };
    const Case cases[] = {
        {"a read of the card in Ecard.txt when the folder opens", Before::InEcardFileAtOpen, 1},
        {"the same card punched live on the MTR, read back as its new package", Before::PunchedLiveOnTheMtr, 3},
        {"the same record read back once before", Before::ReadBackEarlier, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MtrRoadRun run;
        MainWindowHarness& h = run.h;
        if (c.before == Before::InEcardFileAtOpen)
            h.WriteData(QStringLiteral("Ecard.txt"), kStored5012);
        frmMain& window = run.Start();
        h.ChooseClass(0);
        QSignalSpy gotNewCard(&window, &frmMain::GotNewCard);
        int cards = 0;
        if (c.before == Before::PunchedLiveOnTheMtr) {
            ASSERT_TRUE(run.sim->Send(QStringLiteral("punch ") + QString::fromLatin1(Fast5012().toHex())));
            ASSERT_TRUE(gotNewCard.wait(5000));
            ++cards;
        } else if (c.before == Before::ReadBackEarlier) {
            QPointer<QWidget> first = run.OpenMtr();
            ASSERT_EQ(run.SearchCurrentSession(first).size(), 3);
            ASSERT_NO_FATAL_FAILURE(run.ReadBack(first, {1}, gotNewCard, ++cards));
        }
        ASSERT_EQ(h.ReadData(QStringLiteral("Ecard.txt")).count(QStringLiteral("Card No. (5012)")), 1);
        const QByteArray stored = run.EcardBytes();
        const QStringList gridBefore = h.GridRows();
        EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));

        QPointer<QWidget> watching = run.OpenMtr();
        QPointer<QWidget> reading = run.OpenMtr();
        const QStringList lines = run.SearchCurrentSession(reading);
        ASSERT_GT(lines.size(), c.row);
        EXPECT_TRUE(lines[c.row].contains(QStringLiteral("<5012>"))) << lines[c.row].toStdString();
        ASSERT_NO_FATAL_FAILURE(run.ReadBack(reading, {c.row}, gotNewCard, ++cards));

        EXPECT_EQ(run.MainLabel("lblNameData"), QStringLiteral("番号     5012\r\n氏名     山田 太郎\r\n所属     東京OLC"));
        EXPECT_EQ(run.MainLabel("lblAddList"), QStringLiteral("M21A     1:02:03    1位\r\n\r\n") + kAlreadyRead);
        EXPECT_EQ(run.EcardBytes(), stored);
        EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));
        EXPECT_EQ(h.GridRows(), gridBefore);
        EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("1|山田太郎|1:02:03")});
        EXPECT_TRUE(h.prompts->messages.isEmpty());
        ASSERT_FALSE(watching.isNull());
        run.ExpectPopupMirrorsMainWindow(watching, gotNewCard);
        EXPECT_TRUE(run.In<QLabel>(watching, "lblAddList")->text().endsWith(kAlreadyRead));
    }
}
