#pragma once
// What the check-list pages 2 to 18 read of the model and the run: the
// member counts of the load calculation, the routes, the storeys and the
// real values kept in the 32-bit words of CalcCond2.
#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "report/CheckList.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kv6::checklist {

// Members of the building by the kind of their sections (DesignOptA).
struct TMemberCounts {
    int BeamRC = 0, BeamS = 0, BeamSRC = 0;
    int ColRC = 0, ColS = 0, ColSRC = 0;
    int ShearWall = 0;    // shear wall panels not bounded by two SRC columns
    int ShearWallSRC = 0; // panels between two SRC columns
    int Braces = 0;
    int ColSBox = 0; // steel column results of square tubes (section design, W14)

    bool AnyRCGirder() const { return BeamRC + BeamSRC > 0; }
    bool AnyRCColumn() const { return ColRC + ColSRC > 0; }
    bool AnyShearWall() const { return ShearWall + ShearWallSRC > 0; }
};

inline TMemberCounts MemberCounts() {
    auto at = [](int item) { return static_cast<int>(DesignOptA[static_cast<std::size_t>(item)]); };
    TMemberCounts c;
    c.BeamRC = at(kDesRCBeams);
    c.BeamS = at(kDesSteelBeams);
    c.BeamSRC = at(kDesSRCBeams);
    c.ColRC = at(kDesRCColumns);
    c.ColS = at(kDesSteelColumns);
    c.ColSRC = at(kDesSRCColumns);
    c.ShearWall = at(kDesRCWalls);
    c.ShearWallSRC = at(kDesSRCWalls);
    c.Braces = at(kDesBraces);
    c.ColSBox = at(kDesTubeColumnRecords);
    return c;
}

inline bool Route3(int d) {
    return MatRoute(d) == kRoute3;
}
inline bool AnyRoute3() {
    return Route3(0) || Route3(1);
}

// Single i of CalcCond2.
inline float CalcSingle(int i) {
    return std::bit_cast<float>(CalcCond2[static_cast<std::size_t>(i)]);
}

// Item i of the settings tables by index.
inline int Mat(int i) {
    return MatOpt[static_cast<std::size_t>(i)];
}
inline int Add(int i) {
    return AddCond[static_cast<std::size_t>(i)];
}

// The rows of v without those of out.
inline std::vector<int> Except(const std::vector<int>& v, std::initializer_list<int> out) {
    std::vector<int> r;
    for (int x : v)
        if (std::find(out.begin(), out.end(), x) == out.end()) r.push_back(x);
    return r;
}

// Texts of column col on the rows from firstRow on, one a row.
inline void AddLines(std::vector<TCheckText>& texts, int col, int firstRow, const QStringList& lines) {
    for (const QString& line : lines) texts.push_back({col, firstRow++, line});
}

// The same text of column col on each of rows.
inline void AddOnRows(std::vector<TCheckText>& texts, int col, const std::vector<int>& rows, const QString& text) {
    for (int row : rows) texts.push_back({col, row, text});
}

} // namespace kv6::checklist
