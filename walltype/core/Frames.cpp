/*
 * Turns the floor plans into frames, one per named axis, and answers questions about them.
 * NumberMembers stores running beam numbers in the floor files; MakeFrames and MakeBeamWorkFile
 * use those numbers and so must run after it. MakeFrames collects the points floor by floor,
 * regroups them by frame, has CheckFrame complete each frame in FrameData and writes it out.
 * LoadFrame brings one frame back into FrameData and FrameInfo, and LoadFrameRslt then fetches its
 * beams' W2 records. The lookups at the end search the loaded frame, the floor 0 positions in
 * FramePosData or the wall segments in FrameSeg.
 */
#include "walltype/core/Frames.h"

#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "platform/BinaryFile.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace kvw2 {

namespace {

const QString kTipAxis = QStringLiteral("*");

// The beam's section name: the name part of its BeamName entry, empty when
// the beam names no entry (only a damaged file has such a beam).
QString BeamSectionName(const BeamRow& beam) {
    const int entry = beam[kBeamMark];
    return entry >= 0 && entry < BeamName.size() ? kv::ListEntryName(BeamName[entry]) : QString();
}

// The BeamList row of the beam's section, nullptr when it has none.
const std::array<int16_t, 45>* BeamSectionRow(const BeamRow& beam) {
    const int entry = beam[kBeamMark];
    if (entry < 0 || entry >= BeamName.size()) return nullptr;
    const auto row = kv::TryListEntryNumber(BeamName[entry]);
    // nBeamList is the last row in use, not a count, so a row equal to it is still accepted.
    if (!row || *row < 0 || *row > nBeamList || *row >= kListCount) return nullptr;
    return &BeamList[*row];
}

// Removes a work file; a folder junction of that name is removed as a
// folder.  Failures are ignored.
void RemoveWorkEntry(const QString& path) {
    const QFileInfo info(path);
    // isDir() follows a link to its target, so the link has to be recognised before the plain
    // folder case.
    if (info.isSymLink() && info.isDir()) {
        QFile::remove(path);
        kv::RemoveDirectory(path);
        return;
    }
    if (info.isDir()) {
        kv::RemoveDirectory(path);
        return;
    }
    QFile::remove(path);
}

// The scratch file goes whatever way MakeFrames ends.
struct TScratchGuard {
    ~TScratchGuard() { RemoveWorkEntry(WorkFileName(kFrameScratchFile)); }
};

// One floor's frame points and plan positions, by grid point.
struct TFloorPoints {
    std::array<std::array<FrameNode, kMaxAxis>, kMaxAxis> P{};
    std::array<std::array<float, kMaxAxis>, kMaxAxis> X{}, Y{};
};

// Step 4: points without a node under a beam passing them lie on its line.
void PlaceUnderBeams(TFloorPoints& fp, int nx, int ny) {
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            if (NodeInfo[x][y][kNodeState] != -1) continue;
            // +X beams starting earlier on Y axis y.
            for (int s = 0; s < x; ++s) {
                const int b = NodeInfo[s][y][kNodeBeamX];
                if (!ValidBeamRow(b)) continue;
                const int e = s + BeamInfo[b][kBeamSpans];
                // The beam must reach beyond x: one starting at s = 1 with 3 spans ends at e = 4
                // and passes x = 2 and 3. A beam ending at x does not move the point.
                if (e <= x || e > nx) continue;
                const float y1 = fp.Y[s][y], y2 = fp.Y[e][y];
                const float x1 = fp.X[s][y], x2 = fp.X[e][y];
                // A beam level to within 0.1 mm leaves the point alone, and the second test keeps
                // the division from zero. With ends (0, 0) and (6000, 300), a point at X 2000 gets
                // Y 100. If several beams qualify, the one starting nearest to the point decides,
                // as s runs upwards.
                if (std::fabs(y1 - y2) > 0.1f && std::fabs(x2 - x1) > 0.0f)
                    fp.Y[x][y] = y1 + (y2 - y1) * (fp.X[x][y] - x1) / (x2 - x1);
            }
            // +Y beams starting earlier on X axis x.
            for (int s = 0; s < y; ++s) {
                // This pass uses the point's Y as the +X pass left it, so the two passes cannot be
                // swapped without changing results.
                const int b = NodeInfo[x][s][kNodeBeamY];
                if (!ValidBeamRow(b)) continue;
                const int e = s + BeamInfo[b][kBeamSpans];
                if (e <= y || e > ny) continue;
                const float x1 = fp.X[x][s], x2 = fp.X[x][e];
                const float y1 = fp.Y[x][s], y2 = fp.Y[x][e];
                if (std::fabs(x1 - x2) > 0.1f && std::fabs(y2 - y1) > 0.0f)
                    fp.X[x][y] = x1 + (x2 - x1) * (fp.Y[x][y] - y1) / (y2 - y1);
            }
        }
}

