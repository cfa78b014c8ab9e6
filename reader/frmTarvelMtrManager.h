#pragma once
// The MTR manager window: searches an MTR's memory by session, time range or package range
// through the reading service, previews a record's punch table, hands marked records back as
// card reads, clears the memory, sets the MTR's clock, shows its status, and mirrors every card
// the main window processes in a pop-up. Modeless; it deletes itself when closed.
#include "IMtrParentForm.h"
#include "IntervalTimer.h"
#include "KestrunLibrary.h"
#include "MtrPunchPreview.h"
#include "Prompts.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class basOrrimenCommon;
class clsCourseDataTable;
class clsNameDataTable;
namespace Ui {
class frmTarvelMtrManager;
}

class frmTarvelMtrManager : public QDialog
{
    Q_OBJECT

public:
    struct Services
    {
        std::shared_ptr<Prompts> prompts;          // boxes and beeps
        MtrPunchPreviewFactory makePreview;        // the preview viewTag; empty: the punch table view
        basOrrimenCommon* analysisTexts = nullptr; // the configured font; null: the program's
        std::function<DayTime()> now;              // empty: the computer's clock
        std::unique_ptr<IntervalTimer> popupTimer; // empty: a real timer
    };

    explicit frmTarvelMtrManager(Services services, QWidget* parent = nullptr);
    ~frmTarvelMtrManager() override;

    // Assigned in this order by the opener. The top object: the window takes its reading
    // service, stops any running MTR request, asks for a status when the MTR is ready and draws
    // the status rows.
    void KestrunObject(const std::shared_ptr<KestrunLibrary>& value);
    // The names of the runners in the record list.
    void NameDataTableObject(std::shared_ptr<const clsNameDataTable> value);
    // The classes the preview checks a record against, read at each preview.
    void CourseDataListObject(std::shared_ptr<const clsCourseDataTable> value);
    // The opening window: each of its GotNewCard signals shows the pop-up; null shows none.
    void ParentFormObject(IMtrParentForm* value);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mParentForm_GotNewCard(const QString& UserInfo, const QString& CheckInfo);
    void FindNumberedControls();
    void ConnectControls();
    void LayOutSessionRow();
    void SetCaptions();

    // searching and browsing
    void cmdSearchSession_Click();
    void cmdSearchTimestamp_Click();
    void cmdSearchNumber_Click();
    void cmdCancel_Click();
    void cmdSelectAll_Click();
    void cmdClearAll_Click();
    void lstResult_Click(QListWidgetItem* item);
    void EnterWaiting();
    void ShowResult(const MtrDataList& result);
    void ShowPreview(int row);
    QString RecordLine(const MtrData& record) const;
    void EnableSearchButtons(bool on);
    void NumberBoxLeft(int index);
    void KeepFocus(QLineEdit* box);

    // reading back, clearing, clock and status
    void cmdRead_Click();
    void cmdClearData_Click();
    void cmdSyncClock_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    void optSession_Click();
    // 0 for the current session, else the session chosen in the list (1-7).
    int SelectedSession() const;
    void RedrawStatus();
    void UpdatePackageRange();
    void timReadCard_Timer();

    // service events
    void mCardReader_Progress(std::shared_ptr<const MtrData> DataMessage);
    void mCardReader_Disconnected();
    void mCardReader_MtrDataTimeOut(quint32 PackageNumber);

    void DisconnectService();
    bool StillOpen(const QPointer<frmTarvelMtrManager>& self) const;

    std::shared_ptr<Prompts> m_prompts;
    basOrrimenCommon* m_analysisTexts;
    std::function<DayTime()> m_now;
    std::unique_ptr<IntervalTimer> timReadCard;

    std::shared_ptr<ReadingService> mCardReader;
    QPointer<IMtrParentForm> mParentForm;
    std::shared_ptr<const clsNameDataTable> m_nameTable;
    std::shared_ptr<const clsCourseDataTable> m_courseTable;
    MtrDataList m_searchResult;
    bool m_refocusing = false;
    bool m_closed = false;

    std::unique_ptr<Ui::frmTarvelMtrManager> m_ui;
    // The numbered controls of the form, by index.
    std::array<QRadioButton*, 2> optSession{};
    std::array<QLineEdit*, 2> txtSelectTimestamp{};
    std::array<QLineEdit*, 2> txtSelectNumber{};
    std::array<QLabel*, 7> lblPreviousIndex{};
    std::array<QLabel*, 7> lblPreviousPackage{};
    std::array<QLabel*, 7> lblPreviousTimestamp{};
    std::array<QPushButton*, 2> cmdCancel{};
    MtrPunchPreview* viewTag = nullptr; // made by the preview factory, placed on picSearchResult
};
