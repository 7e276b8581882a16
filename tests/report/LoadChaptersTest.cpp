// The modelling and load chapters of the report: stiffness conditions
// (job 27), frame model (35), wind (19), seismic force (20) and the weight
// breakdown (21), drawn on a recording canvas from small work files.
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "PageFixture.h"
#include "support/Fixture.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

// GoogleTest finds this printer by argument-dependent lookup. QString lives in the global
// namespace, so the function has to stay outside the anonymous one; without it, failed comparisons
// would not show the text as a readable quoted string.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using TTable = std::vector<std::array<float, 16>>; // [floor][value]

// The body writes the fields in file order, and the result of Close decides whether the file
// counts as written. ASSERT_TRUE returns from this function alone: the test is marked as failed,
// but its caller runs on.
void WriteWork(int fileNo, const std::function<void(kv::TBinaryFile&)>& body) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(fileNo));
    body(f);
    ASSERT_TRUE(f.Close());
}

// Image of the work file read by the seismic and weight chapters. Index 0 of Items and Table is
// the lowest floor, and both need the same number of floors, because the per-floor item counts are
// the only floor count that WriteW5 writes.
struct TW5 {
    std::vector<std::vector<std::pair<int, int>>> Items; // [floor] (code, N)
    TTable Table;
    std::array<float, 5> Consts{};
    TTable Second; // items 16..30 of a twin-tower building, when present
};

// Fixes the field order: total item count, item count per floor, the (code, N) pairs, the story
// table, five constants, a flag and the optional second table. A change here has to match the
// reader, since the file holds no field names.
void WriteW5(const TW5& w) {
    WriteWork(kW5ELoad, [&](kv::TBinaryFile& f) {
        int n = 0;
        for (const auto& fl : w.Items) n += static_cast<int>(fl.size());
        f.WriteInt32(n);
        for (const auto& fl : w.Items) f.WriteInt32(static_cast<int>(fl.size()));
        for (const auto& fl : w.Items)
            for (auto [code, value] : fl) {
                f.WriteInt32(code);
                f.WriteInt32(value);
            }
        // The table goes out value by value, not floor by floor: value 0 of all floors, then value
        // 1, and so on. With three floors, value k of floor f is the single at position 3k + f.
        for (int k = 0; k < 16; ++k)
            for (const auto& row : w.Table) f.WriteSingle(row[k]);
        for (float v : w.Consts) f.WriteSingle(v);
        // The flag tells the reader whether a second table follows. With an empty Second it is 0
        // and the loop below writes nothing; otherwise 15 of the 16 values in a row are written,
        // again value by value.
        f.WriteInt32(w.Second.empty() ? 0 : 1);
        for (int k = 0; k < 15 && !w.Second.empty(); ++k)
            for (const auto& row : w.Second) f.WriteSingle(row[k]);
    });
}

// Ten head values, then the table floor by floor, the opposite nesting to WriteW5. The file holds
// no floor count, so a table with one row too few simply makes it 16 singles shorter.
void WriteW18(const std::array<float, 10>& head, const TTable& t) {
    WriteWork(kW18WindLoad, [&](kv::TBinaryFile& f) {
        for (float v : head) f.WriteSingle(v);
        for (const auto& row : t)
            for (float v : row) f.WriteSingle(v);
    });
}

// Base of the chapter tests: a three-floor model, a form with an A4 page at 600 dpi and a
// recording canvas. A test sets globals or work files, calls a writer through Run or RunPages,
// then checks the recorded texts and lines.
class LoadChapterTest : public kvtest::ReportPageTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        // Storey heights in mm, lowest floor first: Z2 lies 3500 above Z1 and Z3 3000 above Z2.
        // That makes 6.5 m in total, the height that the wind and seismic test data also carry.
        kvtest::SetFloors({0, 3500, 3000}); // Z1..Z3
        bPrnStandard = false;
        form = std::make_unique<TPrintForm>();
        // A4 in pixels at 600 dpi. The last argument is pixels per mm, 7016 / 297 = 23.6; tests
        // that shorten the page keep it, so the scale stays the same and less fits on a page.
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        NewPage();
    }
    void TearDown() override { PageIndexList.clear(); }
    using TWriter = int (TPrintForm::*)(kv::TCanvas&, int, int&, int, int, int);
    // Calls the writer through a member pointer. y0 goes in by reference, so the writer can move
    // it down the page, and a second call without NewPage starts from wherever it was left.
    int Run(TWriter w) { return (form.get()->*w)(*canvas, form->PrnLeft, y0, L, Th, Tw); }
    // Pages of a writer until it ends (at most 60); the texts of each page.
    std::vector<QStringList> RunPages(TWriter w) {
        // The limit of 60 pages keeps a writer that never reports its end from running the test
        // forever.
        return PagesOf(60, [&] { return Run(w); });
    }
    bool Has(const QString& t) const { return Text(t) != nullptr; }
    // A substring match, for lines whose tail depends on settings. Used with EXPECT_FALSE it is
    // stricter than Has, because it rules out every text that contains the fragment.
    bool HasPart(const QString& t) const { return !canvas->Texts().filter(t).isEmpty(); }

};

// ---------------------------------------------------------------------------
// Jobs 27 and 35
// ---------------------------------------------------------------------------