// Steps 5 and 6: the coordinates and beams of one line.  dir 0: the points
// [i, line] along Y axis line; dir 1: the points [line, i] along X axis line.
void BuildLine(TFloorPoints& fp, int dir, int line, int last) {
    // These accessors let one body serve both directions; pt returns a reference, so writes
    // through it land in fp.P.
    auto pt = [&](int i) -> FrameNode& { return dir == 0 ? fp.P[i][line] : fp.P[line][i]; };
    auto grid = [&](int i) -> const GridPoint& { return dir == 0 ? NodeInfo[i][line] : NodeInfo[line][i]; };
    auto px = [&](int i) { return dir == 0 ? fp.X[i][line] : fp.X[line][i]; };
    auto py = [&](int i) { return dir == 0 ? fp.Y[i][line] : fp.Y[line][i]; };

    // A moved first node starts the line at its own offset, so coordinates can begin below 0, at
    // -150 for example.
    pt(0)[kFpCoord] = grid(0)[kNodeMoved] > 0 ? grid(0)[dir == 0 ? kNodeMoveX : kNodeMoveY] : 0;
    for (int i = 1; i <= last; ++i) {
        // The sum builds on the stored whole coordinate of the previous point, so rounding is
        // carried along the line. Lengths are measured along the points, including their sideways
        // offset.
        const double sum =
            static_cast<double>(pt(i - 1)[kFpCoord]) + kv::SegmentLength(px(i - 1), py(i - 1), px(i), py(i));
        // The two directions turn the sum into a whole number differently: 1000 + 2500.7 is stored
        // as 3501 along X but as 3500 along Y.
        pt(i)[kFpCoord] = dir == 0 ? kv::Round(sum) : kv::Trunc(sum);
    }
    for (int i = 0; i <= last; ++i) {
        FrameNode& p = pt(i);
        const int b = grid(i)[dir == 0 ? kNodeBeamX : kNodeBeamY];
        if (i < last && ValidBeamRow(b)) {
            const BeamRow& beam = BeamInfo[b];
            // 0 merely marks that a beam starts here; CheckFrame later replaces it with the beam's
            // index within the frame.
            p[kFpBeam] = 0;
            p[kFpBeamNo] = beam[kBeamNumber];
            p[kFpBeamLen] = beam[kBeamSpans];
            p[kFpSection] = GetSectionIndex(BeamSectionName(beam));
            if (beam[kBeamSupportStart] > 0) p[kFpSupport] = 1;
            const int e = i + beam[kBeamSpans];
            // The end mark goes onto a later point of the line. It survives because this loop sets
            // support marks but does not clear them; the caller clears them between the two
            // directions.
            if (beam[kBeamSupportEnd] > 0 && e >= 0 && e <= last) pt(e)[kFpSupport] = 1;
            p[kFpBeamRow] = b;
        } else {
            // An explicit -1 is needed: the cleared value 0 would name beam row 0, and in the
            // second direction the row of the +X beam would still stand here.
            p[kFpBeamRow] = -1;
        }
    }
}

void WritePoint(kv::TBinaryFile& f, const FrameNode& p) {
    f.WriteInt32s(p);
}

// Step 7 of MakeFrames: angles and plan positions of floor 0.
void FillPositionData(int nx, int ny) {
    auto fill = [](int f, int last, auto node) {
        for (int p = 0; p <= last; ++p) {
            int ix, iy;
            node(p, ix, iy);
            const float x = GetNodePos(ix, iy, 0), y = GetNodePos(ix, iy, 1);
            float angle = 0;
            if (p > 0) {
                int jx, jy;
                node(p - 1, jx, jy);
                const bool yFrame = f > JikuKaiNum[1];
                const float along = yFrame ? y - GetNodePos(jx, jy, 1) : x - GetNodePos(jx, jy, 0);
                const float cross = yFrame ? x - GetNodePos(jx, jy, 0) : y - GetNodePos(jx, jy, 1);
                // The angle, in radians, belongs to the stretch from the previous point to this
                // one. 300 mm across on 3000 mm along gives atan(0.1), about 0.0997; a sideways
                // step of 0.1 mm or less counts as straight and gives 0.
                if (std::fabs(cross) > 0.1f && along > 0.1f) angle = std::atan(cross / along);
            }
            SetFramePosValue(f, p, 1, angle);
            SetFramePosValue(f, p, 2, x);
            SetFramePosValue(f, p, 3, y);
            SetFramePosValue(f, p, 4, FramePosValue(f, p, 0) - FramePosValue(f, 0, 0));
            SetFramePosValue(f, p, 5, 0);
        }
    };
    for (int y = 0; y <= ny; ++y)
        fill(y, nx, [y](int p, int& ix, int& iy) {
            ix = p;
            iy = y;
        });
    for (int x = 0; x <= nx; ++x)
        fill(ny + 1 + x, ny, [x](int p, int& ix, int& iy) {
            ix = x;
            iy = p;
        });
}

qint64 FrameBlockBytes(int positions, int floors) {
    // A block holds 20 words per point followed by the 20 words of FrameInfo, at 4 bytes a word. 5
    // positions on 3 floors take (300 + 20) * 4 = 1280 bytes. It must agree with what MakeFrames
    // writes, as LoadFrame finds its offset by it.
    return (static_cast<qint64>(positions) * floors * 20 + 20) * 4;
}

} // namespace

// Numbers run from 1, floor by floor, then by X axis and Y axis, with a point's +X beam ahead of
// its +Y beam. nW2Num ends as the highest number given. The top floor is left in the current-floor
// tables.
void NumberMembers() {
    const int nx = LastAxis(0), ny = LastAxis(1), top = TopFloor();
    nW2Num = 0;
    for (int k = 0; k <= top; ++k) {
        LoadFloor(k, 1);
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y) {
                // No beam can start on the last axis of its direction, so an entry there is passed
                // over.
                const int bx = x < nx ? NodeInfo[x][y][kNodeBeamX] : -1;
                if (ValidBeamRow(bx)) BeamInfo[bx][kBeamNumber] = static_cast<int16_t>(++nW2Num);
                const int by = y < ny ? NodeInfo[x][y][kNodeBeamY] : -1;
                if (ValidBeamRow(by)) BeamInfo[by][kBeamNumber] = static_cast<int16_t>(++nW2Num);
            }
        // The numbers must be saved before the next LoadFloor replaces BeamInfo; MakeFrames and
        // MakeBeamWorkFile read them back from the floor files.
        WriteFloorFile(k);
    }
}

