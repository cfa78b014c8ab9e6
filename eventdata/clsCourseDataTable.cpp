/*
 * Turns the lines of the class file into course objects in a keyed list, and writes that list
 * back. OpenFolder sets the folder that Save later writes to and passes each non-blank line to
 * AddByString. That method checks the whole line before it creates a course, so a rejected line
 * leaves the list unchanged.
 */
#include "clsCourseDataTable.h"

#include "ApplicationTitle.h"
#include "CclsSplit.h"
#include "NumberText.h"
#include "Prompts.h"
#include "TextForms.h"

#include <QDir>
#include <QStringList>
#include <vector>

namespace {

const QString CourseFileName = QStringLiteral("Course.txt");

} // namespace

clsCourseDataTable::clsCourseDataTable(Prompts* prompts)
    : m_prompts(prompts)
{
}

void clsCourseDataTable::Clear()
{
    m_courseList.Clear();
}

void clsCourseDataTable::Restore(const std::vector<std::shared_ptr<clsEcardCourseData>>& Courses)
{
    m_courseList.Clear();
    // The objects come back as they are, with the course numbers they already had.
    for (const auto& course : Courses)
        if (course)
            m_courseList.Add(course, course->CourseName());
}

QString clsCourseDataTable::CourseFilePath() const
{
    return QDir(mFolderName).filePath(CourseFileName);
}

bool clsCourseDataTable::AddByString(const QString& Expression)
{
    CclsSplit split;
    split.Expression(QStringLiteral(","), Expression);
    const int bound = split.Bound();

    const QString name = TrimBlanks(split.Value(0));
    // Bound is the last field's index. "A,31,32,33,40" has bound 4 and so 2 controls, 32 and 33,
    // between start 31 and finish 40.
    const int controlCount = bound - 2;
    if (controlCount < 0 || name.isEmpty())
        return false;
    // A class holds positions 0..51 only: a longer line is unusable.
    if (controlCount > clsEcardCourseData::MaxControlCount)
        return false;
    // The first line with a name wins; later ones are dropped.
    if (m_courseList.Contains(name))
        return false;

    std::vector<qint32> codes;
    codes.reserve(size_t(bound));
    for (int i = 1; i <= bound; ++i) {
        const std::optional<qint32> code = LeadingNumber(TrimBlanks(split.Value(i)));
        if (!code)
            return false; // a code beyond 32 bits makes the line unusable
        codes.push_back(*code);
    }

    auto course = std::make_shared<clsEcardCourseData>();
    course->SetCourseName(name);
    course->SetControlCount(controlCount);
    // With just a start and a finish, as in "A,31,40", the punch checker accepts the read only if
    // the finish entry directly follows the start entry.
    if (controlCount == 0)
        course->SetForbidControl(true);
    // Field i belongs to position i - 1: the start lands on 0 and the finish on controlCount + 1.
    for (int i = 1; i <= bound; ++i)
        course->AddUnitCode(i - 1, codes[size_t(i - 1)]);
    // Taken before the class is added, so the first one gets number 1.
    course->SetCourseNumber(CourseCount() + 1);
    return m_courseList.Add(course, name);
}

void clsCourseDataTable::OpenFolder(const QString& DataFolder)
{
    // An empty name is remembered too, and Save then refuses to write.
    mFolderName = DataFolder;
    if (mFolderName.isEmpty())
        return;
    // Nothing when the file is missing or no regular file.
    const std::optional<QStringList> lines = DataTextFile::ReadLines(CourseFilePath());
    if (!lines)
        return;
    for (const QString& raw : *lines) {
        const QString line = TrimBlanks(raw);
        if (!line.isEmpty())
            AddByString(line);
    }
}

FileResult clsCourseDataTable::Save()
{
    FileResult result;
    if (mFolderName.isEmpty()) {
        result = FileResult::Failure(QStringLiteral("データフォルダが開かれていません。"));
    } else {
        QStringList lines;
        lines.reserve(CourseCount());
        for (const auto& course : m_courseList.Items()) {
            QString line = course->CourseName();
            // Runs up to and including the finish position: a class with 2 controls writes 4 codes
            // after its name.
            for (int p = 0; p <= course->ControlCount() + 1; ++p)
                line += QLatin1Char(',') + QString::number(course->UnitCode(p, 1));
            lines.append(line);
        }
        result = DataTextFile::Rewrite(CourseFilePath(), lines);
    }
    // The message is an extra; the caller gets the failure with or without prompts.
    if (!result && m_prompts)
        m_prompts->Message(result.errorText, ApplicationTitle(), Prompts::Icon::None, Prompts::Buttons::Ok);
    return result;
}

std::shared_ptr<clsEcardCourseData> clsCourseDataTable::CourseData(int ID) const
{
    return m_courseList.Item(ID).value_or(nullptr);
}

std::shared_ptr<clsEcardCourseData> clsCourseDataTable::CourseData(const QString& ID) const
{
    return m_courseList.Item(ID).value_or(nullptr);
}
