// KVW2's floor framing of spans: the editor run over the selected spans
// (slots of their own, open-side consistency, damaged marks, a full slot
// table) and the pattern drawn on the plan (dropping, panels with and
// without fill, sub-beams with their marks and the walls on them).
#include "common/SubGrid.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/InputSubFrame.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/PlanEditing.h"

#include <QTreeWidget>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;
using kv::TBoxAnswer;
using kvw2test::TWallBuilding;

namespace {

class WallFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        CreateForms(form.get(), [this](QDialog& d) { return form->RunDialog(d); });
    }
    void TearDown() override {
        FreeForms();
        form.reset();
    }

    // A fresh building on the axes given, one floor, with the sub-beam
    // section B1 and the slab mark S1.
    TWallBuilding& Start(std::initializer_list<float> xs, std::initializer_list<float> ys) {
        b = std::make_unique<TWallBuilding>();
        b->Axes(xs, ys).Floors({"1F"});
        // The plan draws the members of a floor with a beam list.
        b->Section(QStringLiteral("G1"));
        B1 = static_cast<int>(SubBeamName.size());
        SubBeamName.append(QStringLiteral("B1;0"));
        SlabName.append(QStringLiteral("S1;0"));
        return *b;
    }
    // The two spans X1-X2 and X2-X3 closed by beams.
    void TwoSpans() {
        b->Rectangle(0, 0, 1, 1);
        b->Beam(1, 1, 0, 1);
        b->Beam(1, 0, 0, 1);
        b->Beam(2, 0, 1, 1);
    }

    // Whether slot s holds a B1 sub-beam.
    bool HasSubBeam(int s) const {
        for (const auto& r : SlabInfo[s].Beam)
            if (r[kv::kSubBeamMark] == B1) return true;
        return false;
    }

    // The span whose first corner is [x, y] (-1 none).
    static int SpanAt(int x, int y) {
        for (int n = 0; n <= nSpanList; ++n)
            if (SpanList[n][0] == x && SpanList[n][2] == y) return n;
        return -1;
    }
    // Selects the spans at the corners given; the first is the one picked.
    void Select(std::initializer_list<std::pair<int, int>> corners) {
        form->Plan().SelectSubFrame = 0;
        for (auto [x, y] : corners) {
            const int n = SpanAt(x, y);
            ASSERT_GE(n, 0) << x << "," << y;
            SpanList[n][4] = 2;
            ++form->Plan().SelectSubFrame;
        }
        form->Plan().SelectMembX = SpanAt(corners.begin()->first, corners.begin()->second);
    }
    // The editor's answer: one sub-beam from sub-grid point a to e (none
    // for a -1), then OK.
    void AnswerSubBeam(int a, int e) {
        shown = 0;
        form->Hooks().ExecDialog = [this, a, e](QDialog& d) {
            auto& f = dynamic_cast<kv::TSubForm&>(d);
            ++shown;
            if (a >= 0) {
                EXPECT_GT(f.Edit.MakeBeamByNodes(a, e, B1), 0);
            }
            f.BtnOkClick();
            return f.result();
        };
    }
    void Draw() {
        form->Drawing().UpdateScale();
        form->Plan().bReDraw = true;
        form->Modes().SelectViewMode(1);
        cv.Clear();
        form->Drawing().ReDraw();
    }
    std::vector<kv::TDrawRecord> Polygons(kv::TColor c) const {
        std::vector<kv::TDrawRecord> out;
        for (const kv::TDrawRecord& r : cv.RecordsOf(kv::TDrawOp::Polygon))
            if (r.Brush.Color == c && r.Brush.Style == kv::bsSolid) out.push_back(r);
        return out;
    }
    std::vector<QLine> Lines(kv::TColor c) const {
        std::vector<QLine> out;
        for (const kv::TDrawRecord& r : cv.RecordsOf(kv::TDrawOp::Line))
            if (r.Pen.Color == c) out.emplace_back(r.Points[0], r.Points[1]);
        return out;
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TWallBuilding> b;
    kv::TRecordingCanvas cv{4000, 4000};
    kv::TBoxAnswerer boxes;
    int B1 = -1;
    int shown = 0;
};

