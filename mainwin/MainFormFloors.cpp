// Floor commands of the main window: switching the current floor with the
// floor box and its buttons, and adding, sorting and deleting floors.  Every
// floor has its own floor file named by its index; the commands that
// renumber floors move those files, and a failed move is undone so that the
// building is never left half renumbered.
#include "common/CommandGuard.h"
#include "common/FileMoves.h"
#include "dialogs/AddKai.h"
#include "dialogs/SortKai.h"
#include "mainwin/MainForm.h"
#include "mainwin/ToolDlg.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "results/ViewFrame.h"
#include "results/ZelExCls.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>

namespace kv6 {

namespace {

const QString kFloorsFull = QStringLiteral("これ以上階を追加できません");
const QString kNameUsed = QStringLiteral("この階名称は使われています。上書きしてよろしいですか？");
const QString kNoFloorsToSort = QStringLiteral("階数が 0 になっています");
const QString kSortMessage = QStringLiteral("最上行を最下階とし、以下、階の並び順に指定してください");
const QString kOnlyFloor = QStringLiteral("唯一の階を削除することはできません");
const QString kDeleteQuestion =
    QStringLiteral("この階を削除します（保有水平耐力関連データは初期化されます）。\n\rよろしいですか？");
const QString kMoveFailed = QStringLiteral("ファイルを移動できません");

// Sorting parks floor i's file under the index i + this while it moves.
constexpr int kTempFloorOffset = 100;

void ReportIOError(const kv::EInOutError& e) {
    ReportFailure("floors", TIOResult::From(e));
}
void ReportIOError(const TIOResult& r) {
    ReportFailure("floors", r);
}

// Renames floor file from to floor file to as a step of moves; a failure is
// reported and puts every file of the batch back.
bool MoveFloor(kv::TFileMoves& moves, int from, int to) {
    if (moves.Move(FloorFileName(from), FloorFileName(to))) return true;
    kv::ShowIOError(
        TIOResult::Failure(kv::ioAccessDenied, FloorFileName(from), QStringLiteral("rename failed"))
            .WithText(kMoveFailed));
    moves.Undo();
    return false;
}

} // namespace

void TMainForm::ConnectFloorCommands() {
    connect(CboTarget, &QComboBox::activated, this,
            kv::Guarded("CboTargetClick", [this] { CboTargetClick(); }));
    connect(SBBefore, &QToolButton::clicked, this, kv::Guarded("SBBeforeClick", [this] { SBBeforeClick(); }));
    connect(SBNext, &QToolButton::clicked, this, kv::Guarded("SBNextClick", [this] { SBNextClick(); }));
    if (auto* add = findChild<QToolButton*>(QStringLiteral("SBAddKai")))
        connect(add, &QToolButton::clicked, this, kv::Guarded("SBAddKaiClick", [this] { SBAddKaiClick(); }));
}

void TMainForm::SelectFloor(int nKai) {
    if (nKai < 0 || nKai > JikuKaiNum[2]) return;
    const int previous = nCurKai;
    if (nKai != nCurKai) {
        if (const TIOResult saved = SaveKai(-1); !saved) {
            // The floor stays current, so its edits are not lost.
            ReportIOError(saved);
            CboTarget->setCurrentIndex(nCurKai);
            return;
        }
        nCurKai = nKai;
    }
    // A floor that cannot be read leaves the tables as they were: they still
    // hold the previous floor, which must then stay current, or the next save
    // would write it over the other floor's file.
    const TIOResult loaded = TIOResult::Of([] { LoadFloor(nCurKai, 1); });
    if (!loaded) ReportIOError(loaded);
    if (!loaded)
        nCurKai = previous;
    else
        nModGeom = 0;
    CboTarget->setCurrentIndex(nCurKai);
    RefreshModeMarks(2);
    if (ResetHooks().SyncOverView) ResetHooks().SyncOverView();
    if (ViewMode == kModeResult) {
        try {
            LoadFloorRslt();
        } catch (const kv::EInOutError& e) {
            ReportIOError(e);
        }
    }
    UpdateFloor();
    SetStat();
    TheClear();
    UpdateScale();
    ReDraw();
    SelectEnd(true, 0);
    UpdateStatusBar();
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

// The frame pages step through the frames of their view with the same box.
template <class TFrameView> static void ShowFrameOf(TFrameView* view, QComboBox* box, int frame) {
    if (!view || frame < 0 || frame >= box->count()) return;
    view->CurFrame = frame;
    box->setCurrentIndex(frame);
    view->SetData();
    view->UpdateScaleFrame();
    view->ReDrawFrame();
    view->SetStat();
}

void TMainForm::CboTargetClick() {
    TheClear();
    const int index = CboTarget->currentIndex();
    if (index < 0) return;
    switch (ViewContents) {
    case kPagePlan:
        SelectFloor(index);
        break;
    case kPageFrame:
        ShowFrameOf(ViewFrameDlg, CboTarget, index);
        break;
    case kPageFrameEx:
        ShowFrameOf(ZelExCls, CboTarget, index);
        break;
    default:
        break;
    }
}

void TMainForm::SBBeforeClick() {
    TheClear();
    switch (ViewContents) {
    case kPagePlan:
        // SetStat disables the button at the lowest floor; the test keeps a
        // direct call from reaching a floor that does not exist.
        if (nCurKai <= 0) return;
        CboTarget->setCurrentIndex(nCurKai - 1);
        SelectFloor(nCurKai - 1);
        break;
    case kPageFrame:
        if (ViewFrameDlg) ShowFrameOf(ViewFrameDlg, CboTarget, ViewFrameDlg->CurFrame - 1);
        break;
    case kPageFrameEx:
        if (ZelExCls) ShowFrameOf(ZelExCls, CboTarget, ZelExCls->CurFrame - 1);
        break;
    default:
        break;
    }
}

void TMainForm::SBNextClick() {
    TheClear();
    switch (ViewContents) {
    case kPagePlan:
        if (nCurKai >= JikuKaiNum[2]) return;
        CboTarget->setCurrentIndex(nCurKai + 1);
        SelectFloor(nCurKai + 1);
        break;
    case kPageFrame:
        if (ViewFrameDlg) ShowFrameOf(ViewFrameDlg, CboTarget, ViewFrameDlg->CurFrame + 1);
        break;
    case kPageFrameEx:
        if (ZelExCls) ShowFrameOf(ZelExCls, CboTarget, ZelExCls->CurFrame + 1);
        break;
    default:
        break;
    }
}

void TMainForm::SBAddKaiClick() {
    AddFloor();
}

namespace {

int RunDialog(const std::function<int(QWidget&)>& exec, QDialog& dialog) {
    return exec ? exec(dialog) : dialog.exec();
}

// Which parts of the current floor a new floor takes.  A section list always
// goes with its members, and floor framing and member loads need girders.
struct TFloorCopy {
    bool colPlace, colList, beamPlace, beamList, subFrame, beamLoad, nodeLoad, zWall;
};

// Clears in the current floor tables every part that is not copied.
void ClearUncopied(const TFloorCopy& c) {
    if (!c.colList) {
        ColumnName.clear();
        for (auto& e : ColumnList) e.fill(-1);
        nColumnList = -1;
    }
    if (!c.beamList) {
        BeamName.clear();
        for (auto& e : BeamList) {
            std::fill(e.begin(), e.begin() + 7, int16_t(-1));
            std::fill(e.begin() + 7, e.end(), int16_t(0));
        }
        nBeamList = -1;
    }
    if (!c.beamLoad) {
        for (BeamLoad& e : MemberLoad) e.UserNum = -1;
        nMemberLoad = -1;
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
            std::fill(row.begin() + 3, row.end(), int16_t(0));
            std::fill(row.begin() + 24, row.begin() + 30, int16_t(-1));
        }
        nColumnInfo = -1;
    }
    if (!c.beamPlace) {
        for (BeamRow& row : BeamInfo) {
            row.fill(0);
            row[kBeamSection] = row[kBeamWall] = row[kBeamBrace] = row[kBeamLoad] = -1;
            row[kBeamWeight] = 100;
            row[41] = row[42] = row[43] = -1;
        }
        nBeamInfo = -1;
    }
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

} // namespace

void TMainForm::AddFloor() {
    if (JikuKaiNum[2] >= kMaxFloor - 1) {
        kv::ShowWarning(kFloorsFull);
        return;
    }
    if (const TIOResult saved = SaveKai(-1); !saved) {
        ReportIOError(saved);
        return;
    }
    // The form made at start-up; a window started without it uses its own.
    std::unique_ptr<TAddKaiDlg> own;
    if (!AddKaiDlg) own = std::make_unique<TAddKaiDlg>(this);
    TAddKaiDlg& dlg = AddKaiDlg ? *AddKaiDlg : *own;
    dlg.EditKai->clear();
    dlg.SetStat();
    if (RunDialog(ExecFloorDialog, dlg) != 1) return;

    const QString name = dlg.EditKai->text().trimmed();
    if (name.isEmpty()) return;
    int target = -1;
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        if (JikuKaiName[kFloorNameBase + f] == name) {
            target = f;
            break;
        }
    }
    if (target >= 0 && !kv::AskYesNo(kNameUsed)) return;

    // What the floor list looked like, to go back to when the new floor's
    // file cannot be written.
    const int32_t oldTop = JikuKaiNum[2];
    const int32_t oldCur = nCurKai;
    const auto oldHeights = SpanLen[2];
    const auto oldLevels = KaiLevel;
    const auto oldKinds = KaiKind;
    const bool added = target < 0;
    if (added) {
        target = ++JikuKaiNum[2];
        JikuKaiName[kFloorNameBase + target] = name;
        CboTarget->addItem(name);
    }

    TFloorCopy copy{};
    copy.colPlace = dlg.ChkColPlace->isChecked();
    copy.colList = dlg.ChkColList->isChecked() || copy.colPlace;
    copy.beamPlace = dlg.ChkBeamPlace->isChecked();
    copy.beamList = dlg.ChkBeamList->isChecked() || copy.beamPlace;
    copy.subFrame = dlg.ChkSubFrame->isChecked() && copy.beamPlace;
    copy.beamLoad = dlg.ChkBeamLoad->isChecked() && copy.beamPlace;
    copy.nodeLoad = dlg.ChkNodeLoad->isChecked();
    copy.zWall = dlg.ChkZWall->isChecked() && Plan().bViewContents[kShowZWall];
    ClearUncopied(copy);

    // Storey height (entry floor + 1; floor 50 has none), level and kind.
    if (target + 1 < kMaxAxis && nCurKai + 1 < kMaxAxis) SpanLen[2][target + 1] = SpanLen[2][nCurKai + 1];
    KaiLevel[target] = KaiLevel[nCurKai];
    KaiKind[target] = KaiKind[nCurKai];
    nCurKai = target;
    CboTarget->setCurrentIndex(nCurKai);
    if (const TIOResult saved = SaveKai(nCurKai); !saved) {
        ReportIOError(saved);
        // The file of an overwritten floor is left as it was; a new floor
        // disappears again.  The old current floor comes back from its file.
        if (added) {
            JikuKaiName[kFloorNameBase + target].clear();
            CboTarget->removeItem(target);
        }
        JikuKaiNum[2] = oldTop;
        SpanLen[2] = oldHeights;
        KaiLevel = oldLevels;
        KaiKind = oldKinds;
        // Reloading the same floor saves nothing first.
        nCurKai = oldCur;
        nModGeom = 0;
        SelectFloor(oldCur);
        return;
    }
    UpdateFloor();
    SetStat();
    UpdateStatusBar();
    TheClear();
    UpdateScale();
    ReDraw();
    RefreshModeMarks(2);
    ++nModify;
    ++nModPre;
    ++nModCalc;
    nModGeom = 0;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

void TMainForm::SortFloors() {
    if (JikuKaiNum[2] <= 0) {
        kv::ShowWarning(kNoFloorsToSort);
        return;
    }
    if (const TIOResult saved = SaveKai(-1); !saved) {
        ReportIOError(saved);
        return;
    }
    // The form made at start-up; a window started without it uses its own.
    std::unique_ptr<TSortKaiDlg> own;
    if (!SortKaiDlg) own = std::make_unique<TSortKaiDlg>(this);
    TSortKaiDlg& dlg = SortKaiDlg ? *SortKaiDlg : *own;
    dlg.setWindowTitle(QStringLiteral("階の並べ替え"));
    dlg.LabelMsg->setText(kSortMessage);
    dlg.nDone = 0;
    dlg.ListKai->clear();
    for (int i = 0; i < CboTarget->count(); ++i) dlg.ListKai->addItem(CboTarget->itemText(i));
    for (int i = 0; i < static_cast<int>(dlg.iWrk.size()); ++i) dlg.iWrk[i] = static_cast<uint8_t>(i);
    if (RunDialog(ExecFloorDialog, dlg) != 1 || dlg.nDone <= 0) return;

    const int top = JikuKaiNum[2];
    if (dlg.ListKai->count() != top + 1) return;
    // The list must still be a permutation of the floors.
    std::vector<bool> seen(top + 1, false);
    for (int i = 0; i <= top; ++i) {
        const int old = dlg.iWrk[i];
        if (old > top || seen[old]) return;
        seen[old] = true;
    }

    // Files first, through the temporary names; any failed move undoes all.
    kv::TFileMoves moves;
    for (int i = 0; i <= top; ++i)
        if (!MoveFloor(moves, dlg.iWrk[i], i + kTempFloorOffset)) return;
    for (int i = 0; i <= top; ++i)
        if (!MoveFloor(moves, i + kTempFloorOffset, i)) return;

    // Then the names and the per-floor entries of the moved floors.
    const auto oldHeights = SpanLen[2];
    const auto oldLevels = KaiLevel;
    const auto oldKinds = KaiKind;
    int changes = 0;
    CboTarget->clear();
    for (int i = 0; i <= top; ++i) {
        const QString name = dlg.ListKai->item(i)->text();
        CboTarget->addItem(name);
        JikuKaiName[kFloorNameBase + i] = name;
        const int old = dlg.iWrk[i];
        if (old != i) {
            SpanLen[2][i] = oldHeights[old];
            KaiLevel[i] = oldLevels[old];
            KaiKind[i] = oldKinds[old];
            ++changes;
        }
    }
    CboTarget->setCurrentIndex(nCurKai);
    if (changes > 0) {
        SelectFloor(nCurKai);
        ++nModify;
        ++nModPre;
        ++nModCalc;
    }
}

void TMainForm::DeleteFloor() {
    if (JikuKaiNum[2] <= 0) {
        kv::ShowWarning(kOnlyFloor);
        return;
    }
    if (kv::AskYesNoCancel(kDeleteQuestion) != kv::TBoxAnswer::Yes) return;

    // The deleted floor's file is parked first and removed only when every
    // floor above it has moved down; a failed move puts everything back.
    const int top = JikuKaiNum[2];
    const int gone = nCurKai;
    kv::TFileMoves moves;
    if (!MoveFloor(moves, gone, gone + kTempFloorOffset)) return;
    for (int i = gone + 1; i <= top; ++i)
        if (!MoveFloor(moves, i, i - 1)) return;
    QFile::remove(FloorFileName(gone + kTempFloorOffset));

    // Names and the per-floor entries follow their floors down.
    for (int i = gone + 1; i <= top; ++i) {
        JikuKaiName[kFloorNameBase + i - 1] = JikuKaiName[kFloorNameBase + i];
        SpanLen[2][i - 1] = SpanLen[2][i];
        KaiLevel[i - 1] = KaiLevel[i];
        KaiKind[i - 1] = KaiKind[i];
    }
    CboTarget->removeItem(gone);
    JikuKaiName[kFloorNameBase + top].clear();
    SpanLen[2][top] = 0.0f;
    KaiLevel[top] = 0.0f;
    KaiKind[top] = {0, 0};
    if (gone == top) --nCurKai;
    --JikuKaiNum[2];
    // The deleted floor's edits are gone with it.
    nModGeom = 0;
    CboTarget->setCurrentIndex(nCurKai);
    SelectFloor(nCurKai);
    ++nModify;
    ++nModPre;
    ++nModCalc;
}

} // namespace kv6
