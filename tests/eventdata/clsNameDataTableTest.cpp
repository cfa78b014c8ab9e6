/*
 * Checks how runner records keyed by card number are read from, and appended to, the Name.csv
 * files of a program folder and a data folder. A test fills temporary folders, constructs a table
 * on the program folder and calls OpenFolder with the data folder, which reads both files. Results
 * show in a merged table, which NameData looks up, and in one table per folder. Append tests also
 * compare raw file bytes, and several open a second table on the same folders to show that memory
 * and file agree. Messages meant for the user are collected in ScriptedPrompts and counted.
 */
#include "clsNameDataTable.h"

#include "Cp932Codec.h"
#include "Cp932TestFiles.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The refusal text is compared whole, line break and inner blanks included. It gives 氏名 as the
// second title, although 名前 is accepted too and is the title an append writes.
const QString kHeaderMessage = QStringLiteral(
    "Name.csv の１行目は\n  \" Ｅカード番号,氏名,所属 \"\nでなければなりません。");
// "Ｅカード番号,名前,所属" in CP932.
const QByteArray kWrittenHeader("\x82\x64\x83\x4a\x81\x5b\x83\x68\x94\xd4\x8d\x86,\x96\xbc\x91\x4f,"
                                "\x8f\x8a\x91\xae\r\n");

// Tests keep the returned pointer and compare it with what the table hands back, so equality there
// means the same object, not just equal fields.
std::shared_ptr<clsNameData> Name(qint32 number, const QString& runner, const QString& club)
{
    auto record = std::make_shared<clsNameData>();
    record->EcardNo = number;
    record->RunnerName = runner;
    record->ClubName = club;
    return record;
}

// A program folder and a data folder, each in a temporary folder.
struct Folders
{
    // Deletes the whole tree when the struct goes out of scope, so a Folders object must live as
    // long as its files are needed.
    QTemporaryDir root;
    QString app;
    QString data;
    Folders()
    {
        // Makes the folders only. No Name.csv exists until a test writes one, which the tests for
        // missing files and for a first append depend on.
        QDir(root.path()).mkdir("app");
        QDir(root.path()).mkdir("data");
        app = root.filePath("app");
        data = root.filePath("data");
    }
    QString AppFile() const { return QDir(app).filePath("Name.csv"); }
    QString DataFile() const { return QDir(data).filePath("Name.csv"); }
};

} // namespace

// A half-width E counts as Ｅ, but a small e does not, so the fold changes width and not letter
// case. The second and third titles each have two accepted spellings among these cases.
TEST(clsNameDataTable, HeaderTitlesAreCheckedAfterTheFullWidthFold)
{
    struct Case
    {
        QString header;
        bool accepted;
    };
    // Three titles are needed and further columns are ignored, so 備考 does no harm. Titles are not
    // trimmed: the blank before 氏名 is enough to refuse the file. With semicolons the line has no
    // commas to split at and so no second title.
    const std::vector<Case> cases = {
        {"Ｅカード番号,名前,所属", true},
        {"Eカード番号,名前,所属", true},
        {"Ｅカード,氏名,クラブ名", true},
        {"Ｅカード番号,名前,所属,備考", true},
        {"カード番号,名前,所属", false},
        {"Ｅカード, 氏名,所属", false},
        {"eカード番号,名前,所属", false},
        {"Ｅカード番号,名前", false},
        {"Ｅカード番号;名前;所属", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        Folders folders;
        // Card 123 is the probe: it can be found only if the header was accepted and reading went
        // on to the next line.
        WriteCp932(folders.DataFile(), c.header + "\r\n123,Taro,Club\r\n");
        ScriptedPrompts prompts;
        clsNameDataTable table(folders.app, &prompts);
        table.OpenFolder(folders.data);
        EXPECT_EQ(table.NameData(123) != nullptr, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(prompts.messages.isEmpty());
        } else {
            // One message, not two, because the program folder has no Name.csv and a missing file
            // is silent. The assertion stops the test before messages[0] is read from an empty
            // list.
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].text, kHeaderMessage);
            EXPECT_EQ(prompts.messages[0].title, "TARVEL 2");
            EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::None);
            EXPECT_EQ(prompts.messages[0].buttons, Prompts::Buttons::Ok);
            EXPECT_EQ(table.DataFolderNameDataTable().Count(), 0);
        }
    }
}

