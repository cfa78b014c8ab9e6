#pragma once
// What the HTML-output and print buttons share: the objects they output, the output mode (each
// button has its own numbering), the prompts they report through, and a catch-all around their
// click, so a failure of the product shows its text and the program keeps running.
#include "clsLapChartObject.h"

#include <QPushButton>

class Prompts;

class ctlOutputButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ctlOutputButton(const QString& caption, QWidget* parent = nullptr);

    void setResultData(std::shared_ptr<orrimen::ClassAnalysis> data) { m_result = std::move(data); }
    std::shared_ptr<orrimen::ClassAnalysis> ResultData() const { return m_result; }
    void setAnalysisData(std::shared_ptr<orrimen::ClassAnalysis> data) { m_analysis = std::move(data); }
    std::shared_ptr<orrimen::ClassAnalysis> AnalysisData() const { return m_analysis; }
    void setSystemObject(std::shared_ptr<orrimen::Root> root) { m_root = std::move(root); }
    std::shared_ptr<orrimen::Root> SystemObject() const { return m_root; }
    void setChartObject(std::shared_ptr<clsLapChartObject> chart) { m_chart = std::move(chart); }
    std::shared_ptr<clsLapChartObject> ChartObject() const { return m_chart; }

    // 0 disables the button.
    void setOutputMode(int mode);
    int OutputMode() const { return m_outputMode; }

    // Message boxes and the save dialog; without prompts a failure is dropped.
    void setPrompts(Prompts* prompts) { m_prompts = prompts; }

protected:
    virtual void Output() = 0;
    // A critical message titled with the window's caption.
    void ShowError(const QString& text);
    Prompts* UserPrompts() const { return m_prompts; }

private:
    void OnClicked();

    std::shared_ptr<orrimen::ClassAnalysis> m_result;
    std::shared_ptr<orrimen::ClassAnalysis> m_analysis;
    std::shared_ptr<orrimen::Root> m_root;
    std::shared_ptr<clsLapChartObject> m_chart;
    int m_outputMode = 0;
    Prompts* m_prompts = nullptr;
};
