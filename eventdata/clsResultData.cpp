/*
 * Works out what a result line shows from three linked records, each of which may be null: the
 * checker for class and read, the name record, and the override. Name and club come from one
 * chosen record and are never mixed.
 */
#include "clsResultData.h"

std::shared_ptr<clsEcardPenaChecker> clsResultData::PenaChecker() const
{
    // CourseData still gives the class of such a checker, which hand-entered lines rely on.
    if (!m_penaChecker || !m_penaChecker->TagData())
        return nullptr;
    return m_penaChecker;
}

std::shared_ptr<clsEcardCourseData> clsResultData::CourseData() const
{
    return m_penaChecker ? m_penaChecker->CourseData() : nullptr;
}

std::shared_ptr<clsEcardTagData> clsResultData::TagData() const
{
    return m_penaChecker ? m_penaChecker->TagData() : nullptr;
}

std::shared_ptr<clsNameData> clsResultData::LineNameData() const
{
    // An override's record wins even when its texts are empty.
    if (m_specificData && m_specificData->NameData)
        return m_specificData->NameData;
    return m_nameData;
}

QString clsResultData::RunnerName() const
{
    if (const std::shared_ptr<clsNameData> name = LineNameData())
        return name->RunnerName;
    if (const std::shared_ptr<clsEcardTagData> tag = TagData())
        return QLatin1Char('(') + QString::number(tag->EcardNo) + QLatin1Char(')');
    return QString();
}

QString clsResultData::ClubName() const
{
    if (const std::shared_ptr<clsNameData> name = LineNameData())
        return name->ClubName;
    return QString();
}
