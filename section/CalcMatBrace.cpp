// The brace export of the section design, and the wind-case exports of the
// steel girders and the braces: the braces read from the data block of the
// girder below them, their diagonal lengths from the node positions of the
// frame, and the four wind cases of W44.
#include "section/CalcMat.h"

#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// Story lengths (mm) between the girder centres of floors f and f + 1.
std::array<float, kMaxFloor> StoryLengthsMm() {
    std::array<float, kMaxFloor> H{};
    for (int f = 0; f < JikuKaiNum[2] && f + 1 < kMaxFloor; ++f)
        H[static_cast<std::size_t>(f)] = KaiLevel[static_cast<std::size_t>(f)] / 2.0f +
                                         SpanLen[2][static_cast<std::size_t>(f + 1)] -
                                         KaiLevel[static_cast<std::size_t>(f + 1)] / 2.0f;
    return H;
}

// One brace point of the loaded frame, as both brace writers see it.
struct TBracePoint {
    int W = 0, D = 0, F = 0, R = 0;
    int Kind = 0;      // W2 data word 9
    bool X = false;    // an X brace: one record
    QString Name;      // "/" or frame/floor/axis
    QString Id;        // s d frame f r
    std::array<QString, 4> A; // section values, "%12.3f"
    float K = 1.0f;    // effective-length factor
    int Grade = 0;
    float Lr = 0, Ll = 0; // diagonal lengths (mm)
    std::array<float, 65> Result{};
};

// Walks the braces of every frame: fn(point) for each brace with a valid
// section; message 517 for one without.  Returns the error count.
template <class Fn> int WalkBraces(Fn fn) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    const auto designated = TCalcMat::DesignationTables(kNodeBeamOut2X, kNodeBeamOut2Y);
    const std::array<float, kMaxFloor> H = StoryLengthsMm();
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.OpenRead(WorkFileName(kBeamWorkFile));
    int errors = 0;
    for (int w = 0; w <= nX + nY + 1; ++w) {
        if (LoadFrame(w) == 0) continue;
        const bool xFrame = w <= nY;
        const int d = xFrame ? 0 : 1;
        const QString frameName = xFrame ? JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + w)]
                                         : JikuKaiName[static_cast<std::size_t>(w - nY - 1)];
        const int last = std::min<int>(nStepNum, kMaxAxis - 1);
        for (int f = 0; f < nF && f + 1 < kMaxFloor; ++f)
            for (int r = 0; r < last; ++r) {
                if (FramePt(r, f, kFrameBeam) == -1 || FramePt(r, f, kFrameCanti) != 0) continue;
                const int member = FramePt(r, f, kFrameBeamNumber);
                const int64_t at = int64_t(member - 1) * TBeamWorkRec::kBytes;
                if (member < 1 || at + TBeamWorkRec::kBytes > w2.Size())
                    WorkRecordMissing(w2);
                std::array<int16_t, 36> data{};
                TBracePoint b;
                w2.Seek(at);
                w2.ReadInt16s(data);
                w2.ReadSingles(b.Result);
                const int c = data[13];
                if (data[9] < 0 || c == 0) continue;
                // A span past the frame's last position has no far end.
                if (r + c < 0 || r + c > last) continue;
                const int s = data[27];
                if (s < 1 || s > nBraceList || s >= static_cast<int>(BraceList.size())) {
                    AddCheckMessage(517, 2, w, f, r);
                    ++errors;
                    continue;
                }
                const BraceSection& sec = BraceList[static_cast<std::size_t>(s)];
                for (int i = 0; i < 4; ++i)
                    b.A[static_cast<std::size_t>(i)] = MatFixed("%12.3f", sec.Data[static_cast<std::size_t>(i)] / 1000.0);
                b.K = static_cast<float>(sec.Data[4]) / 1000.0f;
                b.Grade = sec.Data[5] > 0 ? sec.Data[5] - 1 : MatItem(kMatSteelBrace);
                b.W = w;
                b.D = d;
                b.F = f;
                b.R = r;
                b.Kind = data[9];
                b.X = data[9] > 2;
                b.Name = TCalcMat::Undesignated(designated, d, FramePt(r, f, kFrameNodeNumber))
                             ? QStringLiteral("/")
                             : frameName + QLatin1Char('/') +
                                   JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] +
                                   QLatin1Char('/') +
                                   JikuKaiName[static_cast<std::size_t>((xFrame ? 0 : kYAxisNameBase) + r)];
                b.Id = QStringList{QString::number(s), QString::number(d),
                                   QString::number(xFrame ? w : w - nY - 1), QString::number(f), QString::number(r)}
                           .join(QLatin1Char(' '));
                // P(q, e) on the girder's floor, P'(q) one floor up.
                const auto px = [&](int q, int e) { return static_cast<float>(FramePt(q, e, kFramePos)); };
                const auto pz = [&](int q, int e) { return static_cast<float>(FramePt(q, e, kFrameLevel)); };
                const float h = H[static_cast<std::size_t>(f)];
                b.Lr = kv::SegmentLength(px(r, f), pz(r, f), px(r + c, f + 1), pz(r + c, f + 1) + h);
                b.Ll = kv::SegmentLength(px(r + c, f), pz(r + c, f), px(r, f + 1), pz(r, f + 1) + h);
                fn(b);
            }
    }
    w2.Close();
    return errors;
}

