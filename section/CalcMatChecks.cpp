// The checks the section design makes itself: the column-to-girder strength
// ratios of the joints of cold-formed square tube columns (W17), the
// strength table of the girder splices in use (W79) and the seismic stress
// increase factors of the columns in storeys whose shear walls carry most
// of the storey shear (ColInfo).
#include "section/CalcMat.h"

#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kv6 {

namespace {

[[noreturn]] void ShortWorkFile(const kv::TBinaryFile& f) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("work file too short"), f.FileName());
}

// A work file of fixed 16-byte records (W196, W197, W17) opened in place;
// a file shorter than its records ends the run naming it.
struct TQuadFile {
    kv::TBinaryFile File{kv::TIOCheck::Raise};
    int Records = 0;
    TQuadFile(int n, int records, bool update) : Records(records) {
        if (update)
            File.OpenUpdate(WorkFileName(n));
        else
            File.OpenRead(WorkFileName(n));
        if (File.Size() < int64_t(std::max(records, 0)) * 16) ShortWorkFile(File);
    }
    // Record number (1-based) inside the records of the file.
    bool Has(int number) const { return number >= 1 && number <= Records; }
    std::array<float, 4> Read(int number) {
        std::array<float, 4> v{};
        File.Seek(int64_t(number - 1) * 16);
        File.ReadSingles(v);
        return v;
    }
    void Write(int number, const std::array<float, 4>& v) {
        File.Seek(int64_t(number - 1) * 16);
        File.WriteSingles(v);
    }
};

// n blocks of (highest floor + 1) Singles from byte at of a work file.
std::vector<std::vector<float>> ReadFloorBlocks(kv::TBinaryFile& f, int64_t at, int blocks, int nF) {
    const int64_t block = 4 * (int64_t(nF) + 1);
    if (at < 0 || at + blocks * block > f.Size()) ShortWorkFile(f);
    f.Seek(at);
    std::vector<std::vector<float>> v(static_cast<std::size_t>(blocks),
                                      std::vector<float>(static_cast<std::size_t>(nF) + 1));
    for (auto& b : v) f.ReadSingles(b);
    return v;
}

bool HasFrameColumn(int q, int k) {
    return FramePt(q, k, kFrameColumn) != -1;
}

bool HasFrameGirder(int q, int k) {
    return FramePt(q, k, kFrameBeam) != -1;
}

// The floor of the joint at position q when floor j has no column: the next
// floor with a column (j when none), or -1 when a column from below runs
// through j.  Such a floor has no joint: the joint where that column ends
// was evaluated from the column's own floor, with it as the lower column,
// and is not evaluated again without it.
int JointFloorWithoutColumn(int q, int j, int nF) {
    for (int k = 0; k < j; ++k)
        if (HasFrameColumn(q, k) && k + FramePt(q, k, kFrameColumnLen) > j) return -1;
    for (int k = j + 1; k <= nF - 1; ++k)
        if (HasFrameColumn(q, k)) return k;
    return j;
}

