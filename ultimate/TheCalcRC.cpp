/*
 * Works out the ultimate strengths, cracking values and stiffness ratios of reinforced concrete
 * and SRC girders and of shear walls, and writes them back to their records. CalcMat opens the
 * work files and takes one frame at a time: node offsets and flags are loaded first, then columns
 * are computed, then girders. A girder entry that stands for a shear wall goes through
 * CalcWallPanel, any other concrete girder through GirderValues, which picks the formulas with or
 * without attached walls. Both use the node tables FOffset and FFlag, which hold one frame and are
 * refilled for the next. Lengths are in cm, stresses mostly in 0.1 N/mm2 and final moments in kN
 * m.
 */
#include "ultimate/TheCalcRC.h"

#include "model/CheckMessages.h"
#include "model/Queries.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WallAxialForce.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/WallSection.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// Girder Data items.
constexpr int kKind = 0; // 0 RC, 1 steel, 2 SRC
constexpr int kSteel = 1;
constexpr int kSRC = 2;
constexpr int kWallKind = 2;
constexpr int kWallThick = 3;
constexpr int kBrace = 9;
constexpr int kWallNumber = 10;
constexpr int kBraceSection = 11;
constexpr int kWallSpan = 12;
constexpr int kBraceSpan = 13;
constexpr int kOnWall = 14;
constexpr int kSlabSides = 15;
constexpr int kFlangeWidth = 16;
constexpr int kDirectMu = 18;
constexpr int kDirectRank = 19;
constexpr int kWidth = 26;
constexpr int kDepth = 27;
constexpr int kMainBar = 28;
constexpr int kTieBar = 29;
constexpr int kEndSetRule = 39;
constexpr int kFc = 40;
constexpr int kUnitWeight = 41;
constexpr int kComputed = 51;
// Set to -1 when the calculation of a concrete entry starts, and back to 0 when an entry marked as
// a wall turns out to have no wall panel.
constexpr int kCrackMarks = 52;   // 52, 53 end i; 54, 55 end j
constexpr int kWallFlexMark = 56; // wall model codes: flexure, shear, axial
constexpr int kWallShearMark = 58;
constexpr int kWallAxialMark = 70;
constexpr int kWallFc = 50; // wall entry: the wall's Fc, read by its rank
// Wall entry Rslt 22..25: the long-term case of the stress stage (a wall
// element's edge moments, shear and axial force, or the axial and horizontal
// forces of the two diagonals that replace the wall).
constexpr int kWallLongResults = 22;

// Rslt of a wall entry: the reduction factor for openings.
constexpr int kWallReduction = 14;

// DataSRC of a girder.
constexpr int kSrcGrade = 10;

// Check messages.
constexpr int kMsgNoBraceSection = 1103;
constexpr int kMsgNoWallBars = 1107;
constexpr int kMsgNoWallPanelBars = 1109;
constexpr int kMsgWallNoFlexure = 1119;
constexpr int kMsgWallNoShear = 1120;
constexpr int kMsgNoFlexure = 1112;
constexpr int kMsgNoShear = 1113;
constexpr int kMsgDirectMu = 1160;
constexpr int kMsgDirectRank = 1161;

// Strengths below this count as missing and raise a message; it avoids comparing a float with
// exact 0.
constexpr float kNoValue = 0.1f;

[[noreturn]] void BadRecord() {
    // For entries whose spans or numbers contradict the frame grid. Going on would index outside
    // the frame or write to a wrong place.
    workfile::BadNumber(WorkFileName(kW61ExBeam));
}

double Sq(double v) {
    // The parameter is double, so float dimensions are squared in double precision.
    return v * v;
}

} // namespace

// ---------------------------------------------------------------------------
// Frame of one call
// ---------------------------------------------------------------------------

int TTheCalcRC::CalcMat(int nDir, int nLoad, int nCount) {
    // One call handles one direction and one loading sign. The work files stay open over all
    // frames and are closed at the end, where a failed write still shows up.
    BeginCall(nDir, nLoad, nCount);
    const bool dirY = FDir == 1;
    for (int frame = FirstFrame(dirY); frame <= LastFrame(dirY); ++frame) {
        if (frame < 0 || frame >= kFrameCount) continue;
        // With method 0 a frame with a selection value above 0 is left out; other methods take all
        // frames of the direction.
        if (AddCond[kAddMethod] == 0 && ExFrameSel[static_cast<size_t>(frame)] > 0) continue;
        if (LoadFrame(frame) == 0) continue;
        CalcLoadedFrame(frame);
    }
    EndCall();
    return 0;
}

void TTheCalcRC::BeginCall(int nDir, int nLoad, int nCount) {
    // Anything but 1 counts as 0, so FDir and FLoad can be used as indexes and in offsets such as
    // 9 * FDir.
    FDir = nDir == 1 ? 1 : 0;
    FLoad = nLoad == 1 ? 1 : 0;
    FCount = nCount;
    // A percentage: 110 raises the yield strength of the steel by the factor 1.1.
    StrengthIncrease = AddCond[kAddSteelIncrease] * 0.01f;
    // Floors run from 0 to Top() inclusive. FLevels is the row length of both node tables, so it
    // must be set before they are sized.
    FLevels = pushmodel::Top() + 1;
    FOffset.assign(size_t(kMaxAxis) * size_t(FLevels), TNodeOffset{});
    FFlag.assign(size_t(kMaxAxis) * size_t(FLevels), TNodeFlag{});

    // Set before opening, so that a failed open raises as well as a failed read.
    for (kv::TBinaryFile* f : {&FW61, &FW62, &FW10}) f->SetCheck(kv::TIOCheck::Raise);
    FW61.OpenUpdate(WorkFileName(kW61ExBeam));
    FW62.OpenUpdate(WorkFileName(kW62ExColumn));
    FW10.OpenRead(WorkFileName(kW10RigidZone));

    // Slab thickness of every floor the push-over takes (cm).
    FSlabThick.fill(0.0f);
    // Floors below nExStep keep thickness 0, which the girder formulas treat as no slab.
    for (int k = std::max(0, nExStep); k < FLevels; ++k) {
        kv::TBinaryFile f;
        f.OpenRead(FloorFileName(k));
        f.Seek(2 * kFloorSlabThick);
        FSlabThick[static_cast<size_t>(k)] = f.ReadInt16() * 0.1f;
        f.Close();
    }
    // Slab bars per slab side, by direction.
    if (AddCond[kAddSlabAsDesign] != 0) {
        for (int d = 0; d < 2; ++d) {
            const int v = MatOpt[kMatSlabBars + kMatDirStep * d];
            // The entry packs two numbers: 313 means 3 bars of code 13.
            FSlabBars[static_cast<size_t>(d)] = v / 100;
            FSlabCode[static_cast<size_t>(d)] = v % 100;
        }
    } else {
        // Without the design setting, one count and one code serve both directions.
        FSlabBars = {AddCond[kAddSlabBarCount], AddCond[kAddSlabBarCount]};
        FSlabCode = {AddCond[kAddSlabBarCount + 1], AddCond[kAddSlabBarCount + 1]};
    }
}

