// KVW2's side of the axes service (common/gui/Axes.h): its grid of wall
// points and beams, its floor header's grid point numbers, its tip-axis
// framings and its window, and the axis menu that runs the service.
#include "common/CommandGuard.h"
#include "common/gui/AddAxis.h"
#include "common/gui/Axes.h"
#include "common/gui/DelAxis.h"
#include "common/gui/MoveAxis.h"
#include "common/gui/RenameAxis.h"
#include "platform/IOResult.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/InputSubFrame.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <memory>

namespace kvw2 {

namespace {

// Items 18 and 19 of the floor header: grid point numbers, 0 none, else
// x * (highest Y index + 1) + y + 1.
constexpr int kPointItems[2] = {kBasicRefPoint1, kBasicRefPoint2};

float& AxisSpan(int xy, int k) {
    return SpanLen[static_cast<std::size_t>(xy * kSpanRow + k)];
}
QString& AxisNameOf(int xy, int k) {
    return JikuKaiName[static_cast<std::size_t>(xy * kYAxisNameBase + k)];
}

// The form made at start-up; a window started without it uses its own.
template <class TDlg> TDlg& AxisForm(TDlg* shared, std::unique_ptr<TDlg>& own, QWidget* parent) {
    if (shared) return *shared;
    own = std::make_unique<TDlg>(parent, kv::DoneCancelCaptions());
    return *own;
}
// Grid point of direction xy: a the index along xy, b the index across.
GridPoint& AxisPoint(int xy, int a, int b) {
    return xy == 0 ? NodeInfo[a][b] : NodeInfo[b][a];
}
int BeamItem(int xy) {
    return xy == 0 ? kNodeBeamX : kNodeBeamY;
}
bool IsBeamRow(int row) {
    return row >= 0 && row < static_cast<int>(BeamInfo.size());
}

// A grid point for a new axis: not in use, no beam and no floor framing
// starting there, not moved, no node load and no height move.
void ClearGridPoint(GridPoint& p) {
    for (int i = 0; i <= kNodeState; ++i) p[i] = -1;
    p[kNodeMoveX] = p[kNodeMoveY] = p[kNodeMoved] = 0;
    p[kNodeLoad] = -1;
    p[kNodeLoadV] = 0;
    p[kNodeLevel] = 0;
}

// The plan positions of the axes from the spans (mm).
void AxisPositionsFromSpans() {
    for (int xy = 0; xy < 2; ++xy) {
        const int base = xy * kYAxisNameBase;
        AxisPos[base] = 0.0f;
        for (int k = 1; k <= std::clamp(JikuKaiNum[xy], 0, kMaxAxis - 1); ++k)
            AxisPos[base + k] = AxisPos[base + k - 1] + AxisSpan(xy, k);
    }
}

// The loaded floor's grid (old counts) with a new axis at index `at` of
// direction xy; oldLast is the old highest index of that direction.
void InsertIntoFloor(int xy, int at, int oldLast) {
    const int across = JikuKaiNum[1 - xy];
    const int item = BeamItem(xy);
    if (at > oldLast) {
        // Appended: nothing starts from the old last axis towards the new one.
        for (int b = 0; b <= across; ++b) AxisPoint(xy, oldLast, b)[item] = -1;
    } else {
        for (int a = oldLast; a >= at; --a)
            for (int b = 0; b <= across; ++b) AxisPoint(xy, a + 1, b) = AxisPoint(xy, a, b);
        // A beam over the gap passes over the new axis, one interval longer.
        for (int a = 0; a < at; ++a)
            for (int b = 0; b <= across; ++b) {
                const int row = AxisPoint(xy, a, b)[item];
                if (IsBeamRow(row) && a + BeamInfo[row][kBeamSpans] >= at) ++BeamInfo[row][kBeamSpans];
            }
    }
    for (int b = 0; b <= across; ++b) ClearGridPoint(AxisPoint(xy, at, b));
}

// The loaded floor's grid (old counts) without axis k of direction xy.
void RemoveFromFloor(int xy, int k, int oldLast) {
    const int across = JikuKaiNum[1 - xy];
    const int item = BeamItem(xy);
    for (int a = 0; a < k; ++a)
        for (int b = 0; b <= across; ++b) {
            const int row = AxisPoint(xy, a, b)[item];
            if (!IsBeamRow(row) || a + BeamInfo[row][kBeamSpans] < k) continue;
            // A beam that would end where it starts has nothing left.
            if (BeamInfo[row][kBeamSpans] <= 1)
                AxisPoint(xy, a, b)[item] = -1;
            else
                --BeamInfo[row][kBeamSpans];
        }
    for (int a = k; a < oldLast; ++a)
        for (int b = 0; b <= across; ++b) AxisPoint(xy, a, b) = AxisPoint(xy, a + 1, b);
}

// A tip axis made plain: the floor framings of the spans it bounds were
// laid with an open side there and go.  The spans are those the floor file
// lists (derived with the old name); the floor is then derived with the new
// one and always written.
bool DropTipFramingsOnFloor(int xy, int axis) {
    for (int s = 0; s <= nSpanList && s < kSpanListCount; ++s) {
        const auto& sp = SpanList[static_cast<std::size_t>(s)];
        const int first = xy == 0 ? sp[0] : sp[2];
        const int last = xy == 0 ? sp[1] : sp[3];
        if (first != axis && last != axis) continue;
        if (sp[0] < 0 || sp[0] >= kMaxAxis || sp[2] < 0 || sp[2] >= kMaxAxis) continue;
        GridPoint& corner = NodeInfo[sp[0]][sp[2]];
        const int slot = corner[kNodeFraming];
        if (slot < 0) continue;
        corner[kNodeFraming] = -1;
        // A pattern a span off this axis still names stays whole.
        FreePatternIfUnused(slot);
    }
    UpdateFloor();
    return true;
}

} // namespace

// KVW2's axes: the spans of direction xy are SpanLen[xy * kSpanRow + k] and
// span 0 is emptied when an axis goes; there is no node sameness to move or
// refuse; a grid point number outside the grid is kept as it is; the delete
// dialog is captioned "軸の削除" for both directions, the tool window is
// refreshed when it shows, also after a refused input of the add dialog.
class TMainForm::TAxisModel final : public kv::TAxisHooks {
public:
    explicit TAxisModel(TMainForm& form) : F(form) {}

