/*
 * Stands in for the user: a call is first recorded, then answered from the front of the queue for
 * its kind. Messages share one list whether or not they wait, and the hook runs between recording
 * and answering, so a test can react to a box and choose its answer there.
 */
#include "ScriptedPrompts.h"

Prompts::Answer ScriptedPrompts::Message(const QString& text, const QString& title, Icon icon,
                                         Buttons buttons, int defaultButton)
{
    // The hook gets this local copy, so a further message shown from inside it may grow the list
    // without harm.
    const Shown shown{text, title, icon, buttons, defaultButton, false, QString()};
    messages.append(shown);
    if (onMessage)
        onMessage(shown);
    if (answers.empty())
        return Answer::Ok;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedPrompts::MessageNoWait(const QString& text, const QString& title, Icon icon,
                                    QObject* owner)
{
    Q_UNUSED(owner);
    const Shown shown{text, title, icon, Buttons::Ok, 1, true, QString()};
    messages.append(shown);
    if (onMessage)
        onMessage(shown);
}

std::optional<QString> ScriptedPrompts::Input(const QString& prompt, const QString& title,
                                              const QString& defaultText)
{
    inputPrompts.append({prompt, title, Icon::None, Buttons::OkCancel, 1, false, QString()});
    Q_UNUSED(defaultText);
    std::optional<QString> answer;
    if (!inputs.empty()) {
        // A queued nothing and an empty queue give the caller the same result.
        answer.swap(inputs.front());
        inputs.pop_front();
    }
    return answer;
}

QString ScriptedPrompts::File(FileMode mode, const QString& title, const QString& filter,
                              const QString& initialPath, int filterIndex)
{
    Q_UNUSED(mode);
    fileDialogs.append({filter, title, Icon::None, Buttons::OkCancel, filterIndex, false, initialPath});
    if (files.empty())
        return QString();
    const QString f = files.front();
    files.pop_front();
    return f;
}
