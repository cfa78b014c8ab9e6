#pragma once
// The analysis product's look and words for the windows that work with it: the font configured
// in "Orrimen2.ini" and the window texts of its language file, both read once at the first font
// request. Used by the printing windows and the MTR manager.
#include "KeyedCollection.h"

#include <QFont>
#include <QList>
#include <QString>

class QWidget;

class basOrrimenCommon
{
public:
    // programFolder: where "Orrimen2.ini" is looked for first (then "../", then "../../").
    explicit basOrrimenCommon(QString programFolder);

    // The program's one instance, over the executable's folder.
    static basOrrimenCommon& Instance();

    // Gives the window's designed controls the configured font (a FloatButton each of its four
    // fonts), normal size, not bold, not italic; the window's own font stays. Controls inside a
    // composite control are left to it.
    void ApplyFont(QWidget* window);
    void ApplyFont(const QList<QWidget*>& controls);
    void ApplyControlFont(QWidget* control, bool large, bool bold, bool italic);
    // Name, charset, size, then bold and italic (only ever switched on); an empty font name sets
    // nothing, and a size of 0 or less stops the sequence there.
    void SetFontStyle(QFont& font, bool large, bool bold, bool italic);

    // The window text of the key (a-z folded), "" when there is none; with convertNewLine every
    // "\n" (backslash, n) becomes CR LF. Never loads the files itself.
    QString ResourceText(const QString& key, bool convertNewLine) const;

    // Moves the focus to the control; a missing, hidden or disabled control is ignored.
    static void SafeSetFocus(QWidget* control);

    // The settings as read (start values until the first font request).
    QString LanguageCode() const { return m_languageCode; }
    qint32 Charset() const { return m_charset; }
    QString FontName() const { return m_fontName; }
    qint32 NormalSize() const { return m_normalSize; }
    qint32 LargeSize() const { return m_largeSize; }
    // A print font by its name (the rest of its "PRINT_FONT_" key); "" when none.
    QString PrintFont(const QString& name) const;

private:
    void InitializeResource();
    void LoadResourceText(const QString& path);
    void ApplyToControl(QWidget* control);

    QString m_programFolder;
    bool m_initialised = false;
    QString m_languageCode;
    qint32 m_charset = 0;
    QString m_fontName;
    qint32 m_normalSize = 0;
    qint32 m_largeSize = 0;
    KeyedCollection<QString> m_printFonts;
    KeyedCollection<QString> m_windowTexts;
};
