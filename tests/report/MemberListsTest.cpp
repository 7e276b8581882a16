// The wall, brace and additional member load lists (jobs 9, 11, 23 through
// the list driver), the member load sketches, and the sub-beam,
// multi-opening and column-base lists (jobs 8, 10, 12), drawn on a
// recording canvas from small buildings written to their floor files.
#include "common/BeamLoadShape.h"
#include "common/ListEntry.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "report/SectionList.h"
#include "PageFixture.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

class MemberListsTest : public kvtest::ReportPageTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000, 6000}, {5000}); // X1..X3, Y1..Y2
        kvtest::SetFloors({0, 3500, 3500});     // Z1..Z3
        bPrnStandard = false;
        MatOpt[kMatRoundSlabBars] = 0;
        nWallList1 = nWallList2 = nWallList3 = 0;
        nBraceList = 0;
        PageIndexList.clear();
        MakeForm();
        girder = kvtest::AddBeamSection("G1", 0, 400, 700);
        NewPage();
    }
    void TearDown() override {
        PrintForm = nullptr;
        bPrnStandard = false;
        PageIndexList.clear();
    }
    int Driver(int job) { return PageOutSectionList(*form, job, *canvas, form->PrnLeft, y0, L, Th, Tw); }
    using TList = int (*)(TPrintForm&, kv::TCanvas&, int, int&, int, int, int);
    int Run(TList w) { return w(*form, *canvas, form->PrnLeft, y0, L, Th, Tw); }
    // The pages of a writer until it ends: the texts of each page.
    template <class F> std::vector<QStringList> Pages(F run) {
        return PagesOf(20, run);
    }

    int girder = 0;
};

BeamRow WallRow(int type, int thick) {
    BeamRow g{};
    g.fill(0);
    g[kBeamWall] = static_cast<int16_t>(type);
    g[kBeamWallThick] = static_cast<int16_t>(thick);
    return g;
}

// ---------------------------------------------------------------------------
// Walls
// ---------------------------------------------------------------------------

TEST_F(MemberListsTest, WallTextsByTypeListAndBars) {
    using namespace sectionlist;
    // Openings: four parameters of types 1 and 2 (both openings of type 2),
    // two of types 3 to 5, none of type 0 and of a type beyond the list.
    BeamRow g = WallRow(2, 180);
    for (int k = 0; k < 4; ++k) g[static_cast<std::size_t>(5 + k)] = static_cast<int16_t>(100 * (k + 1));
    for (int k = 0; k < 4; ++k) g[static_cast<std::size_t>(16 + k)] = static_cast<int16_t>(10 * (k + 1));
    EXPECT_EQ(WallOpeningText(g), "100-200-300-400 10-20-30-40");
    g[kBeamWall] = 1;
    EXPECT_EQ(WallOpeningText(g), "100-200-300-400");
    g[kBeamWall] = 4;
    EXPECT_EQ(WallOpeningText(g), "100-200");
    for (int type : {0, 7, -2}) {
        g[kBeamWall] = static_cast<int16_t>(type);
        EXPECT_EQ(WallOpeningText(g), "") << type;
    }
    EXPECT_EQ(WallTypeName(6), QStringLiteral("多開口壁"));
    EXPECT_EQ(WallTypeName(7), "");
    // A multi-opening wall refers to its opening list entry while the entry
    // lies in the list.
    g[kBeamWall] = 6;
    nWallList3 = 2;
    for (int n : {0, 3, -1}) {
        g[kBeamWallOpen] = static_cast<int16_t>(n);
        EXPECT_EQ(WallOpeningText(g), "") << n;
    }
    g[kBeamWallOpen] = 2;
    EXPECT_EQ(WallOpeningText(g), QStringLiteral("開口ﾘｽﾄ番号2を参照"));

    const std::pair<int, const char*> slits[] = {{0, " -"}, {1, "完全ｽﾘｯﾄ"}, {2, "部分ｽﾘｯﾄ"}, {3, "個別指定"}, {-1, "個別指定"}};
    for (auto [code, text] : slits) EXPECT_EQ(WallSlitText(code), QString::fromUtf8(text)) << code;

    // Bars: none for the thickness, then a default record D13@200 double,
    // then the numbered list's single-layer record taking precedence.
    BeamRow w = WallRow(0, 150);
    EXPECT_EQ(WallBarText(w), QStringLiteral("配筋 : 指定なし"));
    nWallList1 = 1;
    WallList1[1].fill(0);
    WallList1[1][0] = 150;
    WallList1[1][1] = WallList1[1][3] = 2; // D13
    WallList1[1][2] = WallList1[1][4] = 200;
    EXPECT_EQ(WallBarText(w), QStringLiteral("配筋 : 縦筋 D13@200ﾀﾞﾌﾞﾙ, 横筋 D13@200ﾀﾞﾌﾞﾙ"));
    nWallList2 = 1;
    WallList2[1].fill(0);
    WallList2[1][0] = 1;
    WallList2[1][1] = 4, WallList2[1][2] = 150; // D16@150 vertical
    WallList2[1][3] = 0, WallList2[1][4] = 250; // D10@250 horizontal
    WallList2[1][6] = 1;
    w[30] = 1;
    EXPECT_EQ(WallBarText(w), QStringLiteral("配筋 : 縦筋 D16@150ｼﾝｸﾞﾙ, 横筋 D10@250ｼﾝｸﾞﾙ"));
    w[30] = 2; // outside the numbered list: the default of the thickness
    EXPECT_EQ(WallBarText(w), QStringLiteral("配筋 : 縦筋 D13@200ﾀﾞﾌﾞﾙ, 横筋 D13@200ﾀﾞﾌﾞﾙ"));
}

