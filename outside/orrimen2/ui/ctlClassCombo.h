#pragma once
// The class chooser of the analysis controls: lists the root's classes, starts without a
// choice and tells ClassChanged only when the operator chooses a class.
#include "Orrimen2Api.h"

#include <QComboBox>

class ctlClassCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ctlClassCombo(QWidget* parent = nullptr);

    // Lists the root's classes (none for null); nothing is chosen afterwards.
    void setSystemObject(std::shared_ptr<orrimen::Root> root);
    std::shared_ptr<orrimen::Root> SystemObject() const { return m_root; }

    // The chosen class's analysis and result objects; null while nothing is chosen.
    std::shared_ptr<orrimen::ClassAnalysis> AnalysisData() const;
    std::shared_ptr<orrimen::ClassAnalysis> ResultData() const { return AnalysisData(); }

signals:
    void ClassChanged();

private:
    std::shared_ptr<orrimen::Root> m_root;
};
