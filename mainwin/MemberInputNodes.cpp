// Node moves, supports and sameness, free member rows, and placing members on every axis.
#include "common/CommandGuard.h"
#include "common/TextNumbers.h"
#include "dialogs/InpNodeSame.h"
#include "dialogs/InpSup.h"
#include "dialogs/InpZWall.h"
#include "dialogs/MoveNode1.h"
#include "dialogs/MoveNode2.h"
#include "dialogs/MoveNode3.h"
#include "mainwin/Commands.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/MemberInput.h"
#include "mainwin/ModeNode.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ToolDlg.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace kv6 {

namespace {

constexpr int kShortMax = 32767;

const QString kUpdatingFloors = QStringLiteral("各階の情報を更新中...");
const QString kSearchingFloors = QStringLiteral("各階の情報を検索しています...");
const QString kOffsetTooLarge =
    QStringLiteral("移動後の節点の位置が入力出来る範囲（±32767mm）をこえるため、移動できません");

int Floors() {
    return std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1) + 1;
}
bool InGrid(int x, int y) {
    return x >= 0 && x <= LastAxis(0) && y >= 0 && y <= LastAxis(1);
}
QString FloorName(int k) {
    return JikuKaiName[kFloorNameBase + k];
}
bool IsSelectedNode(int x, int y) {
    return kv6::NodeView[x][y][kLinkColumn] == 2;
}

// The selected grid points of the current floor in X-major order.
std::vector<QPoint> SelectedNodes() {
    std::vector<QPoint> out;
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y)
            if (IsSelectedNode(x, y)) out.emplace_back(x, y);
    return out;
}

// Position of axis i of direction dir from the first axis of that direction
// (mm), from the spans.
double AxisPosition(int dir, int i) {
    double p = 0;
    for (int k = 1; k <= i && k < kMaxAxis; ++k) p += SpanLen[dir][k];
    return p;
}

bool FitsShort(double v) {
    return std::fabs(v) <= kShortMax;
}

// Runs a dialog modally through the window's seam (tests answer there).
int Exec(TCommandHost& host, QDialog& dialog) {
    return host.ExecDialog(dialog);
}

// The form created at start-up, or one of this command's own when the
// start-up forms do not exist.
template <class D> D& StartupForm(D* global, std::unique_ptr<D>& own, QWidget* parent) {
    if (global) return *global;
    own = std::make_unique<D>(parent);
    return *own;
}

// Grid points that a move acts on: marked from the selection of the current
// floor before any floor is loaded, so the same points move on every floor.
using TNodeMask = std::array<std::array<bool, kMaxAxis>, kMaxAxis>;

TNodeMask SelectionMask() {
    TNodeMask mask{};
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y) mask[x][y] = IsSelectedNode(x, y);
    return mask;
}

// The offsets a plan move gives a point.
int16_t MovedOffset(int16_t now, bool relative, float d) {
    const double v = relative ? now + static_cast<double>(d) : static_cast<double>(d);
    return static_cast<int16_t>(kv::Round(v));
}
bool MoveFits(const TNodeMask& mask, bool relative, float dx, float dy) {
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y) {
            if (!mask[x][y]) continue;
            const GridPoint& p = NodeInfo[x][y];
            const double nx = relative ? p[kNodeOffsetX] + static_cast<double>(dx) : dx;
            const double ny = relative ? p[kNodeOffsetY] + static_cast<double>(dy) : dy;
            if (!FitsShort(std::round(nx)) || !FitsShort(std::round(ny))) return false;
        }
    return true;
}

// MoveNodeApply: the plan move of every marked point of the current floor
// tables; the number of items that changed.
int MoveNodeApply(const TNodeMask& mask, int dir, bool relative, float dx, float dy) {
    int count = 0;
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y) {
            if (!mask[x][y]) continue;
            GridPoint& p = NodeInfo[x][y];
            kv::SetShort(count, p[kNodeMoveDir], static_cast<int16_t>(dir));
            kv::SetShort(count, p[kNodeOffsetX], MovedOffset(p[kNodeOffsetX], relative, dx));
            kv::SetShort(count, p[kNodeOffsetY], MovedOffset(p[kNodeOffsetY], relative, dy));
        }
    return count;
}

// The row a rotation turns: along X (x0..x1 at y0) or along Y (y0..y1 at x0).
struct TNodeRow {
    bool alongY = false;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool rightCentre = true; // RadCenter1
};

