/*
 * Stores registry-style values in an ini file and prepares the user's temporary folder. Each read
 * or write opens its own QSettings on the given file, so nothing is held between calls, and both
 * name the entry through ValuePath, so a key written with "\" is found again with "/". Problems
 * show up only as an empty string.
 */
#include "RegistryHelpers.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString DefaultRegistryFile()
{
    const QString dir = qEnvironmentVariable("TARVEL2_SETTINGS_DIR");
    if (!dir.isEmpty())
        return dir + QStringLiteral("/Registry.ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tarvel2/Registry.ini");
}

QString RegistryGroup(const QString& subKey)
{
    QString path = subKey;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

namespace {

QString ValuePath(const QString& subKey, const QString& valueName)
{
    const QString group = RegistryGroup(subKey);
    // An empty group leaves the bare name, without a leading "/". The name itself is not
    // normalised, so QSettings takes a "/" in it as a further level.
    return group.isEmpty() ? valueName : group + QLatin1Char('/') + valueName;
}

} // namespace

void CreateRegistryKey(RegistryRoot, const QString&, const QString&)
{
}

void SaveRegistryString(RegistryRoot, const QString& subKey, const QString& valueName,
                        const QString& value, const QString& registryFile)
{
    if (valueName.isEmpty() || registryFile.isEmpty())
        return;
    QSettings settings(registryFile, QSettings::IniFormat);
    settings.setValue(ValuePath(subKey, valueName), value);
    // Writes the change out at once and picks up what other processes have changed in the file.
    settings.sync();
}

QString GetRegistryString(RegistryRoot, const QString& subKey, const QString& valueName,
                          const QString& registryFile)
{
    if (valueName.isEmpty() || registryFile.isEmpty() || !QFile::exists(registryFile))
        return QString();
    const QSettings settings(registryFile, QSettings::IniFormat);
    const QVariant value = settings.value(ValuePath(subKey, valueName));
    if (!value.isValid())
        return QString();
    // The ini format parses unquoted commas as a list, and QVariant::toString gives "" for a list
    // of several items, so the text has to be joined again.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString GetTempFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        return QString();
    if (!QDir().mkpath(base))
        return QString();

    const QString folder = base + QStringLiteral("/tarvel2-tmp");
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    // lstat does not follow a symbolic link, so a link placed under this name fails the directory
    // test below.
    if (::lstat(native.constData(), &st) != 0) {
        // Made by someone else meanwhile: the checks below judge it.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return QString();
        // Fills st for the folder just made, or for the one another process made first.
        if (::lstat(native.constData(), &st) != 0)
            return QString();
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return QString();
    // The mask takes in the setuid, setgid and sticky bits, so a setgid bit inherited from the
    // parent folder is cleared too.
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return QString();
    return folder + QLatin1Char('/');
}
