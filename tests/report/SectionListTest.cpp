// The floor-by-floor lists of the report: the list driver (headings, column
// heads, floors, resume over pages), the column and girder section lists in
// table and block form, the column rotations and the spring lists, drawn on
// a recording canvas from small buildings written to their floor files.
#include "common/ListEntry.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "report/SectionList.h"
#include "PageFixture.h"
#include "support/Fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

using namespace kv6;

namespace {

// Fixture for the lists of jobs 4, 6, 7, 37 and 38. A test fills the in-memory floor, writes it
// with SaveFloor or SaveAllFloors, sets the row counts in form->PrnKaiWrk and calls Driver, which
// loads floors back from their files. A change made after saving is therefore not seen by Driver.
// The counts are indexed by floor, then by list: 0 columns, 1 girders, 8 support springs, 9 end
// springs, 11 column rotations.
class SectionListTest : public kvtest::ReportPageTest {
protected:
    // The model is reset before spans and floors are set, and the form must exist before its job
    // table is filled. Table form is the default here; block tests switch bShapeList on
    // themselves. The row counts are left to the tests, so a test that sets none gets a list
    // without rows.
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000, 6000}, {5000}); // X1..X3, Y1..Y2
        kvtest::SetFloors({0, 3500, 3500});     // Z1..Z3, top floor 2
        bPrnStandard = false;
        bShapeList = false;
        for (int i = 96; i <= 99; ++i) MatOpt[static_cast<std::size_t>(i)] = 0;
        PageIndexList.clear();
        MakeForm();
        for (int j : {4, 6, 7, 37, 38}) form->nPrnJob[static_cast<std::size_t>(j)] = {1, 1};
        NewPage();
    }
    // These settings are globals that outlive the test. bShapeList goes back to true although
    // SetUp sets it to false, so a test outside this fixture does not inherit table form.
    void TearDown() override {
        bShapeList = true;
        bPrnStandard = false;
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    // Returns 1 when the job has ended and -1 when the page is full and the job goes on. After -1,
    // form->JobID holds the floor and form->PrnDone the rows of it already printed; the next call
    // resumes from these two. y0 is moved to below what was drawn.
    int Driver(int job) { return PageOutSectionList(*form, job, *canvas, form->PrnLeft, y0, L, Th, Tw); }
    // Pages of a job until it ends (at most 40): the texts of each page.
    std::vector<QStringList> Pages(int job) {
        return PagesOf(40, [&] { return Driver(job); });
    }
    std::vector<kv::TDrawRecord> Ellipses() const { return canvas->RecordsOf(kv::TDrawOp::Ellipse); }

};

// The ColumnList / BeamList row of name-list entry `entry`.
std::array<int16_t, 55>& ColSec(int entry) {
    // A name-list entry is text such as "C1;1": the number after the semicolon is the row in
    // ColumnList. The position in ColumnName need not equal that row, so tests go through this
    // lookup. The reference points at the global row itself, and the entry must carry a valid
    // number, since nothing is range-checked here.
    return ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[entry]))];
}
std::array<int16_t, 45>& BeamSec(int entry) {
    return BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[entry]))];
}

// A rectangular RC column of 600 x 600 with 4 + 4 D25 and 2-D13@100 hoops.
int AddRcColumn(const QString& name) {
    // Kind 0 and shape 0 make a rectangular RC section, sized in whole millimetres. Items 10 and
    // 11 are the X and Y bar counts at the column head, 13 and 14 those at the foot. Callers get
    // the name-list position and pass it to ColSec to change single items.
    const int e = kvtest::AddColumnSection(name, 0, 0, 600, 600);
    auto& s = ColSec(e);
    s[8] = 5;  // D25
    s[9] = 1;  // D13
    s[10] = s[11] = s[13] = s[14] = 4;
    // Hoop items pack legs and pitch as legs * 1000 + pitch: 2100 is 2 legs at 100, printed as
    // 2-D13@100, and 4100 is 4 legs at 100. Item 16 is for X, item 17 for Y.
    s[16] = s[17] = 2100;
    return e;
}

// ---------------------------------------------------------------------------
// Driver
// ---------------------------------------------------------------------------

TEST_F(SectionListTest, EmptyListsPrintHeadingAndHeadsOnly) {
    // The floor files exist, but the row counts stay zero, so the driver has no floor to walk and
    // ends the job on its first page.
    kvtest::SaveAllFloors();
    struct Case {
        int job;
        const char* heading;
        std::vector<std::pair<int, const char*>> heads;
    };
    // The number beside a head is its text column counted from the left margin, as Col returns it.
    // The rows below start at or near these columns, so a moved head usually means a moved row
    // item in the tests further down.
    const Case cases[] = {
        {4, "  柱主軸の回転角", {{4, "階"}, {9, "通り-軸"}, {19, "柱主軸の回転角(゜)"}}},
        {6, "  柱リスト", {{4, "階"}, {9, "符号"}, {21, "種別"}, {27, "形状"}, {37, "断面寸法"}}},
        {7, "  大梁リスト", {{4, "階"}, {9, "符号"}, {21, "種別"}, {27, "断面寸法"}}},
        {37, "支点条件", {{4, "階"}, {9, "軸  - 軸"}, {21, "バネの種類"}, {33, "バネの剛性(1E+7N/mmまたは1E+6N･m/rad)"}}},
        {38,
         "部材接合個別入力条件",
         {{4, "階"}, {9, "部材"}, {15, "通り-軸"}, {25, "X方向に関する位置と剛性"}, {51, "Y方向に関する位置と剛性(1E+6N･m/rad)"}}},
    };
    for (const Case& c : cases) {
        NewPage();
        // The heading belongs to the start of a job. Resume fields left over from the case before
        // would make the driver treat this page as a continuation and leave the heading out.
        form->JobID = form->PrnDone = 0;
        EXPECT_EQ(Driver(c.job), 1) << c.job;
        EXPECT_NE(Text(QString::fromUtf8(c.heading)), nullptr) << c.job;
        for (auto [column, head] : c.heads) EXPECT_EQ(Col(QString::fromUtf8(head)), column) << c.job << head;
        // The heads stand two text heights below the heading.
        EXPECT_EQ(YOf(QString::fromUtf8(c.heads[0].second)), YOf(QString::fromUtf8(c.heading)) + 4 * Th) << c.job;
        // Nothing but heading and heads: no floor was loaded.
        EXPECT_EQ(canvas->Texts().size(), c.heads.size() + 1) << c.job;
    }
    // The standardized report numbers the chapter headings into the contents.
    bPrnStandard = true;
    // In standardized form two headings are drawn, chapter and section, and both go into
    // PageIndexList, indented by level. The section line carries a number after its semicolon, the
    // chapter line does not.
    NewPage();
    EXPECT_EQ(Driver(6), 1);
    EXPECT_NE(Text(QStringLiteral("1.4 断面リスト")), nullptr);
    EXPECT_NE(Text(QStringLiteral("1.4.1 断面リスト")), nullptr);
    EXPECT_TRUE(PageIndexList.contains(QStringLiteral("    1.4.1 断面リスト;1")));
    EXPECT_TRUE(PageIndexList.contains(QStringLiteral("  1.4 断面リスト")));
}

