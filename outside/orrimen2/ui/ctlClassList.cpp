/*
 * Shows the root's classes as rows that can be chosen independently; row i stands for the root's
 * class i + 1, and every lookup relies on that order.
 */
#include "ctlClassList.h"

ctlClassList::ctlClassList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
}

void ctlClassList::setSystemObject(std::shared_ptr<orrimen::Root> root)
{
    m_root = std::move(root);
    clear();
    if (!m_root)
        return;
    for (int i = 1; i <= m_root->ClassCount(); ++i) {
        const auto data = m_root->ClassItem(i);
        // A null class still gets a row, with an empty name, so the later rows keep their class
        // numbers.
        addItem(data ? data->Name() : QString());
    }
    clearSelection();
}

int ctlClassList::ClassCount() const { return count(); }

bool ctlClassList::Selected(int i) const
{
    // item() gives null for a row outside the list, which makes the answer false.
    const QListWidgetItem* entry = item(i);
    return entry && entry->isSelected();
}

void ctlClassList::setSelected(int i, bool value)
{
    if (QListWidgetItem* entry = item(i))
        entry->setSelected(value);
}

std::shared_ptr<orrimen::ClassAnalysis> ctlClassList::AnalysisData(int i) const
{
    if (!m_root || i < 0 || i >= count())
        return nullptr;
    return m_root->ClassItem(i + 1);
}

void ctlClassList::SelectAll() { selectAll(); }
