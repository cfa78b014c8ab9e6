// The card file without a window: load into the stock, append, the reads whose append failed,
// their retry in order and the rescue file.
#include "EcardFile.h"

#include "CardTextLine.h"
#include "Cp932Codec.h"
#include "TestFiles.h"
#include "clsEcardTagStock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kReadTime = QStringLiteral("25/12/02 10:11:12");

// The read is parsed from the text of a card line, so it holds what a line of the card file would
// give. All reads made here share kReadTime and differ by card number, which is why the tests can
// tell them apart by EcardNo alone.
std::shared_ptr<clsEcardTagData> Read(qint32 card, const QString& lastPunch = QStringLiteral("00:30:00"))
{
    auto read = std::make_shared<clsEcardTagData>(ReadOfCardLine(CardTextLine(
        kReadTime, card, QStringLiteral("0, 00:00:00, 31, 00:10:00, 100, %1").arg(lastPunch))));
    // EXPECT only records the failure, so an invalid read is still returned and the test goes on
    // with it.
    EXPECT_TRUE(read->IsValid());
    return read;
}

// The bytes the card file holds for these reads.
QByteArray Lines(std::initializer_list<std::shared_ptr<clsEcardTagData>> reads)
{
    QByteArray bytes;
    // Every line ends in CR LF, the last one too, so comparisons against this are exact to the
    // byte.
    for (const auto& read : reads)
        bytes += Cp932::Encode(EcardFile::LineOf(*read)) + "\r\n";
    return bytes;
}

// The numbers keep the order of UnwrittenReads(), across all folders, so comparing the list checks
// the order of waiting as well as its content.
QList<qint32> CardNumbers(const EcardFile& file)
{
    QList<qint32> numbers;
    for (const EcardFile::UnwrittenRead& unwritten : file.UnwrittenReads())
        numbers.append(unwritten.read->EcardNo);
    return numbers;
}

class CardFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // temporary folder.
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("a"));
        QDir(root.path()).mkpath(QStringLiteral("b"));
        folderA = root.path() + QStringLiteral("/a/");
        folderB = root.path() + QStringLiteral("/b/");
    }
    // A folder in the file's place: every append to it fails, even for root.
    void Block(const QString& folder) const { ASSERT_TRUE(QDir(folder).mkdir(EcardFile::FileName())); }
    // rmdir removes only an empty folder, so this also fails if something was written inside the
    // blocking one. ASSERT leaves just this helper; the test itself carries on.
    void Unblock(const QString& folder) const { ASSERT_TRUE(QDir(folder).rmdir(EcardFile::FileName())); }

    // Each test gets its own fixture and so its own root, which is deleted with its content when
    // the fixture goes.
    QTemporaryDir root;
    QString folderA;
    QString folderB;
};

} // namespace

TEST_F(CardFile, LoadStocksEveryValidLineOnceAndTheFoldersUnwrittenReads)
{
    EcardFile file;
    Block(folderA);
    Block(folderB);
    EXPECT_FALSE(file.Append(folderA, Read(778)).ok);
    EXPECT_FALSE(file.Append(folderB, Read(777)).ok);
    // Only folder a can be written again. The blocking folder has to go before WriteBytes can
    // create a file of that name.
    Unblock(folderA);
    const auto first = Read(5012);
    const auto second = Read(5013);
    // Five lines: 5012, text that is no card, an empty line, 5013 and 5012 again. The bad and the
    // empty line are passed over without a warning, and the repeat is stocked once.
    WriteBytes(EcardFile::PathIn(folderA), Lines({first}) + "not a card\r\n\r\n" + Lines({second, first}));

    clsEcardTagStock stock;
    EXPECT_TRUE(file.Load(folderA, stock).isEmpty());
    QList<qint32> stocked;
    for (const auto& read : stock.TagTable().Items())
        stocked.append(read->EcardNo);
    // Folder b's read is no part of folder a's event; the load writes nothing.
    EXPECT_EQ(stocked, (QList<qint32>{5012, 5013, 778}));
    // 778 still waits although its folder would take it by now: Load stocks unwritten reads but
    // does not retry them.
    EXPECT_EQ(CardNumbers(file), (QList<qint32>{778, 777}));
}

TEST_F(CardFile, LoadOfAFileThatCannotBeReadGivesItsWarning)
{
    // A named pipe exists under the file's name but is no regular file. Opening one for reading
    // normally blocks until a writer comes, so a load that simply opened it would hang here
    // instead of giving a warning.
    ASSERT_EQ(::mkfifo(QFile::encodeName(EcardFile::PathIn(folderA)).constData(), 0600), 0);
    clsEcardTagStock stock;
    const QStringList warnings = EcardFile().Load(folderA, stock);
    // ASSERT, because the lines below index warnings[0].
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("\"Ecard.txt\" を読み込めませんでした（")));
    EXPECT_TRUE(warnings[0].contains(EcardFile::PathIn(folderA)));
    EXPECT_EQ(stock.TagTable().Count(), 0);
    EXPECT_TRUE(EcardFile().Load(folderB, stock).isEmpty()); // missing: an empty event
}

