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

#include <QStringList>
#include <array>

namespace kv6 {

using namespace kentei;

namespace {

// MatOpt items read here.
constexpr int kColMainRound = 98, kColHoopRound = 99, kColBiaxial = 61, kColWallShare = 112;

void ColLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

void ColTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    TPrintForm::SetPrnFontName(canvas, 1);
    ColLine(canvas, x0, y0, LineSpace, Tw, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

QString ColFacePlace(int v) {
    switch (v) {
    case 0: return QStringLiteral("軸芯");
    case 1: return QStringLiteral("梁フェイス");
    case 2: return QStringLiteral("壁フェイス");
    case 3: return QStringLiteral("剛域端");
    default: return {};
    }
}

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

// "%7d" of v (x scale), blanks when not computed; a signed force prints
// whatever its sign.
QString ColI(float v, double scale = 1.0) {
    return NotComputed(v) ? Dash(7) : Int("%7d", scale * v);
}
QString ColSigned(float v, double scale = 1.0) {
    return Int("%7d", scale * v);
}
QString ColRatio(float v) {
    return QStringLiteral("(") + (NotComputed(v) ? Dash(5) : Real("%5.2f", v)) + QStringLiteral(")");
}
QString ColMetres(float v) {
    return NotComputed(v) ? QStringLiteral("     ") : Real("%5.2f", v);
}

} // namespace

void PrnColRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    for (int d = 0; d < 2; ++d) {
        const int s = kMatDirStep * d;
        const auto item = [&](int i) { return static_cast<int>(MatOpt[static_cast<std::size_t>(i + s)]); };
        if (d == 1) y0 += 2 * Th;
        ColTitle(canvas, x0, y0, LineSpace, Tw,
                 d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        ColLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("地震時曲げの採用位置： ") + ColFacePlace(item(kMatColumnFace)));
        const QString a = Trimmed(item(kMatColumnN1) / 100.0) + QStringLiteral("･QE");
        const QString b = Trimmed(item(kMatColumnN2) / 100.0) + QStringLiteral("･Qy");
        QString way;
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
        const int bond = MatOpt[static_cast<std::size_t>(kMatBondCheckX + d)];
        ColLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("限界鉄筋比による付着割裂破壊の検討： ") +
                    (bond == 1 || bond == 3 ? QStringLiteral("行う") : QStringLiteral("行わない")));
    }
    y0 += 2 * Th;
    ColLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("二軸曲げ：") + (MatOpt[kColBiaxial] != 0 ? QStringLiteral("考慮する") : QStringLiteral("考慮しない")));
    ColLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("耐震壁のせん断力負担率による地震時応力の割増し：") +
                (MatOpt[kColWallShare] != 0 ? QStringLiteral("考慮する") : QStringLiteral("考慮しない")));
    y0 += 2 * Th;
    ColTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : ColLegend()) ColLine(canvas, x0, y0, LineSpace, Tw, l);
}

namespace {

// One RC column's detail block: its record, the cells it prints into and
// the helpers its rows share.
struct TRCColBlock {
    using R = TMatColRCRec;
    const TCellGrid& g;
    kv::TCanvas& canvas;
    int x0, y0;
    const R& r;
    // A record whose checks were not made holds no values: its block shows
    // the name, the labels and the grid.
    bool computed = false;

    void text(int row, int col, const QString& t) const { g.CellText(canvas, x0, y0, row, col, t); }
    template <class Block> static auto a(const Block& block, int k) {
        return block[static_cast<std::size_t>(k)];
    }
    // Value columns: X top, X foot, Y top, Y foot.
    static int at(int D, int e) {
        constexpr std::array<int, 4> kAt = {14, 22, 30, 38};
        return kAt[static_cast<std::size_t>(2 * D + e)];
    }
    // Both ends of both directions (topOnly: the tops only); shift 1 for
    // the ratio cells.
    template <class Value> void cells(int row, bool topOnly, int shift, Value value) const {
        if (!computed) return;
        for (int D = 0; D < 2; ++D)
            for (int e = 0; e < (topOnly ? 1 : 2); ++e) text(row, at(D, e) + shift, value(D, e));
    }
    const std::array<float, 55>& sBlock(int e) const { return e == 0 ? r.Stress[0] : r.Stress[1]; }
    const std::array<float, 42>& rBlock(int e) const { return e == 0 ? r.Result[0] : r.Result[1]; }