// Line 3's section values and length.
QStringList BraceSectionValues(const TBracePoint& b, float L) {
    QStringList v;
    for (const QString& a : b.A) v << a;
    v << MatFixed("%12.3f", b.K * L / 1000.0);
    return v;
}

} // namespace

std::array<std::vector<int16_t>, 2> TCalcMat::DesignationTables(int itemX, int itemY) {
    std::array<std::vector<int16_t>, 2> t;
    for (auto& v : t) v.assign(static_cast<std::size_t>(std::max<int>(nW4Num, 0) + 1), 0);
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        LoadFloor(f, 1);
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
                const int node = g[kNodeNumber];
                if (node < 0 || node >= static_cast<int>(t[0].size())) continue;
                if (g[static_cast<std::size_t>(itemX)] > 0) t[0][static_cast<std::size_t>(node)] = 1;
                if (g[static_cast<std::size_t>(itemY)] > 0) t[1][static_cast<std::size_t>(node)] = 1;
            }
    }
    return t;
}

bool TCalcMat::Undesignated(const std::array<std::vector<int16_t>, 2>& t, int d, int node) {
    if (MatItem(kMatDetailAll) != 0) return false;
    const auto& v = t[static_cast<std::size_t>(d)];
    return node < 0 || node >= static_cast<int>(v.size()) || v[static_cast<std::size_t>(node)] == 0;
}

