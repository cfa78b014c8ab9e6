#pragma once
// The check of what the operator types against the data files' code page, for the dialogs that
// store typed text and for the main window's warning: a character the files cannot hold is named
// with its code.
#include <QString>
#include <QStringList>

class Prompts;

// "「𠮷」(U+20BB7)": the character and its code, as the messages name it.
QString CharacterWithCode(const QString& character);

// When one of the texts holds a character the data files cannot hold, shows a critical box titled
// title that names the first one and returns true; otherwise shows nothing and returns false.
bool RefuseUnencodable(Prompts& prompts, const QString& title, const QStringList& texts);
