// The viewer's print run on a recording A4 target at 600 dpi.
#include "ViewerFixture.h"
#include "platform/MessageBox.h"
#include "platform/PrintTarget.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "viewer/ViewFile.h"
#include "viewer/ViewPrint.h"
#include "viewer/ViewPrintForms.h"
#include "viewer/ZelView1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace kv6;
using namespace kv6view;

class ViewPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = kvtest::HandOverRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500, 3000});
        ResetModel();
        ASSERT_TRUE(ReadViewFile(path, newLength));
    }
    TPrintChoice Plans() const {
        TPrintChoice c;
        c.PrnJobFlag[kPlanJob] = true;
        for (int k = 0; k <= LastAxis(2); ++k) c.PrnKaiFlag[k] = true;
        return c;
    }
    TPrintChoice PlansAndFrames() const {
        TPrintChoice c = Plans();
        c.PrnJobFlag[kFrameJob] = true;
        for (int i = 0; i <= nFrameList; ++i) c.PrnFrameFlag[i] = true;
        return c;
    }
    // Texts of a page, in drawing order.
    static QStringList Texts(const kv::TRecordingPrintTarget::TPage& page) {
        QStringList t;
        for (const auto& r : page)
            if (r.Op == kv::TDrawOp::Text) t << r.Text;
        return t;
    }
    static QStringList Headings(const std::vector<kv::TRecordingPrintTarget::TPage>& doc) {
        QStringList t;
        for (const auto& page : doc)
            for (const QString& s : Texts(page))
                if (s.endsWith(QStringLiteral("階梁伏図")) || s.endsWith(QStringLiteral("通り軸組図"))) t << s;
        return t;
    }
    QString Floor(int k) const { return JikuKaiName[kFloorNameBase + k]; }

    int newLength = 1;
    kv::TBoxAnswerer boxes;
    TViewSettings settings;
};

TEST_F(ViewPrintTest, NothingChosenPrintsNothing) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, TPrintChoice{}, newLength);
    EXPECT_EQ(e.GetPrnJob(), -1);
    EXPECT_FALSE(e.PrintPages(target, 1));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("出力する項目または値がありません"));
    EXPECT_TRUE(target.Documents().empty());
    // Plans flagged but no floor ticked is nothing as well.
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    EXPECT_EQ(TPrintEngine(settings, c, newLength).GetPrnJob(), -1);
}

TEST_F(ViewPrintTest, JobsScaleAndPens) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, Plans(), newLength);
    ASSERT_EQ(e.GetPrnJob(), kPlanJob);
    int job = kPlanJob;
    EXPECT_EQ(e.GetNextJob(job), 2);
    TPrintEngine both(settings, PlansAndFrames(), newLength);
    job = kPlanJob;
    EXPECT_EQ(both.GetNextJob(job), 1);
    EXPECT_EQ(job, kFrameJob);

    // 7016 dots / 297 mm = 23.62 dots/mm; 5 mm of paper a metre:
    // 6000 mm -> 30 mm -> 708.8 -> 709 dots.
    e.SetPage(target.Canvas(), target.PageWidth(), target.PageHeight(), target.DotsPerMm());
    e.SetJobScale();
    EXPECT_EQ(kv::Round(6000 * e.DrawScale), 709);

    // A tiny font still draws lines at least a dot wide.
    TViewSettings small = settings;
    small.nFontSize = 1;
    small.nNormalLine = 0;
    kv::TRecordingPrintTarget lowRes(595, 842, 72, 297);
    TPrintEngine s(small, Plans(), newLength);
    s.SetPage(lowRes.Canvas(), lowRes.PageWidth(), lowRes.PageHeight(), lowRes.DotsPerMm());
    EXPECT_GE(s.PrnNormalLine, 1);
    EXPECT_GE(s.PrnBoldLine, 1);
}

