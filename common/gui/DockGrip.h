#pragma once
// The grab bar on top of a main window's left dock site: dragging it out of
// the site (or double-clicking it) floats the box docked there.  Both
// editions put one on their site of the mode tool boxes.
#include <QLabel>
#include <functional>

namespace kv {

class TDockGrip : public QLabel {
public:
    // site: the dock site; onFloat(box, pos) floats the visible dialog
    // docked in it at pos (screen).
    TDockGrip(QWidget* site, std::function<void(QWidget*, QPoint)> onFloat);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Float(QPoint at);

    QWidget* fSite;
    std::function<void(QWidget*, QPoint)> fOnFloat;
    QPoint fPress;
    bool fDragging = false;
};

} // namespace kv
