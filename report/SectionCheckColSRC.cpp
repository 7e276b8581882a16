// The SRC column pages of the section-check chapter (job 71): the block of
// the RC column pages with the encased steel in X and Y, the steel (sQd)
// and RC (rQd) design shears, and a right panel with the column base, the
// lengths, the ultimate strengths and the seismic increase.
#include "report/SectionCheckColSRC.h"

#include "model/Formats.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionCheckColumn.h"

#include <QStringList>
#include <array>

namespace kv6 {

using namespace kentei;

namespace {

// MatOpt items read here.
constexpr int kSrcColFace = 17, kSrcColFaceStep = 14, kSrcColSteelShear = 83, kSrcColRCShear = 84,
              kSrcColShearStep = 4, kSrcColWebRatio = 48, kSrcColWebBending = 52, kSrcColWallShare = 112,
              kSrcColMainRound = 98, kSrcColHoopRound = 99;

// `item` must be a valid non-negative index into MatOpt, since the cast would turn a negative
// number into a huge one. Direction-dependent callers pass base + step * d, so the face position
// is item 17 for X and 17 + 14 = 31 for Y.
int SrcColOpt(int item) {
    return MatOpt[static_cast<std::size_t>(item)];
}

// y0 is the caller's cursor, taken by reference: the text goes at the current y0 and the cursor
// then moves down one LineSpace, so successive calls stack lines. The font is whatever is set on
// the canvas.
void SrcColLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

// Selects font 1 for this line only and puts font 0 back, because the plain lines that follow set
// no font of their own.
void SrcColTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    TPrintForm::SetPrnFontName(canvas, 1);
    SrcColLine(canvas, x0, y0, LineSpace, Tw, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

QString SrcColYesNo(bool b) {
    return b ? QStringLiteral("考慮する") : QStringLiteral("考慮しない");
}

// Built on the first call and shared afterwards; the entry order is the print order.
const QStringList& SrcColLegend() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/軸名",
        "Dx, Dy (mm) : 長方形柱のX方向およびY方向の辺長",
        "dt  (mm) : コンクリート縁から引張鉄筋重心位置までの距離",
        "pg  (%) : コンクリート断面積に対する全鋼材の断面積の比",
        "pw  (%) : せん断補強筋比",
        "NL  (kN) : 長期の軸力",
        "ML  (kN･m) : 長期の曲げモーメント",
        "NE  (kN) : 地震時の軸力",
        "ME  (kN･m) : 地震時の曲げモーメント",
        "MS  (kN･m) : 短期の設計曲げモーメント",
        "NS  (kN) : 短期の設計軸力. + は正荷重時、- は負荷重時をあらわす",
        "ME’(kN･m) : 地震の荷重方向に直交する方向に生じている曲げモーメント",
        "sMo (kN･m) : 鉄骨の短期許容曲げモーメント",
        "QL  (kN) : 長期のせん断力",
        "QE  (kN) : 地震時のせん断力",
        "sQd (kN) : 鉄骨の短期設計せん断力",
        "rQd (kN) : RC部分の短期設計せん断力",
    };
    return t;
}

// Number texts: "%7d" of a result (blanks when not computed), of a force
// (whatever its sign), the ratio cell (empty when not computed), "%5.2f".
QString SrcColI(float v) {
    // The blank text has seven characters, so it is not empty and TColBlock::Text still draws it,
    // unlike the empty string SrcColRatio returns.
    return NotComputed(v) ? QString(7, QLatin1Char(' ')) : Int("%7d", v);
}
// Makes no NotComputed test, so it suits the input forces of the Stress blocks; values from the
// Result blocks go through SrcColI instead.
QString SrcColSigned(float v) {
    return Int("%7d", v);
}
QString SrcColRatio(float v) {
    return NotComputed(v) ? QString() : RatioText(v);
}
QString SrcColReal(float v) {
    return NotComputed(v) ? QStringLiteral("     ") : Real("%5.2f", v);
}
// A length in cm as whole millimetres, 10 v + 0.1 truncated.
int SrcColMm(float v) {
    // The 0.1 keeps a float just under a whole millimetre from losing one: 0.9 cm held as
    // 0.8999999 gives 8.999999 + 0.1 = 9.099999, truncated to 9. A value that was not computed
    // becomes 0, so callers print a 0 rather than a blank.
    return NotComputed(v) ? 0 : kv::Trunc(10.0 * v + 0.1);
}

} // namespace

