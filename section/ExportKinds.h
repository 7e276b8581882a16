#pragma once
// The member kinds of the girders, the RC and SRC columns, the braces, the
// walls and the RC beam-column joints on the export skeleton.  The stage's export functions run them through
// RunMemberExport; a test may drive a kind's hooks one by one.
#include "section/ExportSkeleton.h"

#include <memory>

namespace kv6 {

class TCalcMat;

// The RC (kind 0) or the steel (kind 1) girders.
std::unique_ptr<TMemberExport> MakeGirderExport(TCalcMat& mat, int kind, int snowFlag, int baseFlag);
// The SRC girders.
std::unique_ptr<TMemberExport> MakeSRCGirderExport(TCalcMat& mat, int snowFlag, int baseFlag);
// The RC (src false) or the SRC columns.
std::unique_ptr<TMemberExport> MakeColumnExport(TCalcMat& mat, bool src, int snowFlag, int baseFlag);
// The seismic (wind false) or the wind-case braces.
std::unique_ptr<TMemberExport> MakeBraceExport(TCalcMat& mat, bool wind);
// The steel girders of the wind cases.
std::unique_ptr<TMemberExport> MakeWindBeamExport(TCalcMat& mat);
// The RC (src false) or the SRC shear walls.
std::unique_ptr<TMemberExport> MakeWallExport(TCalcMat& mat, bool src);
// The openings of the shear walls.
std::unique_ptr<TMemberExport> MakeWallOpenExport(TCalcMat& mat);
// The RC beam-column joints.
std::unique_ptr<TMemberExport> MakePanelExport(TCalcMat& mat);

} // namespace kv6
