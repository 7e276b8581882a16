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

#include <QStringList>
#include <array>

namespace kv6 {

using namespace kentei;

namespace {

// MatOpt items read here.
constexpr int kSrcColFace = 17, kSrcColFaceStep = 14, kSrcColSteelShear = 83, kSrcColRCShear = 84,
              kSrcColShearStep = 4, kSrcColWebRatio = 48, kSrcColWebBending = 52, kSrcColBiaxial = 61,
              kSrcColWallShare = 112, kSrcColMainRound = 98, kSrcColHoopRound = 99;

int SrcColOpt(int item) {
    return MatOpt[static_cast<std::size_t>(item)];
}

void SrcColLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

void SrcColTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    TPrintForm::SetPrnFontName(canvas, 1);
    SrcColLine(canvas, x0, y0, LineSpace, Tw, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

QString SrcColYesNo(bool b) {
    return b ? QStringLiteral("考慮する") : QStringLiteral("考慮しない");
}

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
    return NotComputed(v) ? QString(7, QLatin1Char(' ')) : Int("%7d", v);
}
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
    return NotComputed(v) ? 0 : kv::Trunc(10.0 * v + 0.1);
}

} // namespace

void PrnColSRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    static const std::array<const char*, 4> kFace = {"軸芯", "梁フェイス", "壁フェイス", "剛域端"};
    static const std::array<const char*, 2> kSteel = {"Qd･(sMd/M)", "ΣsMa/H"};
    static const std::array<const char*, 3> kRC = {"Qd･(rMd/M)", "ΣrMy/H", "2QE･(rMd/M)"};
    const auto pick = [](const auto& table, int i) {
        return i >= 0 && i < static_cast<int>(table.size()) ? QString::fromUtf8(table[static_cast<std::size_t>(i)])
                                                            : QString();
    };
    for (int d = 0; d < 2; ++d) {
        if (d == 1) y0 += 2 * Th;
        SrcColTitle(canvas, x0, y0, LineSpace, Tw,
                    d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        SrcColLine(canvas, x0, y0, LineSpace, Tw,
                   QStringLiteral("地震時曲げの採用位置： ") + pick(kFace, SrcColOpt(kSrcColFace + kSrcColFaceStep * d)));
        SrcColLine(canvas, x0, y0, LineSpace, Tw,
                   QStringLiteral("sQdのとり方： ") + pick(kSteel, SrcColOpt(kSrcColSteelShear + kSrcColShearStep * d)));
        SrcColLine(canvas, x0, y0, LineSpace, Tw,
                   QStringLiteral("rQdのとり方： ") + pick(kRC, SrcColOpt(kSrcColRCShear + kSrcColShearStep * d)));
    }
    y0 += 2 * Th;
    SrcColLine(canvas, x0, y0, LineSpace, Tw,
               QStringLiteral("ウェブの有効率：") + Real("%5.2f", SrcColOpt(kSrcColWebRatio) / 100.0));
    SrcColLine(canvas, x0, y0, LineSpace, Tw,
               QStringLiteral("ウェブの曲げ耐力：") + SrcColYesNo(SrcColOpt(kSrcColWebBending) != 0));
    SrcColLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("二軸曲げ：") + SrcColYesNo(SrcColOpt(kSrcColBiaxial) != 0));
    SrcColLine(canvas, x0, y0, LineSpace, Tw,
               QStringLiteral("耐震壁のせん断力負担率による地震時応力の割増し：") +
                   SrcColYesNo(SrcColOpt(kSrcColWallShare) != 0));
    y0 += 2 * Th;
    SrcColTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : SrcColLegend()) SrcColLine(canvas, x0, y0, LineSpace, Tw, l);
}

namespace {

// One SRC column's detail block: its record, the cells it prints into and
// the helpers its rows share.
struct TSrcColBlock {
    using R = TMatColSRCRec;
    const TCellGrid& g;
    kv::TCanvas& canvas;
    int x0, y0;
    const R& r;
    // A record whose checks were not made holds no values: its block shows
    // the name, the labels and the grid.
    bool computed = false;

