#pragma once
// Names of the items of the model's tables and of the main window's view
// switches. The file layouts keep their numbers: readers and writers walk the
// records in file order, these names are for the code that means one item.
// Items that no routine reads but that travel with the data file are named
// for what is done to them (kOptCarried, kAddCleared and the like).

namespace kv6 {

// ---------------------------------------------------------------------------
// Grid point record, NodeInfo[ix][iy][item] (30 SmallInt)
// ---------------------------------------------------------------------------
inline constexpr int kNodeColumn = 0;   // row of the column in ColumnInfo, -1 none
inline constexpr int kNodeBeamX = 1;    // row of the girder toward +X in BeamInfo, -1 none
inline constexpr int kNodeBeamY = 2;    // row of the girder toward +Y in BeamInfo, -1 none
inline constexpr int kNodeSlab = 3;     // SlabInfo pattern of the span to the upper right, -1 none
inline constexpr int kNodeState = 4;    // -1 no node on this floor, 0 node, >0 node on a cantilever-tip axis
inline constexpr int kNodeOffsetX = 5;  // X offset of a moved node (mm), used while kNodeMoveDir > 0
inline constexpr int kNodeOffsetY = 6;  // Y offset of a moved node (mm)
inline constexpr int kNodeMoveDir = 7;  // move direction 1..8, > 0 moved
inline constexpr int kNodeNumber = 8;   // node number (NumberMembers)
inline constexpr int kNodeLoad = 9;     // NodeLoadList entry, -1 none
inline constexpr int kNodeSupport = 10; // support condition code (FrameNode kFrameSupport)
inline constexpr int kNodeSpring = 11;  // support spring stiffness, whole part
inline constexpr int kNodeSpringFrac = 12;  // support spring stiffness, thousandths
inline constexpr int kNodeColumnOut = 14;   // section-output designation of the column
inline constexpr int kNodeBeamOutX = 15;    // section-output designation of the X girder
inline constexpr int kNodeBeamOutY = 16;    // section-output designation of the Y girder
inline constexpr int kNodeLevel = 17;       // height offset of the node (mm, up positive)
inline constexpr int kNodeBeamOut2X = 18;   // second section-output designation of the X girder
inline constexpr int kNodeBeamOut2Y = 19;   // second section-output designation of the Y girder
inline constexpr int kNodeContinuityX = 20; // 1 = the X girder counts as the extension of its neighbour
inline constexpr int kNodeContinuityY = 21; // 1 = the same for the Y girder

// ---------------------------------------------------------------------------
// Placed column row, ColumnInfo[row][item] (35 SmallInt; kColSection -1 = free)
// ---------------------------------------------------------------------------
inline constexpr int kColSection = 0;      // entry of ColumnName
inline constexpr int kColNumber = 1;       // member number (1-based W3 record)
inline constexpr int kColLoad = 2;         // MemberLoad entry, -1 none
inline constexpr int kColLoadDir = 3;      // direction of that load
inline constexpr int kColWeight = 4;       // self-weight factor x 100
inline constexpr int kColAngle = 5;        // section rotation (1/100 degree)
inline constexpr int kColPinTopX = 6;      // joint at the top, X
inline constexpr int kColPinBottomX = 7;   // joint at the bottom, X
inline constexpr int kColSpringX = 8;      // rotational spring X, whole part
inline constexpr int kColSpringFracX = 9;  // rotational spring X, thousandths
inline constexpr int kColPinTopY = 10;     // joint at the top, Y
inline constexpr int kColPinBottomY = 11;  // joint at the bottom, Y
inline constexpr int kColSpringY = 12;     // rotational spring Y, whole part
inline constexpr int kColSpringFracY = 13; // rotational spring Y, thousandths
inline constexpr int kColWindLoadX = 14;   // wind load numbers: X+ (mod 100), X- (div 100)
inline constexpr int kColWindLoadY = 15;   // wind load numbers: Y+ (mod 100), Y- (div 100)
inline constexpr int kColWind = 16;        // first of the eight wind values (items 16..23, x 10)
inline constexpr int kColStiffX = 24;      // direct stiffness items 24..29, -1 when not set
inline constexpr int kColStiffY = 25;
inline constexpr int kColRigidX1 = 26;
inline constexpr int kColRigidX2 = 27;
inline constexpr int kColRigidY1 = 28;
inline constexpr int kColRigidY2 = 29;
inline constexpr int kColFoundation = 30; // 0 none, 1 FootAList, 2 FootBList
inline constexpr int kColFoundEntry = 31; // entry of that list

// ---------------------------------------------------------------------------
// Column section entry, ColumnList[entry][item] (55 SmallInt)
// ---------------------------------------------------------------------------
inline constexpr int kColListKind = 0; // material: 0 RC, 1 S, 2 SRC, -1 empty slot
inline constexpr int kColListShape =
    1; // RC, SRC 0 rectangle, 1 circle; S 0, 1 H-shape, 2 square, 3 circular tube
inline constexpr int kColListSize = 2; // first of the five size values (items 2..6; steel in 0.1 mm)
inline constexpr int kColListSizeLast = 6;
inline constexpr int kColListTubeRadius = 5; // corner radius r of a square tube (0.1 mm)
inline constexpr int kColListHoopBar = 9;    // hoop size index (11..14 the high-strength bars 1..4)
inline constexpr int kColListHeadBars = 10;  // bars at the head: X, Y, total of a circle (items 10..12)
inline constexpr int kColListFootBars = 13;  // the same at the foot (items 13..15)
inline constexpr int kColListSameBars = 18;  // 1 = foot bars as at the head; the last RC item
inline constexpr int kColListBucklingX = 19; // buckling length ratio X x 100; Y at + 1
inline constexpr int kColListBracing = 21;   // weak-axis bracing spacing of an H-shape, m x 100
inline constexpr int kColListTubeSteel = 22; // tube steel code, 0 the default
inline constexpr int kColListHSteel = 23;    // H-shape steel, 0 the default
inline constexpr int kColListHoopCover = 24; // hoop cover (mm), 0 the common value
inline constexpr int kColListSRCShapeX = 25; // SRC steel shape X; Y at + 1
inline constexpr int kColListSRCSizes = 27;  // SRC steel H, B, tw, tf of X, then of Y (items 27..34, 0.1 mm)
inline constexpr int kColListSRCSizesLast = 34;
inline constexpr int kColListSRCLast = 46; // last of the SRC steel grade and column-base items (35..46)
inline constexpr int kColListBase = 47;    // exposed column base: entry of BaseList, 0 none

// ---------------------------------------------------------------------------
// Exposed column-base section, BaseList[entry].Data[item] (15 Integers)
// ---------------------------------------------------------------------------
inline constexpr int kBaseSecBolts = 7; // number of anchor bolts; their diameter (mm) + 1, F value + 2
inline constexpr int kBaseSecUses = 13; // columns of the run's base floor on the entry (section stage)

// ---------------------------------------------------------------------------
// Placed girder row, BeamInfo[row][item] (50 SmallInt; kBeamSection -1 = free)
// ---------------------------------------------------------------------------
inline constexpr int kBeamSection = 0;      // entry of BeamName
inline constexpr int kBeamSpan = 1;         // length in grid intervals
inline constexpr int kBeamWall = 2;         // wall kind: -1 none, 0..6 (6 multi-opening wall)
inline constexpr int kBeamWallThick = 3;    // wall thickness (mm)
inline constexpr int kBeamOpen1Pos = 5;     // offset of the first opening (mm)
inline constexpr int kBeamOpen1Width = 6;   // width of the first opening (mm)
inline constexpr int kBeamBrace = 9;        // brace type, -1 none
inline constexpr int kBeamBraceArea = 10;   // built-in brace value while kBeamBraceList is 0
inline constexpr int kBeamLoad = 11;        // MemberLoad entry, -1 none
inline constexpr int kBeamNumber = 12;      // member number (1-based W2 record)
inline constexpr int kBeamWallOpen = 15;    // WallList3 entry of a multi-opening wall
inline constexpr int kBeamOpen2Pos = 16;    // offset of the second opening (mm)
inline constexpr int kBeamOpen2Width = 17;  // width of the second opening (mm)
inline constexpr int kBeamCanti = 20;       // cantilever slab side: 0 none, 1 below/left, 2 above/right
inline constexpr int kBeamCantiSlab = 21;   // cantilever slab mark (SlabName entry)
inline constexpr int kBeamCantiLen = 22;    // cantilever projection (mm)
inline constexpr int kBeamWeight = 23;      // self-weight factor x 100
inline constexpr int kBeamJointStart = 24;  // joint kind at the start
inline constexpr int kBeamJointEnd = 25;    // joint kind at the end
inline constexpr int kBeamSpringStart = 26; // rotational spring at the start
inline constexpr int kBeamSpringEnd = 27;   // rotational spring at the end
inline constexpr int kBeamCantiLoad = 28;   // cantilever tip load (kN/m x 100)
inline constexpr int kBeamFromAxis = 29;    // 1 = opening distances from the axis, not the column face
inline constexpr int kBeamWallBar = 30;     // wall bar choice: 0 default, else a WallList2 entry
inline constexpr int kBeamBraceList = 31;   // brace section: 0 entered directly, else a BraceList entry
inline constexpr int kBeamWind = 32;        // first of the five wind values (items 32..36)
inline constexpr int kBeamWindLoad1 = 37;   // wind load numbers, two per item (mod 100, div 100)
inline constexpr int kBeamWindLoad2 = 38;
inline constexpr int kBeamCantiStart = 39; // distance from the girder's start to the slab's start (mm)
inline constexpr int kBeamCantiEnd = 40;   // distance from the girder's end to the slab's end (mm)
inline constexpr int kBeamStiff = 41;      // direct stiffness items 41..43, -1 when not set
inline constexpr int kBeamWallFinish = 4;  // finishing weight of the wall, kN/m2 x 1000
inline constexpr int kBeamOpen1Bottom = 7; // height of the first opening's lower edge (mm)
inline constexpr int kBeamOpen1Height = 8; // height of the first opening (mm)
inline constexpr int kBeamSlit = 14;       // structural slit kind 0..3 (mod 10); kind 3: pattern x 10
inline constexpr int kBeamOpen2Bottom = 18; // height of the second opening's lower edge (mm)
inline constexpr int kBeamOpen2Height = 19; // height of the second opening (mm)

// ---------------------------------------------------------------------------
// Link record, NodeView[ix][iy][item] (8 Integers, rebuilt by UpdateFloor;
// the editor marks a selection by the value 2)
// ---------------------------------------------------------------------------
inline constexpr int kLinkColumn = 0; // 1 a column stands here
inline constexpr int kLinkPixX = 1;   // pixel position on the plan
inline constexpr int kLinkPixY = 2;
inline constexpr int kLinkOutX = 3; // a girder leaves toward +X
inline constexpr int kLinkOutY = 4; // a girder leaves toward +Y
inline constexpr int kLinkInX = 5;  // a girder arrives from -X
inline constexpr int kLinkInY = 6;  // a girder arrives from -Y
inline constexpr int kLinkSpan = 7; // lower-left corner of a span

// ---------------------------------------------------------------------------
// Frame position record, FrameData[pos][floor][item] (20 Integers)
// ---------------------------------------------------------------------------
inline constexpr int kFramePos = 0;          // position along the frame (mm)
inline constexpr int kFrameNodeState = 1;    // -1 no node, 0 node, 1 node on a cantilever-tip axis
inline constexpr int kFrameBeam = 2;         // girder from here, -1 none (frame-local after CheckFrame)
inline constexpr int kFrameBeamNumber = 3;   // girder member number (W2 record)
inline constexpr int kFrameBeamLen = 4;      // girder length in positions
inline constexpr int kFrameColumn = 5;       // column from here up, -1 none (frame-local after CheckFrame)
inline constexpr int kFrameColumnNumber = 6; // column member number (W3 record)
inline constexpr int kFrameColumnLen = 7;    // column length in floors
inline constexpr int kFrameNodeNumber = 8;
inline constexpr int kFrameBeamName = 9;    // girder section, index in WallName
inline constexpr int kFrameColumnName = 10; // column section, index in WallName
inline constexpr int kFrameCanti = 11;      // 0 no cantilever, 1 free end at the end, 2 at the start
inline constexpr int kFrameEnds = 12;       // member ends meeting at the node
inline constexpr int kFrameSupport = 13;    // support condition code
inline constexpr int kFrameLevel = 14;      // vertical node offset (mm)
inline constexpr int kFramePartner = 15;    // node number of the sameness partner
inline constexpr int kFrameColumnRow = 16;  // row in ColumnInfo
inline constexpr int kFrameBeamRow = 17;    // row in BeamInfo
inline constexpr int kFrameContinuity = 18; // continuity flag of the girder
inline constexpr int kFrameRun = 19;        // length in positions of the continuous run from here

// ---------------------------------------------------------------------------
// GlobalOpt[item]: load and design settings of the building
// ---------------------------------------------------------------------------
inline constexpr int kOptGroundLevel = 0;     // ground level to the first floor level (mm, signed)
inline constexpr int kOptParapet = 1;         // parapet height (mm)
inline constexpr int kOptSeismicForce = 2;    // 0 Ai approximate, 1 Ci entered, 2 Qi entered, 3 Ai exact
inline constexpr int kOptPeriod = 3;          // natural period: 0 formula, 1 entered, 2 eigenvalue analysis
inline constexpr int kOptPeriodX = 4;         // entered natural period X (s x 1000)
inline constexpr int kOptPeriodY = 5;         // entered natural period Y (s x 1000)
inline constexpr int kOptGroundType = 6;      // ground type 0..2
inline constexpr int kOptZoneFactor = 7;      // seismic zone factor Z x 1000
inline constexpr int kOptC0X = 8;             // standard story shear coefficient C0 X x 1000
inline constexpr int kOptRtOne = 9;           // 1 = vibration characteristic factor Rt taken as 1
inline constexpr int kOptC0Y = 10;            // standard story shear coefficient C0 Y x 1000
inline constexpr int kOptRigidZone = 11;      // rigid zones of RC/SRC members: 0 no, 1 yes
inline constexpr int kOptSlabEffectRC = 12;   // slab effect on RC/SRC girders: 0 none, 1 approximate, 2 exact
inline constexpr int kOptSlabEffectS = 13;    // slab effect on steel girders: 0 none, 1 exact
inline constexpr int kOptWallStiffening = 14; // stiffening by attached walls: 0 none, 1, 2 approx., 3 exact
inline constexpr int kOptSeismicAngle = 15;   // angle of the seismic force (degrees, -45..45)
inline constexpr int kOptRouteX = 16;         // calculation route X: 0 none, 1..6 (6 = route 3)
inline constexpr int kOptRouteY = 17;         // calculation route Y
// No control and no reader: travels with the data file; 1200 on a new model
// and when a file holds 0.
inline constexpr int kOptCarried = 18;
inline constexpr int kOptWallModel = 19;      // shear wall model: 0 brace replacement, 1 wall element
inline constexpr int kOptCleared = 20;        // no control and no reader: 0 after every file read
inline constexpr int kOptNoBraceCheck = 21;   // 1 = no check of the columns around braces
inline constexpr int kOptWallGravity = 22;    // 1 = wall and brace axial forces enter the centre of gravity
inline constexpr int kOptSRCWeight = 23;      // 1 = add 1.0 kN/m3 to the unit weight of SRC members
inline constexpr int kOptSteelPlateWall = 24; // 1 = steel-plate shear walls (built-in steel is a thickness)
inline constexpr int kOptWindCase = 25;       // 1 = stress and section calculation for wind
inline constexpr int kOptWallWind = 26;       // wall wind load: 0 node loads at the corners, 1 on the columns
inline constexpr int kOptSteelBaseRigid = 27; // 1 = rigid zone at the base of the lowest steel columns
inline constexpr int kOptDriftMethod = 28;    // drift angle for the rigidity ratio: 0, 1, 2
inline constexpr int kOptStructHeight = 30; // 1 = storey heights are taken as entered (no girder-depth shift)
inline constexpr int kOptTensionBrace = 31; // 1 = the second diagonal of a tension brace gets area 0
inline constexpr int kOptNodeSeismic = 32;  // 1 = seismic force applied node by node
inline constexpr int kOptTwinTower = 33;    // 1 = twin-tower building (two rigid floors)
inline constexpr int kOptTwinFloor = 34;    // first floor index of the second rigid floor zone
inline constexpr int kOptTwinAxesX = 35;    // X axes of the zone, left x 100 + right
inline constexpr int kOptTwinAxesY = 36;    // Y axes of the zone, lower x 100 + upper
// Older heavy-snow switch: non-zero = no snow added while SnowOpt[kSnowKind] is 2.
inline constexpr int kOptOldSnow = 37;
inline constexpr int kOptZWallWeight = 38; // 1 = weight of the walls on slabs taken into account

// Calculation route codes of kOptRouteX, kOptRouteY.
inline constexpr int kRouteNone = 0;
inline constexpr int kRoute1 = 1;   // 1 or 1-1
inline constexpr int kRoute2_1 = 3; // 2 or 2-1
inline constexpr int kRoute2_2 = 4;
inline constexpr int kRoute2_3 = 5;
inline constexpr int kRoute3 = 6;

// ---------------------------------------------------------------------------
// MatOpt[item]: material and section-design settings
// ---------------------------------------------------------------------------
inline constexpr int kMatCover = 11;       // concrete cover above floor 0 (mm x 10)
inline constexpr int kMatCoverBase = 12;   // concrete cover of the members of floor 0 (mm x 10)
inline constexpr int kMatSteelBeam = 13;   // default steel grade of girder ends
inline constexpr int kMatSteelTube = 15;   // default steel grade of tube columns
inline constexpr int kMatSteelColumn = 66; // default steel grade of H-shape columns
// Deflection increase factor of girders, shown in the report's girder
// conditions; no control: 8 on a new model, on OK of the settings dialog and
// when a file holds 0.
inline constexpr int kMatDeflectionFactor = 67;
inline constexpr int kMatSteelBrace = 74;  // default steel grade of braces

// Per-direction block of the RC/SRC design settings: item + kMatDirStep * d.
inline constexpr int kMatDirStep = 14;
inline constexpr int kMatBeamFace = 16;      // where the seismic girder moment is taken
inline constexpr int kMatColumnFace = 17;    // the same for columns
inline constexpr int kMatBeamShear = 18;     // girder short-term design shear formula 0..3
inline constexpr int kMatBeamN1 = 19;        // girder n1 x 100
inline constexpr int kMatBeamN2 = 20;        // girder n2 x 100
inline constexpr int kMatColumnShear = 21;   // column short-term design shear formula 0..3
inline constexpr int kMatColumnN1 = 22;      // column n1 x 100
inline constexpr int kMatColumnN2 = 23;      // column n2 x 100
inline constexpr int kMatColumnMyAxial = 24; // axial-force increase factor for the column My x 100
inline constexpr int kMatSlabBars = 25;      // slab bars for the girder My (count x 100 + bar)
inline constexpr int kMatBeamPwMin = 26;     // minimum shear reinforcement ratio of girders (% x 100)
inline constexpr int kMatColumnPwMin = 27;   // the same of columns
inline constexpr int kMatRouteDefaults = 28; // 1 = the route sets the items of this block
// Shear walls, item + kMatWallDirStep * d.
inline constexpr int kMatWallDirStep = 2;
inline constexpr int kMatWallN1 = 70;    // seismic shear increase factor of shear walls x 100
inline constexpr int kMatWallPwMin = 71; // minimum shear reinforcement ratio of RC walls (% x 100)
// SRC design shear formulas, item + kMatSRCDirStep * d.
inline constexpr int kMatSRCDirStep = 4;
inline constexpr int kMatSRCBeamSteel = 81;
inline constexpr int kMatSRCBeamRC = 82;
inline constexpr int kMatSRCColumnSteel = 83;
inline constexpr int kMatSRCColumnRC = 84;

inline constexpr int kMatDiaphragm = 49;        // tube column diaphragm: 0 inner, 1 through or outer
inline constexpr int kMatLongFloorFree = 63;    // 1 = rigid floor released in the long-term run
inline constexpr int kMatLongNoAxial = 64;      // 1 = column axial deformation ignored in the long-term run
inline constexpr int kMatBracingBySubBeam = 65; // 1 = girder bracing from the sub-beam positions
inline constexpr int kMatZWallDirect = 68; // walls on slabs: 0 area ratio to a reference column, 1 entered
inline constexpr int kMatNoBaseLoadTerms = 69;   // 1 = load terms of the lowest floor's girders ignored
inline constexpr int kMatWallOpeningR3 = 78;     // 1 = opening reduction r3 by the opening height applied
inline constexpr int kMatSingleColumnJoint = 89; // 1 = strength ratio also at joints with one column
inline constexpr int kMatUltimateCheck = 91;     // 1 = check based on ultimate strength in route 3
inline constexpr int kMatSlabBarDepth = 103;     // slab edge to the centroid of the tension bars (mm)
inline constexpr int kMatJointCheckX = 104; // RC beam-column joint check X: 0 off, 1 1.5 QE, 2 by girder My
inline constexpr int kMatJointCheckY = 105; // the same for Y
inline constexpr int kMatBondCheckX = 106;  // bond-splitting check X: 1, 2 girders; 1, 3 columns
inline constexpr int kMatBondCheckY = 107;  // the same for Y
inline constexpr int kMatSnowLong = 116;    // heavy-snow factor of the long-term case (%)
inline constexpr int kMatSnowShort = 117;   // heavy-snow factor of the seismic and wind cases (%)
inline constexpr int kMatColdTubeStress = 53; // 1 = seismic stress increase of cold-formed tubes by the route
inline constexpr int kMatBraceStress = 54;    // 1 = seismic stress increase of braces by the route
inline constexpr int kMatColdTubeRatio = 62;  // 1 = column-to-girder strength ratio check (routes 2, 3)
inline constexpr int kMatSteelJointCheck = 75;     // 1 = ultimate-strength check of steel girder joints
inline constexpr int kMatSteelBracingCheck = 76;   // 1 = ultimate-strength check of steel girder bracing
inline constexpr int kMatNoTensionBraceLong = 114; // 1 = tension braces left out of the long-term run
inline constexpr int kMatInclinedAxial = 119;      // non-zero = axial part of girders inclined in elevation
// The section-design stage's settings; a per-direction item is named by its
// X item, as above.
inline constexpr int kMatBarGrades = 0; // 0..10: grade of each deformed bar size (0 SD295 .. 3 SD490)
inline constexpr int kMatBarGradeCount = 11;
inline constexpr int kMatSteelBeamCentre = 14;  // default steel grade of girder centres
inline constexpr int kMatWebBeamFixed = 44;     // girder web efficiency x 100 (not in the dialog: 100)
inline constexpr int kMatWebBeamEnd = 45;       // web efficiency of girder ends x 100
inline constexpr int kMatWebSplice = 46;        // web efficiency at splices x 100
inline constexpr int kMatWebColumnFixed = 47;   // column web efficiency x 100 (not in the dialog: 100)
inline constexpr int kMatWebColumn = 48;        // web efficiency of steel and SRC columns x 100
inline constexpr int kMatBeamWebBending = 50;   // 1 = flexural strength of the girder web considered
inline constexpr int kMatSpliceBoltHoles = 51;  // 1 = bolt holes of the splice flanges considered
inline constexpr int kMatColumnWebBending = 52; // 1 = flexural strength of the H-column web considered
inline constexpr int kMatScallop = 55;          // 1 = 35 mm scallops at the girder ends
inline constexpr int kMatBaseAtGirderFace =
    56;                                   // 1 = seismic moment of the lowest column bases at the girder face
inline constexpr int kMatDetailAll = 57;  // 0 only designated members in the detailed output, 1 all
inline constexpr int kMatSameXY = 58;     // 1 = Y takes the settings of X
inline constexpr int kMatColBiaxial = 61; // 1 = biaxial bending of columns checked
inline constexpr int kMatAutoBuckling = 77;      // 1 = buckling length factors computed
inline constexpr int kMatNoLateralBuckling = 79; // 1 = lateral-torsional buckling ignored
inline constexpr int kMatGroundBeamQ = 92; // 1 = foundation girders designed for n1.QE whatever the route
inline constexpr int kMatWallAxialToColumn =
    94; // 1 = the shear walls' axial force added to the column's long-term one
inline constexpr int kMatBraceAxialToColumn = 95; // 1 = the braces' axial force added likewise
// Round bars instead of deformed ones, per bar use; then their grade.
inline constexpr int kMatRoundBeamBars = 96;   // girder main bars
inline constexpr int kMatRoundStirrups = 97;   // girder stirrups
inline constexpr int kMatRoundColumnBars = 98; // column main bars
inline constexpr int kMatRoundHoops = 99;      // column hoops
inline constexpr int kMatRoundSlabBars = 100;  // wall shear bars and slab bars
inline constexpr int kMatRoundBarGrade =
    101;                                  // 0 main bars SR295 and shear bars SR235, 1 all SR235, 2 all SR295
inline constexpr int kMatJointList = 108; // 1 = the girder splice list is used
inline constexpr int kMatSpliceCheck = 109;     // 1 = splices checked as full-strength connections
inline constexpr int kMatBaseStressCheck = 110; // 1 = exposed bases: ultimate check by stress increase
inline constexpr int kMatBaseJointCheck = 111;  // 1 = exposed bases: full-strength connection check
// Column seismic stress increase for the shear carried by shear walls:
// 0 none, 1 columns, 2 columns and girders.
inline constexpr int kMatWallShareIncrease = 112;
inline constexpr int kMatBaseBCR295As400 = 113; // 1 = BCR295 taken as a 400 N grade in the base check
inline constexpr int kMatDeflection = 115;      // 1 = deflection increment of the intermediate loads
inline constexpr int kMatSnowWithoutWind = 118; // non-zero = snow not combined with wind
inline constexpr int kMatBoltGrade = 80;        // steel grade of the anchor bolts of column bases

// ---------------------------------------------------------------------------
// SnowOpt[item] (6 SmallInt)
// ---------------------------------------------------------------------------
inline constexpr int kSnowKind = 0;       // 0 no snow load, 1 ordinary, 2 heavy-snow region
inline constexpr int kSnowUnitWeight = 1; // unit weight of snow per cm of depth, N/m2
inline constexpr int kSnowDepth = 2;      // vertical snow depth, cm
inline constexpr int kSnowRoofSlope = 3;  // 1 = roof-slope shape factor applied
inline constexpr int kSnowCaseDone = 4;   // 1 = the snow case was computed in this run
inline constexpr int kSnowAdded = 5;      // snow case results: 0 snow alone, 1 added to G + P

// ---------------------------------------------------------------------------
// BetaOpt[item] (9 SmallInt): the mat-foundation reaction case
// ---------------------------------------------------------------------------
inline constexpr int kBetaOn = 0; // 1 = stress calculation for the mat-foundation reaction
inline constexpr int kBetaPressure =
    1; // contact pressure: 0 building average, 1 per column, 2 rigid base slab
inline constexpr int kBetaCaseDone = 2; // 1 = the reaction case was computed in this run
inline constexpr int kBetaAdded = 3;    // reaction case results: 0 reaction alone, 1 added to the long term
inline constexpr int kBetaDesign =
    4; // used in section design: 0 lowest floor's foundation girders, 1 all members
inline constexpr int kBetaProjX = 5; // projection of the mat beyond the building outline X (mm)
inline constexpr int kBetaProjY = 6; // the same Y

// ---------------------------------------------------------------------------
// WindOpt[item] (6 SmallInt)
// ---------------------------------------------------------------------------
inline constexpr int kWindOptDone = 0;    // 1 = the wind-pressure table was computed in this run
inline constexpr int kWindOptV0 = 1;      // basic wind speed V0, m/s x 100
inline constexpr int kWindOptTerrain = 2; // terrain roughness category 0..3
inline constexpr int kWindOptCpi = 3;     // internal pressure coefficient Cpi x 100 (signed)
inline constexpr int kWindOptCpe2 = 4;    // leeward external pressure coefficient Cpe2 x 100 (signed)
inline constexpr int kWindOptReplace = 5; // 1 = the seismic story shear replaced by the wind story shear

// ---------------------------------------------------------------------------
// KaiBasic[item]: the current floor's header (35 SmallInt), also the first
// 70 bytes of each floor file, item n at byte 2 n
// ---------------------------------------------------------------------------
inline constexpr int kFloorColumnWeight = 0;    // unit weight of RC columns, kN/m3 x 100
inline constexpr int kFloorBeamWeight = 1;      // unit weight of RC girders, kN/m3 x 100
inline constexpr int kFloorColumnFinish = 2;    // finishing weight of concrete columns, kN/m2 x 1000
inline constexpr int kFloorBeamFinish = 3;      // finishing weight of concrete girders, kN/m2 x 1000
inline constexpr int kFloorSlabThick = 4;       // standard slab thickness
inline constexpr int kFloorFireCover = 5;       // fire protection of steel members: 0 none, 1, 2
inline constexpr int kFloorColumnFire = 6;      // fire-protection weight of steel columns, kN/m2 x 1000
inline constexpr int kFloorBeamFire = 7;        // fire-protection weight of steel girders, kN/m2 x 1000
inline constexpr int kFloorSteelBeamFactor = 8; // weight factor of steel girders x 100
inline constexpr int kFloorBeamDepth = 9;       // standard girder depth (mm)
inline constexpr int kFloorWallWeight = 10;     // unit weight of RC walls, kN/m3 x 100
inline constexpr int kFloorStdRoom = 11;        // standard room: row of SlabList, -1 none
inline constexpr int kFloorSubBeamWeight = 12;  // unit weight of RC sub-beams, kN/m3 x 100
inline constexpr int kFloorFc = 13;             // concrete strength Fc, N/mm2
inline constexpr int kFloorShearWallX = 14;     // stiffness reduction of shear walls X x 100
inline constexpr int kFloorShearWallY = 15;
inline constexpr int kFloorAttachedWallX = 16; // the same of spandrel and wing walls X
inline constexpr int kFloorAttachedWallY = 17;
// Reference column of the stiffness of non-load-bearing walls X, Y:
// 0 none, else 1 + the grid point's position in X-major order.
inline constexpr int kFloorRefColumnX = 18;
inline constexpr int kFloorRefColumnY = 19;
// Non-load-bearing walls X, Y: stiffness factor x 100 when above 0,
// else minus the entered stiffness.
inline constexpr int kFloorZWallX = 20;
inline constexpr int kFloorZWallY = 21;
inline constexpr int kFloorSeismicUpX = 22; // story shear increase X x 100
inline constexpr int kFloorSeismicUpY = 23;
inline constexpr int kFloorAddForceX = 24; // additional seismic force X, kN
inline constexpr int kFloorAddForceY = 25;
// Two additional building weights: X, Y position (10 mm) and weight (kN).
inline constexpr int kFloorWeight1X = 26;
inline constexpr int kFloorWeight1Y = 27;
inline constexpr int kFloorWeight1 = 28;
inline constexpr int kFloorLightConcrete = 29; // 1 = light-weight concrete
inline constexpr int kFloorWeight2X = 30;
inline constexpr int kFloorWeight2Y = 31;
inline constexpr int kFloorWeight2 = 32;
inline constexpr int kFloorWallFinish = 33; // finishing weight of non-load-bearing walls (both faces) x 1000

// ---------------------------------------------------------------------------
// KaiKind[floor][item] (2 bytes)
// ---------------------------------------------------------------------------
inline constexpr int kKaiKindFloor = 0;   // kind of the floor: 0 basement, 1 general, 2 penthouse
inline constexpr int kKaiKindFraming = 1; // framing of the floor: kFramingSteel, else concrete
inline constexpr int kFramingSteel = 0;

// ---------------------------------------------------------------------------
// KaiLoad[floor][item] (6 SmallInt per floor)
// ---------------------------------------------------------------------------
inline constexpr int kLoadCiX = 0;      // directly entered story shear coefficient Ci X x 1000
inline constexpr int kLoadCiY = 1;
inline constexpr int kLoadBraceUpX = 3; // brace stress factor X x 1000 (written by the stress stage)
inline constexpr int kLoadBraceUpY = 4;
inline constexpr int kLoadRepFc = 5;    // concrete strength for the diagnosis hand-off, N/mm2 x 10

// ---------------------------------------------------------------------------
// KaiStory[floor][item]: the per-floor story table (31 Single). Successive
// stages reuse it; each group below names the items as one stage fills them.
// ---------------------------------------------------------------------------
// Seismic force of the load calculation (the first 16 items are W5's story arrays).
inline constexpr int kStoryWeight = 0;    // floor weight wi (kN)
inline constexpr int kStoryArea = 1;      // floor area (m2)
inline constexpr int kStoryWeightSum = 2; // sum of the weights from this floor to the top
inline constexpr int kStoryAlpha = 3;     // that sum over the sum of the lowest above-ground story
inline constexpr int kStoryAiX = 4;       // Ai
inline constexpr int kStoryAiY = 5;
inline constexpr int kStorySeismicKX = 6; // seismic coefficient of the floor X
inline constexpr int kStoryCiX = 7;       // Co Ai or the entered Ci
inline constexpr int kStoryCiY = 8;
inline constexpr int kStoryShearX = 9; // design story shear Qi, kN
inline constexpr int kStoryShearY = 10;
inline constexpr int kStoryStiffX = 11; // story stiffness
inline constexpr int kStoryStiffY = 12;
inline constexpr int kStoryDriftX = 13; // story drift
inline constexpr int kStoryDriftY = 14;
inline constexpr int kStorySeismicKY = 15; // seismic coefficient of the floor Y
// Twin towers: the floor force outside and inside the tower zone, the zone's
// story stiffness and drift, and the story shear outside and inside.
inline constexpr int kStoryTwinOuterX = 16;
inline constexpr int kStoryTwinInnerX = 17;
inline constexpr int kStoryTwinOuterY = 18;
inline constexpr int kStoryTwinInnerY = 19;
inline constexpr int kStoryTwinStiffX = 20;
inline constexpr int kStoryTwinStiffY = 21;
inline constexpr int kStoryTwinDriftX = 22;
inline constexpr int kStoryTwinDriftY = 23;
inline constexpr int kStoryTwinShearOuterX = 24;
inline constexpr int kStoryTwinShearInnerX = 25;
inline constexpr int kStoryTwinShearOuterY = 26;
inline constexpr int kStoryTwinShearInnerY = 27;
// Plan-area sums of the walls on slabs X, Y while the floors are loaded,
// kept aside at kStoryZWallKeptX (+ 1) while the seismic force is computed.
inline constexpr int kStoryZWallX = 14;
inline constexpr int kStoryZWallY = 15;
inline constexpr int kStoryZWallKeptX = 24;
inline constexpr int kStoryZWallKeptY = 25;
// Column and wall areas of the stiffness pass, cm2 (written to W6).
inline constexpr int kStoryColumnArea = 5;     // RC and SRC columns
inline constexpr int kStoryShearWallAreaX = 6; // shear walls
inline constexpr int kStoryShearWallAreaY = 8;
inline constexpr int kStoryOtherWallAreaX = 7; // other walls
inline constexpr int kStoryOtherWallAreaY = 9;
inline constexpr int kStoryAwSumX = 10; // route-1 wall-and-column sum
inline constexpr int kStoryAwSumY = 12;
inline constexpr int kStoryTauSumX = 11; // route-1 shear-stress sum
inline constexpr int kStoryTauSumY = 13;
inline constexpr int kStoryFcFactor = 14;    // concrete strength factor of the story
inline constexpr int kStoryRouteHeight = 15; // story height for the route checks, cm
// Wind table of the wind-load calculation (the first 16 items go to W18).
inline constexpr int kWindZ = 0;      // height of the floor level above the ground, m
inline constexpr int kWindQ = 1;      // velocity pressure q, N/m2
inline constexpr int kWindAreaX = 2;  // receiving area for wind in X, m2
inline constexpr int kWindAreaY = 3;  // receiving area for wind in Y, m2
inline constexpr int kWindForceX = 4; // wind force at the level, kN
inline constexpr int kWindForceY = 5;
inline constexpr int kWindShearX = 6; // wind story shear, kN
inline constexpr int kWindShearY = 7;
inline constexpr int kWindSeismicX = 9; // design seismic story shear as read from W5, kN
inline constexpr int kWindSeismicY = 10;
inline constexpr int kWindKz = 11;         // height coefficient kz
inline constexpr int kWindCpe = 12;        // Cpe1 - Cpe2
inline constexpr int kWindCpi = 13;        // Cpi
inline constexpr int kWindCf = 14;         // force coefficient Cf
inline constexpr int kWindShearKeptX = 16; // copies of the wind story shear
inline constexpr int kWindShearKeptY = 17;
// Stress stage: before the solver run.
inline constexpr int kStressHeight = 0; // story height of the analysis, cm
inline constexpr int kStressForceX = 1; // story seismic force of rigid floor 1
inline constexpr int kStressForceY = 2;
inline constexpr int kStressCentreX = 3; // centre of gravity of rigid floor 1, cm
inline constexpr int kStressCentreY = 4;
// Young's modulus of the floor's concrete that the member writer uses (from
// the girder unit weight), and the same from the column unit weight, kN/cm2.
inline constexpr int kStressConcreteE = 5;
inline constexpr int kStressColumnConcreteE = 6;
inline constexpr int kStressWallRatioX = 7; // wall stiffness ratio
inline constexpr int kStressWallRatioY = 8;
inline constexpr int kStressForce2X = 12; // story seismic force of rigid floor 2
inline constexpr int kStressForce2Y = 13;
inline constexpr int kStressCentre2X = 14; // centre of gravity of rigid floor 2
inline constexpr int kStressCentre2Y = 15;
inline constexpr int kStressRigidStep = 11; // rigid floor 2's force and centre lie this many items on
inline constexpr int kStressWeight = 9;     // floor weight from W5
inline constexpr int kStressSeismicKX = 10; // floor force over the floor weight
inline constexpr int kStressSeismicKY = 11;
// Stress stage: after the solver run.
inline constexpr int kStressMasterX = 1; // centre of rigid floor 1, the master of its displacements
inline constexpr int kStressMasterY = 2;
inline constexpr int kStressDisp1 = 3; // rigid floor 1: X, Y, 100 x Z rotation; case 1, then case 2 at + 3
inline constexpr int kStressColumnShearX = 9; // shear carried by the columns X
inline constexpr int kStressBraceShearX = 10; // shear carried by the braces and walls X
inline constexpr int kStressBraceShareX = 11; // share of the braces and walls X
inline constexpr int kStressColumnShearY = 12;
inline constexpr int kStressBraceShearY = 13;
inline constexpr int kStressBraceShareY = 14;
inline constexpr int kStressMaster2X = 16; // centre of rigid floor 2
inline constexpr int kStressMaster2Y = 17;
inline constexpr int kStressDisp2 = 18; // rigid floor 2, as kStressDisp1
// Story checks: the stiffness sums of a story, then its drift and rigidity
// values, X at kChkDriftX and Y at kChkDriftY (drift, rs, mean rs, Rs, Fs).
inline constexpr int kChkRefStiffX = 9; // stiffness per area of the reference column
inline constexpr int kChkRefStiffY = 10;
inline constexpr int kChkFrameStiffX = 11; // lateral stiffness of columns, walls and braces
inline constexpr int kChkFrameStiffY = 12;
inline constexpr int kChkZWallStiffX = 13; // stiffness of the non-structural walls
inline constexpr int kChkZWallStiffY = 14;
inline constexpr int kChkDriftX = 1;
inline constexpr int kChkRsX = 2;
inline constexpr int kChkMeanRsX = 3;
inline constexpr int kChkRigidityX = 4; // Rs
inline constexpr int kChkFsX = 5;
inline constexpr int kChkDriftY = 7;
inline constexpr int kChkRsY = 8;
inline constexpr int kChkMeanRsY = 9;
inline constexpr int kChkRigidityY = 10;
inline constexpr int kChkFsY = 11;
// Section stage: the concrete values of a floor for the girder and column
// exports (SetFloorConcrete).
inline constexpr int kMatStoryFc = 0;         // concrete strength Fc
inline constexpr int kMatStoryBeamWeight = 1; // unit weight of girders / 100
inline constexpr int kMatStoryLight = 2;      // lightweight-concrete flag + 0.1
// Section stage, girders: the factor on the steel stresses of the girders of
// a floor level, X and Y (beside the concrete values above).  Steel girders:
// the brace stress factor of route 2-1 at the level (the mean of the stories
// below and above it), else 1; SRC girders: always 1.
inline constexpr int kMatStoryGirderFactorX = 3;
inline constexpr int kMatStoryGirderFactorY = 4;
// Section stage, steel columns and braces: the brace stress factor of route
// 2-1 of the floor (KaiLoad kLoadBraceUpX + d / 1000) and the largest of it
// and the floors above, X here and Y at + kMatStoryBraceStep.
inline constexpr int kMatStoryBraceX = 0;
inline constexpr int kMatStoryBraceTopX = 1;
inline constexpr int kMatStoryBraceStep = 2;
// Section stage, shear walls: the concrete values of a floor for the wall
// exports (SetWallKaiStory).
inline constexpr int kMatStoryWallFc = 0;    // concrete strength Fc
inline constexpr int kMatStoryWallLight = 1; // lightweight-concrete flag + 0.1
// Exchange area of the settings tables and dialogs: the commands lend the
// story table to them and put it back when they end.
inline constexpr int kExchCiX = 0; // directly entered story shear coefficient Ci X
inline constexpr int kExchCiY = 1;
inline constexpr int kExchQiX = 2; // directly entered design story shear Qi X, kN
inline constexpr int kExchQiY = 3;
inline constexpr int kExchStoryHeight = 0; // story height of the floor heights table (mm)

// ---------------------------------------------------------------------------
// DesignOptA[item]: member counts and check-file record counts of a run
// ---------------------------------------------------------------------------
inline constexpr int kDesRCBeams = 0;
inline constexpr int kDesSteelBeams = 1;
inline constexpr int kDesRCColumns = 2;
inline constexpr int kDesSteelColumns = 3;
inline constexpr int kDesRCBeamRecords = 4;      // W11
inline constexpr int kDesSteelBeamRecords = 5;   // W12
inline constexpr int kDesRCColumnRecords = 6;    // W13
inline constexpr int kDesSteelColumnRecords = 7; // W14
inline constexpr int kDesPanelRecords = 8;       // W17, column-to-girder strength ratios
inline constexpr int kDesHColumnRecords = 9;     // steel-column results of H sections
inline constexpr int kDesTubeColumnRecords = 10; // steel-column results of square tubes
inline constexpr int kDesColdTubes = 11;         // cold-formed square tube columns
inline constexpr int kDesBraces = 12;
inline constexpr int kDesBraceRecords = 13;  // W16
inline constexpr int kDesRCWalls = 14;       // RC shear walls
inline constexpr int kDesRCWallRecords = 15; // W15
inline constexpr int kDesJointRecords = 16;  // W66, RC beam-column joints
inline constexpr int kDesSRCBeams = 17;
inline constexpr int kDesSRCColumns = 18;
inline constexpr int kDesSRCWalls = 19;
inline constexpr int kDesSRCBeamRecords = 20;   // W50
inline constexpr int kDesSRCColumnRecords = 21; // W51
inline constexpr int kDesSRCWallRecords = 22;   // W52
inline constexpr int kDesWindCase = 23;         // > 0 when the wind-load case was computed

// ---------------------------------------------------------------------------
// CalcCond[item]: counters and story indices that the stages of a run keep
// (40 Integers, saved with the data file, read by the report). The load
// calculation clears the block; the stress stage resets 10..16, the section
// design 20..39, the ultimate capacity 25..39.
// ---------------------------------------------------------------------------
inline constexpr int kSumOpenShearWalls = 0;  // wall panels with openings taken as shear walls
inline constexpr int kSumTwoOpeningWalls = 1; // ... of them with two openings
inline constexpr int kSumWallSlitPartial = 3; // walls with slit code 2 (partial slit)
inline constexpr int kSumWallNoSlit = 4;      // walls with slit code 0 (all attached walls kept)
inline constexpr int kSumWallSlitCode = 5;    // walls with an individual slit code
inline constexpr int kSumPostWalls = 6;       // post walls (wall kind 5)
inline constexpr int kSumZWallRecords = 7;    // kind-0 records written to W8
inline constexpr int kSumWingWalls = 8;       // wing walls (wall kind 3)
inline constexpr int kSumSpandrelWalls = 9;   // spandrel and hanging walls (wall kind 4)
inline constexpr int kSumSpringGirderEnds = 10; // girder ends turned into springs
inline constexpr int kSumSpringColumnEnds = 11; // column ends turned into springs
inline constexpr int kSumSpringSupports = 12;   // vertical support springs (code 5) above 0.001
inline constexpr int kSumMaxReStoryX = 13; // story of the largest Re X, Y (-1 none)
inline constexpr int kSumMaxReStoryY = 14;
inline constexpr int kSumMinRsStoryX = 15; // story of the smallest Rs X, Y (-1 none)
inline constexpr int kSumMinRsStoryY = 16;
inline constexpr int kSumReverseShear = 17;   // members whose shear runs against the story shear
inline constexpr int kSumDriftFailed = 18;    // directions above route 2 whose drift angle check failed
inline constexpr int kSumRCColumnSlender = 20; // RC column records below the width-to-height ratio (545)
inline constexpr int kSumRCGirderStirrup = 21; // RC girder records failing the stirrup spacing check (526)
inline constexpr int kSumDRank = 25;         // members of member type FD
inline constexpr int kSumDRankGirder = 26;   // ... steel girders among them
inline constexpr int kSumDRankColumn = 27;   // ... steel columns among them
// Columns whose end A has passed its last break in the Ds state, and those
// of them on a column base.
inline constexpr int kSumDsHinge = 28;
inline constexpr int kSumDsHingeBase = 29;
// The check-message list counted by class when a report is prepared.
inline constexpr int kSumMsgWarnings = 33;   // class 0, warnings
inline constexpr int kSumMsgNotes = 34;      // the other classes, notes
inline constexpr int kSumMsgOutOfScope = 35; // classes 1 to 3, outside the scope and fatal
// The block the section design resets at its start.
inline constexpr int kSumSectionFirst = 20;
inline constexpr int kSumSectionLast = 39;

// ---------------------------------------------------------------------------
// CalcCond2[item]: the section design's Singles of the 60 32-bit items of
// CalcCond2 (the load and stress stages name theirs where they fill them).
// ---------------------------------------------------------------------------
inline constexpr int kStatWallTauMax = 8;  // the largest mean shear stress of the RC wall panels
inline constexpr int kStatWallTauNext = 9; // reset with item 8; no stage fills it
// The check statistics: the largest and the smallest positive values of the
// result records per member kind, kept by the summaries of the results.
inline constexpr int kStatFirst = 21; // the block reset to 0 at the stage's start
inline constexpr int kStatLast = 59;
inline constexpr int kStatRCGirderPtMax = 21; // RC girders: tension bar ratio pt
inline constexpr int kStatRCGirderPtMin = 22;
inline constexpr int kStatRCGirderPwMax = 23; // RC girders: shear bar ratio pw
inline constexpr int kStatRCGirderPwMin = 24;
inline constexpr int kStatRCColumnPwMax = 25; // RC columns: pw of both directions of the top
inline constexpr int kStatRCColumnPwMin = 26;
inline constexpr int kStatRCColumnPgMin = 27; // RC columns: bar ratio pg of both ends (as a ratio)
inline constexpr int kStatRCWallPsMax = 28;   // RC walls: shear bar ratio ps
inline constexpr int kStatRCWallPsMin = 29;
inline constexpr int kStatSRCGirderMax = 30; // SRC girders: result item 24 of the five places
inline constexpr int kStatSRCGirderMin = 31;
inline constexpr int kStatSRCColumnPwMax = 32; // SRC columns: pw of both directions of the top
inline constexpr int kStatSRCColumnPwMin = 33;
inline constexpr int kStatSRCColumnPgMin = 34; // SRC columns: pg of the X block of both ends
inline constexpr int kStatSRCWallPsMax = 35;   // SRC walls: ps
inline constexpr int kStatSRCWallPsMin = 36;
inline constexpr int kStatRCWallRMin = 37;  // RC walls: the opening reduction factor r
inline constexpr int kStatSRCWallRMin = 38; // SRC walls: r
// The minima, which start from 99.
inline constexpr int kStatMinima[] = {kStatRCGirderPtMin,  kStatRCGirderPwMin,  kStatRCColumnPwMin,
                                      kStatRCColumnPgMin,  kStatRCWallPsMin,    kStatSRCGirderMin,
                                      kStatSRCColumnPwMin, kStatSRCColumnPgMin, kStatSRCWallPsMin,
                                      kStatRCWallRMin,     kStatSRCWallRMin};

// ---------------------------------------------------------------------------
// AddCond[item]: conditions of the ultimate lateral capacity (60 SmallInt,
// model/ExCond.h gives the defaults).
// ---------------------------------------------------------------------------
// Calculation method: 0 push-over of plane frames, 1 spatial push-over with
// the floor rotation ignored, 2 with it, 3 nodal distribution (steel only).
inline constexpr int kAddMethod = 0;
// Plastic hinge position of steel members: 0 nodes, 1 member faces, 2 faces
// at the lowest column bases only.
inline constexpr int kAddHingeS = 1;
// The same of RC and SRC members: 0 nodes, 1 member faces, 2 rigid-zone
// ends, 3 member faces with the walls.
inline constexpr int kAddHingeRC = 2;
// Basements: 0 in the model, 1 pin supports at the first floor level, 2 fixed there.
inline constexpr int kAddBasement = 3;
inline constexpr int kAddSteelIncrease = 4; // steel strength increase factor x 100
inline constexpr int kAddGivenLoad = 7;     // external forces: 0 the first design's Ai, 1 entered
inline constexpr int kAddDirectAi = 9;      // 1 = Ai entered per story
inline constexpr int kAddDirectDs = 10;     // 1 = Ds entered per story
inline constexpr int kAddC0 = 11;           // standard shear coefficient C0 of the required capacity x 100
inline constexpr int kAddStrengthRatios = 12; // 1 = column-to-girder and panel strength ratios computed
// 1 = a story-collapse form is made: the column strengths of the floors are
// reduced by the rates of AddCond2 table 3, the girder strengths infinite.
inline constexpr int kAddStoryCollapse = 13;
inline constexpr int kAddBraceNoCompression = 15; // 1 = braces carry no compression strength
inline constexpr int kAddShearEnd = 17;       // 1 = capacity reached when a member fails in shear
inline constexpr int kAddStiffStop = 18; // 1 = capacity reached below the stiffness ratio of item 25
// Node moment distribution of the nodal distribution method: 0 by the
// ultimate bending strengths, 1 by the first design's moments, any other
// value in halves.
inline constexpr int kAddNodalMoment = 19;
inline constexpr int kAddDirs = 20;         // directions: 0 both, 1 X only, 2 Y only
inline constexpr int kAddSlabBarCount = 21; // slab bars per one-side slab in the girder strength
inline constexpr int kAddSlabBarSize = 22;  // their bar size index
inline constexpr int kAddSideBars = 23;     // 1 = intermediate bars of the columns considered
// Bending strength of box columns under axial force: 0 the two-branch
// formula, the one computed (every run and a model reset set 0).
inline constexpr int kAddBoxMN = 24;
inline constexpr int kAddCollapseStiffness = 25; // story stiffness ratio that counts as collapse x 1000
// No reader: 1100 by default, shown in a hidden edit of the condition
// dialog, whose OK leaves it as it is.
inline constexpr int kAddHiddenEdit = 27;
// D-rank members: 0 Ds from the other ranks, their strength ignored, 1 the
// member group taken as D.
inline constexpr int kAddDRank = 28;
inline constexpr int kAddPlainHeight = 30; // 1 = plain story heights in the push-over model
inline constexpr int kAddCompressionBreak = 29; // above 0 = axial members get a compression break point
inline constexpr int kAddLongShear = 31;   // 1 = the long-term shear considered
inline constexpr int kAddSignsX = 33;      // loading sense X: 0 both, 1 positive only, 2 negative only
inline constexpr int kAddSignsY = 34;
inline constexpr int kAddDriftX = 35; // drift angle limit 1/n X; Y follows
inline constexpr int kAddStepsX = 38; // step limit of the push-over X; Y follows
inline constexpr int kAddYield = 40;  // stress to strength ratio of a yield x 100: bending, shear, axial
inline constexpr int kAddTransformed = 44; // 1 = RC members take the transformed section's area and I
inline constexpr int kAddReduce = 45; // stiffness reduction after a yield x 10000: bending, shear, axial
inline constexpr int kAddDriftEnd = 50; // 1 = capacity reached when a story exceeds the drift limit
// 1 = foundation uplift taken as the elastic limit (a hidden check box; the
// dialog's OK sets 0).
inline constexpr int kAddUpliftElastic = 51;
// No reader: 0 after every run, the dialog's OK, a model reset and when the
// conditions are read from a data file.
inline constexpr int kAddCleared = 52;
// No reader: 1 when the conditions came from a data file older than
// version 113.
inline constexpr int kAddOldFile = 54;
// Uplift and failure of the foundations: 0 always considered, 1 never,
// 2 in the ultimate capacity only.
inline constexpr int kAddUplift = 55;
inline constexpr int kAddSlabAsDesign = 56; // 1 = slab bars as in the first design's My (21, 22 not read)
inline constexpr int kAddBaseList = 57;     // 1 = exposed bases take the strength of their base list entry
inline constexpr int kAddWebIgnored = 58;   // 1 = web bending strength of steel girders ignored

// ---------------------------------------------------------------------------
// Main window view state
// ---------------------------------------------------------------------------
// ViewMode: the editing mode, the items of CboViewMode.
inline constexpr int kModeColumn = 0;   // "柱の編集"
inline constexpr int kModeBeam = 1;     // "大梁の編集"
inline constexpr int kModeSubFrame = 2; // "床組の編集"
inline constexpr int kModeNode = 3;     // "節点の編集"
inline constexpr int kModeResult = 4;   // "結果の表示"
inline constexpr int kModeMat = 5;      // "断面計算指定"

// ViewContents: the page of the view area.
inline constexpr int kPagePlan = 0;
inline constexpr int kPageFrame = 1;   // frame view, first-stage design
inline constexpr int kPageFrameEx = 2; // frame view, ultimate capacity
inline constexpr int kPageText = 3;    // text results

// NodeView (the main window's field): the node sub-mode.
inline constexpr int kNodeModeState = 0;   // "節点状態の変更"
inline constexpr int kNodeModeLoad = 1;    // "節点荷重の入力"
inline constexpr int kNodeModeMove = 2;    // "節点の移動"
inline constexpr int kNodeModeSupport = 3; // "節点の拘束条件"
inline constexpr int kNodeModeSame = 4;    // "節点の同一化"
inline constexpr int kNodeModeBase = 5;    // "支点の耐力の入力"

// MatView: the sub-mode of kModeMat.
inline constexpr int kMatModeMembers = 0; // girders and columns
inline constexpr int kMatModeWalls = 1;   // walls and braces

// RsltView: the result shown on the plan (0 none); the results panel's
// groups give 1..4 (preparation), 5..13 (stress) and 14..21 (section).
inline constexpr int kRsltNone = 0;
inline constexpr int kRsltNodeWeight = 1;
inline constexpr int kRsltNodeWeightSum = 2;
inline constexpr int kRsltLoadTerms = 3;
inline constexpr int kRsltWallAmount = 4; // "壁量"
inline constexpr int kRsltAxialForce = 5;
inline constexpr int kRsltSeismicShear = 6;
inline constexpr int kRsltReaction = 7;
inline constexpr int kRsltStiffness = 8; // "水平剛性"
inline constexpr int kRsltDispLong = 9;
inline constexpr int kRsltDispX = 10;
inline constexpr int kRsltDispY = 11;
inline constexpr int kRsltDrift = 12;
inline constexpr int kRsltMatReaction = 13;
inline constexpr int kRsltBeamLongM = 14;
inline constexpr int kRsltBeamLongQ = 15;
inline constexpr int kRsltBeamShortM = 16;
inline constexpr int kRsltBeamShortQ = 17;
inline constexpr int kRsltColLongM = 18;
inline constexpr int kRsltColLongQ = 19;
inline constexpr int kRsltColShortM = 20;
inline constexpr int kRsltColShortQ = 21;
inline constexpr int kRsltLast = 21;

// bViewContents[item]: the display items of the member modes.
inline constexpr int kShowColumnMark = 0;   // "柱符号"
inline constexpr int kShowBeamMark = 1;     // "大梁符号"
inline constexpr int kShowSlabMark = 2;     // "スラブ符号"
inline constexpr int kShowSubBeamMark = 3;  // "小梁符号"
inline constexpr int kShowWall = 4;         // "壁"
inline constexpr int kShowLoadNumber = 5;   // "追加荷重番号"
inline constexpr int kShowSlabTransfer = 6; // "スラブの荷重伝達"
inline constexpr int kShowRoomName = 7;     // "スラブの室名"
inline constexpr int kShowWallThick = 8;    // "壁厚"
inline constexpr int kShowZWall = 9;        // "スラブ上の雑壁"
inline constexpr int kShowBeamPin = 10;     // "大梁のピン接合"
inline constexpr int kShowAddWeight = 11;   // "追加建物重量"
inline constexpr int kShowLoadComment = 12; // "追加荷重のコメント"
inline constexpr int kShowCantiTip = 13;    // "片持床の先端荷重"
inline constexpr int kShowFootMark = 14;    // "基礎の符号"

} // namespace kv6
