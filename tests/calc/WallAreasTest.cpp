// Column and wall areas of a frame: shear walls and other walls, attached
// walls, the W8 wall panels, the faulty wall and brace layouts, and the
// route-1 story sums of W6, against hand calculations on small frames.
#include "FrameSetup.h"
#include "model/WorkFiles.h"

#include <functional>
#include <numbers>

using namespace kv6;

namespace {

// The table-driven tests pass themselves as WallAreasTest& to the lambdas in their rows, which
// build a frame through t.Bay and t.calc. Those inherited members must therefore stay public,
// since protected access through a base-class reference would not compile.
class WallAreasTest : public kvtest::FrameTest {};

TEST_F(WallAreasTest, ColumnAreasCountInTheHighestStory) {
    Frame({0, 6000}, {3000, 3000, 3000});
    Column(0, 0, 0, 2, 600, 0, 3600.0f); // through floors 0 and 1
    Column(1, 0, 2, 1, 500, 0, 2500.0f);
    Column(2, 1, 0, 1, 400, 1, 100.0f); // steel: no concrete area
    Column(3, 1, 1, 1, 400, 2, 1000.0f);
    calc.CalcAc();
    // The only concrete column in story 0 is the one through floors 0 and 1. Its 3600 is booked
    // once, in story 0 + 2 - 1 = 1, so story 0 stays at zero.
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryColumnArea], 0.0f);
    EXPECT_FLOAT_EQ(KaiStory[1][kStoryColumnArea], 3600.0f + 1000.0f);
    EXPECT_FLOAT_EQ(KaiStory[2][kStoryColumnArea], 2500.0f);
}

