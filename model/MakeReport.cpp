// Preparation of the first-level seismic screening (W76).
#include "model/MakeReport.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// Weights R of the shape items 0..8 and the grade factor G of the choices.
constexpr std::array<float, 9> kRepShapeWeight = {1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 1.0f, 0.5f, 1.0f};
// Each shape choice 0, 1 or 2 picks one of these factors, which the item's weight then softens:
// choice 1 with weight 0.5 gives 1 - 0.1 x 0.5 = 0.95.
constexpr std::array<float, 3> kRepGrade = {1.0f, 0.9f, 0.8f};
// T values of the age choices, item by item in option order.
const std::array<std::vector<float>, 6> kRepAgeValues = {{
    {0.7f, 0.9f, 0.9f, 1.0f},
    {0.8f, 0.9f, 0.9f, 0.9f, 1.0f},
    {0.7f, 0.8f, 1.0f},
    {0.8f, 1.0f},
    {0.8f, 0.9f, 1.0f},
    {0.9f, 0.9f, 1.0f},
}};

// The items of the screening table that divide by a storey value: a storey
// without weight, or a zero divisor, gives 0 rather than an infinity.
float RepSafeDiv(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}

} // namespace

QString ReportSummaryFile() {
    return WorkFileName(kReportSummaryFile);
}

// Both formulas give 1 at 20, so the 0.001 tolerance only keeps a rounded 20 on the linear branch.
// An fc of 18 gives 0.9, and 28.8 gives the square root of 1.44, which is 1.2.
float RepStrengthFactor(float fc) {
    return fc < 20.001f ? fc / 20.0f : std::sqrt(fc / 20.0f);
}

// The factor falls with height: with n = 3, storeys 1, 2 and 3 get 4/4 = 1, 4/5 = 0.8 and 4/6 =
// 0.67. Counting i from 1 also keeps the divisor positive.
float RepStoreyFactor(int n, int i) {
    return static_cast<float>(n + 1) / static_cast<float>(n + i);
}

float RepShapeIndex(const std::array<int16_t, 60>& rep, int firstAbove) {
    float sd = 1.0f;
    for (int i = 0; i <= 8; ++i) {
        // A choice outside the table is pulled to its nearest end, so a bad input value cannot
        // index past kRepGrade.
        const int choice = std::clamp<int>(rep[20 + i], 0, 2);
        const float g = kRepGrade[choice];
        float q = 1.0f - (1.0f - g) * kRepShapeWeight[i];
        // Item 6 starts from 1.2 instead of 1, so with its weight of 1 the choices give 1.2, 1.1
        // and 1.0. When firstAbove is 0 or -1 the factor is neutral.
        if (i == 6) q = firstAbove >= 1 ? 1.2f - (1.0f - g) * kRepShapeWeight[i] : 1.0f;
        sd *= q;
    }
    return sd;
}

float RepAgeIndex(const std::array<int16_t, 60>& rep) {
    float t = 1.0f;
    for (int i = 0; i < 6; ++i) {
        const auto& values = kRepAgeValues[i];
        // The value lists differ in length (two to five entries), so the upper limit must come
        // from the item's own list.
        const int choice = std::clamp<int>(rep[31 + i], 0, static_cast<int>(values.size()) - 1);
        t = std::min(t, values[choice]);
    }
    return t;
}

// A valid list number decides first; only without one is the thickness looked up. Callers test for
// a result above 0, so a wall that is not found (-1) is left out just like a missing one (0).
int GetWallBars(const TRepWingWall& wall) {
    if (wall.Thick < 0.1f || wall.Length < 0.1f) return 0;
    if (wall.ListNo >= 1 && wall.ListNo <= nWallList2) return 1;
    // The thickness in cm becomes a whole number of mm, the key of WallList1: 15 cm gives 150.1,
    // rounded to 150. Rows are searched from 1, within the array even if nWallList1 is larger.
    const int key = static_cast<int>(std::lround(wall.Thick * 10.0f + 0.1f));
    const int n1 = std::min<int>(nWallList1, static_cast<int>(WallList1.size()) - 1);
    for (int i = 1; i <= n1; ++i)
        if (WallList1[i][0] == key) return 1;
    return -1;
}

