#pragma once
// The snow and the mat-foundation cases, each a part of the load
// stage.  Their entries are the run's hooks CalcPreSnow and
// CalcPreBase (virtual, so that a run that replaces one is heard), whose
// defaults are the cases' methods of the same name; the
// values they read and add to (node loads, the floor being calculated, the
// snow floors) are the stage's own (TLoadStage).

namespace kv6 {

class TLoadStage;
class TTheCalc;

// The snow case: W30 to W32.
class TSnowLoadCase {
public:
    TSnowLoadCase(TLoadStage& load, TTheCalc& run) : fLoad(load), fCalc(run) {}
    TSnowLoadCase(const TSnowLoadCase&) = delete;
    TSnowLoadCase& operator=(const TSnowLoadCase&) = delete;

    void CalcPreSnow();
    // The snow pass of the floor loaded last: its slabs and cantilever
    // slabs with the full snow.
    void CalcOneFloorSnow();
    // Snow on the cantilever slab of girder row b (al true length, m).
    void CalcCantiSlabSnow(int b, int nStart, int nEnd, float angle, float al);
    // Cantilever girders of the frame loaded last carry their tip to the root.
    void CalcCantiSnow();

private:
    TLoadStage& fLoad; // the stage whose state the part reads and adds to
    TTheCalc& fCalc;   // the run, whose hooks the part calls
};

// The mat-foundation case with the unit ground pressure: W40 to W42.
class TMatFoundationCase {
public:
    TMatFoundationCase(TLoadStage& load, TTheCalc& run) : fLoad(load), fCalc(run) {}
    TMatFoundationCase(const TMatFoundationCase&) = delete;
    TMatFoundationCase& operator=(const TMatFoundationCase&) = delete;

    void CalcPreBase();
    // The unit-pressure pass of the lowest floor.
    void CalcOneFloorBase();
    // Cantilever girders of the lowest floor in the loaded frame nFrame.
    void CalcCantiBase(int nFrame);

private:
    TLoadStage& fLoad; // the stage whose state the part reads and adds to
    TTheCalc& fCalc;   // the run, whose hooks the part calls
};

} // namespace kv6
