// The story-check chapters of the report: shear share (job 52), wall
// quantity (81), story drift (83), eccentricity (85) and rigidity (87),
// drawn on a recording canvas from small work files W6, W7 and W9.
#include "model/Globals.h"
#include "model/ResultReaders.h"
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
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

using TStoryRows = std::vector<std::array<float, 16>>; // [row][value]
using TStoryBlocks = std::vector<std::array<float, 16>>; // [storey] one 16-value block

// The work file is created under the name the report reads, filled by body and then closed. A
// failed close is fatal for this helper alone: ASSERT_TRUE returns from here, is recorded as a
// failure, and the calling test runs on.
void StoryWriteWork(int fileNo, const std::function<void(kv::TBinaryFile&)>& body) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(fileNo));
    body(f);
    ASSERT_TRUE(f.Close());
}

// A story table file: value after value, each for every row; `blocks`
// values in all (W6 has 16, W7 31).
void WriteStoryRows(int fileNo, const TStoryRows& rows, int blocks = 16) {
    // Values are stored column by column: value 0 of each row, then value 1 of each row, and so
    // on. A row has 16 values in memory, so for k of 16 and up zeros fill the place. With 4 rows
    // and 31 blocks, W7 gets 4 x 31 = 124 singles.
    StoryWriteWork(fileNo, [&](kv::TBinaryFile& f) {
        for (int k = 0; k < blocks; ++k)
            for (const auto& r : rows) f.WriteSingle(k < 16 ? r[static_cast<size_t>(k)] : 0.0f);
    });
}

// W9 of one or two rigid-floor sets: [set][case] eccentricity and drift
// blocks of every storey.
struct TStoryChecks {
    // Case 0 is the one with the minor walls ignored (雑壁無視), case 1 the one with them considered
    // (雑壁考慮); the expected Rex values of the four-step test show which is which.
    TStoryBlocks Ecc[2][2];
    TStoryBlocks Drift[2][2];
    // Decides how much WriteW9 writes. Set 1 may be filled while this is false; it then stays out
    // of the file.
    bool Twin = false;
};

// Writes the sets in file order: the eccentricity blocks, the drift blocks, then an Int32 telling
// whether a second set follows. Three storeys give 12 blocks of 16 singles, or 192 values, per
// set. With cutTwin the file ends right after a flag of 1, so it promises a set that isn't there.
void WriteW9(const TStoryChecks& w, bool cutTwin = false) {
    StoryWriteWork(kW9StoryCheck, [&](kv::TBinaryFile& f) {
        auto block = [&](const std::array<float, 16>& b) {
            for (float v : b) f.WriteSingle(v);
        };
        for (int set = 0; set < (w.Twin ? 2 : 1); ++set) {
            if (set == 1) {
                // The flag sits between the sets. The lambda's early return below skips just the
                // rest of the data; StoryWriteWork still closes the file.
                f.WriteInt32(1);
                if (cutTwin) return;
            }
            // The storey count comes from case 0 and also indexes case 1, so both cases must have
            // the same size.
            const size_t n = w.Ecc[set][0].size();
            // Eccentricity alternates the cases within each storey: storey 0 case 0, storey 0 case
            // 1, storey 1 case 0 and so on.
            for (size_t s = 0; s < n; ++s) {
                block(w.Ecc[set][0][s]);
                block(w.Ecc[set][1][s]);
            }
            // Drift is ordered the other way round: every storey of case 0 first, then every
            // storey of case 1. Mixing up the two orders would still give a file of the right
            // length, with values in the wrong storeys.
            for (const auto& b : w.Drift[set][0]) block(b);
            for (const auto& b : w.Drift[set][1]) block(b);
        }
        // A single set ends with a flag of 0. With twins nothing follows the second set.
        if (!w.Twin) f.WriteInt32(0);
    });
}

