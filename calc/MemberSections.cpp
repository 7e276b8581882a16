// Section properties of the floor's girders and columns from their section
// lists: weight per length, area, inertia and shear area into the member
// work records, the steel girders' splice lengths, the columns' additional
// loads into W0, and the mixed member kinds of the floor.
#include "calc/Sections.h"
#include "calc/TheCalc.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/CheckMessages.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"

#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

// A member whose section does not resolve to a row of its list ends the run
// like a number of the floor file that points outside its table.
[[noreturn]] void BadSection(int floor) {
    workfile::BadNumber(FloorFileName(floor));
}

// The lookup takes two steps: entry picks a text from names, and the number parsed from that text
// is the row in the section list. Text without a number becomes -1 and is rejected with the rest,
// so a returned row can index a list of kListCount rows unchecked.
int SectionRow(const QStringList& names, int entry, int floor) {
    if (entry < 0 || entry >= names.size()) BadSection(floor);
    const int r = kv::TryListEntryNumber(names[entry]).value_or(-1);
    if (r < 0 || r >= kListCount) BadSection(floor);
    return r;
}

// The values index FloorKindCount, so their order has to match between the counting here and
// CheckMemberKinds.
enum Kinds { kRCBeam, kSBeam, kSRCBeam, kRCCol, kSCol, kSRCCol };

bool GirderRow(int b) {
    // The range tests come first because the last term already indexes BeamInfo; WorkBeam is
    // tested too since GirderSection uses the same b for both tables.
    return b >= 0 && b < static_cast<int>(BeamInfo.size()) && b < static_cast<int>(WorkBeam.size()) &&
           BeamInfo[b][kBeamSection] != -1;
}

} // namespace

void TLoadStage::CalcFloorSections() {
    // Only the per-floor tally restarts here; the DesignOptA counters keep adding up over calls.
    // CheckMemberKinds reads this tally, so it has to follow this call for the same floor.
    FloorKindCount.fill(0);
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    // Girders: along X, then along Y from every grid point.
    for (int i = 0; i <= nX; ++i)
        for (int j = 0; j <= nY; ++j)
            for (int dir = 0; dir < 2; ++dir) {
                // No girder starts from the last grid line in its own direction: with nX = 3, i =
                // 3 is skipped for dir 0 but still visited for dir 1.
                if (dir == 0 ? i == nX : j == nY) continue;
                const int b = NodeInfo[i][j][kNodeBeamX + dir];
                if (b != -1) GirderSection(i, j, dir, b);
            }
    // Columns.
    for (int i = 0; i <= nX; ++i)
        for (int j = 0; j <= nY; ++j) {
            const int c = NodeInfo[i][j][kNodeColumn];
            if (c != -1) ColumnSection(i, j, c);
        }
}

