/*
 * Keeps an MTR search window in step with a reading service that answers through signals. A search
 * click checks its input, switches to the waiting panel and then calls the service; ShowResult
 * later fills the list and m_searchResult together, so a list row is also the index of its record.
 * Progress and status signals both end in RedrawStatus, which rebuilds the status rows from the
 * service's latest status. Until KestrunObject has assigned a service, the input checks still run
 * but no request goes out. Closing sets m_closed and cuts the connections, and the handlers of
 * service and parent signals return at once when it is set, because the window is deleted some
 * time after it closes.
 */
#include "frmTarvelMtrManager.h"
#include "ui_frmTarvelMtrManager.h"

#include "EcardTagPreview.h"
#include "NumberText.h"
#include "ProgramStringTable.h"
#include "TextForms.h"
#include "TimeText.h"
#include "basOrrimenCommon.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"
#include "clsNameDataTable.h"
#include "Twips.h"

#include <QCloseEvent>
#include <cmath>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

constexpr int PopupIntervalMs = 5000;
const QString kNoValue = QStringLiteral("---");

QString Text(int id)
{
    return ProgramStringTable::Text(id);
}

// Integer division, so a remainder is dropped toward zero and lengths that are no multiple of
// TwipsPerPixel come out slightly short.
constexpr int Px(int twips)
{
    return twips / TwipsPerPixel;
}

QRect Twips(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A typed number rounded half to even; nothing beyond 4294967295 either way, the widest package
// number.
std::optional<qint64> PackageNumberOf(double value)
{
    // NaN has to be caught here: it compares false with both limits below, so it would pass the
    // range test and reach the cast, which is undefined for it.
    if (!std::isfinite(value))
        return std::nullopt;
    // Rounding comes before the range test, so 4294967295.4 is still accepted as 4294967295. Half
    // to even gives 2 for 2.5 and 0 for 0.5.
    const double rounded = RoundHalfEven(value);
    if (rounded < -4294967295.0 || rounded > 4294967295.0)
        return std::nullopt;
    return qint64(rounded);
}

} // namespace

// The caller must supply prompts, which has no default here and is used without a null check. The
// other services fall back to the program's own when left empty. The body runs in a fixed order:
// the form must exist before its numbered controls are looked up, and those arrays must be filled
// before signals, captions and layout use them.
frmTarvelMtrManager::frmTarvelMtrManager(Services services, QWidget* parent)
    : QDialog(parent)
    , m_prompts(std::move(services.prompts))
    , m_analysisTexts(services.analysisTexts ? services.analysisTexts : &basOrrimenCommon::Instance())
    , m_now(services.now ? std::move(services.now) : std::function<DayTime()>(DayTimes::Now))
    , timReadCard(services.popupTimer ? std::move(services.popupTimer) : std::make_unique<IntervalTimer>())
    , m_ui(std::make_unique<Ui::frmTarvelMtrManager>())
{
    setObjectName(QStringLiteral("frmTarvelMtrManager"));
    // Closing also deletes the window, through the event loop, so it has to be created with new
    // and no pointer to it may be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    timReadCard->setObjectName(QStringLiteral("timReadCard"));

    m_ui->setupUi(this);
    FindNumberedControls();
    ConnectControls();
    // Every control of the form takes the configured font; the preview is the punch table's own.
    QList<QWidget*> controls;
    // The list is taken before the preview is made, so the preview's widgets cannot get into it.
    // Unnamed widgets and Qt's own "qt_" parts inside compound controls are left out.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
            controls << control;
    }

    // A factory may return null. viewTag then stays null, and ShowResult and ShowPreview work
    // without a preview. As a child of picSearchResult the preview appears and disappears with
    // that panel.
    viewTag = services.makePreview ? services.makePreview(m_ui->picSearchResult) : new EcardTagPreview(m_ui->picSearchResult);
    if (viewTag) {
        viewTag->setObjectName(QStringLiteral("viewTag"));
        viewTag->setGeometry(Twips(5520, 300, 6120, 2340));
    }

    // The configured font in normal size, on the window and every control it designed.
    m_analysisTexts->ApplyControlFont(this, false, false, false);
    for (QWidget* control : controls)
        m_analysisTexts->ApplyControlFont(control, false, false, false);

    // Captions and the font must both be in place before LayOutSessionRow, which measures the
    // option texts in the window's font.
    SetCaptions();
    LayOutSessionRow();

    // Entry 0 reads "1", so a session number is the list index plus 1; SelectedSession relies on
    // this.
    for (int i = 1; i <= 7; ++i)
        m_ui->cboSession->addItem(QString::number(i));
    m_ui->cboSession->setCurrentIndex(0);
    optSession[0]->setChecked(true);
    // setChecked does not emit clicked, so optSession_Click has not run and the list must be
    // disabled here to match the first option.
    m_ui->cboSession->setEnabled(false);

    const DayTime now = m_now();
    // The range starts at now - 0.5 and ends now. Both texts carry a time with a colon, so
    // cmdSearchTimestamp_Click takes the end as it stands instead of stretching it to the end of
    // the day.
    txtSelectTimestamp[0]->setText(DayTimes::Format(now - 0.5, QStringLiteral("yyyy/mm/dd hh:nn")));
    txtSelectTimestamp[1]->setText(DayTimes::Format(now, QStringLiteral("yyyy/mm/dd hh:nn")));

    // The waiting, result and pop-up panels start explicitly hidden; cmdCancel_Click later tests
    // that flag on picSearch to tell whether a search is running.
    m_ui->picSearch->hide();
    m_ui->picSearchResult->hide();
    m_ui->picReadTag->hide();

    m_ui->cmdSearchSession->setDefault(true);
    m_ui->cmdSearchSession->setFocus(Qt::OtherFocusReason);

    // The timer already runs before any card has come. A tick then hides a pop-up that is hidden
    // anyway.
    connect(timReadCard.get(), &IntervalTimer::Tick, this, &frmTarvelMtrManager::timReadCard_Timer);
    timReadCard->Start(PopupIntervalMs);
}

