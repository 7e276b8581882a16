// Building data file: layout size, round trips for every stage-validity
// case with byte-identical work files, and the progress reports.
#include "model/DataFile.h"

#include "DataFileTestSupport.h"
#include "model/CheckMessages.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace kv6;
using namespace dftest;

namespace {

// Puts the shared globals into a known state before a test: hooks at their default values, a fresh
// model, no section names, a work folder and the file of floor 0. The tests then write a document,
// switch work folder and read it back. Boxes collects the message boxes, so a test can check their
// text or that none came up.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHooks() = ResetModelHooks{};
        DataFileHooks() = TDataFileHooks{};
        kvtest::FreshModel();
        // The model reset leaves the frames' section names of an earlier
        // building; a new building has none.
        WallName.clear();
        // The floor file goes into the work folder in use, so the folder is chosen before floor 0
        // is saved.
        UseWorkFolder();
        SaveFloorFile(0);
    }
    // The sink is a plain pointer to an object local to the test body. Clearing it here keeps
    // later tests from reporting to a recorder that has gone out of scope.
    void TearDown() override { SetDataFileProgress(nullptr); }
    kv::TBoxAnswerer Boxes;
};

TEST_F(DataFileTest, ResetModelWritesTheLayoutSize) {
    const QString path = DocFolder() + QStringLiteral("/empty.kve");
    WriteDataFile(path);
    const QByteArray bytes = FileBytes(path);
    // Header 18, building 363, one 2 x 2 floor record 346, empty lists 24,
    // 16 empty stage slots 64, option words 136, empty summary and
    // ultimate slots 56, ultimate input 244, snow and mat-foundation words
    // 30, route tables 448, print items and settings 222, the rest 718.
    EXPECT_EQ(bytes.size(), 2669);
    // The version word is stored low byte first: 14602 is 0x390A, so the file starts with 0x0A,
    // 0x39. The casts stop a byte of 0x80 or more from being sign-extended before the two are
    // joined.
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8), 14602);
    EXPECT_EQ(bytes.right(2), QByteArray(2, '\0'));

    // The reader replaces some option values with defaults. The same replacements are made here
    // before the snapshot, or a correct read would look like a difference. The size was checked
    // earlier, on the model as the reset left it.
    NormaliseLikeReader();
    const TModelSnapshot before = TModelSnapshot::Take();
    UseWorkFolder();
    // Clearing the model between write and read makes sure that the compared values come from the
    // file and are not leftovers in memory.
    ResetModel(0);
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_TRUE(Boxes.Boxes().empty()) << Boxes.LastText().toStdString();
    ExpectModelIs(before);
    EXPECT_EQ(nKaiFileVer, 202);
    EXPECT_EQ(FileBytes(path), bytes); // the source is never written
}

// ---------------------------------------------------------------------------
// Round trips, one row per stage-validity case
// ---------------------------------------------------------------------------

// Synthetic work files of the fixture: number and size in bytes.
const std::vector<std::pair<int, int>> kWorkFiles = {
    {1, 240}, {2, 664}, {3, 752}, {4, 1728}, {5, 101}, {6, 64},  {7, 50},   {8, 30},   {9, 40},   {10, 20},
    {11, 22}, {12, 24}, {13, 26}, {14, 28},  {15, 30}, {16, 32}, {17, 192}, {18, 104}, {19, 400}, {20, 18},
    {30, 10}, {31, 10}, {32, 10}, {33, 10},  {34, 10}, {35, 10}, {36, 10},  {40, 12},  {41, 12},  {42, 12},
    {44, 8},  {45, 8},  {46, 8},  {47, 8},   {48, 8},  {49, 8},  {50, 16},  {51, 16},  {52, 16},  {53, 14},
    {54, 14}, {55, 20}, {56, 20}, {57, 20},  {58, 20}, {59, 12}, {61, 44},  {62, 44},  {63, 44},  {64, 44},
    {65, 44}, {66, 46}, {67, 10}, {68, 10},  {69, 12}, {70, 12}, {71, 10},  {72, 10},  {76, 50},  {78, 60},
    {79, 20}, {80, 20}, {81, 20}, {201, 8},  {202, 8}};

