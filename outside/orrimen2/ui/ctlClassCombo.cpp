/*
 * Keeps the combo's rows in step with the root's classes, row 0 being class 1, and passes on only
 * choices the operator makes, since activated does not fire for changes made by code.
 */
#include "ctlClassCombo.h"

#include <QSignalBlocker>

ctlClassCombo::ctlClassCombo(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit ClassChanged();
    });
}

void ctlClassCombo::setSystemObject(std::shared_ptr<orrimen::Root> root)
{
    const QSignalBlocker blocker(this);
    m_root = std::move(root);
    clear();
    if (m_root)
        for (int i = 1; i <= m_root->ClassCount(); ++i)
            addItem(m_root->ClassItem(i)->Name());
    // Adding to an empty combo selects its first entry, so the choice is taken back here.
    setCurrentIndex(-1);
}

std::shared_ptr<orrimen::ClassAnalysis> ctlClassCombo::AnalysisData() const
{
    if (!m_root || currentIndex() < 0)
        return nullptr;
    return m_root->ClassItem(currentIndex() + 1);
}
