// Chapter 4's loads from the input: the floor loads, the self-weight data and
// the increased self-weights of job 16 with its page breaks and checkpoints,
// the snow section (job 18) and the other loads (job 23), drawn on a
// recording canvas.
#include "common/ListEntry.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/RecordingCanvas.h"
#include "report/LoadChapter.h"
#include "report/PrintForm.h"
#include "PageFixture.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

class FloorLoadsTest : public kvtest::ReportPageTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000, 6000}, {5000});                // X1..X3, Y1..Y2
        kvtest::SetFloors({0, 3500, 3500, 3500, 3500, 3500, 3500}); // Z1..Z7
        bPrnStandard = false;
        SnowOpt.fill(0);
        MatOpt[kMatSnowLong] = MatOpt[kMatSnowShort] = 100;
        for (auto& e : SlabList) e.Mark = {-1, -1, -1};
        nSlabList = -1;
        SlabName.clear();
        PageIndexList.clear();
        MakeForm();
        for (auto& r : form->PrnKaiWrk) r[13] = -1;
        NewPage();
    }
    void TearDown() override {
        PrintForm = nullptr;
        bPrnStandard = false;
        SnowOpt.fill(0);
        PageIndexList.clear();
    }
    using TWriter = int (*)(TPrintForm&, kv::TCanvas&, int, int&, int, int, int);
    int Run(TWriter w) { return w(*form, *canvas, form->PrnLeft, y0, L, Th, Tw); }
    // A floor load entry in use; returns its list index.
    int AddLoad(const QString& room) {
        const int e = kvtest::AddSlabLoad(room, 0, 0);
        return kv::ListEntryNumber(SlabName[e]);
    }

};

TEST_F(FloorLoadsTest, FloorLoadCompositionWithAndWithoutThickness) {
    const int a = AddLoad(QStringLiteral("事務室"));
    auto& e = SlabList[static_cast<std::size_t>(a)];
    e.LoadName[0] = QStringLiteral("仕上げ");
    e.DeadLoad[0] = {60, 0};
    e.LoadName[2] = QStringLiteral("天井");
    e.DeadLoad[2] = {40, 0};
    e.TotalLoad[0] = 100;
    const int b = AddLoad(QStringLiteral("倉庫"));
    auto& s = SlabList[static_cast<std::size_t>(b)];
    s.LoadName[0] = QStringLiteral("スラブ");
    s.DeadLoad[0] = {2400, 15}; // 24 kN/m3 x 0.15 m
    s.TotalLoad[0] = 360;
    EXPECT_EQ(PageOutFloorLoad(*form, *canvas, 0, form->PrnLeft, y0, L, Th, Tw, LastFloorLoadEntry()), 1);
    const QStringList t = canvas->Texts();
    // Components without thickness: the load alone at column 47.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("事務室")), 7),
              QStringList({QStringLiteral("事務室"), QStringLiteral("仕上げ"), "  0.60", QStringLiteral("天井"), "  0.40",
                           QStringLiteral("合計"), "  1.00 kN/m2"}));
    EXPECT_EQ(Col("  0.60"), 47);
    EXPECT_EQ(Col("  1.00 kN/m2"), 47);
    // With thickness: unit weight x thickness = load.
    EXPECT_EQ(Col("24 x 0.15"), 31);
    EXPECT_EQ(Col("="), 46);
    EXPECT_EQ(t.value(t.indexOf("=") + 1), "  3.60");
    EXPECT_EQ(Col(QStringLiteral("床の仮定荷重")), 6);
    EXPECT_EQ(Text(QStringLiteral("床の仮定荷重"))->Font.Name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(Text(QStringLiteral("事務室"))->Font.Name, QStringLiteral("ＭＳ 明朝"));
    // The rule under the components, from column 10 to 53.
    const auto lines = canvas->RecordsOf(kv::TDrawOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Points[0].x(), form->PrnLeft + 10 * Tw);
    EXPECT_EQ(lines[0].Points[1].x(), form->PrnLeft + 53 * Tw);
    EXPECT_EQ(lines[0].Points[0].y(), YOf(QStringLiteral("天井")) + Th + Th / 10);
}

