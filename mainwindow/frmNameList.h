#pragma once
// The name list dialog: the name records of one source (the data folder's, the program folder's
// or the merged table) with the read ones marked and listed first, and a count of read against
// listed; a double-click opens the row's read or the choice among its reads.
#include "EcardDialogOpeners.h"

#include <QDialog>

class GridHeaderSort;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmNameList : public QDialog
{
    Q_OBJECT

public:
    explicit frmNameList(QWidget* parent = nullptr,
                         EcardDialogOpeners openers = EcardDialogOpeners::Standard());

    // Keeps the main window, fills the source list, selects the first source and lists it.
    void SetData(IMainForm& MainForm);

    // The last sort: column index, then "1" ascending or "2" descending.
    QString SortState() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshList();
    void grdView_DblClick();

    EcardDialogOpeners m_openers;
    IMainForm* m_mainForm = nullptr;

    QComboBox* cboType;
    QTableWidget* grdView;
    QLabel* lblStaticEcardCount;
    QLabel* lblEcardCount;
    QPushButton* cmdOK;
    GridHeaderSort* m_sort;
};
