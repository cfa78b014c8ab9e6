#pragma once
// The name change dialog: binds a typed runner's name and club to a card, as the number's
// record in the data folder's or the program folder's "Name.csv", or as an override of one read.
// On a stored change the result lines are re-linked and the main window's view redrawn.
#include <QDialog>
#include <memory>

class IMainForm;
class clsEcardTagData;
class clsNameData;
class QButtonGroup;
namespace Ui {
class frmChangeName;
}

class frmChangeName : public QDialog
{
    Q_OBJECT

public:
    explicit frmChangeName(QWidget* parent = nullptr);
    ~frmChangeName() override;

    // Keeps both and preloads the boxes with the read's current name record.
    void SetData(IMainForm& MainForm, std::shared_ptr<clsEcardTagData> TagData);

private:
    void cmdOK_Click();
    // A new name record of the read's card number with the typed name and club.
    std::shared_ptr<clsNameData> TypedRecord() const;
    bool StoreInNameFile(int target);
    bool StoreInOverride();

    std::unique_ptr<Ui::frmChangeName> m_ui;
    QButtonGroup* optChangeType;
    IMainForm* m_mainForm = nullptr;
    std::shared_ptr<clsEcardTagData> m_tagData;
};
