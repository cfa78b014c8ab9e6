#pragma once
// Splits one delimited text into pieces at a separator and hands them out by 0-based position;
// single pieces can be replaced or added. Used by the class, other-data and name-record parsers.
#include <QString>
#include <QStringList>

class CclsSplit
{
public:
    // Replaces all pieces by those of newValue split at every delimiter. An empty newValue gives
    // no pieces (Bound -1); an empty delimiter gives one piece, the whole text.
    void Expression(const QString& delimiter, const QString& newValue);
    // All pieces, as stored, joined with delimiter.
    QString Expression(const QString& delimiter) const;

    // Pieces position..Bound, as stored, joined with delimiter; "" when position is out of range.
    QString AfterValue(int position, const QString& delimiter) const;

    // The piece at position, trimmed of blanks; "" when out of range.
    QString Value(int position) const;
    // Stores newValue trimmed at position. Above the last piece the list grows with empty pieces,
    // unless newValue is empty; a negative position changes nothing.
    void Value(int position, const QString& newValue);

    // Highest position: -1 after splitting an empty text, 0 before any text was given.
    int Bound() const;

private:
    QStringList mParts;
    bool mSplit = false;
};
