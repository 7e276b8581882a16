#pragma once
// Preparation of the first-level seismic screening handed to the
// seismic-diagnosis program: the per-storey strength, shape and age indexes,
// one record per column and per non-structural wall, and the summary file
// W76 that holds them.  Pure computations are exposed on their own so that
// each step can be checked with hand values.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kv6 {

// Items of a storey and direction in the screening table.
inline constexpr int kRepItems = 20;
using TRepStoryItems = std::array<float, kRepItems>;
using TRepStoryRow = std::array<TRepStoryItems, 2>; // direction X, Y

// A column record of the summary (420 bytes in W76).
struct TRepColumn {
    std::array<int16_t, 50> Data{};
    std::array<float, 80> Rslt{};
};
// A non-structural wall record of the summary (120 bytes in W76).
struct TRepZWall {
    std::array<int32_t, 20> Data{};
    std::array<float, 10> Rslt{};
};

inline constexpr int kRepFileVersion = 100;
inline constexpr int kRepColumnBytes = 420;
inline constexpr int kRepZWallBytes = 120;
inline constexpr int kRepStoryBytes = 2 * kRepItems * 4;
inline constexpr int kZWallRecordBytes = 40; // one W8 record: 10 Integers

// Column classes of a direction.
inline constexpr int kRepPlain = 0;
inline constexpr int kRepShort = 1;
inline constexpr int kRepWing = 2;
inline constexpr int kRepNotCounted = 3;

// A wing wall beside a column as the wall-bar lookup sees it.
struct TRepWingWall {
    float Length = 0.0f; // cm
    float Thick = 0.0f;  // cm
    int ListNo = 0;      // wall-bar list number
};

// Path of W76.
QString ReportSummaryFile();

// Strength factor of a concrete strength Fc (N/mm2): Fc / 20 up to 20, else
// the square root of Fc / 20.
float RepStrengthFactor(float fc);
// Storey factor (n + 1) / (n + i) of the i-th storey above ground (i from 1).
float RepStoreyFactor(int n, int i);
// Shape index SD from the shape choices (RepCond items 20..28); the basement
// item counts only when there is a basement (firstAbove >= 1).
float RepShapeIndex(const std::array<int16_t, 60>& rep, int firstAbove);
// Age index T from the age choices (RepCond items 31..36).
float RepAgeIndex(const std::array<int16_t, 60>& rep);

// Wall-bar lookup of a wing wall: 0 none (thickness or length below 0.1),
// -1 not found in either list, else 1.
int GetWallBars(const TRepWingWall& wall);

// Classifies a column in direction d from its dimensions B, D and clear
// height h0 (cm) and its wing walls; fills Rslt 52..62 + d and Data 36 + d
// and returns the RepStory item (4, 5 or 6) that grows by A * tau, or -1.
// Section dimensions B and D (cm) of a column record in direction d (a
// circular section counts as the square of the same area).
void RepColumnSize(const TRepColumn& rec, int d, float& B, float& D);

int ClassifyRepColumn(TRepColumn& rec, int d, float B, float D, float h0, const TRepWingWall& left,
                      const TRepWingWall& right);

class TMakeReport {
public:
    // The whole preparation: true when W76 was written.  File errors raise
    // kv::EInOutError.
    bool StartRep();

    void PrepareRepData();
    bool CalcRepColumns();
    void CalcRepWalls();
    void CalcRepIndex();
    // Writes W76 beside path and puts it in place when complete.
    void WriteRepFile(const QString& path);

    std::vector<TRepStoryRow> RepStory; // storey 0 .. top
    std::vector<TRepColumn> ColRepList; // 0 .. nW3Num (0 unused)
    std::vector<TRepZWall> ZWallRepList; // 0 .. nZWall + 1 (0 unused)
    int nRepFirst = -1;
    int nRepLast = -1;
    int nRepStory = 0;
};

} // namespace kv6
