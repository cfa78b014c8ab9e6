/*
 * Turns the operator's choices into a filled print book while the window stays responsive. DoPrint
 * checks the choices, sets up the book and stores both as a job; a timer then calls
 * PrintNextClass, which fills one class per tick until FinishFilling prints the book or opens the
 * preview. The job is the shared state: while it exists the dialog is busy, its inputs are locked
 * and reject does nothing. An error during filling goes through StopFilling, which clears the job
 * before the message appears. Both ways of ending a job emit PrintFinished.
 */
#include "frmPrint.h"
#include "ui_frmPrint.h"

#include "ApplicationTitle.h"
#include "Orrimen2Factory.h"
#include "PrintTarget.h"
#include "Prompts.h"
#include "basOrrimenCommon.h"
#include "basOrrimenResource.h"
#include "frmPrintPreview.h"
#include "frmProgressBar.h"

#include <QCloseEvent>
#include <QRandomGenerator>

#include <cmath>
#include <exception>
#include <stdexcept>

using namespace basOrrimenResource;

namespace {

// The position in this table is the type number that the branches below test: 0 to 2 are class
// tables, 3 is the result list and 4 to 10 are charts. Reordering the entries would make a caption
// start another kind of print.
const QString* const kTypeKeys[frmPrint::TypeCount] = {
    &RES_META_CONTENTS_ANALYSIS,           &RES_META_CONTENTS_SPLITS,
    &RES_META_CONTENTS_ELAPSE,             &RES_META_CONTENTS_RESULT,
    &RES_META_CONTENTS_CHART_STANDARD,     &RES_META_CONTENTS_CHART_REALTIME,
    &RES_META_CONTENTS_CHART_RELATIVE_110, &RES_META_CONTENTS_CHART_RELATIVE_100,
    &RES_META_CONTENTS_CHART_RELATIVE_130, &RES_META_CONTENTS_CHART_SPEED_MISTAKE,
    &RES_META_CONTENTS_CHART_SPEED_PHASE,
};

const QString kPrintBookProgId = QStringLiteral("Orrimen2.clsPrintBook");
const QString kChartObjectProgId = QStringLiteral("Orrimen2.clsChartObject");
const QString kNothingToPrint = QStringLiteral("印刷するデータがありません。");

} // namespace