TEST_F(CardFile, FailedAppendsWaitInOrderPerFolderAndARetryWritesThem)
{
    EcardFile file;
    Block(folderA);
    const auto r1 = Read(5012);
    const auto r2 = Read(5013);
    const auto r3 = Read(777);
    // The folder standing in the file's place makes the append fail with EISDIR, and the result
    // carries the system's text for that error.
    const FileResult failed = file.Append(folderA, r1);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.errorText, qt_error_string(EISDIR));
    // Queued behind the first, with the reason it waits.
    const FileResult queued = file.Append(folderA, r2);
    EXPECT_FALSE(queued.ok);
    EXPECT_EQ(queued.errorText, failed.errorText);
    // Another folder is not held up.
    EXPECT_TRUE(file.Append(folderB, r3).ok);
    EXPECT_EQ(CardNumbers(file), (QList<qint32>{5012, 5013}));
    EXPECT_TRUE(file.HasUnwritten(folderA));
    EXPECT_FALSE(file.HasUnwritten(folderB));
    // Folder a is still blocked, so the retry reports false and the read keeps its place and its
    // reason.
    EXPECT_FALSE(file.RetryUnwritten());
    EXPECT_EQ(file.UnwrittenReads().front().errorText, failed.errorText);

    Unblock(folderA);
    const auto r4 = Read(5014);
    // This append takes the waiting reads along: r1 and r2 go into the file before r4, which keeps
    // the order in which the cards came in.
    EXPECT_TRUE(file.Append(folderA, r4).ok);
    EXPECT_TRUE(file.UnwrittenReads().empty());
    EXPECT_EQ(ReadBytes(EcardFile::PathIn(folderA)), Lines({r1, r2, r4}));
    EXPECT_EQ(ReadBytes(EcardFile::PathIn(folderB)), Lines({r3}));
    // With nothing left waiting, a retry counts as success.
    EXPECT_TRUE(file.RetryUnwritten());
}

TEST_F(CardFile, TheRescueFileHoldsTheUnwrittenLinesAsTheCardFileWould)
{
    EcardFile file;
    Block(folderA);
    Block(folderB);
    const auto r1 = Read(5012);
    const auto r2 = Read(777);
    const auto r3 = Read(5013);
    // The folders alternate on purpose: the rescue file below has to follow the order of the
    // appends, not group the reads by folder.
    file.Append(folderA, r1);
    file.Append(folderB, r2);
    file.Append(folderA, r3);

    const DayTime when = DayTimes::FromParts(2025, 12, 2, 9, 8, 7);
    EXPECT_EQ(EcardFile::RescueFileName(when), QStringLiteral("Ecard-unwritten-20251202-090807.txt"));
    // Neither "user" nor "app" exists yet, so a successful rescue also shows that the missing
    // folders are created.
    const QString appData = root.path() + QStringLiteral("/user/app");
    const EcardFile::RescueFile rescue = file.WriteRescueFile(appData, when);
    ASSERT_TRUE(rescue.result.ok) << rescue.result.errorText.toStdString();
    EXPECT_EQ(rescue.path, appData + QStringLiteral("/Ecard-unwritten-20251202-090807.txt"));
    EXPECT_EQ(ReadBytes(rescue.path), Lines({r1, r2, r3}));
    // The reads stay unwritten until their own file takes them.
    EXPECT_EQ(CardNumbers(file), (QList<qint32>{5012, 777, 5013}));

    // A second rescue in the same second adds to the file instead of replacing it.
    ASSERT_TRUE(file.WriteRescueFile(appData, when).result.ok);
    EXPECT_EQ(ReadBytes(rescue.path), Lines({r1, r2, r3, r1, r2, r3}));
}

TEST_F(CardFile, ARescueFileThatCannotBeWrittenSaysWhy)
{
    EcardFile file;
    Block(folderA);
    file.Append(folderA, Read(5012));
    // A plain file stands where a parent folder is needed, so "plain/app" cannot be created; this
    // gives ENOTDIR.
    WriteBytes(root.path() + QStringLiteral("/plain"), "x");
    const EcardFile::RescueFile rescue =
        file.WriteRescueFile(root.path() + QStringLiteral("/plain/app"), DayTimes::FromParts(2025, 1, 2));
    EXPECT_FALSE(rescue.result.ok);
    EXPECT_EQ(rescue.result.errorText, qt_error_string(ENOTDIR));
    // The path is filled in even when the write fails. FromParts without a time means midnight,
    // hence 000000 in the name.
    EXPECT_TRUE(rescue.path.endsWith(QStringLiteral("/plain/app/Ecard-unwritten-20250102-000000.txt")));
}
