/*
 * Checks how the punches on a card are matched to the positions of a course class and which
 * verdict follows. A test hands a read and a class to clsEcardPenaChecker, calls Execute, and then
 * looks at the result text, the status and the links between entries and positions. Both inputs
 * must be set first, or Execute throws. Entries count from 1 and positions from 0, so the loops in
 * the helpers start at different numbers. RunCases drives the table tests, and ExpectMatches
 * follows the links in both directions.
 */
#include "clsEcardPenaChecker.h"

#include "ResultTestFiles.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// A read of card 7716 at 10:00:00 with the given entries, made from its text line.
std::shared_ptr<clsEcardTagData> MakeRead(const std::vector<Punch>& punches)
{
    return MakeRead(7716, QStringLiteral("25/12/02 10:00:00"), punches);
}

// Entries with the given codes, one minute apart from 0:00:00.
std::shared_ptr<clsEcardTagData> MakeReadOfCodes(const std::vector<qint32>& codes)
{
    std::vector<Punch> punches;
    int seconds = 0;
    for (qint32 code : codes) {
        // The first entry gets second 0, the next 60, then 120, so times rise in entry order and
        // the tables need to state codes alone.
        punches.push_back({code, seconds});
        seconds += 60;
    }
    return MakeRead(punches);
}

// Positions 0..n+1, each with its alternatives; an empty position holds no code.
std::shared_ptr<clsEcardCourseData> MakeCourse(const std::vector<std::vector<qint32>>& positions,
                                               bool forbidControl = false)
{
    auto course = std::make_shared<clsEcardCourseData>();
    // Two positions are the start and the finish: the five of kCourse give three controls.
    course->SetControlCount(qint32(positions.size()) - 2);
    course->SetForbidControl(forbidControl);
    for (size_t p = 0; p < positions.size(); ++p)
        for (qint32 code : positions[p])
            course->AddUnitCode(int(p), code);
    return course;
}

const std::vector<std::vector<qint32>> kCourse = {{10}, {31}, {32}, {33}, {20}};
const std::vector<std::vector<qint32>> kOpen = {{10}, {20}};

struct CheckCase
{
    const char* name;
    std::vector<std::vector<qint32>> course;
    // Has an effect only for a class without controls.
    bool forbidControl;
    std::vector<qint32> codes;
    QString result;
    // Goes with the result text: 0 for "OK", the number of missed controls for "P", 98 for "DNF",
    // 99 for "DNQ".
    qint32 status;
    // Entry matched to each position 0..ControlCount+1; 0 when unmatched.
    std::vector<int> matched;
    int readingUnitPosIndex = -1; // -1: as parsed
};

// The list may be longer than the class; the extra positions, given as 0, then prove that nothing
// is left there from an earlier run.
void ExpectMatches(const clsEcardPenaChecker& checker, const clsEcardTagData& read,
                   const std::vector<int>& matched)
{
    // Counts the valid entries over the whole card, so that the last check finds an entry that
    // stayed valid after its position moved to another one.
    int validEntries = 0;
    for (int e = 1; e <= clsEcardTagData::EntryCount; ++e)
        validEntries += checker.IsValidPanch(e) ? 1 : 0;
    int checkedPositions = 0;
    for (size_t p = 0; p < matched.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "position " << p);
        const int e = matched[p];
        EXPECT_EQ(checker.PostChecked(int(p)), e > 0);
        if (e > 0) {
            ++checkedPositions;
            // The time of day is the moment the card's clock started plus the time stored in the
            // entry.
            EXPECT_DOUBLE_EQ(checker.PostTime(int(p)), read.ActivateTime + read.ControlTime(e));
            EXPECT_TRUE(checker.IsValidPanch(e));
            EXPECT_EQ(checker.ControlIndex(e), int(p));
        } else {
            EXPECT_EQ(checker.PostTime(int(p)), 0.0);
        }
    }
    EXPECT_EQ(validEntries, checkedPositions) << "an entry left valid without a position";
}

