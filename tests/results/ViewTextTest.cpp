// The text result view: its tables from small work files of a 2-storey
// building (floors Z1..Z3), written in the layouts the calculation stages use.
#include "results/ViewText.h"

#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QPlainTextEdit>
#include <bit>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Readable failures: the texts themselves.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using namespace kv6;

using TTable = std::vector<std::array<float, 16>>; // [floor][value]

// Creates the work file of that number, lets body fill it and closes it. The ASSERT_TRUE on the
// close returns from this function only, so the calling test runs on after a failure.
void Write(int fileNo, const std::function<void(kv::TBinaryFile&)>& body) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(fileNo));
    body(f);
    ASSERT_TRUE(f.Close());
}

// W6 or W7: value after value, one Single per floor.
void WriteBlocks(int fileNo, const TTable& t) {
    Write(fileNo, [&](kv::TBinaryFile& f) {
        // The value index runs outside and the floor index inside. With three rows, t[1][9] is the
        // Single at index 9 x 3 + 1 = 28, counted from 0.
        for (int k = 0; k < 16; ++k)
            for (const auto& row : t) f.WriteSingle(row[k]);
    });
}

// Contents of W5 in the order WriteW5 puts them out. The file holds no floor count, so Items,
// Table and a non-empty Second must each have one entry per floor of the model, three here.
struct TW5 {
    std::vector<std::vector<std::pair<int, int>>> Items; // [floor] (code, value N)
    TTable Table;
    std::array<float, 5> Consts{};
    std::vector<std::array<float, 15>> Second; // items 16..30, when present
};

// The order of the writes is the file format: item total, items per floor, the pairs, the value
// blocks, five constants, then a flag with the optional second group.
void WriteW5(const TW5& w) {
    Write(kW5ELoad, [&](kv::TBinaryFile& f) {
        // The total goes ahead of the counts per floor. Floors with 3, 2 and 2 items give 7, then
        // 3, 2, 2, then seven pairs of code and value.
        int n = 0;
        for (const auto& fl : w.Items) n += static_cast<int>(fl.size());
        f.WriteInt32(n);
        for (const auto& fl : w.Items) f.WriteInt32(static_cast<int>(fl.size()));
        for (const auto& fl : w.Items)
            for (auto [code, value] : fl) {
                f.WriteInt32(code);
                f.WriteInt32(value);
            }
        for (int k = 0; k < 16; ++k)
            for (const auto& row : w.Table) f.WriteSingle(row[k]);
        for (float v : w.Consts) f.WriteSingle(v);
        // The flag is written in either case. An empty Second leaves a 0 and stops the loop below
        // before its first pass, so the file ends here.
        f.WriteInt32(w.Second.empty() ? 0 : 1);
        for (int k = 0; k < 15 && !w.Second.empty(); ++k)
            for (const auto& row : w.Second) f.WriteSingle(row[k]);
    });
}

// W9 of one or two rigid-floor sets: blocks [set][storey][wall case].
using TW9Set = std::vector<std::array<std::array<float, 16>, 2>>;
// Writes one set, a flag, and a second set if there is one. With two storeys a set is 64 Singles
// of eccentricity and 64 of drift, so the flag comes after 128 Singles.
void WriteW9(const TW9Set& eccentricity, const TW9Set& drift, const TW9Set* second = nullptr) {
    Write(kW9StoryCheck, [&](kv::TBinaryFile& f) {
        auto set = [&f](const TW9Set& e, const TW9Set& d) {
            for (const auto& s : e)
                for (const auto& b : s)
                    for (float v : b) f.WriteSingle(v);
            // Drift puts the wall case outside the storey, the reverse of the eccentricity loop
            // above. For two storeys the order is d[0][0], d[1][0], d[0][1], d[1][1]; swapping the
            // loops would mix up the middle two.
            for (int c = 0; c < 2; ++c)
                for (const auto& s : d)
                    for (float v : s[static_cast<size_t>(c)]) f.WriteSingle(v);
        };
        set(eccentricity, drift);
        f.WriteInt32(second ? 1 : 0);
        // The second rigid floor reuses the first one's eccentricity; only its drift can differ.
        if (second) set(eccentricity, *second);
    });
}

