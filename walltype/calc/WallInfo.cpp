// The wall information of a run: along every storey line of every frame the
// bearing walls and the wall beams, the segments of each line (FrameSeg) and
// the records of the walls and the wall beams.
//
// A storey line is a strip of one cell per millimetre; cell c stands for
// the millimetre from c to c + 1 along the frame, so a stretch from a to b
// holds the cells a .. b - 1 and its length is b - a.
#include "walltype/calc/TheCalc.h"

#include "platform/Text.h"
#include "platform/BinaryFile.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/Frames.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvw2 {

namespace {

// Wall kinds on a main beam (work record item 2).
constexpr int kWallNone = -1;
constexpr int kWallStrip = 3;    // a wall strip inside the beam
constexpr int kWallSillHang = 4; // sill and hanging walls
// Work record items.
constexpr int kWbWidth = 0, kWbDepth = 1, kWbKind = 2, kWbThick = 3, kWbA1 = 5, kWbB1 = 6, kWbC1 = 7, kWbD1 = 8;
// The first opening is A1 to D1 (distance from the beam's start, width, sill, height), the second
// A2 to D2. Kinds 3 and 4 reuse A1 and B1: for a strip they are its start and length, for sill and
// hanging walls the heights of the two walls.
constexpr int kWbA2 = 16, kWbB2 = 17, kWbC2 = 18, kWbD2 = 19, kWbEndL = 20, kWbEndR = 21, kWbJudge = 25,
              kWbBar = 26;
// Judgement of the wall: 1 never bearing, 2 always bearing.
constexpr int kJudgeNon = 1, kJudgeBearing = 2;
// Bearing rule: length at least 450 mm and length / height above 0.3.
constexpr int kMinBearingLen = 450;
constexpr double kMinLenRatio = 0.3;
// A clear height at or below this (mm) counts as none. The test comes before the division in
// Judge, so a zero or negative height never reaches the ratio.
constexpr double kNoHeight = 0.1;

// Check messages of this stage.
constexpr int kMsgNoBeamAbove = 111, kMsgNoWall = 112, kMsgCantiNoWall = 113, kMsgNoWallBelow = 114,
              kMsgEndFree = 115, kMsgToCross = 116, kMsgAsCanti = 131, kMsgCrossMutual = 132,
              kMsgOnWallBeam = 133, kMsgTwoOnBeam = 134, kMsgOnBeamCross = 135, kMsgOpening = 139, kMsgOpeningTall = 142,
              kMsgJudgedNon = 204, kMsgJudgedBearing = 205;

// Segment kinds.
constexpr int kSegWall = 1, kSegBeam = 0, kSegNone = -1;

// One millimetre of a storey line. Sill and height belong to the opening when open is set. The end
// distances sit on the first and last cell of a beam's wall, so they count only when a wall run
// really reaches that end.
struct Cell {
    int state = -1; // -1 nothing, -2 beam above only, 0 beam without wall, > 0 wall thickness
    int sill = 0, height = 0;
    bool open = false; // inside an opening
    int judge = 0;
    int endL = 0, endR = 0;
    bool div = false; // the line is cut before this cell
};

// One segment of a storey line (the eight words of a W99 record).
struct Segment {
    // A stretch of equal kind. wall, below and above are 1-based numbers, 0 meaning none. below is
    // filled on storey 0 alone, since higher up the beam underneath is already the above beam of
    // the storey line below.
    int len = 0, kind = kSegNone, thick = 0, wall = 0, below = 0, above = 0, fullLen = 0;
};

// The beam work record of a frame point's beam; null when the point starts
// none or its index lies outside BeamWork.
const WorkForBeam* BeamOf(const FrameNode& pt) {
    if (pt[kFpNode] == -1 || pt[kFpBeam] < 0) return nullptr;
    const auto b = static_cast<std::size_t>(pt[kFpBeam]);
    return b < BeamWork.size() ? &BeamWork[b] : nullptr;
}

// The end position of the beam starting at position p of level k.
int BeamEnd(int p, int k) {
    // The beam length item counts frame positions, not millimetres. A negative length is taken as
    // 0, and the result stays between p and the last position, so it can index FrameData directly.
    return std::clamp(p + std::max(FrameData[p][k][kFpBeamLen], 0), p, LastPosition());
}

// Whether a beam of level k covers coordinate x (starts at or before it
// and ends beyond it).
bool UpperCovers(int k, int x) {
    for (int p = 0; p <= LastPosition(); ++p) {
        const FrameNode& m = FrameData[p][k];
        if (!BeamOf(m)) continue;
        // The range is half open: a beam from 0 to 6000 covers 0 and 5999 but not 6000, where the
        // next beam takes over.
        if (m[kFpCoord] <= x && FrameData[BeamEnd(p, k)][k][kFpCoord] > x) return true;
    }
    return false;
}

// The last position reached by a beam of level k; -1 none.
int LastReached(int k) {
    int last = -1;
    for (int p = 0; p <= LastPosition(); ++p)
        if (BeamOf(FrameData[p][k])) last = std::max(last, BeamEnd(p, k));
    return last;
}

// Message location of frame f: dir 2 splits the frame index.
void Message(int code, int f, int floor, int position) {
    AddCheckMessage(code, 2, f, floor, position);
}

// Builds the wall information of all frames. Run drives the steps in order: StoreyLine fills the
// strip, Judge turns non-bearing runs into beam stretches, and Segments cuts and numbers the rest.
// BeamEnds and WallsOnBeams then work on the finished FrameSeg and records.
class TWallSearch {
public:
    explicit TWallSearch(TTheCalc& calc) : fCalc(calc) {}
    bool Run();

private:
    void StoreyLine(int f, int g, kv::TBinaryFile& w99);
    void AddFatal(int code, int f, int floor, int position) {
        Message(code, f, floor, position);
        fFatal = true;
    }
    // Applies set to the cells from .. to - 1. Both bounds are clamped to the line, so a stretch
    // that is reversed or lies outside it changes nothing.
    void Fill(int from, int to, auto&& set) {
        from = std::clamp(from, 0, fLen);
        to = std::clamp(to, 0, fLen);
        for (int c = from; c < to; ++c) set(fStrip[static_cast<std::size_t>(c)]);
    }
    void Judge(int f, int g);
    std::vector<Segment> Segments(int upper);
    void BeamEnds();
    void WallsOnBeams();

