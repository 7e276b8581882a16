// KVW2's axis commands: adding an axis beside another, changing a span,
// deleting an axis and renaming one.  The axes are common to every floor and
// every floor file is laid out by the axis counts, so each command that
// changes the grid rewrites every floor: a floor is read with the old
// counts, its grid converted and written with the new ones.  The floor files
// are replaced all together only when every floor was written; after a
// failure the axis names, spans and counts go back to what they were and
// every floor file keeps its previous contents.
#include "common/BuildingLength.h"
#include "common/CommandGuard.h"
#include "common/TextNumbers.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/InputSubFrame.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kvw2 {

namespace {

const QString kAxesFull = QStringLiteral("これ以上軸を追加できません");
const QString kAxesFew = QStringLiteral("これ以上軸を削除できません");
const QString kBadDistance = QStringLiteral("距離の入力値が誤っています");
const QString kBeyondSpan = QStringLiteral("距離の入力値がが現在のスパン長をこえています");
const QString kNoAxisName = QStringLiteral("軸名称は必ず入力してください");
const QString kBadValue = QStringLiteral("入力値が誤っています");
const QString kNodesLeft = QStringLiteral("階の節点が無効化されていません");
const QString kDeleteQuestion = QStringLiteral("指定された軸を削除します。よろしいですか？");
const QString kEmptyName = QStringLiteral("軸名称を省略することはできません");
const QString kToTip = QStringLiteral("一般軸を片持梁の先端軸に変更することはできません");
const QString kAxisUpdating = QStringLiteral("各階の情報を更新中...");
const QString kAxisSearching = QStringLiteral("各階の情報を検索中...");
const QString kTipAxisName = QStringLiteral("*");

// Spans within this much (mm) of the present length count as unchanged.
constexpr float kSameSpan = 0.01f;
constexpr double kMinDistance = 0.001;
// Items 18 and 19 of the floor header: grid point numbers, 0 none, else
// x * (highest Y index + 1) + y + 1.
constexpr int kPointItems[2] = {18, 19};

float& AxisSpan(int xy, int k) {
    return SpanLen[static_cast<std::size_t>(xy * kSpanRow + k)];
}
QString& AxisNameOf(int xy, int k) {
    return JikuKaiName[static_cast<std::size_t>(xy * kYAxisNameBase + k)];
}

void FillAxisNames(QComboBox* box, int xy) {
    box->clear();
    for (int i = 0; i <= JikuKaiNum[xy]; ++i) box->addItem(AxisNameOf(xy, i));
    box->setCurrentIndex(0);
}

// A typed length in mm: false when it is no number, below 0.001 or beyond
// what a building has (common/BuildingLength.h).
bool ReadLength(const QString& text, float& value) {
    double d = 0.0;
    if (!kv::ParseDecimal(text.trimmed(), d) || !std::isfinite(d) || d < kMinDistance || d > kv::kMaxBuildingLength)
        return false;
    value = static_cast<float>(d);
    return true;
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

// The axis tables an axis command changes before its pass over the floors,
// kept to go back to when the pass fails.
struct TAxisTables {
    std::array<int32_t, 3> num = JikuKaiNum;
    std::array<QString, kAxisNameCount> names = JikuKaiName;
    std::array<float, 3 * kSpanRow> spans = SpanLen;
    void Restore() const {
        JikuKaiNum = num;
        JikuKaiName = names;
        SpanLen = spans;
        AxisPositionsFromSpans();
    }
};

// Moves the grid point numbers of the floor header when the axis at index
// `at` of direction xy comes in (insert) or goes (remove): the numbers are
// decoded with the old row count and formed again with the new one.  A
// number naming a point on a removed axis becomes 0.
void RenumberHeaderPoints(int xy, int at, bool insert, const std::array<int32_t, 3>& oldNum,
                          const std::array<int32_t, 3>& newNum) {
    const int oldRows = oldNum[1] + 1;
    const int newRows = newNum[1] + 1;
    for (const int item : kPointItems) {
        int16_t& v = KaiBasic[static_cast<std::size_t>(item)];
        if (v <= 0 || v > (oldNum[0] + 1) * oldRows) continue;
        int x = (v - 1) / oldRows;
        int y = (v - 1) % oldRows;
        int& i = xy == 0 ? x : y;
        if (insert) {
            if (i >= at) ++i;
        } else if (i == at) {
            v = 0;
            continue;
        } else if (i > at) {
            --i;
        }
        v = static_cast<int16_t>(x * newRows + y + 1);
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

} // namespace

void TMainForm::BuildAxisCommands() {
    // "軸の編集(&A)": xy 0 the vertical axes, 1 the horizontal ones.
    fCommands.Set(QStringLiteral("MoveAxisX1"), [this] { ChangeSpan(0); });
    fCommands.Set(QStringLiteral("MoveAxisY1"), [this] { ChangeSpan(1); });
    fCommands.Set(QStringLiteral("AddAxisY1"), [this] { InsertAxis(0); });
    fCommands.Set(QStringLiteral("AddAxisX1"), [this] { InsertAxis(1); });
    fCommands.Set(QStringLiteral("DelAxisY1"), [this] { RemoveAxis(0); });
    fCommands.Set(QStringLiteral("DelAxisX1"), [this] { RemoveAxis(1); });
    fCommands.Set(QStringLiteral("NameAxisY1"), [this] { RenameAxis(0); });
    fCommands.Set(QStringLiteral("NameAxisX1"), [this] { RenameAxis(1); });
}

namespace {

// The frame of a pass over every floor: the busy cursor, no drawing, the
// progress bar and its text; Finish puts the window back and reloads the
// current floor.
class TFloorPass {
public:
    TFloorPass(TMainForm& form, const QString& text) : fForm(form) {
        form.ChangeCursor(false);
        form.bReDraw = false;
        form.ShowProgress(0);
        if (form.StatusText) form.StatusText->setText(text);
    }
    kv::TFloorProgress Progress() {
        return [this](int f, int n) { fForm.ShowProgress((f + 1) * 100 / std::max(n, 1)); };
    }
    void Finish() {
        fForm.ShowProgress(-1);
        fForm.UpdateStatusBar();
        fForm.ChangeCursor(true);
        fForm.bReDraw = true;
        fForm.SelectFloor(nCurKai);
    }

private:
    TMainForm& fForm;
};

// Writes the current floor's edits to its file before the floors are read;
// false (the user told) when that failed.
bool SaveCurrent(TMainForm& form, const char* where) {
    const kv::TIOResult saved = kv::TIOResult::Of([&form] { form.SaveKai(-1); });
    if (!saved) kv::ShowIOError(saved, QString::fromLatin1(where));
    return saved.Ok();
}

} // namespace

void TMainForm::InsertAxis(int xy) {
    if (xy != 0 && xy != 1) return;
    if (JikuKaiNum[xy] >= kMaxAxis - 1) {
        kv::ShowWarning(kAxesFull);
        return;
    }
    std::unique_ptr<kv::TAddAxisDlg> own;
    kv::TAddAxisDlg& dlg = AxisForm(AddAxisDlg, own, this);
    dlg.xy = xy;
    FillAxisNames(dlg.CboJiku, xy);
    dlg.Edit1->clear();
    dlg.Edit2->clear();
    dlg.SetStat();
    if (RunDialog(dlg) != 1) return;

    const int n = JikuKaiNum[xy];
    int k = dlg.CboJiku->currentIndex();
    if (k < 0 || k > n) return;
    const int side = dlg.CboDir->currentIndex() == 1 ? 1 : 0;
    const auto refuse = [this](const QString& text) {
        kv::ShowWarning(text);
        if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    };
    float d = 0.0f;
    if (!ReadLength(dlg.Edit1->text(), d)) {
        refuse(kBadDistance);
        return;
    }
    // A distance equal to the span puts the new axis on its neighbour.
    if ((side == 0 && k < n && d > AxisSpan(xy, k + 1)) || (side == 1 && k > 0 && d > AxisSpan(xy, k))) {
        refuse(kBeyondSpan);
        return;
    }
    const QString name = dlg.Edit2->text();
    if (name.trimmed().isEmpty()) {
        refuse(kNoAxisName);
        return;
    }

    if (!SaveCurrent(*this, "InsertAxis")) return;
    const TAxisTables before;
    const bool append = side == 0 && k == n;
    const bool prepend = side == 1 && k == 0;
    int at = 0; // index of the new axis
    if (append) {
        AxisSpan(xy, n + 1) = d;
        at = n + 1;
    } else if (prepend) {
        for (int i = n; i >= 1; --i) AxisSpan(xy, i + 1) = AxisSpan(xy, i);
        AxisSpan(xy, 1) = d;
        at = 0;
    } else {
        // The new axis always comes after axis k at distance d.
        if (side == 1) {
            d = AxisSpan(xy, k) - d;
            --k;
        }
        for (int i = n; i >= k + 2; --i) AxisSpan(xy, i + 1) = AxisSpan(xy, i);
        AxisSpan(xy, k + 2) = AxisSpan(xy, k + 1) - d;
        AxisSpan(xy, k + 1) = d;
        at = k + 1;
    }
    for (int i = n; i >= at; --i) AxisNameOf(xy, i + 1) = AxisNameOf(xy, i);
    AxisNameOf(xy, at) = name;
    const std::array<int32_t, 3> oldNum = before.num;
    std::array<int32_t, 3> newNum = oldNum;
    ++newNum[xy];
    // The positions of the new axes, before any floor is derived.
    JikuKaiNum = newNum;
    AxisPositionsFromSpans();

    TFloorPass pass(*this, kAxisUpdating);
    const kv::TFloorProgress progress = pass.Progress();
    const kv::TIOResult rewritten = RewriteAllFloors(
        [&](int) {
            InsertIntoFloor(xy, at, n);
            RenumberHeaderPoints(xy, at, true, oldNum, newNum);
            JikuKaiNum = newNum;
            UpdateFloor();
            return true;
        },
        [&](int f, int floors) {
            progress(f, floors);
            JikuKaiNum = oldNum;
        });
    if (!rewritten) before.Restore();
    JikuKaiNum = rewritten ? newNum : oldNum;
    NumberFrames();
    pass.Finish();
    if (!rewritten) {
        kv::ShowIOError(rewritten, QStringLiteral("InsertAxis"));
        return;
    }
    ++nModify;
    ++nModGeom;
    ++nModPre;
    ++nModCalc;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

void TMainForm::ChangeSpan(int xy) {
    if (xy != 0 && xy != 1) return;
    std::unique_ptr<kv::TMoveAxisDlg> own;
    kv::TMoveAxisDlg& dlg = AxisForm(MoveAxisDlg, own, this);
    dlg.xy = xy;
    dlg.CboJiku->clear();
    for (int i = 0; i < JikuKaiNum[xy]; ++i)
        dlg.CboJiku->addItem(AxisNameOf(xy, i).trimmed() + QStringLiteral("-") +
                             AxisNameOf(xy, i + 1).trimmed());
    dlg.CboJiku->setCurrentIndex(0);
    dlg.Edit1->clear();
    dlg.SetStat();
    if (RunDialog(dlg) != 1) return;

    const int k = dlg.CboJiku->currentIndex();
    if (k < 0 || k >= JikuKaiNum[xy]) return;
    float d = 0.0f;
    if (!ReadLength(dlg.Edit1->text(), d)) {
        kv::ShowWarning(kBadValue);
        return;
    }
    if (std::fabs(AxisSpan(xy, k + 1) - d) <= kSameSpan) return;

    if (!SaveCurrent(*this, "ChangeSpan")) return;
    const TAxisTables before;
    AxisSpan(xy, k + 1) = d;
    AxisPositionsFromSpans();
    TFloorPass pass(*this, kAxisUpdating);
    // The current floor is derived again when it is loaded at the end.
    const int current = nCurKai;
    const kv::TIOResult rewritten = RewriteAllFloors(
        [current, this](int f) {
            if (f == current) return false;
            UpdateFloor();
            return true;
        },
        pass.Progress());
    if (!rewritten) before.Restore();
    pass.Finish();
    if (!rewritten) {
        kv::ShowIOError(rewritten, QStringLiteral("ChangeSpan"));
        return;
    }
    ++nModify;
    ++nModGeom;
    ++nModPre;
    ++nModCalc;
}

void TMainForm::RemoveAxis(int xy) {
    if (xy != 0 && xy != 1) return;
    if (JikuKaiNum[xy] <= 1) {
        kv::ShowWarning(kAxesFew);
        return;
    }
    std::unique_ptr<kv::TDelAxisDlg> own;
    kv::TDelAxisDlg& dlg = AxisForm(DelAxisDlg, own, this);
    dlg.xy = xy;
    dlg.setWindowTitle(QStringLiteral("軸の削除"));
    FillAxisNames(dlg.CboJiku, xy);
    if (RunDialog(dlg) != 1) return;
    const int n = JikuKaiNum[xy];
    const int k = dlg.CboJiku->currentIndex();
    if (k < 0 || k > n) return;
    if (!SaveCurrent(*this, "RemoveAxis")) return;

    // Every point of the axis must be out of use on every floor.
    int hit = -1;
    {
        TFloorPass search(*this, kAxisSearching);
        const kv::TIOResult searched = kv::TIOResult::Of([&] {
            hit = FindOnAllFloors(
                [&](int) {
                    for (int b = 0; b <= JikuKaiNum[1 - xy]; ++b)
                        if (AxisPoint(xy, k, b)[kNodeState] != -1) return true;
                    return false;
                },
                search.Progress());
        });
        search.Finish();
        if (!searched) {
            kv::ShowIOError(searched, QStringLiteral("RemoveAxis"));
            return;
        }
    }
    if (hit >= 0) {
        kv::ShowWarning(JikuKaiName[static_cast<std::size_t>(kFloorNameBase + hit)] + kNodesLeft);
        return;
    }
    if (!kv::AskYesNo(kDeleteQuestion)) return;

    const TAxisTables before;
    if (k < n) {
        for (int i = k; i < n; ++i) AxisNameOf(xy, i) = AxisNameOf(xy, i + 1);
        // The two spans beside the axis merge; the first axis has no span
        // before it, so there the first span goes.
        AxisSpan(xy, k) += AxisSpan(xy, k + 1);
        for (int i = k + 1; i < n; ++i) AxisSpan(xy, i) = AxisSpan(xy, i + 1);
    }
    AxisSpan(xy, 0) = 0.0f;
    AxisNameOf(xy, n).clear();
    AxisSpan(xy, n) = 0.0f;
    const std::array<int32_t, 3> oldNum = before.num;
    std::array<int32_t, 3> newNum = oldNum;
    --newNum[xy];
    JikuKaiNum = newNum;
    AxisPositionsFromSpans();

    TFloorPass pass(*this, kAxisUpdating);
    const kv::TFloorProgress progress = pass.Progress();
    const kv::TIOResult rewritten = RewriteAllFloors(
        [&](int) {
            RemoveFromFloor(xy, k, n);
            RenumberHeaderPoints(xy, k, false, oldNum, newNum);
            JikuKaiNum = newNum;
            UpdateFloor();
            return true;
        },
        [&](int f, int floors) {
            progress(f, floors);
            JikuKaiNum = oldNum;
        });
    if (!rewritten) before.Restore();
    JikuKaiNum = rewritten ? newNum : oldNum;
    NumberFrames();
    pass.Finish();
    if (!rewritten) {
        kv::ShowIOError(rewritten, QStringLiteral("RemoveAxis"));
        return;
    }
    ++nModify;
    ++nModGeom;
    ++nModPre;
    ++nModCalc;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

void TMainForm::RenameAxis(int xy) {
    if (xy != 0 && xy != 1) return;
    std::unique_ptr<kv::TRenameAxisDlg> own;
    kv::TRenameAxisDlg& dlg = AxisForm(RenameAxisDlg, own, this);
    dlg.xy = xy;
    FillAxisNames(dlg.CboJiku, xy);
    dlg.Edit1->clear();
    dlg.SetStat();
    if (RunDialog(dlg) != 1) return;
    const int axis = dlg.CboJiku->currentIndex();
    if (axis < 0 || axis > JikuKaiNum[xy]) return;
    const QString oldName = AxisNameOf(xy, axis);
    const QString newName = dlg.Edit1->text().trimmed();
    if (newName.isEmpty()) {
        kv::ShowWarning(kEmptyName);
        return;
    }
    if (newName == kTipAxisName) {
        kv::ShowWarning(kToTip);
        return;
    }
    if (newName == oldName) return;
    if (oldName.trimmed() != kTipAxisName) {
        AxisNameOf(xy, axis) = newName;
        TheClear();
        ReDraw();
        ++nModify;
        return;
    }

    // A cantilever tip axis becomes a plain one: the floor framings of the
    // spans it bounds were laid with an open side there and go, on every
    // floor.  The spans are those the floor files list (derived with the
    // old name); each floor is then derived with the new one.
    if (!SaveCurrent(*this, "RenameAxis")) return;
    const TAxisTables before;
    AxisNameOf(xy, axis) = newName;
    TFloorPass pass(*this, kAxisUpdating);
    const kv::TIOResult rewritten = RewriteAllFloors(
        [&](int) {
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
        },
        pass.Progress());
    if (!rewritten) before.Restore();
    NumberFrames();
    pass.Finish();
    if (!rewritten) {
        kv::ShowIOError(rewritten, QStringLiteral("RenameAxis"));
        return;
    }
    ++nModify;
    ++nModGeom;
    ++nModPre;
    ++nModCalc;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

} // namespace kvw2
