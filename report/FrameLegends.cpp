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

// Places and draws one legend on the canvas. A sketch function measures out its corners with X()
// and Y(), draws outlines, panels and lines, then sets the symbols with Label() and the
// explanation with Lines(), and finally takes the new y0 from Y() at a fixed number of units. The
// helpers share the canvas state: the shape helpers end with a thin black pen and a clear brush,
// and Label() ends with the body font. A helper that changes pen, brush or font has to put it
// back, because the next one draws with what it finds.
class TLegend {
public:
    // The origin is fixed here, one line height below the y0 passed in, so a sketch may overwrite
    // the caller's y0 later without moving its own coordinates. With y0 100, Th 20 and Tw 10, Y1
    // is 120 and Y(16) is 280.
    TLegend(TPrintForm& form, kv::TCanvas& canvas, int x0, int y0, int Th, int Tw)
        : F(form), C(canvas), X0(x0), Y1(y0 + Th), Th(Th), u(Tw) {
        int h = 0, w = 0;
        // The small font is selected just to read its height and width for placing labels. The
        // body font must be selected again afterwards, since Lines() and the titles write with
        // whatever font is current.
        F.SetPrnFont(C, 1, h, w);
        hs = h, ts = w;
        F.SetPrnFont(C, 0, h, w);
        Pen();
    }

    TPrintForm& F;
    kv::TCanvas& C;
    // Pixel origin of the sketch, the body font's line height, and the unit u, which is the body
    // font's character width and scales both directions.
    int X0, Y1, Th, u;
    // Height and character width of the small font in pixels. Label positions mix these with u so
    // that a label clears a line whatever the ratio of the two fonts.
    int hs = 0, ts = 0;

    // Each coordinate is rounded on its own from the origin, so rounding errors do not add up
    // across a sketch. With X0 100 and u 10, X(8) is 180 and X(27) is 370.
    int X(double units) const { return X0 + static_cast<int>(std::lround(units * u)); }
    int Y(double units) const { return Y1 + static_cast<int>(std::lround(units * u)); }

    // Width 0 stands for the form's normal line width. The brush is cleared as well, so this call
    // also ends a grey or white fill; without that the next rectangle would be painted over
    // instead of outlined.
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
        // The pen and brush are set directly because Pen() would clear the fill. Pen() follows the
        // rectangle, so the centre line and all later shapes are drawn without the grey brush.
        C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
        C.Brush = kv::TBrush{F.GrayColor, kv::bsSolid};
        C.Rectangle(left, top, right, bottom);
        Pen();
        if (centre) {
            // Integer halving of the pixel sum. WallCentre() repeats the same calculation, and the
            // two must stay equal or the labels beside the line shift against it.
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
        // The angle is set after the small font is selected and taken back before the body font
        // returns, so the turn applies to this one text. A turned label starts at its lower end,
        // so y is the bottom of the word.
        if (turned) kv::SetFontAngle(C.Font, 90);
        C.TextOut(x, y, text);
        if (turned) kv::SetFontAngle(C.Font, 0);
        F.SetPrnFont(C, 0, h, w);
    }
    // Explanation lines in the body font from (x, y), 1.2 Th apart.
    void Lines(int x, int y, const QStringList& lines) {
        // The step is rounded once and multiplied, which keeps the spacing even: Th 20 gives 24,
        // and a fifth line starts 96 pixels below the first. The height used is not returned; each
        // legend reserves it through its own y0, so added lines may need a larger unit there.
        const int step = static_cast<int>(std::lround(1.2 * Th));
        C.Brush.Style = kv::bsClear;
        for (int i = 0; i < lines.size(); ++i) C.TextOut(x, y + i * step, lines[i]);
    }
};

// The factor text goes straight before the S, so a factor of 0.7 reads G+P+0.7S.
QString SnowLine() {
    return QStringLiteral("※ 多雪区域の場合は G+P+") + TPrintForm::GetSnowFactorStr(0) +
           QStringLiteral("S の値をあらわす");
}

