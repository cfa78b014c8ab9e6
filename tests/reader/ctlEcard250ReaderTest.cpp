/*
 * Drives the card reader panel from both sides and checks that each side follows the other.
 * Operator clicks and the panel's setters end up as text entries in the recording service's call
 * list, while events raised on the service must change the button, the status label and the
 * signals the host sees. Both lists grow until they are cleared, so tests clear them before the
 * step they want to look at. Most tests set up a Panel, which ties the service, the scripted
 * prompts and the control together; the two on library creation and on a port without a device
 * build the control directly.
 */
#include "KestrunReadingService.h"
#include "RecordingReadingService.h"
#include "ScriptedPrompts.h"
#include "ctlEcard250Reader.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The status texts include their leading sign or wide space, and the tests compare them whole.
const QString NotConnected = QStringLiteral("\u00D7 接続していません");
const QString ConnectingText = QStringLiteral("\u3000 接続中です ...");
const QString ConnectedText = QStringLiteral("\u25CB 接続しました");
const QString CannotConnect = QStringLiteral("\u00D7 接続できません");
const QColor Grey(0x80, 0x80, 0x80);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// Members are destroyed in reverse order, so the control goes before the prompts and the service
// it was given. The signal handlers capture this, so a Panel has to stay where it was built.
struct Panel
{
    std::shared_ptr<RecordingReadingService> service = std::make_shared<RecordingReadingService>();
    ScriptedPrompts prompts;
    std::unique_ptr<ctlEcard250Reader> panel;
    QStringList hostEvents;

    explicit Panel(int hardwareType = 0)
    {
        // Set before the control is built, because a new control selects its option from the type
        // the service already has. Writing the field directly leaves no entry in the call list.
        service->hardwareType = hardwareType;
        panel = std::make_unique<ctlEcard250Reader>(RecordingReadingService::FactoryFor(service), prompts);
        // Records the four connection signals by name in the order they arrive. They can share one
        // list because their signal types are the same.
        for (auto [signal, name] : {std::pair{&ctlEcard250Reader::Connecting, "Connecting"},
                                    std::pair{&ctlEcard250Reader::ConnectFailed, "ConnectFailed"},
                                    std::pair{&ctlEcard250Reader::Connected, "Connected"},
                                    std::pair{&ctlEcard250Reader::DisConnected, "DisConnected"}}) {
            QObject::connect(panel.get(), signal, [this, name = QString::fromLatin1(name)] { hostEvents << name; });
        }
    }

    // Looks a child up by its object name and gives null when there is none of that name and type.
    template <typename T> T* Find(const char* name) const
    {
        return panel->findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* Port() const { return Find<QComboBox>("cboComPort"); }
    QPushButton* Mode() const { return Find<QPushButton>("cmdMode"); }
    QLabel* Info() const { return Find<QLabel>("lblInfo"); }
    // The number at the end of the option's name is its hardware type: 0 is the reading unit, 1
    // the MTR.
    QRadioButton* Unit() const { return Find<QRadioButton>("optHardware_0"); }
    QRadioButton* Mtr() const { return Find<QRadioButton>("optHardware_1"); }
    QColor InfoColour() const { return Info()->palette().color(QPalette::WindowText); }
};

} // namespace

TEST(CardReaderPanel, NewPanelShowsCom1TheServicesHardwareAndNotConnected)
{
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        Panel p(type);
        // The accessors return null for a missing child and the lines below dereference them, so
        // the test stops here in that case.
        ASSERT_TRUE(p.Port() && p.Mode() && p.Info() && p.Unit() && p.Mtr());
        EXPECT_EQ(p.Port()->count(), 20);
        EXPECT_EQ(p.Port()->itemText(0), "COM1");
        EXPECT_EQ(p.Port()->itemText(19), "COM20");
        EXPECT_EQ(p.Port()->currentText(), "COM1");
        EXPECT_EQ(p.Unit()->isChecked(), type == 0);
        EXPECT_EQ(p.Mtr()->isChecked(), type == 1);
        EXPECT_EQ(p.Info()->text(), NotConnected);
        EXPECT_EQ(p.InfoColour(), Red);
        EXPECT_EQ(p.Mode()->text(), "Connect");
        EXPECT_TRUE(p.Mode()->isEnabled());
        EXPECT_TRUE(p.Port()->isEnabled());
        EXPECT_EQ(p.Unit()->text(), "Reading Unit");
        EXPECT_EQ(p.Mtr()->text(), "MTR 2/3");
        EXPECT_EQ(p.panel->size(), QSize(310, 43));
        EXPECT_EQ(p.panel->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
        // Building the control reads the service but must not write to it: filling the port list
        // and checking an option would otherwise show up as calls.
        EXPECT_TRUE(p.service->calls.isEmpty()) << p.service->calls.join(' ').toStdString();
        EXPECT_TRUE(p.prompts.messages.isEmpty());
        EXPECT_EQ(p.panel->KestrunObject()->ReadingService(), p.service);
    }
}

