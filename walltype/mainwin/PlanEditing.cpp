// Mouse editing of KVW2's plan: press, drag and release by edit mode and
// mouse setting, the beam drawn with a rubber line, the rubber band, the
// hit tests, the beams made along an axis, grid points switched in and out
// of use, the deletion of the selection, selecting everything, the keys the
// window sees first and the placing of beams on every axis.
#include "walltype/mainwin/PlanEditing.h"

#include "common/BeamEnds.h"
#include "common/CommandGuard.h"
#include "common/gui/Commands.h"
#include "common/Geometry.h"
#include "common/gui/PlanMouse.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/InputSubFrame.h"
#include "walltype/mainwin/FormState.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kvw2 {

namespace {

// The derived record of a grid point (the global, not the form's sub-mode).
std::array<int32_t, 8>& View(int x, int y) {
    // As used here, item 0 is the point's pick mark (2 picked), 1 and 2 its plan pixel, 3 and 4
    // the marks of a beam leaving it along X and Y (0 none, 2 picked) and 5 and 6 those of a beam
    // arriving. The reference is writable: editing sets these marks directly.
    return kvw2::NodeView[x][y];
}

int BeamRows() {
    // Capped by the limit and by the table's real size, so loops below this count index BeamInfo
    // inside its bounds.
    return std::min<int>(nMaxBeam + 1, static_cast<int>(BeamInfo.size()));
}

QString BeamFullText() {
    return QStringLiteral("これ以上梁を作成できません( 最大数 %1 )").arg(nMaxBeam);
}

// The first free BeamInfo row, -1 none.
int FirstFreeRow() {
    // A mark of -1 is what makes a row free; its other items may still hold the values of a
    // deleted beam.
    for (int r = 0; r < BeamRows(); ++r)
        if (BeamInfo[r][kBeamMark] == -1) return r;
    return -1;
}

float PointDistance(int x1, int y1, int x2, int y2) {
    // Measured between the points' actual plan positions, not by axis spacing, so a moved point
    // changes the result.
    return kv::SegmentLength(GetNodePos(x1, y1, 0), GetNodePos(x1, y1, 1), GetNodePos(x2, y2, 0),
                             GetNodePos(x2, y2, 1));
}

int16_t Mm(double v) {
    // Rounds to the nearest whole number, halves away from zero, and limits the result to the 16
    // bits of a beam item: 1234.5 gives 1235 and 40000 gives 32767 instead of wrapping to a
    // negative number.
    return static_cast<int16_t>(std::clamp<long>(std::lround(v), -32768, 32767));
}

// An opening or a wall strip along the beam: [a, a + b] from its start, with
// its two further dimensions.
struct TInterval {
    double a = 0, b = 0;
    // Carried along unchanged when the interval is cut; a cut along the beam affects just a and b.
    int16_t c = 0, d = 0;
};

// The part of iv inside [from, to], re-based to from; false when none is.
bool Clip(const TInterval& iv, double from, double to, TInterval& part) {
    // An opening at 1000 of width 900 on a beam split at 1500 gives {1000, 500} for the part
    // 0..1500 and {0, 400} for the part from 1500 on. One that merely touches the split, or has no
    // width, gives e <= s and is dropped, so no part of zero width is kept.
    const double s = std::max(iv.a, from), e = std::min(iv.a + iv.b, to);
    if (e <= s) return false;
    part = TInterval{s - from, e - s, iv.c, iv.d};
    return true;
}

TInterval Opening(const BeamRow& r, int item) {
    // The four values lie in consecutive items, beginning at the given one: position, width and
    // the two further dimensions.
    return TInterval{static_cast<double>(r[item]), static_cast<double>(r[item + 1]), r[item + 2],
                     r[item + 3]};
}

void PutOpening(BeamRow& r, int item, const TInterval* iv) {
    // A null interval clears all four items, so that no old opening stays behind in a slot that is
    // no longer used.
    r[item] = iv ? Mm(iv->a) : 0;
    r[item + 1] = iv ? Mm(iv->b) : 0;
    r[item + 2] = iv ? iv->c : 0;
    r[item + 3] = iv ? iv->d : 0;
}

// The row of the part from..to (mm from the old beam's start; total its
// length) of a beam split at a grid point: openings and wall strips
// re-based, what lies outside dropped, the cantilever slab's insets
// re-based and the wall's end distances taken to 0 at the split.
void SplitPart(BeamRow& r, const BeamRow& old, double from, double to, double total, bool first) {
    // The row r must come in as a copy of the old one, because just the items that the split
    // changes are written. The old row must be a separate object: items are read from it after r
    // has been altered.
    const int kind = old[kBeamWall];
    if (kind == 1 || kind == 2) {
        std::vector<TInterval> kept;
        TInterval part;
        if (Clip(Opening(old, kBeamOpen1Pos), from, to, part)) kept.push_back(part);
        if (kind == 2 && Clip(Opening(old, kBeamOpen2Pos), from, to, part)) kept.push_back(part);
        // For kinds 1 and 2 the kind equals the number of openings, so the count of those kept
        // becomes the new kind: 0, 1 or 2. If the first opening falls outside and the second
        // inside, the second moves into the first slot. An opening that lies across the split
        // counts in both parts.
        r[kBeamWall] = static_cast<int16_t>(kept.size());
        PutOpening(r, kBeamOpen1Pos, kept.empty() ? nullptr : &kept[0]);
        PutOpening(r, kBeamOpen2Pos, kept.size() < 2 ? nullptr : &kept[1]);
    } else if (kind == 3) {
        // A wall strip: the part without it has no wall.  (Kind 4's A1 and
        // B1 are the sill and hanging wall heights: both parts keep them.)
        TInterval part;
        if (Clip(Opening(old, kBeamOpen1Pos), from, to, part)) {
            PutOpening(r, kBeamOpen1Pos, &part);
        } else {
            r[kBeamWall] = -1;
            PutOpening(r, kBeamOpen1Pos, nullptr);
        }
    }
    // The split end and the outer end are treated differently below: the outer end keeps its wall
    // and support distances, while the split end gets 0, since there the beam goes on into the
    // other part.
    const double length = to - from;
    if (first) {
        r[kBeamWallEnd] = 0;
        r[kBeamSupportEnd] = 0;
        // The slab runs from old[39] to old[40] before the old end: the
        // part of it before the split keeps its end inset, re-based.
        if (old[kBeamCantiFlag] > 0) {
            // Example: total 6000, split at 4000, insets 500 and 1000, so the slab runs from 500
            // to 5000. The first part keeps its start inset 500 and gets the end inset max(0, 1000
            // - 2000) = 0, so its slab reaches the split. A slab starting at or beyond the split
            // leaves this part without one.
            if (old[kBeamCantiBack1] < length)
                r[kBeamCantiBack2] = Mm(std::max(0.0, old[kBeamCantiBack2] - (total - to)));
            else
                r[kBeamCantiFlag] = r[kBeamCantiBack1] = r[kBeamCantiBack2] = 0;
        }
    } else {
        r[kBeamWallStart] = 0;
        r[kBeamSupportStart] = 0;
        r[kBeamNumber] = 0; // numbered anew by the member numbering
        if (old[kBeamCantiFlag] > 0) {
            // The mirror case: with the numbers above, the second part is 2000 long, keeps the end
            // inset 1000 and gets the start inset max(0, 500 - 4000) = 0. If the end inset is as
            // long as the part or longer, the slab ended before the split and is cleared here.
            if (old[kBeamCantiBack2] < length)
                r[kBeamCantiBack1] = Mm(std::max(0.0, old[kBeamCantiBack1] - from));
            else
                r[kBeamCantiFlag] = r[kBeamCantiBack1] = r[kBeamCantiBack2] = 0;
        }
    }
}

} // namespace

