#pragma once
// Shared pieces of the report chapter "11 保有水平耐力": the floor range of
// the ultimate-capacity model, the named elements of its story results, the
// loading cases, the number formats of its tables and their row paging.
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "ultimate/ExResults.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

namespace kv6 {
class TPrintForm;
}

namespace kv6::exrep {

// RsltEx elements of story f (the storey between level f and f + 1); the
// level values 21..25 belong to level f + 1.
inline constexpr int kWeight = 0;        // weight carried by the storey (kN)
inline constexpr int kFes = 2;
inline constexpr int kDs = 3;
inline constexpr int kQud = 4;           // kN
inline constexpr int kQun = 5;           // kN
inline constexpr int kFrameRanks = 6;    // 6..9: column and girder strengths of rank A..D (kN)
inline constexpr int kSecondRanks = 10;  // 10..13: braces (steel) or walls of rank A..D (kN)
inline constexpr int kFrameSum = 15;     // kN
inline constexpr int kSecondSum = 16;    // kN
inline constexpr int kTotalSum = 17;     // kN
inline constexpr int kBeta = 18;         // beta_u
inline constexpr int kColumnMoments = 19; // sum of Mpc at level f (kN m)
inline constexpr int kGirderMoments = 20; // sum of min(1.5 Mpb, 1.3 Mpp) at level f (kN m)
inline constexpr int kLoad = 21;         // + 3 state: external force of level f + 1 (kN)
inline constexpr int kDisp = 22;         // + 3 state: absolute displacement of level f + 1 (cm)
inline constexpr int kAiComputed = 23;
inline constexpr int kQu = 31;           // kN
inline constexpr int kAiUsed = 33;
// States of the level values: the ultimate (capacity) step and the Ds step.
inline constexpr int kStateUltimate = 0;
inline constexpr int kStateDs = 1;
// RsltEx3 integers of a run.
inline constexpr int kReason = 0;        // 3 drift limit, 4 shear failure, 5 step limit, else stiffness drop
inline constexpr int kLastStep = 1;      // the Ds state
inline constexpr int kUltimateStep = 2;
inline constexpr int kElasticStep = 4;   // first hinge: the elastic limit
inline constexpr int kDriftElastic = 7;  // largest storey drift angle 1/n at those steps
inline constexpr int kDriftUltimate = 8;
inline constexpr int kDriftLast = 10;
// QDTable columns of a level row (the storey below the level).
inline constexpr int kQDShear = 0;       // kN
inline constexpr int kQDDrift = 1;       // cm
inline constexpr int kQDAngle = 2;       // reciprocal of the drift angle

inline int Base() {
    return std::clamp<int>(nExStep, 0, std::max(TopFloor(), 0));
}
// Highest general storey, kept within the model's storeys.
inline int TopStory() {
    return std::clamp<int>(nExTop, Base(), std::max(Base(), std::max(TopFloor(), 0) - 1));
}
inline QString FloorName(int f) {
    return f >= 0 && f < kMaxFloor ? JikuKaiName[static_cast<size_t>(kFloorNameBase + f)] : QString();
}
inline bool Nodal() {
    return AddCond[kAddMethod] == 3;
}
inline bool SteelBuilding() {
    return nOptA == 0;
}
inline bool GeneralFloor(int f) {
    return f >= 0 && f < kMaxFloor && KaiKind[static_cast<size_t>(f)][kKaiKindFloor] == 1;
}
inline const std::array<float, kExStoryValues>& Story(int f, int d, int s) {
    return RsltEx[static_cast<size_t>(std::clamp(f, 0, kMaxFloor - 1))][static_cast<size_t>(d)]
                 [static_cast<size_t>(s)];
}
inline int Summary(int d, int s, int i) {
    return RsltEx3[static_cast<size_t>(d)][static_cast<size_t>(s)][static_cast<size_t>(i)];
}
// QDTable value of (step, level); 0 outside the table.
inline float QD(int d, int s, int step, int level, int c) {
    const QDTable& t = ExQDTable(d, s);
    if (step < 0 || static_cast<size_t>(step) >= t.size()) return 0.0f;
    const auto& row = t[static_cast<size_t>(step)];
    if (level < 0 || static_cast<size_t>(level) >= row.size()) return 0.0f;
    return row[static_cast<size_t>(level)][static_cast<size_t>(c)];
}

// kv::Round and kv::Trunc, but 0 for an infinite value as for one that is
// no number.
inline int Round(double v) {
    return std::isfinite(v) ? kv::Round(v) : 0;
}
inline int Trunc(double v) {
    return std::isfinite(v) ? kv::Trunc(v) : 0;
}
inline QString Int(const char* format, double v) {
    return QString::asprintf(format, Round(v));
}
inline QString Real(const char* format, double v) {
    return QString::asprintf(format, std::isfinite(v) ? v : 0.0);
}

// Loading case i: 0 X+, 1 X-, 2 Y+, 3 Y-.
inline int CaseDir(int i) {
    return i / 2;
}
inline int CaseSign(int i) {
    return i % 2;
}
inline QString CaseCaption(int d, int s) {
    return (d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向")) +
           (s == 0 ? QStringLiteral("（正荷重時）") : QStringLiteral("（負荷重時）"));
}

// Member group names: kind 0 columns and girders (FA..FD), 1 braces
// (BA..BC), 2 walls (WA..WD); "-" for an index outside the list.
inline QString RankName(int kind, int index) {
    static const char* const kNames[3][4] = {{"FA", "FB", "FC", "FD"}, {"BA", "BB", "BC", nullptr},
                                             {"WA", "WB", "WC", "WD"}};
    if (kind < 0 || kind > 2 || index < 0 || index > 3 || !kNames[kind][index]) return QStringLiteral("-");
    return QString::fromLatin1(kNames[kind][index]);
}

inline const QString kNoData = QStringLiteral("該当するデータが存在しない");

// Rows rows[PrnDone..] of a table from y0, each after y0 += pitch; a row
// whose lines reach below y0 + pitch + depth.  Rows that would pass the
// bottom go on the next page (one row at least on every page).  Returns 1
// when the last row is printed, else -1 with PrnDone the rows done.
int ExTableRows(TPrintForm& form, int& y0, int pitch, int depth, int rows,
                const std::function<void(int)>& row);

} // namespace kv6::exrep
