// KV6's side of the axes service (common/gui/Axes.h): its grid with
// columns and girders, the node sameness codes that follow the axes and
// refuse some changes, its tip-axis framings and its window.
#include "common/CommandGuard.h"
#include "common/gui/AddAxis.h"
#include "common/gui/Axes.h"
#include "common/gui/DelAxis.h"
#include "common/gui/MoveAxis.h"
#include "common/gui/RenameAxis.h"
#include "dialogs/AddAxis.h"
#include "dialogs/DelAxis.h"
#include "dialogs/MoveAxis.h"
#include "dialogs/RenameAxis.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/MainForm.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/ToolDlg.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <memory>

namespace kv6 {

namespace {

const QString kSamenessBesideGap =
    QStringLiteral("隣接する軸に節点の同一化が存在するため、軸の追加は行えません");
const QString kSamenessOnAxis = QStringLiteral("節点の同一化がある軸は削除できません");
const QString kTipWithSameness =
    QStringLiteral("節点の同一化がある軸を片持梁の先端軸に変更することはできません");
const QString kTipAxis = QStringLiteral("*");

// Items 18 and 19 of the floor header: the reference columns of the
// non-load-bearing walls in X and Y.
constexpr int kRefColumnItems[2] = {18, 19};

// The form made at start-up; a window started without it uses its own.
template <class TDlg> TDlg& FormOf(TDlg* shared, std::unique_ptr<TDlg>& own, QWidget* parent) {
    if (shared) return *shared;
    own = std::make_unique<TDlg>(parent);
    return *own;
}

int NameIndex(int xy, int i) {
    return xy * kYAxisNameBase + i;
}
// Grid point of direction xy: a is the index along xy, b the index across.
GridPoint& Point(int xy, int a, int b) {
    return xy == 0 ? NodeInfo[a][b] : NodeInfo[b][a];
}
uint8_t& SamenessCode(int xy, int a, int b) {
    return xy == 0 ? KaiJikuFlag[a][b] : KaiJikuFlag[b][a];
}
void ClearPoint(int xy, int a, int b) {
    if (xy == 0)
        ClearGridPoint(a, b);
    else
        ClearGridPoint(b, a);
}
int GirderItem(int xy) {
    return xy == 0 ? kNodeBeamX : kNodeBeamY;
}
bool IsGirderRow(int row) {
    return row >= 0 && row < static_cast<int>(BeamInfo.size()) && row <= nBeamInfo;
}

// The grid of the loaded floor (old counts) with a new axis at index at in
// direction xy; oldLast is the old highest index of that direction.
void InsertAxisIntoFloor(int xy, int at, int oldLast) {
    const int across = JikuKaiNum[1 - xy];
    const int item = GirderItem(xy);
    if (at > oldLast) {
        // Appended: nothing leaves the old last axis toward the new one.
        for (int b = 0; b <= across; ++b) Point(xy, oldLast, b)[item] = -1;
    } else {
        for (int a = oldLast; a >= at; --a)
            for (int b = 0; b <= across; ++b) Point(xy, a + 1, b) = Point(xy, a, b);
        // A girder over the gap passes over the new axis, whose points are
        // no nodes.
        if (at > 0)
            for (int a = 0; a < at; ++a)
                for (int b = 0; b <= across; ++b) {
                    const int row = Point(xy, a, b)[item];
                    if (IsGirderRow(row) && a + BeamInfo[row][kBeamSpan] >= at) ++BeamInfo[row][kBeamSpan];
                }
    }
    for (int b = 0; b <= across; ++b) ClearPoint(xy, at, b);
}

// The grid of the loaded floor (old counts) without axis k of direction xy.
void DeleteAxisFromFloor(int xy, int k, int oldLast) {
    const int across = JikuKaiNum[1 - xy];
    const int item = GirderItem(xy);
    for (int a = 0; a < k; ++a)
        for (int b = 0; b <= across; ++b) {
            const int row = Point(xy, a, b)[item];
            if (!IsGirderRow(row) || a + BeamInfo[row][kBeamSpan] < k) continue;
            // A girder that would end where it starts has nothing left.
            if (BeamInfo[row][kBeamSpan] <= 1)
                Point(xy, a, b)[item] = -1;
            else
                --BeamInfo[row][kBeamSpan];
        }
    for (int a = k; a < oldLast; ++a)
        for (int b = 0; b <= across; ++b) Point(xy, a, b) = Point(xy, a + 1, b);
    for (int b = 0; b <= across; ++b) ClearPoint(xy, oldLast, b);
}

// The sameness codes with a new axis at index at (direction xy).
void InsertSamenessAxis(int xy, int at, int oldLast) {
    for (int a = oldLast; a >= at; --a)
        for (int b = 0; b < kMaxAxis; ++b) SamenessCode(xy, a + 1, b) = SamenessCode(xy, a, b);
    for (int b = 0; b < kMaxAxis; ++b) SamenessCode(xy, at, b) = 0;
}

void DeleteSamenessAxis(int xy, int k, int oldLast) {
    for (int a = k; a < oldLast; ++a)
        for (int b = 0; b < kMaxAxis; ++b) SamenessCode(xy, a, b) = SamenessCode(xy, a + 1, b);
    for (int b = 0; b < kMaxAxis; ++b) SamenessCode(xy, oldLast, b) = 0;
}

// Sameness codes that link toward -xy (left, lower) and toward +xy.
int LinkBack(int xy) {
    return xy == 0 ? 1 : 4;
}
int LinkAhead(int xy) {
    return xy == 0 ? 2 : 3;
}

// A sameness code on axis a (direction xy) that the test accepts.
template <class F> bool AnyCodeOnAxis(int xy, int a, F test) {
    if (a < 0 || a > JikuKaiNum[xy]) return false;
    for (int b = 0; b <= JikuKaiNum[1 - xy]; ++b)
        if (test(static_cast<int>(SamenessCode(xy, a, b)))) return true;
    return false;
}

// A tip axis made general: the loaded floor, derived with the old name,
// loses the floor framings of the spans the axis bounds; only a floor that
// lost one is derived again and written.
bool DropTipFramingsOnFloor(int xy, int axis) {
    UpdateFloor();
    bool dropped = false;
    for (int s = 0; s <= nSpanList && s < kSpanListCount; ++s) {
        const auto& sp = SpanList[s];
        const int from = xy == 0 ? sp[0] : sp[2];
        const int to = xy == 0 ? sp[1] : sp[3];
        if (from != axis && to != axis) continue;
        GridPoint& corner = NodeInfo[sp[0]][sp[2]];
        const int slot = corner[kNodeSlab];
        if (slot < 0) continue;
        if (slot < kSlabInfoCount) {
            SlabInfo[slot].Data[23] = -1;
            SlabInfo[slot].Beam[0][2] = -1;
        }
        corner[kNodeSlab] = -1;
        dropped = true;
    }
    if (dropped) UpdateFloor();
    return dropped;
}

} // namespace

// KV6's axes: the spans of direction xy are SpanLen[xy][k]; the node
// sameness codes (KaiJikuFlag) move with the axes and refuse an axis added
// beside, or deleted from, a sameness; a reference column outside the grid
// becomes none; the tool window is refreshed when it is wanted.
class TMainForm::TAxisModel final : public kv::TAxisHooks {
public:
    explicit TAxisModel(TMainForm& form) : F(form) {}

