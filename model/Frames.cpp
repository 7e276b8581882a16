// Plane frames: one X-direction frame on every Y axis and one Y-direction
// frame on every X axis, built floor by floor through the scratch file W99,
// checked and written to W1; one frame loaded back from W1.
#include "common/BuildingLength.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/CheckMessages.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/UpdateFloor.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kv6 {

using namespace workfile;

namespace {

constexpr int kFrameNodeBytes = static_cast<int>(sizeof(FrameNode));
const QString kTipAxis = QStringLiteral("*");

// Frame messages.
constexpr int kMsgColumnOnTop = 101;
constexpr int kMsgColumnWithoutTop = 102;
constexpr int kMsgTooManyColumns = 103;
constexpr int kMsgTooManyGirders = 104;
constexpr int kMsgTipJoint = 105;

bool IsTipAxis(int nameIndex) {
    return JikuKaiName[nameIndex] == kTipAxis;
}


QString SectionName(const QStringList& names, int entry) {
    return entry >= 0 && entry < names.size() ? kv::ListEntryName(names[entry]) : QString();
}

// Steps a to c: the floor's FrameNodes at FrameData[ix][iy].
void BuildFloorNodes(int k) {
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    const int top = JikuKaiNum[2];
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            FrameNode& n = FrameData[ix][iy];
            const GridPoint& p = NodeInfo[ix][iy];
            n.fill(0);
            n[kFrameBeam] = -1;
            n[kFrameColumn] = -1;
            n[kFrameNodeState] = p[kNodeState];
            n[kFrameNodeNumber] = p[kNodeNumber];
            n[kFrameSupport] = p[kNodeSupport];
            n[kFrameLevel] = p[kNodeLevel];
            int px, py;
            if (nOptB > 0 && SamenessPartner(ix, iy, px, py)) n[kFrameLevel] = NodeInfo[px][py][kNodeLevel];
            const int row = p[kNodeColumn];
            if (row >= 0 && row < static_cast<int>(ColumnInfo.size())) {
                if (k == top) {
                    AddCheckMessage(kMsgColumnOnTop, 0, iy, top, ix);
                } else {
                    n[kFrameColumn] = 0;
                    n[kFrameColumnNumber] = ColumnInfo[row][kColNumber];
                    n[kFrameColumnName] =
                        GetSectionIndex(SectionName(ColumnName, ColumnInfo[row][kColSection]));
                }
            }
            n[kFrameColumnRow] = p[kNodeColumn];
        }
}

// Steps d and f: positions and girders along one axis.  dir 0: the points
// (i, line) for i = 0..nx; dir 1: the points (line, i) for i = 0..ny.
void BuildLine(int dir, int line) {
    const int n = JikuKaiNum[dir];
    auto node = [&](int i) -> FrameNode& { return dir == 0 ? FrameData[i][line] : FrameData[line][i]; };
    auto grid = [&](int i) -> const GridPoint& { return dir == 0 ? NodeInfo[i][line] : NodeInfo[line][i]; };
    auto ix = [&](int i) { return dir == 0 ? i : line; };
    auto iy = [&](int i) { return dir == 0 ? line : i; };
    auto flag = [&](int i) { return KaiJikuFlag[ix(i)][iy(i)]; };

    // Positions: the distance between neighbouring nodes along the frame,
    // rounded in X frames and cut in Y frames; points without a node between
    // two nodes are spread evenly back from the later one.
    node(0)[kFramePos] = grid(0)[kNodeMoveDir] > 0 ? grid(0)[kNodeOffsetX + dir] : 0;
    int last = 0, skipped = 0;
    for (int i = 1; i <= n; ++i) {
        if (grid(i)[kNodeState] == -1) {
            ++skipped;
            continue;
        }
        const float dist =
            kv::SegmentLength(GetNodePos(ix(last), iy(last), 0), GetNodePos(ix(last), iy(last), 1),
                              GetNodePos(ix(i), iy(i), 0), GetNodePos(ix(i), iy(i), 1));
        const double pos = static_cast<double>(node(last)[kFramePos]) + dist;
        node(i)[kFramePos] = dir == 0 ? kv::Round(pos) : kv::Trunc(pos);
        const int step = kv::Trunc(dist / (skipped + 1));
        for (int t = 1; t <= skipped; ++t) node(i - t)[kFramePos] = node(i)[kFramePos] - t * step;
        last = i;
        skipped = 0;
    }

    for (int i = 0; i <= n; ++i) {
        FrameNode& f = node(i);
        const GridPoint& p = grid(i);
        const int row = p[kNodeBeamX + dir];
        if (i < n && row >= 0 && row < static_cast<int>(BeamInfo.size())) {
            const int length = BeamInfo[row][kBeamSpan];
            f[kFrameBeam] = 0;
            f[kFrameBeamNumber] = BeamInfo[row][kBeamNumber];
            f[kFrameBeamLen] = length;
            f[kFrameBeamName] = GetSectionIndex(SectionName(BeamName, BeamInfo[row][kBeamSection]));
            // A girder between two sameness points is no frame member.
            if (nOptB > 0 && i + length <= n && flag(i) > 0 && flag(i + length) > 0) f[kFrameBeam] = -1;
        }
        f[kFrameBeamRow] = p[kNodeBeamX + dir];
        f[kFrameContinuity] = p[kNodeContinuityX + dir];
        int px, py;
        if (nOptB > 0 && SamenessPartner(ix(i), iy(i), px, py))
            f[kFramePartner] = NodeInfo[px][py][kNodeNumber];
    }
}

