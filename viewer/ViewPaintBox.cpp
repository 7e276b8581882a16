/*
 * Keeps a widget's backing image and its canvas in step: resizing, wiping, handing out and
 * painting the image all call End on the canvas first.
 */
#include "viewer/ViewPaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kv6view {

TViewPaintBox::TViewPaintBox(QWidget* parent)
    : QWidget(parent), FImage(1, 1, QImage::Format_RGB32), FCanvas(&FImage) {
    // Qt then skips erasing the background, so paintEvent must cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FImage.fill(Qt::white);
}

void TViewPaintBox::SetSize(int width, int height) {
    // A QImage with a zero side is null, so SetSize(0, 300) gives 1 by 300.
    width = qMax(1, width);
    height = qMax(1, height);
    FCanvas.End();
    if (FImage.width() != width || FImage.height() != height) {
        FImage = QImage(width, height, QImage::Format_RGB32);
        FCanvas.SetImage(&FImage);
    }
    // A new QImage starts with uninitialised pixels, and one of unchanged size still holds the old
    // drawing.
    FImage.fill(Qt::white);
    setFixedSize(width, height);
    update();
}

void TViewPaintBox::Clear() {
    FCanvas.End();
    FImage.fill(Qt::white);
    update();
}

const QImage& TViewPaintBox::Image() {
    FCanvas.End();
    return FImage;
}

void TViewPaintBox::paintEvent(QPaintEvent* event) {
    FCanvas.End();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), FImage, area);
    // Where the widget is larger than its image: white, never unpainted.
    const QRegion outside = QRegion(area).subtracted(QRegion(FImage.rect()));
    for (const QRect& r : outside) painter.fillRect(r, Qt::white);
}

} // namespace kv6view

namespace kv6view {

void TViewPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (DoubleClicked) DoubleClicked();
    event->accept();
}

} // namespace kv6view
