// Tables and graphs of the ultimate lateral capacity chapter, one per
// calculated loading case, drawn from result tables filled here on a
// recording canvas: external forces and displacements (jobs 97, 105), the
// strength ratios (111), Ds (99), Qu and Qun (108), the Qun/Qu graph (109)
// and the storey shear-drift curves (106); tables that go on over pages.
#include "PageFixture.h"
#include "model/ExCond.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/PagedDevice.h"
#include "platform/PainterCanvas.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

using Writer = int (TPrintForm::*)(kv::TCanvas&, int, int&, int, int, int);

class ExTablesTest : public kvtest::ReportPageTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        Floors(4); // Z1..Z4: storeys 0..2, levels 1..3
        nOptA = 1;
        InitExCond();
        ClearExResults();
        nExStep = 0;
        nExTop = 2;
        nExScale1 = 50;
        nExScale2 = 70;
        bPrnStandard = true; // headings with their numbers
        MakeForm();
        NewPage();
        Cases({1, 1, 0, 0});
    }
    void TearDown() override { bPrnStandard = false; }
    // n floors Z1..Zn, all general.
    static void Floors(int n) {
        std::vector<float> h(static_cast<size_t>(n), 3000.0f);
        h[0] = 0;
        kvtest::SetFloors(h);
        for (auto& k : KaiKind) k = {1, 1};
    }
    void Cases(std::array<int, 4> c) {
        form->PrnLastLoadCase = -1;
        for (int i = 0; i < 4; ++i) {
            form->PrnLoadCase[size_t(i)] = c[size_t(i)];
            if (c[size_t(i)]) form->PrnLastLoadCase = i;
        }
    }
    // Shear-drift table of a case: steps 0..last, levels 0..top, rows
    // filled by row(step, level).
    static void Curve(int d, int s, int last, const std::function<std::array<float, 4>(int, int)>& row) {
        const int top = JikuKaiNum[2];
        QDTable& t = ExQDTable(d, s);
        t.assign(size_t(last + 1), std::vector<std::array<float, 4>>(size_t(top + 1)));
        for (int st = 1; st <= last; ++st)
            for (int u = nExStep + 1; u <= top; ++u) t[size_t(st)][size_t(u)] = row(st, u);
        RsltEx3[size_t(d)][size_t(s)][1] = last;
    }
    std::vector<QStringList> Pages(Writer w, int most = 10) {
        return PagesOf(most, [&] { return (form.get()->*w)(*canvas, form->PrnLeft, y0, L, Th, Tw); });
    }
    std::vector<QStringList> ForcePages(int job) {
        return PagesOf(10, [&] { return form->PageOutExForce(*canvas, job, form->PrnLeft, y0, L, Th, Tw); });
    }
    size_t Count(kv::TDrawOp op) const { return canvas->RecordsOf(op).size(); }
};

TEST_F(ExTablesTest, ForceTablesOfBothSignsOfXWithTheNegativeOnesTurned) {
    AddCond[kAddDirs] = 1;
    nExStep = 1; // basement replaced: no row for level 1
    for (int s = 0; s < 2; ++s) {
        RsltEx3[0][size_t(s)][2] = 1; // ultimate step
        Curve(0, s, 2, [](int st, int u) { return std::array<float, 4>{100.0f * u + st, 0.5f, 20000.0f, 0}; });
    }
    // Level 3 (record 2) at the Ds state: 50 kN, 1.23 cm, of negative sign.
    RsltEx[2][0][1][24] = -50.4f;
    RsltEx[2][0][1][25] = -1.23f;
    RsltEx[2][0][0][24] = 70.0f;
    const auto pages = ForcePages(97);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& t = pages[0];
    EXPECT_TRUE(t.contains(QStringLiteral("  Ds算定時の外力と変位")));
    const int plus = t.indexOf(QStringLiteral("X方向（正荷重時）")), minus = t.indexOf(QStringLiteral("X方向（負荷重時）"));
    ASSERT_GE(plus, 0);
    EXPECT_GT(minus, plus);
    EXPECT_FALSE(t.join('|').contains(QStringLiteral("Y方向")));
    // The negative table: Z4 row, force and displacement x -1, the shear of
    // the last step (2) as stored, drift in mm, 1/20000 capped.
    EXPECT_EQ(t.mid(minus + 4, 6),
              (QStringList{QStringLiteral("Z4"), QStringLiteral("       50"), QStringLiteral("    12.3"),
                           QStringLiteral("      302"), QStringLiteral("     5.0"), QStringLiteral("1/ 9999")}));
    EXPECT_EQ(t.count(QStringLiteral("Z2")), 0);
    EXPECT_EQ(t.count(QStringLiteral("Z3")), 2);
    // The ultimate state reads step 1.
    NewPage();
    const auto up = ForcePages(105);
    EXPECT_TRUE(up[0].contains(QStringLiteral("      301")));
    EXPECT_FALSE(up[0].contains(QStringLiteral("      302")));
    // The nodal distribution method has no push-over.
    AddCond[kAddMethod] = 3;
    EXPECT_EQ(ForcePages(97)[0],
              (QStringList{QStringLiteral("  Ds算定時の外力と変位"), QStringLiteral("該当するデータが存在しない")}));
}