    kv::TAxisCounts Counts() const override { return JikuKaiNum; }
    void SetCounts(const kv::TAxisCounts& counts) override { JikuKaiNum = counts; }
    int AxisCapacity() const override { return kMaxAxis; }
    float& Span(int xy, int k) override { return SpanLen[xy][k]; }
    QString& AxisName(int xy, int k) override { return JikuKaiName[NameIndex(xy, k)]; }
    QString FloorName(int floor) const override { return JikuKaiName[kFloorNameBase + floor]; }
    void PlaceAxes() override { RebuildAxisPos(); }
    void KeepAxisTables() override {
        fNum = JikuKaiNum;
        fNames = JikuKaiName;
        fSpans = SpanLen;
        fFlags = KaiJikuFlag;
    }
    void RestoreAxisTables() override {
        JikuKaiNum = fNum;
        JikuKaiName = fNames;
        SpanLen = fSpans;
        KaiJikuFlag = fFlags;
        RebuildAxisPos();
    }
    void InsertAxisTables(int xy, int at, int oldLast) override {
        if (nOptB > 0) InsertSamenessAxis(xy, at, oldLast);
    }
    void RemoveAxisTables(int xy, int k, int oldLast) override {
        if (nOptB > 0) DeleteSamenessAxis(xy, k, oldLast);
    }
    QString SamenessRefusal(kv::TAxisCheck check, int xy, int k) const override {
        if (nOptB <= 0) return {};
        switch (check) {
        case kv::TAxisCheck::InsertBeside: {
            // No sameness may link across the gap or along either axis beside it.
            const int along1 = xy == 0 ? 3 : 1, along2 = xy == 0 ? 4 : 2;
            const auto along = [&](int c) { return c == along1 || c == along2; };
            if (AnyCodeOnAxis(xy, k, [&](int c) { return c == LinkAhead(xy) || along(c); }) ||
                AnyCodeOnAxis(xy, k + 1, [&](int c) { return c == LinkBack(xy) || along(c); }))
                return kSamenessBesideGap;
            return {};
        }
        case kv::TAxisCheck::Delete:
            // Sameness on the axis, or a neighbour made one with a point of
            // it (which would be joined to a point a whole span away).
            if (AnyCodeOnAxis(xy, k, [](int c) { return c != 0; }) ||
                AnyCodeOnAxis(xy, k - 1, [xy](int c) { return c == LinkAhead(xy); }) ||
                AnyCodeOnAxis(xy, k + 1, [xy](int c) { return c == LinkBack(xy); }))
                return kSamenessOnAxis;
            return {};
        case kv::TAxisCheck::ToGeneral:
            if (AnyCodeOnAxis(xy, k, [](int c) { return c != 0; })) return kTipWithSameness;
            return {};
        }
        return {};
    }
    bool IsTipName(const QString& name) const override { return name == kTipAxis; }

