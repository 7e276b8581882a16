// Wind pressure per floor: the receiving areas of the floors from the frame
// elevations, the velocity pressure from the basic wind speed and the
// terrain roughness category, the force coefficient per floor level, the
// floor forces and the wind story shears, compared with the design seismic
// story shears of W5.  The table goes to W18; on request the wind story
// shear replaces the seismic one in W5.
//
// Units: frame coordinates and heights in mm, panel areas in cm2, heights
// of the building in m, pressure in N/m2, forces in kN.
#include "calc/TheCalc.h"
#include "model/WorkFileIO.h"
#include "model/CheckMessages.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {
using workfile::CloseWritten;

constexpr int kWindLoadFile = 18; // W18
constexpr int kStoryItems = 16;   // story arrays of W5 and floor items of W18

// Terrain roughness categories I to IV: Zb, ZG (m), alpha, Gf at H <= 10 m
// and at H >= 40 m.
struct TTerrain {
    float Zb, ZG, Alpha, Gf10, Gf40;
};
constexpr TTerrain kTerrain[4] = {
    {5.0f, 250.0f, 0.10f, 2.0f, 1.8f},
    {5.0f, 350.0f, 0.15f, 2.2f, 2.0f},
    {5.0f, 450.0f, 0.20f, 2.5f, 2.1f},
    {10.0f, 550.0f, 0.27f, 3.1f, 2.3f},
};

[[noreturn]] void BadWindData(const QString& file, const QString& what) {
    throw kv::EInOutError(kv::ioReadError, what, file);
}


// Height of the story above level s (mm).
float StoryHeight(int s) {
    return s + 1 < kMaxAxis ? SpanLen[2][s + 1] : 0.0f;
}

// Opens W5 and places it at its story table, the entry count checked
// against the file size first.
void OpenStoryTable(kv::TBinaryFile& f, int nF, bool update) {
    f.SetCheck(kv::TIOCheck::Raise);
    if (update)
        f.OpenUpdate(WorkFileName(kW5ELoad));
    else
        f.OpenRead(WorkFileName(kW5ELoad));
    const int32_t n = f.ReadInt32();
    const int64_t offset = ELoadTableOffset(nF, n);
    const int64_t table = int64_t(kStoryItems) * (nF + 1) * 4 + 4;
    if (n < 0 || offset + table > f.Size())
        BadWindData(f.FileName(), QStringLiteral("地震力ファイルの内訳の数が範囲外です。"));
    f.Seek(offset);
    if (update)
        f.RefuseNonFinite([offset, nF](qint64 pos) {
            return pos >= offset && pos < offset + int64_t(kStoryItems) * (nF + 1) * 4
                       ? workfile::StoryPlace(int((pos - offset) / 4 % (nF + 1)))
                       : QString();
        });
}

// The constants of the building (H, Zb, ZG and alpha in m, pressure in N/m2).
struct TWindConstants {
    float H, Zb, ZG, Alpha, Er, Gf, E, V0, q, Cpe2, Cpi;
};

// 3, 4. Receiving panels of every frame into NodeWork (largest panel area
// per level and position, cm2, value 2d for the frames of direction d) from
// the first general story U up; returns the roof allowance X (cm) from the
// parapet or the highest raised point of roof level T.
float ReceivingPanels(int U, int T) {
    float X = static_cast<float>(GlobalOpt[kOptParapet]) * 0.1f;
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], n = JikuKaiNum[2];
    const QString frames = WorkFileName(kFramesFile);
    for (int frame = 0; frame <= nX + nY + 1; ++frame) {
        if (LoadFrame(frame) == 0) continue;
        const int d = nStrStat == 0 ? 0 : 1;
        if (nStepNum < 0 || nStepNum >= kMaxAxis) workfile::BadNumber(frames);
        const auto coord = [](int p, int s) { return static_cast<float>(FrameData[p][s][kFramePos]); };
        const auto offset = [](int p, int s) { return static_cast<float>(FrameData[p][s][kFrameLevel]); };
        const auto keep = [&](int s, int p, float area) {
            float& v = NodeWork[s][p][2 * d];
            v = std::max(v, area);
            NodeWork[s][p][2 * d + 1] = v;
        };
        for (int s = U; s < n; ++s) {
            int first = -1, last = -1;
            for (int p = 0; p <= nStepNum; ++p)
                if (FrameData[p][s][kFrameColumn] != -1) {
                    if (first < 0) first = p;
                    last = p;
                }
            if (first < 0 || first == last) continue;
            for (int p = first; p < last; ++p) {
                const int k = FrameData[p][s][kFrameColumnLen];
                if (FrameData[p][s][kFrameColumn] == -1 || k == 1) {
                    const float hL = StoryHeight(s) - offset(p, s) + offset(p, s + 1);
                    const float hR = StoryHeight(s) - offset(p + 1, s) + offset(p + 1, s + 1);
                    const float w = coord(p + 1, s) - coord(p, s);
                    keep(s, p, (hL + hR) / 2.0f * w * 0.01f);
                    continue;
                }
                // A column through k stories: every piece belongs to the
                // story above level s.
                if (k < 1 || s + k > n) workfile::BadNumber(frames);
                for (int t = s; t < s + k; ++t) {
                    float h = StoryHeight(t);
                    if (t == s) h -= offset(p, s);
                    if (t == s + k - 1) h += offset(p, t + 1);
                    keep(s, p, h * (coord(p + 1, t) - coord(p, t)) * 0.01f);
                }
            }
        }
        for (int p = 0; p <= nStepNum; ++p) {
            const FrameNode& c = FrameData[p][T];
            if (c[kFrameEnds] > 0 && c[kFrameLevel] > 0 && static_cast<float>(c[kFrameLevel]) * 0.1f > X)
                X = static_cast<float>(c[kFrameLevel]) * 0.1f;
        }
    }
    return X;
}