void RunCases(const std::vector<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = MakeReadOfCodes(c.codes);
        // Replaces the position of the reading unit found by parsing. It has to happen before
        // Execute, which leaves entries from there on out of the match.
        if (c.readingUnitPosIndex >= 0)
            read->ReadingUnitPosIndex = c.readingUnitPosIndex;
        clsEcardPenaChecker checker;
        checker.SetTagData(read);
        checker.SetCourseData(MakeCourse(c.course, c.forbidControl));
        checker.Execute();
        EXPECT_EQ(checker.PenaCheckResult, c.result);
        EXPECT_EQ(checker.PenaCheckStatus, c.status);
        ExpectMatches(checker, *read, c.matched);
    }
}

} // namespace

// Matching runs from the finish back to the start, each search ending before the entry found last.
// For the swapped codes 10, 32, 31, 33, 20 the finish takes entry 5, 33 takes 4 and 32 takes 2; no
// 31 stands before entry 2, so that control is missed and the result is "P1".
TEST(clsEcardPenaChecker, VerdictsAndMatchesFollowTheBackwardRule)
{
    // After the backward pass a control may move forward to the first fitting entry behind the
    // previous position. With 31, 32, 31, 32 in entries 2 to 5 the backward pass takes 5 for 32
    // and 4 for 31. Then 31 moves to entry 2, but 32 stays at 5, the first one behind 31's earlier
    // entry 4, although entry 3 would now fit as well.
    const std::vector<CheckCase> cases = {
        {"all in order", kCourse, false, {10, 31, 32, 33, 20, 250}, "OK", 0, {1, 2, 3, 4, 5}},
        {"one control missed", kCourse, false, {10, 31, 33, 20, 250}, "P1", 1, {1, 2, 0, 3, 4}},
        {"two controls missed", {{10}, {31}, {32}, {33}, {34}, {20}}, false, {10, 32, 34, 20, 250},
         "P2", 2, {1, 0, 2, 0, 3, 4}},
        {"last control missed", kCourse, false, {10, 31, 32, 20, 250}, "DNF", 98, {1, 2, 3, 0, 4}},
        {"last control missed beats P", kCourse, false, {10, 32, 20, 250}, "DNF", 98, {1, 0, 2, 0, 3}},
        {"finish missed", kCourse, false, {10, 31, 32, 33, 250}, "DNQ", 99, {1, 2, 3, 4, 0}},
        {"start missed", kCourse, false, {31, 32, 33, 20, 250}, "DNQ", 99, {0, 1, 2, 3, 4}},
        {"two controls swapped", kCourse, false, {10, 32, 31, 33, 20, 250}, "P1", 1, {1, 0, 2, 4, 5}},
        {"repeated control moves to the first after the previous", kCourse, false,
         {10, 31, 32, 33, 33, 20, 250}, "OK", 0, {1, 2, 3, 4, 6}},
        {"re-adjustment does not cascade", kCourse, false, {10, 31, 32, 31, 32, 33, 20, 250}, "OK", 0,
         {1, 2, 5, 6, 7}},
        {"extra punches", kCourse, false, {10, 31, 45, 32, 46, 33, 20, 250}, "OK", 0, {1, 2, 4, 6, 7}},
        {"alternative code", {{10}, {31}, {32, 42}, {33}, {20}}, false, {10, 31, 42, 33, 20, 250}, "OK", 0,
         {1, 2, 3, 4, 5}},
        {"punch behind the reading unit", kCourse, false, {10, 31, 32, 33, 250, 20}, "DNQ", 99,
         {1, 2, 3, 4, 0}, 5},
        {"zero start code matches a zero entry", {{0}, {31}, {20}}, false, {0, 31, 20, 250}, "OK", 0,
         {1, 2, 3}},
        {"no start code: start not looked for", {{}, {31}, {32}, {33}, {20}}, false, {31, 32, 33, 20, 250},
         "OK", 0, {0, 1, 2, 3, 4}},
        {"no finish code: finish not looked for", {{10}, {31}, {32}, {33}, {}}, false, {10, 31, 32, 33, 250},
         "OK", 0, {1, 2, 3, 4, 0}},
        {"no controls: start then finish", kOpen, true, {10, 20, 250}, "OK", 0, {1, 2}},
        {"no controls: a punch between", kOpen, true, {10, 45, 20, 250}, "DNQ", 99, {1, 3}},
        {"no controls: finish moved behind the start", kOpen, true, {10, 20, 20, 250}, "OK", 0, {1, 2}},
        {"no controls allowed: a punch between", kOpen, false, {10, 45, 20, 250}, "OK", 0, {1, 3}},
        {"no controls, no finish code: nothing behind the start", {{10}, {}}, true, {10, 250}, "DNQ", 99,
         {1, 0}},
        {"no controls, no start code: verdict stays empty", {{}, {20}}, true, {10, 20, 250}, "", 0, {0, 2}},
    };
    // Where controls are forbidden, the finish has to be the entry right behind the start. Codes
    // 10, 20, 20 pass because the finish moves from entry 3 to 2; with 10, 45, 20 it stays at 3
    // and the result is "DNQ". The same punches are "OK" once the flag is off.
    RunCases(cases);
}

