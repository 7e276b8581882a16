/*
 * Computes steel member strengths one frame at a time for a single direction and load sign.
 * BeginCall resets the shared state and opens the two work files. Each frame is then loaded, its
 * node table rebuilt, its girders processed and after them its columns, and EndCall closes the
 * files. The node table links the passes: girders add their depth and plastic moment to it, and
 * box columns read those sums for the panel check. Members of other kinds are passed over, and
 * finished records go straight to their place in the work files.
 */
#include "ultimate/TheCalcS.h"

#include "model/CheckMessages.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "ultimate/ExResults.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/SteelSection.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

constexpr int kSteelKind = 1;

// Girder Data items.
constexpr int kSBrace = 9;
constexpr int kSBraceSection = 11;
constexpr int kSBraceSpan = 13;
constexpr int kSDirectMu = 18;
constexpr int kSDirectRank = 19;
constexpr int kSEndI = 21;
constexpr int kSEndJ = 22;
constexpr int kSSection = 26; // 26..30 H, B, tw, tf, r (cm x 100)
constexpr int kSGrade = 31;
constexpr int kSRank = 42;

// Column Data items.
constexpr int kCOrientation = 1; // 1 X, 2 Y: 0 strong, 1 weak axis of the base
constexpr int kCDirectMu = 6;
constexpr int kCUpperEnd = 8;    // + 4 nDir
constexpr int kCDirectRank = 16; // tens digit X, units digit Y
constexpr int kCShape = 18;
constexpr int kCSection = 19; // 19..23
constexpr int kCGradeTube = 24;
constexpr int kCGradeH = 25;
constexpr int kCBase = 26;
constexpr int kCRank = 34;
constexpr int kCBaseCurve = 44;

// Check messages.
constexpr int kMsgDGirder = 1101;
constexpr int kMsgDColumn = 1102;
constexpr int kMsgBraceSection = 1103;
constexpr int kMsgSGirderFlexure = 1112;
constexpr int kMsgSGirderShear = 1113;
constexpr int kMsgSColumnShear = 1115;
constexpr int kMsgSColumnAxial = 1116;
constexpr int kMsgBaseShear = 1118;
constexpr int kMsgSDirectMu = 1160;
constexpr int kMsgSDirectRank = 1161;
constexpr int kMsgSColumnDirectMu = 1162;
constexpr int kMsgSColumnDirectRank = 1163;

constexpr int kCollapseTable = 3; // AddCond2 table of the reduction rates

// RsltEx story item of the panel strength sum.
constexpr int kStoryPanelSum = 20;

// Strengths and shears below this count as none and raise a check message instead of being
// compared with exactly zero.
constexpr float kSNoValue = 0.1f;

// Reads five consecutive items, so the pointer needs four more valid ones after it. An item of
// 2500 becomes 25 cm.
TSteelDims DimsOf(const int16_t* d) {
    return TSteelDims{d[0] * 0.01f, d[1] * 0.01f, d[2] * 0.01f, d[3] * 0.01f, d[4] * 0.01f};
}

// A column's section as the column list keeps it (Data[19..23], cm x 100):
// an H shape H, B, tw, tf, r; a square tube X, Y, t, r; a circular tube D, t.
// The tube's single thickness serves as both tw and tf.
TSteelDims ColumnDimsOf(const int16_t* d, TSteelColumnShape shape) {
    // Negative items of tubes become 0 here; H shapes go through DimsOf as they are.
    const auto v = [&](int i) { return std::max(0.0f, d[i] * 0.01f); };
    switch (shape) {
    case TSteelColumnShape::Box:
        return TSteelDims{v(0), v(1), v(2), v(2), v(3)};
    case TSteelColumnShape::Pipe:
        return TSteelDims{v(0), 0.0f, v(1), v(1), 0.0f};
    default:
        return DimsOf(d);
    }
}

// Codes other than 1, 2 and 3, including 0, are treated as an H shape with its strong axis in X.
TSteelColumnShape ShapeOf(int code) {
    switch (code) {
    case 1:
        return TSteelColumnShape::HStrongY;
    case 2:
        return TSteelColumnShape::Box;
    case 3:
        return TSteelColumnShape::Pipe;
    default:
        return TSteelColumnShape::HStrongX;
    }
}

