// The shear-wall pages of the section-check chapter: the RC and SRC wall
// blocks (running text lines in a box: materials, bars and ps, the boundary
// columns, Q1, Q2 = Qw + ΣQc, Qa, the opening factors and r･Qa against Qd)
// and the reinforcement of the wall openings with the areas counted on each
// side of the opening and the three strength checks.
#include "report/SectionCheckWall.h"

#include "model/Formats.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <span>

namespace kv6 {

using namespace kentei;

namespace {

// The job numbers index form.nPrnJob. Elsewhere the walls are told apart by kind, 0 for RC and 1
// for SRC.
constexpr int kWallRCJob = 75, kWallSRCJob = 76;
constexpr int kWallRCFile = 15, kWallSRCFile = 52, kWallOpenFile = 81;
// The last text row is 15 for RC and 17 for SRC, as WallOpeningRows takes seven rows from 9 or 11
// down. Moving that start or adding a row means changing these counts too.
constexpr int kWallRCRows = 17, kWallSRCRows = 19, kWallWidth = 93;
// The opening block writes rows 0 to 16.
constexpr int kWallOpenRows = 18, kWallOpenWidth = 96;
// MatOpt items read here: the design shear's increase (70 + 2d) and the
// minimum ps of RC walls (71 + 2d); the round-bar choices of girder main
// bars, stirrups, column main bars, hoops and wall bars.
constexpr int kWallShearFactor = 70, kWallPsMin = 71;
constexpr int kWallGirderMain = 96, kWallStirrup = 97, kWallColumnMain = 98, kWallHoop = 99, kWallBars = 100;
// The fixed minimum ps (%) of SRC walls.
constexpr double kWallSRCPsMin = 0.25;

// Legend lines: RC walls, SRC walls, openings.
const QStringList& WallRCLegend() {
    // These 23 lines enter WallCondHeight through the list's size, so the page-fit test follows
    // any change here.
    static const QStringList t{
        "部材の位置 : 通り名/階名/壁の左側の軸名",
        "ps (%) : 壁のせん断補強筋比",
        "B, D (mm) : 柱の幅・せい",
        "l (m) : 耐力計算用または開口低減率計算用の壁の全せい",
        "le (m) : 耐力計算用の壁板の有効せい",
        "Q1, Q2 (kN) : RC規準により求められる耐震壁の短期許容せん断力",
        "Qw (kN) : 壁筋による許容せん断力",
        "Qc (kN) : 左または右側の柱の許容せん断力",
        "Qa (kN) : 耐震壁の短期許容せん断力（Q1とQ2の大きい方）",
        "h (m) : 階高",
        "lop (m) : 開口部の水平断面への投影長さ",
        "hop (m) : 開口部の鉛直断面への投影高さ",
        "Σho (m) : 開口上下の破壊の原因となる開口部の高さの和",
        "Σh  (m) : 耐震壁下部の梁の上端または下端から最上部の梁の上端までの高さ",
        "層数 : Σhの算定根拠とした耐震壁の層数",
        "lo (m) : 開口低減率r3の算出時に使用する開口部の長さ",
        "λ : 開口低減率r3の算出時に使用する係数",
        "r1 : 開口部の長さによる開口低減率",
        "r2 : 開口部の面積による開口低減率",
        "r3 : 開口部の高さによる開口低減率",
        "r  : 開口低減率",
        "r･Qa (kN) : 開口低減率を考慮した耐震壁の短期許容せん断力",
        "Qd (kN) : 耐震壁の短期設計せん断力",
    };
    return t;
}

const QStringList& WallSRCLegend() {
    // One line longer than the RC legend, for β and wsQa, which only the SRC block prints.
    static const QStringList t{
        "部材の位置 : 通り名/階名/壁の左側の軸名",
        "ps (%) : 壁のせん断補強筋比",
        "B, D (mm) : 梁または柱の幅・せい",
        "l (m) : 開口低減率計算用の壁の全せい",
        "le (m) : 耐力計算用の壁板の有効せい",
        "Q1, Q2 (kN) : SRC規準から求められる耐震壁の短期許容せん断力",
        "Qw (kN) : 壁筋および内蔵鉄骨による許容せん断力",
        "Qc (kN) : 左または右側の柱の許容せん断力",
        "Qa (kN) : 耐震壁の短期許容せん断力（Qa1とQa2の大きい方）",
        "h (m) : 階高",
        "lop (m) : 開口部の水平断面への投影長さ",
        "hop (m) : 開口部の鉛直断面への投影高さ",
        "Σho (m) : 開口上下の破壊の原因となる開口部の高さの和",
        "Σh  (m) : 耐震壁下部の梁の上端または下端から最上部の梁の上端までの高さ",
        "層数 : Σhの算定根拠とした耐震壁の層数",
        "lo (m) : 開口低減率r3の算出時に使用する開口部の長さ",
        "λ : 開口低減率r3の算出時に使用する係数",
        "r1 : 開口部の長さによる開口低減率",
        "r2 : 開口部の面積による開口低減率",
        "r3 : 開口部の高さによる開口低減率",
        "r : 開口低減率",
        "r･Qa (kN) : 開口低減率を考慮した耐震壁の短期許容せん断力",
        "Qd  (kN) : 耐震壁の短期設計せん断力",
        "β, wsQa : SRC規準またはマニュアルを参照",
    };
    return t;
}

const QStringList& WallOpenLegend() {
    // Lengths are in mm here but in metres in the two wall legends, in line with how
    // PrnWallOpenDetail prints the opening's dimensions.
    static const QStringList t{
        "部材の位置 : 通り名/階名/壁の左側の軸名",
        "ps (%) : 壁のせん断補強筋比",
        "A (mm2) : 開口補強筋の断面積",
        "lo (mm) : 開口部の長さ",
        "ho (mm) : 開口部の高さ",
        "l1 (mm) : 左側の柱端部から開口部左端までの長さ",
        "h1 (mm) : 下側の梁上端から開口部下端までの高さ",
        "l  (mm) : 柱を含めた壁の全長",
        "lop (mm) : 開口部の水平断面への投影長さ",
        "hop (mm) : 開口部の鉛直断面への投影高さ",
        "Qd (kN) : 耐震壁の短期設計せん断力",
    };
    return t;
}

// Draws first and advances afterwards, so y0 is the next free line on return. A gap added by a
// caller therefore comes on top of a whole LineSpace.
void WallLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

void WallTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    // The font is set back to 0 after the title, so the lines that follow print in the ordinary
    // one.
    TPrintForm::SetPrnFontName(canvas, 1);
    WallLine(canvas, x0, y0, LineSpace, Tw, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

// Number texts of the blocks; a value not computed prints blank.
QString WallLen(float v) {
    // The field width of the format is trimmed away, since the value stands in running text.
    return NotComputed(v) ? QString() : Real("%6.2f", v).trimmed();
}
// The caller states whether the value was computed, because v may already be scaled. Called with a
// double alone it counts as computed.
QString WallInt(double v, bool computed = true) {
    return computed ? QString::number(Near(v)) : QString();
}
QString WallInt(float v) {
    // The second argument selects the double version above, so this does not call itself.
    return WallInt(v, !NotComputed(v));
}
// An RC shear (10 kN) in kN.
QString WallQ10(float v) {
    // The stored value is tested before the scaling, so the marker is judged unaltered. 12.5
    // prints as 125.
    return WallInt(10.0 * v, !NotComputed(v));
}
// A shear of the Q lines (RC shears kept in 10 kN): "未計算" when the
// section program did not compute it, never a blank that reads as a term
// left out; with its unit only when computed.
QString WallShear(float v, bool tens) {
    // tens is set for the RC records. The same stored 12.5 is 125 kN there, while an SRC value is
    // printed without scaling.
    if (NotComputed(v)) return QStringLiteral("未計算");
    return tens ? WallQ10(v) : WallInt(v);
}
QString WallShearKN(float v, bool tens) {
    return NotComputed(v) ? WallShear(v, tens) : WallShear(v, tens) + QStringLiteral("kN");
}
// A length kept in cm (RC) or mm (SRC) as metres with its unit; "未計算"
// without the unit when the section program did not compute it.
QString WallMetres(float v, float perMetre) {
    // perMetre is the number of stored units in a metre: an RC length of 605 with 100 gives 6.05m,
    // and an SRC length of 6050 with 1000 gives the same.
    return NotComputed(v) ? QStringLiteral("未計算") : WallLen(v / perMetre) + QStringLiteral("m");
}
// The design shear's factor and base value.
QString WallComputedLen(float v) {
    // Unlike WallLen this names a missing value. It prints a factor of a product, where a blank
    // would leave the formula unreadable.
    return NotComputed(v) ? QStringLiteral("未計算") : WallLen(v);
}
QString WallComputedInt(float v) {
    return NotComputed(v) ? QStringLiteral("未計算") : WallInt(v);
}
QString WallFixed(const char* format, float v, int width) {
    // A missing value becomes blanks of the field's width, so what follows in the row keeps its
    // column.
    return NotComputed(v) ? QString(width, QLatin1Char(' ')) : Int(format, v);
}
QString WallPs(float ratio) {
    // The records keep the ratio as a fraction and the report shows percent: 0.004 stands for 0.4
    // %.
    return NotComputed(ratio) ? QString() : Trimmed(100.0 * ratio);
}
QString WallHas(int16_t flag) {
    return flag != 0 ? QStringLiteral("有") : QStringLiteral("無");
}
QString WallLayers(int16_t single) {
    // The flag marks a single layer; zero means bars in two layers.
    return single != 0 ? QStringLiteral("1-") : QStringLiteral("2-");
}
QString WallBarName(int code) {
    QString s;
    TPrintForm::GetWallBarName(code, s);
    return s;
}
QString WallBarGrade(int code, std::span<const int16_t> grades) {
    QString s;
    // Wall bar codes are finer than the sizes that grades are kept for, so the code is reduced
    // first: codes 2 and 3 both look up size index 1.
    TPrintForm::GetWallBarMat(WallBarSizeIndex(code), -1, s, grades);
    return s;
}
// The grade of a hoop or stirrup size, and of a second one when it differs.
QString WallHoopGrades(int item, int size1, int size2, std::span<const int16_t> grades) {
    // item is the MatOpt position of the round-bar choice, kWallHoop or kWallStirrup, and applies
    // to both sizes. Two sizes with the same grade print it once.
    QString a, b;
    TPrintForm::GetHoopBarMat(MatOpt[static_cast<std::size_t>(item)], size1, a, grades);
    TPrintForm::GetHoopBarMat(MatOpt[static_cast<std::size_t>(item)], size2, b, grades);
    return a == b ? a : a + QStringLiteral(",") + b;
}
QString WallHoop(int legs, int size, int pitch) {
    // One missing part makes the whole text 未計算, so no half-filled bar description appears. With 2
    // legs and pitch 100 the text is "2-", the bar name and "@100".
    if (legs < 0 || size < 0 || pitch < 0) return QStringLiteral("未計算");
    QString name;
    TPrintForm::GetHoopBarName(MatOpt[kWallHoop], size, name);
    return QString::number(legs) + QStringLiteral("-") + name + QStringLiteral("@") + QString::number(pitch);
}
// Wall bars as layers, size and pitch; a code or pitch the section program
// did not know (-1) prints as not computed.
QString WallBars(int16_t single, int code, int pitch) {
    if (code < 0 || pitch < 0) return QStringLiteral("未計算");
    // With the flag at 0 and pitch 200 the text is "2-", the bar name and "@200".
    return WallLayers(single) + WallBarName(code) + QStringLiteral("@") + QString::number(pitch);
}
// The comparison of a strength with its demand: `more` only when the
// strength is the larger; with either not computed, no mark at all.
QString WallMark(float a, float b, const QString& more, const QString& less) {
    // Just the sign is blanked, in a copy of `more`. A label within it, such as "Qd = ", is kept
    // and the text keeps its length, so the number after it stays readable and in its column.
    if (NotComputed(a) || NotComputed(b)) return QString(more).replace(QLatin1Char('>'), QLatin1Char(' '));
    // Equal values take `less`, so a strength that only matches its demand is not shown as larger.
    return a > b ? more : less;
}
QString WallSpan(int16_t h) {
    return h == 1 ? QStringLiteral("（単一スパンの壁として計算）") : QStringLiteral("（連続スパンの壁として計算）");
}
QString WallR3Way(int16_t applies, int16_t intermediate) {
    // A value of 0 goes with the empty r3 row in WallOpeningRows, which prints that row only for a
    // positive one.
    if (applies == 0) return QStringLiteral("考慮しない");
    return intermediate != 0 ? QStringLiteral("下部に接続する耐震壁がない中間階の壁として適用")
                             : QStringLiteral("最下階の壁または下部に接続する耐震壁があるものとして適用");
}
// The Σho line of r3: Σho, Σh and the storeys, lo and λ but for an
// intermediate storey without a wall below, then r3.
QString WallR3Line(float sho, float sh, int storeys, bool intermediate, float lo, float lambda, float r3) {
    // For an intermediate storey the text goes straight from the storeys to r3, as lo and λ are
    // not part of that case.
    QString t = QStringLiteral("Σho = ") + WallLen(sho) + QStringLiteral("m") + QStringLiteral(", Σh = ") +
                WallLen(sh) + QStringLiteral("m") + QStringLiteral(" ( 層数 ") + QString::number(storeys) +
                QStringLiteral(" )");
    if (!intermediate)
        t += QStringLiteral(", lo = ") + WallLen(lo) + QStringLiteral("m") + QStringLiteral(", λ = ") + WallLen(lambda);
    return t + QStringLiteral("  →  r3 = ") + WallLen(r3);
}

// The opening factors of a wall block and its shear against the design
// shear, as the RC and SRC records keep them.
struct TWallOpening {
    // PrnWallRCDetail and PrnWallSRCDetail fill this by position from their own record items.
    // Swapping two fields of the same type would still compile and print values under the wrong
    // symbols, so both brace lists must change with any reordering.
    int16_t Span, R3Applies, Intermediate;
    int Storeys;
    float L, H, Lop, Hop, R1, R2, Sho, Sh, Lo, Lambda, R3, R, RQa, Qd, QdFactor, QdE;
};

// The seven opening-factor rows of a wall block from `row` down: the span
// kind, l, h, lop and hop, r1 and r2, the r3 way and line, r, and r･Qa
// against Qd = factor x QE.  RC shears are kept in 10 kN (tens).
template <class Text> void WallOpeningRows(const Text& text, int row, bool tens, const TWallOpening& o) {
    // text is the drawing lambda of the calling block and fixes its record, origin and grid; row
    // and column are relative to that block.
    const QString m = QStringLiteral("m");
    text(row, 2, QStringLiteral("開口低減率の値") + WallSpan(o.Span));
    // These lengths are printed as stored with the unit added, while l and le for the strength go
    // through WallMetres.
    text(row + 1, 4,
         QStringLiteral("開口低減率計算用の壁の全せい l = ") + WallLen(o.L) + m + QStringLiteral(", h = ") +
             WallLen(o.H) + m + QStringLiteral(", lop = ") + WallLen(o.Lop) + m + QStringLiteral(", hop = ") +
             WallLen(o.Hop) + m);
    text(row + 2, 4, QStringLiteral("→  r1 = ") + WallLen(o.R1) + QStringLiteral(", r2 = ") + WallLen(o.R2));
    text(row + 3, 4, QStringLiteral("開口低減率r3の値：") + WallR3Way(o.R3Applies, o.Intermediate));
    // When r3 is not considered the row stays empty instead of closing up, so the rows below keep
    // their places and the block its height.
    if (o.R3Applies > 0)
        text(row + 4, 4, WallR3Line(o.Sho, o.Sh, o.Storeys, o.Intermediate != 0, o.Lo, o.Lambda, o.R3));
    text(row + 5, 4, QStringLiteral("→  開口低減率 r = ") + WallLen(o.R));
    // r･Qa and Qd are compared as stored. Both are in the same unit, so the sign does not depend
    // on tens. The product is not worked out here: factor, base value and Qd are each taken from
    // the record.
    text(row + 6, 2,
         QStringLiteral("開口低減率を考慮した許容せん断力  r･Qa = ") + WallShearKN(o.RQa, tens) +
             WallMark(o.RQa, o.Qd, QStringLiteral("  >  Qd = "), QStringLiteral("  <  Qd = ")) +
             WallComputedLen(o.QdFactor) + QStringLiteral(" x ") + WallComputedInt(o.QdE) +
             QStringLiteral(" = ") + WallShearKN(o.Qd, tens));
}

// Without built-in brace and plate the SRC wall has no built-in steel.
bool WallNoBuiltIn(float area, float plate) {
    // The negated comparisons make a NaN count as absent too. Area 0 with a 9 mm plate returns
    // false, as one of the two is enough.
    return !(area >= 0.1f) && !(plate >= 0.1f);
}

// The walls' page pattern: kind heading with the conditions (JobID 0), then
// one block per record (JobID 1); the openings use the same loop.
struct TWallKind {
    // Everything in which the block kinds differ. Heading is read by PageOutWallKind alone.
    const char* Heading;
    int File, RecordSize, Rows, Width, Count;
    // The five ints are x0, the record number, rows, width and y0, in that order; the three detail
    // functions must keep this signature.
    void (*Detail)(TPrintForm&, const TCellGrid&, kv::TCanvas&, int, int, int, int, int, TKenteiFiles&);
};

int WallBlocks(const TWallKind& k, TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int Th, int Tw) {
    // Returns before the file object is made, so a kind without records never opens its file.
    if (k.Count <= 0) return 1;
    TKenteiFiles files(k.File, 0, k.RecordSize, k.Count);
    // y0 is captured by reference: a block starts at the height y0 has when KenteiBlocks calls the
    // lambda.
    return KenteiBlocks(form, y0, Th, Tw, k.Rows, k.Count, [&](const TCellGrid& grid, int n) {
        k.Detail(form, grid, canvas, x0, n, k.Rows, k.Width, y0, files);
    });
}

int PageOutWallKind(int kind, TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    KenteiPen(form, canvas);
    const TWallKind k = kind == 0 ? TWallKind{"RC耐震壁の断面計算詳細", kWallRCFile, TMatWallRCRec::kBytes, kWallRCRows,
                                              kWallWidth, DesignOptA[kDesRCWallRecords], PrnWallRCDetail}
                                  : TWallKind{"SRC耐震壁の断面計算詳細", kWallSRCFile, TMatWallSRCRec::kBytes,
                                              kWallSRCRows, kWallWidth, DesignOptA[kDesSRCWallRecords],
                                              PrnWallSRCDetail};
    // There is no page-fit test at this point; PageOutWallKentei makes it before calling, with
    // WallCondHeight.
    if (form.JobID == 0) {
        form.PrnTitle(canvas, QString::fromUtf8(k.Heading), 0, 1, 0, x0, y0, Th, Tw);
        PrnWallCond(form, canvas, x0, kind, y0, LineSpace, Th, Tw);
        form.PrnDone = 0;
        // Leaving here keeps JobID at 0 and reports the job as done, so the caller can go on to
        // the openings.
        if (k.Count <= 0) return 1;
        // The next call then starts with the first block on a new page.
        form.JobID = 1;
        return -1;
    }
    return WallBlocks(k, form, canvas, x0, y0, Th, Tw);
}

// Heights of the heading with the conditions, and of the opening heading
// with its legend.
int WallCondHeight(int kind, int LineSpace, int Th) {
    // Each direction has a title and two lines, which makes the 6, and the 1 is the legend title.
    // For RC that is 30 LineSpace. The Th terms are the sub-heading and the two gaps of
    // PrnWallCond. Keep the two functions in step.
    const int lines = 6 + 1 + static_cast<int>((kind == 0 ? WallRCLegend() : WallSRCLegend()).size());
    return 2 * Th + lines * LineSpace + 2 * 2 * Th;
}
int WallOpenHeadHeight(int LineSpace, int Th) {
    // The heading takes 2 Th, and the legend title with its 11 lines takes 12 LineSpace, matching
    // PrnWallOpenLegend.
    return 2 * Th + (1 + static_cast<int>(WallOpenLegend().size())) * LineSpace;
}

} // namespace

namespace kentei {

int WallBarSizeIndex(int code) {
    // Neighbouring codes share a size index up to code 5, after which each has its own: code 5
    // gives 2, code 6 gives 3. A code outside 0..8 gives -1, which callers pass on unchanged.
    static constexpr std::array<int, 9> t = {0, 0, 1, 1, 2, 2, 3, 4, 5};
    return code >= 0 && code < 9 ? t[static_cast<std::size_t>(code)] : -1;
}

} // namespace kentei

// ---------------------------------------------------------------------------
// Conditions and legends
// ---------------------------------------------------------------------------

void PrnWallCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int kind, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    for (int d = 0; d < 2; ++d) {
        // WallLine has already moved y0 to the next free line, so this adds to the normal spacing.
        if (d == 1) y0 += 2 * Th;
        WallTitle(canvas, x0, y0, LineSpace, Tw, d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        // The options are whole hundredths with the two directions two items apart: for X the
        // factor is item 70, for Y item 72, and a stored 150 prints as 1.50.
        const auto item = [&](int i) { return MatOpt[static_cast<std::size_t>(i + 2 * d)] / 100.0; };
        WallLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("設計せん断力の割増し率：") + Real("%5.2f", item(kWallShearFactor)));
        // RC walls read the minimum per direction. SRC walls show the same constant for X and Y,
        // the one their blocks compare ps with.
        WallLine(canvas, x0, y0, LineSpace, Tw,
                 QStringLiteral("最小せん断補強筋比(%) ：") +
                     Real("%5.2f", kind == 0 ? item(kWallPsMin) : kWallSRCPsMin));
    }
    y0 += 2 * Th;
    WallTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : kind == 0 ? WallRCLegend() : WallSRCLegend()) WallLine(canvas, x0, y0, LineSpace, Tw, l);
}