int RowCentre(const TNodeRow& row) {
    if (!row.alongY) return row.rightCentre ? row.x1 : row.x0;
    return row.rightCentre ? row.y0 : row.y1;
}

// The offsets of point k of the row for the angle (false when one leaves
// the SmallInt range).
bool RowOffsets(const TNodeRow& row, int k, double cosA, double sinA, int16_t& ox, int16_t& oy) {
    const int c = RowCentre(row);
    const int dir = row.alongY ? 1 : 0;
    const double d = AxisPosition(dir, c) - AxisPosition(dir, k);
    const double a = std::round((1.0 - cosA) * d);
    const double b = std::round(sinA * d);
    if (!FitsShort(a) || !FitsShort(b)) return false;
    ox = static_cast<int16_t>(row.alongY ? b : a);
    oy = static_cast<int16_t>(row.alongY ? a : b);
    return true;
}

bool RotationFits(const TNodeRow& row, double cosA, double sinA) {
    if (std::fabs(sinA) < 0.001) return true;
    const int first = row.alongY ? row.y0 : row.x0, last = row.alongY ? row.y1 : row.x1;
    for (int k = first; k <= last; ++k) {
        int16_t ox = 0, oy = 0;
        if (!RowOffsets(row, k, cosA, sinA, ox, oy)) return false;
    }
    return true;
}

// RotateNodeRow: the offsets of the row of the current floor tables; the
// number of items that changed.
int RotateNodeRow(const TNodeRow& row, double cosA, double sinA, int dir) {
    int count = 0;
    const int first = row.alongY ? row.y0 : row.x0, last = row.alongY ? row.y1 : row.x1;
    const int c = RowCentre(row);
    for (int k = first; k <= last; ++k) {
        GridPoint& p = row.alongY ? NodeInfo[row.x0][k] : NodeInfo[k][row.y0];
        if (std::fabs(sinA) < 0.001) {
            kv::SetShort(count, p[kNodeOffsetX], 0);
            kv::SetShort(count, p[kNodeOffsetY], 0);
            kv::SetShort(count, p[kNodeMoveDir], 0);
            continue;
        }
        if (k == c) continue;
        int16_t ox = 0, oy = 0;
        if (!RowOffsets(row, k, cosA, sinA, ox, oy)) continue; // refused before
        kv::SetShort(count, p[kNodeOffsetX], ox);
        kv::SetShort(count, p[kNodeOffsetY], oy);
        kv::SetShort(count, p[kNodeMoveDir], static_cast<int16_t>(dir));
    }
    return count;
}

} // namespace

// ---------------------------------------------------------------------------
// Node moves
// ---------------------------------------------------------------------------

// The pass of a move over the other floors: each is loaded, moved by apply,
// derived and written; the current floor is loaded again.  False after a
// failure the user has been told of.
bool TMemberInput::MoveOtherFloors(const std::function<int()>& apply, int& changedFloors) {
    changedFloors = 0;
    const int cur = nCurKai;
    if (fWidgets.StatusPanel1) fWidgets.StatusPanel1->setText(kUpdatingFloors);
    fProgress.Show(0);
    const TIOResult rewritten = RewriteAllFloors(
        [&](int k) {
            if (k == cur) return false;
            if (apply() == 0) return false;
            UpdateFloor();
            return true;
        },
        [&](int k, int n) { fProgress.Show((k + 1) * 100 / n); }, &changedFloors);
    const TIOResult back = ReloadCurrentFloor(cur);
    fProgress.Show(-1);
    fModes.UpdateStatusBar();
    if (!rewritten.Ok()) {
        ReportFailure("MoveNode", rewritten);
        return false;
    }
    if (!back.Ok()) {
        ReportFailure("MoveNode", back);
        return false;
    }
    return true;
}

// Whether every other floor takes a relative move without leaving the
// SmallInt range; the floor that would not, or -1.  The current floor is
// written first and loaded again after the search.
bool OtherFloorsFit(const TNodeMask& mask, float dx, float dy, int& badFloor) {
    const int cur = nCurKai;
    badFloor = -1;
    const TIOResult searched = TIOResult::Of([&] {
        badFloor = FindOnAllFloors([&](int k) { return k != cur && !MoveFits(mask, true, dx, dy); });
    });
    const TIOResult back = ReloadCurrentFloor(cur);
    for (const TIOResult* r : {&searched, &back})
        if (!r->Ok()) {
            ReportFailure("MoveNode", *r);
            return false;
        }
    return true;
}

