#include "frmTarvelMtrManager.h"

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
#include <tuple>

namespace {

constexpr int PopupIntervalMs = 5000;
const QString kNoValue = QStringLiteral("---");

QString Text(int id)
{
    return ProgramStringTable::Text(id);
}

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
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = RoundHalfEven(value);
    if (rounded < -4294967295.0 || rounded > 4294967295.0)
        return std::nullopt;
    return qint64(rounded);
}

} // namespace

frmTarvelMtrManager::frmTarvelMtrManager(Services services, QWidget* parent)
    : QDialog(parent)
    , m_prompts(std::move(services.prompts))
    , m_analysisTexts(services.analysisTexts ? services.analysisTexts : &basOrrimenCommon::Instance())
    , m_now(services.now ? std::move(services.now) : std::function<DayTime()>(DayTimes::Now))
    , timReadCard(services.popupTimer ? std::move(services.popupTimer) : std::make_unique<IntervalTimer>())
{
    setObjectName(QStringLiteral("frmTarvelMtrManager"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    timReadCard->setObjectName(QStringLiteral("timReadCard"));

    BuildControls();
    viewTag = services.makePreview ? services.makePreview(picSearchResult) : new EcardTagPreview(picSearchResult);
    if (viewTag) {
        viewTag->setObjectName(QStringLiteral("viewTag"));
        viewTag->setGeometry(Twips(5520, 300, 6120, 2340));
    }

    // The configured font in normal size, on the window and every control it designed.
    m_analysisTexts->ApplyControlFont(this, false, false, false);
    for (QWidget* control : m_controls)
        m_analysisTexts->ApplyControlFont(control, false, false, false);

    SetCaptions();
    LayOutSessionRow();

    for (int i = 1; i <= 7; ++i)
        cboSession->addItem(QString::number(i));
    cboSession->setCurrentIndex(0);
    optSession[0]->setChecked(true);
    cboSession->setEnabled(false);

    const DayTime now = m_now();
    txtSelectTimestamp[0]->setText(DayTimes::Format(now - 0.5, QStringLiteral("yyyy/mm/dd hh:nn")));
    txtSelectTimestamp[1]->setText(DayTimes::Format(now, QStringLiteral("yyyy/mm/dd hh:nn")));

    picSearch->hide();
    picSearchResult->hide();
    picReadTag->hide();

    cmdSearchSession->setDefault(true);
    cmdSearchSession->setFocus(Qt::OtherFocusReason);

    connect(timReadCard.get(), &IntervalTimer::Tick, this, &frmTarvelMtrManager::timReadCard_Timer);
    timReadCard->Start(PopupIntervalMs);
}

frmTarvelMtrManager::~frmTarvelMtrManager()
{
    DisconnectService();
}

void frmTarvelMtrManager::BuildControls()
{
    const auto make = [this]<typename W>(W* widget, QWidget* parent, const QString& name, QRect rect) {
        widget->setParent(parent);
        widget->setObjectName(name);
        widget->setGeometry(rect);
        m_controls << widget;
        return widget;
    };
    const auto label = [&](QWidget* parent, const QString& name, QRect rect) {
        return make(new QLabel, parent, name, rect);
    };
    const auto button = [&](QWidget* parent, const QString& name, QRect rect) {
        auto* b = make(new QPushButton, parent, name, rect);
        b->setAutoDefault(false);
        return b;
    };
    const auto box = [&](QWidget* parent, const QString& name, QRect rect) {
        auto* b = make(new QLineEdit, parent, name, rect);
        b->installEventFilter(this);
        return b;
    };
    const auto numbered = [](const char* name, int i) {
        return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
    };

    setFixedSize(Px(12000), Px(8100));

    // Beneath the working area: seen only while it is hidden.
    lblDisconnect = label(this, QStringLiteral("lblDisconnect"), Twips(120, 120, 6000, 255));
    picMain = make(new QFrame, this, QStringLiteral("picMain"), Twips(0, 0, 12000, 8100));
    picMain->setAutoFillBackground(true);

    // session row
    lblSelectSession = label(picMain, QStringLiteral("lblSelectSession"), Twips(120, 120, 5400, 255));
    for (int i = 0; i < 2; ++i) {
        optSession[size_t(i)] = make(new QRadioButton, picMain, numbered("optSession", i), Twips(240, 420, 1500, 300));
        connect(optSession[size_t(i)], &QRadioButton::clicked, this, &frmTarvelMtrManager::optSession_Click);
    }
    cboSession = make(new QComboBox, picMain, QStringLiteral("cboSession"), Twips(3000, 420, 700, 300));
    connect(cboSession, &QComboBox::activated, this, &frmTarvelMtrManager::UpdatePackageRange);
    cmdSearchSession = button(picMain, QStringLiteral("cmdSearchSession"), Twips(3900, 405, 900, 330));
    lblPackageRange = label(picMain, QStringLiteral("lblPackageRange"), Twips(360, 780, 5400, 255));

    // time row
    lblSelectTimestamp = label(picMain, QStringLiteral("lblSelectTimestamp"), Twips(120, 1140, 5400, 255));
    txtSelectTimestamp[0] = box(picMain, numbered("txtSelectTimestamp", 0), Twips(240, 1440, 1900, 300));
    lblTilde = label(picMain, QStringLiteral("lblTilde"), Twips(2160, 1440, 390, 300));
    txtSelectTimestamp[1] = box(picMain, numbered("txtSelectTimestamp", 1), Twips(2570, 1440, 1900, 300));
    // Both row buttons start 180 twips right of the time row's end box.
    const int rowButtonLeft = 2570 + 1900 + 180;
    cmdSearchTimestamp = button(picMain, QStringLiteral("cmdSearchTimestamp"), Twips(rowButtonLeft, 1425, 900, 330));

    // package-number row
    lblSelectNumber = label(picMain, QStringLiteral("lblSelectNumber"), Twips(120, 1860, 5400, 255));
    txtSelectNumber[0] = box(picMain, numbered("txtSelectNumber", 0), Twips(240, 2160, 1900, 300));
    lblTilde2 = label(picMain, QStringLiteral("lblTilde2"), Twips(2160, 2160, 390, 300));
    txtSelectNumber[1] = box(picMain, numbered("txtSelectNumber", 1), Twips(2570, 2160, 1900, 300));
    cmdSearchNumber = button(picMain, QStringLiteral("cmdSearchNumber"), Twips(rowButtonLeft, 2145, 900, 330));
    lblTilde->setAlignment(Qt::AlignCenter);
    lblTilde2->setAlignment(Qt::AlignCenter);

    // status rows
    const auto statusRow = [&](int row, const QString& caption, const QString& value) {
        const int top = 120 + row * 300;
        return std::pair{label(picMain, caption, Twips(6000, top, 2340, 255)),
                         label(picMain, value, Twips(8400, top, 3480, 255))};
    };
    std::tie(lblRecentStatic, lblRecentNumber) = statusRow(0, QStringLiteral("lblRecentStatic"), QStringLiteral("lblRecentNumber"));
    std::tie(lblOldestStatic, lblOldestNumber) = statusRow(1, QStringLiteral("lblOldestStatic"), QStringLiteral("lblOldestNumber"));
    std::tie(lblBatteryStatic, lblBatteryStatus) = statusRow(2, QStringLiteral("lblBatteryStatic"), QStringLiteral("lblBatteryStatus"));
    std::tie(lblPCTimeStatic, lblPCTime) = statusRow(3, QStringLiteral("lblPCTimeStatic"), QStringLiteral("lblPCTime"));
    std::tie(lblMTRTimeStatic, lblMTRTime) = statusRow(4, QStringLiteral("lblMTRTimeStatic"), QStringLiteral("lblMTRTime"));
    lblCurrentSession = label(picMain, QStringLiteral("lblCurrentSession"), Twips(6000, 1620, 2340, 255));
    lblCurrentPackage = label(picMain, QStringLiteral("lblCurrentPackage"), Twips(8400, 1620, 900, 255));
    lblCurrentTimestamp = label(picMain, QStringLiteral("lblCurrentTimestamp"), Twips(9360, 1620, 2520, 255));
    lblPreviousSession = label(picMain, QStringLiteral("lblPreviousSession"), Twips(6000, 1920, 2340, 255));
    for (int i = 0; i < 7; ++i) {
        const int top = 2220 + i * 270;
        lblPreviousIndex[size_t(i)] = label(picMain, numbered("lblPreviousIndex", i), Twips(6240, top, 300, 255));
        lblPreviousPackage[size_t(i)] = label(picMain, numbered("lblPreviousPackage", i), Twips(8400, top, 900, 255));
        lblPreviousTimestamp[size_t(i)] = label(picMain, numbered("lblPreviousTimestamp", i), Twips(9360, top, 2520, 255));
    }
    cmdRefresh = button(picMain, QStringLiteral("cmdRefresh"), Twips(6000, 4320, 1350, 360));
    cmdSyncClock = button(picMain, QStringLiteral("cmdSyncClock"), Twips(7470, 4320, 1350, 360));
    cmdClearData = button(picMain, QStringLiteral("cmdClearData"), Twips(8940, 4320, 1350, 360));
    cmdClose = button(picMain, QStringLiteral("cmdClose"), Twips(10410, 4320, 1350, 360));

    // waiting panel and result panel, in the same place
    picSearch = make(new QFrame, picMain, QStringLiteral("picSearch"), Twips(120, 4800, 11760, 3180));
    lblWait = label(picSearch, QStringLiteral("lblWait"), Twips(0, 0, 6000, 255));
    lblWaitCounter = label(picSearch, QStringLiteral("lblWaitCounter"), Twips(0, 360, 6000, 255));
    cmdCancel[0] = button(picSearch, numbered("cmdCancel", 0), Twips(0, 780, 1350, 360));

    picSearchResult = make(new QFrame, picMain, QStringLiteral("picSearchResult"), Twips(120, 4800, 11760, 3180));
    lblResult = label(picSearchResult, QStringLiteral("lblResult"), Twips(0, 0, 3000, 255));
    lstResult = make(new QListWidget, picSearchResult, QStringLiteral("lstResult"), Twips(0, 300, 5400, 2340));
    lstResult->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdRead = button(picSearchResult, QStringLiteral("cmdRead"), Twips(0, 2760, 1350, 360));
    cmdSelectAll = button(picSearchResult, QStringLiteral("cmdSelectAll"), Twips(1470, 2760, 1350, 360));
    cmdClearAll = button(picSearchResult, QStringLiteral("cmdClearAll"), Twips(2940, 2760, 1350, 360));
    cmdCancel[1] = button(picSearchResult, numbered("cmdCancel", 1), Twips(10410, 2760, 1350, 360));

    // pop-up at the upper right of the working area
    picReadTag = make(new QFrame, picMain, QStringLiteral("picReadTag"), Twips(12000 - 120 - 4200, 120, 4200, 960));
    picReadTag->setFrameShape(QFrame::Box);
    picReadTag->setAutoFillBackground(true);
    lblNameData = label(picReadTag, QStringLiteral("lblNameData"), Twips(60, 60, 4080, 420));
    lblAddList = label(picReadTag, QStringLiteral("lblAddList"), Twips(60, 480, 4080, 420));

    connect(cmdSearchSession, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSearchSession_Click);
    connect(cmdSearchTimestamp, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSearchTimestamp_Click);
    connect(cmdSearchNumber, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSearchNumber_Click);
    for (QPushButton* cancel : cmdCancel)
        connect(cancel, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdCancel_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSelectAll_Click);
    connect(cmdClearAll, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdClearAll_Click);
    connect(lstResult, &QListWidget::itemClicked, this, &frmTarvelMtrManager::lstResult_Click);
    connect(cmdRead, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdRead_Click);
    connect(cmdClearData, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdClearData_Click);
    connect(cmdSyncClock, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdSyncClock_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTarvelMtrManager::cmdClose_Click);
}

void frmTarvelMtrManager::SetCaptions()
{
    setWindowTitle(Text(470));
    lblSelectSession->setText(Text(471));
    optSession[0]->setText(Text(472));
    optSession[1]->setText(Text(473));
    for (QPushButton* get : {cmdSearchSession, cmdSearchTimestamp, cmdSearchNumber})
        get->setText(Text(474));
    lblSelectTimestamp->setText(Text(475));
    lblTilde->setText(Text(476));
    lblTilde2->setText(Text(476));
    lblSelectNumber->setText(Text(876));
    lblCurrentSession->setText(Text(477));
    lblPreviousSession->setText(Text(478));
    lblRecentStatic->setText(Text(479));
    lblOldestStatic->setText(Text(530));
    lblBatteryStatic->setText(Text(480));
    lblPCTimeStatic->setText(Text(481));
    lblMTRTimeStatic->setText(Text(482));
    cmdSyncClock->setText(Text(485));
    lblWait->setText(Text(487));
    lblResult->setText(Text(488));
    cmdClearData->setText(Text(490));
    cmdRefresh->setText(Text(491));
    cmdRead->setText(Text(492));
    cmdSelectAll->setText(Text(493));
    cmdClearAll->setText(Text(494));
    lblDisconnect->setText(Text(495));
    for (QPushButton* cancel : cmdCancel)
        cancel->setText(Text(132));
    cmdClose->setText(Text(237));
}

// Each option as wide as its caption plus 450 twips, the second 90 twips after the first, the
// list where the second ends and the session button 180 twips after the list.
void frmTarvelMtrManager::LayOutSessionRow()
{
    const QFontMetrics metrics(font());
    int left = Px(240);
    for (QRadioButton* option : optSession) {
        const int width = metrics.horizontalAdvance(option->text()) + Px(450);
        option->setGeometry(left, option->y(), width, option->height());
        left += width + Px(90);
    }
    cboSession->move(optSession[1]->geometry().right() + 1, cboSession->y());
    cmdSearchSession->move(cboSession->geometry().right() + 1 + Px(180), cmdSearchSession->y());
}

void frmTarvelMtrManager::KestrunObject(const std::shared_ptr<KestrunLibrary>& value)
{
    DisconnectService();
    mCardReader = value ? value->ReadingService() : nullptr;
    if (mCardReader) {
        ReadingService* service = mCardReader.get();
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
    if (mParentForm)
        mParentForm->disconnect(this);
    mParentForm = value;
    if (value)
        connect(value, &IMtrParentForm::GotNewCard, this, &frmTarvelMtrManager::mParentForm_GotNewCard);
}

void frmTarvelMtrManager::DisconnectService()
{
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
    mCardReader->CancelMtrRequest();
    EnterWaiting();
    mCardReader->SearchSession(SelectedSession());
}

int frmTarvelMtrManager::SelectedSession() const
{
    return optSession[0]->isChecked() ? 0 : cboSession->currentIndex() + 1;
}

void frmTarvelMtrManager::cmdSearchTimestamp_Click()
{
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
    if (!endText.contains(u':')) {
        end = ToDate(endText + QStringLiteral(" 23:59:59"), 0);
        if (end == 0) {
            m_prompts->Beep();
            return;
        }
    }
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
    if (!from || !to || *from < 1 || *to < *from) {
        m_prompts->Beep();
        return;
    }
    if (!mCardReader)
        return;
    mCardReader->CancelMtrRequest();
    EnterWaiting();
    mCardReader->SearchPackageNumber(quint32(*from), quint32(*to));
}

void frmTarvelMtrManager::EnterWaiting()
{
    picSearchResult->hide();
    lblWaitCounter->clear();
    lblWait->show();
    lblWaitCounter->show();
    EnableSearchButtons(false);
    picSearch->show();
    basOrrimenCommon::SafeSetFocus(cmdCancel[0]);
}

void frmTarvelMtrManager::EnableSearchButtons(bool on)
{
    for (QPushButton* get : {cmdSearchSession, cmdSearchTimestamp, cmdSearchNumber})
        get->setEnabled(on);
}

void frmTarvelMtrManager::mCardReader_Progress(std::shared_ptr<const MtrData> DataMessage)
{
    if (m_closed)
        return;
    if (DataMessage) {
        lblWaitCounter->setText(QString::number(DataMessage->PackageNumber) + QStringLiteral("   ")
                                + DayTimes::Format(DataMessage->RecordTime, QStringLiteral("yyyy/mm/dd h:nn:ss")));
    }
    RedrawStatus();
}

void frmTarvelMtrManager::ShowResult(const MtrDataList& result)
{
    if (m_closed)
        return;
    m_searchResult = result;
    lstResult->clear();
    for (const auto& record : m_searchResult)
        lstResult->addItem(record ? RecordLine(*record) : QString());

    if (lstResult->count() > 0) {
        if (viewTag)
            viewTag->show();
        // The focus line is the first, unmarked: Read hands back only what the operator marks.
        lstResult->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        ShowPreview(lstResult->currentRow());
    } else if (viewTag) {
        viewTag->hide();
    }

    lblWait->hide();
    lblWaitCounter->hide();
    picSearchResult->show();
    picSearch->hide();
    EnableSearchButtons(true);
}

QString frmTarvelMtrManager::RecordLine(const MtrData& record) const
{
    QString name;
    if (m_nameTable) {
        if (const auto data = m_nameTable->NameData(record.CardNumber))
            name = data->RunnerName;
    }
    return QString::number(record.PackageNumber) + QStringLiteral(" (")
           + DayTimes::Format(record.RecordTime, QStringLiteral("mm/dd hh:nn")) + QStringLiteral(")\t<")
           + QString::number(record.CardNumber) + QStringLiteral("> ") + name + QStringLiteral("  ")
           + QString::number(record.PunchRecordCount - 2) + u' ' + Text(489);
}

void frmTarvelMtrManager::lstResult_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    ShowPreview(lstResult->row(item));
}

// A line without a record, or a record that does not read, leaves the preview as it was.
void frmTarvelMtrManager::ShowPreview(int row)
{
    if (!viewTag || row < 0 || row >= m_searchResult.size() || !m_searchResult[row])
        return;
    const MtrData& record = *m_searchResult[row];
    clsEcardTagData read;
    read.ReadData(record.RecordTime, record.RecordData);
    if (!read.IsValid())
        return;
    static const clsCourseDataTable::CourseCollection noClasses;
    viewTag->MakeView(m_courseTable ? m_courseTable->CourseList() : noClasses, read);
}

void frmTarvelMtrManager::cmdSelectAll_Click()
{
    for (int i = lstResult->count() - 1; i >= 0; --i)
        lstResult->item(i)->setSelected(true);
}

void frmTarvelMtrManager::cmdClearAll_Click()
{
    for (int i = lstResult->count() - 1; i >= 0; --i)
        lstResult->item(i)->setSelected(false);
}

void frmTarvelMtrManager::cmdCancel_Click()
{
    if (!picSearch->isHidden()) {
        ShowResult({});
        if (mCardReader)
            mCardReader->CancelMtrRequest();
        return;
    }
    if (mCardReader)
        mCardReader->CancelMtrRequest();
    picSearchResult->hide();
    picSearch->hide();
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
    if (timeBox < 0 && numberBox < 0)
        return QDialog::eventFilter(watched, event);

    auto* box = static_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Selected after the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        (timeBox >= 0 ? cmdSearchTimestamp : cmdSearchNumber)->setDefault(true);
    } else if (event->type() == QEvent::FocusOut && numberBox >= 0) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            NumberBoxLeft(numberBox);
    }
    return QDialog::eventFilter(watched, event);
}

