#pragma once
// Receive buffer of one peer connection: collects raw bytes and gives the whole buffer as text
// once it ends exactly with a frame end. Used by ctlSimpleNetwork, one per slot and link.
#include <QByteArray>
#include <QString>
#include <optional>

class PeerFrameAssembler
{
public:
    // The longest frame, its end included; a longer one closes its connection. Complete frames
    // waiting in the buffer do not count towards the one being received.
    static constexpr qsizetype MaxFrameBytes = 1024 * 1024;

    // Bytes that come after a frame went past the bound are dropped.
    void Append(const QByteArray& bytes);
    qsizetype Size() const { return m_buffer.size(); }
    void Clear();

    // True once a frame has gone past the bound, whether it is complete or still being received.
    bool IsOverLimit() const { return m_overLimitAt >= 0; }
    // The whole buffer decoded from its first byte, leaving the buffer empty; nothing (and the
    // buffer kept) while it does not end with a frame end. Once over the bound: the complete
    // frames before the long one, once, and the rest is dropped.
    std::optional<QString> TakeCompleteText();

private:
    QByteArray m_buffer;
    // Where the frame being received begins: just after the last frame end found.
    qsizetype m_frameStart = 0;
    // Where the frame that went past the bound begins; -1 while none did.
    qsizetype m_overLimitAt = -1;
};
