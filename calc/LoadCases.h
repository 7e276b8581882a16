#pragma once
// The snow and the mat-foundation cases of the load stage, each an object
// of the run.  Their entries are the run's hooks CalcPreSnow and
// CalcPreBase (virtual, so that a run that replaces one is heard), whose
// defaults are the cases' methods of the same name; the load stage's
// values they read and add to (node loads, the floor being calculated, the
// snow floors) stay with the run.

namespace kv6 {

class TTheCalc;

// The snow case: W30 to W32.
class TSnowLoadCase {
public:
    explicit TSnowLoadCase(TTheCalc& calc) : fCalc(calc) {}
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
    TTheCalc& fCalc;
};

// The mat-foundation case with the unit ground pressure: W40 to W42.
class TMatFoundationCase {
public:
    explicit TMatFoundationCase(TTheCalc& calc) : fCalc(calc) {}
    TMatFoundationCase(const TMatFoundationCase&) = delete;
    TMatFoundationCase& operator=(const TMatFoundationCase&) = delete;

    void CalcPreBase();
    // The unit-pressure pass of the lowest floor.
    void CalcOneFloorBase();
    // Cantilever girders of the lowest floor in the loaded frame nFrame.
    void CalcCantiBase(int nFrame);

private:
    TTheCalc& fCalc;
};

} // namespace kv6
