// Section properties of a floor's girders and columns, splice-weighted steel
// girders, the columns' additional loads in W0 and the mixed-kind checks.
#include "CalcDoubles.h"
#include "calc/Sections.h"
#include "calc/TheCalc.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// Takes the four results that CalcS and CalcRC write through their last arguments, in that order.
// For a girder they line up with Rslt[0] to Rslt[3], so a test can compare them one by one.
struct TProps {
    float w = 0, ga = 0, gi = 0, gas = 0;
};
// Reads five consecutive values of the section entry, s[first] to s[first + 4], so first must not
// exceed 40. A girder's end section starts at 2 and its centre section at 9. The expected values
// come from CalcS itself, so the tests check which section is used and how it is weighted, not the
// section formulas.
TProps Steel(int memb, int shape, const std::array<int16_t, 45>& s, int first) {
    TProps p;
    CalcS(memb, shape, s[first], s[first + 1], s[first + 2], s[first + 3], s[first + 4], 0, p.w, p.ga, p.gi,
          p.gas);
    return p;
}

// One 6 m x 6 m span with two floors; floor 0 is calculated.
class MemberSectionsTest : public ::testing::Test {
protected:
    // SpliceCases also calls this by hand between its cases, so whatever one case leaves in the
    // model, the messages or the load file must be reset here.
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000}, {6000});
        kvtest::SetFloors({0, 3000});
        nMsg = 0;
        KaiBasic[kFloorBeamWeight] = 2400;
        // At 100 the steel stiffness is expected unscaled: the tests compare Rslt[2] directly with
        // the gi from CalcS.
        KaiBasic[kFloorSteelBeamFactor] = 100;
        KaiKind[0] = {1, 1}; // RC floor
        DesignOptA.fill(0);
        calc.Load().TargetKai = 0;
        // Kept in memory so that ColumnLoadRecordInW0 can read the written record back through
        // Bytes().
        calc.Load().ColCmqFile.CreateInMemory(QStringLiteral("W0"));
        calc.Load().ColCmqNum = 0;
    }
    // A steel girder along X from (0, 0): end section H-400x200x8x13 r 16,
    // centre H-400x200x9x16, splices G and H (cm) at the two ends.
    int SteelGirder(int G, int H) {
        const int e = kvtest::AddBeamSection(QStringLiteral("SG"), 1, 4000, 2000);
        // nBeamList is the entry just added, so these values must be filled in before another
        // section is added. Steel sizes are in tenths of a millimetre: 4000 is 400 mm and 80 is 8
        // mm.
        auto& s = BeamList[nBeamList];
        s[4] = 80, s[5] = 130, s[6] = 160;
        s[9] = 4000, s[10] = 2000, s[11] = 90, s[12] = 160, s[13] = 160;
        s[14] = static_cast<int16_t>(G);
        s[15] = static_cast<int16_t>(H);
        return kvtest::PlaceGirderX(0, 0, 1, e);
    }
    // Call after the last member is placed and before CalcFloorSections, because the work arrays
    // take their length from the member lists. Assigning fresh elements also clears earlier
    // results.
    void Size() {
        WorkBeam.assign(BeamInfo.size(), WorkForBeam{});
        WorkCol.assign(ColumnInfo.size() + 1, WorkForCol{});
    }
    // Members are constructed in declaration order, so sink and stages must stay above calc, whose
    // constructor receives them.
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TTheCalc calc{sink, stages};
};