// The wording follows bStrDir, the same switch that makes jobs 47-50 print the negative loading
// after the positive one, so the note names both signs when both are drawn.
QString LoadingLine() {
    return bStrDir ? QStringLiteral("※ 正荷重時および負荷重時の値をあらわす") : QStringLiteral("※ 正荷重時の値をあらわす");
}

// Flag 0 labels the girder of job 28, flag 1 the column of job 29, on the same 17 by 13 unit
// frame.
void LegendCMQ(TLegend& g, int flag, int& y0) {
    const int left = g.X(8), right = g.X(25), top = g.Y(2), bottom = g.Y(15);
    g.Frame(left, top, right, bottom);
    if (flag == 0) {
        // A label above a beam line is raised by its own height plus 4 pixels, one below it is
        // lowered by 4, so neither touches the line.
        g.Label(g.X(10), top - g.hs - 4, QStringLiteral("CL"));
        g.Label(g.X(10), top + 4, QStringLiteral("QL"));
        g.Label(g.X(21), top - g.hs - 4, QStringLiteral("CR"));
        g.Label(g.X(21), top + 4, QStringLiteral("QR"));
        g.Label(g.X(15), top + 4, QStringLiteral("M0"));
        g.Lines(g.X(28), top,
                {QStringLiteral("CL : 梁左端のC(kN･m). CR : 梁右端のC(kN･m)"),
                 QStringLiteral("QL : 梁左端のQ0(kN). QR : 梁右端のQ0(kN)"), QStringLiteral("M0 : 梁中央のM0(kN･m)")});
    } else {
        // Column symbols are turned. The C values stand outside the column line and the Q values 4
        // pixels inside it; the lower ones start one unit above the base, the upper ones 4 units
        // below the beam and read up towards it.
        g.Label(g.X(6) - 4, bottom - g.u, QStringLiteral("CD"), true);
        g.Label(g.X(8) + 4, bottom - g.u, QStringLiteral("QD"), true);
        g.Label(g.X(6) - 4, top + 4 * g.u, QStringLiteral("CU"), true);
        g.Label(g.X(8) + 4, top + 4 * g.u, QStringLiteral("QU"), true);
        g.Label(g.X(8) + 4, bottom - 5 * g.u, QStringLiteral("M0"), true);
        g.Lines(g.X(28), top,
                {QStringLiteral("CD : 柱下端のC(kN･m). CU : 柱上端のC(kN･m)"),
                 QStringLiteral("QD : 柱下端のQ0(kN). QU : 柱上端のQ0(kN)"), QStringLiteral("M0 : 柱中央のM0(kN･m)")});
    }
    // One unit below the frame's bottom at 15. The explanation stands to the right of the sketch
    // from the frame's top, so it has 14 units of height before the next output begins.
    y0 = g.Y(16);
}

void LegendModel(TLegend& g, int& y0) {
    const int left = g.X(12), right = g.X(31), top = g.Y(2), bottom = g.Y(15);
    g.Frame(left, top, right, bottom);
    // The dimension line for H stands 4 units left of the frame, with ticks on the frame's side
    // alone.
    const int dim = g.X(8);
    g.Line(dim, top, dim, bottom);
    g.Line(dim, top, dim + g.u, top);
    g.Line(dim, bottom, dim + g.u, bottom);
    // Moved up by half the text height, so the letter is centred on the dimension line.
    g.Label(dim - 2 * g.ts, (top + bottom) / 2 - g.hs / 2, QStringLiteral("H"));
    // Rigid zones at the four corners.
    g.Pen(3 * g.F.PrnNormalLine);
    // Each corner gets two strokes of 2 units, one along the girder and one along the column, in
    // three times the normal line width. They are drawn over the thin frame, so the frame has to
    // come first.
    const int z = 2 * g.u;
    g.Line(left, top, left + z, top);
    g.Line(left, top, left, top + z);
    g.Line(right, top, right - z, top);
    g.Line(right, top, right, top + z);
    g.Line(left, bottom, left + z, bottom);
    g.Line(left, bottom, left, bottom - z);
    g.Line(right, bottom, right - z, bottom);
    g.Line(right, bottom, right, bottom - z);
    // Back to the normal width, otherwise whatever is drawn next would inherit the thick pen.
    g.Pen();
    g.Label(left + g.ts, top + 4, QStringLiteral("LGL"));
    // Four character widths from the right corner leave a three-letter symbol one character short
    // of it. The same measure is used for turned labels: started 4 widths below the top, they end
    // about one width below it.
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

// The sketch is the same for every moment job; the job number decides just the closing note. Job
// 39 adds the snow combination, jobs 47 and 49 the loading sign, and jobs 41 and 43 have neither.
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
    // Three bays of 19 units each: an open frame from 8 to 27, the wall to 46 and the brace to 65.
    // The long outline is drawn first and the wall's filled rectangle then supplies the column
    // lines at 27 and 46.
    g.Frame(g.X(8), top, g.X(65), bottom);
    g.Wall(g.X(27), top, g.X(46), bottom, centre);
    g.Brace(g.X(46), top, g.X(65), bottom);
}

