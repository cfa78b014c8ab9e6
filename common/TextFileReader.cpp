/*
 * Decodes a whole file by its first two bytes and cuts it into lines, and looks up a text in a
 * list.
 */
#include "TextFileReader.h"

#include "Cp932Codec.h"
#include "DataTextFile.h"
#include "TextForms.h"

#include <QStringDecoder>

std::optional<QStringList> ReadTextLines(const QString& path, bool removeQuotes)
{
    const std::optional<QByteArray> read = DataTextFile::ReadBytes(path);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = *read;

    QString text;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        text = decoder.decode(bytes.mid(2));
    } else {
        text = Cp932::Decode(bytes);
    }

    // Must precede the split, or "a", CR CR LF would leave a stray CR on the line.
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n"));
    if (removeQuotes)
        text.remove(u'"');
    // Splitting an empty text would give one empty line instead of none.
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
