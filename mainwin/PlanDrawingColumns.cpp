// The plan view's grid points: a column with its mark or result texts, and
// the node symbol of the editing mode with its texts.
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/ModeNode.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/WorkRecords.h"
#include "model/PlanMarks.h"

#include <cmath>

namespace kv6 {

namespace {

int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// The number part of a list entry; -1 when it has none or is no number.
int EntryRow(const QStringList& list, int entry) {
    if (entry < 0 || entry >= list.size()) return -1;
    return kv::TryListEntryNumber(list[entry]).value_or(-1);
}

// Fifteen significant digits in the general format drop trailing zeros and hide binary noise: 125
// / 10.0 shows as "12.5" and 120 / 10.0 as "12".
QString FloatText(double v) {
    return QString::number(v, 'g', 15);
}

void Line(kv::TCanvas& cv, int x1, int y1, int x2, int y2) {
    cv.MoveTo(x1, y1);
    cv.LineTo(x2, y2);
}

// Column mark kind: 0, 1 RC rectangle or circle, 2..5 steel shapes.
int ColumnKind(int row) {
    // Each lookup that fails ends in kind 0, so a column whose section has no usable list entry
    // still appears on the plan, as a filled rectangle.
    if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) return 0;
    const int n = EntryRow(ColumnName, ColumnInfo[row][kColSection]);
    if (n < 0 || n >= kListCount) return 0;
    const int shape = ColumnList[n][1];
    // A first item of 1 shifts the shape up by 2, so shape 0 becomes kind 2 and shape 3 becomes
    // kind 5; otherwise the shape is the kind itself. DrawColumn relies on this split when it
    // takes every kind from 2 up as steel.
    return ColumnList[n][0] == 1 ? shape + 2 : shape;
}

} // namespace

