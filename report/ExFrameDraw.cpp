// Frame figures of the ultimate lateral capacity chapter (strength jobs 91
// and 93): cases, frames, strips, girders and columns with their end marks.
#include "report/ExFrameDraw.h"

#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/TextNumbers.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "report/FrameDraw.h"
#include "report/PlanClip.h"
#include "report/PrintForm.h"
#include "ultimate/ExResults.h"

#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kv6 {

std::function<void(bool neg)> ExFrameRecordReader = [](bool neg) { ReadWorkEx(neg); };

namespace {

constexpr int kNoPos = -999;

int ExRound(double v) {
    return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0;
}
int ExTrunc(double v) {
    return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0;
}

// The member record of frame-local index i, or null outside the table.
const WorkForBeamEx* Girder(int i) {
    return i >= 0 && static_cast<std::size_t>(i) < WorkBeamEx.size() ? &WorkBeamEx[static_cast<std::size_t>(i)] : nullptr;
}
const WorkForColEx* Column(int i) {
    return i >= 0 && static_cast<std::size_t>(i) < WorkColEx.size() ? &WorkColEx[static_cast<std::size_t>(i)] : nullptr;
}

struct TExStrip {
    TPrintForm& F;
    kv::TCanvas& C;
    int nJob = 0, Dir = 0, Th = 0, Tw = 0, Ox = 0, Oy = 0, Sx = 0, Sy = 0;
    int Left = 0, Top = 0;
    bool Inside(int x, int y) const { return x >= Left && x <= F.PrnRight && y >= Top && y <= F.PrnBottom; }
    void At(int p, int k, int& x, int& y) const {
        x = NodeView[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kLinkPixX] + Ox - Sx;
        y = NodeView[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kLinkPixY] + Oy - Sy;
    }
    // Draws the clipped line; the ends inside the clip rectangle.
    void Line(int x1, int y1, int x2, int y2, bool& in1, bool& in2) {
        int a1 = 0, a2 = 0;
        int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
        ClipLine(Left, F.PrnRight, Top, F.PrnBottom, cx1, cy1, cx2, cy2, a1, a2);
        in1 = a1 != 0;
        in2 = a2 != 0;
        if (!in1 && !in2) return;
        C.MoveTo(cx1, cy1);
        C.LineTo(cx2, cy2);
    }
    void Text(int x, int y, const QString& s) {
        C.Brush.Style = kv::bsClear;
        C.TextOut(x, y, s);
    }
    void Girder(int p, int k);
    void Column(int p, int k);
};

QString Direct(float v, bool star) {
    return kv::RealToIntStr(v) + (star ? QStringLiteral("*") : QString());
}

void TExStrip::Girder(int p, int k) {
    const FrameNode& n = FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
    if (n[kFrameCanti] != 0) return;
    const WorkForBeamEx* g = kv6::Girder(n[kFrameBeam]);
    const int q = p + n[kFrameBeamLen];
    if (!g || q < 0 || q >= kMaxAxis || q == p) return;
    const auto& D = g->Data;
    const auto& R = g->Rslt;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    At(p, k, x1, y1);
    At(q, k, x2, y2);
    bool in1 = false, in2 = false;
    if (AddCond[0] != 0 || D[51] != -1) Line(x1, y1, x2, y2, in1, in2);
    else {
        in1 = Inside(x1, y1);
        in2 = Inside(x2, y2);
    }
    if (!((AddCond[0] != 3 || nExStep < k) && (AddCond[3] != 1 || nExStep <= k) &&
          (AddCond[3] != 2 || nExStep < k || nExStep < 1) && D[14] != 1))
        return;
    const double f = F.PrnJobScale;
    const int m = (4 * Tw) / 10, r = (4 * Tw) / 15;
    int d1 = ExTrunc(GetBeamExStrength(D[0], R[45], R[47], R[15]) * 10 * f);
    int d2 = ExTrunc(GetBeamExStrength(D[0], R[46], R[48], R[16]) * 10 * f);
    if (d1 < 1) d1 = m;
    if (d2 < 1) d2 = m;
    int ax = 0, ay = 0, bx = 0, by = 0;
    kv::MovePoint(x1, y1, x2, y2, d1, ax, ay);
    kv::MovePoint(x2, y2, x1, y1, d2, bx, by);
    if (D[21] + D[22] > 0)
        DrawEndMarks(F, C, ax, ay, bx, by, in1, in2, D[21], D[22], false, m, F.PrnNormalLine, false);
    if (!in1 || !in2) return;
    const bool crack = nJob == 93;
    if (crack && (D[0] == 1 || D[18] != 0)) return;
    const int e = crack ? 74 : 51;
    const bool star = !crack && D[18] >= 1;
    QString a = Direct(R[static_cast<std::size_t>(e)], star), b = Direct(R[static_cast<std::size_t>(e + 1)], star);
    QString c = Direct(R[static_cast<std::size_t>(e + 2)], star), d = Direct(R[static_cast<std::size_t>(e + 3)], star);
    int na = 0, nc = 0;
    kv::AlignTexts(a, b, na);
    kv::AlignTexts(c, d, nc);
    Text(x1 + Tw, y2 - r - Th, a);
    Text(x1 + Tw, y1 + r, b);
    Text(x2 - (nc + 1) * Tw, y2 - r - Th, c);
    Text(x2 - (nc + 1) * Tw, y2 + r, d);
}

void TExStrip::Column(int p, int k) {
    const FrameNode& n = FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
    const WorkForColEx* c = kv6::Column(n[kFrameColumn]);
    const int top = k + n[kFrameColumnLen];
    if (!c || top <= k || top >= kMaxAxis) return;
    const auto& D = c->Data;
    const auto& R = c->Rslt;
    const int d = Dir;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    At(p, k, x1, y1);
    At(p, top, x2, y2);
    bool in1 = false, in2 = false;
    Line(x1, y1, x2, y2, in1, in2);
    if (!((AddCond[0] != 3 || k >= nExStep) && (AddCond[3] < 1 || k >= nExStep) && D[static_cast<std::size_t>(4 + d)] != 1))
        return;
    const double f = F.PrnJobScale;
    const int m = (4 * Tw) / 10, r = (4 * Tw) / 15;
    const auto Ri = [&](int i) { return R[static_cast<std::size_t>(i)]; };
    int d1 = ExTrunc(GetColExStrength(D[0], k, false, Ri(53 + d), Ri(57 + d), Ri(12 + 2 * d)) * 10 * f);
    int d2 = ExTrunc(GetColExStrength(D[0], k, true, Ri(55 + d), Ri(59 + d), Ri(13 + 2 * d)) * 10 * f);
    if (d1 < 1) d1 = m;
    if (d2 < 1) d2 = m;
    int ax = 0, ay = 0, bx = 0, by = 0;
    kv::MovePoint(x1, y1, x2, y2, d1, ax, ay);
    kv::MovePoint(x2, y2, x1, y1, d2, bx, by);
    const int s1 = D[static_cast<std::size_t>(9 + 4 * d)], s2 = D[static_cast<std::size_t>(8 + 4 * d)];
    if (s1 + s2 > 0) DrawEndMarks(F, C, ax, ay, bx, by, in1, in2, s1, s2, false, m, F.PrnNormalLine, false);
    if (!in1 || !in2) return;
    const bool crack = nJob == 93;
    if (crack && (D[0] == 1 || D[6] != 0)) return;
    const int e = crack ? 72 + 4 * d : 71 + 4 * d;
    const bool star = !crack && D[6] >= 1;
    QString a = Direct(Ri(e), star), b = Direct(Ri(e + 2), star);
    int len = 0;
    kv::AlignTexts(a, b, len);
    // Rotated text runs upwards from its start point.
    kv::SetFontAngle(C.Font, 90);
    if (AddCond[static_cast<std::size_t>(33 + d)] == 0) {
        Text(x1 - r - Th, y1 - r - 3 * Tw, a);
        Text(x2 + r, y2 + r + (len + 3) * Tw, b);
    } else {
        Text(x1 + r, y1 - r - 3 * Tw, a);
        Text(x2 - r - Th, y2 + r + (len + 3) * Tw, b);
    }
    kv::SetFontAngle(C.Font, 0);
}

} // namespace

