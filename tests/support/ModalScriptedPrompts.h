#pragma once
// Scripted prompts whose message boxes hold like real modal ones: each runs a nested event loop,
// as a box's own loop does, until a timer answers it. For tests of what arrives while a box is open.
#include "ScriptedPrompts.h"

#include <QList>

class ModalScriptedPrompts : public ScriptedPrompts
{
public:
    explicit ModalScriptedPrompts(int answerAfterMs) : answerAfterMs(answerAfterMs) {}

    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   int defaultButton) override;
    // Does not hold, as a box that does not wait.
    void MessageNoWait(const QString& text, const QString& title, Icon icon, QObject* owner) override;

    int answerAfterMs; // how long each box stays open
    // One entry per message shown: how many boxes were still open when it opened.
    QList<int> boxesBeneath;

private:
    int m_open = 0;
};