int ClassifyRepColumn(TRepColumn& rec, int d, float B, float D, float h0, const TRepWingWall& left,
                      const TRepWingWall& right) {
    // The clear height is stored before the early return, so columns that are not counted carry it
    // too.
    rec.Rslt[58 + d] = h0;
    if (rec.Data[4 + d] != 0 || D < 0.1f) {
        // A column the diagnosis does not count (also one without depth,
        // whose h0 / D would be infinite).
        rec.Data[36 + d] = kRepNotCounted;
        return -1;
    }
    const bool hasLeft = GetWallBars(left) > 0;
    const bool hasRight = GetWallBars(right) > 0;
    const float lLeft = hasLeft ? left.Length : 0.0f;
    const float lRight = hasRight ? right.Length : 0.0f;
    int item;
    // Walls totalling less than 45 cm do not make a wing column: 20 + 20 cm is ignored and the
    // bare B x D counts, while 30 + 20 cm takes the other branch. Walls without bars have already
    // been set to length 0.
    if (lLeft + lRight <= 44.99f) {
        const float a = B * D;
        const float ratio = h0 / D;
        rec.Rslt[56 + d] = a;
        rec.Rslt[60 + d] = ratio;
        // The tolerance keeps a ratio of exactly 2 among the short columns: h0 = 120 and D = 60
        // give stress 1.5 and item 6.
        if (ratio < 2.001f) {
            rec.Data[36 + d] = kRepShort;
            rec.Rslt[62 + d] = 1.5f;
            item = 6;
        } else {
            rec.Data[36 + d] = kRepPlain;
            // Slender columns get the lower stress: h0 = 360 with D = 60 reaches the ratio 6 and
            // takes 0.7 instead of 1.0.
            rec.Rslt[62 + d] = ratio >= 6.0f ? 0.7f : 1.0f;
            item = 5;
        }
    } else {
        rec.Data[36 + d] = kRepWing;
        rec.Rslt[62 + d] = 2.0f;
        item = 4;
        float l;
        float a;
        if (hasLeft && hasRight) {
            l = D + lLeft + lRight;
            // Each half of the column depth is counted at the thickness of the wall on its side.
            // With D = 60, a left wall 100 x 15 and a right wall 50 x 12, the area is 130 x 15 +
            // 80 x 12 = 2910 cm2 over a length of 210 cm.
            a = (D / 2 + lLeft) * left.Thick + (D / 2 + lRight) * right.Thick;
        } else if (hasLeft) {
            l = D + lLeft;
            a = left.Thick * l;
        } else {
            l = D + lRight;
            a = right.Thick * l;
        }
        rec.Rslt[54 + d] = l;
        rec.Rslt[56 + d] = a;
        // Area over length is the mean thickness, 2910 / 210 = 13.9 cm in the two-wall case above.
        rec.Rslt[52 + d] = RepSafeDiv(a, l);
    }
    return item;
}

