/*
 * Loads an event folder into real data tables and keeps the results and a copy of what a window
 * would show. OpenFolder fills the tables, then RefreshData rebuilds the result manager from them
 * and RefreshView copies the result into shownGrid and shownNameCounter. The two steps are
 * separate and counted, so a test can tell whether a dialog changed the data, rebuilt the results
 * or asked for a redraw. CurrentGrid reads the result manager directly and can therefore differ
 * from shownGrid until the next RefreshView.
 */
#include "TestMainForm.h"

#include "DataTextFile.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"
#include "clsResultManager.h"
#include "ctlDataFolder.h"

#include <QDir>

// The folder gets a closing slash because file names are appended to it directly. The tables
// receive a pointer to m_reporter, which is declared before them and so is built first and
// destroyed last.
TestMainForm::TestMainForm(const QString& dataFolder, const QString& applicationFolder)
    : m_dataFolder(QDir(dataFolder).absolutePath() + QLatin1Char('/'))
    , m_tagStock(std::make_shared<clsEcardTagStock>())
    , m_nameDataTable(std::make_shared<clsNameDataTable>(applicationFolder, &m_reporter))
    , m_courseDataTable(std::make_shared<clsCourseDataTable>(&m_reporter))
    , m_otherDataTable(std::make_shared<clsOtherDataTable>(&m_reporter))
    , m_resultManager(std::make_shared<clsResultManager>())
    , m_folderPanel(std::make_unique<ctlDataFolder>(m_reporter))
{
}

// Defined here because the header only declares ctlDataFolder, and unique_ptr needs the complete
// type to delete it.
TestMainForm::~TestMainForm() = default;

void TestMainForm::OpenFolder()
{
    m_folderPanel->SelectFolder(m_dataFolder + QStringLiteral("Ecard.txt"));
    const QString folder = m_folderPanel->FolderName();

    // Emptied first, so opening a folder again does not add to the earlier data.
    m_tagStock->Clear();
    m_nameDataTable->Clear();
    m_courseDataTable->Clear();
    m_otherDataTable->Clear();

    m_nameDataTable->OpenFolder(folder);
    if (const auto lines = DataTextFile::ReadLines(folder + QStringLiteral("Ecard.txt"))) {
        for (const QString& line : *lines) {
            // A new object for each line, since the stock keeps the shared pointer.
            auto read = std::make_shared<clsEcardTagData>();
            read->RegnlyFormat(line);
            if (read->IsValid())
                m_tagStock->Add(read);
        }
    }
    m_courseDataTable->OpenFolder(folder);
    m_otherDataTable->OpenFolder(folder);
    // The results must be rebuilt before the redraw, which copies the grid from them.
    RefreshData();
    RefreshView(true);
}

std::shared_ptr<clsNameData> TestMainForm::NameDataOfEcardTag(const clsEcardTagData& TagData) const
{
    // A name stored for this one read wins over the name of its card number. An entry for the read
    // may exist without a name, and then the number decides as well.
    if (const auto specific = m_otherDataTable->SpecificData(TagData.UniqueKey()); specific && specific->NameData)
        return specific->NameData;
    return m_nameDataTable->NameData(TagData.EcardNo);
}

void TestMainForm::RefreshData()
{
    ++refreshDataCount;
    m_resultManager->Rebuild(m_nameDataTable, m_folderPanel->PenacheckRule(), m_courseDataTable, m_otherDataTable,
                             m_tagStock->TagTable().Items());
}

void TestMainForm::RefreshView(bool refreshCourseList)
{
    refreshViewCalls << refreshCourseList;
    shownGrid = CurrentGrid();
    shownNameCounter = QString::number(m_nameDataTable->NameDataTable().Count()) + QStringLiteral("件");
}

std::shared_ptr<clsEcardTagData> TestMainForm::Read(qint32 ecardNo, const QString& readTime) const
{
    const auto reads = m_tagStock->TagListOfNumber(ecardNo);
    if (!reads)
        return nullptr;
    // Times are compared as text to the second; of two reads in the same second the first in the
    // list is returned.
    for (const auto& read : reads->Items())
        if (DayTimes::Format(read->ReadTime, QStringLiteral("yy/mm/dd hh:nn:ss")) == readTime)
            return read;
    return nullptr;
}

QMap<QString, QStringList> TestMainForm::CurrentGrid() const
{
    QMap<QString, QStringList> grid;
    // Courses and result lists are both numbered from 1, and the same number means the same class.
    // A class without a list still gets an entry with no rows.
    for (int i = 1; i <= m_courseDataTable->CourseCount(); ++i) {
        const auto course = m_courseDataTable->CourseData(i);
        QStringList rows;
        if (const auto list = m_resultManager->ResultList(i)) {
            for (int r = 1; r <= list->Count(); ++r) {
                const auto line = list->ObjectItem<clsResultData>(r);
                rows << line->Rank + QLatin1Char('|') + line->RunnerName() + QLatin1Char('|') + line->Result;
            }
        }
        grid.insert(course->CourseName(), rows);
    }
    // The map is sorted by class name, not by table order.
    return grid;
}