class ViewTextTest : public ::testing::Test {
protected:
    // Runs before each test, which matters because the tests change global settings and mostly
    // leave them changed. The heights 3500 and 3000 are those the drift table shows for Z1 and Z2;
    // zone factor 1000 prints as 1.00.
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetFloors({0, 3500, 3000});
        GlobalOpt[kOptZoneFactor] = 1000;
        dlg.MemoRslt = &memo;
    }
    // An empty memo gives a list with one empty string, not an empty list.
    QStringList Lines() const { return memo.toPlainText().split('\n'); }
    // value() returns an empty string for an index past the end, so a missing line shows up as a
    // failed comparison. Indexing Lines() directly has no such fallback.
    QString Line(int i) const { return Lines().value(i); }

    // Declared before dlg so that it is destroyed after it; dlg keeps pointing to it through
    // MemoRslt.
    QPlainTextEdit memo;
    TViewTextDlg dlg;
};

TEST_F(ViewTextTest, WeightTableFromTheTopDown) {
    // Slab codes start at 1000, so code 1001 takes its room name from entry 1.
    SlabList[1].Room = QStringLiteral("事務室");
    TW5 w;
    // Item values are in N and print in kN without rounding a half up: 50500 shows as 50 and 2500
    // as 2. Items[0] belongs to the foundation and Items[2] to the Z2 columns, which print first.
    w.Items = {{{1001, 50500}, {12000, 2500}, {999, 1499}},
               {{6000, 20000}, {6015, 7000}},
               {{7015, 12345}, {4000, 563000}}};
    w.Table = TTable(3);
    // The totals in the headings come from value 0 of the table, not from adding the items: the
    // foundation shows 55 though its printed items add up to 53.
    w.Table[0][0] = 55.0f, w.Table[1][0] = 27.0f, w.Table[2][0] = 575.4f;
    WriteW5(w);
    dlg.PutWeightTable();
    const QString rule(35, '-');
    const QString head = QStringLiteral(" 荷重名称             荷重の値(kN)");
    const QStringList expected = {"",
                                  QStringLiteral("*Z2階柱用 (合計荷重 575)"),
                                  rule,
                                  head,
                                  rule,
                                  QStringLiteral(" 壁(W15下)                    12"),
                                  QStringLiteral(" 大梁                        563"),
                                  "",
                                  "",
                                  QStringLiteral("*Z1階柱用 (合計荷重 27)"),
                                  rule,
                                  head,
                                  rule,
                                  QStringLiteral(" 壁(上)                       20"),
                                  QStringLiteral(" 壁(W15上)                     7"),
                                  "",
                                  "",
                                  QStringLiteral("*基礎用 (合計荷重 55)"),
                                  rule,
                                  head,
                                  rule,
                                  QStringLiteral(" 床(事務室)                   50"),
                                  QStringLiteral(" 積雪                          2"),
                                  QStringLiteral(" 999                           1"),
                                  "",
                                  ""};
    EXPECT_EQ(Lines(), expected) << memo.toPlainText().toStdString();
}

TEST_F(ViewTextTest, WeightLabels) {
    SlabList[1].Room = QStringLiteral("倉庫");
    // The thousands choose the kind of load. The rest matters for slabs, as the room, and for
    // walls, as the W number, which is left out when it is 0. Codes without a label, 1900 in the
    // slab range among them, come back as plain numbers.
    const std::pair<int, const char*> cases[] = {
        {1001, "床(倉庫)"},     {2001, "柱(上)"},       {3001, "柱(下)"},    {4000, "大梁"},
        {5002, "小梁"},         {6000, "壁(上)"},       {6015, "壁(W15上)"}, {7015, "壁(W15下)"},
        {8000, "プレース(上)"}, {9000, "プレース(下)"}, {10000, "追加荷重"}, {11000, "追加建物重量"},
        {12000, "積雪"},        {13000, "13000"},       {-5, "-5"},          {1900, "1900"}};
    for (auto [code, label] : cases) EXPECT_EQ(WeightItemLabel(code), QString::fromUtf8(label)) << code;
}