void PrnWallOpenLegend(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    (void)Th;
    // Title and lines all go through WallLine, so y0 ends one LineSpace below the last line, as
    // WallOpenHeadHeight counts it.
    WallTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : WallOpenLegend()) WallLine(canvas, x0, y0, LineSpace, Tw, l);
}

// ---------------------------------------------------------------------------
// Blocks
// ---------------------------------------------------------------------------

void PrnWallRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width,
                     int y0, TKenteiFiles& files) {
    (void)form;
    // The block reads the record by position: S1 and S2 hold the float values, H the codes, counts
    // and flags. Rows 0 to 8 are specific to RC and the rest comes from WallOpeningRows.
    const TMatWallRCRec r = ResultRecord<TMatWallRCRec>(files.Record(n));
    const auto text = [&](int row, int col, const QString& t) {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    };
    const auto S1 = [&](int k) { return r.S1[static_cast<std::size_t>(k)]; };
    const auto S2 = [&](int k) { return r.S2[static_cast<std::size_t>(k)]; };
    const auto H = [&](int k) { return static_cast<int>(r.H[static_cast<std::size_t>(k)]); };
    const QString m = QStringLiteral("m");

    text(0, 2, MemberName(r.Head));
    // Without a computed concrete strength the label stays and its value is blank. H(9) and H(12)
    // are the hoop sizes of the left and right column, the same ones rows 3 and 4 print.
    text(0, 44, QStringLiteral("( ｺﾝｸﾘｰﾄ：") + (NotComputed(S1(12)) ? QString() : FcToStr(H(15) != 0, S1(12))) +
                    QStringLiteral(", 壁筋：") + WallBarGrade(H(0), r.Grade) + QStringLiteral(", HOOP：") +
                    WallHoopGrades(kWallHoop, H(9), H(12), r.Grade) + QStringLiteral(" )"));
    // The thickness is stored in cm and shown in mm, so 18 prints as 180, while the span is
    // printed as stored, in metres.
    text(1, 2, QStringLiteral("壁厚 ") + WallInt(10.0 * S1(0), !NotComputed(S1(0))) +
                   QStringLiteral(", スパン長（柱芯間） ") + WallLen(S1(1)) + m + QStringLiteral(", 隣接する耐震壁 左側：") +
                   WallHas(r.H[19]) + QStringLiteral("・右側：") + WallHas(r.H[20]));
    QString ps = QStringLiteral(" → ps = ") + WallPs(S2(6)) + QStringLiteral("%");
    // S1(23) is the minimum already in percent, whereas S2(6) is a fraction: 0.003 against 0.25
    // compares 0.3 with 0.25 and prints ">". If either is missing, both the sign and the minimum
    // are left out.
    if (!NotComputed(S2(6)) && !NotComputed(S1(23)))
        ps += (100.0f * S2(6) > S1(23) ? QStringLiteral(" > ") : QStringLiteral(" < ")) + Trimmed(S1(23));
    // The horizontal and the vertical bars share one layer flag, H[18]; their codes and pitches
    // are separate.
    text(2, 2, QStringLiteral("壁横筋 ") + WallBars(r.H[18], H(0), H(1)) + QStringLiteral(", 縦筋 ") +
                   WallBars(r.H[18], H(16), H(17)) + ps);
    // b is the place of the width in S1 and the depth follows it: 6 serves the left column and 8
    // the right. A stored 60 and 70 print as "600 x 700".
    const auto bd = [&](int b) {
        return WallInt(10.0 * S1(b), !NotComputed(S1(b))) + QStringLiteral(" x ") +
               WallInt(10.0 * S1(b + 1), !NotComputed(S1(b + 1)));
    };
    text(3, 2, QStringLiteral("柱断面 左 B x D = ") + bd(6) + QStringLiteral(", HOOP ") + WallHoop(H(8), H(9), H(10)));
    text(4, 9, QStringLiteral("右 B x D = ") + bd(8) + QStringLiteral(", HOOP ") + WallHoop(H(11), H(12), H(13)));
    text(6, 2, QStringLiteral("開口低減率を考慮しない許容せん断力"));
    // RC records keep these two lengths in cm, hence the 100.
    text(7, 4,
         QStringLiteral("耐力計算用の壁の全せい l = ") + WallMetres(S2(4), 100.0f) +
             QStringLiteral(", 有効せい le = ") + WallMetres(S2(5), 100.0f));
    // A column's Qc halved for the adjacent wall ("/2") only when computed.
    const auto qc = [&](float v, int h) {
        // "/2" is only text: Qc is printed undivided and no sum is formed here. It needs a flag of
        // exactly 1, while row 1 prints 有 for any non-zero one.
        return WallShear(v, true) + (h == 1 && !NotComputed(v) ? QStringLiteral("/2") : QString());
    };
    // The total S2(14) and Qa S2(15) come from the record. A term that was not computed is named
    // in the line, so the reader can see that the sum is incomplete.
    text(8, 4,
         QStringLiteral("Q1 = ") + WallShearKN(S2(7), true) + QStringLiteral(", Q2 = Qw + ΣQc = ") +
             WallShear(S2(8), true) + QStringLiteral(" + ") + qc(S2(11), H(19)) + QStringLiteral(" + ") +
             qc(S2(12), H(20)) + QStringLiteral(" = ") + WallShearKN(S2(14), true) +
             QStringLiteral(" → Qa = ") + WallShearKN(S2(15), true));
    // Positional list in the field order of TWallOpening: three flags, the storeys, then sixteen
    // floats. Starting at row 9 it ends at row 15. true marks shears kept in 10 kN.
    WallOpeningRows(text, 9, true,
                    {r.H[25], r.H[22], r.H[26], H(27),  S1(13), S1(2), S1(4),  S1(5),  S2(0),  S2(1),
                     S1(15),  S1(16),  S1(14),  S1(17), S2(2),  S2(3), S2(16), S2(17), S1(11), S1(10)});
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
}

void PrnWallSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                      int width, int y0, TKenteiFiles& files) {
    (void)form;
    // Follows the same plan as the RC block, but the item positions differ throughout, the Q
    // values are already in kN and the strength lengths are in mm. Copying an index from one
    // function to the other gives wrong values without an error.
    const TMatWallSRCRec r = ResultRecord<TMatWallSRCRec>(files.Record(n));
    const auto text = [&](int row, int col, const QString& t) {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    };
    const auto S1 = [&](int k) { return r.S1[static_cast<std::size_t>(k)]; };
    const auto S2 = [&](int k) { return r.S2[static_cast<std::size_t>(k)]; };
    const auto H = [&](int k) { return static_cast<int>(r.H[static_cast<std::size_t>(k)]); };
    const QString m = QStringLiteral("m");

    text(0, 2, MemberName(r.Head));
    // Besides the hoops this names the stirrup grades of H(15) and H(18), looked up with the
    // stirrup's own round-bar option.
    text(0, 34, QStringLiteral("( ｺﾝｸﾘｰﾄ：") + (NotComputed(S1(18)) ? QString() : FcToStr(H(20) != 0, S1(18))) +
                    QStringLiteral(", 壁筋：") + WallBarGrade(H(0), r.Grade) + QStringLiteral(", HOOP：") +
                    WallHoopGrades(kWallHoop, H(9), H(12), r.Grade) + QStringLiteral(", ST：") +
                    WallHoopGrades(kWallStirrup, H(15), H(18), r.Grade) + QStringLiteral(" )"));
    text(1, 2, QStringLiteral("壁厚 ") + WallInt(10.0 * S1(0), !NotComputed(S1(0))) +
                   QStringLiteral(", スパン長（柱芯間） ") + WallLen(S1(1)) + m + QStringLiteral(", 隣接する耐震壁 左側：") +
                   WallHas(r.H[2]) + QStringLiteral("・右側：") + WallHas(r.H[3]));
    QString ps = QStringLiteral(" → ps = ") + WallPs(S2(4)) + QStringLiteral("%");
    // The minimum is the fixed constant, not a record item, so ps alone has to be computed. A
    // ratio of 0.003 is 0.3 % and prints "> 0.25".
    if (!NotComputed(S2(4)))
        ps += (100.0 * S2(4) > kWallSRCPsMin ? QStringLiteral(" > ") : QStringLiteral(" < ")) +
              Real("%4.2f", kWallSRCPsMin);
    text(2, 2, QStringLiteral("壁配筋 ") + WallBars(r.H[32], H(0), H(1)) + ps);
    // The right column's items follow the left one's at fixed steps: 2 for B and D, 3 for the
    // hoops, 4 for the steel dimensions and 1 for the steel grade. For l = 1 that means S1(8),
    // S1(9), H(11) to H(13), S1(25) to S1(28) and H(24).
    for (int l = 0; l < 2; ++l) {
        const auto mm10 = [&](float v) { return WallFixed("%5d", 10.0f * v, 5); };
        // The missing-value test is made on the stored number, since mm10 sees it only after
        // multiplying by ten. The blanks keep the five places of the field.
        QString t = (l == 0 ? QStringLiteral("柱断面 左") : QStringLiteral("       右")) + QStringLiteral(" B x D =") +
                    (NotComputed(S1(6 + 2 * l)) ? QString(5, QLatin1Char(' ')) : mm10(S1(6 + 2 * l))) +
                    QStringLiteral(" x") +
                    (NotComputed(S1(7 + 2 * l)) ? QString(5, QLatin1Char(' ')) : mm10(S1(7 + 2 * l))) +
                    QStringLiteral(", HOOP ") + WallHoop(H(8 + 3 * l), H(9 + 3 * l), H(10 + 3 * l));
        // The first dimension decides whether the column has steel at all; zero or not computed
        // leaves the steel text out.
        const float first = S1(21 + 4 * l);
        if (!NotComputed(first) && first != 0.0f) {
            std::array<int, 4> dims{};
            for (int k = 0; k < 4; ++k) {
                const float v = S1(21 + 4 * l + k);
                // The 0.1 keeps truncation from losing a millimetre: 0.9 held as a float times ten
                // is slightly under 9 and would be cut to 8. A missing dimension becomes 0.
                dims[static_cast<std::size_t>(k)] = NotComputed(v) ? 0 : kv::Trunc(10.0 * v + 0.1);
            }
            QString shape;
            TCellGrid::GetShapeStrH(dims, 1, shape);
            t += QStringLiteral(", 鉄骨 ") + shape + QStringLiteral("(") + SteelGradeName(H(23 + l)) + QStringLiteral(")");
        }
        text(3 + l, 2, t);
    }
    // S1(39) is the section area of the built-in brace and S1(40) the thickness of the built-in
    // plate, both in mm units already.
    const float area = S1(39), plate = S1(40);
    const bool none = WallNoBuiltIn(area, plate);
    const QString grade = QStringLiteral(" （") + SteelGradeName(H(31)) + QStringLiteral("）");
    // When both are present the brace area is shown and the plate is not mentioned; the plate text
    // is reached only with an area that does not exceed 0.1.
    if (none)
        text(5, 2, QStringLiteral("内蔵ブレース・内蔵鋼板：なし"));
    else if (!(area > 0.1f))
        text(5, 2, QStringLiteral("内蔵鋼板の厚さ  ") + WallInt(plate) + QStringLiteral("mm") + grade);
    else
        text(5, 2, QStringLiteral("内蔵ブレースの断面積  ") + WallInt(area) + QStringLiteral("mm2") + grade);
    text(7, 2, QStringLiteral("開口低減率を考慮しない許容せん断力"));
    // SRC records keep these two lengths in mm, hence the 1000.
    text(8, 4,
         QStringLiteral("耐力計算用の壁の全せい l = ") + WallMetres(S2(16), 1000.0f) +
             QStringLiteral(", 有効せい le = ") + WallMetres(S2(17), 1000.0f));
    // Uses the same flag as row 5, so the two rows cannot contradict each other about the built-in
    // steel.
    text(9, 4,
         QStringLiteral("内蔵鉄骨の効果 ") +
             (none ? QStringLiteral("なし")
                   : QStringLiteral("β = ") + WallLen(S2(5)) + QStringLiteral(", wsQa = ") +
                         WallShearKN(S2(10), false)));
    const auto qc = [&](float v, int h) {
        // As in the RC block the "/2" is added as text and Qc itself is not divided; H(2) and H(3)
        // are the neighbour flags that row 1 shows.
        return WallShear(v, false) + (h == 1 && !NotComputed(v) ? QStringLiteral("/2") : QString());
    };
    // Q2's total and Qa are S2(11) and S2(12) as stored. The false argument prints all the shears
    // of the line without the factor of ten.
    text(10, 4,
         QStringLiteral("Q1 = ") + WallShearKN(S2(6), false) + QStringLiteral(", Q2 = Qw + ΣQc = ") +
             WallShear(S2(9), false) + QStringLiteral(" + ") + qc(S2(7), H(2)) + QStringLiteral(" + ") +
             qc(S2(8), H(3)) + QStringLiteral(" = ") + WallShearKN(S2(11), false) +
             QStringLiteral(" → Qa = ") + WallShearKN(S2(12), false));
    // Same field order as in the RC block, from this record's own positions; the seven rows run
    // from 11 to 17.
    WallOpeningRows(text, 11, false,
                    {r.H[4], r.H[22], r.H[5], H(6),   S1(41), S1(3), S1(4),  S1(5),  S2(0),  S2(1),
                     S1(43), S1(44),  S1(42), S1(45), S2(2),  S2(3), S2(13), S2(14), S1(11), S1(10)});
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
}

void PrnWallOpenDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                       int width, int y0, TKenteiFiles& files) {
    (void)form;
    // Float values are read from O1 and O2, and bar codes, counts and flags from N. They are
    // printed as stored, apart from the spans in metres and the bar ratios in percent.
    const TMatWallOpenRec r = ResultRecord<TMatWallOpenRec>(files.Record(n));
    const auto text = [&](int row, int col, const QString& t) {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    };
    const auto O1 = [&](int k) { return r.O1[static_cast<std::size_t>(k)]; };
    const auto O2 = [&](int k) { return r.O2[static_cast<std::size_t>(k)]; };
    const auto N = [&](int k) { return static_cast<int>(r.N[static_cast<std::size_t>(k)]); };
    const auto I5 = [&](float v) { return WallFixed("%5d", v, 5); };
    const auto I6 = [&](float v) { return WallFixed("%6d", v, 6); };
    // item is the MatOpt position holding the round-bar choice for this kind of bar, so girder,
    // column and wall bars of the same size can get different names.
    const auto bars = [&](int count, int size, int item) {
        QString name;
        TPrintForm::GetBarName(MatOpt[static_cast<std::size_t>(item)], size, name);
        return QString::number(count) + QStringLiteral("-") + name;
    };
    // The record keeps mm and the span and storey height are shown in metres: 3500 prints as 3.50.
    const auto mToText = [&](float v) { return NotComputed(v) ? QString() : WallLen(v / 1000.0f); };

    text(0, 2, MemberName(r.Head));
    // A record whose check was not made holds no values: its block shows
    // the name and says so, with no bar texts made up from empty items.
    const auto holds = [](const auto& values) {
        return std::any_of(values.begin(), values.end(), [](float v) { return !NotComputed(v); });
    };
    // One computed value in either array is enough for the full block; single missing values are
    // then handled by the number texts.
    if (!holds(r.O1) && !holds(r.O2)) {
        text(1, 2, QStringLiteral("未計算"));
        // The box is drawn at full size here too, because KenteiBlocks reckons with the same row
        // count for every record.
        g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
        return;
    }
    text(1, 2, QStringLiteral("スパン長 ") + mToText(O1(1)) + QStringLiteral("m") + QStringLiteral(", 階高 ") +
                   mToText(O1(2)) + QStringLiteral("m") + QStringLiteral(", 柱せい 左 ") + WallInt(O1(3)) +
                   QStringLiteral(" 右 ") + WallInt(O1(4)) + QStringLiteral(", 梁せい 上 ") + WallInt(O1(5)) +
                   QStringLiteral(" 下 ") + WallInt(O1(18)));
    // The printed order is the reverse of the record's: vertical bars N(2), N(3) with O2(3) come
    // first, then horizontal bars N(0), N(1) with O2(2).
    text(2, 2, QStringLiteral("壁厚 ") + WallInt(O1(0)) + QStringLiteral(", 縦筋 ") + WallBars(r.N[18], N(2), N(3)) +
                   QStringLiteral(" ( ps = ") + WallPs(O2(3)) + QStringLiteral("% )") + QStringLiteral(", 横筋 ") +
                   WallBars(r.N[18], N(0), N(1)) + QStringLiteral(" ( ps = ") + WallPs(O2(2)) + QStringLiteral("% )"));
    // The areas O2(38) to O2(40) are the record's own; they are not worked out from the counts and
    // sizes beside them.
    text(3, 2, QStringLiteral("開口補強筋 縦筋 ") + bars(N(4), N(5), kWallBars) + QStringLiteral(" ( A = ") +
                   WallInt(O2(38)) + QStringLiteral(" )") + QStringLiteral(", 横筋 ") + bars(N(6), N(7), kWallBars) +
                   QStringLiteral(" ( A = ") + WallInt(O2(39)) + QStringLiteral(" )") + QStringLiteral(", 斜め筋 ") +
                   bars(N(8), N(9), kWallBars) + QStringLiteral(" ( A = ") + WallInt(O2(40)) + QStringLiteral(" )"));
    // The girders are stored lower first, N(14) and N(15), and upper second, N(16) and N(17), but
    // are printed upper first.
    text(4, 2, QStringLiteral("開口部の耐力に算入可能な主筋  左の柱 ") + bars(N(10), N(11), kWallColumnMain) +
                   QStringLiteral("  右の柱 ") + bars(N(12), N(13), kWallColumnMain) + QStringLiteral(", 上の梁 ") +
                   bars(N(16), N(17), kWallGirderMain) + QStringLiteral("  下の梁 ") +
                   bars(N(14), N(15), kWallGirderMain));
    // The calculated opening shape and the other one (two openings only).
    const bool single = N(19) == 1;
    // With two openings N(21) names the calculated shape: 0 takes shape 0 and leaves 1 as the
    // other, 1 swaps them. With a single opening shape 0 is used whatever N(21) holds, and `other`
    // is not read.
    const int calc = !single && N(21) != 0 ? 1 : 0;
    const int other = N(21) == 1 ? 0 : 1;
    // The shape's values after its "lo = ".
    const auto shape = [&](int s) {
        // Four values for each shape, in the order lo, ho, l1, h1: shape 0 is at O1(6) to O1(9),
        // shape 1 at O1(10) to O1(13).
        const int b = 6 + 4 * s;
        return I5(O1(b)) + QStringLiteral(", ho = ") + I5(O1(b + 1)) + QStringLiteral(", l1 = ") + I5(O1(b + 2)) +
               QStringLiteral(", h1 = ") + I5(O1(b + 3));
    };
    text(5, 2, QStringLiteral("計算対象とする開口の形状  lo = ") + shape(calc));
    text(6, 2, single ? QStringLiteral("計算対象以外の開口 : なし")
                      : QStringLiteral("計算対象以外の開口の形状  lo = ") + shape(other));
    // The product is shown, not calculated: factor O1(17), base value O1(16) and the result O2(1)
    // are all stored.
    text(7, 3, QStringLiteral("→ l = ") + WallInt(O2(0)) + QStringLiteral(", lop = ") + WallInt(O1(14)) +
                   QStringLiteral(", hop = ") + WallInt(O1(15)) + QStringLiteral(", Qd =") +
                   (NotComputed(O1(17)) ? QString(5, QLatin1Char(' ')) : Real("%5.2f", O1(17))) + QStringLiteral(" x ") +
                   WallInt(O1(16)) + QStringLiteral(" = ") + WallInt(O2(1)) + QStringLiteral("kN"));
    text(8, 2, QStringLiteral("開口部の耐力に算入する鉄筋断面積(mm2)"));
    static const std::array<const char*, 4> kSide = {"開口左側", "開口右側", "開口上側", "開口下側"};
    // The headings stand at columns 25, 41, 57 and 73, one to the right of the value columns
    // below. Both use the same step of 16 and must move together.
    for (int s = 0; s < 4; ++s) text(9, 25 + 16 * s, QString::fromUtf8(kSide[static_cast<std::size_t>(s)]));
    text(10, 4, QStringLiteral("開口補強筋"));
    text(11, 4, QStringLiteral("壁筋 (壁の有効幅)"));
    text(12, 4, QStringLiteral("柱または梁の主筋"));
    const QString notCounted = QStringLiteral("  -  ");
    for (int s = 0; s < 4; ++s) {
        const int col = 24 + 16 * s;
        // Three flags for each side from N(25) on, in the order of rows 10 to 12: opening bars,
        // wall bars, main bars. The wall bars of the upper side (s = 2, j = 1) are N(32).
        const auto counted = [&](int j) { return N(25 + 3 * s + j) >= 1; };
        // Areas are six items apart by side and two apart by row, so the left side uses O2(10),
        // O2(12) and O2(14). A side not counted prints a dash even if its area is filled.
        text(10, col, counted(0) ? I5(O2(10 + 6 * s)) : notCounted);
        // The bracket holds the wall width counted on this side, O1(20) to O1(23).
        text(11, col, counted(1) ? I5(O2(12 + 6 * s)) + QStringLiteral(" (") + WallInt(O1(20 + s)) + QStringLiteral(")")
                                 : notCounted);
        text(12, col, counted(2) ? I5(O2(14 + 6 * s)) : notCounted);
    }
    const auto check = [&](float strength, float demand) {
        // Both numbers have fixed widths and WallMark puts a blank in place of a missing sign, so
        // the demand starts at the same place in either case. The caller adds the unit.
        return I6(strength) + WallMark(strength, demand, QStringLiteral(" >"), QStringLiteral(" <")) + I5(demand);
    };
    // The strength is O2(45) and the demand O2(5); the row below lists the strengths of the four
    // corners, O2(34) to O2(37).
    text(13, 2, QStringLiteral("開口隅角部の付加斜張力に関する耐力  ") + check(O2(45), O2(5)) + QStringLiteral("kN"));
    text(14, 4, QStringLiteral("各隅角部における耐力  左上 ") + WallInt(O2(34)) + QStringLiteral(", 左下 ") +
                    WallInt(O2(35)) + QStringLiteral(", 右上 ") + WallInt(O2(36)) + QStringLiteral(", 右下 ") +
                    WallInt(O2(37)));
    // The two bending checks keep strength and demand side by side in O2, with the demand first:
    // 41 and 42 here, 43 and 44 in the next row. The call passes them in the opposite order.
    text(15, 2, QStringLiteral("開口左右の付加曲げモーメントに関する耐力  ") + check(O2(42), O2(41)) + QStringLiteral("kN･m"));
    text(16, 2, QStringLiteral("開口上下の付加曲げモーメントに関する耐力  ") + check(O2(44), O2(43)) + QStringLiteral("kN･m"));
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
}