    void text(int row, int col, const QString& t) const {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    }
    template <class Block> static auto a(const Block& block, int k) {
        return block[static_cast<std::size_t>(k)];
    }
    int K(int k) const { return static_cast<int>(a(r.K, k)); }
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
    const std::array<float, 45>& sBlock(int e) const { return e == 0 ? r.Stress[0] : r.Stress[1]; }
    const std::array<float, 80>& rBlock(int e) const { return e == 0 ? r.Result[0] : r.Result[1]; }
    float rItem(int e, int k, int D) const { return a(rBlock(e), k + R::kResultDir * D); }
    float sItem(int e, int k, int D) const { return a(sBlock(e), k + R::kStressDir * D); }

    void SectionRows() const;
    void BarRows() const;
    void BendingRows() const;
    void ShearRows() const;
    void SnowRows(const R& w) const;
    void RightPanel() const;
    void GridLines(int rows, int width, bool snow) const;
};

// Title row, section and steel.
void TSrcColBlock::SectionRows() const {
    const auto& A = r.Stress[0];
    text(0, 2, MemberName(r.Head));
    QString main, hoop;
    TPrintForm::GetMainBarMat(SrcColOpt(kSrcColMainRound), K(R::kMainBarSize), main, r.Grade);
    TPrintForm::GetHoopBarMat(SrcColOpt(kSrcColHoopRound), K(R::kHoopSize), hoop, r.Grade);
    const float fc = a(A, R::kFc);
    text(0, 37, QStringLiteral("（ ｺﾝｸﾘｰﾄ：") + (NotComputed(fc) ? QString() : FcToStr(K(R::kConcreteKind) != 0, fc)) +
                    QStringLiteral(", 主筋：") + main + QStringLiteral(", HOOP：") + hoop + QStringLiteral(" ）"));
    text(1, 2, QStringLiteral("部材断面"));
    if (computed) {
        const auto mm = [&](float v) { return Int("%6d", 10.0 * v).trimmed(); };
        const QString size = K(R::kCircular) != 0
                                 ? QStringLiteral("D = ") + mm(a(A, R::kDx))
                                 : QStringLiteral("Dx = ") + mm(a(A, R::kDx)) + QStringLiteral(", Dy = ") + mm(a(A, R::kDy));
        text(1, 15, size + QStringLiteral(", dt = ") + mm(a(A, R::kDt)));
    }
    text(2, 2, QStringLiteral("鉄骨断面"));
    const int arrangement = K(R::kArrangement);
    const auto steel = [&](int J) {
        const auto& s = r.Steel[static_cast<std::size_t>(J)];
        std::array<int, 5> dims{};
        for (int k = 0; k < 5; ++k) dims[static_cast<std::size_t>(k)] = SrcColMm(s[static_cast<std::size_t>(k)]);
        QString t;
        TCellGrid::GetShapeStrH(dims, 0, t);
        const bool tee = J == 0 ? arrangement == R::kTeeInX : arrangement == R::kTeeInY;
        return (tee ? QStringLiteral("T-") : QStringLiteral("H-")) + t;
    };
    const QString grade = QStringLiteral(" (") + SteelGradeName(K(R::kSteelGrade)) + QStringLiteral(")");
    QString xSteel, ySteel;
    if (computed && arrangement != R::kNoSteelX) xSteel = steel(0) + grade;
    if (computed && arrangement != R::kNoSteelY)
        ySteel = steel(1) + (arrangement == R::kNoSteelX ? grade : QString());
    text(2, 15, QStringLiteral("X方向：") + xSteel);
    text(3, 15, QStringLiteral("Y方向：") + ySteel);
    text(4, 19, QStringLiteral("X方向"));
    text(4, 35, QStringLiteral("Y方向"));
    text(5, 16, QStringLiteral("柱頭    柱脚"));
    text(5, 32, QStringLiteral("柱頭    柱脚"));
}

// The main bars and pg, the hoops and pw.
void TSrcColBlock::BarRows() const {
    const auto& P = r.Bars[0];
    const auto& Q = r.Bars[1];
    QString bar, hoopName;
    TPrintForm::GetBarName(SrcColOpt(kSrcColMainRound), K(R::kMainBarSize), bar);
    TPrintForm::GetHoopBarName(SrcColOpt(kSrcColHoopRound), K(R::kHoopSize), hoopName);
    text(6, 2, QStringLiteral("主筋"));
    cells(6, false, 0, [&](int D, int e) {
        const int c = a(e == 0 ? P : Q, R::kBarCount + R::kBarDir * D);
        return QStringLiteral(" ") + (c < 10 ? QStringLiteral(" ") : QString()) + QString::number(c) +
               QStringLiteral("-") + bar;
    });
    text(7, 7, QStringLiteral("pg(%)"));
    cells(7, false, 0, [&](int, int e) {
        const float pg = a(rBlock(e), R::kPg);
        return NotComputed(pg) ? QString() : Real("%7.2f", 100.0 * pg);
    });
    text(8, 2, QStringLiteral("ﾌｰﾌﾟ"));
    text(9, 7, QStringLiteral("pw(%)"));
    for (int D = 0; D < 2 && computed; ++D) {
        if (r.ShearPresent[static_cast<std::size_t>(D)] < 0) continue;
        text(8, D == 0 ? 17 : 33, QString::number(a(P, R::kHoopLegs + R::kBarDir * D)) + QStringLiteral("-") + hoopName +
                                      QStringLiteral("@") + QString::number(a(P, R::kHoopPitch + R::kBarDir * D)));
        const float pw = rItem(0, R::kPw, D);
        if (!NotComputed(pw)) text(9, D == 0 ? 16 : 32, Real("%5.2f", 100.0 * pw));
    }
}

// Bending, long and short term.
void TSrcColBlock::BendingRows() const {
    const auto& A = r.Stress[0];
    text(10, 2, QStringLiteral("長期   NL"));
    cells(10, true, 0, [&](int, int) { return SrcColSigned(a(A, R::kNL)); });
    text(11, 9, QStringLiteral("ML"));
    cells(11, false, 0, [&](int D, int e) { return SrcColSigned(sItem(e, R::kML, D)); });
    text(12, 1, QStringLiteral("(検定比)"));
    cells(12, false, 1, [&](int D, int e) { return SrcColRatio(rItem(e, R::kRatioLong, D)); });
    text(13, 2, QStringLiteral("短期   NE"));
    cells(13, true, 0, [&](int D, int) { return SrcColSigned(sItem(0, R::kNE, D)); });
    text(14, 9, QStringLiteral("ME"));
    cells(14, false, 0, [&](int D, int e) { return SrcColSigned(sItem(e, R::kME, D)); });
    text(15, 9, QStringLiteral("MS"));
    cells(15, false, 0, [&](int D, int e) { return SrcColI(rItem(e, R::kMS, D)); });
    text(16, 9, QStringLiteral("NS+"));
    cells(16, true, 0, [&](int D, int) { return SrcColI(rItem(0, R::kNSPlus, D)); });
    text(17, 9, QStringLiteral("NS-"));
    cells(17, true, 0, [&](int D, int) { return SrcColI(rItem(0, R::kNSMinus, D)); });
    // The moment about the other axis, whatever the biaxial setting.
    text(18, 9, QStringLiteral("ME'"));
    cells(18, false, 0, [&](int D, int e) { return SrcColSigned(a(sBlock(e), D == 0 ? R::kMEOtherX : R::kMEOtherY)); });
    text(19, 8, QStringLiteral("sMo"));
    cells(19, false, 0, [&](int D, int e) { return SrcColI(rItem(e, R::kSMo, D)); });
    text(20, 1, QStringLiteral("(検定比) +"));
    cells(20, false, 1, [&](int D, int e) { return SrcColRatio(rItem(e, R::kRatioShortPlus, D)); });
    text(21, 1, QStringLiteral("         -"));
    cells(21, false, 1, [&](int D, int e) { return SrcColRatio(rItem(e, R::kRatioShortMinus, D)); });
}

// Shear: long term, the steel part and the RC part.
void TSrcColBlock::ShearRows() const {
    const int baseType = K(R::kBaseType);
    text(22, 2, QStringLiteral("長期   QL"));
    cells(22, false, 0, [&](int D, int e) { return SrcColSigned(sItem(e, R::kQL, D)); });
    text(23, 1, QStringLiteral("(検定比)"));
    cells(23, false, 1, [&](int D, int e) { return SrcColRatio(rItem(e, R::kShearRatioLong, D)); });
    text(24, 2, QStringLiteral("短期   QE"));
    cells(24, true, 0, [&](int D, int) { return SrcColSigned(sItem(0, R::kQE, D)); });
    text(25, 2, QStringLiteral("sQd"));
    cells(25, false, 0, [&](int D, int e) { return SrcColI(rItem(e, R::kSQd, D)); });
    text(26, 1, QStringLiteral("(検定比)"));
    // An exposed base takes the steel shear at the foot: no ratio there.
    cells(26, false, 1, [&](int D, int e) {
        return e == 1 && baseType == 1 ? QString() : SrcColRatio(rItem(e, R::kSQdRatio, D));
    });
    text(27, 2, QStringLiteral("rQd"));
    cells(27, false, 0, [&](int D, int e) { return SrcColI(rItem(e, R::kRQd, D)); });
    text(28, 1, QStringLiteral("(検定比)"));
    cells(28, false, 1, [&](int D, int e) { return SrcColRatio(rItem(e, R::kRQdRatio, D)); });
}

// Snow rows, from the snow record w of the same column.
void TSrcColBlock::SnowRows(const R& w) const {
    const auto wItem = [&](int e, int k, int D) {
        return a(w.Result[static_cast<std::size_t>(e)], k + R::kResultDir * D);
    };
    cells(29, true, 0, [&](int, int) { return SrcColI(wItem(0, R::kSnowNS, 0)); });
    cells(30, false, 0, [&](int D, int e) { return SrcColI(wItem(e, R::kSnowMS, D)); });
    cells(31, false, 1, [&](int D, int e) { return SrcColRatio(wItem(e, R::kRatioLong, D)); });
    cells(32, false, 0, [&](int D, int e) { return SrcColI(wItem(e, R::kSnowQS, D)); });
    cells(33, false, 1, [&](int D, int e) { return SrcColRatio(wItem(e, R::kShearRatioLong, D)); });
}

// Right panel from row 2: the column base, then the lengths, the
// ultimate strengths and the seismic increase.
void TSrcColBlock::RightPanel() const {
    const auto& A = r.Stress[0];
    const auto& P = r.Bars[0];
    const int baseType = K(R::kBaseType);
    int row = 2;
    const auto panel = [&](int col, const QString& t) { text(row, col, t); };
    const auto d6 = [](int v) { return QString::asprintf("%6d", v); };
    const auto pair = [&](int x, int y) { return d6(x) + d6(y); };
    const auto& SX = r.Steel[0];
    const auto& SY = r.Steel[1];
    panel(47, QStringLiteral("柱脚の指定：") + (baseType == 0   ? QStringLiteral("なし")
                                               : baseType == 1 ? QStringLiteral("非埋込み型")
                                                               : QStringLiteral("埋込み型")));
    if (baseType != 0) {
        ++row;
        panel(64, QStringLiteral("X方向 Y方向"));
        ++row;
        panel(49, QStringLiteral("ﾍﾞｰｽﾌﾟﾚｰﾄの幅 ") +
                      pair(SrcColMm(a(SX, R::kBasePlate)), SrcColMm(a(SY, R::kBasePlate))));
        ++row;
        panel(49, QStringLiteral("ｱﾝｶｰﾎﾞﾙﾄの間隔") +
                      pair(SrcColMm(a(SX, R::kAnchorSpacing)), SrcColMm(a(SY, R::kAnchorSpacing))));
        ++row;
        panel(49, QStringLiteral("ｱﾝｶｰﾎﾞﾙﾄの本数") + pair(a(r.Base, R::kAnchorCount), a(r.Base, R::kAnchorCount + 1)));
        ++row;
        panel(49, QStringLiteral("ｱﾝｶｰﾎﾞﾙﾄの径  ") + pair(K(R::kAnchorDia), K(R::kAnchorDia)));
        if (baseType != 1) {
            const auto side = [&](int D) {
                return a(r.Base, R::kSideColumn + D) != 0 ? QStringLiteral("  側柱") : QStringLiteral("  中柱");
            };
            ++row;
            panel(49, QStringLiteral("中柱・側柱の別") + side(0) + side(1));
            ++row;
            panel(49, QStringLiteral("埋込み長さ ") + QString::number(SrcColMm(a(A, R::kEmbedment))));
            QString embedBar;
            TPrintForm::GetBarName(SrcColOpt(kSrcColHoopRound), K(R::kEmbedBar), embedBar);
            ++row;
            panel(49, QStringLiteral("埋込み部のﾌｰﾌﾟ筋 ") + embedBar + QStringLiteral("@") +
                          QString::number(K(R::kEmbedPitch)));
        }
    }
    ++row; // one empty row
    if (computed) {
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
        ends(QStringLiteral("フェイス長(m)"), [&](int D, int e) { return SrcColReal(sItem(e, R::kFace, D)); });
        ++row;
        panel(47, QStringLiteral("内のり高さ(m)"));
        ++row;
        panel(49, QStringLiteral("X方向：") + SrcColReal(sItem(0, R::kClearHeight, 0)));
        panel(64, QStringLiteral("Y方向：") + SrcColReal(sItem(0, R::kClearHeight, 1)));
        ends(QStringLiteral("終局曲げ耐力(kN･m)"), [&](int D, int e) {
            // The column's own strength, or the girder's where it governs
            // at that end; both ends governed by the girders show none.
            const bool gTop = a(P, R::kGirderTop + R::kBarDir * D) == 1;
            const bool gBottom = a(P, R::kGirderBottom + R::kBarDir * D) == 1;
            if (a(P, R::kUltimateShown + R::kBarDir * D) != 1 || (gTop && gBottom)) return QString();
            const bool girder = e == 0 ? gTop : gBottom;
            const float v = girder ? sItem(0, e == 0 ? R::kMuGirderTop : R::kMuGirderBottom, D) : rItem(e, R::kMu, D);
            if (NotComputed(v)) return QString();
            return Int("%7d", v) + (girder ? QStringLiteral("(梁)") : QStringLiteral("(柱)"));
        });
        ++row;
        panel(47, QStringLiteral("地震時応力割増率"));
        ++row;
        panel(49, QStringLiteral("X方向：") + SrcColReal(a(A, R::kSeismicFactor)));
        panel(64, QStringLiteral("Y方向：") + SrcColReal(a(A, R::kSeismicFactor + 1)));
    }
}

// Grid lines.
void TSrcColBlock::GridLines(int rows, int width, bool snow) const {
    const int last = rows - 1;
    g.CellRect(canvas, x0, y0, 0, 1, width, last);
    for (int k : {6, 8, 10, 13, 22, 24}) g.CellLine(canvas, x0, y0, 0, k, 46, k);
    if (snow) g.CellLine(canvas, x0, y0, 0, 29, 46, 29);
    for (int k : {4, 5, 7, 9}) g.CellLine(canvas, x0, y0, 14, k, 46, k);
    for (int k : {14, 46}) g.CellLine(canvas, x0, y0, k, 1, k, last);
    g.CellLine(canvas, x0, y0, 30, 4, 30, last);
    for (int k : {22, 38}) g.CellLine(canvas, x0, y0, k, 5, k, last);
}

} // namespace

void PrnColSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                     int width, int y0, TKenteiFiles& files) {
    (void)form;
    using R = TMatColSRCRec;
    const R r = ResultRecord<TMatColSRCRec>(files.Record(n));
    const bool snow = files.Snow() && rows > 30;
    TSrcColBlock b{g, canvas, x0, y0, r};
    for (const auto& res : r.Result)
        for (int k : {int(R::kRatioLong), R::kRatioLong + R::kResultDir})
            b.computed = b.computed || !NotComputed(TSrcColBlock::a(res, k));
    b.SectionRows();
    b.BarRows();
    b.BendingRows();
    b.ShearRows();
    // Snow rows, from the snow record of the same column.
    if (snow) {
        b.text(29, 2, QStringLiteral("積雪時 NS"));
        b.text(30, 9, QStringLiteral("MS"));
        b.text(31, 1, QStringLiteral("(検定比)"));
        b.text(32, 9, QStringLiteral("QS"));
        b.text(33, 1, QStringLiteral("(検定比)"));
        b.SnowRows(ResultRecord<TMatColSRCRec>(files.SnowRecord(n)));
    }
    b.RightPanel();
    b.GridLines(rows, width, snow);
}

} // namespace kv6
