// Floor-framing pattern editing: the sub-grid division and its growth, the
// placement and support rules of sub-beams, the slab marks within the 64
// Slab entries, the selection commands and "完了".
#include "dialogs/SubFrameEdit.h"

#include "model/Globals.h"
#include "model/SubGrid.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace kv6;
using kv::TBoxAnswer;

namespace {

class SubFrameEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        B1 = kvtest::AddSubBeamSection("B1", 0, 300, 600);
        B2 = kvtest::AddSubBeamSection("B2", 0, 250, 500);
        S1 = kvtest::AddSlabLoad("S1", 600, 500);
        S2 = kvtest::AddSlabLoad("S2", 700, 600);
        nLastSubBeamMark = B1;
        nLastSlabMark = S1;
        Span(9000, 6000);
    }

    // A rectangular span w x h mm with the open sides given (bottom, top,
    // left, right) and nx x ny interior division lines.
    void Span(float w, float h, std::array<int32_t, 4> tips = {0, 0, 0, 0}, int nx = 0, int ny = 0) {
        TSubFrameEdit::EmptyPattern(pat);
        work = kv::SubFrameWork{};
        work.MainGrid = {kv::SinglePoint{0, 0}, {w, 0}, {0, h}, {w, h}};
        work.CantiLine = tips;
        pat.Data[kSubCountX] = static_cast<int16_t>(nx);
        pat.Data[kSubCountX + 1] = static_cast<int16_t>(ny);
        ASSERT_TRUE(edit.Build());
    }

    int P(int i, int j) const { return edit.PointIndex(i, j); }

    // The row of the sub-beam from point s to point e, -1 none.
    int BeamRow(int s, int e) const {
        for (int k = 0; k < kv::kSubFrameBeams; ++k)
            if (pat.Beam[k][kSubBeamMark] >= 0 && pat.Beam[k][kSubBeamStart] == s &&
                pat.Beam[k][kSubBeamEnd] == e)
                return k;
        return -1;
    }
    // The panel whose lower-left corner is point c, -1 none.
    int Panel(int c) const {
        for (int p = 0; p < work.SlabNum; ++p)
            if (edit.PanelCorner(p) == c) return p;
        return -1;
    }
    int Beams() const { return work.SubBeamNum; }

    kv::SubFrame pat{};
    kv::SubFrameWork work{};
    int32_t modified = 0;
    TSubFrameEdit edit{pat, work, modified};
    kv::TBoxAnswerer boxes;
    int B1 = -1, B2 = -1, S1 = -1, S2 = -1;
};

// ---------------------------------------------------------------------------
// Division
// ---------------------------------------------------------------------------

TEST_F(SubFrameEditTest, DivisionProductLimit) {
    // 9 x 8 sub-spans (8 x 7 = 56 interior crossings) is taken ...
    ASSERT_TRUE(edit.SetEqualDivision(0, 8));
    ASSERT_TRUE(edit.SetEqualDivision(1, 7));
    EXPECT_EQ(edit.CountX(), 8);
    EXPECT_EQ(edit.CountY(), 7);
    EXPECT_EQ(work.MaxPoint, 10 * 9 - 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    // ... 9 x 9 (64) is refused and nothing changes.
    const kv::SubFrame before = pat;
    EXPECT_FALSE(edit.SetEqualDivision(1, 8));
    EXPECT_EQ(boxes.LastText(), subtext::kMaxProduct);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("(Xスパン数)*(Yスパン数)の最大値は64です"));
    EXPECT_EQ(std::memcmp(&before, &pat, sizeof pat), 0);
}

