/*
 * Puts the configured font on a window's designed controls and looks up the texts and print fonts
 * that come from the settings. ApplyFont first gathers the controls into a list, then treats them
 * one by one. Font changes go through SetFontStyle, which starts the one-time load in
 * InitializeResource: settings file first, then the language file whose name depends on it.
 * ResourceText and PrintFont only search what that load has stored, so they find nothing until a
 * font has been requested.
 */
#include "basOrrimenCommon.h"

#include "NumberText.h"
#include "PathHelpers.h"
#include "TextFileReader.h"
#include "TextForms.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace {

const QString kSettingsFile = QStringLiteral("Orrimen2.ini");
const char* const kFloatButtonFonts[] = {"Font1", "FontOnMouse1", "Font2", "FontOnMouse2"};

// A control whose four fonts are properties of its own (the control library's FloatButton).
bool HasFourFonts(const QWidget* control)
{
    // A control with only some of the four names counts as an ordinary one. indexOfProperty sees
    // properties declared in the class, not dynamic ones added at run time.
    for (const char* name : kFloatButtonFonts) {
        if (control->metaObject()->indexOfProperty(name) < 0)
            return false;
    }
    return true;
}

// Plain containers hold designed controls; any other control keeps its insides to itself.
QList<QWidget*> DesignedChildren(QWidget* container)
{
    QList<QWidget*> children;
    // Scroll areas, tabs and stacks are asked for their pages, because their direct children also
    // include Qt's own parts such as viewports and scroll bars.
    if (auto* scroll = qobject_cast<QScrollArea*>(container)) {
        if (scroll->widget())
            children << scroll->widget();
        return children;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        for (int i = 0; i < tabs->count(); ++i)
            children << tabs->widget(i);
        return children;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(container)) {
        for (int i = 0; i < stack->count(); ++i)
            children << stack->widget(i);
        return children;
    }
    const QMetaObject* kind = container->metaObject();
    // Comparing meta-objects matches the exact class, where qobject_cast would also accept derived
    // ones. A QLabel is a QFrame by inheritance, yet it is not plain here and yields no children.
    const bool plain = kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject
                       || kind == &QGroupBox::staticMetaObject;
    if (!plain)
        return children;
    return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// Lists a parent before its children, to any depth. A skipped window is not descended into either,
// so its controls stay out of the list.
void CollectDesigned(QWidget* container, QList<QWidget*>& controls)
{
    for (QWidget* child : DesignedChildren(container)) {
        if (child->isWindow())
            continue; // a dialog owned by the window is a window of its own
        controls << child;
        CollectDesigned(child, controls);
    }
}

} // namespace

basOrrimenCommon::basOrrimenCommon(QString programFolder) : m_programFolder(std::move(programFolder))
{
}

basOrrimenCommon& basOrrimenCommon::Instance()
{
    // Built at the first call, so the QCoreApplication object must exist by then for the folder to
    // be known.
    static basOrrimenCommon instance(QCoreApplication::applicationDirPath());
    return instance;
}

void basOrrimenCommon::ApplyFont(QWidget* window)
{
    if (!window)
        return;
    // The first level is read directly and not through DesignedChildren: a window of a class of
    // its own is not plain there and would give an empty list.
    QList<QWidget*> controls;
    // A window's own children; a control handed in alone is walked from itself.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        controls << child;
        CollectDesigned(child, controls);
    }
    ApplyFont(controls);
}

void basOrrimenCommon::ApplyFont(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (control)
            ApplyToControl(control);
    }
}

void basOrrimenCommon::ApplyToControl(QWidget* control)
{
    // An ordinary control has its widget font changed; one with four fonts has just those
    // properties changed and its widget font is left alone.
    if (!HasFourFonts(control)) {
        ApplyControlFont(control, false, false, false);
        return;
    }
    for (const char* name : kFloatButtonFonts) {
        const QVariant value = control->property(name);
        if (value.metaType() != QMetaType::fromType<QFont>())
            continue; // not a font after all: skip that one
        QFont font = value.value<QFont>();
        SetFontStyle(font, false, false, false);
        // The property gave out a copy, so the changed font has to be written back.
        control->setProperty(name, font);
    }
}

void basOrrimenCommon::ApplyControlFont(QWidget* control, bool large, bool bold, bool italic)
{
    if (!control)
        return;
    // Starting from the present font keeps what SetFontStyle does not touch, such as underline or
    // a bold already set.
    QFont font = control->font();
    SetFontStyle(font, large, bold, italic);
    control->setFont(font);
}

