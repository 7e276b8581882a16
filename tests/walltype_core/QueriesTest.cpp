#include "walltype/core/Queries.h"

#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// The rules themselves are tested over KV6's tables; these cases check that
// KVW2's header reads its own tables: its nine floors, its frame positions,
// its axis names and beam rows.
TEST(Queries, KVW2ReadsItsOwnTables) {
    const auto saved = JikuKaiNum;
    const int savedPositions = nFramePosMax;
    const auto savedNames = JikuKaiName;
    const auto savedBeams = BeamInfo;

    JikuKaiNum = {-1, -1, -1};
    nFramePosMax = -1;
    EXPECT_EQ(TopFloor(), -1);
    EXPECT_EQ(LastAxis(1), -1);
    EXPECT_EQ(LastPosition(), -1);
    JikuKaiNum = {1, 1, 0};
    EXPECT_EQ(TopFloor(), 0);
    JikuKaiNum = {3, 2, 4};
    nFramePosMax = 3;
    EXPECT_EQ(TopFloor(), 4);
    EXPECT_EQ(LastAxis(0), 3);
    EXPECT_EQ(LastAxis(1), 2);
    EXPECT_EQ(LastPosition(), 3);
    JikuKaiNum[2] = 20; // past KVW2's nine floors
    EXPECT_EQ(TopFloor(), 8);

    JikuKaiName[kYAxisNameBase + 1] = QStringLiteral("*");
    JikuKaiName[1] = QStringLiteral("X2");
    EXPECT_TRUE(IsStarAxis(1, 1));
    EXPECT_FALSE(IsStarAxis(0, 1));
    EXPECT_TRUE(OnStarAxis(0, 1));
    BeamInfo.assign(2, BeamRow{});
    EXPECT_TRUE(ValidBeamRow(1));
    EXPECT_FALSE(ValidBeamRow(2));
    EXPECT_EQ(ListRow(QStringList{QStringLiteral("W1;5")}, 0), 5);

    JikuKaiNum = saved;
    nFramePosMax = savedPositions;
    JikuKaiName = savedNames;
    BeamInfo = savedBeams;
}

} // namespace
