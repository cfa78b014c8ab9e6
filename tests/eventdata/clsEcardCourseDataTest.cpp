/*
 * Checks one course class: its name, number, forbid flag and the unit codes of positions 0 to 51,
 * with up to three alternatives per position. AddUnitCode appends an alternative, UnitCodeKind
 * tells how many a position has, and UnitCode reads them counted from 1. SetControlCount fixes
 * where the finish stands, at ControlCount + 1, and so which position IsPunchingFinish looks at.
 */
#include "clsEcardCourseData.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A class with one code per position: start, controls..., finish.
clsEcardCourseData MakeCourse(std::initializer_list<qint32> codes)
{
    clsEcardCourseData course;
    // Needs at least a start and a finish; a single code would give a count of -1, which
    // SetControlCount refuses by throwing.
    course.SetControlCount(qint32(codes.size()) - 2);
    int position = 0;
    for (qint32 code : codes)
        course.AddUnitCode(position++, code);
    return course;
}

} // namespace

TEST(clsEcardCourseData, NewClassIsEmpty)
{
    clsEcardCourseData course;
    EXPECT_EQ(course.CourseName(), QString());
    EXPECT_EQ(course.CourseNumber(), 0);
    EXPECT_EQ(course.ControlCount(), 0);
    EXPECT_FALSE(course.ForbidControl());
    EXPECT_FALSE(course.IsLiftUpStart());
    EXPECT_FALSE(course.IsPunchingFinish());
    EXPECT_EQ(course.UnitCodeKind(0), 0);
    EXPECT_EQ(course.UnitCode(0, 1), 0);
}

TEST(clsEcardCourseData, StartTwoControlsAndFinishGiveOneCodePerPosition)
{
    const clsEcardCourseData course = MakeCourse({10, 31, 32, 20});
    EXPECT_EQ(course.ControlCount(), 2);
    EXPECT_TRUE(course.IsLiftUpStart());
    EXPECT_TRUE(course.IsPunchingFinish());
    for (int p = 0; p <= 3; ++p)
        EXPECT_EQ(course.UnitCodeKind(p), 1) << p;
    EXPECT_EQ(course.UnitCode(3, 1), 20);
    EXPECT_TRUE(course.IsUnitCodeOf(1, 31));
    EXPECT_FALSE(course.IsUnitCodeOf(1, 32));
}

TEST(clsEcardCourseData, StartAndFinishTestTheirOwnPositions)
{
    clsEcardCourseData course;
    course.SetControlCount(1);
    course.AddUnitCode(1, 31);
    // With one control the finish is position 2, while position 0 stays without a code.
    course.AddUnitCode(2, 20);
    EXPECT_FALSE(course.IsLiftUpStart());
    EXPECT_TRUE(course.IsPunchingFinish());

    clsEcardCourseData zeroStart;
    zeroStart.AddUnitCode(0, 0); // a start code 0 is a code
    // What counts is that a code was added, not its value.
    EXPECT_TRUE(zeroStart.IsLiftUpStart());
    EXPECT_FALSE(zeroStart.IsPunchingFinish());
}

TEST(clsEcardCourseData, ForbidControlOnlyHoldsWithoutControls)
{
    clsEcardCourseData course;
    course.SetControlCount(2);
    course.SetForbidControl(true);
    EXPECT_FALSE(course.ForbidControl());

    clsEcardCourseData open;
    open.SetForbidControl(true);
    EXPECT_TRUE(open.ForbidControl());
    open.SetControlCount(0);
    EXPECT_TRUE(open.ForbidControl());
    // A count above 0 drops the flag for good, which the return to 0 below shows.
    open.SetControlCount(3);
    EXPECT_FALSE(open.ForbidControl());
    open.SetControlCount(0);
    EXPECT_FALSE(open.ForbidControl()); // assigning 0 does not set it
}

TEST(clsEcardCourseData, ClearEmptiesUsedPositionsAndKeepsNumberAndFlag)
{
    clsEcardCourseData course;
    course.SetCourseName("M21");
    course.SetCourseNumber(7);
    // 30 controls use positions 0..31, the range filled and later checked.
    course.SetControlCount(30);
    for (int p = 0; p <= 31; ++p)
        course.AddUnitCode(p, 100 + p);
    course.AddUnitCode(5, 205);

    course.Clear();
    EXPECT_EQ(course.ControlCount(), 0);
    EXPECT_EQ(course.CourseName(), QString());
    EXPECT_EQ(course.CourseNumber(), 7);
    for (int p = 0; p <= 31; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(course.UnitCodeKind(p), 0);
        // Clear overwrites used slots with -1, whereas a slot that never held a code reads 0.
        EXPECT_EQ(course.UnitCode(p, 1), -1);
    }
    EXPECT_EQ(course.UnitCode(5, 2), -1);
    EXPECT_EQ(course.UnitCode(5, 3), 0); // a slot never used keeps its value

    clsEcardCourseData open;
    open.SetForbidControl(true);
    open.Clear();
    // The flag survives Clear, unlike the name and the codes.
    EXPECT_TRUE(open.ForbidControl());
}

TEST(clsEcardCourseData, OutOfRangeIsRefusedAndChangesNothing)
{
    clsEcardCourseData course;
    course.AddUnitCode(0, 10);
    course.AddUnitCode(0, 11);
    course.AddUnitCode(0, 12);
    // A position takes three alternatives; the refused fourth must not overwrite the third.
    EXPECT_THROW(course.AddUnitCode(0, 13), std::out_of_range);
    EXPECT_EQ(course.UnitCodeKind(0), 3);
    EXPECT_EQ(course.UnitCode(0, 3), 12);

    EXPECT_THROW(course.AddUnitCode(52, 1), std::out_of_range);
    EXPECT_THROW(course.AddUnitCode(-1, 1), std::out_of_range);
    // Position 51 is the finish of a class with 50 controls. It takes a code even though
    // ControlCount is 0 here, so the limit is the capacity and not the current count.
    EXPECT_NO_THROW(course.AddUnitCode(51, 1));
    EXPECT_THROW(course.UnitCodeKind(52), std::out_of_range);
    EXPECT_THROW(course.UnitCode(0, 0), std::out_of_range);
    EXPECT_THROW(course.UnitCode(0, 4), std::out_of_range);
    EXPECT_THROW(course.SetControlCount(51), std::out_of_range);
    EXPECT_THROW(course.SetControlCount(-1), std::out_of_range);
    EXPECT_EQ(course.ControlCount(), 0);
}
