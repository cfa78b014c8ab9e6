/*
 * Hosts one analysis panel in a dialog and passes it the analysis object, turning a failure of
 * that hand-over into a message under the window's title.
 */
#include "frmLapView.h"
#include "ui_frmLapView.h"

#include "FailureOf.h"
#include "Prompts.h"
#include "ctlOrrimenView.h"

frmLapView::frmLapView(Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmLapView>())
    , m_prompts(prompts)
    , m_pnlLapView(new ctlOrrimenView(prompts, this))
{
    ui->setupUi(this);
    m_pnlLapView->setObjectName(QStringLiteral("pnlLapView"));
    // Needs setupUi first, which creates this layout.
    ui->layLapView->addWidget(m_pnlLapView);
}

frmLapView::~frmLapView() = default;

void frmLapView::SetData(std::shared_ptr<orrimen::Root> Orrimen2System)
{
    if (const auto failure = FailureOf([&] { m_pnlLapView->setOrrimen2Object(std::move(Orrimen2System)); }))
        m_prompts.Message(*failure, windowTitle(), Prompts::Icon::Critical);
}