// Bays of 6 m (columns 60 cm, clear length 540 cm) and one storey of 3 m
// unless said; the girder above is 70 cm deep.
TEST_F(WallAreasTest, ShearWallsAndOtherWalls) {
    // Setup lengths are in millimetres and expected areas in square centimetres. A 120 mm wall in
    // a 6000 mm bay with 60 cm columns gives 12 x 540 = 6480. The four expected values are
    // positional: shear and other walls in X, then the same in Y.
    struct Case {
        const char* name;
        std::function<void(WallAreasTest&)> setup;
        float shearX, otherX, shearY, otherY;
    };
    // Several rows sit just on either side of a limit: 120 against 119 mm thickness, opening ratio
    // 0.4 against 0.4017, wing ratio 0.3 against 0.298. Changing a comparison or a rounding step
    // should fail one row of a pair, so keep the inputs this close to the limits.
    const std::vector<Case> cases = {
        {"12 cm without openings", [](WallAreasTest& t) { Wall(t.Bay(6000, 3000), 0, 120); }, 12 * 540, 0, 0,
         0},
        {"11.9 cm adds nothing", [](WallAreasTest& t) { Wall(t.Bay(6000, 3000), 0, 119); }, 0, 0, 0, 0},
        // L 555, columns 50: 1.1 sqrt(120 x 200 / (605 x 300)) = 0.4.
        {"opening ratio 0.4 is a shear wall",
         [](WallAreasTest& t) { Wall(t.Bay(5550, 3000, 500), 1, 120, 1000, 1200, 500, 2000); },
         12 * (555 - 50 - 120), 0, 0, 0},
        // 1.1 sqrt(121 x 200 / 181500) = 0.4017: the piers beside the
        // opening (100 and 284 cm, 200 cm high) are no slender parts.
        {"opening ratio above 0.4001 is split",
         [](WallAreasTest& t) { Wall(t.Bay(5550, 3000, 500), 1, 120, 1000, 1210, 500, 2000); },
         12 * (100 + 284), 0, 0, 0},
        {"girder 30 degrees in plan",
         [](WallAreasTest& t) {
             // The angle is set in radians on the girder after the frame is built. The wall's 6480
             // is shared by cos squared and sin squared, 0.75 and 0.25, which gives 4860 in X and
             // 1620 in Y. The two parts add up to the full area again.
             auto& g = t.Bay(6000, 3000);
             Wall(g, 0, 120);
             g.Rslt[10] = static_cast<float>(std::numbers::pi / 6.0);
         },
         0.75f * 12 * 540, 0, 0.25f * 12 * 540, 0},
        {"wall of a Y frame",
         [](WallAreasTest& t) {
             // The wall is the same as in the first row. With these two globals set, the whole
             // 6480 has to land in the Y totals and leave nothing in X.
             Wall(t.Bay(6000, 3000), 0, 120);
             nStrStat = 1;
             t.calc.Load().TargetFrame = 5;
         },
         0, 0, 12 * 540, 0},
        // Wing height 221 - 70 = 151: 45 / 151 = 0.298 is slender.
        {"45 cm wing, length/height 0.298", [](WallAreasTest& t) { Wall(t.Bay(6000, 2210), 3, 120, 450, 0); },
         0, 12 * 45, 0, 0},
        {"45 cm wing, length/height 0.3", [](WallAreasTest& t) { Wall(t.Bay(6000, 2200), 3, 120, 450, 0); },
         12 * 45, 0, 0, 0},
        {"44.9 cm wing", [](WallAreasTest& t) { Wall(t.Bay(6000, 2200), 3, 120, 449, 0); }, 0, 12 * 44.9f, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once per TEST_F, not once per row, so the loop calls it again
        // before each row builds its frame.
        SetUp();
        c.setup(*this);
        calc.CalcAw();
        EXPECT_TRUE(Codes().empty());
        EXPECT_NEAR(KaiStory[0][kStoryShearWallAreaX], c.shearX, 0.05f);
        EXPECT_NEAR(KaiStory[0][kStoryOtherWallAreaX], c.otherX, 0.05f);
        EXPECT_NEAR(KaiStory[0][kStoryShearWallAreaY], c.shearY, 0.05f);
        EXPECT_NEAR(KaiStory[0][kStoryOtherWallAreaY], c.otherY, 0.05f);
    }
}

TEST_F(WallAreasTest, ShearWallMarksItsMembers) {
    auto& g = Bay(5550, 3000, 500);
    Wall(g, 1, 120, 1000, 1200, 500, 2000);
    calc.CalcAw();
    // The girder below the wall holds the wall's own results, while both columns and both girders
    // around the bay only get a flag. WorkBeam[1] is the girder above.
    EXPECT_EQ(g.Data[12], 1);
    EXPECT_EQ(WorkCol[0].Data[4], 1);
    EXPECT_EQ(WorkCol[1].Data[4], 1);
    EXPECT_EQ(WorkBeam[0].Data[14], 1);
    EXPECT_EQ(WorkBeam[1].Data[14], 1);
    EXPECT_NEAR(g.Rslt[14], 0.4f, 1e-5f);
    // The opening's width and height are kept in millimetres as entered, unlike the thickness
    // checked below, which comes back as 12 cm.
    EXPECT_EQ(g.Data[28], 1200);
    EXPECT_EQ(g.Data[29], 2000);
    EXPECT_EQ(CalcCond[kSumOpenShearWalls], 1);
    EXPECT_EQ(CalcCond[kSumTwoOpeningWalls], 0);
    EXPECT_EQ(CalcCond[kSumWallNoSlit], 1); // rigid wall
    EXPECT_NEAR(kvtest::Cond2(1), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(kvtest::Cond2(0), 12.0f);
    EXPECT_FLOAT_EQ(kvtest::Cond2(3), 12.0f);
    EXPECT_EQ(DesignOptA[kDesRCWalls], 1);
    // Equivalent brace: hR = 300, phi = 1 - 1.25 x 0.4 = 0.5,
    // 92 phi t L2 / (516 hR cos3), cos = 555 / sqrt(555^2 + 300^2).
    const double L = 555, h = 300, cosT = L / std::sqrt(L * L + h * h);
    // With cos about 0.8797 the formula gives about 1613. The value goes into Rslt[13], the same
    // slot that holds the entered area of a real brace in BracesNeedTheirColumns.
    EXPECT_NEAR(g.Rslt[13], 92 * 0.5 * 12 * L * L / (516 * h * cosT * cosT * cosT), 0.05);
}

TEST_F(WallAreasTest, IndividualSlitKeepsLeftWingAndLowerSpandrel) {
    // Opening 100 cm wide at 100 cm from the left face, sill 50, 200 high.
    auto& g = Bay(6000, 3000);
    Wall(g, 1, 120, 1000, 1000, 500, 2000);
    // The value is 10103. The units digit 3 picks the individual slit, where 1 is the full and 2
    // the partial slit in the other tests. The digits 1010 above it are on/off switches for the
    // four parts around the opening, and here two of them are on: the left wing and the lower
    // spandrel.
    g.Data[20] = 3 + 10 * 1010;
    calc.CalcAw();
    EXPECT_EQ(CalcCond[kSumWallSlitCode], 1);
    EXPECT_EQ(CalcCond[kSumOpenShearWalls], 0); // a slit wall is no shear wall
    // Left pier 100 cm (kept, 100/200 not slender); right pier 340 cm
    // without its switch: other wall with a panel.
    EXPECT_NEAR(KaiStory[0][kStoryShearWallAreaX], 12 * 100, 0.05f);
    EXPECT_NEAR(KaiStory[0][kStoryOtherWallAreaX], 12 * 340, 0.05f);
    // Slots 9 and 10 hold thickness and length of the wing on the right side of a column, slots 7
    // and 8 those on its left side. The left pier therefore shows up in the left column's 9 and
    // 10, and the dropped right pier would have been in the right column's 7 and 8.
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[9], 12.0f);
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[10], 100.0f);
    EXPECT_FLOAT_EQ(WorkCol[1].Rslt[7], 0.0f);
    EXPECT_FLOAT_EQ(WorkCol[1].Rslt[8], 0.0f);
    EXPECT_FLOAT_EQ(g.Rslt[7], 12.0f); // lower spandrel: sill height
    EXPECT_FLOAT_EQ(g.Rslt[8], 50.0f);
    EXPECT_FLOAT_EQ(WorkBeam[1].Rslt[5], 0.0f); // no upper spandrel
    EXPECT_FLOAT_EQ(WorkBeam[1].Rslt[6], 0.0f);
    const auto panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    // In a panel record the third value is the area, the eighth the thickness and the ninth the
    // length, here 12 x 340 = 4080. Only the pier cut off by the slit is recorded; the kept left
    // pier is not.
    EXPECT_EQ(panels[0], (std::array<int32_t, 10>{1, 0, 4080, 0, 0, 0, 260, 12, 340, 0}));
    EXPECT_EQ(nZWall, 1);
}

