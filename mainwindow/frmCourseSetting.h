#pragma once
// The class settings dialog: the event's classes made from the punch patterns of stocked reads or
// typed as one line, and the folder's class-assignment rule. Nothing is stored before OK, which
// replaces the class table, rewrites "Course.txt", stores the rule and rebuilds the results.
#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class GridHeaderSort;
class IMainForm;
class Prompts;
class QKeyEvent;
namespace Ui {
class frmCourseSetting;
}

class frmCourseSetting : public QDialog
{
    Q_OBJECT

public:
    // prompts: the input boxes and the dialog's own messages; it must outlive the dialog.
    explicit frmCourseSetting(Prompts& prompts, QWidget* parent = nullptr);
    ~frmCourseSetting() override;

    // Keeps the main window and fills both grids and the rule combo.
    void SetData(IMainForm& MainForm);

    // The last sort of the read grid: column index, then "1" ascending or "2" descending.
    QString SortState() const;

protected:
    // Enter and Esc run no button and leave the dialog open; the close box still cancels.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillTags();
    void FillClasses();
    void FillRules();
    void FitClassColumns();

    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdOK_Click();

    // Asks until the answer holds neither "," nor ";"; nothing when it is empty or cancelled.
    // convert turns a raw answer into a class name.
    std::optional<QString> AskClassName(const QString& prompt, QString (*convert)(const QString&));
    // True when a class row other than exceptRow, the blank row included, is named name.
    bool IsNameTaken(const QString& name, int exceptRow) const;
    int BlankRow() const;
    void AppendBlankRow();
    void SelectClassRow(int row, bool scrollToTop);

    std::unique_ptr<Ui::frmCourseSetting> m_ui;
    Prompts& m_prompts;
    IMainForm* m_mainForm = nullptr;
    GridHeaderSort* m_sort = nullptr;
};
