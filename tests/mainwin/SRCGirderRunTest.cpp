// A building of SRC girders saved as a document and run to the section
// design from F5: the SRC girders are exported and checked by the
// section-calculation program, their check messages listed, and the run
// stops with the fatal line at the first member kind without an export.
#include "MainFormFixture.h"
#include "RunBuildings.h"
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

class SRCGirderRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(SRCGirderRun, SRCGirdersAreCheckedFromF5) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/SRC.kve";
    kvtest::BuildSRCGirderDocument(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    kvtest::KeepCopy(path, "KV_SRC_DOCUMENT");
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    f.Commands().Run("Calc1");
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
