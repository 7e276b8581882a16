#pragma once
// A paint box: a white image that the drawing routines
// draw on at any time through its canvas, shown by the widget's paint event.
// Every paint event paints from that image alone (white where the widget is
// larger than the image), so the box never shows an unpainted area, also
// while a modal loop runs or before the first drawing.  Optional layers are
// painted over the image without touching it: texts kept at the visible
// edges, then an overlay.
#include "platform/PainterCanvas.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QWidget>
#include <functional>

namespace kv {

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // Resizes the widget and its image; the image is white afterwards.
    void SetSize(int width, int height);
    // Fills the whole image white.
    void Clear();
    TPainterCanvas& Canvas() { return FCanvas; }
    // The image as drawn so far (the painter is ended first).
    const QImage& Image();

    // Painted over the image on every paint event (nullptr: none): first the
    // edge layer, given the part of the box that its scroll box shows, then
    // the overlay.
    std::function<void(QPainter&, const QRect& visible)> EdgeLayer;
    std::function<void(QPainter&)> Overlay;
    // The part of the box shown on the screen (its whole rectangle when it
    // is not clipped by a parent).
    QRect VisibleRect() const;
    // Called on a double click of the box (nullptr: the click goes on to the
    // parent as usual).
    std::function<void()> DoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage FImage;
    TPainterCanvas FCanvas;
};

// Makes the scroll area round a paint box white paper: the part of it that
// the box does not cover is filled white, as the box is, also while the
// window is disabled (the main window waits so for a companion program),
// where the style would grey it.
void UsePaperBackground(QAbstractScrollArea* box);

} // namespace kv
