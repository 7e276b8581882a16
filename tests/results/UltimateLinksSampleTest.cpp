// The sample building run from F5 to "保有耐力計算まで", then the links of the
// ultimate-capacity page as an engineer uses them: every step of the X+ run
// walked through the navigator (the frame's members of the capacity step
// equal to the ones the run stored, the capacity state back on closing), the
// shear-drift graph, both exports read back, and the capacity table of the
// text page against the saved results.
#include "../mainwin/MainFormFixture.h"
#include "../mainwin/RunFixture.h"
#include "mainwin/Forms.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "results/GraphQD.h"
#include "results/OutStep.h"
#include "results/ViewText.h"
#include "results/ZelExCls.h"
#include "support/TestEnv.h"
#include "ultimate/ExResults.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace exlinks_test {

using kvtest::MainFormTest;
using namespace kv6;

// Runs work once the modal loop of dialog runs, and closes the dialog
// whatever work did.
void WhileOpen(QDialog* dialog, const std::function<void()>& work) {
    QTimer::singleShot(0, dialog, [dialog, work] {
        struct TClose {
            QDialog* d;
            ~TClose() { d->accept(); }
        } close{dialog};
        work();
    });
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UltimateLinksSample : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(UltimateLinksSample, SampleStepsGraphExportsAndTables) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + QStringLiteral("/Sample.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(kvtest::SamplePath(), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 3); // "保有耐力計算まで"
    f.Commands().Run("Calc1");
    ASSERT_TRUE(bRsltEx) << kvtest::MessageLines(f).join('\n').toStdString();
    boxes.Clear();

    f.Pages().ShowUltimatePage();
    ASSERT_TRUE(ZelExCls && OutStepDlg && GraphQDDlg);
    TZelExCls& z = *ZelExCls;
    ASSERT_EQ(nStrStat, 0); // the first frame is an X frame
    ASSERT_EQ(z.CurLoad, 0);
    z.RadModeM->click();
    const int N = RsltEx3[0][0][1], C = RsltEx3[0][0][2];
    ASSERT_GE(N, 7);
    ASSERT_GE(C, 1);
    const std::vector<WorkForBeamEx> storedBeams = WorkBeamEx;
    const std::vector<WorkForColEx> storedColumns = WorkColEx;
    const TExStoryTable storedStories = RsltEx;
    ASSERT_FALSE(storedBeams.empty());
    const QByteArray w61 = Bytes(WorkFileName(kW61ExBeam)), w62 = Bytes(WorkFileName(kW62ExColumn));

    // The navigator: step by step to the end, the capacity step as the run
    // stored it, then step 7 typed and the dialog closed.
    TOutStepDlg& nav = *OutStepDlg;
    int walked = 0;
    bool capacityAsStored = false, movedAtSeven = false;
    kv::TRecordingCanvas page(3000, 3000);
    z.SetCanvas(&page);
    WhileOpen(&nav, [&] {
        EXPECT_EQ(nav.MaxStep, N);
        EXPECT_EQ(nav.CurStep, 1);
        EXPECT_FALSE(z.RadStrStat0->isEnabled());
        EXPECT_FALSE(z.RadStrStat1->isEnabled());
        for (walked = 1; nav.CurStep < N; ++walked) {
            page.Clear();
            nav.SBNext->click();
            EXPECT_FALSE(page.Records().empty()) << nav.CurStep; // the page is drawn again
            if (nav.CurStep == C) {
                capacityAsStored = true;
                for (size_t m = 0; m < storedBeams.size(); ++m) {
                    capacityAsStored = capacityAsStored && WorkBeamEx[m].Data == storedBeams[m].Data;
                    capacityAsStored = capacityAsStored && WorkBeamEx[m].Rslt == storedBeams[m].Rslt;
                }
                for (size_t m = 0; m < storedColumns.size(); ++m)
                    capacityAsStored = capacityAsStored && WorkColEx[m].Rslt == storedColumns[m].Rslt;
            }
        }
        EXPECT_FALSE(nav.SBNext->isEnabled());
        nav.EditNum->setText(QStringLiteral("7"));
        nav.LabelJumpClick();
        EXPECT_EQ(nav.CurStep, 7);
        // Some member of the frame carries another moment at step 7 than at
        // the capacity step, unless that is step 7 itself.
        for (size_t m = 0; m < storedBeams.size(); ++m)
            if (WorkBeamEx[m].Rslt[56] != storedBeams[m].Rslt[56]) movedAtSeven = true;
        nav.OKBtn->click();
    });
    z.LabelOutStepClick();
    z.SetCanvas(nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(walked, N);
    EXPECT_TRUE(capacityAsStored);
    EXPECT_TRUE(movedAtSeven || C == 7);
    // Closed: the capacity state again, the member files untouched.
    ASSERT_EQ(WorkBeamEx.size(), storedBeams.size());
    for (size_t m = 0; m < storedBeams.size(); ++m) {
        EXPECT_EQ(WorkBeamEx[m].Rslt[56], storedBeams[m].Rslt[56]) << m;
        EXPECT_EQ(WorkBeamEx[m].Data, storedBeams[m].Data) << m;
    }
    EXPECT_TRUE(RsltEx == storedStories);
    EXPECT_TRUE(Bytes(WorkFileName(kW61ExBeam)) == w61);
    EXPECT_TRUE(Bytes(WorkFileName(kW62ExColumn)) == w62);
    EXPECT_TRUE(z.RadStrStat0->isEnabled()); // mode 5

    // The graph of X: the last point of every story's curve is step N.
    TGraphQDDlg& g = *GraphQDDlg;
    kv::TRecordingCanvas graph(TGraphQDDlg::kViewWidth, TGraphQDDlg::kViewHeight);
    g.SetCanvas(&graph);
    std::vector<kv::TDrawRecord> curves;
    WhileOpen(&g, [&] { curves = graph.RecordsOf(kv::TDrawOp::Polyline); });
    z.LabelGraphQDClick();
    int first = 0, last = 0;
    GraphStories(first, last);
    ASSERT_EQ(static_cast<int>(curves.size()), last - first + 1);
    for (int k = first; k <= last; ++k) {
        SCOPED_TRACE(k);
        const QPolygon& line = curves[size_t(k - first)].Points;
        const float q = GetQDValue(false, false, N, k, 0), rg = GetQDValue(false, false, N, k, 2);
        ASSERT_GT(rg, 0.0f);
        EXPECT_EQ(line.constLast(), QPoint(g.OriginX + kv::Round(100.0 / rg * g.UnitX[0]),
                                           g.OriginY - kv::Round(double(q) * g.UnitY[0])));
    }
    g.SetCanvas(nullptr);

    // Both exports, read back.
    const QString xmlPath = kvtest::TempRoot() + QStringLiteral("/qd.xml");
    const QString txtPath = kvtest::TempRoot() + QStringLiteral("/qd.txt");
    z.ChooseSaveFile = [&](const QString&, const QString&, const QString& suffix) {
        return suffix == QStringLiteral("xml") ? xmlPath : txtPath;
    };
    z.LabelXmlQDClick();
    z.LabelTxtQDClick();
    z.ChooseSaveFile = nullptr;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    QXmlStreamReader r(kv::FromAnsi(Bytes(xmlPath)));
    int directions = 0, stories = 0, steps = 0;
    float lastQ = -1;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == QStringLiteral("Direction")) ++directions;
        if (r.name() == QStringLiteral("Step")) ++steps;
        if (r.name() == QStringLiteral("Story")) ++stories;
        if (r.name() == QStringLiteral("Q") && directions == 1 && steps == N && lastQ < 0)
            lastQ = r.readElementText().toFloat();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    const int above = JikuKaiNum[2] - nExStep;
    EXPECT_EQ(directions, 2);
    EXPECT_EQ(steps, N + RsltEx3[1][0][1]);
    EXPECT_EQ(stories, steps * above);
    EXPECT_NEAR(lastQ, GetQDValue(false, false, N, JikuKaiNum[2], 0), 0.05f);
    const QStringList text = kv::FromAnsi(Bytes(txtPath)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(text.value(0), QStringLiteral(" 各ステップの層せん断力(kN)と層間変位(mm)・層間変形角"));
    EXPECT_EQ(text.count(QStringLiteral(" Step = %1").arg(N)), RsltEx3[1][0][1] >= N ? 2 : 1);

    // The capacity table of the text page: Qun and Qu of every row as saved.
    f.Pages().ShowTextPage();
    TViewTextDlg& t = *ViewTextDlg;
    ASSERT_TRUE(t.RadRslt3->isEnabled());
    t.RadRslt3->click();
    t.RadEx12->click();
    auto* memo = f.findChild<QPlainTextEdit*>("MemoRslt");
    ASSERT_TRUE(memo);
    const QStringList lines = memo->toPlainText().split('\n');
    int checked = 0;
    int pair = -1, row = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral(" X方向")) || line.startsWith(QStringLiteral(" Y方向"))) {
            ++pair;
            row = 0;
            continue;
        }
        const QStringList cells = line.split(' ', Qt::SkipEmptyParts);
        if (pair < 0 || cells.size() < 10 || line.startsWith(QStringLiteral(" 階"))) continue;
        const int d = pair / 2, s = pair % 2;
        const int fl = nExTop - row++;
        const auto& e = RsltEx[size_t(fl)][size_t(d)][size_t(s)];
        ASSERT_GT(e[5], 0.1f);
        EXPECT_EQ(cells[cells.size() - 3].toInt(), kv::Round(e[5])) << line.toStdString();
        EXPECT_EQ(cells[cells.size() - 2].toInt(), kv::Round(e[31])) << line.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 4 * (nExTop - nExStep + 1)) << memo->toPlainText().toStdString();
}

} // namespace exlinks_test
