/*
 * Compares the earthquake energy put into the building with the energy its storeys can take, for X
 * and Y separately. ReadEngData clears the shared Eng arrays and fills them from the work files,
 * CalcDamageLimit scales the elastic response and sums its energy, CalcSafetyLimit spreads the
 * remaining energy over the storeys, and WriteEngResult saves the arrays. The steps pass values to
 * one another through EngHead and EngStory, so they must run in the order StartEng gives.
 * CalcSafetyLimit, for example, needs the elastic energies that CalcDamageLimit leaves in storey
 * item 8 and head item 5.
 */
#include "ultimate/TheCalcEng.h"

#include "model/DataFile.h"
#include "model/HandOver.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "ultimate/ExResults.h"
#include "ultimate/PushModelShared.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

// These arrays carry all values between the steps and keep them after StartEng returns. The two
// limit steps add to EngFlags, so running one twice without ReadEngData in between would count the
// same storeys twice.
std::array<std::array<float, kEngHeadItems>, 2> EngHead{};
std::array<std::array<std::array<float, kEngStoryItems>, 2>, kMaxFloor> EngStory{};
std::array<int16_t, kEngFlagItems> EngFlags{};
std::array<float, kMaxFloor + 1> EngHeight{};
int16_t nEngExStep = 0;
int16_t nExTopKai = 0;

namespace {

constexpr float kEngTwoPi = 6.2831855f;
constexpr float kEngGravity = 9.80665f;
constexpr int kEngW5Blocks = 16;      // value blocks of W5, one Single per floor each
constexpr int kEngW9Block = 64;       // bytes of one W9 block, two per storey
constexpr uint8_t kEngKindGeneral = 1; // KaiKind byte 0 of a general floor

// Items of EngCond (AddCond3) and ExDirect (AddCond4[storey][d]).
constexpr int kCondFirstLoad = 0;    // 1: a = 1 (first-design seismic load)
constexpr int kCondExponentX = 1;    // 1: n = 8 for X (Y at 2)
constexpr int kCondPeriodFactor = 3; // 1: r(T) applied
constexpr int kCondDirectX = 4;      // 1: Qu and beta u entered for X (Y at 5)
constexpr int kDirSwitch = 0, kDirQu = 1, kDirBeta = 2, kDirColKind = 3, kDirWallKind = 4;

size_t EngIx(int i) {
    return static_cast<size_t>(i);
}

// A quotient whose divisor is 0 is 0.
float EngQuot(float a, float b) {
    // Only an exact 0 is caught. A tiny divisor can still give an infinite quotient, which
    // WriteEngResult turns into 0 on output.
    return b == 0.0f ? 0.0f : a / b;
}

// Eta u table: rows 4 x (wall or brace kind 0, 1, other) + column kind
// (0 FA, 1 FB, 2 FC, 3 other); columns by beta u in steps of 0.1.
constexpr float kEngEtaTable[12][10] = {
    {2.5f, 3.3f, 4.15f, 5.0f, 5.85f, 6.5f, 6.75f, 6.95f, 7.1f, 7.25f},
    {2.5f, 3.0f, 3.25f, 3.5f, 3.7f, 3.95f, 4.15f, 4.4f, 4.6f, 4.8f},
    {2.0f, 2.2f, 2.45f, 2.65f, 2.85f, 3.1f, 3.3f, 3.55f, 3.75f, 4.0f},
    {1.0f, 1.15f, 1.35f, 1.55f, 1.75f, 1.95f, 2.15f, 2.4f, 2.65f, 2.9f},
    {2.5f, 3.2f, 3.85f, 4.5f, 5.1f, 5.65f, 5.7f, 5.6f, 5.5f, 5.35f},
    {2.5f, 2.9f, 3.05f, 3.2f, 3.3f, 3.35f, 3.45f, 3.5f, 3.5f, 3.5f},
    {2.0f, 2.15f, 2.25f, 2.4f, 2.5f, 2.6f, 2.7f, 2.85f, 2.85f, 2.9f},
    {1.0f, 1.1f, 1.2f, 1.35f, 1.45f, 1.6f, 1.7f, 1.8f, 1.95f, 2.05f},
    {3.5f, 4.4f, 5.3f, 5.7f, 5.9f, 6.0f, 6.0f, 6.1f, 6.1f, 6.0f},
    {2.75f, 2.95f, 3.1f, 3.25f, 3.35f, 3.45f, 3.55f, 3.65f, 3.7f, 3.75f},
    {2.0f, 2.15f, 2.3f, 2.4f, 2.5f, 2.65f, 2.7f, 2.8f, 2.9f, 2.95f},
    {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f},
};

[[noreturn]] void EngShortFile(const kv::TBinaryFile& f) {
    // Called after comparing the needed length with the file size, so a short file stops the run
    // before any of its values are used.
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("作業ファイルが途中で終わっています。"), f.FileName());
}

