// The wall-type edition's report engine: run preparation, job flags, the
// choice of the next job, the dispatch, job scale and fonts.
#include "walltype/report/ReportEngine.h"

#include "walltype/core/FloorData.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ChapterKentei.h"
#include "walltype/report/Drawings.h"
#include "walltype/report/FrameDraw.h"
#include "walltype/report/ResultChapters.h"
#include "walltype/report/TextChapters.h"

#include <algorithm>
#include <cmath>

namespace kvw2 {

// Prepares a report run and steers it from page to page. GetPrnJob comes first: it loads the
// floors one by one, gathers counts, plan extents and drawing sizes in shared arrays, sets the job
// flags and returns the first job to print. PageOutCtr then lets the writer registered for a job
// fill a page, and GetNextJob moves on to the next flagged job and tells whether it needs a new
// page. LayOutPage has to supply the paper size and the dots per millimetre before positions and
// scales mean anything.
std::function<void(TReportInfo&)> ReadReportInfo;

const std::array<QString, 4> kBarGradeNames = {QStringLiteral("SD295"), QStringLiteral("SD345"),
                                               QStringLiteral("SD390"), QStringLiteral("SD490")};
// Entry i belongs to entry i of kBarGradeNames, 345 to SD345 at index 1, so the two lists must
// change together.
const std::array<QString, 4> kBarGradeStrengths = {QStringLiteral("295"), QStringLiteral("345"),
                                                   QStringLiteral("390"), QStringLiteral("490")};
const std::array<QString, 5> kStandardsFollowed = {
    QStringLiteral("□ 建築基準法・同施行令・同告示"),
    QStringLiteral("□ (財)日本建築センター「建築物の構造関係技術基準解説書」(2007)"),
    QStringLiteral("□ (財)日本建築センター「壁式鉄筋コンクリート造設計施工指針」(2003)"),
    QStringLiteral("□ (社)日本建築学会「壁式鉄筋コンクリート造設計規準」(2003)"),
    QStringLiteral("□ (社)日本建築学会「壁式鉄筋コンクリート造計算規準」(2003)"),
};
const std::array<QString, 12> kWallCheckLegend = {
    QStringLiteral("部材の位置 : 通り名/階名/軸名(識別番号)"),
    QStringLiteral("pw  (%) : せん断補強筋比"),
    QStringLiteral("NL  (kN) : 長期の軸力"),
    QStringLiteral("NE  (kN) : 地震時の軸力"),
    QStringLiteral("QE  (kN) : 地震時のせん断力"),
    QStringLiteral("ME  (kN･m) : 地震時の曲げモーメント"),
    QStringLiteral("Qa  (kN) : 短期の許容せん断力"),
    QStringLiteral("Qd  (kN) : 短期の設計せん断力"),
    QStringLiteral("Na  (kN) : 短期の許容軸力"),
    QStringLiteral("Nd  (kN) : 短期の設計軸力. Ndmaxは正負荷重時のNdの大きい方の値"),
    QStringLiteral("Ma  (kN･m) : 短期の許容曲げモーメント"),
    QStringLiteral("Md  (kN･m) : 短期の設計曲げモーメント"),
};
const std::array<QString, 12> kWallBeamCheckLegend = {
    QStringLiteral("部材の位置 : 通り名/階名/梁の左側の軸名(識別番号)"),
    QStringLiteral("B  (mm) : 梁の幅"),
    QStringLiteral("D  (mm) : 梁のせい"),
    QStringLiteral("L  (m)  : 梁の有効長さ"),
    QStringLiteral("dt (mm) : コンクリート縁から引張り鉄筋中心までの距離"),
    QStringLiteral("pw (%)  : せん断補強筋比"),
    QStringLiteral("M  (kN･m) : 曲げモーメント"),
    QStringLiteral("Q  (kN) : せん断力"),
    QStringLiteral("Md (kN･m) : 設計曲げモーメント"),
    QStringLiteral("Qd (kN) : 設計せん断力"),
    QStringLiteral("検定比  : 設計応力を許容耐力で除した値"),
    QStringLiteral("α : 許容せん断力の算出に用いた値"),
};

// Indexed by job number, with slot 0 empty because jobs count from 1. The prefix Dummy has an
// effect: the settings dialog hides the boxes of such names. The same eight jobs are switched off
// for the standard report in SetJobFlags.
const std::array<QString, 60> kReportJobNames = {
    QString(),
    QStringLiteral("建築物の構造設計概要"), QStringLiteral("床伏図"), QStringLiteral("節点の移動量 ( 伏図 )"),
    QStringLiteral("略軸組図"), QStringLiteral("大梁リスト"), QStringLiteral("小梁リスト"),
    QStringLiteral("壁リスト"), QStringLiteral("計算ルート・使用材料"), QStringLiteral("プログラムの使用状況"),
    QStringLiteral("Dummy410"), QStringLiteral("Dummy411"), QStringLiteral("固定荷重と積載荷重"),
    QStringLiteral("常時荷重時の条件"), QStringLiteral("積雪荷重"), QStringLiteral("風圧力"),
    QStringLiteral("建築物重量と地震力"), QStringLiteral("建築物重量の内訳"), QStringLiteral("追加荷重ケース"),
    QStringLiteral("追加部材荷重リスト"), QStringLiteral("追加部材荷重 ( 伏図 )"),
    QStringLiteral("追加節点荷重 ( 伏図 )"), QStringLiteral("Dummy422"), QStringLiteral("剛性に関する計算条件"),
    QStringLiteral("大梁のCMQ図 ( 軸組 )"), QStringLiteral("Dummy425"), QStringLiteral("Dummy426"),
    QStringLiteral("モデル化の条件"), QStringLiteral("架構モデル図 ( 軸組 )"),
    QStringLiteral("常時荷重時応力図 ( 軸組 )"), QStringLiteral("基礎の反力による応力図 ( 軸組 )"),
    QStringLiteral("積雪荷重時応力図 ( 軸組 )"), QStringLiteral("常時荷重時軸力図 ( 伏図 )"),
    QStringLiteral("積雪荷重時軸力図 ( 伏図 )"), QStringLiteral("地震荷重時応力図 ( 軸組 )"),
    QStringLiteral("風荷重時応力図"), QStringLiteral("追加荷重ケース時応力図"),
    QStringLiteral("基礎設計用の軸力・地反力 ( 伏図 )"), QStringLiteral("地震時応力のねじれ補正値"),
    QStringLiteral("偏心率"), QStringLiteral("Dummy440"), QStringLiteral("断面検定方針"),
    QStringLiteral("長期荷重時検定比図 ( 軸組 )"), QStringLiteral("地震荷重時検定比図 ( 軸組 )"),
    QStringLiteral("風荷重時検定比"), QStringLiteral("積雪荷重時検定比図 ( 軸組 )"),
    QStringLiteral("荷重ケース時検定比"), QStringLiteral("耐力壁の断面計算詳細"),
    QStringLiteral("壁梁の断面計算詳細"), QStringLiteral("Dummy449"), QStringLiteral("Dummy450"),
    QStringLiteral("壁量の集計"), QStringLiteral("壁量の詳細 ( 伏図 )"), QStringLiteral("層間変形角"),
    QStringLiteral("偏心率・剛性率"), QStringLiteral("保有水平耐力"), QStringLiteral("基礎・地盤"),
    QStringLiteral("その他"), QStringLiteral("総合所見"), QStringLiteral("エコープリント"),
};

namespace {

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3, where a plain cast would cut the fraction
// off.
int RoundInt(double v) {
    return static_cast<int>(std::lround(v));
}

// Results count only while their flag is set and no change has been counted against them; a
// counter of 1 is enough to drop the jobs that depend on them.
bool ResultsValid(bool flag, int32_t changes) {
    return flag && changes <= 0;
}

// A member load entry that is defined (its UserNum above 0).
bool NamesMemberLoad(int index) {
    // nMemberLoad is the last index in use and not a count, hence the <=. The test against
    // kListCount keeps a wrong value inside the array.
    return index >= 0 && index <= nMemberLoad && index < kListCount && MemberLoad[index].UserNum > 0;
}

// Turns the row number held by a grid point into its beam, null if the point has none or the
// number lies outside the list. Callers must also skip a beam whose element 0 is negative.
const BeamRow* PlacedBeam(int row) {
    if (row < 0 || row > nBeamInfo || row >= static_cast<int>(BeamInfo.size())) return nullptr;
    return &BeamInfo[row];
}

} // namespace

// Below 6 an even index names one size and an odd one a mix of two neighbours: 2 counts size 1,
// while 3 counts sizes 1 and 2. From 6 on there are no mixes, and the size is index - 3, so 6
// gives 3 and 7 gives 4. Negative indices count nothing, and add drops sizes beyond the array.
void TallyWallBar(int index, std::array<int32_t, 15>& used) {
    auto add = [&](int size) {
        if (size >= 0 && size < static_cast<int>(used.size())) ++used[size];
    };
    if (index < 0) return;
    if (index >= 6) {
        add(index - 3);
        return;
    }
    add(index / 2);
    if (index % 2 == 1) add(index / 2 + 1);
}

// Returns what stands before the first backslash. Text without one comes back whole, and text that
// starts with one gives an empty string.
QString HeadPart(const QString& text) {
    const int i = text.indexOf(QLatin1Char('\\'));
    return i < 0 ? text : text.left(i);
}

TReportEngine::TReportEngine() {
    // The writer holds this engine's address, so a copied engine would still draw its job 14
    // through the original.
    JobWriters[14] = [this](kv::TCanvas& c, int, int x0, int Tw, int Th, int L, int& y0) {
        return PageOutSnow(c, x0, Tw, Th, L, y0);
    };
    RegisterTextChapters(*this);
    RegisterDrawingChapters(*this);
    RegisterFrameChapters(*this);
    RegisterKenteiChapters(*this);
    RegisterResultChapters(*this);
}

// ---------------------------------------------------------------------------
// Run preparation
// ---------------------------------------------------------------------------

void TReportEngine::CountFloor(int f) {
    // Reads the global tables of the floor that GetPrnJob has just loaded; f only selects the row
    // to fill. UsedBar, nUserEq and nTopNodeLift run on over all floors and are therefore not
    // cleared here.
    auto& w = PrnKaiWrk[f];
    w.fill(0);
    const int top = JikuKaiNum[2];
    // The values are last indices. A -1 is kept, so that the node loops below do not run at all.
    const int nX = std::clamp<int>(JikuKaiNum[0], -1, kMaxAxis - 1);
    const int nY = std::clamp<int>(JikuKaiNum[1], -1, kMaxAxis - 1);
    // 1: beam sections of the list, and their bar sizes.
    for (const QString& e : BeamName) {
        // An entry reads name;row: "B1;4" refers to row 4 of BeamList. An entry without a usable
        // row still counts as a section but adds no bars.
        const int semi = e.indexOf(QLatin1Char(';'));
        const int row = semi < 0 ? -1 : e.mid(semi + 1).toInt();
        if (row >= 0 && row < kListCount) {
            if (BeamList[row][22] <= 0) ++w[1];
            for (int item : {7, 8}) {
                const int b = BeamList[row][item];
                if (b >= 0 && b < static_cast<int>(UsedBar.size())) ++UsedBar[b];
            }
        } else {
            ++w[1];
        }
    }
    // 2: the largest user number of the member loads.
    for (int i = 0; i <= nMemberLoad && i < kListCount; ++i) w[2] = std::max(w[2], MemberLoad[i].UserNum);
    // Placed beams: 3 walls, 5 loaded members, 10 self-weight increases.
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& g = NodeInfo[x][y];
            for (int dir = 0; dir < 2; ++dir) {
                // Each point carries up to two beams, one starting in X and one in Y; both go
                // through the same tests.
                const BeamRow* b = PlacedBeam(g[dir == 0 ? kNodeBeamX : kNodeBeamY]);
                if (!b || (*b)[0] < 0) continue;
                // Walls belong to the storey above a floor, and the top floor has none.
                if (f < top && (*b)[2] != -1) ++w[3];
                if (NamesMemberLoad((*b)[11])) ++w[5];
                if (dir == 0 && (*b)[20] > 0 && (*b)[28] > 0) ++w[5];
                // 100 percent means no increase, so a value of 120 counts and 100 does not.
                if ((*b)[23] > 100) ++w[10];
            }
            // Counts 7 and 8 decide through PrnKaiSeen whether jobs 3 and 21 have something to
            // show.
            if (g[kNodeMoved] > 0 || g[kNodeLevel] != 0) ++w[7];
            if (g[kNodeState] == 0 && g[kNodeLoadV] > 0) ++w[8];
            // Starts from 0, so points lowered below the top floor do not reduce the height of the
            // elevations.
            if (f == top) nTopNodeLift = std::max<int32_t>(nTopNodeLift, g[kNodeLevel]);
        }
    }
    for (int p = 0; p <= nSlabInfo && p < kSlabInfoCount; ++p) {
        for (const auto& sb : SlabInfo[p].Beam) {
            // Beams within slabs share count 5 with the placed beams, so either kind is enough to
            // bring up job 20.
            if (sb[2] < 0) continue;
            if (NamesMemberLoad(sb[8]) || sb[3] > 0) ++w[5];
        }
    }
    w[12] = KaiBasic[kBasicSlab];
    // Writes elements 14 to 21 of the same row, so it must follow the fill(0) above.
    CountPlanExtent(f);
    // The floor's values of the text pages.
    auto& t = PrnKaiTmp[f];
    t.fill(0);
    // Settings kept as whole hundredths become real numbers: 2400 gives 24.0. The entries without
    // the division are taken over as they are.
    t[1] = KaiBasic[kBasicWallWeight] / 100.0f;
    t[2] = KaiBasic[kBasicWeightRC] / 100.0f;
    t[4] = KaiBasic[kBasicFinish];
    t[7] = KaiBasic[kBasicSteelBeamFactor] / 100.0f;
    t[8] = KaiBasic[kBasicBeamDepth];
    t[9] = KaiBasic[kBasicSubBeamWeight] / 100.0f;
    t[10] = KaiBasic[kBasicSeismicUpX] / 100.0f;
    t[11] = KaiBasic[kBasicSeismicUpY] / 100.0f;
    t[12] = KaiBasic[kBasicAddForceX];
    t[13] = KaiBasic[kBasicAddForceY];
    // The sign carries the light-concrete mark: a strength of 21 is stored as -21, so readers need
    // the absolute value.
    t[20] = KaiBasic[kBasicLightConcrete] == 1 ? -KaiBasic[kBasicFc] : KaiBasic[kBasicFc];
    // Counts findings and not floors: a floor with a raised factor and an additional force adds 2.
    if (f < top && (KaiBasic[kBasicSeismicUpX] > 100 || KaiBasic[kBasicSeismicUpY] > 100)) ++nUserEq;
    if (KaiBasic[kBasicAddForceX] != 0 || KaiBasic[kBasicAddForceY] != 0 || KaiBasic[kBasicWeight1] > 0)
        ++nUserEq;
}