// Routes the plan's mouse events to the mouse editing, pops the pop-up
// menu when the press allows it, and shows the editing the keys of the
// window first.  The routing is shared (common/gui/PlanMouse.h); this filter
// stays KVW2's own for the scroll box it also watches and its
// plan-page-only menu.
class TWallMouseFilter : public QObject {
public:
    // The window becomes the QObject parent and deletes the filter with itself. The other pointers
    // are borrowed and must stay valid for as long as events arrive.
    TWallMouseFilter(QWidget* window, TPlanEditing* editing, const TViewPages* pages, const TFormWidgets* widgets,
                     QWidget* view, QWidget* box)
        : QObject(window), fWindow(window), fEditing(editing), fPages(pages), fWidgets(widgets), fView(view),
          fBox(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed on the application and on the two widgets, and Qt asks the
        // application's filters first. An event of the plan or the scroll box answered with false
        // therefore comes by a second time, so whatever is done before returning false must bear
        // repeating.
        if (watched == fView) {
            // KVW2's plan leaves the second press of a double click to the
            // plan widget, as it always has.
            if (kv::RoutePlanMouse(event, *fEditing, false)) return true;
            if (event->type() == QEvent::ContextMenu) {
                auto* e = static_cast<QContextMenuEvent*>(event);
                if (fEditing->AutoPopup() && fPages->ViewContents() == 0 && fWidgets->PopupMenu1) {
                    // The menu takes the release: the empty band of this
                    // press ends here.
                    fEditing->EndBandAtPopup();
                    fWidgets->PopupMenu1->popup(e->globalPos());
                }
                // Consumed even when no menu opens, so that the request does not go on to a widget
                // behind the plan, which has a pop-up branch of its own below.
                return true;
            }
            return false;
        }
        // A press beside the plan allows the pop-up again after a pick had blocked it. Returning
        // false leaves the press to the scroll box.
        if (watched == fBox && event->type() == QEvent::MouseButtonPress) {
            fEditing->ScrollBox1MouseDown();
            return false;
        }
        // The scroll box around the plan has the plan's pop-up menu too.
        if (watched == fBox && event->type() == QEvent::ContextMenu) {
            auto* e = static_cast<QContextMenuEvent*>(event);
            if (fEditing->AutoPopup() && fPages->ViewContents() == 0 && fWidgets->PopupMenu1)
                fWidgets->PopupMenu1->popup(e->globalPos());
            return true;
        }
        // KVW2's keys take no modifiers.
        return kv::RouteWindowKey(watched, event, fWindow, [this](int key, Qt::KeyboardModifiers) {
            return fEditing->FormKeyDown(key);
        });
    }

private:
    QWidget* fWindow;
    TPlanEditing* fEditing;
    const TViewPages* fPages;
    const TFormWidgets* fWidgets;
    QWidget* fView;
    // The viewport of the scroll box, not the scroll box itself: this is the widget that receives
    // the mouse events beside the plan.
    QWidget* fBox;
};

TPlanEditing::TPlanEditing(kv::TPlanViewOf<9>& plan, TEditModes& modes, const TViewPages& pages,
                           TPlanDrawing& drawing, const TDockSite& dockSite, kv::TCommands& commands,
                           TFormWidgets& widgets, const TFormSettings& settings)
    : fPlan(plan), fModes(modes), fPages(pages), fDrawing(drawing), fDockSite(dockSite), fCommands(commands),
      fWidgets(widgets), fSettings(settings) {}

// Call this after the layout has made TheView and ScrollBox1, as both are used without a null
// test. The constructor just stores its references; until this call no mouse event, key or menu
// command reaches the editing.
void TPlanEditing::BuildMouseEditing(QWidget& window) {
    QWidget* box = fWidgets.ScrollBox1->viewport();
    auto* filter = new TWallMouseFilter(&window, this, &fPages, &fWidgets, fWidgets.TheView, box);
    fWidgets.TheView->installEventFilter(filter);
    box->installEventFilter(filter);
    // Installed on the application so that keys are seen before the widget with the focus gets
    // them.
    qApp->installEventFilter(filter);
    // The rubber line and band: a highlight-coloured outline over the plan,
    // gone when the drag ends (the look of an XOR drawing).
    fWidgets.TheView->Overlay = [this](QPainter& p) {
        // The overlay depends on the two drag flags alone, so a drag's outline disappears by
        // clearing its flag and repainting; nothing has to be drawn over. The press starts either
        // the line or the band, not both.
        if (!fMouse.BeamSwitch && !fMouse.DragRectSwitch) return;
        p.setPen(QPen(kv::ToQColor(HighlightColor), 1));
        p.setBrush(Qt::NoBrush);
        if (fMouse.BeamSwitch)
            p.drawLine(fMouse.BeamInit, fMouse.BeamOld);
        else
            p.drawRect(QRect(fMouse.DragInit, fMouse.DragOld).normalized());
    };
    fCommands.Set(QStringLiteral("InpData1"), [this] { InpData1Click(); });
    fCommands.Set(QStringLiteral("DelMemb1"), [this] { DelMemb1Click(); });
    fCommands.Set(QStringLiteral("SelAllMemb1"), [this] { SelAllMemb1Click(); });
    fCommands.Set(QStringLiteral("PlaceBeam1"), [this] { PlaceBeam1Click(); });
}

// ---------------------------------------------------------------------------
// Hit tests
// ---------------------------------------------------------------------------

