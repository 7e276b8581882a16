/*
 * Counts how often each slab and sub-beam mark is used over all floors, so that unused ones can be
 * deleted, and takes a deleted sub-beam mark out of every floor. Each count loads the floors one
 * after another into the global tables, then restores the current floor and derives it again.
 * Deletion rewrites all floor files first and touches the name list only after that has succeeded.
 */
#include "walltype/dialogs/DelList.h"

#include "common/FloorRewrite.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefSubBeam.h"

#include <algorithm>
#include <bitset>

namespace kvw2 {

namespace {

// The floor-framing patterns of the loaded floor that a grid point names.
std::bitset<kSlabInfoCount> PatternsInUse() {
    std::bitset<kSlabInfoCount> used;
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy) {
            const int p = NodeInfo[ix][iy][kNodeFraming];
            if (p >= 0 && p < kSlabInfoCount) used[p] = true;
        }
    return used;
}

} // namespace

bool LowerSubBeamMarks(int index) {
    // Patterns are collected first and lowered afterwards; lowering at each grid point would take
    // a pattern shared by two spans down twice.
    const std::bitset<kSlabInfoCount> used = PatternsInUse();
    bool changed = false;
    for (int p = 0; p < kSlabInfoCount; ++p) {
        if (!used[p]) continue;
        SubFrame& pattern = SlabInfo[p];
        for (int b = 0; b < kv::TDelListDlg::SubBeamCount(pattern); ++b) {
            int16_t& mark = pattern.Beam[b][2];
            // Lower marks stay, and so does -1 for no mark as long as index is not negative. With
            // index 3 a mark of 3 becomes -1 and 5 becomes 4.
            if (mark < index) continue;
            mark = mark == index ? int16_t(-1) : int16_t(mark - 1);
            changed = true;
        }
    }
    return changed;
}

TDelListDlg::TDelListDlg(QWidget* parent) : kv::TDelListDlg(parent) {
    // SlabInfo and BeamInfo are here the dialog's inherited counters, one per name, which hide the
    // model tables of the same names. Members of this class must write kvw2:: to reach the tables.
    SlabInfo.assign(static_cast<std::size_t>(SlabName.size()), 0);
    BeamInfo.assign(static_cast<std::size_t>(SubBeamName.size()), 0);
}

QStringList& TDelListDlg::SlabNames() {
    return SlabName;
}

QStringList& TDelListDlg::SubBeamNames() {
    return SubBeamName;
}

std::span<kv::SlabLoad> TDelListDlg::SlabLoads() {
    // nSlabList is the highest index, so -1 gives an empty span; the clamp keeps the span inside
    // the list's storage.
    const int rows = std::clamp(nSlabList + 1, 0, kListCount);
    return std::span<kv::SlabLoad>(SlabList.data(), static_cast<std::size_t>(rows));
}

void TDelListDlg::ForgetSlabMark(int index) {
    if (nCurSlabMark == index) nCurSlabMark = -1;
}

int TDelListDlg::CountSlabMarks() {
    StartSlabCounts();
    kv::TFloorAccess& floors = EditorFloors();
    kv::TFloorRestore restore(floors, CurKai);
    for (int f = 0; f < floors.FloorCount(); ++f) {
        floors.LoadFloor(f);
        const int nX = LastAxis(0), nY = LastAxis(1);
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                // Counted at each grid point, so a pattern shared by two spans counts its slabs
                // twice, unlike the sub-beam count, which takes each pattern once per floor.
                const int p = NodeInfo[ix][iy][kNodeFraming];
                if (p < 0 || p >= kSlabInfoCount) continue;
                const SubFrame& pattern = kvw2::SlabInfo[p];
                // Item 23 is the last slab's index and not a count, hence the inclusive loop; -1
                // means no slabs.
                const int last = pattern.Data[23];
                if (last >= kv::kSubFrameSlabs) continue;
                // A cell's byte 255 (-1) holds no mark.
                for (int k = 0; k <= last; ++k) Count(kv::TDelListDlg::SlabInfo, pattern.Slab[k]);
            }
        // Cantilever slabs of the main beams (row item 20 > 0: item 21 is the
        // mark), the +X beams on the X axes and the +Y beams on the Y axes.
        auto beam = [&](int row) {
            if (row < 0 || row >= static_cast<int>(kvw2::BeamInfo.size())) return;
            if (kvw2::BeamInfo[row][kvw2::kBeamCantiFlag] > 0)
                Count(kv::TDelListDlg::SlabInfo, kvw2::BeamInfo[row][kvw2::kBeamCantiSlab]);
        };
        // A +X beam spans to the next X axis, so the last one starts none; the loop for Y beams
        // ends one early likewise.
        for (int iy = 0; iy <= nY; ++iy)
            for (int ix = 0; ix < nX; ++ix) beam(NodeInfo[ix][iy][kNodeBeamX]);
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy < nY; ++iy) beam(NodeInfo[ix][iy][kNodeBeamY]);
    }
    // The restored tables hold only what the file has, so the derived data has to follow.
    restore.Restore();
    UpdateFloor();
    return Unused(kv::TDelListDlg::SlabInfo);
}

int TDelListDlg::CountSubBeamMarks() {
    StartSubBeamCounts();
    kv::TFloorAccess& floors = EditorFloors();
    kv::TFloorRestore restore(floors, CurKai);
    for (int f = 0; f < floors.FloorCount(); ++f) {
        floors.LoadFloor(f);
        const std::bitset<kSlabInfoCount> used = PatternsInUse();
        for (int p = 0; p < kSlabInfoCount; ++p) {
            if (!used[p]) continue;
            const SubFrame& pattern = kvw2::SlabInfo[p];
            for (int b = 0; b < SubBeamCount(pattern); ++b)
                Count(kv::TDelListDlg::BeamInfo, pattern.Beam[b][2]);
        }
    }
    restore.Restore();
    UpdateFloor();
    return Unused(kv::TDelListDlg::BeamInfo);
}

void TDelListDlg::DeleteSubBeamMark(int index) {
    if (index < 0 || index >= SubBeamName.size()) return;
    // A failure leaves every floor file as it was and puts the current
    // floor back into the tables as its file holds it.
    kv::TFloorAccess& floors = EditorFloors();
    kv::TFloorRestore restore(floors, CurKai);
    // Raise reports a failed rewrite by leaving the method, so the name below is removed only when
    // every floor has its lowered marks.
    kv::RewriteAllFloors(floors, [index](int) { return LowerSubBeamMarks(index); }).Raise();
    SubBeamName.removeAt(index);
    ++Modified;
    if (nCurSubBeamMark == index)
        nCurSubBeamMark = -1;
    else if (nCurSubBeamMark > index)
        --nCurSubBeamMark;
    restore.Restore();
    UpdateFloor();
}

} // namespace kvw2
