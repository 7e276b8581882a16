// Member ranks of the RC and SRC columns, RC girders and shear walls of the
// frames of one direction in the Ds state of one push-over case, written
// back into the member files of the loading sign.
#include "ultimate/MemberRanks.h"

#include "model/CheckMessages.h"
#include "model/Queries.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/TheCalcRC.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace kv6 {

namespace {

// Data of a member record.
constexpr int kRankKind = 0; // 0 RC, 1 steel, 2 SRC
constexpr int kRankSteel = 1;
constexpr int kRankSRC = 2;
constexpr int kRankHinged = 2; // Ds-state end or failure state: the last break passed

// Column items.
constexpr int kColInWall = 4;      // + d: part of a wall panel in direction d
constexpr int kColDirectRank = 16; // tens X, units Y
constexpr int kColFc = 32;
constexpr int kColRank = 34;                    // + d
constexpr int kColRankCopy = 36;                // + d
constexpr int kColDsEnds = 60;                  // + 2d, + 2d + 1
// The three bases are two apart to leave room for d: direction Y reads items 65, 67 and 69.
constexpr int kColDsFailures[3] = {64, 66, 68}; // + d: shear, axial tension, axial compression

// Girder entry items.
constexpr int kEntryWallSpan = 12;
constexpr int kEntryOnWall = 14;
constexpr int kEntryDirectRank = 19;
constexpr int kEntryFc = 40;
constexpr int kEntryGirderRank = 42;
constexpr int kEntryWallRank = 46;
constexpr int kEntryDsEndA = 63;
constexpr int kEntryDsEndB = 64;
constexpr int kEntryDsShearState = 65;
constexpr int kEntryWallDsFailure = 69;

// Check messages of a rank D member; + 2d + s.
constexpr int kMsgRankDGirder = 1130;
// The message bases are four apart, one code for each direction and sign: a column in Y under
// negative loading gives 1134 + 2 + 1 = 1137.
constexpr int kMsgRankDColumn = 1134;
constexpr int kMsgRankDWall = 1138;
constexpr int kMsgRankDSrcColumn = 1142;

// A Ds-state shear at or below this (kN) gives no margin.
constexpr double kNoShear = 0.001;

// The highest partial rank when the ratio is infinite, else the first
// bound the ratio stays below.
int RankBelow(const std::optional<double>& r, std::initializer_list<double> bounds) {
    // The comparison is strict, so a ratio equal to a bound takes the next rank: with bounds 0.35,
    // 0.45 and 0.55, a ratio of 0.45 gives 2. A missing ratio gives the number of bounds, here 3,
    // the worst result.
    int rank = 0;
    if (!r) return static_cast<int>(bounds.size());
    for (const double b : bounds) {
        if (*r < b) return rank;
        ++rank;
    }
    return rank;
}

bool RankColumnFailed(const WorkForColEx& w, int d) {
    for (const int at : kColDsFailures)
        if (w.Data[size_t(at + d)] == kRankHinged) return true;
    return false;
}

// The shear margin |Qsu / Q|, 0 when the shear is no force.
double RankShearMargin(double strength, double shear) {
    // Zero here stands for "no margin", not for a failure. The callers test the shear against
    // kNoShear themselves before they compare the margin with a limit.
    if (std::fabs(shear) <= kNoShear) return 0.0;
    const std::optional<double> m = RankRatio(strength, shear);
    return m ? std::fabs(*m) : 0.0;
}

// tau / Fc of a shear Q (kN) over an area (cm2) and a concrete strength Fc
// (N/mm2): |Q| x 1000 / area / (Fc x 100).
std::optional<double> RankStressOverFc(double q, double area, double fc) {
    // With Q = 300 kN, an area of 3000 cm2 and Fc = 24, tau is 300000 / 3000 = 100 and the ratio
    // 100 / 2400 = 0.042. A zero area or a zero Fc yields no ratio, which the shear rank functions
    // turn into their worst rank.
    const std::optional<double> tau = RankRatio(std::fabs(q) * 1000.0, area);
    if (!tau) return std::nullopt;
    return RankRatio(*tau, fc * 100.0);
}

} // namespace

// The limit is that of float, not double, because StoredRatio narrows the result for the member
// record. A zero divisor, a NaN and an overflow all come back as no value.
std::optional<double> RankRatio(double num, double den) {
    if (den == 0.0) return std::nullopt;
    const double r = num / den;
    if (!std::isfinite(r) || std::fabs(r) > std::numeric_limits<float>::max()) return std::nullopt;
    return r;
}

// A stored 0 can therefore mean a missing ratio. The rank has to be taken from the optional value,
// since 0 would pass as the best one.
float StoredRatio(const std::optional<double>& r) {
    return r ? static_cast<float>(*r) : 0.0f;
}