// Each test sets the globals it needs on top of SetUp, writes its work files, calls a page writer
// through Run and then reads the recorded texts and lines. The writers keep their place in
// form->JobID and form->PrnDone, so a test that starts a chapter again must set these back to 0 as
// well as call NewPage.
class StoryChapterTest : public kvtest::ReportPageTest {
protected:
    // The model is made fresh first, as the settings after it would otherwise be laid on the state
    // of an earlier test. The values chosen here make both directions print full tables in the
    // plain report; the tests then change one or two of them to reach the special cases.
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetFloors({0, 3500, 3000, 3000}); // Z1..Z4: storeys Z1, Z2, Z3
        // The first value is the floor class: 0 for a basement, 1 for an ordinary storey, 2 for a
        // penthouse. The second picks the structure label in the quantity table: 0 prints S, 1 RC
        // and 2 SRC.
        for (auto& k : KaiKind) k = {1, 1};
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 6;
        // With 0 the quantity table has its ratio columns; with 1 they are left out.
        GlobalOpt[kOptSeismicForce] = 0;
        GlobalOpt[kOptZoneFactor] = 1000;
        // With 1 the rigidity table shows storey height and drift; with 0 it prints dashes in
        // their place.
        GlobalOpt[kOptDriftMethod] = 1;
        // 1 stands for a concrete building, 0 for a steel one. Together with the route it decides
        // which "no data" note a direction gets.
        nOptA = 1;
        bPrnStandard = false;
        form = std::make_unique<TPrintForm>();
        // An A4 sheet at 600 dots per inch: 210 mm / 25.4 x 600 is about 4961 dots and 297 mm
        // about 7016. The last argument is the dots per millimetre, about 23.6.
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        // Without minor walls the titles carry no 雑壁 suffix, and eccentricity and rigidity print
        // one step instead of two.
        form->TotalZwall = 0;
        fontSize = nFontSize;
        NewPage();
    }
    // The font size and the report style are globals that outlive the fixture, so the values
    // changed by a test are put back here for the tests that follow.
    void TearDown() override {
        PageIndexList.clear();
        bPrnStandard = false;
        nFontSize = fontSize;
    }
    using TWriter = int (TPrintForm::*)(kv::TCanvas&, int, int&, int, int, int);
    // A result of 1 means the chapter is finished; -1 means the page is full and the same writer
    // must be called again on a new page. The writer takes y0 by reference, so a test can set it
    // beforehand to begin low on the page.
    int Run(TWriter w) { return (form.get()->*w)(*canvas, form->PrnLeft, y0, L, Th, Tw); }
    // Pages of a writer until it ends (at most 60); the texts of each page.
    std::vector<QStringList> RunPages(TWriter w) {
        return PagesOf(60, [&] { return Run(w); });
    }
    QStringList Texts() const { return canvas->Texts(); }
    // The tests count on whole texts being compared: one of them expects no 剛性率 on a page whose
    // title is Y方向の剛性率（雑壁考慮）.
    bool Has(const QString& t) const { return Text(t) != nullptr; }
    // The texts of the row that starts with label (the first such row).
    QStringList Row(const QString& label, int count) const {
        // The cut goes by count and doesn't stop at the end of the table row. Tests use this to
        // prove a cell blank: they ask for one text more than the row should hold and expect the
        // next storey's label there. An unknown label gives an empty list.
        const QStringList t = Texts();
        const auto at = t.indexOf(label);
        return at < 0 ? QStringList() : t.mid(at + 1, count);
    }
    // Columns of the vertical rules, in drawing order.
    std::vector<int> Verticals() const {
        // A line counts as vertical when both ends share the same x. The offset from the left
        // margin is divided by the character width Tw as integers, so a rule between two columns
        // is reported as the lower one.
        std::vector<int> v;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
            if (r.Points[0].x() == r.Points[1].x()) v.push_back((r.Points[0].x() - form->PrnLeft) / Tw);
        return v;
    }

    // The size found by SetUp, kept for TearDown.
    decltype(nFontSize) fontSize{};
};

// Passes when run throws EInOutError with a message that opens with the "could not read the file"
// sentence and names the expected work file. An exception of another type isn't caught here and
// goes on to the test framework as a failure.
void ExpectReadError(const std::function<void()>& run, int fileNo) {
    try {
        run();
        ADD_FAILURE() << "no error for W" << fileNo;
    } catch (const kv::EInOutError& e) {
        const QString m = kv::TIOResult::From(e).Message();
        EXPECT_TRUE(m.startsWith(QStringLiteral("入出力エラー: ファイルを読み込めませんでした。"))) << m.toStdString();
        EXPECT_TRUE(m.contains(WorkFileName(fileNo))) << m.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Job 52
// ---------------------------------------------------------------------------

TStoryRows ShareRows(int rows) {
    // Values for the two directions, X in 9 to 11 and Y in 12 to 14. The wall share is stored as a
    // fraction and the column share is its complement: 0.35 prints as 35 for the walls and 65 for
    // the columns.
    TStoryRows t(static_cast<size_t>(rows));
    for (int s = 0; s < rows; ++s) {
        auto& r = t[static_cast<size_t>(s)];
        // The storey number is added so that the column force differs from row to row.
        r[9] = 1234.4f + s;   // columns X
        r[10] = 567.6f;       // walls and braces X
        r[11] = 0.35f;        // their share X
        r[12] = 800.0f;
        r[13] = 200.0f;
        r[14] = 0.2f;
    }
    return t;
}

// Both special floor classes keep their rows in this table, unlike the basement in the quantity
// table. There are four rows in the file for three storeys, one per floor.
TEST_F(StoryChapterTest, ShearShareRowsOfEveryStoreyWithTheirShares) {
    KaiKind[0][kKaiKindFloor] = 0; // a basement
    KaiKind[2][kKaiKindFloor] = 2; // a penthouse
    WriteStoryRows(kW7ShearShare, ShareRows(4), 31);
    EXPECT_EQ(Run(&TPrintForm::PageOutShearShare), 1);
    EXPECT_TRUE(Has(QStringLiteral("  地震荷重時のせん断力分担率の集計表")));
    const auto* unit = Text(QStringLiteral("単位：kN.  ( )内は分担率：%"));
    ASSERT_NE(unit, nullptr);
    EXPECT_DOUBLE_EQ(Col(unit), 39);
    for (const QString& label : {QStringLiteral("Z3"), QStringLiteral("Z2"), QStringLiteral("Z1")})
        EXPECT_TRUE(Has(label)) << label.toStdString();
    // Forces are rounded here, not cut: 567.6 prints as 568. The quantity table cuts its figures
    // instead.
    EXPECT_EQ(Row(QStringLiteral("Z1"), 4),
              (QStringList{QStringLiteral("    1234 ( 65)"), QStringLiteral("     568 ( 35)"),
                           QStringLiteral("     800 ( 80)"), QStringLiteral("     200 ( 20)")}));
    // From the top storey down.
    const QStringList t = Texts();
    EXPECT_LT(t.indexOf(QStringLiteral("Z3")), t.indexOf(QStringLiteral("Z1")));
    const auto* z1 = Text(QStringLiteral("Z1"));
    const auto& recs = canvas->RecordsOf(kv::TDrawOp::Text);
    // Index i is found in the text list and used on the text records, which works because both are
    // in drawing order.
    const auto i = static_cast<size_t>(t.indexOf(QStringLiteral("Z1")));
    EXPECT_DOUBLE_EQ(Col(z1), 4);
    EXPECT_DOUBLE_EQ(Col(&recs[i + 1]), 10);
    EXPECT_DOUBLE_EQ(Col(&recs[i + 2]), 24);
    EXPECT_DOUBLE_EQ(Col(&recs[i + 3]), 38);
    EXPECT_DOUBLE_EQ(Col(&recs[i + 4]), 52);
    // The outer rules of the label and of the X and Y halves come first (3, 10, 38, 66), then the
    // rules that split each half (24, 52).
    EXPECT_EQ(Verticals(), (std::vector<int>{3, 10, 38, 66, 24, 52}));
}

// Checks a table that runs over several pages: the chapter title stands on the first page only,
// the column heads on each page, and no storey is lost or printed twice at a break.
TEST_F(StoryChapterTest, ShearShareRowsThatDoNotFitGoOnUnderTheHeadsAgain) {
    std::vector<float> heights(51, 3000.0f);
    kvtest::SetFloors(heights); // 50 storeys
    WriteStoryRows(kW7ShearShare, ShareRows(51), 31);
    nFontSize = 14;
    const auto pages = RunPages(&TPrintForm::PageOutShearShare);
    ASSERT_GE(pages.size(), 2u);
    int rows = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].count(QStringLiteral("  地震荷重時のせん断力分担率の集計表")), p == 0 ? 1 : 0);
        // The head occurs once for X and once for Y, so 2 per page.
        EXPECT_EQ(pages[p].count(QStringLiteral("壁・ﾌﾞﾚｰｽ")), 2) << p;
        for (const QString& t : pages[p])
            if (t.startsWith(QLatin1Char('Z'))) ++rows;
    }
    // 51 floors make 50 storeys. Counting texts that begin with Z works because no other text in
    // the chapter does.
    EXPECT_EQ(rows, 50);
    // The second page goes on with the storey after the last one of the first.
    const QString last = pages[0].filter(QRegularExpression(QStringLiteral("^Z\\d+$"))).last();
    // Rows run from the top down, so the next page must begin one number lower: after Z20 comes
    // Z19. The pattern keeps just the bare storey labels.
    const QString next = pages[1].filter(QRegularExpression(QStringLiteral("^Z\\d+$"))).first();
    EXPECT_EQ(last.mid(1).toInt() - 1, next.mid(1).toInt());
}