// Girder row b starting at grid point (i, j) along dir.
void TLoadStage::GirderSection(int i, int j, int dir, int b) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    if (!GirderRow(b)) BadSection(TargetKai);
    const BeamRow& info = BeamInfo[b];
    const auto& sec = BeamList[SectionRow(BeamName, info[kBeamSection], TargetKai)];
    const auto f = [&](int k) { return static_cast<float>(sec[k]); };
    const int n = info[kBeamSpan];
    const int ei = dir == 0 ? i + n : i, ej = dir == 0 ? j : j + n;
    // This has to precede the uses of (ei, ej) as a grid index. With nX = 4, a girder from i = 3
    // over n = 2 spans would end at 5 and stops the run.
    if (n < 1 || ei > nX || ej > nY) BadSection(TargetKai);
    const float sx = GetNodePos(i, j, 0), sy = GetNodePos(i, j, 1);
    const float ex = GetNodePos(ei, ej, 0), ey = GetNodePos(ei, ej, 1);
    const int frame = dir == 0 ? j : i, axis = dir == 0 ? i : j;
    WorkForBeam& g = WorkBeam[b];

    // Plan angle against the girder's own axis direction.
    const float across = dir == 0 ? sy - ey : sx - ex;
    // Both differences are start minus end, so the signs cancel in the quotient: across -0.6 over
    // along -6 gives atan(0.1), about 0.0997 rad. The branch for a tiny along avoids dividing by
    // almost zero.
    const float along = dir == 0 ? sx - ex : sy - ey;
    if (std::abs(across) > 0.01f) {
        const float angle =
            std::abs(along) <= 0.01f ? static_cast<float>(std::numbers::pi / 2.0) : std::atan(across / along);
        g.Rslt[10] = angle;
        // The limit is 15 degrees in radians; beyond it the girder is only reported and its
        // properties are still calculated.
        if (std::abs(angle) > 0.261799f) AddCheckMessage(218, dir, frame, TargetKai, axis);
    }

    float w = 0.0f, ga = 0.0f, gi = 0.0f, gas = 0.0f;
    if (sec[0] == 1) {
        CalcS(1, 0, f(2), f(3), f(4), f(5), f(6), 0, w, ga, gi, gas);
        ++DesignOptA[kDesSteelBeams];
        ++FloorKindCount[kSBeam];
        // Splices at the ends where the girder is not continuous.
        const int flag = 20 + dir;
        // A continuous end counts as length 0, so G + H is the total length that keeps the end
        // section.
        const float G = NodeInfo[i][j][flag] == 0 ? f(14) : 0.0f;
        const float H = NodeInfo[ei][ej][flag] == 0 ? f(15) : 0.0f;
        if (G + H > 0.1f) {
            const float L = kv::SegmentLength(sx, sy, ex, ey) * 0.1f;
            // L > G + H leaves a middle part of positive length and also keeps the division by L
            // below away from zero.
            if (sec[18] == 0 && L > G + H) {
                float wc = 0.0f, gac = 0.0f, gic = 0.0f, gasc = 0.0f;
                CalcS(1, 0, f(9), f(10), f(11), f(12), f(13), 0, wc, gac, gic, gasc);
                ga = gac;
                gi = gic;
                gas = gasc;
                // The weight is the mean by length, while area, inertia and shear area are those
                // of the middle section alone. With w = 2 at the ends, wc = 1, G + H = 3 and L =
                // 10 it becomes (2 * 3 + 7 * 1) / 10 = 1.3.
                w = (w * (G + H) + (L - (G + H)) * wc) / L;
            }
            if (L < G + H) AddCheckMessage(217, dir, frame, TargetKai, axis);
        }
    } else {
        CalcRC(1, 0, sec[0], f(2), f(3), g.Data[15], w, ga, gi, gas);
        if (sec[0] != 0) {
            ++DesignOptA[kDesSRCBeams];
            ++FloorKindCount[kSRCBeam];
        } else {
            ++DesignOptA[kDesRCBeams];
            ++FloorKindCount[kRCBeam];
        }
    }
    // The factor is a percentage that can only raise the weight: 120 gives 1.2 w, while 100 or
    // less, 0 included, changes nothing. Area and inertia stay as they are.
    if (info[kBeamWeight] > 100) w = static_cast<float>(info[kBeamWeight]) * w / 100.0f;
    g.Rslt[0] = w;
    g.Rslt[1] = ga;
    g.Rslt[2] = gi;
    g.Rslt[3] = gas;
}

// Column row c standing at grid point (i, j).
void TLoadStage::ColumnSection(int i, int j, int c) {
    // The range tests guard the ColumnInfo access at the end of the condition, and WorkCol is
    // indexed with the same c further down.
    if (c < 0 || c >= static_cast<int>(ColumnInfo.size()) || c >= static_cast<int>(WorkCol.size()) ||
        ColumnInfo[c][kColSection] == -1)
        BadSection(TargetKai);
    const ColumnRow& info = ColumnInfo[c];
    const auto& sec = ColumnList[SectionRow(ColumnName, info[kColSection], TargetKai)];
    const auto f = [&](int k) { return static_cast<float>(sec[k]); };
    WorkForCol& col = WorkCol[c];
    const int shape = sec[1];
    float w = 0.0f, ga = 0.0f, gi = 0.0f, gas = 0.0f;
    float ga2 = 0.0f, gi2 = 0.0f, gas2 = 0.0f, w2 = 0.0f;
    bool other = true;
    if (sec[0] == 1) {
        CalcS(0, shape, f(2), f(3), f(4), f(5), f(6), sec[7], w, ga, gi, gas);
        // The second set of properties is for the other direction: shapes 0 and 1 trade places,
        // shape 2 swaps its first two dimensions, and shape 3 has equal values both ways. The
        // weight w2 is not used.
        switch (shape) {
        case 0:
            CalcS(0, 1, f(2), f(3), f(4), f(5), f(6), sec[7], w2, ga2, gi2, gas2);
            break;
        case 1:
            CalcS(0, 0, f(2), f(3), f(4), f(5), f(6), sec[7], w2, ga2, gi2, gas2);
            break;
        case 2:
            CalcS(0, 2, f(3), f(2), f(4), f(5), f(6), sec[7], w2, ga2, gi2, gas2);
            break;
        case 3:
            ga2 = ga;
            gi2 = gi;
            gas2 = gas;
            break;
        default:
            // For other shapes Rslt[4] to Rslt[6] are left untouched.
            other = false;
            break;
        }
        ++DesignOptA[kDesSteelColumns];
        ++FloorKindCount[kSCol];
    } else {
        CalcRC(0, shape, sec[0], f(3), f(2), 0, w, ga, gi, gas);
        // Only shape 0 differs between the directions, so it is calculated again with the two
        // dimensions exchanged.
        if (shape == 0) {
            CalcRC(0, 0, sec[0], f(2), f(3), 0, w2, ga2, gi2, gas2);
        } else {
            ga2 = ga;
            gi2 = gi;
            gas2 = gas;
        }
        if (sec[0] != 0) {
            ++DesignOptA[kDesSRCColumns];
            ++FloorKindCount[kSRCCol];
        } else {
            ++DesignOptA[kDesRCColumns];
            ++FloorKindCount[kRCCol];
        }
    }
    if (info[kColWeight] > 100) w = static_cast<float>(info[kColWeight]) * w / 100.0f;
    col.Rslt[0] = w;
    col.Rslt[1] = ga;
    col.Rslt[2] = gi;
    col.Rslt[3] = gas;
    if (other) {
        col.Rslt[4] = ga2;
        col.Rslt[5] = gi2;
        col.Rslt[6] = gas2;
    }

    ColumnLoad(i, j, c);
}