    kv::TAxisCounts Counts() const override { return JikuKaiNum; }
    void SetCounts(const kv::TAxisCounts& counts) override { JikuKaiNum = counts; }
    int AxisCapacity() const override { return kMaxAxis; }
    float& Span(int xy, int k) override { return AxisSpan(xy, k); }
    QString& AxisName(int xy, int k) override { return AxisNameOf(xy, k); }
    QString FloorName(int floor) const override {
        return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + floor)];
    }
    void PlaceAxes() override { AxisPositionsFromSpans(); }
    void KeepAxisTables() override {
        fNum = JikuKaiNum;
        fNames = JikuKaiName;
        fSpans = SpanLen;
    }
    void RestoreAxisTables() override {
        JikuKaiNum = fNum;
        JikuKaiName = fNames;
        SpanLen = fSpans;
        AxisPositionsFromSpans();
    }
    void InsertAxisTables(int, int, int) override {}
    void RemoveAxisTables(int xy, int, int) override { AxisSpan(xy, 0) = 0.0f; }
    QString SamenessRefusal(kv::TAxisCheck, int, int) const override { return {}; }
    bool IsTipName(const QString& name) const override { return name.trimmed() == QStringLiteral("*"); }

    int CurrentFloor() const override { return nCurKai; }
    kv::TIOResult SaveCurrentFloor() override {
        return kv::TIOResult::Of([this] { F.DocumentSide().SaveKai(-1); });
    }
    kv::TFloorAccess& FloorFiles() override { return WallFloors(); }
    void InsertIntoFloor(int xy, int at, int oldLast) override { kvw2::InsertIntoFloor(xy, at, oldLast); }
    void RemoveFromFloor(int xy, int k, int oldLast) override { kvw2::RemoveFromFloor(xy, k, oldLast); }
    int16_t& ReferencePoint(int which) override {
        return KaiBasic[static_cast<std::size_t>(kPointItems[which])];
    }
    // Axis-edit hooks for this edition's floor, counts and forms.  Unlike
    // mainwin/AxisEdit.cpp: a reference point off the grid is kept (there cleared),
    // the tip pass sees the new name (there the old), the delete form only gets its
    // title (there SetStat) and forms run via F.RunDialog.
    bool ClearsPointOutsideGrid() const override { return false; }
    bool PointInUse(int x, int y) const override { return NodeInfo[x][y][kNodeState] != -1; }
    void DeriveFloor() override { UpdateFloor(); }
    bool DropTipFramings(int xy, int axis) override { return DropTipFramingsOnFloor(xy, axis); }
    bool TipPassSeesNewName() const override { return true; }
    void NumberFrames() override { kvw2::NumberFrames(); }
    void CountAxisChange() override {
        ++nModify;
        ++nModGeom;
        ++nModPre;
        ++nModCalc;
    }
    void CountNameChange() override { ++nModify; }

    kv::TAddAxisDlg& AddDialog() override { return AxisForm(AddAxisDlg, fOwnAdd, &F); }
    kv::TMoveAxisDlg& MoveDialog() override { return AxisForm(MoveAxisDlg, fOwnMove, &F); }
    kv::TDelAxisDlg& DeleteDialog() override { return AxisForm(DelAxisDlg, fOwnDelete, &F); }
    kv::TRenameAxisDlg& RenameDialog() override { return AxisForm(RenameAxisDlg, fOwnRename, &F); }
    void PrepareDeleteDialog(kv::TDelAxisDlg& dlg) override { dlg.setWindowTitle(QStringLiteral("軸の削除")); }
    int RunDialog(QDialog& dialog) override { return F.RunDialog(dialog); }

    void BeginPass(const QString& text) override {
        F.ChangeCursor(false);
        F.Plan().bReDraw = false;
        F.Progress().Show(0);
        if (F.Widgets().StatusText) F.Widgets().StatusText->setText(text);
    }
    void ShowProgress(int percent) override { F.Progress().Show(percent); }
    void EndPass() override {
        F.Progress().Show(-1);
        F.Modes().UpdateStatusBar();
        F.ChangeCursor(true);
        F.Plan().bReDraw = true;
    }
    void ReloadCurrentFloor() override { F.Floors().Select(nCurKai); }
    void ClearView() override { F.Drawing().TheClear(); }
    void RedrawPlan() override { F.Drawing().ReDraw(); }
    void UpdateToolWindow() override {
        if (F.Widgets().ToolDlg && F.Widgets().ToolDlg->isVisible()) F.Widgets().ToolDlg->UpdateAll();
    }
    void AfterAddRefusal() override { UpdateToolWindow(); }