// ---------------------------------------------------------------------------
// Job 81
// ---------------------------------------------------------------------------

TStoryRows QuantityRows() {
    // Three storeys need four rows because the denominator D of storey s takes values 2 and 4 from
    // row s + 1, while the areas, the formulas and value 14 come from row s. The fourth row thus
    // serves the D of the top storey.
    TStoryRows t(4);
    for (auto& r : t) {
        r[2] = 1.0f;
        r[4] = 1000.0f;
        r[5] = 1234.9f;  // Ac
        r[6] = 300.7f;   // Aw X
        r[7] = 40.2f;    // Aw' X
        r[8] = 500.0f;   // Aw Y
        r[9] = 60.0f;
        r[10] = 400400.0f; // formula 1 X (N)
        r[11] = 250000.0f; // formula 2 X
        r[12] = 600000.0f;
        r[13] = 350000.0f;
        // 0 means that no factor is given: α is then 1 and its cell is left out.
        r[14] = 0.0f;
    }
    return t;
}

// One storey of each special kind: the basement gets no row, the steel storey a label without
// figures, and the SRC storey the full set of cells with its α.
TEST_F(StoryChapterTest, QuantityRowsOfConcreteAndSteelStoreys) {
    KaiKind[0] = {0, 1}; // basement
    KaiKind[1] = {1, 0}; // steel
    KaiKind[2] = {1, 2}; // SRC
    TStoryRows t = QuantityRows();
    // α is the reciprocal of this value: 1 / 0.8 = 1.25. Row 2 is storey Z3 itself.
    t[2][14] = 0.8f; // α 1.25, and D times 0.8
    // Row 3 is the row above Z3, so this doubles the D of Z3, not that of another storey.
    t[3][2] = 2.0f;
    WriteStoryRows(kW6StoryArea, t);
    EXPECT_EQ(Run(&TPrintForm::PageOutQuantity), 1);
    EXPECT_TRUE(Has(QStringLiteral("①式：2.5αAw+0.7(1.0)αAc+0.7αAw'  ②式：1.8(2.0)αAw+1.8(2.0)αAc")));
    EXPECT_TRUE(Has(QStringLiteral("X方向   Aw, Ac, Aw' (x100mm2)")));
    EXPECT_EQ(Texts().count(QStringLiteral("Z1")), 0); // the basement
    // Once in the X table and once in the Y table.
    EXPECT_EQ(Texts().count(QStringLiteral("Z2")), 2);
    // The steel storey: the label and "S" only.
    EXPECT_EQ(Row(QStringLiteral("Z2"), 2),
              (QStringList{QStringLiteral("S"), QStringLiteral("Y方向   Aw, Ac, Aw' (x100mm2)")}));
    // The SRC storey: α 1.25 times the formulas; D = 2 x 1000 x 1.0 x 0.8.
    EXPECT_EQ(Row(QStringLiteral("Z3"), 9),
              (QStringList{QStringLiteral("SRC"), QStringLiteral("    1234"), QStringLiteral("     300"),
                           QStringLiteral("      40"), QStringLiteral("     500"), QStringLiteral("     312"),
                           QStringLiteral(" 1.250"), QStringLiteral("   0.250"), QStringLiteral("   0.156")}));
    const auto& recs = canvas->RecordsOf(kv::TDrawOp::Text);
    const auto z3 = static_cast<size_t>(Texts().indexOf(QStringLiteral("Z3")));
    const double cols[10] = {4, 10, 13, 22, 31, 41, 50, 59, 68, 82};
    for (size_t k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(Col(&recs[z3 + k]), cols[k]) << k;
    const std::vector<int> v = Verticals();
    ASSERT_GE(v.size(), 11u);
    // Just the first eleven rules are compared, as the Y table adds its own after them.
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 11),
              (std::vector<int>{3, 9, 13, 22, 31, 40, 50, 59, 66, 80, 94}));
}