// The girder strengths of the joint's faces at (q, t): gR of the girder to
// the right (its near end), gL of the design span ending at q (its far end).
// False when a girder's record is missing: the joint is not evaluated.
bool JointGirderStrengths(TQuadFile& girders, int q, int t, float& gR, float& gL) {
    if (q < nStepNum && HasFrameGirder(q, t)) {
        const int g = FramePt(q, t, kFrameBeamNumber);
        if (!girders.Has(g)) return false;
        gR = girders.Read(g)[0];
    }
    for (int k = 0; k < q; ++k) {
        if (!HasFrameGirder(k, t)) continue;
        if (k + std::max(FramePt(k, t, kFrameRun), FramePt(k, t, kFrameBeamLen)) != q) continue;
        const int g = FramePt(k, t, kFrameBeamNumber);
        if (!girders.Has(g)) return false;
        gL = girders.Read(g)[2];
        break;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Column-to-girder strength ratios
// ---------------------------------------------------------------------------

void TCalcMat::CalcPanelS() {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    // 1.
    {
        kv::TBinaryFile w17(kv::TIOCheck::Raise);
        w17.Create(WorkFileName(kW17Panel));
        w17.WriteZeros(16 * (int64_t(std::max(nW4Num, 0)) + 1));
        w17.Close();
    }
    TQuadFile columns(197, nW3Num, false);
    TQuadFile girders(196, nW2Num, false);
    TQuadFile panels(kW17Panel, nW4Num, true);
    const bool singleColumn = MatOpt[kMatSingleColumnJoint] != 0;
    int count = 0;

    // 2.
    for (int w = 0; w <= nX + nY + 1; ++w) {
        const bool xFrame = w <= nY;
        if (MatRoute(xFrame ? 0 : 1) < kRoute2_1) continue;
        if (LoadFrame(w) == 0) continue;
        // 3.
        for (int q = 0; q <= nStepNum; ++q)
            for (int j = 0; j <= nF - 2; ++j) {
                std::array<float, 4> a{}, b{};
                int t = j;
                bool bad = false;
                // 3.1 The column below the joint and the joint's floor.
                if (HasFrameColumn(q, j)) {
                    const int c = FramePt(q, j, kFrameColumnNumber);
                    if (!columns.Has(c)) continue;
                    a = columns.Read(c);
                    t = j + FramePt(q, j, kFrameColumnLen);
                } else {
                    t = JointFloorWithoutColumn(q, j, nF);
                }
                if (t < 0 || t >= kMaxFloor) continue;
                // 3.2 The column above.
                if (t > j && HasFrameColumn(q, t)) {
                    const int c = FramePt(q, t, kFrameColumnNumber);
                    if (!columns.Has(c)) bad = true;
                    else b = columns.Read(c);
                }
                if (bad) continue;
                // 3.3
                const bool aHas = a[0] >= 0.01f, bHas = b[0] >= 0.01f;
                if (!aHas && !bHas) continue;
                if (!singleColumn && !(aHas && bHas)) continue;
                // 3.4 Girder strengths of the joint's faces.
                float gR = 0.0f, gL = 0.0f;
                if (!JointGirderStrengths(girders, q, t, gR, gL)) continue;
                // 3.5
                const float sum = gR + gL;
                if (sum < 0.01f) continue;
                // 3.6
                const int node = FramePt(q, t, kFrameNodeNumber);
                if (!panels.Has(node)) continue;
                std::array<float, 4> r = panels.Read(node);
                const std::size_t at = xFrame ? 0 : 2;
                r[at] = (a[at] + b[at]) / sum;
                r[at + 1] = (a[at + 1] + b[at + 1]) / sum;
                if (r[at] < 1.5f || r[at + 1] < 1.5f) AddCheckMessage(591, 2, w, t, q);
                panels.Write(node, r);
                ++count;
            }
    }
    // 4.
    panels.File.Close();
    girders.File.Close();
    columns.File.Close();
    DeleteWorkFile(kW197ColumnTube);
    DesignOptA[kDesPanelRecords] = static_cast<int16_t>(std::min(count, 32767));
}

// ---------------------------------------------------------------------------
// Splice strengths
// ---------------------------------------------------------------------------

void TCalcMat::CalcBeamJoint() {
    kv::TBinaryFile w79(kv::TIOCheck::Raise);
    w79.Create(WorkFileName(kW79BeamJoint));
    int records = 0;
    const auto list = [&](int grade, const std::array<TJointRecord, kJointTableSize>& table, int32_t n,
                          const std::array<int16_t, kJointUseCount>& use) {
        const int count = std::clamp<int>(n, 0, std::min(kJointTableSize, kJointUseCount));
        for (int k = 0; k < count; ++k) {
            if (use[static_cast<std::size_t>(k)] <= 0) continue;
            const TJointRecord& e = table[static_cast<std::size_t>(k)];
            // An entry without web bolt rows has no strengths: CalcJoint
            // gives them as 0, and they are written so.
            std::array<float, 20> res{};
            CalcJoint(grade, e, res);
            std::array<float, 22> strengths{};
            std::copy(res.begin(), res.end(), strengths.begin());
            w79.WriteInt32(grade);
            for (int32_t v : e) w79.WriteInt32(v);
            w79.WriteSingles(strengths);
            ++records;
        }
    };
    list(0, Joint400, nJoint400, JointUse400);
    list(1, Joint490, nJoint490, JointUse490);
    w79.Close();
    nW79Num = static_cast<int16_t>(records);
}

// ---------------------------------------------------------------------------
// Seismic stress increase factors of the columns
// ---------------------------------------------------------------------------

void TCalcMat::MakeColInfo(int nFlag) {
    if (nFlag == 0) {
        ColInfo.clear();
        ColInfo.shrink_to_fit();
        return;
    }
    // 1.
    ColInfo.assign(static_cast<std::size_t>(std::max(nW3Num, 0)) + 1, {1.0f, 1.0f});
    // 2.
    if (DesignOptA[kDesRCColumns] + DesignOptA[kDesSRCColumns] == 0 || MatOpt[kMatWallShareIncrease] == 0)
        return;
    const int nF = JikuKaiNum[2];
    // 3. Per floor: [0] X and [2] Y force quotients, [1] X and [3] Y wall shares.
    std::vector<std::array<float, 4>> q(static_cast<std::size_t>(nF) + 1, std::array<float, 4>{});
    {
        kv::TBinaryFile w5(kv::TIOCheck::Raise);
        w5.OpenRead(WorkFileName(kW5ELoad));
        if (w5.Size() < 4) ShortWorkFile(w5);
        const int32_t n = w5.ReadInt32();
        if (n < 0) ShortWorkFile(w5);
        const auto blocks = ReadFloorBlocks(w5, ELoadTableOffset(nF, n), 16, nF);
        w5.Close();
        for (int f = 0; f < nF; ++f) {
            const auto i = static_cast<std::size_t>(f + 1);
            // A floor without a value in block 2 has no quotient: its
            // factors stay 1.0.
            if (blocks[2][i] == 0.0f) continue;
            q[static_cast<std::size_t>(f)][0] = blocks[9][i] / blocks[2][i];
            q[static_cast<std::size_t>(f)][2] = blocks[10][i] / blocks[2][i];
        }
    }
    // 4.
    {
        kv::TBinaryFile w7(kv::TIOCheck::Raise);
        w7.OpenRead(WorkFileName(kW7ShearShare));
        const auto blocks = ReadFloorBlocks(w7, 0, 16, nF);
        w7.Close();
        for (int f = 0; f <= nF; ++f) {
            q[static_cast<std::size_t>(f)][1] = blocks[11][static_cast<std::size_t>(f)];
            q[static_cast<std::size_t>(f)][3] = blocks[14][static_cast<std::size_t>(f)];
        }
    }
    // 5. General floors of RC or SRC construction.
    const auto general = [](int f) {
        const auto& k = KaiKind[static_cast<std::size_t>(f)];
        return k[0] == 1 && k[1] != 0;
    };
    int floors = 0;
    for (int f = 0; f < nF; ++f) {
        const auto& v = q[static_cast<std::size_t>(f)];
        if (general(f) && (v[1] > 0.5f || v[3] > 0.5f)) ++floors;
    }
    if (floors == 0) return;
    // 6.
    kv::TBinaryFile w3(kv::TIOCheck::Raise);
    w3.OpenRead(WorkFileName(kColumnWorkFile));
    if (w3.Size() < int64_t(std::max(nW3Num, 0)) * TColWorkRec::kBytes) ShortWorkFile(w3);
    const bool wallAxial = MatOpt[kMatWallAxialToColumn] == 1;
    for (int f = 0; f < nF; ++f) {
        const auto& v = q[static_cast<std::size_t>(f)];
        if (!general(f) || !(v[1] >= 0.5f || v[3] >= 0.5f)) continue;
        LoadFloor(f, 1);
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                const int row = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)]
                                          [static_cast<std::size_t>(kNodeColumn)];
                if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) continue;
                const int c = ColumnInfo[static_cast<std::size_t>(row)][static_cast<std::size_t>(kColNumber)];
                if (c < 1 || c > nW3Num) continue;
                TColWorkRec rec;
                w3.Seek(int64_t(c - 1) * TColWorkRec::kBytes);
                rec.Read(w3);
                for (int d = 0; d < 2; ++d) {
                    if (v[static_cast<std::size_t>(1 + 2 * d)] < 0.5f) continue;
                    const float V = std::abs(rec.Rslt[d == 0 ? 33 : 49]);
                    float N = rec.Rslt[28];
                    if (wallAxial) N += rec.Rslt[55];
                    const float demand = 0.25f * v[static_cast<std::size_t>(2 * d)] * N;
                    if (V > 0.1f && demand > V)
                        ColInfo[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)] = demand / V;
                }
            }
    }
    // 7.
    w3.Close();
}

} // namespace kv6
