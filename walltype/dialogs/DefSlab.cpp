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

kv::TSlabUse IsSlabUsed(int row, const std::array<int16_t, 3>& marks) {
    if (KaiBasic[kBasicStdSlab] == row) return kv::suStandard;
    auto isMark = [&marks](int m) {
        return m >= 0 && std::find(marks.begin(), marks.end(), static_cast<int16_t>(m)) != marks.end();
    };
    const int nx = std::clamp(JikuKaiNum[0], 0, kMaxAxis - 1);
    const int ny = std::clamp(JikuKaiNum[1], 0, kMaxAxis - 1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const int p = NodeInfo[x][y][kNodeFraming];
            if (p < 0 || p >= kSlabInfoCount) continue;
            const SubFrame& pattern = SlabInfo[p];
            // Item 23 holds the highest panel in use.
            const int top = std::min<int>(pattern.Data[kv::kSubSlabTop], kv::kSubFrameSlabs - 1);
            for (int s = 0; s <= top; ++s)
                if (isMark(pattern.Slab[s])) return kv::suPanel;
        }
    auto canti = [&](int r) {
        if (r < 0 || r >= static_cast<int>(BeamInfo.size())) return false;
        const BeamRow& b = BeamInfo[r];
        return b[kBeamCantiFlag] > 0 && isMark(b[kBeamCantiSlab]);
    };
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            if ((x < nx && canti(p[kNodeBeamX])) || (y < ny && canti(p[kNodeBeamY]))) return kv::suCanti;
        }
    return kv::suFree;
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

TDefSlabForm::TDefSlabForm() {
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
