#pragma once
// The data folder's text files: read lines, append a line, rewrite whole. CP932, lines written
// with CR LF; reading splits at CR LF, a lone CR and a lone LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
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

// The same lines, each given in turn to the function, for files too large to hold as a list.
// The file is read a block at a time: false when it cannot be opened (no line given) or a read
// fails part way (the lines before it have been given). The text handed over is reused for the
// next line.
bool ForEachLine(const QString& path, const std::function<void(const QString& line)>& function);

// Appends one line and CR LF; creates the file when missing. When an existing non-empty file does
// not end with CR LF, its end is made one first (LF after a lone CR, else CR LF), so the new line
// stands on its own for every reader. Synced before it reports success. A failed append leaves
// the file as it was; when even that cut fails, the next append to the file cuts first.
FileResult AppendLine(const QString& path, const QString& line);
// The same for several lines in one write: all of them or none.
FileResult AppendLines(const QString& path, const QStringList& lines);

// Rewrites the whole file through QSaveFile: a failure leaves the old file whole.
FileResult Rewrite(const QString& path, const QStringList& lines);

} // namespace DataTextFile