TEST_F(SubFrameEditTest, GrowingXKeepsSubBeamsAndSlabsOnTheirGridPositions) {
    Span(9000, 6000, {0, 0, 0, 0}, 2, 1); // 3 x 2 sub-spans
    ASSERT_TRUE(edit.PlaceAllSubBeams(true));
    ASSERT_EQ(Beams(), 5); // row 1 through, two columns cut at it
    ASSERT_EQ(work.SlabNum, 6);
    // S2 on the upper right panel, S1 on the others.
    for (int p = 0; p < work.SlabNum; ++p)
        ASSERT_TRUE(edit.SetPanelSlab(p, edit.PanelCorner(p) == P(2, 1) ? S2 : S1));

    ASSERT_TRUE(edit.SetEqualDivision(0, 3)); // 4 x 2 sub-spans
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(edit.CountX(), 3);
    // The sub-beam from border to border still runs across the full width.
    EXPECT_GE(BeamRow(P(0, 1), P(4, 1)), 0);
    EXPECT_GE(BeamRow(P(1, 0), P(1, 1)), 0);
    EXPECT_GE(BeamRow(P(2, 1), P(2, 2)), 0);
    EXPECT_EQ(Beams(), 5);
    // Every slab mark stays on the panel at its grid position.
    ASSERT_EQ(work.SlabNum, 6);
    EXPECT_EQ(work.SlabMarkNum, 6);
    EXPECT_EQ(edit.PanelMark(Panel(P(2, 1))), S2);
    for (int c : {P(0, 0), P(1, 0), P(2, 0), P(0, 1), P(1, 1)}) EXPECT_EQ(edit.PanelMark(Panel(c)), S1) << c;
}

TEST_F(SubFrameEditTest, GrowingXAsksBeforeSlabsPassTheLastEntry) {
    Span(9000, 8000, {0, 0, 0, 0}, 6, 7); // w = 8: corner (6, 7) is 62
    ASSERT_EQ(edit.PlaceSubBeams(false, 7, -1, 7, 0), 1);
    ASSERT_EQ(edit.PlaceSubBeams(true, 6, -1, 8, 7), 1);
    edit.RebuildLinks();
    ASSERT_TRUE(edit.SetPanelSlab(Panel(P(6, 7)), S1));
    const kv::SubFrame before = pat;

    // One more X line puts that corner at 6 + 7 * 9 = 69.
    boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(edit.SetEqualDivision(0, 7));
    EXPECT_EQ(boxes.LastText(), subtext::kSlabsLostByGrowth);
    EXPECT_EQ(std::memcmp(&before, &pat, sizeof pat), 0);

    boxes.Script({TBoxAnswer::Yes});
    EXPECT_TRUE(edit.SetEqualDivision(0, 7));
    EXPECT_EQ(edit.CountX(), 7);
    EXPECT_EQ(std::count(pat.Slab.begin(), pat.Slab.end(), int8_t{-1}), kv::kSubFrameSlabs);
}

TEST_F(SubFrameEditTest, LoweringAsksFirst) {
    // The Y division is given lengths; lowering X must not lose them.
    Span(9000, 6000, {0, 0, 0, 0}, 2, 0);
    pat.Data[kSubModeX + 1] = 1;
    pat.Data[kSubCountX + 1] = 1;
    pat.Data[kSubValuesX + 8] = 2000;
    ASSERT_TRUE(edit.Build());
    ASSERT_EQ(edit.CountY(), 1);
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, -1, 2, 0), 1);
    ASSERT_TRUE(edit.SetPanelSlab(0, S1));
    const kv::SubFrame before = pat;

    boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(edit.SetEqualDivision(0, 1));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              QStringLiteral("現在の小梁とスラブのデータが破棄されます。よろしいですか？"));
    EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::QuestionCancel);
    EXPECT_EQ(std::memcmp(&before, &pat, sizeof pat), 0);
    EXPECT_EQ(Beams(), 1);

    boxes.Script({TBoxAnswer::Yes});
    EXPECT_TRUE(edit.SetEqualDivision(0, 1));
    EXPECT_EQ(edit.CountX(), 1);
    EXPECT_EQ(Beams(), 0);
    EXPECT_EQ(std::count(pat.Slab.begin(), pat.Slab.end(), int8_t{-1}), kv::kSubFrameSlabs);
    // The other direction's division stays as the user gave it.
    EXPECT_EQ(pat.Data[kSubModeX + 1], 1);
    EXPECT_EQ(edit.CountY(), 1);
    EXPECT_EQ(pat.Data[kSubValuesX + 8], 2000);
}

// ---------------------------------------------------------------------------
// Placement and removal
// ---------------------------------------------------------------------------