// Must run before the other steps: it sizes and zeroes the three tables, to which the later steps
// only add. It also fills the storey weights, factors and starting coefficients, and copies the
// column data from the work files.
void TMakeReport::PrepareRepData() {
    const int top = TopFloor();
    RepStory.assign(top + 1, TRepStoryRow{});
    TELoadConsts consts;
    ReadELoad(consts);
    for (int f = 1; f <= top; ++f)
        for (int d = 0; d < 2; ++d) RepStory[f - 1][d][0] = KaiStory[f][kStoryWeightSum];

    // The range runs from the lowest to the highest floor of kind 1, and floors of another kind
    // between them count as storeys too. With no such floor the first index stays -1, which the
    // later steps take as nothing to evaluate.
    nRepFirst = -1;
    nRepLast = -1;
    for (int f = 0; f < top; ++f)
        if (KaiKind[f][kKaiKindFloor] == 1) {
            if (nRepFirst < 0) nRepFirst = f;
            nRepLast = f;
        }
    nRepStory = nRepFirst < 0 ? 0 : nRepLast - nRepFirst + 1;
    for (int s = std::max(nRepFirst, 0), i = 1; nRepFirst >= 0 && s <= nRepLast; ++s, ++i)
        for (int d = 0; d < 2; ++d) RepStory[s][d][2] = RepStoreyFactor(nRepStory, i);

    // Column numbers start at 1, so one extra element is needed for the unused index 0.
    ColRepList.assign(std::max<int32_t>(nW3Num, 0) + 1, TRepColumn{});
    ZWallRepList.assign(std::max<int>(nZWall, 0) + 2, TRepZWall{});

    kv::TBinaryFile w3;
    workfile::OpenForRead(w3, WorkFileName(kColumnWorkFile));
    // NodeInfo and ColumnInfo carry no floor index, so each floor must be loaded before its nodes
    // are read. Columns on floor f belong to storey f, but the concrete strength of floor f goes
    // to storey f - 1 below it.
    for (int f = top; f >= 0; --f) {
        workfile::LoadFloorOrRaise(f);
        if (f < top) {
            for (int ix = 0; ix <= LastAxis(0); ++ix)
                for (int iy = 0; iy <= LastAxis(1); ++iy) {
                    const int row = NodeInfo[ix][iy][kNodeColumn];
                    if (row < 0 || row >= static_cast<int>(ColumnInfo.size()) || ColumnInfo[row][kColSection] < 0)
                        continue;
                    const int no = ColumnInfo[row][kColNumber];
                    // Numbers outside W3 cannot come from the numbering: skipped.
                    if (no < 1 || no > nW3Num) continue;
                    TRepColumn& rec = ColRepList[no];
                    rec = TRepColumn{};
                    // Records are addressed by column number, not by the order of the nodes:
                    // number 3 starts two records into the file.
                    w3.Seek(static_cast<qint64>(no - 1) * kColumnRecordBytes);
                    std::array<int16_t, kColumnDataItems> data{};
                    w3.ReadInt16s(data);
                    std::array<float, 80> rslt{};
                    w3.ReadSingles(rslt);
                    for (int k = 0; k < kColumnDataItems; ++k) rec.Data[k] = data[k];
                    // Integer division drops the remainder, so 257 becomes 25.
                    for (int k = 1; k <= 3; ++k) rec.Data[k] = static_cast<int16_t>(data[k] / 10);
                    const int sec = workfile::ColumnListRow(row);
                    if (sec >= 0) {
                        const auto& s = ColumnList[sec];
                        if (rec.Data[0] == 1) {
                            for (int k = 0; k < 6; ++k) rec.Data[18 + k] = s[1 + k];
                            // The list holds the material one higher than the value wanted: 3
                            // gives 2, while 0 and 1 fall back to the general material option. The
                            // next line does the same for its own item.
                            rec.Data[24] = s[22] - 1 > 0 ? static_cast<int16_t>(s[22] - 1) : MatOpt[kMatSteelTube];
                            rec.Data[25] = s[23] - 1 > 0 ? static_cast<int16_t>(s[23] - 1) : MatOpt[kMatSteelColumn];
                            rec.Data[32] = KaiBasic[kFloorFc];
                        } else {
                            for (int k = 0; k < 3; ++k) rec.Data[18 + k] = s[1 + k];
                            for (int k = 0; k < 11; ++k) rec.Data[21 + k] = s[8 + k];
                        }
                    }
                    rec.Data[33] = static_cast<int16_t>(f);
                    rec.Data[34] = static_cast<int16_t>(ix);
                    rec.Data[35] = static_cast<int16_t>(iy);
                    // Only items 0 to 50 are taken over; those from 52 on stay 0 until the
                    // classification and wall steps fill them.
                    for (int k = 0; k <= 50; ++k) rec.Rslt[k] = rslt[k];
                }
        }
        if (f >= 1) {
            float fc = KaiBasic[kFloorFc];
            // The storey's own strength is kept in tenths, so 210 means 21.0 N/mm2. It replaces
            // the floor value only when the option is on and a value was entered.
            if (RepCond[1] == 1 && KaiLoad[f - 1][kLoadRepFc] > 0) fc = KaiLoad[f - 1][kLoadRepFc] * 0.1f;
            for (int d = 0; d < 2; ++d) {
                RepStory[f - 1][d][1] = fc;
                RepStory[f - 1][d][3] = RepStrengthFactor(fc);
            }
        }
        if (f < top)
            for (int d = 0; d < 2; ++d) {
                auto& it = RepStory[f][d];
                // Starting coefficients for CalcRepIndex: 7 to 9 reduce the column and wall terms,
                // 10 and 11 scale the two index formulas. Item 7 may still be raised to 1 there.
                it[7] = 0.7f;
                it[8] = 0.7f;
                it[9] = 0.5f;
                it[10] = 1.0f;
                it[11] = 0.8f;
            }
    }
    w3.Close();
}