TEST(CardReaderPanel, ConnectionStatesFollowTheServicesEvents)
{
    // One step of a connection's life, with the whole visible state expected after it.
    struct Step
    {
        const char* name;
        std::function<void(Panel&)> act;
        QString caption;
        bool buttonEnabled;
        bool settingsEnabled;
        QString text;
        QColor colour;
        QStringList hostEvents; // raised by this step
        QStringList calls;      // made on the service by this step
    };
    // The steps share one panel and each starts from the state the previous one left, so their
    // order matters. A click just sends the request: caption, text and colour stay as they were
    // until the service raises its event. The port and type settings are off from connecting until
    // a failure or a disconnect.
    const QList<Step> steps = {
        {"button while off connects", [](Panel& p) { p.Mode()->click(); }, "接続", true, true, NotConnected, Red, {}, {"Connect"}},
        {"connecting", [](Panel& p) { p.service->RaiseConnecting(); }, "接続", false, false, ConnectingText, Grey, {"Connecting"}, {}},
        {"connect failed keeps the caption", [](Panel& p) { p.service->lastConnectError = "busy"; p.service->RaiseConnectFailed(); }, "接続", true, true, CannotConnect, Red, {"ConnectFailed"}, {}},
        {"connecting again", [](Panel& p) { p.service->RaiseConnecting(); }, "接続", false, false, ConnectingText, Grey, {"Connecting"}, {}},
        {"connected leaves the settings off", [](Panel& p) { p.service->RaiseConnected(); }, "切断", true, false, ConnectedText, Blue, {"Connected"}, {}},
        {"button while on disconnects", [](Panel& p) { p.Mode()->click(); }, "切断", true, false, ConnectedText, Blue, {}, {"Disconnect"}},
        {"disconnected", [](Panel& p) { p.service->RaiseDisconnected(); }, "接続", true, true, NotConnected, Red, {"DisConnected"}, {}},
    };
    Panel p;
    p.panel->SetConnectString("接続");
    p.panel->SetDisconnectString("切断");
    p.service->calls.clear();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared for each step, so the lists compared below hold what this step alone caused.
        p.hostEvents.clear();
        p.service->calls.clear();
        s.act(p);
        EXPECT_EQ(p.Mode()->text(), s.caption);
        EXPECT_EQ(p.Mode()->isEnabled(), s.buttonEnabled);
        EXPECT_EQ(p.Port()->isEnabled(), s.settingsEnabled);
        EXPECT_EQ(p.Unit()->isEnabled(), s.settingsEnabled);
        EXPECT_EQ(p.Mtr()->isEnabled(), s.settingsEnabled);
        EXPECT_EQ(p.Info()->text(), s.text);
        EXPECT_EQ(p.InfoColour(), s.colour);
        EXPECT_EQ(p.hostEvents, s.hostEvents);
        EXPECT_EQ(p.service->calls, s.calls);
        // Only a failed connect tells why, until the next attempt.
        EXPECT_EQ(p.Info()->toolTip(), s.text == CannotConnect ? QString("busy") : QString());
    }
}

TEST(CardReaderPanel, ButtonDisconnectsWheneverTheStatusIsNotZero)
{
    for (int status : {0, 1, 2, 3}) {
        SCOPED_TRACE(status);
        Panel p;
        // The status is changed on the service without raising an event, so the click passes only
        // if the button asks the service for its status instead of remembering the last event.
        p.service->status = status;
        p.Mode()->click();
        EXPECT_EQ(p.service->calls, QStringList({status == 0 ? "Connect" : "Disconnect"}));
    }
}