// Codes are compared as whole numbers, so 287, which is 256 + 31, is not a 31, and 70000 needs
// more than 16 bits. When one code stands at two positions but was punched once, the later
// position gets the entry, as the search comes from the finish: 10, 31, 20 gives {1, 0, 2, 3}.
TEST(clsEcardPenaChecker, CodesAreFoundByValueWhereverTheyStand)
{
    // 287 and 544 share their low byte with 31 and 32; 289 with 33.
    const std::vector<CheckCase> cases = {
        {"one code at two positions, punched twice", {{10}, {31}, {31}, {20}}, false, {10, 31, 31, 20, 250},
         "OK", 0, {1, 2, 3, 4}},
        {"one code at two positions, punched once", {{10}, {31}, {31}, {20}}, false, {10, 31, 20, 250}, "P1", 1,
         {1, 0, 2, 3}},
        {"an alternative given twice", {{10}, {31, 31}, {20}}, false, {10, 31, 20, 250}, "OK", 0, {1, 2, 3}},
        {"codes sharing the low byte do not fit", kCourse, false, {10, 287, 544, 32, 33, 20, 250}, "P1", 1,
         {1, 0, 4, 5, 6}},
        {"re-adjustment passes over a code sharing the low byte", kCourse, false,
         {10, 31, 32, 289, 33, 33, 20, 250}, "OK", 0, {1, 2, 3, 5, 7}},
        {"only another class's codes", kCourse, false, {41, 42, 43, 44, 250}, "DNQ", 99, {0, 0, 0, 0, 0}},
        {"only the reading unit", kCourse, false, {250}, "DNQ", 99, {0, 0, 0, 0, 0}},
        {"codes above a byte", {{1000}, {70000}, {-5}, {2000}}, false, {1000, 70000, -5, 2000, 250}, "OK", 0,
         {1, 2, 3, 4}},
    };
    RunCases(cases);
}

TEST(clsEcardPenaChecker, LongestCourseUsesTheLastEntryAndTheLastPosition)
{
    // 50 controls 101..150; the card holds 50 entries and no reading unit: start, 101..147, 150,
    // finish. 148 and 149 are missed.
    std::vector<std::vector<qint32>> course{{1}};
    for (qint32 code = 101; code <= 150; ++code)
        course.push_back({code});
    // The start, 50 controls and the finish fill all positions 0..51.
    course.push_back({2});
    std::vector<qint32> codes{1};
    for (qint32 code = 101; code <= 147; ++code)
        codes.push_back(code);
    codes.push_back(150);
    codes.push_back(2);
    // 1 + 47 + 1 + 1 = 50, so the finish stands in the last entry of the card.
    ASSERT_EQ(codes.size(), size_t(clsEcardTagData::EntryCount));
    std::vector<int> matched(course.size(), 0);
    // Up to control 147 at position 47 nothing is missed, so position p has entry p + 1.
    for (int p = 0; p <= 47; ++p)
        matched[size_t(p)] = p + 1;
    // Control 150 is position 50, but with two controls missed it stands in entry 49.
    matched[50] = 49;
    matched[51] = 50;
    // An index of 51 puts the reading unit behind the last entry, so that entry 50 takes part.
    RunCases({{"longest course", course, false, codes, "P2", 2, matched, clsEcardTagData::EntryCount + 1}});
}

