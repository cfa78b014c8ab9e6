#pragma once
// Opens a data folder's event: the card file, both name files, the classes and the other data,
// loaded into the main window's tables. Called by the main window and the benchmark alike.
#include <QString>
#include <QStringList>

class EcardFile;
class clsEcardTagStock;
class clsNameDataTable;
class clsCourseDataTable;
class clsOtherDataTable;

class EventFolder
{
public:
    // Fills the tables, which the caller has cleared, from the folder: first the unwritten reads
    // are tried again (they belong in the file about to be read), then the name files, the card
    // file with the folder's reads that are still unwritten, the classes and the other data.
    // Returns the load's warnings for the operator, in order; none when all went well.
    static QStringList Load(const QString& folder, EcardFile& ecardFile, clsEcardTagStock& tagStock,
                            clsNameDataTable& nameDataTable, clsCourseDataTable& courseDataTable,
                            clsOtherDataTable& otherDataTable);
};