TEST_F(WallAreasTest, PartialSlitWingIsTakenOffTheOtherWalls) {
    // A 50 cm left wing behind a partial slit: its area leaves the other
    // walls (the girder keeps the negative sum, the story never goes below
    // 0) and the wing is recorded as a panel with its positive area.
    auto& g = Bay(6000, 3000);
    // The wing is 50 cm long and 300 - 70 = 230 cm high, a ratio of about 0.22. That is below 0.3,
    // so it belongs to the other walls and not to the shear walls.
    Wall(g, 3, 120, 500, 0);
    g.Data[20] = 2;
    calc.CalcAw();
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(CalcCond[kSumWallSlitPartial], 1);
    EXPECT_EQ(CalcCond[kSumWingWalls], 1);
    // This is 12 x 50 with its sign reversed. The limit at zero applies to the story sum alone, so
    // code that reads this girder value must expect it to be negative.
    EXPECT_FLOAT_EQ(g.Rslt[12], -600.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryOtherWallAreaX], 0.0f);
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[10], 0.0f); // no wing handed to the column
    const auto panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0], (std::array<int32_t, 10>{1, 0, 600, 0, 0, 0, 0, 12, 50, 0}));
}

TEST_F(WallAreasTest, MultiOpeningWallMiddlePanel) {
    struct Case {
        int openings;
        float shear;
        size_t panels;
    } cases[] = {
        // Piers 100 and 340 cm beside one opening.
        {1, 12 * (100 + 340), 0},
        // Piers 100 and 140 cm; between the openings 400 - 100 - 140 - 60.
        {2, 12 * (100 + 140), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openings);
        SetUp();
        auto& g = Bay(6000, 3000);
        Wall(g, 6, 120);
        // Data[16] is the row number in WallList3, whose entries are used from 1, so row 1 is
        // filled here and nWallList3 is set to match.
        g.Data[16] = 1;
        nWallList3 = 1;
        WallList3[1].fill(0);
        WallList3[1][0] = static_cast<int16_t>(c.openings);
        // Each opening takes four values in millimetres: distance from the left column face,
        // width, sill height and opening height. They follow the count in slot 0, so opening n
        // (from 0) starts at slot 1 + 4n. The second opening ends at 300 + 100 = 400 cm, which
        // leaves 540 - 400 = 140 cm for the right pier.
        const std::array<int16_t, 8> rows = {1000, 1000, 500, 1500, 3000, 1000, 500, 1500};
        for (int i = 0; i < 4 * c.openings; ++i) WallList3[1][size_t(1 + i)] = rows[size_t(i)];
        calc.CalcAw();
        EXPECT_TRUE(Codes().empty());
        EXPECT_NEAR(KaiStory[0][kStoryShearWallAreaX], c.shear, 0.05f);
        const auto panels = Panels();
        ASSERT_EQ(panels.size(), c.panels);
        if (c.panels == 1) {
            EXPECT_EQ(panels[0], (std::array<int32_t, 10>{1, 0, 1200, 0, 0, 0, 300, 12, 100, 0}));
            // The 100 cm between the openings touches neither column. It is recorded as a panel
            // and added to the other walls, 12 x 100, although it is as long as the left pier that
            // counts as a shear wall.
            EXPECT_NEAR(KaiStory[0][kStoryOtherWallAreaX], 1200.0f, 0.05f);
        }
        // Spandrels: sill 50 below, 300 - 200 - 70 = 30 above.
        EXPECT_FLOAT_EQ(g.Rslt[8], 50.0f);
        EXPECT_FLOAT_EQ(WorkBeam[1].Rslt[6], 30.0f);
    }
}

