// The girder export of the section design (RC and steel girders): the
// section texts, the girder records read from the stress stage's work files
// and extended over their design spans, the end strengths (W196) and the
// node faces and rigid zones (W195) the column exports read.
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WallGirders.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"
#include "section/CalcMat.h"
#include "section/ExportKinds.h"
#include "section/ExportSkeleton.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kv6 {

namespace {

// The first n blank-separated numbers of a section text; 0 for a missing one.
std::array<float, 13> TextNumbers(const QString& text) {
    // The result has 13 slots whatever the text holds, and a part that is no number also gives 0,
    // since toFloat returns 0 when it fails. A semicolon glued to a number, as in "0;", is removed
    // first so the number still reads.
    std::array<float, 13> t{};
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < 13 && i < parts.size(); ++i) {
        QString s = parts[i];
        s.remove(QLatin1Char(';'));
        t[static_cast<std::size_t>(i)] = s.toFloat();
    }
    return t;
}

// The section reference after the ";" of a steel section text.
int TextReference(const QString& text) {
    // Returns -1 when the text has no semicolon, and 0 when what follows it is no number.
    // WriteSteelSection treats results above 999 as joint table entries.
    const qsizetype at = text.indexOf(QLatin1Char(';'));
    if (at < 0) return -1;
    return text.mid(at + 1).trimmed().toInt();
}

// Opens the work file on first use and keeps it in the caller's pointer, so the readers can share
// one open file across many girders. A file that is already open is used as it stands.
kv::TBinaryFile& OpenWork(std::unique_ptr<kv::TBinaryFile>& file, int n) {
    if (!file || !file->IsOpen()) {
        file = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
        file->OpenRead(WorkFileName(n));
    }
    return *file;
}

// Record n - 1 of a work file of fixed records; a short file ends the run.
void ReadRecord(kv::TBinaryFile& f, int64_t index, int64_t size, std::span<float> values,
                std::span<int16_t> words = {}) {
    // The index counts from 0, so callers pass the member number less 1, and a member number of 0
    // ends up in the missing-record branch. The 16-bit words, where a record has them, stand
    // before the Singles and must be read first.
    const int64_t at = index * size;
    if (index < 0 || at + size > f.Size()) WorkRecordMissing(f);
    f.Seek(at);
    if (!words.empty()) f.ReadInt16s(words);
    f.ReadSingles(values);
}

// Positions of the member and of the design span of the girder at (p, f).
struct TSpanLengths {
    float Lseg;
    float Ltot;
};
// kFrameBeamLen and kFrameRun count grid positions, not lengths, so they are added to p to find
// the far end before the coordinates are subtracted. Lseg ends where the first member ends, Ltot
// where the design span ends.
TSpanLengths SpanLengths(int p, int f) {
    const int x0 = FramePt(p, f, kFramePos);
    return {static_cast<float>(FramePt(p + FramePt(p, f, kFrameBeamLen), f, kFramePos) - x0),
            static_cast<float>(FramePt(p + FramePt(p, f, kFrameRun), f, kFramePos) - x0)};
}

// Bar tables: deformed bars D10..D41 and round bars.
constexpr std::array<float, 11> kDefNominal = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41};
// The outer diameter, larger than the nominal one, sets where a bar lies behind the cover. The
// nominal one only sets the clear gap between two layers. All tables share the index 0..10, so a
// new size must be added to each at the same place.
constexpr std::array<float, 11> kDefOuter = {11, 14, 18, 21, 25, 28, 33, 36, 40, 43, 47};
constexpr std::array<float, 11> kDefArea = {0.71f, 1.27f, 1.99f, 2.87f, 3.87f, 5.07f,
                                            6.42f, 7.94f, 9.57f, 11.4f, 13.4f};
constexpr std::array<float, 11> kRoundDia = {9, 13, 16, 19, 22, 25, 28, 32, 35, 38, 41};
constexpr std::array<float, 11> kRoundArea = {0.64f, 1.33f, 2.01f, 2.84f, 3.8f, 4.91f,
                                              6.16f, 8.04f, 9.62f, 11.3f, 13.2f};
// Strengths are in 0.1 N/mm2, so 3450 is 345 N/mm2. CalcBeamMuRC relies on this unit when it
// divides by 1e4.
constexpr std::array<float, 4> kBarGradeFy = {2950, 3450, 3900, 4900};
constexpr float kSR235 = 2350;
constexpr float kSR295 = 2950;

// Mid-span value of a straight moment diagram (no load on the span) from
// the member-end moments of its two ends.  These are the solver's end
// forces, hogging negative at the near end and positive at the far end, so
// the diagram's value at the far end is the far-end moment negated.
float StraightMidSpan(float nearEnd, float farEnd) {
    // With -100 at the near end and 60 at the far end the diagram runs from -100 to -60, and the
    // result is (-100 - 60) / 2 = -80.
    return (nearEnd - farEnd) / 2.0f;
}

// The clamp keeps an unknown bar size inside the tables: it takes the nearest end of the table
// instead of reading past it.
std::size_t BarIndex(int i) {
    return static_cast<std::size_t>(std::clamp(i, 0, 10));
}
// The settings items 0..10 hold the grade of each bar size, so the bar index is itself the item
// number. Both the index and the grade found are clamped to their tables.
float GradeFy(int bar) {
    return kBarGradeFy[static_cast<std::size_t>(std::clamp<int>(MatItem(std::clamp(bar, 0, 10)), 0, 3))];
}

} // namespace

// ---------------------------------------------------------------------------
// Design-span readers
// ---------------------------------------------------------------------------

float TCalcMat::MidSpanValue(float h, float b, float c, float e, float f) {
    // A member or a rest of the span shorter than 0.1 mm leaves no parabola:
    // its straight-line limit, the mean of the two end values.
    if (b < 0.1f || h - b < 0.1f) return (f + e) / 2.0f;
    // k is the quadratic coefficient times h squared, so the value at h/2 is f + k/4 + (e - f -
    // k)/2. For x(10 - x) with h = 10, b = 4, c = 24 and both ends 0, k = 100 * 6 / -6 = -100 and
    // the result is -25 + 50 = 25.
    const float k = h * h * ((c - f) / b + (f - e) / h) / (b - h);
    return f + k / 4.0f + h * ((e - f - k) / h) / 2.0f;
}

