// Mouse editing of KV6's plan: press, drag and release by editing mode and
// mouse setting, the girder line and the rubber band, the hit tests, the
// creation of columns and girders, switching grid points between node and no
// node, deleting the selection, the plan's context menu and the keys the main
// window sees before its controls.
#include "mainwin/PlanEditing.h"

#include "common/BeamEnds.h"
#include "common/CommandGuard.h"
#include "common/Geometry.h"
#include "common/TextNumbers.h"
#include "common/gui/PlanMouse.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/MemberInput.h"
#include "mainwin/MenuTable.h"
#include "mainwin/ModeNode.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "results/ViewFrame.h"
#include "results/ZelExCls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSplitter>
#include <algorithm>
#include <numeric>
#include <vector>

namespace kv6 {

namespace {

// Shown by MakeColumn when no free column row is found. The text sends the user to the settings,
// where the largest number of members can be raised.
const QString kColumnFull =
    QStringLiteral("これ以上柱を登録できません\r\n[ツール]-[環境設定]で最大部材数を増やしてください");
const QString kBeamFullX =
    QStringLiteral("これ以上梁を登録できません\r\n[ツール]-[環境設定]で最大部材数を増やしてください");
const QString kBeamFullY = QStringLiteral("これ以上梁を登録できません");

// The link record of a grid point (the global, not the form's sub-mode field).
LinkRecord& Link(int x, int y) {
    // No range check is done, so callers keep x within 0..LastAxis(0) and y within 0..LastAxis(1).
    // The column item and the two leaving-girder items hold 0 for no member, 1 for a member and 2
    // for a selected one. In the node mode the column item also takes 2 for a selected point that
    // has no column.
    return kv6::NodeView[x][y];
}

// nMaxBeam is used as the last row index, hence the + 1: with nMaxBeam 99 and a table of 100 rows
// or more, rows 0 to 99 are looked at. The table's real size caps this, so the loop in
// FreeBeamRowCount stays within it.
int BeamRows() {
    return std::min<int>(nMaxBeam + 1, static_cast<int>(BeamInfo.size()));
}
// Also turns away -1, which a grid point holds when it has no column.
bool ValidColumnRow(int r) {
    return r >= 0 && r < static_cast<int>(ColumnInfo.size());
}

// A girder row is free when its section is -1, the value DeleteMemb writes to give a row back.
// ModifyNodeCondition counts with this before it splits anything.
int FreeBeamRowCount() {
    int n = 0;
    for (int r = 0; r < BeamRows(); ++r)
        if (BeamInfo[r][kBeamSection] == -1) ++n;
    return n;
}

// Takes pointers because the change counters are separate globals. Each one listed goes up by
// exactly one per call, so an edit names just the counters it affects.
void RaiseCounters(std::initializer_list<int32_t*> counters) {
    for (int32_t* c : counters) ++*c;
}

} // namespace

// Routes the plan's mouse events to the editing, pops the context menu, and
// shows the editing every key of its window first.  The routing is shared
// (common/gui/PlanMouse.h); KVW2's filter stays its own because it also
// watches the scroll box and opens its menu on the plan page only.
class TMouseFilter : public QObject {
public:
    // The window is the QObject parent, so the filter is deleted with it. The filter keeps
    // references to the editing and the widgets, so both have to stay alive as long as events can
    // arrive.
    TMouseFilter(TPlanEditing& editing, QWidget* window, TFormWidgets& widgets, QWidget* view)
        : QObject(window), fEditing(editing), fWidgets(widgets), fWindow(window), fView(view) {}

    // A true result swallows the event and false lets Qt deliver it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only pointers are compared until an event is known to be ours: the
        // filter also sees the events sent while the window is destroyed.
        if (watched == fView) {
            // KV6's plan takes the second press of a double click as a press.
            if (kv::RoutePlanMouse(event, fEditing, true)) return true;
            // The event is swallowed even when no menu is opened, so it does not travel on to a
            // parent widget. AutoPopup is false after a press that picked a member with the select
            // button: such a press selects, and one on empty plan opens the menu.
            if (event->type() == QEvent::ContextMenu) {
                auto* e = static_cast<QContextMenuEvent*>(event);
                if (fEditing.AutoPopup() && fWidgets.PopupMenu1) fWidgets.PopupMenu1->popup(e->globalPos());
                return true;
            }
            return false;
        }
        // What the plan does not claim goes on as a possible key of the window. KeyDown decides
        // there whether the key is used up.
        return kv::RouteWindowKey(watched, event, fWindow, [this](int key, Qt::KeyboardModifiers mods) {
            return fEditing.KeyDown(key, mods);
        });
    }

private:
    TPlanEditing& fEditing;
    TFormWidgets& fWidgets;
    QWidget* fWindow;
    QWidget* fView;
};

// ---------------------------------------------------------------------------
// Wiring
// ---------------------------------------------------------------------------

TPlanEditing::TPlanEditing(QWidget& window, kv::TPlanViewOf<15>& plan, TPlanDrawing& drawing,
                           TEditModes& modes, const TViewPages& pages, const TDockSite& dock,
                           kv::TCommands& commands, TFormWidgets& widgets, const TFormState& state,
                           TMemberInput& input)
    : fWindow(window), fPlan(plan), fDrawing(drawing), fModes(modes), fPages(pages), fDock(dock),
      fCommands(commands), fWidgets(widgets), fState(state), fInput(input) {}

// Has to run after TheView exists and before PopupMenu1 is needed. The event filter copes with a
// null PopupMenu1 until then.
void TPlanEditing::Build(const std::function<void(const TMenuRow&)>& runRow) {
    auto* filter = new TMouseFilter(*this, &fWindow, fWidgets, fWidgets.TheView);
    // The same filter sits on the plan and on the application. Qt asks the application's filters
    // first, and a true result there ends the event, so nothing the filter takes is handled a
    // second time through the plan's own filter.
    fWidgets.TheView->installEventFilter(filter);
    // Without tracking Qt sends move events only while a button is held, so TheViewMouseMove runs
    // during drags and not for each movement over the plan.
    fWidgets.TheView->setMouseTracking(false);
    qApp->installEventFilter(filter);

    fWidgets.PopupMenu1 = new QMenu(&fWindow);
    fWidgets.PopupMenu1->setObjectName("PopupMenu1");
    // Its items run the commands of their rows (also while a run holds the
    // menu's commands, as the plan's own clicks do).
    for (const TMenuRow& r : PlanPopupRows()) {
        // Only item rows have a command to set; the other kinds of row just shape the menu that
        // BuildMenus makes from the same table.
        if (r.Kind != TMenuKind::Item) continue;
        const QString name = QString::fromLatin1(r.Name);
        // runRow is copied into the lambda but the row is held by reference, so the table behind
        // PlanPopupRows must outlive the commands.
        fCommands.Set(name, [runRow, &r] { runRow(r); });
        fCommands.RunWhileHeld(name);
    }
    fCommands.BuildMenus(fWidgets.PopupMenu1, &fWindow, PlanPopupRows(),
                         [](const TMenuRow&, QMenu*, QAction*) {});
}

