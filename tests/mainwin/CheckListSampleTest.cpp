// The check list of chapter 3 end to end: the sample building after a
// calculation run, a comment on special studies written by the comment
// editor, and the report printed into a PDF file read back by poppler.
#include "MainFormFixture.h"
#include "ReportPdf.h"
#include "companions/KVComFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/Scramble.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

class CheckListSampleTest : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(CheckListSampleTest, SampleReportHoldsTheCheckListScopePagesAndTheComment) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    kvtest::Of(f).CboCalcOpt()->setCurrentIndex(1); // "応力計算まで"
    f.CboCalcOptClick();
    ASSERT_TRUE(f.RunCommand("Calc1"));
    ASSERT_TRUE(bRsltStr) << boxes.LastText().toStdString();
    boxes.Clear();
    // The run stops after the stresses here: the later stages' results are
    // taken as current, as job 14 asks for every result.
    bRsltMat = true;
    nModMat = 0;
    if (nJudgeStat <= 0) nJudgeStat = 1;
    bRsltEx = true;
    nModEx = 0;

    // The installed templates beside the program.
    strExeDir = kvtest::TempRoot() + QStringLiteral("/prog/");
    const QString table = strExeDir + QStringLiteral("KV6Data/Table/");
    ASSERT_TRUE(QDir().mkpath(table));
    const QString source = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/data/Table")) + QLatin1Char('/');
    for (const QString& t : QDir(source).entryList({QStringLiteral("*.txt")}, QDir::Files))
        ASSERT_TRUE(kv::CopyFileScrambled(source + t, table + t));

    const QString comment = QStringLiteral("耐震壁の開口は別途検討による");
    ASSERT_TRUE(kvcom::WriteCommentLines(strCommentFile,
                                         {QStringLiteral("// 3.3 特別な調査又は研究の結果による場合"), comment})
                    .Ok());
    nHasComment = 1;
    PrnItems.fill(0);
    PrnItems[14] = 1;
    bPrnStandard = false;

    const QString pdf = kvtest::TempRoot() + QStringLiteral("/checklist.pdf");
    ASSERT_TRUE(kvtest::PrintReportToPdf(f, pdf)) << boxes.LastText().toStdString();

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.remove(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("【構造計算チェックリスト】"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("大臣認定プログラムの適用範囲【実建築物の形状】")));
    EXPECT_TRUE(text.contains(QStringLiteral("大臣認定プログラムの適用範囲【実建築物の部材形状等】")));
    const int at = text.indexOf(QStringLiteral("特別な調査又は研究の結果による場合"));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(text.mid(at).contains(comment));
}

} // namespace
