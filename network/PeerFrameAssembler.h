#pragma once
// Receive buffer of one peer connection: collects raw bytes and gives the whole buffer as text
// once it ends exactly with a frame end. Used by ctlSimpleNetwork, one per slot and link.
#include <QByteArray>
#include <QString>
#include <optional>

class PeerFrameAssembler
{
public:
    // A buffer longer than this that does not end with a frame end closes its connection.
    static constexpr qsizetype MaxBufferBytes = 1024 * 1024;

    void Append(const QByteArray& bytes) { m_buffer.append(bytes); }
    qsizetype Size() const { return m_buffer.size(); }
    void Clear() { m_buffer.clear(); }

    bool EndsWithFrameEnd() const;
    // True when the bytes so far exceed the limit without a frame end to handle them.
    bool IsOverLimit() const;
    // The whole buffer decoded from its first byte, leaving the buffer empty; nothing (and the
    // buffer kept) while it does not end with a frame end.
    std::optional<QString> TakeCompleteText();

private:
    QByteArray m_buffer;
};