// Works by the simply supported beam: a load Z at x deflects its own point by Z x^2 y^2 / (3 L
// EI). The function solves this for Z and then takes the mid-span effect of that load.
float TCalcMat::CalcDeflection(const std::array<float, 65>& result, float E, float P, float x, float L) {
    const float I = result[2];
    const float y = L - x;
    // No stiffness, or a point at an end of the span: nothing to add.
    if (I <= 0.0f || E <= 0.0f || x <= 0.0f || y <= 0.0f) return 0.0f;
    const float EI = E * I * 1e-8f;
    // T takes the place of the deflection at x. The end moments of the span enter through their
    // difference, in the term with L * L / 16, before the sign is turned.
    const float T = -(P + (result[17] - result[19]) * L * L / 16.0f / EI);
    const float Z = 3.0f * L * EI * T / (x * x * y * y);
    // a is the longer part of the span and b the shorter, because the mid-span formula holds on
    // the longer side. A point at exactly half the span gives a = b.
    const float a = L / 2.0f > x ? y : x;
    const float b = L / 2.0f > x ? x : y;
    // This is EI times the mid-span deflection under Z, and the result is not divided by EI. At x
    // = L/2 the expression becomes Z L^3 / 48, which with Z = 48 EI T / L^3 gives EI T.
    return Z * a * a * b * b / 6.0f * (1.0f / a + 1.0f / (2.0f * b) - L * L / (8.0f * a * a * b));
}

