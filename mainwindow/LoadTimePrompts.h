#pragma once
// The prompts that the main window hands its data tables. While a folder loads, their message
// boxes are held (a modal box would run the event loop, and so a card, in the middle of the
// load) and shown, in order, once the load has ended; while a peer request is served they go to
// a sink instead of a box; otherwise everything passes straight on.
#include "Prompts.h"

#include <QList>
#include <functional>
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

    // While set, every message goes to the sink (its text) and no box opens; empty: boxes again.
    using MessageSink = std::function<void(const QString& text)>;
    void Divert(MessageSink sink) { m_sink = std::move(sink); }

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
    MessageSink m_sink;
    QList<HeldMessage> m_held;
};
