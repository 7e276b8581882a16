#pragma once
// Small routines that the main window, the dialogs, the calculation and the
// report of the wall-type edition share.
#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/TextNumbers.h"
#include "platform/Scramble.h"
#include "platform/Shell.h"

#include <QString>
#include <array>

namespace kvw2 {

using kv::BoolToInt;
using kv::CopyFileScrambled;
using kv::CutAnsi; // never splits a double-byte character
using kv::GetDivPoint;
using kv::IntToBool;
using kv::RunAndWait;
using kv::ScrambleBuffer;
using kv::SetFontAngle;

// Check ratio: -1 (not computed) "-"; below 0.001 empty; up to 9.99
// "%4.2f" with "*" from 1 on; above 9.99 "9.99*".
void RatioToStr(QString& text, float x);
// Deflection (drift) angle 1/x: x < 0.1 "-" (none, or not computed); x >
// 9999 "<1/9999"; x > 250 "1/" and the integer part of x; otherwise the
// same with "*".
void AngleToStr(QString& text, float x);
// Below 0.1 empty; otherwise x rounded to 3 decimals, shortest form.
void RealToStr3(QString& text, float x);

// "ケルヴェイン/W" (japanese) or "Kelvane/W"; no certification numbers.
void GetProgramTitle(bool japanese, QString& title, QString& cert1, QString& cert2);

// The header line of every report page, the calculation start and end
// texts and the reason (0 none, 1..6) the report is not a certified one.
void MakeReportHeader(bool certified, QString& header, QString& started, int& reason, QString& ended);
// The text of a reason (0 and unknown reasons: empty).
QString ReportReasonText(int reason);

// Floors 0..JikuKaiNum[2] - 1 (the top floor is not checked): no penthouse
// below the highest general floor, no basement above the lowest.  The
// first offence from the bottom is shown as a warning; false then.
bool CheckKaiOrder();

// SlabName upkeep over SlabList (see common's routines of the same names).
void RenumberSlabList();
void ClearSlabList();

// Wall bars: WallList2 row n (1..nWallList2), else the first WallList1 row
// whose thickness is key; zeros when none.  True when values 1, 3 and 4
// are all above 0.
bool GetWallBar(int key, int n, std::array<int, 7>& values);

// Places a label of count x charWidth pixels at a line end (x, y) within
// limit (see the implementation for the rule).
void AdjustTextPos(int x, int y, int limit, int altY, bool toLeft, int count, int gap, int charWidth, int& tx,
                   int& ty);

} // namespace kvw2
