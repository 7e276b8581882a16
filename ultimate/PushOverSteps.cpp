// The push-over step records of one case turned into the stage's tables:
// story loads, displacements, drift angles and shears, base-spring states
// and forces, each member's hinge states, forces and deformation ratios, and
// the story shear-drift curves.
#include "model/Globals.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "ultimate/ExResults.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/TheCalcStr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace kv6 {

namespace {


// A 16-bit item of a step number or state: clamped, never wrapped.
int16_t Small(int32_t v) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Reciprocal of a drift angle; 0 for an angle that is no drift.
float Reciprocal(double angle) {
    // An angle of 0.004 gives 250, and the sign is kept. The limit keeps a near-zero angle from
    // giving a huge number, so callers read 0 as no drift and must test for it before dividing.
    return std::fabs(angle) > 1.0e-5 ? static_cast<float>(1.0 / angle) : 0.0f;
}

// The member values of one record, written into a member's Data and Rslt.
class TMemberValues {
public:
    // Holds views of the member's tables and a reference to the record, so all must outlive the
    // object. The state a is 0 or 1 and picks one of two blocks of items.
    TMemberValues(std::span<int16_t> data, std::span<float> rslt, const TPlasMemberStep& r, int a)
        : data(data), rslt(rslt), r(r), a(a) {}

    // The step between the two states differs from group to group because the blocks are
    // interleaved with those of the braces: r.I[0] goes to item 43 or 63, r.I[5] to 59 or 77. The
    // deformation ratios have one pair of places, filled at state 0 only.
    void Girder() {
        SetD(43 + 20 * a, r.I[0]);
        SetD(44 + 20 * a, r.I[1]);
        SetD(45 + 20 * a, r.I[2]);
        SetD(59 + 18 * a, r.I[5]);
        SetD(60 + 18 * a, r.I[6]);
        SetD(72 + 7 * a, r.I[7]);
        SetR(56 + 34 * a, 0.01 * r.F[2]);
        SetR(57 + 34 * a, 0.01 * r.F[5]);
        SetR(58 + 34 * a, r.F[1]);
        if (a == 0) EndRatios(86, 87);
    }
    // q is 0 or 1 and moves each item by one place, so the two braces of an entry lie side by
    // side: r.I[3] goes to 48 or 49 at state 0 and to 68 or 69 at state 1.
    void Brace(int q) {
        SetD(48 + q + 20 * a, r.I[3]);
        SetD(56 + q + 14 * a, r.I[4]);
        SetD(73 + q + 7 * a, r.I[8]);
        SetR(63 + q + 30 * a, r.F[0]);
        if (a == 0 && r.I[8] > 0) {
            const bool valid = r.V[8] > 1.0e-10 && r.V[8] < 1.0e10 && r.V[9] > 1.0e-10;
            Ratio(97 + q, valid, r.V[8], r.V[9]);
        }
    }
    // At state 0 items 48, 49, 73 and 74 are also places of Brace, so if one entry holds both
    // kinds, the member stored last stands in them.
    void Wall() {
        SetD(47 + 20 * a, r.I[0]);
        SetD(48 + 20 * a, r.I[1]);
        SetD(49 + 20 * a, r.I[2]);
        SetD(61 + 19 * a, r.I[5]);
        SetD(62 + 19 * a, r.I[6]);
        SetD(73 + 9 * a, r.I[7]);
        SetD(74 + 9 * a, r.I[8]);
        SetD(75 + 9 * a, r.I[3]);
        SetD(76 + 9 * a, r.I[4]);
        SetR(68 + 25 * a, 0.01 * r.F[2]);
        SetR(69 + 25 * a, 0.01 * r.F[5]);
        SetR(70 + 25 * a, r.F[1]);
        SetR(71 + 25 * a, r.F[0]);
        if (a == 0) EndRatios(88, 89);
    }
    // Both directions share one column record. Items that come in pairs for the two ends move by 2
    // * d and single ones by d: at state 0, r.I[0] and r.I[1] go to 38 and 39 for direction 0, and
    // to 40 and 41 for direction 1.
    void Column(int d) {
        SetD(38 + 22 * a + 2 * d, r.I[0]);
        SetD(39 + 22 * a + 2 * d, r.I[1]);
        SetD(42 + 22 * a + d, r.I[2]);
        SetD(45 + 21 * a + d, r.I[3]);
        SetD(54 + 14 * a + d, r.I[4]);
        SetD(56 + 18 * a + 2 * d, r.I[5]);
        SetD(57 + 18 * a + 2 * d, r.I[6]);
        SetD(70 + 9 * a + d, r.I[7]);
        SetD(72 + 9 * a + d, r.I[8]);
        SetR(90 + 87 * a + 2 * d, 0.01 * r.F[2]);
        SetR(91 + 87 * a + 2 * d, 0.01 * r.F[5]);
        SetR(94 + 87 * a + d, r.F[1]);
        // At state 1 this is item 183 + d, which FromCurve reads back as the seismic axial force,
        // so it must be stored before DsCapacities is called.
        SetR(96 + 87 * a + d, r.F[0]);
        if (a == 0) {
            EndRatios(173 + 2 * d, 174 + 2 * d);
            if (r.I[8] > 0) Ratio(185 + d, r.V[8] > 1.0e-10 && r.V[9] > 1.0e-10, r.V[8], r.V[9]);
        } else {
            DsCapacities(d);
        }
    }

private:
    std::span<int16_t> data;
    std::span<float> rslt;
    const TPlasMemberStep& r;
    int a;