int TCalcMat::ExportBrace() {
    const int nF = JikuKaiNum[2];
    // The brace force factors of the route: value 2d is applied to
    // direction d, value 2d + 1 is the largest from the floor upwards.
    for (int f = 0; f < nF && f < kMaxFloor; ++f) {
        auto& ks = KaiStory[static_cast<std::size_t>(f)];
        for (int i = 0; i < 4; ++i) ks[static_cast<std::size_t>(i)] = 1.0f;
        if (MatItem(kMatBraceStress) != 1) continue;
        for (int d = 0; d < 2; ++d) {
            if (GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)] != 3) continue;
            const auto load = [&](int k) {
                return static_cast<float>(KaiLoad[static_cast<std::size_t>(k)][static_cast<std::size_t>(3 + d)]);
            };
            float largest = load(f);
            for (int k = f; k < nF; ++k) largest = std::max(largest, load(k));
            ks[static_cast<std::size_t>(2 * d)] = load(f) / 1000.0f;
            ks[static_cast<std::size_t>(2 * d + 1)] = largest / 1000.0f;
        }
    }
    ExpFile.Rewrite(ExpFileName);
    int count = 0;
    const int errors = WalkBraces([&](const TBracePoint& b) {
        const float factor = KaiStory[static_cast<std::size_t>(b.F)][static_cast<std::size_t>(2 * b.D)];
        const auto force = [&](int k) { return std::abs(b.Result[static_cast<std::size_t>(k + 9 * b.D)]); };
        if (b.X) {
            ++count;
            ExpFile.WriteLine(b.Name);
            ExpFile.WriteLine(b.Id);
            const float N = std::max({force(31), force(33), force(51), force(53)}) * factor;
            QStringList v = BraceSectionValues(b, b.Ll);
            v << MatFixed("%12.1f", N) << QStringLiteral("0") << QString::number(b.Grade) << QStringLiteral("3");
            ExpFile.WriteLine(v.join(QLatin1Char(' ')));
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if ((i == 0 && b.Kind == 1) || (i == 1 && b.Kind == 2)) continue;
            ++count;
            ExpFile.WriteLine(b.Name + (i == 0 ? QStringLiteral("(R)") : QStringLiteral("(L)")));
            ExpFile.WriteLine(b.Id);
            QStringList v = BraceSectionValues(b, i == 0 ? b.Lr : b.Ll);
            v << MatFixed("%12.1f", force(31 + 2 * i) * factor) << QStringLiteral("1") << QString::number(b.Grade)
              << QString::number(i + 1);
            ExpFile.WriteLine(v.join(QLatin1Char(' ')));
        }
    });
    return errors != 0 ? -1 : count;
}

int TCalcMat::ExportWindBrace() {
    ExpFile.Rewrite(ExpFileName);
    int count = 0;
    BeamFileWind.reset();
    const int errors = WalkBraces([&](const TBracePoint& b) {
        std::array<float, 65> wv{};
        ReadBeamWind(b.F, b.R, wv, -1);
        const auto W = [&](int k) { return wv[static_cast<std::size_t>(k)]; };
        if (b.X) {
            ++count;
            ExpFile.WriteLine(b.Name);
            ExpFile.WriteLine(b.Id);
            QStringList v = BraceSectionValues(b, b.Ll);
            v << MatFixed("%12.1f", 0.0) << QStringLiteral("0") << QString::number(b.Grade) << QStringLiteral("3");
            // The diagonal in compression of each case; 0 when both pull.
            for (int j = 0; j < 4; ++j) {
                const float n = W(45 + 2 * j) < -0.1f ? W(45 + 2 * j) : W(46 + 2 * j) < -0.1f ? W(46 + 2 * j) : 0.0f;
                v << MatFixed("%12.3f", n);
            }
            ExpFile.WriteLine(v.join(QLatin1Char(' ')));
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if ((i == 0 && b.Kind == 1) || (i == 1 && b.Kind == 2)) continue;
            ++count;
            ExpFile.WriteLine(b.Name + (i == 0 ? QStringLiteral("(R)") : QStringLiteral("(L)")));
            ExpFile.WriteLine(b.Id);
            QStringList v = BraceSectionValues(b, i == 0 ? b.Lr : b.Ll);
            v << MatFixed("%12.1f", 0.0) << QStringLiteral("1") << QString::number(b.Grade)
              << QString::number(i + 1);
            for (int j = 0; j < 4; ++j) v << MatFixed("%12.3f", W(45 + 2 * j + i));
            ExpFile.WriteLine(v.join(QLatin1Char(' ')));
        }
    });
    BeamFileWind.reset();
    return errors != 0 ? -1 : count;
}

