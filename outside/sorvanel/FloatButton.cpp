/*
 * Keeps a hover flag up to date from the enter, leave and hide events and sets the matching font
 * whenever the flag or one of the first two fonts changes.
 */
#include "FloatButton.h"

#include <QEnterEvent>

// All four fonts start as the button's own font, so hovering changes nothing until a setter
// supplies another.
FloatButton::FloatButton(QWidget* parent)
    : QPushButton(parent), m_font1(font()), m_fontOnMouse1(font()), m_font2(font()),
      m_fontOnMouse2(font())
{
    setFlat(true);
    setAttribute(Qt::WA_Hover);
}

void FloatButton::setFont1(const QFont& value)
{
    m_font1 = value;
    ApplyFont();
}

void FloatButton::setFontOnMouse1(const QFont& value)
{
    m_fontOnMouse1 = value;
    ApplyFont();
}

void FloatButton::enterEvent(QEnterEvent* event)
{
    // The flag must change before ApplyFont, which reads it to choose the font.
    m_mouseOver = true;
    ApplyFont();
    QPushButton::enterEvent(event);
}

void FloatButton::leaveEvent(QEvent* event)
{
    m_mouseOver = false;
    ApplyFont();
    QPushButton::leaveEvent(event);
}

// A button hidden under the mouse gets no leave event; it shows its normal look when shown again.
void FloatButton::hideEvent(QHideEvent* event)
{
    m_mouseOver = false;
    ApplyFont();
    QPushButton::hideEvent(event);
}

void FloatButton::ApplyFont()
{
    setFont(m_mouseOver ? m_fontOnMouse1 : m_font1);
}
