#pragma once
// Program-wide values that the registry settings fill and that the other
// parts of the program read (calculation, section design, report, views),
// and the identity of the running program.  The main window's own settings
// are fields of TMainForm.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kv6 {

// Key KV6\Startup
extern int32_t nSteelMat;                // steel material constant
extern bool bMakeEcho;                   // write the input echo after a run
extern std::array<int16_t, 5> SlabBar;   // items 1..4: default slab bars
extern std::array<int16_t, 5> SlabPitch; // items 1..4: default slab bar pitches (mm)

// Key KV6\Display: what the result views and the report preview show.
extern int32_t PreviewZoom;               // 0..3
extern std::array<bool, 8> ViewFrame;     // frame result view items
extern std::array<int16_t, 3> SubViewOpt; // floor-framing editor items
extern bool bDrawCurve;
extern bool bDispMc;
extern int32_t nDispScale;
extern int32_t nViewCurveScale;

// Key KV6\Printer (report settings; PrnScale1/2, nCurveScale and bAllDir are
// model globals).
extern int32_t nFontSize;
extern int32_t nSmallFontSize;
extern int32_t nLeftMargin; // mm
extern int32_t nTopMargin;  // mm
extern int32_t nLineSpace;
extern int32_t nNewPage;
extern bool bPlanOrder;
extern bool bOutEmpty;
extern bool bOutSubMark;
extern bool bOutLoadCom;
extern std::array<bool, 8> PrnFrame; // item 2 follows nFrameWall
extern int32_t nFrameWall;
extern int32_t nPlanAxis;
extern int32_t nNormalLine;
extern int32_t nBoldLine;
extern bool bPrnDrawCurve;
extern bool bPrnDispMc;
extern bool bPosMc;
extern bool bShapeList;
extern bool bReverse;
extern int32_t nRankContents;
extern int32_t nGrayColor;
// Keeps the report settings (and the drawing scales PrnScale1/2) to the
// ranges the print settings dialog allows (common/PrintRanges.h); called
// wherever they are read.
void ClampPrintSettings();

// Fixed values set with the settings.
extern int32_t nUnitSystem;             // unit-system code for the section program
extern int16_t nForceUnit;              // force unit of the result views: 0 t, else kN
extern std::array<int16_t, 5> AwFactor; // floor weight coefficients of the load calculation

// Program identity and session state.
extern QString strAppTitle; // "Kelvane Ver.6"
extern bool bDebugMode;     // "Debug.txt" lies beside the program
extern bool bOverViewVisible;
extern bool bModalInput;
extern QString strEchoFile; // <work base>_1.txt
// The report engine's page index (the sixth of the shared name lists).
extern QStringList PageIndexList;

// The application title: the caption of a task-bar entry ("無題 - Kelvane" at start).
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

} // namespace kv6