bool TPlanEditing::HitNode(int X, int Y, int& hx, int& hy) const {
    hx = hy = -1;
    // When points are switched in and out of use, they are sought at the crossings of the axes
    // instead of at their derived pixels, and crossings of two cantilever tip axes are included.
    const bool byAxis = fModes.ViewMode() == 2 && fModes.NodeView() == 0;
    // The bounds are exclusive: with t = 6 and a point at 100, the pixels 95 to 105 hit.
    const int t = fModes.ViewMode() == 2 ? 6 : fPlan.ColScale + 2;
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y) {
            int px = 0, py = 0;
            if (byAxis) {
                px = AxisPix[x];
                py = AxisPix[kYAxisNameBase + y];
            } else {
                if (IsStarAxis(0, x) && IsStarAxis(1, y)) continue;
                px = View(x, y)[1];
                py = View(x, y)[2];
            }
            if (px - t < X && X < px + t && py - t < Y && Y < py + t) {
                // The first hit of an X index counts; a higher X index wins.
                hx = x;
                hy = y;
                break;
            }
        }
    // The point's state is not tested, so a point that is out of use can be hit as well. Callers
    // that need one in use must check kNodeState themselves.
    return hx >= 0;
}

bool TPlanEditing::HitBeam(int X, int Y, int& hx, int& hy, int& hxy) const {
    const int nx = LastAxis(0), ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            for (int xy = 0; xy < 2; ++xy) {
                // A beam is recorded at its start point alone, so its end is worked out from the
                // span count and limited to the last axis. The first hit in the order X index, Y
                // index, X before Y direction wins where beams meet.
                const int r = NodeInfo[x][y][kNodeBeamX + xy];
                // No beam can start on the last axis of its own direction, so a row number found
                // there is ignored.
                if ((xy == 0 ? x >= nx : y >= ny) || !ValidBeamRow(r)) continue;
                const int len = BeamInfo[r][kBeamSpans];
                const int ex = xy == 0 ? std::min(x + len, nx) : x, ey = xy == 0 ? y : std::min(y + len, ny);
                if (kv::IsOnLine(View(x, y)[1], View(x, y)[2], View(ex, ey)[1], View(ex, ey)[2], X, Y)) {
                    hx = x, hy = y, hxy = xy;
                    return true;
                }
            }
        }
    return false;
}

