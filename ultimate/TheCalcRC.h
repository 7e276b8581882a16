#pragma once
// Ultimate strengths and push-over stiffness values of the reinforced-
// concrete and steel-encased reinforced-concrete members of the frames of
// one direction, written back into the member-strength files W61 (girders,
// braces, wall panels) and W62 (columns).  Steel members are only counted
// (nExSteel); their values come from the steel strength pass.
//
// One object lives for one ultimate-capacity run; the driver calls CalcMat
// for X and then Y, each with the positive and then the negative loading.
#include "model/Globals.h"
#include "platform/BinaryFile.h"
#include "ultimate/RcSection.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kv6 {

class TTheCalcRC {
public:
    // Values per frame node: 0..7 from W10 part 1 (rigid zones and face
    // distances, cm), 8..15 from part 2 (attached walls as thickness, length
    // pairs in cm: below and above the girder, beside the column on the
    // lower and the higher side), 16..20 left by the column pass.
    using TNodeOffset = std::array<float, 21>;
    // 0 covered by a wall panel, 1 and 2 the wall list number of a girder
    // entry with a wall at its first and its end position, 3 the kind of the
    // column standing on the node.
    using TNodeFlag = std::array<int16_t, 4>;

    // nDir 0 X frames, 1 Y frames; nLoad 0 positive, 1 negative loading;
    // nCount 1 on the first call of a direction, 2 on the second (the notices
    // of directly given values are registered only on the first).  The
    // result is 0; findings go to the check messages and nExError.
    int CalcMat(int nDir, int nLoad, int nCount);

    // The three steps of CalcMat, open to a caller that loads the frames
    // itself: BeginCall opens W61, W62 and W10 and fills the slab tables;
    // CalcLoadedFrame computes the frame in FrameData (frame index `frame`)
    // after reading its members (ReadWorkEx) and its W10 blocks; EndCall
    // closes the files.
    void BeginCall(int nDir, int nLoad, int nCount);
    void CalcLoadedFrame(int frame);
    void EndCall();

    // Member ranks of the frames of direction nDir in the Ds state of loading
    // sign nLoad (MemberRanks.cpp): every RC and SRC column, RC girder and
    // shear wall gets its rank from its strengths and its Ds-state forces,
    // written into W61/W62 (nLoad 0) or W71/W72 (nLoad 1); a rank D member
    // registers its message (1130 .. 1145) and counts in CalcCond 25.
    int CalcRank(int nDir, int nLoad);

    // AddCond[4] x 0.01, set by every call: raises the yield strength of
    // main and slab bars and the F value of encased steel.
    float StrengthIncrease = 1.0f;

    // Per-call tables, kept readable for the passes that follow.
    const TNodeOffset& NodeOffset(int p, int k) const;
    const TNodeFlag& NodeFlag(int p, int k) const;
    float SlabThick(int level) const;

private:
    // Bars of one end set of a girder.
    struct TGirderBars {
        int Main = 0, Tie = 0, Top1 = 0, Top2 = 0, Bottom1 = 0, Bottom2 = 0, Legs = 0, Pitch = 0;
        int Top() const { return Top1 + Top2; }
        int Bottom() const { return Bottom1 + Bottom2; }
    };
    // Values of one girder end.
    struct TGirderEnd {
        float MuNeg = 0, MuPos = 0, McNeg = 0, McPos = 0, BetaNeg = 0, BetaPos = 0;
        float Qsu = 0;
        float BJ = 0; // b x j (cm2)
        float Ib = 0; // bar and steel terms of the moment of inertia (cm4)
    };
    // One girder entry being computed.
    struct TGirderCase {
        int P = 0, K = 0, End = 0;
        WorkForBeamEx W{};
        float b = 0, D = 0, L = 0, L0 = 0, n = 0, Fcp = 0, Gamma = 0, Ts = 0;
        TAttachedWall Above, Below;
    };

    void ReadNodeOffsets(int frame);
    void FillNodeFlags();
    void GirderPass();
    void CalcGirder(int p, int k);
    bool GirderValues(TGirderCase& g);
    TGirderBars UnpackBars(const WorkForBeamEx& w, int set) const;
    void ChooseSets(const TGirderCase& g, int& setI, int& setJ) const;
    TGirderEnd GirderFlexure(const TGirderCase& g, const TGirderBars& s) const;
    float GirderShear(const TGirderCase& g, const TGirderBars& s, float M, float Q) const;
    TGirderEnd GirderFlexureWall(const TGirderCase& g, const TGirderBars& s) const;
    float GirderShearWall(const TGirderCase& g, const TGirderBars& s, float M, float Q) const;
    float GirderInertia(const TGirderCase& g, float Ib) const;
    TSteelShape GirderSteel(const WorkForBeamEx& w) const;
    void GirderBrace(TGirderCase& g);
    void WriteGirder(const TGirderCase& g);
    void Message(int code, int p, int k) const;

    // The column pass over the frame's columns (TheCalcRCColumns.cpp): node
    // flag item 3 and node offset values 16..20 for the wall panels, the
    // column records of W62.
    void ColumnPass();
    void CalcColumn(int p, int k);
    // The steps of CalcColumn on one column (TColumnCase): its section and
    // end values, its axial values, beside side walls its curves, shear
    // strengths and ratios.
    struct TColumnCase;
    void ColumnSectionValues(TColumnCase& c);
    void ColumnAxialValues(TColumnCase& c);
    void ColumnCurves(TColumnCase& c);
    void ColumnShears(TColumnCase& c);
    void ColumnRatios(TColumnCase& c);
    // Whether the node at (p, k) is an interior girder joint: an interior
    // position with a girder from it and one from a lower position ending there.
    bool InteriorJoint(int p, int k) const;

    // A shear wall panel carried by the girder entry of g.  Computed: the
    // entry's values are set, go on with the brace and the write-back;
    // NoWall: no wall to compute (Data[51] = 0), brace and write-back as
    // well; Skip: the record is left as it is.
    enum class TWallOutcome { Computed, NoWall, Skip };
    TWallOutcome CalcWallPanel(TGirderCase& g);

    TNodeOffset& Offset(int p, int k);
    TNodeFlag& Flag(int p, int k);

    int FDir = 0, FLoad = 0, FCount = 1, FFrame = 0;
    int FLevels = 1; // floor levels 0..top
    std::vector<TNodeOffset> FOffset;
    std::vector<TNodeFlag> FFlag;
    std::array<float, kMaxFloor> FSlabThick{};
    // Slab bars per direction: bars per slab side and bar code.
    std::array<int, 2> FSlabBars{};
    std::array<int, 2> FSlabCode{};
    kv::TBinaryFile FW61, FW62, FW10;
};

} // namespace kv6