void TTheCalcRC::EndCall() {
    for (kv::TBinaryFile* f : {&FW61, &FW62, &FW10})
        if (f->IsOpen() && !f->Close()) workfile::WriteFailed(f->FileName());
}

void TTheCalcRC::CalcLoadedFrame(int frame) {
    // The order matters. The flags are built from the loaded girder entries. GirderPass then reads
    // offset items 16 to 20 and flag item 3, which neither ReadNodeOffsets nor FillNodeFlags sets,
    // so ColumnPass has to run before it.
    FFrame = frame;
    ReadWorkEx(false);
    ReadNodeOffsets(frame);
    FillNodeFlags();
    ColumnPass();
    GirderPass();
}

TTheCalcRC::TNodeOffset& TTheCalcRC::Offset(int p, int k) {
    // Stored position by position: with 5 levels, position 2 and level 3 are element 13. An index
    // outside the frame is clamped to the border node instead of reaching outside the table, so
    // callers must check ranges where a wrong node would matter.
    return FOffset[size_t(std::clamp(p, 0, kMaxAxis - 1)) * size_t(FLevels) +
                   size_t(std::clamp(k, 0, FLevels - 1))];
}

TTheCalcRC::TNodeFlag& TTheCalcRC::Flag(int p, int k) {
    return FFlag[size_t(std::clamp(p, 0, kMaxAxis - 1)) * size_t(FLevels) +
                 size_t(std::clamp(k, 0, FLevels - 1))];
}

const TTheCalcRC::TNodeOffset& TTheCalcRC::NodeOffset(int p, int k) const {
    // Borrows the clamped lookup of the non-const version; the result is handed out as const, so
    // nothing can be changed through it.
    return const_cast<TTheCalcRC*>(this)->Offset(p, k);
}

const TTheCalcRC::TNodeFlag& TTheCalcRC::NodeFlag(int p, int k) const {
    return const_cast<TTheCalcRC*>(this)->Flag(p, k);
}

float TTheCalcRC::SlabThick(int level) const {
    // A level outside the table has no slab.
    return level >= 0 && level < kMaxFloor ? FSlabThick[static_cast<size_t>(level)] : 0.0f;
}

void TTheCalcRC::ReadNodeOffsets(int frame) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = pushmodel::Top();
    // Items beyond the sixteen read here must not carry over from the previous frame.
    std::fill(FOffset.begin(), FOffset.end(), TNodeOffset{});
    for (int half = 0; half < 2; ++half) {
        // One seek per half, then the values are read in sequence, so the loops must keep the
        // file's order: level outside, position inside. Value 2 of the second half ends up in item
        // 10.
        FW10.Seek(RigidZoneOffset(nX, nY, nF, frame, 0, 0, half));
        for (int k = 0; k <= nF; ++k)
            for (int p = 0; p <= LastPosition(); ++p) {
                TNodeOffset& o = Offset(p, k);
                for (int i = 0; i < 8; ++i) o[size_t(8 * half + i)] = FW10.ReadSingle();
            }
    }
}

void TTheCalcRC::FillNodeFlags() {
    // Items 1 and 2 are set only where a wall exists, so old numbers have to go first.
    std::fill(FFlag.begin(), FFlag.end(), TNodeFlag{});
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k < FLevels; ++k) {
            const FrameNode& cell = FrameData[p][k];
            const int e = cell[kFrameBeam];
            if (e < 0 || e >= static_cast<int>(WorkBeamEx.size())) continue;
            const auto& data = WorkBeamEx[size_t(e)].Data;
            // Marks the panels a wall covers, not its end node: a wall of span 2 at position 3
            // sets positions 3 and 4. CalcWallPanel can thus ask for position p - 1 to find a
            // neighbour on the left and for q to find one on the right.
            for (int q = p; q < std::min(p + data[kWallSpan], LastPosition() + 1); ++q) Flag(q, k)[0] = 1;
            if (data[kWallKind] != -1 && data[kWallThick] > 0) {
                // The number is kept at both ends of the bay: item 1 is the wall to the right of a
                // node, item 2 the wall to its left. Side walls of columns and walls on girders
                // are looked up through these.
                Flag(p, k)[1] = data[kWallNumber];
                const int end = p + cell[kFrameBeamLen];
                if (end >= 0 && end <= LastPosition()) Flag(end, k)[2] = data[kWallNumber];
            }
        }
}

void TTheCalcRC::Message(int code, int p, int k) const {
    AddCheckMessage(code, 2, FFrame, k, p);
}

// ---------------------------------------------------------------------------
// Shear walls (their own pass)
// ---------------------------------------------------------------------------

