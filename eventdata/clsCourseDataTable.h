#pragma once
// The classes of the open event in the order of the data folder's "Course.txt": reads that
// file, parses class lines and rewrites the file. Owned by the main window; read by the
// results, the views, the export and the class-settings dialog.
#include "DataTextFile.h"
#include "KeyedCollection.h"
#include "clsEcardCourseData.h"

#include <QString>
#include <memory>
#include <vector>

class Prompts;

class clsCourseDataTable
{
public:
    using CourseCollection = KeyedCollection<std::shared_ptr<clsEcardCourseData>>;

    // prompts shows the failure of a rewrite; it may be null (no message).
    explicit clsCourseDataTable(Prompts* prompts = nullptr);

    // Empties the class list; the folder stays.
    void Clear();

    const CourseCollection& CourseList() const { return m_courseList; }

    // Puts back the classes of an earlier CourseList().Items(): the list is emptied, then holds
    // those very objects in their order under their names (a null, or a name met before, is
    // skipped). The folder stays.
    void Restore(const std::vector<std::shared_ptr<clsEcardCourseData>>& Courses);

    // Rewrites "Course.txt" in the folder from the list, one line per class, first alternative
    // of each position only. A failure is shown and returned; the old file stays whole.
    FileResult Save();

    // Parses one class line "name,start,control...,finish" and appends the class when it has a
    // name, at least a start and a finish, at most 50 controls, numeric codes within 32 bits and
    // a name not yet in the list. True when the class was added.
    bool AddByString(const QString& Expression);

    // Remembers the folder and adds every usable line of its "Course.txt" (not cleared first).
    void OpenFolder(const QString& DataFolder);

    qint32 CourseCount() const { return m_courseList.Count(); }

    // The class at a 1-based position; null when out of range.
    std::shared_ptr<clsEcardCourseData> CourseData(int ID) const;
    // The class of that name (a-z folded); null when not in the list.
    std::shared_ptr<clsEcardCourseData> CourseData(const QString& ID) const;

    QString FolderName() const { return mFolderName; }

private:
    QString CourseFilePath() const;

    Prompts* m_prompts;
    QString mFolderName;
    CourseCollection m_courseList;
};
