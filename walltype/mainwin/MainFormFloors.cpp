// KVW2's floor commands: switching the current floor with the floor box and
// its buttons, adding a floor copied from the current one, deleting and
// reordering floors.  Every floor lives in its own floor file named by its
// index; the commands that renumber floors rename those files as one batch
// that is undone when a rename fails, and only then do the floor names,
// storey heights, standard beam depths and kinds follow their floors.
#include "common/CommandGuard.h"
#include "common/FileMoves.h"
#include "common/gui/SortKai.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AddKai.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace kvw2 {

namespace {

const QString kFloorsFull = QStringLiteral("これ以上階を追加できません");
const QString kFloorNameUsed = QStringLiteral("この階名称は使われています。上書きしてよろしいですか？");
const QString kNoFloorsToSort = QStringLiteral("階数が0になっています");
const QString kSortFloorsMessage = QStringLiteral("最上行を最下階とし、以下、階の並び順に指定してください");
const QString kOnlyFloorLeft = QStringLiteral("唯一の階を削除することはできません");
const QString kDeleteFloorQuestion = QStringLiteral("この階を削除します。\n\rよろしいですか？");
const QString kFloorMoveFailed = QStringLiteral("ファイルを移動できません");

// While floors are renumbered, floor i's file waits under the index i + this.
constexpr int kParkedFloorOffset = 100;

float& StoreyHeight(int floor) {
    return SpanLen[static_cast<std::size_t>(kStoreyHeightBase + floor)];
}

QString& FloorName(int floor) {
    return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + floor)];
}

// Renames floor file from to floor file to as a step of moves.
bool MoveFloor(kv::TFileMoves& moves, int from, int to) {
    if (moves.Move(FloorFileName(from), FloorFileName(to))) return true;
    kv::ShowIOError(kv::TIOResult::Failure(kv::ioAccessDenied, FloorFileName(from), QStringLiteral("rename failed"))
                        .WithText(kFloorMoveFailed),
                    QStringLiteral("floors"));
    moves.Undo();
    return false;
}

} // namespace

void TMainForm::BuildFloorCommands() {
    fCommands.Set(QStringLiteral("AddKai1"), [this] { AddKai1Click(); });
    fCommands.Set(QStringLiteral("DelKai1"), [this] { DelKai1Click(); });
    fCommands.Set(QStringLiteral("SortKai1"), [this] { SortKai1Click(); });
    SetButtonCommand(SBAddKai, [this] { AddKai1Click(); });
    SetButtonCommand(SBBefore, [this] { SBBeforeClick(); });
    SetButtonCommand(SBNext, [this] { SBNextClick(); });
    connect(CboTarget, &QComboBox::activated, this, kv::Guarded("CboTargetClick", [this] { CboTargetClick(); }));
}

