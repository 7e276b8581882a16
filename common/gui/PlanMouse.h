#pragma once
// The plan's mouse routing both editions' main windows share: a press, move
// or release on the plan goes to the form's TheViewMouseDown, ...Move and
// ...Up under the guards of those names, with the position in the plan's
// pixels; a key pressed anywhere in the window goes to the form first.  The
// pop-up menu and the other widgets the windows watch stay each edition's
// own.
#include "common/CommandGuard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kv {

// True when event was a press, move or release (handed to form, consumed).
// doubleClickPresses: the second press of a double click is a press too;
// otherwise it is left to the plan widget.
template <class Form>
bool RoutePlanMouse(QEvent* event, Form& form, bool doubleClickPresses) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || (doubleClickPresses && type == QEvent::MouseButtonDblClick)) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        RunGuarded("TheViewMouseDown", [&] { form.TheViewMouseDown(e->button(), e->modifiers(), p.x(), p.y()); });
        return true;
    }
    if (type == QEvent::MouseMove) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        RunGuarded("TheViewMouseMove", [&] { form.TheViewMouseMove(e->modifiers(), p.x(), p.y()); });
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        RunGuarded("TheViewMouseUp", [&] { form.TheViewMouseUp(e->button(), e->modifiers(), p.x(), p.y()); });
        return true;
    }
    return false;
}

// A key press on a widget of window, while no pop-up is open, goes to
// handler(key, modifiers) under the guard "FormKeyDown"; true when the
// handler used it (the key is consumed), false for every other event.
template <class Handler>
bool RouteWindowKey(QObject* watched, QEvent* event, const QWidget* window, Handler handler) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window || QApplication::activePopupWidget()) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    bool used = false;
    RunGuarded("FormKeyDown", [&] { used = handler(e->key(), e->modifiers()); });
    return used;
}

} // namespace kv
