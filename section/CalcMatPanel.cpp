// The export of the RC beam-column joints of the section design: per joint
// of a frame whose direction has the joint check on, the girders on both
// sides and the columns above and below with their texts, lengths and clear
// lengths, and the columns' shear terms.
#include "section/CalcMat.h"

#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kv6 {

namespace {

std::size_t Jx(int i, int n) {
    return static_cast<std::size_t>(std::clamp(i, 0, n - 1));
}

QString JtFixed(double v) {
    return kv::FormatFloat("%7.1f", v).trimmed();
}

QString JtReal(double v) {
    return kv::FloatToStr(v);
}

// The RC column text: items 1 to 17 (2 to 6 in cm), negatives 0, item 24.
QString ColumnText(std::array<int16_t, 55> it) {
    if (it[18] == 1)
        for (int i = 0; i < 3; ++i) it[static_cast<std::size_t>(13 + i)] = it[static_cast<std::size_t>(10 + i)];
    QStringList v;
    for (int i = 1; i <= 17; ++i) {
        const int x = std::max<int>(it[static_cast<std::size_t>(i)], 0);
        v << (i >= 2 && i <= 6 ? JtReal(x / 10.0) : QString::number(x));
    }
    v << QString::number(std::max<int>(it[24], 0));
    return v.join(QLatin1Char(' '));
}

struct TKeyed {
    QStringList Keys, Texts;
    int Find(int f, int nameIndex) const {
        if (nameIndex < 0 || nameIndex >= WallName.size()) return -1;
        return static_cast<int>(Keys.indexOf(QString::number(f) + QLatin1Char(':') + WallName[nameIndex]));
    }
};

} // namespace

