#pragma once
// The device on the far side of the pty: an MTR answering its commands from its memory, or a
// reading unit sending cards. Driven by one text command a line; reports each event as a line.
#include "MtrCommandReader.h"
#include "MtrMemory.h"
#include "PacedPty.h"
#include <QObject>
#include <functional>
#include <set>

class DeviceSimulator : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 MtrId = 1;

    using Output = std::function<void(const QString& line)>;
    using Clock = std::function<DayTime()>;

    // An MTR over this memory, or (without one) a reading unit. now empty: the computer's time.
    DeviceSimulator(PacedPty& pty, std::optional<MtrMemory> memory, Output output, Clock now = {},
                    QObject* parent = nullptr);

    // One line of the driving commands; reports "done <line>" or "error <reason>".
    void HandleLine(const QString& line);

signals:
    // After unplug: the line is gone and the program should end.
    void Unplugged();

private:
    void Received(const QByteArray& bytes);
    void Answer(const MtrCommand& command);
    void SendRecord(quint32 package, const MtrRecord& record, std::function<void()> written = {});
    void Spool(MtrMemory::Records::const_iterator from);
    void SendCard(const QByteArray& frame, const QString& line);
    void Done(const QString& line);
    void Error(const QString& reason);
    DayTime Now() const;

    PacedPty& m_pty;
    std::optional<MtrMemory> m_memory;
    Output m_output;
    Clock m_now;
    MtrCommandReader m_commands;
    std::set<quint32> m_damageOnce;
    bool m_muted = false;
};