// Files stored whatever the stages: their marks and counts alone decide.
const std::set<int> kAlways = {17, 44, 45, 46, 47, 48, 49, 201, 202, 59, 67};
// These groups name the work files that come back together when a stage is valid. W12, W14 to W16,
// W51, W52, W64, W68 and W80 are in no group although the fixture creates them, so each case also
// proves that a file on disk is not stored just because it exists.
const std::set<int> kFrames = {1, 2, 3};
const std::set<int> kLoads = {4, 5, 6, 18, 19, 20};
const std::set<int> kStress = {7, 8, 9, 10};
const std::set<int> kDesign = {11, 13, 50, 55, 56, 57, 58, 66, 69, 70, 79, 81};
const std::set<int> kUltimate = {61, 62, 63, 65, 71, 72};
const std::set<int> kSnow = {30, 31, 32};
const std::set<int> kSnowDesign = {33, 34, 35, 36, 53, 54};
const std::set<int> kMat = {40, 41, 42};

// A building of two floors with every list filled.
void BuildFixture() {
    // Two X spans, one Y span and two floor levels. JikuKaiNum[2] is the highest floor index, here
    // 1, which is why floor loops run up to and including it.
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500});
    strCommentFile = strWorkBase + QStringLiteral("_0.txt");
    strCommentSave = strWorkBase + QStringLiteral("_2.txt");
    for (int f = 0; f <= JikuKaiNum[2]; ++f) KaiLevel[f] = KaiBasic[kFloorBeamDepth];
    KaiKind[1] = {1, 2};
    KaiLoad[1] = {1, 2, 3, 4, 5, 6};

    // The lists count in three ways. Sub-beams and slabs hold their highest index, so 0 still
    // means one row; walls, braces, bases and footings hold a count with entries from 1; nHiBarMat
    // is a count with entries from 0.
    nSubBeamList = 0;
    for (int i = 0; i < 20; ++i) SubBeamList[0][i] = static_cast<int16_t>(i + 1);
    SubBeamName = {QStringLiteral("B1;0")};
    nSlabList = 1;
    for (int i = 0; i <= 1; ++i) {
        SlabLoad& s = SlabList[i];
        s.Room = i == 0 ? QStringLiteral("事務室") : QStringLiteral("倉庫");
        s.Mark = {static_cast<int16_t>(i), -1, -1};
        s.LoadName[0] = QStringLiteral("床仕上");
        s.DeadLoad[0] = {static_cast<int16_t>(100 + i), 200};
        s.LiveLoad = {1800, 1300, 600, 0};
        s.TotalLoad = {1, 2, 3, 4, 5};
        s.CalcOpt = i == 0;
        s.XY = 1;
        s.Snow = 2;
        // Entry 0 has a wind mark with loads and entry 1 has neither, so both forms of a slab
        // record pass through the file.
        s.Wind = i == 0 ? 1 : 0;
        s.WindLoad = i == 0 ? std::array<int16_t, 4>{10, 20, 30, 40} : std::array<int16_t, 4>{};
        s.Thick = 150;
    }
    SlabName = {QStringLiteral("S1;0"), QStringLiteral("S2;1")};
    WallName = {QStringLiteral("C1"), QStringLiteral("G1")};
    nWallList1 = 1;
    for (int i = 0; i < 15; ++i) WallList1[1][i] = static_cast<int16_t>(i + 3);
    nWallList2 = 1;
    for (int i = 0; i < 15; ++i) WallList2[1][i] = static_cast<int16_t>(i + 5);
    nWallList3 = 2;
    for (int k = 1; k <= 2; ++k)
        for (int i = 0; i < 25; ++i) WallList3[k][i] = static_cast<int16_t>(k * 100 + i);
    nBraceList = 1;
    BraceList[1].Comment = QStringLiteral("BR1");
    BraceList[1].Data = {1, 2, 3, 4, 5, 6};
    nBaseList = 1;
    BaseList[1].Comment = QStringLiteral("柱脚A");
    for (int i = 0; i < 15; ++i) BaseList[1].Data[i] = 10 * i;
    // 1.5 and -2.25 have exact binary forms, so the results can be compared byte for byte after
    // the round trip.
    BaseList[1].Res1[2][3] = 1.5f;
    BaseList[1].Res2[4][0] = -2.25f;
    nFootA = 1;
    FootAList[1].Name = QStringLiteral("F1");
    FootAList[1].Data[3] = 2000;
    nFootB = 1;
    FootBList[1].Name = QStringLiteral("P1");
    FootBList[1].Data[14] = 7;
    nHiBarMat = 2;
    HiBarMatList[0].Name = QStringLiteral("KH785");
    HiBarMatList[1].Data = {1, 2, 3, 4, 5, 6, 7, 8};

    GlobalOpt[kOptSeismicForce] = 2;
    // KaiLoad2 has two words a floor. With floors 0 and 1 the last one is at 2 * 1 + 1 = 3, so the
    // first and last words in use are both set.
    KaiLoad2[0] = 11;
    KaiLoad2[3] = 44;
    GlobalOpt[kOptPeriodY] = 3;
    MatOpt[kMatBaseStressCheck] = 12;
    MatOpt[kMatBeamWebBending] = 9;
    CalcCond[39] = 77; // the layout: the last word of the block
    CalcCond2[0] = -5;
    nCalcOpt = 2;
    nOptA = 1;
    nJudgeStat = 1;
    nMaxBeamData1 = 1234;
    nBraceMemb = 3;
    bAllBasement = 0;
    nBeamGroup = 4;
    // A few lone values at high indexes make a shifted or transposed table show up as a
    // difference, which a uniform fill would hide.
    RouteJudge[1][15] = 99;
    RouteJudge2[0][15][4] = -3;
    AddCond[kAddDirectDs] = 5;
    AddCond2[9][1][1] = 321;
    ExFrameSel = {};
    ExFrameSel[0] = 1;
    ExFrameSel[4] = 1;
    SupportCap[2][1] = {500, 900};
    KenteiMax[1][9] = 8;
    RepCond[59] = 6;
    AddCond3[9] = 2;
    AddCond4[1][1][9] = 1000;
    // One item differs from the rest, so a shift in the item table is noticed.
    PrnItems.fill(1);
    PrnItems[0] = 0;
    PrnScale1 = 20.0f; // inside the print dialog's range of 0.5 to 100
    PrnScale2 = 12.5f;
    nCurveScale = 2;
    bAllDir = true;
    bCurveEx = true;
    nCurveScaleEx = 3;
    nExScale1 = 150;
    bStrDir = true;
    nLoadX = 1;
    nLoadY = 2;
    strProjectName = QStringLiteral("（仮称）テスト事務所");
    nCalcStartDate = 20260101;
    nCalcStartTime = 101010;
    nCalcEndDate = 20260102;
    nCalcEndTime = 235959;
    nReCalcMark = 1;
    bMergeMsg = true;
    nMsg = 2;
    // Messages are numbered from 1, so nMsg = 2 means entries 1 and 2.
    MsgList[1] = {101, 0, 1, 0, -1};
    MsgList[2] = {305, 1, 2, 1, 0};

    // Stage results and their marks.
    nW4Num = 12;
    nW3Num = 2;
    nW2Num = 7;
    nZWall = 1;
    // Cleared first so that just the marks set below are on. A valid stage is not enough for these
    // files: the mark or count must be set as well. W68 and W80 have a count of 0 and are expected
    // in none of the cases.
    DesignOptA = {};
    DesignOptA[kDesSteelBeams] = 1;      // W19
    DesignOptA[kDesRCBeamRecords] = 1;   // W11
    DesignOptA[kDesRCColumnRecords] = 1; // W13
    DesignOptA[kDesPanelRecords] = 1;    // W17
    DesignOptA[kDesJointRecords] = 2;    // W66
    DesignOptA[kDesSRCBeamRecords] = 1;  // W50
    DesignOptA[kDesWindCase] = 1;        // wind variants
    nW79Num = 2;
    nW80Num = 0;
    nW81Num = 1;
    nW67Num = 5;
    nW68Num = 0;
    bHasProfile = 1;
    // With this mark at 0, W18 holds 13 four-byte values for each of the two floors: 13 * 2 * 4 =
    // 104 bytes, the size given in kWorkFiles.
    WindOpt[kWindOptDone] = 0; // 13 values a floor in W18
    for (const auto& [n, size] : kWorkFiles) PutWork(n, size);
}