    // An index outside the table is dropped silently, as in SetR, and GetR reads such an item as
    // 0.
    void SetD(int i, int32_t v) {
        if (i >= 0 && size_t(i) < data.size()) data[size_t(i)] = Small(v);
    }
    void SetR(int i, double v) {
        if (i >= 0 && size_t(i) < rslt.size()) rslt[size_t(i)] = static_cast<float>(v);
    }
    float GetR(int i) const { return i >= 0 && size_t(i) < rslt.size() ? rslt[size_t(i)] : 0.0f; }
    // A deformation ratio: computed when its values allow, else the element
    // keeps its value; below 1 it is 1.
    void Ratio(int i, bool valid, double num, double den) {
        // With 3.0 over 1.5 the item becomes 2. With 1.0 over 2.0 it is raised from 0.5 to 1, and
        // an item still at 0 becomes 1 even when the values are not valid.
        if (valid) SetR(i, num / den);
        if (GetR(i) < 1.0f) SetR(i, 1.0);
    }
    void EndRatios(int atA, int atB) {
        // An end whose record item is not positive is skipped entirely: its ratio is not even
        // raised to 1.
        if (r.I[5] > 0) Ratio(atA, r.V[1] > 1.0e-10, r.V[0], r.V[1]);
        if (r.I[6] > 0) Ratio(atB, r.V[3] > 1.0e-10, r.V[2], r.V[3]);
    }
    // The moment capacities of the Ds state, from the record or, where it
    // gives none, from the column's yield curves.
    void DsCapacities(int d) {
        // The code chooses where the record's values go. Under code 1, V[4] and V[5] fill the
        // first and third of the direction's four items; under code 2 those two places take V[6]
        // and V[7], and V[4] and V[5] move to the second and fourth.
        const int code = data.size() > size_t(47 + d) ? data[size_t(47 + d)] : 0;
        if (code == 1) {
            SetR(71 + 4 * d, 0.01 * r.V[4]);
            SetR(73 + 4 * d, 0.01 * r.V[5]);
        } else if (code == 2) {
            SetR(71 + 4 * d, 0.01 * r.V[6]);
            SetR(72 + 4 * d, 0.01 * r.V[4]);
            SetR(73 + 4 * d, 0.01 * r.V[7]);
            SetR(74 + 4 * d, 0.01 * r.V[5]);
        }
        // Runs after either code, or neither, and replaces only items still below 0.001. For
        // direction 0 the curves start at items 103 and 120, for direction 1 at 137 and 154, with
        // 13 values each.
        FromCurve(71 + 4 * d, 103 + 34 * d, d);
        FromCurve(73 + 4 * d, 120 + 34 * d, d);
    }
    void FromCurve(int item, int curveAt, int d) {
        const float m = GetR(item);
        if (m >= 0.001f) return;
        TCurve c{};
        // The first four values are taken as they stand; the other nine are scaled by 0.01, like
        // the moments stored above.
        for (int i = 0; i < 13; ++i) c[size_t(i)] = GetR(curveAt + i) * (i >= 4 ? 0.01f : 1.0f);
        const float nl = GetR(28), dn = GetR(183 + d);
        // The loading line through the long-term axial force nl, rising by
        // |m| over the seismic axial force dn.
        const float n = std::fabs(m) < 0.001f ? dn + nl : CrossCurve(c, nl, dn, m);
        // With no moment, nl = 500 and dn = 200, the capacity is the curve's value at an axial
        // force of 700. A negative m also arrives here and takes the crossing instead.
        SetR(item, CurveValue(c, n));
    }
};

// The step records hold only the levels above nExStep: with a top level of 12 and nExStep 2 there
// are 10, and index 0 of their arrays is level 3.
TPlasStepLayout StepLayout(int d) {
    TPlasStepLayout l;
    l.npld = std::max(0, pushmodel::Top() - std::max(0, nExStep));
    l.maxd = nExSpring[size_t(d)];
    l.maxm = nExMemb[size_t(d)];
    return l;
}

QString StepBase(int d, int s) {
    QString name;
    StressFileName(0, d == 1, s == 1, name);
    return name;
}

void OpenSteps(TPlasStepReader& reader, int d, int s) {
    reader.Open(StepBase(d, s), StepLayout(d), RsltEx3[size_t(d)][size_t(s)][3]).Raise();
}

// Record of a member work file, read and written in place.
template <typename Rec> class TWorkFile {
public:
    TWorkFile(int file, int bytes) : name(WorkFileName(file)), bytes(bytes) {
        f.SetCheck(kv::TIOCheck::Raise);
        f.OpenUpdate(name);
    }
    void Read(int j, Rec& rec) {
        // Records are numbered from 1, so with 1000 bytes record 3 starts at 2000. Callers must
        // skip number 0, which stands for no entry. The product is made in 64 bits so that a large
        // file does not overflow it.
        f.Seek(int64_t(j - 1) * bytes);
        rec.Read(f, bExSRC);
    }
    void Write(int j, const Rec& rec) {
        f.Seek(int64_t(j - 1) * bytes);
        rec.Write(f, bExSRC);
    }
    void Close() {
        // Must be called after the last Write, since a failure that shows only on closing is
        // reported here. A file already closed is left alone.
        if (f.IsOpen() && !f.Close()) workfile::WriteFailed(name);
    }

private:
    QString name;
    int bytes;
    kv::TBinaryFile f;
};

bool IsXFrame(int frame) {
    return frame <= JikuKaiNum[1];
}

} // namespace

