#pragma once
// Readable test failures: QString (and so QStringList and QMap values) printed as UTF-8 text.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