// Stages build on each other, so a level switches on its own flag and those before it: level 3
// gives bRsltPre, bRsltCalc and bRsltStr. The change counters go back to 0, so a case that needs a
// raised counter must set it after this call. bRsltRep and bRsltEng are left alone.
void SetStages(int level) {
    bRsltPre = level >= 1;
    bRsltCalc = level >= 2;
    bRsltStr = level >= 3;
    bRsltMat = level >= 4;
    bRsltEx = level >= 5;
    nModPre = nModCalc = nModStr = nModMat = nModEx = nModRep = nModEng = 0;
}

// One row of the round-trip test. Setup runs after BuildFixture and adjusts the full fixture;
// Restored is the exact set of work files expected after reading, and a kWorkFiles number that is
// not in it must be absent.
struct TRoundTripCase {
    const char* Name;
    std::function<void()> Setup;
    std::set<int> Restored;
};

// Union of the groups; a number found in several of them is kept once.
std::set<int> Join(std::initializer_list<std::set<int>> sets) {
    std::set<int> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

class DataFileRoundTrip : public DataFileTest, public ::testing::WithParamInterface<TRoundTripCase> {};

// Writes the fixture, reads it into an emptied model, compares model and files, then writes it
// again and compares the two documents. The originals are read into memory before the work folder
// changes, since the file names are looked up anew afterwards.
TEST_P(DataFileRoundTrip, ModelAndWorkFilesComeBack) {
    BuildFixture();
    GetParam().Setup();
    // Done before the first write, so that both documents carry the same option values. Otherwise
    // the defaults filled in by the reader would appear as differences in the second one.
    NormaliseLikeReader();
    std::map<int, QByteArray> originals;
    for (const auto& [n, size] : kWorkFiles) originals[n] = FileBytes(WorkFileName(n));
    const QString path = DocFolder() + QStringLiteral("/doc.kve");
    WriteDataFile(path);
    // Taken after writing, because the writer itself changes the model: it clears the flags of
    // stages that follow a stale one.
    TModelSnapshot before = TModelSnapshot::Take();
    // A stage whose counter is raised comes back without results, and the
    // section-check record count of W66 only with W66 itself.
    const std::array<int32_t, 7> counters{nModPre, nModCalc, nModStr, nModMat, nModEx, nModRep, nModEng};
    // The writer leaves the stale stage's own flag on in memory, while the reader brings it back
    // off. For EditedAfterStress nModStr is 1, so Flags[2] is expected to be false.
    for (int i = 0; i < 7; ++i)
        if (counters[i] > 0) before.Flags[i] = false;
    // Flags[3] is bRsltMat. In LoadsValid it is off, so the fixture's count of 2 is expected back
    // as 0.
    if (!before.Flags[3]) before.DesignOptA[16] = 0;
    // WindOpt is carried only in front of W18 in the wind mode.
    const bool windStored = before.Flags[1] && WindOpt[kWindOptDone] != 0;
    std::vector<QByteArray> floors;
    for (int f = 0; f <= JikuKaiNum[2]; ++f) floors.push_back(FileBytes(FloorFileName(f)));
    const QByteArray comment = FileBytes(strCommentFile);

    UseWorkFolder();
    ResetModel(0);
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_TRUE(Boxes.Boxes().empty()) << Boxes.LastText().toStdString();
    // When WindOpt is not in the document there is nothing to compare, so the expected value is
    // taken from the model just read and the check passes for this field.
    if (!windStored) before.WindOpt = WindOpt;
    ExpectModelIs(before);
    EXPECT_EQ(nKaiFileVer, 202);
    for (int f = 0; f <= JikuKaiNum[2]; ++f)
        EXPECT_EQ(FileBytes(FloorFileName(f)), floors[f]) << "floor " << f;
    for (const auto& [n, original] : originals) {
        const QString name = WorkFileName(n);
        // Clearing the lowest bit rounds the size down to even: 101 becomes 100, while 240 stays
        // 240. W5 is the one fixture file with an odd size.
        if (GetParam().Restored.count(n)) {
            // A work file of odd size loses its last byte.
            EXPECT_EQ(FileBytes(name), original.left(original.size() & ~1)) << "W" << n;
        } else {
            EXPECT_FALSE(QFileInfo::exists(name)) << "W" << n << " should not be stored";
        }
    }
    if (nHasComment == 1) {
        EXPECT_EQ(FileBytes(strCommentFile), comment);
    }

    // Written again, the document is the same file but for the size field
    // of the odd-sized work file W5, which now has its even size.
    const QString again = DocFolder() + QStringLiteral("/again.kve");
    WriteDataFile(again);
    const QByteArray a = FileBytes(path), b = FileBytes(again);
    // Equal although the recorded size of W5 drops from 101 to 100, because 100 bytes of it are
    // stored both times. It has to be an assertion that stops the test, as the loop below indexes
    // both arrays up to a.size().
    ASSERT_EQ(a.size(), b.size());
    std::vector<qsizetype> diffs;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) diffs.push_back(i);
    // 101 and 100 differ in their lowest byte alone, so a stored W5 gives exactly one differing
    // position. Without W5 the documents must be identical.
    if (GetParam().Restored.count(5)) {
        ASSERT_EQ(diffs.size(), 1u);
        EXPECT_EQ(static_cast<uint8_t>(a[diffs[0]]), 101);
        EXPECT_EQ(static_cast<uint8_t>(b[diffs[0]]), 100);
    } else {
        EXPECT_TRUE(diffs.empty());
    }
}

