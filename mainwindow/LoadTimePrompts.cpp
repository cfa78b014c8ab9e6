/*
 * Chooses a route for each message: the sink if one is set, else the held list while holding, else
 * the real prompts. Input, file dialogs and the beep are passed on even while messages are held.
 */
#include "LoadTimePrompts.h"

#include <utility>

void LoadTimePrompts::Release()
{
    // Holding ends and the list is emptied before the first box opens, so a message raised while a
    // box runs its event loop cannot change the list being walked.
    m_holding = false;
    const QList<HeldMessage> held = std::exchange(m_held, {});
    for (const HeldMessage& m : held)
        m_target->Message(m.text, m.title, m.icon, m.buttons, m.defaultButton);
}

Prompts::Answer LoadTimePrompts::Message(const QString& text, const QString& title, Icon icon,
                                         Buttons buttons, int defaultButton)
{
    if (m_sink) {
        m_sink(text);
        return Answer::Ok;
    }
    if (!m_holding)
        return m_target->Message(text, title, icon, buttons, defaultButton);
    m_held.append({text, title, icon, buttons, defaultButton});
    return Answer::Ok;
}

std::optional<QString> LoadTimePrompts::Input(const QString& prompt, const QString& title,
                                              const QString& defaultText)
{
    return m_target->Input(prompt, title, defaultText);
}

QString LoadTimePrompts::File(FileMode mode, const QString& title, const QString& filter,
                              const QString& initialPath, int filterIndex)
{
    return m_target->File(mode, title, filter, initialPath, filterIndex);
}

void LoadTimePrompts::Beep()
{
    m_target->Beep();
}
