#pragma once
// The upload tool's two files in its config folder: the accounts ("HorvikVantrelAccount2.dat",
// names and scrambled passwords) and the directory choice per file-name keyword
// ("HorvikVantrelFolder2.dat"), with the older registry store read when no account file is usable.
#include "DataTextFile.h"
#include "KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct StoredAccounts
{
    QStringList names;
    QStringList passwords; // position i belongs to names[i]; may be shorter
};

class AccountStore
{
public:
    // Reads one value of the older store ("UserName2", ...); "" when missing.
    using LegacyReader = std::function<QString(const QString& valueName)>;

    // configFolder: where the files live ("" refuses every write and reads nothing).
    AccountStore(QString configFolder, QString scrambleKey, LegacyReader legacy);

    // The account file when it has at least two lines, else the older store. An account whose
    // name or password holds CR or LF is left out, the others kept.
    StoredAccounts ReadAccounts() const;

    // Rewrites the account file: the typed account first, then every stored name that differs
    // from it (letter case counting) with its stored password ("" when none). A typed name or
    // password holding CR or LF is refused (a failure, the file unchanged); a stored one is left out.
    FileResult WriteAccounts(const QString& userName, const QString& password,
                             const KeyedCollection<QString>& userNames,
                             const KeyedCollection<QString>& passwords) const;

    // The choice the last matching line gives for the keyword; nothing when none matches.
    std::optional<bool> ReadFolderChoice(const QString& eventKey) const;

    // Appends keyword TAB "TRUE"/"FALSE"; TAB, CR and LF are taken out of the keyword first.
    FileResult AppendFolderChoice(const QString& eventKey, bool isPrivate) const;

    // Creates the folder (owner-only); false when there is no folder.
    bool EnsureFolder() const;

    QString AccountFile() const;
    QString FolderChoiceFile() const;

private:
    QString m_folder;
    QString m_key;
    LegacyReader m_legacy;
};

// The older store: "SOFTWARE/Pellarin/Vantrel2" of the tool's settings file.
AccountStore::LegacyReader RegistryLegacyReader(const QString& settingsFile);

// A comma list as the system splits it: "" gives no element; empty parts are kept.
QStringList SplitCommaList(const QString& text);
