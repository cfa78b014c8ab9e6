#include "DataTextFile.h"

#include "Cp932Codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

const QByteArray kLineBreak("\r\n");

FileResult EmptyPathFailure()
{
    return FileResult::Failure(QStringLiteral("No file name specified"));
}

// Whether the file's last byte is a CR or LF; false for an empty file.
std::optional<bool> EndsWithLineBreak(const QString& path, QString& errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = file.errorString();
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size == 0)
        return false;
    char last = 0;
    if (!file.seek(size - 1) || !file.getChar(&last)) {
        errorText = file.errorString();
        return std::nullopt;
    }
    return last == '\r' || last == '\n';
}

} // namespace

namespace DataTextFile {

std::optional<QByteArray> ReadBytes(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString ReadErrorText(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("Unknown error");
}

std::optional<QStringList> ReadLines(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes)
        return std::nullopt;

    const QString text = Cp932::Decode(*bytes);
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

FileResult AppendLine(const QString& path, const QString& line)
{
    if (path.isEmpty())
        return EmptyPathFailure();

    QByteArray bytes;
    const QFileInfo info(path);
    if (info.isFile() && info.size() > 0) {
        QString errorText;
        const std::optional<bool> ends = EndsWithLineBreak(path, errorText);
        if (!ends)
            return FileResult::Failure(errorText);
        if (!*ends)
            bytes += kLineBreak;
    }
    bytes += Cp932::Encode(line);
    bytes += kLineBreak;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return FileResult::Failure(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return FileResult::Failure(file.errorString());
    if (::fsync(file.handle()) != 0)
        return FileResult::Failure(qt_error_string(errno));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return FileResult::Failure(file.errorString());
    return FileResult::Success();
}

FileResult Rewrite(const QString& path, const QStringList& lines)
{
    if (path.isEmpty())
        return EmptyPathFailure();

    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Cp932::Encode(line);
        bytes += kLineBreak;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::Failure(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString errorText = file.errorString();
        file.cancelWriting();
        return FileResult::Failure(errorText);
    }
    if (!file.commit())
        return FileResult::Failure(file.errorString());
    return FileResult::Success();
}

} // namespace DataTextFile