TEST_F(WallFramingTest, EditingOneOfTwoSpansSharingAPatternGivesItASlotOfItsOwn) {
    TWallBuilding& b = Start({6000, 6000}, {4000});
    TwoSpans();
    const int p = b.Pattern(0, 0, 1, 0);
    NodeInfo[1][0][kNodeFraming] = static_cast<int16_t>(p);
    const SubFrame before = SlabInfo[p];
    UpdateFloor();
    ASSERT_EQ(nSpanFramed, 2);

    // The second span gets a sub-beam across its middle (points 1 and 4 of
    // a 1 x 0 division).
    Select({{1, 0}});
    AnswerSubBeam(1, 4);
    InputSubFrame(*form);
    ASSERT_EQ(shown, 1);
    const int own = NodeInfo[1][0][kNodeFraming];
    EXPECT_NE(own, p);
    ASSERT_GE(own, 0);
    EXPECT_TRUE(HasSubBeam(own));
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], p);
    EXPECT_EQ(std::memcmp(&SlabInfo[p], &before, sizeof(SubFrame)), 0);
    EXPECT_EQ(SpanList[SpanAt(1, 0)][4], 1);
    EXPECT_EQ(form->Plan().SelectSubFrame, 0);
    EXPECT_EQ(form->Plan().SelectMembX, -1);
    for (int32_t c : {nModMemb, nModify, nModGeom, nModCalc}) EXPECT_GE(c, 1);

    // Edited again, the span keeps the slot that is now its own.
    Select({{1, 0}});
    AnswerSubBeam(-1, -1);
    InputSubFrame(*form);
    EXPECT_EQ(NodeInfo[1][0][kNodeFraming], own);
}

TEST_F(WallFramingTest, ASpanBesideACantileverTipTakenWithAnInteriorSpanIsRefused) {
    TWallBuilding& b = Start({6000, 2000}, {4000});
    b.AxisName(0, 2, QStringLiteral("*"));
    b.Rectangle(0, 0, 1, 1).Rectangle(1, 0, 2, 1);
    UpdateFloor();
    Select({{0, 0}, {1, 0}});
    shown = 0;
    form->Hooks().ExecDialog = [this](QDialog&) { return ++shown, 1; };
    InputSubFrame(*form);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(boxes.LastText(), "片持梁に関する情報が異なった床組を同時に指定することはできません");
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], -1);
    EXPECT_EQ(NodeInfo[1][0][kNodeFraming], -1);
}

TEST_F(WallFramingTest, APatternWithMarksBeyondTheListsIsNotEdited) {
    struct Case {
        int beamMark, slab;
        const char* text;
    };
    for (const Case& c :
         {Case{5, 0, "小梁符号に誤りがあります。この床組を削除して作成し直してください。"},
          Case{-1, 7, "スラブ符号に誤りがあります。この床組を削除して作成し直してください。"}}) {
        TWallBuilding& b = Start({6000}, {4000});
        b.Rectangle(0, 0, 1, 1);
        const int p = b.Pattern(0, 0, 1, 0);
        SlabInfo[p].Beam[0][kv::kSubBeamMark] = static_cast<int16_t>(c.beamMark);
        SlabInfo[p].Slab[0] = static_cast<int8_t>(c.slab);
        UpdateFloor();
        Select({{0, 0}});
        shown = 0;
        form->Hooks().ExecDialog = [this](QDialog&) { return ++shown, 1; };
        boxes.Clear();
        InputSubFrame(*form);
        EXPECT_EQ(shown, 0) << c.text;
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.text));
    }
}

TEST_F(WallFramingTest, WithEverySlotTakenANewPatternIsRefusedOnceAndTheSpansKeepTheirs) {
    TWallBuilding& b = Start({6000, 6000}, {4000});
    TwoSpans();
    const int p = b.Pattern(1, 0, 1, 0);
    // Every other slot holds a pattern of some other span.
    for (int s = 0; s < kSlabInfoCount; ++s)
        if (s != p) SlabInfo[s].Data[kv::kSubSlabTop] = 0;
    UpdateFloor();
    Select({{1, 0}, {0, 0}});
    AnswerSubBeam(1, 4);
    InputSubFrame(*form);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "これ以上床組データを追加できません");
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], -1);
    EXPECT_EQ(NodeInfo[1][0][kNodeFraming], p);
    EXPECT_TRUE(HasSubBeam(p));
}

