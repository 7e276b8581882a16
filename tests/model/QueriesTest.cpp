#include "model/Queries.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

// The floors a loop over 0..TopFloor() visits.
int FloorsVisited() {
    int n = 0;
    for (int k = 0; k <= TopFloor(); ++k) ++n;
    return n;
}

TEST(Queries, HighestIndicesOfAnEmptyBuildingOneFloorAndSeveral) {
    const auto saved = JikuKaiNum;
    const int savedSteps = nStepNum;
    // No floors, no axes, no frame positions: -1 each, and a loop runs none.
    JikuKaiNum = {-1, -1, -1};
    nStepNum = -1;
    EXPECT_EQ(TopFloor(), -1);
    EXPECT_EQ(FloorsVisited(), 0);
    EXPECT_EQ(LastAxis(0), -1);
    EXPECT_EQ(LastAxis(1), -1);
    EXPECT_EQ(LastPosition(), -1);
    // A value below -1 (damaged counters) reads as none too.
    JikuKaiNum = {-7, -3, -5};
    EXPECT_EQ(TopFloor(), -1);
    EXPECT_EQ(LastAxis(0), -1);
    // One floor: the new building's grid.
    JikuKaiNum = {1, 1, 0};
    nStepNum = 1;
    EXPECT_EQ(TopFloor(), 0);
    EXPECT_EQ(FloorsVisited(), 1);
    EXPECT_EQ(LastAxis(0), 1);
    EXPECT_EQ(LastPosition(), 1);
    // Several floors: the stored index itself.
    JikuKaiNum = {4, 2, 3};
    nStepNum = 4;
    EXPECT_EQ(TopFloor(), 3);
    EXPECT_EQ(FloorsVisited(), 4);
    EXPECT_EQ(LastAxis(0), 4);
    EXPECT_EQ(LastAxis(1), 2);
    EXPECT_EQ(LastPosition(), 4);
    // Past the tables: kept inside them.
    JikuKaiNum = {kMaxAxis + 3, kMaxAxis, kMaxFloor + 9};
    nStepNum = kMaxAxis + 1;
    EXPECT_EQ(TopFloor(), kMaxFloor - 1);
    EXPECT_EQ(LastAxis(0), kMaxAxis - 1);
    EXPECT_EQ(LastAxis(1), kMaxAxis - 1);
    EXPECT_EQ(LastPosition(), kMaxAxis - 1);
    JikuKaiNum = saved;
    nStepNum = savedSteps;
}

TEST(Queries, StarAxesBeamRowsAndListRows) {
    const auto savedNames = JikuKaiName;
    const auto savedBeams = BeamInfo;
    JikuKaiName[2] = QStringLiteral("*");
    JikuKaiName[kYAxisNameBase + 2] = QStringLiteral("Y3");
    JikuKaiName[kYAxisNameBase + 1] = QStringLiteral("*");
    JikuKaiName[1] = QStringLiteral("X2");
    EXPECT_TRUE(IsStarAxis(0, 2));
    EXPECT_FALSE(IsStarAxis(1, 2)); // the X axis of that number is not the Y one
    EXPECT_TRUE(IsStarAxis(1, 1));
    EXPECT_FALSE(IsStarAxis(0, 1));
    EXPECT_TRUE(OnStarAxis(2, 2));
    EXPECT_TRUE(OnStarAxis(1, 1));
    EXPECT_FALSE(OnStarAxis(1, 2));

    BeamInfo.assign(3, BeamRow{});
    EXPECT_TRUE(ValidBeamRow(0));
    EXPECT_TRUE(ValidBeamRow(2));
    EXPECT_FALSE(ValidBeamRow(3));
    EXPECT_FALSE(ValidBeamRow(-1));
    BeamInfo.clear();
    EXPECT_FALSE(ValidBeamRow(0));

    const QStringList names{QStringLiteral("G1;0"), QStringLiteral("G2;50"), QStringLiteral("G3;51"),
                            QStringLiteral("G4")};
    EXPECT_EQ(ListRow(names, 0), 0);
    EXPECT_EQ(ListRow(names, 1), kListCount - 1);
    EXPECT_EQ(ListRow(names, 2), -1);
    EXPECT_EQ(ListRow(names, 3), -1);
    EXPECT_EQ(ListRow(names, 4), -1);
    EXPECT_EQ(ListRow(QStringLiteral("S1;7")), 7);
    EXPECT_EQ(ListRow(QStringLiteral("S1;51")), -1);
    JikuKaiName = savedNames;
    BeamInfo = savedBeams;
}

} // namespace
