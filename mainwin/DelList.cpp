#include "mainwin/DelList.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/UpdateFloor.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <array>
#include <functional>

namespace kv6 {

namespace {

// Puts floor CurKai back into the tables when a walk over the floors ends.
class TFloorRestore : public kv::TFloorRestore {
public:
    explicit TFloorRestore(int floor) : kv::TFloorRestore(Kv6Floors(), floor) {}
};

// The floor-framing patterns of the loaded floor that a grid point uses.
std::array<bool, kSlabInfoCount> PatternsInUse() {
    std::array<bool, kSlabInfoCount> used{};
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy) {
            const int p = NodeInfo[ix][iy][kNodeSlab];
            if (p >= 0 && p < kSlabInfoCount) used[p] = true;
        }
    return used;
}

// Lowers the sub-beam marks above index in the loaded floor's patterns, each
// pattern once however many spans share it; true when one changed.  A
// reference to the removed entry itself (none after a search, as it was
// unused) would otherwise name its successor: it becomes no mark.
bool LowerSubBeamMarks(int index) {
    const std::array<bool, kSlabInfoCount> used = PatternsInUse();
    bool changed = false;
    for (int p = 0; p < kSlabInfoCount; ++p) {
        if (!used[p]) continue;
        SubFrame& pattern = kv6::SlabInfo[p];
        for (int b = 0; b < kv::TDelListDlg::SubBeamCount(pattern); ++b) {
            int16_t& mark = pattern.Beam[b][2];
            if (mark < index) continue;
            mark = mark == index ? int16_t(-1) : int16_t(mark - 1);
            changed = true;
        }
    }
    return changed;
}

} // namespace

TDelListDlg::TDelListDlg(QWidget* parent) : kv::TDelListDlg(parent) {
    SlabInfo.assign(SlabName.size(), 0);
    BeamInfo.assign(SubBeamName.size(), 0);
}

QStringList& TDelListDlg::SlabNames() {
    return SlabName;
}

QStringList& TDelListDlg::SubBeamNames() {
    return SubBeamName;
}

std::span<kv::SlabLoad> TDelListDlg::SlabLoads() {
    const int rows = std::clamp(nSlabList + 1, 0, kListCount);
    return std::span<kv::SlabLoad>(SlabList.data(), static_cast<std::size_t>(rows));
}

void TDelListDlg::ForgetSlabMark(int index) {
    if (nLastSlabMark == index) nLastSlabMark = -1;
}

int TDelListDlg::CountSlabUse() {
    StartSlabCounts();
    TFloorRestore restore(CurKai);
    for (int f = 0; f <= TopFloor(); ++f) {
        LoadFloor(f, 1);
        const int nX = LastAxis(0), nY = LastAxis(1);
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                const int p = NodeInfo[ix][iy][kNodeSlab];
                if (p < 0 || p >= kSlabInfoCount) continue;
                const SubFrame& pattern = kv6::SlabInfo[p];
                const int last = pattern.Data[23];
                if (last >= kv::kSubFrameSlabs) continue;
                for (int k = 0; k <= last; ++k) Count(SlabInfo, pattern.Slab[k]);
            }
        // Cantilever slabs of the girders (row item 20 > 0: item 21 is the mark).
        auto girder = [&](int row) {
            if (row < 0 || row >= static_cast<int>(kv6::BeamInfo.size())) return;
            if (kv6::BeamInfo[row][kBeamCanti] > 0) Count(SlabInfo, kv6::BeamInfo[row][kBeamCantiSlab]);
        };
        for (int iy = 0; iy <= nY; ++iy)
            for (int ix = 0; ix < nX; ++ix) girder(NodeInfo[ix][iy][kNodeBeamX]);
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy < nY; ++iy) girder(NodeInfo[ix][iy][kNodeBeamY]);
    }
    restore.Restore();
    return Unused(SlabInfo);
}

int TDelListDlg::CountSubBeamUse() {
    StartSubBeamCounts();
    TFloorRestore restore(CurKai);
    for (int f = 0; f <= TopFloor(); ++f) {
        LoadFloor(f, 1);
        for (int ix = 0; ix <= LastAxis(0); ++ix)
            for (int iy = 0; iy <= LastAxis(1); ++iy) {
                const int p = NodeInfo[ix][iy][kNodeSlab];
                if (p < 0 || p >= kSlabInfoCount) continue;
                const SubFrame& pattern = kv6::SlabInfo[p];
                for (int b = 0; b < SubBeamCount(pattern); ++b) Count(BeamInfo, pattern.Beam[b][2]);
            }
    }
    restore.Restore();
    return Unused(BeamInfo);
}

void TDelListDlg::DeleteSubBeamMark(int index) {
    if (index < 0 || index >= SubBeamName.size()) return;
    // A failure leaves every floor file as it was and puts the current
    // floor back into the tables as its file holds it.
    TFloorRestore restore(CurKai);
    RewriteAllFloors([index](int) { return LowerSubBeamMarks(index); }).Raise();
    SubBeamName.removeAt(index);
    ++Modified;
    if (nLastSubBeamMark >= index) nLastSubBeamMark = -1;
    restore.Restore();
    UpdateFloor();
}

void TInputCommands::DelList1Click() {
    const TIOResult saved = Host.SaveCurrentFloor();
    ReportFailure("SaveKai", saved);
    if (!saved.Ok()) return;
    TDelListDlg dialog(Host.HostWindow());
    dialog.CurKai = nCurKai;
    dialog.Modified = 0;
    Host.ExecDialog(dialog);
    if (dialog.Modified > 0) {
        ++nModify;
        ++nModCalc;
        // Names on the plan and in the lists may have changed.
        Host.RefreshPlan();
        Host.RefreshStatus();
    }
}

} // namespace kv6
