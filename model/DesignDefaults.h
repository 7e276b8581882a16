#pragma once
// Design defaults and coefficients of the model: the route-dependent
// section-design settings, the high-strength shear-bar defaults, the stress
// increase of cold-formed steel tube columns, the report's line widths, the
// wall reinforcement lookups and the multi-opening wall list.
#include <array>
#include <cstdint>

namespace kv6 {

// Number of records of the multi-opening wall list (records 1..200).
inline constexpr int kMaxWallOpen = 200;

// Overwrites the route-dependent section-design settings of MatOpt for
// direction dir (0 X, 1 Y, -1 both) whose "use the route's defaults" switch
// (MatOpt 28 + 14d) is on, from the route in GlobalOpt 16 + d.
void SetRouteDefaults(int dir);

// Seismic stress increase factor of a cold-formed square steel tube column
// by its steel code and the diaphragm type in MatOpt 49.
float GetColStressFactor(int steelCode);

// Default allowable stresses of HiBarMatList entry n (0..3), unless its
// product choice is "その他" or a user definition.
void SetHiBarDefault(int n);

// Factor of the report's line widths for a line-width index.
float GetLineScale(int index);

// Wall bars of record Number of WallList2, or else of the first WallList1
// record whose thickness is Key: a, b = elements 3, 4; c, d = 1, 2; e, f =
// 5, 6.  False (outputs untouched) when neither list has a record.
bool GetWallBar(int key, int number, int& a, int& b, int& c, int& d, int& e, int& f);

// Opening reinforcement (elements 7..12) of the record GetWallBar would take;
// 2, 1, 2, 1, 2, 1 when there is none.
void GetWallOpenBar(int key, int number, int& a, int& b, int& c, int& d, int& e, int& f);

// Stores a multi-opening wall in the first free WallList3 record (element 0
// = 0) and returns its number; refuses with a warning and returns 0 when all
// 200 are in use.
int AddWallOpen(const std::array<int16_t, 25>& record);

} // namespace kv6
