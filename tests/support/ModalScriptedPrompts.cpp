#include "ModalScriptedPrompts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

Prompts::Answer ModalScriptedPrompts::Message(const QString& text, const QString& title, Icon icon,
                                              Buttons buttons, int defaultButton)
{
    boxesBeneath.append(m_open);
    const Answer answer = ScriptedPrompts::Message(text, title, icon, buttons, defaultButton);
    ++m_open;
    // What was posted before the box opened reaches the window while the box is open, as in a
    // real box's loop; the glib dispatcher would leave it until the pass that opened the box ends.
    QCoreApplication::sendPostedEvents();
    // A box opened meanwhile runs its loop inside this one; this one ends once that one has.
    QEventLoop loop;
    QTimer::singleShot(answerAfterMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    --m_open;
    return answer;
}

void ModalScriptedPrompts::MessageNoWait(const QString& text, const QString& title, Icon icon,
                                         QObject* owner)
{
    boxesBeneath.append(m_open);
    ScriptedPrompts::MessageNoWait(text, title, icon, owner);
}