// After a plan move or rotation of the current floor (count items changed):
// the current floor is written, with all the move goes over every other
// floor by apply, then the view and the counters.  The pass reloads the
// current floor from its file, so the file must hold every edit of it
// first, moved or not; a failed pass leaves the other floors as they were
// while the move of the current floor, in its file, still counts.
void TMemberInput::FinishNodeMove(const char* command, int count, bool all, bool rotation,
                                  const std::function<int()>& apply) {
    if (count > 0) ++nModGeom;
    if (count > 0 || all) {
        const TIOResult saved = fSaveKai(-1);
        if (!saved.Ok()) {
            ReportFailure(command, saved);
            return;
        }
    }
    int others = 0;
    if (all && !MoveOtherFloors(apply, others)) others = 0;
    if (count > 0) {
        fModes.TheClear();
        Drawing().UpdateScale();
        ++nModMemb;
        if (rotation) ++nModGeom;
        UpdateFloor();
        Drawing().ReDraw();
        fModes.UpdateStatusBar();
    }
    if (count > 0 || others > 0) {
        ++nModify;
        ++nModPre;
        ++nModCalc;
    }
    if (fDock.ToolShown() && ToolDlg) ToolDlg->UpdateSubFrame();
    Editing().SelectEnd(false, 0);
}

namespace {

bool ApplyToAllFloors() {
    return ModeNodeDlg && ModeNodeDlg->ChkApplyAll && ModeNodeDlg->ChkApplyAll->isChecked() && Floors() > 1;
}

} // namespace

void TMemberInput::MoveNodePararel() {
    const std::vector<QPoint> sel = SelectedNodes();
    if (sel.empty()) return;
    std::unique_ptr<TMoveNode1Dlg> own;
    TMoveNode1Dlg& dlg = StartupForm(MoveNode1Dlg, own, &fWindow);

    // The first node's move, unless the selected nodes differ.
    std::vector<kv::TPointMove> moves;
    for (const QPoint& q : sel) {
        const GridPoint& p = NodeInfo[q.x()][q.y()];
        moves.push_back({p[kNodeMoveDir], p[kNodeOffsetX], p[kNodeOffsetY]});
    }
    kv::PresetMoveNode1(dlg, moves);

    if (Exec(fHost, dlg) != 1) {
        Editing().SelectEnd(false, 0);
        return;
    }
    const TNodeMask mask = SelectionMask();
    const int moveDir = dlg.MoveDir;
    const bool relative = dlg.CboDef->currentIndex() == 1;
    const float dx = dlg.MoveX, dy = dlg.MoveY;
    const bool all = ApplyToAllFloors();

    // Offsets are SmallInt items: a move that would leave their range is
    // refused before any floor is written.
    if (!MoveFits(mask, relative, dx, dy)) {
        kv::ShowWarning(kOffsetTooLarge);
        Editing().SelectEnd(false, 0);
        return;
    }
    if (all && relative) {
        const TIOResult saved = fSaveKai(-1);
        if (!saved.Ok()) {
            ReportFailure("MoveNodePararel", saved);
            return;
        }
        int bad = -1;
        if (!OtherFloorsFit(mask, dx, dy, bad)) return;
        if (bad >= 0) {
            kv::ShowWarning(kOffsetTooLarge + QStringLiteral("(") + FloorName(bad) + QStringLiteral("階)"));
            Editing().SelectEnd(false, 0);
            fModes.TheClear();
            Drawing().ReDraw();
            return;
        }
    }

    const int count = MoveNodeApply(mask, moveDir, relative, dx, dy);
    FinishNodeMove("MoveNodePararel", count, all, false,
                   [&] { return MoveNodeApply(mask, moveDir, relative, dx, dy); });
}