TTheCalcRC::TWallOutcome TTheCalcRC::CalcWallPanel(TGirderCase& g) {
    // Fills the result items of a shear wall. It expects g to hold the record, the position and
    // the concrete values, and sets g.End. NoWall still lets the caller write the record, while
    // Skip leaves the stored record as it was.
    auto& data = g.W.Data;
    auto& rslt = g.W.Rslt;
    const int top = pushmodel::Top();
    const int p = g.P, k = g.K;
    const int q = p + data[kWallSpan];
    // A wall needs a storey above its floor and at least one bay.
    if (k >= top || data[kWallSpan] < 1) return TWallOutcome::NoWall;
    // Checked before q is used on FrameData, since the clamping of Offset and Flag would hide the
    // error.
    if (q > LastPosition()) BadRecord();
    g.End = q;

    // Continuity at both ends and the kind of the wall.
    TWallPanel w;
    w.P.Continued = p > 0 && Flag(p - 1, k)[0] != 0;
    w.Q_.Continued = Flag(q, k)[0] != 0;
    // One SRC boundary column is enough to choose the SRC shear formula.
    const bool src = Flag(p, k)[3] == kSRC || Flag(q, k)[3] == kSRC;

    // Side walls beyond the boundary columns; a missing side wall entry is
    // reported by the column pass, here it counts as absent.
    const TNodeOffset& op = Offset(p, k);
    const TNodeOffset& oq = Offset(q, k);
    // The side wall at the start lies left of p, hence item 2; the one at the end lies right of q,
    // hence item 1.
    if (WallBarsOf(Flag(p, k)[2], op[12], op[13], w.P.Side) == TWallLookup::Found) {
        w.P.SideT = op[12];
        w.P.SideL = op[13];
    }
    if (WallBarsOf(Flag(q, k)[1], oq[14], oq[15], w.Q_.Side) == TWallLookup::Found) {
        w.Q_.SideT = oq[14];
        w.Q_.SideL = oq[15];
    }

    // The wall's own bars.
    const float L = 0.1f * static_cast<float>(FrameData[q][k][kFramePos] - FrameData[p][k][kFramePos]);
    TAttachedWall own;
    // No wall is passed over quietly, whereas a wall without bar data is reported and counted in
    // nExError.
    switch (WallBarsOf(Flag(p, k)[1], 0.1f * data[kWallThick], L, own)) {
    case TWallLookup::None:
        return TWallOutcome::Skip;
    case TWallLookup::Missing:
        Message(kMsgNoWallPanelBars, p, k);
        ++nExError;
        return TWallOutcome::Skip;
    case TWallLookup::Found:
        break;
    }

    const float h = ExStoryHeight[size_t(k)];
    const float t = own.Vertical.Thick;
    w.t = t;
    w.L = L;
    // Distance between the column faces: 600 between axes with two columns 60 deep gives 540.
    w.lw = L - (op[17] + oq[17]) / 2.0f;
    w.r = rslt[kWallReduction];
    w.h = h;
    w.ph = own.Horizontal.Ratio;
    w.sigmaH = own.Horizontal.Yield;
    w.fcp = g.Fcp;
    // The long-term axial force of the wall from the stress stage (the
    // solver's near-end value, compression positive): the axial term of the
    // shear strength.  A wall element gives it directly; a wall replaced by
    // two diagonals through their vertical components.
    w.N = PanelVerticalForce(&rslt[kWallLongResults], GlobalOpt[kOptWallModel] == 1);
    w.ab = own.Vertical.BraceArea;
    w.plate = GlobalOpt[kOptSteelPlateWall] != 0;
    w.steelF = (MatOpt[kMatSteelBrace] < 2 ? 23.5f : 32.5f) * StrengthIncrease;
    for (auto [e, o] : {std::pair{&w.P, &op}, std::pair{&w.Q_, &oq}}) {
        e->D = (*o)[17];
        e->BarArea = (*o)[18];
        e->ColumnShear = (*o)[20];
        // Side wall plus column section: a side wall 15 x 100 and a column 60 x 60 give 1500 +
        // 3600 = 5100.
        e->Area = e->SideT * e->SideL + (*o)[16] * (*o)[17];
    }
    // Shear span: the height of the wall's stories, or |M / Q|.
    w.byHeight = GlobalOpt[kOptWallModel] == 0;
    if (w.byHeight) {
        // Adds the storeys above as long as the wall goes on without a gap. Walls in three storeys
        // of 350 give 1050 for the lowest; a wall with none above it takes twice its own height.
        int j = k + 1;
        if (j < top && Flag(p, j)[0] != 0) {
            w.Hw = h;
            for (; j < top && Flag(p, j)[0] != 0; ++j) w.Hw += ExStoryHeight[size_t(j)];
        } else {
            w.Hw = 2.0f * h;
        }
    } else {
        // Stress results lie in blocks of nine per direction: X uses items 31 to 33, Y items 40 to
        // 42. The larger end moment counts, whatever its sign.
        const int d9 = 9 * FDir;
        w.M = std::max(std::fabs(rslt[size_t(31 + d9)]), std::fabs(rslt[size_t(32 + d9)]));
        w.Q = std::fabs(rslt[size_t(33 + d9)]);
    }

    // The strengths in w are complete from here on. Flexure takes the wall's own thickness and
    // bars, while shear also needs the boundary columns and side walls gathered in w.
    const TWallSectionValues sec = WallSection(t, own.Vertical.Ratio, w.ab, w.lw, L, w.r, g.n, h, w.plate);
    const TWallFlexureValues fl = WallFlexure(t, w.lw, own.Vertical.Ratio, own.Vertical.Yield, g.Fcp, g.n);
    const TWallShearValues sh = src ? WallShearSRC(w) : WallShearRC(w);

    rslt[59] = sec.A;
    rslt[60] = sec.I;
    rslt[61] = sec.As;
    rslt[62] = sh.As;
    // Flexure has one value for both loading signs; shear is kept per sign because the two ends
    // can differ.
    rslt[64] = rslt[65] = fl.Mu;
    rslt[66] = sh.QPos;
    rslt[67] = sh.QNeg;
    rslt[82] = fl.Mc;
    rslt[83] = fl.Beta;
    rslt[84] = sh.Qc;
    rslt[85] = sh.Ratio;
    rslt[97] = fl.Nc;
    rslt[98] = fl.Nt;
    rslt[99] = fl.Ncr;
    rslt[100] = fl.BetaN;
    rslt[101] = (src ? 2.0f : 0.0f) + 0.1f;
    // The concrete of the wall, that of its strengths, for the rank's tau/Fc.
    data[kWallFc] = data[kFc];

    // The marks describe the sign of this call, while both signs of the strengths are stored
    // above.
    const float mu = FLoad == 0 ? rslt[64] : rslt[65];
    const float qu = FLoad == 0 ? rslt[66] : rslt[67];
    // Mark 1 means the strength does not exceed the cracking value, so there is no cracked stage
    // before it; 2 means cracking comes first.
    data[kWallFlexMark] = mu <= fl.Mc ? 1 : 2;
    data[kWallShearMark] = qu <= sh.Qc ? 1 : 2;
    data[kWallAxialMark] = fl.Nt <= fl.Ncr ? 1 : 2;
    if (rslt[64] < kNoValue || rslt[65] < kNoValue) Message(kMsgWallNoFlexure, p, k);
    if (rslt[66] < kNoValue || rslt[67] < kNoValue) Message(kMsgWallNoShear, p, k);

    // Inclination of the wall's centre line between its two levels.
    const double lower = 0.5 * (double(FrameData[p][k][kFramePos]) + FrameData[q][k][kFramePos]);
    const double upper = 0.5 * (double(FrameData[p][k + 1][kFramePos]) + FrameData[q][k + 1][kFramePos]);
    const double dx = 0.1 * (lower - upper);
    // A shift of up to 0.1 cm counts as vertical. With 35 cm over a height of 350 cm the angle is
    // atan(0.1), about 0.0997 rad, positive when the upper level lies towards lower positions.
    rslt[72] = std::fabs(dx) > 0.1 && h > 0.0f ? static_cast<float>(std::atan(dx / h)) : 0.0f;
    return TWallOutcome::Computed;
}

