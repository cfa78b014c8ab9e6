/*
 * Runs the export whose option button is checked when OK is pressed, and shows a failure as a
 * message. The lap file and the upload first make sure the event has its settings, then work on a
 * freshly built analysis object; the CSV export reads the main window's tables directly. SetData
 * must come before each showing, because closing the dialog forgets the main window. An export
 * that finishes closes the dialog itself, so its accept() has to be its last step.
 */
#include "frmExportTypeSelect.h"

#include "FailureOf.h"
#include "ui_frmExportTypeSelect.h"

#include "Cp932Codec.h"
#include "IMainForm.h"
#include "PathHelpers.h"
#include "Prompts.h"
#include "RegistryHelpers.h"
#include "ShowFileDialog.h"
#include "TimeText.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagStock.h"
#include "clsNameData.h"
#include "clsResultData.h"
#include "clsResultManager.h"
#include "ctlDataFolder.h"
#include "frmEventSetting.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// "h:mm:ss" of the time of day, whole days dropped, rounded to the second first.
QString TotalText(DayTime sum)
{
    // 25:00:10 is 90010 s, which leaves 3610 and gives "1:00:10". The remainder keeps the sign of
    // a negative sum, so a day is added below: -10 s becomes 86390, "23:59:50".
    const qint64 seconds = DayTimes::ToSeconds(sum) % 86400;
    return DayTimes::Format(DayTimes::FromSeconds(seconds < 0 ? seconds + 86400 : seconds), QStringLiteral("h:mm:ss"));
}

} // namespace

frmExportTypeSelect::frmExportTypeSelect(Prompts& prompts, Services services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::frmExportTypeSelect>())
    , optType(new QButtonGroup(this))
    , m_prompts(prompts)
    , m_services(std::move(services))
{
    m_ui->setupUi(this);
    optType->setObjectName(QStringLiteral("optType"));
    // The ids are the ExportType values cmdOK_Click switches on; without them the group would hand
    // out negative ids of its own.
    optType->addButton(m_ui->optType_0, LapFile);
    optType->addButton(m_ui->optType_1, CsvByCardRead);
    optType->addButton(m_ui->optType_2, CsvByCard);
    optType->addButton(m_ui->optType_3, Upload);

    // Only empty services are filled in, so a caller can replace them one by one. Orrimen2Object
    // gets no default and must be supplied for the lap file and the upload.
    if (!m_services.TempFolder)
        m_services.TempFolder = GetTempFolder;
    if (!m_services.RemoveFile)
        m_services.RemoveFile = [](const QString& path) { return QFile::remove(path); };
    if (!m_services.StartProgram)
        m_services.StartProgram = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    if (!m_services.Today)
        m_services.Today = DayTimes::Now;
    // The dialog's result is not passed on: EnsureEventSetting reads the panel again to see what
    // was entered.
    if (!m_services.RunEventSetting)
        m_services.RunEventSetting = [this](ctlDataFolder& panel, QWidget& owner) {
            frmEventSetting dialog(m_prompts, m_services.Today, &owner);
            dialog.setDataFolderControl(&panel);
            dialog.exec();
        };

    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmExportTypeSelect::cmdOK_Click);
    connect(m_ui->Command1, &QPushButton::clicked, this, &QDialog::reject);
}

frmExportTypeSelect::~frmExportTypeSelect() = default;

void frmExportTypeSelect::SetData(IMainForm& MainForm) { m_mainForm = &MainForm; }

void frmExportTypeSelect::done(int result)
{
    // OK, cancel and closing the window all end here, so the pointer cannot outlast the showing it
    // was set for. It is cleared before the base class announces the end.
    m_mainForm = nullptr;
    QDialog::done(result);
}

