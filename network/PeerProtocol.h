#pragma once
// The peer protocol's pure pieces: frame bytes (UTF-16LE text, no BOM, no length), message and
// value parsers, request ids. ctlSimpleNetwork builds on them; nothing here touches a socket.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace PeerProtocol {

inline const QString FieldMarker = QStringLiteral("/hr2od/");
inline const QString FrameEnd = QStringLiteral("/hr2cd/");
inline const QString SubFieldMarker = QStringLiteral("/hr2rd/");

inline const QString SetClientInfo = QStringLiteral("SetClientInfo");
inline const QString RequestRemoteInfo = QStringLiteral("RequestRemoteInfo");
inline const QString AnswerRemoteInfo = QStringLiteral("AnswerRemoteInfo");
inline const QString SetConnect = QStringLiteral("SetConnect");
inline const QString KeepConnect = QStringLiteral("KeepConnect");
inline const QString RequestData = QStringLiteral("RequestData");
inline const QString AnswerData = QStringLiteral("AnswerData");
inline const QString ComputerNameKey = QStringLiteral("ComputerName");

struct Message
{
    QString Command;
    QString Key;
    QString Value;
};

struct Request
{
    qint32 RequestID = 0;
    QString TargetValue;
    QString OptionValue;
};

struct Answer
{
    qint32 RequestID = 0;
    QString AnswerValue;
};

// Text as its UTF-16 code units, low byte first, and back (a trailing odd byte is dropped).
QByteArray ToUtf16Le(const QString& text);
QString FromUtf16Le(const QByteArray& bytes);

// Command, "/hr2od/", Key, "/hr2od/", Value, "/hr2cd/": the frame's text, and its UTF-16LE bytes.
QString FrameText(const QString& command, const QString& key, const QString& value);
QByteArray EncodeFrame(const QString& command, const QString& key, const QString& value);

// True when the bytes end with the UTF-16LE bytes of "/hr2cd/".
bool EndsWithFrameEnd(const QByteArray& bytes);

// The messages of a received text: pieces between frame ends, empty ones skipped; a piece
// with fewer than three fields is left out, a fourth or later field dropped.
QList<Message> ParseMessages(const QString& text);

// The places where one of the three markers begins, overlapping ones included.
qsizetype CountMarkers(const QString& text);

// True when the frame of a request (or an answer) holds exactly the markers it is built with:
// no field, alone or joined with the separators around it, forms one. Else the peer would read
// the frame cut or not at all.
bool RequestTravelsIntact(const QString& key, qint32 requestId, const QString& targetValue,
                          const QString& optionValue);
bool AnswerTravelsIntact(const QString& key, qint32 requestId, const QString& answerValue);

// A request id: an optional "-" and decimal digits, anything after them ignored; a text
// that does not begin so reads as 0. Nothing when the number is outside 32 bits.
std::optional<qint32> ParseRequestId(const QString& text);

// RequestID "/hr2rd/" TargetValue "/hr2rd/" OptionValue "/hr2rd/" "-1".
QString BuildRequestValue(qint32 requestId, const QString& targetValue, const QString& optionValue);
// Nothing with fewer than three sub-fields or an id outside 32 bits.
std::optional<Request> ParseRequestValue(const QString& value);

// RequestID "/hr2rd/" AnswerValue.
QString BuildAnswerValue(qint32 requestId, const QString& answerValue);
// Nothing with fewer than two sub-fields or an id outside 32 bits.
std::optional<Answer> ParseAnswerValue(const QString& value);

} // namespace PeerProtocol