// Two ways to lose cells: without α one cell falls away, and with D = 0 both ratios do. The
// figures are cut and turned from N to kN: 400400 gives 400, and 400.4 / 1000 gives the ratio
// 0.400.
TEST_F(StoryChapterTest, QuantityWithoutTheFactorOrTheDenominator) {
    TStoryRows t = QuantityRows();
    // Storey Z2 has s = 1, so its D reads row 2, which is the row that holds the areas of Z3.
    t[2][4] = 0.0f; // D of storey Z2 is 0
    WriteStoryRows(kW6StoryArea, t);
    EXPECT_EQ(Run(&TPrintForm::PageOutQuantity), 1);
    // T[s][14] = 0: α 1, no α cell; D = 1 x 1000 x 1.0.
    EXPECT_EQ(Row(QStringLiteral("Z3"), 8),
              (QStringList{QStringLiteral("RC"), QStringLiteral("    1234"), QStringLiteral("     300"),
                           QStringLiteral("      40"), QStringLiteral("     400"), QStringLiteral("     250"),
                           QStringLiteral("   0.400"), QStringLiteral("   0.250")}));
    // D = 0: both ratio cells blank, the next row follows at once.
    EXPECT_EQ(Row(QStringLiteral("Z2"), 7).last(), QStringLiteral("Z1"));
    for (const QString& s : Texts()) {
        EXPECT_FALSE(s.contains(QStringLiteral("inf")) || s.contains(QStringLiteral("nan"))) << s.toStdString();
    }

    // Qi entered: no ratio columns at all.
    GlobalOpt[kOptSeismicForce] = 1;
    NewPage();
    // Back to the X table; otherwise the writer would go on from where the first call left it.
    form->JobID = 0;
    Run(&TPrintForm::PageOutQuantity);
    EXPECT_EQ(Row(QStringLiteral("Z3"), 7).last(), QStringLiteral("Z2"));
}

// In the standardized report the route decides per direction: 5 for X gives one sentence in place
// of the table, 4 for Y gives the table.
TEST_F(StoryChapterTest, QuantityInTheStandardizedReport) {
    bPrnStandard = true;
    WriteStoryRows(kW6StoryArea, QuantityRows());
    // The normal flag of job 81. With 0, as further down, the section 8.1 and both tables fall
    // away.
    form->nPrnJob[81][0] = 1;
    GlobalOpt[kOptRouteX] = 5; // route 2-3
    GlobalOpt[kOptRouteY] = 4;
    EXPECT_EQ(Run(&TPrintForm::PageOutQuantity), 1);
    EXPECT_TRUE(Has(QStringLiteral("8 壁量・柱量")));
    EXPECT_TRUE(Has(QStringLiteral("8.1 壁量・柱量")));
    const auto* x = Text(QStringLiteral("X方向 : 該当するデータが存在しない"));
    ASSERT_NE(x, nullptr);
    EXPECT_DOUBLE_EQ(Col(x), 6);
    EXPECT_TRUE(Has(QStringLiteral("Y方向   Aw, Ac, Aw' (x100mm2)")));
    EXPECT_EQ(Texts().count(QStringLiteral("Z3")), 1);

    // Without the job's normal flag: the title and the sentence only.
    form->nPrnJob[81][0] = 0;
    NewPage();
    form->JobID = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutQuantity), 1);
    // Comparing the whole list also shows that the 8.1 heading isn't printed.
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("8 壁量・柱量"), QStringLiteral("該当するデータが存在しない")}));
}

// The Y table is kept together: when too little room is left the writer returns -1 with JobID 1,
// and the next call starts at the Y table. The formula line is repeated there, the chapter title
// isn't.
TEST_F(StoryChapterTest, QuantityYTableOnTheNextPageUnderTheFormulaLine) {
    WriteStoryRows(kW6StoryArea, QuantityRows());
    // Room for the X table but not for nF + 3 lines after it.
    y0 = form->PrnBottom - 12 * L;
    EXPECT_EQ(Run(&TPrintForm::PageOutQuantity), -1);
    EXPECT_EQ(form->JobID, 1);
    EXPECT_FALSE(Has(QStringLiteral("Y方向   Aw, Ac, Aw' (x100mm2)")));
    NewPage();
    EXPECT_EQ(Run(&TPrintForm::PageOutQuantity), 1);
    const QStringList t = Texts();
    ASSERT_GE(t.size(), 2);
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("①式：")));
    EXPECT_EQ(t[1], QStringLiteral("Y方向   Aw, Ac, Aw' (x100mm2)"));
    EXPECT_FALSE(t.contains(QStringLiteral("  壁量・柱量の集計結果")));
}

// ---------------------------------------------------------------------------
// W9
// ---------------------------------------------------------------------------