TEST_F(SubFrameEditTest, LineAcrossTwoSubBeamsIsCutIntoThree) {
    Span(9000, 6000, {0, 0, 0, 0}, 2, 2);
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, -1, 3, 0), 1);
    ASSERT_EQ(edit.PlaceSubBeams(true, 2, -1, 3, 0), 1);
    EXPECT_EQ(edit.PlaceSubBeams(false, 1, B2, 3, 0), 3);
    EXPECT_EQ(Beams(), 5);
    for (auto [s, e] : std::initializer_list<std::pair<int, int>>{
             {P(0, 1), P(1, 1)}, {P(1, 1), P(2, 1)}, {P(2, 1), P(3, 1)}}) {
        const int k = BeamRow(s, e);
        ASSERT_GE(k, 0) << s << "-" << e;
        EXPECT_EQ(pat.Beam[k][kSubBeamMark], B2);
        EXPECT_EQ(pat.Beam[k][kSubBeamCanti], 0);
        EXPECT_EQ(pat.Beam[k][kSubBeamLoad], -1);
    }
    // A line running on past the last crossing stops there: no support on.
    Span(6000, 4000, {0, 0, 0, 0}, 2, 1);
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, -1, 2, 0), 1);
    EXPECT_EQ(edit.PlaceSubBeams(false, 1, -1, 2, 0), 1);
    EXPECT_GE(BeamRow(P(0, 1), P(1, 1)), 0);
}

TEST_F(SubFrameEditTest, CantileverSides) {
    struct Case {
        std::array<int32_t, 4> tips;
        bool vertical;
        int line;
        int code; // expected cantilever code of the one sub-beam
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, false, 1, 1}, // open right side: free at its end
        {{0, 0, 1, 0}, false, 1, 2}, // open left side: free at its start
        {{1, 0, 0, 0}, true, 1, 2},  // open bottom: free at its (lower) start
        {{0, 1, 0, 0}, true, 1, 1},  // open top
        {{0, 1, 0, 1}, false, 2, 1}, // corner: along the open top, held at the left girder
        {{0, 1, 1, 0}, false, 2, 2}, // corner: along the open top, held at the right girder
    };
    for (const Case& c : cases) {
        Span(6000, 4000, c.tips, 1, 1);
        EXPECT_EQ(edit.PlaceSubBeams(c.vertical, c.line, -1, 2, 0), 1) << c.tips[0] << c.tips[1] << c.tips[2];
        ASSERT_EQ(Beams(), 1);
        EXPECT_EQ(pat.Beam[0][kSubBeamCanti], c.code) << c.tips[0] << c.tips[1] << c.tips[2] << c.tips[3];
    }
    // Across the open direction a line between two girders is held at both.
    Span(6000, 4000, {0, 1, 0, 0}, 1, 1);
    EXPECT_EQ(edit.PlaceSubBeams(false, 1, -1, 2, 0), 1);
    EXPECT_EQ(pat.Beam[0][kSubBeamCanti], 0);
}

TEST_F(SubFrameEditTest, FullTableStopsWithOneMessage) {
    Span(9000, 9000, {0, 0, 0, 0}, 7, 7);
    ASSERT_TRUE(edit.PlaceAllSubBeams(true)); // 7 rows + 7 columns of 8 pieces: more than 40
    EXPECT_EQ(Beams(), kv::kSubFrameBeams);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上小梁を追加できません"));
    // The 41st by node numbers: refused, nothing overwritten.
    const kv::SubFrame before = pat;
    boxes.Clear();
    EXPECT_EQ(edit.MakeBeamByNodes(P(7, 1), P(7, 0), -1), 0);
    EXPECT_EQ(boxes.LastText(), subtext::kBeamsFull);
    EXPECT_EQ(std::memcmp(&before.Beam, &pat.Beam, sizeof pat.Beam), 0);
}

