// The export dialog: the CSV file byte for byte, the lap file, the event-setting check, the
// upload (packed file checked by lha, the upload tool's two arguments) and its stops.
#include "AnalysisTestEvent.h"
#include "Cp932Codec.h"
#include "LhaTool.h"
#include "ModalDriver.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "clsNameData.h"
#include "clsNameDataTable.h"
#include "frmExportTypeSelect.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// All cards share one read time, so the tests tell them apart by card number.
const QString ReadTime = QStringLiteral("24/05/01 10:00:00");

// Classes M21 (31 32 33) and W21 (31 33) under rule 1: 1001 runs both in 0:30:00; 1002 has no
// line; 1003 misses 32 (M21 "P1") and runs W21 in 0:40:00; 1004 runs both in 12:30:00; 1005 in
// 1:15:30.
AnalysisTestEvent CsvEvent()
{
    // The lists are the classes, the card lines and the name records. Cards 1002, 1004 and 1005
    // have no name record, and 1003 has a name with an empty club, so the CSV has to cope with
    // both kinds of gap.
    return AnalysisTestEvent(
        {QStringLiteral("M21,10,31,32,33,20"), QStringLiteral("W21,10,31,33,20")},
        {FullCourseCard(ReadTime, 1001, "00:30:10"), CardLine(ReadTime, 1002, {{10, "00:00:10"}, {20, "00:09:00"}, {250, "00:10:00"}}),
         CardLine(ReadTime, 1003, {{10, "00:00:10"}, {31, "00:05:00"}, {33, "00:15:00"}, {20, "00:40:10"}, {250, "00:41:00"}}),
         FullCourseCard(ReadTime, 1004, "12:30:10"), FullCourseCard(ReadTime, 1005, "01:15:40")},
        {QStringLiteral("1001,Taro,Club A"), QStringLiteral("1003,Hana,")});
}

// The export dialog over an event's main window, with the recorder as upload tool and the private
// temporary folder under a scratch XDG_RUNTIME_DIR.
class ExportWindow
{
public:
    // Fills in only the services that the caller left empty, so a test can replace one and keep
    // the recorder for the others. The event is held by reference and must outlive the window.
    explicit ExportWindow(AnalysisTestEvent& event, frmExportTypeSelect::Services services = {})
    {
        EXPECT_TRUE(m_runtime.isValid());
        // The old value is kept so that the destructor can put it back for the tests that follow.
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        // The recorder runs as a child process and inherits the environment, so its output path
        // has to be set before the upload starts it.
        qputenv("TARVEL_RECORDER_OUT", RecorderOut().toUtf8());
        if (!services.Orrimen2Object)
            services.Orrimen2Object = [&event] { return event.Build(); };
        if (services.ProgramFolder.isEmpty())
            services.ProgramFolder = QStringLiteral(TARVEL_RECORDER_DIR);
        if (!services.StartProgram)
            services.StartProgram = [this](const QString& program, const QStringList& arguments) {
                // The program is noted before the start is tried, so a start that fails is
                // recorded too.
                started << program;
                return QProcess::startDetached(program, arguments);
            };
        if (!services.RunEventSetting)
            services.RunEventSetting = [this](ctlDataFolder& panel, QWidget& owner) {
                // Stands in for the event-setting dialog: it counts the call, checks that the
                // export dialog is the owner and lets a test change the panel. Without a hook it
                // acts like a user who changes nothing.
                ++eventSettingRuns;
                EXPECT_EQ(&owner, dialog.get());
                if (onEventSetting)
                    onEventSetting(panel);
            };
        dialog = std::make_unique<frmExportTypeSelect>(prompts, std::move(services));
        dialog->SetData(*event.form);
        dialog->show();
    }