// A table of the seismic force whose Ci(X) times the weight above is Qi.
TW5 SeismicFile() {
    TW5 w;
    w.Items = {{}, {}, {}};
    w.Table = TTable(3);
    auto& top = w.Table[2];
    // Value 6 is printed as Ki; values 7 and 8 become Ci for X and Y once multiplied by the
    // coefficients 0.8 and 1.0 in Consts. The last column agrees with value 0 over value 1: 200 /
    // 100 = 2.00.
    top = {200.0f, 100.0f, 200.0f, 0.4f, 1.25f, 1.25f, 0.2f, 0.25f, 0.25f, 40.0f, 40.0f, 0, 0, 0, 0, 0.0f};
    auto& mid = w.Table[1];
    mid = {300.0f, 100.0f, 500.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.2f, 0.2f, 80.0f, 80.0f, 0, 0, 0, 0, 0.0f};
    // Replaces the 1.0 above with a ratio under the 0.001 limit, to get the dash in the Z1 row.
    mid[3] = 0.0005f;
    // The foundation has its weight and the sum only, and its printed row stops after these two.
    w.Table[0] = {400.0f, 0.0f, 900.0f};
    // The height is in cm, 650 printing as 6.50 m. Then come the periods and the vibration
    // coefficients, X before Y in both pairs.
    w.Consts = {650.0f, 0.195f, 0.2f, 0.8f, 1.0f};
    return w;
}

TEST_F(ViewTextTest, SeismicTable) {
    WriteW5(SeismicFile());
    dlg.PutSeismicTable();
    const QStringList lines = Lines();
    // Stops the test before lines[] is read past its end.
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[1], QStringLiteral(" 建物の高さ(m)：6.50, 地域係数：1.00"));
    EXPECT_EQ(lines[2], QStringLiteral(" 建物の固有周期(sec)：0.195(X),0.200(Y)"));
    EXPECT_EQ(lines[3],
              QStringLiteral(" 地盤種別：2種, 振動特性係数：0.800(X),1.000(Y)")); // ground type 1 + 1
    EXPECT_EQ(lines[5], QString(92, '-'));
    // Ci(X) = Z Rt Co Ai = 0.8 x 0.25 = 0.200, and 0.2 x ΣWi 200 = Qi 40.
    EXPECT_EQ(lines[8],
              QStringLiteral(
                  " Z2階柱用        200     200 0.400 1.250 1.250 0.200 0.250 0.200     40     40   2.00"));
    // αi below 0.001 is a dash; Ki 0 leaves out both Ki columns (12 fewer).
    EXPECT_EQ(
        lines[9],
        QStringLiteral(" Z1階柱用        300     500   -   1.000 1.000 0.160 0.200     80     80   3.00"));
    EXPECT_EQ(lines[10], QStringLiteral(" 基礎用          400     900"));
    EXPECT_EQ(lines[11], QString(92, '-'));
    // SeismicFile leaves Second empty, so nothing may follow the closing rule.
    EXPECT_EQ(lines.size(), 12);
}

TEST_F(ViewTextTest, SeismicTableWithCiEntered) {
    TW5 w = SeismicFile();
    // An entered Ci prints as it stands. If it were still multiplied by 0.8, the row would show
    // 0.240 instead of 0.300.
    w.Table[2][7] = 0.3f;
    WriteW5(w);
    GlobalOpt[kOptSeismicForce] = 1;
    GlobalOpt[kOptZoneFactor] = 900;
    dlg.PutSeismicTable();
    EXPECT_EQ(Line(1), QStringLiteral("層せん断力係数の直接入力による"));
    EXPECT_EQ(Line(2), QStringLiteral(" 震度Kiは層せん断力Qiから逆算して求めた値を表わす"));
    EXPECT_EQ(Line(6),
              QStringLiteral(
                  " Z2階柱用        200     200 0.400 1.250 1.250 0.300 0.250 0.200     40     40   2.00"));
}

