// Floor derivation: links, the span search with its virtual, sameness and
// moved-node rules, and the coordinate of a grid point.
#include "model/UpdateFloor.h"

#include "common/Geometry.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

class UpdateFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModel(0);
        kvtest::UseFreshWorkFolder();
        g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    }
    // Girders round the rectangle of axes (i..b, j..a), one girder a side.
    void Outline(int i, int b, int j, int a) {
        kvtest::PlaceGirderX(i, j, b - i, g);
        kvtest::PlaceGirderX(i, a, b - i, g);
        kvtest::PlaceGirderY(i, j, a - j, g);
        kvtest::PlaceGirderY(b, j, a - j, g);
    }
    std::array<int16_t, 5> Span(int k) const { return SpanList[k]; }
    int g = 0;
};

} // namespace

TEST_F(UpdateFloorTest, RectangleOfGirdersIsOneSpan) {
    kvtest::SetSpans({3000, 3000, 3000}, {4000, 4000});
    Outline(0, 3, 0, 2);
    kvtest::PlaceColumn(0, 0, 0);
    kvtest::PutPattern(0, 0, 0);
    UpdateFloor();
    ASSERT_EQ(nSpanList, 0);
    EXPECT_EQ(Span(0), (std::array<int16_t, 5>{0, 3, 0, 2, 0}));
    EXPECT_EQ(NodeView[0][0][kLinkSpan], 1);
    EXPECT_EQ(nSpanSlab, 1);
    EXPECT_EQ(NodeInfo[0][0][kNodeSlab], 0);
    EXPECT_EQ(nBeamNum, 4);
    EXPECT_EQ(nColumnNum, 1);
    // A girder of three intervals links every point it passes.
    EXPECT_EQ(NodeView[1][0][kLinkOutX], 1);
    EXPECT_EQ(NodeView[1][0][kLinkInX], 1);
    EXPECT_EQ(NodeView[0][0][kLinkInX], 0);
    EXPECT_EQ(NodeView[3][0][kLinkInX], 1);
    EXPECT_EQ(NodeView[3][0][kLinkOutX], 0);
    EXPECT_EQ(NodeView[3][1][kLinkInY], 1);
    EXPECT_EQ(NodeView[0][0][kLinkColumn], 1);
    EXPECT_EQ(nModMemb, 0);
}

TEST_F(UpdateFloorTest, PixelItemsStayAndSelectionMarksAreCleared) {
    kvtest::SetSpans({3000}, {4000});
    NodeView[0][0][kLinkPixX] = 123;
    NodeView[0][0][kLinkPixY] = 456;
    NodeView[0][0][kLinkOutX] = 2;
    nModMemb = 9;
    UpdateFloor();
    EXPECT_EQ(NodeView[0][0][kLinkPixX], 123);
    EXPECT_EQ(NodeView[0][0][kLinkPixY], 456);
    EXPECT_EQ(NodeView[0][0][kLinkOutX], 0);
    EXPECT_EQ(nSpanList, -1);
}

TEST_F(UpdateFloorTest, SpanWidthIsLimitedToTenIntervals) {
    for (int wide : {10, 11}) {
        ResetModel(0);
        g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::SetSpans(std::vector<float>(wide, 1000.0f), {4000});
        Outline(0, wide, 0, 1);
        kvtest::PutPattern(0, 0, 5);
        UpdateFloor();
        if (wide == 10) {
            ASSERT_EQ(nSpanList, 0);
            EXPECT_EQ(NodeInfo[0][0][kNodeSlab], 5);
        } else {
            EXPECT_EQ(nSpanList, -1);
            EXPECT_EQ(NodeInfo[0][0][kNodeSlab], -1) << "the pattern of a rejected span is dropped";
            EXPECT_EQ(nSpanSlab, 0);
        }
    }
}

TEST_F(UpdateFloorTest, GirderInsideSplitsTheRectangle) {
    kvtest::SetSpans({3000, 3000}, {4000});
    Outline(0, 2, 0, 1);
    kvtest::PlaceGirderY(1, 0, 1, g);
    UpdateFloor();
    ASSERT_EQ(nSpanList, 1);
    EXPECT_EQ(Span(0), (std::array<int16_t, 5>{0, 1, 0, 1, 0}));
    EXPECT_EQ(Span(1), (std::array<int16_t, 5>{1, 2, 0, 1, 0}));
}