TEST_F(SectionListTest, StandardizedSpringJobsWithoutDataSaySo) {
    bPrnStandard = true;
    const std::pair<int, const char*> cases[] = {{37, "支点バネのデータは存在しない"},
                                                 {38, "部材端の回転バネのデータは存在しない"}};
    for (auto [job, sentence] : cases) {
        NewPage();
        // With the first flag at 0 the job is listed but has no data. In standardized form the
        // page then holds the numbered heading and one sentence, without column heads.
        form->nPrnJob[static_cast<std::size_t>(job)] = {0, 1};
        // The count of 3 is a trap: rows or heads drawn because of it would break the test for
        // exactly two texts below.
        form->PrnKaiWrk[0][job == 37 ? 8 : 9] = 3; // never walked
        EXPECT_EQ(Driver(job), 1);
        const QStringList texts = canvas->Texts();
        ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
        EXPECT_EQ(texts[0], job == 37 ? QStringLiteral("6.1.4 支点条件") : QStringLiteral("6.1.5 部材接合個別入力条件"));
        EXPECT_EQ(Col(QString::fromUtf8(sentence)), 6);
        EXPECT_EQ(YOf(QString::fromUtf8(sentence)), form->PrnTop + 2 * Th);
    }
}

TEST_F(SectionListTest, SortedCaseInsensitivelyWholeEntry) {
    for (const char* n : {"c1", "B2", "a3"}) AddRcColumn(QString::fromLatin1(n));
    // The driver sorts what it reads from the floor file, so the names are saved in the order c1,
    // B2, a3. A plain character comparison would put B2 first, because capitals come before small
    // letters in the character set.
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][0] = 3;
    EXPECT_EQ(Driver(6), 1);
    const QStringList t = canvas->Texts();
    const auto a = t.indexOf("a3"), b = t.indexOf("B2"), c = t.indexOf("c1");
    ASSERT_GE(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // The whole entry is compared: "C10;.." sorts before "C1;.." (';' after
    // the digits), and equal names in another case keep a fixed order.
    EXPECT_EQ(sectionlist::SortedNames({"C1;1", "C10;2", "c1;3", "b;4"}),
              QStringList({"b;4", "C10;2", "C1;1", "c1;3"}));
}

TEST_F(SectionListTest, FloorContinuedOnNextPageWithHeadsAndFloorName) {
    // 40 sections on floor 0 do not fit one page; floor 1 has two.
    for (int k = 0; k < 40; ++k) AddRcColumn(QStringLiteral("C%1").arg(k + 10));
    // Floor 0 must be on disk before the lists are emptied for floor 1, since both floors are
    // built in the same global lists.
    kvtest::SaveFloor(0);
    ColumnName.clear();
    // nColumnList is the highest row in use, so -1 means an empty list. Clearing the names alone
    // would leave the old rows counted.
    nColumnList = -1;
    AddRcColumn("K1");
    AddRcColumn("K2");
    kvtest::SaveFloor(1);
    form->PrnKaiWrk[0][0] = 40;
    form->PrnKaiWrk[1][0] = 2;
    const auto pages = Pages(6);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(pages[0].contains("  柱リスト"));
    QStringList names;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            EXPECT_FALSE(pages[p].contains("  柱リスト")) << p;
        }
        // The column heads are repeated on a continued page, while the job heading checked above
        // stands on the first page alone.
        EXPECT_TRUE(pages[p].contains("符号")) << p;
        for (const QString& t : pages[p])
            if (t.startsWith('C') || t.startsWith('K')) names << t;
    }
    // Every section once, in order, over the pages.
    QStringList want;
    for (int k = 0; k < 40; ++k) want << QStringLiteral("C%1").arg(k + 10);
    want << "K1" << "K2";
    EXPECT_EQ(names, want);
    // Floor 0 is named once on every page of its rows, floor 1 once.
    int z2 = 0;
    for (const auto& p : pages) {
        z2 += static_cast<int>(p.count("Z2"));
        // A page counts as a page of floor 0 when at least one of its texts is a bare C name. On
        // such a page the floor name must appear once, beside the first row, and not again on the
        // rows that follow.
        if (!p.filter(QRegularExpression("^C\\d+$")).isEmpty()) {
            EXPECT_EQ(p.count("Z1"), 1);
        }
    }
    EXPECT_EQ(z2, 1);
    // Page 2 drawn again from its resume fields: the floor name at column 4
    // on the row of the first name there.
    const int done = static_cast<int>(pages[0].filter(QRegularExpression("^C\\d+$")).size());
    NewPage();
    form->JobID = 0;
    form->PrnDone = static_cast<int16_t>(done);
    Driver(6);
    const QStringList t = canvas->Texts();
    EXPECT_FALSE(t.contains("  柱リスト"));
    EXPECT_EQ(Col("Z1"), 4);
    // Texts are recorded in drawing order, so the entry after the floor name is the section name
    // of the same row. The test needs both this neighbourhood and an equal height to prove that
    // they share a row.
    const auto row = t.indexOf("Z1");
    ASSERT_GE(row, 0);
    EXPECT_EQ(t.value(row + 1), QStringLiteral("C%1").arg(done + 10));
    EXPECT_EQ(YOf(t.value(row + 1)), YOf("Z1"));
}

