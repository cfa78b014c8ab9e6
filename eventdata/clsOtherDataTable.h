#pragma once
// The event's other data from the data folder's "Other.txt": per-read overrides (the last line of
// a read wins) and hand-entered results (every line counts). The file is only ever appended to.
// Owned by the main window; read by the result manager and the card processing.
#include "DataTextFile.h"
#include "KeyedCollection.h"
#include "clsOtherResultData.h"
#include "clsSpecificData.h"

#include <QString>
#include <memory>

class Prompts;

class clsOtherDataTable
{
public:
    using SpecificDataCollection = KeyedCollection<std::shared_ptr<clsSpecificData>>;
    using OtherResultDataCollection = KeyedCollection<std::shared_ptr<clsOtherResultData>>;

    // prompts shows the failure of an append; it may be null (no message).
    explicit clsOtherDataTable(Prompts* prompts = nullptr);

    // Both collections become empty; the folder stays.
    void Clear();

    // Remembers the folder and adds what its "Other.txt" holds (not cleared first).
    void OpenFolder(const QString& DataFolder);

    // The override of that read; null when there is none.
    std::shared_ptr<clsSpecificData> SpecificData(const QString& EcardUniqueKey) const;

    // Overrides keyed by EcardTagUniqueKey.
    const SpecificDataCollection& SpecificDataTable() const { return m_specificDataTable; }
    // Hand-entered results in file order.
    const OtherResultDataCollection& OtherResultDataList() const { return m_otherResultDataList; }

    // Appends an override line and, when that succeeded, makes the object the override of its
    // read. Line breaks and separators in its texts are replaced first, and the object then holds
    // what a reopen reads back. An unset folder is refused. A failure is shown and returned;
    // the collections stay unchanged.
    FileResult AddSpecificData(const std::shared_ptr<clsSpecificData>& NewSpecificData);
    // The same for a hand-entered result, appended to the list.
    FileResult AddOtherResultData(const std::shared_ptr<clsOtherResultData>& NewOtherResultData);

    QString FolderName() const { return mFolderName; }

private:
    QString OtherFilePath() const;
    FileResult AppendLine(const QString& line);
    FileResult Fail(const QString& text) const;

    Prompts* m_prompts;
    QString mFolderName;
    SpecificDataCollection m_specificDataTable;
    OtherResultDataCollection m_otherResultDataList;
};
