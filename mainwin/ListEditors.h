#pragma once
// The section and load list editors of KV6's definition menu (columns,
// girders, sub-beams, floor loads, member loads) and the overview of the
// defined lists kept in step around modal input.  The editors keep the
// default choices of their dialogs (material, bars, bolt) from one use to
// the next; what they need of the window is handed in once.
#include "common/gui/PlanView.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

class QWidget;

namespace kv6 {

class TCommandHost;

class TListEditors {
public:
    // What the editors need of the window: the parent of their dialogs, the
    // host that runs a dialog and writes the current floor, the plan view's
    // display items and the editing mode, and two steps of the window: the
    // plan cleared and drawn again, and the member panel's section combos
    // refreshed (0 columns, 1 girders).
    struct TWindow {
        QWidget* parent = nullptr;
        TCommandHost* host = nullptr;
        const kv::TPlanViewOf<15>* plan = nullptr;
        const int32_t* viewMode = nullptr;
        std::function<void()> redrawPlan;
        std::function<void(int)> refreshMarks;
    };
    explicit TListEditors(TWindow window) : fWindow(std::move(window)) {}
    TListEditors(const TListEditors&) = delete;
    TListEditors& operator=(const TListEditors&) = delete;

    void SetColList();
    void SetBeamList();
    void SetSubBeamList();
    void SetSlabList();
    void SetBeamLoadList();
    // The overview window around modal input: 0 refresh, 1 before, 2 after.
    void SyncOverView(int mode);

    // The dialogs' default choices: material, bars (and the girders' bolt).
    std::array<int16_t, 4> DefBeamList{0, 4, 1, 2};
    std::array<int16_t, 4> DefColList{0, 4, 1, 0};

private:
    TWindow fWindow;
    // The overview was showing when the last modal input began.
    bool bOverViewShowing = false;
};

} // namespace kv6
