#pragma once
// The push-over runs of the ultimate lateral capacity stage: the plane model
// writer of one case, the engine start, and the readers of the engine's step
// records into the stage's result tables.
//
// Numbering as in ultimate/ExResults.h: n = highest floor index, levels
// 0..n, story f between levels f and f + 1, d = direction (0 X, 1 Y), s =
// loading sign (0 positive, 1 negative).
#include "ultimate/PlasFiles.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kv6 {

// Young's modulus of concrete (kN/cm2) of unit weight gamma (kN/m3) and
// strength fc (N/mm2): 3350 (gamma / 24)^2 (fc / 60)^0.33.  A strength not
// above 0 gives 0.
float ConcreteYoung(float gamma, float fc);

class TTheCalcStr {
public:
    // Level table of the model writers: one entry per level 0..50.
    using TLevelReals = std::array<double, 51>;
    using TLevelInts = std::array<int32_t, 51>;

    // Writes the plane push-over model of case (nDir, nLoad) for the plane
    // engine: every frame of the direction side by side, tied by one
    // horizontal equation per level, as the eight input files of base name
    // DataPath (StressFileName kind 0).  Sets ExBeamMap, ExColMap, the
    // spring numbers ExNodeN[..][..][2 + d][s], nExMemb[d] and nExSpring[d].
    // A load shape that gives no load records message 1122, raises nExError
    // and writes nothing: false.  File errors raise kv::EInOutError.
    bool PreStr2D(const QString& DataPath, int nDir, int nLoad, int nBase);

    // Writes the spatial push-over model of case (nDir, nLoad) for the
    // spatial engine (methods 1 and 2 of AddCond[0]): every grid node of the
    // floors nExStep .. n that a column or girder ends at (a node replaced by
    // another one, frame cell 15, is left out and its members end at the
    // replacing node), with six degrees of freedom; method 1 shares the
    // loading direction's translation of each level and fixes the other
    // translation and the turn of the floor; method 2 writes a master node
    // per level at its centre point, whose X, Y and rotation equations every
    // node of the level follows.  Then the columns of the X frames, and the
    // braces, walls and girders of every frame.  Files, side effects and
    // failure as PreStr2D; ExBeamMap is filled for the frames of the loading
    // direction only, ExColMap[.][d] holds the frame of the loading
    // direction (a Y frame's index for nDir 1).  A missing floor file raises
    // the file layer's error naming it.
    bool PreStr3D(const QString& DataPath, int nDir, int nLoad, int nBase);

    // The control and load records of a case, shared by the plane and the
    // spatial writer (method AddCond[0]): the loads of levels nExStep + 1
    // .. n on their level equations E[k], scaled so that their sum over
    // the first general story and above is 0.02 of its weight (negated for
    // nLoad 1), the tolerances, limits and drift limits of the conditions.
    // The counts of line 1 are the sizes of the tables that the writer
    // fills.  A first loaded level without load records message 1122 and
    // raises nExError: false, and the records are left as they were.
    bool WriteExControl(TPlasInputBase& input, const TLevelReals& P, const TLevelInts& E, int nBase,
                        int nLoad, int nDir);

    // Runs one push-over engine on the input files of the case whose base
    // name is strWrk (StressFileName kind 0) and returns its StrMain result
    // (1 after a completed run).  nMethod 0 is the plane engine, any other
    // method the spatial engine.  File errors of the engine are raised as
    // kv::EInOutError.
    int CalcStart(int nMethod, const QString& strWrk);

    // The nodal distribution method (AddCond[0] 3, steel frames) for case
    // (nDir, nLoad): at every node of the direction's frames the weaker side
    // yields and the other side shares its capacity; the end moments, shears,
    // axial forces and hinge states of the steel girders, braces and columns
    // go into the member files of the sign (W61/W62 for nLoad 0, W71/W72 for
    // 1) as the capacity and the Ds state.  Non-steel members are left as
    // they are.  File errors raise kv::EInOutError.
    void Furiwake(int nDir, int nLoad);

    // Reads step nStep of case (nDir, nLoad) from its step records into the
    // story results (RsltEx elements 21 + 3 nStat ...), the base springs and
    // the member values of state nStat (0 capacity, 1 Ds).  nFlag -1: the
    // member values go into the member work files of the sign (W61/W62 for
    // nLoad 0, W71/W72 for 1); nFlag >= 0: into WorkBeamEx/WorkColEx of the
    // frame of that index held in memory.  nStep <= 0 does nothing; a step
    // beyond the records raises the file layer's error before any table is
    // changed.
    void PostStr(int nFlag, int nDir, int nLoad, int nStep, int nStat);

    // Builds the story shear-drift table of case (nDir, nLoad) from every
    // step record, the reciprocal drift angles of methods 0 and 1 at the
    // capacity and the last step, and the summary integers 7, 8 and 10.
    void GetRsltQD(int nDir, int nLoad);

    // The required ultimate lateral strength of case (nDir, nLoad)
    // (RequiredStrength.cpp): the Ds-state forces of the members gathered
    // by story and rank, the group ranks and Ds of every story (DsOfS,
    // DsOfRC), Qud, Qun, the comparison with Qu and the equivalent yield
    // drift.  A directly given Ds or Ai of 0 registers 1104 / 1105 and ends
    // the case with 0, later stories keeping their values; else 1.
    int CalcQun(int nDir, int nLoad);
    // Group ranks (RsltEx2 [0] frame, [1] braces or walls), the sums
    // (RsltEx 15 .. 18) and Ds (element 3) of story nKai: a steel story
    // (DsOfS) or an RC or SRC story (DsOfRC).  A story without forces is
    // left as it is.
    void DsOfS(int xy, int nLoad, int nKai);
    void DsOfRC(int xy, int nLoad, int nKai);

private:
    // The steps of CalcQun over its frame pass: the girder ranks at the
    // nodes, the columns, the braces and walls, then the stories.
    struct TQunPass;
    void QunNodeRanks(TQunPass& q);
    void QunColumns(TQunPass& q);
    void QunBracesAndWalls(TQunPass& q);
    bool QunStories(TQunPass& q, bool& below);
    // Equivalent yield drift (cm) of story nKai from its shear-drift curve.
    float YieldDrift(int nDir, int nLoad, int nKai) const;
};

} // namespace kv6
