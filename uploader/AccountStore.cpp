/*
 * Keeps upload accounts and per-event folder choices in two text files below one config folder.
 * The account file has a line of names and a line of scrambled passwords, both comma lists matched
 * by position, so every step that drops or adds a name must do the same to its password.
 * ReadAccounts falls back to the legacy reader when that file is missing or too short, while
 * WriteAccounts writes only the file. Folder choices are appended and never edited, and the reader
 * lets the last match win. An empty folder makes both paths empty and the writes fail.
 */
#include "AccountStore.h"

#include "PasswordScramble.h"
#include "PathHelpers.h"
#include "RegistryHelpers.h"
#include "TextFileReader.h"
#include "TextForms.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kAccountFile = QStringLiteral("HorvikVantrelAccount2.dat");
const QString kFolderFile = QStringLiteral("HorvikVantrelFolder2.dat");

bool HoldsLineBreak(const QString& text)
{
    // Both files are read line by line, so a break inside a value would shift everything after it.
    return text.contains(u'\r') || text.contains(u'\n');
}

// Leaves out every account whose name or password holds a line break, with its password, so the
// others keep their pairs.
StoredAccounts WithoutLineBreaks(const StoredAccounts& accounts)
{
    StoredAccounts kept;
    for (qsizetype i = 0; i < accounts.names.size(); ++i) {
        // The password list may be the shorter one. Only names at the end then lack a password, so
        // the kept lists still match by position: names a, b, c with passwords 1, 2 become a, c
        // with 1 when b is dropped.
        const bool hasPassword = i < accounts.passwords.size();
        if (HoldsLineBreak(accounts.names[i]) || (hasPassword && HoldsLineBreak(accounts.passwords[i])))
            continue;
        kept.names.append(accounts.names[i]);
        if (hasPassword)
            kept.passwords.append(accounts.passwords[i]);
    }
    return kept;
}

} // namespace

QStringList SplitCommaList(const QString& text)
{
    // Splitting an empty string would give one empty element, which would pass for an account
    // without a name. "a,,b" still gives three elements, as dropping the middle one would shift
    // the pairs.
    if (text.isEmpty())
        return {};
    return text.split(u',');
}

AccountStore::LegacyReader RegistryLegacyReader(const QString& settingsFile)
{
    // The path is captured by value, because the reader outlives this call.
    return [settingsFile](const QString& valueName) {
        return GetRegistryString(RegistryRoot::LocalMachine,
                                 QStringLiteral("SOFTWARE\\Pellarin\\Vantrel2"), valueName,
                                 settingsFile);
    };
}

AccountStore::AccountStore(QString configFolder, QString scrambleKey, LegacyReader legacy)
    : m_folder(configFolder.isEmpty() ? QString() : AddPathSeparator(configFolder)),
      m_key(std::move(scrambleKey)), m_legacy(std::move(legacy))
{
}

QString AccountStore::AccountFile() const
{
    return m_folder.isEmpty() ? QString() : m_folder + kAccountFile;
}

QString AccountStore::FolderChoiceFile() const
{
    return m_folder.isEmpty() ? QString() : m_folder + kFolderFile;
}

