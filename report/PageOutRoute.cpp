// Section "2.2.3 計算ルート" of job 13: the calculation route flowcharts of
// RC/SRC and steel buildings with the chosen route drawn in black and the
// others dimmed, and the route judgement tables (which route each item
// allows) from the stress stage's RouteJudge and RouteJudge2.
//
// Chart positions are report columns (x0 + n * Tw); vertical sizes are
// multiples of the cell width Tw, so the chart keeps its proportions.
#include "common/TextNumbers.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "report/PrintForm.h"

#include <QString>
#include <bit>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace kv6 {

namespace {

// Owner of a chart element: a route column, the box shared by columns 2
// and 3 of the steel chart, a sub-route, or nobody (never dimmed).
enum TRouteOwner : int {
    kOwnNever = -1,
    kOwnAlways = 0,
    kOwnCol1 = 1,
    kOwnCol2 = 2,
    kOwnCol3 = 3,
    kOwnCol23 = 4,
    kOwnSub11 = 11, // steel 1-1 (code 1)
    kOwnSub12 = 12, // steel 1-2 (code 2)
    kOwnSub21 = 21, // RC 2-1 (code 3)
    kOwnSub22 = 22, // RC 2-2 (code 4)
    kOwnSub23 = 23, // RC 2-3 (code 5)
};

// Left, right and centre column of the three route columns.
constexpr int kColLeft[4] = {0, 4, 33, 62};
constexpr int kColRight[4] = {0, 28, 57, 86};
constexpr int kColCentre[4] = {0, 16, 45, 74};

// The highlighted route column of a route code.
int RouteColumnOf(int code, bool steel) {
    if (code == 1 || (steel && code == 2)) return 1;
    if (code == 6) return 3;
    return 2;
}

// Draws the elements of one chart, each in black with the pen in force
// when its owner is highlighted, otherwise dimmed: texts in the grey of
// the print settings, boxes and lines with a 1-pixel dotted pen, after
// which the pen is the normal solid line again.
class TRouteChart {
public:
    TRouteChart(kv::TCanvas& canvas, int x0, int Tw, int code, bool steel, kv::TColor gray, int normalLine)
        : C(canvas), X0(x0), U(Tw), Code(code), Hi(RouteColumnOf(code, steel)), Gray(gray),
          NormalLine(normalLine) {}

    int X(double col) const { return X0 + static_cast<int>(std::lround(col * U)); }

    bool Lit(int owner) const {
        switch (owner) {
        case kOwnAlways:
            return true;
        case kOwnCol1:
        case kOwnCol2:
        case kOwnCol3:
            return owner == Hi;
        case kOwnCol23:
            return Hi == 2 || Hi == 3;
        case kOwnSub11:
            return Code == 1;
        case kOwnSub12:
            return Code == 2;
        case kOwnSub21:
            return Code == 3;
        case kOwnSub22:
            return Code == 4;
        case kOwnSub23:
            return Code == 5;
        default:
            return false;
        }
    }