    ~ExportWindow()
    {
        // The services capture this object, and members declared after the dialog would be
        // destroyed before it. It is therefore ended first, while they and the runtime folder
        // still exist.
        dialog.reset();
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    // Selects an option and clicks OK: 0 is the lap file, 1 the CSV, 2 the disabled form and 3 the
    // upload. click() returns after the export has ended, but the upload tool may still be running
    // then.
    void Run(int option)
    {
        Child<QRadioButton>(*dialog, qPrintable(QStringLiteral("optType_%1").arg(option)))->setChecked(true);
        Child<QPushButton>(*dialog, "cmdOK")->click();
    }

    QString Runtime() const { return m_runtime.path(); }
    // The place below the runtime folder where the upload is expected to pack its file. Tests also
    // use it to put obstacles there beforehand.
    QString WorkFolder() const { return m_runtime.path() + QStringLiteral("/tarvel2-tmp/Tarvel2"); }
    QString RecorderOut() const { return m_runtime.path() + QStringLiteral("/recorded.txt"); }

    // The recorder's lines once it has run.
    QStringList RecordedArguments() const
    {
        const QString out = RecorderOut();
        // The tool is started detached, so its output may come later. The wait lasts up to 20
        // seconds, and if nothing comes a marker line is returned that makes the comparison fail
        // with a clear text.
        if (!QTest::qWaitFor([&] { return QFile::exists(out); }, 20000))
            return {QStringLiteral("<the recorder did not run>")};
        return QString::fromUtf8(ReadBytes(out)).split(u'\n', Qt::SkipEmptyParts);
    }

    ScriptedPrompts prompts;
    std::unique_ptr<frmExportTypeSelect> dialog;
    int eventSettingRuns = 0;
    std::function<void(ctlDataFolder&)> onEventSetting;
    QStringList started;

private:
    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
};

// Sets just the product and the program folder. Given to ExportWindow, the empty rest is filled
// with the recorders; given to the dialog directly, the dialog works without them.
frmExportTypeSelect::Services ProductServices(std::function<std::shared_ptr<orrimen::Root>()> object,
                                              const QString& programFolder = QString())
{
    frmExportTypeSelect::Services services;
    services.Orrimen2Object = std::move(object);
    services.ProgramFolder = programFolder;
    return services;
}

// Its exception text is what the tests look for in the message shown to the user.
std::shared_ptr<orrimen::Root> ThrowingProduct() { throw std::runtime_error("no product"); }

// Expects one critical message, the dialog still open and no program started. The fatal check ends
// this helper alone and not the calling test, but it protects the access to the first message.
void ExpectStoppedWith(const ExportWindow& window, const QString& textPart)
{
    ASSERT_EQ(window.prompts.messages.size(), 1);
    EXPECT_TRUE(window.prompts.messages[0].text.contains(textPart)) << window.prompts.messages[0].text.toStdString();
    EXPECT_EQ(window.prompts.messages[0].icon, Prompts::Icon::Critical);
    EXPECT_EQ(window.prompts.messages[0].title, QStringLiteral("出力"));
    EXPECT_TRUE(window.dialog->isVisible());
    EXPECT_TRUE(window.started.isEmpty());
}

} // namespace

TEST(frmExportTypeSelect, ShowsItsFourOptionsWithTheSecondCsvFormDisabled)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    ExportWindow window(event);
    EXPECT_EQ(window.dialog->windowTitle(), QStringLiteral("出力"));
    EXPECT_TRUE(Child<QRadioButton>(*window.dialog, "optType_0")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(*window.dialog, "optType_2")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*window.dialog, "cmdOK")->isDefault());
    // The disabled form does nothing with OK.
    Child<QRadioButton>(*window.dialog, "optType_2")->setChecked(true);
    Child<QPushButton>(*window.dialog, "cmdOK")->click();
    EXPECT_TRUE(window.dialog->isVisible());
    // OK did not even ask for a file name with the disabled form.
    EXPECT_TRUE(window.prompts.fileDialogs.isEmpty());
    Child<QPushButton>(*window.dialog, "Command1")->click();
    EXPECT_FALSE(window.dialog->isVisible());
}

