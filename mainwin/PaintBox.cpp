/*
 * Keeps the drawing in an image and copies the exposed part of it to the widget when painting. The
 * canvas may still have a painter open on the image, so it is ended before the image is read,
 * filled or replaced.
 */
#include "mainwin/PaintBox.h"

#include <QPaintEvent>
#include <QPainter>

namespace kv6 {

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent), FImage(1, 1, QImage::Format_RGB32), FCanvas(&FImage) {
    // The image covers the exposed area, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FImage.fill(Qt::white);
}

void TPaintBox::SetSize(int width, int height) {
    width = qMax(1, width);
    height = qMax(1, height);
    FCanvas.End();
    if (FImage.width() != width || FImage.height() != height) {
        FImage = QImage(width, height, QImage::Format_RGB32);
        FCanvas.SetImage(&FImage);
    }
    FImage.fill(Qt::white);
    setFixedSize(width, height);
    update();
}

void TPaintBox::Clear() {
    FCanvas.End();
    FImage.fill(Qt::white);
    update();
}

const QImage& TPaintBox::Image() {
    FCanvas.End();
    return FImage;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    FCanvas.End();
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), FImage, event->rect());
    if (Overlay) Overlay(painter);
}

} // namespace kv6
