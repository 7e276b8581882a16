// The required ultimate lateral strength of a push-over case: the Ds-state
// forces of the members by story and rank, the group ranks and Ds of every
// story, Qud and Qun, the comparison with the ultimate lateral strength Qu
// and the equivalent yield drift of every story.
#include "ultimate/RequiredStrength.h"

#include "model/CheckMessages.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "ultimate/ExResults.h"
#include "ultimate/MemberRanks.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/TheCalcStr.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace kv6 {

namespace {

// RsltEx elements of a story.
constexpr int kQunWeight = 0;
constexpr int kQunFes = 2;
constexpr int kQunDs = 3;
constexpr int kQunQud = 4;
constexpr int kQunQun = 5;
constexpr int kQunFrame = 6;  // 6 + rank
constexpr int kQunBrace = 10; // 10 + rank
constexpr int kQunSumF = 15;
constexpr int kQunSumB = 16;
constexpr int kQunSum = 17;
constexpr int kQunBeta = 18;
constexpr int kQunColumnMoments = 19;
constexpr int kQunAi = 23;
constexpr int kQunQu = 31;
constexpr int kQunQuDs = 32;
constexpr int kQunAiUsed = 33;
constexpr int kQunYieldDrift = 34;

// AddCond2 tables of directly given values per story (x 100).
constexpr int kQunTableAi = 1;
constexpr int kQunTableDs = 2;

constexpr int kMsgDsZero = 1104;
constexpr int kMsgAiZero = 1105;
constexpr int kMsgAiGiven = 1128;
constexpr int kMsgDsGiven = 1129;
constexpr int kMsgQuBelow = 1150; // + 2d + s

// Member items.
constexpr int kQunKind = 0;
constexpr int kQunSteel = 1;
constexpr int kQunColInWall = 4;    // + d
constexpr int kQunColAngle = 7;     // plan angle, 0.01 degree
constexpr int kQunColShape = 18;    // steel: 2 square tube
constexpr int kQunColRank = 34;     // + d
constexpr int kQunColRankUsed = 36; // + d
constexpr int kQunBraceKind = 9;
constexpr int kQunWallSpan = 12;
constexpr int kQunBraceSpan = 13;
constexpr int kQunOnWall = 14;
constexpr int kQunGirderRank = 42;
constexpr int kQunBraceRank = 46; // + diagonal; the wall's rank too

constexpr double kQunNoForce = 0.001;

int QunRank(int r) {
    return std::clamp(r, kRankA, kRankD);
}

float QunCond2(int i) {
    return std::bit_cast<float>(CalcCond2[size_t(i)]);
}

void SetQunCond2(int i, float v) {
    CalcCond2[size_t(i)] = std::bit_cast<int32_t>(v);
}

double QunRadians(double deg) {
    return deg * std::numbers::pi / 180.0;
}

// Ds of steel stories: [frame group][h].
constexpr float kSteelDs[4][7] = {
    {0.25f, 0.25f, 0.3f, 0.35f, 0.3f, 0.35f, 0.4f},
    {0.3f, 0.3f, 0.3f, 0.35f, 0.3f, 0.35f, 0.4f},
    {0.35f, 0.35f, 0.35f, 0.4f, 0.35f, 0.4f, 0.45f},
    {0.4f, 0.4f, 0.45f, 0.5f, 0.4f, 0.45f, 0.5f},
};
// Ds of RC stories: [frame group][wall group][beta band - 1].
constexpr float kConcreteDs[4][4][3] = {
    {{0.3f, 0.35f, 0.4f}, {0.35f, 0.4f, 0.45f}, {0.35f, 0.4f, 0.5f}, {0.4f, 0.45f, 0.55f}},
    {{0.35f, 0.4f, 0.45f}, {0.35f, 0.4f, 0.45f}, {0.35f, 0.45f, 0.5f}, {0.4f, 0.5f, 0.55f}},
    {{0.4f, 0.45f, 0.45f}, {0.45f, 0.45f, 0.5f}, {0.4f, 0.45f, 0.5f}, {0.45f, 0.5f, 0.55f}},
    {{0.45f, 0.5f, 0.55f}, {0.45f, 0.5f, 0.55f}, {0.45f, 0.5f, 0.55f}, {0.45f, 0.5f, 0.55f}},
};
constexpr float kSrcDsReduction = 0.05f;

// The story's sums, betaU and group ranks; false when the story carries no
// force (nothing is changed then).
bool QunStoryGroups(int d, int s, int f, bool concrete) {
    auto& e = RsltEx[size_t(f)][size_t(d)][size_t(s)];
    const bool withD = AddCond[kAddDRank] == 1;
    const double sumF = double(e[6]) + e[7] + e[8] + (withD ? e[9] : 0.0f);
    const double sumB = double(e[10]) + e[11] + e[12] + (concrete && withD ? e[13] : 0.0f);
    const double sum = sumF + sumB;
    if (sum < kQunNoForce) return false;
    const double beta = std::max(0.0, sumB / sum);
    e[kQunSumF] = static_cast<float>(sumF);
    e[kQunSumB] = static_cast<float>(sumB);
    e[kQunSum] = static_cast<float>(sum);
    e[kQunBeta] = static_cast<float>(beta);
    int frame = StoryGroupRank(e[6], e[8], sumF);
    if (withD && e[9] > 0.1f) frame = kRankD;
    int brace = StoryGroupRank(e[10], e[12], sumB);
    if (concrete && withD && e[13] > 0.1f) brace = kRankD;
    auto& g = RsltEx2[size_t(f)][size_t(d)][size_t(s)];
    g[0] = static_cast<int16_t>(frame);
    g[1] = static_cast<int16_t>(brace);
    return true;
}

} // namespace