void frmExportTypeSelect::cmdOK_Click()
{
    if (!m_mainForm)
        return;
    // An exception, such as the one for a missing analysis object, arrives here as text. accept()
    // was not reached then, so the dialog stays open for another try.
    const auto failure = FailureOf([this] {
        switch (optType->checkedId()) {
        case LapFile:
            ExportLapFile();
            break;
        case CsvByCardRead:
            ExportCsvByCardRead();
            break;
        case Upload:
            UploadToVantrel();
            break;
        // checkedId() is -1 when no button is checked; the dialog then simply stays open.
        default:
            break;
        }
    });
    if (failure)
        ShowFailure(*failure);
}

void frmExportTypeSelect::ShowFailure(const QString& text)
{
    m_prompts.Message(text, Caption(), Prompts::Icon::Critical);
}

bool frmExportTypeSelect::EnsureEventSetting()
{
    ctlDataFolder* panel = m_mainForm->pnlFolder();
    if (!panel)
        return false;
    // The default name counts as not yet set and brings up the dialog too.
    if (panel->EventDate() == 0 || panel->FileName().isEmpty() || panel->EventName().isEmpty()
        || panel->EventName() == ctlDataFolder::DefaultEventName())
        m_services.RunEventSetting(*panel, *this);
    // The dialog may have closed the main window's folder meanwhile.
    if (!m_mainForm || !(panel = m_mainForm->pnlFolder()))
        return false;
    return panel->EventDate() != 0 && !panel->EventName().isEmpty() && !panel->FileName().isEmpty();
}

void frmExportTypeSelect::ExportLapFile()
{
    if (!EnsureEventSetting())
        return;
    // Built after the settings are ensured, so it can carry values just entered. One object serves
    // the whole export, since another call would build a new one.
    const std::shared_ptr<orrimen::Root> root = m_services.Orrimen2Object();
    if (!root)
        throw std::runtime_error("The analysis product gave no object.");
    FileDialogControl dlgSave;
    dlgSave.fileName = m_mainForm->pnlFolder()->FileName();
    dlgSave.initDir = m_mainForm->pnlFolder()->FolderName();
    dlgSave.defaultExt = QStringLiteral("lap");
    const QString path = ShowFileDialog(m_prompts, dlgSave, 1, QStringLiteral("ラップファイル保存"),
                                        root->FileControl().FileSaveFilter());
    if (!path.isEmpty()) {
        // The index counts within the filter list this same root supplied, so the same root must
        // translate it.
        const int mode = root->FileControl().FileSaveMode(dlgSave.filterIndex);
        root->FileControl().SaveLapFile(path, mode);
    }
    // Also reached when the save dialog was cancelled: nothing is written, but this dialog closes.
    accept();
}

void frmExportTypeSelect::UploadToVantrel()
{
    if (!EnsureEventSetting())
        return;
    const std::shared_ptr<orrimen::Root> root = m_services.Orrimen2Object();
    if (!root)
        throw std::runtime_error("The analysis product gave no object.");

    const QString temp = m_services.TempFolder();
    // Stop before the clean-up below, which deletes files and needs a known folder.
    if (temp.isEmpty()) {
        ShowFailure(QStringLiteral("一時フォルダーを使用できないため、アップロードできません。"));
        return;
    }
    // The name is fixed, so successive uploads share the folder and may find files of an earlier
    // one.
    const QString folder = AddPathSeparator(temp) + WorkFolderName();
    CreateFolderTree(folder);

    // The upload tool sends every file of the folder: nothing but the new packed file may stay.
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    // The result of each deletion is ignored; the second listing decides, so whatever file remains
    // stops the upload. Hidden and system files must be listed explicitly, or they would go
    // unnoticed.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(files))
        m_services.RemoveFile(entry.filePath());
    if (const QFileInfoList left = QDir(folder).entryInfoList(files); !left.isEmpty()) {
        ShowFailure(QStringLiteral("作業フォルダーのファイル「%1」を削除できないため、アップロードできません。")
                        .arg(left.first().filePath()));
        return;
    }

    const QString keyword = root->EventData().FileName();
    const QString packed = folder + QLatin1Char('/') + keyword + QStringLiteral(".lzh");
    // Success is judged by the file's existence. That is proof only because the folder was emptied
    // first: a file found now comes from this call.
    root->FileControl().SaveLapFile(packed);
    if (!FileExists(packed)) {
        ShowFailure(QStringLiteral("アップロード用のファイル「%1」を作成できませんでした。").arg(packed));
        return;
    }

    const QString program = AddPathSeparator(m_services.ProgramFolder) + UploadToolName();
    // True means only that the tool started. It may still be reading the folder when this dialog
    // closes, so the packed file is left in place.
    if (!m_services.StartProgram(program, {keyword, folder})) {
        ShowFailure(QStringLiteral("アップロードツール「%1」を起動できませんでした。").arg(program));
        return;
    }
    accept();
}

