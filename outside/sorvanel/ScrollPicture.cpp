/*
 * Shows an image inside a scroll area through an inner widget that paints straight from the
 * canvas. Drawing on the canvas changes nothing on screen by itself; Redraw fits the inner widget
 * to the image and schedules the paint.
 */
#include "ScrollPicture.h"

#include <QPaintEvent>
#include <QPainter>

class ScrollPicture::Surface : public QWidget
{
public:
    Surface(const QImage& image, QWidget* parent) : QWidget(parent), m_image(image) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // Copies just the exposed part, one to one: the same rectangle serves as source and
        // target.
        painter.drawImage(event->rect().topLeft(), m_image, event->rect());
    }

private:
    // A reference to the owner's m_canvas, so an image assigned through Canvas() is seen without
    // telling the surface.
    const QImage& m_image;
};

ScrollPicture::ScrollPicture(QWidget* parent) : QScrollArea(parent)
{
    m_surface = new Surface(m_canvas, this);
    m_surface->setObjectName(QStringLiteral("picSurface"));
    setWidget(m_surface);
    // The surface keeps its own size; if the area stretched it to the viewport, there would be no
    // scroll range.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    m_surface->resize(0, 0);
}

void ScrollPicture::Redraw()
{
    ++m_redrawCount;
    // The surface takes the image's size, so the scroll range fits what was drawn.
    if (m_surface->size() != m_canvas.size())
        m_surface->resize(m_canvas.size());
    // Needed even when the size is unchanged, as no resize then triggers a paint. Qt may merge
    // several calls into one paint, while m_redrawCount counts each call.
    m_surface->update();
}
