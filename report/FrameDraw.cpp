/*
 * Prints the frame elevations of a report: the model figure, the load and stress figures, the
 * ratio figures and the joint ratios. PageOutFrame walks the frames; for a frame worth drawing it
 * loads the data, has SetFrameNodeView turn it into pixels and calls DrawFrameElev until the frame
 * is finished or the page must break. DrawFrameElev places one strip, writes the axis and level
 * labels, and then lets TElevStrip draw the members inside the clip window. Progress lives in the
 * form: JobID is the frame to resume, PrnStartX and PrnStartY the position and level where its
 * next strip begins, with 0 meaning a fresh frame. The node pixels and results are shared globals,
 * so a frame must be loaded and converted before anything of it is drawn.
 */
#include "report/FrameDraw.h"

#include "common/FontAngle.h"
#include "common/TextNumbers.h"
#include "model/Formats.h"
#include "model/FrameMembers.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"
#include "report/PlanClip.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv6 {

namespace {

constexpr double kElevPi = 3.14159265358979323846;
constexpr int32_t kNoPosition = -999; // a position of the frame without nodes

bool ElevJobIn(int job, std::initializer_list<int> jobs) {
    return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

bool MomentJob(int job) {
    return ElevJobIn(job, {39, 41, 43, 47, 49});
}
bool ShearJob(int job) {
    return ElevJobIn(job, {40, 42, 44, 48, 50});
}
bool RatioJob(int job) {
    return ElevJobIn(job, {61, 62, 63, 64, 66, 67});
}

// Integer halving drops the half of an odd sum towards zero: 3 and 6 give 4.
int ElevMid(int a, int b) {
    return (a + b) / 2;
}

// Headings of the frame jobs: text, page flag, normal-mode flag, level.
struct TElevHeading {
    int job;
    const char* text;
    int page, normal, level;
};

// PrintElevHeadings prints the rows of a job in table order and stops after the first one when the
// job has no data. A job's section title therefore has to stand ahead of its other rows.
constexpr TElevHeading kElevHeadings[] = {
    {5, "1.3 略軸組図", 0, 0, 2},
    {5, "1.3.1 略軸組図", 1, 1, 3},
    {28, "5.2 柱・梁の基本応力", 0, 0, 2},
    {28, "5.2.1 大梁のCMQ図", 1, 1, 3},
    {29, "5.2.2 柱のCMQ図", 1, 1, 3},
    {36, "6.1.3 構造モデル図", 1, 1, 3},
    {39, "6.2 鉛直荷重時", 0, 0, 2},
    {39, "6.2.1 常時荷重時応力図", 1, 0, 3},
    {39, "常時荷重時の曲げモーメント", 0, 1, 0},
    {40, "常時荷重時の軸力・せん断力", 0, 1, 0},
    {41, "べた基礎反力による曲げモーメント", 0, 1, 0},
    {42, "べた基礎反力による軸力・せん断力", 0, 1, 0},
    {43, "6.2.2 積雪荷重時応力図", 1, 0, 3},
    {43, "積雪荷重時の曲げモーメント", 0, 1, 0},
    {44, "積雪荷重時の軸力・せん断力", 0, 1, 0},
    {47, "6.3 水平荷重時", 0, 0, 2},
    {47, "6.3.1 地震荷重時応力図", 1, 0, 3},
    {47, "X方向地震荷重時の曲げモーメント", 0, 1, 0},
    {48, "X方向地震荷重時の軸力・せん断力", 0, 1, 0},
    {49, "Y方向地震荷重時の曲げモーメント", 0, 1, 0},
    {50, "Y方向地震荷重時の軸力・せん断力", 0, 1, 0},
    {61, "7.3 長期荷重時断面検定比図", 1, 0, 2},
    {61, "長期荷重時の曲げに関する検定比とたわみ量", 0, 1, 0},
    {62, "長期荷重時のせん断に関する検定比", 0, 1, 0},
    {63, "7.4 短期荷重時断面検定比図", 0, 0, 2},
    {63, "7.4.1 短期荷重時断面検定比図(地震荷重時)", 1, 0, 3},
    {63, "地震荷重時の曲げに関する検定比", 0, 1, 0},
    {64, "地震荷重時のせん断に関する検定比", 0, 1, 0},
    {66, "7.4.3 短期荷重時断面検定比図(積雪荷重時)", 1, 0, 3},
    {66, "積雪荷重時の曲げに関する検定比", 0, 1, 0},
    {67, "積雪荷重時のせん断に関する検定比", 0, 1, 0},
    {80, "7.11 柱梁耐力比図(冷間成形角形鋼管)", 1, 1, 2},
};

// Prints the job's headings; false when the job has no data: the jobs 29,
// 43, 66 and 80 then print their first heading and the no-data text.
bool PrintElevHeadings(TPrintForm& F, kv::TCanvas& canvas, int job, int x0, int& y0, int& Th, int& Tw) {
    // These four jobs can be requested although the model holds nothing for them; a count of 0 in
    // nPrnJob marks that case. Other jobs print all their headings whatever their count is.
    const bool empty = ElevJobIn(job, {29, 43, 66, 80}) && F.nPrnJob[static_cast<std::size_t>(job)][0] == 0;
    int n = 0;
    for (const TElevHeading& h : kElevHeadings) {
        if (h.job != job) continue;
        // For job 43 without data the 6.2.2 title is printed, but the line naming the bending
        // moments is left out.
        if (empty && n >= 1) break;
        F.PrnTitle(canvas, QString::fromUtf8(h.text), h.level, h.normal, h.page, x0, y0, Th, Tw);
        ++n;
    }
    if (!empty) return true;
    canvas.Brush.Style = kv::bsClear;
    canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
    return false;
}

// The load case of the job's results.
int ElevLoadCase(int job, int sign) {
    // Numbers the load case that PageOutFrame passes to LoadFrameRslt. The sign moves the
    // earthquake cases by four: job 47 reads case 2 for sign 0 and case 6 for sign 1, job 49 reads
    // 3 and 7. The ratio, model and CMQ jobs fall to case 0.
    switch (job) {
    case 39: case 40: return 1;
    case 41: case 42: return 5;
    case 43: case 44: return 4;
    case 47: case 48: return 2 + 4 * sign;
    case 49: case 50: return 3 + 4 * sign;
    default: return 0;
    }
}

// One strip of a frame: its origin and shift, the clip window, the small
// font's cell and the member drawers.
class TElevStrip {
public:
    // Sets just the form, canvas and job. DrawFrameElev fills in the scale, direction, limits,
    // placement, font cell and clip window afterwards, and the member drawers rely on all of them.
    TElevStrip(TPrintForm& form, kv::TCanvas& canvas, int job) : F(form), C(canvas), Job(job) {}

    TPrintForm& F;
    kv::TCanvas& C;
    int Job;
    int Tw = 0, Th = 0; // small font
    int Ox = 0, Oy = 0, Sx = 0, Sy = 0;
    int ClipLeft = 0, ClipTop = 0;
    int Dir = 0, nP = 0, nF = 0;
    // Sheet pixels per millimetre, taken from the form's job scale.
    double Fac = 0;

    // Sheet point = origin + frame pixel - shift. With origin 120, shift 300 and a node at frame
    // pixel 500 the node lands on 320. NodeView must already hold the current frame.
    QPoint Node(int p, int k) const {
        return QPoint(Ox + NodeView[p][k][kLinkPixX] - Sx, Oy + NodeView[p][k][kLinkPixY] - Sy);
    }
    // Frame pixels of the node (before origin and shift).
    QPoint Raw(int p, int k) const { return QPoint(NodeView[p][k][kLinkPixX], NodeView[p][k][kLinkPixY]); }
    bool Inside(QPoint p) const { return InClip(ClipLeft, F.PrnRight, ClipTop, F.PrnBottom, p.x(), p.y()); }
    int TruncPx(double mm) const { return kv::Trunc(mm * Fac); }

    // A segment cut to the window: false when nothing of it shows.
    bool Clip(QPoint& a, QPoint& b, int& in1, int& in2) const {
        // Works on copies, so the caller's points keep their values when nothing shows. On success
        // they are replaced by the cut ends, and in1 and in2 tell which of them are true member
        // ends.
        int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
        if (!ClipVisible(ClipLeft, F.PrnRight, ClipTop, F.PrnBottom, x1, y1, x2, y2, in1, in2)) return false;
        a = QPoint(x1, y1);
        b = QPoint(x2, y2);
        return true;
    }
    void Line(QPoint a, QPoint b) {
        C.MoveTo(a.x(), a.y());
        C.LineTo(b.x(), b.y());
    }
    void Text(int x, int y, const QString& text) {
        if (text.isEmpty()) return;
        C.Brush.Style = kv::bsClear;
        C.TextOut(x, y, text);
    }
    // The corners are frame pixels as Raw gives them, not sheet points from Node; origin and shift
    // travel beside them in their own fields.
    TClipQuad Quad(const std::array<QPoint, 4>& corners) const {
        TClipQuad q;
        q.Corners = corners;
        q.OffsetX = Ox, q.OffsetY = Oy, q.ShiftX = Sx, q.ShiftY = Sy;
        q.Left = ClipLeft, q.Right = F.PrnRight, q.Top = ClipTop, q.Bottom = F.PrnBottom;
        return q;
    }

    void DrawFrameWall(int p, int k);
    void DrawFrameWallModel(int p, int k);
    void DrawFrameBrace(int p, int k);
    void DrawFrameBraceModel(int p, int k);
    void DrawFrameBeam(int p, int k);
    void DrawFrameBeamModel(int p, int k);
    void DrawFrameCol(int p, int k, int count);
    void DrawFrameColModel(int p, int k, int count);
    void DrawColBeamRatio(int p, int k);
    void DrawSupportMark(int kind, int d, int p, int k);

private:
    void WallPanel(int p, int k, bool model);
    void DrawWallSlit(const std::array<QPoint, 4>& panel, int kind, int sL, int sR, int hT);
    void BeamValues(int p, int k, const WorkForBeam& g, QPoint L, QPoint R, int in1, int in2);
    void ColumnValues(const WorkForCol& c, QPoint B, QPoint T, int in1, int in2);
    void Curve(QPoint a, QPoint b, bool column, float m1, float mid, float m2, float q1, float q2);
    // Column half width (mm, truncated) of the column at (p, k) in the
    // frame's direction, counted for the columns `counts` accepts.
    template <class Pred>
    int HalfWidth(int p, int k, Pred counts) const {
        // Yields 0 without a column or when the predicate refuses it, so callers can add the
        // result unconditionally. Direction 0 reads Data[1] and direction 1 reads Data[2]; a width
        // of 355 gives 177.
        const WorkForCol* c = FrameColumn(p, k);
        if (!c || !counts(*c)) return 0;
        return c->Data[static_cast<std::size_t>(1 + Dir)] / 2;
    }
    // Index of the member's far node, counted along positions for the beam length and along levels
    // otherwise. From position 2 with length 3 the end is 5 when the limit is 6; with limit 4, or
    // with a length below 1, the result is -1 and the member is not drawn.
    int EndOf(int p, int k, int item, int limit) const {
        const int e = (item == kFrameBeamLen ? p : k) + FrameData[p][k][item];
        return FrameData[p][k][item] >= 1 && e <= limit ? e : -1;
    }
};

// ---------------------------------------------------------------------------
// Walls
// ---------------------------------------------------------------------------

// The point of edge a-b (frame pixels) at x, y truncated along it.
QPoint ElevOnEdge(QPoint a, QPoint b, int x) {
    // A vertical edge has no slope to divide by, so its first y is used.
    if (a.x() == b.x()) return QPoint(x, a.y());
    // Interpolates along the edge: from (0, 100) to (200, 80), x = 50 gives y = 95. An x beyond
    // the ends is extrapolated, not limited.
    return QPoint(x, a.y() + kv::Trunc(static_cast<double>(b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())));
}

// Common body of the wall drawing for the model figure (job 5) and the other jobs. It fills the
// whole span from p to e first and then paints the openings over it, so the fills must keep this
// order. Column widths and girder depths are worked out beforehand because the openings are
// measured from those faces.
void TElevStrip::WallPanel(int p, int k, bool model) {
    const WorkForBeam* gp = FrameGirder(p, k);
    if (!gp || k + 1 > nF) return;
    const WorkForBeam& g = *gp;
    const auto& D = g.Data;
    const int kind = D[2];
    // A negative kind means there is no wall. A wall of thickness 0 is drawn when PrnFrame[4] asks
    // for it.
    if (kind < 0 || (!PrnFrame[4] && D[3] == 0)) return;
    const int e = EndOf(p, k, kFrameBeamLen, nP);
    if (e < 0) return;
    const QPoint LL = Raw(p, k), LR = Raw(e, k), UR = Raw(e, k + 1), UL = Raw(p, k + 1);
    const std::array<QPoint, 4> panel{LL, LR, UR, UL};
    int cL = 0, cR = 0, sL = 0, sR = 0, hB = 0, hT = 0;
    // The two figures take the faces differently. The model counts columns whose type is not 1 and
    // the full depth of the upper girder, with nothing at the bottom. The other jobs count columns
    // of type 0 and half the KaiLevel value at the lower and upper level.
    if (model) {
        auto notSteel = [](const WorkForCol& c) { return c.Data[0] != 1; };
        cL = HalfWidth(p, k, notSteel);
        cR = HalfWidth(p + 1, k, notSteel);
        // The slit offsets are taken before the next step may zero cL and cR, so slits keep their
        // distance from the column face even when Data[25] is 1 and the openings are measured from
        // the node line.
        sL = TruncPx(cL);
        sR = TruncPx(cR);
        if (D[25] == 1) cL = cR = 0;
        const WorkForBeam* up = FrameGirder(p, k + 1);
        hT = up ? TruncPx(up->Data[1]) : 0;
    } else {
        auto concrete = [](const WorkForCol& c) { return c.Data[0] == 0; };
        cL = HalfWidth(p, k, concrete);
        cR = HalfWidth(p + 1, k, concrete);
        hB = kv::Trunc(Fac * KaiLevel[static_cast<std::size_t>(k)] / 2);
        hT = kv::Trunc(Fac * KaiLevel[static_cast<std::size_t>(k + 1)] / 2);
    }
    // Fills with whatever brush and pen are current, so a case has to set its brush before calling
    // it.
    auto draw = [&](const std::array<QPoint, 4>& corners, bool edges) {
        const TClipQuad q = Quad(corners);
        if (model)
            DrawClipQuad(C, q, edges);
        else
            DrawClampedQuad(C, q, edges);
    };
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    const kv::TBrushStyle fillStyle = nFrameWall == 2 ? kv::bsBDiagonal : kv::bsSolid;
    // Kind 5 works the other way round: its panel is white and the wall is a grey piece painted on
    // it, so the common fill is skipped.
    if (kind != 5) {
        C.Brush = nFrameWall == 2 ? kv::TBrush{kv::clBlack, kv::bsBDiagonal} : kv::TBrush{F.GrayColor, kv::bsSolid};
        draw(panel, false);
    }
    C.Brush.Color = kv::clWhite;
    // An upright opening measured from the left column face and the bottom of the wall. At 0.5
    // pixels per mm an offset of 700 and a half width of 300 put the left side 500 pixels from the
    // node. The sheet's y grows downwards, hence the subtractions for sill and height.
    auto rect = [&](int off, int width, int sill, int height) {
        const int x1 = LL.x() + TruncPx(off + cL);
        const int x2 = x1 + TruncPx(width);
        const int yb = LL.y() - TruncPx(sill) - hB;
        const int yt = yb - TruncPx(height);
        draw({QPoint(x1, yb), QPoint(x2, yb), QPoint(x2, yt), QPoint(x1, yt)}, true);
    };
    switch (kind) {
    case 1:
    case 2:
        C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        rect(D[5], D[6], D[7], D[8]);
        if (kind == 2) rect(D[16], D[17], D[18], D[19]);
        break;
    // An opening as high as the wall, with D[5] and D[6] as the wall pieces left and right. A
    // piece below 1 drops the column half width too, so the opening reaches the node line: with a
    // half width of 300, D[5] = 200 starts it at 500 mm and D[5] = 0 at 0. The corners are taken
    // on the sloping edges.
    case 3: {
        C.Brush = kv::TBrush{kv::clWhite, fillStyle};
        const int left = TruncPx(D[5] + (D[5] < 1 ? 0 : cL));
        const int right = TruncPx(D[6] + (D[6] < 1 ? 0 : cR));
        const int xa = LL.x() + left, xb = LR.x() - right;
        draw({ElevOnEdge(LL, LR, xa), ElevOnEdge(LL, LR, xb), ElevOnEdge(UL, UR, xb), ElevOnEdge(UL, UR, xa)}, true);
        break;
    }
    // An opening over the full span between a lower piece D[5] and an upper piece D[6]. A piece
    // below 1 leaves out the girder allowance, except at the top of the model figure, where the
    // drawn girder's depth is taken off in either case.
    case 4: {
        C.Brush = kv::TBrush{kv::clWhite, fillStyle};
        const int up = TruncPx(D[5]) + (D[5] < 1 ? 0 : hB);
        const int down = TruncPx(D[6]) + (!model && D[6] < 1 ? 0 : hT);
        draw({LL - QPoint(0, up), LR - QPoint(0, up), UR + QPoint(0, down), UL + QPoint(0, down)}, true);
        break;
    }
    // Whites out the panel, then paints one grey piece of width D[6] that starts D[5] from the
    // left column face.
    case 5: {
        C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        draw(panel, false);
        const int xa = LL.x() + TruncPx(D[5] + cL), xb = xa + TruncPx(D[6]);
        C.Brush = kv::TBrush{F.GrayColor, kv::bsSolid};
        draw({ElevOnEdge(LL, LR, xa), ElevOnEdge(LL, LR, xb), ElevOnEdge(UL, UR, xb), ElevOnEdge(UL, UR, xa)}, true);
        break;
    }
    case 6: {
        C.Brush = kv::TBrush{kv::clWhite, fillStyle};
        const int entry = D[16];
        // Entry 0 stands for no list. The index is held against both the stored count and the
        // table's real size before the table is read.
        if (entry < 1 || entry > nWallList3 || entry >= static_cast<int>(WallList3.size())) break;
        const auto& o = WallList3[static_cast<std::size_t>(entry)];
        // The list holds a count and then four values per opening: offset, width, sill and height.
        // Opening n = 1 is read from o[5] to o[8]. At most six are drawn, and the first one
        // without width or height ends the list.
        for (int n = 0; n < o[0] && n < 6; ++n) {
            const int off = o[1 + 4 * n], w = o[2 + 4 * n], sill = o[3 + 4 * n], h = o[4 + 4 * n];
            if (w == 0 || h == 0) break;
            rect(off, w, sill, h);
        }
        break;
    }
    default:
        break;
    }
    // Restores the plain pen and an empty brush, so that the labels and the members drawn next do
    // not inherit the opening's white fill.
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    C.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    const QPoint LLd = Node(p, k), URd = Node(e, k + 1);
    if (!model) {
        if (Job == 36 && D[12] > 0)
            Text(ElevMid(LLd.x(), URd.x()) - 3 * Tw, ElevMid(LLd.y(), URd.y()) - Th / 2, QStringLiteral("耐震壁"));
        return;
    }
    // Slits belong to the model figure, as the other jobs have returned by now. The codes 1 and 2
    // are drawn alike.
    if (D[3] > 0 && (D[20] == 1 || D[20] == 2)) DrawWallSlit(panel, kind, sL, sR, hT);
    // The thickness label needs a wall with thickness, a column at (p, k) and no brace in the
    // panel, since a brace line would run through the text.
    if (PrnFrame[3] && D[2] != -1 && D[3] > 0 && FrameData[p][k][kFrameColumn] != -1 && D[9] == -1) {
        // Adding the upper girder's depth centres the label on the visible wall, not on the
        // storey: with the lower node at 400, the upper at 200 and a depth of 20 the label sits at
        // 310.
        const int x = ElevMid(LLd.x(), URd.x()), y = ElevMid(LLd.y(), URd.y() + hT);
        if (ClipLeft < x && x + 3 * Tw < F.PrnRight && ClipTop < y && y + Th < F.PrnBottom) {
            const bool seismic = PrnFrame[7] && bRsltCalc && nModCalc == 0 && D[12] > 0;
            // The thickness as held (mm), as the frame view labels it.
            Text(x - 2 * Tw, y - Th / 2,
                 (seismic ? QStringLiteral("E") : QString()) + QStringLiteral("W") + QString::number(D[3]));
        }
    }
}

void TElevStrip::DrawFrameWall(int p, int k) {
    WallPanel(p, k, false);
}

void TElevStrip::DrawFrameWallModel(int p, int k) {
    WallPanel(p, k, true);
}

// Draws dashed lines half a character cell inside the wall's outline. Kind 3, open between its
// side pieces, gets the bottom and top lines; kind 4, open between its lower and upper pieces,
// gets the two sides; other kinds get both sides and the bottom. The panel comes in frame pixels,
// so origin and shift are added here.
void TElevStrip::DrawWallSlit(const std::array<QPoint, 4>& panel, int kind, int sL, int sR, int hT) {
    const int u = Tw / 2;
    const QPoint off(Ox - Sx, Oy - Sy);
    const QPoint P0 = panel[0] + off + QPoint(sL + u, -u);
    const QPoint P1 = panel[1] + off + QPoint(-sR - u, -u);
    const QPoint P2 = panel[2] + off + QPoint(-sR - u, hT + u);
    const QPoint P3 = panel[3] + off + QPoint(sL + u, hT + u);
    C.Pen = kv::TPen{kv::clBlack, 1, kv::psDash};
    // The points are taken by value, so cutting one line to the window does not move a corner that
    // the next line uses.
    auto seg = [&](QPoint a, QPoint b) {
        int in1 = 0, in2 = 0;
        if (Clip(a, b, in1, in2)) Line(a, b);
    };
    if (kind != 3) seg(P0, P3);
    if (kind != 4) seg(P0, P1);
    if (kind != 3)
        seg(P1, P2);
    else
        seg(P2, P3);
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
}

// ---------------------------------------------------------------------------
// Braces
// ---------------------------------------------------------------------------

void TElevStrip::DrawFrameBrace(int p, int k) {
    const WorkForBeam* g = FrameGirder(p, k);
    if (!g || k + 1 > nF) return;
    const int r = BraceFarPosition(p, k, nP);
    if (r < 0) return;
    // Kind 1 leaves out the diagonal rising to the right and kind 2 the one rising to the left;
    // with another kind both are drawn as a cross.
    const int kind = g->Data[9];
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    // The sign becomes a letter: 123.46 prints as 123.5C and -50 as 50.0T. Zero counts as T.
    auto force = [](float n) {
        return QString::asprintf("%8.1f", std::fabs(static_cast<double>(n))).trimmed() +
               (n > 0 ? QStringLiteral("C") : QStringLiteral("T"));
    };
    const bool values = ElevJobIn(Job, {40, 48, 50});
    // Rising to the right: from (p, k) up to (r, k + 1).
    if (kind != 1) {
        QPoint a = Node(p, k), b = Node(r, k + 1);
        int in1 = 0, in2 = 0;
        if (Clip(a, b, in1, in2)) {
            Line(a, b);
            DrawPinMarks(C, a.x(), a.y(), b.x(), b.y(), in1, in2, 1, 1, 0, Tw, F.PrnNormalLine, F.PrnNormalLine);
            // The text is placed a quarter of the way along the visible line, so a diagonal cut by
            // the window gets no value in this strip.
            if (values && in1 + in2 == 2) {
                const int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
                // The sheet's y grows downwards, so y1 - y2 is the rise: 200 across and 200 up
                // give 45 degrees. A vertical line is set to 90 to avoid the division by zero.
                const double angle = x2 != x1 ? std::atan(static_cast<double>(y1 - y2) / (x2 - x1)) * 180 / kElevPi
                                              : 90.0;
                kv::SetFontAngle(C.Font, static_cast<float>(angle));
                Text(x1 + kv::Round((x2 - x1) / 4.0), y1 + Th / 5 - kv::Round((y1 - y2) / 4.0), force(g->Rslt[5]));
                // The font is shared by the texts that follow, so the angle must go back to 0.
                kv::SetFontAngle(C.Font, 0);
            }
        }
    }
    // Rising to the left: from (r, k) up to (p, k + 1).
    if (kind != 2) {
        QPoint a = Node(r, k), b = Node(p, k + 1);
        int in1 = 0, in2 = 0;
        if (Clip(a, b, in1, in2)) {
            Line(a, b);
            DrawPinMarks(C, a.x(), a.y(), b.x(), b.y(), in1, in2, 1, 1, 0, Tw, F.PrnNormalLine, F.PrnNormalLine);
            if (values && in1 + in2 == 2) {
                const int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
                // This diagonal falls from the upper left to the lower right, so the angle is
                // negative and the text starts a quarter of the way down from the upper end.
                const double angle = x1 != x2 ? -std::atan(static_cast<double>(y1 - y2) / (x1 - x2)) * 180 / kElevPi
                                              : 90.0;
                kv::SetFontAngle(C.Font, static_cast<float>(angle));
                Text(x2 + kv::Round((x1 - x2) / 4.0), y2 + kv::Round((y1 - y2) / 4.0) + Th / 5, force(g->Rslt[7]));
                kv::SetFontAngle(C.Font, 0);
            }
        }
    }
}

// Draws the braces of the model figure from the column face at the foot to the underside of the
// upper girder, so that the line stays clear of the drawn member outlines. Data[25] of 1 sets the
// column allowance to 0 and starts the line at the node. No pin marks or forces are written here.
void TElevStrip::DrawFrameBraceModel(int p, int k) {
    const WorkForBeam* g = FrameGirder(p, k);
    if (!g || k + 1 > nF) return;
    const int r = BraceFarPosition(p, k, nP);
    if (r < 0) return;
    const int kind = g->Data[9];
    auto notSteel = [](const WorkForCol& c) { return c.Data[0] != 1; };
    int wl = HalfWidth(p, k, notSteel), wr = HalfWidth(p + 1, k, notSteel);
    if (g->Data[25] == 1) wl = wr = 0;
    const WorkForBeam* up = FrameGirder(p, k + 1);
    const int hT = up ? TruncPx(up->Data[1]) : 0;
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    auto seg = [&](QPoint a, QPoint b) {
        int in1 = 0, in2 = 0;
        if (Clip(a, b, in1, in2)) Line(a, b);
    };
    if (kind != 1) seg(Node(p, k) + QPoint(TruncPx(wl), 0), Node(r, k + 1) + QPoint(0, hT));
    if (kind != 2) seg(Node(r, k) - QPoint(TruncPx(wr), 0), Node(p, k + 1) + QPoint(0, hT));
}

// ---------------------------------------------------------------------------
// Moment curves
// ---------------------------------------------------------------------------

void TElevStrip::Curve(QPoint a, QPoint b, bool column, float m1, float mid, float m2, float q1, float q2) {
    // Picks the orientation code and angle that DrawMomentCurve expects. Girders give 0 when level
    // and 1 or 7 when sloping; columns give 2 when upright and 1 or 3 when leaning right or left.
    // The angle is that of the line read from left to right, which is why code 3 has its ends
    // swapped later.
    int orientation = 0;
    float angle = 0;
    if (!column) {
        if (a.y() != b.y()) {
            angle = static_cast<float>(std::atan(static_cast<double>(a.y() - b.y()) / (b.x() - a.x())));
            orientation = b.y() < a.y() ? 1 : 7;
        }
    } else if (a.x() == b.x()) {
        // An upright column gets its quarter turn directly, because the slope formula below would
        // divide by zero.
        orientation = 2;
        angle = static_cast<float>(kElevPi / 2);
    } else {
        angle = static_cast<float>(-std::atan(static_cast<double>(b.y() - a.y()) / (b.x() - a.x())));
        orientation = a.x() < b.x() ? 1 : 3;
    }
    DrawMomentCurve(F, C, a.x(), a.y(), b.x(), b.y(), orientation, angle, m1, mid, m2, q1, q2);
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
}

// ---------------------------------------------------------------------------
// Girders
// ---------------------------------------------------------------------------

void TElevStrip::DrawFrameBeam(int p, int k) {
    const WorkForBeam* gp = FrameGirder(p, k);
    if (!gp) return;
    const int e = EndOf(p, k, kFrameBeamLen, nP);
    if (e < 0) return;
    QPoint L = Node(p, k), R = Node(e, k);
    int in1 = 0, in2 = 0;
    if (!Clip(L, R, in1, in2)) return;
    Line(L, R);
    const auto& D = gp->Data;
    if (D[21] + D[22] > 0)
        DrawPinMarks(C, L.x(), L.y(), R.x(), R.y(), in1, in2, D[21], D[22], D[23] + D[24], Tw, C.Pen.Width,
                     F.PrnNormalLine);
    // Jobs below 39 also annotate a girder cut by the window, because BeamValues tests the ends
    // itself for them. From job 39 on both ends must be visible, so the values of a cut girder are
    // not put at a false end.
    if (Job < 39 || in1 + in2 == 2) BeamValues(p, k, *gp, L, R, in1, in2);
}

// Writes the job's results around the girder line. L and R are the cut ends, and cantilevers have
// branches of their own because their values sit in other slots of Rslt. A job that matches no
// branch writes nothing.
void TElevStrip::BeamValues(int p, int k, const WorkForBeam& g, QPoint L, QPoint R, int in1, int in2) {
    const auto& D = g.Data;
    const auto& Rs = g.Rslt;
    const int canti = FrameData[p][k][kFrameCanti];
    const int xL = L.x(), yL = L.y(), xR = R.x(), yR = R.y();
    auto belowLeft = [&](int n, const QString& t) { Text(xL + n * Tw, yL + 2, t); };
    auto aboveLeft = [&](int n, const QString& t) { Text(xL + n * Tw, yL - Th - 2, t); };
    // Right-aligns by character count: a text of four characters starts five cells left of the
    // end, leaving one cell free.
    auto aboveRightAligned = [&](const QString& t) {
        Text(xR - (static_cast<int>(t.size()) + 1) * Tw, yR - Th - 2, t);
    };
    auto middleBelow = [&](const QString& t) {
        // With bPosMc set, the mid-span value moves down by one text line.
        const int s = bPosMc ? Th : 0;
        Text(kv::Trunc((xL + xR) / 2.0 - t.size() * Tw / 2.0), ElevMid(yL, yR) + s + 2, t);
    };
    if (Job == 28) {
        if (in1 + in2 != 2) return;
        QString T[5];
        for (int i = 0; i < 5; ++i) T[i] = RealToIntStr(Rs[static_cast<std::size_t>(5 + i)]);
        int m = 0;
        // Texts 0 and 3 stand above and below the left end, 1 and 4 above and below the right end,
        // so the pairs are aligned together. Text 2 belongs to mid-span and just loses its blanks.
        kv::AlignTexts(T[0], T[3], m);
        kv::AlignTexts(T[1], T[4], m);
        T[2] = T[2].trimmed();
        for (int i = 0; i < 5; ++i)
            if (std::fabs(Rs[static_cast<std::size_t>(i)]) < 0.01f) T[i].clear();
        aboveLeft(2, T[0]);
        belowLeft(2, T[3]);
        Text(xR - (m + 2) * Tw, yR - Th - 2, T[1]);
        Text(xR - (m + 2) * Tw, yR + 2, T[4]);
        Text(ElevMid(xL, xR) - Tw, ElevMid(yL, yR) + Th + 2, T[2]);
        return;
    }
    if (Job == 36) {
        if (canti != 0) return;
        C.Pen.Width = 3 * F.PrnNormalLine;
        // Lets the thick end pieces follow a sloping girder.
        const double slope = xR != xL ? static_cast<double>(yR - yL) / (xR - xL) : 0.0;
        // The thick piece is drawn where the real end lies in the window. The value is scaled by
        // ten for both label and length: 35 prints 350 and, at 0.5 pixels per mm, makes a piece of
        // 175 pixels.
        if (in1 == 1 && Rs[15] > 0.01f) {
            const QString t = QString::asprintf("%8d", kv::Round(Rs[15] * 10.0)).trimmed();
            const int S = kv::Trunc(Rs[15] * 10 * Fac);
            Line(L, QPoint(xL + S, yL + kv::Trunc(S * slope)));
            belowLeft(1, t);
        }
        if (in2 == 1 && Rs[16] > 0.01f) {
            const QString t = QString::asprintf("%8d", kv::Round(Rs[16] * 10.0)).trimmed();
            const int S = kv::Trunc(Rs[16] * 10 * Fac);
            Line(R, QPoint(xR - S, yR - kv::Trunc(S * slope)));
            aboveRightAligned(t);
        }
        C.Pen.Width = F.PrnNormalLine;
        Text(ElevMid(xL, xR) - 2 * Tw, ElevMid(yL, yR) + 2, QString::asprintf("%8.2f", Rs[4]).trimmed());
        return;
    }
    if (MomentJob(Job)) {
        if (D[14] != 0) return;
        // Cantilevers carry moments in the vertical load jobs; in the earthquake jobs 47 and 49
        // nothing is written for them.
        const bool vertical = ElevJobIn(Job, {39, 41, 43});
        if (canti == 0) {
            belowLeft(1, RealToIntStr(Rs[0]));
            aboveRightAligned(RealToIntStr(Rs[2]));
            middleBelow(RealToIntStr(Rs[1]));
            if (bPrnDrawCurve) Curve(L, R, false, Rs[0], Rs[1], Rs[2], Rs[3], Rs[4]);
        } else if (vertical && canti == 1) {
            // The code in canti names the end that gets the value: 1 the left end, anything else
            // but 0 the right end.
            belowLeft(1, RealToIntStr(Rs[9]));
        } else if (vertical) {
            aboveRightAligned(RealToIntStr(Rs[10]));
        }
        return;
    }
    if (ShearJob(Job)) {
        const bool vertical = ElevJobIn(Job, {40, 42, 44});
        if (canti == 0) {
            // D[14] suppresses the girder's own shear values but not those of the wall above it,
            // which follow below.
            if (D[14] == 0) {
                belowLeft(1, RealToIntStr(Rs[3]));
                aboveRightAligned(RealToIntStr(Rs[4]));
            }
            const int n = D[12];
            // D[12] is used as the number of positions the wall spans. The far corner must lie
            // inside the frame before its nodes are read.
            if (n > 0 && p + n <= nP && k + 1 <= nF) {
                const QPoint A = Node(p, k), UL = Node(p, k + 1), UR = Node(p + n, k + 1), LR = Node(p + n, k);
                // The wall appears as a single line from the middle of its lower edge to the
                // middle of its upper edge, with its values turned along it.
                Line(QPoint(ElevMid(A.x(), LR.x()), ElevMid(A.y(), LR.y())),
                     QPoint(ElevMid(UL.x(), UR.x()), ElevMid(UL.y(), UR.y())));
                const int cx = kv::Trunc((A.x() + LR.x() + UL.x() + UR.x()) / 4.0);
                const int cy = kv::Trunc((A.y() + LR.y() + UL.y() + UR.y()) / 4.0);
                QString a, b;
                // With wall model 1 two values are written: Rs[7], and the size of Rs[8] with T or
                // C for its sign. Otherwise a single sum of Rs[6] and Rs[8] stands left of the
                // line and b stays empty.
                if (GlobalOpt[kOptWallModel] == 1) {
                    a = RealToIntStr(Rs[7]);
                    b = RealToIntStr(std::fabs(Rs[8])) + (Rs[8] <= 0.001f ? QStringLiteral("T") : QStringLiteral("C"));
                } else {
                    a = RealToIntStr(Rs[6] + Rs[8]);
                }
                int m = 0;
                kv::AlignTexts(a, b, m);
                // Turned text runs upwards from its start, so starting half its length below the
                // centre puts the text in the middle of the wall.
                const int h = m / 2;
                kv::SetFontAngle(C.Font, 90);
                Text(cx - Th - 2, cy + h * Tw, a);
                // Alignment can leave the empty second text as blanks; it is turned back into an
                // empty string, which Text skips.
                Text(cx + 2, cy + (h - 1) * Tw, b.trimmed().isEmpty() ? QString() : b);
                kv::SetFontAngle(C.Font, 0);
            }
        } else if (vertical && canti == 1) {
            belowLeft(1, RealToIntStr(Rs[12]));
        } else if (vertical) {
            aboveRightAligned(RealToIntStr(Rs[13]));
        }
        return;
    }
    if (RatioJob(Job)) {
        const FrameNode& n = FrameData[p][k];
        // A girder marked as a continuation writes nothing.
        if (n[kFrameContinuity] == 1) return;
        int xr = xR, yr = yR;
        // A run longer than the single girder moves the right-hand texts to the end of the run:
        // from position 2 with a run of 3 they stand at node 5. That node may lie outside this
        // strip's window.
        if (n[kFrameRun] > n[kFrameBeamLen] && p + n[kFrameRun] <= nP) {
            const QPoint far = Node(p + n[kFrameRun], k);
            xr = far.x(), yr = far.y();
        }
        const auto& V = g.RsltView;
        auto item = [&](int i) {
            // RsltView holds five ratios per job: jobs 61 to 64 start at 0, 5, 10 and 15, job 66
            // at 24 and job 67 at 29. Slots 20 to 22 serve the walls and braces of job 64 and slot
            // 23 the value of job 61, hence the gap.
            const int base = Job == 66 ? 24 : Job == 67 ? 29 : 5 * (Job - 61);
            return RatioToStr(V[static_cast<std::size_t>(base + i)]);
        };
        // Items 0 and 1 stand above and below the left end. At the right end the order turns
        // round, with item 4 above and item 3 below; item 2 is mid-span.
        aboveLeft(2, item(0));
        belowLeft(2, item(1));
        Text(xr - 7 * Tw, yr - Th - 2, item(4));
        Text(xr - 7 * Tw, yr + 2, item(3));
        Text(ElevMid(xL, xr) - 2 * Tw, ElevMid(yL, yr) + 2, item(2));
        if (Job == 61) Text(ElevMid(xL, xr) - 3 * Tw, ElevMid(yL, yr) - Th - 2, AngleToStr(V[23]));
        // Writes one ratio for a wall or two for a brace in the middle of the panel, so a level
        // above is needed. Where the wall ratio is -1, a brace in the same panel gets its turn.
        if (Job == 64 && k + 1 <= nF) {
            const int yU = Node(p, k + 1).y();
            const int qx = kv::Trunc((xL + xr) / 2.0 - 2 * Tw), qy = kv::Trunc((yL + yU) / 2.0 - Th);
            if (D[12] > 0 && V[20] != -1) {
                Text(qx, qy, RatioToStr(V[20]));
            } else if (D[9] >= 0) {
                Text(qx, qy, RatioToStr(V[21]));
                Text(qx, qy + Th + 2, RatioToStr(V[22]));
            }
        }
    }
}

void TElevStrip::DrawFrameBeamModel(int p, int k) {
    const WorkForBeam* g = FrameGirder(p, k);
    if (!g) return;
    const int e = EndOf(p, k, kFrameBeamLen, nP);
    if (e < 0) return;
    const QPoint L = Node(p, k), R = Node(e, k);
    // The copies are cut merely to learn whether the girder shows. The outline is drawn from the
    // uncut ends and may run over the margin, which PageOutFrame clears after a strip of job 5.
    QPoint a = L, b = R;
    int in1 = 0, in2 = 0;
    if (!Clip(a, b, in1, in2)) return;
    const int t = TruncPx(g->Data[1]);
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    // The node line is the girder's top edge and the depth hangs below it. The white fill covers
    // what walls and braces left underneath.
    C.Polygon(QPolygon({L, QPoint(L.x(), L.y() + t), QPoint(R.x(), R.y() + t), R, L}));
    if (PrnFrame[1] && in1 + in2 == 2)
        Text(ElevMid(L.x(), R.x()) - Tw, ElevMid(L.y(), R.y()) - Th - 4,
             FrameSectionName(FrameData[p][k][kFrameBeamName]));
    C.Brush.Style = kv::bsClear;
}

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

void TElevStrip::DrawFrameCol(int p, int k, int /*count*/) {
    const WorkForCol* cp = FrameColumn(p, k);
    if (!cp) return;
    const int top = EndOf(p, k, kFrameColumnLen, nF);
    if (top < 0) return;
    QPoint B = Node(p, k), T = Node(p, top);
    int in1 = 0, in2 = 0;
    if (!Clip(B, T, in1, in2)) return;
    Line(B, T);
    const auto& D = cp->Data;
    // The pin data come in blocks of four per direction: slots 8 to 11 for direction 0 and 12 to
    // 15 for direction 1.
    const std::size_t d4 = static_cast<std::size_t>(4 * Dir);
    // The foot's entry is the second of the block and the top's the first. They are passed in
    // reverse because the line runs from foot to top.
    if (D[8 + d4] + D[9 + d4] > 0)
        DrawPinMarks(C, B.x(), B.y(), T.x(), T.y(), in1, in2, D[9 + d4], D[8 + d4], D[10 + d4] + D[11 + d4], Tw,
                     C.Pen.Width, F.PrnNormalLine);
    if ((Job < 39 || in1 + in2 == 2) && (Job != 80 || in1 == 1)) ColumnValues(*cp, B, T, in1, in2);
}

// Writes the job's results along the column line from foot B to top T. Rslt keeps five values per
// direction, three moments and two shears, followed by the axial force in slot 10 that both
// directions share. The font is turned for the texts and turned back before leaving.
void TElevStrip::ColumnValues(const WorkForCol& c, QPoint B, QPoint T, int in1, int in2) {
    const auto& D = c.Data;
    const auto& Rs = c.Rslt;
    const int d = Dir;
    const int xB = B.x(), yB = B.y(), xT = T.x(), yT = T.y();
    const bool turned = Job != 5 && Job != 80;
    if (turned) kv::SetFontAngle(C.Font, 90);
    auto bottom = [&](const QString& t) { Text(xB + 2, yB - Tw - 2, t); };
    // Turned text runs upwards, so to end just below the column top it must start lower by its own
    // length: four characters start five cells and two pixels below the top, on the left of the
    // line.
    auto topText = [&](const QString& t) { Text(xT - Th - 2, yT + (static_cast<int>(t.size()) + 1) * Tw + 2, t); };
    auto middle = [&](const QString& t) {
        const int s = bPosMc ? Th : 0;
        Text(ElevMid(xB, xT) + s + 2, kv::Trunc((yB + yT) / 2.0 + t.size() * Tw / 2.0), t);
    };
    auto R = [&](int i) { return Rs[static_cast<std::size_t>(i)]; };
    if (Job == 29) {
        // The direction code decides which frame shows the values: 0 and 1 belong to frames of
        // direction 0, 2 and above to those of direction 1, and a negative code to neither.
        const int dir = D[6];
        if (dir >= 0 && ((d == 0 && dir < 2) || (d == 1 && dir > 1))) {
            QString t[5];
            for (int i = 0; i < 5; ++i) t[i] = RealToIntStr(R(7 + i));
            int m = 0;
            kv::AlignTexts(t[0], t[3], m);
            kv::AlignTexts(t[1], t[4], m);
            t[2] = t[2].trimmed();
            Text(xB - Th - 2, yB - 2 * Tw, t[0]);
            Text(xB + 2, yB - 2 * Tw, t[3]);
            Text(xB - Th - 2, yT + (m + 2) * Tw, t[1]);
            Text(xB + 2, yT + (m + 2) * Tw, t[4]);
            Text(ElevMid(xB, xT) + Th + 2, ElevMid(yB, yT) + Tw, t[2]);
        }
    } else if (Job == 36) {
        C.Pen.Width = 3 * F.PrnNormalLine;
        // Sideways run per pixel of height, so the thick end pieces follow a leaning column: a top
        // 50 pixels to the right over a height of 200 gives 0.25, and a piece of 40 shifts by 10.
        const double lean = yB != yT ? static_cast<double>(xT - xB) / (yB - yT) : 0.0;
        if (in1 == 1 && R(12 + 2 * d) > 0.01f) {
            const int S = kv::Trunc(R(12 + 2 * d) * 10 * Fac);
            Line(B, QPoint(xB + kv::Trunc(S * lean), yB - S));
            // The added 0.1 makes up for single precision before truncating: 349.9999 prints as
            // 350 and not as 349.
            bottom(QString::number(kv::Trunc(R(12 + 2 * d) * 10 + 0.1)));
        }
        if (in2 == 1 && R(13 + 2 * d) > 0.01f) {
            const int S = kv::Trunc(R(13 + 2 * d) * 10 * Fac);
            Line(T, QPoint(xT - kv::Trunc(S * lean), yT + S));
            topText(QString::number(kv::Trunc(R(13 + 2 * d) * 10 + 0.1)));
        }
        C.Pen.Width = F.PrnNormalLine;
        Text(ElevMid(xB, xT) + 2, ElevMid(yB, yT) + 2 * Tw, QString::asprintf("%8.2f", R(16 + d)).trimmed());
    } else if (MomentJob(Job)) {
        // A 1 in this slot blanks the moment texts of the frame's direction. The mid-height value
        // also needs bPrnDispMc.
        const bool none = D[static_cast<std::size_t>(4 + d)] == 1;
        auto value = [&](int i) {
            if (none || (i == 1 && !bPrnDispMc)) return QString();
            return RealToIntStr(R(5 * d + i));
        };
        bottom(value(0));
        topText(value(2));
        middle(value(1));
        if (bPrnDrawCurve) {
            if (turned) kv::SetFontAngle(C.Font, 0);
            Curve(B, T, true, R(5 * d), R(5 * d + 1), R(5 * d + 2), R(5 * d + 3), R(5 * d + 4));
        }
    } else if (ShearJob(Job)) {
        const bool none = D[static_cast<std::size_t>(4 + d)] == 1;
        if (!none) {
            bottom(RealToIntStr(R(5 * d + 3)));
            topText(RealToIntStr(R(5 * d + 4)));
        }
        // The axial force is written even when the end shears are suppressed, as its size with T
        // for values up to 0.001 and C above.
        middle(RealToIntStr(std::fabs(R(10))) + (R(10) <= 0.001f ? QStringLiteral("T") : QStringLiteral("C")));
    } else if (RatioJob(Job)) {
        int topItem = 0, bottomItem = 0;
        if (Job == 66) {
            topItem = 16 + d, bottomItem = 21 + d;
        } else if (Job == 67) {
            topItem = 18 + d, bottomItem = 23 + d;
        } else {
            // Jobs 61 to 64 take two slots each, one per direction, with the foot values eight
            // slots after the top ones: job 63 in direction 1 reads 5 and 13. Jobs 66 and 67
            // continue from 16 and 18 for the top and from 21 and 23 for the foot.
            topItem = 2 * (Job - 61) + d;
            bottomItem = 8 + topItem;
        }
        Text(xB + 2, yB - 3 * Tw, RatioToStr(c.RsltView[static_cast<std::size_t>(bottomItem)]));
        Text(xT - Th - 2, yT + 5 * Tw + 2, RatioToStr(c.RsltView[static_cast<std::size_t>(topItem)]));
    }
    if (turned) kv::SetFontAngle(C.Font, 0);
}

// Draws the column as a white outline centred on the node line. A count of 1 marks the lowest
// column of the position, whose outline reaches below the node by the foot depth. As with the
// girders, the cut copies just decide visibility and the uncut outline is drawn.
void TElevStrip::DrawFrameColModel(int p, int k, int count) {
    const WorkForCol* c = FrameColumn(p, k);
    if (!c) return;
    const int top = EndOf(p, k, kFrameColumnLen, nF);
    if (top < 0) return;
    const QPoint B = Node(p, k), T = Node(p, top);
    QPoint a = B, b = T;
    int in1 = 0, in2 = 0;
    if (!Clip(a, b, in1, in2)) return;
    const int w = kv::Trunc(c->Data[static_cast<std::size_t>(1 + Dir)] * Fac / 2);
    const int e = count == 1 ? TruncPx(ColumnFootDepth(p, k, nP)) : 0;
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    C.Polygon(QPolygon({QPoint(B.x() - w, B.y() + e), QPoint(B.x() + w, B.y() + e), QPoint(T.x() + w, T.y()),
                        QPoint(T.x() - w, T.y()), QPoint(B.x() - w, B.y() + e)}));
    if (PrnFrame[0] && in1 + in2 == 2)
        Text(ElevMid(B.x(), T.x()) + w + 4, ElevMid(B.y(), T.y()) - Th / 2,
             FrameSectionName(FrameData[p][k][kFrameColumnName]));
    C.Brush.Style = kv::bsClear;
}

// ---------------------------------------------------------------------------
// Joint ratios and supports
// ---------------------------------------------------------------------------

void TElevStrip::DrawColBeamRatio(int p, int k) {
    const auto& w = NodeWork[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
    const QPoint n = Node(p, k);
    // Written as a negated comparison so that a value that is not a number is rejected along with
    // those up to 0.01.
    if (!(w[0] > 0.01f) || !Inside(n)) return;
    auto text = [](float v) {
        // The star marks ratios under 1.5. The test uses the unrounded value, so 1.497 prints as
        // 1.50 with a star.
        return QString::asprintf("%5.2f", static_cast<double>(v)) + (v < 1.5f ? QStringLiteral("*") : QString());
    };
    Text(n.x() + 2, n.y() + 2, text(w[0]));
    Text(n.x() + 2, n.y() + Th + 2, text(w[1]));
}

// Draws the support symbol hanging below a node, sized from the small font's cell. Nodes outside
// the strip's window get none, so the symbol is left to the strip that shows the node.
void TElevStrip::DrawSupportMark(int kind, int d, int p, int k) {
    const QPoint n = Node(p, k);
    const int x = n.x(), y = n.y();
    if (!(ClipLeft <= x && x <= F.PrnRight && ClipTop <= y && y <= F.PrnBottom)) return;
    // Kinds 7 and 8 differ by direction: 7 looks like the plain triangle in direction 0 and like
    // the hatched base in direction 1, and 8 is the reverse.
    if (kind == 7) kind = d == 0 ? -1 : 4;
    else if (kind == 8) kind = d == 0 ? 4 : -1;
    // Integer steps: a cell width of 12 gives s = 8, h = 4 and a = 5.
    const int s = Tw * 2 / 3, h = s / 2, a = s * 2 / 3;
    auto poly = [&](std::initializer_list<QPoint> pts) { C.Polyline(QPolygon(pts)); };
    C.Brush.Style = kv::bsClear;
    switch (kind) {
    case -1:
    case 3:
        poly({QPoint(x, y), QPoint(x - s, y + s), QPoint(x + s, y + s), QPoint(x, y)});
        if (kind == 3) Line(QPoint(x - s, y + s + h), QPoint(x + s, y + s + h));
        break;
    case 4:
        Line(QPoint(x - 2 * a, y), QPoint(x + 2 * a, y));
        for (int i = 0; i <= 3; ++i) Line(QPoint(x - a + i * a, y), QPoint(x - 2 * a + i * a, y + 2 * a));
        break;
    case 5: {
        const int yy = y + h;
        poly({QPoint(x, y), QPoint(x, yy), QPoint(x - 2 * a, yy + a), QPoint(x + 2 * a, yy + 2 * a),
              QPoint(x, yy + 3 * a), QPoint(x, yy + 4 * a)});
        Line(QPoint(x - s, yy + 4 * a), QPoint(x + s, yy + 4 * a));
        break;
    }
    case 6: {
        const int yy = y + h;
        Line(QPoint(x, y), QPoint(x, yy));
        C.Arc(x - s, yy, x + 2 * s, yy + 2 * s, x, yy, x, yy + 2 * s);
        C.Arc(x - h, yy + s, x + h, yy + 2 * s, x, yy + 2 * s, x, yy + s);
        Line(QPoint(x, yy + s), QPoint(x, yy + 2 * s + h));
        Line(QPoint(x - s, yy + 2 * s + h), QPoint(x + s, yy + 2 * s + h));
        break;
    }
    default:
        break;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Moment curve and arrow
// ---------------------------------------------------------------------------

int CurveOffset(const TPrintForm& form, float M) {
    // The curve scale enlarges by 1, 2 or 4. At job scale 0.5 and enlargement 2 a moment of 30
    // gives 30 pixels. The sign is kept and decides the side of the member.
    const int k = nCurveScale == 0 ? 1 : nCurveScale == 1 ? 2 : 4;
    const float m = M * 0.1f; // single precision, as the ordinates were always taken
    return kv::Trunc(form.PrnJobScale * 10 * k * m);
}

// Plots the end ordinates and the curve between them at right angles to the member line, (sin,
// cos) of the angle being the normal. The end moments have opposite sign senses: on a level girder
// a positive M1 is drawn downwards at the start and a positive M2 upwards at the end.
void DrawMomentCurve(const TPrintForm& form, kv::TCanvas& canvas, int X1, int Y1, int X2, int Y2, int Orientation,
                     float Angle, float M1, float Mmid, float M2, float Q1, float Q2) {
    // Of the codes Curve passes, this catches 3, the column leaning left, so that it too is drawn
    // from left to right. Reversing the line turns the normal's sense: M1 and M2 merely change
    // places because their senses already differ, while the middle value has to be negated.
    if (Orientation > 2 && Orientation != 7) {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
        std::swap(M1, M2);
        Mmid = -Mmid;
    }
    const float c = std::cos(Angle), s = std::sin(Angle);
    const int o1 = CurveOffset(form, M1), o2 = CurveOffset(form, M2);
    const QPoint A(X1 + kv::Trunc(o1 * s), Y1 + kv::Trunc(o1 * c));
    const QPoint Z(X2 - kv::Trunc(s * o2), Y2 - kv::Trunc(c * o2));
    canvas.MoveTo(X1, Y1);
    canvas.LineTo(A.x(), A.y());
    canvas.MoveTo(X2, Y2);
    canvas.LineTo(Z.x(), Z.y());
    canvas.MoveTo(A.x(), A.y());
    // When the end shears cancel, the moment varies linearly and the straight line from A to Z is
    // enough.
    if (std::fabs(Q1 + Q2) >= 0.01f) {
        const float Ln = std::sqrt(static_cast<float>((X2 - X1) * (X2 - X1) + (Y2 - Y1) * (Y2 - Y1)));
        // Keeps the divisions by the length below away from zero. The end ordinates are already
        // drawn; the curve is left out.
        if (Ln < 0.1f) return;
        const float H = -M1;
        const float I = (-4 * Mmid - 3 * H - M2) / Ln;
        const float J = (2 * (M2 - H) + 4 * (Mmid + H)) / (Ln * Ln);
        const float step = Ln / 10;
        // Nine inner points; the accumulated step stays below Ln.
        float u = step;
        for (int n = 1; n < 10 && u < Ln; ++n, u += step) {
            const float M = H + u * u * J + u * I;
            const int o = CurveOffset(form, M);
            // The point on the member line at distance u, moved along the normal by the ordinate.
            // It is subtracted because the start value H is -M1, which makes the curve leave from
            // A.
            canvas.LineTo(kv::Trunc(c * u + X1) - kv::Trunc(s * o), kv::Trunc(Y1 - s * u) - kv::Trunc(c * o));
        }
    }
    canvas.LineTo(Z.x(), Z.y());
}

// The point (x, y) is the arrow's tip. The shaft trails behind it by 2.5 times the size and the
// barbs by half: size 10 gives 25 and 5. Type 0 points right, 1 left, 2 up and any other value
// down. The pen is left at the normal width, whatever it was before.
void DrawArrow(const TPrintForm& form, kv::TCanvas& canvas, int x, int y, int size, int type) {
    const int c = kv::Trunc(size * 2.5), h = size / 2;
    canvas.Pen.Width = form.PrnBoldLine;
    QPoint shaft, h1, h2;
    switch (type) {
    case 0: shaft = {x - c, y}, h1 = {x - h, y - h}, h2 = {x - h, y + h}; break;
    case 1: shaft = {x + c, y}, h1 = {x + h, y - h}, h2 = {x + h, y + h}; break;
    case 2: shaft = {x, y + c}, h1 = {x + h, y + h}, h2 = {x - h, y + h}; break;
    default: shaft = {x, y - c}, h1 = {x + h, y - h}, h2 = {x - h, y - h}; break;
    }
    for (const QPoint& to : {shaft, h1, h2}) {
        canvas.MoveTo(x, y);
        canvas.LineTo(to.x(), to.y());
    }
    canvas.Pen.Width = form.PrnNormalLine;
}

// ---------------------------------------------------------------------------
// Coordinates, strips and the frame walk
// ---------------------------------------------------------------------------

void SetFrameNodeView(TPrintForm& form, int nJob) {
    TPrintForm& F = form;
    // The view table is taken afresh on each call, because the position slots are overwritten
    // below. Job 5 has its own table with different levels.
    F.PrnViewFrame = nJob == 5 ? F.PrnViewFrame2 : F.PrnViewFrame1;
    const double f = F.PrnJobScale;
    const int nP = std::clamp<int>(nStepNum, 0, kMaxAxis - 1);
    const int nF = std::clamp<int>(JikuKaiNum[2], 0, kMaxAxis - 1);
    for (int p = 0; p <= nP; ++p) {
        for (int k = 0; k <= nF; ++k) {
            const FrameNode& n = FrameData[p][k];
            // Levels are stored from the top down, starting at slot 51: with nF = 3 the bottom
            // level is in slot 54 and the top one in 51. A node's own level offset then raises it,
            // hence the subtraction.
            const double level = F.PrnViewFrame[static_cast<std::size_t>(51 + nF - k)];
            NodeView[p][k][kLinkPixX] = kv::Round(f * n[kFramePos]);
            NodeView[p][k][kLinkPixY] = kv::Round(level * f - f * n[kFrameLevel]);
        }
    }
    // A position takes the coordinate of its lowest node with members. This must come after the
    // levels are read and before any strip is placed.
    for (int p = 0; p <= nP; ++p) {
        int32_t x = 0;
        for (int k = 0; k <= nF; ++k)
            if (FrameData[p][k][kFrameEnds] > 0) {
                x = FrameData[p][k][kFramePos];
                break;
            }
        F.PrnViewFrame[static_cast<std::size_t>(p)] = x;
    }
    // A coordinate of 0 beyond the first position means that no node was found there. Position 0
    // is exempt, being the origin.
    for (int p = 1; p <= nP; ++p)
        if (F.PrnViewFrame[static_cast<std::size_t>(p)] == 0) F.PrnViewFrame[static_cast<std::size_t>(p)] = kNoPosition;
}

namespace {

// Positions and levels of the frame on the sheet (PrnViewFrame: positions
// from 0, levels from 51).
int ElevPos(const TElevStrip& S, int p) {
    return S.F.PrnViewFrame[static_cast<std::size_t>(p)];
}
int ElevLev(const TElevStrip& S, int i) {
    return S.F.PrnViewFrame[static_cast<std::size_t>(51 + i)];
}

// Steps 5 and 6 of DrawFrameElev: the axis labels along the top at y0 from
// position startX to t4, with the spans (merged over positions without
// nodes) on the jobs that show them.  A strip takes at least the position
// after its first one, so a span wider than the page ends the frame.  The
// last position of the strip (-1: none); firstX the sheet x of its first.
int ElevAxisLabels(const TElevStrip& S, int startX, int t4, bool topStrip, int y0, int& firstX) {
    TPrintForm& F = S.F;
    kv::TCanvas& canvas = S.C;
    const int nJob = S.Job, nP = S.nP, d = S.Dir, tw = S.Tw;
    const double f = S.Fac;
    auto pos = [&](int p) { return ElevPos(S, p); };
    // Spans, merged over positions without nodes.
    std::array<double, kMaxAxis> span{};
    for (int p = 0; p <= nP; ++p) span[static_cast<std::size_t>(p)] = SpanLen[d][static_cast<std::size_t>(p)];
    // Going upwards lets several empty positions in a row pile up: with spans 4000 and 5000 and
    // position 1 empty, position 2 shows 9000.
    for (int p = 1; p <= nP - 1; ++p)
        if (pos(p) == kNoPosition) span[static_cast<std::size_t>(p + 1)] += span[static_cast<std::size_t>(p)];
    const bool spans = ElevJobIn(nJob, {5, 36, 61, 62, 63, 64, 66, 67}) && (nJob != 5 || topStrip);
    auto xOf = [&](int p) { return S.Ox + kv::Round(pos(p) * f) - S.Sx; };
    int lastX = -1, prevLabel = std::numeric_limits<int>::min();
    for (int p = startX; p <= t4; ++p) {
        if (pos(p) == kNoPosition) continue;
        const int x = xOf(p);
        // The first position is accepted even past the right edge, so a strip is never left
        // without a start.
        if (p == startX || x < F.PrnRight) {
            // Positions falling on the same x as the last label, or left of it, are not labelled
            // again.
            if ((nJob != 5 || topStrip) && x > prevLabel) {
                F.PrnBoxLabel(canvas, x - tw / 2, y0, JikuKaiName[static_cast<std::size_t>(p + 51 * d)]);
                prevLabel = x;
            }
            if (lastX < 0) firstX = x;
            lastX = p;
            if (spans && p > startX) {
                int q = p - 1;
                while (q > 0 && pos(q) == kNoPosition) --q;
                const int x1 = xOf(q);
                canvas.Brush.Style = kv::bsClear;
                canvas.TextOut(ElevMid(x, x1) - 2 * tw, y0, QString::number(kv::Round(span[static_cast<std::size_t>(p)])));
            }
            continue;
        }
        // The first position beyond the edge still becomes the strip's last one when the position
        // before it is empty or when just the start fitted. Since the next strip begins at lastX,
        // starting at 2 with 3 off the page has to yield 3, or the same strip would be repeated.
        if (pos(p - 1) == kNoPosition || lastX == startX) lastX = p;
        break;
    }
    return lastX;
}

// Step 7 of DrawFrameElev: the level labels on the left at x0 from level
// startY to t6, with the storey heights and the ground line.  The last
// level of the strip (-1: none).
int ElevLevelLabels(const TElevStrip& S, int x0, int startX, int startY, int t3, int t6, int firstX) {
    TPrintForm& F = S.F;
    kv::TCanvas& canvas = S.C;
    const int nJob = S.Job, nF = S.nF, th = S.Th, tw = S.Tw;
    const double f = S.Fac;
    auto lev = [&](int i) { return ElevLev(S, i); };
    int lastY = -1, prevY = 0;
    for (int i = startY; i <= t6; ++i) {
        const int y = S.Oy + kv::Round(lev(i) * f) - S.Sy;
        if (!(i == startY || y < F.PrnBottom)) {
            // The same rule as for the positions: when just the first level fitted, the next one
            // counts as reached, so that the following strip moves on.
            if (lastY == startY) lastY = i;
            break;
        }
        if (nJob != 5 || t3 >= startX)
            F.PrnBoxLabel(canvas, x0, y - th / 2, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + nF - i)]);
        // A storey height is written between two levels, so the strip's first level has none.
        const bool earlier = lastY >= 0;
        lastY = i;
        if (earlier) {
            const int fl = nF - i;
            canvas.Brush.Style = kv::bsClear;
            if (nJob == 5 && startX == t3) {
                canvas.TextOut(x0, ElevMid(prevY, y) - th - 2,
                               QString::number(kv::Round(SpanLen[2][static_cast<std::size_t>(fl + 1)])));
                // The ground line hangs on one particular level and is drawn with its triangle
                // midway between the labels and the first axis.
                if (i == nF - F.PrnFirstKai) {
                    const int yG = y + kv::Round(GlobalOpt[kOptGroundLevel] * f);
                    const int cx = ElevMid(firstX, x0), u = tw / 2;
                    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
                    canvas.MoveTo(cx - 2 * tw, yG);
                    canvas.LineTo(cx + 2 * tw, yG);
                    canvas.Polyline(QPolygon({QPoint(cx, yG), QPoint(cx - u, yG - 2 * u), QPoint(cx + u, yG - 2 * u),
                                              QPoint(cx, yG)}));
                    canvas.TextOut(cx - u, yG - 3 * u - th, QStringLiteral("GL."));
                }
            } else if (ElevJobIn(nJob, {36, 61, 62, 63, 64, 66, 67})) {
                // Turns the storey height into the distance between the lines half a KaiLevel
                // value below each level: 4000 with 600 above and 800 below gives 4000 - 300 + 400
                // = 4100.
                const double h = SpanLen[2][static_cast<std::size_t>(fl + 1)] -
                                 KaiLevel[static_cast<std::size_t>(fl + 1)] / 2.0 +
                                 KaiLevel[static_cast<std::size_t>(fl)] / 2.0;
                canvas.TextOut(x0 - tw, ElevMid(prevY, y) + 2, QString::number(kv::Round(h)));
            }
        }
        prevY = y;
    }
    return lastY;
}

// Step 9 of DrawFrameElev: the members in their order (walls, braces,
// girders, columns), the column-girder ratios of job 80 and the support
// marks of the strip's positions startX to lastX and levels to lastY.
void ElevMembers(TElevStrip& S, int startX, int lastX, int lastY) {
    // The order matters because filled shapes cover what lies under them: walls come first, and in
    // job 5 the white girders and columns come over walls and braces. The loops run over the whole
    // frame, not just this strip, since a member may start outside the window and still cross it;
    // the drawers decide what shows.
    TPrintForm& F = S.F;
    kv::TCanvas& canvas = S.C;
    const int nJob = S.Job, nP = S.nP, nF = S.nF, d = S.Dir;
    const bool model = nJob == 5;
    if (nFrameWall != 0 && (model || PrnFrame[5])) {
        for (int p = 0; p <= nP - 1; ++p)
            for (int k = 0; k <= nF - 1; ++k) {
                const WorkForBeam* g = FrameGirder(p, k);
                if (!g || g->Data[2] == -1) continue;
                model ? S.DrawFrameWallModel(p, k) : S.DrawFrameWall(p, k);
            }
    }
    for (int p = 0; p <= nP - 1; ++p)
        for (int k = 0; k <= nF - 1; ++k) {
            const WorkForBeam* g = FrameGirder(p, k);
            if (!g || g->Data[9] == -1) continue;
            model ? S.DrawFrameBraceModel(p, k) : S.DrawFrameBrace(p, k);
        }
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    canvas.Brush.Style = kv::bsClear;
    // Girders run up to the top level nF, while walls and braces stop one below because they need
    // a level above them.
    for (int p = 0; p <= nP - 1; ++p)
        for (int k = 0; k <= nF; ++k) {
            if (FrameData[p][k][kFrameBeam] == -1) continue;
            model ? S.DrawFrameBeamModel(p, k) : S.DrawFrameBeam(p, k);
        }
    for (int p = 0; p <= nP; ++p) {
        // Counts the columns actually present from the bottom up, so 1 means the lowest one even
        // when it starts above level 0.
        int count = 0;
        for (int k = 0; k <= nF - 1; ++k) {
            if (FrameData[p][k][kFrameColumn] == -1) continue;
            ++count;
            model ? S.DrawFrameColModel(p, k, count) : S.DrawFrameCol(p, k, count);
        }
    }
    if (nJob == 80)
        for (int p = 0; p <= nP; ++p)
            for (int k = 1; k <= nF - 1; ++k)
                if (FrameData[p][k][kFrameNodeState] == 0) S.DrawColBeamRatio(p, k);
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    if (!model && lastY != -1 && lastX != -1) {
        for (int p = startX; p <= lastX; ++p)
            for (int k = 0; k <= nF; ++k) {
                const FrameNode& n = FrameData[p][k];
                // k counts from the bottom and lastY from the top, hence nF - lastY: with nF = 5
                // and lastY = 3, levels below 2 belong to a later strip. Nodes without members and
                // nodes with a partner get no mark.
                if (k < nF - lastY || n[kFrameEnds] == 0 || n[kFramePartner] >= 1) continue;
                int kind = 0;
                // A bottom node without a support code gets the plain triangle. Codes above 2
                // choose their own symbol at any level, and the rest draw nothing.
                if (k == 0 && n[kFrameSupport] == 0 && n[kFrameNodeState] == 0)
                    kind = -1;
                else if (n[kFrameSupport] > 2)
                    kind = n[kFrameSupport];
                else
                    continue;
                S.DrawSupportMark(kind, d, p, k);
            }
    }
}

} // namespace

void SetElevSmallFont(TPrintForm& form, kv::TCanvas& canvas, int& th, int& tw) {
    // Has to run before labels or members are drawn, since their offsets are multiples of these
    // two sizes.
    th = 0, tw = 0;
    form.SetPrnFont(canvas, 1, th, tw);
    TPrintForm::SetPrnFontName(canvas, 0);
    canvas.Brush.Style = kv::bsClear;
}

// Works out where the strip lies on the sheet from the frame's summary: first and last position
// and level, total height and the overhangs at the left and top. It also writes the start into the
// form when that is still 0.
TElevPlacement PlaceElevStrip(TPrintForm& form, int nP, int nF, int x0, int y0) {
    TPrintForm& F = form;
    const auto& t = FrameSummary;
    const double f = F.PrnJobScale;
    const int G = F.PrnAxisGap2;
    const auto& V = F.PrnViewFrame;
    auto pos = [&](int p) { return V[static_cast<std::size_t>(p)]; };
    auto lev = [&](int i) { return V[static_cast<std::size_t>(51 + i)]; };
    TElevPlacement at;
    at.t3 = std::clamp<int>(t[3], 0, nP), at.t4 = std::clamp<int>(t[4], 0, nP);
    at.t5 = std::clamp<int>(t[5], 0, nF), at.t6 = std::clamp<int>(t[6], 0, nF);
    at.H8 = kv::Round(t[8] * f) + 2 * G;
    at.L9 = kv::Round(t[9] * f) + G;
    at.T10 = kv::Round(t[10] * f) + G;
    // A 0 marks a fresh frame and is replaced by the first used position; the level below is
    // treated the same way.
    if (F.PrnStartX == 0) F.PrnStartX = static_cast<int16_t>(at.t3);
    if (F.PrnStartY == 0) F.PrnStartY = static_cast<int16_t>(at.t5);
    at.startX = std::clamp<int>(F.PrnStartX, 0, nP), at.startY = std::clamp<int>(F.PrnStartY, 0, nF);
    // The shift brings the strip's first position to the origin: a start 12000 mm from position 0
    // at 0.0625 pixels per mm shifts by 750.
    at.Sx = kv::Round((pos(at.startX) - pos(0)) * f);
    at.Sy = kv::Round((lev(at.startY) - lev(0)) * f);
    // A strip starting at position 0 leaves room for what overhangs to the left; a later start
    // needs just the axis gap.
    at.Ox = at.startX != 0 ? x0 + G : x0 + at.L9;
    at.Oy = at.startY != 0 ? y0 + G : y0 + at.T10;
    return at;
}

// Draws one strip and moves y0 below it. Returns 1 when the frame is complete, -1 when positions
// remain to the right, -2 when levels remain below and 0 when nothing could be placed. For -1 and
// -2 the form's start values already point at the next strip.
int DrawFrameElev(TPrintForm& form, kv::TCanvas& canvas, int nJob, int& Tw, int& Th, int& y0, int x0,
                  int frame) {
    (void)frame;
    TPrintForm& F = form;
    const double f = F.PrnJobScale;
    const int nP = std::clamp<int>(nStepNum, 0, kMaxAxis - 1);
    const int nF = std::clamp<int>(JikuKaiNum[2], 0, kMaxAxis - 1);
    const int d = nStrStat == 1 ? 1 : 0;
    const auto& V = F.PrnViewFrame;
    auto lev = [&](int i) { return V[static_cast<std::size_t>(51 + i)]; };

    // 1.-3. Sizes, start, shift and origin.
    const TElevPlacement at = PlaceElevStrip(F, nP, nF, x0, y0);
    const int t3 = at.t3, t4 = at.t4, t5 = at.t5, t6 = at.t6;
    const int H8 = at.H8;
    const int startX = at.startX, startY = at.startY;
    TElevStrip S(F, canvas, nJob);
    S.Fac = f;
    S.Dir = d;
    S.nP = nP;
    S.nF = nF;
    TakeElevPlacement(S, at);

    // 4. Small font.
    SetElevSmallFont(F, canvas, S.Th, S.Tw);
    const int th = S.Th, tw = S.Tw;

    // 5.-6. Spans and axis labels along the top.
    const bool topStrip = t5 >= startY;
    int firstX = 0;
    const int lastX = ElevAxisLabels(S, startX, t4, topStrip, y0, firstX);

    // 7. Level labels on the left, with the storey heights and the ground line.
    const int lastY = ElevLevelLabels(S, x0, startX, startY, t3, t6, firstX);

    // 8. The clip window of the members.
    S.ClipLeft = startX > t3 ? x0 + 4 * tw : x0;
    // A strip continued from above starts its window below the axis labels, which would otherwise
    // be crossed by columns coming from the level above.
    if (startY > t5) y0 += 2 * th;
    S.ClipTop = y0;

    // 9. Members in their order.
    ElevMembers(S, startX, lastX, lastY);

    // 10. Body font again.
    F.SetPrnFont(canvas, 0, Th, Tw);
    const int yLast = lastY >= 0 ? S.Oy + kv::Round(lev(lastY) * f) - S.Sy : y0;
    y0 += H8 + Th;
    if (nJob == 5) y0 += Th;

    // 11. Result.
    if (lastX == -1 || lastY == -1) return 0;
    if (lastX >= t4 && lastY >= t6) {
        // The full height H8 is too much for a strip that holds just the lower levels, so y0 is
        // set to the last level drawn.
        if (startY > t5) y0 = yLast;
        // Back to 0, the mark of a fresh frame, on which the caption and the next frame's start
        // depend.
        F.PrnStartX = F.PrnStartY = 0;
        return 1;
    }
    if (lastX < t4) {
        // The next strip starts at the last position of this one, so that axis appears on both.
        F.PrnStartX = static_cast<int16_t>(lastX);
        return -1;
    }
    // Positions are finished but levels are not: the next strip begins at the last level drawn,
    // and the 0 sends it back to the first position.
    F.PrnStartY = static_cast<int16_t>(lastY);
    F.PrnStartX = 0;
    y0 -= S.Sy;
    return -2;
}

// Returns 1 when the job is done and -1 when the page is full. After a full page it is called
// again with the same job and goes on from JobID and the start values, so these must not be
// changed in between.
int PageOutFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw, int LoadSign) {
    TPrintForm& F = form;
    // Frames 0 to nY are the Y axes and those from nY + 1 on the X axes: with nY = 3 and nX = 5
    // they are 0 to 3 and 4 to 9.
    const int nX = LastAxis(0), nY = LastAxis(1);
    const double f = F.PrnJobScale;
    const int G = F.PrnAxisGap2;
    int j0 = F.JobID;
    int last = nY + nX + 1;
    int first = 0;
    // Without bAllDir an earthquake job keeps to the frames of one direction. The maximum lifts a
    // fresh JobID of 0 to the first X axis yet keeps a later one on resuming.
    if (!bAllDir) {
        if (nJob == 47 || nJob == 48) last = nY;
        if (nJob == 49 || nJob == 50) {
            first = nY + 1;
            j0 = std::max(j0, nY + 1);
        }
    }
    last = std::min(last, kFrameCount - 1);
    if (last < j0) return 1;
    int drawn = 0;
    for (int j = j0; j <= last; ++j) {
        // 1. Headings and legend before the job's first frame.
        if (F.PrnStartX == 0 && F.PrnStartY == 0 && F.PrnDone == 0 && j == first && LoadSign == 0) {
            // The headings come before the frame is loaded, so they appear even when the first
            // frame turns out not to be drawable. A job without data ends here.
            if (!PrintElevHeadings(F, canvas, nJob, x0, y0, Th, Tw)) return 1;
            if (F.PrnLegend(canvas, nJob, x0, y0, Th, Tw) == -1) return -1;
        }
        // 2. The frame, when it was made and has something to draw.
        if (LoadFrame(j) == 0) continue;
        const auto& t = FrameSummary;
        // Skips frames without a used position or level, and those whose first summary entry is 0
        // unless PrnFrame[6] asks for them.
        if (t[3] == -1 || t[5] == -1 || (!PrnFrame[6] && t[0] == 0)) continue;
        // 3. Page test.
        const int height = kv::Round(t[8] * f);
        // The test needs a frame already drawn in this call. Without that a frame taller than the
        // page would be pushed to the next page forever.
        if (drawn > 0 && y0 + 2 * Th + 2 * G + height > F.PrnBottom) {
            F.JobID = static_cast<int16_t>(j);
            return -1;
        }
        // 4. Caption.
        if (F.PrnStartX == 0 && F.PrnStartY == 0) {
            TPrintForm::SetPrnFontName(canvas, 1);
            F.SetPrnFont(canvas, 0, Th, Tw);
            // Y axis names have their own base in the name table; X axis names start at 0 and are
            // numbered from the first frame after nY.
            const QString name = JikuKaiName[static_cast<std::size_t>(j <= nY ? kYAxisNameBase + j : j - nY - 1)];
            QString caption = (name == QStringLiteral("-") ? QString() : name) + QStringLiteral("通り");
            if (nJob >= 47 && nJob <= 50)
                caption += LoadSign == 0 ? QStringLiteral(" ( 正荷重時 )") : QStringLiteral(" ( 負荷重時 )");
            y0 += 2 * Th;
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0, y0, caption);
            TPrintForm::SetPrnFontName(canvas, 0);
        }
        y0 += 2 * Th;
        // 5., 6. Coordinates and results.
        SetFrameNodeView(F, nJob);
        // The results follow the node coordinates, as both belong to the frame just loaded. The
        // ratio jobs and job 80 read further data on top.
        LoadFrameRslt(ElevLoadCase(nJob, LoadSign));
        if (RatioJob(nJob)) ReadKenteiStat(j);
        if (nJob == 80) LoadFramePanel();
        // 7. The strips.
        for (;;) {
            const int r = DrawFrameElev(F, canvas, nJob, Tw, Th, y0, x0, j);
            // The outlines of the model figure are drawn uncut, so the margin is wiped after every
            // strip.
            if (nJob == 5) F.ClearPrnMargin(canvas);
            if (r == 1) {
                ++drawn;
                break;
            }
            // The next strip to the right goes on the same page if the frame's height still fits:
            // with y0 = 1200, G = 20, height 600 and the bottom at 2000 it ends at 1840 and is
            // drawn at once. Otherwise the page breaks and the frame is resumed.
            if (r == -1 && y0 + 2 * G + height <= F.PrnBottom) continue;
            if (r == -1 || r == -2) {
                F.JobID = static_cast<int16_t>(j);
                return -1;
            }
            // A result of 0 means that no position or level was placed; ending the job avoids
            // trying the same strip again.
            return 1;
        }
    }
    return 1;
}

// Runs the earthquake jobs for both load signs. PrnCase remembers across page breaks which sign is
// in progress: 0 positive, 1 negative.
int PageOutFrameEq(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw) {
    TPrintForm& F = form;
    if (F.PrnCase != 0) {
        const int r = PageOutFrame(F, canvas, nJob, x0, y0, Th, Tw, 1);
        if (r == 1) F.PrnCase = 0;
        return r;
    }
    const int r = PageOutFrame(F, canvas, nJob, x0, y0, Th, Tw, 0);
    // A page break in the positive run is passed on with PrnCase still 0, so the next call resumes
    // it. Without bStrDir the job ends after this run.
    if (r != 1 || !bStrDir) return r;
    // Starts the negative run from the first frame; the -1 asks for a new page, and the next call
    // takes the branch above.
    F.PrnCase = 1;
    F.JobID = 0;
    return -1;
}

// Enters the frame jobs in the form's writer table. The lambdas hold this form's pointer, so they
// draw with the state of the form that registered them. Jobs 47 to 50 go through the two-sign
// variant; the others pass sign 0.
void TPrintForm::RegisterFrameWriters() {
    for (int j : {5, 28, 29, 36, 39, 40, 41, 42, 43, 44, 61, 62, 63, 64, 66, 67, 80})
        JobWriters[static_cast<std::size_t>(j)] = [this](kv::TCanvas& c, int job, int x0, int& y0, int, int Th,
                                                         int Tw) { return PageOutFrame(*this, c, job, x0, y0, Th, Tw, 0); };
    for (int j : {47, 48, 49, 50})
        JobWriters[static_cast<std::size_t>(j)] = [this](kv::TCanvas& c, int job, int x0, int& y0, int, int Th,
                                                         int Tw) { return PageOutFrameEq(*this, c, job, x0, y0, Th, Tw); };
    LegendSketch = [this](kv::TCanvas& c, int job, int x0, int& y0, int Th, int Tw) {
        PrnLegendSketch(*this, c, job, x0, y0, Th, Tw);
    };
}

} // namespace kv6
