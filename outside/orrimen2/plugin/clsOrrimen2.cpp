/*
 * Builds and hands out the parts of the data model. Classes and courses are appended in call order
 * and read back by 1-based index, with null outside the range; neither names nor numbers are
 * checked for duplicates.
 */
#include "clsOrrimen2.h"

#include "clsClassAnalysis.h"
#include "clsCourseData.h"
#include "clsPrintManager.h"

#include <stdexcept>

#ifndef ORRIMEN2_VERSION_TEXT
// A build may define its own text, which must be a string literal for QStringLiteral.
#define ORRIMEN2_VERSION_TEXT "2.16"
#endif

QString clsOrrimen2::Version(bool withBuild) const
{
    const QString version = QStringLiteral(ORRIMEN2_VERSION_TEXT);
    // With the default text this gives "2.16.0", otherwise "2.16".
    return withBuild ? version + QStringLiteral(".0") : version;
}

std::shared_ptr<orrimen::ClassAnalysis> clsOrrimen2::AddClass(const QString& name)
{
    auto added = std::make_shared<clsClassAnalysis>(name);
    m_classes.push_back(added);
    return added;
}

std::shared_ptr<orrimen::CourseData> clsOrrimen2::AddCourse(const qint32& i)
{
    auto added = std::make_shared<clsCourseData>(i);
    m_courses.push_back(added);
    return added;
}

std::shared_ptr<orrimen::ClassAnalysis> clsOrrimen2::ClassItem(int i) const
{
    if (i < 1 || i > ClassCount())
        return nullptr;
    return m_classes[std::size_t(i - 1)];
}

std::shared_ptr<orrimen::CourseData> clsOrrimen2::CourseItem(int i) const
{
    if (i < 1 || i > CourseCount())
        return nullptr;
    return m_courses[std::size_t(i - 1)];
}

std::shared_ptr<orrimen::PrintManager> clsOrrimen2::GetPrintManager()
{
    // Each call makes a new manager working on this same root.
    return std::make_shared<clsPrintManager>(*this);
}
