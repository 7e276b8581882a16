// The girder export of the section design (RC and steel girders): the
// section texts, the girder records read from the stress stage's work files
// and extended over their design spans, the end strengths (W196) and the
// node faces and rigid zones (W195) the column exports read.
#include "section/CalcMat.h"

#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

int RouteOf(int d) {
    return GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)];
}

QString Real(double v) {
    return kv::FloatToStr(v);
}

QString Fixed82(double v) {
    return kv::FormatFloat("%8.2f", v).trimmed();
}

// The first n blank-separated numbers of a section text; 0 for a missing one.
std::array<float, 13> TextNumbers(const QString& text) {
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
    const qsizetype at = text.indexOf(QLatin1Char(';'));
    if (at < 0) return -1;
    return text.mid(at + 1).trimmed().toInt();
}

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
    const int64_t at = index * size;
    if (index < 0 || at + size > f.Size())
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), f.FileName());
    f.Seek(at);
    if (!words.empty()) f.ReadInt16s(words);
    f.ReadSingles(values);
}

// Positions of the member and of the design span of the girder at (p, f).
struct TSpanLengths {
    float Lseg;
    float Ltot;
};
TSpanLengths SpanLengths(int p, int f) {
    const int x0 = FramePt(p, f, kFramePos);
    return {static_cast<float>(FramePt(p + FramePt(p, f, kFrameBeamLen), f, kFramePos) - x0),
            static_cast<float>(FramePt(p + FramePt(p, f, kFrameRun), f, kFramePos) - x0)};
}

// Bar tables: deformed bars D10..D41 and round bars.
constexpr std::array<float, 11> kDefNominal = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41};
constexpr std::array<float, 11> kDefOuter = {11, 14, 18, 21, 25, 28, 33, 36, 40, 43, 47};
constexpr std::array<float, 11> kDefArea = {0.71f, 1.27f, 1.99f, 2.87f, 3.87f, 5.07f,
                                            6.42f, 7.94f, 9.57f, 11.4f, 13.4f};
constexpr std::array<float, 11> kRoundDia = {9, 13, 16, 19, 22, 25, 28, 32, 35, 38, 41};
constexpr std::array<float, 11> kRoundArea = {0.64f, 1.33f, 2.01f, 2.84f, 3.8f, 4.91f,
                                              6.16f, 8.04f, 9.62f, 11.3f, 13.2f};
constexpr std::array<float, 4> kBarGradeFy = {2950, 3450, 3900, 4900};
constexpr float kSR235 = 2350;
constexpr float kSR295 = 2950;

// Mid-span value of a straight moment diagram (no load on the span) from
// the member-end moments of its two ends.  These are the solver's end
// forces, hogging negative at the near end and positive at the far end, so
// the diagram's value at the far end is the far-end moment negated.
float StraightMidSpan(float nearEnd, float farEnd) {
    return (nearEnd - farEnd) / 2.0f;
}

std::size_t BarIndex(int i) {
    return static_cast<std::size_t>(std::clamp(i, 0, 10));
}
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
    const float k = h * h * ((c - f) / b + (f - e) / h) / (b - h);
    return f + k / 4.0f + h * ((e - f - k) / h) / 2.0f;
}

float TCalcMat::CalcDeflection(const std::array<float, 65>& result, float E, float P, float x, float L) {
    const float I = result[2];
    const float y = L - x;
    // No stiffness, or a point at an end of the span: nothing to add.
    if (I <= 0.0f || E <= 0.0f || x <= 0.0f || y <= 0.0f) return 0.0f;
    const float EI = E * I * 1e-8f;
    const float T = -(P + (result[17] - result[19]) * L * L / 16.0f / EI);
    const float Z = 3.0f * L * EI * T / (x * x * y * y);
    const float a = L / 2.0f > x ? y : x;
    const float b = L / 2.0f > x ? x : y;
    return Z * a * a * b * b / 6.0f * (1.0f / a + 1.0f / (2.0f * b) - L * L / (8.0f * a * a * b));
}

