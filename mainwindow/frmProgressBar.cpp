/*
 * Draws a framed bar from a width in twips that setPercent stores and paintEvent converts to
 * pixels.
 */
#include "frmProgressBar.h"

#include "basOrrimenCommon.h"
#include "basOrrimenResource.h"
#include "Twips.h"

#include <QPainter>

using namespace basOrrimenResource;

namespace {


QRectF TwipsRect(double left, double top, double width, double height)
{
    return QRectF(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

} // namespace

// The window hints give a title without a close button. The size is the frame plus its margin on
// both sides: 4515 by 375 twips.
frmProgressBar::frmProgressBar(QWidget* owner, basOrrimenCommon& resources)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmProgressBar"));
    resources.ApplyFont(this);
    setWindowTitle(resources.ResourceText(RES_MESSAGE_PLEASE_WAIT, false));
    setFixedSize(int((Left * 2 + FullWidth) / TwipsPerPixel), int((Top * 2 + Height) / TwipsPerPixel));
}

void frmProgressBar::setPercent(qint32 NewValue)
{
    m_barWidth = double(NewValue) * FullWidth / 100.0;
    // Paints at once instead of waiting for the event loop, which the filling of the next class
    // would hold up. At 50 the bar is 2197.5 twips wide.
    repaint();
}

void frmProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(TwipsRect(Left, Top, FullWidth, Height));
    if (m_barWidth > 0)
        painter.fillRect(TwipsRect(Left, Top, m_barWidth, Height), QColor(0x00, 0x00, 0x80));
}
