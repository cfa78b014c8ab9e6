/*
 * Tries two CJK monospace families in order, the Japanese one first, before falling back to the
 * system's fixed font.
 */
#include "CardLabelFont.h"

#include <QFontDatabase>
#include <QStringList>

QFont CardLabelFont()
{
    const QStringList families = QFontDatabase::families();
    for (const QString& candidate : {QStringLiteral("Noto Sans Mono CJK JP"),
                                     QStringLiteral("Noto Sans Mono CJK SC")}) {
        // QFont accepts an unknown family and silently substitutes another, hence the check.
        if (families.contains(candidate)) {
            QFont font(candidate);
            font.setFixedPitch(true);
            return font;
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    return font;
}