TEST_F(ViewTextTest, SeismicTableOfTwinTowers) {
    TW5 w = SeismicFile();
    // Any non-empty Second makes WriteW5 set the flag and add items 16 to 30. Only the row for Z3
    // gets values, the other two stay zero.
    w.Second.assign(3, {});
    w.Second[2] = {10.0f, 30.0f, 5.0f, 35.0f};
    WriteW5(w);
    GlobalOpt[kOptTwinFloor] = 2;
    dlg.PutSeismicTable();
    const QStringList lines = Lines();
    // The twelve lines of the ordinary table plus seven for the towers. The fatal check guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[14], QString(82, '-'));
    EXPECT_EQ(lines[17], QStringLiteral(" Z3           40      10      30         0       5      35"));
    EXPECT_EQ(lines[18], QString(82, '-'));
}

TEST_F(ViewTextTest, WindTable) {
    TTable t(3);
    t[2] = {6.5f, 900.0f, 20.0f, 30.0f, 15.0f, 18.0f, 15.0f, 18.0f, 0, 40.0f, 0.0f, 0.95f, 0, 0, 1.2f};
    t[1] = {3.5f, 800.0f, 40.0f, 50.0f, 25.0f, 30.0f, 40.0f, 48.0f, 0, 80.0f, 96.0f, 0.9f, 0, 0, 1.1f};
    // W18 differs from W5 to W7: ten constants come first, then all 16 values of one floor before
    // the next floor.
    Write(kW18WindLoad, [&](kv::TBinaryFile& f) {
        for (float v : {6.5f, 5.0f, 350.0f, 0.15f, 0.9f, 2.2f, 1.78f, 34.0f, 700.0f, 0.0f}) f.WriteSingle(v);
        for (const auto& row : t)
            for (float v : row) f.WriteSingle(v);
    });
    // V0 and the Cpe2 setting are kept in hundredths, so -40 prints as -0.40. The terrain class
    // counts from 0, so 2 prints as Ⅲ.
    WindOpt[kWindOptV0] = 3400;
    WindOpt[kWindOptTerrain] = 2;
    WindOpt[kWindOptCpi] = 0;
    WindOpt[kWindOptCpe2] = -40;
    dlg.PutWindTable();
    const QStringList lines = Lines();
    EXPECT_EQ(lines[1], QStringLiteral("風速V0(m/s)：34, 地表面粗度区分：Ⅲ"));
    EXPECT_EQ(lines[2], QStringLiteral("Zb(m)：5, ZG(m)：350, α：0.15, H(m)：6.50"));
    EXPECT_EQ(lines[3], QStringLiteral("Er：0.90, Gf：2.20, E：1.78"));
    EXPECT_EQ(lines[4], QStringLiteral("Cf = Cpe1-Cpe2-Cpi (Cpe1 = 0.8kz, Cpe2 = -0.40, Cpi = 0.00)"));
    // The bracket is wind shear over seismic shear, value 6 over value 9: 15 / 40 = 0.375, shown
    // as 0.38. One storey down it is 40 / 80 = 0.50, where 40 is the sum of the storey forces 15
    // and 25.
    EXPECT_EQ(lines[10],
              QStringLiteral(" Z2階柱用     6.5     900  0.95  1.20    20.0      15      15 ( 0.38)"));
    EXPECT_EQ(lines[11],
              QStringLiteral(" Z1階柱用     3.5     800  0.90  1.10    40.0      25      40 ( 0.50)"));
    // Y: the top storey has no seismic shear, so no ratio.
    EXPECT_EQ(lines[18].right(8), QStringLiteral(" (  -  )"));
    EXPECT_EQ(lines[19].right(8), QStringLiteral(" ( 0.50)"));
}