TEST_F(MemberListsTest, WallRowsInWalkingOrderOverPages) {
    // Walls on all seven girders of floor 0, thicknesses 150, 160, .. in the
    // walking order: X girders along Y1 then Y2 from X1, then Y girders
    // along X1, X2, X3 from Y1.
    kvtest::PlaceGrid(girder, -1);
    const std::array<std::array<int, 3>, 7> walk{{{0, 0, kNodeBeamX},
                                                  {1, 0, kNodeBeamX},
                                                  {0, 1, kNodeBeamX},
                                                  {1, 1, kNodeBeamX},
                                                  {0, 0, kNodeBeamY},
                                                  {1, 0, kNodeBeamY},
                                                  {2, 0, kNodeBeamY}}};
    QStringList order;
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const int row = NodeInfo[static_cast<std::size_t>(walk[k][0])][static_cast<std::size_t>(walk[k][1])]
                                [static_cast<std::size_t>(walk[k][2])];
        ASSERT_GE(row, 0);
        kvtest::SetWall(row, 0, static_cast<int>(150 + 10 * k));
        BeamInfo[static_cast<std::size_t>(row)][kBeamWallFinish] = 600;
        order << QString::number(150 + 10 * k);
    }
    kvtest::SaveFloor(0);
    for (auto& b : BeamInfo) b[kBeamWall] = -1;
    kvtest::SetWall(NodeInfo[2][0][kNodeBeamY], 3, 120, 500, 900);
    kvtest::SaveFloor(1);
    form->PrnKaiWrk[0][3] = 7;
    form->PrnKaiWrk[1][3] = 1;
    form->PrnKaiWrk[2][3] = 5; // the top floor carries no storey: never walked

    EXPECT_EQ(Driver(9), 1);
    ExpectInsidePage();
    const QStringList t = canvas->Texts();
    // The first row: floor, position, thickness, finish, type, opening
    // (none), slit; the bar line one pitch lower.
    const auto row = t.indexOf("Z1");
    ASSERT_GE(row, 0);
    EXPECT_EQ(t.mid(row, 9), QStringList({"Z1", "Y1", "-", "X1", "150", "   600", QStringLiteral("無開口壁"), " -",
                                          QStringLiteral("配筋 : 指定なし")}));
    for (auto [text, column] : std::vector<std::pair<QString, int>>{
             {"Z1", 4}, {"Y1", 9}, {"-", 13}, {"X1", 14}, {"150", 19}, {"   600", 25}, {QStringLiteral("無開口壁"), 35},
             {" -", 85}, {QStringLiteral("配筋 : 指定なし"), 19}, {"500-900", 45}})
        EXPECT_EQ(Col(text), column) << text.toStdString();
    EXPECT_EQ(YOf(QStringLiteral("配筋 : 指定なし")), YOf("Z1") + L);
    // A Y girder names its X axis first.
    const auto wing = t.indexOf("120");
    ASSERT_GE(wing, 3);
    EXPECT_EQ(t.mid(wing - 4, 4), QStringList({"Z2", "X3", "-", "Y1"}));
    QStringList thick;
    for (const QString& s : t)
        if (s.size() == 3 && s.toInt() >= 150) thick << s;
    EXPECT_EQ(thick, order);
    EXPECT_FALSE(t.contains("Z3"));

    // A page that holds three walls below the heads; the rest follows with
    // the heads repeated and the floor named again.
    // heading 2 Th, heads 2 Th + Trunc(1.2 Th) below it, rows of two pitches.
    // The wall legend is left out here so that the page holds just the rows.
    form->LegendSketch = nullptr;
    form->PrnBottom = form->PrnTop + 4 * Th + static_cast<int>(1.2 * Th) + 3 * 2 * L + Th;
    const auto pages = Pages([&] { return Driver(9); });
    ASSERT_EQ(pages.size(), 3u);
    QStringList all;
    for (const auto& p : pages) {
        EXPECT_TRUE(p.contains(QStringLiteral("開口ﾊﾟﾗﾒｰﾀ A-B-C-D")));
        EXPECT_TRUE(p.contains("Z1") || p.contains("Z2"));
        for (const QString& s : p)
            if (s.size() == 3 && s.toInt() >= 150) all << s;
    }
    EXPECT_EQ(all, order);
    EXPECT_EQ(pages[0].count("150") + pages[0].count("160") + pages[0].count("170"), 3);
    EXPECT_EQ(pages[0].count("  壁リスト"), 1);
    EXPECT_EQ(pages[1].count("  壁リスト"), 0);
    // A wall whose bar line would end one dot below the printable bottom
    // goes to the next page: two walls on the first page.
    form->PrnBottom -= 1;
    const auto tighter = Pages([&] { return Driver(9); });
    ASSERT_GE(tighter.size(), 1u);
    EXPECT_EQ(tighter[0].count("150") + tighter[0].count("160") + tighter[0].count("170"), 2);
}

