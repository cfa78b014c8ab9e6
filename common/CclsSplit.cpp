/*
 * Pieces from a split are kept untrimmed and trimmed only when Value reads or stores one, so
 * joining them with the same delimiter gives back the original text until a piece is replaced.
 */
#include "CclsSplit.h"
#include "TextForms.h"

void CclsSplit::Expression(const QString& delimiter, const QString& newValue)
{
    mSplit = true;
    if (newValue.isEmpty())
        mParts.clear();
    else if (delimiter.isEmpty())
        mParts = QStringList{newValue};
    else
        mParts = newValue.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CclsSplit::Expression(const QString& delimiter) const
{
    return mParts.join(delimiter);
}

QString CclsSplit::AfterValue(int position, const QString& delimiter) const
{
    // Guard on the pieces held: a splitter never given a text reads Bound 0 but holds none.
    if (position < 0 || position >= mParts.size())
        return QString();
    return mParts.mid(position).join(delimiter);
}

QString CclsSplit::Value(int position) const
{
    if (position < 0 || position >= mParts.size())
        return QString();
    return TrimBlanks(mParts.at(position));
}

void CclsSplit::Value(int position, const QString& newValue)
{
    if (position < 0)
        return;
    if (position < mParts.size()) {
        mParts[position] = TrimBlanks(newValue);
        return;
    }
    // Reached only past the last piece; an existing piece can still be set to empty by the branch
    // above.
    if (newValue.isEmpty())
        return;
    // With 2 pieces and position 4, this adds empty pieces 2 and 3, so the append below lands at
    // 4.
    while (mParts.size() < position)
        mParts.append(QString());
    mParts.append(TrimBlanks(newValue));
    mSplit = true;
}

int CclsSplit::Bound() const
{
    // After an empty text was split, mSplit is true and the size 0 gives -1 below.
    if (!mSplit && mParts.isEmpty())
        return 0;
    return int(mParts.size()) - 1;
}