// Returns true when the key is used up and false when it may go on to the focused control. Page
// Up, Page Down and Delete first ask the matching action, so a key does nothing its menu command
// could not do at that moment, and then passes through.
bool TPlanEditing::KeyDown(int Key, Qt::KeyboardModifiers /*Shift*/) {
    // While the calculation runs the plan takes no keys: the run reads the
    // tables an edit would change.
    if (fState.bCalcRunning) return true;
    switch (Key) {
    case Qt::Key_Escape:
        // Passing false ends only the groups whose selection count is above zero. Escape counts as
        // used even when nothing was selected.
        SelectEnd(false, 0);
        return true;
    case Qt::Key_PageUp:
        if (!fCommands.Action("ZoomIn1")->isEnabled()) return false;
        fModes.ZoomBy(1);
        return true;
    case Qt::Key_PageDown:
        if (!fCommands.Action("ZoomOut1")->isEnabled()) return false;
        fModes.ZoomBy(-1);
        return true;
    case Qt::Key_Delete:
        if (!fCommands.Action("DelMemb1")->isEnabled()) return false;
        DeleteMemb();
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Hit tests
// ---------------------------------------------------------------------------

bool TPlanEditing::HitNode(int X, int Y, int& hx, int& hy) const {
    // Returns the grid indexes of the point under the pixel, or false with both set to -1. A hit
    // says nothing about the node state: points with state -1 are found too, and the callers check
    // for them.
    hx = hy = -1;
    // In these two sub-modes the crossing of the axes itself is the target. Everywhere else the
    // target is the pixel position stored in the point's link record, which need not be the
    // crossing.
    const bool crossings = Modes().ViewMode() == kModeNode &&
                           (Modes().NodeView() == kNodeModeState || Modes().NodeView() == kNodeModeSame);
    // The tolerance is compared with less-than on both axes, so it spans a square: in the node
    // mode up to 5 pixels off still hits. With a ColScale of 4 the other modes also get 6, and a
    // larger ColScale widens the target.
    const int t = Modes().ViewMode() == kModeNode ? 6 : Plan().ColScale + 2;
    for (int x = 0; x <= LastAxis(0); ++x) {
        for (int y = 0; y <= LastAxis(1); ++y) {
            int px, py;
            if (crossings) {
                // Points with a positive code are passed over in the state sub-mode but stay
                // reachable in the sameness sub-mode.
                if (Modes().NodeView() == kNodeModeState && SameCode(x, y) > 0) continue;
                px = Drawing().AxisPix[x];
                // X and Y axes share one pixel array, with the Y axes starting at kYAxisNameBase.
                py = Drawing().AxisPix[kYAxisNameBase + y];
            } else {
                // Only a point where both axes are star axes is passed over. A point on a single
                // star axis can still be hit, which is why PressColumn and EndBeamLine test for
                // star axes again.
                if (IsStarAxis(0, x) && IsStarAxis(1, y)) continue;
                if (SameCode(x, y) > 0) continue;
                px = Link(x, y)[kLinkPixX];
                py = Link(x, y)[kLinkPixY];
            }
            if (std::abs(X - px) < t && std::abs(Y - py) < t) {
                // The first hit on an X axis ends that axis; a later axis wins.
                hx = x;
                hy = y;
                break;
            }
        }
    }
    // hx leaves -1 only together with hy, so testing one of them is enough.
    return hx >= 0;
}

// Finds the first girder whose line passes under the pixel and returns its start point, with hxy 0
// for X and 1 for Y. Where an X and a Y girder start at the same point and both match, the X
// girder wins. The outputs are set only when the result is true.
bool TPlanEditing::HitBeam(int X, int Y, int& hx, int& hy, int& hxy) const {
    for (int x = 0; x <= LastAxis(0); ++x) {
        for (int y = 0; y <= LastAxis(1); ++y) {
            const LinkRecord& s = Link(x, y);
            // Only a girder's start point holds its row, so points it merely passes fail the row
            // test and each girder is tried once, over its full length.
            const int rx = NodeInfo[x][y][kNodeBeamX];
            if (x < LastAxis(0) && ValidBeamRow(rx)) {
                // The span counts axis steps and is cut at the last axis: a start at 3 with span 4
                // and a last axis of 5 is tested from 3 to 5, which keeps the Link access inside
                // the grid.
                const int ex = std::min(x + BeamInfo[rx][kBeamSpan], LastAxis(0));
                const LinkRecord& e = Link(ex, y);
                if (kv::IsOnLine(s[kLinkPixX], s[kLinkPixY], e[kLinkPixX], e[kLinkPixY], X, Y)) {
                    hx = x, hy = y, hxy = 0;
                    return true;
                }
            }
            const int ry = NodeInfo[x][y][kNodeBeamY];
            if (y < LastAxis(1) && ValidBeamRow(ry)) {
                const int ey = std::min(y + BeamInfo[ry][kBeamSpan], LastAxis(1));
                const LinkRecord& e = Link(x, ey);
                if (kv::IsOnLine(s[kLinkPixX], s[kLinkPixY], e[kLinkPixX], e[kLinkPixY], X, Y)) {
                    hx = x, hy = y, hxy = 1;
                    return true;
                }
            }
        }
    }
    return false;
}

// Returns the index of the first span whose four corners enclose the pixel, or -1. nSpanList is
// the last index in use, hence the <=, and kSpanListCount guards the array.
int TPlanEditing::HitSpan(int X, int Y) const {
    for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
        const auto& s = SpanList[n];
        // Items 0 and 1 are the span's X axes and items 2 and 3 its Y axes. A span reaching
        // outside the present grid is skipped because its corners could not be read from the link
        // table.
        if (s[0] < 0 || s[1] > LastAxis(0) || s[2] < 0 || s[3] > LastAxis(1)) continue;
        const LinkRecord& ll = Link(s[0], s[2]);
        const LinkRecord& lr = Link(s[1], s[2]);
        const LinkRecord& ul = Link(s[0], s[3]);
        const LinkRecord& ur = Link(s[1], s[3]);
        // The corners go in as two pairs, the lower Y axis from left to right and then the upper
        // one likewise. This is not an order around the outline.
        if (kv::PtInQuad(X, Y, ll[kLinkPixX], ll[kLinkPixY], lr[kLinkPixX], lr[kLinkPixY], ul[kLinkPixX],
                         ul[kLinkPixY], ur[kLinkPixX], ur[kLinkPixY]))
            return n;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Press, drag, release
// ---------------------------------------------------------------------------

void TPlanEditing::TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    // The node sameness sub-mode takes no right button at all, so that press returns before any
    // state changes.
    const bool sameMode = Modes().ViewMode() == kModeNode && Modes().NodeView() == kNodeModeSame;
    if (fPages.ViewContents() != kPagePlan || !Plan().bReDraw || (sameMode && Button == Qt::RightButton))
        return;
    // A girder line left open by an earlier press is dropped here, so the next release cannot
    // finish it by mistake.
    BeamSwitch = false;
    bool selected = false; // a member was picked with the select button

    // Roles of the buttons.
    TPress p{};
    // With mouse setting 0 the left button edits and the right one selects. With setting 1 the
    // left button selects and no button has the input role. The roles are worked out once here, so
    // the Press methods need not know the setting.
    p.input = fState.nMouseStat == 0 && Button == Qt::LeftButton;
    p.select = (fState.nMouseStat == 0 && Button == Qt::RightButton) ||
               (fState.nMouseStat == 1 && Button == Qt::LeftButton);
    // In this sub-mode a press that got past the check above is an input, whatever the mouse
    // setting says.
    if (sameMode) {
        p.input = true;
        p.select = false;
    }
    p.shift = Shift.testFlag(Qt::ShiftModifier);
    // Plain left does not depend on the mouse setting. It is what starts bands and girder lines
    // and creates columns, so those work under setting 1 as well.
    p.plainLeft = Button == Qt::LeftButton && !p.shift;
    // The margin is the strip left of and above the plan, less one ColScale: with a margin of 40
    // and a ColScale of 4, an X below 36 is outside. EndBeamLine uses the same formula for the
    // release.
    p.margin = X < Drawing().ViewMarginX - Plan().ColScale || Y < Drawing().ViewMarginY - Plan().ColScale;

    p.hx = -1, p.hy = -1, p.span = -1;
    p.hit = false;
    // In the margin no hit test runs, so hit stays false and hx, hy and span stay -1.
    if (!p.margin) {
        if (Modes().ViewMode() == kModeColumn || Modes().ViewMode() == kModeBeam ||
            Modes().ViewMode() == kModeNode || Modes().ViewMode() == kModeMat)
            p.hit = HitNode(X, Y, p.hx, p.hy);
        else if (Modes().ViewMode() == kModeSubFrame)
            p.hit = (p.span = HitSpan(X, Y)) >= 0;
    }
    // The Press methods return whether a rubber band may start from this press. Mat mode has none,
    // so its method returns nothing.
    bool band = false;

    switch (Modes().ViewMode()) {
    case kModeColumn:
        band = PressColumn(p, selected);
        break;
    case kModeBeam:
        band = PressBeam(p, X, Y, selected);
        break;
    case kModeSubFrame:
        band = PressSubFrame(p, selected);
        break;
    case kModeNode:
        band = PressNode(p, selected);
        break;
    case kModeMat:
        PressMat(p, X, Y);
        break;
    default:
        break;
    }

    // The comparison relies on the numeric order of the mode constants. The node state sub-mode is
    // left out because a press there switches a point instead of selecting.
    if (band && Modes().ViewMode() <= kModeNode &&
        !(Modes().ViewMode() == kModeNode && Modes().NodeView() == kNodeModeState)) {
        DragRectSwitch = true;
        // Both corners start at the press, so the first move has a matching old rectangle to take
        // away.
        DragInit = DragOld = QPoint(X, Y);
        kv::TCanvas& cv = Drawing().ViewCanvas();
        cv.Brush.Style = kv::bsClear;
        cv.Pen.Style = kv::psSolid;
        cv.MoveTo(X, Y);
    }
    fWidgets.TheView->update();
    fModes.SetStat();
    // Read later by the event filter through AutoPopup, when the context menu event arrives.
    fAutoPopup = !selected;
}

bool TPlanEditing::PressColumn(const TPress& p, bool& selected) {
    const int hx = p.hx, hy = p.hy;
    // Nothing under the pixel: a plain left press may open a band, any other press does nothing
    // and keeps the selection.
    if (!p.hit) return p.plainLeft;
    if (Link(hx, hy)[kLinkColumn] != 0) {
        if (p.input && !p.shift) {
            // The old selection must go before the new mark is set, because SelectEnd resets every
            // column mark that is 2. The column is then the only one selected when its input
            // opens.
            SelectEnd(false, 0);
            Link(hx, hy)[kLinkColumn] = 2;
            Plan().SelectMembX = hx;
            Plan().SelectMembY = hy;
            // As used here, the flag -2 draws a member as selected, 0 draws it normally, and
            // DeleteMemb passes -1 for a member about to go.
            Drawing().DrawColumn(hx, hy, -2);
            ++Plan().SelectCol;
            fInput.InputColumn();
        } else if (p.select) {
            // Columns and girders are not selected together: a first column drops selected girders
            // even with Shift. Otherwise Shift adds to the selected columns and a press without it
            // starts afresh.
            if ((Plan().SelectCol == 0 && Plan().SelectBeam > 0) || (Plan().SelectCol > 0 && !p.shift))
                SelectEnd(false, 0);
            Link(hx, hy)[kLinkColumn] = 2;
            Plan().SelectMembX = hx;
            Plan().SelectMembY = hy;
            Drawing().DrawColumn(hx, hy, -2);
            ++Plan().SelectCol;
            selected = true;
            // The tool window is told of the pick so that its list follows the plan; it is looked
            // at only while shown.
            if (fDock.ToolShown() && ToolDlg) ToolDlg->SetSelectCol(hx, hy);
        }
    } else if (p.plainLeft) {
        // An empty point creates a column. The state and the star axes are checked here so the
        // user gets a reason, since MakeColumn refuses both without a message.
        SelectEnd(false, 0);
        if (NodeInfo[hx][hy][kNodeState] == -1)
            kv::ShowWarning(QStringLiteral("無効な節点です"));
        else if (IsStarAxis(0, hx) || IsStarAxis(1, hy))
            kv::ShowWarning(QStringLiteral("片持梁の先端軸上に柱を作成することはできません"));
        else
            MakeColumn(hx, hy, true, -1);
    }
    return false;
}

bool TPlanEditing::PressBeam(const TPress& p, int X, int Y, bool& selected) {
    if (p.margin) return p.plainLeft;
    // A node takes precedence over a girder running through it: a plain left press there starts a
    // new girder line, and the member is made only on release, in EndBeamLine.
    if (p.hit && p.plainLeft) {
        BeamSwitch = true;
        BeamInit = BeamOld = QPoint(X, Y);
        // BeamStart holds grid indexes, while BeamInit and BeamOld hold pixels for drawing.
        BeamStart = QPoint(p.hx, p.hy);
        kv::TCanvas& cv = Drawing().ViewCanvas();
        cv.Pen.Style = kv::psSolid;
        cv.MoveTo(X, Y);
        return false;
    }
    int bx, by, bxy;
    if (!HitBeam(X, Y, bx, by, bxy)) return true;
    if (p.input && !p.shift) {
        SelectEnd(false, 0);
        // The direction is added to the X item, so the Y item must follow it directly. Only the
        // start point's mark becomes 2 and the points passed keep 1, which lets DeleteMemb and
        // SelectEnd find each girder once.
        Link(bx, by)[kLinkOutX + bxy] = 2;
        Plan().SelectMembX = bx;
        Plan().SelectMembY = by;
        Plan().SelectBeamXY = bxy;
        Drawing().DrawBeam(bx, by, -2, bxy);
        ++Plan().SelectBeam;
        fInput.InputBeam();
    } else if (p.select) {
        // The same rule as for columns, the other way round: the first girder drops selected
        // columns, and later ones are added only with Shift.
        if ((Plan().SelectBeam == 0 && Plan().SelectCol > 0) || (Plan().SelectBeam > 0 && !p.shift))
            SelectEnd(false, 0);
        Link(bx, by)[kLinkOutX + bxy] = 2;
        Plan().SelectMembX = bx;
        Plan().SelectMembY = by;
        Plan().SelectBeamXY = bxy;
        Drawing().DrawBeam(bx, by, -2, bxy);
        ++Plan().SelectBeam;
        selected = true;
        if (fDock.ToolShown() && ToolDlg) ToolDlg->SetSelectBeam(bx, by, bxy);
    }
    return false;
}

bool TPlanEditing::PressSubFrame(const TPress& p, bool& selected) {
    const int span = p.span;
    // HitSpan has already run in TheViewMouseDown, so a hit here means span is a usable index into
    // SpanList.
    if (!p.hit) return p.plainLeft;
    if (p.input && !p.shift) {
        // Item 4 of a span is its selection mark, 2 for selected and 0 for not.
        SpanList[span][4] = 2;
        // For spans SelectMembX holds the index in SpanList, not an axis.
        Plan().SelectMembX = span;
        Drawing().DrawSubFrame(span, -2);
        ++Plan().SelectSubFrame;
        fInput.InputSubFrame();
    } else if (p.select) {
        if (Plan().SelectSubFrame > 0 && !p.shift) SelectEnd(false, 0);
        SpanList[span][4] = 2;
        Plan().SelectMembX = span;
        Drawing().DrawSubFrame(span, -2);
        ++Plan().SelectSubFrame;
        selected = true;
        if (fDock.ToolShown() && ToolDlg) ToolDlg->SetSelectSubFrame(span);
    }
    return false;
}

bool TPlanEditing::PressNode(const TPress& p, bool& selected) {
    const int hx = p.hx, hy = p.hy;
    // A miss never starts a band in the state sub-mode, where a press is meant for a single point.
    if (!p.hit) return p.plainLeft && Modes().NodeView() != kNodeModeState;
    if (Modes().NodeView() == kNodeModeState) {
        // False means the switch was refused and a warning may have been shown, so nothing needs
        // recomputing. After a true result the floor data follows first and the point is drawn
        // from the new state.
        if (ModifyNodeCondition(hx, hy)) {
            UpdateFloor();
            Drawing().DrawNode(hx, hy, 0);
            // A new node splits the girders over it: both lists change.
            if (fDock.ToolShown() && ToolDlg) {
                ToolDlg->UpdateSubFrame();
                ToolDlg->UpdateBeam();
            }
        }
        return false;
    }
    const int state = NodeInfo[hx][hy][kNodeState];
    // Which points a sub-mode accepts: the support sub-mode only state 0, the base sub-mode any
    // point, the others any point that is a node. With state 1, for example, a press does nothing
    // in the support sub-mode but works in the others.
    const bool fits = Modes().NodeView() == kNodeModeSupport ? state == 0
                      : Modes().NodeView() == kNodeModeBase  ? true
                                                             : state != -1;
    if (!fits) return false;
    if (p.input && !p.shift) {
        SelectEnd(false, 0);
        // Nodes borrow the column mark and the column count for their selection. SelectEnd
        // therefore cannot just write 1 back and looks in NodeInfo whether the point has a column.
        Link(hx, hy)[kLinkColumn] = 2;
        Plan().SelectMembX = hx;
        Plan().SelectMembY = hy;
        Drawing().DrawNode(hx, hy, -2);
        ++Plan().SelectCol;
        // The sub-mode tells the input which node data to ask for.
        fInput.RunNodeInput(Modes().NodeView());
    } else if (p.select) {
        if (Plan().SelectCol > 0 && !p.shift) SelectEnd(false, 0);
        Link(hx, hy)[kLinkColumn] = 2;
        Plan().SelectMembX = hx;
        Plan().SelectMembY = hy;
        Drawing().DrawNode(hx, hy, -2);
        ++Plan().SelectCol;
        selected = true;
        if (fDock.ToolShown() && ToolDlg) ToolDlg->SetSelectNode(hx, hy);
    }
    return false;
}

// Mat mode has no selection: a plain left press switches a flag at once and draws the member
// again. A node under the pixel wins over a girder, and outside the members view such a press
// changes nothing.
void TPlanEditing::PressMat(const TPress& p, int X, int Y) {
    const int hx = p.hx, hy = p.hy;
    if (!p.plainLeft || p.margin) return;
    if (p.hit) {
        if (Modes().MatView() == kMatModeMembers) {
            // Switches the item between 0 and 1. The cast is needed because the sum is computed as
            // int and the table stores 16 bits.
            NodeInfo[hx][hy][kNodeColumnOut] =
                static_cast<int16_t>((NodeInfo[hx][hy][kNodeColumnOut] + 1) % 2);
            Drawing().DrawColumn(hx, hy, 0);
            RaiseCounters({&nModify, &nModGeom, &nModMat});
        }
    } else {
        int bx, by, bxy;
        if (HitBeam(X, Y, bx, by, bxy)) {
            // The members view switches one pair of flags and the other mat view the second pair,
            // with the direction choosing X or Y within it. The flag lies at the girder's start
            // point, where HitBeam reports it.
            int16_t& item =
                NodeInfo[bx][by]
                        [(Modes().MatView() == kMatModeMembers ? kNodeBeamOutX : kNodeBeamOut2X) + bxy];
            item = static_cast<int16_t>((item + 1) % 2);
            Drawing().DrawBeam(bx, by, 0, bxy);
            RaiseCounters({&nModify, &nModGeom, &nModMat});
        }
    }
}

void TPlanEditing::TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    // While the plan is not ready to draw there is no valid picture to draw the line or band on.
    if (!Plan().bReDraw) return;
    kv::TCanvas& cv = Drawing().ViewCanvas();
    if (BeamSwitch) {
        QPoint end(X, Y);
        // Shift holds the line level or upright through its start, along the longer distance. From
        // (100, 100) with the cursor at (160, 120), 60 beats 20 and the end becomes (160, 100).
        if (Shift.testFlag(Qt::ShiftModifier)) {
            if (std::abs(BeamInit.x() - X) > std::abs(BeamInit.y() - Y))
                end.setY(BeamInit.y());
            else
                end.setX(BeamInit.x());
        }
        // In XOR mode drawing the same line twice restores the picture. The old line is therefore
        // drawn again to remove it, then the new one is drawn, with no need to redraw the plan
        // beneath.
        cv.Pen.Mode = kv::pmXor;
        cv.Pen.Color = kv::ToTColor(Drawing().NodeColor);
        cv.MoveTo(BeamInit.x(), BeamInit.y());
        cv.LineTo(BeamOld.x(), BeamOld.y());
        cv.MoveTo(BeamInit.x(), BeamInit.y());
        cv.LineTo(end.x(), end.y());
        // Must be exactly the end just drawn, as the next move or the release removes the line by
        // repeating it.
        BeamOld = end;
        fWidgets.TheView->update();
    } else if (DragRectSwitch) {
        cv.Pen.Mode = kv::pmXor;
        cv.Pen.Color = kv::ToTColor(Drawing().NodeColor);
        cv.Brush.Style = kv::bsClear;
        // The same XOR pair as for the girder line: the previous rectangle is removed, the present
        // one drawn. The clear brush keeps it to an outline.
        cv.Rectangle(DragInit.x(), DragInit.y(), DragOld.x(), DragOld.y());
        cv.Rectangle(DragInit.x(), DragInit.y(), X, Y);
        DragOld = QPoint(X, Y);
        fWidgets.TheView->update();
    }
}

void TPlanEditing::TheViewMouseUp(Qt::MouseButton /*Button*/, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
    if (!Plan().bReDraw) return;
    // The release works by the drag that is open, not by the button. The girder line is asked
    // first, so a press that opened one is not also taken as a band.
    if (BeamSwitch) {
        EndBeamLine(X, Y);
        return;
    }
    if (!DragRectSwitch) return;
    EndRubberBand(X, Y);
}

void TPlanEditing::EndBeamLine(int X, int Y) {
    kv::TCanvas& cv = Drawing().ViewCanvas();
    BeamSwitch = false;
    // A release less than 3 pixels from the press in both directions is a click, not a line:
    // nothing is created and no warning appears. The pen goes back to copy mode on each way out,
    // since a move may have left it in XOR.
    if (std::abs(X - BeamInit.x()) < 3 && std::abs(Y - BeamInit.y()) < 3) {
        cv.Pen.Mode = kv::pmCopy;
        return;
    }
    // The editing mode can have changed between press and release; a girder is made only if it is
    // still the girder mode.
    if (Modes().ViewMode() != kModeBeam) {
        cv.Pen.Mode = kv::pmCopy;
        return;
    }
    // The trial line is removed before any member is drawn, and copy mode is set again so that
    // DrawBeam does not draw in XOR.
    cv.Pen.Mode = kv::pmXor;
    cv.Pen.Color = kv::ToTColor(Drawing().NodeColor);
    cv.MoveTo(BeamInit.x(), BeamInit.y());
    cv.LineTo(BeamOld.x(), BeamOld.y());
    cv.Pen.Mode = kv::pmCopy;
    fWidgets.TheView->update();

    int ex = -1, ey = -1;
    const bool margin =
        X < Drawing().ViewMarginX - Plan().ColScale || Y < Drawing().ViewMarginY - Plan().ColScale;
    bool ok = !margin && HitNode(X, Y, ex, ey);
    int sx = BeamStart.x(), sy = BeamStart.y();
    // A line that returns to its own start node cannot span anything and ends in the general
    // warning below.
    if (ok && ex == sx && ey == sy) ok = false;
    // Diagonal neighbours across a node sameness: step to the source.
    if (ok && nOptB > 0 && std::abs(ex - sx) == 1 && std::abs(ey - sy) == 1) {
        // Turns a negative sameness code into a step to the neighbouring point: -1 goes up one X
        // axis, -2 down one, -3 down one Y axis and -4 up one. Other codes leave the point where
        // it is.
        auto toSource = [](int code, int& x, int& y) {
            switch (code) {
            case -1:
                ++x;
                break;
            case -2:
                --x;
                break;
            case -3:
                --y;
                break;
            case -4:
                ++y;
                break;
            default:
                break;
            }
        };
        // Exactly one end may be moved. From (2, 3) with code 0 to (3, 4) with code -3, the end
        // steps to (3, 3) and an X girder from 2 to 3 results. If both ends have a code, or
        // neither has, the diagonal is refused.
        const int se = SameCode(ex, ey), ss = SameCode(sx, sy);
        if (se == 0 && ss < 0)
            toSource(ss, sx, sy);
        else if (se < 0 && ss == 0)
            toSource(se, ex, ey);
        else
            ok = false;
    }
    if (ok) {
        // Equal Y indexes make an X girder and equal X indexes a Y girder. A line that is still
        // diagonal cannot be made.
        if (sy == ey) {
            // MakeBeam walks upward, so the ends are put in order: dragging from axis 4 back to
            // axis 1 gives the same girders as from 1 to 4.
            const int a = std::min(sx, ex), b = std::max(sx, ex);
            if (NodeInfo[sx][sy][kNodeState] == -1 || NodeInfo[ex][ey][kNodeState] == -1)
                kv::ShowWarning(QStringLiteral("始端または終端が無効な節点です"));
            else if (IsStarAxis(1, sy))
                kv::ShowWarning(QStringLiteral("片持梁の先端軸上に大梁を作成することはできません"));
            else
                MakeBeam(0, sy, a, b, true, -1);
        } else if (sx == ex) {
            const int a = std::min(sy, ey), b = std::max(sy, ey);
            if (NodeInfo[sx][sy][kNodeState] == -1 || NodeInfo[ex][ey][kNodeState] == -1)
                kv::ShowWarning(QStringLiteral("始端または終端が無効な節点です"));
            else if (IsStarAxis(0, sx))
                kv::ShowWarning(QStringLiteral("片持梁の先端軸上に大梁を作成することはできません"));
            else
                MakeBeam(1, sx, a, b, true, -1);
        } else {
            ok = false;
        }
    }
    // The specific warnings above leave ok true, so the user sees one message and not two.
    if (!ok) kv::ShowWarning(QStringLiteral("梁を作成できません"));
}

void TPlanEditing::EndRubberBand(int X, int Y) {
    kv::TCanvas& cv = Drawing().ViewCanvas();
    DragRectSwitch = false;
    // The same 3 pixel rule as for the girder line: a smaller movement is a click and leaves the
    // selection as it is.
    if (std::abs(X - DragInit.x()) < 3 && std::abs(Y - DragInit.y()) < 3) {
        cv.Pen.Mode = kv::pmCopy;
        return;
    }
    // Removes the last band by repeating it, then puts pen and brush back so the members below are
    // drawn normally.
    cv.Pen.Mode = kv::pmXor;
    cv.Pen.Color = kv::ToTColor(Drawing().NodeColor);
    cv.Brush.Style = kv::bsClear;
    cv.Rectangle(DragInit.x(), DragInit.y(), DragOld.x(), DragOld.y());
    cv.Pen.Mode = kv::pmCopy;
    cv.Brush.Style = kv::bsSolid;
    // Sorting the corners lets the band be pulled in any direction.
    const int x1 = std::min(DragInit.x(), X), x2 = std::max(DragInit.x(), X);
    const int y1 = std::min(DragInit.y(), Y), y2 = std::max(DragInit.y(), Y);
    // A band replaces the selection. This must come before the loops, because SelectEnd would take
    // back marks already set to 2.
    SelectEnd(false, 0);
    // Strict on all four sides, so a point exactly on the edge is outside. It is used for columns,
    // nodes, span corners and girder ends.
    auto inside = [&](const LinkRecord& l) {
        return x1 < l[kLinkPixX] && l[kLinkPixX] < x2 && y1 < l[kLinkPixY] && l[kLinkPixY] < y2;
    };
    // Used for girder starts only, which may also lie on the edge of the band.
    auto onOrInside = [&](const LinkRecord& l) {
        return x1 <= l[kLinkPixX] && l[kLinkPixX] <= x2 && y1 <= l[kLinkPixY] && l[kLinkPixY] <= y2;
    };

    switch (Modes().ViewMode()) {
    case kModeColumn:
    case kModeNode:
        for (int x = 0; x <= LastAxis(0); ++x)
            for (int y = 0; y <= LastAxis(1); ++y) {
                LinkRecord& l = Link(x, y);
                if (!inside(l)) continue;
                if (Modes().ViewMode() == kModeColumn) {
                    // In the column mode points without a column are passed over, and in the node
                    // mode points that are no nodes.
                    if (l[kLinkColumn] == 0) continue;
                    l[kLinkColumn] = 2;
                    Drawing().DrawColumn(x, y, -2);
                    if (fDock.ToolShown() && ToolDlg) ToolDlg->SetSelectCol(x, y);
                } else {
                    if (NodeInfo[x][y][kNodeState] == -1) continue;
                    l[kLinkColumn] = 2;
                    Drawing().DrawNode(x, y, -2);
                }
                ++Plan().SelectCol;
                // After the loop these hold the last point selected, as after a single pick.
                Plan().SelectMembX = x;
                Plan().SelectMembY = y;
            }
        break;
    case kModeBeam:
        for (int x = 0; x <= LastAxis(0); ++x)
            for (int y = 0; y <= LastAxis(1); ++y) {
                LinkRecord& l = Link(x, y);
                // A girder is selected when its start is in or on the band and its far end
                // strictly inside. One that only crosses the band stays unselected.
                if (!onOrInside(l)) continue;
                for (int xy = 0; xy < 2; ++xy) {
                    const int r = NodeInfo[x][y][kNodeBeamX + xy];
                    // No girder starts on the last axis of its own direction, but one of the other
                    // direction can, so this skips the direction and not the point.
                    if (xy == 0 ? x >= LastAxis(0) : y >= LastAxis(1)) continue;
                    if (!ValidBeamRow(r)) continue;
                    const int ex = xy == 0 ? std::min(x + BeamInfo[r][kBeamSpan], LastAxis(0)) : x;
                    const int ey = xy == 1 ? std::min(y + BeamInfo[r][kBeamSpan], LastAxis(1)) : y;
                    if (!inside(Link(ex, ey))) continue;
                    Plan().SelectMembX = x;
                    Plan().SelectMembY = y;
                    Plan().SelectBeamXY = xy;
                    l[kLinkOutX + xy] = 2;
                    Drawing().DrawBeam(x, y, -2, xy);
                    ++Plan().SelectBeam;
                    if (fDock.ToolShown() && ToolDlg) ToolDlg->SetSelectBeam(x, y, xy);
                }
            }
        break;
    case kModeSubFrame:
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[n];
            if (s[0] < 0 || s[1] > LastAxis(0) || s[2] < 0 || s[3] > LastAxis(1)) continue;
            // All four corners must be strictly inside, so a band over part of a bay selects
            // nothing.
            if (!inside(Link(s[0], s[2])) || !inside(Link(s[1], s[2])) || !inside(Link(s[0], s[3])) ||
                !inside(Link(s[1], s[3])))
                continue;
            s[4] = 2;
            Plan().SelectMembX = n;
            Drawing().DrawSubFrame(n, -2);
            ++Plan().SelectSubFrame;
            if (fDock.ToolShown() && ToolDlg) ToolDlg->SetSelectSubFrame(n);
        }
        break;
    default:
        break;
    }
    fWidgets.TheView->update();
    fModes.SetStat();
}