int TMainForm::RunDialog(QDialog& dialog) {
    return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

void TMainForm::SelectFloor(int n) {
    if (n < 0 || n > JikuKaiNum[2]) return;
    const int previous = nCurKai;
    if (n != nCurKai) {
        if (const kv::TIOResult saved = kv::TIOResult::Of([this] { SaveKai(-1); }); !saved) {
            // The floor stays current, so its edits are not lost.
            kv::ShowIOError(saved, QStringLiteral("SelectFloor"));
            CboTarget->setCurrentIndex(nCurKai);
            return;
        }
        nCurKai = n;
    }
    // A floor that cannot be read leaves the tables holding the previous
    // floor, which then stays current: the next save must not write it over
    // the other floor's file.
    if (const kv::TIOResult loaded = kv::TIOResult::Of([] { LoadFloor(nCurKai, 1); }); !loaded) {
        kv::ShowIOError(loaded, QStringLiteral("SelectFloor"));
        nCurKai = previous;
    } else {
        nModGeom = 0;
    }
    CboTarget->setCurrentIndex(nCurKai);
    UpdateBeamMarkList(2);
    HoldOverView(0);
    UpdateFloor();
    SetStat();
    TheClear();
    UpdateScale();
    ReDraw();
    SelectEnd(true, 0);
    UpdateStatusBar();
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

void TMainForm::ShowFrameOf(int frame) {
    TViewFrameDlg* view = ViewFrameDlg;
    if (!view || frame < 0 || frame >= CboTarget->count()) return;
    view->CurFrame = frame;
    CboTarget->setCurrentIndex(frame);
    view->SetData();
    view->UpdateScaleFrame();
    view->ReDrawFrame();
    view->SetStat();
    TheViewFrame->update();
}

void TMainForm::CboTargetClick() {
    TheClear();
    const int index = CboTarget->currentIndex();
    if (index < 0) return;
    if (ViewContents == 0)
        SelectFloor(index);
    else if (ViewContents == 1)
        ShowFrameOf(index);
}

void TMainForm::SBBeforeClick() {
    TheClear();
    if (ViewContents == 0) {
        // SetStat disables the button on the lowest floor; a direct call
        // must not reach a floor that does not exist either.
        if (nCurKai <= 0) return;
        CboTarget->setCurrentIndex(nCurKai - 1);
        SelectFloor(nCurKai - 1);
    } else if (ViewContents == 1 && ViewFrameDlg) {
        ShowFrameOf(ViewFrameDlg->CurFrame - 1);
    }
}

void TMainForm::SBNextClick() {
    TheClear();
    if (ViewContents == 0) {
        if (nCurKai >= JikuKaiNum[2]) return;
        CboTarget->setCurrentIndex(nCurKai + 1);
        SelectFloor(nCurKai + 1);
    } else if (ViewContents == 1 && ViewFrameDlg) {
        ShowFrameOf(ViewFrameDlg->CurFrame + 1);
    }
}

namespace {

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

void TMainForm::AddKai1Click() {
    if (JikuKaiNum[2] >= kMaxFloor - 1) {
        kv::ShowWarning(kFloorsFull);
        return;
    }
    if (const kv::TIOResult saved = kv::TIOResult::Of([this] { SaveKai(-1); }); !saved) {
        kv::ShowIOError(saved, QStringLiteral("AddKai1Click"));
        return;
    }
    if (!AddKaiDlg) AddKaiDlg = new TAddKaiDlg(this);
    TAddKaiDlg& dlg = *AddKaiDlg;
    dlg.EditKai->clear();
    dlg.SetStat();
    if (RunDialog(dlg) != 1) return;
    const QString name = dlg.EditKai->text().trimmed();
    if (name.isEmpty()) return;
    int target = -1;
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        if (FloorName(f) == name) {
            target = f;
            break;
        }
    }
    if (target >= 0 && !kv::AskYesNo(kFloorNameUsed)) return;

    // The floor list as it was, for a floor file that cannot be written.
    const int32_t oldTop = JikuKaiNum[2];
    const int32_t oldCur = nCurKai;
    const auto oldHeights = SpanLen;
    const auto oldLevels = KaiLevel;
    const auto oldKinds = KaiKind;
    const bool added = target < 0;
    if (added) {
        target = ++JikuKaiNum[2];
        FloorName(target) = name;
        CboTarget->addItem(name);
    }
    ThinFloorCopy(dlg.ChkBeamPlace->isChecked(), dlg.ChkBeamList->isChecked(), dlg.ChkSubFrame->isChecked(),
                  dlg.ChkBeamLoad->isChecked());
    StoreyHeight(target) = StoreyHeight(nCurKai);
    KaiLevel[target] = KaiLevel[nCurKai];
    KaiKind[target] = KaiKind[nCurKai];
    nCurKai = target;
    CboTarget->setCurrentIndex(nCurKai);
    if (const kv::TIOResult saved = kv::TIOResult::Of([this] { SaveKai(nCurKai); }); !saved) {
        kv::ShowIOError(saved, QStringLiteral("AddKai1Click"));
        // An overwritten floor keeps its old file; a new floor goes again.
        // The floor copied from comes back from its file.
        if (added) {
            FloorName(target).clear();
            CboTarget->removeItem(target);
        }
        JikuKaiNum[2] = oldTop;
        SpanLen = oldHeights;
        KaiLevel = oldLevels;
        KaiKind = oldKinds;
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
    UpdateBeamMarkList(2);
    ++nModify;
    ++nModPre;
    ++nModCalc;
    nModGeom = 0;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

void TMainForm::DelKai1Click() {
    if (JikuKaiNum[2] <= 0) {
        kv::ShowWarning(kOnlyFloorLeft);
        return;
    }
    if (kv::AskYesNoCancel(kDeleteFloorQuestion) != kv::TBoxAnswer::Yes) return;

    // The deleted floor's file is parked and removed only once every floor
    // above it has moved down; a failed move puts every file back.
    const int top = JikuKaiNum[2];
    const int gone = nCurKai;
    kv::TFileMoves moves;
    if (!MoveFloor(moves, gone, gone + kParkedFloorOffset)) return;
    for (int i = gone + 1; i <= top; ++i)
        if (!MoveFloor(moves, i, i - 1)) return;
    QFile::remove(FloorFileName(gone + kParkedFloorOffset));

    // Names, storey heights, beam depths and kinds follow their floors down.
    for (int i = gone + 1; i <= top; ++i) {
        FloorName(i - 1) = FloorName(i);
        StoreyHeight(i - 1) = StoreyHeight(i);
        KaiLevel[i - 1] = KaiLevel[i];
        KaiKind[i - 1] = KaiKind[i];
    }
    CboTarget->removeItem(gone);
    FloorName(top).clear();
    StoreyHeight(top) = 0.0f;
    KaiLevel[top] = 0.0f;
    KaiKind[top] = {0, 0};
    if (gone == top) --nCurKai;
    --JikuKaiNum[2];
    // The deleted floor's edits went with it.
    nModGeom = 0;
    CboTarget->setCurrentIndex(nCurKai);
    SelectFloor(nCurKai);
    ++nModify;
    ++nModPre;
    ++nModCalc;
}

void TMainForm::SortKai1Click() {
    if (JikuKaiNum[2] <= 0) {
        kv::ShowWarning(kNoFloorsToSort);
        return;
    }
    if (const kv::TIOResult saved = kv::TIOResult::Of([this] { SaveKai(-1); }); !saved) {
        kv::ShowIOError(saved, QStringLiteral("SortKai1Click"));
        return;
    }
    if (!SortKaiDlg) SortKaiDlg = new kv::TSortKaiDlg(this);
    kv::TSortKaiDlg& dlg = *SortKaiDlg;
    const int top = JikuKaiNum[2];
    QStringList names;
    for (int i = 0; i <= top; ++i) names << FloorName(i);
    dlg.setWindowTitle(QStringLiteral("階の並べ替え"));
    dlg.LabelMsg->setText(kSortFloorsMessage);
    dlg.FillList(names);
    if (RunDialog(dlg) != 1 || dlg.nDone == 0) return;
    // The list must still be an order of the floors.
    if (dlg.ListKai->count() != top + 1) return;
    std::vector<bool> seen(static_cast<std::size_t>(top + 1), false);
    int moved = 0;
    for (int i = 0; i <= top; ++i) {
        const int old = dlg.iWrk[static_cast<std::size_t>(i)];
        if (old > top || seen[static_cast<std::size_t>(old)]) return;
        seen[static_cast<std::size_t>(old)] = true;
        if (old != i) ++moved;
    }
    if (moved == 0) return;

    // The files first, through the parking names; any failure undoes all.
    kv::TFileMoves moves;
    for (int i = 0; i <= top; ++i)
        if (!MoveFloor(moves, dlg.iWrk[static_cast<std::size_t>(i)], i + kParkedFloorOffset)) return;
    for (int i = 0; i <= top; ++i)
        if (!MoveFloor(moves, i + kParkedFloorOffset, i)) return;

    // Then the names, and the storey heights, beam depths and kinds of the
    // moved floors.
    const auto oldHeights = SpanLen;
    const auto oldLevels = KaiLevel;
    const auto oldKinds = KaiKind;
    CboTarget->clear();
    for (int i = 0; i <= top; ++i) {
        const QString name = dlg.ListKai->item(i)->text();
        CboTarget->addItem(name);
        FloorName(i) = name;
        const int old = dlg.iWrk[static_cast<std::size_t>(i)];
        StoreyHeight(i) = oldHeights[static_cast<std::size_t>(kStoreyHeightBase + old)];
        KaiLevel[i] = oldLevels[old];
        KaiKind[i] = oldKinds[old];
    }
    CboTarget->setCurrentIndex(nCurKai);
    SelectFloor(nCurKai);
    ++nModify;
    ++nModPre;
    ++nModCalc;
}

} // namespace kvw2
