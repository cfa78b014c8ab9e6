#include "ctlOutputButton.h"

#include "Prompts.h"

#include <exception>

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
    if (m_outputMode == 0)
        return;
    try {
        Output();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("不明なエラーが発生しました。"));
    }
}