TEST_F(SubFrameEditTest, DeletingTheOnlySupportRemovesBoth) {
    Span(6000, 4000, {0, 0, 0, 0}, 1, 1);
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, -1, 2, 0), 1);  // column 1, border to border
    ASSERT_EQ(edit.PlaceSubBeams(false, 1, -1, 1, 0), 1); // left girder to the column
    ASSERT_EQ(Beams(), 2);
    const int support = BeamRow(P(1, 0), P(1, 2));
    ASSERT_GE(support, 0);
    edit.SelectBeam(support);
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(edit.DeleteChosen());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("選択された小梁を削除します。よろしいですか？"));
    EXPECT_EQ(Beams(), 0);
    EXPECT_EQ(edit.SelectMemb, 0);
    EXPECT_EQ(work.SlabNum, 1);
    // The links are those of the bare span again.
    EXPECT_EQ(work.SubView[P(1, 1)][kSubLinkMinusX] + work.SubView[P(1, 1)][kSubLinkPlusY], 0);

    // The other way round the supported one goes alone.
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, -1, 2, 0), 1);
    ASSERT_EQ(edit.PlaceSubBeams(false, 1, -1, 1, 0), 1);
    edit.SelectBeam(BeamRow(P(0, 1), P(1, 1)));
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(edit.DeleteChosen());
    EXPECT_EQ(Beams(), 1);
    EXPECT_GE(BeamRow(P(1, 0), P(1, 2)), 0);
    // No on the question keeps everything.
    edit.SelectBeam(BeamRow(P(1, 0), P(1, 2)));
    boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(edit.DeleteChosen());
    EXPECT_EQ(Beams(), 1);
}

TEST_F(SubFrameEditTest, BulkThroughDirection) {
    for (bool throughX : {true, false}) {
        Span(9000, 6000, {0, 0, 0, 0}, 2, 1);
        ASSERT_TRUE(edit.PlaceAllSubBeams(throughX));
        EXPECT_EQ(Beams(), 5);
        if (throughX) {
            EXPECT_GE(BeamRow(P(0, 1), P(3, 1)), 0);
            EXPECT_GE(BeamRow(P(1, 0), P(1, 1)), 0);
            EXPECT_GE(BeamRow(P(1, 1), P(1, 2)), 0);
        } else {
            EXPECT_GE(BeamRow(P(1, 0), P(1, 2)), 0);
            EXPECT_GE(BeamRow(P(2, 0), P(2, 2)), 0);
            EXPECT_GE(BeamRow(P(0, 1), P(1, 1)), 0);
            EXPECT_GE(BeamRow(P(2, 1), P(3, 1)), 0);
        }
        EXPECT_EQ(work.SlabNum, 6);
    }
    // Again with sub-beams present: asked first; No keeps them.
    const kv::SubFrame before = pat;
    boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(edit.PlaceAllSubBeams(true));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("現在の小梁のデータを破棄します。よろしいですか？"));
    EXPECT_EQ(std::memcmp(&before, &pat, sizeof pat), 0);
}

TEST_F(SubFrameEditTest, RefusedLines) {
    Span(6000, 4000, {0, 0, 0, 0}, 1, 1);
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, -1, 2, 0), 1);
    struct Case {
        int n1, n2;
        QString message;
    };
    const Case byNodes[] = {
        {P(1, 1), P(1, 1), subtext::kBadNodes},   // the same node
        {P(0, 0), P(2, 0), subtext::kBadNodes},   // along the bottom girder
        {P(0, 0), P(2, 1), subtext::kBadNodes},   // neither a row nor a column
        {P(1, 0), P(1, 2), subtext::kBeamExists}, // over the sub-beam there
        {P(1, 2), P(1, 1), subtext::kBeamExists}, // part of it, given backwards
        {P(0, 0), P(0, 2), subtext::kBadNodes},   // along the left girder
        {P(0, 0), work.MaxPoint + 1, subtext::kBadNodes},
    };
    for (const Case& c : byNodes) {
        boxes.Clear();
        EXPECT_EQ(edit.MakeBeamByNodes(c.n1, c.n2, B1), 0) << c.n1 << "-" << c.n2;
        EXPECT_EQ(boxes.LastText(), c.message) << c.n1 << "-" << c.n2;
    }
    // A drawn line: off any node or oblique → "梁を作成できません"; along a
    // girder → nothing and no message.
    for (auto [s, e] :
         std::initializer_list<std::pair<int, int>>{{P(0, 1), -1}, {P(0, 1), P(0, 1)}, {P(0, 0), P(1, 1)}}) {
        boxes.Clear();
        EXPECT_EQ(edit.DrawBeamLine(s, e), 0);
        EXPECT_EQ(boxes.LastText(), QStringLiteral("梁を作成できません"));
    }
    boxes.Clear();
    EXPECT_EQ(edit.DrawBeamLine(P(0, 0), P(2, 0)), 0);
    EXPECT_EQ(edit.DrawBeamLine(P(2, 0), P(2, 2)), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Beams(), 1);
    // An empty sub-beam list: a sub-beam without a section is refused, not
    // stored as a free record.
    nLastSubBeamMark = -1;
    EXPECT_EQ(edit.DrawBeamLine(P(0, 1), P(1, 1)), 0);
    EXPECT_EQ(boxes.LastText(), subtext::kNoSubBeamMark);
    EXPECT_EQ(Beams(), 1);
}