// Each bound belongs to the worse rank: 2.5 gives 1 and 2.0 gives 2.
int RcColumnSpanRank(double h0D) {
    if (h0D > 2.5) return 0;
    if (h0D > 2.0) return 1;
    return 2;
}

int RcColumnAxialRank(const std::optional<double>& sigmaFc) {
    return RankBelow(sigmaFc, {0.35, 0.45, 0.55});
}

// Takes percent, while the record holds a plain ratio that the caller multiplies by 100. Exactly
// 0.8 gives 1 and exactly 1.0 gives 2.
int RcColumnBarRank(double ptPercent) {
    if (ptPercent < 0.8) return 0;
    if (ptPercent >= 1.0) return 2;
    return 1;
}

int RcColumnShearRank(const std::optional<double>& tauFc) {
    return RankBelow(tauFc, {0.1, 0.125, 0.15});
}

// Ends at 2 even without a ratio; RankRcWall sets rank D from the failure state or the shear
// margin instead.
int RcWallShearRank(const std::optional<double>& tauFc) {
    if (!tauFc) return 2;
    if (*tauFc < 0.2) return 0;
    if (*tauFc >= 0.25) return 2;
    return 1;
}

// Two bounds give the ranks 0 to 2, so a girder's computed rank D comes from its failure test in
// RankRcGirder.
int RcGirderShearRank(const std::optional<double>& tauFc) {
    return RankBelow(tauFc, {0.15, 0.2});
}

int RankRcColumn(WorkForColEx& w, int d, int s) {
    auto& data = w.Data;
    auto& rslt = w.Rslt;
    const auto R = [&](int i) { return static_cast<double>(rslt[size_t(i)]); };
    const double fc = data[kColFc];
    const std::optional<double> sigma = RankStressOverFc(R(183 + d) + R(28), R(1), fc);
    const std::optional<double> tau = RankStressOverFc(R(181 + d), R(61 + d), fc);
    // The worst of the four partial ranks counts. A span ratio of 2.2 (1), an axial ratio of 0.30
    // (0), 0.9 percent of bars (1) and a shear ratio of 0.11 (1) give rank 1.
    const int partial = std::max({RcColumnSpanRank(R(63 + d)), RcColumnAxialRank(sigma),
                                  RcColumnBarRank(R(67 + d) * 100.0), RcColumnShearRank(tau)});
    rslt[size_t(65 + d)] = StoredRatio(sigma);
    rslt[size_t(69 + d)] = StoredRatio(tau);

    const double q = R(181 + d);
    // The strength is picked by direction and sign: Y under positive loading reads item 79 + 2 + 0
    // = 81.
    const double m = RankShearMargin(R(79 + 2 * d + s), q);
    rslt[size_t(187 + d)] = static_cast<float>(m);
    bool marginFails = false;
    if (std::fabs(q) > kNoShear) {
        // The required margin depends on the Ds state: kMarginHinged applies when both ends have
        // passed the last break, kMarginColumn when at least one has not.
        const bool bothHinged = data[size_t(kColDsEnds + 2 * d)] == kRankHinged &&
                                data[size_t(kColDsEnds + 2 * d + 1)] == kRankHinged;
        marginFails = m < (bothHinged ? kMarginHinged : kMarginColumn);
    }
    // Failure overrides the partial rank. The test comes after the ratios and the margin are
    // stored, so a rank D column keeps them in its record too.
    if (RankColumnFailed(w, d) || marginFails) return kRankD;
    return partial;
}

int RankSrcColumn(WorkForColEx& w, int d, int s) {
    auto& rslt = w.Rslt;
    const auto R = [&](int i) { return static_cast<double>(rslt[size_t(i)]); };
    // The axial force is measured against a strength of the record, not against Fc as for RC
    // columns. The ratio goes into the same item, 65 + d, so its meaning depends on the member
    // kind.
    const std::optional<double> rN = RankRatio(std::fabs(R(183 + d) + R(28)), R(84 + 2 * d));
    rslt[size_t(65 + d)] = StoredRatio(rN);
    if (!rN || *rN > 0.4) return kRankD;
    // Below the 0.4 limit the rank is a count of up to three unfavourable findings. A ratio of
    // 0.35 with item 63 + d at 0.3 gives 2, and a failure or a shear above the strength makes it
    // 3.
    int rank = 0;
    if (R(63 + d) < 0.4) ++rank;
    if (*rN > 0.3) ++rank;
    if (RankColumnFailed(w, d) || std::fabs(R(181 + d)) > R(79 + 2 * d + s)) ++rank;
    return rank;
}