// Only the flags are dropped. Nothing is created, selected or drawn, and the next release finds no
// open drag.
void TPlanEditing::ForgetDrags() {
    BeamSwitch = false;
    DragRectSwitch = false;
}

// ---------------------------------------------------------------------------
// Columns and girders
// ---------------------------------------------------------------------------

bool TPlanEditing::MakeColumn(int nx, int ny, bool bDraw, int nIndex) {
    // Returns true only when a column was made. A point outside the grid, one that is no node, one
    // with a column and one on a star axis are refused silently; a missing column mark and a full
    // table give a warning.
    if (nx < 0 || nx > LastAxis(0) || ny < 0 || ny > LastAxis(1)) return false;
    if (NodeInfo[nx][ny][kNodeState] == -1 || NodeInfo[nx][ny][kNodeColumn] >= 0 || IsStarAxis(0, nx) ||
        IsStarAxis(1, ny))
        return false;
    if (fPlaceColMark == -1) {
        kv::ShowWarning(QStringLiteral("柱リストを定義してください"));
        return false;
    }
    // The argument picks the table: 1 for columns, 0 for girders as in MakeBeam.
    const int row = fInput.FindFreeMemberRow(1);
    if (row < 0) {
        kv::ShowWarning(kColumnFull);
        return false;
    }
    NodeInfo[nx][ny][kNodeColumn] = static_cast<int16_t>(row);
    ColumnRow& c = ColumnInfo[row];
    // The row may have served an earlier column, so all its items are set anew. The section is
    // written last because it must survive the fills.
    std::fill(c.begin(), c.begin() + 3, int16_t(-1));
    std::fill(c.begin() + 3, c.end(), int16_t(0));
    c[kColWeight] = 100;
    std::fill(c.begin() + 24, c.begin() + 30, int16_t(-1));
    // An nIndex of -1 stands for the mark chosen for placing; any other value is used as the
    // section itself.
    c[kColSection] = static_cast<int16_t>(nIndex == -1 ? fPlaceColMark : nIndex);
    Link(nx, ny)[kLinkColumn] = 1;
    ++nColumnNum;
    // Follows the highest row used and is never lowered here, so a reused lower row leaves it
    // alone.
    nColumnInfo = static_cast<int16_t>(std::max<int>(nColumnInfo, row));
    if (bDraw) {
        Drawing().DrawColumn(nx, ny, 0);
        fWidgets.TheView->update();
    }
    RaiseCounters({&nModify, &nModGeom, &nModPre, &nModCalc});
    fModes.UpdateStatusBar();
    // A caller that passes its own section gets no refresh of the tool window from here.
    if (nIndex == -1 && fDock.ToolShown() && ToolDlg) ToolDlg->UpdateCol();
    return true;
}