TEST_F(ExTablesTest, ForceTableDriftDenominatorCutNotRounded) {
    RsltEx3[0][0][2] = 1;
    Curve(0, 0, 2, [](int, int) { return std::array<float, 4>{100.0f, 0.5f, 4439.6f, 0}; });
    const auto pages = ForcePages(105);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1/ 4439")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("1/ 4440")));
}

TEST_F(ExTablesTest, StrengthRatioOnlyWhereTheGirderSumCounts) {
    form->nPrnJob[111][0] = 1;
    RsltEx[3][0][0][19] = 300;
    RsltEx[3][0][0][20] = 200;
    RsltEx[2][0][0][19] = 120;
    RsltEx[2][0][0][20] = 0.05f;
    Cases({1, 0, 0, 0});
    const QStringList t = Pages(&TPrintForm::PageOutExBcr)[0];
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("Z4")), 7),
              (QStringList{QStringLiteral("Z4"), QStringLiteral("      300"), QStringLiteral("      200"),
                           QStringLiteral("     1.50"), QStringLiteral("Z3"), QStringLiteral("      120"),
                           QStringLiteral("        0")}));
    // Not enabled: heading and no data.
    form->nPrnJob[111][0] = 0;
    EXPECT_EQ(Pages(&TPrintForm::PageOutExBcr)[0],
              (QStringList{QStringLiteral("11.6.7 層の耐力比(BCR,BCP)"), QStringLiteral("該当するデータが存在しない")}));
}

TEST_F(ExTablesTest, DsTableSharesGroupsAndStoreysListed) {
    Floors(5); // Z1 basement, Z2 and Z3 general, Z4 penthouse, Z5 roof
    KaiKind[0] = {0, 1};
    KaiKind[3] = {2, 1};
    nExTop = 2;
    Cases({1, 0, 0, 0});
    auto& z3 = RsltEx[2][0][0];
    z3[6] = 600, z3[7] = 300, z3[8] = 100; // FA FB FC: 60, 30 and 10 % of 1000
    z3[3] = 0.35f;
    z3[18] = 0.0f;
    RsltEx2[2][0][0] = {1, 0};
    auto& z2 = RsltEx[1][0][0];
    z2[6] = 500;
    z2[10] = 250;
    RsltEx2[1][0][0] = {7, 2}; // an index outside the list: "-"
    const QStringList t = Pages(&TPrintForm::PageOutDsTable)[0];
    const int r3 = t.indexOf(QStringLiteral("Z3"));
    ASSERT_GE(r3, 0);
    EXPECT_EQ(t.mid(r3, 18),
              (QStringList{QStringLiteral("Z3"), QStringLiteral("    600"), QStringLiteral("    300"),
                           QStringLiteral("    100"), QStringLiteral("   -   "), QStringLiteral("FB"),
                           QStringLiteral("   -   "), QStringLiteral("   -   "), QStringLiteral("   -   "),
                           QStringLiteral("   -   "), QStringLiteral("-"), QStringLiteral(" 0.00"),
                           QStringLiteral(" 0.35"), QStringLiteral("( 60.0)"), QStringLiteral("( 30.0)"),
                           QStringLiteral("( 10.0)"), QStringLiteral("Z2"), QStringLiteral("    500")}));
    const int r2 = t.indexOf(QStringLiteral("Z2"));
    EXPECT_EQ(t.value(r2 + 5), QStringLiteral("-"));  // frame group 7
    EXPECT_EQ(t.value(r2 + 10), QStringLiteral("WC")); // walls: rank C
    EXPECT_TRUE(t.contains(QStringLiteral("(100.0)")));
    // Basement and penthouse have no row.
    EXPECT_FALSE(t.contains(QStringLiteral("Z1")));
    EXPECT_FALSE(t.contains(QStringLiteral("Z4")));
    // A steel building: braces BA..BC, the fourth cell blank.
    nOptA = 0;
    RsltEx2[1][0][0] = {0, 3}; // no fourth brace group
    const QStringList s = Pages(&TPrintForm::PageOutDsTable)[0];
    EXPECT_TRUE(s.contains(QStringLiteral("ブレースの耐力と種別")));
    EXPECT_FALSE(s.contains(QStringLiteral("WD")));
    const int b2 = s.indexOf(QStringLiteral("Z2"));
    EXPECT_EQ(s.value(b2 + 9), QStringLiteral("       "));
    EXPECT_EQ(s.value(b2 + 10), QStringLiteral("-"));
}

