#pragma once
// The print settings of the wall-type edition's report and the few tables
// the report keeps beside the model: fonts, margins, line spacing, drawing
// scales, line widths, grey fill and drawing options (edited by the print
// settings dialog, kept with the settings and the data file), the number of
// the first page, and the running axis positions the report writes.
#include <array>
#include <cstdint>

namespace kvw2 {

extern int32_t nFontSize;      // body text, points
extern int32_t nSmallFontSize; // plans and elevations, points
extern int32_t nLeftMargin;    // mm
extern int32_t nTopMargin;     // mm
extern int32_t nLineSpace;     // 0 narrow, 1 standard, 2 wide
extern float PrnScale1;        // paper mm of 1 m in plans and most drawings
extern float PrnScale2;        // paper mm of 1 m in load terms and stress diagrams
extern int32_t nNormalLine;    // line width index 0..5 (0.5 .. 2.0 points)
extern int32_t nBoldLine;      // line width index 0..5
extern int32_t nGrayColor;     // 0 light, 1 standard, 2 dark
extern float PrnDotPerMm;      // device pixels per mm, set before a run
extern float PrnDrawScale;     // pixels per model mm of the current job
extern bool bPlanOrder, bOutEmpty, bOutSubMark, bOutLoadCom;
extern int32_t nPlanAxis;      // 0 none, 1 dotted, 2 dashed, 3 dash-dot
extern bool bPrnDrawCurve;
extern int32_t nPrnCurveScale; // 0 small, 1 middle, 2 large
extern bool bPrnStrDir;
extern bool bReverse;          // axis and floor names white on black
extern int32_t nFirstPage;     // number of the first report page
extern int32_t nMaxBaseBeamDepth;
// Running axis positions (mm): row 0 the X axes from the first X axis, row 1
// the Y axes from the last Y axis backward.
extern std::array<std::array<int32_t, 51>, 3> AxisCumPos;

// The values of a new installation (and of the link "設定を標準値に戻す"
// where it covers them).
void ResetPrintSettings();

// Keeps every print setting to the range the print settings dialog allows
// (common/PrintRanges.h); called wherever the settings are read.
void ClampPrintSettings();

// The width factor of a line setting index: 0 0.5, 1 0.75, 2 1.0, 3 1.25,
// 4 1.5, any other 2.0.
float GetLineScale(int index);

} // namespace kvw2
