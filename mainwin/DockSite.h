#pragma once
// The left dock site of KV6's window: which windows it takes (the mode
// panels and the option windows of the result views), a window dropped on
// it, a docked window taken out and floated, the grab bar that names the
// docked window, and the placing of a mode window, docked or floating at
// its kept position.  Whether the site is used and the floating position
// are its own (the registry keeps them); the marks of the windows it holds
// and the mode and page that decide which mark a floated window clears are
// the window's, handed in at construction.
#include <QPoint>
#include <cstdint>

class QDialog;
class QWidget;

namespace kv {
class TCommands;
}

namespace kv6 {

class TDockSite {
public:
    // The marks of the windows the site may hold (0 not docked, 1 docked):
    // the member, node, result and section-calculation panels, the frame
    // and text view options, and the ultimate-capacity window.
    struct TMarks {
        int16_t& ShowMemb;
        int16_t& ShowNode;
        int16_t& ShowRslt;
        int16_t& ShowMat;
        int16_t& ShowFrame;
        int16_t& ShowText;
        int16_t& ShowEx;
    };
    // The editing mode (kMode*) and the view page (kPage*) shown.
    struct TModes {
        const int32_t& ViewMode;
        const int32_t& ViewContents;
    };
    // window: the main window, which a floated window belongs to;
    // commands: for the menu item "Docking1", enabled while the site is given up.
    TDockSite(QWidget& window, kv::TCommands& commands, TMarks marks, TModes modes);
    TDockSite(const TDockSite&) = delete;
    TDockSite& operator=(const TDockSite&) = delete;
    // The site widget, made by the window's layout (a box layout inside).
    void Attach(QWidget* site) { fSite = site; }

    // The dock rule of the site: only the mode panels and the option windows
    // of the result views (the ultimate-capacity window is docked only by
    // the mode change).
    bool Takes(const QWidget* client) const;
    // A window dropped on the site: it is docked there.
    void Drop(QWidget* source);
    // A docked window taken out of the site (newTarget: the site it goes to,
    // nullptr to float); the site gives up and hides.
    void UnDock(QWidget* client, QWidget* newTarget, bool& allow);
    // Takes the docked window client out of the site and floats it at pos
    // (global pixels), going through the undock rule.
    void Float(QWidget* client, QPoint pos);
    // Places a mode panel or view option window: docked into the site the
    // first time (shown 0 -> 1) while Docking, else floating at the kept
    // position; then shows it.
    void Place(QDialog* w, int16_t& shown);
    // The site's grab bar, made on first use, names w.
    void ShowGrip(const QWidget* w);
    // A floating mode window dragged back onto the site docks there.
    void AllowReturn(QWidget* w);

    // The mode windows dock into the site (else they float).
    bool Docking = true;
    // Where a floating mode window is placed (window pixels; 0: not kept).
    int32_t ModeDlgTop = 0;
    int32_t ModeDlgLeft = 0;

private:
    QWidget& fWindow;
    kv::TCommands& fCommands;
    TMarks fMarks;
    TModes fModes;
    QWidget* fSite = nullptr;
};

} // namespace kv6