void WriteNode(kv::TBinaryFile& f, const FrameNode& n) {
    f.WriteInt32s(n);
}

void ReadNode(kv::TBinaryFile& f, FrameNode& n) {
    f.ReadInt32s(n);
}

// Bytes of one frame in W1 (positions P, floors F).
qint64 FrameBytes(int positions, int floors) {
    return (static_cast<qint64>(positions) * floors * 20 + 20) * 4;
}

} // namespace

void MakeFrames() {
    WallName.clear();
    RebuildAxisPos();
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    const int top = JikuKaiNum[2];

    kv::TBinaryFile& out = FileVar2;
    CreateForWrite(out, WorkFileName(kFrameScratchFile));
    for (int k = 0; k <= top; ++k) {
        LoadFloorOrRaise(k);
        BuildFloorNodes(k);
        for (int iy = 0; iy <= ny; ++iy) BuildLine(0, iy);
        for (int iy = 0; iy <= ny; ++iy)
            for (int ix = 0; ix <= nx; ++ix) WriteNode(out, FrameData[ix][iy]);
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy) {
                FrameNode& n = FrameData[ix][iy];
                n[kFramePos] = n[kFrameBeamNumber] = n[kFrameBeamLen] = n[kFrameBeamName] = n[kFramePartner] =
                    0;
                n[kFrameBeam] = -1;
            }
        for (int ix = 0; ix <= nx; ++ix) BuildLine(1, ix);
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy) WriteNode(out, FrameData[ix][iy]);
    }
    CloseWritten(out);

    kv::TBinaryFile& in = FileVar1;
    OpenForRead(in, WorkFileName(kFrameScratchFile));
    CreateForWrite(out, WorkFileName(kFramesFile));
    const qint64 block = static_cast<qint64>(nx + 1) * (ny + 1) * kFrameNodeBytes;
    for (int dir = 0; dir < 2; ++dir) {
        const int lines = dir == 0 ? ny : nx; // axes that carry a frame
        const int n = dir == 0 ? nx : ny;     // highest position
        for (int axis = 0; axis <= lines; ++axis) {
            if (IsTipAxis(dir == 0 ? kYAxisNameBase + axis : axis)) continue;
            for (int k = 0; k <= top; ++k) {
                in.Seek((2 * k + dir) * block + static_cast<qint64>(axis) * (n + 1) * kFrameNodeBytes);
                for (int p = 0; p <= n; ++p) ReadNode(in, FrameData[p][k]);
            }
            CheckFrame(dir, axis);
            for (int k = 0; k <= top; ++k)
                for (int p = 0; p <= n; ++p) WriteNode(out, FrameData[p][k]);
            out.WriteInt32s(FrameSummary);
        }
    }
    NumberFrames();
    in.Cancel(); // closed with a full reset of the shared file
    CloseWritten(out);
    QFile::remove(WorkFileName(kFrameScratchFile));
}

