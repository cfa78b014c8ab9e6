#pragma once
// Whole-file text reader (UTF-16LE by its byte-order mark, else CP932) and the small operations
// on ordered keyed collections used by the tables and the upload tool.
#include "KeyedCollection.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>

// The file's lines, split at CR LF only (a lone CR or LF stays in its line; a final CR LF gives
// a last, empty line). Nothing when the file is missing or cannot be read.
std::optional<QStringList> ReadTextLines(const QString& path, bool removeQuotes);

template <typename T>
void CollectionAppend(KeyedCollection<T>& collection, const T& item)
{
    collection.Add(item);
}

// False (collection unchanged) when the key is present, compared with a-z folded.
template <typename T>
bool CollectionAppendWithKey(KeyedCollection<T>& collection, const T& item, const QString& key)
{
    return collection.Add(item, key);
}

// True when some text equals the text with ASCII a-z folded only.
bool CollectionContainsText(const QString& text, const QStringList& items);

namespace TextFileReaderDetail {
inline QString ItemAsText(const QString& item) { return item; }
template <typename T>
    requires std::is_arithmetic_v<T>
QString ItemAsText(T item)
{
    return QString::number(item);
}
} // namespace TextFileReaderDetail

// True when some item, taken as text, equals the text with ASCII a-z folded only.
template <typename T>
bool CollectionContainsText(const QString& text, const KeyedCollection<T>& collection)
{
    QStringList items;
    items.reserve(collection.Count());
    for (const T& item : collection.Items())
        items.append(TextFileReaderDetail::ItemAsText(item));
    return CollectionContainsText(text, items);
}