TEST_F(ViewTextTest, WallTable) {
    // Index 0 is storey Z1. The second number selects the structure shown, 1 for RC and 0 for S.
    KaiKind[0] = {1, 1};
    KaiKind[1] = {1, 0};
    TTable t(3);
    t[0] = {0, 0, 0, 0, 0, 2500.0f, 1200.0f, 300.0f, 800.0f, 100.0f, 1.0e6f, 2.0e6f, 3.0e6f, 4.0e6f, 0.8f};
    // The 500 and the 1.0 in R belong to the floor above storey Z1, hence row 1, while the wall
    // values and the 0.8 are in row 0. The ratios agree with 1000 / 400 = 2.500 and 2000 / 400 =
    // 5.000, taking 1.0e6 and 2.0e6 as N.
    t[1] = {0, 0, 500.0f, 0, 1.0f};
    WriteBlocks(kW6StoryArea, t);
    dlg.PutWallTable();
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 10);
    // Storey Z2 (steel) ends after its kind; Z1: alpha = 1 / 0.8, R = 500 x 1 x 1 x 0.8 = 400.
    EXPECT_EQ(lines[7], QStringLiteral(" Z2     S "));
    EXPECT_EQ(lines[8],
              QStringLiteral(
                  " Z1     RC     2500     1200      300     1250     2500   1.250     2.500       5.000"));
    // Entered Ci: no ratio columns.
    GlobalOpt[kOptSeismicForce] = 1;
    dlg.ShowResultText();
    dlg.ClearMemo();
    dlg.PutWallTable();
    EXPECT_EQ(Line(8), QStringLiteral(" Z1     RC     2500     1200      300     1250     2500   1.250"));
    // No zone factor: no ratio, never an infinite one.
    GlobalOpt[kOptSeismicForce] = 0;
    GlobalOpt[kOptZoneFactor] = 0;
    dlg.ClearMemo();
    dlg.PutWallTable();
    EXPECT_EQ(Line(8), QStringLiteral(" Z1     RC     2500     1200      300     1250     2500   1.250"));
}

TEST_F(ViewTextTest, ShearShareTable) {
    TTable t(3);
    // Values 9 to 11 are X and 12 to 14 are Y: two shears and the share of the second. The share
    // is read, not recalculated: 0.834 prints as 83.4 and leaves 16.6 for the first, whereas 154 /
    // 185 would give 83.2.
    t[1][9] = 31.0f, t[1][10] = 154.0f, t[1][11] = 0.834f;
    t[0][12] = 100.0f, t[0][13] = 0.0f, t[0][14] = 0.0f;
    WriteBlocks(kW7ShearShare, t);
    dlg.PutShearShareTable();
    const QStringList lines = Lines();
    EXPECT_EQ(lines[1], QStringLiteral(" 地震時の負担せん断力(kN)と負担率(%)"));
    EXPECT_EQ(lines[7], QStringLiteral(" Z2           31( 16.6)      154( 83.4)"));
    EXPECT_EQ(lines[16], QStringLiteral(" Z1          100(100.0)        0(  0.0)"));
    nForceUnit = 0;
    dlg.ClearMemo();
    dlg.PutShearShareTable();
    EXPECT_EQ(Line(1), QStringLiteral(" 地震時の負担せん断力(t)と負担率(%)"));
    // Puts the unit back to kN. The EXPECT checks above do not end the test, so this is reached
    // even when one of them fails.
    nForceUnit = 1;
}