TEST_F(WallFramingTest, APatternOfOneUnmarkedPanelIsDroppedAtTheNextRedraw) {
    TWallBuilding& b = Start({6000, 6000}, {4000});
    TwoSpans();
    const int empty = b.Pattern(0, 0, 0, 0);
    SlabInfo[empty].Slab[0] = -1;
    const int marked = b.Pattern(1, 0, 0, 0);
    UpdateFloor();
    ASSERT_EQ(nSpanFramed, 2);
    nModMemb = 0;
    Draw();
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], -1);
    EXPECT_EQ(SlabInfo[empty].Data[kv::kSubSlabTop], -1);
    EXPECT_EQ(SlabInfo[empty].Beam[0][kv::kSubBeamMark], -1);
    EXPECT_TRUE(SubFrameSlotFree(empty));
    EXPECT_EQ(nSpanFramed, 1);
    EXPECT_EQ(nModMemb, 1);
    // The panel with its slab mark stays.
    EXPECT_EQ(NodeInfo[1][0][kNodeFraming], marked);
    EXPECT_EQ(Polygons(form->Settings().SlabColor).size(), 1u);
}

TEST_F(WallFramingTest, APatternDroppedFromOneSpanStaysWholeForTheSpanStillNamingIt) {
    // The 6000 mm and the 3000 mm span share a pattern divided at 4000 mm
    // along X, which only the wider span still holds.
    TWallBuilding& b = Start({6000, 3000}, {4000});
    TwoSpans();
    const int p = b.Pattern(0, 0, 1, 0);
    SlabInfo[p].Data[kv::kSubModeX] = 1;
    SlabInfo[p].Data[kv::kSubValuesX] = 4000;
    SlabInfo[p].Beam[0] = {1, 4, static_cast<int16_t>(B1), 0, 0, 0, 0, 0, -1, 0};
    NodeInfo[1][0][kNodeFraming] = static_cast<int16_t>(p);
    const SubFrame before = SlabInfo[p];
    UpdateFloor();
    ASSERT_EQ(nSpanFramed, 2);
    Draw();
    EXPECT_EQ(NodeInfo[1][0][kNodeFraming], -1);
    EXPECT_EQ(nSpanFramed, 1);
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], p);
    EXPECT_EQ(std::memcmp(&SlabInfo[p], &before, sizeof(SubFrame)), 0);
    EXPECT_FALSE(SubFrameSlotFree(p));
    EXPECT_EQ(Lines(form->Settings().SubBeamColor).size(), 1u);
}

TEST_F(WallFramingTest, DeletingOneOfTwoSpansSharingAPatternLeavesItWholeForTheOther) {
    TWallBuilding& b = Start({5000, 5000}, {4000});
    TwoSpans();
    const int p = b.Pattern(0, 0, 1, 0);
    SlabInfo[p].Beam[0] = {1, 4, static_cast<int16_t>(B1), 0, 0, 0, 0, 0, -1, 0};
    NodeInfo[1][0][kNodeFraming] = static_cast<int16_t>(p);
    UpdateFloor();
    ASSERT_EQ(nSpanFramed, 2);
    const SubFrame before = SlabInfo[p];
    form->Modes().SelectViewMode(1);

    Select({{1, 0}});
    form->Editing().DeleteMemb();
    EXPECT_EQ(NodeInfo[1][0][kNodeFraming], -1);
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], p);
    EXPECT_EQ(std::memcmp(&SlabInfo[p], &before, sizeof(SubFrame)), 0);
    EXPECT_TRUE(HasSubBeam(p));
    EXPECT_FALSE(SubFrameSlotFree(p));

    // The last span naming it gives the slot up.
    Select({{0, 0}});
    form->Editing().DeleteMemb();
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], -1);
    EXPECT_TRUE(SubFrameSlotFree(p));
}

