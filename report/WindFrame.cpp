// Wind stress and check-ratio diagrams of the report (jobs 51 and 68): the
// diagram cases, the frame walk, one strip of a frame and its girders,
// columns and braces with the wind values.
#include "report/WindFrame.h"

#include "common/FontAngle.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"
#include "report/FrameDraw.h"
#include "report/PlanClip.h"
#include "report/PrintForm.h"
#include "report/WindDetail.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kv6 {

namespace {

constexpr int kWindNoPosition = -999; // a position of the frame without nodes
constexpr double kWindPi = 3.14159265358979323846;

// Captions of the diagram cases 0..9.
const char* const kWindCaseCaptions[10] = {
    "X方向正荷重時の曲げモーメント",  "X方向負荷重時の曲げモーメント", "Y方向正荷重時の曲げモーメント",
    "Y方向負荷重時の曲げモーメント",  "X方向正荷重時の軸力・せん断力", "X方向負荷重時の軸力・せん断力",
    "Y方向正荷重時の軸力・せん断力",  "Y方向負荷重時の軸力・せん断力", "風荷重時の曲げに関する検定比",
    "風荷重時のせん断に関する検定比",
};

// The wind records of the girder and the column slots at (p, k) of the
// loaded frame; null for an empty slot.
WindForBeam* WindFrameGirder(int p, int k) {
    // An empty slot holds a negative index. The upper bound is tested as well, so an index with no
    // entry in WindBeam gives null instead of a read past its end.
    const int g = FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kFrameBeam];
    return g >= 0 && static_cast<std::size_t>(g) < WindBeam.size() ? &WindBeam[static_cast<std::size_t>(g)]
                                                                   : nullptr;
}
WindForCol* WindFrameColumn(int p, int k) {
    const int c = FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kFrameColumn];
    return c >= 0 && static_cast<std::size_t>(c) < WindCol.size() ? &WindCol[static_cast<std::size_t>(c)]
                                                                  : nullptr;
}

// Whether the wind diagrams have anything to show: the wind case was
// computed and its work file is there.
bool WindResultsPresent() {
    return DesignOptA[kDesWindCase] > 0 && WorkFileExists(kW44WindBeam);
}

// The member drawing of one strip: sheet points, clipping and texts.
class TWindStripPainter {
public:
    // The painter keeps references only: the form, the canvas and the strip must outlive it, and a
    // strip filled in later is seen by the next call.
    TWindStripPainter(TPrintForm& form, kv::TCanvas& canvas, const TWindStrip& strip)
        : F(form), C(canvas), S(strip) {}

    TPrintForm& F;
    kv::TCanvas& C;
    const TWindStrip& S;

    // NodeView holds the node's pixel place within the whole frame. The origin moves it onto the
    // sheet, and the shift pulls it back for a strip that starts further along: with Ox 100, pixel
    // 700 and Sx 500 the node lands at x 300.
    QPoint Node(int p, int k) const {
        const auto& v = NodeView[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
        return QPoint(S.Ox + v[kLinkPixX] - S.Sx, S.Oy + v[kLinkPixY] - S.Sy);
    }
    int Field(int p, int k, int item) const {
        return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)]
                        [static_cast<std::size_t>(item)];
    }
    // The segment cut to the window: false when nothing of it shows.
    bool Clip(QPoint& a, QPoint& b, int& in1, int& in2) const {
        int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
        // ClipVisible works on copies of the coordinates, so a and b stay untouched when nothing
        // shows. Otherwise they become the ends of the visible part, and the callers write values
        // only when in1 + in2 is 2.
        if (!ClipVisible(S.ClipLeft, F.PrnRight, S.ClipTop, F.PrnBottom, x1, y1, x2, y2, in1, in2))
            return false;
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
    // The moment curve of a girder (column = false) or a column from a to b,
    // oriented as the frame elevations orient it.
    void Curve(QPoint a, QPoint b, bool column, float m1, float mid, float m2, float q1, float q2) {
        int orientation = 0;
        float angle = 0;
        if (!column) {
            // Sheet y grows downwards, so a smaller b.y means the girder rises to the right. From
            // (100, 300) to (200, 200) the angle is atan(100 / 100), 45 degrees, with orientation
            // 1; a falling girder gets a negative angle and 7. A level one keeps 0 for both.
            if (a.y() != b.y()) {
                angle = static_cast<float>(std::atan(static_cast<double>(a.y() - b.y()) / (b.x() - a.x())));
                orientation = b.y() < a.y() ? 1 : 7;
            }
        } else if (a.x() == b.x()) {
            orientation = 2;
            angle = static_cast<float>(kWindPi / 2);
        } else {
            angle = static_cast<float>(-std::atan(static_cast<double>(b.y() - a.y()) / (b.x() - a.x())));
            orientation = a.x() < b.x() ? 1 : 3;
        }
        DrawMomentCurve(F, C, a.x(), a.y(), b.x(), b.y(), orientation, angle, m1, mid, m2, q1, q2);
        // Puts the normal black line back whatever pen the curve used, since the members drawn
        // next take the pen as they find it.
        C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    }

    void Beam(int nCase, int p, int k);
    void Column(int nCase, int p, int k);
    void Braces(int nCase, int p, int k);
};

