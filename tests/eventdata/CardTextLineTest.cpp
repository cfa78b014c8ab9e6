// The card text line: the plain and extended forms written, and either form parsed back.
#include "CardRecordBuilder.h"
#include "CardTextLine.h"
#include "clsEcardCourseData.h"
#include "clsEcardPenaChecker.h"
#include "clsEcardTagData.h"

#include <gtest/gtest.h>

namespace {

CardRecordBuilder ExampleRecord()
{
    CardRecordBuilder record;
    record.ecardNo = 123456;
    record.week = 12;
    record.year = 5;
    record.entries = {{0, 0}, {31, 65}, {250, 600}};
    record.display = "ABCDEFGH12345678\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8";
    return record;
}

void ExpectSameContent(const clsEcardTagData& actual, const clsEcardTagData& expected)
{
    EXPECT_EQ(actual.EcardNo, expected.EcardNo);
    EXPECT_EQ(actual.ProductionYear, expected.ProductionYear);
    EXPECT_EQ(actual.ProductionWeek, expected.ProductionWeek);
    EXPECT_EQ(Seconds(actual.ReadTime), Seconds(expected.ReadTime));
    EXPECT_EQ(actual.ReadingUnitPosIndex, expected.ReadingUnitPosIndex);
    EXPECT_EQ(Seconds(actual.ActivateTime), Seconds(expected.ActivateTime));
    for (int k = 1; k <= clsEcardTagData::EntryCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(actual.ControlNum(k), expected.ControlNum(k));
        EXPECT_EQ(Seconds(actual.ControlTime(k)), Seconds(expected.ControlTime(k)));
    }
    EXPECT_EQ(actual.StockKey(), expected.StockKey());
    EXPECT_EQ(actual.StockLookupKey(), expected.StockLookupKey());
}

} // namespace

TEST(CardTextLine, WritesThePlainAndTheExtendedLine)
{
    const clsEcardTagData read = ReadFromRecord(ExampleRecord(), ReadAt);
    EXPECT_EQ(read.RegnlyFormat(),
              QStringLiteral("25/12/02 10:11:12, Card No. (123456), (2005,Week 12), 0, 00:00:00, "
                             "31, 00:01:05, 250, 00:10:00"));
    EXPECT_EQ(read.ExtendRegnlyFormat(),
              QStringLiteral("25/12/02 10:11:12, [ABCDEFGH12345678ｱｲｳｴｵｶｷｸ] Card No. (123456), "
                             "(2005,Week 12), 0, 00:00:00, 31, 00:01:05, 250, 00:10:00"));
}

TEST(CardTextLine, ANewReadIsWrittenWithEntryOneOnly)
{
    const clsEcardTagData empty;
    const QString line = empty.ExtendRegnlyFormat();
    EXPECT_EQ(line, QStringLiteral("99/12/30 00:00:00, [] Card No. (0), (0,Week 0), 0, 00:00:00"));
    const clsEcardTagData back = ReadOfCardLine(line);
    EXPECT_TRUE(back.IsValid());
    EXPECT_EQ(back.ReadingUnitPosIndex, 1);
    EXPECT_EQ(back.EcardNo, 0);
}

