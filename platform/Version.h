#pragma once
// The version text of the suite's programs, compiled in by the build.
#include <QString>

namespace kv {

// Sets version to the program's version text ("6.0.2119"); when the build
// compiled in no version text, version is left as it was.
void GetExeVersion(QString& version);

// The same rule for a given version text: an empty text leaves version as it was.
void TakeVersionText(const QString& text, QString& version);

} // namespace kv
