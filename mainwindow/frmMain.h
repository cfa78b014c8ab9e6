#pragma once
// The main window: owns the event's data objects for its whole life, hosts the data-folder panel,
// the card reader panel and the network panel, loads a data folder, processes every card the
// reading service delivers and shows the ranked results per class. Dialogs reach it as IMainForm.
#include "EcardFile.h"
#include "IMainForm.h"
#include "LoadTimePrompts.h"
#include "MainServices.h"
#include "clsEcardTagData.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CclsSort;
class IMtrParentForm;
class QLabel;
class ctlEcard250Reader;
class ctlSimpleNetwork;
class clsResultData;
struct CardData;
namespace Ui {
class frmMain;
}

class frmMain : public QMainWindow, public IMainForm
{
    Q_OBJECT

public:
    static QString SettingsKey() { return QStringLiteral("SOFTWARE\\Pellarin\\Tarvel\\2.0"); }
    static QString EcardFileName() { return EcardFile::FileName(); }

    // Loads the window: settings, data objects, grid, caption and, when asked, the last folder.
    explicit frmMain(MainServices services, QWidget* parent = nullptr);
    ~frmMain() override;

    // IMainForm
    std::shared_ptr<clsEcardTagStock> TagStock() const override { return m_tagStock; }
    std::shared_ptr<clsNameDataTable> NameDataTable() const override { return m_nameDataTable; }
    std::shared_ptr<clsCourseDataTable> CourseDataTable() const override { return m_courseDataTable; }
    std::shared_ptr<clsOtherDataTable> OtherDataTable() const override { return m_otherDataTable; }
    std::shared_ptr<clsResultManager> ResultManager() const override { return m_resultManager; }
    std::shared_ptr<clsNameData> NameDataOfEcardTag(const clsEcardTagData& TagData) const override;
    void RefreshData() override;
    void RefreshView(bool RefreshCourseList = false) override;
    ctlDataFolder* pnlFolder() const override { return m_pnlFolder; }
    Prompts& UserPrompts() const override { return *m_services.UserPrompts; }

    ctlEcard250Reader* pnlEcardReader() const { return m_pnlEcardReader; }
    ctlSimpleNetwork* sckServer() const { return m_sckServer; }

    // A new analysis object of the open event, built afresh on every call; throws when the
    // analysis product fails.
    std::shared_ptr<orrimen::Root> Orrimen2Object() const;

    // The modeless windows the print and MTR commands opened that are still open, oldest first.
    QList<QWidget*> ModelessWindows() const;

    // The read the card labels show; null until the first card. Kept over folder changes.
    std::shared_ptr<clsEcardTagData> LastEcardTag() const { return m_lastEcardTag; }

    // The texts of the three card labels with their CR LF line breaks (the labels show "\n").
    QString EcardText() const;
    QString NameDataText() const;
    QString AddListText() const;
    // The warning line under the folder panel; "" when there is nothing to warn about.
    QString WarningText() const;
    // Card numbers of reads still waiting to be written to their "Ecard.txt", in order.
    QList<qint32> UnwrittenCardNumbers() const;

signals:
    // After each processed card: the texts of lblNameData and lblAddList. Every open MTR window
    // hears it through the window's IMtrParentForm.
    void GotNewCard(const QString& UserInfo, const QString& CheckInfo);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // start-up
    void LoadSettings();
    void SetupResultGrid();
    // Widens the result columns to the texts of every line of the open folder.
    void FitResultColumnsToEvent();
    // Widens the place column to a place of as many digits as count has, once per digit more.
    void FitRankColumnToCount(qsizetype count);
    QString Setting(const QString& name) const;
    void SaveSetting(const QString& name, const QString& value);

    // opening a folder and the card file
    void pnlFolder_Opened();
    void ClearAllData();
    // On closing: true when no read is left unwritten, or the operator closes all the same once
    // the unwritten reads are in a rescue file (or he was told why they could not be).
    bool MayCloseWithUnwrittenReads();

