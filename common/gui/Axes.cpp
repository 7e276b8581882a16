/*
 * Runs the commands that add, move, delete and rename a grid axis in direction xy. A command fills
 * its dialog from the axis tables, checks the answer, and then has the current floor saved and the
 * tables kept before the first change to them. Add and Delete change spans, names and counts in
 * memory and pass through RewriteGrid, which converts floor after floor; Move and the renaming of
 * a tip axis run simpler passes of their own. When a pass fails the kept tables are put back, so
 * names, spans and counts again fit the floor files.
 */
#include "common/gui/Axes.h"

#include "common/BuildingLength.h"
#include "common/CommandGuard.h"
#include "common/FloorRewrite.h"
#include "common/TextNumbers.h"
#include "common/gui/AddAxis.h"
#include "common/gui/DelAxis.h"
#include "common/gui/MoveAxis.h"
#include "common/gui/RenameAxis.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

const QString kAxesFull = QStringLiteral("これ以上軸を追加できません");
const QString kAxesFew = QStringLiteral("これ以上軸を削除できません");
const QString kBadDistance = QStringLiteral("距離の入力値が誤っています");
const QString kBeyondSpan = QStringLiteral("距離の入力値がが現在のスパン長をこえています");
const QString kNoAxisName = QStringLiteral("軸名称は必ず入力してください");
const QString kBadValue = QStringLiteral("入力値が誤っています");
const QString kNodesLeft = QStringLiteral("階の節点が無効化されていません");
const QString kDeleteQuestion = QStringLiteral("指定された軸を削除します。よろしいですか？");
const QString kUpdating = QStringLiteral("各階の情報を更新中...");
const QString kSearching = QStringLiteral("各階の情報を検索中...");
const QString kEmptyName = QStringLiteral("軸名称を省略することはできません");
const QString kToTip = QStringLiteral("一般軸を片持梁の先端軸に変更することはできません");
const QString kTipAxis = QStringLiteral("*");

// Spans within this much (mm) of the present length count as unchanged.
constexpr float kSameSpan = 0.01f;
constexpr double kMinDistance = 0.001;

// A typed length in mm: false when it is no number, below 0.001 or beyond
// what a building has.
bool ReadLength(const QString& text, float& value) {
    double d = 0.0;
    // NaN compares false with both limits and would slip through them, so finiteness is tested
    // separately. On failure value keeps what it held.
    if (!ParseDecimal(text.trimmed(), d) || !std::isfinite(d) || d < kMinDistance || d > kMaxBuildingLength)
        return false;
    value = static_cast<float>(d);
    return true;
}

// Counts gives the highest axis index, not the number of axes, so the loop includes it: a count of
// 3 lists four names. The row in the box is therefore the axis index itself, which Add, Delete and
// Rename rely on when they read currentIndex.
void FillAxisNames(TAxisHooks& hooks, QComboBox* box, int xy) {
    box->clear();
    for (int i = 0; i <= hooks.Counts()[static_cast<std::size_t>(xy)]; ++i) box->addItem(hooks.AxisName(xy, i));
    box->setCurrentIndex(0);
}

// The returned function holds hooks by reference and must not outlive it. With four floors, floor
// 0 shows 25 and floor 3 shows 100; std::max keeps an empty list from dividing by zero.
TFloorProgress PassProgress(TAxisHooks& hooks) {
    return [&hooks](int f, int n) { hooks.ShowProgress((f + 1) * 100 / std::max(n, 1)); };
}

} // namespace

