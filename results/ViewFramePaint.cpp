// The painters of the frame result view: one girder, column, wall or brace
// at a frame node with the texts of the chosen result kind, and the
// bending-moment curve of a member.
#include "common/TextNumbers.h"
#include "model/Formats.h"
#include "model/FrameMembers.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/WorkRecords.h"
#include "model/PlanMarks.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "results/ViewFrame.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Divides a length by the scale d and rounds to whole pixels. The wall painter passes CmPerPix,
// which therefore acts as millimetres per pixel here, whatever its name says: 1500 at a scale of
// 25 gives 60 px.
int PaintPx(double mm, float d) {
    return kv::Round(mm / d);
}

// A load term, empty when it is below 0.01 in magnitude.
QString TermText(float v) {
    // A near-zero term becomes an empty text, so 0.004 leaves its place blank instead of showing a
    // zero.
    return std::fabs(v) < 0.01f ? QString() : RealToIntStr(v);
}

// Magnitude and "T" (tension, at most 0.001) or "C".
QString AxialText(float v) {
    return RealToIntStr(std::fabs(v)) + (v <= 0.001f ? QStringLiteral("T") : QStringLiteral("C"));
}

// The point at horizontal distance dx from a along a-b.
QPoint AlongX(QPoint a, QPoint b, int dx) {
    // dx is a signed screen distance, so a caller working back from the right end passes it
    // negative. From (0,100) towards (200,60) with dx = 50, y becomes 100 - 40 * 50 / 200 = 90. A
    // dx beyond b simply extends the line.
    const int x = a.x() + dx;
    // A vertical segment has no slope over x; returning here keeps the division below from hitting
    // zero.
    if (b.x() == a.x()) return QPoint(x, a.y());
    return QPoint(x, a.y() + kv::Round(static_cast<double>(b.y() - a.y()) * dx / (b.x() - a.x())));
}

// The point at vertical distance dy above a along a-b (b above a).
QPoint AlongY(QPoint a, QPoint b, int dy) {
    // Screen y grows downwards, so going up means subtracting. From (0,100) to (20,0) with dy = 25
    // the point is (5,75). A caller starting at the upper end passes dy negative to go down.
    const int y = a.y() - dy;
    if (b.y() == a.y()) return QPoint(a.x(), y);
    return QPoint(a.x() + kv::Round(static_cast<double>(b.x() - a.x()) * dy / (a.y() - b.y())), y);
}

} // namespace

// Kinds 7 and 12 need the snow case to be done, and kinds 8 and 13 need the beta option to be on.
// The painters ask this before they write any moment or force, so a stale or absent case shows the
// bare member lines.
bool TViewFrameDlg::ResultsHidden() const {
    if ((RsltCont == 7 || RsltCont == 12) && SnowOpt[kSnowCaseDone] == 0) return true;
    if ((RsltCont == 8 || RsltCont == 13) && BetaOpt[kBetaOn] == 0) return true;
    return false;
}

// Accepts an empty text and draws nothing, which lets the painters pass optional labels without
// testing them first.
void TViewFrameDlg::BeamText(int x, int y, const QString& text) {
    if (!text.isEmpty()) Canvas().TextOut(x, y, text);
}

// Pixel offset of the moment diagram from the member. The factor k is 1, 2 or 4 by
// nViewCurveScale, and nForceUnit 1 first scales the value by 0.1. A value of 50 in the other unit
// gives 20, 40 or 80 px. The sign is kept and decides the side of the member.
int TViewFrameDlg::CurveOffset(float value) const {
    const int k = nViewCurveScale == 0 ? 1 : nViewCurveScale == 1 ? 2 : 4;
    const double m = nForceUnit == 1 ? value * 0.1 : value;
    return kv::Round(k * 4.0 * m / 10.0);
}

