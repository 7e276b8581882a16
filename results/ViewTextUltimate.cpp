// The ultimate-capacity tables of the text result view: the column to
// girder and panel strength ratios, the strength sums by member group, the
// required and actual ultimate lateral capacity and the details of the
// push-over, from the results the stage saved (RsltEx, RsltEx2, RsltEx3).
// One block per direction and loading that the conditions compute; rows
// from the top down (the strength ratios by floor level from the top level,
// the other tables by storey from the highest general floor).
#include "common/TextNumbers.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "platform/Text.h"
#include "results/ViewText.h"
#include "ultimate/ExResults.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv6 {

namespace {

// RsltEx items.
constexpr int kWeight = 0;
constexpr int kAiFallback = 1;
constexpr int kFes = 2;
constexpr int kDs = 3;
constexpr int kQud = 4;
constexpr int kQun = 5;
constexpr int kColumnGroups = 6; // FA..FD
constexpr int kWallGroups = 10;  // WA..WD, or BA..BC of a steel building
constexpr int kColumnTotal = 15;
constexpr int kWallTotal = 16;
constexpr int kBetaU = 18;
constexpr int kSumMpc = 19;
constexpr int kSumMpb = 20;
constexpr int kQu = 31;
constexpr int kAi = 33;
// RsltEx2 items and RsltEx3 items.
constexpr int kColumnGroup = 0;
constexpr int kWallGroup = 1;
constexpr int kReason = 0;
constexpr int kLastStep = 1;
constexpr int kCapacityStep = 2;
constexpr int kElasticStep = 4;
constexpr int kElasticDrift = 7;
constexpr int kCapacityDrift = 8;
constexpr int kLastDrift = 10;

// A value beyond any table (or none) counts as 0.
double ExFinite(float v) {
    return std::isfinite(v) ? double(v) : 0.0;
}
QString ExInt(const char* format, float v) {
    return QString::asprintf(format, kv::Round(ExFinite(v)));
}
QString ExReal(const char* format, double v) {
    return QString::asprintf(format, std::isfinite(v) ? v : 0.0);
}

int ExBaseFloor() {
    return std::clamp<int>(nExStep, 0, std::max(TopFloor(), 0));
}
// The highest general floor of the calculation range (its storey is the
// top row).
int ExTopRow() {
    return std::clamp<int>(nExTop, ExBaseFloor(), std::max(ExBaseFloor(), std::max(TopFloor(), 0) - 1));
}

QString ExRowLabel(int f) {
    QString name = JikuKaiName[size_t(kFloorNameBase + std::clamp(f, 0, kMaxFloor - 1))];
    kv::PadAnsiText(name, 5);
    return QStringLiteral(" ") + name;
}

// The direction and sign pairs the conditions compute, in the order X+, X-,
// Y+, Y-.
bool ExPairShown(int d, int s) {
    const int only = AddCond[kAddDirs];
    if ((only == 1 && d == 1) || (only == 2 && d == 0)) return false;
    const int sign = AddCond[d == 0 ? kAddSignsX : kAddSignsY];
    return !((sign == 1 && s == 1) || (sign == 2 && s == 0));
}

QString ExPairTitle(int d, int s) {
    return (d == 0 ? QStringLiteral(" X方向") : QStringLiteral(" Y方向")) +
           (s == 0 ? QStringLiteral("（正荷重時）") : QStringLiteral("（負荷重時）"));
}

const std::array<float, kExStoryValues>& ExStory(int f, int d, int s) {
    return RsltEx[size_t(std::clamp(f, 0, kMaxFloor - 1))][size_t(d)][size_t(s)];
}

// Member group name of a code; an unknown code has none.
QString ExGroupName(int item, int code, bool walls) {
    static const char* const kColumns[] = {"FA", "FB", "FC", "FD"};
    static const char* const kWalls[] = {"WA", "WB", "WC", "WD"};
    static const char* const kBraces[] = {"BA", "BB", "BC"};
    if (item == kColumnGroup) return code >= 0 && code <= 3 ? QString::fromLatin1(kColumns[code]) : QString();
    if (walls) return code >= 0 && code <= 3 ? QString::fromLatin1(kWalls[code]) : QString();
    return code >= 0 && code <= 2 ? QString::fromLatin1(kBraces[code]) : QString();
}

QString ExGroup(int f, int d, int s, int item) {
    const int code = RsltEx2[size_t(std::clamp(f, 0, kMaxFloor - 1))][size_t(d)][size_t(s)][size_t(item)];
    return ExGroupName(item, code, nOptA != 0);
}

int ExSummaryItem(int d, int s, int item) {
    return RsltEx3[size_t(d)][size_t(s)][size_t(item)];
}

QString ExReasonText(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("骨組が崩壊したため");
    case 2:
        return QStringLiteral("剛性が急激に低下したため");
    case 3:
        return QStringLiteral("層間変形角が制限値を超えたため");
    case 4:
        return QStringLiteral("せん断破壊部材が発生したため");
    case 5:
        return QStringLiteral("ステップ数が制限値を超えたため");
    default:
        return QString();
    }
}

} // namespace

