#include "PeerFrameAssembler.h"

#include "PeerProtocol.h"

bool PeerFrameAssembler::EndsWithFrameEnd() const
{
    return PeerProtocol::EndsWithFrameEnd(m_buffer);
}

bool PeerFrameAssembler::IsOverLimit() const
{
    return m_buffer.size() > MaxBufferBytes && !EndsWithFrameEnd();
}

std::optional<QString> PeerFrameAssembler::TakeCompleteText()
{
    if (!EndsWithFrameEnd())
        return std::nullopt;
    const QString text = PeerProtocol::FromUtf16Le(m_buffer);
    m_buffer.clear();
    return text;
}
