// Graphs of "11 保有水平耐力", one per calculated loading case: Qun and Qu
// of every storey (job 109) and the storey shear-drift angle curves of the
// push-over (job 106).  JobID holds the next loading case.
//
// A case whose values give no scale (no strength, no shear or no drift at
// all) or a page with no room for the axes gets its caption and
// "該当するデータが存在しない" in place of the graph; a grid whose spacing is
// below one pixel is not drawn.
#include "model/Globals.h"
#include "report/ExChapter.h"
#include "report/PrintForm.h"
#include "ultimate/ExResults.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kv6 {

namespace {

// Marks a point with a square of half side m in the current pen and brush, so the caller's brush
// decides its look: filled black for Qun, filled white for Qu, open in the push-over graph, where
// the brush is left clear.
void Square(kv::TCanvas& canvas, QPoint p, int m) {
    canvas.Rectangle(p.x() - m, p.y() - m, p.x() + m, p.y() + m);
}

// A grid value as a whole number, halves to even, in full however large.
QString GridValue(double v) {
    return QString::asprintf("%.0f", std::isfinite(v) ? std::nearbyint(v) : 0.0);
}

void GraphLine(kv::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

// Finds the value between two grid lines. The value starts at first and grows by 5 and 2 in turn
// (1, 5, 10, 50) or by 2 each time (0.1, 0.2, 0.4) until its width in pixels exceeds minGap; the
// width is returned and the value goes to step. With scale 0.2, minGap 40 and limit 500, 100 is 20
// pixels wide and 500 is 100, so step becomes 500 and the result 100.
int TPrintForm::ExTickSpacing(double scale, int minGap, int limit, bool doubling, double first, double& step) {
    using namespace exrep;
    double t = first, before = first;
    step = first;
    // step already holds first here, so a caller that gets 0 draws no grid but still has a finite
    // value for its label.
    if (!std::isfinite(scale) || scale <= 0.0) return 0;
    for (int i = 0; i <= 101; ++i) {
        if (i > 0) {
            before = t;
            t *= doubling ? 2.0 : (i % 2 == 1 ? 5.0 : 2.0);
        }
        if (scale * t > minGap) {
            int T = Round(scale * t);
            // A spacing wider than the axis would leave no grid line at all, so the value before
            // it is taken even though it is closer than minGap. With scale 0.02, minGap 40 and
            // limit 80, 5000 would be 100 pixels wide, so the result is 20 with step 1000. This
            // fallback may round to 0, which is why callers test the result against 1.
            if (T > limit) {
                t = before;
                T = Round(scale * t);
            }
            step = t;
            return T;
        }
    }
    step = t;
    return 0;
}

// ---------------------------------------------------------------------------
// Job 109
// ---------------------------------------------------------------------------

int TPrintForm::PageOutQuQunGraph(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    canvas.Pen.Color = kv::clBlack;
    // The page break below stores i + 1, so JobID is 0 on the first page only and the title and
    // legend are printed once.
    if (JobID == 0) {
        PrnTitle(canvas, QStringLiteral("11.6.3 必要保有水平耐力と保有水平耐力比較図"), 3, 1, 1, x0, y0, Th, Tw);
        const int m = Trunc(0.4 * Tw);
        canvas.Pen.Width = PrnBoldLine;
        canvas.Pen.Style = kv::psSolid;
        canvas.Brush.Style = kv::bsSolid;
        canvas.Brush.Color = kv::clBlack;
        const int yl = y0 + Trunc(2.5 * Th);
        GraphLine(canvas, x0 + 5 * Tw, yl, x0 + 9 * Tw, yl);
        Square(canvas, {x0 + 5 * Tw, yl}, m);
        Square(canvas, {x0 + 9 * Tw, yl}, m);
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(x0 + 11 * Tw, y0 + 2 * Th, QStringLiteral("必要保有水平耐力"));
        canvas.Brush.Style = kv::bsSolid;
        canvas.Brush.Color = kv::clWhite;
        GraphLine(canvas, x0 + 29 * Tw, yl, x0 + 33 * Tw, yl);
        Square(canvas, {x0 + 29 * Tw, yl}, m);
        Square(canvas, {x0 + 33 * Tw, yl}, m);
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(x0 + 35 * Tw, y0 + 2 * Th, QStringLiteral("保有水平耐力"));
        y0 += 3 * Th;
    }
    const int top = std::max(TopFloor(), 0), base = Base();
    // Each storey gets g pixels of height. There is one share more than there are storeys, which
    // leaves space above the highest point: with base 0, top 3 and g 50, H is 200, the points lie
    // 50, 100 and 150 above the axis and the vertical axis is 175 long.
    int g = Trunc(2.5 * Th);
    const int n = top - base + 1;
    int H = g * n;
    const int room = PrnBottom - PrnTop;
    // A tall building is squeezed until one graph and its texts fit an empty page. With room 1000,
    // Th 20 and 20 shares of 50, H drops from 1000 to 900 and g to 45. On a very low page H or g
    // ends at zero or below, which DrawQuQunGraph answers with the no-data text.
    if (room < H + 5 * Th) {
        H = room - 5 * Th;
        g = Trunc(double(H) / n);
    }
    // One scale for every calculated case.
    double M = 0;
    // The maximum runs over all cases to be printed, not from JobID on, so a continued page finds
    // the same M and graphs on different pages can be compared by eye.
    for (int i = 0; i < 4; ++i) {
        if (!PrnLoadCase[static_cast<size_t>(i)]) continue;
        for (int k = base; k <= top - 1; ++k) {
            const auto& e = Story(k, CaseDir(i), CaseSign(i));
            M = std::max({M, double(e[kQun]), double(e[kTotalSum])});
        }
    }
    for (int i = std::max<int>(JobID, 0); i <= PrnLastLoadCase && i < 4; ++i) {
        if (PrnLoadCase[static_cast<size_t>(i)]) {
            // DrawQuQunGraph has already moved y0 down by one LineSpace for the caption; only the
            // rest of the height is added here.
            const bool drawn = DrawQuQunGraph(canvas, CaseDir(i), CaseSign(i), x0, y0, LineSpace, Th, Tw, g, H, M);
            y0 += drawn ? LineSpace + H : 2 * LineSpace;
        }
        // The next graph is tested for room after each case but the last. Storing i + 1 before
        // returning -1 makes the next call go on with the following case instead of repeating this
        // one.
        if (i < PrnLastLoadCase && y0 + 5 * LineSpace + H > PrnBottom) {
            JobID = static_cast<int16_t>(i + 1);
            return -1;
        }
    }
    return 1;
}

bool TPrintForm::DrawQuQunGraph(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw,
                                int g, int H, double M) {
    using namespace exrep;
    canvas.Brush.Style = kv::bsClear;
    y0 += LineSpace;
    canvas.TextOut(x0 + 4 * Tw, y0 - Th / 2, CaseCaption(d, s));
    const int width = PrnRight - PrnLeft;
    int W = Trunc(nExScale1 * 0.01 * width);
    // At least 20 Tw of the width stay free for what lies outside the axis: 14 Tw on the left for
    // the storey names, the rest on the right for the end of the axis label.
    if (width < 20 * Tw + W) W = width - 20 * Tw;
    const int A = H - g / 2;
    // The negated test also catches a NaN, which would pass M <= 0. Past this point M can be
    // divided by.
    if (!(M > 0.0) || !std::isfinite(M) || W <= 0 || A <= 0 || g <= 0) {
        canvas.TextOut(x0 + 6 * Tw, y0 - Th / 2 + LineSpace, kNoData);
        return false;
    }
    const int top = std::max(TopFloor(), 0), base = Base();
    const int ox = x0 + 14 * Tw, oy = y0 + Th + A;
    const int m = Trunc(0.4 * Tw);
    // The largest value ends at 80 % of the axis. With W 500 and M 2000 the scale is 0.2 pixels
    // per kN, so 2000 kN lies 400 pixels from the origin.
    const double scale = 0.8 * W / M;
    double t = 1;
    const int T = ExTickSpacing(scale, 4 * Tw, W, false, 1.0, t);

    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnBoldLine;
    GraphLine(canvas, ox, oy, ox, oy - A);
    GraphLine(canvas, ox, oy, ox + W, oy);
    canvas.Pen.Width = 1;
    canvas.Pen.Style = kv::psDot;
    for (int j = 1; j <= top - base; ++j) {
        const int yj = oy - g * j;
        GraphLine(canvas, ox, yj, ox + W, yj);
        const QString name = FloorName(base + j - 1);
        // Shifting left by the name's length plus one makes the names end at the same distance
        // from the axis.
        canvas.TextOut(ox - Tw * (static_cast<int>(name.size()) + 1), yj - Th / 2, name);
    }
    int D = 0, c = 0;
    if (T >= 1) {
        while (D + T <= W) {
            ++c;
            D += T;
            GraphLine(canvas, ox + D, oy, ox + D, oy - A);
            if (c % 5 == 0) canvas.TextOut(ox + D - 2 * Tw, oy + Tw / 2, GridValue(c * t));
        }
    }
    // With fewer than five lines none got a label in the loop, so the last one gets it; without a
    // grid c and D are 0 and the origin is marked 0.
    if (c < 5) canvas.TextOut(ox + D - 2 * Tw, oy + Tw / 2, GridValue(c * t));
    canvas.TextOut(ox + W + Tw, oy + Tw / 2, QStringLiteral("→ Q(kN)"));

    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnBoldLine;
    const int last = TopStory();
    QPolygon qun, qu;
    for (int k = base; k <= last; ++k) {
        const auto& e = Story(k, d, s);
        // The same height as grid line j = k - base + 1, so a point lies on the line that carries
        // its storey's name.
        const int yk = oy - g * (k - base + 1);
        qun << QPoint(ox + Trunc(scale * e[kQun]), yk);
        qu << QPoint(ox + Trunc(scale * e[kQu]), yk);
    }
    canvas.Brush.Style = kv::bsSolid;
    canvas.Brush.Color = kv::clBlack;
    // A building of one storey has no line to draw and shows its squares only.
    if (qun.size() > 1) canvas.Polyline(qun);
    for (const QPoint& p : qun) Square(canvas, p, m);
    canvas.Brush.Color = kv::clWhite;
    // Qu comes second, so where both values meet the white square covers the black one.
    if (qu.size() > 1) canvas.Polyline(qu);
    for (const QPoint& p : qu) Square(canvas, p, m);
    canvas.Brush.Style = kv::bsClear;
    return true;
}

// ---------------------------------------------------------------------------
// Job 106
// ---------------------------------------------------------------------------

int TPrintForm::PageOutQDCurve(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    if (JobID == 0) {
        PrnTitle(canvas, QStringLiteral("11.5 各階の層せん断力変形角曲線"), 2, 0, 0, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("11.5.1 各階の層せん断力変形角曲線"), 3, 1, 1, x0, y0, Th, Tw);
        if (Nodal()) {
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("節点振分け法なので該当するデータがない"));
            return 1;
        }
    }
    const int width = PrnRight - PrnLeft;
    // The graph is square, so its side S follows the width on an upright page and the height on a
    // wide one. With extent 2000, nExScale2 50 and Tw 10, S is 1000 - 100 = 900.
    const int extent = PrnRight < PrnBottom ? width : PrnBottom - PrnTop;
    int S = Trunc(extent * 0.01 * nExScale2) - 10 * Tw;
    if (width < S) S = width - 10 * Tw;
    const int F = S + 14 * Th;
    int used = 0;
    for (int i = std::max<int>(JobID, 0); i <= PrnLastLoadCase && i < 4; ++i) {
        used = 0;
        // DrawQDCurves leaves y0 as it is, so the height it took is kept in used and added by this
        // method.
        if (PrnLoadCase[static_cast<size_t>(i)])
            used = DrawQDCurves(canvas, CaseDir(i), CaseSign(i), x0, y0, LineSpace, Th, Tw, S) ? F : 3 * LineSpace;
        if (i < PrnLastLoadCase) {
            if (y0 + used + F > PrnBottom) {
                JobID = static_cast<int16_t>(i + 1);
                return -1;
            }
            y0 += used;
        }
    }
    // The last case skips the addition inside the loop, so its height is added here.
    y0 += used;
    return 1;
}

bool TPrintForm::DrawQDCurves(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw,
                              int S) {
    using namespace exrep;
    canvas.Brush.Style = kv::bsClear;
    canvas.TextOut(x0 + 4 * Tw, y0, CaseCaption(d, s));
    const int N = Summary(d, s, kLastStep), U = Summary(d, s, kUltimateStep), E = Summary(d, s, kElasticStep);
    // Levels are counted one above the storey index: level u belongs to storey u - 1, which is why
    // the curve names below subtract 1.
    const int first = Base() + 1, last = TopStory() + 1;
    // (Q, drift angle in %) of steps 1..N and levels first..last.
    struct TPoint {
        double Q, G;
    };
    std::vector<std::vector<TPoint>> curve;
    double maxQ = 0, maxG = 0;
    for (int u = first; u <= last; ++u) {
        std::vector<TPoint> pts;
        for (int t = 1; t <= N; ++t) {
            const double q = QD(d, s, t, u, kQDShear), r = QD(d, s, t, u, kQDAngle);
            // The stored angle is the n of 1/n, so n = 200 becomes 0.5 %. A value near zero means
            // no drift and must not reach the division.
            const TPoint p{q, r > 0.00001 ? 100.0 / r : 0.0};
            maxQ = std::max(maxQ, p.Q);
            maxG = std::max(maxG, p.G);
            pts.push_back(p);
        }
        curve.push_back(std::move(pts));
    }
    if (N < 1 || !(maxQ > 0.0) || !(maxG > 0.0) || S <= 0) {
        canvas.TextOut(x0 + 6 * Tw, y0 + LineSpace, kNoData);
        return false;
    }
    const int ox = x0 + 14 * Tw, oy = y0 + 4 * Th + S;
    const double sx = 0.8 * S / maxG, sy = 0.8 * S / maxQ;
    double tx = 0.1, ty = 1;
    const int Tx = ExTickSpacing(sx, 3 * Tw, S, true, 0.1, tx);
    const int Ty = ExTickSpacing(sy, 3 * Tw, S, false, 1.0, ty);
    const double divisor = Ty >= 1000 ? 1000.0 : 1.0;
    const int m = Trunc(0.6 * Tw);

    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnBoldLine;
    GraphLine(canvas, ox, oy, ox, oy - S);
    GraphLine(canvas, ox, oy, ox + S, oy);
    canvas.Pen.Width = 1;
    canvas.Brush.Style = kv::bsClear;

    int J = 0, c = 0;
    // J, c and tx are read when the label is written, so it belongs to the line just drawn. The
    // step is in percent and the label a plain ratio: the fifth line at 0.1 % reads 0.005.
    auto gammaLabel = [&] { canvas.TextOut(ox + J - 2 * Tw, oy + Tw / 2, Real("%5.3f", c * tx / 100.0)); };
    if (Tx >= 1) {
        while (J + Tx <= S) {
            J += Tx;
            ++c;
            canvas.Pen.Style = c % 5 == 0 ? kv::psSolid : kv::psDot;
            GraphLine(canvas, ox + J, oy, ox + J, oy - S);
            if (c == 1 || c % 5 == 0) gammaLabel();
        }
    }
    // A short grid gets a label at its last line as well; with c = 1 that line already has one,
    // and with c = 0 the label is the 0 at the origin.
    if (c < 5 && c != 1) gammaLabel();
    canvas.TextOut(ox + S + 2 * Tw, oy + Tw / 2, QStringLiteral("→ γ"));

    int Mq = 0;
    // c is shared with gammaLabel, so it may restart only after the last angle label is written.
    c = 0;
    auto shearLabel = [&] {
        const QString v = GridValue(c * ty / divisor);
        canvas.TextOut(ox - Tw * (static_cast<int>(v.size()) + 1), oy - Mq - Th / 2, v);
    };
    if (Ty >= 1) {
        while (Mq + Ty <= S) {
            Mq += Ty;
            ++c;
            canvas.Pen.Style = c % 5 == 0 ? kv::psSolid : kv::psDot;
            GraphLine(canvas, ox, oy - Mq, ox + S, oy - Mq);
            if (c == 1 || c % 5 == 0) shearLabel();
        }
    }
    if (c < 5 && c != 1) shearLabel();
    canvas.TextOut(ox - 2 * Tw, oy - S - Tw / 2 - Th,
                   divisor > 1.0 ? QStringLiteral("↑Q(x1000) (kN)") : QStringLiteral("↑Q (kN)"));

    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnBoldLine;
    const bool noUltimate = AddCond[kAddUplift] == 2;
    for (size_t j = 0; j < curve.size(); ++j) {
        QPolygon line;
        // The origin is put in as step 0. It makes the curve start at zero load and makes the
        // point index equal to the step number, which at() relies on.
        line << QPoint(ox, oy);
        for (const TPoint& p : curve[j]) line << QPoint(ox + Round(sx * p.G), oy - Round(sy * p.Q));
        canvas.Polyline(line);
        const QPoint end = line.back();
        canvas.TextOut(end.x(), end.y() + Th / 2, FloorName(first + static_cast<int>(j) - 1));
        auto at = [&](int step) { return line[step]; }; // step 1..N is point step
        // The circle is drawn only when the elastic step comes before the ultimate one. The test
        // against N keeps the index inside the curve, which ends at step N.
        if (E > 0 && E < U && E <= N) {
            const QPoint p = at(E);
            canvas.Ellipse(p.x() - m, p.y() - m, p.x() + m, p.y() + m);
        }
        if (!noUltimate && U > 0 && U <= N) Square(canvas, at(U), m);
        // The end of the analysis always gets its cross: N is at least 1 here, because the no-data
        // exit above took the other cases.
        const QPoint p = at(N);
        GraphLine(canvas, p.x() - m, p.y() - m, p.x() + m, p.y() + m);
        GraphLine(canvas, p.x() - m, p.y() + m, p.x() + m, p.y() - m);
    }

    static const QString kReasons[3] = {QStringLiteral("層間変形角が制限値を超えたため"),
                                        QStringLiteral("せん断破壊部材が発生したため"),
                                        QStringLiteral("ステップ数が制限値を超えたため")};
    const int reason = Summary(d, s, kReason);
    // The text gives the step numbers even where the curve has no mark, for example when E is not
    // below U. Reasons 3 to 5 pick from kReasons, so 4 is the shear failure; any other value reads
    // as the sudden loss of stiffness.
    const QString lines[7] = {
        QStringLiteral("○ 弾性限界とみなすステップ番号：") + QString::number(E),
        QStringLiteral("   弾性限界時の最大層間変形角：1/") + QString::number(Summary(d, s, kDriftElastic)),
        QStringLiteral("□ 保有水平耐力とみなすステップ番号：") + (noUltimate ? QStringLiteral(" -") : QString::number(U)),
        QStringLiteral("   保有水平耐力時の最大層間変形角：1/") + QString::number(Summary(d, s, kDriftUltimate)),
        QStringLiteral("× 解析終了時のステップ番号：") + QString::number(N),
        QStringLiteral("   解析終了時の最大層間変形角：1/") + QString::number(Summary(d, s, kDriftLast)),
        QStringLiteral("保有水平耐力に達したとみなす理由：") +
            (reason >= 3 && reason <= 5 ? kReasons[reason - 3] : QStringLiteral("剛性が急激に低下したため")),
    };
    canvas.Brush.Style = kv::bsClear;
    for (int i = 0; i < 7; ++i) canvas.TextOut(ox - 4 * Tw, oy + 3 * Th + i * LineSpace, lines[i]);
    return true;
}

} // namespace kv6
