// 断面計算詳細: the stored results shown in the section-calculation program,
// with the main window disabled while the program runs and enabled after.
#include "MainFormFixture.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using kvtest::MainFormTest;

namespace {

// Links the helper program kv_test_child as KV6mat in a temporary folder, points KV_BIN_DIR there
// and calls MatView1Click with the link present and then removed. The helper is looked for in
// KV_TEST_BIN first, then beside the test program, then in its platform/child folder. The first
// call must disable the window while the program runs and pass it the expected argument; the
// second must show one warning.
QString TestChild() {
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN"), app, app + "/platform/child"}) {
        // An unset variable gives an empty string, which would turn the path into /kv_test_child
        // at the root.
        if (folder.isEmpty()) continue;
        const QFileInfo info(folder + "/kv_test_child");
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QString();
}

} // namespace

TEST_F(MainFormTest, SectionDetailsRunTheProgramWithTheWindowDisabled) {
    auto& f = Start();
    const QString child = TestChild();
    ASSERT_FALSE(child.isEmpty()) << "kv_test_child is not built";
    const QString bin = kvtest::TempRoot() + "/matview-bin";
    QDir().mkpath(bin);
    // QFile::link fails when the name exists, so a link left by an earlier run goes first.
    QFile::remove(bin + "/KV6mat");
    ASSERT_TRUE(QFile::link(child, bin + "/KV6mat"));
    const QString record = bin + "/record.txt";
    QFile::remove(record);
    const kvtest::TEnvSetting binEnv("KV_BIN_DIR", bin.toUtf8());
    const kvtest::TEnvSetting recordEnv("KV_CHILD_RECORD", record.toUtf8());
    kv6::bRsltStr = kv6::bRsltMat = true;
    kv6::nModStr = kv6::nModMat = 0;
    kv6::DesignOptA[kv6::kDesRCBeamRecords] = 1;

    bool sawDisabled = false;
    QTimer probe;
    // A zero interval fires on each pass of the event loop, so the probe sees the disabled window
    // only if the call keeps processing events while it waits.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!f.isEnabled()) sawDisabled = true;
    });
    probe.start();
    kv::TBoxAnswerer boxes;
    MainFormTest::Units(f).Outside.MatView1Click();
    probe.stop();
    EXPECT_TRUE(sawDisabled);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(boxes.Boxes().empty());
    QFile r(record);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_TRUE(QString::fromUtf8(r.readAll()).contains("arg=/S=1"));

    // Without the program: its own warning, and the window stays enabled.
    QFile::remove(bin + "/KV6mat");
    MainFormTest::Units(f).Outside.MatView1Click();
    EXPECT_TRUE(f.isEnabled());
    // No box had appeared after the first call, so this single one belongs to the second.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("KV6mat.exe が見つかりません"));
}
