#pragma once
// Section "4.9 風荷重の詳細" (job 26): the additional wind-load numbers of
// girders and columns, the additional node loads, the external pressure
// coefficients of floors and walls and the wind force coefficients of
// walls, and the frame counters that decide whether the job has data.
#include "platform/Canvas.h"

#include <array>
#include <vector>

namespace kv6 {

class TPrintForm;

// Per frame index 0 .. nY + nX + 1 (one row for every frame index the model
// allows): [0] girders with additional wind-load numbers, [1] columns with
// them, [2] nodes with additional node loads, [3] and [4] exposed wall
// faces (pressure and force tables), [5] girders and [6] columns with wind
// load terms, [7] nodes with wind node forces, [8] nodes with a node
// number.  Columns and nodes are counted in the X-direction frames only.
using TWindFrameCount = std::array<int, 9>;
extern std::vector<TWindFrameCount> PrnWindFrame;
// Floor-load list entries that take wind.
extern int16_t nWindSlab;

// Counts the wind work of every frame (LoadFrame, MakeWindWork): the sum
// of the nine counters over the X-direction frames plus nWindSlab; 0 when
// the wind work file does not exist, and then nothing changes.
int GetPrnWindFrame();

// Diagram case -> kind (0 moments, 1 shears and axial forces, -1 bending
// and -2 shear check ratios) and wind case 0..3.
void GetWindCaseKind(int windCase, int& kind, int& wind);

// The writer of job 26: 1 done, -1 page full.  Resume: JobID the table
// (0..5), PrnDone the rows of it printed.
int PageOutWindDetail(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

} // namespace kv6
