/*
 * Exercises the object tree behind a root: classes with runners and their laps, courses with
 * control numbers, and the event and meta data. The first test fills the tree in the order a
 * builder would and reads it back, including the limits of the 1-based indexes. The second runs
 * ExtraAnalyze over a small class and checks best laps, ranks and gaps. Control counts are set
 * before laps are added, since the number of lap positions follows from them.
 */
#include "Orrimen2Factory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::shared_ptr<orrimen::Root> NewRoot()
{
    auto root = Orrimen2Factory(ORRIMEN2_PLUGIN_DIR).CreateRoot();
    if (!root)
        throw std::runtime_error("no product");
    return root;
}

double Seconds(int s) { return s / 86400.0; }

} // namespace

TEST(Orrimen2Model, KeepsEverythingTheBuilderSets)
{
    const auto root = NewRoot();
    root->EventData().setEventDate(45413.0);
    root->EventData().setEventName(QStringLiteral("春の大会"));
    // Quotes, slashes and dots must come back unchanged: the model stores the keyword as it is and
    // does not tidy it into a file name.
    const QString keyword = QStringLiteral("u5168u65e5 \"odd\"/..\\x");
    root->EventData().setFileName(keyword);
    root->MetaData().setCreateApplication(QStringLiteral("TARVEL Ver.2.00"));
    root->MetaData().setCreateDate(45413.5);
    EXPECT_DOUBLE_EQ(root->EventData().EventDate(), 45413.0);
    EXPECT_EQ(root->EventData().EventName(), QStringLiteral("春の大会"));
    EXPECT_EQ(root->EventData().FileName(), keyword);
    EXPECT_EQ(root->MetaData().CreateApplication(), QStringLiteral("TARVEL Ver.2.00"));
    EXPECT_DOUBLE_EQ(root->MetaData().CreateDate(), 45413.5);

    for (qint32 i = 1; i <= 2; ++i) {
        const auto cls = root->AddClass(i == 1 ? "M21A" : "W21A");
        // The first class has three controls and the second none, which gives the lap limits
        // tested below: four positions and one.
        cls->setControlCount(i == 1 ? 3 : 0);
        cls->setCourseNum(i);
        const auto course = root->AddCourse(i);
        course->setControlCount(cls->ControlCount());
        for (int j = 1; j <= course->ControlCount(); ++j)
            course->setControlNum(j, 100 + j);
    }
    ASSERT_EQ(root->ClassCount(), 2);
    ASSERT_EQ(root->CourseCount(), 2);
    EXPECT_EQ(root->ClassItem(1)->Name(), QStringLiteral("M21A"));
    EXPECT_EQ(root->ClassItem(2)->CourseNum(), 2);
    // Items count from 1. Reading at 0 or past the end gives an empty pointer, whereas the setters
    // further down throw.
    EXPECT_FALSE(root->ClassItem(0));
    EXPECT_FALSE(root->ClassItem(3));
    EXPECT_EQ(root->CourseItem(1)->Number(), 1);
    EXPECT_EQ(root->CourseItem(1)->ControlNum(3), 103);
    EXPECT_EQ(root->CourseItem(2)->ControlCount(), 0);
    EXPECT_THROW(root->CourseItem(1)->setControlNum(4, 1), std::out_of_range);

    // A runner with a missed control, and a hand-entered line without laps or card.
    const auto m21 = root->ClassItem(1);
    const auto runner = m21->AddLap();
    runner->setRunnerName(QStringLiteral("山田"));
    runner->setClubName(QStringLiteral("OLC"));
    runner->setResult(QStringLiteral("1:02:03"));
    runner->setRank(QStringLiteral("1"));
    runner->setID(123456);
    runner->setEcard(123456);
    runner->setLap(1, Seconds(90));
    runner->setLap(2, orrimen::MissedLap);
    runner->setLap(3, Seconds(300));
    // A negative time is kept as an ordinary lap. It cannot be mistaken for a missed one, which is
    // held as a 16-bit integer and not as a double.
    runner->setLap(4, -Seconds(10));
    const auto hand = m21->AddLap();
    hand->setRunnerName(QStringLiteral("佐藤"));
    hand->setResult(QStringLiteral("1:10:00"));

    ASSERT_EQ(m21->Count(), 2);
    // The same object, not a copy, so later changes through runner show in the class.
    EXPECT_EQ(m21->Item(1), runner);
    EXPECT_FALSE(m21->Item(3));
    // Three controls plus the finish.
    EXPECT_EQ(runner->LapCount(), 4);
    EXPECT_EQ(runner->Lap(2), std::optional<orrimen::LapValue>(std::int16_t(-2)));
    ASSERT_TRUE(runner->Lap(1));
    EXPECT_DOUBLE_EQ(std::get<double>(*runner->Lap(1)), Seconds(90));
    EXPECT_EQ(runner->Ecard(), 123456);
    EXPECT_EQ(runner->StartTime(), 0);
    EXPECT_THROW(runner->setLap(5, 0.0), std::out_of_range);
    EXPECT_THROW(runner->setLap(0, 0.0), std::out_of_range);
    EXPECT_EQ(hand->ID(), 0);
    // A lap never set is empty, unlike the missed one above, which holds the value -2.
    EXPECT_FALSE(hand->Lap(1));
    EXPECT_EQ(hand->Rank(), QString());

    // A class without controls has the single lap from start to finish.
    const auto w21 = root->ClassItem(2);
    const auto single = w21->AddLap();
    EXPECT_EQ(single->LapCount(), 1);
    single->setLap(1, Seconds(3600));
    EXPECT_THROW(single->setLap(2, 0.0), std::out_of_range);
}

TEST(Orrimen2Model, ExtraAnalyzeRanksEachPositionAndCanRunAgain)
{
    const auto root = NewRoot();
    const auto cls = root->AddClass("M21A");
    cls->setControlCount(1);
    // A negative second value stands for a missed control here. Leg 1 is 100, 90 and 120 s, so the
    // ranks are 2, 1 and 3; leg 2 has just 200 and 150 s to rank.
    const double laps[][2] = {{100, 200}, {90, -1}, {120, 150}};
    for (const auto& l : laps) {
        const auto lap = cls->AddLap();
        lap->setLap(1, Seconds(int(l[0])));
        if (l[1] < 0)
            lap->setLap(2, orrimen::MissedLap);
        else
            lap->setLap(2, Seconds(int(l[1])));
    }
    cls->AddLap(); // a hand-entered line
    // The second pass must give the same figures, so ranks and bests have to be worked out afresh
    // and not added to those of the first.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        cls->ExtraAnalyze();
        EXPECT_DOUBLE_EQ(*cls->LegBest(1), Seconds(90));
        EXPECT_DOUBLE_EQ(*cls->LegBest(2), Seconds(150));
        EXPECT_EQ(cls->Item(1)->LegRank(1), 2);
        EXPECT_EQ(cls->Item(2)->LegRank(1), 1);
        EXPECT_EQ(cls->Item(3)->LegRank(1), 3);
        // 120 s against the best of 90 s.
        EXPECT_DOUBLE_EQ(*cls->Item(3)->LegBehind(1), Seconds(30));
        EXPECT_EQ(cls->Item(1)->LegRank(2), 2);
        // Neither a missed leg nor the line without laps gets a rank, and they do not push the
        // others down.
        EXPECT_FALSE(cls->Item(2)->LegRank(2));
        EXPECT_FALSE(cls->Item(4)->LegRank(1));
        // One control gives two legs, so there is no third best; the read returns empty and does
        // not throw.
        EXPECT_FALSE(cls->LegBest(3));
    }
}