int StoryGroupRank(double forceA, double forceC, double sum) {
    if (sum <= kQunNoForce) return kRankA;
    if (forceA / sum > 0.4999 && forceC / sum < 0.2) return kRankA;
    if (forceC / sum >= 0.5) return kRankC;
    return kRankB;
}

int BetaBand(double betaU) {
    if (betaU < 0.3001) return 1;
    if (betaU < 0.7001) return 2;
    return 3;
}

float SteelStoryDs(int frameRank, int braceRank, double betaU) {
    int h = 0;
    if (!(braceRank == kRankA && betaU <= 0.1)) {
        h = BetaBand(betaU);
        if (braceRank == kRankC) h += 3;
    }
    return kSteelDs[QunRank(frameRank)][h];
}

float ConcreteStoryDs(int frameRank, int wallRank, double betaU, bool src) {
    const float ds = kConcreteDs[QunRank(frameRank)][QunRank(wallRank)][BetaBand(betaU) - 1];
    return src ? ds - kSrcDsReduction : ds;
}

float StoryYieldDrift(int d, int s, int f) {
    const int last = RsltEx3[size_t(d == 1)][size_t(s == 1)][1];
    if (last < 1) return 0.0f;
    const bool dirY = d == 1, negative = s == 1;
    const int row = f + 1;
    double area = 0, q0 = 0, x0 = 0;
    for (int t = 1; t <= last; ++t) {
        const double q = GetQDValue(dirY, negative, t, row, 0);
        const double x = GetQDValue(dirY, negative, t, row, 1);
        area += (x - x0) * (q + q0) / 2.0;
        q0 = q;
        x0 = x;
    }
    if (std::fabs(q0) <= kQunNoForce) return 0.0f;
    const double drift = 2.0 * x0 - 2.0 * area / q0;
    return std::isfinite(drift) ? static_cast<float>(drift) : 0.0f;
}

float TTheCalcStr::YieldDrift(int nDir, int nLoad, int nKai) const {
    return StoryYieldDrift(nDir, nLoad, nKai);
}

void TTheCalcStr::DsOfS(int xy, int nLoad, int nKai) {
    const int d = xy == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0;
    if (nKai < 0 || nKai >= kMaxFloor || !QunStoryGroups(d, s, nKai, false)) return;
    auto& e = RsltEx[size_t(nKai)][size_t(d)][size_t(s)];
    const auto& g = RsltEx2[size_t(nKai)][size_t(d)][size_t(s)];
    e[kQunDs] = SteelStoryDs(g[0], g[1], e[kQunBeta]);
}

