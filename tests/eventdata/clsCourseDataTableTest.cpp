/*
 * Checks a list of course classes that is filled from comma-separated lines, looked up by position
 * or by name, and written back to "Course.txt". Lines come in through AddByString or through
 * OpenFolder, and the tests then read the resulting class objects or the bytes that Save leaves on
 * disk. OpenFolder has to run before Save, because the folder it stores is where Save writes; it
 * appends to the classes already in the list. Clear empties the list but keeps that folder.
 */
#include "clsCourseDataTable.h"

#include "Cp932Codec.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The first alternative of every position 0..ControlCount+1.
std::vector<qint32> Codes(const clsEcardCourseData& course)
{
    std::vector<qint32> codes;
    // The start is position 0 and the finish follows the last control, so three controls give
    // positions 0..4 and five codes.
    for (int p = 0; p <= course.ControlCount() + 1; ++p) {
        // EXPECT rather than ASSERT, because gtest's fatal macros need a function that returns
        // void.
        EXPECT_EQ(course.UnitCodeKind(p), 1) << "position " << p;
        codes.push_back(course.UnitCode(p, 1));
    }
    return codes;
}

// Codes counting up from 31, with a comma before each, so the text fits between a start and a
// finish: CodeList(2) gives ",31,32".
QString CodeList(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString(",%1").arg(31 + i);
    return text;
}

} // namespace