void WriteW5(int top, float rtX, float rtY) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(kW5ELoad));
    f.WriteInt32(0);
    for (int k = 0; k <= top; ++k) f.WriteInt32(0);
    for (int i = 0; i < 16 * (top + 1); ++i) f.WriteSingle(0);
    for (float v : {0.0f, 0.0f, 0.0f, rtX, rtY}) f.WriteSingle(v);
    f.WriteInt32(0);
    ASSERT_TRUE(f.Close());
}

TEST_F(ExTablesTest, QuQunSummaryAndRows) {
    GlobalOpt[kOptZoneFactor] = 1000;
    AddCond[kAddC0] = 30;
    AddCond[kAddDirectAi] = AddCond[kAddDirectDs] = 0;
    WriteW5(3, 1.0f, 0.985f);
    Cases({1, 0, 0, 0});
    auto& z3 = RsltEx[2][0][0];
    z3[0] = 1234.4f, z3[23] = 1.05f, z3[4] = 388.8f, z3[15] = 900, z3[16] = 0;
    z3[18] = 0, z3[3] = 0.3f, z3[2] = 1.0f, z3[5] = 500, z3[31] = 600;
    RsltEx2[2][0][0] = {2, 1};
    QStringList t = Pages(&TPrintForm::PageOutQuQun)[0];
    EXPECT_TRUE(t.contains(QStringLiteral("地域係数：1.00, 標準層せん断力係数：0.30, 振動特性係数：(X)1.000 (Y)0.985")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ai：自動計算, Ds：自動計算")));
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("Z3")), 9),
              (QStringList{QStringLiteral("Z3"), QStringLiteral("    1234"), QStringLiteral(" 1.05"),
                           QStringLiteral("     389"), QStringLiteral("FC"), QStringLiteral("-"),
                           QStringLiteral(" 0.00 0.30 1.00"), QStringLiteral("     500     600"),
                           QStringLiteral(" 1.20")}));
    // Z2 without Qun: no ratio before the next storey.
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral("Z2")) + 8), QStringLiteral("Z1"));
    // Ai entered directly: no Rt and no W5 read.
    AddCond[kAddDirectAi] = 1;
    QFile::remove(WorkFileName(kW5ELoad));
    t = Pages(&TPrintForm::PageOutQuQun)[0];
    EXPECT_TRUE(t.contains(QStringLiteral("地域係数：1.00, 標準層せん断力係数：0.30")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ai：直接入力, Ds：自動計算")));
}

TEST_F(ExTablesTest, TablesOfTallBuildingsGoOnAtAStoreyRowUnderTheirHead) {
    Floors(45);
    nExTop = 43;
    Cases({1, 0, 0, 0});
    for (int k = 0; k < 44; ++k) RsltEx[size_t(k)][0][0][6] = 100.0f + k;
    const auto pages = Pages(&TPrintForm::PageOutDsTable);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].count(QStringLiteral("11.3.5 Ds算定表")), 1);
    EXPECT_EQ(pages[1].count(QStringLiteral("11.3.5 Ds算定表")), 0);
    // The next page begins with the caption and the head again.
    EXPECT_EQ(pages[1].mid(0, 2), (QStringList{QStringLiteral("X方向（正荷重時）"), QStringLiteral("階")}));
    QStringList all = pages[0] + pages[1];
    for (int k = 0; k < 44; ++k) EXPECT_EQ(all.count(QStringLiteral("Z%1").arg(k + 1)), 1) << k;
    // Rows follow on: the first row of page 2 is the storey after the last of page 1.
    QStringList names0, names1;
    for (const auto& s : pages[0])
        if (s.startsWith('Z')) names0 << s;
    for (const auto& s : pages[1])
        if (s.startsWith('Z')) names1 << s;
    EXPECT_EQ(names0.back().mid(1).toInt() - 1, names1.front().mid(1).toInt());
}