TEST(clsEcardPenaChecker, ExecuteAgainOnAShorterClassLeavesNothingOfTheLongerOne)
{
    clsEcardPenaChecker checker;
    auto read = MakeReadOfCodes({10, 31, 32, 33, 34, 35, 20, 250});
    checker.SetTagData(read);
    checker.SetCourseData(MakeCourse({{10}, {31}, {32}, {33}, {34}, {35}, {20}}));
    checker.Execute();
    ASSERT_EQ(checker.PenaCheckResult, "OK");

    // The read stays set from the first run; the class alone is exchanged.
    checker.SetCourseData(MakeCourse({{10}, {34}, {20}}));
    checker.Execute();
    EXPECT_EQ(checker.PenaCheckResult, "OK");
    // The new class ends at position 2, with 10, 34 and 20 in entries 1, 5 and 7. Positions 3 to 6
    // were matched in the first run and have to be empty now.
    ExpectMatches(checker, *read, {1, 5, 7, 0, 0, 0, 0});
    EXPECT_EQ(checker.PostTime(clsEcardCourseData::MaxPosition), 0.0);
}

TEST(clsEcardPenaChecker, ReadWithoutEntriesIsNotQualified)
{
    clsEcardPenaChecker checker;
    // A read that was never filled from a line; Execute has to give a verdict for it and not fail.
    checker.SetTagData(std::make_shared<clsEcardTagData>());
    checker.SetCourseData(MakeCourse(kCourse));
    checker.Execute();
    EXPECT_EQ(checker.PenaCheckResult, "DNQ");
    EXPECT_EQ(checker.PenaCheckStatus, 99);
    for (int p = 0; p <= 4; ++p)
        EXPECT_FALSE(checker.PostChecked(p));
}

TEST(clsEcardPenaChecker, PostTimesAreTimesOfDayOfThePunches)
{
    // Read at 10:00:00; the reading unit's entry stands at 0:40:00, so the card's clock
    // started at 9:20:00.
    auto read = MakeRead({{10, 65}, {31, 400}, {32, 700}, {33, 1000}, {20, 1265}, {250, 2400}});
    clsEcardPenaChecker checker;
    checker.SetTagData(read);
    checker.SetCourseData(MakeCourse(kCourse));
    checker.Execute();
    ASSERT_EQ(checker.PenaCheckResult, "OK");
    // 65 seconds after 9:20:00 is 9:21:05; the finish at 1265 seconds is 9:41:05, which makes 20
    // minutes between them.
    EXPECT_EQ(DayTimes::ToSeconds(checker.StartUnitTime()), 9 * 3600 + 20 * 60 + 65);
    EXPECT_EQ(DayTimes::ToSeconds(checker.FinishUnitTime()), 9 * 3600 + 20 * 60 + 1265);
    EXPECT_EQ(DayTimes::ToSeconds(checker.FinishUnitTime() - checker.StartUnitTime()), 1200);
    EXPECT_EQ(DayTimes::ToSeconds(checker.PostTime(2)), 9 * 3600 + 20 * 60 + 700);
}

TEST(clsEcardPenaChecker, ExecuteStartsAfresh)
{
    clsEcardPenaChecker checker;
    checker.SetCourseData(MakeCourse(kCourse));
    checker.SetTagData(MakeReadOfCodes({10, 31, 32, 33, 20, 250}));
    checker.Execute();
    ASSERT_EQ(checker.PenaCheckResult, "OK");

    auto other = MakeReadOfCodes({10, 31, 32, 250});
    // The counterpart of the shorter-class test: here the class stays and the read changes.
    checker.SetTagData(other);
    checker.Execute();
    // Control 33 is the last one and is missed too, but a missing finish outweighs "DNF".
    EXPECT_EQ(checker.PenaCheckResult, "DNQ");
    ExpectMatches(checker, *other, {1, 2, 3, 0, 0});
}