// The additional load of column row c at (i, j) into W0.
void TLoadStage::ColumnLoad(int i, int j, int c) {
    const ColumnRow& info = ColumnInfo[c];
    const int nY = JikuKaiNum[1];
    // Additional load of the column; an entry outside the list or
    // a freed entry is no load.
    const int ml = info[kColLoad];
    // The bounds are tested before MemberLoad is indexed; ml equal to nMemberLoad is still a valid
    // entry.
    if (ml >= 0 && ml < kListCount && ml <= nMemberLoad && MemberLoad[ml].UserNum > 0) {
        const bool alongY = info[kColLoadDir] >= 2;
        // Frames along X take the numbers 0 to nY, so those along Y follow from nY + 1: with nY =
        // 3, i = 2 gives frame 6.
        const int32_t frame = alongY ? i + nY + 1 : j;
        const int32_t pos = alongY ? j : i;
        const kv::BeamLoad& L = MemberLoad[ml];
        // Each load is appended as one record, and ColCmqNum rises with it, so the field order and
        // the count must stay in step with whatever reads the file.
        ColCmqFile.Seek(ColCmqFile.Size());
        ColCmqFile.WriteInt32(frame);
        ColCmqFile.WriteInt32(pos);
        ColCmqFile.WriteInt32(TargetKai);
        ColCmqFile.WriteInt32(L.WLoad);
        ColCmqFile.WriteInt32(L.PLoad1);
        ColCmqFile.WriteInt32(L.PLoad2);
        ColCmqFile.WriteRaw(L.Used.data(), 6);
        ColCmqFile.WriteRaw(L.Both.data(), 6);
        for (int32_t v : L.Data) ColCmqFile.WriteInt32(v);
        ++ColCmqNum;
    }
}

void TLoadStage::CheckMemberKinds() {
    const int k = TargetKai;
    const auto& n = FloorKindCount;
    if (n[kRCBeam] > 0 && n[kSBeam] > 0) AddCheckMessage(242, -1, -1, k, -1);
    // The girder check above also covers the top level, whereas the column checks apply only below
    // it.
    if (k >= JikuKaiNum[2]) return;
    // At most one mixture is reported: a floor with all three column kinds gets 239 alone.
    if (n[kRCCol] > 0 && n[kSCol] > 0)
        AddCheckMessage(239, -1, -1, k, -1);
    else if (n[kRCCol] > 0 && n[kSRCCol] > 0)
        AddCheckMessage(240, -1, -1, k, -1);
    else if (n[kSCol] > 0 && n[kSRCCol] > 0)
        AddCheckMessage(241, -1, -1, k, -1);
    // KaiKind is indexed by floor next, so k has to lie within its range.
    if (k < 0 || k >= kMaxFloor) return;
    // The floor's declared framing needs at least one column of its kind; a floor without columns
    // is therefore reported for framing 0, 1 and 2.
    switch (KaiKind[k][kKaiKindFraming]) {
    case 0:
        if (n[kSCol] == 0) AddCheckMessage(244, -1, -1, k, -1);
        break;
    case 1:
        if (n[kRCCol] == 0) AddCheckMessage(243, -1, -1, k, -1);
        break;
    case 2:
        if (n[kSRCCol] == 0) AddCheckMessage(245, -1, -1, k, -1);
        break;
    default:
        break;
    }
}

} // namespace kv6