// Unknown names are appended, so indexes follow the order of first use and an empty name gets an
// entry too. An index holds until MakeFrames clears WallName.
int GetSectionIndex(const QString& name) {
    const int i = static_cast<int>(WallName.indexOf(name));
    if (i >= 0) return i;
    WallName.append(name);
    return static_cast<int>(WallName.size()) - 1;
}

float FramePosValue(int f, int position, int item) {
    if (f < 0 || f >= kFrameCount || position < 0 || position >= kMaxAxis || item < 0 || item > 5) return 0;
    // The table stores the bit pattern of a float in an integer word, so it must be read through
    // this function and not converted. Words filled with 0 read back as 0.0.
    return std::bit_cast<float>(FramePosData[f][position][item]);
}

void SetFramePosValue(int f, int position, int item, float value) {
    if (f < 0 || f >= kFrameCount || position < 0 || position >= kMaxAxis || item < 0 || item > 5) return;
    FramePosData[f][position][item] = std::bit_cast<int32_t>(value);
}

// The scratch file is ordered by floor because one floor is loaded at a time, while the frames
// file is ordered by frame; the second half does the regrouping with seeks. The top floor is left
// loaded, and FrameData and FrameInfo hold the last frame handled.
void MakeFrames() {
    const int nx = LastAxis(0), ny = LastAxis(1), top = TopFloor();
    // Declared ahead of scratch and so destroyed after it: the stream object is gone by the time
    // the file is deleted.
    TScratchGuard scratchGuard;

    // 1.
    WallName.clear();
    for (auto& frame : FramePosData)
        for (auto& pos : frame) pos.fill(0);
    auto fpHolder = std::make_unique<TFloorPoints>();
    TFloorPoints& fp = *fpHolder;

    kv::TBinaryFile scratch(kv::TIOCheck::Raise);
    scratch.Create(WorkFileName(kFrameScratchFile));
    // 2.
    for (int k = 0; k <= top; ++k) {
        LoadFloor(k, 1);
        // This return comes before the frames file is opened, so no new frames are written.
        // WallName and FramePosData have already been cleared by then.
        if (nBeamList < 0) {
            AddCheckMessage(kMsgNoBeamList, -1, -1, -1, -1);
            scratch.Cancel();
            return;
        }
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y) {
                FrameNode& p = fp.P[x][y];
                const GridPoint& g = NodeInfo[x][y];
                p.fill(0);
                p[kFpBeam] = -1;
                p[kFpRel] = -1;
                p[kFpNode] = g[kNodeState];
                p[kFpValue] = g[kNodeValue];
                p[kFpLoad] = g[kNodeLoadV];
                p[kFpLevel] = g[kNodeLevel];
                fp.X[x][y] = GetNodePos(x, y, 0);
                fp.Y[x][y] = GetNodePos(x, y, 1);
            }
        PlaceUnderBeams(fp, nx, ny);

        for (int y = 0; y <= ny; ++y) {
            BuildLine(fp, 0, y, nx);
            for (int x = 0; x <= nx; ++x) {
                WritePoint(scratch, fp.P[x][y]);
                // Positions come from floor 0 alone; the other floors keep their coordinates just
                // in the frame points.
                if (k == 0) SetFramePosValue(y, x, 0, static_cast<float>(fp.P[x][y][kFpCoord]));
            }
        }
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y) {
                FrameNode& p = fp.P[x][y];
                // The support marks still hold the X-direction beams' ends; a
                // Y-direction frame carries only its own beams' marks.
                p[kFpCoord] = p[kFpBeamNo] = p[kFpBeamLen] = p[kFpSection] = p[15] = p[kFpSupport] = 0;
                // BuildLine marks beam starts but does not unmark other points, so without this
                // the starts of the +X beams would appear as beams in the crossing frames.
                p[kFpBeam] = -1;
            }
        for (int x = 0; x <= nx; ++x) {
            BuildLine(fp, 1, x, ny);
            for (int y = 0; y <= ny; ++y) {
                WritePoint(scratch, fp.P[x][y]);
                if (k == 0) SetFramePosValue(ny + 1 + x, y, 0, static_cast<float>(fp.P[x][y][kFpCoord]));
            }
        }
        // Has to run while floor 0 is still loaded, because GetNodePos reads the current floor,
        // and after both loops above have stored item 0.
        if (k == 0) FillPositionData(nx, ny);
    }
    // 3.
    scratch.Close();
    scratch.OpenRead(WorkFileName(kFrameScratchFile));
    kv::TBinaryFile frames(kv::TIOCheck::Raise);
    frames.CreateAtomic(WorkFileName(kFramesFile));
    try {
        // One floor's share of the scratch file: the points of the X direction, then as many again
        // for the Y direction, beginning at yPart. With nx = 3 and ny = 2 that is 12 + 12 points.
        const qint64 block = static_cast<qint64>(nx + 1) * (ny + 1) * 2 * kFrameNodeBytes;
        const qint64 yPart = static_cast<qint64>(nx + 1) * (ny + 1) * kFrameNodeBytes;
        auto copyFrame = [&](int dir, int axis, qint64 start) {
            const int last = dir == 0 ? nx : ny;
            for (int k = 0; k <= top; ++k) {
                // With the same 12 + 12 points, the Y-direction frame on X axis 1 starts at point
                // 12 + 3 = 15 of a floor, so on floor 2 it is read from point 48 + 15 = 63.
                scratch.Seek(k * block + start);
                for (int p = 0; p <= last; ++p) scratch.ReadInt32s(FrameData[p][k]);
            }
            // CheckFrame changes FrameData in place and fills FrameInfo, so it must stand between
            // reading and writing. Entries beyond last and top may still hold an earlier frame.
            CheckFrame(dir, axis);
            for (int k = 0; k <= top; ++k)
                for (int p = 0; p <= last; ++p) WritePoint(frames, FrameData[p][k]);
            frames.WriteInt32s(FrameInfo);
        };
        // 4. and 5.
        for (int y = 0; y <= ny; ++y)
            if (JikuKaiName[kYAxisNameBase + y] != kTipAxis) copyFrame(0, y, static_cast<qint64>(nx + 1) * y * kFrameNodeBytes);
        // Axes named "*" get no block. LoadFrame counts blocks by FrameNo > 0, so the axes skipped
        // here must be exactly those left without a frame number, or later offsets would be wrong.
        for (int x = 0; x <= nx; ++x)
            if (JikuKaiName[x] != kTipAxis) copyFrame(1, x, yPart + static_cast<qint64>(ny + 1) * x * kFrameNodeBytes);
        // 6. and 7.
        NumberFrames();
        scratch.Close();
        frames.Close();
    } catch (...) {
        // The error is passed on after both files are dropped; scratchGuard then removes the
        // scratch file.
        frames.Cancel();
        scratch.Cancel();
        throw;
    }
}

