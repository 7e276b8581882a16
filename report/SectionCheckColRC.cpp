// The RC column pages of the section-check chapter (job 69): the
// calculation conditions with the symbol legend, and one block per column
// with X and Y at the column top and foot and a right panel of lengths,
// ultimate strengths, the seismic increase, the compressive stress ratio
// and the limit tensile bar ratios.
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"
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
constexpr int kColMainRound = 98, kColHoopRound = 99, kColBiaxial = 61, kColWallShare = 112;

// The text goes four Tw to the right of x0, and y0 is moved on through the reference, so a run of
// calls stacks its lines. The page bottom is not tested here.
void ColLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

// Font 1 is set for this one line only and font 0 is put back at once, because the ColLine calls
// that follow set no font of their own.
void ColTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    TPrintForm::SetPrnFontName(canvas, 1);
    ColLine(canvas, x0, y0, LineSpace, Tw, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

// A value outside 0 to 3 gives an empty string, so the condition line then prints its label with
// nothing after it.
QString ColFacePlace(int v) {
    switch (v) {
    case 0: return QStringLiteral("軸芯");
    case 1: return QStringLiteral("梁フェイス");
    case 2: return QStringLiteral("壁フェイス");
    case 3: return QStringLiteral("剛域端");
    default: return {};
    }
}

// The list is built on the first call and kept for later ones. PrnColRCCond prints one line per
// entry in this order, so a new entry makes the page one line longer.
const QStringList& ColLegend() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/軸名",
        "Dx, Dy (mm) : 長方形柱のX方向およびY方向の辺長",
        "D   (mm) : 円形柱の直径",
        "dt  (mm) : コンクリート縁から引張鉄筋重心位置までの距離",
        "pg  (%) : コンクリート断面積に対する主筋の全断面積の比",
        "pw  (%) : せん断補強筋比",
        "NL  (kN) : 長期の軸力",
        "ML  (kN･m) : 長期の曲げモーメント",
        "NE  (kN) : 地震時の軸力",
        "ME  (kN･m) : 地震時の曲げモーメント",
        "MS  (kN･m) : 短期の設計曲げモーメント",
        "NS  (kN) : 短期の設計軸力. + は正荷重時、- は負荷重時をあらわす",
        "ME’(kN･m) : 地震の荷重方向に直交する方向に生じている曲げモーメント",
        "QL  (kN) : 長期のせん断力",
        "QE  (kN) : 地震時のせん断力",
        "QS  (kN) : 短期の設計せん断力",
        "QA  (kN) : 短期の許容せん断力",
        "τa1 (N/mm2) : 短期の曲げ付着応力度",
    };
    return t;
}

// "%7d" of v (x scale), "-" when not computed; a signed force prints
// whatever its sign.
QString ColI(float v, double scale = 1.0) {
    // The mark is tested on v before the scale is applied; once multiplied, a not-computed value
    // could no longer be recognised and would be printed as a number.
    return NotComputed(v) ? Dash(7) : Int("%7d", scale * v);
}
// No mark is tested here, since a signed force may have any value. The caller has to know that the
// force exists, which TRcColItems::Signed settles through Held.
QString ColSigned(float v, double scale = 1.0) {
    return Int("%7d", scale * v);
}
// The number and the dash both ask for five places, so with the brackets a ratio cell takes seven,
// the width of the "%7d" force cells.
QString ColRatio(float v) {
    return QStringLiteral("(") + (NotComputed(v) ? Dash(5) : Real("%5.2f", v)) + QStringLiteral(")");
}
QString ColMetres(float v) {
    return NotComputed(v) ? QStringLiteral("未計算") : Real("%5.2f", v);
}

} // namespace