bool AccountStore::EnsureFolder() const
{
    if (m_folder.isEmpty())
        return false;
    CreateFolderTree(m_folder);
    // Set on each call, so a folder that already existed is also narrowed to its owner.
    QFile::setPermissions(RemovePathSeparator(m_folder),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Success is judged by whether the folder is there now, whatever the creation step reported.
    return QFileInfo(m_folder).isDir();
}

StoredAccounts AccountStore::ReadAccounts() const
{
    // The result is not needed: without a folder the file path is empty or cannot be read, and the
    // older store is tried.
    EnsureFolder();
    StoredAccounts accounts;
    const QString file = AccountFile();
    if (!file.isEmpty()) {
        const auto lines = ReadTextLines(file, false);
        if (lines && lines->size() >= 2) {
            // An older file may hold a name with CR LF: its name line then runs over several
            // lines, and the scrambled passwords (which never hold one) are on the last.
            QStringList parts = *lines;
            // A trailing empty line is dropped only when more than two lines exist. In a two-line
            // file an empty second line is the password line itself and must stay.
            if (parts.size() > 2 && parts.last().isEmpty())
                parts.removeLast();
            const QString passwordLine = parts.takeLast();
            // The lines "bob,al", "ice" and a password line give the names "bob" and "al\r\nice".
            // Putting the break back keeps the second name whole, so WithoutLineBreaks removes
            // just that account and its password.
            const QString nameLine = parts.join(QStringLiteral("\r\n"));
            accounts.names = SplitCommaList(TrimBlanks(nameLine));
            accounts.passwords = SplitCommaList(DecodePasswordText(TrimBlanks(passwordLine), m_key));
            return WithoutLineBreaks(accounts);
        }
    }
    if (!m_legacy)
        return accounts;
    accounts.names = SplitCommaList(m_legacy(QStringLiteral("UserName2")));
    accounts.passwords = SplitCommaList(DecodePasswordText(m_legacy(QStringLiteral("Password2")), m_key));
    // The older value pair counts only when the newer one has no names. Both lists are replaced
    // together, so names never meet passwords from the other pair.
    if (accounts.names.isEmpty()) {
        accounts.names = SplitCommaList(m_legacy(QStringLiteral("UserName")));
        accounts.passwords =
            SplitCommaList(DecodePasswordText(m_legacy(QStringLiteral("Password")), m_key));
    }
    return WithoutLineBreaks(accounts);
}

FileResult AccountStore::WriteAccounts(const QString& userName, const QString& password,
                                       const KeyedCollection<QString>& userNames,
                                       const KeyedCollection<QString>& passwords) const
{
    // Checked before anything is touched, so a refusal leaves the folder and the file as they
    // were.
    if (HoldsLineBreak(userName) || HoldsLineBreak(password))
        return FileResult::Failure(QStringLiteral("A user name or password holds a line break"));
    QString nameList = userName;
    QString passwordList = password;
    for (const QString& name : userNames.Items()) {
        // The typed account already stands first with its new password; adding its stored entry
        // too would list the name twice.
        if (name == userName || HoldsLineBreak(name) || HoldsLineBreak(passwords.Item(name).value_or(QString())))
            continue;
        nameList += u',' + name;
        // A missing password still adds its comma and an empty part, which keeps later passwords
        // at the position of their names.
        passwordList += u',' + passwords.Item(name).value_or(QString());
    }
    if (!EnsureFolder())
        return FileResult::Failure(QStringLiteral("No folder for the account file"));
    const QString file = AccountFile();
    const FileResult result =
        DataTextFile::Rewrite(file, {nameList, EncodePasswordText(passwordList, m_key)});
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return result;
}

std::optional<bool> AccountStore::ReadFolderChoice(const QString& eventKey) const
{
    EnsureFolder();
    const auto lines = ReadTextLines(FolderChoiceFile(), false);
    if (!lines)
        return std::nullopt;
    std::optional<bool> choice;
    for (const QString& raw : *lines) {
        const QString line = TrimBlanks(raw);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2 || fields[0] != eventKey)
            continue;
        // No early return: a later line for the same key overwrites this one, so TRUE followed by
        // FALSE gives false. Any value other than TRUE counts as false.
        choice = UpperAscii(fields[1]) == QStringLiteral("TRUE");
    }
    return choice;
}

FileResult AccountStore::AppendFolderChoice(const QString& eventKey, bool isPrivate) const
{
    if (!EnsureFolder())
        return FileResult::Failure(QStringLiteral("No folder for the folder-choice file"));
    QString key = eventKey;
    // A tab would add a field and a line break would split the entry, and the reader could then
    // not find the key in the first field.
    key.remove(u'\t').remove(u'\r').remove(u'\n');
    return DataTextFile::AppendLine(FolderChoiceFile(), key + u'\t'
                                                            + (isPrivate ? QStringLiteral("TRUE")
                                                                         : QStringLiteral("FALSE")));
}