TEST(frmExportTypeSelect, CsvHasOneLinePerReadInCp932ByteForByte)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    ExportWindow window(event);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    // Queued beforehand, as the file dialog is answered from this list while Run() is still at
    // work.
    window.prompts.files.push_back(path);
    window.Run(1);

    ASSERT_EQ(window.prompts.fileDialogs.size(), 1);
    EXPECT_EQ(window.prompts.fileDialogs[0].title, QStringLiteral("出力"));
    EXPECT_EQ(window.prompts.fileDialogs[0].text, QStringLiteral("CSV形式 (*.csv)|*.csv"));
    // Each class takes two fields, result and place. The total adds the times: 1005 has 1:15:30
    // twice, which gives 2:31:00. For 1004, 12:30:00 twice is 25 hours, and whole days are
    // dropped, so 1:00:00 remains. A class without a result adds nothing for 1002, while the "P1"
    // of 1003 leaves its total empty.
    const QString expected = QStringLiteral(
        "Ｅカード番号,名前,所属,M21,,W21,,合計\r\n"
        "1001,Taro,Club A,0:30:00,1,0:30:00,1,1:00:00\r\n"
        "1002,,,,,,,0:00:00\r\n"
        "1003,Hana,,P1,,0:40:00,2,\r\n"
        "1004,,,12:30:00,3,12:30:00,4,1:00:00\r\n"
        "1005,,,1:15:30,2,1:15:30,3,2:31:00\r\n");
    const QByteArray bytes = ReadBytes(path);
    EXPECT_EQ(bytes, Cp932::Encode(expected)) << bytes.toStdString();
    EXPECT_TRUE(bytes.startsWith("\x82\x64")); // "Ｅ" in CP932
    EXPECT_FALSE(window.dialog->isVisible());
    EXPECT_TRUE(window.prompts.messages.isEmpty());
}

TEST(frmExportTypeSelect, CsvFieldsAreNotQuotedSoACommaShiftsTheLine)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    // The name is changed in the table after opening, because a comma in a name line would already
    // separate its fields.
    event.form->NameDataTable()->NameData(1001)->RunnerName = QStringLiteral("Taro, Jr.");
    ExportWindow window(event);
    QTemporaryDir dir;
    window.prompts.files.push_back(dir.filePath(QStringLiteral("r.csv")));
    window.Run(1);
    const QStringList lines = Cp932::Decode(ReadBytes(dir.filePath(QStringLiteral("r.csv")))).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    // The comma in the name makes nine fields out of eight, so from the club on everything stands
    // one column too far right.
    EXPECT_EQ(lines[1], QStringLiteral("1001,Taro, Jr.,Club A,0:30:00,1,0:30:00,1,1:00:00"));
}

TEST(frmExportTypeSelect, AnEventWithoutClassesGivesFourFieldsPerLine)
{
    // With no classes the class columns disappear and the total is 0:00:00. The card has no name
    // record, so name and club are empty.
    AnalysisTestEvent event({}, {FullCourseCard(ReadTime, 1001, "00:30:10")});
    event.Open(1);
    ExportWindow window(event);
    QTemporaryDir dir;
    window.prompts.files.push_back(dir.filePath(QStringLiteral("r.csv")));
    window.Run(1);
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("r.csv"))), Cp932::Encode(QStringLiteral("Ｅカード番号,名前,所属,合計\r\n1001,,,0:00:00\r\n")));
}