// The arguments run against the usual order: end values come before start values, and y2 before
// x2. The types are alike, so a swapped pair compiles silently. The angle must belong to the
// direction left after the swap below, with positive angles rising on the screen.
void TViewFrameDlg::DrawMomentCurve(int x1, int y1, int orientation, double angle, float qEnd, float qStart,
                                    float mMid, float mEnd, float mStart, int y2, int x2) {
    kv::TCanvas& cv = Canvas();
    // Orientations above 2, except 7, run against the drawing direction. Swapping the ends makes
    // the member run the other way, which also reverses the side on which positive offsets fall,
    // so the middle moment changes sign. The shears need no swap because they are used only as a
    // sum.
    if (orientation > 2 && orientation != 7) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(mStart, mEnd);
        mMid = -mMid;
    }
    cv.Pen = kv::TPen{kv::clOlive, 1};
    const double c = std::cos(angle), s = std::sin(angle);
    const int os = CurveOffset(mStart), oe = CurveOffset(mEnd);
    // The start offset is added and the end offset subtracted, so end moments of equal sign stand
    // on opposite sides of the member. For a horizontal member a positive start moment lies below
    // the line and a positive end moment above it.
    const QPoint first(x1 + kv::Round(s * os), y1 + kv::Round(c * os));
    const QPoint endPt(x2 - kv::Round(s * oe), y2 - kv::Round(c * oe));
    cv.MoveTo(x1, y1);
    cv.LineTo(first.x(), first.y());
    cv.MoveTo(x2, y2);
    cv.LineTo(endPt.x(), endPt.y());
    const double L = std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
    // Shears that cancel, such as 5 and -5, mean no load along the member, so the diagram is a
    // straight line. The length test keeps the divisions by L below away from zero.
    if (std::fabs(qStart + qEnd) >= 0.01f && L >= 0.1) {
        // The parabola F + G*x + H*x*x passes through -mStart at 0, -mMid at L/2 and mEnd at L.
        // With mStart = 10, mMid = 20, mEnd = -10 and L = 100, F = -10, G = -0.4 and H = 0.004,
        // which gives -20 at x = 50 and -10 at x = 100.
        const double F = -mStart;
        const double G = (-4.0 * mMid - 3.0 * F - mEnd) / L;
        const double H = (2.0 * (mEnd - F) + 4.0 * (mMid + F)) / (L * L);
        QPolygon curve;
        curve << first;
        // Samples run from 0 to 0.9 L. The exact end point is appended afterwards, so the curve
        // meets the end ordinate without a rounding gap.
        for (int i = 0; i < 10; ++i) {
            const double x = L * i / 10.0;
            const int o = CurveOffset(static_cast<float>(F + G * x + H * x * x));
            // Each sample is the point on the member axis moved at right angles to it by the
            // scaled moment. The minus signs match the minus on F, so the sample at x = 0 falls on
            // the start ordinate.
            curve << QPoint(kv::Round(c * x + x1) - kv::Round(s * o),
                            kv::Round(y1 - s * x) - kv::Round(c * o));
        }
        curve << endPt;
        cv.Polyline(curve);
    } else {
        cv.MoveTo(first.x(), first.y());
        cv.LineTo(endPt.x(), endPt.y());
    }
}

// ---------------------------------------------------------------- girder

void TViewFrameDlg::DrawFrameBeam(int p, int f) {
    // Draws the girder line and its pins first, then the one set of texts that RsltCont selects.
    // What an index of Rslt means depends on that kind: R[4] is printed with two decimals for kind
    // 3 but is the right end's shear for kinds 9 to 13.
    const FrameNode& n = FrameData[p][f];
    const int last = LastPosition();
    const int span = n[kFrameBeamLen];
    const WorkForBeam* g = FrameGirder(p, f);
    // Nodes where no girder starts are skipped, as are spans that would run past the last
    // position; ViewFrame[p + span] is read just below and relies on this.
    if (!g || span < 1 || p + span > last) return;
    const auto& D = g->Data;
    const auto& R = g->Rslt;
    kv::TCanvas& cv = Canvas();
    const int w = CharW, h = CharH;
    const QPoint A = ViewFrame[p][f], B = ViewFrame[p + span][f];

    cv.Pen = kv::TPen{kv::ToTColor(BeamColor), 1};
    cv.MoveTo(A.x(), A.y());
    cv.LineTo(B.x(), B.y());
    if (D[21] + D[22] > 0) {
        // The pin marks need a filled white brush to cover the line beneath them. The brush is set
        // to clear afterwards so that texts do not blank out what they cross.
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        DrawPinMark(cv, A.x(), A.y(), B.x(), B.y(), D[21], D[22], D[23] + D[24], 3);
    }
    cv.Font.Color = kv::clBlack;
    cv.Font.Angle = 0;
    cv.Brush.Style = kv::bsClear;
    const int canti = n[kFrameCanti];
    const QPoint M = SpanMiddle(A, B);

    if (RsltCont == 0) {
        // The qualified kv6::ViewFrame is the global array of display switches. The unqualified
        // ViewFrame in these methods is the member array of node points on the screen.
        if (kv6::ViewFrame[1]) BeamText(M.x() - w, M.y() - h - 2, FrameSectionName(n[kFrameBeamName]));
        return;
    }
    if (RsltCont == 1) {
        DrawBeamTerms(*g, A, B, M);
        return;
    }
    if (RsltCont == 2) {
        if (canti == 0) DrawBeamRigidZones(*g, A, B);
        return;
    }
    if (RsltCont == 3) {
        if (canti == 0) BeamText(M.x() - 2 * w, M.y() + 2, QString::asprintf("%8.2f", R[4]).trimmed());
        return;
    }
    // This test has to precede both the moment and the shear branches, since each has kinds that
    // can be hidden.
    if (RsltCont >= 4 && RsltCont <= 13 && ResultsHidden()) return;
    if (RsltCont >= 4 && RsltCont <= 8) {
        if (D[14] == 0) DrawBeamMoments(*g, canti, A, B, M);
        return;
    }
    if (RsltCont >= 9 && RsltCont <= 13) {
        // D[14] is not tested here as it is for the moments: it suppresses the end shears alone,
        // while the forces of a wall on the girder are still written.
        DrawBeamShears(p, f, *g, canti, A, B);
        return;
    }
    if (RsltCont >= 14 && RsltCont <= 17) {
        // A girder marked as continuing writes no ratios of its own; the others place theirs over
        // the whole run. With span 1, run 3 and p = 2, the far texts stand at position 5, provided
        // this is not past the last position. Otherwise the girder's own end is used.
        if (n[kFrameContinuity] == 1) return;
        // The ratios stand at the end of the girder's run.
        const QPoint runEnd =
            n[kFrameRun] > span && p + n[kFrameRun] <= last ? ViewFrame[p + n[kFrameRun]][f] : B;
        DrawBeamRatios(p, f, *g, A, runEnd);
    }
}