// Draws one girder in stages, each with its own way out: the visible part of the line, the pin
// marks, then the values of the diagram case. Stresses belong to the single girder, check ratios
// to its whole run.
void TWindStripPainter::Beam(int nCase, int p, int k) {
    const WindForBeam* w = WindFrameGirder(p, k);
    if (!w) return;
    const int span = Field(p, k, kFrameBeamLen);
    // A girder may pass over several positions. A span below 1 has no right end, and one that
    // reaches beyond nP would look up a node outside the frame.
    if (span < 1 || p + span > S.nP) return;
    QPoint L = Node(p, k), R = Node(p + span, k);
    int in1 = 0, in2 = 0;
    if (!Clip(L, R, in1, in2)) return;
    Line(L, R);
    const auto& D = w->Data;
    if (D[21] + D[22] > 0)
        DrawPinMarks(C, L.x(), L.y(), R.x(), R.y(), in1, in2, D[21], D[22], D[23] + D[24], S.Tw, C.Pen.Width,
                     F.PrnNormalLine);
    // The texts hang on the two ends, and a cut end is no longer the node. A girder that crosses
    // the window edge therefore gets its line and pin marks but no values.
    if (in1 + in2 != 2) return;

    int kind = 0, c = 0;
    GetWindCaseKind(nCase, kind, c);
    const int Tw = S.Tw, Th = S.Th;
    const auto& Rs = w->Rslt;
    auto R_ = [&](int i) { return Rs[static_cast<std::size_t>(i)]; };
    const int canti = Field(p, k, kFrameCanti);
    int xL = L.x(), yL = L.y(), xR = R.x(), yR = R.y();
    auto belowLeft = [&](int n, const QString& t) { Text(xL + n * Tw, yL + 2, t); };
    auto aboveLeft = [&](int n, const QString& t) { Text(xL + n * Tw, yL - Th - 2, t); };
    // Right alignment is estimated from the character count: a text of 4 characters starts 5 cells
    // left of the end and so stops about one cell short of it.
    auto aboveRightAligned = [&](const QString& t) {
        Text(xR - (static_cast<int>(t.size()) + 1) * Tw, yR - Th - 2, t);
    };
    auto aboveRight = [&](int n, const QString& t) { Text(xR - n * Tw, yR - Th - 2, t); };
    auto belowRight = [&](int n, const QString& t) { Text(xR - n * Tw, yR + 2, t); };
    auto middleBelow = [&](const QString& t) {
        // With bPosMc set the middle value drops by one more text line; the columns shift theirs
        // sideways by the same amount.
        const int s = bPosMc ? Th : 0;
        Text(kv::Trunc((xL + xR) / 2.0 - t.size() * Tw / 2.0), (yL + yR) / 2 + s + 2, t);
    };
    // Each wind case takes five consecutive results: left, middle and right moment, then left and
    // right shear. Ordinary girders start at 25 and cantilevers at 5, so wind case 2 reads 35 to
    // 39 or values from the block at 15.
    const int m = 5 * c;
    switch (kind) {
    case 0:
        // A non-zero D[14] suppresses the moments of every girder here. In the shear diagram below
        // it suppresses only ordinary girders, and cantilevers still get their value.
        if (D[14] != 0) return;
        if (canti == 0) {
            belowLeft(1, RealToStr1(R_(25 + m)));
            aboveRightAligned(RealToStr1(R_(27 + m)));
            middleBelow(RealToStr1(R_(26 + m)));
            if (bPrnDrawCurve) Curve(L, R, false, R_(25 + m), R_(26 + m), R_(27 + m), R_(28 + m), R_(29 + m));
        } else if (canti == 1) {
            // A cantilever has a value at one end only: kFrameCanti 1 puts it at the left end, any
            // other non-zero value at the right end. No middle moment and no curve are drawn for
            // it.
            belowLeft(1, RealToStr1(R_(5 + m)));
        } else {
            aboveRightAligned(RealToStr1(R_(6 + m)));
        }
        return;
    case 1:
        if (canti == 0) {
            if (D[14] != 0) return;
            belowLeft(1, RealToStr1(R_(28 + m)));
            aboveRightAligned(RealToStr1(R_(29 + m)));
        } else if (canti == 1) {
            belowLeft(1, RealToStr1(R_(8 + m)));
        } else {
            aboveRightAligned(RealToStr1(R_(9 + m)));
        }
        return;
    default:
        break;
    }
    // Check ratios, over the whole continuous run of the girder.
    if (Field(p, k, kFrameContinuity) == 1) return;
    const int run = Field(p, k, kFrameRun);
    // The right end moves to the end of the run: at position 2 with span 1 and run 3 the
    // right-hand ratios go to position 5 and the middle one halfway between 2 and 5.
    if (run > span && p + run <= S.nP) {
        const QPoint far = Node(p + run, k);
        xR = far.x(), yR = far.y();
    }
    const auto& V = w->RsltView;
    auto ratio = [&](int i) { return RatioToStr(V[static_cast<std::size_t>(i)]); };
    // The five bending ratios go round the girder from the upper left: above left, below left,
    // middle, below right, above right. That is why index 4 stands above index 3 at the right end;
    // the shear ratios 5 to 8 go round the same way without a middle.
    if (kind == -1) {
        aboveLeft(2, ratio(0));
        belowLeft(2, ratio(1));
        aboveRight(7, ratio(4));
        belowRight(7, ratio(3));
        Text((xL + xR) / 2 - 2 * Tw, (yL + yR) / 2 + 2, ratio(2));
        return;
    }
    aboveLeft(2, ratio(5));
    belowLeft(2, ratio(6));
    aboveRight(7, ratio(8));
    belowRight(7, ratio(7));
    // D[9] is negative where the span carries no brace. Otherwise ratio 9 is written halfway up
    // the storey, between this girder and the level above, so the top level has no place for it.
    if (D[9] >= 0 && k + 1 <= S.nF) {
        const int yU = Node(p, k + 1).y();
        Text(kv::Trunc((xL + xR) / 2.0 - 2 * Tw), kv::Trunc((yL + yU) / 2.0 - Th), ratio(9));
    }
}

