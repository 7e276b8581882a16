#pragma once
// The plan view's state of a main window, for both editions: the zoom step
// and the scale it gives, the members selected on the plan, the display
// items and whether the plan may be drawn.  The window keeps the plan widget
// and draws on it; the drawing is reached through hooks, so that a zoom or
// a redraw request runs the same steps in both editions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace kv {

// The zoom steps of the plan, 50% to 250% ("表示倍率"): mm of the model per
// pixel and the half size in pixels of a column box or point mark.
inline constexpr int kPlanZoomLast = 7;
inline constexpr std::array<float, 8> kPlanCmPerPix{100.0f, 67.0f, 50.0f, 40.0f, 33.0f, 28.0f, 25.0f, 20.0f};
inline constexpr std::array<int32_t, 8> kPlanColScale{2, 3, 4, 5, 6, 7, 8, 8};

class TPlanView {
public:
    // The window's drawing of the plan page.
    struct THooks {
        std::function<void()> clear;  // fills the plan white
        std::function<void()> layOut; // the scale, the size and the axis pixels (UpdateScale)
        // After a new scale: KV6 scrolls the plan to its top left corner,
        // KVW2 keeps the scroll position (unset).
        std::function<void()> scrollHome;
        std::function<void()> draw;    // the whole plan of the current floor
        std::function<void()> setStat; // the commands enabled by the new state
    };
    void SetHooks(THooks hooks) { fHooks = std::move(hooks); }

    // -- zoom --------------------------------------------------------------
    int32_t ZoomNum = 2; // the zoom step 0..kPlanZoomLast (kept in the registry)
    float CmPerPix = 50.0f;
    int32_t ColScale = 4;
    // Clamps ZoomNum to the steps and takes the scale of its step (the
    // first part of each edition's layout).
    void TakeZoomStep();
    bool CanZoomIn() const { return ZoomNum != kPlanZoomLast; }
    bool CanZoomOut() const { return ZoomNum != 0; }
    // One step in (1) or out (-1) and the plan drawn anew; false, with
    // nothing done, past the last or the first step.
    bool ZoomBy(int step);
    // The zoom menu's step index (0..kPlanZoomLast; another does nothing),
    // then the plan drawn anew.
    void SetZoom(int index);
    // The plan drawn anew at the present step: cleared, laid out, scrolled
    // home where the edition does, drawn, and the commands enabled.
    void Refresh();

    // -- the selection on the plan --------------------------------------
    // How many columns (grid points in the node mode), girders and spans
    // are marked selected, and the grid indices and direction of the
    // member picked last (-1: none).
    int32_t SelectCol = 0, SelectBeam = 0, SelectSubFrame = 0;
    int32_t SelectMembX = -1, SelectMembY = -1, SelectBeamXY = -1;
    void ClearSelectionCounts() { SelectCol = SelectBeam = SelectSubFrame = 0; }
    void ForgetLastPicked() { SelectMembX = SelectMembY = SelectBeamXY = -1; }

    // -- redraw requests -------------------------------------------------
    // The plan may be drawn: false until the start-up has laid the window
    // out and while a document is being replaced.
    bool bReDraw = false;

private:
    THooks fHooks;
};

// The plan view with the edition's display items ("表示項目"): their number
// and meaning are the edition's (KV6 15, KVW2 9 items).
template <std::size_t Items> class TPlanViewOf : public TPlanView {
public:
    TPlanViewOf() = default;
    explicit TPlanViewOf(const std::array<bool, Items>& items) : bViewContents(items) {}
    std::array<bool, Items> bViewContents{};
};

} // namespace kv