// ---------------------------------------------------------------------------
// Braces
// ---------------------------------------------------------------------------

TEST_F(MemberListsTest, BraceRowsWithTheirSections) {
    nBraceList = 1;
    BraceList[1].Comment = "";
    BraceList[1].Data = {1, 1250, 900, 0, 0, 0};
    kvtest::PlaceGrid(girder, -1);
    auto brace = [](int x, int y, int item, int type, int list, int area) {
        BeamRow& g = BeamInfo[static_cast<std::size_t>(NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                                                                  [static_cast<std::size_t>(item)])];
        g[kBeamBrace] = static_cast<int16_t>(type);
        g[31] = static_cast<int16_t>(list);
        g[kBeamBraceArea] = static_cast<int16_t>(area);
    };
    brace(0, 0, kNodeBeamX, 0, 1, 0);    // X1-Y1: the list entry
    brace(1, 0, kNodeBeamX, 3, 0, 125);  // X2-Y1: its own area, 12.5 cm2
    brace(0, 0, kNodeBeamY, 4, 2, 0);    // beyond the types and the list
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][4] = 3;
    EXPECT_EQ(Driver(11), 1);
    const QStringList t = canvas->Texts();
    EXPECT_EQ(Col("     0.001     1.250     0.900   0.000    0.00"), 35);
    EXPECT_EQ(Col("    12.500"), 35);
    EXPECT_EQ(Col(QStringLiteral("X形")), 19);
    EXPECT_TRUE(t.contains(QStringLiteral("X形(引張ﾌﾞﾚｰｽ)")));
    // The third brace: its position only.
    const auto last = t.lastIndexOf("Y1");
    ASSERT_GE(last, 2);
    EXPECT_EQ(t.mid(last - 2), QStringList({"X1", "-", "Y1"}));
    // The heads: two lines, the upper one Th above.
    EXPECT_EQ(YOf(QStringLiteral("引張用    圧縮用            座屈長")), YOf(QStringLiteral("形式")) - Th);
    EXPECT_EQ(Col(QStringLiteral("引張用    圧縮用            座屈長")), 49);

    // Page breaks: a row goes on the page when its text ends above the
    // printable bottom, one line pitch per brace.
    const int first = YOf(QStringLiteral("X形"));
    ASSERT_GT(first, 0);
    const auto rowsOnFirstPage = [&](int bottom) {
        form->PrnBottom = bottom;
        const auto pages = Pages([&] { return Driver(11); });
        return pages.empty() ? -1 : static_cast<int>(pages[0].count("-"));
    };
    EXPECT_EQ(rowsOnFirstPage(first + L + Th), 2);
    EXPECT_EQ(rowsOnFirstPage(first + L + Th - 1), 1);
    EXPECT_EQ(rowsOnFirstPage(first + 2 * L + Th), 3);
}

