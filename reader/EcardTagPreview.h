#pragma once
// The MTR manager's preview as the program shows it: the punch table view of the read against
// the event's classes.
#include "MtrPunchPreview.h"

class ctlEcardTagView;

class EcardTagPreview : public MtrPunchPreview
{
public:
    explicit EcardTagPreview(QWidget* parent = nullptr);

    void MakeView(const clsCourseDataTable::CourseCollection& CourseDataList,
                  const clsEcardTagData& TagData) override;

private:
    ctlEcardTagView* m_view;
};