// Paints in layers: a white box over whatever stood there, the grid crossing where it stays
// visible, the section, then the texts. An erase is the same pass without the section and with the
// mark text in white. xn and yn must be valid grid indexes; a point without a column row is left
// untouched.
void TPlanDrawing::DrawColumn(int xn, int yn, int flg) {
    const int row = NodeInfo[xn][yn][kNodeColumn];
    if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) return;
    const ColumnRow& col = ColumnInfo[row];

    // 1: the state.
    if (ViewMode == kModeMat) {
        // In the members sub-mode the designation alone decides the state, and the caller's flg is
        // replaced, even -1. In the other sub-modes of this mode the caller's flg stands.
        if (MatView == kMatModeMembers) flg = NodeInfo[xn][yn][kNodeColumnOut] != 0 ? -2 : 0;
    } else if (kv6::NodeView[xn][yn][kLinkColumn] == 2 && flg != -1) {
        // A link state of 2 turns a normal drawing into a selected one, but an erase must win, or
        // a selected column could not be removed from the plan.
        flg = -2;
    }
    const int k = ColumnKind(row);
    const bool steel = k >= 2;
    kv::TCanvas& cv = ViewCanvas();
    const int c = Plan().ColScale;
    const int cx = kv6::NodeView[xn][yn][kLinkPixX], cy = kv6::NodeView[xn][yn][kLinkPixY];

    // 2: a white box.
    cv.Pen = kv::TPen{kv::clWhite, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Rectangle(cx - c, cy - c, cx + c, cy + c);
    // 3: the grid crossing under it.
    if (NodeInfo[xn][yn][kNodeMoveDir] == 0 && (flg == -1 || k == 2 || k == 3)) {
        // The white box has just cut the axis lines here. They are restored only where they will
        // show, after an erase or behind the open H shapes; the other sections are filled and
        // would cover them.
        cv.Pen = kv::TPen{kv::clBtnFace, 1};
        Line(cv, cx - c, cy, cx + c, cy);
        Line(cv, cx, cy - c, cx, cy + c);
    }

    // 4: the section, turned by the column's angle.  Corners in the order
    // top-left, bottom-left, bottom-right, top-right at angle 0.
    int x1 = cx - c, y1 = cy - c, x2 = cx + c, y2 = cy + c, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    kv::RotateRect(col[kColAngle], x1, y1, x2, y2, x3, y3, x4, y4);
    // RotateRect works on two diagonal corners and returns the other two as 3 and 4, so the order
    // 1, 3, 2, 4 runs round the outline; in numeric order the polygon would cross itself. With the
    // centre at (100,100), c = 5 and angle 0 the points are (95,95), (95,105), (105,105),
    // (105,95).
    const std::array<QPoint, 4> p{QPoint(x1, y1), QPoint(x3, y3), QPoint(x2, y2), QPoint(x4, y4)};
    if (flg != -1) {
        const kv::TColor colour = flg == -2 ? kv::ToTColor(SelectColor) : kv::ToTColor(WallColor);
        cv.Pen = kv::TPen{colour, 1};
        // RC sections are filled with their own colour, steel ones with white, so kinds 0 and 4
        // differ only by the fill, as do 1 and 5.
        cv.Brush = kv::TBrush{steel ? kv::clWhite : colour, kv::bsSolid};
        auto mid = [](QPoint a, QPoint b) { return QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2); };
        switch (k) {
        case 0:
        case 4:
            cv.Polygon(QPolygon({p[0], p[1], p[2], p[3]}));
            break;
        case 1:
        case 5:
            cv.Ellipse(p[0].x(), p[0].y(), p[2].x(), p[2].y());
            break;
        case 2:
        case 3: {
            // An H: the web between the middles of two edges, the flanges
            // along those edges.
            const int a = k == 2 ? 1 : 3, b = k == 2 ? 3 : 1;
            cv.Pen.Width = 2;
            // With the corners (95,95) to (105,105) at angle 0, kind 2 gets a level web from
            // (95,100) to (105,100) between upright flanges, and kind 3 an upright web from
            // (100,95) to (100,105) between level ones.
            const QPoint w1 = mid(p[0], p[a]), w2 = mid(p[2], p[b]);
            Line(cv, w1.x(), w1.y(), w2.x(), w2.y());
            Line(cv, p[0].x(), p[0].y(), p[a].x(), p[a].y());
            Line(cv, p[2].x(), p[2].y(), p[b].x(), p[b].y());
            cv.Pen.Width = 1;
            break;
        }
        default:
            break;
        }
    }

    cv.Brush.Style = kv::bsClear;
    // 5: the mark text.
    if (ViewMode != kModeResult && ViewMode != kModeMat &&
        (Plan().bViewContents[kShowColumnMark] || Plan().bViewContents[kShowLoadNumber])) {
        // An erase writes the same text again in white, so it covers the old one only while the
        // row's mark, load and angle and the display items are still those it was drawn with.
        cv.Font.Color = flg == -1 ? kv::clWhite : kv::clBlack;
        QString text;
        if (Plan().bViewContents[kShowColumnMark] && col[kColSection] >= 0 &&
            col[kColSection] < ColumnName.size())
            text = kv::ListEntryName(ColumnName[col[kColSection]]).trimmed();
        const int load = col[kColLoad];
        if (Plan().bViewContents[kShowLoadNumber] && load >= 0 && load < kListCount &&
            MemberLoad[load].UserNum > 0) {
            // Indexed by the load direction 0..3; another value simply leaves the arrow out. Mark
            // C1 with load number 3, direction 2 and the comment "roof" reads "C1<3↑:roof>".
            static const char* const kArrow[] = {"→", "←", "↑", "↓"};
            text += "<" + QString::number(MemberLoad[load].UserNum);
            if (col[kColLoadDir] >= 0 && col[kColLoadDir] <= 3) text += QString::fromUtf8(kArrow[col[kColLoadDir]]);
            const QString comment = MemberLoad[load].Comment.trimmed();
            if (Plan().bViewContents[kShowLoadComment] && !comment.isEmpty()) text += ":" + comment;
            text += ">";
        }
        const int foot = col[kColFoundEntry];
        // Footing marks belong to floor 0 only, and the entry counts from 1 to 30. The foundation
        // kind picks the list, 1 for FootAList and 2 for FootBList; an entry whose first item is
        // not positive is not named.
        if (Plan().bViewContents[kShowFootMark] && nCurKai == 0 && foot >= 1 && foot <= 30) {
            if (col[kColFoundation] == 1 && FootAList[foot].Data[0] > 0) text += "<" + FootAList[foot].Name + ">";
            if (col[kColFoundation] == 2 && FootBList[foot].Data[0] > 0) text += "<" + FootBList[foot].Name + ">";
        }
        if (!text.isEmpty()) cv.TextOut(p[2].x() + 1, p[2].y() + 1, text);
    }
    // 6: result texts.
    if (ViewMode == kModeResult) DrawColumnResults(row, col[kColAngle], p);
    cv.Pen.Width = 1;
}