frmTarvelMtrManager::~frmTarvelMtrManager()
{
    // Also covers a window that is destroyed without a close event, for instance together with its
    // parent.
    DisconnectService();
}

// The numbered controls of the form ("optSession_0", ...) into their arrays.
void frmTarvelMtrManager::FindNumberedControls()
{
    // Widget type and count are deduced from the array passed in, and findChild must match both
    // the type and the name, such as "cmdCancel_1". A name that is not found leaves a null
    // element, and the code that loops over these arrays does not test for it, so the form must
    // contain every one of them.
    const auto find = [this]<typename W, size_t N>(std::array<W*, N>& controls, const char* name) {
        for (size_t i = 0; i < N; ++i)
            controls[i] = findChild<W*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
    };
    find(optSession, "optSession");
    find(txtSelectTimestamp, "txtSelectTimestamp");
    find(txtSelectNumber, "txtSelectNumber");
    find(lblPreviousIndex, "lblPreviousIndex");
    find(lblPreviousPackage, "lblPreviousPackage");
    find(lblPreviousTimestamp, "lblPreviousTimestamp");
    find(cmdCancel, "cmdCancel");
}

void frmTarvelMtrManager::ConnectControls()
{
    // These four boxes are the ones eventFilter acts on; it recognises them by their place in the
    // two arrays.
    for (QLineEdit* box : txtSelectTimestamp)
        box->installEventFilter(this);
    for (QLineEdit* box : txtSelectNumber)
        box->installEventFilter(this);
    for (QRadioButton* option : optSession)
        connect(option, &QRadioButton::clicked, this, &frmTarvelMtrManager::optSession_Click);
    // activated and clicked come from the user's action and not from setCurrentIndex or
    // setChecked, so preparing the controls in code does not trigger the handlers.
    connect(m_ui->cboSession, &QComboBox::activated, this, &frmTarvelMtrManager::UpdatePackageRange);
    connect(m_ui->cmdSearchSession, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSearchSession_Click);
    connect(m_ui->cmdSearchTimestamp, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSearchTimestamp_Click);
    connect(m_ui->cmdSearchNumber, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSearchNumber_Click);
    for (QPushButton* cancel : cmdCancel)
        connect(cancel, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdCancel_Click);
    connect(m_ui->cmdSelectAll, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSelectAll_Click);
    connect(m_ui->cmdClearAll, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdClearAll_Click);
    connect(m_ui->lstResult, &QListWidget::itemClicked, this, &frmTarvelMtrManager::lstResult_Click);
    connect(m_ui->cmdRead, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdRead_Click);
    connect(m_ui->cmdClearData, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdClearData_Click);
    connect(m_ui->cmdSyncClock, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSyncClock_Click);
    connect(m_ui->cmdRefresh, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdRefresh_Click);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdClose_Click);
}

