// The frame elevations of the wall-type report: the page writer, the tiles
// with their axis and floor labels, the walls and wall beams, the values of
// each job along the frame's segments and the moment lines.
#include "walltype/report/FrameDraw.h"

#include "common/FontAngle.h"
#include "common/TextNumbers.h"
#include "common/report/PlanClip.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/Frames.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/Queries.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/report/Drawings.h"

#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace kvw2 {

TFrameView& FrameView() {
    static TFrameView view;
    return view;
}

namespace {

// The beam record of a frame point, or nullptr.
const WorkForBeam* PointBeam(int p, int floor) {
    if (p < 0 || p >= kMaxAxis || floor < 0 || floor >= kMaxFloor) return nullptr;
    const int i = FrameData[p][floor][kFpBeam];
    return i >= 0 && i < static_cast<int>(BeamWork.size()) ? &BeamWork[static_cast<std::size_t>(i)] : nullptr;
}

// The position a member starting at p on floor reaches, or -1.
int MemberEnd(int p, int floor) {
    const int len = FrameData[p][floor][kFpBeamLen];
    const int e = p + len;
    return len >= 1 && e <= LastPosition() ? e : -1;
}

QString AxisName(int index) {
    return index >= 0 && index < kAxisNameCount ? JikuKaiName[static_cast<std::size_t>(index)] : QString();
}

// "%11.1f" trimmed, or empty for a value below 0.01 in size.
QString ForceText(float v) {
    return std::fabs(v) < 0.01f ? QString() : kv::RealToStr1(v);
}

QString Ratio(float v) {
    QString t;
    RatioToStr(t, v);
    return t;
}

// Where the texts of one job sit on a wall beam (TWallBeam result items;
// 0 none): the upper and lower text of each end, the middle, the moment
// line's left, middle and right values.
struct TBeamTexts {
    int job;
    int leftUp, leftDown, rightUp, rightDown, middle;
    bool ratio; // check ratios rather than forces
    bool curve; // a parabolic moment line
    int needed; // data item that must be set (0 none)
};

constexpr TBeamTexts kBeamTexts[] = {
    {24, 30, 33, 31, 34, 32, false, false, 0}, {29, 45, 48, 47, 49, 46, false, true, 0},
    {31, 60, 63, 62, 64, 61, false, true, 18}, {30, 70, 73, 72, 74, 71, false, true, 19},
    {42, 75, 78, 77, 79, 76, true, false, 0},  {45, 85, 88, 87, 89, 86, true, false, 18},
};

const TBeamTexts* BeamTextsOf(int job) {
    for (const TBeamTexts& t : kBeamTexts)
        if (t.job == job) return &t;
    return nullptr;
}

// One tile of a frame: its origin and shifts, the clip window, the fonts
// and the routines that draw into it.
class TFrameTile {
public:
    TFrameTile(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int frame)
        : e(e), canvas(canvas), job(job), Tw(Tw), Th(Th), frame(frame), top(std::max(TopFloor(), 0)),
          s(PrnDrawScale), view(FrameView()) {}

    TReportEngine& e;
    kv::TCanvas& canvas;
    const int job, Tw, Th, frame, top;
    const double s;
    TFrameView& view;
    int sTw = 0, sTh = 0; // the small font
    int originX = 0, originY = 0, shiftX = 0, shiftY = 0;
    int left = 0, topClip = 0;          // the clip window runs to PrnRight and PrnBottom
    int firstLevel = 0, lastLevel = -1; // floor levels (from the top) drawn in this tile

    int Scaled(double mm) const { return kv::Round(mm * s); }
    // Device x of a coordinate along the frame.
    int DevX(double x) const { return originX - shiftX + Scaled(x); }
    // Device y of the model line of floor f (from the bottom) at x.
    int LineY(int f, double x) const {
        const int level = std::clamp(top - f, 0, kMaxFloor - 1);
        return originY - shiftY + view.PrnViewKai[static_cast<std::size_t>(level)] -
               Scaled(FrameInterp(f, static_cast<float>(x)));
    }
    QPoint Member(int p, int f) const {
        return view.ViewData2[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)] +
               QPoint(originX - shiftX, originY - shiftY);
    }
    bool Inside(int x, int y) const {
        return left <= x && x <= e.PrnRight && topClip <= y && y <= e.PrnBottom;
    }
    bool CellInside(const QRect& r) const {
        return Inside(r.left(), r.top()) && Inside(r.right(), r.bottom());
    }