// KVW2 places its beams by the same walk (walltype/mainwin/PlanEditing.cpp)
// and the two stay apart: a KV6 girder row has more items to start (wall,
// brace, load, weight 100, the three items from 41), its mark default is
// nPlaceBeamMark and its warnings are KV6's own texts.
bool TPlanEditing::MakeBeam(int xy, int n0, int n1, int n2, bool bDraw, int nIndex) {
    if (fPlaceBeamMark == -1) {
        kv::ShowWarning(QStringLiteral("大梁リストを定義してください"));
        return false;
    }
    const int last = xy == 0 ? LastAxis(0) : LastAxis(1);
    if (n0 < 0 || n0 > (xy == 0 ? LastAxis(1) : LastAxis(0))) return false;
    // The range is cut to the grid, so a caller may pass ends beyond it. The cross axis n0 is not
    // cut but refused when it lies outside.
    n1 = std::max(n1, 0);
    n2 = std::min(n2, last);
    // Point k of the line, read along X for X girders and along Y for Y girders.
    auto node = [&](int k) -> GridPoint& { return xy == 0 ? NodeInfo[k][n0] : NodeInfo[n0][k]; };
    auto link = [&](int k) -> LinkRecord& { return xy == 0 ? Link(k, n0) : Link(n0, k); };
    // Leave and arrive are the two halves of a girder's trace: leave is set at its start, arrive
    // at its end, and both at each point it passes.
    const int leave = xy == 0 ? kLinkOutX : kLinkOutY, arrive = xy == 0 ? kLinkInX : kLinkInY;
    const int crossLeave = xy == 0 ? kLinkOutY : kLinkOutX, crossArrive = xy == 0 ? kLinkInY : kLinkInX;
    const int item = xy == 0 ? kNodeBeamX : kNodeBeamY;

    int created = 0;
    bool full = false;
    int s = n1;
    // Each round makes one girder from the next node with nothing leaving it to the following node
    // with nothing arriving. With nodes at 0, 1, 3 and 4, no node at 2 and nothing crossing there,
    // a line from 0 to 4 gives 0-1, 1-3 with span 2, and 3-4. Stretches that already have a girder
    // are passed over.
    while (s <= n2) {
        int b = -1;
        for (int k = s; k <= n2; ++k) {
            if (node(k)[kNodeState] != -1 && link(k)[leave] == 0) {
                b = k;
                break;
            }
        }
        if (b < 0) break;
        int c = -1;
        bool blocked = false;
        for (int k = b + 1; k <= n2; ++k) {
            // The crossing direction having both marks at a point that is no node means a girder
            // runs through without a joint. The search goes on behind that point, so the stretch
            // across it stays empty.
            if (node(k)[kNodeState] == -1 && link(k)[crossLeave] == 1 && link(k)[crossArrive] == 1) {
                // A girder across this point that is no node: this one cannot pass.
                s = k + 1;
                blocked = true;
                break;
            }
            if (node(k)[kNodeState] != -1 && link(k)[arrive] == 0) {
                c = k;
                break;
            }
        }
        if (blocked) continue;
        if (c < 0) break;
        const int row = fInput.FindFreeMemberRow(0);
        // The girders made so far stay. Only the rest of the line is given up.
        if (row < 0) {
            kv::ShowWarning(xy == 0 ? kBeamFullX : kBeamFullY);
            full = true;
            break;
        }
        node(b)[item] = static_cast<int16_t>(row);
        BeamRow& r = BeamInfo[row];
        std::fill(r.begin() + 1, r.end(), int16_t(0));
        r[kBeamWall] = -1;
        r[kBeamBrace] = -1;
        r[kBeamLoad] = -1;
        r[kBeamWeight] = 100;
        std::fill(r.begin() + 41, r.begin() + 44, int16_t(-1));
        r[kBeamSection] = static_cast<int16_t>(nIndex == -1 ? fPlaceBeamMark : nIndex);
        // Counted in axis steps, not in nodes, so points without a node in between count too.
        r[kBeamSpan] = static_cast<int16_t>(c - b);
        link(b)[leave] = 1;
        link(c)[arrive] = 1;
        // These two marks at the points passed are what the crossing test above finds when a
        // girder of the other direction is tried later.
        for (int k = b + 1; k < c; ++k) {
            link(k)[leave] = 1;
            link(k)[arrive] = 1;
        }
        ++nBeamNum;
        nBeamInfo = static_cast<int16_t>(std::max<int>(nBeamInfo, row));
        if (bDraw) {
            if (xy == 0)
                Drawing().DrawBeam(b, n0, 0, 0);
            else
                Drawing().DrawBeam(n0, b, 0, 1);
        }
        // Raised once per girder, while the counters after the loop rise once per call.
        ++nModMemb;
        ++created;
        // The end of this girder is the start of the next, so a long line becomes a chain joined
        // at the nodes.
        s = c;
        if (c == n2) break;
    }
    if (bDraw) fWidgets.TheView->update();
    // If the table was full from the start nothing changed, so no change counter is raised. If it
    // ran out midway the counters rise, but the result is still false.
    if (full && created == 0) return false;
    RaiseCounters({&nModify, &nModGeom, &nModPre, &nModCalc});
    fModes.UpdateStatusBar();
    if (nIndex == -1 && fDock.ToolShown() && ToolDlg) ToolDlg->UpdateBeam();
    return !full;
}