// Curve values 0-3 as they are, the nine coefficients x 100 (the coding of
// the RC column pass).
void StoreSteelCurve(TExColRslt& rslt, int at, const TCurve& c) {
    // Fills rslt[at] to rslt[at + 12]. A coefficient of 1.5 is stored as 150, so a reader has to
    // divide elements 4 to 12 by 100 again.
    for (int i = 0; i < 13; ++i) rslt[size_t(at + i)] = i < 4 ? c[size_t(i)] : c[size_t(i)] * 100.0f;
}

} // namespace

int TTheCalcS::CalcMat(int nDir, int nLoad, int nCount) {
    BeginCall(nDir, nLoad, nCount);
    const bool dirY = FDir == 1;
    for (int frame = FirstFrame(dirY); frame <= LastFrame(dirY); ++frame) {
        if (frame < 0 || frame >= kFrameCount) continue;
        if (AddCond[kAddMethod] == 0 && ExFrameSel[static_cast<size_t>(frame)] > 0) continue;
        if (LoadFrame(frame) == 0) continue;
        CalcLoadedFrame(frame);
    }
    EndCall();
    return 0;
}

// Has to run before CalcLoadedFrame or any node lookup: it sizes FNodes and sets the FLevels
// stride that Node uses.
void TTheCalcS::BeginCall(int nDir, int nLoad, int nCount) {
    FDir = nDir == 1 ? 1 : 0;
    FLoad = nLoad == 1 ? 1 : 0;
    FCount = nCount;
    // An entry of 110 gives a factor of 1.1 on the steel strength.
    StrengthIncrease = AddCond[kAddSteelIncrease] * 0.01f;
    FLevels = pushmodel::Top() + 1;
    FNodes.assign(size_t(kMaxAxis) * size_t(FLevels), TSteelNode{});
    FCollapse.fill(0);
    if (AddCond[kAddStoryCollapse] == 1)
        for (int k = 0; k < FLevels; ++k) {
            // Only 1 to 99 is kept. A rate of 100 or more is stored as 0, which the users of
            // CollapseRate take as no reduction.
            const int rate = AddCond2[kCollapseTable][size_t(k)][size_t(FDir)];
            FCollapse[size_t(k)] = rate >= 1 && rate <= 99 ? rate : 0;
        }
    for (kv::TBinaryFile* f : {&FW61, &FW62}) f->SetCheck(kv::TIOCheck::Raise);
    FW61.OpenUpdate(WorkFileName(kW61ExBeam));
    FW62.OpenUpdate(WorkFileName(kW62ExColumn));
}

// Skips files that are not open. A failed close is reported as a write failure, since it can mean
// that data did not reach the file.
void TTheCalcS::EndCall() {
    for (kv::TBinaryFile* f : {&FW61, &FW62})
        if (f->IsOpen() && !f->Close()) workfile::WriteFailed(f->FileName());
}

// The table is laid out position by position: with 5 levels, position 2 and level 3 give index 13.
// Out-of-range arguments are clamped, so they address an edge node rather than memory outside the
// table.
TTheCalcS::TSteelNode& TTheCalcS::Node(int p, int k) {
    return FNodes[size_t(std::clamp(p, 0, kMaxAxis - 1)) * size_t(FLevels) +
                  size_t(std::clamp(k, 0, FLevels - 1))];
}

const TTheCalcS::TSteelNode& TTheCalcS::SteelNode(int p, int k) const {
    // The cast is only there to share the index and clamping rules; Node itself changes nothing.
    return const_cast<TTheCalcS*>(this)->Node(p, k);
}

int TTheCalcS::CollapseRate(int level) const {
    return level >= 0 && level < kMaxFloor ? FCollapse[size_t(level)] : 0;
}

void TTheCalcS::Message(int code, int p, int k) const {
    // The message takes the level before the position, the reverse of this method's own argument
    // order.
    AddCheckMessage(code, 2, FFrame, k, p);
}

// Expects FrameData to hold the given frame already, as CalcMat ensures through LoadFrame.
void TTheCalcS::CalcLoadedFrame(int frame) {
    FFrame = frame;
    ReadWorkEx(false);
    FillNodes();
    const int top = pushmodel::Top();
    // The last position is left out because a girder starts at its left node and needs another one
    // to the right. The girder loop must finish before the columns start, or the node sums would
    // miss girders.
    for (int p = 0; p < LastPosition(); ++p)
        for (int k = std::max(0, nExStep); k <= top; ++k) {
            const FrameNode& c = FrameData[p][k];
            if (c[kFrameBeam] != -1 && c[kFrameCanti] == 0) CalcGirder(p, k);
        }
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = std::max(0, nExStep); k < top; ++k)
            if (FrameData[p][k][kFrameColumn] != -1) CalcColumn(p, k);
}

