#include "UploadHelpers.h"

#include "Cp932Codec.h"
#include "PathHelpers.h"
#include "TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

QString RemoveQuotes(const QString& text)
{
    if (text == QStringLiteral("\""))
        return QString();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

QString GetExtension(const QString& path)
{
    const QString p = RemoveQuotes(path);
    if (!p.isEmpty() && !p.contains(u'?') && !p.contains(u'*') && FolderExists(p)
        && QFileInfo(p).isDir())
        return QString();
    QString collected;
    for (qsizetype i = p.size() - 1; i >= 0; --i) {
        const QChar c = p[i];
        if (c == u'\\' || c == u'/' || c == u':')
            return QString();
        if (c == u'.')
            break;
        collected.prepend(c);
    }
    return LowerAscii(collected);
}

QString RemoveExtension(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const qsizetype cut = GetExtension(GetFileName(path)).size() + 1;
    return path.left(std::max<qsizetype>(0, path.size() - cut));
}

QString MakeUploadFileName(const QString& fileName)
{
    QString name = ToHankaku(fileName, true, true, true, true, false, true);
    name = ToValidFileName(name);
    name = EscapeNonLatin1(name);
    return RemoveSpaces(name);
}

QString RemoteFileName(const QString& localPath)
{
    QString name = MakeUploadFileName(GetFileName(localPath));
    const qsizetype cut = std::max({name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'),
                                    name.lastIndexOf(u':')});
    if (cut >= 0)
        name = name.mid(cut + 1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString();
    return name;
}

namespace {

// A name the ANSI listing shows with "?" (CP932 cannot hold it) or that holds a "?".
bool ListableName(const QString& name)
{
    return !name.contains(u'?') && !Cp932::Decode(Cp932::Encode(name)).contains(u'?');
}

} // namespace

QStringList ListFiles(const QString& folder, bool subFolders, bool fullPaths)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(AddPathSeparator(folder));
    if (!dir.exists())
        return {};
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList files;
    QStringList folders;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!ListableName(name))
            continue;
        if (entry.isDir())
            folders << name;
        else
            files << (fullPaths ? folder + u'/' + name : name);
    }
    if (subFolders) {
        for (const QString& sub : folders) {
            const QString subPath = folder + u'/' + sub;
            for (const QString& file : ListFiles(subPath, true, fullPaths))
                files << (fullPaths ? file : sub + u'/' + file);
        }
    }
    return files;
}

QString GetSpecialFolderPath(SpecialFolder)
{
    const QString dir = qEnvironmentVariable("HORVIKVANTREL2_CONFIG_DIR");
    if (!dir.isEmpty())
        return dir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void SleepSeconds(float seconds)
{
    const double ms = std::nearbyint(double(seconds) * 1000.0);
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

CommandLineArguments SplitCommandLine(const QString& commandLine)
{
    CommandLineArguments args;
    QString* current = &args.eventKey;
    bool quoted = false;
    for (const QChar c : TrimBlanks(commandLine)) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u' ' && !quoted) {
            current = &args.uploadFolder;
        } else {
            current->append(c);
        }
    }
    return args;
}
