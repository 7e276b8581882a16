// KVW2's side of the floors service (common/gui/Floors.h): its floor
// tables, its add dialog with four copy boxes, the frame page and the plan
// view the service refreshes, and the floor commands and buttons that run
// the service.
#include "common/CommandGuard.h"
#include "common/gui/Floors.h"
#include "common/gui/SortKai.h"
#include "platform/IOResult.h"
#include "platform/PaintBox.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AddKai.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

namespace kvw2 {

namespace {

float& StoreyHeight(int floor) {
    return SpanLen[static_cast<std::size_t>(kStoreyHeightBase + floor)];
}

// Clears in the current floor's tables every part the new floor does not
// take from it.
void ThinFloorCopy(bool beamPlace, bool beamList, bool subFrame, bool beamLoad) {
    // Placed beams need their sections; floor framing and member loads hang
    // on the placed beams.
    beamList = beamList || beamPlace;
    subFrame = subFrame && beamPlace;
    beamLoad = beamLoad && beamPlace;
    if (!beamList) {
        BeamName.clear();
        for (auto& row : BeamList) {
            std::fill(row.begin(), row.begin() + 7, int16_t(-1));
            std::fill(row.begin() + 7, row.end(), int16_t(0));
        }
        nBeamList = -1;
    }
    if (!beamLoad) {
        for (BeamLoad& e : MemberLoad) e.UserNum = -1;
        nMemberLoad = -1;
        for (BeamRow& row : BeamInfo) row[kBeamLoad] = -1;
    }
    if (!beamPlace) {
        for (BeamRow& row : BeamInfo) row = EmptyBeamRow();
        nBeamInfo = -1;
    }
    for (auto& column : NodeInfo) {
        for (GridPoint& p : column) {
            if (!beamPlace) p[kNodeBeamX] = p[kNodeBeamY] = -1;
            if (!subFrame) p[kNodeFraming] = -1;
            // Node loads stay with the floor they were given on: the comment
            // and the load itself, which the calculation reads.
            p[kNodeLoad] = -1;
            p[kNodeLoadV] = 0;
        }
    }
    if (!subFrame) {
        for (SubFrame& s : SlabInfo) {
            const auto slabFlag = s.SlabFlag;
            const auto beamFlag = s.BeamFlag;
            s = EmptyPattern();
            s.SlabFlag = slabFlag;
            s.BeamFlag = beamFlag;
        }
        for (auto& e : SpanList) e.fill(0);
        nSpanList = -1;
        nSpanFramed = 0;
        nSpanOverflow = 0;
    }
}

} // namespace

// KVW2's floor tables: the storey height of floor f is
// SpanLen[kStoreyHeightBase + f]; the add, the reorder and the delete all
// move that entry with its floor.  Node loads never go with a copy.
class TMainForm::TFloorModel final : public kv::TFloorHooks {
public:
    explicit TFloorModel(TMainForm& form) : F(form) {}

    QString NoFloorsToSortText() const override { return QStringLiteral("階数が0になっています"); }
    // The question names the floor and what goes with it: the beams of its
    // plan and the walls standing on them.
    QString DeleteQuestionText() const override {
        int beams = 0, walls = 0;
        for (int r = 0; r <= nBeamInfo && r < static_cast<int>(BeamInfo.size()); ++r) {
            const BeamRow& row = BeamInfo[static_cast<std::size_t>(r)];
            if (row[kBeamSpans] <= 0) continue;
            ++beams;
            if (row[kBeamWall] >= 0 && row[kBeamWallThick] > 0) ++walls;
        }
        const int floor = std::clamp<int>(nCurKai, 0, kMaxFloor - 1);
        // The question's own text stays whole after the line that names the
        // storey and what goes with it.
        return QStringLiteral("階「%1」には梁 %2 本と壁 %3 枚があり、すべて削除されます。\n\r"
                              "この階を削除します。\n\rよろしいですか？")
            .arg(JikuKaiName[static_cast<std::size_t>(kFloorNameBase + floor)])
            .arg(beams)
            .arg(walls);
    }

