#pragma once
// A paint box of the viewer: a white image that the drawing routines draw
// on through its canvas whenever the content changes; the paint event only
// shows that image, so a repaint never has to read KV6's files again.
#include "platform/PainterCanvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace kv6view {

class TViewPaintBox : public QWidget {
public:
    explicit TViewPaintBox(QWidget* parent = nullptr);

    // Resizes the widget and its image; the image is white afterwards.
    void SetSize(int width, int height);
    // Fills the whole image white.
    void Clear();
    kv::TPainterCanvas& Canvas() { return FCanvas; }
    // The image as drawn so far.
    const QImage& Image();

    // Called on a double click of the box (nullptr: nothing).
    std::function<void()> DoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage FImage;
    kv::TPainterCanvas FCanvas;
};

} // namespace kv6view
