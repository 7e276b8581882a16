#pragma once
// The plan's mouse routing both editions' main windows share: a press, move
// or release on the plan goes to the form's TheViewMouseDown, ...Move and
// ...Up under the guards of those names, with the position in the plan's
// pixels.  The pop-up menu, the keys and the other widgets the windows
// watch stay each edition's own.
#include "common/CommandGuard.h"

#include <QEvent>
#include <QMouseEvent>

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

} // namespace kv
