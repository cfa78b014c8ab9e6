#pragma once
// The card selection dialog: the reads of one card number, one line each with its activation
// and read times and its unit codes; a double-click opens the chosen read's detail dialog.
// The name list opens it for a number read more than once.
#include "EcardDialogOpeners.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmEcardSelect;
}

class frmEcardSelect : public QDialog
{
    Q_OBJECT

public:
    explicit frmEcardSelect(QWidget* parent = nullptr,
                            EcardDialogOpeners openers = EcardDialogOpeners::Standard());
    ~frmEcardSelect() override;

    // Keeps both and lists one line per read, in the collection's order.
    void SetData(IMainForm& MainForm, EcardDialogOpeners::TagListPtr TagList);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lstTag_DblClick();

    std::unique_ptr<Ui::frmEcardSelect> ui;
    EcardDialogOpeners m_openers;
    IMainForm* m_mainForm = nullptr;
    EcardDialogOpeners::TagListPtr m_tagList;
};
