#pragma once
// The building-wide values of the seismic stage (kept in the data file's
// six building values) and the itemised floor weight list of work file W5.
#include <QString>
#include <cstdint>
#include <vector>

namespace kvw2 {

// Items of ELoadCoef: 0 building height H (mm), 1 and 2 the natural period
// in X and Y (s), 3 and 4 Rt in X and Y, 5 the zone factor Z.  They live
// in BldTotal as Singles.
float ELoadCoef(int item);
void SetELoadCoef(int item, float value);

// The code of an entry of the floor weight list.
inline constexpr int32_t WeightCode(int floor, int kind, int detail) {
    return 10000000 + 100000 * floor + 1000 * kind + detail;
}

// One entry of W5: its code and the summed weight in N.
struct TWeightEntry {
    int32_t code = 0;
    int32_t value = 0;
};

// W5 as read back: the entries and the per-floor counts of floors 0..n.
struct TWeightList {
    std::vector<int32_t> counts;
    std::vector<TWeightEntry> entries;
};

// Reads W5 at path for floors 0..n.  False when the file cannot be read or
// its header does not describe it: the per-floor counts must be
// non-negative and add up to the entry count, and the file must be exactly
// 4 + 4 (n + 1) + 8 N bytes long.  Nothing is read past the end.
bool ReadWeightList(const QString& path, int n, TWeightList& list);

// Label of a W5 entry by the kind and detail of its code, as the weight
// tables print it: "床(" + the room of floor load entry detail + ")"
// (empty for an entry beyond the list), "大梁", "小梁", "壁(上)"/"壁(W180上)",
// "壁(下)"/"壁(W180下)", "追加荷重", "追加建物重量", "積雪"; a kind without a
// label of its own gives previous (the label of the line before).
QString WeightEntryLabel(int32_t code, const QString& previous);

} // namespace kvw2