TEST_F(FloorLoadsTest, FloorLoadTableRowsStandardFloorsAndRuling) {
    const int a = AddLoad(QStringLiteral("事務室"));
    auto& e = SlabList[static_cast<std::size_t>(a)];
    e.TotalLoad = {450, 740, 630, 530, 450};
    e.LiveLoad = {2900, 1800, 800, 0};
    e.XY = 1;
    e.Snow = 1;
    e.Mark = {0, 7, -1}; // the LL mark outside the slab mark list
    const int b = AddLoad(QStringLiteral("屋上"));
    SlabList[static_cast<std::size_t>(b)].XY = 3;
    // Entry a is the standard floor load of floors 1 to 3 and 5.
    for (int f : {1, 2, 3, 5}) form->PrnKaiWrk[static_cast<std::size_t>(f)][13] = a;
    SnowOpt[kSnowKind] = 1;
    EXPECT_EQ(PageOutFloorLoad(*form, *canvas, 1, form->PrnLeft, y0, L, Th, Tw, LastFloorLoadEntry()), 1);
    const QStringList t = canvas->Texts();
    const int dl = static_cast<int>(t.indexOf("DL"));
    ASSERT_GE(dl, 0);
    EXPECT_EQ(t.mid(dl, 9), QStringList({"DL", "   4.50", "   4.50", "   4.50", "   4.50", " X", QStringLiteral("事務室"),
                                         QStringLiteral("有"), "Z2 - Z4"}));
    EXPECT_EQ(t.mid(dl + 9, 7), QStringList({QStringLiteral("事務室"), "LL", "  29.00", "  18.00", "   8.00", "   0.00", "Z6"}));
    EXPECT_EQ(t.mid(dl + 16, 5), QStringList({"TL", "   7.40", "   6.30", "   5.30", "   4.50"}));
    for (auto [text, column] : std::vector<std::pair<QString, int>>{
             {"  29.00", 31}, {"  18.00", 39}, {"   8.00", 47}, {"   0.00", 55}, {" X", 64}, {"Z2 - Z4", 86},
             {"Z6", 86}, {QStringLiteral("有"), 80}, {QStringLiteral("短辺"), 64}, {QStringLiteral("標準床の指定"), 86}})
        EXPECT_EQ(Col(text), column) << text.toStdString();
    EXPECT_EQ(YOf("LL"), YOf("DL") + Th + Th / 4);
    EXPECT_EQ(t.count(QStringLiteral("無")), 1); // the second entry carries no snow
    // Ruling: verticals at the ten columns from the top to the last line,
    // horizontals at the top, below the heads and after each entry.
    const int T = form->PrnTop + 2 * Th + Th / 2;
    const int R = Th + Th / 4;
    const int bottom = T + 2 * Th + 2 * 3 * R;
    std::vector<int> verticals, horizontals;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line)) {
        if (r.Points[0].x() == r.Points[1].x()) {
            EXPECT_EQ(r.Points[0].y(), T);
            EXPECT_EQ(r.Points[1].y(), bottom);
            verticals.push_back((r.Points[0].x() - form->PrnLeft) / Tw);
        } else {
            EXPECT_EQ(r.Points[0].x(), form->PrnLeft + 6 * Tw);
            EXPECT_EQ(r.Points[1].x(), form->PrnLeft + 99 * Tw);
            horizontals.push_back(r.Points[0].y());
        }
    }
    EXPECT_EQ(verticals, std::vector<int>({6, 31, 39, 47, 55, 63, 69, 79, 85, 99}));
    EXPECT_EQ(horizontals, std::vector<int>({T, T + 2 * Th, T + 2 * Th + 3 * R, bottom}));

    // The floor runs of an entry: at most three, scanning upwards.
    std::array<int, 3> first{}, last{};
    for (int f : {0, 6}) form->PrnKaiWrk[static_cast<std::size_t>(f)][13] = a;
    GetStdFloorRange(*form, a, first, last);
    EXPECT_EQ(first, (std::array<int, 3>{0, 5, -1}));
    EXPECT_EQ(last, (std::array<int, 3>{3, 6, -1}));
    GetStdFloorRange(*form, b, first, last);
    EXPECT_EQ(first, (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(FloorLoadsTest, SelfWeightDataRows) {
    auto& t0 = form->KaiTmp[0];
    t0[0] = t0[1] = t0[2] = t0[9] = 24.0f;
    t0[3] = 500, t0[4] = 300.5f, t0[21] = 1200;
    t0[7] = 1.2f;
    form->PrnKaiWrk[0][12] = 150;
    form->KaiTmp[1][5] = 200, form->KaiTmp[1][6] = 100;
    form->KaiTmp[1][7] = 1.0f; // no increase
    form->TotalZwall = 1;
    GlobalOpt[kOptZWallWeight] = 1;
    form->JobID = 1;
    EXPECT_EQ(PageOutFloorLoad(*form, *canvas, 2, form->PrnLeft, y0, L, Th, Tw, 0), 1);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains(QStringLiteral("スラブ上の雑壁の重量の取扱い : スラブ上の等分布荷重として自動計算")));
    EXPECT_FALSE(t.filter(QStringLiteral("単位体積重量 : ")).size());
    EXPECT_EQ(Col("  24.0  24.0  24.0  24.0"), 11);
    EXPECT_EQ(Col("   500   300  1200"), 35); // 300.5 rounds to the even 300
    EXPECT_EQ(Col("  1.20"), 75);
    EXPECT_EQ(Col(" 150"), 86);
    EXPECT_EQ(Col("   200   100"), 55);
    EXPECT_EQ(t.count("   0"), 6); // slab thickness of the other floors
    EXPECT_TRUE(t.contains("Z7"));

    // Its heading goes with the heads and the first floor: without room for
    // them nothing is drawn and the block begins the next page.
    const int height = YOf("Z1") + Th - form->PrnTop; // down to the first floor's row
    NewPage();
    form->PrnDone = 0;
    y0 = form->PrnBottom - height + 1;
    EXPECT_EQ(PageOutFloorLoad(*form, *canvas, 2, form->PrnLeft, y0, L, Th, Tw, 0), -1);
    EXPECT_TRUE(canvas->Records().empty());
    EXPECT_EQ(y0, form->PrnBottom - height + 1);
    EXPECT_EQ(form->PrnDone, 0);
}

TEST_F(FloorLoadsTest, IncreasedSelfWeightsFollowOrTheTableBeginsAPage) {
    AddLoad(QStringLiteral("事務室"));
    // Without increased self-weights the phase after the data ends the page
    // and the floor load table begins the next.
    form->nPrnJijyu = 0;
    EXPECT_EQ(Run(&PageOutLoads), -1);
    EXPECT_EQ(form->JobID, 3);
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("部材自重の計算のための基本データ")));
    EXPECT_FALSE(canvas->Texts().contains(QStringLiteral("積載荷重")));
    NewPage();
    EXPECT_EQ(Run(&PageOutLoads), 1);
    EXPECT_EQ(YOf(QStringLiteral("積載荷重")), form->PrnTop);
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("床荷重表")));
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("G + P を常時荷重とする ( G : 固定荷重, P : 積載荷重 )")));

    // With them: the table of the increased self-weights on the same page.
    kvtest::PlaceGrid(kvtest::AddBeamSection("G1", 0, 400, 700), -1);
    BeamInfo[static_cast<std::size_t>(NodeInfo[1][0][kNodeBeamX])][kBeamWeight] = 120;
    BeamInfo[static_cast<std::size_t>(NodeInfo[2][0][kNodeBeamY])][kBeamWeight] = 150;
    kvtest::SaveFloor(2);
    form->PrnKaiWrk[2][10] = 2;
    form->nPrnJijyu = 2;
    NewPage();
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Run(&PageOutLoads), -1);
    const QStringList t = canvas->Texts();
    const auto head = t.indexOf(QStringLiteral("部材自重の割増率"));
    ASSERT_GE(head, 0);
    EXPECT_EQ(t.mid(head + 1, 13), QStringList({QStringLiteral("階"), QStringLiteral("部材"), QStringLiteral("通り-軸"),
                                               QStringLiteral("自重の割増率"), "Z3", QStringLiteral("大梁"), "Y1", "-",
                                               "X2", " 1.20", QStringLiteral("大梁"), "X3", "-"}));
    EXPECT_EQ(Col(" 1.50"), 31);
    EXPECT_EQ(form->JobID, 3);
    EXPECT_EQ(form->PrnCase, 0);

    // The standardized report numbers the headings into the contents.
    bPrnStandard = true;
    form->JobID = form->PrnDone = 0;
    NewPage();
    EXPECT_EQ(Run(&PageOutLoads), -1);
    NewPage();
    EXPECT_EQ(Run(&PageOutLoads), 1);
    EXPECT_EQ(PageIndexList, QStringList({"4 荷重・外力", "  4.1 固定荷重;1", "  4.2 積載荷重;1", "  4.3 常時荷重時の条件;1"}));
}

