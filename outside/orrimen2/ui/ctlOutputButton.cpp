/*
 * Ties the button's enabled state to its output mode and runs the subclass's Output on a click,
 * showing the text of a failure.
 */
#include "ctlOutputButton.h"

#include "FailureOf.h"
#include "Prompts.h"

ctlOutputButton::ctlOutputButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setEnabled(false);
    connect(this, &QPushButton::clicked, this, &ctlOutputButton::OnClicked);
}

void ctlOutputButton::setOutputMode(int mode)
{
    m_outputMode = mode;
    setEnabled(mode != 0);
}

void ctlOutputButton::ShowError(const QString& text)
{
    if (m_prompts)
        m_prompts->Message(text, window()->windowTitle(), Prompts::Icon::Critical);
}

void ctlOutputButton::OnClicked()
{
    // Mode 0 means there is no view to output, however the click got here.
    if (m_outputMode == 0)
        return;
    if (const auto failure = FailureOf([this] { Output(); }))
        ShowError(*failure);
}