void TTheCalcStr::DsOfRC(int xy, int nLoad, int nKai) {
    const int d = xy == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0;
    if (nKai < 0 || nKai >= kMaxFloor || !QunStoryGroups(d, s, nKai, true)) return;
    auto& e = RsltEx[size_t(nKai)][size_t(d)][size_t(s)];
    const auto& g = RsltEx2[size_t(nKai)][size_t(d)][size_t(s)];
    e[kQunDs] = ConcreteStoryDs(g[0], g[1], e[kQunBeta], KaiKind[size_t(nKai)][kKaiKindFraming] == 2);
}

// The frame pass of one case of CalcQun: its stories, the column file it
// writes the ranks used back into and the largest girder rank at each node.
struct TTheCalcStr::TQunPass {
    int d = 0, s = 0, n = 0, first = 0, lastStory = 0;
    bool method3 = false;
    double sign = 1.0;
    kv::TBinaryFile cols;
    QString colName;
    int colBytes = 0;
    std::vector<int> nodeRank;
    // Levels where a square tube's end moment was summed for the
    // column-to-girder strength ratio.
    std::vector<bool> ratioLevel;

    auto& Story(int f) const { return RsltEx[size_t(f)][size_t(d)][size_t(s)]; }
    int& Node(int p, int k) {
        return nodeRank[size_t(std::clamp(p, 0, kMaxAxis - 1)) * size_t(n + 1) + size_t(std::clamp(k, 0, n))];
    }
    void AddFrame(int f, int rank, double h) const {
        if (f < 0 || f >= n) return;
        auto& e = Story(f);
        e[size_t(kQunFrame + QunRank(rank))] += static_cast<float>(h);
        if (method3) {
            e[kQunQu] += static_cast<float>(sign * h);
            e[kQunQuDs] += static_cast<float>(sign * h);
        }
    }
    void AddBrace(int f, int rank, double h) const {
        auto& e = Story(f);
        e[size_t(kQunBrace + QunRank(rank))] += static_cast<float>(h);
        if (method3) {
            e[kQunQu] += static_cast<float>(sign * h);
            e[kQunQuDs] += static_cast<float>(sign * h);
        }
    }
};

int TTheCalcStr::CalcQun(int nDir, int nLoad) {
    TQunPass q;
    q.d = nDir == 1 ? 1 : 0, q.s = nLoad == 1 ? 1 : 0;
    const int d = q.d, s = q.s;
    const bool dirY = d == 1;
    q.n = pushmodel::Top();
    const int n = q.n;
    if (n < 1) return 1;
    q.first = std::clamp<int>(nExStep, 0, n - 1);
    q.lastStory = std::clamp<int>(nExTop, q.first, n - 1);
    q.method3 = AddCond[kAddMethod] == 3;
    q.sign = s == 1 ? -1.0 : 1.0;
    // The sums are gathered anew on every call; the column moments are
    // those of the joints at level f, so the top level has a sum too.
    for (int f = 0; f <= n; ++f) {
        auto& e = q.Story(f);
        if (f < n) std::fill(e.begin() + kQunFrame, e.begin() + kQunBrace + 4, 0.0f);
        e[kQunColumnMoments] = 0.0f;
    }

    q.cols.SetCheck(kv::TIOCheck::Raise);
    q.colName = WorkFileName(s == 0 ? kW62ExColumn : kW72ExColumnCopy);
    q.cols.OpenUpdate(q.colName);
    q.colBytes = std::max<int>(nExColSize, TExColRec::Bytes(bExSRC));
    q.nodeRank.assign(size_t(kMaxAxis) * size_t(n + 1), 0);
    q.ratioLevel.assign(size_t(n + 1), false);

    for (int frame = FirstFrame(dirY); frame <= LastFrame(dirY); ++frame) {
        if (frame < 0 || frame >= kFrameCount) continue;
        if (AddCond[kAddMethod] == 0 && ExFrameSel[size_t(frame)] >= 1) continue;
        if (LoadFrame(frame) == 0) continue;
        ReadWorkEx(s == 1);
        QunNodeRanks(q);
        QunColumns(q);
        QunBracesAndWalls(q);
    }
    if (!q.cols.Close()) workfile::WriteFailed(q.colName);
    // A level without square tube columns (every level when the ratio
    // calculation is off) has no column sum: not computed, never 0.
    for (int f = 0; f <= n; ++f)
        if (!q.ratioLevel[size_t(f)]) q.Story(f)[kQunColumnMoments] = -1.0f;

    bool below = false;
    if (!QunStories(q, below)) return 0;
    if (below) AddCheckMessage(kMsgQuBelow + 2 * d + s, -1, -1, -1, -1);
    if (AddCond[kAddDirectAi] == 1) AddCheckMessage(kMsgAiGiven, -1, -1, -1, -1);
    if (AddCond[kAddDirectDs] == 1) AddCheckMessage(kMsgDsGiven, -1, -1, -1, -1);
    return 1;
}

