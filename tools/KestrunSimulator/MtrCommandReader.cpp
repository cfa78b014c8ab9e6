/*
 * Collects received bytes in m_pending and cuts commands off its front, using the argument length
 * that belongs to each name. Whatever is still incomplete stays there for the next Feed, so
 * commands may arrive split at any byte.
 */
#include "MtrCommandReader.h"
#include <QStringList>
#include <optional>

namespace {

// The length of a known command's arguments.
std::optional<int> ArgumentSize(const QByteArray& name)
{
    if (name == "ST" || name == "SA" || name == "CL" || name == "NS")
        return 0;
    if (name == "SB" || name == "GB")
        return 4;
    if (name == "SC")
        return 6;
    return std::nullopt;
}

} // namespace

quint32 MtrCommand::Number() const
{
    quint32 value = 0;
    // Stops at the end of bytes, so a command without arguments gives 0.
    for (int i = 0; i < 4 && 3 + i < bytes.size(); ++i)
        value |= quint32(quint8(bytes[3 + i])) << (8 * i);
    return value;
}

QString MtrCommand::Text() const
{
    if (name.isEmpty())
        return QStringLiteral("? ") + QString::fromLatin1(bytes.toHex());
    QString text = QLatin1Char('/') + QString::fromLatin1(name);
    if (name == "SB" || name == "GB")
        text += QStringLiteral(" %1").arg(Number());
    else if (name == "SC") {
        for (int i = 3; i < bytes.size(); ++i)
            text += QStringLiteral(" %1").arg(quint8(bytes[i]));
    }
    return text;
}

QList<MtrCommand> MtrCommandReader::Feed(const QByteArray& bytes)
{
    m_pending += bytes;
    QList<MtrCommand> commands;
    while (!m_pending.isEmpty()) {
        if (m_pending[0] == '/') {
            if (m_pending.size() < 3)
                break;
            const QByteArray name = m_pending.mid(1, 2);
            if (const auto arguments = ArgumentSize(name)) {
                if (m_pending.size() < 3 + *arguments)
                    break;
                // Arguments are taken by count, so a byte among them that equals "/" does not
                // start a new command.
                commands.append({name, m_pending.left(3 + *arguments)});
                m_pending.remove(0, 3 + *arguments);
                continue;
            }
        }
        // The search starts at 1 because a "/" at 0 has already failed to form a command; finding
        // it again would remove nothing and loop forever. "/XX/ST" gives the unknown "/XX" and
        // then ST.
        qsizetype next = m_pending.indexOf('/', 1);
        if (next < 0)
            next = m_pending.size();
        commands.append({QByteArray(), m_pending.left(next)});
        m_pending.remove(0, next);
    }
    return commands;
}
