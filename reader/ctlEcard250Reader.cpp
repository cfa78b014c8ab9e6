/*
 * Keeps a port list, two reader-type buttons, a connect button and a status label in step with the
 * reading service obtained through the factory. Operator choices go from the widgets to the
 * service. State signals come back through the OnService handlers, which update the widgets and
 * emit the panel's own signals, while data signals are relayed directly. The hardware and port
 * setters write to the service and read it back, so the widgets follow what it accepted. Without a
 * service, operations do nothing and state getters return 0 or null.
 */
#include "ctlEcard250Reader.h"
#include "ui_ctlEcard250Reader.h"

#include "ApplicationTitle.h"
#include "Twips.h"

#include <QFontMetrics>

namespace {

constexpr int PanelWidthTwips = 4650;
constexpr int PanelHeightTwips = 645;
constexpr int PortCount = 20;

constexpr quint32 Grey = 0x808080;
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Red = 0x0000FF;

// The lowest byte is red and the third is blue: 0xFF0000 gives red 0, green 0, blue 255.
QColor FromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The full-width space stands where the other three texts have their mark.
const QString ConnectingText = QStringLiteral("\u3000 接続中です ...");
const QString ConnectedText = QStringLiteral("\u25CB 接続しました");
const QString ConnectFailedText = QStringLiteral("\u00D7 接続できません");
const QString NotConnectedText = QStringLiteral("\u00D7 接続していません");

} // namespace

ctlEcard250Reader::ctlEcard250Reader(const KestrunFactory& factory, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ctlEcard250Reader>())
{
    m_ui->setupUi(this);
    setFixedSize(PanelWidthTwips / TwipsPerPixel, PanelHeightTwips / TwipsPerPixel);

    m_ui->cboComPort->clear();
    // Port n sits at index n - 1; OnPortChosen and SetComPort both depend on this.
    for (int port = 1; port <= PortCount; ++port)
        m_ui->cboComPort->addItem(QStringLiteral("COM%1").arg(port));
    m_ui->cboComPort->setCurrentIndex(0);

    // Operator choices only (activated, clicked): a selection made from code emits nothing here.
    connect(m_ui->cboComPort, &QComboBox::activated, this, &ctlEcard250Reader::OnPortChosen);
    connect(m_ui->optHardware_0, &QRadioButton::clicked, this, &ctlEcard250Reader::OnHardwareClicked);
    connect(m_ui->optHardware_1, &QRadioButton::clicked, this, &ctlEcard250Reader::OnHardwareClicked);
    connect(m_ui->cmdMode, &QPushButton::clicked, this, &ctlEcard250Reader::OnModeClicked);

    // An empty factory, a null library object and a null service all end the same way:
    // mReadingService is null and the operator is told below.
    m_kestrun = factory ? factory() : nullptr;
    mReadingService = m_kestrun ? m_kestrun->ReadingService() : nullptr;
    if (mReadingService) {
        ReadingService* s = mReadingService.get();
        connect(s, &ReadingService::Connecting, this, &ctlEcard250Reader::OnServiceConnecting);
        connect(s, &ReadingService::Connected, this, &ctlEcard250Reader::OnServiceConnected);
        connect(s, &ReadingService::ConnectFailed, this, &ctlEcard250Reader::OnServiceConnectFailed);
        connect(s, &ReadingService::Disconnected, this, &ctlEcard250Reader::OnServiceDisconnected);
        // From here on signals are connected to signals: the panel has nothing to update and
        // passes the arguments through.
        connect(s, &ReadingService::GotMtrDataMessage, this, &ctlEcard250Reader::GotMtrDataMessage);
        connect(s, &ReadingService::GotMtrStatusMessage, this, &ctlEcard250Reader::GotMtrStatusMessage);
        connect(s, &ReadingService::GettingCardData, this, &ctlEcard250Reader::GettingCardData);
        connect(s, &ReadingService::GotCardData, this, &ctlEcard250Reader::GotCardData);
        connect(s, &ReadingService::SearchSessionFinished, this, &ctlEcard250Reader::SearchSessionFinished);
        connect(s, &ReadingService::SearchTimestampFinished, this, &ctlEcard250Reader::SearchTimestampFinished);
    }

    // The defaults of the captions and the background.
    SetBackColor(m_backColor);
    SetReadingUnitString(m_readingUnitString);
    SetMtrString(m_mtrString);

    ShowNotConnected();
    // Must follow ShowNotConnected, which enables the button. prompts is used only here and isn't
    // kept, so it need not outlive the constructor.
    if (!mReadingService) {
        m_ui->cmdMode->setEnabled(false);
        prompts.Message(QStringLiteral("カード読み取りライブラリを作成できませんでした。カードは読み込めません。"),
                        ApplicationTitle(), Prompts::Icon::Critical);
    }
}

