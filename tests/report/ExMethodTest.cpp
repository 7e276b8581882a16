// Jobs 89 and 90 of the ultimate lateral capacity chapter: the policy
// headings and the method text worded from the calculation conditions,
// drawn on a recording canvas.
#include "model/ExCond.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

// The model conditions and result arrays are globals, so each test starts from a rebuilt model,
// changes just the entries it is about, draws, and compares the recorded texts.
// QStringList::contains matches a whole text, so spacing and padding in the expected strings
// count.
class ExMethodTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetFloors({0, 3500, 3000, 3000}); // Z1..Z4
        for (auto& k : KaiKind) k = {1, 1};
        nOptA = 1;
        InitExCond();
        ClearExResults();
        nExStep = 0;
        nLoadX = nLoadY = 0;
        bPrnStandard = false;
        form = std::make_unique<TPrintForm>();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        // NewPage has to come last here: it calls SetTextCell on the form and reads its PrnTop, so
        // the form and its page geometry must exist.
        NewPage();
    }
    // The flag is a global that some tests turn on; resetting it keeps it from reaching tests
    // outside this fixture.
    void TearDown() override { bPrnStandard = false; }
    void NewPage() {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
    }
    // The texts of one sub-step's body.
    QStringList Body(int step) {
        // A fresh canvas per call means the returned texts belong to this sub-step alone, even
        // when a test calls Body several times.
        NewPage();
        // The direction is copied from the conditions at call time, so a test must set kAddDirs
        // before calling Body.
        form->PrnDir = AddCond[kAddDirs];
        form->PageOutExMethodBody(*canvas, step, form->PrnLeft, y0, L, Th, Tw);
        return canvas->Texts();
    }
    // Texts of job 90 page by page until it ends.
    std::vector<QStringList> MethodPages(int firstY) {
        // Plays the part of the print loop: a return of -1 asks for another page, and any other
        // value ends the job. The limit of 10 pages keeps a job that never finishes from hanging
        // the test.
        std::vector<QStringList> pages;
        form->JobID = form->PrnDone = 0;
        form->PrnDir = AddCond[kAddDirs];
        for (int p = 0; p < 10; ++p) {
            NewPage();
            // Only the first page starts at the caller's height; later pages keep the PrnTop set
            // by NewPage.
            if (p == 0) y0 = firstY;
            const int r = form->PageOutExMethod(*canvas, form->PrnLeft, y0, L, Th, Tw);
            pages.push_back(canvas->Texts());
            for (const auto& rec : canvas->Records())
                if (rec.Op == kv::TDrawOp::Text) {
                    // The recorded point is taken as the top of the text, so a full text height
                    // must still fit above the bottom margin.
                    EXPECT_LE(rec.Points[0].y() + Th, form->PrnBottom);
                }
            if (r != -1) break;
        }
        return pages;
    }
    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

TEST_F(ExMethodTest, DirectionsAndLoadingSignsOfTheBasicConditions) {
    // Directions: 0 is both, 1 is X only, 2 is Y only. Signs: 0 is both, 1 positive, 2 negative.
    // In the first case signY is 1 but Y is not analysed, so no Y wording may appear.
    struct {
        int dirs, signX, signY;
        QString line;
    } const cases[] = {
        {1, 0, 1, QStringLiteral("解析する方向と荷重方向 :  X方向（正負荷重）")},
        {0, 0, 1, QStringLiteral("解析する方向と荷重方向 :  X方向（正負荷重）  Y方向（正荷重）")},
        {2, 0, 2, QStringLiteral("解析する方向と荷重方向 :  Y方向（負荷重）")},
    };
    for (const auto& c : cases) {
        AddCond[kAddDirs] = static_cast<int16_t>(c.dirs);
        AddCond[kAddSignsX] = static_cast<int16_t>(c.signX);
        AddCond[kAddSignsY] = static_cast<int16_t>(c.signY);
        EXPECT_TRUE(Body(0).contains(c.line)) << c.line.toStdString();
    }
    // The report setting of the detailed output is worded the same way.
    AddCond[kAddDirs] = 0;
    // These differ on purpose from the signs left by the last case (X 0, Y 2): a line worded from
    // the basic conditions would give X both and Y negative, the reverse of what is expected.
    nLoadX = 2;
    nLoadY = 0;
    EXPECT_TRUE(Body(0).contains(QStringLiteral("応力等の詳細を出力する荷重方向 :  X方向（負荷重）  Y方向（正負荷重）")));
}