// ---------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------

int PageOutWallRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    // Prints the RC walls alone. The section heading, the page-fit test and the step on to the
    // openings are in PageOutWallKentei.
    return PageOutWallKind(0, form, canvas, x0, y0, LineSpace, Th, Tw);
}

int PageOutWallSRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    return PageOutWallKind(1, form, canvas, x0, y0, LineSpace, Th, Tw);
}

int PageOutWallOpen(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    KenteiPen(form, canvas);
    // JobID 2 means that the heading and legend are still to print, 3 that the blocks are under
    // way. These values do not overlap with the 0 and 1 of the wall pages.
    if (form.JobID == 2) {
        // The heading and the legend begin a page of their own when they
        // do not fit below what the page holds.
        if (y0 > form.PrnTop && y0 + WallOpenHeadHeight(LineSpace, Th) > form.PrnBottom) return -1;
        form.PrnTitle(canvas, QStringLiteral("耐震壁の開口補強の計算"), 0, 1, 0, x0, y0, Th, Tw);
        PrnWallOpenLegend(form, canvas, x0, y0, LineSpace, Th, Tw);
        // Set before returning, so the next call goes to the blocks and does not print the legend
        // again.
        form.JobID = 3;
        form.PrnDone = 0;
        // With records the blocks begin on the next page; without any the job ends here.
        return nW81Num > 0 ? -1 : 1;
    }
    // The heading is empty because WallBlocks does not read it; the title was printed in the step
    // above.
    const TWallKind k{"", kWallOpenFile, TMatWallOpenRec::kBytes, kWallOpenRows, kWallOpenWidth, nW81Num,
                      PrnWallOpenDetail};
    return WallBlocks(k, form, canvas, x0, y0, Th, Tw);
}