// ---------------------------------------------------------------------------
// Girders
// ---------------------------------------------------------------------------

void TTheCalcRC::GirderPass() {
    // Starts at nExStep like the slab thicknesses, and leaves out nodes without a girder entry and
    // cantilevers.
    for (int p = 0; p < LastPosition(); ++p)
        for (int k = std::max(0, nExStep); k < FLevels; ++k) {
            const FrameNode& cell = FrameData[p][k];
            if (cell[kFrameBeam] >= 0 && cell[kFrameCanti] == 0) CalcGirder(p, k);
        }
}

// Prepares one entry, sends it down the wall or the girder route, adds its brace and writes it.
// Every early return comes before WriteGirder, so the record in the file then stays unchanged.
void TTheCalcRC::CalcGirder(int p, int k) {
    const FrameNode& cell = FrameData[p][k];
    const int e = cell[kFrameBeam];
    if (e >= static_cast<int>(WorkBeamEx.size())) return;
    TGirderCase g;
    g.P = p;
    g.K = k;
    g.W = WorkBeamEx[size_t(e)];
    auto& data = g.W.Data;
    auto& rslt = g.W.Rslt;
    // Clears old results, so that an item not computed this time reads as 0. The items below these
    // bounds are input, among them the bars and the stress results, and must survive.
    std::fill(data.begin() + 43, data.begin() + 86, int16_t(0));
    std::fill(rslt.begin() + 45, rslt.end(), 0.0f);
    if (data[kKind] == kSteel) {
        // Steel girders are counted here and not computed.
        ++nExSteel;
        return;
    }
    data[kComputed] = -1;
    // The stored unit weight is in hundredths: 2400 becomes 23 after the deduction of 1.
    // YoungRatio depends on it, so it comes first.
    g.Gamma = data[kUnitWeight] * 0.01f - 1.0f;
    g.n = YoungRatio(g.Gamma, data[kFc]);
    // From N/mm2 to 0.1 N/mm2: 24 becomes 240, the unit in which the bar yields are used too.
    g.Fcp = 10.0f * data[kFc];

    if (data[kOnWall] != 0) {
        switch (CalcWallPanel(g)) {
        case TWallOutcome::Skip:
            return;
        case TWallOutcome::NoWall:
            // The entry is still written, and its brace still handled, but marked as not computed.
            data[kComputed] = 0;
            break;
        case TWallOutcome::Computed:
            break;
        }
    } else if (!GirderValues(g)) {
        return;
    }
    GirderBrace(g);
    WriteGirder(g);
}

TTheCalcRC::TGirderBars TTheCalcRC::UnpackBars(const WorkForBeamEx& w, int set) const {
    const auto& d = w.Data;
    TGirderBars s;
    // Splits the packed items of one bar set. Set 0 uses items 30, 31 and 36, set 1 items 34, 35
    // and 38. A bar item of 402 means 4 bars in the first group and 2 in the second; a tie item of
    // 4100 means 4 legs at pitch 100.
    s.Main = d[kMainBar];
    s.Tie = d[kTieBar];
    s.Top1 = d[30 + 4 * set] / 100;
    s.Top2 = d[30 + 4 * set] % 100;
    s.Bottom1 = d[31 + 4 * set] / 100;
    s.Bottom2 = d[31 + 4 * set] % 100;
    s.Legs = d[36 + 2 * set] / 1000;
    s.Pitch = d[36 + 2 * set] % 1000;
    return s;
}

void TTheCalcRC::ChooseSets(const TGirderCase& g, int& setI, int& setJ) const {
    // Rule 0 gives each end its own set and rule 1 uses set 0 throughout. Any other rule looks at
    // the neighbours: an end where another girder follows takes set 1, a free end set 0.
    const int rule = g.W.Data[kEndSetRule];
    if (rule == 0) {
        setI = 0;
        setJ = 1;
        return;
    }
    if (rule == 1) {
        setI = setJ = 0;
        return;
    }
    // By continuity along the frame on the same level; an entry on a
    // cantilever (item 11 not 0) does not count.
    bool atI = false;
    // All starts to the left are searched because a girder may span several positions; one
    // starting at 2 with length 3 ends at 5.
    for (int q = 0; q < g.P; ++q) {
        const FrameNode& c = FrameData[q][g.K];
        if (c[kFrameBeam] >= 0 && c[kFrameCanti] == 0 && q + c[kFrameBeamLen] == g.P) atI = true;
    }
    // On the right it is enough to look at the end node, where a following girder must start.
    const bool atJ = g.End < LastPosition() && FrameData[g.End][g.K][kFrameBeam] >= 0 &&
                     FrameData[g.End][g.K][kFrameCanti] == 0;
    if (atI && atJ) {
        setI = setJ = 1;
    } else if (atJ) {
        setI = 0;
        setJ = 1;
    } else if (atI) {
        setI = 1;
        setJ = 0;
    } else {
        setI = setJ = 0;
    }
}

