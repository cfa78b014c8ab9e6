#pragma once
// The card detail dialog: one card read with its number, name and club, its result and place in
// every class it was admitted to, and its punch table against every class. From it the operator
// opens the name change and the class override dialogs; it closes after either.
#include <QDialog>
#include <memory>

class IMainForm;
class clsEcardTagData;
namespace Ui {
class frmEcardView;
}

class frmEcardView : public QDialog
{
    Q_OBJECT

public:
    explicit frmEcardView(QWidget* parent = nullptr);
    ~frmEcardView() override;

    // Keeps both and fills the dialog once; call before exec().
    void SetData(IMainForm& MainForm, std::shared_ptr<clsEcardTagData> TagData);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdNameChange_Click();
    void cmdChangeCourse_Click();
    void FitResultColumns(const QStringList& courseNames);
    void PlaceControls();

    std::unique_ptr<Ui::frmEcardView> m_ui;
    IMainForm* m_mainForm = nullptr;
    std::shared_ptr<clsEcardTagData> m_tagData;
    int m_resultWidth; // the result grid's width: its columns, frame and scroll bar
};
