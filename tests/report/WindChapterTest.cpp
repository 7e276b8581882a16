// Section 4.9 風荷重の詳細 (job 26): the case kinds of the wind diagrams,
// the frame counters and the paging of the tables.
#include "model/Globals.h"
#include "report/PageFixture.h"
#include "report/WindDetail.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

// Diagrams 0 to 3 give kind 0 and 4 to 7 give kind 1, with the wind case as the remainder by 4, so
// diagram 6 gives 1 and 2. Diagrams 8 and 9 have negative kinds, and numbers outside the range end
// as kind 1, wind 3.
TEST(WindDiagramCaseTest, CaseKinds) {
    struct Case {
        int diagram, kind, wind;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2},  {3, 0, 3},  {4, 1, 0},  {5, 1, 1},
                 {6, 1, 2}, {7, 1, 3}, {8, -1, 3}, {9, -2, 3}, {10, 1, 3}, {-1, 1, 3}};
    for (const Case& c : cases) {
        // No row expects 7, so an output left unset fails the check.
        int kind = 7, wind = 7;
        GetWindCaseKind(c.diagram, kind, wind);
        EXPECT_EQ(kind, c.kind) << c.diagram;
        EXPECT_EQ(wind, c.wind) << c.diagram;
    }
}

class WindDetailTest : public kvtest::ReportPageTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        MakeForm();
        PrnWindFrame.assign(3, TWindFrameCount{});
        nWindSlab = 0;
        bPrnStandard = false;
    }
    void TearDown() override {
        // These globals outlive the test and would carry over into the next one.
        PrintForm = nullptr;
        bPrnStandard = false;
        PrnWindFrame.clear();
        nWindSlab = 0;
    }
    int Run() { return PageOutWindDetail(*form, *canvas, form->PrnLeft, y0, L, Th, Tw); }
};

TEST_F(WindDetailTest, NoWindWorkFileCountsNothing) {
    // The planted 4 must survive: without the work file the call returns 0 and leaves the counters
    // as they were.
    PrnWindFrame[1][0] = 4;
    EXPECT_EQ(GetPrnWindFrame(), 0);
    EXPECT_EQ(PrnWindFrame[1][0], 4);
}

TEST_F(WindDetailTest, StandardReportWithoutData) {
    bPrnStandard = true;
    form->nPrnJob[26] = {0, 1};
    NewPage();
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("4.9 風荷重の詳細")));
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("該当するデータが存在しない")));
}

TEST_F(WindDetailTest, FloorTableOverPagesKeepsItsTitleOnceAndHeadingsOnEveryPage) {
    // Entries that take wind alternate with entries that do not.
    nSlabList = static_cast<int16_t>(kListCount - 1);
    for (int e = 0; e <= nSlabList; ++e) {
        SlabList[e].Room = QStringLiteral("R%1").arg(e);
        SlabList[e].Wind = e % 2 == 0 ? 1 : 0;
        // Loads are held in hundredths: -70 prints as -0.70 and 125 as 1.25.
        SlabList[e].WindLoad = {-70, 0, 125, 5};
    }
    // Counts the even indices from 0 to nSlabList, the entries with wind: 4 and 5 both give 3.
    nWindSlab = static_cast<int16_t>((nSlabList + 2) / 2);
    // The table starts low on its first page.
    bool first = true;
    const auto pages = PagesOf(20, [&] {
        // Only the first call lowers y0, which forces an early page break.
        if (first) y0 = form->PrnBottom - 15 * L;
        first = false;
        return Run();
    });
    ASSERT_GT(pages.size(), 1u);
    EXPECT_EQ(form->JobID, 5);
    int title = 0, rooms = 0;
    for (const QStringList& t : pages) {
        title += static_cast<int>(t.filter(QStringLiteral("床面の外圧係数")).size());
        EXPECT_EQ(t.count(QStringLiteral("室名")), 1);
        EXPECT_EQ(t.count(QStringLiteral("X正荷重時")), 1);
        // Room names are the texts that start with R, so this counts printed rows.
        for (const QString& s : t) rooms += s.startsWith(QStringLiteral("R"));
    }
    EXPECT_EQ(title, 1);
    EXPECT_EQ(rooms, nWindSlab);
    // The last even index, hence the last row printed: 5 gives R4.
    EXPECT_TRUE(pages.back().contains(QStringLiteral("R%1").arg(nSlabList - nSlabList % 2)));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("   -0.70")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("    1.25")));
}

} // namespace