    TTheCalc& fCalc;
    bool fFatal = false;
    int fLen = 0;
    std::vector<Cell> fStrip;
    std::vector<Segment> fBelow; // the storey line below, for the 114 rule
    // Indexed by wall number. It carries the seventh word of the W99 records over to wall item 15,
    // because FrameSeg keeps just the first six.
    std::vector<int> fFullLen;   // per wall its length with the end distances
    std::array<int, kFrameCount> fLoaded{};
};

// Storey g lies between beam level g (below) and level g + 1 (above). The method paints the strip
// from the beams of both levels, judges it, numbers walls and wall beams and appends the line to
// W99.
void TWallSearch::StoreyLine(int f, int g, kv::TBinaryFile& w99) {
    const int t = LastReached(g + 1), u = LastReached(g);
    if (t < 0 && u < 0) {
        // An empty line still writes its count, because Run reads back one count per storey of
        // each loaded frame and would otherwise lose its place.
        w99.WriteInt32(0);
        fBelow.clear();
        return;
    }
    const int ct = t >= 0 ? FrameData[t][g + 1][kFpCoord] : 0;
    const int cu = u >= 0 ? FrameData[u][g][kFpCoord] : 0;
    // The line runs to the farther of the two reaches, while upper marks how far the level above
    // goes. With the upper level ending at 8000 and the lower at 9000, fLen is 9000 and upper
    // 8000, and Segments forms no wall in the last 1000 mm.
    fLen = std::max(0, t >= 0 && u >= 0 ? std::max(ct, cu) : (t >= 0 ? ct : cu));
    const int upper = std::clamp(t >= 0 ? ct : cu, 0, fLen);
    // One cell more than the length, so that a point lying exactly at fLen can still be indexed
    // below.
    fStrip.assign(static_cast<std::size_t>(fLen) + 1, Cell{});

    for (int i = 0; i <= LastPosition(); ++i) {
        const FrameNode& up = FrameData[i][g + 1];
        const FrameNode& pt = FrameData[i][g];
        const int w = std::clamp(pt[kFpNode] != -1 ? pt[kFpCoord] : up[kFpCoord], 0, fLen);
        // A cut mark must outlive the painting, so the fills below that replace a whole cell copy
        // c.div into the new one.
        if (up[kFpSupport] == 1 && up[kFpNode] != -1) fStrip[static_cast<std::size_t>(w)].div = true;
        const WorkForBeam* bw = BeamOf(pt);
        if (!bw) {
            // A beam above with nothing below from here to its end.
            for (int p = 0; p <= i; ++p) {
                const FrameNode& m = FrameData[p][g + 1];
                if (!BeamOf(m) || BeamEnd(p, g + 1) <= i) continue;
                // UpperCovers is asked about level g here: a beam that started earlier on the
                // lower level already spans this point, so the stretch is not free. The answer
                // does not depend on p, hence the break.
                if (UpperCovers(g, w)) break;
                // Cells that already have a state are left alone, and a lower beam starting
                // farther along paints over the -2 when its turn comes.
                Fill(w, FrameData[BeamEnd(p, g + 1)][g + 1][kFpCoord], [](Cell& c) {
                    if (c.state == -1) c.state = -2;
                });
            }
            continue;
        }
        const int e = BeamEnd(i, g);
        const int beamLen = FrameData[e][g][kFpCoord] - pt[kFpCoord];
        const int we = std::clamp(FrameData[e][g][kFpCoord], w, fLen);
        const auto& d = bw->Data;
        const int kind = d[kWbKind], thick = d[kWbThick], judge = d[kWbJudge];
        const bool canti = pt[kFpCanti] != 0;
        if (thick >= 1 && kind != kWallNone && !canti) {
            if (judge == kJudgeNon) Message(kMsgJudgedNon, f, g, i);
            if (judge == kJudgeBearing) Message(kMsgJudgedBearing, f, g, i);
        }
        if (canti || kind < 0 || thick < 1 || judge == kJudgeNon) {
            // A beam without a usable wall leaves wall-less beam cells. On storey 0 it does so
            // even with nothing above, because those stretches become foundation wall beams.
            // Higher up it needs a beam above its start, otherwise the cells keep their state.
            if (g == 0 || UpperCovers(g + 1, w))
                Fill(w, we, [](Cell& c) { c = Cell{0, 0, 0, false, 0, 0, 0, c.div}; });
            continue;
        }
        const bool upperHere = UpperCovers(g + 1, w);
        bool cut = false, beyond = false, tall = false;
        // An opening whose top lies above the storey cuts the beam over it.
        const int storey = kv::Round(FrameMeanLevel(g, static_cast<float>(pt[kFpCoord])));
        // Marks a .. a + b from the beam's start as opening. The thickness stays in state, so the
        // cells still read as wall with a hole. With w 2000, a 1000 and b 900 the cells 3000 to
        // 3899 are marked. A top exactly at the storey height is accepted.
        auto opening = [&](int a, int b, int sill, int height) {
            if (a + b > beamLen) beyond = true;
            if (sill + height > storey) tall = true;
            if (w + a + b > fLen) cut = true;
            Fill(w + a, w + a + b, [&](Cell& c) {
                c.open = true;
                c.sill = sill;
                c.height = height;
            });
        };
        switch (kind) {
        case kWallStrip:
            // The whole beam is first cleared to wall-less cells, then the strip is laid in and
            // clipped at the beam's end. The strip's cells carry no end distances, so its judged
            // length is its own length.
            Fill(w, we, [](Cell& c) { c = Cell{0, 0, 0, false, 0, 0, 0, c.div}; });
            Fill(w + d[kWbA1], std::min(w + d[kWbA1] + d[kWbB1], we), [&](Cell& c) {
                c.state = thick;
                c.judge = judge;
            });
            break;
        case kWallSillHang: {
            const int x = pt[kFpCoord];
            const int idx = FindFrameMember(g + 1, static_cast<float>(x), false);
            const int depth =
                idx >= 0 && static_cast<std::size_t>(idx) < BeamWork.size() ? BeamWork[static_cast<std::size_t>(idx)].Data[kWbDepth] : 0;
            // The clear height left between sill and hanging wall: with a storey of 2800, an upper
            // beam 500 deep, a hanging wall of 400 and a sill of 900 it is 1000. An index outside
            // BeamWork gives depth 0.
            const int h = kv::Round(FrameMeanLevel(g, static_cast<float>(x))) - depth - d[kWbB1] - d[kWbA1];
            // The full length is opening, so no bearing wall arises here. The cells still serve
            // Judge as the opening beside a neighbouring wall.
            Fill(w, we, [&](Cell& c) {
                c = Cell{thick, d[kWbA1], h, true, judge, 0, 0, c.div};
            });
            break;
        }
        default:
            // The fill replaces whole cells, so the end distances and openings have to be set
            // after it.
            Fill(w, we, [&](Cell& c) { c = Cell{thick, 0, 0, false, judge, 0, 0, c.div}; });
            // On a stretch of no length the cell we - 1 would lie before the beam, or before the
            // strip when w is 0.
            if (we > w) {
                fStrip[static_cast<std::size_t>(w)].endL = d[kWbEndL];
                fStrip[static_cast<std::size_t>(we - 1)].endR = d[kWbEndR];
            }
            if (kind == 1 || kind == 2) opening(d[kWbA1], d[kWbB1], d[kWbC1], d[kWbD1]);
            if (kind == 2) opening(d[kWbA2], d[kWbB2], d[kWbC2], d[kWbD2]);
            break;
        }
        if (!upperHere) AddFatal(kMsgNoBeamAbove, f, g, i);
        if (cut || beyond) Message(kMsgOpening, f, g, i);
        if (tall) AddFatal(kMsgOpeningTall, f, g, i);
    }

    // Judge has to run before Segments: it resets non-bearing runs to state 0, and Segments would
    // otherwise give them wall numbers. It also needs fBelow still holding the line of the storey
    // underneath.
    Judge(f, g);
    std::vector<Segment> segs = Segments(upper);
    // Wall beams: under the wall-less stretches of storey 0, then above
    // every stretch without a wall that has a beam above its start.
    if (g == 0)
        for (Segment& s : segs)
            if (s.kind == kSegBeam) s.below = ++nWallBeam;
    // x is the start of the current segment. A stretch with nothing in it also becomes a beam
    // segment when a beam is found above its start, so the kind can change here after the
    // foundation beams were numbered.
    int x = 0;
    for (Segment& s : segs) {
        if (s.kind != kSegWall && FindFrameMember(g + 1, static_cast<float>(x), false) >= 0) {
            s.above = ++nWallBeam;
            s.kind = kSegBeam;
        }
        x += s.len;
    }
    fCalc.MaxZone = std::max<int32_t>(fCalc.MaxZone, static_cast<int32_t>(segs.size()));
    w99.WriteInt32(static_cast<int32_t>(segs.size()));
    for (const Segment& s : segs) {
        // The order is fixed by Run, which copies the first six words into segment items 1 to 6
        // and takes the seventh as the full length. The eighth pads the record.
        w99.WriteInt32(s.len);
        w99.WriteInt32(s.kind);
        w99.WriteInt32(s.thick);
        w99.WriteInt32(s.wall);
        w99.WriteInt32(s.below);
        w99.WriteInt32(s.above);
        w99.WriteInt32(s.fullLen);
        w99.WriteInt32(0);
    }
    // Handed on last, since the line becomes the one below for the next storey, which Run
    // processes right after this.
    fBelow = std::move(segs);
}

// Bearing judgement of the runs of wall cells.
void TWallSearch::Judge(int f, int g) {
    // Openings split a wall into separate runs: a cell counts as solid only when it has a
    // thickness and is not open.
    auto wallCell = [&](int c) {
        const Cell& x = fStrip[static_cast<std::size_t>(c)];
        return x.state > 0 && !x.open;
    };
    auto openingAt = [&](int c) -> const Cell* {
        if (c < 0 || c >= fLen) return nullptr;
        const Cell& x = fStrip[static_cast<std::size_t>(c)];
        return x.state > 0 && x.open ? &x : nullptr;
    };
    int c = 0;
    while (c < fLen) {
        if (!wallCell(c)) {
            ++c;
            continue;
        }
        const int first = c;
        while (c < fLen && wallCell(c)) ++c;
        const int last = c - 1;
        const Cell& a = fStrip[static_cast<std::size_t>(first)];
        // The judged length includes the end distances: a run of 400 mm with endL 60 and endR 0
        // counts as 460 and passes the 450 mm limit.
        const int lw = (c - first) + a.endL + fStrip[static_cast<std::size_t>(last)].endR;
        const Cell* left = openingAt(first - 1);
        const Cell* right = openingAt(c);
        double h = 0;
        if (left && right) {
            // Between two openings the height is what both share. Openings from 900 to 2100 and
            // from 0 to 1800 share 900 to 1800, so h is 900. When they do not overlap, the
            // difference is zero or negative and the wall fails the height test.
            const int top = std::min(left->sill + left->height, right->sill + right->height);
            const int bottom = std::max(left->sill, right->sill);
            const bool inside = (left->sill >= right->sill && left->sill + left->height <= right->sill + right->height) ||
                                (right->sill >= left->sill && right->sill + right->height <= left->sill + left->height);
            h = inside ? std::min(left->height, right->height) : top - bottom;
        } else if (left || right) {
            h = (left ? left : right)->height;
        } else {
            // With no opening on either side the wall is measured against the full storey height
            // at its start.
            h = FrameMeanLevel(g, static_cast<float>(first));
        }
        // The judgement of the first cell speaks for the whole run, even if the run goes on over
        // the next beam. Otherwise both limits must hold: 600 mm beside a height of 2000 gives
        // exactly 0.3 and is not bearing, 601 mm is.
        bool bearing = a.judge == kJudgeBearing ||
                       (lw >= kMinBearingLen && h > kNoHeight && lw / h > kMinLenRatio);
        // This rule also overrules a wall judged always bearing. It compares the run's midpoint
        // with the wall segments of the line below, both ends included. Storey 0 is exempt, having
        // no storey underneath.
        if (bearing && g > 0 && GlobalOpt[kOptWallBelow] == 1) {
            const double mid = (first + c) / 2.0;
            double from = 0;
            bool over = false;
            for (const Segment& s : fBelow) {
                if (mid >= from && mid <= from + s.len && s.kind == kSegWall) over = true;
                from += s.len;
            }
            if (!over) {
                bearing = false;
                Message(kMsgNoWallBelow, f, g, FindFramePos(g, static_cast<float>(mid)));
            }
        }
        if (!bearing)
            for (int k = first; k < c; ++k) fStrip[static_cast<std::size_t>(k)].state = 0;
    }
}

// Cuts the painted line into segments and hands out wall numbers, which run on over storeys and
// frames. Up to upper a change of kind or a cut mark ends a segment. Beyond it the state alone
// decides and no wall is formed.
std::vector<Segment> TWallSearch::Segments(int upper) {
    auto kindOf = [&](const Cell& x) {
        if (x.state > 0) return x.open ? kSegBeam : kSegWall;
        if (x.state == 0) return kSegBeam;
        return x.state; // -1 nothing, -2 a beam above only; both written as -1
    };
    std::vector<Segment> segs;
    int from = 0;
    while (from < fLen) {
        const Cell& a = fStrip[static_cast<std::size_t>(from)];
        int to = from + 1;
        if (from < upper) {
            const int kind = kindOf(a);
            // The cut mark is tested from the second cell on, so a segment may begin at a marked
            // cell but never runs across one.
            while (to < upper && kindOf(fStrip[static_cast<std::size_t>(to)]) == kind &&
                   !fStrip[static_cast<std::size_t>(to)].div)
                ++to;
            Segment s;
            s.len = to - from;
            s.kind = kind < 0 ? kSegNone : kind;
            if (kind == kSegWall) {
                // The kind alone ends a wall segment, not a change of thickness, so the thickness
                // of the first cell stands for the whole wall.
                s.thick = a.state;
                s.wall = ++nWallCol;
            }
            s.fullLen = s.len + a.endL + fStrip[static_cast<std::size_t>(to - 1)].endR;
            segs.push_back(s);
        } else {
            while (to < fLen && fStrip[static_cast<std::size_t>(to)].state == a.state) ++to;
            Segment s;
            s.len = to - from;
            s.kind = a.state == 0 ? kSegBeam : kSegNone;
            segs.push_back(s);
        }
        from = to;
    }
    return segs;
}

bool TWallSearch::Run() {
    // The counters start again at 0 because the segment numbers come from incrementing them and
    // must begin at 1 in each run.
    fCalc.MaxZone = 0;
    nWallBeam = nWallCol = nWallColMain = 0;
    const int top = TopFloor();
    const int frames = std::min(JikuKaiNum[0] + JikuKaiNum[1] + 2, kFrameCount);
    const QString w99Name = WorkFileName(99);
    // W99 goes on every path out.
    struct Remove {
        // The destructor removes the file also when an exception leaves Run. It is declared ahead
        // of the blocks that use W99, so their file objects are gone by then.
        QString name;
        ~Remove() {
            if (!QFile::remove(name) && QFileInfo(name).isDir()) QDir().rmdir(name);
        }
    } remove{w99Name};

    // Steps 1 to 8: the storey lines into W99.
    {
        kv::TBinaryFile w99(kv::TIOCheck::Raise);
        w99.Create(w99Name);
        for (int f = 0; f < frames; ++f) {
            fLoaded[static_cast<std::size_t>(f)] = LoadFrame(f);
            if (!fLoaded[static_cast<std::size_t>(f)]) continue;
            LoadFrameRslt();
            fBelow.clear();
            // Storeys go from the bottom up, because the rule on walls below reads the line just
            // finished.
            for (int g = 0; g < top; ++g) StoreyLine(f, g, w99);
        }
        // A failed close is raised as an error, since the lines are read back from this file at
        // once.
        if (!w99.Close()) throw kv::EInOutError(w99.IOResult(), w99.IOErrorText(), w99Name);
    }
    // Step 9: FrameSeg from W99.
    const std::size_t width = 6 * static_cast<std::size_t>(fCalc.MaxZone) + 2;
    for (auto& frame : FrameSeg)
        for (auto& level : frame) level.clear();
    for (int f = 0; f < frames; ++f)
        for (int k = 0; k <= top; ++k) FrameSeg[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)].assign(width, 0);
    // Index of the last word of a line. With MaxZone 5 a line has 32 words: the count, 30 words of
    // segments and one to spare, so this is 31.
    nFrameSegMax = static_cast<int32_t>(width) - 1;
    fFullLen.assign(static_cast<std::size_t>(nWallCol) + 1, 0);
    {
        kv::TBinaryFile w99(kv::TIOCheck::Raise);
        w99.OpenRead(w99Name);
        for (int f = 0; f < frames; ++f) {
            if (!fLoaded[static_cast<std::size_t>(f)]) continue;
            for (int g = 0; g < top; ++g) {
                const int c = w99.ReadInt32();
                // The count must fit the width allotted above, otherwise the writes into seg would
                // run past its end. It is therefore checked before any record is read.
                if (c < 0 || c > fCalc.MaxZone) throw kv::EInOutError(100, QStringLiteral("W99"), w99Name);
                // Storey g is stored under level g + 1, the level of the beams on top of it, so
                // item 6 of a segment names a wall beam of the line's own level.
                auto& seg = FrameSeg[static_cast<std::size_t>(f)][static_cast<std::size_t>(g + 1)];
                seg[0] = c;
                for (int j = 0; j < c; ++j) {
                    std::array<int32_t, 8> r{};
                    w99.ReadInt32s(r);
                    for (int k = 0; k < 6; ++k) seg[static_cast<std::size_t>(6 * j + 1 + k)] = r[static_cast<std::size_t>(k)];
                    if (r[1] == kSegWall && r[3] > 0 && static_cast<std::size_t>(r[3]) < fFullLen.size())
                        fFullLen[static_cast<std::size_t>(r[3])] = r[6];
                }
                // Level 0 starts as a copy of the lowest storey line and is turned into the
                // foundation line in step 11.
                if (g == 0) FrameSeg[static_cast<std::size_t>(f)][0] = seg;
            }
        }
        w99.Close();
    }