// Works in three steps: the smallest axis rectangle around the used points and beam ends, its
// growth to take in moved points, then its size. Elements 14 to 17 receive the axis range, 18 and
// 19 the width and height, 20 and 21 the shift that brings the lowest position to 0.
void TReportEngine::CountPlanExtent(int f) {
    auto& w = PrnKaiWrk[f];
    const int nX = std::clamp<int>(JikuKaiNum[0], 0, kMaxAxis - 1);
    const int nY = std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1);
    auto xPos = [](int x) { return x <= 0 ? 0 : AxisCumPos[0][x]; };
    // Y measured from the last Y axis: row 1 holds axis nY - k at k.
    auto yPos = [nY](int y) { return AxisCumPos[1][std::clamp(nY - y, 0, 50)]; };
    // The range starts inside out, so the first used point sets both ends, and an upper end still
    // at -1 means that none was found.
    int x1 = nX + 1, x2 = -1, y1 = nY + 1, y2 = -1;
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& g = NodeInfo[x][y];
            bool used = g[kNodeState] != -1;
            int lx = x, ly = y;
            // Element 1 is the number of spans the beam covers. A beam from axis 2 over 3 spans
            // reaches axis 5, which is cut back to nX further down.
            if (const BeamRow* b = PlacedBeam(g[kNodeBeamX]); b && (*b)[0] >= 0) used = true, lx = x + (*b)[1];
            if (const BeamRow* b = PlacedBeam(g[kNodeBeamY]); b && (*b)[0] >= 0) used = true, ly = y + (*b)[1];
            if (!used) continue;
            x1 = std::min(x1, x), y1 = std::min(y1, y);
            x2 = std::max(x2, std::min(lx, nX)), y2 = std::max(y2, std::min(ly, nY));
        }
    }
    if (x2 < 0 || y2 < 0) {
        w[14] = w[15] = w[16] = w[17] = -1; // no used grid: the plans skip the floor
        return;
    }
    // Moved points may reach beyond the extent: it grows span by span.
    const int ux1 = x1, ux2 = x2, uy1 = y1, uy2 = y2;
    for (int x = ux1; x <= ux2; ++x) {
        for (int y = uy1; y <= uy2; ++y) {
            const GridPoint& g = NodeInfo[x][y];
            if (g[kNodeMoved] <= 0) continue;
            // With axes at 0, 4000 and 8000 and x2 at 1, a point moved from 4000 to 4500 lies
            // beyond the range, so x2 becomes 2.
            const int px = AxisCumPos[0][x] + g[kNodeMoveX];
            while (x2 < nX && xPos(x2) < px) ++x2;
            while (x1 > 0 && xPos(x1) > px) --x1;
            // Y positions fall as the axis index rises. The offset is therefore subtracted, and
            // the comparisons run the other way round from X.
            const int py = yPos(y) - g[kNodeMoveY];
            while (y2 < nY && yPos(y2) > py) ++y2;
            while (y1 > 0 && yPos(y1) < py) --y1;
        }
    }
    w[14] = x1, w[15] = x2, w[16] = y1, w[17] = y2;
    // Drawing size from the used axes, widened by the moved points.
    int minX = xPos(x1), maxX = xPos(x2);
    int minY = std::min(yPos(y1), yPos(y2)), maxY = std::max(yPos(y1), yPos(y2));
    // Goes over the widened extent, since the axes just added may carry moved points of their own.
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            const GridPoint& g = NodeInfo[x][y];
            if (g[kNodeMoved] <= 0) continue;
            const int px = xPos(x) + g[kNodeMoveX], py = yPos(y) - g[kNodeMoveY];
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    }
    w[18] = maxX - minX;
    w[19] = maxY - minY;
    // Added to a position, the shift makes the smallest one 0: a point at -500 gives a shift of
    // 500.
    w[20] = -minX;
    w[21] = -minY;
    // The Y extent as indices counted from the last Y axis.
    w[16] = nY - y2;
    // With nY = 4 and an extent from 0 to 3, elements 16 and 17 become 1 and 4. They replace the
    // plain indices stored above, so this must come last.
    w[17] = nY - y1;
}

