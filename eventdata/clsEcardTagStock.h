#pragma once
// Every distinct card read of the open data folder, once per card content, and the reads grouped
// by card number. Owned by the main window; the lists, the export and the analysis read it.
#include "KeyedCollection.h"
#include "clsEcardTagData.h"

#include <memory>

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
    // TagData is replaced by the stored read. TagListOfNumber is the number's collection,
    // created empty when the number had none.
    void Add2(TagPtr& TagData, bool& HasRead, std::shared_ptr<const TagList>& TagListOfNumber);

    // The reads in first-stocked order, filed under their StockLookupKey.
    const KeyedCollection<TagPtr>& TagTable() const { return m_tagTable; }

    // The reads of a card number; nothing when the number has no read.
    std::shared_ptr<const TagList> TagListOfNumber(qint32 EcardNo) const;

private:
    KeyedCollection<TagPtr> m_tagTable;
    KeyedCollection<std::shared_ptr<TagList>> m_numberTable;
};
