#pragma once
// TSeismicForce: the design seismic force of the load stage.  From the
// story weights it sets the design story shears and the seismic
// coefficients of the floors (KaiStory), the seismic constants and W5;
// after the stiffness pass it takes the story stiffness of the stress
// stage (mode 3) for the eigen periods, the exact Ai, the drifts and the
// twin towers and writes W5 again.
//
// Its entries are the run's hooks CalcELoad, WriteELoad and UpdateELoad
// (virtual, so that a run that replaces one is heard), whose defaults are
// this object's methods of the same name; the values it reads
// (the node weights, the seismic weight lists) are the stage's own (TLoadStage).
#include <array>

namespace kv6 {

class TLoadStage;
class TTheCalc;

class TSeismicForce {
public:
    TSeismicForce(TLoadStage& load, TTheCalc& run) : fLoad(load), fCalc(run) {}
    TSeismicForce(const TSeismicForce&) = delete;
    TSeismicForce& operator=(const TSeismicForce&) = delete;

    void CalcELoad();
    void WriteELoad();
    // False when the run must stop (bFatalErr is then set).
    [[nodiscard]] bool UpdateELoad();
    // Seismic constants: building height H (cm), period T X, Y (s), Rt X, Y.
    std::array<float, 5> ELoadWrk{};
    // Seismic coefficients of the floors (KaiStory items 6, 15) from the
    // story shears.
    void CalcKi();
    // Floor forces and shears of the two towers; 1 with the twin-tower
    // option (271, 272 set bFatalErr), else 0.
    int CalcTwinELoad();

private:
    TLoadStage& fLoad; // the stage whose state the part reads and adds to
    TTheCalc& fCalc;   // the run, whose hooks the part calls
};

} // namespace kv6
