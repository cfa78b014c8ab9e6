/*
 * Checks how Other.txt is read into per-read overrides and hand-entered results, and how new
 * entries are appended to it. Load tests write lines into a temporary folder, call OpenFolder and
 * compare the parsed objects. Append tests start from an open folder, add an object and look at
 * the file bytes, the table and often a second table that reads the file afresh. The rule behind
 * the append tests is that memory holds what a reopen would read. Overrides are kept by key, where
 * a later one replaces an earlier one, while results form a plain list.
 */
#include "clsOtherDataTable.h"

#include "ResultTestFiles.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// File() only builds the path. The file itself is absent until a test writes it or an append
// creates it.
struct OtherFolder
{
    QTemporaryDir dir;
    QString File() const { return QDir(dir.path()).filePath("Other.txt"); }
};

// The number defaults to 0, the value that names read from Other.txt carry, since their lines have
// no card number.
std::shared_ptr<clsNameData> Name(const QString& runner, const QString& club, qint32 number = 0)
{
    auto record = std::make_shared<clsNameData>();
    record->EcardNo = number;
    record->RunnerName = runner;
    record->ClubName = club;
    return record;
}

struct OverrideCase
{
    const char* line;
    QString key;
    bool notCompete;
    // Unset means the line had no CourseList item. An empty list means the item was there without
    // a value, and the two must stay distinct.
    std::optional<QStringList> courseList;
    bool hasName;
    QString runner;
    QString club;
};

TEST(OtherDataTableLoad, OverrideLinesReadItemByItem)
{
    // True and true switch the flag on; TRUE and other words such as no leave it off. Course names
    // are trimmed and empty ones dropped, so "M21, W21 ,," gives two courses. A third name field
    // is ignored. Trimming "Ken , Club" as a whole leaves its inner blanks, hence "Ken " and "
    // Club".
    const std::vector<OverrideCase> cases = {
        {"SpecificData: UniqueKey=K1;NotCompete=True;", "K1", true, std::nullopt, false, "", ""},
        {"SpecificData: UniqueKey=K1;NotCompete=TRUE;", "K1", false, std::nullopt, false, "", ""},
        {"SpecificData: UniqueKey=K1;NotCompete=true;", "K1", true, std::nullopt, false, "", ""},
        {"SpecificData: UniqueKey=K1;CourseList=M21, W21 ,,;", "K1", false, QStringList{"M21", "W21"},
         false, "", ""},
        {"SpecificData: UniqueKey=K1;CourseList=;", "K1", false, QStringList{}, false, "", ""},
        {"SpecificData: UniqueKey=K1;NameData=Taro;", "K1", false, std::nullopt, true, "Taro", ""},
        {"SpecificData: UniqueKey=K1;NameData=Taro,Club,A;", "K1", false, std::nullopt, true, "Taro", "Club"},
        // Items and values are trimmed as a whole; the name fields inside are not.
        {"  SpecificData :  UniqueKey = K1 ; NameData = Ken , Club ;", "K1", false, std::nullopt, true,
         "Ken ", " Club"},
        // A key given twice: the later item wins; unknown keys and empty pieces are ignored.
        {"SpecificData: UniqueKey=K0;Memo=x;;UniqueKey=K1;NotCompete=True;NotCompete=no;", "K1", false,
         std::nullopt, false, "", ""},
        {"SpecificData: UniqueKey=251202101112123;NameData=山田 太郎,東京ＯＬＣ;", "251202101112123", false,
         std::nullopt, true, "山田 太郎", "東京ＯＬＣ"},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.line);
        OtherFolder folder;
        WriteCp932Lines(folder.File(), {QString::fromUtf8(c.line)});
        clsOtherDataTable table;
        table.OpenFolder(folder.dir.path());
        ASSERT_EQ(table.SpecificDataTable().Count(), 1);
        const std::shared_ptr<clsSpecificData> data = table.SpecificData(c.key);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->EcardTagUniqueKey, c.key);
        EXPECT_EQ(data->IsNotCompete, c.notCompete);
        EXPECT_EQ(data->CourseList, c.courseList);
        // Whether a name is present is checked first, because the lines below dereference the
        // pointer.
        ASSERT_EQ(bool(data->NameData), c.hasName);
        if (c.hasName) {
            EXPECT_EQ(data->NameData->RunnerName, c.runner);
            EXPECT_EQ(data->NameData->ClubName, c.club);
            EXPECT_EQ(data->NameData->EcardNo, 0);
        }
    }
}

