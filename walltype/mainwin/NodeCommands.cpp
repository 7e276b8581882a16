// KVW2's node commands on the grid points selected in the node mode: the
// parallel move and the turn of a line of points, which apply to the same
// points of every floor (the floors share one grid), the height move and
// the vertical node load with its comment, which apply to the current floor.
// A move over the floors is one pass whose floor files are replaced all
// together, or not at all when a floor cannot be read or written.
#include "common/CommandGuard.h"
#include "common/TextNumbers.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/InpNodeLoad.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace kvw2 {

namespace {

const QString kNodeUpdating = QStringLiteral("各階の情報を更新中...");
const QString kNotOneLine = QStringLiteral("同一軸上の節点を選択してください");
const QString kTooFew = QStringLiteral("二つ以上の節点を選択してください");
// The offsets are SmallInt items: a move that would take one beyond their
// range is refused before anything changes.
const QString kOffsetTooLarge =
    QStringLiteral("移動後の節点の位置が入力出来る範囲（±32767mm）をこえるため、移動できません");
constexpr double kShortMax = 32767.0;
// The node-load comments are ANSI fields of 20 bytes with their terminator.
constexpr int kCommentField = 20;

int NodeFloorCount() {
    return std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1) + 1;
}
bool NodeSelected(int x, int y) {
    return NodeView[x][y][0] == 2;
}

// The selected grid points, X outer and Y inner.
std::vector<QPoint> SelectedGridPoints() {
    std::vector<QPoint> out;
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y)
            if (NodeSelected(x, y)) out.emplace_back(x, y);
    return out;
}

// The form made at start-up; a window started without it uses its own.
template <class TDlg, class... A> TDlg& NodeForm(TDlg* shared, std::unique_ptr<TDlg>& own, A&&... args) {
    if (shared) return *shared;
    own = std::make_unique<TDlg>(std::forward<A>(args)...);
    return *own;
}

void NodeAxisPositions() {
    for (int xy = 0; xy < 2; ++xy) {
        const int base = xy * kYAxisNameBase;
        AxisPos[base] = 0.0f;
        for (int k = 1; k <= LastAxis(xy); ++k)
            AxisPos[base + k] = AxisPos[base + k - 1] + SpanLen[static_cast<std::size_t>(xy * kSpanRow + k)];
    }
}

bool FitsOffset(double v) {
    return std::fabs(v) <= kShortMax;
}

} // namespace

void BuildNodeCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("MoveNodePararel"), [&form] { MoveNodePararel(form); });
    form.Commands().Set(QStringLiteral("MoveNodeRotate"), [&form] { MoveNodeRotate(form); });
    form.Commands().Set(QStringLiteral("MoveNodeHeight"), [&form] { MoveNodeHeight(form); });
    form.Commands().Set(QStringLiteral("InputNodeLoad"), [&form] { InputNodeLoad(form); });
}

void ApplyParallelMove(TMainForm& form, int dir, int def, float moveX, float moveY, int& counter) {
    const int dx = kv::Round(moveX), dy = kv::Round(moveY);
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y) {
            if (!form.State().NodeMoveMark[x][y]) continue;
            GridPoint& p = NodeInfo[x][y];
            kv::SetShort(counter, p[kNodeMoved], static_cast<int16_t>(dir));
            const int ox = def == 0 ? dx : p[kNodeMoveX] + dx;
            const int oy = def == 0 ? dy : p[kNodeMoveY] + dy;
            kv::SetShort(counter, p[kNodeMoveX], static_cast<int16_t>(std::clamp(ox, -32767, 32767)));
            kv::SetShort(counter, p[kNodeMoveY], static_cast<int16_t>(std::clamp(oy, -32767, 32767)));
        }
}

