// The analysis object built from the open event: event and creation data, one class and course
// per class, and per result line its texts, card number and laps.
#include "AnalysisTestEvent.h"
#include "CclsSort.h"
#include "clsResultData.h"
#include "clsResultManager.h"

#include <gtest/gtest.h>

namespace {

// The three cards share this one read time, so only their card numbers and punches tell them
// apart.
const QString ReadTime = QStringLiteral("24/05/01 10:00:00");

// A lap is held as a fraction of a day, so 290 s is 290 / 86400. An empty lap, or one holding the
// integer marker, gives -1e9, which is far outside the tolerances used below and so fails the
// comparison instead of passing as zero.
double Seconds(const std::optional<orrimen::LapValue>& lap)
{
    return lap && std::holds_alternative<double>(*lap) ? std::get<double>(*lap) * 86400.0 : -1e9;
}

// Tells a control the runner missed from a lap that was never filled: the first is a 16-bit marker
// inside the optional, the second an empty optional, which gives false here.
bool IsMissed(const std::optional<orrimen::LapValue>& lap)
{
    return lap && std::holds_alternative<std::int16_t>(*lap) && std::get<std::int16_t>(*lap) == orrimen::MissedLap;
}

// M21 over 31 32 33 34, Zero without controls. 1001 misses 32 and 33; 1002 runs M21 in full;
// 1003 runs Zero; a hand-entered M21 line.
AnalysisTestEvent SmallEvent()
{
    // The laps start at punch 10 and end at punch 20; the later 250 punch enters none of the
    // expected laps. Only card 1002 has a name line, so the runner and club expected for it can
    // come from there.
    return AnalysisTestEvent(
        {QStringLiteral("M21,10,31,32,33,34,20"), QStringLiteral("Zero,10,20")},
        {CardLine(ReadTime, 1001, {{10, "00:00:10"}, {31, "00:05:00"}, {34, "00:20:00"}, {20, "00:25:00"}, {250, "00:26:00"}}),
         CardLine(ReadTime, 1002,
                  {{10, "00:00:20"}, {31, "00:04:00"}, {32, "00:08:30"}, {33, "00:12:00"}, {34, "00:15:00"},
                   {20, "00:16:01"}, {250, "00:17:00"}}),
         CardLine(ReadTime, 1003, {{10, "00:01:00"}, {20, "00:31:30"}, {250, "00:32:00"}})},
        {QStringLiteral("1002,Taro,Club A")},
        {QStringLiteral("OtherResultData: Result=1:10:00;CourseName=M21;NameData=Hand,Club H;")});
}

} // namespace

