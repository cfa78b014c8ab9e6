/*
 * Cuts a byte stream into messages, keeping what is unfinished in m_buffer between calls. Feed
 * looks for a preamble from m_start and lets TakeMessage judge what follows; true means m_start
 * has moved on and the search continues, false means more bytes are needed and the rest is kept.
 */
#include "MtrMessageFramer.h"
#include "MtrProtocol.h"

using namespace MtrProtocol;

namespace {

// The first four 0xFF in [from, end), or end.
qsizetype FindPreamble(const QByteArray& b, qsizetype from, qsizetype end)
{
    int run = 0;
    for (qsizetype i = from; i < end; ++i) {
        if (quint8(b[i]) == 0xFF) {
            if (++run == PreambleSize)
                return i + 1 - PreambleSize;
        } else {
            run = 0;
        }
    }
    return end;
}

} // namespace

QList<MtrMessageFramer::Message> MtrMessageFramer::Feed(const char* bytes, qsizetype count)
{
    m_buffer.append(bytes, count);
    QList<Message> out;
    for (;;) {
        const qsizetype at = FindPreamble(m_buffer, m_start, m_buffer.size());
        if (at == m_buffer.size()) {
            // Keep a tail of 0xFF that may begin a preamble.
            qsizetype keep = 0;
            // Three at most: after a buffer ending in 00 FF FF two bytes stay, and FF FF at the
            // start of the next call completes the preamble.
            while (keep < PreambleSize - 1 && keep < m_buffer.size()
                   && quint8(m_buffer[m_buffer.size() - 1 - keep]) == 0xFF)
                ++keep;
            m_buffer.remove(0, m_buffer.size() - keep);
            m_start = 0;
            return out;
        }
        m_start = at;
        if (!TakeMessage(out)) {
            m_buffer.remove(0, m_start);
            m_start = 0;
            return out;
        }
    }
}

bool MtrMessageFramer::TakeMessage(QList<Message>& out)
{
    const qsizetype have = m_buffer.size() - m_start;
    const auto reject = [&] {
        out.append({Kind::Rejected, {}});
        // One byte and not the whole size, so a good message that begins inside the rejected one's
        // place is still found.
        m_start += 1;
        return true;
    };
    if (have < 6)
        return false;
    const quint8 length = quint8(m_buffer[m_start + 4]);
    if (length == 0xFF) {
        // A longer run of 0xFF: the preamble is its last four.
        m_start += 1;
        return true;
    }
    const char type = m_buffer[m_start + 5];
    int size = 0;
    Kind kind = Kind::Data;
    if (length == DataLength && type == DataType) {
        size = DataMessageSize;
    } else if (length == StatusLength && type == StatusType) {
        size = StatusMessageSize;
        kind = Kind::Status;
    } else {
        return reject();
    }
    // A preamble inside the message's place: this one was cut.
    const qsizetype end = m_start + std::min<qsizetype>(size, have);
    // Tested before the size, so a cut message is rejected as soon as the next preamble shows.
    if (FindPreamble(m_buffer, m_start + PreambleSize, end) != end)
        return reject();
    if (have < size)
        return false;
    const char* m = m_buffer.constData() + m_start;
    // The sum covers everything before the check byte, preamble included; the last byte, after it,
    // is not tested.
    if (CheckByte(m, size - 2) != quint8(m[size - 2]))
        return reject();
    out.append({kind, m_buffer.mid(m_start, size)});
    m_start += size;
    return true;
}

void MtrMessageFramer::Reset()
{
    m_buffer.clear();
    m_start = 0;
}
