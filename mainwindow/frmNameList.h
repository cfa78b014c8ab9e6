#pragma once
// The name list dialog: the name records of one source (the data folder's, the program folder's
// or the merged table) with the read ones marked and listed first, and a count of read against
// listed; a double-click opens the row's read or the choice among its reads.
#include "EcardDialogOpeners.h"

#include <QDialog>
#include <memory>

class GridHeaderSort;
class ListColumnFit;
namespace Ui {
class frmNameList;
}

class frmNameList : public QDialog
{
    Q_OBJECT

public:
    explicit frmNameList(QWidget* parent = nullptr,
                         EcardDialogOpeners openers = EcardDialogOpeners::Standard());
    ~frmNameList() override;

    // Keeps the main window, fills the source list, selects the first source and lists it.
    void SetData(IMainForm& MainForm);

    // The last sort: column index, then "1" ascending or "2" descending.
    QString SortState() const;

private:
    void RefreshList();
    void FitColumns(const ListColumnFit& fit);
    void grdView_DblClick();

    std::unique_ptr<Ui::frmNameList> ui;
    EcardDialogOpeners m_openers;
    IMainForm* m_mainForm = nullptr;
    GridHeaderSort* m_sort;
};