// The largest rank of the girders meeting each node.
void TTheCalcStr::QunNodeRanks(TQunPass& q) {
    const int n = q.n, first = q.first;
    const int last = LastPosition();
    std::fill(q.nodeRank.begin(), q.nodeRank.end(), -1);
    for (int p = 0; p <= last; ++p)
        for (int k = first + 1; k <= n; ++k) {
            const FrameNode& cell = FrameData[size_t(p)][size_t(k)];
            const int entry = cell[kFrameBeam];
            if (entry < 0 || cell[kFrameCanti] != 0 || entry >= static_cast<int>(WorkBeamEx.size())) continue;
            const WorkForBeamEx& w = WorkBeamEx[size_t(entry)];
            if (w.Data[kQunOnWall] >= 1) continue;
            const int r = w.Data[kQunGirderRank];
            for (const int at : {p, p + cell[kFrameBeamLen]}) q.Node(at, k) = std::max(q.Node(at, k), r);
        }
}

// Columns: the forces by rank, the rank used written back.
void TTheCalcStr::QunColumns(TQunPass& q) {
    const int d = q.d, n = q.n, first = q.first, lastStory = q.lastStory;
    const int last = LastPosition();
    for (int p = 0; p <= last; ++p)
        for (int k = first; k <= lastStory; ++k) {
            const FrameNode& cell = FrameData[size_t(p)][size_t(k)];
            const int entry = cell[kFrameColumn];
            if (entry < 0 || entry >= static_cast<int>(WorkColEx.size())) continue;
            WorkForColEx& w = WorkColEx[size_t(entry)];
            if (w.Data[size_t(kQunColInWall + d)] >= 1) continue;
            const int len = std::max(1, cell[kFrameColumnLen]);
            const int topLevel = std::min(k + len, n);
            int r = w.Data[size_t(kQunColRank + d)];
            if (DirectColumnRank(w, d) < 0) r = std::max({r, q.Node(p, k), q.Node(p, topLevel)});
            r = QunRank(r);
            const auto R = [&](int i) { return static_cast<double>(w.Rslt[size_t(i)]); };
            double h = R(181 + d);
            if (w.Data[kQunColAngle] != 0) h *= std::cos(QunRadians(w.Data[kQunColAngle] * 0.01));
            if (const double a = R(98 + d); std::fabs(a) > 0.01)
                h = std::cos(a) * h + std::sin(a) * R(183 + d);
            for (int f = k; f < topLevel; ++f) q.AddFrame(f, r, h);
            w.Data[size_t(kQunColRankUsed + d)] = static_cast<int16_t>(r);
            const int record = cell[kFrameColumnNumber];
            if (record < 1) workfile::BadNumber(q.colName);
            q.cols.Seek(int64_t(record - 1) * q.colBytes);
            q.cols.WriteInt16s(std::span<const int16_t>(w.Data.data(), 95));
            // Steel square tubes of the column-to-girder strength check:
            // the Ds-state end moments of the rigid ends, each to the
            // level of its joint (bottom end level k, top end the level
            // on top), where the girder and panel sums of that joint are.
            if (w.Data[kQunKind] == kQunSteel && w.Data[kQunColShape] == 2 &&
                AddCond[kAddStrengthRatios] == 1) {
                if (w.Data[size_t(9 + 4 * d)] == 0) {
                    q.Story(k)[kQunColumnMoments] += w.Rslt[size_t(71 + 4 * d)];
                    q.ratioLevel[size_t(k)] = true;
                }
                if (w.Data[size_t(8 + 4 * d)] == 0) {
                    q.Story(topLevel)[kQunColumnMoments] += w.Rslt[size_t(73 + 4 * d)];
                    q.ratioLevel[size_t(topLevel)] = true;
                }
            }
        }
}