// Copies one step record into the tables at state 0 or 1. With nFlag >= 0 the member values go to
// the work arrays in memory for that frame only; with a negative nFlag they go to the member work
// files for the whole direction. A step of 0 or less leaves everything as it was.
void TTheCalcStr::PostStr(int nFlag, int nDir, int nLoad, int nStep, int nStat) {
    if (nStep <= 0) return;
    const int d = nDir == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0, a = nStat == 1 ? 1 : 0;
    const int n = pushmodel::Top(), first = std::clamp<int>(nExStep, 0, n);
    TPlasStepReader reader;
    OpenSteps(reader, d, s);
    TPlasStep step;
    reader.ReadStep(nStep, step).Raise();
    reader.Close();

    // Level block.
    const bool method2 = AddCond[kAddMethod] == 2;
    const TPlasLevels& lv = step.Levels;
    for (int k = first + 1; k <= n; ++k) {
        const size_t i = size_t(k - first - 1);
        auto& e = RsltEx[size_t(k - 1)][size_t(d)][size_t(s)];
        e[size_t(21 + 3 * a)] = static_cast<float>(lv.Load[i]);
        e[size_t(22 + 3 * a)] = static_cast<float>(lv.Displacement[i]);
        // For the other methods these four items are filled by GetRsltQD from the story drifts.
        if (method2) {
            e[size_t(27 + a)] = Reciprocal(lv.MeanDrift[i]);
            e[size_t(29 + a)] = Reciprocal(lv.MaxDrift[i]);
        }
    }
    double shear = 0;
    // Sums from the top down, reading the loads stored by the loop above: loads of 3, 2 and 1 from
    // the top give shears of 3, 5 and 6. The sum keeps the signs; only the stored value is made
    // positive.
    for (int f = n - 1; f >= first; --f) {
        auto& e = RsltEx[size_t(f)][size_t(d)][size_t(s)];
        shear += e[size_t(21 + 3 * a)];
        e[size_t(31 + a)] = static_cast<float>(std::fabs(shear));
    }

    // Spring block.
    FitExNodeTables();
    // Inverts the node table, from spring number to grid point. Springs count from 1, so entry 0
    // is unused, and -1 marks a spring without a point.
    std::vector<std::pair<int, int>> point(step.Springs.size() + 1, {-1, -1});
    for (size_t ix = 0; ix < ExNodeN.size(); ++ix)
        for (size_t iy = 0; iy < ExNodeN[ix].size(); ++iy) {
            const int j = ExNodeN[ix][iy][size_t(2 + d)][size_t(s)];
            if (j >= 1 && size_t(j) < point.size()) point[size_t(j)] = {int(ix), int(iy)};
        }
    for (size_t j = 1; j < point.size(); ++j) {
        const auto [ix, iy] = point[j];
        if (ix < 0) continue;
        const TPlasSpringStep& sp = step.Springs[j - 1];
        // States go to items 0, 1, 4 and 5 and yield steps to 6 to 9, so the spring numbers in
        // items 2 and 3, from which the points were found, are not overwritten.
        ExNodeN[size_t(ix)][size_t(iy)][size_t(d + 4 * a)][size_t(s)] = Small(sp.State);
        ExNodeN[size_t(ix)][size_t(iy)][size_t(6 + 2 * a + d)][size_t(s)] = Small(sp.YieldStep);
        ExNodeQ[size_t(ix)][size_t(iy)][size_t(1 + 2 * a + d)][size_t(s)] = static_cast<float>(sp.Force);
    }

    // Member block.
    const int maxm = static_cast<int>(step.Members.size());
    // An entry can take several engine members in turn; the kind of each decides which items it
    // writes, and an unlisted kind writes nothing.
    auto store = [&](std::span<int16_t> data, std::span<float> rslt, const TPlasMemberStep& r) {
        TMemberValues v(data, rslt, r, a);
        switch (r.Kind) {
        case kPlasGirder:
            v.Girder();
            break;
        case kPlasBrace0:
        case kPlasBrace1:
            v.Brace(r.Kind - kPlasBrace0);
            break;
        case kPlasWall:
            v.Wall();
            break;
        case kPlasColumn:
            v.Column(d);
            break;
        default:
            break;
        }
    };
    auto member = [&](int32_t m) -> const TPlasMemberStep* {
        return m >= 1 && m <= maxm ? &step.Members[size_t(m - 1)] : nullptr;
    };

    if (nFlag >= 0) {
        for (size_t j = 1; j < ExBeamMap.size() && int(j) <= nW2Num; ++j) {
            const TExMemberMap& map = ExBeamMap[j];
            // Item 0 is the entry's frame and item 5 its place in WorkBeamEx; an entry without a
            // valid place is skipped.
            if (map[0] != nFlag || map[5] < 0 || size_t(map[5]) >= WorkBeamEx.size()) continue;
            WorkForBeamEx& w = WorkBeamEx[size_t(map[5])];
            for (int slot = 1; slot <= 4; ++slot)
                if (const TPlasMemberStep* r = map[size_t(slot)] > 0 ? member(map[size_t(slot)]) : nullptr)
                    store(w.Data, w.Rslt, *r);
        }
        for (size_t j = 1; j < ExColMap.size() && int(j) <= nW3Num; ++j) {
            const TExMemberMap& map = ExColMap[j];
            // The column map keeps frame, engine member and work place once per direction, at d, 2
            // + d and 4 + d.
            const int slot = map[size_t(4 + d)];
            if (map[size_t(d)] != nFlag || map[size_t(2 + d)] <= 0 || slot < 0 ||
                size_t(slot) >= WorkColEx.size())
                continue;
            if (const TPlasMemberStep* r = member(map[size_t(2 + d)]))
                store(WorkColEx[size_t(slot)].Data, WorkColEx[size_t(slot)].Rslt, *r);
        }
        // Neither the work files nor the hinge counts are touched when a single frame is loaded.
        return;
    }

    // Driver mode: which girder entry and which column each engine member is.
    std::vector<int32_t> colOf(size_t(maxm) + 1, 0), beamOf(size_t(maxm) + 1, 0);
    // Runs backwards so that the lowest entry wins: a member found in entries 3 and 5 ends with 3.
    for (size_t j = ExColMap.size(); j-- > 1;)
        if (int(j) <= nW3Num) {
            const int32_t m = ExColMap[j][size_t(2 + d)];
            if (m >= 1 && m <= maxm) colOf[size_t(m)] = int32_t(j);
        }
    for (size_t j = ExBeamMap.size(); j-- > 1;) {
        if (int(j) > nW2Num) continue;
        const TExMemberMap& map = ExBeamMap[j];
        // The slots are numbered within the engine model of the frame's own direction, so entries
        // of the other direction must not be matched against this step.
        if (IsXFrame(map[0]) != (d == 0)) continue;
        for (int slot = 4; slot >= 1; --slot)
            if (map[size_t(slot)] >= 1 && map[size_t(slot)] <= maxm)
                beamOf[size_t(map[size_t(slot)])] = int32_t(j);
    }
    // The record length is at least what the record type needs, so writing one record cannot run
    // into the next.
    TWorkFile<TExBeamRec> beams(s == 0 ? kW61ExBeam : kW71ExBeamCopy,
                                std::max<int>(nExBeamSize, TExBeamRec::Bytes(bExSRC)));
    TWorkFile<TExColRec> cols(s == 0 ? kW62ExColumn : kW72ExColumnCopy,
                              std::max<int>(nExColSize, TExColRec::Bytes(bExSRC)));
    TExBeamRec beam;
    TExColRec col;
    for (int m = 1; m <= maxm; ++m) {
        const TPlasMemberStep& r = step.Members[size_t(m - 1)];
        if (r.Kind == kPlasGirderElastic) continue;
        if (r.Kind == kPlasColumn) {
            const int j = colOf[size_t(m)];
            if (j == 0) continue;
            // The record is read first because only the items of this direction and state change;
            // the rest must go back as they were.
            cols.Read(j, col);
            store(col.Data, col.Rslt, r);
            // This is the item Column has just filled from r.I[0] at state 1, so the test must
            // follow store. The counts are added to, not reset, here.
            if (a == 1 && col.Data[size_t(60 + 2 * d)] == 2) {
                ++CalcCond[kSumDsHinge];
                if (col.Data[26] > 0) ++CalcCond[kSumDsHingeBase];
            }
            cols.Write(j, col);
            continue;
        }
        const int j = beamOf[size_t(m)];
        if (j == 0) continue;
        // Several members can belong to one entry, so each reads back what the one before it
        // wrote.
        beams.Read(j, beam);
        // None of the values stored for a girder, brace or wall goes to item 51, so it stays 0 in
        // the file.
        beam.Data[51] = 0;
        store(beam.Data, beam.Rslt, r);
        beams.Write(j, beam);
    }
    beams.Close();
    cols.Close();
}