    // Step 10.
    if (nWallCol == 0) AddFatal(kMsgNoWall, -1, -1, -1);

    // Step 11: the foundation line.
    nWallColMain = nWallCol;
    for (int f = 0; f < frames; ++f) {
        if (FrameNo[static_cast<std::size_t>(f)] <= 0 || top < 1) continue;
        auto& l0 = FrameSeg[static_cast<std::size_t>(f)][0];
        const auto& l1 = FrameSeg[static_cast<std::size_t>(f)][1];
        const int c = l0.empty() ? 0 : l0[0];
        for (int j = 0; j < c; ++j) {
            // On the foundation line item 6 takes the foundation beam from item 5 of level 1, so
            // readers find a line's own beam in the same item everywhere. Walls get fresh numbers
            // above nWallColMain, which sets them apart from storey walls.
            l0[static_cast<std::size_t>(6 * j + 6)] = l1[static_cast<std::size_t>(6 * j + 5)];
            if (l0[static_cast<std::size_t>(6 * j + 2)] == kSegWall) l0[static_cast<std::size_t>(6 * j + 4)] = ++nWallCol;
        }
    }

    // Step 12.
    WallBeamData.assign(static_cast<std::size_t>(nWallBeam) + 1, TWallBeam{});
    // Sized after step 11, so the foundation walls have records too. Numbers start at 1, hence one
    // entry more.
    WallColData.assign(static_cast<std::size_t>(nWallCol) + 1, TWallCol{});