// Fills two columns per job: 0 for the normal report, 1 for the standard report; JobFlag reads the
// one that applies. Column 0 is filled in a standard run too, because GetNextJob takes from it
// whether some jobs have data.
void TReportEngine::SetJobFlags() {
    for (auto& j : nPrnJob) j = {0, 0};
    const bool calc = ResultsValid(bRsltCalc, nModCalc);
    const bool str = ResultsValid(bRsltStr, nModStr);
    const bool mat = ResultsValid(bRsltMat, nModMat);
    bool subBeams = false, slabs = false;
    for (int i = 0; i <= nSubBeamList && i < kListCount; ++i) subBeams = subBeams || SubBeamList[i][0] != -1;
    for (int i = 0; i <= nSlabList && i < kListCount; ++i) slabs = slabs || SlabList[i].Mark[0] != -1;
    const bool beta = BetaOpt[kBetaKind] > 0 && BetaOpt[kBetaCaseDone] > 0;
    const bool snow = SnowOpt[kSnowKind] > 0 && SnowOpt[kSnowCaseDone] > 0;
    for (int job = 1; job <= kReportJobCount; ++job) {
        // The three limits nest: job 45 needs all three results, job 30 the first two, job 10 only
        // the first, and jobs 1 to 7 none. A skipped job keeps its 0.
        if (job >= 8 && !calc) continue;
        if (job >= 29 && !str) continue;
        if (job >= 42 && !mat) continue;
        if (!PrnItem[job] && !bStdReport) continue;
        int flag = 0;
        switch (job) {
        case 3: flag = PrnKaiSeen[7]; break;
        case 5: flag = PrnKaiSeen[1]; break;
        case 6: flag = subBeams; break;
        case 7: flag = PrnKaiSeen[3]; break;
        case 12: flag = slabs; break;
        case 19: flag = PrnKaiSeen[2]; break;
        case 20: flag = PrnKaiSeen[5]; break;
        case 21: flag = PrnKaiSeen[8]; break;
        case 30: flag = beta; break;
        case 31: case 33: case 45: flag = snow; break;
        case 38: flag = MatOpt[kMatEccentricity] == 1; break;
        case 39: flag = PrnItem[39]; break;
        case 47: flag = nMatWallCol > 0; break;
        case 48: flag = nMatWallBeam > 0; break;
        // Jobs of what this edition does not calculate: their writers print
        // a heading, which the normal report leaves out, and
        // 該当するデータが存在しない.  In the normal report that would be a
        // page without its section: they are left out there.
        case 15:
        case 18:
        case 35:
        case 36:
        case 44:
        case 46:
        case 53:
        case 54:
        case 55:
            flag = 0;
            break;
        // In a standard run column 0 stays 0 for jobs without a data test of their own; column 1
        // decides about them there.
        default: flag = bStdReport ? 0 : 1; break;
        }
        nPrnJob[job][0] = static_cast<int16_t>(flag);
    }
    // Column 1 starts from 1 and ignores the selection and the state of the results, apart from
    // job 39.
    for (int job = 0; job <= kReportJobCount; ++job) {
        int flag = 1;
        switch (job) {
        case 10: case 11: case 22: case 25: case 26: case 40: case 49: case 50: flag = 0; break;
        case 3: flag = PrnKaiSeen[7]; break;
        case 20: flag = PrnKaiSeen[5]; break;
        case 21: flag = PrnKaiSeen[8]; break;
        case 30:
            flag = BetaOpt[kBetaKind] != 0 && BetaOpt[kBetaCaseDone] != 0;
            break;
        case 38: flag = MatOpt[kMatEccentricity] != 0; break;
        // Takes over column 0, so job 39 follows its selection and the validity of the results in
        // the standard report too. The loop above must have run before.
        case 39: flag = nPrnJob[39][0]; break;
        default: break;
        }
        nPrnJob[job][1] = static_cast<int16_t>(flag);
    }
}

