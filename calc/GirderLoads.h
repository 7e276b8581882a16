#pragma once
// TGirderLoads: the self weights and girder load terms of the load stage.
// The floor's column weights, the girders' self weight, slab and wall
// loads with the walls hung from the girders above (CalcMainBeam3), the
// additional member loads on a girder (CalcMainBeam2, also for the floor
// pass and the wind case), the walls on slabs into W8, and the entries of
// the seismic weight list (SetELoad).
//
// Its entries are the run's hooks SetELoad, WriteZWall, CalcColWeight and
// CalcMainBeam3 (virtual, so that a run that replaces one is heard), whose
// defaults are this object's methods of the same name; the
// values they read and add to (the floor being calculated, the frame, node
// weights, deflections, the seismic weight lists, W8) are the stage's own (TLoadStage).
#include "calc/LoadTerms.h"
#include "model/Globals.h"

#include <array>

namespace kv6 {

class TLoadStage;
class TTheCalc;

class TGirderLoads {
public:
    TGirderLoads(TLoadStage& load, TTheCalc& run) : fLoad(load), fCalc(run) {}
    TGirderLoads(const TGirderLoads&) = delete;
    TGirderLoads& operator=(const TGirderLoads&) = delete;

    void SetELoad(int Floor, int Kind, int SubKey, float Value);
    void WriteZWall();
    void CalcColWeight();
    void CalcMainBeam3();
    // Load terms of girders and walls on them.
    TCmq c0{}; // accumulator of the load shape routines
    // The girders of the floor above a wall in the current frame: start
    // coordinate and length (cm), frame-local work slot, member number.
    struct TGirdersAbove {
        int n = 0;
        std::array<float, kMaxAxis> X{}, Len{};
        std::array<int, kMaxAxis> Beam{}, Member{};
    };
    // MemberLoad entry LoadID on girder row BeamID of the current floor, of
    // length al (m) and inclination ar (rad); nWind 1 in the wind case.
    void CalcMainBeam2(float al, float ar, int BeamID, int LoadID, int nWind);
    // A partial uniform wall load (cm, N/cm) on a girder: sign +1 wall, -1
    // opening; terms into R (kN.m, kN), deflection into D.
    void AddWallLoad(float sign, TCmq& R, double& D, float al, float a, float b, float c, float awl,
                     float bwl, float w);
    // The same load hung from the girders above (x: start of the girder
    // below, mm; ext: its length, cm); QL, QR sum what the strip's ends
    // deliver (kN).  kind 3: only the sums, the girders above are untouched.
    void AddWallLoadAbove(float x, float sign, const TGirdersAbove& above, float& QL, float& QR, int kind,
                          float w, float bwl, float awl, float b, float a, float ext);
    // The wall and the brace on the girder starting at frame position p of
    // floor k.
    void CalcWallWeight(int p, int k, const TGirdersAbove& above);

private:
    // The steps of CalcWallWeight: the wall on girder g from position p to
    // q of floor k, its loads booked, and the brace in the span.
    struct TWallSpread {
        TCmq R{};                     // the girder's load terms
        double disp = 0.0;            // the girder's deflection term
        float upL = 0.0f, upR = 0.0f; // what the girders above deliver at the ends (kN)
    };
    void WallWeight(int p, int q, int k, WorkForBeam& g, const TGirdersAbove& above, float dU,
                    bool steelAbove);
    void BookWallWeight(int p, int q, int k, WorkForBeam& g, int t, const TWallSpread& s, float H, float Hc,
                        bool steelAbove);
    void BraceWeight(int p, int k, const WorkForBeam& g, float dU);

    TLoadStage& fLoad; // the stage whose state the part reads and adds to
    TTheCalc& fCalc;   // the run, whose hooks the part calls
};

} // namespace kv6