void TViewTextDlg::PutStrengthRatioTable() {
    const bool computed = AddCond[kAddStrengthRatios] == 1;
    AddLine({});
    AddLine(QStringLiteral("柱/梁･パネルの耐力比  ") + QStringLiteral("単位：kN･m"));
    AddLine({});
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s) {
            if (!ExPairShown(d, s)) continue;
            AddLine(ExPairTitle(d, s));
            AddRule(72);
            AddLine(QStringLiteral(" 階       ΣMpc   Σ{min(1.5Mpb,1.3Mpp)}  ΣMpc/Σ{min(1.5Mpb,1.3Mpp)}"));
            AddRule(72);
            // Sums of the joints of each floor level, the top level (where
            // the top storey's column heads meet the roof girders) included;
            // the lowest level of the range has no columns below it.
            // Without the ratio calculation ("柱/梁・パネル耐力比の計算を
            // 行う" off) the stage sums nothing, and a level without square
            // tube columns has no sum (the stage's -1): the rows say so.
            for (int f = std::max(TopFloor(), 0); f >= ExBaseFloor() + 1; --f) {
                const auto& e = ExStory(f, d, s);
                if (!computed || e[kSumMpc] < 0.0f) {
                    AddLine(ExRowLabel(f) + QStringLiteral("   未計算        未計算                  -"));
                    continue;
                }
                QString line = ExRowLabel(f) + ExInt("%9d", e[kSumMpc]) + QStringLiteral("     ") +
                               ExInt("%9d", e[kSumMpb]);
                if (e[kSumMpb] > 0.1f)
                    line += QStringLiteral("          ") + ExReal("%9.2f", ExFinite(e[kSumMpc]) / e[kSumMpb]);
                AddLine(line);
            }
            AddRule(72);
            AddLine({});
        }
}

void TViewTextDlg::PutStrengthSumTable() {
    const bool walls = nOptA != 0;
    const bool noShareD = AddCond[kAddDRank] == 0;
    // One strength of group k with its share of the total in percent.
    auto share = [](const std::array<float, kExStoryValues>& e, int item, int total, bool dash) {
        QString text = ExInt("%7d", e[size_t(item)]);
        if (dash) return text + QStringLiteral(" (  -  )");
        return text + QStringLiteral(" (") +
               ExReal("%5.1f", ExFinite(e[size_t(item)]) * 100.0 / e[size_t(total)]) + QStringLiteral(")");
    };
    auto block = [&](const QString& heading, int first, int groups, int total, int groupItem, bool dashLast) {
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) {
                if (!ExPairShown(d, s)) continue;
                AddLine(ExPairTitle(d, s));
                AddRule(82);
                AddLine(heading);
                AddRule(82);
                for (int f = ExTopRow(); f >= ExBaseFloor(); --f) {
                    const auto& e = ExStory(f, d, s);
                    QString line = ExRowLabel(f);
                    if (e[size_t(total)] > 0.1f) {
                        for (int k = 0; k < groups; ++k)
                            line += share(e, first + k, total, dashLast && k == groups - 1);
                        line += QStringLiteral("      ") + ExGroup(f, d, s, groupItem);
                    }
                    AddLine(line);
                }
                AddRule(82);
                AddLine({});
            }
    };
    AddLine({});
    AddLine(QStringLiteral(" 柱の耐力(kN)の集計と部材群種別") +
            QStringLiteral("  ( )内は全体の耐力に対する比(%)"));
    AddLine({});
    block(QStringLiteral(" 階            FA             FB             FC             FD        部材群種別"),
          kColumnGroups, 4, kColumnTotal, kColumnGroup, noShareD);
    AddLine({});
    if (walls) {
        AddLine(QStringLiteral(" 壁の耐力(kN)の集計と部材群種別") +
                QStringLiteral("  ( )内は全体の耐力に対する比(%)"));
        AddLine({});
        block(QStringLiteral(
                  " 階            WA             WB             WC             WD        部材群種別"),
              kWallGroups, 4, kWallTotal, kWallGroup, noShareD);
    } else {
        AddLine(QStringLiteral(" プレースの耐力(kN)の集計と部材群種別") +
                QStringLiteral("  ( )内は全体の耐力に対する比(%)"));
        AddLine({});
        block(QStringLiteral(" 階            BA             BB             BC        部材群種別"),
              kWallGroups, 3, kWallTotal, kWallGroup, false);
    }
}