// 5. The seismic story table of W5 into KaiStory; returns the building
// height Hb (cm).
float ReadStoryTable(int n) {
    kv::TBinaryFile f;
    OpenStoryTable(f, n, false);
    for (int item = 0; item < kStoryItems; ++item)
        for (int floor = 0; floor <= n; ++floor) KaiStory[floor][item] = f.ReadSingle();
    const float Hb = f.ReadSingle();
    f.Close();
    return Hb;
}

// 7. Constants of the building of height Hb (cm) with the roof allowance X.
TWindConstants BuildingConstants(const TTerrain& terrain, float Hb, float X) {
    TWindConstants c{};
    c.H = (Hb + 0.5f * X) * 0.01f;
    c.Zb = terrain.Zb;
    c.ZG = terrain.ZG;
    c.Alpha = terrain.Alpha;
    const float H = c.H, Zb = c.Zb, ZG = c.ZG, alpha = c.Alpha;
    c.Er = Zb + 0.01f > H ? 1.7f * std::pow(Zb / ZG, alpha) : 1.7f * std::pow(H / ZG, alpha);
    if (H < 10.01f)
        c.Gf = terrain.Gf10;
    else if (H > 39.99f)
        c.Gf = terrain.Gf40;
    else
        c.Gf = terrain.Gf10 + (terrain.Gf40 - terrain.Gf10) * (H - 10.0f) / 30.0f;
    c.E = c.Er * c.Er * c.Gf;
    c.V0 = static_cast<float>(WindOpt[kWindOptV0]) * 0.01f;
    c.q = 0.6f * c.E * c.V0 * c.V0;
    c.Cpe2 = static_cast<float>(WindOpt[kWindOptCpe2]) * 0.01f;
    c.Cpi = static_cast<float>(WindOpt[kWindOptCpi]) * 0.01f;
    return c;
}

// 8. Floor levels from the first general story U up: pressure, factors,
// receiving areas, floor forces.
void FloorLevels(const TWindConstants& c, int U, int n) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    const float H = c.H, Zb = c.Zb, alpha = c.Alpha, q = c.q, Cpe2 = c.Cpe2, Cpi = c.Cpi;
    float z = static_cast<float>(GlobalOpt[kOptGroundLevel]) * 0.001f;
    for (int f = U; f <= n; ++f) {
        if (f > U) z += StoryHeight(f - 1) * 0.001f;
        auto& w = KaiStory[f];
        w[kWindZ] = z;
        w[kWindQ] = q;
        float kz = 1.0f;
        if (!(Zb + 0.01f > H)) {
            const float Z = Zb + 0.01f > z ? Zb : z;
            kz = std::pow(Z / H, 2.0f * alpha);
        }
        w[kWindKz] = kz;
        w[kWindCpe] = 0.8f * kz - Cpe2;
        w[kWindCpi] = Cpi;
        w[kWindCf] = w[kWindCpe] - w[kWindCpi];
        if (f > U) {
            float AX = 0.0f, AY = 0.0f;
            for (int j = 0; j < nY; ++j) AX += (NodeWork[f - 1][j][2] + NodeWork[f][j][2]) / 2.0f;
            for (int j = 0; j < nX; ++j) AY += (NodeWork[f - 1][j][0] + NodeWork[f][j][0]) / 2.0f;
            w[kWindAreaX] = AX * 0.0001f;
            w[kWindAreaY] = AY * 0.0001f;
            w[kWindForceX] = 0.001f * q * w[kWindAreaX] * w[kWindCf];
            w[kWindForceY] = 0.001f * q * w[kWindAreaY] * w[kWindCf];
            w[kWindShearX] = w[kWindShearKeptX] = w[kWindForceX];
            w[kWindShearY] = w[kWindShearKeptY] = w[kWindForceY];
            w[8] = w[15] = 0.0f;
        }
    }
}

