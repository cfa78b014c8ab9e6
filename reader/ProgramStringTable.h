#pragma once
// The program's string table: each text by its number in English and Japanese, the language
// following the user's locale (Japanese for a Japanese locale, English otherwise). The MTR
// manager takes every caption and message from it.
#include <QString>

class ProgramStringTable
{
public:
    // The text in the language of QLocale(); "" for a number the table lacks.
    static QString Text(int id);
    // The text in the language asked for.
    static QString Text(int id, bool japanese);
};