// Works like Beam but from the foot to the head, with texts turned by 90 degrees. Pins, moments
// and shears are chosen by the direction of the loaded frame, while the axial force is common to
// both directions.
void TWindStripPainter::Column(int nCase, int p, int k) {
    const WindForCol* w = WindFrameColumn(p, k);
    if (!w) return;
    const int floors = Field(p, k, kFrameColumnLen);
    if (floors < 1 || k + floors > S.nF) return;
    QPoint B = Node(p, k), T = Node(p, k + floors);
    int in1 = 0, in2 = 0;
    if (!Clip(B, T, in1, in2)) return;
    Line(B, T);
    const auto& D = w->Data;
    const int d = S.Dir;
    // Four pin entries per direction: 8 to 11 for direction 0 and 12 to 15 for direction 1. The
    // head's entry comes first in the record, so the pair is swapped in the call to match a line
    // drawn from the foot.
    const std::size_t d4 = static_cast<std::size_t>(4 * d);
    if (D[8 + d4] + D[9 + d4] > 0)
        DrawPinMarks(C, B.x(), B.y(), T.x(), T.y(), in1, in2, D[9 + d4], D[8 + d4], D[10 + d4] + D[11 + d4],
                     S.Tw, C.Pen.Width, F.PrnNormalLine);
    if (in1 + in2 != 2) return;

    int kind = 0, c = 0;
    GetWindCaseKind(nCase, kind, c);
    const int Tw = S.Tw, Th = S.Th;
    const int xB = B.x(), yB = B.y(), xT = T.x(), yT = T.y();
    auto R_ = [&](int i) { return w->Rslt[static_cast<std::size_t>(i)]; };
    auto ratio = [&](int i) { return RatioToStr(w->RsltView[static_cast<std::size_t>(i)]); };
    // Turned text runs upwards from its anchor, so Tw measures along y here and Th across. The
    // foot value starts just above the foot; the head value starts its own length plus one cell
    // below the head, so that it ends beneath it.
    auto bottom = [&](const QString& t) { Text(xB + 2, yB - Tw - 2, t); };
    auto top = [&](const QString& t) {
        Text(xT - Th - 2, yT + (static_cast<int>(t.size()) + 1) * Tw + 2, t);
    };
    auto middle = [&](const QString& t) {
        const int s = bPosMc ? Th : 0;
        Text((xB + xT) / 2 + s + 2, kv::Trunc((yB + yT) / 2.0 + t.size() * Tw / 2.0), t);
    };
    const bool none = D[static_cast<std::size_t>(4 + d)] == 1; // no values in this direction
    // Each wind case takes eleven results: five for each direction, then the axial force. Wind
    // case 2 in direction 1 starts at 40 + 22 + 5 = 67 and ends at 71, and its axial force is 72.
    const int base = 40 + 11 * c + 5 * d;
    kv::SetFontAngle(C.Font, 90);
    switch (kind) {
    case 0: {
        // An empty text is dropped by Text, so a column without values in this direction needs no
        // further test for its three labels.
        auto value = [&](int i) { return none ? QString() : RealToStr1(R_(base + i)); };
        bottom(value(0));
        top(value(2));
        // The middle moment is written whatever the centre-moment setting.
        middle(value(1));
        if (bPrnDrawCurve) {
            kv::SetFontAngle(C.Font, 0);
            Curve(B, T, true, R_(base), R_(base + 1), R_(base + 2), R_(base + 3), R_(base + 4));
        }
        break;
    }
    case 1: {
        if (!none) {
            bottom(RealToStr1(R_(base + 3)));
            top(RealToStr1(R_(base + 4)));
        }
        // The axial force does not depend on the direction, so it is written even when the column
        // has no end values here. The letter carries the sign and the number is absolute; anything
        // up to 0.001 is marked T.
        const float N = R_(50 + 11 * c); // positive in compression
        middle(RealToStr1(std::fabs(N)) + (N <= 0.001f ? QStringLiteral("T") : QStringLiteral("C")));
        break;
    }
    case -1:
        // Bending ratios are shared by both directions: 0 head, 1 foot, 2 middle. The shear ratios
        // below are kept per direction, heads at 3 and 4 and feet at 5 and 6, with no middle
        // value.
        Text(xB + 2, yB - 3 * Tw, ratio(1));
        Text(xT - Th - 2, yT + 5 * Tw + 2, ratio(0));
        middle(ratio(2));
        break;
    default:
        Text(xB + 2, yB - 3 * Tw, ratio(5 + d));
        Text(xT - Th - 2, yT + 5 * Tw + 2, ratio(3 + d));
        break;
    }
    // The canvas font is shared with the girders and labels that follow, so the turn must be
    // undone on every way out of the switch.
    kv::SetFontAngle(C.Font, 0);
}