// Splices of 100 cm at both ends of the 600 cm girder: weight
// (w_end * 200 + w_centre * 400) / 600, stiffness of the centre section.
TEST_F(MemberSectionsTest, SteelGirderWeightWeightedBySpliceLengths) {
    const int b = SteelGirder(100, 100);
    Size();
    calc.Load().CalcFloorSections();
    const auto& s = BeamList[nBeamList];
    const TProps end = Steel(1, 0, s, 2), centre = Steel(1, 0, s, 9);
    // If both sections weighed the same, the weighted mean would equal either of them and the next
    // check would prove nothing.
    ASSERT_GT(centre.w, end.w);
    EXPECT_NEAR(WorkBeam[b].Rslt[0], (end.w * 200 + centre.w * 400) / 600, 1e-4);
    EXPECT_FLOAT_EQ(WorkBeam[b].Rslt[1], centre.ga);
    EXPECT_FLOAT_EQ(WorkBeam[b].Rslt[2], centre.gi);
    EXPECT_FLOAT_EQ(WorkBeam[b].Rslt[3], centre.gas);
    EXPECT_EQ(DesignOptA[kDesSteelBeams], 1);
    EXPECT_TRUE(kvtest::MessageCodes().empty());
}

// In all three cases the end section counts for the whole girder, in weight and stiffness. Splices
// of 300 + 300 cm just fill the 600 cm span and give no message, while 400 + 300 = 700 cm exceeds
// it and adds message 217.
TEST_F(MemberSectionsTest, SpliceCases) {
    struct Case {
        int G, H, flagStart, flagEnd;
        bool message;
    };
    const Case cases[] = {
        {100, 100, 1, 1, false}, // continuous at both ends: no splices
        {300, 300, 0, 0, false}, // splices fill the span exactly
        {400, 300, 0, 0, true},  // longer than the span: 217
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not per case. Without this call the girders and
        // messages of the previous case would still be there.
        SetUp();
        const int b = SteelGirder(c.G, c.H);
        NodeInfo[0][0][kNodeContinuityX] = static_cast<int16_t>(c.flagStart);
        NodeInfo[1][0][kNodeContinuityX] = static_cast<int16_t>(c.flagEnd);
        Size();
        calc.Load().CalcFloorSections();
        const TProps end = Steel(1, 0, BeamList[nBeamList], 2);
        EXPECT_FLOAT_EQ(WorkBeam[b].Rslt[0], end.w) << c.G;
        EXPECT_FLOAT_EQ(WorkBeam[b].Rslt[2], end.gi) << c.G;
        EXPECT_EQ(kvtest::MessageCodes(), c.message ? std::vector<int>{217} : std::vector<int>{}) << c.G;
    }
}

// tan 16 deg * 6000 = 1720.5 mm: the end moved by 1721 mm in Y.
TEST_F(MemberSectionsTest, PlanAngleOver15Degrees) {
    const int e = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 300, 600);
    const int b = kvtest::PlaceGirderX(0, 0, 1, e);
    const int b2 = kvtest::PlaceGirderX(0, 1, 1, e);
    // Only the far end of b moves. b2 lies on the next grid line, so it must keep an angle of
    // exactly 0 and add no second message.
    kvtest::MoveNode(1, 0, 0, 1721);
    Size();
    calc.Load().CalcFloorSections();
    EXPECT_NEAR(WorkBeam[b].Rslt[10], std::atan(1721.0f / 6000.0f), 1e-5);
    EXPECT_EQ(WorkBeam[b2].Rslt[10], 0.0f);
    ASSERT_EQ(kvtest::MessageCodes(), std::vector<int>{218});
    EXPECT_EQ(MsgList[1].Dir, 0);
    EXPECT_EQ(MsgList[1].Frame, 0);
    EXPECT_EQ(MsgList[1].Axis, 0);
    // The angled girder is still counted for design; message 218 does not exclude it.
    EXPECT_EQ(DesignOptA[kDesRCBeams], 2);
}