// Takes each of the two codes apart with the old row length and builds it again with the new one.
// With highest indices 3 and 2 a row length is 3, so code 8 is x 2, y 1. A new X axis at 1 moves x
// to 3 and gives 3 * 3 + 1 + 1 = 11; a new Y axis at 2 leaves x and y alone but makes the row
// length 4, giving 10.
void TAxes::RenumberReferencePoints(int xy, int at, bool insert, const TAxisCounts& oldNum,
                                    const TAxisCounts& newNum) {
    const int oldRows = oldNum[1] + 1;
    const int newRows = newNum[1] + 1;
    for (int which = 0; which < 2; ++which) {
        int16_t& v = fHooks.ReferencePoint(which);
        // Zero, meaning no point, also takes this way out and stays zero in either case. The
        // highest valid code is the product itself: 12 for a grid of 4 by 3 points.
        if (v <= 0 || v > (oldNum[0] + 1) * oldRows) {
            if (fHooks.ClearsPointOutsideGrid()) v = 0;
            continue;
        }
        int x = (v - 1) / oldRows;
        int y = (v - 1) % oldRows;
        // A reference, so the shift below changes x or y in place before the code is rebuilt from
        // both.
        int& i = xy == 0 ? x : y;
        if (insert) {
            // The axis that stood at the insertion index moves up as well, since the new one takes
            // its index.
            if (i >= at) ++i;
        } else if (i == at) {
            // A reference on the deleted axis has no point left.
            v = 0;
            continue;
        } else if (i > at) {
            --i;
        }
        v = static_cast<int16_t>(x * newRows + y + 1);
    }
}

// Add and Delete arrive here with the new counts already set, and the edit of a floor leaves them
// set again; the progress callback therefore puts the old counts back between floors. Inside the
// edit the grid is converted first, with the old highest index, and the new counts are in force
// before DeriveFloor works on the converted grid.
TIOResult TAxes::RewriteGrid(const TAxisCounts& oldNum, const TAxisCounts& newNum, int xy, int at, bool insert) {
    const TFloorProgress progress = PassProgress(fHooks);
    const TIOResult rewritten = RewriteAllFloors(
        fHooks.FloorFiles(),
        [&](int) {
            if (insert)
                fHooks.InsertIntoFloor(xy, at, oldNum[static_cast<std::size_t>(xy)]);
            else
                fHooks.RemoveFromFloor(xy, at, oldNum[static_cast<std::size_t>(xy)]);
            RenumberReferencePoints(xy, at, insert, oldNum, newNum);
            fHooks.SetCounts(newNum);
            fHooks.DeriveFloor();
            return true;
        },
        [&](int f, int n) {
            progress(f, n);
            // Each floor file is read with the counts it was written with.
            fHooks.SetCounts(oldNum);
        });
    // The pass may stop with either set of counts in force, so they are settled here for both
    // outcomes, in step with the spans and names.
    if (!rewritten) fHooks.RestoreAxisTables();
    fHooks.SetCounts(rewritten ? newNum : oldNum);
    return rewritten;
}

// Shared by Add, Delete and the tip case of Rename. Frames are numbered and the current floor
// reloaded after a failure too, because the pass has left another state loaded and the tables may
// just have been restored. The busy state ends before the failure is reported; the change counter
// moves on success alone.
void TAxes::FinishPass(const TIOResult& rewritten, const char* command) {
    fHooks.NumberFrames();
    fHooks.EndPass();
    fHooks.ReloadCurrentFloor();
    if (!rewritten) {
        ReportFailure(command, rewritten);
        return;
    }
    fHooks.CountAxisChange();
    fHooks.UpdateToolWindow();
}

