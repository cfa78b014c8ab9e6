#pragma once
// A flat push button that changes its font while the mouse is over it: Font1 normally,
// FontOnMouse1 on hover. Font2 and FontOnMouse2 are kept for the windows that style with them.
#include <QFont>
#include <QPushButton>

class FloatButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QFont Font1 READ Font1 WRITE setFont1)
    Q_PROPERTY(QFont FontOnMouse1 READ FontOnMouse1 WRITE setFontOnMouse1)
    Q_PROPERTY(QFont Font2 READ Font2 WRITE setFont2)
    Q_PROPERTY(QFont FontOnMouse2 READ FontOnMouse2 WRITE setFontOnMouse2)

public:
    explicit FloatButton(QWidget* parent = nullptr);

    QFont Font1() const { return m_font1; }
    QFont FontOnMouse1() const { return m_fontOnMouse1; }
    QFont Font2() const { return m_font2; }
    QFont FontOnMouse2() const { return m_fontOnMouse2; }

    void setFont1(const QFont& value);
    void setFontOnMouse1(const QFont& value);
    void setFont2(const QFont& value) { m_font2 = value; }
    void setFontOnMouse2(const QFont& value) { m_fontOnMouse2 = value; }

    bool IsMouseOver() const { return m_mouseOver; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ApplyFont();

    QFont m_font1;
    QFont m_fontOnMouse1;
    QFont m_font2;
    QFont m_fontOnMouse2;
    bool m_mouseOver = false;
};
