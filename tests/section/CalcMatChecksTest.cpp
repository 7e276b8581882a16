// The checks the section design makes itself: column-to-girder strength
// ratios on a hand-made two-bay frame, the splice strength table, the
// seismic increase factors of the columns, and the stage's gate.
#include "calc/CalcDoubles.h"
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "model/CalcShared.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "support/Fixture.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

using TQuad = std::array<float, 4>;

// The file has no header: entry i goes to bytes 16i to 16i + 15, so the vector's order fixes the
// record numbers.
void WriteQuads(int n, const std::vector<TQuad>& records) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(n));
    for (const TQuad& r : records) f.WriteSingles(r);
    f.Close();
}

// Record numbers start at 1, so number 1 reads from byte 0 and number 13 from byte 192. A number
// of 0 would seek to -16.
TQuad ReadQuad(int n, int number) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(n));
    f.Seek(int64_t(number - 1) * 16);
    TQuad v{};
    f.ReadSingles(v);
    return v;
}

// One X frame (frame index 0) of three positions 6 m apart on floors 0..3:
// columns on floors 0..2 at every position, girders on floors 1..3 over
// both bays.  Column (p, k) is W197 record 10k + p + 1, girder (p, k) W196
// record 10k + p + 1, the grid point of (p, k) number 3k + p + 1.
class PanelRatios : public ::testing::Test {
public:
    // Tests that loop over cases call this again before each one, so whatever a case edits has to
    // be reset here: frame entries, options, message count and both strength lists.
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::ClearFrameData();
        MatOpt.fill(0);
        GlobalOpt[kOptRouteX] = 3;
        GlobalOpt[kOptRouteY] = 3;
        // These are highest indices, not counts: positions 0..2, one X frame, floors 0..3. That
        // makes 3 x 4 = 12 grid points, the value given to nW4Num below.
        JikuKaiNum = {2, 0, 3};
        FrameNo.fill(0);
        FrameNo[0] = 1;
        nW4Num = 12;
        nW2Num = nW3Num = 40;
        DesignOptA.fill(0);
        nMsg = 0;
        for (int p = 0; p <= 2; ++p)
            for (int k = 0; k <= 3; ++k) {
                FrameNode& n = Pt(p, k);
                n.fill(0);
                n[kFramePos] = 6000 * p;
                n[kFrameNodeNumber] = 3 * k + p + 1;
                // The fill above leaves 0, which stands for a member that is present, so an absent
                // one must be set to -1.
                n[kFrameBeam] = -1;
                n[kFrameColumn] = -1;
                // A column is entered at the floor it stands on, so the top floor 3 has none.
                if (k <= 2) {
                    n[kFrameColumn] = 0;
                    n[kFrameColumnNumber] = Member(p, k);
                    n[kFrameColumnLen] = 1;
                }
                // A girder is entered at its left position, so position 2 has none. At joint (p,
                // k) the right girder is therefore Gir(p, k) and the left one Gir(p - 1, k).
                if (k >= 1 && p <= 1) {
                    n[kFrameBeam] = 0;
                    n[kFrameBeamNumber] = Member(p, k);
                    n[kFrameBeamLen] = 1;
                }
            }
        columns.assign(40, TQuad{});
        // There is one record more than nW2Num, because a test below plants a girder with number
        // 41.
        girders.assign(41, TQuad{});
    }
    // Member (1, 2) gets number 22. Positions stay below 10, so two members on different floors
    // cannot share a number.
    static int Member(int p, int k) { return 10 * k + p + 1; }
    static FrameNode& Pt(int p, int k) { return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)]; }
    TQuad& Col(int p, int k) { return columns[static_cast<std::size_t>(Member(p, k) - 1)]; }
    TQuad& Gir(int p, int k) { return girders[static_cast<std::size_t>(Member(p, k) - 1)]; }
    // Edits to the frame, the options and the strengths must be made before this call. The frame
    // is written floor by floor, with positions inside, in the order of the grid point numbers.
    void Run() {
        // W1 holds the frame as set here; LoadFrame reads it back.
        kv::TBinaryFile w1;
        w1.Create(WorkFileName(kFramesFile));
        for (int k = 0; k <= 3; ++k)
            for (int p = 0; p <= 2; ++p) w1.WriteInt32s(Pt(p, k));
        w1.WriteZeros(80);
        w1.Close();
        WriteQuads(197, columns);
        WriteQuads(196, girders);
        // The calculation deletes W197 when it is done, so the strength files have to be written
        // again for each run.
        TCalcMat mat;
        mat.CalcPanelS();
    }
    // Results are stored by grid point, not by member: joint (1, 1) is record 5, while its members
    // there carry number 12.
    static TQuad Ratios(int p, int k) { return ReadQuad(kW17Panel, 3 * k + p + 1); }

    std::vector<TQuad> columns, girders;
};