TEST(frmExportTypeSelect, CsvCancelOrFailureKeepsTheDialogOpen)
{
    QTemporaryDir dir;
    const QString dangling = dir.filePath(QStringLiteral("dangling.csv"));
    // The link points into a folder that does not exist, so opening it for writing fails.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("no such folder/x.csv")), dangling));
    const QString full = dir.filePath(QStringLiteral("full.csv"));
    // On Linux this device can be opened, but writes to it fail with "no space left". That tests a
    // failure after the file was opened.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    const struct
    {
        const char* label;
        QString path;
        bool failure;
    } cases[] = {{"cancelled", QString(), false},
                 {"a path that cannot be opened", dangling, true},
                 {"a device that refuses the bytes", full, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalysisTestEvent event = CsvEvent();
        event.Open(1);
        ExportWindow window(event);
        window.prompts.files.push_back(c.path);
        window.prompts.answers.push_back(Prompts::Answer::Yes); // replace the link to /dev/full
        window.Run(1);
        EXPECT_TRUE(window.dialog->isVisible());
        // Failure messages have an empty title, which tells them apart from a question about
        // replacing the file.
        const auto failures = std::count_if(window.prompts.messages.begin(), window.prompts.messages.end(),
                                            [](const ScriptedPrompts::Shown& m) { return m.title.isEmpty(); });
        // A cancelled dialog must stay silent, while each failure is reported exactly once.
        EXPECT_EQ(failures, c.failure ? 1 : 0);
        for (const auto& m : window.prompts.messages)
            if (m.title.isEmpty()) {
                EXPECT_EQ(m.icon, Prompts::Icon::None);
                EXPECT_FALSE(m.text.isEmpty());
            }
    }
}

TEST(frmExportTypeSelect, LapFileIsWrittenAtTheChosenPathAndTheDialogCloses)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    ExportWindow window(event);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spring event.lap"));
    window.prompts.files.push_back(path);
    window.Run(0);

    ASSERT_EQ(window.prompts.fileDialogs.size(), 1);
    EXPECT_EQ(window.prompts.fileDialogs[0].title, QStringLiteral("ラップファイル保存"));
    EXPECT_EQ(window.prompts.fileDialogs[0].text, QStringLiteral("オリメン２ラップファイル (*.lap)|*.lap"));
    const QString reference = dir.filePath(QStringLiteral("reference.lap"));
    // The reference is saved straight from the product, so the comparison shows that the dialog
    // adds or changes no bytes.
    event.Build()->FileControl().SaveLapFile(reference, 1);
    // Two empty results would compare as equal, so the file is first checked to hold something.
    EXPECT_FALSE(ReadBytes(path).isEmpty());
    EXPECT_EQ(ReadBytes(path), ReadBytes(reference));
    EXPECT_FALSE(window.dialog->isVisible());
    // Name, date and keyword are already set in this event, so there is nothing to ask for.
    EXPECT_EQ(window.eventSettingRuns, 0);
}

// Both save dialogs open in the event's data folder with the proposed name, and a name typed
// without any extension gets the file type's; one with an extension keeps it.
TEST(frmExportTypeSelect, SaveDialogsStartInTheDataFolderAndAddTheExtensionWhenNoneIsTyped)
{
    // The CSV dialog proposes the event's name, the lap dialog its file keyword. An extension of
    // another kind, such as ".txt", is kept and gets no ".csv" added.
    const struct
    {
        const char* label;
        int option;
        const char* typed;
        const char* written;
        const char* proposed;
    } cases[] = {
        {"csv without extension", 1, "result", "result.csv", "春の大会"},
        {"csv with its extension", 1, "result.csv", "result.csv", "春の大会"},
        {"csv with another extension", 1, "result.txt", "result.txt", "春の大会"},
        {"lap file without extension", 0, "result", "result.lap", "spring"},
        {"lap file with its extension", 0, "result.lap", "result.lap", "spring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalysisTestEvent event = CsvEvent();
        event.Open(1);
        const QString dataFolder = event.form->pnlFolder()->FolderName();
        // With an empty folder name the paths below would point into the current directory.
        ASSERT_FALSE(dataFolder.isEmpty());
        ExportWindow window(event);
        window.prompts.files.push_back(dataFolder + QLatin1String(c.typed));
        window.Run(c.option);

        ASSERT_EQ(window.prompts.fileDialogs.size(), 1);
        EXPECT_EQ(window.prompts.fileDialogs[0].initialPath, dataFolder + QString::fromUtf8(c.proposed));
        const QString written = dataFolder + QLatin1String(c.written);
        EXPECT_FALSE(ReadBytes(written).isEmpty());
        // When an extension was added, no second file may be left under the name as typed.
        if (qstrcmp(c.typed, c.written) != 0) {
            EXPECT_FALSE(QFile::exists(dataFolder + QLatin1String(c.typed)));
        }
        EXPECT_FALSE(window.dialog->isVisible());
        EXPECT_TRUE(window.prompts.messages.isEmpty());
    }
}

// A typed name whose file with the extension exists is asked about before it is replaced.
TEST(frmExportTypeSelect, ReplacingTheFileWithTheAddedExtensionIsAskedFirst)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    const QString dataFolder = event.form->pnlFolder()->FolderName();
    WriteBytes(dataFolder + QStringLiteral("result.csv"), "old");
    ExportWindow window(event);
    // The typed name has no file of its own. The clash arises only when ".csv" is added, so the
    // question has to concern the completed name.
    window.prompts.files.push_back(dataFolder + QStringLiteral("result"));
    window.prompts.answers.push_back(Prompts::Answer::No); // back to the dialog, then cancelled
    window.Run(1);
    ASSERT_EQ(window.prompts.messages.size(), 1);
    EXPECT_TRUE(window.prompts.messages[0].text.contains(QStringLiteral("result.csv")));
    EXPECT_EQ(ReadBytes(dataFolder + QStringLiteral("result.csv")), QByteArray("old"));
    // Answering No brings the file dialog up a second time instead of ending the export.
    EXPECT_EQ(window.prompts.fileDialogs.size(), 2);
    EXPECT_TRUE(window.dialog->isVisible());
}