TEST(Orrimen2ObjectBuilder, FillsEventCreationClassesAndCoursesInTableOrder)
{
    AnalysisTestEvent event = SmallEvent();
    event.Open(-1);
    const auto root = event.Build();

    EXPECT_DOUBLE_EQ(root->EventData().EventDate(), 45413);
    EXPECT_EQ(root->EventData().EventName(), QStringLiteral("春の大会"));
    EXPECT_EQ(root->EventData().FileName(), QStringLiteral("spring"));
    EXPECT_EQ(root->MetaData().CreateApplication(), TestCaption);
    EXPECT_DOUBLE_EQ(root->MetaData().CreateDate(), TestNow);

    // The counts are asserted because the item lookups below use indexes 1 and 2 and would have
    // nothing to read if the test went on with fewer.
    ASSERT_EQ(root->ClassCount(), 2);
    ASSERT_EQ(root->CourseCount(), 2);
    EXPECT_EQ(root->ClassItem(1)->Name(), QStringLiteral("M21"));
    // The class line also carries 10 and 20 around the controls; they are not counted, so M21
    // gives 4 and Zero, which has nothing else, gives 0.
    EXPECT_EQ(root->ClassItem(1)->ControlCount(), 4);
    // This number is the link from a class to its course, and it has to match the Number of the
    // course item checked below.
    EXPECT_EQ(root->ClassItem(1)->CourseNum(), 1);
    EXPECT_EQ(root->ClassItem(2)->Name(), QStringLiteral("Zero"));
    EXPECT_EQ(root->ClassItem(2)->CourseNum(), 2);
    EXPECT_EQ(root->CourseItem(1)->Number(), 1);
    EXPECT_EQ(root->CourseItem(2)->Number(), 2);
    const auto course = root->CourseItem(1);
    ASSERT_EQ(course->ControlCount(), 4);
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(course->ControlNum(j), 30 + j);
    EXPECT_EQ(root->CourseItem(2)->ControlCount(), 0);

    // One lap record per result line, in the ranked list's order, with the line's texts.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const auto list = event.form->ResultManager()->ResultList(i);
        // The form's own ranked list is the yardstick, so the test fixes the order and the texts
        // of the lap records without repeating the ranking rules here.
        const auto cls = root->ClassItem(i);
        ASSERT_EQ(cls->Count(), list->Count());
        for (int k = 1; k <= list->Count(); ++k) {
            const auto line = list->ObjectItem<clsResultData>(k);
            EXPECT_EQ(cls->Item(k)->RunnerName(), line->RunnerName());
            EXPECT_EQ(cls->Item(k)->ClubName(), line->ClubName());
            EXPECT_EQ(cls->Item(k)->Result(), line->Result);
            EXPECT_EQ(cls->Item(k)->Rank(), line->Rank);
        }
    }
}

// Expected laps are differences between punch times of one card. The records are looked up by card
// number or name, so the test does not depend on how the runners are ranked.
TEST(Orrimen2ObjectBuilder, LapsRunFromTheLastMatchedPositionAndMissedOnesAreMarked)
{
    AnalysisTestEvent event = SmallEvent();
    event.Open(-1);
    const auto root = event.Build();
    const auto m21 = root->ClassItem(1);
    std::shared_ptr<orrimen::LapData> full, missed, hand;
    for (int j = 1; j <= m21->Count(); ++j) {
        const auto lap = m21->Item(j);
        if (lap->Ecard() == 1002)
            full = lap;
        else if (lap->Ecard() == 1001)
            missed = lap;
        else if (lap->RunnerName() == QStringLiteral("Hand"))
            hand = lap;
    }
    // Stops here when a record was not found, since the checks below dereference the three
    // pointers.
    ASSERT_TRUE(full && missed && hand);

    EXPECT_EQ(full->ID(), 1002);
    EXPECT_EQ(full->RunnerName(), QStringLiteral("Taro"));
    EXPECT_EQ(full->ClubName(), QStringLiteral("Club A"));
    // From the punches of 1002: 0:20 to 4:00 is 220 s, to 8:30 is 270, to 12:00 is 210, to 15:00
    // is 180, and to the finish at 16:01 is 61. Four controls therefore give five laps.
    const double fullLaps[] = {220, 270, 210, 180, 61};
    ASSERT_EQ(full->LapCount(), 5);
    for (int m = 1; m <= 5; ++m)
        EXPECT_NEAR(Seconds(full->Lap(m)), fullLaps[m - 1], 1e-4) << m;

    // Controls 2 and 3 missed: the fourth lap covers the whole stretch from control 1.
    EXPECT_EQ(missed->ID(), 1001);
    // From the start at 0:10 to control 31 at 5:00.
    EXPECT_NEAR(Seconds(missed->Lap(1)), 290, 1e-4);
    EXPECT_TRUE(IsMissed(missed->Lap(2)));
    EXPECT_TRUE(IsMissed(missed->Lap(3)));
    // From 31 at 5:00 to 34 at 20:00. The missed controls do not move the starting point of the
    // lap, so no time is lost between them.
    EXPECT_NEAR(Seconds(missed->Lap(4)), 900, 1e-4);
    EXPECT_NEAR(Seconds(missed->Lap(5)), 300, 1e-4);

    // A hand-entered line: texts only.
    EXPECT_EQ(hand->ClubName(), QStringLiteral("Club H"));
    EXPECT_EQ(hand->Result(), QStringLiteral("1:10:00"));
    // Only the presence of a rank is required; its text is left open.
    EXPECT_FALSE(hand->Rank().isEmpty());
    EXPECT_EQ(hand->ID(), 0);
    EXPECT_EQ(hand->Ecard(), 0);
    // This checks that the optional is empty, not that its value is zero. With no laps at all the
    // loop does not run, which is accepted too.
    for (int m = 1; m <= hand->LapCount(); ++m)
        EXPECT_FALSE(hand->Lap(m)) << m;

    // A class without controls: the single lap from start to finish.
    const auto zero = root->ClassItem(2);
    std::shared_ptr<orrimen::LapData> single;
    for (int j = 1; j <= zero->Count(); ++j)
        if (zero->Item(j)->Ecard() == 1003)
            single = zero->Item(j);
    ASSERT_TRUE(single);
    ASSERT_EQ(single->LapCount(), 1);
    // Start at 1:00 and finish at 31:30 make 30:30, or 1830 s.
    EXPECT_NEAR(Seconds(single->Lap(1)), 1830, 1e-4);
}