// The texts hang on the corners DrawColumn has already turned, so they follow the column's angle.
// A column without a work record gets no text.
void TPlanDrawing::DrawColumnResults(int row, int angle, const std::array<QPoint, 4>& p) {
    if (row < 0 || row >= static_cast<int>(WorkCol.size())) return;
    const WorkForCol& w = WorkCol[row];
    kv::TCanvas& cv = ViewCanvas();
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    const QPoint bottom(p[2].x() + 1, p[2].y() + 1);
    const QPoint top(p[3].x() + 1, p[3].y() - 1);
    // X value at the third corner, Y value at the fourth, turned with the column.
    auto pair = [&](const QString& xText, const QString& yText) {
        // Data[4] and Data[5] each decide on one of the two texts, which appears only when its
        // item is 0. The angle is in hundredths of a degree: 3000 turns the X text to -30 and the
        // Y text to 60 degrees.
        if (w.Data[4] == 0) {
            if (angle != 0) SetFontAngle(cv.Font, -angle / 100.0f);
            cv.TextOut(bottom.x(), bottom.y(), xText);
        }
        if (w.Data[5] == 0) {
            SetFontAngle(cv.Font, 90.0f - angle / 100.0f);
            cv.TextOut(top.x(), top.y(), yText);
        }
        // The font belongs to the canvas, so its angle must go back to 0, or the texts drawn next
        // would come out turned.
        SetFontAngle(cv.Font, 0);
    };
    switch (RsltView) {
    case kRsltAxialForce: {
        QString text = kv::RealToIntStr(w.Rslt[0]);
        if (std::fabs(w.Rslt[8]) > 0.1f) text += "(" + kv::RealToIntStr(w.Rslt[8]) + ")";
        cv.TextOut(bottom.x(), bottom.y(), text);
        break;
    }
    case kRsltSeismicShear:
        pair(kv::RealToIntStr(w.Rslt[1]), kv::RealToIntStr(w.Rslt[2]));
        break;
    case kRsltStiffness:
        // The stored value is shown at a tenth with one decimal: 1234 becomes "123.4". The padding
        // to 8 characters is trimmed off again.
        pair(QString::asprintf("%8.1f", w.Rslt[3] * 0.1).trimmed(),
             QString::asprintf("%8.1f", w.Rslt[4] * 0.1).trimmed());
        break;
    case kRsltDrift:
        if (bAllBasement) break;
        if (w.Rslt[5] > 0.1f)
            cv.TextOut(bottom.x(), bottom.y(), "1/" + QString::number(DriftDenominator(w.Rslt[5])));
        if (w.Rslt[6] > 0.1f) {
            SetFontAngle(cv.Font, 90);
            cv.TextOut(bottom.x(), p[0].y() - 1, "1/" + QString::number(DriftDenominator(w.Rslt[6])));
            SetFontAngle(cv.Font, 0);
        }
        break;
    case kRsltColLongM:
    case kRsltColLongQ:
    case kRsltColShortM:
    case kRsltColShortQ: {
        // Each view owns two neighbouring items, X then Y: view 19 reads items 2 and 3. The
        // literal 18 ties this to the numeric values of the four views, so renumbering them would
        // shift the pairs.
        const int i = 2 * (RsltView - 18);
        const int rx = w.RsltView[i], ry = w.RsltView[i + 1];
        // A check not computed shows "-", an empty one nothing.
        const auto shown = [](int r) { return r >= 0 || r == kKenteiNotComputed; };
        if (shown(rx)) cv.TextOut(bottom.x(), bottom.y(), RatioToStr(rx));
        if (shown(ry)) {
            SetFontAngle(cv.Font, 90);
            cv.TextOut(bottom.x(), p[0].y() - 1, RatioToStr(ry));
            SetFontAngle(cv.Font, 0);
        }
        break;
    }
    default:
        break;
    }
}