// The set-up lambdas run inside the test body, after BuildFixture, so they can overwrite what it
// set. The last argument uses Name as the test's suffix; GoogleTest needs these to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stages, DataFileRoundTrip,
    ::testing::Values(
        TRoundTripCase{"NeverCalculated", [] { SetStages(0); }, kAlways},
        TRoundTripCase{"LoadsValid", [] { SetStages(2); }, Join({kAlways, kFrames, kLoads})},
        TRoundTripCase{"StressValid", [] { SetStages(3); }, Join({kAlways, kFrames, kLoads, kStress})},
        TRoundTripCase{"EditedAfterStress",
                       [] {
                           // Level 4 would keep the stress and design files, but the raised
                           // counter makes the stress stage stale and takes the later stages with
                           // it, so the expected set is that of LoadsValid.
                           SetStages(4);
                           nModStr = 1; // the writer clears bRsltMat and bRsltEx
                       },
                       Join({kAlways, kFrames, kLoads})},
        TRoundTripCase{"SectionDesignValid",
                       [] {
                           // The report and eng flags are outside the levels of SetStages and are
                           // set by hand. They account for W76 and W78, which no other case
                           // expects.
                           SetStages(4);
                           bRsltRep = true;
                           bRsltEng = true;
                       },
                       Join({kAlways, kFrames, kLoads, kStress, kDesign, {76, 78}})},
        TRoundTripCase{"UltimateRoute3",
                       [] {
                           SetStages(5);
                           GlobalOpt[kOptRouteX] = 6;
                       },
                       Join({kAlways, kFrames, kLoads, kStress, kDesign, kUltimate})},
        TRoundTripCase{"SnowAndMatFoundation",
                       [] {
                           // Snow and mat files need their own option marks on top of a valid
                           // stage. SectionDesignValid has the same level without these marks and
                           // gets none of them back.
                           SetStages(4);
                           SnowOpt = {1, 30, 0, 0, 1, 0};
                           BetaOpt = {1, 0, 1, 0, 0, 0, 0, 0, 5};
                       },
                       Join({kAlways, kFrames, kLoads, kStress, kDesign, kSnow, kSnowDesign, kMat})},
        TRoundTripCase{"LoadsValidWindMode",
                       [] {
                           SetStages(2);
                           WindOpt = {1, 10, 20, 30, 40, 0};
                           // In the wind mode W18 has another layout: (10 + 2 * 16) * 4 = 168
                           // bytes instead of the fixture's 104. This call replaces the file made
                           // by BuildFixture.
                           PutWork(18, (10 + 2 * 16) * 4);
                       },
                       Join({kAlways, kFrames, kLoads})},
        TRoundTripCase{"NodeSameness",
                       [] {
                           SetStages(2);
                           // These fields bring no work files of their own, so the expected set
                           // equals that of LoadsValid; the snapshot comparison is what checks
                           // them.
                           nOptB = 2;
                           KaiJikuFlag[1][0] = 1;
                           KaiJikuFlag[2][1] = 4;
                       },
                       Join({kAlways, kFrames, kLoads})},
        TRoundTripCase{"WithComment",
                       [] {
                           SetStages(0);
                           nHasComment = 1;
                           // The path in strCommentFile is set by BuildFixture, so the text can be
                           // written only after it. The bytes must come back unchanged, line ends
                           // included.
                           PutFile(strCommentFile,
                                   QStringLiteral("// 14 総合所見\r\n問題なし。\r\n").toUtf8());
                       },
                       kAlways}),
    [](const ::testing::TestParamInfo<TRoundTripCase>& info) { return std::string(info.param.Name); });