// ---------------------------------------------------------------------------
// Additional member loads and their sketches
// ---------------------------------------------------------------------------

TEST_F(MemberListsTest, LoadShapeValueTexts) {
    const std::pair<double, const char*> cases[] = {{99.5, " 99.50"},  {-99.5, "-99.50"}, {999.99, "999.99"},
                                                    {1234.5, "1234.5"}, {-999.5, "-999.5"}, {9999.9, "9999.9"},
                                                    {56789, " 56789"},  {10000.5, " 10000"}, {-12345.6, "-12346"}};
    for (auto [v, text] : cases) EXPECT_EQ(kv::LoadShapeValueText(v), QString::fromLatin1(text)) << v;
}

TEST_F(MemberListsTest, LoadSketchesByCode) {
    const int x = 1000, y = 2000, Lw = 10 * Tw;
    auto draw = [&](int code, bool both) {
        canvas->Clear();
        kv::DrawBeamLoadShape(*canvas, code, {1.5, 2.25, 1234.5, 56789, 99.5}, both, Tw, Th, Lw, y, x);
        return canvas->Texts();
    };
    auto lineAt = [&](int x1, int y1, int x2, int y2) {
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
            if (r.Points[0] == QPoint(x1, y1) && r.Points[1] == QPoint(x2, y2)) return true;
        return false;
    };
    // Code 7: the base line, the upper half circle of radius L/6 about the
    // middle, half a text width up, and the value lines A and M.
    QStringList t = draw(7, false);
    EXPECT_TRUE(lineAt(x, y, x + Lw, y));
    const auto arcs = canvas->RecordsOf(kv::TDrawOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    const int R = Lw / 6, cx = x + Lw / 2, cy = y - Tw / 2;
    EXPECT_EQ(arcs[0].Points[0], QPoint(cx - R, cy - R));
    EXPECT_EQ(arcs[0].Points[1], QPoint(cx + R + 1, cy + R + 1));
    EXPECT_EQ(arcs[0].Points[2], QPoint(cx + R, cy)); // counter-clockwise from the right end
    EXPECT_EQ(arcs[0].Points[3], QPoint(cx - R, cy)); // to the left end: the upper half
    EXPECT_TRUE(lineAt(cx + R, cy, cx + R, cy - 3 * (R / 4)));
    EXPECT_EQ(t.filter("(m)").size() + t.filter("kN").size(), 2);
    EXPECT_NE(Text(QStringLiteral("M(kN･m)   2.25")), nullptr);
    const auto* a = Text("A(m)      1.50");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Points[0], QPoint(x - 3 * Tw, y + 3 * Th));
    EXPECT_EQ(Text(QStringLiteral("M(kN･m)   2.25"))->Points[0].y(), y + 3 * Th + static_cast<int>(1.25 * Th));
    EXPECT_FALSE(t.contains("w"));

    // Code 4: four dimension letters, the load letter and five value lines,
    // "(両側)" above the sketch when both sides carry it.
    t = draw(4, true);
    for (const char* label : {"A", "B", "C", "D", "w"}) EXPECT_TRUE(t.contains(label)) << label;
    EXPECT_TRUE(t.contains("C(m)    1234.5"));
    EXPECT_TRUE(t.contains("D(m)     56789"));
    EXPECT_TRUE(t.contains("W(kN/m2) 99.50"));
    const auto* both = Text(QStringLiteral("(両側)"));
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Points[0], QPoint(x + 2 * Tw, y - 4 * Th));
    // The w of code 4 is centred at (x + L/2, y - L/6).
    EXPECT_EQ(Text("w")->Points[0], QPoint(x + Lw / 2 - Tw / 2, y - Lw / 6 - Th / 2));
    // Code 1: two arrows with their labels, three value lines beyond A and B.
    t = draw(1, false);
    EXPECT_TRUE(lineAt(x + Lw / 4, y, x + Lw / 4, y - Lw / 4));
    EXPECT_TRUE(lineAt(x + 2 * Lw / 3, y, x + 2 * Lw / 3, y - Lw / 4));
    EXPECT_TRUE(t.contains("P1") && t.contains("P2"));
    EXPECT_TRUE(t.contains("P2(kN)   56789"));
    EXPECT_FALSE(t.contains(QStringLiteral("(両側)")));
    // A code beyond the shapes: the base line and code 4's value lines only.
    t = draw(9, false);
    EXPECT_EQ(canvas->RecordsOf(kv::TDrawOp::Line).size(), 1u);
    EXPECT_TRUE(canvas->RecordsOf(kv::TDrawOp::Polyline).empty());
    EXPECT_EQ(t, QStringList({"A(m)      1.50", "B(m)      2.25", "C(m)    1234.5", "D(m)     56789", "W(kN/m2) 99.50"}));
}