void TWindStripPainter::Braces(int nCase, int p, int k) {
    const WindForBeam* w = WindFrameGirder(p, k);
    if (!w) return;
    const auto& D = w->Data;
    // D[9] selects the diagonals: -1 none, 1 only the one rising to the left, 2 only the one
    // rising to the right, other values both. D[13] is the number of positions the brace spans,
    // which can differ from the girder's span.
    if (D[9] == -1 || D[13] <= 0) return;
    const int r = p + D[13];
    if (r > S.nP || k + 1 > S.nF) return;
    int kind = 0, c = 0;
    GetWindCaseKind(nCase, kind, c);
    const int Tw = S.Tw, Th = S.Th;
    auto force = [](float n) {
        return RealToStr1(std::fabs(n)) + (n >= 0 ? QStringLiteral("C") : QStringLiteral("T"));
    };
    // Rising to the right: from (p, k) up to (r, k + 1), its value near the
    // upper end.
    if (D[9] != 1) {
        QPoint a = Node(p, k), b = Node(r, k + 1);
        int in1 = 0, in2 = 0;
        if (Clip(a, b, in1, in2)) {
            Line(a, b);
            // Only the shear and axial-force diagram carries brace forces; the other kinds show
            // the bare lines. Each wind case holds two forces, so case 3 reads 51 for this
            // diagonal and 52 for the other.
            if (kind == 1 && in1 + in2 == 2) {
                const int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
                // The anchor is three quarters of the way up the line: from (100, 400) to (300,
                // 200) that is (250, 250), moved left by four cells.
                Text(x1 + kv::Round(3.0 * (x2 - x1) / 4) - 4 * Tw, y2 + kv::Round((y1 - y2) / 4.0),
                     force(w->Rslt[static_cast<std::size_t>(45 + 2 * c)]));
            }
        }
    }
    // Rising to the left: from (r, k) up to (p, k + 1), its value near the
    // lower end.
    if (D[9] != 2) {
        QPoint a = Node(r, k), b = Node(p, k + 1);
        int in1 = 0, in2 = 0;
        if (Clip(a, b, in1, in2)) {
            Line(a, b);
            if (kind == 1 && in1 + in2 == 2) {
                const int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
                // This point lies a quarter of the way up from the lower right end: (250, 350) for
                // a line from (300, 400) to (100, 200). With both diagonals drawn, the two forces
                // thus stand one above the other instead of colliding at the crossing.
                Text(x2 + kv::Round(3.0 * (x1 - x2) / 4) - 4 * Tw, y1 - kv::Round((y1 - y2) / 4.0) - Th,
                     force(w->Rslt[static_cast<std::size_t>(46 + 2 * c)]));
            }
        }
    }
}

} // namespace

