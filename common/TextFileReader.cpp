#include "TextFileReader.h"

#include "Cp932Codec.h"
#include "PathHelpers.h"
#include "TextForms.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

std::optional<QStringList> ReadTextLines(const QString& path, bool removeQuotes)
{
    if (!FileExists(path))
        return std::nullopt;
    // Only a regular file is read: a FIFO or device would block or never end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;

    QString text;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        text = decoder.decode(bytes.mid(2));
    } else {
        text = Cp932::Decode(bytes);
    }

    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n"));
    if (removeQuotes)
        text.remove(u'"');
    if (text.isEmpty())
        return QStringList();
    return text.split(QStringLiteral("\r\n"));
}

bool CollectionContainsText(const QString& text, const QStringList& items)
{
    const QString wanted = UpperAscii(text);
    for (const QString& item : items)
        if (UpperAscii(item) == wanted)
            return true;
    return false;
}