// The middle of the span from a to b, rounded.
QPoint TViewFrameDlg::SpanMiddle(QPoint a, QPoint b) {
    return QPoint(kv::Round((a.x() + b.x()) / 2.0), kv::Round((a.y() + b.y()) / 2.0));
}

// The load terms: the moments and shears of both ends, the middle's moment.
void TViewFrameDlg::DrawBeamTerms(const WorkForBeam& g, QPoint A, QPoint B, QPoint M) {
    const auto& R = g.Rslt;
    const int w = CharW, h = CharH;
    const int x1 = A.x(), y1 = A.y(), x2 = B.x(), y2 = B.y();
    QString cs = TermText(R[5]), ce = TermText(R[6]), m0 = TermText(R[7]), qs = TermText(R[8]),
            qe = TermText(R[9]);
    int len = 0;
    // Each end's moment and shear are aligned as a pair, because one stands directly above the
    // girder line and the other directly below it.
    kv::AlignTexts(cs, qs, len);
    kv::AlignTexts(ce, qe, len);
    // The right end's texts start len + 2 characters before the node. With len = 4 and 8 px
    // characters that is 48 px, which leaves the same two-character margin as at the left end.
    const int k = len + 2;
    BeamText(x1 + 2 * w, y1 - h - 2, cs);
    BeamText(x1 + 2 * w, y1 + 2, qs);
    BeamText(x2 - k * w, y2 - h - 2, ce);
    BeamText(x2 - k * w, y2 + 2, qe);
    BeamText(M.x() - w, M.y() + 2, m0);
}

// The rigid zones of both ends, drawn along the girder with their lengths.
void TViewFrameDlg::DrawBeamRigidZones(const WorkForBeam& g, QPoint A, QPoint B) {
    const auto& R = g.Rslt;
    kv::TCanvas& cv = Canvas();
    const int w = CharW, h = CharH;
    const int x1 = A.x(), y1 = A.y(), x2 = B.x(), y2 = B.y();
    // Start x for a text that ends one character before the right node: four characters of 8 px
    // start 40 px to its left.
    auto endX = [&](const QString& t) { return x2 - (static_cast<int>(t.size()) + 1) * w; };
    cv.Pen = kv::TPen{kv::clRed, 2};
    if (R[15] > 0.01f) {
        // The printed length and the drawn length come from the same value times 10. For R[15] =
        // 35 the text is 350, and at CmPerPix = 25 the red line is 14 px long. Zones up to 0.01
        // are left out.
        const int mm = kv::Round(R[15] * 10.0);
        const QString t = QString::asprintf("%8d", mm).trimmed();
        const QPoint e = AlongX(A, B, kv::Round(R[15] * 10.0 / CmPerPix));
        cv.MoveTo(x1, y1);
        cv.LineTo(e.x(), e.y());
        BeamText(x1 + w, y1 + 2, t);
    }
    if (R[16] > 0.01f) {
        const int mm = kv::Round(R[16] * 10.0);
        const QString t = QString::asprintf("%8d", mm).trimmed();
        // The distance is negative because the zone runs leftwards from the right end.
        const QPoint e = AlongX(B, A, -kv::Round(R[16] * 10.0 / CmPerPix));
        cv.MoveTo(x2, y2);
        cv.LineTo(e.x(), e.y());
        BeamText(endX(t), y2 - h - 2, t);
    }
    // The canvas keeps its pen between calls, so the wide line is taken back before other painting
    // follows.
    cv.Pen.Width = 1;
}

// The end moments (the middle's and the curve when chosen); the held end's
// moment of a cantilever.
void TViewFrameDlg::DrawBeamMoments(const WorkForBeam& g, int canti, QPoint A, QPoint B, QPoint M) {
    const auto& R = g.Rslt;
    const int w = CharW, h = CharH;
    const int x1 = A.x(), y1 = A.y(), x2 = B.x(), y2 = B.y();
    auto endX = [&](const QString& t) { return x2 - (static_cast<int>(t.size()) + 1) * w; };
    // An ordinary girder gets both end moments, with the middle one and the curve as switched on.
    // A cantilever gets one value, and for kinds 4, 7 and 8 only.
    if (canti == 0) {
        const QString ms = RealToIntStr(R[0]), me = RealToIntStr(R[2]);
        BeamText(x1 + w, y1 + 2, ms);
        BeamText(endX(me), y2 - h - 2, me);
        if (bDispMc) {
            const QString mc = RealToIntStr(R[1]);
            // Centred on the span by moving left half the text width: four characters of 8 px
            // start 16 px before the middle.
            BeamText(kv::Round((x1 + x2) / 2.0 - mc.size() * w / 2.0), M.y() + 2, mc);
        }
        if (bDrawCurve) {
            double angle = 0;
            int orientation = 0;
            if (y1 != y2) {
                angle = std::atan(static_cast<double>(y1 - y2) / (x2 - x1));
                // Both values avoid the end swap in DrawMomentCurve, as the girder is already
                // taken from left to right. The angle alone carries the slope and is negative when
                // the right end is lower.
                orientation = y2 < y1 ? 1 : 7;
            }
            DrawMomentCurve(x1, y1, orientation, angle, R[4], R[3], R[1], R[2], R[0], y2, x2);
        }
    } else if (RsltCont == 4 || RsltCont == 7 || RsltCont == 8) {
        if (canti == 1) {
            BeamText(x1 + w, y1 + 2, RealToIntStr(R[9]));
        } else {
            const QString t = RealToIntStr(R[10]);
            BeamText(endX(t), y2 - h - 2, t);
        }
    }
}