TEST(frmExportTypeSelect, LapFileCancelClosesAndAFailureIsShownWithTheDialogOpen)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    {
        ExportWindow window(event);
        window.prompts.files.push_back(QString());
        window.Run(0);
        // A cancelled lap file closes the export dialog, while a cancelled CSV keeps it open.
        EXPECT_FALSE(window.dialog->isVisible());
        EXPECT_TRUE(window.prompts.messages.isEmpty());
    }
    {
        ExportWindow window(event, ProductServices(ThrowingProduct));
        window.Run(0);
        ExpectStoppedWith(window, QStringLiteral("no product"));
    }
    {
        // The chosen path cannot be written: a link into a folder that is not there.
        QTemporaryDir dir;
        const QString dangling = dir.filePath(QStringLiteral("dangling.lap"));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("no such folder/x.lap")), dangling));
        ExportWindow window(event);
        window.prompts.files.push_back(dangling);
        window.Run(0);
        ExpectStoppedWith(window, QStringLiteral("dangling.lap"));
        // Writing through the link must not have created its target either.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no such folder/x.lap"))));
    }
}

TEST(frmExportTypeSelect, EventSettingIsAskedForAndAMissingOneStopsQuietly)
{
    // The setting is asked for when the name is empty or the default, the date is 0 or the keyword
    // is empty. Afterwards the default name may stay, but an empty name, a missing date or an
    // empty keyword ends the export. In the fifth case the date starts at 0, the hook sets one,
    // and the export goes on.
    const struct
    {
        const char* name;
        DayTime date;
        const char* keyword;
        bool setDate; // the event-setting dialog sets a date
        bool asked;
        bool goesOn;
    } cases[] = {{"春の大会", 45413, "spring", false, false, true},
                 {"名称未設定", 45413, "spring", false, true, true},
                 {"", 45413, "spring", false, true, false},
                 {"春の大会", 0, "spring", false, true, false},
                 {"春の大会", 0, "spring", true, true, true},
                 {"春の大会", 45413, "", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + std::to_string(c.date) + " / " + c.keyword);
        AnalysisTestEvent event = CsvEvent();
        event.Open(1, QString::fromUtf8(c.name), c.date, QString::fromUtf8(c.keyword));
        ExportWindow window(event);
        if (c.setDate)
            window.onEventSetting = [](ctlDataFolder& panel) {
                // Changes the date alone and passes the name and keyword back as they are.
                panel.SetEventSetting(panel.EventName(), 45414, panel.FileName());
            };
        window.prompts.files.push_back(QString()); // cancel the lap-file dialog when it comes
        window.Run(0);
        EXPECT_EQ(window.eventSettingRuns, c.asked ? 1 : 0);
        EXPECT_EQ(window.prompts.fileDialogs.size(), c.goesOn ? 1 : 0);
        // When the export goes on, the lap dialog is cancelled, which closes the window. When it
        // stops for a missing setting, the window stays open.
        EXPECT_EQ(window.dialog->isVisible(), !c.goesOn);
        EXPECT_TRUE(window.prompts.messages.isEmpty());
    }
}