TEST(clsEcardPenaChecker, StartInTheLastEntryHasNoFinishBehindIt)
{
    // 49 stray punches, then the start in entry 50, on a class with a start code only.
    std::vector<Punch> punches;
    for (int i = 1; i <= 49; ++i)
        punches.push_back({45, i});
    punches.push_back({10, 50});
    auto read = MakeRead(punches);
    read->ReadingUnitPosIndex = 51; // lets entry 50 take part
    clsEcardPenaChecker checker;
    checker.SetTagData(read);
    // No finish code and controls forbidden, so the verdict depends on the entry behind the start.
    checker.SetCourseData(MakeCourse({{10}, {}}, true));
    checker.Execute();
    // The start is in entry 50, so the one behind it would be 51, past the end of the card. That
    // has to count as no finish and must not be read.
    EXPECT_EQ(checker.PenaCheckResult, "DNQ");
    EXPECT_TRUE(checker.PostChecked(0));
    EXPECT_EQ(checker.ControlIndex(50), 0);
    // The index 0 above is the start position, so the valid flag is checked as well to show that
    // the entry is matched.
    EXPECT_TRUE(checker.IsValidPanch(50));
}

TEST(clsEcardPenaChecker, WithoutExecuteNothingIsSet)
{
    clsEcardPenaChecker checker;
    checker.SetCourseData(MakeCourse(kCourse));
    EXPECT_EQ(checker.PenaCheckResult, QString());
    EXPECT_EQ(checker.PenaCheckStatus, 0);
    // Covers all positions a class can have, not just the five of this one.
    for (int p = 0; p <= 51; ++p)
        EXPECT_EQ(checker.PostTime(p), 0.0);
    EXPECT_EQ(checker.FinishUnitTime(), 0.0);
    // The position of the finish comes from the class; with no class set the answer still has to
    // be 0.
    EXPECT_EQ(clsEcardPenaChecker().FinishUnitTime(), 0.0);
}

TEST(clsEcardPenaChecker, IndexesOutOfRangeAndMissingInputsAreErrors)
{
    clsEcardPenaChecker checker;
    EXPECT_THROW(checker.Execute(), std::logic_error);
    checker.SetTagData(MakeReadOfCodes({10, 250}));
    // The read alone is not enough, as the class is still missing.
    EXPECT_THROW(checker.Execute(), std::logic_error);
    EXPECT_THROW(checker.PostTime(52), std::out_of_range);
    EXPECT_THROW(checker.PostChecked(-1), std::out_of_range);
    // Entries run from 1 to 50, so 0 is refused here although it is a valid position.
    EXPECT_THROW(checker.IsValidPanch(0), std::out_of_range);
    EXPECT_THROW(checker.ControlIndex(51), std::out_of_range);
}

// CheckError compares the times of neighbouring entries from entry 2 on and wants each later than
// the one before, so two punches at second 60 are already an error. A first entry at 500 followed
// by 60 passes, and entries behind a zero code are not compared.
TEST(clsEcardPenaChecker, CheckErrorFlagsTimesThatDoNotRise)
{
    struct Case
    {
        const char* name;
        std::vector<Punch> punches;
        QString result;
    };
    const std::vector<Case> cases = {
        {"rising", {{10, 5}, {31, 60}, {32, 120}, {250, 200}}, "OK"},
        {"equal times", {{10, 5}, {31, 60}, {32, 60}, {250, 200}}, "ERROR"},
        {"falling", {{10, 5}, {31, 60}, {32, 30}, {250, 200}}, "ERROR"},
        {"entry 1 not looked at", {{10, 500}, {31, 60}, {32, 120}, {250, 200}}, "OK"},
        {"stops at the first zero code", {{10, 5}, {31, 60}, {0, 0}, {32, 1}, {250, 200}}, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsEcardPenaChecker checker;
        checker.SetTagData(MakeRead(c.punches));
        checker.SetCourseData(MakeCourse({{10}, {31}, {32}, {20}}));
        checker.Execute(); // finish missing: DNQ, 99
        // Execute leaves "DNQ" here; starting from "OK" shows what CheckError itself does to the
        // text.
        checker.PenaCheckResult = "OK";
        checker.CheckError();
        EXPECT_EQ(checker.PenaCheckResult, c.result);
        // CheckError changes the text alone, so the status is still the one Execute set.
        EXPECT_EQ(checker.PenaCheckStatus, 99);
    }
}
