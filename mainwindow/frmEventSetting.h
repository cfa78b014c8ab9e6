#pragma once
// The modal dialog in which the operator sets the open event's name, date and file-name keyword.
// It works on the data-folder panel it is given and hands the values to its SetEventSetting.
#include "DayTime.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class Prompts;
class ctlDataFolder;
namespace Ui {
class frmEventSetting;
}

class frmEventSetting : public QDialog
{
    Q_OBJECT

public:
    using Clock = std::function<DayTime()>;

    // prompts: the check messages; today: the clock that gives today's date.
    explicit frmEventSetting(Prompts& prompts, Clock today = DayTimes::Now,
                             QWidget* parent = nullptr);
    ~frmEventSetting() override;

    // Keeps the panel and fills the three boxes from it; assign before the dialog is shown.
    void setDataFolderControl(ctlDataFolder* panel);

private:
    void OnOK();

    std::unique_ptr<Ui::frmEventSetting> m_ui;
    Prompts& m_prompts;
    Clock m_today;
    QPointer<ctlDataFolder> m_panel;
};