int TReportEngine::JobFlag(int nJob) const {
    // A job without a writer counts as switched off, whatever its flag says, so it never becomes
    // the first or the last job.
    if (nJob < 1 || nJob > kReportJobCount || !JobWriters[nJob]) return 0;
    return nPrnJob[nJob][bStdReport ? 1 : 0] == 1 ? 1 : 0;
}

int TReportEngine::GetPrnJob(int /*nPublic: preview and print are prepared alike*/) {
    // The limits are last indices, cut to the array sizes before anything is indexed with them.
    const int top = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
    const int nX = std::clamp<int>(JikuKaiNum[0], 0, kMaxAxis - 1);
    const int nY = std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1);
    // 1. Running positions and the floor levels of the elevations.
    for (auto& r : AxisCumPos) r.fill(0);
    double s = 0;
    // The running sum stays unrounded and only each position is rounded, so errors do not add up:
    // three spans of 1000.4 end at 3001 and not at 3000.
    for (int x = 1; x <= nX; ++x) AxisCumPos[0][x] = RoundInt(s += SpanLen[x]);
    s = 0;
    // Runs from the last Y axis backwards: with nY = 3, k = 1 takes span 3. CountPlanExtent relies
    // on this order.
    for (int k = 1; k <= nY; ++k) AxisCumPos[1][k] = RoundInt(s += SpanLen[kSpanRow + nY - k + 1]);
    PrnViewFrame1.fill(0);
    PrnViewFrame2.fill(0);
    double l1 = 0, l2 = 0;
    // Goes from the top floor, at 0 in element 51, down to floor 0. The first array corrects each
    // storey by half the levels of its floors: 3000 high, 200 above and 100 below give 2950. The
    // second holds the plain heights.
    for (int k = 1; k <= top; ++k) {
        const int lower = top - k; // the storey from floor lower to lower + 1
        const double h = SpanLen[kStoreyHeightBase + lower];
        l1 += h - KaiLevel[lower + 1] / 2.0 + KaiLevel[lower] / 2.0;
        l2 += h;
        PrnViewFrame1[51 + k] = RoundInt(l1);
        PrnViewFrame2[51 + k] = RoundInt(l2);
    }
    // 2. Per-floor statistics.
    UsedBar.fill(0);
    // CountFloor adds to these, so a second run without the reset would count twice.
    nUserEq = 0;
    nTopNodeLift = 0;
    PrnKaiSeen.fill(false);
    for (auto& r : PrnKaiWrk) r.fill(0);
    // The loop replaces the loaded floor, so the current one is noted for the way back.
    const int keep = nCurKai;
    for (int f = 0; f <= top; ++f) {
        DrawProgress(RoundInt((f + 1) * 100.0 / (top + 1)));
        LoadFloor(f, 1);
        CountFloor(f);
        for (int k = 0; k <= 30; ++k)
            if (PrnKaiWrk[f][k] > 0) PrnKaiSeen[k] = true;
    }
    // The loop ends with the top floor loaded, so no reload is needed if that was the current one.
    if (keep >= 0 && keep <= top && keep != top) LoadFloor(keep, 1);
    // 3. Bars of the wall lists.
    for (int i = 1; i <= nWallList1 && i < kWallList1Rows; ++i) {
        if (WallList1[i][0] <= 0) continue;
        // Elements 1 and 3 use the numbering with mixed sizes, whereas element 6 is a size index
        // by itself and is counted directly.
        TallyWallBar(WallList1[i][1], UsedBar);
        TallyWallBar(WallList1[i][3], UsedBar);
        if (WallList1[i][6] >= 0 && WallList1[i][6] < 15) ++UsedBar[WallList1[i][6]];
    }
    for (int i = 1; i <= nWallList2 && i < kWallList2Rows; ++i) {
        if (WallList2[i][0] <= 0) continue;
        TallyWallBar(WallList2[i][1], UsedBar);
        TallyWallBar(WallList2[i][3], UsedBar);
        if (WallList2[i][6] >= 0 && WallList2[i][6] < 15) ++UsedBar[WallList2[i][6]];
    }
    // 4. Drawing sizes.
    PrnPlanSize = 0;
    for (int f = 0; f <= top; ++f) PrnPlanSize = std::max(PrnPlanSize, PrnKaiWrk[f][19]);
    // Total height of the elevations: lowest floor position minus the top one, plus the highest
    // raised top point and the deepest base beam.
    PrnFrameSize1 = PrnViewFrame1[51 + top] - PrnViewFrame1[51] + nTopNodeLift + nMaxBaseBeamDepth;
    PrnFrameSize2 = PrnViewFrame2[51 + top] - PrnViewFrame2[51] + nTopNodeLift + nMaxBaseBeamDepth;
    // 5, 6. Job flags.
    LastJob = -1;
    LastPage = 0;
    SetJobFlags();
    // 7. Comments, read before the first and last job are known: the
    // chapters 12 (sections 8, 9) and 13 (section 10) print under headings
    // the normal report leaves out, so there they are printed only with a
    // comment to show, never as a page of empty rules without its section.
    if (ReadPrnComment) ReadPrnComment();
    if (!bStdReport) {
        const auto hasComment = [](int section) {
            return nCommentLine > 0 && nPrnComment[static_cast<std::size_t>(section)][1] > 0;
        };
        if (!hasComment(8) && !hasComment(9)) nPrnJob[56][0] = 0;
        if (!hasComment(10)) nPrnJob[57][0] = 0;
    }
    // If no job is flagged, first and LastJob both stay -1, and GetNextJob reports the end at
    // once.
    int first = -1;
    for (int j = 1; j <= kReportJobCount; ++j) {
        if (JobFlag(j) != 1) continue;
        if (first < 0) first = j;
        LastJob = j;
    }
    // 8. Report information and page texts.
    if (ReadReportInfo) {
        TReportInfo info;
        ReadReportInfo(info);
        strProjectName = info.strTitle;
    }
    int reason = 0;
    // The print run and the preview take the plain header, and the header
    // window of the print settings builds the same one, so that each shows
    // the pages exactly as they are printed.
    MakeReportHeader(false, HyoteiHeader, HyoteiFooter1, reason, HyoteiFooter2);
    strReason = ReportReasonText(reason);
    // 9. Grey fill.
    GrayColor = nGrayColor == 2   ? kv::RGBColor(128, 128, 128)
                : nGrayColor == 1 ? kv::RGBColor(211, 211, 211)
                                  : kv::RGBColor(245, 245, 245);
    // 10. The first general floor.
    PrnFirstKai = -1;
    // Looks below the top floor only; PrnFirstKai stays -1 if none of these floors has kind 1.
    for (int f = 0; f < top; ++f)
        if (KaiKind[f][kKaiKindFloor] == 1) {
            PrnFirstKai = f;
            break;
        }
    // 11.
    return first;
}