    // A text whose whole cell lies in the window (a text cut at the tile's
    // border is left to the tile that shows it whole), moved up or down by
    // up to four lines, or aside, to the nearest place clear of the texts
    // already written, so that crowded labels of short walls, openings and
    // beams do not cover one another.
    void Put(int x, int y, const QString& text) {
        if (text.isEmpty()) return;
        QRect cell(x, y, canvas.TextWidth(text), sTh);
        FindPlace(cell, y - 4 * sTh, y + 5 * sTh);
        if (!CellInside(cell)) return;
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(cell.left(), cell.top(), text);
        placed.push_back(cell);
    }
    // A text turned by 90 degrees, reading upward from (x, y).
    void PutTurned(int x, int y, const QString& text) {
        if (text.isEmpty()) return;
        const int w = canvas.TextWidth(text);
        const QRect cell(x, y - w, sTh, w);
        if (!CellInside(cell)) return;
        canvas.Brush.Style = kv::bsClear;
        kv::SetFontAngle(canvas.Font, 90);
        canvas.TextOut(x, y, text);
        kv::SetFontAngle(canvas.Font, 0);
        placed.push_back(cell);
    }
    // No text within a quarter character of r.
    bool Free(const QRect& r) const {
        const int m = std::max(1, sTw / 4);
        return std::none_of(placed.begin(), placed.end(),
                            [&](const QRect& p) { return p.adjusted(-m, -1, m, 1).intersects(r); });
    }
    // A turned text (reading upward from (x, y)) moved along its wall, within
    // lo..hi, to a free place when its own is taken.
    void PutTurnedFree(int x, int y, const QString& text, int lo, int hi) {
        if (text.isEmpty()) return;
        const int w = canvas.TextWidth(text);
        QRect cell(x, y - w, sTh, w);
        FindPlace(cell, lo, hi);
        PutTurned(cell.left(), cell.bottom() + 1, text);
    }
    // A free place for cell: up or down within lo..hi first; where that is
    // too crowded (a short storey, a narrow wall), beside its place by a
    // line height at a time, on either side, each again up or down.
    bool FindPlace(QRect& cell, int lo, int hi) const {
        if (FindFree(cell, lo, hi)) return true;
        for (int k = 1; k <= 6; ++k)
            for (const int side : {1, -1}) {
                QRect moved = cell.translated(side * k * (sTh + 2), 0);
                if (FindFree(moved, lo, hi)) {
                    cell = moved;
                    return true;
                }
            }
        return false;
    }
    // The top of a free place for cell nearest to where it is, its top
    // and bottom kept within lo..hi; false (cell unchanged) when there is
    // none.
    bool FindFree(QRect& cell, int lo, int hi) const {
        if (Free(cell)) return true;
        const int step = std::max(1, sTh / 6);
        for (int d = step; d <= hi - lo; d += step)
            for (int y : {cell.top() + d, cell.top() - d}) {
                if (y < lo || y + cell.height() > hi) continue;
                const QRect r(cell.left(), y, cell.width(), cell.height());
                if (Free(r)) {
                    cell = r;
                    return true;
                }
            }
        return false;
    }
    // A line cut to the window.
    void Line(QPoint a, QPoint b) {
        int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y(), in1 = 0, in2 = 0;
        if (!kv::ClipVisible(left, e.PrnRight, topClip, e.PrnBottom, x1, y1, x2, y2, in1, in2)) return;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }
    // A filled quadrilateral (lower-left, lower-right, upper-right,
    // upper-left, device points) clamped to the window.
    bool Quad(QPoint ll, QPoint lr, QPoint ur, QPoint ul, kv::TColor fill, bool edges) {
        canvas.Brush.Color = fill;
        canvas.Brush.Style = kv::bsSolid;
        canvas.Pen.Width = e.PrnNormalLine;
        kv::TClipQuad q;
        q.Corners = {ll, lr, ur, ul};
        q.Left = left;
        q.Right = e.PrnRight;
        q.Top = topClip;
        q.Bottom = e.PrnBottom;
        const bool whole = kv::DrawClampedQuad(canvas, q, edges);
        canvas.Brush.Style = kv::bsClear;
        return whole;
    }

    void DrawWall(int m, int o);
    void DrawBeam(int m, int o);
    void DrawValues();
    void BeamStress(int beam, QPoint a, QPoint b, double segFrom);
    void WallStress(int wall, int x, int yb, int yt);

private:
    std::vector<QRect> placed; // the text cells written so far
    int Gap() const { return 4 + e.PrnBoldLine; }
    void Curve(QPoint a, QPoint b, bool straight, float m, float f, float g) {
        if (!bPrnDrawCurve) return;
        DrawMomentCurve(canvas, a, b, straight, 0, m, f, g, e.PrnNormalLine, e.PrnBoldLine, Window());
    }
    // The tile's clip window as a rectangle.
    QRect Window() const { return QRect(QPoint(left, topClip), QPoint(e.PrnRight, e.PrnBottom)); }
};

// y on the edge a-b at x (a and b at different x), else a's y.
int EdgeY(QPoint a, QPoint b, int x) {
    if (b.x() == a.x()) return a.y();
    return kv::Round(a.y() + static_cast<double>(x - a.x()) * (b.y() - a.y()) / (b.x() - a.x()));
}

