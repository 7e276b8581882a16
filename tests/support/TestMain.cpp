// Test main shared by every test program, with a private temporary folder
// that holds the registry file and the work folder, so no test touches the
// user's own settings.  The core layer's programs run on a QCoreApplication
// (no window can open there); the windows' programs (KV_TEST_GUI) run on a
// QApplication on the offscreen platform with the QMessageBox sink, as the
// programs do.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef KV_TEST_GUI
#include "platform/MessageBoxGui.h"

#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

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
    TTestApplication app(argc, argv);
#ifdef KV_TEST_GUI
    kv::InstallWidgetMessageSink();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    gTempRoot = nullptr;
    return rc;
}
