// The legends under the plans and elevations of the wall-type report: the
// fixed explanation lines of each drawing job, the symbol sketches of the
// elevation jobs with the test whether one more frame fits below them, and
// the wall-kind sketches of the wall list.
#include "common/FontAngle.h"
#include "platform/Text.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/Drawings.h"

#include <cmath>

namespace kvw2 {

namespace {

// Text lines at x0 + 4 Tw, r apart, then two text heights below the last.
void PrnTextLegend(kv::TCanvas& canvas, const QStringList& lines, int Tw, int Th, int& y, int x0) {
    const int r = kv::Round(1.2 * Th);
    canvas.Brush.Style = kv::bsClear;
    for (int k = 0; k < lines.size(); ++k) {
        if (k > 0) y += r;
        canvas.TextOut(x0 + 4 * Tw, y, lines[k]);
    }
    y += 2 * Th;
}

// The frame symbol of a sketch legend: where its edges lie and how its
// symbol names are placed.
struct TLegendSketch {
    TReportEngine& e;
    kv::TCanvas& canvas;
    int x0, Tw, Th;
    int left = 0, right = 0, top = 0, bottom = 0; // the rectangle
    int sTw = 0, sTh = 0;                         // small font cell

    // A symbol name at x, just above (above = true) or just below the edge
    // at edgeY.
    void Name(int x, int edgeY, bool above, const QString& text) {
        canvas.TextOut(x, above ? edgeY - sTh - 4 : edgeY + 4, text);
    }
    // A symbol name turned by 90 degrees, reading upward from (x, y).
    void Turned(int x, int y, const QString& text) {
        kv::SetFontAngle(canvas.Font, 90);
        canvas.TextOut(x, y, text);
        kv::SetFontAngle(canvas.Font, 0);
    }
};

// Draws the frame symbol of a sketch legend (R Tw its right edge), its
// symbol names by job and its explanation lines from X Tw.
void PrnSketchLegend(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0) {
    const int oldY = y;
    const bool wide = job == 34 || job == 43;
    const int R = wide ? 27 : 25, X = wide ? 31 : 28;
    const int r = kv::Round(1.2 * Th);
    y += Th;
    TLegendSketch s{e, canvas, x0, Tw, Th};
    s.left = x0 + 8 * Tw;
    s.right = x0 + R * Tw;
    s.top = oldY + 2 * Tw + Th;
    s.bottom = s.top + 13 * Tw;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    canvas.Rectangle(s.left, s.top, s.right, s.bottom);

    int bTw = 0, bTh = 0;
    e.SetPrnFont(canvas, 1, s.sTw, s.sTh);
    auto at = [&](int k) { return x0 + k * Tw; };
    QStringList lines;
    switch (job) {
    case 24:
        s.Name(at(10), s.top, true, QStringLiteral("CL"));
        s.Name(at(10), s.top, false, QStringLiteral("QL"));
        s.Name(at(21), s.top, true, QStringLiteral("CR"));
        s.Name(at(21), s.top, false, QStringLiteral("QR"));
        s.Name(at(15), s.top, false, QStringLiteral("M0"));
        lines << QStringLiteral("CL : 梁左端のC(kN･m). CR : 梁右端のC(kN･m)")
              << QStringLiteral("QL : 梁左端のQ0(kN). QR : 梁右端のQ0(kN)")
              << QStringLiteral("M0 : 梁中央のM0(kN･m)");
        break;
    case 29:
    case 30:
    case 31: {
        // The foundation-reaction stresses act from below: their end
        // symbols sit on the bottom edge.
        const int edge = job == 30 ? s.bottom : s.top;
        s.Name(at(10), edge, true, QStringLiteral("ML"));
        s.Name(at(10), edge, false, QStringLiteral("QL"));
        s.Name(s.right - 4 * Tw, edge, true, QStringLiteral("MR"));
        s.Name(s.right - 4 * Tw, edge, false, QStringLiteral("QR"));
        s.Name(at(15), edge, false, QStringLiteral("MC"));
        if (job != 30) canvas.TextOut(at(10), oldY + Th + 7 * Tw, QStringLiteral("NL"));
        lines << QStringLiteral("ML : 梁左端の曲げ(kN･m). MR : 梁右端の曲げ(kN･m)")
              << QStringLiteral("QL : 梁左端のせん断力(kN). QR : 梁右端のせん断力(kN)")
              << (job == 30 ? QStringLiteral("MC : 梁中央の曲げ(kN･m)")
                            : QStringLiteral("MC : 梁中央の曲げ(kN･m). NL : 耐力壁の軸力(kN)"))
              << QStringLiteral("※ 多雪区域の場合は G+P+") + e.GetSnowFactorStr(0) +
                     QStringLiteral("S の値をあらわす");
        break;
    }
    case 34:
    case 43: {
        s.Name(s.left + s.sTw, s.top, job == 43, QStringLiteral("MGL"));
        s.Name(s.right - 4 * s.sTw, s.top, true, QStringLiteral("MGR"));
        s.Name(at(16), s.top, false, QStringLiteral("QG"));
        // Wall end moments, written along the wall.
        const int mcd = canvas.TextWidth(QStringLiteral("MCD"));
        if (job == 34)
            s.Turned(s.left + 4, s.bottom - 4, QStringLiteral("MCD"));
        else
            s.Turned(s.left - s.sTh - 4, s.bottom - 4, QStringLiteral("MCD"));
        s.Turned(s.left - s.sTh - 4, s.top + mcd + 4, QStringLiteral("MCU"));
        const int yIn = y + 7 * Tw;
        if (job == 34) {
            canvas.TextOut(at(9), yIn, QStringLiteral("QW"));
            canvas.TextOut(at(9), yIn + Th, QStringLiteral("NW"));
            lines << QStringLiteral("MGL : 梁左端の曲げ(kN･m). MGR : 梁右端の曲げ(kN･m)")
                  << QStringLiteral("QG  : 梁のせん断力(kN)")
                  << QStringLiteral("MCD : 耐力壁下端の曲げ(kN･m). MCU : 耐力壁上端の曲げ(kN･m)")
                  << QStringLiteral("QW  : 耐力壁のせん断力(kN). NW  : 耐力壁の軸力(kN)")
                  << QStringLiteral("※ 軸力の末尾の C は圧縮力, T は引張力をあらわす")
                  << (bPrnStrDir ? QStringLiteral("※ 負方向加力時の値をあらわす")
                                 : QStringLiteral("※ 正方向加力時の値をあらわす"));
        } else {
            canvas.TextOut(at(9), yIn, QStringLiteral("QC"));
            lines << QStringLiteral("MGL : 梁左端の曲げ検定比. MGR : 梁右端の曲げ検定比")
                  << QStringLiteral("QG  : 梁のせん断力検定比")
                  << QStringLiteral("MCD : 耐力壁下端の曲げ検定比. MCU : 耐力壁上端の曲げ検定比")
                  << QStringLiteral("QC  : 耐力壁のせん断力検定比.")
                  << QStringLiteral("※ 検定比が1を超える場合は末尾に * を表示");
        }
        break;
    }
    case 42:
    case 45:
        s.Name(at(10), s.top, true, QStringLiteral("ML"));
        s.Name(at(10), s.top, false, QStringLiteral("QL"));
        s.Name(at(21), s.top, true, QStringLiteral("MR"));
        s.Name(at(21), s.top, false, QStringLiteral("QR"));
        s.Name(at(15), s.top, false, QStringLiteral("MC"));
        if (job == 42) s.Name(at(15), s.top, true, QStringLiteral("DR"));
        lines << QStringLiteral("ML : 梁左端の曲げ検定比. MR : 梁右端の曲げ検定比")
              << QStringLiteral("QL : 梁左端のせん断力検定比. QR : 梁右端のせん断力検定比");
        if (job == 42)
            lines << QStringLiteral("MC : 梁中央の曲げ検定比. DR : 最大たわみ量/スパン長")
                  << QStringLiteral("※ 検定比が1を超える場合, たわみ量が1/250を超える場合は末尾に * を表示");
        else
            lines << QStringLiteral("MC : 梁中央の曲げ検定比.")
                  << QStringLiteral("※ 検定比が1を超える場合は末尾に * を表示");
        break;
    default:
        break;
    }
    e.SetPrnFont(canvas, 0, bTw, bTh);
    for (int k = 0; k < lines.size(); ++k) canvas.TextOut(at(X), s.top + k * r, lines[k]);
    y += 16 * Tw;
}

// The three wall elevations of the wall list: a wall with an opening, a
// spandrel-and-hanging wall and a wall piece, with the marks of their
// opening parameters.
void PrnLegendWallKind(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int& y, int x0) {
    y += Th;
    const int top = y + 2 * Tw, bottom = top + 10 * Tw;
    auto at = [&](int k) { return x0 + k * Tw; };
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = e.PrnNormalLine;
    auto panel = [&](int l, int r, kv::TColor fill) {
        canvas.Brush.Style = kv::bsSolid;
        canvas.Brush.Color = fill;
        canvas.Rectangle(at(l), top, at(r), bottom);
    };
    auto hole = [&](int l, int t, int r, int b, kv::TColor fill) {
        canvas.Brush.Style = kv::bsSolid;
        canvas.Brush.Color = fill;
        canvas.Rectangle(l, t, r, b);
    };
    const int mh = canvas.TextHeight(QStringLiteral("B"));
    const int mw = canvas.TextWidth(QStringLiteral("B"));
    auto mark = [&](int cx, int cy, const QString& m) { canvas.TextOut(cx - mw / 2, cy - mh / 2, m); };
    auto title = [&](int k, const QString& t) {
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(at(k), top - 3 * Tw, t);
    };

    // A wall with one opening: B its width, C the wall below it, D its height.
    panel(8, 24, e.GrayColor);
    const int oTop = top + 4 * Tw, oBottom = oTop + 4 * Tw;
    hole(at(12), oTop, at(18), oBottom, kv::clWhite);
    title(13, QStringLiteral("開口壁"));
    canvas.Brush.Style = kv::bsClear;
    mark((at(12) + at(18)) / 2, bottom + 2 * Tw, QStringLiteral("B"));
    mark(at(8) - 3 * Tw / 2, (oBottom + bottom) / 2, QStringLiteral("C"));
    mark(at(8) - 3 * Tw / 2, (oTop + oBottom) / 2, QStringLiteral("D"));
    // Dimension lines of the opening's width, its height and the wall below.
    canvas.MoveTo(at(12), bottom + Tw / 2);
    canvas.LineTo(at(18), bottom + Tw / 2);
    canvas.MoveTo(at(8) - Tw / 2, oTop);
    canvas.LineTo(at(8) - Tw / 2, bottom);
    for (int ty : {oTop, oBottom, bottom}) {
        canvas.MoveTo(at(8) - Tw, ty);
        canvas.LineTo(at(8), ty);
    }

    // A spandrel and hanging wall: A the wall below the band, B above it.
    panel(30, 46, e.GrayColor);
    const int bTop = top + 2 * Tw, bBottom = top + 7 * Tw;
    hole(at(30), bTop, at(46), bBottom, kv::clWhite);
    title(32, QStringLiteral("コシ・タレ壁"));
    canvas.Brush.Style = kv::bsClear;
    mark(at(30) - 3 * Tw / 2, (bBottom + bottom) / 2, QStringLiteral("A"));
    mark(at(30) - 3 * Tw / 2, (top + bTop) / 2, QStringLiteral("B"));

    // A wall piece between openings: B its width.
    panel(52, 68, kv::clWhite);
    hole(at(56), top, at(62), bottom, e.GrayColor);
    title(56, QStringLiteral("方立て壁"));
    canvas.Brush.Style = kv::bsClear;
    mark((at(56) + at(62)) / 2, bottom + 2 * Tw, QStringLiteral("B"));
    canvas.MoveTo(at(56), bottom + Tw / 2);
    canvas.LineTo(at(62), bottom + Tw / 2);
    y += 16 * Tw;
}

} // namespace

bool IsInPrintArea(const TReportEngine& e, int x1, int y1, int top, int left, int y2, int x2) {
    auto inside = [&](int x, int y) { return left < x && x < e.PrnRight && top < y && y < e.PrnBottom; };
    return inside(x1, y1) || inside(x2, y2);
}

int PrnLegend(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0) {
    switch (job) {
    case 2:
        PrnTextLegend(
            canvas,
            {QStringLiteral("スラブの荷重伝達が一方向の場合は符号末尾に以下の記号で伝達方向をあらわす."),
             QStringLiteral("(X): X方向に伝達, (Y): Y方向に伝達, (短): 短辺方向に伝達.")},
            Tw, Th, y, x0);
        return 0;
    case 3:
        PrnTextLegend(canvas, {QStringLiteral("( X方向移動量, Y方向移動量, Z方向移動量 ). 単位 mm")}, Tw, Th,
                      y, x0);
        return 0;
    case 7:
        PrnLegendWallKind(e, canvas, Tw, Th, y, x0);
        return 0;
    case 20:
        PrnTextLegend(canvas,
                      {QStringLiteral("大梁の場合  < 追加荷重リスト番号 : 追加荷重に関するコメント >"),
                       QStringLiteral(
                           "小梁の場合  < 追加荷重リスト番号 : 追加荷重に関するコメント > ( 壁の重量 kN/m2 : "
                           "始端の距離-長さ )"),
                       QStringLiteral("片持ち床の場合  ( 片持ち床先端の荷重 kN/m )")},
                      Tw, Th, y, x0);
        return 0;
    case 21:
        PrnTextLegend(canvas, {QStringLiteral("節点位置に直接入力された荷重 ( 荷重のコメント ). 単位 kN")},
                      Tw, Th, y, x0);
        return 0;
    case 28:
        PrnTextLegend(canvas,
                      {QStringLiteral("耐力壁・壁梁の配置図. ") +
                       QStringLiteral("( ) 内は耐力壁・壁梁の識別番号（断面計算詳細出力に表示）をあらわす")},
                      Tw, Th, y, x0);
        return 0;
    case 32:
        PrnTextLegend(canvas, {QStringLiteral("常時荷重による耐力壁の軸力. 単位 kN")}, Tw, Th, y, x0);
        return 0;
    case 33:
        PrnTextLegend(canvas, {QStringLiteral("積雪荷重による耐力壁の軸力. 単位 kN")}, Tw, Th, y, x0);
        return 0;
    case 37: {
        QStringList lines{QStringLiteral("上段：最下階の耐力壁の基礎設計用の常時の軸力. 単位 kN")};
        if (BetaOpt[kBetaCaseDone] == 1 && BetaOpt[kBetaKind] == 1)
            lines << QStringLiteral("      ( ) 内は連続基礎による単位長さあたりの地反力. 単位 kN/m");
        else if (BetaOpt[kBetaCaseDone] == 1 && BetaOpt[kBetaKind] == 2)
            lines << QStringLiteral("      ( ) 内はべた基礎による単位面積あたりの地反力. 単位 kN/m2");
        lines << QStringLiteral("下段：最下階の耐力壁の地震時の支点反力. 単位 kN");
        PrnTextLegend(canvas, lines, Tw, Th, y, x0);
        return 0;
    }
    case 38:
        PrnTextLegend(
            canvas,
            {QStringLiteral("建物の偏心を考慮した地震時応力の補正係数. + G : 重心位置,  + L : 剛心位置")}, Tw,
            Th, y, x0);
        return 0;
    case 52:
        PrnTextLegend(canvas, {QStringLiteral("壁量に算入される耐力壁の長さ, ( ) 内は耐力壁の厚さ. 単位 mm")},
                      Tw, Th, y, x0);
        return 0;
    case 24:
    case 29:
    case 30:
    case 31:
    case 34:
    case 42:
    case 43:
    case 45: {
        PrnSketchLegend(e, canvas, job, Tw, Th, y, x0);
        ++e.PrnDone;
        const int frame = kv::Round(e.PrnFrameSize1 * PrnDrawScale) + 5 * Th + 2 * e.PrnAxisGap2;
        return e.PrnBottom < y + frame ? -1 : 0;
    }
    default:
        return 0;
    }
}

} // namespace kvw2