int TPlanEditing::HitSpan(int X, int Y) const {
    // nSpanList is the last index in use, not a count, hence the <=; the second test keeps the
    // loop inside the table.
    for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
        const auto& s = SpanList[static_cast<std::size_t>(n)];
        // A span that reaches past the present axes would index points outside the grid in use, so
        // it is left out.
        if (s[0] < 0 || s[1] > LastAxis(0) || s[2] < 0 || s[3] > LastAxis(1)) continue;
        const auto &ll = View(s[0], s[2]), &lr = View(s[1], s[2]), &ul = View(s[0], s[3]),
                   &ur = View(s[1], s[3]);
        // The corners go in by rows, lower pair and then upper pair, not around the outline. Where
        // spans overlap, the lowest index wins.
        if (kv::PtInQuad(X, Y, ll[1], ll[2], lr[1], lr[2], ul[1], ul[2], ur[1], ur[2])) return n;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Press, drag, release
// ---------------------------------------------------------------------------

void TPlanEditing::TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (fPages.ViewContents() != 0 || !fPlan.bReDraw) return;
    // A drag whose release never came (a menu took it) ends with this press.
    fMouse.BeamSwitch = false;
    fMouse.DragRectSwitch = false;
    bool selected = false; // a select pick: no pop-up for this press
    // With nMouseStat 0 the left button edits and the right one picks; with 1 the left button
    // picks and no button edits. Shift turns an editing press off and lets a picking press add to
    // the selection.
    const bool input = nMouseStat == 0 && Button == Qt::LeftButton;
    const bool select =
        (nMouseStat == 0 && Button == Qt::RightButton) || (nMouseStat == 1 && Button == Qt::LeftButton);
    const bool shift = Shift.testFlag(Qt::ShiftModifier);
    const bool plainLeft = Button == Qt::LeftButton && !shift;
    // The strip above and left of the plan, less one ColScale of tolerance: with a margin of 60
    // and a ColScale of 4, an X below 56 is outside.
    const bool outside = X < fSettings.ViewMarginX - fPlan.ColScale ||
                         Y < fSettings.ViewMarginY - fPlan.ColScale;
    const bool pointMode =
        fModes.ViewMode() == 0 || fModes.ViewMode() == 4 ||
        (fModes.ViewMode() == 2 && (fModes.NodeView() == 1 || fModes.NodeView() == 2));

    // In a view mode that none of these branches covers, hit stays false and the press picks
    // nothing.
    int hx = -1, hy = -1, span = -1;
    bool hit = false;
    if (!outside) {
        if (pointMode || (fModes.ViewMode() == 2 && fModes.NodeView() == 0))
            hit = HitNode(X, Y, hx, hy);
        else if (fModes.ViewMode() == 1)
            hit = (span = HitSpan(X, Y)) >= 0;
    }
    bool band = false;

    switch (fModes.ViewMode()) {
    case 0:
        if (hit && plainLeft) {
            fMouse.BeamSwitch = true;
            fMouse.BeamInit = fMouse.BeamOld = QPoint(X, Y);
            // BeamStart holds axis indices, although it is a QPoint; BeamInit and BeamOld hold
            // pixels. The release compares these indices with those of the point it hits.
            fMouse.BeamStart = QPoint(hx, hy);
        } else if (outside) {
            band = plainLeft;
        } else {
            int bx = 0, by = 0, bxy = 0;
            // A press on a grid point also comes here when it is not a plain left one, so a beam
            // can be picked at its end. If no beam is hit either, a band starts, whatever the
            // button.
            if (!HitBeam(X, Y, bx, by, bxy)) {
                band = true;
            } else if (input && !shift) {
                fModes.SelectEnd(false, 0);
                View(bx, by)[3 + bxy] = 2;
                fPlan.SelectMembX = bx, fPlan.SelectMembY = by, fPlan.SelectBeamXY = bxy;
                fDrawing.DrawBeam(bx, by, bxy, -2);
                ++fPlan.SelectBeam;
                // Run last: the mark, the last picked member and the count are then in place for
                // the command, which works on the selection.
                fCommands.Run(QStringLiteral("InputBeam"));
            } else if (select) {
                // Without Shift a new pick replaces the picked beams. Picked grid points are given
                // up even with Shift, since the two kinds are not mixed in one selection.
                if ((fPlan.SelectBeam == 0 && fPlan.SelectCol > 0) ||
                    (fPlan.SelectBeam > 0 && !shift))
                    fModes.SelectEnd(false, 0);
                // A member picked again is counted once.
                if (View(bx, by)[3 + bxy] != 2) ++fPlan.SelectBeam;
                View(bx, by)[3 + bxy] = 2;
                fPlan.SelectMembX = bx, fPlan.SelectMembY = by, fPlan.SelectBeamXY = bxy;
                fDrawing.DrawBeam(bx, by, bxy, -2);
                selected = true;
                if (fDockSite.ToolShown() && fWidgets.ToolDlg)
                    fWidgets.ToolDlg->SetSelectBeam(bx, by, bxy);
            }
        }
        break;
    case 1:
        if (!hit) {
            band = plainLeft;
        } else if (input && !shift) {
            // The spans picked before stay picked.
            if (SpanList[static_cast<std::size_t>(span)][4] != 2) ++fPlan.SelectSubFrame;
            SpanList[static_cast<std::size_t>(span)][4] = 2;
            // In this mode SelectMembX holds the index of the span, not an X axis.
            fPlan.SelectMembX = span;
            fDrawing.DrawSubFrame(span, -2);
            fCommands.Run(QStringLiteral("InputSubFrame"));
        } else if (select) {
            if (fPlan.SelectSubFrame > 0 && !shift) fModes.SelectEnd(false, 0);
            if (SpanList[static_cast<std::size_t>(span)][4] != 2) ++fPlan.SelectSubFrame;
            SpanList[static_cast<std::size_t>(span)][4] = 2;
            fPlan.SelectMembX = span;
            fDrawing.DrawSubFrame(span, -2);
            selected = true;
            if (fDockSite.ToolShown() && fWidgets.ToolDlg) fWidgets.ToolDlg->SetSelectSubFrame(span);
        }
        break;
    case 2:
        if (!hit) {
            band = plainLeft && fModes.NodeView() != 0;
        } else if (fModes.NodeView() == 0) {
            // Switching takes any button. On a refusal the function has shown its warning and
            // returned false, and neither the floor nor the plan is touched.
            if (ModifyNodeCondition(hx, hy)) {
                UpdateFloor();
                fDrawing.DrawNode(hx, hy, 0);
                if (fDockSite.ToolShown() && fWidgets.ToolDlg) fWidgets.ToolDlg->UpdateAll();
            }
        } else if (NodeInfo[hx][hy][kNodeState] != -1) {
            // A point that is out of use was hit but does not get here: it is not picked, and no
            // band starts from it either.
            if (input && !shift) {
                fModes.SelectEnd(false, 0);
                View(hx, hy)[0] = 2;
                fPlan.SelectMembX = hx, fPlan.SelectMembY = hy;
                fDrawing.DrawNode(hx, hy, -2);
                ++fPlan.SelectCol;
                // The load page has one command. On the move page the radio buttons choose between
                // parallel and rotated movement; with neither checked, or without the dialog, the
                // height is edited.
                if (fModes.NodeView() == 2)
                    fCommands.Run(QStringLiteral("InputNodeLoad"));
                else if (fWidgets.ModeNodeDlg && fWidgets.ModeNodeDlg->RadMove1->isChecked())
                    fCommands.Run(QStringLiteral("MoveNodePararel"));
                else if (fWidgets.ModeNodeDlg && fWidgets.ModeNodeDlg->RadMove2->isChecked())
                    fCommands.Run(QStringLiteral("MoveNodeRotate"));
                else
                    fCommands.Run(QStringLiteral("MoveNodeHeight"));
            } else if (select) {
                if (fPlan.SelectCol > 0 && !shift) fModes.SelectEnd(false, 0);
                if (View(hx, hy)[0] != 2) ++fPlan.SelectCol;
                View(hx, hy)[0] = 2;
                fPlan.SelectMembX = hx, fPlan.SelectMembY = hy;
                fDrawing.DrawNode(hx, hy, -2);
                selected = true;
                if (fDockSite.ToolShown() && fWidgets.ToolDlg) fWidgets.ToolDlg->SetSelectNode(hx, hy);
            }
        }
        break;
    case 4:
        // A press on a grid point does nothing here, because several beams can meet there and the
        // one meant would be unclear.
        if (!outside && !hit && plainLeft) {
            int bx = 0, by = 0, bxy = 0;
            if (HitBeam(X, Y, bx, by, bxy)) {
                int16_t& item =
                    NodeInfo[bx][by][(fModes.MatView() == 0 ? kNodeBeamOutX : kNodeWallOutX) + bxy];
                // Switches between 0 and 1. The items for the X and Y directions are adjacent, so
                // bxy selects between them.
                item = static_cast<int16_t>((item + 1) % 2);
                fDrawing.DrawBeam(bx, by, bxy, 0);
                ++nModify;
                ++nModGeom;
                ++nModMat;
            }
        }
        break;
    default:
        break;
    }

    if (band && fModes.ViewMode() <= 2 &&
        !(fModes.ViewMode() == 2 && fModes.NodeView() == 0)) {
        // The band starts with no size. A release close to this place ends it without changing the
        // selection.
        fMouse.DragRectSwitch = true;
        fMouse.DragInit = fMouse.DragOld = QPoint(X, Y);
    }
    fWidgets.TheView->update();
    fModes.SetStat();
    // Read later, when the context menu event of this press arrives; a press that returned early
    // above leaves the previous value standing.
    fAutoPopup = !selected;
}

void TPlanEditing::ScrollBox1MouseDown() {
    fAutoPopup = true;
}

void TPlanEditing::ForgetDrags() {
    // Just the flags are cleared: the outline goes with the next repaint, and a release that still
    // comes finds no drag to finish.
    fMouse.BeamSwitch = false;
    fMouse.DragRectSwitch = false;
}

void TPlanEditing::TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    if (!fPlan.bReDraw) return;
    if (fMouse.BeamSwitch) {
        QPoint end(X, Y);
        // Shift keeps the line level or upright by dropping the smaller movement: from (100, 100)
        // to (180, 130) it ends at (180, 100), and equal movements give an upright line. This
        // affects the line shown; the release tests the pointer's own position. Shift has to be
        // pressed after the drag has begun, as a press with Shift starts no line.
        if (Shift.testFlag(Qt::ShiftModifier)) {
            if (std::abs(fMouse.BeamInit.y() - Y) < std::abs(fMouse.BeamInit.x() - X))
                end.setY(fMouse.BeamInit.y());
            else
                end.setX(fMouse.BeamInit.x());
        }
        fMouse.BeamOld = end;
        fWidgets.TheView->update();
    } else if (fMouse.DragRectSwitch) {
        fMouse.DragOld = QPoint(X, Y);
        fWidgets.TheView->update();
    }
}

