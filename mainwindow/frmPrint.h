#pragma once
// The print dialog: the operator picks one of eleven print types, the classes, whether each
// class starts a new page and the printer settings; the dialog fills a print book of the
// analysis product one class per timer step, then prints it or shows it in the preview.
// Modeless, owned by the main window; one per print command.
#include "ChartPlacement.h"
#include "Orrimen2Api.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Prompts;
class basOrrimenCommon;
class ctlClassList;
class frmProgressBar;
namespace Ui {
class frmPrint;
}

class frmPrint : public QDialog
{
    Q_OBJECT

public:
    struct Services
    {
        // Message boxes and the PDF save dialog; must be set.
        std::shared_ptr<Prompts> UserPrompts;
        // Makes the product's objects by ProgID; empty: the product beside the program.
        std::function<std::shared_ptr<orrimen::Object>(const QString& progId)> CreateObject;
        // Uniform in [0, 1) for the chart colours; empty: the global generator.
        ChartPlacement::RandomSource Random;
        // The analysis texts and fonts; null: the program's one.
        basOrrimenCommon* Resources = nullptr;
    };

    static constexpr int TypeCount = 11;

    // Loads the dialog over the analysis object its caller hands it, which it keeps for itself.
    frmPrint(QWidget* owner, std::shared_ptr<orrimen::Root> analysisObject, Services services);
    ~frmPrint() override;

    // The print command: a new dialog over the new analysis object opens modeless with every
    // class selected, the new-page box ticked and print type 3. The dialog deletes itself when
    // it closes.
    static frmPrint* OpenForPrintCommand(QWidget* owner, std::shared_ptr<orrimen::Root> analysisObject,
                                         Services services);

    // Selects the type and applies it, as when the operator chooses it.
    void SelectType(int type);
    int SelectedType() const;
    ctlClassList& ClassList() const;
    std::shared_ptr<orrimen::Root> AnalysisObject() const { return m_analysisObject; }
    // While the book is being filled.
    bool IsBusy() const { return bool(m_job); }

    // IsPreview: show the filled book in the preview instead of printing it.
    void DoPrint(bool IsPreview);

signals:
    // After each selected class: the progress shown.
    void ClassPrinted(int percent);
    // The filling has ended: printed, previewed, failed or stopped.
    void PrintFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Job
    {
        std::shared_ptr<orrimen::PrintBook> book;
        bool isPreview = false;
        std::vector<int> classes;
        std::size_t done = 0;
    };

    void cboType_Click();
    void PrintNextClass();
    void PrintClass(int index, int type, bool newPage);
    void FinishFilling();
    // Ends the filling without printing; the inputs come back.
    void StopFilling();
    void SetInputsEnabled(bool enabled);
    void ShowError(const QString& text);
    std::shared_ptr<orrimen::Object> CreateObject(const QString& progId);

    std::unique_ptr<Ui::frmPrint> m_ui;
    Services m_services;
    basOrrimenCommon& m_resources;
    std::shared_ptr<orrimen::Root> m_analysisObject;
    std::optional<Job> m_job;
    frmProgressBar* m_progress = nullptr;
    QTimer m_step;
};
