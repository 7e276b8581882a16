/*
 * Checks what is derived from the axis grid: frame numbers, node names, cantilever flags and the
 * twin tower zone, and also some pixel helpers. SetAxes fills the global axis tables that the grid
 * functions then read. FrameNo lists the frames on the Y axes first and those on the X axes after
 * them, and an axis named "*" is a cantilever tip.
 */
#include "model/FrameNumbering.h"

#include "model/Globals.h"
#include "model/ResetModel.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

class FrameNumberingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHooks() = ResetModelHooks{};
        ResetModel(kResetAll);
    }
    // X axes named xs, Y axes named ys, spans of 6000 mm.
    static void SetAxes(const QStringList& xs, const QStringList& ys) {
        // Stores the last axis index, not the count, so three axes give 2.
        JikuKaiNum[0] = static_cast<int32_t>(xs.size()) - 1;
        JikuKaiNum[1] = static_cast<int32_t>(ys.size()) - 1;
        for (int i = 0; i < xs.size(); ++i) JikuKaiName[i] = xs[i];
        for (int i = 0; i < ys.size(); ++i) JikuKaiName[kYAxisNameBase + i] = ys[i];
        for (int d = 0; d < 2; ++d)
            for (int k = 1; k < kMaxAxis; ++k) SpanLen[d][k] = 6000.0f;
        // Has to follow the span loop, as the positions come from the spans: X axis 2 lands at
        // 12000.
        RebuildAxisPos();
    }
};

} // namespace

TEST_F(FrameNumberingTest, CantileverTipAxesGetNoFrame) {
    SetAxes({"1", "2"}, {"A", "*", "C"});
    // The 99s show that tip axes and unused entries are really set to 0 and not just left alone.
    FrameNo.fill(99);
    NumberFrames();
    EXPECT_EQ(FrameNo[0], 1);
    EXPECT_EQ(FrameNo[1], 0);
    EXPECT_EQ(FrameNo[2], 2);
    EXPECT_EQ(FrameNo[3], 3);
    EXPECT_EQ(FrameNo[4], 4);
    for (int i = 5; i < kFrameCount; ++i) EXPECT_EQ(FrameNo[i], 0) << i;
}

TEST_F(FrameNumberingTest, FullGridUsesAllFrameIndices) {
    QStringList xs, ys;
    for (int i = 0; i < kMaxAxis; ++i) {
        xs << QString("X%1").arg(i + 1);
        ys << QString("Y%1").arg(i + 1);
    }
    SetAxes(xs, ys);
    NumberFrames();
    for (int i = 0; i < kFrameCount; ++i) EXPECT_EQ(FrameNo[i], i + 1) << i;
    // Index 101 is the last of 51 Y axes plus 51 X axes.
    EXPECT_EQ(FrameNo[101], 102);
}

TEST_F(FrameNumberingTest, TipAxisInXDirection) {
    SetAxes({"*", "2", "3", "*"}, {"A", "B"});
    NumberFrames();
    // Axes A and B take 1 and 2, the tip gets 0 without using up a number, and X axes 2 and 3 go
    // on with 3 and 4.
    EXPECT_EQ((std::vector<int>(FrameNo.begin(), FrameNo.begin() + 7)),
              (std::vector<int>{1, 2, 0, 3, 4, 0, 0}));
}

TEST_F(FrameNumberingTest, NodeName) {
    SetAxes({"X1", "X2", "X3"}, {"Y1", "Y2", "Y3", "Y4"});
    EXPECT_EQ(NodeName(0), QString("設定なし"));
    EXPECT_EQ(NodeName(1), QString("X1/Y1"));
    EXPECT_EQ(NodeName(4), QString("X1/Y4"));
    // Nodes count along Y first: with four Y axes, (6 - 1) / 4 = 1 is X2 and the remainder 1 is
    // Y2.
    EXPECT_EQ(NodeName(6), QString("X2/Y2"));
    EXPECT_EQ(NodeName(12), QString("X3/Y4"));
    // Numbers outside the grid tables give no name rather than a bad index.
    EXPECT_EQ(NodeName(-3), QString());
    EXPECT_EQ(NodeName(51 * 4 + 1), QString());
}

TEST_F(FrameNumberingTest, SetCantiLine) {
    SetAxes({"*", "2", "3"}, {"A", "B", "*"});
    kv::SubFrameWork work{};
    // The 7s show that all four entries are written; the second call reuses the struct and must
    // clear the 1s left by the first.
    work.CantiLine = {7, 7, 7, 7};
    SetCantiLine(1, 2, 0, 1, work);
    EXPECT_EQ(work.CantiLine, (std::array<int32_t, 4>{0, 1, 1, 0}));
    SetCantiLine(0, 1, 1, 2, work);
    EXPECT_EQ(work.CantiLine, (std::array<int32_t, 4>{0, 0, 0, 0}));
}

TEST_F(FrameNumberingTest, TwinTowerZone) {
    SetAxes({"1", "2", "3", "4", "5"}, {"A", "B", "C", "D"});
    GlobalOpt[kOptTwinTower] = 1;
    GlobalOpt[kOptTwinFloor] = 2;   // from floor 2 up
    // Both ends are packed into one number, first axis * 100 + last axis, so the 1 for Y means 0
    // and 1.
    GlobalOpt[kOptTwinAxesX] = 203; // X axes 2 to 3
    GlobalOpt[kOptTwinAxesY] = 1;   // Y axes 0 to 1
    // The order is X axis, Y axis, floor, whereas InTwinTowerPos takes the floor first.
    EXPECT_TRUE(InTwinTower(2, 0, 2));
    EXPECT_TRUE(InTwinTower(3, 1, 5));
    EXPECT_FALSE(InTwinTower(1, 0, 2));
    EXPECT_FALSE(InTwinTower(4, 0, 2));
    EXPECT_FALSE(InTwinTower(2, 2, 2));
    EXPECT_FALSE(InTwinTower(2, 0, 1)); // below the zone's first floor
    // Positions: X 12000..18000, Y 0..6000 mm.
    EXPECT_TRUE(InTwinTowerPos(2, 12000, 0));
    EXPECT_TRUE(InTwinTowerPos(3, 18000, 6000));
    // The zone's edges belong to it: 12000 is inside, and one millimetre less is outside.
    EXPECT_FALSE(InTwinTowerPos(2, 11999, 3000));
    EXPECT_FALSE(InTwinTowerPos(2, 15000, 6001));
    EXPECT_FALSE(InTwinTowerPos(1, 15000, 3000));
    GlobalOpt[kOptTwinTower] = 0; // switch off
    EXPECT_FALSE(InTwinTower(2, 0, 2));
    EXPECT_FALSE(InTwinTowerPos(2, 15000, 3000));
}

TEST_F(FrameNumberingTest, PixelHelpersUnderTheModelNames) {
    EXPECT_TRUE(IsOnLine(0, 0, 100, 0, 50, 2));
    EXPECT_FALSE(IsOnLine(0, 0, 100, 0, 50, 3));
    // The line's own start point doesn't count as a hit.
    EXPECT_FALSE(IsOnLine(0, 0, 100, 0, 0, 0));
    int x = 0, y = 0;
    // The line is 50 long (30, 40, 50), so a distance equal to its full length gives -1, while
    // MovePoint accepts it and lands on the end.
    EXPECT_EQ(PointAlongLine(0, 0, 30, 40, 50, x, y), -1);
    MovePoint(0, 0, 30, 40, 50, x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
}
