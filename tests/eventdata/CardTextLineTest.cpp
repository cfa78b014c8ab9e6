// The card text line: the plain and extended forms written, and either form parsed back.
#include "CardRecordBuilder.h"
#include "CardTextLine.h"
#include "clsEcardCourseData.h"
#include "clsEcardPenaChecker.h"
#include "clsEcardTagData.h"

#include <QStringList>
#include <bit>
#include <gtest/gtest.h>

namespace {

// A read with values in each part of the line: year byte 5 becomes 2005, entry 3 is the reading
// unit's, and the 24 display bytes fill three lines of eight. The last eight are single-byte
// katakana, so a line must also carry text outside ASCII.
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

// Compares what both line forms carry. The display lines are left out because the plain form lacks
// them, and EmitSystem because neither form has it. Times are compared in whole seconds, the
// finest step the line writes.
void ExpectSameContent(const clsEcardTagData& actual, const clsEcardTagData& expected)
{
    EXPECT_EQ(actual.EcardNo, expected.EcardNo);
    EXPECT_EQ(actual.ProductionYear, expected.ProductionYear);
    EXPECT_EQ(actual.ProductionWeek, expected.ProductionWeek);
    EXPECT_EQ(Seconds(actual.ReadTime), Seconds(expected.ReadTime));
    EXPECT_EQ(actual.ReadingUnitPosIndex, expected.ReadingUnitPosIndex);
    EXPECT_EQ(Seconds(actual.ActivateTime), Seconds(expected.ActivateTime));
    // Runs over all entries and not just the written ones, so anything left behind after the
    // reading unit's entry shows up too.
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
    // Entries are written as pairs of code and time up to ReadingUnitPosIndex, here 3. The start
    // entry with code 0 is written like the others.
    EXPECT_EQ(read.RegnlyFormat(),
              QStringLiteral("25/12/02 10:11:12, Card No. (123456), (2005,Week 12), 0, 00:00:00, "
                             "31, 00:01:05, 250, 00:10:00"));
    // The display lines share the comma field of the card number, so the extended line has as many
    // fields as the plain one.
    EXPECT_EQ(read.ExtendRegnlyFormat(),
              QStringLiteral("25/12/02 10:11:12, [ABCDEFGH12345678ｱｲｳｴｵｶｷｸ] Card No. (123456), "
                             "(2005,Week 12), 0, 00:00:00, 31, 00:01:05, 250, 00:10:00"));
}

TEST(CardTextLine, ANewReadIsWrittenWithEntryOneOnly)
{
    const clsEcardTagData empty;
    const QString line = empty.ExtendRegnlyFormat();
    // Time value 0 is 30 December 1899, hence 99/12/30. The index of a new read is 0, yet entry 1
    // is written, which gives the line the one entry a parse needs; parsing it back therefore sets
    // the index to 1.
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
        // Whether the line carries the display lines. Without them the parse sets each to eight
        // blanks, not to an empty string.
        bool extended;
    };
    const Case cases[] = {
        {"plain", read.RegnlyFormat(), false},
        {"plain with ;", read.RegnlyFormat() + u';', false},
        {"extended", read.ExtendRegnlyFormat(), true},
        {"extended with ; and blanks", QStringLiteral("  ") + read.ExtendRegnlyFormat() + u';' + u' ',
         true},
    };
    // One closing semicolon and blanks around the line must not change the fields.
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
    // Two zero codes stand between real ones, one with a time and one without. Entry 3 is written
    // as 0, 00:01:30 for its 90 seconds, and entry 5 as 0, 00:00:00. Dropping either would move
    // the later entries and change the stock key.
    record.entries = {{0, 0}, {31, 65}, {0, 90}, {33, 140}, {0, 0}, {34, 200}, {250, 260}};
    const clsEcardTagData read = ReadFromRecord(record, ReadAt);
    // The index must reach past the zero codes to the 250 at entry 7; a count that ended at the
    // first gap would cut the line short.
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
    // 23:59:58 is second 86398 of the day; less the 4200 seconds of entry 2 that makes 82198.
    EXPECT_EQ(Seconds(read.ActivateTime), 23 * 3600 + 59 * 60 + 58 - 4200);
    // The other half of the rounding check: 123456.5 goes down to 123456 while 123457.5 above goes
    // up to 123458. Rounding halves upward would pass the first check and fail this one.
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
        // Whether ReadTime is set although the line fails. The date is parsed before the card
        // number, so a line that fails at the number has already stored its read time.
        bool readTimeSet;
    };
    // The comma inside (2005,Week 12) also splits, so the first line has four fields and no entry,
    // and is refused before its date is read. 4294967296 is 2 to the power of 32, too large for a
    // 32-bit number. A number needs its opening parenthesis.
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
        // Parses over a filled read, so the zeros below show that the failed parse cleared the
        // number, year, entries and display lines.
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
        // Expected index of the last entry reached. An entry whose time is missing or unreadable
        // still counts, while an entry beyond the fiftieth doesn't.
        int unitPos;
    };
    const QString head = QStringLiteral("25/12/02 10:11:12, Card No. (123456), (2005,Week 12)");
    QString tooMany = head + QStringLiteral(", 31, 00:01:05");
    // Adds entries 2 to 51 after the first, one more than a read can hold. The seconds stay below
    // 60 throughout, so the count is the one thing wrong with the line.
    for (int k = 2; k <= 51; ++k)
        tooMany += QStringLiteral(", %1, 00:00:%2").arg(k).arg(k % 60, 2, 10, QChar(u'0'));
    // Unlike an error in the card number, an error among the entries makes the read invalid but
    // keeps the number, the year and the entries before it. 24:00:00 is unreadable because the
    // hour ends at 23.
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
    // The closing bracket has to come right after 24 characters, three lines of eight. With 23, or
    // with the brackets in the wrong order, the three lines become blanks, but the card number is
    // still found and the read stays valid.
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
    // The week field is just Wk), too short to hold a number after the word. That gives week 0 and
    // doesn't make the line bad.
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
    // The line differs in its read time, a day later, and in a second 250 entry. Both keys end
    // before the first 250 at entry 3, so each read gives 123456/0,0/31,65 as its lookup key.
    const clsEcardTagData fromText = ReadOfCardLine(
        QStringLiteral("25/12/03 08:00:00, Card No. (123456), (2005,Week 12), 0, 00:00:00, 31, "
                       "00:01:05, 250, 00:10:00, 250, 00:15:00"));
    EXPECT_EQ(fromText.StockLookupKey(), fromRecord.StockLookupKey());
    EXPECT_EQ(fromText.StockKey(), fromRecord.StockKey());
}