// Prints the X and Y conditions, the settings common to both, then the legend, all through the one
// cursor y0, which is left below the last line for the caller.
void PrnColSRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    static const std::array<const char*, 4> kFace = {"軸芯", "梁フェイス", "壁フェイス", "剛域端"};
    static const std::array<const char*, 2> kSteel = {"Qd･(sMd/M)", "ΣsMa/H"};
    static const std::array<const char*, 3> kRC = {"Qd･(rMd/M)", "ΣrMy/H", "2QE･(rMd/M)"};
    // An option value outside its table yields an empty text, so the line shows its label alone: 4
    // is past the four kFace entries. The tables hold narrow strings, hence the conversion from
    // UTF-8.
    const auto pick = [](const auto& table, int i) {
        return i >= 0 && i < static_cast<int>(table.size()) ? QString::fromUtf8(table[static_cast<std::size_t>(i)])
                                                            : QString();
    };
    // The same four lines are printed for X (d = 0) and Y (d = 1); only the item numbers shift
    // with d.
    for (int d = 0; d < 2; ++d) {
        if (d == 1) y0 += 2 * Th;
        SrcColTitle(canvas, x0, y0, LineSpace, Tw,
                    d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        SrcColLine(canvas, x0, y0, LineSpace, Tw,
                   QStringLiteral("地震時曲げの採用位置： ") + pick(kFace, SrcColOpt(kSrcColFace + kSrcColFaceStep * d)));
        // The steel and RC shear items interleave with a step of 4: 83 and 84 belong to X, 87 and
        // 88 to Y.
        SrcColLine(canvas, x0, y0, LineSpace, Tw,
                   QStringLiteral("sQdのとり方： ") + pick(kSteel, SrcColOpt(kSrcColSteelShear + kSrcColShearStep * d)));
        SrcColLine(canvas, x0, y0, LineSpace, Tw,
                   QStringLiteral("rQdのとり方： ") + pick(kRC, SrcColOpt(kSrcColRCShear + kSrcColShearStep * d)));
    }
    y0 += 2 * Th;
    // The option is an integer percentage; dividing by 100.0 rather than 100 keeps the fraction,
    // so 85 prints as 0.85.
    SrcColLine(canvas, x0, y0, LineSpace, Tw,
               QStringLiteral("ウェブの有効率：") + Real("%5.2f", SrcColOpt(kSrcColWebRatio) / 100.0));
    SrcColLine(canvas, x0, y0, LineSpace, Tw,
               QStringLiteral("ウェブの曲げ耐力：") + SrcColYesNo(SrcColOpt(kSrcColWebBending) != 0));
    // The section program checks an SRC column's directions one at a time,
    // whatever the building-wide biaxial setting (item 61) says.
    SrcColLine(canvas, x0, y0, LineSpace, Tw,
               QStringLiteral("二軸曲げ：考慮しない（各方向の一軸曲げとして検定）"));
    SrcColLine(canvas, x0, y0, LineSpace, Tw,
               QStringLiteral("耐震壁のせん断力負担率による地震時応力の割増し：") +
                   SrcColYesNo(SrcColOpt(kSrcColWallShare) != 0));
    y0 += 2 * Th;
    SrcColTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : SrcColLegend()) SrcColLine(canvas, x0, y0, LineSpace, Tw, l);
}

