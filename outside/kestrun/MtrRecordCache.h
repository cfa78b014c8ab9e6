#pragma once
// The records read from the connected MTR, by package number, and the package ranges it holds
// completely (every stored record of the range is here), so that a search fetches only what lies
// beyond them. Held by the request sequencer; emptied on connect, disconnect and clear.
#include "MtrData.h"
#include <QMap>
#include <functional>
#include <limits>
#include <optional>

class MtrRecordCache
{
public:
    // Adds or replaces the record under its package number.
    void Insert(std::shared_ptr<const MtrData> record);
    std::shared_ptr<const MtrData> Record(quint32 package) const;
    // Every stored record of [from, to] is held (a range of any length, joined with its
    // neighbours).
    void MarkComplete(quint32 from, quint32 to);
    // The first package from `from` on that no complete range covers; nothing when every
    // package from `from` to the last number is covered.
    std::optional<quint32> FirstMissingFrom(quint32 from) const;
    bool IsComplete(quint32 from, quint32 to) const;
    // The held records of [from, to] that pass the filter (none: all), in package order.
    MtrDataList Records(quint32 from, quint32 to,
                        const std::function<bool(const MtrData&)>& keep = {}) const;
    qsizetype Count() const { return m_records.size(); }
    // The complete ranges, in order.
    QList<std::pair<quint32, quint32>> CompleteRanges() const;
    void Clear();

private:
    QMap<quint32, std::shared_ptr<const MtrData>> m_records;
    QMap<quint32, quint32> m_complete; // first → last, disjoint and never adjacent
};