TEST(CardTextLine, AReadWithAGapKeepsItsVerdictThroughTheLine)
{
    // Position 0 is the start with code 0, positions 1 to 3 are the controls 31, 33 and 34, and
    // position 4 is the finish with code 100.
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
    // The {0, 90} entry is a gap between the first two controls. If the line dropped the entries
    // after it, 33, 34 and 100 would be lost and the reopened read could not get the same verdict.
    record.entries = {{0, 0}, {31, 65}, {0, 90}, {33, 140}, {34, 200}, {100, 260}, {250, 300}};
    auto live = std::make_shared<clsEcardTagData>(ReadFromRecord(record, ReadAt));
    auto reopened = std::make_shared<clsEcardTagData>();
    // The extended form with a closing semicolon is parsed into a fresh read, so what the second
    // checker sees has come through the text alone.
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

    // The verdict is pinned to OK first; comparing the two checkers alone would also pass if both
    // failed in the same way.
    EXPECT_EQ(liveCheck.PenaCheckResult, QStringLiteral("OK"));
    EXPECT_EQ(reopenedCheck.PenaCheckResult, liveCheck.PenaCheckResult);
    EXPECT_EQ(reopenedCheck.PenaCheckStatus, liveCheck.PenaCheckStatus);
    // The finish counts from the entry with code 100 at 260 seconds and the start from the entry
    // at 0. The reading unit's 300 seconds play no part.
    EXPECT_EQ(Seconds(reopenedCheck.FinishUnitTime() - reopenedCheck.StartUnitTime()), 260);
    EXPECT_EQ(Seconds(reopenedCheck.FinishUnitTime()), Seconds(liveCheck.FinishUnitTime()));
}

