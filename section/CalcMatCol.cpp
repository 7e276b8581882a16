// The column exports of the section design (RC and SRC columns): the
// section texts, two passes over the frames (the X frames gather each
// column's X-direction length, rigid zones and joint strength sums in W199,
// the Y frames write one block a column), the forces of the long-term,
// seismic, mat-foundation and snow cases and the joint strength sums of the
// column-to-girder checks.
#include "section/CalcMat.h"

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

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

int ColRoute(int d) {
    return GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)];
}

QString ColFixed(const char* format, double v) {
    return kv::FormatFloat(format, v).trimmed();
}

// The nine node values of a point of the loaded frame (read from W195).
NodeWorkRecord& ColNode(int p, int f) {
    return NodeWork[static_cast<std::size_t>(std::clamp(p, 0, kMaxAxis - 1))]
                   [static_cast<std::size_t>(std::clamp(f, 0, kMaxFloor - 1))];
}

[[noreturn]] void ColRecordMissing(const kv::TBinaryFile& f) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), f.FileName());
}

// The girder of a position k < pos of floor f that ends at pos; -1 none.
int LeftGirder(int pos, int f) {
    for (int k = 0; k < pos; ++k)
        if (FramePt(k, f, kFrameBeam) != -1 && k + FramePt(k, f, kFrameRun) == pos)
            return FramePt(k, f, kFrameBeamNumber);
    return -1;
}

int RightGirder(int pos, int f) {
    if (pos >= nStepNum || FramePt(pos, f, kFrameBeam) == -1) return -1;
    return FramePt(pos, f, kFrameBeamNumber);
}

// Girders at the joint of the column at (p, f) of the loaded frame: the one
// that starts there and the one that ends there; none at the frame's ends.
int JointGirderCount(int p, int f) {
    if (p == 0 || p >= nStepNum) return 0;
    int n = FramePt(p, f, kFrameBeam) != -1 ? 1 : 0;
    for (int k = 0; k < p; ++k)
        if (FramePt(k, f, kFrameBeam) != -1 && k + FramePt(k, f, kFrameRun) == p) {
            ++n;
            break;
        }
    return n;
}

// The section line of an RC column (and of an SRC column's concrete part),
// made on a copy of the list entry: the foot bars from the head when item 18
// is 1, negative items 1 to 17 written as 0, item 24 as it is.
QString ConcreteText(std::array<int16_t, 55> it) {
    if (it[18] == 1)
        for (int i = 0; i < 3; ++i) it[static_cast<std::size_t>(13 + i)] = it[static_cast<std::size_t>(10 + i)];
    QStringList v;
    for (int i = 1; i <= 17; ++i) {
        const int x = std::max<int>(it[static_cast<std::size_t>(i)], 0);
        v << (i >= 2 && i <= 6 ? kv::FloatToStr(x / 10.0) : QString::number(x));
    }
    v << QString::number(it[24]);
    return v.join(QLatin1Char(' ')).trimmed();
}

// The steel part of an SRC column: negative items are written as they are.
QString SteelText(const std::array<int16_t, 55>& it) {
    QStringList v;
    v << QString::number(it[25]) << QString::number(it[26]);
    for (int i = 27; i <= 34; ++i) v << kv::FloatToStr(it[static_cast<std::size_t>(i)] / 10.0);
    for (int i = 35; i <= 46; ++i) v << QString::number(it[static_cast<std::size_t>(i)]);
    return v.join(QLatin1Char(' ')).trimmed();
}

} // namespace

std::array<float, kMaxFloor> TCalcMat::StoryLengths() {
    std::array<float, kMaxFloor> H{};
    for (int f = 0; f < JikuKaiNum[2] && f + 1 < kMaxFloor; ++f)
        H[static_cast<std::size_t>(f)] =
            (KaiLevel[static_cast<std::size_t>(f)] / 2.0f + SpanLen[2][static_cast<std::size_t>(f + 1)] -
             KaiLevel[static_cast<std::size_t>(f + 1)] / 2.0f) *
            0.1f;
    return H;
}

