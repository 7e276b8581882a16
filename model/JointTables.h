#pragma once
// Bolted splice tables of steel H-section girders (one for 400 N/mm2 grade
// steel, one for 490 N/mm2 grade), kept in "Joint-400N.tbl" and
// "Joint-490N.tbl" of the user's data folder, the strengths of one splice,
// and the axial force-moment strength points of an exposed column base.
#include "model/Globals.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kv6 {

// Joint record, 22 Integers: [0..3] H, B, tw, tf x 10 (mm); [4] flange bolts;
// [5] their diameter (16, 20, 22, 24); [6] arrangement (1 one row, 2 two
// rows, 3 staggered); [7..9] outer flange plate thickness, length, width;
// [10..12] inner flange plates (0 none); [13] web bolts; [14] their diameter;
// [15] web bolt rows; [16..18] web plates thickness, length, width; [19]
// bolt edge distance; [20] moment capacity (kN.m) and [21] shear capacity
// (kN) of the joint, rounded.
using TJointRecord = std::array<int32_t, 22>;
static_assert(sizeof(TJointRecord) == 88);

// Entries 0 .. count - 1 of each table.
inline constexpr int kJointTableSize = 100;
extern std::array<TJointRecord, kJointTableSize> Joint400;
extern std::array<TJointRecord, kJointTableSize> Joint490;
extern int32_t nJoint400;
extern int32_t nJoint490;

inline const QString kJoint400File = QStringLiteral("Joint-400N.tbl");
inline const QString kJoint490File = QStringLiteral("Joint-490N.tbl");

// Path of a table file in the user's data folder strProgDir.
QString JointTablePath(const QString& fileName);

// Fills both tables from their files (Int32 count, then count records of 22
// Int32).  Both stay empty unless both files exist.  A count outside
// 0..kJointTableSize is refused (that table stays empty); a file shorter than
// its count keeps the records read completely.  A failure to close raises.
void ReadJointTables();

// For editing the tables: reads each table whose file exists, so that a
// missing file of one grade does not empty the other before both are
// written back.
void ReadJointTablesForEdit();

// Writes both tables; each file replaces the old one only when it was
// written completely.  Input/output errors raise.
void WriteJointTables();

// Strengths of one splice: grade 0 for 400N, 1 for 490N steel; res[0..2]
// edge distance, web bolt pitch, edge distance (mm); res[3..14] and res[19]
// in kN.m, res[15..18] in kN (res[19] the moment capacity, res[18] the shear
// capacity).  False, with every result 0, when the record has fewer than two
// web bolts per row or no rows, so that no pitch is defined.
bool CalcJoint(int grade, const TJointRecord& rec, std::array<float, 20>& res);

void ClearBaseSection(BaseSection& sec);
void CopyBaseSection(const BaseSection& src, BaseSection& dst);

// Short-term (Res1) and ultimate (Res2) strength points of direction dir
// (0 strong axis, 1 weak axis) of an exposed column base on concrete of
// strength fc (N/mm2).
void CalcBaseMN(BaseSection& sec, int dir, float fc);

// The five points (N in kN, M in kN.m) of a base with plate length d, lever
// arm xc (mm), concrete compression c and bolt tension t (N).
void CalcBaseMNPoints(std::array<float, 5>& m, std::array<float, 5>& n, float d, float xc, float c, float t);

} // namespace kv6
