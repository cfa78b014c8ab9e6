/*
 * Checks the cache that holds fetched records along with the package ranges known to be complete.
 * The two are separate because package numbers have gaps: a complete range says that nothing more
 * is to be fetched in it, not that every number has a record. Clear drops both.
 */
#include "MtrProtocol.h"
#include "MtrRecordCache.h"
#include "MtrTestMemory.h"
#include <gtest/gtest.h>

namespace {

using Ranges = QList<std::pair<quint32, quint32>>;
constexpr quint32 Max = 4294967295u;

std::shared_ptr<const MtrData> At(quint32 package)
{
    return MtrProtocol::DecodeData(MtrTestMemory::Data(package));
}

} // namespace

TEST(MtrRecordCache, CompleteRangesJoinWhenTheyOverlapOrTouch)
{
    struct Case
    {
        const char* name;
        Ranges marked;
        Ranges expected;
    };
    // Ranges include both ends, so 10-20 and 21-30 touch and become 10-30. The range ending at the
    // last number needs care, since adding one to 4294967295 in 32 bits gives 0. A range whose
    // start lies above its end is ignored.
    const Case cases[] = {
        {"apart", {{10, 20}, {30, 40}}, {{10, 20}, {30, 40}}},
        {"touching", {{10, 20}, {21, 30}}, {{10, 30}}},
        {"touching from below", {{21, 30}, {10, 20}}, {{10, 30}}},
        {"overlapping", {{10, 20}, {15, 25}}, {{10, 25}}},
        {"one bridging two", {{10, 20}, {30, 40}, {21, 29}}, {{10, 40}}},
        {"one covering several", {{10, 20}, {30, 40}, {50, 60}, {5, 55}}, {{5, 60}}},
        {"inside another", {{10, 40}, {20, 30}}, {{10, 40}}},
        {"up to the last number", {{4294967290u, Max}, {1, 4294967289u}}, {{1, Max}}},
        {"an empty range is none", {{20, 10}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MtrRecordCache cache;
        for (const auto& [from, to] : c.marked)
            cache.MarkComplete(from, to);
        EXPECT_EQ(cache.CompleteRanges(), c.expected);
    }
}

TEST(MtrRecordCache, FirstMissingPackageLiesBeyondTheCompleteRanges)
{
    MtrRecordCache cache;
    cache.MarkComplete(67, 499);
    cache.MarkComplete(128001, 128500);
    cache.MarkComplete(4000000000u, Max);
    EXPECT_EQ(cache.FirstMissingFrom(1), 1u);
    // 67 lies in 67-499, so the answer is the number after that range. The gap from 500 to 128000
    // counts as missing until it is marked.
    EXPECT_EQ(cache.FirstMissingFrom(67), 500u);
    EXPECT_EQ(cache.FirstMissingFrom(300), 500u);
    EXPECT_EQ(cache.FirstMissingFrom(500), 500u);
    EXPECT_EQ(cache.FirstMissingFrom(128001), 128501u);
    // This range reaches the last possible number, so nothing follows it. An empty optional says
    // so, where end + 1 would wrap around to 0.
    EXPECT_EQ(cache.FirstMissingFrom(4000000001u), std::nullopt);
    EXPECT_TRUE(cache.IsComplete(100, 499));
    EXPECT_FALSE(cache.IsComplete(100, 500));
    EXPECT_TRUE(cache.IsComplete(4000000000u, Max));
}

TEST(MtrRecordCache, RecordsOfARangeComeInPackageOrderWithoutWalkingTheNumbers)
{
    MtrRecordCache cache;
    // Inserted out of order on purpose, to show that the results are sorted by package number.
    for (const quint32 p : {128002u, 67u, 499u, 128001u, 3000000000u})
        cache.Insert(At(p));
    // A range billions long is answered from what is held.
    QList<quint32> packages;
    for (const auto& r : cache.Records(1, Max))
        packages << r->PackageNumber;
    EXPECT_EQ(packages, (QList<quint32>{67, 499, 128001, 128002, 3000000000u}));
    // The range and the filter apply together: 67 is odd but lies below 100, and 3000000000 is
    // inside the range but even.
    const auto odd = cache.Records(100, Max, [](const MtrData& r) { return r.PackageNumber % 2 == 1; });
    ASSERT_EQ(odd.size(), 2);
    EXPECT_EQ(odd[0]->PackageNumber, 499u);
    EXPECT_EQ(odd[1]->PackageNumber, 128001u);
    cache.MarkComplete(1, Max);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_TRUE(cache.CompleteRanges().isEmpty());
    // With the range from 1 to the last number marked before, a Clear that kept the ranges would
    // give an empty optional here.
    EXPECT_EQ(cache.FirstMissingFrom(67), 67u);
}