// ---------------------------------------------------------------------------
// Paging
// ---------------------------------------------------------------------------

int TReportEngine::GetNextJob(int LineSpace, int Th, int& nJob, int& y0) {
    (void)LineSpace;
    // The result is 2 when no job is left, 1 when the next job starts a new page and 0 when it
    // goes on at y0 on the same one. nJob changes only if a job was found.
    SetJobScale(nJob);
    int j = nJob + 1;
    for (; j <= LastJob; ++j)
        if (JobFlag(j) == 1) break;
    if (j > LastJob || j > kReportJobCount) return 2;
    nJob = j;
    // A need of 0 means that the job starts a new page whatever room is left.
    int need = 0;
    switch (j) {
    case 14: need = 10 * Th; break;
    case 15: case 18: case 31: case 35: case 36: case 44: case 45: case 46:
        // Without data such a job takes little room, so seven lines are enough to let it follow on
        // the page.
        if (nPrnJob[j][0] == 0) need = 7 * Th;
        break;
    case 19:
        if (nPrnJob[20][0] == 0) need = 7 * Th;
        break;
    default: break;
    }
    // With Th = 100 and the bottom at 6500, job 14 needs 1000: from 5000 it fits and starts at
    // 5200, from 6000 it goes to a new page.
    if (need > 0 && y0 + need < PrnBottom) {
        y0 += 2 * Th;
        return 0;
    }
    return 1;
}

