// A span's floor framing prepared for drawing: which spans give something
// to draw, the screen positions of the sub-grid, the outline of a bent span
// and the dropping of patterns.
#include "model/SpanFraming.h"

#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SubGrid.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

class SpanFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        girder = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    }
    // One span of nx X spans of 6000 / nx mm by 5000 mm, girders round it.
    void Frame(int nx) {
        kvtest::SetSpans(std::vector<float>(nx, 6000.0f / nx), {5000});
        kvtest::PlaceGirderX(0, 0, nx, girder);
        kvtest::PlaceGirderX(0, 1, nx, girder);
        kvtest::PlaceGirderY(0, 0, 1, girder);
        kvtest::PlaceGirderY(nx, 0, 1, girder);
        beam = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 250, 500);
    }
    // The pattern in slot 0 at (0, 0), one sub-beam up its middle.
    void Pattern(int xDivisions) {
        kvtest::PutPattern(0, 0, 0, xDivisions, 0);
        kvtest::AddSubBeam(0, 1, xDivisions + 3, beam);
    }
    // 100 mm a pixel from the origin, screen y downward; node (ix, iy) at
    // an easily told point.
    const TPlanPixels pixels{[](kv::SinglePoint p) { return QPoint(int(p.x / 100), -int(p.y / 100)); },
                             [](int ix, int iy) { return QPoint(1000 + ix, 2000 + iy); }};
    int girder = -1, beam = -1;
};

TEST_F(SpanFramingTest, StraightSpanIsLaidOntoTheScreen) {
    Frame(1);
    Pattern(1);
    kvtest::Derive();
    TSpanFraming f;
    ASSERT_TRUE(PrepareSpanFraming(0, pixels, f));
    EXPECT_EQ(f.Pattern, &SlabInfo[0]);
    EXPECT_FALSE(f.Bent);
    EXPECT_TRUE(f.Outline.isEmpty());
    // Points 0..5 of a 3 x 2 sub-grid over 6000 x 5000 mm.
    ASSERT_EQ(f.Work.MaxPoint, 5);
    EXPECT_EQ(QPoint(f.Work.SubView[1][kSubPixX], f.Work.SubView[1][kSubPixY]), QPoint(30, 0));
    EXPECT_EQ(QPoint(f.Work.SubView[5][kSubPixX], f.Work.SubView[5][kSubPixY]), QPoint(60, -50));
    EXPECT_EQ(f.Work.SlabNum, 2);
}

TEST_F(SpanFramingTest, BentSpanRunsRoundThroughTheNodesOfItsSides) {
    Frame(2);
    kvtest::MoveNode(1, 0, 0, -300);
    Pattern(1);
    kvtest::Derive();
    ASSERT_EQ(SpanList[0][1], 2);
    TSpanFraming f;
    ASSERT_TRUE(PrepareSpanFraming(0, pixels, f));
    EXPECT_TRUE(f.Bent);
    EXPECT_EQ(f.Outline, QPolygon({QPoint(1000, 2000), QPoint(1001, 2000), QPoint(1002, 2000),
                                   QPoint(1002, 2001), QPoint(1001, 2001), QPoint(1000, 2001)}));
}

// Spans that give nothing to draw; only a pattern that cannot stand is
// taken off its span.
TEST_F(SpanFramingTest, NothingToDraw) {
    struct TCase {
        const char* name;
        std::function<int()> setUp; // gives the span to prepare
        bool dropped;
    };
    const std::vector<TCase> cases{
        {"span past the list", [] { return nSpanList + 1; }, false},
        {"span past the floor's last axis",
         [] {
             SpanList[0][1] = static_cast<int16_t>(LastAxis(0) + 1);
             return 0;
         },
         false},
        {"slot beyond the table",
         [] {
             NodeInfo[0][0][kNodeSlab] = kSlabInfoCount;
             return 0;
         },
         true},
        {"division that no longer fits",
         [] {
             SlabInfo[0].Data[kSubModeX] = 1;
             SlabInfo[0].Data[kSubValuesX] = 7000;
             return 0;
         },
         true},
        {"single unmarked panel",
         [] {
             SlabInfo[0].Data[kSubCountX] = 0;
             SlabInfo[0].Beam[0][kSubBeamMark] = -1;
             return 0;
         },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Frame(1);
        Pattern(1);
        kvtest::Derive();
        const int span = c.setUp();
        nModMemb = 0;
        TSpanFraming f;
        EXPECT_FALSE(PrepareSpanFraming(span, pixels, f));
        EXPECT_EQ(NodeInfo[0][0][kNodeSlab] == -1, c.dropped);
        EXPECT_EQ(nModMemb, c.dropped ? 1 : 0);
    }
}

} // namespace
