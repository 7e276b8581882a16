#pragma once
// Model reset, capacity growth and the axis positions derived from the spans.
#include <cstdint>
#include <functional>

namespace kv6 {

// Steps of the reset that belong to the main window and to later units. The
// main window installs them once; a hook that is not set is skipped, so the
// model resets on its own in tests and tools.
struct ResetModelHooks {
    // Document name "無題", no path, caption and application title.
    std::function<void()> ResetDocument;
    // Editing state of the plan: no drag, no selection, redraw on.
    std::function<void()> ResetEditingState;
    // The defined-lists overview is refreshed (mode 0).
    std::function<void()> SyncOverView;
    // View mode, page and selections; mode and floor boxes refilled.
    std::function<void()> ResetView;
    // The status bar, after the floor's derived data is rebuilt.
    std::function<void()> UpdateStatusBar;
};

// The hooks ResetModel calls; one instance for the program.
ResetModelHooks& ResetHooks();

// What ResetModel keeps of the building-wide lists.
enum ResetKeep : int32_t {
    kResetAll = 0,
    kResetKeepSlab = 1,    // SlabList, SlabName, nSlabList
    kResetKeepSubBeam = 2, // SubBeamList, SubBeamName, nSubBeamList
    kResetKeepBoth = 3,
};

// Gives every model global its starting value and lays down the minimal
// building: axes X1, X2 and Y1, Y2 with spans of 5000 mm, one floor "Z1".
// nKeep is one of ResetKeep; any other value resets everything.
// Values of the session rather than of the document stay as they are: the
// capacities, the paths and the work base, nKaiFileVer, nProgVer, the
// registry settings (nWeightRC, DefWind1..4), and the print-style settings
// that the reset does not name (PrnScale1/2, nCurveScale, bAllDir, nLoadX/Y,
// bOldNameList) together with strProjectName and the comment file paths.
// Free entries of the slab, member-load and node-load lists are cleared in
// every field, so no text of the previous building survives in them.
void ResetModel(int32_t nKeep);

// Largest capacity a floor may have for placed girders or columns. The
// environment dialog passes typed numbers through; each row costs several
// hundred bytes in four tables, so an unbounded value could exhaust memory.
inline constexpr int32_t kMaxMemberCapacity = 5000;

inline constexpr int kGrowOk = 0;
inline constexpr int kGrowRefused = -1; // a value above kMaxMemberCapacity; nothing changed

// Raises nMaxBeam and nMaxCol to at least nBeam and nCol (never lowers them)
// and sizes WorkBeam and BeamInfo to nMaxBeam + 1, WorkCol and ColumnInfo to
// nMaxCol + 1 entries. Existing rows keep their contents, new rows are zero.
// Refuses the whole call, changing nothing, when either value exceeds
// kMaxMemberCapacity.
int GrowCapacity(int32_t nBeam, int32_t nCol);

// AxisPos from the spans: for each direction the first axis at 0 and each
// further axis at the previous one plus the span of its own index; positions
// beyond the highest axis are 0.
void RebuildAxisPos();

} // namespace kv6