// The branches are tried in order and the first three return: member modes, node states, sameness.
// States and sameness are drawn at the crossing of the axes from AxisPix, the rest at the node's
// own pixel, which can lie off the crossing when the node is moved.
void TPlanDrawing::DrawNode(int xn, int yn, int flg) {
    // 1: a point made one with its neighbour shows only in the sameness sub-mode.
    const bool sameness = ViewMode == kModeNode && NodeView == kNodeModeSame;
    if (KaiJikuFlag[xn][yn] > 0 && !sameness) return;
    const GridPoint& g = NodeInfo[xn][yn];
    if (kv6::NodeView[xn][yn][kLinkColumn] == 2 && flg != -1) flg = -2;
    kv::TCanvas& cv = ViewCanvas();
    const kv::TColor select = kv::ToTColor(SelectColor);
    const kv::TColor node = kv::ToTColor(NodeColor);
    const int px = kv6::NodeView[xn][yn][kLinkPixX], py = kv6::NodeView[xn][yn][kLinkPixY];

    // 2: member modes: a yellow dot.
    if (ViewMode <= kModeSubFrame) {
        // ColScale is also half the side of the column's box, so the dot takes the same square as
        // a column symbol. A selected node stays yellow here.
        const kv::TColor colour = flg == -1 ? kv::clWhite : kv::clYellow;
        cv.Pen = kv::TPen{colour, 1};
        cv.Brush = kv::TBrush{colour, kv::bsSolid};
        cv.Ellipse(px - Plan().ColScale, py - Plan().ColScale, px + Plan().ColScale, py + Plan().ColScale);
        return;
    }
    const int ax = AxisPix[xn], ay = AxisPix[kYAxisNameBase + yn];
    // 3: node states at the axis crossing.
    if (ViewMode == kModeNode && NodeView == kNodeModeState) {
        // The box must clear the old symbol first, since a cross and a dot do not cover each
        // other. The grid crossing is then restored, and an erase is complete at that point.
        cv.Pen = kv::TPen{kv::clWhite, 1};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.Rectangle(ax - 5, ay - 5, ax + 5, ay + 5);
        cv.Pen.Color = kv::clBtnFace;
        Line(cv, ax - 5, ay, ax + 5, ay);
        Line(cv, ax, ay - 5, ax, ay + 5);
        if (flg == -1) return;
        const kv::TColor colour = flg == -2 ? select : node;
        if (g[kNodeState] == -1) {
            cv.Pen = kv::TPen{colour, 2};
            Line(cv, ax - 5, ay - 5, ax + 5, ay + 5);
            Line(cv, ax - 5, ay + 5, ax + 5, ay - 5);
            cv.Pen.Width = 1;
        } else {
            cv.Pen = kv::TPen{colour, 1};
            cv.Brush = kv::TBrush{colour, kv::bsSolid};
            cv.Ellipse(ax - 5, ay - 5, ax + 5, ay + 5);
        }
        return;
    }
    // 4: sameness: a dot and an arrow toward the partner.
    if (sameness) {
        const kv::TColor colour = flg == -1 ? kv::clWhite : node;
        cv.Pen = kv::TPen{colour, 1};
        cv.Brush = kv::TBrush{colour, kv::bsSolid};
        cv.Ellipse(ax - 5, ay - 5, ax + 5, ay + 5);
        // s serves codes 1 and 2 only. For code 1 at ax = 100 it is -1: the shaft runs left from
        // 95 to 80 and the two barbs start at 85. Code 2 mirrors this to the right.
        const int s = KaiJikuFlag[xn][yn] == 1 || KaiJikuFlag[xn][yn] == 4 ? -1 : 1;
        switch (KaiJikuFlag[xn][yn]) {
        case 1:
        case 2:
            Line(cv, ax + 5 * s, ay, ax + 20 * s, ay);
            Line(cv, ax + 15 * s, ay - 5, ax + 20 * s, ay);
            Line(cv, ax + 15 * s, ay + 5, ax + 20 * s, ay);
            break;
        case 3:
        case 4: {
            // Code 3 points up on the screen, code 4 down.
            const int d = KaiJikuFlag[xn][yn] == 3 ? -1 : 1;
            Line(cv, ax, ay + 5 * d, ax, ay + 20 * d);
            Line(cv, ax - 5, ay + 15 * d, ax, ay + 20 * d);
            Line(cv, ax + 5, ay + 15 * d, ax, ay + 20 * d);
            break;
        }
        default:
            break;
        }
        return;
    }
    // 5: the other node sub-modes and the result and designation modes.
    const int sub = ViewMode == kModeNode ? NodeView : -1;
    // Outside its mode each of sub and v is -1, so a single comparison below tests the mode and
    // the sub-mode or result page together.
    const int v = ViewMode == kModeResult ? RsltView : -1;
    if (sub != kNodeModeBase) {
        if (g[kNodeState] == -1) return;
        if (g[kNodeState] > 0 && (sub == kNodeModeSupport || v == kRsltReaction || v == kRsltDispLong ||
                                  v == kRsltDispX || v == kRsltDispY))
            return;
    }
    const bool dispView = v >= kRsltDispLong && v <= kRsltDispY;
    // A normal node in a displacement view gets its text without a dot; selecting or erasing still
    // paints one.
    if (!(dispView && flg == 0)) {
        kv::TColor colour = node;
        if (flg == -2)
            colour = select;
        else if (flg == -1)
            colour = kv::clWhite;
        else if (sub == kNodeModeSupport && g[kNodeSupport] == 2)
            colour = kv::clBlue;
        cv.Pen = kv::TPen{colour, 1};
        cv.Brush = kv::TBrush{colour, kv::bsSolid};
        cv.Ellipse(px - 5, py - 5, px + 5, py + 5);
    }
    if (sub == kNodeModeSupport && flg == 0) {
        int kind = g[kNodeSupport];
        bool mark = true;
        // On floor 0 a support of 0 is passed to DrawSupportMark as -1, while on other floors it
        // stays 0. Nodes on an axis named "*" get no support mark on floor 0.
        if (nCurKai == 0) {
            if (kind == 0) kind = -1;
            if (JikuKaiName[xn] == QStringLiteral("*") ||
                JikuKaiName[kYAxisNameBase + yn] == QStringLiteral("*"))
                mark = false;
        }
        if (mark) {
            cv.Pen = kv::TPen{kv::clGreen, 1};
            cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
            DrawSupportMark(cv, kind, px, py, 5, -1);
        }
    }
    DrawNodeTexts(xn, yn, flg, px, py);
}

