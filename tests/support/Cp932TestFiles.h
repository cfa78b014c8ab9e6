#pragma once
// Text files as the data folder holds them, for tests that link the common library: CP932, and
// lines each ended by CR LF.
#include "Cp932Codec.h"
#include "TestFiles.h"

#include <QStringList>

// The text in CP932, exactly as given (no line break added).
inline void WriteCp932(const QString& path, const QString& text)
{
    WriteBytes(path, Cp932::Encode(text));
}

// The lines in CP932, each ended by CR LF.
inline void WriteCp932Lines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    WriteCp932(path, text);
}