// Expects the frame's raw points in FrameData[0..last][0..top]. The steps depend on their order:
// coordinates are settled before extents are taken, and cantilevers are marked before members are
// counted.
void CheckFrame(int dir, int axis) {
    const int last = dir == 0 ? LastAxis(0) : LastAxis(1);
    const int top = TopFloor();
    auto& D = FrameData;
    (void)axis;

    // 1.
    FrameInfo.fill(-1);
    // A frame without members keeps 0 here and -1 in the other items, because step 7 returns early
    // when it finds nothing.
    FrameInfo[kHeadMembers] = 0;

    // 2. A point without a node takes its coordinate from the nearest floor
    // below with a node.
    for (int p = 0; p <= last; ++p)
        for (int j = top; j >= 1; --j) {
            if (D[p][j][kFpNode] != -1) continue;
            // Only floors with a node are taken as source. With a node at 6000 on floor 0 and none
            // on floors 1 and 2, both get 6000. A point with no node below keeps its own
            // coordinate.
            for (int g = j - 1; g >= 0; --g)
                if (D[p][g][kFpNode] != -1) {
                    D[p][j][kFpCoord] = D[p][g][kFpCoord];
                    break;
                }
        }
    // 3.
    for (int p = 0; p <= last; ++p)
        for (int j = 0; j <= top; ++j) D[p][j][kFpRel] = D[p][j][kFpCoord] - D[0][j][kFpCoord];
    // 4. Nodes on a crossing axis named "*" are cantilever tips.
    for (int p = 0; p <= last; ++p) {
        // A frame in the X direction is crossed by the X axes, and one in the Y direction by the Y
        // axes, whose names start at kYAxisNameBase.
        const QString& crossing = JikuKaiName[dir == 0 ? p : kYAxisNameBase + p];
        if (crossing != kTipAxis) continue;
        for (int j = 0; j <= top; ++j)
            if (D[p][j][kFpNode] != -1) D[p][j][kFpNode] = 1;
    }
    // 5. Beam indexes within the frame.
    {
        int next = 0;
        bool full = false;
        for (int p = 0; p <= last && !full; ++p)
            for (int j = 0; j <= top; ++j) {
                if (D[p][j][kFpBeam] == -1) continue;
                // nMaxBeam is the highest index allowed, so nMaxBeam + 1 beams fit. The full flag
                // ends the outer loop too, which limits the message to one per frame.
                if (next > nMaxBeam) {
                    AddCheckMessage(kMsgTooManyBeams, dir, axis, j, p);
                    full = true;
                    break;
                }
                // Indexes run upwards through the floors at one position before moving to the
                // next. LoadFrameRslt uses them as places in BeamWork.
                D[p][j][kFpBeam] = next++;
            }
    }
    // 6. Cantilever tips.
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= top; ++j) {
            if (D[i][j][kFpNode] != 1) continue;
            int f = -1;
            // Looks for a beam of this floor that ends at i: a start at position 2 with a length
            // of 1 matches a tip at 3.
            for (int q = 0; q < i; ++q)
                if (D[q][j][kFpBeam] != -1 && q + D[q][j][kFpBeamLen] == i) f = q;
            const bool g = D[i][j][kFpBeam] != -1;
            // With beams on both sides the point is a joint and no tip, so it becomes an ordinary
            // node again after the message.
            if (f >= 0 && g) {
                AddCheckMessage(kMsgTipJoint, dir, axis, j, i);
                D[i][j][kFpNode] = 0;
            } else if (f >= 0) {
                // The mark is kept at the beam's start point: 1 for a tip at its far end, 2 for a
                // tip at its start. Where both ends are tips, the far end is handled later and
                // leaves 1.
                D[f][j][kFpCanti] = 1;
            } else if (g) {
                D[i][j][kFpCanti] = 2;
            }
        }
    // 7. Counts and extents.  Every point whose item 5 is set is taken as
    // the foot of a standing member reaching item 7 (0) floors up.
    bool found = false;
    int lowPos = 0, highPos = 0, lowFloor = 0, highFloor = 0, lowCoord = 0, highCoord = 0;
    auto widen = [&](int p, int j) {
        const int c = D[p][j][kFpCoord];
        // The first member sets the extents outright; starting from 0 would stretch a frame lying
        // wholly to one side of 0.
        if (!found) {
            found = true;
            lowPos = highPos = p;
            lowFloor = highFloor = j;
            lowCoord = highCoord = c;
            return;
        }
        lowPos = std::min(lowPos, p);
        highPos = std::max(highPos, p);
        lowFloor = std::min(lowFloor, j);
        highFloor = std::max(highFloor, j);
        lowCoord = std::min(lowCoord, c);
        highCoord = std::max(highCoord, c);
    };
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= top; ++j) {
            FrameNode& m = D[i][j];
            const bool beamStart = i < last && m[kFpBeam] != -1;
            const bool standing = m[kFpRel] != -1;
            // Clamping keeps a beam length from a damaged record within the line, since end is
            // used as an index below.
            const int end = beamStart ? std::clamp(i + m[kFpBeamLen], 0, last) : i;
            if (beamStart) {
                // Counts the beam at both of its end points, cantilevers included.
                ++m[kFpEnds];
                ++D[end][j][kFpEnds];
            }
            if (standing && j < top) {
                ++m[kFpEnds];
                const int up = std::clamp(j + m[kFpSpan], 0, top);
                ++D[i][up][kFpEnds];
            }
            if (!beamStart && !standing) continue;
            widen(i, j);
            // A cantilever is not counted as a member and its far end does not widen the frame,
            // though its start point has already done so through widen().
            if (beamStart && m[kFpCanti] == 0) {
                ++FrameInfo[kHeadMembers];
                highPos = std::max(highPos, end);
                highCoord = std::max(highCoord, D[end][j][kFpCoord]);
            }
            if (standing) {
                ++FrameInfo[kHeadMembers];
                highFloor = std::max(highFloor, std::clamp(j + m[kFpSpan], 0, top));
            }
        }
    if (!found) return;
    FrameInfo[kHeadFirstPos] = lowPos;
    FrameInfo[kHeadLastPos] = highPos;
    // 8. The height of the frame.
    int height = 0;
    // Each storey height is corrected by half the KaiLevel values of the floors below and above.
    // 3000 with 100 below and 60 above gives 50 + 3000 - 30 = 3020. Dividing by 2.0 keeps the half
    // until the rounding.
    for (int k = lowFloor + 1; k <= highFloor; ++k)
        height += kv::Round(KaiLevel[k - 1] / 2.0 + SpanLen[kFloorNameBase + k] - KaiLevel[k] / 2.0);
    // Starting from 0 means point levels can only enlarge the height: a height of 6000 with -200
    // at the lowest floor and 150 at the highest becomes 6350.
    int lowOffset = 0, topOffset = 0;
    for (int p = 0; p <= last; ++p) {
        lowOffset = std::min(lowOffset, D[p][lowFloor][kFpLevel]);
        topOffset = std::max(topOffset, D[p][highFloor][kFpLevel]);
    }
    FrameInfo[kHeadHeight] = height - lowOffset + topOffset;
    // 9.
    FrameInfo[kHeadWidth] = highCoord - lowCoord;
    // The shift that brings the leftmost coordinate to 0: a frame starting at -150 stores 150.
    FrameInfo[kHeadLeft] = -lowCoord;
    FrameInfo[kHeadTop] = topOffset;
    // 10. Floors counted from the top.
    FrameInfo[kHeadFirstFloor] = top - highFloor;
    FrameInfo[kHeadLastFloor] = top - lowFloor;
}

