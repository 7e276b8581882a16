// A steel building (H girders, cold-formed square tube columns on exposed
// bases) saved as a document and run to the section design from F5 in route
// 3: the steel girders, columns and bases are checked by the
// section-calculation program and the column-to-girder strength ratios of
// the joints are computed from the tubes' plastic moments.
#include "MainFormFixture.h"
#include "RunBuildings.h"
#include "RunFixture.h"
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
#include <cmath>

using kvtest::MainFormTest;

namespace {

class SteelColumnRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(SteelColumnRun, ColumnsBasesAndStrengthRatiosFromF5) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/Steel.kve";
    kvtest::BuildSteelColumnDocument(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    kvtest::KeepCopy(path, "KV_STEEL_DOCUMENT");
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    f.Commands().Run("Calc1");
    const QStringList lines = kvtest::MessageLines(f);
    const QString all = lines.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("柱の断面計算を行っています。"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("柱梁耐力比の計算を行っています。"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("冷間成形角形鋼管の柱梁耐力比が規定値を満足していません。")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
    // Six columns on each of the two storeys: a record each, the steel
    // slots of the summary filled; the six bases of floor Z1.
    EXPECT_EQ(kv6::DesignOptA[kv6::kDesSteelColumnRecords], 12);
    EXPECT_EQ(kv6::DesignOptA[kv6::kDesTubeColumnRecords], 12);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(14)).size(), 12 * 760);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(kv6::kW56ColKentei)).size(), 12 * 70);
    kv::TBinaryFile w56(kv::TIOCheck::Raise);
    w56.OpenRead(kv6::WorkFileName(kv6::kW56ColKentei));
    for (int r = 0; r < 12; ++r) {
        w56.Seek(int64_t(r) * 70 + 10);
        std::array<int16_t, 30> C{};
        w56.ReadInt16s(C);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7}) EXPECT_GE(C[static_cast<std::size_t>(i)], 0) << r << " " << i;
    }
    EXPECT_EQ(kv6::nExposedBase, 6);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(80)).size(), 6 * 624);
    EXPECT_EQ(kv6::BaseList[1].Data[13], 6);
    // The base records in the slots the report's base page reads: the
    // column, the forces, and the X+ group T[0..4] NS, Ma, MS, Qa, QS from
    // them (the seismic forces times the stress increase factor).
    {
        kv::TBinaryFile w80(kv::TIOCheck::Raise);
        w80.OpenRead(kv6::WorkFileName(80));
        kv6::TMatBaseRec b;
        b.Read(w80);
        EXPECT_EQ(b.K[0], 4);
        EXPECT_EQ(b.K[3], 1);
        EXPECT_FLOAT_EQ(b.Sec[0], 300.0f);
        const float k = b.A[60] * b.A[62];
        EXPECT_GE(k, 1.0f);
        EXPECT_NEAR(b.T[0], b.A[0] + k * std::abs(b.A[3]), 0.05);
        for (int i = 1; i <= 4; ++i) EXPECT_GE(b.T[static_cast<std::size_t>(i)], 0.0f) << i;
        EXPECT_GT(b.T[1], 0.0f) << "Ma read off the base's strength points";
        EXPECT_GT(b.T[3], 0.0f);
        EXPECT_NEAR(b.T[4], b.A[2] + k * std::abs(b.A[6]), 0.05);
    }
    // The joints of floor Z2 in both directions: the ratios of the weak
    // tubes against the H girders, below 1.5 (message 591).
    EXPECT_GT(kv6::DesignOptA[kv6::kDesPanelRecords], 0);
    int below = 0;
    for (int i = 1; i <= kv6::nMsg; ++i) {
        const kv6::MsgEntry& m = kv6::MsgList[static_cast<std::size_t>(i)];
        if (m.Code == 591) ++below;
    }
    EXPECT_GT(below, 0);
    kv::TBinaryFile w17(kv::TIOCheck::Raise);
    w17.OpenRead(kv6::WorkFileName(17));
    float largest = 0.0f;
    for (int64_t at = 0; at + 4 <= w17.Size(); at += 4) {
        w17.Seek(at);
        largest = std::max(largest, w17.ReadSingle());
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_LT(largest, 1.5f);
    kv6::FreeForms();
}

} // namespace