    // Steps 13 and 14: the records.
    for (int f = 0; f < frames; ++f) {
        if (!fLoaded[static_cast<std::size_t>(f)]) continue;
        // The lookups below take no frame number and work on the loaded frame, so it is loaded
        // again before its records are made.
        LoadFrame(f);
        LoadFrameRslt();
        for (int g = 0; g <= top; ++g) {
            const auto& s = FrameSeg[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)];
            const int c = s.empty() ? 0 : s[0];
            auto item = [&](int j, int k) { return s[static_cast<std::size_t>(6 * (j - 1) + k)]; };
            int x = 0;
            for (int j = 1; j <= c; ++j) {
                const int len = item(j, 1);
                if (item(j, 2) == kSegWall && item(j, 4) > 0 && item(j, 4) <= nWallCol) {
                    const int wall = item(j, 4);
                    WallColItem(wall, 0) = item(j, 3);
                    WallColItem(wall, 1) = len;
                    // Foundation walls (g 0) get just thickness and length. A wall of level g
                    // stands in storey g - 1, which is why height and bar data are looked up one
                    // level down.
                    if (g > 0) {
                        WallColItem(wall, 2) = kv::Round(FrameMeanLevel(g - 1, static_cast<float>(x)));
                        const int b = FindFrameMember(g - 1, static_cast<float>(x), false);
                        if (b >= 0 && static_cast<std::size_t>(b) < BeamWork.size())
                            WallColItem(wall, 3) = BeamWork[static_cast<std::size_t>(b)].Data[kWbBar];
                        WallColItem(wall, 15) = fFullLen[static_cast<std::size_t>(wall)];
                    }
                }
                if (item(j, 2) == kSegBeam && item(j, 6) > 0 && item(j, 6) <= nWallBeam) {
                    const int wb = item(j, 6);
                    const int b = FindFrameMember(g, static_cast<float>(x), false);
                    int start = FindFramePos(g, static_cast<float>(x));
                    while (start > 0 && FrameData[start][g][kFpNode] == -1) --start;
                    int at = -1;
                    for (int p = 0; p <= LastPosition(); ++p)
                        if (b >= 0 && FrameData[p][g][kFpNode] != -1 && FrameData[p][g][kFpBeam] == b) at = p;
                    if (b >= 0 && static_cast<std::size_t>(b) < BeamWork.size()) {
                        WallBeamItem(wb, 0) = BeamWork[static_cast<std::size_t>(b)].Data[kWbWidth];
                        WallBeamItem(wb, 1) = BeamWork[static_cast<std::size_t>(b)].Data[kWbDepth];
                    }
                    WallBeamItem(wb, 2) = len;
                    if (at >= 0) {
                        WallBeamItem(wb, 3) = FrameData[at][g][kFpBeamNo];
                        WallBeamItem(wb, 4) = FrameData[at][g][kFpCanti];
                    }
                    WallBeamItem(wb, 5) = std::max(start, 0);
                    WallBeamItem(wb, 6) = std::max(FindFramePos(g, static_cast<float>(x + len)), 0);
                    WallBeamItem(wb, 25) = g;
                    // The span reaches to the middle of the walls on both sides, halves rounded
                    // down: a beam of 2000 between walls of 1001 and 800 gets 2000 + 500 + 400 =
                    // 2900.
                    int span = len;
                    if (j > 1 && item(j - 1, 2) == kSegWall) {
                        WallBeamItem(wb, 7) = item(j - 1, 4);
                        span += item(j - 1, 1) / 2;
                    }
                    if (j < c && item(j + 1, 2) == kSegWall) {
                        WallBeamItem(wb, 8) = item(j + 1, 4);
                        span += item(j + 1, 1) / 2;
                    }
                    WallBeamItem(wb, 15) = span;
                    // Cantilever code 1 needs its wall on the left (item 7), code 2 on the right
                    // (item 8). Without that wall the run is fatal.
                    const int canti = WallBeamItem(wb, 4);
                    if ((canti == 1 && WallBeamItem(wb, 7) == 0) || (canti == 2 && WallBeamItem(wb, 8) == 0))
                        AddFatal(kMsgCantiNoWall, f, g, std::max(start, 0));
                }
                x += len;
            }
        }
    }

    // BeamEnds goes first, because WallsOnBeams reads the crossing-beam items 11 and 12 that it
    // fills.
    BeamEnds();
    WallsOnBeams();
    return !fFatal;
}

