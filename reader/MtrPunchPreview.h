#pragma once
// The punch table preview of the MTR manager: one card read against the event's classes. The
// program hands in the punch table view; tests hand in one that records what it was shown.
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"

#include <QWidget>
#include <functional>

class MtrPunchPreview : public QWidget
{
public:
    using QWidget::QWidget;
    virtual void MakeView(const clsCourseDataTable::CourseCollection& CourseDataList,
                          const clsEcardTagData& TagData) = 0;
};

// Makes the preview as a child of the given panel.
using MtrPunchPreviewFactory = std::function<MtrPunchPreview*(QWidget* parent)>;