TEST_F(SectionListTest, DamagedFloorFileStopsThePageWithItsIOError) {
    kv::TBoxAnswerer boxes;
    for (int k = 0; k < 40; ++k) AddRcColumn(QStringLiteral("C%1").arg(k + 10));
    kvtest::SaveAllFloors();
    PrnItems.fill(0);
    PrnItems[6] = 1;
    bRsltCalc = false;
    // GetPrnJob finds the next job to print after job 1 and, on the way, counts the rows of its
    // floors from the files. Top floor 2 gets 0 although its file holds the same 40 sections,
    // because no column stands above it.
    ASSERT_EQ(form->GetPrnJob(1), 6);
    EXPECT_EQ(form->PrnKaiWrk[0][0], 40);
    EXPECT_EQ(form->PrnKaiWrk[1][0], 40);
    EXPECT_EQ(form->PrnKaiWrk[2][0], 0);
    // A checkpoint starts with the job and the floor to resume on. Page 1 begins job 6 at floor 0
    // with nothing done.
    form->PageID[1] = TPageCheckpoint{6, 0, 0, 0, 0, 0};
    std::vector<TPageCheckpoint> starts;
    // A dry run over the pages collects where they start: DrawPageRun returns -1 while more pages
    // follow, and the entry for page n is read before page n is drawn. The limit of 19 pages keeps
    // a job that never ends from hanging the test.
    for (int n = 1; n < 20; ++n) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        form->CurPage = n;
        starts.push_back(form->PageID[static_cast<std::size_t>(n)]);
        const int r = form->DrawPageRun(c);
        if (r != -1) break;
    }
    ASSERT_GE(starts.size(), 3u);
    // Floor 1 is damaged after the count: the page that goes on with floor 1
    // raises the floor reader's error; the pages of floor 0 still draw.
    QFile file(FloorFileName(1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("xx");
    file.close();
    int floor1 = -1;
    // The first page whose start lies on floor 1 is wanted, because it has to read that floor's
    // file. Page numbers start at 1 and the vector at 0, hence the added 1. The check after the
    // loop also rejects -1, the value left when no such page was found.
    for (std::size_t n = 0; n < starts.size(); ++n)
        if (starts[n][1] == 1) {
            floor1 = static_cast<int>(n) + 1;
            break;
        }
    ASSERT_GT(floor1, 1);
    kv::TRecordingCanvas c(4961, 7016, 600);
    form->CurPage = floor1;
    // The exception is caught by hand rather than with EXPECT_THROW because the message matters
    // too: it must name the damaged floor file.
    try {
        form->DrawPageRun(c);
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(kv::TIOResult::From(e).Message().contains(FloorFileName(1)));
    }
    // Page 1 reads floor 0 alone, so it still draws and still reports -1. This also shows that the
    // error raised before did not spoil the form for other pages.
    kv::TRecordingCanvas first(4961, 7016, 600);
    form->CurPage = 1;
    EXPECT_EQ(form->DrawPageRun(first), -1);
    EXPECT_TRUE(first.Texts().contains("C10"));
}

// ---------------------------------------------------------------------------
// Table rows
// ---------------------------------------------------------------------------

TEST_F(SectionListTest, ColumnTableRows) {
    // Kind 1 is steel, with sizes in tenths of a millimetre: 4000, 2000, 80 and 130 print as
    // 400x200x8x13. The value -1 marks a size that is not given and is dropped from the text, so
    // the pipe with 4000 and -1 prints just 400. Item 7 adds the note on concrete filling.
    const int h = kvtest::AddColumnSection("A1", 1, 0, 4000, 2000);
    ColSec(h)[4] = 80, ColSec(h)[5] = 130, ColSec(h)[6] = -1;
    kvtest::AddColumnSection("A2", 1, 3, 4000, -1); // a pipe
    const int box = kvtest::AddColumnSection("A3", 1, 2, 3000, 3000);
    ColSec(box)[4] = 120, ColSec(box)[5] = -1, ColSec(box)[7] = 1;
    AddRcColumn("B1");
    const int same = AddRcColumn("B2");
    // Item 18 says that the foot has the same bars as the head. The foot line then reads so in
    // words instead of repeating the counts.
    ColSec(same)[18] = 1;
    const int circle = kvtest::AddColumnSection("B3", 0, 1, 800, 0);
    // A circular section takes its bar counts from items 12 (head) and 15 (foot), not from the X
    // and Y items used for a rectangle.
    ColSec(circle)[8] = 5, ColSec(circle)[9] = 1, ColSec(circle)[12] = 12, ColSec(circle)[15] = 10, ColSec(circle)[16] = 2100;
    const int src = AddRcColumn("D1");
    // Kind 2 is SRC: the RC items stay valid and steel is added from item 25 on. Shape 2 prints as
    // T, followed by the sizes in tenths. The Y steel is not set here, so its line shows a dash.
    ColSec(src)[0] = 2;
    ColSec(src)[25] = 2, ColSec(src)[27] = 5000, ColSec(src)[28] = 2000, ColSec(src)[29] = 100, ColSec(src)[30] = 160;
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][0] = static_cast<int32_t>(ColumnName.size());
    EXPECT_EQ(Driver(6), 1);
    ExpectInsidePage();
    const QStringList t = canvas->Texts();

    EXPECT_EQ(Col("H(X強軸)"), 27);
    EXPECT_EQ(Col("400x200x8x13"), 37);
    EXPECT_EQ(Col("S"), 22);
    EXPECT_TRUE(t.contains("円形鋼管"));
    EXPECT_EQ(t.value(t.indexOf("円形鋼管") + 1), "400");
    EXPECT_TRUE(t.contains("300x300x12（ｺﾝｸﾘｰﾄ充填あり）"));

    // Bar counts are padded to two places, which keeps 4 and 12 aligned; that is why a blank
    // stands before the 4.
    const QString top = QStringLiteral("柱頭  ") + " 4-D25" + "     " + " 4-D25";
    EXPECT_EQ(t.count(top), 3); // B1, B2 and the SRC column
    EXPECT_EQ(Col(top), 62);
    EXPECT_EQ(Col("X方向-Y方向"), 49);
    EXPECT_TRUE(t.contains("600x600"));
    EXPECT_EQ(t.count(QStringLiteral("柱脚  ") + " 柱頭に同じ"), 1);
    EXPECT_EQ(t.count(QStringLiteral("HOOP  ") + " 2-D13@100" + " " + " 2-D13@100"), 3);
    // The lines of one entry are Th apart, below the row.
    EXPECT_EQ(YOf(QStringLiteral("柱脚  ") + " 柱頭に同じ"), YOf("B2") + Th);

    EXPECT_TRUE(t.contains(QStringLiteral("柱頭  ") + "12-D25"));
    EXPECT_TRUE(t.contains(QStringLiteral("柱脚  ") + "10-D25"));
    EXPECT_EQ(t.value(t.indexOf("円形") + 1), "800");
    // The four are B1, B2, the circular B3 and the SRC column D1. The steel sections have no
    // reinforcement lines.
    EXPECT_EQ(t.count("X方向-Y方向"), 4);

    EXPECT_TRUE(t.contains("SRC"));
    EXPECT_EQ(Col("X方向鉄骨"), 49);
    EXPECT_EQ(t.value(t.indexOf("X方向鉄骨") + 1), "T-500x200x10x16");
    EXPECT_EQ(t.value(t.indexOf("Y方向鉄骨") + 1), "-");
    // The steel follows head bars, foot bars and hoops, so the Y steel is the fifth line of the
    // entry and lies four text heights below its name.
    EXPECT_EQ(YOf("Y方向鉄骨"), YOf("D1") + 4 * Th);
}

