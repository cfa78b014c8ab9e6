#pragma once
// The card list dialog: every distinct read of the open folder with its number, activation and
// read times, name and club, sorted by a header press; a double-click opens the current row's
// read in the detail dialog. The main window opens it from its card list command.
#include "EcardDialogOpeners.h"

#include <QDialog>
#include <memory>

class GridHeaderSort;
class ListColumnFit;
namespace Ui {
class frmEcardList;
}

class frmEcardList : public QDialog
{
    Q_OBJECT

public:
    explicit frmEcardList(QWidget* parent = nullptr,
                          EcardDialogOpeners openers = EcardDialogOpeners::Standard());
    ~frmEcardList() override;

    // Keeps the main window and fills the list.
    void SetData(IMainForm& MainForm);

    // The last sort: column index, then "1" ascending or "2" descending.
    QString SortState() const;

private:
    void FillList();
    void FitColumns(const ListColumnFit& fit);
    void grdView_DblClick();

    std::unique_ptr<Ui::frmEcardList> ui;
    EcardDialogOpeners m_openers;
    IMainForm* m_mainForm = nullptr;
    GridHeaderSort* m_sort;
};
