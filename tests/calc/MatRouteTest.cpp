// The section-design stage: design settings checked against the route, the
// design calls and the stage result.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "support/Fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

// Settings that pass every check of every route.
void PassingSettings() {
    MatOpt.fill(0);
    for (int d = 0; d < 2; ++d) {
        const int b = 18 + 14 * d, w = 70 + 2 * d;
        MatOpt[b] = MatOpt[b + 3] = 1;
        MatOpt[b + 1] = MatOpt[b + 4] = 200;
        MatOpt[b + 2] = MatOpt[b + 5] = 110;
        MatOpt[b + 6] = 200;
        MatOpt[b + 7] = 100;
        MatOpt[b + 9] = 30;
        MatOpt[w] = 150;
        MatOpt[w + 1] = 40;
    }
    MatOpt[kMatBraceStress] = MatOpt[kMatSteelJointCheck] = MatOpt[kMatSteelBracingCheck] = 1;
    MatOpt[kMatSpliceCheck] = 1;
    for (int i = 81; i <= 88; ++i) MatOpt[i] = 1;
}

struct RouteCase {
    const char* name;
    int kind; // nOptA
    int routeX, routeY;
    bool allZero; // start from MatOpt all 0 instead of the passing settings
    std::map<int, int> mat;
    std::vector<int> codes;
};

class MatRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        DesignOptA.fill(0);
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
};