// Of the 13 lines after the header, four store nothing: card 0, the blank line, abc, and
// 4294967296, which is 2^32 and does not fit a qint32. Card 123 comes twice and counts once, which
// leaves the eight expected records.
TEST(clsNameDataTable, RecordLinesFollowTheLoaderRules)
{
    Folders folders;
    // Missing fields become empty texts and a fourth field is dropped. In the line for 77 the
    // number may have blanks around it, the runner keeps his, and the club loses the trailing one.
    // A lone LF ends a line as CR LF does, and the last line needs no break.
    WriteCp932(folders.DataFile(), "Ｅカード番号,名前,所属\r\n"
                                   "123,Taro,Club A\r\n"
                                   "0,Nobody,X\r\n"
                                   "\r\n"
                                   "55,Hanako\r\n"
                                   "56\r\n"
                                   " 77 , Ken ,Club \r\n"
                                   "88,山田 太郎,東京ＯＬ\r\n"
                                   "99,A,B,C\r\n"
                                   "abc,X,Y\r\n"
                                   "4294967296,Big,Z\r\n"
                                   "123,Jiro,Club B\r\n"
                                   "66,Lone,LF\n"
                                   "67,Last,NoBreak");
    clsNameDataTable table(folders.app);
    table.OpenFolder(folders.data);

    struct Expected
    {
        qint32 number;
        QString runner;
        QString club;
    };
    // Listed in table order, since the loop below checks positions as well as contents.
    const std::vector<Expected> expected = {
        {55, "Hanako", ""},   {56, "", ""},   {77, " Ken ", "Club"},    {88, "山田 太郎", "東京ＯＬ"},
        {99, "A", "B"},       {123, "Jiro", "Club B"}, {66, "Lone", "LF"}, {67, "Last", "NoBreak"},
    };
    // Replacing moves a record to the end: 123 now stands after 99.
    ASSERT_EQ(table.NameDataTable().Count(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.number);
        const auto record = table.NameData(e.number);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->EcardNo, e.number);
        EXPECT_EQ(record->RunnerName, e.runner);
        EXPECT_EQ(record->ClubName, e.club);
        // An integer given to Item is a position counted from 1, while a string is the key. The
        // first expected record, card 55, is thus both Item(1) and Item("55").
        EXPECT_EQ(table.NameDataTable().Item(int(i) + 1).value(), record);
        EXPECT_EQ(table.DataFolderNameDataTable().Item(QString::number(e.number)).value(), record);
    }
    EXPECT_EQ(table.NameData(0), nullptr);
    EXPECT_EQ(table.ApplicationFolderNameDataTable().Count(), 0);
}

// Card 123 stands in both files and card 200 only in the program folder, so the merged table must
// take one record from each file. The per-folder tables still show what their own file said.
TEST(clsNameDataTable, DataFolderRecordWinsInTheMergedTable)
{
    Folders folders;
    WriteCp932(folders.AppFile(), "Ｅカード番号,名前,所属\r\n123,AppName,AppClub\r\n200,Shared,S\r\n");
    WriteCp932(folders.DataFile(), "Ｅカード番号,名前,所属\r\n123,DataName,DataClub\r\n");
    clsNameDataTable table(folders.app);
    table.OpenFolder(folders.data);

    EXPECT_EQ(table.FolderName(), folders.data);
    EXPECT_EQ(table.NameData(123)->RunnerName, "DataName");
    EXPECT_EQ(table.NameData(200)->RunnerName, "Shared");
    EXPECT_EQ(table.ApplicationFolderNameDataTable().Item("123").value()->RunnerName, "AppName");
    // Compares pointers: the merged table shares the record object with the folder's table instead
    // of holding a copy.
    EXPECT_EQ(table.DataFolderNameDataTable().Item("123").value(), table.NameData(123));
    EXPECT_FALSE(table.DataFolderNameDataTable().Contains("200"));

    // Clear forgets the folder name along with the records, so OpenFolder has to run again before
    // anything can be appended to the data folder.
    table.Clear();
    EXPECT_EQ(table.NameDataTable().Count(), 0);
    EXPECT_EQ(table.ApplicationFolderNameDataTable().Count(), 0);
    EXPECT_EQ(table.FolderName(), QString());
}