TEST_F(LoadChapterTest, StiffnessConditionsWithoutWallsOrConcreteColumnsAreOneBlock) {
    // With all member counts at zero the wall tables have no reason to appear, so the chapter
    // shrinks to its first block.
    DesignOptA.fill(0);
    EXPECT_EQ(Run(&TPrintForm::PageOutStiffCond), 1);
    EXPECT_TRUE(Has(QStringLiteral("剛性に関する計算条件")));
    EXPECT_TRUE(HasPart(QStringLiteral("RC･SRC部材の剛域 : ")));
    EXPECT_FALSE(Has(QStringLiteral("壁の剛性低下率")));
    EXPECT_FALSE(Has(QStringLiteral("架構外の雑壁の剛性")));
}

TEST_F(LoadChapterTest, StiffnessConditionsWithRCColumnsListTheWallsPerFloor) {
    DesignOptA.fill(0);
    // A non-zero count of RC columns is what brings in the two wall tables that are absent in the
    // test before.
    DesignOptA[kDesRCColumns] = 4;
    MatOpt[kMatZWallDirect] = 0;
    form->KaiTmp[1][14] = 0.5f;
    form->KaiTmp[1][15] = 0.25f;
    form->KaiTmp[1][18] = 1.5f;
    form->KaiTmp[1][19] = 2.0f;
    form->PrnKaiWrk[1][22] = 1; // the first node: X1/Y1
    // Node numbers start at 1, so 0 stands for no reference column and prints as 設定なし.
    form->PrnKaiWrk[1][23] = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutStiffCond), 1);
    EXPECT_TRUE(Has(QStringLiteral("壁の剛性低下率")));
    EXPECT_TRUE(Has(QStringLiteral("  0.50    0.25")));
    EXPECT_TRUE(
        Has(QStringLiteral("架構外の雑壁の剛性評価方法 : 各階の基準柱とその剛性に対する倍率を指定する")));
    EXPECT_TRUE(Has(QStringLiteral("X1/Y1")));
    EXPECT_TRUE(Has(QStringLiteral("設定なし")));
    EXPECT_TRUE(Has(QStringLiteral("  1.50    2.00")));
    // Two storeys in each table, Z2 first.
    const QStringList t = canvas->Texts();
    // One Z2 row in each of the two tables. Z3 is the top floor and has no storey above it, so it
    // gets no row.
    EXPECT_EQ(t.filter(QStringLiteral("Z2")).size(), 2);
    EXPECT_EQ(t.filter(QStringLiteral("Z3")).size(), 0);
    EXPECT_LT(t.indexOf(QStringLiteral("Z2")), t.indexOf(QStringLiteral("Z1")));
}

TEST_F(LoadChapterTest, FrameModelOfOneStorey) {
    kvtest::SetFloors({0, 3500});
    KaiKind[0] = {1, 2};
    // Levels print without decimals in six columns: 599.95 must be rounded to 600, where
    // truncation would give 599.
    KaiLevel[0] = 599.95f;
    KaiLevel[1] = 800.0f;
    EXPECT_EQ(Run(&TPrintForm::PageOutFrameModel), 1);
    EXPECT_TRUE(HasPart(QStringLiteral("階数 : 1, X方向スパン数 : ")));
    // The top floor has no storey above it, so two of its cells are dashes.
    EXPECT_EQ(canvas->Texts().filter(QStringLiteral("  -")).size(), 2);
    EXPECT_TRUE(Has(QStringLiteral("SRC造")));
    EXPECT_TRUE(Has(QStringLiteral("一般階")));
    EXPECT_TRUE(Has(QStringLiteral("   600")));
    EXPECT_TRUE(Has(QStringLiteral("   800")));
    // The top row "  -" lies above the floor-0 row.
    EXPECT_LT(Text(QStringLiteral("   800"))->Points[0].y(), Text(QStringLiteral("   600"))->Points[0].y());
    EXPECT_TRUE(Has(QStringLiteral("モデル化共通条件")));
    EXPECT_TRUE(Has(QStringLiteral("応力解析の方法 : 三次元モデルにもとづく変位法")));
}

TEST_F(LoadChapterTest, FrameModelTableGoesOnOverPages) {
    std::vector<float> heights(51, 3000.0f);
    heights[0] = 0;
    kvtest::SetFloors(heights);
    form->SetPageGeometry(4961, 3000, 600, 7016 / 297.0); // a short page
    const auto pages = RunPages(&TPrintForm::PageOutFrameModel);
    ASSERT_GE(pages.size(), 2u);
    QStringList floors;
    for (const auto& p : pages) {
        int rows = 0;
        for (const QString& t : p)
            if (t.startsWith(QLatin1Char('Z'))) floors << t, ++rows;
        // A page without floor rows, such as one holding just the conditions block, needs no table
        // heads and is left out of this check.
        if (rows > 0) {
            EXPECT_EQ(p.count(QStringLiteral("階名称")), 1); // heads on every page of the table
        }
    }
    ASSERT_EQ(floors.size(), 51);
    // Rows run from the top floor down, Z51 at k = 0 to Z1 at k = 50. Together with the size check
    // this shows that no floor is lost or repeated at a page break.
    for (int k = 0; k < 51; ++k) EXPECT_EQ(floors[k], QStringLiteral("Z%1").arg(51 - k));
    EXPECT_EQ(pages.front().filter(QStringLiteral("階数 : ")).size(), 1);
    EXPECT_EQ(pages.back().count(QStringLiteral("モデル化共通条件")), 1);
}