namespace {

// The steel girder texts of the wind-girder export, keyed "f:name": the
// section, then after "; " the joint or its reference.
struct TWindBeamSections {
    QStringList Keys, Texts;
};

// Step 1: the steel section texts by floor and section name; the joint
// table only with the joint option itself.
TWindBeamSections CollectWindBeamSections(int nF) {
    TWindBeamSections s;
    for (int f = 0; f <= nF; ++f) {
        LoadFloor(f, 1);
        for (const QString& entry : BeamName) {
            const int t = kv::TryListEntryNumber(entry).value_or(-1);
            if (t < 0 || t >= kListCount) continue;
            std::array<int16_t, 45> it = BeamList[static_cast<std::size_t>(t)];
            if (it[0] != 1) continue;
            if (it[18] == 1)
                for (int i = 0; i < 5; ++i) it[static_cast<std::size_t>(9 + i)] = it[static_cast<std::size_t>(2 + i)];
            QStringList v;
            for (int i = 2; i <= 6; ++i) v << MatReal(it[static_cast<std::size_t>(i)] / 10.0);
            for (int i = 9; i <= 13; ++i) v << MatReal(it[static_cast<std::size_t>(i)] / 10.0);
            v << MatReal(it[14] / 100.0) << MatReal(it[15] / 100.0);
            v << QString::number(std::max<int>(it[23], 0)) << QString::number(std::max<int>(it[24], 0));
            int ref = it[16];
            if (MatItem(kMatJointList) > 0) {
                const int j = TCalcMat::FindJoint(it[9], it[10], it[11], it[12], it[24]);
                if (j > 0) ref = j;
            }
            v.back() += QStringLiteral("; ") + QString::number(ref);
            s.Keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
            s.Texts << v.join(QLatin1Char(' '));
        }
    }
    return s;
}

// Step 3: the steel header lines.
void WriteWindBeamHeader(TMatExportFile& out) {
    out.WriteLine(QStringList{QString::number(MatItem(kMatSteelBeam)), QString::number(MatItem(kMatSteelBeamCentre)),
                              QStringLiteral("0"), QString::number(MatItem(kMatScallop))}
                      .join(QLatin1Char(' ')));
    out.WriteLine(QStringList{MatReal(MatItem(kMatWebBeamFixed) / 100.0),
                              MatReal(MatItem(kMatWebBeamEnd) / 100.0),
                              MatReal(MatItem(kMatWebSplice) / 100.0),
                              QString::number(MatItem(kMatBeamWebBending)),
                              QString::number(MatItem(kMatSpliceBoltHoles))}
                      .join(QLatin1Char(' ')));
}

// What the wind-girder export's members share.
struct TWindBeamWalk {
    TCalcMat& Mat;
    const TWindBeamSections& Sections;
    const std::array<std::vector<int16_t>, 2>& Designated;
    kv::TBinaryFile& W19;
    bool HeavySnow = false;
    float SnowShare = 0.0f; // the share of the snow load that does not act with the wind
    // The loaded frame.
    int W = 0, D = 0, Index = 0;
    bool XFrame = true;
    QString FrameName{};
    QString Axis(int p) const {
        return JikuKaiName[static_cast<std::size_t>((XFrame ? 0 : kYAxisNameBase) + p)];
    }
};

// Line 3: section, unbraced lengths (m), joint or reference.
QString WindBeamSectionLine(TWindBeamWalk& walk, const QString& text, int member, int p, int pj, int f) {
    QStringList v3 = {text.section(QLatin1Char(';'), 0, 0).trimmed()};
    std::array<float, 3> lb{};
    if (MatItem(kMatNoLateralBuckling) != 1) {
        const int64_t at = int64_t(member - 1) * 50;
        if (member < 1 || at + 50 > walk.W19.Size())
            WorkRecordMissing(walk.W19);
        std::array<int16_t, 25> words{};
        walk.W19.Seek(at);
        walk.W19.ReadInt16s(words);
        const float Lh = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) / 1000.0f;
        lb = words[0] != 0 ? std::array<float, 3>{words[1] / 100.0f, words[3] / 100.0f, words[2] / 100.0f}
                           : std::array<float, 3>{Lh, Lh, Lh};
    }
    for (float x : lb) v3 << MatFixed("%8.2f", x);
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    const int r = semi < 0 ? -1 : text.mid(semi + 1).trimmed().toInt();
    if (r > 999) {
        const std::array<int, 7> jd = TCalcMat::GetJointData(r);
        for (int i = 0; i < 5; ++i) v3 << QString::number(jd[static_cast<std::size_t>(i)]);
    } else {
        v3 << QString::number(r);
    }
    return v3.join(QLatin1Char(' '));
}