// The end shears and the forces of the wall on the girder; the held end's
// shear of a cantilever.
void TViewFrameDlg::DrawBeamShears(int p, int f, const WorkForBeam& g, int canti, QPoint A, QPoint B) {
    const auto& D = g.Data;
    const auto& R = g.Rslt;
    const int w = CharW, h = CharH;
    const int x1 = A.x(), y1 = A.y(), x2 = B.x(), y2 = B.y();
    auto endX = [&](const QString& t) { return x2 - (static_cast<int>(t.size()) + 1) * w; };
    if (canti == 0) {
        if (D[14] == 0) {
            const QString qe = RealToIntStr(R[4]);
            BeamText(x1 + w, y1 + 2, RealToIntStr(R[3]));
            BeamText(endX(qe), y2 - h - 2, qe);
        }
        // D[12] is the wall's width in positions, and 0 means none. The limits matter because
        // DrawBeamWallForces reads the points at p + k and on axis f + 1. The two need not match
        // the girder's own span.
        const int k = D[12];
        if (k >= 1 && p + k <= LastPosition() && f < LastAxis(2)) DrawBeamWallForces(p, f, k, g);
    } else if (RsltCont == 9 || RsltCont == 12 || RsltCont == 13) {
        if (canti == 1) {
            BeamText(x1 + w, y1 + 2, RealToIntStr(R[12]));
        } else {
            const QString t = RealToIntStr(R[13]);
            BeamText(endX(t), y2 - h - 2, t);
        }
    }
}

// The wall k positions wide on the girder at (p, f): its centre line, from
// the middle of its girder span to the middle of the span above, and its
// forces written either side.
void TViewFrameDlg::DrawBeamWallForces(int p, int f, int k, const WorkForBeam& g) {
    const auto& R = g.Rslt;
    kv::TCanvas& cv = Canvas();
    const int w = CharW, h = CharH;
    const QPoint low = SpanMiddle(ViewFrame[p][f], ViewFrame[p + k][f]);
    const QPoint high = SpanMiddle(ViewFrame[p][f + 1], ViewFrame[p + k][f + 1]);
    cv.MoveTo(low.x(), low.y());
    cv.LineTo(high.x(), high.y());
    // The sum of the four corners is divided by 4 only once, so the centre is rounded a single
    // time.
    const QPoint c = ViewFrame[p][f] + ViewFrame[p + k][f] + ViewFrame[p + k][f + 1] + ViewFrame[p][f + 1];
    const QPoint C(kv::Round(c.x() / 4.0), kv::Round(c.y() / 4.0));
    QString t1, t2;
    // With wall model 1 the two forces are written apart, the second with its T or C. Otherwise
    // one combined value is written and the second text has no content of its own.
    if (GlobalOpt[kOptWallModel] == 1) {
        t1 = RealToIntStr(R[7]);
        t2 = AxialText(R[8]);
    } else {
        t1 = RealToIntStr(R[6] + R[8]);
    }
    int len = 0;
    kv::AlignTexts(t1, t2, len);
    const int half = len / 2;
    // Text turned by 90 degrees runs upwards from its start point, so it starts about half its
    // length below the centre. With len = 6 and 8 px characters the first text starts 24 px below
    // and the second 16 px.
    SetFontAngle(cv.Font, 90);
    BeamText(C.x() - h - 2, C.y() + half * w, t1);
    BeamText(C.x() + 2, C.y() + (half - 1) * w, t2);
    SetFontAngle(cv.Font, 0);
}