namespace {

// 2. A floor without a node takes its position from the floor below;
// 3. nodes on a cantilever-tip crossing axis are tips.
void PrepareFrameNodes(int dir, int n, int top) {
    auto& D = FrameData;
    auto crossing = [&](int p) { return dir == 0 ? p : kYAxisNameBase + p; };
    for (int p = 0; p <= n; ++p)
        for (int f = top; f >= 1; --f) {
            if (D[p][f][kFrameNodeState] != -1) continue;
            for (int g = f - 1; g >= 0; --g)
                if (D[p][g][kFrameNodeState] != -1) {
                    D[p][f][kFramePos] = D[p][g][kFramePos];
                    break;
                }
        }

    for (int p = 0; p <= n; ++p)
        if (IsTipAxis(crossing(p)))
            for (int f = 0; f <= top; ++f)
                if (D[p][f][kFrameNodeState] != -1) D[p][f][kFrameNodeState] = 1;
}

// 4. Columns run up to the next floor with a node on a real axis; they are
// numbered up to the table's limit.
void NumberFrameColumns(int dir, int axis, int n, int top) {
    auto& D = FrameData;
    int columns = -1;
    for (int p = 0; p <= n; ++p) {
        bool full = false;
        for (int f = 0; f < top; ++f) {
            FrameNode& c = D[p][f];
            if (c[kFrameNodeState] == -1 || c[kFrameColumn] == -1) continue;
            int g = f + 1;
            while (g <= top && D[p][g][kFrameNodeState] != 0) ++g;
            if (g > top) {
                c[kFrameColumn] = -1;
                if (dir == 0) AddCheckMessage(kMsgColumnWithoutTop, dir, axis, f, p);
                continue;
            }
            c[kFrameColumnLen] = g - f;
            if (columns + 1 > nMaxCol) {
                AddCheckMessage(kMsgTooManyColumns, dir, axis, f, p);
                full = true;
                break;
            }
            c[kFrameColumn] = ++columns;
        }
        if (full) break;
    }
}

// 5. Girders, numbered up to the table's limit.
void NumberFrameGirders(int dir, int axis, int n, int top) {
    auto& D = FrameData;
    int girders = -1;
    for (int p = 0; p <= n; ++p) {
        bool full = false;
        for (int f = 0; f <= top; ++f) {
            if (D[p][f][kFrameBeam] == -1) continue;
            if (girders + 1 > nMaxBeam) {
                AddCheckMessage(kMsgTooManyGirders, dir, axis, f, p);
                full = true;
                break;
            }
            D[p][f][kFrameBeam] = ++girders;
        }
        if (full) break;
    }
}

// 6. Cantilever tips: the girder ending or starting at a tip node.
void MarkFrameCantiTips(int dir, int axis, int n, int top) {
    auto& D = FrameData;
    for (int p = 0; p <= n; ++p)
        for (int f = 0; f <= top; ++f) {
            if (D[p][f][kFrameNodeState] != 1) continue;
            int ending = -1;
            for (int q = 0; q < p && ending < 0; ++q)
                if (D[q][f][kFrameBeam] != -1 && q + D[q][f][kFrameBeamLen] == p) ending = q;
            const bool starting = p < n && D[p][f][kFrameBeam] != -1;
            if (ending >= 0 && starting) {
                AddCheckMessage(kMsgTipJoint, dir, axis, f, p);
                D[p][f][kFrameNodeState] = 0;
            } else if (ending >= 0) {
                D[ending][f][kFrameCanti] = 1;
            } else if (starting) {
                D[p][f][kFrameCanti] = 2;
            }
        }
}

// 7. Member ends meeting at each node.
void CountFrameMemberEnds(int n, int top) {
    auto& D = FrameData;
    for (int p = 0; p <= n; ++p)
        for (int f = 0; f <= top; ++f) {
            const FrameNode& m = D[p][f];
            if (p < n && m[kFrameBeam] != -1) {
                ++D[p][f][kFrameEnds];
                if (p + m[kFrameBeamLen] <= n) ++D[p + m[kFrameBeamLen]][f][kFrameEnds];
            }
            if (f < top && m[kFrameColumn] != -1) {
                ++D[p][f][kFrameEnds];
                if (f + m[kFrameColumnLen] <= top) ++D[p][f + m[kFrameColumnLen]][kFrameEnds];
            }
        }
}

// 8. Runs of continuous girders.
void LinkFrameGirderRuns(int n, int top) {
    auto& D = FrameData;
    for (int f = 0; f <= top; ++f)
        for (int p = 0; p <= n; ++p) {
            FrameNode& m = D[p][f];
            if (m[kFrameBeam] == -1 || m[kFrameNodeState] != 0) {
                m[kFrameContinuity] = 0;
                continue;
            }
            m[kFrameRun] = m[kFrameBeamLen];
            if (p == 0 || m[kFrameCanti] > 0) m[kFrameContinuity] = 0;
            if (m[kFrameContinuity] == 0) continue;
            int run = -1;
            for (int q = 0; q < p && run < 0; ++q)
                if (q + D[q][f][kFrameRun] == p && D[q][f][kFrameRun] > 0) run = q;
            if (run >= 0)
                D[run][f][kFrameRun] += m[kFrameBeamLen];
            else
                m[kFrameContinuity] = 0;
        }
}

// 9. The summary.  Coordinates start from the mark -999 (no node yet).
void SummariseFrame(int n, int top) {
    auto& D = FrameData;
    constexpr int kNone = -999;
    int members = 0, lowPos = -1, highPos = -1, lowFloor = -1, highFloor = -1;
    int minCoord = kNone, maxCoord = kNone;
    auto takeStart = [&](int p, int f) {
        lowPos = lowPos < 0 ? p : std::min(lowPos, p);
        highPos = std::max(highPos, p);
        const int c = D[p][f][kFramePos];
        if (minCoord == kNone || c < minCoord) minCoord = c;
        if (maxCoord == kNone || c > maxCoord) maxCoord = c;
        lowFloor = lowFloor < 0 ? f : std::min(lowFloor, f);
        highFloor = std::max(highFloor, f);
    };
    for (int p = 0; p <= n; ++p)
        for (int f = 0; f <= top; ++f) {
            const FrameNode& m = D[p][f];
            if (p < n && m[kFrameBeam] != -1) {
                takeStart(p, f);
                if (m[kFrameCanti] == 0) {
                    ++members;
                    const int e = std::min(p + m[kFrameBeamLen], n);
                    highPos = std::max(highPos, e);
                    const int c = D[e][f][kFramePos];
                    if (maxCoord == kNone || c > maxCoord) maxCoord = c;
                }
            }
            if (f < top && m[kFrameColumn] != -1) {
                takeStart(p, f);
                ++members;
                highFloor = std::max(highFloor, std::min(f + m[kFrameColumnLen], top));
            }
        }
    FrameSummary[0] = members;
    FrameSummary[3] = lowPos;
    FrameSummary[4] = highPos;
    FrameSummary[7] = maxCoord - minCoord;
    FrameSummary[9] = -minCoord;
    // Summed wide: a storey height that is no building's (the run refuses
    // it later) must not overflow the sum.
    int64_t height = 0;
    int topOffset = 0;
    if (lowFloor >= 0) {
        for (int f = lowFloor + 1; f <= highFloor; ++f)
            height +=
                kv::Round(static_cast<double>(SpanLen[2][f]) + KaiLevel[f - 1] / 2.0 - KaiLevel[f] / 2.0);
        int lowOffset = 0;
        for (int p = 0; p <= n; ++p) {
            lowOffset = std::min(lowOffset, D[p][lowFloor][kFrameLevel]);
            topOffset = std::max(topOffset, D[p][highFloor][kFrameLevel]);
        }
        height += -lowOffset + topOffset;
        FrameSummary[5] = top - highFloor;
        FrameSummary[6] = top - lowFloor;
    }
    FrameSummary[8] = static_cast<int32_t>(std::clamp<int64_t>(height, INT32_MIN, INT32_MAX));
    FrameSummary[10] = topOffset;
}

} // namespace