// With braces, shear walls and a twin tower 6.1.2 has eleven lines: after a
// floor table that ends anywhere on its page they go on the same page only
// when they all fit above the bottom, otherwise on the next one.
TEST_F(LoadChapterTest, ModelConditionsAfterTheFloorTableStayInsideThePage) {
    std::vector<float> heights(31, 3000.0f);
    heights[0] = 0;
    kvtest::SetFloors(heights);
    DesignOptA.fill(0);
    DesignOptA[kDesBraces] = 2;
    DesignOptA[kDesRCWalls] = 2;
    GlobalOpt[kOptTwinTower] = 1;
    GlobalOpt[kOptTwinFloor] = 1;
    GlobalOpt[kOptTwinAxesX] = 1;
    GlobalOpt[kOptTwinAxesY] = 1;
    // Forty page heights, 3000 to 3975 px in steps of 25, move the end of the floor table relative
    // to the page bottom. Both outcomes, block on the same page and block on the next one, should
    // occur within the sweep.
    for (int h = 3000; h < 3000 + 40 * 25; h += 25) {
        form->SetPageGeometry(4961, h, 600, 7016 / 297.0);
        const auto pages = RunPages(&TPrintForm::PageOutFrameModel);
        int blocks = 0;
        for (const auto& p : pages) blocks += static_cast<int>(p.count(QStringLiteral("モデル化共通条件")));
        // The title must come exactly once: a block that is started, abandoned and begun again on
        // the next page would give 2, and a lost one 0.
        EXPECT_EQ(blocks, 1) << h;
        EXPECT_EQ(pages.back().filter(QStringLiteral("立面的に傾斜した梁")).size(), 1) << h;
    }
}