TEST_F(UpdateFloorTest, CantileverTipAxisGivesVirtualSides) {
    // Left side on a tip axis: one virtual side.
    kvtest::SetSpans({2000}, {4000});
    kvtest::SetAxisName(0, 0, QStringLiteral("*"));
    kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::PlaceGirderX(0, 1, 1, g);
    kvtest::PlaceGirderY(1, 0, 1, g);
    UpdateFloor();
    ASSERT_EQ(nSpanList, 0);
    EXPECT_EQ(Span(0), (std::array<int16_t, 5>{0, 1, 0, 1, 0}));
    EXPECT_EQ(NodeView[0][0][kLinkOutY], 0) << "the marks are removed again";
    EXPECT_EQ(NodeView[0][1][kLinkInY], 0);

    // Left and right both on tip axes: no span.
    kvtest::SetAxisName(0, 1, QStringLiteral("*"));
    BeamInfo[NodeInfo[1][0][kNodeBeamY]][kBeamSection] = -1;
    NodeInfo[1][0][kNodeBeamY] = -1;
    UpdateFloor();
    EXPECT_EQ(nSpanList, -1);

    // Bottom and left (a corner of two tip axes) are accepted.
    ResetModel(0);
    g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    kvtest::SetSpans({2000}, {2000});
    kvtest::SetAxisName(0, 0, QStringLiteral("*"));
    kvtest::SetAxisName(1, 0, QStringLiteral("*"));
    kvtest::PlaceGirderX(0, 1, 1, g);
    kvtest::PlaceGirderY(1, 0, 1, g);
    UpdateFloor();
    EXPECT_EQ(nSpanList, 0);

    // A tip point without a node carries no virtual side.
    NodeInfo[0][0][kNodeState] = -1;
    UpdateFloor();
    EXPECT_EQ(nSpanList, -1);
}

TEST_F(UpdateFloorTest, SamenessLinkClosesOneIntervalSide) {
    // Bottom side (0,0)-(1,0) closed by a sameness link only.
    kvtest::SetSpans({3000}, {5000});
    kvtest::PlaceGirderX(0, 1, 1, g);
    kvtest::PlaceGirderY(0, 0, 1, g);
    kvtest::PlaceGirderY(1, 0, 1, g);
    kvtest::SetSameness(1, 0, 1);
    UpdateFloor();
    ASSERT_EQ(nSpanList, 0);
    EXPECT_EQ(Span(0), (std::array<int16_t, 5>{0, 1, 0, 1, 0}));
    EXPECT_EQ(NodeView[0][0][kLinkOutX], 0) << "the sameness mark is removed again";

    // Without designations counted in nOptB the link is not applied.
    nOptB = 0;
    UpdateFloor();
    EXPECT_EQ(nSpanList, -1);
}

TEST_F(UpdateFloorTest, SamenessSideLongerThanOneIntervalIsNoSpan) {
    kvtest::SetSpans({3000, 3000}, {5000});
    kvtest::PlaceGirderX(0, 1, 2, g);
    kvtest::PlaceGirderX(1, 0, 1, g);
    kvtest::PlaceGirderY(0, 0, 1, g);
    kvtest::PlaceGirderY(2, 0, 1, g);
    kvtest::SetSameness(1, 0, 1);
    UpdateFloor();
    EXPECT_EQ(nSpanList, -1);
}

TEST_F(UpdateFloorTest, MovedNodeMustKeepTheOutlineProper) {
    kvtest::SetSpans({3000}, {5000});
    Outline(0, 1, 0, 1);
    struct TCase {
        int dx, dy;
        bool span;
    };
    for (TCase c :
         {TCase{500, 300, true}, TCase{-4000, 0, false}, TCase{-3000, 0, false}, TCase{0, 6000, false}}) {
        kvtest::MoveNode(1, 0, c.dx, c.dy);
        UpdateFloor();
        EXPECT_EQ(nSpanList, c.span ? 0 : -1) << c.dx << "," << c.dy;
    }
}

TEST_F(UpdateFloorTest, AxisPositionsFollowTheSpans) {
    kvtest::SetSpans({3000}, {5000});
    SpanLen[0][1] = 4500.0f; // an edit of the spans without a rebuild
    UpdateFloor();
    EXPECT_FLOAT_EQ(AxisPos[1], 4500.0f);
    EXPECT_FLOAT_EQ(GetNodePos(1, 0, 0), 4500.0f);
}

