#pragma once
// Card text lines as the reading unit delivers them, for the tests' "Ecard.txt" files and
// simulated reads, and the reads they give.
#include "clsEcardTagData.h"

#include <QString>

// "readTime, Card No. (ecardNo), (2005,Week 12), entries": readTime "yy/mm/dd hh:nn:ss", entries
// "code, hh:nn:ss, code, hh:nn:ss, ...".
inline QString CardTextLine(const QString& readTime, qint32 ecardNo, const QString& entries)
{
    return QStringLiteral("%1, Card No. (%2), (2005,Week 12), %3").arg(readTime).arg(ecardNo).arg(entries);
}

// The read a card text line gives, valid or not.
inline clsEcardTagData ReadOfCardLine(const QString& line)
{
    clsEcardTagData read;
    read.RegnlyFormat(line);
    return read;
}