TEST_F(SectionListTest, GirderTableRows) {
    const int rc = kvtest::AddBeamSection("G1", 0, 400, 700);
    auto& g = BeamSec(rc);
    // Girder bars pack two layers as first * 100 + second: 402 prints as 4/ 2 and 300 as 3/ 0.
    // Items 9, 11 and 13 are the top bars at left end, centre and right end; 10, 12 and 14 are the
    // bottom bars. Top therefore reads 402, 300, 505 and bottom 300, 402, 505.
    g[7] = 5, g[8] = 1, g[9] = 402, g[10] = 300, g[11] = 300, g[12] = 402, g[13] = 505, g[14] = 505;
    // Stirrups use the same packing as column hoops, one item for left end, centre and right end:
    // 2200 is 2 legs at 200, 4100 is 4 legs at 100.
    g[15] = 2200, g[16] = 2150, g[17] = 4100;
    const int both = kvtest::AddBeamSection("G2", 0, 400, 700);
    BeamSec(both) = g;
    // With item 18 set both ends are alike, so the right-end group is left out although its items,
    // copied from G1, are still filled.
    BeamSec(both)[18] = 1;
    const int steel = kvtest::AddBeamSection("S1", 1, 6000, 2000);
    auto& s = BeamSec(steel);
    // The joint lengths in items 14 and 15 are hundredths, 50 printing as 0.50, and item 16 is a
    // bolt code, 2 giving M20. On a steel girder item 18 makes the centre repeat the end section.
    s[4] = 110, s[5] = 170, s[6] = 130, s[18] = 1, s[14] = 50, s[15] = 50, s[16] = 2;
    const int src = kvtest::AddBeamSection("R1", 2, 500, 900);
    auto& r = BeamSec(src);
    r[7] = 5, r[8] = 1, r[9] = 402, r[18] = 0;
    // The steel of an SRC girder sits in its own items from 23 on, with 37 in the role item 18 has
    // for plain steel. The fifth size, item 27, is 0 and is dropped from the text, whereas 130 in
    // S1 prints as a trailing x13.
    r[23] = 6000, r[24] = 2000, r[25] = 110, r[26] = 170, r[27] = 0, r[37] = 1, r[33] = 120, r[34] = 80, r[35] = 4;
    const int skip = kvtest::AddBeamSection("A0", 0, 300, 600);
    BeamSec(skip)[22] = 1;
    kvtest::SaveFloor(0);
    // Five girders are saved but the count is 4: A0 has item 22 set, which leaves it out of the
    // lists, and the count covers printed rows.
    form->PrnKaiWrk[0][1] = 4;
    EXPECT_EQ(Driver(7), 1);
    ExpectInsidePage();
    const QStringList t = canvas->Texts();

    EXPECT_FALSE(t.contains("A0"));
    EXPECT_EQ(Col("左端-中央-右端"), 38);
    EXPECT_EQ(Col("400x700"), 27);
    // The offsets count texts from the name: kind, size, the heading of the ends, then top bars,
    // bottom bars and stirrups. QStringList::value gives an empty string past the end, so a
    // missing line fails the comparison instead of crashing.
    EXPECT_EQ(t.value(t.indexOf("G1") + 4), "上  4/ 2-D25  3/ 0-D25  5/ 5-D25");
    EXPECT_EQ(t.value(t.indexOf("G1") + 5), "下  3/ 0-D25  4/ 2-D25  5/ 5-D25");
    EXPECT_EQ(t.value(t.indexOf("G1") + 6), "ST. 2-D13@200 2-D13@150 4-D13@100");
    EXPECT_EQ(Col("上  4/ 2-D25  3/ 0-D25  5/ 5-D25"), 56);
    // Both ends - centre: two groups a line.
    EXPECT_TRUE(t.contains("両端-中央"));
    EXPECT_EQ(t.value(t.indexOf("G2") + 4), "上  4/ 2-D25  3/ 0-D25");
    EXPECT_EQ(t.value(t.indexOf("G2") + 6), "ST. 2-D13@200 2-D13@150");

    EXPECT_EQ(t.value(t.indexOf("S1") + 2), "端部  H-600x200x11x17x13");
    EXPECT_EQ(Col("継手長  0.50 - 0.50"), 56);
    EXPECT_EQ(t.value(t.indexOf("S1") + 4), "中央  H-600x200x11x17x13");
    EXPECT_EQ(t.value(t.indexOf("S1") + 5), "継手部ボルト M20");

    EXPECT_EQ(Col("鉄骨断面  端部"), 38);
    EXPECT_EQ(t.value(t.indexOf("鉄骨断面  端部") + 1), "H-600x200x11x17");
    EXPECT_EQ(t.value(t.indexOf("中央") + 1), "H-600x200x11x17");
    EXPECT_TRUE(t.contains("継手長  1.20 - 0.80  継手部ボルト M24"));
}

TEST_F(SectionListTest, LeftOutGirdersDoNotShiftTheResumeCount) {
    // Every third section is left out of the lists; 45 sections do not fit.
    int printed = 0;
    for (int k = 0; k < 45; ++k) {
        const int e = kvtest::AddBeamSection(QStringLiteral("G%1").arg(k + 10), 0, 400, 700);
        if (k % 3 == 0)
            BeamSec(e)[22] = 1;
        else
            ++printed;
    }
    // 15 of the 45 girders are left out and 30 are printed. Were skipped girders counted
    // differently when a page ends and when the next one resumes, names would be repeated or lost
    // at the page break, which the comparison of the full name list would show.
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][1] = printed;
    const auto pages = Pages(7);
    ASSERT_GE(pages.size(), 2u);
    QStringList names;
    for (const auto& p : pages)
        for (const QString& t : p)
            if (QRegularExpression("^G\\d+$").match(t).hasMatch()) names << t;
    QStringList want;
    for (int k = 0; k < 45; ++k)
        if (k % 3 != 0) want << QStringLiteral("G%1").arg(k + 10);
    EXPECT_EQ(names, want);
}

TEST_F(SectionListTest, TallEntriesEndAboveThePrintableBottom) {
    // SRC entries take five (columns) and six (girders) text lines; at the
    // closest line spacing a page still ends above its printable bottom.
    const int keep = nLineSpace;
    // The line spacing is a global and is put back at the end of the test. The checks in between
    // are EXPECT and not ASSERT, since an ASSERT would leave the function before that line.
    nLineSpace = 0;
    for (int k = 0; k < 30; ++k) {
        const int c = AddRcColumn(QStringLiteral("C%1").arg(k + 10));
        ColSec(c)[0] = 2;
        const int g = kvtest::AddBeamSection(QStringLiteral("G%1").arg(k + 10), 2, 400, 700);
        BeamSec(g)[23] = 6000, BeamSec(g)[24] = 2000;
    }
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][0] = 30;
    form->PrnKaiWrk[0][1] = 30;
    for (int job : {6, 7}) {
        const auto pages = Pages(job); // every page checked against PrnBottom
        EXPECT_GE(pages.size(), 2u) << job;
        int names = 0;
        for (const auto& p : pages) names += static_cast<int>(p.filter(QRegularExpression("^[CG]\\d+$")).size());
        EXPECT_EQ(names, 30) << job;
    }
    nLineSpace = keep;
}

TEST_F(SectionListTest, CountAboveOrBelowTheRowsFound) {
    AddRcColumn("C1");
    AddRcColumn("C2");
    AddRcColumn("C3");
    kvtest::AddBeamSection("G1", 0, 400, 700);
    kvtest::SaveFloor(0);
    for (bool shapes : {false, true}) {
        // The same counts are tried in table and in block form, since both must stop at whichever
        // comes first, the end of the list or the count.
        bShapeList = shapes;
        // A count above the list ends with the list.
        form->PrnKaiWrk[0][0] = 50;
        form->PrnKaiWrk[0][1] = 50;
        for (int job : {6, 7}) {
            NewPage();
            form->JobID = form->PrnDone = 0;
            EXPECT_EQ(Driver(job), 1) << job << shapes;
        }
        // A count below prints that many.
        form->PrnKaiWrk[0][0] = 2;
        NewPage();
        EXPECT_EQ(Driver(6), 1);
        const QStringList t = canvas->Texts();
        // The optional prefix lets one pattern serve both forms: a table row prints C1 by itself,
        // a block label prints Z1 C1.
        EXPECT_EQ(t.filter(QRegularExpression("^(Z1 )?C\\d$")).size(), 2) << t.join('|').toStdString();
    }
    // A grid walk whose count is above its rows ends after the walk.
    NodeInfo[0][0][kNodeSupport] = 5;
    kvtest::SaveFloor(0);
    // One of the six grid points carries a support spring while the count promises 9 rows. The
    // walk has to end with the grid and return 1, or the driver would ask for further pages
    // forever.
    form->PrnKaiWrk[0][8] = 9;
    NewPage();
    EXPECT_EQ(Driver(37), 1);
    EXPECT_EQ(canvas->Texts().count("鉛直"), 1);
}

