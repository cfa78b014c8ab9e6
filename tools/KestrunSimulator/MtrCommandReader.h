#pragma once
// Splits the bytes the MTR receives into commands: "/" and two letters, then the command's
// binary arguments. Bytes that form no command come out as one unknown command up to the next "/".
#include <QByteArray>
#include <QList>
#include <QString>

struct MtrCommand
{
    QByteArray name; // "ST", "SB", ...; empty for bytes that form no command
    QByteArray bytes; // everything received for it, "/" included

    quint32 Number() const; // the 4-byte argument of SB and GB, least significant byte first
    // As it is logged: "/SB 1234", "/SC 27 1 2 18 30 0", "? 2f5858".
    QString Text() const;
};

class MtrCommandReader
{
public:
    // The commands completed by these bytes; a command still missing bytes waits for them.
    QList<MtrCommand> Feed(const QByteArray& bytes);

private:
    QByteArray m_pending;
};
