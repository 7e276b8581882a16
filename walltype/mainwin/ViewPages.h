#pragma once
// The three view pages of KVW2's main window and the switching between
// them (ViewPages.cpp): the plan of the current floor, the frames (built
// when stale, or the reasons why not in the message list) and the text
// results, with the controls each page enables.  The window's layout builds
// the page control; the page shown is this part's own.
#include "walltype/core/ZelEditW0.h"

#include <QStringList>
#include <array>
#include <cstdint>

namespace kvw2 {

class TMainForm;
struct TFormWidgets;
struct TFormSettings;
struct TFormState;

class TViewPages {
public:
    explicit TViewPages(TMainForm& form);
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

    TMainForm& fForm;
    // The window's parts it works on.
    TFormWidgets& fWidgets;
    TFormState& fState;
    TFormSettings& fSettings;
    int fViewContents = 0;
};

} // namespace kvw2