int TCalcMat::ExportPanelRC() {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    const int nF = std::min<int>(JikuKaiNum[2], kMaxFloor - 1);
    // 1. Section lists, KaiStory, the node table.
    TKeyed girders, columns;
    const std::size_t nodes = static_cast<std::size_t>(std::max<int>(nW4Num, 0) + 1);
    std::vector<std::array<int, 3>> node(nodes, {0, 0, 0});
    const auto nodeAt = [&](int n) -> std::array<int, 3>* {
        return n >= 0 && n < static_cast<int>(nodes) ? &node[static_cast<std::size_t>(n)] : nullptr;
    };
    for (int f = 0; f <= nF; ++f) {
        LoadFloor(f, 1);
        SetFloorConcrete(f);
        for (const QString& entry : BeamName) {
            const int n = kv::TryListEntryNumber(entry).value_or(-1);
            if (n < 0 || n >= kListCount) continue;
            const std::array<int16_t, 45>& it = BeamList[static_cast<std::size_t>(n)];
            if (it[0] != 0) continue;
            const QString text = GirderText(it);
            if (text.isEmpty()) continue;
            girders.Keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
            girders.Texts << text;
        }
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
                if (auto* c = nodeAt(g[kNodeNumber]); c && g[kNodeColumnOut] > 0) (*c)[0] = 1;
                if (g[kNodeState] == -1 || g[kNodeNumber] == 0) continue;
                const auto count = [&](int row, int dir) {
                    if (row < 0 || row >= static_cast<int>(BeamInfo.size())) return;
                    const int spans = BeamInfo[static_cast<std::size_t>(row)][1];
                    const int jx = dir == 0 ? ix + spans : ix, jy = dir == 0 ? iy : iy + spans;
                    if (auto* c = nodeAt(g[kNodeNumber])) ++(*c)[static_cast<std::size_t>(1 + dir)];
                    if (jx <= nX && jy <= nY)
                        if (auto* c = nodeAt(NodeInfo[static_cast<std::size_t>(jx)][static_cast<std::size_t>(jy)][kNodeNumber]))
                            ++(*c)[static_cast<std::size_t>(1 + dir)];
                };
                if (g[kNodeBeamX] >= 0 && ix < nX) count(g[kNodeBeamX], 0);
                if (g[kNodeBeamY] >= 0 && iy < nY) count(g[kNodeBeamY], 1);
            }
        if (f == nF) continue;
        for (const QString& entry : ColumnName) {
            const int n = kv::TryListEntryNumber(entry).value_or(-1);
            if (n < 0 || n >= kListCount) continue;
            const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(n)];
            if (it[0] != 0) continue;
            columns.Keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
            columns.Texts << ColumnText(it);
        }
    }

    // 2. Header, story lengths, files.
    ExpFile.Rewrite(ExpFileName);
    {
        QString grades;
        for (int i = 0; i < kMatBarGradeCount; ++i) grades += QString::number(MatItem(kMatBarGrades + i));
        ExpFile.WriteLine(grades);
    }
    const std::array<float, kMaxFloor> H = StoryLengths();
    kv::TBinaryFile w3(kv::TIOCheck::Raise);
    w3.OpenRead(WorkFileName(kColumnWorkFile));
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.OpenRead(WorkFileName(kBeamWorkFile));
    kv::TBinaryFile w10(kv::TIOCheck::Raise);
    w10.OpenRead(WorkFileName(kW10RigidZone));
    const auto column = [&](int member) {
        TColWorkRec c;
        const int64_t at = int64_t(member - 1) * TColWorkRec::kBytes;
        if (member < 1 || at + TColWorkRec::kBytes > w3.Size())
            throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), w3.FileName());
        w3.Seek(at);
        w3.ReadInt16s(c.Data);
        w3.ReadSingles(c.Rslt);
        return c;
    };
    const auto slabSides = [&](int member) {
        const int64_t at = int64_t(member - 1) * TBeamWorkRec::kBytes;
        if (member < 1 || at + TBeamWorkRec::kBytes > w2.Size())
            throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), w2.FileName());
        w2.Seek(at + 15 * 2);
        return static_cast<int>(w2.ReadInt16());
    };

    // 3. and 4.
    int count = 0;
    for (int w = 0; w <= nX + nY + 1; ++w) {
        if (LoadFrame(w) == 0) continue;
        const bool xFrame = w <= nY;
        const int d = xFrame ? 0 : 1;
        if (MatItem(kMatJointCheckX + d) == 0) continue;
        const QString frameName = xFrame ? JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + w)]
                                         : JikuKaiName[static_cast<std::size_t>(w - nY - 1)];
        const int last = std::min<int>(nStepNum, kMaxAxis - 1);
        const auto nv = [&](int p, int f, int i) {
            return NodeWork[Jx(p, kMaxAxis)][Jx(f, kMaxFloor)][static_cast<std::size_t>(i)];
        };
        for (int f = 0; f <= nF; ++f)
            for (int p = 0; p <= last; ++p) {
                const int64_t at = RigidZoneOffset(nX, nY, JikuKaiNum[2], w, f, p, 0);
                if (at + TRigidZoneRec::kBytes > w10.Size())
                    throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), w10.FileName());
                w10.Seek(at);
                NodeWorkRecord& r = NodeWork[Jx(p, kMaxAxis)][Jx(f, kMaxFloor)];
                w10.ReadSingles(std::span<float>(r.data(), 8));
                r[8] = 0.0f;
            }
        // The designated column tops.
        std::vector<std::array<char, kMaxFloor>> top(static_cast<std::size_t>(last) + 1);
        for (auto& row : top) row.fill(0);
        for (int p = 0; p <= last; ++p)
            for (int e = 0; e < nF; ++e) {
                if (FramePtNearest(p, e, kFrameColumn) == -1) continue;
                const auto* c = nodeAt(FramePtNearest(p, e, kFrameNodeNumber));
                const int t = e + FramePtNearest(p, e, kFrameColumnLen);
                if (c && (*c)[0] == 1 && t >= 0 && t < kMaxFloor) top[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)] = 1;
            }
        const auto design = [&](int q, int f) {
            return std::max(FramePtNearest(q, f, kFrameRun), FramePtNearest(q, f, kFrameBeamLen));
        };
        const auto girderAt = [&](int q, int f) {
            return FramePtNearest(q, f, kFrameBeam) != -1 && FramePtNearest(q, f, kFrameCanti) == 0;
        };
        for (int p = 0; p <= last; ++p)
            for (int h = 1; h <= nF; ++h) {
                if (FramePtNearest(p, h, kFrameEnds) == 0) continue;
                // 4.1 Columns.
                const bool U = h < nF && FramePtNearest(p, h, kFrameColumn) != -1;
                int k = -1;
                for (int q = 0; q < h; ++q)
                    if (FramePtNearest(p, q, kFrameColumn) != -1 &&
                        q + FramePtNearest(p, q, kFrameColumnLen) == h)
                        k = q;
                const bool Lo = k >= 0;
                if (!U && !Lo) continue;
                // 4.2 Shear terms.
                float P = 0.0f, Q = 0.0f;
                bool taken = true;
                const auto add = [&](int member, bool bottomEnd) {
                    const TColWorkRec c = column(member);
                    if (c.Data[static_cast<std::size_t>(4 + d)] == 1 || c.Data[0] != 0) {
                        taken = false;
                        return;
                    }
                    P += std::abs(c.Rslt[static_cast<std::size_t>(32 + 16 * d)]);
                    Q += std::abs(c.Rslt[static_cast<std::size_t>((bottomEnd ? 21 : 22) + 5 * d)]);
                };
                if (Lo) add(FramePtNearest(p, k, kFrameColumnNumber), false);
                if (U && taken) add(FramePtNearest(p, h, kFrameColumnNumber), true);
                if (!taken) continue;
                if (U && Lo) {
                    P /= 2.0f;
                    Q /= 2.0f;
                }
                // 4.3 Girders.
                const bool R = p < last && girderAt(p, h);
                // The design span's first member: a later member of the same
                // span ends at p as well, by its own length.
                int q = -1;
                for (int s = 0; s < p && q < 0; ++s)
                    if (girderAt(s, h) && s + design(s, h) == p) q = s;
                const bool Le = q >= 0;
                if (!R && !Le) continue;
                // 4.4 Keys.
                const int gl = Le ? girders.Find(h, FramePtNearest(q, h, kFrameBeamName)) : 0;
                const int gr = R ? girders.Find(h, FramePtNearest(p, h, kFrameBeamName)) : 0;
                const int cl = Lo ? columns.Find(k, FramePtNearest(p, k, kFrameColumnName)) : 0;
                const int cu = U ? columns.Find(h, FramePtNearest(p, h, kFrameColumnName)) : 0;
                if (gl < 0 || gr < 0 || cl < 0 || cu < 0) continue;
                // 4.5 to 4.7.
                ++count;
                bool slash = false;
                if (MatItem(kMatDetailAll) == 0)
                    slash = top[static_cast<std::size_t>(p)][Jx(h, kMaxFloor)] == 0;
                ExpFile.WriteLine(slash ? QStringLiteral("/")
                                        : frameName + QLatin1Char('/') +
                                              JikuKaiName[Jx(kFloorNameBase + h, kMaxAxis * 3)] + QLatin1Char('/') +
                                              JikuKaiName[Jx((xFrame ? 0 : kYAxisNameBase) + p, kMaxAxis * 3)]);
                const auto* c = nodeAt(FramePtNearest(p, h, kFrameNodeNumber));
                const int crossing = c ? (*c)[static_cast<std::size_t>(xFrame ? 2 : 1)] : 0;
                const bool ultimate = GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)] == kRoute3 &&
                                      MatItem(kMatUltimateCheck) == 1;
                ExpFile.WriteLine(QStringList{
                    QStringLiteral("0"), QString::number(d), QString::number(xFrame ? w : w - nY - 1),
                    QString::number(h), QString::number(p), QString::number(crossing),
                    ultimate ? QStringLiteral("1") : QStringLiteral("0"),
                    QString::number(MatItem(kMatJointCheckX + d)), QStringLiteral("1.5")}
                                      .join(QLatin1Char(' ')));
                // 4.8
                const auto& ks = KaiStory[Jx(h, kMaxFloor)];
                const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
                ExpFile.WriteLine(
                    QStringList{flag(Le), flag(R), flag(Lo), flag(U), QString::number(d),
                                QString::number(std::lround(ks[0])), QString::number(std::lround(ks[2])),
                                QString::number(MatItem(kMatCover) / 10), JtFixed(P), JtFixed(Q)}
                        .join(QLatin1Char(' ')));
                // 4.9 and 4.10 Girders: text, length, slab bars, clear length.
                const int slab = MatItem(kMatSlabBars + kMatDirStep * d);
                const auto girderLine = [&](int gi, int from, int to, float zones) {
                    const float Lg = static_cast<float>(FramePtNearest(to, h, kFramePos) -
                                                        FramePtNearest(from, h, kFramePos)) *
                                     0.1f;
                    const int sides = slabSides(FramePtNearest(from, h, kFrameBeamNumber));
                    return QStringList{girders.Texts[gi], JtFixed(Lg), QString::number(slab / 100 * sides),
                                       QString::number(slab % 100), JtFixed(Lg - std::abs(zones))}
                        .join(QLatin1Char(' '));
                };
                ExpFile.WriteLine(Le ? girderLine(gl, q, p, nv(p, h, 0) + nv(q, h, 1)) : QStringLiteral("0"));
                if (R) {
                    const int n = std::max(design(p, h), 1);
                    ExpFile.WriteLine(girderLine(gr, p, std::min(p + n, last), nv(p, h, 1) + nv(p + n, h, 0)));
                } else {
                    ExpFile.WriteLine(QStringLiteral("0"));
                }
                // 4.11 and 4.12 Columns: text, length, clear length.
                const auto columnLine = [&](int ci, int from) {
                    const int m = std::max<int>(FramePtNearest(p, from, kFrameColumnLen), 1);
                    const float Lc = ColumnLength(H, p, from);
                    return QStringList{columns.Texts[ci], JtFixed(Lc),
                                       JtFixed(Lc - std::abs(nv(p, from, 3) + nv(p, from + m, 2)))}
                        .join(QLatin1Char(' '));
                };
                ExpFile.WriteLine(Lo ? columnLine(cl, k) : QStringLiteral("0"));
                ExpFile.WriteLine(U ? columnLine(cu, h) : QStringLiteral("0"));
            }
    }
    // 5.
    ExpFile.Close();
    return count;
}

} // namespace kv6
