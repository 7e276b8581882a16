// The steel column pages of the section-check chapter (job 70): the
// calculation conditions with the brace-share increase table and the symbol
// legend, and one block per column: the stresses at the top and the base in
// X and Y with their ratios, the snow and wind rows, and a right-hand panel
// of section properties, slenderness, allowable stresses, combined ratios,
// width-thickness classes and the cold-formed tube factors.
#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionCheckColumn.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace kv6 {

using namespace kentei;

namespace {

// MatOpt items read here.
constexpr int kColWebEff = 48, kColDiaphragm = 49, kColWebBending = 52, kColTubeStress = 53,
              kColFaceMoment = 56, kColBucklingAuto = 77;

int ColSOpt(int item) {
    return MatOpt[static_cast<std::size_t>(item)];
}

// The story is clamped to the table, so a k below 0 or past the end reads the nearest row. The
// direction is not clamped: d must be 0 or 1, which selects column 3 or 4.
double ColSShare(int d, int k) {
    return KaiLoad[static_cast<std::size_t>(std::clamp(k, 0, kMaxFloor - 1))]
                  [static_cast<std::size_t>(3 + d)];
}

// Like a typewriter line: writes at column col and moves the caller's y0 down by one line. The
// default column 4 is the normal margin; a larger one sets a note further in.
void ColSLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text, int col = 4) {
    canvas.TextOut(x0 + col * Tw, y0, text);
    y0 += LineSpace;
}

// PrnColSCond uses the size of this list to decide whether the legend fits on the page, so an
// added entry also raises the space it asks for.
const QStringList& ColSLegend() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/軸名",
        "NL  (kN) : 長期の軸力",
        "ML  (kN･m) : 長期の曲げモーメント",
        "NE  (kN) : 地震時の軸力. + は正荷重時、- は負荷重時をあらわす",
        "ME  (kN･m) : 地震時の曲げモーメント",
        "MS  (kN･m) : 短期の設計曲げモーメント",
        "NS  (kN) : 短期の設計軸力. + は正荷重時、- は負荷重時をあらわす",
        "ME’(kN･m) : 地震の荷重方向に直交する方向に生じている曲げモーメント",
        "QL  (kN) : 長期のせん断力",
        "QE  (kN) : 地震時のせん断力",
        "QS  (kN) : 短期の設計せん断力",
        "Ae  (cm2) : 鉄骨断面の有効断面積",
        "Zex, Zey (cm3) : 鉄骨断面のy軸回りおよびx軸回りの有効断面係数",
        "lkx, lky (m) : X方向およびY方向に関する座屈長さ",
        "λx, λy : X方向およびY方向に関する細長比",
        "lb (m) : H形鋼の圧縮フランジの支点間距離",
        "風荷重時の X+, X-, Y+, Y- はそれぞれ X方向正荷重・X方向負荷重・Y方向正荷重・Y方向負荷重",
        "をあらわす",
    };
    return t;
}

// Decides where strong and weak axes, a flange and a web are named. Kinds 4 and 5 are the box and
// the pipe; kind 6 is not counted here although ColSShape writes its size in the H form.
bool ColSHShaped(int kind) {
    return (kind >= 0 && kind <= 3) || kind == 7;
}

// The shape text with its grade in brackets, by section kind.
QString ColSShape(const TMatColSRec& r) {
    std::array<int, 5> dims{};
    // The 0.1 guards the truncation against floats lying just under a whole number: 0.9 is held as
    // 0.89999998, which times 10 would be cut to 8, but with 0.1 added gives 9.
    for (int k = 0; k < 5; ++k)
        dims[static_cast<std::size_t>(k)] = kv::Trunc(10.0 * r.Sec[static_cast<std::size_t>(k)] + 0.1);
    const int kind = r.K[0], g = r.G[0];
    QString s, grade = SteelGradeName(g);
    // The general grade name is the starting point. For a box or a pipe, grades 0 and 2 are
    // replaced by the names of the tube steels, and other grades keep the general name.
    if (kind == 4) {
        TCellGrid::GetShapeStrBox(dims, s);
        if (g == 0) grade = QStringLiteral("STKR400");
        if (g == 2) grade = QStringLiteral("STKR490");
    } else if (kind == 5) {
        TCellGrid::GetShapeStrPipe(dims, s);
        if (g == 0) grade = QStringLiteral("STK400");
        if (g == 2) grade = QStringLiteral("STK490");
    } else {
        TCellGrid::GetShapeStrH(dims, 1, s);
    }
    return s + QStringLiteral("(") + grade + QStringLiteral(")");
}

