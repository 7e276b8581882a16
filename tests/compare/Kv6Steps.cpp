#include "Kv6Steps.h"

#include "CompareOut.h"
#include "mainwin/ReportPdf.h"
#include "mainwin/RunFixture.h"
#include "model/Globals.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

namespace kvcompare {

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
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    if (level >= 0) kvtest::ChooseCalc(f, level);
    kv6::bMergeMsg = false;
    f.RunCommand("Calc1");
    const QStringList lines = kvtest::MessageLines(f);
    EXPECT_TRUE(f.RunCommand("Save1")) << boxes.LastText().toStdString();
    const QString pdf = kvtest::TempRoot() + QStringLiteral("/report.pdf");
    // A building without a ticked report item prints nothing (the test
    // buildings tick theirs in the printing dialog, which the dump leaves).
    kvtest::PrintReportToPdf(f, pdf);

    WriteLines(lines, QStringLiteral("messages.txt"));
    QStringList shown;
    for (const auto& b : boxes.Boxes()) shown << b.text;
    WriteLines(shown, QStringLiteral("boxes.txt"));
    CopyFile(path, QStringLiteral("document.") + QFileInfo(path).suffix());
    WritePdfText(pdf, QStringLiteral("report.txt"));
    CopyFolder(kv6::strWorkDir, QStringLiteral("work"), QFileInfo(kv6::strWorkBase).fileName());
}

} // namespace kvcompare