// The storey range of the method (nEngExStep .. nExTopKai).
int EngFirst() {
    // Both ends belong to the range, so the loops over it use s <= EngLast().
    return nEngExStep;
}
int EngLast() {
    return nExTopKai;
}

} // namespace

float TTheCalcEng::GetDesignVelocity(int limit, float T) {
    // The zone factor is stored in thousandths: 1000 gives 1.0.
    const float z = GlobalOpt[kOptZoneFactor] * 0.001f;
    const int g = GlobalOpt[kOptGroundType];
    const float corner = g == 0 ? 0.576f : g == 1 ? 0.864f : 1.152f;
    const float factor = g == 0 ? 1.35f : g == 1 ? 2.025f : 2.7f;
    float v;
    // The three branches meet at their bounds. At T = 0.16 the bracket is 6 x 0.16 + 0.64 = 1.6,
    // the factor of the next branch. At the corner of ground type 0, 0.576 x 1.6 x 1.5 and 1.024 x
    // 1.35 are both 1.3824. Changing a corner without its factor would put a jump in the velocity.
    if (T < 0.16f)
        v = T / kEngTwoPi * (6.0f * T + 0.64f) * z * 1.5f;
    else if (T < corner)
        v = T / kEngTwoPi * 1.6f * z * 1.5f;
    else
        v = 1.024f / kEngTwoPi * z * factor;
    // The safety limit takes five times the damage limit velocity at the same period.
    return limit == 1 ? v * 5.0f : v;
}

float TTheCalcEng::GetPeriodFactor(float T) {
    if (AddCond3[kCondPeriodFactor] == 0) return 1.0f;
    const int g = GlobalOpt[kOptGroundType];
    const float tb = g == 0 ? 0.576f : g == 1 ? 0.864f : 1.152f;
    const float tc = g == 0 ? 0.64f : g == 1 ? 0.96f : 1.28f;
    // Falls from 1 to 0.9 at T = 0.16, stays there up to tb and climbs back to 1 at tc. On ground
    // type 0, T = 0.608 lies midway between 0.576 and 0.64 and gives 0.95.
    if (T < 0.16f) return 1.0f - 0.625f * T;
    if (T < tb) return 0.9f;
    if (T < tc) return 0.9f + 0.1f * (T - tb) / (tc - tb);
    return 1.0f;
}

float TTheCalcEng::GetEtaLimit(int kind, int ductility) {
    // The ductility switch matters for kinds 0 and 1 alone; a kind outside 0 to 2 gets the lowest
    // limit.
    switch (kind) {
    case 0:
        return ductility != 0 ? 7.0f : 5.0f;
    case 1:
        return ductility != 0 ? 3.25f : 2.75f;
    case 2:
        return 2.0f;
    default:
        return 1.0f;
    }
}

float TTheCalcEng::GetEtaLimitTable(int kind, int wallKind, float betaU) {
    static constexpr float kSteps[9] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    // Counts the steps that betaU has reached, so a value on a bound belongs to the higher column.
    // With betaU = 0.3, kind 1 and wallKind 0 this gives column 3 of row 1, which is 3.5. From 0.9
    // upwards the last column holds.
    int c = 0;
    while (c < 9 && betaU >= kSteps[c]) ++c;
    const int row = 4 * (wallKind == 0 ? 0 : wallKind == 1 ? 1 : 2) + (kind >= 0 && kind <= 2 ? kind : 3);
    return kEngEtaTable[row][c];
}

float TTheCalcEng::GetEccentricityFactor(float re) {
    // Continuous at both bounds: 1.15 - 0.15 = 1.0 and 1.15 - 0.3 = 0.85.
    if (re < 0.15f) return 1.0f;
    if (re < 0.3f) return 1.15f - re;
    return 0.85f;
}

