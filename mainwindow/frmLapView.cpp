#include "frmLapView.h"

#include "FailureOf.h"
#include "Prompts.h"
#include "ctlOrrimenView.h"
#include "Twips.h"

#include <QResizeEvent>

#include <cmath>

namespace {

constexpr double PanelMargin = 60; // twips from each inner edge

} // namespace

frmLapView::frmLapView(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_pnlLapView(new ctlOrrimenView(prompts, this))
{
    setObjectName(QStringLiteral("frmLapView"));
    setWindowTitle(QStringLiteral("ラップ解析"));
    m_pnlLapView->setObjectName(QStringLiteral("pnlLapView"));
    resize(640, 480);
}

frmLapView::~frmLapView() = default;

void frmLapView::SetData(std::shared_ptr<orrimen::Root> Orrimen2System)
{
    if (const auto failure = FailureOf([&] { m_pnlLapView->setOrrimen2Object(std::move(Orrimen2System)); }))
        m_prompts.Message(*failure, windowTitle(), Prompts::Icon::Critical);
}

void frmLapView::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const double innerWidth = width() * TwipsPerPixel;
    const double innerHeight = height() * TwipsPerPixel;
    if (innerWidth <= 2 * PanelMargin || innerHeight <= 2 * PanelMargin)
        return;
    const int margin = int(std::lround(PanelMargin / TwipsPerPixel));
    m_pnlLapView->setGeometry(margin, margin, width() - 2 * margin, height() - 2 * margin);
}