void TMemberInput::MoveNodeRotate() {
    const std::vector<QPoint> sel = SelectedNodes();
    if (sel.size() < 2) {
        kv::ShowWarning(QStringLiteral("二つ以上の節点を選択してください"));
        return;
    }
    TNodeRow row;
    if (sel[0].y() == sel[1].y())
        row.alongY = false;
    else if (sel[0].x() == sel[1].x())
        row.alongY = true;
    else {
        kv::ShowWarning(QStringLiteral("同一軸上の節点を選択してください"));
        return;
    }
    for (const QPoint& q : sel)
        if ((row.alongY && q.x() != sel[0].x()) || (!row.alongY && q.y() != sel[0].y())) {
            kv::ShowWarning(QStringLiteral("同一軸上の節点を選択してください"));
            return;
        }
    row.x0 = sel.front().x();
    row.x1 = sel.back().x();
    row.y0 = sel.front().y();
    row.y1 = sel.back().y();

    std::unique_ptr<TMoveNode2Dlg> own;
    TMoveNode2Dlg& dlg = StartupForm(MoveNode2Dlg, own, &fWindow);
    dlg.DirXY = row.alongY ? 1 : 0;
    dlg.Edit1->clear();
    if (Exec(fHost, dlg) != 1) {
        Editing().SelectEnd(false, 0);
        return;
    }
    row.rightCentre = dlg.RadCenter1->isChecked();
    const double angle = dlg.Temp;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    const int nDir = dlg.nDir;
    // The offsets are the same on every floor: one test covers them all.
    if (!RotationFits(row, cosA, sinA)) {
        kv::ShowWarning(kOffsetTooLarge);
        Editing().SelectEnd(false, 0);
        return;
    }
    const int count = RotateNodeRow(row, cosA, sinA, nDir);
    FinishNodeMove("MoveNodeRotate", count, ApplyToAllFloors(), true,
                   [&] { return RotateNodeRow(row, cosA, sinA, nDir); });
}

void TMemberInput::MoveNodeHeight() {
    const std::vector<QPoint> sel = SelectedNodes();
    if (sel.empty()) return;
    std::unique_ptr<TMoveNode3Dlg> own;
    TMoveNode3Dlg& dlg = StartupForm(MoveNode3Dlg, own, &fWindow);
    dlg.Edit1->setText(QString::number(NodeInfo[sel[0].x()][sel[0].y()][kNodeLevel]));
    if (Exec(fHost, dlg) == 1) {
        const double v =
            std::clamp(std::round(static_cast<double>(dlg.Temp)), -double(kShortMax), double(kShortMax));
        int count = 0;
        for (const QPoint& q : sel)
            kv::SetShort(count, NodeInfo[q.x()][q.y()][kNodeLevel], static_cast<int16_t>(v));
        if (count > 0) {
            ++nModGeom;
            ++nModify;
            ++nModPre;
            ++nModCalc;
            fModes.TheClear();
            Drawing().ReDraw();
        }
    }
    Editing().SelectEnd(false, 0);
}

// ---------------------------------------------------------------------------
// Supports and node sameness
// ---------------------------------------------------------------------------

void TMemberInput::InputNodeSup() {
    if (Plan().SelectMembX == -1 || Plan().SelectMembY == -1 ||
        !InGrid(Plan().SelectMembX, Plan().SelectMembY))
        return;
    std::unique_ptr<TInpSupDlg> own;
    TInpSupDlg& dlg = StartupForm(InpSupDlg, own, &fWindow);
    const GridPoint& picked = NodeInfo[Plan().SelectMembX][Plan().SelectMembY];
    const int code = picked[kNodeSupport];
    const int spring = picked[kNodeSpring] * 1000 + picked[kNodeSpringFrac];
    if (code >= 5 && spring != 0)
        dlg.EditBane->setText(QString::number(spring / 1000.0));
    else
        dlg.EditBane->clear();
    const std::array<QRadioButton*, 9> radios = {dlg.RadSup0, dlg.RadSup1, dlg.RadSup2,
                                                 dlg.RadSup3, dlg.RadSup4, dlg.RadSup5,
                                                 dlg.RadSup6, dlg.RadSup7, dlg.RadSup8};
    radios[static_cast<std::size_t>(code >= 0 && code <= 7 ? code : 8)]->setChecked(true);
    dlg.SetStat();
    if (Exec(fHost, dlg) != QDialog::Accepted) {
        Editing().SelectEnd(false, 0);
        fModes.SetStat();
        return;
    }
    const int s = dlg.GetSupIndex();
    int count = 0;
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y) {
            if (!IsSelectedNode(x, y)) continue;
            if (s > 2 && OnStarAxis(x, y)) {
                kv::ShowWarning(QStringLiteral("片持梁の先端軸上の節点を支点にすることはできません"));
                continue;
            }
            GridPoint& p = NodeInfo[x][y];
            kv::SetShort(count, p[kNodeSupport], static_cast<int16_t>(s));
            kv::SetShort(count, p[kNodeSpring], dlg.Bane1);
            kv::SetShort(count, p[kNodeSpringFrac], dlg.Bane2);
        }
    Editing().SelectEnd(false, 0);
    fModes.TheClear();
    Drawing().ReDraw();
    Plan().SelectCol = 0;
    Plan().SelectMembX = Plan().SelectMembY = -1;
    if (count > 0) {
        ++nModify;
        ++nModGeom;
        ++nModPre;
        ++nModCalc;
        ++nModStr;
    }
    fModes.SetStat();
}

