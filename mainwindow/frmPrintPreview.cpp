/*
 * Shows one sheet of a print book at a time and passes the book on for printing. DataSet must come
 * first, because the other steps use the book it stores. The page and zoom buttons change the
 * sheet number or the book's zoom ratio and then call ShowPage, which draws the sheet and sets
 * which page buttons are usable. The zoom is kept in the book, not in the window.
 */
#include "frmPrintPreview.h"
#include "ui_frmPrintPreview.h"

#include "ApplicationTitle.h"
#include "PrintTarget.h"
#include "Prompts.h"
#include "WaitCursor.h"
#include "basOrrimenCommon.h"
#include "basOrrimenResource.h"
#include "Twips.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace basOrrimenResource;

namespace {

// Zooming doubles or halves from 0.5, so the steps are 0.25, 0.5, 1 and 2. A float holds these
// exactly, which lets the limits be compared directly.
constexpr float MaxZoom = 2.0F;
constexpr float MinZoom = 0.25F;

} // namespace

frmPrintPreview::frmPrintPreview(QWidget* owner, std::shared_ptr<Prompts> prompts, basOrrimenCommon* resources)
    : QDialog(owner), m_ui(std::make_unique<Ui::frmPrintPreview>()), m_prompts(std::move(prompts)),
      m_resources(resources ? *resources : basOrrimenCommon::Instance())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);

    m_resources.ApplyFont(this);
    const auto text = [this](const QString& key) { return m_resources.ResourceText(key, false); };
    setWindowTitle(text(RES_WINDOW_PREVIEW));
    m_ui->cmdBack->setText(text(RES_BUTTON_BEFORE_PAGE));
    m_ui->cmdNext->setText(text(RES_BUTTON_NEXT_PAGE));
    m_ui->cmdLarge->setText(text(RES_BUTTON_ZOOM_IN));
    m_ui->cmdSmall->setText(text(RES_BUTTON_ZOOM_OUT));
    m_ui->cmdOK->setText(text(RES_BUTTON_EXECUTE_PRINT));
    m_ui->cmdCancel->setText(text(RES_BUTTON_CANCEL));

    connect(m_ui->cmdBack, &QPushButton::clicked, this, &frmPrintPreview::cmdBack_Click);
    connect(m_ui->cmdNext, &QPushButton::clicked, this, &frmPrintPreview::cmdNext_Click);
    connect(m_ui->cmdLarge, &QPushButton::clicked, this, &frmPrintPreview::cmdLarge_Click);
    connect(m_ui->cmdSmall, &QPushButton::clicked, this, &frmPrintPreview::cmdSmall_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmPrintPreview::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

frmPrintPreview::~frmPrintPreview() = default;

void frmPrintPreview::DataSet(std::shared_ptr<orrimen::PrintBook> PrintBook)
{
    m_book = std::move(PrintBook);
    m_currentSheet = 1;
    // Real division rounded down: an empty book has 0 sheets.
    const double perSheet = double(std::max(m_book->ColCount(), 1)) * double(std::max(m_book->RowCount(), 1));
    // With 2 columns and 1 row, 5 pages give floor(4 / 2) + 1 = 3 sheets. No pages give
    // floor(-0.5) + 1 = 0, where integer division would give 1.
    m_sheetCount = int(std::floor(double(m_book->PageCount() - 1) / perSheet)) + 1;
    m_book->setPreviewZoomRatio(0.5F);
    ShowPage();
    // Modality has to be set before show, as it has no effect on a window already visible.
    setWindowModality(Qt::ApplicationModal);
    show();
}

// Button states come first, since the page handlers do no range check and rely on them. With 0
// sheets both buttons are off.
void frmPrintPreview::ShowPage()
{
    m_ui->cmdNext->setEnabled(m_currentSheet < m_sheetCount);
    m_ui->cmdBack->setEnabled(m_currentSheet > 1);
    m_ui->lblInfo->setText(QStringLiteral("%1 / %2").arg(m_currentSheet).arg(m_sheetCount));
    m_ui->lblZoom->setText(QString::number(double(m_book->PreviewZoomRatio()) * 100) + QStringLiteral("%"));

    QString failure;
    {
        // The wait cursor lives only in this block, so it ends before an error box opens. The
        // error text is kept until then.
        const WaitCursor wait;
        repaint();
        try {
            m_book->ShowPreview(m_ui->picPreview->Canvas(), m_currentSheet);
        } catch (const std::exception& error) {
            failure = QString::fromStdString(error.what());
        }
        m_ui->picPreview->Redraw();
    }
    if (!failure.isEmpty())
        ShowError(failure);
}

void frmPrintPreview::cmdBack_Click()
{
    --m_currentSheet;
    ShowPage();
}

void frmPrintPreview::cmdNext_Click()
{
    ++m_currentSheet;
    ShowPage();
}

void frmPrintPreview::cmdLarge_Click()
{
    if (m_book->PreviewZoomRatio() >= MaxZoom)
        return;
    m_book->setPreviewZoomRatio(m_book->PreviewZoomRatio() * 2);
    ShowPage();
}

void frmPrintPreview::cmdSmall_Click()
{
    if (m_book->PreviewZoomRatio() <= MinZoom)
        return;
    m_book->setPreviewZoomRatio(m_book->PreviewZoomRatio() / 2);
    ShowPage();
}

void frmPrintPreview::cmdOK_Click()
{
    try {
        // A false result leaves the preview open and prints nothing.
        if (!PrintTarget::Prepare(*m_book, *m_prompts))
            return;
        m_book->Execute();
    } catch (const std::exception& error) {
        // The preview stays open, so the operator can try another way.
        ShowError(QString::fromStdString(error.what()));
        return;
    }
    close();
}

void frmPrintPreview::ShowError(const QString& text)
{
    m_prompts->Message(text, ApplicationTitle(), Prompts::Icon::Critical);
}

void frmPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    const double width = event->size().width() * TwipsPerPixel;
    const double height = event->size().height() * TwipsPerPixel;
    // Skips sizes too small for the margins below, which would otherwise leave the picture little
    // or no room.
    if (width <= 1000 || height <= 1000)
        return;
    // The picture keeps 60 twips free at the left, right and bottom and 420 at the top, hence 120
    // and 480. A window of 6000 by 4000 twips gives a picture of 5880 by 3520.
    m_ui->picPreview->setGeometry(int(std::lround(60 / TwipsPerPixel)), int(std::lround(420 / TwipsPerPixel)),
                                  int(std::lround((width - 120) / TwipsPerPixel)),
                                  int(std::lround((height - 480) / TwipsPerPixel)));
}