void TTheCalcEng::ReadEngData() {
    const int top = pushmodel::Top();
    // A fresh start for each run: storeys outside the range are never computed and must show 0,
    // and the flags are counted up from here.
    for (auto& head : EngHead) head.fill(0.0f);
    for (auto& storey : EngStory)
        for (auto& dir : storey) dir.fill(0.0f);
    EngFlags.fill(0);
    EngHeight.fill(0.0f);

    // W5: n, one Integer per floor, n 8-byte items, 16 blocks of one Single
    // per floor, then five Singles (the second and third are T X and T Y).
    std::array<std::array<float, kEngW5Blocks>, kMaxFloor> story{};
    std::array<float, 5> tail{};
    {
        kv::TBinaryFile w5(kv::TIOCheck::Raise);
        workfile::OpenForRead(w5, WorkFileName(kW5ELoad));
        const int32_t count = w5.ReadInt32();
        // Skips the count, top + 1 floor integers and two words per item. With top = 3 and count =
        // 2 that is 9 words, so the blocks start at byte 36. The 64-bit arithmetic keeps a damaged
        // count from overflowing before it is checked.
        const qint64 start = (qint64(top) + 2 * qint64(count) + 2) * 4;
        const qint64 need = start + (qint64(kEngW5Blocks) * (top + 1) + 5) * 4;
        if (count < 0) workfile::BadNumber(w5.FileName());
        if (need > w5.Size()) EngShortFile(w5);
        w5.Seek(start);
        for (int b = 0; b < kEngW5Blocks; ++b)
            for (int f = 0; f <= top; ++f) story[EngIx(f)][EngIx(b)] = w5.ReadSingle();
        w5.ReadSingles(tail);
        w5.Cancel();
    }
    EngHead[0][1] = tail[1];
    EngHead[1][1] = tail[2];
    for (int s = 0; s < top; ++s)
        for (int d = 0; d < 2; ++d) {
            // Shifts from floors to storeys: storey 0 takes the values of floor 1.
            const auto& v = story[EngIx(s + 1)];
            auto& e = EngStory[EngIx(s)][EngIx(d)];
            // Weight in kN over gravity gives the mass in t, which makes the energies M V^2 / 2
            // come out in kN m.
            e[0] = v[kStoryWeight] / kEngGravity;
            e[1] = v[EngIx(kStoryShearX + d)];
            e[2] = v[EngIx(kStoryDriftX + d)];
            e[3] = v[EngIx(kStoryStiffX + d)];
            e[4] = v[EngIx(kStoryAiX + d)];
        }

    // W65: the ultimate results of every storey.
    ReadExRslt();

    // Storey heights (cm) by the floor above.
    const bool plain = AddCond[kAddPlainHeight] == 1;
    for (int p = 1; p <= top; ++p) {
        const float h = SpanLen[2][EngIx(p)] * 0.1f;
        // Moves the height by half of each floor's level value. A span of 350 with level values 20
        // below and 10 above gives 350 + 10 - 5 = 355.
        EngHeight[EngIx(p)] = plain ? h : h + KaiLevel2[EngIx(p - 1)] / 2.0f - KaiLevel2[EngIx(p)] / 2.0f;
    }

    // W9: two blocks per storey; Singles 10 and 11 of the second are Rex and Rey.
    {
        kv::TBinaryFile w9(kv::TIOCheck::Raise);
        workfile::OpenForRead(w9, WorkFileName(kW9StoryCheck));
        if (w9.Size() < qint64(top) * 2 * kEngW9Block) EngShortFile(w9);
        for (int s = 0; s < top; ++s) {
            // For storey 0 the position is 64 + 40 = 104 bytes. The seek is repeated per storey
            // because the rest of the blocks is skipped.
            w9.Seek((qint64(s) * 2 + 1) * kEngW9Block + 10 * 4);
            EngStory[EngIx(s)][0][5] = w9.ReadSingle();
            EngStory[EngIx(s)][1][5] = w9.ReadSingle();
        }
        w9.Cancel();
    }

    // The storey range: the lowest and the highest general storey.
    nEngExStep = 0;
    // Without a general storey both searches find nothing and the range is storey 0 alone.
    for (int s = 0; s <= top; ++s)
        if (KaiKind[EngIx(s)][kKaiKindFloor] == kEngKindGeneral) {
            nEngExStep = static_cast<int16_t>(s);
            break;
        }
    nExTopKai = nEngExStep;
    for (int s = top - 1; s >= 0; --s)
        if (KaiKind[EngIx(s)][kKaiKindFloor] == kEngKindGeneral) {
            nExTopKai = static_cast<int16_t>(s);
            break;
        }

    float mass = 0.0f;
    // Runs up to the last storey below top, not to EngLast(): storeys above the highest general
    // one still load those below. The X entry serves for both directions, as the mass is the same
    // in each.
    for (int s = EngFirst(); s < top; ++s) mass += EngStory[EngIx(s)][0][0];
    EngHead[0][0] = EngHead[1][0] = mass;

    for (int d = 0; d < 2; ++d) {
        EngHead[EngIx(d)][7] = 1.2f;
        const int signs = AddCond[EngIx(kAddSignsX + d)];
        float walls = 0.0f;
        for (int s = EngFirst(); s <= EngLast(); ++s) {
            const auto& ex = RsltEx[EngIx(s)][EngIx(d)];
            // Absolute values of both loading signs, so that opposite signs cannot cancel and hide
            // the walls from the test that raises Ts/T from 1.2 to 1.4.
            walls += std::fabs(ex[0][16]) + std::fabs(ex[1][16]);
            auto& e = EngStory[EngIx(s)][EngIx(d)];
            auto& direct = AddCond4[EngIx(s)][EngIx(d)];
            if (AddCond3[EngIx(kCondDirectX + d)] == 1) {
                e[11] = static_cast<float>(direct[kDirQu]);
                // Divided, not multiplied by 0.01f: 30 must give 0.3f exactly,
                // not a value just below a column bound of the eta u table.
                e[21] = static_cast<float>(direct[kDirBeta]) / 100.0f;
            } else if (signs == 1 || signs == 2) {
                // With one sign selected its own results count; otherwise the mean of the two
                // signs is taken below.
                e[11] = ex[EngIx(signs - 1)][31];
                e[21] = ex[EngIx(signs - 1)][18];
            } else {
                e[11] = (ex[0][31] + ex[1][31]) / 2.0f;
                e[21] = (ex[0][18] + ex[1][18]) / 2.0f;
            }
            // The kinds cannot be averaged, so sign 1 supplies them unless sign 2 alone is
            // selected. They overwrite the entries in AddCond4, where CalcSafetyLimit picks them
            // up, even when Qu and beta u were entered directly.
            const auto& ds = RsltEx2[EngIx(s)][EngIx(d)][signs == 2 ? 1 : 0];
            direct[kDirColKind] = ds[0];
            direct[kDirWallKind] = ds[1];
            e[12] = EngQuot(e[11], e[3]);
        }
        if (walls > 0.1f) EngHead[EngIx(d)][7] = 1.4f;
    }
}