namespace {

// The neighbour that sameness code c of point (x, y) names; false when the
// code names none or a point outside the grid (a stored code may).
bool SamePartner(int x, int y, int c, int& tx, int& ty) {
    tx = x;
    ty = y;
    switch (c) {
    case 1:
        --tx;
        break;
    case 2:
        ++tx;
        break;
    case 3:
        ++ty;
        break;
    case 4:
        --ty;
        break;
    default:
        return false;
    }
    return InGrid(tx, ty);
}

// Drops the designation of (x, y) with code c: its target is cleared when it
// holds the matching target mark.
void ClearOldTarget(int x, int y, int c) {
    int tx = 0, ty = 0;
    if (SamePartner(x, y, c, tx, ty) && SameCode(tx, ty) == -c) SetSameCode(tx, ty, 0);
}

} // namespace

void TMemberInput::InputNodeSame() {
    const int X = Plan().SelectMembX, Y = Plan().SelectMembY;
    if (X == -1 || Y == -1 || !InGrid(X, Y)) return;
    auto refuse = [this](const QString& text) {
        kv::ShowWarning(text);
        Editing().SelectEnd(false, 0);
        Drawing().ReDraw();
    };
    const int c = SameCode(X, Y);
    if (c < 0) {
        refuse(QStringLiteral("この節点は、他の節点の同一化先になっています"));
        return;
    }
    if (OnStarAxis(X, Y)) {
        refuse(QStringLiteral("片持梁の先端軸上の節点を同一化することはできません"));
        return;
    }
    std::unique_ptr<TInpNodeSameDlg> own;
    TInpNodeSameDlg& dlg = StartupForm(InpNodeSameDlg, own, &fWindow);
    const std::array<QRadioButton*, 5> radios = {dlg.RadNode0, dlg.RadNode1, dlg.RadNode2, dlg.RadNode3,
                                                 dlg.RadNode4};
    radios[static_cast<std::size_t>(std::min(c, 4))]->setChecked(true);
    if (Exec(fHost, dlg) != QDialog::Accepted) {
        Editing().SelectEnd(false, 0);
        fModes.SetStat();
        return;
    }
    int e = 0;
    for (int i = 0; i < 5; ++i)
        if (radios[static_cast<std::size_t>(i)]->isChecked()) e = i;
    if (e == c) {
        fModes.SetStat();
        return;
    }
    if ((e == 1 && X == 0) || (e == 2 && X == LastAxis(0)) || (e == 4 && Y == 0) ||
        (e == 3 && Y == LastAxis(1))) {
        refuse(QStringLiteral("節点の同一化先の指定が誤っています"));
        return;
    }
    // The floors are loaded below: the current floor's edits go to its file first.
    auto saveCurrent = [this] {
        ++nModGeom;
        const TIOResult saved = fSaveKai(-1);
        if (!saved.Ok()) ReportFailure("InputNodeSame", saved);
        return saved.Ok();
    };
    if (e == 0) {
        if (!saveCurrent()) return;
        ClearOldTarget(X, Y, c);
        SetSameCode(X, Y, 0);
    } else {
        int tx = 0, ty = 0;
        SamePartner(X, Y, e, tx, ty);
        if (SameCode(tx, ty) != 0) {
            refuse(QStringLiteral("すでに同一化されている節点を同一化先に指定することはできません"));
            return;
        }
        if (NodeInfo[tx][ty][kNodeState] != 0) {
            refuse(QStringLiteral("同一化先の節点は「有効な節点」でなければなりません"));
            return;
        }
        if (OnStarAxis(tx, ty)) {
            refuse(QStringLiteral("片持梁の先端軸上の節点を同一化先に指定することはできません"));
            return;
        }
        if (!saveCurrent()) return;
        // The girder that would join P and its target.
        const int gx = e == 1 ? X - 1 : X, gy = e == 4 ? Y - 1 : Y;
        const int gItem = e <= 2 ? kNodeBeamX : kNodeBeamY;
        int reason = 0;
        if (fWidgets.StatusPanel1) fWidgets.StatusPanel1->setText(kSearchingFloors);
        fProgress.Show(0);
        int hit = -1;
        const TIOResult searched = TIOResult::Of([&] {
            hit = FindOnAllFloors(
                [&](int) {
                    if (NodeInfo[X][Y][kNodeColumn] != -1)
                        reason = 1;
                    else if (NodeInfo[gx][gy][gItem] != -1)
                        reason = 2;
                    return reason != 0;
                },
                [&](int k, int n) { fProgress.Show((k + 1) * 100 / n); });
        });
        const TIOResult back = ReloadCurrentFloor(nCurKai);
        fProgress.Show(-1);
        fModes.UpdateStatusBar();
        for (const TIOResult* r : {&searched, &back})
            if (!r->Ok()) {
                ReportFailure("InputNodeSame", *r);
                Editing().SelectEnd(false, 0);
                return;
            }
        if (hit >= 0) {
            refuse((reason == 1 ? QStringLiteral("同一化が指定された節点に柱が存在します(")
                                : QStringLiteral("同一化先の節点との間に梁が存在します(")) +
                   FloorName(hit) + QStringLiteral("階)"));
            return;
        }
        ClearOldTarget(X, Y, c);
        SetSameCode(X, Y, e);
        SetSameCode(tx, ty, -e);
    }
    int designations = 0;
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y)
            if (SameCode(x, y) > 0) ++designations;
    nOptB = static_cast<int16_t>(designations);
    Editing().SelectEnd(false, 0);
    const TIOResult back = ReloadCurrentFloor(nCurKai);
    if (!back.Ok()) ReportFailure("InputNodeSame", back);
    Drawing().UpdateScale();
    fModes.TheClear();
    Drawing().ReDraw();
    Plan().SelectCol = 0;
    Plan().SelectMembX = Plan().SelectMembY = -1;
    ++nModify;
    ++nModPre;
    ++nModCalc;
    ++nModStr;
    ++nModMemb;
    if (fDock.ToolShown() && ToolDlg) ToolDlg->UpdateAll();
    fModes.SetStat();
}

