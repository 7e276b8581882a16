// The energy method on a three-storey steel building run from F5 to the
// ultimate capacity: the command computes W78, KV6Eng's own start path opens
// W77 and W78 and shows them, and the document keeps the result.
#include "MainFormFixture.h"
#include "RunBuildings.h"
#include "RunFixture.h"
#include "companions/KV6EngData.h"
#include "companions/KV6EngMainForm.h"
#include "mainwin/Companions.h"
#include "mainwin/Forms.h"
#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
#include "ultimate/TheCalcEng.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <cmath>
#include <cstring>

using kvtest::MainFormTest;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EnergyRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;

    // KV6Eng as it starts itself ("/R", the registry KV6 wrote); what its
    // window showed is kept for the checks.
    struct TSeen {
        int starts = 0, failed = -1;
        bool reportedFailure = true;
        QString td, memo;
        int rows = 0;
    } seen;

    void OpenEnergyProgram() {
        kv6::CompanionServices().RunAndWait = [this](const QString&, const QStringList& arguments) {
            ++seen.starts;
            kveng::TMainForm eng(arguments);
            seen.failed = eng.nFailed;
            seen.reportedFailure = eng.ReportStartFailure();
            seen.td = eng.LabelD[2]->text();
            seen.rows = eng.StringGrid1->rowCount();
            seen.memo = eng.Memo1->toPlainText();
            return true;
        };
    }

    void ExpectProgramShowedTheResult() {
        EXPECT_EQ(seen.failed, 0);
        EXPECT_FALSE(seen.reportedFailure) << boxes.LastText().toStdString();
        EXPECT_EQ(seen.td, kveng::Trimmed("%6.3f", kv6::EngHead[0][1]));
        EXPECT_EQ(seen.rows, 1 + kv6::nExTopKai - kv6::nEngExStep + 1);
        QStringList lines = kveng::WarningLines([] {
            kveng::TEngData d;
            for (int i = 0; i < 10; ++i) d.EngWarn[size_t(i)] = kv6::EngFlags[size_t(i)];
            return d;
        }());
        EXPECT_EQ(seen.memo, lines.join('\n'));
    }
};

TEST_F(EnergyRun, SteelBuildingFromF5ToKV6Eng) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/SteelEnergy.kve";
    kvtest::BuildSteelEnergyFrame(path);
    kvtest::KeepCopy(path, "KV_ENERGY_DOCUMENT");
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 3); // "保有耐力計算まで"
    f.Commands().Run("Calc1");
    ASSERT_TRUE(kv6::bRsltEx) << kvtest::MessageLines(f).join('\n').toStdString();

    OpenEnergyProgram();
    boxes.Clear();
    f.Commands().Run("Energy1");
    const QString all = kvtest::MessageLines(f).join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("エネルギー法による検証を行っています。"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("エネルギー法の計算を終了しました。"))) << all.toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    ASSERT_TRUE(kv6::bRsltEng);
    ASSERT_EQ(seen.starts, 1);
    ExpectProgramShowedTheResult();

    // Three general storeys; every value of W78 finite, the periods those of W5.
    EXPECT_EQ(kv6::nEngExStep, 0);
    EXPECT_EQ(kv6::nExTopKai, 2);
    const QByteArray w78 = Bytes(kv6::WorkFileName(kv6::kEngResultFile));
    ASSERT_EQ(w78.size(), 188 + 240 * 4);
    for (int d = 0; d < 2; ++d) {
        EXPECT_GT(kv6::EngHead[size_t(d)][1], 0.0f);
        EXPECT_GT(kv6::EngHead[size_t(d)][4], 0.0f);
        EXPECT_GT(kv6::EngHead[size_t(d)][5], 0.0f);
        for (int s = 0; s <= 2; ++s) EXPECT_GT(kv6::EngStory[size_t(s)][size_t(d)][11], 0.0f) << s << d;
    }
    for (qsizetype at = 8; at + 4 <= w78.size() - 20; at += 4) {
        float v;
        std::memcpy(&v, w78.constData() + at, 4);
        EXPECT_TRUE(std::isfinite(v)) << at;
    }

    // Saved and opened again: the result comes back and is handed over without a rerun.
    F().Documents().Save();
    F().close();
    kv6::FreeForms();
    form.reset();
    kv6::bRsltEng = false;
    QFile::remove(kv6::WorkFileName(kv6::kEngResultFile));
    auto& again = Start();
    kvtest::Of(again).ChooseOpenFile() = [&path] { return path; };
    again.Documents().Open();
    ASSERT_EQ(kvtest::Of(again).CurPath(), path);
    EXPECT_TRUE(kv6::bRsltEng);
    EXPECT_EQ(Bytes(kv6::WorkFileName(kv6::kEngResultFile)), w78);
    OpenEnergyProgram();
    again.Commands().Run("Energy1");
    EXPECT_FALSE(kvtest::MessageLines(again).join('\n').contains(QStringLiteral("エネルギー法による検証")));
    EXPECT_EQ(seen.starts, 2);
    EXPECT_EQ(seen.failed, 0);
    EXPECT_FALSE(seen.reportedFailure);
    kv6::ResetCompanionServices();
    form.reset();
}

} // namespace

namespace {

// The README's tour of the steel sample to the energy method: as shipped
// the sample takes its period by the formula and the command says which
// setting it needs; with 固有値解析による and F5 to the ultimate capacity
// again, KV6Eng opens on the result.
TEST_F(EnergyRun, SteelSampleAsTheReadmeTellsIt) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + "/SteelSampleTour.kve";
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/samples/SteelSample.kve"), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 3); // "保有耐力計算まで"
    f.Commands().Run("Calc1");
    ASSERT_TRUE(kv6::bRsltEx) << kvtest::MessageLines(f).join('\n').toStdString();
    OpenEnergyProgram();
    boxes.Clear();
    f.Commands().Run("Energy1");
    EXPECT_EQ(boxes.LastText(), QStringLiteral("固有周期は「自動計算（固有値解析）」としてください"));
    EXPECT_EQ(seen.starts, 0);

    // 建物の基本情報, 地震荷重: 固有周期 「固有値解析による」, then F5.
    kv6::GlobalOpt[kv6::kOptPeriod] = 2;
    kv6::nModify = kv6::nModPre = 1;
    f.Commands().Run("Calc1");
    ASSERT_TRUE(kv6::bRsltEx) << kvtest::MessageLines(f).join('\n').toStdString();
    boxes.Clear();
    f.Commands().Run("Energy1");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_TRUE(kv6::bRsltEng);
    EXPECT_EQ(seen.starts, 1);
    ExpectProgramShowedTheResult();
    kv6::ResetCompanionServices();
    form.reset();
}

} // namespace