// Eccentricity and drift blocks whose values tell set, case and storey
// apart: value k of the block of (set, case, storey s) is
// 1000 set + 100 case + 10 s + k, with the ratios below 1.
TStoryChecks StoryChecks(int n, bool twin) {
    TStoryChecks w;
    w.Twin = twin;
    for (int set = 0; set < 2; ++set)
        for (int c = 0; c < 2; ++c) {
            w.Ecc[set][c].resize(static_cast<size_t>(n));
            w.Drift[set][c].resize(static_cast<size_t>(n));
            for (int s = 0; s < n; ++s) {
                auto& e = w.Ecc[set][c][static_cast<size_t>(s)];
                auto& d = w.Drift[set][c][static_cast<size_t>(s)];
                for (int k = 0; k < 16; ++k) e[static_cast<size_t>(k)] = float(1000 * set + 100 * c + 10 * s + k);
                // From here the pattern is overwritten by ratios. Set 0, case 1, storey 1 gives
                // 0.2 + 0.01 = 0.210, and set 1, case 0, storey 0 gives 0.300.
                e[10] = 0.1f * (1 + 2 * set + c) + 0.01f * s; // Rex
                // Rey, followed by Fe of X (1.0) and Fe of Y (1.25). The two Fe differ so that a
                // test can tell X rows from Y rows.
                e[11] = 0.2f;
                e[12] = 1.0f;
                e[13] = 1.25f;
                d[0] = 350.0f;                        // storey height (cm)
                d[1] = 0.5f + s;                      // drift X (cm)
                d[2] = 700.0f + s;                    // rs X
                d[3] = 650.0f + 100 * set + 10 * c;   // mean rs X
                d[4] = 1.077f;                        // Rs X
                d[5] = 1.0f;                          // Fs X
                d[6] = 1.0f / 300.0f;                 // drift angle X
                // Values 7 to 12 repeat 1 to 6 for Y: drift, rs, mean rs, Rs, Fs and drift angle.
                // The drift of 0.25 cm prints as 2.5 mm.
                d[7] = 0.25f;
                d[8] = 1400.0f;
                d[9] = 1300.0f;
                d[10] = 0.5f;
                d[11] = 1.25f;
                d[12] = 1.0f / 150.0f;
            }
        }
    return w;
}

// ---------------------------------------------------------------------------
// Job 83
// ---------------------------------------------------------------------------

TEST_F(StoryChapterTest, DriftAnglesAgainstTheLimit) {
    // Each angle is written into the file, printed and compared with the 1/200 limit. The value
    // prints as the reciprocal, and the sign between the two fractions turns to > when the angle
    // is above the limit.
    struct TCase {
        float Angle;
        const char* Text; // nullptr: the cell stays blank (0.00001 or less)
    };
    const TCase cases[] = {{1.0f / 300.0f, "1/  300 < 1/200"},
                           {1.0f / 150.0f, "1/  150 > 1/200"},
                           // Just above the blank limit: beyond five digits.
                           {1.000005e-5f, "1/99999 < 1/200"},
                           {1.0f / 200000.0f, nullptr},
                           {1.0f / 1234.4f, "1/ 1234 < 1/200"},
                           {0.00001f, nullptr},
                           {0.0f, nullptr}};
    for (const TCase& c : cases) {
        TStoryChecks w = StoryChecks(3, false);
        // The drift chapter takes case 0 of set 0, and value 6 is the X angle. The Y angle, value
        // 12, stays 1/150 in each pass.
        for (auto& b : w.Drift[0][0]) b[6] = c.Angle;
        WriteW9(w);
        NewPage();
        form->JobID = form->PrnDone = 0;
        EXPECT_EQ(Run(&TPrintForm::PageOutDrift), 1);
        const auto* title = Text(QStringLiteral("X方向の層間変形角"));
        ASSERT_NE(title, nullptr);
        const QStringList t = Texts();
        const auto z3 = t.indexOf(QStringLiteral("Z3"));
        ASSERT_GE(z3, 0);
        // Height 3500 mm and h x δ on the first row with " mm".
        EXPECT_EQ(t.value(z3 + 1), QStringLiteral("   3500 mm"));
        // The drift is the height times the angle: 3500 / 300 = 11.67 prints as 11.7 mm.
        EXPECT_EQ(t.value(z3 + 2), QString::asprintf("%8.1f", 3500.0 * c.Angle) + QStringLiteral(" mm"));
        if (c.Text) {
            EXPECT_EQ(t.value(z3 + 3), QString::fromUtf8(c.Text));
            EXPECT_DOUBLE_EQ(Col(&canvas->RecordsOf(kv::TDrawOp::Text)[static_cast<size_t>(z3 + 3)]), 37);
            // Later rows without the unit.
            EXPECT_EQ(t.value(z3 + 5), QStringLiteral("   3500"));
        } else {
            EXPECT_EQ(t.value(z3 + 3), QStringLiteral("Z2"));
        }
    }
    EXPECT_TRUE(Has(QStringLiteral("基準階高 : 層間変形角の分母の値")));
    // The last pass has an X angle of 0 and blank X cells, so this text can come only from the Y
    // table.
    EXPECT_TRUE(Has(QStringLiteral("1/  150 > 1/200"))); // the Y table
    EXPECT_EQ(Verticals(), (std::vector<int>{3, 9, 20, 34, 55, 3, 9, 20, 34, 55}));
}