// W9 of the two storeys: eccentricity and drift blocks as the stress stage writes them.
TW9Set Eccentricity() {
    TW9Set e(2);
    e[1][1] = {0, 300.0f, 250.0f, 1.0f, 2.0f, 5.0f, 12.0f, 0, 400.0f, 500.0f, 0.994f, 0.012f, 1.5f, 1.0f};
    // Both wall cases hold the same numbers, so tests on this data cannot tell which of the two
    // was read.
    e[1][0] = e[1][1];
    e[0][1] = {0, 300.0f, 250.0f, 1.0f, 2.0f, 5.0f, 1.0f, 0, 400.0f, 500.0f, 0.1f, 0.2f, 1.0f, 1.17f};
    e[0][0] = e[0][1];
    return e;
}
TW9Set Drift() {
    TW9Set d(2);
    // Values 0 to 6 serve X and the later ones Y: height and displacement in cm, rs, its mean,
    // their ratio, Fs and the angle. 18016 / 11408.2 gives the 1.579. Y has its rs at value 8 and
    // its angle, 0 here, at value 12.
    d[1][0] = {300.0f, 0.036f,  18016.0f, 11408.2f, 1.579f, 1.0f, 1.0f / 8229.0f,
               0.05f,  4000.0f, 4200.0f,  1.0f,     1.0f,   0.0f};
    d[0][0] = {350.0f, 0.08f,     4801.0f, 11408.2f, 0.421f, 1.3f, 1.0f / 4380.0f,
               0.06f,  123456.0f, 4200.0f, 1.0f,     1.0f,   0.0f};
    d[1][1] = d[1][0];
    d[0][1] = d[0][0];
    return d;
}

TEST_F(ViewTextTest, DriftTable) {
    WriteW9(Eccentricity(), Drift());
    dlg.PutDriftTable();
    const QStringList lines = Lines();
    EXPECT_EQ(lines[2], QString(42, '-'));
    // The displacement agrees with height times angle: 3000 / 8229 = 0.36, shown as 0.4. Likewise
    // the zero angle for Y goes with 0.0 further down.
    EXPECT_EQ(lines[5], QStringLiteral(" Z2        3000        0.4       1/ 8229"));
    EXPECT_EQ(lines[6], QStringLiteral(" Z1        3500        0.8       1/ 4380"));
    // Y: no angle at all.
    EXPECT_EQ(lines[13], QStringLiteral(" Z2        3000        0.0"));
    EXPECT_EQ(lines.last(), QStringLiteral("基準階高(mm) : その階の上下の床版間の距離"));
}

TEST_F(ViewTextTest, RigidityTable) {
    WriteW9(Eccentricity(), Drift());
    GlobalOpt[kOptDriftMethod] = 1;
    dlg.PutRigidityTables();
    const QStringList lines = Lines();
    EXPECT_EQ(lines[1], QStringLiteral(" X方向"));
    EXPECT_EQ(lines[5], QStringLiteral(" Z2        3000        0.4    18016 11408.2   1.579  1.00"));
    // The mean rs stands only in the row of the top storey; here its column stays blank and the
    // later columns keep their places.
    EXPECT_EQ(lines[6], QStringLiteral(" Z1        3500        0.8     4801           0.421  1.30"));
    // rs beyond 99999.
    EXPECT_EQ(lines[14].mid(30, 5), QStringLiteral("99999"));
    EXPECT_EQ(lines.size(), 20);
    // Without a drift method the height and displacement are dashes.
    GlobalOpt[kOptDriftMethod] = 0;
    dlg.ClearMemo();
    dlg.PutRigidityTables();
    EXPECT_EQ(Line(5), QStringLiteral(" Z2       -         -         18016 11408.2   1.579  1.00"));
}

TEST_F(ViewTextTest, RigidityAndEccentricityOfTwoRigidFloors) {
    const TW9Set drift = Drift();
    WriteW9(Eccentricity(), drift, &drift);
    // Splits the rigidity tables into one with the minor walls counted and one with them ignored.
    nZWall = 1;
    dlg.PutRigidityTables();
    QStringList lines = Lines();
    EXPECT_EQ(lines[1], QStringLiteral("剛床1に関するもの"));
    EXPECT_EQ(lines[3], QStringLiteral(" X方向（雑壁考慮）"));
    EXPECT_TRUE(lines.contains(QStringLiteral(" X方向（雑壁無視）")));
    EXPECT_TRUE(lines.contains(QStringLiteral("剛床2に関するもの")));
    dlg.ClearMemo();
    dlg.PutEccentricityTables();
    lines = Lines();
    EXPECT_EQ(lines[1], QStringLiteral("剛床1に関するもの"));
    EXPECT_EQ(lines[5], QStringLiteral(" 階       gy      ly      ey      rex       Rex    Fe"));
    // Lengths go from cm to mm: 250 gives gy 2500, 2 gives ly 20, 12 gives ey 120 and 400 gives
    // rex 4000. Rex and Fe are printed unscaled.
    EXPECT_EQ(lines[7], QStringLiteral(" Z2        2500      20     120      4000    0.994  1.50"));
    EXPECT_EQ(lines.count(QStringLiteral("剛床2に関するもの")), 1);
}