void ApplyRotation(int kind, int x0, int x1, int y0, int y1, int dir, double cosA, double sinA, bool pivot,
                   int& counter) {
    const bool alongY = kind == 1;
    const int first = alongY ? y0 : x0;
    const int last = alongY ? y1 : x1;
    // Along X the pivot is the right end with the flag, along Y the lowest.
    const int centre = alongY ? (pivot ? first : last) : (pivot ? last : first);
    const int base = alongY ? kYAxisNameBase : 0;
    for (int k = first; k <= last; ++k) {
        GridPoint& p = alongY ? NodeInfo[x0][k] : NodeInfo[k][y0];
        if (std::fabs(sinA) < 0.001) {
            // No angle: the line goes back onto its axis.
            kv::SetShort(counter, p[kNodeMoveX], 0);
            kv::SetShort(counter, p[kNodeMoveY], 0);
            kv::SetShort(counter, p[kNodeMoved], 0);
            continue;
        }
        if (k == centre) continue;
        const double d = static_cast<double>(AxisPos[base + centre]) - AxisPos[base + k];
        const int along = kv::Round((1.0 - cosA) * d);
        const int across = kv::Round(sinA * d);
        kv::SetShort(counter, p[kNodeMoveX], static_cast<int16_t>(alongY ? across : along));
        kv::SetShort(counter, p[kNodeMoveY], static_cast<int16_t>(alongY ? along : across));
        kv::SetShort(counter, p[kNodeMoved], static_cast<int16_t>(dir));
    }
}

namespace {

// The all-floor update of a move.  With one floor, apply changes the
// floor in the tables, which is written back when it changed.  With more,
// the current floor's pending edits go to its file first; then every floor
// is loaded, moved and, when it changed, derived and written beside its
// file, and the files are replaced together; the current floor is loaded
// again.  current receives the current floor's changes, others the number of
// other floors changed; false (the user told) after a failure, when no floor
// file changed.
bool MoveOnAllFloors(TMainForm& form, const char* where, const std::function<int()>& apply, int& current,
                     int& others) {
    current = others = 0;
    if (NodeFloorCount() == 1) {
        current = apply();
        if (current == 0) return true;
        ++nModGeom;
        const kv::TIOResult saved = kv::TIOResult::Of([&form] { form.DocumentSide().SaveKai(-1); });
        if (!saved) kv::ShowIOError(saved, QString::fromLatin1(where));
        return true;
    }
    if (const kv::TIOResult saved = kv::TIOResult::Of([&form] { form.DocumentSide().SaveKai(-1); }); !saved) {
        kv::ShowIOError(saved, QString::fromLatin1(where));
        return false;
    }
    const int cur = nCurKai;
    if (form.Widgets().StatusText) form.Widgets().StatusText->setText(kNodeUpdating);
    form.Progress().Show(0);
    int changedHere = 0, changedElsewhere = 0;
    const kv::TIOResult rewritten = RewriteAllFloors(
        [&](int k) {
            const int n = apply();
            if (n == 0) return false;
            if (k == cur)
                changedHere = n;
            else
                ++changedElsewhere;
            UpdateFloor();
            return true;
        },
        [&form](int k, int n) { form.Progress().Show((k + 1) * 100 / n); });
    const kv::TIOResult back = kv::TIOResult::Of([cur] { LoadFloor(cur, 1); });
    nModGeom = 0;
    UpdateFloor();
    form.Progress().Show(-1);
    form.Modes().UpdateStatusBar();
    for (const kv::TIOResult* r : {&rewritten, &back})
        if (!r->Ok()) {
            kv::ShowIOError(*r, QString::fromLatin1(where));
            return false;
        }
    current = changedHere;
    others = changedElsewhere;
    return true;
}

// What every move does after its all-floor update: the selection ends; the
// current floor, when it changed, is drawn again (a rotation also marks the
// geometry changed); any change marks the document and the run stale.
void FinishMove(TMainForm& form, int current, int others, bool geometry) {
    form.Modes().SelectEnd(false, 0);
    if (current > 0) {
        form.Drawing().TheClear();
        form.Drawing().UpdateScale();
        ++nModMemb;
        if (geometry) ++nModGeom;
        UpdateFloor();
        form.Drawing().ReDraw();
        form.Modes().UpdateStatusBar();
    }
    if (current > 0 || others > 0) {
        ++nModify;
        ++nModPre;
        ++nModCalc;
    }
    if (form.Widgets().ToolDlg && form.Widgets().ToolDlg->isVisible())
        form.Widgets().ToolDlg->UpdateSubFrame();
}

} // namespace

