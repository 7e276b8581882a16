#pragma once
// The steel column kinds of the export skeleton: the seismic export of the
// steel columns (with W197 and the base floor's columns in NodeInt), their
// wind export, and the exposed column bases of the base floor.
#include "section/ExportSkeleton.h"

#include <memory>

namespace kv6 {

std::unique_ptr<TMemberExport> MakeSteelColumnKind(TCalcMat& mat, int snowFlag, int baseFlag, int baseFloor);
std::unique_ptr<TMemberExport> MakeWindColumnKind(TCalcMat& mat);
std::unique_ptr<TMemberExport> MakeColumnBaseKind(TCalcMat& mat, int baseFloor);

} // namespace kv6
