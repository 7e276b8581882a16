#include "common/gui/DockGrip.h"

#include "common/CommandGuard.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>

namespace kv {

TDockGrip::TDockGrip(QWidget* site, std::function<void(QWidget*, QPoint)> onFloat)
    : QLabel(site), fSite(site), fOnFloat(std::move(onFloat)) {
    setObjectName("DockGrip");
    setText(QStringLiteral("メニューボックス"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setCursor(Qt::SizeAllCursor);
    setContentsMargins(4, 1, 4, 1);
}

void TDockGrip::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        fPress = e->globalPosition().toPoint();
        fDragging = true;
    }
    QLabel::mousePressEvent(e);
}

void TDockGrip::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !fDragging) return;
    fDragging = false;
    const QPoint at = e->globalPosition().toPoint();
    if ((at - fPress).manhattanLength() < QApplication::startDragDistance()) return;
    // Released inside the site: the box stays where it is.
    if (QRect(fSite->mapToGlobal(QPoint(0, 0)), fSite->size()).contains(at)) return;
    Float(at);
}

void TDockGrip::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) Float(fSite->mapToGlobal(QPoint(0, 0)));
}

void TDockGrip::Float(QPoint at) {
    for (QObject* o : fSite->children()) {
        auto* w = qobject_cast<QDialog*>(o);
        if (w && w->isVisible()) {
            RunGuarded("PageControl1UnDock", [this, w, at] { fOnFloat(w, at); });
            return;
        }
    }
}

} // namespace kv
