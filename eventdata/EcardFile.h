#pragma once
// The data folder's card file "Ecard.txt": loads a folder's reads into the stock, appends each new
// read (synced to disk) and keeps, per folder and in order, the reads whose append failed until a
// retry writes them or they go to a rescue file. Owned by the main window; the benchmark loads too.
#include "DataTextFile.h"
#include "DayTime.h"
#include "clsEcardTagData.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class clsEcardTagStock;

class EcardFile
{
public:
    struct UnwrittenRead
    {
        QString folder;
        std::shared_ptr<clsEcardTagData> read;
        // Why its last write failed; "" while it waits behind an earlier read of its folder.
        QString errorText;
    };

    struct RescueFile
    {
        QString path;
        FileResult result;
    };

    static QString FileName() { return QStringLiteral("Ecard.txt"); }
    // "Ecard.txt" in the folder.
    static QString PathIn(const QString& folder);
    // The read's line in the file, without its line break: the extended text form and ";".
    static QString LineOf(const clsEcardTagData& read);
    // "Ecard-unwritten-<yyyymmdd-hhmmss>.txt" for that time.
    static QString RescueFileName(DayTime time);

    // Adds every valid line of the folder's file to the stock (one read per stock key), then the
    // folder's unwritten reads. Returns the warnings for the operator; none for a missing file.
    QStringList Load(const QString& folder, clsEcardTagStock& stock) const;

    // Writes the unwritten reads first, then this one. A read that cannot be written now (its own
    // write failed, or an earlier read of the folder still waits) joins the unwritten reads; the
    // result then carries the system's error text.
    FileResult Append(const QString& folder, const std::shared_ptr<clsEcardTagData>& read);

    // Writes the unwritten reads in order; when one fails, it and the later ones of its folder
    // wait, so the file keeps the order the reads were seen in. True when none remain.
    bool RetryUnwritten();

    bool HasUnwritten(const QString& folder) const;
    // In the order the reads were seen.
    const std::vector<UnwrittenRead>& UnwrittenReads() const { return m_unwrittenReads; }

    // Writes every unwritten read's line, in order and exactly as the card file would hold it, to
    // RescueFileName(now) in the folder (created when missing; a file of that name is appended to).
    // The unwritten reads stay as they are.
    RescueFile WriteRescueFile(const QString& folder, DayTime now) const;

private:
    std::vector<UnwrittenRead> m_unwrittenReads;
};