ctlEcard250Reader::~ctlEcard250Reader()
{
    // Stop receiving first, so a Disconnected raised on the way reaches nothing half destroyed.
    if (mReadingService) {
        mReadingService->disconnect(this);
        // Any status but 0 is ended, not just an established connection.
        if (mReadingService->ConnectionStatus() != 0)
            mReadingService->Disconnect();
    }
    // The service is released before the library object it came from. Other holders of
    // KestrunObject() can keep the library alive beyond the panel.
    mReadingService.reset();
    m_kestrun.reset();
}

void ctlEcard250Reader::SetBackColor(quint32 value)
{
    m_backColor = value;
    // The option buttons get the colour and their own background fill as well as the panel. Only
    // the Window role of each palette changes, so text colours stay as they are.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_ui->optHardware_0),
                       static_cast<QWidget*>(m_ui->optHardware_1)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, FromBgr(value));
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

int ctlEcard250Reader::HardwareType() const
{
    return mReadingService ? mReadingService->HardwareType() : 0;
}

void ctlEcard250Reader::SetHardwareType(int value)
{
    if (!mReadingService)
        return;
    mReadingService->SetHardwareType(value);
    // The button follows the reported type, not the requested one. A type other than 0 or 1 leaves
    // the buttons alone.
    const int reported = mReadingService->HardwareType();
    if (reported == 0)
        m_ui->optHardware_0->setChecked(true);
    else if (reported == 1)
        m_ui->optHardware_1->setChecked(true);
}

int ctlEcard250Reader::ComPort() const
{
    return mReadingService ? mReadingService->ComPort() : 0;
}

void ctlEcard250Reader::SetComPort(int value)
{
    if (!mReadingService)
        return;
    mReadingService->SetComPort(value);
    // Reported port 0 clears the selection, 5 selects index 4, and one above PortCount leaves the
    // list as it was. Selecting from code doesn't emit activated, so OnPortChosen isn't run and
    // nothing is written back.
    const int reported = mReadingService->ComPort();
    if (reported == 0)
        m_ui->cboComPort->setCurrentIndex(-1);
    else if (reported >= 1 && reported <= PortCount)
        m_ui->cboComPort->setCurrentIndex(reported - 1);
}

void ctlEcard250Reader::SetReadingUnitString(const QString& value)
{
    m_readingUnitString = value;
    m_ui->optHardware_0->setText(value);
    // Places the two buttons by hand from the caption's width, calculated in twips. A caption of
    // 1200 twips makes the first button 1560 wide and starts the second 1650 from the first one's
    // left edge, which leaves 90 between them before rounding down to pixels. The second button
    // moves but keeps its size.
    const int textTwips = QFontMetrics(font()).horizontalAdvance(value) * TwipsPerPixel;
    QRect unit = m_ui->optHardware_0->geometry();
    unit.setWidth((textTwips + 360) / TwipsPerPixel);
    m_ui->optHardware_0->setGeometry(unit);
    QRect mtr = m_ui->optHardware_1->geometry();
    mtr.moveLeft(unit.left() + (textTwips + 450) / TwipsPerPixel);
    m_ui->optHardware_1->setGeometry(mtr);
}

void ctlEcard250Reader::SetMtrString(const QString& value)
{
    m_mtrString = value;
    m_ui->optHardware_1->setText(value);
}

void ctlEcard250Reader::SetConnectString(const QString& value)
{
    m_connectString = value;
    ShowModeCaption();
}

void ctlEcard250Reader::SetDisconnectString(const QString& value)
{
    m_disconnectString = value;
    ShowModeCaption();
}

// Status 2 shows the disconnect text, any other status the connect text. Both caption setters call
// this, so a new text appears at once if it is the one in use.
void ctlEcard250Reader::ShowModeCaption()
{
    m_ui->cmdMode->setText(ConnectionStatus() == 2 ? m_disconnectString : m_connectString);
}

// Returns no result; the outcome reaches the panel through the OnService handlers.
void ctlEcard250Reader::Connect()
{
    if (mReadingService)
        mReadingService->Connect();
}

void ctlEcard250Reader::Disconnect()
{
    if (mReadingService)
        mReadingService->Disconnect();
}

void ctlEcard250Reader::SearchSession(int SessionNumber)
{
    if (mReadingService)
        mReadingService->SearchSession(SessionNumber);
}

void ctlEcard250Reader::SearchTimestamp(DayTime StartDate, DayTime EndDate)
{
    if (mReadingService)
        mReadingService->SearchTimestamp(StartDate, EndDate);
}

void ctlEcard250Reader::SyncClock()
{
    if (mReadingService)
        mReadingService->SyncClock();
}