// At joint (1, 1) the lower column is Col(1, 0) and the upper one Col(1, 1). Entry 0 of both
// columns feeds the first ratio and entry 1 the second, over the same girder sum of 200 + 150.
TEST_F(PanelRatios, RatioOfTheColumnsToTheGirdersAtAJoint) {
    Col(1, 0) = {300, 280, 0, 0};
    Col(1, 1) = {250, 240, 0, 0};
    Gir(1, 1) = {200, 0, 0, 0};  // right girder: its start value
    Gir(0, 1) = {0, 0, 150, 0};  // left girder: its far-end value
    Run();
    const TQuad r = Ratios(1, 1);
    EXPECT_NEAR(r[0], 550.0f / 350.0f, 1e-5f); // 1.571
    EXPECT_NEAR(r[1], 520.0f / 350.0f, 1e-5f); // 1.486
    EXPECT_EQ(r[2], 0.0f);
    EXPECT_EQ(r[3], 0.0f);
    // One ratio under 1.5 is enough: the first, 1.571, passes, and the second, 1.486, brings the
    // single message.
    ASSERT_EQ(MessageCodes(), (std::vector<int>{591}));
    // Direction 2 with frame index 0: the first X frame.
    EXPECT_EQ(MsgList[1].Dir, 0);
    EXPECT_EQ(MsgList[1].Frame, 0);
    EXPECT_EQ(MsgList[1].Floor, 1);
    EXPECT_EQ(MsgList[1].Axis, 1);
    EXPECT_EQ(DesignOptA[kDesPanelRecords], 1);
    EXPECT_FALSE(QFile::exists(WorkFileName(197)));
    // Every grid point and the spare record, the others zero.
    EXPECT_EQ(QFileInfo(WorkFileName(kW17Panel)).size(), 13 * 16);
    EXPECT_EQ(Ratios(0, 1), (TQuad{}));
}

TEST_F(PanelRatios, TheLimitOfOnePointFive) {
    struct Case {
        float a0;
        bool raised;
    };
    // Only a ratio strictly below the limit is reported: (150 + 150) / 200 is exactly 1.5 and
    // stays silent, while (149.8 + 150) / 200 = 1.499 does not.
    for (const Case c : {Case{150.0f, false}, Case{149.8f, true}}) {
        SCOPED_TRACE(c.a0);
        SetUp();
        // Position 0: no left girder.
        Col(0, 0) = {c.a0, 150, 0, 0};
        Col(0, 1) = {150, 150, 0, 0};
        // The 999 belongs to the girder's far end, at joint (1, 1). Counted here it would give 300
        // / 1199. The message count also covers joint (1, 1), whose columns have no strength, and
        // that joint must stay silent.
        Gir(0, 1) = {200, 0, 999, 0};
        Run();
        EXPECT_NEAR(Ratios(0, 1)[0], (c.a0 + 150.0f) / 200.0f, 1e-5f);
        EXPECT_EQ(MessageCodes().size(), c.raised ? 1u : 0u);
    }
}

TEST_F(PanelRatios, AJointWithOneColumnCountsOnlyWhenAsked) {
    for (int single : {1, 0}) {
        SCOPED_TRACE(single);
        SetUp();
        MatOpt[kMatSingleColumnJoint] = static_cast<int16_t>(single);
        Pt(1, 1)[kFrameColumn] = -1; // nothing above the joint
        Col(1, 0) = {300, 280, 0, 0};
        Gir(1, 1) = {200, 0, 0, 0};
        Gir(0, 1) = {0, 0, 150, 0};
        Run();
        EXPECT_NEAR(Ratios(1, 1)[0], single ? 300.0f / 350.0f : 0.0f, 1e-5f);
        // The option's value doubles as the expected count: with 1 the joint is recorded with 300
        // / 350 = 0.857, with 0 its record stays zero and is not counted.
        EXPECT_EQ(DesignOptA[kDesPanelRecords], single);
    }
}