// Must give the same pixel as the centre line in TLegend::Wall, because QW and NW are set on
// either side of it. With X0 100 and u 10 the edges are 370 and 560 and the centre is 465.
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
    // QW stands left of the centre line by its text height plus 4 pixels, since a turned label
    // extends to the right of its x by that height. NW starts just right of the line.
    g.Label(c - g.hs - 4, bottom - 5 * g.u, QStringLiteral("QW"), true);
    g.Label(c + 1, bottom - 5 * g.u, QStringLiteral("NW"), true);
    QStringList lines{QStringLiteral("QGL : 梁左端のせん断力(kN). QGR : 梁右端のせん断力(kN)"),
                      QStringLiteral("QCD : 柱下端のせん断力(kN). QCU : 柱上端のせん断力(kN). NC  : 柱の軸力(kN)"),
                      QStringLiteral("QW  : 耐震壁のせん断力(kN). NW  : 耐震壁の軸力(kN)"),
                      QStringLiteral("NBL : 左上がりブレースの軸力(kN). NBR : 右上がりブレースの軸力(kN)"),
                      QStringLiteral("※ 軸力が圧縮の場合は C、引張りの場合は T を数値末尾に表示")};
    if (job == 40) lines << SnowLine();
    if (job == 48 || job == 50) lines << LoadingLine();
    // The three bays take the width that other legends use for their text, so the explanation goes
    // below the sketch and y0 lies much further down, at 30 units.
    g.Lines(g.X(8), bottom + 2 * g.u, lines);
    y0 = g.Y(30);
}