    void SectionRows() const;
    void BendingRows() const;
    void ShearRows() const;
    void SnowRows(const R& w) const;
    void RightPanel() const;
    void GridLines(int rows, int width, bool snow) const;
};

// Title row and section, the bars and pg, the hoops and pw.
void TRCColBlock::SectionRows() const {
    const auto& A = r.Stress[0];
    const auto& P = r.Bars[0];
    const auto& Q = r.Bars[1];
    const auto& T = r.Result[0];
    text(0, 2, MemberName(r.Head));
    QString main, hoop, bar, hoopName;
    TPrintForm::GetMainBarMat(MatOpt[kColMainRound], a(P, R::kMainBarSize), main, r.Grade);
    TPrintForm::GetHoopBarMat(MatOpt[kColHoopRound], a(P, R::kHoopSize), hoop, r.Grade);
    TPrintForm::GetBarName(MatOpt[kColMainRound], a(P, R::kMainBarSize), bar);
    TPrintForm::GetHoopBarName(MatOpt[kColHoopRound], a(P, R::kHoopSize), hoopName);
    const float fc = a(A, R::kFc);
    text(0, 37, QStringLiteral("（ ｺﾝｸﾘｰﾄ：") + (NotComputed(fc) ? QString() : FcToStr(a(P, R::kConcreteKind) != 0, fc)) +
                    QStringLiteral(", 主筋：") + main + QStringLiteral(", HOOP：") + hoop + QStringLiteral(" ）"));
    text(1, 2, QStringLiteral("部材断面"));
    if (computed) {
        const auto mm = [&](float v) { return Int("%6d", 10.0 * v).trimmed(); };
        const QString size = a(P, R::kCircular) != 0
                                 ? QStringLiteral("D = ") + mm(a(A, R::kDx))
                                 : QStringLiteral("Dx = ") + mm(a(A, R::kDx)) + QStringLiteral(", Dy = ") + mm(a(A, R::kDy));
        text(1, 16, size + QStringLiteral(", dt = ") + mm(a(A, R::kDt)));
    }
    text(2, 19, QStringLiteral("X方向"));
    text(2, 35, QStringLiteral("Y方向"));
    text(3, 16, QStringLiteral("柱頭    柱脚"));
    text(3, 32, QStringLiteral("柱頭    柱脚"));
    text(4, 2, QStringLiteral("主筋"));
    cells(4, false, 0, [&](int D, int e) {
        return QString::asprintf("%3d", a(e == 0 ? P : Q, R::kBarCount + R::kBarDir * D)) + QStringLiteral("-") + bar;
    });
    text(5, 7, QStringLiteral("pg(%)"));
    cells(5, false, 0, [&](int, int e) {
        const float pg = a(rBlock(e), R::kPg);
        return NotComputed(pg) ? QString() : Real("%7.2f", pg);
    });
    text(6, 2, QStringLiteral("ﾌｰﾌﾟ"));
    text(7, 7, QStringLiteral("pw(%)"));
    for (int D = 0; D < 2 && computed; ++D) {
        if (r.ShearPresent[static_cast<std::size_t>(D)] < 0) continue;
        text(6, D == 0 ? 17 : 33, QString::number(a(P, R::kHoopLegs + R::kBarDir * D)) + QStringLiteral("-") + hoopName +
                                      QStringLiteral("@") + QString::number(a(P, R::kHoopPitch + R::kBarDir * D)));
        const float pw = a(T, R::kPw + R::kResultDir * D);
        if (!NotComputed(pw)) text(7, D == 0 ? 16 : 32, Real("%5.2f", 100.0 * pw));
    }
}

// Bending, long and short term.
void TRCColBlock::BendingRows() const {
    const auto& A = r.Stress[0];
    const auto& T = r.Result[0];
    text(8, 2, QStringLiteral("長期   NL"));
    cells(8, true, 0, [&](int, int) { return ColSigned(a(A, R::kNL)); });
    text(9, 9, QStringLiteral("ML"));
    cells(9, false, 0, [&](int D, int e) { return ColSigned(a(sBlock(e), R::kML + R::kStressDir * D)); });
    text(10, 1, QStringLiteral("(検定比)"));
    cells(10, false, 1, [&](int D, int e) { return ColRatio(a(rBlock(e), R::kRatioLong + R::kResultDir * D)); });
    // Short term.
    text(11, 2, QStringLiteral("短期   NE"));
    cells(11, true, 0, [&](int D, int) { return ColSigned(a(A, R::kNE + R::kStressDir * D)); });
    text(12, 9, QStringLiteral("ME"));
    cells(12, false, 0, [&](int D, int e) { return ColSigned(a(sBlock(e), R::kME + R::kStressDir * D)); });
    text(13, 9, QStringLiteral("MS"));
    cells(13, false, 0, [&](int D, int e) { return ColI(a(rBlock(e), R::kMS + R::kResultDir * D), 10.0); });
    text(14, 9, QStringLiteral("NS+"));
    cells(14, true, 0, [&](int D, int) { return ColSigned(a(T, R::kNSPlus + R::kResultDir * D), 10.0); });
    text(15, 9, QStringLiteral("NS-"));
    cells(15, true, 0, [&](int D, int) { return ColSigned(a(T, R::kNSMinus + R::kResultDir * D), 10.0); });
    text(16, 9, QStringLiteral("ME'"));
    if (MatOpt[kColBiaxial] == 1)
        cells(16, false, 0, [&](int D, int e) { return ColSigned(a(sBlock(e), R::kMEOther + D)); });
    text(17, 1, QStringLiteral("(検定比) +"));
    cells(17, false, 1, [&](int D, int e) { return ColRatio(a(rBlock(e), R::kRatioShortPlus + R::kResultDir * D)); });
    text(18, 1, QStringLiteral("         -"));
    cells(18, false, 1, [&](int D, int e) { return ColRatio(a(rBlock(e), R::kRatioShortMinus + R::kResultDir * D)); });
}

// Shear, long and short term, and the allowable shear stress.
void TRCColBlock::ShearRows() const {
    const auto& A = r.Stress[0];
    const auto& T = r.Result[0];
    text(19, 2, QStringLiteral("長期   QL"));
    cells(19, false, 0, [&](int D, int e) { return ColSigned(a(sBlock(e), R::kQL + R::kStressDir * D)); });
    text(20, 1, QStringLiteral("(検定比)"));
    cells(20, false, 1, [&](int D, int e) { return ColRatio(a(rBlock(e), R::kShearRatioLong + R::kResultDir * D)); });
    text(21, 2, QStringLiteral("短期   QE"));
    cells(21, true, 0, [&](int D, int) { return ColSigned(a(A, R::kQE + D)); });
    text(22, 9, QStringLiteral("QS"));
    cells(22, true, 0, [&](int D, int) { return ColI(a(A, R::kQS + D)); });
    text(23, 9, QStringLiteral("QA"));
    cells(23, true, 0, [&](int D, int) { return ColI(a(T, R::kQAShort + R::kResultDir * D), 10.0); });
    text(24, 1, QStringLiteral("(検定比)"));
    cells(24, true, 1, [&](int D, int) { return ColRatio(a(T, R::kShearRatioShort + R::kResultDir * D)); });
    text(25, 9, QStringLiteral("τa1"));
    for (int D = 0; D < 2 && computed; ++D) {
        const float tau = a(T, R::kTauA1 + D);
        if (NotComputed(tau))
            text(25, D == 0 ? 16 : 32, Dash(5));
        else if (tau > 0.001f)
            text(25, D == 0 ? 16 : 32, Real("%5.2f", tau));
    }
}

// Snow rows, from the snow record w of the same column.
void TRCColBlock::SnowRows(const R& w) const {
    const auto wS = [&](int e) -> const std::array<float, 55>& {
        return w.Stress[static_cast<std::size_t>(e)];
    };
    const auto wR = [&](int e) -> const std::array<float, 42>& {
        return w.Result[static_cast<std::size_t>(e)];
    };
    cells(26, true, 0, [&](int, int) { return ColSigned(a(wS(0), R::kNL)); });
    cells(27, false, 0, [&](int D, int e) { return ColSigned(a(wS(e), R::kML + R::kStressDir * D)); });
    cells(28, false, 1, [&](int D, int e) { return ColRatio(a(wR(e), R::kRatioLong + R::kResultDir * D)); });
    cells(29, false, 0, [&](int D, int e) { return ColSigned(a(wS(e), R::kQL + R::kStressDir * D)); });
    cells(30, false, 1,
          [&](int D, int e) { return ColRatio(a(wR(e), R::kShearRatioLong + R::kResultDir * D)); });
}

// Right panel from row 2.
void TRCColBlock::RightPanel() const {
    const auto& A = r.Stress[0];
    const auto& Bt = r.Stress[1];
    const auto& P = r.Bars[0];
    const auto& T = r.Result[0];
    const auto& U = r.Result[1];
    int row = 2;
    const auto panel = [&](int col, const QString& t) { text(row, col, t); };
    if (computed) {
        panel(47, QStringLiteral("フェイス長(m)"));
        for (int D = 0; D < 2; ++D) {
            ++row;
            panel(49, D == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向"));
            panel(57, QStringLiteral("柱頭：") + ColMetres(a(A, R::kFace + D)) + QStringLiteral(", 柱脚：") +
                          ColMetres(a(Bt, R::kFace + D)));
        }
        ++row;
        panel(47, QStringLiteral("内のり高さ(m)"));
        ++row;
        panel(49, QStringLiteral("X方向：") + ColMetres(a(A, R::kClearHeight)) + QStringLiteral(",  Y方向：") +
                      ColMetres(a(A, R::kClearHeight + 1)));
        ++row;
        panel(47, QStringLiteral("終局曲げ耐力(kN･m)"));
        for (int D = 0; D < 2; ++D) {
            // The column's own strength, or the girder's where it governs
            // at that end; both ends governed by the girders show none.
            const int mode = a(P, R::kUltimateMode + R::kBarDir * D);
            const bool gTop = a(P, R::kGirderTop + R::kBarDir * D) == 1;
            const bool gBottom = a(P, R::kGirderBottom + R::kBarDir * D) == 1;
            const bool shown = mode != 2 && !(gTop && gBottom);
            const auto value = [&](float v, const QString& mark) {
                if (NotComputed(v)) return QString();
                return (v < 0.001f ? QStringLiteral("   -   ") : Int("%7d", v)) + mark;
            };
            QString top, bottom;
            if (shown) {
                top = gTop ? value(a(A, R::kMuGirderTop + R::kStressDir * D), QStringLiteral("(梁)"))
                           : value(NotComputed(a(T, R::kMu + R::kResultDir * D)) ? kMatNotComputed
                                                                                  : 10.0f * a(T, R::kMu + R::kResultDir * D),
                                   QStringLiteral("(柱)"));
                bottom = gBottom ? value(a(A, R::kMuGirderBottom + R::kStressDir * D), QStringLiteral("(梁)"))
                                 : value(NotComputed(a(U, R::kMu + R::kResultDir * D))
                                             ? kMatNotComputed
                                             : 10.0f * a(U, R::kMu + R::kResultDir * D),
                                         QStringLiteral("(柱)"));
            }
            ++row;
            panel(49, D == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向"));
            panel(57, QStringLiteral("柱頭：") + top);
            ++row;
            panel(57, QStringLiteral("柱脚：") + bottom);
        }
        ++row;
        panel(47, QStringLiteral("地震時応力割増率"));
        ++row;
        if (MatOpt[kColWallShare] < 1) {
            panel(49, QStringLiteral("考慮しない"));
        } else {
            const auto factor = [&](float v) {
                if (NotComputed(v)) return QStringLiteral("     ");
                return Real("%5.2f", v < 0.99f ? 1.0 : double(v));
            };
            panel(49, QStringLiteral("X方向：") + factor(a(A, R::kSeismicFactor)) + QStringLiteral(",  Y方向：") +
                          factor(a(A, R::kSeismicFactor + 1)));
        }
        ++row;
        const float sc = a(T, R::kCompression);
        panel(47, QStringLiteral("最大圧縮応力度/Fc = ") +
                      (NotComputed(sc) ? QString()
                                       : Trimmed(sc) + (sc < 0.333f ? QStringLiteral(" < 1/3") : QStringLiteral(" > 1/3"))));
        if (a(P, R::kLimitFlag) > 0 || a(P, R::kLimitFlag + 1) > 0) {
            ++row;
            panel(47, QStringLiteral("限界引張鉄筋比(%)"));
            for (int D = 0; D < 2; ++D) {
                const float lr = a(T, R::kLimitRatio + D), pt = a(T, R::kPt + D);
                QString t = D == 0 ? QStringLiteral("X方向：") : QStringLiteral("Y方向：");
                if (a(P, R::kLimitFlag + D) <= 0 || NotComputed(lr) || lr <= 0.00001f)
                    t += QStringLiteral(" 検定対象外");
                else
                    t += Real("%5.2f", 100.0 * lr) + (lr > pt ? QStringLiteral(" >") : QStringLiteral(" <")) +
                         QStringLiteral(" pt =") + Real("%5.2f", 100.0 * pt);
                ++row;
                panel(49, t);
            }
        }
    }
}

// Grid lines.
void TRCColBlock::GridLines(int rows, int width, bool snow) const {
    const int last = rows - 1;
    g.CellRect(canvas, x0, y0, 0, 1, width, last);
    for (int k : {4, 6, 8, 11, 19, 21}) g.CellLine(canvas, x0, y0, 0, k, 46, k);
    if (snow) g.CellLine(canvas, x0, y0, 0, 26, 46, 26);
    for (int k : {2, 3, 5, 7}) g.CellLine(canvas, x0, y0, 14, k, 46, k);
    for (int k : {14, 46}) g.CellLine(canvas, x0, y0, k, 1, k, last);
    g.CellLine(canvas, x0, y0, 30, 2, 30, last);
    for (int k : {22, 38}) g.CellLine(canvas, x0, y0, k, 3, k, last);
}

} // namespace

void PrnColRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                    int width, int y0, TKenteiFiles& files) {
    (void)form;
    using R = TMatColRCRec;
    const R r = ResultRecord<TMatColRCRec>(files.Record(n));
    const bool snow = files.Snow() && rows > 27;
    TRCColBlock b{g, canvas, x0, y0, r};
    for (const auto& res : r.Result)
        for (int k : {int(R::kRatioLong), R::kRatioLong + R::kResultDir})
            b.computed = b.computed || !NotComputed(TRCColBlock::a(res, k));
    b.SectionRows();
    b.BendingRows();
    b.ShearRows();
    b.RightPanel();
    // Snow rows, from the snow record of the same column.
    if (snow) {
        b.text(26, 2, QStringLiteral("積雪時 NS"));
        b.text(27, 9, QStringLiteral("MS"));
        b.text(28, 1, QStringLiteral("(検定比)"));
        b.text(29, 2, QStringLiteral("積雪時 QS"));
        b.text(30, 1, QStringLiteral("(検定比)"));
        b.SnowRows(ResultRecord<TMatColRCRec>(files.SnowRecord(n)));
    }
    b.GridLines(rows, width, snow);
}

} // namespace kv6
