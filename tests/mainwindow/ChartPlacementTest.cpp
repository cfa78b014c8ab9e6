// Placing a class's chart over pages: offsets, the series colours of each row, and the ends.
#include "ChartPlacement.h"
#include "PrintTestEvent.h"
#include "QtPrinters.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// One log of what the placement did, in call order.
struct Call
{
    // Chart entries fill x, y and chartType; Style entries fill runner and colour. The other
    // fields stay 0.
    enum Kind { Chart, Style } kind;
    float x = 0, y = 0;
    int chartType = 0;
    int runner = 0;
    qint32 colour = 0;
};

// A chart with fixed page shares. It writes to the same log as RecordingManager, so the order of
// style and print calls can be checked; the log must outlive both.
class RecordingChart : public orrimen::ChartObject
{
public:
    RecordingChart(std::vector<Call>& log, float width, float height) : m_log(log), m_width(width), m_height(height) {}
    void AttachBook(const std::shared_ptr<orrimen::PrintBook>& book) override { attached = book; }
    void SetSeriesStyle(int runnerIndex, qint32 colour, int lineWidth, int style) override
    {
        // Line width and style are the same for every series, so they are checked here and kept
        // out of the log.
        EXPECT_EQ(lineWidth, 2);
        EXPECT_EQ(style, 1);
        m_log.push_back({Call::Style, 0, 0, 0, runnerIndex, colour});
    }
    void CalculateShares() override { ++calculated; }
    float WidthShare() const override { return m_width; }
    float HeightShare() const override { return m_height; }

    std::shared_ptr<orrimen::PrintBook> attached;
    int calculated = 0;

private:
    std::vector<Call>& m_log;
    float m_width;
    float m_height;
};

// Logs the position and type of each printed chart, and fails the test if a table or result list
// is printed.
class RecordingManager : public orrimen::PrintManager
{
public:
    explicit RecordingManager(std::vector<Call>& log) : m_log(log) {}
    void PrintClassTable(const std::shared_ptr<orrimen::ClassAnalysis>&, const std::shared_ptr<orrimen::PrintBook>&,
                         int, bool, float, float, float, float) override
    {
        ADD_FAILURE() << "no table in a chart placement";
    }
    void PrintResultList(const std::shared_ptr<orrimen::ClassAnalysis>&, const std::shared_ptr<orrimen::PrintBook>&,
                         float, bool, float, float) override
    {
        ADD_FAILURE() << "no result list in a chart placement";
    }
    void PrintChart(const std::shared_ptr<orrimen::ClassAnalysis>&, const std::shared_ptr<orrimen::ChartObject>&,
                    int chartType, float scaleX, float scaleY, float x, float y) override
    {
        EXPECT_FLOAT_EQ(scaleX, 1.0F);
        EXPECT_FLOAT_EQ(scaleY, 1.0F);
        m_log.push_back({Call::Chart, x, y, chartType, 0, 0});
    }

private:
    std::vector<Call>& m_log;
};

// The generator is held by shared_ptr, so copies of the returned function go on drawing from one
// sequence. Values lie in [0, 1), and an equal seed repeats them.
ChartPlacement::RandomSource Seeded(quint32 seed)
{
    auto generator = std::make_shared<QRandomGenerator>(seed);
    return [generator] { return generator->generateDouble(); };
}

} // namespace

TEST(ChartPlacement, TilesALongCourseAcrossThenDownWithFreshColoursPerRow)
{
    const auto root = PrintTestEvent::Build(1, 2);
    std::vector<Call> log;
    RecordingManager manager(log);
    auto chart = std::make_shared<RecordingChart>(log, 0.4F, 0.6F);
    const auto book = PrintTestEvent::NewBook();

    // With width 0.4 the used share goes 0.38, 0.76, 1.14, so a row holds three charts; with
    // height 0.6 it goes 0.6, 1.2, so there are two rows.
    const int placed = ChartPlacement::PlaceClass(manager, root->ClassItem(1), chart, book, 6, Seeded(7));
    EXPECT_EQ(chart->attached, book);

    // Across: A grows by 0.95 w, X by 0.95 w / (1 - 0.95 w), at most 1; down: Y by h / (1 - h).
    const float x2 = float(0.95 * 0.4 / (1 - 0.95 * 0.4));
    // Replays seed 7 beside the placement. The draws must be taken in this order, three for each
    // series, because the second one goes to the lowest byte and the first to the next.
    auto expectedColour = [generator = Seeded(7)]() mutable {
        const double r1 = generator(), r2 = generator(), r3 = generator();
        return qint32(std::floor(r2 * 208)) + 256 * qint32(std::floor(r1 * 208)) + 65536 * qint32(std::floor(r3 * 208));
    };
    struct Expected
    {
        Call::Kind kind;
        float x, y;
        int runner;
    };
    // The series are styled after the first chart of each row and keep their colours along it. The
    // second row goes on with the same random sequence, so its colours are new.
    const Expected expected[] = {
        {Call::Chart, 0, 0, 0},  {Call::Style, 0, 0, 1}, {Call::Style, 0, 0, 2}, {Call::Chart, x2, 0, 0},
        {Call::Chart, 1, 0, 0},  {Call::Chart, 0, 1, 0}, {Call::Style, 0, 0, 1}, {Call::Style, 0, 0, 2},
        {Call::Chart, x2, 1, 0}, {Call::Chart, 1, 1, 0},
    };
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].kind, expected[i].kind);
        if (expected[i].kind == Call::Chart) {
            EXPECT_FLOAT_EQ(log[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(log[i].y, expected[i].y);
            EXPECT_EQ(log[i].chartType, 2);
        } else {
            EXPECT_EQ(log[i].runner, expected[i].runner);
            EXPECT_EQ(log[i].colour, expectedColour());
        }
    }
    EXPECT_EQ(placed, 6);
    // The shares are worked out once for each chart placed.
    EXPECT_EQ(chart->calculated, 6);
}