TEST_F(SectionListTest, DamagedListEntriesKeepTheirNames) {
    AddRcColumn("C1");
    ColumnName.append("CX;40");  // beyond the list
    ColumnName.append("CY;abc"); // no number
    // C2 is added after the two damaged names, so its place in the name list no longer tells its
    // row in the section list; ColSec finds it by its number.
    const int bad = AddRcColumn("C2");
    ColSec(bad)[8] = 30; // no such bar
    ColSec(bad)[9] = -4;
    const int s = kvtest::AddBeamSection("S1", 1, 6000, 2000);
    BeamSec(s)[16] = 7; // no such bolt
    BeamName.append("GX;44");
    kvtest::SaveFloor(0);
    // Damaged names count as rows like the others. Sorted, the list is C1, C2, CX, CY, so CY must
    // be the last text on the page.
    form->PrnKaiWrk[0][0] = 4;
    form->PrnKaiWrk[0][1] = 2;
    EXPECT_EQ(Driver(6), 1);
    QStringList t = canvas->Texts();
    // Names outside the list keep their rows and print nothing more.
    EXPECT_EQ(t.value(t.indexOf("CX") + 1), "CY");
    EXPECT_EQ(t.last(), "CY");
    // An unknown main bar code leaves nothing after the dash, while an unknown hoop code leaves
    // three blanks where the bar name would stand. The counts and the pitch around them are still
    // printed.
    EXPECT_TRUE(t.contains(QStringLiteral("柱頭  ") + " 4-" + "     " + " 4-"));
    EXPECT_TRUE(t.contains(QStringLiteral("HOOP  ") + " 2-   @100" + " " + " 2-   @100"));
    NewPage();
    EXPECT_EQ(Driver(7), 1);
    t = canvas->Texts();
    EXPECT_TRUE(t.contains("継手部ボルト "));
    EXPECT_TRUE(t.contains("GX"));
    // The blocks: a name beyond the list gets its label and frame only.
    bShapeList = true;
    NewPage();
    EXPECT_EQ(Driver(6), 1);
    t = canvas->Texts();
    EXPECT_TRUE(t.contains("Z1 CX"));
    EXPECT_TRUE(t.contains("Z1 CY"));
    EXPECT_EQ(canvas->RecordsOf(kv::TDrawOp::Polyline).size(), 4u + 4u); // four frames, two boxes each of C1, C2
}

// ---------------------------------------------------------------------------
// Rotations and springs
// ---------------------------------------------------------------------------

class SpringListTest : public SectionListTest {
protected:
    // The base SetUp resets the model and must come first. Nothing is saved here: a test first
    // changes single grid members and then writes the floors itself.
    void SetUp() override {
        SectionListTest::SetUp();
        const int c = AddRcColumn("C1");
        const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
        kvtest::PlaceGrid(g, c);
    }
    // The grid point holds the row number of the column standing on it, and the returned reference
    // changes that row in memory. Axis indices start at 0, so ColumnAt(1, 0) is the column at X2
    // and Y1.
    ColumnRow& ColumnAt(int x, int y) { return ColumnInfo[static_cast<std::size_t>(NodeInfo[x][y][kNodeColumn])]; }
    BeamRow& GirderAt(int x, int y, int item) { return BeamInfo[static_cast<std::size_t>(NodeInfo[x][y][item])]; }
    // Rows of a writer on the current floor f.
    int Rows(TSectionRows w, int f, int count) {
        // Calls a row writer without the driver, so no heading or heads are drawn and no floor
        // file is loaded. The result has the same meaning as that of Driver: 1 when the floor is
        // finished, -1 when the page is full.
        return w(*form, *canvas, f, form->PrnLeft, y0, L, Th, Tw, count);
    }
};

TEST_F(SpringListTest, RotationsAndSupportSprings) {
    // Angles are stored in hundredths of a degree: 4500 prints as 45.0 and -1250 as -12.5.
    ColumnAt(1, 1)[kColAngle] = 4500;
    ColumnAt(2, 0)[kColAngle] = -1250;
    // Support code 5 is a vertical spring and 6 a rotational one. The stiffness is split into a
    // whole part and thousandths, so 12 and 345 print as 12.345. Code 4 below makes no row, which
    // is why the count is 2.
    NodeInfo[0][1][kNodeSupport] = 5;
    NodeInfo[0][1][kNodeSpring] = 12;
    NodeInfo[0][1][kNodeSpringFrac] = 345;
    NodeInfo[2][1][kNodeSupport] = 6;
    NodeInfo[2][1][kNodeSpring] = 3;
    NodeInfo[1][0][kNodeSupport] = 4; // no spring
    kvtest::SaveAllFloors();
    form->PrnKaiWrk[0][11] = 2;
    form->PrnKaiWrk[0][8] = 2;
    EXPECT_EQ(Driver(4), 1);
    QStringList t = canvas->Texts();
    EXPECT_EQ(Col("    45.0"), 19);
    EXPECT_EQ(t.value(t.indexOf("    45.0") - 3), "Y2");
    EXPECT_EQ(t.value(t.indexOf("    45.0") - 1), "X2");
    EXPECT_EQ(Col("Y2"), 9);
    EXPECT_EQ(Col("X2"), 14);
    // Walk order: along each X axis over the Y axes.
    EXPECT_LT(t.indexOf("    45.0"), t.indexOf("   -12.5"));

    NewPage();
    EXPECT_EQ(Driver(37), 1);
    t = canvas->Texts();
    EXPECT_EQ(Col("    12.345"), 33);
    // A support row names the X axis first and then the Y axis, the reverse of a rotation row,
    // where Y2 stands at column 9 and X2 at column 14.
    EXPECT_EQ(t.mid(t.indexOf("    12.345") - 5, 5), QStringList({"Z1", "X1", "-", "Y2", "鉛直"}));
    EXPECT_EQ(Col("鉛直"), 23);
    EXPECT_EQ(Col("Y2"), 15);
    EXPECT_TRUE(t.contains("回転"));
    EXPECT_TRUE(t.contains("     3.000"));
    EXPECT_EQ(t.count("Z1"), 1);
}

TEST_F(SpringListTest, EndSprings) {
    auto& gx = GirderAt(0, 0, kNodeBeamX);
    // Items 24 and 25 flag a spring at the left and right end; 26 and 27 are the whole part and
    // the thousandths of the stiffness they share. Both flags with 12 and 345 give one text for
    // both ends, 12.345.
    gx[24] = 1, gx[25] = 1, gx[26] = 12, gx[27] = 345;
    auto& gy = GirderAt(2, 0, kNodeBeamY);
    gy[24] = 0, gy[25] = 1, gy[26] = 0, gy[27] = 500;
    auto& flagsOnly = GirderAt(1, 1, kNodeBeamX);
    flagsOnly[24] = 1; // no stiffness: no spring
    auto& c = ColumnAt(1, 0);
    // A column keeps two sets of four: items 6 to 9 for the X direction and 10 to 13 for Y. The
    // first flag is the head and the second the foot, so this column has a head spring of 3.000 in
    // Y alone.
    c[10] = 1, c[11] = 0, c[12] = 3, c[13] = 0; // about Y only
    kvtest::SaveAllFloors();
    form->PrnKaiWrk[0][9] = 3;
    EXPECT_EQ(Driver(38), 1);
    const QStringList t = canvas->Texts();
    const QString both = QStringLiteral("両端") + "      12.345";
    EXPECT_EQ(Col(both), 29);
    EXPECT_EQ(t.mid(t.indexOf(both) - 5, 5), QStringList({"Z1", "大梁", "Y1", "-", "X1"}));
    EXPECT_EQ(Col(QStringLiteral("右端") + "       0.500"), 55);
    const QString yOnly = QStringLiteral("柱頭") + "       3.000";
    EXPECT_EQ(Col(yOnly), 55);
    // A direction without a spring draws no text at all, not even a blank one. The text before the
    // Y spring is therefore the axis name.
    EXPECT_EQ(t.value(t.indexOf(yOnly) - 1), "X2") << "no X text before the Y text";
    EXPECT_EQ(t.value(t.indexOf(yOnly) - 4), "柱");
    EXPECT_LT(t.indexOf(both), t.indexOf(QStringLiteral("右端") + "       0.500"));

    // A text needs both an end flag and a stiffness: without flags the result is empty even for a
    // stiffness of 5. A fraction alone is enough, as the last case gives 0.001. The final argument
    // switches the wording from girder ends to column head and foot.
    EXPECT_EQ(GetEndSpringText(0, 0, 5, 0, false), "");
    EXPECT_EQ(GetEndSpringText(1, 0, 1, 0, false), QStringLiteral("左端") + "       1.000");
    EXPECT_EQ(GetEndSpringText(0, 1, 1, 0, true), QStringLiteral("柱脚") + "       1.000");
    EXPECT_EQ(GetEndSpringText(1, 1, 0, 1, true), QStringLiteral("両端") + "       0.001");
}

