/*
 * Shows the open data folder's event name and keeps that folder's settings in memory and in its
 * settings file. SelectFolder fixes the folder, loads the settings and only then emits Opened;
 * later changes go through the setters, which write the whole file again. A file that exists but
 * cannot be read blocks writing until a folder is opened again. Problems with the file are
 * reported through a warning signal, not a message box.
 */
#include "ctlDataFolder.h"

#include "ui_ctlDataFolder.h"

#include "ApplicationTitle.h"
#include "NumberText.h"
#include "PathHelpers.h"
#include "Prompts.h"
#include "TextForms.h"
#include "TimeText.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>

namespace {

constexpr int kPanelWidth = 389;  // 5835 twips
constexpr int kPanelHeight = 21;  // 315 twips
const QString kEcardFileName = QStringLiteral("Ecard.txt");

// The browser is started detached, so it outlives the local QProcess. Only a failure to start is
// reported, not what xdg-open does afterwards.
FileResult StartXdgOpen(const QString& folder)
{
    QProcess process;
    process.setProgram(QStringLiteral("xdg-open"));
    process.setArguments({folder});
    if (!process.startDetached())
        return FileResult::Failure(process.errorString());
    return FileResult::Success();
}

} // namespace

ctlDataFolder::ctlDataFolder(Prompts& prompts, QWidget* parent)
    : ctlDataFolder(prompts, Services{}, parent)
{
}

ctlDataFolder::ctlDataFolder(Prompts& prompts, Services services, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ctlDataFolder>()), m_prompts(prompts),
      m_services(std::move(services))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("ctlDataFolder"));
    if (!m_services.startFileBrowser)
        m_services.startFileBrowser = StartXdgOpen;
    // Event names are free text; as plain text, a name such as "<b>Cup</b>" is shown as typed and
    // not as markup.
    m_ui->lblEventName0->setTextFormat(Qt::PlainText);
    m_ui->lblEventName1->setTextFormat(Qt::PlainText);
    SetLabelColours();
    // Keeps the full caption, because the labels themselves may hold a shortened one.
    m_labelText = m_ui->lblEventName0->text();
    m_ui->cmdSelect->hide();
    m_ui->cmdOpen->hide();
    setFixedSize(kPanelWidth, kPanelHeight);
    LayoutShapes();

    connect(m_ui->cmdSelect, &QAbstractButton::clicked, this, [this] { SelectFolder(); });
    connect(m_ui->cmdOpen, &QAbstractButton::clicked, this, &ctlDataFolder::OpenInFileBrowser);
}

ctlDataFolder::~ctlDataFolder() = default;

void ctlDataFolder::SelectFolder(const QString& PathName)
{
    QString path = PathName;
    if (path.isEmpty()) {
        const QString last = GetRegistryString(RegistryRoot::LocalMachine, m_services.settingsKey,
                                               QStringLiteral("LastFolder"),
                                               m_services.registryFile);
        // The last folder is proposed only if it still holds the card file; otherwise the dialog
        // starts from the bare file name.
        QString initial = kEcardFileName;
        if (!last.isEmpty() && FileExists(AddPathSeparator(last) + kEcardFileName))
            initial = AddPathSeparator(last) + kEcardFileName;
        path = m_prompts.File(Prompts::FileMode::Save, QStringLiteral("データフォルダ選択"),
                              QStringLiteral("Ｅカード記録ファイル|Ecard.txt"), initial);
        // Cancelling changes nothing: the folder already open and its settings stay.
        if (path.isEmpty())
            return;
    }

    // Only the folder part of the path counts. It must be set before the settings are read, since
    // their path is built from it.
    m_folderName = AddPathSeparator(GetFolderPart(path));
    SaveRegistryString(RegistryRoot::LocalMachine, m_services.settingsKey,
                       QStringLiteral("LastFolder"), m_folderName, m_services.registryFile);
    ReadSettingsFile();
    ShowEventName();
    m_ui->cmdSelect->show();
    m_ui->cmdOpen->show();
    // Emitted last, so that receivers find the new folder's settings already loaded.
    emit Opened();
}

void ctlDataFolder::SetEventSetting(const QString& NewEventName, DayTime NewEventDate,
                                    const QString& NewFileName)
{
    QString name = NewEventName;
    // The settings file is read by line position, so a line break in the name would push the date,
    // rule and keyword down. The pair goes first, so that it becomes one space and not two.
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(u'\r', u' ');
    name.replace(u'\n', u' ');
    m_eventName = name;
    m_eventDate = NewEventDate;
    m_fileName = NormalizeFileNameKeyword(NewFileName);
    ShowEventName();
    m_ui->cmdOpen->show();
    WriteSettingsFile();
}

void ctlDataFolder::setPenacheckRule(qint32 value)
{
    m_penacheckRule = value;
    WriteSettingsFile();
}

// Separators and control characters are dropped first, so the keyword cannot name another folder
// or break its line in the settings file: "a/b\c" goes on to the helpers as "abc".
QString ctlDataFolder::NormalizeFileNameKeyword(const QString& keyword)
{
    QString plain;
    plain.reserve(keyword.size());
    for (const QChar c : keyword) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            continue;
        plain.append(c);
    }
    return ToValidFileName(EscapeNonLatin1(LowerAscii(plain)));
}