// Adds the non-structural walls to storey item 4 as raw area times stress, so it must run before
// CalcRepIndex turns that item into an index. Without walls or without the file it leaves the
// table as it is.
void TMakeReport::CalcRepWalls() {
    if (nZWall <= 0) return;
    const QString path = WorkFileName(8);
    if (!QFile::exists(path)) return;
    kv::TBinaryFile w8;
    workfile::OpenForRead(w8, path);
    // A file shorter than its records is not counted at all.
    if (w8.Size() < static_cast<qint64>(kZWallRecordBytes) * nZWall) {
        w8.Close();
        return;
    }
    const int top = static_cast<int>(RepStory.size()) - 1;
    for (int r = 1; r <= nZWall && r < static_cast<int>(ZWallRepList.size()); ++r) {
        TRepZWall& rec = ZWallRepList[r];
        rec = TRepZWall{};
        std::array<int32_t, 10> v{};
        // The file is read in sequence, so the whole record is taken before any test can skip the
        // wall; otherwise the next wall would start at the wrong byte.
        w8.ReadInt32s(v);
        for (int k = 0; k < 10; ++k) rec.Data[k] = v[k];
        if (v[8] <= 44) {
            rec.Data[10] = 0;
            continue;
        }
        int dir;
        // Kind 1 states its direction itself. For the others the larger coordinate difference
        // decides, and a tie gives direction 1: differences of 3 in the first pair and 1 in the
        // second give 0.
        if (v[0] == 1)
            dir = v[3];
        else
            dir = std::abs(v[4] - v[6]) >= std::abs(v[3] - v[5]) ? 1 : 0;
        rec.Data[9] = dir;
        const int storey = v[1];
        // Walls of storeys or directions outside the building are skipped.
        if (storey < 0 || storey > top || dir < 0 || dir > 1) {
            rec.Data[10] = 0;
            continue;
        }
        rec.Data[10] = 1;
        rec.Rslt[0] = static_cast<float>(v[2]);
        rec.Rslt[1] = 1.0f;
        RepStory[storey][dir][4] += rec.Rslt[0] * rec.Rslt[1];
    }
    w8.Close();
}