    void Text(int owner, double col, int y, const QString& text) {
        C.Brush.Style = kv::bsClear;
        C.Font.Color = Lit(owner) ? kv::clBlack : Gray;
        C.TextOut(X(col), y, text);
        C.Font.Color = kv::clBlack;
    }
    // A text on a line (sub-route labels): the line is cleared behind it.
    void Label(int owner, double col, int y, const QString& text) {
        C.Brush.Style = kv::bsSolid;
        C.Brush.Color = kv::clWhite;
        C.Font.Color = Lit(owner) ? kv::clBlack : Gray;
        C.TextOut(X(col), y, text);
        C.Font.Color = kv::clBlack;
        C.Brush.Style = kv::bsClear;
    }
    void Box(int owner, double col1, double col2, int top, int height) {
        Styled(owner, [&] {
            C.Brush.Style = kv::bsClear;
            C.Rectangle(X(col1), top, X(col2), top + height * U);
        });
    }
    void VLine(int owner, double col, int y1, int y2) {
        Styled(owner, [&] {
            C.MoveTo(X(col), y1);
            C.LineTo(X(col), y2);
        });
    }
    void HLine(int owner, double col1, double col2, int y) {
        Styled(owner, [&] {
            C.MoveTo(X(col1), y);
            C.LineTo(X(col2), y);
        });
    }
    // A route column's box from its left to its right edge.
    void ColumnBox(int col, int top, int height) { Box(col, kColLeft[col], kColRight[col], top, height); }
    // 4 Tw of line at the centre of each column listed, from y; y moves on.
    void Connect(int& y, std::initializer_list<int> cols) {
        for (int c : cols) VLine(c, kColCentre[c], y, y + 4 * U);
        y += 4 * U;
    }
    // Texts in a box: the first at top + Tw, the others fp apart.
    void BoxTexts(int owner, double col, int top, int fp, std::initializer_list<QString> texts) {
        int y = top + U;
        for (const QString& t : texts) {
            Text(owner, col, y, t);
            y += fp;
        }
    }
    // A start or end box of a route column, its text at left + 10.
    void TerminalBox(int col, int top, const QString& text) {
        ColumnBox(col, top, 4);
        Text(col, kColLeft[col] + 10, top + U, text);
    }
    // The route heads at yh and the start boxes below them, joined on to
    // what follows; returns the y where the chart goes on.
    int Heads(int yh) {
        for (int c = 1; c <= 3; ++c) Text(c, kColLeft[c] + 9, yh, QStringLiteral("ルート%1").arg(c));
        int y = yh + 3 * U;
        for (int c = 1; c <= 3; ++c) TerminalBox(c, y, QStringLiteral("開始"));
        y += 4 * U;
        Connect(y, {1, 2, 3});
        return y;
    }

private:
    template <class F> void Styled(int owner, F draw) {
        if (Lit(owner)) {
            draw();
            return;
        }
        C.Pen.Style = kv::psDot;
        C.Pen.Width = 1;
        draw();
        C.Pen = kv::TPen{kv::clBlack, NormalLine, kv::psSolid};
    }

    kv::TCanvas& C;
    int X0, U, Code, Hi;
    kv::TColor Gray;
    int NormalLine;
};

const QString kNote1 =
    QStringLiteral("(1) 自重・地震力等により建物の各部に生じる応力度が許容応力度以内であることを確認する");
const QString kNote2 = QStringLiteral("(2) 設計者が別途検討することにより1/120に緩和することができる");
const QString kNote3 = QStringLiteral("(3) 設計者が別途検討する必要がある");
const QString kNote4 = QStringLiteral("(4) 保有耐力仕口部・継手部・横補剛についてはプログラム内で検討する");

float RouteValueOf(int d, int i) {
    return std::bit_cast<float>(RouteJudge[static_cast<size_t>(d)][static_cast<size_t>(i)]);
}

// Toward zero; 0 for a value that is no number, the ends beyond the range.
int RouteTrunc(float v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2.0e9f) return 2000000000;
    if (v <= -2.0e9f) return -2000000000;
    return static_cast<int>(std::trunc(v));
}

// "1/" and the truncated denominator of a drift angle, "1/9999" from 10000.
QString DriftText(float v) {
    const int n = DriftDenominator(v);
    return n >= 10000 ? QStringLiteral("1/9999") : QStringLiteral("1/") + QString::asprintf("%4d", n);
}

QString RealText(const char* format, float v) {
    return QString::asprintf(format, static_cast<double>(v));
}

struct TRouteRow {
    const char* Text;
    int Value;  // item of RouteJudge printed as the value
    int Mark;   // item of RouteJudge2 whose marks are printed
    int Format; // 0 "%6.2f", 1 "%6.3f", 2 drift, 3 truncated "%3d"
};

