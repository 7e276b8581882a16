// The symbol legends of the drawing jobs: a small sketch of a member, a
// wall or a frame panel with the value symbols where the drawings put them,
// and the explanation lines.  Sketch coordinates are in units u of the body
// font's character width from x0 and y1 = y0 + Th.
#include "common/FontAngle.h"
#include "model/Globals.h"
#include "report/FrameDraw.h"
#include "report/PrintForm.h"

#include <QStringList>
#include <cmath>

namespace kv6 {

namespace {

class TLegend {
public:
    TLegend(TPrintForm& form, kv::TCanvas& canvas, int x0, int y0, int Th, int Tw)
        : F(form), C(canvas), X0(x0), Y1(y0 + Th), Th(Th), u(Tw) {
        int h = 0, w = 0;
        F.SetPrnFont(C, 1, h, w);
        hs = h, ts = w;
        F.SetPrnFont(C, 0, h, w);
        Pen();
    }

    TPrintForm& F;
    kv::TCanvas& C;
    int X0, Y1, Th, u;
    int hs = 0, ts = 0;

    int X(double units) const { return X0 + static_cast<int>(std::lround(units * u)); }
    int Y(double units) const { return Y1 + static_cast<int>(std::lround(units * u)); }

    void Pen(int width = 0) {
        C.Pen = kv::TPen{kv::clBlack, width > 0 ? width : F.PrnNormalLine, kv::psSolid};
        C.Brush.Style = kv::bsClear;
    }
    void Line(int x1, int y1, int x2, int y2) {
        C.MoveTo(x1, y1);
        C.LineTo(x2, y2);
    }
    void Frame(int left, int top, int right, int bottom) {
        Pen();
        C.Rectangle(left, top, right, bottom);
    }
    // A grey wall panel between two vertical lines, with its centre line.
    void Wall(int left, int top, int right, int bottom, bool centre) {
        C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
        C.Brush = kv::TBrush{F.GrayColor, kv::bsSolid};
        C.Rectangle(left, top, right, bottom);
        Pen();
        if (centre) {
            const int c = (left + right) / 2;
            Line(c, top, c, bottom);
        }
    }
    // An outlined panel with both diagonals.
    void Brace(int left, int top, int right, int bottom) {
        Frame(left, top, right, bottom);
        Line(left, bottom, right, top);
        Line(left, top, right, bottom);
    }
    // A small-font label; turned labels read upward.
    void Label(int x, int y, const QString& text, bool turned = false) {
        int h = 0, w = 0;
        F.SetPrnFont(C, 1, h, w);
        C.Brush.Style = kv::bsClear;
        if (turned) kv::SetFontAngle(C.Font, 90);
        C.TextOut(x, y, text);
        if (turned) kv::SetFontAngle(C.Font, 0);
        F.SetPrnFont(C, 0, h, w);
    }
    // Explanation lines in the body font from (x, y), 1.2 Th apart.
    void Lines(int x, int y, const QStringList& lines) {
        const int step = static_cast<int>(std::lround(1.2 * Th));
        C.Brush.Style = kv::bsClear;
        for (int i = 0; i < lines.size(); ++i) C.TextOut(x, y + i * step, lines[i]);
    }
};

QString SnowLine() {
    return QStringLiteral("※ 多雪区域の場合は G+P+") + TPrintForm::GetSnowFactorStr(0) +
           QStringLiteral("S の値をあらわす");
}

QString LoadingLine() {
    return bStrDir ? QStringLiteral("※ 正荷重時および負荷重時の値をあらわす") : QStringLiteral("※ 正荷重時の値をあらわす");
}

void LegendCMQ(TLegend& g, int flag, int& y0) {
    const int left = g.X(8), right = g.X(25), top = g.Y(2), bottom = g.Y(15);
    g.Frame(left, top, right, bottom);
    if (flag == 0) {
        g.Label(g.X(10), top - g.hs - 4, QStringLiteral("CL"));
        g.Label(g.X(10), top + 4, QStringLiteral("QL"));
        g.Label(g.X(21), top - g.hs - 4, QStringLiteral("CR"));
        g.Label(g.X(21), top + 4, QStringLiteral("QR"));
        g.Label(g.X(15), top + 4, QStringLiteral("M0"));
        g.Lines(g.X(28), top,
                {QStringLiteral("CL : 梁左端のC(kN･m). CR : 梁右端のC(kN･m)"),
                 QStringLiteral("QL : 梁左端のQ0(kN). QR : 梁右端のQ0(kN)"), QStringLiteral("M0 : 梁中央のM0(kN･m)")});
    } else {
        g.Label(g.X(6) - 4, bottom - g.u, QStringLiteral("CD"), true);
        g.Label(g.X(8) + 4, bottom - g.u, QStringLiteral("QD"), true);
        g.Label(g.X(6) - 4, top + 4 * g.u, QStringLiteral("CU"), true);
        g.Label(g.X(8) + 4, top + 4 * g.u, QStringLiteral("QU"), true);
        g.Label(g.X(8) + 4, bottom - 5 * g.u, QStringLiteral("M0"), true);
        g.Lines(g.X(28), top,
                {QStringLiteral("CD : 柱下端のC(kN･m). CU : 柱上端のC(kN･m)"),
                 QStringLiteral("QD : 柱下端のQ0(kN). QU : 柱上端のQ0(kN)"), QStringLiteral("M0 : 柱中央のM0(kN･m)")});
    }
    y0 = g.Y(16);
}

void LegendModel(TLegend& g, int& y0) {
    const int left = g.X(12), right = g.X(31), top = g.Y(2), bottom = g.Y(15);
    g.Frame(left, top, right, bottom);
    const int dim = g.X(8);
    g.Line(dim, top, dim, bottom);
    g.Line(dim, top, dim + g.u, top);
    g.Line(dim, bottom, dim + g.u, bottom);
    g.Label(dim - 2 * g.ts, (top + bottom) / 2 - g.hs / 2, QStringLiteral("H"));
    // Rigid zones at the four corners.
    g.Pen(3 * g.F.PrnNormalLine);
    const int z = 2 * g.u;
    g.Line(left, top, left + z, top);
    g.Line(left, top, left, top + z);
    g.Line(right, top, right - z, top);
    g.Line(right, top, right, top + z);
    g.Line(left, bottom, left + z, bottom);
    g.Line(left, bottom, left, bottom - z);
    g.Line(right, bottom, right - z, bottom);
    g.Line(right, bottom, right, bottom - z);
    g.Pen();
    g.Label(left + g.ts, top + 4, QStringLiteral("LGL"));
    g.Label(right - 4 * g.ts, top - g.hs - 4, QStringLiteral("LGR"));
    g.Label(left + 8 * g.u, top + 4, QStringLiteral("φg"));
    g.Label(left + 4, bottom - g.ts, QStringLiteral("LCD"), true);
    g.Label(left - g.hs - 4, top + 4 * g.ts, QStringLiteral("LCU"), true);
    g.Label(left + 4, bottom - 5 * g.u, QStringLiteral("φc"), true);
    g.Lines(g.X(35), top,
            {QStringLiteral(" H  : 構造階高(mm)"), QStringLiteral("LGL : 梁左端の剛域長(mm). LGR : 梁右端の剛域長(mm)"),
             QStringLiteral("φg : 梁の曲げ剛性増大率"), QStringLiteral("LCD : 柱下端の剛域長(mm). LCU : 柱上端の剛域長(mm)"),
             QStringLiteral("φc : 柱の曲げ剛性増大率")});
    y0 = g.Y(16);
}

void LegendMoment(TLegend& g, int job, int& y0) {
    const int left = g.X(8), right = g.X(27), top = g.Y(2), bottom = g.Y(15);
    g.Frame(left, top, right, bottom);
    g.Label(left + g.ts, top + 4, QStringLiteral("MGL"));
    g.Label(right - 4 * g.ts, top - g.hs - 4, QStringLiteral("MGR"));
    g.Label(left + 8 * g.u, top + 4, QStringLiteral("MGC"));
    g.Label(left + 4, bottom - g.ts, QStringLiteral("MCD"), true);
    g.Label(left - g.hs - 4, top + 4 * g.ts, QStringLiteral("MCU"), true);
    g.Label(left + 4, bottom - 5 * g.u, QStringLiteral("MCC"), true);
    QStringList lines{QStringLiteral("MGL : 梁左端の曲げ(kN･m). MGR : 梁右端の曲げ(kN･m)"),
                      QStringLiteral("MGC : 梁中央の曲げ(kN･m)"),
                      QStringLiteral("MCD : 柱下端の曲げ(kN･m). MCU : 柱上端の曲げ(kN･m)"),
                      QStringLiteral("MCC : 柱中央の曲げ(kN･m)")};
    if (job == 39) lines << SnowLine();
    if (job == 47 || job == 49) lines << LoadingLine();
    g.Lines(g.X(31), top, lines);
    y0 = g.Y(16);
}

// The frame, wall panel and brace panel of the shear-type legends.
void ShearPanels(TLegend& g, int top, int bottom, bool centre) {
    g.Frame(g.X(8), top, g.X(65), bottom);
    g.Wall(g.X(27), top, g.X(46), bottom, centre);
    g.Brace(g.X(46), top, g.X(65), bottom);
}

int WallCentre(const TLegend& g) {
    return (g.X(27) + g.X(46)) / 2;
}

void LegendShear(TLegend& g, int job, int& y0) {
    const int top = g.Y(2), bottom = g.Y(15);
    ShearPanels(g, top, bottom, true);
    const int c = WallCentre(g);
    g.Label(g.X(8) + g.ts, top + 4, QStringLiteral("QGL"));
    g.Label(g.X(27) - 4 * g.ts, top - g.hs - 4, QStringLiteral("QGR"));
    g.Label(g.X(50), top + g.u, QStringLiteral("NBR"));
    g.Label(g.X(50), bottom - 3 * g.u, QStringLiteral("NBL"));
    g.Label(g.X(8) + 4, bottom - g.ts, QStringLiteral("QCD"), true);
    g.Label(g.X(8) - g.hs - 4, top + 4 * g.ts, QStringLiteral("QCU"), true);
    g.Label(g.X(8) + 4, bottom - 5 * g.u, QStringLiteral("NC"), true);
    g.Label(c - g.hs - 4, bottom - 5 * g.u, QStringLiteral("QW"), true);
    g.Label(c + 1, bottom - 5 * g.u, QStringLiteral("NW"), true);
    QStringList lines{QStringLiteral("QGL : 梁左端のせん断力(kN). QGR : 梁右端のせん断力(kN)"),
                      QStringLiteral("QCD : 柱下端のせん断力(kN). QCU : 柱上端のせん断力(kN). NC  : 柱の軸力(kN)"),
                      QStringLiteral("QW  : 耐震壁のせん断力(kN). NW  : 耐震壁の軸力(kN)"),
                      QStringLiteral("NBL : 左上がりブレースの軸力(kN). NBR : 右上がりブレースの軸力(kN)"),
                      QStringLiteral("※ 軸力が圧縮の場合は C、引張りの場合は T を数値末尾に表示")};
    if (job == 40) lines << SnowLine();
    if (job == 48 || job == 50) lines << LoadingLine();
    g.Lines(g.X(8), bottom + 2 * g.u, lines);
    y0 = g.Y(30);
}

void LegendRatioM(TLegend& g, int flag, int& y0) {
    const int left = g.X(6), right = g.X(25), top = g.Y(2), bottom = g.Y(15);
    g.Frame(left, top, right, bottom);
    g.Label(left + g.ts, top - g.hs - 4, QStringLiteral("RGL1"));
    g.Label(left + g.ts, top + 4, QStringLiteral("RGL2"));
    g.Label(right - 5 * g.ts, top - g.hs - 4, QStringLiteral("RGR1"));
    g.Label(right - 5 * g.ts, top + 4, QStringLiteral("RGR2"));
    g.Label(left + 8 * g.u, top + 4, QStringLiteral("RGC"));
    if (flag == 0) g.Label(left + 8 * g.u, top - g.hs - 4, QStringLiteral("DGC"));
    g.Label(left + 4, bottom - g.ts, QStringLiteral("RCD"), true);
    g.Label(left - g.hs - 4, top + 4 * g.ts, QStringLiteral("RCU"), true);
    g.Lines(g.X(29), top,
            {QStringLiteral("RGL1 : 梁左端の曲げ検定比. RGL2 : 梁左継手の曲げ検定比 (S･SRC)"),
             QStringLiteral("RGR1 : 梁右端の曲げ検定比. RGR2 : 梁右継手の曲げ検定比 (S･SRC)"),
             flag == 0 ? QStringLiteral("RGC  : 梁中央の曲げ検定比. DGC  : 最大たわみ量/スパン長")
                       : QStringLiteral("RGC  : 梁中央の曲げ検定比"),
             QStringLiteral("RCD  : 柱下端の曲げ検定比. RCU  : 柱上端の曲げ検定比"),
             flag == 0 ? QStringLiteral("※ 検定比が1を超える場合, たわみ量が1/250を超える場合は末尾に * を表示")
                       : QStringLiteral("※ 検定比が1を超える場合は末尾に * を表示")});
    y0 = g.Y(16);
}

void LegendRatioQ(TLegend& g, int flag, int& y0) {
    const int top = g.Y(2), bottom = g.Y(15);
    ShearPanels(g, top, bottom, false);
    g.Label(g.X(8) + g.ts, top - g.hs - 4, QStringLiteral("RGL1"));
    g.Label(g.X(8) + g.ts, top + 4, QStringLiteral("RGL2"));
    g.Label(g.X(27) - 5 * g.ts, top - g.hs - 4, QStringLiteral("RGR1"));
    g.Label(g.X(27) - 5 * g.ts, top + 4, QStringLiteral("RGR2"));
    g.Label(g.X(16), top + 4, QStringLiteral("RGC"));
    if (flag == 1) {
        g.Label(g.X(36), bottom - 7 * g.u, QStringLiteral("RW"));
        g.Label(g.X(55), bottom - 8 * g.u, QStringLiteral("RBT"));
        g.Label(g.X(55), bottom - 6 * g.u + 4, QStringLiteral("RBC"));
    }
    g.Label(g.X(8) + 4, bottom - g.ts, QStringLiteral("RCD"), true);
    g.Label(g.X(8) - g.hs - 4, top + 4 * g.ts, QStringLiteral("RCU"), true);
    g.Lines(g.X(8), bottom + 2 * g.u,
            {QStringLiteral("RGL1 : 梁左端のせん断に関する検定比. RGL2 : 梁左継手のせん断に関する検定比 (S･SRC)"),
             QStringLiteral("RGC : 梁中央のせん断に関する検定比"),
             QStringLiteral("RCD : 柱下端のせん断に関する検定比. RCU : 柱上端のせん断に関する検定比"),
             QStringLiteral("RW  : 耐震壁のせん断に関する検定比"),
             QStringLiteral("RBT : ブレースの引張軸力に関する検定比. RBC : ブレースの圧縮軸力に関する検定比")});
    y0 = g.Y(28);
}

} // namespace

void PrnLegendSketch(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw) {
    TLegend g(form, canvas, x0, y0, Th, Tw);
    switch (nJob) {
    case 28: LegendCMQ(g, 0, y0); break;
    case 29: LegendCMQ(g, 1, y0); break;
    case 36: LegendModel(g, y0); break;
    case 39: case 41: case 43: case 47: case 49: LegendMoment(g, nJob, y0); break;
    case 40: case 42: case 44: case 48: case 50: LegendShear(g, nJob, y0); break;
    case 61: LegendRatioM(g, 0, y0); break;
    case 63: case 66: LegendRatioM(g, 1, y0); break;
    case 62: LegendRatioQ(g, 0, y0); break;
    case 64: case 67: LegendRatioQ(g, 1, y0); break;
    default: break;
    }
    g.Pen();
}

} // namespace kv6
