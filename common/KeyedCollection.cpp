#include "KeyedCollection.h"

#include "TextForms.h"

QString FoldKeyAscii(const QString& key)
{
    return UpperAscii(key);
}

KeyedCollectionKey::KeyedCollectionKey(const QString& key)
    : text(FoldKeyAscii(key))
    , hash(qHash(text, 0))
{
}