// KVW2 toggles its points by the same steps (walltype/mainwin/
// PlanEditing.cpp) and the two stay apart: KV6 also refuses a point with a
// column or one that others are made the same as, looks at girder starts
// only off the last axes, and words its warnings "…があるため無効化できません".
bool TPlanEditing::ModifyNodeCondition(int nx, int ny) {
    // Returns true when the point was switched and false when that was refused. Drawing the point
    // and updating the floors are left to the caller, as PressNode does.
    if (nx < 0 || nx > LastAxis(0) || ny < 0 || ny > LastAxis(1)) return false;
    GridPoint& p = NodeInfo[nx][ny];
    int changed = 0;
    // Taking a node away is refused while anything depends on it. The checks run from column to
    // girder start, sameness and girder end, and the first that applies gives the warning.
    if (p[kNodeState] != -1) {
        if (p[kNodeColumn] >= 0) {
            kv::ShowWarning(QStringLiteral("節点に柱があるため無効化できません"));
            return false;
        }
        // Starts are looked for only where a girder can start: an X girder not on the last X axis,
        // a Y girder not on the last Y axis.
        if ((nx < LastAxis(0) && p[kNodeBeamX] >= 0) || (ny < LastAxis(1) && p[kNodeBeamY] >= 0)) {
            kv::ShowWarning(QStringLiteral("節点に梁の始端があるため無効化できません"));
            return false;
        }
        if (SameCode(nx, ny) != 0) {
            kv::ShowWarning(QStringLiteral("節点の同一化先は無効化できません"));
            return false;
        }
        if (kv::BeamEndsAt(nx, ny, NodeInfo, BeamInfo, kNodeBeamX, kBeamSpan)) {
            kv::ShowWarning(QStringLiteral("節点に梁の終端があるため無効化できません"));
            return false;
        }
        kv::SetShort(changed, p[kNodeState], -1);
    } else {
        // The girders that pass over the point are split there.  Their second
        // parts need rows: find them before anything changes.
        int xi = -1, yj = -1;
        // Looks for a girder that starts before the point and ends beyond it. One from axis 1 with
        // span 3 reaches 4, so a point at 3 gives xi = 1, since 3 < 4. The Y loop does the same
        // along the other axis.
        for (int i = 0; i < nx && xi < 0; ++i) {
            const int r = NodeInfo[i][ny][kNodeBeamX];
            if (ValidBeamRow(r) && nx < i + BeamInfo[r][kBeamSpan]) xi = i;
        }
        for (int j = 0; j < ny && yj < 0; ++j) {
            const int r = NodeInfo[nx][j][kNodeBeamY];
            if (ValidBeamRow(r) && ny < j + BeamInfo[r][kBeamSpan]) yj = j;
        }
        const int need = (xi >= 0 ? 1 : 0) + (yj >= 0 ? 1 : 0);
        if (need > 0) {
            // MakeBeam would refuse without a mark, but only after the links below had been
            // cleared, so the same condition is tested in advance.
            if (fPlaceBeamMark == -1) {
                kv::ShowWarning(QStringLiteral("大梁リストを定義してください"));
                return false;
            }
            int free = FreeBeamRowCount();
            if (free < need) {
                (void)fInput.FindFreeMemberRow(0);
                // The row returned is not used here; what counts is the number of free rows after
                // the call.
                free = FreeBeamRowCount();
            }
            if (free < need) {
                // The X text appears when an X girder needs splitting and no row is left at all.
                // With two rows needed and one free, the Y text appears.
                kv::ShowWarning(xi >= 0 && free == 0 ? kBeamFullX : kBeamFullY);
                return false;
            }
        }
        // Must precede the MakeBeam calls, because a girder can only start at a point whose state
        // is not -1.
        kv::SetShort(changed, p[kNodeState], 0);
        if (xi >= 0) {
            const int r = NodeInfo[xi][ny][kNodeBeamX];
            const int end = xi + BeamInfo[r][kBeamSpan];
            // Clears the trace of the second part only. The arriving mark at the new node stays,
            // as the first part now ends there. For a girder from 1 to 4 split at 3, leave is
            // cleared at 3 and arrive at 4, so MakeBeam finds exactly the stretch 3-4 free.
            Link(nx, ny)[kLinkOutX] = 0;
            Link(end, ny)[kLinkInX] = 0;
            for (int k = nx + 1; k < end; ++k) Link(k, ny)[kLinkOutX] = Link(k, ny)[kLinkInX] = 0;
            // Not drawn here, and the second part takes the mark chosen for placing, not the
            // section of the girder being split.
            MakeBeam(0, ny, nx, end, false, -1);
            // The first part keeps its row and all its data and only gets shorter: in the example
            // its span goes from 3 to 2. The end was computed from the old span, so this comes
            // last.
            BeamInfo[r][kBeamSpan] = static_cast<int16_t>(nx - xi);
        }
        if (yj >= 0) {
            const int r = NodeInfo[nx][yj][kNodeBeamY];
            // The same split along Y, independent of the X one. A point crossed by two girders
            // goes through both blocks and uses two rows.
            const int end = yj + BeamInfo[r][kBeamSpan];
            Link(nx, ny)[kLinkOutY] = 0;
            Link(nx, end)[kLinkInY] = 0;
            for (int k = ny + 1; k < end; ++k) Link(nx, k)[kLinkOutY] = Link(nx, k)[kLinkInY] = 0;
            MakeBeam(1, nx, ny, end, false, -1);
            BeamInfo[r][kBeamSpan] = static_cast<int16_t>(ny - yj);
        }
    }
    if (changed > 0) RaiseCounters({&nModify, &nModCalc, &nModGeom, &nModPre});
    return true;
}