// The two files are judged separately. The program file lacks the Ｅ in its first title and costs
// one message, yet card 2 from the data folder is still loaded.
TEST(clsNameDataTable, BadHeaderInOneFileStillReadsTheOther)
{
    Folders folders;
    WriteCp932(folders.AppFile(), "カード番号,名前,所属\r\n1,App,A\r\n");
    WriteCp932(folders.DataFile(), "Ｅカード番号,名前,所属\r\n2,Data,D\r\n");
    ScriptedPrompts prompts;
    clsNameDataTable table(folders.app, &prompts);
    table.OpenFolder(folders.data);
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(table.NameData(1), nullptr);
    ASSERT_TRUE(table.NameData(2));

    // Missing and empty files give no message.
    Folders quiet;
    // Opening for writing creates a file of zero bytes, and the temporary QFile closes it at the
    // end of the statement. The program folder is left without a file, so one OpenFolder call
    // meets both the empty and the missing case.
    QFile(quiet.DataFile()).open(QIODevice::WriteOnly);
    ScriptedPrompts none;
    clsNameDataTable empty(quiet.app, &none);
    empty.OpenFolder(quiet.data);
    EXPECT_TRUE(none.messages.isEmpty());
    EXPECT_EQ(empty.NameDataTable().Count(), 0);

    // The names match exactly as spelled: a "name.csv" is no name file.
    Folders otherCase;
    // On a file system that ignores case, a plain open of Name.csv would find these files, so the
    // spelling has to be checked apart from opening.
    WriteCp932(QDir(otherCase.app).filePath("NAME.CSV"), "Ｅカード番号,名前,所属\r\n1,App,A\r\n");
    WriteCp932(QDir(otherCase.data).filePath("name.csv"), "Ｅカード番号,名前,所属\r\n2,Data,D\r\n");
    clsNameDataTable spelled(otherCase.app, &none);
    spelled.OpenFolder(otherCase.data);
    EXPECT_TRUE(none.messages.isEmpty());
    EXPECT_EQ(spelled.NameDataTable().Count(), 0);
}

// The first append has to create the file, write the header and then the record. The later lookups
// show that it also enters the record into the merged and data folder tables, without a reopen.
TEST(clsNameDataTable, AppendCreatesTheFileWithItsHeaderAndReadsBack)
{
    Folders folders;
    ScriptedPrompts prompts;
    clsNameDataTable table(folders.app, &prompts);
    table.OpenFolder(folders.data);
    const auto record = Name(1234, "山田", "東京ＯＬ");
    ASSERT_TRUE(table.AddToDataFolder(record));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(ReadBytes(folders.DataFile()), kWrittenHeader + "1234,\x8e\x52\x93\x63,\x93\x8c\x8b\x9e\x82\x6e\x82\x6b\r\n");
    EXPECT_EQ(table.NameData(1234), record);
    EXPECT_EQ(table.DataFolderNameDataTable().Item("1234").value(), record);
    EXPECT_FALSE(table.ApplicationFolderNameDataTable().Contains("1234"));

    // A second append for the same card adds a line and leaves the old one in place. On reopening,
    // the later line wins, so Jiro replaces the first name.
    ASSERT_TRUE(table.AddToDataFolder(Name(1234, "Jiro", "B")));
    clsNameDataTable reopened(folders.app, &prompts);
    reopened.OpenFolder(folders.data);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(reopened.NameData(1234)->RunnerName, "Jiro");
}

