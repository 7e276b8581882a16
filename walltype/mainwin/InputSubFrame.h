#pragma once
// KVW2's floor-framing editor: the shared form over KVW2's sub-beam, slab
// and member-load lists, with KVW2's sub-dialogs and member monitor bound.
#include "common/gui/FramingLists.h"
#include "common/gui/InpSubBeam.h"
#include "common/gui/SubForm.h"

#include <array>
#include <cstdint>
#include <functional>

class QDialog;
class QWidget;

namespace kvw2 {

// KVW2's lists and its remembered marks (nCurSubBeamMark, nCurSlabMark).
kv::TFramingLists& WallFramingLists();

// The editor, created at start-up (CreateForms) and kept for the run.
extern kv::TSubForm* SubForm;
kv::TSubForm* NewSubForm(QWidget* owner);
// The editor's sub-beam dialog over KVW2's member loads, with KVW2's member
// load list editor bound (created at start-up after the beam dialog); it
// and the list editor are run modally by run (the main window's way).
kv::TInpSubBeamDlg* NewInpSubBeamDlg(QWidget* owner, std::function<int(QDialog&)> run);

// The four open-side flags of span n of SpanList (its first Y, last Y,
// first X and last X axis named "*"); all 0 for a span outside the list.
std::array<int32_t, 4> SpanCantiLine(int n);

// Whether slot s is free: Data item 23 and the mark of sub-beam 0 are -1
// and no grid point of the current floor names it.
bool SubFrameSlotFree(int s);

// A span has stopped naming pattern slot s: the slot is emptied (Data item
// 23 and sub-beam 0's mark -1) unless a grid point of the current floor
// still names it, whose span keeps its slab panels and sub-beams.
void FreePatternIfUnused(int s);

} // namespace kvw2