// Handles the one kind of member that the editing mode selects, and only after the user agrees.
// The marks of 2 say which members go; the counts only say whether there are any.
void TPlanEditing::DeleteMemb() {
    if (Modes().ViewMode() == kModeColumn && Plan().SelectCol > 0) {
        if (kv::AskYesNo(QStringLiteral("選択された柱を削除します"))) {
            for (int x = 0; x <= LastAxis(0); ++x)
                for (int y = 0; y <= LastAxis(1); ++y) {
                    if (Link(x, y)[kLinkColumn] != 2) continue;
                    // Drawn before the tables change, while the column's data can still be read.
                    Drawing().DrawColumn(x, y, -1);
                    Link(x, y)[kLinkColumn] = 0;
                    const int r = NodeInfo[x][y][kNodeColumn];
                    // A section of -1 frees the row for later use. The row itself stays in the
                    // table, so the other points' row numbers remain valid.
                    if (ValidColumnRow(r)) ColumnInfo[r][kColSection] = -1;
                    if (r >= 0) --nColumnNum;
                    NodeInfo[x][y][kNodeColumn] = -1;
                }
            Plan().SelectCol = 0;
            RaiseCounters({&nModify, &nModGeom, &nModPre, &nModCalc});
            if (fDock.ToolShown() && ToolDlg) ToolDlg->UpdateCol();
        }
    } else if (Modes().ViewMode() == kModeBeam && Plan().SelectBeam > 0) {
        if (kv::AskYesNo(QStringLiteral("選択された梁を削除します"))) {
            for (int x = 0; x <= LastAxis(0); ++x)
                for (int y = 0; y <= LastAxis(1); ++y)
                    for (int xy = 0; xy < 2; ++xy) {
                        const int leave = kLinkOutX + xy, arrive = kLinkInX + xy;
                        if (Link(x, y)[leave] != 2) continue;
                        const int r = NodeInfo[x][y][kNodeBeamX + xy];
                        if (!ValidBeamRow(r)) continue; // a point the girder only passes
                        // Read before the row is freed, as the span says how far the girder's
                        // trace reaches.
                        const int len = BeamInfo[r][kBeamSpan];
                        const int last = xy == 0 ? LastAxis(0) : LastAxis(1);
                        const int from = xy == 0 ? x : y, to = std::min(from + len, last);
                        // The start loses only its leaving mark and the end only its arriving one.
                        // For a girder from 1 to 3, leave goes at 1 and 2 and arrive at 2 and 3;
                        // the leaving mark at 3 belongs to the next girder and stays.
                        for (int k = from; k <= to; ++k) {
                            LinkRecord& l = xy == 0 ? Link(k, y) : Link(x, k);
                            if (k < to) l[leave] = 0;
                            if (k > from) l[arrive] = 0;
                        }
                        BeamInfo[r][kBeamSection] = -1;
                        NodeInfo[x][y][kNodeBeamX + xy] = -1;
                        --nBeamNum;
                    }
            Plan().SelectBeam = 0;
            RaiseCounters({&nModify, &nModGeom, &nModMemb, &nModPre, &nModCalc});
            // The floors are worked out after all the girders are gone, and the tool window's span
            // list is refreshed only after that.
            UpdateFloor();
            if (fDock.ToolShown() && ToolDlg) {
                ToolDlg->UpdateBeam();
                ToolDlg->UpdateSubFrame();
            }
        }
    } else if (Modes().ViewMode() == kModeSubFrame && Plan().SelectSubFrame > 0) {
        if (kv::AskYesNo(QStringLiteral("選択された床組のデータを削除します"))) {
            for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
                auto& s = SpanList[n];
                if (s[4] != 2) continue;
                // The mark is cleared even for a span without slab data, which then has nothing
                // more to delete.
                s[4] = 0;
                if (s[0] < 0 || s[0] > LastAxis(0) || s[2] < 0 || s[2] > LastAxis(1)) continue;
                // A span's slab is stored at its corner with the lowest axes, as an index into
                // SlabInfo.
                int16_t& pattern = NodeInfo[s[0]][s[2]][kNodeSlab];
                if (pattern < 0 || pattern >= kSlabInfoCount) continue;
                // A slot is free by its item 23 and its first sub-beam's mark.
                SlabInfo[pattern].Data[23] = -1;
                SlabInfo[pattern].Beam[0][2] = -1;
                pattern = -1;
                if (nSpanSlab > 0) --nSpanSlab;
            }
            Plan().SelectSubFrame = 0;
            RaiseCounters({&nModify, &nModGeom, &nModMemb, &nModCalc});
        }
    }
    // Runs in each case, also after a refusal or with nothing selected: the plan is cleared and
    // drawn again from the tables.
    fModes.TheClear();
    Drawing().ReDraw();
    fModes.UpdateStatusBar();
    fModes.SetStat();
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