// The header depends on the file having no content, not on the file being absent. Without it, the
// next open would take the record line for a header and refuse the file.
TEST(clsNameDataTable, AppendToAnEmptyFileWritesTheHeaderFirst)
{
    Folders folders;
    QFile(folders.DataFile()).open(QIODevice::WriteOnly);
    clsNameDataTable table(folders.app);
    table.OpenFolder(folders.data);
    ASSERT_TRUE(table.AddToDataFolder(Name(5, "A", "B")));
    EXPECT_EQ(ReadBytes(folders.DataFile()), kWrittenHeader + "5,A,B\r\n");
}

// These bytes must survive decoding and encoding unchanged, or an append would alter names it had
// only read. The literal is split before B because a hex escape takes in every hex digit that
// follows, and B is one.
TEST(clsNameDataTable, WindowsSingleBytesReadAndAppendBackByteForByte)
{
    // 0x80, 0xA0 and 0xFD-0xFF, as a name file written on Windows may hold them.
    const QByteArray line("5,A\x80\xA0" "B,\xFD\xFE\xFF\r\n");
    Folders folders;
    WriteBytes(folders.DataFile(), kWrittenHeader + line);
    clsNameDataTable table(folders.app);
    table.OpenFolder(folders.data);
    const auto read = table.NameData(5);
    ASSERT_NE(read, nullptr);
    // Byte 0x80 becomes U+0080, 0xA0 becomes U+F8F0, and 0xFD to 0xFF become U+F8F1 to U+F8F3. A
    // distinct character for each byte is what makes the way back possible.
    EXPECT_EQ(read->RunnerName, QString("A") + QChar(0x80) + QChar(0xF8F0) + "B");
    EXPECT_EQ(read->ClubName, QString(QChar(0xF8F1)) + QChar(0xF8F2) + QChar(0xF8F3));

    // Builds a new record from the decoded texts, so the append has to encode them again. The file
    // must then hold the same line twice.
    ASSERT_TRUE(table.AddToDataFolder(Name(5, read->RunnerName, read->ClubName)));
    EXPECT_EQ(ReadBytes(folders.DataFile()).toHex(' '), (kWrittenHeader + line + line).toHex(' '));
}