    int TopFloor() const override { return JikuKaiNum[2]; }
    void SetTopFloor(int top) override { JikuKaiNum[2] = top; }
    int FloorCapacity() const override { return kMaxFloor; }
    int CurrentFloor() const override { return nCurKai; }
    void SetCurrentFloor(int floor) override { nCurKai = floor; }
    QString& FloorName(int floor) override { return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + floor)]; }
    QString FloorFile(int floor) const override { return FloorFileName(floor); }
    kv::TIOResult SaveFloor(int floor) override {
        return kv::TIOResult::Of([this, floor] { F.DocumentSide().SaveKai(floor); });
    }
    kv::TIOResult LoadFloor(int floor) override {
        return kv::TIOResult::Of([floor] { kvw2::LoadFloor(floor, 1); });
    }
    void ClearGeometryChange() override { nModGeom = 0; }
    void CountFloorChange() override {
        ++nModify;
        ++nModPre;
        ++nModCalc;
    }

    void KeepEntries() override {
        fHeights = SpanLen;
        fLevels = KaiLevel;
        fKinds = KaiKind;
    }
    void RestoreEntries() override {
        SpanLen = fHeights;
        KaiLevel = fLevels;
        KaiKind = fKinds;
    }
    void TakeKeptEntries(int to, int from) override {
        StoreyHeight(to) = fHeights[static_cast<std::size_t>(kStoreyHeightBase + from)];
        KaiLevel[to] = fLevels[from];
        KaiKind[to] = fKinds[from];
    }
    void CopyEntries(int from, int to) override {
        StoreyHeight(to) = StoreyHeight(from);
        KaiLevel[to] = KaiLevel[from];
        KaiKind[to] = KaiKind[from];
    }
    void MoveEntries(int from, int to) override { CopyEntries(from, to); }
    void ClearEntries(int floor) override {
        StoreyHeight(floor) = 0.0f;
        KaiLevel[floor] = 0.0f;
        KaiKind[floor] = {0, 0};
    }

    bool AskNewFloor(QString& name) override {
        if (!fAdd) fAdd = new TAddKaiDlg(&F);
        TAddKaiDlg& dlg = *fAdd;
        dlg.EditKai->clear();
        dlg.SetStat();
        if (F.RunDialog(dlg) != 1) return false;
        name = dlg.EditKai->text().trimmed();
        return !name.isEmpty();
    }
    void ThinCopy() override {
        const TAddKaiDlg& dlg = *fAdd;
        ThinFloorCopy(dlg.ChkBeamPlace->isChecked(), dlg.ChkBeamList->isChecked(), dlg.ChkSubFrame->isChecked(),
                      dlg.ChkBeamLoad->isChecked());
    }
    kv::TSortKaiDlg& SortDialog() override {
        if (!fSort) fSort = new kv::TSortKaiDlg(&F);
        return *fSort;
    }
    int RunDialog(QDialog& dialog) override { return F.RunDialog(dialog); }

    bool PlanShown() const override { return F.Pages().ViewContents() == 0; }
    std::optional<int> FrameShown() const override {
        if (F.Pages().ViewContents() == 1 && ViewFrameDlg) return ViewFrameDlg->CurFrame;
        return std::nullopt;
    }
    void ShowFrame(int index) override {
        TViewFrameDlg* view = ViewFrameDlg;
        if (!view) return;
        view->CurFrame = index;
        F.Widgets().CboTarget->setCurrentIndex(index);
        view->SetData();
        view->UpdateScaleFrame();
        view->ReDrawFrame();
        view->SetStat();
        F.Widgets().TheViewFrame->update();
    }
    void DeriveFloor() override { UpdateFloor(); }
    void UpdateCommands() override { F.Modes().SetStat(); }
    void ClearView() override { F.Drawing().TheClear(); }
    void LayOutPlan() override { F.Drawing().UpdateScale(); }
    void RedrawPlan() override { F.Drawing().ReDraw(); }
    void EndSelection() override { F.Modes().SelectEnd(true, 0); }
    void UpdateStatusBar() override { F.Modes().UpdateStatusBar(); }
    void UpdateToolWindow() override {
        if (F.Widgets().ToolDlg && F.Widgets().ToolDlg->isVisible()) F.Widgets().ToolDlg->UpdateAll();
    }
    void RefreshMarks() override { F.Modes().UpdateBeamMarkList(2); }
    void FloorLoaded() override { HoldOverView(F, 0); }

private:
    TMainForm& F;
    decltype(SpanLen) fHeights{};
    decltype(KaiLevel) fLevels{};
    decltype(KaiKind) fKinds{};
    // The window's own dialogs, made on first use (the window deletes them).
    TAddKaiDlg* fAdd = nullptr;
    kv::TSortKaiDlg* fSort = nullptr;
};

void TMainForm::BuildFloorCommands() {
    fFloors = std::make_unique<kv::TFloors>(std::make_unique<TFloorModel>(*this), fWidgets.CboTarget);
    fCommands.Set(QStringLiteral("AddKai1"), [this] { fFloors->Add(); });
    fCommands.Set(QStringLiteral("DelKai1"), [this] { fFloors->Delete(); });
    fCommands.Set(QStringLiteral("SortKai1"), [this] { fFloors->Sort(); });
    // The floor box's buttons: the floor (or frame) before and after.
    fCommands.Set(QStringLiteral("TargetBefore"), [this] { fFloors->Step(-1); });
    fCommands.Set(QStringLiteral("TargetNext"), [this] { fFloors->Step(1); });
    connect(fWidgets.CboTarget, &QComboBox::activated, this,
            kv::Guarded("CboTargetClick", [this] { fFloors->Pick(); }));
}

int TMainForm::RunDialog(QDialog& dialog) {
    return fHooks.ExecDialog ? fHooks.ExecDialog(dialog) : dialog.exec();
}

} // namespace kvw2
