// The nodal distribution method of steel frames: at every node the weaker
// side (girders or columns) yields and its capacity is shared by the members
// of the other side; the member end moments, shears, axial forces and hinge
// states go straight into the member files as the capacity and the Ds state.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "ultimate/ExResults.h"
#include "ultimate/TheCalcStr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace kv6 {

namespace {

// Works out, for one direction and loading sign, the end moments, shears, axial forces and hinge
// states of steel girders and columns from their capacities. Furiwake opens the sign's member
// files, loads one frame after another and runs a fresh TNdFrame on it. Girders and Columns put
// the end capacities into the node table, and Distribute then cuts the stronger side of a node
// down to the weaker side's sum. WriteGirders turns the shared moments into shears and adds them,
// with the brace forces, to the nodes' vertical forces. WriteColumns sums those forces into axial
// forces, so it has to come last.
constexpr int kNdSteel = 1;
constexpr int kNdHinge = 2;
constexpr int kNdLevelTable = 3;     // AddCond2 table of the level options
constexpr float kNdSmall = 0.1f;

// One node of the frame: the values and flags of the method.
struct TNdNode {
    // Slots 4 and 5 hold the moments of the girder ending at the node and of the one starting
    // there, 6 and 7 those of the column below and the column above. 8 collects vertical force, 9
    // and 10 are girder length and column height, and 13 to 16 are the weights for rule 1 in the
    // order of 4 to 7.
    std::array<float, 31> V{};
    // Flags 0 to 3 belong to the four members in the order of V[4] to V[7], with -1 for no member
    // there. Flags 4 to 7 are the hinge states of the same four ends.
    std::array<int16_t, 8> F{};
};

size_t NdIx(int i) {
    return static_cast<size_t>(i);
}

// The share of the first of two members: by the ratio a : b, or halves when
// the ratio is not to be used.
float NdShare(float total, float a, float b, bool byRatio) {
    // With total 300, a = 200 and b = 400 the first member gets 100. Weights that add up to 0.1 or
    // less fall through to halves, which also keeps the division away from zero.
    if (byRatio && a + b > kNdSmall) return total * a / (a + b);
    return total / 2.0f;
}

class TNdFrame {
public:
    TNdFrame(int d, int s) : D(d), S(s), G(s == 0 ? 1.0f : -1.0f) {
        Top = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
        Last = std::clamp<int>(nStepNum, -1, kMaxAxis - 1);
        Low = std::clamp<int>(nExStep, 0, Top);
        Nodes.assign(NdIx(kMaxAxis) * NdIx(Top + 1), TNdNode{});
        for (TNdNode& n : Nodes) {
            // Only -1 counts as an absent member later on, so the table must start with it;
            // Girders and Columns overwrite it where they find a steel member.
            for (int i = 0; i < 4; ++i) n.F[NdIx(i)] = -1;
            for (int i = 4; i < 8; ++i) n.F[NdIx(i)] = 0;
        }
    }

    void Run(kv::TBinaryFile& beams, kv::TBinaryFile& cols) {
        Girders();
        Columns();
        // Distribute starts one level higher, so the column feet at the lowest level keep their
        // full capacity and get their hinge here.
        for (int p = 0; p <= Last; ++p)
            if (At(p, Low).F[3] != -1) At(p, Low).F[7] = kNdHinge;
        Distribute();
        WriteGirders(beams);
        WriteColumns(cols);
    }

private:
    TNdNode& At(int p, int k) {
        return Nodes[NdIx(std::clamp(p, 0, kMaxAxis - 1)) * NdIx(Top + 1) + NdIx(std::clamp(k, 0, Top))];
    }
    // The member type is not tested here, unlike in Column, because WriteGirders also needs the
    // entries of other girders for the braces they carry. Cantilevers and slots outside the table
    // give null.
    WorkForBeamEx* Girder(int p, int k) {
        const FrameNode& c = FrameData[NdIx(p)][NdIx(k)];
        if (c[kFrameBeam] < 0 || c[kFrameBeam] >= static_cast<int>(WorkBeamEx.size()) || c[kFrameCanti] != 0)
            return nullptr;
        return &WorkBeamEx[NdIx(c[kFrameBeam])];
    }
    WorkForColEx* Column(int p, int k) {
        const FrameNode& c = FrameData[NdIx(p)][NdIx(k)];
        if (c[kFrameColumn] < 0 || c[kFrameColumn] >= static_cast<int>(WorkColEx.size())) return nullptr;
        WorkForColEx* w = &WorkColEx[NdIx(c[kFrameColumn])];
        return w->Data[0] == kNdSteel ? w : nullptr;
    }
    int GirderEnd(int p, int k) const {
        // A stored length of 0 counts as one span, so that the far end differs from the near one.
        return std::min(p + std::max<int>(1, FrameData[NdIx(p)][NdIx(k)][kFrameBeamLen]), kMaxAxis - 1);
    }
    int ColumnTop(int p, int k) const {
        return std::min(k + std::max<int>(1, FrameData[NdIx(p)][NdIx(k)][kFrameColumnLen]), Top);
    }