// Converts items 4 to 6 in place, so it may run only once per preparation, after all columns and
// walls have been added.
void TMakeReport::CalcRepIndex() {
    const float sd = RepShapeIndex(RepCond, nRepFirst);
    const float t = RepAgeIndex(RepCond);
    if (nRepFirst < 0) return;
    for (int s = nRepFirst; s <= nRepLast && s < static_cast<int>(RepStory.size()); ++s)
        for (int d = 0; d < 2; ++d) {
            auto& it = RepStory[s][d];
            // The 0.1 turns cm2 times N/mm2 into kN before dividing by the storey weight: a sum of
            // 30000 with strength factor 1 and weight 10000 gives 0.3.
            for (int k = 4; k <= 6; ++k) it[k] = RepSafeDiv(it[k] * 0.1f * it[3], it[0]);
            // With hardly any wall strength the column term is no longer reduced and counts in
            // full.
            if (it[4] < 0.1f) it[7] = 1.0f;
            // Two estimates are made and the larger is kept. With item 4 = 0.2, item 5 = 0.3, item
            // 6 = 0 and storey factor 1, the first is 0.7 x 0.3 + 0.2 = 0.41 and the second (0.7 x
            // 0.2 + 0.5 x 0.3) x 0.8 = 0.232, so item 14 is 0.41.
            it[12] = (it[7] * it[5] + it[4]) * it[2] * it[10];
            it[13] = (it[8] * it[4] + it[6] + it[9] * it[5]) * it[2] * it[11];
            it[14] = it[12] > it[13] ? it[12] : it[13];
            it[15] = sd;
            it[16] = t;
            it[17] = it[14] * sd * t;
        }
}

// Writes four integers, then the columns, the walls and the storeys from 0 to the top. The three
// tables are emptied afterwards, so a second call needs a new preparation.
void TMakeReport::WriteRepFile(const QString& path) {
    kv::TBinaryFile f;
    // Written beside and put in place when complete: a failed run never
    // leaves a half-written summary for the diagnosis program.
    if (!f.CreateAtomic(path)) throw kv::EInOutError(kv::ioWriteError, QString(), path);
    f.WriteInt32(kRepFileVersion);
    f.WriteInt32(nRepFirst);
    f.WriteInt32(nRepLast);
    f.WriteInt32(nRepStory);
    // Entries absent from the list are written as zeros, so the storey block begins at the byte
    // given by nW3Num and nZWall alone.
    const TRepColumn zeroColumn{};
    for (int32_t n = 1; n <= nW3Num; ++n) {
        const TRepColumn& c = n < static_cast<int>(ColRepList.size()) ? ColRepList[n] : zeroColumn;
        for (int16_t v : c.Data) f.WriteInt16(v);
        for (float v : c.Rslt) f.WriteSingle(v);
    }
    const TRepZWall zeroWall{};
    for (int r = 1; r <= nZWall; ++r) {
        const TRepZWall& w = r < static_cast<int>(ZWallRepList.size()) ? ZWallRepList[r] : zeroWall;
        for (int32_t v : w.Data) f.WriteInt32(v);
        for (float v : w.Rslt) f.WriteSingle(v);
    }
    const int top = TopFloor();
    for (int s = 0; s <= top; ++s)
        for (int d = 0; d < 2; ++d)
            for (int k = 0; k < kRepItems; ++k)
                f.WriteSingle(s < static_cast<int>(RepStory.size()) ? RepStory[s][d][k] : 0.0f);
    workfile::CloseWritten(f);
    ColRepList.clear();
    ZWallRepList.clear();
    RepStory.clear();
}

} // namespace kv6