TEST_F(SpringListTest, TopFloorHasSupportsAndGirderSpringsOnly) {
    const int top = JikuKaiNum[2];
    ColumnAt(0, 0)[kColAngle] = 900;
    ColumnAt(0, 0)[6] = 1, ColumnAt(0, 0)[8] = 2;
    auto& g = GirderAt(0, 0, kNodeBeamX);
    g[24] = 1, g[26] = 1;
    NodeInfo[1][1][kNodeSupport] = 6;
    NodeInfo[1][1][kNodeSpring] = 1;
    kvtest::SaveAllFloors();
    // Nothing is drawn for the angle set on the top floor, and the writer still returns 1. This
    // must be checked first, because the calls that follow draw on the same canvas.
    EXPECT_EQ(Rows(&PageOutColumnAngles, top, 1), 1);
    EXPECT_TRUE(canvas->Texts().isEmpty());
    // The count of 2 takes in the column spring as well, but on the top floor the girder row alone
    // is drawn. The writer ends with its walk rather than waiting for a second row.
    EXPECT_EQ(Rows(&PageOutEndSprings, top, 2), 1);
    QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("大梁"));
    EXPECT_FALSE(t.contains("柱"));
    EXPECT_EQ(Rows(&PageOutSupportSprings, top, 1), 1);
    EXPECT_TRUE(canvas->Texts().contains("回転"));
    // The driver walks the rotations over the storeys only.
    for (auto& r : form->PrnKaiWrk) r.fill(1);
    NewPage();
    EXPECT_EQ(Driver(4), 1);
    EXPECT_FALSE(canvas->Texts().contains(JikuKaiName[kFloorNameBase + top]));
    EXPECT_TRUE(canvas->Texts().contains("Z1"));
}

TEST_F(SpringListTest, RowsResumeAfterAFullPage) {
    // The stiffness encodes the grid point as 10 * x + y, so a printed value tells which support
    // it came from. In walk order the six rows are 0, 1, 10, 11, 20 and 21.
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 1; ++y) NodeInfo[x][y][kNodeSupport] = 5, NodeInfo[x][y][kNodeSpring] = 10 * x + y;
    kvtest::SaveFloor(0);
    // Room for two rows below the heads.
    NewPage();
    form->JobID = form->PrnDone = 0;
    y0 = form->PrnTop;
    // On the full page all six rows fit, so the -1 results further down come from the lowered
    // bottom edge and not from the data.
    const int rows = Rows(&PageOutSupportSprings, 0, 6);
    ASSERT_EQ(rows, 1);
    const int rowPitch = L;
    form->PrnBottom = form->PrnTop + 2 * rowPitch + Th;
    NewPage();
    EXPECT_EQ(Rows(&PageOutSupportSprings, 0, 6), -1);
    EXPECT_EQ(form->PrnDone, 2);
    ExpectInsidePage();
    NewPage();
    // The second page takes rows three and four, the supports with 10 and 11, and opens with the
    // floor name again although the floor was already named on the page before.
    EXPECT_EQ(Rows(&PageOutSupportSprings, 0, 6), -1);
    EXPECT_EQ(form->PrnDone, 4);
    QStringList t = canvas->Texts();
    EXPECT_EQ(t.first(), "Z1");
    EXPECT_TRUE(t.contains("    10.000"));
    EXPECT_TRUE(t.contains("    11.000"));
    NewPage();
    EXPECT_EQ(Rows(&PageOutSupportSprings, 0, 6), 1);
    EXPECT_TRUE(canvas->Texts().contains("    21.000"));
}

// ---------------------------------------------------------------------------
// Blocks
// ---------------------------------------------------------------------------

TEST_F(SectionListTest, BlocksFillBandsOfFourWithAPageTestPerBlock) {
    bShapeList = true;
    for (int k = 1; k <= 5; ++k) AddRcColumn(QStringLiteral("C%1").arg(k));
    for (int k = 1; k <= 5; ++k) kvtest::AddBeamSection(QStringLiteral("G%1").arg(k), 0, 400, 700);
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][0] = 5;
    form->PrnKaiWrk[0][1] = 5;
    struct Case {
        // band is the height of a row of blocks in text heights and width the pitch of the blocks
        // in text widths. Four blocks stand side by side, so the fifth starts a second band.
        int job, band, width;
        const char* stem;
    };
    for (const Case c : {Case{6, 13, 23, "Z1 C"}, Case{7, 15, 25, "Z1 G"}}) {
        // The case before has lowered PrnBottom, so the page is set up afresh: A4 at 600 dpi, 4961
        // x 7016 pixels, with the last argument as pixels per millimetre, 7016 / 297 or about
        // 23.6.
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        NewPage();
        form->JobID = form->PrnDone = 0;
        ASSERT_EQ(Driver(c.job), 1);
        ExpectInsidePage();
        const int ys = YOf(QString::fromUtf8(c.stem) + "1");
        for (int k = 1; k <= 5; ++k) {
            const auto* r = Text(QString::fromUtf8(c.stem) + QString::number(k));
            ASSERT_NE(r, nullptr) << k;
            // For k = 4 the label is at 3 * width + 1 text widths from the margin; for k = 5 the
            // remainder is 0 again and the integer division (k - 1) / 4 moves it down by one band.
            EXPECT_EQ(r->Points[0].x(), form->PrnLeft + ((k - 1) % 4) * c.width * Tw + Tw) << k;
            EXPECT_EQ(r->Points[0].y(), ys + (k - 1) / 4 * c.band * Th) << k;
        }
        // A band started by a single block still takes its full height, so two bands lie above y0.
        EXPECT_EQ(y0, ys + 2 * c.band * Th);
        // A page whose bottom lies one pixel above the second band's bottom
        // takes the first band only; the fifth block opens the next page.
        form->PrnBottom = ys + 2 * c.band * Th - 1;
        NewPage();
        form->JobID = form->PrnDone = 0;
        EXPECT_EQ(Driver(c.job), -1);
        EXPECT_EQ(form->PrnDone, 4);
        EXPECT_EQ(form->JobID, 0);
        EXPECT_EQ(Text(QString::fromUtf8(c.stem) + "5"), nullptr);
        NewPage();
        EXPECT_EQ(Driver(c.job), 1);
        EXPECT_EQ(canvas->Texts().filter(QString::fromUtf8(c.stem)).size(), 1);
        EXPECT_EQ(Text(QString::fromUtf8(c.stem) + "5")->Points[0].x(), form->PrnLeft + Tw);
        // A band that ends exactly on PrnBottom still fits. Together with the run one pixel
        // shorter this fixes the limit as inclusive.
        form->PrnBottom = ys + 2 * c.band * Th;
        NewPage();
        form->JobID = form->PrnDone = 0;
        EXPECT_EQ(Driver(c.job), 1);
    }
}

