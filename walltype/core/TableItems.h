#pragma once
// Names of the items of the wall-type edition's model tables (walltype/core/
// ZelEditW0.h).  Where an item means what the item of the same table means in
// the main edition (model/TableItems.h), it has the same name, so a routine
// reads the same in both.  The file layouts keep their numbers: readers and
// writers walk the records in file order, these names are for the code that
// means one item.  Items whose meaning is not fixed keep their numbers where
// they are used (GlobalOpt 11, 16, 17 and the like).

namespace kvw2 {

// ---------------------------------------------------------------------------
// Grid point, NodeInfo[x][y][item] (25 SmallInt)
// ---------------------------------------------------------------------------
// Placed column row as in the main edition's grid point, -1 none; this
// edition places no columns and its reset sets -1.
inline constexpr int kNodeColumn = 0;
inline constexpr int kNodeBeamX = 1;   // BeamInfo row starting here in +X, -1 none
inline constexpr int kNodeBeamY = 2;   // BeamInfo row starting here in +Y, -1 none
inline constexpr int kNodeFraming = 3; // SlabInfo pattern of the span at this corner, -1 none
inline constexpr int kNodeState = 4;   // -1 no node here
inline constexpr int kNodeMoveX = 5;   // mm
inline constexpr int kNodeMoveY = 6;   // mm
inline constexpr int kNodeMoved = 7;   // move direction 0..8 (0 not moved)
inline constexpr int kNodeValue = 8;   // carried into frame point item 8
inline constexpr int kNodeLoad = 9;    // NodeLoadName entry, -1 no node load
inline constexpr int kNodeLoadV = 10;  // vertical node load, kN x 10
inline constexpr int kNodeLevel = 17;  // level offset, mm
// Section-output designation of the beam starting here in +X (+Y at the next
// item), as a wall beam and as a bearing wall.
inline constexpr int kNodeBeamOutX = 15;
inline constexpr int kNodeBeamOutY = 16;
inline constexpr int kNodeWallOutX = 18;
inline constexpr int kNodeWallOutY = 19;

// ---------------------------------------------------------------------------
// Placed main beam, BeamInfo[row][item] (45 SmallInt; kBeamMark -1 = free)
// ---------------------------------------------------------------------------
inline constexpr int kBeamMark = 0;        // BeamName entry, -1 none
inline constexpr int kBeamSpans = 1;       // grid intervals covered
inline constexpr int kBeamWall = 2;        // first wall item: wall kind, -1 no wall
inline constexpr int kBeamWallThick = 3;   // wall thickness (mm)
inline constexpr int kBeamWallFinish = 4;  // finishing weight of the wall, kN/m2 x 1000
inline constexpr int kBeamWall9 = 9;       // -1 on reset
inline constexpr int kBeamLoad = 11;       // MemberLoad entry, -1 none
inline constexpr int kBeamNumber = 12;     // running number over the building, from 1
inline constexpr int kBeamCantiFlag = 20;  // cantilever slab side: 0 none, 1 below/left, 2 above/right
inline constexpr int kBeamCantiSlab = 21;  // SlabName entry of the cantilever slab's floor load
inline constexpr int kBeamCantiLen = 22;   // projection of the cantilever slab (mm)
inline constexpr int kBeamWeight = 23;     // self-weight increase, percent (100 none)
inline constexpr int kBeamCantiLine = 28;  // line load at the slab tip (kN/m x 100)
inline constexpr int kBeamWallBar = 30;    // wall bars: 0 by thickness (WallList1), else a WallList2 row
inline constexpr int kBeamCantiBack1 = 39; // setback of the slab from the beam's start (mm; < 0 overhang)
inline constexpr int kBeamCantiBack2 = 40; // setback from the beam's end
inline constexpr int kBeamOpen1Pos = 5;    // first opening: A1 offset, B1 width, C1 bottom, D1 height (mm)
inline constexpr int kBeamOpen1Width = 6;
inline constexpr int kBeamOpen2Pos = 16; // second opening: A2, B2, C2, D2 as the first
inline constexpr int kBeamOpen2Width = 17;
inline constexpr int kBeamSupportStart = 43; // 1 = the beam's start (left end) is a support
inline constexpr int kBeamSupportEnd = 44;   // 1 = the beam's end (right end) is a support
inline constexpr int kBeamWallStart = 24;    // start axis to the wall's start (mm)
inline constexpr int kBeamWallEnd = 25;      // end axis to the wall's end (mm)

// ---------------------------------------------------------------------------
// Floor header, KaiBasic[item] (35 SmallInt), also the first 70 bytes of
// each floor file, item n at byte 2 n.  Items 0, 1, 10 and 12 start at the
// default RC unit weight (nWeightRC).  The header is the main edition's:
// the items this edition has no use for keep their meaning there and are
// carried through unchanged.
// ---------------------------------------------------------------------------
inline constexpr int kBasicColumnWeight = 0; // RC unit weight of columns, kN/m3 x 100 (not read here)
inline constexpr int kBasicFireCover = 5;    // fire protection of steel members, 1 on reset (not read here)
// Weight factor of steel girders x 100, 100 on reset; the report copies it
// into its floor values.
inline constexpr int kBasicSteelBeamFactor = 8;
inline constexpr int kBasicWeightRC = 1;       // RC unit weight of main beams, kN/m3 x 100
inline constexpr int kBasicFinish = 3;         // finishing weight of beams, kN/m2 x 1000
inline constexpr int kBasicSlab = 4;           // standard slab thickness (mm)
inline constexpr int kBasicBeamDepth = 9;      // standard beam depth (mm), copied into KaiLevel
inline constexpr int kBasicWallWeight = 10;    // RC unit weight of walls, kN/m3 x 100
inline constexpr int kBasicStdSlab = 11;       // SlabList row of the standard floor load, -1 none
inline constexpr int kBasicSubBeamWeight = 12; // RC unit weight of small beams, kN/m3 x 100
inline constexpr int kBasicFc = 13;            // concrete strength Fc of the floor's beams, N/mm2
inline constexpr int kBasicSeismicUpX = 22;    // storey shear increase factor X x 100
inline constexpr int kBasicSeismicUpY = 23;
inline constexpr int kBasicAddForceX = 24; // additional seismic force at the floor's level X, kN
inline constexpr int kBasicAddForceY = 25;
// An additional building weight: X, Y position (10 mm) and weight (kN).  No
// dialog edits them; the report counts a weight above 0 as a seismic load
// the user changed, and the floor dialog counts a change of the sum of items
// 26 to 29.
inline constexpr int kBasicWeight1X = 26;
inline constexpr int kBasicWeight1Y = 27;
inline constexpr int kBasicWeight1 = 28;
inline constexpr int kBasicLightConcrete = 29; // 1 = light-weight concrete
// Two grid point numbers of the header: 0 none, else x * (highest Y index + 1) + y + 1.
// The axis commands renumber them (as KV6's kFloorRefColumnX, Y).
inline constexpr int kBasicRefPoint1 = 18;
inline constexpr int kBasicRefPoint2 = 19;

// ---------------------------------------------------------------------------
// KaiKind[floor][item] (2 bytes)
// ---------------------------------------------------------------------------
inline constexpr int kKaiKindFloor = 0; // kind of the floor: 0 basement, 1 general, 2 penthouse
// Framing of the floor as in the main edition; 0 (steel) marks a floor
// without concrete.
inline constexpr int kKaiKindFraming = 1;

// ---------------------------------------------------------------------------
// KaiLoad[floor][item] (6 SmallInt per floor)
// ---------------------------------------------------------------------------
inline constexpr int kLoadCiX = 0; // directly entered story shear coefficient Ci X x 1000
inline constexpr int kLoadCiY = 1;
inline constexpr int kLoadY0X = 3; // entered inflection-point height ratio of the walls X x 1000
inline constexpr int kLoadY0Y = 4;

// ---------------------------------------------------------------------------
// GlobalOpt[item] (39 SmallInt): the building's load and seismic settings
// ---------------------------------------------------------------------------
inline constexpr int kOptGroundLevel = 0;  // ground level to the first floor level (mm, signed)
inline constexpr int kOptSeismicForce = 2; // 0 computed, 1 Ci entered, 2 Qi entered
inline constexpr int kOptPeriod = 3;       // natural period: 0 formula, 1 entered
inline constexpr int kOptPeriodX = 4;      // entered natural period X (s x 1000)
inline constexpr int kOptPeriodY = 5;      // entered natural period Y (s x 1000)
inline constexpr int kOptGroundType = 6;   // ground type 0..2
inline constexpr int kOptZoneFactor = 7;   // seismic zone factor Z x 1000
inline constexpr int kOptC0X = 8;          // standard story shear coefficient C0 X x 1000
inline constexpr int kOptRtOne = 9;        // 1 = vibration characteristic factor Rt taken as 1
inline constexpr int kOptC0Y = 10;         // standard story shear coefficient C0 Y x 1000
inline constexpr int kOptSlabGain =
    12; // 1 = wall-beam stiffness raised by the slabs (1.5 one side, 2.0 both)
inline constexpr int kOptHangingWall = 14; // 1 = wall-beam stiffness raised by its sill and hanging walls
inline constexpr int kOptFloorArea = 18;   // floor areas: 0 computed, 1 entered
inline constexpr int kOptInflection = 19;  // inflection-point height ratio of walls: 0 all 0.5, 1 entered
inline constexpr int kOptStoreys = 20;     // 0 the storeys of the data, 1..4 a 2- to 5-storey building
inline constexpr int kOptWallBelow = 21;   // 1 = walls without a bearing wall below are non-bearing
// Older files: above 0 selects the heavy-snow factors 1.0 and 0.5; the
// reader converts it into kOptSnowLong, kOptSnowShort and clears it.
inline constexpr int kOptOldSnow = 22;
inline constexpr int kOptSnowLong = 23;  // factor of snow in the heavy-snow long-term combination x 100
inline constexpr int kOptSnowShort = 24; // the same in the seismic combination x 100

// ---------------------------------------------------------------------------
// MatOpt[item]: the section-design settings
// ---------------------------------------------------------------------------
// Items 0..10: the grade of each deformed bar size D10..D41 (0 SD295 .. 3 SD490).
inline constexpr int kMatBarGrades = 0;
inline constexpr int kMatBarGradeCount = 11;
inline constexpr int kMatCover = 11;         // beam cover of ordinary floors, mm x 10
inline constexpr int kMatCoverBase = 12;     // beam cover of the lowest floor, mm x 10
inline constexpr int kMatEccentricity = 15;  // 1 = seismic forces corrected for the eccentricity
inline constexpr int kMatFaceMoment = 16;    // 1 = seismic moment of the walls at the beam face
inline constexpr int kMatWallShearN = 17;    // wall shear increase factor x 100
inline constexpr int kMatBeamShearN = 18;    // wall-beam shear increase factor x 100
inline constexpr int kMatDetailAll = 19;     // 0 only designated members in the detailed output, 1 all
inline constexpr int kMatFactorFloor = 20;   // 1 = correction factors below 1.0 raised to 1.0
inline constexpr int kMatSlabBarDepth = 21;  // slab edge to the centroid of the tension bars (mm)

// ---------------------------------------------------------------------------
// SnowOpt[item] (6 SmallInt)
// ---------------------------------------------------------------------------
inline constexpr int kSnowKind = 0;       // 0 no snow load, 1 general area, 2 heavy-snow area
inline constexpr int kSnowUnitWeight = 1; // unit weight of snow per cm of depth, N/m2
inline constexpr int kSnowDepth = 2;      // vertical snow depth, cm
inline constexpr int kSnowRoofSlope = 3;  // 1 = roof-slope shape factor applied
inline constexpr int kSnowCaseDone = 4;   // 1 = the snow case was computed (set by the stress stage)

// ---------------------------------------------------------------------------
// BetaOpt[item] (9 SmallInt): stress from the foundation reaction
// ---------------------------------------------------------------------------
inline constexpr int kBetaKind = 0;     // 0 none, 1 continuous footing, 2 mat foundation
inline constexpr int kBetaPressure = 1; // mat contact pressure: 0 building average, 1 per bearing wall
inline constexpr int kBetaCaseDone = 2; // 1 = the foundation-reaction case was computed
inline constexpr int kBetaProjX = 5;    // projection of the mat beyond the outer walls X (mm)
inline constexpr int kBetaProjY = 6;    // the same Y

// ---------------------------------------------------------------------------
// Frame head, FrameInfo[item] (20 Integer after a frame's points in W1)
// ---------------------------------------------------------------------------
inline constexpr int kHeadMembers = 0;    // member count of the frame (0 nothing to draw)
inline constexpr int kHeadFirstPos = 3;   // first position used, -1 none
inline constexpr int kHeadLastPos = 4;    // last position used
inline constexpr int kHeadFirstFloor = 5; // first floor used, counted from the top, -1 none
inline constexpr int kHeadLastFloor = 6;  // last floor used, counted from the top
inline constexpr int kHeadWidth = 7;      // drawing width (mm)
inline constexpr int kHeadHeight = 8;     // drawing height (mm)
inline constexpr int kHeadLeft = 9;       // overhang left of the first position (mm)
inline constexpr int kHeadTop = 10;       // overhang above the top (mm)

} // namespace kvw2
