// Main of the comparison dump programs.  Each building is one test case;
// unlike the test main, every case runs in a fixed folder
// $KV_COMPARE_WORK/<case> (registry, temporary folder, home, work folder),
// emptied before it starts, so that two trees' runs see the same paths.
// Usage: <program> <output folder> [gtest options]; the output folder may
// also come from KV_COMPARE_OUT.
#include "platform/MessageBoxGui.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
QString gRoot;   // $KV_COMPARE_WORK
QString gFolder; // the running case's folder

void UseFolder(const QString& folder) {
    qputenv("KV_REGISTRY", (folder + "/registry.ini").toUtf8());
    qputenv("TMPDIR", folder.toUtf8());
    qputenv("XDG_RUNTIME_DIR", folder.toUtf8());
    qputenv("HOME", folder.toUtf8());
}

class TFixedFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        gFolder = gRoot + QLatin1Char('/') + QString::fromUtf8(info.test_suite_name()) + QLatin1Char('.') +
                  QString::fromUtf8(info.name());
        QDir(gFolder).removeRecursively();
        QDir().mkpath(gFolder);
        QFile::setPermissions(gFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        UseFolder(gFolder);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        gFolder.clear();
        UseFolder(gRoot);
    }
};
} // namespace

namespace kvtest {
QString TempRoot() { return gFolder.isEmpty() ? gRoot : gFolder; }
} // namespace kvtest

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && argv[1][0] != '-') {
        qputenv("KV_COMPARE_OUT", QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toUtf8());
        --argc;
        for (int i = 1; i < argc; ++i) argv[i] = argv[i + 1];
    }
    if (qEnvironmentVariableIsEmpty("KV_COMPARE_OUT")) {
        std::fprintf(stderr, "usage: %s <output folder> (or KV_COMPARE_OUT)\n", argv[0]);
        return 2;
    }
    gRoot = qEnvironmentVariable("KV_COMPARE_WORK", QStringLiteral("/tmp/kv-compare-work"));
    QDir().mkpath(gRoot);
    UseFolder(gRoot);
    QApplication app(argc, argv);
    kv::InstallWidgetMessageSink();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFixedFolder);
    return RUN_ALL_TESTS();
}