// Builds the shear-drift table of every step from the level records, then derives the summary
// items from it. Each row holds the shear, the drift and two drift-angle reciprocals, all as
// magnitudes.
void TTheCalcStr::GetRsltQD(int nDir, int nLoad) {
    const int d = nDir == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0;
    const int n = pushmodel::Top(), first = std::clamp<int>(nExStep, 0, n);
    auto& sum = RsltEx3[size_t(d)][size_t(s)];
    const int L = std::max(0, sum[1]);
    QDTable& table = ExQDTable(d, s);
    // Everything starts at zero, so step 0 and the levels up to nExStep stay 0.
    table.assign(size_t(L) + 1, std::vector<std::array<float, 4>>(size_t(n) + 1, std::array<float, 4>{}));
    const bool method2 = AddCond[kAddMethod] == 2;
    if (L > 0) {
        TPlasStepReader reader;
        OpenSteps(reader, d, s);
        TPlasLevels lv;
        for (int t = 1; t <= L; ++t) {
            reader.ReadLevels(t, lv).Raise();
            double shear = 0;
            for (int f = n - 1; f >= first; --f) {
                const size_t i = size_t(f - first);
                shear += lv.Load[i];
                // The drift is the difference from the level below, and the lowest loaded level
                // counts from 0: displacements of 2 and 5 give drifts of 2 and 3.
                double w1 = lv.Displacement[i] - (i > 0 ? lv.Displacement[i - 1] : 0.0);
                double w2 = 0, w3 = 0;
                const double h = ExStoryH2[size_t(f + 1)];
                if (method2) {
                    // Here the drift is worked back from the mean angle: 0.004 gives 250, and a
                    // height of 300 then gives a drift of 1.2, replacing the difference above.
                    w2 = Reciprocal(lv.MeanDrift[i]);
                    w3 = Reciprocal(lv.MaxDrift[i]);
                    // No mean drift: no drift of the story either.
                    w1 = w2 != 0.0 ? h / w2 : 0.0;
                } else {
                    // The reverse of the other case: a drift of 1.2 over a height of 300 gives
                    // 250. Mean and largest are then the same.
                    w2 = std::fabs(w1) > 1.0e-5 ? std::fabs(h / w1) : 0.0;
                    w3 = w2;
                }
                auto& row = table[size_t(t)][size_t(f + 1)];
                row = {static_cast<float>(std::fabs(shear)), static_cast<float>(std::fabs(w1)),
                       static_cast<float>(std::fabs(w2)), static_cast<float>(std::fabs(w3))};
                if (!method2) {
                    auto& e = RsltEx[size_t(f)][size_t(d)][size_t(s)];
                    if (t == sum[2]) e[27] = e[29] = row[2];
                    if (t == sum[1]) e[28] = e[30] = row[2];
                }
            }
        }
        reader.Close();
    }
    // The order matters, since sum[4] is limited by the already limited sum[2]: 12, 15 and 14 in
    // sum[1], sum[2] and sum[4] become 12, 12 and 12.
    sum[2] = std::min(sum[2], sum[1]);
    sum[4] = std::min(sum[4], sum[2]);
    auto smallest = [&](int step) {
        // 9999 is both the upper limit and the result when there are no levels. The 0.001 added
        // before truncation keeps a value such as 249.9995 from becoming 249.
        float least = 9999.0f;
        for (int k = first + 1; k <= n; ++k) least = std::min(least, GetQDValue(d == 1, s == 1, step, k, 3));
        return static_cast<int32_t>(least + 0.001f);
    };
    // These lookups come after the limits above, so that no step beyond the last row of the table
    // is asked for.
    sum[7] = smallest(sum[4]);
    sum[8] = smallest(sum[2]);
    sum[10] = smallest(sum[1]);
}

} // namespace kv6