void TFrameTile::DrawWall(int m, int o) {
    const WorkForBeam* w = PointBeam(o, m);
    const int end = MemberEnd(o, m);
    if (!w || end < 0 || m + 1 > top) return;
    const auto& D = w->Data;
    const int kind = D[2];
    if (kind < 0 || kind > 4) return;
    const bool edges = job == 4;
    QPoint LL = Member(o, m), LR = Member(end, m), UR = Member(end, m + 1), UL = Member(o, m + 1);
    // The wall ends under the beam of the floor above.
    const int above = FindFrameMember(m + 1, static_cast<float>(FrameData[o][m + 1][kFpCoord]), false);
    if (above >= 0 && above < static_cast<int>(BeamWork.size())) {
        const int depth = Scaled(BeamWork[static_cast<std::size_t>(above)].Data[1]);
        UR.ry() += depth;
        UL.ry() += depth;
    }
    auto lowerAt = [&](int x) { return EdgeY(LL, LR, x); };
    auto upperAt = [&](int x) { return EdgeY(UL, UR, x); };
    auto xAt = [&](int mm) { return std::clamp(LL.x() + Scaled(mm), LL.x(), LR.x()); };
    // The solid stretches of the wall along its length (device x), for the
    // placing of its label.
    std::vector<std::pair<int, int>> solid;
    auto opening = [&](int a, int b, int c, int d) {
        if (b <= 0 || d <= 0) return;
        const int x1 = xAt(a), x2 = xAt(a + b);
        const int c1 = Scaled(c), h = Scaled(d);
        auto bottom = [&](int x) { return lowerAt(x) - c1; };
        auto ceil = [&](int x, int yb) { return std::max(yb - h, upperAt(x)); };
        Quad(QPoint(x1, bottom(x1)), QPoint(x2, bottom(x2)), QPoint(x2, ceil(x2, bottom(x2))),
             QPoint(x1, ceil(x1, bottom(x1))), kv::clWhite, edges);
    };
    switch (kind) {
    case 0:
    case 1:
    case 2: {
        Quad(LL, LR, UR, UL, e.GrayColor, edges);
        if (kind >= 1) opening(D[5], D[6], D[7], D[8]);
        if (kind == 2) opening(D[16], D[17], D[18], D[19]);
        // Solid stretches between the openings.
        std::vector<std::pair<int, int>> holes;
        if (kind >= 1 && D[6] > 0) holes.emplace_back(xAt(D[5]), xAt(D[5] + D[6]));
        if (kind == 2 && D[17] > 0) holes.emplace_back(xAt(D[16]), xAt(D[16] + D[17]));
        std::sort(holes.begin(), holes.end());
        int from = LL.x();
        for (const auto& [a, b] : holes) {
            if (a > from) solid.emplace_back(from, a);
            from = std::max(from, b);
        }
        if (LR.x() > from) solid.emplace_back(from, LR.x());
        break;
    }
    case 3: {
        // A wall piece: the rest of the panel is open.
        Quad(LL, LR, UR, UL, kv::clWhite, false);
        const int x1 = xAt(D[5]), x2 = xAt(D[5] + D[6]);
        if (x2 > x1) {
            Quad(QPoint(x1, lowerAt(x1)), QPoint(x2, lowerAt(x2)), QPoint(x2, upperAt(x2)),
                 QPoint(x1, upperAt(x1)), e.GrayColor, edges);
            solid.emplace_back(x1, x2);
        }
        break;
    }
    case 4: {
        // The sill wall (A1 high) stands on the floor line, the hanging wall
        // (B1 high) hangs from the beam above; the opening between them is
        // left white.
        const int a = std::max(0, Scaled(D[5])), b = std::max(0, Scaled(D[6]));
        const int clear = std::min(LL.y() - UL.y(), LR.y() - UR.y());
        if (a + b >= clear) {
            Quad(LL, LR, UR, UL, e.GrayColor, edges);
        } else {
            if (a > 0) Quad(LL, LR, LR - QPoint(0, a), LL - QPoint(0, a), e.GrayColor, edges);
            if (b > 0) Quad(UL + QPoint(0, b), UR + QPoint(0, b), UR, UL, e.GrayColor, edges);
        }
        break;
    }
    default:
        break;
    }
    // Job 4: the wall's thickness at the middle of its widest solid part.
    if (job != 4 || D[3] <= 0) return;
    int cx = (LL.x() + LR.x()) / 2;
    if (!solid.empty()) {
        const auto widest = std::max_element(solid.begin(), solid.end(), [](const auto& p, const auto& q) {
            return p.second - p.first < q.second - q.first;
        });
        cx = (widest->first + widest->second) / 2;
    }
    int cy = (lowerAt(cx) + upperAt(cx)) / 2;
    if (kind == 4) {
        // On the taller of the sill and the hanging wall.
        const int a = Scaled(D[5]), b = Scaled(D[6]);
        cy = a >= b ? lowerAt(cx) - a / 2 : upperAt(cx) + b / 2;
    }
    const QString label = QStringLiteral("W") + QString::number(D[3]);
    const int lw = canvas.TextWidth(label);
    if (CellInside(QRect(cx - lw / 2, cy - sTh / 2, std::max(lw, 3 * sTw), sTh)))
        Put(cx - lw / 2, cy - sTh / 2, label);
}

void TFrameTile::DrawBeam(int m, int o) {
    const WorkForBeam* w = PointBeam(o, m);
    const int end = MemberEnd(o, m);
    if (!w || end < 0 || w->Data[27] == 1) return;
    const QPoint A = Member(o, m), B = Member(end, m);
    const int depth = Scaled(w->Data[1]);
    // A beam whose ends both lie outside the tile still shows where it
    // crosses it (its band is clamped to the window).
    if (!IsInPrintArea(e, A.x(), A.y(), topClip, left, B.y(), B.x())) {
        int x1 = A.x(), y1 = A.y() + depth / 2, x2 = B.x(), y2 = B.y() + depth / 2, in1 = 0, in2 = 0;
        if (!kv::ClipVisible(left, e.PrnRight, topClip, e.PrnBottom, x1, y1, x2, y2, in1, in2)) return;
    }
    Quad(A + QPoint(0, depth), B + QPoint(0, depth), B, A, e.GrayColor, job == 4);
    if (job != 4) return;
    const int section = FrameData[o][m][kFpSection];
    if (section < 0 || section >= WallName.size()) return;
    const QString name = WallName[section].section(QLatin1Char(';'), 0, 0).trimmed();
    const int mx = (A.x() + B.x()) / 2, my = (A.y() + B.y()) / 2;
    Put(mx - canvas.TextWidth(name) / 2, my - sTh - 4, name);
}