// With minor walls present the drift titles say 雑壁無視, in keeping with the use of case 0. In the
// standardized report, route 2 of a concrete building replaces the X table by a note and leaves
// the Y table as it is.
TEST_F(StoryChapterTest, DriftTitlesAndTheNoteOfRoute1) {
    KaiKind[2][kKaiKindFloor] = 2; // a penthouse has no row
    form->TotalZwall = 3;
    WriteW9(StoryChecks(3, false));
    EXPECT_EQ(Run(&TPrintForm::PageOutDrift), 1);
    EXPECT_TRUE(Has(QStringLiteral("X方向の層間変形角（雑壁無視）")));
    EXPECT_FALSE(Has(QStringLiteral("Z3")));
    EXPECT_EQ(Texts().value(0), QStringLiteral("層間変形角")); // the normal report's heading

    bPrnStandard = true;
    form->nPrnJob[83][0] = 1;
    GlobalOpt[kOptRouteX] = 2; // route 1-2
    NewPage();
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutDrift), 1);
    EXPECT_TRUE(Has(QStringLiteral("X方向の層間変形角 : 該当するデータが存在しない (計算ルート1のため)")));
    EXPECT_TRUE(Has(QStringLiteral("Y方向の層間変形角（雑壁無視）")));
    // The direction that got just a note counts as done too.
    EXPECT_EQ(form->PrnDone, 2);
}

// Here JobID moves on to 1 for the Y table. Eccentricity and rigidity instead count the tables of
// a step in PrnDone and keep JobID for the step.
TEST_F(StoryChapterTest, DriftYTableStartsTheNextPageWhenTheXTableLeavesTooLittle) {
    WriteW9(StoryChecks(3, false));
    y0 = form->PrnBottom - 14 * L; // the X table fits, nF + 5 lines more do not
    EXPECT_EQ(Run(&TPrintForm::PageOutDrift), -1);
    EXPECT_EQ(form->JobID, 1);
    EXPECT_TRUE(Has(QStringLiteral("X方向の層間変形角")));
    EXPECT_FALSE(Has(QStringLiteral("Y方向の層間変形角")));
    NewPage();
    EXPECT_EQ(Run(&TPrintForm::PageOutDrift), 1);
    EXPECT_EQ(Texts().value(0), QStringLiteral("Y方向の層間変形角"));
    EXPECT_TRUE(Has(QStringLiteral("基準階高 : 層間変形角の分母の値")));
    EXPECT_FALSE(Has(QStringLiteral("X方向の層間変形角")));
}

// ---------------------------------------------------------------------------
// Jobs 85 and 87
// ---------------------------------------------------------------------------

TEST_F(StoryChapterTest, EccentricityWithoutWallsOrTwinIsOneStepOfTwoTables) {
    // With no minor walls and one set, case 1 alone is printed, without a suffix in the title and
    // without a heading for the rigid floor.
    WriteW9(StoryChecks(3, false));
    EXPECT_EQ(Run(&TPrintForm::PageOutEccentricity), 1);
    const QStringList t = Texts();
    EXPECT_EQ(t.filter(QStringLiteral("方向の偏心率")),
              (QStringList{QStringLiteral("X方向の偏心率"), QStringLiteral("Y方向の偏心率")}));
    EXPECT_FALSE(t.contains(QStringLiteral("剛床1に関するもの")));
    EXPECT_EQ(t.count(QStringLiteral("単位 mm")), 2);
    // Block (set 0, case 1) of storey Z2 (s = 1): gy 112, ly 114, ey 116, rex 118.
    EXPECT_EQ(Row(QStringLiteral("Z2"), 6),
              (QStringList{QStringLiteral("     1120"), QStringLiteral("     1140"), QStringLiteral("   1160"),
                           QStringLiteral("     1180"), QStringLiteral("  0.210"), QStringLiteral("  1.000")}));
    const auto& recs = canvas->RecordsOf(kv::TDrawOp::Text);
    const auto z2 = static_cast<size_t>(t.indexOf(QStringLiteral("Z2")));
    const double cols[7] = {4, 9, 19, 30, 38, 48, 56};
    for (size_t k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(Col(&recs[z2 + k]), cols[k]) << k;
    // The Y table: gx, lx, ex, rey, Rey, Fe of Y.
    const auto y = t.indexOf(QStringLiteral("Y方向の偏心率"));
    // The search starts at the Y title, since the same label already stands in the X table above.
    const auto z2y = t.indexOf(QStringLiteral("Z2"), y);
    EXPECT_EQ(t.mid(z2y + 1, 6),
              (QStringList{QStringLiteral("     1110"), QStringLiteral("     1130"), QStringLiteral("   1150"),
                           QStringLiteral("     1190"), QStringLiteral("  0.200"), QStringLiteral("  1.250")}));
    EXPECT_TRUE(t.mid(y, 8).contains(QStringLiteral("Rey")));
    const std::vector<int> v = Verticals();
    ASSERT_GE(v.size(), 8u);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 8),
              (std::vector<int>{3, 9, 19, 29, 38, 48, 56, 64}));
}

