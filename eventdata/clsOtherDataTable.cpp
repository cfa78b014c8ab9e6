/*
 * Reads and extends a text file whose lines have the form "head: key=value;key=value;", holding
 * overrides of card reads and hand-entered results. ParseLine chooses the kind by the head and
 * builds the object; OpenFolder files it. The Add methods go the other way: they build a line,
 * append it, parse it again and copy the outcome into the caller's object before filing that. The
 * line writers and the parsers therefore have to change together.
 */
#include "clsOtherDataTable.h"

#include "ApplicationTitle.h"
#include "CclsSplit.h"
#include "Cp932Codec.h"
#include "DayTime.h"
#include "Prompts.h"
#include "TextForms.h"
#include "TimeText.h"

#include <QDir>
#include <QStringList>
#include <vector>

namespace {

const QString OtherFileName = QStringLiteral("Other.txt");
// Both heads are written and compared letter for letter, so changing one makes the lines already
// in files unreadable.
const QString SpecificDataHead = QStringLiteral("SpecificData");
const QString OtherResultDataHead = QStringLiteral("OtherResultData");

struct LineItem
{
    QString key;
    QString value;
};

// The "key=value" items of a line's rest, in order; empty pieces are left out.
std::vector<LineItem> ParseItems(const QString& rest)
{
    CclsSplit split;
    split.Expression(QStringLiteral(";"), rest);
    std::vector<LineItem> items;
    // Bound is the last index, hence the inclusive loop. The closing ";" of a written line leaves
    // an empty piece, which is skipped.
    for (int i = 0; i <= split.Bound(); ++i) {
        const QString piece = split.Value(i);
        if (piece.isEmpty())
            continue;
        LineItem item;
        // Only the first "=" separates, so "CourseName=A=B" gives the key "CourseName" and the
        // value "A=B".
        SplitAtFirst(piece, QStringLiteral("="), item.key, item.value, true);
        items.push_back(item);
    }
    return items;
}

// The file holds no card number here, so EcardNo stays 0. An empty value still gives a record, not
// null.
std::shared_ptr<clsNameData> ParseNameData(const QString& value)
{
    auto record = std::make_shared<clsNameData>();
    record->RunnerName = GetToken(value, 1, QStringLiteral(","));
    record->ClubName = GetToken(value, 2, QStringLiteral(","));
    return record;
}

bool ParseFlag(const QString& value)
{
    // Other spellings, such as "TRUE" or "1", count as false.
    return value == QStringLiteral("True") || value == QStringLiteral("true");
}

// Items may come in any order; unknown keys are ignored and a repeated key keeps its last value.
std::shared_ptr<clsSpecificData> ParseSpecificData(const QString& rest)
{
    auto data = std::make_shared<clsSpecificData>();
    for (const LineItem& item : ParseItems(rest)) {
        if (item.key == QStringLiteral("UniqueKey")) {
            data->EcardTagUniqueKey = item.value;
        } else if (item.key == QStringLiteral("NameData")) {
            data->NameData = ParseNameData(item.value);
        } else if (item.key == QStringLiteral("CourseList")) {
            // The list is set even when no name remains, and that differs from having no
            // CourseList item: with an empty list the result manager files the read in no class,
            // without one its normal rule applies. "A, ,B" gives A and B.
            QStringList list;
            for (const QString& part : item.value.split(QLatin1Char(','))) {
                const QString name = TrimBlanks(part);
                if (!name.isEmpty())
                    list.append(name);
            }
            data->CourseList = list;
        } else if (item.key == QStringLiteral("NotCompete")) {
            data->IsNotCompete = ParseFlag(item.value);
        }
    }
    return data;
}

std::shared_ptr<clsOtherResultData> ParseOtherResultData(const QString& rest)
{
    auto data = std::make_shared<clsOtherResultData>();
    for (const LineItem& item : ParseItems(rest)) {
        if (item.key == QStringLiteral("CourseName")) {
            data->CourseName = item.value;
        } else if (item.key == QStringLiteral("NameData")) {
            data->NameData = ParseNameData(item.value);
        } else if (item.key == QStringLiteral("NotCompete")) {
            data->IsNotCompete = ParseFlag(item.value);
        } else if (item.key == QStringLiteral("Result")) {
            // Ranking finds ties by comparing Result texts, so times are brought to one spelling:
            // "1:05:00" and "01:05:00" must not get different places. A text that is no time, such
            // as "DNF", stays as it is.
            data->Result = DayTimes::ReadDateTime(item.value)
                ? NormalizeTimeText(item.value, false, QStringLiteral("h:nn:ss"))
                : item.value;
        }
    }
    return data;
}

// At most one of the two is set; both are null for a line with an unknown head.
struct ParsedLine
{
    std::shared_ptr<clsSpecificData> specificData;
    std::shared_ptr<clsOtherResultData> otherResultData;
};

ParsedLine ParseLine(const QString& line)
{
    QString head;
    QString rest;
    // Splitting at the first colon leaves those of a time alone: "OtherResultData:
    // Result=1:02:03;" keeps "1:02:03" in the rest.
    SplitAtFirst(line, QStringLiteral(":"), head, rest, true);
    if (head == SpecificDataHead)
        return {ParseSpecificData(rest), nullptr};
    if (head == OtherResultDataHead)
        return {nullptr, ParseOtherResultData(rest)};
    return {};
}

// A value as it may stand in an item: no line breaks, no item separator.
QString CleanValue(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Otherwise a text such as "A;NotCompete=True" would be read back as a value and a separate
    // flag.
    text.replace(QLatin1Char(';'), QChar(0xFF1B));
    return text;
}

// A name or club: also no field separator.
QString CleanNameField(const QString& text)
{
    QString clean = CleanValue(text);
    clean.replace(QLatin1Char(','), QChar(0xFF0C));
    return clean;
}

// A null name is written as "NameData=,;" and comes back as a record with empty texts. Callers
// that must keep "no name" apart from "empty name" have to leave the item out, as SpecificDataLine
// does.
QString NameDataItem(const std::shared_ptr<clsNameData>& name)
{
    const QString runner = name ? CleanNameField(name->RunnerName) : QString();
    const QString club = name ? CleanNameField(name->ClubName) : QString();
    return QStringLiteral("NameData=") + runner + QLatin1Char(',') + club + QLatin1Char(';');
}

QString SpecificDataLine(const clsSpecificData& data)
{
    QString line = SpecificDataHead + QStringLiteral(": UniqueKey=") + CleanValue(data.EcardTagUniqueKey)
        + QLatin1Char(';');
    // An absent item means that the override does not touch the name, so the runner's linked name
    // record still shows. The course list below is left out for the same reason when it is not
    // set.
    if (data.NameData)
        line += NameDataItem(data.NameData);
    if (data.CourseList) {
        QStringList names;
        for (const QString& name : *data.CourseList)
            names.append(CleanValue(name));
        line += QStringLiteral("CourseList=") + names.join(QLatin1Char(',')) + QLatin1Char(';');
    }
    if (data.IsNotCompete)
        line += QStringLiteral("NotCompete=True;");
    return line;
}

QString OtherResultDataLine(const clsOtherResultData& data)
{
    QString line = OtherResultDataHead + QStringLiteral(": Result=") + CleanValue(data.Result)
        + QStringLiteral(";CourseName=") + CleanValue(data.CourseName) + QLatin1Char(';')
        + NameDataItem(data.NameData);
    // Written only when true, since a new clsOtherResultData starts with false.
    if (data.IsNotCompete)
        line += QStringLiteral("NotCompete=True;");
    return line;
}

// The line as a reopen reads it back: through the code page and the loader's own parsing.
ParsedLine ReadBack(const QString& line)
{
    return ParseLine(Cp932::Decode(Cp932::Encode(line)));
}

// The name record read back, keeping the caller's card number; a new object, so a record that
// other tables share is never changed.
std::shared_ptr<clsNameData> StoredName(const std::shared_ptr<clsNameData>& readBack,
                                        const std::shared_ptr<clsNameData>& given)
{
    if (!readBack)
        return nullptr;
    auto stored = std::make_shared<clsNameData>(*readBack);
    // The line does not carry the card number, so it comes from the given record. After a reopen
    // it is 0.
    stored->EcardNo = given ? given->EcardNo : 0;
    return stored;
}

} // namespace