constexpr TRouteRow kRowsRC[] = {
    {" 建物の高さ(m)       ≦ 20     ", 0, 0, 0},   {" 壁量①/(Z･AiΣWi)   ≧ 1.0    ", 5, 5, 1},
    {" 壁量①/(Z･AiΣWi)   ≧ 0.75   ", 6, 6, 1},     {" 壁量②/(Z･AiΣWi)   ≧ 1.0    ", 7, 7, 1},
    {" 層間変形角          ≦ 1/200  ", 8, 8, 2},   {" 層間変形角(緩和規定)≦ 1/120  ", 9, 9, 2},
    {" 剛性率              ≧ 0.60   ", 10, 10, 1}, {" 偏心率              ≦ 0.15   ", 11, 11, 1},
};

constexpr TRouteRow kRowsS[] = {
    {" 地上階数            ≦ 3      ", 1, 1, 3},   {" 地上階数            ≦ 2      ", 1, 12, 3},
    {" 建物の高さ(m)       ≦ 13     ", 0, 0, 0},   {" 軒の高さ(m)         ≦ 9      ", 2, 2, 0},
    {" スパン長(m)         ≦ 6      ", 3, 3, 0},   {" スパン長(m)         ≦ 12     ", 3, 13, 0},
    {" 標準層せん断力係数  ≧ 0.3    ", 4, 4, 0},   {" 層間変形角          ≦ 1/200  ", 8, 8, 2},
    {" 層間変形角(緩和規定)≦ 1/120  ", 9, 9, 2},   {" 剛性率              ≧ 0.60   ", 10, 10, 1},
    {" 偏心率              ≦ 0.15   ", 11, 11, 1},
};

QString RowValue(int d, const TRouteRow& r) {
    const float v = RouteValueOf(d, r.Value);
    switch (r.Format) {
    case 0:
        return RealText("%6.2f", v);
    case 1:
        return RealText("%6.3f", v);
    case 2:
        return DriftText(v);
    default:
        return QString::asprintf("%3d", RouteTrunc(v));
    }
}

// The text pitch of the charts, Trunc(1.2 * Th).
int RouteTextPitch(int Th) {
    return static_cast<int>(std::trunc(1.2 * Th));
}

// What precedes a chart: the section title when asked, the route line(s)
// (y0 ends on the last of them) and the bold pen of the boxes.
void RouteChartHead(TPrintForm& form, kv::TCanvas& canvas, int code, bool steel, int nDir, bool title, int x0,
                    int& y0, int Th, int Tw) {
    if (title) form.PrnTitle(canvas, QStringLiteral("2.2.3 計算ルート"), 3, 1, 1, x0, y0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
    canvas.Font.Color = kv::clBlack;
    const QString name = TPrintForm::RouteName(code, steel);
    if (nDir != 1) canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("X方向の計算ルート : ") + name);
    if (nDir == 2) y0 += RouteTextPitch(Th);
    if (nDir != 0) canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("Y方向の計算ルート : ") + name);
    canvas.Pen = kv::TPen{kv::clBlack, form.PrnBoldLine, kv::psSolid};
}

} // namespace

QString TPrintForm::RouteName(int nCode, bool bSteel) {
    switch (nCode) {
    case 1:
        return bSteel ? QStringLiteral("ルート1-1") : QStringLiteral("ルート1");
    case 2:
        if (bSteel) return QStringLiteral("ルート1-2");
        break;
    case 3:
        return bSteel ? QStringLiteral("ルート2") : QStringLiteral("ルート2-1");
    case 4:
        if (!bSteel) return QStringLiteral("ルート2-2");
        break;
    case 5:
        if (!bSteel) return QStringLiteral("ルート2-3");
        break;
    default:
        break;
    }
    return QStringLiteral("ルート3");
}

QString TPrintForm::RouteMarkText(int nMark) {
    switch (nMark) {
    case 1:
        return QStringLiteral("○");
    case -1:
        return QStringLiteral("×");
    case 2:
        return QStringLiteral("△");
    case 0:
        return QStringLiteral("－");
    default:
        return QStringLiteral("　");
    }
}