void TTheCalcEng::CalcDamageLimit() {
    for (int d = 0; d < 2; ++d) {
        auto& head = EngHead[EngIx(d)];
        // The stress ratio is a percentage: a maximum of 80 gives a = 1 / 0.8 = 1.25, the factor
        // by which the load can grow. Shear and drift both grow by it, so the elastic energy grows
        // by its square.
        const float a = AddCond3[kCondFirstLoad] != 0 ? 1.0f : EngQuot(1.0f, KenteiMax[EngIx(d)][0] * 0.01f);
        float sum = 0.0f;
        for (int s = EngFirst(); s <= EngLast(); ++s) {
            auto& e = EngStory[EngIx(s)][EngIx(d)];
            e[6] = a * e[1];
            e[7] = a * e[2];
            e[8] = 0.5f * e[6] * e[7];
            sum += e[8];
        }
        // The factor 0.001 turns kN mm into kN m, to match head item 4.
        const float we = 0.001f * sum;
        const float t = head[1];
        head[2] = a;
        head[3] = GetDesignVelocity(0, t);
        head[6] = GetPeriodFactor(t);
        const float rv = head[6] * head[3];
        head[4] = rv * rv * head[0] / 2.0f;
        head[5] = we;
        if (head[4] > we) ++EngFlags[EngIx(d)];

        // Response drifts scaled by the energy ratio; no elastic energy, no drift.
        const float ratio = EngQuot(head[4], we);
        // Elastic energy goes with the square of the drift, so an energy ratio of 4 doubles the
        // drifts.
        const float l = ratio > 0.0f ? std::sqrt(ratio) : 0.0f;
        for (int s = EngFirst(); s <= EngLast(); ++s) {
            auto& e = EngStory[EngIx(s)][EngIx(d)];
            e[9] = l * e[7];
            // The height goes from cm to mm first: 350 cm and a drift of 17.5 give 200, which is
            // not yet counted below. The value for no drift is large enough never to be counted.
            e[10] = e[9] == 0.0f ? kEngNoDrift : EngHeight[EngIx(s + 1)] * 10.0f / e[9];
            if (e[10] < 200.0f) ++EngFlags[EngIx(2 + d)];
        }
    }
}