    void Girders() {
        for (int p = 0; p <= Last; ++p)
            for (int k = Low + 1; k <= Top; ++k) {
                WorkForBeamEx* w = Girder(p, k);
                if (!w || w->Data[0] != kNdSteel) continue;
                const int q = GirderEnd(p, k);
                const FrameNode &a = FrameData[NdIx(p)][NdIx(k)], &b = FrameData[NdIx(q)][NdIx(k)];
                const double dx = double(b[kFramePos]) - a[kFramePos], dz = double(b[kFrameLevel]) - a[kFrameLevel];
                TNdNode &na = At(p, k), &nb = At(q, k);
                na.V[9] = static_cast<float>(std::hypot(dx, dz) * 0.001);
                na.F[1] = nb.F[0] = w->Data[42];
                // An end whose code is not 0 leaves its moment at 0 and so adds nothing to the
                // girder side of its node.
                if (w->Data[21] == 0) {
                    na.V[5] = w->Rslt[51];
                    na.V[14] = std::max(0.0f, w->Rslt[NdIx(26 + 9 * D)]);
                    na.V[12] += w->Rslt[51];
                }
                if (w->Data[22] == 0) {
                    nb.V[4] = w->Rslt[53];
                    nb.V[13] = std::max(0.0f, w->Rslt[NdIx(28 + 9 * D)]);
                    nb.V[12] += w->Rslt[53];
                }
            }
    }

    // Moment capacity of a column end for the case's axial force: curve at
    // `at` (coefficients stored x 100), seismic end moment mE.  The loading
    // line starts at the long-term axial force Rslt[28] and rises by |mE|
    // over the seismic axial force (its sign that of the loading).
    float EndMoment(const WorkForColEx& w, int at, float mE) const {
        TCurve c{};
        // The first four values of a curve are taken as stored; the other nine are stored a
        // hundredfold and scaled back.
        for (int i = 0; i < 13; ++i) c[NdIx(i)] = w.Rslt[NdIx(at + i)] * (i < 4 ? 1.0f : 0.01f);
        const float n = CrossCurve(c, w.Rslt[28], G * w.Rslt[NdIx(39 + 11 * D)], std::fabs(mE));
        return CurveValue(c, n);
    }

    void Columns() {
        for (int p = 0; p <= Last; ++p)
            for (int k = Low; k < Top; ++k) {
                WorkForColEx* w = Column(p, k);
                if (!w) continue;
                const int t = ColumnTop(p, k);
                const FrameNode &a = FrameData[NdIx(p)][NdIx(k)], &b = FrameData[NdIx(p)][NdIx(t)];
                double h = 0.0;
                // ExStoryH is brought to the unit of the frame levels by the factor 10, and the
                // sum is divided by 1000 at the end: a storey value of 350 becomes 3500 and then
                // 3.5. A column through several levels adds up all its storeys.
                for (int j = k; j < t; ++j) h += 10.0 * ExStoryH[j + 1];
                h += double(b[kFrameLevel]) - a[kFrameLevel];
                const double dx = double(b[kFramePos]) - a[kFramePos];
                h = std::hypot(h, dx) * 0.001;
                if (k == Low && AddCond[kAddHingeRC] == 2) h -= KaiLevel[NdIx(Low)] * 0.001 / 2.0;
                TNdNode &na = At(p, k), &nb = At(p, t);
                na.V[10] = static_cast<float>(h);
                auto& r = w->Rslt;
                r[NdIx(71 + 4 * D)] = EndMoment(*w, 103 + 34 * D, r[NdIx(29 + 16 * D)]);
                r[NdIx(73 + 4 * D)] = EndMoment(*w, 120 + 34 * D, r[NdIx(31 + 16 * D)]);
                na.F[3] = nb.F[2] = w->Data[NdIx(34 + D)];
                // The foot at the lowest level takes its capacity whatever its end code is, while
                // higher up a coded end stays at 0.
                if (w->Data[NdIx(9 + 4 * D)] == 0 || k == Low) {
                    na.V[7] = r[NdIx(71 + 4 * D)];
                    // Rule 1 weighs the column ends by the seismic moment with its sign turned; a
                    // positive stored value gives weight 0.
                    na.V[16] = std::max(0.0f, -r[NdIx(29 + 16 * D)]);
                }
                if (w->Data[NdIx(8 + 4 * D)] == 0) {
                    nb.V[6] = r[NdIx(73 + 4 * D)];
                    nb.V[15] = std::max(0.0f, -r[NdIx(31 + 16 * D)]);
                }
            }
    }

