// A regular building of RC girders and columns with the joint checks off,
// saved as a document and run to the section design from F5: the girders
// and the columns are exported and checked by the section-calculation
// program and the run ends without a fatal line.
#include "MainFormFixture.h"
#include "RunBuildings.h"
#include "RunFixture.h"
#include "ReportPdf.h"
#include "common/ListEntry.h"
#include "mainwin/Forms.h"
#include "mainwin/RunCalc.h"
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
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <cmath>

using kvtest::MainFormTest;

namespace {

class ColumnRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(ColumnRun, GirdersAndColumnsAreCheckedFromF5) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/Columns.kve";
    kvtest::BuildColumnDocument(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    kvtest::KeepCopy(path, "KV_COLUMN_DOCUMENT");
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    f.Commands().Run("Calc1");
    const QStringList lines = kvtest::MessageLines(f);
    const QString all = lines.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("柱の断面計算を行っています。"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("柱梁接合部の断面計算"))) << all.toStdString();
    // Six columns on each of the two storeys, each with a record of finite
    // ratios; the girders and the columns in their summaries.
    const int n = kv6::DesignOptA[kv6::kDesRCColumnRecords];
    EXPECT_EQ(n, 12);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(13)).size(), int64_t(n) * 958);
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(kv6::kW56ColKentei)).size(), int64_t(n) * 70);
    EXPECT_TRUE(QFile::exists(kv6::WorkFileName(kv6::kW55BeamKentei)));
    kv::TBinaryFile w13(kv::TIOCheck::Raise);
    w13.OpenRead(kv6::WorkFileName(13));
    for (int r = 0; r < n; ++r)
        for (int i : {6, 7, 8, 12, 13}) {
            w13.Seek(int64_t(r) * 958 + kv6::kMatColRCResultAt + 4 * i);
            const float v = w13.ReadSingle();
            EXPECT_TRUE(std::isfinite(v) && v >= 0.0f) << r << " " << i << " " << v;
        }
    kv6::FreeForms();
}

// The section-check chapter of the report after the run: the headings and
// one block per girder and per column with what the section program wrote.
TEST_F(ColumnRun, TheReportPrintsTheGirderAndColumnChecks) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/Columns.kve";
    kvtest::BuildColumnDocument(path);
    kv6::PrnItems.fill(0);
    kv6::PrnItems[69] = kv6::PrnItems[72] = 1;
    QFile::remove(path);
    kv6::WriteDataFile(path);
    kvtest::KeepCopy(path, "KV_SECTION_CHECK_DOCUMENT");
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    f.Commands().Run("Calc1");
    ASSERT_TRUE(kv6::bRsltMat) << kvtest::MessageLines(f).join('\n').toStdString();
    kv6::bPrnStandard = false;
    QStringList texts;
    int pages = 0;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* form = dynamic_cast<kv6::TPrintForm*>(&d);
        if (!form) return 0;
        form->Timer1Timer();
        for (int n = 1; n < 100; ++n) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            form->CurPage = n;
            const int r = form->DrawPageRun(c);
            texts << c.Texts();
            ++pages;
            if (r == 0 || form->PageID[n + 1][0] == kv6::kPageEnd) break;
        }
        return 2;
    };
    ASSERT_TRUE(f.Commands().Run("Preview1"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("  RC柱の断面計算詳細")));
    EXPECT_TRUE(texts.contains(QStringLiteral("  RC梁の断面計算詳細")));
    // Twelve columns and twelve girders (two storeys of 2 x 1 bays), each
    // block with its section as checked.
    EXPECT_EQ(texts.count(QStringLiteral("Dx = 600, Dy = 600, dt = 62")), 12);
    EXPECT_EQ(texts.count(QStringLiteral("B = 400, D = 700")), kv6::DesignOptA[kv6::kDesRCBeamRecords]);
    EXPECT_GE(pages, 4);
    if (const QString pdf = qEnvironmentVariable("KV_SECTION_CHECK_PDF"); !pdf.isEmpty()) {
        EXPECT_TRUE(kvtest::PrintReportToPdf(f, pdf));
    }
    kv6::FreeForms();
}

} // namespace
