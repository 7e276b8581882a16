// The RC girder pages of the section-check chapter (job 72): the
// calculation conditions with the symbol legend, and one block per girder
// with the section and bars at both ends and the centre, the long- and
// short-term moments and shears against their allowables, the lengths, the
// ultimate strengths, the deflection and, with the snow case, its rows.
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"

#include <QStringList>
#include <array>

namespace kv6 {

using namespace kentei;

namespace {

// The division is done in double, so a setting stored as 150 prints as 1.5 at scale 100.
QString BeamMatOptNumber(int item, double scale) {
    return Trimmed(MatOpt[static_cast<std::size_t>(item)] / scale);
}

// The chosen font stays on the canvas until the next call, so each switch to font 1 has to be
// followed by a switch back to 0.
void BeamGothic(kv::TCanvas& canvas, bool on) {
    TPrintForm::SetPrnFontName(canvas, on ? 1 : 0);
}

// One running line at x0 + 4 Tw, then the next line.
void BeamLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    // y0 is the caller's own variable; successive calls therefore stack lines downwards without
    // the caller adding anything.
    y0 += LineSpace;
}

// Ends in font 0 whatever font was set before, so the lines that follow a title print in the
// normal face.
void BeamTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    BeamGothic(canvas, true);
    BeamLine(canvas, x0, y0, LineSpace, Tw, text);
    BeamGothic(canvas, false);
}

// Code 1 names the face of the crossing member, so its wording depends on which member is being
// described; a code outside 0 to 3 gives an empty text and leaves only the caption on the line.
QString BeamFacePlace(int v, bool column) {
    switch (v) {
    case 0: return QStringLiteral("軸芯");
    case 1: return column ? QStringLiteral("梁フェイス") : QStringLiteral("柱フェイス");
    case 2: return QStringLiteral("壁フェイス");
    case 3: return QStringLiteral("剛域端");
    default: return {};
    }
}

// a and b are the two finished formula texts. Code 2 prints the smaller-of form built from both,
// code 3 uses neither, and an unknown code gives an empty text.
QString BeamShearWay(int v, const QString& a, const QString& b) {
    switch (v) {
    case 0: return a;
    case 1: return b;
    case 2: return QStringLiteral("min( ") + a + QStringLiteral(", ") + b + QStringLiteral(" )");
    case 3: return QStringLiteral("損傷制御の検討による");
    default: return {};
    }
}

// Built on the first call and handed out by reference afterwards. The order here is the printed
// order, and each entry takes one LineSpace in PrnBeamRCCond.
const QStringList& BeamLegendLines() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/梁の左側の軸名",
        "B, D (mm) : 梁の幅・せい",
        "pt (%) : 引張り鉄筋比",
        "pw (%) : せん断補強筋比",
        "dt (mm) : コンクリート縁から引張り鉄筋中心までの距離",
        "ML (kN･m) : 長期の曲げモーメント",
        "ME (kN･m) : 地震時の曲げモーメント",
        "MS (kN･m) : 短期の設計曲げモーメント. 「上」は上端引張り時・「下」は下端引張り時",
        "MA (kN･m) : 長期または短期の許容曲げモーメント",
        "QL (kN) : 長期のせん断力",
        "QE (kN) : 地震時のせん断力",
        "QS (kN) : 短期の設計せん断力",
        "QA (kN) : 長期または短期の許容せん断力",
        "α : 許容せん断力の算出に用いた値",
        "τa1 (N/mm2) : 曲げ付着応力度",
        "積雪時 MS・QS の ( ) 内は積雪荷重のみによる応力をあらわす",
    };
    return t;
}

// Cell texts: "%7d" of v (x scale) and "%5.2f" ratios in brackets; blanks
// or nothing for a value not computed.
QString BeamI7(float v, double scale = 1.0) {
    // The test looks at the stored value, before the scale is applied. Dash gets the same width as
    // the number format, because callers append a second value or a bracket to this text and rely
    // on its column.
    return NotComputed(v) ? Dash(7) : Int("%7d", scale * v);
}
QString BeamF72(float v, double scale = 1.0) {
    return NotComputed(v) ? Dash(7) : Real("%7.2f", scale * v);
}
// The brackets are added by the callers; only the five places of the number come from here.
QString BeamRatio(float v) {
    return NotComputed(v) ? Dash(5) : Real("%5.2f", v);
}
// A value that may be negative: only the record's own "not computed" marks
// leave it out, not its sign.
QString BeamS7(float v) {
    return Int("%7d", v);
}

} // namespace