// 9. Story shears from the top; 222 where wind exceeds the seismic story
// shear.
void StoryShears(int U, int n) {
    for (int f = U + 1; f <= n; ++f) {
        auto& w = KaiStory[f];
        for (int g = f + 1; g <= n; ++g) {
            w[kWindShearX] += KaiStory[g][kWindShearX];
            w[kWindShearY] += KaiStory[g][kWindShearY];
        }
        w[kWindShearKeptX] = w[kWindShearX];
        w[kWindShearKeptY] = w[kWindShearY];
        if (w[kWindShearX] > w[kWindSeismicX] || w[kWindShearY] > w[kWindSeismicY])
            AddCheckMessage(222, -1, -1, f - 1, -1);
    }
}

// 10. W18.
void WriteWindTable(const TWindConstants& c, int n) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.Create(WorkFileName(kWindLoadFile));
    for (float v : {c.H, c.Zb, c.ZG, c.Alpha, c.Er, c.Gf, c.E, c.V0, c.q, 0.0f}) f.WriteSingle(v);
    for (int floor = 0; floor <= n; ++floor)
        for (int item = 0; item < kStoryItems; ++item) f.WriteSingle(KaiStory[floor][item]);
    CloseWritten(f);
}

// 12. The wind story shear in place of the seismic one in W5.
void ReplaceSeismicShears(int n) {
    kv::TBinaryFile f;
    OpenStoryTable(f, n, true);
    const int64_t at = f.Position();
    for (int item = 0; item < kStoryItems; ++item)
        for (int floor = 0; floor <= n; ++floor) KaiStory[floor][item] = f.ReadSingle();
    for (int floor = 0; floor <= n; ++floor) {
        KaiStory[floor][kStoryShearX] = KaiStory[floor][kWindShearKeptX];
        KaiStory[floor][kStoryShearY] = KaiStory[floor][kWindShearKeptY];
    }
    f.Seek(at);
    for (int item = 0; item < kStoryItems; ++item)
        for (int floor = 0; floor <= n; ++floor) f.WriteSingle(KaiStory[floor][item]);
    CloseWritten(f);
}

} // namespace

void TLoadStage::CalcWindLoad() {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], n = JikuKaiNum[2];
    if (n < 0 || n >= kMaxFloor || nX >= kMaxAxis || nY >= kMaxAxis) return;
    // The terrain category indexes a table of four rows.
    const int category = WindOpt[kWindOptTerrain];
    if (category < 0 || category > 3)
        BadWindData(WorkFileName(kWindLoadFile), QStringLiteral("地表面粗度区分が範囲外です。"));
    const TTerrain& terrain = kTerrain[category];

    // 1. Largest panel area per level and position (cm2), value 2d for the
    // frames of direction d.
    for (auto& row : NodeWork)
        for (auto& rec : row) std::fill_n(rec.begin(), 5, 0.0f);

    // 2. The first general story and the roof of the general stories.
    int U = n, T = 0;
    for (int i = 0; i < n; ++i)
        if (KaiKind[i][kKaiKindFloor] == 1) {
            if (U == n) U = i;
            T = i + 1;
        }

    const float X = ReceivingPanels(U, T);
    const float Hb = ReadStoryTable(n);
    // 6.
    for (int f = 0; f <= U; ++f)
        for (int item = 0; item <= 17; ++item) KaiStory[f][item] = 0.0f;
    const TWindConstants c = BuildingConstants(terrain, Hb, X);
    FloorLevels(c, U, n);
    StoryShears(U, n);
    WriteWindTable(c, n);
    // 11.
    WindOpt[kWindOptDone] = 1;
    if (WindOpt[kWindOptReplace] == 1) ReplaceSeismicShears(n);
}

// The run's hook: the default is the load stage's.
void TTheCalc::CalcWindLoad() {
    fLoad.CalcWindLoad();
}

} // namespace kv6
