// Test main shared by every test program, with a private temporary folder
// that holds the registry file and the work folder, so no test touches the
// user's own settings.  A program runs many tests in one process, so each
// test gets a fresh folder of its own below that root (registry file,
// temporary folder and home), set before the test starts: no test sees what
// an earlier one left behind.  The core layer's programs run on a QCoreApplication
// (no window can open there); the windows' programs (KV_TEST_GUI) run on a
// QApplication on the offscreen platform with the QMessageBox sink, as the
// programs do.
#include <QDir>
#include <QFile>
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
QString gTestFolder; // the running test's own folder (empty between tests)
int gTestCount = 0;

// Points the registry, the temporary folder and the home of the process at
// folder.
void UseFolder(const QString& folder) {
    qputenv("KV_REGISTRY", (folder + "/registry.ini").toUtf8());
    qputenv("TMPDIR", folder.toUtf8());
    qputenv("XDG_RUNTIME_DIR", folder.toUtf8());
    qputenv("HOME", folder.toUtf8());
}

// Gives every test a new folder of its own before it starts, and the
// program's root back after it ended.
class TPerTestFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        const QString folder = gTempRoot->path() + QStringLiteral("/t%1").arg(++gTestCount);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        gTestFolder = folder;
        UseFolder(folder);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The folder stays until the program ends: a suite's shared set-up
        // may still refer to files in it.
        gTestFolder.clear();
        UseFolder(gTempRoot->path());
    }
};
} // namespace

namespace kvtest {

QString TempRoot() {
    if (!gTestFolder.isEmpty()) return gTestFolder;
    return gTempRoot ? gTempRoot->path() : QString();
}

} // namespace kvtest

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    gTempRoot = &root;
    UseFolder(root.path());
    TTestApplication app(argc, argv);
#ifdef KV_TEST_GUI
    kv::InstallWidgetMessageSink();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TPerTestFolder);
    int rc = RUN_ALL_TESTS();
    gTempRoot = nullptr;
    return rc;
}
