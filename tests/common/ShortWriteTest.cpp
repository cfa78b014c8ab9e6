// Every store that appends to a file, cut short by the file-size limit: the file stays byte for
// byte as it was, a reload finds no part-written record, the reason is the system's, and the
// next append after the limit lifts writes one whole record.
#include "AccountStore.h"
#include "CardTextLine.h"
#include "Cp932Codec.h"
#include "EcardFile.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "TextFileReader.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

// One store under test, with its file and the actions on it. The functions capture the stores and
// paths local to the test by reference, so a Case must not outlive them.
struct Case
{
    const char* name;
    QString path;
    // Empty means that the file does not exist at the start; after the failed append it must then
    // be absent again, not left behind empty.
    QByteArray before;
    std::function<FileResult()> append;
    // After the limit lifts: writes the record that failed.
    std::function<bool()> again;
    // The records a fresh load of the file finds.
    std::function<int()> records;
};

// Builds a card read from a fixed line in which just the card number varies, so two reads with
// different numbers are otherwise alike.
std::shared_ptr<clsEcardTagData> CardRead(qint32 card)
{
    return std::make_shared<clsEcardTagData>(ReadOfCardLine(CardTextLine(
        QStringLiteral("25/12/02 10:11:12"), card, QStringLiteral("0, 00:00:00, 31, 00:10:00, 100, 00:30:00"))));
}

} // namespace

TEST(ShortWrite, AnAppendCutShortLeavesEveryStoreAsItWas)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString event = root.path() + QStringLiteral("/event/");
    const QString program = root.path() + QStringLiteral("/program/");
    const QString config = root.path() + QStringLiteral("/config/");
    for (const QString& folder : {event, program, config})
        ASSERT_TRUE(QDir().mkpath(folder));

    // The same object serves the failed append and the retry: RetryUnwritten takes no arguments,
    // so it depends on what this object kept from the failure.
    EcardFile ecardFile;
    const auto card = CardRead(5013);
    // The constructor gets the program folder and OpenFolder the event folder, so one table serves
    // two separate Name.csv files.
    clsNameDataTable names(program);
    names.OpenFolder(event);
    clsOtherDataTable other;
    other.OpenFolder(event);
    const AccountStore store(config, QStringLiteral("KEYKEYKEYKEYKEYK"), {});

    const Case cases[] = {
        {"Ecard.txt through the card file", EcardFile::PathIn(event),
         Cp932::Encode(EcardFile::LineOf(*CardRead(5012)) + QStringLiteral("\r\n")),
         [&] { return ecardFile.Append(event, card); },
         [&] { return ecardFile.RetryUnwritten(); },
         [&] {
             // A new stock and a new EcardFile make the count come from the disk and not from what
             // ecardFile holds in memory.
             clsEcardTagStock stock;
             EcardFile().Load(event, stock);
             return int(stock.TagTable().Count());
         }},
        {"Name.csv through the name table", event + QStringLiteral("Name.csv"),
         Cp932::Encode(QStringLiteral("Ｅカード番号,名前,所属\r\n5012,Taro,OLC\r\n")),
         [&] {
             auto record = std::make_shared<clsNameData>();
             record->EcardNo = 5013;
             record->RunnerName = QStringLiteral("Hanako");
             record->ClubName = QStringLiteral("Club");
             return names.AddToDataFolder(record);
         },
         [&] {
             // The record is built anew with the same card number, since this table is asked to
             // add again instead of to retry. The count does not depend on the club name left out
             // here.
             auto record = std::make_shared<clsNameData>();
             record->EcardNo = 5013;
             record->RunnerName = QStringLiteral("Hanako");
             return names.AddToDataFolder(record).ok;
         },
         [&] {
             clsNameDataTable reload(program);
             reload.OpenFolder(event);
             return int(reload.DataFolderNameDataTable().Count());
         }},
        {"a new Name.csv, header and record in one write", program + QStringLiteral("Name.csv"), QByteArray(),
         [&] {
             auto record = std::make_shared<clsNameData>();
             record->EcardNo = 6001;
             record->RunnerName = QStringLiteral("Jiro");
             return names.AddToApplicationFolder(record);
         },
         [&] {
             auto record = std::make_shared<clsNameData>();
             record->EcardNo = 6001;
             return names.AddToApplicationFolder(record).ok;
         },
         [&] {
             clsNameDataTable reload(program);
             reload.OpenFolder(event);
             return int(reload.ApplicationFolderNameDataTable().Count());
         }},
        {"Other.txt through the other-data table", event + QStringLiteral("Other.txt"), QByteArray(),
         [&] {
             auto result = std::make_shared<clsOtherResultData>();
             result->CourseName = QStringLiteral("M21A");
             result->Result = QStringLiteral("DNF");
             return other.AddOtherResultData(result);
         },
         [&] {
             auto result = std::make_shared<clsOtherResultData>();
             result->CourseName = QStringLiteral("M21A");
             result->Result = QStringLiteral("DNF");
             return other.AddOtherResultData(result).ok;
         },
         [&] {
             clsOtherDataTable reload;
             reload.OpenFolder(event);
             return int(reload.OtherResultDataList().Count());
         }},
        {"the folder-choice file through the account store", store.FolderChoiceFile(),
         QByteArray("ev1\tFALSE\r\n"), [&] { return store.AppendFolderChoice(QStringLiteral("ev1"), true); },
         [&] { return store.AppendFolderChoice(QStringLiteral("ev1"), true).ok; },
         [&] {
             // A final line break yields an empty last line, which is not counted:
             // "ev1\tFALSE\r\n" reads as two lines but counts as one record. A file that does not
             // exist counts as zero.
             int count = 0;
             for (const QString& line : ReadTextLines(store.FolderChoiceFile(), false).value_or(QStringList()))
                 count += line.isEmpty() ? 0 : 1;
             return count;
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.before.isEmpty())
            WriteBytes(c.path, c.before);
        // Taken from the disk before the limit applies: 1 for the card file, which starts with
        // card 5012, and 0 where there is no file yet.
        const int recordsBefore = c.records();
        FileResult failed;
        {
            // Leaves room for three bytes past the present content, so the write starts and is
            // then cut short instead of failing at its first byte. The folder-choice file has 11
            // bytes, so its limit is 14. The inner block ends the limit before the checks and the
            // second attempt.
            FileSizeLimit limit(rlim_t(c.before.size() + 3));
            ASSERT_TRUE(limit.ok());
            failed = c.append();
        }
        EXPECT_FALSE(failed.ok);
        // EFBIG is the system's error for growing a file past the size limit. Any clean-up of the
        // part-written bytes must not replace it with another error.
        EXPECT_EQ(failed.errorText, qt_error_string(EFBIG));
        // Guards the check above, which would prove nothing if both texts were merely the
        // fallback.
        EXPECT_NE(failed.errorText, QStringLiteral("Unknown error"));
        if (c.before.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(c.path));
        else
            EXPECT_EQ(ReadBytes(c.path), c.before);
        // A part-written record must not count as a record when the file is loaded again.
        EXPECT_EQ(c.records(), recordsBefore);

        ASSERT_TRUE(c.again());
        // Exactly one more: the failed record is neither lost nor written twice.
        EXPECT_EQ(c.records(), recordsBefore + 1);
        // The old bytes must still lead the file, so the new record was appended and the rest not
        // rewritten. For a file that was new, this holds trivially.
        EXPECT_TRUE(ReadBytes(c.path).startsWith(c.before));
    }
    // The file now holds FALSE and then TRUE for "ev1", so the later line decides.
    EXPECT_EQ(store.ReadFolderChoice(QStringLiteral("ev1")), true);
}
