// The steel building of the column run with single diagonals in its lowest
// storey and the wind case: F5 to the section design checks the braces and
// hands the steel girders, columns and braces to the wind program.
#include "MainFormFixture.h"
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

void BuildSteelWindDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        auto& g = kv6::BeamList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::BeamName[0]))];
        g[0] = 1;
        g[2] = 6000;
        g[3] = 2000;
        g[4] = 110;
        g[5] = 170;
        g[6] = 130;
        g[18] = 1;
        g[23] = 2;
        auto& c = kv6::ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::ColumnName[0]))];
        c[0] = 1;
        c[1] = 2;
        c[2] = c[3] = 3000;
        c[4] = 120;
        c[5] = 300;
        c[6] = 0;
        c[22] = 9;
        c[47] = 1;
        for (auto& row : kv6::BeamInfo) {
            if (row[kv6::kBeamSection] < 0) continue;
            // Two single diagonals in every bay of the lowest storey.
            if (k == 0) {
                row[kv6::kBeamBrace] = 0;
                row[kv6::kBeamBraceList] = 1;
            }
            // Every face takes wind: windward 0.8, leeward -0.4, side walls
            // 0.7 and -0.6.
            row[kv6::kBeamWind] = 1;
            row[kv6::kBeamWind + 1] = 80;
            row[kv6::kBeamWind + 2] = -40;
            row[kv6::kBeamWind + 3] = 70;
            row[kv6::kBeamWind + 4] = -60;
        }
        kv6::SaveFloorFile(k);
    }
    for (auto& kind : kv6::KaiKind) kind[1] = 0;
    // L-100 x 100 x 10 as the brace: A 19.0, Ae 15.6 / 19.0 cm2, i 1.95 cm.
    kv6::nBraceList = 1;
    kv6::BraceList[1].Comment = QStringLiteral("L-100");
    kv6::BraceList[1].Data = {19000, 15600, 19000, 1950, 1000, 2};
    // The wind case.
    for (auto& kind : kv6::KaiKind) kind[0] = 1;
    kv6::WindOpt = {0, 3400, 1, 0, -40, 0};
    kv6::GlobalOpt[kv6::kOptWindCase] = 1;
    kv6::nBaseList = 1;
    kv6::BaseSection& b = kv6::BaseList[1];
    b.Comment = QStringLiteral("BASE-1");
    b.Data.fill(0);
    b.Data[1] = b.Data[4] = 500;
    b.Data[2] = b.Data[5] = 400;
    b.Data[7] = 4;
    b.Data[8] = 24;
    b.Data[9] = 235;
    kv6::GlobalOpt[kv6::kOptRouteX] = kv6::GlobalOpt[kv6::kOptRouteY] = kv6::kRoute3;
    kv6::MatOpt[kv6::kMatColdTubeRatio] = 1;
    kv6::MatOpt[kv6::kMatDetailAll] = 1;
    kv6::nCurKai = 0;
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    kv6::UpdateFloor();
    QFile::remove(path);
    kv6::WriteDataFile(path);
}

class SteelWindBraceRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(SteelWindBraceRun, BracesAndWindCasesFromF5) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR",
                                  (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    Start();
    const QString path = kvtest::TempRoot() + "/SteelWind.kve";
    BuildSteelWindDocument(path);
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
    f.RunCommand("Calc1");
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
