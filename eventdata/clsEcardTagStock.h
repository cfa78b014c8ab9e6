#pragma once
// Every distinct card read of the open data folder, once per card content, and the reads grouped
// by card number. Owned by the main window; the lists, the export and the analysis read it.
#include "KeyedCollection.h"
#include "clsEcardTagData.h"

#include <QHash>
#include <memory>
#include <vector>

class clsEcardTagStock
{
public:
    using TagPtr = std::shared_ptr<clsEcardTagData>;
    // The reads of one card number, in stocking order.
    using TagList = KeyedCollection<TagPtr>;

    clsEcardTagStock();

    // Both tables become new empty collections; lists handed out before keep their reads.
    void Clear();

    // Add2 with its other two results discarded.
    void Add(TagPtr& TagData);

    // Stocks the read unless a read of the same content is stocked: then HasRead is true and
    // TagData is replaced by the stored read. TagListOfNumber is the number's reads (the read
    // itself included); later reads of the number join it.
    void Add2(TagPtr& TagData, bool& HasRead, std::shared_ptr<const TagList>& TagListOfNumber);

    // The reads in first-stocked order, filed under their StockLookupKey.
    const KeyedCollection<TagPtr>& TagTable() const { return m_tagTable; }

    // The reads of a card number in stocking order, joined by its later reads; nothing when the
    // number has no read.
    std::shared_ptr<const TagList> TagListOfNumber(qint32 EcardNo) const;

private:
    // Stocks the read unless its content is stocked; true when it was.
    bool Stock(TagPtr& TagData);

    KeyedCollection<TagPtr> m_tagTable;
    // The reads of a number are chained by their positions in the table (reads never leave it):
    // first and last position per number, and each position's next of the same number (0: none).
    QHash<qint32, std::pair<int, int>> m_positionsOfNumber;
    std::vector<int> m_nextOfNumber;
    // The lists handed out and still held somewhere: asked again, the same list comes back, and a
    // new read of its number joins it.
    mutable QHash<qint32, std::weak_ptr<TagList>> m_listsHandedOut;
    mutable qsizetype m_purgeAt = 64;
};