void TAxes::Add(int xy) {
    if (xy != 0 && xy != 1) return;
    const auto dir = static_cast<std::size_t>(xy);
    // The count is a highest index, so with a capacity of 10 the command is refused once it
    // reaches 9.
    if (fHooks.Counts()[dir] >= fHooks.AxisCapacity() - 1) {
        ShowWarning(kAxesFull);
        return;
    }
    TAddAxisDlg& dlg = fHooks.AddDialog();
    dlg.xy = xy;
    FillAxisNames(fHooks, dlg.CboJiku, xy);
    dlg.Edit1->clear();
    dlg.Edit2->clear();
    dlg.SetStat();
    if (fHooks.RunDialog(dlg) != 1) return;

    const int oldLast = fHooks.Counts()[dir];
    int k = dlg.CboJiku->currentIndex();
    if (k < 0 || k > oldLast) return;
    // Side 1 puts the new axis before the chosen one, side 0 after it; a box without a selection
    // counts as side 0.
    const int side = dlg.CboDir->currentIndex() == 1 ? 1 : 0;
    const auto refuse = [this](const QString& text) {
        ShowWarning(text);
        fHooks.AfterAddRefusal();
    };
    float d = 0.0f;
    if (!ReadLength(dlg.Edit1->text(), d)) {
        refuse(kBadDistance);
        return;
    }
    // A distance equal to the span puts the new axis on its neighbour.
    if ((side == 0 && k < oldLast && d > fHooks.Span(xy, k + 1)) || (side == 1 && k > 0 && d > fHooks.Span(xy, k))) {
        // Concerns a new axis between two others. Outside the first or last axis there is no span
        // to exceed, so a distance that ReadLength accepts will do.
        refuse(kBeyondSpan);
        return;
    }
    const QString name = dlg.Edit2->text();
    if (name.trimmed().isEmpty()) {
        refuse(kNoAxisName);
        return;
    }

    // The index of the new axis and its distance beyond the axis before it.
    const bool append = side == 0 && k == oldLast;
    const bool first = side == 1 && k == 0;
    if (!append && !first && side == 1) {
        // Turns "before axis k" into "after axis k - 1", so that one branch below serves both
        // sides. With a span of 6000 before axis 2, a distance of 2000 before it becomes 4000
        // after axis 1. The span must be read before k is lowered.
        d = fHooks.Span(xy, k) - d;
        k = k - 1;
    }
    const int at = first ? 0 : k + 1;
    if (!append && !first) {
        if (const QString refusal = fHooks.SamenessRefusal(TAxisCheck::InsertBeside, xy, k); !refusal.isEmpty()) {
            ShowWarning(refusal);
            return;
        }
    }

    // The current floor goes to its file with the tables it was read with.
    if (const TIOResult saved = fHooks.SaveCurrentFloor(); !saved) {
        ReportFailure("AddAxis", saved);
        return;
    }
    // Has to come before the first change to a span or name, as this is the state RewriteGrid
    // restores when a floor fails.
    fHooks.KeepAxisTables();
    if (append) {
        fHooks.Span(xy, k + 1) = d;
    } else if (first) {
        // Copies from the high end down so that no span is overwritten before it has moved. Span 1
        // then becomes the distance from the new first axis to the old one.
        for (int i = oldLast; i >= 1; --i) fHooks.Span(xy, i + 1) = fHooks.Span(xy, i);
        fHooks.Span(xy, 1) = d;
    } else {
        for (int i = oldLast; i >= k + 1; --i) fHooks.Span(xy, i + 1) = fHooks.Span(xy, i);
        // The rest of the divided span is worked out while Span(k + 1) still has its old length;
        // swapping these two lines would lose it. In the example above the rest is 6000 - 4000 =
        // 2000, followed by 4000 for the part before the new axis.
        fHooks.Span(xy, k + 2) = fHooks.Span(xy, k + 1) - d;
        fHooks.Span(xy, k + 1) = d;
    }
    // When appending, at is oldLast + 1 and the loop moves nothing.
    for (int i = oldLast; i >= at; --i) fHooks.AxisName(xy, i + 1) = fHooks.AxisName(xy, i);
    fHooks.AxisName(xy, at) = name;
    fHooks.InsertAxisTables(xy, at, oldLast);
    const TAxisCounts oldNum = fHooks.Counts();
    TAxisCounts newNum = oldNum;
    ++newNum[dir];
    // The plan positions of the new axes, before any floor is derived.
    fHooks.SetCounts(newNum);
    fHooks.PlaceAxes();

    fHooks.BeginPass(kUpdating);
    FinishPass(RewriteGrid(oldNum, newNum, xy, at, true), "AddAxis");
}