TEST_F(UpdateFloorTest, NodePositionOfMovedAndSamenessPoints) {
    kvtest::SetSpans({5000, 5000}, {4000, 4000});
    struct TCase {
        int ix, iy, flag, dir;
        float expected;
    };
    for (TCase c : {TCase{2, 0, 1, 0, 5010.0f}, TCase{0, 0, 2, 0, 4990.0f}, TCase{0, 0, 3, 1, 3990.0f},
                    TCase{0, 2, 4, 1, 4010.0f}, TCase{2, 0, 1, 1, 0.0f}, TCase{1, 1, 0, 0, 5000.0f}}) {
        KaiJikuFlag = {};
        KaiJikuFlag[c.ix][c.iy] = static_cast<uint8_t>(c.flag);
        EXPECT_FLOAT_EQ(GetNodePos(c.ix, c.iy, c.dir), c.expected)
            << c.ix << "," << c.iy << " flag " << c.flag;
    }
    KaiJikuFlag = {};
    // A moved node adds its offset; a moved partner carries its offset over.
    kvtest::MoveNode(1, 0, 250, -40);
    EXPECT_FLOAT_EQ(GetNodePos(1, 0, 0), 5250.0f);
    EXPECT_FLOAT_EQ(GetNodePos(1, 0, 1), -40.0f);
    KaiJikuFlag[2][0] = 1;
    EXPECT_FLOAT_EQ(GetNodePos(2, 0, 0), 5260.0f);
    EXPECT_FLOAT_EQ(GetNodePos(2, 0, 1), -40.0f);
    // The offset of a point that is no node is not applied.
    NodeInfo[1][0][kNodeState] = -1;
    EXPECT_FLOAT_EQ(GetNodePos(1, 0, 0), 5000.0f);
}

TEST(PlaneGeometry, SegmentLengthAndCrossPoint) {
    struct TLen {
        float x1, y1, x2, y2, expected;
    };
    for (TLen c : {TLen{0, 0, 0.05f, 5, 5}, TLen{0, 0, 0.05f, 0.05f, 0}, TLen{0, 0, 7, 0.05f, 7},
                   TLen{0, 0, 3, 4, 5}}) {
        EXPECT_FLOAT_EQ(kv::SegmentLength(c.x1, c.y1, c.x2, c.y2), c.expected);
    }
    float x = -1, y = -1;
    EXPECT_TRUE(kv::GetCrossPoint(x, y, 0, 3, 10, 3, 7, 0, 7, 10));
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_FLOAT_EQ(y, 3.0f);
    EXPECT_FALSE(kv::GetCrossPoint(x, y, 0, 0, 10, 10, 0, 1, 10, 11.05f)) << "slopes within 0.01";
    EXPECT_TRUE(kv::GetCrossPoint(x, y, 0, 0, 10, 10, 0, 10, 10, 0));
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_TRUE(kv::PointOnSegment(5, 0, 0, 0, 10, 0, 10));
    EXPECT_FALSE(kv::PointOnSegment(5, 1, 0, 0, 10, 0, 10));
}

TEST_F(UpdateFloorTest, SpanListHoldsAtMost201Spans) {
    kvtest::SetSpans(std::vector<float>(20, 1000.0f), std::vector<float>(11, 1000.0f));
    // Girders over the whole plan along every axis: 20 x 11 spans.
    for (int iy = 0; iy <= 11; ++iy) kvtest::PlaceGirderX(0, iy, 20, g);
    for (int ix = 0; ix <= 20; ++ix) kvtest::PlaceGirderY(ix, 0, 11, g);
    kvtest::PutPattern(19, 10, 3); // the 220th span: beyond the list
    UpdateFloor();
    EXPECT_EQ(nSpanList, kSpanListCount - 1);
    EXPECT_EQ(SpanList[200], (std::array<int16_t, 5>{18, 19, 2, 3, 0}));
    EXPECT_EQ(nSpanOverflow, 220 - 201);
    // Not in the list, but still a span: the framing laid on it is kept,
    // so that editing a floor beyond the capacity does not delete it.
    EXPECT_EQ(NodeView[19][10][kLinkSpan], 1);
    EXPECT_EQ(NodeInfo[19][10][kNodeSlab], 3);
}

TEST_F(UpdateFloorTest, SpansBeyondTheListAreCounted) {
    // A plan within the list after a larger one must not keep the count of
    // the larger one.
    struct Case {
        int n;        // spans a direction
        int listed;   // entries in the span list
        int overflow; // rectangles that found the list full
    };
    for (const Case& c : {Case{16, 201, 55}, Case{14, 196, 0}, Case{15, 201, 24}}) {
        SCOPED_TRACE(c.n);
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
        nBeamInfo = -1;
        kvtest::SetSpans(std::vector<float>(c.n, 1000.0f), std::vector<float>(c.n, 1000.0f));
        // A girder over the whole plan along every axis: n x n spans.
        for (int k = 0; k <= c.n; ++k) {
            kvtest::PlaceGirderX(0, k, c.n, g);
            kvtest::PlaceGirderY(k, 0, c.n, g);
        }
        UpdateFloor();
        EXPECT_EQ(nSpanList + 1, c.listed);
        EXPECT_EQ(nSpanOverflow, c.overflow);
    }
    // The model reset clears it with the rest of the derived data.
    ResetModel(0);
    EXPECT_EQ(nSpanOverflow, 0);
}
