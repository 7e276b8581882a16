#include "common/gui/Floors.h"

#include "common/CommandGuard.h"
#include "common/FileMoves.h"
#include "common/gui/SortKai.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <vector>

namespace kv {

namespace {

const QString kFloorsFull = QStringLiteral("これ以上階を追加できません");
const QString kNameUsed = QStringLiteral("この階名称は使われています。上書きしてよろしいですか？");
const QString kSortTitle = QStringLiteral("階の並べ替え");
const QString kSortMessage = QStringLiteral("最上行を最下階とし、以下、階の並び順に指定してください");
const QString kOnlyFloor = QStringLiteral("唯一の階を削除することはできません");
const QString kMoveFailed = QStringLiteral("ファイルを移動できません");

// While floors are renumbered, floor i's file waits under the index i + this.
constexpr int kParkedFloorOffset = 100;

} // namespace

// Renames floor file from to floor file to as a step of moves; a failure is
// reported and puts every file of the batch back.
bool TFloors::MoveFloorFile(TFileMoves& moves, int from, int to) {
    if (moves.Move(fHooks.FloorFile(from), fHooks.FloorFile(to))) return true;
    ShowIOError(TIOResult::Failure(ioAccessDenied, fHooks.FloorFile(from), QStringLiteral("rename failed"))
                    .WithText(kMoveFailed),
                QStringLiteral("floors"));
    moves.Undo();
    return false;
}

void TFloors::Select(int floor) {
    if (floor < 0 || floor > fHooks.TopFloor()) return;
    const int previous = fHooks.CurrentFloor();
    if (floor != previous) {
        if (const TIOResult saved = fHooks.SaveFloor(-1); !saved) {
            // The floor stays current, so its edits are not lost.
            ReportFailure("SelectFloor", saved);
            fBox->setCurrentIndex(previous);
            return;
        }
        fHooks.SetCurrentFloor(floor);
    }
    // A floor that cannot be read leaves the tables holding the previous
    // floor, which must then stay current, or the next save would write it
    // over the other floor's file.
    if (const TIOResult loaded = fHooks.LoadFloor(fHooks.CurrentFloor()); !loaded) {
        ReportFailure("SelectFloor", loaded);
        fHooks.SetCurrentFloor(previous);
    } else {
        fHooks.ClearGeometryChange();
    }
    fBox->setCurrentIndex(fHooks.CurrentFloor());
    fHooks.RefreshMarks();
    fHooks.FloorLoaded();
    fHooks.DeriveFloor();
    fHooks.UpdateCommands();
    fHooks.ClearView();
    fHooks.LayOutPlan();
    fHooks.RedrawPlan();
    fHooks.EndSelection();
    fHooks.UpdateStatusBar();
    fHooks.UpdateToolWindow();
}

void TFloors::Pick() {
    fHooks.ClearView();
    const int index = fBox->currentIndex();
    if (index < 0) return;
    if (fHooks.PlanShown())
        Select(index);
    else if (fHooks.FrameShown() && index < fBox->count())
        fHooks.ShowFrame(index);
}

void TFloors::Step(int delta) {
    fHooks.ClearView();
    if (fHooks.PlanShown()) {
        // The commands' states disable the button at the lowest and the
        // highest floor; the test keeps a direct call from reaching a floor
        // that does not exist.
        const int floor = fHooks.CurrentFloor() + delta;
        if (floor < 0 || floor > fHooks.TopFloor()) return;
        fBox->setCurrentIndex(floor);
        Select(floor);
    } else if (const std::optional<int> frame = fHooks.FrameShown()) {
        const int next = *frame + delta;
        if (next >= 0 && next < fBox->count()) fHooks.ShowFrame(next);
    }
}

void TFloors::Add() {
    if (fHooks.TopFloor() >= fHooks.FloorCapacity() - 1) {
        ShowWarning(kFloorsFull);
        return;
    }
    if (const TIOResult saved = fHooks.SaveFloor(-1); !saved) {
        ReportFailure("AddFloor", saved);
        return;
    }
    QString name;
    if (!fHooks.AskNewFloor(name)) return;
    int target = -1;
    for (int f = 0; f <= fHooks.TopFloor(); ++f) {
        if (fHooks.FloorName(f) == name) {
            target = f;
            break;
        }
    }
    if (target >= 0 && !AskYesNo(kNameUsed)) return;

    // What the floor list looked like, to go back to when the new floor's
    // file cannot be written.
    const int oldTop = fHooks.TopFloor();
    const int oldCur = fHooks.CurrentFloor();
    fHooks.KeepEntries();
    const bool added = target < 0;
    if (added) {
        target = oldTop + 1;
        fHooks.SetTopFloor(target);
        fHooks.FloorName(target) = name;
        fBox->addItem(name);
    }
    fHooks.ThinCopy();
    fHooks.CopyEntries(oldCur, target);
    fHooks.SetCurrentFloor(target);
    fBox->setCurrentIndex(target);
    if (const TIOResult saved = fHooks.SaveFloor(target); !saved) {
        ReportFailure("AddFloor", saved);
        // The file of an overwritten floor is left as it was; a new floor
        // disappears again.  The old current floor comes back from its file
        // (reloading the current floor saves nothing first).
        if (added) {
            fHooks.FloorName(target).clear();
            fBox->removeItem(target);
        }
        fHooks.SetTopFloor(oldTop);
        fHooks.RestoreEntries();
        fHooks.SetCurrentFloor(oldCur);
        fHooks.ClearGeometryChange();
        Select(oldCur);
        return;
    }
    fHooks.DeriveFloor();
    fHooks.UpdateCommands();
    fHooks.UpdateStatusBar();
    fHooks.ClearView();
    fHooks.LayOutPlan();
    fHooks.RedrawPlan();
    fHooks.RefreshMarks();
    fHooks.CountFloorChange();
    fHooks.ClearGeometryChange();
    fHooks.UpdateToolWindow();
}

void TFloors::Sort() {
    const int top = fHooks.TopFloor();
    if (top <= 0) {
        ShowWarning(fHooks.NoFloorsToSortText());
        return;
    }
    if (const TIOResult saved = fHooks.SaveFloor(-1); !saved) {
        ReportFailure("SortFloors", saved);
        return;
    }
    TSortKaiDlg& dlg = fHooks.SortDialog();
    QStringList names;
    for (int i = 0; i <= top; ++i) names << fHooks.FloorName(i);
    dlg.setWindowTitle(kSortTitle);
    dlg.LabelMsg->setText(kSortMessage);
    dlg.FillList(names);
    if (fHooks.RunDialog(dlg) != 1 || dlg.nDone <= 0) return;
    // The list must still be an order of the floors; an order that moves no
    // floor changes nothing.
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

    // The files first, through the parking names; any failed move undoes all.
    TFileMoves moves;
    for (int i = 0; i <= top; ++i)
        if (!MoveFloorFile(moves, dlg.iWrk[static_cast<std::size_t>(i)], i + kParkedFloorOffset)) return;
    for (int i = 0; i <= top; ++i)
        if (!MoveFloorFile(moves, i + kParkedFloorOffset, i)) return;

    // Then the names and the per-floor entries of the moved floors.
    fHooks.KeepEntries();
    fBox->clear();
    for (int i = 0; i <= top; ++i) {
        const QString name = dlg.ListKai->item(i)->text();
        fBox->addItem(name);
        fHooks.FloorName(i) = name;
        const int old = dlg.iWrk[static_cast<std::size_t>(i)];
        if (old != i) fHooks.TakeKeptEntries(i, old);
    }
    fBox->setCurrentIndex(fHooks.CurrentFloor());
    Select(fHooks.CurrentFloor());
    fHooks.CountFloorChange();
}

void TFloors::Delete() {
    const int top = fHooks.TopFloor();
    if (top <= 0) {
        ShowWarning(kOnlyFloor);
        return;
    }
    if (AskYesNoCancel(fHooks.DeleteQuestionText()) != TBoxAnswer::Yes) return;

    // The deleted floor's file is parked first and removed only when every
    // floor above it has moved down; a failed move puts everything back.
    const int gone = fHooks.CurrentFloor();
    TFileMoves moves;
    if (!MoveFloorFile(moves, gone, gone + kParkedFloorOffset)) return;
    for (int i = gone + 1; i <= top; ++i)
        if (!MoveFloorFile(moves, i, i - 1)) return;
    QFile::remove(fHooks.FloorFile(gone + kParkedFloorOffset));

    // Names and the per-floor entries follow their floors down.
    for (int i = gone + 1; i <= top; ++i) {
        fHooks.FloorName(i - 1) = fHooks.FloorName(i);
        fHooks.MoveEntries(i, i - 1);
    }
    fBox->removeItem(gone);
    fHooks.FloorName(top).clear();
    fHooks.ClearEntries(top);
    if (gone == top) fHooks.SetCurrentFloor(gone - 1);
    fHooks.SetTopFloor(top - 1);
    // The deleted floor's edits are gone with it.
    fHooks.ClearGeometryChange();
    fBox->setCurrentIndex(fHooks.CurrentFloor());
    Select(fHooks.CurrentFloor());
    fHooks.CountFloorChange();
}

void TFloors::RefillNames() {
    if (!fHooks.PlanShown()) return;
    fBox->clear();
    for (int k = 0; k <= fHooks.TopFloor() && k < fHooks.FloorCapacity(); ++k) fBox->addItem(fHooks.FloorName(k));
    fBox->setCurrentIndex(fHooks.CurrentFloor());
}

void TFloors::ShowCurrentName() {
    const int current = fHooks.CurrentFloor();
    if (!fHooks.PlanShown() || current < 0 || current >= fBox->count()) return;
    fBox->setItemText(current, fHooks.FloorName(current));
    fBox->setCurrentIndex(current);
}

} // namespace kv
