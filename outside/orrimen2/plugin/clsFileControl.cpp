/*
 * Writes the root's data to disk, either as a plain lap file or wrapped in an archive. SaveLapFile
 * picks the form from the mode and the path and builds all bytes in memory, then Write replaces
 * the target in one step. The root is held by reference and must outlive this object.
 */
#include "clsFileControl.h"

#include "LapFile.h"
#include "LhaArchive.h"

#include <QSaveFile>

#include <stdexcept>

clsFileControl::clsFileControl(orrimen::Root& root, std::function<QDateTime()> clock)
    : m_root(root), m_clock(std::move(clock))
{
}

QString clsFileControl::FileSaveFilter() const
{
    return QStringLiteral("オリメン２ラップファイル (*.lap)|*.lap");
}

void clsFileControl::SaveLapFile(const QString& path, std::optional<int> mode)
{
    if (path.isEmpty())
        throw std::invalid_argument("SaveLapFile: no path");
    // Only a call without a mode looks at the ending: an explicit mode 1 writes a plain lap file
    // even to a ".lzh" path.
    if (!mode && path.endsWith(QStringLiteral(".lzh"), Qt::CaseInsensitive)) {
        LhaArchive::Member member;
        member.name = (m_root.EventData().FileName() + QStringLiteral(".lap")).toUtf8();
        member.data = LapFile::Bytes(m_root);
        member.modifiedUnixTime = m_clock().toSecsSinceEpoch();
        Write(path, LhaArchive::StoredArchive({member}));
        return;
    }
    // A missing mode counts as LapFileMode, so mode is sure to hold a value where the message
    // reads it.
    if (mode.value_or(LapFileMode) != LapFileMode)
        throw std::invalid_argument("SaveLapFile: unknown file mode " + std::to_string(*mode));
    Write(path, LapFile::Bytes(m_root));
}

void clsFileControl::Write(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file until commit; leaving early by the exception discards
    // that and keeps an existing target.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
}