TEST(ChartPlacement, EndsOnASpentOrEmptyShare)
{
    struct Case
    {
        const char* name;
        float width;
        float height;
        int placements;
    };
    // A share of 0 or less could never fill the page, so it has to end the loop. In the last case
    // the width goes 0.57, 1.14, giving two charts, and then the height of 0 allows no further
    // row.
    const Case cases[] = {
        {"whole chart on one page", 1.0F, 1.0F, 1},
        {"width share 0", 0.0F, 0.5F, 1},
        {"negative width share", -0.5F, 0.5F, 1},
        {"height share 0 after the row", 0.6F, 0.0F, 2},
    };
    const auto root = PrintTestEvent::Build(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Call> log;
        RecordingManager manager(log);
        auto chart = std::make_shared<RecordingChart>(log, c.width, c.height);
        EXPECT_EQ(ChartPlacement::PlaceClass(manager, root->ClassItem(1), chart, nullptr, 4, Seeded(1)), c.placements);
    }
}

TEST(ChartPlacement, RealTimeChartLeavesOutAClassWithoutStartTimes)
{
    const auto root = PrintTestEvent::Build(1, 3);
    std::vector<Call> log;
    RecordingManager manager(log);
    auto chart = std::make_shared<RecordingChart>(log, 1.0F, 1.0F);
    // For type 5 the class is left out before anything is printed or styled, so the log stays
    // empty too.
    EXPECT_EQ(ChartPlacement::PlaceClass(manager, root->ClassItem(1), chart, nullptr, 5, Seeded(1)), 0);
    EXPECT_TRUE(log.empty());
}

TEST(ChartPlacement, SeriesColourTakesRedFromTheSecondDraw)
{
    // Each draw is scaled by 208 and rounded down: 0.999 gives 207 and 0.5 gives 104. As draws
    // stay below 1, no part passes 207 or spills into the next byte.
    EXPECT_EQ(ChartPlacement::SeriesColour(0.0, 0.0, 0.0), 0);
    EXPECT_EQ(ChartPlacement::SeriesColour(0.0, 0.999, 0.0), 207);
    EXPECT_EQ(ChartPlacement::SeriesColour(0.5, 0.0, 0.0), 104 * 256);
    EXPECT_EQ(ChartPlacement::SeriesColour(0.0, 0.0, 0.999), 207 * 65536);
}

TEST(ChartPlacement, OnlyTheSpeedPhaseChartRunsTheExtraAnalysisFirst)
{
    for (const int type : {4, 9, 10}) {
        SCOPED_TRACE(type);
        // Built anew for each type, since the extra analysis fills LegRank in the data itself and
        // would carry over to the next pass.
        const auto root = PrintTestEvent::Build(1, 3);
        const auto data = root->ClassItem(1);
        ASSERT_FALSE(data->Item(1)->LegRank(1));
        std::vector<Call> log;
        RecordingManager manager(log);
        auto chart = std::make_shared<RecordingChart>(log, 1.0F, 1.0F);
        EXPECT_EQ(ChartPlacement::PlaceClass(manager, data, chart, nullptr, type, Seeded(1)), 1);
        EXPECT_EQ(data->Item(1)->LegRank(1).has_value(), type == 10);
        ASSERT_FALSE(log.empty());
        // The type passed to PrintChart is 4 less than the one given: 4, 9 and 10 become 0, 5 and
        // 6.
        EXPECT_EQ(log.front().chartType, type - 4);
    }
}