TEST_F(ExMethodTest, BasicConditionsOfTheBuildingAndTheMethod) {
    AddCond[kAddMethod] = 9; // outside the list: no method name
    QStringList t = Body(0);
    EXPECT_TRUE(t.contains(QStringLiteral("解析方法：")));
    // Joining the texts turns this into a substring search, so the basement item is caught
    // whatever wording follows it.
    EXPECT_FALSE(t.join('|').contains(QStringLiteral("地下階のモデル化")));

    AddCond[kAddMethod] = 1;
    AddCond[kAddBasement] = 7; // any other value: fixed at the first floor
    AddCond[kAddUplift] = 2;
    // SetUp leaves each entry at {1, 1}, where the basement line is absent; with a differing first
    // entry the line is expected.
    KaiKind[0] = {0, 1};
    t = Body(0);
    EXPECT_TRUE(t.contains(QStringLiteral("解析方法：立体モデルによる増分解析（床の回転を無視）")));
    EXPECT_TRUE(t.contains(QStringLiteral("地下階のモデル化 : 1階床位置で固定とする")));
    EXPECT_TRUE(t.contains(QStringLiteral("基礎の浮き上がり : 保有水平耐力の計算時のみ考慮する")));
}

TEST_F(ExMethodTest, ControlLimitsAndYieldRatios) {
    AddCond[kAddMethod] = 0;
    AddCond[kAddDirs] = 0;
    // Stored in thousandths: 500 prints as 0.500.
    AddCond[kAddCollapseStiffness] = 500;
    // Three consecutive slots hold bending, shear and axial force in hundredths, so 95 prints as
    // 0.95 and 100 as 1.00.
    AddCond[kAddYield] = 95;
    AddCond[kAddYield + 1] = AddCond[kAddYield + 2] = 100;
    AddCond[kAddDriftEnd] = 1;
    // Drift limits are stored as the denominator, with X first and Y in the next slot: 75 prints
    // as 1/75.
    AddCond[kAddDriftX] = 100;
    AddCond[kAddDriftX + 1] = 75;
    AddCond[kAddStepsX] = 200;
    AddCond[kAddStepsX + 1] = 150;
    const QStringList t = Body(1);
    EXPECT_TRUE(t.contains(QStringLiteral("・いずれかの層の剛性の初期剛性に対する比が右の値以下になった時 :  0.500")));
    EXPECT_TRUE(t.contains(QStringLiteral("0.95（曲げ）  1.00（せん断）  1.00（軸力）")));
    EXPECT_TRUE(t.contains(QStringLiteral("・いずれかの層の層間変形角が右の値を超えた時 :  1/100 (X方向)  1/75 (Y方向)")));
    EXPECT_TRUE(t.contains(QStringLiteral("・荷重ステップ数が右の値に達した時： 200 (X方向)  150 (Y方向)")));
}

