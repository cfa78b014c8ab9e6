#pragma once
// A repeating timer that a restart puts a full interval off; the MTR manager's pop-up runs on
// one, and tests hand in one that they tick themselves.
#include <QObject>
#include <QTimer>

class IntervalTimer : public QObject
{
    Q_OBJECT
public:
    explicit IntervalTimer(QObject* parent = nullptr);

    // Starts, or restarts a running timer, so the next tick comes intervalMs later.
    virtual void Start(int intervalMs);
    virtual bool IsActive() const { return m_timer.isActive(); }
    virtual int Interval() const { return m_timer.interval(); }

signals:
    void Tick();

private:
    QTimer m_timer;
};