void TPlanEditing::SelectEnd(bool bAll, int nFlag) {
    // nFlag 1: the tool window itself takes a list's selection into the plan
    // and keeps its lists as they are.
    const bool tool = fDock.ToolShown() && ToolDlg && nFlag == 0;
    // Each group is ended only if its count is above zero, or in any case with bAll. Members are
    // drawn normally again as their marks are cleared.
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    // 1: columns (nodes in the node mode).
    if (bAll || Plan().SelectCol > 0) {
        for (int ix = 0; ix <= nx; ++ix) {
            for (int iy = 0; iy <= ny; ++iy) {
                auto& link = kv6::NodeView[ix][iy];
                if (link[kLinkColumn] != 2) continue;
                // The mark goes back to what NodeInfo says: 1 with a column, 0 without. A bare 1
                // would invent columns at the nodes selected in the node mode.
                link[kLinkColumn] = NodeInfo[ix][iy][kNodeColumn] >= 0 ? 1 : 0;
                if (Modes().ViewMode() != kModeColumn)
                    Drawing().DrawNode(ix, iy, 0);
                else
                    Drawing().DrawColumn(ix, iy, 0);
            }
        }
        Plan().SelectCol = 0;
        // Both lists are reset because columns and nodes share this mark and count.
        if (tool) {
            ToolDlg->InitCol();
            ToolDlg->InitNode();
        }
    }
    // 2: girders.
    if (bAll || Plan().SelectBeam > 0) {
        for (int ix = 0; ix <= nx; ++ix) {
            for (int iy = 0; iy <= ny; ++iy) {
                for (int xy = 0; xy < 2; ++xy) {
                    auto& mark = kv6::NodeView[ix][iy][kLinkOutX + xy];
                    if (mark != 2) continue;
                    // A selected girder exists for certain, so its mark returns to 1 without a
                    // look at the tables.
                    mark = 1;
                    Drawing().DrawBeam(ix, iy, 0, xy);
                }
            }
        }
        Plan().SelectBeam = 0;
        if (tool) ToolDlg->InitBeam();
    }
    // 3: spans, and the members around them.
    if (bAll || Plan().SelectSubFrame > 0) {
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[n];
            if (s[4] != 2) continue;
            s[4] = 0;
            const int x0 = s[0], x1 = s[1], y0 = s[2], y1 = s[3];
            // Guards the grid arrays against axes that are unset or too high. The selection mark
            // has been cleared by then in any case.
            if (x0 < 0 || y0 < 0 || x1 >= kMaxAxis || y1 >= kMaxAxis) continue;
            // The columns of both X edges are drawn with the corners, so the loop over the Y edges
            // starts after the first corner and stops before the last.
            for (int ix = x0; ix <= x1; ++ix) {
                Drawing().DrawColumn(ix, y0, 0);
                Drawing().DrawColumn(ix, y1, 0);
            }
            for (int iy = y0 + 1; iy < y1; ++iy) {
                Drawing().DrawColumn(x0, iy, 0);
                Drawing().DrawColumn(x1, iy, 0);
            }
            // Girders are drawn by their start points, so the last axis is left out: a span from
            // axis 2 to 4 draws those at 2 and 3.
            for (int ix = x0; ix < x1; ++ix) {
                Drawing().DrawBeam(ix, y0, 0, 0);
                Drawing().DrawBeam(ix, y1, 0, 0);
            }
            for (int iy = y0; iy < y1; ++iy) {
                Drawing().DrawBeam(x0, iy, 0, 1);
                Drawing().DrawBeam(x1, iy, 0, 1);
            }
        }
        Plan().SelectSubFrame = 0;
        if (tool) ToolDlg->InitSubFrame();
    }
    // 4.
    Plan().ForgetLastPicked();
    fWidgets.TheView->update();
    fModes.SetStat();
}