void MoveNodePararel(TMainForm& form) {
    const std::vector<QPoint> sel = SelectedGridPoints();
    if (sel.empty()) return;
    std::unique_ptr<kv::TMoveNode1Dlg> own;
    kv::TMoveNode1Dlg& dlg =
        NodeForm(MoveNode1Dlg, own, &form, kv::DoneCancelCaptions(), QStringLiteral("XY軸の交点からの距離"));

    // The first point's move, unless the selected points differ.
    std::vector<kv::TPointMove> moves;
    for (const QPoint& q : sel) {
        const GridPoint& p = NodeInfo[q.x()][q.y()];
        moves.push_back({p[kNodeMoved], p[kNodeMoveX], p[kNodeMoveY]});
    }
    kv::PresetMoveNode1(dlg, moves);
    if (form.RunDialog(dlg) != 1) return;

    for (int x = 0; x < kMaxAxis; ++x)
        for (int y = 0; y < kMaxAxis; ++y)
            form.State().NodeMoveMark[x][y] = x <= LastAxis(0) && y <= LastAxis(1) && NodeSelected(x, y);
    const int moveDir = dlg.MoveDir;
    const int def = dlg.CboDef->currentIndex() == 1 ? 1 : 0;
    const float dx = dlg.MoveX, dy = dlg.MoveY;

    // A move from the present position may take a point of some floor
    // beyond the offsets' range: refused on every floor before any moves.
    if (def == 1) {
        const auto beyond = [&] {
            for (int x = 0; x <= LastAxis(0); ++x)
                for (int y = 0; y <= LastAxis(1); ++y) {
                    if (!form.State().NodeMoveMark[x][y]) continue;
                    const GridPoint& p = NodeInfo[x][y];
                    if (!FitsOffset(p[kNodeMoveX] + kv::Round(dx)) ||
                        !FitsOffset(p[kNodeMoveY] + kv::Round(dy)))
                        return true;
                }
            return false;
        };
        bool refused = beyond();
        if (!refused && NodeFloorCount() > 1) {
            if (const kv::TIOResult saved = kv::TIOResult::Of([&form] { form.DocumentSide().SaveKai(-1); }); !saved) {
                kv::ShowIOError(saved, QStringLiteral("MoveNodePararel"));
                return;
            }
            const int cur = nCurKai;
            int hit = -1;
            const kv::TIOResult searched =
                kv::TIOResult::Of([&] { hit = FindOnAllFloors([&](int) { return beyond(); }); });
            const kv::TIOResult back = kv::TIOResult::Of([cur] { LoadFloor(cur, 1); });
            UpdateFloor();
            for (const kv::TIOResult* r : {&searched, &back})
                if (!r->Ok()) {
                    kv::ShowIOError(*r, QStringLiteral("MoveNodePararel"));
                    return;
                }
            refused = hit >= 0;
        }
        if (refused) {
            kv::ShowWarning(kOffsetTooLarge);
            form.Modes().SelectEnd(false, 0);
            return;
        }
    }

    int current = 0, others = 0;
    MoveOnAllFloors(
        form, "MoveNodePararel",
        [&] {
            int count = 0;
            ApplyParallelMove(form, moveDir, def, dx, dy, count);
            return count;
        },
        current, others);
    FinishMove(form, current, others, false);
}