TEST_F(ExTablesTest, MethodFloorTablesGoOnOnTheNextPageUnderTheirHeadLine) {
    Floors(51);
    nOptA = 0;
    AddCond[kAddStoryCollapse] = 1; // cold-formed tubes: the 11.2.3 table
    form->PrnDir = 0;
    // A short page (a landscape sheet or a large font): 40 lines.
    form->PrnBottom = form->PrnTop + 40 * L;
    const auto pages = PagesOf(10, [&] { return form->PageOutExMethod(*canvas, form->PrnLeft, y0, L, Th, Tw); });
    ASSERT_GE(pages.size(), 2u);
    QStringList all;
    for (const auto& p : pages) all += p;
    // Every floor once in 11.2.3 (Z1..Z51) and once in 11.2.5 (Z2..Z51).
    EXPECT_EQ(all.count(QStringLiteral("Z1")), 1);
    for (int f = 2; f <= 51; ++f) EXPECT_EQ(all.count(QStringLiteral("Z%1").arg(f)), 2) << f;
    EXPECT_EQ(all.count(QStringLiteral("11.2.3 終局強度倍率")), 1);
    EXPECT_EQ(all.count(QStringLiteral("11.2.5 外力分布")), 1);
    // A page that goes on with a table begins with its head line.
    int continued = 0;
    for (size_t p = 1; p < pages.size(); ++p)
        if (pages[p].value(0) == QStringLiteral("階名    X方向     Y方向")) ++continued;
    EXPECT_GE(continued, 1);
}

// ---------------------------------------------------------------------------
// Graphs
// ---------------------------------------------------------------------------

TEST(ExGraphTicks, StepsFromTheScale) {
    double t = 0;
    // 0.4 px/kN, ticks wider than 40 px: 1, 5, 10, 50, 100 give 0.4 .. 40,
    // 500 gives 200.
    EXPECT_EQ(TPrintForm::ExTickSpacing(0.4, 40, 1000, false, 1.0, t), 200);
    EXPECT_EQ(t, 500.0);
    // Wider than the axis: the step before.
    EXPECT_EQ(TPrintForm::ExTickSpacing(0.4, 40, 150, false, 1.0, t), 40);
    EXPECT_EQ(t, 100.0);
    // Doubling from 0.1: 0.1, 0.2, 0.4, 0.8 at 100 px/unit give 80 > 50.
    EXPECT_EQ(TPrintForm::ExTickSpacing(100.0, 50, 1000, true, 0.1, t), 80);
    EXPECT_DOUBLE_EQ(t, 0.8);
    // No scale: no spacing, and no endless search.
    EXPECT_EQ(TPrintForm::ExTickSpacing(0.0, 40, 1000, false, 1.0, t), 0);
    EXPECT_EQ(TPrintForm::ExTickSpacing(1e-300, 40, 1000, false, 1.0, t), 0);
}

