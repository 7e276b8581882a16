#pragma once
// The grab bar on top of a main window's left dock site: dragging it out of
// the site (or double-clicking it) floats the box docked there.  Both
// editions put one on their site of the mode tool boxes.
#include <QLabel>
#include <QRect>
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

namespace kv {

// The width of a main window's left dock site: a drop zone of this width
// stays on the left edge of the views while the site itself is hidden.
inline constexpr int kDockSiteWidth = 157;

// The left dock site's drop zone on screen: the site's own area when it is
// shown and wider, else a band of kDockSiteWidth on the left of its parent.
QRect DockSiteZone(const QWidget* site);

// Lets a floating box be docked again by dragging it onto its dock site:
// a press on the box's own background (where no control takes the mouse)
// moves the window with the pointer, and so does the window manager's
// title bar; a drag that ends with the pointer inside zone() calls
// onDock(box).  Installed once per box (Install is idempotent); inert
// while the box is docked.
class TDockReturn : public QObject {
public:
    static void Install(QWidget* box, std::function<QRect()> zone, std::function<void(QWidget*)> onDock);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The end of a drag at pos (screen): docks when pos is inside the zone.
    // Returns true when the box was docked.
    bool DropAt(QPoint pos);

private:
    TDockReturn(QWidget* box, std::function<QRect()> zone, std::function<void(QWidget*)> onDock);
    void Settled();

    QWidget* fBox;
    std::function<QRect()> fZone;
    std::function<void(QWidget*)> fOnDock;
    QPoint fGrab;        // the pointer's offset from the window's corner
    QPoint fPressAt;     // where the press was (screen)
    bool fDragging = false;
    qint64 fShownAt = 0; // when the box was last shown (ms)
    class QTimer* fSettle = nullptr;
};

} // namespace kv
