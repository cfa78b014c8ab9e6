#pragma once
// The progress window of the print dialog: a frame and a bar in it whose width shows how far
// the filling of a print book has come. Shown modeless while the book fills.
#include <QWidget>

class basOrrimenCommon;

class frmProgressBar : public QWidget
{
    Q_OBJECT

public:
    // Both rectangles sit at 60, 60 twips; the frame is FullWidth wide and Height high.
    static constexpr double Left = 60;
    static constexpr double Top = 60;
    static constexpr double FullWidth = 4395;
    static constexpr double Height = 255;

    // A tool window of owner (may be null); fonts and caption from the analysis texts.
    explicit frmProgressBar(QWidget* owner, basOrrimenCommon& resources);

    // The bar's width becomes NewValue × 4395 / 100 twips (no clamps), redrawn at once.
    void setPercent(qint32 NewValue);
    // The bar's width in twips.
    double BarWidth() const { return m_barWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_barWidth = 0;
};
