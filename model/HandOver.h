#pragma once
// The hand-over files that describe the building to the programs KV6 starts:
// the viewer and tools exchange files (both at the work base path itself),
// the wind file W43, the seismic-diagnosis file W75 and the energy-method
// model file W77.  Each writer creates its file anew from the model globals
// as they stand, in one pass, and raises kv::EInOutError on the first
// input/output failure.  KV6 never reads these files back.
#include <QString>

namespace kv6 {

// Work file numbers of the hand-over files.
inline constexpr int kWindHandOverFile = 43;
inline constexpr int kReportHandOverFile = 75;
inline constexpr int kReportSummaryFile = 76;
inline constexpr int kEngModelFile = 77;
inline constexpr int kEngResultFile = 78;

// Version words at the start of the files.
inline constexpr int kViewExchangeVersion = 14602;
inline constexpr int kToolsExchangeVersion = 101;
inline constexpr int kWindHandOverVersion = 202;
inline constexpr int kReportHandOverVersion = 101;
inline constexpr int kEngModelVersion = 101;

// Largest girder depth handed to the viewer when the load calculation found none (mm).
inline constexpr int kDefaultViewerBeamDepth = 500;

// Paths: the viewer and the tools exchange file share the work base path.
QString ViewExchangeFile();
QString ToolsExchangeFile();
QString WindHandOverFile();
QString ReportHandOverFile();
QString EngModelFile();

void WriteViewExchangeFile();
void WriteToolsExchangeFile();
void WriteWindHandOverFile();
void WriteReportHandOverFile();
void WriteEngModelFile();

} // namespace kv6
