// The frame elevations of the sample building after the stress analysis,
// printed into a PDF file that poppler's pdftotext reads back.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "ReportPdf.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

TEST_F(MainFormTest, SampleReportDrawsItsFrames) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    kv::TBoxAnswerer boxes;
    auto& f = Start();
    MakeForms();
    f.show();
    f.FormPaint();
    const QString path = kvtest::SamplePath();
    kvtest::OpenThroughMenu(f, path);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 1); // "応力計算まで"
    f.Commands().Run("Calc1");
    ASSERT_TRUE(bRsltStr);
    PrnItems.fill(0);
    PrnItems[5] = PrnItems[39] = PrnItems[40] = 1;
    bPrnStandard = false;
    // KV_FRAME_PDF names a folder that keeps the PDF file.
    QString dir = qEnvironmentVariable("KV_FRAME_PDF");
    if (dir.isEmpty()) dir = kvtest::TempRoot();
    const QString pdf = dir + QStringLiteral("/frames.pdf");
    boxes.Clear();
    ASSERT_TRUE(kvtest::PrintReportToPdf(f, pdf)) << boxes.LastText().toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("略軸組図"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("常時荷重時の曲げモーメント")));
    EXPECT_TRUE(text.contains(QStringLiteral("常時荷重時の軸力・せん断力")));
    // Every frame of each job under its caption: the X frames on the Y
    // axes, then the Y frames.
    for (int j = 0; j <= LastAxis(1); ++j)
        EXPECT_GE(text.count(JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + j)] + QStringLiteral("通り")), 3);
    for (int j = 0; j <= LastAxis(0); ++j)
        EXPECT_GE(text.count(JikuKaiName[static_cast<std::size_t>(j)] + QStringLiteral("通り")), 3);
}

} // namespace