TEST_F(LoadChapterTest, ModelConditionSettings) {
    // One setting and the line it must produce. The flag global selects GlobalOpt or MatOpt as the
    // array that item indexes, and mode is handed to PageOutModelCond: the rigid zone and
    // stiffness increase lines are looked for with mode 1, the others with mode 0.
    struct Case {
        bool global;
        int item;
        int value;
        int mode;
        const char* text;
    };
    const Case cases[] = {
        {true, 11, 1, 1, "RC･SRC部材の剛域 : 考慮する"},
        {true, 11, 2, 1, "RC･SRC部材の剛域 : 考慮しない"},
        {true, 12, 0, 1, "スラブによるRC･SRC大梁の曲げ剛性増大率 : 考慮しない"},
        {true, 12, 1, 1, "スラブによるRC･SRC大梁の曲げ剛性増大率 : 略算（片側1.5・両側2.0）"},
        {true, 12, 2, 1, "スラブによるRC･SRC大梁の曲げ剛性増大率 : 精算"},
        {true, 14, 0, 1, "コシ･タレ･ソデ壁によるRC･SRC部材の曲げ剛性増大率 : 考慮しない"},
        {true, 14, 1, 1, "コシ･タレ･ソデ壁によるRC･SRC部材の曲げ剛性増大率 : 略算（同じせいの断面に置換）"},
        {true, 14, 2, 1, "コシ･タレ･ソデ壁によるRC･SRC部材の曲げ剛性増大率 : 略算（同じ幅の断面に置換）"},
        {true, 14, 5, 1, "コシ･タレ･ソデ壁によるRC･SRC部材の曲げ剛性増大率 : 精算"},
        {true, 19, 1, 0, "耐震壁のモデル化 : 壁エレメント置換"},
        {true, 19, 0, 0, "耐震壁のモデル化 : ブレース置換"},
        {true, 32, 1, 0, "地震力の作用位置 : 節点重量に応じた値を各節点ごとに作用させる"},
        {true, 32, 0, 0, "地震力の作用位置 : 各階の剛床の重心に作用させる"},
        {true, 33, 0, 0, "ツインタワー（多剛床）の指定 : なし"},
        {true, 33, 1, 0, "Z2階床より上部の X1-X2軸 / Y1-Y2軸 の範囲内を第二剛床とする"},
        {false, 63, 1, 0, "長期応力解析時の剛床解除 : 行う"},
        {false, 63, 0, 0, "長期応力解析時の剛床解除 : 行わない"},
        {false, 64, 1, 0,
         "柱の変形要素 : 各主軸に関する曲げ・せん断および軸変形（ただし長期荷重時の軸変形は無視する）"},
        {false, 64, 0, 0, "柱の変形要素 : 各主軸に関する曲げ・せん断および軸変形"},
        {false, 119, 1, 0, "立面的に傾斜した梁の軸方向成分の考慮 : 行う"},
        {false, 119, 0, 0, "立面的に傾斜した梁の軸方向成分の考慮 : 行わない"},
    };
    DesignOptA.fill(0);
    // One RC wall panel is needed for the wall model lines of item 19 to be printed at all.
    DesignOptA[kDesRCWalls] = 1;
    // Floor and axis settings are zero-based positions: floor 1 prints as Z2, and 1 on an axis
    // prints as the range X1-X2 or Y1-Y2.
    GlobalOpt[kOptTwinFloor] = 1;
    GlobalOpt[kOptTwinAxesX] = 1; // X1-X2
    GlobalOpt[kOptTwinAxesY] = 1; // Y1-Y2
    for (const Case& c : cases) {
        // Both arrays are put back after each case, so a case differs from the common setup in one
        // setting and the order of the table does not matter.
        const auto keepG = GlobalOpt;
        const auto keepM = MatOpt;
        (c.global ? GlobalOpt[c.item] : MatOpt[c.item]) = static_cast<int16_t>(c.value);
        // A fresh page per case, so that a line printed for an earlier case cannot satisfy the
        // check.
        NewPage();
        EXPECT_EQ(form->PageOutModelCond(*canvas, c.mode, form->PrnLeft, y0, L, Th, Tw), 1);
        EXPECT_TRUE(Has(QString::fromUtf8(c.text))) << c.item << "=" << c.value << " " << c.text;
        GlobalOpt = keepG;
        MatOpt = keepM;
    }
    // The twin-tower range line is indented to column 10.
    GlobalOpt[kOptTwinTower] = 1;
    NewPage();
    form->PageOutModelCond(*canvas, 0, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_DOUBLE_EQ(Col(Text(QStringLiteral("Z2階床より上部の X1-X2軸 / Y1-Y2軸 の範囲内を第二剛床とする"))),
                     10);
}

// The wall lines of 6.1.2 follow the count of the panels that are not both
// bounded by SRC columns; panels between two SRC columns do not count.
TEST_F(LoadChapterTest, WallModelLinesFollowTheShearWallCount) {
    DesignOptA.fill(0);
    // Set before both halves, so the missing wall lines in the first one follow from the panel
    // count and not from this option.
    GlobalOpt[kOptWallModel] = 1;
    DesignOptA[kDesSRCWalls] = 3;
    form->PageOutModelCond(*canvas, 0, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_FALSE(HasPart(QStringLiteral("耐震壁の")));
    NewPage();
    DesignOptA[kDesRCWalls] = 1;
    form->PageOutModelCond(*canvas, 0, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_TRUE(Has(QStringLiteral("耐震壁の変形要素 : 面内方向に関する曲げ・せん断および軸変形")));
    EXPECT_TRUE(Has(QStringLiteral("耐震壁のモデル化 : 壁エレメント置換")));
}

TEST_F(LoadChapterTest, TwinForcesAboveTheTopAreTitlesOnly) {
    // Floor index 5 is above the top index 2, so the loop over floors has nothing to print and
    // three title texts remain.
    GlobalOpt[kOptTwinFloor] = 5;
    form->PageOutTwinForce(*canvas, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_EQ(canvas->Texts().size(), 3);
    // From floor 1 up: Z3 then Z2, the floor's whole force Wi Ki rounded.
    NewPage();
    GlobalOpt[kOptTwinFloor] = 1;
    KaiStory[2][kStoryWeight] = 250.0f;
    // The whole force is weight times factor, 250 x 0.25 = 62.5. Halves round to the even
    // neighbour, which gives 62 here and 40 for the 40.5 below.
    KaiStory[2][kStorySeismicKX] = 0.25f; // 62.5 -> 62
    KaiStory[2][kStoryTwinOuterX] = 40.5f;
    KaiStory[2][kStoryTwinInnerX] = 22.0f;
    form->PageOutTwinForce(*canvas, form->PrnLeft, y0, L, Th, Tw);
    const QStringList t = canvas->Texts();
    // Three title texts, then three texts for each of two floors: the name and two strings of
    // values. That puts the names at indices 3 and 6.
    ASSERT_EQ(t.size(), 3 + 2 * 3);
    EXPECT_EQ(t[3], QStringLiteral("Z3"));
    EXPECT_EQ(t[4], QStringLiteral("      62      40      22"));
    EXPECT_EQ(t[6], QStringLiteral("Z2"));
}

TEST_F(LoadChapterTest, ShearIncreasesForcesAndWeights) {
    // Zero means that the user entered no increases, so a single line saying なし replaces the
    // tables.
    form->nUserEq = 0;
    EXPECT_EQ(form->PageOutShearAdd(*canvas, form->PrnLeft, y0, L, Th, Tw), 1);
    EXPECT_EQ(canvas->Texts(),
              QStringList{QStringLiteral("層せん断力の割増し・追加地震力・追加建物重量 : なし")});

    NewPage();
    form->nUserEq = 2;
    form->KaiTmp[1][10] = 1.25f;
    form->KaiTmp[1][11] = 1.0f;
    form->KaiTmp[1][12] = 30.0f;
    form->KaiTmp[1][13] = -2.5f; // halves to even
    form->PrnKaiWrk[2][24] = 120;
    // An added weight with its position. The position is stored in hundredths of a metre: 350 and
    // 1200 print as 3.50 and 12.00, while the weight of 120 prints unscaled.
    form->PrnKaiWrk[2][25] = 350;
    form->PrnKaiWrk[2][26] = 1200;
    form->PrnKaiWrk[1][27] = -40;
    form->PrnKaiWrk[1][28] = 500;
    EXPECT_EQ(form->PageOutShearAdd(*canvas, form->PrnLeft, y0, L, Th, Tw), 1);
    EXPECT_TRUE(Has(QStringLiteral("層せん断力の割増し・追加地震力・追加建物重量")));
    EXPECT_TRUE(Has(QStringLiteral("  1.25    1.00")));
    EXPECT_TRUE(Has(QStringLiteral("     30      -2")));
    EXPECT_TRUE(Has(QStringLiteral("    120    3.50   12.00")));
    EXPECT_TRUE(Has(QStringLiteral("    -40"))); // a negative weight has no position
    // The top floor has no increase factors, floor 0 prints its own.
    EXPECT_EQ(canvas->Texts().filter(QStringLiteral("  0.00    0.00")).size(), 1);
}

// ---------------------------------------------------------------------------
// Job 19
// ---------------------------------------------------------------------------

class WindChapterTest : public LoadChapterTest {
protected:
    // Extends the base setup with wind options and file contents that a test can still change
    // before it calls WriteW18. Options are stored as scaled integers: 3400 prints as 34 m/s and
    // -40 as -0.40, while terrain 2 is a zero-based choice and prints as Ⅲ.
    void SetUp() override {
        LoadChapterTest::SetUp();
        WindOpt[kWindOptV0] = 3400;
        WindOpt[kWindOptTerrain] = 2;
        WindOpt[kWindOptCpi] = 0;
        WindOpt[kWindOptCpe2] = -40;
        // The first seven values are printed as H, Zb, ZG, α, Er, Gf and E, in this order.
        head = {6.5f, 5.0f, 350.0f, 0.15f, 0.9f, 2.2f, 1.78f, 34.0f, 700.0f, 0.0f};
        table = TTable(3);
        // Row 2 belongs to the storey below floor Z3 and is therefore labelled with its columns,
        // Z2階柱用. Its value 10, the seismic shear in Y, is zero, so the ratio for wind shear 18
        // cannot be formed.
        table[2] = {6.5f, 900.0f, 20.0f, 30.0f, 15.0f, 18.0f, 15.0f, 18.0f,
                    0,    40.0f,  0.0f,  0.95f, 0,     0,     1.2f};
        // Wind shears 40 and 48 over seismic shears 80 and 96 give a ratio of 0.50 in both
        // directions, printed in brackets behind the shear.
        table[1] = {3.5f, 800.0f, 40.0f, 50.0f, 25.0f, 30.0f, 40.0f, 48.0f,
                    0,    80.0f,  96.0f, 0.9f,  0,     0,     1.1f};
    }
    std::array<float, 10> head{};
    TTable table;
};

TEST_F(WindChapterTest, CoefficientsAndAreaTables) {
    WriteW18(head, table);
    EXPECT_EQ(Run(&TPrintForm::PageOutWind), 1);
    EXPECT_TRUE(Has(QStringLiteral("  風速V0(m/s)：34, 地表面粗度区分：Ⅲ")));
    EXPECT_TRUE(Has(QStringLiteral("  Zb(m)：5, ZG(m)：350, α：0.15, H(m)：6.50")));
    EXPECT_TRUE(Has(QStringLiteral("  Er：0.90, Gf：2.20, E：1.78")));
    EXPECT_TRUE(Has(QStringLiteral("  Cf = Cpe1 - Cpe2 - Cpi ( Cpe1 = 0.8kz, Cpe2 = -0.40, Cpi = 0.00 )")));
    EXPECT_EQ(canvas->Texts().count(QStringLiteral("Z2階柱用")), 2);
    EXPECT_TRUE(Has(QStringLiteral("      40( 0.50)")));
    EXPECT_TRUE(Has(QStringLiteral("  0.95  1.20")));
    EXPECT_TRUE(Has(QStringLiteral("   20.0")));
    // The Y ratio of a storey without a seismic shear is a dash.
    EXPECT_TRUE(Has(QStringLiteral("      18(  -  )")));
    // A division by the zero shear would show up as inf or nan in the text, so the whole page is
    // searched for both.
    for (const QString& t : canvas->Texts()) {
        EXPECT_FALSE(t.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << t.toStdString();
    }
    // Rows at Trunc(1.25 Th); verticals of the X table at the Part's columns.
    const int rp = static_cast<int>(1.25 * Th);
    const auto z2 = canvas->Texts().indexOf(QStringLiteral("Z2階柱用"));
    const auto& recs = canvas->RecordsOf(kv::TDrawOp::Text);
    // A row of the first table consists of seven texts, label included, so the text seven places
    // after the Z2 label is the label of the next row.
    EXPECT_EQ(recs[static_cast<size_t>(z2) + 7].Points[0].y() - recs[static_cast<size_t>(z2)].Points[0].y(),
              rp);
    std::vector<int> verticals;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
        if (r.Points[0].x() == r.Points[1].x()) verticals.push_back((r.Points[0].x() - form->PrnLeft) / Tw);
    // Nine verticals for each of the two tables. The first nine belong to the X table and are
    // compared as columns, in character widths from the left margin.
    ASSERT_EQ(verticals.size(), 18u);
    EXPECT_EQ(std::vector<int>(verticals.begin(), verticals.begin() + 9),
              (std::vector<int>{3, 14, 20, 28, 38, 44, 50, 59, 74}));
}

TEST_F(WindChapterTest, BasementStoreyAndBelowHaveNoRows) {
    KaiKind[0][kKaiKindFloor] = 0; // the lowest storey (Z1's columns) is a basement
    WriteW18(head, table);
    Run(&TPrintForm::PageOutWind);
    EXPECT_EQ(canvas->Texts().count(QStringLiteral("Z2階柱用")), 2);
    EXPECT_EQ(canvas->Texts().count(QStringLiteral("Z1階柱用")), 0);

    // One floor means no storey at all: both tables keep their heads, three horizontal rules and
    // nine verticals, but have no rows.
    kvtest::SetFloors({0});
    WriteW18(head, TTable(1));
    NewPage();
    // The same form has already run this writer, so its progress is set back before the second
    // run.
    form->JobID = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutWind), 1);
    EXPECT_EQ(canvas->Texts().filter(QStringLiteral("階柱用")).size(), 0);
    EXPECT_EQ(canvas->Texts().count(QStringLiteral("高さ  速度圧  受風面積")), 2);
    EXPECT_EQ(canvas->RecordsOf(kv::TDrawOp::Line).size(), 2u * (3 + 9));
}

TEST_F(WindChapterTest, MissingOrShortFileIsAnInputError) {
    // Runs the writer from its first step and demands an exception. The message built from it must
    // have the general read error text and name the work file, so that the user can tell which
    // file failed.
    auto expectError = [&] {
        form->JobID = 0;
        try {
            Run(&TPrintForm::PageOutWind);
            ADD_FAILURE() << "no error";
        } catch (const kv::EInOutError& e) {
            const QString m = kv::TIOResult::From(e).Message();
            EXPECT_TRUE(m.startsWith(QStringLiteral("入出力エラー: ファイルを読み込めませんでした。")))
                << m.toStdString();
            EXPECT_TRUE(m.contains(WorkFileName(kW18WindLoad))) << m.toStdString();
        }
    };
    QFile::remove(WorkFileName(kW18WindLoad));
    expectError();
    // Two rows for a model of three floors: the head and two floors can be read, then the data
    // ends.
    WriteW18(head, TTable(2)); // one floor short
    expectError();
}

// ---------------------------------------------------------------------------
// Job 20
// ---------------------------------------------------------------------------

TW5 SeismicFile() {
    TW5 w;
    // No weight items, but three empty lists are still needed, since their number is the number of
    // per-floor counts in the file.
    w.Items = {{}, {}, {}};
    w.Table = TTable(3);
    // Value order as the tests show it: 0 Wi, 1 floor area, 2 ΣWi, 3 αi, 4 and 5 Ai, 6 Ki(X), 7
    // and 8 Ci before Rt, 9 and 10 Qi, 15 Ki(Y). ΣWi adds up from the top: 200, then 200 + 300 =
    // 500, then 500 + 400 = 900.
    w.Table[2] = {200.0f, 100.0f, 200.0f, 0.4f, 1.25f, 1.25f, 0.2f, 0.25f,
                  0.25f,  40.0f,  40.0f,  0,    0,     0,     0,    0.0f};
    // Holds values at or below the 0.001 limit on purpose, so that the dashes and the blank Ki(X)
    // can be checked next to ordinary numbers.
    w.Table[1] = {300.0f, 100.0f, 500.0f, 0.0005f, 1.0f, 0.001f, 0.001f, 0.2f,
                  0.001f, 80.0f,  80.0f,  0,       0,    0,      0,      0.16f};
    // The 0.7 and 9.0 entries must not appear in the report, because the foundation row stops
    // after Wi, ΣWi and Wi/A.
    w.Table[0] = {400.0f, 50.0f, 900.0f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 9.0f, 9.0f};
    // Height in cm (650 prints as 6.50 m), the periods in X and Y, then Rt in X and Y.
    w.Consts = {650.0f, 0.195f, 0.2f, 0.8f, 1.0f};
    return w;
}

TEST_F(LoadChapterTest, SeismicTableCiIncludesRt) {
    GlobalOpt[kOptZoneFactor] = 1000;
    GlobalOpt[kOptSeismicForce] = 0;
    WriteW5(SeismicFile());
    form->nUserEq = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutSeismic), 1);
    EXPECT_TRUE(Has(QStringLiteral("Ai分布の計算 : 政令の略算式による")));
    EXPECT_TRUE(Has(QStringLiteral("地域係数 : 1.00")));
    EXPECT_TRUE(Has(QStringLiteral("建物の高さ(m)：6.50, 建物の固有周期(sec)：(X)0.195, (Y)0.200")));
    EXPECT_TRUE(Has(QStringLiteral("振動特性係数：(X)0.800, (Y)1.000")));
    EXPECT_FALSE(Has(QStringLiteral("地下階の震度 : 0.1")));
    const QStringList t = canvas->Texts();
    // Z2's storey: Ci(X) = Z Rt Co Ai = 0.8 x 0.25 = 0.200, and 0.2 x ΣWi 200 = Qi 40.
    const int z2 = static_cast<int>(t.indexOf(QStringLiteral("Z2階柱用")));
    ASSERT_GE(z2, 0);
    // Ten texts instead of eleven: Ki(Y) is zero on this floor and is left out rather than
    // printed, so the two Qi values follow Ki(X) directly.
    EXPECT_EQ(t.mid(z2 + 1, 10),
              (QStringList{QStringLiteral("    200"), QStringLiteral("    200"), QStringLiteral(" 0.400"),
                           QStringLiteral(" 1.250"), QStringLiteral(" 1.250"), QStringLiteral(" 0.200"),
                           QStringLiteral(" 0.250"), QStringLiteral(" 0.200"), QStringLiteral("     40"),
                           QStringLiteral("     40")}));
    const int z1 = static_cast<int>(t.indexOf(QStringLiteral("Z1階柱用")));
    // αi, Ai(Y) and Ci(Y) of 0.001 or less are dashes; Ki(X) of 0.001 is blank.
    EXPECT_EQ(t.mid(z1 + 3, 8),
              (QStringList{QStringLiteral("   -"), QStringLiteral(" 1.000"), QStringLiteral("   -"),
                           QStringLiteral(" 0.160"), QStringLiteral("   -"), QStringLiteral(" 0.160"),
                           QStringLiteral("     80"), QStringLiteral("     80")}));
    // Level 0: Wi, ΣWi and Wi/A only.
    const int base = static_cast<int>(t.indexOf(QStringLiteral("基礎用")));
    // Taken to the end of the list, so a further text in the foundation row would fail too. Wi/A
    // is 400 / 50 = 8.00.
    EXPECT_EQ(t.mid(base),
              (QStringList{QStringLiteral("基礎用"), QStringLiteral("    400"), QStringLiteral("    900"),
                           QStringLiteral("   8.00"),
                           QStringLiteral("層せん断力の割増し・追加地震力・追加建物重量 : なし")}));
    // Ci at column 47.5 (Tw x 48 - Tw div 2).
    const auto texts = canvas->RecordsOf(kv::TDrawOp::Text);
    // Six texts after the label is Ci(X), behind Wi, ΣWi, αi and the two Ai.
    EXPECT_EQ(texts[static_cast<size_t>(z2) + 6].Points[0].x(), form->PrnLeft + 48 * Tw - Tw / 2);
    // 14 verticals, three rules.
    EXPECT_EQ(canvas->RecordsOf(kv::TDrawOp::Line).size(), 17u);
}

TEST_F(LoadChapterTest, SeismicTableWithCiEntered) {
    GlobalOpt[kOptZoneFactor] = 900;
    GlobalOpt[kOptSeismicForce] = 1;
    // Makes the lowest storey a basement, which is what adds the line on the basement seismic
    // coefficient.
    KaiKind[0][kKaiKindFloor] = 0;
    TW5 w = SeismicFile();
    // An entered Ci is printed as it stands. Multiplied by Rt 0.8 it would read 0.240, and by the
    // zone factor 0.9 it would read 0.270.
    w.Table[2][7] = 0.3f;
    WriteW5(w);
    form->nUserEq = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutSeismic), 1);
    EXPECT_TRUE(Has(QStringLiteral("Ai分布の計算 : Ciを直接入力する")));
    EXPECT_TRUE(Has(QStringLiteral("地下階の震度 : 0.1")));
    EXPECT_FALSE(HasPart(QStringLiteral("地域係数")));
    EXPECT_FALSE(HasPart(QStringLiteral("建物の高さ")));
    EXPECT_FALSE(HasPart(QStringLiteral("Wi : 建物重量")));
    EXPECT_TRUE(Has(QStringLiteral(" 0.300"))); // the entered Ci, not times Z
}

