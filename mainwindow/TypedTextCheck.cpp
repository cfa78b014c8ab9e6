/*
 * Looks for the first character that cannot be stored and names it to the operator, stopping at
 * the first text that has one.
 */
#include "TypedTextCheck.h"

#include "Cp932Codec.h"
#include "Prompts.h"

QString CharacterWithCode(const QString& character)
{
    char32_t code = character.isEmpty() ? 0 : character[0].unicode();
    // A character beyond U+FFFF arrives as two code units, which must be joined to give its real
    // code.
    if (character.size() == 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        code = QChar::surrogateToUcs4(character[0], character[1]);
    // Short codes are padded to four digits: é gives U+00E9.
    return QStringLiteral("「%1」(U+%2)")
        .arg(character, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

bool RefuseUnencodable(Prompts& prompts, const QString& title, const QStringList& texts)
{
    for (const QString& text : texts) {
        const QString character = Cp932::FirstUnencodable(text);
        if (character.isEmpty())
            continue;
        prompts.Message(CharacterWithCode(character)
                            + QStringLiteral(" はファイルに保存できない文字です。"
                                             "別の文字に置き換えてください。"),
                        title, Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return true;
    }
    return false;
}
