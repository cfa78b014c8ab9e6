#include "KeyedCollection.h"

QString FoldKeyAscii(const QString& key)
{
    QString out = key;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}
