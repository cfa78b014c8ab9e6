/*
 * Unpacks a series colour from its integer, lowest byte red (33023 gives 255, 128, 0), and stores
 * it per runner, replacing an earlier one.
 */
#include "clsLapChartObject.h"

void clsLapChartObject::SetSeriesStyle(int runnerIndex, qint32 colour, int lineWidth, int style)
{
    Q_UNUSED(lineWidth);
    Q_UNUSED(style);
    // red + 256 × green + 65536 × blue
    m_colours.insert(runnerIndex, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}
