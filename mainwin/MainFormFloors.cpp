// KV6's side of the floors service (common/gui/Floors.h): its floor tables,
// its add dialog with eight copy boxes, the floor box's frame pages and the
// plan view the service refreshes.  The floor box and its buttons run the
// service.
#include "common/CommandGuard.h"
#include "common/gui/Floors.h"
#include "dialogs/AddKai.h"
#include "dialogs/SortKai.h"
#include "mainwin/EditModes.h"
#include "mainwin/MainForm.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "results/ViewFrame.h"
#include "results/ZelExCls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace kv6 {

namespace {

// Which parts of the current floor a new floor takes.  A section list always
// goes with its members, and floor framing and member loads need girders.
struct TFloorCopy {
    bool colPlace, colList, beamPlace, beamList, subFrame, beamLoad, nodeLoad, zWall;
};

// Clears in the current floor tables every part that is not copied.
void ClearUncopied(const TFloorCopy& c) {
    // The names and the rows of a list are emptied together, since a name without its row would
    // offer a section that has no data. The counter of an empty table is -1, not 0.
    if (!c.colList) {
        ColumnName.clear();
        for (auto& e : ColumnList) e.fill(-1);
        nColumnList = -1;
    }
    if (!c.beamList) {
        BeamName.clear();
        for (auto& e : BeamList) {
            // Only the first seven fields of a girder section take -1 as their empty value; the
            // remaining fields are emptied with 0.
            std::fill(e.begin(), e.begin() + 7, int16_t(-1));
            std::fill(e.begin() + 7, e.end(), int16_t(0));
        }
        nBeamList = -1;
    }
    if (!c.beamLoad) {
        for (BeamLoad& e : MemberLoad) e.UserNum = -1;
        nMemberLoad = -1;
        // The girders name their load by its index in MemberLoad. A floor that keeps its girders
        // but not the loads must lose these references too, or they would point at emptied
        // entries.
        for (BeamRow& row : BeamInfo) row[kBeamLoad] = -1;
    }
    if (!c.nodeLoad) {
        for (NodeLoad& e : NodeLoadList) {
            e.PLoad = e.XLoad = e.YLoad = e.PLoadX = e.PLoadY = 0;
            e.XLoadV = e.XLoadM = e.YLoadV = e.YLoadM = 0;
            e.Flag = e.MLoadX = e.MLoadY = 0;
        }
        nNodeLoad = -1;
    }
    if (!c.colPlace) {
        for (ColumnRow& row : ColumnInfo) {
            std::fill(row.begin(), row.begin() + 3, int16_t(-1));
            // The order of the fills matters: fields 24 to 29 lie inside the range set to 0 here,
            // so their -1 has to be written afterwards.
            std::fill(row.begin() + 3, row.end(), int16_t(0));
            std::fill(row.begin() + 24, row.begin() + 30, int16_t(-1));
        }
        nColumnInfo = -1;
    }
    if (!c.beamPlace) {
        for (BeamRow& row : BeamInfo) {
            row.fill(0);
            // Set after the fill, because 0 is a valid index: a row left at 0 would refer to the
            // first section, wall, brace or load.
            row[kBeamSection] = row[kBeamWall] = row[kBeamBrace] = row[kBeamLoad] = -1;
            row[kBeamWeight] = 100;
            row[41] = row[42] = row[43] = -1;
        }
        nBeamInfo = -1;
    }
    // The grid points refer to the tables by index, so each reference goes with the table it
    // points into. The loop covers the whole grid, not just the axes in use, so that no old index
    // stays behind on an unused axis.
    for (auto& column : NodeInfo) {
        for (GridPoint& p : column) {
            if (!c.colPlace) p[kNodeColumn] = -1;
            if (!c.beamPlace) p[kNodeBeamX] = p[kNodeBeamY] = -1;
            if (!c.subFrame) p[kNodeSlab] = -1;
            if (!c.nodeLoad) p[kNodeLoad] = -1;
        }
    }
    if (!c.subFrame) {
        for (SubFrame& s : SlabInfo) {
            s.Data.fill(0);
            s.Data[23] = -1;
            for (auto& b : s.Beam) {
                b.fill(0);
                b[0] = b[1] = b[2] = -1;
            }
            s.Slab.fill(-1); // the byte $FF: no slab mark
        }
        for (auto& e : SpanList) e.fill(0);
        nSpanList = -1;
        nSpanSlab = 0;
        nSpanOverflow = 0;
    }
    if (!c.zWall) {
        nWallOnSlab = 0;
        for (auto& e : WallOnSlab) e.fill(0);
    }
}

// The frame pages step through the frames of their view with the floor box.
// The columns, girders and walls placed on the floor in the tables.
struct TFloorMembers {
    int columns = 0, girders = 0, walls = 0;
};

// Counts from the grid points, not from the table rows, so a row that no point refers to is not
// counted. JikuKaiNum holds the last axis index, which the loops include: values 3 and 2 visit 4 x
// 3 = 12 points. A wall belongs to a girder row and is found only through its girder.
TFloorMembers CountFloorMembers() {
    TFloorMembers m;
    const int nx = std::clamp(static_cast<int>(JikuKaiNum[0]), 0, kMaxAxis - 1);
    const int ny = std::clamp(static_cast<int>(JikuKaiNum[1]), 0, kMaxAxis - 1);
    const int beams = static_cast<int>(BeamInfo.size());
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& p = NodeInfo[size_t(ix)][size_t(iy)];
            if (p[kNodeColumn] >= 0) ++m.columns;
            for (int item : {kNodeBeamX, kNodeBeamY}) {
                const int b = p[size_t(item)];
                // A negative index means no girder in that direction; one past the end of BeamInfo
                // is skipped because it has no row to read.
                if (b < 0 || b >= beams) continue;
                ++m.girders;
                if (BeamInfo[size_t(b)][kBeamWall] >= 0) ++m.walls;
            }
        }
    return m;
}

