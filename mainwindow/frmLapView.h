#pragma once
// The lap-analysis window "ラップ解析": one panel with the analysis product's views of the event
// handed to SetData. Opened modal by the main window's lap-analysis command.
#include "Orrimen2Api.h"

#include <QDialog>
#include <memory>

class Prompts;
class ctlOrrimenView;
namespace Ui {
class frmLapView;
}

class frmLapView : public QDialog
{
    Q_OBJECT

public:
    // prompts: failure messages and the product buttons' dialogs; it must outlive the window.
    explicit frmLapView(Prompts& prompts, QWidget* parent = nullptr);
    ~frmLapView() override;

    // Hands the root to the panel. A failure of the product is shown; the window stays usable.
    void SetData(std::shared_ptr<orrimen::Root> Orrimen2System);

    ctlOrrimenView* pnlLapView() const { return m_pnlLapView; }

private:
    std::unique_ptr<Ui::frmLapView> ui;
    Prompts& m_prompts;
    ctlOrrimenView* m_pnlLapView;
};
