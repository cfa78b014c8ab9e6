/*
 * Declares the root that owns the whole data model and lends it out. Event and creation data are
 * returned as references to members, so callers change them in place and may use them only while
 * the root lives. Classes and courses are shared pointers, which can outlast it. The file control
 * reads everything back through the root's own interface when it saves.
 */
#pragma once
// The product's root object "Orrimen2.clsOrrimen2": its version, the event and creation data,
// and the classes and courses the system adds, kept exactly as they are set.
#include "Orrimen2Api.h"
#include "clsFileControl.h"

#include <vector>

// Declarations are enough here, as the header only stores shared pointers to these types; the
// source file needs their full definitions to create and convert them.
class clsClassAnalysis;
class clsCourseData;

class clsOrrimen2 : public orrimen::Root
{
public:
    QString Version(bool withBuild) const override;
    orrimen::EventData& EventData() override { return m_eventData; }
    orrimen::MetaData& MetaData() override { return m_metaData; }
    std::shared_ptr<orrimen::ClassAnalysis> AddClass(const QString& name) override;
    std::shared_ptr<orrimen::CourseData> AddCourse(const qint32& i) override;
    int ClassCount() const override { return int(m_classes.size()); }
    std::shared_ptr<orrimen::ClassAnalysis> ClassItem(int i) const override;
    int CourseCount() const override { return int(m_courses.size()); }
    std::shared_ptr<orrimen::CourseData> CourseItem(int i) const override;
    orrimen::FileControl& FileControl() override { return m_fileControl; }
    // A print manager over this root; it must not outlive the root.
    std::shared_ptr<orrimen::PrintManager> GetPrintManager() override;

private:
    class EventDataValues : public orrimen::EventData
    {
    public:
        orrimen::DayValue EventDate() const override { return m_eventDate; }
        void setEventDate(orrimen::DayValue value) override { m_eventDate = value; }
        QString EventName() const override { return m_eventName; }
        void setEventName(const QString& value) override { m_eventName = value; }
        QString FileName() const override { return m_fileName; }
        void setFileName(const QString& value) override { m_fileName = value; }

    private:
        // 0 stands for no date, which the lap file writes as an empty field.
        orrimen::DayValue m_eventDate = 0;
        QString m_eventName;
        QString m_fileName;
    };

    class MetaDataValues : public orrimen::MetaData
    {
    public:
        QString CreateApplication() const override { return m_createApplication; }
        void setCreateApplication(const QString& value) override { m_createApplication = value; }
        orrimen::DayValue CreateDate() const override { return m_createDate; }
        void setCreateDate(orrimen::DayValue value) override { m_createDate = value; }

    private:
        QString m_createApplication;
        // Has no unset form in the lap file: left at 0 it is written as 1899/12/30 00:00:00.
        orrimen::DayValue m_createDate = 0;
    };

    EventDataValues m_eventData;
    MetaDataValues m_metaData;
    // Order matters: it fixes the index for ClassItem and the order of records in the lap file.
    std::vector<std::shared_ptr<clsClassAnalysis>> m_classes;
    std::vector<std::shared_ptr<clsCourseData>> m_courses;
    // Only stores the reference while the root is being constructed. It stays bound to this very
    // object, so the root must remain where it was created.
    clsFileControl m_fileControl{*this};
};