namespace {

// Every field a parse fills, the stock key and the line written back, in one text.
QString FieldsOf(const clsEcardTagData& read)
{
    // Empty entries are skipped, but each one listed carries its index, so a shifted entry still
    // shows. An entry with code 0 and a time is listed, as 2:0@ followed by the time.
    QStringList entries;
    for (int i = 1; i <= clsEcardTagData::EntryCount; ++i)
        if (read.ControlNum(i) != 0 || read.ControlTime(i) != 0)
            entries.append(QString("%1:%2@%3").arg(i).arg(read.ControlNum(i)).arg(read.ControlTime(i), 0, 'g', 17));
    // Seventeen digits tell any two different doubles apart. The markers are filled in rising
    // order, so the calls must keep this sequence. The texts go in together through one arg call,
    // which keeps a percent sign in a display line from being taken for a marker.
    return QString("valid=%1 no=%2 year=%3 week=%4 pos=%5 read=%6 act=%7 disp=[%8|%9|%10] entries=%11 key=%12")
               .arg(read.IsValid())
               .arg(read.EcardNo)
               .arg(read.ProductionYear)
               .arg(read.ProductionWeek)
               .arg(read.ReadingUnitPosIndex)
               .arg(read.ReadTime, 0, 'g', 17)
               .arg(read.ActivateTime, 0, 'g', 17)
               .arg(read.Display(1), read.Display(2), read.Display(3), entries.join(u' '), read.StockLookupKey())
           + " line=" + read.ExtendRegnlyFormat();
}

} // namespace