class BlockTest : public SectionListTest {
protected:
    // The block functions are called directly at bx and by, away from the page corner. A
    // coordinate not measured from the given origin would then miss its expected place.
    void SetUp() override {
        SectionListTest::SetUp();
        bShapeList = true;
        bx = form->PrnLeft + 23 * Tw;
        by = form->PrnTop + 10 * Th;
    }
    int bx = 0, by = 0;
    // The normal radius of a bar mark; it shrinks when the bars get too close, see
    // ManyBarsShrinkTheMarks.
    int r0() const { return Tw / 4; }
    // Expected positions are rounded to the nearest integer, with halves going to the even
    // neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. std::round would differ
    // by a pixel on such halves.
    static int Near(double v) { return static_cast<int>(std::nearbyint(v)); }
    // Ellipses of radius r: their centres.
    std::vector<QPoint> Marks(int r) const {
        // An ellipse is recorded by two opposite corners of its box. Filtering by width separates
        // bar marks from the outline of a circular column, and half the sum of the corners is the
        // centre.
        std::vector<QPoint> out;
        for (const auto& e : Ellipses()) {
            const QRect b(e.Points[0], e.Points[1]);
            if (e.Points[1].x() - e.Points[0].x() == 2 * r) out.push_back((e.Points[0] + e.Points[1]) / 2);
        }
        return out;
    }
    std::size_t Boxes(int w, int h) const {
        std::size_t n = 0;
        for (const auto& p : canvas->RecordsOf(kv::TDrawOp::Polyline)) {
            const QRect b = p.Points.boundingRect();
            // The bounding rectangle of integer points counts both edge pixels, so its width is
            // one more than the distance between the edges; the 1 is taken off before comparing.
            if (b.width() - 1 == w && b.height() - 1 == h) ++n;
        }
        return n;
    }
};

TEST_F(BlockTest, RectangularColumnSketch) {
    const int e = AddRcColumn("C1");
    auto& s = ColSec(e);
    s[10] = s[13] = 5; // X: five bars, three between the corners on each side
    s[11] = s[14] = 3; // Y: one between
    s[16] = 4100;
    kvtest::SaveFloor(0);
    // The block functions read the section lists in memory, so the saved floor is loaded first.
    // They take the row in the section list, not the position in the name list.
    LoadFloor(0, 1);
    const int section = kv::ListEntryNumber(ColumnName[e]);
    DrawColumnBlockRC(*form, *canvas, bx, 23, Th, Tw, "Z1 C1", section, by);
    const int W = 8 * Tw, H4 = 4 * Th, S = by + 3 * Th;
    const int r = r0();
    ASSERT_EQ(r, Tw / 4);
    const int A = Near(r / 2.0);
    // Two sketches, head on the left and foot on the right, each 8 text widths wide with 3 between
    // them, so the second starts 13 text widths from bx.
    const int L1 = bx + 2 * Tw, L2 = L1 + W + 3 * Tw;
    EXPECT_EQ(Boxes(W, H4), 2u);
    const auto marks = Marks(r);
    auto has = [&](int x, int y) { return std::find(marks.begin(), marks.end(), QPoint(x, y)) != marks.end(); };
    for (int L : {L1, L2}) {
        EXPECT_TRUE(has(L + r, S + A + 1));
        EXPECT_TRUE(has(L + W - r, S + H4 - A - 1));
        EXPECT_TRUE(has(L + Near(W / 2.0), S + A + 1)) << "the Y bar between the corners";
        // Five bars divide the side into four parts, and the inner three stand at the quarter
        // points of the full height. The corner marks are set inward instead, so they do not
        // follow the same spacing.
        const int d = Near(H4 / 4.0);
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(has(L + W - r, S + k * d)) << k;
    }
    // 4 corners + 2 (Y) + 6 (X) a sketch.
    EXPECT_EQ(marks.size(), 2u * 12u);
    // Four hoop legs in X: two inner legs across the sketch.
    const int d = Near((H4 - 2 * r) / 3.0);
    int legs = 0;
    for (const auto& l : canvas->RecordsOf(kv::TDrawOp::Line))
        if (l.Points[0].y() == l.Points[1].y() && l.Points[0].x() == L1 && l.Points[1].x() == L1 + W &&
            (l.Points[0].y() == S + r + d || l.Points[0].y() == S + r + 2 * d))
            ++legs;
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(YOf("柱頭"), by + static_cast<int>(1.5 * Th));
    EXPECT_EQ(canvas->FindText("柱脚")->Points[0].x(), bx + 15 * Tw);
    EXPECT_EQ(canvas->FindText("Dx：600, Dy：600")->Points[0], QPoint(bx + Tw, by + 8 * Th));
    EXPECT_EQ(canvas->FindText("主筋：D25")->Points[0], QPoint(bx + Tw, by + 9 * Th));
    // The hoop line gives bar and pitch without the number of legs, which can be read from the
    // sketch.
    EXPECT_EQ(canvas->FindText("HOOP：D13@100")->Points[0], QPoint(bx + Tw, by + 10 * Th));
    EXPECT_EQ(Boxes(23 * Tw, 10 * Th), 1u);
}

TEST_F(BlockTest, ManyBarsShrinkTheMarks) {
    const int e = AddRcColumn("C1");
    ColSec(e)[10] = ColSec(e)[13] = 20;
    kvtest::SaveFloor(0);
    LoadFloor(0, 1);
    DrawColumnBlockRC(*form, *canvas, bx, 23, Th, Tw, "Z1 C1", kv::ListEntryNumber(ColumnName[e]), by);
    const int W = 8 * Tw;
    // Twenty bars share the sketch width, and the radius is half of one share: 8 * Tw / 40 is a
    // fifth of Tw, below the normal quarter.
    const int r = Near(double(W) / 20 / 2);
    ASSERT_LT(r, r0());
    // Per sketch there are 4 corners, 18 bars between them on two sides for X and 2 on two sides
    // for Y, 44 in all, and two sketches make 88.
    EXPECT_EQ(Marks(r).size(), 2u * (4 + 2 * 18 + 2 * 2));
    EXPECT_TRUE(Marks(r0()).empty());
}

TEST_F(BlockTest, CircularColumnSameAtBothEnds) {
    const int e = kvtest::AddColumnSection("P1", 0, 1, 800, 0);
    auto& s = ColSec(e);
    // The foot equals the head, so the second sketch is replaced by a text and a single outline
    // circle is expected.
    s[8] = 5, s[9] = 1, s[12] = 8, s[15] = 8, s[16] = 2100, s[18] = 1;
    kvtest::SaveFloor(0);
    LoadFloor(0, 1);
    DrawColumnBlockRC(*form, *canvas, bx, 23, Th, Tw, "Z1 P1", kv::ListEntryNumber(ColumnName[e]), by);
    const int W = 8 * Tw, S = by + 3 * Th, L1 = bx + 2 * Tw;
    int circles = 0;
    for (const auto& el : Ellipses())
        if (el.Points[1].x() - el.Points[0].x() == W) ++circles;
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(canvas->FindText("同左")->Points[0], QPoint(bx + 15 * Tw, by + 4 * Th));
    const auto marks = Marks(r0());
    ASSERT_EQ(marks.size(), 8u);
    const int A = Near(W / 2.0) - r0();
    // Marks are drawn counterclockwise from 45 degrees, with the eighth at 360. The sine is
    // subtracted because y grows downwards on the page. The comparison goes by drawing order, so a
    // different starting angle would fail even with the same eight places.
    for (int k = 1; k <= 8; ++k) {
        const double a = k * 2 * std::numbers::pi / 8;
        const QPoint want(L1 + Near(W / 2.0) + Near(std::cos(a) * A), S + Near(W / 2.0) - Near(std::sin(a) * A));
        EXPECT_EQ(marks[static_cast<std::size_t>(k - 1)], want) << k;
    }
    EXPECT_TRUE(canvas->Texts().contains("主筋：8-D25"));
    EXPECT_TRUE(canvas->Texts().contains("D：800"));
}