TEST_F(ExTablesTest, QuQunGraphScaleTicksAndPoints) {
    Cases({1, 0, 0, 0});
    auto& z3 = RsltEx[2][0][0];
    z3[5] = 2000; // M = 2000 kN
    z3[31] = 1500;
    RsltEx[1][0][0][5] = 1000;
    RsltEx[0][0][0][5] = 500;
    // W = 1000 px: 25 % of 4000.
    form->PrnRight = form->PrnLeft + 4000;
    nExScale1 = 25;
    const int yStart = y0;
    const auto pages = Pages(&TPrintForm::PageOutQuQunGraph);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& t = pages[0];
    // s = 0.8 x 1000 / 2000 = 0.4; t = 500, T = 200: five ticks, 2500 at the fifth.
    EXPECT_TRUE(t.contains(QStringLiteral("2500"))) << "Tw " << Tw;
    for (const char* v : {"500", "1000", "1500", "2000"}) EXPECT_FALSE(t.contains(QString::fromLatin1(v))) << v;
    const int ox = form->PrnLeft + 14 * Tw;
    EXPECT_EQ(Text(QStringLiteral("2500"))->Points[0].x(), ox + 1000 - 2 * Tw);
    // The Qun point of Z3 at Trunc(0.4 x 2000) = 800 right of the axis,
    // squares black for Qun and white for Qu (3 storeys each, 2 in the legend).
    const int m = static_cast<int>(0.4 * Tw);
    int black = 0, white = 0;
    std::vector<int> xs;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Rectangle)) {
        if (r.Brush.Color == kv::clBlack) ++black;
        if (r.Brush.Color == kv::clWhite) ++white;
        if (r.Brush.Color == kv::clBlack && r.Points[0].y() > yStart + 5 * Th) xs.push_back(r.Points[0].x() + m - ox);
    }
    EXPECT_EQ(xs, (std::vector<int>{200, 400, 800})) << "Tw " << Tw;
    EXPECT_EQ(black, 5);
    EXPECT_EQ(white, 5);

    // An axis of 700 px: s = 0.28, t = 1000, T = 280, two ticks, only the
    // last labelled.
    nExScale1 = 17; // Trunc(0.17 x 4000) = 680 -> s = 0.272, T = 272
    const QStringList few = Pages(&TPrintForm::PageOutQuQunGraph)[0];
    EXPECT_TRUE(few.contains(QStringLiteral("2000")));
    EXPECT_FALSE(few.contains(QStringLiteral("1000")));
}

TEST_F(ExTablesTest, GraphsOfCasesWithoutValuesAreLeftOut) {
    Cases({1, 1, 1, 1});
    // Nothing at all: every Qun/Qu graph gives its caption and no data.
    const auto q = Pages(&TPrintForm::PageOutQuQunGraph);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].count(QStringLiteral("該当するデータが存在しない")), 4);
    EXPECT_TRUE(q[0].contains(QStringLiteral("Y方向（負荷重時）")));
    // Curves: a case with steps but no shear, one with shear but no drift.
    Curve(0, 0, 3, [](int, int) { return std::array<float, 4>{0, 0, 100, 100}; });
    Curve(0, 1, 3, [](int st, int) { return std::array<float, 4>{10.0f * st, 0, 0, 0}; });
    const auto c = Pages(&TPrintForm::PageOutQDCurve);
    QStringList all;
    for (const auto& p : c) all += p;
    EXPECT_EQ(all.count(QStringLiteral("該当するデータが存在しない")), 4);
    EXPECT_FALSE(all.contains(QStringLiteral("→ γ")));

    // Values far beyond the integers: the grid steps are found and their
    // labels written in full.
    Cases({1, 0, 0, 0});
    RsltEx[0][0][0][5] = 1e30f;
    const QStringList big = Pages(&TPrintForm::PageOutQuQunGraph)[0];
    EXPECT_TRUE(big.contains(QStringLiteral("→ Q(kN)")));
    const bool full = std::any_of(big.begin(), big.end(), [](const QString& v) {
        bool number = false;
        v.toDouble(&number);
        return number && v.size() >= 29 && !v.contains(QLatin1Char('e'));
    });
    EXPECT_TRUE(full) << big.join('|').toStdString();
    Curve(0, 0, 2, [](int st, int) { return std::array<float, 4>{1e30f * st, 0, 1e-3f, 0}; });
    const QStringList huge = Pages(&TPrintForm::PageOutQDCurve)[0];
    EXPECT_TRUE(huge.contains(QStringLiteral("→ γ")));
    for (const QString& v : huge) EXPECT_NE(v, QStringLiteral("2147483647"));
}

