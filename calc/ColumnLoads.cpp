// Cantilever girders turned into loads on their fixed node, effective
// buckling length factors of steel columns, and the load terms of columns
// that carry an additional member load.
#include "calc/Buckling.h"
#include "calc/FrameCells.h"
#include "calc/LoadTerms.h"
#include "calc/StiffnessPass.h"
#include "calc/TheCalc.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkRecords.h"

#include <cmath>
#include <optional>

namespace kv6 {

using namespace cells;

namespace {
using workfile::CloseWritten;

constexpr int kNodeValuesAt = 20; // the six node Singles of a W4 record
constexpr int kBeamResults = 17;  // result Singles 0..16 of a W2 record

// Records are numbered from 1, so record n starts (n - 1) * kBytes bytes into the file. The cast
// comes before the product, which is therefore formed in 64 bits.
int64_t NodeAt(int n) {
    return int64_t(n - 1) * TNodeWorkRec::kBytes + kNodeValuesAt;
}
int64_t BeamResultsAt(int r) {
    return int64_t(r - 1) * TBeamWorkRec::kBytes + TBeamWorkRec::kDataBytes;
}

void ReadSix(kv::TBinaryFile& f, int n, std::array<float, 6>& v) {
    f.Seek(NodeAt(n));
    f.ReadSingles(v);
}
void WriteSix(kv::TBinaryFile& f, int n, const std::array<float, 6>& v) {
    f.Seek(NodeAt(n));
    f.WriteSingles(v);
}


} // namespace

// Moves the tip loads of a cantilever to its fixed node in W4 and rewrites its W2 terms to match.
// The Rslt in memory keeps the old terms, since g is const and the changes go into a copy. Run
// this once per written W4: a second pass would start from the old Rslt and book QL or QR at the
// fixed node again.
void TStiffnessPass::CalcCanti() {
    const int nF = TopFloor();
    const int d = nStrStat;
    // W2 and W4 are opened for the first cantilever met.
    std::optional<kv::TBinaryFile> w2, w4;
    for (int p = 0; p < nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) {
            const WorkForBeam* g = GirderAt(p, k);
            if (!g) continue;
            const int code = Cell(p, k)[kFrameCanti];
            if (code != 1 && code != 2) continue;
            const int end = GirderEnd(p, k);
            const int a = Cell(p, k)[kFrameNodeNumber], b = Cell(end, k)[kFrameNodeNumber];
            const int r = Cell(p, k)[kFrameBeamNumber];
            // These numbers become byte offsets and array indexes below, so they are checked
            // before the first seek.
            if (a < 1 || a > nW4Num || b < 1 || b > nW4Num || r < 1 || r > nW2Num ||
                a >= static_cast<int>(fLoad.NodeELoadArray.size()) ||
                b >= static_cast<int>(fLoad.NodeELoadArray.size()))
                BadFrame();
            if (!w2) {
                w2.emplace(kv::TIOCheck::Raise);
                workfile::RefuseNonFinite(*w2, kBeamWorkFile);
                w2->OpenUpdate(WorkFileName(kBeamWorkFile));
                w4.emplace(kv::TIOCheck::Raise);
                workfile::RefuseNonFinite(*w4, kNodeWorkFile);
                w4->OpenUpdate(WorkFileName(kNodeWorkFile));
            }
            const float L = (X(end, k) - X(p, k)) / 100.0f; // m
            const float theta = g->Rslt[10];
            std::array<float, kBeamResults> R{};
            std::copy(g->Rslt.begin(), g->Rslt.begin() + kBeamResults, R.begin());
            // The five names are references into R, so what is assigned to them below reaches W2
            // with the final WriteSingles.
            float &CL = R[5], &CR = R[6], &M0 = R[7], &QL = R[8], &QR = R[9];
            std::array<float, 6> A{}, B{};
            ReadSix(*w4, a, A);
            ReadSix(*w4, b, B);
            double disp = 0.0;
            // The fixed node takes the moment and the loads of the tip.
            auto moment = [&](std::array<float, 6>& N, float M) {
                // For d = 0 the in-plane moment is item 4 and the other one item 5; d = 1 swaps
                // them. A girder turned by theta splits its moment over both, while below 0.001
                // the whole moment stays in plane.
                if (std::abs(theta) >= 0.001f) {
                    N[4 + d] -= std::cos(theta) * M;
                    N[5 - d] -= std::sin(theta) * M;
                } else {
                    N[4 + d] -= M;
                }
            };
            if (code == 1) {
                // Fixed at the start, free tip at the end.
                const float P = B[0] + B[1] + B[2];
                // The moment at the fixed end is the tip load times L plus both old end moments.
                // For 10 kN/m on 2 m with P = 10 kN at the tip (the beam's own end shear), CL =
                // -3.33 + 3.33 - 10 * 2 = -20 kN.m, which is w * L^2 / 2.
                CL = CL + CR - P * L;
                const float V = P + QL;
                // Tip deflection times EI, which must be taken before CR is cleared. The same
                // example gives 26.67 - 6.67 = 20, equal to w * L^4 / 8.
                disp = double(P) * L * L * L / 3.0 - double(CR) * L * L / 2.0;
                CR = M0 = QR = 0.0f;
                A[0] += V;
                // V = P + QL went into item 0 and QL leaves item 1 + d, so items 0 to 2 of the
                // node together grow by exactly P. This needs the old QL, which is replaced two
                // lines further down.
                A[1 + d] -= QL;
                B[0] = B[1] = B[2] = 0.0f;
                QL = V;
                moment(A, CL);
                // The tip's weight moves as a whole, so the sum over both nodes is unchanged.
                fLoad.NodeELoadArray[a] += fLoad.NodeELoadArray[b];
                fLoad.NodeELoadArray[b] = 0.0f;
            } else {
                // Free tip at the start, fixed at the end.
                const float P = A[0] + A[1] + A[2];
                // Mirror image of the case above: the moment at the right end is positive, and CL,
                // negative under downward load, enters the deflection with a plus sign.
                CR = P * L + CR + CL;
                const float V = P + QR;
                disp = double(P) * L * L * L / 3.0 + double(CL) * L * L / 2.0;
                CL = M0 = QL = 0.0f;
                B[0] += V;
                B[1 + d] -= QR;
                A[0] = A[1] = A[2] = 0.0f;
                QR = V;
                moment(B, CR);
                fLoad.NodeELoadArray[b] += fLoad.NodeELoadArray[a];
                fLoad.NodeELoadArray[a] = 0.0f;
            }
            if (r < static_cast<int>(fLoad.BeamDisp.size())) fLoad.BeamDisp[r] = disp;
            WriteSix(*w4, a, A);
            WriteSix(*w4, b, B);
            w2->Seek(BeamResultsAt(r));
            w2->WriteSingles(R);
        }
    if (w2) {
        CloseWritten(*w2);
        CloseWritten(*w4);
    }
}

// Finds the end ratios GA (top) and GB (foot) of the steel columns and passes them to GetZakutsu.
// NodeWork slots hold the stiffness around a node: 0 girder on the left, 1 girder on the right, 2
// column below, 3 column above. Slots without a steel member stay 0 and so drop out of the sums.
void TStiffnessPass::CalcZakutsu() {
    if (DesignOptA[kDesSteelColumns] == 0) return;
    const int nF = TopFloor();
    const int d = nStrStat;
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) std::fill_n(NodeWork[p][k].begin(), 4, 0.0f);

