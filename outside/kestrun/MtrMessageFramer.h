#pragma once
// Finds the MTR's messages in the bytes of its serial line: a preamble of four 0xFF, then a
// length and type that must match (data or status) and a right check byte; a message in whose
// place a new preamble begins was cut. After a rejected message the search goes on from the byte
// after its preamble. Used by the request sequencer.
#include <QByteArray>
#include <QList>

class MtrMessageFramer
{
public:
    enum class Kind { Data, Status, Rejected };
    struct Message
    {
        Kind kind = Kind::Rejected;
        QByteArray bytes; // the whole message; empty for a rejected one
    };

    // The messages completed or rejected by these bytes, in line order.
    QList<Message> Feed(const char* bytes, qsizetype count);
    QList<Message> Feed(const QByteArray& bytes) { return Feed(bytes.constData(), bytes.size()); }
    // Forgets a message begun: a new stream.
    void Reset();

private:
    // At a preamble at m_start: a message, a rejection, or nothing yet (more bytes needed).
    bool TakeMessage(QList<Message>& out);

    QByteArray m_buffer;
    qsizetype m_start = 0; // first byte not yet searched
};