void TPlanEditing::TheViewMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (!fPlan.bReDraw) return;
    if (fMouse.BeamSwitch) {
        fMouse.BeamSwitch = false;
        fWidgets.TheView->update(); // the rubber line goes
        // Less than three pixels both ways is a click on a point, not a drag, so it ends without
        // the warning below.
        if (std::abs(X - fMouse.BeamInit.x()) < 3 && std::abs(Y - fMouse.BeamInit.y()) < 3) return;
        // The view mode can have changed since the press, and beams are made in mode 0 alone.
        if (fModes.ViewMode() != 0) return;
        int ex = -1, ey = -1;
        const bool outside = X < fSettings.ViewMarginX - fPlan.ColScale ||
                             Y < fSettings.ViewMarginY - fPlan.ColScale;
        const int sx = fMouse.BeamStart.x(), sy = fMouse.BeamStart.y();
        const bool end = !outside && HitNode(X, Y, ex, ey);
        // Refused are a release away from a point, one on the starting point and a diagonal: a
        // beam has to follow an axis, so one of the two indices must be equal.
        if (!end || (ex == sx && ey == sy) || (ey != sy && ex != sx)) {
            kv::ShowWarning(QStringLiteral("梁を作成できません"));
        } else if (ey == sy) {
            // Sorted, because MakeBeam walks upwards; dragging in either direction gives the same
            // beams. If points in use lie between the two ends, one beam is made for each stretch
            // between them.
            const int n1 = std::min(sx, ex), n2 = std::max(sx, ex);
            if (NodeInfo[n1][sy][kNodeState] == -1 || NodeInfo[n2][sy][kNodeState] == -1)
                kv::ShowWarning(QStringLiteral("始端または終端が無効な節点です"));
            else if (IsStarAxis(1, sy))
                kv::ShowWarning(QStringLiteral("片持梁の先端軸上に大梁を作成することはできません"));
            else
                MakeBeam(0, sy, n1, n2, true, -1);
        } else {
            const int n1 = std::min(sy, ey), n2 = std::max(sy, ey);
            if (NodeInfo[sx][n1][kNodeState] == -1 || NodeInfo[sx][n2][kNodeState] == -1)
                kv::ShowWarning(QStringLiteral("始端または終端が無効な節点です"));
            else if (IsStarAxis(0, sx))
                kv::ShowWarning(QStringLiteral("片持梁の先端軸上に大梁を作成することはできません"));
            else
                MakeBeam(1, sx, n1, n2, true, -1);
        }
        fWidgets.TheView->update();
        return;
    }
    if (!fMouse.DragRectSwitch) return;
    fMouse.DragRectSwitch = false;
    fWidgets.TheView->update(); // the band goes
    if (std::abs(X - fMouse.DragInit.x()) <= 2 && std::abs(Y - fMouse.DragInit.y()) <= 2) {
        // Returns before the selection is ended, so a mere click on an empty place keeps what was
        // picked.
        fModes.SetStat();
        return;
    }
    const int x1 = std::min(X, fMouse.DragInit.x()), x2 = std::max(X, fMouse.DragInit.x());
    const int y1 = std::min(Y, fMouse.DragInit.y()), y2 = std::max(Y, fMouse.DragInit.y());
    // Points on the edge of the band do not count here, whereas the test below accepts them. Beams
    // use both: with a band from 100 to 300 in X, a start at 100 is accepted but an end at 300 is
    // not.
    auto inside = [&](int x, int y) {
        const auto& v = View(x, y);
        return x1 < v[1] && v[1] < x2 && y1 < v[2] && v[2] < y2;
    };
    auto within = [&](int x, int y) {
        const auto& v = View(x, y);
        return x1 <= v[1] && v[1] <= x2 && y1 <= v[2] && v[2] <= y2;
    };
    // A band replaces the selection, with or without Shift, even when it catches nothing.
    fModes.SelectEnd(false, 0);
    const int nx = LastAxis(0), ny = LastAxis(1);
    switch (fModes.ViewMode()) {
    case 0:
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                for (int xy = 0; xy < 2; ++xy) {
                    const int r = NodeInfo[x][y][kNodeBeamX + xy];
                    if ((xy == 0 ? x >= nx : y >= ny) || !ValidBeamRow(r) || View(x, y)[3 + xy] <= 0)
                        continue;
                    const int len = BeamInfo[r][kBeamSpans];
                    const int ex = xy == 0 ? std::min(x + len, nx) : x,
                              ey = xy == 0 ? y : std::min(y + len, ny);
                    if (!within(x, y) || !inside(ex, ey)) continue;
                    View(x, y)[3 + xy] = 2;
                    // Overwritten at each catch, so the last one found in index order remains as
                    // the last picked member.
                    fPlan.SelectMembX = x, fPlan.SelectMembY = y,
                    fPlan.SelectBeamXY = xy;
                    fDrawing.DrawBeam(x, y, xy, -2);
                    ++fPlan.SelectBeam;
                    if (fDockSite.ToolShown() && fWidgets.ToolDlg)
                        fWidgets.ToolDlg->SetSelectBeam(x, y, xy);
                }
        break;
    case 1:
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[static_cast<std::size_t>(n)];
            if (s[0] < 0 || s[1] > nx || s[2] < 0 || s[3] > ny) continue;
            // A span must lie in the band with all four corners; touching or crossing it is not
            // enough.
            if (!inside(s[0], s[2]) || !inside(s[1], s[2]) || !inside(s[0], s[3]) || !inside(s[1], s[3]))
                continue;
            s[4] = 2;
            fPlan.SelectMembX = n;
            fDrawing.DrawSubFrame(n, -2);
            ++fPlan.SelectSubFrame;
            if (fDockSite.ToolShown() && fWidgets.ToolDlg) fWidgets.ToolDlg->SetSelectSubFrame(n);
        }
        break;
    case 2:
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y) {
                if (NodeInfo[x][y][kNodeState] == -1 || !inside(x, y)) continue;
                View(x, y)[0] = 2;
                fPlan.SelectMembX = x, fPlan.SelectMembY = y;
                fDrawing.DrawNode(x, y, -2);
                ++fPlan.SelectCol;
                if (fDockSite.ToolShown() && fWidgets.ToolDlg) fWidgets.ToolDlg->SetSelectNode(x, y);
            }
        break;
    default:
        break;
    }
    fWidgets.TheView->update();
    fModes.SetStat();
}