QString frmExportTypeSelect::CsvText() const
{
    const auto courses = m_mainForm->CourseDataTable();
    const auto results = m_mainForm->ResultManager();
    const int k = courses->CourseCount();

    // Three fixed columns, a result and place pair per class, then the total. With k = 2 that is 8
    // fields: class 1 at 3 and 4, class 2 at 5 and 6, the total at 7. The heading above each place
    // stays empty.
    QStringList header(2 * k + 4);
    header[0] = QStringLiteral("Ｅカード番号");
    header[1] = QStringLiteral("名前");
    header[2] = QStringLiteral("所属");
    for (int i = 1; i <= k; ++i)
        header[2 * i + 1] = courses->CourseData(i)->CourseName();
    header[2 * k + 3] = QStringLiteral("合計");
    QString text = header.join(u',') + CrLf;

    for (const auto& read : m_mainForm->TagStock()->TagTable().Items()) {
        QStringList fields(2 * k + 4);
        fields[0] = QString::number(read->EcardNo);
        // A card without a name keeps its row, with name and club empty.
        if (const auto name = m_mainForm->NameDataOfEcardTag(*read)) {
            fields[1] = name->RunnerName;
            fields[2] = name->ClubName;
        }
        bool notQualify = false;
        DayTime sum = 0;
        // Looked up by the read's key, not by card number, which separate reads can share.
        for (const auto& line : results->ResultDataListOfEcard(read->UniqueKey()).Items()) {
            if (const auto course = line->CourseData()) {
                const int c = course->CourseNumber();
                // A class number outside 1 to k would address a field of another column or none at
                // all.
                if (c >= 1 && c <= k) {
                    fields[2 * c + 1] = line->Result;
                    fields[2 * c + 2] = line->Rank;
                }
            }
            notQualify = notQualify || line->IsNotQualify;
            // A result that does not read as a time adds 0. Results of 0:40:00 and 0:35:30 total
            // "1:15:30", but a single line that does not qualify blanks the total.
            sum += ToDate(line->Result, 0);
        }
        fields[2 * k + 3] = notQualify ? QString() : TotalText(sum);
        text += fields.join(u',') + CrLf;
    }
    return text;
}

void frmExportTypeSelect::ExportCsvByCardRead()
{
    FileDialogControl dlgSave;
    dlgSave.fileName = m_mainForm->pnlFolder()->EventName();
    // Slashes in an event name would be taken for folders: "A/B" is proposed as "AB".
    dlgSave.fileName.remove(u'/').remove(u'\\');
    dlgSave.initDir = m_mainForm->pnlFolder()->FolderName();
    dlgSave.defaultExt = QStringLiteral("csv");
    const QString path = ShowFileDialog(m_prompts, dlgSave, 1, Caption(), QStringLiteral("CSV形式 (*.csv)|*.csv"));
    if (path.isEmpty())
        return;

    // The text is built and encoded before the file is opened, so a failure there cannot leave an
    // existing file truncated.
    const QByteArray bytes = Cp932::Encode(CsvText());
    QFile file(path);
    // Writing is buffered, so a full disk may show only at flush().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // Taken before close(), which resets the error text.
        const QString error = file.errorString();
        file.close();
        m_prompts.Message(error, QString());
        return;
    }
    file.close();
    accept();
}