// A ratio of 150 multiplies the weight by 1.5 and leaves Rslt[1] alone. The check that b's weight
// is above 0 matters because 0 would equal 1.5 times 0.
TEST_F(MemberSectionsTest, IncreaseRatioAbove100Only) {
    const int e = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 300, 600);
    const int b = kvtest::PlaceGirderX(0, 0, 1, e);
    const int b2 = kvtest::PlaceGirderX(0, 1, 1, e);
    BeamInfo[b2][kBeamWeight] = 150;
    Size();
    calc.Load().CalcFloorSections();
    EXPECT_GT(WorkBeam[b].Rslt[0], 0.0f);
    EXPECT_FLOAT_EQ(WorkBeam[b2].Rslt[0], 1.5f * WorkBeam[b].Rslt[0]);
    EXPECT_FLOAT_EQ(WorkBeam[b2].Rslt[1], WorkBeam[b].Rslt[1]);
}

// RC 500 x 600 column: direction X from (600, 500), Y from (500, 600).
TEST_F(MemberSectionsTest, ColumnPropertiesInBothDirections) {
    const int e = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 500, 600);
    const int c = kvtest::PlaceColumn(0, 0, e);
    Size();
    calc.Load().CalcFloorSections();
    TProps x, y;
    CalcRC(0, 0, 0, 600, 500, 0, x.w, x.ga, x.gi, x.gas);
    CalcRC(0, 0, 0, 500, 600, 0, y.w, y.ga, y.gi, y.gas);
    EXPECT_FLOAT_EQ(WorkCol[c].Rslt[0], x.w);
    EXPECT_FLOAT_EQ(WorkCol[c].Rslt[2], x.gi);
    EXPECT_FLOAT_EQ(WorkCol[c].Rslt[5], y.gi);
    // With equal stiffnesses, a mix-up of the X and Y directions would pass the checks above.
    EXPECT_NE(x.gi, y.gi);
    EXPECT_EQ(DesignOptA[kDesRCColumns], 1);
}

TEST_F(MemberSectionsTest, MixedColumnKindsBelowTheTopLevel) {
    const int rc = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 500, 500);
    const int st = kvtest::AddColumnSection(QStringLiteral("C2"), 1, 2, 3500, 3500);
    ColumnList[nColumnList][4] = 190;
    const int src = kvtest::AddColumnSection(QStringLiteral("C3"), 2, 0, 600, 600);
    kvtest::PlaceColumn(0, 0, rc);
    kvtest::PlaceColumn(1, 0, st);
    kvtest::PlaceColumn(0, 1, src);
    Size();
    calc.Load().CalcFloorSections();
    // CheckMemberKinds works from the member counts, so CalcFloorSections has to run first.
    calc.Load().CheckMemberKinds();
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{239});
    EXPECT_EQ(MsgList[1].Floor, 0);
    EXPECT_EQ(DesignOptA[kDesSRCColumns], 1);
    // The top level gets no column messages.
    nMsg = 0;
    // Only the level changes; the sections are not calculated again. The empty result therefore
    // comes from the level, not from a different set of columns.
    calc.Load().TargetKai = 1;
    calc.Load().CheckMemberKinds();
    EXPECT_TRUE(kvtest::MessageCodes().empty());
}

// Floor 0 is set as RC, but its only column is steel, and it carries one steel and one RC girder.
// Both messages are expected, 242 before 243.
TEST_F(MemberSectionsTest, FloorKindWithoutMatchingColumns) {
    const int st = kvtest::AddColumnSection(QStringLiteral("C2"), 1, 2, 3500, 3500);
    ColumnList[nColumnList][4] = 190;
    kvtest::PlaceColumn(0, 0, st);
    const int g1 = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 300, 600);
    SteelGirder(0, 0);
    kvtest::PlaceGirderX(0, 1, 1, g1);
    Size();
    calc.Load().CalcFloorSections();
    calc.Load().CheckMemberKinds();
    EXPECT_EQ(kvtest::MessageCodes(), (std::vector<int>{242, 243}));
}