void TReportEngine::SetJobScale(int nJob) {
    const bool frame = nJob == 24 || nJob == 29 || nJob == 30 || nJob == 31 || nJob == 34;
    const double scale = frame ? PrnScale2 : PrnScale1;
    // PrnScale1 and PrnScale2 are millimetres on paper per metre, so the division by 1000 gives
    // dots per millimetre of building: scale 10 at 20 dots per mm gives 0.2.
    PrnDrawScale = static_cast<float>(PaperScale * scale * PrnDotPerMm / 100.0 / 10.0);
    // A fixed 15 mm on paper, 300 dots at 20 dots per mm, whatever the drawing scale.
    PrnAxisGap1 = PrnAxisGap2 = RoundInt(3000.0 * PaperScale * 5 * PrnDotPerMm / 1000.0);
    PrnColScale = RoundInt(200.0 * PrnDrawScale);
}

int TReportEngine::PageOutCtr(int nJob, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y0, int x0) {
    SetJobScale(nJob);
    // Set anew for each page, since a writer may have left another font on the canvas.
    canvas.Font.Name = QStringLiteral("ＭＳ 明朝");
    // Preset to 1, the value of a finished job, so a job without a writer cannot hold up the run.
    int r = 1;
    if (nJob >= 1 && nJob <= kReportJobCount && JobWriters[nJob])
        r = JobWriters[nJob](canvas, nJob, x0, Tw, Th, LineSpace, y0);
    PrnPageOut(canvas, Th, Tw);
    // The total number of pages is known only here, once the writer of the last job reports that
    // it is done. PrnPageEnd comes after the totals are set.
    if (nJob == LastJob && r == 1) {
        LastPage = AllPage = CurPage;
        PrnPageEnd(canvas, Th, Tw);
    }
    return r;
}

