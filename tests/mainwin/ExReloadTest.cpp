// The main window's reloads of the saved ultimate results: the ultimate and
// text result pages, the report check and an opened document.
#include "mainwin/ExReload.h"

#include "MainFormFixture.h"
#include "mainwin/EditModes.h"
#include "mainwin/Forms.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "results/ViewText.h"
#include "results/ZelExCls.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace kv6;

namespace {

class ExReloadTest : public kvtest::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        auto& f = Start();
        CreateForms(&f);
        Calculated();
    }
    // A calculated building whose X+ run has a curve of two steps, its
    // results saved and no longer in memory.
    static void Calculated() {
        kvtest::FreshModel();
        kvtest::SetFloors({0, 3500, 3500});
        SaveFloorFile(0);
        ClearExResults();
        RsltEx[1][0][0][5] = 77.0f;
        RsltEx3[0][0][1] = 2;
        QDTableXP.assign(3, std::vector<std::array<float, 4>>(3, {0, 0, 0, 0}));
        QDTableXP[2][1][0] = 123.0f;
        InitExData();
        WriteExRslt();
        ClearExResults();
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltEx = true;
        nModPre = nModCalc = nModStr = nModMat = nModEx = 0;
    }
    void TearDown() override {
        FreeForms();
        MainFormTest::TearDown();
    }
    TMainForm& F() { return *form; }
    static bool Loaded() {
        return QDTableXP.size() == 3 && QDTableXP[2][1][0] == 123.0f && RsltEx[1][0][0][5] == 77.0f;
    }
    static void SpoilResults() { QFile::remove(WorkFileName(kW65ExStory)); }
    QStringList Lines() const {
        QStringList out;
        for (int i = 0; i < kvtest::Of(*form).LvMessage()->topLevelItemCount(); ++i)
            out << kvtest::Of(*form).LvMessage()->topLevelItem(i)->text(0);
        return out;
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(ExReloadTest, UltimatePageShowsTheSavedResultsOrRefuses) {
    F().Pages().ShowUltimatePage();
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(kvtest::Of(F()).CboTarget()->isEnabled());
    // The fixture saved no member files: the I/O message names W61 and the
    // page stays, its frame drawn without member records.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("W61"))) << boxes.LastText().toStdString();
    EXPECT_EQ(kvtest::Of(F()).ViewContents(), 2);
    EXPECT_FALSE(kvtest::Of(F()).TheViewEx()->isHidden());
    boxes.Clear();

    F().Pages().ShowPlanPage(0);
    ClearExResults();
    SpoilResults();
    F().Pages().ShowUltimatePage();
    EXPECT_EQ(kvtest::Of(F()).ViewContents(), 2);
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(kvtest::Of(F()).CboTarget()->isEnabled());
    EXPECT_FALSE(kvtest::Of(F()).SBNext()->isEnabled());
    EXPECT_TRUE(kvtest::Of(F()).TheViewEx()->isHidden());
    EXPECT_TRUE(QDTableXP.empty());
}

// A page without results offers no zoom, and a zoom or redraw reaching it
// anyway writes no axis or floor names into its rulers.
TEST_F(ExReloadTest, PageWithoutResultsKeepsItsRulersBlank) {
    auto* horz = F().findChild<kv::TPaintBox*>(QStringLiteral("pbHorzEx"));
    auto* vert = F().findChild<kv::TPaintBox*>(QStringLiteral("pbVertEx"));
    ASSERT_NE(horz, nullptr);
    ASSERT_NE(vert, nullptr);
    auto blank = [](kv::TPaintBox* box) {
        const QImage& image = box->Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        return true;
    };
    auto* zoomIn = F().findChild<QWidget*>(QStringLiteral("SBZoomIn"));
    auto* zoomOut = F().findChild<QWidget*>(QStringLiteral("SBZoomOut"));
    ASSERT_NE(zoomIn, nullptr);
    ASSERT_NE(zoomOut, nullptr);
    F().Pages().ShowUltimatePage();
    ASSERT_FALSE(kvtest::Of(F()).TheViewEx()->isHidden());
    EXPECT_FALSE(blank(vert)); // the floor names of the frame shown
    EXPECT_TRUE(zoomIn->isEnabled());
    boxes.Clear();

    F().Pages().ShowPlanPage(0);
    bRsltStr = false;
    F().Pages().ShowUltimatePage();
    ASSERT_TRUE(kvtest::Of(F()).TheViewEx()->isHidden());
    EXPECT_FALSE(zoomIn->isEnabled());
    EXPECT_FALSE(zoomOut->isEnabled());
    ASSERT_NE(ZelExCls, nullptr);
    EXPECT_FALSE(ZelExCls->LabelOutStep->isEnabled());
    F().Modes().ZoomBy(1);
    ZelExCls->ReDrawFrame();
    EXPECT_TRUE(blank(horz));
    EXPECT_TRUE(blank(vert));
}

TEST_F(ExReloadTest, TextPageOffersTheUltimateResultsOnlyWhenTheyLoad) {
    ASSERT_TRUE(ViewTextDlg && ViewTextDlg->RadRslt3);
    F().Pages().ShowTextPage();
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(ViewTextDlg->RadRslt3->isEnabled());

    F().Pages().ShowPlanPage(0);
    SpoilResults();
    F().Pages().ShowTextPage();
    EXPECT_FALSE(ViewTextDlg->RadRslt3->isEnabled());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // Stale ultimate results are not loaded at all.
    ClearExResults();
    nModEx = 1;
    F().Pages().ShowPlanPage(0);
    F().Pages().ShowTextPage();
    EXPECT_FALSE(ViewTextDlg->RadRslt3->isEnabled());
}

TEST_F(ExReloadTest, ReportCheckLoadsTheResultsForTheUltimateChapter) {
    struct TCase {
        const char* name;
        bool standard;
        bool spoiled;
        bool ok;
    };
    for (const TCase c :
         {TCase{"Standard", true, false, true}, TCase{"StandardUnreadable", true, true, false},
          TCase{"Items", false, false, true}, TCase{"ItemsUnreadable", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Calculated();
        boxes.Clear();
        bPrnStandard = c.standard;
        GlobalOpt[kOptRouteX] = 6; // route 3
        PrnItems.fill(0);
        PrnItems[90] = 1; // an item of the ultimate chapter
        if (c.spoiled) SpoilResults();
        EXPECT_EQ(kv6::CheckPrnJob(), c.ok);
        EXPECT_EQ(Loaded(), c.ok);
        EXPECT_EQ(boxes.Boxes().empty(), c.ok);
    }
}

TEST_F(ExReloadTest, ReportCheckLeavesStaleResultsAlone) {
    // Items of the ultimate chapter with stale ultimate results: the check
    // passes (the chapter says so itself) and nothing is read.
    bPrnStandard = false;
    PrnItems.fill(0);
    PrnItems[90] = 1;
    nModEx = 1;
    EXPECT_TRUE(kv6::CheckPrnJob());
    EXPECT_TRUE(QDTableXP.empty());
}

TEST_F(ExReloadTest, OpenedDocumentBringsItsResultsBack) {
    F().Documents().AfterOpen(QStringLiteral("calculated.kve"));
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(bRsltEx);

    // A document without ultimate results keeps none of the last one's.
    bRsltEx = false;
    F().Documents().AfterOpen(QStringLiteral("other.kve"));
    EXPECT_TRUE(QDTableXP.empty());
    EXPECT_FLOAT_EQ(RsltEx[1][0][0][5], 0.0f);

    // Saved results that cannot be read show their I/O error, and opening
    // the document changes nothing of it.
    bRsltEx = true;
    nModify = 0;
    SpoilResults();
    F().Documents().AfterOpen(QStringLiteral("spoiled.kve"));
    EXPECT_TRUE(bRsltEx);
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(QDTableXP.empty());
}

} // namespace