bool TTheCalcRC::GirderValues(TGirderCase& g) {
    // Computes both ends of an ordinary girder into the record. It also sets the dimensions in g
    // that GirderShear, the wall variants and GirderInertia rely on, so those must not be called
    // earlier.
    auto& data = g.W.Data;
    auto& rslt = g.W.Rslt;
    const FrameNode& cell = FrameData[g.P][g.K];
    g.End = g.P + cell[kFrameBeamLen];
    // Has to come before End is used as an index into FrameData.
    if (cell[kFrameBeamLen] < 1 || g.End > LastPosition()) BadRecord();
    g.b = 0.1f * data[kWidth];
    g.D = 0.1f * data[kDepth];
    g.L = 0.1f * static_cast<float>(FrameData[g.End][g.K][kFramePos] - cell[kFramePos]);
    const TNodeOffset& start = Offset(g.P, g.K);
    const TNodeOffset& end = Offset(g.End, g.K);
    // Clear span: the length between axes less the offset on the inner side of each end node.
    g.L0 = g.L - start[1] - end[0];
    g.Ts = SlabThick(g.K);

    int setI = 0, setJ = 0;
    ChooseSets(g, setI, setJ);
    const TGirderBars barsI = UnpackBars(g.W, setI), barsJ = UnpackBars(g.W, setJ);

    // Walls above and below the girder.
    const TWallLookup above = WallBarsOf(Flag(g.P, g.K)[1], start[10], start[11], g.Above);
    TWallLookup below = TWallLookup::None;
    // The wall below belongs to the next lower level, which the lowest floor does not have.
    if (g.K > 0) below = WallBarsOf(Flag(g.P, g.K - 1)[1], start[8], start[9], g.Below);
    // A wall that exists but has no bars would give wrong strengths, so the girder is given up and
    // counted as an error. A bay without a wall is no error.
    if (above == TWallLookup::Missing || below == TWallLookup::Missing) {
        Message(kMsgNoWallBars, g.P, g.K);
        ++nExError;
        return false;
    }

    // Same blocks of nine per direction as for walls: the moment at end i is item 26 for X and 35
    // for Y.
    const int d9 = 9 * FDir;
    const bool walls = g.Above.Present || g.Below.Present;
    TGirderEnd endI, endJ;
    // The flexure call returns a whole new end record, so the shear strength has to be put in
    // after it.
    if (!walls) {
        endI = GirderFlexure(g, barsI);
        endI.Qsu = GirderShear(g, barsI, rslt[size_t(26 + d9)], rslt[size_t(29 + d9)]);
        endJ = GirderFlexure(g, barsJ);
        endJ.Qsu = GirderShear(g, barsJ, rslt[size_t(28 + d9)], rslt[size_t(30 + d9)]);
    } else {
        endI = GirderFlexureWall(g, barsI);
        endI.Qsu = GirderShearWall(g, barsI, rslt[size_t(26 + d9)], rslt[size_t(29 + d9)]);
        endJ = GirderFlexureWall(g, barsJ);
        endJ.Qsu = GirderShearWall(g, barsJ, rslt[size_t(28 + d9)], rslt[size_t(30 + d9)]);
    }

    // The negative value goes to the given item and the positive one to the next. The marks follow
    // the same rule as for walls: 1 when the strength does not exceed the cracking moment,
    // otherwise 2.
    auto store = [&](const TGirderEnd& e, int mu, int mc, int beta, int mark) {
        rslt[size_t(mu)] = e.MuNeg;
        rslt[size_t(mu + 1)] = e.MuPos;
        rslt[size_t(mc)] = e.McNeg;
        rslt[size_t(mc + 1)] = e.McPos;
        rslt[size_t(beta)] = e.BetaNeg;
        rslt[size_t(beta + 1)] = e.BetaPos;
        data[size_t(mark)] = e.MuNeg <= e.McNeg ? 1 : 2;
        data[size_t(mark + 1)] = e.MuPos <= e.McPos ? 1 : 2;
    };
    store(endI, 51, 74, 78, kCrackMarks);
    store(endJ, 53, 76, 80, kCrackMarks + 2);
    rslt[49] = endI.BJ;
    // The weaker end governs the girder in shear.
    rslt[55] = std::min(endI.Qsu, endJ.Qsu);
    rslt[45] = start[5];
    rslt[46] = end[4];
    rslt[47] = start[1];
    rslt[48] = end[0];

    if (endJ.MuNeg < kNoValue || endJ.MuPos < kNoValue) Message(kMsgNoFlexure, g.P, g.K);
    if (endI.Qsu < kNoValue || endJ.Qsu < kNoValue) Message(kMsgNoShear, g.P, g.K);

    // Takes the bar contribution found at end i, so the flexure step must have run.
    rslt[73] = GirderInertia(g, endI.Ib);

    // Strengths and ranks given directly.
    if (data[kDirectMu] > 0) {
        // Comes after the calculation so that entered strengths have the last word. The messages
        // depend on the count, so repeated calls do not list them again.
        ReadBeamMu(data[kDirectMu], data, rslt);
        if (FCount == 1) Message(kMsgDirectMu, g.P, g.K);
    }
    if (data[kDirectRank] > 0 && FCount == 1) Message(kMsgDirectRank, g.P, g.K);
    return true;
}

TSteelShape TTheCalcRC::GirderSteel(const WorkForBeamEx& w) const {
    // Other kinds get an empty shape, so the callers can add its terms without asking for the
    // kind.
    if (w.Data[kKind] != kSRC || !bExSRC) return TSteelShape{};
    const auto& s = w.DataSRC;
    return SteelShapeProps(s[kSrcGrade], s[0] / 100.0f, s[1] / 100.0f, s[2] / 100.0f, s[3] / 100.0f,
                           s[4] / 100.0f, 0, StrengthIncrease);
}