// Returns the frame's number, or 0 when it has none or holds no beam. In the second case the frame
// has still been loaded.
int LoadFrame(int f) {
    const int nx = LastAxis(0), ny = LastAxis(1), top = TopFloor();
    // The direction and position count are set before the checks, so they change even when the
    // call returns 0 without reading; FrameData then still holds the earlier frame.
    bFrameY = f > ny;
    nFramePosMax = bFrameY ? ny : nx;
    if (f < 0 || f >= kFrameCount || f > ny + 1 + nx || FrameNo[f] <= 0) return 0;
    auto positions = [&](int j) { return j <= ny ? nx + 1 : ny + 1; };
    qint64 offset = 0;
    // Frames without a number take no space in the file. With nx = 3, ny = 2 and two floors, an
    // X-direction block is (4 * 2 * 20 + 20) * 4 = 720 bytes, so frame 3, the first in the Y
    // direction, starts at 2160 if frames 0..2 are numbered.
    for (int j = 0; j < f; ++j)
        if (FrameNo[j] > 0) offset += FrameBlockBytes(positions(j), top + 1);

    // Read into a copy: a short file leaves the loaded frame as it was.
    auto data = std::make_unique<std::array<std::array<FrameNode, kMaxFloor>, kMaxAxis>>(FrameData);
    std::array<int32_t, 20> info{};
    kv::TBinaryFile file(kv::TIOCheck::Raise);
    file.OpenRead(WorkFileName(kFramesFile));
    file.Seek(offset);
    for (int k = 0; k <= top; ++k)
        for (int p = 0; p <= nFramePosMax; ++p) file.ReadInt32s((*data)[p][k]);
    file.ReadInt32s(info);
    file.Close();
    // Reached after a complete read; a read error throws earlier and leaves both tables untouched.
    FrameData = *data;
    FrameInfo = info;

    for (int p = 0; p <= nFramePosMax; ++p)
        for (int k = 0; k <= top; ++k)
            if (FrameData[p][k][kFpBeam] != -1) return FrameNo[f];
    return 0;
}