void basOrrimenCommon::SetFontStyle(QFont& font, bool large, bool bold, bool italic)
{
    InitializeResource();
    // Also the case when no settings file was read: the font stays exactly as it came in.
    if (m_fontName.isEmpty())
        return;
    font.setFamilies({m_fontName});
    // The charset has no Qt counterpart: accepted and nothing to set.
    const qint32 size = large ? m_largeSize : m_normalSize;
    if (size <= 0)
        return; // a font takes no size below 1: the rest is not set
    font.setPointSize(size);
    if (bold)
        font.setBold(true);
    if (italic)
        font.setItalic(true);
}

QString basOrrimenCommon::ResourceText(const QString& key, bool convertNewLine) const
{
    // An unknown key and a key stored with an empty text give the same result.
    QString text = m_windowTexts.Item(key).value_or(QString());
    if (convertNewLine)
        text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return text;
}

void basOrrimenCommon::SafeSetFocus(QWidget* control)
{
    // isVisible is also false while a parent is hidden, so a call made before the window is shown
    // has no effect.
    if (!control || !control->isEnabled() || !control->isVisible())
        return;
    control->setFocus(Qt::OtherFocusReason);
}

QString basOrrimenCommon::PrintFont(const QString& name) const
{
    return m_printFonts.Item(name).value_or(QString());
}

void basOrrimenCommon::InitializeResource()
{
    if (m_initialised)
        return;
    m_initialised = true; // a failed load is never repeated

    const QString programFolder = AddPathSeparator(m_programFolder);
    const QStringList candidates{programFolder, ResolveRelativePath(QStringLiteral("../"), programFolder),
                                 ResolveRelativePath(QStringLiteral("../../"), programFolder)};
    // When no candidate has the settings file, the outermost folder stays chosen and the language
    // file is looked for there too.
    QString settingsFolder = candidates.last();
    for (const QString& folder : candidates) {
        if (FileExists(folder + kSettingsFile)) {
            settingsFolder = folder;
            break;
        }
    }

    const QString settingsPath = settingsFolder + kSettingsFile;
    for (const QString& rawLine : ReadTextLines(settingsPath, false).value_or(QStringList())) {
        const QString line = TrimBlanks(rawLine);
        // Blank lines, section headings and other lines without "=" carry no setting.
        if (!line.contains(u'='))
            continue;
        QString key;
        QString value;
        SplitAtFirst(line, QStringLiteral("="), key, value);
        key = UpperAscii(key);
        if (key == u"LANGUAGE") {
            m_languageCode = value;
        } else if (key == u"LOCAL_CHARSET") {
            m_charset = LeadingNumberOrZero(value);
        } else if (key == u"FONT_NAME") {
            m_fontName = value;
        } else if (key == u"FONT_SIZE") {
            if (value.isEmpty())
                continue; // no part: both sizes stay
            // "9,12" gives 9 as normal and 12 as large size. "9" alone leaves the large size as it
            // was, 0 at the start, and a large request then sets just the family.
            const QStringList parts = value.split(u',');
            m_normalSize = LeadingNumberOrZero(parts[0]);
            if (parts.size() > 1)
                m_largeSize = LeadingNumberOrZero(parts[1]);
        } else if (key.startsWith(u"PRINT_FONT_")) {
            // 11 is the length of "PRINT_FONT_", so "PRINT_FONT_TITLE" is stored under "TITLE".
            m_printFonts.Add(value, key.mid(11));
        }
    }

    // Has to follow the loop, which supplies the language code: "JP" leads to
    // "Orrimen2Res-JP.txt".
    LoadResourceText(settingsFolder + QStringLiteral("Orrimen2Res-") + m_languageCode
                     + QStringLiteral(".txt"));
}

void basOrrimenCommon::LoadResourceText(const QString& path)
{
    // Emptied before reading, so a failed read leaves no texts at all.
    m_windowTexts = KeyedCollection<QString>();
    const auto lines = ReadTextLines(path, false);
    if (!lines)
        return;
    for (const QString& line : *lines) {
        // The first tab ends the key and later tabs belong to the text. A line without a tab is a
        // key with an empty text.
        const qsizetype tab = line.indexOf(u'\t');
        const QString key = tab < 0 ? line : line.left(tab);
        if (key.isEmpty())
            continue;
        m_windowTexts.Add(tab < 0 ? QString() : line.mid(tab + 1), key); // the first text stays
    }
}