TTheCalcRC::TGirderEnd TTheCalcRC::GirderFlexure(const TGirderCase& g, const TGirderBars& s) const {
    TGirderEnd e;
    const auto& data = g.W.Data;
    const bool src = data[kKind] == kSRC;
    // The intermediate values are double because the inertia sums mix large and small terms; the
    // results go back to float at the end.
    const double b = g.b, D = g.D, n = g.n;
    const double c0 = ConcreteCover(g.K);
    const bool round = RoundMain(TRcMember::Girder);
    const double a = BarArea(round, s.Main);
    const double sy = BarYield(round, s.Main) * StrengthIncrease;

    // Top bars, with the slab bars of the slab sides.
    const double dtT = BarCentroidDepth(s.Main, s.Tie, float(c0), TRcMember::Girder, s.Top2, s.Top1);
    // Lever arm for top tension. An SRC section takes the distance between the bar layers: D = 70
    // and a bar depth of 6 give 58. Plain concrete takes 0.9 x 64 = 57.6.
    const double jT = src ? D - 2.0 * dtT : 0.9 * (D - dtT);
    double muN = s.Top() * a * sy * jT;
    double Ib = s.Top() * n * a * Sq(D / 2.0 - dtT);
    const int sides = data[kSlabSides];
    const int c = FSlabBars[size_t(FDir)], slabCode = FSlabCode[size_t(FDir)];
    double slabArea = 0.0;
    // Slab bars lie at the top, so they add to the negative moment and not to the positive one.
    if (sides >= 1 && c >= 1) {
        const double as = BarArea(RoundSlabWall(), slabCode);
        const double Ts = sides * c * as * StrengthIncrease * BarYield2(RoundSlabWall(), slabCode);
        muN += jT * Ts;
        Ib += n * c * as * Sq(D / 2.0 - dtT);
        slabArea = sides * c * as;
    }
    // Bottom bars.
    const double dtB = BarCentroidDepth(s.Main, s.Tie, float(c0), TRcMember::Girder, s.Bottom2, s.Bottom1);
    const double jB = src ? D - 2.0 * dtB : 0.9 * (D - dtB);
    double muP = s.Bottom() * a * sy * jB;
    Ib += s.Bottom() * n * a * Sq(D / 2.0 - dtB);
    // From 0.1 N/mm2 x cm2 x cm to kN m: 10 cm2 at 3450 with an arm of 50 cm give 172.5. It must
    // come before the steel part, which has its own factor.
    muN *= 1e-4;
    muP *= 1e-4;
    e.BJ = float(7.0 / 8.0 * (D - dtT) * b);

    const TSteelShape steel = GirderSteel(g.W);
    if (src) {
        muN += 0.01 * steel.Mp;
        muP += 0.01 * steel.Mp;
        Ib += n * steel.I;
    }

    // Cracking with the slab flange at the top.
    const double Bf = sides * 0.1 * g.L;
    const double Atop = s.Top() * a + slabArea, Abot = s.Bottom() * a;
    const TCrackMoments cr = CrackMomentT(g.b, g.D, float(Bf), g.Ts, float(Atop), float(dtT), float(Abot),
                                          float(dtB), g.n, steel.I, g.Fcp);

    // Yield stiffness ratios; the steel flange counts as bars at the bar depth.
    auto flangeBars = [&](double dt) {
        // Replaces the flange by bars giving the same moment at the bar depth. An area of 40 with
        // a flange arm of 29 and a bar arm of 58 counts as 20. A bar arm near 0 gives no
        // contribution.
        const double den = D - 2.0 * dt;
        return steel.FlangeArea > 0.0f && std::fabs(den) > 1e-6
                   ? steel.FlangeArea * (steel.H - steel.tf) / den
                   : 0.0;
    };
    const double bD = b * D;
    // Under negative moment the web alone is compressed, so the ratio refers to b; under positive
    // moment the slab helps, so it refers to b + Bf.
    const double ptN = bD > 0.0 ? (Atop + flangeBars(dtT)) / bD : 0.0;
    const double ptP = (b + Bf) * D > 0.0 ? (Abot + flangeBars(dtB)) / ((b + Bf) * D) : 0.0;
    const float spanRatio = D > 0.0 ? float(g.L0 / D) : 0.0f;
    double ayN = D > 0.0 ? YieldStiffnessRatio(float((D - dtT) / D), g.n, float(ptN), spanRatio) : 0.0;
    const double ayP = D > 0.0 ? YieldStiffnessRatio(float((D - dtB) / D), g.n, float(ptP), spanRatio) : 0.0;
    // Brings the negative ratio from the plain rectangle to the section with slab. For b = 40, D =
    // 60, Bf = 100 and Ts = 15 the inertias are 720000 and 1507500, so the ratio is multiplied by
    // about 0.48.
    if (g.Ts > 0.1f && Bf > 0.1) {
        const double Ir = b * D * D * D / 12.0;
        const double den = Ir + Bf * Sq(g.Ts) * g.Ts / 12.0 + Bf * g.Ts * Sq(D / 2.0 - g.Ts / 2.0);
        if (den > 0.0) ayN *= Ir / den;
    }

    e.MuNeg = float(muN);
    e.MuPos = float(muP);
    e.McNeg = cr.McNeg;
    e.McPos = cr.McPos;
    // The ratio depends on both the strength and the cracking moment, so these are stored first.
    e.BetaNeg = CrackedStiffnessRatio(e.MuNeg, e.McNeg, float(ayN));
    e.BetaPos = CrackedStiffnessRatio(e.MuPos, e.McPos, float(ayP));
    e.Ib = float(Ib);
    return e;
}

float TTheCalcRC::GirderShear(const TGirderCase& g, const TGirderBars& s, float M, float Q) const {
    // The depth and the tension ratio both follow the bottom bars. SRC girders also bring in the
    // steel web and the clear span, plain ones just the bars.
    const float c0 = ConcreteCover(g.K);
    const float dtB = BarCentroidDepth(s.Main, s.Tie, c0, TRcMember::Girder, s.Bottom2, s.Bottom1);
    const float d = g.D - dtB;
    const TShearBars sb = ShearBars(s.Tie, s.Legs, s.Pitch, g.b, TRcMember::Girder);
    if (g.W.Data[kKind] == kSRC) {
        const TSteelShape steel = GirderSteel(g.W);
        return SrcShearStrength(true, M, Q, g.b, d, g.Fcp, sb.PwSigma(), steel.B, steel.Mp, steel.Qp, g.L0);
    }
    const float a = BarArea(RoundMain(TRcMember::Girder), s.Main);
    const float bD = g.b * g.D;
    const float pt = bD > 0.0f ? s.Bottom() * a / bD : 0.0f;
    return RcShearStrength(0, false, M, Q, sb.PwSigma(), pt, g.Fcp, d, g.b, sb.HighStrength);
}

