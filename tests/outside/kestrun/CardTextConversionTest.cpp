/*
 * Checks how a card frame becomes a stored record and how such a record becomes a line of card
 * text. Cards are built with EmitFrames, turned into records by RecordFromFrame, and the line from
 * FromRecord is parsed back through ReadOfCardLine, so the assertions compare card numbers,
 * entries and display text instead of the raw line. The first test fixes the record layout on
 * which the other two rest.
 */
#include "CardTextConversion.h"
#include "CardTextLine.h"
#include "EmitFrames.h"
#include "clsEcardTagData.h"
#include <gtest/gtest.h>

namespace {

QByteArray RecordWith(const QByteArray& display, QList<std::pair<int, int>> entries)
{
    EmitCard c;
    c.card = 123456;
    c.entries = std::move(entries);
    c.display = display;
    return CardTextConversion::RecordFromFrame(EmitFrames::Frame(c));
}

} // namespace

TEST(CardTextConversion, RecordIsOneLeadingByteThenTheFrameWithoutItsChecksum)
{
    EmitCard c;
    c.card = 123456;
    const QByteArray frame = EmitFrames::Frame(c);
    const QByteArray record = CardTextConversion::RecordFromFrame(frame);
    // 217 is one zero byte plus the first 216 bytes of the frame, so a byte at frame offset n
    // stands at n + 1 in the record.
    ASSERT_EQ(record.size(), 217);
    EXPECT_EQ(record.at(0), '\0');
    EXPECT_EQ(record.mid(1), frame.left(216));
    clsEcardTagData read;
    read.ReadData(DayTimes::FromParts(2025, 12, 2, 10, 11, 12), record);
    EXPECT_EQ(read.EcardNo, 123456);
}

TEST(CardTextConversion, DisplayCharactersThatWouldBreakTheLineBecomeBlanks)
{
    struct Case
    {
        const char* name;
        QByteArray display;
        QString expected; // the three display lines together
    };
    // The displays are 24 bytes long, three lines of eight, and a replaced byte gives exactly one
    // blank, so the columns keep their places. The NUL case states its length of 8 because a plain
    // literal would end at the NUL.
    const QList<Case> cases = {
        {"plain text stays", "ABCDEFGH12345678abcdefgh", "ABCDEFGH12345678abcdefgh"},
        {"NUL and control bytes", QByteArray("AB\0\x01\x1F\x7F" "CD", 8) + QByteArray(16, 'x'),
         "AB    CD" + QString(16, u'x')},
        {"separators of the line", QByteArray("a,b(c)d[e]f") + QByteArray(13, 'y'),
         "a b c d e f" + QString(13, u'y')},
        {"lead and unassigned bytes", QByteArray("\x82\xA0\x81" "Z") + QByteArray(20, 'z'),
         "   Z" + QString(20, u'z')},
        {"half-width katakana stays", QByteArray("\xB1\xB2\xDF") + QByteArray(21, 'k'),
         QStringLiteral("\uFF71\uFF72\uFF9F") + QString(21, u'k')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString line = CardTextConversion::FromRecord(RecordWith(c.display, {{0, 0}, {31, 65}, {250, 600}}),
                                                            DayTimes::FromParts(2025, 12, 2, 10, 11, 12));
        const clsEcardTagData read = ReadOfCardLine(line);
        EXPECT_TRUE(read.IsValid()) << line.toStdString();
        EXPECT_EQ(read.EcardNo, 123456);
        EXPECT_EQ(read.Display(1) + read.Display(2) + read.Display(3), c.expected);
        EXPECT_EQ(read.ReadingUnitPosIndex, 3);
    }
}

TEST(CardTextConversion, EntryEmptiedInTheMiddleKeepsTheLaterPunches)
{
    // Code 255 reads as an empty entry; the entries behind it still reach the line.
    const QString line = CardTextConversion::FromRecord(
        RecordWith(QByteArray(24, ' '), {{0, 0}, {31, 65}, {255, 90}, {33, 120}, {250, 600}}),
        DayTimes::FromParts(2025, 12, 2, 10, 11, 12));
    const clsEcardTagData read = ReadOfCardLine(line);
    EXPECT_TRUE(read.IsValid());
    // The index is the position of the last entry, not the number of filled ones. ControlNum
    // counts from 1, so 3 is the emptied entry.
    EXPECT_EQ(read.ReadingUnitPosIndex, 5);
    EXPECT_EQ(read.ControlNum(3), 0);
    EXPECT_EQ(read.ControlNum(4), 33);
    EXPECT_EQ(read.ControlNum(5), 250);
}