// ---------------------------------------------------------------------------
// Commands of the selection
// ---------------------------------------------------------------------------

void TPlanEditing::SelAllMemb1Click() {
    const int nx = LastAxis(0), ny = LastAxis(1);
    if (fModes.ViewMode() == 0) {
        // Restarted at 0 because members that are already picked are marked and counted again
        // below.
        fPlan.SelectBeam = 0;
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y) {
                if (NodeInfo[x][y][kNodeState] == -1) continue;
                for (int xy = 0; xy < 2; ++xy) {
                    if (!ValidBeamRow(NodeInfo[x][y][kNodeBeamX + xy]) || View(x, y)[3 + xy] <= 0) continue;
                    View(x, y)[3 + xy] = 2;
                    ++fPlan.SelectBeam;
                    fDrawing.DrawBeam(x, y, xy, -2);
                    fPlan.SelectMembX = x, fPlan.SelectMembY = y, fPlan.SelectBeamXY = xy;
                }
            }
    } else if (fModes.ViewMode() == 1) {
        fPlan.SelectSubFrame = 0;
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            // State 2 is the picked state of a span, the same value as in the marks of beams and
            // grid points.
            SpanList[static_cast<std::size_t>(n)][4] = 2;
            ++fPlan.SelectSubFrame;
            fDrawing.DrawSubFrame(n, -2);
            fPlan.SelectMembX = n;
        }
    }
    fWidgets.TheView->update();
    fModes.SetStat();
}

void TPlanEditing::InpData1Click() {
    if (fModes.ViewMode() == 0)
        fCommands.Run(QStringLiteral("InputBeam"));
    else if (fModes.ViewMode() == 1)
        fCommands.Run(QStringLiteral("InputSubFrame"));
}

void TPlanEditing::DelMemb1Click() {
    DeleteMemb();
}

// True means that the key was acted on. Zoom and delete follow the enabled state of their menu
// items, so a key cannot do what the menu refuses at the moment; the three actions must be
// registered, as their pointers are used untested.
bool TPlanEditing::FormKeyDown(int Key) {
    switch (Key) {
    case Qt::Key_Escape:
        fModes.SelectEnd(false, 0);
        return true;
    case Qt::Key_PageUp:
        if (!fCommands.Action(QStringLiteral("ZoomIn1"))->isEnabled()) return false;
        fCommands.Run(QStringLiteral("ZoomIn1"));
        return true;
    case Qt::Key_PageDown:
        if (!fCommands.Action(QStringLiteral("ZoomOut1"))->isEnabled()) return false;
        fCommands.Run(QStringLiteral("ZoomOut1"));
        return true;
    case Qt::Key_Delete:
        if (!fCommands.Action(QStringLiteral("DelMemb1"))->isEnabled()) return false;
        DelMemb1Click();
        return true;
    default:
        return false;
    }
}

void TPlanEditing::DeleteMemb() {
    const int nx = LastAxis(0), ny = LastAxis(1);
    if (fModes.ViewMode() == 0 && fPlan.SelectBeam > 0) {
        if (kv::AskYesNo(QStringLiteral("選択された梁を削除します"))) {
            for (int x = 0; x <= nx; ++x)
                for (int y = 0; y <= ny; ++y)
                    for (int xy = 0; xy < 2; ++xy) {
                        if (View(x, y)[3 + xy] != 2) continue;
                        const int r = NodeInfo[x][y][kNodeBeamX + xy];
                        if (!ValidBeamRow(r)) continue;
                        const int from = xy == 0 ? x : y;
                        const int to = std::min(from + BeamInfo[r][kBeamSpans], xy == 0 ? nx : ny);
                        // Clears the marks of the deleted beam's own stretch. A beam from 2 over 3
                        // spans has to = 5: the leaving marks go at 2, 3 and 4 and the arriving
                        // marks at 3, 4 and 5. The arriving mark at 2 and the leaving mark at 5
                        // belong to its neighbours and stay.
                        for (int k = from; k <= to; ++k) {
                            auto& v = xy == 0 ? View(k, y) : View(x, k);
                            if (k < to) v[3 + xy] = 0;
                            if (k > from) v[5 + xy] = 0;
                        }
                        // The row is freed by its mark alone, and the point must stop naming it as
                        // well; otherwise the point would name whatever beam takes the row next.
                        BeamInfo[r][kBeamMark] = -1;
                        NodeInfo[x][y][kNodeBeamX + xy] = -1;
                        --nBeamCount;
                    }
            fPlan.SelectBeam = 0;
            ++nModify, ++nModGeom, ++nModPre, ++nModCalc, ++nModMemb;
            UpdateFloor();
            if (fDockSite.ToolShown() && fWidgets.ToolDlg) {
                fWidgets.ToolDlg->UpdateBeam();
                fWidgets.ToolDlg->UpdateSubFrame();
            }
        }
    } else if (fModes.ViewMode() == 1 && fPlan.SelectSubFrame > 0) {
        if (kv::AskYesNo(QStringLiteral("選択された床組のデータを削除します"))) {
            for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
                auto& s = SpanList[static_cast<std::size_t>(n)];
                if (s[4] != 2) continue;
                // Taken off before the range test, so a span that no longer lies on the axes also
                // loses its pick.
                s[4] = 0;
                if (s[0] < 0 || s[0] > nx || s[2] < 0 || s[2] > ny) continue;
                int16_t& p = NodeInfo[s[0]][s[2]][kNodeFraming];
                const int slot = p;
                // The point must give up the pattern before the call below, which searches the
                // points for its number: it would find this one and keep the pattern.
                p = -1;
                // A pattern another span still names stays whole.
                FreePatternIfUnused(slot);
                if (nSpanFramed > 0) --nSpanFramed;
            }
            fPlan.SelectSubFrame = 0;
            ++nModMemb, ++nModify, ++nModGeom, ++nModCalc;
            if (fDockSite.ToolShown() && fWidgets.ToolDlg)
                fWidgets.ToolDlg->UpdateSubFrame();
        }
    }
    // The plan is drawn again even when the question was answered with no; the selection then
    // stays.
    fDrawing.TheClear();
    fDrawing.ReDraw();
    fModes.UpdateStatusBar();
    fModes.SetStat();
}

// ---------------------------------------------------------------------------
// Beams and grid points
// ---------------------------------------------------------------------------