TEST_F(ViewTextTest, AllBasementTables) {
    bAllBasement = 1;
    // The test writes no work file; each of these methods must answer with the one message and
    // nothing else, not even the blank line that opens a table.
    for (auto table : {&TViewTextDlg::PutWindTable, &TViewTextDlg::PutWallTable, &TViewTextDlg::PutDriftTable,
                       &TViewTextDlg::PutRigidityTables, &TViewTextDlg::PutEccentricityTables}) {
        dlg.ClearMemo();
        (dlg.*table)();
        EXPECT_EQ(Lines(), QStringList{QStringLiteral("該当する計算結果がありません")});
    }
}

TEST_F(ViewTextTest, JudgeMarks) {
    // Each mark is three full-width characters, the blank for unknown codes included, so the route
    // columns stay aligned.
    const std::pair<int, const char*> cases[] = {{0, "　　－"}, {1, "　　○"},  {2, "　　△"},
                                                 {-1, "　　×"}, {5, "　　　"}, {-2, "　　　"}};
    for (auto [code, mark] : cases) EXPECT_EQ(JudgeMark(code), QString::fromUtf8(mark)) << code;
}

void SetRoute(int d, int item, float v) {
    // RouteJudge holds integers, and its real values are kept as the bits of a Single. A plain
    // assignment would convert the number, turning 6.5 into 6, and the reader would get a wrong
    // value.
    RouteJudge[d][item] = std::bit_cast<int32_t>(v);
}

TEST_F(ViewTextTest, RouteTableOfConcrete) {
    nJudgeStat = 1;
    nOptA = 1;
    for (int d = 0; d < 2; ++d) {
        SetRoute(d, 0, 6.5f);
        SetRoute(d, 5, 1.25f);
        SetRoute(d, 6, 1.25f);
        SetRoute(d, 7, 2.5f);
        // Item 8 is the denominator of the drift angle, which has four places. X is beyond them
        // outright; Y is below 10000 but rounds up to it, so the limit has to apply to the rounded
        // number.
        SetRoute(d, 8, d == 0 ? 10000.0f : 9999.6f);
        SetRoute(d, 9, 4380.0f);
        SetRoute(d, 10, 0.421f);
        SetRoute(d, 11, 0.994f);
    }
    RouteJudge2[0][0] = {1, 0, 0, 0, 0};
    // Row 15 is the overall judgement. Concrete shows the first four entries in order, and the
    // unknown code -2 leaves its column blank.
    RouteJudge2[0][15] = {1, -1, 2, -2, 0};
    dlg.PutRouteTable();
    const QStringList lines = Lines();
    EXPECT_EQ(lines[6], QStringLiteral("       項目と制限値              値  ﾙｰﾄ  1    2-1   2-2   2-3"));
    EXPECT_EQ(lines[8], QStringLiteral(" 建物の高さ(m)       ≦ 20       6.50　　○　　－　　－　　－"));
    // The first 31 characters cover name, limit and value, and leave out the marks.
    EXPECT_EQ(lines[12].left(31), QStringLiteral(" 層間変形角          ≦ 1/200  1/9999"));
    EXPECT_EQ(lines[17], QStringLiteral(" 総合判定                            　　○　　×　　△　　　"));
    // Y: 9999.6 rounds to 10000.
    EXPECT_EQ(lines[12 + 16].left(31), QStringLiteral(" 層間変形角          ≦ 1/200  1/9999"));
}