// "%7d" cells.  A force may really be -1, so -1 leaves the cell empty only
// in a record the section program did not compute (no section).
QString ColSC7(float v, bool computed, double scale = 1.0) {
    return !computed && NotComputed(v) ? QString() : Int("%7d", scale * v);
}

// A record with its section: its forces are all computed.
bool ColSComputed(const TMatColSRec& r) {
    return r.Sec[0] > 0;
}
// A missing ratio leaves the cell blank, with no dash as on the reinforced concrete pages.
QString ColSRatio(float v) {
    return NotComputed(v) ? QString() : RatioText(v);
}
// Five blanks take the place of a missing stress, so that the text joined on after it in the panel
// does not move to the left.
QString ColSHundredths(float v) {
    return NotComputed(v) ? QString(5, QLatin1Char(' ')) : FormatHundredths(v);
}
QString ColSReal(const char* format, float v) {
    return NotComputed(v) ? QString() : Real(format, v);
}

} // namespace

// The share table counts only on route 3; on another route the moment is not increased. Shares are
// stored in thousandths, so 1250 gives a factor of 1.25.
double ColBraceMoment(int d, int k) {
    if (MatRoute(d) != 3) return 1.0;
    return ColSShare(d, k) / 1000.0;
}

// The axial force takes the largest share from story k up to the highest. With 1100, 1300 and 1200
// on stories 2 to 4 and 4 the highest, story 2 gets 1.30 and story 4 gets 1.20. On route 3, k must
// not lie above the highest story, as no share is then read and the factor is 0.
double ColBraceAxial(int d, int k) {
    if (MatRoute(d) != 3) return 1.0;
    double m = 0;
    for (int j = std::max(k, 0); j <= TopFloor() - 1; ++j) m = std::max(m, ColSShare(d, j));
    return m / 1000.0;
}