TEST_F(ExMethodTest, FirstDesignForcesAreScaledToTheLowestLevel) {
    AddCond[kAddMethod] = 0;
    AddCond[kAddGivenLoad] = 0;
    AddCond[kAddDirs] = 1;                   // X only: no Y column
    const float forces[3] = {100, 180, 240}; // levels 1..3
    // The results hold these forces negated, while the report shows them positive. Index 0 is the
    // lowest loaded level, printed as Z2, and index 2 is Z4.
    for (int f = 0; f < 3; ++f) RsltEx[size_t(f)][0][0][21] = -forces[f];
    QStringList t = Body(4);
    // Top level first: 240 / 100, 180 / 100, then the lowest as 1.0.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("Z4"))),
              (QStringList{QStringLiteral("Z4"), QStringLiteral("    2.40"), QStringLiteral("Z3"),
                           QStringLiteral("    1.80"), QStringLiteral("Z2"), QStringLiteral("    1.00")}));
    EXPECT_TRUE(t.contains(QStringLiteral("一次設計時の外力分布を使用")));

    // No force at the lowest level: the values stay in kN.
    RsltEx[0][0][0][21] = 0;
    t = Body(4);
    EXPECT_TRUE(t.contains(QStringLiteral("  240.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("    0.00")));

    // Given forces: kN x 100 as entered in their table (4; table 1 is the
    // Ai distribution), unscaled.
    AddCond[kAddGivenLoad] = 1;
    AddCond2[4][3][0] = 12345;
    // A decoy: if the wrong table were read, 7.77 would appear.
    AddCond2[1][3][0] = 777;
    t = Body(4);
    EXPECT_TRUE(t.contains(QStringLiteral("直接入力による値を使用")));
    EXPECT_TRUE(t.contains(QStringLiteral("  123.45")));
    EXPECT_FALSE(t.contains(QStringLiteral("    7.77")));
}

TEST_F(ExMethodTest, TubeColumnFactorsComeFromTheirTable) {
    // Steel building with reduced tube columns: the factors of table 3
    // ("柱耐力の低減率", x 100), not of the unused table 0.
    nOptA = 0;
    AddCond[kAddStoryCollapse] = 1;
    AddCond[kAddDirs] = 0;
    // Setting all factors to 100 first makes every storey but Z3 print 1.00, which the count at
    // the end relies on.
    for (auto& f : AddCond2[3]) f = {100, 100};
    // The second index is the storey from the bottom, so 2 is Z3; the last index picks the printed
    // column, giving 0.85 and then 0.90.
    AddCond2[3][2][0] = 85;
    AddCond2[3][2][1] = 90;
    AddCond2[0][2][0] = 55;
    const QStringList t = Body(2);
    const int z3 = static_cast<int>(t.indexOf(QStringLiteral("Z3")));
    ASSERT_GE(z3, 0);
    EXPECT_EQ(t.mid(z3, 3), (QStringList{QStringLiteral("Z3"), QStringLiteral("    0.85"), QStringLiteral("    0.90")}));
    EXPECT_EQ(t.count(QStringLiteral("    1.00")), 2 * 3); // Z4, Z2, Z1
}

TEST_F(ExMethodTest, NodalDistributionMethod) {
    AddCond[kAddMethod] = 3;
    AddCond[kAddUplift] = 0;
    EXPECT_TRUE(Body(0).contains(QStringLiteral("基礎の浮き上がり : 考慮しない")));
    // Equality with a one-element list shows that the notice replaces the whole force table for
    // this method.
    EXPECT_EQ(Body(4), QStringList{QStringLiteral("節点振分け法なので該当するデータがない")});
    EXPECT_EQ(Body(5), (QStringList{QStringLiteral("部材剛性の直接入力 : なし"),
                                    QStringLiteral("部材の終局強度の直接入力 : なし")}));
}

TEST_F(ExMethodTest, SubStepsBreakOnlyBetweenThemWithTheirHeadings) {
    // Little room left: a sub-step that would not find its room starts the
    // next page with its own heading; every heading is printed once.
    bPrnStandard = true;
    // Starting 40 line pitches above the bottom forces a page break inside the job.
    const std::vector<QStringList> pages = MethodPages(form->PrnBottom - 40 * L);
    ASSERT_GE(pages.size(), 2u);
    QStringList all;
    for (const auto& p : pages) all += p;
    for (const char* h : {"11.2 保有水平耐力の算定方法", "11.2.1 基本条件", "11.2.2 保有水平耐力算定の制御",
                          "11.2.3 終局強度倍率", "11.2.4 部材種別の判定条件", "11.2.5 外力分布", "11.2.6 復元力特性"})
        EXPECT_EQ(all.count(QString::fromUtf8(h)), 1) << h;
    // value(0) yields an empty string for a page without texts, so that case fails the check
    // instead of reading out of range.
    EXPECT_TRUE(pages[1].value(0).startsWith(QStringLiteral("11.2.")));
    // The job must leave JobID at 0 when it ends.
    EXPECT_EQ(form->JobID, 0);
}

TEST_F(ExMethodTest, PolicyHeadingsAndTheStandardizedReportWithoutTheStage) {
    bPrnStandard = true;
    form->nPrnJob[89][0] = 1;
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(form->PageOutExPolicy(*canvas, form->PrnLeft, y0, L, Th, Tw), 1);
    const QStringList t = canvas->Texts();
    for (const char* h : {"11 保有水平耐力", "11.1 保有水平耐力設計方針", "11.1.1 構造計算方針", "11.1.2 部材の設計方針"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(h))) << h;

    // With the entry at 0 the standardized report still prints the chapter heading, followed only
    // by the notice that no data exists; the exact comparison rules out any policy heading.
    form->nPrnJob[89][0] = 0;
    NewPage();
    form->JobID = 0;
    EXPECT_EQ(form->PageOutExPolicy(*canvas, form->PrnLeft, y0, L, Th, Tw), 1);
    EXPECT_EQ(canvas->Texts(), (QStringList{QStringLiteral("11 保有水平耐力"), QStringLiteral("該当するデータが存在しない")}));
}

} // namespace