TEST(clsNameDataTable, AppendedFieldsAreStoredAsAReopenReadsThem)
{
    struct Case
    {
        const char* name;
        QString runner;
        QString club;
        QByteArray line;
        QString storedRunner;
        QString storedClub;
    };
    // A comma inside a name becomes the full-width one, which does not split fields. CR and LF are
    // replaced one by one, so "A\r\nB" gets two blanks. Trailing blanks of the club do reach the
    // file, but the stored text drops them, as a read would.
    const std::vector<Case> cases = {
        {"comma in the name", "Suzuki, Ichiro", "Club", "7,Suzuki\x81\x43 Ichiro,Club\r\n",
         QStringLiteral("Suzuki， Ichiro"), "Club"},
        {"line breaks", "A\r\nB", "C\nD", "7,A  B,C D\r\n", "A  B", "C D"},
        {"blanks at the ends", " Ken ", "Club  ", "7, Ken ,Club  \r\n", " Ken ", "Club"},
        {"not in the code page", QStringLiteral("Ren\u00e9"), "X", "7,Ren?,X\r\n", "Ren?", "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        clsNameDataTable table(folders.app);
        table.OpenFolder(folders.data);
        const auto record = Name(7, c.runner, c.club);
        ASSERT_TRUE(table.AddToDataFolder(record));
        EXPECT_EQ(ReadBytes(folders.DataFile()), kWrittenHeader + c.line);
        // A successful append rewrites the fields of the caller's own record, so the caller sees
        // the stored texts and not the ones passed in.
        EXPECT_EQ(record->RunnerName, c.storedRunner);
        EXPECT_EQ(record->ClubName, c.storedClub);
        EXPECT_EQ(table.NameData(7), record);

        clsNameDataTable reopened(folders.app);
        reopened.OpenFolder(folders.data);
        ASSERT_EQ(reopened.NameDataTable().Count(), 1);
        EXPECT_EQ(reopened.NameData(7)->RunnerName, record->RunnerName);
        EXPECT_EQ(reopened.NameData(7)->ClubName, record->ClubName);
    }
}

TEST(clsNameDataTable, RefusedOrFailedAppendsChangeNothing)
{
    // Tests may run as root, which write-protection does not stop: a "Name.csv" that is a
    // folder cannot be opened by anyone.
    Folders folders;
    WriteCp932(folders.DataFile(), "Ｅカード番号,名前,所属\r\n9,Before,Old\r\n");
    ScriptedPrompts prompts;
    clsNameDataTable table(folders.app, &prompts);
    table.OpenFolder(folders.data);
    // The table already holds card 9 when the file is swapped for a folder, so the failing append
    // has a record it could wrongly replace. The rename must come first, as mkdir fails while the
    // name is taken.
    ASSERT_TRUE(QDir(folders.data).rename("Name.csv", "Name.bak"));
    ASSERT_TRUE(QDir(folders.data).mkdir("Name.csv"));

    const auto failed = Name(9, "After", "New");
    const FileResult result = table.AddToDataFolder(failed);
    EXPECT_FALSE(result);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, result.errorText);
    EXPECT_FALSE(result.errorText.isEmpty());
    EXPECT_EQ(prompts.messages[0].title, "TARVEL 2");
    EXPECT_EQ(table.NameData(9)->RunnerName, "Before");
    // The caller's record keeps its text after the failure, and the table still answers with the
    // earlier one.
    EXPECT_EQ(failed->RunnerName, "After");

    // Card number 0 would be dropped by the next open.
    Folders clean;
    ScriptedPrompts refused;
    clsNameDataTable fresh(clean.app, &refused);
    fresh.OpenFolder(clean.data);
    // Both append methods refuse card 0 before touching the disk: each gives one message and
    // neither file comes into being.
    EXPECT_FALSE(fresh.AddToDataFolder(Name(0, "Nobody", "X")));
    EXPECT_FALSE(fresh.AddToApplicationFolder(Name(0, "Nobody", "X")));
    EXPECT_EQ(refused.messages.size(), 2);
    EXPECT_FALSE(QFile::exists(clean.DataFile()));
    EXPECT_FALSE(QFile::exists(clean.AppFile()));
    EXPECT_EQ(fresh.NameDataTable().Count(), 0);

    // No data folder: the empty folder would name the root.
    clsNameDataTable closed(clean.app, &refused);
    // This table never had OpenFolder called, so it has no data folder to write to. Its refusal is
    // the third message in the list shared with the table above.
    EXPECT_FALSE(closed.AddToDataFolder(Name(5, "A", "B")));
    EXPECT_EQ(closed.NameData(5), nullptr);
    EXPECT_EQ(refused.messages.size(), 3);
}

// An append puts its record straight into the merged table, even from the program folder, whereas
// OpenFolder lets the data folder win. Card 123 therefore reads AppName now and DataName after the
// reopen.
TEST(clsNameDataTable, AppendToTheProgramFolderWinsUntilTheNextOpen)
{
    Folders folders;
    WriteCp932(folders.DataFile(), "Ｅカード番号,名前,所属\r\n123,DataName,D\r\n");
    clsNameDataTable table(folders.app);
    table.OpenFolder(folders.data);
    const auto record = Name(123, "AppName", "A");
    ASSERT_TRUE(table.AddToApplicationFolder(record));
    EXPECT_EQ(ReadBytes(folders.AppFile()), kWrittenHeader + "123,AppName,A\r\n");
    EXPECT_EQ(table.NameData(123), record);
    EXPECT_EQ(table.ApplicationFolderNameDataTable().Item("123").value(), record);
    // The data folder's own table is untouched; only the merged view changed its answer.
    EXPECT_EQ(table.DataFolderNameDataTable().Item("123").value()->RunnerName, "DataName");

    table.Clear();
    table.OpenFolder(folders.data);
    EXPECT_EQ(table.NameData(123)->RunnerName, "DataName");
    EXPECT_EQ(table.ApplicationFolderNameDataTable().Item("123").value()->RunnerName, "AppName");
}