TEST_F(FloorLoadsTest, IncreasedSelfWeightPagesRedrawnFromTheirCheckpoints) {
    // Three floors with ten increased girders each, on pages that hold a
    // few rows: the phase of the increased self-weights spans pages and
    // floors.  Drawn again from its checkpoint after a later page, a page
    // is the same page.
    AddLoad(QStringLiteral("事務室"));
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    for (int f : {1, 3, 4}) {
        kvtest::ClearFrameData();
        kvtest::PlaceGrid(g, -1);
        for (auto& b : BeamInfo)
            if (b[kBeamSection] >= 0) b[23] = static_cast<int16_t>(110 + f);
        kvtest::SaveFloor(f);
        form->PrnKaiWrk[static_cast<std::size_t>(f)][10] = 7;
        form->nPrnJijyu += 7;
    }
    form->nPrnJob[16] = {1, 1};
    form->LastJob = 16;
    form->PrnBottom = form->PrnTop + 20 * Th;
    form->PageID[1] = TPageCheckpoint{16, 0, 0, 0, 0, 0};
    std::vector<std::vector<kv::TDrawRecord>> pages;
    for (int n = 1; n < 30; ++n) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        form->CurPage = n;
        const int r = form->DrawPageRun(c);
        pages.push_back(c.Records());
        if (r != -1) break;
    }
    ASSERT_GE(pages.size(), 5u);
    ASSERT_EQ(form->PageID[static_cast<std::size_t>(pages.size() + 1)][0], kPageEnd);
    // The pages of the phase, with the floor each begins at.
    std::vector<int> phase2;
    for (std::size_t n = 1; n <= pages.size(); ++n)
        if (form->PageID[n][0] == 16 && form->PageID[n][1] == 2) phase2.push_back(static_cast<int>(n));
    ASSERT_GE(phase2.size(), 2u);
    EXPECT_NE(form->PageID[static_cast<std::size_t>(phase2.front())][5],
              form->PageID[static_cast<std::size_t>(phase2.back())][5]);
    auto same = [](const std::vector<kv::TDrawRecord>& a, const std::vector<kv::TDrawRecord>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].Op != b[i].Op || a[i].Points != b[i].Points || a[i].Text != b[i].Text) return false;
        return true;
    };
    for (int n : phase2) {
        kv::TRecordingCanvas later(4961, 7016, 600);
        form->CurPage = static_cast<int>(pages.size());
        form->DrawPageRun(later);
        kv::TRecordingCanvas again(4961, 7016, 600);
        form->CurPage = n;
        form->DrawPageRun(again);
        EXPECT_TRUE(same(again.Records(), pages[static_cast<std::size_t>(n - 1)])) << n;
    }
    // Every row once over the pages.
    int rows = 0;
    for (const auto& p : pages)
        for (const auto& r : p)
            if (r.Text == QStringLiteral("大梁")) ++rows;
    EXPECT_EQ(rows, 21);
}