int TCalcMat::ReadBeamStress(int w, int f, int flag, std::array<int16_t, 36>& data, std::array<float, 65>& result,
                             float gamma, float Fc, int Kind, int p) {
    kv::TBinaryFile& bf = OpenWork(BeamFile, kBeamWorkFile);
    ReadRecord(bf, FramePt(p, f, kFrameBeamNumber) - 1, TBeamWorkRec::kBytes, result, data);
    const int len = FramePt(p, f, kFrameBeamLen);
    const int run = FramePt(p, f, kFrameRun);
    if (len >= run) return -1;
    const int end = p + run;
    int last = -1, pe = -1;
    for (int q = 0; q <= nStepNum; ++q) {
        if (FramePt(q, f, kFrameBeam) == -1 || FramePt(q, f, kFrameCanti) != 0) continue;
        if (q + FramePt(q, f, kFrameBeamLen) != end) continue;
        last = FramePt(q, f, kFrameBeamNumber);
        pe = q + FramePt(q, f, kFrameBeamLen);
        break;
    }
    if (last == -1) return -1;
    if (Kind == data[0] && flag == 0) AddCheckMessage(751, 2, w, f, p);

    std::array<int16_t, 36> data2{};
    std::array<float, 65> result2{};
    ReadRecord(bf, last - 1, TBeamWorkRec::kBytes, result2, data2);
    const TSpanLengths len2 = SpanLengths(p, f);
    result[18] = -MidSpanValue(len2.Ltot, len2.Lseg, result[19], result2[19], -result[17]);
    data[22] = data2[22];
    for (int i : {16, 19, 21, 28, 30, 37, 39}) result[static_cast<std::size_t>(i)] = result2[static_cast<std::size_t>(i)];
    result[27] = StraightMidSpan(result[26], result[28]);
    result[36] = StraightMidSpan(result[35], result[37]);
    if (pe <= p || Kind != data[0]) return last;

    // The members of the span lie on one straight line.
    const auto slope = [&](int a, int b) {
        const float dx = static_cast<float>(FramePt(b, f, kFramePos) - FramePt(a, f, kFramePos));
        return dx != 0.0f ? static_cast<float>(FramePt(b, f, kFrameLevel) - FramePt(a, f, kFrameLevel)) / dx
                          : 0.0f;
    };
    const float s0 = slope(p, pe);
    for (int q = p; q < pe; ++q) {
        if (FramePt(q, f, kFrameBeam) == -1) continue;
        if (std::abs(slope(q, q + FramePt(q, f, kFrameBeamLen)) - s0) > 0.01f) {
            AddCheckMessage(723, 2, w, f, p);
            break;
        }
    }

    if (MatItem(kMatDeflection) == 1) {
        const float Ld = static_cast<float>(FramePt(pe, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.001f;
        const float E = Kind == 1 ? static_cast<float>(nSteelMat) * 10.0f
                                  : 33500.0f * std::pow((gamma - 1.0f) / 24.0f, 2.0f) *
                                        std::cbrt(std::max(Fc, 0.0f) / 60.0f);
        kv::TBinaryFile nf(kv::TIOCheck::Raise);
        nf.OpenRead(WorkFileName(kNodeWorkFile));
        float sum = 0.0f;
        for (int q = p + 1; q < pe; ++q) {
            const int n = FramePt(q, f, kFrameNodeNumber);
            if (FramePt(q, f, kFrameBeam) == -1 || n <= 0) continue;
            const int64_t at = int64_t(n - 1) * TNodeWorkRec::kBytes + 13 * 4;
            if (at + 4 > nf.Size())
                throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), nf.FileName());
            nf.Seek(at);
            const float P = nf.ReadSingle();
            sum += CalcDeflection(
                result, E, P * 10.0f,
                static_cast<float>(FramePt(q, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.001f, Ld);
        }
        nf.Close();
        result[64] = sum;
    }
    return last;
}

namespace {

// The snow and mat-foundation records: unloaded is the mid-span rule's test.
void ExtendCase(kv::TBinaryFile& file, int f, int p, std::array<float, 16>& s, int last,
                bool (*unloaded)(const std::array<float, 16>&)) {
    ReadRecord(file, FramePt(p, f, kFrameBeamNumber) - 1, TCaseBeamRec::kBytes, s);
    if (last == -1) return;
    std::array<float, 16> t{};
    ReadRecord(file, last - 1, TCaseBeamRec::kBytes, t);
    const TSpanLengths len = SpanLengths(p, f);
    if (unloaded(s))
        s[6] = StraightMidSpan(s[5], t[7]);
    else
        s[6] = -TCalcMat::MidSpanValue(len.Ltot, len.Lseg, s[7], t[7], -s[5]);
    s[7] = t[7];
    s[9] = t[9];
}

} // namespace

void TCalcMat::ReadBeamSnow(int f, int p, std::array<float, 16>& rec, int last) {
    ExtendCase(OpenWork(BeamFileSnow, kW30SnowBeam), f, p, rec, last,
               [](const std::array<float, 16>& s) { return s[3] + s[4] <= 0.1f; });
}

void TCalcMat::ReadBeamBase(int f, int p, std::array<float, 16>& rec, int last) {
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
    for (int i = 0; i < 4; ++i) {
        const auto at = [&](int k) -> std::size_t { return static_cast<std::size_t>(k + 5 * i); };
        if (std::abs(rec[at(8)]) <= 0.1f && std::abs(rec[at(9)]) <= 0.1f)
            rec[at(26)] = StraightMidSpan(rec[at(25)], t[at(27)]);
        else
            rec[at(26)] = -MidSpanValue(len.Ltot, len.Lseg, rec[at(27)], t[at(27)], -rec[at(25)]);
        rec[at(27)] = t[at(27)];
        rec[at(29)] = t[at(29)];
    }
}

// ---------------------------------------------------------------------------
// End strengths, column factor, joints
// ---------------------------------------------------------------------------

float TCalcMat::CalcBarMu(int m, int s, int k1, int k2, float area, float strength, float c, float D,
                          float* dPrime) {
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
    const float d1 = (dOut * 0.5f + ds) * 0.1f + c;
    const float v = std::max(1.5f * dNom, 31.25f);
    const float d2 = (dOut + v) * 0.1f + d1;
    const float dp = k2 < 1 ? d1 : (static_cast<float>(k1) * d1 + static_cast<float>(k2) * d2) /
                                       static_cast<float>(k1 + k2);
    if (dPrime) *dPrime = dp;
    return static_cast<float>(k1 + k2) * area * strength * 0.9f * (D - dp);
}

void TCalcMat::CalcBeamMuRC(const QString& text, int f, std::array<float, 4>& g, int sides) const {
    const std::array<float, 13> t = TextNumbers(text);
    const int m = static_cast<int>(t[2] + 0.1f);
    const int s = static_cast<int>(t[3] + 0.1f);
    const float c = static_cast<float>(MatItem(f == 0 ? kMatCoverBase : kMatCover)) / 100.0f;
    const int d = nStrStat == 1 ? 1 : 0;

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
    const float H = t[0] * 0.1f, B = t[1] * 0.1f, tw = t[2] * 0.1f, tf = t[3] * 0.1f, r = t[4] * 0.1f;
    const float hw = H - 2.0f * tf;
    const float Zp = tf * B * (H - tf) + hw * hw * tw / 4.0f + 0.4292f * r * r * (hw - 0.4467f * r);
    int grade = static_cast<int>(std::lround(t[12]));
    grade = grade <= 0 ? MatItem(kMatSteelBeam) : grade - 1;
    // A grade without a strength takes the default grade of girder ends.
    if (grade < 0 || grade > 5) grade = MatItem(kMatSteelBeam);
    static constexpr std::array<float, 6> kF = {2.35f, 2.35f, 3.25f, 3.25f, 3.5f, 4.4f};
    const float F = kF[static_cast<std::size_t>(std::clamp(grade, 0, 5))];
    g.fill(Zp * F * 0.1f);
}

float TCalcMat::GetColFactor(int f, int p) const {
    if (MatItem(kMatWallShareIncrease) <= 1 || FramePt(p, f, kFrameCanti) >= 1) return 1.0f;
    const int d = nStrStat == 1 ? 1 : 0;
    const int c = FramePt(p, f, kFrameBeamLen);
    std::vector<int> columns;
    for (int at : {p, p + c}) {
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
    return n == 0 ? 1.0f : std::max(sum / static_cast<float>(n), 1.0f);
}

int TCalcMat::FindJoint(int H, int B, int tw, int tf, int grade) {
    const int g = grade == 0 ? MatItem(kMatSteelBeamCentre) : grade - 1;
    if (g == 4) return 0;
    const bool high = g >= 2;
    const auto& table = high ? Joint490 : Joint400;
    const int count = std::clamp<int>(high ? nJoint490 : nJoint400, 0, kJointTableSize);
    for (int i = 0; i < count; ++i) {
        const TJointRecord& r = table[static_cast<std::size_t>(i)];
        if (r[0] != H || r[1] != B || r[2] != tw || r[3] != tf) continue;
        auto& use = high ? JointUse490 : JointUse400;
        if (i < kJointUseCount) ++use[static_cast<std::size_t>(i)];
        return (high ? 2000 : 1000) + i;
    }
    return 0;
}

std::array<int, 7> TCalcMat::GetJointData(int r) {
    const bool high = r >= 2000;
    const int i = std::clamp(r - (high ? 2000 : 1000), 0, kJointTableSize - 1);
    const TJointRecord& e = (high ? Joint490 : Joint400)[static_cast<std::size_t>(i)];
    const auto bolt = [](int v) { return v == 16 ? 1 : v == 22 ? 3 : v == 24 ? 4 : 2; };
    return {bolt(e[5]), e[6], e[13], bolt(e[14]), e[15], e[20], e[21]};
}

float TCalcMat::GetSnowRatio() {
    if (SnowOpt[0] == 1) return 1.0f;
    if (MatItem(kMatSnowLong) >= 100) return 0.0f;
    return 1.0f - static_cast<float>(MatItem(kMatSnowLong)) / 100.0f;
}

// ---------------------------------------------------------------------------
// The export
// ---------------------------------------------------------------------------

QString TCalcMat::GirderText(std::array<int16_t, 45> it) {
    if (it[8] - 10 > nHiBarMat) return {};
    for (int i : {15, 16, 17})
        if (it[static_cast<std::size_t>(i)] == 0) it[static_cast<std::size_t>(i)] = 2000;
    if (it[18] == 1) {
        it[13] = it[9];
        it[14] = it[10];
        it[17] = it[15];
    }
    QStringList v;
    v << Real(it[2] / 10.0) << Real(it[3] / 10.0);
    for (int i = 7; i <= 17; ++i) v << QString::number(it[static_cast<std::size_t>(i)]);
    v << QString::number(it[19]) << QString::number(it[18]);
    return v.join(QLatin1Char(' '));
}

int TCalcMat::ExportBeam(int Kind, int SnowFlag, int BaseFlag) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    const bool steel = Kind == 1;
    // 1.
    QStringList keys, texts;
    std::array<std::vector<int16_t>, 2> designated;
    for (auto& t : designated) t.assign(static_cast<std::size_t>(std::max(nW4Num, 0) + 1), 0);
    const bool jointOption = steel && (MatItem(kMatJointList) > 0 ||
                                       (MatItem(kMatSpliceCheck) > 0 && (RouteOf(0) > 1 || RouteOf(1) > 1)));

    // 2. Section texts, per-floor values, designations.
    for (int f = 0; f <= nF; ++f) {
        LoadFloor(f, 1);
        auto& ks = KaiStory[static_cast<std::size_t>(f)];
        SetFloorConcrete(f);
        for (int d = 0; d < 2; ++d) {
            float factor = 1.0f;
            if (steel && MatItem(kMatBraceStress) == 1 && RouteOf(d) == 3) {
                const auto load = [&](int k) {
                    return static_cast<float>(KaiLoad[static_cast<std::size_t>(k)][static_cast<std::size_t>(3 + d)]);
                };
                if (f == 0)
                    factor = load(0) / 1000.0f;
                else if (f == nF)
                    factor = load(f - 1) / 1000.0f;
                else
                    factor = (load(f - 1) + load(f)) / 2.0f / 1000.0f;
            }
            ks[static_cast<std::size_t>(3 + d)] = factor;
        }
        for (const QString& entry : BeamName) {
            const int t = kv::TryListEntryNumber(entry).value_or(-1);
            if (t < 0 || t >= kListCount) continue;
            // The substitutions below are made on a copy: the floor's list
            // keeps what the user entered.
            std::array<int16_t, 45> it = BeamList[static_cast<std::size_t>(t)];
            if (it[0] != Kind) continue;
            QStringList v;
            if (!steel) {
                const QString text = GirderText(it);
                if (text.isEmpty()) {
                    AddCheckMessage(503, -1, -1, -1, -1);
                    continue;
                }
                v << text;
            } else {
                if (it[18] == 1)
                    for (int i = 0; i < 5; ++i) it[static_cast<std::size_t>(9 + i)] = it[static_cast<std::size_t>(2 + i)];
                for (int i = 2; i <= 6; ++i) v << Real(it[static_cast<std::size_t>(i)] / 10.0);
                for (int i = 9; i <= 13; ++i) v << Real(it[static_cast<std::size_t>(i)] / 10.0);
                v << Real(it[14] / 100.0) << Real(it[15] / 100.0);
                v << QString::number(std::max<int>(it[23], 0)) << QString::number(std::max<int>(it[24], 0));
                int ref = it[16];
                if (jointOption) {
                    const int j = FindJoint(it[9], it[10], it[11], it[12], it[24]);
                    if (j > 0) ref = j;
                }
                v.back() += QStringLiteral("; ") + QString::number(ref);
            }
            keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
            texts << v.join(QLatin1Char(' '));
        }
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
                const int node = g[kNodeNumber];
                if (node < 0 || node >= static_cast<int>(designated[0].size())) continue;
                if (g[kNodeBeamOutX] > 0) designated[0][static_cast<std::size_t>(node)] = 1;
                if (g[kNodeBeamOutY] > 0) designated[1][static_cast<std::size_t>(node)] = 1;
            }
    }

    // 3. Files.
    BeamFile = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
    BeamFile->OpenRead(WorkFileName(kBeamWorkFile));
    kv::TBinaryFile w10(kv::TIOCheck::Raise);
    w10.OpenRead(WorkFileName(kW10RigidZone));
    kv::TBinaryFile w196(kv::TIOCheck::Raise);
    w196.OpenUpdate(WorkFileName(196));
    kv::TBinaryFile w195(kv::TIOCheck::Raise);
    w195.Create(WorkFileName(195));
    std::unique_ptr<kv::TBinaryFile> w19;
    if (Kind > 0 && QFile::exists(WorkFileName(kW19BeamLb))) {
        w19 = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
        w19->OpenRead(WorkFileName(kW19BeamLb));
    }
    BeamFileSnow.reset();
    BeamFileBase.reset();
    if (SnowFlag > 0) OpenWork(BeamFileSnow, kW30SnowBeam);
    if (BaseFlag > 0) OpenWork(BeamFileBase, kW40BaseBeam);
    ExpFile.Rewrite(ExpFileName);

    // 4. Header lines.
    if (!steel) {
        QString grades;
        for (int i = 0; i < kMatBarGradeCount; ++i) grades += QString::number(MatItem(kMatBarGrades + i));
        ExpFile.WriteLine(grades);
        QStringList l2 = {QString::number(MatItem(kMatBeamFace)), QString::number(MatItem(kMatBeamShear)),
                          Real(MatItem(kMatBeamN1) / 100.0), Real(MatItem(kMatBeamN2) / 100.0),
                          Real(MatItem(kMatBeamPwMin) / 100.0)};
        if (MatItem(kMatSameXY) == 0)
            l2 << QString::number(MatItem(kMatBeamFace + kMatDirStep))
               << QString::number(MatItem(kMatBeamShear + kMatDirStep))
               << Real(MatItem(kMatBeamN1 + kMatDirStep) / 100.0)
               << Real(MatItem(kMatBeamN2 + kMatDirStep) / 100.0)
               << Real(MatItem(kMatBeamPwMin + kMatDirStep) / 100.0);
        ExpFile.WriteLine(l2.join(QLatin1Char(' ')));
    } else {
        ExpFile.WriteLine(QStringList{QString::number(MatItem(kMatSteelBeam)),
                                      QString::number(MatItem(kMatSteelBeamCentre)), QStringLiteral("0"),
                                      QString::number(MatItem(kMatScallop))}
                              .join(QLatin1Char(' ')));
        ExpFile.WriteLine(
            QStringList{Real(MatItem(kMatWebBeamFixed) / 100.0), Real(MatItem(kMatWebBeamEnd) / 100.0),
                        Real(MatItem(kMatWebSplice) / 100.0), QString::number(MatItem(kMatBeamWebBending)),
                        QString::number(MatItem(kMatSpliceBoltHoles))}
                .join(QLatin1Char(' ')));
    }

    // 5..7.
    int count = 0;
    const float snowRatio = GetSnowRatio();
    for (int w = 0; w <= nX + nY + 1; ++w) {
        if (LoadFrame(w) == 0) continue;
        const bool xFrame = w <= nY;
        const int d = xFrame ? 0 : 1;
        const QString frameName = xFrame ? JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + w)]
                                         : JikuKaiName[static_cast<std::size_t>(w - nY - 1)];
        const auto axisName = [&](int p) {
            return JikuKaiName[static_cast<std::size_t>((xFrame ? 0 : kYAxisNameBase) + p)];
        };
        const auto nw = [&](int p, int f) -> NodeWorkRecord& {
            return NodeWork[static_cast<std::size_t>(std::clamp(p, 0, kMaxAxis - 1))]
                           [static_cast<std::size_t>(std::clamp(f, 0, kMaxFloor - 1))];
        };
        for (int f = 0; f <= nF; ++f)
            for (int p = 0; p <= nStepNum; ++p) {
                const int64_t at = RigidZoneOffset(nX, nY, nF, w, f, p, 0);
                if (at + TRigidZoneRec::kBytes > w10.Size())
                    throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), w10.FileName());
                w10.Seek(at);
                NodeWorkRecord& r = nw(p, f);
                w10.ReadSingles(std::span<float>(r.data(), 8));
                r[8] = 0.0f;
            }

        for (int p = 0; p < nStepNum; ++p)
            for (int f = 0; f <= nF; ++f) {
                if (FramePt(p, f, kFrameBeam) == -1 || FramePt(p, f, kFrameContinuity) != 0) continue;
                std::array<int16_t, 36> data{};
                std::array<float, 65> result{};
                const auto& ks = KaiStory[static_cast<std::size_t>(f)];
                // 1.
                const int last = ReadBeamStress(w, f, 0, data, result, ks[1], ks[0], Kind, p);
                const int J = std::max(FramePt(p, f, kFrameRun), FramePt(p, f, kFrameBeamLen));
                const int pj = std::min(p + J, kMaxAxis - 1);
                // 2.
                if (data[0] != Kind) continue;
                const int nameIndex = FramePt(p, f, kFrameBeamName);
                const QString section = nameIndex >= 0 && nameIndex < WallName.size() ? WallName[nameIndex] : QString();
                const int k = static_cast<int>(keys.indexOf(QString::number(f) + QLatin1Char(':') + section));
                if (k < 0) continue;
                const QString& text = texts[k];
                const int canti = FramePt(p, f, kFrameCanti);
                const int member = FramePt(p, f, kFrameBeamNumber);
                // 3. End strengths.
                if (canti == 0) {
                    std::array<float, 4> g{};
                    if (steel) {
                        CalcBeamMpS(text, g);
                        if (data[21] == 1) g[0] = g[1] = 0.0f;
                        if (data[22] == 1) g[2] = g[3] = 0.0f;
                    } else if (data[14] != 0) {
                        g.fill(-999.0f);
                    } else {
                        CalcBeamMuRC(text, f, g, data[15]);
                    }
                    const int64_t at = int64_t(member - 1) * 16;
                    if (member < 1 || at + 16 > w196.Size())
                        throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), w196.FileName());
                    w196.Seek(at);
                    w196.WriteSingles(g);
                    if (!steel && data[14] == 1) continue;
                }
                // 4.
                const int node = FramePt(p, f, kFrameNodeNumber);
                bool slash = false;
                if (MatItem(kMatDetailAll) == 0) {
                    const auto& table = designated[static_cast<std::size_t>(d)];
                    slash = node < 0 || node >= static_cast<int>(table.size()) ||
                            table[static_cast<std::size_t>(node)] == 0;
                }
                ++count;
                // 5. Name.
                QString name = slash ? QStringLiteral("/")
                                     : GetKaiName(f, section) + QLatin1Char(':') + frameName + QLatin1Char('/') +
                                           JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] +
                                           QLatin1Char('/') + axisName(p);
                name += QLatin1Char(' ') + axisName(p) + QLatin1Char(' ') + axisName(pj);
                ExpFile.WriteLine(name.trimmed());
                // 6. Identification.
                const int frameNo = xFrame ? w : w - nY - 1;
                const bool pinnedBoth = data[21] == 1 && data[22] == 1 && data[23] == 0 && data[24] == 0;
                int design = 0;
                if (steel)
                    design = pinnedBoth || RouteOf(d) == 1 || RouteOf(d) == 6 ? 1 : 0;
                else
                    design = MatItem(kMatBondCheckX + d) == 1 || MatItem(kMatBondCheckX + d) == 2 ? 1 : 0;
                ExpFile.WriteLine(QStringList{QString::number(nameIndex), QString::number(d),
                                              QString::number(frameNo), QString::number(f), QString::number(p),
                                              QString::number(canti), QString::number(design),
                                              QString::number(SnowFlag < 1 ? 0 : SnowOpt[0])}
                                      .join(QLatin1Char(' ')));
                // 8's length first: line 3 of steel needs it.
                float L = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.1f;
                if (FramePt(pj, f, kFrameLevel) != FramePt(p, f, kFrameLevel)) {
                    const float dz =
                        static_cast<float>(FramePt(pj, f, kFrameLevel) - FramePt(p, f, kFrameLevel)) * 0.1f;
                    L = std::sqrt(L * L + dz * dz);
                }
                const float Lm = L / 100.0f;
                // 7. Section.
                std::array<int16_t, 25> lb{};
                bool lbRead = false;
                if (!steel) {
                    int a = 0, b = 0;
                    if (canti == 1) {
                        a = 1;
                    } else if (canti == 2) {
                        b = 1;
                    } else {
                        for (int q = 0; q < p && a == 0; ++q)
                            if (FramePt(q, f, kFrameBeam) != -1 && FramePt(q, f, kFrameCanti) == 0 &&
                                q + FramePt(q, f, kFrameBeamLen) == p)
                                a = 1;
                        if (p + J < nStepNum && FramePt(pj, f, kFrameBeam) != -1 &&
                            FramePt(pj, f, kFrameCanti) == 0)
                            b = 1;
                    }
                    ExpFile.WriteLine(text + QLatin1Char(' ') + QString::number(a) + QLatin1Char(' ') +
                                      QString::number(b));
                } else {
                    QStringList v = {text.section(QLatin1Char(';'), 0, 0).trimmed()};
                    std::array<float, 3> len{};
                    if (MatItem(kMatNoLateralBuckling) != 1 && w19) {
                        const int64_t at = int64_t(member - 1) * 50;
                        if (member < 1 || at + 50 > w19->Size())
                            throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"),
                                                  w19->FileName());
                        w19->Seek(at);
                        w19->ReadInt16s(lb);
                        lbRead = true;
                        if (lb[0] != 0)
                            len = {lb[1] / 100.0f, lb[3] / 100.0f, lb[2] / 100.0f};
                        else
                            len = {Lm, Lm, Lm};
                    }
                    for (float x : len) v << Fixed82(x);
                    const int r = TextReference(text);
                    if (r > 999)
                        for (int x : GetJointData(r)) v << QString::number(x);
                    else
                        v << QString::number(r);
                    ExpFile.WriteLine(v.join(QLatin1Char(' ')));
                }
                // Wall widening of RC girders carrying a wall.
                if (!steel && canti == 0 && data[2] > 1 && data[3] > 0 && data[20] > 1) {
                    float A = 0, B = 0, C = 0, D = 0;
                    const float L0 =
                        static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.1f;
                    const bool faces = data[25] == 0;
                    const int word = data[20];
                    const int sw1 = word / 10000, sw2 = word % 10000 / 1000, sw3 = word % 1000 / 100,
                              sw4 = word % 100 / 10;
                    const int f1 = std::min(f + 1, kMaxFloor - 1);
                    const float H = SpanLen[2][static_cast<std::size_t>(f1)] * 0.1f;
                    const float lvl0 = KaiLevel[static_cast<std::size_t>(f)] * 0.1f;
                    const float lvl1 = KaiLevel[static_cast<std::size_t>(f1)] * 0.1f;
                    const float faceA = faces ? nw(p, f)[5] : 0.0f;
                    switch (data[2]) {
                    case 3:
                        A = data[5] + faceA;
                        B = data[6] + (faces ? nw(pj, f)[4] : 0.0f);
                        break;
                    case 4:
                        C = data[5];
                        D = lvl1 + data[6];
                        break;
                    case 2:
                        if (sw1 == 0) A = data[5] + faceA;
                        if (sw2 == 0) B = L0 - data[16] - data[17] - (faces ? nw(p, f)[5] : 0.0f);
                        if (sw3 == 0) C = std::min(data[7], data[18]);
                        if (sw4 == 0)
                            D = data[18] + data[19] >= data[7] + data[8] ? H - data[18] - data[19]
                                                                          : H - data[7] - data[8];
                        break;
                    default:
                        break;
                    }
                    if (C > 0.1f) C += lvl0 / 2.0f;
                    if (D <= 0.1f)
                        D = 0.0f;
                    else
                        D += lvl1 / 2.0f;
                    const auto widen = [](float& value, float length) {
                        if (std::abs(value) < length) value = -length;
                    };
                    widen(nw(p, f)[1], A);
                    widen(nw(p, f1)[1], A);
                    widen(nw(pj, f)[0], B);
                    widen(nw(pj, f1)[0], B);
                    widen(nw(p, f)[3], C);
                    widen(nw(pj, f)[3], C);
                    widen(nw(p, f1)[2], D);
                    widen(nw(pj, f1)[2], D);
                    if (A > 0.1f) nw(p, f)[8] = 1.0f;
                    if (B > 0.1f) nw(pj, f)[8] = 1.0f;
                }
                // 8. Span.
                if (steel) {
                    const std::array<float, 3> v = {L, nw(p, f)[5], nw(pj, f)[4]};
                    ExpFile.WriteLine(GetRealText(v, 2));
                } else {
                    const int slab = MatItem(kMatSlabBars + kMatDirStep * d);
                    const std::array<float, 13> v = {
                        L,
                        nw(p, f)[5],
                        nw(pj, f)[4],
                        std::abs(nw(p, f)[1]),
                        std::abs(nw(pj, f)[0]),
                        result[15],
                        result[16],
                        ks[0],
                        ks[1],
                        static_cast<float>(MatItem(f == 0 ? kMatCoverBase : kMatCover)) * 0.01f,
                        ks[2],
                        static_cast<float>(slab / 100 * data[15]) + 0.1f,
                        static_cast<float>(slab % 100) + 0.1f};
                    float ratio = 0.0f;
                    if (v[3] + v[4] + 0.1f > L) {
                        if (MatItem(kMatBeamShear + kMatDirStep * d) > 0) AddCheckMessage(518, 2, w, f, p);
                    } else if ((RouteOf(d) == 3 || RouteOf(d) == 4) &&
                               MatItem(kMatRouteDefaults + kMatDirStep * d) == 1 &&
                               (nw(p, f)[1] < -0.1f || nw(pj, f)[0] < -0.1f)) {
                        ratio = L / (L - v[3] - v[4]);
                    }
                    ExpFile.WriteLine(GetRealText(v, 12) + QLatin1Char(' ') + Fixed82(ratio) + QLatin1Char(' ') +
                                      Fixed82(GetColFactor(f, p)));
                }
                // 9. Stresses.
                // The girder's member-end forces as the solver gives them
                // (bending in the frame's plane, shears along the member's
                // local vertical): a hogging moment is negative at the start and
                // positive at the far end, the centre moment positive
                // sagging; an end shear is positive upward at both ends.
                // The stand-in turns them into its own signs.
                std::array<float, 10> S{};
                if (canti != 0) {
                    S[0] = result[5];
                    S[2] = result[6];
                    S[1] = (S[0] + S[2]) * 0.5f;
                    if (canti == 2) S[1] = -S[1];
                    S[3] = result[8];
                    S[4] = result[9];
                } else {
                    const int e = d == 0 ? 26 : 35;
                    for (int i = 0; i < 5; ++i) {
                        S[static_cast<std::size_t>(i)] = result[static_cast<std::size_t>(17 + i)];
                        S[static_cast<std::size_t>(5 + i)] = result[static_cast<std::size_t>(e + i)];
                    }
                }
                if (steel && MatItem(kMatBraceStress) == 1)
                    for (int i = 5; i < 10; ++i) S[static_cast<std::size_t>(i)] *= ks[static_cast<std::size_t>(3 + d)];
                if ((BaseFlag == 1 && f == 0) || BaseFlag == 2) {
                    std::array<float, 16> m{};
                    ReadBeamBase(f, p, m, last);
                    for (int i = 0; i < 5; ++i) S[static_cast<std::size_t>(i)] += m[static_cast<std::size_t>(5 + i)];
                }
                std::array<float, 10> R{};
                for (int i = 0; i < 10; ++i)
                    R[static_cast<std::size_t>(i)] = RoundHalfEven(S[static_cast<std::size_t>(i)]);
                QString line5 = GetRealText(R, 9);
                if (MatItem(kMatDeflection) == 1 && (BetaOpt[0] != 1 || f != 0))
                    line5 += QLatin1Char(' ') +
                             QString::number(static_cast<int>(RoundHalfEven(result[64] * 1000.0f)));
                ExpFile.WriteLine(line5);
                // 10. Snow.
                std::array<float, 10> U{};
                if (SnowFlag >= 1) {
                    std::array<float, 16> s{};
                    ReadBeamSnow(f, p, s, last);
                    const float rs = snowRatio;
                    if (canti != 0) {
                        U[0] = S[0] + rs * s[0];
                        U[2] = S[2] + rs * s[1];
                        U[3] = S[3] + rs * s[3];
                        U[4] = S[4] + rs * s[4];
                        U[1] = (U[0] + U[2]) * 0.5f;
                        U[5] = s[0];
                        U[7] = s[1];
                        U[8] = s[3];
                        U[9] = s[4];
                        U[6] = (s[0] + s[1]) * 0.5f;
                        if (canti == 2) {
                            U[1] = -U[1];
                            U[6] = -U[6];
                        }
                    } else {
                        for (int i = 0; i < 5; ++i) {
                            U[static_cast<std::size_t>(i)] =
                                S[static_cast<std::size_t>(i)] + rs * s[static_cast<std::size_t>(5 + i)];
                            U[static_cast<std::size_t>(5 + i)] = s[static_cast<std::size_t>(5 + i)];
                        }
                    }
                    for (float& u : U) u = RoundHalfEven(u);
                }
                ExpFile.WriteLine(GetRealText(U, 9));
                // 11. Steel settings and W19 words.
                if (steel) {
                    QStringList v;
                    if (pinnedBoth || RouteOf(d) < 2)
                        v << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
                    else
                        v << QString::number(MatItem(kMatSteelJointCheck))
                          << QString::number(MatItem(kMatSteelBracingCheck))
                          << QString::number(MatItem(kMatSpliceCheck));
                    for (int i = 4; i <= 24; ++i)
                        v << QString::number(lbRead ? lb[static_cast<std::size_t>(i)] : 0);
                    ExpFile.WriteLine(v.join(QLatin1Char(' ')));
                }
            }

        // 7. The frame's node values.
        for (int f = 0; f <= nF; ++f)
            for (int p = 0; p <= nStepNum; ++p) w195.WriteSingles(std::span<const float>(nw(p, f).data(), 9));
    }

    // 8.
    BeamFile.reset();
    BeamFileSnow.reset();
    BeamFileBase.reset();
    if (w19) w19->Close();
    w10.Close();
    w196.Close();
    w195.Close();
    return count;
}

} // namespace kv6