    int CurrentFloor() const override { return nCurKai; }
    TIOResult SaveCurrentFloor() override { return F.SaveKai(-1); }
    kv::TFloorAccess& FloorFiles() override { return Kv6Floors(); }
    void InsertIntoFloor(int xy, int at, int oldLast) override { InsertAxisIntoFloor(xy, at, oldLast); }
    void RemoveFromFloor(int xy, int k, int oldLast) override { DeleteAxisFromFloor(xy, k, oldLast); }
    int16_t& ReferencePoint(int which) override { return KaiBasic[kRefColumnItems[which]]; }
    // Axis-edit hooks for this edition's floor, counts and forms.  Unlike
    // walltype/mainwin/MainFormAxis.cpp: a reference point off the grid is cleared
    // (there kept), the tip pass sees the old name (there the new), the delete form
    // gets SetStat (there only a title) and forms run via ExecFloorDialog.
    bool ClearsPointOutsideGrid() const override { return true; }
    bool PointInUse(int x, int y) const override { return NodeInfo[x][y][kNodeState] != -1; }
    void DeriveFloor() override { UpdateFloor(); }
    bool DropTipFramings(int xy, int axis) override { return DropTipFramingsOnFloor(xy, axis); }
    // The framings are found on the floor derived with the old name.
    bool TipPassSeesNewName() const override { return false; }
    void NumberFrames() override { kv6::NumberFrames(); }
    void CountAxisChange() override {
        ++nModify;
        ++nModGeom;
        ++nModPre;
        ++nModCalc;
    }
    void CountNameChange() override { ++nModify; }

    kv::TAddAxisDlg& AddDialog() override { return FormOf(AddAxisDlg, fOwnAdd, &F); }
    kv::TMoveAxisDlg& MoveDialog() override { return FormOf(MoveAxisDlg, fOwnMove, &F); }
    kv::TDelAxisDlg& DeleteDialog() override { return FormOf(DelAxisDlg, fOwnDelete, &F); }
    kv::TRenameAxisDlg& RenameDialog() override { return FormOf(RenameAxisDlg, fOwnRename, &F); }
    void PrepareDeleteDialog(kv::TDelAxisDlg& dlg) override { dlg.SetStat(); }
    int RunDialog(QDialog& dialog) override {
        return F.State().ExecFloorDialog ? F.State().ExecFloorDialog(dialog) : dialog.exec();
    }

    void BeginPass(const QString& text) override {
        F.ChangeCursor(false);
        F.Plan().bReDraw = false;
        F.Progress().Show(0);
        F.Widgets().StatusPanel1->setText(text);
    }
    void ShowProgress(int percent) override { F.Progress().Show(percent); }
    void EndPass() override {
        F.Progress().Show(-1);
        F.Modes().UpdateStatusBar();
        F.ChangeCursor(true);
        F.Plan().bReDraw = true;
    }
    void ReloadCurrentFloor() override { F.Floors().Select(nCurKai); }
    void ClearView() override { F.Modes().TheClear(); }
    void RedrawPlan() override { F.Drawing().ReDraw(); }
    void UpdateToolWindow() override {
        if (F.DockSite().ToolShown() && ToolDlg) ToolDlg->UpdateAll();
    }
    void AfterAddRefusal() override {}

private:
    TMainForm& F;
    std::array<int32_t, 3> fNum{};
    std::array<QString, kAxisNameCount> fNames;
    std::array<std::array<float, kMaxAxis>, 3> fSpans{};
    std::array<std::array<uint8_t, kMaxAxis>, kMaxAxis> fFlags{};
    std::unique_ptr<kv::TAddAxisDlg> fOwnAdd;
    std::unique_ptr<kv::TMoveAxisDlg> fOwnMove;
    std::unique_ptr<kv::TDelAxisDlg> fOwnDelete;
    std::unique_ptr<kv::TRenameAxisDlg> fOwnRename;
};

void TMainForm::MakeAxes() {
    fAxes = std::make_unique<kv::TAxes>(std::make_unique<TAxisModel>(*this));
}

} // namespace kv6