TEST_F(SubFrameEditTest, CantileverTipBorderTakesSubBeams) {
    // Open right side: the tip line x = 6000 takes sub-beams, cut where the
    // inner rows meet it from one side.
    Span(6000, 6000, {0, 0, 0, 1}, 1, 2);
    ASSERT_EQ(edit.PlaceSubBeams(false, 1, -1, 2, 0), 1);
    ASSERT_EQ(edit.PlaceSubBeams(false, 2, -1, 2, 0), 1);
    EXPECT_EQ(edit.DrawBeamLine(P(2, 0), P(2, 3)), 3);
    for (int j = 0; j < 3; ++j) EXPECT_GE(BeamRow(P(2, j), P(2, j + 1)), 0) << j;
    // Deleting row 1's cantilever takes the two tip pieces that met it; the
    // piece from row 2 to the girder corner stays.
    edit.SelectBeam(BeamRow(P(0, 1), P(2, 1)));
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(edit.DeleteChosen());
    EXPECT_EQ(Beams(), 2);
    EXPECT_EQ(BeamRow(P(2, 0), P(2, 1)), -1);
    EXPECT_EQ(BeamRow(P(2, 1), P(2, 2)), -1);
    EXPECT_GE(BeamRow(P(2, 2), P(2, 3)), 0);
    EXPECT_GE(BeamRow(P(0, 2), P(2, 2)), 0);
}

// ---------------------------------------------------------------------------
// Slabs and "完了"
// ---------------------------------------------------------------------------

TEST_F(SubFrameEditTest, FinishWritesCountAndHighestSlab) {
    Span(9000, 6000, {0, 0, 0, 0}, 3, 2); // w = 5: point 5 = (0, 1), 12 = (2, 2)
    ASSERT_TRUE(edit.PlaceAllSubBeams(true));
    const int beams = Beams();
    ASSERT_TRUE(edit.SetPanelSlab(Panel(5), S1));
    ASSERT_TRUE(edit.SetPanelSlab(Panel(12), S2));
    EXPECT_EQ(work.SlabMarkNum, 2);
    edit.Finish();
    EXPECT_EQ(pat.Data[kSubSlabTop], 12);
    EXPECT_EQ(pat.Data[kSubBeamCount], beams);
    EXPECT_EQ(pat.Slab[5], S1);
    EXPECT_EQ(pat.Slab[12], S2);
    EXPECT_EQ(edit.CountsText(), QStringLiteral("小梁数： %1,  定義済みスラブの数： 2").arg(beams));
    // No slab at all: -1.
    pat.Slab.fill(-1);
    edit.Finish();
    EXPECT_EQ(pat.Data[kSubSlabTop], -1);
}