// A column load toward +Y at grid point (1, 0) of a 1 x 1 grid: frame
// 1 + 1 + 1 = 3, position 0.
TEST_F(MemberSectionsTest, ColumnLoadRecordInW0) {
    const int e = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 500, 500);
    const int c = kvtest::PlaceColumn(1, 0, e);
    const int m = kvtest::AddMemberLoad(1, QStringLiteral("P"), 250);
    // A marker in the last data value. It must come back from the final four bytes of the record,
    // at offset 132, which shows that no field before it has shifted.
    MemberLoad[m].Data[24] = 77;
    ColumnInfo[c][kColLoad] = static_cast<int16_t>(m);
    ColumnInfo[c][kColLoadDir] = 2;
    const int c2 = kvtest::PlaceColumn(0, 1, e);
    ColumnInfo[c2][kColLoad] = 60; // outside the list: no load
    const int freed = kvtest::AddMemberLoad(1, QStringLiteral("Q"), 300);
    MemberLoad[freed].UserNum = -1; // a deleted entry: no load
    const int c3 = kvtest::PlaceColumn(1, 1, e);
    ColumnInfo[c3][kColLoad] = static_cast<int16_t>(freed);
    Size();
    calc.Load().CalcFloorSections();
    EXPECT_EQ(calc.Load().ColCmqNum, 1);
    const QByteArray bytes = calc.Load().ColCmqFile.Bytes();
    // Stops the test on a wrong size, since the copies below would otherwise read past the end of
    // the buffer.
    ASSERT_EQ(bytes.size(), 136);
    int32_t head[6];
    std::memcpy(head, bytes.constData(), 24);
    EXPECT_EQ(head[0], 3);
    EXPECT_EQ(head[1], 0);
    EXPECT_EQ(head[2], 0);
    EXPECT_EQ(head[3], 250);
    EXPECT_EQ(static_cast<uint8_t>(bytes[24]), 1); // Used[0]
    int32_t last = 0;
    std::memcpy(&last, bytes.constData() + 132, 4);
    EXPECT_EQ(last, 77);
}

TEST_F(MemberSectionsTest, SectionNotInItsListEndsTheRun) {
    const int e = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 300, 600);
    const int b = kvtest::PlaceGirderX(0, 0, 1, e);
    // Changed after placing, so the girder itself stays valid and only the way from its name to a
    // section is broken. The run must end with an exception, not continue with another section.
    BeamName[e] = QStringLiteral("G1;77");
    Size();
    EXPECT_THROW(calc.Load().CalcFloorSections(), kv::EInOutError);
    (void)b;
}

} // namespace

namespace {

// The floor's kind checks from the member counts alone.
TEST(MemberKindChecks, TableOfFloorKindsAndColumns) {
    // Floor kind 1 means RC here, whereas the section helpers take 0 for RC and 1 for steel.
    struct Case {
        int floorKind;
        std::array<int, 6> counts; // RC, S, SRC girders; RC, S, SRC columns
        std::vector<int> codes;
    };
    const Case cases[] = {
        {1, {1, 0, 0, 1, 0, 0}, {}},    {1, {0, 0, 0, 1, 0, 1}, {240}}, {0, {0, 0, 0, 0, 1, 1}, {241}},
        {0, {0, 1, 0, 1, 0, 0}, {244}}, {2, {0, 0, 1, 1, 0, 0}, {245}}, {1, {1, 1, 0, 0, 1, 0}, {242, 243}},
    };
    for (const Case& c : cases) {
        kvtest::FreshModel();
        // Puts floor 1 below the top level. At the top no column messages are given, so codes such
        // as 240 could not appear.
        JikuKaiNum[2] = 2;
        nMsg = 0;
        KaiKind[1] = {1, static_cast<uint8_t>(c.floorKind)};
        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        TTheCalc calc{sink, stages};
        calc.Load().TargetKai = 1;
        // Setting the counts directly replaces CalcFloorSections, so no members or sections are
        // needed.
        calc.Load().FloorKindCount = c.counts;
        calc.Load().CheckMemberKinds();
        EXPECT_EQ(kvtest::MessageCodes(), c.codes)
            << c.floorKind << " " << c.counts[3] << c.counts[4] << c.counts[5];
    }
}

} // namespace
