#pragma once
// The loads of chapter 4 that come from the input: job 16 (4.1 the
// composition of every floor load, the per-floor data of the member
// self-weights and the members with increased self-weight, 4.2 the floor
// load table, 4.3 the long-term combination), job 18 (4.4 snow) and job 23
// (4.8 other loads in the standardized report, then the additional member
// load list).  Job 16 runs in phases kept in JobID; PrnDone is the entry or
// floor of the phase in progress, and in the phase of the increased
// self-weights PrnCase holds the floor in progress, so every page is drawn
// again from its checkpoint alone.
#include "platform/Canvas.h"

#include <array>

namespace kv6 {

class TPrintForm;

int PageOutLoads(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutSnow(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutOtherLoads(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

// One block of job 16: mode 0 "床の仮定荷重", 1 "床荷重表", 2 "部材自重の計算
// のための基本データ", 3 "部材自重の割増率"; `last` is the highest floor load
// entry in use.  1 done, -1 page full.
int PageOutFloorLoad(TPrintForm& form, kv::TCanvas& canvas, int mode, int x0, int& y0, int LineSpace, int Th, int Tw,
                     int last);
// The ruling of a floor load table of n entries whose top is T, rows R apart.
void DrawFloorLoadGrid(kv::TCanvas& canvas, int n, int x0, int Tw, int Th, int R, int T);
// Up to three runs of consecutive floors (from floor 0 up) whose standard
// floor load (the run inventory's column 13) is entry e; -1 for a run not
// found.
void GetStdFloorRange(const TPrintForm& form, int e, std::array<int, 3>& first, std::array<int, 3>& last);
// The members of floor f with increased self-weight (X girders, Y girders,
// columns below the top floor), rows numbered over the walk.
int PageOutSelfWeightRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                          int Tw, int count);
// The highest floor load entry in use, 0 when none.
int LastFloorLoadEntry();

} // namespace kv6