int DirectColumnRank(const WorkForColEx& w, int d) {
    // One number carries both directions: 23 gives digit 2 and so rank 1 for X, digit 3 and so
    // rank 2 for Y. Digit 0 returns -1, which leaves the computed rank in force, and digits above
    // the range are cut to rank D.
    const int v = w.Data[kColDirectRank];
    const int k = d == 0 ? v / 10 : v % 10;
    return k > 0 ? std::min(k - 1, kRankD) : -1;
}

TEntryRank RankRcGirder(WorkForBeamEx& w) {
    auto& data = w.Data;
    auto& rslt = w.Rslt;
    const auto R = [&](int i) { return static_cast<double>(rslt[size_t(i)]); };
    const std::optional<double> tau = RankStressOverFc(R(58), R(49), data[kEntryFc]);
    const double q = R(92);
    // Half the absolute sum of items 8 and 9 is taken off the strength before the margin is
    // formed. With 300, 60 and 40 that leaves 250, and a shear of 125 gives a margin of 2.0.
    const double m = RankShearMargin(R(55) - std::fabs(R(8) + R(9)) * 0.5, q);
    bool marginFails = false;
    if (std::fabs(q) > kNoShear) {
        const bool bothHinged = data[kEntryDsEndA] == kRankHinged && data[kEntryDsEndB] == kRankHinged;
        marginFails = m < (bothHinged ? kMarginHinged : kMarginGirder);
    }
    TEntryRank r;
    r.FailedD = data[kEntryDsShearState] == kRankHinged || marginFails;
    r.Rank = r.FailedD ? kRankD : RcGirderShearRank(tau);
    // A direct rank replaces the computed one but leaves FailedD as it is, so CalcRank still
    // reports a girder that failed.
    if (data[kEntryDirectRank] > 0) r.Rank = std::min(data[kEntryDirectRank] - 1, kRankD);
    data[kEntryGirderRank] = static_cast<int16_t>(r.Rank);
    rslt[50] = StoredRatio(tau);
    rslt[102] = static_cast<float>(m);
    return r;
}

TEntryRank RankRcWall(WorkForBeamEx& w, int s) {
    auto& data = w.Data;
    auto& rslt = w.Rslt;
    const auto R = [&](int i) { return static_cast<double>(rslt[size_t(i)]); };
    const double q = R(95);
    const std::optional<double> tau = RankStressOverFc(q, R(62), data[50]);
    // The wall has one strength per loading sign, items 66 and 67, with no part for the direction.
    const double m = RankShearMargin(R(66 + s), q);
    const bool marginFails = std::fabs(q) > kNoShear && m < kMarginWall;
    TEntryRank r;
    r.FailedD = data[kEntryWallDsFailure] == kRankHinged || marginFails;
    r.Rank = r.FailedD ? kRankD : RcWallShearRank(tau);
    data[kEntryWallRank] = static_cast<int16_t>(r.Rank);
    rslt[63] = StoredRatio(tau);
    rslt[103] = static_cast<float>(m);
    return r;
}

void RankSrcWall(WorkForBeamEx& w, int s) {
    // The wall's own Ds-state shear (Rslt[95], as for the RC wall and the
    // story sums); Rslt[92] of the entry is the shear of the girder under it.
    const double q = std::fabs(static_cast<double>(w.Rslt[95]));
    // Multiplying the shear by the margin avoids a division by a zero shear. Without a failure the
    // rank already in the record stays, and no failure flag is returned, so CalcRank lists no
    // message for these walls.
    if (w.Data[kEntryWallDsFailure] == kRankHinged || q * kMarginSrcWall > w.Rslt[size_t(66 + s)])
        w.Data[kEntryWallRank] = kRankC;
}

bool IsSrcWall(const WorkForBeamEx& w) {
    return w.Rslt[101] >= 1.0f;
}

// ---------------------------------------------------------------------------
// The frames of a direction
// ---------------------------------------------------------------------------

