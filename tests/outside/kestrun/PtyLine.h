#pragma once
// A pseudo-terminal standing in for a reading unit's serial line: the test writes the unit's
// bytes into the master, the reading service opens the slave through a link of its own.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class PtyLine
{
public:
    PtyLine();
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    // A link to the slave in a folder of this line's own. The serial port locks the path it is
    // given, so a unique path keeps the lock apart from any other process that once had or
    // still has a pty of the same number.
    QString SlavePath() const { return m_linkPath; }
    bool Write(const QByteArray& bytes);
    // The unit goes away: the slave side sees the line end.
    void CloseMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QTemporaryDir m_dir;
    QString m_linkPath;
};