void TAxes::Move(int xy) {
    if (xy != 0 && xy != 1) return;
    const auto dir = static_cast<std::size_t>(xy);
    TMoveAxisDlg& dlg = fHooks.MoveDialog();
    dlg.xy = xy;
    dlg.CboJiku->clear();
    // A row stands for a span, not an axis: row 0 is span 1, between axes 0 and 1. Hence the + 1
    // when the choice is read back, which also turns a missing selection (-1) into 0, refused by
    // the range check.
    for (int i = 1; i <= fHooks.Counts()[dir]; ++i)
        dlg.CboJiku->addItem(fHooks.AxisName(xy, i - 1).trimmed() + QStringLiteral("-") +
                             fHooks.AxisName(xy, i).trimmed());
    dlg.CboJiku->setCurrentIndex(0);
    dlg.Edit1->clear();
    dlg.SetStat();
    if (fHooks.RunDialog(dlg) != 1) return;

    const int i = dlg.CboJiku->currentIndex() + 1;
    if (i < 1 || i > fHooks.Counts()[dir]) return;
    float d = 0.0f;
    if (!ReadLength(dlg.Edit1->text(), d)) {
        ShowWarning(kBadValue);
        return;
    }
    // Leaves before anything is saved or counted, so confirming the present length does not mark
    // the document as changed.
    if (std::fabs(fHooks.Span(xy, i) - d) <= kSameSpan) return;

    if (const TIOResult saved = fHooks.SaveCurrentFloor(); !saved) {
        ReportFailure("MoveAxis", saved);
        return;
    }
    fHooks.KeepAxisTables();
    fHooks.Span(xy, i) = d;
    fHooks.PlaceAxes();
    fHooks.BeginPass(kUpdating);
    // The current floor is derived again when it is loaded at the end.
    const int current = fHooks.CurrentFloor();
    // The counts stay as they are, so the floors keep their layout and need no grid conversion,
    // just a fresh derivation from the new axis positions.
    const TIOResult rewritten = RewriteAllFloors(
        fHooks.FloorFiles(),
        [this, current](int f) {
            if (f == current) return false;
            fHooks.DeriveFloor();
            return true;
        },
        PassProgress(fHooks));
    // The old spans must be back before ReloadCurrentFloor, which loads the current floor against
    // these tables.
    if (!rewritten) fHooks.RestoreAxisTables();
    fHooks.EndPass();
    fHooks.ReloadCurrentFloor();
    if (!rewritten) {
        ReportFailure("MoveAxis", rewritten);
        return;
    }
    fHooks.CountAxisChange();
}

void TAxes::Delete(int xy) {
    if (xy != 0 && xy != 1) return;
    const auto dir = static_cast<std::size_t>(xy);
    // A highest index of 1 means two axes, the fewest a direction may keep, as one span needs
    // both.
    if (fHooks.Counts()[dir] <= 1) {
        ShowWarning(kAxesFew);
        return;
    }
    TDelAxisDlg& dlg = fHooks.DeleteDialog();
    dlg.xy = xy;
    fHooks.PrepareDeleteDialog(dlg);
    FillAxisNames(fHooks, dlg.CboJiku, xy);
    if (fHooks.RunDialog(dlg) != 1) return;
    const int oldLast = fHooks.Counts()[dir];
    const int k = dlg.CboJiku->currentIndex();
    if (k < 0 || k > oldLast) return;
    // The search below loads the floors from their files, so edits of the current floor have to be
    // written first to be searched and to survive the reload.
    if (const TIOResult saved = fHooks.SaveCurrentFloor(); !saved) {
        ReportFailure("DeleteAxis", saved);
        return;
    }
    if (const QString refusal = fHooks.SamenessRefusal(TAxisCheck::Delete, xy, k); !refusal.isEmpty()) {
        ShowWarning(refusal);
        return;
    }

    // Every point of the axis must be out of use on every floor.
    int hit = -1;
    fHooks.BeginPass(kSearching);
    const TIOResult searched = TIOResult::Of([&] {
        hit = FindOnAllFloors(
            fHooks.FloorFiles(),
            [&](int) {
                // 1 - dir is the other direction: for an X axis k stays fixed as x while b runs
                // along the Y axes, and the reverse for a Y axis.
                const TAxisCounts n = fHooks.Counts();
                for (int b = 0; b <= n[1 - dir]; ++b)
                    if (xy == 0 ? fHooks.PointInUse(k, b) : fHooks.PointInUse(b, k)) return true;
                return false;
            },
            PassProgress(fHooks));
    });
    // The search has replaced the loaded floor, so the current one is brought back before any
    // result is looked at. A failed search can leave hit at -1 just like an unused axis, which is
    // why searched is tested first.
    fHooks.EndPass();
    fHooks.ReloadCurrentFloor();
    if (!searched) {
        ReportFailure("DeleteAxis", searched);
        return;
    }
    if (hit >= 0) {
        ShowWarning(fHooks.FloorName(hit) + kNodesLeft);
        return;
    }
    if (!AskYesNo(kDeleteQuestion)) return;

    fHooks.KeepAxisTables();
    if (k < oldLast) {
        for (int i = k; i < oldLast; ++i) fHooks.AxisName(xy, i) = fHooks.AxisName(xy, i + 1);
        // The spans beside the axis merge; without an axis before it the
        // first span goes.
        int from = 1;
        if (k > 0) {
            // With spans 5000, 6000 and 7000, deleting axis 1 merges the first two into 11000 and
            // moves 7000 down to span 2. Deleting axis 0 leaves 6000 and 7000. Deleting the last
            // axis skips this block, and its span is merely cleared below.
            fHooks.Span(xy, k) += fHooks.Span(xy, k + 1);
            from = k + 1;
        }
        for (int i = from; i < oldLast; ++i) fHooks.Span(xy, i) = fHooks.Span(xy, i + 1);
    }
    // The highest slot falls free whichever axis goes; without this it would keep a duplicate of
    // its neighbour's data.
    fHooks.AxisName(xy, oldLast).clear();
    fHooks.Span(xy, oldLast) = 0.0f;
    // The edition's tables by axis follow the grid before any floor is
    // derived, so the span search of every floor sees them where their
    // points are.
    fHooks.RemoveAxisTables(xy, k, oldLast);
    const TAxisCounts oldNum = fHooks.Counts();
    TAxisCounts newNum = oldNum;
    --newNum[dir];
    fHooks.SetCounts(newNum);
    fHooks.PlaceAxes();

    fHooks.BeginPass(kUpdating);
    FinishPass(RewriteGrid(oldNum, newNum, xy, k, false), "DeleteAxis");
}

