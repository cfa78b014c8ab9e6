/*
 * Keeps one read per distinct card content and finds the stored reads of a card number. Stock
 * looks a read up by its key and either swaps the caller's pointer for the stored read or appends
 * the new one and links it behind the number's previous read. TagListOfNumber follows these links,
 * and a list it hands out grows with later additions while someone holds it.
 */
#include "clsEcardTagStock.h"

namespace {

// The table derives the key from the read, so a stored read's number, codes and times must not
// change.
QString LookupKeyOf(const clsEcardTagStock::TagPtr& read)
{
    return read->StockLookupKey();
}

} // namespace

clsEcardTagStock::clsEcardTagStock()
{
    Clear();
}

void clsEcardTagStock::Clear()
{
    // The key is worked out again from the read, so the table keeps no key text.
    m_tagTable = KeyedCollection<TagPtr>(&LookupKeyOf);
    m_positionsOfNumber = {};
    m_nextOfNumber = {};
    m_listsHandedOut = {}; // lists handed out before keep their reads
}

void clsEcardTagStock::Add(TagPtr& TagData)
{
    if (TagData)
        Stock(TagData);
}

void clsEcardTagStock::Add2(TagPtr& TagData, bool& HasRead,
                            std::shared_ptr<const TagList>& TagListOfNumber)
{
    HasRead = false;
    TagListOfNumber.reset();
    if (!TagData)
        return;
    HasRead = Stock(TagData);
    TagListOfNumber = this->TagListOfNumber(TagData->EcardNo);
}

bool clsEcardTagStock::Stock(TagPtr& TagData)
{
    // Keyed on the separated form: distinct contents never meet under one key.
    bool added = false;
    const TagPtr stored = m_tagTable.ItemOrAdd(TagData->StockLookupKey(), [&TagData] { return TagData; }, added);
    if (!added) {
        TagData = stored;
        return true;
    }
    // Positions count from 1 and a link of 0 ends a chain: reads of one number at 1 and 4 give the
    // pair {1, 4}, with link 1 pointing to 4.
    const int position = m_tagTable.Count();
    m_nextOfNumber.resize(size_t(position) + 1, 0);
    const auto found = m_positionsOfNumber.find(TagData->EcardNo);
    if (found == m_positionsOfNumber.end()) {
        m_positionsOfNumber.insert(TagData->EcardNo, {position, position});
    } else {
        m_nextOfNumber[size_t(found->second)] = position;
        found->second = position;
    }
    if (const auto handedOut = m_listsHandedOut.constFind(TagData->EcardNo); handedOut != m_listsHandedOut.constEnd()) {
        if (const auto list = handedOut->lock())
            list->Add(TagData);
    }
    return false;
}

std::shared_ptr<const clsEcardTagStock::TagList> clsEcardTagStock::TagListOfNumber(qint32 EcardNo) const
{
    const auto found = m_positionsOfNumber.constFind(EcardNo);
    if (found == m_positionsOfNumber.constEnd())
        return nullptr;
    // Holders share one live list per number, since Stock extends just the one remembered here.
    if (const auto handedOut = m_listsHandedOut.value(EcardNo).lock())
        return handedOut;
    auto list = std::make_shared<TagList>();
    for (int position = found->first; position != 0; position = m_nextOfNumber[size_t(position)])
        list->Add(*m_tagTable.Item(position));
    // Expired entries are dropped once the map reaches the threshold: 100 left set the next one to
    // 200, 10 left to 64.
    if (m_listsHandedOut.size() >= m_purgeAt) {
        m_listsHandedOut.removeIf([](const auto& entry) { return entry.value().expired(); });
        m_purgeAt = std::max<qsizetype>(64, 2 * m_listsHandedOut.size());
    }
    m_listsHandedOut.insert(EcardNo, list);
    return list;
}
