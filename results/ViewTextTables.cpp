// The tables of the text result view: floor weights, design seismic forces,
// wind loads and wall quantities of the load calculation; shear share,
// drift angles, rigidity and eccentricity ratios and the calculation route
// of the stress stage.  Columns line up in a fixed-pitch font in which a
// double-byte character is two columns wide (labels are padded by their
// code page 932 length).
#include "common/TextNumbers.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkRecords.h"
#include "results/ViewText.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <span>

namespace kv6 {

namespace {

// Nearest integer, halves to even; a value beyond the integers (or none)
// gives the nearest end (0).
int RoundInt(double v) {
    // An infinity leaves here as well as a NaN, so the result of a division by zero prints as 0
    // and does not reach the clamps below.
    if (!std::isfinite(v)) return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    // The limits are compared as doubles before the cast, because converting a double outside the
    // int range is undefined in C++.
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

// An integer format of a rounded value, and a real format.
QString Int(const char* format, double v) {
    // The value is passed on as an int, so the format must hold exactly one int conversion such as
    // "%8d"; a real conversion here would be undefined.
    return QString::asprintf(format, RoundInt(v));
}
// Counterpart of Int for formats with one real conversion such as "%6.2f". A float argument is
// widened to double by the parameter.
QString Real(const char* format, double v) {
    return QString::asprintf(format, v);
}
// For numbers inside running text, where column padding would leave a gap: "%6.2f" of 8.5 gives "
// 8.50", which is cut to "8.50".
QString Trimmed(const char* format, double v) {
    return Real(format, v).trimmed();
}

// The text is taken by value because the padding works in place; the caller's string stays as it
// was. The width counts columns, not characters, so a label of two double-byte characters already
// fills four.
QString Padded(QString text, int width) {
    kv::PadAnsiText(text, width);
    return text;
}

// Floor names start at entry 102 of the shared name table. An index outside 0..kMaxFloor-1 gives
// an empty name, which Padded can still bring to the column width.
QString FloorName(int f) {
    return f >= 0 && f < kMaxFloor ? JikuKaiName[static_cast<size_t>(102 + f)] : QString();
}

// Label of the row of floor f: the storey below it carries its columns.
QString ColumnLevelName(int f) {
    // Rows are indexed by floor but named after the storey underneath: f = 3 takes the name of
    // floor 2, and f = 0 is the foundation row.
    return f <= 0 ? QStringLiteral("基礎用") : FloorName(f - 1) + QStringLiteral("階柱用");
}

// The index is not checked here; callers must pass a storey from 0 up. Their loops run from
// TopFloor() - 1 down to 0, or test f >= 1 before asking for f - 1.
bool AboveGround(int storey) {
    return KaiKind[static_cast<size_t>(storey)][kKaiKindFloor] != 0;
}

QString DirectionTitle(int d) {
    return d == 0 ? QStringLiteral(" X方向") : QStringLiteral(" Y方向");
}

// The zone factor is kept as an integer in thousandths: 900 stands for 0.9.
float Z() {
    return GlobalOpt[kOptZoneFactor] / 1000.0f;
}

// The seismic force comes from Ai (the approximate or the exact
// distribution), not from an entered Ci or Qi.
bool AiMethod() {
    // Values 1 and 2 are the entered coefficient and the entered shear, as the heading lines of
    // PutSeismicTable show. PutWallTable uses the same test to decide whether its ratio columns
    // can be filled.
    return GlobalOpt[kOptSeismicForce] == 0 || GlobalOpt[kOptSeismicForce] == 3;
}

// A value of a DriftTable block: block (set, case) of storey s.
float Block(int s, int set, int wallCase, int item) {
    // Each storey row holds four blocks of 16 values, in the order (0,0), (0,1), (1,0), (1,1). Set
    // 1, case 0, item 5 is therefore at 16 * 2 + 5 = 37. The meaning of an item depends on the
    // reader called last: the drift and rigidity tables call ReadStoryDrift first, the
    // eccentricity tables ReadHenshin.
    return StoryView[static_cast<size_t>(s)][static_cast<size_t>(16 * (2 * set + wallCase) + item)];
}

// The table stores the bit pattern of a float in a word of the same size, so the bits are
// reinterpreted and not converted: the word 0x3F800000 reads as 1.0, where a cast would give
// 1065353216.
float RouteValue(int d, int i) {
    return std::bit_cast<float>(RouteJudge[static_cast<size_t>(d)][static_cast<size_t>(i)]);
}

// d is the direction, i the judged item and k the route; the code returned is meant for JudgeMark.
int RouteMark(int d, int i, int k) {
    return RouteJudge2[static_cast<size_t>(d)][static_cast<size_t>(i)][static_cast<size_t>(k)];
}

// "1/" and the denominator of a drift angle, "1/9999" from 10000 on.
QString RouteAngle(float v) {
    // The result is six columns wide in both cases, the same as "%6.2f", so the marks after it
    // stay under their route headings. A denominator of 200 gives "1/ 200".
    const int n = DriftDenominator(v);
    return n >= 10000 ? QStringLiteral("1/9999") : QStringLiteral("1/") + QString::asprintf("%4d", n);
}

// Without such walls there is a single variant of each table, so its title needs no suffix.
QString WallCaseSuffix(int wallCase) {
    if (nZWall <= 0) return {};
    return wallCase == 1 ? QStringLiteral("（雑壁考慮）") : QStringLiteral("（雑壁無視）");
}

} // namespace

QString WeightItemLabel(int32_t code) {
    // Digits above the lowest five do not affect the label: 304000 is reduced to 4000 and shown as
    // a girder. The fallbacks print the full code, not the remainder. A negative code has a
    // negative remainder and also falls back.
    const int k = code % 100000;
    if (k < 1000 || k > 12999) return QString::number(code);
    // The thousands select the kind and the rest is a number within it. The range check above
    // leaves only 12 for the default branch.
    switch (k / 1000) {
    case 1: {
        // 1005 refers to entry 5 of the slab list. The list may be shorter than the code expects,
        // so the index is checked against its size before use.
        const int entry = k - 1000;
        if (entry >= static_cast<int>(SlabList.size())) return QString::number(code);
        return QStringLiteral("床(") + SlabList[static_cast<size_t>(entry)].Room.trimmed() +
               QStringLiteral(")");
    }
    case 2:
        return QStringLiteral("柱(上)");
    case 3:
        return QStringLiteral("柱(下)");
    case 4:
        return QStringLiteral("大梁");
    case 5:
        return QStringLiteral("小梁");
    case 6:
        // A bare 6000 is a wall without a number; 6012 is labelled W12. Group 7 works the same way
        // for the lower half.
        return k == 6000 ? QStringLiteral("壁(上)") : QStringLiteral("壁(W%1上)").arg(k - 6000);
    case 7:
        return k == 7000 ? QStringLiteral("壁(下)") : QStringLiteral("壁(W%1下)").arg(k - 7000);
    case 8:
        return QStringLiteral("プレース(上)");
    case 9:
        return QStringLiteral("プレース(下)");
    case 10:
        return QStringLiteral("追加荷重");
    case 11:
        return QStringLiteral("追加建物重量");
    default:
        return QStringLiteral("積雪");
    }
}

// Each result is three double-byte characters, six columns, including the blank one for unknown
// codes, so a missing mark does not move the routes to its right.
QString JudgeMark(int code) {
    switch (code) {
    case 0:
        return QStringLiteral("　　－");
    case 1:
        return QStringLiteral("　　○");
    case 2:
        return QStringLiteral("　　△");
    case -1:
        return QStringLiteral("　　×");
    default:
        return QStringLiteral("　　　");
    }
}

// A finished judgement takes precedence, and the refusal codes are looked at only without one.
// With nRouteStat at -1, nOptA tells the two refusals apart: -1 means mixed framings, anything
// else the height.
int RouteJudgeState() {
    if (nJudgeStat == 1) return 1;
    if (nRouteStat == -1) return nOptA == -1 ? -1 : -2;
    return 0;
}

// ---------------------------------------------------------------------------
// Load calculation
// ---------------------------------------------------------------------------

void TViewTextDlg::PutWeightTable() {
    // All floors are read in one go; the result is indexed by floor, like KaiStory.
    const auto items = ReadWeightItems();
    AddLine({});
    for (int f = TopFloor(); f >= 0; --f) {
        // The total is the stored storey weight, not a sum of the lines listed below it. It is
        // printed unscaled, while the item values are divided by 1000 to reach kN, so separately
        // rounded items may not add up to it exactly.
        AddLine(QStringLiteral("*") + ColumnLevelName(f) + QStringLiteral(" (合計荷重 ") +
                QString::number(RoundInt(KaiStory[static_cast<size_t>(f)][kStoryWeight])) +
                QStringLiteral(")"));
        AddRule(35);
        AddLine(QStringLiteral(" 荷重名称             荷重の値") + QStringLiteral("(kN)"));
        AddRule(35);
        for (const TWeightItem& it : items[static_cast<size_t>(f)])
            AddLine(QStringLiteral(" ") + Padded(WeightItemLabel(it.Code), 22) +
                    Int("%8d", it.Value / 1000.0));
        AddLine({});
        AddLine({});
    }
}

void TViewTextDlg::PutSeismicTable() {
    TELoadConsts consts;
    // The call fills the constants used in the heading and in the Ci factors. Its return value
    // decides at the end whether the table of forces on the two rigid floors follows.
    const int flag = ReadELoad(consts);
    const auto& c5 = consts.Value;
    const float z = Z();
    AddLine({});
    // Replacement by wind is tested first and hides the force method, so the heading then names
    // neither an entered coefficient nor Ai constants. The table itself is written in every case.
    if (WindOpt[kWindOptReplace] == 1) {
        AddLine(QStringLiteral("地震力をすべて風圧力に置き換える"));
    } else if (GlobalOpt[kOptSeismicForce] == 1) {
        AddLine(QStringLiteral("層せん断力係数の直接入力による"));
    } else if (GlobalOpt[kOptSeismicForce] == 2) {
        AddLine(QStringLiteral("層せん断力の直接入力による"));
    } else {
        // The height is divided by 100 to give metres: 1250 prints as 12.50.
        AddLine(QStringLiteral(" 建物の高さ(m)：") + Trimmed("%6.2f", c5[0] / 100.0) +
                QStringLiteral(", 地域係数：") + Trimmed("%5.2f", z));
        AddLine(QStringLiteral(" 建物の固有周期(sec)：") + Trimmed("%7.3f", c5[1]) + QStringLiteral("(X)") +
                QStringLiteral(",") + Trimmed("%7.3f", c5[2]) + QStringLiteral("(Y)"));
        // The ground type is stored from 0, so 1 is added for the printed class.
        AddLine(QStringLiteral(" 地盤種別：") + QString::number(GlobalOpt[kOptGroundType] + 1) +
                QStringLiteral("種") + QStringLiteral(", 振動特性係数：") + Trimmed("%7.3f", c5[3]) +
                QStringLiteral("(X)") + QStringLiteral(",") + Trimmed("%7.3f", c5[4]) +
                QStringLiteral("(Y)"));
    }
    AddLine(QStringLiteral(" 震度Kiは層せん断力Qiから逆算して求めた値を表わす"));
    AddRule(92);
    AddLine(QStringLiteral(
        "     階          Wi    ΣWi   αi  Ai(X) Ai(Y) Ci(X) Ci(Y) Ki(X) Ki(Y)  Qi(X)  Qi(Y)   Wi/A"));
    AddRule(92);
    // Items 7 and 8 hold Co Ai for the Ai methods (Ci = Z Rt Co Ai, so that
    // Ci times the weight above is Qi) and the entered Ci otherwise.
    const float ciX = AiMethod() ? z * c5[3] : 1.0f;
    // With Z = 0.9 and a factor of 0.8, a stored 0.25 prints as 0.9 * 0.8 * 0.25 = 0.180. An
    // entered coefficient is multiplied by 1 and prints unchanged.
    const float ciY = AiMethod() ? z * c5[4] : 1.0f;
    // The dash is padded to six columns, the width of "%6.3f", so an absent value leaves the
    // following columns in place.
    const auto factor = [](float v) { return v <= 0.001f ? QStringLiteral("   -  ") : Real("%6.3f", v); };
    for (int f = TopFloor(); f >= 0; --f) {
        const auto& c = KaiStory[static_cast<size_t>(f)];
        QString line = QStringLiteral(" ") + Padded(ColumnLevelName(f), 10) + Int("%8d", c[kStoryWeight]) +
                       Int("%8d", c[kStoryWeightSum]);
        // The foundation row ends after the two weights; the shear columns belong to storeys, and
        // floor 0 has none below it.
        if (f >= 1) {
            line += factor(c[kStoryAlpha]) + factor(c[kStoryAiX]) + factor(c[kStoryAiY]) +
                    factor(ciX * c[kStoryCiX]) + factor(ciY * c[kStoryCiY]);
            if (c[kStorySeismicKX] > 0.001f) line += Real("%6.3f", c[kStorySeismicKX]);
            if (c[kStorySeismicKY] > 0.001f) line += Real("%6.3f", c[kStorySeismicKY]);
            line += Int("%7d", c[kStoryShearX]) + Int("%7d", c[kStoryShearY]);
            // The area test prevents a division by zero. Wi/A is the last column, so leaving it
            // out moves nothing else.
            if (c[kStoryArea] > 0.1f) line += Real("%7.2f", c[kStoryWeight] / c[kStoryArea]);
        }
        AddLine(line);
    }
    AddRule(92);

    // A positive flag marks a building with two rigid floors. PutRigidityTables and
    // PutEccentricityTables test the flags of their own readers in the same way.
    if (flag > 0) {
        AddLine({});
        AddLine(QStringLiteral(
            " 各剛床に作用する外力 ( Pi：その階の全外力, P1i：剛床1の外力, P2i：剛床2の外力 )"));
        AddRule(82);
        AddLine(QStringLiteral(" 床位置   Pi(X)   P1i(X)  P2i(X)    Pi(Y)   P1i(Y)  P2i(Y)"));
        AddRule(82);
        // The option gives the lowest floor of the list. A negative setting is raised to 0,
        // because f indexes KaiStory directly.
        const int low = std::max<int>(GlobalOpt[kOptTwinFloor], 0);
        for (int f = TopFloor(); f >= low; --f) {
            const auto& c = KaiStory[static_cast<size_t>(f)];
            // The whole force of the floor is derived as weight times Ki, so 1200 at 0.25 gives
            // 300, while the shares of the two rigid floors are stored values. The product is
            // formed in double and rounded once.
            AddLine(QStringLiteral(" ") + Padded(FloorName(f), 6) +
                    Int("%8d", double(c[kStoryWeight]) * c[kStorySeismicKX]) +
                    Int("%8d", c[kStoryTwinOuterX]) + Int("%8d", c[kStoryTwinInnerX]) +
                    Int("%10d", double(c[kStoryWeight]) * c[kStorySeismicKY]) +
                    Int("%8d", c[kStoryTwinOuterY]) + Int("%8d", c[kStoryTwinInnerY]));
        }
        AddRule(82);
    }
}

void TViewTextDlg::PutWindTable() {
    if (bAllBasement == 1) {
        AddNoResult();
        return;
    }
    TWindHead h{};
    // The header values go to h; the rows below take theirs from KaiStory, so this read must come
    // before them. h starts at zero, so a field the read does not fill prints as 0.
    ReadStoryFile(kW18WindLoad, &h);
    static const char* const kRoughness[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ"};
    // The terrain setting is used as an array index and is therefore checked against 0..3 below;
    // any other value leaves the category empty.
    const int rough = WindOpt[kWindOptTerrain];
    AddLine({});
    // The speed is stored in hundredths. The 'g' format drops trailing zeros: 3400 prints as 34
    // and 3450 as 34.5.
    AddLine(QStringLiteral("風速V0(m/s)：") + QString::number(WindOpt[kWindOptV0] / 100.0, 'g', 15) +
            QStringLiteral(", 地表面粗度区分：") +
            (rough >= 0 && rough <= 3 ? QString::fromUtf8(kRoughness[rough]) : QString()));
    AddLine(QStringLiteral("Zb(m)：") + QString::number(RoundInt(h[1])) + QStringLiteral(", ZG(m)：") +
            QString::number(RoundInt(h[2])) + QStringLiteral(", α：") + Real("%4.2f", h[3]) +
            QStringLiteral(", H(m)：") + Trimmed("%5.2f", h[0]));
    AddLine(QStringLiteral("Er：") + Trimmed("%5.2f", h[4]) + QStringLiteral(", Gf：") +
            Trimmed("%5.2f", h[5]) + QStringLiteral(", E：") + Trimmed("%5.2f", h[6]));
    AddLine(QStringLiteral("Cf = Cpe1-Cpe2-Cpi (Cpe1 = 0.8kz") + QStringLiteral(", Cpe2 = ") +
            Trimmed("%5.2f", WindOpt[kWindOptCpe2] * 0.01) + QStringLiteral(", Cpi = ") +
            Trimmed("%5.2f", WindOpt[kWindOptCpi] * 0.01) + QStringLiteral(")"));
    AddLine({});
    for (int d = 0; d < 2; ++d) {
        AddLine(DirectionTitle(d));
        AddRule(80);
        AddLine(QStringLiteral(
            "     階      高さ  速度圧   kz    Cf   作用面積   Pi     ΣPi (地震力に対する比)"));
        AddRule(80);
        // The loop stops at the first storey that is not above ground, where the other tables skip
        // such storeys and go on. Row f stands for storey f - 1, and f >= 1 is tested first so
        // that the index cannot become negative.
        for (int f = TopFloor(); f >= 1 && AboveGround(f - 1); --f) {
            const auto& c = KaiStory[static_cast<size_t>(f)];
            // The X and Y values are neighbours in the row, so adding d selects the direction.
            const float sum = c[kWindShearX + d], seismic = c[kWindSeismicX + d];
            // A storey without seismic shear has no ratio.
            const double ratio = double(sum) / seismic;
            // The quotient above is formed before this test; for a zero seismic shear it is an
            // infinity or NaN and is discarded here. A wind shear of 450 against a seismic 600
            // gives 0.75. The dash has the same five columns.
            const QString r =
                seismic != 0.0f && std::isfinite(ratio) ? Real("%5.2f", ratio) : QStringLiteral("  -  ");
            AddLine(QStringLiteral(" ") + Padded(ColumnLevelName(f), 10) + Real("%5.1f", c[kWindZ]) +
                    Int("%8d", c[kWindQ]) + Real("%6.2f", c[kWindKz]) + Real("%6.2f", c[kWindCf]) +
                    Real("%8.1f", c[kWindAreaX + d]) + Int("%8d", c[kWindForceX + d]) + Int("%8d", sum) +
                    QStringLiteral(" (") + r + QStringLiteral(")"));
        }
        AddRule(80);
        AddLine({});
    }
}

void TViewTextDlg::PutWallTable() {
    if (bAllBasement == 1) {
        AddNoResult();
        return;
    }
    // This read supplies the wall and column quantities, so it has to precede the loops over
    // KaiStory.
    ReadStoryFile(kW6StoryArea);
    AddLine({});
    AddLine(QStringLiteral(" ①式：") + kv::WallFormulaText(1) + QStringLiteral("   ②式：") +
            kv::WallFormulaText(2));
    AddLine({});
    const bool ratios = AiMethod();
    const int top = TopFloor();
    for (int d = 0; d < 2; ++d) {
        AddLine(DirectionTitle(d) + QStringLiteral("   Aw, Ac, Aw' (x100mm2)"));
        AddRule(90);
        AddLine(QStringLiteral(" 階   構造     Ac       Aw     ") + QStringLiteral(" Aw") +
                QStringLiteral("'") + QStringLiteral("   ①式(kN)") + QStringLiteral(" ②式(kN)") +
                QStringLiteral("    α ") + QStringLiteral(" ①/Z･AiΣWi") + QStringLiteral(" ②/Z･AiΣWi"));
        AddRule(90);
        for (int s = top - 1; s >= 0; --s) {
            // Here the floor kind must be exactly 1, a narrower test than AboveGround, which
            // accepts any nonzero kind.
            if (KaiKind[static_cast<size_t>(s)][kKaiKindFloor] != 1) continue;
            const auto& c = KaiStory[static_cast<size_t>(s)];
            // The summed weight and Ai acting on storey s are kept in the row of the floor above
            // it. Because s ends at top - 1, row s + 1 is at most the top floor.
            const auto& u = KaiStory[static_cast<size_t>(s + 1)];
            const int material = KaiKind[static_cast<size_t>(s)][kKaiKindFraming];
            QString line = QStringLiteral(" ") + Padded(FloorName(s), 5) +
                           (material == 0   ? QStringLiteral(" S ")
                            : material == 1 ? QStringLiteral(" RC")
                                            : QStringLiteral("SRC"));
            // Steel storeys show their name and framing only; the wall quantities apply to RC and
            // SRC.
            if (material != 0) {
                const bool factored = c[kStoryFcFactor] > 0.001f;
                // The stored factor is the reciprocal of the printed α: 0.8 gives 1.25. Without a
                // factor the strengths are multiplied by 1 and the α column is filled with eight
                // blanks.
                const double alpha = factored ? 1.0 / c[kStoryFcFactor] : 1.0;
                line += Int("%9d", c[kStoryColumnArea]) + Int("%9d", c[kStoryShearWallAreaX + 2 * d]) +
                        Int("%9d", c[kStoryOtherWallAreaX + 2 * d]) +
                        Int("%9d", alpha * c[kStoryAwSumX + 2 * d] / 1000.0) +
                        Int("%9d", alpha * c[kStoryTauSumX + 2 * d] / 1000.0) +
                        (factored ? Real("%8.3f", alpha) : QString(8, QLatin1Char(' ')));
                if (ratios) {
                    // R is Z Ai ΣWi, and multiplying it by the stored factor has the same effect
                    // as applying α to the strength. With ΣWi = 5000, Ai = 1.2 and Z = 1, R is
                    // 6000, or 4800 with the factor 0.8. A sum of 7200000 then gives 7200 / 4800 =
                    // 1.5, equal to 1.25 * 7200 / 6000.
                    double R = double(u[kStoryWeightSum]) * u[kStoryAiX] * GlobalOpt[kOptZoneFactor] / 1000.0;
                    if (factored) R *= c[kStoryFcFactor];
                    // No weight or no zone factor: no ratio to show.
                    if (R > 0.0 && std::isfinite(R))
                        line += Real("%10.3f", c[kStoryAwSumX + 2 * d] / 1000.0 / R) + QStringLiteral("  ") +
                                Real("%10.3f", c[kStoryTauSumX + 2 * d] / 1000.0 / R);
                }
            }
            AddLine(line);
        }
        AddRule(90);
        AddLine({});
    }
}

// ---------------------------------------------------------------------------
// Stress stage
// ---------------------------------------------------------------------------

void TViewTextDlg::PutShearShareTable() {
    ReadStoryFile(kW7ShearShare);
    AddLine({});
    // The unit setting changes the heading only; the forces are printed as read.
    AddLine(nForceUnit != 0 ? QStringLiteral(" 地震時の負担せん断力(kN)と負担率(%)")
                            : QStringLiteral(" 地震時の負担せん断力(t)と負担率(%)"));
    AddLine({});
    for (int d = 0; d < 2; ++d) {
        AddLine(DirectionTitle(d));
        AddRule(44);
        AddLine(QStringLiteral(" 階          柱          壁またはプレース"));
        AddRule(44);
        for (int s = TopFloor() - 1; s >= 0; --s) {
            const auto& c = KaiStory[static_cast<size_t>(s)];
            // Each direction has three values: column shear, wall or brace shear, and the latter's
            // share as a fraction, at 9..11 for X and 12..14 for Y. The columns get the remainder,
            // so 0.35 prints as 65.0 and 35.0.
            const float share = c[11 + 3 * d];
            AddLine(QStringLiteral(" ") + Padded(FloorName(s), 5) + Int("%9d", c[9 + 3 * d]) +
                    QStringLiteral("(") + Real("%5.1f", (1.0 - share) * 100.0) + QStringLiteral(")") +
                    Int("%9d", c[10 + 3 * d]) + QStringLiteral("(") + Real("%5.1f", share * 100.0) +
                    QStringLiteral(")"));
        }
        AddRule(44);
        AddLine({});
    }
}

void TViewTextDlg::PutDriftTable() {
    if (bAllBasement == 1) {
        AddNoResult();
        return;
    }
    // The returned flag is not needed, since this table uses set 0 and case 0 alone.
    ReadStoryDrift();
    AddLine({});
    for (int d = 0; d < 2; ++d) {
        AddLine(DirectionTitle(d));
        AddRule(42);
        AddLine(QStringLiteral(" 階    基準階高  層間変位(mm)  層間変形角"));
        AddRule(42);
        for (int s = TopFloor() - 1; s >= 0; --s) {
            if (!AboveGround(s)) continue;
            // The factor 10 turns the stored height into millimetres. The displacement is not read
            // but derived as height times drift angle: 3500 mm at 0.002 gives 7.0 mm.
            const double h = Block(s, 0, 0, 0) * 10.0;
            const float angle = Block(s, 0, 0, 6 + 6 * d);
            QString line =
                QStringLiteral(" ") + Padded(FloorName(s), 5) + Int("%8d", h) + Real("%11.1f", h * angle);
            // An angle near zero leaves its column empty, which also keeps the reciprocal finite.
            if (angle > 0.00001f) {
                const double n = 1.0 / angle;
                // DriftDenominator receives the reciprocal, so an angle of 0.004 is passed as 250.
                // The cap keeps the denominator within five digits.
                line += QStringLiteral("       1/") + (n > 99999.0 ? QStringLiteral("99999") : QString::asprintf("%5d", DriftDenominator(n)));
            }
            AddLine(line);
        }
        AddRule(42);
        AddLine({});
    }
    AddLine(QStringLiteral("基準階高(mm) : その階の上下の床版間の距離"));
}

void TViewTextDlg::PutRigidityTables() {
    if (bAllBasement == 1) {
        AddNoResult();
        return;
    }
    // The blocks of both sets and both wall cases are loaded here once; PutRigidityTable only
    // reads them and must not be called before.
    const int flag = ReadStoryDrift();
    AddLine({});
    for (int set = 0; set < (flag > 0 ? 2 : 1); ++set) {
        if (flag > 0) {
            AddLine(set == 0 ? QStringLiteral("剛床1に関するもの") : QStringLiteral("剛床2に関するもの"));
            AddLine({});
        }
        // Case 1 is written for every building. Case 0 would add nothing without the extra walls,
        // so it depends on nZWall.
        PutRigidityTable(set, 1);
        if (nZWall != 0) PutRigidityTable(set, 0);
    }
    AddLine(QStringLiteral("基準階高(mm) : その階の上下の床版間の距離"));
    AddLine(QStringLiteral("基準階高と層間変位は、層間変形角を「柱の層間変形角の平均」"));
    AddLine(QStringLiteral("とした場合には表示されない"));
}

void TViewTextDlg::PutRigidityTable(int set, int wallCase) {
    for (int n = 0; n < 2; ++n) {
        AddLine(DirectionTitle(n) + WallCaseSuffix(wallCase));
        AddRule(57);
        AddLine(QStringLiteral(" 階    基準階高  層間変位(mm)  rs  rsの平均    Rs    Fs"));
        AddRule(57);
        // The mean of rs is printed on the first row written and left blank on the others. The
        // flag is cleared after a row has been added, so a skipped storey at the top does not use
        // it up.
        bool first = true;
        for (int s = TopFloor() - 1; s >= 0; --s) {
            if (!AboveGround(s)) continue;
            // Item 0 is the height shared by both directions; the remaining items come in groups
            // of six, from 1 for X and from 7 for Y, hence the 6 * n below.
            const auto b = [&](int i) { return Block(s, set, wallCase, i); };
            QString line = QStringLiteral(" ") + Padded(FloorName(s), 5);
            // Below 1 the drift method gives no standard height or displacement, as the closing
            // note of the tables says. The dashes take 8 and 11 columns, like the numbers they
            // replace.
            if (GlobalOpt[kOptDriftMethod] < 1)
                line += QStringLiteral("   -    ") + QStringLiteral("     -     ");
            else
                line += Int("%8d", b(0) * 10.0) + Real("%11.1f", b(1 + 6 * n) * 10.0);
            const float rs = b(2 + 6 * n);
            // A very stiff storey is cut to 99999 so that the number stays within its five
            // columns.
            line += QStringLiteral("    ") + (rs > 99999.0f ? QStringLiteral("99999") : Int("%5d", rs));
            line += first ? Real("%8.1f", b(3 + 6 * n)) : QString(8, QLatin1Char(' '));
            line += Real("%8.3f", b(4 + 6 * n)) + Real("%6.2f", b(5 + 6 * n));
            first = false;
            AddLine(line);
        }
        AddRule(57);
        AddLine({});
    }
}

void TViewTextDlg::PutEccentricityTables() {
    if (bAllBasement == 1) {
        AddNoResult();
        return;
    }
    // This read gives the blocks the item layout that PutEccentricityTable expects, so it must be
    // the last reader called before it.
    const int flag = ReadHenshin();
    AddLine({});
    for (int set = 0; set < (flag > 0 ? 2 : 1); ++set) {
        if (flag > 0) {
            AddLine(set == 0 ? QStringLiteral("剛床1に関するもの") : QStringLiteral("剛床2に関するもの"));
            AddLine({});
        }
        PutEccentricityTable(set, 1);
        if (nZWall != 0) PutEccentricityTable(set, 0);
    }
}

void TViewTextDlg::PutEccentricityTable(int set, int wallCase) {
    for (int n = 0; n < 2; ++n) {
        AddLine(DirectionTitle(n) + WallCaseSuffix(wallCase));
        AddRule(58);
        AddLine(n == 0 ? QStringLiteral(" 階       gy      ly      ey      rex       Rex    Fe")
                       : QStringLiteral(" 階       gx      lx      ex      rey       Rey    Fe"));
        AddRule(58);
        // The eccentricity for X forces is measured along y, so the X table takes items 2, 4 and 6
        // (gy, ly, ey) and the Y table items 1, 3 and 5 (gx, lx, ex). The items from 8 on are
        // stored in pairs with X first and need only n. Lengths are multiplied by 10, the ratio
        // Rex or Rey and Fe are not.
        const int k = n == 0 ? 2 : 1;
        for (int s = TopFloor() - 1; s >= 0; --s) {
            if (!AboveGround(s)) continue;
            const auto b = [&](int i) { return Block(s, set, wallCase, i); };
            AddLine(QStringLiteral(" ") + Padded(FloorName(s), 5) + Int("%8d", b(k) * 10.0) +
                    Int("%8d", b(k + 2) * 10.0) + Int("%8d", b(k + 4) * 10.0) + Int("%10d", b(8 + n) * 10.0) +
                    Real("%9.3f", b(10 + n)) + Real("%6.2f", b(12 + n)));
        }
        AddRule(58);
        AddLine({});
    }
}

void TViewTextDlg::PutRouteTable() {
    // Each refusal writes a single line with its reason and no table; only state 1 goes on to the
    // judgement values.
    switch (RouteJudgeState()) {
    case -1:
        AddLine(QStringLiteral("構造種別が混用されているので計算ルートの判定は行いません"));
        return;
    case -2:
        AddLine(QStringLiteral("建物の高さが31mを超えているので計算ルートの判定は行いません"));
        return;
    case 1:
        break;
    default:
        AddNoResult();
        return;
    }
    AddLine({});
    AddLine(QStringLiteral(" 壁量①：") + kv::WallFormulaText(1) + QStringLiteral("   ②：") +
            kv::WallFormulaText(2));
    AddLine(QStringLiteral(" 総合判定が△の場合は、層間変形角の緩和規定を適用した場合に可。"));
    AddLine({});
    // The framing picks both the set of rows and the route columns, so the heading, the rows and
    // the marks lambda must agree on it.
    const bool concrete = nOptA != 0;
    for (int d = 0; d < 2; ++d) {
        const auto V = [d](int i) { return RouteValue(d, i); };
        // Marks of item w in the route columns of the table.
        const auto marks = [d, concrete](int w) {
            // Concrete: routes 1, 2-1, 2-2, 2-3; steel: 1-1, 1-2, 2.
            static constexpr int kConcrete[] = {0, 1, 2, 3};
            static constexpr int kSteel[] = {0, 4, 1};
            // The two index lists differ in length, four against three, so both are wrapped in a
            // span to give the conditional a single type. The arrays are static, so the span does
            // not outlive them.
            QString m;
            for (int k : concrete ? std::span<const int>(kConcrete) : std::span<const int>(kSteel))
                m += JudgeMark(RouteMark(d, w, k));
            return m;
        };
        AddLine(DirectionTitle(d));
        AddRule(63);
        // A value and its mark normally share one item number. Where one value is held against two
        // limits, the second limit has a mark of its own: in the steel rows the storey count uses
        // marks 1 and 12, the span marks 0f item 3 and 13.
        if (concrete) {
            AddLine(QStringLiteral("       項目と制限値              値  ﾙｰﾄ  1    2-1   2-2   2-3"));
            AddRule(63);
            AddLine(QStringLiteral(" 建物の高さ(m)       ≦ 20     ") + Real("%6.2f", V(0)) + marks(0));
            AddLine(QStringLiteral(" 壁量①/(Z･AiΣWi)   ≧ 1.0    ") + Real("%6.2f", V(5)) + marks(5));
            AddLine(QStringLiteral(" 壁量①/(Z･AiΣWi)   ≧ 0.75   ") + Real("%6.2f", V(6)) + marks(6));
            AddLine(QStringLiteral(" 壁量②/(Z･AiΣWi)   ≧ 1.0    ") + Real("%6.2f", V(7)) + marks(7));
            AddLine(QStringLiteral(" 層間変形角          ≦ 1/200  ") + RouteAngle(V(8)) + marks(8));
            AddLine(QStringLiteral(" 層間変形角(緩和規定)≦ 1/120  ") + RouteAngle(V(9)) + marks(9));
            AddLine(QStringLiteral(" 剛性率              ≧ 0.60   ") + Real("%6.3f", V(10)) + marks(10));
            AddLine(QStringLiteral(" 偏心率              ≦ 0.15   ") + Real("%6.3f", V(11)) + marks(11));
        } else {
            AddLine(QStringLiteral("       項目と制限値              値  ﾙｰﾄ 1-1   1-2    2"));
            AddRule(63);
            // Five digits and a blank make up the six columns that "%6.2f" takes in the other
            // rows, so the marks stay aligned.
            AddLine(QStringLiteral(" 地上階数            ≦ 3      ") + Int("%5d", V(1)) +
                    QStringLiteral(" ") + marks(1));
            AddLine(QStringLiteral(" 地上階数            ≦ 2      ") + Int("%5d", V(1)) +
                    QStringLiteral(" ") + marks(12));
            AddLine(QStringLiteral(" 建物の高さ(m)       ≦ 13     ") + Real("%6.2f", V(0)) + marks(0));
            AddLine(QStringLiteral(" 軒の高さ(m)         ≦ 9      ") + Real("%6.2f", V(2)) + marks(2));
            AddLine(QStringLiteral(" スパン長(m)         ≦ 6      ") + Real("%6.2f", V(3)) + marks(3));
            AddLine(QStringLiteral(" スパン長(m)         ≦ 12     ") + Real("%6.2f", V(3)) + marks(13));
            AddLine(QStringLiteral(" 標準層せん断力係数  ≧ 0.3    ") + Real("%6.2f", V(4)) + marks(4));
            AddLine(QStringLiteral(" 層間変形角          ≦ 1/200  ") + RouteAngle(V(8)) + marks(8));
            AddLine(QStringLiteral(" 層間変形角(緩和規定)≦ 1/120  ") + RouteAngle(V(8)) + marks(9));
            AddLine(QStringLiteral(" 剛性率              ≧ 0.60   ") + Real("%6.3f", V(10)) + marks(10));
            AddLine(QStringLiteral(" 偏心率              ≦ 0.15   ") + Real("%6.3f", V(11)) + marks(11));
        }
        AddRule(63);
        // Item 15 holds the overall result of each route. It has no value of its own, so blanks
        // fill the limit and value columns.
        AddLine(QStringLiteral(" 総合判定                            ") + marks(15));
        AddRule(63);
        AddLine({});
    }
}

} // namespace kv6
