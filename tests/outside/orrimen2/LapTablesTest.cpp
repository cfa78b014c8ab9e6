/*
 * Checks the texts, tables and chart series that LapTables and LapChart derive from a class of
 * runners. ClassWithRunners builds a fresh product root from plain lists of seconds, and the tests
 * compare the derived cells with values worked out from those lists. Times in the model are
 * fractions of a day, so expectations convert them either to text or back to seconds.
 */
#include "LapChart.h"
#include "LapTables.h"
#include "Orrimen2Factory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

double Seconds(double s) { return s / 86400.0; }

// Class M21 over controls 31 and 32: runners with laps (seconds, -2 missed, -1 unset).
std::shared_ptr<orrimen::Root> ClassWithRunners(const std::vector<std::vector<int>>& runners)
{
    auto root = Orrimen2Factory(ORRIMEN2_PLUGIN_DIR).CreateRoot();
    // Throws because the fatal gtest assertions cannot be used in a function that returns a value.
    if (!root)
        throw std::runtime_error("no product");
    const auto cls = root->AddClass(QStringLiteral("M21"));
    cls->setControlCount(2);
    cls->setCourseNum(1);
    const auto course = root->AddCourse(1);
    course->setControlCount(2);
    course->setControlNum(1, 31);
    course->setControlNum(2, 32);
    int n = 0;
    for (const auto& laps : runners) {
        const auto lap = cls->AddLap();
        lap->setRunnerName(QStringLiteral("R%1").arg(++n));
        lap->setRank(QString::number(n));
        // Lap positions count from 1, and with two controls the third is the finish. A -1 or an
        // entry left out makes no setLap call, so that position stays unset, which is not the same
        // as missed.
        for (int m = 1; m <= int(laps.size()); ++m) {
            if (laps[m - 1] == -2)
                lap->setLap(m, orrimen::MissedLap);
            else if (laps[m - 1] >= 0)
                lap->setLap(m, Seconds(laps[m - 1]));
        }
    }
    return root;
}

} // namespace

TEST(LapTables, TimeTextRoundsToTheSecondAndShowsHoursOnlyWhenThere)
{
    const struct
    {
        // Rounding has to come before the split into hours, minutes and seconds: 3599.5 rounds to
        // 3600 and gives 1:00:00, not 59:60.
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"}, {89.6, "1:30"}, {599.4, "9:59"}, {3599.5, "1:00:00"}, {3725, "1:02:05"}, {-30, "-0:30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LapTables::TimeText(Seconds(c.seconds)), QString::fromLatin1(c.text));
    }
}

TEST(LapTables, ClassTablesShowLapsPlacesMissedAndUnsetPositions)
{
    const auto root = ClassWithRunners({{100, 200, 50}, {90, -2, 300}, {}});
    const auto cls = root->ClassItem(1);
    cls->ExtraAnalyze();

    const auto analysis = LapTables::ClassTable(root.get(), *cls, LapTables::ClassTableKind::Analysis);
    EXPECT_EQ(analysis.header, (QStringList{"順位", "氏名", "所属", "記録", "1(31)", "2(32)", "F"}));
    ASSERT_EQ(analysis.rows.size(), 3);
    // mid(4) skips rank, name, club and result. On the first leg 100 s is second to 90 s; on the
    // second leg 200 s is first because the other runner missed it.
    EXPECT_EQ(analysis.rows[0].mid(4), (QStringList{"1:40 (2)", "3:20 (1)", "0:50 (1)"}));
    EXPECT_EQ(analysis.rows[1].mid(4), (QStringList{"1:30 (1)", "-", "5:00 (2)"}));
    EXPECT_EQ(analysis.rows[2].mid(4), (QStringList{"", "", ""}));

    const auto elapsed = LapTables::ClassTable(root.get(), *cls, LapTables::ClassTableKind::Elapsed);
    // Running sums of 100, 200 and 50 s: 100, 300 and 350.
    EXPECT_EQ(elapsed.rows[0].mid(4), (QStringList{"1:40", "5:00", "5:50"}));
    // After a missed control the elapsed time is no longer the runner's own: shown in brackets.
    EXPECT_EQ(elapsed.rows[1].mid(4), (QStringList{"1:30", "-", "(6:30)"}));

    const auto legs = LapTables::LegTable(root.get(), *cls);
    // Two controls and the finish make three legs.
    ASSERT_EQ(legs.rows.size(), 3);
    EXPECT_EQ(legs.rows[1], (QStringList{"2(32)", "3:20", "R1", "1"}));
}

TEST(LapTables, TopTenSelectionLimitsEveryTableAndTheChart)
{
    std::vector<std::vector<int>> runners;
    for (int i = 0; i < 12; ++i)
        runners.push_back({100 + i, 100, 100});
    const auto root = ClassWithRunners(runners);
    const auto cls = root->ClassItem(1);
    // Without a selection the twelve runners are listed in full; the limit comes from the class's
    // own setting, which the later calls read.
    EXPECT_EQ(LapTables::ResultTable(*cls).rows.size(), 12);
    cls->setDataSelect(orrimen::DataSelectTop10);
    EXPECT_EQ(LapTables::ResultTable(*cls).rows.size(), 10);
    EXPECT_EQ(LapTables::ClassTable(root.get(), *cls, LapTables::ClassTableKind::Splits).rows.size(), 10);
    EXPECT_EQ(LapChart::BehindSeries(*cls).size(), 10u);
    EXPECT_EQ(LapTables::ChartTable(root.get(), *cls).rows.size(), 10);
}

TEST(LapChart, BehindTheSumOfBestLapsStopsAtTheFirstMissedControl)
{
    const auto root = ClassWithRunners({{100, 200, 50}, {90, -2, 300}, {-1}});
    const auto series = LapChart::BehindSeries(*root->ClassItem(1));
    ASSERT_EQ(series.size(), 2u); // the runner without laps draws nothing
    // Reference: 90, 90 + 200, 290 + 50.
    EXPECT_NEAR(*series[0].behind[1] * 86400, 10, 1e-6);
    EXPECT_NEAR(*series[0].behind[3] * 86400, 10, 1e-6);
    EXPECT_NEAR(*series[1].behind[1] * 86400, 0, 1e-6);
    // Empty, not zero: the second runner's gap of 0 at position 1 is a real value, but from the
    // missed control onwards there is none.
    EXPECT_FALSE(series[1].behind[2]);
    EXPECT_FALSE(series[1].behind[3]);
}
