// A card read by a reading unit on a serial line (the simulator's pty) through our reading
// service, on to the main window's labels and "Ecard.txt".
#include "MainWindowHarness.h"

#include "CardTextConversion.h"
#include "EmitFrames.h"
#include "KestrunReadingService.h"
#include "KestrunSimulatorProcess.h"
#include "TestFiles.h"
#include "ctlEcard250Reader.h"

#include <QSignalSpy>

TEST(CardRoadOverTheSerialLine, ACardFromTheReadingUnitIsWrittenAndShown)
{
    // Declared before the harness, so it is destroyed after it: the window and its reading service
    // go first, the simulator last.
    KestrunSimulatorProcess unit({"--unit", "--fast"});
    ASSERT_TRUE(unit.IsRunning()) << unit.ErrorOutput().toStdString();
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), QStringLiteral("M21A,0,31,33,100\r\n"));
    h.WriteData(QStringLiteral("Name.csv"), Cards::NameFile);
    KestrunSettings settings;
    // The key is the port number. The window has to arrive at the same 1, which the ComPort
    // setting shows further down.
    settings.devices.insert(1, unit.LinkPath());
    // The lambda keeps its own copy of settings, so the link path has to be in the map before this
    // line.
    h.readingServiceFactory = [settings] { return MakeKestrunLibrary(settings); };
    frmMain& window = h.MakeOpen();

    QSignalSpy connected(window.pnlEcardReader(), &ctlEcard250Reader::Connected);
    h.Find<QPushButton>("cmdMode")->click();
    ASSERT_TRUE(connected.wait(5000));
    EXPECT_EQ(h.Setting("ComPort"), QStringLiteral("1"));

    EmitCard card;
    card.card = 5012;
    // The times are seconds: 3723 = 3600 + 2 × 60 + 3, shown as 1:02:03. The result is taken at
    // 100, so the later 250 at 3780 must not change it.
    card.entries = {{0, 0}, {31, 600}, {33, 1800}, {100, 3723}, {250, 3780}};
    const QString record = h.root.filePath(QStringLiteral("5012.rec"));
    WriteBytes(record, CardTextConversion::RecordFromFrame(EmitFrames::Frame(card)));
    QSignalSpy gotNewCard(&window, &frmMain::GotNewCard);
    ASSERT_TRUE(unit.Send("card " + record));
    ASSERT_TRUE(gotNewCard.count() > 0 || gotNewCard.wait(5000)); // it may come while Send waits

    EXPECT_EQ(h.Label("lblNameData"), QStringLiteral("番号     5012\r\n氏名     山田 太郎\r\n所属     東京OLC"));
    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("M21A     1:02:03    1位\r\n"));
    // One record ended by a line break splits into the record and an empty rest, so two parts mean
    // that exactly one card was written.
    const QStringList stored = h.ReadData(QStringLiteral("Ecard.txt")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1], QString());
    // Reading the line back and comparing keys ties the stored text to the tag the window holds.
    const clsEcardTagData reread = ReadOfCardLine(stored[0]);
    EXPECT_TRUE(reread.IsValid());
    EXPECT_EQ(reread.StockKey(), window.LastEcardTag()->StockKey());
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("1枚"));
}