void ExEndMarkCentres(int x1, int y1, int x2, int y2, int r, int& cx1, int& cy1, int& cx2, int& cy2) {
    if (y1 == y2) {
        cx1 = x1 + r, cy1 = y1, cx2 = x2 - r, cy2 = y2;
    } else if (x1 == x2) {
        cx1 = x1, cy1 = y1 - r, cx2 = x2, cy2 = y2 + r;
    } else {
        const float L = std::sqrt(float(x2 - x1) * float(x2 - x1) + float(y2 - y1) * float(y2 - y1));
        const int dx = ExRound(double(x2 - x1) * r / L), dy = ExRound(double(y1 - y2) * r / L);
        cx1 = x1 + dx, cy1 = y1 - dy, cx2 = x2 - dx, cy2 = y2 + dy;
    }
}

void DrawEndMarks(const TPrintForm& /*form*/, kv::TCanvas& canvas, int x1, int y1, int x2, int y2, bool visible1,
                  bool visible2, int state1, int state2, bool inner, int radius, int penWidth, bool states) {
    const int r = radius;
    int c[4] = {};
    ExEndMarkCentres(x1, y1, x2, y2, r, c[0], c[1], c[2], c[3]);
    canvas.Pen = kv::TPen{kv::clBlack, 1, kv::psSolid};
    canvas.Brush.Style = kv::bsSolid;
    const bool vis[2] = {visible1, visible2};
    const int st[2] = {state1, state2};
    for (int e = 0; e < 2; ++e) {
        if (!vis[e]) continue;
        const int x = c[2 * e], y = c[2 * e + 1];
        if (!states) {
            if (st[e] <= 0) continue;
            canvas.Brush.Color = kv::clWhite;
            canvas.Ellipse(x - r, y - r, x + r, y + r);
            if (inner) canvas.Ellipse(x - r / 2, y - r / 2, x + r / 2, y + r / 2);
        } else if (st[e] == 2) {
            canvas.Brush.Color = kv::clBlack;
            canvas.Ellipse(x - r, y - r, x + r, y + r);
        } else if (st[e] == 1) {
            canvas.Brush.Color = kv::clWhite;
            canvas.Rectangle(x - r, y - r, x + r, y + r);
        }
    }
    canvas.Pen.Width = penWidth;
    canvas.Brush.Style = kv::bsClear;
}