// KV6 places its girders by the same walk (TPlanEditing::MakeBeam in
// mainwin/PlanEditing.cpp) and the two stay apart: a KVW2 beam row starts
// as EmptyBeamRow() with only its mark (default nCurBeamMark) and spans
// set, and its warnings are KVW2's own texts ("大梁ﾘｽﾄを定義してください", its own full-table texts).
bool TPlanEditing::MakeBeam(int xy, int n0, int n1, int n2, bool bDraw, int nIndex) {
    // A current mark is demanded even when nIndex names another one.
    if (nCurBeamMark == -1) {
        kv::ShowWarning(QStringLiteral("大梁ﾘｽﾄを定義してください"));
        return false;
    }
    const int along = xy == 0 ? 0 : 1;
    // A line outside the axes places nothing and still returns true. False is kept for a missing
    // beam list and for a full table.
    if (n0 < 0 || n0 > LastAxis(1 - along)) return true;
    n1 = std::max(n1, 0);
    n2 = std::min(n2, LastAxis(along));
    // Point k of the line, and its derived marks: leave (3 X, 4 Y), arrive
    // (5, 6); the crossing direction's are the other two.
    auto node = [&](int k) -> GridPoint& { return xy == 0 ? NodeInfo[k][n0] : NodeInfo[n0][k]; };
    auto view = [&](int k) -> std::array<int32_t, 8>& { return xy == 0 ? View(k, n0) : View(n0, k); };
    // For X these are 3 and 5 with the crossing marks 4 and 6; for Y they are 4 and 6 with the
    // crossing marks 3 and 5.
    const int leave = 3 + along, arrive = 5 + along, crossLeave = 4 - along, crossArrive = 6 - along;

    int placed = 0;
    bool full = false;
    int b = n1;
    // Each pass places one beam between neighbouring points in use, bridging points out of use.
    // With points 0 to 4, 2 being out of use, the beams are 0-1, 1-3 with two spans, and 3-4. If a
    // crossing beam passes over 2, the stretch from 1 to 3 stays empty.
    while (b < n2) {
        // 2.1: the start.
        while (b <= n2 && (node(b)[kNodeState] == -1 || view(b)[leave] != 0)) ++b;
        // The search passed points out of use and points from which a beam already leaves, so
        // existing beams are kept and only gaps are filled.
        if (b > n2) break;
        // 2.2: the end.
        int c = -1;
        bool blocked = false;
        for (int k = b + 1; k <= n2; ++k) {
            if (node(k)[kNodeState] == -1) {
                // Both crossing marks set at a point out of use means that a beam runs through it.
                // Bridging it would make two beams cross without a common point, so the search
                // starts again behind it.
                if (view(k)[crossLeave] + view(k)[crossArrive] == 2) {
                    // A crossing beam passes this point that is not in use.
                    b = k + 1;
                    blocked = true;
                    break;
                }
                continue;
            }
            // The end is the first point in use at which no beam arrives yet.
            if (view(k)[arrive] != 0) continue;
            c = k;
            break;
        }
        if (blocked) continue;
        // No point is left to end on, so the rest of the line stays without a beam.
        if (c < 0) break;
        // 2.3: a free row.
        int h = FirstFreeRow();
        // No row is marked free, so rows that no point names any more are reclaimed before the
        // table is reported full.
        if (h < 0) h = FindFreeBeam(0);
        if (h < 0) {
            kv::ShowWarning(xy == 0 ? BeamFullText() : QStringLiteral("これ以上梁を登録できません"));
            full = true;
            break;
        }
        // 2.4: the beam, with the items of a new row.
        node(b)[kNodeBeamX + along] = static_cast<int16_t>(h);
        BeamRow& row = BeamInfo[static_cast<std::size_t>(h)];
        // Resets the whole row first, as a reclaimed one still holds the openings, slab and
        // distances of its former beam.
        row = EmptyBeamRow();
        row[kBeamMark] = static_cast<int16_t>(nIndex == -1 ? nCurBeamMark : nIndex);
        row[kBeamSpans] = static_cast<int16_t>(c - b);
        // The marks are set at once because the next pass and later lines in the crossing
        // direction read them. Points between the ends get both, which is how a beam running
        // through is recognised.
        view(b)[leave] = 1;
        view(c)[arrive] = 1;
        for (int k = b + 1; k < c; ++k) view(k)[leave] = view(k)[arrive] = 1;
        ++nBeamCount;
        // Highest row in use, so it is raised and not lowered when a gap further down is filled.
        nBeamInfo = static_cast<int16_t>(std::max<int>(nBeamInfo, h));
        if (bDraw) {
            if (xy == 0)
                fDrawing.DrawBeam(b, n0, 0, 0);
            else
                fDrawing.DrawBeam(n0, b, 1, 0);
        }
        ++nModMemb;
        ++placed;
        // 2.5.
        b = c;
    }
    // 3: also when the table filled up, the beams placed count.
    if (!full || placed > 0) {
        ++nModify, ++nModGeom, ++nModPre, ++nModCalc;
        fModes.UpdateStatusBar();
        if (nIndex == -1 && fDockSite.ToolShown() && fWidgets.ToolDlg)
            fWidgets.ToolDlg->UpdateBeam();
    }
    if (bDraw) fWidgets.TheView->update();
    return !full;
}

int FindFreeBeam(int flag) {
    if (flag != 0) return -1;
    const int rows = BeamRows();
    // Use is decided by the points that name a row, not by the row's mark, so rows that lost their
    // point come free again.
    std::vector<bool> used(static_cast<std::size_t>(std::max(rows, 0)), false);
    const int nx = LastAxis(0), ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const int bx = NodeInfo[x][y][kNodeBeamX], by = NodeInfo[x][y][kNodeBeamY];
            if (x < nx && bx >= 0 && bx < rows) used[static_cast<std::size_t>(bx)] = true;
            if (y < ny && by >= 0 && by < rows) used[static_cast<std::size_t>(by)] = true;
        }
    int first = -1, lastUsed = -1;
    for (int r = 0; r < rows; ++r) {
        if (used[static_cast<std::size_t>(r)]) {
            lastUsed = r;
            continue;
        }
        // Not just a search: each row that no point names is freed here. With rows 0, 1 and 3 of
        // five in use, 2 and 4 are freed, 2 is returned and nBeamInfo becomes 3.
        BeamInfo[static_cast<std::size_t>(r)][kBeamMark] = -1;
        if (first < 0) first = r;
    }
    if (first >= 0) nBeamInfo = static_cast<int16_t>(lastUsed);
    return first;
}