TEST(clsCourseDataTable, ClassLinesGiveTheirClassOrAreSkipped)
{
    struct Case
    {
        QString line;
        bool added;
        QString name;
        // Left empty where the codes are not compared: for refused lines and for the 50-control
        // line, which has its own test below.
        std::vector<qint32> codes;
    };
    // A usable line has a name and at least two codes, so "X,10" is refused. A field that is not a
    // number becomes 0 and keeps its position, "5x" gives its leading 5, and "&H1F" is read as
    // hexadecimal 31. Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4. 4294967296 is
    // 2^32 and does not fit a qint32; the whole line is refused instead of the code wrapping to 0.
    const std::vector<Case> cases = {
        {"M21,10,31,32,33,100", true, "M21", {10, 31, 32, 33, 100}},
        {"Open,10,100", true, "Open", {10, 100}},
        {"X,10", false, "", {}},
        {",10,31,100", false, "", {}},
        {"Solo", false, "", {}},
        {" W21 , 10 , 35 , 100 ", true, "W21", {10, 35, 100}},
        {"M35,10,,100", true, "M35", {10, 0, 100}},
        {"M40,abc,5x,100", true, "M40", {0, 5, 100}},
        {"M45,&H1F,2.5,3.5", true, "M45", {31, 2, 4}},
        {"Long,10" + CodeList(50) + ",100", true, "Long", {}},
        {"TooLong,10" + CodeList(51) + ",100", false, "", {}},
        {"Wide,10,4294967296,100", false, "", {}},
        {"女子２１,10,31,100", true, "女子２１", {10, 31, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        clsCourseDataTable table;
        EXPECT_EQ(table.AddByString(c.line), c.added);
        // Fatal on a mismatch, since the lines below use the class at position 1.
        ASSERT_EQ(table.CourseCount(), c.added ? 1 : 0);
        if (!c.added)
            continue;
        const auto course = table.CourseData(1);
        ASSERT_TRUE(course);
        EXPECT_EQ(course->CourseName(), c.name);
        EXPECT_EQ(course->CourseNumber(), 1);
        if (!c.codes.empty()) {
            // Start and finish are not controls: five codes mean three controls.
            EXPECT_EQ(course->ControlCount(), qint32(c.codes.size()) - 2);
            EXPECT_EQ(Codes(*course), c.codes);
        }
        // A line with a start and a finish alone makes a class that forbids controls.
        EXPECT_EQ(course->ForbidControl(), course->ControlCount() == 0);
    }
}

TEST(clsCourseDataTable, LongestUsableLineFillsEveryPosition)
{
    clsCourseDataTable table;
    // 52 codes: the start, 50 controls and the finish, which lands on position 51.
    ASSERT_TRUE(table.AddByString("Long,10" + CodeList(50) + ",100"));
    const auto course = table.CourseData("long");
    ASSERT_TRUE(course);
    EXPECT_EQ(course->ControlCount(), 50);
    // The 50th control carries 31 + 49 = 80.
    EXPECT_EQ(course->UnitCode(50, 1), 80);
    EXPECT_EQ(course->UnitCode(51, 1), 100);
    EXPECT_TRUE(course->IsPunchingFinish());
}

TEST(clsCourseDataTable, LookupsByPositionAndByNameWithoutLetterCase)
{
    clsCourseDataTable table;
    ASSERT_TRUE(table.AddByString("M21,10,31,32,33,100"));
    ASSERT_TRUE(table.AddByString("2,10,40,100"));
    // Refused because "M21" is already there under another letter case. It uses up no number, so
    // W21 below becomes class 3.
    EXPECT_FALSE(table.AddByString("m21,10,40,100"));
    ASSERT_TRUE(table.AddByString("W21,10,35,100"));

    EXPECT_EQ(table.CourseCount(), 3);
    // Compares pointers: both spellings have to lead to the same object, not to equal copies.
    EXPECT_EQ(table.CourseData("m21"), table.CourseData("M21"));
    EXPECT_EQ(table.CourseData("M21")->ControlCount(), 3);
    EXPECT_EQ(table.CourseData(2)->CourseName(), "2");
    EXPECT_EQ(table.CourseData(2)->CourseNumber(), 2);
    EXPECT_EQ(table.CourseData(3)->CourseNumber(), 3);
    // A string argument selects the lookup by name. The class named "2" also stands at position 2,
    // so both lookups meet here; "3" below tells them apart.
    EXPECT_EQ(table.CourseData(QStringLiteral("2")), table.CourseData(2));
    EXPECT_EQ(table.CourseData(QStringLiteral("3")), nullptr); // a name, never a position
    EXPECT_EQ(table.CourseData(4), nullptr);
    EXPECT_EQ(table.CourseData(0), nullptr);
    EXPECT_EQ(table.CourseData("Z"), nullptr);
    // Only ASCII letters fold.
    ASSERT_TRUE(table.AddByString("Ｍ21,10,100"));
    // Full-width letters have case pairs in Unicode, so a general case-insensitive comparison
    // would find this class.
    EXPECT_EQ(table.CourseData("ｍ21"), nullptr);

    table.Clear();
    EXPECT_EQ(table.CourseCount(), 0);
    ASSERT_TRUE(table.AddByString("W21,10,100"));
    EXPECT_EQ(table.CourseData("W21")->CourseNumber(), 1);
}

TEST(clsCourseDataTable, RestorePutsBackTheVeryClassesInTheirOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    clsCourseDataTable table;
    table.OpenFolder(dir.path());
    ASSERT_TRUE(table.AddByString("M21,10,31,32,100"));
    ASSERT_TRUE(table.AddByString("W21,10,33,100"));
    ASSERT_TRUE(table.AddByString("Open,10,100"));
    // A second alternative, a lifted flag and a foreign number are details that parsing the text
    // line again would not bring back, so they show whether Restore keeps the objects themselves.
    table.CourseData(1)->AddUnitCode(1, 41);
    table.CourseData(3)->SetForbidControl(false); // a fresh parse of "Open" would forbid
    table.CourseData(3)->SetCourseNumber(9);
    // A copy of the list of shared pointers, so the classes outlive the Clear below.
    const auto before = table.CourseList().Items();

    // What a failed rewrite leaves: other classes in the list.
    table.Clear();
    ASSERT_TRUE(table.AddByString("X21,10,100"));
    auto kept = before;
    // Neither this null entry nor the second "M21" may reach the list: five entries go in, three
    // classes come out.
    kept.insert(kept.begin() + 1, nullptr);
    kept.push_back(std::make_shared<clsEcardCourseData>(*before[0])); // a second "M21"
    table.Restore(kept);

    ASSERT_EQ(table.CourseCount(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(table.CourseData(i), before[size_t(i - 1)]) << "position " << i;
    EXPECT_EQ(table.CourseData("w21"), before[1]);
    // Restore replaces the current list rather than adding to it.
    EXPECT_EQ(table.CourseData("X21"), nullptr);
    EXPECT_EQ(table.CourseData(1)->UnitCodeKind(1), 2);
    EXPECT_EQ(table.CourseData(1)->UnitCode(1, 2), 41);
    EXPECT_FALSE(table.CourseData(3)->ForbidControl());
    EXPECT_EQ(table.CourseData(3)->CourseNumber(), 9);
    EXPECT_EQ(table.FolderName(), dir.path());

    // The restored list is the one the next rewrite writes.
    ASSERT_TRUE(table.Save());
    // The alternative 41 added to position 1 is not written; the line holds first codes alone.
    EXPECT_EQ(ReadBytes(dir.filePath("Course.txt")),
              QByteArray("M21,10,31,32,100\r\nW21,10,33,100\r\nOpen,10,100\r\n"));
}

TEST(clsCourseDataTable, OpenFolderReadsEveryUsableLineAndKeepsTheList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The lines end in CR LF, a lone CR, a lone LF and, for the last one, nothing. Blank lines,
    // the short "X,10" and the repeated "m21" give no class.
    WriteBytes(dir.filePath("Course.txt"),
               "M21,10,31,32,33,100\r\n"
               "\r\n"
               "  \r\n"
               "X,10\r\n"
               + Cp932::Encode("女子２１") + ",10,35,100\r"
               "m21,10,99,100\n"
               "Open,10,100");

    clsCourseDataTable table;
    ASSERT_TRUE(table.AddByString("Pre,1,2"));
    table.OpenFolder(dir.path());
    EXPECT_EQ(table.FolderName(), dir.path());
    // "Pre" from before the call, then M21, 女子２１ and Open.
    ASSERT_EQ(table.CourseCount(), 4);
    EXPECT_EQ(table.CourseData(1)->CourseName(), "Pre");
    EXPECT_EQ(table.CourseData(2)->CourseName(), "M21");
    EXPECT_EQ(Codes(*table.CourseData(2)), (std::vector<qint32>{10, 31, 32, 33, 100}));
    EXPECT_EQ(table.CourseData(3)->CourseName(), QStringLiteral("女子２１"));
    // Skipped lines leave no gap in the numbering.
    EXPECT_EQ(table.CourseData(3)->CourseNumber(), 3);
    EXPECT_EQ(table.CourseData(4)->CourseName(), "Open");
    EXPECT_TRUE(table.CourseData(4)->ForbidControl());
}

TEST(clsCourseDataTable, MissingClassFileLeavesTheListAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath("course.txt"), "M21,10,100\r\n"); // names match exactly as spelled
    clsCourseDataTable table;
    table.OpenFolder(dir.path());
    EXPECT_EQ(table.CourseCount(), 0);
    EXPECT_EQ(table.FolderName(), dir.path());
}

TEST(clsCourseDataTable, SaveWritesFirstAlternativesAndReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath("Course.txt"), "Old,1,2\r\n");
    ScriptedPrompts prompts;
    clsCourseDataTable table(&prompts);
    table.OpenFolder(dir.path());
    table.Clear();
    ASSERT_TRUE(table.AddByString("M21,10,31,32,100"));
    ASSERT_TRUE(table.AddByString("女子２１,10,100"));
    // A second start code, which the file has no place for; after rereading, position 0 has one
    // alternative again.
    table.CourseData(1)->AddUnitCode(0, 11);

    ASSERT_TRUE(table.Save());
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The name is stored in code page 932 with two bytes per character, eight bytes for its four
    // characters.
    EXPECT_EQ(ReadBytes(dir.filePath("Course.txt")),
              QByteArray("M21,10,31,32,100\r\n\x8f\x97\x8eq\x82Q\x82P,10,100\r\n"));

    clsCourseDataTable reread;
    reread.OpenFolder(dir.path());
    ASSERT_EQ(reread.CourseCount(), 2);
    EXPECT_EQ(reread.CourseData(1)->UnitCodeKind(0), 1);
    EXPECT_EQ(Codes(*reread.CourseData(1)), (std::vector<qint32>{10, 31, 32, 100}));
    EXPECT_TRUE(reread.CourseData(2)->ForbidControl());
}

TEST(clsCourseDataTable, SaveOfAnEmptyListLeavesAnEmptyFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath("Course.txt"), "M21,10,100\r\n");
    clsCourseDataTable table;
    table.OpenFolder(dir.path());
    table.Clear();
    ASSERT_TRUE(table.Save());
    QFile file(dir.filePath("Course.txt"));
    EXPECT_TRUE(file.exists());
    // The old content has to go, yet the file itself stays.
    EXPECT_EQ(file.size(), 0);
}

TEST(clsCourseDataTable, FailedSaveIsShownAndKeepsTheClasses)
{
    // Tests may run as root, which write-protection does not stop: a folder that is not there,
    // and a "Course.txt" that is a folder, cannot be written by anyone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        QString folder;
    };
    // Makes a folder called "Course.txt", so opening that path for writing fails.
    ASSERT_TRUE(QDir(dir.path()).mkpath("blocked/Course.txt"));
    const std::vector<Case> cases = {
        {"missing folder", dir.filePath("missing")},
        {"class file is a folder", dir.filePath("blocked")},
        {"no folder set", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New prompts for each case, so the message count below belongs to one Save.
        ScriptedPrompts prompts;
        clsCourseDataTable table(&prompts);
        table.OpenFolder(c.folder);
        ASSERT_TRUE(table.AddByString("M21,10,31,100"));
        const FileResult result = table.Save();
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.errorText.isEmpty());
        ASSERT_EQ(prompts.messages.size(), 1);
        // The user sees the same text that the caller gets in the result.
        EXPECT_EQ(prompts.messages[0].text, result.errorText);
        EXPECT_EQ(prompts.messages[0].title, "TARVEL 2");
        EXPECT_EQ(prompts.messages[0].buttons, Prompts::Buttons::Ok);
        EXPECT_EQ(table.CourseCount(), 1);
        EXPECT_EQ(table.CourseData(1)->CourseName(), "M21");
    }
    // Save does not create a missing folder.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/Course.txt")));
}
