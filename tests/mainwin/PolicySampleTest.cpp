// The design policy chapter end to end: the sample building after a
// calculation run, its report printed into a PDF file read back by poppler.
#include "MainFormFixture.h"
#include "ReportPdf.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

TEST_F(MainFormTest, SamplePrintsItsMaterialsAndAllowableStresses) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    kv::TBoxAnswerer boxes;
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    ASSERT_TRUE(f.RunCommand("Calc1"));
    ASSERT_TRUE(bRsltCalc);
    boxes.Clear();
    if (nJudgeStat <= 0) nJudgeStat = 1;
    PrnItems.fill(0);
    PrnItems[13] = 1;
    bPrnStandard = false;

    // KV_POLICY_PDF names a folder that keeps the PDF file.
    QString dir = qEnvironmentVariable("KV_POLICY_PDF");
    if (dir.isEmpty()) dir = kvtest::TempRoot();
    const QString pdf = dir + "/policy.pdf";
    ASSERT_TRUE(kvtest::PrintReportToPdf(f, pdf)) << boxes.LastText().toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"設計上準拠した指針・規準等", "建築基準法・同施行令・同告示", "使用材料と使用箇所",
                          "許容応力度・材料強度", "特別な調査又は研究の結果による場合"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

} // namespace
