#pragma once
// The three view pages of KVW2's main window and the switching between
// them (ViewPages.cpp): the plan of the current floor, the frames (built
// when stale, or the reasons why not in the message list) and the text
// results, with the controls each page enables.  The window's layout builds
// the page control; the page shown is this part's own.
#include "common/gui/PlanView.h"
#include "walltype/core/ZelEditW0.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace kv {
class TCommands;
class TMessages;
} // namespace kv

namespace kvw2 {

class TEditModes;
class TPlanDrawing;
struct TFormWidgets;
struct TFormSettings;

class TViewPages {
public:
    // window: the parent of the progress box and where the menu items of
    // other units are looked up by name; plan: the redraw gate; commands:
    // the buttons' commands; messages: the list the frame page's reasons go
    // to; modes: the mode change each page ends with; widgets: the page
    // control, the bars and the views; settings: the frame view's colours
    // and curve settings; allowPopup: lets the plan's pop-up menu open on a
    // right click again (the plan editing's rule); saveFloor: the
    // plan's edits written to the floor file before another page shows
    // (raises as SaveKai); changeCursor: the busy cursor while the frames
    // are built (false: busy, true: normal).
    TViewPages(QWidget& window, kv::TPlanViewOf<9>& plan, kv::TCommands& commands, kv::TMessages& messages,
               TEditModes& modes, TFormWidgets& widgets, const TFormSettings& settings,
               std::function<void()> allowPopup, std::function<void()> saveFloor,
               std::function<void(bool normal)> changeCursor);
    // The drawing is made after the view pages (it reads the page shown):
    // the window hands it over once, right after making it.
    void BindDrawing(TPlanDrawing& drawing) { fDrawing = &drawing; }
    TViewPages(const TViewPages&) = delete;
    TViewPages& operator=(const TViewPages&) = delete;

    // The page shown: 0 the plan, 1 the frames, 2 the text results.
    int ViewContents() const { return fViewContents; }
    // The model's reset: the plan page is the page shown (its caller shows
    // the plan).
    void ResetPage() { fViewContents = 0; }

    // The page control's change handler.
    void PageControlViewChange(int index);
    // The plan; a > 0 also reloads and redraws the current floor.
    void ShowPlanPage(int a);
    // The frames: built when stale, listed in CboTarget, or the reasons why
    // not in the message list.
    void ShowFramePage();
    void ShowTextPage();
    void EnableForView();
    // Puts the page control on page without calling its change handler.
    void SelectViewPage(int page);
    void TheViewFramePaint();

private:
    QStringList FrameList(std::array<uint8_t, kFrameCount>& index) const;

    QWidget& fWindow;
    kv::TPlanViewOf<9>& fPlan;
    kv::TCommands& fCommands;
    kv::TMessages& fMessages;
    TEditModes& fModes;
    TFormWidgets& fWidgets;
    const TFormSettings& fSettings;
    std::function<void()> fAllowPopup;
    std::function<void()> fSaveFloor;
    std::function<void(bool normal)> fChangeCursor;
    TPlanDrawing* fDrawing = nullptr; // bound after construction
    int fViewContents = 0;
};

} // namespace kvw2
