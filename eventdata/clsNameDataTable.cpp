/*
 * Keeps runners' names by card number, read from two name files and appended to either. OpenFolder
 * loads the program folder's file first and the data folder's second, because a later record
 * replaces an earlier one of the same number in the merged table. Each line goes through
 * ParseRecordLine. Append writes a line first, runs it through the same parser, and only then
 * changes the record and the tables, so memory matches what a reopen would give. OpenFolder does
 * not empty the tables: call Clear first when changing folders, or records of the old folder stay.
 */
#include "clsNameDataTable.h"

#include "ApplicationTitle.h"
#include "Cp932Codec.h"
#include "NumberText.h"
#include "Prompts.h"
#include "TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

const QString NameFileName = QStringLiteral("Name.csv");
// These titles must be among those CheckNameFileHeader accepts, or a file started by Append would
// be refused at the next load.
const QString WrittenHeader = QStringLiteral("Ｅカード番号,名前,所属");

QString HeaderMessage()
{
    return NameFileName + QStringLiteral(" の１行目は\n  \" Ｅカード番号,氏名,所属 \"\nでなければなりません。");
}

// A record from one line of a name file; null when the line holds no usable record.
std::shared_ptr<clsNameData> ParseRecordLine(const QString& rawLine)
{
    const QString line = TrimBlanks(rawLine);
    if (line.isEmpty())
        return nullptr;
    // The first three fields between commas, untrimmed; "" for a field the line does not have.
    QStringView fields[3];
    // "123,Abe" gives "123", then "Abe"; start is then 8, past the size of 7, so the third field
    // stays empty. With "123,Abe," start equals the size and the third field is an empty slice.
    // Text after a third comma is ignored.
    qsizetype start = 0;
    for (QStringView& field : fields) {
        if (start > line.size())
            break;
        qsizetype comma = line.indexOf(u',', start);
        if (comma < 0)
            comma = line.size();
        field = QStringView(line).sliced(start, comma - start);
        start = comma + 1;
    }
    const std::optional<qint32> number = LeadingNumber(fields[0]);
    // Number 0 counts as no record, in line with Append, which refuses it.
    if (!number || *number == 0)
        return nullptr;
    auto record = std::make_shared<clsNameData>();
    record->EcardNo = *number;
    // The fields are views into the local line, so the record needs its own copies.
    record->RunnerName = fields[1].toString();
    record->ClubName = fields[2].toString();
    return record;
}

// A field as it may stand in a record line: no line breaks, no column separator.
QString CleanField(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The parser knows no quoting: a plain comma in a name would push the rest of the name into
    // the club. The full-width comma takes its place.
    text.replace(QLatin1Char(','), QChar(0xFF0C));
    return text;
}

// The one spelling of a key for storing and looking up. It is made from the number, not from the
// file's text, so leading zeros in a file do not matter.
QString KeyOf(qint32 number)
{
    return QString::number(number);
}

} // namespace

clsNameDataTable::clsNameDataTable(const QString& applicationFolder, Prompts* prompts)
    : m_applicationFolder(applicationFolder)
    , m_prompts(prompts)
{
    Clear();
}

void clsNameDataTable::Clear()
{
    m_nameDataTable.Clear();
    m_dataFolderTable.Clear();
    m_applicationFolderTable.Clear();
    mFolderName.clear();
}

// Judges the first three titles by position; further columns are not looked at. Titles are widened
// by ToZenkaku before the comparison, so the expected texts here must be full-width.
bool clsNameDataTable::CheckNameFileHeader(const QString& header)
{
    const QString separator = QStringLiteral(",");
    auto title = [&](int field) {
        return ToZenkaku(GetToken(header, field, separator), true, true, true, true, false);
    };
    const QString card = title(1);
    const QString name = title(2);
    const QString club = title(3);
    return (card == QStringLiteral("Ｅカード") || card == QStringLiteral("Ｅカード番号"))
        && (name == QStringLiteral("氏名") || name == QStringLiteral("名前"))
        && (club == QStringLiteral("クラブ名") || club == QStringLiteral("所属"));
}