// The items of two lines for one key are not merged. K1 first gets a name and later a course list,
// and only the course list is left. This differs from a key repeated inside one line, where just
// that item is overridden.
TEST(OtherDataTableLoad, LastOverrideLineOfAReadReplacesItWhole)
{
    OtherFolder folder;
    WriteCp932Lines(folder.File(), {
                                  "SpecificData: UniqueKey=K1;NameData=Taro,Club A;",
                                  "SpecificData: UniqueKey=K2;NotCompete=True;",
                                  "SpecificData: UniqueKey=K1;CourseList=M21;",
                              });
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());

    // Three lines with two distinct keys give two entries.
    ASSERT_EQ(table.SpecificDataTable().Count(), 2);
    const std::shared_ptr<clsSpecificData> k1 = table.SpecificData("K1");
    ASSERT_TRUE(k1);
    EXPECT_FALSE(k1->NameData) << "the name of the earlier line is gone";
    EXPECT_EQ(k1->CourseList, QStringList{"M21"});
    // The replaced override moves to the end.
    EXPECT_EQ((*table.SpecificDataTable().Item(1))->EcardTagUniqueKey, "K2");
    EXPECT_EQ((*table.SpecificDataTable().Item(2))->EcardTagUniqueKey, "K1");
    EXPECT_FALSE(table.SpecificData("K3"));
}

struct ResultCase
{
    const char* item;
    QString result;
};

TEST(OtherDataTableLoad, HandEnteredResultsKeepTimesCanonicalAndStatusTextsAsWritten)
{
    // Two-part times are hours and minutes, so 1:02 becomes 1:02:00, and a leading zero of the
    // hours is dropped. Text that is not a time, such as DNF or P2, passes through unchanged, and
    // an empty value stays empty.
    const std::vector<ResultCase> cases = {
        {"Result=01:02:03", "1:02:03"},
        {"Result=1:02", "1:02:00"},
        {"Result=DNF", "DNF"},
        {"Result=P2", "P2"},
        {"Result= 0:45:10 ", "0:45:10"},
        {"Result=", ""},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.item);
        OtherFolder folder;
        WriteCp932Lines(folder.File(),
                   {QStringLiteral("OtherResultData: ") + c.item + ";CourseName=M21;NameData=Taro,Club A;"});
        clsOtherDataTable table;
        table.OpenFolder(folder.dir.path());
        ASSERT_EQ(table.OtherResultDataList().Count(), 1);
        const std::shared_ptr<clsOtherResultData> data = *table.OtherResultDataList().Item(1);
        EXPECT_EQ(data->Result, c.result);
        EXPECT_EQ(data->CourseName, "M21");
        ASSERT_TRUE(data->NameData);
        EXPECT_EQ(data->NameData->RunnerName, "Taro");
        EXPECT_EQ(data->NameData->ClubName, "Club A");
        EXPECT_FALSE(data->IsNotCompete);
    }
}

// Results have no key, so two entries for the same runner and class are both kept, in file order.
// The head specificdata in small letters is treated like the unknown Memo head: the line is
// skipped and K9 is never stored.
TEST(OtherDataTableLoad, EveryResultLineCountsAndOtherLinesAreIgnored)
{
    OtherFolder folder;
    WriteCp932Lines(folder.File(), {
                                  "OtherResultData: Result=DNF;CourseName=M21;NameData=Taro,A;",
                                  "Memo: anything",
                                  "",
                                  "specificdata: UniqueKey=K9;",
                                  "OtherResultData: Result=DNF;CourseName=M21;NameData=Taro,A;NotCompete=True;",
                                  "SpecificData: UniqueKey=K1;",
                              });
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());

    ASSERT_EQ(table.OtherResultDataList().Count(), 2);
    EXPECT_FALSE((*table.OtherResultDataList().Item(1))->IsNotCompete);
    EXPECT_TRUE((*table.OtherResultDataList().Item(2))->IsNotCompete);
    ASSERT_EQ(table.SpecificDataTable().Count(), 1) << "heads are compared with their letter case";
    EXPECT_TRUE(table.SpecificData("K1"));
}