// The check ratios of RsltCont 14..17 along the girder from A to the end of
// its run B, and those of the wall or brace above it.
void TViewFrameDlg::DrawBeamRatios(int p, int f, const WorkForBeam& g, QPoint A, QPoint B) {
    const auto& D = g.Data;
    const int w = CharW, h = CharH;
    const int x1 = A.x(), y1 = A.y();
    const QPoint M = SpanMiddle(A, B);
    const int last = LastPosition();
    const int bx = B.x(), by = B.y();
    // Each kind owns five consecutive ratios in V, starting at 5 * k. Kinds 16 and 17 also weigh
    // in a second set at 24 or 29: kind 16 with i = 3 passes V[13] and V[27] to LargerKentei.
    const int k = RsltCont - 14;
    const auto& V = g.RsltView;
    std::array<QString, 5> t;
    for (int i = 0; i < 5; ++i) {
        int v = V[static_cast<std::size_t>(5 * k + i)];
        if (k == 2) v = LargerKentei(static_cast<int16_t>(v), V[static_cast<std::size_t>(24 + i)]);
        if (k == 3) v = LargerKentei(static_cast<int16_t>(v), V[static_cast<std::size_t>(29 + i)]);
        t[static_cast<std::size_t>(i)] = RatioToStr(static_cast<float>(v));
    }
    // The five ratios do not run from left to right: 0 and 1 stand above and below the start, 4
    // and 3 above and below the end, and 2 under the middle.
    BeamText(x1 + 2 * w, y1 - h - 2, t[0]);
    BeamText(x1 + 2 * w, y1 + 2, t[1]);
    BeamText(bx - 6 * w, by - h - 2, t[4]);
    BeamText(bx - 6 * w, by + 2, t[3]);
    BeamText(M.x() - 2 * w, M.y() + 2, t[2]);
    if (k == 0) BeamText(M.x() - 3 * w, M.y() - h - 2, AngleToStr(V[23]));
    const int top = LastAxis(2);
    if (k == 3 && f < top) {
        const int s = D[12];
        const int upY = ViewFrame[p][f + 1].y();
        // A V[20] of -1 means there is no wall ratio to write, and the brace is then tried
        // instead. The wall's text is centred on its own width s, the brace's two on the run.
        if (s > 0 && V[20] != -1 && p + s <= last) {
            BeamText(kv::Round((ViewFrame[p + s][f].x() + x1) / 2.0 - 2 * w), kv::Round((upY + y1) / 2.0 - h),
                     RatioToStr(V[20]));
        } else if (D[9] >= 0) {
            const int x = kv::Round((x1 + bx) / 2.0 - 2 * w);
            const int y = kv::Round((upY + y1) / 2.0 - h);
            BeamText(x, y, RatioToStr(V[21]));
            BeamText(x, y + h + 2, RatioToStr(V[22]));
        }
    }
}

// ---------------------------------------------------------------- column

