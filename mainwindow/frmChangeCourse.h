#pragma once
// The class override dialog: restricts one card read to chosen classes and/or marks it not
// competing, stores the override in "Other.txt" and rebuilds every result.
#include <QDialog>
#include <memory>

class IMainForm;
class clsEcardTagData;
class clsSpecificData;
namespace Ui {
class frmChangeCourse;
}

class frmChangeCourse : public QDialog
{
    Q_OBJECT

public:
    explicit frmChangeCourse(QWidget* parent = nullptr);
    ~frmChangeCourse() override;

    // Keeps both, finds the read's override and fills the list and the boxes from it.
    void SetData(IMainForm& MainForm, std::shared_ptr<clsEcardTagData> TagData);

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmChangeCourse> m_ui;
    IMainForm* m_mainForm = nullptr;
    std::shared_ptr<clsEcardTagData> m_tagData;
    std::shared_ptr<clsSpecificData> m_specificData;
};
