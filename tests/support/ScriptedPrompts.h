#pragma once
// Prompts for tests and headless runs: records every prompt and answers from queues
// (Ok / nothing / "" when a queue is empty). Never blocks.
#include "Prompts.h"
#include <QList>
#include <deque>
#include <functional>

class ScriptedPrompts : public Prompts
{
public:
    struct Shown
    {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        int defaultButton = 1;
        bool noWait = false; // shown by MessageNoWait
        QString initialPath; // a file dialog's proposed path: its start folder and name
    };

    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   int defaultButton) override;
    // Recorded in messages like Message, and takes no answer.
    void MessageNoWait(const QString& text, const QString& title, Icon icon, QObject* owner) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    QString File(FileMode mode, const QString& title, const QString& filter,
                 const QString& initialPath, int filterIndex) override;
    void Beep() override { ++beeps; }

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> files;
    // Called when a message is shown, before the answer is taken (may push answers).
    std::function<void(const Shown&)> onMessage;

    QList<Shown> messages;
    QList<Shown> inputPrompts;
    QList<Shown> fileDialogs; // text = filter, title = title, defaultButton = filter index
    int beeps = 0;
};