TEST_F(MemberListsTest, MemberLoadEntriesByNumberOverPages) {
    // Load 1: a uniform and a point load without items; load 3 with five
    // items; load 2 does not exist.
    const int e1 = kvtest::AddMemberLoad(1, QStringLiteral("設備"), 1250);
    MemberLoad[static_cast<std::size_t>(e1)].Used.fill(0);
    MemberLoad[static_cast<std::size_t>(e1)].PLoad1 = 2;
    MemberLoad[static_cast<std::size_t>(e1)].PLoad2 = 1000;
    const int e3 = kvtest::AddMemberLoad(3, QStringLiteral("外壁"), 0);
    auto& m3 = MemberLoad[static_cast<std::size_t>(e3)];
    for (int k = 0; k < 5; ++k) {
        m3.Used[static_cast<std::size_t>(k)] = static_cast<uint8_t>(k + 2);
        m3.Data[static_cast<std::size_t>(5 * k)] = 150;
    }
    m3.Both[2] = 1;
    kvtest::SaveFloor(1);
    form->PrnKaiWrk[1][2] = 3;

    EXPECT_EQ(Driver(23), 1);
    ExpectInsidePage();
    const QStringList t = canvas->Texts();
    const int first = YOf(QStringLiteral("* Z2階 <1>  設備"));
    EXPECT_EQ(Col(QStringLiteral("* Z2階 <1>  設備")), 6);
    EXPECT_EQ(Col(QStringLiteral("等分布荷重：12.5(kN/m) , 集中荷重：2x10(kN)")), 8);
    EXPECT_EQ(YOf(QStringLiteral("等分布荷重：12.5(kN/m) , 集中荷重：2x10(kN)")), first + L);
    // Without items three pitches, the next entry's line.
    EXPECT_EQ(YOf(QStringLiteral("* Z2階 <3>  外壁")), first + 3 * L);
    EXPECT_EQ(t.filter("<2>").size(), 0);
    // Five sketches 20 text widths apart, base lines 7 Th below the entry.
    const int base = first + 3 * L + 7 * Th;
    int bases = 0;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
        if (r.Points[0].y() == base && r.Points[1].y() == base) {
            EXPECT_EQ(r.Points[1].x() - r.Points[0].x(), 10 * Tw);
            EXPECT_EQ((r.Points[0].x() - form->PrnLeft - 10 * Tw) % (20 * Tw), 0);
            ++bases;
        }
    EXPECT_EQ(bases, 5);
    EXPECT_EQ(t.count(QStringLiteral("(両側)")), 1);
    EXPECT_EQ(t.count("A(m)      1.50"), 5);
    EXPECT_EQ(y0, first + 3 * L + 17 * Th);

    // A page that holds the first entry only: the second page starts at
    // load 3, the missing 2 counted for nothing.
    form->PrnBottom = form->PrnTop + 2 * Th + 2 * Th + 3 * L + 17 * Th - 1;
    const auto pages = Pages([&] { return Driver(23); });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].filter(QStringLiteral("* Z2階")).size(), 1);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("* Z2階 <3>  外壁")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("  追加部材荷重リスト")));
}