TEST(CardTextLine, WrittenLinesParseBackInEitherForm)
{
    const clsEcardTagData read = ReadFromRecord(ExampleRecord(), ReadAt);
    struct Case
    {
        const char* name;
        QString line;
        bool extended;
    };
    const Case cases[] = {
        {"plain", read.RegnlyFormat(), false},
        {"plain with ;", read.RegnlyFormat() + u';', false},
        {"extended", read.ExtendRegnlyFormat(), true},
        {"extended with ; and blanks", QStringLiteral("  ") + read.ExtendRegnlyFormat() + u';' + u' ',
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clsEcardTagData back = ReadOfCardLine(c.line);
        EXPECT_TRUE(back.IsValid());
        ExpectSameContent(back, read);
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(back.Display(j), c.extended ? read.Display(j) : QString(8, u' '));
        EXPECT_TRUE(back.EmitSystem.isEmpty());
    }
}

TEST(CardTextLine, StockKeyKeepsEntriesAfterAGap)
{
    // A zero code inside the punches: every entry up to the reading unit's is written.
    CardRecordBuilder record;
    record.ecardNo = 4711;
    record.entries = {{0, 0}, {31, 65}, {0, 90}, {33, 140}, {0, 0}, {34, 200}, {250, 260}};
    const clsEcardTagData read = ReadFromRecord(record, ReadAt);
    ASSERT_EQ(read.ReadingUnitPosIndex, 7);

    const QString line = read.ExtendRegnlyFormat() + u';';
    EXPECT_TRUE(line.contains(QStringLiteral(", 0, 00:01:30, 33, 00:02:20, 0, 00:00:00, 34,")));
    const clsEcardTagData back = ReadOfCardLine(line);
    EXPECT_TRUE(back.IsValid());
    ExpectSameContent(back, read);
}

TEST(CardTextLine, ParsesFieldsAsWritten)
{
    const clsEcardTagData read = ReadOfCardLine(QStringLiteral(
        "24/06/30 23:59:58, Card No. (123457.5), (1999,Week 7), 31, 00:01:05, 250, 01:10:00;"));
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.EcardNo, 123458); // halves to the even neighbour
    EXPECT_EQ(read.ProductionYear, 1999);
    EXPECT_EQ(read.ProductionWeek, 7);
    EXPECT_EQ(Seconds(read.ReadTime), Seconds(DayTimes::FromParts(2024, 6, 30, 23, 59, 58)));
    EXPECT_EQ(read.ReadingUnitPosIndex, 2);
    EXPECT_EQ(read.ControlNum(2), 250);
    EXPECT_EQ(Seconds(read.ControlTime(2)), 4200);
    EXPECT_EQ(Seconds(read.ActivateTime), 23 * 3600 + 59 * 60 + 58 - 4200);
    EXPECT_EQ(ReadOfCardLine(QStringLiteral(
                  "24/06/30 23:59:58, Card No. (123456.5), (1999,Week 7), 31, 00:01:05"))
                  .EcardNo,
              123456);
}

