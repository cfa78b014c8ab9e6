/*
 * Copies the open event into a newly made root object of the analysis product, reading it through
 * the main window's interface. The header data goes in first, then for each class number a class,
 * its matching course and the laps of its result lines. Numbering starts at 1 throughout, and the
 * same class number links the class, the course and the result list.
 */
#include "Orrimen2ObjectBuilder.h"

#include "CclsSort.h"
#include "IMainForm.h"
#include "clsCourseDataTable.h"
#include "clsResultData.h"
#include "clsResultManager.h"
#include "ctlDataFolder.h"

#include <stdexcept>

namespace {

// A lap runs from the last checked post, so the time around a missed one falls into the next lap.
// With post times 0, 100, missed and 250, the laps are 100, MissedLap and 150. There is one lap
// more than there are controls.
void AddLaps(orrimen::LapData& lap, const clsEcardPenaChecker& checker, int controlCount)
{
    DayTime reference = checker.PostTime(0);
    for (int m = 1; m <= controlCount + 1; ++m) {
        if (checker.PostChecked(m)) {
            lap.setLap(m, checker.PostTime(m) - reference);
            reference = checker.PostTime(m);
        } else {
            lap.setLap(m, orrimen::MissedLap);
        }
    }
}

} // namespace

std::shared_ptr<orrimen::Root> BuildOrrimen2Object(const IMainForm& MainForm, const Orrimen2RootFactory& createRoot,
                                                   const QString& createApplication, DayTime now)
{
    const std::shared_ptr<orrimen::Root> root = createRoot ? createRoot() : nullptr;
    // An empty factory and one that returns null end in the same error, before anything is filled.
    if (!root)
        throw std::runtime_error("The analysis product Orrimen2 cannot create its object.");
    const ctlDataFolder* folder = MainForm.pnlFolder();
    if (!folder)
        throw std::logic_error("The main window has no data-folder panel.");

    root->EventData().setEventDate(folder->EventDate());
    root->EventData().setEventName(folder->EventName());
    root->EventData().setFileName(folder->FileName());
    root->MetaData().setCreateApplication(createApplication);
    root->MetaData().setCreateDate(now);

    const auto courses = MainForm.CourseDataTable();
    const auto results = MainForm.ResultManager();
    for (qint32 i = 1; i <= courses->CourseCount(); ++i) {
        const auto course = courses->CourseData(i);
        const int controlCount = course->ControlCount();

        const auto cls = root->AddClass(course->CourseName());
        cls->setControlCount(controlCount);
        // This number ties the class to the course object added below under the same i.
        cls->setCourseNum(i);
        const auto courseObject = root->AddCourse(i);
        courseObject->setControlCount(controlCount);
        for (int j = 1; j <= controlCount; ++j)
            courseObject->setControlNum(j, course->UnitCode(j, 1));

        const auto list = results->ResultList(i);
        // A class without a result list still gets its class and course objects, just no laps.
        for (int k = 1; list && k <= list->Count(); ++k) {
            const auto line = list->ObjectItem<clsResultData>(k);
            const auto lap = cls->AddLap();
            lap->setRunnerName(line->RunnerName());
            lap->setClubName(line->ClubName());
            lap->setResult(line->Result);
            lap->setRank(line->Rank);
            // A result line without a read leaves the ID and card number unset; with one, both
            // take the card number.
            if (const auto read = line->TagData()) {
                lap->setID(read->EcardNo);
                lap->setEcard(read->EcardNo);
            }
            // Without a checker the lap record keeps its name, result and rank but gets no lap
            // times.
            if (const auto checker = line->PenaChecker())
                AddLaps(*lap, *checker, controlCount);
        }
    }
    return root;
}