void TViewFrameDlg::DrawFrameColumn(int p, int f) {
    const FrameNode& n = FrameData[p][f];
    const int top = LastAxis(2);
    const int t = n[kFrameColumnLen];
    const WorkForCol* col = FrameColumn(p, f);
    // Rejects a missing column and one reaching above the top axis, since the node at f + t is
    // read below.
    if (!col || t < 1 || f + t > top) return;
    const auto& D = col->Data;
    const auto& R = col->Rslt;
    // Selects the direction shown. Most per-direction values lie in pairs or blocks, so d = 1
    // shifts the index: pins by 4, rigid zones by 2, forces by 5.
    const int d = nStrStat == 1 ? 1 : 0;
    kv::TCanvas& cv = Canvas();
    const int w = CharW, h = CharH;
    const QPoint A = ViewFrame[p][f], B = ViewFrame[p][f + t];
    const int x1 = A.x(), y1 = A.y(), x2 = B.x(), y2 = B.y();
    const QPoint M(kv::Round((x1 + x2) / 2.0), kv::Round((y1 + y2) / 2.0));

    cv.Pen = kv::TPen{kv::ToTColor(BeamColor), 1};
    cv.MoveTo(x1, y1);
    cv.LineTo(x2, y2);
    const int topPin = D[8 + 4 * d], bottomPin = D[9 + 4 * d];
    if (topPin + bottomPin > 0) {
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        // The bottom pin is passed first because the line runs from the lower node to the upper
        // one.
        DrawPinMark(cv, x1, y1, x2, y2, bottomPin, topPin, D[10 + 4 * d] + D[11 + 4 * d], 3);
    }
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    SetFontAngle(cv.Font, 0);
    if (RsltCont == 0) {
        if (kv6::ViewFrame[0]) BeamText(M.x() + 4, M.y() - h / 2, FrameSectionName(n[kFrameColumnName]));
        return;
    }
    if (RsltCont >= 4 && RsltCont <= 13 && ResultsHidden()) return;
    SetFontAngle(cv.Font, 90);
    // Start y for upright text that ends 2 px below the upper node. It grows upwards, so four
    // characters of 8 px start 34 px down.
    auto topY = [&](const QString& s) { return y2 + static_cast<int>(s.size()) * w + 2; };
    const bool noForces = D[4 + d] == 1;
    switch (RsltCont) {
    case 1:
        // There is a single set of load terms, and D[6] tells which direction shows it: 0 and 1
        // for d = 0, 2 and above for d = 1, and negative for neither.
        if (D[6] >= 0 && (d == 0 ? D[6] < 2 : D[6] > 1)) {
            QString c0 = RealToIntStr(R[3]), c1 = RealToIntStr(R[4]), q0 = RealToIntStr(R[6]),
                    q1 = RealToIntStr(R[7]);
            const QString m0 = RealToIntStr(R[5]).trimmed();
            int len = 0;
            kv::AlignTexts(c0, q0, len);
            kv::AlignTexts(c1, q1, len);
            const int k = len + 2;
            BeamText(x1 - h - 2, y1 - 2 * w, c0);
            BeamText(x1 + 2, y1 - 2 * w, q0);
            BeamText(x1 - h - 2, y2 + k * w, c1);
            BeamText(x1 + 2, y2 + k * w, q1);
            BeamText(M.x() + 2, M.y() + w, m0);
        }
        break;
    case 2: {
        cv.Pen = kv::TPen{kv::clRed, 2};
        const float zb = R[static_cast<std::size_t>(8 + 2 * d)], zt = R[static_cast<std::size_t>(9 + 2 * d)];
        if (zb > 0.01f) {
            // The added 0.1 affects the printed number alone. A zone of 35.045 gives 350.55 and
            // prints 351, while the line is drawn from 350.45.
            const QString s = QString::number(kv::Round(zb * 10.0 + 0.1));
            const QPoint e = AlongY(A, B, kv::Round(zb * 10.0 / CmPerPix));
            cv.MoveTo(x1, y1);
            cv.LineTo(e.x(), e.y());
            BeamText(x1 + 2, y1 - 2, s);
        }
        if (zt > 0.01f) {
            const QString s = QString::number(kv::Round(zt * 10.0 + 0.1));
            const QPoint e = AlongY(B, A, -kv::Round(zt * 10.0 / CmPerPix));
            cv.MoveTo(x2, y2);
            cv.LineTo(e.x(), e.y());
            BeamText(x2 - h - 2, topY(s), s);
        }
        cv.Pen.Width = 1;
        break;
    }
    case 3:
        BeamText(M.x() + 2, M.y() + 2 * w,
                 QString::asprintf("%8.2f", R[static_cast<std::size_t>(12 + d)]).trimmed());
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        if (noForces) break;
        // Each direction has a block of five: bottom, middle and top moment, then bottom and top
        // shear. Direction 1 therefore starts at R[5], and R[10], the axial force, is shared by
        // both.
        const QString mb = RealToIntStr(R[static_cast<std::size_t>(5 * d)]);
        const QString mt = RealToIntStr(R[static_cast<std::size_t>(5 * d + 2)]);
        BeamText(x1 + 2, y1 - w, mb);
        BeamText(x2 - h - 2, topY(mt), mt);
        if (bDispMc) {
            const QString mm = RealToIntStr(R[static_cast<std::size_t>(5 * d + 1)]);
            BeamText(kv::Round((x1 + x2) / 2.0) + 2, kv::Round((y1 + y2) / 2.0 + mm.size() * w / 2.0), mm);
        }
        if (bDrawCurve) {
            // An upright column keeps orientation 2. One leaning right gets 1, and one leaning
            // left gets 3, which makes DrawMomentCurve swap the ends so that it also runs from
            // left to right.
            double angle = kPi / 2;
            int orientation = 2;
            if (x1 != x2) {
                angle = -std::atan(static_cast<double>(y2 - y1) / (x2 - x1));
                orientation = x1 < x2 ? 1 : 3;
            }
            DrawMomentCurve(x1, y1, orientation, angle, R[static_cast<std::size_t>(5 * d + 4)],
                            R[static_cast<std::size_t>(5 * d + 3)], R[static_cast<std::size_t>(5 * d + 1)],
                            R[static_cast<std::size_t>(5 * d + 2)], R[static_cast<std::size_t>(5 * d)], y2,
                            x2);
        }
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12:
    case 13: {
        if (!noForces) {
            const QString qt = RealToIntStr(R[static_cast<std::size_t>(5 * d + 4)]);
            BeamText(x1 + 2, y1 - w, RealToIntStr(R[static_cast<std::size_t>(5 * d + 3)]));
            BeamText(x2 - h - 2, topY(qt), qt);
        }
        // The axial force is written even where D suppresses the end shears.
        const QString nt = AxialText(R[10]);
        BeamText(M.x() + 2, kv::Round(M.y() + nt.size() * w / 2.0), nt);
        break;
    }
    case 14:
    case 15:
    case 16:
    case 17: {
        if (D[4] != 0) break;
        const int k = RsltCont - 14;
        const auto& V = col->RsltView;
        // Top ratios lie at 0 to 7 and bottom ones at 8 to 15, two per kind. Kind 17 with d = 1
        // combines V[7] with V[19] at the top and V[15] with V[24] at the bottom.
        int vt = V[static_cast<std::size_t>(2 * k + d)];
        int vb = V[static_cast<std::size_t>(8 + 2 * k + d)];
        if (k == 2) {
            vt = LargerKentei(static_cast<int16_t>(vt), V[static_cast<std::size_t>(16 + d)]);
            vb = LargerKentei(static_cast<int16_t>(vb), V[static_cast<std::size_t>(21 + d)]);
        } else if (k == 3) {
            vt = LargerKentei(static_cast<int16_t>(vt), V[static_cast<std::size_t>(18 + d)]);
            vb = LargerKentei(static_cast<int16_t>(vb), V[static_cast<std::size_t>(23 + d)]);
        }
        BeamText(x1 + 2, y1 - 3 * w, RatioToStr(static_cast<float>(vb)));
        BeamText(x2 - h - 2, y2 + 5 * w + 2, RatioToStr(static_cast<float>(vt)));
        break;
    }
    default:
        break;
    }
    // The upright font must not leak into later painting. The cases above leave by break rather
    // than return so that they reach this line.
    SetFontAngle(cv.Font, 0);
}

// ---------------------------------------------------------------- wall