TEST_F(LoadChapterTest, TwinTowerTableBetweenTheForcesAndTheIncreases) {
    GlobalOpt[kOptZoneFactor] = 1000;
    GlobalOpt[kOptTwinFloor] = 2;
    TW5 w = SeismicFile();
    w.Second = TTable(3);
    // The X forces on the two rigid floors, 10 and 30, add up to the whole force Wi Ki = 200 x 0.2
    // = 40 that is printed in front of them.
    w.Second[2] = {10.0f, 30.0f, 5.0f, 35.0f};
    WriteW5(w);
    form->nUserEq = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutSeismic), 1);
    const QStringList t = canvas->Texts();
    const auto twin = t.indexOf(QStringLiteral("ツインタワー（多剛床）の各剛床に作用する地震時外力"));
    ASSERT_GT(twin, t.indexOf(QStringLiteral("基礎用")));
    EXPECT_LT(twin, t.indexOf(QStringLiteral("層せん断力の割増し・追加地震力・追加建物重量 : なし")));
    EXPECT_TRUE(Has(QStringLiteral("      40      10      30")));
}

TEST_F(LoadChapterTest, SeismicStepsResumeOnTheNextPage) {
    WriteW5(SeismicFile());
    form->nUserEq = 1;
    // A page too short for the table and the block of increases together, so the writer has to
    // stop between its steps and go on in the next call.
    form->SetPageGeometry(4961, 2200, 600, 7016 / 297.0);
    const auto pages = RunPages(&TPrintForm::PageOutSeismic);
    ASSERT_GE(pages.size(), 2u);
    int tables = 0, adds = 0;
    for (const auto& p : pages) {
        tables += static_cast<int>(p.count(QStringLiteral("基礎用")));
        adds += static_cast<int>(p.count(QStringLiteral("層せん断力の割増し・追加地震力・追加建物重量")));
    }
    // A resumed run must neither repeat a finished step nor skip the next one, so the table and
    // the increases each appear once over all pages.
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(adds, 1);
}