TEST_F(SubFrameEditTest, SlabsBeyondEntry63AreRefused) {
    Span(9000, 8000, {0, 0, 0, 0}, 8, 7); // w = 10; top row corners 70..78
    ASSERT_EQ(edit.PlaceSubBeams(false, 7, -1, 9, 0), 1);
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, -1, 8, 7), 1);
    edit.RebuildLinks();
    const int p70 = Panel(70);
    ASSERT_GE(p70, 0);
    pat.SlabFlag.fill(0xAB);
    for (auto& f : pat.BeamFlag) f.fill(0xCD);

    EXPECT_FALSE(edit.SetPanelSlab(p70, S1));
    EXPECT_EQ(boxes.LastText(), subtext::kNoSlabEntry);
    EXPECT_TRUE(edit.PlaceAllSlabs()); // the panels below get it, the top row none
    edit.Contents = kContentsSlabs;
    edit.SelectAll();
    ASSERT_GT(edit.SelectMemb, 0);
    edit.SelectPanel(p70);
    edit.ApplySlabInput(S2);
    edit.Finish();

    EXPECT_TRUE(std::all_of(pat.SlabFlag.begin(), pat.SlabFlag.end(), [](uint8_t b) { return b == 0xAB; }));
    for (const auto& f : pat.BeamFlag) EXPECT_EQ(f[0] + f[1] + f[2], 3 * 0xCD);
    EXPECT_LE(pat.Data[kSubSlabTop], 63);
    EXPECT_EQ(edit.PanelMark(p70), -1);
    EXPECT_EQ(edit.PanelMark(Panel(0)), S2);
    EXPECT_EQ(work.SlabMarkNum, work.SlabNum - 2); // the two top-row panels have none

    // A deleted slab mark (an empty name kept in its place) is no slab.
    SlabName[S1] = QString();
    edit.SelectPanel(Panel(0));
    edit.ApplySlabInput(S1);
    EXPECT_EQ(boxes.LastText(), subtext::kNoSlabMark);
    EXPECT_EQ(edit.PanelMark(Panel(0)), S2);
}

TEST_F(SubFrameEditTest, SelectionCommands) {
    Span(9000, 6000, {0, 0, 0, 0}, 2, 0);
    ASSERT_TRUE(edit.PlaceAllSubBeams(true));
    ASSERT_EQ(Beams(), 2);
    // Lists and selection by list lines.
    std::vector<int> rows;
    const QStringList lines = edit.BeamListLines(&rows);
    ASSERT_EQ(lines, (QStringList{"1 - 5", "2 - 6"}));
    edit.SelectBeamLines({lines[1]});
    EXPECT_EQ(edit.SelectedBeams(), (std::vector<int>{rows[1]}));
    EXPECT_EQ(edit.SlabListLines(), (QStringList{"0", "1", "2"}));

    // Attribute groups: with only the load group the walls and marks stay.
    auto& r0 = pat.Beam[rows[0]];
    auto& r1 = pat.Beam[rows[1]];
    r0[kSubBeamWall] = 2;
    r0[kSubBeamWallThick] = 120;
    edit.UnselectAll();
    edit.SelectAll();
    ASSERT_EQ(edit.SelectMemb, 2);
    TSubBeamAttrs a;
    a.bLoad = true;
    a.Mark = B2;
    a.Temp = {0, 150, 1000, -1, -1, 3};
    edit.ApplySubBeamInput(a);
    EXPECT_EQ(r0[kSubBeamLoad], 3);
    EXPECT_EQ(r1[kSubBeamLoad], 3);
    EXPECT_EQ(r0[kSubBeamWall], 2);
    EXPECT_EQ(r0[kSubBeamWallThick], 120);
    EXPECT_EQ(r0[kSubBeamMark], B1);
    // The wall group writes the given items only.
    a = TSubBeamAttrs{};
    a.bWall = true;
    a.Temp = {1, -1, 800, 500, 1000, -1};
    edit.ApplySubBeamInput(a);
    EXPECT_EQ(r0[kSubBeamWall], 1);
    EXPECT_EQ(r0[kSubBeamWallThick], 120);
    EXPECT_EQ(r1[kSubBeamFinish], 800);
    EXPECT_EQ(r1[kSubBeamWallStart], 500);
    EXPECT_EQ(r1[kSubBeamLoad], 3);

    // Clearing asks and empties the whole pattern.
    const int before = modified;
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(edit.ClearCommand());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("現在の小梁とスラブのデータを破棄します。よろしいですか？"));
    EXPECT_GT(modified, before);
    EXPECT_EQ(Beams(), 0);
    EXPECT_EQ(edit.CountX(), 0);
    EXPECT_EQ(pat.Data[kSubSlabTop], -1);
}

} // namespace