TEST_F(PanelRatios, AColumnOverTwoFloorsIsTheLowerColumnOfTheJointWhereItEnds) {
    MatOpt[kMatSingleColumnJoint] = 1;
    // The column of position 1 runs from floor 0 to floor 2.
    Pt(1, 0)[kFrameColumnLen] = 2;
    // No column starts at floor 1, so the search for the lower column of joint (1, 2) has to reach
    // down to floor 0. Missing it would leave 250 / 350 = 0.714 instead of 1.571.
    Pt(1, 1)[kFrameColumn] = -1;
    Col(1, 0) = {300, 280, 0, 0};
    Col(1, 2) = {250, 240, 0, 0};
    Gir(1, 2) = {200, 0, 0, 0};
    Gir(0, 2) = {0, 0, 150, 0};
    Run();
    const TQuad r = Ratios(1, 2);
    EXPECT_NEAR(r[0], 550.0f / 350.0f, 1e-5f);
    EXPECT_NEAR(r[1], 520.0f / 350.0f, 1e-5f);
    EXPECT_EQ(MessageCodes(), (std::vector<int>{591}));
    EXPECT_EQ(DesignOptA[kDesPanelRecords], 1);
}

TEST_F(PanelRatios, TheLastPositionHasNoRightGirder) {
    Col(2, 0) = {300, 300, 0, 0};
    Col(2, 1) = {300, 300, 0, 0};
    Gir(1, 1) = {0, 0, 400, 0};
    // A girder entry at the last position is not read.
    Pt(2, 1)[kFrameBeam] = 0;
    Pt(2, 1)[kFrameBeamNumber] = 41;
    // Index 40 is record 41. Were it added to the left girder's 400, the ratio would fall from 600
    // / 400 = 1.5 to 600 / 1400 = 0.43.
    girders[40] = {1000, 1000, 1000, 1000};
    Run();
    EXPECT_NEAR(Ratios(2, 1)[0], 1.5f, 1e-6f);
    EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(PanelRatios, JointsLeftOut) {
    struct Case {
        const char* name;
        std::function<void(PanelRatios&)> edit;
    };
    // Grid point 13 is the number of the spare record and column 41 is one above nW3Num, so both
    // test the first value outside the range.
    const std::vector<Case> cases = {
        {"girder strengths below 0.01", [](PanelRatios& t) { t.Gir(0, 1) = {0.004f, 0, 0, 0}; }},
        {"grid point 0", [](PanelRatios&) { Pt(0, 1)[kFrameNodeNumber] = 0; }},
        {"grid point above the last", [](PanelRatios&) { Pt(0, 1)[kFrameNodeNumber] = 13; }},
        {"column number outside W197", [](PanelRatios&) { Pt(0, 0)[kFrameColumnNumber] = 41; }},
        {"upper column number 0", [](PanelRatios&) { Pt(0, 1)[kFrameColumnNumber] = 0; }},
        {"girder number outside W196", [](PanelRatios&) { Pt(0, 1)[kFrameBeamNumber] = 99; }},
        {"route 2 in X", [](PanelRatios&) { GlobalOpt[kOptRouteX] = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Unedited, this joint would give 600 / 100 = 6 and be counted, so a count of 0 comes from
        // the case's edit alone.
        Col(0, 0) = {300, 300, 0, 0};
        Col(0, 1) = {300, 300, 0, 0};
        Gir(0, 1) = {100, 0, 0, 0};
        c.edit(*this);
        Run();
        EXPECT_EQ(DesignOptA[kDesPanelRecords], 0);
        for (int n = 1; n <= 13; ++n) EXPECT_EQ(ReadQuad(kW17Panel, n), (TQuad{})) << n;
        EXPECT_TRUE(MessageCodes().empty());
    }
}

TEST_F(PanelRatios, AShortStrengthFileEndsTheRunNamingIt) {
    // The file now ends after 48 bytes, while the frame names column records up to 23.
    columns.resize(3);
    try {
        Run();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W197")) << e.FileName().toStdString();
    }
}

// ---------------------------------------------------------------------------
// The splice strength table
// ---------------------------------------------------------------------------

TEST(BeamJointTable, OneRecordPerSpliceInUse) {
    kvtest::FreshModel();
    const TJointRecord a = {6000, 2000, 110, 170, 8, 20, 2, 9, 540, 200, 0, 0, 0, 6, 20, 2, 9, 290, 170, 40, 0, 0};
    TJointRecord noRows = a;
    noRows[15] = 0; // no web bolt rows: no strengths
    nJoint400 = 2;
    nJoint490 = 1;
    Joint400[0] = noRows;
    Joint400[1] = a;
    Joint490[0] = a;
    JointUse400.fill(0);
    JointUse490.fill(0);
    JointUse400[1] = 2;
    JointUse490[0] = 1;
    // Uses are looked at only within nJoint490, which is 1, so slot 5 adds no record.
    JointUse490[5] = 3; // beyond the list's entries
    TCalcMat mat;
    mat.CalcBeamJoint();
    // One record per entry in use, however often it is used: the count of 2 at Joint400[1] still
    // gives one.
    EXPECT_EQ(nW79Num, 2);
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(79));
    // A record is a grade number, the 22 integers of the list entry and 22 singles: 4 + 88 + 88 =
    // 180 bytes.
    ASSERT_EQ(f.Size(), 2 * 180);
    // The grade is also the record's place in the file, since the 400 list is written before the
    // 490 list.
    for (int grade : {0, 1}) {
        SCOPED_TRACE(grade);
        f.Seek(180 * grade);
        EXPECT_EQ(f.ReadInt32(), grade);
        TJointRecord entry{};
        f.ReadInt32s(entry);
        EXPECT_EQ(entry, a);
        std::array<float, 22> r{};
        f.ReadSingles(r);
        std::array<float, 20> expected{};
        ASSERT_TRUE(CalcJoint(grade, a, expected));
        for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(r[i], expected[i]) << i;
        EXPECT_EQ(r[20], 0.0f);
        EXPECT_EQ(r[21], 0.0f);
        // Guards the comparison above, which would also hold if both sides were zero.
        EXPECT_GT(r[19], 0.0f);
    }
    // An entry CalcJoint cannot evaluate is written with its strengths 0.
    JointUse400[0] = 1;
    // The table is written anew in list order, so Joint400[0] now takes the first record and the
    // earlier two move back. Its strengths start at byte 4 + 88 = 92.
    mat.CalcBeamJoint();
    EXPECT_EQ(nW79Num, 3);
    f.OpenRead(WorkFileName(79));
    f.Seek(92);
    std::array<float, 22> r{};
    f.ReadSingles(r);
    EXPECT_EQ(r, (std::array<float, 22>{}));
}

// ---------------------------------------------------------------------------
// Seismic increase factors of the columns
// ---------------------------------------------------------------------------

class ColumnFactors : public kvtest::StressModel {
protected:
    void SetUp() override {
        // One bay each way and a single storey, so four columns stand on floor 0. The stress run
        // has to succeed first, because Files updates the W3 it leaves behind.
        Build({6000}, {5000}, {0, 3500});
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
        nMsg = 0;
        MatOpt.fill(0);
        MatOpt[kMatWallShareIncrease] = 1;
        DesignOptA.fill(0);
        DesignOptA[kDesRCColumns] = 4;
        KaiKind[0] = {1, 1};
        LoadFloor(0, 1);
        for (int ix = 0; ix <= 1; ++ix)
            for (int iy = 0; iy <= 1; ++iy)
                cols.push_back(ColumnInfo[NodeInfo[ix][iy][kNodeColumn]][kColNumber]);
    }
    // W5 with block 2 and block 9, 10 of floor 1; W7 with the wall shares
    // of floor 0; W3 with N, V and the wall axial force of every column.
    void Files(float block2, float share, float V, float wallN = 0, float shareY = 0.3f) {
        // The storey is addressed from both ends: its loads stand at the upper floor, 1, and its
        // wall shares at the lower floor, 0, where the columns start.
        const int nF = JikuKaiNum[2];
        {
            kv::TBinaryFile f;
            f.Create(WorkFileName(kW5ELoad));
            f.WriteInt32(0);
            // The leading integer has already taken 4 of the bytes before the table.
            f.WriteZeros(ELoadTableOffset(nF, 0) - 4);
            for (int b = 0; b < 16; ++b)
                for (int k = 0; k <= nF; ++k)
                    f.WriteSingle(k != 1 ? 0.0f : b == 2 ? block2 : b == 9 || b == 10 ? 0.2f * 1000.0f : 0.0f);
            f.Close();
        }
        {
            kv::TBinaryFile f;
            f.Create(WorkFileName(kW7ShearShare));
            for (int b = 0; b <= 30; ++b)
                for (int k = 0; k <= nF; ++k)
                    f.WriteSingle(k != 0 ? 0.0f : b == 11 ? share : b == 14 ? shareY : 0.0f);
            f.Close();
        }
        kv::TBinaryFile f;
        // The records are read, changed and written back, so the fields not set here keep the
        // stress run's values. Reading moves the position, hence the second seek before the write.
        f.OpenUpdate(WorkFileName(kColumnWorkFile));
        for (int c : cols) {
            TColWorkRec rec;
            f.Seek(int64_t(c - 1) * TColWorkRec::kBytes);
            rec.Read(f);
            rec.Rslt[28] = 1000;
            rec.Rslt[33] = -V;
            rec.Rslt[49] = V;
            rec.Rslt[55] = wallN;
            f.Seek(int64_t(c - 1) * TColWorkRec::kBytes);
            rec.Write(f);
        }
        f.Close();
    }
    std::vector<int> cols;
    TCalcMat mat;
};

TEST_F(ColumnFactors, StoreysWhoseWallsCarryMostOfTheShear) {
    struct Case {
        const char* name;
        float block2, share, V, wallN;
        int mat94, mat112;
        float x;
        float shareY = 0.3f;
    };
    // The first case works out as 0.25 x (200 / 1000) x 1000 = 50, and 50 / 40 = 1.25. Adding the
    // wall's 600 to N gives 80 / 40 = 2. With V = 60 the quotient is 0.83 and the factor stays at
    // 1, its lower bound. A share of exactly 0.5 does not count as most of the shear, and a V of
    // 0.1 is taken as none rather than giving 500.
    const std::vector<Case> cases = {
        {"0.25 x 0.2 x 1000 over 40", 1000, 0.6f, 40, 0, 0, 1, 1.25f},
        {"no shear", 1000, 0.6f, 0.1f, 0, 0, 1, 1.0f},
        {"demand below the shear", 1000, 0.6f, 60, 0, 0, 1, 1.0f},
        {"share exactly 0.5 both ways", 1000, 0.5f, 40, 0, 0, 1, 1.0f, 0.5f},
        {"wall axial force added", 1000, 0.6f, 40, 600, 1, 1, 2.0f},
        {"wall axial force not asked for", 1000, 0.6f, 40, 600, 0, 1, 1.25f},
        {"not applied", 1000, 0.6f, 40, 0, 0, 0, 1.0f},
        {"block 2 of the floor is 0", 0, 0.6f, 40, 0, 0, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatOpt[kMatWallAxialToColumn] = static_cast<int16_t>(c.mat94);
        MatOpt[kMatWallShareIncrease] = static_cast<int16_t>(c.mat112);
        Files(c.block2, c.share, c.V, c.wallN, c.shareY);
        mat.MakeColInfo(1);
        // The table is indexed by the column's W3 number, which starts at 1, so entry 0 is spare.
        ASSERT_EQ(mat.ColInfo.size(), static_cast<std::size_t>(nW3Num) + 1);
        for (int col : cols) {
            EXPECT_FLOAT_EQ(mat.ColInfo[col][0], c.x) << col;
            EXPECT_FLOAT_EQ(mat.ColInfo[col][1], 1.0f) << col; // Y share 0.3
        }
        // An argument of 0 drops the table instead of building it.
        mat.MakeColInfo(0);
        EXPECT_TRUE(mat.ColInfo.empty());
    }
}

TEST_F(ColumnFactors, SteelFloorsAndBuildingsWithoutRCColumns) {
    // These inputs gave 1.25 above, so a factor of 1 here is due to the floor kind or to the
    // column count.
    Files(1000, 0.6f, 40);
    KaiKind[0] = {1, 0}; // steel
    mat.MakeColInfo(1);
    for (int col : cols) EXPECT_FLOAT_EQ(mat.ColInfo[col][0], 1.0f);
    // The floor kind is put back so that the missing RC columns are the sole reason in the second
    // half.
    KaiKind[0] = {1, 1};
    DesignOptA[kDesRCColumns] = 0;
    mat.MakeColInfo(1);
    for (int col : cols) EXPECT_FLOAT_EQ(mat.ColInfo[col][0], 1.0f);
}

TEST_F(ColumnFactors, MissingOrShortFilesEndTheRunNamingThem) {
    Files(1000, 0.6f, 40);
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW7ShearShare));
        // Blocks 0 to 14 are present, including both share blocks, and the run is still expected
        // to end on the short file.
        f.WriteZeros(15 * 4 * (JikuKaiNum[2] + 1));
        f.Close();
    }
    // One file is broken at a time: the W7 cut above serves the first pass, and Files repairs it
    // for the next. W3 must come last, because Files updates its records in place and cannot
    // restore the ones cut off.
    for (const char* suffix : {".W7", ".W5", ".W3"}) {
        SCOPED_TRACE(suffix);
        if (QString(suffix) == ".W5") {
            Files(1000, 0.6f, 40);
            QFile::remove(WorkFileName(kW5ELoad));
        }
        if (QString(suffix) == ".W3") {
            Files(1000, 0.6f, 40);
            // One record is left, so the columns with higher numbers cannot be read.
            QFile::resize(WorkFileName(kColumnWorkFile), TColWorkRec::kBytes);
        }
        try {
            mat.MakeColInfo(1);
            ADD_FAILURE() << "no error";
        } catch (const kv::EInOutError& e) {
            EXPECT_TRUE(e.FileName().endsWith(suffix)) << e.FileName().toStdString();
        }
    }
}