// KV6 toggles its nodes by the same steps (TPlanEditing::ModifyNodeCondition
// in mainwin/PlanEditing.cpp) and the two stay apart: KVW2 has no columns or
// same-node links to refuse, refuses any beam start item that is not -1, and
// words its warnings
// "…があります。無効化できません".
bool ModifyNodeCondition(int nx, int ny) {
    // Returns true when the state was switched, and false with the tables' beams unchanged when it
    // was refused. Redrawing and updating the floor are left to the caller.
    if (nx < 0 || nx > LastAxis(0) || ny < 0 || ny > LastAxis(1)) return false;
    GridPoint& p = NodeInfo[nx][ny];
    bool changed = false;
    if (p[kNodeState] == -1) {
        // The beams that pass over the point are split there; the part
        // after it takes a row of its own, found before anything changes.
        int xi = -1, yj = -1;
        // Seeks the beam that starts before the point and ends beyond it. A beam from 1 over 4
        // spans ends at 5 and so passes over 3; one that ends exactly at the point is not split.
        for (int i = 0; i < nx && xi < 0; ++i) {
            const int r = NodeInfo[i][ny][kNodeBeamX];
            if (ValidBeamRow(r) && i + BeamInfo[r][kBeamSpans] > nx) xi = i;
        }
        for (int j = 0; j < ny && yj < 0; ++j) {
            const int r = NodeInfo[nx][j][kNodeBeamY];
            if (ValidBeamRow(r) && j + BeamInfo[r][kBeamSpans] > ny) yj = j;
        }
        std::vector<int> rows;
        // At most two rows are needed, one for each direction; with no beam passing over the
        // point, none is, and the checks below are met at once.
        const int need = (xi >= 0 ? 1 : 0) + (yj >= 0 ? 1 : 0);
        auto collect = [&] {
            rows.clear();
            for (int r = 0; r < BeamRows() && static_cast<int>(rows.size()) < need; ++r)
                if (BeamInfo[r][kBeamMark] == -1) rows.push_back(r);
        };
        collect();
        // FindFreeBeam is called for the rows it frees. The row it returns is not enough when two
        // are needed, so the rows are collected again.
        if (static_cast<int>(rows.size()) < need) {
            (void)FindFreeBeam(0);
            collect();
        }
        if (static_cast<int>(rows.size()) < need) {
            kv::ShowWarning(BeamFullText());
            // Leaves before the point's state or a beam is changed, so a split is not done in one
            // direction and refused in the other.
            return false;
        }
        p[kNodeState] = 0;
        changed = true;
        auto split = [&](int xy, int start, int h) {
            GridPoint& s = xy == 0 ? NodeInfo[start][ny] : NodeInfo[nx][start];
            BeamRow& old = BeamInfo[static_cast<std::size_t>(s[kNodeBeamX + xy])];
            // Taken before the first part's span count is shortened below. A beam from 1 over 4
            // spans, split at 3, ends at 5 and becomes two parts of 2 spans each.
            const int end = start + old[kBeamSpans];
            const int at = xy == 0 ? nx : ny;
            const float l1 = xy == 0 ? PointDistance(start, ny, nx, ny) : PointDistance(nx, start, nx, ny);
            const float l2 = xy == 0 ? PointDistance(nx, ny, end, ny) : PointDistance(nx, ny, nx, end);
            // A copy, because the old row is rewritten in place as the first part while both parts
            // are worked out from the undivided beam.
            const BeamRow whole = old;
            BeamRow& second = BeamInfo[static_cast<std::size_t>(h)];
            // The second part inherits everything from the old beam, including its mark; SplitPart
            // then corrects what depends on the position along it. The total length is the sum of
            // both parts, so it also fits a point lying off the straight line.
            second = whole;
            second[kBeamSpans] = static_cast<int16_t>(end - at);
            SplitPart(second, whole, l1, l1 + l2, l1 + l2, false);
            old[kBeamSpans] = static_cast<int16_t>(at - start);
            SplitPart(old, whole, 0, l1, l1 + l2, true);
            // The point becomes the start of the second part and must name its row; the old start
            // point goes on naming the first part.
            p[kNodeBeamX + xy] = static_cast<int16_t>(h);
            // The marks along the line stay: the point now ends one beam
            // and starts the next.
            ++nBeamCount;
            nBeamInfo = static_cast<int16_t>(std::max<int>(nBeamInfo, h));
            ++nModMemb;
        };
        int next = 0;
        if (xi >= 0) split(0, xi, rows[static_cast<std::size_t>(next++)]);
        if (yj >= 0) split(1, yj, rows[static_cast<std::size_t>(next)]);
    } else {
        // A point at which a beam starts or ends must stay in use, so the beams have to be deleted
        // first. NodeInfo names a beam at its start point, which is why ends need the separate
        // query below.
        if (p[kNodeBeamX] != -1 || p[kNodeBeamY] != -1) {
            kv::ShowWarning(QStringLiteral("節点に梁の始端があります。無効化できません"));
            return false;
        }
        if (kv::BeamEndsAt(nx, ny, NodeInfo, BeamInfo, kNodeBeamX, kBeamSpans)) {
            kv::ShowWarning(QStringLiteral("節点に梁の終端があります。無効化できません"));
            return false;
        }
        p[kNodeState] = -1;
        changed = true;
    }
    if (changed) ++nModify, ++nModCalc, ++nModGeom, ++nModPre;
    return true;
}

void TPlanEditing::PlaceBeam1Click() {
    if (!kv::AskYesNo(QStringLiteral("XYの各軸上に梁を作成します。よろしいですか？"))) return;
    const int nx = LastAxis(0), ny = LastAxis(1);
    // An estimate made before anything is placed: with nx = 4 and ny = 3 it is 3 * 3 + 4 * 2 = 17.
    // MakeBeam still looks for a free row for each beam.
    if (ny * (nx - 1) + nx * (ny - 1) > nMaxBeam) {
        kv::ShowWarning(QStringLiteral("梁の数が制限値を超える可能性があります"));
        return;
    }
    // X lines come first, and the order matters: where an X beam bridges a point out of use, the Y
    // line that follows stops there. Cantilever tip axes get no main beams, the same rule as for a
    // beam drawn with the mouse.
    for (int i = 0; i <= ny; ++i)
        if (!IsStarAxis(1, i)) MakeBeam(0, i, 0, nx, false, -1);
    for (int i = 0; i <= nx; ++i)
        if (!IsStarAxis(0, i)) MakeBeam(1, i, 0, ny, false, -1);
    // Done once after both passes, and before the redraw; the beams were placed without drawing,
    // so the whole plan is drawn here in one go.
    UpdateFloor();
    fModes.UpdateStatusBar();
    fDrawing.TheClear();
    fDrawing.ReDraw();
    if (fDockSite.ToolShown() && fWidgets.ToolDlg) fWidgets.ToolDlg->UpdateAll();
    fModes.SetStat();
}

} // namespace kvw2
