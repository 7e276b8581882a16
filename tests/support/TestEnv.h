#pragma once
#include <QString>

namespace kvtest {

// The test program's private temporary folder (registry file, work folders).
QString TempRoot();

} // namespace kvtest