    bool ColumnsGovernAt(int k) const {
        if (AddCond[kAddStoryCollapse] != 1) return false;
        const int v = AddCond2[kNdLevelTable][NdIx(k)][NdIx(D)];
        // The level's value forces column yielding only from 1 to 99 or below 0; with 0, or with
        // 100 and more, the comparison of the sums decides.
        return v != 0 && v < 100;
    }

    void Distribute() {
        const int rule = AddCond[kAddNodalMoment];
        for (int p = 0; p <= Last; ++p)
            for (int k = Low + 1; k <= Top; ++k) {
                TNdNode& n = At(p, k);
                auto& v = n.V;
                const float C = v[6] + v[7], Gs = v[4] + v[5];
                if (C + Gs < kNdSmall) continue;
                // When the girders are stronger, the column ends hinge and keep their capacity
                // while the girders share the column sum C. Equal sums go to the other branch,
                // where the girders hinge. A node touches only its own member ends, so the order
                // of the nodes does not matter.
                if (Gs > C || ColumnsGovernAt(k)) {
                    if (n.F[2] != -1) n.F[6] = kNdHinge;
                    if (n.F[3] != -1) n.F[7] = kNdHinge;
                    float left;
                    // A missing girder gets nothing and the one on the other side takes all of C.
                    // Rule 0 shares by capacity: C = 300 with ends of 200 and 400 gives 100 and
                    // 200. Rule 1 shares by the seismic weights, and other rules give halves.
                    if (n.F[0] == -1) left = 0.0f;
                    else if (n.F[1] == -1) left = C;
                    else if (rule == 0) left = NdShare(C, v[4], v[5], true);
                    else if (rule == 1) left = NdShare(C, v[13], v[14], true);
                    else left = NdShare(C, 0, 0, false);
                    v[4] = left;
                    v[5] = C - left;
                } else {
                    if (n.F[0] != -1) n.F[4] = kNdHinge;
                    if (n.F[1] != -1) n.F[5] = kNdHinge;
                    float below;
                    // Without a column below, the column above takes the whole girder sum; at the
                    // roof, where none starts, the column below takes it.
                    if (n.F[2] == -1) below = 0.0f;
                    else if (n.F[3] == -1) below = Gs;
                    else if (rule == 0) below = NdShare(Gs, v[6], v[7], true);
                    else if (rule == 1) below = NdShare(Gs, v[15], v[16], true);
                    else below = NdShare(Gs, 0, 0, false);
                    v[6] = below;
                    v[7] = Gs - below;
                }
            }
    }

    // Brace force of one diagonal; sets the hinge items of its state.
    float BraceForce(WorkForBeamEx& w, int diag) {
        auto& data = w.Data;
        auto& r = w.Rslt;
        const float R = r[NdIx(31 + 2 * diag + 9 * D)];
        // The stored force has the sign of positive loading, where a negative value is tension;
        // under negative loading the meaning turns round. The returned force is positive in
        // compression.
        const bool tension = S == 0 ? R < -kNdSmall : R > kNdSmall;
        const bool compression = S == 0 ? R > kNdSmall : R < -kNdSmall;
        if (tension) {
            data[NdIx(48 + diag)] = data[NdIx(68 + diag)] = kNdHinge;
            return -r[NdIx(61 + diag)];
        }
        // Entries with Data[9] of 3 get no force from a diagonal in compression.
        if (compression && data[9] != 3) {
            data[NdIx(56 + diag)] = data[NdIx(70 + diag)] = kNdHinge;
            return r[NdIx(67 + diag)];
        }
        return 0.0f;
    }