TEST_F(DataFileTest, SnowWithoutValidStressIsNotStored) {
    BuildFixture();
    // Level 2 stops before the stress stage, so the snow mark set next has no valid results behind
    // it.
    SetStages(2);
    SnowOpt = {1, 30, 0, 0, 1, 0};
    const QString path = DocFolder() + QStringLiteral("/snow.kve");
    WriteDataFile(path);
    EXPECT_EQ(SnowOpt[kSnowCaseDone], 0); // the writer clears the mark in the model
    UseWorkFolder();
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    for (int n : {30, 31, 32}) EXPECT_FALSE(QFileInfo::exists(WorkFileName(n))) << n;
}

// Only a change counter of exactly 0 keeps a stage valid: a negative one
// makes the stage stale like a positive one.
TEST_F(DataFileTest, NegativeChangeCounterMakesTheStageStale) {
    BuildFixture();
    SetStages(4);
    nModStr = -1;
    const QString path = DocFolder() + QStringLiteral("/negative.kve");
    WriteDataFile(path);
    EXPECT_TRUE(bRsltStr); // the stale stage keeps its own flag
    EXPECT_FALSE(bRsltMat);
    EXPECT_FALSE(bRsltEx);
    // The model is not reset before this read. bRsltStr is still true in memory, so finding it
    // false afterwards shows that the reader set it.
    UseWorkFolder();
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_TRUE(bRsltPre);
    EXPECT_TRUE(bRsltCalc);
    EXPECT_FALSE(bRsltStr);
    EXPECT_FALSE(bRsltMat);
    for (int n : {7, 8, 9, 10, 11, 13}) EXPECT_FALSE(QFileInfo::exists(WorkFileName(n))) << "W" << n;
    // W4 belongs to the loads stage, which comes before the stale one and therefore keeps its
    // files.
    EXPECT_TRUE(QFileInfo::exists(WorkFileName(4)));
}