float TCalcMat::ColumnLength(const std::array<float, kMaxFloor>& H, int p, int f) {
    const int ft = std::min(f + std::max(FramePt(p, f, kFrameColumnLen), 1), static_cast<int>(JikuKaiNum[2]));
    float L = 0.0f;
    for (int k = f; k < ft; ++k) L += H[static_cast<std::size_t>(k)];
    return L - static_cast<float>(FramePt(p, f, kFrameLevel)) * 0.1f +
           static_cast<float>(FramePt(p, ft, kFrameLevel)) * 0.1f;
}

TCalcMat::TColJoint TCalcMat::GetColJointSum(int pos, int floor, float BottomZone, float TopZone, int Dir) const {
    const int nF = JikuKaiNum[2];
    TColJoint r;
    // 1. The members at the column's two joints.
    const int t = floor + std::max(FramePt(pos, floor, kFrameColumnLen), 1);
    const int above =
        t < nF && FramePt(pos, t, kFrameColumn) != -1 ? FramePt(pos, t, kFrameColumnNumber) : -1;
    int below = -1;
    for (int k = 0; k < floor; ++k)
        if (FramePt(pos, k, kFrameColumn) != -1 && k + FramePt(pos, k, kFrameColumnLen) == floor)
            below = FramePt(pos, k, kFrameColumnNumber);
    const std::array<int, 2> top = {LeftGirder(pos, t), RightGirder(pos, t)};
    const std::array<int, 2> bottom = {LeftGirder(pos, floor), RightGirder(pos, floor)};
    const auto has = [](int m) { return m > 0; };
    // 2.
    r.TopOff = !has(top[0]) && !has(top[1]) ? 1 : 0;
    r.BottomOff = 1;
    if (above == -1 && has(top[0]) && has(top[1])) {
        r.TopOff = 1;
        if (below > 0 && has(bottom[0]) && has(bottom[1])) r.BottomOff = 0;
    }
    // 3. Route 2-3: a joint inside a rigid zone is not checked.
    if (ColRoute(Dir) == 5) {
        if (TopZone < -0.1f) r.TopOff = 1;
        if (BottomZone < -0.1f) r.BottomOff = 1;
    }
    // 4.
    if (r.TopOff + r.BottomOff == 2) return r;
    const QString path = WorkFileName(196);
    if (!QFile::exists(path)) {
        r.TopOff = r.BottomOff = 1;
        return r;
    }
    // 5. The strengths of the joint's girders.
    const bool atTop = r.TopOff == 0;
    const std::array<int, 2>& g = atTop ? top : bottom;
    kv::TBinaryFile w196(kv::TIOCheck::Raise);
    w196.OpenRead(path);
    float A = 0, B = 0;
    bool failure = false;
    for (int side = 0; side < 2; ++side) {
        const int m = g[static_cast<std::size_t>(side)];
        if (!has(m)) continue;
        const int64_t at = int64_t(m - 1) * 16;
        if (at + 16 > w196.Size()) ColRecordMissing(w196);
        w196.Seek(at);
        std::array<float, 4> v{};
        w196.ReadSingles(v);
        if (v[0] < -0.1f) {
            failure = true;
        } else if (side == 0) {
            A += v[2];
            B += v[3];
        } else {
            A += v[1];
            B += v[0];
        }
    }
    if (failure)
        (atTop ? r.TopOff : r.BottomOff) = 1;
    else
        r.SumMu = A > B ? A : B;
    return r;
}

int TCalcMat::ExportColRC(int SnowFlag, int BaseFlag) {
    return ExportColumn(false, SnowFlag, BaseFlag);
}

int TCalcMat::ExportColSRC(int SnowFlag, int BaseFlag) {
    return ExportColumn(true, SnowFlag, BaseFlag);
}

