#include "clsEcardTagStock.h"

clsEcardTagStock::clsEcardTagStock()
{
    Clear();
}

void clsEcardTagStock::Clear()
{
    m_tagTable = KeyedCollection<TagPtr>();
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

    const QString numberKey = QString::number(TagData->EcardNo);
    std::shared_ptr<TagList> list = m_numberTable.Item(numberKey).value_or(nullptr);
    if (!list) {
        list = std::make_shared<TagList>();
        m_numberTable.Add(list, numberKey);
    }
    TagListOfNumber = list;

    // Keyed on the separated form: distinct contents never meet under one key.
    const QString key = TagData->StockLookupKey();
    if (const std::optional<TagPtr> stored = m_tagTable.Item(key)) {
        HasRead = true;
        TagData = *stored;
        return;
    }
    list->Add(TagData);
    m_tagTable.Add(TagData, key);
}

std::shared_ptr<const clsEcardTagStock::TagList> clsEcardTagStock::TagListOfNumber(qint32 EcardNo) const
{
    return m_numberTable.Item(QString::number(EcardNo)).value_or(nullptr);
}