TEST_F(FloorLoadsTest, SnowSectionAndTheLongTermCombination) {
    bPrnStandard = true;
    EXPECT_EQ(Run(&PageOutSnow), 1);
    EXPECT_EQ(canvas->Texts(), QStringList({"4.4 積雪荷重", "4.4.1 積雪荷重に関する係数など", "積雪荷重は考慮しない"}));
    EXPECT_EQ(Col(QStringLiteral("積雪荷重は考慮しない")), 6);

    SnowOpt[kSnowKind] = 1, SnowOpt[kSnowUnitWeight] = 20, SnowOpt[kSnowDepth] = 30;
    NewPage();
    EXPECT_EQ(Run(&PageOutSnow), 1);
    QStringList t = canvas->Texts();
    EXPECT_EQ(t.mid(2), QStringList({"垂直積雪量 : 30cm", "雪の単位重量 : 20N/㎡/cm", "積雪荷重： S = 0.60kN/m2",
                                     "( G+P+S による短期の検定を行う )", "屋根勾配による積雪荷重の低減 : 行わない"}));
    EXPECT_EQ(YOf("雪の単位重量 : 20N/㎡/cm"), YOf("垂直積雪量 : 30cm") + L);

    // A heavy-snow region with factors 70 and 35.
    SnowOpt[kSnowKind] = 2, SnowOpt[kSnowRoofSlope] = 1;
    MatOpt[kMatSnowLong] = 70, MatOpt[kMatSnowShort] = 35;
    NewPage();
    EXPECT_EQ(Run(&PageOutSnow), 1);
    t = canvas->Texts();
    EXPECT_TRUE(t.contains("垂直積雪量 : 30cm ( 多雪区域 )"));
    EXPECT_TRUE(t.contains("( G+P+0.7S による長期の検定および G+P+S と G+P+0.35S+K による短期の検定を行う )"));
    EXPECT_TRUE(t.contains("屋根勾配による積雪荷重の低減 : 行う"));
    // From the top to the bottom of the last line.
    const int height = y0 - L + Th - form->PrnTop;

    // Below an earlier job with too little room: nothing drawn, the next page.
    NewPage();
    y0 = form->PrnBottom - height + 1;
    EXPECT_EQ(Run(&PageOutSnow), -1);
    EXPECT_TRUE(canvas->Records().empty());

    // 4.3 with heavy snow names the long-term snow factor.
    form->JobID = 4;
    NewPage();
    EXPECT_EQ(Run(&PageOutLoads), 1);
    EXPECT_TRUE(canvas->Texts().contains(
        "G + P + 0.7S を常時荷重とする ( G : 固定荷重, P : 積載荷重, S : 積雪荷重 )"));
}

