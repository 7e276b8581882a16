#include "dialogs/DefSlab.h"

#include "dialogs/DlgNumbers.h"
#include "dialogs/InpLL.h"
#include "dialogs/InpWindLoad.h"
#include "dialogs/LoadName.h"
#include "dialogs/SortKai.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace kv6 {

TSlabUse CheckSlabInUse(int row, const std::array<int16_t, 3>& marks) {
    if (KaiBasic[kFloorStdRoom] == row) return kv::suStandard;
    auto isMark = [&marks](int m) {
        return m >= 0 && std::find(marks.begin(), marks.end(), static_cast<int16_t>(m)) != marks.end();
    };
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const int p = NodeInfo[x][y][kNodeSlab];
            if (p < 0 || p >= kSlabInfoCount) continue;
            const kv::SubFrame& pattern = SlabInfo[p];
            const int top = std::min<int>(pattern.Data[kSubSlabTop], kv::kSubFrameSlabs - 1);
            for (int s = 0; s <= top; ++s)
                if (isMark(pattern.Slab[s])) return kv::suPanel;
        }
    auto canti = [&](int r) {
        if (r < 0 || r >= static_cast<int>(BeamInfo.size())) return false;
        const BeamRow& b = BeamInfo[r];
        return b[kBeamCanti] > 0 && isMark(b[kBeamCantiSlab]);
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
    Floors = &Kv6Floors();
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
    nSlabList = static_cast<int16_t>(highest);
}

int16_t& TDefSlabForm::StdSlab() const {
    return KaiBasic[kFloorStdRoom];
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefSlabDlg::TDefSlabDlg(QWidget* parent) : kv::TSlabLoadDlg(parent, Kv6OverViewLink()) {
    SharedLoadName = LoadNameDlg;
    SharedInpLL = InpLLDlg;
    SharedSortKai = SortKaiDlg;
    ChkWind = new QCheckBox(QStringLiteral("風荷重がある"), this);
    ChkWind->setObjectName("ChkWind");
    FieldGrid->addWidget(ChkWind, SnowRow, 2);
    LabelInpWind = new QLabel(QStringLiteral("風荷重の詳細"), this);
    LabelInpWind->setObjectName("LabelInpWind");
    // After "基準法の積載荷重の入力".
    LinkRow->insertWidget(LinkRow->indexOf(LabelInpLL) + 1, LabelInpWind);
    InputWind = [this] { RunInpWindLoadDlg(*this); };
    dlg::MakeLink(LabelInpWind, [this] {
        if (InputWind) InputWind();
    });
}

QString TDefSlabDlg::IniPath() const {
    return ZelEditIniPath();
}

bool TDefSlabDlg::SnowEnabled() const {
    return SnowOpt[kSnowKind] != 0;
}

void TDefSlabDlg::FromForm() {
    kv::TSlabLoadDlg::FromForm();
    Form.ChkWind = ChkWind->isChecked();
}

void TDefSlabDlg::ToForm() {
    kv::TSlabLoadDlg::ToForm();
    ChkWind->setChecked(Form.ChkWind);
}

} // namespace kv6
