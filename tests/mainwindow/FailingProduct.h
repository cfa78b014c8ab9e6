/*
 * Wraps a real analysis root and throws std::runtime_error at one of two points picked by the
 * test. FailingProduct passes its calls on and hands out the real event, course and print objects
 * as they are, but a class fetched by index comes back inside a FailingClass, whose ExtraAnalyze
 * throws. Neither class keeps analysis data of its own, so a value set through a wrapper lands in
 * the real object.
 */
#pragma once
// An analysis root that passes every call to a real one, except the calls a test makes fail:
// listing the classes, or the extra analysis of a chosen class.
#include "Orrimen2Api.h"

#include <stdexcept>

class FailingClass : public orrimen::ClassAnalysis
{
public:
    explicit FailingClass(std::shared_ptr<orrimen::ClassAnalysis> real) : m_real(std::move(real)) {}
    QString Name() const override { return m_real->Name(); }
    int ControlCount() const override { return m_real->ControlCount(); }
    void setControlCount(int value) override { m_real->setControlCount(value); }
    int CourseNum() const override { return m_real->CourseNum(); }
    void setCourseNum(int value) override { m_real->setCourseNum(value); }
    std::shared_ptr<orrimen::LapData> AddLap() override { return m_real->AddLap(); }
    void ExtraAnalyze() override { throw std::runtime_error("ExtraAnalyze failed"); }
    std::optional<double> LegBest(int m) const override { return m_real->LegBest(m); }
    int Count() const override { return m_real->Count(); }
    std::shared_ptr<orrimen::LapData> Item(int j) const override { return m_real->Item(j); }
    int DataSelect() const override { return m_real->DataSelect(); }
    void setDataSelect(int value) override { m_real->setDataSelect(value); }

private:
    std::shared_ptr<orrimen::ClassAnalysis> m_real;
};

class FailingProduct : public orrimen::Root
{
public:
    enum class Fails { ClassList, ExtraAnalyze };

    FailingProduct(std::shared_ptr<orrimen::Root> real, Fails fails) : m_real(std::move(real)), m_fails(fails) {}

    QString Version(bool withBuild) const override { return m_real->Version(withBuild); }
    orrimen::EventData& EventData() override { return m_real->EventData(); }
    orrimen::MetaData& MetaData() override { return m_real->MetaData(); }
    // The new class comes back unwrapped, so ExtraAnalyze called on this pointer runs the real
    // analysis. The throwing one is met by fetching the class through ClassItem.
    std::shared_ptr<orrimen::ClassAnalysis> AddClass(const QString& name) override { return m_real->AddClass(name); }
    std::shared_ptr<orrimen::CourseData> AddCourse(const qint32& i) override { return m_real->AddCourse(i); }
    int ClassCount() const override
    {
        if (m_fails == Fails::ClassList)
            throw std::runtime_error("ClassCount failed");
        return m_real->ClassCount();
    }
    std::shared_ptr<orrimen::ClassAnalysis> ClassItem(int i) const override
    {
        const auto real = m_real->ClassItem(i);
        // The wrapping does not depend on m_fails, which only ClassCount reads. Null is passed on
        // as null, so a caller's check for a missing class still works. Each call makes a new
        // wrapper, so two pointers for the same index differ.
        return real ? std::make_shared<FailingClass>(real) : nullptr;
    }
    int CourseCount() const override { return m_real->CourseCount(); }
    std::shared_ptr<orrimen::CourseData> CourseItem(int i) const override { return m_real->CourseItem(i); }
    orrimen::FileControl& FileControl() override { return m_real->FileControl(); }
    std::shared_ptr<orrimen::PrintManager> GetPrintManager() override { return m_real->GetPrintManager(); }

private:
    std::shared_ptr<orrimen::Root> m_real;
    Fails m_fails;
};