TEST_F(ViewPrintTest, UnusableSettingsFallBackToDefaults) {
    TViewSettings s;
    s.nFontSize = 0;
    s.nSmallFontSize = -3;
    s.PrnScale1 = -1;
    s.nLeftMargin = 400; // nothing left of A4
    TPrintEngine e(s, Plans(), newLength);
    EXPECT_EQ(e.Settings.nFontSize, 9);
    EXPECT_EQ(e.Settings.nSmallFontSize, 7);
    EXPECT_FLOAT_EQ(e.Settings.PrnScale1, 5.0f);
    kv::TRecordingPrintTarget target;
    e.SetPage(target.Canvas(), target.PageWidth(), target.PageHeight(), target.DotsPerMm());
    EXPECT_EQ(e.Settings.nLeftMargin, 20);
    EXPECT_LT(e.PrnLeft, e.PrnRight);
}

TEST_F(ViewPrintTest, EachDrawingHeadedOnItsOwnPagesAndNumbered) {
    settings.nStartPage = 5;
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, PlansAndFrames(), newLength);
    ASSERT_TRUE(e.PrintPages(target, 1));
    ASSERT_EQ(target.Documents().size(), 1u);
    const auto& doc = target.Documents()[0];
    QStringList want;
    for (int k = 0; k <= LastAxis(2); ++k) want << Floor(k) + QStringLiteral(" 階梁伏図");
    for (int i = 0; i <= nFrameList; ++i) want << GetFrameName(i) + QStringLiteral(" 通り軸組図");
    EXPECT_EQ(Headings(doc), want);
    // Every drawing fits one page at 1:200, so one page each.
    ASSERT_EQ(doc.size(), static_cast<size_t>(want.size()));
    for (const auto& r : doc[0]) {
        if (r.Op == kv::TDrawOp::Text && r.Text.endsWith(QStringLiteral("階梁伏図"))) {
            EXPECT_EQ(r.Font.Name, QStringLiteral("ＭＳ ゴシック"));
        }
    }
    // Page 3 is numbered 5 + 3 - 1, centred at the foot in the 8-point font.
    const int tw = kv::TRecordingCanvas::RuleTextWidth(kv::TFont{QStringLiteral("ＭＳ 明朝"), -((8 * 600 + 36) / 72)}, QStringLiteral("0"));
    bool found = false;
    for (const auto& r : doc[2]) {
        if (r.Op == kv::TDrawOp::Text && r.Text == QStringLiteral("- 7 -")) {
            found = true;
            EXPECT_EQ(r.Points[0].x(), target.PageWidth() / 2 - 3 * tw);
        }
    }
    EXPECT_TRUE(found);

    // Top floor first.
    settings.bPlanOrder = true;
    kv::TRecordingPrintTarget reversed;
    ASSERT_TRUE(TPrintEngine(settings, Plans(), newLength).PrintPages(reversed, 1));
    QStringList down;
    for (int k = LastAxis(2); k >= 0; --k) down << Floor(k) + QStringLiteral(" 階梁伏図");
    EXPECT_EQ(Headings(reversed.Documents()[0]), down);
}

TEST_F(ViewPrintTest, ChosenFloorsOnlyAndWidePlansContinue) {
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    c.PrnKaiFlag[1] = true;
    settings.PrnScale1 = 20; // 1:50, wider than the paper
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(target, 1));
    const auto& doc = target.Documents()[0];
    EXPECT_GT(doc.size(), 1u);
    // The heading is on the first part only.
    EXPECT_EQ(Headings(doc), QStringList{Floor(1) + QStringLiteral(" 階梁伏図")});
}

TEST_F(ViewPrintTest, CopiesAndCancel) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, Plans(), newLength);
    ASSERT_TRUE(e.PrintPages(target, 2));
    ASSERT_EQ(target.Documents().size(), 2u);
    EXPECT_EQ(Headings(target.Documents()[0]), Headings(target.Documents()[1]));
    EXPECT_FALSE(Texts(target.Documents()[1][0]).isEmpty());

    kv::TRecordingPrintTarget cancelled;
    EXPECT_FALSE(e.PrintPages(cancelled, 1, [](int page) { return page == 2; }));
    EXPECT_TRUE(cancelled.Aborted());
    EXPECT_TRUE(cancelled.Documents().empty());
}

} // namespace

