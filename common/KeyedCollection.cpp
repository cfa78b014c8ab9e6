#include "KeyedCollection.h"

#include "TextForms.h"

QString FoldKeyAscii(const QString& key)
{
    return UpperAscii(key);
}
