/*
 * Keeps a drawing in an image and copies it to the screen when the widget is painted. Drawing code
 * reaches the image through the canvas, whose painter stays active between calls; each method here
 * that reads, fills or replaces the image therefore ends that painter first. Drawing through the
 * canvas does not schedule a repaint by itself, whereas SetSize and Clear do.
 */
#include "platform/PaintBox.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPaintEvent>
#include <QPainter>

namespace kv {

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent), FImage(1, 1, QImage::Format_RGB32), FCanvas(&FImage) {
    // Qt no longer erases the background, so paintEvent has to cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FImage.fill(Qt::white);
}

void TPaintBox::SetSize(int width, int height) {
    // A size of zero or less becomes one pixel, because an empty image cannot be painted on.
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

QRect TPaintBox::VisibleRect() const {
    const QRect shown = visibleRegion().boundingRect();
    return shown.isEmpty() ? rect() : shown;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    FCanvas.End();
    QPainter painter(this);
    // Only the exposed part is copied, with the same rectangle in image and widget coordinates.
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), FImage, area);
    // The widget may be larger than its image (before the first SetSize, or
    // while a layout has stretched it): white there, never left unpainted.
    const QRegion outside = QRegion(area).subtracted(QRegion(FImage.rect()));
    for (const QRect& r : outside) painter.fillRect(r, Qt::white);
    if (EdgeLayer) EdgeLayer(painter, VisibleRect());
    if (Overlay) Overlay(painter);
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!DoubleClicked) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    DoubleClicked();
    event->accept();
}

void UsePaperBackground(QAbstractScrollArea* box) {
    QPalette palette = box->palette();
    // Each colour group is set separately, so the disabled state gets white as well.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::white);
    box->setPalette(palette);
    box->setBackgroundRole(QPalette::Base);
    box->setAutoFillBackground(true);
    box->viewport()->setBackgroundRole(QPalette::Base);
    box->viewport()->setAutoFillBackground(true);
}

} // namespace kv
