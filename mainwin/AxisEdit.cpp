// Adding, moving, deleting and renaming the grid axes over every floor.
//
// Every floor keeps its own grid in its floor file, laid out by the axis
// counts, so adding or deleting an axis rewrites every floor file: each floor
// is read with the old counts, its grid converted and written with the new
// ones.  The floor files are replaced all together only when every floor was
// written; after a failure the axis tables go back to what they were and
// every floor file keeps its previous contents.
#include "common/CommandGuard.h"
#include "common/TextNumbers.h"
#include "dialogs/AddAxis.h"
#include "dialogs/DelAxis.h"
#include "dialogs/MoveAxis.h"
#include "dialogs/RenameAxis.h"
#include "mainwin/MainForm.h"
#include "mainwin/ToolDlg.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <memory>

namespace kv6 {

namespace {

const QString kAxesFull = QStringLiteral("これ以上軸を追加できません");
const QString kAxesFew = QStringLiteral("これ以上軸を削除できません");
const QString kBadDistance = QStringLiteral("距離の入力値が誤っています");
const QString kBeyondSpan = QStringLiteral("距離の入力値がが現在のスパン長をこえています");
const QString kNoAxisName = QStringLiteral("軸名称は必ず入力してください");
const QString kSamenessBesideGap =
    QStringLiteral("隣接する軸に節点の同一化が存在するため、軸の追加は行えません");
const QString kBadValue = QStringLiteral("入力値が誤っています");
const QString kSamenessOnAxis = QStringLiteral("節点の同一化がある軸は削除できません");
const QString kNodesLeft = QStringLiteral("階の節点が無効化されていません");
const QString kDeleteQuestion = QStringLiteral("指定された軸を削除します。よろしいですか？");
const QString kUpdating = QStringLiteral("各階の情報を更新中...");
const QString kSearching = QStringLiteral("各階の情報を検索中...");
const QString kEmptyName = QStringLiteral("軸名称を省略することはできません");
const QString kToTip = QStringLiteral("一般軸を片持梁の先端軸に変更することはできません");
const QString kTipWithSameness =
    QStringLiteral("節点の同一化がある軸を片持梁の先端軸に変更することはできません");
const QString kTipAxis = QStringLiteral("*");

// Items 18 and 19 of the floor header: the reference columns of the
// non-load-bearing walls in X and Y.
constexpr int kRefColumnItems[2] = {18, 19};

// Spans within this much (mm) of the current length count as unchanged.
constexpr float kSameSpan = 0.01f;
constexpr float kMinDistance = 0.001f;

int RunDialog(const std::function<int(QWidget&)>& exec, QDialog& dialog) {
    return exec ? exec(dialog) : dialog.exec();
}

// The form made at start-up; a window started without it uses its own.
template <class TDlg> TDlg& FormOf(TDlg* shared, std::unique_ptr<TDlg>& own, QWidget* parent) {
    if (shared) return *shared;
    own = std::make_unique<TDlg>(parent);
    return *own;
}

int NameIndex(int xy, int i) {
    return xy * kYAxisNameBase + i;
}

void FillAxisNames(QComboBox* box, int xy) {
    box->clear();
    for (int i = 0; i <= JikuKaiNum[xy]; ++i) box->addItem(JikuKaiName[NameIndex(xy, i)]);
    box->setCurrentIndex(0);
}

// A typed length in mm: false when it is no number or below 0.001.
bool ReadLength(const QString& text, float& value) {
    double d = 0.0;
    if (!kv::ParseDecimal(text.trimmed(), d) || !std::isfinite(d) || d < kMinDistance || d > kMaxBuildingLength)
        return false;
    value = static_cast<float>(d);
    return true;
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

// What the axis commands change before the per-floor pass, kept to go back
// to when the pass fails.
struct TAxisTables {
    std::array<int32_t, 3> num = JikuKaiNum;
    std::array<QString, kAxisNameCount> names = JikuKaiName;
    std::array<std::array<float, kMaxAxis>, 3> spans = SpanLen;
    std::array<std::array<uint8_t, kMaxAxis>, kMaxAxis> flags = KaiJikuFlag;
    void Restore() const {
        JikuKaiNum = num;
        JikuKaiName = names;
        SpanLen = spans;
        KaiJikuFlag = flags;
        RebuildAxisPos();
    }
};

// The reference columns of the floor header as grid points; x -1 for none
// (0) and for a code outside the grid of the counts given.
struct TRefColumns {
    std::array<int, 2> x{-1, -1}, y{-1, -1};
    void Decode(int nx, int ny) {
        for (int d = 0; d < 2; ++d) {
            const int v = KaiBasic[kRefColumnItems[d]];
            x[d] = y[d] = -1;
            if (v <= 0 || v > (nx + 1) * (ny + 1)) continue;
            x[d] = (v - 1) / (ny + 1);
            y[d] = (v - 1) % (ny + 1);
        }
    }
    void Encode(int ny) const {
        for (int d = 0; d < 2; ++d)
            KaiBasic[kRefColumnItems[d]] = static_cast<int16_t>(x[d] < 0 ? 0 : 1 + x[d] * (ny + 1) + y[d]);
    }
    int& Along(int xy, int d) { return xy == 0 ? x[d] : y[d]; }
};

// The pass of an axis command over every floor once the axis tables hold
// the new counts newNum: each floor is read with the old counts, edit
// changes its grid and moves its reference columns (decoded as grid points),
// and the floor is derived and written with the new counts.  A failed pass
// puts the axis tables back.
TIOResult RewriteGrid(TMainForm& form, const TAxisTables& before, const std::array<int32_t, 3>& newNum,
                      const std::function<void(TRefColumns&)>& edit) {
    const std::array<int32_t, 3>& oldNum = before.num;
    const TIOResult rewritten = RewriteAllFloors(
        [&](int) {
            TRefColumns refs;
            refs.Decode(oldNum[0], oldNum[1]);
            edit(refs);
            JikuKaiNum = newNum;
            refs.Encode(newNum[1]);
            UpdateFloor();
            return true;
        },
        [&](int f, int n) {
            form.ShowProgress((f + 1) * 100 / n);
            JikuKaiNum = oldNum;
        });
    if (!rewritten) before.Restore();
    JikuKaiNum = rewritten ? newNum : oldNum;
    return rewritten;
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

} // namespace

void TMainForm::FinishAxisPass(const TIOResult& rewritten, const char* command) {
    NumberFrames();
    ShowProgress(-1);
    UpdateStatusBar();
    ChangeCursor(true);
    Plan().bReDraw = true;
    SelectFloor(nCurKai);
    if (!rewritten) {
        ReportFailure(command, rewritten);
        return;
    }
    ++nModify;
    ++nModGeom;
    ++nModPre;
    ++nModCalc;
    if (bShowTool && ToolDlg) ToolDlg->UpdateAll();
}

void TMainForm::AddAxis(int xy) {
    if (xy != 0 && xy != 1) return;
    if (JikuKaiNum[xy] >= kMaxAxis - 1) {
        kv::ShowWarning(kAxesFull);
        return;
    }
    std::unique_ptr<TAddAxisDlg> own;
    TAddAxisDlg& dlg = FormOf(AddAxisDlg, own, this);
    dlg.xy = xy;
    FillAxisNames(dlg.CboJiku, xy);
    dlg.Edit1->clear();
    dlg.Edit2->clear();
    dlg.SetStat();
    if (RunDialog(ExecFloorDialog, dlg) != 1) return;

    const int oldLast = JikuKaiNum[xy];
    int k = dlg.CboJiku->currentIndex();
    if (k < 0 || k > oldLast) return;
    const int side = dlg.CboDir->currentIndex() == 1 ? 1 : 0;
    float d = 0.0f;
    if (!ReadLength(dlg.Edit1->text(), d)) {
        kv::ShowWarning(kBadDistance);
        return;
    }
    if ((side == 0 && k < oldLast && d > SpanLen[xy][k + 1]) || (side == 1 && k > 0 && d > SpanLen[xy][k])) {
        kv::ShowWarning(kBeyondSpan);
        return;
    }
    const QString name = dlg.Edit2->text();
    if (name.trimmed().isEmpty()) {
        kv::ShowWarning(kNoAxisName);
        return;
    }

    // The index of the new axis and its distance beyond the axis before it.
    const bool append = side == 0 && k == oldLast;
    const bool first = side == 1 && k == 0;
    if (!append && !first && side == 1) {
        d = SpanLen[xy][k] - d;
        k = k - 1;
    }
    const int at = first ? 0 : k + 1;
    if (!append && !first && nOptB > 0) {
        // No sameness may link across the gap or along either axis beside it.
        const int along1 = xy == 0 ? 3 : 1, along2 = xy == 0 ? 4 : 2;
        const auto along = [&](int c) { return c == along1 || c == along2; };
        if (AnyCodeOnAxis(xy, k, [&](int c) { return c == LinkAhead(xy) || along(c); }) ||
            AnyCodeOnAxis(xy, k + 1, [&](int c) { return c == LinkBack(xy) || along(c); })) {
            kv::ShowWarning(kSamenessBesideGap);
            return;
        }
    }

    // The current floor goes to its file with the tables it was read with.
    if (const TIOResult saved = SaveKai(-1); !saved) {
        ReportFailure("AddAxis", saved);
        return;
    }
    const TAxisTables before;
    auto& span = SpanLen[xy];
    if (append) {
        span[k + 1] = d;
    } else if (first) {
        for (int i = oldLast; i >= 1; --i) span[i + 1] = span[i];
        span[1] = d;
    } else {
        for (int i = oldLast; i >= k + 1; --i) span[i + 1] = span[i];
        span[k + 2] = span[k + 1] - d;
        span[k + 1] = d;
    }
    for (int i = oldLast; i >= at; --i) JikuKaiName[NameIndex(xy, i + 1)] = JikuKaiName[NameIndex(xy, i)];
    JikuKaiName[NameIndex(xy, at)] = name;
    if (nOptB > 0) InsertSamenessAxis(xy, at, oldLast);
    const std::array<int32_t, 3> oldNum = before.num;
    std::array<int32_t, 3> newNum = oldNum;
    ++newNum[xy];
    // The plan positions of the new axes, before any floor is derived.
    JikuKaiNum = newNum;
    RebuildAxisPos();

    ChangeCursor(false);
    Plan().bReDraw = false;
    ShowProgress(0);
    StatusPanel1->setText(kUpdating);
    const TIOResult rewritten = RewriteGrid(*this, before, newNum, [&](TRefColumns& refs) {
        InsertAxisIntoFloor(xy, at, oldLast);
        for (int r = 0; r < 2; ++r)
            if (int& i = refs.Along(xy, r); refs.x[r] >= 0 && i >= at) ++i;
    });
    FinishAxisPass(rewritten, "AddAxis");
}

void TMainForm::MoveAxis(int xy) {
    if (xy != 0 && xy != 1) return;
    std::unique_ptr<TMoveAxisDlg> own;
    TMoveAxisDlg& dlg = FormOf(MoveAxisDlg, own, this);
    dlg.xy = xy;
    dlg.CboJiku->clear();
    for (int i = 1; i <= JikuKaiNum[xy]; ++i)
        dlg.CboJiku->addItem(JikuKaiName[NameIndex(xy, i - 1)].trimmed() + QStringLiteral("-") +
                             JikuKaiName[NameIndex(xy, i)].trimmed());
    dlg.CboJiku->setCurrentIndex(0);
    dlg.Edit1->clear();
    dlg.SetStat();
    if (RunDialog(ExecFloorDialog, dlg) != 1) return;

    const int i = dlg.CboJiku->currentIndex() + 1;
    if (i < 1 || i > JikuKaiNum[xy]) return;
    float d = 0.0f;
    if (!ReadLength(dlg.Edit1->text(), d)) {
        kv::ShowWarning(kBadValue);
        return;
    }
    if (std::fabs(SpanLen[xy][i] - d) <= kSameSpan) return;

    if (const TIOResult saved = SaveKai(-1); !saved) {
        ReportFailure("MoveAxis", saved);
        return;
    }
    const TAxisTables before;
    SpanLen[xy][i] = d;
    RebuildAxisPos();
    ChangeCursor(false);
    Plan().bReDraw = false;
    ShowProgress(0);
    StatusPanel1->setText(kUpdating);
    // The current floor is derived again when it is loaded below.
    const int current = nCurKai;
    const TIOResult rewritten = RewriteAllFloors(
        [current](int f) {
            if (f == current) return false;
            UpdateFloor();
            return true;
        },
        [this](int f, int n) { ShowProgress((f + 1) * 100 / n); });
    if (!rewritten) before.Restore();
    Plan().bReDraw = true;
    ShowProgress(-1);
    UpdateStatusBar();
    ChangeCursor(true);
    SelectFloor(nCurKai);
    if (!rewritten) {
        ReportFailure("MoveAxis", rewritten);
        return;
    }
    ++nModify;
    ++nModGeom;
    ++nModPre;
    ++nModCalc;
}

void TMainForm::DeleteAxis(int xy) {
    if (xy != 0 && xy != 1) return;
    if (JikuKaiNum[xy] <= 1) {
        kv::ShowWarning(kAxesFew);
        return;
    }
    std::unique_ptr<TDelAxisDlg> own;
    TDelAxisDlg& dlg = FormOf(DelAxisDlg, own, this);
    dlg.xy = xy;
    dlg.SetStat();
    FillAxisNames(dlg.CboJiku, xy);
    if (RunDialog(ExecFloorDialog, dlg) != 1) return;
    const int oldLast = JikuKaiNum[xy];
    const int k = dlg.CboJiku->currentIndex();
    if (k < 0 || k > oldLast) return;
    if (const TIOResult saved = SaveKai(-1); !saved) {
        ReportFailure("DeleteAxis", saved);
        return;
    }

    // Sameness on the axis, or a neighbour made one with a point of it
    // (which would be joined to a point a whole span away).
    if (nOptB > 0 && (AnyCodeOnAxis(xy, k, [](int c) { return c != 0; }) ||
                      AnyCodeOnAxis(xy, k - 1, [xy](int c) { return c == LinkAhead(xy); }) ||
                      AnyCodeOnAxis(xy, k + 1, [xy](int c) { return c == LinkBack(xy); }))) {
        kv::ShowWarning(kSamenessOnAxis);
        return;
    }

    const auto restoreView = [this] {
        Plan().bReDraw = true;
        SelectFloor(nCurKai);
        ShowProgress(-1);
        UpdateStatusBar();
    };
    Plan().bReDraw = false;
    ShowProgress(0);
    StatusPanel1->setText(kSearching);
    int hit = -1;
    const TIOResult searched = TIOResult::Of([&] {
        hit = FindOnAllFloors(
            [&](int) {
                for (int b = 0; b <= JikuKaiNum[1 - xy]; ++b)
                    if (Point(xy, k, b)[kNodeState] != -1) return true;
                return false;
            },
            [this](int f, int n) { ShowProgress((f + 1) * 100 / n); });
    });
    if (!searched) {
        restoreView();
        ReportFailure("DeleteAxis", searched);
        return;
    }
    if (hit >= 0) {
        kv::ShowWarning(JikuKaiName[kFloorNameBase + hit] + kNodesLeft);
        restoreView();
        return;
    }
    if (!kv::AskYesNo(kDeleteQuestion)) {
        restoreView();
        return;
    }

    const TAxisTables before;
    auto& span = SpanLen[xy];
    if (k < oldLast) {
        for (int i = k; i < oldLast; ++i) JikuKaiName[NameIndex(xy, i)] = JikuKaiName[NameIndex(xy, i + 1)];
        // The spans beside the axis merge; without an axis before it the
        // first span goes.
        int from = 1;
        if (k > 0) {
            span[k] += span[k + 1];
            from = k + 1;
        }
        for (int i = from; i < oldLast; ++i) span[i] = span[i + 1];
    }
    JikuKaiName[NameIndex(xy, oldLast)].clear();
    span[oldLast] = 0.0f;
    // The sameness codes follow the grid before any floor is derived, so the
    // span search of every floor sees them where their points are.
    if (nOptB > 0) DeleteSamenessAxis(xy, k, oldLast);
    const std::array<int32_t, 3> oldNum = before.num;
    std::array<int32_t, 3> newNum = oldNum;
    --newNum[xy];
    JikuKaiNum = newNum;
    RebuildAxisPos();

    ChangeCursor(false);
    ShowProgress(-1);
    ShowProgress(0);
    StatusPanel1->setText(kUpdating);
    const TIOResult rewritten = RewriteGrid(*this, before, newNum, [&](TRefColumns& refs) {
        DeleteAxisFromFloor(xy, k, oldLast);
        for (int r = 0; r < 2; ++r) {
            if (refs.x[r] < 0) continue;
            int& i = refs.Along(xy, r);
            // A reference on the deleted axis has no point left.
            if (i == k)
                refs.x[r] = -1;
            else if (i > k)
                --i;
        }
    });
    FinishAxisPass(rewritten, "DeleteAxis");
}

void TMainForm::EditAxisName(int xy) {
    if (xy != 0 && xy != 1) return;
    std::unique_ptr<TRenameAxisDlg> own;
    TRenameAxisDlg& dlg = FormOf(RenameAxisDlg, own, this);
    dlg.xy = xy;
    FillAxisNames(dlg.CboJiku, xy);
    dlg.Edit1->clear();
    dlg.SetStat();
    if (RunDialog(ExecFloorDialog, dlg) != 1) return;
    const int axis = dlg.CboJiku->currentIndex();
    if (axis < 0 || axis > JikuKaiNum[xy]) return;
    const QString oldName = JikuKaiName[NameIndex(xy, axis)];
    const QString newName = dlg.Edit1->text().trimmed();
    if (newName.isEmpty()) {
        kv::ShowWarning(kEmptyName);
        return;
    }
    if (newName == kTipAxis) {
        kv::ShowWarning(kToTip);
        return;
    }
    if (newName == oldName) return;
    if (oldName != kTipAxis) {
        JikuKaiName[NameIndex(xy, axis)] = newName;
        TheClear();
        ReDraw();
        ++nModify;
        return;
    }

    // A cantilever-tip axis becomes a general one: the floor framings laid
    // on the spans it bounds were drawn with an open side there and go.
    if (nOptB > 0 && AnyCodeOnAxis(xy, axis, [](int c) { return c != 0; })) {
        kv::ShowWarning(kTipWithSameness);
        return;
    }
    if (const TIOResult saved = SaveKai(-1); !saved) {
        ReportFailure("EditAxisName", saved);
        return;
    }
    ChangeCursor(false);
    Plan().bReDraw = false;
    ShowProgress(0);
    StatusPanel1->setText(kUpdating);
    const TIOResult rewritten = RewriteAllFloors(
        [&](int) {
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
        },
        [this](int f, int n) { ShowProgress((f + 1) * 100 / n); });
    if (rewritten) JikuKaiName[NameIndex(xy, axis)] = newName;
    NumberFrames();
    ShowProgress(-1);
    UpdateStatusBar();
    ChangeCursor(true);
    Plan().bReDraw = true;
    SelectFloor(nCurKai);
    if (!rewritten) {
        ReportFailure("EditAxisName", rewritten);
        return;
    }
    ++nModify;
    ++nModGeom;
    ++nModPre;
    ++nModCalc;
    if (bShowTool && ToolDlg) ToolDlg->UpdateAll();
}

} // namespace kv6