namespace kv6 {

namespace {

} // namespace

// Sizes in Data are in mm and come out in cm. For a circle of 600 mm the side is the square root
// of 60 x 60 x pi / 4, about 53.2 cm. Otherwise Data[19] is the depth in direction 1 and the width
// in direction 0.
void RepColumnSize(const TRepColumn& rec, int d, float& B, float& D) {
    if (rec.Data[18] == 1) {
        const float phi = rec.Data[19] / 10.0f;
        B = D = std::sqrt(phi * phi * static_cast<float>(M_PI) / 4.0f);
        return;
    }
    const float a = rec.Data[19] / 10.0f;
    const float b = rec.Data[20] / 10.0f;
    if (d == 1) {
        D = a;
        B = b;
    } else {
        D = b;
        B = a;
    }
}

namespace {

// Node values and wall marks of the frame in FrameData.
struct TRepFrameNode {
    // Items 0 to 7 come from the first rigid-zone record of the node and 8 to 15 from the second;
    // the rest stay 0.
    std::array<float, 21> Value{};
    // 0 is set where a wall spans the node, 1 and 2 hold the bar list number of the wall to the
    // right and to the left, 3 holds the column's Data[0].
    std::array<int16_t, 4> Mark{};
};

} // namespace

// Works frame by frame: loads the frame, collects node values and wall marks, classifies the
// columns, then evaluates the seismic walls. A column's two directions are filled from different
// frames, so the indexes can be formed only after the last frame.
bool TMakeReport::CalcRepColumns() {
    const int nX = LastAxis(0);
    const int nY = LastAxis(1);
    const int top = TopFloor();
    std::vector<float> storeyLine(top + 1, 0.0f);
    for (int k = 1; k <= top; ++k)
        storeyLine[k] = (KaiLevel[k - 1] / 2 + SpanLen[2][k] - KaiLevel[k] / 2) * 0.1f;

    kv::TBinaryFile w10;
    workfile::OpenForRead(w10, WorkFileName(kW10RigidZone));
    const int frames = (nX + 1) + (nY + 1);
    std::vector<std::vector<TRepFrameNode>> node;
    for (int frame = 0; frame < frames; ++frame) {
        if (LoadFrame(frame) == 0) continue;
        LoadFrameRslt(0);
        const int d = nStrStat == 1 ? 1 : 0;
        const int last = std::clamp<int>(nStepNum, 0, kMaxAxis - 1);
        // Clears the values and marks of the previous frame, which would otherwise appear as walls
        // in this one.
        node.assign(last + 1, std::vector<TRepFrameNode>(top + 1));
        for (int f = 0; f <= top; ++f)
            for (int p = 0; p <= last; ++p) {
                auto& v = node[p][f].Value;
                for (int half = 0; half < 2; ++half) {
                    w10.Seek(RigidZoneOffset(nX, nY, top, frame, f, p, half));
                    std::array<float, 8> r{};
                    w10.ReadSingles(r);
                    std::copy(r.begin(), r.end(), v.begin() + 8 * half);
                }
            }
        const auto beamData = [&](int p, int f) -> const WorkForBeam* {
            const int m = FrameData[p][f][kFrameBeam];
            if (m < 0 || m >= static_cast<int>(WorkBeam.size())) return nullptr;
            return &WorkBeam[m];
        };
        // Wall marks from the girders.
        for (int f = 0; f <= top; ++f)
            for (int p = 0; p < last; ++p) {
                const WorkForBeam* b = beamData(p, f);
                if (!b || FrameData[p][f][kFrameCanti] != 0) continue;
                const int k = b->Data[12];
                for (int q = p; k > 0 && q < p + k && q <= last; ++q) node[q][f].Mark[0] = 1;
                if (b->Data[3] > 0) {
                    // The wall lies between the girder's ends, so it is to the right of its first
                    // node and to the left of its last. A missing length counts as one span, and
                    // the end stays inside the frame.
                    const int end = std::min(p + std::max(FrameData[p][f][kFrameBeamLen], 1), last);
                    node[p][f].Mark[1] = b->Data[10];
                    node[end][f].Mark[2] = b->Data[10];
                }
            }
        // Columns.
        const auto columnAt = [&](int p, int f) -> TRepColumn* {
            if (p < 0 || p > last || f < 0 || f >= top) return nullptr;
            if (FrameData[p][f][kFrameColumn] < 0) return nullptr;
            const int no = FrameData[p][f][kFrameColumnNumber];
            if (no < 1 || no >= static_cast<int>(ColRepList.size())) return nullptr;
            return &ColRepList[no];
        };
        for (int f = 0; f < top; ++f)
            for (int p = 0; p <= last; ++p) {
                TRepColumn* rec = columnAt(p, f);
                if (!rec) continue;
                auto& nd = node[p][f];
                nd.Mark[3] = rec->Data[0];
                if (rec->Data[0] != 0) continue;
                float B = 0.0f;
                float D = 0.0f;
                RepColumnSize(*rec, d, B, D);
                // A column may pass through several storeys; its height is then the sum of their
                // storey heights, cut off at the top floor.
                const int span = std::max(FrameData[p][f][kFrameColumnLen], 1);
                const int fTop = std::min(f + span, top);
                float h0 = 0.0f;
                for (int k = f + 1; k <= fTop; ++k) h0 += storeyLine[k];
                h0 += (FrameData[p][fTop][kFrameLevel] - FrameData[p][f][kFrameLevel]) * 0.1f;
                // Takes off the rigid parts at the foot and at the head, read from different
                // nodes: 355 cm less 40 and 35 leaves a clear height of 280 cm.
                h0 -= nd.Value[3] + node[p][fTop].Value[2];
                const TRepWingWall left{nd.Value[13], nd.Value[12], nd.Mark[2]};
                const TRepWingWall right{nd.Value[15], nd.Value[14], nd.Mark[1]};
                const int item = ClassifyRepColumn(*rec, d, B, D, h0, left, right);
                if (item >= 0) RepStory[f][d][item] += rec->Rslt[56 + d] * rec->Rslt[62 + d];
            }
        // Seismic walls.
        for (int f = 0; f < top; ++f)
            for (int p = 0; p < last; ++p) {
                const WorkForBeam* b = beamData(p, f);
                if (!b || FrameData[p][f][kFrameCanti] != 0) continue;
                if (b->Data[0] == 1 || b->Data[14] == 0) continue;
                const int k = b->Data[12];
                if (k <= 0 || p + k > last) continue;
                // Frame positions are in mm, the areas and lengths in cm.
                const float s = (FrameData[p + k][f][kFramePos] - FrameData[p][f][kFramePos]) * 0.1f;
                const float t = b->Data[3] * 0.1f;
                if (GetWallBars({s, t, node[p][f].Mark[1]}) <= 0) continue;
                float l = s;
                float a = s * t;
                // Adds a side wall and the outer half of the end column, both at the side wall's
                // thickness; the span s, measured between the axes, already covers the inner half.
                // Without a column D stays 0 and only the wall length is added.
                const auto wing = [&](int q, const TRepWingWall& w) {
                    if (GetWallBars(w) <= 0) return;
                    float B = 0.0f;
                    float D = 0.0f;
                    if (TRepColumn* c = columnAt(q, f)) RepColumnSize(*c, d, B, D);
                    a += (w.Length + D / 2) * w.Thick;
                    l += w.Length + D / 2;
                };
                wing(p, {node[p][f].Value[13], node[p][f].Value[12], node[p][f].Mark[2]});
                wing(p + k, {node[p + k][f].Value[15], node[p + k][f].Value[14], node[p + k][f].Mark[1]});
                // The wall's figures are kept in the column record at its left end, replacing what
                // the classification stored there, so this loop must follow the column loop. The
                // storey sum grows even when there is no such column.
                TRepColumn* rec = columnAt(p, f);
                if (rec) {
                    rec->Rslt[54 + d] = l;
                    rec->Rslt[56 + d] = a;
                    rec->Rslt[52 + d] = RepSafeDiv(a, l);
                    rec->Rslt[62 + d] = 3.0f;
                }
                RepStory[f][d][4] += 3.0f * a;
            }
    }
    w10.Close();
    CalcRepWalls();
    CalcRepIndex();
    return true;
}

// The order is fixed: each step uses the tables the one before has filled, and writing empties
// them. Errors in the files leave as exceptions, not as a false result.
bool TMakeReport::StartRep() {
    PrepareRepData();
    if (!CalcRepColumns()) return false;
    WriteRepFile(ReportSummaryFile());
    return true;
}

} // namespace kv6
