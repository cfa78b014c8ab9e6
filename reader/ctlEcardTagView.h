#pragma once
// The punch table panel: one card read against a list of classes in the grid grdEcard, the unit
// codes in the fixed first column. Hosted by the card detail dialog and the MTR manager window.
#include "EcardTagTable.h"

#include <QWidget>

class QTableWidget;

class ctlEcardTagView : public QWidget
{
    Q_OBJECT

public:
    explicit ctlEcardTagView(QWidget* parent = nullptr);

    // Rebuilds the whole table for the read against these classes.
    void MakeView(const EcardCourseList& CourseDataList, const clsEcardTagData& TagData);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* grdEcard;
};