// Runs one of the two wall jobs through JobID: 0 heading and conditions, 1 wall blocks, 2 opening
// heading and legend, 3 opening blocks. A return of -1 asks for another call on a new page with
// JobID kept, and 1 ends the job.
int PageOutWallKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                      int Tw) {
    const auto enabled = [&](int j) { return form.nPrnJob[static_cast<std::size_t>(j)][0] >= 1; };
    const QString heading = QStringLiteral("7.7 耐震壁の断面検定表");
    // Reached for either job number when both are switched off; the section then shows its heading
    // and a note that there is no data.
    if (!enabled(kWallRCJob) && !enabled(kWallSRCJob)) {
        form.PrnTitle(canvas, heading, 2, 0, 1, x0, y0, Th, Tw);
        canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
        // The line is taken, so that a job that follows on the page does
        // not write over it.
        y0 += 2 * Th;
        return 1;
    }
    // Must come before the steps below, which know only JobID 0 and 1; otherwise an opening page
    // would be handled as wall blocks.
    if (form.JobID >= 2) return PageOutWallOpen(form, canvas, x0, y0, LineSpace, Th, Tw);
    const int kind = nJob == kWallSRCJob ? 1 : 0;
    // Job 75 dispatched without its flag while job 76 prints: nothing here.
    if (!enabled(nJob == kWallSRCJob ? kWallSRCJob : kWallRCJob)) return 1;
    if (form.JobID == 0) {
        // The section heading belongs to the first job that prints: 75 when it is enabled,
        // otherwise 76. With both enabled, job 76 starts with its own sub-heading only.
        const int first = enabled(kWallRCJob) ? kWallRCJob : kWallSRCJob;
        const bool head = nJob == first;
        const int need = (head && bPrnStandard ? 2 * Th : 0) + WallCondHeight(kind, LineSpace, Th);
        // JobID stays 0, so the same step runs again on the next page. At the top of a page the
        // test is skipped, since waiting for more room would never end.
        if (y0 > form.PrnTop && y0 + need > form.PrnBottom) return -1;
        if (head) form.PrnTitle(canvas, heading, 2, 0, 1, x0, y0, Th, Tw);
    }
    const int result = PageOutWallKind(kind, form, canvas, x0, y0, LineSpace, Th, Tw);
    // Anything but 1 means that the walls are not finished, and the openings have to wait.
    if (result != 1) return result;
    // The openings follow the last wall job that prints.
    if (kind == 0 && enabled(kWallSRCJob)) return 1;
    if (nW81Num >= 1) {
        // Hands over to PageOutWallOpen at the next call. PrnDone still holds the count of the
        // wall blocks and is cleared for the openings.
        form.JobID = 2;
        form.PrnDone = 0;
        return -1;
    }
    return 1;
}

} // namespace kv6
