#pragma once
// A main window without the window, for dialog tests: the five real data objects over a data
// folder and a program folder, the data-folder panel, the rebuild of the results, and a record
// of every redraw (what the result grid and the name counter would show).
#include "IMainForm.h"
#include "ScriptedPrompts.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class ctlDataFolder;

class TestMainForm : public IMainForm
{
public:
    // Nothing is loaded until OpenFolder.
    TestMainForm(const QString& dataFolder, const QString& applicationFolder);
    ~TestMainForm() override;

    // What the main window does when its folder panel opens a folder: clear, load the names,
    // "Ecard.txt" (valid lines only), "Course.txt" and "Other.txt", RefreshData, RefreshView(true).
    void OpenFolder();

    // The reporter the tables show their failures through.
    ScriptedPrompts& Reporter() { return m_reporter; }

    std::shared_ptr<clsEcardTagStock> TagStock() const override { return m_tagStock; }
    std::shared_ptr<clsNameDataTable> NameDataTable() const override { return m_nameDataTable; }
    std::shared_ptr<clsCourseDataTable> CourseDataTable() const override { return m_courseDataTable; }
    std::shared_ptr<clsOtherDataTable> OtherDataTable() const override { return m_otherDataTable; }
    std::shared_ptr<clsResultManager> ResultManager() const override { return m_resultManager; }
    std::shared_ptr<clsNameData> NameDataOfEcardTag(const clsEcardTagData& TagData) const override;
    void RefreshData() override;
    void RefreshView(bool refreshCourseList = false) override;
    ctlDataFolder* pnlFolder() const override { return m_folderPanel.get(); }
    // The reporter too.
    Prompts& UserPrompts() const override { return m_reporter; }

    // The stocked read of that card number and read time ("yy/mm/dd hh:nn:ss"); null when none.
    std::shared_ptr<clsEcardTagData> Read(qint32 ecardNo, const QString& readTime) const;

    // Every class's lines as "rank|runner|result", in list order, from the result manager now.
    QMap<QString, QStringList> CurrentGrid() const;

    // Recorded by the calls.
    int refreshDataCount = 0;
    QList<bool> refreshViewCalls;
    // CurrentGrid and the name counter text ("N件") as the last RefreshView left them.
    QMap<QString, QStringList> shownGrid;
    QString shownNameCounter;

private:
    QString m_dataFolder;
    mutable ScriptedPrompts m_reporter;
    std::shared_ptr<clsEcardTagStock> m_tagStock;
    std::shared_ptr<clsNameDataTable> m_nameDataTable;
    std::shared_ptr<clsCourseDataTable> m_courseDataTable;
    std::shared_ptr<clsOtherDataTable> m_otherDataTable;
    std::shared_ptr<clsResultManager> m_resultManager;
    std::unique_ptr<ctlDataFolder> m_folderPanel;
};