void TPlanDrawing::DrawNodeTexts(int xn, int yn, int flg, int x, int y) {
    const GridPoint& g = NodeInfo[xn][yn];
    kv::TCanvas& cv = ViewCanvas();
    cv.Brush.Style = kv::bsClear;
    cv.Font.Color = flg == -1 ? kv::clWhite : kv::clBlack;
    const int sub = ViewMode == kModeNode ? NodeView : -1;
    const int v = ViewMode == kModeResult ? RsltView : -1;
    const NodeWorkRecord& w = NodeWork[xn][yn];
    auto d10 = [](int32_t value) { return FloatText(value / 10.0); };
    if (sub == kNodeModeLoad && g[kNodeLoad] >= 0 && g[kNodeLoad] < kNodeLoadCount) {
        // The lines share five places, so they can be read in columns: X, Y, vertical and two
        // moments. The fixed zeros fill what a case lacks; XLoadM stands in the fifth place and
        // YLoadM in the fourth. The values are stored in tenths.
        const NodeLoad& n = NodeLoadList[g[kNodeLoad]];
        QStringList lines{"(" + d10(n.PLoadX) + "," + d10(n.PLoadY) + "," + d10(n.PLoad) + "," +
                              d10(n.MLoadX) + "," + d10(n.MLoadY) + ")",
                          "(" + d10(n.XLoad) + ",0" + "," + d10(n.XLoadV) + ",0" + "," + d10(n.XLoadM) + ")",
                          "(0," + d10(n.YLoad) + "," + d10(n.YLoadV) + "," + d10(n.YLoadM) + ",0)"};
        if (ModeNodeDlg && ModeNodeDlg->ChkNodeStr && ModeNodeDlg->ChkNodeStr->isChecked())
            lines << n.Comment.trimmed();
        for (int i = 0; i < lines.size(); ++i) cv.TextOut(x + 5, y + 5 + i * (CharH + 3), lines[i]);
    } else if (sub == kNodeModeMove) {
        // Without a move direction or a level the offsets do not count, so zeros are shown
        // whatever the offset items still hold.
        const bool moved = g[kNodeMoveDir] >= 1 || g[kNodeLevel] != 0;
        const QString text = moved ? "(" + QString::number(g[kNodeOffsetX]) + "," + QString::number(g[kNodeOffsetY]) + "," +
                                         QString::number(g[kNodeLevel]) + ")"
                                   : QStringLiteral("(0,0,0)");
        cv.TextOut(x + 5, y + 5, text);
    } else if (sub == kNodeModeBase) {
        const auto& cap = SupportCap[xn][yn];
        if (cap[0] + cap[1] > 0)
            cv.TextOut(x + 5, y + 5,
                       "(" + FloatText(cap[0] / 100.0) + ", " + FloatText(cap[1] / 100.0) + ")");
    } else if (v == kRsltNodeWeight || v == kRsltNodeWeightSum) {
        cv.TextOut(x + 5, y + 5, kv::RealToIntStr(w[v == kRsltNodeWeight ? 0 : 1]));
    } else if (v == kRsltReaction) {
        // A vanishing w[2] suppresses the whole block, the four lines below it included.
        if (std::fabs(w[2]) <= 0.001f) return;
        const kv::TColor normal = flg == -1 ? kv::clWhite : kv::clBlack;
        const kv::TColor negative = flg == -1 ? kv::clWhite : kv::ToTColor(NodeColor);
        cv.Font.Color = w[2] >= 0 ? normal : negative;
        cv.TextOut(x - 3 * CharW, y + 6, QString::asprintf("%8d", RoundEven(w[2])));
        int line = 1;
        for (int i : {3, 19, 4, 20}) {
            // The colour follows the sum with w[2], the number is the item alone. With w[2] = 100,
            // an item of -80 keeps the normal colour, while -150 takes the negative one because
            // the sum is -50.
            cv.Font.Color = w[2] + w[i] >= 0 ? normal : negative;
            cv.TextOut(x - 3 * CharW, y + 6 + line * (CharH + 1), QString::asprintf("%8d", RoundEven(w[i])));
            ++line;
        }
    } else if (v >= kRsltDispLong && v <= kRsltDispY) {
        if (JikuKaiName[xn] == QStringLiteral("*") || JikuKaiName[kYAxisNameBase + yn] == QStringLiteral("*"))
            return;
        // Each view has three items in a row from b on, shown times 10 with one decimal, so 0.25
        // reads "2.5". The girders' displaced lines use the same starting items.
        const int b = v == kRsltDispLong ? 5 : v == kRsltDispX ? 8 : 11;
        auto f = [](float value) { return QString::asprintf("%8.1f", value * 10.0).trimmed(); };
        const QString text = "(" + f(w[b]) + ", " + f(w[b + 1]) + ", " + f(w[b + 2]) + ")";
        // Even X axes write below the node and odd ones above, which keeps the long texts of
        // neighbouring nodes in a row apart.
        if (xn % 2 == 0)
            cv.TextOut(x + 5, y + 3, text);
        else
            cv.TextOut(x + 5, y - CharH - 3, text);
    } else if (v == kRsltMatReaction) {
        if (w[14] > 0.001f)
            cv.TextOut(x + CharW, y + 6,
                       QString::number(RoundEven(w[14])) + "(" + QString::number(RoundEven(w[15])) + ")");
    }
}

} // namespace kv6