void frmTarvelMtrManager::SetCaptions()
{
    setWindowTitle(Text(470));
    m_ui->lblSelectSession->setText(Text(471));
    optSession[0]->setText(Text(472));
    optSession[1]->setText(Text(473));
    // The three search buttons share one caption. EnableSearchButtons also treats them as a group.
    for (QPushButton* get : {m_ui->cmdSearchSession, m_ui->cmdSearchTimestamp, m_ui->cmdSearchNumber})
        get->setText(Text(474));
    m_ui->lblSelectTimestamp->setText(Text(475));
    m_ui->lblTilde->setText(Text(476));
    m_ui->lblTilde2->setText(Text(476));
    m_ui->lblSelectNumber->setText(Text(876));
    m_ui->lblCurrentSession->setText(Text(477));
    m_ui->lblPreviousSession->setText(Text(478));
    m_ui->lblRecentStatic->setText(Text(479));
    m_ui->lblOldestStatic->setText(Text(530));
    m_ui->lblBatteryStatic->setText(Text(480));
    m_ui->lblPCTimeStatic->setText(Text(481));
    m_ui->lblMTRTimeStatic->setText(Text(482));
    m_ui->cmdSyncClock->setText(Text(485));
    m_ui->lblWait->setText(Text(487));
    m_ui->lblResult->setText(Text(488));
    m_ui->cmdClearData->setText(Text(490));
    m_ui->cmdRefresh->setText(Text(491));
    m_ui->cmdRead->setText(Text(492));
    m_ui->cmdSelectAll->setText(Text(493));
    m_ui->cmdClearAll->setText(Text(494));
    m_ui->lblDisconnect->setText(Text(495));
    for (QPushButton* cancel : cmdCancel)
        cancel->setText(Text(132));
    m_ui->cmdClose->setText(Text(237));
}

// Each option as wide as its caption plus 450 twips, the second 90 twips after the first, the
// list where the second ends and the session button 180 twips after the list.
void frmTarvelMtrManager::LayOutSessionRow()
{
    // Must be called after the configured font has been applied to the window, or the widths are
    // measured in the wrong font.
    const QFontMetrics metrics(font());
    int left = Px(240);
    for (QRadioButton* option : optSession) {
        const int width = metrics.horizontalAdvance(option->text()) + Px(450);
        option->setGeometry(left, option->y(), width, option->height());
        left += width + Px(90);
    }
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: an option at x 10 with
    // width 100 has right() 109, and the list starts at 110.
    m_ui->cboSession->move(optSession[1]->geometry().right() + 1, m_ui->cboSession->y());
    m_ui->cmdSearchSession->move(m_ui->cboSession->geometry().right() + 1 + Px(180), m_ui->cmdSearchSession->y());
}

// May be called again with another object: the old service is disconnected first, so its signals
// cannot mix with the new one's. Null leaves the window without a service, and RedrawStatus then
// hides the status panel.
void frmTarvelMtrManager::KestrunObject(const std::shared_ptr<KestrunLibrary>& value)
{
    DisconnectService();
    mCardReader = value ? value->ReadingService() : nullptr;
    if (mCardReader) {
        ReadingService* service = mCardReader.get();
        // The connections are made before the first request, so an answer that comes straight away
        // is not missed. Session and timestamp searches share one result handler.
        connect(service, &ReadingService::SearchSessionFinished, this, &frmTarvelMtrManager::ShowResult);
        connect(service, &ReadingService::SearchTimestampFinished, this, &frmTarvelMtrManager::ShowResult);
        connect(service, &ReadingService::GotMtrDataMessage, this, &frmTarvelMtrManager::mCardReader_Progress);
        connect(service, &ReadingService::GotMtrStatusMessage, this, &frmTarvelMtrManager::RedrawStatus);
        connect(service, &ReadingService::Disconnected, this, &frmTarvelMtrManager::mCardReader_Disconnected);
        connect(service, &ReadingService::MtrDataTimeOut, this, &frmTarvelMtrManager::mCardReader_MtrDataTimeOut);
        mCardReader->CancelMtrRequest();
        if (mCardReader->IsMtrReady())
            mCardReader->RequestStatus();
    }
    // Draws at once from whatever status the service already holds. The answer to RequestStatus
    // arrives as a signal and draws again.
    RedrawStatus();
}

void frmTarvelMtrManager::NameDataTableObject(std::shared_ptr<const clsNameDataTable> value)
{
    m_nameTable = std::move(value);
}

