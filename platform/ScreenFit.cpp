/*
 * Brings dialogs back inside the usable area of their screen as they are shown. An event filter on
 * the application sees the Show events and passes top-level dialogs to the fitting function, which
 * can also be called directly for any widget. Fitting works on the outer frame: it shrinks first
 * and moves second, because the position depends on the final size.
 */
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kv {

namespace {

class TScreenFitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Dialogs only: the main windows keep what the user made of them.
            if (auto* d = qobject_cast<QDialog*>(watched); d && d->isWindow()) FitOnScreen(*d);
        }
        // False lets the event go on to the widget; the filter only observes.
        return false;
    }
};

} // namespace

void FitOnScreen(QWidget& w) {
    QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = w.frameGeometry();
    if (area.contains(frame)) return;
    // The frame's border around the client area stays as it is.
    const QRect inner = w.geometry();
    const int extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    const int width = std::min(frame.width(), area.width()), height = std::min(frame.height(), area.height());
    if (width != frame.width() || height != frame.height())
        w.resize(std::max(width - extraW, w.minimumWidth() > 0 ? std::min(w.minimumWidth(), width - extraW) : 1),
                 std::max(height - extraH, w.minimumHeight() > 0 ? std::min(w.minimumHeight(), height - extraH) : 1));
    frame = w.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a frame 400
    // wide at x 1800 moves to 1520. The inner max keeps the upper bound from falling below the
    // lower one, so a frame still too wide lines up at the left.
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    w.move(x, y);
}

void KeepWindowsOnScreen() {
    static TScreenFitFilter* filter = nullptr;
    // Without an application the pointer stays null, so a later call can still install the filter.
    if (filter || !qApp) return;
    filter = new TScreenFitFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace kv
