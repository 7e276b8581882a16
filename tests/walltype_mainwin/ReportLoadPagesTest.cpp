// The report's seismic table and weight breakdown of the box building after
// its calculation: the same numbers as the text view's 設計地震力 and the
// weight list W5; and the echo the run and the preview write.
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "support/WallFixture.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/UserSettings.h"
#include "walltype/dialogs/CalcOpt.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ViewText.h"
#include "walltype/report/ReportEngine.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using namespace kvw2;

namespace {

class WallReportLoadPages : public ::testing::Test {
protected:
    void SetUp() override {
        view = dynamic_cast<TViewTextForm*>(ViewTextDlg);
        ASSERT_TRUE(view);
        kvw2test::BoxBuilding();
        nModGeom = 0;
        bRsltPre = bRsltCalc = false;
        SnowOpt.fill(0);
        bMergeMsg = false;
        bMakeEcho = true;
        QFile::remove(strEchoFile);
        QTimer::singleShot(0, &form, [this] {
            form.Widgets().CalcOptDlg->RadOpt0->setChecked(true);
            form.Widgets().CalcOptDlg->BtnCalc->click();
        });
        CalcOpt1Click(form);
        ASSERT_TRUE(bRsltCalc);
        ResetPrintSettings();
        e.PrnDpi = 600;
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
        e.GetPrnJob(1);
    }
    void TearDown() override { bMakeEcho = false; }

    // The texts of job on one page, row by row: the texts of each y in x
    // order.
    std::map<int, QStringList> Rows(int job) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        int Tw = 0, Th = 0, L = 0;
        e.SetTextCell(c, Tw, Th, L);
        e.JobID = e.PrnDone = e.PrnStartX = e.PrnStartY = 0;
        int y = e.PrnTop;
        EXPECT_EQ(e.JobWriters[static_cast<std::size_t>(job)](c, job, e.PrnLeft, Tw, Th, L, y), 1);
        std::map<int, std::vector<std::pair<int, QString>>> byY;
        for (const kv::TDrawRecord& r : c.Records())
            if (r.Op == kv::TDrawOp::Text) byY[r.Points[0].y()].push_back({r.Points[0].x(), r.Text});
        std::map<int, QStringList> rows;
        for (auto& [yy, cells] : byY) {
            std::sort(cells.begin(), cells.end());
            for (const auto& cell : cells) rows[yy] << cell.second;
        }
        return rows;
    }

    kv::TBoxAnswerer boxes;
    TMainForm form{{}};
    TViewTextForm* view = nullptr;
    TReportEngine e;
};

QStringList Tokens(const QString& line) {
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST_F(WallReportLoadPages, SeismicRowsEqualTheTextView) {
    view->RadRslt2->click();
    std::map<QString, QStringList> viewRows;
    for (const QString& line : form.Widgets().MemoRslt->toPlainText().split(QLatin1Char('\n'))) {
        const QStringList t = Tokens(line);
        if (!t.isEmpty() && t[0].endsWith(QStringLiteral("用"))) viewRows[t[0]] = t;
    }
    ASSERT_EQ(viewRows.size(), 3u);
    int found = 0;
    for (const auto& [y, cells] : Rows(16)) {
        if (cells.isEmpty() || !viewRows.count(cells[0])) continue;
        ++found;
        QStringList report;
        for (const QString& c : cells) report << Tokens(c);
        const QStringList& want = viewRows[cells[0]];
        // The view prints "-" for a value of 0.001 or less as the report does.
        EXPECT_EQ(report, want) << cells[0].toStdString();
    }
    EXPECT_EQ(found, 3);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(WallReportLoadPages, WeightBreakdownEqualsTheWeightListAndTheFloorWeights) {
    TWeightList list;
    ASSERT_TRUE(ReadWeightList(WorkFileName(5), JikuKaiNum[2], list));
    const auto rows = Rows(17);
    // The values after each floor title, in order.
    std::vector<QStringList> blocks;
    for (const auto& [y, cells] : rows) {
        if (cells.size() == 1 && cells[0].startsWith(QStringLiteral("* "))) {
            blocks.push_back({});
            continue;
        }
        if (!blocks.empty() && cells.size() == 2) blocks.back() << cells[1].trimmed();
    }
    ASSERT_EQ(blocks.size(), 3u);
    std::size_t first = 0;
    std::vector<std::size_t> starts;
    for (int32_t n : list.counts) {
        starts.push_back(first);
        first += static_cast<std::size_t>(n);
    }
    for (int b = 0; b < 3; ++b) {
        const int t = 2 - b; // the top floor first
        QStringList want;
        for (int i = 0; i < list.counts[static_cast<std::size_t>(t)]; ++i)
            want << QString::number(
                kv::Round(list.entries[starts[static_cast<std::size_t>(t)] + i].value / 1000.0));
        want << QString::number(kv::Round(FloorResult(t, 0))) + QStringLiteral(" kN");
        EXPECT_EQ(blocks[static_cast<std::size_t>(b)], want) << t;
    }
}

TEST_F(WallReportLoadPages, TheRunWritesTheEchoAndKeepsTheCurrentFloor) {
    EXPECT_TRUE(QFile::exists(strEchoFile));
    EXPECT_GT(nEchoLine, 0);
    EXPECT_EQ(nCurKai, 0);
}

// An echo that fails on a floor that can no longer be read cannot put the
// edited floor back either: the echo's error reaches the caller (which
// reports it) instead of ending the program.
TEST(WallMakeEcho, FailureWithAnUnreadableFloorRaisesTheEchoError) {
    kv::TBoxAnswerer boxes;
    TMainForm form{{}};
    kvw2test::BoxBuilding();
    LoadFloor(1, 1);
    nCurKai = 1;
    for (int f = 0; f <= 2; ++f) QFile::remove(FloorFileName(f));
    nEchoLine = 7;
    EXPECT_THROW(MakeEcho(), kv::EInOutError);
    EXPECT_EQ(nEchoLine, 0);
    EXPECT_FALSE(QFile::exists(strEchoFile));
    nCurKai = 0;
}

} // namespace
