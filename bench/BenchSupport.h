#pragma once
// What every benchmark program shares: the test fixture's temporary root,
// a private folder of the program. Included by one source of each program.
#include "support/TestEnv.h"

#include <QString>
#include <QTemporaryDir>

namespace kvtest {
QString TempRoot() {
    static QTemporaryDir root;
    return root.path();
}
} // namespace kvtest
