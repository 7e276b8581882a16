/*
 * Holds the report's print settings as process-wide variables, with their defaults, a reset and a
 * range limiter. The defaults stand twice, in the initialisers and in the reset, so a changed
 * default must be changed in both places.
 */
#include "walltype/core/PrintSettings.h"

#include "common/PrintRanges.h"

namespace kvw2 {

int32_t nFontSize = 9;
int32_t nSmallFontSize = 7;
int32_t nLeftMargin = 20;
int32_t nTopMargin = 15;
int32_t nLineSpace = 1;
float PrnScale1 = 5.0f;
float PrnScale2 = 5.0f;
int32_t nNormalLine = 1;
int32_t nBoldLine = 3;
int32_t nGrayColor = 1;
// 600 dots per inch over 25.4 mm per inch gives about 23.6 pixels per mm until a run sets its own
// value.
float PrnDotPerMm = 600.0f / 25.4f;
float PrnDrawScale = 0;
bool bPlanOrder = false, bOutEmpty = false, bOutSubMark = true, bOutLoadCom = true;
int32_t nPlanAxis = 0;
bool bPrnDrawCurve = true;
int32_t nPrnCurveScale = 1;
bool bPrnStrDir = false;
bool bReverse = true;
int32_t nFirstPage = 1;
int32_t nMaxBaseBeamDepth = 0;
std::array<std::array<int32_t, 51>, 3> AxisCumPos{};

// Leaves PrnDotPerMm and PrnDrawScale alone, since they belong to the output device and the
// current job.
void ResetPrintSettings() {
    nFontSize = 9;
    nSmallFontSize = 7;
    nLeftMargin = 20;
    nTopMargin = 15;
    nLineSpace = 1;
    PrnScale1 = PrnScale2 = 5.0f;
    nNormalLine = 1;
    nBoldLine = 3;
    nGrayColor = 1;
    bPlanOrder = bOutEmpty = false;
    bOutSubMark = bOutLoadCom = true;
    nPlanAxis = 0;
    bPrnDrawCurve = true;
    nPrnCurveScale = 1;
    bPrnStrDir = false;
    bReverse = true;
    nFirstPage = 1;
    nMaxBaseBeamDepth = 0;
    for (auto& r : AxisCumPos) r.fill(0);
}

// Works in place on the globals; the switches, the first page number and the axis table are not
// touched.
void ClampPrintSettings() {
    nFontSize = kv::ClampPrintFont(nFontSize);
    nSmallFontSize = kv::ClampPrintFont(nSmallFontSize);
    nLeftMargin = kv::ClampPrintMargin(nLeftMargin);
    nTopMargin = kv::ClampPrintMargin(nTopMargin);
    nLineSpace = kv::ClampPrintIndex(nLineSpace, 2);
    PrnScale1 = kv::ClampPrintScale(PrnScale1);
    PrnScale2 = kv::ClampPrintScale(PrnScale2);
    nNormalLine = kv::ClampPrintIndex(nNormalLine, 5);
    nBoldLine = kv::ClampPrintIndex(nBoldLine, 5);
    nGrayColor = kv::ClampPrintIndex(nGrayColor, 2);
    nPlanAxis = kv::ClampPrintIndex(nPlanAxis, 3);
    nPrnCurveScale = kv::ClampPrintIndex(nPrnCurveScale, 2);
}

float GetLineScale(int index) {
    // Index 3, the default bold line, gives 1.25; index 5 has no case of its own and gets 2.0 from
    // the default branch, as would a negative index.
    switch (index) {
    case 0: return 0.5f;
    case 1: return 0.75f;
    case 2: return 1.0f;
    case 3: return 1.25f;
    case 4: return 1.5f;
    default: return 2.0f;
    }
}

} // namespace kvw2