clsOtherDataTable::clsOtherDataTable(Prompts* prompts)
    : m_prompts(prompts)
{
}

void clsOtherDataTable::Clear()
{
    m_specificDataTable.Clear();
    m_otherResultDataList.Clear();
}

QString clsOtherDataTable::OtherFilePath() const
{
    return QDir(mFolderName).filePath(OtherFileName);
}

void clsOtherDataTable::OpenFolder(const QString& DataFolder)
{
    mFolderName = DataFolder;
    if (mFolderName.isEmpty())
        return;
    // Nothing when the file is missing or no regular file.
    DataTextFile::ForEachLine(OtherFilePath(), [this](const QString& line) {
        const ParsedLine parsed = ParseLine(line);
        // An override replaces the earlier one of its key, while results are added without a key,
        // so equal lines all stay.
        if (parsed.specificData)
            m_specificDataTable.Replace(parsed.specificData, parsed.specificData->EcardTagUniqueKey);
        else if (parsed.otherResultData)
            m_otherResultDataList.Add(parsed.otherResultData);
    });
}

std::shared_ptr<clsSpecificData> clsOtherDataTable::SpecificData(const QString& EcardUniqueKey) const
{
    return m_specificDataTable.Item(EcardUniqueKey).value_or(nullptr);
}

