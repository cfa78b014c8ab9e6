#include "PasswordScramble.h"

#include <gtest/gtest.h>

namespace {
const QString kKey = ScrambleKey(QStringLiteral("pc1"), QStringLiteral("PLACEHOLDERKEY"));
}

TEST(PasswordScramble, KeyIsUpperCasedComputerNameAndFixedText)
{
    EXPECT_EQ(kKey, QStringLiteral("PC1PLACEHOLDERKEY"));
}

TEST(PasswordScramble, EncodesEachCodeUnitAsFourHexDigitsShiftedByPosition)
{
    // Offsets from "PC1PLACEHOLDERKEY": O1 = 2*'C'+'C' = 201, O2 = 2*'E'+'1' = 187,
    // O3 = 2*'H'+'P' = 224, O0 = 2*'A'+'P' = 210.
    EXPECT_EQ(EncodePasswordText(QStringLiteral("abc"), kKey), QStringLiteral("012B011F0146"));
    EXPECT_EQ(EncodePasswordText(QStringLiteral("aaaaa"), kKey).right(4),
              QStringLiteral("0138")); // 'a' + O0 + 5
    EXPECT_EQ(EncodePasswordText(QString(), kKey), QString());
}

TEST(PasswordScramble, RoundTripsOnTheSameComputerOnly)
{
    const QString cases[] = {
        QStringLiteral("abc"),          QStringLiteral("p:@/w,x"), QStringLiteral("パスワード"),
        QStringLiteral("\U0001F600x"),  QString(QChar(0xFFFF)),    QStringLiteral("0123456789ABCDEF"),
        QString(),
    };
    const QString otherKey = ScrambleKey(QStringLiteral("XY9"), QStringLiteral("PLACEHOLDERKEY"));
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const QString encoded = EncodePasswordText(text, kKey);
        EXPECT_EQ(encoded.size(), text.size() * 4);
        EXPECT_EQ(DecodePasswordText(encoded, kKey), text);
        if (!text.isEmpty()) {
            EXPECT_NE(DecodePasswordText(encoded, otherKey), text);
        }
    }
}

TEST(PasswordScramble, DecodeRoundsTheGroupCountAndStopsAtATab)
{
    const QString abc = EncodePasswordText(QStringLiteral("abc"), kKey);
    EXPECT_EQ(DecodePasswordText(abc.left(2), kKey), QString());   // 0.5 groups -> 0
    EXPECT_EQ(DecodePasswordText(abc.left(6), kKey).size(), 2);    // 1.5 -> 2, short last group
    EXPECT_EQ(DecodePasswordText(abc.left(6), kKey).at(0), u'a');
    EXPECT_EQ(DecodePasswordText(abc.left(10), kKey), QStringLiteral("ab")); // 2.5 -> 2
    EXPECT_EQ(DecodePasswordText(abc + QStringLiteral("01"), kKey).size(), 4); // 3.5 -> 4
    EXPECT_EQ(DecodePasswordText(EncodePasswordText(QStringLiteral("ab\tcd"), kKey), kKey),
              QStringLiteral("ab"));
}