void TTheCalcS::FillNodes() {
    // Removes the values of the previous frame, which would otherwise survive in the maxima and
    // sums.
    std::fill(FNodes.begin(), FNodes.end(), TSteelNode{});
    // Element 3 has to be complete for all nodes first, because the girder part of the next loop
    // subtracts it.
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k < FLevels; ++k) Node(p, k)[3] = 0.05f * KaiLevel[size_t(k)];
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k < FLevels; ++k) {
            const FrameNode& c = FrameData[p][k];
            const int col = c[kFrameColumn];
            if (col >= 0 && col < static_cast<int>(WorkColEx.size())) {
                const auto& d = WorkColEx[size_t(col)].Data;
                if (d[0] == kSteelKind) {
                    // A tube has its own width per direction, so a Y frame takes the second
                    // dimension. Other shapes use the first item in both directions.
                    const bool boxY = d[kCShape] == 2 && FDir == 1;
                    const float half = (boxY ? d[kCSection + 1] : d[kCSection]) * 0.01f / 2.0f;
                    // A length of 0 counts as one story. A column through several levels enters
                    // only its two end nodes, not those it passes.
                    const int up = std::min(k + std::max<int>(1, c[kFrameColumnLen]), FLevels - 1);
                    for (int kk : {k, up}) {
                        TSteelNode& n = Node(p, kk);
                        n[0] = std::max(n[0], half);
                        n[1] = std::max(n[1], half);
                    }
                }
            }
            const int beam = c[kFrameBeam];
            if (beam >= 0 && beam < static_cast<int>(WorkBeamEx.size())) {
                const auto& d = WorkBeamEx[size_t(beam)].Data;
                if (d[0] == kSteelKind) {
                    const int q = std::min(p + c[kFrameBeamLen], LastPosition());
                    for (int pp : {p, q}) {
                        TSteelNode& n = Node(pp, k);
                        // Part of the girder depth under the level line: a 60 cm girder at a node
                        // with n[3] = 5 gives 55 cm. Girders that do not reach below the line
                        // leave the maximum alone.
                        const float below = d[kSSection] * 0.01f - n[3];
                        if (below > 0.001f) n[2] = std::max(n[2], below);
                    }
                }
            }
        }
}