TEST_F(BlockTest, SrcColumnSteelAndFrame) {
    const int e = AddRcColumn("K1");
    auto& s = ColSec(e);
    s[0] = 2;
    s[25] = 1, s[27] = 4000, s[28] = 2000, s[29] = 90, s[30] = 140;
    // Items 25 and 27 to 30 describe the X steel, 26 and 31 to 34 the Y steel. The tenths are
    // printed only when needed: 65 gives 6.5 and 90 gives 9.
    s[26] = 2, s[31] = 3000, s[32] = 1500, s[33] = 65, s[34] = 90;
    kvtest::SaveFloor(0);
    LoadFloor(0, 1);
    DrawColumnBlockRC(*form, *canvas, bx, 23, Th, Tw, "Z1 K1", kv::ListEntryNumber(ColumnName[e]), by);
    EXPECT_TRUE(canvas->Texts().contains("X方向：400x200x9x14"));
    EXPECT_TRUE(canvas->Texts().contains("Y方向：300x150x6.5x9"));
    // The two steel lines make the frame 12 text heights tall instead of the 10 of a plain RC
    // column.
    EXPECT_EQ(Boxes(23 * Tw, 12 * Th), 1u);
    // The X web at S + 5w because the Y steel is a T, from L + 2w to L + 6w.
    const int w = Tw, L1 = bx + 2 * Tw, S = by + 3 * Th;
    bool web = false, tee = false;
    for (const auto& l : canvas->RecordsOf(kv::TDrawOp::Line)) {
        if (l.Points[0] == QPoint(L1 + 2 * w, S + 5 * w) && l.Points[1] == QPoint(L1 + 6 * w, S + 5 * w)) web = true;
        if (l.Points[0] == QPoint(L1 + 4 * w, S + 2 * w) && l.Points[1] == QPoint(L1 + 4 * w, S + 5 * w)) tee = true;
    }
    EXPECT_TRUE(web);
    EXPECT_TRUE(tee);
}

TEST_F(BlockTest, SteelColumnBlocks) {
    const int box = kvtest::AddColumnSection("B1", 1, 2, 3000, 3000);
    ColSec(box)[4] = 120, ColSec(box)[5] = -1, ColSec(box)[7] = 1;
    kvtest::AddColumnSection("P1", 1, 3, 2163, 82);
    const int h = kvtest::AddColumnSection("H1", 1, 1, 3000, 3000);
    ColSec(h)[4] = 100, ColSec(h)[5] = 150;
    kvtest::SaveFloor(0);
    form->PrnKaiWrk[0][0] = 3;
    EXPECT_EQ(Driver(6), 1);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("300x300x12"));
    EXPECT_TRUE(t.contains("216.3x8.2"));
    EXPECT_TRUE(t.contains("300x300x10x15"));
    EXPECT_TRUE(t.filter("□").isEmpty());
    EXPECT_TRUE(t.filter("○").isEmpty());
    // The filling line appears for the box and the pipe, with yes or no taken from item 7, and not
    // for the H section, so two such lines are expected for three blocks.
    EXPECT_TRUE(t.contains("ｺﾝｸﾘｰﾄ充填：あり"));
    EXPECT_TRUE(t.contains("ｺﾝｸﾘｰﾄ充填：なし"));
    EXPECT_EQ(t.filter("ｺﾝｸﾘｰﾄ充填").size(), 2);
    EXPECT_EQ(Boxes(23 * Tw, 10 * Th), 3u);
}

TEST_F(BlockTest, GirderSketches) {
    const int rc = kvtest::AddBeamSection("G1", 0, 400, 700);
    auto& g = BeamSec(rc);
    // The left end has 4 + 2 bars on top and 3 below, the other sections 3 and 3. This unevenness
    // is what lets the mark count below tell the sections apart.
    g[7] = 5, g[8] = 1, g[9] = 402, g[10] = 300, g[11] = 300, g[12] = 300, g[13] = 300, g[14] = 300;
    g[15] = 2200, g[16] = 4150;
    const int both = kvtest::AddBeamSection("G2", 0, 400, 700);
    BeamSec(both) = g;
    BeamSec(both)[18] = 1;
    const int steel = kvtest::AddBeamSection("S1", 1, 6000, 2000);
    auto& s = BeamSec(steel);
    s[4] = 110, s[5] = 170, s[9] = 5000, s[10] = 2000, s[11] = 100, s[12] = 160, s[14] = 50, s[15] = 125, s[16] = 2;
    kvtest::SaveFloor(0);
    LoadFloor(0, 1);
    const int W = 5 * Tw, H5 = 5 * Th;
    DrawBeamBlockRC(*form, *canvas, bx, 25, Th, Tw, "Z1 G1", kv::ListEntryNumber(BeamName[rc]), by);
    EXPECT_EQ(Boxes(W, H5), 3u);
    EXPECT_TRUE(canvas->Texts().contains("左端"));
    EXPECT_TRUE(canvas->Texts().contains("右端"));
    EXPECT_EQ(canvas->FindText("@150")->Points[0], QPoint(bx + Tw + 9 * Tw, by + 12 * Th));
    // 4 + 2 top, 3 bottom at the left end; 3 + 3 at the centre and the right.
    EXPECT_EQ(Marks(r0()).size(), 6u + 3u + 6u + 6u);
    // Four stirrup legs at the centre: two inner lines over the sketch.
    int legs = 0;
    for (const auto& l : canvas->RecordsOf(kv::TDrawOp::Line))
        if (l.Points[0].x() == l.Points[1].x() && l.Points[1].y() - l.Points[0].y() == H5) ++legs;
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(canvas->FindText("B：400, D：700")->Points[0], QPoint(bx + Tw, by + 9 * Th));
    EXPECT_EQ(Boxes(25 * Tw, 12 * Th), 1u);

    NewPage();
    DrawBeamBlockRC(*form, *canvas, bx, 25, Th, Tw, "Z1 G2", kv::ListEntryNumber(BeamName[both]), by);
    // Equal ends drop the third sketch, leaving one for both ends and one for the centre.
    EXPECT_EQ(Boxes(W, H5), 2u);
    EXPECT_TRUE(canvas->Texts().contains("両端"));
    EXPECT_FALSE(canvas->Texts().contains("右端"));

    NewPage();
    // The floor loaded above is still in memory, and a new page does not touch it. Item 18 is not
    // set for S1, so the centre prints its own sizes from items 9 to 12.
    DrawBeamBlockS(*form, *canvas, bx, 25, Th, Tw, "Z1 S1", kv::ListEntryNumber(BeamName[steel]), by);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("端部：600x200x11x17"));
    EXPECT_TRUE(t.contains("中央：500x200x10x16"));
    EXPECT_TRUE(t.contains("継手長：0.50 - 1.25"));
    EXPECT_TRUE(t.contains("継手部ボルト：M20"));
    EXPECT_EQ(canvas->FindText("継手長：0.50 - 1.25")->Points[0], QPoint(bx + Tw, by + 11 * Th));
    EXPECT_EQ(Boxes(25 * Tw, 12 * Th), 1u);
}

} // namespace