void DrawTriangleMark(kv::TCanvas& canvas, int x, int y, int size, int penWidth, bool black) {
    const int h = ExRound(size * 1.732);
    canvas.Pen = kv::TPen{kv::clBlack, 1, kv::psSolid};
    canvas.Brush.Style = kv::bsSolid;
    canvas.Brush.Color = black ? kv::clBlack : kv::clWhite;
    canvas.Polygon(QPolygon({QPoint(x, y), QPoint(x - size, y + h), QPoint(x + size, y + h)}));
    canvas.Brush.Style = kv::bsClear;
    canvas.Pen.Width = penWidth;
}

int ExCurveLength(const TPrintForm& form, float M) {
    const int k = nCurveScaleEx == 0 ? 1 : nCurveScaleEx == 1 ? 2 : 4;
    return ExTrunc(k * form.PrnJobScale * M);
}

void DrawMomentLine(const TPrintForm& form, kv::TCanvas& canvas, int x1, int y1, int x2, int y2, float M1, float M2) {
    if (!bCurveEx) return;
    double cs = 1, sn = 0;
    if (y1 != y2) {
        if (x1 == x2) cs = 0, sn = 1;
        else {
            const double t = std::atan(double(y1 - y2) / double(x2 - x1));
            cs = std::cos(t), sn = std::sin(t);
        }
    }
    const int d1 = ExCurveLength(form, M1), d2 = ExCurveLength(form, M2);
    canvas.Polyline(QPolygon({QPoint(x1, y1), QPoint(x1 - ExTrunc(d1 * sn), y1 - ExTrunc(d1 * cs)),
                              QPoint(x2 + ExTrunc(d2 * sn), y2 + ExTrunc(d2 * cs)), QPoint(x2, y2)}));
}

std::vector<int> ExFrameCases(const TPrintForm& form) {
    std::vector<int> cases;
    for (int i = 0; i < 4; ++i) {
        if (form.PrnLoadCase[static_cast<std::size_t>(i)] != 1) continue;
        const int sel = i < 2 ? nLoadX : nLoadY;
        if ((i % 2 == 0 && sel == 2) || (i % 2 == 1 && sel == 1)) continue;
        cases.push_back(i + 1);
    }
    return cases;
}

int PageOutExFrameCases(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw) {
    TPrintForm& F = form;
    const std::vector<int> cases = ExFrameCases(F);
    F.PrnFirstLoadCase = cases.empty() ? 0 : cases.front();
    if (cases.empty()) return 1;
    for (int c : cases) {
        if (c - 1 < F.PrnCase) continue;
        const int r = PageOutExFrame(F, canvas, nJob, x0, y0, Th, Tw, c);
        if (r != 1) return r;
        if (c != cases.back()) {
            F.PrnCase = c;
            F.JobID = 0;
            return -1;
        }
    }
    F.PrnCase = 0;
    return 1;
}

int PageOutExFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw, int nCase) {
    TPrintForm& F = form;
    const int nX = std::clamp<int>(JikuKaiNum[0], 0, kMaxAxis - 1), nY = std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1);
    int first = F.JobID, last = nY;
    if (nCase == 0) {
        if (F.PrnDir == 2) first = std::max(first, nY + 1);
        if (F.PrnDir == 0 || F.PrnDir == 2) last = nX + nY + 1;
    } else if (nCase >= 3) {
        first = std::max(first, nY + 1);
        last = nX + nY + 1;
    }
    const int Ds = (nJob == 94 || nJob == 95 || nJob == 96 || nJob == 98) ? 1 : 0;
    const int Neg = (nCase == 2 || nCase == 4) ? 1 : 0;
    const double f = F.PrnJobScale;
    const int G = F.PrnAxisGap2;
    int drawn = 0;
    for (int j = first; j <= last; ++j) {
        const bool headed = nCase == 0 ? (j == 0 || (F.PrnDir == 2 && j == nY + 1)) : nCase == F.PrnFirstLoadCase;
        if (F.PrnStartX == 0 && F.PrnStartY == 0 && F.PrnDone == 0 && headed) {
            if (nJob == 91) {
                F.PrnTitle(canvas, QStringLiteral("11.3 構造特性係数Dsの算定"), 2, 0, 0, x0, y0, Th, Tw);
                F.PrnTitle(canvas, QStringLiteral("11.3.1 Ds算定時の部材終局強度"), 3, 0, 1, x0, y0, Th, Tw);
                F.PrnTitle(canvas, QStringLiteral("部材の終局曲げ耐力"), 0, 1, 0, x0, y0, Th, Tw);
            } else if (nJob == 93) {
                F.PrnTitle(canvas, QStringLiteral("部材のひび割れ耐力"), 0, 1, 0, x0, y0, Th, Tw);
            }
            if (F.PrnLegend(canvas, nJob, x0, y0, Th, Tw) == -1) return -1;
        }
        if (!(AddCond[0] != 0 || ExFrameSel[static_cast<std::size_t>(j)] <= 0)) continue;
        if (LoadFrame(j) == 0) continue;
        ExFrameRecordReader(Neg != 0);
        const int dir = nStrStat == 1 ? 1 : 0;
        const auto& t = FrameSummary;
        if (!(AddCond[0] >= 3 || RsltEx3[static_cast<std::size_t>(dir)][static_cast<std::size_t>(Neg)][1] != 0)) continue;
        if (t[3] == -1 || t[5] == -1 || t[0] == 0) continue;
        const int height = ExRound(t[8] * f);
        if (drawn > 0 && y0 + 2 * Th + 2 * G + height > F.PrnBottom) {
            F.JobID = static_cast<int16_t>(j);
            return -1;
        }
        if (F.PrnStartX == 0 && F.PrnStartY == 0) {
            TPrintForm::SetPrnFontName(canvas, 1);
            F.SetPrnFont(canvas, 0, Th, Tw);
            y0 += 2 * Th;
            if (nJob == 92 && F.PrnBaseLoad > 0) y0 += 2 * Th;
            const QString name = JikuKaiName[static_cast<std::size_t>(j <= nY ? kYAxisNameBase + j : j - nY - 1)];
            QString caption = (name == QStringLiteral("-") ? QString() : name) + QStringLiteral("通り");
            if (nCase > 0) caption += Neg ? QStringLiteral("（負荷重時）") : QStringLiteral("（正荷重時）");
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0, y0, caption);
            TPrintForm::SetPrnFontName(canvas, 0);
        }
        y0 += 2 * Th;
        SetFrameNodeView(F, nJob);
        for (;;) {
            const int r = DrawExFrame(F, canvas, nJob, j, x0, y0, Th, Tw, Ds, Neg);
            if (r == 1) {
                ++drawn;
                break;
            }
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

int DrawExFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int nFrame, int x0, int& y0, int Th, int Tw, int Ds,
                int Neg) {
    (void)nFrame, (void)Ds, (void)Neg, (void)Th, (void)Tw;
    TPrintForm& F = form;
    const auto& t = FrameSummary;
    const double f = F.PrnJobScale;
    const int G = F.PrnAxisGap2;
    const int nP = std::clamp<int>(nStepNum, 0, kMaxAxis - 1);
    const int nF = std::clamp<int>(JikuKaiNum[2], 0, kMaxAxis - 1);
    const int t3 = std::clamp<int>(t[3], 0, nP), t4 = std::clamp<int>(t[4], 0, nP);
    const int t5 = std::clamp<int>(t[5], 0, nF), t6 = std::clamp<int>(t[6], 0, nF);
    const auto& V = F.PrnViewFrame;
    auto pos = [&](int p) { return V[static_cast<std::size_t>(p)]; };
    auto lev = [&](int i) { return V[static_cast<std::size_t>(51 + i)]; };
    const int H = ExRound(t[8] * f) + 2 * G, L = ExRound(t[9] * f) + G, T = ExRound(t[10] * f) + G;
    if (F.PrnStartX == 0) F.PrnStartX = static_cast<int16_t>(t3);
    if (F.PrnStartY == 0) F.PrnStartY = static_cast<int16_t>(t5);
    const int startX = std::clamp<int>(F.PrnStartX, 0, nP), startY = std::clamp<int>(F.PrnStartY, 0, nF);
    TExStrip S{F, canvas};
    S.nJob = nJob;
    S.Dir = nStrStat == 1 ? 1 : 0;
    S.Sx = ExRound((pos(startX) - pos(0)) * f);
    S.Sy = ExRound((lev(startY) - lev(0)) * f);
    S.Ox = startX == 0 ? x0 + L : x0 + G;
    S.Oy = startY == 0 ? y0 + T : y0 + G;
    int th = 0, tw = 0;
    F.SetPrnFont(canvas, 1, th, tw);
    TPrintForm::SetPrnFontName(canvas, 0);
    S.Th = th;
    S.Tw = tw;
    // Position labels.  A strip takes at least the position after its first,
    // so a span wider than the page still advances.
    int lastX = -1, prevLabel = 0;
    bool labelled = false;
    for (int p = startX; p <= t4; ++p) {
        if (pos(p) == kNoPos) continue;
        const int X = ExRound(pos(p) * f) + S.Ox - S.Sx;
        if (p == startX || X < F.PrnRight) {
            if (!labelled || X > prevLabel) {
                F.PrnBoxLabel(canvas, X - tw / 2, y0, JikuKaiName[static_cast<std::size_t>(51 * S.Dir + p)]);
                prevLabel = X;
                labelled = true;
            }
            lastX = p;
            continue;
        }
        if (pos(p - 1) == kNoPos || lastX == startX) lastX = p;
        break;
    }
    int lastY = -1, lastYpix = y0;
    for (int i = startY; i <= t6; ++i) {
        const int Y = ExRound(lev(i) * f) + S.Oy - S.Sy;
        if (!(i == startY || Y < F.PrnBottom)) {
            if (lastY == startY) lastY = i;
            break;
        }
        F.PrnBoxLabel(canvas, x0, Y - th / 2, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + nF - i)]);
        lastY = i;
        lastYpix = Y;
    }
    S.Left = startX > t3 ? x0 + 4 * tw : x0;
    if (startY > t5) y0 += 2 * th;
    S.Top = y0;
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    canvas.Brush.Style = kv::bsClear;
    for (int p = 0; p <= nP; ++p)
        for (int k = 0; k < nF; ++k)
            if (FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kFrameColumn] >= 0) S.Column(p, k);
    for (int p = 0; p < nP; ++p)
        for (int k = 0; k <= nF; ++k)
            if (FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kFrameBeam] >= 0) S.Girder(p, k);
    canvas.Pen.Width = 1;
    y0 += H + th;
    if (lastX < 0 || lastY < 0) return 0;
    if (lastX >= t4 && lastY >= t6) {
        if (F.PrnStartY > 0 && startY > t5) y0 = lastYpix;
        F.PrnStartX = F.PrnStartY = 0;
        return 1;
    }
    if (lastX < t4) {
        F.PrnStartX = static_cast<int16_t>(lastX);
        return -1;
    }
    F.PrnStartY = static_cast<int16_t>(lastY);
    F.PrnStartX = 0;
    y0 -= S.Sy;
    return -2;
}

void RegisterExFrameWriters(TPrintForm& form) {
    for (int j : {91, 93})
        form.JobWriters[static_cast<std::size_t>(j)] = [&form](kv::TCanvas& c, int job, int x0, int& y0, int, int Th,
                                                              int Tw) { return PageOutExFrame(form, c, job, x0, y0, Th, Tw, 0); };
}

} // namespace kv6