void TAxes::Rename(int xy) {
    if (xy != 0 && xy != 1) return;
    const auto dir = static_cast<std::size_t>(xy);
    TRenameAxisDlg& dlg = fHooks.RenameDialog();
    dlg.xy = xy;
    FillAxisNames(fHooks, dlg.CboJiku, xy);
    dlg.Edit1->clear();
    dlg.SetStat();
    if (fHooks.RunDialog(dlg) != 1) return;
    const int axis = dlg.CboJiku->currentIndex();
    if (axis < 0 || axis > fHooks.Counts()[dir]) return;
    const QString oldName = fHooks.AxisName(xy, axis);
    const QString newName = dlg.Edit1->text().trimmed();
    if (newName.isEmpty()) {
        ShowWarning(kEmptyName);
        return;
    }
    // Refused whatever the old name is, so a tip axis entered again as "*" gets this warning too
    // and not the silent return for an unchanged name.
    if (newName == kTipAxis) {
        ShowWarning(kToTip);
        return;
    }
    if (newName == oldName) return;
    // Between general names no floor data depends on the change, so there is no save, no kept
    // tables and no pass; the plan is redrawn and a separate counter is used.
    if (!fHooks.IsTipName(oldName)) {
        fHooks.AxisName(xy, axis) = newName;
        fHooks.ClearView();
        fHooks.RedrawPlan();
        fHooks.CountNameChange();
        return;
    }

    // A cantilever-tip axis becomes a general one: the floor framings laid
    // on the spans it bounds were drawn with an open side there and go.
    if (const QString refusal = fHooks.SamenessRefusal(TAxisCheck::ToGeneral, xy, axis); !refusal.isEmpty()) {
        ShowWarning(refusal);
        return;
    }
    if (const TIOResult saved = fHooks.SaveCurrentFloor(); !saved) {
        ReportFailure("EditAxisName", saved);
        return;
    }
    fHooks.KeepAxisTables();
    // Some editions need the new name in the table while DropTipFramings runs. KeepAxisTables has
    // already stored the old one, so a failed pass still returns to it. For the other editions the
    // name is entered after the pass has succeeded.
    if (fHooks.TipPassSeesNewName()) fHooks.AxisName(xy, axis) = newName;
    fHooks.BeginPass(kUpdating);
    const TIOResult rewritten = RewriteAllFloors(
        fHooks.FloorFiles(), [&](int) { return fHooks.DropTipFramings(xy, axis); }, PassProgress(fHooks));
    if (!rewritten)
        fHooks.RestoreAxisTables();
    else
        fHooks.AxisName(xy, axis) = newName;
    FinishPass(rewritten, "EditAxisName");
}

} // namespace kv