void TFrameTile::DrawValues() {
    const int g = Gap();
    for (int k = 1; k <= top; ++k) {
        // Only storeys whose two floor lines this tile draws.
        if (top - k < firstLevel || top - k + 1 > lastLevel) continue;
        struct TPart {
            double from, to;
            int kind, wall, below, above;
        };
        std::vector<TPart> segs;
        double from = 0;
        for (int j = 1; j <= SegCount(frame, k); ++j) {
            const double to = from + GetFrameSeg(frame, k, j, 1);
            segs.push_back({from, to, GetFrameSeg(frame, k, j, 2), GetFrameSeg(frame, k, j, 4),
                            GetFrameSeg(frame, k, j, 5), GetFrameSeg(frame, k, j, 6)});
            from = to;
        }
        canvas.Pen.Style = kv::psSolid;
        canvas.Pen.Color = kv::clBlack;
        canvas.Pen.Width = e.PrnBoldLine;
        canvas.Brush.Style = kv::bsClear;
        // The beams first: the walls' texts then find their place between
        // the beams' rows.
        for (int pass : {0, 1})
            for (std::size_t i = 0; i < segs.size(); ++i) {
                const TPart& sg = segs[i];
                if (sg.kind != pass) continue;
                if (sg.kind == 1) {
                    const double mx = (sg.from + sg.to) / 2;
                    const int x = DevX(mx), yb = LineY(k - 1, mx), yt = LineY(k, mx);
                    Line(QPoint(x, yb), QPoint(x, yt));
                    if (job == 28)
                        Put(x + g, (yb + yt) / 2 - sTh,
                            QStringLiteral("(") + QString::number(sg.wall) + QStringLiteral(")"));
                    else
                        WallStress(sg.wall, x, yb, yt);
                } else if (sg.kind == 0) {
                    // The beam line reaches the model lines of the walls beside it.
                    double x1 = sg.from, x2 = sg.to;
                    if (i > 0 && segs[i - 1].kind == 1) x1 = (segs[i - 1].from + segs[i - 1].to) / 2;
                    if (i + 1 < segs.size() && segs[i + 1].kind == 1)
                        x2 = (segs[i + 1].from + segs[i + 1].to) / 2;
                    for (const auto& [beam, f] :
                         {std::pair{sg.above, k}, std::pair{k == 1 ? sg.below : 0, 0}}) {
                        if (beam <= 0) continue;
                        const QPoint a(DevX(x1), LineY(f, x1)), b(DevX(x2), LineY(f, x2));
                        canvas.Pen.Width = e.PrnBoldLine;
                        Line(a, b);
                        if (job == 28) {
                            const QString t =
                                QStringLiteral("(") + QString::number(beam) + QStringLiteral(")");
                            Put((a.x() + b.x()) / 2 - canvas.TextWidth(t) / 2, (a.y() + b.y()) / 2 - sTh - g,
                                t);
                        } else {
                            BeamStress(beam, a, b, sg.from);
                        }
                    }
                }
            }
        if (job != 28) continue;
        // Segment dimensions a quarter of the storey above the lower floor.
        canvas.Pen.Width = e.PrnNormalLine;
        const int r = std::max(1, kv::Round(Tw * 0.2));
        for (const TPart& sg : segs) {
            if (sg.to - sg.from < 0.5) continue;
            const double mx = (sg.from + sg.to) / 2;
            const int yb = LineY(k - 1, mx), yt = LineY(k, mx);
            const int yd = yb - (yb - yt) / 4;
            const int x1 = DevX(sg.from), x2 = DevX(sg.to);
            Line(QPoint(x1, yd), QPoint(x2, yd));
            canvas.Brush.Style = kv::bsClear;
            for (int x : {x1, x2})
                if (Inside(x - r, yd - r) && Inside(x + r, yd + r))
                    canvas.Ellipse(x - r, yd - r, x + r, yd + r);
            const QString t = QString::number(kv::Round(sg.to - sg.from));
            Put((x1 + x2) / 2 - canvas.TextWidth(t) / 2, yd - sTh - 4, t);
        }
        canvas.Pen.Width = e.PrnBoldLine;
    }
}

void TFrameTile::BeamStress(int beam, QPoint a, QPoint b, double segFrom) {
    if (beam < 1 || beam >= static_cast<int>(WallBeamData.size())) return;
    const int g = Gap();
    const bool cantilever = WallBeamData0(beam, 4) != 0;
    auto v = [beam](int item) { return BeamValue(beam, item); };
    auto width = [this](const QString& t) { return canvas.TextWidth(t); };
    const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    // Text rows: one above the line, one and two below it.
    auto above = [&](QPoint p) { return p.y() - sTh - g; };
    auto below = [&](QPoint p) { return p.y() + g; };
    auto below2 = [&](QPoint p) { return p.y() + sTh + 2 * g; };
    auto centred = [&](const QString& t, QPoint p, int y) { Put(p.x() - width(t) / 2, y, t); };
    auto atStart = [&](const QString& t, QPoint p, int y) { Put(p.x() + g, y, t); };
    auto atEnd = [&](const QString& t, QPoint p, int y) { Put(p.x() - g - width(t), y, t); };

    if (job == 34) {
        if (cantilever) return;
        // No design seismic force: the seismic stresses were not computed.
        if (!HasDesignShears()) {
            centred(kNotComputedText, mid, below2(mid));
            return;
        }
        const float sign = bPrnStrDir ? -1.0f : 1.0f;
        auto text = [&](int item) { return kv::RealToStr1(v(item)); };
        const int standing = WallBeamData0(beam, 23);
        const int length = WallBeamData0(beam, 2);
        if (standing == 0 || length <= 0) {
            atStart(text(50), a, below(a));
            atEnd(text(51), b, above(b));
            centred(text(54), mid, below2(mid));
            Curve(a, b, true, 0.0f, sign * v(51), sign * v(50));
            return;
        }
        // A wall stands on the beam: two parts meeting under its middle.
        const double x = segFrom + std::clamp(WallBeamData0(beam, 24), 0, length);
        const int dx = DevX(x);
        const QPoint d(dx, EdgeY(a, b, dx));
        const QPoint m1((a.x() + d.x()) / 2, (a.y() + d.y()) / 2),
            m2((d.x() + b.x()) / 2, (d.y() + b.y()) / 2);
        atStart(text(50), a, below(a));
        atEnd(text(90), d, above(d));
        centred(text(92), m1, below2(m1));
        atStart(text(91), d, below(d));
        atEnd(text(51), b, above(b));
        centred(text(93), m2, below2(m2));
        Curve(a, d, true, 0.0f, sign * v(90), sign * v(50));
        Curve(d, b, true, 0.0f, sign * v(51), sign * v(91));
        return;
    }
    if (job == 43) {
        atStart(Ratio(v(81)), a, above(a));
        atEnd(Ratio(v(82)), b, above(b));
        centred(Ratio(std::max(v(83), v(84))), mid, below(mid));
        return;
    }
    const TBeamTexts* t = BeamTextsOf(job);
    if (!t || (t->needed > 0 && WallBeamData0(beam, t->needed) == 0)) return;
    auto text = [&](int item) { return t->ratio ? Ratio(v(item)) : ForceText(v(item)); };
    QString lu = text(t->leftUp), ld = text(t->leftDown), ru = text(t->rightUp), rd = text(t->rightDown);
    int len = 0;
    kv::AlignTexts(lu, ld, len);
    kv::AlignTexts(ru, rd, len);
    atStart(lu, a, above(a));
    atStart(ld, a, below(a));
    atEnd(ru, b, above(b));
    atEnd(rd, b, below(b));
    centred(text(t->middle), mid, below2(mid));
    if (job == 42) {
        QString dr;
        AngleToStr(dr, v(80));
        centred(dr, mid, mid.y() - 2 * sTh - 2 * g);
    }
    if (t->curve && !cantilever) Curve(a, b, false, v(t->middle), v(t->rightUp), v(t->leftUp));
}

