/*
 * Saves a small event through FileControl and checks the plain lap file byte for byte, the packed
 * file with the separate lha program, and the errors for paths and modes that cannot be saved.
 * SmallEvent supplies the data, chosen so that missed laps, unset fields, rounding and a class
 * without controls appear in the output. SaveLapFile writes plain text with mode 1 and an archive
 * when the mode is left out. The packed tests use the plain file, or lha's own checks, as their
 * reference.
 */
#include "LhaTool.h"
#include "Orrimen2Factory.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

double Seconds(double s) { return s / 86400.0; }

// An event with a missed control, a hand-entered line and a class without controls.
std::shared_ptr<orrimen::Root> SmallEvent(const QString& keyword = QStringLiteral("spring2024"))
{
    auto root = Orrimen2Factory(ORRIMEN2_PLUGIN_DIR).CreateRoot();
    if (!root)
        throw std::runtime_error("no product");
    root->EventData().setEventDate(45413.0); // 2024/05/01
    root->EventData().setEventName(QStringLiteral("春の大会"));
    root->EventData().setFileName(keyword);
    root->MetaData().setCreateApplication(QStringLiteral("TARVEL Ver.2.00"));
    // Half a day and one second past midnight, written to the file as 12:00:01.
    root->MetaData().setCreateDate(45413.5 + Seconds(1));

    const auto m21 = root->AddClass(QStringLiteral("M21"));
    m21->setControlCount(2);
    m21->setCourseNum(1);
    const auto course1 = root->AddCourse(1);
    course1->setControlCount(2);
    course1->setControlNum(1, 31);
    course1->setControlNum(2, 32);
    const auto runner = m21->AddLap();
    // The tab is deliberate: tabs separate the fields of the lap file, so the name must be written
    // with a space or the later columns would shift.
    runner->setRunnerName(QStringLiteral("山田\t太郎"));
    runner->setClubName(QStringLiteral("OLC"));
    runner->setResult(QStringLiteral("P1"));
    runner->setID(123456);
    runner->setEcard(123456);
    runner->setLap(1, Seconds(90.4));
    runner->setLap(2, orrimen::MissedLap);
    runner->setLap(3, Seconds(209.5)); // rounds to the even 210
    // Has no club, card or laps, so these come out as empty fields, while the missed lap of the
    // runner above comes out as a dash.
    const auto hand = m21->AddLap();
    hand->setRunnerName(QStringLiteral("佐藤"));
    hand->setResult(QStringLiteral("1:10:00"));
    hand->setRank(QStringLiteral("1"));

    const auto w21 = root->AddClass(QStringLiteral("W21"));
    w21->setControlCount(0);
    w21->setCourseNum(2);
    root->AddCourse(2)->setControlCount(0);
    const auto single = w21->AddLap();
    single->setRunnerName(QStringLiteral("鈴木"));
    single->setResult(QStringLiteral("0:30:00"));
    single->setRank(QStringLiteral("1"));
    single->setID(7);
    single->setEcard(7);
    // With zero controls position 1 is already the finish.
    single->setLap(1, Seconds(1800));
    return root;
}


} // namespace

TEST(Orrimen2FileControl, OffersOneLapFileTypeAndHandsTheModeBack)
{
    const auto root = SmallEvent();
    EXPECT_EQ(root->FileControl().FileSaveFilter(), QStringLiteral("オリメン２ラップファイル (*.lap)|*.lap"));
    EXPECT_EQ(root->FileControl().FileSaveMode(1), 1);
    EXPECT_EQ(root->FileControl().FileSaveMode(3), 3);
}