// Prints the X block, the Y block, the settings common to both directions and the legend, moving
// y0 past all of it. The page bottom is not tested here, so the caller has to provide the room.
void PrnBeamRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    for (int d = 0; d < 2; ++d) {
        // The directional settings of Y lie kMatDirStep items after those of X, so one set of item
        // constants serves both passes. Items read without s or d are common to both directions.
        const int s = kMatDirStep * d;
        const auto item = [&](int i) { return static_cast<int>(MatOpt[static_cast<std::size_t>(i + s)]); };
        if (d == 1) y0 += 2 * Th;
        BeamTitle(canvas, x0, y0, LineSpace, Tw, d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        BeamLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("地震時曲げの採用位置： ") + BeamFacePlace(item(kMatBeamFace), false));
        // The factors are kept in hundredths: a stored 150 makes this text "QL + 1.5･QE". Both
        // formulas are built every time, since BeamShearWay may need either or both.
        const QString a = QStringLiteral("QL + ") + BeamMatOptNumber(kMatBeamN1 + s, 100) + QStringLiteral("･QE");
        const QString b = QStringLiteral("Q0 + ") + BeamMatOptNumber(kMatBeamN2 + s, 100) + QStringLiteral("･Qy");
        BeamLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("設計せん断力のとり方： ") + BeamShearWay(item(kMatBeamShear), a, b));
        // The setting packs two numbers: the hundreds are the bar count and the last two digits
        // the bar size. 413 splits into 413 / 100 = 4 bars and 413 % 100 = size 13; anything below
        // 100 has no count and prints as none.
        const int slab = item(kMatSlabBars);
        QString slabText = QStringLiteral("なし");
        if (slab >= 100) {
            QString bar;
            TPrintForm::GetBarName(MatOpt[kMatRoundSlabBars], slab % 100, bar);
            slabText = QString::number(slab / 100) + QStringLiteral("-") + bar + QStringLiteral(" (片側スラブ)");
        }
        BeamLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("終局曲げ耐力に考慮するスラブ筋： ") + slabText);
        // Stored in hundredths of a percent, so 20 prints as 0.20.
        BeamLine(canvas, x0, y0, LineSpace, Tw,
             QStringLiteral("最小せん断補強筋比(%)：") + Real("%5.2f", item(kMatBeamPwMin) / 100.0));
        // The two directions of this setting are neighbouring items, so the offset is d and not
        // the kMatDirStep used above. Values 1 and 2 both mean that the check is made.
        const int bond = MatOpt[static_cast<std::size_t>(kMatBondCheckX + d)];
        BeamLine(canvas, x0, y0, LineSpace, Tw,
             QStringLiteral("限界鉄筋比による付着割裂破壊の検討： ") +
                 (bond == 1 || bond == 2 ? QStringLiteral("行う") : QStringLiteral("行わない")));
        // This item has no direction offset, so the X and Y blocks show the same number.
        BeamLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("変形増大係数： ") + QString::number(MatOpt[kMatDeflectionFactor]));
    }
    y0 += 2 * Th;
    BeamLine(canvas, x0, y0, LineSpace, Tw,
         QStringLiteral("耐震壁のせん断力負担率による地震時応力の割増し：") +
             (MatOpt[kMatWallShareIncrease] >= 2 ? QStringLiteral("考慮する") : QStringLiteral("考慮しない")));
    BeamLine(canvas, x0, y0, LineSpace, Tw,
         QStringLiteral("梁の長期たわみの計算方法：") +
             (MatOpt[kMatDeflection] != 0 ? QStringLiteral("精算") : QStringLiteral("略算")));
    y0 += 2 * Th;
    BeamTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : BeamLegendLines()) BeamLine(canvas, x0, y0, LineSpace, Tw, l);
}