TEST_F(DataFileTest, MissingW17IsNotStoredAndTheDocumentStaysSavable) {
    BuildFixture();
    SetStages(0);
    // The fixture set the panel mark and created W17, so the mark now promises a file that is
    // gone. Writing must still succeed, and the mark must come back as 0.
    QFile::remove(WorkFileName(17));
    const QString path = DocFolder() + QStringLiteral("/w17.kve");
    ASSERT_NO_THROW(WriteDataFile(path));
    UseWorkFolder();
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_EQ(DesignOptA[kDesPanelRecords], 0);
    EXPECT_FALSE(QFileInfo::exists(WorkFileName(17)));
}

// ---------------------------------------------------------------------------
// Progress reports
// ---------------------------------------------------------------------------

struct TRecorder : TDataFileProgress {
    std::vector<int> Percent;
    QStringList Texts;
    // Calls are kept in order of arrival, so a test can compare the whole sequence.
    void ShowProgress(int percent) override { Percent.push_back(percent); }
    void ShowStatus(const QString& text) override { Texts << text; }
};

TEST_F(DataFileTest, ProgressReachesTheSink) {
    TRecorder rec;
    SetDataFileProgress(&rec);
    const QString path = DocFolder() + QStringLiteral("/p.kve");
    WriteDataFile(path);
    EXPECT_EQ(rec.Texts, QStringList{QStringLiteral("データの保存中...")});
    EXPECT_EQ(rec.Percent, (std::vector<int>{0, 10, 20, 40, 60, 100, -1}));
    // Assigning an empty recorder clears the lists but keeps the object's address, so the
    // registered pointer stays valid for the read.
    rec = TRecorder{};
    UseWorkFolder();
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_EQ(rec.Texts, QStringList{QStringLiteral("データの読込み中...")});
    // front() and back() are undefined on an empty vector, so the test stops here if nothing was
    // reported. For reading, just the first value and the closing -1 are fixed.
    ASSERT_FALSE(rec.Percent.empty());
    EXPECT_EQ(rec.Percent.front(), 0);
    EXPECT_EQ(rec.Percent.back(), -1);
}

} // namespace