TEST_F(ViewTextTest, RouteTableOfSteel) {
    nJudgeStat = 1;
    nOptA = 0;
    SetRoute(0, 1, 2.1f);
    SetRoute(0, 8, 250.0f);
    // Steel has three columns and takes entries 0, 4 and 1 in that order, so 1, -1 and 2 print as
    // ○, × and △.
    RouteJudge2[0][1] = {1, 2, 0, 0, -1};
    dlg.PutRouteTable();
    const QStringList lines = Lines();
    EXPECT_EQ(lines[6], QStringLiteral("       項目と制限値              値  ﾙｰﾄ 1-1   1-2    2"));
    EXPECT_EQ(lines[8], QStringLiteral(" 地上階数            ≦ 3          2 　　○　　×　　△"));
    EXPECT_EQ(lines[15], QStringLiteral(" 層間変形角          ≦ 1/200  1/ 250　　－　　－　　－"));
    // The same 1/250 is set against both limits. The marks are dashes although it meets them,
    // because they come from RouteJudge2, not set for these rows, and not from the value.
    EXPECT_EQ(lines[16], QStringLiteral(" 層間変形角(緩和規定)≦ 1/120  1/ 250　　－　　－　　－"));
}

TEST_F(ViewTextTest, RouteTableRefusals) {
    const struct {
        int judged, stat, optA;
        // With no judgement made, a route status of -1 gives a reason: nOptA -1 means mixed
        // structures, and 1 a height over 31 m. Other states get the general message.
        const char* text;
    } cases[] = {{0, -1, -1, "構造種別が混用されているので計算ルートの判定は行いません"},
                 {0, -1, 1, "建物の高さが31mを超えているので計算ルートの判定は行いません"},
                 {0, 0, 1, "該当する計算結果がありません"},
                 {0, 1, 1, "該当する計算結果がありません"}};
    for (const auto& c : cases) {
        nJudgeStat = static_cast<int16_t>(c.judged);
        nRouteStat = static_cast<int16_t>(c.stat);
        nOptA = static_cast<int16_t>(c.optA);
        dlg.ClearMemo();
        dlg.PutRouteTable();
        EXPECT_EQ(Lines(), QStringList{QString::fromUtf8(c.text)}) << c.text;
    }
}

TEST_F(ViewTextTest, ButtonsChooseTheTable) {
    TTable t(3);
    WriteBlocks(kW7ShearShare, t);
    dlg.RadRslt2->click();
    // The dialog is never shown, so isVisible() would be false throughout. isVisibleTo() tells
    // whether the panel would appear along with the dialog.
    EXPECT_TRUE(dlg.PanelStr1->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.PanelPre1->isVisibleTo(&dlg));
    EXPECT_EQ(Line(1), QStringLiteral(" 地震時の負担せん断力(kN)と負担率(%)"));
    dlg.RadRslt0->click();
    EXPECT_EQ(memo.toPlainText(), QString());
    EXPECT_FALSE(dlg.PanelStr1->isVisibleTo(&dlg));
}

// A missing or short file: the one I/O message per click, and the view
// goes on working.
TEST_F(ViewTextTest, ShortFileThroughTheButtons) {
    // Must exist before the first click, since it takes the message boxes and counts them for the
    // checks below.
    kv::TBoxAnswerer boxes;
    // The file ends after the item total, so reading the counts per floor runs past its end.
    Write(kW5ELoad, [](kv::TBinaryFile& f) { f.WriteInt32(0); });
    dlg.RadRslt1->click();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    dlg.RadPre11->click();
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    // No W7 at all.
    dlg.RadRslt2->click();
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    // Replaces the short file with a full one. The count staying at 3 and the table appearing show
    // that the earlier failures left nothing behind.
    WriteW5(SeismicFile());
    dlg.RadRslt1->click();
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(Line(1), QStringLiteral(" 建物の高さ(m)：6.50, 地域係数：1.00"));
}

} // namespace