// A negative from starts the section with the conditions; a story number goes on with the factor
// table on a new page and skips them. The result is the story to pass back as from for the next
// page, or -1 when the section is finished.
int PrnColSCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                int from) {
    if (from < 0) {
        TPrintForm::SetPrnFontName(canvas, 1);
        ColSLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("計算条件"));
        TPrintForm::SetPrnFontName(canvas, 0);
        // The two web settings concern H sections only and are left out when the model has no such
        // column records; the tube lines below follow the same rule with their own count.
        if (DesignOptA[kDesHColumnRecords] > 0) {
            ColSLine(canvas, x0, y0, LineSpace, Tw,
                     QStringLiteral("ウェブの有効率 ( H形鋼の場合 ) ：") +
                         Real("%5.2f", ColSOpt(kColWebEff) / 100.0));
            ColSLine(canvas, x0, y0, LineSpace, Tw,
                     QStringLiteral("ウェブの曲げ耐力 ( H形鋼の場合 )：") +
                         (ColSOpt(kColWebBending) != 0 ? QStringLiteral("考慮する")
                                                       : QStringLiteral("考慮しない")));
        }
        ColSLine(canvas, x0, y0, LineSpace, Tw,
                 QStringLiteral("座屈長倍率：") + (ColSOpt(kColBucklingAuto) != 0
                                                       ? QStringLiteral("自動計算")
                                                       : QStringLiteral("入力による")));
        ColSLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("二軸曲げ：考慮する"));
        if (DesignOptA[kDesTubeColumnRecords] > 0) {
            QString t = QStringLiteral("冷間成形角形鋼管の応力割増し：");
            if (ColSOpt(kColTubeStress) != 0)
                t += QStringLiteral("行う") + (ColSOpt(kColDiaphragm) != 0
                                                   ? QStringLiteral(" ( 通し, または外ダイアフラム形式 )")
                                                   : QStringLiteral(" ( 内ダイアフラム形式 )"));
            else
                t += QStringLiteral("行わない");
            ColSLine(canvas, x0, y0, LineSpace, Tw, t);
            // The note about where the increase applies belongs to the line above and is set in to
            // column 8.
            if (ColSOpt(kColTubeStress) > 0)
                ColSLine(
                    canvas, x0, y0, LineSpace, Tw,
                    QStringLiteral("※応力割増しはルート1及びルート2･3の場合のSTKR材の最下階柱脚について行う"),
                    8);
        }
        ColSLine(canvas, x0, y0, LineSpace, Tw,
                 QStringLiteral("最下階柱脚の地震時曲げの採用位置：") +
                     (ColSOpt(kColFaceMoment) != 0 ? QStringLiteral("梁フェース") : QStringLiteral("軸芯")));
    }
    if (BraceShareTable()) {
        const int top = TopFloor() - 1; // the highest story
        // The moment factor comes first and the axial factor follows in brackets, for example 1.10
        // and then 1.30, which is what the note under the table explains.
        const auto factors = [](int d, int k) {
            return Real("%5.2f", ColBraceMoment(d, k)) + QStringLiteral("(") +
                   Real("%5.2f", ColBraceAxial(d, k)) + QStringLiteral(")");
        };
        // The table runs from the highest story downwards, or from the story at which the last
        // page stopped. The row function only writes at the current y0 and does not move it.
        const int next = BraceTable(
            form, canvas, x0, y0, LineSpace, Th, Tw,
            QStringLiteral("ブレースの負担率による応力割増し率 ( 55建告第1791号 )"),
            QStringLiteral("階      X方向          Y方向"), from < 0 ? top : from, top,
            [&](int k) {
                canvas.TextOut(x0 + 8 * Tw, y0, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + k)]);
                canvas.TextOut(x0 + 14 * Tw, y0, factors(0, k));
                canvas.TextOut(x0 + 29 * Tw, y0, factors(1, k));
            },
            1); // the note on the axial factors goes with the lowest story
        // A story left over ends this page at once, so the note and the legend are printed only on
        // the page where the table is completed.
        if (next >= 0) return next;
        y0 += LineSpace;
        canvas.TextOut(x0 + 14 * Tw, y0, QStringLiteral("( )内は軸力の割増し率"));
        y0 += LineSpace;
    }
    const QStringList& legend = ColSLegend();
    // The legend is kept in one piece: the gap, its 18 lines and the title must all fit above
    // PrnBottom. The result is -1 whether it is printed or not.
    if (y0 + 2 * Th + static_cast<int>(legend.size() + 1) * LineSpace <= form.PrnBottom) {
        y0 += 2 * Th;
        TPrintForm::SetPrnFontName(canvas, 1);
        ColSLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
        TPrintForm::SetPrnFontName(canvas, 0);
        for (const QString& l : legend) ColSLine(canvas, x0, y0, LineSpace, Tw, l);
    }
    return -1;
}