void frmTarvelMtrManager::NumberBoxLeft(int index)
{
    if (m_refocusing || m_closed)
        return;
    QLineEdit* box = txtSelectNumber[size_t(index)];
    const QString text = TrimBlanks(box->text());
    if (text.isEmpty())
        return;
    const auto value = ReadNumber(text);
    const auto whole = value ? PackageNumberOf(*value) : std::nullopt;
    if (!whole) {
        KeepFocus(box);
        return;
    }
    qint64 n = *whole;
    const auto status = mCardReader ? mCardReader->LatestStatusMessage() : nullptr;
    if (status && n < qint64(status->OldestPackageNumber)) {
        n = status->OldestPackageNumber;
        box->setText(QString::number(n));
        m_prompts->Beep();
    }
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
    QTimer::singleShot(0, this, [this, box] {
        box->setFocus(Qt::OtherFocusReason);
        m_refocusing = false;
    });
}

// ---- reading back, clearing, clock and status ----

void frmTarvelMtrManager::cmdRead_Click()
{
    int handed = 0;
    for (int i = 0; i < lstResult->count(); ++i) {
        if (!lstResult->item(i)->isSelected() || i >= m_searchResult.size())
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
    m_prompts->Message(Text(502), cmdRead->text(), Prompts::Icon::Critical, Prompts::Buttons::Ok, 1);
}

void frmTarvelMtrManager::cmdClearData_Click()
{
    const QPointer<frmTarvelMtrManager> self(this);
    const QString title = cmdClearData->text();
    if (m_prompts->Message(Text(499), title, Prompts::Icon::Exclamation, Prompts::Buttons::OkCancel, 2)
        != Prompts::Answer::Ok)
        return;
    if (!StillOpen(self))
        return;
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
    const Prompts::Answer answer = m_prompts->Message(Text(486), cmdSyncClock->text(), Prompts::Icon::Exclamation,
                                                      Prompts::Buttons::OkCancel, 2);
    if (!StillOpen(self) || answer != Prompts::Answer::Ok || !mCardReader)
        return;
    mCardReader->SyncClock();
}

void frmTarvelMtrManager::cmdRefresh_Click()
{
    if (mCardReader)
        mCardReader->RequestStatus();
}

void frmTarvelMtrManager::cmdClose_Click()
{
    // Stops hearing the service and drops the window's reference; no stop request.
    DisconnectService();
    mCardReader.reset();
    close();
}

void frmTarvelMtrManager::optSession_Click()
{
    cboSession->setEnabled(optSession[1]->isChecked());
    UpdatePackageRange();
}

void frmTarvelMtrManager::RedrawStatus()
{
    if (m_closed)
        return;
    for (QLabel* value : {lblRecentNumber, lblOldestNumber, lblBatteryStatus, lblPCTime, lblMTRTime,
                          lblCurrentPackage, lblCurrentTimestamp})
        value->setText(kNoValue);
    for (int i = 0; i < 7; ++i) {
        lblPreviousIndex[size_t(i)]->setText(QString::number(i + 1));
        lblPreviousPackage[size_t(i)]->setText(kNoValue);
        lblPreviousTimestamp[size_t(i)]->setText(kNoValue);
    }

    const auto status = mCardReader ? mCardReader->LatestStatusMessage() : nullptr;
    if (!status) {
        picMain->hide();
        return;
    }
    if (picMain->isHidden())
        picMain->show();

    lblRecentNumber->setText(QString::number(mCardReader->RecentPackageNumber()));
    lblOldestNumber->setText(QString::number(status->OldestPackageNumber));
    lblPCTime->setText(DayTimes::Format(mCardReader->StatusReceivedTime(), QStringLiteral("hh:nn:ss")));
    lblMTRTime->setText(DayTimes::Format(status->MtrClockTime, QStringLiteral("hh:nn:ss")));
    lblBatteryStatus->setText(Text(status->IsBatteryLow ? 484 : 483));

    const QString stamp = QStringLiteral("yyyy/mm/dd hh:nn:ss");
    const auto current = mCardReader->CurrentSessionStartData();
    if (current && current->PackageNumber == status->CurrentSessionStartPackage) {
        lblCurrentPackage->setText(QString::number(current->PackageNumber));
        lblCurrentTimestamp->setText(DayTimes::Format(current->RecordTime, stamp));
    }
    for (int i = 1; i <= 7; ++i) {
        const auto start = mCardReader->PreviousSessionStartData(i);
        const quint32 package = status->PreviousSessionStartPackage(i);
        if (!start) {
            if (package >= 1)
                lblPreviousPackage[size_t(i - 1)]->setText(QString::number(package));
        } else if (start->PackageNumber == package) {
            lblPreviousPackage[size_t(i - 1)]->setText(QString::number(package));
            lblPreviousTimestamp[size_t(i - 1)]->setText(DayTimes::Format(start->RecordTime, stamp)
                                                         + QStringLiteral("\r\n"));
        }
    }
    UpdatePackageRange();
}

void frmTarvelMtrManager::UpdatePackageRange()
{
    if (!mCardReader) {
        lblPackageRange->clear();
        return;
    }
    const int session = SelectedSession();
    lblPackageRange->setText(Text(875) + u' ' + QString::number(mCardReader->SessionStartPackageNumber(session))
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
    close();
}

void frmTarvelMtrManager::mParentForm_GotNewCard(const QString& UserInfo, const QString& CheckInfo)
{
    if (m_closed)
        return;
    lblNameData->setText(UserInfo);
    lblAddList->setText(CheckInfo);
    picReadTag->show();
    picReadTag->raise();
    timReadCard->Start(PopupIntervalMs);
}

void frmTarvelMtrManager::timReadCard_Timer()
{
    picReadTag->hide();
}