// Copies what comes from the beam row itself. Items 0, 1 and 27..29 belong to the section and are
// set by MakeBeamWorkFile; the remaining items are left as the caller had them.
void SetBeamWorkItems(const BeamRow& beam, std::array<int16_t, 30>& data) {
    for (int i = 2; i <= 10; ++i) data[i] = beam[i];
    for (int i = 16; i <= 19; ++i) data[i] = beam[i];
    // The end distances are whole mm in the beam row and in W2 alike.
    data[20] = beam[24];
    data[21] = beam[25];
    data[22] = beam[kBeamWeight];
    data[25] = beam[32];
    // A negative entry is stored as 0.
    data[26] = std::max<int16_t>(beam[30], 0);
}

void MakeBeamWorkFile() {
    const int nx = LastAxis(0), ny = LastAxis(1), top = TopFloor();
    // At least one record is written, even without beams. LoadFrameRslt applies the same lower
    // limit.
    const int records = std::max(nW2Num, 1);
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.CreateAtomic(WorkFileName(kBeamWorkFile));
    try {
        // Filling the file first gives it full length, so records can be written in whatever order
        // the beams turn up, and a number without a beam reads as zeros.
        w2.WriteZeros(static_cast<qint64>(records) * kBeamWorkBytes);
        for (int k = 0; k <= top; ++k) {
            LoadFloor(k, 1);
            auto record = [&](int b, int x, int y, int dir) {
                if (!ValidBeamRow(b)) return;
                const BeamRow& beam = BeamInfo[b];
                const int n = beam[kBeamNumber];
                // A number outside the file's range would seek before its start or past its
                // prepared length.
                if (n < 1 || n > records) return;
                WorkForBeam r;
                const std::array<int16_t, 45>* section = BeamSectionRow(beam);
                // A beam whose section is not found still gets its record, with the section items
                // at their initial values.
                if (section) {
                    r.Data[0] = (*section)[2];
                    r.Data[1] = (*section)[3];
                    r.Data[27] = (*section)[22];
                    r.Data[28] = (*section)[43];
                    r.Data[29] = (*section)[44];
                }
                SetBeamWorkItems(beam, r.Data);
                const int ex = dir == 0 ? std::clamp(x + beam[kBeamSpans], 0, nx) : x;
                const int ey = dir == 0 ? y : std::clamp(y + beam[kBeamSpans], 0, ny);
                const int l1 = NodeInfo[x][y][kNodeLevel], l2 = NodeInfo[ex][ey][kNodeLevel];
                if (l1 != l2) {
                    const float len = kv::SegmentLength(GetNodePos(x, y, 0), GetNodePos(x, y, 1),
                                                        GetNodePos(ex, ey, 0), GetNodePos(ex, ey, 1));
                    // Slope of the beam in radians, positive when it rises towards its end: 300 mm
                    // on a plan length of 3000 gives about 0.0997.
                    r.Rslt[0] = static_cast<float>(std::atan2(static_cast<double>(l2 - l1), len));
                }
                // Numbers start at 1 and records at 0, so beam 1 lies at the beginning of the
                // file.
                w2.Seek(static_cast<qint64>(n - 1) * kBeamWorkBytes);
                w2.WriteInt16s(r.Data);
                w2.WriteSingles(r.Rslt);
            };
            for (int x = 0; x <= nx; ++x)
                for (int y = 0; y <= ny; ++y) {
                    if (x < nx) record(NodeInfo[x][y][kNodeBeamX], x, y, 0);
                    if (y < ny) record(NodeInfo[x][y][kNodeBeamY], x, y, 1);
                }
        }
        w2.Close();
    } catch (...) {
        w2.Cancel();
        throw;
    }
}

// Needs the frame from LoadFrame. It fills a copy and swaps it in at the end, so a read error
// leaves BeamWork as it was. Entries that no beam of this frame uses keep their earlier contents.
void LoadFrameRslt() {
    const int top = TopFloor();
    const int last = LastPosition();
    std::vector<WorkForBeam> work = BeamWork;
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.OpenRead(WorkFileName(kBeamWorkFile));
    for (int p = 0; p < last; ++p)
        for (int k = 0; k <= top; ++k) {
            const FrameNode& m = FrameData[p][k];
            const int index = m[kFpBeam], n = m[kFpBeamNo];
            if (index == -1) continue;
            // BeamWork is not enlarged here; beams whose index lies beyond its size are passed
            // over.
            if (index < 0 || index >= static_cast<int>(work.size()) || index > nMaxBeam) continue;
            if (n < 1 || n > std::max(nW2Num, 1)) continue;
            w2.Seek(static_cast<qint64>(n - 1) * kBeamWorkBytes);
            w2.ReadInt16s(work[index].Data);
            w2.ReadSingles(work[index].Rslt);
        }
    w2.Close();
    BeamWork = std::move(work);
}