namespace {

TEST_F(DataFileTest, AxisNamesFillTheirFiveByteFields) {
    JikuKaiName[0] = QStringLiteral("ABCDE");   // exactly 5 bytes: no NUL
    JikuKaiName[1] = QStringLiteral("ABCDEFG"); // cut to 5 bytes
    JikuKaiName[51] = QStringLiteral("通り芯"); // 6 bytes: never half a character
    const QString path = DocFolder() + QStringLiteral("/names.kve");
    WriteDataFile(path);
    const QByteArray bytes = FileBytes(path);
    // Header 18, axis counts 12, spans 5 x 4.
    EXPECT_EQ(bytes.mid(50, 10), QByteArray("ABCDEABCDE"));
    UseWorkFolder();
    ASSERT_TRUE(ReadDataFile(path));
    EXPECT_EQ(JikuKaiName[0], QStringLiteral("ABCDE"));
    EXPECT_EQ(JikuKaiName[1], QStringLiteral("ABCDE"));
    // The three characters take two bytes each. The fifth byte would be the first half of the
    // third character, so the name is cut to two characters, 4 bytes.
    EXPECT_EQ(JikuKaiName[51], QStringLiteral("通り"));
}

// A file that cannot be opened, or too short for its version word, is
// refused before anything is read: the model stays as it was.
TEST_F(DataFileTest, MissingOrEmptyFileIsRefusedAndChangesNothing) {
    kvtest::SetSpans({6000, 6000}, {5000});
    UseWorkFolder();
    const QString empty = DocFolder() + QStringLiteral("/empty.kve");
    {
        // The block closes the file, which flushes the single byte to disk before the reader opens
        // it. One byte is less than the two of the version word.
        QFile out(empty);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("\x01", 1);
    }
    for (const QString& path : {DocFolder() + QStringLiteral("/none.kve"), empty}) {
        SCOPED_TRACE(path.toStdString());
        // Without this, the message from the first path could satisfy the check for the second.
        Boxes.Clear();
        EXPECT_FALSE(ReadDataFile(path));
        EXPECT_EQ(Boxes.LastText(), QStringLiteral("データ読込み時にエラーが発生しました。"));
        EXPECT_FALSE(LastReadResetModel());
        // Two X spans were set at the start; still finding 2 shows that the refused read left the
        // model alone.
        EXPECT_EQ(JikuKaiNum[0], 2);
        EXPECT_EQ(nKaiFileVer, 202);
    }
}

} // namespace

