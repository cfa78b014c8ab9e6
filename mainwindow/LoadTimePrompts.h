#pragma once
// The prompts that the main window hands its data tables. While a folder loads, their message
// boxes are held (a modal box would run the event loop, and so a card, in the middle of the
// load) and shown, in order, once the load has ended; otherwise everything passes straight on.
#include "Prompts.h"

#include <QList>
#include <memory>

class LoadTimePrompts : public Prompts
{
public:
    explicit LoadTimePrompts(std::shared_ptr<Prompts> target) : m_target(std::move(target)) {}

    // From now on messages are held.
    void Hold() { m_holding = true; }
    // Stops holding and shows the held messages in the order they came.
    void Release();
    bool IsHolding() const { return m_holding; }

    // A held message answers Ok: the tables show OK-only boxes.
    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   int defaultButton) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    QString File(FileMode mode, const QString& title, const QString& filter,
                 const QString& initialPath, int filterIndex) override;
    void Beep() override;

private:
    struct HeldMessage
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
        int defaultButton;
    };

    std::shared_ptr<Prompts> m_target;
    bool m_holding = false;
    QList<HeldMessage> m_held;
};