namespace {

// Where the second result Single of W2 record n lies, after checking that
// the file holds the record.
qint64 BeamWorkSecondAt(const kv::TBinaryFile& w2, int n) {
    const qint64 start = static_cast<qint64>(n - 1) * kBeamWorkBytes;
    // The size is tested first so that a missing record raises an error for reading and writing
    // alike; a write past the end could otherwise lengthen the file.
    if (n < 1 || w2.Size() < start + kBeamWorkBytes)
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("W2"), WorkFileName(kBeamWorkFile));
    // The second Single is the last 4 bytes of the record.
    return start + kBeamWorkBytes - 4;
}

} // namespace

// Works on the caller's open file and moves its position, so the caller must seek again before
// other access.
float ReadBeamWorkSecond(kv::TBinaryFile& w2, int n) {
    w2.Seek(BeamWorkSecondAt(w2, n));
    std::array<float, 1> v{};
    w2.ReadSingles(v);
    return v[0];
}

void WriteBeamWorkSecond(kv::TBinaryFile& w2, int n, float value) {
    w2.Seek(BeamWorkSecondAt(w2, n));
    const std::array<float, 1> v{value};
    w2.WriteSingles(v);
}

// A comparison with NaN is false, so b is returned if either value is NaN.
float MaxReal(float a, float b) {
    return a > b ? a : b;
}

namespace {

bool ValidFloor(int n) {
    return n >= 0 && n < kMaxFloor;
}

bool Within1(double a, double b) {
    return std::fabs(a - b) <= 1.0;
}

} // namespace

// Gives the storey height over floor n near x, corrected by the levels of the points on both
// floors. Between two points it is their plain mean, wherever x lies: 3100 and 2950 give 3025.
// Outside the frame the uncorrected height is returned.
float FrameMeanLevel(int n, float x) {
    if (!ValidFloor(n)) return 0;
    const float storey = n + 103 < static_cast<int>(SpanLen.size()) ? SpanLen[kStoreyHeightBase + n] : 0.0f;
    const int last = LastPosition();
    if (last < 0) return storey;
    int c = -1, e = -1;
    for (int p = 0; p <= last; ++p) {
        const int coord = FrameData[p][n][kFpCoord];
        // Within 1 mm of a point that point counts alone, so c and e are the same and the mean is
        // its own value.
        if (Within1(coord, x)) {
            c = e = p;
            break;
        }
        if (coord > x) {
            if (p > 0) {
                c = p - 1;
                e = p;
            }
            break;
        }
    }
    if (c < 0) return storey;
    auto level = [&](int p) {
        // There is no floor above the top one, so the level there counts as 0.
        const int above = n + 1 < kMaxFloor && n + 1 <= TopFloor() ? FrameData[p][n + 1][kFpLevel] : 0;
        return storey - FrameData[p][n][kFpLevel] + above;
    };
    return (level(c) + level(e)) / 2.0f;
}

// Interpolates the level at x linearly between the nearest nodes on either side. Levels 0 at 1000
// and 200 at 5000 give 50 at x = 2000. Without a node on both sides the result is 0, which cannot
// be told from a true level of 0.
float FrameInterp(int n, float x) {
    if (!ValidFloor(n)) return 0;
    const int last = LastPosition();
    int before = -1, after = -1;
    for (int p = 0; p <= last; ++p) {
        const FrameNode& m = FrameData[p][n];
        // Points without a node are passed over, so the interpolation can span several positions.
        if (m[kFpNode] == -1) continue;
        if (m[kFpCoord] == x) return static_cast<float>(m[kFpLevel]);
        if (m[kFpCoord] < x) before = p;
        if (m[kFpCoord] > x) {
            after = p;
            break;
        }
    }
    if (before < 0 || after < 0) return 0;
    const FrameNode& a = FrameData[before][n];
    const FrameNode& b = FrameData[after][n];
    // In double: the differences of two stored words need not fit a word.
    const double ca = a[kFpCoord], cb = b[kFpCoord], la = a[kFpLevel], lb = b[kFpLevel];
    return static_cast<float>(la + (x - ca) / (cb - ca) * (lb - la));
}

// Returns the position at x or the nearest one to its left. With coordinates 0, 4000 and 8000, x =
// 3999.5 gives 1, 5000 gives 1 and 9000 gives 2. An x more than 1 mm left of the first point gives
// -1, so callers must check before indexing.
int FindFramePos(int n, float x) {
    if (nFramePosMax < 0) return nFramePosMax;
    if (!ValidFloor(n)) return nFramePosMax;
    const int last = LastPosition();
    for (int p = 0; p <= last; ++p) {
        const int coord = FrameData[p][n][kFpCoord];
        if (Within1(coord, x)) return p;
        if (coord > x) return p - 1;
    }
    return nFramePosMax;
}

// Same search as FindFramePos, but over the floor 0 coordinates of FramePosData, so frame f need
// not be loaded. -1 again means left of the first point.
int FindFrameAxis(int f, int /*unused*/, float x) {
    const int last = f <= LastAxis(1) ? LastAxis(0) : LastAxis(1);
    for (int p = 0; p <= last; ++p) {
        const int coord = kv::Round(FramePosValue(f, p, 0));
        if (Within1(coord, x)) return p;
        if (coord > x) return p - 1;
    }
    return last;
}