void TPrintForm::PrintRouteFlowRC(kv::TCanvas& canvas, int nCode, int nDir, bool bSRC, bool bTitle, int x0,
                                  int& y0, int LineSpace, int Th, int Tw) {
    const int fp = RouteTextPitch(Th);
    RouteChartHead(*this, canvas, nCode, false, nDir, bTitle, x0, y0, Th, Tw);
    TRouteChart ch(canvas, x0, Tw, nCode, false, GrayColor, PrnNormalLine);
    const int U = Tw;

    // Heads, start boxes.
    int y = ch.Heads(y0 + 3 * Th);
    // The allowable stress calculation, common to every route.
    ch.Box(kOwnAlways, 4, 86, y, 4);
    ch.Text(kOwnAlways, 39, y + U, QStringLiteral("許容応力度計算(1)"));
    y += 4 * U;
    ch.Connect(y, {1, 2, 3});
    // Drift of routes 2 and 3; route 1 passes by.
    ch.VLine(kOwnCol1, kColCentre[1], y, y + 7 * U);
    for (int c = 2; c <= 3; ++c) {
        ch.ColumnBox(c, y, 7);
        ch.BoxTexts(c, kColLeft[c] + 1, y, fp,
                    {QStringLiteral("層間変形角の確認"), QStringLiteral("層間変形角 ≦ 1/200(2)")});
    }
    y += 7 * U;
    ch.Connect(y, {1, 2, 3});
    // The check of each route.
    for (int c = 1; c <= 3; ++c) ch.ColumnBox(c, y, 11);
    if (bSRC)
        ch.BoxTexts(kOwnCol1, kColLeft[1] + 1, y, fp,
                    {QStringLiteral("壁量の確認"), QStringLiteral("Σ2.5Aw+Σ1.0Ac+"),
                     QStringLiteral("Σ0.7Aw'"), QStringLiteral("≧ Z･W･Ai/α")});
    else
        ch.BoxTexts(
            kOwnCol1, kColLeft[1] + 1, y, fp,
            {QStringLiteral("壁量の確認"), QStringLiteral("Σ2.5Aw+Σ0.7Ac"), QStringLiteral("≧ Z･W･Ai/α")});
    ch.BoxTexts(kOwnCol2, kColLeft[2] + 1, y, fp,
                {QStringLiteral("剛性率･偏心率の確認"), QStringLiteral("剛性率 ≧ 0.6"),
                 QStringLiteral("偏心率 ≦ 0.15")});
    ch.Text(kOwnCol3, kColLeft[3] + 1, y + U + fp, QStringLiteral("保有水平耐力の確認"));
    y += 11 * U;
    ch.Connect(y, {1, 2, 3});
    // Routes 1 and 3 end; route 2 goes on to its three sub-routes.
    ch.TerminalBox(1, y, QStringLiteral("終了"));
    ch.TerminalBox(3, y, QStringLiteral("終了"));
    const int J = y + 12 * U;
    ch.VLine(kOwnCol2, 45, y, J);
    ch.HLine(kOwnSub21, 25, 45, J);
    ch.HLine(kOwnSub23, 45, 65, J);
    const int subs[3] = {kOwnSub21, kOwnSub22, kOwnSub23};
    for (int i = 0; i < 3; ++i) ch.VLine(subs[i], 25 + 20 * i, J, J + 6 * U);
    for (int i = 0; i < 3; ++i) ch.Label(subs[i], 24 + 20 * i, J + 2 * U, QStringLiteral("2-%1").arg(i + 1));
    y = J + 6 * U;
    ch.Box(kOwnSub21, 16, 34, y, 11);
    ch.Box(kOwnSub22, 36, 54, y, 11);
    ch.Box(kOwnSub23, 56, 74, y, 11);
    if (bSRC) {
        ch.BoxTexts(kOwnSub21, 17, y, fp,
                    {QStringLiteral("壁量の確認"), QStringLiteral("Σ2.5Aw+Σ1.0Ac+"),
                     QStringLiteral("Σ0.7Aw'"), QStringLiteral("≧ 0.75Z･W･Ai/α")});
        ch.BoxTexts(
            kOwnSub22, 37, y, fp,
            {QStringLiteral("壁量の確認"), QStringLiteral("Σ2.0Aw+Σ2.0Ac"), QStringLiteral("≧ W･Ai/α")});
    } else {
        ch.BoxTexts(kOwnSub21, 17, y, fp,
                    {QStringLiteral("壁量の確認"), QStringLiteral("Σ2.5Aw+Σ0.7Ac"),
                     QStringLiteral("≧ 0.75Z･W･Ai/α")});
        ch.BoxTexts(
            kOwnSub22, 37, y, fp,
            {QStringLiteral("壁量の確認"), QStringLiteral("Σ1.8Aw+Σ1.8Ac"), QStringLiteral("≧ W･Ai/α")});
    }
    ch.BoxTexts(kOwnSub23, 57, y, fp, {QStringLiteral("部材の靭性の確認")});
    y += 11 * U;
    for (int i = 0; i < 3; ++i) ch.VLine(subs[i], 25 + 20 * i, y, y + 4 * U);
    y += 4 * U;
    ch.Box(kOwnCol2, 16, 74, y, 4);
    ch.Text(kOwnCol2, 43, y + U, QStringLiteral("終了"));
    y += 4 * U;

    // Notes.
    y += 4 * U;
    canvas.TextOut(x0 + 4 * Tw, y, kNote1);
    y += fp;
    ch.Text(nCode == 1 ? kOwnNever : kOwnAlways, 4, y, kNote2);
    canvas.Pen = kv::TPen{kv::clBlack, PrnNormalLine, kv::psSolid};
    canvas.Font.Color = kv::clBlack;
    y0 = y + LineSpace;
}

