#pragma once
// The data-select button of the analysis controls: a menu of "全員" and "上位10名" that stores the
// choice on the class's analysis and result objects and then tells DataSelected.
#include "Orrimen2Api.h"

#include <QToolButton>

class Prompts;
class QAction;

class ctlDataSelectButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ctlDataSelectButton(QWidget* parent = nullptr);

    void setAnalysisData(std::shared_ptr<orrimen::ClassAnalysis> data);
    std::shared_ptr<orrimen::ClassAnalysis> AnalysisData() const { return m_analysis; }
    void setResultData(std::shared_ptr<orrimen::ClassAnalysis> data);
    std::shared_ptr<orrimen::ClassAnalysis> ResultData() const { return m_result; }

    // The operator's choice: orrimen::DataSelectAll or DataSelectTop10.
    void Select(int selection);
    QAction* AllAction() const { return m_all; }
    QAction* Top10Action() const { return m_top10; }

    // Where a failure of the product is shown; without prompts it is dropped.
    void setPrompts(Prompts* prompts) { m_prompts = prompts; }

signals:
    void DataSelected();

private:
    void ShowSelection();

    QAction* m_all = nullptr;
    QAction* m_top10 = nullptr;
    std::shared_ptr<orrimen::ClassAnalysis> m_analysis;
    std::shared_ptr<orrimen::ClassAnalysis> m_result;
    Prompts* m_prompts = nullptr;
};