// One table is opened three times on the same folder: without a file, with a wrongly spelled one,
// and with the right one. The first two must leave it empty.
TEST(OtherDataTableLoad, MissingFileLeavesTheTableAndClearKeepsTheFolder)
{
    OtherFolder folder;
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());
    EXPECT_EQ(table.SpecificDataTable().Count(), 0);
    EXPECT_EQ(table.OtherResultDataList().Count(), 0);

    // The name matches exactly as spelled: an "other.txt" is not read.
    WriteCp932Lines(QDir(folder.dir.path()).filePath("other.txt"),
                    {"SpecificData: UniqueKey=K0;", "OtherResultData: Result=DNF;CourseName=A;NameData=,;"});
    table.OpenFolder(folder.dir.path());
    EXPECT_EQ(table.SpecificDataTable().Count(), 0);
    EXPECT_EQ(table.OtherResultDataList().Count(), 0);
    // The misspelled file has to go first. On a file system that ignores case, writing Other.txt
    // would reuse it and keep its old spelling.
    QFile::remove(QDir(folder.dir.path()).filePath("other.txt"));

    WriteCp932Lines(folder.File(), {"SpecificData: UniqueKey=K1;", "OtherResultData: Result=DNF;CourseName=A;NameData=,;"});
    table.OpenFolder(folder.dir.path());
    table.Clear();
    EXPECT_EQ(table.SpecificDataTable().Count(), 0);
    EXPECT_EQ(table.OtherResultDataList().Count(), 0);
    // Clear empties the records but keeps the folder, unlike Clear of clsNameDataTable, which
    // resets the folder name too.
    EXPECT_EQ(table.FolderName(), folder.dir.path());
}

struct WrittenOverrideCase
{
    const char* name;
    std::shared_ptr<clsSpecificData> data;
    QString line;
};

// The name pointer is moved in, not cloned, so a caller that kept its own pointer still shares the
// record with the override until the append.
std::shared_ptr<clsSpecificData> Override(const QString& key, bool notCompete,
                                          std::optional<QStringList> list,
                                          std::shared_ptr<clsNameData> name)
{
    auto data = std::make_shared<clsSpecificData>();
    data->EcardTagUniqueKey = key;
    data->IsNotCompete = notCompete;
    data->CourseList = std::move(list);
    data->NameData = std::move(name);
    return data;
}

// The order is key, name, course list, flag. Items without a value to record are left out: no name
// means no NameData item, and a false flag is not written at all. An empty course list is written
// as "CourseList=;", because leaving it out would read back as unset.
TEST(OtherDataTableAppend, OverrideLinesAreWrittenInTheFixedItemOrder)
{
    const std::vector<WrittenOverrideCase> cases = {
        {"key only", Override("K1", false, std::nullopt, nullptr), "SpecificData: UniqueKey=K1;"},
        {"everything", Override("K1", true, QStringList{"M21", "W21"}, Name("Taro", "Club A")),
         "SpecificData: UniqueKey=K1;NameData=Taro,Club A;CourseList=M21,W21;NotCompete=True;"},
        {"empty list", Override("K1", false, QStringList{}, nullptr), "SpecificData: UniqueKey=K1;CourseList=;"},
        {"japanese name", Override("K1", false, std::nullopt, Name("山田", "東京")),
         "SpecificData: UniqueKey=K1;NameData=山田,東京;"},
    };
    for (const WrittenOverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        OtherFolder folder;
        clsOtherDataTable table;
        table.OpenFolder(folder.dir.path());
        ASSERT_TRUE(table.AddSpecificData(c.data));
        // The line and its CR LF are the whole file, so a new Other.txt starts with no header
        // line, unlike Name.csv.
        EXPECT_EQ(ReadBytes(folder.File()), Cp932::Encode(c.line + "\r\n"));
        EXPECT_EQ(table.SpecificData("K1"), c.data);
    }
}

// A result without a name still gets "NameData=,;", whereas an override simply leaves the item
// out. After the append the caller's result holds an empty name record in place of the null
// pointer.
TEST(OtherDataTableAppend, ResultLinesAlwaysCarryTheName)
{
    OtherFolder folder;
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());

    auto named = std::make_shared<clsOtherResultData>();
    named->Result = "1:05:30";
    named->CourseName = "M21";
    named->NameData = Name("Taro", "Club A");
    named->IsNotCompete = true;
    auto unnamed = std::make_shared<clsOtherResultData>();
    unnamed->Result = "DNF";
    unnamed->CourseName = "W21";
    ASSERT_TRUE(table.AddOtherResultData(named));
    ASSERT_TRUE(table.AddOtherResultData(unnamed));

    // The texts are plain ASCII, so they can be compared with the file bytes without encoding. The
    // lines stand in the order of the two calls.
    EXPECT_EQ(ReadBytes(folder.File()),
              "OtherResultData: Result=1:05:30;CourseName=M21;NameData=Taro,Club A;NotCompete=True;\r\n"
              "OtherResultData: Result=DNF;CourseName=W21;NameData=,;\r\n");
    ASSERT_EQ(table.OtherResultDataList().Count(), 2);
    EXPECT_EQ(*table.OtherResultDataList().Item(1), named);
    ASSERT_TRUE(unnamed->NameData) << "memory holds the empty name a reopen reads";
    EXPECT_EQ(unnamed->NameData->RunnerName, "");
}

