// The design policy chapter end to end: the sample building after a
// calculation run (route judged), its report printed into a PDF file read
// back by poppler.
#include "MainFormFixture.h"
#include "ReportPdf.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "report/PrintForm.h"
#include "support/TestEnv.h"

#include <QComboBox>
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
    // Routes as chosen in the calculation conditions (the sample has none),
    // a run to the stresses, which judges them.
    GlobalOpt[kOptRouteX] = 3;
    GlobalOpt[kOptRouteY] = 4;
    kvtest::Of(f).CboCalcOpt()->setCurrentIndex(1); // "応力計算まで"
    f.CboCalcOptClick();
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    ASSERT_TRUE(bRsltStr) << boxes.LastText().toStdString();
    boxes.Clear();
    // The stress stage judged the route of both directions.
    ASSERT_EQ(nJudgeStat, 1);
    ASSERT_GT(GlobalOpt[kOptRouteX], 0);
    ASSERT_GT(GlobalOpt[kOptRouteY], 0);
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
    // The route flowchart and the judgement tables.
    const bool steel = nOptA == 0;
    EXPECT_TRUE(text.contains(QStringLiteral("X方向の計算ルート : ") +
                              TPrintForm::RouteName(GlobalOpt[kOptRouteX], steel)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Y方向の計算ルート : ") +
                              TPrintForm::RouteName(GlobalOpt[kOptRouteY], steel)));
    EXPECT_TRUE(text.contains(QStringLiteral("計算ルート判定表")));
    EXPECT_TRUE(text.contains(QStringLiteral("層間変形角(緩和規定)")));
}

} // namespace
