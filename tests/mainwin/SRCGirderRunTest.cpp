// A building of SRC girders saved as a document and run to the section
// design from F5: the SRC girders are exported and checked by the
// section-calculation program, their check messages listed, and the run
// stops with the fatal line at the first member kind without an export.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "common/ListEntry.h"
#include "mainwin/Forms.h"
#include "mainwin/RunCalc.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

using kvtest::MainFormTest;

namespace {

// Two by one bays, floors Z1..Z3: G1 an SRC girder of B 40, D 70 without
// bars around a small H-150x75x5x7 (SN400), too weak for the loads.
void BuildSRCDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    kvtest::EditEveryFloor([&] {
        auto& g = kvtest::FirstGirder();
        g[0] = 2;
        g[7] = 5;
        g[8] = 0;
        g[15] = g[16] = g[17] = 2100;
        g[23] = 1500;
        g[24] = 750;
        g[25] = 50;
        g[26] = 70;
        g[27] = 80;
        g[33] = g[34] = 100;
        g[37] = 1;
        g[38] = 2;
    });
    kvtest::SaveDocument(path);
}

class SRCGirderRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(SRCGirderRun, SRCGirdersAreCheckedFromF5) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/SRC.kve";
    BuildSRCDocument(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    kvtest::KeepCopy(path, "KV_SRC_DOCUMENT");
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    f.RunCommand("Calc1");
    const QStringList lines = kvtest::MessageLines(f);
    const QString all = lines.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("大梁の断面計算を行っています。"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("SRC梁の曲げ耐力が不足しています。"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
    // One record per SRC girder in W50, the summary written.
    const int n = kv6::DesignOptA[kv6::kDesSRCBeamRecords];
    EXPECT_GT(n, 0);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(50)).size(), int64_t(n) * 1068);
    EXPECT_TRUE(QFile::exists(kv6::WorkFileName(kv6::kW55BeamKentei)));
    kv6::FreeForms();
}

} // namespace
