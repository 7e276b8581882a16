/*
 * Binds the shared floor load editor to KV6's global tables and adds the wind controls. The form's
 * overrides give the base class live views of the globals, not copies, so what is assigned through
 * them changes the model at once. The in-use scan reads the same globals through a table adapter
 * passed as a template argument. The dialog's transfer methods let the base move its own fields
 * and then move the wind flag.
 */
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

namespace {

// KV6's tables for the in-use scan.  The axis counts are taken as stored,
// unclamped (KVW2 clamps its own): an empty building (-1) scans no point.
struct TKv6SlabTables {
    static int StdSlab() { return KaiBasic[kFloorStdRoom]; }
    static int LastAxis(int dir) { return JikuKaiNum[dir]; }
    static int NodeSlab(int x, int y) { return NodeInfo[x][y][kNodeSlab]; }
    // A pattern number outside 0 .. kSlabInfoCount - 1 gives null, so a floor cell without a valid
    // pattern never indexes past SlabInfo.
    static const kv::SubFrame* Pattern(int p) { return p >= 0 && p < kSlabInfoCount ? &SlabInfo[p] : nullptr; }
    static int BeamRows() { return static_cast<int>(BeamInfo.size()); }
    static bool Canti(int r) { return BeamInfo[r][kBeamCanti] > 0; }
    static int CantiSlab(int r) { return BeamInfo[r][kBeamCantiSlab]; }
    // Direction 0 selects the X beam; any other value selects the Y beam.
    static int NodeBeam(int x, int y, int dir) { return NodeInfo[x][y][dir == 0 ? kNodeBeamX : kNodeBeamY]; }
};

} // namespace

TSlabUse CheckSlabInUse(int row, const std::array<int16_t, 3>& marks) {
    return kv::FindSlabUse<TKv6SlabTables>(row, marks);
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

// The count is kept in 16 bits, so highest must not exceed 32767.
void TDefSlabForm::SetListCount(int highest) const {
    nSlabList = static_cast<int16_t>(highest);
}

// This is the cell the in-use scan reads as the standard slab, so an assignment here affects the
// next scan.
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
    // The link looks up InputWind at each click, so a replacement set after construction takes
    // effect, and an empty function makes the link do nothing.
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

// ChkWind must already exist here and in ToForm, so neither may run before the constructor has
// created it.
void TDefSlabDlg::FromForm() {
    kv::TSlabLoadDlg::FromForm();
    Form.ChkWind = ChkWind->isChecked();
}

void TDefSlabDlg::ToForm() {
    kv::TSlabLoadDlg::ToForm();
    ChkWind->setChecked(Form.ChkWind);
}

} // namespace kv6
