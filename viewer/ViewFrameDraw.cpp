// The elevation of the loaded frame on the screen: span and storey
// dimensions, wall panels with their openings, thickness labels and braces,
// girders and columns with their section names.
#include "model/FrameMembers.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "viewer/ViewDraw.h"

#include <algorithm>
#include <cstdint>

namespace kv6view {

using namespace kv6;

namespace {

// Items of the girder work record (WorkForBeam::Data) drawn here.
constexpr int kWorkDepth = 1;
constexpr int kWorkWall = 2;
constexpr int kWorkThick = 3;
constexpr int kWorkOpen1 = 5;  // offset, width, height above the floor, height
constexpr int kWorkBrace = 9;  // -1 none, 0 both diagonals, 1 or 2 one
constexpr int kWorkOpen2 = 16; // the second opening; kind 6: the WallList3 row
constexpr int kWorkFromAxis = 25;

int Px(double mm, float cmPerPix) {
    return kv::Round(mm / cmPerPix);
}

// The paper the elevation is being drawn on, null on the screen.
const TPaper* gFramePaper = nullptr;

kv::TColor FrameInk(kv::TColor screen) {
    return gFramePaper ? kv::clBlack : screen;
}

int FrameLineWidth() {
    return gFramePaper ? gFramePaper->NormalLine : 1;
}

bool OnPaper(QPoint p) {
    return !gFramePaper || gFramePaper->Area.contains(p);
}

const FrameNode& Node(int i, int j) {
    return FrameData[i][j];
}

int GirderDepth(int i, int j) {
    const WorkForBeam* w = FrameGirder(i, j);
    return w ? w->Data[kWorkDepth] : 0;
}

// Depth (mm) of the girder of level j that spans over position i, wherever
// along the frame it starts; 0 without one.
int GirderDepthOver(int i, int j) {
    for (int q = i; q >= 0; --q)
        if (Node(q, j)[kFrameBeam] != -1)
            return q + std::max(1, Node(q, j)[kFrameBeamLen]) > i ? GirderDepth(q, j) : 0;
    return 0;
}

// Width (mm) of the column at a point in the frame's direction, 0 without one.
int ColumnWidth(const TFrameGeometry& g, int i, int j) {
    const WorkForCol* c = FrameColumn(i, j);
    return c ? c->Data[g.FrameY ? 2 : 1] : 0;
}

// The point of the line a-b at x (a when the line is vertical).
QPoint OnLineAtX(QPoint a, QPoint b, int x) {
    if (a.x() == b.x()) return QPoint(x, a.y());
    const double t = static_cast<double>(x - a.x()) / (b.x() - a.x());
    return QPoint(x, a.y() + kv::Round((b.y() - a.y()) * t));
}

// The point of the line a-b at height dy (pixels) above a, moving along it.
QPoint UpAlong(QPoint a, QPoint b, int dy) {
    if (a.y() == b.y()) return QPoint(a.x(), a.y() - dy);
    const double t = static_cast<double>(dy) / (a.y() - b.y());
    return QPoint(a.x() + kv::Round((b.x() - a.x()) * t), a.y() - dy);
}

void Fill(kv::TCanvas& cv, const QPolygon& p, kv::TColor colour) {
    cv.Pen = kv::TPen{colour, 1};
    cv.Brush = kv::TBrush{colour, kv::bsSolid};
    cv.Polygon(p);
}

// A wall panel: on paper solid grey or hatched with black "/" lines.
void WallFill(kv::TCanvas& cv, const QPolygon& p, kv::TColor wallColor) {
    if (!gFramePaper || gFramePaper->FrameWall == 1) {
        Fill(cv, p, wallColor);
        return;
    }
    Fill(cv, p, kv::clWhite);
    cv.Pen = kv::TPen{kv::clBlack, 1, kv::psClear};
    cv.Brush = kv::TBrush{kv::clBlack, kv::bsBDiagonal};
    cv.Polygon(p);
}

void Opening(kv::TCanvas& cv, const QPolygon& p, kv::TColor wallColor) {
    cv.Pen = gFramePaper ? kv::TPen{kv::clBlack, FrameLineWidth()} : kv::TPen{wallColor, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Polygon(p);
}

struct TPanel {
    QPoint A, B, C, D;   // lower left, lower right, upper right, upper left
    double E = 0, H = 0; // half column widths at the left and right end (mm)
    int dUp = 0;         // depth of the girder above (pixels)
};

// An opening at offset off from the left face, width w, its lower edge h0
// above the floor and its height h (mm).
QPolygon RectOpening(const TFrameGeometry& g, const TPanel& p, double off, double w, double h0, double h) {
    const int x0 = p.A.x() + Px(off + p.E, g.CmPerPix);
    const int x1 = x0 + Px(w, g.CmPerPix);
    const int y0 = OnLineAtX(p.A, p.B, x0).y() - Px(h0, g.CmPerPix);
    const int y1 = y0 - Px(h, g.CmPerPix);
    return QPolygon({QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1)});
}

// The stretch between x0 and x1 over the panel's whole height.
QPolygon Strip(const TPanel& p, int x0, int x1) {
    return QPolygon(
        {OnLineAtX(p.A, p.B, x0), OnLineAtX(p.A, p.B, x1), OnLineAtX(p.D, p.C, x1), OnLineAtX(p.D, p.C, x0)});
}

void DrawFrameWall(kv::TCanvas& cv, const TFrameGeometry& g, kv::TColor wallColor, int i, int j) {
    const int top = LastAxis(2);
    if (j >= top) return;
    const WorkForBeam* w = FrameGirder(i, j);
    if (!w) return;
    const auto& r = w->Data;
    const int n = std::max(1, Node(i, j)[kFrameBeamLen]);
    const int k = std::min(i + n, g.PosMax);
    TPanel p;
    p.dUp = Px(GirderDepthOver(i, j + 1), g.CmPerPix);
    p.A = g.ViewFrame[i][j];
    p.B = g.ViewFrame[k][j];
    p.C = g.ViewFrame[k][j + 1] + QPoint(0, p.dUp);
    p.D = g.ViewFrame[i][j + 1] + QPoint(0, p.dUp);
    if (r[kWorkFromAxis] != 1) {
        p.E = ColumnWidth(g, i, j) / 2.0;
        p.H = ColumnWidth(g, k, j) / 2.0;
    }
    const int kind = r[kWorkWall];
    const int thick = r[kWorkThick];
    const double cm = g.CmPerPix;
    if (kind >= 0 && thick > 0) {
        if (kind != 5) {
            WallFill(cv, QPolygon({p.A, p.B, p.C, p.D}), wallColor);
            switch (kind) {
            case 1:
            case 2:
                Opening(cv, RectOpening(g, p, r[kWorkOpen1], r[6], r[7], r[8]), wallColor);
                if (kind == 2) Opening(cv, RectOpening(g, p, r[kWorkOpen2], r[17], r[18], r[19]), wallColor);
                break;
            case 3:
                Opening(cv, Strip(p, p.A.x() + Px(r[5] + p.E, cm), p.B.x() - Px(r[6] + p.H, cm)), wallColor);
                break;
            case 4: {
                const int low = Px(r[5], cm), high = Px(r[6], cm);
                const int height = p.A.y() - p.D.y();
                const QPoint a = UpAlong(p.A, p.D, low), b = UpAlong(p.B, p.C, low);
                const QPoint d = UpAlong(p.A, p.D, height - high),
                             c = UpAlong(p.B, p.C, p.B.y() - p.C.y() - high);
                Opening(cv, QPolygon({a, b, c, d}), wallColor);
                break;
            }
            case 6: {
                const int list = r[kWorkOpen2];
                if (list < 1 || list >= static_cast<int>(WallList3.size())) break;
                const auto& o = WallList3[list];
                for (int q = 0; q < 6; ++q) {
                    const int off = o[1 + 4 * q], wid = o[2 + 4 * q], h0 = o[3 + 4 * q], h = o[4 + 4 * q];
                    if (wid == 0 || h == 0) break;
                    Opening(cv, RectOpening(g, p, off, wid, h0, h), wallColor);
                }
                break;
            }
            default:
                break;
            }
        } else {
            const int x0 = p.A.x() + Px(r[5] + p.E, cm);
            Fill(cv, Strip(p, x0, x0 + Px(r[6], cm)), wallColor);
        }
        const QPoint c = (p.A + p.B + p.C + p.D) / 4;
        if (Node(i, j)[kFrameColumn] != -1 && r[kWorkBrace] == -1 && OnPaper(c)) {
            cv.Font.Color = FrameInk(kv::clGreen);
            cv.Brush.Style = kv::bsClear;
            cv.TextOut(c.x() - g.CharW, c.y() - g.CharH / 2,
                       QStringLiteral("W") + QString::number(thick / 10));
        }
    }

    // The brace, up to the first position after i where the panel closes.
    const int brace = r[kWorkBrace];
    if (brace < 0) return;
    const int far = BraceFarPosition(i, j, g.PosMax);
    if (far < 0) return;
    const double farH = r[kWorkFromAxis] == 1 ? 0.0 : ColumnWidth(g, far, j) / 2.0;
    const int e = Px(p.E, cm), h = Px(farH, cm);
    const QPoint lowLeft = g.ViewFrame[i][j] + QPoint(e, 0);
    const QPoint upLeft = g.ViewFrame[i][j + 1] + QPoint(e, p.dUp);
    const QPoint lowRight = g.ViewFrame[far][j] - QPoint(h, 0);
    const QPoint upRight = g.ViewFrame[far][j + 1] + QPoint(-h, p.dUp);
    cv.Pen = kv::TPen{FrameInk(kv::clGreen), FrameLineWidth()};
    if (brace != 1) {
        cv.MoveTo(lowLeft.x(), lowLeft.y());
        cv.LineTo(upRight.x(), upRight.y());
    }
    if (brace != 2) {
        cv.MoveTo(lowRight.x(), lowRight.y());
        cv.LineTo(upLeft.x(), upLeft.y());
    }
}

void DrawFrameBeam(kv::TCanvas& cv, const TFrameGeometry& g, int i, int j) {
    const int k = std::min(i + std::max(1, Node(i, j)[kFrameBeamLen]), g.PosMax);
    const int d = Px(GirderDepth(i, j), g.CmPerPix);
    const QPoint s = g.ViewFrame[i][j], e = g.ViewFrame[k][j];
    cv.Pen = kv::TPen{kv::clBlack, FrameLineWidth()};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Polygon(QPolygon({s, e, e + QPoint(0, d), s + QPoint(0, d)}));
    if (!OnPaper(s) || !OnPaper(e)) return;
    cv.Font.Color = FrameInk(kNameColor);
    cv.Brush.Style = kv::bsClear;
    const QPoint m = (s + e) / 2;
    cv.TextOut(m.x() - g.CharW, m.y() - g.CharH - 2, FrameSectionName(Node(i, j)[kFrameBeamName]));
}

void DrawFrameColumn(kv::TCanvas& cv, const TFrameGeometry& g, int j, int i, int n) {
    const int top = LastAxis(2);
    const int h = Px(ColumnWidth(g, i, j) / 2.0, g.CmPerPix);
    // The column reaches the level of the floor where it ends.
    const int64_t reach = int64_t(j) + std::max(1, Node(i, j)[kFrameColumnLen]);
    const int up = static_cast<int>(std::min<int64_t>(reach, top));
    QPoint low = g.ViewFrame[i][j];
    const QPoint high = g.ViewFrame[i][up];
    if (n == 1) {
        // The lowest column of a position stands below the girders there.
        low += QPoint(0, Px(ColumnFootDepth(i, j, g.PosMax), g.CmPerPix));
    }
    cv.Pen = kv::TPen{kv::clBlack, FrameLineWidth()};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Polygon(QPolygon({low - QPoint(h, 0), low + QPoint(h, 0), high + QPoint(h, 0), high - QPoint(h, 0)}));
    if (!OnPaper(low) || !OnPaper(high)) return;
    cv.Font.Color = FrameInk(kNameColor);
    cv.Brush.Style = kv::bsClear;
    const QPoint m = (low + high) / 2;
    cv.TextOut(m.x() + 2 * h + 4, m.y() - g.CharH / 2, FrameSectionName(Node(i, j)[kFrameColumnName]));
}

} // namespace

void ReDrawFrame(kv::TCanvas& cv, const TFrameGeometry& g, kv::TColor wallColor, const TPaper* paper) {
    const int top = LastAxis(2);
    struct TPaperScope {
        explicit TPaperScope(const TPaper* p) { gFramePaper = p; }
        ~TPaperScope() { gFramePaper = nullptr; }
    } scope(paper);
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    if (paper) {
        cv.SetClipRect(paper->Area.left(), paper->Area.top(), paper->Area.right() + 1, paper->Area.bottom() + 1);
    } else {
        // 1. Span dimensions.
        cv.Font.Color = kDimensionColor;
        const auto& spans = SpanLen[g.FrameY ? 1 : 0];
        for (int i = 1; i <= g.PosMax; ++i)
            cv.TextOut((g.ViewOrgSpan[i - 1] + g.ViewOrgSpan[i]) / 2 - 2 * g.CharW, 0,
                       QString::number(kv::Round(spans[i])));
        // 2. Storey heights.
        for (int j = 1; j <= top; ++j)
            cv.TextOut(0, (g.ViewOrgKai[j] + g.ViewOrgKai[j - 1]) / 2 - g.CharH,
                       QString::number(kv::Round(SpanLen[2][j])));
    }
    // 3. Wall panels and braces.
    for (int i = 0; i < g.PosMax; ++i)
        for (int j = 0; j <= top; ++j) {
            const WorkForBeam* w = FrameGirder(i, j);
            if (w && (w->Data[kWorkWall] != -1 || w->Data[kWorkBrace] != -1))
                DrawFrameWall(cv, g, wallColor, i, j);
        }
    // 4. Girders.
    for (int i = 0; i < g.PosMax; ++i)
        for (int j = 0; j <= top; ++j)
            if (Node(i, j)[kFrameBeam] != -1) DrawFrameBeam(cv, g, i, j);
    // 5. Columns, counted per position from the lowest.
    for (int i = 0; i <= g.PosMax; ++i) {
        int count = 0;
        for (int j = 0; j < top; ++j)
            if (Node(i, j)[kFrameColumn] != -1) DrawFrameColumn(cv, g, j, i, ++count);
    }
    if (paper) cv.ClearClipRect();
}

} // namespace kv6view