void ctlEcard250Reader::RequestStatus()
{
    if (mReadingService)
        mReadingService->RequestStatus();
}

// The pointer is moved on, so the panel keeps no share in the data.
void ctlEcard250Reader::ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject)
{
    if (mReadingService)
        mReadingService->ReadAsReadCardData(std::move(MtrDataObject));
}

std::shared_ptr<const MtrStatusMessage> ctlEcard250Reader::LatestStatusMessage() const
{
    return mReadingService ? mReadingService->LatestStatusMessage() : nullptr;
}

std::shared_ptr<const MtrData> ctlEcard250Reader::CurrentSessionStartData() const
{
    return mReadingService ? mReadingService->CurrentSessionStartData() : nullptr;
}

std::shared_ptr<const MtrData> ctlEcard250Reader::PreviousSessionStartData(int Index) const
{
    return mReadingService ? mReadingService->PreviousSessionStartData(Index) : nullptr;
}

// The panel treats 0 as not connected and 2 as connected. Without a service it returns 0, which
// gives the button its connect text.
int ctlEcard250Reader::ConnectionStatus() const
{
    return mReadingService ? mReadingService->ConnectionStatus() : 0;
}

void ctlEcard250Reader::OnPortChosen(int index)
{
    if (!mReadingService)
        return;
    mReadingService->SetComPort(index + 1);
}

void ctlEcard250Reader::OnHardwareClicked()
{
    if (!mReadingService)
        return;
    // One slot serves both buttons: whichever was clicked, the state of the first decides the
    // type.
    mReadingService->SetHardwareType(m_ui->optHardware_0->isChecked() ? 0 : 1);
}

void ctlEcard250Reader::OnModeClicked()
{
    if (!mReadingService)
        return;
    // Only status 0 connects; any other status makes the click a disconnect.
    if (mReadingService->ConnectionStatus() == 0)
        mReadingService->Connect();
    else
        mReadingService->Disconnect();
}

// Besides switching the port and type choices, this checks the button for the service's current
// type, with any type but 0 shown as the second. setChecked doesn't emit clicked, so the type
// isn't written back.
void ctlEcard250Reader::EnableSettings(bool on)
{
    m_ui->cboComPort->setEnabled(on);
    m_ui->optHardware_0->setEnabled(on);
    m_ui->optHardware_1->setEnabled(on);
    if (HardwareType() == 0)
        m_ui->optHardware_0->setChecked(true);
    else
        m_ui->optHardware_1->setChecked(true);
}

void ctlEcard250Reader::ShowStatus(const QString& text, quint32 bgr)
{
    m_ui->lblInfo->setText(text);
    QPalette p = m_ui->lblInfo->palette();
    p.setColor(QPalette::WindowText, FromBgr(bgr));
    m_ui->lblInfo->setPalette(p);
}

// Locks the button and settings until a later service signal: Connected frees the button alone,
// ConnectFailed and Disconnected free both. Connecting is emitted before the status text changes,
// whereas the other handlers emit last. Clearing the tooltip keeps the reason for an earlier
// failure from showing during the new attempt.
void ctlEcard250Reader::OnServiceConnecting()
{
    m_ui->cmdMode->setEnabled(false);
    EnableSettings(false);
    emit Connecting();
    ShowStatus(ConnectingText, Grey);
    m_ui->lblInfo->setToolTip(QString());
}

// The port and type choices stay disabled while connected; only the button comes back, now with
// the disconnect text.
void ctlEcard250Reader::OnServiceConnected()
{
    m_ui->cmdMode->setText(m_disconnectString);
    m_ui->cmdMode->setEnabled(true);
    ShowStatus(ConnectedText, Blue);
    emit Connected();
}

// Reopens the settings so that the operator can choose another port or type before trying again.
void ctlEcard250Reader::OnServiceConnectFailed()
{
    m_ui->cmdMode->setEnabled(true);
    EnableSettings(true);
    ShowStatus(ConnectFailedText, Red);
    // Why, for the operator who points at the red text.
    m_ui->lblInfo->setToolTip(mReadingService ? mReadingService->LastConnectError() : QString());
    emit ConnectFailed();
}

// Shared by the constructor and OnServiceDisconnected. It emits nothing itself, so building the
// panel doesn't announce a disconnection.
void ctlEcard250Reader::ShowNotConnected()
{
    m_ui->cmdMode->setEnabled(true);
    m_ui->cmdMode->setText(m_connectString);
    EnableSettings(true);
    ShowStatus(NotConnectedText, Red);
}

void ctlEcard250Reader::OnServiceDisconnected()
{
    // The widgets are updated first, so a slot connected directly to DisConnected finds the panel
    // already in its not connected state.
    ShowNotConnected();
    emit DisConnected();
}
