// The check list of chapter 3 end to end: the sample building after a
// calculation run, a comment on special studies written by the comment
// editor, and the report printed into a PDF file read back by poppler.
#include "MainFormFixture.h"
#include "ReportPdf.h"
#include "companions/KVComFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/RecordingCanvas.h"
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
    // The sample after a run to the stresses, the later stages' results
    // taken as current (job 14 asks for every result).
    kv6::TMainForm& RunSample(int routeX = -1, int routeY = -1) {
        const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
        auto& f = Start(sample);
        MakeForms();
        f.FormPaint();
        // The routes as chosen in the calculation conditions (the sample has none).
        if (routeX >= 0) GlobalOpt[kOptRouteX] = static_cast<int16_t>(routeX);
        if (routeY >= 0) GlobalOpt[kOptRouteY] = static_cast<int16_t>(routeY);
        kvtest::Of(f).CboCalcOpt()->setCurrentIndex(1); // "応力計算まで"
        f.CboCalcOptClick();
        EXPECT_TRUE(f.Commands().Run("Calc1"));
        EXPECT_TRUE(bRsltStr) << boxes.LastText().toStdString();
        boxes.Clear();
        bRsltMat = true;
        nModMat = 0;
        if (nJudgeStat <= 0) nJudgeStat = 1;
        bRsltEx = true;
        nModEx = 0;
        return f;
    }
    // The installed templates beside the program.
    static void InstallTemplates() {
        strExeDir = kvtest::TempRoot() + QStringLiteral("/prog/");
        const QString table = strExeDir + QStringLiteral("KV6Data/Table/");
        ASSERT_TRUE(QDir().mkpath(table));
        const QString source = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/data/Table")) + QLatin1Char('/');
        for (const QString& t : QDir(source).entryList({QStringLiteral("*.txt")}, QDir::Files))
            ASSERT_TRUE(kv::CopyFileScrambled(source + t, table + t));
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(CheckListSampleTest, PageTwoShowsTheSamplesStoreysAndRoute) {
    RunSample(kRoute2_1, kRoute1);
    InstallTemplates();
    TPrintForm& form = *PrintForm;
    form.ClearCheckpoints();
    form.SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
    form.GetPrnJob(0);
    kv::TRecordingCanvas canvas(4961, 7016, 600);
    int Th = 0, Tw = 0, L = 0;
    form.SetTextCell(canvas, Th, Tw, L);
    int y = form.PrnTop;
    form.PrnDone = 2;
    ASSERT_EQ(form.PageOutCheckList(canvas, form.PrnLeft, y, L, Th, Tw), -1);
    const TCheckGrid g = TCheckGrid::Make(form.PrnLeft, 33, 67);
    auto at = [&](int row, int k) {
        QStringList t;
        for (const auto& r : canvas.RecordsOf(kv::TDrawOp::Text))
            if (r.Points[0] == QPoint(g.Col[5] + k * g.w, form.CheckRowY(row))) t << r.Text;
        return t;
    };
    // The sample has two general storeys and no basement; RC with route
    // 2-1 in X and 1 in Y.
    EXPECT_EQ(at(4, 13), QStringList{QStringLiteral("2")});
    EXPECT_EQ(at(5, 13), QStringList{QStringLiteral("0")});
    EXPECT_EQ(at(43, 19), QStringList{QStringLiteral("2-1")});
    EXPECT_EQ(at(43, 43), QStringList{QStringLiteral("1")});
}

TEST_F(CheckListSampleTest, SampleReportHoldsTheCheckListScopePagesAndTheComment) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    auto& f = RunSample();
    InstallTemplates();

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
