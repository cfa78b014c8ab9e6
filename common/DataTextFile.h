#pragma once
// The data folder's text files: read lines, append a line, rewrite whole. CP932, lines written
// with CR LF; reading splits at CR LF, a lone CR and a lone LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct FileResult
{
    bool ok = true;
    QString errorText; // the system's error text when !ok

    static FileResult Success() { return {}; }
    static FileResult Failure(const QString& text) { return {false, text}; }
    explicit operator bool() const { return ok; }
};

namespace DataTextFile {

// The whole of a regular file; nothing when it is missing, not a regular file (a FIFO would
// block) or cannot be read.
std::optional<QByteArray> ReadBytes(const QString& path);

// The system's text for a file that exists but could not be read by ReadBytes.
QString ReadErrorText(const QString& path);

// The file's lines; nothing when the file is missing or cannot be read. A final line break
// does not give an empty last line.
std::optional<QStringList> ReadLines(const QString& path);

// Appends one line and CR LF; creates the file when missing; writes CR LF first when an existing
// non-empty file does not end with a line break. Flushed and synced before it reports success.
FileResult AppendLine(const QString& path, const QString& line);

// Rewrites the whole file through QSaveFile: a failure leaves the old file whole.
FileResult Rewrite(const QString& path, const QStringList& lines);

} // namespace DataTextFile