// Changes one product and looks at the other, so any event data or class shared between two builds
// would show up.
TEST(Orrimen2ObjectBuilder, EveryReadGivesANewIndependentObject)
{
    AnalysisTestEvent event = SmallEvent();
    event.Open(-1);
    const auto first = event.Build();
    const auto second = event.Build();
    ASSERT_NE(first, second);
    first->EventData().setFileName(QStringLiteral("changed"));
    first->ClassItem(1)->AddLap();
    EXPECT_EQ(second->EventData().FileName(), QStringLiteral("spring"));
    // The added lap must raise the count of the first object only, hence the difference of exactly
    // one.
    EXPECT_EQ(second->ClassItem(1)->Count() + 1, first->ClassItem(1)->Count());
}

TEST(Orrimen2ObjectBuilder, AFolderWithoutClassesOrDateGivesEventDataOnly)
{
    // Neither classes nor cards are given, and the event is opened with a date of 0 and an empty
    // file name, so the counts and the date must come out as 0 while the name and the creation
    // data are still filled.
    AnalysisTestEvent event({}, {});
    event.Open(-9, QStringLiteral("名称未設定"), 0, QString());
    const auto root = event.Build();
    EXPECT_EQ(root->ClassCount(), 0);
    EXPECT_EQ(root->CourseCount(), 0);
    EXPECT_EQ(root->EventData().EventDate(), 0);
    EXPECT_EQ(root->EventData().EventName(), QStringLiteral("名称未設定"));
    EXPECT_EQ(root->MetaData().CreateApplication(), TestCaption);
}

// Covers a factory that returns null, an empty factory and a factory that throws. The caller sees
// std::runtime_error in each case.
TEST(Orrimen2ObjectBuilder, AProductThatCannotBeMadeThrowsForTheCaller)
{
    AnalysisTestEvent event({}, {});
    event.Open(-9);
    EXPECT_THROW(BuildOrrimen2Object(*event.form, [] { return std::shared_ptr<orrimen::Root>(); }, TestCaption, TestNow),
                 std::runtime_error);
    // Calling an empty std::function would throw std::bad_function_call, which is not a
    // runtime_error, so this passes only if the builder itself raises the expected type.
    EXPECT_THROW(BuildOrrimen2Object(*event.form, {}, TestCaption, TestNow), std::runtime_error);
    EXPECT_THROW(BuildOrrimen2Object(
                     *event.form, []() -> std::shared_ptr<orrimen::Root> { throw std::runtime_error("no product"); },
                     TestCaption, TestNow),
                 std::runtime_error);
}