// Works on a copy of the list entry, so the results reach the W61 record but not WorkBeamEx.
void TTheCalcS::CalcGirder(int p, int k) {
    const FrameNode& cell = FrameData[p][k];
    const int e = cell[kFrameBeam];
    if (e < 0 || e >= static_cast<int>(WorkBeamEx.size())) return;
    WorkForBeamEx w = WorkBeamEx[size_t(e)];
    auto& data = w.Data;
    auto& rslt = w.Rslt;
    if (data[0] != kSteelKind) return;
    // Clears only the result ranges. Earlier elements are input and still needed, such as rslt[8]
    // and rslt[9] in the shear check.
    std::fill(data.begin() + 43, data.begin() + 86, int16_t(0));
    std::fill(rslt.begin() + 45, rslt.end(), 0.0f);
    data[51] = -1;
    const int top = pushmodel::Top();
    const int q = std::min(p + cell[kFrameBeamLen], LastPosition());

    // Brace of the bay above.
    if (data[kSBrace] != -1 && data[kSBraceSpan] > 0 && k < top) {
        // Brace section numbers start at 1. A number outside the list raises nExError and leaves
        // before the write, so the girder's record stays as it was.
        if (data[kSBraceSection] < 1 || data[kSBraceSection] > nBraceList) {
            Message(kMsgBraceSection, p, k);
            ++nExError;
            return;
        }
        const int qb = p + data[kSBraceSpan];
        if (qb <= LastPosition()) {
            // Story heights are in cm and frame levels in tenths of that, so 300 becomes 3000
            // before the two are added.
            const float h = 10.0f * ExStoryHeight[size_t(k)];
            const FrameNode &b1 = FrameData[p][k], &b2 = FrameData[qb][k];
            const FrameNode &t1 = FrameData[p][k + 1], &t2 = FrameData[qb][k + 1];
            SetBraceEx(p, k, StrengthIncrease, float(b1[kFramePos]), float(b1[kFrameLevel]), float(b2[kFramePos]),
                       float(b2[kFrameLevel]), float(t1[kFramePos]), float(t1[kFrameLevel]) + h,
                       float(t2[kFramePos]), float(t2[kFrameLevel]) + h, data, rslt);
        }
    }

    // The lowest calculated level and the top level never count as collapse levels for girders,
    // whatever their rate.
    const bool collapse = CollapseRate(k) > 0 && k != nExStep && k != top;
    for (int i = 52; i <= 55; ++i) data[size_t(i)] = collapse ? 0 : 1;

    const TSteelDims s = DimsOf(&data[kSSection]);
    const float F = SteelF(data[kSGrade]);
    const float Fd = F * StrengthIncrease;
    const TSteelPlastic pl = SteelGirderPlastic(s, Fd, AddCond[kAddWebIgnored] == 1);
    for (int i = 51; i <= 54; ++i) rslt[size_t(i)] = pl.Mp;
    rslt[55] = pl.Qp;
    // The rank is taken with the plain F, while the strengths above use the increased Fd.
    const TSteelRank rank = SteelGirderRank(s, F);
    data[kSRank] = static_cast<int16_t>(rank.Rank);
    rslt[49] = rank.Ratio1;
    rslt[50] = rank.Ratio2;
    rslt[45] = Node(p, k)[1];
    rslt[46] = Node(q, k)[0];
    // Depth less one flange thickness, the distance between flange centroids: items 6000 and 200
    // give 58 cm.
    const float hb = 0.01f * (data[kSSection] - data[kSSection + 3]);
    // An end item of 0 marks a rigid end. Girders from both sides add to the same node, so n[5]
    // ends as the sum of their Mp while n[4] keeps the larger depth.
    for (auto [end, node] : {std::pair{kSEndI, p}, std::pair{kSEndJ, q}})
        if (data[size_t(end)] == 0) {
            TSteelNode& n = Node(node, k);
            n[4] = std::max(n[4], hb);
            n[5] += pl.Mp;
        }
    if (pl.Mp < kSNoValue) Message(kMsgSGirderFlexure, p, k);
    // With the long-term option on, the strength must also reach half the sum of rslt[8] and
    // rslt[9] in magnitude: 120 and 80 require 100.
    if (pl.Qp < kSNoValue ||
        (AddCond[kAddLongShear] == 1 && pl.Qp < std::fabs((rslt[8] + rslt[9]) * 0.5f)))
        Message(kMsgSGirderShear, p, k);

    // Direct input is applied after the calculation so that it replaces the computed values. Its
    // notices appear only when FCount is 1, which avoids repeats in later counts.
    if (data[kSDirectMu] > 0) {
        ReadBeamMu(data[kSDirectMu], data, rslt);
        if (FCount == 1) Message(kMsgSDirectMu, p, k);
    }
    if (data[kSDirectRank] > 0) {
        // Direct ranks are entered from 1 and stored from 0, so 4 becomes 3, the value counted as
        // rank D below.
        data[kSRank] = static_cast<int16_t>(data[kSDirectRank] - 1);
        if (FCount == 1) Message(kMsgSDirectRank, p, k);
    }
    // Tested after the direct rank is applied, so an entered D counts as well.
    if (data[kSRank] == 3 && FCount == 1) {
        Message(kMsgDGirder, p, k);
        ++CalcCond[kSumDRank];
        ++CalcCond[kSumDRankGirder];
    }

    const int r = cell[kFrameBeamNumber];
    if (r < 1) workfile::BadNumber(WorkFileName(kW61ExBeam));
    // Record numbers start at 1 and records have a fixed stride: number 3 with 600 bytes per
    // record starts at byte 1200. The 95 integers must come before the reals.
    const int bytes = std::max<int>(nExBeamSize, TExBeamRec::Bytes(bExSRC));
    FW61.Seek(int64_t(r - 1) * bytes);
    FW61.WriteInt16s(std::span<const int16_t>(data.data(), 95));
    FW61.WriteSingles(rslt);
}