void TPrintForm::PrintRouteFlowS(kv::TCanvas& canvas, int nCode, int nDir, bool bTitle, int x0, int& y0,
                                 int LineSpace, int Th, int Tw) {
    const int fp = RouteTextPitch(Th);
    RouteChartHead(*this, canvas, nCode, true, nDir, bTitle, x0, y0, Th, Tw);
    TRouteChart ch(canvas, x0, Tw, nCode, true, GrayColor, PrnNormalLine);
    const int U = Tw;

    int y = ch.Heads(y0 + 3 * Th);
    // Allowable stresses: route 1 with C0 at least 0.3; routes 2 and 3 share one box.
    ch.ColumnBox(1, y, 6);
    ch.BoxTexts(kOwnCol1, kColLeft[1] + 1, y, fp,
                {QStringLiteral("C0≧0.3として"), QStringLiteral("許容応力度計算(1)")});
    ch.Box(kOwnCol23, 33, 86, y, 6);
    ch.Text(kOwnCol23, 51, y + U, QStringLiteral("許容応力度計算(1)"));
    y += 6 * U;
    ch.Connect(y, {1, 2, 3});
    // Brace ends of route 1, drift of routes 2 and 3.
    ch.ColumnBox(1, y, 7);
    ch.BoxTexts(kOwnCol1, kColLeft[1] + 1, y, fp,
                {QStringLiteral("ブレース端部の"), QStringLiteral("破断防止(3)")});
    for (int c = 2; c <= 3; ++c) {
        ch.ColumnBox(c, y, 7);
        ch.BoxTexts(c, kColLeft[c] + 1, y, fp,
                    {QStringLiteral("層間変形角の確認"), QStringLiteral("層間変形角 ≦ 1/200(2)")});
    }
    y += 7 * U;
    ch.Connect(y, {1, 2, 3});
    // Rigidity and eccentricity of route 2, capacity of route 3.
    ch.VLine(kOwnCol1, kColCentre[1], y, y + 9 * U);
    for (int c = 2; c <= 3; ++c) ch.ColumnBox(c, y, 9);
    ch.BoxTexts(kOwnCol2, kColLeft[2] + 1, y, fp,
                {QStringLiteral("剛性率･偏心率の確認"), QStringLiteral("剛性率 ≧ 0.6"),
                 QStringLiteral("偏心率 ≦ 0.15")});
    ch.Text(kOwnCol3, kColLeft[3] + 1, y + U + fp, QStringLiteral("保有水平耐力の確認"));
    y += 9 * U;
    ch.Connect(y, {1, 2, 3});
    // The further checks of route 2.
    ch.VLine(kOwnCol1, kColCentre[1], y, y + 12 * U);
    ch.VLine(kOwnCol3, kColCentre[3], y, y + 12 * U);
    ch.Box(kOwnCol2, 30, 60, y, 12);
    ch.BoxTexts(kOwnCol2, 31, y, fp,
                {QStringLiteral("ブレースのβによる応力割増し"), QStringLiteral("ブレース端部の破断防止(3)"),
                 QStringLiteral("局部座屈等の防止(4)"), QStringLiteral("柱脚の破断防止(3)")});
    y += 12 * U;
    ch.Connect(y, {1, 2, 3});
    // Route 1 splits into 1-1 and 1-2.
    const int M = y;
    ch.VLine(kOwnSub11, 16, M, M + 8 * U);
    ch.HLine(kOwnSub12, 16, 31, M);
    ch.VLine(kOwnSub12, 31, M, M + 8 * U);
    ch.VLine(kOwnCol2, 45, M, M + 8 * U);
    ch.VLine(kOwnCol3, 74, M, M + 8 * U);
    ch.Label(kOwnSub11, 12, M + 3 * U, QStringLiteral("1-1"));
    ch.Label(kOwnSub12, 30, M + 3 * U, QStringLiteral("1-2"));
    y = M + 8 * U;
    ch.Box(kOwnSub12, 20, 42, y, 11);
    ch.BoxTexts(kOwnSub12, 21, y, fp,
                {QStringLiteral("偏心率の確認"), QStringLiteral("偏心率 ≦ 0.15"),
                 QStringLiteral("局部座屈等の防止(4)"), QStringLiteral("柱脚の破断防止(3)")});
    ch.VLine(kOwnSub11, 16, y, y + 11 * U);
    ch.VLine(kOwnCol2, 45, y, y + 11 * U);
    ch.VLine(kOwnCol3, 74, y, y + 11 * U);
    y += 11 * U;
    ch.VLine(kOwnSub11, 16, y, y + 4 * U);
    ch.VLine(kOwnSub12, 31, y, y + 4 * U);
    ch.VLine(kOwnCol2, 45, y, y + 4 * U);
    ch.VLine(kOwnCol3, 74, y, y + 4 * U);
    y += 4 * U;
    // One end for every route.
    ch.Box(kOwnAlways, 4, 86, y, 4);
    ch.Text(kOwnAlways, 43, y + U, QStringLiteral("終了"));
    y += 4 * U;

    // Notes.
    y += 4 * U;
    canvas.TextOut(x0 + 4 * Tw, y, kNote1);
    y += fp;
    ch.Text(nCode == 1 || nCode == 2 ? kOwnNever : kOwnAlways, 4, y, kNote2);
    y += fp;
    ch.Text(nCode == 6 ? kOwnNever : kOwnAlways, 4, y, kNote3);
    y += fp;
    ch.Text(nCode == 2 || nCode == 3 ? kOwnAlways : kOwnNever, 4, y, kNote4);
    canvas.Pen = kv::TPen{kv::clBlack, PrnNormalLine, kv::psSolid};
    canvas.Font.Color = kv::clBlack;
    y0 = y + LineSpace;
}

