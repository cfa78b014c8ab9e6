#include "PeerProtocol.h"

#include <QtEndian>

namespace PeerProtocol {

QByteArray ToUtf16Le(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), out + 2 * i);
    return bytes;
}

QString FromUtf16Le(const QByteArray& bytes)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(in + 2 * i));
    return text;
}

QString FrameText(const QString& command, const QString& key, const QString& value)
{
    return command + FieldMarker + key + FieldMarker + value + FrameEnd;
}

QByteArray EncodeFrame(const QString& command, const QString& key, const QString& value)
{
    return ToUtf16Le(FrameText(command, key, value));
}

bool EndsWithFrameEnd(const QByteArray& bytes)
{
    static const QByteArray end = ToUtf16Le(FrameEnd);
    return bytes.endsWith(end);
}

QList<Message> ParseMessages(const QString& text)
{
    QList<Message> messages;
    const QStringList pieces = text.split(FrameEnd, Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        const QStringList fields = piece.split(FieldMarker, Qt::KeepEmptyParts);
        if (fields.size() < 3)
            continue;
        messages.append({fields.at(0), fields.at(1), fields.at(2)});
    }
    return messages;
}

qsizetype CountMarkers(const QString& text)
{
    qsizetype count = 0;
    for (const QString& marker : {FieldMarker, FrameEnd, SubFieldMarker}) {
        for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1))
            ++count;
    }
    return count;
}

bool RequestTravelsIntact(const QString& key, qint32 requestId, const QString& targetValue,
                          const QString& optionValue)
{
    // Two field markers, the frame end and three sub-field markers are the builder's own.
    return CountMarkers(FrameText(RequestData, key, BuildRequestValue(requestId, targetValue, optionValue))) == 6;
}

bool AnswerTravelsIntact(const QString& key, qint32 requestId, const QString& answerValue)
{
    // Two field markers, the frame end and one sub-field marker.
    return CountMarkers(FrameText(AnswerData, key, BuildAnswerValue(requestId, answerValue))) == 4;
}

std::optional<qint32> ParseRequestId(const QString& text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative)
        i = 1;
    // Held as the magnitude, with room for one step past the 32-bit range before stopping.
    qint64 magnitude = 0;
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            break;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return qint32(negative ? -magnitude : magnitude);
}

QString BuildRequestValue(qint32 requestId, const QString& targetValue, const QString& optionValue)
{
    return QString::number(requestId) + SubFieldMarker + targetValue + SubFieldMarker + optionValue
           + SubFieldMarker + QStringLiteral("-1");
}

std::optional<Request> ParseRequestValue(const QString& value)
{
    const QStringList parts = value.split(SubFieldMarker, Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    const std::optional<qint32> id = ParseRequestId(parts.at(0));
    if (!id)
        return std::nullopt;
    return Request{*id, parts.at(1), parts.at(2)};
}

QString BuildAnswerValue(qint32 requestId, const QString& answerValue)
{
    return QString::number(requestId) + SubFieldMarker + answerValue;
}

std::optional<Answer> ParseAnswerValue(const QString& value)
{
    const QStringList parts = value.split(SubFieldMarker, Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    const std::optional<qint32> id = ParseRequestId(parts.at(0));
    if (!id)
        return std::nullopt;
    return Answer{*id, parts.at(1)};
}

} // namespace PeerProtocol
