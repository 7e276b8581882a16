// The SRC girder pages of the section-check chapter (job 74): each quantity
// of the steel part (s) and of the RC part (r) at the left end, the left
// splice, the centre, the right splice and the right end.
#include "report/SectionCheckBeamSRC.h"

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
#include <cmath>

namespace kv6 {

using namespace kentei;

namespace {

// MatOpt items read here.
constexpr int kSrcWebEnd = 45, kSrcWebSplice = 46, kSrcWebBending = 50, kSrcBoltHoles = 51, kSrcScallop = 55,
              kSrcSpliceExact = 108, kSrcWallShare = 112, kSrcExactDeflection = 115, kSrcFace = 16, kSrcFaceStep = 14,
              kSrcSteelShear = 81, kSrcRCShear = 82, kSrcShearStep = 4, kSrcMainRound = 96, kSrcStirrupRound = 97;

int SrcOpt(int item) {
    return MatOpt[static_cast<std::size_t>(item)];
}

void SrcLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

void SrcTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    TPrintForm::SetPrnFontName(canvas, 1);
    SrcLine(canvas, x0, y0, LineSpace, Tw, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

QString SrcYesNo(bool b) {
    return b ? QStringLiteral("考慮する") : QStringLiteral("考慮しない");
}

QString SrcAxisText(const std::array<char, 5>& name) {
    QByteArray bytes(name.data(), 5);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    return kv::FromAnsi(bytes).trimmed();
}

// Number texts: I6, I5 (six digits from -10000 down and from 100000 up), R;
// a value not computed gives blanks of the field.
QString SrcI6(double v, bool ok = true) {
    return ok ? Int("%6d", v) : QString(6, QLatin1Char(' '));
}
QString SrcI5(double v, bool ok = true) {
    if (!ok) return QString(5, QLatin1Char(' '));
    return v <= -10000.0 || v >= 100000.0 ? Int("%6d", v) : Int("%5d", v);
}
QString SrcR(float v) {
    return NotComputed(v) ? QString(7, QLatin1Char(' ')) : RatioText(v);
}

QString SrcBoltName(int i) {
    static const std::array<const char*, 5> t = {"M12", "M16", "M20", "M22", "M24"};
    return i >= 0 && i < 5 ? QString::fromLatin1(t[static_cast<std::size_t>(i)]) : QString();
}

const QStringList& SrcLegend() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/梁の左側の軸名",
        "断面 (mm) : 梁の幅×せい",
        "ML  (kN･m) : 長期の曲げモーメント",
        "sMo (kN･m) : 鉄骨の許容曲げモーメント",
        "rMo (kN･m) : RC部分の許容曲げモーメント. 「上」は上端引張り時・「下」は下端引張り時",
        "ME  (kN･m) : 地震時の曲げモーメント",
        "MS  (kN･m) : 短期の設計曲げモーメント. 「上」は上端引張り時・「下」は下端引張り時",
        "QL  (kN) : 長期のせん断力",
        "QE  (kN) : 地震時のせん断力",
        "QS  (kN) : 短期の設計せん断力",
        "sQd (kN) : 鉄骨の設計せん断力",
        "rQd (kN) : RC部分の設計せん断力",
        "sMd/M : 短期の設計せん断力算出時の鉄骨の曲げ分担比",
    };
    return t;
}

} // namespace

void PrnBeamSteelCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    SrcTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("鉄骨の計算条件"));
    QString web = QStringLiteral("ウェブの有効率  端部：") +
                  (SrcOpt(kSrcScallop) != 0 ? QStringLiteral("35mmのスカラップを仮定する")
                                            : Real("%5.2f", SrcOpt(kSrcWebEnd) / 100.0)) +
                  QStringLiteral(",  継手部：") + Real("%5.2f", SrcOpt(kSrcWebSplice) / 100.0);
    if (SrcOpt(kSrcSpliceExact) > 0) web += QStringLiteral("（ただし継手リストの指定がある場合は精算する）");
    SrcLine(canvas, x0, y0, LineSpace, Tw, web);
    SrcLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("継手部フランジのボルト穴による断面欠損：") + SrcYesNo(SrcOpt(kSrcBoltHoles) != 0));
    SrcLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("ウェブの曲げ耐力：") + SrcYesNo(SrcOpt(kSrcWebBending) != 0));
    SrcLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("耐震壁のせん断力負担率による地震時応力の割増し：") + SrcYesNo(SrcOpt(kSrcWallShare) >= 2));
    SrcLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("梁の長期たわみの計算方法：") +
                (SrcOpt(kSrcExactDeflection) != 0 ? QStringLiteral("精算") : QStringLiteral("略算")));
    static const std::array<const char*, 4> kFace = {"軸芯", "柱フェイス", "壁フェイス", "剛域端"};
    static const std::array<const char*, 2> kSteel = {"Qd･(sMd/M)", "Q0･(sMd/M)+ΣsMa/L"};
    static const std::array<const char*, 3> kRC = {"Qd･(rMd/M)", "Q0･(rMd/M)+ΣrMy/L", "(Q0+2QE)･(rMd/M)"};
    const auto pick = [](const auto& table, int i) {
        return i >= 0 && i < static_cast<int>(table.size()) ? QString::fromUtf8(table[static_cast<std::size_t>(i)])
                                                            : QString();
    };
    for (int d = 0; d < 2; ++d) {
        y0 += 2 * Th;
        SrcTitle(canvas, x0, y0, LineSpace, Tw, d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        SrcLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("地震時曲げの採用位置： ") + pick(kFace, SrcOpt(kSrcFace + kSrcFaceStep * d)));
        SrcLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("sQdのとり方： ") + pick(kSteel, SrcOpt(kSrcSteelShear + kSrcShearStep * d)));
        SrcLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("rQdのとり方： ") + pick(kRC, SrcOpt(kSrcRCShear + kSrcShearStep * d)));
        SrcLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("変形増大係数： 4"));
    }
    y0 += 2 * Th;
    SrcTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : SrcLegend()) SrcLine(canvas, x0, y0, LineSpace, Tw, l);
}

void PrnBeamSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                      int width, int y0, TKenteiFiles& files) {
    (void)form;
    using R = TMatBeamSRCRec;
    const R r = ResultRecord<TMatBeamSRCRec>(files.Record(n));
    const bool snow = files.Snow() && rows > 27;
    const auto text = [&](int row, int col, const QString& t) {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    };
    const auto A = [&](int k) { return r.A[static_cast<std::size_t>(k)]; };
    const auto K = [&](int k) { return static_cast<int>(r.K[static_cast<std::size_t>(k)]); };
    const auto present = [&](int L) { return K(R::kPresent + L) != -1; };
    const bool cantilever = K(R::kCantilever) > 0;
    const auto at = [](int L) { return 16 + 13 * L; };
    const auto ok = [](std::initializer_list<float> v) {
        for (float x : v)
            if (NotComputed(x)) return false;
        return true;
    };

    // Title row, section, bars and steel.
    text(0, 2, MemberName(r.Head) + (cantilever ? QStringLiteral("（片持梁）") : QString()));
    QString main, stirrup, bar, stirrupName;
    TPrintForm::GetMainBarMat(SrcOpt(kSrcMainRound), K(R::kMainBar), main, r.Grade);
    TPrintForm::GetHoopBarMat(SrcOpt(kSrcStirrupRound), K(R::kStirrup), stirrup, r.Grade);
    TPrintForm::GetBarName(SrcOpt(kSrcMainRound), K(R::kMainBar), bar);
    TPrintForm::GetHoopBarName(SrcOpt(kSrcStirrupRound), K(R::kStirrup), stirrupName);
    const float fc = A(R::kFc);
    text(0, 36, QStringLiteral("（ ｺﾝｸﾘｰﾄ：") + (NotComputed(fc) ? QString() : FcToStr(K(R::kConcreteKind) != 0, fc)) +
                    QStringLiteral(", 主筋：") + main + QStringLiteral(", ST：") + stirrup + QStringLiteral(" ）"));
    text(1, 2, QStringLiteral("断面"));
    text(2, 2, QStringLiteral("主筋"));
    text(3, 2, QStringLiteral("ST."));
    text(4, 2, QStringLiteral("鉄骨部材"));
    if (ok({A(R::kB), A(R::kD)}))
        text(1, 17, Int("%6d", 10.0 * A(R::kB)).trimmed() + QStringLiteral(" x ") + Int("%6d", 10.0 * A(R::kD)).trimmed());
    for (int i = 0; i < 3; ++i) {
        if (!present(2 * i)) continue;
        const auto& b = r.Bars[static_cast<std::size_t>(i)];
        const auto layers = [](int a, int c) {
            return QString::number(a) + (c > 0 ? QStringLiteral("/") + QString::number(c) : QString());
        };
        text(2, 17 + 21 * i, layers(b[0], b[1]) + QStringLiteral("(上)") + layers(b[2], b[3]) + QStringLiteral("(下)-") + bar);
        text(3, 17 + 21 * i, QString::number(b[4]) + QStringLiteral("-") + stirrupName + QStringLiteral("@") +
                                 QString::number(b[5]));
    }
    const auto section = [&](int J) {
        const auto& s = r.Steel[static_cast<std::size_t>(J)];
        std::array<int, 5> dims{};
        for (int k = 0; k < 5; ++k) {
            const float v = s[static_cast<std::size_t>(k)];
            dims[static_cast<std::size_t>(k)] = NotComputed(v) ? 0 : kv::Trunc(10.0 * v + 0.1);
        }
        QString t;
        TCellGrid::GetShapeStrH(dims, 1, t);
        return t + QStringLiteral("(") + SteelGradeName(K(R::kSteelGrade + J)) + QStringLiteral(")");
    };
    text(4, 17, QStringLiteral("端部 ") + (present(0) ? section(0) : QString()));
    text(5, 17, QStringLiteral("中央 ") + (present(1) ? section(1) : QString()));
    if (present(1) || present(3)) {
        const auto length = [&](int L, int k) {
            return present(L) ? (NotComputed(A(k)) ? QString() : Trimmed(A(k))) : QStringLiteral("なし");
        };
        text(4, 52, QStringLiteral("継手長 左 : ") + length(1, R::kSpliceLeft) + QStringLiteral(", 右 : ") +
                        length(3, R::kSpliceRight));
        if (K(R::kBoltShown) == 1) text(5, 52, QStringLiteral("継手部のﾎﾞﾙﾄ径 : ") + SrcBoltName(K(R::kBolt)));
    }
    // Position headings.
    const QString left = SrcAxisText(r.AxisLeft), right = SrcAxisText(r.AxisRight);
    const std::array<QString, 5> heads = {(left.isEmpty() ? QStringLiteral("左") : left) + QStringLiteral("端"),
                                          QStringLiteral("継手"), QStringLiteral("中央"), QStringLiteral("継手"),
                                          (right.isEmpty() ? QStringLiteral("右") : right) + QStringLiteral("端")};
    for (int L = 0; L < 5; ++L)
        if (present(L)) text(6, 20 + 13 * L, heads[static_cast<std::size_t>(L)]);

    // Group marks half a cell right of x0, and the item labels.
    const auto mark = [&](int row, const QString& t) { canvas.TextOut(x0 + g.chrx / 2, y0 + row * g.chry, t); };
    mark(7, QStringLiteral("長"));
    mark(8, QStringLiteral("期"));
    mark(13, QStringLiteral("短"));
    mark(14, QStringLiteral("期"));
    static const std::array<const char*, 17> kLabels = {
        " ML  (検定)", "sMo, rMo",    " QL",   "sQa, rQa",    "sQd  (検定)", "rQd  (検定)", " ME",
        "sMo  (検定)", "rMo上",       "rMo下", " MS上(検定)", " MS下(検定)", " QS,  QE",    "sQa, rQa",
        "sQd  (検定)", "rQd  (検定)", "sMd/M"};
    for (int k = 0; k < 17; ++k) text(7 + k, 4, QString::fromUtf8(kLabels[static_cast<std::size_t>(k)]));

    // The values of the positions.
    for (int L = 0; L < 5; ++L) {
        if (!present(L)) continue;
        const auto& x = r.Result[static_cast<std::size_t>(L)];
        const auto v = [&](int k) { return x[static_cast<std::size_t>(k)]; };
        const int c = at(L);
        const bool centre = L == 2, splice = L == 1 || L == 3;
        text(7, c, SrcI6(std::abs(v(0)), ok({v(0)})) + SrcR(v(13)));
        const float rMo = v(0) > 0 ? v(9) : v(10);
        text(8, c, SrcI6(v(7), ok({v(7)})) + QStringLiteral(",") + SrcI5(rMo, ok({rMo})));
        if (!centre) {
            if (v(16) > 0.001f && v(17) > 0.001f)
                text(10, c, SrcI6(v(3) / v(16), ok({v(3)})) + QStringLiteral(",") + SrcI5(v(4) / v(17), ok({v(4)})));
            text(11, c, SrcI6(v(3), ok({v(3)})) + SrcR(v(16)));
            text(12, c, SrcI6(v(4), ok({v(4)})) + SrcR(v(17)));
        }
        if (cantilever) continue;
        if (L % 2 == 0) {
            const float me = A(R::kME + R::kMEStep * (L / 2));
            text(13, c, SrcI6(me, ok({me})));
        }
        text(14, c, SrcI6(v(8), ok({v(8)})) + (splice ? SrcR(v(28)) : QString()));
        text(15, c, SrcI6(v(11), ok({v(11)})));
        text(16, c, SrcI6(v(12), ok({v(12)})));
        if (v(1) > 0.001f) text(17, c, SrcI6(v(1)) + SrcR(v(14)));
        if (v(2) > 0.001f) text(18, c, SrcI6(v(2)) + SrcR(v(15)));
        text(19, c, SrcI6(v(5) + v(6), ok({v(5), v(6)})) +
                        (L == 0 ? QStringLiteral(",") + SrcI5(A(R::kQE), ok({A(R::kQE)})) : QString()));
        if (v(18) > 0.001f && v(19) > 0.001f)
            text(20, c, SrcI6(v(5) / v(18), ok({v(5)})) + QStringLiteral(",") + SrcI5(v(6) / v(19), ok({v(6)})));
        text(21, c, SrcI6(v(5), ok({v(5)})) + SrcR(v(18)));
        text(22, c, SrcI6(v(6), ok({v(6)})) + SrcR(v(19)));
        text(23, c, NotComputed(v(23)) ? QString() : Real("%6.2f", v(23)));
    }
    // The long-term shears at both ends, whatever the positions.
    text(9, at(0), SrcI6(A(R::kQLLeft), ok({A(R::kQLLeft)})));
    text(9, at(4), SrcI6(A(R::kQLRight), ok({A(R::kQLRight)})));

    // Snow rows from the snow record of the same girder.
    if (snow) {
        mark(24, QStringLiteral("積"));
        mark(25, QStringLiteral("雪"));
        mark(26, QStringLiteral("時"));
        text(24, 4, QStringLiteral(" MS  (検定)"));
        text(25, 4, QStringLiteral("sQd  (検定)"));
        text(26, 4, QStringLiteral("rQd  (検定)"));
        const R w = ResultRecord<TMatBeamSRCRec>(files.SnowRecord(n));
        for (int L = 0; L < 5; ++L) {
            if (!present(L)) continue;
            const auto& x = w.Result[static_cast<std::size_t>(L)];
            const auto v = [&](int k) { return x[static_cast<std::size_t>(k)]; };
            text(24, at(L), SrcI6(std::abs(v(0)), ok({v(0)})) + SrcR(v(13)));
            if (L == 2) continue;
            text(25, at(L), SrcI6(v(3), ok({v(3)})) + SrcR(v(16)));
            text(26, at(L), SrcI6(v(4), ok({v(4)})) + SrcR(v(17)));
        }
    }

    // Closing rows: the lengths (not for a cantilever), then the deflection.
    const int last = rows - 3;
    int row = last;
    const auto len = [&](int k) { return NotComputed(A(k)) ? QString() : Trimmed(A(k)); };
    if (!cantilever) {
        text(row++, 2, QStringLiteral("部材長(m): ") + len(R::kLength) + QStringLiteral("  フェイス長(m) 左: ") +
                           len(R::kFaceLeft) + QStringLiteral(", 右: ") + len(R::kFaceRight) +
                           QStringLiteral("  内のり長さ(m): ") + len(R::kClearLength));
    }
    QString d;
    if (cantilever) {
        d = QStringLiteral("先端部の長期たわみ量(mm) ");
    } else {
        if (SrcOpt(kSrcWallShare) == 2) {
            const float f = A(R::kSeismicFactor);
            d = QStringLiteral("地震時応力割増率 : ") + (NotComputed(f) ? QString() : Real("%6.2f", f).trimmed()) +
                QStringLiteral(", ");
        }
        d += QStringLiteral("中央部の長期たわみ量(mm) ");
    }
    const float defl = r.Result[0][25], ratio = r.Result[0][26];
    if (NotComputed(defl) || 10.0 * defl <= 0.001)
        d += QStringLiteral("  -");
    else {
        d += Real("%6.1f", 10.0 * defl).trimmed();
        if (!NotComputed(ratio) && ratio > 0.01f) d += QStringLiteral(" (1/") + QString::number(kv::Trunc(ratio + 0.1)) + QStringLiteral(")");
    }
    text(row, 2, d);

    // Grid lines.
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
    for (int k : {4, 7, 13, last}) g.CellLine(canvas, x0, y0, 0, k, width, k);
    if (snow) g.CellLine(canvas, x0, y0, 0, 24, width, 24);
    g.CellLine(canvas, x0, y0, 16, 6, width, 6);
    for (int k : {9, 19}) g.CellLine(canvas, x0, y0, 3, k, width, k);
    g.CellLine(canvas, x0, y0, 16, 1, 16, last);
    g.CellLine(canvas, x0, y0, 3, 7, 3, last);
    for (int k : {29, 42, 55, 68}) g.CellLine(canvas, x0, y0, k, 6, k, last);
}

} // namespace kv6