TEST(CardReaderPanel, ComPortGoesToTheServiceAndTheListFollowsWhatItReports)
{
    struct Case
    {
        int before; // list index before
        int port;
        int expectedIndex;
    };
    // The list index is the port less one: 5 gives 4, and 0 gives -1, which is no selection. Ports
    // outside 0 to 20, here 21 and -1, have no place in the list and leave the selection at 3, yet
    // the service still receives them.
    const QList<Case> cases = {{0, 5, 4}, {0, 20, 19}, {3, 0, -1}, {3, 21, 3}, {3, -1, 3}, {7, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        Panel p;
        p.Port()->setCurrentIndex(c.before);
        p.panel->SetComPort(c.port);
        EXPECT_EQ(p.Port()->currentIndex(), c.expectedIndex);
        // The port comes back as the service has it, so after 21 the control reports 21 while the
        // list still shows COM4.
        EXPECT_EQ(p.panel->ComPort(), c.port);
        // Written once: the list's selection from code does not write back.
        EXPECT_EQ(p.service->calls, QStringList({QStringLiteral("ComPort=%1").arg(c.port)}));
    }
}

TEST(CardReaderPanel, HardwareTypeSelectsAnOptionOnlyForZeroOrOne)
{
    Panel p;
    p.panel->SetHardwareType(1);
    EXPECT_TRUE(p.Mtr()->isChecked());
    // Type 2 has no option of its own, so the MTR option chosen before stays checked, but the
    // value is still passed on and read back.
    p.panel->SetHardwareType(2);
    EXPECT_TRUE(p.Mtr()->isChecked());
    EXPECT_EQ(p.panel->HardwareType(), 2);
    p.panel->SetHardwareType(0);
    EXPECT_TRUE(p.Unit()->isChecked());
    EXPECT_EQ(p.service->calls, QStringList({"HardwareType=1", "HardwareType=2", "HardwareType=0"}));
    // A reconnect's enabling step selects the MTR option for any type but 0.
    p.service->hardwareType = 2;
    // The reading unit was checked last and the service's type was changed behind the control's
    // back, so a checked MTR option shows that the type is read again at this point.
    p.service->RaiseDisconnected();
    EXPECT_TRUE(p.Mtr()->isChecked());
}

TEST(CardReaderPanel, OperatorChoicesWriteTheService)
{
    Panel p;
    p.panel->show();
    p.Port()->setFocus();
    // A real key press is needed, as a selection made from code is not written to the service. It
    // moves the list from COM1 to COM2.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(p.Port(), &down);
    EXPECT_EQ(p.service->calls, QStringList({"ComPort=2"}));
    p.service->calls.clear();
    // The panel starts with the reading unit checked, so the MTR is clicked first; that way each
    // of the two clicks changes the selection and is written once.
    p.Mtr()->click();
    p.Unit()->click();
    EXPECT_EQ(p.service->calls, QStringList({"HardwareType=1", "HardwareType=0"}));
}

TEST(CardReaderPanel, OnlyTheReadingUnitCaptionMovesTheMtrOption)
{
    Panel p;
    const int mtrLeft = p.Mtr()->x();
    p.panel->SetMtrString("ＭＴＲ とても長い名前の機械");
    EXPECT_EQ(p.Mtr()->x(), mtrLeft);
    EXPECT_EQ(p.Mtr()->text(), "ＭＴＲ とても長い名前の機械");
    p.panel->SetReadingUnitString("リーディングユニット");
    const int width = QFontMetrics(p.panel->font()).horizontalAdvance("リーディングユニット");
    // The sizes are worked out in twips, 15 to the pixel. For a text 100 pixels wide the option is
    // (1500 + 360) / 15 = 124 wide, and the MTR option starts (1500 + 450) / 15 = 130 from its
    // left edge, which leaves a gap of 6.
    EXPECT_EQ(p.Unit()->width(), (width * 15 + 360) / 15);
    EXPECT_EQ(p.Mtr()->x(), p.Unit()->x() + (width * 15 + 450) / 15);
    const int longer = p.Mtr()->x();
    p.panel->SetReadingUnitString("リーディングユニット（長い）");
    EXPECT_GT(p.Mtr()->x(), longer);
}

TEST(CardReaderPanel, CaptionAssignmentsFollowTheConnectionStatus)
{
    Panel p;
    p.service->RaiseConnected();
    // While connected, the new connect caption is stored but not shown; it turns up at the end of
    // this test.
    p.panel->SetConnectString("接続");
    EXPECT_EQ(p.Mode()->text(), "Disconnect");
    p.panel->SetDisconnectString("切断");
    EXPECT_EQ(p.Mode()->text(), "切断");
    // With status 1 the assignment shows the connect caption stored earlier, even though it is the
    // disconnect caption that is being set.
    p.service->status = 1;
    p.panel->SetDisconnectString("切断する");
    EXPECT_EQ(p.Mode()->text(), "接続");
}

TEST(CardReaderPanel, OtherServiceEventsAreRaisedAgainUnchanged)
{
    Panel p;
    QSignalSpy getting(p.panel.get(), &ctlEcard250Reader::GettingCardData);
    QSignalSpy got(p.panel.get(), &ctlEcard250Reader::GotCardData);
    QSignalSpy data(p.panel.get(), &ctlEcard250Reader::GotMtrDataMessage);
    QSignalSpy status(p.panel.get(), &ctlEcard250Reader::GotMtrStatusMessage);
    QSignalSpy session(p.panel.get(), &ctlEcard250Reader::SearchSessionFinished);
    QSignalSpy timestamp(p.panel.get(), &ctlEcard250Reader::SearchTimestampFinished);
    // The spies below are compared by pointer, so the control has to pass on the very same objects
    // and not copies of them.
    auto card = std::make_shared<const CardData>(CardData{"line"});
    auto record = std::make_shared<const MtrData>();
    auto message = std::make_shared<const MtrStatusMessage>();
    emit p.service->GettingCardData(123456);
    emit p.service->GotCardData(card);
    emit p.service->GotMtrDataMessage(record);
    emit p.service->GotMtrStatusMessage(message);
    emit p.service->SearchSessionFinished({record});
    // An empty result is an answer too and must reach the host.
    emit p.service->SearchTimestampFinished({});
    ASSERT_EQ(getting.count(), 1);
    EXPECT_EQ(getting[0][0].toInt(), 123456);
    ASSERT_EQ(got.count(), 1);
    EXPECT_EQ(got[0][0].value<std::shared_ptr<const CardData>>(), card);
    EXPECT_EQ(data[0][0].value<std::shared_ptr<const MtrData>>(), record);
    EXPECT_EQ(status[0][0].value<std::shared_ptr<const MtrStatusMessage>>(), message);
    EXPECT_EQ(session[0][0].value<MtrDataList>(), MtrDataList({record}));
    EXPECT_EQ(timestamp[0][0].value<MtrDataList>().size(), 0);
    // These events say nothing about the connection, so the status text and the four connection
    // signals stay untouched.
    EXPECT_EQ(p.Info()->text(), NotConnected);
    EXPECT_TRUE(p.hostEvents.isEmpty());
}

TEST(CardReaderPanel, ForwardersPassArgumentsAndResultsUnchanged)
{
    Panel p;
    auto record = std::make_shared<MtrData>();
    record->PackageNumber = 42;
    p.service->latestStatus = std::make_shared<const MtrStatusMessage>();
    // Index 0 is the start of the current session and higher ones are earlier sessions. Index 2 is
    // left unset, so asking for it below gives null.
    p.service->sessionStart[0] = record;
    p.service->sessionStart[3] = record;
    p.panel->Connect();
    p.panel->Disconnect();
    p.panel->SearchSession(3);
    p.panel->SearchTimestamp(1.5, 2.5);
    p.panel->SyncClock();
    p.panel->RequestStatus();
    p.panel->ReadAsReadCardData(record);
    // The last entry shows the package number, which proves that the record itself arrived.
    EXPECT_EQ(p.service->calls, QStringList({"Connect", "Disconnect", "SearchSession(3)", "SearchTimestamp(1.5,2.5)",
                                             "SyncClock", "RequestStatus", "ReadAsReadCardData(42)"}));
    EXPECT_EQ(p.panel->LatestStatusMessage(), p.service->latestStatus);
    EXPECT_EQ(p.panel->CurrentSessionStartData(), record);
    EXPECT_EQ(p.panel->PreviousSessionStartData(3), record);
    EXPECT_EQ(p.panel->PreviousSessionStartData(2), nullptr);
    p.service->status = 2;
    EXPECT_EQ(p.panel->ConnectionStatus(), 2);
}

TEST(CardReaderPanel, DestroyedWhileConnectedStopsListeningBeforeItDisconnects)
{
    Panel p;
    p.service->RaiseConnected();
    p.service->answerDisconnectAtOnce = true;
    p.service->calls.clear();
    // A second owner keeps the service available for the checks after the control is gone.
    auto service = p.service;
    QSignalSpy disconnected(p.panel.get(), &ctlEcard250Reader::DisConnected);
    p.panel.reset();
    EXPECT_EQ(service->calls, QStringList({"Disconnect"}));
    EXPECT_EQ(service->status, 0);
    // The service's answer, raised inside Disconnect, reached nothing of the dying panel.
    EXPECT_EQ(disconnected.count(), 0);
    // The two owners left are p.service and the local copy. A higher count would mean that the
    // control, or the factory it was given, had not let go.
    EXPECT_EQ(service.use_count(), 2) << "the panel still holds the service";
}

TEST(CardReaderPanel, DestroyedWhileOffAsksNothing)
{
    Panel p;
    auto service = p.service;
    p.panel.reset();
    EXPECT_TRUE(service->calls.isEmpty());
}

TEST(CardReaderPanel, LibraryThatCannotBeMadeLeavesThePanelOffAndTellsOnce)
{
    ScriptedPrompts prompts;
    // The factory returns an empty pointer, as when the library cannot be created. The control
    // must then work without a service: setters and searches do nothing, and the getters give 0 or
    // an empty pointer.
    ctlEcard250Reader panel([] { return std::shared_ptr<KestrunLibrary>(); }, prompts);
    QSignalSpy disconnected(&panel, &ctlEcard250Reader::DisConnected);
    auto* mode = panel.findChild<QPushButton*>("cmdMode");
    auto* info = panel.findChild<QLabel*>("lblInfo");
    EXPECT_EQ(info->text(), NotConnected);
    EXPECT_EQ(info->palette().color(QPalette::WindowText), Red);
    EXPECT_FALSE(mode->isEnabled());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Critical);
    // click() does nothing on a disabled button, so neither this nor the calls below may raise a
    // signal.
    mode->click();
    panel.SetComPort(3);
    panel.SetHardwareType(1);
    panel.SearchSession(0);
    // The port set above is not remembered, as there is no service to hold it.
    EXPECT_EQ(panel.ComPort(), 0);
    EXPECT_EQ(panel.ConnectionStatus(), 0);
    EXPECT_FALSE(panel.KestrunObject());
    EXPECT_EQ(disconnected.count(), 0);
}

