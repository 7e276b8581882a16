#pragma once
// The member kinds of the braces and the wind-case girders on the export
// skeleton.  The stage's export functions run them through
// RunMemberExport; a test may drive a kind's hooks one by one.
#include "section/ExportSkeleton.h"

#include <memory>

namespace kv6 {

class TCalcMat;

// The seismic (wind false) or the wind-case braces.
std::unique_ptr<TMemberExport> MakeBraceExport(TCalcMat& mat, bool wind);
// The steel girders of the wind cases.
std::unique_ptr<TMemberExport> MakeWindBeamExport(TCalcMat& mat);

} // namespace kv6