    // card processing
    void pnlEcardReader_Connected();
    void pnlEcardReader_DisConnected();
    void pnlEcardReader_GettingCardData(qint32 CardNumber);
    void pnlEcardReader_GotCardData(std::shared_ptr<const CardData> CardDataObject);
    void ProcessNewCard(std::shared_ptr<clsEcardTagData> TagData);
    void ProcessUnreadableCard();
    QString NameDataLabelText(const clsEcardTagData& TagData) const;

    // result view
    void ReloadCourseList();
    // The result list of the class chosen in the class list; null when none is chosen.
    std::shared_ptr<CclsSort> SelectedResultList() const;
    // Shows the chosen class's lines: a class shown afresh is filled anew; while the same class
    // stays shown, only the cells whose text changed are touched.
    void RefreshResultGrid();
    void FillResultGrid(const CclsSort& list);
    void UpdateResultGridRows(const CclsSort& list);
    // A grid row: its line and the texts it shows (the name as the line gave it, before the
    // blanks are removed), so a cell whose text did not change is left alone.
    struct ResultGridRow
    {
        std::shared_ptr<clsResultData> line;
        QString rank;
        QString runnerName;
        QString result;
    };
    void SetResultGridRow(int row, ResultGridRow& shown);
    void cboCourseList_Click(int index);
    void grdResult_DblClick(int row, int column);
    void ShowEcardView(const std::shared_ptr<clsEcardTagData>& TagData);

    // commands
    void mnuOpen_Click();
    void mnuExit_Click();
    void mnuOptionOpenLast_Click();
    void mnuStartServer_Click();
    void mnuPrint_Click();
    void mnuLapFile_Click();
    void mnuEcardView_Click();
    void mnuNameList_Click();
    void mnuLapView_Click();
    void mnuEventSetting_Click();
    void mnuCourseSetting_Click();
    void mnuOtherResult_Click();
    void cmdMTR_Click();
    // Runs a command; a failure of the analysis product or of a dialog is shown with its text
    // and ends the command, never the program.
    void RunCommand(const std::function<void()>& command);
    // Keeps a modeless window until it or the main window closes.
    void AdoptModeless(QWidget* window);

    // network panel
    void sckServer_ListenStarted();
    void sckServer_ListenStopped();
    void sckServer_ListenFailed();
    // The name service: a peer's name record for the program folder or the open data folder.
    void sckServer_DataRequested(const QString& TargetValue, const QString& OptionValue, int FromIndex,
                                 QString& AnswerValue);

    void SetCardLabel(QLabel* label, const QString& text, bool repaintNow);
    void SetDataMenusEnabled(bool on);
    void ShowWarnings();

    std::unique_ptr<Ui::frmMain> m_ui;
    MainServices m_services;
    // Messages of the tables: held while a folder loads, shown when it has ended.
    LoadTimePrompts m_tablePrompts;

    ctlDataFolder* m_pnlFolder = nullptr;
    ctlEcard250Reader* m_pnlEcardReader = nullptr;
    ctlSimpleNetwork* m_sckServer = nullptr;
    // The MTR windows' view of this window: it relays GotNewCard (a window cannot also derive
    // from a second QObject).
    IMtrParentForm* m_mtrParentForm = nullptr;
    // Why listening could not start, with the port; "" once it has started.
    QString m_listenWarning;

    std::shared_ptr<clsEcardTagStock> m_tagStock;
    std::shared_ptr<clsNameDataTable> m_nameDataTable;
    std::shared_ptr<clsCourseDataTable> m_courseDataTable;
    std::shared_ptr<clsOtherDataTable> m_otherDataTable;
    std::shared_ptr<clsResultManager> m_resultManager;
    std::shared_ptr<clsEcardTagData> m_lastEcardTag;
    // The list the grid shows and the line of each of its rows; null while the grid is hidden.
    std::shared_ptr<CclsSort> m_gridList;
    std::vector<ResultGridRow> m_gridRows;
    // The digits of the longest place the place column has been widened to.
    int m_rankDigits = 0;

    // "Ecard.txt" of the open folder and the reads whose append failed.
    EcardFile m_ecardFile;
    QString m_ecardFileWarning;
    // The last name record a peer sent that could not be stored; "" when none.
    QString m_nameServiceWarning;
    QList<QPointer<QWidget>> m_modelessWindows;
};