// This and the next two functions draw a single member with a painter made for the one call. The
// frame, its wind work and the strip must be ready beforehand; a slot without a wind record draws
// nothing.
void DrawWindBeam(TPrintForm& form, kv::TCanvas& canvas, const TWindStrip& strip, int nCase, int p, int k) {
    TWindStripPainter(form, canvas, strip).Beam(nCase, p, k);
}

void DrawWindCol(TPrintForm& form, kv::TCanvas& canvas, const TWindStrip& strip, int nCase, int p, int k) {
    TWindStripPainter(form, canvas, strip).Column(nCase, p, k);
}

void DrawWindBrace(TPrintForm& form, kv::TCanvas& canvas, const TWindStrip& strip, int nCase, int p, int k) {
    TWindStripPainter(form, canvas, strip).Braces(nCase, p, k);
}

int DrawWindFrame(TPrintForm& form, kv::TCanvas& canvas, int nCase, int Tw, int Th, int& y0, int x0,
                  int frame) {
    (void)Tw, (void)Th, (void)frame;
    TPrintForm& F = form;
    const double f = F.PrnJobScale;
    TWindStrip S;
    // The extents are limited to the size of the axis tables, since they bound every later look-up
    // of positions, levels and nodes.
    S.nP = std::clamp<int>(nStepNum, 0, kMaxAxis - 1);
    S.nF = std::clamp<int>(JikuKaiNum[2], 0, kMaxAxis - 1);
    S.Dir = nStrStat == 1 ? 1 : 0;
    const int nP = S.nP, nF = S.nF;
    const auto& V = F.PrnViewFrame;
    auto pos = [&](int p) { return V[static_cast<std::size_t>(p)]; };
    // One table holds both scales: positions from index 0 and level lines from 51. Level lines
    // count from the top, so line i belongs to floor nF - i.
    auto lev = [&](int i) { return V[static_cast<std::size_t>(51 + i)]; };

    // Sizes, start, shift and origin.
    const TElevPlacement at = PlaceElevStrip(F, nP, nF, x0, y0);
    const int t3 = at.t3, t4 = at.t4, t5 = at.t5, t6 = at.t6;
    const int H8 = at.H8;
    const int startX = at.startX, startY = at.startY;
    TakeElevPlacement(S, at);

    // The small font of the drawing.
    SetElevSmallFont(F, canvas, S.Th, S.Tw);
    const int th = S.Th, tw = S.Tw;

    // Axis labels along the top.  A strip takes at least the position after
    // its first, so a span wider than the page still advances.
    int lastX = -1, prevLabel = std::numeric_limits<int>::min();
    for (int p = startX; p <= t4; ++p) {
        if (pos(p) == kWindNoPosition) continue;
        const int x = S.Ox + kv::Round(pos(p) * f) - S.Sx;
        if (p == startX || x < F.PrnRight) {
            // Positions that fall on the same x, or to the left of the last label, are drawn
            // without a label of their own, so names are not printed over each other. The starting
            // value lets the first label through.
            if (x > prevLabel) {
                F.PrnBoxLabel(canvas, x - tw / 2, y0, JikuKaiName[static_cast<std::size_t>(p + 51 * S.Dir)]);
                prevLabel = x;
            }
            lastX = p;
            continue;
        }
        // Here p is the first position beyond the right edge. If only the first position fitted,
        // say 3, lastX becomes 4 and the next strip starts there instead of at 3 again. It is also
        // taken when the position before it has no nodes, as a strip could not resume from that
        // one.
        if (pos(p - 1) == kWindNoPosition || lastX == startX) lastX = p;
        break;
    }

    // Level labels on the left; likewise at least one level line beyond the
    // first.
    int lastY = -1, yLast = y0;
    for (int i = startY; i <= t6; ++i) {
        const int y = S.Oy + kv::Round(lev(i) * f) - S.Sy;
        if (!(i == startY || y < F.PrnBottom)) {
            if (lastY == startY) lastY = i, yLast = y;
            break;
        }
        F.PrnBoxLabel(canvas, x0, y - th / 2, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + nF - i)]);
        lastY = i;
        yLast = y;
    }

    // The clip window of the members.
    S.ClipLeft = startX > t3 ? x0 + 4 * tw : x0;
    if (startY > t5) y0 += 2 * th;
    S.ClipTop = y0;

    // Members: braces, then columns, then girders.  The braces take the
    // normal line too, whatever the labels left in the pen.
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    TWindStripPainter P(F, canvas, S);
    // A brace needs a position to its right and a floor above, so both loops stop one short.
    // Columns below also run over the last position, and girders over the top floor.
    for (int p = 0; p <= nP - 1; ++p)
        for (int k = 0; k <= nF - 1; ++k) {
            const WindForBeam* g = WindFrameGirder(p, k);
            if (g && g->Data[9] != -1) P.Braces(nCase, p, k);
        }
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    canvas.Brush.Style = kv::bsClear;
    for (int p = 0; p <= nP; ++p)
        for (int k = 0; k <= nF - 1; ++k)
            if (FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kFrameColumn] != -1)
                P.Column(nCase, p, k);
    for (int p = 0; p <= nP - 1; ++p)
        for (int k = 0; k <= nF; ++k)
            if (FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kFrameBeam] != -1)
                P.Beam(nCase, p, k);

    // The body font again for whatever follows on the page; the spacing
    // below the strip is the small font's.
    int bodyTh = 0, bodyTw = 0;
    F.SetPrnFont(canvas, 0, bodyTh, bodyTw);
    y0 += H8 + th;

    // Result.
    if (lastX == -1 || lastY == -1) return 0;
    if (lastX >= t4 && lastY >= t6) {
        // A strip resumed from a lower level line ends at its last line rather than a full height
        // below the start. This must be read before the next line clears PrnStartY.
        if (F.PrnStartY > 0) y0 = yLast;
        F.PrnStartX = F.PrnStartY = 0;
        return 1;
    }
    // Remaining positions go before remaining levels: PrnStartY stays, so the next strip continues
    // the same band of floors. Only when the band is complete does PrnStartY move on and PrnStartX
    // return to 0. Strips share their border position: one that ends at 5 is followed by one
    // starting at 5.
    if (lastX < t4) {
        F.PrnStartX = static_cast<int16_t>(lastX);
        return -1;
    }
    F.PrnStartY = static_cast<int16_t>(lastY);
    F.PrnStartX = 0;
    y0 -= S.Sy;
    return -2;
}

