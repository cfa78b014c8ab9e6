#pragma once
// Card number -> runner's name and club, from the "Name.csv" of the program's folder and of
// the data folder; the data folder's record of a number wins in the merged table. Names are
// only ever appended to the files. Owned by the main window.
#include "DataTextFile.h"
#include "KeyedCollection.h"
#include "clsNameData.h"

#include <QString>
#include <memory>

class Prompts;

class clsNameDataTable
{
public:
    using NameCollection = KeyedCollection<std::shared_ptr<clsNameData>>;

    // applicationFolder is the program's own folder; prompts shows the header message and
    // failed appends (it may be null: no message).
    clsNameDataTable(const QString& applicationFolder, Prompts* prompts = nullptr);

    // Merged records, keyed by the card number's decimal text.
    const NameCollection& NameDataTable() const { return m_nameDataTable; }
    const NameCollection& DataFolderNameDataTable() const { return m_dataFolderTable; }
    const NameCollection& ApplicationFolderNameDataTable() const { return m_applicationFolderTable; }

    // Appends the record to the data folder's "Name.csv" and, when that succeeded, stores it in
    // the merged and data-folder tables. Separators and line breaks in the name and club are
    // replaced first, and NewNameData then holds what a reopen reads back. Card number 0 and an
    // unset folder are refused. A failure is shown and returned; the tables stay unchanged.
    FileResult AddToDataFolder(const std::shared_ptr<clsNameData>& NewNameData);
    // The same with the program folder's file and table.
    FileResult AddToApplicationFolder(const std::shared_ptr<clsNameData>& NewNameData);

    // The merged record of that number; null when there is none.
    std::shared_ptr<clsNameData> NameData(qint32 EcardNo) const;

    // Remembers the folder and loads the program folder's file, then the data folder's.
    void OpenFolder(const QString& DataFolder);

    // Three empty tables; the folder becomes empty.
    void Clear();

    QString FolderName() const { return mFolderName; }
    QString ApplicationFolder() const { return m_applicationFolder; }

private:
    static bool CheckNameFileHeader(const QString& header);
    void LoadFile(const QString& folder, NameCollection& fileTable);
    FileResult Append(const QString& folder, const std::shared_ptr<clsNameData>& record,
                      NameCollection& fileTable);
    FileResult Fail(const QString& text) const;

    QString m_applicationFolder;
    Prompts* m_prompts;
    QString mFolderName;
    NameCollection m_nameDataTable;
    NameCollection m_dataFolderTable;
    NameCollection m_applicationFolderTable;
};
