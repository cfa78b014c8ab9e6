#pragma once
// Helpers for the punch-check, other-data and result tests: card reads made from their text
// line, and the files of Cp932TestFiles.h.
#include "Cp932TestFiles.h"
#include "clsEcardTagData.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct Punch
{
    qint32 code;
    int seconds;
};

inline QString Clock(int seconds)
{
    return QString("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar('0'))
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

// A read of the card at the given read time ("yy/mm/dd hh:nn:ss") with exactly these entries.
inline std::shared_ptr<clsEcardTagData> MakeRead(qint32 ecardNo, const QString& readTime,
                                                 const std::vector<Punch>& punches)
{
    QString line = readTime + QString(", Card No. (%1), (2020,Week 12)").arg(ecardNo);
    for (const Punch& p : punches)
        line += QString(", %1, %2").arg(p.code).arg(Clock(p.seconds));
    auto read = std::make_shared<clsEcardTagData>();
    read->RegnlyFormat(line);
    EXPECT_TRUE(read->IsValid()) << line.toStdString();
    return read;
}

// A run: the card's start entry (code 0 at 0:00:00), the controls a minute apart, the finish
// unit (code finishCode, 0 for none) at finishSeconds and the reading unit 30 s later.
inline std::shared_ptr<clsEcardTagData> MakeRun(qint32 ecardNo, const QString& readTime,
                                                const std::vector<qint32>& controls,
                                                int finishSeconds, qint32 finishCode = 100)
{
    std::vector<Punch> punches{{0, 0}};
    int seconds = 0;
    for (qint32 code : controls)
        punches.push_back({code, seconds += 60});
    if (finishCode != 0)
        punches.push_back({finishCode, finishSeconds});
    punches.push_back({clsEcardTagData::ReadingUnitCode, finishSeconds + 30});
    return MakeRead(ecardNo, readTime, punches);
}