TEST(CardReaderPanel, PortWithoutDeviceGivesConnectFailedOverTheRealService)
{
    ScriptedPrompts prompts;
    ctlEcard250Reader panel([] { return MakeKestrunLibrary(KestrunSettings{}); }, prompts);
    // 21 lies past the end of the port list, and the default settings name no device for it, so
    // the connection attempt fails without any hardware.
    panel.SetComPort(21);
    QSignalSpy failed(&panel, &ctlEcard250Reader::ConnectFailed);
    QSignalSpy connecting(&panel, &ctlEcard250Reader::Connecting);
    panel.findChild<QPushButton*>("cmdMode")->click();
    // wait() needs a signal that arrives after it has started, so the failure has to come through
    // the event loop and not from inside click().
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(connecting.count(), 1);
    EXPECT_EQ(panel.findChild<QLabel*>("lblInfo")->text(), CannotConnect);
    // The reason is the red text's tooltip.
    EXPECT_EQ(panel.findChild<QLabel*>("lblInfo")->toolTip(), "No serial device is set for port 21.");
    EXPECT_TRUE(panel.findChild<QPushButton*>("cmdMode")->isEnabled());
    EXPECT_EQ(panel.ComPort(), 21);
}

TEST(CardReaderPanel, BackColorIsTheBackgroundOfThePanelAndBothOptions)
{
    Panel p;
    // The colour value holds red in its lowest byte, so 0x0000FF is red and not blue.
    p.panel->SetBackColor(0x0000FF);
    EXPECT_EQ(p.panel->BackColor(), 0x0000FFu);
    for (QWidget* w : {static_cast<QWidget*>(p.panel.get()), static_cast<QWidget*>(p.Unit()), static_cast<QWidget*>(p.Mtr())}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), Red);
        // A child widget paints its own window colour only with this flag set; without it the
        // palette would be right but the option would not fill its background itself.
        EXPECT_TRUE(w->autoFillBackground());
    }
}