namespace {

TEST_F(ViewPrintTest, StyleDialogChoosesWhatToPrint) {
    TPrnStyleDlg dlg;
    dlg.SetPrnStyleList(settings);
    dlg.RadContents1->setChecked(true);
    EXPECT_FALSE(dlg.RadFrame0->isEnabled());
    EXPECT_FALSE(dlg.ChkListFrame->isEnabled());
    EXPECT_FALSE(dlg.ChkListPlan->isEnabled()); // all floors chosen
    dlg.RadContents0->setChecked(true);
    EXPECT_TRUE(dlg.RadFrame0->isEnabled());
    dlg.RadPlan1->setChecked(true);
    EXPECT_TRUE(dlg.ChkListPlan->isEnabled());
    dlg.ChkListPlan->item(0)->setCheckState(Qt::Checked);
    dlg.ChkListPlan->item(2)->setCheckState(Qt::Checked);
    dlg.RadContents1->setChecked(true);

    TPrintChoice c;
    // A page number that is not an integer applies nothing.
    dlg.EditPageNum1->setText(QStringLiteral("1.5"));
    dlg.EditPrnScale1->setText(QStringLiteral("8"));
    EXPECT_FALSE(dlg.ApplyStyle(settings, c));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("正の整数値を入力して下さい"));
    EXPECT_FLOAT_EQ(settings.PrnScale1, 5.0f);
    EXPECT_EQ(TPrintEngine(settings, c, newLength).GetPrnJob(), -1);

    dlg.EditPageNum1->setText(QStringLiteral("3"));
    dlg.EditPrnScale1->setText(QStringLiteral("-2"));
    ASSERT_TRUE(dlg.ApplyStyle(settings, c));
    EXPECT_FLOAT_EQ(settings.PrnScale1, 5.0f);
    EXPECT_EQ(dlg.EditPrnScale1->text(), QStringLiteral("5.0"));
    EXPECT_EQ(settings.nStartPage, 3);
    EXPECT_TRUE(c.PrnJobFlag[kPlanJob]);
    EXPECT_FALSE(c.PrnJobFlag[kFrameJob]);
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(target, 1));
    EXPECT_EQ(Headings(target.Documents()[0]),
              (QStringList{Floor(0) + QStringLiteral(" 階梁伏図"), Floor(2) + QStringLiteral(" 階梁伏図")}));
}

TEST_F(ViewPrintTest, PreviewPagesAreThePrintedPagesAtEveryZoom) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, PlansAndFrames(), newLength);
    TPrintForm form(e, target.PageWidth(), target.PageHeight(), 3);
    EXPECT_FALSE(form.ZoomInBtn->isEnabled());
    EXPECT_FALSE(form.BeforeBtn->isEnabled());
    form.NextBtnClick();
    form.NextBtnClick();
    EXPECT_EQ(form.CurPage, 3);
    const QImage large = form.Paper->pixmap().toImage();
    for (int z = 0; z < 3; ++z) form.ZoomOutBtnClick();
    EXPECT_FALSE(form.ZoomOutBtn->isEnabled());
    EXPECT_TRUE(form.ZoomInBtn->isEnabled());
    EXPECT_EQ(form.CurPage, 3);
    EXPECT_LT(form.Paper->pixmap().width(), large.width());
    // Walk to the end: as many pages as the printout has.
    while (form.NextBtn->isEnabled()) form.NextBtnClick();
    ASSERT_TRUE(e.PrintPages(target, 1));
    EXPECT_EQ(form.CurPage, static_cast<int>(target.Documents()[0].size()));

    // Nothing chosen: one empty page.
    TPrintEngine none(settings, TPrintChoice{}, newLength);
    TPrintForm empty(none, target.PageWidth(), target.PageHeight(), 0);
    EXPECT_FALSE(empty.NextBtn->isEnabled());
}

TEST_F(ViewPrintTest, MainWindowShowsItsFloorAgainAfterPrinting) {
    const QString path = strWorkBase;
    TMainForm form({path});
    form.FormActivate();
    ASSERT_TRUE(form.bProcess);
    form.SelectFloor(1);
    ASSERT_TRUE(form.SBPreview->isEnabled());
    form.PrintChoice = PlansAndFrames();
    // The preview is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
    form.PreviewViews();
    EXPECT_EQ(nCurKai, 1);
    EXPECT_TRUE(form.bReDraw);
}

} // namespace