TEST_F(ColumnFactors, TheFactorReachesTheRCGirderRecord) {
    MatOpt[kMatWallShareIncrease] = 2;
    Files(1000, 0.6f, 40);
    // The factors must exist before the export, which takes them from ColInfo.
    mat.MakeColInfo(1);
    mat.SetMyFile();
    mat.ExpFileName = WorkFileName(181);
    // Two X frames and two Y frames with one bay on two floors make 8 girders.
    ASSERT_EQ(mat.ExportBeam(0, 0, 0), 8);
    mat.ExpFile.Close();
    QFile f(WorkFileName(181));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file starts with 2 header lines, followed by 6 lines per girder. The four X girders come
    // first, so the first Y record begins at line index 2 + 6 x 4 = 26.
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The first record: the X frame's girder on floor 0, between two
    // columns of factor 1.25; its span line ends with the factor.
    EXPECT_TRUE(lines[2 + 3].endsWith(" 1.25")) << lines[5].toStdString();
    // A Y frame's girder takes the Y factors.
    EXPECT_TRUE(lines[2 + 6 * 4 + 3].endsWith(" 1.00")) << lines[2 + 6 * 4 + 3].toStdString();
}

// ---------------------------------------------------------------------------
// The stage's gate
// ---------------------------------------------------------------------------