void TFrameTile::WallStress(int wall, int x, int yb, int yt) {
    if (wall < 1 || wall >= static_cast<int>(WallColData.size())) return;
    const int g = Gap();
    const int mid = (yb + yt) / 2;
    auto v = [wall](int item) { return WallValue(wall, item); };
    switch (job) {
    case 29:
    case 31: {
        const float n = v(job == 29 ? 22 : 32);
        if (n < 0.1f) break;
        const QString t = kv::RealToStr1(n);
        QRect cell(x + 8 + e.PrnBoldLine, mid - sTh / 2, canvas.TextWidth(t), sTh);
        FindFree(cell, yt + g, yb - g);
        Put(cell.left(), cell.top(), t);
        break;
    }
    case 34: {
        if (!HasDesignShears()) {
            QRect cell(x + g, mid - sTh / 2, canvas.TextWidth(kNotComputedText), sTh);
            FindFree(cell, yt + g, yb - g);
            Put(cell.left(), cell.top(), kNotComputedText);
            break;
        }
        const float sign = bPrnStrDir ? -1.0f : 1.0f;
        const QString mb = kv::RealToStr1(v(28)), mt = kv::RealToStr1(v(29));
        // The bottom moment right of the line, the top moment left of it.
        PutTurnedFree(x + g, yb - g, mb, yt + g, yb - g);
        PutTurnedFree(x - g - sTh, yt + g + canvas.TextWidth(mt), mt, yt + g, yb - g);
        QString q = kv::RealToStr1(v(27)), n = kv::RealToStr1(std::fabs(v(30)));
        int len = 0;
        kv::AlignTexts(q, n, len);
        n += sign * v(30) < -0.001f ? QStringLiteral("T") : QStringLiteral("C");
        // The shear and the axial force beside the middle; where the
        // bottom moment or the beams' texts are in the way they move up or
        // down the storey, and else out past the bottom moment's column.
        QRect block(x + g, mid - sTh - 4, std::max(canvas.TextWidth(q), canvas.TextWidth(n)), 2 * sTh + 8);
        if (!FindFree(block, yt + g, yb - g)) {
            QRect out = block.translated(g + sTh, 0);
            if (FindFree(out, yt + g, yb - g)) block = out;
        }
        Put(block.left(), block.top(), q);
        Put(block.left(), block.top() + sTh + 8, n);
        if (bPrnDrawCurve)
            DrawMomentCurve(canvas, QPoint(x, yb), QPoint(x, yt), true, 0, 0.0f, -sign * v(29), -sign * v(28),
                            e.PrnNormalLine, e.PrnBoldLine, Window());
        break;
    }
    case 43: {
        // Both end ratios left of the line; the bottom one above the
        // row of the beam texts at the floor line.
        const QString rb = Ratio(v(34)), rt = Ratio(v(35));
        PutTurnedFree(x - g - sTh, yb - 2 * g - sTh, rb, yt + g, yb - g);
        PutTurnedFree(x - g - sTh, yt + g + canvas.TextWidth(rt), rt, yt + g, yb - g);
        const QString t = Ratio(v(36));
        QRect cell(x + g, mid - 4, canvas.TextWidth(t), sTh);
        FindFree(cell, yt + g, yb - g);
        Put(cell.left(), cell.top(), t);
        break;
    }
    default:
        break;
    }
}

