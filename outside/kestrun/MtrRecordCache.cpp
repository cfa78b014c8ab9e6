/*
 * Keeps records in one map by package number and, in a second map from first to last package, the
 * ranges known to be complete. The two are independent: inserting a record marks nothing, and a
 * complete range may contain numbers without a record. Marking merges neighbouring ranges, so a
 * search for the first missing package has to look at one range only.
 */
#include "MtrRecordCache.h"

void MtrRecordCache::Insert(std::shared_ptr<const MtrData> record)
{
    if (record)
        m_records.insert(record->PackageNumber, std::move(record));
}

std::shared_ptr<const MtrData> MtrRecordCache::Record(quint32 package) const
{
    return m_records.value(package);
}

void MtrRecordCache::MarkComplete(quint32 from, quint32 to)
{
    if (to < from)
        return;
    quint64 first = from, last = to;
    // Ranges that overlap or touch [first, last] are joined into it.
    auto it = m_complete.upperBound(from);
    if (it != m_complete.begin()) {
        auto before = std::prev(it);
        // Added in 64 bits, as 4294967295 + 1 would wrap to 0. With 1-5 held, marking 6-9 passes
        // (5 + 1 >= 6) and yields 1-9.
        if (quint64(before.value()) + 1 >= first)
            it = before;
    }
    while (it != m_complete.end() && quint64(it.key()) <= last + 1) {
        first = std::min<quint64>(first, it.key());
        last = std::max<quint64>(last, it.value());
        it = m_complete.erase(it);
    }
    m_complete.insert(quint32(first), quint32(last));
}

std::optional<quint32> MtrRecordCache::FirstMissingFrom(quint32 from) const
{
    auto it = m_complete.upperBound(from);
    if (it == m_complete.begin())
        return from;
    --it;
    // With 1-9 complete, 12 is itself missing, while 4 leads to 10: ranges never touch, so the
    // number after one is uncovered.
    if (it.value() < from)
        return from;
    if (it.value() == std::numeric_limits<quint32>::max())
        return std::nullopt;
    return it.value() + 1;
}

bool MtrRecordCache::IsComplete(quint32 from, quint32 to) const
{
    const auto missing = FirstMissingFrom(from);
    return !missing || *missing > to;
}

MtrDataList MtrRecordCache::Records(quint32 from, quint32 to,
                                    const std::function<bool(const MtrData&)>& keep) const
{
    MtrDataList found;
    for (auto it = m_records.lowerBound(from); it != m_records.end() && it.key() <= to; ++it)
        if (!keep || keep(*it.value()))
            found.append(it.value());
    return found;
}

QList<std::pair<quint32, quint32>> MtrRecordCache::CompleteRanges() const
{
    QList<std::pair<quint32, quint32>> ranges;
    for (auto it = m_complete.begin(); it != m_complete.end(); ++it)
        ranges.append({it.key(), it.value()});
    return ranges;
}

void MtrRecordCache::Clear()
{
    m_records.clear();
    m_complete.clear();
}
