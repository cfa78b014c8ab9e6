/*
 * Offers two exclusive choices and writes the chosen one to the analysis and result objects,
 * whichever are set. The menu's tick is always read back from an object through ShowSelection, so
 * it follows the stored value. Listeners hear DataSelected only after both objects have taken the
 * choice.
 */
#include "ctlDataSelectButton.h"

#include "Prompts.h"

#include <QActionGroup>
#include <QMenu>

#include <exception>

ctlDataSelectButton::ctlDataSelectButton(QWidget* parent) : QToolButton(parent)
{
    setText(QStringLiteral("データ選択"));
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    auto* group = new QActionGroup(this);
    m_all = menu->addAction(QStringLiteral("全員"));
    m_top10 = menu->addAction(QStringLiteral("上位10名"));
    for (QAction* action : {m_all, m_top10}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    m_all->setChecked(true);
    // triggered fires on the operator's action and not on setChecked, so ShowSelection can move
    // the tick without calling Select again.
    connect(m_all, &QAction::triggered, this, [this] { Select(orrimen::DataSelectAll); });
    connect(m_top10, &QAction::triggered, this, [this] { Select(orrimen::DataSelectTop10); });
    setMenu(menu);
    // Stays disabled until ShowSelection finds an object to work on.
    setEnabled(false);
}

void ctlDataSelectButton::setAnalysisData(std::shared_ptr<orrimen::ClassAnalysis> data)
{
    m_analysis = std::move(data);
    ShowSelection();
}

void ctlDataSelectButton::setResultData(std::shared_ptr<orrimen::ClassAnalysis> data)
{
    m_result = std::move(data);
    ShowSelection();
}

void ctlDataSelectButton::Select(int selection)
{
    if (!m_analysis && !m_result)
        return;
    try {
        if (m_analysis)
            m_analysis->setDataSelect(selection);
        if (m_result)
            m_result->setDataSelect(selection);
        ShowSelection();
    } catch (const std::exception& e) {
        if (m_prompts)
            m_prompts->Message(QString::fromUtf8(e.what()), window()->windowTitle(), Prompts::Icon::Critical);
        // Leaves without DataSelected, so listeners do not reload after a failure.
        return;
    }
    emit DataSelected();
}

void ctlDataSelectButton::ShowSelection()
{
    // The analysis object decides the tick when both are set; the result object counts only
    // without it. With neither, the button is disabled and the tick returns to the first entry.
    const auto& shown = m_analysis ? m_analysis : m_result;
    setEnabled(bool(shown));
    const bool top10 = shown && shown->DataSelect() == orrimen::DataSelectTop10;
    (top10 ? m_top10 : m_all)->setChecked(true);
}