// The steps run set by set, the walls considered first and then ignored. With route 2 for Y, the Y
// table falls away from the ignored step only, so each set has three tables, six in all.
TEST_F(StoryChapterTest, AllFourStepsWithWallsAndTwinTowers) {
    form->TotalZwall = 2;
    GlobalOpt[kOptRouteY] = 2; // Y not applicable to a concrete building
    WriteW9(StoryChecks(3, true));
    EXPECT_EQ(ReadHenshin(), 1);
    // Several pages may be needed: collect them.
    const auto pages = RunPages(&TPrintForm::PageOutEccentricity);
    QStringList all;
    for (const auto& p : pages) all << p;
    EXPECT_EQ(all.filter(QStringLiteral("方向の偏心率")),
              (QStringList{QStringLiteral("X方向の偏心率（雑壁考慮）"), QStringLiteral("Y方向の偏心率（雑壁考慮）"),
                           QStringLiteral("X方向の偏心率（雑壁無視）"), QStringLiteral("X方向の偏心率（雑壁考慮）"),
                           QStringLiteral("Y方向の偏心率（雑壁考慮）"), QStringLiteral("X方向の偏心率（雑壁無視）")}));
    EXPECT_LT(all.indexOf(QStringLiteral("剛床1に関するもの")), all.indexOf(QStringLiteral("X方向の偏心率（雑壁考慮）")));
    EXPECT_EQ(all.count(QStringLiteral("剛床2に関するもの")), 1);
    // Rex of storey Z1 (s = 0) in the X tables: set 0 considered (0.2),
    // ignored (0.1), set 1 considered (0.4), ignored (0.3).
    QStringList rex;
    // A row is a label, four lengths, the ratio and Fe. Requiring 1.000 six texts on keeps the X
    // rows, because Fe of Y is 1.250. The && also keeps all[i + 5] in range, as value() gives an
    // empty string past the end.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i] == QStringLiteral("Z1") && all.value(i + 6) == QStringLiteral("  1.000")) rex << all[i + 5];
    EXPECT_EQ(rex, (QStringList{QStringLiteral("  0.200"), QStringLiteral("  0.100"), QStringLiteral("  0.400"),
                                QStringLiteral("  0.300")}));
}

// A page break inside a step: JobID stays at step 0 and PrnDone at 1 remembers that the X table is
// out. The second call prints the Y table first and then goes on to the step with the walls
// ignored.
TEST_F(StoryChapterTest, StepsGoOnWithTheYTableOfTheSameStep) {
    form->TotalZwall = 1;
    WriteW9(StoryChecks(3, false));
    y0 = form->PrnBottom - 14 * L; // the X table fits, nF + 5 lines more do not
    EXPECT_EQ(Run(&TPrintForm::PageOutRigidity), -1);
    EXPECT_EQ(form->JobID, 0);
    EXPECT_EQ(form->PrnDone, 1);
    EXPECT_TRUE(Has(QStringLiteral("X方向の剛性率（雑壁考慮）")));
    NewPage();
    const int r = Run(&TPrintForm::PageOutRigidity);
    EXPECT_EQ(Texts().value(0), QStringLiteral("Y方向の剛性率（雑壁考慮）"));
    // The chapter heading isn't repeated on the second page.
    EXPECT_FALSE(Has(QStringLiteral("剛性率")));
    // Step 1 follows on the same page when it fits.
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(Has(QStringLiteral("X方向の剛性率（雑壁無視）")));
    EXPECT_TRUE(Has(QStringLiteral("Y方向の剛性率（雑壁無視）")));
}

// The mean rs belongs to the whole table, so it is printed on the top row alone: Z3 has six cells
// and Z2 five. The units follow the same rule. The drift of Z3 (s = 2) is 2.5 cm and prints as
// 25.0 mm.
TEST_F(StoryChapterTest, RigidityRowsAndTheirFormats) {
    WriteW9(StoryChecks(3, false));
    EXPECT_EQ(Run(&TPrintForm::PageOutRigidity), 1);
    EXPECT_TRUE(Has(QStringLiteral("剛性率計算時の層間変形角 : 上下階の剛心位置の変位差からもとめる")));
    const QStringList t = Texts();
    // Set 0, case 1: mean rs 660 on the first row only.
    EXPECT_EQ(Row(QStringLiteral("Z3"), 6),
              (QStringList{QStringLiteral("   3500 mm"), QStringLiteral("    25.0 mm"), QStringLiteral("    702.0"),
                           QStringLiteral("    660.0"), QStringLiteral("  1.077"), QStringLiteral("  1.000")}));
    EXPECT_EQ(Row(QStringLiteral("Z2"), 5),
              (QStringList{QStringLiteral("   3500"), QStringLiteral("    15.0"), QStringLiteral("    701.0"),
                           QStringLiteral("  1.077"), QStringLiteral("  1.000")}));
    const auto& recs = canvas->RecordsOf(kv::TDrawOp::Text);
    const auto z3 = static_cast<size_t>(t.indexOf(QStringLiteral("Z3")));
    const double cols[7] = {4, 9, 20, 32, 42, 52, 60};
    for (size_t k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(Col(&recs[z3 + k]), cols[k]) << k;
    // Y: rs 1400, mean 1300, Rs 0.5, Fs 1.25.
    const auto y = t.indexOf(QStringLiteral("Y方向の剛性率"));
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("Z3"), y) + 1, 6),
              (QStringList{QStringLiteral("   3500 mm"), QStringLiteral("     2.5 mm"), QStringLiteral("   1400.0"),
                           QStringLiteral("   1300.0"), QStringLiteral("  0.500"), QStringLiteral("  1.250")}));
    // The bar over the mean: a short rule from column 46 to 48.
    bool bar = false;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
        if (r.Points[0].x() == form->PrnLeft + 46 * Tw && r.Points[1].x() == form->PrnLeft + 48 * Tw) bar = true;
    EXPECT_TRUE(bar);

    // Drift mode 0: dashes for the height and the drift.
    GlobalOpt[kOptDriftMethod] = 0;
    NewPage();
    form->JobID = form->PrnDone = 0;
    Run(&TPrintForm::PageOutRigidity);
    EXPECT_EQ(Row(QStringLiteral("Z3"), 2), (QStringList{QStringLiteral("   -"), QStringLiteral("    -")}));
}

