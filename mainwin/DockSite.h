#pragma once
// The left dock site of KV6's window: which windows it takes (the mode
// panels and the option windows of the result views), a window dropped on
// it, a docked window taken out and floated, the grab bar that names the
// docked window, and the placing of a mode window, docked or floating at
// its kept position; the dock rule of the control bar, the docking of the
// mode panels again and the tool window switch.  Whether the site is used
// and the floating position are its own (the registry keeps them), and so
// are the marks of the windows it placed and whether the tool window is
// shown; the mode and the page that decide which mark a floated window
// clears are read from their owners.
#include <QPoint>
#include <array>
#include <cstdint>

class QDialog;
class QWidget;

namespace kvtest {
class MainFormTest;
}

namespace kv {
class TCommands;
}

namespace kv6 {

class TEditModes;
class TViewPages;
struct TFormWidgets;

class TDockSite {
public:
    // The windows the site places: the four mode panels and the option
    // windows of the frame, text and ultimate-capacity pages.
    enum TWindow { kMembPanel, kNodePanel, kRsltPanel, kMatPanel, kFrameWindow, kTextWindow, kExWindow };

    // window: the parent of the floating windows; widgets: the site
    // (PageControl1) and the tool bars the window's layout made; commands:
    // the docking and tool window items; modes: the mode that decides which
    // mark a floated window clears, changed to show the panels docked
    // again; pages: the page shown.
    TDockSite(QWidget& window, TFormWidgets& widgets, kv::TCommands& commands, TEditModes& modes,
              const TViewPages& pages);
    TDockSite(const TDockSite&) = delete;
    TDockSite& operator=(const TDockSite&) = delete;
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
    // first time (its mark 0 -> 1) while Docking, else floating at the kept
    // position; then shows it.
    void Place(QDialog* w, TWindow which);
    // The mark of window which: 1 once it was docked into the site, 0 when
    // it floats or was not shown yet.
    int16_t Shown(TWindow which) const { return fShown[which]; }
    // The start of the window: no window placed yet.
    void ForgetPlacings() { fShown.fill(0); }
    // The site's grab bar, made on first use, names w.
    void ShowGrip(const QWidget* w);
    // A floating mode window dragged back onto the site docks there.
    void AllowReturn(QWidget* w);
    // The control bar takes only the three tool bars.
    bool ControlBar1GetSiteInfo(const QWidget* DockClient) const;
    // "メニューボックスのドッキング(&C)": the mode panels dock into the site again.
    void DockModePanels();
    // "ツールウィンドウ(&T)": shows or hides the tool window.
    void ToggleToolWindow();
    // The tool window is shown.
    bool ToolShown() const { return fShowTool; }
    // The tool window showed or closed itself.
    void SetToolShown(bool shown) { fShowTool = shown; }

    // The mode windows dock into the site (else they float).
    bool Docking() const { return fDocking; }
    // Where a floating mode window is placed (window pixels; 0: not kept).
    QPoint FloatingPosition() const { return QPoint(fModeDlgLeft, fModeDlgTop); }
    // The registry's settings at start: whether the site is used and the
    // floating position.
    void RestoreSettings(bool docking, QPoint floatingAt);
    // Keeps where a floating mode window was put away or floated (window
    // pixels).
    void KeepFloatingPosition(QPoint topLeft);
    // The first paint: while the mode windows float, a floating position not
    // kept yet (0) is taken from at, coordinate by coordinate.
    void KeepFirstFloatingPosition(QPoint at);

private:
    // The tests set the marks as a stored window would have them.
    friend class ::kvtest::MainFormTest;

    QWidget& fWindow;
    // The widgets of the window's layout it works on (the site is PageControl1).
    TFormWidgets& fWidgets;
    kv::TCommands& fCommands;
    TEditModes& fModes;
    const TViewPages& fPages;
    // The marks of the windows, by TWindow.
    std::array<int16_t, 7> fShown{};
    bool fShowTool = false;
    bool fDocking = true;
    int32_t fModeDlgTop = 0;
    int32_t fModeDlgLeft = 0;
};

} // namespace kv6
