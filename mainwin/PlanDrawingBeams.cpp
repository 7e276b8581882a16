// The plan view's girders: the line between the column faces, pin marks,
// mark or result texts, the wall standing on the girder with its openings,
// and the brace.
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "mainwin/PlanDrawing.h"
#include "common/gui/Messages.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/PlanMarks.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/UpdateFloor.h"

#include <cmath>

namespace kv6 {

namespace {

int Trunc(double v) {
    return static_cast<int>(v);
}

void Line(kv::TCanvas& cv, QPoint a, QPoint b) {
    cv.MoveTo(a.x(), a.y());
    cv.LineTo(b.x(), b.y());
}

QString Fixed1(double v) {
    return QString::asprintf("%8.1f", v).trimmed();
}

constexpr double kDeg = 180.0 / M_PI;

// Displacement views: the girder thin, and its displaced line when the
// axis across it is not a cantilever tip (b: the NodeWork item of the
// view's X displacement, the Y one after it).
void DrawDisplacedGirder(kv::TCanvas& cv, QPoint S, QPoint E, int xn, int yn, int ex, int ey, int xy, int v,
                         double cmPerPix) {
    if (JikuKaiName[xn] == QStringLiteral("*") || JikuKaiName[kYAxisNameBase + yn] == QStringLiteral("*")) {
        cv.Pen.Width = 1;
        return;
    }
    cv.Pen.Width = 1;
    Line(cv, S, E);
    const double f = nDispScale == 2 ? 1000.0 : nDispScale == 1 ? 500.0 : 100.0;
    const int b = v == kRsltDispLong ? 5 : v == kRsltDispX ? 8 : 11;
    auto moved = [&](QPoint p, int ix, int iy) {
        const NodeWorkRecord& w = NodeWork[ix][iy];
        return QPoint(p.x() + Trunc(f * w[b] / cmPerPix), p.y() - Trunc(f * w[b + 1] / cmPerPix));
    };
    const QString& across = xy == 0 ? JikuKaiName[ex] : JikuKaiName[kYAxisNameBase + ey];
    if (across != QStringLiteral("*")) {
        cv.Pen.Color = kv::clAqua;
        Line(cv, moved(S, xn, yn), moved(E, ex, ey));
    }
    cv.Pen.Width = 1;
}

// The girder's ends S, E set back by c pixels to the column faces, along
// its longer screen direction.
void ColumnFacePoints(QPoint S, QPoint E, int c, QPoint& s, QPoint& e) {
    if (std::abs(E.x() - S.x()) > std::abs(E.y() - S.y())) {
        const int d = Trunc(static_cast<double>(E.y() - S.y()) * c / (E.x() - S.x()));
        if (S.x() < E.x()) {
            s = QPoint(S.x() + c, S.y() + d);
            e = QPoint(E.x() - c, E.y() - d);
        } else {
            s = QPoint(S.x() - c, S.y() - d);
            e = QPoint(E.x() + c, E.y() + d);
        }
    } else {
        const int d = Trunc(static_cast<double>(E.x() - S.x()) * c / (E.y() - S.y()));
        if (S.y() < E.y()) {
            s = QPoint(S.x() + d, S.y() + c);
            e = QPoint(E.x() - d, E.y() - c);
        } else {
            s = QPoint(S.x() - d, S.y() - c);
            e = QPoint(E.x() + d, E.y() + c);
        }
    }
}

// The girder's mark and its member load number (with the comment) as the
// display items ask.
QString GirderLabel(const BeamRow& bm, const kv::TPlanViewOf<15>& plan) {
    QString text;
    if (plan.bViewContents[kShowBeamMark] && bm[kBeamSection] >= 0 && bm[kBeamSection] < BeamName.size())
        text = kv::ListEntryName(BeamName[bm[kBeamSection]]).trimmed();
    const int load = bm[kBeamLoad];
    if (plan.bViewContents[kShowLoadNumber] && load >= 0 && load < kListCount &&
        MemberLoad[load].UserNum > 0) {
        text += "<" + QString::number(MemberLoad[load].UserNum);
        const QString comment = MemberLoad[load].Comment.trimmed();
        if (plan.bViewContents[kShowLoadComment] && !comment.isEmpty()) text += ":" + comment;
        text += ">";
    }
    return text;
}

// The label beside the girder from S to E: above a level one, turned
// beside an upright one, turned along an oblique one.
void PlaceGirderLabel(kv::TCanvas& cv, QPoint S, QPoint E, int xy, int charW, int charH,
                      const QString& text) {
    const QPoint m((S.x() + E.x()) / 2, (S.y() + E.y()) / 2);
    if (S.y() == E.y()) {
        cv.TextOut(m.x() - charW, S.y() - 2 - charH, text);
    } else if (S.x() == E.x()) {
        SetFontAngle(cv.Font, 90);
        cv.TextOut(S.x() - 2 - charH, m.y() + charW, text);
    } else if (xy == 0) {
        const double t = std::atan(static_cast<double>(E.y() - S.y()) / (E.x() - S.x()));
        SetFontAngle(cv.Font, static_cast<float>(-t * kDeg));
        cv.TextOut(m.x() + Trunc(std::sin(t) * (charH + 2)), m.y() - Trunc(std::cos(t) * (charH + 2)), text);
    } else {
        const double t = std::atan(static_cast<double>(E.x() - S.x()) / (E.y() - S.y()));
        SetFontAngle(cv.Font, static_cast<float>(t * kDeg + 90.0));
        cv.TextOut(m.x() - Trunc(std::cos(t) * (charH + 2)), m.y() + Trunc(std::sin(t) * (charH + 2)), text);
    }
    SetFontAngle(cv.Font, 0);
}

// The wall on the girder from A to B by its kind, its openings in the
// girder's colour.
void DrawGirderWall(kv::TCanvas& cv, const kv::TPlanViewOf<15>& plan, const BeamRow& bm, QPoint A, QPoint B,
                    kv::TColor wall, kv::TColor girder) {
    cv.Pen = kv::TPen{wall, 2};
    const int dx = B.x() - A.x(), dy = B.y() - A.y();
    const float L = dy == 0 ? std::abs(dx) : dx == 0 ? std::abs(dy) : std::hypot(float(dx), float(dy));
    const float fromAxis = bm[kBeamFromAxis] == 1 ? plan.ColScale / 2.0f : 0.0f;
    auto at = [&](float d) {
        int x = 0, y = 0;
        kv::GetDivPoint(A.x(), A.y(), B.x(), B.y(), L, d, x, y);
        return QPoint(x, y);
    };
    auto dist = [&](int mm) { return static_cast<float>(mm / plan.CmPerPix) - fromAxis; };
    switch (bm[kBeamWall]) {
    case 0:
        Line(cv, A, B);
        break;
    case 4:
        cv.Pen = kv::TPen{wall, 1, kv::psDot};
        Line(cv, A, B);
        break;
    case 1:
    case 2:
    case 3:
    case 5: {
        const QPoint p1 = at(dist(bm[kBeamOpen1Pos]));
        const QPoint p2 = bm[kBeamWall] == 3 ? at(L - dist(bm[kBeamOpen1Width]))
                                             : at(dist(bm[kBeamOpen1Pos] + bm[kBeamOpen1Width]));
        if (bm[kBeamWall] == 5) {
            Line(cv, p1, p2);
        } else {
            Line(cv, A, p1);
            Line(cv, p2, B);
        }
        if (bm[kBeamWall] == 2) {
            cv.Pen.Color = girder;
            Line(cv, at(dist(bm[kBeamOpen2Pos])), at(dist(bm[kBeamOpen2Pos] + bm[kBeamOpen2Width])));
        }
        break;
    }
    case 6: {
        Line(cv, A, B);
        cv.Pen.Color = girder;
        const int entry = bm[kBeamWallOpen];
        if (entry >= 1 && entry <= 200) {
            const auto& list = WallList3[entry];
            for (int k = 0; k < 6; ++k) {
                const int off = list[1 + 4 * k], width = list[2 + 4 * k]; // A and B of opening k (C, D: sill, height)
                if (width == 0) break;
                Line(cv, at(dist(off)), at(dist(off + width)));
            }
        }
        break;
    }
    default:
        break;
    }
}

// The wall's thickness "W<t>" at the middle of the girder from A to B.
void DrawWallThickness(kv::TCanvas& cv, QPoint A, QPoint B, int xy, int charW, int thick) {
    cv.Font.Color = kv::clBlack;
    const QPoint mid((A.x() + B.x()) / 2, (A.y() + B.y()) / 2);
    const QString text = "W" + QString::number(thick);
    if (xy == 0) {
        cv.TextOut(mid.x() - charW, mid.y() + 2, text);
    } else {
        SetFontAngle(cv.Font, 90);
        cv.TextOut(mid.x() + 2, mid.y() + charW, text);
        SetFontAngle(cv.Font, 0);
    }
}

} // namespace

void TPlanDrawing::DrawBeam(int xn, int yn, int flg, int xy) {
    // 1: the girder and its state.
    const int row = NodeInfo[xn][yn][kNodeBeamX + xy];
    if (row < 0 || row >= static_cast<int>(BeamInfo.size())) return;
    const BeamRow& bm = BeamInfo[row];
    const int ex = xy == 0 ? xn + bm[kBeamSpan] : xn;
    const int ey = xy == 0 ? yn : yn + bm[kBeamSpan];
    if (ex < 0 || ex >= kMaxAxis || ey < 0 || ey >= kMaxAxis) return;
    if (ViewMode == kModeMat) {
        const int item = MatView == kMatModeMembers ? kNodeBeamOutX + xy : kNodeBeamOut2X + xy;
        flg = NodeInfo[xn][yn][item] != 0 ? -2 : 0;
    } else if (kv6::NodeView[xn][yn][kLinkOutX + xy] == 2 && flg != -1) {
        flg = -2;
    }
    const int v = ViewMode == kModeResult ? RsltView : -1;
    const bool dispView = v >= kRsltDispLong && v <= kRsltDispY;
    // 2: displaced girders leave out those at a cantilever tip.
    if (dispView && (NodeInfo[xn][yn][kNodeState] > 0 || NodeInfo[ex][ey][kNodeState] > 0)) return;

    // 3: the pen.
    kv::TCanvas& cv = ViewCanvas();
    const WorkForBeam* work = row < static_cast<int>(WorkBeam.size()) ? &WorkBeam[row] : nullptr;
    kv::TColor colour = flg == -2   ? kv::ToTColor(SelectColor)
                        : flg == -1 ? kv::clWhite
                                    : kv::ToTColor(BeamColor);
    if (v == kRsltWallAmount) {
        if (bm[kBeamWall] == -1 || bm[kBeamWall] == 4 || bm[kBeamBrace] != -1) return;
        colour = kv::clWhite;
    } else if (v == kRsltSeismicShear || v == kRsltStiffness) {
        if (!work || (work->Data[2] == -1 && work->Data[9] == -1)) return;
        colour = kv::clWhite;
    }
    cv.Pen = kv::TPen{colour, 2};
    cv.Brush.Style = kv::bsClear;

    // 4: end pixels, moved nodes included.
    const QPoint S(kv6::NodeView[xn][yn][kLinkPixX], kv6::NodeView[xn][yn][kLinkPixY]);
    const QPoint E(kv6::NodeView[ex][ey][kLinkPixX], kv6::NodeView[ex][ey][kLinkPixY]);

    // 5: displacement views: the girder thin, and its displaced line.
    if (dispView) {
        DrawDisplacedGirder(cv, S, E, xn, yn, ex, ey, xy, v, Plan().CmPerPix);
        return;
    }

    // 6: a girder of no length on the screen.
    if (S == E) {
        fMessages.Add(QStringLiteral("大梁の長さが 0 になっています"), 5);
        cv.Pen.Width = 1;
        return;
    }

    // 7: set back to the column faces.
    QPoint s, e;
    ColumnFacePoints(S, E, Plan().ColScale, s, e);
    const QPoint A = NodeInfo[xn][yn][kNodeColumn] != -1 ? s : S;
    const QPoint B = NodeInfo[ex][ey][kNodeColumn] != -1 ? e : E;

    // 8: the girder line.
    Line(cv, A, B);
    cv.Pen.Width = 1;
    // 9: pin marks.
    if (Plan().bViewContents[kShowBeamPin] && ViewMode != kModeResult &&
        bm[kBeamJointStart] + bm[kBeamJointEnd] > 0) {
        DrawPinMark(cv, A.x(), A.y(), B.x(), B.y(), bm[kBeamJointStart], bm[kBeamJointEnd], bm[kBeamSpringStart] + bm[kBeamSpringEnd] > 0 ? 1 : 0, 3);
    }
    // 10: a selected girder and the designation mode show the line only.
    if (flg == -2 || ViewMode == kModeMat) return;

    // 11: texts.
    cv.Pen.Width = 2;
    cv.Brush.Style = kv::bsClear;
    if ((Plan().bViewContents[kShowBeamMark] || Plan().bViewContents[kShowLoadNumber]) &&
        ViewMode != kModeResult) {
        cv.Font.Color = flg == -1 ? kv::clWhite : kv::clBlack;
        PlaceGirderLabel(cv, S, E, xy, CharW, CharH, GirderLabel(bm, Plan()));
    } else if (ViewMode == kModeResult) {
        DrawBeamResults(row, xy, s, e);
    }

    // 12: the wall on the girder with its openings.
    if (((Plan().bViewContents[kShowWall] && flg != -1) || v == kRsltWallAmount) && bm[kBeamWall] != -1) {
        // Openings show the girder's colour (white in most result views).
        const kv::TColor girder =
            ViewMode == kModeResult && v != kRsltLoadTerms && !(v >= kRsltBeamLongM && v <= kRsltBeamShortQ)
                ? kv::clWhite
                : kv::ToTColor(BeamColor);
        DrawGirderWall(cv, Plan(), bm, A, B, kv::ToTColor(WallColor), girder);
        if (Plan().bViewContents[kShowWallThick] && bm[kBeamWallThick] > 0)
            DrawWallThickness(cv, A, B, xy, CharW, bm[kBeamWallThick]);
    }
    if (((Plan().bViewContents[kShowWall] && flg != -1) || v == kRsltWallAmount) && bm[kBeamBrace] != -1) {
        cv.Pen = kv::TPen{kv::ToTColor(WallColor), 1, kv::psDot};
        Line(cv, A, B);
    }
    // 13.
    cv.Pen = kv::TPen{cv.Pen.Color, 1};
}

void TPlanDrawing::DrawBeamResults(int row, int xy, QPoint s, QPoint e) {
    if (row < 0 || row >= static_cast<int>(WorkBeam.size())) return;
    const WorkForBeam& w = WorkBeam[row];
    kv::TCanvas& cv = ViewCanvas();
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    const QPoint m((s.x() + e.x()) / 2, (s.y() + e.y()) / 2);
    const int sx = s.x(), sy = s.y(), ex = e.x(), ey = e.y();
    // Five texts at the two ends and the middle: t0, t3 at the start, t1,
    // t4 at the end (n characters wide), t2 in the middle.
    auto five = [&](const std::array<QString, 5>& t, int n, int mid, int endX, int endY) {
        if (xy == 0) {
            cv.TextOut(sx + CharH, sy - 2 - CharH, t[0]);
            cv.TextOut(sx + CharH, sy + 2, t[3]);
            cv.TextOut(ex - endX, ey - 2 - CharH, t[1]);
            cv.TextOut(ex - endX, ey + 2, t[4]);
            cv.TextOut(m.x() - mid, m.y() + 2, t[2]);
        } else {
            SetFontAngle(cv.Font, 90);
            cv.TextOut(sx - 2 - CharH, sy - CharW, t[0]);
            cv.TextOut(sx + 2, sy - CharW, t[3]);
            cv.TextOut(ex - 2 - CharH, ey + endY, t[1]);
            cv.TextOut(ex + 2, ey + endY, t[4]);
            cv.TextOut(m.x() + 2, m.y() + mid, t[2]);
            SetFontAngle(cv.Font, 0);
        }
        (void)n;
    };
    const int v = RsltView;
    if (v == kRsltLoadTerms) {
        std::array<QString, 5> t;
        for (int i = 0; i < 5; ++i)
            t[i] = std::fabs(w.Rslt[i]) < 0.01f ? QString() : kv::RealToIntStr(w.Rslt[i]);
        int n0 = 0, n = 0;
        kv::AlignTexts(t[0], t[3], n0);
        kv::AlignTexts(t[1], t[4], n);
        t[2] = t[2].trimmed();
        five(t, n, CharW, (n + 2) * CharW, (n + 1) * CharW);
    } else if (v == kRsltWallAmount) {
        if (w.Rslt[6] + w.Rslt[7] <= 0.1f) return;
        QString text;
        if (w.Rslt[6] > 0.1f) text = QString::asprintf("%8d", static_cast<int>(w.Rslt[6])).trimmed();
        if (w.Rslt[7] > 0.1f)
            text += "(" + QString::asprintf("%8d", static_cast<int>(w.Rslt[7])).trimmed() + ")";
        DrawTextOnLine(cv, xy == 1, sx, sy, ex, ey, 2, CharW, text);
    } else if (v == kRsltSeismicShear) {
        if (w.Data[12] > 0 || w.Data[13] > 0)
            DrawTextOnLine(cv, xy == 1, sx, sy, ex, ey, Plan().ColScale + 1, CharW,
                           kv::RealToIntStr(w.Rslt[8]));
    } else if (v == kRsltStiffness) {
        QString text;
        if (w.Data[12] > 0 || w.Data[13] > 0) {
            text = Fixed1(w.Rslt[9] * 0.1);
        } else if (std::fabs(w.Rslt[7]) > 0.1f) {
            // Stiffness of the wall on slabs along the girder.
            const BeamRow& bm = BeamInfo[row];
            int xn = -1, yn = -1;
            for (int ix = 0; ix <= JikuKaiNum[0] && xn < 0; ++ix)
                for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
                    if (NodeInfo[ix][iy][kNodeBeamX + xy] == row) {
                        xn = ix;
                        yn = iy;
                        break;
                    }
            if (xn < 0) return;
            const int x2 = xy == 0 ? xn + bm[kBeamSpan] : xn, y2 = xy == 0 ? yn : yn + bm[kBeamSpan];
            const float val =
                kv::DirValue(static_cast<int>(GetNodePos(xn, yn, 0)), static_cast<int>(GetNodePos(xn, yn, 1)),
                             static_cast<int>(GetNodePos(x2, y2, 0)), static_cast<int>(GetNodePos(x2, y2, 1)),
                             std::fabs(w.Rslt[7]), ZWallFactor[0], ZWallFactor[1]);
            if (val > 0.01f) text = "(" + Fixed1(val * 0.1) + ")";
        }
        if (!text.isEmpty()) DrawTextOnLine(cv, xy == 1, sx, sy, ex, ey, Plan().ColScale + 1, CharW, text);
    } else if (v >= kRsltBeamLongM && v <= kRsltBeamShortQ) {
        std::array<QString, 5> r;
        const int base = 5 * (v - 14);
        for (int i = 0; i < 5; ++i) r[i] = RatioToStr(w.RsltView[base + i]);
        // Ratios r0, r1 at the start, r4, r3 at the end, r2 in the middle.
        five({r[0], r[4], r[2], r[1], r[3]}, 0, 2 * CharW, 6 * CharW, 6 * CharW);
    }
}

} // namespace kv6