void frmTarvelMtrManager::CourseDataListObject(std::shared_ptr<const clsCourseDataTable> value)
{
    m_courseTable = std::move(value);
}

void frmTarvelMtrManager::ParentFormObject(IMtrParentForm* value)
{
    // Dropping the previous form's connections first means that assigning the same form twice does
    // not show each card twice. The QPointer turns null by itself if the form is destroyed before
    // this window.
    if (mParentForm)
        mParentForm->disconnect(this);
    mParentForm = value;
    if (value)
        connect(value, &IMtrParentForm::GotNewCard, this, &frmTarvelMtrManager::mParentForm_GotNewCard);
}

void frmTarvelMtrManager::DisconnectService()
{
    // Cuts just the connections that lead to this window; other listeners of the shared service
    // keep theirs.
    if (mCardReader)
        mCardReader->disconnect(this);
}

bool frmTarvelMtrManager::StillOpen(const QPointer<frmTarvelMtrManager>& self) const
{
    return self && !self->m_closed;
}

void frmTarvelMtrManager::closeEvent(QCloseEvent* event)
{
    // From here on the window hears nothing more; the service is not called.
    m_closed = true;
    // Disconnecting does not take back calls already queued for this window, which is why the
    // handlers test m_closed as well.
    DisconnectService();
    if (mParentForm)
        mParentForm->disconnect(this);
    QDialog::closeEvent(event);
}

// ---- searching and browsing ----

void frmTarvelMtrManager::cmdSearchSession_Click()
{
    if (!mCardReader)
        return;
    // An earlier request is cancelled before the panels change. EnterWaiting must come before the
    // search call: if the result arrived during that call, a later EnterWaiting would cover it and
    // leave the search buttons disabled.
    mCardReader->CancelMtrRequest();
    EnterWaiting();
    mCardReader->SearchSession(SelectedSession());
}

int frmTarvelMtrManager::SelectedSession() const
{
    // With the second option checked, list index 0 gives session 1 and index 6 gives session 7.
    return optSession[0]->isChecked() ? 0 : m_ui->cboSession->currentIndex() + 1;
}

void frmTarvelMtrManager::cmdSearchTimestamp_Click()
{
    // Both boxes are checked before the service is looked at, so bad input beeps even when no
    // service is assigned. An unreadable box gets the focus back.
    const auto start = DayTimes::ReadDateTime(txtSelectTimestamp[0]->text());
    if (!start) {
        basOrrimenCommon::SafeSetFocus(txtSelectTimestamp[0]);
        m_prompts->Beep();
        return;
    }
    const QString endText = txtSelectTimestamp[1]->text();
    const auto endAsTyped = DayTimes::ReadDateTime(endText);
    if (!endAsTyped) {
        basOrrimenCommon::SafeSetFocus(txtSelectTimestamp[1]);
        m_prompts->Beep();
        return;
    }
    DayTime end = *endAsTyped;
    // An end without a colon is a date alone and is meant to include that whole day: "2024/05/01"
    // becomes "2024/05/01 23:59:59". Read as typed, it would end the range where the day begins. A
    // result of 0 is treated as text that could not be read.
    if (!endText.contains(u':')) {
        end = ToDate(endText + QStringLiteral(" 23:59:59"), 0);
        if (end == 0) {
            m_prompts->Beep();
            return;
        }
    }
    // The start must lie strictly before the end, so two equal times are refused. The comparison
    // uses the stretched end, so the same date in both boxes is a valid range of one day.
    if (!(*start < end)) {
        basOrrimenCommon::SafeSetFocus(txtSelectTimestamp[1]);
        m_prompts->Beep();
        return;
    }
    if (!mCardReader)
        return;
    EnterWaiting();
    mCardReader->SearchTimestamp(*start, end);
}

void frmTarvelMtrManager::cmdSearchNumber_Click()
{
    // The leading number of each box; one beyond 4294967295 refuses the range.
    const auto from = PackageNumberOf(LeadingNumberValue(txtSelectNumber[0]->text()));
    const auto to = PackageNumberOf(LeadingNumberValue(txtSelectNumber[1]->text()));
    // Package numbers start at 1. Values are already rounded here, so 0.6 counts as 1 and is
    // accepted while 0.5 counts as 0 and is refused. Equal ends are allowed and ask for a single
    // package.
    if (!from || !to || *from < 1 || *to < *from) {
        m_prompts->Beep();
        return;
    }
    if (!mCardReader)
        return;
    mCardReader->CancelMtrRequest();
    EnterWaiting();
    // Both numbers lie between 1 and 4294967295 by now, so narrowing them to quint32 loses
    // nothing.
    mCardReader->SearchPackageNumber(quint32(*from), quint32(*to));
}