// Line 4: length (cm) and whether each wind case loads the girder.
QString WindBeamLengthLine(const std::array<float, 65>& wv, int p, int pj, int f) {
    float L = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.1f;
    if (FramePt(pj, f, kFrameLevel) != FramePt(p, f, kFrameLevel)) {
        const float dz = static_cast<float>(FramePt(pj, f, kFrameLevel) - FramePt(p, f, kFrameLevel)) * 0.1f;
        L = std::sqrt(L * L + dz * dz);
    }
    std::array<float, 5> l4 = {L};
    for (int i = 0; i < 4; ++i)
        l4[static_cast<std::size_t>(1 + i)] = std::abs(wv[static_cast<std::size_t>(7 + 5 * i)]) <= 0.001f ? 0.1f : 1.1f;
    return TCalcMat::GetRealText(l4, 4);
}

// Line 5: the long term, less the snow share that does not act with the
// wind.
QString WindBeamLongTermLine(TWindBeamWalk& walk, const std::array<float, 65>& result, int canti, int f, int p,
                             int last) {
    std::array<float, 5> V{};
    if (canti != 0) {
        V = {result[5], (result[5] + result[6]) * 0.5f, result[6], result[8], result[9]};
    } else {
        for (int j = 0; j < 5; ++j) V[static_cast<std::size_t>(j)] = result[static_cast<std::size_t>(17 + j)];
    }
    if (walk.HeavySnow) {
        const float z = walk.SnowShare;
        std::array<float, 16> s{};
        walk.Mat.ReadBeamSnow(f, p, s, last);
        if (canti != 0) {
            V[0] -= z * s[0];
            V[2] -= z * s[1];
            V[3] -= z * s[3];
            V[4] -= z * s[4];
            V[1] -= z * (s[0] + s[1]) * 0.5f;
        } else {
            for (int j = 0; j < 5; ++j) V[static_cast<std::size_t>(j)] -= z * s[static_cast<std::size_t>(5 + j)];
        }
    }
    if (canti == 2) V[1] = -V[1];
    return TCalcMat::GetRealText(V, 4);
}

