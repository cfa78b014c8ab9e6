#pragma once
// A scrollable drawing surface: others draw on its Canvas image (and may resize it), then call
// Redraw to show it with the scroll range fitted to the image. The print preview's sheet view.
#include <QImage>
#include <QScrollArea>

class ScrollPicture : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollPicture(QWidget* parent = nullptr);

    QImage& Canvas() { return m_canvas; }
    const QImage& Canvas() const { return m_canvas; }
    // Shows what was drawn on the canvas.
    void Redraw();
    // How many times the surface was redrawn (the preview's "no redraw at a limit").
    int RedrawCount() const { return m_redrawCount; }

private:
    class Surface;

    QImage m_canvas;
    Surface* m_surface = nullptr;
    int m_redrawCount = 0;
};