int FindFrameMember(int n, float x, bool section) {
    if (!ValidFloor(n)) return -1;
    const int last = LastPosition();
    for (int p = 0; p < last; ++p) {
        const FrameNode& m = FrameData[p][n];
        if (m[kFpNode] == -1 || m[kFpBeam] == -1) continue;
        const int e = std::clamp(p + m[kFpBeamLen], 0, last);
        const int c1 = m[kFpCoord], c2 = FrameData[e][n][kFpCoord];
        // The start belongs to the beam and the end does not, so at a joint the beam to the right
        // is found. The comparison is exact, without the 1 mm tolerance used for positions. The
        // result is an index into WallName or the beam's index in the frame.
        if (x == c1 || (x > c1 && x < c2)) return section ? m[kFpSection] : m[kFpBeam];
    }
    return -1;
}

int GetFrameSeg(int frame, int floor, int j, int k) {
    if (frame < 0 || frame >= kFrameCount || !ValidFloor(floor)) return 0;
    const std::vector<int32_t>& s = FrameSeg[frame][floor];
    // Word 0 of the list is the segment count and each segment has six items after it, so item 4
    // of segment 2 is word 10. Anything outside the list reads as 0.
    const long long i = static_cast<long long>(j - 1) * 6 + k;
    return i >= 0 && i < static_cast<long long>(s.size()) ? s[static_cast<std::size_t>(i)] : 0;
}

namespace {

// The first segment whose span [start - 1, end + 1] holds x (of kind, when
// kind is not negative); its number j from 1 and its start, or j 0.
int FindSegment(int frame, int floor, float x, int kind, double& start) {
    start = 0;
    if (frame < 0 || frame >= kFrameCount || !ValidFloor(floor)) return 0;
    const std::vector<int32_t>& s = FrameSeg[frame][floor];
    const int count = s.empty() ? 0 : s[0];
    double from = 0;
    for (int j = 1; j <= count; ++j) {
        const double to = from + GetFrameSeg(frame, floor, j, 1);
        // Neighbouring segments overlap by the tolerance and the first match wins: with lengths
        // 1000 and 2000, x = 1000.5 falls in segment 1. When a kind is asked for, a segment of
        // another kind is passed over and the next may match.
        if (x >= from - 1 && x <= to + 1 && (kind < 0 || GetFrameSeg(frame, floor, j, 2) == kind)) {
            start = from;
            return j;
        }
        from = to;
    }
    return 0;
}

} // namespace

int FindFrameSegId(int frame, int floor, float x, int kind) {
    // FindSegment takes a negative kind to mean any kind, which would leave the choice of item
    // below undefined, so it is refused here.
    if (kind < 0) return 0;
    double start = 0;
    const int j = FindSegment(frame, floor, x, kind, start);
    if (j == 0) return 0;
    return GetFrameSeg(frame, floor, j, kind == 1 ? 4 : 6);
}

float FrameSegOffset(int frame, int floor, float x) {
    double start = 0;
    if (FindSegment(frame, floor, x, -1, start) == 0) return 0;
    // Because of the tolerance the offset can lie up to 1 mm outside the segment, such as -0.5
    // just before the first one.
    return static_cast<float>(x - start);
}

// Splits the wall of segment j among the walls it stands on, in proportion to the overlap. A wall
// from 1000 to 5000 over walls ending and starting at 2000 overlaps them by 1000 and 3000, giving
// shares 0.25 and 0.75. One wall can appear more than once if it has several segments.
std::vector<std::pair<int, float>> WallSharesBelow(int frame, int floor, int j, int below) {
    std::vector<std::pair<int, float>> shares;
    // The fallback puts the full share on the wall given by below, or returns an empty list when
    // below is not positive.
    const auto whole = [&] {
        shares.clear();
        if (below > 0) shares.emplace_back(below, 1.0f);
        return shares;
    };
    if (frame < 0 || frame >= kFrameCount || !ValidFloor(floor) || floor < 1 || !ValidFloor(floor - 1))
        return whole();
    const auto segments = [frame](int level) {
        const std::vector<int32_t>& s = FrameSeg[frame][level];
        return s.empty() ? 0 : s[0];
    };
    const int count = segments(floor);
    if (j < 1 || j > count) return whole();
    // The wall's stretch along the frame, segments laid end to end from 0.
    double x0 = 0;
    for (int k = 1; k < j; ++k) x0 += GetFrameSeg(frame, floor, k, 1);
    const double x1 = x0 + GetFrameSeg(frame, floor, j, 1);
    double from = 0, sum = 0;
    const int under = segments(floor - 1);
    for (int k = 1; k <= under; ++k) {
        const double to = from + GetFrameSeg(frame, floor - 1, k, 1);
        const int wall = GetFrameSeg(frame, floor - 1, k, 4);
        const double overlap = std::min(x1, to) - std::max(x0, from);
        // Has to advance before the continue, or the segments after a skipped one would be placed
        // too far left.
        from = to;
        if (GetFrameSeg(frame, floor - 1, k, 2) != 1 || wall <= 0 || overlap <= 1.0) continue;
        shares.emplace_back(wall, static_cast<float>(overlap));
        sum += overlap;
    }
    if (shares.empty()) return whole();
    // Dividing by the counted overlap makes the shares add up to 1 even when part of the wall
    // stands over no wall. sum is above 0 here, as an empty list has already returned.
    for (auto& [wall, share] : shares) share = static_cast<float>(share / sum);
    return shares;
}

// The frame's first coordinate on floor 0: the offset of a moved first node, otherwise 0.
int FramePos(int f) {
    return kv::Round(FramePosValue(f, 0, 0));
}

} // namespace kvw2
