/*
 * Looks up texts by number in a table read from the program's resources on first use and kept for
 * the rest of the run. If the resource can't be opened, the table stays empty and each lookup
 * gives an empty string.
 */
#include "ProgramStringTable.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <utility>

namespace {

using Texts = QHash<int, std::pair<QString, QString>>; // id → English, Japanese

Texts Load()
{
    Texts texts;
    QFile file(QStringLiteral(":/Tarvel2StringTable.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        bool ok = false;
        const int id = fields[0].toInt(&ok);
        // Lines without a numeric id or without exactly three tab-separated fields are skipped.
        // When an id repeats, the later line wins.
        if (ok && fields.size() == 3)
            texts.insert(id, {fields[1], fields[2]});
    }
    return texts;
}

const Texts& Table()
{
    // A function-local static: loaded once, and both iterators in Text come from the same table.
    static const Texts texts = Load();
    return texts;
}

} // namespace

QString ProgramStringTable::Text(int id)
{
    return Text(id, QLocale().language() == QLocale::Japanese);
}

QString ProgramStringTable::Text(int id, bool japanese)
{
    const auto it = Table().constFind(id);
    if (it == Table().constEnd())
        return QString();
    return japanese ? it->second : it->first;
}