TEST(PanelGate, CalledOnlyInRoute2AndAboveWithThreeFloorLevels) {
    struct Case {
        const char* name;
        int routeX, routeY, top;
        bool called;
    };
    // One direction in a high enough route suffices, as the first case shows with 0 in X. The top
    // value is a floor index, so 2 means three levels.
    for (const Case c : {Case{"route 2-1 in Y", 0, 3, 2, true}, Case{"routes below 2-1", 2, 2, 2, false},
                         Case{"two floor levels", 3, 3, 1, false}}) {
        SCOPED_TRACE(c.name);
        kvtest::FreshModel();
        MatOpt.fill(0);
        // The cold tube options and count are set alike in all cases, leaving the routes and the
        // floor levels to decide.
        MatOpt[kMatColdTubeRatio] = 1;
        MatOpt[kMatColdTubeStress] = 1;
        DesignOptA.fill(0);
        DesignOptA[kDesColdTubes] = 2;
        DesignOptA[kDesPanelRecords] = 7; // an earlier run's
        nW79Num = 5;                      // so is its splice table
        JikuKaiNum[2] = c.top;
        GlobalOpt[kOptRouteX] = static_cast<int16_t>(c.routeX);
        GlobalOpt[kOptRouteY] = static_cast<int16_t>(c.routeY);
        nOptA = -1;
        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        kvtest::TRecordingCalc calc(sink, stages);
        (void)calc.CalcMatControl();
        const bool called = std::find(stages.Calls.begin(), stages.Calls.end(), "CalcPanelS") != stages.Calls.end();
        EXPECT_EQ(called, c.called);
        // The double leaves the count alone: not called, nothing claims
        // the W17 of an earlier run.
        if (!c.called) {
            // The 7 set above has to be cleared even though the stage is skipped.
            EXPECT_EQ(DesignOptA[kDesPanelRecords], 0);
        }
        // No splice in use: no splice table is claimed either.
        EXPECT_EQ(nW79Num, 0);
    }
}

} // namespace