FileResult clsOtherDataTable::Fail(const QString& text) const
{
    if (m_prompts)
        m_prompts->Message(text, ApplicationTitle(), Prompts::Icon::None, Prompts::Buttons::Ok);
    return FileResult::Failure(text);
}

FileResult clsOtherDataTable::AppendLine(const QString& line)
{
    // The folder is the one OpenFolder was last given; Clear does not reset it.
    if (mFolderName.isEmpty())
        return Fail(QStringLiteral("フォルダが指定されていません。"));
    const FileResult written = DataTextFile::AppendLine(OtherFilePath(), line);
    // The failure is shown here, so the Add methods just pass it on without a second message.
    if (!written)
        return Fail(written.errorText);
    return written;
}

FileResult clsOtherDataTable::AddSpecificData(const std::shared_ptr<clsSpecificData>& NewSpecificData)
{
    if (!NewSpecificData)
        return Fail(QStringLiteral("データがありません。"));
    const QString line = SpecificDataLine(*NewSpecificData);
    const FileResult written = AppendLine(line);
    if (!written)
        return written;

    // Not null, because the line starts with the SpecificData head and ParseLine makes an object
    // for it.
    const std::shared_ptr<clsSpecificData> stored = ReadBack(line).specificData;
    NewSpecificData->EcardTagUniqueKey = stored->EcardTagUniqueKey;
    NewSpecificData->IsNotCompete = stored->IsNotCompete;
    NewSpecificData->CourseList = stored->CourseList;
    NewSpecificData->NameData = StoredName(stored->NameData, NewSpecificData->NameData);
    // Filed under the key as read back, not as given, so a lookup finds the same entry now and
    // after a reopen.
    m_specificDataTable.Replace(NewSpecificData, NewSpecificData->EcardTagUniqueKey);
    return written;
}

FileResult clsOtherDataTable::AddOtherResultData(const std::shared_ptr<clsOtherResultData>& NewOtherResultData)
{
    if (!NewOtherResultData)
        return Fail(QStringLiteral("データがありません。"));
    const QString line = OtherResultDataLine(*NewOtherResultData);
    const FileResult written = AppendLine(line);
    if (!written)
        return written;

    const std::shared_ptr<clsOtherResultData> stored = ReadBack(line).otherResultData;
    // DataIndex is not part of the line and keeps the caller's value.
    NewOtherResultData->CourseName = stored->CourseName;
    NewOtherResultData->IsNotCompete = stored->IsNotCompete;
    NewOtherResultData->Result = stored->Result;
    NewOtherResultData->NameData = StoredName(stored->NameData, NewOtherResultData->NameData);
    m_otherResultDataList.Add(NewOtherResultData);
    return written;
}