// ---------------------------------------------------------------------------
// Sub-beams, multi-opening walls, column bases
// ---------------------------------------------------------------------------

TEST_F(MemberListsTest, SubBeamListSortedWithHeadsOnEveryPage) {
    kvtest::AddSubBeamSection("B2", 1, 3000, -1); // steel, depth only
    const int t2 = kvtest::AddSubBeamSection("B3", 1, 2500, 1250);
    auto& e = SubBeamList[static_cast<std::size_t>(kv::ListEntryNumber(SubBeamName[t2]))];
    e[4] = 60, e[5] = 90, e[6] = -1;
    kvtest::AddSubBeamSection("B1", 0, 300, 600);
    EXPECT_EQ(Run(&PageOutSubBeamList), 1);
    const QStringList t = canvas->Texts();
    EXPECT_EQ(t, QStringList({"  小梁リスト", "符号", "種別", "断面寸法", "B1", "RC", "300x600", "B2", "S", "H-300", "B3", "S",
                              "H-250x125x6x9"}));
    EXPECT_EQ(Col("H-300"), 22);
    EXPECT_EQ(Col("S"), 17);
    EXPECT_EQ(Col(QStringLiteral("種別")), 16);

    // A page that holds one row under the heading: the rest follows under
    // the heads alone.
    form->PrnBottom = form->PrnTop + 2 * Th + 2 * L + Th;
    const auto pages = Pages([&] { return Run(&PageOutSubBeamList); });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 7);
    EXPECT_EQ(pages[1], QStringList({"符号", "種別", "断面寸法", "B2", "S", "H-300", "B3", "S", "H-250x125x6x9"}));
}

TEST_F(MemberListsTest, MultiOpeningListOneOrTwoLines) {
    nWallList3 = 3;
    for (auto& w : WallList3) w.fill(0);
    // Entry 1: five openings; entry 2: set but its first opening has no
    // width; entry 3 not in use.
    WallList3[1][0] = 5;
    for (int o = 1; o <= 5; ++o)
        for (int i = 0; i < 4; ++i) WallList3[1][static_cast<std::size_t>(4 * o - 3 + i)] = static_cast<int16_t>(100 * o + i + 1);
    WallList3[2][0] = 2;
    WallList3[2][1] = 500, WallList3[2][3] = 100, WallList3[2][4] = 800;
    EXPECT_EQ(Run(&PageOutWallOpenList), 1);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("  壁開口リスト(多開口壁の場合)"));
    EXPECT_EQ(Col("101-102-103-104 201-202-203-204 301-302-303-304"), 20);
    EXPECT_EQ(Col("401-402-403-404 501-502-503-504 "), 20);
    EXPECT_EQ(YOf("401-402-403-404 501-502-503-504 "), YOf("101-102-103-104 201-202-203-204 301-302-303-304") + L);
    EXPECT_EQ(Col("5"), 14);
    EXPECT_EQ(t.count(QStringLiteral("(未使用)")), 2);
    EXPECT_EQ(Col(QStringLiteral("(未使用)")), 11);
    EXPECT_EQ(Col("3"), 6);
}

