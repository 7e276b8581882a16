/*
 * Gives the program-wide settings their start values and holds them in memory, where whatever
 * loads or edits settings overwrites them. ClampPrintSettings then corrects the report values in
 * place, including a few that model/Globals.h declares, so it has to run after new values are
 * stored and before they are used. The application title is kept apart, private to this source and
 * reached through a getter and a setter.
 */
#include "model/SettingsGlobals.h"

#include "common/PrintRanges.h"
#include "model/Globals.h"

namespace kv6 {

int32_t nSteelMat = 20500;
bool bMakeEcho = true;
std::array<int16_t, 5> SlabBar{0, 1, 0, 0, 0};
// Shares its index with SlabBar: item 1 starts as bar value 1 at 200 mm, item 3 as bar value 0 at
// 250 mm.
std::array<int16_t, 5> SlabPitch{0, 200, 200, 250, 250};

int32_t PreviewZoom = 0;
std::array<bool, 8> ViewFrame{true, true, true, true, true, true, false, true};
std::array<int16_t, 3> SubViewOpt{1, 1, 1};
bool bDrawCurve = true;
bool bDispMc = true;
int32_t nDispScale = 1;
int32_t nViewCurveScale = 1;

int32_t nFontSize = 9;
int32_t nSmallFontSize = 7;
int32_t nLeftMargin = 20;
int32_t nTopMargin = 15;
int32_t nLineSpace = 1;
int32_t nNewPage = 1;
bool bPlanOrder = false;
bool bOutEmpty = false;
bool bOutSubMark = true;
bool bOutLoadCom = true;
std::array<bool, 8> PrnFrame{true, true, true, true, true, true, false, true};
int32_t nFrameWall = 1;
int32_t nPlanAxis = 0;
int32_t nNormalLine = 1;
int32_t nBoldLine = 3;
bool bPrnDrawCurve = true;
bool bPrnDispMc = true;
bool bPosMc = false;
bool bShapeList = true;
bool bReverse = true;
int32_t nRankContents = 1;
int32_t nGrayColor = 1;

int32_t nUnitSystem = 1;
// Any value but 0 selects kN, so the views start in kN.
int16_t nForceUnit = 1;
std::array<int16_t, 5> AwFactor{250, 70, 180, 100, 200};

QString strAppTitle = QStringLiteral("Kelvane Ver.6");
bool bDebugMode = false;
bool bOverViewVisible = false;
bool bModalInput = false;
QString strEchoFile;
QStringList PageIndexList;

namespace {
// The title returned until SetApplicationTitle is first called.
QString gApplicationTitle = QStringLiteral("無題 - Kelvane");
}

QString ApplicationTitle() {
    return gApplicationTitle;
}
void SetApplicationTitle(const QString& title) {
    gApplicationTitle = title;
}

void ClampPrintSettings() {
    nFontSize = kv::ClampPrintFont(nFontSize);
    nSmallFontSize = kv::ClampPrintFont(nSmallFontSize);
    nLeftMargin = kv::ClampPrintMargin(nLeftMargin);
    nTopMargin = kv::ClampPrintMargin(nTopMargin);
    nLineSpace = kv::ClampPrintIndex(nLineSpace, 2);
    nGrayColor = kv::ClampPrintIndex(nGrayColor, 2);
    nPlanAxis = kv::ClampPrintIndex(nPlanAxis, 3);
    nNormalLine = kv::ClampPrintIndex(nNormalLine, 5);
    nBoldLine = kv::ClampPrintIndex(nBoldLine, 5);
    // PrnScale1, PrnScale2 and nCurveScale are model globals, so this call can alter model values
    // too.
    PrnScale1 = kv::ClampPrintScale(PrnScale1);
    PrnScale2 = kv::ClampPrintScale(PrnScale2);
    nFrameWall = kv::ClampPrintIndex(nFrameWall, 2);
    nCurveScale = kv::ClampPrintIndex(nCurveScale, 2);
}

} // namespace kv6