TEST(frmExportTypeSelect, EventSettingDialogOpensModalOnTheFolderPanel)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1, QStringLiteral("春の大会"), 0, QStringLiteral("spring"));
    ScriptedPrompts prompts;
    frmExportTypeSelect dialog(prompts, ProductServices([&event] { return event.Build(); }));
    dialog.SetData(*event.form);
    dialog.show();
    bool opened = false;
    WhenModal(QStringLiteral("frmEventSetting"), [&](QDialog& setting) {
        opened = true;
        EXPECT_EQ(setting.parentWidget(), &dialog);
        setting.reject();
    });
    Child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_TRUE(opened);
    // Rejecting the setting leaves the date at 0, so the export stops before it asks for a file
    // and the dialog stays open.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompts.fileDialogs.isEmpty());
}

TEST(frmExportTypeSelect, TheDefaultNameAsksForTheEventSettingAndTheUploadGoesOnUnchanged)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1, QStringLiteral("名称未設定"), 45413, QStringLiteral("spring"));
    ExportWindow window(event);
    window.Run(3);
    // The default name leads to one question, but leaving it as it is does not hold up the upload.
    EXPECT_EQ(window.eventSettingRuns, 1);
    EXPECT_TRUE(window.prompts.messages.isEmpty());
    EXPECT_EQ(window.RecordedArguments(), (QStringList{QStringLiteral("spring"), window.WorkFolder()}));
    EXPECT_FALSE(window.dialog->isVisible());
}

TEST(frmExportTypeSelect, UploadPacksTheLapFileAndStartsTheToolWithTwoArguments)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    ExportWindow window(event);
    // Stale files of an earlier upload, a hidden one included, and a folder that stays.
    ASSERT_TRUE(QDir().mkpath(window.WorkFolder() + QStringLiteral("/keep")));
    // The old files must go before the new one is packed, a hidden one too, since an ordinary
    // listing would miss it.
    for (const char* name : {"old.lzh", ".hidden"}) {
        QFile stale(window.WorkFolder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    window.Run(3);

    EXPECT_TRUE(window.prompts.messages.isEmpty());
    EXPECT_FALSE(window.dialog->isVisible());
    EXPECT_EQ(window.started, QStringList{QStringLiteral(TARVEL_RECORDER_DIR "/HorvikVantrel2")});
    EXPECT_EQ(window.RecordedArguments(), (QStringList{QStringLiteral("spring"), window.WorkFolder()}));
    // Hidden and system files are listed as well, so a leftover ".hidden" would show up. Folders
    // are not listed, so "keep" does not appear here.
    EXPECT_EQ(QDir(window.WorkFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("spring.lzh")});

    const QString packed = window.WorkFolder() + QStringLiteral("/spring.lzh");
    // The separate lha program tests the archive, lists it and prints its content. The packed lap
    // file is thus checked by a program other than the one that wrote it.
    const LhaRun test = RunLha({QStringLiteral("t"), packed});
    EXPECT_EQ(test.exitCode, 0) << test.err.toStdString();
    EXPECT_TRUE(RunLha({QStringLiteral("l"), packed}).out.contains("spring.lap"));
    QTemporaryDir dir;
    const QString reference = dir.filePath(QStringLiteral("spring.lap"));
    event.Build()->FileControl().SaveLapFile(reference, 1);
    EXPECT_EQ(RunLha({QStringLiteral("pq"), packed}).out, ReadBytes(reference));
}

TEST(frmExportTypeSelect, TwoUploadsInARowLeaveOnlyTheSecondPackedFile)
{
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);
    QString workFolder;
    {
        ExportWindow window(event);
        window.Run(3);
        EXPECT_EQ(window.RecordedArguments().value(0), QStringLiteral("spring"));
        workFolder = window.WorkFolder();
        event.form->pnlFolder()->SetEventSetting(QStringLiteral("春の大会"), 45413, QStringLiteral("second"));
        // Without this, RecordedArguments() would find the first upload's output and return before
        // the second tool has run.
        QFile::remove(window.RecorderOut());
        // The first upload closed its dialog, so a second one is made over the same runtime
        // folder. It has no recording start function and starts the tool by itself, so "started"
        // does not grow.
        window.dialog = std::make_unique<frmExportTypeSelect>(
            window.prompts, ProductServices([&event] { return event.Build(); }, QStringLiteral(TARVEL_RECORDER_DIR)));
        window.dialog->SetData(*event.form);
        window.dialog->show();
        window.Run(3);
        EXPECT_EQ(window.RecordedArguments(), (QStringList{QStringLiteral("second"), workFolder}));
        // The same work folder is used again, so "spring.lzh" has to be gone.
        EXPECT_EQ(QDir(workFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("second.lzh")});
        EXPECT_TRUE(window.prompts.messages.isEmpty());
    }
}

