/*
 * Relays each QTimer timeout as Tick; calling start again restarts the interval.
 */
#include "IntervalTimer.h"

IntervalTimer::IntervalTimer(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &IntervalTimer::Tick);
}

void IntervalTimer::Start(int intervalMs)
{
    m_timer.start(intervalMs);
}
