/*
 * Loads a folder's card reads into the stock and appends new ones, keeping those that could not be
 * written in one list shared by all folders. Entries are matched by the folder string, so a folder
 * must be spelled the same way in each call. Append adds to the back of the list and
 * RetryUnwritten removes what it has written; Load and WriteRescueFile leave the list unchanged.
 */
#include "EcardFile.h"

#include "PathHelpers.h"
#include "clsEcardTagStock.h"

#include <QDir>
#include <QSet>

QString EcardFile::PathIn(const QString& folder)
{
    return AddPathSeparator(folder) + FileName();
}

QString EcardFile::LineOf(const clsEcardTagData& read)
{
    return read.ExtendRegnlyFormat() + u';';
}

QString EcardFile::RescueFileName(DayTime time)
{
    // Minutes are "nn" in this pattern, as "mm" already stands for the month.
    return QStringLiteral("Ecard-unwritten-%1.txt")
        .arg(DayTimes::Format(time, QStringLiteral("yyyymmdd-hhnnss")));
}

QStringList EcardFile::Load(const QString& folder, clsEcardTagStock& stock) const
{
    QStringList warnings;
    const QString path = PathIn(folder);
    if (FileExists(path)) {
        const bool read = DataTextFile::ForEachLine(path, [&stock](const QString& line) {
            auto tag = std::make_shared<clsEcardTagData>();
            tag->RegnlyFormat(line);
            // A line that does not parse to a valid read is passed over without a warning.
            if (tag->IsValid())
                stock.Add(tag);
        });
        if (!read) {
            warnings.append(QStringLiteral("\"%1\" を読み込めませんでした（%2）: %3")
                                .arg(FileName(), path, DataTextFile::ReadErrorText(path)));
        }
    }
    // A read still waiting to be written stays part of its folder's event.
    for (const UnwrittenRead& unwritten : m_unwrittenReads) {
        if (unwritten.folder == folder) {
            auto read = unwritten.read;
            stock.Add(read);
        }
    }
    return warnings;
}

FileResult EcardFile::Append(const QString& folder, const std::shared_ptr<clsEcardTagData>& read)
{
    // Older reads get their chance first; if they all go out, this read can be written directly
    // below.
    RetryUnwritten();
    // Writing now would put this read ahead of an older one. If A still fails when B arrives, B is
    // queued with an empty error and the result carries A's error, just renewed by the retry.
    if (HasUnwritten(folder)) {
        QString errorText;
        for (const UnwrittenRead& unwritten : m_unwrittenReads)
            if (unwritten.folder == folder && !unwritten.errorText.isEmpty())
                errorText = unwritten.errorText;
        m_unwrittenReads.push_back({folder, read, QString()});
        return FileResult::Failure(errorText);
    }
    const FileResult written = DataTextFile::AppendLine(PathIn(folder), LineOf(*read));
    if (!written)
        m_unwrittenReads.push_back({folder, read, written.errorText});
    return written;
}

bool EcardFile::RetryUnwritten()
{
    // Folders with a failure in this pass. With a1, b1, a2 waiting and a1 failing, b1 is still
    // written but a2 is not tried.
    QSet<QString> blocked;
    for (auto it = m_unwrittenReads.begin(); it != m_unwrittenReads.end();) {
        if (blocked.contains(it->folder)) {
            ++it;
            continue;
        }
        const FileResult written = DataTextFile::AppendLine(PathIn(it->folder), LineOf(*it->read));
        if (written) {
            // erase returns the next entry, so the iterator is not advanced here.
            it = m_unwrittenReads.erase(it);
        } else {
            it->errorText = written.errorText;
            blocked.insert(it->folder);
            ++it;
        }
    }
    return m_unwrittenReads.empty();
}

bool EcardFile::HasUnwritten(const QString& folder) const
{
    for (const UnwrittenRead& unwritten : m_unwrittenReads)
        if (unwritten.folder == folder)
            return true;
    return false;
}

EcardFile::RescueFile EcardFile::WriteRescueFile(const QString& folder, DayTime now) const
{
    RescueFile rescue;
    rescue.path = AddPathSeparator(folder) + RescueFileName(now);
    QStringList lines;
    // Reads of all folders go into the one file, and their lines do not name the folder.
    for (const UnwrittenRead& unwritten : m_unwrittenReads)
        lines.append(LineOf(*unwritten.read));
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    // An empty folder name gives a failure and nothing is written.
    rescue.result = folder.isEmpty() ? FileResult::Failure(QStringLiteral("No folder for the rescue file"))
                                     : DataTextFile::AppendLines(rescue.path, lines);
    return rescue;
}
