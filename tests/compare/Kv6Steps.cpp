#include "Kv6Steps.h"

#include "CompareOut.h"
#include "mainwin/ReportPdf.h"
#include "mainwin/RunFixture.h"
#include "model/Globals.h"
#include "report/PrnStyle.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace kvcompare {

namespace {

// Ticks every report item that the print format and items dialog shows
// ("印刷書式と項目の設定") and closes it with "完了", as a user does before
// printing the whole report; the standardized report stays as the
// document holds it.  False when the dialog did not take the ticks.
bool TickEveryReportItem(kv6::TMainForm& f) {
    int ticked = 0;
    kvtest::Of(f).ExecReportDialog() = [&ticked](QDialog& d) {
        auto* dlg = dynamic_cast<kv6::TPrnStyleDlg*>(&d);
        if (!dlg) return 0;
        for (QCheckBox* c : dlg->ChkBox)
            if (c && !c->isHidden()) {
                c->setChecked(true);
                ++ticked;
            }
        dlg->OKBtn->click();
        return dlg->result();
    };
    const bool ran = f.Commands().Run("PrintStyle1");
    kvtest::Of(f).ExecReportDialog() = nullptr;
    return ran && ticked > 0 && kv6::PrnItems[1] != 0;
}

} // namespace

QString SampleCopy(const QString& name) {
    const QString path = kvtest::TempRoot() + QLatin1Char('/') + name;
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/samples/") + name, path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void TKv6Steps::BuildAndDump(const char* name, int level, void (*build)(const QString& path)) {
    Start();
    const QString path = kvtest::TempRoot() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".kve");
    build(path);
    ASSERT_TRUE(QFileInfo::exists(path)) << name;
    RunAndDump(path, level);
}

void TKv6Steps::RunAndDump(const QString& path, int level) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", CaptureBinDir(QString::fromUtf8(kvtest::BuiltBinDir())));
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    if (level >= 0) kvtest::ChooseCalc(f, level);
    kv6::bMergeMsg = false;
    f.Commands().Run("Calc1");
    const QStringList lines = kvtest::MessageLines(f);
    EXPECT_TRUE(f.Commands().Run("Save1")) << boxes.LastText().toStdString();
    // The whole report: every item ticked after the save, so that the saved
    // document holds the building's own ticks.
    const QString pdf = kvtest::TempRoot() + QStringLiteral("/report.pdf");
    EXPECT_TRUE(TickEveryReportItem(f)) << boxes.LastText().toStdString();
    EXPECT_TRUE(kvtest::PrintReportToPdf(f, pdf)) << boxes.LastText().toStdString();

    WriteLines(lines, QStringLiteral("messages.txt"));
    QStringList shown;
    for (const auto& b : boxes.Boxes()) shown << b.text;
    WriteLines(shown, QStringLiteral("boxes.txt"));
    CopyFile(path, QStringLiteral("document.") + QFileInfo(path).suffix());
    WritePdfText(pdf, QStringLiteral("report.txt"));
    CopyFolder(kv6::strWorkDir, QStringLiteral("work"), QFileInfo(kv6::strWorkBase).fileName());
}

} // namespace kvcompare