    // Stiffness of the steel girders at their nodes; a girder pinned at its
    // far end gives half.
    for (int p = 0; p < nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) {
            const WorkForBeam* g = GirderAt(p, k);
            if (!g || !Steel(*g)) continue;
            const int end = GirderEnd(p, k);
            float L = X(end, k) - X(p, k);
            const float dz = Offset(end, k) - Offset(p, k);
            if (dz != 0.0f) L = std::sqrt(L * L + dz * dz);
            if (!(L > 0.0f)) continue;
            const float s = g->Rslt[2] * g->Rslt[4] / L;
            if (!std::isfinite(s)) continue;
            // The flags are crossed on purpose: the stiffness felt at the start node depends on
            // the pin at the end, item 22, and that at the end node on item 21.
            NodeWork[p][k][1] = g->Data[22] != 0 ? s / 2.0f : s;
            NodeWork[end][k][0] = g->Data[21] != 0 ? s / 2.0f : s;
        }
    // Stiffness of the steel columns: below the top node, above the foot.
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k < nF; ++k) {
            const WorkForCol* c = ColumnAt(p, k);
            if (!c || !Steel(*c)) continue;
            const int top = ColumnTop(p, k);
            const float H = StoreyHeights(k, top) + fLoad.KaiLine[k] - fLoad.KaiLine[top];
            const float s = H > 0.0f ? c->Rslt[2 + 3 * d] / H : 0.0f;
            // A column without length, or with a quotient that is not finite, counts as no
            // stiffness, so it cannot spoil the ratios of its neighbours.
            NodeWork[p][k][3] = std::isfinite(s) ? s : 0.0f;
            NodeWork[p][top][2] = NodeWork[p][k][3];
        }
    // Needs its own pass, because a ratio also uses the columns above and below, whose slots must
    // be filled first.
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k < nF; ++k) {
            WorkForCol* c = ColumnAt(p, k);
            if (!c || !Steel(*c)) continue;
            const int top = ColumnTop(p, k);
            const auto& wf = NodeWork[p][k];
            const auto& wt = NodeWork[p][top];
            // 10 is kept for a pinned end, flagged by a nonzero item 8 + 4d (top) or 9 + 4d
            // (foot).
            float GA = 10.0f, GB = 10.0f;
            if (c->Data[8 + 4 * d] == 0) {
                const float G = wt[0] + wt[1];
                // Columns over girders: column stiffnesses 4 and 6 against girders adding up to 5
                // give 2. With hardly any girder stiffness the ratio is set to 1, which also
                // avoids dividing by zero.
                GA = G < 0.1f ? 1.0f : (wf[3] + wt[3]) / G;
            }
            if (c->Data[9 + 4 * d] == 0) {
                const float G = wf[0] + wf[1];
                GB = G < 0.1f ? 1.0f : (wf[3] + wf[2]) / G;
            }
            // Kept as an integer in hundredths, so a factor of 1.25 is stored as 125.
            c->Data[18 + d] = static_cast<int16_t>(Nearest(100.0 * GetZakutsu(GA, GB)));
        }
}