// The fields as the line parser gave them when it split the line into a list of trimmed copies.
TEST(CardTextLine, OddLinesGiveTheFieldsTheyAlwaysGave)
{
    // Grows to exactly 50 entries: codes 31 to 79 with 1 to 49 seconds, then the reading unit's
    // 250 at one hour. Its key holds the first 49 entries and leaves out the 250.
    QString full = QStringLiteral("25/12/02 10:11:12, Card No. (4242), (2005,Week 12)");
    for (int k = 1; k <= 49; ++k)
        full += QString(", %1, 00:%2:%3").arg(30 + k).arg(k / 60, 2, 10, QChar('0')).arg(k % 60, 2, 10, QChar('0'));
    full += QStringLiteral(", 250, 01:00:00");

    // What the full card gives; one entry more makes it invalid and changes nothing else.
    const QString fullFields = QString::fromUtf8(
         "valid=1 no=4242 year=2005 week=12 pos=50 read=45993.424444444441 act=0.38277777777451166 d"
         "isp=[        |        |        ] entries=1:31@1.1574074074074073e-05 2:32@2.31481481481481"
         "47e-05 3:33@3.4722222222222222e-05 4:34@4.6296296296296294e-05 5:35@5.7870370370370373e-05"
         " 6:36@6.9444444444444444e-05 7:37@8.1018518518518516e-05 8:38@9.2592592592592588e-05 9:39@"
         "0.00010416666666666667 10:40@0.00011574074074074075 11:41@0.0001273148148148148 12:42@0.00"
         "013888888888888889 13:43@0.00015046296296296297 14:44@0.00016203703703703703 15:45@0.00017"
         "361111111111112 16:46@0.00018518518518518518 17:47@0.00019675925925925926 18:48@0.00020833"
         "333333333335 19:49@0.0002199074074074074 20:50@0.00023148148148148149 21:51@0.000243055555"
         "55555555 22:52@0.00025462962962962961 23:53@0.00026620370370370372 24:54@0.000277777777777"
         "77778 25:55@0.00028935185185185184 26:56@0.00030092592592592595 27:57@0.000312500000000000"
         "01 28:58@0.00032407407407407406 29:59@0.00033564814814814812 30:60@0.00034722222222222224 "
         "31:61@0.00035879629629629629 32:62@0.00037037037037037035 33:63@0.00038194444444444446 34:"
         "64@0.00039351851851851852 35:65@0.00040509259259259258 36:66@0.00041666666666666669 37:67@"
         "0.00042824074074074075 38:68@0.00043981481481481481 39:69@0.00045138888888888887 40:70@0.0"
         "0046296296296296298 41:71@0.00047453703703703704 42:72@0.0004861111111111111 43:73@0.00049"
         "768518518518521 44:74@0.00050925925925925921 45:75@0.00052083333333333333 46:76@0.00053240"
         "740740740744 47:77@0.00054398148148148144 48:78@0.00055555555555555556 49:79@0.00056712962"
         "962962967 50:250@0.041666666666666664 key=4242/31,1/32,2/33,3/34,4/35,5/36,6/37,7/38,8/39,"
         "9/40,10/41,11/42,12/43,13/44,14/45,15/46,16/47,17/48,18/49,19/50,20/51,21/52,22/53,23/54,2"
         "4/55,25/56,26/57,27/58,28/59,29/60,30/61,31/62,32/63,33/64,34/65,35/66,36/67,37/68,38/69,3"
         "9/70,40/71,41/72,42/73,43/74,44/75,45/76,46/77,47/78,48/79,49 line=25/12/02 10:11:12, [   "
         "                     ] Card No. (4242), (2005,Week 12), 31, 00:00:01, 32, 00:00:02, 33, 00"
         ":00:03, 34, 00:00:04, 35, 00:00:05, 36, 00:00:06, 37, 00:00:07, 38, 00:00:08, 39, 00:00:09"
         ", 40, 00:00:10, 41, 00:00:11, 42, 00:00:12, 43, 00:00:13, 44, 00:00:14, 45, 00:00:15, 46, "
         "00:00:16, 47, 00:00:17, 48, 00:00:18, 49, 00:00:19, 50, 00:00:20, 51, 00:00:21, 52, 00:00:"
         "22, 53, 00:00:23, 54, 00:00:24, 55, 00:00:25, 56, 00:00:26, 57, 00:00:27, 58, 00:00:28, 59"
         ", 00:00:29, 60, 00:00:30, 61, 00:00:31, 62, 00:00:32, 63, 00:00:33, 64, 00:00:34, 65, 00:0"
         "0:35, 66, 00:00:36, 67, 00:00:37, 68, 00:00:38, 69, 00:00:39, 70, 00:00:40, 71, 00:00:41, "
         "72, 00:00:42, 73, 00:00:43, 74, 00:00:44, 75, 00:00:45, 76, 00:00:46, 77, 00:00:47, 78, 00"
         ":00:48, 79, 00:00:49, 250, 01:00:00");
    struct Case
    {
        const char* name;
        QString line;
        // The full text expected from FieldsOf, with each time to its last digit.
        QString fields;
    };
    // Some outcomes are easy to miss. An empty code or time reads as 0 and makes the read invalid,
    // yet later entries are still taken. Just one closing semicolon is removed, so a second one
    // spoils the last time. Number fields also accept &H1F as 31 and 2.5e1 as 25, and -12.5 rounds
    // to -12. Code 300 is kept, though a binary record empties codes above 250. The order matters,
    // as the loop below picks cases by index.
    const Case cases[] = {
        {"blanks around every field and a trailing ; with blanks",
         QStringLiteral("   25/12/02 10:11:12 ,  Card No. ( 123 ) ,  ( 2005 , Week 7 ) , 31 , 0:01:05 , 250, 0:02:00 ;  "),
         "valid=1 no=123 year=2005 week=7 pos=2 read=45993.424444444441 act=0.42305555555228946 disp"
         "=[        |        |        ] entries=1:31@0.00075231481481481482 2:250@0.0013888888888888"
         "889 key=123/31,65/250,120 line=25/12/02 10:11:12, [                        ] Card No. (123"
         "), (2005,Week 7), 31, 00:01:05, 250, 00:02:00"},
        {"an empty code and an empty time",
         QStringLiteral("25/12/02 10:11:12, Card No. (123), (2005,Week 12), , 00:01:00, 31, , 250, 00:03:00"),
         "valid=0 no=123 year=2005 week=12 pos=3 read=45993.424444444441 act=0.42236111110784502 dis"
         "p=[        |        |        ] entries=1:0@0.00069444444444444447 2:31@0 3:250@0.002083333"
         "3333333333 key=123/0,60/31,0 line=25/12/02 10:11:12, [                        ] Card No. ("
         "123), (2005,Week 12), 0, 00:01:00, 31, 00:00:00, 250, 00:03:00"},
        {"two commas at the end",
         QStringLiteral("25/12/02 10:11:12, Card No. (123), (2005,Week 12), 31, 00:01:00, 250, 00:03:00,,"),
         "valid=0 no=123 year=2005 week=12 pos=3 read=45993.424444444441 act=0.42444444444117835 dis"
         "p=[        |        |        ] entries=1:31@0.00069444444444444447 2:250@0.002083333333333"
         "3333 key=123/31,60/250,180 line=25/12/02 10:11:12, [                        ] Card No. (12"
         "3), (2005,Week 12), 31, 00:01:00, 250, 00:03:00, 0, 00:00:00"},
        {"one comma at the end",
         QStringLiteral("25/12/02 10:11:12, Card No. (123), (2005,Week 12), 31, 00:01:00, 250, 00:03:00,"),
         "valid=0 no=123 year=2005 week=12 pos=3 read=45993.424444444441 act=0.42444444444117835 dis"
         "p=[        |        |        ] entries=1:31@0.00069444444444444447 2:250@0.002083333333333"
         "3333 key=123/31,60/250,180 line=25/12/02 10:11:12, [                        ] Card No. (12"
         "3), (2005,Week 12), 31, 00:01:00, 250, 00:03:00, 0, 00:00:00"},
        {"no closing parenthesis after the number",
         QStringLiteral("25/12/02 10:11:12, Card No. (77, (2005,Week 12), 31, 00:01:00"),
         "valid=1 no=77 year=2005 week=12 pos=1 read=45993.424444444441 act=0.42374999999673391 disp"
         "=[        |        |        ] entries=1:31@0.00069444444444444447 key=77/31,60/0,0 line=25"
         "/12/02 10:11:12, [                        ] Card No. (77), (2005,Week 12), 31, 00:01:00"},
        {"parentheses the wrong way round and an empty year",
         QStringLiteral("25/12/02 10:11:12, Card No. )88( x, (,Week), 31, 00:01:00"),
         "valid=1 no=88 year=0 week=0 pos=1 read=45993.424444444441 act=0.42374999999673391 disp=[  "
         "      |        |        ] entries=1:31@0.00069444444444444447 key=88/31,60/0,0 line=25/12/"
         "02 10:11:12, [                        ] Card No. (88), (0,Week 0), 31, 00:01:00"},
        {"display lines and a time that is a date",
         QStringLiteral("25/12/02 10:11:12, [ABCDEFGH12345678IJKLMNOP] Card No. (9), (2005,Week 1), 31, 2005/01/02 00:10:00, "
                       "250, 00:11:00"),
         "valid=1 no=9 year=2005 week=1 pos=2 read=45993.424444444441 act=0.41680555555228949 disp=["
         "ABCDEFGH|12345678|IJKLMNOP] entries=1:31@38354.006944444445 2:250@0.0076388888888888886 ke"
         "y=9/31,600/250,660 line=25/12/02 10:11:12, [ABCDEFGH12345678IJKLMNOP] Card No. (9), (2005,"
         "Week 1), 31, 00:10:00, 250, 00:11:00"},
        {"zero entries at the end",
         QStringLiteral("25/12/02 10:11:12, Card No. (5), (2005,Week 12), 31, 00:01:00, 0, 00:00:00, 0, 00:00:00"),
         "valid=1 no=5 year=2005 week=12 pos=3 read=45993.424444444441 act=0.42444444444117835 disp="
         "[        |        |        ] entries=1:31@0.00069444444444444447 key=5/31,60/0,0/0,0 line="
         "25/12/02 10:11:12, [                        ] Card No. (5), (2005,Week 12), 31, 00:01:00, "
         "0, 00:00:00, 0, 00:00:00"},
        {"a zero entry with a time before empty ones",
         QStringLiteral("25/12/02 10:11:12, Card No. (5), (2005,Week 12), 0, 00:00:00, 0, 00:00:07, 0, 00:00:00"),
         "valid=1 no=5 year=2005 week=12 pos=3 read=45993.424444444441 act=0.42444444444117835 disp="
         "[        |        |        ] entries=2:0@8.1018518518518516e-05 key=5/0,0/0,7/0,0 line=25/"
         "12/02 10:11:12, [                        ] Card No. (5), (2005,Week 12), 0, 00:00:00, 0, 0"
         "0:00:07, 0, 00:00:00"},
        {"a negative fractional number and hex and exponent codes",
         QStringLiteral("25/12/02 10:11:12, Card No. (-12.5), (2005,Week 12), &H1F, 00:01:00, 2.5e1, 00:02:00"),
         "valid=1 no=-12 year=2005 week=12 pos=2 read=45993.424444444441 act=0.42305555555228946 dis"
         "p=[        |        |        ] entries=1:31@0.00069444444444444447 2:25@0.0013888888888888"
         "889 key=-12/31,60/25,120 line=25/12/02 10:11:12, [                        ] Card No. (-12)"
         ", (2005,Week 12), 31, 00:01:00, 25, 00:02:00"},
        {"a full 50 entries", full, fullFields},
        {"51 entries", full + QStringLiteral(", 31, 01:01:00"), QString(fullFields).replace("valid=1", "valid=0")},
        {"a code above 255 and times beyond 18 hours",
         QStringLiteral("25/12/02 10:11:12, Card No. (6), (2005,Week 12), 300, 00:01:00, 31, 19:00:00, "
                        "250, 23:59:59"),
         "valid=1 no=6 year=2005 week=12 pos=3 read=45993.424444444441 act=-0.57554398148474761 disp"
         "=[        |        |        ] entries=1:300@0.00069444444444444447 2:31@0.7916666666666666"
         "3 3:250@0.99998842592592596 key=6/300,60/31,68400 line=25/12/02 10:11:12, [               "
         "         ] Card No. (6), (2005,Week 12), 300, 00:01:00, 31, 19:00:00, 250, 23:59:59"},
        {"only a ;",
         QStringLiteral(";"),
         "valid=0 no=0 year=0 week=0 pos=0 read=0 act=0 disp=[||] entries= key=0/0,0/0,0 line=99/12/"
         "30 00:00:00, [] Card No. (0), (0,Week 0), 0, 00:00:00"},
        {"two ; at the end",
         QStringLiteral("25/12/02 10:11:12, Card No. (5), (2005,Week 12), 31, 00:01:00;;"),
         "valid=0 no=5 year=2005 week=12 pos=1 read=45993.424444444441 act=0.42444444444117835 disp="
         "[        |        |        ] entries=1:31@0 key=5/31,0/0,0 line=25/12/02 10:11:12, [      "
         "                  ] Card No. (5), (2005,Week 12), 31, 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsEcardTagData read;
        read.RegnlyFormat(c.line);
        // The comparison is exact to the last bit of each time. An activation of
        // 0.42444444444117835 carries the rounding left from taking whole days off the read time;
        // 36672 / 86400 worked out directly would end differently. Doing the same sums in another
        // order can therefore fail here. Activation isn't wrapped at midnight: 36672 - 86399
        // seconds gives -0.5755 of a day.
        EXPECT_EQ(FieldsOf(read), c.fields);

        // Parsed over a read of other content (a time that is a date, display lines, 50
        // entries, a code above 255), nothing of that content stays.
        if (read.ReadingUnitPosIndex != 0) {
            // Index 6 is the case with display lines and a dated time, index 12 the one with code
            // 300. A case inserted before them would shift these numbers and weaken the check
            // without failing it.
            for (const QString& before : {cases[6].line, full, cases[12].line}) {
                clsEcardTagData reused;
                reused.RegnlyFormat(before);
                reused.RegnlyFormat(c.line);
                EXPECT_EQ(FieldsOf(reused), FieldsOf(read));
            }
        }
    }
}

TEST(CardTextLine, AnEntryTimeWithADateIsKeptExactly)
{
    // An entry time field with a date is no whole number of seconds within a 32-bit count: the
    // read keeps the time as parsed, beside entries of whole seconds.
    const QString dated = QStringLiteral("2024/06/30 10:00:00");
    // Half a day before 30 December 1899, the zero of time values, so the parsed value is
    // negative.
    const QString early = QStringLiteral("1899/12/29 12:00:00");
    const clsEcardTagData read = ReadOfCardLine(QStringLiteral("24/06/30 23:59:58, Card No. (4711), (1999,Week 7), 31, ") +
                                                dated + QStringLiteral(", 32, 00:01:05, 33, ") + early +
                                                QStringLiteral(", 250, 01:10:00;"));
    ASSERT_TRUE(read.IsValid());
    EXPECT_EQ(read.ReadingUnitPosIndex, 4);
    const int codes[] = {31, 32, 33, 250};
    // The expected times come from the same conversions a caller would use: the two dated ones as
    // parsed, the others from 65 and 4200 whole seconds.
    const DayTime times[] = {*DayTimes::ReadDateTime(dated), DayTimes::FromSeconds(65), *DayTimes::ReadDateTime(early),
                             DayTimes::FromSeconds(4200)};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(read.ControlNum(k), codes[k - 1]);
        // Compares the bits, not the values, so the smallest rounding shows, and so would a
        // negative zero in place of zero.
        EXPECT_EQ(std::bit_cast<quint64>(read.ControlTime(k)), std::bit_cast<quint64>(times[k - 1]));
    }
    // The slot after the reading unit's entry stays empty, so keeping dated times doesn't spill
    // into later entries.
    EXPECT_EQ(read.ControlTime(5), 0.0);

    // The line and the keys take each time's time of day, a time before the epoch counted back.
    EXPECT_EQ(read.RegnlyFormat(), QStringLiteral("24/06/30 23:59:58, Card No. (4711), (1999,Week 7), 31, 10:00:00, "
                                                  "32, 00:01:05, 33, 12:00:00, 250, 01:10:00"));
    // In hex without separators: 4711 is 1267, 31 is 1F, 36000 is 8CA0, 32 is 20, 65 is 41 and 33
    // is 21. The -43200 seconds appear as the 32-bit pattern FFFF5740. The 250 at entry 4 is in
    // neither key.
    EXPECT_EQ(read.StockKey(), QStringLiteral("12671F8CA0204121FFFF5740"));
    EXPECT_EQ(read.StockLookupKey(), QStringLiteral("4711/31,36000/32,65/33,-43200"));
}