void ctlDataFolder::ReadSettingsFile()
{
    // Defaults go in first, so each early return below leaves a complete set and nothing from the
    // previous folder, its write block included.
    m_eventName = DefaultEventName();
    m_eventDate = 0;
    m_fileName.clear();
    m_penacheckRule = DefaultPenacheckRule;
    m_settingsWritable = true;

    const QString path = m_folderName + SettingsFileName();
    // A missing file is no error: writing stays allowed, and the first changed setting creates it.
    if (!FileExists(path)) {
        SetSettingsWarning(QString());
        return;
    }
    const std::optional<QStringList> lines = DataTextFile::ReadLines(path);
    if (!lines) {
        // Keep the real file: the defaults are shown, but nothing overwrites it.
        m_settingsWritable = false;
        SetSettingsWarning(
            QStringLiteral("「%1」を読み込めません (%2)。このフォルダを開き直すまで設定は保存されません。")
                .arg(path, DataTextFile::ReadErrorText(path)));
        return;
    }
    SetSettingsWarning(QString());
    // The lines are name, date, rule and, optionally, the file name keyword; without the first
    // three the defaults stand.
    if (lines->size() < 3)
        return;
    // The rule is checked before any setting is assigned, so a bad one cannot leave a mix of file
    // values and defaults.
    const std::optional<qint32> rule = LeadingNumber(lines->at(2));
    if (!rule)
        return; // a rule beyond 32 bits is a read error: every setting keeps its default

    m_eventName = lines->at(0);
    m_eventDate = ToDate(lines->at(1), 0);
    m_penacheckRule = *rule;
    // With no fourth line the keyword comes from the date: 3 May 2024 gives "20240503". A fourth
    // line that is present but empty does not take this path.
    if (lines->size() == 3)
        m_fileName = DayTimes::Format(m_eventDate, QStringLiteral("yyyymmdd"));
    else
        m_fileName = NormalizeFileNameKeyword(lines->at(3));
}

void ctlDataFolder::WriteSettingsFile()
{
    // Before a folder is open, or while its file is unreadable, a change lives in memory only.
    if (m_folderName.isEmpty() || !m_settingsWritable)
        return;
    const QString path = m_folderName + SettingsFileName();
    const QStringList lines{m_eventName, DayTimes::Format(m_eventDate, QStringLiteral("yyyy/mm/dd")),
                            QString::number(m_penacheckRule), m_fileName};
    const FileResult result = DataTextFile::Rewrite(path, lines);
    // A successful write also clears the warning left by an earlier failure.
    if (result)
        SetSettingsWarning(QString());
    else
        SetSettingsWarning(QStringLiteral("「%1」に書き込めません (%2)。変更した設定は保存されていません。")
                               .arg(path, result.errorText));
}

void ctlDataFolder::ShowEventName()
{
    SetEventNameLabels(m_eventName);
}

void ctlDataFolder::SetEventNameLabels(const QString& text)
{
    m_labelText = text;
    for (QLabel* label : {m_ui->lblEventName0, m_ui->lblEventName1}) {
        // Each label is shortened to its own width, and the tooltip carries the full text only
        // when something was cut.
        const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width());
        label->setText(shown);
        label->setToolTip(shown == text ? QString() : text);
    }
}

// The caption keeps the panel's text colour over a shadow in the panel's light shade, 1 px right
// and lower: it reads on the panel's own background whatever the desktop's colours.
void ctlDataFolder::SetLabelColours()
{
    QPalette shadow = m_ui->lblEventName1->palette();
    shadow.setColor(QPalette::WindowText, palette().color(QPalette::Light));
    m_ui->lblEventName1->setPalette(shadow);
}

// A new font changes what fits, so the caption is shortened again from the full text. Setting the
// shadow label's palette notifies that label and not this panel, so the palette branch does not
// call itself.
void ctlDataFolder::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetEventNameLabels(m_labelText);
    else if (event->type() == QEvent::PaletteChange)
        SetLabelColours();
}

void ctlDataFolder::SetSettingsWarning(const QString& text)
{
    // The signal marks a change only: a write that keeps failing with the same text is announced
    // once. An empty text means that there is no warning.
    if (text == m_settingsWarning)
        return;
    m_settingsWarning = text;
    emit SettingsWarningChanged(text);
}

void ctlDataFolder::OpenInFileBrowser()
{
    const FileResult result = m_services.startFileBrowser(m_folderName);
    if (!result)
        m_prompts.Message(result.errorText, ApplicationTitle(), Prompts::Icon::None);
}

// Index 1 of the frame is inset 2 px (30 twips) at the left and top and 1 px at the right and bottom.
void ctlDataFolder::LayoutShapes()
{
    // At 389 by 21 the inner frame is 386 by 18 at (2, 2), which ends 1 px short of the right and
    // bottom edges.
    m_ui->Shape10->setGeometry(0, 0, width(), height());
    m_ui->Shape11->setGeometry(2, 2, width() - 3, height() - 3);
}

void ctlDataFolder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutShapes();
}

// A click on the labels or the background asks for a folder only before the first one is open.
void ctlDataFolder::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ctlDataFolder::mouseReleaseEvent(QMouseEvent* event)
{
    // Press and release must both be the left button, and the release must lie inside the panel,
    // so dragging out cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before SelectFolder opens its dialog, so no stale press is left behind.
    m_pressed = false;
    event->accept();
    // The select button is hidden until SelectFolder first succeeds; from then on only the button
    // asks for a folder.
    if (click && m_ui->cmdSelect->isHidden())
        SelectFolder();
}