namespace {

// Serves both result arrays of a record: P holds the values at the column top, Q those at the
// base, under the same item numbers.
float ColSAt(const std::array<float, 58>& a, int i) {
    return a[static_cast<std::size_t>(i)];
}
float ColSCItem(const TMatColSRec& x, int i) {
    return x.C[static_cast<std::size_t>(i)];
}
// Four values: X top, X base, Y top, Y base; two values: X, Y.
void ColSFour(const TColBlock& b, int row, float xt, float xb, float yt, float yb, double scale = 1.0) {
    b.Text(row, TColBlock::At(0, 0), ColSC7(xt, b.computed, scale));
    b.Text(row, TColBlock::At(0, 1), ColSC7(xb, b.computed, scale));
    b.Text(row, TColBlock::At(1, 0), ColSC7(yt, b.computed, scale));
    b.Text(row, TColBlock::At(1, 1), ColSC7(yb, b.computed, scale));
}
// Only the top cell of each direction is filled, for forces that have one value over the height of
// the column.
void ColSTwo(const TColBlock& b, int row, float x, float y, double scale = 1.0) {
    b.Text(row, TColBlock::At(0, 0), ColSC7(x, b.computed, scale));
    b.Text(row, TColBlock::At(1, 0), ColSC7(y, b.computed, scale));
}
// The ratio cells of items i (X) and i + 1 (Y), at the base too with base.
void ColSRatios(const TColBlock& b, int row, const TMatColSRec& x, int i, bool base) {
    // Columns step by 8 from top to base and by 16 from X to Y. Starting from item 18, the cells
    // read P[18], Q[18], P[19] and Q[19].
    b.Text(row, 15, ColSRatio(ColSAt(x.P, i)));
    if (base) b.Text(row, 23, ColSRatio(ColSAt(x.Q, i)));
    b.Text(row, 31, ColSRatio(ColSAt(x.P, i + 1)));
    if (base) b.Text(row, 39, ColSRatio(ColSAt(x.Q, i + 1)));
}

// Name, section and the value columns' heads: rows 0 to 3.
void ColSHeadRows(const TColBlock& b, const TMatColSRec& r) {
    const int kind = r.K[0];
    b.Text(0, 2, MemberName(r.Head));
    b.Text(1, 2, QStringLiteral("部材断面"));
    b.Text(1, 15, ColSShape(r));
    for (int d = 0; d < 2; ++d) {
        const QString dir = d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向");
        const int col = d == 0 ? 17 : 33;
        // K[1] is the index of the direction bent about the strong axis: 0 marks X as strong and Y
        // as weak. Shapes without such axes get the bare direction, set in by two blanks.
        if (ColSHShaped(kind))
            b.Text(2, col, dir + (d == r.K[1] ? QStringLiteral("(強軸)") : QStringLiteral("(弱軸)")));
        else
            b.Text(2, col, QStringLiteral("  ") + dir);
    }
    b.Text(3, 16, QStringLiteral("柱頭    柱脚"));
    b.Text(3, 32, QStringLiteral("柱頭    柱脚"));
}

// Bending, long and short term: rows 4 to 15.
void ColSBendingRows(const TColBlock& b, const TMatColSRec& r) {
    const auto C = [&](int i) { return ColSCItem(r, i); };
    b.Text(4, 2, QStringLiteral("長期   NL"));
    // Values from P and Q are scaled by 10 for the page and those from C are not: an NL stored as
    // 85.2 is printed from 852, while ML below is printed as stored.
    ColSTwo(b, 4, ColSAt(r.P, 0), ColSAt(r.P, 1), 10.0);
    b.Text(5, 9, QStringLiteral("ML"));
    // C runs X top, Y top, X base, Y base, but ColSFour wants both ends of X first, hence the
    // order 7, 9, 8, 10. The same crossing returns for ME and ME'.
    ColSFour(b, 5, C(7), C(9), C(8), C(10));
    b.Text(6, 1, QStringLiteral("(検定比)"));
    ColSRatios(b, 6, r, 18, true);
    b.Text(7, 2, QStringLiteral("短期   NE+"));
    ColSTwo(b, 7, C(5), C(6));
    b.Text(8, 9, QStringLiteral("NE-"));
    ColSTwo(b, 8, C(38), C(39));
    b.Text(9, 9, QStringLiteral("ME"));
    ColSFour(b, 9, C(11), C(13), C(12), C(14));
    b.Text(10, 9, QStringLiteral("MS"));
    // Here the ends come from different arrays, the top from P and the base from Q, with item 8
    // for X and 9 for Y.
    ColSFour(b, 10, ColSAt(r.P, 8), ColSAt(r.Q, 8), ColSAt(r.P, 9), ColSAt(r.Q, 9), 10.0);
    b.Text(11, 9, QStringLiteral("NS+"));
    ColSTwo(b, 11, ColSAt(r.P, 2), ColSAt(r.P, 3), 10.0);
    b.Text(12, 9, QStringLiteral("NS-"));
    ColSTwo(b, 12, ColSAt(r.P, 4), ColSAt(r.P, 5), 10.0);
    b.Text(13, 9, QStringLiteral("ME'"));
    ColSFour(b, 13, C(25), C(27), C(26), C(28));
    b.Text(14, 1, QStringLiteral("(検定比) +"));
    // Items 24 and 25 are the ratios with the positive axial force NS+, items 28 and 29 in the
    // next row those with NS-.
    ColSRatios(b, 14, r, 24, true);
    b.Text(15, 1, QStringLiteral("         -"));
    ColSRatios(b, 15, r, 28, true);
}

// Shear: rows 16 to 20.
void ColSShearRows(const TColBlock& b, const TMatColSRec& r) {
    b.Text(16, 2, QStringLiteral("長期   QL"));
    ColSTwo(b, 16, ColSAt(r.P, 10), ColSAt(r.P, 11), 10.0);
    b.Text(17, 1, QStringLiteral("(検定比)"));
    // The shear ratio is given once per direction, from P alone, so the base cells stay empty.
    ColSRatios(b, 17, r, 30, false);
    b.Text(18, 2, QStringLiteral("短期   QE"));
    // QE is an input force from C and is printed as stored; QS is a result from P and takes the
    // factor 10.
    ColSTwo(b, 18, ColSCItem(r, 17), ColSCItem(r, 18));
    b.Text(19, 9, QStringLiteral("QS"));
    ColSTwo(b, 19, ColSAt(r.P, 12), ColSAt(r.P, 13), 10.0);
    b.Text(20, 1, QStringLiteral("(検定比)"));
    ColSRatios(b, 20, r, 32, false);
}

// Snow rows 21 to 25 of the snow record s (its own computed mark).
void ColSSnowRows(const TColBlock& b, const TMatColSRec& s) {
    // The snow combination stands in the long-term places of its record, so these rows read the
    // same item numbers as the long-term rows above and differ only in their labels.
    const auto C = [&](int i) { return ColSCItem(s, i); };
    b.Text(21, 2, QStringLiteral("積雪時 NS"));
    ColSTwo(b, 21, ColSAt(s.P, 0), ColSAt(s.P, 1), 10.0);
    b.Text(22, 9, QStringLiteral("MS"));
    ColSFour(b, 22, C(7), C(9), C(8), C(10));
    b.Text(23, 1, QStringLiteral("(検定比)"));
    ColSRatios(b, 23, s, 18, true);
    b.Text(24, 2, QStringLiteral("積雪時 QS"));
    ColSTwo(b, 24, ColSAt(s.P, 10), ColSAt(s.P, 11), 10.0);
    b.Text(25, 1, QStringLiteral("(検定比)"));
    ColSRatios(b, 25, s, 30, false);
}

// The wind rows from row w, of the wind record's forces WC and results WR.
void ColSWindRows(const TColBlock& b, int w, const std::array<float, 70>& WC, const std::array<float, 50>& WR) {
    b.Text(w, 2, QStringLiteral("風荷重時の応力と短期検定比. (  )内は検定比"));
    // CellText5 takes five pairs of column and text, so the sixth heading is written by itself on
    // the same row.
    b.g.CellText5(b.canvas, b.x0, b.y0, w + 1, 18, QStringLiteral("柱頭 X"), 31, QStringLiteral("柱頭 Y"), 44,
                  QStringLiteral("柱脚 X"), 57, QStringLiteral("柱脚 Y"), 70, QStringLiteral("中央 X"));
    b.Text(w + 1, 83, QStringLiteral("中央 Y"));
    static const std::array<const char*, 4> kLabel = {"X+", "X-", "Y+", "Y-"};
    // Each load case has 11 forces from WC[22] on and 7 ratios from WR[0] on. Case Y+ (c = 2)
    // reads WC[44] to WC[54] and WR[14] to WR[20].
    for (int c = 0; c < 4; ++c) {
        const auto a = [&](int k) { return WC[static_cast<std::size_t>(22 + 11 * c + k)]; };
        const auto rr = [&](int j) { return WR[static_cast<std::size_t>(7 * c + j)]; };
        // The buckling length stands in every computed wind record.
        const bool windComputed = !NotComputed(WC[0]);
        // The force and its ratio share one cell. A missing ratio drops only the ratio; the force
        // disappears only if the whole wind record was not computed.
        const auto value = [&](int k, int j) {
            const float v = a(k);
            if (!windComputed && NotComputed(v)) return QString();
            return FormatWindValue(v) + (NotComputed(rr(j)) ? QString() : RatioText(rr(j)));
        };
        // Three rows to a case, N, M and Q: with w = 26 the cases begin on rows 28, 31, 34 and 37,
        // and the last text stands on row 39.
        const int row = w + 2 + 3 * c;
        b.Text(row, 4, QString::fromLatin1(kLabel[static_cast<std::size_t>(c)]));
        b.Text(row, 9, QStringLiteral("N"));
        b.Text(row, 14, !windComputed && NotComputed(a(0)) ? QString() : FormatWindValue(a(0)));
        b.Text(row + 1, 9, QStringLiteral("M"));
        // The cells alternate X and Y for top, base and middle, while the record keeps the three X
        // moments at 1 to 3 and the Y moments at 6 to 8. X and Y at one place share a ratio, which
        // i / 2 picks.
        constexpr std::array<int, 6> kM = {1, 6, 2, 7, 3, 8};
        for (int i = 0; i < 6; ++i) b.Text(row + 1, 14 + 13 * i, value(kM[static_cast<std::size_t>(i)], i / 2));
        b.Text(row + 2, 9, QStringLiteral("Q"));
        // Shear has no middle value, so four cells are filled, again alternating X and Y. Unlike
        // the moments each has its own ratio, items 3 to 6.
        constexpr std::array<int, 4> kQ = {4, 9, 5, 10};
        for (int i = 0; i < 4; ++i) b.Text(row + 2, 14 + 13 * i, value(kQ[static_cast<std::size_t>(i)], 3 + i));
    }
}

// The right-hand panel from row 2: section properties, slenderness and the
// allowable stresses of `panel`.  The row after it.
int ColSAllowancePanel(const TColBlock& b, const TMatColSRec& panel) {
    int row = 2;
    const auto pP = [&](int i) { return panel.P[static_cast<std::size_t>(i)]; };
    b.Text(row++, 47, QStringLiteral("断面性能(cm2,cm3)"));
    b.Text(row++, 49,
           QStringLiteral("Ae = ") + ColSReal("%11.1f", pP(45)).trimmed() + QStringLiteral(", Zex = ") +
               (NotComputed(pP(46)) ? QString() : QString::number(Near(pP(46)))) + QStringLiteral(", Zey = ") +
               (NotComputed(pP(47)) ? QString() : QString::number(Near(pP(47)))));
    b.Text(row++, 47, QStringLiteral("細長比"));
    // The buckling lengths are C[0] and C[1] of the panel record, which the caller replaces with
    // the wind record's lengths when wind is printed.
    b.Text(row++, 49,
           QStringLiteral("lkx =") + ColSReal("%6.2f", panel.C[0]) + QStringLiteral(", λx =") +
               ColSReal("%6.1f", pP(41)));
    b.Text(row++, 49,
           QStringLiteral("lky =") + ColSReal("%6.2f", panel.C[1]) + QStringLiteral(", λy =") +
               ColSReal("%6.1f", pP(42)));
    b.Text(row++, 47, QStringLiteral("許容圧縮応力度(N/mm2)"));
    b.Text(row++, 49,
           QStringLiteral("長期：") + ColSHundredths(pP(35)) + QStringLiteral(", 短期：") + ColSHundredths(pP(36)));
    // The flange support length is named for shapes other than box and pipe, and is the same C[1]
    // that is printed as lky above.
    QString fbHead = QStringLiteral("許容曲げ応力度(N/mm2)");
    if (panel.K[0] != 4 && panel.K[0] != 5)
        fbHead += QStringLiteral(" ( lb =") + ColSReal("%6.2f", panel.C[1]) + QStringLiteral(" )");
    b.Text(row++, 47, fbHead);
    b.Text(row++, 49,
           QStringLiteral("長期：") + ColSHundredths(pP(37)) + QStringLiteral("(X方向)") + QStringLiteral(", ") +
               ColSHundredths(pP(38)) + QStringLiteral("(Y方向)"));
    b.Text(row++, 49,
           QStringLiteral("短期：") + ColSHundredths(pP(39)) + QStringLiteral("(X方向)") + QStringLiteral(", ") +
               ColSHundredths(pP(40)) + QStringLiteral("(Y方向)"));
    return row;
}

// The panel below the allowables from `row`, but for kind 6: the combined
// ratios of the block's record r, the width-thickness ratios and the
// cold-formed tube factors of `panel`.
void ColSRatioPanel(const TColBlock& b, const TMatColSRec& r, const TMatColSRec& panel, int row) {
    const int kind = r.K[0];
    if (kind == 6) return;
    const auto pP = [&](int i) { return panel.P[static_cast<std::size_t>(i)]; };
    // One figure stands for the whole column: the larger of top and base, so 0.62 and 0.71 give
    // 0.71. If only one end was computed, its value is taken as it is.
    const auto larger = [&](int i) {
        const float p = ColSAt(r.P, i), q = ColSAt(r.Q, i);
        // Not computed: "-" in the five places of the ratio, never a
        // blank that reads as no combined stress.
        if (NotComputed(p) && NotComputed(q)) return QStringLiteral("  -  ");
        return Real("%5.2f", NotComputed(p) ? q : NotComputed(q) ? p : std::max(p, q));
    };
    b.Text(row++, 47, QStringLiteral("曲げ・せん断の合成検定比"));
    b.Text(row++, 49,
           QStringLiteral("長期：") + larger(54) + QStringLiteral("(X方向)") + QStringLiteral(", ") + larger(55) +
               QStringLiteral("(Y方向)"));
    b.Text(row++, 49,
           QStringLiteral("短期：") + larger(56) + QStringLiteral("(X方向)") + QStringLiteral(", ") + larger(57) +
               QStringLiteral("(Y方向)"));
    // The width-thickness ratios are panel values (P[43], P[44]).
    const auto ratio61 = [&](int i) {
        const float v = pP(i);
        return NotComputed(v) ? QString(6, QLatin1Char(' ')) : Real("%6.1f", v);
    };
    // The figure comes from the panel record but its class from the block's own record r. Shapes
    // other than H have a single ratio and get no flange label, and the web row below is left out
    // for them.
    b.Text(row++, 47,
           QStringLiteral("幅厚比 ") + (ColSHShaped(kind) ? QStringLiteral("フランジ") : QString()) + ratio61(43) +
               WidthClassText(r.WT[0]));
    if (ColSHShaped(kind)) b.Text(row++, 54, QStringLiteral("ウェブ  ") + ratio61(44) + WidthClassText(r.WT[1]));
    const auto& G = panel.G;
    // The tube factors are whole hundredths, and with all four at zero the heading and its row are
    // not printed.
    if (G[1] + G[2] + G[3] + G[4] > 0) {
        b.Text(row++, 47, QStringLiteral("冷間成形角形鋼管の応力割増率"));
        // G[1] and G[2] belong to X, G[3] and G[4] to Y. If the base factor differs from the first
        // one, only the base factor is shown and labelled so: 100 and 130 print as 1.30 at the
        // base, while 130 twice prints as 1.30 for the direction.
        const QString x = G[2] == G[1] ? Real("%5.2f", G[1] / 100.0) + QStringLiteral("(X方向)")
                                       : Real("%5.2f", G[2] / 100.0) + QStringLiteral("(X方向柱脚)");
        const QString y = G[4] == G[3] ? Real("%5.2f", G[3] / 100.0) + QStringLiteral("(Y方向)")
                                       : Real("%5.2f", G[4] / 100.0) + QStringLiteral("(Y方向柱脚)");
        b.Text(row++, 49, x + QStringLiteral(", ") + y);
    }
}

} // namespace

void PrnColSDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                   int width, int y0, TKenteiFiles& files) {
    (void)form;
    const TMatColSRec r = ResultRecord<TMatColSRec>(files.Record(n));
    // The height of the block decides together with the files: 27 rows leave room for snow alone,
    // 36 for wind alone and 41 for both, so a change in the number of rows has to be followed in
    // these tests.
    const bool snow = files.Snow() && (rows == 27 || rows == 41);
    const bool wind = files.Wind() && rows >= 36;
    const TColBlock b{g, canvas, x0, y0, ColSComputed(r), true};
    ColSHeadRows(b, r);
    ColSBendingRows(b, r);
    ColSShearRows(b, r);

    // The values of the right-hand panel come from the record read last for
    // them: the snow record (long-term allowables back from the snow
    // combination, / 1.5) and the wind record's buckling lengths.
    TMatColSRec panel = r;
    if (snow) {
        const TMatColSRec s = ResultRecord<TMatColSRec>(files.SnowRecord(n));
        // The snow rows get a block of their own at the same place, because the snow record may be
        // computed when the main one is not, or the other way round.
        ColSSnowRows(TColBlock{g, canvas, x0, y0, ColSComputed(s), true}, s);
        panel = s;
        // Only the long-term items are divided, compression 35 and bending 37 and 38; the
        // short-term ones stay as read. A missing value is passed over, since dividing its mark
        // would turn it into an ordinary number.
        for (int i : {35, 37, 38}) {
            float& v = panel.P[static_cast<std::size_t>(i)];
            if (!NotComputed(v)) v /= 1.5f;
        }
    }
    // Wind starts below the snow rows, or on row 21 directly under the shear rows when there is no
    // snow. The texts and the lines both count from this w.
    const int w = snow ? 26 : 21;
    if (wind) {
        // The wind record is read from its bytes at two fixed positions, forces first and then
        // results. Both arrays must be filled before the rows are drawn, as a cell joins a value
        // from each.
        kv::TBinaryFile f;
        f.OpenBytes(files.WindRecord(n));
        std::array<float, 70> WC{};
        std::array<float, 50> WR{};
        f.Seek(kMatWindColForceAt);
        f.ReadSingles(WC);
        f.Seek(kMatWindColResultAt);
        f.ReadSingles(WR);
        // This comes after the snow branch, which replaces the whole panel record; done earlier,
        // the lengths would be lost again. The block's own record r is not touched.
        panel.C[0] = WC[0];
        panel.C[1] = WC[1];
        ColSWindRows(b, w, WC, WR);
    }
    // The allowables are drawn first, as the argument, and their result is the row where the
    // ratios begin. The combined ratios are taken from r, so snow and wind do not change them.
    ColSRatioPanel(b, r, panel, ColSAllowancePanel(b, panel));

    // Lines.
    ColBlockGrid(b, rows, width, 2, {4, 7, 16, 18}, {2, 3}, -1, 21);
    // The vertical lines are carried on through the snow rows, from 21 to 26, at a step of 8
    // columns like the ratio cells, and a line across separates them from the shear rows.
    if (snow) {
        for (int k : {14, 22, 30, 38, 46}) g.CellLine(canvas, x0, y0, k, 21, k, 26);
        g.CellLine(canvas, x0, y0, 0, 21, width, 21);
    }
    // The lines follow the layout of ColSWindRows: across above the title and above each case at w
    // + 2, 5, 8 and 11, and upright every 13 columns from 14, where the value cells begin. They
    // end at w + 14, one row below the last text.
    if (wind) {
        g.CellLine(canvas, x0, y0, 0, w, width, w);
        for (int k : {2, 5, 8, 11}) g.CellLine(canvas, x0, y0, 0, w + k, width, w + k);
        for (int k : {14, 27, 40, 53, 66, 79}) g.CellLine(canvas, x0, y0, k, w + 2, k, w + 14);
    }
}

} // namespace kv6