TEST_F(WallFramingTest, AnUnassignedPanelIsWhiteWithoutFillAndSkippedWithFill) {
    // Two panels side by side; only the left one has a slab.
    auto build = [&](bool bent) {
        TWallBuilding& b = Start({3000, 3000}, {4000});
        b.Beam(0, 0, 0, 2);
        b.Beam(0, 1, 0, 2);
        b.Beam(0, 0, 1, 1);
        b.Beam(2, 0, 1, 1);
        // A node on the lower side moved off it bends the span.
        if (bent) b.Move(1, 0, 0, -500);
        const int p = b.Pattern(0, 0, 1, 0);
        // The sub-beam on the division line parts the panels.
        SlabInfo[p].Beam[1] = {1, 4, static_cast<int16_t>(B1), 0, 0, 0, 0, 0, -1, 0};
        SlabInfo[p].Slab[1] = -1;
        UpdateFloor();
        Draw();
    };
    build(false);
    EXPECT_EQ(Polygons(form->Settings().SlabColor).size(), 1u);
    EXPECT_TRUE(Polygons(kv::clWhite).empty());
    ASSERT_NE(cv.FindText(QStringLiteral("S1")), nullptr);

    build(true);
    // The outline along the nodes in the slab colour, then the unassigned
    // panel in white; the assigned one is only labelled.
    ASSERT_EQ(Polygons(form->Settings().SlabColor).size(), 1u);
    EXPECT_EQ(Polygons(form->Settings().SlabColor).front().Points.size(), 7);
    EXPECT_EQ(Polygons(kv::clWhite).size(), 1u);
    EXPECT_NE(cv.FindText(QStringLiteral("S1")), nullptr);
}

TEST_F(WallFramingTest, DamagedMarksAreRepairedOrReportedWhenDrawn) {
    TWallBuilding& b = Start({6000}, {4000});
    b.Rectangle(0, 0, 1, 1);
    const int p = b.Pattern(0, 0, 1, 0);
    SlabInfo[p].Slab[0] = 9;                               // beyond SlabName
    SlabInfo[p].Beam[1] = {1, 4, 3, 0, 0, 0, 0, 0, -1, 0}; // beyond SubBeamName
    UpdateFloor();
    Draw();
    EXPECT_EQ(SlabInfo[p].Slab[0], -1);
    ASSERT_GE(form->Widgets().LvMessage->topLevelItemCount(), 1);
    EXPECT_EQ(form->Widgets().LvMessage->topLevelItem(0)->text(0).trimmed(), "小梁符号に誤りがあります");
    // The sub-beam's line is drawn, its mark is not.
    EXPECT_EQ(Lines(form->Settings().SubBeamColor).size(), 1u);
}

TEST_F(WallFramingTest, TheWallOnASubBeamIsPlacedInMillimetresAndNotDrawnBeyondItsEnd) {
    TWallBuilding& b = Start({6000}, {5000});
    b.Rectangle(0, 0, 1, 1);
    const int p = b.Pattern(0, 0, 0, 1);
    auto& beam = SlabInfo[p].Beam[1];
    // A sub-beam along X through the middle: 6000 mm = 120 pixels at 50 mm a
    // pixel, from point 2 to point 3 of the 0 x 1 division.
    struct Case {
        int start, length;
        int from, to; // pixels from the sub-beam's start, -1 none drawn
    };
    for (const Case& c : {Case{1000, 2000, 20, 60}, Case{5000, 4000, 100, 120}, Case{6500, 500, -1, -1}}) {
        beam = {2,   3, static_cast<int16_t>(B1),      1,
                150, 0, static_cast<int16_t>(c.start), static_cast<int16_t>(c.length),
                -1,  0};
        UpdateFloor();
        Draw();
        const std::vector<QLine> sub = Lines(form->Settings().SubBeamColor);
        ASSERT_EQ(sub.size(), 1u);
        const int x0 = sub[0].p1().x();
        const std::vector<QLine> walls = Lines(form->Settings().WallColor);
        // The main beams carry no wall in this building.
        if (c.from < 0) {
            EXPECT_TRUE(walls.empty()) << c.start;
            continue;
        }
        ASSERT_EQ(walls.size(), 1u) << c.start;
        EXPECT_EQ(walls[0].p1().x() - x0, c.from);
        EXPECT_EQ(walls[0].p2().x() - x0, c.to);
        EXPECT_EQ(walls[0].p1().y(), sub[0].p1().y());
    }
    // Its mark stands left of the midpoint, above the line.
    const kv::TDrawRecord* mark = cv.FindText(QStringLiteral("B1"));
    ASSERT_NE(mark, nullptr);
    const std::vector<QLine> sub = Lines(form->Settings().SubBeamColor);
    EXPECT_EQ(mark->Points[0], QPoint((sub[0].p1().x() + sub[0].p2().x()) / 2 - form->Drawing().CharW(),
                                      sub[0].p1().y() - form->Drawing().CharH() - 2));
}

} // namespace
