// Buckling length factor of the alignment chart and the check of the
// structural storey heights.
#include "CalcDoubles.h"
#include "calc/Buckling.h"
#include "calc/TheCalc.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;
using kvtest::MessageCodes;

TEST(Buckling, AlignmentChartFactor) {
    struct Case {
        float ga, gb;
        double factor;
        int stored;
    } cases[] = {
        // F(2.3) < 0 < F(2.4), then F(2.38) < 0 < F(2.39): pi / 2.39.
        {1.0f, 1.0f, 3.14159265 / 2.39, 131},
        // Both ends pinned: pi / 1.05.
        {10.0f, 10.0f, 3.14159265 / 1.05, 299},
        // No restraint ratio at all: factor 1.
        {0.0f, 0.0f, 1.0, 100},
    };
    for (const Case& c : cases) {
        const double k = GetZakutsu(c.ga, c.gb);
        EXPECT_NEAR(k, c.factor, 1e-6) << c.ga << " " << c.gb;
        EXPECT_EQ(std::lround(100 * k), c.stored);
    }
}

namespace {

class TStoryCalc : public TTheCalc {
public:
    using TTheCalc::CheckKaidaka;
    using TTheCalc::TTheCalc;
};

} // namespace

TEST(StoryHeight, StructuralHeightsAndTheirChecks) {
    kvtest::FreshModel();
    kvtest::SetFloors({0, 4000, 3500, 3500});
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TStoryCalc calc(sink, stages);
    // Half depths 35, 30, 0 (missing), 25 cm; girder depths placed 700, 600,
    // 500, 500 mm on average.
    calc.Load().KaiLine = {};
    calc.Load().KaiLine[0] = 35.0f;
    calc.Load().KaiLine[1] = 30.0f;
    calc.Load().KaiLine[2] = 0.0f;
    calc.Load().KaiLine[3] = 25.0f;
    calc.Load().BeamHeight[0] = {1400, 2};
    calc.Load().BeamHeight[1] = {1200, 2};
    calc.Load().BeamHeight[2] = {500, 1};
    calc.Load().BeamHeight[3] = {1000, 2};
    calc.CheckKaidaka();
    // Story 0-1: S = 400 + 35 - 30 = 405, T = 400 + 35 - 30 = 405: no message.
    // Story 1-2: S = 350 + 30 - 0 = 380, T = 350 + 30 - 25 = 355: none.
    // Story 2-3: S = 350 + 0 - 25 = 325, T = 350 + 25 - 25 = 350, 0.95 T =
    // 332.5 > 325: 233.
    EXPECT_FLOAT_EQ(calc.Load().StrKaidaka[0], 405.0f);
    EXPECT_FLOAT_EQ(calc.Load().StrKaidaka[1], 380.0f);
    EXPECT_FLOAT_EQ(calc.Load().StrKaidaka[2], 325.0f);
    EXPECT_EQ(MessageCodes(), (std::vector<int>{232, 233}));
    EXPECT_EQ(MsgList[1].Floor, 2);
    EXPECT_EQ(MsgList[2].Floor, 2);
}