// ---------------------------------------------------------------------------
// Free member rows and placing members on every axis
// ---------------------------------------------------------------------------

int TMemberInput::FindFreeMemberRow(int bColumn) {
    const bool column = bColumn != 0;
    const int nMax = column ? nMaxCol : nMaxBeam;
    const int tableRows = static_cast<int>(column ? ColumnInfo.size() : BeamInfo.size());
    const int rows = std::clamp(nMax + 1, 0, tableRows);
    std::vector<bool> used(static_cast<std::size_t>(rows), false);
    // A reference outside the rows of the capacity (a damaged floor file) is
    // no row of the table: it is ignored.
    auto mark = [&](int r) {
        if (r >= 0 && r < rows) used[static_cast<std::size_t>(r)] = true;
    };
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y) {
            const GridPoint& p = NodeInfo[x][y];
            if (column) {
                mark(p[kNodeColumn]);
            } else {
                if (x < LastAxis(0)) mark(p[kNodeBeamX]);
                if (y < LastAxis(1)) mark(p[kNodeBeamY]);
            }
        }
    int first = -1, high = -1;
    for (int r = 0; r < rows; ++r) {
        if (used[static_cast<std::size_t>(r)]) {
            high = r;
            continue;
        }
        if (column)
            ColumnInfo[static_cast<std::size_t>(r)][kColSection] = -1;
        else
            BeamInfo[static_cast<std::size_t>(r)][kBeamSection] = -1;
        if (first < 0) first = r;
    }
    if (first >= 0) (column ? nColumnInfo : nBeamInfo) = static_cast<int16_t>(high);
    return first;
}

// ---------------------------------------------------------------------------
// Walls on slabs
// ---------------------------------------------------------------------------

void TMemberInput::EditWallsOnSlabs() {
    TInpZWallDlg dlg(&fWindow);
    dlg.Form.DrawZWall = [this](int id, int flg) { Drawing().DrawZWall(id, flg); };
    dlg.Start();
    Exec(fHost, dlg);
    if (ApplyZWallClose(dlg.Form)) Drawing().ReDraw();
    for (int id = 1; id <= nWallOnSlab && id <= kMaxZWall; ++id) Drawing().DrawZWall(id, 0);
}

void TMemberInput::BtnZWallClick() {
    EditWallsOnSlabs();
}

} // namespace kv6
