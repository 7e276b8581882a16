// Test main shared by every test program: a QApplication on the offscreen
// platform, and a private temporary folder that holds the registry file and
// the work folder, so no test touches the user's own settings.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {
QTemporaryDir* gTempRoot = nullptr;
}

namespace kvtest {

QString TempRoot() { return gTempRoot ? gTempRoot->path() : QString(); }

} // namespace kvtest

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    gTempRoot = &root;
    qputenv("KV_REGISTRY", (root.path() + "/registry.ini").toUtf8());
    qputenv("TMPDIR", root.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", root.path().toUtf8());
    qputenv("HOME", root.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    gTempRoot = nullptr;
    return rc;
}
