/*
 * Fills three boxes from the data-folder panel, checks them when OK is pressed and writes them
 * back in one call. The boxes are the only working copy, so Cancel or a refused check leaves the
 * panel as it was. setDataFolderControl comes first, because OnOK stores into the panel kept
 * there.
 */
#include "frmEventSetting.h"

#include "ui_frmEventSetting.h"

#include "Prompts.h"
#include "TimeText.h"
#include "TypedTextCheck.h"
#include "ctlDataFolder.h"

namespace {

const QString kCaption = QStringLiteral("名称・日程設定");

} // namespace

frmEventSetting::frmEventSetting(Prompts& prompts, Clock today, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmEventSetting>()), m_prompts(prompts),
      m_today(std::move(today))
{
    m_ui->setupUi(this);
    connect(m_ui->cmdOK, &QAbstractButton::clicked, this, &frmEventSetting::OnOK);
    connect(m_ui->cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

frmEventSetting::~frmEventSetting() = default;

void frmEventSetting::setDataFolderControl(ctlDataFolder* panel)
{
    // A null panel is kept as well: the boxes stay untouched and OnOK stores nothing.
    m_panel = panel;
    if (!panel)
        return;
    const QString name = panel->EventName();
    // The default name shows as an empty box, so OnOK's check makes the operator type a real one.
    m_ui->txtEventName->setText(name == ctlDataFolder::DefaultEventName() ? QString() : name);
    // Date 0 means none is set. The date chosen here also feeds the keyword: 5 March 2024 gives
    // "2024/03/05" and "20240305".
    const DayTime date = panel->EventDate() == 0 ? m_today() : panel->EventDate();
    m_ui->txtEventDate->setText(DayTimes::Format(date, QStringLiteral("yyyy/mm/dd")));
    m_ui->txtFileName->setText(!panel->FileName().isEmpty()
                                   ? panel->FileName()
                                   : DayTimes::Format(date, QStringLiteral("yyyymmdd")));
}

void frmEventSetting::OnOK()
{
    // Only the calendar date counts: a text that reads as a time of day alone gives no date.
    const DayTime date = DayTimes::WholeDays(ToDate(m_ui->txtEventDate->text(), 0));
    // Stays empty when the checks pass; otherwise the first failure in the order date, name,
    // keyword supplies the text.
    QString message;
    if (date == 0)
        message = QStringLiteral("日程が入力されていません");
    else if (m_ui->txtEventName->text().isEmpty())
        message = QStringLiteral("名称が入力されていません");
    else if (m_ui->txtFileName->text().isEmpty())
        message = QStringLiteral("ファイル名キーワードが入力されていません");
    if (!message.isEmpty()) {
        m_prompts.Message(message, kCaption, Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return;
    }
    // The keyword as the panel stores it: characters above U+00FF are written as codes there.
    if (RefuseUnencodable(m_prompts, kCaption,
                          {m_ui->txtEventName->text(),
                           ctlDataFolder::NormalizeFileNameKeyword(m_ui->txtFileName->text())}))
        return;
    // The QPointer reads null once the panel has been destroyed.
    if (m_panel)
        m_panel->SetEventSetting(m_ui->txtEventName->text(), date, m_ui->txtFileName->text());
    accept();
}