void TReportEngine::SetPaperGeometry(int width, int height) {
    PaperScale = 1;
    PageLeft = PageTop = 0;
    PageRight = width;
    PageBottom = height;
    // Needs PrnDotPerMm, so LayOutPage sets it first. The left and top margins follow the
    // settings; the right and bottom ones are fixed at 15 mm.
    PrnLeft = RoundInt(nLeftMargin * PrnDotPerMm);
    PrnTop = RoundInt(nTopMargin * PrnDotPerMm);
    PrnRight = PageRight - RoundInt(15 * PrnDotPerMm);
    PrnBottom = PageBottom - RoundInt(15 * PrnDotPerMm);
    HeaderLeft = RoundInt(10 * PrnDotPerMm);
}

void TReportEngine::SetPrnFont(kv::TCanvas& canvas, int nSize, int& Tw, int& Th) const {
    // SetClassFont takes the height before the width, the reverse of this method's own parameters.
    SetClassFont(canvas, nSize, nFontSize, nSmallFontSize, Th, Tw);
}

void TReportEngine::SetPrnFontName(kv::TCanvas& canvas, int flag) {
    canvas.Font.Name = flag == 1 ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("ＭＳ 明朝");
}

void TReportEngine::SetTextCell(kv::TCanvas& canvas, int& Tw, int& Th, int& LineSpace) {
    canvas.Font.Name = FontName.isEmpty() ? QStringLiteral("ＭＳ 明朝") : FontName;
    // The font name must be set before this call, and the cell size it returns is what
    // SetLineMetrics works with next.
    SetPrnFont(canvas, 0, Tw, Th);
    SetLineMetrics(Th, Tw, nLineSpace, nFontSize, GetLineScale(nNormalLine), GetLineScale(nBoldLine), LineSpace);
}

void TReportEngine::LayOutPage(int width, int height, int dpi, double dotsPerMm) {
    // Without a usable resolution 600 dpi is assumed, which gives 600 / 25.4 or about 23.6 dots
    // per mm if that value is missing as well.
    PrnDpi = dpi > 0 ? dpi : 600;
    PrnDotPerMm = static_cast<float>(dotsPerMm > 0 ? dotsPerMm : PrnDpi / 25.4);
    SetPaperGeometry(width, height);
    // A point is 1/72 inch: 9 pt at 600 dpi make 75 dots, 7 pt make 58.
    PrnTextHeight = RoundInt(nFontSize * PrnDpi / 72.0);
    PrnSmallTextHeight = RoundInt(nSmallFontSize * PrnDpi / 72.0);
}

QStringList& TReportEngine::ContentsList() {
    // Hands out the engine's own list and not a copy, so entries the caller adds or clears change
    // the contents of this run.
    return PageIndexList;
}

} // namespace kvw2