template <class TFrameView> void ShowFrameOf(TFrameView* view, QComboBox* box, int frame) {
    if (!view) return;
    view->CurFrame = frame;
    // Setting the index by code does not emit activated, the signal ConnectFloorCommands listens
    // to, so this does not start another floor or frame change.
    box->setCurrentIndex(frame);
    view->SetData();
    view->UpdateScaleFrame();
    view->ReDrawFrame();
    view->SetStat();
}

} // namespace

// KV6's floor tables: the storey height of floor f is SpanLen[2][f], but a
// new floor takes the entry f + 1 of the floor it copies (floor 50 has none)
// as it always did; the reorder and the delete move the entry f.
class TMainForm::TFloorModel final : public kv::TFloorHooks {
public:
    // The reference stays valid because the form owns the service, which in turn owns this object.
    explicit TFloorModel(TMainForm& form) : F(form) {}

    QString NoFloorsToSortText() const override { return QStringLiteral("階数が 0 になっています"); }
    // The current floor is in the tables: what goes with it is counted
    // there, so nobody deletes a floor full of members unawares.
    QString DeleteQuestionText() const override {
        const TFloorMembers m = CountFloorMembers();
        // The question's own text stays whole; what goes with the floor is
        // said on a line before it.
        QString text;
        if (m.columns + m.girders + m.walls > 0)
            text = QStringLiteral("%1 には柱 %2 本、大梁 %3 本、壁 %4 枚があり、すべて削除されます。\n\r")
                       .arg(JikuKaiName[kFloorNameBase + nCurKai].trimmed())
                       .arg(m.columns)
                       .arg(m.girders)
                       .arg(m.walls);
        return text + QStringLiteral("この階を削除します（保有水平耐力関連データは初期化されます）。\n\rよろしいですか？");
    }

