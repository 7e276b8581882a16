/*
 * Answers whether a floor load entry is still in use on the loaded floor, and ties the shared slab
 * load form and dialog to the building's own lists. The lookup structure hands grid, pattern and
 * beam data to a shared search template as static functions, so the search itself knows none of
 * these tables. The form's overrides give out the live global lists by reference, which means that
 * edits land directly in the building's data.
 */
#include "walltype/dialogs/DefSlab.h"

#include "common/SubGrid.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefSubBeam.h"
#include "walltype/dialogs/OverView.h"

#include <QDir>
#include <algorithm>

namespace kvw2 {

QString ZelEditIniPath() {
    return QDir(strProgDir).filePath(QStringLiteral("ZelEdit.Ini"));
}

namespace {

// KVW2's tables for the in-use scan.  The axis counts are clamped into the
// grid, so an empty building (-1) still scans grid point 0,0 as KVW2 always
// has, and a count read past the grid never leaves it.
struct TWallSlabTables {
    static int StdSlab() { return KaiBasic[kBasicStdSlab]; }
    static int LastAxis(int dir) { return std::clamp(JikuKaiNum[dir], 0, kMaxAxis - 1); }
    static int NodeSlab(int x, int y) { return NodeInfo[x][y][kNodeFraming]; }
    // Null stands for a pattern number outside the table, so a grid point without a framing
    // pattern cannot index past SlabInfo.
    static const SubFrame* Pattern(int p) { return p >= 0 && p < kSlabInfoCount ? &SlabInfo[p] : nullptr; }
    static int BeamRows() { return static_cast<int>(BeamInfo.size()); }
    static bool Canti(int r) { return BeamInfo[r][kBeamCantiFlag] > 0; }
    static int CantiSlab(int r) { return BeamInfo[r][kBeamCantiSlab]; }
    static int NodeBeam(int x, int y, int dir) { return NodeInfo[x][y][dir == 0 ? kNodeBeamX : kNodeBeamY]; }
};

} // namespace

kv::TSlabUse IsSlabUsed(int row, const std::array<int16_t, 3>& marks) {
    return kv::FindSlabUse<TWallSlabTables>(row, marks);
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

TDefSlabForm::TDefSlabForm() {
    // The same accessor as the sub-beam form uses, so both walk the floor files in one way.
    Floors = &EditorFloors();
}

std::span<kv::SlabLoad> TDefSlabForm::Rows() const {
    return SlabList;
}

QStringList& TDefSlabForm::Marks() const {
    return SlabName;
}

void TDefSlabForm::RenumberMarks() const {
    RenumberSlabList();
}

void TDefSlabForm::SetListCount(int highest) const {
    // Holds the highest index and not the count: three entries give 2, an empty list -1.
    nSlabList = highest;
}

int16_t& TDefSlabForm::StdSlab() const {
    return KaiBasic[kBasicStdSlab];
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefSlabDlg::TDefSlabDlg(QWidget* parent) : kv::TSlabLoadDlg(parent, WallOverViewLink()) {}

QString TDefSlabDlg::IniPath() const {
    return ZelEditIniPath();
}

bool TDefSlabDlg::SnowEnabled() const {
    return SnowOpt[kSnowKind] != 0;
}

} // namespace kvw2
