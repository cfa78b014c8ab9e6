// Opening a data folder without a window: every file of the folder lands in its table, the
// unwritten reads are written first, and the card file's trouble comes back as a warning.
#include "EventFolder.h"

#include "CardTextLine.h"
#include "Cp932TestFiles.h"
#include "EcardFile.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The read time can be set because the unique key is made of read time and card number, and
// Other.txt refers to a read by that key.
std::shared_ptr<clsEcardTagData> Read(qint32 card, const QString& readTime = QStringLiteral("25/12/02 10:11:12"))
{
    auto read = std::make_shared<clsEcardTagData>(ReadOfCardLine(
        CardTextLine(readTime, card, QStringLiteral("0, 00:00:00, 31, 00:10:00, 100, 00:30:00, 250, 00:31:00"))));
    EXPECT_TRUE(read->IsValid());
    return read;
}

// Numbers come in stock order, so the comparisons also check the order in which the load adds
// reads.
QList<qint32> StockedNumbers(const clsEcardTagStock& stock)
{
    QList<qint32> numbers;
    for (const auto& read : stock.TagTable().Items())
        numbers.append(read->EcardNo);
    return numbers;
}

class EventFolderLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("app")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("event")));
        folder = root.path() + QStringLiteral("/event/");
    }

    // Loads into the fixture's own tables. The card file object lives as long as the test, so
    // reads whose append failed earlier are still waiting in it when this runs.
    QStringList Load()
    {
        return EventFolder::Load(folder, ecardFile, stock, names, courses, other);
    }

    // root has to stay declared before names: members are initialised in the order of declaration,
    // and names builds its path from root.path(). That happens before SetUp creates the app
    // folder.
    QTemporaryDir root;
    QString folder;
    EcardFile ecardFile;
    clsEcardTagStock stock;
    clsNameDataTable names{root.path() + QStringLiteral("/app")};
    clsCourseDataTable courses;
    clsOtherDataTable other;
};

} // namespace

TEST_F(EventFolderLoad, EveryFileOfTheFolderFillsItsTable)
{
    const auto first = Read(5012);
    const auto second = Read(5013, QStringLiteral("25/12/02 10:20:00"));
    // The first read is written twice, but the stock must end up holding it once.
    WriteCp932Lines(EcardFile::PathIn(folder),
                    {EcardFile::LineOf(*first), EcardFile::LineOf(*second), EcardFile::LineOf(*first)});
    // There are two name lists: this one in the app folder and the event's own below. Card 5013 is
    // in both with different names, card 5012 only in this one.
    WriteCp932Lines(root.path() + QStringLiteral("/app/Name.csv"),
                    {QStringLiteral("Ｅカード番号,名前,所属"), QStringLiteral("5012,山田,本部"),
                     QStringLiteral("5013,佐藤,東")});
    WriteCp932Lines(folder + QStringLiteral("Name.csv"),
                    {QStringLiteral("Ｅカード番号,名前,所属"), QStringLiteral("5013,鈴木,西")});
    WriteCp932Lines(folder + QStringLiteral("Course.txt"),
                    {QStringLiteral("M21,10,31,100"), QStringLiteral("W21,10,32,100")});
    WriteCp932Lines(folder + QStringLiteral("Other.txt"),
                    {QStringLiteral("SpecificData: UniqueKey=%1;NotCompete=True;").arg(second->UniqueKey()),
                     QStringLiteral("OtherResultData: Result=0:45:00;CourseName=M21;NameData=田中,北;")});

    // No warnings are expected, not even for the repeated card line.
    EXPECT_TRUE(Load().isEmpty());

    EXPECT_EQ(StockedNumbers(stock), (QList<qint32>{5012, 5013}));
    ASSERT_TRUE(names.NameData(5012));
    // 5012 is missing from the event's list, so its name comes from the app folder; for 5013 the
    // event's entry wins over the app folder's.
    EXPECT_EQ(names.NameData(5012)->RunnerName, QStringLiteral("山田"));
    ASSERT_TRUE(names.NameData(5013));
    EXPECT_EQ(names.NameData(5013)->RunnerName, QStringLiteral("鈴木"));
    EXPECT_EQ(names.FolderName(), folder);
    EXPECT_EQ(courses.CourseCount(), 2);
    // ASSERT, because the next line dereferences the result. The entry is found only if the key
    // written to Other.txt matches the one the read itself gives.
    ASSERT_TRUE(other.SpecificData(second->UniqueKey()));
    EXPECT_TRUE(other.SpecificData(second->UniqueKey())->IsNotCompete);
    EXPECT_EQ(other.OtherResultDataList().Count(), 1);
}

TEST_F(EventFolderLoad, UnwrittenReadsAreWrittenFirstAndOnesThatStillFailAreStockedOnce)
{
    // A folder in the card file's place makes every append fail.
    ASSERT_TRUE(QDir(folder).mkdir(EcardFile::FileName()));
    EXPECT_FALSE(ecardFile.Append(folder, Read(701)).ok);
    // The folder has to be gone before the load, or the retry inside it would fail again.
    ASSERT_TRUE(QDir(folder).rmdir(EcardFile::FileName()));

    // The retry writes the read into the file, and the load then reads it from there once.
    EXPECT_TRUE(Load().isEmpty());
    EXPECT_TRUE(ecardFile.UnwrittenReads().empty());
    EXPECT_EQ(StockedNumbers(stock), (QList<qint32>{701}));
    // Looks at the file itself: the stock alone could not show whether 701 was written or only
    // taken from the waiting reads.
    EXPECT_TRUE(ReadBytes(EcardFile::PathIn(folder)).contains("Card No. (701)"));

    // One that still cannot be written stays waiting and is part of the event all the same.
    const QString blocked = root.path() + QStringLiteral("/blocked/");
    // A second event folder whose Ecard.txt is itself a folder, so that the retry during its load
    // fails too.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("blocked/Ecard.txt")));
    EXPECT_FALSE(ecardFile.Append(blocked, Read(702)).ok);
    // New tables, so 702 can only have come from this load. ecardFile is deliberately the same
    // object, as it holds the waiting read.
    clsEcardTagStock otherStock;
    clsNameDataTable otherNames{root.path() + QStringLiteral("/app")};
    clsCourseDataTable otherCourses;
    clsOtherDataTable otherData;
    // A retry that fails again gives no warning; the read simply remains in UnwrittenReads().
    EXPECT_TRUE(EventFolder::Load(blocked, ecardFile, otherStock, otherNames, otherCourses, otherData).isEmpty());
    EXPECT_EQ(StockedNumbers(otherStock), (QList<qint32>{702}));
    ASSERT_EQ(ecardFile.UnwrittenReads().size(), 1u);
}

TEST_F(EventFolderLoad, ACardFileThatCannotBeReadGivesItsWarningAndTheRestStillLoads)
{
    // A named pipe in the card file's place: it exists but is no regular file, and opening it for
    // reading could block with no writer at the other end. The load has to come back with a
    // warning instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(EcardFile::PathIn(folder)).constData(), 0600), 0);
    WriteCp932Lines(folder + QStringLiteral("Course.txt"), {QStringLiteral("M21,10,31,100")});

    const QStringList warnings = Load();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("\"Ecard.txt\" を読み込めませんでした（")));
    EXPECT_EQ(stock.TagTable().Count(), 0);
    // The course file is still read, so trouble with the card file costs the event only its
    // stocked cards.
    EXPECT_EQ(courses.CourseCount(), 1);
}