    int TopFloor() const override { return JikuKaiNum[2]; }
    void SetTopFloor(int top) override { JikuKaiNum[2] = top; }
    int FloorCapacity() const override { return kMaxFloor; }
    int CurrentFloor() const override { return nCurKai; }
    void SetCurrentFloor(int floor) override { nCurKai = floor; }
    // Returned by reference, so the service can rename a floor in place.
    QString& FloorName(int floor) override {
        return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + floor)];
    }
    QString FloorFile(int floor) const override { return FloorFileName(floor); }
    // With a floor number SaveKai writes the tables even when nModGeom is 0, and it skips the
    // UpdateFloor that its -1 call may run. A successful save sets nModGeom to 0.
    TIOResult SaveFloor(int floor) override { return F.SaveKai(floor); }
    TIOResult LoadFloor(int floor) override {
        return TIOResult::Of([floor] { kv6::LoadFloor(floor, 1); });
    }
    void ClearGeometryChange() override { nModGeom = 0; }
    void CountFloorChange() override {
        ++nModify;
        ++nModPre;
        ++nModCalc;
    }

    // Takes a copy of the height, level and kind tables. It has to run before RestoreEntries or
    // TakeKeptEntries, which would otherwise write the zeros the copies start with.
    void KeepEntries() override {
        fHeights = SpanLen[2];
        fLevels = KaiLevel;
        fKinds = KaiKind;
    }
    void RestoreEntries() override {
        SpanLen[2] = fHeights;
        KaiLevel = fLevels;
        KaiKind = fKinds;
    }
    // Reads from the kept copy, so a reorder can be written in any sequence. To swap floors 1 and
    // 2 with heights 3.0 and 4.0, the first call puts 4.0 at 1, and the second still finds 3.0 for
    // 2.
    void TakeKeptEntries(int to, int from) override {
        SpanLen[2][to] = fHeights[from];
        KaiLevel[to] = fLevels[from];
        KaiKind[to] = fKinds[from];
    }
    void CopyEntries(int from, int to) override {
        // Copying floor 3 to floor 4 sets height entry 5 from entry 4, while level and kind go
        // from 3 to 4. The test keeps both shifted indexes inside the table; when it fails, the
        // height is left as it is.
        if (to + 1 < kMaxAxis && from + 1 < kMaxAxis) SpanLen[2][to + 1] = SpanLen[2][from + 1];
        KaiLevel[to] = KaiLevel[from];
        KaiKind[to] = KaiKind[from];
    }
    // Reads the live tables and leaves the source entry unchanged. Closing a gap at floor 2 must
    // therefore move 3 to 2 before 4 to 3; the other way round, floor 4's values would land in
    // both places.
    void MoveEntries(int from, int to) override {
        SpanLen[2][to] = SpanLen[2][from];
        KaiLevel[to] = KaiLevel[from];
        KaiKind[to] = KaiKind[from];
    }
    void ClearEntries(int floor) override {
        SpanLen[2][floor] = 0.0f;
        KaiLevel[floor] = 0.0f;
        KaiKind[floor] = {0, 0};
    }

    bool AskNewFloor(QString& name) override {
        // The form made at start-up; a window started without it uses its own.
        if (!AddKaiDlg) fOwnAdd = std::make_unique<TAddKaiDlg>(&F);
        TAddKaiDlg& dlg = AddKaiDlg ? *AddKaiDlg : *fOwnAdd;
        // Remembered for ThinCopy, which reads the check boxes of this same dialog after it has
        // closed.
        fAdd = &dlg;
        dlg.EditKai->clear();
        dlg.SetStat();
        // Any result but 1 (accepted) leaves the caller's name untouched. An accepted name of
        // blanks only is trimmed to nothing and also counts as no new floor.
        if (RunDialog(dlg) != 1) return false;
        name = dlg.EditKai->text().trimmed();
        return !name.isEmpty();
    }
    // Needs an earlier AskNewFloor, which sets fAdd. Placed members bring their section list even
    // if its box is off, whereas floor framing and member loads are dropped when the girders are
    // not copied, even if their boxes are ticked.
    void ThinCopy() override {
        const TAddKaiDlg& dlg = *fAdd;
        TFloorCopy copy{};
        copy.colPlace = dlg.ChkColPlace->isChecked();
        copy.colList = dlg.ChkColList->isChecked() || copy.colPlace;
        copy.beamPlace = dlg.ChkBeamPlace->isChecked();
        copy.beamList = dlg.ChkBeamList->isChecked() || copy.beamPlace;
        copy.subFrame = dlg.ChkSubFrame->isChecked() && copy.beamPlace;
        copy.beamLoad = dlg.ChkBeamLoad->isChecked() && copy.beamPlace;
        copy.nodeLoad = dlg.ChkNodeLoad->isChecked();
        // The tick counts only while the plan shows these walls; with that display off they are
        // cleared from the new floor.
        copy.zWall = dlg.ChkZWall->isChecked() && F.Plan().bViewContents[kShowZWall];
        ClearUncopied(copy);
    }
    kv::TSortKaiDlg& SortDialog() override {
        if (!SortKaiDlg) fOwnSort = std::make_unique<TSortKaiDlg>(&F);
        return SortKaiDlg ? *SortKaiDlg : *fOwnSort;
    }
    // A handler set in the state replaces exec() and must return the same codes, since AskNewFloor
    // compares the result with 1.
    int RunDialog(QDialog& dialog) override {
        return F.State().ExecFloorDialog ? F.State().ExecFloorDialog(dialog) : dialog.exec();
    }

    bool PlanShown() const override { return F.Pages().ViewContents() == kPagePlan; }
    // Gives no value when the plan or another page is shown, or when the frame page has no results
    // window yet.
    std::optional<int> FrameShown() const override {
        if (F.Pages().ViewContents() == kPageFrame && ViewFrameDlg) return ViewFrameDlg->CurFrame;
        if (F.Pages().ViewContents() == kPageFrameEx && ZelExCls) return ZelExCls->CurFrame;
        return std::nullopt;
    }
    void ShowFrame(int index) override {
        if (F.Pages().ViewContents() == kPageFrame)
            ShowFrameOf(ViewFrameDlg, F.Widgets().CboTarget, index);
        else if (F.Pages().ViewContents() == kPageFrameEx)
            ShowFrameOf(ZelExCls, F.Widgets().CboTarget, index);
    }
    void DeriveFloor() override { UpdateFloor(); }
    void UpdateCommands() override { F.Modes().SetStat(); }
    void ClearView() override { F.Modes().TheClear(); }
    void LayOutPlan() override { F.Drawing().UpdateScale(); }
    void RedrawPlan() override { F.Drawing().ReDraw(); }
    void EndSelection() override { F.Editing().SelectEnd(true, 0); }
    void UpdateStatusBar() override { F.Modes().UpdateStatusBar(); }
    void UpdateToolWindow() override {
        if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    }
    // The argument 2 refreshes the column and the girder combo together, as both section lists
    // change with the floor.
    void RefreshMarks() override { F.RefreshModeMarks(2); }
    // Results are read only in result mode. A file error there is reported and goes no further, so
    // the floor that was just loaded stays current.
    void FloorLoaded() override {
        if (ResetHooks().SyncOverView) ResetHooks().SyncOverView();
        if (F.Modes().ViewMode() != kModeResult) return;
        try {
            LoadFloorRslt();
        } catch (const kv::EInOutError& e) {
            ReportFailure("SelectFloor", TIOResult::From(e));
        }
    }