void TStiffnessPass::CalcColCmq(int nFrame) {
    const int nF = TopFloor();
    const bool xFrame = nStrStat == 0;
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k < nF; ++k) {
            WorkForCol* c = ColumnAt(p, k);
            if (!c) continue;
            // Items 7 to 11 are cleared before any test, so a column that drops out below keeps no
            // terms from an earlier frame.
            std::fill(c->Rslt.begin() + 7, c->Rslt.begin() + 12, 0.0f);
            const int dir = c->Data[6];
            const bool inFrame = xFrame ? (dir == 0 || dir == 1) : (dir == 2 || dir == 3);
            if (!inFrame || fLoad.ColCmqNum < 1 || !fLoad.ColCmqFile.IsOpen()) continue;
            TColCmqRec rec;
            bool found = false;
            for (int n = 1; n <= fLoad.ColCmqNum && !found; ++n) {
                // Record n ends at byte n * kBytes; the search stops where the file is shorter
                // than ColCmqNum promises. The first matching record wins.
                if (int64_t(n) * TColCmqRec::kBytes > fLoad.ColCmqFile.Size()) break;
                ReadWorkRecord(fLoad.ColCmqFile, n, rec);
                found = rec.Frame == nFrame && rec.Pos == p && rec.Floor == k;
            }
            if (!found) continue;
            kv::BeamLoad load{};
            load.UserNum = 1;
            load.WLoad = rec.WLoad;
            load.PLoad1 = rec.PLoad1;
            load.PLoad2 = rec.PLoad2;
            load.Used = rec.Used;
            load.Both = rec.Both;
            load.Data = rec.Data;
            const int top = ColumnTop(p, k);
            const float H = (StoreyHeights(k, top) + fLoad.KaiLine[k] - fLoad.KaiLine[top]) / 100.0f; // m
            if (!(H > 0.0f)) continue; // a column without length takes no load terms
            std::array<float, 6> R{};
            CalcAddLoad(load, R, H);
            const float sign = dir == 1 || dir == 3 ? -1.0f : 1.0f;
            // R[1] to R[5] land in items 7 to 11, with the sign turned for the directions 1 and 3.
            for (int i = 1; i <= 5; ++i) c->Rslt[6 + i] = sign * R[i];
        }
}

} // namespace kv6