namespace {

using SrcRec = TMatColSRCRec;

// Indexes the record's arrays whatever their element type, with the cast to an unsigned index in
// one place. The plain auto return gives a copy, so nothing can be written back into the record.
// There is no range check.
template <class B> auto SrcAt(const B& block, int k) {
    return block[static_cast<std::size_t>(k)];
}

// The record of one block: its items by end e (0 top, 1 foot) and
// direction D.
struct TSrcColItems {
    // A reference, not a copy: the record must outlive this view.
    const SrcRec& r;
    int K(int k) const { return static_cast<int>(SrcAt(r.K, k)); }
    const std::array<float, 45>& Stress(int e) const { return r.Stress[static_cast<std::size_t>(e)]; }
    const std::array<float, 80>& Result(int e) const { return r.Result[static_cast<std::size_t>(e)]; }
    // The items of Y lie a fixed stride after those of X in the same end's block, so k names the X
    // item and D = 1 adds kStressDir. Use this only for items stored once per direction;
    // section-wide ones such as kFc are read with SrcAt directly.
    float SItem(int e, int k, int D) const { return SrcAt(Stress(e), k + SrcRec::kStressDir * D); }
    // Same layout as SItem, but the Result blocks have their own stride, kResultDir; mixing the
    // two would read another item without any error.
    float RItem(int e, int k, int D) const { return SrcAt(Result(e), k + SrcRec::kResultDir * D); }
};

// Title row (name, concrete and bars), the section, the steel in X and Y
// and the value columns' heads: rows 0 to 5.
void SrcColHeadRows(const TColBlock& b, const TSrcColItems& x) {
    const SrcRec& r = x.r;
    // Concrete strength, section sizes and dt are taken from the top end's block and stand for the
    // whole column.
    const auto& A = r.Stress[0];
    b.Text(0, 2, MemberName(r.Head));
    QString main, hoop;
    // The bar's material text depends on the round-bar option, the bar size and the record's grade
    // data; the result comes back through `main`, and the hoop call below works the same way.
    TPrintForm::GetMainBarMat(SrcColOpt(kSrcColMainRound), x.K(SrcRec::kMainBarSize), main, r.Grade);
    TPrintForm::GetHoopBarMat(SrcColOpt(kSrcColHoopRound), x.K(SrcRec::kHoopSize), hoop, r.Grade);
    const float fc = SrcAt(A, SrcRec::kFc);
    b.Text(0, 37, QStringLiteral("（ ｺﾝｸﾘｰﾄ：") + (NotComputed(fc) ? QString() : FcToStr(x.K(SrcRec::kConcreteKind) != 0, fc)) +
                      QStringLiteral(", 主筋：") + main + QStringLiteral(", HOOP：") + hoop + QStringLiteral(" ）"));
    b.Text(1, 2, QStringLiteral("部材断面"));
    // TColBlock::Text does not look at `computed`, only Cells does, so values written through Text
    // need this guard of their own.
    if (b.computed) {
        // Centimetres to millimetres with the padding of %6d trimmed off, so a side of 60 cm reads
        // "Dx = 600" without a gap.
        const auto mm = [&](float v) { return Int("%6d", 10.0 * v).trimmed(); };
        // A circular column keeps its diameter in kDx, and kDy is not printed.
        const QString size = x.K(SrcRec::kCircular) != 0 ? QStringLiteral("D = ") + mm(SrcAt(A, SrcRec::kDx))
                                                    : QStringLiteral("Dx = ") + mm(SrcAt(A, SrcRec::kDx)) +
                                                          QStringLiteral(", Dy = ") + mm(SrcAt(A, SrcRec::kDy));
        b.Text(1, 15, size + QStringLiteral(", dt = ") + mm(SrcAt(A, SrcRec::kDt)));
    }
    b.Text(2, 2, QStringLiteral("鉄骨断面"));
    const int arrangement = x.K(SrcRec::kArrangement);
    // J is the steel's direction, 0 for X and 1 for Y. The first five values of its Steel row are
    // the shape's dimensions in cm, turned into whole millimetres before GetShapeStrH formats
    // them.
    const auto steel = [&](int J) {
        const auto& s = r.Steel[static_cast<std::size_t>(J)];
        std::array<int, 5> dims{};
        for (int k = 0; k < 5; ++k) dims[static_cast<std::size_t>(k)] = SrcColMm(s[static_cast<std::size_t>(k)]);
        QString t;
        TCellGrid::GetShapeStrH(dims, 0, t);
        // A single arrangement code covers both directions, so the T prefix appears in the one
        // direction the code names and the other keeps H.
        const bool tee = J == 0 ? arrangement == SrcRec::kTeeInX : arrangement == SrcRec::kTeeInY;
        return (tee ? QStringLiteral("T-") : QStringLiteral("H-")) + t;
    };
    const QString grade = QStringLiteral(" (") + SteelGradeName(x.K(SrcRec::kSteelGrade)) + QStringLiteral(")");
    QString xSteel, ySteel;
    // The steel grade is printed once: after the X steel when there is one, otherwise after the Y
    // steel. A direction without steel, or a record without computed checks, leaves only its
    // label.
    if (b.computed && arrangement != SrcRec::kNoSteelX) xSteel = steel(0) + grade;
    if (b.computed && arrangement != SrcRec::kNoSteelY)
        ySteel = steel(1) + (arrangement == SrcRec::kNoSteelX ? grade : QString());
    b.Text(2, 15, QStringLiteral("X方向：") + xSteel);
    b.Text(3, 15, QStringLiteral("Y方向：") + ySteel);
    b.Text(4, 19, QStringLiteral("X方向"));
    b.Text(4, 35, QStringLiteral("Y方向"));
    b.Text(5, 16, QStringLiteral("柱頭    柱脚"));
    b.Text(5, 32, QStringLiteral("柱頭    柱脚"));
}

// Main bars, pg, hoops and pw: rows 6 to 9.
void SrcColBarRows(const TColBlock& b, const TSrcColItems& x) {
    const SrcRec& r = x.r;
    QString bar, hoopName;
    TPrintForm::GetBarName(SrcColOpt(kSrcColMainRound), x.K(SrcRec::kMainBarSize), bar);
    TPrintForm::GetHoopBarName(SrcColOpt(kSrcColHoopRound), x.K(SrcRec::kHoopSize), hoopName);
    b.Text(6, 2, QStringLiteral("主筋"));
    b.Cells(6, false, 0, [&](int D, int e) {
        // Bar counts may differ by end and direction. One-digit counts get an extra blank so the
        // hyphens line up: 8 gives "  8-" and 12 gives " 12-".
        const int c = SrcAt(r.Bars[static_cast<std::size_t>(e)], SrcRec::kBarCount + SrcRec::kBarDir * D);
        return QStringLiteral(" ") + (c < 10 ? QStringLiteral(" ") : QString()) + QString::number(c) +
               QStringLiteral("-") + bar;
    });
    b.Text(7, 7, QStringLiteral("pg(%)"));
    b.Cells(7, false, 0, [&](int, int e) {
        // pg belongs to an end, not to a direction, so X and Y show the same figure. It is stored
        // as a fraction: 0.0123 prints as 1.23.
        const float pg = SrcAt(x.Result(e), SrcRec::kPg);
        return NotComputed(pg) ? QString() : Real("%7.2f", 100.0 * pg);
    });
    // Fills rows 8 and 9, and leaves a direction blank when its ShearPresent value is negative.
    ColHoopRows(b, r, 8, hoopName);
}

// Bending, long and short term: rows 10 to 21.
void SrcColBendingRows(const TColBlock& b, const TSrcColItems& x) {
    b.Text(10, 2, QStringLiteral("長期   NL"));
    // One long-term axial force serves the column, so the lambda ignores its arguments and the
    // same number appears under X and Y. The `true` restricts the row to the top cells.
    b.Cells(10, true, 0, [&](int, int) { return SrcColSigned(SrcAt(x.Stress(0), SrcRec::kNL)); });
    b.Text(11, 9, QStringLiteral("ML"));
    b.Cells(11, false, 0, [&](int D, int e) { return SrcColSigned(x.SItem(e, SrcRec::kML, D)); });
    b.Text(12, 1, QStringLiteral("(検定比)"));
    b.Cells(12, false, 1, [&](int D, int e) { return SrcColRatio(x.RItem(e, SrcRec::kRatioLong, D)); });
    b.Text(13, 2, QStringLiteral("短期   NE"));
    // The seismic axial force differs by direction but not by end, so it is read from the top
    // end's block and drawn in the top cells only.
    b.Cells(13, true, 0, [&](int D, int) { return SrcColSigned(x.SItem(0, SrcRec::kNE, D)); });
    b.Text(14, 9, QStringLiteral("ME"));
    b.Cells(14, false, 0, [&](int D, int e) { return SrcColSigned(x.SItem(e, SrcRec::kME, D)); });
    b.Text(15, 9, QStringLiteral("MS"));
    b.Cells(15, false, 0, [&](int D, int e) { return SrcColI(x.RItem(e, SrcRec::kMS, D)); });
    b.Text(16, 9, QStringLiteral("NS+"));
    b.Cells(16, true, 0, [&](int D, int) { return SrcColI(x.RItem(0, SrcRec::kNSPlus, D)); });
    b.Text(17, 9, QStringLiteral("NS-"));
    b.Cells(17, true, 0, [&](int D, int) { return SrcColI(x.RItem(0, SrcRec::kNSMinus, D)); });
    // The moment about the other axis, whatever the biaxial setting.
    b.Text(18, 9, QStringLiteral("ME'"));
    // These two items are picked by name for the direction, not reached through the kStressDir
    // stride, so SItem would not fit here.
    b.Cells(18, false, 0,
            [&](int D, int e) { return SrcColSigned(SrcAt(x.Stress(e), D == 0 ? SrcRec::kMEOtherX : SrcRec::kMEOtherY)); });
    b.Text(19, 8, QStringLiteral("sMo"));
    b.Cells(19, false, 0, [&](int D, int e) { return SrcColI(x.RItem(e, SrcRec::kSMo, D)); });
    b.Text(20, 1, QStringLiteral("(検定比) +"));
    b.Cells(20, false, 1, [&](int D, int e) { return SrcColRatio(x.RItem(e, SrcRec::kRatioShortPlus, D)); });
    b.Text(21, 1, QStringLiteral("         -"));
    b.Cells(21, false, 1, [&](int D, int e) { return SrcColRatio(x.RItem(e, SrcRec::kRatioShortMinus, D)); });
}

// Shear: long term, the steel part and the RC part: rows 22 to 28.
void SrcColShearRows(const TColBlock& b, const TSrcColItems& x) {
    const int baseType = x.K(SrcRec::kBaseType);
    b.Text(22, 2, QStringLiteral("長期   QL"));
    b.Cells(22, false, 0, [&](int D, int e) { return SrcColSigned(x.SItem(e, SrcRec::kQL, D)); });
    b.Text(23, 1, QStringLiteral("(検定比)"));
    b.Cells(23, false, 1, [&](int D, int e) { return SrcColRatio(x.RItem(e, SrcRec::kShearRatioLong, D)); });
    b.Text(24, 2, QStringLiteral("短期   QE"));
    // One seismic shear per direction, read from the top end's block; the design shears sQd and
    // rQd below are given at both ends.
    b.Cells(24, true, 0, [&](int D, int) { return SrcColSigned(x.SItem(0, SrcRec::kQE, D)); });
    b.Text(25, 2, QStringLiteral("sQd"));
    b.Cells(25, false, 0, [&](int D, int e) { return SrcColI(x.RItem(e, SrcRec::kSQd, D)); });
    b.Text(26, 1, QStringLiteral("(検定比)"));
    // An exposed base takes the steel shear at the foot: no ratio there.
    b.Cells(26, false, 1, [&](int D, int e) {
        // Only base type 1, the non-embedded one, blanks the foot. The empty text is not drawn
        // because the block is made with skipEmpty set.
        return e == 1 && baseType == 1 ? QString() : SrcColRatio(x.RItem(e, SrcRec::kSQdRatio, D));
    });
    b.Text(27, 2, QStringLiteral("rQd"));
    b.Cells(27, false, 0, [&](int D, int e) { return SrcColI(x.RItem(e, SrcRec::kRQd, D)); });
    b.Text(28, 1, QStringLiteral("(検定比)"));
    b.Cells(28, false, 1, [&](int D, int e) { return SrcColRatio(x.RItem(e, SrcRec::kRQdRatio, D)); });
}

// Snow rows 29 to 33, from the snow record w of the same column.
void SrcColSnowRows(const TColBlock& b, const SrcRec& w) {
    b.Text(29, 2, QStringLiteral("積雪時 NS"));
    b.Text(30, 9, QStringLiteral("MS"));
    b.Text(31, 1, QStringLiteral("(検定比)"));
    b.Text(32, 9, QStringLiteral("QS"));
    b.Text(33, 1, QStringLiteral("(検定比)"));
    // Wraps the snow record in the same view, so the item offsets and strides match the main
    // record. Whether Cells draws at all still depends on b.computed, which was decided from the
    // main record.
    const TSrcColItems y{w};
    // Read with direction 0 for both columns, since the snow axial force is a single value.
    b.Cells(29, true, 0, [&](int, int) { return SrcColI(y.RItem(0, SrcRec::kSnowNS, 0)); });
    b.Cells(30, false, 0, [&](int D, int e) { return SrcColI(y.RItem(e, SrcRec::kSnowMS, D)); });
    // The snow record carries its bending ratio in the slot the main record uses for the long-term
    // one; the shear ratio two rows down does the same with kShearRatioLong.
    b.Cells(31, false, 1, [&](int D, int e) { return SrcColRatio(y.RItem(e, SrcRec::kRatioLong, D)); });
    b.Cells(32, false, 0, [&](int D, int e) { return SrcColI(y.RItem(e, SrcRec::kSnowQS, D)); });
    b.Cells(33, false, 1, [&](int D, int e) { return SrcColRatio(y.RItem(e, SrcRec::kShearRatioLong, D)); });
}

// The right panel's column base from row 2: the row it ends on.
int SrcColBasePanel(const TColBlock& b, const TSrcColItems& x) {
    const SrcRec& r = x.r;
    const int baseType = x.K(SrcRec::kBaseType);
    // `panel` captures row by reference and draws at its current value, so each ++row has to come
    // before the text meant for that row.
    int row = 2;
    const auto panel = [&](int col, const QString& t) { b.Text(row, col, t); };
    const auto d6 = [](int v) { return QString::asprintf("%6d", v); };
    // Two six-character numbers side by side, X then Y, to sit under the direction heads at column
    // 64.
    const auto pair = [&](int px, int py) { return d6(px) + d6(py); };
    // The Steel rows hold more than the shape: the base plate width and anchor spacing of X and Y
    // are read from them as well.
    const auto& SX = r.Steel[0];
    const auto& SY = r.Steel[1];
    panel(47, QStringLiteral("柱脚の指定：") + (baseType == 0   ? QStringLiteral("なし")
                                               : baseType == 1 ? QStringLiteral("非埋込み型")
                                                               : QStringLiteral("埋込み型")));
    // The base type sets the panel's height: type 0 ends on row 2, type 1 on row 7, and an
    // embedded base on row 10.
    if (baseType != 0) {
        ++row;
        panel(64, QStringLiteral("X方向 Y方向"));
        ++row;
        panel(49, QStringLiteral("ﾍﾞｰｽﾌﾟﾚｰﾄの幅 ") +
                      pair(SrcColMm(SrcAt(SX, SrcRec::kBasePlate)), SrcColMm(SrcAt(SY, SrcRec::kBasePlate))));
        ++row;
        panel(49, QStringLiteral("ｱﾝｶｰﾎﾞﾙﾄの間隔") +
                      pair(SrcColMm(SrcAt(SX, SrcRec::kAnchorSpacing)), SrcColMm(SrcAt(SY, SrcRec::kAnchorSpacing))));
        ++row;
        panel(49, QStringLiteral("ｱﾝｶｰﾎﾞﾙﾄの本数") +
                      pair(SrcAt(r.Base, SrcRec::kAnchorCount), SrcAt(r.Base, SrcRec::kAnchorCount + 1)));
        ++row;
        // A single diameter is stored, so it is shown under both directions.
        panel(49, QStringLiteral("ｱﾝｶｰﾎﾞﾙﾄの径  ") + pair(x.K(SrcRec::kAnchorDia), x.K(SrcRec::kAnchorDia)));
        if (baseType != 1) {
            // The flag is stored separately for X and Y, so a column can be a side column in one
            // direction and an inner one in the other.
            const auto side = [&](int D) {
                return SrcAt(r.Base, SrcRec::kSideColumn + D) != 0 ? QStringLiteral("  側柱") : QStringLiteral("  中柱");
            };
            ++row;
            panel(49, QStringLiteral("中柱・側柱の別") + side(0) + side(1));
            ++row;
            panel(49, QStringLiteral("埋込み長さ ") + QString::number(SrcColMm(SrcAt(r.Stress[0], SrcRec::kEmbedment))));
            QString embedBar;
            TPrintForm::GetBarName(SrcColOpt(kSrcColHoopRound), x.K(SrcRec::kEmbedBar), embedBar);
            ++row;
            panel(49, QStringLiteral("埋込み部のﾌｰﾌﾟ筋 ") + embedBar + QStringLiteral("@") +
                          QString::number(x.K(SrcRec::kEmbedPitch)));
        }
    }
    // The caller places the rest of the panel from this row, so any line added above moves
    // everything below it down.
    return row;
}

// The right panel below the base from `row`: the lengths, the ultimate
// strengths and the seismic increase.
void SrcColLengthPanel(const TColBlock& b, const TSrcColItems& x, int row) {
    const SrcRec& r = x.r;
    // The girder and display flags of both ends are kept in the top end's Bars block.
    const auto& P = r.Bars[0];
    const auto panel = [&](int col, const QString& t) { b.Text(row, col, t); };
    // Prints a title and four value rows, advancing row by five. It increments before drawing, so
    // row enters as the last used or skipped row and leaves as the last one written. `value`
    // receives direction and end and returns the finished text.
    const auto ends = [&](const QString& title, auto value) {
        ++row;
        panel(47, title);
        for (int D = 0; D < 2; ++D) {
            ++row;
            panel(49, D == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向"));
            panel(57, QStringLiteral("柱頭：") + value(D, 0));
            ++row;
            panel(57, QStringLiteral("柱脚：") + value(D, 1));
        }
    };
    ends(QStringLiteral("フェイス長(m)"), [&](int D, int e) { return SrcColReal(x.SItem(e, SrcRec::kFace, D)); });
    ++row;
    panel(47, QStringLiteral("内のり高さ(m)"));
    ++row;
    // The clear height has one value per direction, taken from the top end's block.
    panel(49, QStringLiteral("X方向：") + SrcColReal(x.SItem(0, SrcRec::kClearHeight, 0)));
    panel(64, QStringLiteral("Y方向：") + SrcColReal(x.SItem(0, SrcRec::kClearHeight, 1)));
    ends(QStringLiteral("終局曲げ耐力(kN･m)"), [&](int D, int e) {
        // The column's own strength, or the girder's where it governs
        // at that end; both ends governed by the girders show none.
        const bool gTop = SrcAt(P, SrcRec::kGirderTop + SrcRec::kBarDir * D) == 1;
        const bool gBottom = SrcAt(P, SrcRec::kGirderBottom + SrcRec::kBarDir * D) == 1;
        // The strengths appear only when the direction's display flag is 1. On a blank the end's
        // label is still drawn, because `ends` joins the two.
        if (SrcAt(P, SrcRec::kUltimateShown + SrcRec::kBarDir * D) != 1 || (gTop && gBottom)) return QString();
        const bool girder = e == 0 ? gTop : gBottom;
        // Girder strengths for both ends sit in the top end's Stress block as separate items,
        // while the column's own Mu is read from the Result block of its end. With gTop set and
        // gBottom clear, the top shows the girder's value marked (梁) and the foot the column's
        // marked (柱).
        const float v = girder ? x.SItem(0, e == 0 ? SrcRec::kMuGirderTop : SrcRec::kMuGirderBottom, D) : x.RItem(e, SrcRec::kMu, D);
        if (NotComputed(v)) return QString();
        return Int("%7d", v) + (girder ? QStringLiteral("(梁)") : QStringLiteral("(柱)"));
    });
    ++row;
    panel(47, QStringLiteral("地震時応力割増率"));
    ++row;
    panel(49, QStringLiteral("X方向：") + SrcColReal(SrcAt(r.Stress[0], SrcRec::kSeismicFactor)));
    // The two factors are adjacent, so Y is +1 and not + kResultDir or kStressDir. This is the
    // panel's last row, 14 below the `row` passed in: after an embedded base that is 11 + 14 = 25,
    // within a 30-row block.
    panel(64, QStringLiteral("Y方向：") + SrcColReal(SrcAt(r.Stress[0], SrcRec::kSeismicFactor + 1)));
}

} // namespace

// Draws one column from its record: the left part from top to bottom, the snow rows if wanted, the
// right panel, and the grid last. Every part takes its position from the same TColBlock, so a
// block moves as a whole with x0 and y0.
void PrnColSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                     int width, int y0, TKenteiFiles& files) {
    (void)form;
    const SrcRec r = ResultRecord<TMatColSRCRec>(files.Record(n));
    // The snow rows go down to row 33, so they need the taller block as well as the file; with 30
    // rows they would run past the frame.
    const bool snow = files.Snow() && rows > 30;
    // A record whose checks were not made holds no values: its block shows
    // the name, the labels and the grid.
    bool computed = false;
    // One long-term bending ratio at either end in either direction is enough to count the record
    // as computed. The int cast gives both list elements the same type, which a braced list in a
    // range-for needs.
    for (const auto& res : r.Result)
        for (int k : {int(SrcRec::kRatioLong), SrcRec::kRatioLong + SrcRec::kResultDir})
            computed = computed || !NotComputed(SrcAt(res, k));
    const TColBlock b{g, canvas, x0, y0, computed, true};
    const TSrcColItems x{r};
    SrcColHeadRows(b, x);
    SrcColBarRows(b, x);
    SrcColBendingRows(b, x);
    SrcColShearRows(b, x);
    // Uses the same index n in the snow file, so both files must list the columns in the same
    // order.
    if (snow) SrcColSnowRows(b, ResultRecord<TMatColSRCRec>(files.SnowRecord(n)));
    // The base panel is drawn even for a record without computed checks; only the lengths and
    // strengths below it are left out.
    const int row = SrcColBasePanel(b, x) + 1; // one empty row
    if (computed) SrcColLengthPanel(b, x, row);
    // The first list gives lines across the whole left part, the second lines that start at the
    // value columns. The numbers are the rows used by the functions above and must change with
    // them; -1 leaves out the snow line.
    ColBlockGrid(b, rows, width, 4, {6, 8, 10, 13, 22, 24}, {4, 5, 7, 9}, snow ? 29 : -1);
}

} // namespace kv6