TEST_F(ExTablesTest, ShearDriftCurvesMarkersSummaryAndUnits) {
    Cases({1, 0, 0, 0});
    // Storey shear 100 kN x step, drift angle 1/(1000 / step).
    Curve(0, 0, 3, [](int st, int u) { return std::array<float, 4>{100.0f * st * u, 0, 1000.0f / st, 0}; });
    auto& sum = RsltEx3[0][0];
    sum[0] = 4, sum[2] = 2, sum[4] = 1, sum[7] = 1000, sum[8] = 500, sum[10] = 333;
    QStringList t = Pages(&TPrintForm::PageOutQDCurve)[0];
    EXPECT_TRUE(t.contains(QStringLiteral("11.5.1 各階の層せん断力変形角曲線")));
    for (const char* s : {"○ 弾性限界とみなすステップ番号：1", "   弾性限界時の最大層間変形角：1/1000",
                          "□ 保有水平耐力とみなすステップ番号：2", "   保有水平耐力時の最大層間変形角：1/500",
                          "× 解析終了時のステップ番号：3", "   解析終了時の最大層間変形角：1/333",
                          "保有水平耐力に達したとみなす理由：せん断破壊部材が発生したため", "↑Q (kN)", "→ γ"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // Three storeys: a circle and a square on each curve.
    EXPECT_EQ(Count(kv::TDrawOp::Ellipse), 3u);
    EXPECT_EQ(Count(kv::TDrawOp::Rectangle), 3u);
    // Storey names at the curves' ends.
    for (const char* n : {"Z1", "Z2", "Z3"}) EXPECT_TRUE(t.contains(QString::fromLatin1(n))) << n;

    // Uplift in the ultimate capacity only: no squares, " -"; no elastic
    // step: no circles; an unknown reason.
    AddCond[kAddUplift] = 2;
    sum[4] = 0;
    sum[0] = 9;
    t = Pages(&TPrintForm::PageOutQDCurve)[0];
    EXPECT_EQ(Count(kv::TDrawOp::Ellipse), 0u);
    EXPECT_EQ(Count(kv::TDrawOp::Rectangle), 0u);
    EXPECT_TRUE(t.contains(QStringLiteral("□ 保有水平耐力とみなすステップ番号： -")));
    EXPECT_TRUE(t.contains(QStringLiteral("保有水平耐力に達したとみなす理由：剛性が急激に低下したため")));

    // A shear so small that one kN spans 1000 px or more: labels in thousands.
    Curve(0, 0, 3, [](int st, int) { return std::array<float, 4>{0.3f * st, 0, 1000.0f / st, 0}; });
    t = Pages(&TPrintForm::PageOutQDCurve)[0];
    EXPECT_TRUE(t.contains(QStringLiteral("↑Q(x1000) (kN)")));

    // Nodal distribution: the note only.
    AddCond[kAddMethod] = 3;
    t = Pages(&TPrintForm::PageOutQDCurve)[0];
    EXPECT_EQ(t.back(), QStringLiteral("節点振分け法なので該当するデータがない"));
}

TEST_F(ExTablesTest, CurvesOfFourCasesGoOnOverPages) {
    Cases({1, 1, 1, 1});
    for (int i = 0; i < 4; ++i)
        Curve(i / 2, i % 2, 2, [](int st, int) { return std::array<float, 4>{50.0f * st, 0, 500.0f / st, 0}; });
    const auto pages = Pages(&TPrintForm::PageOutQDCurve);
    ASSERT_GE(pages.size(), 2u);
    QStringList all;
    for (const auto& p : pages) all += p;
    for (const char* c : {"X方向（正荷重時）", "X方向（負荷重時）", "Y方向（正荷重時）", "Y方向（負荷重時）"})
        EXPECT_EQ(all.count(QString::fromUtf8(c)), 1) << c;
    EXPECT_EQ(all.count(QStringLiteral("11.5.1 各階の層せん断力変形角曲線")), 1);
}

// The pages of jobs 106, 108 and 109 into a PDF file when KV_EX_PDF names
// a folder (to look at them).
TEST_F(ExTablesTest, PagesIntoAPdfFile) {
    const QString dir = qEnvironmentVariable("KV_EX_PDF");
    if (dir.isEmpty()) GTEST_SKIP() << "KV_EX_PDF not set";
    Floors(6);
    nExTop = 4;
    Cases({1, 1, 1, 0});
    for (int i = 0; i < 3; ++i) {
        const int d = i / 2, s = i % 2;
        Curve(d, s, 30, [&](int st, int u) {
            const float q = 3000.0f * (6 - u) / 5 * (1 - std::exp(-st / (8.0f + u + i)));
            return std::array<float, 4>{q, 0, 2000.0f / (st * (1 + 0.1f * u)), 0};
        });
        auto& sum = RsltEx3[size_t(d)][size_t(s)];
        sum[0] = 3, sum[2] = 24, sum[4] = 6, sum[7] = 1200, sum[8] = 120, sum[10] = 100;
        for (int k = 0; k < 5; ++k) {
            auto& e = RsltEx[size_t(k)][size_t(d)][size_t(s)];
            e[5] = 2600.0f - 450 * k + 100 * i;
            e[31] = 3000.0f - 480 * k;
            e[17] = e[31] * 1.1f;
            // Values of the tables: weight, Ai, Fes, Ds, Qud, rank sums,
            // beta, moments and the level forces of both states.
            e[0] = 2000.0f * (5 - k), e[23] = e[33] = 1.0f + 0.1f * k, e[2] = 1.0f, e[3] = 0.3f;
            e[4] = e[5] / 0.3f, e[6] = 0.6f * e[31], e[7] = 0.3f * e[31], e[8] = 0.1f * e[31];
            e[10] = 0.2f * e[31], e[15] = e[31], e[16] = 0.2f * e[31], e[18] = 0.17f;
            e[19] = 900.0f - 100 * k, e[20] = 600.0f - 50 * k;
            for (int a = 0; a < 2; ++a) {
                e[size_t(21 + 3 * a)] = (s ? -1.0f : 1.0f) * (400.0f + 60 * k);
                e[size_t(22 + 3 * a)] = (s ? -1.0f : 1.0f) * (2.0f + 1.5f * k) * (a + 1);
            }
        }
    }
    form->nPrnJob[111][0] = 1;
    WriteW5(JikuKaiNum[2], 1.0f, 0.985f);
    kv::TPdfFileTarget pdf(QDir(dir).filePath(QStringLiteral("ultimate.pdf")));
    pdf.BeginDoc();
    kv::TCanvas& c = pdf.Canvas();
    form->SetTextCell(c, Th, Tw, L);
    bool firstPage = true;
    auto force = [](int job) {
        return [job](TPrintForm& f, kv::TCanvas& c, int x0, int& y, int L, int Th, int Tw) {
            return f.PageOutExForce(c, job, x0, y, L, Th, Tw);
        };
    };
    auto job = [](Writer w) {
        return [w](TPrintForm& f, kv::TCanvas& c, int x0, int& y, int L, int Th, int Tw) {
            return (f.*w)(c, x0, y, L, Th, Tw);
        };
    };
    const std::vector<std::function<int(TPrintForm&, kv::TCanvas&, int, int&, int, int, int)>> writers{
        force(97), force(105), job(&TPrintForm::PageOutExBcr), job(&TPrintForm::PageOutDsTable),
        job(&TPrintForm::PageOutQuQun), job(&TPrintForm::PageOutQuQunGraph), job(&TPrintForm::PageOutQDCurve)};
    for (const auto& w : writers) {
        form->JobID = form->PrnDone = 0;
        for (int p = 0; p < 5; ++p) {
            if (!firstPage) pdf.NewPage();
            firstPage = false;
            y0 = form->PrnTop;
            if (w(*form, c, form->PrnLeft, y0, L, Th, Tw) != -1) break;
        }
    }
    pdf.EndDoc();
    EXPECT_TRUE(pdf.Commit());
}

} // namespace