    void WriteGirders(kv::TBinaryFile& f) {
        const int bytes = std::max<int>(nExBeamSize, TExBeamRec::Bytes(bExSRC));
        for (int p = 0; p <= Last; ++p)
            for (int k = Low; k <= Top; ++k) {
                WorkForBeamEx* w = Girder(p, k);
                if (!w) continue;
                auto& data = w->Data;
                auto& r = w->Rslt;
                // The brace states are cleared first, so that a diagonal without force does not
                // keep the state of an earlier run.
                for (int i : {48, 49, 56, 57, 68, 69, 70, 71}) data[NdIx(i)] = 0;
                const int span = data[13];
                if (data[9] != -1 && span > 0) {
                    const int q = std::min(p + span, kMaxAxis - 1);
                    if (data[9] != 1) {
                        const float F = BraceForce(*w, 0);
                        r[63] = r[93] = F;
                        // A compressed diagonal pushes its lower node down and its upper node up,
                        // so the column under the upper end is relieved by V. At would clamp a
                        // level above Top onto the top node, hence the test before the upper end
                        // is used.
                        const float V = std::sin(r[65]) * F;
                        At(p, k).V[8] += V;
                        if (k + 1 <= Top) At(q, k + 1).V[8] -= V;
                    }
                    if (data[9] != 2) {
                        const float F = BraceForce(*w, 1);
                        r[64] = r[94] = F;
                        const float V = std::sin(r[66]) * F;
                        if (k + 1 <= Top) At(p, k + 1).V[8] -= V;
                        At(q, k).V[8] += V;
                    }
                }
                if (data[0] == kNdSteel) {
                    const int q = GirderEnd(p, k);
                    TNdNode &na = At(p, k), &nb = At(q, k);
                    data[43] = data[63] = na.F[5];
                    data[44] = data[64] = nb.F[4];
                    r[56] = r[90] = -G * na.V[5];
                    r[57] = r[91] = -G * nb.V[4];
                    // Moments of 120 and 180 over a length of 6 under positive loading give (-120
                    // - 180) / 6 = -50. The column line at the start then loses 50 of compression
                    // and the one at the far end gains 50.
                    r[58] = r[92] = na.V[9] > 0.0f ? (r[56] + r[57]) / na.V[9] : 0.0f;
                    na.V[8] += r[58];
                    nb.V[8] -= r[58];
                }
                const int rec = FrameData[NdIx(p)][NdIx(k)][kFrameBeamNumber];
                if (rec < 1) continue;
                // Record numbers count from 1, so record 3 starts after two records; a number
                // below 1 means that nothing is written.
                f.Seek(int64_t(rec - 1) * bytes);
                f.WriteInt16s(std::span<const int16_t>(data.data(), 95));
                f.WriteSingles(r);
            }
    }

    void WriteColumns(kv::TBinaryFile& f) {
        const int bytes = std::max<int>(nExColSize, TExColRec::Bytes(bExSRC));
        for (int p = 0; p <= Last; ++p)
            for (int k = Low; k < Top; ++k) {
                WorkForColEx* w = Column(p, k);
                if (!w) continue;
                const int t = ColumnTop(p, k);
                auto& data = w->Data;
                auto& r = w->Rslt;
                const TNdNode &na = At(p, k), &nb = At(p, t);
                data[NdIx(38 + 2 * D)] = data[NdIx(60 + 2 * D)] = na.F[7];
                data[NdIx(39 + 2 * D)] = data[NdIx(61 + 2 * D)] = nb.F[6];
                r[NdIx(90 + 2 * D)] = r[NdIx(177 + 2 * D)] = G * na.V[7];
                r[NdIx(91 + 2 * D)] = r[NdIx(178 + 2 * D)] = G * nb.V[6];
                const float h = na.V[10];
                r[NdIx(94 + D)] = r[NdIx(181 + D)] = h > 0.0f ? (r[NdIx(90 + 2 * D)] + r[NdIx(91 + 2 * D)]) / h : 0.0f;
                float N = 0.0f;
                // The axial force is the sum of the girder shears and brace parts at the column's
                // top level and above. The long-term axial force is not added here.
                for (int j = t; j <= Top; ++j) N += At(p, j).V[8];
                r[NdIx(96 + D)] = r[NdIx(183 + D)] = N;
                const int rec = FrameData[NdIx(p)][NdIx(k)][kFrameColumnNumber];
                if (rec < 1) continue;
                f.Seek(int64_t(rec - 1) * bytes);
                f.WriteInt16s(std::span<const int16_t>(data.data(), 95));
                f.WriteSingles(r);
            }
    }

    int D, S;
    float G;
    int Top = 0, Last = 0, Low = 0;
    std::vector<TNdNode> Nodes;
};

} // namespace

void TTheCalcStr::Furiwake(int nDir, int nLoad) {
    const int d = nDir == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0;
    kv::TBinaryFile beams(kv::TIOCheck::Raise), cols(kv::TIOCheck::Raise);
    beams.OpenUpdate(WorkFileName(s == 0 ? kW61ExBeam : kW71ExBeamCopy));
    cols.OpenUpdate(WorkFileName(s == 0 ? kW62ExColumn : kW72ExColumnCopy));
    for (int frame = FirstFrame(d == 1); frame <= LastFrame(d == 1); ++frame) {
        if (frame < 0 || frame >= kFrameCount) continue;
        if (LoadFrame(frame) == 0) continue;
        // The sign's own files: a column record keeps what the other
        // direction wrote for the same sign.
        ReadWorkEx(s == 1);
        // A new object for each frame starts with empty nodes, so no vertical force passes from
        // one frame to the next.
        TNdFrame(d, s).Run(beams, cols);
    }
    for (kv::TBinaryFile* f : {&beams, &cols})
        if (!f->Close()) workfile::WriteFailed(f->FileName());
}

} // namespace kv6