// m_resources is picked through m_services, not through the parameter, which has been moved from
// by then. This relies on the header declaring m_services before m_resources.
frmPrint::frmPrint(QWidget* owner, std::shared_ptr<orrimen::Root> analysisObject, Services services)
    : QDialog(owner), m_ui(std::make_unique<Ui::frmPrint>()), m_services(std::move(services)),
      m_resources(m_services.Resources ? *m_services.Resources : basOrrimenCommon::Instance()),
      m_analysisObject(std::move(analysisObject))
{
    m_ui->setupUi(this);
    // An interval of 0 fires once the event loop has handled its waiting events, so repaints and
    // close requests get through between two classes.
    m_step.setInterval(0);
    connect(&m_step, &QTimer::timeout, this, &frmPrint::PrintNextClass);

    m_resources.ApplyFont(this);
    const auto text = [this](const QString& key) { return m_resources.ResourceText(key, false); };
    setWindowTitle(text(RES_WINDOW_PRINT));
    m_ui->lblType->setText(text(RES_LABEL_PRINT_CONTENTS));
    m_ui->lblClass->setText(text(RES_LABEL_TARGET_CLASS));
    m_ui->chkEachClass->setText(text(RES_LABEL_PAGE_BREAK_BY_CLASS));
    m_ui->cmdPreview->setText(text(RES_BUTTON_PREVIEW));
    m_ui->cmdOK->setText(text(RES_BUTTON_OK));
    m_ui->cmdCancel->setText(text(RES_BUTTON_CANCEL));

    m_ui->lstClass->setSystemObject(m_analysisObject);

    for (int type = 0; type < TypeCount; ++type)
        m_ui->cboType->addItem(text(*kTypeKeys[type]), type);
    SelectType(0);

    connect(m_ui->cboType, &QComboBox::activated, this, &frmPrint::cboType_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] { DoPrint(false); });
    connect(m_ui->cmdPreview, &QPushButton::clicked, this, [this] { DoPrint(true); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

frmPrint::~frmPrint() = default;

frmPrint* frmPrint::OpenForPrintCommand(QWidget* owner, std::shared_ptr<orrimen::Root> analysisObject,
                                        Services services)
{
    auto* dialog = new frmPrint(owner, std::move(analysisObject), std::move(services));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->ClassList().SelectAll();
    dialog->m_ui->chkEachClass->setChecked(true);
    // Type 3 leaves the tick set above and lets the operator clear it; a chart type would lock it.
    dialog->SelectType(3);
    dialog->show();
    return dialog;
}

ctlClassList& frmPrint::ClassList() const { return *m_ui->lstClass; }

int frmPrint::SelectedType() const { return m_ui->cboType->currentData().toInt(); }

// A type that is not in the list leaves the selection and the panel as they are. Setting the index
// in code does not emit activated, so the handler is called directly.
void frmPrint::SelectType(int type)
{
    const int index = m_ui->cboType->findData(type);
    if (index < 0)
        return;
    m_ui->cboType->setCurrentIndex(index);
    cboType_Click();
}

// Opens only the settings that the type uses and puts a locked layout count back to 1. The result
// list keeps the second count open and the charts the first; both preset an orientation the
// operator may still change.
void frmPrint::cboType_Click()
{
    PrinterSetting& panel = *m_ui->prtSetting;
    const int type = SelectedType();
    panel.setEnablePanel(true);
    panel.setEnablePrinter(true);
    panel.setEnablePaper(true);
    if (type <= 2) {
        panel.setEnableOrientation(false);
        panel.setEnableLayout1(false);
        panel.setEnableLayout2(false);
        panel.setLayoutCount1(1);
        panel.setLayoutCount2(1);
        m_ui->chkEachClass->setEnabled(true);
    } else if (type == 3) {
        panel.setEnableOrientation(true);
        panel.setEnableLayout1(false);
        panel.setEnableLayout2(true);
        panel.setLayoutCount1(1);
        panel.setOrientation(1);
        m_ui->chkEachClass->setEnabled(true);
    } else {
        panel.setEnableOrientation(true);
        panel.setEnableLayout1(true);
        panel.setEnableLayout2(false);
        panel.setLayoutCount2(1);
        panel.setOrientation(2);
        // PrintClass does not pass the new-page flag on for charts, so the box is shown ticked and
        // locked. The tick remains when another type is chosen afterwards.
        m_ui->chkEachClass->setChecked(true);
        m_ui->chkEachClass->setEnabled(false);
    }
}

// Turns a null result into an exception, so callers can use the object at once. Both callers run
// under a try block in a slot, which turns the exception into a message.
std::shared_ptr<orrimen::Object> frmPrint::CreateObject(const QString& progId)
{
    std::shared_ptr<orrimen::Object> object;
    QString reason;
    if (m_services.CreateObject)
        object = m_services.CreateObject(progId);
    else
        object = Orrimen2Factory().CreateObject(progId, &reason);
    if (!object)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(progId, reason).toStdString());
    return object;
}

void frmPrint::DoPrint(bool IsPreview)
{
    if (IsBusy())
        return;
    try {
        const std::shared_ptr<orrimen::Object> object = CreateObject(kPrintBookProgId);
        // The pointer shares ownership of the object but points to its print book interface. It
        // tests as null when the object has no such interface, even though it still holds the
        // object.
        std::shared_ptr<orrimen::PrintBook> book(object, object->asPrintBook());
        if (!book)
            throw std::runtime_error(kPrintBookProgId.toStdString());

        const PrinterSetting& panel = *m_ui->prtSetting;
        const float margin = SelectedType() <= 2 ? 10.0F : 15.0F;
        book->SetupPage(panel.PrinterName(), panel.PaperSize(), panel.Orientation(), margin, margin, margin, margin,
                        panel.PrintScale());
        book->SetupLayout(panel.LayoutCount1(), panel.LayoutCount2(), 10.0F, 10.0F);

        // The job is built in a local and moved into m_job as the last step. A failure or an empty
        // selection before that leaves the dialog idle with its inputs open.
        Job job{book, IsPreview, {}, 0};
        for (int i = 0; i < ClassList().ClassCount(); ++i)
            if (ClassList().Selected(i))
                job.classes.push_back(i);
        if (job.classes.empty()) {
            ShowError(m_resources.ResourceText(RES_MESSAGE_PLEASE_SELECT_CLASS, false));
            return;
        }
        m_job = std::move(job);
    } catch (const std::exception& error) {
        ShowError(QString::fromStdString(error.what()));
        return;
    }

    // Nothing the operator changes may reach the classes still to come.
    SetInputsEnabled(false);
    setCursor(Qt::WaitCursor);
    repaint();
    m_progress = new frmProgressBar(this, m_resources);
    m_progress->setPercent(0);
    m_progress->show();
    m_progress->repaint();
    m_step.start();
}

void frmPrint::PrintNextClass()
{
    if (!m_job || m_job->done >= m_job->classes.size()) {
        m_step.stop();
        return;
    }
    try {
        // The type and the box are read again for each class because the job does not hold them;
        // the locked inputs keep them the same throughout the book.
        PrintClass(m_job->classes[m_job->done], SelectedType(), m_ui->chkEachClass->isChecked());
    } catch (const std::exception& error) {
        // The job and timer must be gone before the box opens, or its event loop could let the
        // next tick run on a failed book.
        StopFilling();
        ShowError(QString::fromStdString(error.what()));
        return;
    }
    ++m_job->done;
    const std::size_t selected = m_job->classes.size();
    // Rounds to the nearest whole number: with 3 classes the steps are 33, 67 and 100. The divisor
    // cannot be 0, since DoPrint starts no job without classes.
    const int percent = int(std::nearbyint(double(m_job->done) * 100.0 / double(selected)));
    m_progress->setPercent(percent);
    const bool full = m_job->done == selected;
    emit ClassPrinted(percent);
    // A close during the signal has stopped the filling.
    if (m_job && full)
        FinishFilling();
}

// Adds one class to the job's book; index is the row in the class list. Failures leave as
// exceptions for PrintNextClass to handle.
void frmPrint::PrintClass(int index, int type, bool newPage)
{
    const std::shared_ptr<orrimen::PrintManager> manager = m_analysisObject->GetPrintManager();
    if (!manager)
        throw std::runtime_error("GetPrintManager");
    const std::shared_ptr<orrimen::PrintBook>& book = m_job->book;
    if (type <= 2) {
        manager->PrintClassTable(ClassList().AnalysisData(index), book, type, newPage, 0.8F, 0, 0, 0);
    } else if (type == 3) {
        manager->PrintResultList(ClassList().ResultData(index), book, 1.5F, newPage, 0, 0);
    } else {
        const std::shared_ptr<orrimen::Object> object = CreateObject(kChartObjectProgId);
        std::shared_ptr<orrimen::ChartObject> chart(object, object->asChartObject());
        if (!chart)
            throw std::runtime_error(kChartObjectProgId.toStdString());
        const ChartPlacement::RandomSource random =
            m_services.Random ? m_services.Random : [] { return QRandomGenerator::global()->generateDouble(); };
        ChartPlacement::PlaceClass(*manager, ClassList().AnalysisData(index), chart, book, type, random);
    }
}

void frmPrint::FinishFilling()
{
    m_step.stop();
    // Taking the job out ends the busy state before any signal, box or close. With m_job still
    // set, close would run StopFilling and emit PrintFinished a second time.
    Job job = std::move(*m_job);
    m_job.reset();
    delete m_progress;
    m_progress = nullptr;
    repaint();
    unsetCursor();
    SetInputsEnabled(true);

    if (job.isPreview) {
        // The preview belongs to the main window: the dialog closes first.
        QWidget* owner = parentWidget();
        // Copied before the signal and the close, so that what follows needs no member of a dialog
        // that deletes itself on closing.
        const std::shared_ptr<Prompts> prompts = m_services.UserPrompts;
        basOrrimenCommon* resources = &m_resources;
        emit PrintFinished();
        close();
        auto* preview = new frmPrintPreview(owner, prompts, resources);
        preview->DataSet(job.book);
        return;
    }
    if (job.book->PageCount() == 0) {
        // Every selected class was left out (a real-time chart without start times): say so, and
        // stay open for another choice.
        const std::shared_ptr<Prompts> prompts = m_services.UserPrompts;
        const QString title = windowTitle();
        emit PrintFinished();
        prompts->Message(kNothingToPrint, title, Prompts::Icon::Exclamation);
        return;
    }
    try {
        // A false result ends the attempt without a message and leaves the dialog open.
        if (!PrintTarget::Prepare(*job.book, *m_services.UserPrompts)) {
            emit PrintFinished();
            return;
        }
        job.book->PrintOut(1, 0);
    } catch (const std::exception& error) {
        emit PrintFinished();
        // The dialog stays open, so the operator can change the printer and try again.
        ShowError(QString::fromStdString(error.what()));
        return;
    }
    emit PrintFinished();
    close();
}

// Does nothing without a job, so it can be called at any time. The job is cleared before the
// inputs return and before listeners hear the signal.
void frmPrint::StopFilling()
{
    if (!m_job)
        return;
    m_step.stop();
    m_job.reset();
    delete m_progress;
    m_progress = nullptr;
    unsetCursor();
    SetInputsEnabled(true);
    emit PrintFinished();
}

// Locks or frees all inputs together, Cancel included. After a result list (type 3) the new-page
// box opens again; after type 4 it stays locked.
void frmPrint::SetInputsEnabled(bool enabled)
{
    m_ui->cboType->setEnabled(enabled);
    m_ui->lstClass->setEnabled(enabled);
    m_ui->prtSetting->setEnabled(enabled);
    m_ui->cmdPreview->setEnabled(enabled);
    m_ui->cmdOK->setEnabled(enabled);
    m_ui->cmdCancel->setEnabled(enabled);
    // The new-page box stays locked for the chart types.
    m_ui->chkEachClass->setEnabled(enabled && SelectedType() <= 3);
}

void frmPrint::ShowError(const QString& text)
{
    // A box may let the main window close (and delete) the dialog: keep the prompts alive.
    const std::shared_ptr<Prompts> prompts = m_services.UserPrompts;
    prompts->Message(text, ApplicationTitle(), Prompts::Icon::Critical);
}

void frmPrint::closeEvent(QCloseEvent* event)
{
    if (IsBusy()) {
        // The operator's close box waits for the book; the main window's close stops it.
        if (event->spontaneous()) {
            event->ignore();
            return;
        }
        // This must come before the base handler, which calls reject: with a job still present,
        // reject would refuse and the dialog would stay open.
        StopFilling();
    }
    QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the busy check is needed here as well.
void frmPrint::reject()
{
    if (IsBusy())
        return;
    QDialog::reject();
}