int TCalcMat::ReadBeamStress(int w, int f, int flag, std::array<int16_t, 36>& data, std::array<float, 65>& result,
                             float gamma, float Fc, int Kind, int p) {
    // Reads the first member of the span and then replaces its mid-span and far-end values by
    // those of the whole span. The returned member number is what ReadBeamSnow, ReadBeamBase and
    // ReadBeamWind need as last to extend their records in the same way.
    kv::TBinaryFile& bf = OpenWork(BeamFile, kBeamWorkFile);
    ReadRecord(bf, FramePt(p, f, kFrameBeamNumber) - 1, TBeamWorkRec::kBytes, result, data);
    const int len = FramePt(p, f, kFrameBeamLen);
    const int run = FramePt(p, f, kFrameRun);
    // A member that already covers its design span needs no extension, and its record stays as
    // read.
    if (len >= run) return -1;
    // The last member is the girder, not a cantilever, whose far end falls on this position. With
    // p = 2 and a run of 3 that is the girder ending at position 5, wherever it starts.
    const int end = p + run;
    int last = -1, pe = -1;
    for (int q = 0; q <= nStepNum; ++q) {
        if (FramePt(q, f, kFrameBeam) == -1 || FramePt(q, f, kFrameCanti) != 0) continue;
        if (q + FramePt(q, f, kFrameBeamLen) != end) continue;
        last = FramePt(q, f, kFrameBeamNumber);
        pe = q + FramePt(q, f, kFrameBeamLen);
        break;
    }
    // Without such a girder the record keeps the values of the first member alone, and the -1
    // makes the case readers do the same.
    if (last == -1) return -1;
    // The message is held back when flag is set or the girder is of the other kind, but the values
    // are extended in both cases.
    if (Kind == data[0] && flag == 0) AddCheckMessage(751, 2, w, f, p);

    std::array<int16_t, 36> data2{};
    std::array<float, 65> result2{};
    ReadRecord(bf, last - 1, TBeamWorkRec::kBytes, result2, data2);
    const TSpanLengths len2 = SpanLengths(p, f);
    // Must come before the copy below, because result[19] is still the moment at the end of the
    // first member, the inner point of the parabola at Lseg. The near-end moment is negated so
    // that hogging is positive at both ends, and the outer minus turns the mid-span value back to
    // sagging positive.
    result[18] = -MidSpanValue(len2.Ltot, len2.Lseg, result[19], result2[19], -result[17]);
    // Word 22 is the pin at the far end, which belongs to the last member. Word 21, the pin at the
    // near end, stays that of the first.
    data[22] = data2[22];
    for (int i : {16, 19, 21, 28, 30, 37, 39}) result[static_cast<std::size_t>(i)] = result2[static_cast<std::size_t>(i)];
    // Needs the far-end moments just copied from the last member: Singles 28 and 37 must already
    // belong to the end of the span.
    result[27] = StraightMidSpan(result[26], result[28]);
    result[36] = StraightMidSpan(result[35], result[37]);
    // The straightness check and the deflection are left to the run of the girder's own kind. The
    // extended values are complete at this point.
    if (pe <= p || Kind != data[0]) return last;

    // The members of the span lie on one straight line.
    const auto slope = [&](int a, int b) {
        const float dx = static_cast<float>(FramePt(b, f, kFramePos) - FramePt(a, f, kFramePos));
        return dx != 0.0f ? static_cast<float>(FramePt(b, f, kFrameLevel) - FramePt(a, f, kFrameLevel)) / dx
                          : 0.0f;
    };
    // Each member's slope is compared with the slope of the line between the span's ends. The
    // limit of 0.01 is 10 mm in a metre, and one message per span is enough, so the loop stops at
    // the first bend.
    const float s0 = slope(p, pe);
    for (int q = p; q < pe; ++q) {
        if (FramePt(q, f, kFrameBeam) == -1) continue;
        if (std::abs(slope(q, q + FramePt(q, f, kFrameBeamLen)) - s0) > 0.01f) {
            AddCheckMessage(723, 2, w, f, p);
            break;
        }
    }

    if (MatItem(kMatDeflection) == 1) {
        // Positions are in mm, so the factor 0.001 gives the span in metres, as for the distance
        // of each node below.
        const float Ld = static_cast<float>(FramePt(pe, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.001f;
        // Concrete takes its modulus from unit weight and strength, with 1 taken off gamma. For
        // gamma = 24 and Fc = 24 this is 33500 * 0.918 * 0.737, about 22700 N/mm2. A negative Fc
        // counts as 0, which gives E = 0 and so no increment.
        const float E = Kind == 1 ? static_cast<float>(nSteelMat) * 10.0f
                                  : 33500.0f * std::pow((gamma - 1.0f) / 24.0f, 2.0f) *
                                        std::cbrt(std::max(Fc, 0.0f) / 60.0f);
        kv::TBinaryFile nf(kv::TIOCheck::Raise);
        nf.OpenRead(WorkFileName(kNodeWorkFile));
        float sum = 0.0f;
        // Only nodes strictly inside the span count, since the ends add nothing. Positions without
        // a girder or a node number are passed over.
        for (int q = p + 1; q < pe; ++q) {
            const int n = FramePt(q, f, kFrameNodeNumber);
            if (FramePt(q, f, kFrameBeam) == -1 || n <= 0) continue;
            // One Single, number 13, is read from the node record instead of the whole record.
            // Node numbers start at 1.
            const int64_t at = int64_t(n - 1) * TNodeWorkRec::kBytes + 13 * 4;
            if (at + 4 > nf.Size()) WorkRecordMissing(nf);
            nf.Seek(at);
            const float P = nf.ReadSingle();
            sum += CalcDeflection(
                result, E, P * 10.0f,
                static_cast<float>(FramePt(q, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.001f, Ld);
        }
        nf.Close();
        // Single 64 is the last of the record and is overwritten here only when the deflection
        // setting is on. Otherwise it keeps the value read from the file.
        result[64] = sum;
    }
    return last;
}

namespace {

// The snow and mat-foundation records: unloaded is the mid-span rule's test.
void ExtendCase(kv::TBinaryFile& file, int f, int p, std::array<float, 16>& s, int last,
                bool (*unloaded)(const std::array<float, 16>&)) {
    // Singles 5, 6 and 7 are the near-end, mid-span and far-end moments of the case. With last =
    // -1 the record is returned as read.
    ReadRecord(file, FramePt(p, f, kFrameBeamNumber) - 1, TCaseBeamRec::kBytes, s);
    if (last == -1) return;
    std::array<float, 16> t{};
    ReadRecord(file, last - 1, TCaseBeamRec::kBytes, t);
    const TSpanLengths len = SpanLengths(p, f);
    if (unloaded(s))
        s[6] = StraightMidSpan(s[5], t[7]);
    else
        s[6] = -TCalcMat::MidSpanValue(len.Ltot, len.Lseg, s[7], t[7], -s[5]);
    // Stands after the mid-span step, which still needs s[7] as the moment at the end of the first
    // member.
    s[7] = t[7];
    s[9] = t[9];
}

} // namespace

void TCalcMat::ReadBeamSnow(int f, int p, std::array<float, 16>& rec, int last) {
    // The snow case tests the sum of the two load values, the other case tests each by its size.
    ExtendCase(OpenWork(BeamFileSnow, kW30SnowBeam), f, p, rec, last,
               [](const std::array<float, 16>& s) { return s[3] + s[4] <= 0.1f; });
}

void TCalcMat::ReadBeamBase(int f, int p, std::array<float, 16>& rec, int last) {
    // The two values are tested one by one because they may differ in sign: 5 and -5 add up to 0
    // but still load the span.
    ExtendCase(OpenWork(BeamFileBase, kW40BaseBeam), f, p, rec, last, [](const std::array<float, 16>& s) {
        return std::abs(s[3]) <= 0.1f && std::abs(s[4]) <= 0.1f;
    });
}

void TCalcMat::ReadBeamWind(int f, int p, std::array<float, 65>& rec, int last) {
    kv::TBinaryFile& file = OpenWork(BeamFileWind, kW44WindBeam);
    ReadRecord(file, FramePt(p, f, kFrameBeamNumber) - 1, TWindBeamRec::kBytes, rec);
    if (last == -1) return;
    std::array<float, 65> t{};
    ReadRecord(file, last - 1, TWindBeamRec::kBytes, t);
    const TSpanLengths len = SpanLengths(p, f);
    // The four wind cases repeat the same five-word layout, so k + 5 * i finds word k of case i.
    // For the second case the moments are Singles 30, 31 and 32 and the load tests Singles 13 and
    // 14.
    for (int i = 0; i < 4; ++i) {
        const auto at = [&](int k) -> std::size_t { return static_cast<std::size_t>(k + 5 * i); };
        if (std::abs(rec[at(8)]) <= 0.1f && std::abs(rec[at(9)]) <= 0.1f)
            rec[at(26)] = StraightMidSpan(rec[at(25)], t[at(27)]);
        else
            rec[at(26)] = -MidSpanValue(len.Ltot, len.Lseg, rec[at(27)], t[at(27)], -rec[at(25)]);
        // As in ExtendCase, the far-end moment is replaced only after the parabola has used the
        // old one.
        rec[at(27)] = t[at(27)];
        rec[at(29)] = t[at(29)];
    }
}

// ---------------------------------------------------------------------------
// End strengths, column factor, joints
// ---------------------------------------------------------------------------

float TCalcMat::CalcBarMu(int m, int s, int k1, int k2, float area, float strength, float c, float D,
                          float* dPrime) {
    // Stirrup codes from 11 up point into the high-strength bar list, entry s - 11, and lower
    // codes into the ordinary tables. Either way ds is a diameter in mm.
    float ds = 0.0f;
    if (s >= 11) {
        const std::size_t n = static_cast<std::size_t>(std::clamp(s - 11, 0, 3));
        ds = std::trunc(static_cast<float>(HiBarMatList[n].Data[0]) / 100.0f);
    } else {
        ds = MatItem(kMatRoundStirrups) != 0 ? kRoundDia[BarIndex(s)] : kDefOuter[BarIndex(s)];
    }
    const bool round = MatItem(kMatRoundBeamBars) != 0;
    const float dOut = round ? kRoundDia[BarIndex(m)] : kDefOuter[BarIndex(m)];
    const float dNom = round ? kRoundDia[BarIndex(m)] : kDefNominal[BarIndex(m)];
    // d1 is the distance in cm from the concrete edge to the centre of the first layer: cover,
    // stirrup and half a bar. With a cover of 4 cm, a D13 stirrup (outer 14) and D25 bars (outer
    // 28) it is (14 + 14) * 0.1 + 4 = 6.8.
    const float d1 = (dOut * 0.5f + ds) * 0.1f + c;
    // The clear gap between the layers is 1.5 nominal diameters but at least 31.25 mm, which
    // governs up to D19. For D25 it is 37.5 mm, so the second layer of the example lies at 6.8 +
    // 6.55 = 13.35 cm.
    const float v = std::max(1.5f * dNom, 31.25f);
    const float d2 = (dOut + v) * 0.1f + d1;
    // Weighted centre of both layers: 4 and 2 bars give (4 * 6.8 + 2 * 13.35) / 6 = 8.98 cm. The
    // test on k2 also avoids a division by zero for an end without bars.
    const float dp = k2 < 1 ? d1 : (static_cast<float>(k1) * d1 + static_cast<float>(k2) * d2) /
                                       static_cast<float>(k1 + k2);
    if (dPrime) *dPrime = dp;
    // The usual 0.9 at fy d. Six D25 bars of 345 N/mm2 in a depth of 70 cm give 6 * 5.07 * 3450 *
    // 0.9 * 61.02, about 5.76 million, which is 576 kN.m after the caller's division by 1e4.
    return static_cast<float>(k1 + k2) * area * strength * 0.9f * (D - dp);
}

void TCalcMat::CalcBeamMuRC(const QString& text, int f, std::array<float, 4>& g, int sides) const {
    // The numbers are found by their place in GirderText: 1 is the depth, 2 and 3 the bar and
    // stirrup sizes, 4 and 5 the start's top and bottom bars, 8 and 9 those of the far end. A
    // change of order there must be followed here.
    const std::array<float, 13> t = TextNumbers(text);
    const int m = static_cast<int>(t[2] + 0.1f);
    const int s = static_cast<int>(t[3] + 0.1f);
    // The base floor has its own cover setting. Dividing by 100 gives cm, as CalcBarMu expects.
    const float c = static_cast<float>(MatItem(f == 0 ? kMatCoverBase : kMatCover)) / 100.0f;
    // Selects the settings of the frame direction being worked on; the second direction's items
    // lie kMatDirStep further on.
    const int d = nStrStat == 1 ? 1 : 0;

    // The setting packs the slab bars as count * 100 + size index: 603 is 6 bars of index 3, D19.
    // The count is per side, so a girder with slabs on two sides takes 12.
    const int w = MatItem(kMatSlabBars + kMatDirStep * d);
    const int j = w % 100;
    const float count = static_cast<float>((w / 100) * sides);
    float slabFy = 0.0f, slabArea = 0.0f;
    if (MatItem(kMatRoundSlabBars) != 0) {
        slabFy = MatItem(kMatRoundBarGrade) > 1 ? kSR295 : kSR235;
        slabArea = kRoundArea[BarIndex(j)];
    } else {
        slabFy = GradeFy(j);
        slabArea = kDefArea[BarIndex(j)];
    }
    // Tension force of the slab bars at yield, which is added to the top strengths only.
    const float Ts = slabFy * slabArea * count;

    float fy = 0.0f, area = 0.0f;
    if (MatItem(kMatRoundBeamBars) != 0) {
        fy = MatItem(kMatRoundBarGrade) == 1 ? kSR235 : kSR295;
        area = kRoundArea[BarIndex(m)];
    } else {
        fy = GradeFy(m);
        area = kDefArea[BarIndex(m)];
    }
    const float D = t[1];
    // A bar item packs the two layers: 402 is 4 bars in the first and 2 in the second. The 0.1
    // keeps a float just under a whole number from losing 1 when cut off. The slab bars use the
    // lever arm of the top bars, dp, which CalcBarMu reports even when the item is 0.
    const auto mu = [&](float value, bool top) {
        const int q = static_cast<int>(value + 0.1f);
        float dp = 0.0f;
        float r = CalcBarMu(m, s, q / 100, q % 100, area, fy, c, D, &dp);
        if (top) r += 0.9f * Ts * (D - dp);
        return r / 1e4f;
    };
    g = {mu(t[4], true), mu(t[5], false), mu(t[8], true), mu(t[9], false)};
}

void TCalcMat::CalcBeamMpS(const QString& text, std::array<float, 4>& g) {
    const std::array<float, 13> t = TextNumbers(text);
    // The first five numbers are the end section, and 0.1 turns them from mm into cm. Numbers
    // 5..9, the centre section, play no part in the end strengths.
    const float H = t[0] * 0.1f, B = t[1] * 0.1f, tw = t[2] * 0.1f, tf = t[3] * 0.1f, r = t[4] * 0.1f;
    const float hw = H - 2.0f * tf;
    // Flanges, web and the four root fillets. For 400 200 8 13 13 the parts are 1006.2 + 279.8 +
    // 26.7 = 1312.7 cm3, and at 2.35 the moment is 1312.7 * 2.35 * 0.1 = 308 kN.m.
    const float Zp = tf * B * (H - tf) + hw * hw * tw / 4.0f + 0.4292f * r * r * (hw - 0.4467f * r);
    // Number 12 is the grade of the ends: 0 means the default from the settings, and any other
    // code is one above the table index.
    int grade = static_cast<int>(std::lround(t[12]));
    grade = grade <= 0 ? MatItem(kMatSteelBeam) : grade - 1;
    // A grade without a strength takes the default grade of girder ends.
    if (grade < 0 || grade > 5) grade = MatItem(kMatSteelBeam);
    static constexpr std::array<float, 6> kF = {2.35f, 2.35f, 3.25f, 3.25f, 3.5f, 4.4f};
    const float F = kF[static_cast<std::size_t>(std::clamp(grade, 0, 5))];
    // An H section with equal flanges has the same moment in both senses, so one value serves top
    // and bottom at both ends.
    g.fill(Zp * F * 0.1f);
}

// Gives 1.0 when the increase is switched off or the girder is a cantilever. ColInfo must hold the
// factors beforehand, as a column without a row counts as 1.0 in the mean.
float TCalcMat::GetColFactor(int f, int p) const {
    if (MatItem(kMatWallShareIncrease) <= 1 || FramePt(p, f, kFrameCanti) >= 1) return 1.0f;
    const int d = nStrStat == 1 ? 1 : 0;
    const int c = FramePt(p, f, kFrameBeamLen);
    std::vector<int> columns;
    for (int at : {p, p + c}) {
        // At each end the column standing on the floor is taken, except on the top floor, and
        // below it the one whose top reaches f. That one may start several floors lower, so every
        // lower floor is tried.
        if (f < JikuKaiNum[2]) columns.push_back(FramePt(at, f, kFrameColumnNumber));
        for (int k = 0; k < f; ++k)
            if (FramePt(at, k, kFrameColumn) != -1 && k + FramePt(at, k, kFrameColumnLen) == f)
                columns.push_back(FramePt(at, k, kFrameColumnNumber));
    }
    float sum = 0.0f;
    int n = 0;
    for (int col : columns) {
        if (col <= 0) continue;
        const auto i = static_cast<std::size_t>(col);
        sum += i < ColInfo.size() ? ColInfo[i][static_cast<std::size_t>(d)] : 1.0f;
        ++n;
    }
    // Factors 1.2, 1.0, 1.25 and 1.15 give a mean of 1.15. The result never falls below 1.0, and
    // columns with number 0 or less do not count.
    return n == 0 ? 1.0f : std::max(sum / static_cast<float>(n), 1.0f);
}

int TCalcMat::FindJoint(int H, int B, int tw, int tf, int grade) {
    // Grade 0 takes the default grade of the girder centre. Table index 4 has no joint table and
    // returns 0 at once.
    const int g = grade == 0 ? MatItem(kMatSteelBeamCentre) : grade - 1;
    if (g == 4) return 0;
    const bool high = g >= 2;
    const auto& table = high ? Joint490 : Joint400;
    const int count = std::clamp<int>(high ? nJoint490 : nJoint400, 0, kJointTableSize);
    for (int i = 0; i < count; ++i) {
        const TJointRecord& r = table[static_cast<std::size_t>(i)];
        // All four sizes must match exactly, and the first match wins.
        if (r[0] != H || r[1] != B || r[2] != tw || r[3] != tf) continue;
        auto& use = high ? JointUse490 : JointUse400;
        // Each match also counts the use of the entry, so calling this function changes shared
        // state even though it looks like a plain search. Entries past kJointUseCount are found
        // but not counted.
        if (i < kJointUseCount) ++use[static_cast<std::size_t>(i)];
        return (high ? 2000 : 1000) + i;
    }
    return 0;
}

std::array<int, 7> TCalcMat::GetJointData(int r) {
    const bool high = r >= 2000;
    // Out-of-range references are clamped to the table, so one below 1000 reads the first entry.
    const int i = std::clamp(r - (high ? 2000 : 1000), 0, kJointTableSize - 1);
    const TJointRecord& e = (high ? Joint490 : Joint400)[static_cast<std::size_t>(i)];
    // Turns a bolt diameter into the program's code: 16 gives 1, 22 gives 3, 24 gives 4 and any
    // other size 2.
    const auto bolt = [](int v) { return v == 16 ? 1 : v == 22 ? 3 : v == 24 ? 4 : 2; };
    return {bolt(e[5]), e[6], e[13], bolt(e[14]), e[15], e[20], e[21]};
}

float TCalcMat::GetSnowRatio() {
    if (SnowOpt[kSnowKind] == 1) return 1.0f;
    if (MatItem(kMatSnowLong) >= 100) return 0.0f;
    // The setting is a percentage: 30 leaves 0.7 and 100 or more leaves nothing, so the result
    // stays at 0 or above.
    return 1.0f - static_cast<float>(MatItem(kMatSnowLong)) / 100.0f;
}

// ---------------------------------------------------------------------------
// The export
// ---------------------------------------------------------------------------

QString TCalcMat::GirderText(std::array<int16_t, 45> it) {
    if (!GirderBarsKnown(it)) return {};
    for (int i : {15, 16, 17})
        if (it[static_cast<std::size_t>(i)] == 0) it[static_cast<std::size_t>(i)] = 2000;
    // With the same-ends mark set, the far end takes the start's top bars, bottom bars and stirrup
    // item, whatever its own items say.
    if (it[18] == 1) {
        it[13] = it[9];
        it[14] = it[10];
        it[17] = it[15];
    }
    QStringList v;
    v << MatReal(it[2] / 10.0) << MatReal(it[3] / 10.0);
    for (int i = 7; i <= 17; ++i) v << QString::number(it[static_cast<std::size_t>(i)]);
    v << QString::number(it[19]) << QString::number(it[18]);
    return v.join(QLatin1Char(' '));
}

QString TCalcMat::SteelGirderText(std::array<int16_t, 45> it, bool joints) {
    // With the same-ends mark set, the end sizes replace the centre sizes. This must precede the
    // joint search, which looks up the centre section.
    if (it[18] == 1)
        for (int i = 0; i < 5; ++i) it[static_cast<std::size_t>(9 + i)] = it[static_cast<std::size_t>(2 + i)];
    QStringList v;
    for (int i = 2; i <= 6; ++i) v << MatReal(it[static_cast<std::size_t>(i)] / 10.0);
    for (int i = 9; i <= 13; ++i) v << MatReal(it[static_cast<std::size_t>(i)] / 10.0);
    v << MatReal(it[14] / 100.0) << MatReal(it[15] / 100.0);
    // A negative grade is written as 0, which the readers of this text take as the default grade.
    v << QString::number(std::max<int>(it[23], 0)) << QString::number(std::max<int>(it[24], 0));
    int ref = it[16];
    if (joints) {
        // The found entry replaces the section's own reference. Without a match, item 16 stays.
        const int j = FindJoint(it[9], it[10], it[11], it[12], it[24]);
        if (j > 0) ref = j;
    }
    // The semicolon is glued to the last grade and the reference follows as a separate part.
    // TextReference and WriteSteelSection both split the text at this mark.
    v.back() += QStringLiteral("; ") + QString::number(ref);
    return v.join(QLatin1Char(' '));
}

void TCalcMat::WriteSteelGirderHeader(TMatExportFile& out) {
    out.WriteLine(QStringList{QString::number(MatItem(kMatSteelBeam)),
                              QString::number(MatItem(kMatSteelBeamCentre)), QStringLiteral("0"),
                              QString::number(MatItem(kMatScallop))}
                      .join(QLatin1Char(' ')));
    out.WriteLine(
        QStringList{MatReal(MatItem(kMatWebBeamFixed) / 100.0), MatReal(MatItem(kMatWebBeamEnd) / 100.0),
                    MatReal(MatItem(kMatWebSplice) / 100.0), QString::number(MatItem(kMatBeamWebBending)),
                    QString::number(MatItem(kMatSpliceBoltHoles))}
            .join(QLatin1Char(' ')));
}

namespace {

// The RC (Kind 0) and the steel (Kind 1) girders on the export skeleton.
class TBeamExport final : public TGirderExport {
public:
    TBeamExport(TCalcMat& mat, int kind, int snowFlag, int baseFlag)
        : TGirderExport(mat, kind, snowFlag, baseFlag), FSteel(kind == 1),
          FJointOption(FSteel &&
                       (MatItem(kMatJointList) > 0 ||
                        (MatItem(kMatSpliceCheck) > 0 && (MatRoute(0) > kRoute1 || MatRoute(1) > kRoute1)))) {
    }

    void OpenFiles() override {
        TGirderExport::OpenFiles();
        // W19 is optional: without the file FW19 stays empty and the buckling lengths are written
        // as 0.
        if (Kind > 0 && QFile::exists(WorkFileName(kW19BeamLb))) {
            FW19 = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
            FW19->OpenRead(WorkFileName(kW19BeamLb));
        }
    }
    void CloseFiles() override {
        if (FW19) FW19->Close();
        TGirderExport::CloseFiles();
    }
    void WriteHeader() override;

protected:
    void SetStoryFactors(int f) override;
    bool SectionTexts(std::array<int16_t, 45>& it, QStringList& texts) override;
    std::array<float, 4> EndStrengths(const TGirderAt& g) override;
    bool LeftOut(const TGirderAt& g) const override { return WallGirderLeftOut(Kind, g.Data[14], g.Canti); }
    void WriteGirderLines(const TExportFrame& frame, TGirderAt& g) override;

private:
    // The steel section line: the buckling lengths of W19 (read into lb)
    // and the splice of the section.
    void WriteSteelSection(const TGirderAt& g, float L, std::array<int16_t, 25>& lb, bool& lbRead);
    // The widening of the node faces (NodeWork) by a wall the RC girder carries.
    void WidenForWall(const TGirderAt& g);
    void WriteSpanLine(const TExportFrame& frame, const TGirderAt& g, float L);
    static bool PinnedBoth(const TGirderAt& g) {
        return g.Data[21] == 1 && g.Data[22] == 1 && g.Data[23] == 0 && g.Data[24] == 0;
    }

    // Must stay declared before FJointOption: members are initialised in this order, and the start
    // value of FJointOption reads FSteel.
    const bool FSteel;
    const bool FJointOption;
    std::unique_ptr<kv::TBinaryFile> FW19;
};

void TBeamExport::SetStoryFactors(int f) {
    auto& ks = KaiStory[static_cast<std::size_t>(f)];
    for (int d = 0; d < 2; ++d) {
        // The factor stays 1.0 unless the girder is steel, the brace increase is on and this
        // direction follows kRoute2_1. WriteGirderLines multiplies by it later.
        float factor = 1.0f;
        if (FSteel && MatItem(kMatBraceStress) == 1 && MatRoute(d) == kRoute2_1) {
            const auto load = [&](int k) {
                return static_cast<float>(
                    KaiLoad[static_cast<std::size_t>(k)][static_cast<std::size_t>(kLoadBraceUpX + d)]);
            };
            // The brace factors belong to storeys and are stored in thousandths. A girder between
            // two storeys takes their mean, so 1200 below and 1400 above give 1.3, while the
            // lowest and highest floors have only one storey to take.
            if (f == 0)
                factor = load(0) / 1000.0f;
            else if (f == nF)
                factor = load(f - 1) / 1000.0f;
            else
                factor = (load(f - 1) + load(f)) / 2.0f / 1000.0f;
        }
        ks[static_cast<std::size_t>(kMatStoryGirderFactorX + d)] = factor;
    }
}

bool TBeamExport::SectionTexts(std::array<int16_t, 45>& it, QStringList& texts) {
    if (!FSteel) {
        const QString text = TCalcMat::GirderText(it);
        // An empty text means the high-strength stirrups are not defined. False tells the caller
        // that the section could not be written.
        if (text.isEmpty()) {
            AddCheckMessage(503, -1, -1, -1, -1);
            return false;
        }
        texts << text;
        return true;
    }
    texts << TCalcMat::SteelGirderText(it, FJointOption);
    return true;
}

void TBeamExport::WriteHeader() {
    TMatExportFile& out = Mat.ExpFile;
    if (!FSteel) {
        out.WriteLine(BarGradesLine());
        QStringList l2 = {QString::number(MatItem(kMatBeamFace)), QString::number(MatItem(kMatBeamShear)),
                          MatReal(MatItem(kMatBeamN1) / 100.0), MatReal(MatItem(kMatBeamN2) / 100.0),
                          MatReal(MatItem(kMatBeamPwMin) / 100.0)};
        // The second line holds five values when both directions share their settings and ten when
        // they do not.
        if (MatItem(kMatSameXY) == 0)
            l2 << QString::number(MatItem(kMatBeamFace + kMatDirStep))
               << QString::number(MatItem(kMatBeamShear + kMatDirStep))
               << MatReal(MatItem(kMatBeamN1 + kMatDirStep) / 100.0)
               << MatReal(MatItem(kMatBeamN2 + kMatDirStep) / 100.0)
               << MatReal(MatItem(kMatBeamPwMin + kMatDirStep) / 100.0);
        out.WriteLine(l2.join(QLatin1Char(' ')));
        return;
    }
    TCalcMat::WriteSteelGirderHeader(out);
}

std::array<float, 4> TBeamExport::EndStrengths(const TGirderAt& g) {
    std::array<float, 4> s{};
    const QString& text = g.Texts->front();
    if (FSteel) {
        TCalcMat::CalcBeamMpS(text, s);
        // A pinned end carries no moment, so its two strengths are cleared. The other end keeps
        // its own.
        if (g.Data[21] == 1) s[0] = s[1] = 0.0f;
        if (g.Data[22] == 1) s[2] = s[3] = 0.0f;
    } else if (g.Data[14] != 0) {
        // An RC girder with word 14 set gets the marker -999 in place of a strength.
        s.fill(-999.0f);
    } else {
        Mat.CalcBeamMuRC(text, g.F, s, g.Data[15]);
    }
    return s;
}

void TBeamExport::WriteGirderLines(const TExportFrame& frame, TGirderAt& g) {
    const int d = frame.Dir;
    // Identification.
    int design = 0;
    // For steel the flag is 1 when both ends are pinned or the direction follows kRoute1 or
    // kRoute3. For RC it follows the bond check setting.
    if (FSteel)
        design = PinnedBoth(g) || MatRoute(d) == kRoute1 || MatRoute(d) == kRoute3 ? 1 : 0;
    else
        design = MatItem(kMatBondCheckX + d) == 1 || MatItem(kMatBondCheckX + d) == 2 ? 1 : 0;
    Mat.ExpFile.WriteLine(QStringList{QString::number(g.NameIndex), QString::number(d),
                                      QString::number(frame.Number), QString::number(g.F),
                                      QString::number(g.P), QString::number(g.Canti), QString::number(design),
                                      QString::number(SnowFlag < 1 ? 0 : SnowOpt[kSnowKind])}
                              .join(QLatin1Char(' ')));
    const float L = SpanLength(g);
    // Section.
    std::array<int16_t, 25> lb{};
    bool lbRead = false;
    if (!FSteel) {
        const std::array<int, 2> c = ContinuityFlags(g);
        Mat.ExpFile.WriteLine(g.Texts->front() + QLatin1Char(' ') + QString::number(c[0]) + QLatin1Char(' ') +
                              QString::number(c[1]));
        // Must run before WriteSpanLine, which looks at the widened node faces to decide on the
        // clear-span ratio.
        if (g.Canti == 0 && g.Data[2] > 1 && g.Data[3] > 0 && g.Data[20] > 1) WidenForWall(g);
    } else {
        WriteSteelSection(g, L, lb, lbRead);
    }
    WriteSpanLine(frame, g, L);
    // Stresses, the steel ones with the seismic factor of the floor.
    std::array<float, 10> S = Stresses(g, d);
    // Only values 5..9 are multiplied. The first five are written as they come from Stresses.
    if (FSteel && MatItem(kMatBraceStress) == 1)
        for (std::size_t i = 5; i < 10; ++i)
            S[i] *=
                KaiStory[static_cast<std::size_t>(g.F)][static_cast<std::size_t>(kMatStoryGirderFactorX + d)];
    WriteStressLines(g, S);
    // Steel settings and the W19 words.
    if (FSteel) {
        QStringList v;
        // The three checks are switched off for a girder pinned at both ends and for routes up to
        // kRoute1.
        if (PinnedBoth(g) || MatRoute(d) <= kRoute1)
            v << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
        else
            v << QString::number(MatItem(kMatSteelJointCheck))
              << QString::number(MatItem(kMatSteelBracingCheck)) << QString::number(MatItem(kMatSpliceCheck));
        // The 21 words are written in any case, as 0 when W19 was not read, so the line keeps its
        // length.
        for (std::size_t i = 4; i <= 24; ++i) v << QString::number(lbRead ? lb[i] : 0);
        Mat.ExpFile.WriteLine(v.join(QLatin1Char(' ')));
    }
}

void TBeamExport::WriteSteelSection(const TGirderAt& g, float L, std::array<int16_t, 25>& lb, bool& lbRead) {
    const QString& text = g.Texts->front();
    const float Lm = L / 100.0f;
    QStringList v = {text.section(QLatin1Char(';'), 0, 0).trimmed()};
    std::array<float, 3> len{};
    if (MatItem(kMatNoLateralBuckling) != 1 && FW19) {
        // A W19 record is 25 words of 16 bits, 50 bytes, in the order of the member numbers from
        // 1.
        const int64_t at = int64_t(g.Member - 1) * 50;
        if (g.Member < 1 || at + 50 > FW19->Size()) WorkRecordMissing(*FW19);
        FW19->Seek(at);
        FW19->ReadInt16s(lb);
        lbRead = true;
        // Given lengths are in cm and written in metres, with words 2 and 3 in exchanged order. A
        // record whose first word is 0 takes the whole span for all three.
        if (lb[0] != 0)
            len = {lb[1] / 100.0f, lb[3] / 100.0f, lb[2] / 100.0f};
        else
            len = {Lm, Lm, Lm};
    }
    for (float x : len) v << MatFixed("%8.2f", x);
    const int r = TextReference(text);
    // A joint table entry is written out as its seven numbers, a lower reference as the number
    // itself.
    if (r > 999)
        for (int x : TCalcMat::GetJointData(r)) v << QString::number(x);
    else
        v << QString::number(r);
    Mat.ExpFile.WriteLine(v.join(QLatin1Char(' ')));
}

void TBeamExport::WidenForWall(const TGirderAt& g) {
    const int p = g.P, pj = g.Pj, f = g.F;
    const auto& data = g.Data;
    float A = 0, B = 0, C = 0, D = 0;
    const float L0 = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.1f;
    // With word 25 at 0 the wall sizes are measured from the column faces, so the node's face is
    // added to reach the grid line.
    const bool faces = data[25] == 0;
    const int word = data[20];
    // Word 20 holds one switch per decimal digit, and 0 lets that side count. 10110 gives 1, 0, 1,
    // 1, so only B is worked out.
    const int sw1 = word / 10000, sw2 = word % 10000 / 1000, sw3 = word % 1000 / 100, sw4 = word % 100 / 10;
    const int f1 = std::min(f + 1, kMaxFloor - 1);
    const float H = SpanLen[2][static_cast<std::size_t>(f1)] * 0.1f;
    const float lvl0 = KaiLevel[static_cast<std::size_t>(f)] * 0.1f;
    const float lvl1 = KaiLevel[static_cast<std::size_t>(f1)] * 0.1f;
    const float faceA = faces ? FrameNodeWork(p, f)[5] : 0.0f;
    switch (data[2]) {
    case 3:
        A = data[5] + faceA;
        B = data[6] + (faces ? FrameNodeWork(pj, f)[4] : 0.0f);
        break;
    case 4:
        C = data[5];
        D = lvl1 + data[6];
        break;
    case 2:
        if (sw1 == 0) A = data[5] + faceA;
        if (sw2 == 0) B = L0 - data[16] - data[17] - (faces ? FrameNodeWork(p, f)[5] : 0.0f);
        // Two openings are handled together. With H = 350, one from 90 with a height of 120 and
        // one from 80 with a height of 200, C is 80 and D is 350 - 280 = 70.
        if (sw3 == 0) C = std::min(data[7], data[18]);
        if (sw4 == 0)
            D = data[18] + data[19] >= data[7] + data[8] ? H - data[18] - data[19] : H - data[7] - data[8];
        break;
    default:
        break;
    }
    if (C > 0.1f) C += lvl0 / 2.0f;
    if (D <= 0.1f)
        D = 0.0f;
    else
        D += lvl1 / 2.0f;
    // A widened face is stored as a negative number, which marks it as made by a wall. Sizes are
    // compared without sign, so the largest wins: 30 becomes -45 for 45, and a later 40 changes
    // nothing. A length of 0 never alters a value.
    const auto widen = [](float& value, float length) {
        if (std::abs(value) < length) value = -length;
    };
    // A and B widen the faces towards the girder at its near and far nodes on both floors. C and D
    // do the same in height at the lower and the upper floor.
    widen(FrameNodeWork(p, f)[1], A);
    widen(FrameNodeWork(p, f1)[1], A);
    widen(FrameNodeWork(pj, f)[0], B);
    widen(FrameNodeWork(pj, f1)[0], B);
    widen(FrameNodeWork(p, f)[3], C);
    widen(FrameNodeWork(pj, f)[3], C);
    widen(FrameNodeWork(p, f1)[2], D);
    widen(FrameNodeWork(pj, f1)[2], D);
    if (A > 0.1f) FrameNodeWork(p, f)[8] = 1.0f;
    if (B > 0.1f) FrameNodeWork(pj, f)[8] = 1.0f;
}

void TBeamExport::WriteSpanLine(const TExportFrame& frame, const TGirderAt& g, float L) {
    const int p = g.P, pj = g.Pj, f = g.F, d = frame.Dir;
    if (FSteel) {
        // Steel girders need just the span and the two column faces. The 2 passed below is the
        // last index, not the count.
        const std::array<float, 3> v = {L, FrameNodeWork(p, f)[5], FrameNodeWork(pj, f)[4]};
        Mat.ExpFile.WriteLine(TCalcMat::GetRealText(v, 2));
        return;
    }
    const std::array<float, 13> v = SpanValues(g, d, L, g.Data[15]);
    // The clear-span ratio of a girder whose faces a wall widened.
    float ratio = 0.0f;
    // When the two end zones leave no more than 0.1 of the span, the ratio stays 0, which also
    // keeps the division below from a zero or negative divisor.
    if (v[3] + v[4] + 0.1f > L) {
        if (MatItem(kMatBeamShear + kMatDirStep * d) > 0) AddCheckMessage(518, 2, frame.W, f, p);
    } else if ((MatRoute(d) == kRoute2_1 || MatRoute(d) == kRoute2_2) &&
               MatItem(kMatRouteDefaults + kMatDirStep * d) == 1 &&
               (FrameNodeWork(p, f)[1] < -0.1f || FrameNodeWork(pj, f)[0] < -0.1f)) {
        // Span over clear span: with L = 600 and end zones of 50 and 100 it is 600 / 450 = 1.33.
        ratio = L / (L - v[3] - v[4]);
    }
    Mat.ExpFile.WriteLine(TCalcMat::GetRealText(v, 12) + QLatin1Char(' ') + MatFixed("%8.2f", ratio) +
                          QLatin1Char(' ') + MatFixed("%8.2f", Mat.GetColFactor(f, p)));
}

} // namespace

std::unique_ptr<TMemberExport> MakeGirderExport(TCalcMat& mat, int kind, int snowFlag, int baseFlag) {
    return std::make_unique<TBeamExport>(mat, kind, snowFlag, baseFlag);
}

int TCalcMat::ExportBeam(int Kind, int SnowFlag, int BaseFlag) {
    // The export object is a temporary that lives until RunMemberExport returns, so the skeleton
    // must not keep a reference to it.
    return RunMemberExport(*this, *MakeGirderExport(*this, Kind, SnowFlag, BaseFlag));
}

} // namespace kv6