void TViewFrameDlg::DrawFrameWall(int p, int f) {
    const FrameNode& n = FrameData[p][f];
    const int top = LastAxis(2);
    const int last = LastPosition();
    // The wall panel is stored with the girder below it, so it spans that girder's length and one
    // storey up to axis f + 1.
    const int s = n[kFrameBeamLen];
    const WorkForBeam* g = FrameGirder(p, f);
    if (f >= top || !g || s < 1 || p + s > last) return;
    const auto& D = g->Data;
    const int shape = D[2];
    const int thick = D[3];
    if (shape < 0 || shape > 6) return;
    // A panel without thickness appears only when display switch 5 is on.
    if (thick == 0 && !kv6::ViewFrame[5]) return;
    kv::TCanvas& cv = Canvas();
    const float d = CmPerPix;
    const int dir = nStrStat == 1 ? 1 : 0;
    const QPoint P1 = ViewFrame[p][f], P2 = ViewFrame[p + s][f], P3 = ViewFrame[p + s][f + 1],
                 P4 = ViewFrame[p][f + 1];
    const int hb = PaintPx(KaiLevel[f] / 2.0, d);
    const int ht = PaintPx(KaiLevel[f + 1] / 2.0, d);
    // Half the width of the column at a node in the direction shown, or 0 without a column or when
    // Data[0] is not 0. It stays unscaled because it is added to opening distances before they
    // become pixels.
    auto halfWidth = [dir](int q, int k) {
        const WorkForCol* c = FrameColumn(q, k);
        return c && c->Data[0] == 0 ? kv::Round(c->Data[static_cast<std::size_t>(1 + dir)] / 2.0) : 0;
    };
    const int cl = halfWidth(p, f);
    // The column at the girder's far end, also when the girder spans several positions.
    const int cr = halfWidth(p + s, f);
    const kv::TColor wallColor = kv::ToTColor(FrameWallColor);

    // Fills the panel without an outline, and the shapes below then cut white areas out of it.
    // Shape 5 works the other way round: nothing is filled here and only its strip of wall is
    // painted later.
    if (shape != 5) {
        cv.Pen = kv::TPen{wallColor, 1, kv::psClear};
        cv.Brush = kv::TBrush{wallColor, kv::bsSolid};
        cv.Polygon(QPolygon({P1, P2, P3, P4}));
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    }

    // Slits, dotted just inside the edges they cut.
    if (RsltCont == 0 && thick > 0 && (D[20] == 1 || D[20] == 2)) {
        cv.Pen = kv::TPen{kv::clGreen, 1, kv::psDot};
        if (shape != 3) {
            cv.MoveTo(P1.x() + 2, P1.y());
            cv.LineTo(P4.x() + 2, P4.y());
            cv.MoveTo(P2.x() - 2, P2.y());
            cv.LineTo(P3.x() - 2, P3.y());
        }
        if (shape != 4) {
            cv.MoveTo(P1.x(), P1.y() - 2);
            cv.LineTo(P2.x(), P2.y() - 2);
        }
        if (shape == 3) {
            cv.MoveTo(P3.x(), P3.y() + 2);
            cv.LineTo(P4.x(), P4.y() + 2);
        }
    }

    // Openings.
    cv.Pen = kv::TPen{wallColor, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    // Offsets count from the column face and sills from hb above the girder line. At scale 20 with
    // cl = 300 and hb = 15, an opening of offset 900, width 1600, sill 800 and height 1200 starts
    // 60 px right of P1, is 80 px wide and reaches from 55 to 115 px above it.
    auto opening = [&](int off, int width, int sill, int height) {
        const int x = P1.x() + PaintPx(off + cl, d);
        const int bottom = P1.y() - PaintPx(sill, d) - hb;
        cv.Rectangle(x, bottom - PaintPx(height, d), x + PaintPx(width, d), bottom);
    };
    switch (shape) {
    case 1:
    case 2:
        opening(D[5], D[6], D[7], D[8]);
        if (shape == 2) opening(D[16], D[17], D[18], D[19]);
        break;
    case 3: {
        // The white area spans the full height between the two side strips. A strip of 0 gets no
        // column half-width, so the white reaches the node line itself: with cl = 300 and scale
        // 30, D[5] = 600 gives 30 px and D[5] = 0 gives 0.
        const int dl = D[5] >= 1 ? PaintPx(D[5] + cl, d) : PaintPx(D[5], d);
        const int dr = D[6] >= 1 ? PaintPx(D[6] + cr, d) : PaintPx(D[6], d);
        cv.Polygon(
            QPolygon({AlongX(P1, P2, dl), AlongX(P2, P1, -dr), AlongX(P3, P4, -dr), AlongX(P4, P3, dl)}));
        break;
    }
    case 4: {
        // The same cut turned by 90 degrees: strips remain at the bottom and top, measured from
        // half the level value, and the white runs the full width.
        const int db = D[5] >= 1 ? PaintPx(D[5], d) + hb : PaintPx(D[5], d);
        const int dt = D[6] >= 1 ? PaintPx(D[6], d) + ht : PaintPx(D[6], d);
        cv.Polygon(
            QPolygon({AlongY(P1, P4, db), AlongY(P2, P3, db), AlongY(P3, P2, -dt), AlongY(P4, P1, -dt)}));
        break;
    }
    case 6: {
        // For this shape D[16] is a number into WallList3 counted from 1, not the offset of a
        // second opening as in shape 2.
        const int list = D[16];
        if (list < 1 || list > nWallList3 || list >= static_cast<int>(WallList3.size())) break;
        const auto& e = WallList3[static_cast<std::size_t>(list)];
        const int count = e[0];
        if (count < 0 || 4 * count > 24) break; // more openings than the entry holds
        for (int j = 1; j <= count; ++j) {
            // Opening j takes four fields from 4 * j - 3: offset, width, sill and height. For j =
            // 2 these are e[5] to e[8]. The first entry with no width or height ends the list.
            const int width = e[static_cast<std::size_t>(4 * j - 2)],
                      height = e[static_cast<std::size_t>(4 * j)];
            if (width == 0 || height == 0) break;
            opening(e[static_cast<std::size_t>(4 * j - 3)], width, e[static_cast<std::size_t>(4 * j - 1)],
                    height);
        }
        break;
    }
    case 5: {
        const int left = PaintPx(D[5] + cl, d);
        const int right = left + PaintPx(D[6], d);
        cv.Pen = kv::TPen{wallColor, 1};
        cv.Brush = kv::TBrush{wallColor, kv::bsSolid};
        cv.Polygon(QPolygon(
            {AlongX(P1, P2, left), AlongX(P1, P2, right), AlongX(P4, P3, right), AlongX(P4, P3, left)}));
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        break;
    }
    default:
        break;
    }

    // Thickness mark.
    if (RsltCont == 0 && kv6::ViewFrame[3] && thick > 0 && n[kFrameColumn] != -1 && D[9] == -1) {
        QString text = QStringLiteral("W") + QString::number(thick);
        if (kv6::ViewFrame[4]) {
            // The question mark shows that the results are not calculated or no longer match the
            // model, and it takes precedence over the E. A 150 wall reads ?W150 or EW150
            // accordingly.
            if (!bRsltCalc || nModCalc != 0)
                text.prepend(QStringLiteral("?"));
            else if (D[12] > 0)
                text.prepend(QStringLiteral("E"));
        }
        const QPoint C(kv::Round((P1.x() + P3.x()) / 2.0), kv::Round((P1.y() + P3.y()) / 2.0));
        cv.Font.Color = kv::clBlack;
        cv.Font.Angle = 0;
        cv.Brush.Style = kv::bsClear;
        cv.TextOut(C.x() - 2 * CharW, C.y() - CharH / 2, text);
        cv.Brush.Style = kv::bsSolid;
    }
}

// ---------------------------------------------------------------- brace

void TViewFrameDlg::DrawFrameBrace(int p, int f) {
    const int top = LastAxis(2);
    const int last = LastPosition();
    const WorkForBeam* g = FrameGirder(p, f);
    if (f >= top || !g || g->Data[9] < 0) return;
    const int type = g->Data[9];
    // A negative result means no far position was found, and nothing is drawn. The check must come
    // before q is used as an index.
    const int q = BraceFarPosition(p, f, last);
    if (q < 0) return;
    kv::TCanvas& cv = Canvas();
    cv.Pen = kv::TPen{kv::clGreen, 1};
    const QPoint lowLeft = ViewFrame[p][f], upRight = ViewFrame[q][f + 1];
    const QPoint lowRight = ViewFrame[q][f], upLeft = ViewFrame[p][f + 1];
    // Type 1 leaves out the rising diagonal and type 2 the falling one; other types draw both.
    if (type != 1) {
        cv.MoveTo(lowLeft.x(), lowLeft.y());
        cv.LineTo(upRight.x(), upRight.y());
    }
    if (type != 2) {
        cv.MoveTo(lowRight.x(), lowRight.y());
        cv.LineTo(upLeft.x(), upLeft.y());
    }
    if (RsltCont < 9 || RsltCont > 13 || ResultsHidden()) return;
    const auto& R = g->Rslt;
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    auto force = [](float v) {
        return QString::asprintf("%8.1f", std::fabs(static_cast<double>(v))).trimmed() +
               (v > 0 ? QStringLiteral("C") : QStringLiteral("T"));
    };
    if (type != 1) {
        // The rise is taken as positive upwards, against screen y, to suit the font angle. A run
        // of 200 and a rise of 100 turn the text by about 26.6 degrees, and it starts a quarter of
        // the way along.
        const int run = upRight.x() - lowLeft.x(), rise = lowLeft.y() - upRight.y();
        SetFontAngle(cv.Font, static_cast<float>(std::atan2(rise, run) * 180.0 / kPi));
        cv.TextOut(lowLeft.x() + kv::Round(run / 4.0), lowLeft.y() - kv::Round(rise / 4.0) + 5, force(R[5]));
    }
    if (type != 2) {
        // Measured downwards from the upper left node, so the angle is negated to make the text
        // follow the falling line.
        const int run = lowRight.x() - upLeft.x(), rise = lowRight.y() - upLeft.y();
        SetFontAngle(cv.Font, static_cast<float>(-std::atan2(rise, run) * 180.0 / kPi));
        cv.TextOut(upLeft.x() + kv::Round(run / 4.0), upLeft.y() + kv::Round(rise / 4.0) + 5, force(R[7]));
    }
    SetFontAngle(cv.Font, 0);
}

} // namespace kv6