TTheCalcRC::TGirderEnd TTheCalcRC::GirderFlexureWall(const TGirderCase& g, const TGirderBars& s) const {
    // SRC and plain concrete part here. SRC adds strip strengths to the ordinary girder, whose
    // cracking moments and ratios stay as they are; plain concrete is treated as one deep section
    // of girder and walls.
    if (g.W.Data[kKind] == kSRC) {
        // The plain girder with the bars of each wall strip added.
        TGirderEnd e = GirderFlexure(g, s);
        for (const TAttachedWall* w : {&g.Above, &g.Below}) {
            if (!w->Present) continue;
            const float mw = WallStripStrength(g.L0, g.Fcp, w->Horizontal, StrengthIncrease).Mw * 1e-4f;
            e.MuNeg += mw;
            e.MuPos += mw;
        }
        return e;
    }

    TGirderEnd e;
    const double b = g.b, D = g.D, n = g.n;
    const float c0 = ConcreteCover(g.K);
    const bool round = RoundMain(TRcMember::Girder);
    const double a = BarArea(round, s.Main);
    const double sy = BarYield(round, s.Main) * StrengthIncrease;
    const double fc = g.Fcp / 10.0;
    const double Ec =
        g.Gamma > 0.0f && fc > 0.0 ? 3.35e4 * Sq(g.Gamma / 24.0) * std::pow(fc / 60.0, 0.33) : 0.0;
    // Strain of the concrete at its strength, and below that of the bars at yield; the 0.1 brings
    // the yield to N/mm2, so 3450 gives 345 / 205000, about 0.0017. Their share fixes the neutral
    // axis at which both are reached together.
    const double ec = Ec > 0.0 ? fc / Ec : 0.0;
    const double ey = 0.1 * sy / 2.05e5;
    const double xib = ec + ey > 0.0 ? ec / (ec + ey) : 0.0;

    auto wallLength = [](const TAttachedWall& w) { return w.Present ? double(w.Horizontal.Length) : 0.0; };
    const double Hc = D + wallLength(g.Above) + wallLength(g.Below);
    double sumLt = 0.0;
    for (const TAttachedWall* w : {&g.Above, &g.Below})
        if (w->Present) sumLt += double(w->Horizontal.Length) * w->Horizontal.Thick;
    // Width of a rectangle with the same height and area. A girder 40 x 80 with a wall 15 x 120
    // has 5000 cm2 over 200 cm, so 25.
    const double bm = Hc > 0.0 ? (b * D + sumLt) / Hc : 0.0;

    // One sign: tension bars, tension-side and compression-side walls.
    struct TSign {
        double Mu = 0, Aeq = 0, Steel = 0, Depth = 0;
    };
    double Ib = 0.0;
    auto sign = [&](int bars1, int bars2, const TAttachedWall& tension, const TAttachedWall& comp) {
        // Depths are measured from the compressed edge, which is the far edge of the wall on that
        // side. Steel keeps the full amount of tension steel for cracking, while Aeq is limited
        // for strength and stiffness.
        TSign r;
        const double dt = BarCentroidDepth(s.Main, s.Tie, c0, TRcMember::Girder, bars2, bars1);
        const double As = (bars1 + bars2) * a;
        const double Lwc = wallLength(comp), Lwt = wallLength(tension);
        const double aw = tension.Present ? Lwt * tension.Horizontal.Thick * tension.Horizontal.Ratio : 0.0;
        const double syh = tension.Horizontal.Yield;
        // Wall bars as main bars of equal force: an area of 6 at 3000 counts as 4.5 at 4000.
        const double eqw = sy > 0.0 ? aw * syh / sy : 0.0;
        double Aeq = As + eqw;
        const double dMain = D + Lwc - dt, dWall = D + Lwc + Lwt / 2.0;
        // Centre of the two steel groups weighted by their amounts; without any steel the main bar
        // depth stands in, which avoids dividing by 0.
        const double dp = Aeq > 0.0 ? (As * dMain + eqw * dWall) / Aeq : dMain;
        r.Steel = Aeq;
        r.Depth = dp;
        // The compressed zone lies in the wall if there is one, so its thickness replaces the
        // girder width.
        const double tc = comp.Present && comp.Horizontal.Thick >= 0.1f ? double(comp.Horizontal.Thick) : b;
        if (tension.Present && sy > 0.0)
            Aeq = std::min(Aeq, 0.85 * g.Fcp * tc * xib * dp / sy - StrengthIncrease * syh * aw / sy);
        // The limit above can fall below 0; the strength then becomes 0 and not negative.
        Aeq = std::max(Aeq, 0.0);
        // Depth of a block stressed to 0.85 Fc. With Aeq = 20, sy = 3450, Fcp = 240 and width 20
        // it is 69000 / 4080, about 16.9, and the lever arm loses half of that.
        const double x = g.Fcp > 0.0f && tc > 0.0 ? Aeq * sy / (0.85 * g.Fcp * tc) : 0.0;
        r.Mu = Aeq * sy * (dp - x / 2.0) * 1e-4;
        r.Aeq = Aeq;
        // Adds to the variable outside, so both signs must have been evaluated before Ib is read.
        Ib += n * (As + aw) * Sq(dp - Lwc - D / 2.0);
        return r;
    };
    // Top bars in tension go with the wall above in tension and the wall below in compression; the
    // second call swaps them.
    const TSign neg = sign(s.Top1, s.Top2, g.Above, g.Below);
    const TSign pos = sign(s.Bottom1, s.Bottom2, g.Below, g.Above);

    // Cracking and stiffness of the composite section.
    const TCrackMoments cr =
        CrackMomentT(float(bm), float(Hc), 0.0f, 0.0f, float(neg.Steel), float(Hc - neg.Depth),
                     float(pos.Steel), float(Hc - pos.Depth), g.n, 0.0f, g.Fcp);
    const float spanRatio = Hc > 0.0 ? float(g.L0 / Hc) : 0.0f;
    auto alpha = [&](const TSign& r) {
        const double area = bm * Hc;
        // An empty section gives ratio 0 instead of a division by 0.
        if (!(Hc > 0.0) || !(area > 0.0)) return 0.0f;
        return YieldStiffnessRatio(float(r.Depth / Hc), g.n, float(r.Aeq / area), spanRatio);
    };
    e.MuNeg = float(neg.Mu);
    e.MuPos = float(pos.Mu);
    e.McNeg = cr.McNeg;
    e.McPos = cr.McPos;
    e.BetaNeg = CrackedStiffnessRatio(e.MuNeg, e.McNeg, alpha(neg));
    e.BetaPos = CrackedStiffnessRatio(e.MuPos, e.McPos, alpha(pos));
    e.BJ = float((b * D + sumLt) / 1.2);
    e.Ib = float(Ib);
    return e;
}