TEST_F(MemberListsTest, BaseListLeavesOutEntriesNotInUseAndStartsAPageWhole) {
    nBaseList = 3;
    for (int k = 1; k <= 3; ++k) {
        BaseList[static_cast<std::size_t>(k)].Comment = QStringLiteral("柱脚%1").arg(k);
        BaseList[static_cast<std::size_t>(k)].Data.fill(0);
        BaseList[static_cast<std::size_t>(k)].Data[13] = k == 2 ? 0 : 1;
    }
    auto& d = BaseList[3].Data;
    d[1] = 650, d[2] = 500, d[3] = 0, d[4] = 650, d[5] = 500, d[6] = 300;
    d[7] = 8, d[8] = 24, d[9] = 235;
    bPrnStandard = true;
    EXPECT_EQ(Run(&PageOutBaseList), 1);
    QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("  露出柱脚リスト"));
    EXPECT_FALSE(t.contains(QStringLiteral("柱脚2")));
    EXPECT_EQ(Col(" 3"), 6);
    EXPECT_EQ(Col(QStringLiteral("柱脚3")), 12);
    EXPECT_EQ(Col("  650  500   -   650  500  300  8-M24(235)"), 43);
    EXPECT_TRUE(t.contains(" 1"));
    EXPECT_FALSE(t.contains(" 2"));
    EXPECT_EQ(Col(QStringLiteral(" D : ﾍﾞｰｽﾌﾟﾚｰﾄのせい.  d1 : 外側のｱﾝｶｰﾎﾞﾙﾄの間隔.  d2 : 内側のｱﾝｶｰﾎﾞﾙﾄの間隔")), 6);
    const int height = y0 + Th - form->PrnTop; // the whole list

    // Below an earlier job with too little room: nothing drawn, the list
    // begins the next page.
    NewPage();
    form->JobID = form->PrnDone = 0;
    y0 = form->PrnBottom - height + Th;
    EXPECT_EQ(Run(&PageOutBaseList), -1);
    EXPECT_TRUE(canvas->Records().empty());
    EXPECT_EQ(y0, form->PrnBottom - height + Th);
    NewPage();
    y0 = form->PrnBottom - height;
    EXPECT_EQ(Run(&PageOutBaseList), 1);
    ExpectInsidePage();

    // Twenty entries in a large font on a short page: continued over pages,
    // every entry once, the heading once.
    nBaseList = 20;
    for (int k = 1; k <= 20; ++k) {
        BaseList[static_cast<std::size_t>(k)].Comment = QStringLiteral("B%1").arg(k);
        BaseList[static_cast<std::size_t>(k)].Data.fill(0);
        BaseList[static_cast<std::size_t>(k)].Data[13] = 1;
    }
    form->PrnBottom = form->PrnTop + 12 * L;
    const auto pages = Pages([&] { return Run(&PageOutBaseList); });
    ASSERT_GE(pages.size(), 3u);
    QStringList comments;
    int headings = 0;
    for (const auto& p : pages) {
        headings += static_cast<int>(p.count("  露出柱脚リスト"));
        for (const QString& s : p)
            if (s.startsWith('B')) comments << s;
    }
    EXPECT_EQ(headings, 1);
    ASSERT_EQ(comments.size(), 20);
    EXPECT_EQ(comments.front(), "B1");
    EXPECT_EQ(comments.back(), "B20");
    EXPECT_TRUE(pages.back().contains(QStringLiteral(" D : ﾍﾞｰｽﾌﾟﾚｰﾄのせい.  d1 : 外側のｱﾝｶｰﾎﾞﾙﾄの間隔.  d2 : 内側のｱﾝｶｰﾎﾞﾙﾄの間隔")));
}

} // namespace