void TViewTextDlg::PutCapacityTable() {
    const bool walls = nOptA != 0;
    AddLine({});
    AddLine(QStringLiteral(" 必要保有水平耐力と保有水平耐力(kN)"));
    AddLine({});
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s) {
            if (!ExPairShown(d, s)) continue;
            AddLine(ExPairTitle(d, s));
            AddRule(100);
            AddLine(walls ? QStringLiteral(
                                " 階       ΣWi    Ai     Qud     柱の種別     壁の種別  βu    Ds    Fes     "
                                "Qun      Qu     Qu/Qun")
                          : QStringLiteral(
                                " 階       ΣWi    Ai     Qud     柱の種別  ﾌﾞﾚｰｽの種別  βu    Ds    Fes     "
                                "Qun      Qu     Qu/Qun"));
            AddRule(100);
            for (int f = ExTopRow(); f >= ExBaseFloor(); --f) {
                const auto& e = ExStory(f, d, s);
                const float ai = e[kAi] > 0.1f ? e[kAi] : e[kAiFallback];
                QString line = ExRowLabel(f) + ExInt("%8d", e[kWeight]) + ExReal("%6.2f", ExFinite(ai)) +
                               ExInt("%8d", e[kQud]);
                line += QStringLiteral("        ") + ExGroup(f, d, s, kColumnGroup);
                line += e[kWallTotal] <= 0.1f ? QString(13, QLatin1Char(' '))
                                              : QStringLiteral("           ") + ExGroup(f, d, s, kWallGroup);
                line += QStringLiteral("   ") + ExReal("%6.2f", ExFinite(e[kBetaU])) +
                        ExReal("%6.2f", ExFinite(e[kDs])) + ExReal("%6.2f", ExFinite(e[kFes]));
                line += ExInt("%8d", e[kQun]) + ExInt("%8d", e[kQu]);
                if (e[kQun] > 0.1f) line += ExReal("%10.2f", ExFinite(e[kQu]) / e[kQun]);
                AddLine(line);
            }
            AddRule(100);
            AddLine({});
        }
}

void TViewTextDlg::PutUltimateDetail() {
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s) {
            if (!ExPairShown(d, s)) continue;
            AddLine({});
            AddLine((d == 0 ? QStringLiteral(" * X方向") : QStringLiteral(" * Y方向")) +
                    (s == 0 ? QStringLiteral(" 正荷重時") : QStringLiteral(" 負荷重時")));
            AddLine({});
            AddLine(QStringLiteral("   保有水平耐力に達したとみなす理由：") +
                    ExReasonText(ExSummaryItem(d, s, kReason)));
            AddLine({});
            AddLine(QStringLiteral("   弾性限界とみなすステップ番号：") +
                    QString::number(ExSummaryItem(d, s, kElasticStep)));
            AddLine(QStringLiteral("   弾性限界時の最大層間変形角：1/") +
                    QString::number(ExSummaryItem(d, s, kElasticDrift)));
            AddLine({});
            AddLine(QStringLiteral("   保有水平耐力とみなすステップ番号：") +
                    QString::number(ExSummaryItem(d, s, kCapacityStep)));
            AddLine(QStringLiteral("   保有水平耐力時の最大層間変形角：1/") +
                    QString::number(ExSummaryItem(d, s, kCapacityDrift)));
            AddLine({});
            AddLine(QStringLiteral("   解析終了時のステップ番号：") +
                    QString::number(ExSummaryItem(d, s, kLastStep)));
            AddLine(QStringLiteral("   解析終了時の最大層間変形角：1/") +
                    QString::number(ExSummaryItem(d, s, kLastDrift)));
        }
}

} // namespace kv6