TEST(Orrimen2FileControl, LapFileHoldsEventClassesCoursesAndRunnersWithLapsInSeconds)
{
    QTemporaryDir dir;
    const auto root = SmallEvent();
    // The path is used as given: the file is read back under this very name, with no extension
    // added.
    const QString path = dir.filePath(QStringLiteral("chosen name without extension"));
    root->FileControl().SaveLapFile(path, 1);
    // A runner line holds name, club, result, rank, number and then one field per leg. M21 has two
    // controls and so three lap fields: 90.4 s gives 90, the missed control a dash, and 209.5 s
    // gives 210. The hand-entered line keeps its four trailing tabs, one for the number and three
    // for the laps, so the columns line up. W21 has no controls, so its course line ends after the
    // number and its runner has a single lap.
    const QByteArray expected = QStringLiteral(
        "ORRIMEN2LAP\t1\r\n"
        "EVENT\t春の大会\t2024/05/01\tspring2024\r\n"
        "CREATED\tTARVEL Ver.2.00\t2024/05/01 12:00:01\r\n"
        "CLASS\t1\tM21\t2\r\n"
        "COURSE\t1\t31\t32\r\n"
        "RUNNER\t山田 太郎\tOLC\tP1\t\t123456\t90\t-\t210\r\n"
        "RUNNER\t佐藤\t\t1:10:00\t1\t\t\t\t\r\n"
        "CLASS\t2\tW21\t0\r\n"
        "COURSE\t2\r\n"
        "RUNNER\t鈴木\t\t0:30:00\t1\t7\t1800\r\n").toUtf8();
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(Orrimen2FileControl, FailuresThrowAndLeaveNoFile)
{
    QTemporaryDir dir;
    const auto root = SmallEvent();
    // A folder where the file should go fails for root as well.
    const QString blocked = dir.filePath(QStringLiteral("blocked.lap"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_THROW(root->FileControl().SaveLapFile(blocked, 1), std::exception);
    // Here the parent folder does not exist, and the save must not create it or leave a partial
    // file.
    EXPECT_THROW(root->FileControl().SaveLapFile(dir.filePath(QStringLiteral("missing/x.lzh"))), std::exception);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/x.lzh"))));
    // An unsupported mode is reported as a bad argument, not as a file error, although the path
    // itself could be written.
    EXPECT_THROW(root->FileControl().SaveLapFile(dir.filePath(QStringLiteral("x.lap")), 2), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.lap"))));
}

TEST(Orrimen2FileControl, PackedFileIsAnLhaArchiveOfTheLapFile)
{
    QTemporaryDir dir;
    const auto root = SmallEvent(QStringLiteral("u6625u306e"));
    const QString lap = dir.filePath(QStringLiteral("plain.lap"));
    const QString packed = dir.filePath(QStringLiteral("u6625u306e.lzh"));
    // Both files come from the same root, so the unpacked content can be compared byte for byte
    // with the plain one.
    root->FileControl().SaveLapFile(lap, 1);
    root->FileControl().SaveLapFile(packed);

    const LhaRun test = RunLha({QStringLiteral("t"), packed});
    EXPECT_EQ(test.exitCode, 0) << test.out.toStdString() << test.err.toStdString();
    const LhaRun list = RunLha({QStringLiteral("l"), packed});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("u6625u306e.lap")) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(" 1 file")) << list.out.toStdString();
    // Prints the member's content to standard output without any extra messages, so the output is
    // the file itself.
    const LhaRun pipe = RunLha({QStringLiteral("pq"), packed});
    EXPECT_EQ(pipe.exitCode, 0);
    EXPECT_EQ(pipe.out, ReadBytes(lap));

    // Extracting gives the same bytes under the member's name.
    const QString out = dir.filePath(QStringLiteral("out"));
    // The folder given after w= is made first, and the member is extracted into it.
    ASSERT_TRUE(QDir().mkpath(out));
    const LhaRun extract = RunLha({QStringLiteral("xqfw=") + out, packed});
    EXPECT_EQ(extract.exitCode, 0) << extract.err.toStdString();
    EXPECT_EQ(ReadBytes(out + QStringLiteral("/u6625u306e.lap")), ReadBytes(lap));
}

TEST(Orrimen2FileControl, CorruptedPackedDataFailsTheLhaTest)
{
    QTemporaryDir dir;
    const QString packed = dir.filePath(QStringLiteral("k.lzh"));
    // The temporary root lives until the end of this statement, long enough for the save to
    // finish.
    SmallEvent(QStringLiteral("k"))->FileControl().SaveLapFile(packed);
    QByteArray bytes = ReadBytes(packed);
    // Keeps the index below in range and makes sure there is more than a bare header.
    ASSERT_GT(bytes.size(), 40);
    // Flipping a bit always changes the byte and keeps the length, so the header still parses and
    // just the data checksum can reveal the damage.
    bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 0x01); // inside the stored data
    WriteBytes(packed, bytes);
    EXPECT_NE(RunLha({QStringLiteral("t"), packed}).exitCode, 0);
}
