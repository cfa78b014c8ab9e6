/*
 * Turns the typed fields into a result record, adds it to the other-data table and refreshes the
 * main window. SetData has to run before the dialog is shown, because it supplies the main form
 * that cmdOK_Click works on. OK checks the text first, then adds the record, rebuilds the data and
 * redraws the view, and closes last.
 */
#include "frmAddOtherResult.h"
#include "ui_frmAddOtherResult.h"

#include "DayTime.h"
#include "IMainForm.h"
#include "TimeText.h"
#include "TypedTextCheck.h"
#include "WaitCursor.h"
#include "clsCourseDataTable.h"
#include "clsNameData.h"
#include "clsOtherDataTable.h"
#include "clsOtherResultData.h"

namespace {

// The result text as it is stored: a typed time, read minutes first ('1234' is 12 min 34 s), in
// the form "h:nn:ss", so the stored time is the time that was checked; anything else as typed.
QString StoredResult(const QString& typed)
{
    // The first pass only tests whether the text reads as a time. '1234' is checked as "00:12:34"
    // and stored as "0:12:34"; text that gives no readable time is returned unchanged.
    const QString checked = NormalizeTimeText(typed, true, QStringLiteral("hh\\:nn\\:ss"));
    if (DayTimes::ReadDateTime(checked))
        return NormalizeTimeText(typed, true, QStringLiteral("h:nn:ss"));
    return typed;
}

} // namespace

frmAddOtherResult::frmAddOtherResult(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::frmAddOtherResult>())
{
    m_ui->setupUi(this);
    setFixedSize(size());

    // Stored as typed: no completion to an item's letter case, no typed text added as an item.
    m_ui->cboCourseList->setCompleter(nullptr);
    m_ui->cboCourseList->setInsertPolicy(QComboBox::NoInsert);
    m_ui->txtResult->setAttribute(Qt::WA_InputMethodEnabled, false);

    m_ui->cmdOK->setDefault(true);
    // A focused auto-default button would take over the Enter key, so this is switched off for
    // Cancel and Enter keeps meaning OK.
    m_ui->cmdCancel->setAutoDefault(false);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmAddOtherResult::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmAddOtherResult::~frmAddOtherResult() = default;

void frmAddOtherResult::SetData(IMainForm& MainForm)
{
    m_mainForm = &MainForm;
    m_ui->cboCourseList->clear();
    if (const auto courses = MainForm.CourseDataTable()) {
        // Classes are numbered from 1. A missing class still adds an empty item.
        for (int i = 1; i <= courses->CourseCount(); ++i) {
            const auto course = courses->CourseData(i);
            m_ui->cboCourseList->addItem(course ? course->CourseName() : QString());
        }
    }
    // The first item added to an empty combo becomes current, so the selection is undone and the
    // operator starts with an empty box.
    m_ui->cboCourseList->setCurrentIndex(-1);
    m_ui->cboCourseList->setEditText(QString());
}

void frmAddOtherResult::cmdOK_Click()
{
    if (!m_mainForm) {
        accept();
        return;
    }
    auto name = std::make_shared<clsNameData>();
    name->RunnerName = m_ui->txtRunnerName->text();
    name->ClubName = m_ui->txtClubName->text();
    name->EcardNo = 0;

    auto result = std::make_shared<clsOtherResultData>();
    result->CourseName = m_ui->cboCourseList->currentText();
    result->IsNotCompete = m_ui->chkNotCompete->isChecked();
    result->NameData = name;
    result->Result = StoredResult(m_ui->txtResult->text());
    result->DataIndex = 0;

    // Checked before the table is touched: on a refusal nothing has been added and the dialog
    // stays open with the typed text.
    if (RefuseUnencodable(m_mainForm->UserPrompts(), windowTitle(),
                          {name->RunnerName, name->ClubName, result->CourseName, result->Result}))
        return;

    m_mainForm->OtherDataTable()->AddOtherResultData(result);
    {
        // The inner block ends the wait cursor's life before the dialog closes. The data is
        // rebuilt before the view that shows it.
        WaitCursor wait;
        m_mainForm->RefreshData();
        m_mainForm->RefreshView(false);
    }
    accept();
}