// The conditions run twice, X then Y, followed by the two settings common to both directions and
// the legend. Everything is printed in one pass from y0 down with no page break, and y0 is left
// below the last legend line.
void PrnColRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    for (int d = 0; d < 2; ++d) {
        // The Y items lie kMatDirStep after the X items, so item(i) reads setting i of the
        // direction being printed; a constant passed to it is always the X position.
        const int s = kMatDirStep * d;
        const auto item = [&](int i) { return static_cast<int>(MatOpt[static_cast<std::size_t>(i + s)]); };
        if (d == 1) y0 += 2 * Th;
        ColTitle(canvas, x0, y0, LineSpace, Tw,
                 d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        ColLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("地震時曲げの採用位置： ") + ColFacePlace(item(kMatColumnFace)));
        // Both shear factors are stored in hundredths: an item of 150 gives 1.5 in front of QE.
        // The two texts are made beforehand because choice 2 below needs both of them.
        const QString a = Trimmed(item(kMatColumnN1) / 100.0) + QStringLiteral("･QE");
        const QString b = Trimmed(item(kMatColumnN2) / 100.0) + QStringLiteral("･Qy");
        QString way;
        // Choices 0 and 1 show one expression, 2 the smaller of the two, and 3 names a method
        // without any factor. Another value leaves the text after the label empty.
        switch (item(kMatColumnShear)) {
        case 0: way = a; break;
        case 1: way = b; break;
        case 2: way = QStringLiteral("min( ") + a + QStringLiteral(", ") + b + QStringLiteral(" )"); break;
        case 3: way = QStringLiteral("損傷制御の検討による"); break;
        default: break;
        }
        ColLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("設計せん断力のとり方： ") + way);
        ColLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("終局曲げ耐力計算時の軸力割増し率：") + Real("%5.2f", item(kMatColumnMyAxial) / 100.0));
        ColLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("最小せん断補強筋比(%)：") + Real("%5.2f", item(kMatColumnPwMin) / 100.0));
        // The bond items of X and Y stand next to each other, so the index moves by d and not by
        // the direction step that item() adds. Values 1 and 3 both mean that the check is made.
        const int bond = MatOpt[static_cast<std::size_t>(kMatBondCheckX + d)];
        ColLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("限界鉄筋比による付着割裂破壊の検討： ") +
                    (bond == 1 || bond == 3 ? QStringLiteral("行う") : QStringLiteral("行わない")));
    }
    y0 += 2 * Th;
    // The biaxial check (item 61 = 1, as the section program reads it)
    // adds the ratios of the two directions at the same axial force;
    // without it each direction is checked alone.
    ColLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("二軸曲げ：") +
                (MatOpt[kColBiaxial] == 1 ? QStringLiteral("考慮する（同一軸力で MSx/MAx + MSy/MAy ≦ 1.0）")
                                          : QStringLiteral("考慮しない（各方向の一軸曲げとして検定）")));
    ColLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("耐震壁のせん断力負担率による地震時応力の割増し：") +
                (MatOpt[kColWallShare] != 0 ? QStringLiteral("考慮する") : QStringLiteral("考慮しない")));
    y0 += 2 * Th;
    ColTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : ColLegend()) ColLine(canvas, x0, y0, LineSpace, Tw, l);
}

