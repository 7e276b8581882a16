// The steel building of the column run with single diagonals in its lowest
// storey and the wind case: F5 to the section design checks the braces and
// hands the steel girders, columns and braces to the wind program.
#include "MainFormFixture.h"
#include "RunBuildings.h"
#include "section/CalcMat.h"
#include "common/ListEntry.h"
#include "mainwin/Forms.h"
#include "mainwin/RunCalc.h"
#include "model/CalcShared.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

using kvtest::MainFormTest;

namespace {

class SteelWindBraceRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(SteelWindBraceRun, BracesAndWindCasesFromF5) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR",
                                  (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    Start();
    const QString path = kvtest::TempRoot() + "/SteelWind.kve";
    kvtest::BuildSteelWindDocument(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    if (const QString keep = qEnvironmentVariable("KV_STEEL_WIND_DOCUMENT"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(path, keep);
    }
    auto& f = Start(path);
    kv6::CreateForms(&f);
    f.show();
    f.FormPaint();
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::Of(f).CboCalcOpt()->setCurrentIndex(2); // "断面計算まで"
    f.CboCalcOptClick();
    f.Commands().Run("Calc1");
    const QString all = kvtest::MessageLines(f).join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("ブレースの断面計算を行っています。"))) << all.toStdString();
    for (const char* line : {"風荷重時の大梁の断面計算を行っています。", "風荷重時の柱の断面計算を行っています。",
                             "風荷重時のブレースの断面計算を行っています。"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
    EXPECT_TRUE(kv6::bRsltStr && kv6::bRsltMat) << all.toStdString();
    // Every brace record checked; the wind files one record per block.
    const int braces = kv6::DesignOptA[kv6::kDesBraceRecords];
    EXPECT_GT(braces, 0);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(16)).size(), braces * kv6::TMatBraceRec::kBytes);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(201)).size(), braces * kv6::TMatBraceRec::kBytes);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(kv6::kW202WindBraceKentei)).size(), braces * 20);
    EXPECT_GT(QFileInfo(kv6::WorkFileName(47)).size(), 0);
    EXPECT_GT(QFileInfo(kv6::WorkFileName(48)).size(), 0);
    EXPECT_GT(QFileInfo(kv6::WorkFileName(kv6::kW69WindBeamKentei)).size(), 0);
    // The wind reaches the girders through the frames only (walls, no slab
    // or member load on a span), and every girder is checked in every case.
    {
        kv::TBinaryFile w47;
        w47.OpenRead(kv6::WorkFileName(47));
        const int n = static_cast<int>(w47.Size() / kv6::kMatWindBeamSize);
        int notComputed = 0, stressed = 0;
        for (int k = 0; k < n; ++k)
            for (int c = 0; c < 4; ++c) {
                // The case's ratio at the girder's start.
                w47.Seek(int64_t(k) * kv6::kMatWindBeamSize + kv6::kMatWindBeamResultAt + 4 * 9 * c);
                const float ratio = w47.ReadSingle();
                notComputed += ratio == kv6::kMatNotComputed;
                stressed += ratio > 0.0f;
            }
        EXPECT_EQ(notComputed, 0);
        EXPECT_GT(stressed, 0);
    }
    kv6::FreeForms();
}

} // namespace
