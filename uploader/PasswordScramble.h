#pragma once
// The account file's reversible password scramble, keyed on the computer name and the tool's
// fixed text. Obfuscation only: the file's owner-only mode is what keeps it private.
#include <QString>

// The scramble key: computer name + fixed text, a-z made upper case.
QString ScrambleKey(const QString& computerName, const QString& fixedText);

// Each UTF-16 code unit as four upper-case hex digits, shifted per position.
QString EncodePasswordText(const QString& text, const QString& key);

// The reverse of EncodePasswordText; stops at a decoded TAB.
QString DecodePasswordText(const QString& text, const QString& key);

// The host name up to its first ".", at most 15 characters; "" when it cannot be read.
QString GetLocalComputerName();