void CheckFrame(int dir, int axis) {
    const int n = JikuKaiNum[dir == 0 ? 0 : 1];
    const int top = JikuKaiNum[2];

    // 1.
    FrameSummary.fill(-1);
    FrameSummary[0] = 0;

    PrepareFrameNodes(dir, n, top);
    NumberFrameColumns(dir, axis, n, top);
    NumberFrameGirders(dir, axis, n, top);
    MarkFrameCantiTips(dir, axis, n, top);
    CountFrameMemberEnds(n, top);
    LinkFrameGirderRuns(n, top);
    SummariseFrame(n, top);
}

namespace {

// The farthest a node is moved off its axes, and the highest it is raised
// or lowered: a SmallInt of millimetres in the floor records.
constexpr int32_t kMaxNodeMove = 32767;

// The spans of both directions of the plan added up (mm).
double PlanSpansTotal() {
    double total = 0.0;
    for (int dir = 0; dir < 2; ++dir) {
        const int last = std::clamp(JikuKaiNum[dir], 0, kMaxAxis - 1);
        for (int i = 0; i <= last; ++i) total += std::abs(static_cast<double>(SpanLen[dir][i]));
    }
    return total;
}

} // namespace

int LoadFrame(int frameIndex) {
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    const int top = JikuKaiNum[2];
    nStrStat = frameIndex > ny ? 1 : 0;
    nStepNum = JikuKaiNum[nStrStat];
    if (frameIndex < 0 || frameIndex >= kFrameCount || FrameNo[frameIndex] == 0) return 0;
    auto positions = [&](int j) { return j <= ny ? nx + 1 : ny + 1; };
    qint64 offset = 0;
    for (int j = 0; j < frameIndex; ++j)
        if (FrameNo[j] > 0) offset += FrameBytes(positions(j), top + 1);

    kv::TBinaryFile& f = FileVar1;
    OpenForRead(f, WorkFileName(kFramesFile));
    f.Seek(offset);
    const int P = std::min(positions(frameIndex), kMaxAxis);
    const int floors = std::min(top + 1, kMaxAxis);
    // The frame is read aside and taken only when every member index in it is
    // one the frame can hold: the result readers size their member tables by
    // these indexes, so a damaged file must not reach them.
    auto frame = std::make_unique<std::array<std::array<FrameNode, kMaxAxis>, kMaxAxis>>(FrameData);
    std::array<int32_t, 20> summary{};
    for (int k = 0; k < floors; ++k)
        for (int p = 0; p < P; ++p) ReadNode(f, (*frame)[p][k]);
    f.ReadInt32s(summary);
    f.Cancel(); // closed with a full reset of the shared file
    // Lengths in positions and floors stay inside the frame table, and node
    // coordinates inside the building's own extent: the frame views size
    // their pictures by them (a coordinate of kilometres in a building of a
    // few spans asked for a picture of 255,000 pixels).  A node lies on its
    // axes or is moved off them by at most a SmallInt of millimetres, and
    // its level is such an offset; a position is the distance along the
    // frame's nodes, so at most the plan's spans of both directions and a
    // move at each end.  (The summary's sizes follow the storey heights,
    // which the run checks itself.)
    const int32_t maxMembers = 2 * P * floors;
    const auto damaged = [] {
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("フレームデータが壊れています。"),
                              WorkFileName(kFramesFile));
    };
    const double maxPosition = PlanSpansTotal() + 2.0 * kMaxNodeMove;
    const auto position = [&](int32_t v) { return std::abs(static_cast<double>(v)) <= maxPosition; };
    const auto level = [](int32_t v) { return v >= -kMaxNodeMove && v <= kMaxNodeMove; };
    for (int k = 0; k < floors; ++k)
        for (int p = 0; p < P; ++p) {
            const FrameNode& node = (*frame)[p][k];
            for (const int item : {kFrameBeam, kFrameColumn}) {
                const int32_t m = node[item];
                if (m < -1 || m >= maxMembers) damaged();
            }
            for (const int item : {kFrameBeamLen, kFrameColumnLen, kFrameRun})
                if (node[item] < 0 || node[item] > kMaxAxis) damaged();
            if (!position(node[kFramePos]) || !level(node[kFrameLevel])) damaged();
        }
    FrameData = *frame;
    FrameSummary = summary;
    return FrameNo[frameIndex];
}

} // namespace kv6
