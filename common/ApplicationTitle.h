#pragma once
// The program's name, the title of its message boxes; shared by the model's tables and the
// windows.
#include <QString>

inline QString ApplicationTitle()
{
    return QStringLiteral("TARVEL 2");
}