TEST(OtherDataTableAppend, AppendedLineStandsOnItsOwnLineAfterAnUnterminatedOne)
{
    OtherFolder folder;
    {
        // The inner block closes the file, and so flushes it, before the table reads it. The text
        // deliberately ends without a line break.
        QFile file(folder.File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SpecificData: UniqueKey=K1;");
    }
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());
    ASSERT_TRUE(table.AddSpecificData(Override("K2", true, std::nullopt, nullptr)));

    clsOtherDataTable reopened;
    reopened.OpenFolder(folder.dir.path());
    // Written directly behind the old text, the new entry would be part of the K1 line and the
    // count would be 1. Two entries show that a break was put in between.
    EXPECT_EQ(reopened.SpecificDataTable().Count(), 2);
    ASSERT_TRUE(reopened.SpecificData("K2"));
    EXPECT_TRUE(reopened.SpecificData("K2")->IsNotCompete);
}

// Separators and line breaks in the texts would make the file read back differently; the stored
// record is the one a reopen reads.
TEST(OtherDataTableAppend, SeparatorsInTextsAreReplacedSoMemoryAndFileAgree)
{
    OtherFolder folder;
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());

    // Written as it stands, this runner name would end at the first semicolon and add a
    // NotCompete=True item to the line. The same pointer is kept in shared to see whether the
    // append changes the caller's record.
    const std::shared_ptr<clsNameData> shared = Name("X;NotCompete=True;Y", " Club,A\r\nB ", 5012);
    const auto data = Override("K1", false, QStringList{"M;21", "W\n21"}, shared);
    ASSERT_TRUE(table.AddSpecificData(data));
    auto result = std::make_shared<clsOtherResultData>();
    result->Result = "DNF;x";
    result->CourseName = "M21\r\nW21";
    result->NameData = Name("Ta,ro", "Café 波〜線"); // é has no CP932 form; 〜 reads back as ～
    ASSERT_TRUE(table.AddOtherResultData(result));

    const QByteArray bytes = ReadBytes(folder.File());
    // Both counts must be 2: two lines were written, and no LF stands outside a CR LF pair. A
    // break left over from the texts would raise one of them.
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_EQ(bytes.count('\n'), 2);

    EXPECT_EQ(shared->RunnerName, "X;NotCompete=True;Y") << "the caller's name record is not changed";
    // The flag stays off in memory, and the reopened table further down shows that the file
    // agrees.
    EXPECT_FALSE(data->IsNotCompete);
    ASSERT_TRUE(data->NameData);
    EXPECT_EQ(data->NameData->RunnerName, "X；NotCompete=True；Y");
    // From " Club,A\r\nB ", the comma turns full-width, CR and LF become a blank each, and the
    // trailing blank goes. The leading blank stays, as it lies inside the NameData value and
    // trimming reaches only its ends.
    EXPECT_EQ(data->NameData->ClubName, " Club，A  B");
    // The override now points to a new name record with the cleaned texts. It takes over the card
    // number, which the file does not store, so a reopened entry would have 0 here.
    EXPECT_EQ(data->NameData->EcardNo, 5012);
    EXPECT_EQ(data->CourseList, (QStringList{"M；21", "W 21"}));
    EXPECT_EQ(result->Result, "DNF；x");
    EXPECT_EQ(result->CourseName, "M21  W21");
    EXPECT_EQ(result->NameData->RunnerName, "Ta，ro");
    // Encoding and decoding are part of the stored form too: é becomes a question mark and the
    // wave dash comes back as the full-width tilde.
    EXPECT_EQ(result->NameData->ClubName, "Caf? 波～線");

    clsOtherDataTable reopened;
    reopened.OpenFolder(folder.dir.path());
    ASSERT_EQ(reopened.SpecificDataTable().Count(), 1);
    const std::shared_ptr<clsSpecificData> back = reopened.SpecificData("K1");
    ASSERT_TRUE(back);
    // From here on the reopened objects are compared with the ones in memory rather than with
    // literals, which is the agreement this test is about.
    EXPECT_EQ(back->IsNotCompete, data->IsNotCompete);
    EXPECT_EQ(back->CourseList, data->CourseList);
    EXPECT_EQ(back->NameData->RunnerName, data->NameData->RunnerName);
    EXPECT_EQ(back->NameData->ClubName, data->NameData->ClubName);
    ASSERT_EQ(reopened.OtherResultDataList().Count(), 1);
    const std::shared_ptr<clsOtherResultData> backResult = *reopened.OtherResultDataList().Item(1);
    EXPECT_EQ(backResult->Result, result->Result);
    EXPECT_EQ(backResult->CourseName, result->CourseName);
    EXPECT_EQ(backResult->NameData->RunnerName, result->NameData->RunnerName);
    EXPECT_EQ(backResult->NameData->ClubName, result->NameData->ClubName);
}