void TTheCalcEng::CalcSafetyLimit() {
    for (int d = 0; d < 2; ++d) {
        auto& head = EngHead[EngIx(d)];
        head[8] = head[7] * head[1];
        head[9] = GetDesignVelocity(1, head[8]);
        head[11] = GetPeriodFactor(head[8]);
        const float rv = head[11] * head[9];
        head[10] = rv * rv * head[0] / 2.0f;
        // The part of the input left for plastic deformation, after the elastic energy found by
        // CalcDamageLimit.
        head[12] = head[10] - head[5];

        // A reference, not a copy: alpha of the lowest storey is written in the first round of the
        // loop and read through it by the storeys above. The loop must therefore run upwards.
        const auto& low = EngStory[EngIx(EngFirst())][EngIx(d)];
        float massAbove = head[0];
        for (int s = EngFirst(); s <= EngLast(); ++s) {
            auto& e = EngStory[EngIx(s)][EngIx(d)];
            e[13] = EngQuot(e[8], low[8]);
            e[14] = massAbove;
            e[15] = EngQuot(e[11], massAbove * kEngGravity);
            // Subtracted after use, so a storey's own mass is part of what it carries.
            massAbove -= e[0];
            e[16] = s == EngFirst() ? 1.0f : EngQuot(e[15], low[15] * e[4]);
            e[17] = GetEccentricityFactor(e[5]);
        }

        const float n = AddCond3[EngIx(kCondExponentX + d)] != 0 ? 8.0f : 4.0f;
        float sumP = 0.0f;
        for (int s = EngFirst(); s <= EngLast(); ++s) {
            auto& e = EngStory[EngIx(s)][EngIx(d)];
            // A base of 0 under the negative power gives no share.
            const float base = e[16] * e[17];
            // A storey weaker than its neighbours draws more energy. A base of 0.9 gives the
            // factor 1.52 with n = 4 and 2.32 with n = 8.
            const float p = base == 0.0f ? 0.0f : e[13] * std::pow(base, -n);
            // One infinite or undefined share would spoil the sum and with it the other storeys.
            e[18] = std::isfinite(p) ? p : 0.0f;
            sumP += e[18];
        }
        head[13] = n;
        head[14] = sumP;

        for (int s = EngFirst(); s <= EngLast(); ++s) {
            auto& e = EngStory[EngIx(s)][EngIx(d)];
            const auto& direct = AddCond4[EngIx(s)][EngIx(d)];
            // Needs the complete sum, hence a loop of its own; the shares then add up to head item
            // 12.
            e[19] = EngQuot(head[12] * e[18], sumP);
            // Qu = 1000 and delta u = 10 give a capacity of 20 kN m, so a demand of 60 means eta =
            // 3.
            const float capacity = 2.0f * e[11] * 0.001f * e[12];
            e[20] = capacity == 0.0f ? kEngNoCapacity : e[19] / capacity;
            e[22] = e[21] < 0.1f
                        ? GetEtaLimit(direct[kDirColKind], direct[kDirSwitch])
                        : GetEtaLimitTable(direct[kDirColKind], direct[kDirWallKind], e[21]);
            if (capacity == 0.0f || e[20] > e[22]) ++EngFlags[EngIx(4 + d)];
        }
    }
}

void TTheCalcEng::WriteEngResult() {
    const int top = pushmodel::Top();
    // Damaged input (no number from a work file) is not handed on.
    const auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    kv::TBinaryFile w78(kv::TIOCheck::Raise);
    // The new file takes the old one's place when complete, so a failure on the way leaves the old
    // results readable.
    w78.CreateAtomic(WorkFileName(kEngResultFile));
    w78.WriteInt32(kEngResultVersion);
    w78.WriteInt16(nEngExStep);
    w78.WriteInt16(nExTopKai);
    for (const auto& head : EngHead)
        for (float v : head) w78.WriteSingle(finite(v));
    // Writes top + 1 storeys with all their items, used or not. Readers depend on this fixed
    // layout, so a change to it calls for a new kEngResultVersion.
    for (int s = 0; s <= top; ++s)
        for (const auto& dir : EngStory[EngIx(s)])
            for (float v : dir) w78.WriteSingle(finite(v));
    w78.WriteInt16s(EngFlags);
    workfile::CloseWritten(w78);
}

bool TTheCalcEng::StartEng() {
    // An exception in any step ends the run before the results are written.
    ReadEngData();
    CalcDamageLimit();
    CalcSafetyLimit();
    WriteEngResult();
    return true;
}

} // namespace kv6
