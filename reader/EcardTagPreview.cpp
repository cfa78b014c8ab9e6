/*
 * Fills the whole preview panel with one ctlEcardTagView, created as its child, and hands each
 * MakeView call on to it with the same arguments.
 */
#include "EcardTagPreview.h"

#include "ctlEcardTagView.h"

#include <QVBoxLayout>

EcardTagPreview::EcardTagPreview(QWidget* parent) : MtrPunchPreview(parent), m_view(new ctlEcardTagView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void EcardTagPreview::MakeView(const clsCourseDataTable::CourseCollection& CourseDataList,
                               const clsEcardTagData& TagData)
{
    m_view->MakeView(CourseDataList, TagData);
}