float TTheCalcRC::GirderShearWall(const TGirderCase& g, const TGirderBars& s, float M, float Q) const {
    // For SRC the strip strengths are added to the ordinary shear strength. Otherwise girder and
    // walls become one section of equal area, checked for both bending signs.
    if (g.W.Data[kKind] == kSRC) {
        float q = GirderShear(g, s, M, Q);
        for (const TAttachedWall* w : {&g.Above, &g.Below})
            if (w->Present) q += WallStripStrength(g.L0, g.Fcp, w->Vertical, StrengthIncrease).Qw * 0.01f;
        return q;
    }
    const double b = g.b, D = g.D;
    double sumLt = 0.0, sumL = 0.0, tv = 0.0, pv = 0.0;
    int walls = 0;
    for (const TAttachedWall* w : {&g.Above, &g.Below}) {
        if (!w->Present) continue;
        sumLt += double(w->Vertical.Length) * w->Vertical.Thick;
        sumL += w->Vertical.Length;
        tv += w->Vertical.Thick;
        pv += w->Vertical.Ratio;
        ++walls;
    }
    if (walls > 0) {
        // Mean over the walls present; with one wall its own values remain.
        tv /= walls;
        pv /= walls;
    }
    const double be = D + sumL > 0.0 ? (b * D + sumLt) / (D + sumL) : 0.0;
    const TShearBars sb = ShearBars(s.Tie, s.Legs, s.Pitch, g.b, TRcMember::Girder);
    // Ties and vertical wall bars spread over the equivalent width. With b = 40, Pw = 0.004, a
    // wall 15 thick at 0.003 and be = 25 the result is 0.205 / 25 = 0.0082.
    const double pwe = be > 0.0 ? (b * sb.Pw + tv * pv) / be : 0.0;
    const float c0 = ConcreteCover(g.K);
    const double a = BarArea(RoundMain(TRcMember::Girder), s.Main);
    auto sign = [&](int bars1, int bars2, const TAttachedWall& comp) {
        const double dt = BarCentroidDepth(s.Main, s.Tie, c0, TRcMember::Girder, bars2, bars1);
        const double pt = b * D > 0.0 ? (bars1 + bars2) * a / (b * D) : 0.0;
        // Measured from the compressed edge, so a wall on that side adds its length to the depth.
        const double dp = D + (comp.Present ? double(comp.Vertical.Length) : 0.0) - dt;
        return RcShearStrength(1, false, M, Q, float(sb.Yield * pwe), float(pt), g.Fcp, float(dp), float(be),
                               sb.HighStrength);
    };
    // Top bars in tension with the wall below in compression, and the reverse.
    return std::min(sign(s.Top1, s.Top2, g.Below), sign(s.Bottom1, s.Bottom2, g.Above));
}

float TTheCalcRC::GirderInertia(const TGirderCase& g, float Ib) const {
    struct TPart {
        double A, y, I;
    };
    // Rectangles stacked from the foot of the lower wall upwards, where y is the height of each
    // centre. The missing parts are left out, and Lb is 0 without a wall below.
    std::vector<TPart> parts;
    const double Lb = g.Below.Present ? double(g.Below.Horizontal.Length) : 0.0;
    if (g.Below.Present) {
        const double t = g.Below.Horizontal.Thick;
        parts.push_back({t * Lb, Lb / 2.0, t * Lb * Lb * Lb / 12.0});
    }
    parts.push_back({double(g.b) * g.D, Lb + g.D / 2.0, double(g.b) * g.D * g.D * g.D / 12.0});
    // The same two conditions decide whether there is a flange at all: a slab thickness and at
    // least one slab side.
    if (g.Ts > 0.1f && g.W.Data[kSlabSides] >= 1) {
        const double Bf = g.W.Data[kFlangeWidth];
        parts.push_back({Bf * g.Ts, Lb + g.D - g.Ts / 2.0, Bf * Sq(g.Ts) * g.Ts / 12.0});
    }
    if (g.Above.Present) {
        const double t = g.Above.Horizontal.Thick, La = g.Above.Horizontal.Length;
        parts.push_back({t * La, Lb + g.D + La / 2.0, t * La * La * La / 12.0});
    }
    double A = 0.0, Ay = 0.0;
    for (const TPart& q : parts) {
        A += q.A;
        Ay += q.A * q.y;
    }
    const double yc = A > 0.0 ? Ay / A : 0.0;
    // Starts from the bars' share and adds, for each part, its own inertia and its area times the
    // squared distance to the common centre. The centre must be known first, hence the second
    // loop.
    double I = Ib;
    for (const TPart& q : parts) I += q.I + q.A * Sq(q.y - yc);
    return float(I);
}

void TTheCalcRC::GirderBrace(TGirderCase& g) {
    auto& data = g.W.Data;
    // No brace is the normal case and gives no message; a brace without a section does, but the
    // girder itself is still written.
    if (data[kBrace] == -1 || data[kBraceSpan] <= 0) return;
    if (data[kBraceSection] < 1) {
        Message(kMsgNoBraceSection, g.P, g.K);
        return;
    }
    const int q = g.P + data[kBraceSpan];
    // A brace reaching past the last position or above the top level has no end node to take
    // coordinates from.
    if (q > LastPosition() || g.K + 1 >= FLevels) return;
    // Coordinates (mm): bottom nodes at their offsets, top nodes one storey up.
    const float h = 10.0f * ExStoryHeight[size_t(g.K)];
    const FrameNode &b1 = FrameData[g.P][g.K], &b2 = FrameData[q][g.K];
    const FrameNode &t1 = FrameData[g.P][g.K + 1], &t2 = FrameData[q][g.K + 1];
    SetBraceEx(g.P, g.K, StrengthIncrease, float(b1[kFramePos]), float(b1[kFrameLevel]), float(b2[kFramePos]),
               float(b2[kFrameLevel]), float(t1[kFramePos]), float(t1[kFrameLevel]) + h, float(t2[kFramePos]),
               float(t2[kFrameLevel]) + h, data, g.W.Rslt);
}

void TTheCalcRC::WriteGirder(const TGirderCase& g) {
    const int r = FrameData[g.P][g.K][kFrameBeamNumber];
    // Record numbers start at 1; a 0 would seek to a place before the file.
    if (r < 1) BadRecord();
    // The record length used here must be the one the file was built with, since it places all
    // records: number 3 starts at twice this length.
    const int bytes = std::max<int>(nExBeamSize, TExBeamRec::Bytes(bExSRC));
    FW61.Seek(int64_t(r - 1) * bytes);
    // The integers come first and the Singles follow directly, so the number of 95 also fixes
    // where the results begin.
    FW61.WriteInt16s(std::span<const int16_t>(g.W.Data.data(), 95));
    FW61.WriteSingles(g.W.Rslt);
}

} // namespace kv6
