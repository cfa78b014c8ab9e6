#pragma once
// A pseudo-terminal standing in for a reading unit's serial line: the test writes the unit's
// bytes into the master, the reading service opens the slave's path.
#include <QByteArray>
#include <QString>

class PtyLine
{
public:
    PtyLine();
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    QString SlavePath() const { return m_slavePath; }
    bool Write(const QByteArray& bytes);
    // The unit goes away: the slave side sees the line end.
    void CloseMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
