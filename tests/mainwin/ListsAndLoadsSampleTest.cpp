// The member lists of chapter 1.4 and the floor loads of chapter 4 on the
// sample building after a calculation run: printed into a PDF file that
// poppler's pdftotext reads back, and the floor load table's columns on the
// preview's pages.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "ReportPdf.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

QString ListsPdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(MainFormTest, SampleListsItsMembersAndFloorLoads) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    kv::TBoxAnswerer boxes;
    const QString sample = kvtest::SamplePath();
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    ASSERT_TRUE(bRsltCalc);
    boxes.Clear();
    PrnItems.fill(0);
    for (int j : {8, 9, 10, 11, 12, 16, 18, 23}) PrnItems[static_cast<std::size_t>(j)] = 1;
    bPrnStandard = false;

    // KV_LISTS_PDF names a folder that keeps the PDF file.
    QString dir = qEnvironmentVariable("KV_LISTS_PDF");
    if (dir.isEmpty()) dir = kvtest::TempRoot();
    ASSERT_TRUE(kvtest::PrintReportToPdf(f, dir + "/lists.pdf")) << boxes.LastText().toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    const QString text = ListsPdfText(dir + "/lists.pdf");
    for (const char* heading : {"壁リスト", "ブレースリスト", "小梁リスト", "床の仮定荷重", "床荷重表",
                                "部材自重の計算のための基本データ", "積雪荷重に関する係数など"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    // Z2's wall of 150 mm with its door: 1500 from the face, 900 wide, on
    // the floor, 2000 high.
    const QString walls = text.section(QStringLiteral("壁リスト"), 1).section(QStringLiteral("ブレースリスト"), 0, 0);
    const QStringList z2 = walls.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^\\s*Z2\\s")));
    ASSERT_FALSE(z2.isEmpty()) << walls.toStdString();
    EXPECT_TRUE(z2.front().contains(QStringLiteral(" 150 "))) << z2.front().toStdString();
    EXPECT_TRUE(z2.front().contains(QStringLiteral("一開口壁 1500-900-0-2000"))) << z2.front().toStdString();
    EXPECT_TRUE(text.section(QStringLiteral("小梁リスト"), 1).contains(QStringLiteral("B1")));
    EXPECT_TRUE(text.section(QStringLiteral("床荷重表"), 1).contains(QStringLiteral("事務室")));

    // The preview: 事務室's LL row with its four live loads in their columns.
    std::vector<std::vector<kv::TDrawRecord>> pages;
    int left = 0, Tw = 0;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* form = dynamic_cast<TPrintForm*>(&d);
        if (!form) return 0;
        form->Timer1Timer();
        for (int n = 1; n < 100; ++n) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            form->CurPage = n;
            const int r = form->DrawPageRun(c);
            pages.push_back(c.Records());
            if (r == 0 || form->PageID[static_cast<std::size_t>(n + 1)][0] == kPageEnd) break;
        }
        kv::TRecordingCanvas c(4961, 7016, 600);
        int Th = 0, L = 0;
        form->SetTextCell(c, Th, Tw, L);
        left = form->PrnLeft;
        return 2;
    };
    ASSERT_TRUE(f.Commands().Run("Preview1"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    bool found = false;
    for (const auto& page : pages) {
        for (std::size_t i = 0; i + 5 < page.size() && !found; ++i) {
            if (page[i].Text != QStringLiteral("事務室") || page[i + 1].Text != QStringLiteral("LL")) continue;
            found = true;
            // An office: 2900, 2900, 1800 and 800 N/m2.
            const QStringList want{"   2.90", "   2.90", "   1.80", "   0.80"};
            for (int k = 0; k < 4; ++k) {
                const auto& r = page[i + 2 + static_cast<std::size_t>(k)];
                EXPECT_EQ(r.Text, want[k]);
                EXPECT_EQ(r.Points[0].x(), left + (31 + 8 * k) * Tw) << k;
            }
        }
    }
    EXPECT_TRUE(found);
}

} // namespace
