#pragma once
// A paint box of the main window: a white image that the drawing routines
// draw on at any time through its canvas, shown by the widget's paint event.
// An optional overlay (rubber bands of the mouse editing) is painted over the
// image without touching it.
#include "platform/PainterCanvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace kv6 {

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // Resizes the widget and its image; the image is white afterwards.
    void SetSize(int width, int height);
    // Fills the whole image white.
    void Clear();
    kv::TPainterCanvas& Canvas() { return FCanvas; }
    // The image as drawn so far (the painter is ended first).
    const QImage& Image();

    // Painted over the image on every paint event (nullptr: none).
    std::function<void(QPainter&)> Overlay;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FImage;
    kv::TPainterCanvas FCanvas;
};

} // namespace kv6
