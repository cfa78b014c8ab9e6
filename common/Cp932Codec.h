#pragma once
// The system ANSI code page (CP932, Windows' Shift_JIS), mapped as Windows maps it. A character
// it cannot hold becomes "?" (one byte); conversion never stops early.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Cp932 {

QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);
// Decodes into text, replacing what it held; its storage is reused when it is large enough.
void DecodeInto(QByteArrayView bytes, QString& text);
// Bytes the code unit takes in CP932 (1 or 2; 1 for a unit CP932 cannot hold).
int ByteWidth(QChar unit);
// Bytes the text takes in CP932.
int ByteLength(const QString& text);
// The first character of the text (a surrogate pair as one) that does not come back from CP932
// as it was; "" when every one does.
QString FirstUnencodable(const QString& text);

} // namespace Cp932
