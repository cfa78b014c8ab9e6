#pragma once
// The export dialog "出力": writes the open event as a lap file through the analysis product, as
// a CSV file with one row per card read, or packs it for the upload tool and starts that tool
// with the event's keyword and the work folder. Reaches the event through the main window only.
#include "DayTime.h"
#include "Orrimen2Api.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class IMainForm;
class Prompts;
class QButtonGroup;
class ctlDataFolder;
namespace Ui {
class frmExportTypeSelect;
}

class frmExportTypeSelect : public QDialog
{
    Q_OBJECT

public:
    enum ExportType { LapFile = 0, CsvByCardRead = 1, CsvByCard = 2, Upload = 3 };

    struct Services
    {
        // The main window's Orrimen2Object: a new analysis object on every call.
        std::function<std::shared_ptr<orrimen::Root>()> Orrimen2Object;
        // The program's own folder, where the upload tool lives.
        QString ProgramFolder;
        // The user's private temporary folder ending with "/", "" when refused.
        std::function<QString()> TempFolder;
        // Deletes one file of the work folder; false when it stays.
        std::function<bool(const QString& path)> RemoveFile;
        // Starts a program with its arguments, without a shell and without waiting.
        std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;
        // Shows the event-setting dialog on the panel, modal with the export dialog as owner.
        std::function<void(ctlDataFolder& panel, QWidget& owner)> RunEventSetting;
        // Today's date for the event-setting dialog.
        std::function<DayTime()> Today;
    };

    static QString Caption() { return QStringLiteral("出力"); }
    static QString UploadToolName() { return QStringLiteral("HorvikVantrel2"); }
    static QString WorkFolderName() { return QStringLiteral("Tarvel2"); }

    // prompts: the dialogs and messages; it must outlive the dialog. Empty services take the
    // real ones (the private temporary folder, QFile::remove, QProcess, frmEventSetting).
    explicit frmExportTypeSelect(Prompts& prompts, Services services, QWidget* parent = nullptr);
    ~frmExportTypeSelect() override;

    // Remembers the main window until the dialog closes.
    void SetData(IMainForm& MainForm);

    // The CSV text of the open event: header and one line per card read, CR LF after each.
    QString CsvText() const;

    void done(int result) override;

private:
    void cmdOK_Click();
    // True when the event has a date, a name and a keyword, after asking for them when needed.
    bool EnsureEventSetting();
    void ExportLapFile();
    void ExportCsvByCardRead();
    void UploadToVantrel();
    void ShowFailure(const QString& text);

    std::unique_ptr<Ui::frmExportTypeSelect> m_ui;
    QButtonGroup* optType;
    Prompts& m_prompts;
    Services m_services;
    IMainForm* m_mainForm = nullptr;
};