// Works on the member kind of the present mode; the node and mat modes select nothing. The tool
// window's lists are not told about it.
void TPlanEditing::SelectAllMembers() {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    switch (Modes().ViewMode()) {
    case kModeColumn:
        // The count starts at zero because members already selected are met and counted again.
        Plan().SelectCol = 0;
        for (int ix = 0; ix <= nx; ++ix) {
            for (int iy = 0; iy <= ny; ++iy) {
                // A mark above 0 takes in both plain and selected columns.
                if (NodeInfo[ix][iy][kNodeState] == -1 || kv6::NodeView[ix][iy][kLinkColumn] <= 0) continue;
                kv6::NodeView[ix][iy][kLinkColumn] = 2;
                ++Plan().SelectCol;
                Drawing().DrawColumn(ix, iy, -2);
                Plan().SelectMembX = ix;
                Plan().SelectMembY = iy;
            }
        }
        break;
    case kModeBeam:
        Plan().SelectBeam = 0;
        for (int ix = 0; ix <= nx; ++ix) {
            for (int iy = 0; iy <= ny; ++iy) {
                // Points that are no nodes may carry the marks of a girder passing over them.
                // Skipping them makes each girder count once, at its start.
                if (NodeInfo[ix][iy][kNodeState] == -1) continue;
                for (int xy = 0; xy < 2; ++xy) {
                    auto& mark = kv6::NodeView[ix][iy][kLinkOutX + xy];
                    if (mark <= 0) continue;
                    mark = 2;
                    ++Plan().SelectBeam;
                    Drawing().DrawBeam(ix, iy, -2, xy);
                    Plan().SelectMembX = ix;
                    Plan().SelectMembY = iy;
                    Plan().SelectBeamXY = xy;
                }
            }
        }
        break;
    case kModeSubFrame:
        Plan().SelectSubFrame = 0;
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            // Every span in the list is marked, without the grid check that the band and HitSpan
            // make.
            SpanList[n][4] = 2;
            ++Plan().SelectSubFrame;
            Drawing().DrawSubFrame(n, -2);
            Plan().SelectMembX = n;
        }
        break;
    default:
        break;
    }
    fWidgets.TheView->update();
    fModes.SetStat();
}

} // namespace kv6
