#include "PeerFrameAssembler.h"

#include "PeerProtocol.h"

#include <algorithm>

void PeerFrameAssembler::Append(const QByteArray& bytes)
{
    if (IsOverLimit())
        return;
    static const QByteArray end = PeerProtocol::ToUtf16Le(PeerProtocol::FrameEnd);
    const qsizetype oldSize = m_buffer.size();
    m_buffer.append(bytes);
    // Only the new bytes and a frame end reaching back into the old ones need a look; ends are
    // found left to right without overlapping, as the text is later split.
    qsizetype from = std::max(m_frameStart, oldSize - end.size() + 1);
    for (qsizetype at = m_buffer.indexOf(end, from); at >= 0; at = m_buffer.indexOf(end, from)) {
        from = at + end.size();
        if (from - m_frameStart > MaxFrameBytes) {
            m_overLimitAt = m_frameStart;
            return;
        }
        m_frameStart = from;
    }
    if (m_buffer.size() - m_frameStart > MaxFrameBytes)
        m_overLimitAt = m_frameStart;
}

void PeerFrameAssembler::Clear()
{
    m_buffer.clear();
    m_frameStart = 0;
    m_overLimitAt = -1;
}

std::optional<QString> PeerFrameAssembler::TakeCompleteText()
{
    if (IsOverLimit()) {
        const QByteArray before = m_buffer.left(m_overLimitAt);
        m_buffer.clear();
        m_frameStart = m_overLimitAt = 0;
        if (before.isEmpty())
            return std::nullopt;
        return PeerProtocol::FromUtf16Le(before);
    }
    if (!PeerProtocol::EndsWithFrameEnd(m_buffer))
        return std::nullopt;
    const QString text = PeerProtocol::FromUtf16Le(m_buffer);
    m_buffer.clear();
    m_frameStart = 0;
    return text;
}
