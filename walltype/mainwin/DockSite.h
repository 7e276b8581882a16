#pragma once
// The two dock sites of KVW2's main window (DockSite.cpp): the top band of
// bars and the left site of the tool boxes, the docking and floating of the
// tool boxes, the placing of a mode box (docked or at its kept position),
// the tool window switch and the debug window.  Whether the left site is
// used and the floating position are the window's settings, set only here
// (from the registry at start, by the docking and floating of the boxes);
// the show counters of the boxes and whether the tool window is wanted are
// this part's own.
#include <QPoint>
#include <cstdint>
#include <functional>

class QWidget;

namespace kv {
class TCommands;
}

namespace kvw2 {

class TEditModes;
class TToolDlg;
class TViewPages;
struct TFormWidgets;
struct TFormSettings;

class TDockSite {
public:
    // window: the parent of the floating boxes; widgets: the site
    // (PageControl1), the bars, the mode boxes and the tool window the
    // window's layout made; settings: whether the site is used and the
    // floating position; commands: the docking and tool window items;
    // modes: the mode that decides which counter a floated box clears,
    // changed to show the boxes docked again; pages: the page shown;
    // makeToolWindow: makes the tool window the first time it is wanted.
    TDockSite(QWidget& window, TFormWidgets& widgets, TFormSettings& settings, kv::TCommands& commands,
              TEditModes& modes, const TViewPages& pages, std::function<TToolDlg*()> makeToolWindow);
    TDockSite(const TDockSite&) = delete;
    TDockSite& operator=(const TDockSite&) = delete;

    // The commands of the sites, the grab bar of the left site and the
    // bars' double clicks; called once by the window's layout.
    void BuildDocking();
    // "ツールウィンドウ(&T)" and "メニューボックスのドッキング(&C)".
    void ToolWin1Click();
    void Docking1Click();
    // Which bars the top band and which boxes the left site admit.
    bool ControlBar1GetSiteInfo(const QWidget* DockClient) const;
    bool PageControl1GetSiteInfo(const QWidget* DockClient) const;
    void PageControl1DockDrop(QWidget* Source);
    void PageControl1UnDock(QWidget* Client);
    // Floats the box docked in PageControl1 at pos (screen).
    void FloatDockedBox(QWidget* Client, QPoint pos);
    // A floating box dragged back onto the left site docks there.
    void DockFloatingBox(QWidget* box);
    void AllowDockReturn(QWidget* box);
    // The show counter of a box of the left site: 1 once it was docked
    // there, 0 when it floats or was not shown yet (0 for any other widget).
    int16_t Shown(const QWidget* box) const;
    // The start of the window: no box placed yet.
    void ForgetPlacings();
    // Docks (the first time, counter 0 -> 1) or places and shows a mode box.
    void Place(QWidget* box);
    // The registry's settings at start: whether the left site is used and
    // the floating position.
    void RestoreSettings(bool docking, QPoint floatingAt);
    // Keeps where a floating box was put away or floated (window pixels).
    void KeepFloatingPosition(QPoint topLeft);
    // The first paint: while the boxes float, a floating position not kept
    // yet (0) is taken from at, coordinate by coordinate.
    void KeepFirstFloatingPosition(QPoint at);
    // Whether the tool window is wanted ("ツールウィンドウ(&T)" ticked); the
    // tool window says so when it opens and when it is closed.
    bool ToolShown() const { return fShowTool; }
    void SetToolShown(bool shown) { fShowTool = shown; }
    void ControlBar1DblClick();
    void ShowDebugWindow();

private:
    QWidget& fWindow;
    TFormWidgets& fWidgets;
    TFormSettings& fSettings;
    kv::TCommands& fCommands;
    TEditModes& fModes;
    const TViewPages& fPages;
    std::function<TToolDlg*()> fMakeToolWindow;
    // The show counters of the mode boxes and the pages' option windows.
    int16_t fShowMemb = 0, fShowNode = 0, fShowRslt = 0, fShowMat = 0, fShowFrame = 0, fShowText = 0;
    bool fShowTool = false;

    int16_t* DockedMark(const QWidget* box);
};

} // namespace kvw2