namespace {

using BeamRcRec = TMatBeamRCRec;

// Index i is the position along the girder: 0 the left end, 1 the centre, 2 the right end. Stress,
// Bars and Present use the same index, while arrays kept for the ends only have 0 and 1.
float BeamRes(const BeamRcRec& x, int i, int k) {
    return x.Result[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
}
float BeamSt(const BeamRcRec& x, int i, int k) {
    return x.Stress[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
}

// One girder block on the grid g with its top at y0, of record r.
struct TBeamRCBlock {
    // The block holds references and copies neither the grid, the canvas nor the record, so all
    // three must outlive it. PrnBeamRCDetail keeps them alive as its arguments and locals.
    const TCellGrid& g;
    kv::TCanvas& canvas;
    int x0, y0;
    const BeamRcRec& r;

    void Text(int row, int col, const QString& t) const { g.CellText(canvas, x0, y0, row, col, t); }
    // A negative entry marks a position without data; zero still counts as present.
    bool Present(int i) const { return r.Present[static_cast<std::size_t>(i)] >= 0; }
    // Value cells of a row at L, C and BeamRcRec; ends only leaves C empty.
    template <class F> void Cells(int row, bool endsOnly, bool presentOnly, int shift, F value) const {
        // These are also the columns of the vertical rules drawn in PrnBeamRCDetail, 15 apart. A
        // cell text longer than 15 places runs into the next position, and moving a column means
        // moving its rule too.
        constexpr std::array<int, 3> kAt = {18, 33, 48};
        for (int i = 0; i < 3; ++i) {
            // value is not called for a skipped position, so a row for the ends only never reads a
            // centre entry.
            if (endsOnly && i == 1) continue;
            if (presentOnly && !Present(i)) continue;
            Text(row, kAt[static_cast<std::size_t>(i)] + shift, value(i));
        }
    }
};

// Title row (the name and the materials), the section and the end heads:
// rows 0 to 2.
void BeamRCHeadRows(const TBeamRCBlock& b) {
    const BeamRcRec& r = b.r;
    QString name = MemberName(r.Head);
    if (r.Cantilever == 1) name += QStringLiteral("（片持梁）");
    b.Text(0, 2, name);
    QString main, hoop;
    TPrintForm::GetMainBarMat(MatOpt[kMatRoundBeamBars], r.MainBarSize, main, r.Grade);
    TPrintForm::GetHoopBarMat(MatOpt[kMatRoundStirrups], r.StirrupSize, hoop, r.Grade);
    // The title shows a single concrete strength, read from the entry of position 2. When it is
    // not computed, the label stays with nothing after it.
    const float fc = BeamSt(r, 2, BeamRcRec::kFc);
    b.Text(0, 44, QStringLiteral("（ ｺﾝｸﾘｰﾄ：") + (NotComputed(fc) ? QString() : FcToStr(r.ConcreteKind != 0, fc)) +
                      QStringLiteral(", 主筋：") + main + QStringLiteral(", ST：") + hoop + QStringLiteral(" ）"));
    // Section and bars.
    b.Text(1, 2, QStringLiteral("部材断面"));
    // The factor 10 brings the stored sizes to the millimetres of the legend: 40.0 prints as 400.
    // The text is left out unless both sizes are known.
    if (!NotComputed(r.B) && !NotComputed(r.D))
        b.Text(1, 20, QStringLiteral("B = ") + Int("%6d", 10.0 * r.B).trimmed() + QStringLiteral(", D = ") +
                          Int("%6d", 10.0 * r.D).trimmed());
    b.g.CellText5(b.canvas, b.x0, b.y0, 2, 22, ShortName(r.AxisLeft), 26, QStringLiteral("端"), 40,
                  QStringLiteral("中央"), 52, ShortName(r.AxisRight), 56, QStringLiteral("端"));
}

// Main bars, pt, stirrups, pw and dt: rows 3 to 8.
void BeamRCBarRows(const TBeamRCBlock& b) {
    const BeamRcRec& r = b.r;
    QString bar, stirrup;
    TPrintForm::GetBarName(MatOpt[kMatRoundBeamBars], r.MainBarSize, bar);
    TPrintForm::GetHoopBarName(MatOpt[kMatRoundStirrups], r.StirrupSize, stirrup);
    // layer is the index of the first of two neighbouring counts: 0 for the upper bars, 2 for the
    // lower ones. Counts 3 and 2 give " 3/ 2-" followed by the bar name.
    const auto bars = [&](int i, int layer) {
        const auto& s = r.Bars[static_cast<std::size_t>(i)];
        return QString::asprintf("%2d", s[static_cast<std::size_t>(layer)]) + QStringLiteral("/") +
               QString::asprintf("%2d", s[static_cast<std::size_t>(layer + 1)]) + QStringLiteral("-") + bar;
    };
    b.Text(3, 2, QStringLiteral("主筋"));
    b.Text(3, 10, QStringLiteral("上"));
    b.Cells(3, false, true, 1, [&](int i) { return bars(i, 0); });
    b.Text(4, 10, QStringLiteral("下"));
    b.Cells(4, false, true, 1, [&](int i) { return bars(i, 2); });
    b.Text(5, 7, QStringLiteral("pt(%)"));
    // The ratio is stored as a plain fraction, so 0.0085 prints as 0.85 percent.
    b.Cells(5, false, true, 0, [&](int i) { return BeamF72(BeamRes(r, i, BeamRcRec::kPt), 100.0); });
    b.Text(6, 2, QStringLiteral("ST."));
    // Entries 4 and 5 follow the four main bar counts in the same array: the number of stirrup
    // legs goes before the bar name and the spacing after the @.
    b.Cells(6, false, true, 2, [&](int i) {
        const auto& s = r.Bars[static_cast<std::size_t>(i)];
        return QString::number(s[4]) + QStringLiteral("-") + stirrup + QStringLiteral("@") + QString::number(s[5]);
    });
    b.Text(7, 7, QStringLiteral("pw(%)"));
    b.Cells(7, false, true, 0, [&](int i) { return BeamF72(BeamRes(r, i, BeamRcRec::kPw), 100.0); });
    b.Text(8, 7, QStringLiteral("dt"));
    // Unlike the bar rows above, this one does not ask Present: a position without a value is
    // handled by the test in BeamI7.
    b.Cells(8, false, false, 0, [&](int i) { return BeamI7(BeamSt(r, i, BeamRcRec::kDt), 10.0); });
}

// Bending, long and short term: rows 9 to 14.
void BeamRCBendingRows(const TBeamRCBlock& b) {
    const BeamRcRec& r = b.r;
    // Long term bending.
    b.Text(9, 2, QStringLiteral("長期"));
    b.Text(9, 7, QStringLiteral("ML"));
    // Printed through BeamS7 because the sign of the moment carries meaning and must not be taken
    // for a missing value.
    b.Cells(9, false, false, 0, [&](int i) { return BeamS7(BeamSt(r, i, BeamRcRec::kML)); });
    b.Text(10, 7, QStringLiteral("MA (検定比)"));
    // Allowables in Result are held at a tenth of the printed unit, so 12.3 prints as 123, whereas
    // ML above comes from Stress and needs no factor. The text is 7 + 2 + 5 + 1 = 15 places, the
    // full width of a cell.
    b.Cells(10, false, false, 0, [&](int i) {
        return BeamI7(BeamRes(r, i, BeamRcRec::kMALong), 10.0) + QStringLiteral(" (") +
               BeamRatio(BeamRes(r, i, BeamRcRec::kRatioLong)) + QStringLiteral(")");
    });
    // Short term bending: the ends of a girder that is not a cantilever.
    b.Text(11, 2, QStringLiteral("短期"));
    b.Text(11, 7, QStringLiteral("ME"));
    b.Text(12, 7, QStringLiteral("MS 上 下"));
    b.Text(13, 7, QStringLiteral("MA 上 下"));
    b.Text(14, 1, QStringLiteral("(検定比) 上 下"));
    // The return comes after the row heads, so a cantilever keeps the same table with these cells
    // empty.
    if (r.Cantilever == 1) return;
    b.Cells(11, true, false, 0, [&](int i) { return BeamS7(BeamSt(r, i, BeamRcRec::kME)); });
    // Upper and lower values share one cell: two fields of 7 make 14 of its 15 places.
    b.Cells(12, true, false, 0, [&](int i) {
        return BeamI7(BeamRes(r, i, BeamRcRec::kMSTop), 10.0) + BeamI7(BeamRes(r, i, BeamRcRec::kMSBottom), 10.0);
    });
    b.Cells(13, true, false, 0, [&](int i) {
        return BeamI7(BeamRes(r, i, BeamRcRec::kMAShortTop), 10.0) + BeamI7(BeamRes(r, i, BeamRcRec::kMAShortBottom), 10.0);
    });
    // Two bracketed ratios take 2 + 5 + 2 + 5 + 1 = 15 places, so there is no room for a further
    // character.
    b.Cells(14, true, false, 0, [&](int i) {
        return QStringLiteral(" (") + BeamRatio(BeamRes(r, i, BeamRcRec::kRatioShortTop)) + QStringLiteral(")(") +
               BeamRatio(BeamRes(r, i, BeamRcRec::kRatioShortBottom)) + QStringLiteral(")");
    });
}

// Shear, long and short term: rows 15 to 20.
void BeamRCShearRows(const TBeamRCBlock& b) {
    const BeamRcRec& r = b.r;
    b.Text(15, 2, QStringLiteral("長期"));
    b.Text(15, 7, QStringLiteral("QL α"));
    b.Cells(15, true, false, 0,
            [&](int i) { return BeamS7(BeamSt(r, i, BeamRcRec::kQL)) + BeamF72(BeamRes(r, i, BeamRcRec::kAlphaLong)); });
    b.Text(16, 7, QStringLiteral("   τa1"));
    for (int e = 0; e < 2; ++e) {
        // This array has one entry per end, so it cannot go through Cells with its index 0 and 2.
        // Columns 25 and 55 are the cell starts 18 and 48 plus 7, which puts the value right under
        // α in the row above.
        const float t = r.TauA1Long[static_cast<std::size_t>(e)];
        b.Text(16, e == 0 ? 25 : 55, NotComputed(t) ? Dash(7) : Real("%7.2f", t));
    }
    b.Text(17, 7, QStringLiteral("QA (検定比)"));
    b.Cells(17, true, false, 0, [&](int i) {
        return BeamI7(BeamRes(r, i, BeamRcRec::kQALong), 10.0) + QStringLiteral(" (") +
               BeamRatio(BeamRes(r, i, BeamRcRec::kShearRatioLong)) + QStringLiteral(")");
    });
    b.Text(18, 2, QStringLiteral("短期"));
    b.Text(18, 7, QStringLiteral("QE α"));
    b.Text(19, 7, QStringLiteral("QS τa1"));
    b.Text(20, 7, QStringLiteral("QA (検定比)"));
    // As in the bending rows, a cantilever shows the short-term heads but no values.
    if (r.Cantilever == 1) return;
    // The seismic shear and the short-term alpha, also where the seismic
    // shear is small: alpha is computed whatever it is.
    const float qe = BeamSt(r, 0, BeamRcRec::kQE);
    // qe is the left end's value and is printed at both ends; only α differs between them.
    b.Cells(18, true, false, 0, [&](int i) { return BeamS7(qe) + BeamF72(BeamRes(r, i, BeamRcRec::kAlphaShort)); });
    // Here the centre is printed as well. The bond stress has three outcomes: a dash when not
    // computed, the number when above 0.001, and nothing at all when it is practically zero.
    b.Cells(19, false, false, 0, [&](int i) {
        const float tau = BeamRes(r, i, BeamRcRec::kTauA1Short);
        return BeamI7(BeamRes(r, i, BeamRcRec::kQS), 10.0) +
               (NotComputed(tau) ? Dash(7) : tau > 0.001f ? Real("%7.2f", tau) : QString());
    });
    b.Cells(20, false, false, 0, [&](int i) {
        return BeamI7(BeamRes(r, i, BeamRcRec::kQAShort), 10.0) + QStringLiteral(" (") +
               BeamRatio(BeamRes(r, i, BeamRcRec::kShearRatioShort)) + QStringLiteral(")");
    });
}

// Snow rows 21 to 24 of the snow record w: the snow combination and, in
// brackets, the snow load alone.
void BeamRCSnowRows(const TBeamRCBlock& b, const BeamRcRec& w) {
    b.Text(21, 2, QStringLiteral("積雪時"));
    b.Text(21, 9, QStringLiteral("MS"));
    // The snow record has the same layout as the normal one, and its long-term fields carry the
    // snow combination. That is why kML is read from w here, and kRatioLong, kQL and
    // kShearRatioLong in the rows below.
    b.Cells(21, false, false, 0, [&](int i) {
        return BeamS7(BeamSt(w, i, BeamRcRec::kML)) + QStringLiteral(" (") + Int("%5d", w.SnowM[static_cast<std::size_t>(i)]) +
               QStringLiteral(")");
    });
    b.Text(22, 1, QStringLiteral("(検定比)"));
    b.Cells(22, false, false, 0, [&](int i) {
        return QStringLiteral(" (") + BeamRatio(BeamRes(w, i, BeamRcRec::kRatioLong)) + QStringLiteral(")");
    });
    b.Text(23, 2, QStringLiteral("積雪時"));
    b.Text(23, 9, QStringLiteral("QS"));
    // SnowQ has one entry per end, so position 0 reads entry 0 and position 2 reads entry 1; the
    // centre is skipped by the ends-only flag.
    b.Cells(23, true, false, 0, [&](int i) {
        return BeamS7(BeamSt(w, i, BeamRcRec::kQL)) + QStringLiteral(" (") +
               Int("%5d", w.SnowQ[static_cast<std::size_t>(i == 0 ? 0 : 1)]) + QStringLiteral(")");
    });
    b.Text(24, 1, QStringLiteral("(検定比)"));
    b.Cells(24, true, false, 0, [&](int i) {
        return QStringLiteral(" (") + BeamRatio(BeamRes(w, i, BeamRcRec::kShearRatioLong)) + QStringLiteral(")");
    });
}

// The long-term deflection (mm) with its ratio to the span.
QString BeamRCDeflection(const BeamRcRec& r) {
    if (NotComputed(r.Deflection)) return QStringLiteral("未計算");
    // The factor 10 turns the stored deflection into millimetres: 0.5 prints as 5.0.
    QString t = Real("%6.1f", 10.0 * r.Deflection);
    // A deflection of practically zero, or an upward one, gets no span ratio. Adding 0.1 before
    // truncation keeps a value just under a whole number from dropping by one: 249.95 gives 1/250,
    // while 249.8 still gives 1/249.
    if (r.Deflection > 0.001f && !NotComputed(r.DeflectionRatio))
        t += QStringLiteral(" (1/") + QString::number(kv::Trunc(r.DeflectionRatio + 0.1)) + QStringLiteral(")");
    return t;
}

// The right panel from row 2: the tip deflection of a cantilever; of any
// other girder the lengths, the ultimate strengths, the seismic increase,
// the deflection at the centre and the limit tensile bar ratios.
void BeamRCPanel(const TBeamRCBlock& b) {
    const BeamRcRec& r = b.r;
    // The counter moves only through ++row, so a group that is left out takes no space and the
    // rest closes up. With every group present the last line lands on row 16.
    int row = 2;
    // row is captured by reference: each call prints at the counter's current value, and two calls
    // without ++row between them share a line.
    const auto panel = [&](int col, const QString& t) {
        if (!t.isEmpty()) b.Text(row, col, t);
    };
    const auto metres = [](float v) { return NotComputed(v) ? QStringLiteral("未計算") : Real("%5.2f", v); };
    // The length and strength groups are skipped altogether for a cantilever, whose panel ends
    // after these two lines.
    if (r.Cantilever == 1) {
        panel(64, QStringLiteral("先端部の長期たわみ量(mm)"));
        ++row;
        panel(64, BeamRCDeflection(r));
        return;
    }
    panel(64, QStringLiteral("部材長(m)：") + metres(BeamSt(r, 0, BeamRcRec::kLength)));
    ++row;
    panel(64, QStringLiteral("フェイス長(m)"));
    panel(78, QStringLiteral(" 左：") + metres(BeamSt(r, 0, BeamRcRec::kFace)));
    ++row;
    panel(78, QStringLiteral(" 右：") + metres(BeamSt(r, 2, BeamRcRec::kFace)));
    ++row;
    panel(64, QStringLiteral("内のり長さ(m)：") + metres(r.ClearLength));
    // The left end's upper strength alone decides for all four values; if it is not above 0.001,
    // the heading and its four lines are dropped.
    if (BeamRes(r, 0, BeamRcRec::kMuTop) > 0.001f) {
        ++row;
        panel(64, QStringLiteral("終局曲げ耐力(kN･m)"));
        // These strengths are printed as stored, without the factor 10 that the allowables in the
        // table need.
        const auto mu = [&](int i, int k) { return BeamI7(BeamRes(r, i, k)); };
        ++row;
        panel(66, QStringLiteral("左端 上：") + mu(0, BeamRcRec::kMuTop));
        ++row;
        panel(66, QStringLiteral("     下：") + mu(0, BeamRcRec::kMuBottom));
        ++row;
        panel(66, QStringLiteral("右端 上：") + mu(2, BeamRcRec::kMuTop));
        ++row;
        panel(66, QStringLiteral("     下：") + mu(2, BeamRcRec::kMuBottom));
    }
    // The line appears for setting 2 only; a factor that is missing is then reported in words and
    // the line stays.
    if (MatOpt[kMatWallShareIncrease] == 2) {
        ++row;
        panel(64, QStringLiteral("地震時応力割増率：") +
                      (NotComputed(r.SeismicFactor) ? QStringLiteral("未計算") : Real("%6.2f", r.SeismicFactor).trimmed()));
    }
    ++row;
    panel(64, QStringLiteral("中央部の長期たわみ量(mm)"));
    ++row;
    panel(64, BeamRCDeflection(r));
    const float l0 = r.LimitRatio[0], l1 = r.LimitRatio[1];
    // The sum is tested so that two zero ratios print nothing, while one zero beside a real value
    // still shows both ends.
    if (r.LimitFlag > 0 && !NotComputed(l0) && !NotComputed(l1) && l0 + l1 > 0.00001f) {
        ++row;
        panel(64, QStringLiteral("限界引張鉄筋比(%)"));
        for (int e = 0; e < 2; ++e) {
            const float lr = r.LimitRatio[static_cast<std::size_t>(e)];
            // LimitRatio counts the ends 0 and 1, Result counts positions 0 and 2, so the right
            // end needs its own index here.
            const float pt = BeamRes(r, e == 0 ? 0 : 2, BeamRcRec::kPt);
            ++row;
            // Equality is shown as ">". The unrounded ratios are compared, so two numbers that
            // print alike may still stand with "<". A limit of 0.012 against a pt of 0.0085 reads
            // 1.20 > 0.85.
            panel(66, (e == 0 ? QStringLiteral("左端") : QStringLiteral("右端")) + Real("%5.2f", 100.0 * lr) +
                          (lr >= pt ? QStringLiteral(" >") : QStringLiteral(" <")) + Real("%5.2f", 100.0 * pt));
        }
    }
}

} // namespace

void PrnBeamRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                     int width, int y0, TKenteiFiles& files) {
    (void)form;
    const TMatBeamRCRec r = ResultRecord<TMatBeamRCRec>(files.Record(n));
    // Both conditions are needed: the files must have the snow case and the caller must have asked
    // for the taller block, since the snow rows begin at row 21.
    const bool snow = files.Snow() && rows > 22;
    // Filled and read only when snow is set.
    TMatBeamRCRec w; // the snow record: its stresses, bars and results
    if (snow) w = ResultRecord<TMatBeamRCRec>(files.SnowRecord(n));
    // The initialisers follow the member order of TBeamRCBlock. r has to be a named local, because
    // the block keeps a reference to it.
    const TBeamRCBlock b{g, canvas, x0, y0, r};
    BeamRCHeadRows(b);
    BeamRCBarRows(b);
    BeamRCBendingRows(b);
    BeamRCShearRows(b);
    if (snow) BeamRCSnowRows(b, w);
    BeamRCPanel(b);

    // Grid lines.
    const int last = rows - 1;
    g.CellRect(canvas, x0, y0, 0, 1, width, last);
    for (int k : {3, 6, 8, 9, 11, 15, 18}) g.CellLine(canvas, x0, y0, 0, k, 63, k);
    if (snow) g.CellLine(canvas, x0, y0, 0, 21, 63, 21);
    // These start at column 18, so the heads at the left of grouped rows are not cut through.
    for (int k : {2, 5, 7}) g.CellLine(canvas, x0, y0, 18, k, 63, k);
    for (int k : {18, 63}) g.CellLine(canvas, x0, y0, k, 1, k, last);
    // The inner verticals begin one line lower than the others, as row 1 holds the section size
    // across all three positions.
    for (int k : {33, 48}) g.CellLine(canvas, x0, y0, k, 2, k, last);
}

} // namespace kv6
