#pragma once
// A small event for the analysis and export tests: a data folder with classes, reads, names and a
// hand-entered result, its main window, and analysis objects built from it with a fixed clock.
#include "DetailTestFolder.h"
#include "Orrimen2Factory.h"
#include "Orrimen2ObjectBuilder.h"
#include "ctlDataFolder.h"

#include <stdexcept>

inline std::shared_ptr<orrimen::Root> NewProductRoot()
{
    auto root = Orrimen2Factory(ORRIMEN2_PLUGIN_DIR).CreateRoot();
    if (!root)
        throw std::runtime_error("the analysis product cannot be loaded");
    return root;
}

inline const QString TestCaption = QStringLiteral("TARVEL Ver.2.00");
inline const DayTime TestNow = 45413.5; // 2024/05/01 12:00:00

class AnalysisTestEvent
{
public:
    // Lines of "Course.txt", "Ecard.txt", "Name.csv" (without header) and "Other.txt".
    AnalysisTestEvent(const QStringList& classes, const QStringList& reads, const QStringList& names = {},
                      const QStringList& other = {})
    {
        folder.Write(folder.DataFile(QStringLiteral("Course.txt")), classes);
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")), reads);
        if (!names.isEmpty())
            folder.Write(folder.DataFile(QStringLiteral("Name.csv")), QStringList{QStringLiteral("Ｅカード番号,名前,所属")} + names);
        if (!other.isEmpty())
            folder.Write(folder.DataFile(QStringLiteral("Other.txt")), other);
    }

    // Opens the main window under the rule, with the event's settings.
    TestMainForm& Open(int rule, const QString& name = QStringLiteral("春の大会"), DayTime date = 45413,
                       const QString& keyword = QStringLiteral("spring"))
    {
        form = folder.Open(rule);
        form->pnlFolder()->SetEventSetting(name, date, keyword);
        return *form;
    }

    std::shared_ptr<orrimen::Root> Build() const
    {
        return BuildOrrimen2Object(*form, NewProductRoot, TestCaption, TestNow);
    }

    DetailTestFolder folder;
    std::unique_ptr<TestMainForm> form;
};
