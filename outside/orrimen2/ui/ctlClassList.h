#pragma once
// The class list of the analysis controls: lists the root's classes for a choice of several
// (0-based), none chosen at first. The print dialog prints the chosen classes.
#include "Orrimen2Api.h"

#include <QListWidget>

class ctlClassList : public QListWidget
{
    Q_OBJECT

public:
    explicit ctlClassList(QWidget* parent = nullptr);

    // Lists the root's classes (none for null), none selected.
    void setSystemObject(std::shared_ptr<orrimen::Root> root);
    std::shared_ptr<orrimen::Root> SystemObject() const { return m_root; }

    int ClassCount() const;
    // i = 0..ClassCount - 1; false / null outside.
    bool Selected(int i) const;
    void setSelected(int i, bool value);
    std::shared_ptr<orrimen::ClassAnalysis> AnalysisData(int i) const;
    std::shared_ptr<orrimen::ClassAnalysis> ResultData(int i) const { return AnalysisData(i); }
    void SelectAll();

private:
    std::shared_ptr<orrimen::Root> m_root;
};