int PrnHeadings(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0) {
    auto title = [&](const char* text, bool page, int normal, int level) {
        e.PrnTitle(canvas, QString::fromUtf8(text), Tw, Th, y, x0, page, normal, level);
    };
    switch (job) {
    case 4:
        title("1.3 略軸組図", false, 0, 2);
        title("1.3.1 略軸組図", true, 1, 3);
        break;
    case 24:
        title("5.2 梁の基本応力", false, 0, 2);
        title("5.2.1 CMQ図", true, 1, 3);
        break;
    case 28:
        title("6.1.3 構造モデル図", true, 1, 3);
        break;
    case 29:
        title("6.2 鉛直荷重時", false, 0, 2);
        title("6.2.1 常時荷重時応力図", true, 1, 3);
        break;
    case 30:
        title("基礎反力による応力図", false, 1, 0);
        break;
    case 31:
        title("6.2.2 積雪荷重時応力図", true, 1, 3);
        break;
    case 34:
        title("6.3 水平荷重時", false, 0, 2);
        title("6.3.1 地震荷重時応力図", true, 1, 3);
        break;
    case 42:
        title("7.3 長期荷重時断面検定比図", true, 1, 2);
        break;
    case 43:
        title("7.4 短期荷重時断面検定比図", false, 0, 2);
        title("7.4.1 短期荷重時断面検定比図(地震荷重時)", true, 1, 3);
        break;
    case 45:
        title("7.4.3 短期荷重時断面検定比図(積雪荷重時)", true, 1, 3);
        break;
    default:
        break;
    }
    if ((job == 31 || job == 45) && e.nPrnJob[job][0] == 0) {
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(x0 + 6 * Tw, y, QStringLiteral("該当するデータが存在しない"));
        y += 2 * Th;
        return 1;
    }
    return PrnLegend(e, canvas, job, Tw, Th, y, x0) == -1 ? -1 : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------

void RegisterFrameChapters(TReportEngine& e) {
    for (int job : {4, 24, 28, 29, 30, 31, 34, 42, 43, 45})
        e.JobWriters[static_cast<std::size_t>(job)] = [&e](kv::TCanvas& c, int j, int x0, int Tw, int Th, int,
                                                           int& y0) {
            return PageOutFrame(e, c, j, Tw, Th, y0, x0);
        };
}

int PageOutFrame(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0) {
    const int nX = std::clamp<int>(JikuKaiNum[0], 0, kMaxAxis - 1);
    const int nY = std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1);
    const int last = std::min(nX + nY + 1, kFrameCount - 1);
    bool drawn = false; // a frame is on this page already
    for (int j = e.JobID; j <= last; ++j) {
        if (j == 0 && e.PrnStartX == 0 && e.PrnStartY == 0 && e.PrnDone == 0) {
            const int r = PrnHeadings(e, canvas, job, Tw, Th, y, x0);
            if (r == 1) return 1;
            if (r == -1) {
                e.JobID = 0;
                return -1;
            }
        }
        if (!LoadFrame(j)) continue;
        if (FrameInfo[kHeadFirstPos] < 0 || FrameInfo[kHeadFirstFloor] < 0 || FrameInfo[kHeadMembers] == 0)
            continue;
        const int height = kv::Round(FrameInfo[kHeadHeight] * PrnDrawScale);
        if (drawn && y + 2 * Th + 2 * e.PrnAxisGap2 + height > e.PrnBottom) {
            e.JobID = static_cast<int16_t>(j);
            return -1;
        }
        if (e.PrnStartX == 0 && e.PrnStartY == 0) {
            // The frame's title: the axis it stands on.
            e.SetPrnFontName(canvas, 1);
            int tw = 0, th = 0;
            e.SetPrnFont(canvas, 0, tw, th);
            y += 2 * Th;
            const QString axis = AxisName(j <= nY ? kYAxisNameBase + j : j - nY - 1);
            if (axis != QStringLiteral("-")) {
                canvas.Brush.Style = kv::bsClear;
                canvas.TextOut(x0, y, axis + QStringLiteral("通り"));
            }
            e.SetPrnFontName(canvas, 0);
        }
        y += 2 * Th;
        PrepareFrameView(e, job);
        LoadFrameRslt();
        for (;;) {
            const int r = DrawFrame(e, canvas, job, Tw, Th, y, x0, j);
            if (r == 1) {
                e.ClearPrnMargin(canvas);
                drawn = true;
                break;
            }
            if (r == -1 && y + 2 * e.PrnAxisGap2 + height <= e.PrnBottom) {
                drawn = true;
                continue;
            }
            if (r == -1 || r == -2) {
                e.JobID = static_cast<int16_t>(j);
                e.ClearPrnMargin(canvas);
                return -1;
            }
            return 1;
        }
    }
    return 1;
}

void PrepareFrameView(TReportEngine& e, int job) {
    TFrameView& v = FrameView();
    // A frame is laid out from floor 0 and position 0 even when the tables
    // hold none: the ranges below must not be empty.
    const int top = std::max(TopFloor(), 0), lastPos = std::max(LastPosition(), 0);
    const double s = PrnDrawScale;
    const auto& levels = job == 4 ? e.PrnViewFrame2 : e.PrnViewFrame1;
    v.PrnViewFrame[1].fill(0);
    for (int i = 0; i <= top; ++i) v.PrnViewFrame[1][static_cast<std::size_t>(i)] = levels[51 + i];
    // Position coordinates from the lowest floor that has a point there: a
    // wall beam starts or ends at it (the walls stand under the beams).
    std::array<std::array<bool, kMaxFloor>, kMaxAxis> ends{};
    for (int p = 0; p <= lastPos; ++p)
        for (int f = 0; f <= top; ++f) {
            if (FrameData[p][f][kFpBeam] == -1) continue;
            ends[p][f] = true;
            if (const int e2 = MemberEnd(p, f); e2 >= 0) ends[e2][f] = true;
        }
    v.PrnViewFrame[0].fill(kNoFramePoint);
    for (int p = 0; p <= lastPos; ++p) {
        for (int f = 0; f <= top; ++f)
            if (ends[p][f]) {
                v.PrnViewFrame[0][static_cast<std::size_t>(p)] = FrameData[p][f][kFpCoord];
                break;
            }
        if (p == 0 && v.PrnViewFrame[0][0] == kNoFramePoint) v.PrnViewFrame[0][0] = 0;
    }
    for (int p = 0; p < kMaxAxis; ++p)
        e.PrnViewFrame1[p] = e.PrnViewFrame2[p] = v.PrnViewFrame[0][static_cast<std::size_t>(p)];
    auto rnd = [](double x) { return kv::Round(x); };
    const int half = rnd(0.5 * KaiLevel[static_cast<std::size_t>(top)] * s);
    for (int i = 0; i < kMaxFloor; ++i)
        v.PrnViewKai[static_cast<std::size_t>(i)] =
            i <= top ? rnd(v.PrnViewFrame[1][static_cast<std::size_t>(i)] * s) + half : 0;
    for (int p = 0; p < kMaxAxis; ++p)
        for (int f = 0; f < kMaxFloor; ++f) {
            const bool used = p <= lastPos && f <= top;
            const FrameNode& n = FrameData[p][f];
            const int x = used ? rnd(n[kFpCoord] * s) : 0;
            const double lift = used ? n[kFpLevel] * s : 0;
            const int level = top - f;
            v.ViewData1[p][f] =
                used ? QPoint(x, rnd(v.PrnViewFrame[1][static_cast<std::size_t>(level)] * s - lift) + half)
                     : QPoint();
            v.ViewData2[p][f] = used ? QPoint(x, rnd(e.PrnViewFrame2[51 + level] * s - lift)) : QPoint();
        }
}

