/*
 * Tests, splits and joins "/" paths, working on the text alone except where it asks for an entry
 * or makes a folder. AddPathSeparator and RemovePathSeparator give the other functions a known
 * ending to build on: ResolveRelativePath adds the separator to both inputs before splitting them,
 * while FolderExists and CreateFolderTree take it off first.
 */
#include "PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
constexpr QChar kSeparator = u'/';
}

bool FileExists(const QString& path)
{
    // Not opened: opening a FIFO would block and opening a directory succeeds.
    if (path.isEmpty())
        return false;
    // QFileInfo follows symbolic links, so a link whose target is gone counts as missing.
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool FolderExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString entry = RemovePathSeparator(path);
    if (entry.isEmpty())
        return false;
    return QFileInfo::exists(entry);
}

QString AddPathSeparator(const QString& path)
{
    if (path.endsWith(kSeparator))
        return path;
    return path + kSeparator;
}

QString RemovePathSeparator(const QString& path)
{
    if (path.endsWith(kSeparator))
        return path.left(path.size() - 1);
    return path;
}

QString GetFileName(const QString& path)
{
    // GetFolderPart cuts at the same separator, so its result plus this one gives the path back:
    // "/a/" and "b.txt" for "/a/b.txt".
    const qsizetype at = path.lastIndexOf(kSeparator);
    if (at < 0)
        return path;
    return path.mid(at + 1);
}

QString GetFolderPart(const QString& path)
{
    const qsizetype at = path.lastIndexOf(kSeparator);
    if (at < 0)
        return QString();
    return path.left(at + 1);
}

QString ResolveRelativePath(const QString& relativePath, const QString& baseFolder)
{
    const QString relative = AddPathSeparator(relativePath);
    const QString base = AddPathSeparator(baseFolder);
    if (relative.startsWith(kSeparator))
        return relative;

    // Both end with the separator: the empty segment after it is dropped.
    QStringList baseSegments = base.split(kSeparator);
    baseSegments.removeLast();
    QStringList relativeSegments = relative.split(kSeparator);
    relativeSegments.removeLast();

    const qsizetype baseLast = baseSegments.size() - 1;
    // Index of the last base segment still kept. For "../x" against "/a/b" the base is "", "a",
    // "b"; level goes from 2 to 1 and the result is "/a/x/".
    qsizetype level = baseLast;
    QStringList tail;
    for (const QString& segment : relativeSegments) {
        if (segment == u".") {
            level = baseLast;
        } else if (segment == u"..") {
            // A name added by the relative path itself is cancelled before the base is climbed:
            // "x/../y" against "/a" gives "/a/y/".
            if (!tail.isEmpty())
                tail.removeLast();
            else
                --level;
        } else {
            tail.append(segment);
        }
    }

    QString result;
    for (qsizetype i = 0; i <= level; ++i)
        result += baseSegments[i] + kSeparator;
    for (const QString& segment : tail)
        result += segment + kSeparator;
    return result;
}

QString ToValidFileName(const QString& path)
{
    static const QString kRemoved = QStringLiteral(":/|><'\"");
    // Only the name is filtered, so a ":" in a folder stays: "/d:1/a:b" becomes "/d:1/ab".
    QString name = GetFileName(path);
    name.removeIf([](QChar c) { return kRemoved.contains(c); });
    const QString folder = GetFolderPart(path);
    if (folder.isEmpty())
        return name;
    return AddPathSeparator(folder) + name;
}

QString EscapeNonLatin1(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() <= 0xFF)
            out += c;
        else
            out += u'u' + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

void CreateFolderTree(const QString& path)
{
    if (FolderExists(path))
        return;
    const QStringList segments = RemovePathSeparator(path).split(kSeparator);
    QString level;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // mkdir makes one level at a time, so parents must come first: "/a/b" runs through "",
        // "/a" and "/a/b".
        level = i == 0 ? segments[0] : level + kSeparator + segments[i];
        // The empty first level of an absolute path is the root; failures are ignored.
        if (!level.isEmpty() && !FolderExists(level))
            QDir().mkdir(level);
    }
}
