#pragma once
// What the dialogs may reach of the main window: its five data objects (shared, never copies),
// the name lookup of a read, the rebuild of the results and the redraw of the view, the
// data-folder panel and the operator's prompts. frmMain implements it; tests give a window-less implementation.
#include <memory>

class clsEcardTagData;
class clsEcardTagStock;
class clsNameData;
class clsNameDataTable;
class clsCourseDataTable;
class clsOtherDataTable;
class clsResultManager;
class ctlDataFolder;
class Prompts;

class IMainForm
{
public:
    virtual ~IMainForm() = default;

    // The window's own objects, alive as long as the window.
    virtual std::shared_ptr<clsEcardTagStock> TagStock() const = 0;
    virtual std::shared_ptr<clsNameDataTable> NameDataTable() const = 0;
    virtual std::shared_ptr<clsCourseDataTable> CourseDataTable() const = 0;
    virtual std::shared_ptr<clsOtherDataTable> OtherDataTable() const = 0;
    virtual std::shared_ptr<clsResultManager> ResultManager() const = 0;

    // The read's name record: its override's name when the override carries one, else the name
    // table's record of the card number; null when there is none.
    virtual std::shared_ptr<clsNameData> NameDataOfEcardTag(const clsEcardTagData& TagData) const = 0;

    // Rebuilds every result from the stock, the names, the classes and the other data.
    virtual void RefreshData() = 0;
    // Redraws the result grid and the two counters; with refreshCourseList the class list is
    // reloaded, nothing is selected and the grid is hidden. The card labels stay as they are.
    virtual void RefreshView(bool refreshCourseList = false) = 0;

    // The data-folder panel: its PenacheckRule() and setPenacheckRule(int), which writes
    // "Tarvel2.ini" at once.
    virtual ctlDataFolder* pnlFolder() const = 0;

    // The message boxes of the dialogs' own checks; alive as long as the window.
    virtual Prompts& UserPrompts() const = 0;
};