// Flag 0 is job 61, which also shows the deflection ratio DGC and its 1/250 limit. Flag 1, for
// jobs 63 and 66, leaves both out of the sketch and the text.
void LegendRatioM(TLegend& g, int flag, int& y0) {
    const int left = g.X(6), right = g.X(25), top = g.Y(2), bottom = g.Y(15);
    g.Frame(left, top, right, bottom);
    g.Label(left + g.ts, top - g.hs - 4, QStringLiteral("RGL1"));
    g.Label(left + g.ts, top + 4, QStringLiteral("RGL2"));
    // Five character widths rather than four, because these symbols have four letters and should
    // still end one character before the corner.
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
    // The wall and brace symbols are put in the sketch for jobs 64 and 67. RBC starts 2 units and
    // 4 pixels below RBT, so the two stand as a pair in the brace bay.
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

// A dimension line from a to b with 1 u ticks across it at its ends and
// marks.
void Dimension(TLegend& g, QPoint a, QPoint b, std::initializer_list<int> marks) {
    g.Pen();
    g.Line(a.x(), a.y(), b.x(), b.y());
    // A tick reaches half a unit to either side of the line. Equal y values make the line
    // horizontal, and the marks are then x positions; otherwise they are y positions. The end
    // points may come in either order, and an empty list of marks leaves just the two end ticks.
    const int t = g.u / 2;
    const bool across = a.y() == b.y();
    auto tick = [&](int v) {
        if (across)
            g.Line(v, a.y() - t, v, a.y() + t);
        else
            g.Line(a.x() - t, v, a.x() + t, v);
    };
    tick(across ? a.x() : a.y());
    tick(across ? b.x() : b.y());
    for (int m : marks) tick(m);
}
// Letters of dimension lines: below a horizontal one from the middle of its
// stretch, beside a vertical one u + 8 pixels to its left.
void BelowDim(TLegend& g, int x1, int x2, int y, const QString& t) {
    // The text begins at the middle of the stretch and is not centred on it, which suits the
    // single letters used here.
    g.Label((x1 + x2) / 2, y + 4, t);
}
void BesideDim(TLegend& g, int x, int y1, int y2, const QString& t) {
    // The order of y1 and y2 does not matter, as only their middle counts: 240 and 200 with u 10
    // put the letter at 210, one unit above the middle.
    g.Label(x - g.u - 8, (y1 + y2) / 2 - g.u, t);
}

// Fills and then clears the brush again through Pen(). LegendWall builds its walls from Grey() and
// White() laid over one another, so the order of those calls decides what stays visible.
void Grey(TLegend& g, int left, int top, int right, int bottom) {
    g.C.Pen = kv::TPen{kv::clBlack, g.F.PrnNormalLine, kv::psSolid};
    g.C.Brush = kv::TBrush{g.F.GrayColor, kv::bsSolid};
    g.C.Rectangle(left, top, right, bottom);
    g.Pen();
}
void White(TLegend& g, int left, int top, int right, int bottom) {
    g.C.Pen = kv::TPen{kv::clBlack, g.F.PrnNormalLine, kv::psSolid};
    g.C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    g.C.Rectangle(left, top, right, bottom);
    g.Pen();
}

void LegendWall(TLegend& g, int& y0) {
    const int top = g.Y(2), bottom = g.Y(12);
    // The offset centres the title over the 16 units. With characters two units wide, three of
    // them take 6 and start at 5, six take 12 and start at 2, and four take 8 and start at 4.
    auto title = [&](int left, double at, const QString& t) {
        g.C.Brush.Style = kv::bsClear;
        g.C.TextOut(left + static_cast<int>(std::lround(at * g.u)), top - 3 * g.u, t);
    };
    // Measures from the left edge of the current sketch, unlike TLegend::X, which measures from
    // the legend's origin. Yd counts downward from the common top edge.
    auto X = [&](int left, int units) { return left + units * g.u; };
    auto Yd = [&](int units) { return top + units * g.u; };
    // 1. Wall with an opening.
    int L = g.X(8);
    title(L, 5, QStringLiteral("開口壁"));
    Grey(g, L, top, X(L, 16), bottom);
    // The opening is a white rectangle over the grey wall, from 4 to 10 across and 4 to 8 down. A
    // is therefore 4 units, B 6, the sill height C 2 and the opening height D 4.
    White(g, X(L, 4), Yd(4), X(L, 10), Yd(8));
    Dimension(g, QPoint(L, bottom + 2 * g.u), QPoint(X(L, 10), bottom + 2 * g.u), {X(L, 4)});
    BelowDim(g, L, X(L, 4), bottom + 2 * g.u, QStringLiteral("A"));
    BelowDim(g, X(L, 4), X(L, 10), bottom + 2 * g.u, QStringLiteral("B"));
    Dimension(g, QPoint(L - 2 * g.u, bottom), QPoint(L - 2 * g.u, Yd(4)), {Yd(8)});
    BesideDim(g, L - 2 * g.u, bottom, Yd(8), QStringLiteral("C"));
    BesideDim(g, L - 2 * g.u, Yd(8), Yd(4), QStringLiteral("D"));
    // 2. Wing walls.
    L = g.X(30);
    title(L, 5, QStringLiteral("ソデ壁"));
    Grey(g, L, top, X(L, 16), bottom);
    // The white band runs the full height and splits the wall into wings of 4 and 6 units. Each
    // has its own dimension line, so the gap between them stays without one.
    White(g, X(L, 4), top, X(L, 10), bottom);
    Dimension(g, QPoint(L, bottom + 2 * g.u), QPoint(X(L, 4), bottom + 2 * g.u), {});
    Dimension(g, QPoint(X(L, 10), bottom + 2 * g.u), QPoint(X(L, 16), bottom + 2 * g.u), {});
    BelowDim(g, L, X(L, 4), bottom + 2 * g.u, QStringLiteral("A"));
    BelowDim(g, X(L, 10), X(L, 16), bottom + 2 * g.u, QStringLiteral("B"));
    // 3. Spandrel and hanging wall.
    L = g.X(52);
    title(L, 2, QStringLiteral("コシ・タレ壁"));
    Grey(g, L, top, X(L, 16), bottom);
    // The white band from 2 to 7 leaves a strip of 3 units at the bottom, measured as A, and one
    // of 2 units at the top, measured as B.
    White(g, L, Yd(2), X(L, 16), Yd(7));
    Dimension(g, QPoint(L - 2 * g.u, bottom), QPoint(L - 2 * g.u, Yd(7)), {});
    Dimension(g, QPoint(L - 2 * g.u, top), QPoint(L - 2 * g.u, Yd(2)), {});
    BesideDim(g, L - 2 * g.u, bottom, Yd(7), QStringLiteral("A"));
    BesideDim(g, L - 2 * g.u, top, Yd(2), QStringLiteral("B"));
    // 4. Mullion wall.
    L = g.X(74);
    title(L, 4, QStringLiteral("方立て壁"));
    // Here the white panel comes first and the grey pier on top of it; the other way round the
    // pier would be painted over.
    White(g, L, top, X(L, 16), bottom);
    Grey(g, X(L, 4), top, X(L, 10), bottom);
    Dimension(g, QPoint(L, bottom + 2 * g.u), QPoint(X(L, 10), bottom + 2 * g.u), {X(L, 4)});
    BelowDim(g, L, X(L, 4), bottom + 2 * g.u, QStringLiteral("A"));
    BelowDim(g, X(L, 4), X(L, 10), bottom + 2 * g.u, QStringLiteral("B"));
    y0 = g.Y(16);
}

void LegendExMoment(TLegend& g, int& y0) {
    const int top = g.Y(2), bottom = g.Y(15);
    g.Frame(g.X(8), top, g.X(46), bottom);
    g.Wall(g.X(27), top, g.X(46), bottom, false);
    // The panel is drawn without its centre line because this one is worked out separately, 73
    // being 27 + 46. It rounds a half upward where WallCentre() cuts it off: X0 100 and u 5 give
    // 283 here and 282 there. The labels below use this c, so line and labels agree.
    const int c = static_cast<int>(std::lround((2.0 * g.X0 + 73.0 * g.u) / 2));
    g.Line(c, top, c, bottom);
    g.Label(g.X(8) + g.ts, top + 4, QStringLiteral("MGL"));
    g.Label(g.X(27) - 4 * g.ts, top - g.hs - 4, QStringLiteral("MGR"));
    g.Label(g.X(8) + 4, bottom - g.ts, QStringLiteral("MCD"), true);
    g.Label(g.X(8) - g.hs - 4, top + 4 * g.ts, QStringLiteral("MCU"), true);
    g.Label(c + 1, bottom - g.ts, QStringLiteral("MWD"), true);
    g.Label(c - g.hs - 4, top + 4 * g.ts, QStringLiteral("MWU"), true);
    g.Lines(g.X(50), top,
            {QStringLiteral("MGL, MGR : 梁左端･右端の曲げ(kN･m)"), QStringLiteral("MCD, MCU : 柱下端･上端の曲げ(kN･m)"),
             QStringLiteral("MWD, MWU : 耐震壁下端･上端の曲げ(kN･m)"), QStringLiteral("● 曲げの値が降伏曲げ耐力を超過"),
             QStringLiteral("□ 曲げの値がひび割れ曲げ耐力を超過")});
    y0 = g.Y(16);
}

void LegendExShear(TLegend& g, int& y0) {
    const int top = g.Y(2), bottom = g.Y(15);
    ShearPanels(g, top, bottom, true);
    const int c = WallCentre(g);
    // Support reactions: an arrow up under the left column and one down under the next. DrawArrow
    // takes the head position, so the downward arrow is given a point 3.5 units below the frame to
    // leave room for its shaft.
    DrawArrow(g.F, g.C, g.X(8), bottom + g.u, g.u, 2);
    DrawArrow(g.F, g.C, g.X(27), bottom + static_cast<int>(std::lround(3.5 * g.u)), g.u, 3);
    // Returns to the normal pen and clear brush whatever the arrows have set.
    g.Pen();
    g.Label(g.X(16), top - g.hs - 4, QStringLiteral("QG"));
    g.Label(g.X(60), top + 2 * g.u, QStringLiteral("NBR"));
    g.Label(g.X(60), bottom - 3 * g.u, QStringLiteral("NBL"));
    g.Label(g.X(9), bottom + 2 * g.u, QStringLiteral("NS"));
    g.Label(g.X(28), bottom + 2 * g.u, QStringLiteral("NS"));
    const int y = bottom - 6 * g.u;
    g.Label(g.X(8) - g.hs - 4, y, QStringLiteral("QC"), true);
    g.Label(g.X(8) + 4, y, QStringLiteral("NC"), true);
    g.Label(c - g.hs - 4, y, QStringLiteral("QW"), true);
    g.Label(c + 1, y, QStringLiteral("NW"), true);
    // Starts 6 units below the frame, clear of the arrows and the NS labels.
    g.Lines(g.X(8), bottom + 6 * g.u,
            {QStringLiteral("QG : 梁のせん断力(kN). QC : 柱のせん断力(kN). NC : 柱の軸力(kN)"),
             QStringLiteral("QW : 耐震壁のせん断力(kN). NW : 耐震壁の軸力(kN). （軸力末尾の C は圧縮・T は引張）"),
             QStringLiteral("NBL, NBR : 左上がり･右上がりブレースの軸力(kN). NS : 支点反力(kN)"),
             QStringLiteral("△ : 耐震壁のせん断力がひび割れ耐力を超過. ▲ : 柱軸力がひび割れ耐力を超過"),
             QStringLiteral("せん断破壊･軸破壊（支点の浮上がりを含む）の場合は < > 内にそれが生じたステップ番号を表示")});
    y0 = g.Y(34);
}

void LegendRank(TLegend& g, int& y0) {
    // The frame starts at 4 units instead of 2 to leave room for the headings of the two sketches.
    // The step is the small font's height plus 2 pixels, the line pitch of the stacked labels.
    const int top = g.Y(4), bottom = g.Y(20), step = g.hs + 2;
    // Concrete frame with a wall; steel frame with a brace.
    g.Frame(g.X(8), top, g.X(54), bottom);
    g.Wall(g.X(31), top, g.X(54), bottom, false);
    g.Brace(g.X(62), top, g.X(85), bottom);
    g.C.Brush.Style = kv::bsClear;
    g.C.TextOut(g.X(9), top - 2 * g.Th - 2, QStringLiteral("RC･SRC造の場合"));
    g.C.TextOut(g.X(63), top - 2 * g.Th - 2, QStringLiteral("S造の場合"));
    g.Label(g.X(18), top - g.hs - 2, QStringLiteral("RKG"));
    g.Label(g.X(13), top + 2, QStringLiteral("τu/Fc (RC)"));
    g.Label(g.X(13), top + 2 + step, QStringLiteral("Qu'/Qm (RC)(Qu'= Qu-Q0)"));
    // The second RKC and its brackets are two texts on one row. The opening bracket stands at -8
    // character widths, RKC covers -6 to -3 and the closing bracket follows at -2, so the blanks
    // inside the brackets must fit the symbol. The clear brush keeps the second text from wiping
    // out the first.
    auto rankColumn = [&](int axis) {
        g.Label(axis - 6 * g.ts, top + 6 * g.u, QStringLiteral("RKC"));
        g.Label(axis - 6 * g.ts, top + 6 * g.u + step, QStringLiteral("RKC"));
        g.Label(axis - 8 * g.ts, top + 6 * g.u + step, QStringLiteral("(     )"));
    };
    rankColumn(g.X(8));
    const char* inside[] = {"h0/Fc(RC)", "σ0/Fc(RC)", "pt(RC)", "τu/Fc(RC)", "Qu/Qm(RC)", "sM0/M0(SRC)", "N/N0(SRC)"};
    // The loop count has to match the number of entries in the list. The entries are plain char
    // strings with Greek letters, so they are decoded as UTF-8 explicitly.
    for (int i = 0; i < 7; ++i) g.Label(g.X(9), top + 4 * g.u + i * step, QString::fromUtf8(inside[i]));
    g.Label(g.X(41), top + 6 * g.u, QStringLiteral("RKW"));
    g.Label(g.X(40), top + 6 * g.u + step, QStringLiteral("τu/Fc"));
    g.Label(g.X(41), top + 6 * g.u + 2 * step, QStringLiteral("Qu/Qm"));
    g.Label(g.X(72), top - g.hs - 2, QStringLiteral("RKG"));
    g.Label(g.X(71), top + 2, QStringLiteral("幅厚比"));
    rankColumn(g.X(62));
    g.Label(g.X(63), top + 6 * g.u, QStringLiteral("幅厚比"));
    // The brace symbol and its slenderness label are set twice, near the top and near the bottom
    // of the panel, for the two diagonals.
    for (int at : {2, 10}) {
        g.Label(g.X(76), top + at * g.u, QStringLiteral("RKB"));
        g.Label(g.X(74), top + at * g.u + step, QStringLiteral("有効細長比"));
    }
    g.Lines(g.X(8), bottom + 4 * g.u,
            {QStringLiteral("RKG : 梁の部材種別 (FA-FD). RKC : 柱の部材種別 (FA-FD). 柱の( )内は梁を考慮した部材種別"),
             QStringLiteral("RKW : 耐震壁の部材種別 (WA-WD). RKB : ブレースの部材種別 (BA-BC)"),
             QStringLiteral("幅厚比 : 「フランジ幅厚比 - ウェブ幅厚比」の形式で表示"),
             QStringLiteral("● 曲げの値が降伏曲げ耐力を超過. □ 曲げの値がひび割れ曲げ耐力を超過"),
             QStringLiteral("末尾に * があるのは直接入力による部材種別")});
    y0 = g.Y(37);
}

// Flag 0 is job 91 with the ultimate strengths, flag 1 job 93 with the cracking strengths. The
// bending symbols are shared, while the wall's shear QW is shown and explained for cracking alone.
void LegendExStrM(TLegend& g, int flag, int& y0) {
    const int top = g.Y(2), bottom = g.Y(15);
    g.Frame(g.X(8), top, g.X(46), bottom);
    g.Wall(g.X(27), top, g.X(46), bottom, true);
    const int c = (g.X(27) + g.X(46)) / 2;
    // MGD stands below the beam line and MGU above it, on the side of the girder that is in
    // tension for that strength.
    g.Label(g.X(8) + g.ts, top + 4, QStringLiteral("MGD"));
    g.Label(g.X(8) + g.ts, top - g.hs - 4, QStringLiteral("MGU"));
    g.Label(g.X(8) + 4, top + 6 * g.ts, QStringLiteral("MCU"), true);
    g.Label(g.X(8) - g.hs - 4, bottom - g.ts, QStringLiteral("MCD"), true);
    g.Label(c - g.hs - 4, top + 4 * g.ts, QStringLiteral("MWU"), true);
    g.Label(c - g.hs - 4, bottom - g.ts, QStringLiteral("MWD"), true);
    if (flag == 1) g.Label(c + 1, bottom - 8 * g.ts, QStringLiteral("QW"), true);
    const QStringList lines =
        flag == 0
            ? QStringList{QStringLiteral("MGU : 梁の上端引張時の終局曲げ耐力(kN･m). MGD : 梁の下端引張時の終局曲げ耐力(kN･m)"),
                          QStringLiteral("MCU, MCD : 柱上端･下端の終局曲げ耐力(kN･m). MWU, MWD : 耐震壁上端･下端の終局曲げ耐力(kN･m)"),
                          QStringLiteral("末尾に * のある値は直接入力によるもの"),
                          QStringLiteral("塑性ヒンジの生じていない柱については最終の荷重ステップで想定された終局曲げ耐力を表示")}
            : QStringList{QStringLiteral("MGU : 梁の上端引張時のひび割れ曲げ耐力(kN･m). MGD : 梁の下端引張時のひび割れ曲げ耐力(kN･m)"),
                          QStringLiteral("MCU, MCD : 柱上端･下端のひび割れ曲げ耐力(kN･m)"),
                          QStringLiteral("MWU, MWD : 耐震壁上端･下端のひび割れ曲げ耐力(kN･m). QW : 耐震壁のひび割れせん断耐力(kN)")};
    g.Lines(g.X(8), bottom + 4 * g.u, lines);
    y0 = g.Y(27);
}

void LegendExStrQ(TLegend& g, int& y0) {
    const int top = g.Y(2), bottom = g.Y(15);
    ShearPanels(g, top, bottom, true);
    const int c = WallCentre(g);
    DrawArrow(g.F, g.C, g.X(8), bottom + g.u, g.u, 2);
    DrawArrow(g.F, g.C, g.X(13), bottom + static_cast<int>(std::lround(3.5 * g.u)), g.u, 3);
    g.Pen();
    g.Label(g.X(16), top - g.hs - 4, QStringLiteral("QG"));
    // Both diagonals get a tension and a compression strength, the second one text height and 4
    // pixels below the first.
    for (int y : {top + 2 * g.u, bottom - 5 * g.u}) {
        g.Label(g.X(60), y, QStringLiteral("NBT"));
        g.Label(g.X(60), y + g.hs + 4, QStringLiteral("NBC"));
    }
    g.Label(g.X(9), bottom + 2 * g.u, QStringLiteral("NST"));
    g.Label(g.X(14), bottom + 2 * g.u, QStringLiteral("NSC"));
    const int y = bottom - 6 * g.u;
    g.Label(g.X(8) - g.hs - 4, y, QStringLiteral("QC"), true);
    g.Label(g.X(8) + 4, y, QStringLiteral("NCT"), true);
    // The second turned label starts one text height and 4 pixels right of the first. With hs 12,
    // NCT starts 4 pixels from the column line and ends at 16, and NCC starts at 20.
    g.Label(g.X(8) + g.hs + 8, y, QStringLiteral("NCC"), true);
    g.Label(c - g.hs - 4, y, QStringLiteral("QW"), true);
    g.Label(c + 4, y, QStringLiteral("NWT"), true);
    g.Label(c + g.hs + 8, y, QStringLiteral("NWC"), true);
    g.Lines(g.X(8), bottom + 6 * g.u,
            {QStringLiteral("QG : 梁のせん断耐力(kN). QC : 柱のせん断耐力(kN). QW : 耐震壁のせん断耐力(kN)"),
             QStringLiteral("NCT : 柱の引張耐力(kN). NCC : 柱の圧縮耐力(kN). NWT : 耐震壁の引張耐力(kN)"),
             QStringLiteral("NWC : 耐震壁の圧縮耐力(kN). NBT : ブレースの引張耐力(kN). NBC : ブレースの圧縮耐力(kN)"),
             QStringLiteral("NST : 支点の浮き上がり耐力(kN). NSC : 支点の圧縮耐力(kN)"),
             QStringLiteral("支点の浮上がり耐力の ( ) 内は直接入力された基礎重量をあらわす")});
    y0 = g.Y(36);
}

} // namespace

// Picks the legend by job number; jobs that differ in a few symbols share one function through a
// flag. A job without a legend leaves y0 as it was, though the canvas still ends with the body
// font, the normal pen and a clear brush.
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
    case 9: LegendWall(g, y0); break;
    case 91: LegendExStrM(g, 0, y0); break;
    case 93: LegendExStrM(g, 1, y0); break;
    case 92: LegendExStrQ(g, y0); break;
    case 94: case 101: LegendExMoment(g, y0); break;
    case 95: case 102: LegendExShear(g, y0); break;
    case 98: LegendRank(g, y0); break;
    default: break;
    }
    g.Pen();
}

} // namespace kv6