// Outer blanks are trimmed and the time is rewritten in the caller's own object, so " 01:02:03 "
// reads 1:02:03 directly after the append.
TEST(OtherDataTableAppend, StoredResultIsTheCanonicalTimeAReopenReads)
{
    OtherFolder folder;
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());
    auto result = std::make_shared<clsOtherResultData>();
    result->Result = " 01:02:03 ";
    result->CourseName = " M21 ";
    ASSERT_TRUE(table.AddOtherResultData(result));
    EXPECT_EQ(result->Result, "1:02:03");
    EXPECT_EQ(result->CourseName, "M21");
}

// The replacement carries no name, and Taro must not be carried over from the old entry. As with
// loading, the replaced key moves to the end, so K1 goes from position 1 to 2.
TEST(OtherDataTableAppend, NewOverrideOfAReadReplacesTheOldOne)
{
    OtherFolder folder;
    WriteCp932Lines(folder.File(), {"SpecificData: UniqueKey=K1;NameData=Taro,A;", "SpecificData: UniqueKey=K2;"});
    clsOtherDataTable table;
    table.OpenFolder(folder.dir.path());
    const auto replacement = Override("K1", true, std::nullopt, nullptr);
    ASSERT_TRUE(table.AddSpecificData(replacement));
    ASSERT_EQ(table.SpecificDataTable().Count(), 2);
    EXPECT_EQ(table.SpecificData("K1"), replacement);
    EXPECT_EQ(*table.SpecificDataTable().Item(2), replacement);
}

// The folder standing where the file should be makes opening for writing fail, whatever rights the
// test runs with.
TEST(OtherDataTableAppend, FailureIsReportedWithTheSystemTextAndChangesNothing)
{
    OtherFolder folder;
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("Other.txt")); // a folder where the file should be
    ScriptedPrompts prompts;
    clsOtherDataTable table(&prompts);
    table.OpenFolder(folder.dir.path());

    const FileResult overrideResult = table.AddSpecificData(Override("K1", true, std::nullopt, nullptr));
    auto result = std::make_shared<clsOtherResultData>();
    result->Result = "DNF";
    const FileResult resultResult = table.AddOtherResultData(result);

    EXPECT_FALSE(overrideResult);
    EXPECT_FALSE(resultResult);
    EXPECT_FALSE(overrideResult.errorText.isEmpty());
    // Two messages for two failed appends also show that OpenFolder said nothing about the folder
    // in the file's place.
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text, overrideResult.errorText);
    EXPECT_EQ(prompts.messages[0].title, "TARVEL 2");
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::None);
    EXPECT_EQ(prompts.messages[0].buttons, Prompts::Buttons::Ok);
    EXPECT_EQ(table.SpecificDataTable().Count(), 0);
    EXPECT_EQ(table.OtherResultDataList().Count(), 0);
}

TEST(OtherDataTableAppend, AppendWithoutAFolderIsRefused)
{
    ScriptedPrompts prompts;
    clsOtherDataTable table(&prompts);
    const QString rootFile = QStringLiteral("/Other.txt");
    // An empty folder name joined with "/Other.txt" would point at the root. Such a file may exist
    // on the machine already, so the test compares before and after instead of demanding that it
    // is absent.
    const bool existedBefore = QFileInfo::exists(rootFile);

    EXPECT_FALSE(table.AddSpecificData(Override("K1", true, std::nullopt, nullptr)));
    auto result = std::make_shared<clsOtherResultData>();
    EXPECT_FALSE(table.AddOtherResultData(result));
    // A null override is refused with a message as well, which makes three refusals and three
    // messages.
    EXPECT_FALSE(table.AddSpecificData(nullptr));

    EXPECT_EQ(prompts.messages.size(), 3);
    EXPECT_EQ(table.SpecificDataTable().Count(), 0);
    EXPECT_EQ(table.OtherResultDataList().Count(), 0);
    EXPECT_EQ(QFileInfo::exists(rootFile), existedBefore);
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("Other.txt")));
}

} // namespace
