/*
 * Opens an event by letting each table read its own part of the folder, after the waiting reads
 * have been retried so that the card file already holds them where possible.
 */
#include "EventFolder.h"

#include "EcardFile.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"

QStringList EventFolder::Load(const QString& folder, EcardFile& ecardFile, clsEcardTagStock& tagStock,
                              clsNameDataTable& nameDataTable, clsCourseDataTable& courseDataTable,
                              clsOtherDataTable& otherDataTable)
{
    ecardFile.RetryUnwritten();
    nameDataTable.OpenFolder(folder);
    const QStringList warnings = ecardFile.Load(folder, tagStock);
    courseDataTable.OpenFolder(folder);
    otherDataTable.OpenFolder(folder);
    return warnings;
}