int PageOutWindCase(TPrintForm& form, kv::TCanvas& canvas, int nCase, int x0, int& y0, int Th, int Tw) {
    TPrintForm& F = form;
    const int nX = LastAxis(0), nY = LastAxis(1);
    const double f = F.PrnJobScale;
    const int G = F.PrnAxisGap2;
    // Frames 0 to nY come first, then those from nY + 1 on: with nY 2 and nX 3 the indices are 0
    // to 2 and 3 to 6. The limit keeps the walk within the frame table.
    const int last = std::min(nY + nX + 1, kFrameCount - 1);
    const int j0 = std::max<int>(F.JobID, 0);
    if (j0 > last) return 1;
    // Counts the frames finished on this page. The first one is started without the page test,
    // because a frame taller than a page would otherwise be put off again and again.
    int drawn = 0;
    for (int j = j0; j <= last; ++j) {
        // The caption of the case above its first frame.
        if (F.PrnStartX == 0 && F.PrnStartY == 0 && j == 0 && nCase >= 0 && nCase <= 9)
            F.PrnTitle(canvas, QString::fromUtf8(kWindCaseCaptions[nCase]), 0, 1, 0, x0, y0, Th, Tw);
        // Every frame that was made and has members, in both directions.
        if (LoadFrame(j) == 0) continue;
        const auto& t = FrameSummary;
        if (t[3] == -1 || t[5] == -1 || t[0] == 0) continue;
        // The wind work is built from the frame just loaded, so it has to follow LoadFrame for
        // each j. The stored check results are read only for the two ratio cases.
        MakeWindWork();
        if (nCase == 8 || nCase == 9) ReadWindKenteiStat(j);
        // Page test: a further frame goes on the next page unless a whole
        // frame height fits.
        const int height = kv::Round(t[8] * f);
        if (drawn > 0 && y0 + 2 * Th + 2 * G + height > F.PrnBottom) {
            F.JobID = static_cast<int16_t>(j);
            return -1;
        }
        // The frame's caption at its first strip.
        if (F.PrnStartX == 0 && F.PrnStartY == 0) {
            TPrintForm::SetPrnFontName(canvas, 1);
            F.SetPrnFont(canvas, 0, Th, Tw);
            const QString name =
                JikuKaiName[static_cast<std::size_t>(j <= nY ? kYAxisNameBase + j : j - nY - 1)];
            y0 += 2 * Th;
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0, y0, (name == QStringLiteral("-") ? QString() : name) + QStringLiteral("通り"));
            TPrintForm::SetPrnFontName(canvas, 0);
        }
        y0 += 2 * Th;
        SetFrameNodeView(F, 51);
        for (;;) {
            const int r = DrawWindFrame(F, canvas, nCase, Tw, Th, y0, x0, j);
            if (r == 1) {
                ++drawn;
                break;
            }
            // More positions may continue below on the same page if another full height fits.
            // Remaining level lines end the page in any case, and JobID keeps the frame so that
            // the next call resumes it.
            if (r == -1 && y0 + 2 * G + height <= F.PrnBottom) continue;
            if (r == -1 || r == -2) {
                F.JobID = static_cast<int16_t>(j);
                return -1;
            }
            return 1;
        }
    }
    return 1;
}

int PageOutWindFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw) {
    TPrintForm& F = form;
    const bool stress = nJob != 68;
    const QString heading = stress ? QStringLiteral("6.3.2 風荷重時応力図")
                                   : QStringLiteral("7.4.4 短期荷重時断面検定比図(風荷重時)");
    const int cases = stress ? 8 : 2;
    if (!WindResultsPresent()) {
        F.PrnTitle(canvas, heading, 3, 0, 1, x0, y0, Th, Tw);
        if (bPrnStandard) {
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
        }
        F.PrnCase = 0;
        F.JobID = 0;
        return 1;
    }
    // The valid range depends on the job: 3 is a case of the stress job but lies beyond the two
    // ratio cases, and then the job starts with its first case.
    if (F.PrnCase < 0 || F.PrnCase >= cases) F.PrnCase = 0;
    if (F.PrnStartX == 0 && F.PrnStartY == 0 && F.PrnCase == 0 && F.JobID == 0)
        F.PrnTitle(canvas, heading, 3, 0, 1, x0, y0, Th, Tw);
    // The ratio job counts its cases from 0 as well; they are the diagram cases 8 and 9. A full
    // page returns before PrnCase is raised, so the next call goes on with the same case.
    const int nCase = stress ? F.PrnCase : F.PrnCase + 8;
    if (PageOutWindCase(F, canvas, nCase, x0, y0, Th, Tw) != 1) return -1;
    // The case is done; the next one starts on a new page from its first
    // frame (also after a strip in which nothing fitted).
    ++F.PrnCase;
    F.JobID = 0;
    F.PrnStartX = F.PrnStartY = 0;
    // -1 is returned here although the page may have room left: it is what makes the next case
    // start on a new page.
    if (F.PrnCase < cases) return -1;
    F.PrnCase = 0;
    return 1;
}

} // namespace kv6