void TPrintForm::PrintRouteTableRC(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th,
                                   int Tw) {
    PrintRouteTable(canvas, d, false, x0, y0, LineSpace, Th, Tw);
}

void TPrintForm::PrintRouteTableS(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th,
                                  int Tw) {
    PrintRouteTable(canvas, d, true, x0, y0, LineSpace, Th, Tw);
}

void TPrintForm::PrintRouteTable(kv::TCanvas& canvas, int d, bool bSteel, int x0, int& y0, int LineSpace,
                                 int Th, int Tw) {
    const int rp = static_cast<int>(std::trunc(1.25 * Th));
    auto at = [&](double col, int y, const QString& text) {
        canvas.TextOut(x0 + static_cast<int>(std::lround(col * Tw)), y, text);
    };
    auto line = [&](double c1, int ya, double c2, int yb) {
        canvas.MoveTo(x0 + static_cast<int>(std::lround(c1 * Tw)), ya);
        canvas.LineTo(x0 + static_cast<int>(std::lround(c2 * Tw)), yb);
    };
    canvas.Brush.Style = kv::bsClear;
    canvas.Font.Color = kv::clBlack;
    canvas.Pen = kv::TPen{kv::clBlack, PrnNormalLine, kv::psSolid};
    // Route slots of the mark columns: RC 1, 2-1, 2-2, 2-3; steel 1-1, 1-2, 2.
    const int slotsRC[4] = {0, 1, 2, 3};
    const int slotsS[3] = {0, 4, 1};
    const int* slotOf = bSteel ? slotsS : slotsRC;
    const int nSlots = bSteel ? 3 : 4;
    const int right = bSteel ? 61 : 67;
    auto marks = [&](int item, int y) {
        for (int k = 0; k < nSlots; ++k)
            at(45 + 6 * k, y,
               RouteMarkText(RouteJudge2[static_cast<size_t>(d)][static_cast<size_t>(item)]
                                        [static_cast<size_t>(slotOf[k])]));
    };

    y0 += LineSpace;
    at(4, y0, d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向"));
    y0 += LineSpace;
    const int T = y0;
    y0 += Th / 2;
    at(13, y0, QStringLiteral("項目と制限値"));
    at(36, y0, QStringLiteral("該当値"));
    at(bSteel ? 47 : 50, y0, QStringLiteral("計算ルート"));
    const int H1 = y0 + rp;
    y0 += Th + Th / 2;
    if (bSteel) {
        at(44, y0, QStringLiteral("1-1"));
        at(50, y0, QStringLiteral("1-2"));
        at(57, y0, QStringLiteral("2"));
    } else {
        at(45, y0, QStringLiteral("１"));
        at(50.5, y0, QStringLiteral("2-1"));
        at(56.5, y0, QStringLiteral("2-2"));
        at(62.5, y0, QStringLiteral("2-3"));
    }
    const int H2 = y0 + rp;
    y0 += Th + Th / 2;
    bool first = true;
    auto rows = [&](const auto& table) {
        for (const TRouteRow& r : table) {
            if (!first) y0 += LineSpace;
            first = false;
            at(3, y0, QString::fromUtf8(r.Text));
            at(36, y0, RowValue(d, r));
            marks(r.Mark, y0);
        }
    };
    if (bSteel)
        rows(kRowsS);
    else
        rows(kRowsRC);
    const int H3 = y0 + rp;
    y0 += Th + Th / 2;
    at(3, y0, QStringLiteral(" 総合判定                      "));
    marks(15, y0);
    const int B = y0 + rp;
    for (int yl : {T, H2, H3, B}) line(3, yl, right, yl);
    line(43, H1, right, H1);
    for (int c : {3, 35, 43, right}) line(c, T, c, B);
    for (int k = 1; k < nSlots; ++k) line(43 + 6 * k, H1, 43 + 6 * k, B);
    y0 += LineSpace;
    PrnDone = static_cast<int16_t>(PrnDone + 1);
}

} // namespace kv6