private:
    TMainForm& F;
    std::array<float, kMaxAxis> fHeights{};
    decltype(KaiLevel) fLevels{};
    decltype(KaiKind) fKinds{};
    // Not owned: points either to the shared AddKaiDlg or to fOwnAdd.
    TAddKaiDlg* fAdd = nullptr;
    std::unique_ptr<TAddKaiDlg> fOwnAdd;
    std::unique_ptr<TSortKaiDlg> fOwnSort;
};

void TMainForm::ConnectFloorCommands() {
    // The service must exist before the signals are connected, because the handlers use fFloors
    // without testing it.
    fFloors = std::make_unique<kv::TFloors>(std::make_unique<TFloorModel>(*this), fWidgets.CboTarget);
    connect(fWidgets.CboTarget, &QComboBox::activated, this,
            kv::Guarded("CboTargetClick", [this] { fFloors->Pick(); }));
    connect(fWidgets.SBBefore, &QToolButton::clicked, this,
            kv::Guarded("SBBeforeClick", [this] { fFloors->Step(-1); }));
    connect(fWidgets.SBNext, &QToolButton::clicked, this,
            kv::Guarded("SBNextClick", [this] { fFloors->Step(1); }));
    // The button is looked up by its object name; without it the window still works, only with no
    // add command here.
    if (auto* add = findChild<QToolButton*>(QStringLiteral("SBAddKai")))
        connect(add, &QToolButton::clicked, this, kv::Guarded("SBAddKaiClick", [this] { fFloors->Add(); }));
}

} // namespace kv6