void MoveNodeRotate(TMainForm& form) {
    const std::vector<QPoint> sel = SelectedGridPoints();
    if (sel.size() < 2) {
        kv::ShowWarning(kTooFew);
        return;
    }
    int kind = 0;
    if (sel[0].y() == sel[1].y())
        kind = 0;
    else if (sel[0].x() == sel[1].x())
        kind = 1;
    else {
        kv::ShowWarning(kNotOneLine);
        return;
    }
    for (const QPoint& q : sel)
        if ((kind == 1 && q.x() != sel[0].x()) || (kind == 0 && q.y() != sel[0].y())) {
            kv::ShowWarning(kNotOneLine);
            return;
        }
    const int x0 = sel.front().x(), x1 = sel.back().x();
    const int y0 = sel.front().y(), y1 = sel.back().y();

    std::unique_ptr<kv::TMoveNode2Dlg> own;
    kv::TMoveNode2Dlg& dlg = NodeForm(MoveNode2Dlg, own, &form, kv::DoneCancelCaptions());
    dlg.DirXY = kind;
    dlg.Edit1->clear();
    if (form.RunDialog(dlg) != 1) return;
    const double angle = dlg.Temp;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    const int nDir = dlg.nDir;
    const bool pivot = dlg.RadCenter1->isChecked();

    // The offsets are the same on every floor, from the axis positions.
    NodeAxisPositions();
    if (std::fabs(sinA) >= 0.001) {
        const int first = kind == 1 ? y0 : x0, last = kind == 1 ? y1 : x1;
        const int base = kind == 1 ? kYAxisNameBase : 0;
        const int centre = kind == 1 ? (pivot ? first : last) : (pivot ? last : first);
        for (int k = first; k <= last; ++k) {
            const double d = static_cast<double>(AxisPos[base + centre]) - AxisPos[base + k];
            if (!FitsOffset(std::round(sinA * d)) || !FitsOffset(std::round((1.0 - cosA) * d))) {
                kv::ShowWarning(kOffsetTooLarge);
                form.Modes().SelectEnd(false, 0);
                return;
            }
        }
    }

    int current = 0, others = 0;
    MoveOnAllFloors(
        form, "MoveNodeRotate",
        [&] {
            int count = 0;
            ApplyRotation(kind, x0, x1, y0, y1, nDir, cosA, sinA, pivot, count);
            return count;
        },
        current, others);
    FinishMove(form, current, others, true);
}

void MoveNodeHeight(TMainForm& form) {
    const std::vector<QPoint> sel = SelectedGridPoints();
    if (sel.empty()) return;
    std::unique_ptr<kv::TMoveNode3Dlg> own;
    kv::TMoveNode3Dlg& dlg = NodeForm(MoveNode3Dlg, own, &form, kv::DoneCancelCaptions());
    dlg.Edit1->setText(QString::number(NodeInfo[sel[0].x()][sel[0].y()][kNodeLevel]));
    if (form.RunDialog(dlg) != 1) return;
    const int v = std::clamp(kv::Round(dlg.Temp), -32767, 32767);
    int count = 0;
    for (const QPoint& q : sel)
        kv::SetShort(count, NodeInfo[q.x()][q.y()][kNodeLevel], static_cast<int16_t>(v));
    if (count > 0) {
        ++nModGeom;
        ++nModify;
        ++nModPre;
        ++nModCalc;
        form.Drawing().TheClear();
        form.Drawing().ReDraw();
    }
}

void InputNodeLoad(TMainForm& form) {
    const std::vector<QPoint> sel = SelectedGridPoints();
    if (sel.empty()) return;
    std::unique_ptr<TInpNodeLoadDlg> own;
    TInpNodeLoadDlg& dlg = NodeForm(InpNodeLoadDlg, own, &form);
    const GridPoint& first = NodeInfo[sel[0].x()][sel[0].y()];
    dlg.EditV->setText(kv::FloatToStr(first[kNodeLoadV] / 10.0));
    const int name = first[kNodeLoad];
    dlg.EditCom->setText(name >= 0 && name < NodeLoadName.size() ? NodeLoadName[name] : QString());
    if (form.RunDialog(dlg) != 1) return;

    const int load = std::clamp(kv::Round(static_cast<double>(dlg.TempV) * 10.0), 0, 32767);
    QString comment;
    kv::CutAnsi(dlg.EditCom->text().trimmed(), kCommentField, comment);
    int index = -1;
    if (load > 0 && !comment.isEmpty()) {
        index = static_cast<int>(NodeLoadName.indexOf(comment));
        if (index < 0) {
            NodeLoadName.append(comment);
            index = static_cast<int>(NodeLoadName.size()) - 1;
        }
    }
    // The comment counts as a change too: a new comment alone must reach
    // the floor file.
    int count = 0;
    for (const QPoint& q : sel) {
        GridPoint& p = NodeInfo[q.x()][q.y()];
        kv::SetShort(count, p[kNodeLoadV], static_cast<int16_t>(load));
        kv::SetShort(count, p[kNodeLoad], static_cast<int16_t>(index));
    }
    if (count > 0) {
        ++nModGeom;
        ++nModify;
        ++nModCalc;
        form.Drawing().TheClear();
        form.Drawing().ReDraw();
    }
}

} // namespace kvw2