int TCalcMat::ExportColumn(bool src, int SnowFlag, int BaseFlag) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    const int kind = src ? 2 : 0;
    // 1.
    QStringList keys, texts, steelTexts;
    std::vector<int16_t> designated(static_cast<std::size_t>(std::max(nW4Num, 0) + 1), 0);

    // 2. Section texts, per-floor values, designations.
    for (int f = 0; f <= nF; ++f) {
        LoadFloor(f, 1);
        SetFloorConcrete(f);
        for (const QString& entry : ColumnName) {
            const int t = kv::TryListEntryNumber(entry).value_or(-1);
            if (t < 0 || t >= kListCount) continue;
            // A copy: the floor's list keeps what the user entered.
            const std::array<int16_t, 55> it = ColumnList[static_cast<std::size_t>(t)];
            if (it[0] != kind) continue;
            if (it[9] - 10 > nHiBarMat) {
                AddCheckMessage(504, -1, -1, -1, -1);
                continue;
            }
            keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
            texts << ConcreteText(it);
            steelTexts << (src ? SteelText(it) : QString());
        }
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
                const int node = g[kNodeNumber];
                if (node < 0 || node >= static_cast<int>(designated.size())) continue;
                if (g[kNodeColumnOut] > 0) designated[static_cast<std::size_t>(node)] = 1;
            }
    }

    // 3. Header lines.
    ExpFile.Rewrite(ExpFileName);
    {
        QString grades;
        for (int i = 0; i < kMatBarGradeCount; ++i) grades += QString::number(MatItem(kMatBarGrades + i));
        ExpFile.WriteLine(grades);
        const auto real100 = [](int i) { return kv::FloatToStr(MatItem(i) / 100.0); };
        const auto num = [](int i) { return QString::number(MatItem(i)); };
        // The settings of direction d: Y items are X items + kMatDirStep
        // (the SRC shear formulas + kMatSRCDirStep).
        const auto settings = [&](int d) {
            const int r = kMatDirStep * d, q = kMatSRCDirStep * d;
            const QStringList v =
                !src ? QStringList{num(kMatColumnFace + r),        num(kMatColumnShear + r),
                                   real100(kMatColumnN1 + r),      real100(kMatColumnN2 + r),
                                   real100(kMatColumnMyAxial + r), real100(kMatColumnPwMin + r)}
                     : QStringList{num(kMatColumnFace + r), num(kMatSRCColumnSteel + q),
                                   num(kMatSRCColumnRC + q)};
            return v.join(QLatin1Char(' '));
        };
        const QString x = settings(0), y = settings(1);
        ExpFile.WriteLine(x);
        ExpFile.WriteLine(MatItem(kMatSameXY) != 0 ? x : y);
        if (src)
            ExpFile.WriteLine(
                QStringList{num(kMatSteelColumn), num(kMatColumnWebBending), real100(kMatWebColumn)}.join(
                    QLatin1Char(' ')));
    }

    // 4. Story lengths (cm), W199 and the input files.
    const std::array<float, kMaxFloor> H = StoryLengths();
    constexpr int kW199Bytes = 40;
    {
        kv::TBinaryFile w199(kv::TIOCheck::Raise);
        w199.Create(WorkFileName(199));
        w199.WriteZeros(static_cast<qint64>(kW199Bytes) * (std::max(nW3Num, 0) + 1));
        w199.Close();
    }
    kv::TBinaryFile w3(kv::TIOCheck::Raise);
    w3.OpenRead(WorkFileName(kColumnWorkFile));
    kv::TBinaryFile w195(kv::TIOCheck::Raise);
    w195.OpenRead(WorkFileName(195));
    kv::TBinaryFile w199(kv::TIOCheck::Raise);
    w199.OpenUpdate(WorkFileName(199));
    std::unique_ptr<kv::TBinaryFile> w31, w41;
    if (SnowFlag > 0) {
        w31 = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
        w31->OpenRead(WorkFileName(kW31SnowColumn));
    }
    if (BaseFlag == 2) {
        w41 = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
        w41->OpenRead(WorkFileName(kW41BaseColumn));
    }
    const auto readCase = [](kv::TBinaryFile& file, int member, std::array<float, 14>& v) {
        const int64_t at = int64_t(member - 1) * 56;
        if (at + 56 > file.Size()) ColRecordMissing(file);
        file.Seek(at);
        file.ReadSingles(v);
    };
    const float snowRatio = GetSnowRatio();

    // 5.
    int count = 0;
    int64_t nodeAt = 0;
    for (int w = 0; w <= nX + nY + 1; ++w) {
        if (LoadFrame(w) == 0) continue;
        const bool xFrame = w <= nY;
        // The frame's block of W195.
        for (int f = 0; f <= nF; ++f)
            for (int p = 0; p <= nStepNum; ++p) {
                if (nodeAt + 36 > w195.Size()) ColRecordMissing(w195);
                w195.Seek(nodeAt);
                w195.ReadSingles(std::span<float>(ColNode(p, f).data(), 9));
                nodeAt += 36;
            }
        for (int p = 0; p <= nStepNum; ++p)
            for (int f = 0; f < nF; ++f) {
                if (FramePt(p, f, kFrameColumn) == -1) continue;
                const int member = FramePt(p, f, kFrameColumnNumber);
                // A member number outside the work files is never read.
                if (member < 1 || member > nW3Num) continue;
                const int ft = std::min(f + std::max(FramePt(p, f, kFrameColumnLen), 1), nF);
                const float L = ColumnLength(H, p, f);
                const NodeWorkRecord& top = ColNode(p, ft);
                const NodeWorkRecord& bot = ColNode(p, f);
                const float zoneTop = std::abs(top[2]), zoneBot = std::abs(bot[3]);
                const int64_t rec199 = int64_t(member) * kW199Bytes - kW199Bytes;
                if (rec199 + kW199Bytes > w199.Size()) ColRecordMissing(w199);

                if (xFrame) {
                    // First pass: the X-direction values.
                    std::array<float, 10> v{};
                    v[0] = L;
                    v[1] = top[6];
                    v[2] = bot[7];
                    v[3] = zoneTop;
                    v[4] = zoneBot;
                    const TColJoint j = GetColJointSum(p, f, bot[3], top[2], 0);
                    v[5] = static_cast<float>(j.TopOff) + 0.1f;
                    v[6] = static_cast<float>(j.BottomOff) + 0.1f;
                    v[7] = j.SumMu;
                    if (zoneTop + zoneBot + 0.1f > L) {
                        if (MatItem(kMatColumnShear) > 0) AddCheckMessage(519, 2, w, f, p);
                    } else if (!src && (ColRoute(0) == 3 || ColRoute(0) == 4) &&
                               MatItem(kMatRouteDefaults) == 1) {
                        if (bot[3] < -0.1f || top[2] < -0.1f) v[8] = L / (L - zoneTop - zoneBot);
                        if (bot[8] > 0.1f) v[9] = 0.4f;
                    }
                    if (src) v[8] = JointGirderCount(p, f) < 2 ? 1.0f : 0.0f;
                    w199.Seek(rec199);
                    w199.WriteSingles(v);
                    continue;
                }

                // Second pass (Y frames): one block a column.
                const int node = FramePt(p, f, kFrameNodeNumber);
                const bool slash =
                    MatItem(kMatDetailAll) == 0 && (node < 0 || node >= static_cast<int>(designated.size()) ||
                                                    designated[static_cast<std::size_t>(node)] == 0);
                const int64_t at3 = int64_t(member - 1) * kColumnRecordBytes;
                if (at3 + kColumnRecordBytes > w3.Size()) ColRecordMissing(w3);
                w3.Seek(at3);
                std::array<int16_t, kColumnDataItems> data{};
                std::array<float, 80> rs{};
                w3.ReadInt16s(data);
                w3.ReadSingles(rs);
                if (data[0] != kind || (data[4] == 1 && data[5] == 1)) continue;
                const int nameIndex = FramePt(p, f, kFrameColumnName);
                const QString section =
                    nameIndex >= 0 && nameIndex < WallName.size() ? WallName[nameIndex] : QString();
                const int key = static_cast<int>(keys.indexOf(QString::number(f) + QLatin1Char(':') + section));
                if (key < 0) continue;
                std::array<float, 10> X{};
                w199.Seek(rec199);
                w199.ReadSingles(X);
                ++count;

                // 1. Name.
                const int xAxis = w - nY - 1;
                ExpFile.WriteLine(slash ? QStringLiteral("/")
                                        : GetKaiName(f, section) + QLatin1Char(':') +
                                              JikuKaiName[static_cast<std::size_t>(xAxis)] + QLatin1Char('/') +
                                              JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] +
                                              QLatin1Char('/') +
                                              JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + p)]);
                // 2. Identification.
                QStringList id = {QString::number(nameIndex), QStringLiteral("1"), QString::number(xAxis),
                                  QString::number(f), QString::number(p)};
                if (!src)
                    for (int i : {kMatBondCheckX, kMatBondCheckY})
                        id << QString::number(MatItem(i) == 1 || MatItem(i) == 3 ? 1 : 0);
                const auto factor = [&](int d) {
                    const auto m = static_cast<std::size_t>(member);
                    return m < ColInfo.size() ? ColInfo[m][static_cast<std::size_t>(d)] : 1.0f;
                };
                id << ColFixed("%7.3f", factor(0)) << ColFixed("%7.3f", factor(1))
                   << QString::number(SnowFlag > 0 ? SnowOpt[0] : 0);
                ExpFile.WriteLine(id.join(QLatin1Char(' ')));
                // 3. Section (and the steel part of SRC).
                ExpFile.WriteLine(texts[key]);
                if (src) ExpFile.WriteLine(steelTexts[key]);

                // 4. and 6. End data.
                const float h0Y = L - zoneTop - zoneBot;
                float ratioY = 0.0f, factorY = 0.0f;
                if (h0Y < 0.1f) {
                    if (MatItem(kMatColumnShear + kMatDirStep) > 0) AddCheckMessage(519, 2, w, f, p);
                } else if (!src && (ColRoute(1) == 3 || ColRoute(1) == 4) &&
                           MatItem(kMatRouteDefaults + kMatDirStep) == 1) {
                    if (bot[3] < -0.1f || top[2] < -0.1f) ratioY = L / h0Y;
                    if (bot[8] > 0.1f) factorY = 0.4f;
                }
                const auto& ks0 = KaiStory[static_cast<std::size_t>(f)];
                const auto& ks1 = KaiStory[static_cast<std::size_t>(std::min(f + 1, kMaxFloor - 1))];
                std::array<float, 18> T = {X[0] - X[3] - X[4],
                                           X[1],
                                           X[3],
                                           rs[13],
                                           h0Y,
                                           top[6],
                                           zoneTop,
                                           rs[15],
                                           ks1[0],
                                           ks1[1],
                                           X[0] - X[1] - X[2],
                                           L - bot[7] - top[6],
                                           static_cast<float>(MatItem(kMatCover)) * 0.01f,
                                           ks0[2],
                                           X[8],
                                           X[9],
                                           ratioY,
                                           factorY};
                std::array<float, 18> B = T;
                B[1] = X[2];
                B[2] = X[4];
                B[3] = rs[12];
                B[5] = bot[7];
                B[6] = zoneBot;
                B[7] = rs[14];
                const auto endLine = [&](const std::array<float, 18>& v) {
                    if (src) return GetRealText(v, 13);
                    QString line = GetRealText(v, 13);
                    for (int i = 14; i < 18; ++i)
                        line += QLatin1Char(' ') + ColFixed("%8.2f", v[static_cast<std::size_t>(i)]);
                    return line;
                };

                // 5. and 7. Forces.
                const auto Lc = [&](int k) { return rs[static_cast<std::size_t>(18 + k)]; };
                const auto Xc = [&](int k) { return rs[static_cast<std::size_t>(29 + k)]; };
                const auto Yc = [&](int k) { return rs[static_cast<std::size_t>(40 + k)]; };
                const bool wallAxial = MatItem(kMatWallAxialToColumn) == 1;
                const float N = Lc(10) + (wallAxial ? rs[55] : 0.0f);
                const auto ratio = [](float a, float b) {
                    return std::abs(a + b) <= 0.01f ? 0.0f : std::abs(a / (a + b)) * 10.0f;
                };
                const float rX = src ? 0.0f : ratio(Xc(0), Xc(2));
                const float rY = src ? 0.0f : ratio(Yc(5), Yc(7));
                std::array<float, 15> F1 = {N,      Lc(2), Lc(7), Lc(4), Lc(9), Xc(10), Xc(2), Xc(4),
                                            Yc(10), Yc(7), Yc(9), rX,    rY,    Yc(2),  Xc(7)};
                std::array<float, 15> F2 = {N,      Lc(0), Lc(5), Lc(3), Lc(8), Xc(10), Xc(0), Xc(3),
                                            Yc(10), Yc(5), Yc(8), rX,    rY,    Yc(0),  Xc(5)};
                if (data[4] == 1) {
                    for (int i : {1, 3, 6, 7}) F1[static_cast<std::size_t>(i)] = F2[static_cast<std::size_t>(i)] = 0;
                } else if (data[5] == 1) {
                    for (int i : {2, 4, 9, 10})
                        F1[static_cast<std::size_t>(i)] = F2[static_cast<std::size_t>(i)] = 0;
                }
                if (w41) {
                    std::array<float, 14> m{};
                    readCase(*w41, member, m);
                    const float dN = m[10] + (wallAxial ? m[11] : 0.0f);
                    F1[0] += dN;
                    F2[0] += dN;
                    F1[1] += m[2];
                    F1[2] += m[7];
                    F1[3] += m[4];
                    F1[4] += m[9];
                    F2[1] += m[0];
                    F2[2] += m[5];
                    F2[3] += m[3];
                    F2[4] += m[8];
                }
                const auto forceLine = [&](std::array<float, 15> v) {
                    for (int i = 0; i < 15; ++i)
                        if (src || (i != 11 && i != 12))
                            v[static_cast<std::size_t>(i)] = RoundHalfEven(v[static_cast<std::size_t>(i)]);
                    return GetRealText(v, 14);
                };

                // 8. and 9. Snow.
                std::array<float, 15> U1{}, U2{};
                if (w31) {
                    std::array<float, 14> s{};
                    readCase(*w31, member, s);
                    const float r = snowRatio;
                    U1[0] = F1[0] + r * s[10] + (wallAxial ? r * s[11] : 0.0f);
                    U1[1] = F1[1] + r * s[2];
                    U1[2] = F1[2] + r * s[7];
                    U1[3] = F1[3] + r * s[4];
                    U1[4] = F1[4] + r * s[9];
                    U1[5] = s[10];
                    U1[6] = s[2];
                    U1[7] = s[7];
                    U1[8] = s[4];
                    U1[9] = s[9];
                    U2[0] = U1[0];
                    U2[1] = F2[1] + r * s[0];
                    U2[2] = F2[2] + r * s[5];
                    U2[3] = F2[3] + r * s[3];
                    U2[4] = F2[4] + r * s[8];
                    U2[5] = s[10];
                    U2[6] = s[0];
                    U2[7] = s[5];
                    U2[8] = s[3];
                    U2[9] = s[8];
                    for (float& u : U1) u = RoundHalfEven(u);
                    for (float& u : U2) u = RoundHalfEven(u);
                }

                ExpFile.WriteLine(endLine(T));
                ExpFile.WriteLine(forceLine(F1));
                ExpFile.WriteLine(endLine(B));
                ExpFile.WriteLine(forceLine(F2));
                ExpFile.WriteLine(GetRealText(U1, 14));
                ExpFile.WriteLine(GetRealText(U2, 14));

                // 10. Joints.
                const TColJoint j = GetColJointSum(p, f, bot[3], top[2], 1);
                QStringList joints = {QString::number(static_cast<int>(X[5])), QString::number(static_cast<int>(X[6])),
                                      ColFixed("%10.1f", X[7]),          QString::number(j.TopOff),
                                      QString::number(j.BottomOff),      ColFixed("%10.1f", j.SumMu)};
                if (src)
                    joints << QString::number(X[8] >= 0.1f ? 1 : 0)
                           << QString::number(JointGirderCount(p, f) < 2 ? 1 : 0);
                ExpFile.WriteLine(joints.join(QLatin1Char(' ')));
            }
    }

    // 6.
    w3.Close();
    w195.Close();
    w199.Close();
    if (w31) w31->Close();
    if (w41) w41->Close();
    QFile::remove(WorkFileName(199));
    return count;
}

} // namespace kv6
