#pragma once
// The print preview: shows a filled print book sheet by sheet at a zoom of 25 % to 200 % and
// prints it on request. Opened by the print dialog after the dialog has closed; the book is
// shared with it.
#include "Orrimen2Api.h"

#include <QDialog>

#include <memory>

class Prompts;
class basOrrimenCommon;
namespace Ui {
class frmPrintPreview;
}

class frmPrintPreview : public QDialog
{
    Q_OBJECT

public:
    // owner: the main window. resources: the analysis texts; null takes the program's one.
    frmPrintPreview(QWidget* owner, std::shared_ptr<Prompts> prompts, basOrrimenCommon* resources = nullptr);
    ~frmPrintPreview() override;

    // Keeps the book, shows its first sheet at 50 % and shows the window application-modal;
    // returns at once. The window deletes itself when it closes.
    void DataSet(std::shared_ptr<orrimen::PrintBook> PrintBook);

    int CurrentSheet() const { return m_currentSheet; }
    int SheetCount() const { return m_sheetCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPage();
    void cmdBack_Click();
    void cmdNext_Click();
    void cmdLarge_Click();
    void cmdSmall_Click();
    void cmdOK_Click();
    void ShowError(const QString& text);

    std::unique_ptr<Ui::frmPrintPreview> m_ui;
    std::shared_ptr<Prompts> m_prompts;
    basOrrimenCommon& m_resources;
    std::shared_ptr<orrimen::PrintBook> m_book;
    int m_currentSheet = 1;
    int m_sheetCount = 0;
};