// Route 1-2 of a steel building treats the two chapters differently: eccentricity still prints its
// X table, while rigidity gives the note. Y on route 3 has its rigidity table.
TEST_F(StoryChapterTest, SteelRoute12InXShowsEccentricityButNotRigidity) {
    bPrnStandard = true;
    nOptA = 0;
    GlobalOpt[kOptRouteX] = 2;
    GlobalOpt[kOptRouteY] = 3;
    form->nPrnJob[85][0] = form->nPrnJob[87][0] = 1;
    WriteW9(StoryChecks(3, false));
    EXPECT_EQ(Run(&TPrintForm::PageOutEccentricity), 1);
    EXPECT_TRUE(Has(QStringLiteral("X方向の偏心率")));
    EXPECT_TRUE(Has(QStringLiteral("10.1 偏心率")));
    EXPECT_TRUE(Has(QStringLiteral("10 偏心率・剛性率")));
    NewPage();
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Run(&TPrintForm::PageOutRigidity), 1);
    EXPECT_TRUE(Has(QStringLiteral("X方向の剛性率 : 該当するデータが存在しない (計算ルート1のため)")));
    EXPECT_TRUE(Has(QStringLiteral("Y方向の剛性率")));

    // Route 1-1 of steel: the eccentricity note.
    GlobalOpt[kOptRouteX] = 1;
    NewPage();
    form->JobID = form->PrnDone = 0;
    Run(&TPrintForm::PageOutEccentricity);
    EXPECT_TRUE(Has(QStringLiteral("X方向の偏心率 : 該当するデータが存在しない (計算ルート1または1-1のため)")));
}

// Without the normal flag each chapter ends with one sentence whose reason depends on the job and
// the building: for job 85 a concrete building names route 1, a steel one route 1-1.
TEST_F(StoryChapterTest, StandardizedFirstLinesWithoutTheNormalFlag) {
    struct TCase {
        int Job;
        int OptA;
        TWriter Writer;
        const char* Line;
    };
    const TCase cases[] = {
        {85, 1, &TPrintForm::PageOutEccentricity, "該当するデータが存在しない (計算ルート1のため)"},
        {85, 0, &TPrintForm::PageOutEccentricity, "該当するデータが存在しない (計算ルート1-1のため)"},
        {83, 1, &TPrintForm::PageOutDrift, "該当するデータが存在しない (計算ルート1のため)"},
        {87, 1, &TPrintForm::PageOutRigidity, "該当するデータが存在しない (計算ルート1のため)"},
    };
    bPrnStandard = true;
    // Since reading an absent W9 raises an error, the test also proves that the writers reach
    // their sentence before they open it.
    QFile::remove(WorkFileName(kW9StoryCheck)); // nothing is read
    for (const TCase& c : cases) {
        nOptA = static_cast<int16_t>(c.OptA);
        form->nPrnJob[c.Job][0] = 0;
        NewPage();
        form->JobID = form->PrnDone = 0;
        EXPECT_EQ(Run(c.Writer), 1) << c.Job;
        const auto* line = Text(QString::fromUtf8(c.Line));
        ASSERT_NE(line, nullptr) << c.Job << " " << Texts().join('|').toStdString();
        EXPECT_DOUBLE_EQ(Col(line), 6);
        EXPECT_EQ(Texts().last(), QString::fromUtf8(c.Line));
    }
}

// ---------------------------------------------------------------------------
// Bad input
// ---------------------------------------------------------------------------

TEST_F(StoryChapterTest, MissingOrShortFilesAreInputErrors) {
    // Gives a closure for ExpectReadError. The writer is captured by value because the closure is
    // used after this call has returned. Each run resets the page and both counters, so a read
    // that broke off in the run before can't shift the start of this one.
    auto run = [&](TWriter w) {
        return [this, w] {
            NewPage();
            form->JobID = form->PrnDone = 0;
            Run(w);
        };
    };
    QFile::remove(WorkFileName(kW7ShearShare));
    ExpectReadError(run(&TPrintForm::PageOutShearShare), kW7ShearShare);
    // 3 x 16 = 48 values, where a full file for four floors has 124.
    WriteStoryRows(kW7ShearShare, ShareRows(3), 16); // one row short
    ExpectReadError(run(&TPrintForm::PageOutShearShare), kW7ShearShare);

    QFile::remove(WorkFileName(kW6StoryArea));
    ExpectReadError(run(&TPrintForm::PageOutQuantity), kW6StoryArea);
    // Zero rows will do, as the length is what matters: 3 x 16 = 48 values instead of 4 x 16 = 64.
    WriteStoryRows(kW6StoryArea, TStoryRows(3));
    ExpectReadError(run(&TPrintForm::PageOutQuantity), kW6StoryArea);

    QFile::remove(WorkFileName(kW9StoryCheck));
    for (TWriter w : {&TPrintForm::PageOutDrift, &TPrintForm::PageOutEccentricity, &TPrintForm::PageOutRigidity})
        ExpectReadError(run(w), kW9StoryCheck);
    // Two storeys where three are expected.
    WriteW9(StoryChecks(2, false));
    for (TWriter w : {&TPrintForm::PageOutDrift, &TPrintForm::PageOutEccentricity, &TPrintForm::PageOutRigidity})
        ExpectReadError(run(w), kW9StoryCheck);
    // A twin flag without the second set.
    WriteW9(StoryChecks(3, true), true);
    for (TWriter w : {&TPrintForm::PageOutDrift, &TPrintForm::PageOutEccentricity, &TPrintForm::PageOutRigidity})
        ExpectReadError(run(w), kW9StoryCheck);
}

} // namespace