// Step 15: the ends of the wall beams without a wall.
void TWallSearch::BeamEnds() {
    const int top = TopFloor(), ny = LastAxis(1);
    const int frames = std::min(JikuKaiNum[0] + JikuKaiNum[1] + 2, kFrameCount);
    for (int f = 0; f < frames; ++f) {
        if (FrameNo[static_cast<std::size_t>(f)] <= 0) continue;
        const bool yFrame = f > ny;
        const int last = yFrame ? ny : JikuKaiNum[0];
        for (int g = 0; g <= top; ++g) {
            const auto& s = FrameSeg[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)];
            const int c = s.empty() ? 0 : s[0];
            int x = 0;
            for (int j = 1; j <= c; ++j) {
                const int len = s[static_cast<std::size_t>(6 * (j - 1) + 1)];
                const int kind = s[static_cast<std::size_t>(6 * (j - 1) + 2)];
                const int wb = s[static_cast<std::size_t>(6 * (j - 1) + 6)];
                const int from = x;
                x += len;
                if (kind != kSegBeam || wb <= 0 || wb > nWallBeam) continue;
                // Cantilevers are settled already, and a beam with walls at both ends needs no
                // support from a crossing frame.
                if (WallBeamItem(wb, 4) != 0) continue;
                if (WallBeamItem(wb, 7) != 0 && WallBeamItem(wb, 8) != 0) continue;
                // t counts the ends that find no support at all, u the ends that rest on a
                // crossing wall beam.
                int t = 0, u = 0;
                std::array<bool, 2> nothing{false, false};
                for (int side = 0; side < 2; ++side) {
                    if (WallBeamItem(wb, 7 + side) != 0) continue;
                    const int coord = side == 0 ? from : from + len;
                    const int p = std::clamp(FindFrameAxis(f, 0, static_cast<float>(coord)), 0, std::max(last, 0));
                    int cross = -1;
                    float xc = 0;
                    if (std::fabs(FramePosValue(f, p, 0) - static_cast<float>(coord)) <= 1.0f) {
                        // Frames up to ny run in one direction, the later ones in the other. With
                        // ny 3, position 2 of frame 1 meets frame 6, and on frame 6 the crossing
                        // point is axis 1.
                        cross = yFrame ? p : ny + 1 + p;
                        xc = FramePosValue(cross, yFrame ? f - ny - 1 : f, 0);
                    }
                    if (cross < 0 || cross >= kFrameCount || FrameNo[static_cast<std::size_t>(cross)] <= 0) {
                        nothing[static_cast<std::size_t>(side)] = true;
                        ++t;
                        continue;
                    }
                    // A crossing wall is preferred to a crossing beam at the same point. The wall
                    // goes into items 9 and 10 (left, right), a beam into 11 and 12 with the
                    // offset along it in 13 and 14.
                    if (const int wall = FindFrameSegId(cross, g, xc, kSegWall); wall > 0) {
                        WallBeamItem(wb, 9 + side) = wall;
                    } else if (const int other = FindFrameSegId(cross, g, xc, kSegBeam); other > 0 && other <= nWallBeam) {
                        WallBeamItem(wb, 11 + side) = other;
                        WallBeamItem(wb, 13 + side) = kv::Round(FrameSegOffset(cross, g, xc));
                        ++u;
                    } else {
                        nothing[static_cast<std::size_t>(side)] = true;
                        ++t;
                    }
                }
                const int floor = std::max(g - 1, 0);
                const int pos = WallBeamItem(wb, 5);
                const bool heldL = WallBeamItem(wb, 7) != 0 || WallBeamItem(wb, 9) != 0;
                const bool heldR = WallBeamItem(wb, 8) != 0 || WallBeamItem(wb, 10) != 0;
                if (t > 0) {
                    // One end held by a wall and the other free makes the beam a cantilever, with
                    // a message only. If both ends are free, or the other end merely rests on a
                    // crossing beam, the run is fatal.
                    if (heldL && nothing[1] && !nothing[0]) {
                        WallBeamItem(wb, 4) = 1;
                        Message(kMsgAsCanti, f, floor, pos);
                    } else if (heldR && nothing[0] && !nothing[1]) {
                        WallBeamItem(wb, 4) = 2;
                        Message(kMsgAsCanti, f, floor, pos);
                    } else {
                        AddFatal(kMsgEndFree, f, floor, pos);
                    }
                } else if (u > 0) {
                    Message(kMsgToCross, f, floor, pos);
                    // Frames up to ny come first in the loop, so their items 11 and 12 are
                    // complete when the crossing frames arrive. Testing from this side alone finds
                    // each mutual pair without reporting it from both beams.
                    if (!yFrame) continue;
                    bool mutual = false;
                    for (int side = 0; side < 2; ++side) {
                        const int other = WallBeamItem(wb, 11 + side);
                        if (other <= 0) continue;
                        for (int os = 0; os < 2; ++os)
                            if (WallBeamItem(other, 11 + os) == wb) {
                                // Two beams that each name the other as support are marked on both
                                // records, at the end concerned (items 21 and 22).
                                WallBeamItem(wb, 21 + side) = 1;
                                WallBeamItem(other, 21 + os) = 1;
                                mutual = true;
                            }
                    }
                    if (mutual) Message(kMsgCrossMutual, f, floor, pos);
                }
            }
        }
    }
}