TEST(frmExportTypeSelect, UploadStopsWithAMessageBeforeStartingTheTool)
{
    // The blocks share one event, but each has its own window and runtime folder, so obstacles do
    // not carry over.
    AnalysisTestEvent event = CsvEvent();
    event.Open(1);

    {
        SCOPED_TRACE("the private temporary folder is refused");
        QTemporaryDir elsewhere;
        ExportWindow window(event);
        // A link stands where the private folder should be. The upload has to refuse it and write
        // nothing into the folder it points to.
        ASSERT_TRUE(QFile::link(elsewhere.path(), window.Runtime() + QStringLiteral("/tarvel2-tmp")));
        window.Run(3);
        ExpectStoppedWith(window, QStringLiteral("一時フォルダー"));
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
        // An empty base path would turn the work folder into "/Tarvel2", so this checks that a
        // refusal does not lead there.
        EXPECT_FALSE(QFile::exists(QStringLiteral("/Tarvel2")));
    }
    {
        SCOPED_TRACE("a file stays after the deletes");
        frmExportTypeSelect::Services services;
        // Claims that nothing could be deleted and leaves the file in place. The message has to
        // name that file, and no packing may follow.
        services.RemoveFile = [](const QString&) { return false; };
        ExportWindow window(event, services);
        ASSERT_TRUE(QDir().mkpath(window.WorkFolder()));
        QFile stale(window.WorkFolder() + QStringLiteral("/old.lzh"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        window.Run(3);
        ExpectStoppedWith(window, window.WorkFolder() + QStringLiteral("/old.lzh"));
        EXPECT_FALSE(QFile::exists(window.WorkFolder() + QStringLiteral("/spring.lzh")));
    }
    {
        SCOPED_TRACE("the packed file cannot be written");
        ExportWindow window(event);
        // A folder occupies the name of the packed file. The deletes before packing remove files
        // only, so it is still in the way when the archive is written.
        ASSERT_TRUE(QDir().mkpath(window.WorkFolder() + QStringLiteral("/spring.lzh")));
        window.Run(3);
        ExpectStoppedWith(window, QStringLiteral("spring.lzh"));
    }
    {
        SCOPED_TRACE("the product throws");
        ExportWindow window(event, ProductServices(ThrowingProduct));
        window.Run(3);
        ExpectStoppedWith(window, QStringLiteral("no product"));
        // The product fails before the work folder is made, so nothing is left on disk.
        EXPECT_FALSE(QFile::exists(window.WorkFolder()));
    }
    {
        SCOPED_TRACE("the upload tool cannot be started");
        QTemporaryDir emptyProgramFolder;
        frmExportTypeSelect::Services services;
        // The folder is empty but its path is not, so ExportWindow keeps it instead of the
        // recorder's folder.
        services.ProgramFolder = emptyProgramFolder.path();
        ExportWindow window(event, services);
        window.Run(3);
        // The checks are written out here because ExpectStoppedWith() wants "started" to be empty,
        // and the failed start was already noted there.
        ASSERT_EQ(window.prompts.messages.size(), 1);
        EXPECT_TRUE(window.prompts.messages[0].text.contains(emptyProgramFolder.path() + QStringLiteral("/HorvikVantrel2")));
        EXPECT_EQ(window.prompts.messages[0].title, QStringLiteral("出力"));
        EXPECT_EQ(window.prompts.messages[0].icon, Prompts::Icon::Critical);
        EXPECT_TRUE(window.dialog->isVisible());
        EXPECT_FALSE(QFile::exists(window.RecorderOut()));
    }
}