private:
    TMainForm& F;
    std::array<int32_t, 3> fNum{};
    std::array<QString, kAxisNameCount> fNames;
    decltype(SpanLen) fSpans{};
    std::unique_ptr<kv::TAddAxisDlg> fOwnAdd;
    std::unique_ptr<kv::TMoveAxisDlg> fOwnMove;
    std::unique_ptr<kv::TDelAxisDlg> fOwnDelete;
    std::unique_ptr<kv::TRenameAxisDlg> fOwnRename;
};

void TMainForm::BuildAxisCommands() {
    fAxes = std::make_unique<kv::TAxes>(std::make_unique<TAxisModel>(*this));
    // "軸の編集(&A)": xy 0 the vertical axes, 1 the horizontal ones.
    fCommands.Set(QStringLiteral("MoveAxisX1"), [this] { fAxes->Move(0); });
    fCommands.Set(QStringLiteral("MoveAxisY1"), [this] { fAxes->Move(1); });
    fCommands.Set(QStringLiteral("AddAxisY1"), [this] { fAxes->Add(0); });
    fCommands.Set(QStringLiteral("AddAxisX1"), [this] { fAxes->Add(1); });
    fCommands.Set(QStringLiteral("DelAxisY1"), [this] { fAxes->Delete(0); });
    fCommands.Set(QStringLiteral("DelAxisX1"), [this] { fAxes->Delete(1); });
    fCommands.Set(QStringLiteral("NameAxisY1"), [this] { fAxes->Rename(0); });
    fCommands.Set(QStringLiteral("NameAxisX1"), [this] { fAxes->Rename(1); });
}

} // namespace kvw2