// The largest building the model holds: 50 X and 50 Y spans, 51 floors with
// per-floor load words (two per floor, the last at index 101), and every
// building-level list at its highest count.  Written and read again, it is
// the same model and the same file.
TEST_F(DataFileTest, LargestBuildingRoundTrips) {
    // A row of kMaxAxis axes has one span fewer, hence the - 1.
    kvtest::SetSpans(std::vector<float>(kMaxAxis - 1, 3000.0f), std::vector<float>(kMaxAxis - 1, 2500.0f));
    std::vector<float> heights(kMaxFloor, 3000.0f);
    heights[0] = 0.0f;
    kvtest::SetFloors(heights);
    // The floor files are saved after the spans and floors are set, so that they match the new
    // dimensions.
    kvtest::SaveAllFloors();
    GlobalOpt[kOptSeismicForce] = 2;
    for (int i = 0; i < static_cast<int>(KaiLoad2.size()); ++i) KaiLoad2[i] = 1000 + i;
    for (int f = 0; f < kMaxFloor; ++f) KaiLoad[f] = {int16_t(f), 1, 2, 3, 4, int16_t(5 + f)};
    // This is the highest index, not the count: indexes 0 to kListCount - 1 are all in use, as the
    // loop over the slabs shows.
    nSubBeamList = kListCount - 1;
    nSlabList = kListCount - 1;
    for (int i = 0; i < kListCount; ++i) SlabList[i].Room = QStringLiteral("室%1").arg(i);
    nWallList1 = 10;
    nWallList2 = 20;
    nWallList3 = kMaxWallOpen;
    for (int i = 1; i <= nWallList3; ++i) WallList3[i][0] = int16_t(i); // entries from 1
    nBraceList = 20;
    nBaseList = 20;
    nFootA = nFootB = 30;
    for (int i = 1; i <= 20; ++i) BaseList[i].Comment = QStringLiteral("B%1").arg(i);
    nHiBarMat = static_cast<int16_t>(HiBarMatList.size());
    nMsg = MaxCheckMessages;
    for (int i = 1; i <= nMsg; ++i) MsgList[i] = {101, 0, int16_t(i % 50), int16_t(i % kMaxFloor), -1};
    NormaliseLikeReader();

    const QString path = DocFolder() + QStringLiteral("/largest.kve");
    WriteDataFile(path);
    const TModelSnapshot before = TModelSnapshot::Take();
    std::vector<QByteArray> floors;
    for (int f = 0; f < kMaxFloor; ++f) floors.push_back(FileBytes(FloorFileName(f)));

    UseWorkFolder();
    ResetModel(0);
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_TRUE(Boxes.Boxes().empty()) << Boxes.LastText().toStdString();
    ExpectModelIs(before);
    // The last word belongs to floor 50: index 2 * 50 + 1 = 101, value 1101. A list cut short by
    // even one word fails here.
    EXPECT_EQ(KaiLoad2[2 * (kMaxFloor - 1) + 1], 1000 + 2 * (kMaxFloor - 1) + 1);
    for (int f = 0; f < kMaxFloor; ++f) EXPECT_EQ(FileBytes(FloorFileName(f)), floors[f]) << "floor " << f;

    const QString again = DocFolder() + QStringLiteral("/again.kve");
    WriteDataFile(again);
    // The whole file must match, size fields included, because this test creates no odd-sized work
    // file.
    EXPECT_EQ(FileBytes(again), FileBytes(path));
}