void clsNameDataTable::LoadFile(const QString& folder, NameCollection& fileTable)
{
    if (folder.isEmpty())
        return;
    // Nothing when the file is missing or no regular file.
    enum class Stage { Header, Records, BadHeader } stage = Stage::Header;
    QSet<QString> clubs;
    DataTextFile::ForEachLine(QDir(folder).filePath(NameFileName), [&](const QString& line) {
        // The first line alone decides: after a bad header the remaining lines are passed over and
        // no record is taken.
        if (stage == Stage::Header) {
            stage = CheckNameFileHeader(line) ? Stage::Records : Stage::BadHeader;
            return;
        }
        if (stage != Stage::Records)
            return;
        const std::shared_ptr<clsNameData> record = ParseRecordLine(line);
        if (!record)
            return;
        // Many runners share a club: equal club texts share one string.
        if (!record->ClubName.isEmpty()) {
            if (const auto club = clubs.constFind(record->ClubName); club != clubs.constEnd())
                record->ClubName = *club;
            else
                clubs.insert(record->ClubName);
        }
        const QString key = KeyOf(record->EcardNo);
        // Both tables hold the same object, so a change made through one shows in the other. A
        // number that occurs twice in a file keeps its last line.
        m_nameDataTable.Replace(record, key);
        fileTable.Replace(record, key);
    });
    // Shown once, after the reading. A missing file leaves the stage at Header and so gives no
    // message.
    if (stage == Stage::BadHeader && m_prompts)
        m_prompts->Message(HeaderMessage(), ApplicationTitle(), Prompts::Icon::None, Prompts::Buttons::Ok);
}

void clsNameDataTable::OpenFolder(const QString& DataFolder)
{
    mFolderName = DataFolder;
    LoadFile(m_applicationFolder, m_applicationFolderTable);
    LoadFile(mFolderName, m_dataFolderTable);
}

FileResult clsNameDataTable::Fail(const QString& text) const
{
    if (m_prompts)
        m_prompts->Message(text, ApplicationTitle(), Prompts::Icon::None, Prompts::Buttons::Ok);
    return FileResult::Failure(text);
}

FileResult clsNameDataTable::Append(const QString& folder, const std::shared_ptr<clsNameData>& record,
                                    NameCollection& fileTable)
{
    if (!record)
        return Fail(QStringLiteral("名前データがありません。"));
    if (folder.isEmpty())
        return Fail(QStringLiteral("フォルダが指定されていません。"));
    if (record->EcardNo == 0)
        return Fail(QStringLiteral("Ｅカード番号が 0 の名前は登録できません。"));

    const QString line = KeyOf(record->EcardNo) + QLatin1Char(',') + CleanField(record->RunnerName)
        + QLatin1Char(',') + CleanField(record->ClubName);
    // What a reopen reads back: the line after the code page and the loader's own parsing.
    const std::shared_ptr<clsNameData> stored = ParseRecordLine(Cp932::Decode(Cp932::Encode(line)));

    const QString path = QDir(folder).filePath(NameFileName);
    const QFileInfo info(path);
    // A new file gets its header with the first record in one write: both or neither.
    QStringList lines{line};
    // An existing file of zero bytes is treated like a new one, since the loader needs the header
    // as its first line.
    if (!info.exists() || info.size() == 0)
        lines.prepend(WrittenHeader);
    const FileResult written = DataTextFile::AppendLines(path, lines);
    if (!written)
        return Fail(written.errorText);

    // The caller's own object is updated and filed, so caller and tables share it. A name "Abe,
    // Ken" has become "Abe， Ken" by now, and a club "North " has lost its trailing blank.
    record->RunnerName = stored->RunnerName;
    record->ClubName = stored->ClubName;
    const QString key = KeyOf(record->EcardNo);
    m_nameDataTable.Replace(record, key);
    fileTable.Replace(record, key);
    return FileResult::Success();
}

FileResult clsNameDataTable::AddToDataFolder(const std::shared_ptr<clsNameData>& NewNameData)
{
    return Append(mFolderName, NewNameData, m_dataFolderTable);
}

FileResult clsNameDataTable::AddToApplicationFolder(const std::shared_ptr<clsNameData>& NewNameData)
{
    return Append(m_applicationFolder, NewNameData, m_applicationFolderTable);
}

std::shared_ptr<clsNameData> clsNameDataTable::NameData(qint32 EcardNo) const
{
    // Hands out the stored object itself, not a copy.
    return m_nameDataTable.Item(KeyOf(EcardNo)).value_or(nullptr);
}
