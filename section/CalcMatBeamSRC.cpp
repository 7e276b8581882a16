// The SRC girder export of the section design: per section an RC text and a
// steel text, per girder seven lines, the end strengths of both parts summed
// into W196 and the node values of W10 passed on unchanged in W195.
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

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

QString SrcReal(double v) {
    return kv::FloatToStr(v);
}

QString SrcInt(int v) {
    return QString::number(v);
}

QString SrcFixed82(double v) {
    return kv::FormatFloat("%8.2f", v).trimmed();
}

} // namespace

int TCalcMat::ExportBeamSRC(int SnowFlag, int BaseFlag) {
    constexpr int kSRC = 2;
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    // The key list and the RC and steel text lists, parallel.
    QStringList keys, rcTexts, steelTexts;
    std::array<std::vector<int16_t>, 2> designated;
    for (auto& t : designated) t.assign(static_cast<std::size_t>(std::max(nW4Num, 0) + 1), 0);

    // 1. Section texts, per-floor values, designations.
    for (int f = 0; f <= nF; ++f) {
        LoadFloor(f, 1);
        auto& ks = KaiStory[static_cast<std::size_t>(f)];
        SetFloorConcrete(f);
        // SRC girders take no seismic factor.
        ks[3] = ks[4] = 1.0f;
        for (const QString& entry : BeamName) {
            const int t = kv::TryListEntryNumber(entry).value_or(-1);
            if (t < 0 || t >= kListCount) continue;
            // A copy: the floor's list keeps what the user entered.
            std::array<int16_t, 45> it = BeamList[static_cast<std::size_t>(t)];
            if (it[0] != kSRC) continue;
            if (it[8] - 10 > nHiBarMat) {
                AddCheckMessage(503, -1, -1, -1, -1);
                continue;
            }
            const auto item = [&](int i) -> int16_t& { return it[static_cast<std::size_t>(i)]; };
            // RC part.
            for (int i : {15, 16, 17})
                if (item(i) == 0) item(i) = 2000;
            if (item(18) == 1) {
                item(13) = item(9);
                item(14) = item(10);
                item(17) = item(15);
            }
            QStringList rc;
            rc << SrcReal(item(2) / 10.0) << SrcReal(item(3) / 10.0);
            for (int i = 7; i <= 17; ++i) rc << SrcInt(item(i));
            rc << SrcInt(item(19)) << SrcInt(item(18));
            // Steel part.
            if (item(37) == 1)
                for (int i = 0; i < 5; ++i) item(28 + i) = item(23 + i);
            QStringList st;
            for (int i = 23; i <= 32; ++i) st << SrcReal(item(i) / 10.0);
            st << SrcReal(item(33) / 100.0) << SrcReal(item(34) / 100.0);
            st << SrcInt(std::max<int>(item(38), 0)) << SrcInt(std::max<int>(item(39), 0));
            std::array<int, 5> joint = {item(35), 0, 0, 0, 0};
            if (MatItem(kMatJointList) > 0) {
                const int r = FindJoint(item(28), item(29), item(30), item(31), item(39));
                if (r > 0) {
                    const std::array<int, 7> data = GetJointData(r);
                    std::copy_n(data.begin(), 5, joint.begin());
                }
            }
            for (int v : joint) st << SrcInt(v);
            keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
            rcTexts << rc.join(QLatin1Char(' '));
            steelTexts << st.join(QLatin1Char(' '));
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

    // 2. Files.
    BeamFile = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
    BeamFile->OpenRead(WorkFileName(kBeamWorkFile));
    kv::TBinaryFile w10(kv::TIOCheck::Raise);
    w10.OpenRead(WorkFileName(kW10RigidZone));
    kv::TBinaryFile w196(kv::TIOCheck::Raise);
    w196.OpenUpdate(WorkFileName(196));
    kv::TBinaryFile w195(kv::TIOCheck::Raise);
    w195.Create(WorkFileName(195));
    BeamFileSnow.reset();
    BeamFileBase.reset();
    const auto openCase = [](std::unique_ptr<kv::TBinaryFile>& file, int n) {
        file = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
        file->OpenRead(WorkFileName(n));
    };
    if (SnowFlag > 0) openCase(BeamFileSnow, kW30SnowBeam);
    if (BaseFlag > 0) openCase(BeamFileBase, kW40BaseBeam);
    ExpFile.Rewrite(ExpFileName);

    // 3. Header lines.
    {
        QString grades;
        for (int i = 0; i < kMatBarGradeCount; ++i) grades += SrcInt(MatItem(kMatBarGrades + i));
        ExpFile.WriteLine(grades);
        const QString x = QStringList{SrcInt(MatItem(kMatBeamFace)), SrcInt(MatItem(kMatSRCBeamSteel)),
                                      SrcInt(MatItem(kMatSRCBeamRC))}
                              .join(QLatin1Char(' '));
        ExpFile.WriteLine(x);
        ExpFile.WriteLine(MatItem(kMatSameXY) == 0
                              ? QStringList{SrcInt(MatItem(kMatBeamFace + kMatDirStep)),
                                            SrcInt(MatItem(kMatSRCBeamSteel + kMatSRCDirStep)),
                                            SrcInt(MatItem(kMatSRCBeamRC + kMatSRCDirStep))}
                                    .join(QLatin1Char(' '))
                              : x);
        ExpFile.WriteLine(SrcInt(MatItem(kMatSteelBeam)) + QLatin1Char(' ') +
                          SrcInt(MatItem(kMatSteelBeamCentre)));
        ExpFile.WriteLine(
            QStringList{SrcReal(MatItem(kMatWebBeamFixed) / 100.0), SrcReal(MatItem(kMatWebBeamEnd) / 100.0),
                        SrcReal(MatItem(kMatWebSplice) / 100.0), SrcInt(MatItem(kMatBeamWebBending)),
                        SrcInt(MatItem(kMatSpliceBoltHoles)), SrcInt(MatItem(kMatScallop))}
                .join(QLatin1Char(' ')));
    }

    // 4. The frames.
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
                const int last = ReadBeamStress(w, f, 0, data, result, ks[1], ks[0], kSRC, p);
                const int J = std::max(FramePt(p, f, kFrameRun), FramePt(p, f, kFrameBeamLen));
                const int pj = std::min(p + J, kMaxAxis - 1);
                if (data[0] != kSRC) continue;
                const int nameIndex = FramePt(p, f, kFrameBeamName);
                const QString section =
                    nameIndex >= 0 && nameIndex < WallName.size() ? WallName[nameIndex] : QString();
                const int k = static_cast<int>(keys.indexOf(QString::number(f) + QLatin1Char(':') + section));
                if (k < 0) continue;
                const QString& rcText = rcTexts[k];
                const QString& steelText = steelTexts[k];
                const int canti = FramePt(p, f, kFrameCanti);
                const int member = FramePt(p, f, kFrameBeamNumber);
                // 2. End strengths: the RC part and the steel part summed.
                if (canti == 0) {
                    std::array<float, 4> g{};
                    if (data[14] != 0) {
                        g.fill(-999.0f);
                    } else {
                        std::array<float, 4> rc{}, st{};
                        CalcBeamMuRC(rcText, f, rc, data[15]);
                        CalcBeamMpS(steelText, st);
                        for (std::size_t i = 0; i < 4; ++i) g[i] = rc[i] + st[i];
                    }
                    const int64_t at = int64_t(member - 1) * 16;
                    if (member < 1 || at + 16 > w196.Size())
                        throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"),
                                              w196.FileName());
                    w196.Seek(at);
                    w196.WriteSingles(g);
                }
                // 3. A girder left out of the design has no record.
                if (data[14] == 1) continue;
                const int node = FramePt(p, f, kFrameNodeNumber);
                bool slash = false;
                if (MatItem(kMatDetailAll) == 0) {
                    const auto& table = designated[static_cast<std::size_t>(d)];
                    slash = node < 0 || node >= static_cast<int>(table.size()) ||
                            table[static_cast<std::size_t>(node)] == 0;
                }
                ++count;
                // 4. Name.
                QString name = slash ? QStringLiteral("/")
                                     : GetKaiName(f, section) + QLatin1Char(':') + frameName + QLatin1Char('/') +
                                           JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] +
                                           QLatin1Char('/') + axisName(p);
                name += QLatin1Char(' ') + axisName(p) + QLatin1Char(' ') + axisName(pj);
                ExpFile.WriteLine(name.trimmed());
                // 5. Identification: no design flag.
                const int frameNo = xFrame ? w : w - nY - 1;
                ExpFile.WriteLine(QStringList{SrcInt(nameIndex), SrcInt(d), SrcInt(frameNo), SrcInt(f), SrcInt(p),
                                              SrcInt(canti), SrcInt(SnowFlag < 1 ? 0 : SnowOpt[0])}
                                      .join(QLatin1Char(' ')));
                // 6. The RC text with the continuity flags.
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
                ExpFile.WriteLine(rcText + QLatin1Char(' ') + SrcInt(a) + QLatin1Char(' ') + SrcInt(b));
                // 7. The steel text.
                ExpFile.WriteLine(steelText);
                // 8. Span: no clear-span ratio, the column factor last.
                float L = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.1f;
                if (FramePt(pj, f, kFrameLevel) != FramePt(p, f, kFrameLevel)) {
                    const float dz =
                        static_cast<float>(FramePt(pj, f, kFrameLevel) - FramePt(p, f, kFrameLevel)) * 0.1f;
                    L = std::sqrt(L * L + dz * dz);
                }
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
                    static_cast<float>(slab / 100) + 0.1f,
                    static_cast<float>(slab % 100) + 0.1f};
                if (v[3] + v[4] + 0.1f > L && MatItem(kMatBeamShear + kMatDirStep * d) > 0)
                    AddCheckMessage(518, 2, w, f, p);
                ExpFile.WriteLine(GetRealText(v, 12) + QLatin1Char(' ') + SrcFixed82(GetColFactor(f, p)));
                // 9. Stresses, without a seismic factor.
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
                if ((BaseFlag == 1 && f == 0) || BaseFlag == 2) {
                    std::array<float, 16> m{};
                    ReadBeamBase(f, p, m, last);
                    for (int i = 0; i < 5; ++i) S[static_cast<std::size_t>(i)] += m[static_cast<std::size_t>(5 + i)];
                }
                std::array<float, 10> R{};
                for (std::size_t i = 0; i < 10; ++i) R[i] = RoundHalfEven(S[i]);
                QString line6 = GetRealText(R, 9);
                if (MatItem(kMatDeflection) == 1 && (BetaOpt[0] != 1 || f != 0))
                    line6 += QLatin1Char(' ') + SrcInt(static_cast<int>(RoundHalfEven(result[64] * 1000.0f)));
                ExpFile.WriteLine(line6);
                // 10. Snow: the long-term values with the snow share, then
                // the snow values alone, for cantilevers too.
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
                        for (std::size_t i = 0; i < 5; ++i) {
                            U[i] = S[i] + rs * s[5 + i];
                            U[5 + i] = s[5 + i];
                        }
                    }
                    for (float& u : U) u = RoundHalfEven(u);
                }
                ExpFile.WriteLine(GetRealText(U, 9));
            }

        // The frame's node values as read.
        for (int f = 0; f <= nF; ++f)
            for (int p = 0; p <= nStepNum; ++p) w195.WriteSingles(std::span<const float>(nw(p, f).data(), 9));
    }

    BeamFile.reset();
    BeamFileSnow.reset();
    BeamFileBase.reset();
    w10.Close();
    w196.Close();
    w195.Close();
    return count;
}

} // namespace kv6
