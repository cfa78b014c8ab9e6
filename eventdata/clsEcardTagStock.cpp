#include "clsEcardTagStock.h"

namespace {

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
    m_numberTable = KeyedCollection<std::shared_ptr<TagList>>();
}

void clsEcardTagStock::Add(TagPtr& TagData)
{
    bool hasRead = false;
    std::shared_ptr<const TagList> list;
    Add2(TagData, hasRead, list);
}

void clsEcardTagStock::Add2(TagPtr& TagData, bool& HasRead,
                            std::shared_ptr<const TagList>& TagListOfNumber)
{
    HasRead = false;
    TagListOfNumber.reset();
    if (!TagData)
        return;

    bool added = false;
    const std::shared_ptr<TagList> list = m_numberTable.ItemOrAdd(
        QString::number(TagData->EcardNo), [] { return std::make_shared<TagList>(); }, added);
    TagListOfNumber = list;

    // Keyed on the separated form: distinct contents never meet under one key.
    const TagPtr stored = m_tagTable.ItemOrAdd(TagData->StockLookupKey(), [&TagData] { return TagData; }, added);
    if (!added) {
        HasRead = true;
        TagData = stored;
        return;
    }
    list->Add(TagData);
}

std::shared_ptr<const clsEcardTagStock::TagList> clsEcardTagStock::TagListOfNumber(qint32 EcardNo) const
{
    return m_numberTable.Item(QString::number(EcardNo)).value_or(nullptr);
}
