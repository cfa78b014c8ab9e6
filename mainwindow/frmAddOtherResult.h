#pragma once
// The hand-entered result dialog: a runner's name, club, class, result text and not-competing flag
// for a result without a card, appended to "Other.txt"; the results are then rebuilt.
#include <QDialog>
#include <QString>
#include <memory>

class IMainForm;
namespace Ui {
class frmAddOtherResult;
}

class frmAddOtherResult : public QDialog
{
    Q_OBJECT

public:
    explicit frmAddOtherResult(QWidget* parent = nullptr);
    ~frmAddOtherResult() override;

    // Keeps the main window and lists every class name in the class combo.
    void SetData(IMainForm& MainForm);

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmAddOtherResult> m_ui;
    IMainForm* m_mainForm = nullptr;
};
