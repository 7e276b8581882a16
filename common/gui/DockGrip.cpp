/*
 * Moves a tool box between its dock site and a floating window by mouse. TDockGrip decides at the
 * release or double click and hands the site's visible dialog to a callback; TDockReturn filters
 * the floating box's events and hands it back when a drag ends in the drop zone. Neither
 * re-parents the box itself: that is left to the callbacks. Positions are compared in screen
 * coordinates throughout.
 */
#include "common/gui/DockGrip.h"

#include "common/CommandGuard.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>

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
    // Short moves count as a click: with a start distance of 10, 6 pixels across and 3 down add up
    // to 9 and float nothing.
    if ((at - fPress).manhattanLength() < QApplication::startDragDistance()) return;
    // Released inside the site: the box stays where it is.
    if (QRect(fSite->mapToGlobal(QPoint(0, 0)), fSite->size()).contains(at)) return;
    Float(at);
}

void TDockGrip::mouseDoubleClickEvent(QMouseEvent* e) {
    // The inherited handler calls mousePressEvent, so a drag begins here too; the release that
    // follows ends it, normally below the drag distance.
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) Float(fSite->mapToGlobal(QPoint(0, 0)));
}

void TDockGrip::Float(QPoint at) {
    for (QObject* o : fSite->children()) {
        auto* w = qobject_cast<QDialog*>(o);
        if (w && w->isVisible()) {
            // The walk must stop after this call, because taking the box out of the site changes
            // the child list being walked.
            RunGuarded("PageControl1UnDock", [this, w, at] { fOnFloat(w, at); });
            return;
        }
    }
}

QRect DockSiteZone(const QWidget* site) {
    // The empty rectangle for a null site contains no point, so no drop can hit it.
    if (!site) return {};
    if (site->isVisible() && site->width() >= kDockSiteWidth)
        return QRect(site->mapToGlobal(QPoint(0, 0)), site->size());
    const QWidget* host = site->parentWidget() ? site->parentWidget() : site;
    return QRect(host->mapToGlobal(QPoint(0, 0)), QSize(kDockSiteWidth, host->height()));
}

namespace {

// Install recognises a box that already has its filter by this object name, so the constructor has
// to set it.
constexpr const char* kDockReturnName = "DockReturn";
// A window manager's own moves right after the box is shown (its placing)
// are not a drag.
constexpr qint64 kPlacingMs = 500;
// A title-bar drag has ended once the window rests this long.
constexpr int kSettleMs = 300;

qint64 NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// The filter becomes a child of the box and is deleted with it. On a repeated call the first zone
// and onDock stay in force and the new ones are dropped.
void TDockReturn::Install(QWidget* box, std::function<QRect()> zone, std::function<void(QWidget*)> onDock) {
    if (!box || box->findChild<QObject*>(QString::fromLatin1(kDockReturnName), Qt::FindDirectChildrenOnly))
        return;
    new TDockReturn(box, std::move(zone), std::move(onDock));
}

TDockReturn::TDockReturn(QWidget* box, std::function<QRect()> zone, std::function<void(QWidget*)> onDock)
    : QObject(box), fBox(box), fZone(std::move(zone)), fOnDock(std::move(onDock)) {
    setObjectName(QString::fromLatin1(kDockReturnName));
    fSettle = new QTimer(this);
    fSettle->setSingleShot(true);
    connect(fSettle, &QTimer::timeout, this, [this] { Settled(); });
    // The box may already be on screen, in which case no Show event would come to set the time.
    fShownAt = NowMs();
    box->installEventFilter(this);
}

bool TDockReturn::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fBox) return QObject::eventFilter(watched, event);
    if (!fBox->isWindow()) {
        // Ends a drag that was cut short by docking, so that it does not resume when the box
        // floats again.
        fDragging = false;
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        fShownAt = NowMs();
        break;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) break;
        fPressAt = e->globalPosition().toPoint();
        // pos() and move() both refer to the frame's corner, so the offset can be used directly: a
        // press at (500, 300) on a window at (450, 280) gives (50, 20), and a pointer at (600,
        // 350) puts the window at (550, 330).
        fGrab = fPressAt - fBox->pos();
        fDragging = true;
        return true;
    }
    case QEvent::MouseMove: {
        if (!fDragging) break;
        auto* e = static_cast<QMouseEvent*>(event);
        fBox->move(e->globalPosition().toPoint() - fGrab);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!fDragging || e->button() != Qt::LeftButton) break;
        fDragging = false;
        const QPoint at = e->globalPosition().toPoint();
        if ((at - fPressAt).manhattanLength() < QApplication::startDragDistance()) return true;
        // Docked from the event loop: the box is not re-parented inside its
        // own mouse event.
        QTimer::singleShot(0, this, [this, at] { RunGuarded("PageControl1DockDrop", [this, at] { DropAt(at); }); });
        return true;
    }
    // Each such move restarts the timer, so a long drag leads to one check, 300 ms after its last
    // move.
    case QEvent::Move:
        // A move by the window manager (its title bar): docked once it rests.
        if (event->spontaneous() && !fDragging && fBox->isVisible() && NowMs() - fShownAt > kPlacingMs)
            fSettle->start(kSettleMs);
        break;
    default:
        break;
    }
    return false;
}

void TDockReturn::Settled() {
    if (!fBox->isWindow() || !fBox->isVisible()) return;
    // A button still held means that the user is only pausing in the drag, so the wait starts
    // again.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        fSettle->start(kSettleMs);
        return;
    }
    // The pointer still on the moved window, over the site.
    const QPoint at = QCursor::pos();
    // The frame is used because the pointer rests on the title bar, which geometry() leaves out.
    // With the pointer elsewhere the window was moved some other way and is not docked.
    if (fBox->frameGeometry().contains(at)) DropAt(at);
}

// The zone is asked for at the moment of the drop, as the site may have moved or been hidden since
// Install. The box has to outlive onDock, since its state afterwards gives the result: false if
// the callback left it floating.
bool TDockReturn::DropAt(QPoint pos) {
    if (!fBox->isWindow() || !fZone || !fOnDock) return false;
    if (!fZone().contains(pos)) return false;
    fOnDock(fBox);
    return !fBox->isWindow();
}

} // namespace kv