// Step 4 for the girder at (p, f) of the loaded frame: its nine lines.
// False when it is not exported.
bool WriteWindBeam(TWindBeamWalk& walk, int p, int f) {
    TCalcMat& m = walk.Mat;
    if (FramePt(p, f, kFrameBeam) == -1 || FramePt(p, f, kFrameContinuity) != 0) return false;
    std::array<int16_t, 36> data{};
    std::array<float, 65> result{};
    const int last = m.ReadBeamStress(walk.W, f, 1, data, result, 0.0f, 0.0f, -1, p);
    const int J = std::max(FramePt(p, f, kFrameRun), FramePt(p, f, kFrameBeamLen));
    const int pj = std::min(p + J, kMaxAxis - 1);
    std::array<float, 65> wv{};
    m.ReadBeamWind(f, p, wv, last);
    if (data[0] != 1) return false;
    const int nameIndex = FramePt(p, f, kFrameBeamName);
    const QString section = nameIndex >= 0 && nameIndex < WallName.size() ? WallName[nameIndex] : QString();
    const int k = static_cast<int>(walk.Sections.Keys.indexOf(QString::number(f) + QLatin1Char(':') + section));
    if (k < 0) return false;
    const QString& text = walk.Sections.Texts[k];
    const int canti = FramePt(p, f, kFrameCanti);
    const int member = FramePt(p, f, kFrameBeamNumber);
    const bool slash = TCalcMat::Undesignated(walk.Designated, walk.D, FramePt(p, f, kFrameNodeNumber));
    // Line 1.
    QString name = slash ? QStringLiteral("/")
                         : TCalcMat::GetKaiName(f, section) + QLatin1Char(':') + walk.FrameName + QLatin1Char('/') +
                               JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] + QLatin1Char('/') +
                               walk.Axis(p);
    name += QLatin1Char(' ') + walk.Axis(p) + QLatin1Char(' ') + walk.Axis(pj);
    m.ExpFile.WriteLine(name.trimmed());
    // Line 2.
    m.ExpFile.WriteLine(QStringList{QString::number(nameIndex), QString::number(walk.D), QString::number(walk.Index),
                                    QString::number(f), QString::number(p), QString::number(canti)}
                            .join(QLatin1Char(' ')));
    m.ExpFile.WriteLine(WindBeamSectionLine(walk, text, member, p, pj, f));
    m.ExpFile.WriteLine(WindBeamLengthLine(wv, p, pj, f));
    m.ExpFile.WriteLine(WindBeamLongTermLine(walk, result, canti, f, p, last));
    // Lines 6 to 9: the wind cases.
    for (int i = 0; i < 4; ++i) {
        const auto Wi = [&](int j) { return wv[static_cast<std::size_t>(j + 5 * i)]; };
        std::array<float, 5> C{};
        if (canti != 0)
            C = {Wi(5), (Wi(5) + Wi(6)) * 0.5f, Wi(6), Wi(8), Wi(9)};
        else
            C = {Wi(25), Wi(26), Wi(27), Wi(28), Wi(29)};
        if (canti == 2) C[1] = -C[1];
        m.ExpFile.WriteLine(TCalcMat::GetRealText(C, 4));
    }
    return true;
}

} // namespace

int TCalcMat::ExportWindBeamS() {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    // 1. Steel section texts.
    const TWindBeamSections sections = CollectWindBeamSections(nF);
    const auto designated = DesignationTables(kNodeBeamOutX, kNodeBeamOutY);

    // 2. Files.
    BeamFile.reset();
    BeamFileSnow.reset();
    BeamFileWind.reset();
    kv::TBinaryFile w19(kv::TIOCheck::Raise);
    w19.OpenRead(WorkFileName(kW19BeamLb));
    TWindBeamWalk walk{.Mat = *this, .Sections = sections, .Designated = designated, .W19 = w19};
    walk.HeavySnow = SnowOpt[kSnowKind] == 2 && SnowOpt[kSnowCaseDone] > 0;
    walk.SnowShare = MatItem(kMatSnowWithoutWind) != 0 ? MatItem(kMatSnowLong) / 100.0f
                                                       : (MatItem(kMatSnowLong) - MatItem(kMatSnowShort)) / 100.0f;
    ExpFile.Rewrite(ExpFileName);

    // 3. The steel header lines.
    WriteWindBeamHeader(ExpFile);

    // 4.
    int count = 0;
    for (int w = 0; w <= nX + nY + 1; ++w) {
        if (LoadFrame(w) == 0) continue;
        walk.W = w;
        walk.XFrame = w <= nY;
        walk.D = walk.XFrame ? 0 : 1;
        walk.Index = walk.XFrame ? w : w - nY - 1;
        walk.FrameName = walk.XFrame ? JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + w)]
                                     : JikuKaiName[static_cast<std::size_t>(w - nY - 1)];
        // Positions outer, floors inner: the record order of the ordinary
        // steel girder export.
        for (int p = 0; p < nStepNum; ++p)
            for (int f = 0; f <= nF; ++f)
                if (WriteWindBeam(walk, p, f)) ++count;
    }
    // 5.
    BeamFile.reset();
    BeamFileSnow.reset();
    BeamFileWind.reset();
    w19.Close();
    return count;
}

} // namespace kv6