TEST_F(WallAreasTest, SharedSpanCountsOnce) {
    // Columns at positions 0 and 2 only; walls on both girders of floor 0.
    Frame({0, 6000, 12000}, {3000});
    Column(0, 0, 0);
    Column(1, 2, 0);
    Wall(Girder(0, 0, 0, 1), 0, 120);
    Wall(Girder(1, 1, 0, 1), 0, 120);
    Girder(2, 0, 1, 1);
    Girder(3, 1, 1, 1);
    calc.CalcAw();
    EXPECT_TRUE(Codes().empty());
    // The clear length runs from column to column over both girders, 1200 - 60 = 1140 cm. Handling
    // each girder's wall separately would add this span twice.
    EXPECT_NEAR(KaiStory[0][kStoryShearWallAreaX], 12 * 1140, 0.05f);
    // The first girder stores how many girders the wall runs over; in the single-bay test above
    // the same slot is 1.
    EXPECT_EQ(WorkBeam[0].Data[12], 2);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(WorkBeam[size_t(s)].Data[14], 1) << s;
}

TEST_F(WallAreasTest, FaultyWallLayoutsAreReported) {
    struct Case {
        const char* name;
        std::function<void(WallAreasTest&, WorkForBeam&)> fault;
        std::vector<int> codes;
        bool fatal;
    };
    // Every row starts from a sound 15 cm wall that would count, and its lambda then spoils one
    // thing. The last two rows expect no message at all: such walls are passed over silently,
    // which is different from being reported.
    const std::vector<Case> cases = {
        {"no left column",
         [](WallAreasTest&, WorkForBeam&) { FrameData[0][0][kFrameColumn] = -1; },
         {208},
         false},
        {"no node above the left column",
         [](WallAreasTest&, WorkForBeam&) { FrameData[0][1][kFrameNodeState] = -1; },
         {208},
         false},
        {"no right column",
         [](WallAreasTest&, WorkForBeam&) { FrameData[1][0][kFrameColumn] = -1; },
         {208},
         false},
        {"steel left column", [](WallAreasTest&, WorkForBeam&) { WorkCol[0].Data[0] = 1; }, {210}, false},
        {"steel right column", [](WallAreasTest&, WorkForBeam&) { WorkCol[1].Data[0] = 1; }, {210}, false},
        {"steel girder below", [](WallAreasTest&, WorkForBeam& g) { g.Data[0] = 1; }, {211}, false},
        {"no girder above",
         [](WallAreasTest&, WorkForBeam&) { FrameData[0][1][kFrameBeam] = -1; },
         {209},
         false},
        {"steel girder above", [](WallAreasTest&, WorkForBeam&) { WorkBeam[1].Data[0] = 1; }, {211}, false},
        {"multi-opening wall without openings",
         [](WallAreasTest&, WorkForBeam& g) {
             g.Data[2] = 6;
             g.Data[16] = 1;
             nWallList3 = 1;
             WallList3[1].fill(0);
         },
         {237},
         true},
        {"multi-opening entry outside the list",
         [](WallAreasTest&, WorkForBeam& g) {
             g.Data[2] = 6;
             g.Data[16] = 150;
             nWallList3 = 1;
         },
         {237},
         true},
        {"stepped girder: passed over",
         [](WallAreasTest&, WorkForBeam&) { FrameData[1][0][kFrameLevel] = -300; },
         {},
         false},
        {"full slit: nothing counted", [](WallAreasTest&, WorkForBeam& g) { g.Data[20] = 1; }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto& g = Bay(6000, 3000);
        Wall(g, 0, 150);
        c.fault(*this, g);
        // Cleared by hand before the run so that the flag checked below comes from this row. Only
        // the two rows with code 237 expect it to be set.
        calc.bFatalErr = false;
        calc.CalcAw();
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(calc.bFatalErr, c.fatal);
        EXPECT_FLOAT_EQ(KaiStory[0][kStoryShearWallAreaX], 0.0f);
        EXPECT_FLOAT_EQ(KaiStory[0][kStoryOtherWallAreaX], 0.0f);
        EXPECT_EQ(WorkCol[0].Data[4], 0);
        if (!c.codes.empty()) {
            // The first message is at index 1. It must point to the lower left corner of the bay
            // even when the fault is at the right column or the girder above.
            EXPECT_EQ(MsgList[1].Dir, 0); // X frame 0
            EXPECT_EQ(MsgList[1].Frame, 0);
            EXPECT_EQ(MsgList[1].Floor, 0);
            EXPECT_EQ(MsgList[1].Axis, 0);
        }
    }
}

// A full wall and a wall with an opening may follow each other, but a wall next to an empty girder
// is reported as 212. A left wing is the exception: it may be followed by an empty girder, though
// not by another kind of wall.
TEST_F(WallAreasTest, WallKindsAlongASpanMustAgree) {
    struct Case {
        int first, second;
        bool wingWithoutColumn;
        bool mismatch;
    } cases[] = {
        {0, 1, false, false},  {0, -1, false, true}, {4, 4, false, false}, {4, -1, false, true},
        {3, -1, false, false}, {3, 5, false, true},  {3, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " " << c.wingWithoutColumn);
        SetUp();
        Frame({0, 6000, 12000}, {3000});
        Column(0, 0, 0);
        Column(1, 2, 0);
        auto& g0 = Girder(0, 0, 0, 1);
        Wall(g0, c.first, 150, 0, 0, 0, 0);
        // Data[5] is the left wing length in millimetres. The last row sets it to 0 on the first
        // girder, so that the only real wing is the one at the middle position, where no column
        // stands.
        if (c.first == 3) g0.Data[5] = c.wingWithoutColumn ? 0 : 500;
        auto& g1 = Girder(1, 1, 0, 1);
        g1.Data[2] = static_cast<int16_t>(c.second);
        if (c.wingWithoutColumn) {
            // A left wing on the second girder has no column beside it.
            g1.Data[2] = 3;
            // This replaces the row's second kind, -1, so the last row really tests kind 3 on both
            // girders.
            g1.Data[3] = 150;
            g1.Data[5] = 500;
        }
        Girder(2, 0, 1, 1);
        Girder(3, 1, 1, 1);
        calc.CalcAw();
        EXPECT_EQ(Codes(), c.mismatch ? std::vector<int>{212} : std::vector<int>{});
    }
}

TEST_F(WallAreasTest, BracesNeedTheirColumns) {
    struct Case {
        const char* name;
        int leftKind, rightKind;
        bool noLeft, noRight, noBraceCheck, noNode;
        std::vector<int> codes;
        bool recorded;
    };
    // Code 246 appears once per RC column and does not stop the brace from being recorded, whereas
    // a missing column does. Switching the check off drops the need for columns but not for a node
    // at the far upper end, hence 230 in the last row.
    const std::vector<Case> cases = {
        {"steel columns", 1, 1, false, false, false, false, {}, true},
        {"RC columns", 0, 0, false, false, false, false, {246, 246}, true},
        {"no left column", 1, 1, true, false, false, false, {213}, false},
        {"no right column", 1, 1, false, true, false, false, {213}, false},
        {"columns not needed", 0, 0, true, true, true, false, {}, true},
        {"columns not needed, no node to end on", 0, 0, true, true, true, true, {230}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Frame({0, 6000}, {3000});
        if (!c.noLeft) Column(0, 0, 0, 1, 400, c.leftKind);
        if (!c.noRight) Column(1, 1, 0, 1, 400, c.rightKind);
        auto& g = Girder(0, 0, 0, 1);
        g.Data[9] = 0;
        // Data[3] depends on what the girder carries: wall thickness in millimetres, or here brace
        // area in tenths of a square centimetre. Dividing by ten gives the 12.5 expected in
        // Rslt[13].
        g.Data[3] = 125; // entered area 12.5 cm2
        Girder(1, 0, 1, 1);
        GlobalOpt[kOptNoBraceCheck] = c.noBraceCheck ? 1 : 0;
        if (c.noNode) FrameData[1][1][kFrameNodeState] = -1;
        calc.CalcAw();
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(g.Data[13], c.recorded ? 1 : 0);
        EXPECT_FLOAT_EQ(g.Rslt[13], c.recorded ? 12.5f : 0.0f);
        // A brace is no wall.
        EXPECT_FLOAT_EQ(KaiStory[0][kStoryShearWallAreaX], 0.0f);
    }
}

TEST_F(WallAreasTest, WriteAwStorySums) {
    Frame({0, 6000}, {3000, 3200, 3400});
    KaiKind[0] = {1, 1}; // general, RC
    KaiKind[1] = {1, 0}; // general, steel
    KaiKind[2] = {1, 2}; // general, SRC
    calc.Load().KaiLine = {35, 30, 25, 20};
    // Index 0 is the lowest floor level, and a story takes the strength of the level above it.
    // Story 0 uses entry 1 (24) and story 2 uses entry 3 (12), which is why the next test changes
    // only entry 1.
    calc.Load().KaiFc = {24, 24, 40, 12};
    for (int k = 0; k < 3; ++k) {
        KaiStory[k][kStoryColumnArea] = 2000;
        KaiStory[k][kStoryShearWallAreaX] = 1000;
        KaiStory[k][kStoryOtherWallAreaX] = 500;
        KaiStory[k][kStoryShearWallAreaY] = 300;
        KaiStory[k][kStoryOtherWallAreaY] = 100;
        KaiStory[k][kStoryWeight] = 10.0f * (k + 1);
    }
    calc.WriteAw();
    // RC: 250 x 1000 + 70 x 500 + 70 x 2000; (1000 + 2000) x 180; F = 24.
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryAwSumX], 425000.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryTauSumX], 540000.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryAwSumY], 250.0f * 300 + 70.0f * 100 + 70.0f * 2000);
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryTauSumY], 2300.0f * 180);
    EXPECT_NEAR(KaiStory[0][kStoryFcFactor], std::sqrt(18.0 / 24.0), 1e-6);
    // Steel story: no route-1 sums.
    for (int i = 10; i <= 14; ++i) EXPECT_FLOAT_EQ(KaiStory[1][i], 0.0f) << i;
    // SRC: coefficients 100 and 200; F = 12 gives 1.0.
    EXPECT_FLOAT_EQ(KaiStory[2][kStoryAwSumX], 250.0f * 1000 + 70.0f * 500 + 100.0f * 2000);
    EXPECT_FLOAT_EQ(KaiStory[2][kStoryTauSumX], 3000.0f * 200);
    // The square root of 18 / 12 would be about 1.22, so this checks the upper limit of 1.
    EXPECT_FLOAT_EQ(KaiStory[2][kStoryFcFactor], 1.0f);
    // Heights between the girder centre lines.
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryRouteHeight], 300.0f + 35 - 30);
    EXPECT_FLOAT_EQ(KaiStory[2][kStoryRouteHeight], 340.0f + 25 - 20);

    const QByteArray w6 = kvtest::FileBytes(6);
    // W6 holds 16 quantities for four floor levels as 4-byte floats, 256 bytes in all, with the
    // floors of one quantity side by side. Quantity 2 of floor 1, for example, is at byte (2 x 4 +
    // 1) x 4 = 36. Reordering the KaiStory fields changes this layout.
    ASSERT_EQ(w6.size(), 16 * 4 * 4);
    for (int j = 0; j <= 15; ++j)
        for (int k = 0; k <= 3; ++k)
            EXPECT_FLOAT_EQ(kvtest::At<float>(w6, (j * 4 + k) * 4), KaiStory[k][j]) << j << " " << k;
}

TEST_F(WallAreasTest, ConcreteFactorBands) {
    Frame({0, 6000}, {3000});
    KaiKind[0] = {1, 1};
    // Up to 18 the factor is 1, and at 36 it is still the square root of 18 / 36. At 37 the fixed
    // 0.7071 takes over, where the root would give about 0.6975. The two last values differ by
    // only 7e-6, so the 1e-6 tolerance must not be widened or the bands can no longer be told
    // apart.
    for (auto [fc, factor] : {std::pair{17, 1.0f}, {18, 1.0f}, {36, 0.70710678f}, {37, 0.7071f}}) {
        calc.Load().KaiFc[1] = static_cast<int16_t>(fc);
        calc.WriteAw();
        EXPECT_NEAR(KaiStory[0][kStoryFcFactor], factor, 1e-6) << fc;
    }
}

} // namespace