void TTheCalcS::CalcColumn(int p, int k) {
    const FrameNode& cell = FrameData[p][k];
    const int entry = cell[kFrameColumn];
    if (entry < 0 || entry >= static_cast<int>(WorkColEx.size())) return;
    WorkForColEx w = WorkColEx[size_t(entry)];
    auto& data = w.Data;
    auto& rslt = w.Rslt;
    if (data[0] != kSteelKind) return;
    const int d = FDir;
    const int top = std::min(k + std::max<int>(1, cell[kFrameColumnLen]), FLevels - 1);
    const FrameNode& upper = FrameData[p][top];
    // One record holds the results of both directions. The X call clears the whole area, Y slots
    // included, so the Y call has to come after it for its values to last.
    if (d == 0) {
        std::fill(data.begin() + 38, data.begin() + 95, int16_t(0));
        std::fill(rslt.begin() + 71, rslt.end(), 0.0f);
    }
    data[47] = data[48] = 1;
    for (int i = 49; i <= 52; ++i) data[size_t(i)] = 4;
    data[53] = 1;

    const TSteelColumnShape shape = ShapeOf(data[kCShape]);
    const bool box = shape == TSteelColumnShape::Box;
    const bool tube = box || shape == TSteelColumnShape::Pipe;
    // An H shape bends about its strong axis only when the frame direction matches the one named
    // by its shape; tubes always give false.
    const bool strong = (shape == TSteelColumnShape::HStrongX && d == 0) || (shape == TSteelColumnShape::HStrongY && d == 1);
    TSteelDims s = ColumnDimsOf(&data[kCSection], shape);
    if (box && d == 1) std::swap(s.H, s.B); // the width in the frame direction first
    const float F = SteelF(tube ? data[kCGradeTube] : data[kCGradeH]);
    const float Fd = F * StrengthIncrease;
    const float A = rslt[1];
    const TSteelPlastic pl = SteelColumnPlastic(s, shape, strong, A, Fd);
    // curve1 belongs to the lower end and curve0 to the upper. They start equal and can part
    // through direct input, collapse rates or the column base.
    TCurve curve1 = pl.Curve, curve0 = pl.Curve;

    // Two slots per direction: X uses 79 and 80, Y uses 81 and 82. The axial strengths follow in
    // the same way from 83.
    rslt[size_t(79 + 2 * d)] = rslt[size_t(80 + 2 * d)] = pl.Qp;
    rslt[size_t(83 + 2 * d)] = rslt[size_t(84 + 2 * d)] = pl.Ny;
    int16_t& rankItem = data[size_t(kCRank + d)];
    // The rank depends on the section, not the direction, so the X call sets it once for all four
    // items. It uses the dimensions as stored, without the swap made for Y.
    if (d == 0) {
        const TSteelRank rank = SteelColumnRank(ColumnDimsOf(&data[kCSection], shape), shape, F);
        for (int i = 34; i <= 37; ++i) data[size_t(i)] = static_cast<int16_t>(rank.Rank);
        rslt[61] = rank.Ratio1;
        rslt[62] = rank.Ratio2;
        if (rank.Rank == 3 && FCount == 1) {
            Message(kMsgDColumn, p, k);
            ++CalcCond[kSumDRank];
            ++CalcCond[kSumDRankColumn];
        }
    }
    if (pl.Qp < kSNoValue) Message(kMsgSColumnShear, p, k);
    if (pl.Ny < kSNoValue) Message(kMsgSColumnAxial, p, k);

    const bool direct = data[kCDirectMu] > 0;
    if (direct) {
        // Clearing first keeps the computed curve from showing through where direct input leaves
        // an element unset.
        curve1.fill(0.0f);
        curve0.fill(0.0f);
        ReadColMu(d, data[kCDirectMu], data, rslt, curve1, curve0);
        if (FCount == 1) Message(kMsgSColumnDirectMu, p, k);
    }
    // One item carries both directions: 23 gives digit 2 for X and 3 for Y, stored as ranks 1 and
    // 2. A digit of 0 keeps the computed rank.
    const int digit = d == 0 ? (data[kCDirectRank] / 10) % 10 : data[kCDirectRank] % 10;
    if (digit > 0) {
        if (FCount == 1) Message(kMsgSColumnDirectRank, p, k);
        rankItem = static_cast<int16_t>(digit - 1);
    }

    // A box column of a story-collapse level: its strengths reduced by the rate.
    if (box) {
        // Each end takes the rate of its own level. Only the coefficients are scaled, by 0.8 for a
        // rate of 80; curve values 0 to 3 stay as they are.
        const int r1 = CollapseRate(k), r0 = CollapseRate(top);
        if (r1 > 0)
            for (int i = 4; i < 13; ++i) curve1[size_t(i)] *= 0.01f * r1;
        if (r0 > 0)
            for (int i = 4; i < 13; ++i) curve0[size_t(i)] *= 0.01f * r0;
    }

    // Exposed column base on the lowest level.
    const float NL = rslt[28], dN = rslt[size_t(39 + 11 * d)];
    const float M1 = rslt[size_t(29 + 16 * d)];
    const int baseNo = data[kCBase];
    if (k == nExStep && !direct && baseNo > 0 && AddCond[kAddBaseList] > 0 && baseNo <= nBaseList &&
        baseNo < static_cast<int>(BaseList.size())) {
        const BaseSection& b = BaseList[size_t(baseNo)];
        const int o = std::clamp<int>(data[size_t(kCOrientation + d)], 0, 1);
        std::array<std::array<float, 2>, 5> pts{};
        // Each row holds one pair of values per base axis: o = 0 reads columns 0 and 1, o = 1
        // reads columns 2 and 3.
        for (int i = 0; i < 5; ++i) pts[size_t(i)] = {b.Res2[size_t(i)][size_t(2 * o)], b.Res2[size_t(i)][size_t(2 * o + 1)]};
        TCurve base{};
        // If no curve can be formed from the five points, the column's own curve and strengths
        // remain in force.
        if (BaseCurveOf(pts, base)) {
            data[kCBaseCurve] = 1;
            curve1 = base;
            const float Nb = pts[4][0];
            const float c = float(b.Data[8]), f = float(b.Data[9]);
            const int bolts = b.Data[7];
            // The lateral load may act either way, so the axial force is found for both signs of
            // dN and each gives its own base shear.
            const float Np = CrossCurve(base, NL, dN, M1), Nn = CrossCurve(base, NL, -dN, M1);
            for (auto [item, N] : {std::pair{79 + 2 * d, Np}, std::pair{80 + 2 * d, Nn}}) {
                const float q = BaseShear(N, Nb, c, bolts, f);
                // A usable base shear replaces the column's. Otherwise the column's value stays
                // and the message reports it.
                if (q >= kSNoValue)
                    rslt[size_t(item)] = q;
                else
                    Message(kMsgBaseShear, p, k);
            }
            float& tension = rslt[size_t(83 + 2 * d)];
            // The weaker of column and base governs. With base[0] = -500, a column value of 900 is
            // cut to 500.
            tension = std::min(tension, -base[0]);
            if (tension < kSNoValue) Message(kMsgSColumnAxial, p, k);
        }
    }
    // The lower curve takes elements 103 to 115 for X and 137 to 149 for Y; the upper curve starts
    // 17 elements later.
    StoreSteelCurve(rslt, 103 + 34 * d, curve1);
    StoreSteelCurve(rslt, 120 + 34 * d, curve0);

    rslt[size_t(53 + d)] = Node(p, k)[3];
    rslt[size_t(55 + d)] = Node(p, top)[2];
    // Height between the column ends in cm: the stories passed, corrected by the level offsets,
    // which are stored in tenths. A raised foot shortens it.
    double H = -0.1 * cell[kFrameLevel] + 0.1 * upper[kFrameLevel];
    for (int j = k; j < top; ++j) H += ExStoryHeight[size_t(j)];
    const int xl = cell[kFramePos], xu = upper[kFramePos];
    // Lean in radians, positive when the foot lies further along the frame than the head. An
    // offset of 300 over 300 cm gives atan(30 / 300), about 0.1. The test on H prevents a division
    // by zero.
    rslt[size_t(98 + d)] = xl != xu && H > 0.0 ? static_cast<float>(std::atan(0.1 * (xl - xu) / H)) : 0.0f;

    const int record = cell[kFrameColumnNumber];
    if (record < 1) workfile::BadNumber(WorkFileName(kW62ExColumn));
    const int bytes = std::max<int>(nExColSize, TExColRec::Bytes(bExSRC));
    FW62.Seek(int64_t(record - 1) * bytes);
    FW62.WriteInt16s(std::span<const int16_t>(data.data(), 95));
    FW62.WriteSingles(rslt);

    // Panel strength of a box column at its upper node.
    const TSteelNode& un = Node(p, top);
    // Needs un[4] from the girder pass; a value up to 0.1 means that no rigidly connected girder
    // gives the panel a depth.
    if (box && AddCond[kAddStrengthRatios] == 1 && data[size_t(kCUpperEnd + 4 * d)] == 0 && un[4] > 0.1f) {
        const float N = CrossCurve(curve0, NL, dN, rslt[size_t(31 + 16 * d)]);
        const float mPanel = PanelMoment(un[4], A, Fd, N);
        // Adds to the story sum over all frames of the call. This class never resets it, so the
        // starting value must be set before CalcMat.
        RsltEx[size_t(top)][size_t(d)][size_t(FLoad)][kStoryPanelSum] += PanelShare(mPanel, un[5]);
    }
}

} // namespace kv6