// Braces and walls.
void TTheCalcStr::QunBracesAndWalls(TQunPass& q) {
    const int first = q.first, lastStory = q.lastStory;
    const int last = LastPosition();
    for (int p = 0; p <= last; ++p)
        for (int k = first; k <= lastStory; ++k) {
            const FrameNode& cell = FrameData[size_t(p)][size_t(k)];
            const int entry = cell[kFrameBeam];
            if (entry < 0 || cell[kFrameCanti] != 0 || entry >= static_cast<int>(WorkBeamEx.size())) continue;
            const WorkForBeamEx& w = WorkBeamEx[size_t(entry)];
            const auto R = [&](int i) { return static_cast<double>(w.Rslt[size_t(i)]); };
            if (w.Data[kQunBraceKind] != -1 && w.Data[kQunBraceSpan] > 0) {
                if (std::fabs(R(93)) > kQunNoForce)
                    q.AddBrace(k, w.Data[kQunBraceRank], -std::cos(R(65)) * R(93));
                if (std::fabs(R(94)) > kQunNoForce)
                    q.AddBrace(k, w.Data[kQunBraceRank + 1], std::cos(R(66)) * R(94));
            } else if (w.Data[kQunWallSpan] > 0) {
                double h = R(95);
                if (const double a = R(72); std::fabs(a) > 0.01)
                    h = std::cos(a) * R(95) + std::sin(a) * R(96);
                // Walls count in the story sums only; Qu of the nodal
                // distribution takes the braces' forces.
                q.Story(k)[size_t(kQunBrace + QunRank(w.Data[kQunBraceRank]))] += static_cast<float>(h);
            }
        }
}

// Ds, Ai, Qud, Qun and the yield drift of every story of the case; below
// set when a Qun exceeds its Qu.  False when a directly given Ds or Ai is 0.
bool TTheCalcStr::QunStories(TQunPass& q, bool& below) {
    const int d = q.d, s = q.s, first = q.first, lastStory = q.lastStory;
    for (int f = first; f <= lastStory; ++f) {
        auto& e = q.Story(f);
        if (s == 1) {
            for (int k = kQunFrame; k < kQunBrace + 4; ++k) e[size_t(k)] = -e[size_t(k)];
            const auto& p = RsltEx[size_t(f)][size_t(d)][0];
            for (const int k : {0, 1, 2, kQunAi}) e[size_t(k)] = p[size_t(k)];
        }
        if (KaiKind[size_t(f)][kKaiKindFraming] != 0)
            DsOfRC(d, s, f);
        else
            DsOfS(d, s, f);
        if (AddCond[kAddDirectDs] == 1) {
            const int32_t v = AddCond2[kQunTableDs][size_t(f)][size_t(d)];
            if (v < 1) {
                AddCheckMessage(kMsgDsZero, -1, -1, -1, f);
                return false;
            }
            e[kQunDs] = v * 0.01f;
        }
        if (AddCond[kAddDirectAi] == 1) {
            const int32_t v = AddCond2[kQunTableAi][size_t(f)][size_t(d)];
            if (v < 1) {
                AddCheckMessage(kMsgAiZero, -1, -1, -1, f);
                return false;
            }
            e[kQunAiUsed] = v * 0.01f;
        } else {
            e[kQunAiUsed] = e[kQunAi];
        }
        e[kQunQud] = static_cast<float>(AddCond[kAddC0] * 0.01 * GlobalOpt[kOptZoneFactor] * 0.001 *
                                        e[kQunWeight] * e[kQunAiUsed]);
        e[kQunQun] = e[kQunFes] * e[kQunDs] * e[kQunQud];
        if (AddCond[kAddDRank] == 0) e[kQunQu] -= e[9] + e[13];
        if (e[kQunQun] > e[kQunQu]) below = true;
        SetQunCond2(kCond2DsMin, std::min(QunCond2(kCond2DsMin), e[kQunDs]));
        SetQunCond2(kCond2DsMax, std::max(QunCond2(kCond2DsMax), e[kQunDs]));
        e[kQunYieldDrift] = YieldDrift(d, s, f);
    }
    return true;
}

} // namespace kv6