TEST_F(MatRouteTest, DesignSettingsAreCheckedAgainstTheRoute) {
    const std::vector<RouteCase> cases = {
        {"RC route 1 girder shear factor below 1.5", 1, 1, 0, false, {{18, 0}, {19, 149}}, {505}},
        {"RC route 1 girder shear factor of 1.5", 1, 1, 0, false, {{18, 0}, {19, 150}}, {}},
        {"RC route 1 in Y", 1, 0, 1, false, {{32, 0}, {33, 149}, {35, 0}, {36, 149}}, {505, 506}},
        {"RC route 1 walls", 1, 1, 0, false, {{70, 149}, {71, 24}}, {604, 607}},
        {"RC route set by defaults skips the factors", 1, 1, 0, false, {{18, 0}, {19, 149}, {28, 1}}, {}},
        {"RC route 2-1 all unset", 1, 3, 0, true, {}, {507, 508, 514, 605, 608}},
        {"RC route 2-3 formulas", 1, 5, 0, false, {{18, 0}, {21, 0}}, {509, 510}},
        {"RC route 2-3 factors", 1, 5, 0, false, {{20, 109}, {23, 109}, {24, 199}}, {511, 512, 513}},
        {"RC route 2-3 all unset", 1, 5, 0, true, {}, {509, 510, 514, 606, 609, 515}},
        // With the route defaults only the slab-bar and damage-control rows remain.
        {"RC defaults: only 515, 617, 618", 1, 5, 0, true, {{28, 1}, {18, 3}, {21, 3}}, {515, 617, 618}},
        {"RC route 3 has no factor checks", 1, 6, 6, true, {{18, 3}}, {}},
        {"S route 2 stress increase", 0, 3, 0, false, {{54, 0}}, {601}},
        {"S route 1-2 ultimate details", 0, 0, 2, false, {{75, 0}, {76, 0}, {109, 0}}, {615, 616, 619}},
        {"S route 1 has no checks", 0, 1, 1, true, {}, {}},
        {"SRC route 2 in X and Y", 2, 3, 4, false, {{81, 0}, {88, 0}}, {611, 612}},
        {"mixed kinds are not checked", -1, 1, 1, true, {}, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::FreshModel();
        if (c.allZero)
            MatOpt.fill(0);
        else
            PassingSettings();
        for (auto [item, value] : c.mat) MatOpt[item] = static_cast<int16_t>(value);
        DesignOptA.fill(0);
        nOptA = static_cast<int16_t>(c.kind);
        GlobalOpt[kOptRouteX] = static_cast<int16_t>(c.routeX);
        GlobalOpt[kOptRouteY] = static_cast<int16_t>(c.routeY);
        nMsg = 0;
        kvtest::TStagesDouble doubles;
        kvtest::TRecordingCalc calc(sink, doubles);
        EXPECT_TRUE(calc.CalcMatControl());
        EXPECT_EQ(MessageCodes(), c.codes);
        for (int i = 1; i <= nMsg; ++i) {
            EXPECT_EQ(MsgList[i].Dir, -1);
            EXPECT_EQ(MsgList[i].Floor, -1);
        }
    }
}

// Exposed column bases: 620 when a direction on route 1-2 or 2 has no check
// by stress increase (item 110); otherwise 621 when a direction on route 3
// has no connection check (item 111).  With one direction on route 2 and
// the other on route 3, a set item 110 leaves the route-3 direction to 621.
TEST_F(MatRouteTest, ExposedBaseMessagesByRouteAndChecks) {
    const struct {
        const char* name;
        int routeX, routeY, stress, joint, bases;
        std::vector<int> codes;
    } cases[] = {
        {"route 2 without the stress check", 3, 0, 0, 1, 1, {620}},
        {"route 1-2 with the stress check", 2, 2, 1, 0, 1, {}},
        {"route 3 without the connection check", 6, 6, 0, 0, 1, {621}},
        {"route 3 with the connection check", 6, 6, 0, 1, 1, {}},
        {"X route 2 checked, Y route 3 unchecked", 3, 6, 1, 0, 1, {621}},
        {"X route 3 unchecked, Y route 1-2 checked", 6, 2, 1, 0, 1, {621}},
        {"X route 2 unchecked, Y route 3 unchecked", 3, 6, 0, 0, 1, {620}},
        {"X route 2 checked, Y route 3 checked", 3, 6, 1, 1, 1, {}},
        {"route 1 needs neither", 1, 1, 0, 0, 1, {}},
        {"no exposed base", 3, 6, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::FreshModel();
        MatOpt.fill(0);
        MatOpt[kMatBaseStressCheck] = static_cast<int16_t>(c.stress);
        MatOpt[kMatBaseJointCheck] = static_cast<int16_t>(c.joint);
        DesignOptA.fill(0);
        nOptA = -1; // mixed kinds: no other setting is checked
        GlobalOpt[kOptRouteX] = static_cast<int16_t>(c.routeX);
        GlobalOpt[kOptRouteY] = static_cast<int16_t>(c.routeY);
        nMsg = 0;
        nExposedBase = static_cast<int16_t>(c.bases); // as the design of the bases leaves it
        kvtest::TStagesDouble doubles;
        kvtest::TRecordingCalc calc(sink, doubles);
        EXPECT_TRUE(calc.CalcMatControl());
        EXPECT_EQ(MessageCodes(), c.codes);
    }
}

TEST_F(MatRouteTest, ANegativeDesignResultEndsTheStage) {
    stages.MatResult = {{"CalcBeamRC", 3}, {"CalcBeamS", -1}, {"CalcColRC", 1}};
    nOptA = -1;
    kvtest::TRecordingCalc calc(sink, stages);
    EXPECT_FALSE(calc.CalcMatControl());
    EXPECT_EQ(stages.Calls.back(), "DeleteMyFile");
    EXPECT_TRUE(std::find(stages.Calls.begin(), stages.Calls.end(), "CalcColRC") == stages.Calls.end());
    EXPECT_EQ(nMsg, 0);
}

// A work-file error inside the design reaches the run as before, and the
// engine's scratch files are removed on the way out.
TEST_F(MatRouteTest, AWorkFileErrorInTheDesignStillRemovesTheScratchFiles) {
    stages.MatThrows = "CalcColS";
    nOptA = -1;
    kvtest::TRecordingCalc calc(sink, stages);
    EXPECT_THROW((void)calc.CalcMatControl(), kv::EInOutError);
    EXPECT_EQ(stages.Calls.back(), "DeleteMyFile");
    EXPECT_EQ(std::count(stages.Calls.begin(), stages.Calls.end(), std::string("DeleteMyFile")), 1);
}

TEST_F(MatRouteTest, NoDetailedMembersGive501And502AndNoUltimateStage) {
    stages.MatResult = {};
    nOptA = -1;
    nCalcOpt = 4;
    kvtest::TRecordingCalc calc(sink, stages);
    calc.CalcStat = 2;
    calc.CalcControl();
    EXPECT_EQ(MessageCodes(), (std::vector<int>{501, 502}));
    EXPECT_FALSE(calc.bDoneMat);
    EXPECT_FALSE(calc.bDoneEx);
    EXPECT_TRUE(std::find(stages.Calls.begin(), stages.Calls.end(), "CalcEx") == stages.Calls.end());
}

TEST_F(MatRouteTest, DesignsRunInOrderByTheMemberCounts) {
    nOptA = -1;
    DesignOptA[kDesRCWalls] = 1;  // RC shear walls
    DesignOptA[kDesBraces] = 2;   // braces
    DesignOptA[kDesWindCase] = 1; // wind case
    stages.MatResult = {{"CalcBeamS", 2}, {"CalcColS", 2}, {"CalcBrace", -1}};
    kvtest::TRecordingCalc calc(sink, stages);
    // A failed brace design ends the stage false after the rest has run.
    EXPECT_FALSE(calc.CalcMatControl());
    const std::vector<std::string> expected = {
        "NewCalcMat",    "SetMyFile",    "MakeColInfo1",  "CalcBeamRC",   "CalcBeamS",    "CalcBeamSRC",
        "CalcColRC",     "CalcColS",     "CalcColSRC",    "MakeColInfo0", "CalcSwall",    "CalcBrace",
        "CalcWindBeamS", "CalcWindColS", "CalcWindBrace", "DeleteMyFile", "SetKenteiStat"};
    EXPECT_EQ(stages.Calls, expected);
    EXPECT_TRUE(sink.Has(QStringLiteral("耐震壁の断面計算を行っています。")));
    EXPECT_TRUE(sink.Has(QStringLiteral("風荷重時のブレースの断面計算を行っています。")));
}

} // namespace
