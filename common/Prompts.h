#pragma once
// Message boxes, input boxes, file dialogs and the beep, behind one interface, so windows can be
// driven by tests with scripted answers. The widget implementation lives in common/widgets.
#include <QString>
#include <QStringList>
#include <optional>

class QObject;

class Prompts
{
public:
    enum class Icon { None, Critical, Question, Exclamation, Information };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };
    enum class FileMode { Open, Save, Folder };

    virtual ~Prompts() = default;

    // defaultButton is 1-based, as the system's message boxes count it.
    virtual Answer Message(const QString& text, const QString& title, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok, int defaultButton = 1) = 0;
    // A message with an OK button only that returns at once, without waiting for the answer;
    // owner is the window the box goes with. A layer that cannot show a box without waiting
    // shows it as Message does.
    virtual void MessageNoWait(const QString& text, const QString& title, Icon icon = Icon::None,
                               QObject* owner = nullptr)
    {
        (void)owner;
        Message(text, title, icon, Buttons::Ok, 1);
    }
    // Nothing when cancelled.
    virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                         const QString& defaultText = QString()) = 0;
    // filter in the system's form "Text (*.txt)|*.txt|All (*.*)|*.*"; "" when cancelled.
    virtual QString File(FileMode mode, const QString& title, const QString& filter,
                         const QString& initialPath = QString(), int filterIndex = 1) = 0;
    virtual void Beep() = 0;
};
