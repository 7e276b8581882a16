// Values of the result and load plans: support reactions and node loads.
#include "model/Globals.h"
#include "report/PlanDraw.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

TEST(ResultPlanTest, ReactionLinesCutToTheWidestAndMarked) {
    // 120 - 150 < 0 marks the X+ line; "-150" is the widest (4 characters).
    EXPECT_EQ(PlanReactionLines(120, -150, 90, 0, 0, 0),
              QStringList({QStringLiteral(" 120"), QStringLiteral("-150*"), QStringLiteral("  90"),
                           QStringLiteral("   0"), QStringLiteral("   0")}));
    // A snow reaction of 12 follows the first line; rounding 0.4 adds nothing.
    EXPECT_EQ(PlanReactionLines(120, -150, 90, 0, 0, 12)[0], QStringLiteral(" 120 (12)"));
    EXPECT_EQ(PlanReactionLines(120, -150, 90, 0, 0, 0.4f)[0], QStringLiteral(" 120"));
    // A negative long-term reaction marks the first line; -5 + 3 < 0 the Y+,
    // -5 + 6 >= 0 leaves the Y- unmarked.
    const QStringList n = PlanReactionLines(-5, 10, 20, 3, 6, 0);
    EXPECT_EQ(n, QStringList({QStringLiteral("-5*"), QStringLiteral("10"), QStringLiteral("20"),
                              QStringLiteral(" 3*"), QStringLiteral(" 6")}));
}

TEST(ResultPlanTest, NodeLoadLinesInTenthsShortestForm) {
    NodeLoad n{};
    n.PLoadX = 15;  // 1.5
    n.PLoadY = -20; // -2
    n.PLoad = 1000; // 100
    n.MLoadX = 5;
    n.MLoadY = 0;
    n.XLoad = 30;
    n.XLoadV = 1;
    n.XLoadM = 125;
    n.YLoad = 40;
    n.YLoadV = 2;
    n.YLoadM = -7;
    EXPECT_EQ(PlanNodeLoadLines(n),
              QStringList({QStringLiteral("( 1.5, -2, 100, 0.5, 0 )"), QStringLiteral("( 3, 0, 0.1, 0, 12.5 )"),
                           QStringLiteral("( 0, 4, 0.2, -0.7, 0 )")}));
}

} // namespace