// ---------------------------------------------------------------------------
// Job 21
// ---------------------------------------------------------------------------

TEST_F(LoadChapterTest, WeightBreakdownFromTheTopDown) {
    // Item code 1001 is looked up here: the thousands digit selects the slab group and the
    // remaining 1 the entry, whose room name goes into the label.
    SlabList[1].Room = QStringLiteral("事務室");
    TW5 w = SeismicFile();
    // Weights are in N and print as kN with halves to even: 1499 gives 1, 2500 gives 2, 3500 gives
    // 4 and 500 gives 0. Code 6015 becomes wall W15, 1900 a slab without a room name, and 13000
    // has no label but keeps its value.
    w.Items = {{{4000, 1499}}, {{1001, 2500}, {1900, 100}, {13000, 7000}}, {{6015, 3500}, {8000, 500}}};
    WriteW5(w);
    EXPECT_EQ(Run(&TPrintForm::PageOutWeight), 1);
    const QStringList t = canvas->Texts();
    const QStringList expected = {
        QStringLiteral("  建築物重量の内訳"),
        QStringLiteral("* Z2階柱用"),
        QStringLiteral("壁(W15上)"),
        QStringLiteral("         4"),
        QStringLiteral("ﾌﾞﾚｰｽ(上)"),
        QStringLiteral("         0"),
        QStringLiteral("合計"),
        QStringLiteral("       200 kN"),
        QStringLiteral("* Z1階柱用"),
        QStringLiteral("床(事務室)"),
        QStringLiteral("         2"),
        QStringLiteral("床()"),
        QStringLiteral("         0"),
        QString(),
        QStringLiteral("         7"),
        QStringLiteral("合計"),
        QStringLiteral("       300 kN"),
        QStringLiteral("* 基礎用"),
        QStringLiteral("大梁"),
        QStringLiteral("         1"),
        QStringLiteral("合計"),
        QStringLiteral("       400 kN"),
    };
    // The totals 200, 300 and 400 are the Wi of the story table, not sums of the items above them,
    // which are far smaller here.
    EXPECT_EQ(t, expected);
    // The line between the last item and the total, columns 6 to 35.
    const auto lines = canvas->RecordsOf(kv::TDrawOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    const auto& recs = canvas->RecordsOf(kv::TDrawOp::Text);
    // Counted in the expected list, text 18 is the girder item of the last group and text 20 its
    // total label; the third line must lie between them.
    const int last = recs[18].Points[0].y(), total = recs[20].Points[0].y();
    EXPECT_GT(lines[2].Points[0].y(), last);
    EXPECT_LE(lines[2].Points[0].y(), total);
    EXPECT_EQ(lines[2].Points[0].x(), form->PrnLeft + 6 * Tw);
    EXPECT_EQ(lines[2].Points[1].x(), form->PrnLeft + 35 * Tw);
}

TEST_F(LoadChapterTest, WeightGroupLongerThanThePageGoesOn) {
    TW5 w = SeismicFile();
    std::vector<std::pair<int, int>> many;
    // Item i weighs i kN, so a printed value is also its position, and a lost, repeated or swapped
    // row shows at once.
    for (int i = 0; i < 120; ++i) many.push_back({4000, 1000 * i});
    w.Items = {{{4000, 1000}}, many, {{4000, 1000}}};
    WriteW5(w);
    const auto pages = RunPages(&TPrintForm::PageOutWeight);
    ASSERT_GE(pages.size(), 3u);
    QStringList values;
    int labels = 0;
    for (const auto& p : pages) {
        labels += static_cast<int>(p.count(QStringLiteral("* Z1階柱用")));
        // A value is recorded directly after its label, so the text that follows a girder label is
        // its weight.
        for (int i = 0; i + 1 < p.size(); ++i)
            if (p[i] == QStringLiteral("大梁")) values << p[i + 1];
    }
    // One page has no part of this group, as the foundation group ends on a page of its own.
    EXPECT_EQ(labels, static_cast<int>(pages.size()) - 1); // repeated on its continuation pages
    // The 120 items plus one each from the top and the foundation group. The top one comes first,
    // which is why the comparison below is shifted by one.
    ASSERT_EQ(values.size(), 122);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(values[i + 1].trimmed().toInt(), i);
    EXPECT_EQ(pages.back().back(), QStringLiteral("       400 kN"));
}

TEST_F(LoadChapterTest, WeightFileMissingOrShortIsAnInputError) {
    auto expectError = [&] {
        // An earlier attempt may have stopped half way, so both progress fields are cleared to
        // make the writer read the file again.
        form->JobID = form->PrnDone = 0;
        NewPage();
        try {
            Run(&TPrintForm::PageOutWeight);
            ADD_FAILURE() << "no error";
        } catch (const kv::EInOutError& e) {
            const QString m = kv::TIOResult::From(e).Message();
            EXPECT_TRUE(m.startsWith(QStringLiteral("入出力エラー: ファイルを読み込めませんでした。")))
                << m.toStdString();
            EXPECT_TRUE(m.contains(WorkFileName(kW5ELoad))) << m.toStdString();
        }
    };
    QFile::remove(WorkFileName(kW5ELoad));
    expectError();
    // An item count far beyond the bytes of the file.
    WriteWork(kW5ELoad, [](kv::TBinaryFile& f) {
        // Announces 2147483647 items, while just three floor counts follow. The reader has to end
        // with the input error and not try to make room for that many.
        f.WriteInt32(0x7FFFFFFF);
        for (int i = 0; i < 3; ++i) f.WriteInt32(1);
    });
    expectError();
    // The story table cut short.
    TW5 w = SeismicFile();
    // Drops the top floor from the table while Items keeps three floors. Because the table is
    // stored value by value, the values after the gap shift, and the lack shows only at the end of
    // the file.
    w.Table.pop_back();
    WriteW5(w);
    expectError();
    form->JobID = 0;
    // The seismic chapter reads the same file, so the shortened one must stop it with the same
    // kind of exception.
    EXPECT_THROW(Run(&TPrintForm::PageOutSeismic), kv::EInOutError);
}

} // namespace
