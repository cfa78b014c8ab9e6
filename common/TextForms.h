#pragma once
// Small text operations shared by the parsers, loaders and views: blanks, fields, widths in
// CP932 bytes and display columns, prefix/suffix cuts, full-width/ASCII folds, ASCII case.
// Texts are UTF-16 code units; comparisons are exact. None keeps state or reports an error.
#include <QString>

// Removes leading and trailing U+0020 only (not TAB, CR, LF or U+3000, unlike QString::trimmed).
QString TrimBlanks(const QString& text);

// The text without any U+0020, U+3000 or U+0000.
QString RemoveSpaces(const QString& text);

// Non-overlapping occurrences of pattern, scanning from the start; 0 for an empty pattern.
int CountString(const QString& text, const QString& pattern);

// Field number `field` (1-based) of text split at separator, untrimmed; "" for an empty text,
// a field below 1, an empty separator or a field beyond the last.
QString GetToken(const QString& text, int field, const QString& separator);

// Bytes the text takes in CP932 (a character CP932 cannot hold counts 1).
int ByteLength(const QString& text);

// The part of the text covering display columns firstColumn (1-based) ..
// firstColumn + columnCount - 1. A code unit below U+0100 takes one column, any other two;
// a two-column character with only one column inside the window gives one blank.
QString MidByWidth(const QString& text, int firstColumn, int columnCount);

// Pads with blanks to `width` CP932 bytes (before the text when rightAlign), after trimming
// first when trimFirst; a text wider than `width` bytes is cut to `width` display columns.
QString FixWidth(const QString& text, int width, bool rightAlign = false, bool trimFirst = false);

// Removes the last `count` characters when they equal suffix (a shorter text is compared whole);
// with an empty suffix removes them when there are enough, else gives "".
QString CutRight(const QString& text, int count, const QString& suffix = QString());

// Removes the first `count` characters when they equal prefix (a shorter text is returned
// unchanged); with an empty prefix removes them when there are enough, else gives "".
QString CutLeft(const QString& text, int count, const QString& prefix = QString());

// Splits at the first separator: both parts trimmed when it is found; (text, "") when it is not,
// trimmed only with the trim flag.
void SplitAtFirst(const QString& text, const QString& separator, QString& left, QString& right,
                  bool trim = false);

// Folds full-width letters, digits, the ideographic space and symbols to ASCII, each group under
// its flag; U+FFE5 becomes "\", U+FF3C stays. toLower / toUpper also fold ASCII A-Z / a-z.
QString ToHankaku(const QString& text, bool letters = true, bool digits = true, bool space = true,
                  bool symbols = true, bool toUpper = false, bool toLower = false);

// Folds ASCII letters, digits, the blank and symbols to full-width, each group under its flag;
// "\" becomes U+FFE5. toUpper (with letters) makes a-z full-width capitals.
QString ToZenkaku(const QString& text, bool letters = true, bool digits = true, bool space = true,
                  bool symbols = true, bool toUpper = false);

// a-z to A-Z, nothing else.
QString UpperAscii(const QString& text);

// A-Z to a-z, nothing else.
QString LowerAscii(const QString& text);