void frmTarvelMtrManager::EnterWaiting()
{
    // Hides the old result and blocks the three search buttons until ShowResult or cmdCancel_Click
    // enables them again, so a second search cannot be started from them meanwhile.
    m_ui->picSearchResult->hide();
    m_ui->lblWaitCounter->clear();
    m_ui->lblWait->show();
    m_ui->lblWaitCounter->show();
    EnableSearchButtons(false);
    m_ui->picSearch->show();
    // Moved last, since the search button that may have held the focus has just been disabled.
    basOrrimenCommon::SafeSetFocus(cmdCancel[0]);
}

void frmTarvelMtrManager::EnableSearchButtons(bool on)
{
    for (QPushButton* get : {m_ui->cmdSearchSession, m_ui->cmdSearchTimestamp, m_ui->cmdSearchNumber})
        get->setEnabled(on);
}

void frmTarvelMtrManager::mCardReader_Progress(std::shared_ptr<const MtrData> DataMessage)
{
    if (m_closed)
        return;
    // A message without a record leaves the counter text as it is, but the status rows are still
    // redrawn.
    if (DataMessage) {
        m_ui->lblWaitCounter->setText(QString::number(DataMessage->PackageNumber) + QStringLiteral("   ")
                                + DayTimes::Format(DataMessage->RecordTime, QStringLiteral("yyyy/mm/dd h:nn:ss")));
    }
    RedrawStatus();
}

void frmTarvelMtrManager::ShowResult(const MtrDataList& result)
{
    if (m_closed)
        return;
    // The copy and the list are refilled together, one line for each entry. A null record gets an
    // empty line instead of being skipped; otherwise the rows below it would preview and read back
    // the wrong record.
    m_searchResult = result;
    m_ui->lstResult->clear();
    for (const auto& record : m_searchResult)
        m_ui->lstResult->addItem(record ? RecordLine(*record) : QString());

    if (m_ui->lstResult->count() > 0) {
        if (viewTag)
            viewTag->show();
        // The focus line is the first, unmarked: Read hands back only what the operator marks.
        m_ui->lstResult->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        // Called directly because setting the current row does not emit itemClicked, the signal
        // that otherwise leads to a preview.
        ShowPreview(m_ui->lstResult->currentRow());
    } else if (viewTag) {
        viewTag->hide();
    }

    // An empty result ends the waiting too: the result panel opens with an empty list and no
    // preview.
    m_ui->lblWait->hide();
    m_ui->lblWaitCounter->hide();
    m_ui->picSearchResult->show();
    m_ui->picSearch->hide();
    EnableSearchButtons(true);
}

QString frmTarvelMtrManager::RecordLine(const MtrData& record) const
{
    // The name stays empty when no name table is assigned or the card is not in it; the rest of
    // the line is built all the same.
    QString name;
    if (m_nameTable) {
        if (const auto data = m_nameTable->NameData(record.CardNumber))
            name = data->RunnerName;
    }
    // Package 1203 of card 51234 with a PunchRecordCount of 14 gives "1203 (05/18 09:31)", a tab,
    // "<51234> ", the name, two spaces, "12 " and text 489. The count shown is 2 less than
    // PunchRecordCount.
    return QString::number(record.PackageNumber) + QStringLiteral(" (")
           + DayTimes::Format(record.RecordTime, QStringLiteral("mm/dd hh:nn")) + QStringLiteral(")\t<")
           + QString::number(record.CardNumber) + QStringLiteral("> ") + name + QStringLiteral("  ")
           + QString::number(record.PunchRecordCount - 2) + u' ' + Text(489);
}

void frmTarvelMtrManager::lstResult_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    ShowPreview(m_ui->lstResult->row(item));
}

// A line without a record, or a record that does not read, leaves the preview as it was.
void frmTarvelMtrManager::ShowPreview(int row)
{
    // The row is checked against m_searchResult and not against the list, since it is used as an
    // index there. A current row of -1 is rejected here too.
    if (!viewTag || row < 0 || row >= m_searchResult.size() || !m_searchResult[row])
        return;
    const MtrData& record = *m_searchResult[row];
    clsEcardTagData read;
    read.ReadData(record.RecordTime, record.RecordData);
    if (!read.IsValid())
        return;
    // Without a class table the record is still previewed, against an empty list.
    static const clsCourseDataTable::CourseCollection noClasses;
    viewTag->MakeView(m_courseTable ? m_courseTable->CourseList() : noClasses, read);
}