// Step 16: the walls that stand on wall beams.
void TWallSearch::WallsOnBeams() {
    const int top = TopFloor();
    const int frames = std::min(JikuKaiNum[0] + JikuKaiNum[1] + 2, kFrameCount);
    for (int f = 0; f < frames; ++f) {
        if (FrameNo[static_cast<std::size_t>(f)] <= 0 || !fLoaded[static_cast<std::size_t>(f)]) continue;
        LoadFrame(f);
        for (int g = 1; g <= top; ++g) {
            const auto& s = FrameSeg[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)];
            const int c = s.empty() ? 0 : s[0];
            int x = 0;
            for (int j = 1; j <= c; ++j) {
                const int len = s[static_cast<std::size_t>(6 * (j - 1) + 1)];
                const int kind = s[static_cast<std::size_t>(6 * (j - 1) + 2)];
                const int wall = s[static_cast<std::size_t>(6 * (j - 1) + 4)];
                // The midpoint decides what a wall stands on: a wall from 3000 with length 1000 is
                // looked up at 3500 on the line below.
                const float mid = static_cast<float>(x) + static_cast<float>(len) / 2.0f;
                x += len;
                if (kind != kSegWall || wall <= 0 || wall > nWallCol) continue;
                const int below = FindFrameSegId(f, g - 1, mid, kSegWall);
                WallColItem(wall, 4) = below;
                // Walls of level 1 look down on the foundation line and are not linked to a beam,
                // even when no wall is found there.
                if (below > 0 || g <= 1) continue;
                const int wb = FindFrameSegId(f, g - 1, mid, kSegBeam);
                if (wb <= 0 || wb > nWallBeam) continue;
                const int pos = FindFramePos(g - 1, mid);
                WallColItem(wall, 14) = wb;
                Message(kMsgOnWallBeam, f, g - 1, pos);
                // The record has room for one standing wall, so a second one is fatal. Item 23
                // then names the later wall.
                if (WallBeamItem(wb, 23) > 0) AddFatal(kMsgTwoOnBeam, f, g - 1, pos);
                WallBeamItem(wb, 23) = wall;
                WallBeamItem(wb, 24) = kv::Round(FrameSegOffset(f, g - 1, mid));
                if (WallBeamItem(wb, 11) > 0 || WallBeamItem(wb, 12) > 0) Message(kMsgOnBeamCross, f, g - 1, pos);
            }
        }
    }
}

} // namespace

// The search object lives for this call alone. Its results stay in FrameSeg, WallColData,
// WallBeamData and the counters, and trouble with W99 leaves as an exception, not as false.
bool TTheCalc::MakeWallInfo() {
    TWallSearch search(*this);
    return search.Run();
}

} // namespace kvw2