int DrawFrame(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0, int frame) {
    TFrameView& v = FrameView();
    TFrameTile t(e, canvas, job, Tw, Th, frame);
    const int top = t.top, lastPos = std::max(LastPosition(), 0);
    const int gap = e.PrnAxisGap2;
    const int firstPos = std::clamp<int>(FrameInfo[kHeadFirstPos], 0, lastPos);
    const int lastUsed = std::clamp<int>(FrameInfo[kHeadLastPos], firstPos, lastPos);
    const int firstFloor = std::clamp<int>(FrameInfo[kHeadFirstFloor], 0, top);
    const int lastFloor = std::clamp<int>(FrameInfo[kHeadLastFloor], firstFloor, top);
    const int height = t.Scaled(FrameInfo[kHeadHeight]) + 2 * gap;
    const bool firstX = e.PrnStartX == 0, firstY = e.PrnStartY == 0;
    const int sx = firstX ? firstPos : std::clamp<int>(e.PrnStartX, 0, lastPos);
    const int sy = firstY ? firstFloor : std::clamp<int>(e.PrnStartY, 0, top);
    auto coord = [&](int p) { return v.PrnViewFrame[0][static_cast<std::size_t>(p)]; };
    t.originX = firstX ? x0 + t.Scaled(FrameInfo[kHeadLeft]) + gap : x0 + gap;
    t.shiftX = firstX ? 0 : t.Scaled(coord(sx));
    t.originY = firstY ? y + t.Scaled(FrameInfo[kHeadTop]) + gap : y + gap;
    t.shiftY = t.Scaled(v.PrnViewFrame[1][static_cast<std::size_t>(sy)]);
    // Continuation tiles keep the labels of the axes and floors clear.
    t.left = firstX ? x0 : x0 + 4 * Tw;
    t.topClip = firstY ? y : y + 2 * Th;
    e.SetPrnFont(canvas, 1, t.sTw, t.sTh);
    canvas.Brush.Style = kv::bsClear;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = e.PrnNormalLine;

    // Axes: names and the spans between the positions drawn, a span ending
    // at a position without a point running on to the next one.  At least
    // two positions go into a tile, so that every tile moves on.
    int lastDrawn = -1, prevX = 0, labelRight = INT_MIN, count = 0;
    double run = 0;
    for (int p = sx; p <= lastUsed; ++p) {
        if (p > sx) run += SpanLen[static_cast<std::size_t>((bFrameY ? kSpanRow : 0) + p)];
        if (coord(p) == kNoFramePoint) continue;
        const int x = t.originX - t.shiftX + t.Scaled(coord(p));
        if (count >= 2 && x >= e.PrnRight) break;
        const QString name = AxisName(bFrameY ? kYAxisNameBase + p : p);
        const int w = canvas.TextWidth(name);
        if (x - w / 2 > labelRight) {
            e.PrnBoxLabel(canvas, x - w / 2, name, y);
            labelRight = x - w / 2 + w + 2;
        }
        if (count > 0) {
            const QString span = QString::number(kv::Round(run));
            canvas.Brush.Style = kv::bsClear;
            // On the line of the axis names, centred between the two.
            canvas.TextOut((prevX + x) / 2 - canvas.TextWidth(span) / 2, y, span);
        }
        run = 0;
        prevX = x;
        lastDrawn = p;
        ++count;
    }
    const int firstAxisX = t.originX - t.shiftX + t.Scaled(coord(sx));

    // Floors: names and storey heights; at least two floors a tile.
    int lastFloorDrawn = -1, prevY = 0;
    count = 0;
    for (int i = sy; i <= lastFloor; ++i) {
        const int fy = t.originY - t.shiftY + v.PrnViewKai[static_cast<std::size_t>(i)];
        if (count >= 2 && fy >= e.PrnBottom) break;
        const int floor = top - i; // from the bottom
        if (job != 4 || firstX) e.PrnBoxLabel(canvas, x0, AxisName(kFloorNameBase + floor), fy - t.sTh / 2);
        if (count > 0) {
            const int lower = floor, upper = floor + 1;
            const int middle = (prevY + fy) / 2;
            const float h = SpanLen[static_cast<std::size_t>(kStoreyHeightBase + lower)];
            canvas.Brush.Style = kv::bsClear;
            if (job == 4 && firstX) {
                canvas.TextOut(x0, middle - t.sTh - 2, QString::number(kv::Round(h)));
                if (lower == e.PrnFirstKai) {
                    // The ground line below the first floor above ground.
                    const int floorLine =
                        t.originY - t.shiftY + t.Scaled(v.PrnViewFrame[1][static_cast<std::size_t>(i)]);
                    const int gl = floorLine + t.Scaled(GlobalOpt[kOptGroundLevel]);
                    const int cx = (x0 + firstAxisX) / 2;
                    canvas.Pen.Width = e.PrnNormalLine;
                    canvas.MoveTo(cx - 2 * Tw, gl);
                    canvas.LineTo(cx + 2 * Tw, gl);
                    canvas.Polyline(QPolygon({QPoint(cx, gl), QPoint(cx - Tw / 2, gl - Tw),
                                              QPoint(cx + Tw / 2, gl - Tw), QPoint(cx, gl)}));
                    canvas.TextOut(cx - Tw / 2, gl - kv::Round(1.5 * Tw) - t.sTh, QStringLiteral("GL."));
                }
            } else if (job == 28 || job == 42 || job == 43 || job == 45) {
                const double hs = h - KaiLevel[static_cast<std::size_t>(upper)] / 2.0 +
                                  KaiLevel[static_cast<std::size_t>(lower)] / 2.0;
                canvas.TextOut(x0, middle + 2, QString::number(kv::Round(hs)));
            }
        }
        prevY = fy;
        lastFloorDrawn = i;
        ++count;
    }
    t.firstLevel = sy;
    t.lastLevel = lastFloorDrawn;

    if (lastDrawn >= 0 && lastFloorDrawn >= 0) {
        // Walls, then the beams over them.
        canvas.Pen.Width = e.PrnNormalLine;
        for (int m = 0; m < top; ++m)
            for (int p = 0; p <= lastPos; ++p) {
                const WorkForBeam* w = PointBeam(p, m);
                if (w && w->Data[2] != -1) t.DrawWall(m, p);
            }
        for (int m = 0; m <= top; ++m)
            for (int p = 0; p <= lastPos; ++p)
                if (PointBeam(p, m)) t.DrawBeam(m, p);
        canvas.Pen.Width = e.PrnNormalLine;
        canvas.Brush.Style = kv::bsClear;
        if (job != 4) t.DrawValues();
    }
    int tw = 0, th = 0;
    e.SetPrnFont(canvas, 0, tw, th);
    canvas.Pen.Width = e.PrnNormalLine;
    y += height + Th + (job == 4 ? Th : 0);

    if (lastDrawn < 0 || lastFloorDrawn < 0) return 0;
    if (lastDrawn < lastUsed) {
        e.PrnStartX = static_cast<int16_t>(lastDrawn);
        return -1;
    }
    if (lastFloorDrawn < lastFloor) {
        e.PrnStartY = static_cast<int16_t>(lastFloorDrawn);
        e.PrnStartX = 0;
        return -2;
    }
    e.PrnStartX = e.PrnStartY = 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Moment lines
// ---------------------------------------------------------------------------

int CurveOffset(float M) {
    const int k = nPrnCurveScale == 0 ? 1 : nPrnCurveScale == 1 ? 2 : 4;
    // Saturated: a moment too large for the page keeps its side.
    return kv::Trunc(PrnDrawScale * 10.0 * k * (M * 0.1));
}

void DrawMomentCurve(kv::TCanvas& canvas, QPoint a, QPoint b, bool straight, int dirCode, float e, float f,
                     float g, int normalLine, int boldLine, const QRect& clip) {
    if (dirCode > 2 && dirCode != 7) {
        std::swap(a, b);
        e = -e;
    }
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double D = std::hypot(dx, dy);
    if (D < 0.1) return;
    const double ux = dx / D, uy = dy / D;
    // Perpendicular: to the right of the direction a -> b on the page.
    const double nx = -uy, ny = ux;
    auto at = [&](double along, int ordinate) {
        return QPoint(kv::Round(a.x() + ux * along + nx * ordinate),
                      kv::Round(a.y() + uy * along + ny * ordinate));
    };
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = normalLine;
    // One line, cut to the clip window when there is one.
    auto line = [&](QPoint p, QPoint q) {
        int x1 = p.x(), y1 = p.y(), x2 = q.x(), y2 = q.y(), in1 = 0, in2 = 0;
        if (!clip.isNull() &&
            !kv::ClipVisible(clip.left(), clip.right(), clip.top(), clip.bottom(), x1, y1, x2, y2, in1, in2))
            return;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    const QPoint start = at(0, CurveOffset(g)), end = at(D, -CurveOffset(f));
    line(a, start);
    line(b, end);
    if (straight) {
        line(start, end);
    } else {
        const double E = -g, F = (-4.0 * e - 3.0 * E - f) / D, G = (2.0 * (f - E) + 4.0 * (e + E)) / (D * D);
        QPolygon chords;
        chords << start;
        for (int i = 1; i < 10; ++i) {
            const double x = D * i / 10.0;
            chords << at(x, -CurveOffset(static_cast<float>(E + F * x + G * x * x)));
        }
        chords << end;
        const bool inside = clip.isNull() || std::all_of(chords.begin(), chords.end(),
                                                         [&](const QPoint& p) { return clip.contains(p); });
        if (inside) {
            canvas.Polyline(chords);
        } else {
            for (int i = 1; i < chords.size(); ++i) line(chords[i - 1], chords[i]);
        }
    }
    canvas.Pen.Width = boldLine;
}

} // namespace kvw2