int TTheCalcRC::CalcRank(int nDir, int nLoad) {
    const int d = nDir == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0;
    kv::TBinaryFile beams, cols;
    beams.SetCheck(kv::TIOCheck::Raise);
    cols.SetCheck(kv::TIOCheck::Raise);
    // Each loading sign updates its own pair of files, so the ranks of negative loading do not
    // overwrite those of positive loading.
    const QString beamName = WorkFileName(s == 0 ? kW61ExBeam : kW71ExBeamCopy);
    const QString colName = WorkFileName(s == 0 ? kW62ExColumn : kW72ExColumnCopy);
    beams.OpenUpdate(beamName);
    cols.OpenUpdate(colName);
    const int beamBytes = std::max<int>(nExBeamSize, TExBeamRec::Bytes(bExSRC));
    const int colBytes = std::max<int>(nExColSize, TExColRec::Bytes(bExSRC));
    const int top = pushmodel::Top();
    const int first = std::clamp<int>(nExStep, 0, top);
    const bool dirY = d == 1;

    auto message = [&](int code, int frame, int p, int k) {
        // The position and the level change places here: the callers pass p before k, the message
        // takes k before p.
        AddCheckMessage(code + 2 * d + s, 2, frame, k, p);
    };
    auto rankD = [&](int code, int frame, int p, int k) {
        message(code, frame, p, k);
        ++CalcCond[kSumDRank];
    };

    for (int frame = FirstFrame(dirY); frame <= LastFrame(dirY); ++frame) {
        if (frame < 0 || frame >= kFrameCount) continue;
        if (AddCond[kAddMethod] == 0 && ExFrameSel[size_t(frame)] > 0) continue;
        // FrameData, the work records and LastPosition are used for the frame just loaded, so a
        // frame that loads nothing is passed over before any of them is read.
        if (LoadFrame(frame) == 0) continue;
        ReadWorkEx(s == 1);
        const int last = LastPosition();

        // Columns.
        for (int p = 0; p <= last; ++p)
            for (int k = first; k < top; ++k) {
                const FrameNode& cell = FrameData[size_t(p)][size_t(k)];
                const int entry = cell[kFrameColumn];
                if (entry < 0 || entry >= static_cast<int>(WorkColEx.size())) continue;
                WorkForColEx& w = WorkColEx[size_t(entry)];
                const int kind = w.Data[kRankKind];
                if (kind == kRankSteel || w.Data[size_t(kColInWall + d)] == 1) continue;
                const bool src = kind == kRankSRC;
                // Runs even when a direct rank follows, because it also stores the ratios and the
                // margin in the record.
                int rank = src ? RankSrcColumn(w, d, s) : RankRcColumn(w, d, s);
                if (const int direct = DirectColumnRank(w, d); direct >= 0) rank = direct;
                w.Data[size_t(kColRank + d)] = static_cast<int16_t>(rank);
                if (rank == kRankD) rankD(src ? kMsgRankDSrcColumn : kMsgRankDColumn, frame, p, k);
                if (!src) w.Data[size_t(kColRankCopy + d)] = w.Data[size_t(kColRank + d)];
                const int record = cell[kFrameColumnNumber];
                // Record numbers start at 1, and record 3 lies at 2 x colBytes. A number below 1
                // would seek before the start of the file, so it raises first.
                if (record < 1) workfile::BadNumber(colName);
                cols.Seek(int64_t(record - 1) * colBytes);
                cols.WriteInt16s(std::span<const int16_t>(w.Data.data(), 95));
                cols.WriteSingles(w.Rslt);
            }

        // Girder entries with their wall panels.
        for (int p = 0; p < last; ++p)
            for (int k = first; k <= top; ++k) {
                const FrameNode& cell = FrameData[size_t(p)][size_t(k)];
                const int entry = cell[kFrameBeam];
                if (entry < 0 || cell[kFrameCanti] != 0 || entry >= static_cast<int>(WorkBeamEx.size()))
                    continue;
                WorkForBeamEx& w = WorkBeamEx[size_t(entry)];
                if (w.Data[kRankKind] == kRankSteel) continue;
                if (k < top && w.Data[kEntryWallSpan] > 0) {
                    if (IsSrcWall(w)) {
                        RankSrcWall(w, s);
                    } else if (RankRcWall(w, s).FailedD) {
                        rankD(kMsgRankDWall, frame, p, k);
                    }
                }
                // The order of the tests matters, as RankRcGirder writes into the record: it must
                // not run for a girder on a wall or for one that is not RC. The wall above is
                // ranked whether the entry is RC or SRC.
                if (w.Data[kEntryOnWall] == 0 && w.Data[kRankKind] == 0 && RankRcGirder(w).FailedD)
                    rankD(kMsgRankDGirder, frame, p, k);
                const int record = cell[kFrameBeamNumber];
                if (record < 1) workfile::BadNumber(beamName);
                beams.Seek(int64_t(record - 1) * beamBytes);
                beams.WriteInt16s(std::span<const int16_t>(w.Data.data(), 95));
                beams.WriteSingles(w.Rslt);
            }
    }
    // The files are closed explicitly so that a failure at this point is raised as a write error
    // of the file concerned.
    for (kv::TBinaryFile* f : {&beams, &cols})
        if (f->IsOpen() && !f->Close()) workfile::WriteFailed(f->FileName());
    return 0;
}

} // namespace kv6