void frmTarvelMtrManager::cmdSelectAll_Click()
{
    // Changes the marks alone. The current row does not move and no itemClicked follows, so the
    // preview stays on the record it shows.
    for (int i = m_ui->lstResult->count() - 1; i >= 0; --i)
        m_ui->lstResult->item(i)->setSelected(true);
}

void frmTarvelMtrManager::cmdClearAll_Click()
{
    for (int i = m_ui->lstResult->count() - 1; i >= 0; --i)
        m_ui->lstResult->item(i)->setSelected(false);
}

void frmTarvelMtrManager::cmdCancel_Click()
{
    // The button acts in two steps. While the waiting panel is up, it ends the search with an
    // empty result, which opens the result panel; pressed again from there, it hides that panel.
    // isHidden reads the panel's own flag and does not depend on whether the window itself is on
    // screen.
    if (!m_ui->picSearch->isHidden()) {
        ShowResult({});
        if (mCardReader)
            mCardReader->CancelMtrRequest();
        return;
    }
    if (mCardReader)
        mCardReader->CancelMtrRequest();
    m_ui->picSearchResult->hide();
    m_ui->picSearch->hide();
    EnableSearchButtons(true);
}

bool frmTarvelMtrManager::eventFilter(QObject* watched, QEvent* event)
{
    const auto boxIndex = [watched](const std::array<QLineEdit*, 2>& boxes) {
        for (int i = 0; i < 2; ++i) {
            if (watched == boxes[size_t(i)])
                return i;
        }
        return -1;
    };
    const int timeBox = boxIndex(txtSelectTimestamp);
    const int numberBox = boxIndex(txtSelectNumber);
    // Events of other watched objects go straight to the base class.
    if (timeBox < 0 && numberBox < 0)
        return QDialog::eventFilter(watched, event);

    // The cast holds because watched has just been matched to one of the four line edits.
    auto* box = static_cast<QLineEdit*>(watched);
    // Focus also makes the matching search button the default, so Enter in a box starts the search
    // that belongs to it.
    if (event->type() == QEvent::FocusIn) {
        // Selected after the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        (timeBox >= 0 ? m_ui->cmdSearchTimestamp : m_ui->cmdSearchNumber)->setDefault(true);
    } else if (event->type() == QEvent::FocusOut && numberBox >= 0) {
        // Switching to another window or opening a popup such as the box's context menu takes the
        // focus away without the user having left the box, so the number is not checked then.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            NumberBoxLeft(numberBox);
    }
    // The event is passed on in every case, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmTarvelMtrManager::NumberBoxLeft(int index)
{
    // While KeepFocus is bringing the focus back, the other box loses it and would be checked in
    // turn; the flag stops that.
    if (m_refocusing || m_closed)
        return;
    QLineEdit* box = txtSelectNumber[size_t(index)];
    const QString text = TrimBlanks(box->text());
    // An empty box may be left without complaint; cmdSearchNumber_Click checks the range again
    // before it searches.
    if (text.isEmpty())
        return;
    const auto value = ReadNumber(text);
    const auto whole = value ? PackageNumberOf(*value) : std::nullopt;
    if (!whole) {
        KeepFocus(box);
        return;
    }
    qint64 n = *whole;
    // The lower limit is known only once a status has arrived. With 500 as the oldest package, a
    // typed 120 is replaced by 500 with a beep, and the focus may still move on. Without a status
    // the number stands.
    const auto status = mCardReader ? mCardReader->LatestStatusMessage() : nullptr;
    if (status && n < qint64(status->OldestPackageNumber)) {
        n = status->OldestPackageNumber;
        box->setText(QString::number(n));
        m_prompts->Beep();
    }
    // Leaving the first box fills an empty second one with the same number, giving a range of one
    // package. Leaving the second box tests the order: with 300 in the first, 250 is refused and
    // keeps the focus.
    if (index == 0) {
        if (TrimBlanks(txtSelectNumber[1]->text()).isEmpty())
            txtSelectNumber[1]->setText(QString::number(n));
    } else if (LeadingNumberValue(txtSelectNumber[0]->text()) > double(n)) {
        KeepFocus(box);
    }
}

// The focus goes back to the box once the move that left it has ended; meanwhile no other box
// is checked, so two bad boxes cannot pass the focus back and forth.
void frmTarvelMtrManager::KeepFocus(QLineEdit* box)
{
    m_prompts->Beep();
    m_refocusing = true;
    // The window is the context object, so the call is dropped if the window is destroyed before
    // it runs.
    QTimer::singleShot(0, this, [this, box] {
        box->setFocus(Qt::OtherFocusReason);
        // Cleared after setFocus, because that call delivers the other box's FocusOut at once and
        // NumberBoxLeft must still find the flag set.
        m_refocusing = false;
    });
}

// ---- reading back, clearing, clock and status ----

void frmTarvelMtrManager::cmdRead_Click()
{
    int handed = 0;
    // Goes through the rows from top to bottom, so marked records are handed back in list order.
    // Closing waits until the loop is done, so all marked records are passed on first.
    for (int i = 0; i < m_ui->lstResult->count(); ++i) {
        if (!m_ui->lstResult->item(i)->isSelected() || i >= m_searchResult.size())
            continue;
        if (mCardReader)
            mCardReader->ReadAsReadCardData(m_searchResult[i]);
        ++handed;
    }
    if (handed > 0) {
        close();
        return;
    }
    // Nothing follows the box, so a window closed under it is never touched.
    m_prompts->Message(Text(502), m_ui->cmdRead->text(), Prompts::Icon::Critical, Prompts::Buttons::Ok, 1);
}

void frmTarvelMtrManager::cmdClearData_Click()
{
    // The window may be closed while a box is open. The pointer turns null once the window is
    // deleted, and m_closed covers the time between closing and deletion; hence the test after an
    // accepted box and before the service is used.
    const QPointer<frmTarvelMtrManager> self(this);
    const QString title = m_ui->cmdClearData->text();
    if (m_prompts->Message(Text(499), title, Prompts::Icon::Exclamation, Prompts::Buttons::OkCancel, 2)
        != Prompts::Answer::Ok)
        return;
    if (!StillOpen(self))
        return;
    // A second, separate question: the buffer is cleared only after Ok to the first box and Yes to
    // this one.
    if (m_prompts->Message(Text(500), title, Prompts::Icon::Exclamation, Prompts::Buttons::YesNo, 2)
        != Prompts::Answer::Yes)
        return;
    if (!StillOpen(self) || !mCardReader)
        return;
    mCardReader->ClearMtrBuffer();
}

void frmTarvelMtrManager::cmdSyncClock_Click()
{
    const QPointer<frmTarvelMtrManager> self(this);
    const Prompts::Answer answer = m_prompts->Message(Text(486), m_ui->cmdSyncClock->text(), Prompts::Icon::Exclamation,
                                                      Prompts::Buttons::OkCancel, 2);
    if (!StillOpen(self) || answer != Prompts::Answer::Ok || !mCardReader)
        return;
    mCardReader->SyncClock();
}

void frmTarvelMtrManager::cmdRefresh_Click()
{
    // Nothing is redrawn here; the answer comes back as GotMtrStatusMessage, which calls
    // RedrawStatus.
    if (mCardReader)
        mCardReader->RequestStatus();
}

void frmTarvelMtrManager::cmdClose_Click()
{
    // Stops hearing the service and drops the window's reference; no stop request.
    DisconnectService();
    // Comes after the disconnect, which needs this pointer to reach the service. Other owners may
    // keep the service alive, so dropping the reference alone would not stop its signals.
    mCardReader.reset();
    close();
}

void frmTarvelMtrManager::optSession_Click()
{
    // The session list matters only with the second option, and the package range below depends on
    // both controls.
    m_ui->cboSession->setEnabled(optSession[1]->isChecked());
    UpdatePackageRange();
}

void frmTarvelMtrManager::RedrawStatus()
{
    if (m_closed)
        return;
    // Every value goes back to "---" first, so a field that the code below does not fill cannot
    // keep a number from an earlier status.
    for (QLabel* value : {m_ui->lblRecentNumber, m_ui->lblOldestNumber, m_ui->lblBatteryStatus, m_ui->lblPCTime, m_ui->lblMTRTime,
                          m_ui->lblCurrentPackage, m_ui->lblCurrentTimestamp})
        value->setText(kNoValue);
    for (int i = 0; i < 7; ++i) {
        lblPreviousIndex[size_t(i)]->setText(QString::number(i + 1));
        lblPreviousPackage[size_t(i)]->setText(kNoValue);
        lblPreviousTimestamp[size_t(i)]->setText(kNoValue);
    }

    const auto status = mCardReader ? mCardReader->LatestStatusMessage() : nullptr;
    if (!status) {
        m_ui->picMain->hide();
        return;
    }
    if (m_ui->picMain->isHidden())
        m_ui->picMain->show();

    m_ui->lblRecentNumber->setText(QString::number(mCardReader->RecentPackageNumber()));
    m_ui->lblOldestNumber->setText(QString::number(status->OldestPackageNumber));
    m_ui->lblPCTime->setText(DayTimes::Format(mCardReader->StatusReceivedTime(), QStringLiteral("hh:nn:ss")));
    m_ui->lblMTRTime->setText(DayTimes::Format(status->MtrClockTime, QStringLiteral("hh:nn:ss")));
    m_ui->lblBatteryStatus->setText(Text(status->IsBatteryLow ? 484 : 483));

    const QString stamp = QStringLiteral("yyyy/mm/dd hh:nn:ss");
    const auto current = mCardReader->CurrentSessionStartData();
    // The stored start record counts only if it is the package that the status names as the
    // session's start. Otherwise it belongs to something else and both fields stay "---".
    if (current && current->PackageNumber == status->CurrentSessionStartPackage) {
        m_ui->lblCurrentPackage->setText(QString::number(current->PackageNumber));
        m_ui->lblCurrentTimestamp->setText(DayTimes::Format(current->RecordTime, stamp));
    }
    // The service numbers previous sessions from 1 to 7, the label arrays from 0 to 6.
    for (int i = 1; i <= 7; ++i) {
        const auto start = mCardReader->PreviousSessionStartData(i);
        const quint32 package = status->PreviousSessionStartPackage(i);
        // With no start record, a package number of 1 or more is shown without a time. If the
        // status names 1200 and the record is 1200, number and time both appear; if the record is
        // 1100, both stay "---".
        if (!start) {
            if (package >= 1)
                lblPreviousPackage[size_t(i - 1)]->setText(QString::number(package));
        } else if (start->PackageNumber == package) {
            lblPreviousPackage[size_t(i - 1)]->setText(QString::number(package));
            lblPreviousTimestamp[size_t(i - 1)]->setText(DayTimes::Format(start->RecordTime, stamp)
                                                         + QStringLiteral("\r\n"));
        }
    }
    // A new status can move the session limits, so the range of the selected session is read
    // again.
    UpdatePackageRange();
}

void frmTarvelMtrManager::UpdatePackageRange()
{
    if (!mCardReader) {
        m_ui->lblPackageRange->clear();
        return;
    }
    const int session = SelectedSession();
    // For a session from 101 to 250 the label reads text 875, "101", text 476 and "250", separated
    // by spaces.
    m_ui->lblPackageRange->setText(Text(875) + u' ' + QString::number(mCardReader->SessionStartPackageNumber(session))
                             + u' ' + Text(476) + u' '
                             + QString::number(mCardReader->SessionEndPackageNumber(session)));
}

void frmTarvelMtrManager::mCardReader_MtrDataTimeOut(quint32 PackageNumber)
{
    if (m_closed)
        return;
    // One box per record, shown without waiting: the search goes on meanwhile.
    m_prompts->MessageNoWait(Text(874) + QStringLiteral(" : ") + QString::number(PackageNumber), windowTitle(),
                             Prompts::Icon::None, this);
}

void frmTarvelMtrManager::mCardReader_Disconnected()
{
    if (m_closed)
        return;
    if (mCardReader)
        mCardReader->CancelMtrRequest();
    // Runs inside the service's own signal. The window is deleted later from the event loop, so it
    // still exists when this handler returns.
    close();
}

void frmTarvelMtrManager::mParentForm_GotNewCard(const QString& UserInfo, const QString& CheckInfo)
{
    if (m_closed)
        return;
    // A new card overwrites the texts of one still showing. The pop-up is raised because the other
    // panels may overlap it, and the timer is started for this card as well.
    m_ui->lblNameData->setText(UserInfo);
    m_ui->lblAddList->setText(CheckInfo);
    m_ui->picReadTag->show();
    m_ui->picReadTag->raise();
    timReadCard->Start(PopupIntervalMs);
}

void frmTarvelMtrManager::timReadCard_Timer()
{
    // Hides the panel and leaves the timer alone; further ticks without a new card change nothing.
    m_ui->picReadTag->hide();
}