TEST(CardTextLine, BadLinesAreNotValid)
{
    struct Case
    {
        const char* name;
        const char* line;
        bool readTimeSet;
    };
    const Case cases[] = {
        {"four fields", "25/12/02 10:11:12, Card No. (123456), (2005,Week 12)", false},
        {"empty", "", false},
        {"not a date", "25/13/02 10:11:12, Card No. (123456), (2005,Week 12), 0, 00:00:00", false},
        {"card number too large",
         "25/12/02 10:11:12, Card No. (4294967296), (2005,Week 12), 0, 00:00:00", true},
        {"card number not a number", "25/12/02 10:11:12, Card No. (12a), (2005,Week 12), 0, 00:00:00",
         true},
        {"card number missing", "25/12/02 10:11:12, Card No. 5, (2005,Week 12), 0, 00:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsEcardTagData read = ReadFromRecord(ExampleRecord(), ReadAt);
        read.RegnlyFormat(QString::fromUtf8(c.line));
        EXPECT_FALSE(read.IsValid());
        EXPECT_EQ(read.EcardNo, 0);
        EXPECT_EQ(read.ProductionYear, 0);
        EXPECT_EQ(read.ControlNum(2), 0);
        EXPECT_EQ(read.Display(1), QString());
        // The earlier read's reading-unit index is left as it was.
        EXPECT_EQ(read.ReadingUnitPosIndex, 3);
        EXPECT_EQ(read.ReadTime != 0, c.readTimeSet);
    }
}

TEST(CardTextLine, BadEntriesLeaveTheRestFilled)
{
    struct Case
    {
        const char* name;
        QString line;
        int unitPos;
    };
    const QString head = QStringLiteral("25/12/02 10:11:12, Card No. (123456), (2005,Week 12)");
    QString tooMany = head + QStringLiteral(", 31, 00:01:05");
    for (int k = 2; k <= 51; ++k)
        tooMany += QStringLiteral(", %1, 00:00:%2").arg(k).arg(k % 60, 2, 10, QChar(u'0'));
    const Case cases[] = {
        {"last code without time", head + QStringLiteral(", 31, 00:01:05, 250"), 2},
        {"unreadable time", head + QStringLiteral(", 31, 00:01:05, 250, 24:00:00"), 2},
        {"more than 50 entries", tooMany, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clsEcardTagData read = ReadOfCardLine(c.line);
        EXPECT_FALSE(read.IsValid());
        EXPECT_EQ(read.EcardNo, 123456);
        EXPECT_EQ(read.ProductionYear, 2005);
        EXPECT_EQ(read.ControlNum(1), 31);
        EXPECT_EQ(Seconds(read.ControlTime(1)), 65);
        EXPECT_EQ(read.ReadingUnitPosIndex, c.unitPos);
    }
}

TEST(CardTextLine, DisplayLinesNeedTheClosingBracketAtItsPlace)
{
    struct Case
    {
        const char* name;
        const char* field;
        const char* display1;
    };
    const Case cases[] = {
        {"24 characters", " [ABCDEFGH12345678IJKLMNOP] Card No. (77)", "ABCDEFGH"},
        {"23 characters", " [ABCDEFGH12345678IJKLMNO] Card No. (77)", "        "},
        {"no bracket", " Card No. (77)", "        "},
        {"closing bracket first", " ] [ABCDEFGH12345678IJKLMNOP Card No. (77)", "        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clsEcardTagData read = ReadOfCardLine(QStringLiteral("25/12/02 10:11:12,")
                                              + QString::fromUtf8(c.field)
                                              + QStringLiteral(", (2005,Week 12), 31, 00:01:05"));
        EXPECT_TRUE(read.IsValid());
        EXPECT_EQ(read.EcardNo, 77);
        EXPECT_EQ(read.Display(1), QString::fromUtf8(c.display1));
    }
}

TEST(CardTextLine, ShortWeekFieldGivesWeekZero)
{
    const clsEcardTagData read =
        ReadOfCardLine(QStringLiteral("25/12/02 10:11:12, Card No. (5), (2005,Wk), 31, 00:01:05"));
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.ProductionWeek, 0);
    EXPECT_EQ(read.ProductionYear, 2005);
}

TEST(CardTextLine, ALineFromTheRecordMatchesTheRecordsStockKeys)
{
    // The same card read live (text) and back from a memory (record) is one read.
    const clsEcardTagData fromRecord = ReadFromRecord(ExampleRecord(), ReadAt);
    const clsEcardTagData fromText = ReadOfCardLine(
        QStringLiteral("25/12/03 08:00:00, Card No. (123456), (2005,Week 12), 0, 00:00:00, 31, "
                       "00:01:05, 250, 00:10:00, 250, 00:15:00"));
    EXPECT_EQ(fromText.StockLookupKey(), fromRecord.StockLookupKey());
    EXPECT_EQ(fromText.StockKey(), fromRecord.StockKey());
}

TEST(CardTextLine, AReadWithAGapKeepsItsVerdictThroughTheLine)
{
    auto course = std::make_shared<clsEcardCourseData>();
    course->SetCourseName(QStringLiteral("M21"));
    course->SetControlCount(3);
    course->AddUnitCode(0, 0);
    course->AddUnitCode(1, 31);
    course->AddUnitCode(2, 33);
    course->AddUnitCode(3, 34);
    course->AddUnitCode(4, 100);

    CardRecordBuilder record;
    record.ecardNo = 4711;
    record.entries = {{0, 0}, {31, 65}, {0, 90}, {33, 140}, {34, 200}, {100, 260}, {250, 300}};
    auto live = std::make_shared<clsEcardTagData>(ReadFromRecord(record, ReadAt));
    auto reopened = std::make_shared<clsEcardTagData>();
    reopened->RegnlyFormat(live->ExtendRegnlyFormat() + u';');
    ASSERT_TRUE(reopened->IsValid());

    clsEcardPenaChecker liveCheck;
    liveCheck.SetTagData(live);
    liveCheck.SetCourseData(course);
    liveCheck.Execute();
    clsEcardPenaChecker reopenedCheck;
    reopenedCheck.SetTagData(reopened);
    reopenedCheck.SetCourseData(course);
    reopenedCheck.Execute();

    EXPECT_EQ(liveCheck.PenaCheckResult, QStringLiteral("OK"));
    EXPECT_EQ(reopenedCheck.PenaCheckResult, liveCheck.PenaCheckResult);
    EXPECT_EQ(reopenedCheck.PenaCheckStatus, liveCheck.PenaCheckStatus);
    EXPECT_EQ(Seconds(reopenedCheck.FinishUnitTime() - reopenedCheck.StartUnitTime()), 260);
    EXPECT_EQ(Seconds(reopenedCheck.FinishUnitTime()), Seconds(liveCheck.FinishUnitTime()));
}