TEST_F(FloorLoadsTest, OtherLoadsOfTheStandardizedReport) {
    bPrnStandard = true;
    form->nPrnJob[23] = {1, 1};
    EXPECT_EQ(Run(&PageOutOtherLoads), 1);
    EXPECT_EQ(canvas->Texts(), QStringList({"4.8 その他の荷重", "該当するデータが存在しない"}));
    EXPECT_EQ(Col(QStringLiteral("該当するデータが存在しない")), 6);
    EXPECT_TRUE(PageIndexList.contains(QStringLiteral("  4.8 その他の荷重;1")));
    // Member load plans but no list: the heading alone.
    form->nPrnJob[24] = {1, 1};
    form->nPrnJob[23] = {0, 1};
    NewPage();
    EXPECT_EQ(Run(&PageOutOtherLoads), 1);
    EXPECT_EQ(canvas->Texts(), QStringList({"4.8 その他の荷重"}));
    // With the list: the heading, then the list's own.
    form->nPrnJob[23] = {1, 1};
    NewPage();
    EXPECT_EQ(Run(&PageOutOtherLoads), 1);
    EXPECT_EQ(canvas->Texts(), QStringList({"4.8 その他の荷重", "  追加部材荷重リスト"}));
    // The normal report: the list only.
    bPrnStandard = false;
    NewPage();
    EXPECT_EQ(Run(&PageOutOtherLoads), 1);
    EXPECT_EQ(canvas->Texts(), QStringList({"  追加部材荷重リスト"}));

    // Below an earlier job the heading goes with the first entry: with less
    // room the job begins the next page with nothing drawn.
    kvtest::AddMemberLoad(1, QStringLiteral("設備"), 500);
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][2] = 1;
    NewPage();
    y0 = form->PrnBottom - 20 * Th;
    EXPECT_EQ(Run(&PageOutOtherLoads), -1);
    EXPECT_TRUE(canvas->Records().empty());
    EXPECT_EQ(y0, form->PrnBottom - 20 * Th);
    y0 = form->PrnBottom - 21 * Th;
    EXPECT_EQ(Run(&PageOutOtherLoads), 1);
    EXPECT_EQ(canvas->Texts().mid(0, 2), QStringList({"  追加部材荷重リスト", QStringLiteral("* Z1階 <1>  設備")}));
}

} // namespace