namespace {

using RcRec = TMatColRCRec;

// Takes a computed int index into any of the record's arrays, whatever their element type. The
// index is not checked, so k must already include the right direction step and stay inside the
// array.
template <class B> auto RcAt(const B& block, int k) {
    return block[static_cast<std::size_t>(k)];
}

// The record of one block: its items by end e (0 top, 1 foot) and
// direction D.
struct TRcColItems {
    // Only a reference is held, so the record must outlive this view. PrnColRCDetail keeps its
    // record in a local for that reason.
    const RcRec& r;
    const std::array<float, 55>& Stress(int e) const { return r.Stress[static_cast<std::size_t>(e)]; }
    const std::array<float, 42>& Result(int e) const { return r.Result[static_cast<std::size_t>(e)]; }
    // For items that are repeated as a whole group for Y, a step of kStressDir further on. Items
    // whose X and Y values are neighbours, such as kQE, are read with + D instead and must not go
    // through here.
    float SItem(int e, int k, int D) const { return RcAt(Stress(e), k + RcRec::kStressDir * D); }
    float RItem(int e, int k, int D) const { return RcAt(Result(e), k + RcRec::kResultDir * D); }
    // Direction D was not checked although the column was: the walls take
    // its bending (the section program leaves all of it not computed).
    bool Held(int D) const {
        // First looks for a long-term ratio in either direction at either end. With X ratios of
        // 0.45 and 0.52 and none for Y, Held(1) is true and Held(0) false; with no ratio at all,
        // neither direction counts as held.
        bool any = false;
        for (int k : {int(RcRec::kRatioLong), RcRec::kRatioLong + RcRec::kResultDir})
            for (int e = 0; e < 2; ++e) any = any || !NotComputed(RcAt(Result(e), k));
        return any && NotComputed(RItem(0, RcRec::kRatioLong, D)) && NotComputed(RItem(1, RcRec::kRatioLong, D));
    }
    // A signed force of direction D: "-" where the walls take the
    // direction's bending.
    QString Signed(float v, int D, double scale = 1.0) const { return Held(D) ? Dash(7) : ColSigned(v, scale); }
};

// Title row (name, concrete and bars), the section and the value columns'
// heads: rows 0 to 3.
void RcColHeadRows(const TColBlock& b, const RcRec& r) {
    // The section, the concrete and the bar sizes are taken from the top end's arrays and stand
    // for the whole column.
    const auto& A = r.Stress[0];
    const auto& P = r.Bars[0];
    b.Text(0, 2, MemberName(r.Head));
    QString main, hoop;
    TPrintForm::GetMainBarMat(MatOpt[kColMainRound], RcAt(P, RcRec::kMainBarSize), main, r.Grade);
    TPrintForm::GetHoopBarMat(MatOpt[kColHoopRound], RcAt(P, RcRec::kHoopSize), hoop, r.Grade);
    // A strength that was not computed leaves the concrete text empty while the bar and hoop
    // grades are still printed.
    const float fc = RcAt(A, RcRec::kFc);
    b.Text(0, 37, QStringLiteral("（ ｺﾝｸﾘｰﾄ：") +
                      (NotComputed(fc) ? QString() : FcToStr(RcAt(P, RcRec::kConcreteKind) != 0, fc)) +
                      QStringLiteral(", 主筋：") + main + QStringLiteral(", HOOP：") + hoop + QStringLiteral(" ）"));
    b.Text(1, 2, QStringLiteral("部材断面"));
    // The sizes are left out of a record without results, where they would be printed from values
    // that mean nothing.
    if (b.computed) {
        // The lengths are multiplied by 10 to reach the millimetres of the legend, so a stored 70
        // is shown as 700; trimming removes the padding of the fixed width.
        const auto mm = [&](float v) { return Int("%6d", 10.0 * v).trimmed(); };
        // For a circular column the diameter is held in the Dx item, and Dy is not shown.
        const QString size = RcAt(P, RcRec::kCircular) != 0 ? QStringLiteral("D = ") + mm(RcAt(A, RcRec::kDx))
                                                         : QStringLiteral("Dx = ") + mm(RcAt(A, RcRec::kDx)) +
                                                               QStringLiteral(", Dy = ") + mm(RcAt(A, RcRec::kDy));
        b.Text(1, 16, size + QStringLiteral(", dt = ") + mm(RcAt(A, RcRec::kDt)));
    }
    b.Text(2, 19, QStringLiteral("X方向"));
    b.Text(2, 35, QStringLiteral("Y方向"));
    b.Text(3, 16, QStringLiteral("柱頭    柱脚"));
    b.Text(3, 32, QStringLiteral("柱頭    柱脚"));
}

// Main bars, pg, hoops and pw: rows 4 to 7.
void RcColBarRows(const TColBlock& b, const TRcColItems& x) {
    const RcRec& r = x.r;
    const auto& P = r.Bars[0];
    QString bar, hoopName;
    TPrintForm::GetBarName(MatOpt[kColMainRound], RcAt(P, RcRec::kMainBarSize), bar);
    TPrintForm::GetHoopBarName(MatOpt[kColHoopRound], RcAt(P, RcRec::kHoopSize), hoopName);
    b.Text(4, 2, QStringLiteral("主筋"));
    // The bar count differs by end and direction, while the bar name made above comes from the top
    // end and is repeated in each cell.
    b.Cells(4, false, 0, [&](int D, int e) {
        return QString::asprintf("%3d", RcAt(r.Bars[static_cast<std::size_t>(e)], RcRec::kBarCount + RcRec::kBarDir * D)) +
               QStringLiteral("-") + bar;
    });
    b.Text(5, 7, QStringLiteral("pg(%)"));
    // The steel ratio belongs to the whole section at an end, so the direction is ignored and X
    // and Y show the same figure.
    b.Cells(5, false, 0, [&](int, int e) {
        const float pg = RcAt(x.Result(e), RcRec::kPg);
        return NotComputed(pg) ? Dash(7) : Real("%7.2f", pg);
    });
    // The hoop rows start at row 6 and are drawn by the shared routine, which is given the hoop
    // name already made up with this section's rounding setting.
    ColHoopRows(b, r, 6, hoopName);
}

// Bending, long and short term: rows 8 to 18.
void RcColBendingRows(const TColBlock& b, const TRcColItems& x) {
    const auto& A = x.r.Stress[0];
    const auto& T = x.r.Result[0];
    // Long term.
    b.Text(8, 2, QStringLiteral("長期   NL"));
    // The long-term axial force is one value for the column whatever the direction, so it goes
    // through ColSigned and is not dashed where the walls take one direction's bending.
    b.Cells(8, true, 0, [&](int, int) { return ColSigned(RcAt(A, RcRec::kNL)); });
    b.Text(9, 9, QStringLiteral("ML"));
    b.Cells(9, false, 0, [&](int D, int e) { return x.Signed(x.SItem(e, RcRec::kML, D), D); });
    b.Text(10, 1, QStringLiteral("(検定比)"));
    b.Cells(10, false, 1, [&](int D, int e) { return ColRatio(x.RItem(e, RcRec::kRatioLong, D)); });
    // Short term.
    b.Text(11, 2, QStringLiteral("短期   NE"));
    b.Cells(11, true, 0, [&](int D, int) { return x.Signed(x.SItem(0, RcRec::kNE, D), D); });
    b.Text(12, 9, QStringLiteral("ME"));
    b.Cells(12, false, 0, [&](int D, int e) { return x.Signed(x.SItem(e, RcRec::kME, D), D); });
    b.Text(13, 9, QStringLiteral("MS"));
    // Result forces are scaled by 10 for the page, the stress items are not: an MS stored as 12.3
    // is printed from 123, while ME in the row above is printed as stored.
    b.Cells(13, false, 0, [&](int D, int e) { return ColI(x.RItem(e, RcRec::kMS, D), 10.0); });
    b.Text(14, 9, QStringLiteral("NS+"));
    b.Cells(14, true, 0, [&](int D, int) { return x.Signed(RcAt(T, RcRec::kNSPlus + RcRec::kResultDir * D), D, 10.0); });
    b.Text(15, 9, QStringLiteral("NS-"));
    b.Cells(15, true, 0, [&](int D, int) { return x.Signed(RcAt(T, RcRec::kNSMinus + RcRec::kResultDir * D), D, 10.0); });
    b.Text(16, 9, QStringLiteral("ME'"));
    // ME' enters the check only with the biaxial bending; without it the
    // cells say it is not used.
    b.Cells(16, false, 0, [&](int D, int e) {
        // kMEOther is followed directly by its Y value, so D is added alone and SItem is not used.
        return MatOpt[kColBiaxial] == 1 ? x.Signed(RcAt(x.Stress(e), RcRec::kMEOther + D), D) : Dash(7);
    });
    b.Text(17, 1, QStringLiteral("(検定比) +"));
    b.Cells(17, false, 1, [&](int D, int e) { return ColRatio(x.RItem(e, RcRec::kRatioShortPlus, D)); });
    b.Text(18, 1, QStringLiteral("         -"));
    b.Cells(18, false, 1, [&](int D, int e) { return ColRatio(x.RItem(e, RcRec::kRatioShortMinus, D)); });
}

// Shear: rows 19 to 25.
void RcColShearRows(const TColBlock& b, const TRcColItems& x) {
    const auto& A = x.r.Stress[0];
    const auto& T = x.r.Result[0];
    b.Text(19, 2, QStringLiteral("長期   QL"));
    b.Cells(19, false, 0, [&](int D, int e) { return x.Signed(x.SItem(e, RcRec::kQL, D), D); });
    b.Text(20, 1, QStringLiteral("(検定比)"));
    b.Cells(20, false, 1, [&](int D, int e) { return ColRatio(x.RItem(e, RcRec::kShearRatioLong, D)); });
    b.Text(21, 2, QStringLiteral("短期   QE"));
    // QE and QS are single values per direction, kept side by side in the top end's stresses, so
    // these rows ignore the end.
    b.Cells(21, true, 0, [&](int D, int) { return x.Signed(RcAt(A, RcRec::kQE + D), D); });
    b.Text(22, 9, QStringLiteral("QS"));
    b.Cells(22, true, 0, [&](int D, int) { return ColI(RcAt(A, RcRec::kQS + D)); });
    b.Text(23, 9, QStringLiteral("QA"));
    b.Cells(23, true, 0, [&](int D, int) { return ColI(RcAt(T, RcRec::kQAShort + RcRec::kResultDir * D), 10.0); });
    b.Text(24, 1, QStringLiteral("(検定比)"));
    b.Cells(24, true, 1, [&](int D, int) { return ColRatio(RcAt(T, RcRec::kShearRatioShort + RcRec::kResultDir * D)); });
    b.Text(25, 9, QStringLiteral("τa1"));
    // A value has three outcomes: not computed gives a dash, more than 0.001 gives the number, and
    // anything else leaves the cell blank. Columns 16 and 32 are those of the column-top heads.
    for (int D = 0; D < 2 && b.computed; ++D) {
        const float tau = RcAt(T, RcRec::kTauA1 + D);
        if (NotComputed(tau))
            b.Text(25, D == 0 ? 16 : 32, Dash(5));
        else if (tau > 0.001f)
            b.Text(25, D == 0 ? 16 : 32, Real("%5.2f", tau));
    }
}

// The right panel from row 2, of a computed record: the lengths and the
// ultimate strengths.  The row it ends on.
int RcColStrengthPanel(const TColBlock& b, const RcRec& r, const TRcColItems& x) {
    // A and Bt are the stresses at top and foot, T and U the results at top and foot; the lines
    // below depend on keeping these pairs apart.
    const auto& A = r.Stress[0];
    const auto& Bt = r.Stress[1];
    const auto& P = r.Bars[0];
    const auto& T = r.Result[0];
    const auto& U = r.Result[1];
    int row = 2;
    // row is captured by reference, so each ++row moves the next text down and two calls without
    // one between them write on the same row.
    const auto panel = [&](int col, const QString& t) { b.Text(row, col, t); };
    panel(47, QStringLiteral("フェイス長(m)"));
    for (int D = 0; D < 2; ++D) {
        ++row;
        panel(49, D == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向"));
        panel(57, QStringLiteral("柱頭：") + ColMetres(RcAt(A, RcRec::kFace + D)) + QStringLiteral(", 柱脚：") +
                      ColMetres(RcAt(Bt, RcRec::kFace + D)));
    }
    ++row;
    panel(47, QStringLiteral("内のり高さ(m)"));
    ++row;
    panel(49, QStringLiteral("X方向：") + ColMetres(RcAt(A, RcRec::kClearHeight)) + QStringLiteral(",  Y方向：") +
                  ColMetres(RcAt(A, RcRec::kClearHeight + 1)));
    ++row;
    panel(47, QStringLiteral("終局曲げ耐力(kN･m)"));
    for (int D = 0; D < 2; ++D) {
        // The column's own strength, or the girder's where it governs
        // at that end; both ends governed by the girders show none.
        const int mode = RcAt(P, RcRec::kUltimateMode + RcRec::kBarDir * D);
        const bool gTop = RcAt(P, RcRec::kGirderTop + RcRec::kBarDir * D) == 1;
        const bool gBottom = RcAt(P, RcRec::kGirderBottom + RcRec::kBarDir * D) == 1;
        const bool shown = mode != 2 && !(gTop && gBottom);
        // A missing value returns its text without the mark naming the member, while a strength
        // below 0.001 becomes a dash that still carries the mark.
        const auto value = [&](float v, const QString& mark) {
            if (NotComputed(v)) return QStringLiteral("未計算");
            return (v < 0.001f ? QStringLiteral("   -   ") : Int("%7d", v)) + mark;
        };
        // A direction the walls take has no strength ("-"); one the
        // section program did not compute says so.
        QString top = x.Held(D) ? QStringLiteral("   -   ") : QStringLiteral("未計算"), bottom = top;
        if (shown) {
            // The column's strength needs the factor 10 and the girder's does not. The test comes
            // before the multiplication and the mark is handed on unscaled, otherwise value()
            // would take ten times the mark for a strength.
            top = gTop ? value(RcAt(A, RcRec::kMuGirderTop + RcRec::kStressDir * D), QStringLiteral("(梁)"))
                       : value(NotComputed(RcAt(T, RcRec::kMu + RcRec::kResultDir * D))
                                   ? kMatNotComputed
                                   : 10.0f * RcAt(T, RcRec::kMu + RcRec::kResultDir * D),
                               QStringLiteral("(柱)"));
            bottom = gBottom ? value(RcAt(A, RcRec::kMuGirderBottom + RcRec::kStressDir * D), QStringLiteral("(梁)"))
                             : value(NotComputed(RcAt(U, RcRec::kMu + RcRec::kResultDir * D))
                                         ? kMatNotComputed
                                         : 10.0f * RcAt(U, RcRec::kMu + RcRec::kResultDir * D),
                                     QStringLiteral("(柱)"));
        }
        ++row;
        panel(49, D == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向"));
        panel(57, QStringLiteral("柱頭：") + top);
        ++row;
        panel(57, QStringLiteral("柱脚：") + bottom);
    }
    // The number of rows does not depend on the data: starting from 2, the face lengths end on 4,
    // the clear heights on 6 and the strengths on 11. That row is already written, so the next
    // panel must step on first.
    return row;
}

// The right panel below the strengths from `row`, of a computed record:
// the seismic increase, the compressive stress ratio and the limit tensile
// bar ratios.
void RcColStressPanel(const TColBlock& b, const RcRec& r, int row) {
    const auto& A = r.Stress[0];
    const auto& P = r.Bars[0];
    const auto& T = r.Result[0];
    const auto panel = [&](int col, const QString& t) { b.Text(row, col, t); };
    // The row passed in holds the last strength, hence the step before the first text. Starting
    // from 11, the heading stands on row 12.
    ++row;
    panel(47, QStringLiteral("地震時応力割増率"));
    ++row;
    if (MatOpt[kColWallShare] < 1) {
        panel(49, QStringLiteral("考慮しない"));
    } else {
        const auto factor = [&](float v) {
            if (NotComputed(v)) return QStringLiteral("未計算");
            // A factor below 0.99 is shown as 1.00, so a stored 0.85 never appears on the page as
            // a reduction.
            return Real("%5.2f", v < 0.99f ? 1.0 : double(v));
        };
        panel(49, QStringLiteral("X方向：") + factor(RcAt(A, RcRec::kSeismicFactor)) + QStringLiteral(",  Y方向：") +
                      factor(RcAt(A, RcRec::kSeismicFactor + 1)));
    }
    ++row;
    // The ratio is compared with 0.333: 0.30 is followed by "< 1/3", and 0.333 or more by "> 1/3".
    const float sc = RcAt(T, RcRec::kCompression);
    panel(47, QStringLiteral("最大圧縮応力度/Fc = ") +
                  (NotComputed(sc) ? QStringLiteral("未計算")
                                   : Trimmed(sc) + (sc < 0.333f ? QStringLiteral(" < 1/3") : QStringLiteral(" > 1/3"))));
    // One flagged direction is enough to print the heading and both direction rows; with neither
    // flagged the panel ends above.
    if (RcAt(P, RcRec::kLimitFlag) > 0 || RcAt(P, RcRec::kLimitFlag + 1) > 0) {
        ++row;
        panel(47, QStringLiteral("限界引張鉄筋比(%)"));
        for (int D = 0; D < 2; ++D) {
            const float lr = RcAt(T, RcRec::kLimitRatio + D), pt = RcAt(T, RcRec::kPt + D);
            QString t = D == 0 ? QStringLiteral("X方向：") : QStringLiteral("Y方向：");
            // A direction counts as outside the check when its flag is off, its limit was not
            // computed, or the limit is practically zero. Otherwise both ratios are turned from
            // fractions into percent: 0.012 against 0.008 reads 1.20 > pt = 0.80.
            if (RcAt(P, RcRec::kLimitFlag + D) <= 0 || NotComputed(lr) || lr <= 0.00001f)
                t += QStringLiteral(" 検定対象外");
            else
                t += Real("%5.2f", 100.0 * lr) + (lr > pt ? QStringLiteral(" >") : QStringLiteral(" <")) +
                     QStringLiteral(" pt =") + Real("%5.2f", 100.0 * pt);
            ++row;
            panel(49, t);
        }
    }
}

// Snow rows 26 to 30, from the snow record w of the same column.
void RcColSnowRows(const TColBlock& b, const RcRec& w) {
    b.Text(26, 2, QStringLiteral("積雪時 NS"));
    b.Text(27, 9, QStringLiteral("MS"));
    b.Text(28, 1, QStringLiteral("(検定比)"));
    b.Text(29, 2, QStringLiteral("積雪時 QS"));
    b.Text(30, 1, QStringLiteral("(検定比)"));
    // The snow record carries its combination in the long-term items, so NL, ML, QL and their
    // ratios are printed under the labels NS, MS and QS. Held is judged on this record's own
    // ratios.
    const TRcColItems y{w};
    b.Cells(26, true, 0, [&](int, int) { return ColSigned(RcAt(y.Stress(0), RcRec::kNL)); });
    b.Cells(27, false, 0, [&](int D, int e) { return y.Signed(y.SItem(e, RcRec::kML, D), D); });
    b.Cells(28, false, 1, [&](int D, int e) { return ColRatio(y.RItem(e, RcRec::kRatioLong, D)); });
    b.Cells(29, false, 0, [&](int D, int e) { return y.Signed(y.SItem(e, RcRec::kQL, D), D); });
    b.Cells(30, false, 1, [&](int D, int e) { return ColRatio(y.RItem(e, RcRec::kShearRatioLong, D)); });
}

} // namespace

void PrnColRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width,
                    int y0, TKenteiFiles& files) {
    (void)form;
    const RcRec r = ResultRecord<TMatColRCRec>(files.Record(n));
    // The snow file alone is not enough: the block must also be taller than 27 rows, or rows 26 to
    // 30 would have no place of their own.
    const bool snow = files.Snow() && rows > 27;
    // A record whose checks were not made holds no values: its block shows
    // the name, the labels and the grid.
    bool computed = false;
    // One long-term ratio, at either end in either direction, is enough to call the record
    // computed. This has to be settled before b is built, since b carries the answer to the row
    // functions.
    for (const auto& res : r.Result)
        for (int k : {int(RcRec::kRatioLong), RcRec::kRatioLong + RcRec::kResultDir})
            computed = computed || !NotComputed(RcAt(res, k));
    const TColBlock b{g, canvas, x0, y0, computed, false};
    const TRcColItems x{r};
    RcColHeadRows(b, r);
    RcColBarRows(b, x);
    RcColBendingRows(b, x);
    RcColShearRows(b, x);
    // The inner call runs first and draws the upper panel; the row it returns tells the lower
    // panel where to go on. Without results neither is drawn.
    if (computed) RcColStressPanel(b, r, RcColStrengthPanel(b, r, x));
    if (snow) RcColSnowRows(b, ResultRecord<TMatColRCRec>(files.SnowRecord(n)));
    // The first list repeats the rows on which the groups above begin: main bars 4, hoops 6,
    // long-term bending 8, short-term 11, long-term shear 19, short-term 21. Moving a row there
    // means changing it here as well.
    ColBlockGrid(b, rows, width, 2, {4, 6, 8, 11, 19, 21}, {2, 3, 5, 7}, snow ? 26 : -1);
}

} // namespace kv6
