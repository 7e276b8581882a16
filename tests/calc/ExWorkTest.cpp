// Member input files of the ultimate lateral capacity (W61, W62): record
// sizes with and without SRC members, the items taken from the work files,
// the section lists, the floor headers and the steel grade defaults, numbers
// that point outside their lists, and the sample document end to end.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "common/ListEntry.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kv6;

namespace {

// Lifts WriteExWrk to public access, so a test can write W61 and W62 from prepared work files
// without running the stages that come before it.
class TExCalc : public TTheCalc {
public:
    using TTheCalc::TTheCalc;
    using TTheCalc::WriteExWrk;
};

// QFileInfo gives size 0 for a file that does not exist, so a file that was never written also
// fails the size comparisons.
qint64 FileSize(int n) {
    return QFileInfo(WorkFileName(n)).size();
}

// Direction 0 is the girder along X from the node and 1 the one along Y, hence slot 1 + dir. The
// call replaces the floor held in the globals, and the node must have such a girder, because an
// empty slot holds -1 and would be used as an index.
int GirderNo(int k, int ix, int iy, int dir) {
    LoadFloor(k, 1);
    return BeamInfo[NodeInfo[ix][iy][1 + dir]][kBeamNumber];
}

// Valid for floors 0 and 1 only: the one roof column gets no number and so has no record.
int ColumnNo(int k, int ix, int iy) {
    LoadFloor(k, 1);
    return ColumnInfo[NodeInfo[ix][iy][kNodeColumn]][kColNumber];
}

// Record numbers start at 1. The src flag must be the one the file was written with, since it sets
// the stride: record 3 starts at byte 1260 with records of 630 bytes, but at 1320 with 660.
TExBeamRec ExBeam(int r, bool src) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(kW61ExBeam));
    f.Seek(int64_t(r - 1) * TExBeamRec::Bytes(src));
    TExBeamRec rec;
    rec.Read(f, src);
    f.Close();
    return rec;
}

// Works as ExBeam does, with a stride of 990 bytes, or 1040 when the building has SRC members.
TExColRec ExCol(int r, bool src) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(kW62ExColumn));
    f.Seek(int64_t(r - 1) * TExColRec::Bytes(src));
    TExColRec rec;
    rec.Read(f, src);
    f.Close();
    return rec;
}

// Rewrites W2 record r through fn.
template <class F> void PatchGirder(int r, F fn) {
    kv::TBinaryFile f;
    f.OpenUpdate(WorkFileName(kBeamWorkFile));
    TBeamWorkRec rec;
    f.Seek(int64_t(r - 1) * TBeamWorkRec::kBytes);
    rec.Read(f);
    fn(rec);
    // Reading moved the position past the record, so without this second seek the changed copy
    // would overwrite the record that follows.
    f.Seek(int64_t(r - 1) * TBeamWorkRec::kBytes);
    rec.Write(f);
    // ASSERT in a helper leaves only the helper: the calling test is marked failed but goes on.
    ASSERT_TRUE(f.Close());
}

// The same read, change and write back for record r of W3, with r again counted from 1.
template <class F> void PatchColumn(int r, F fn) {
    kv::TBinaryFile f;
    f.OpenUpdate(WorkFileName(kColumnWorkFile));
    TColWorkRec rec;
    f.Seek(int64_t(r - 1) * TColWorkRec::kBytes);
    rec.Read(f);
    fn(rec);
    f.Seek(int64_t(r - 1) * TColWorkRec::kBytes);
    rec.Write(f);
    ASSERT_TRUE(f.Close());
}

// Two bays of 6 m in X, one of 5 m in Y, floors Z1..Z3 (Z3 the roof).
// Floors 0 and 1: an S column at (1, 0), RC columns elsewhere; X girders at
// Y1: RC with a wall of two openings, then S; at Y2: SRC (or RC), then RC
// with a wall of thickness 0; Y girders RC, the one on X1 with a wall of
// several openings.  The roof has the same girders and one stray column.
class ExWorkTest : public ::testing::Test {
protected:
    // Starts from an empty model, so one test may call it repeatedly. Sections come first, because
    // the floors refer to them, and the numbering and work files last, because they need all the
    // floors saved.
    void Build(bool withSRC) {
        kvtest::FreshModel();
        kvtest::SetSpans({6000, 6000}, {5000});
        kvtest::SetFloors({0, 3500, 3500});
        rcCol = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 650);
        sCol = kvtest::AddColumnSection(QStringLiteral("SC1"), 1, 2, 4000, 4000);
        rcBeam = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        sBeam = kvtest::AddBeamSection(QStringLiteral("SG1"), 1, 6000, 2000);
        srcBeam = kvtest::AddBeamSection(QStringLiteral("SRG1"), 2, 500, 800);
        // The section name carries the number of its row in the list, and ListEntryNumber extracts
        // it. The row is held by reference, so the assignments below change the list itself.
        auto& rcc = ColumnList[kv::ListEntryNumber(ColumnName[rcCol])];
        // Each item gets its own value, so a copy shifted by one place shows up: items 8 to 18
        // hold 18 to 28 and are expected in data items 21 to 31 of the column record.
        for (int i = 8; i <= 18; ++i) rcc[i] = static_cast<int16_t>(10 + i);
        rcc[48] = 1, rcc[49] = 7, rcc[50] = 2, rcc[51] = 3;
        auto& sc = ColumnList[kv::ListEntryNumber(ColumnName[sCol])];
        for (int i = 4; i <= 6; ++i) sc[i] = static_cast<int16_t>(100 + i);
        // Items 22 and 23 cover both ways of stating a grade: 0 falls back on the building
        // default, while 3 states a grade directly and must come out as 2.
        sc[22] = 0, sc[23] = 3, sc[47] = 4;
        auto& rcb = BeamList[kv::ListEntryNumber(BeamName[rcBeam])];
        for (int i = 7; i <= 18; ++i) rcb[i] = static_cast<int16_t>(20 + i);
        auto& sb = BeamList[kv::ListEntryNumber(BeamName[sBeam])];
        // Items 23 and 24 are the grade pair again, 0 for the default and 3 for a stated grade.
        // The 5 and 2 in items 41 and 42 return as data items 18 and 19.
        sb[4] = 90, sb[5] = 140, sb[6] = 130, sb[23] = 0, sb[24] = 3, sb[40] = 1, sb[41] = 5, sb[42] = 2;
        auto& srb = BeamList[kv::ListEntryNumber(BeamName[srcBeam])];
        for (int i = 7; i <= 18; ++i) srb[i] = static_cast<int16_t>(40 + i);
        // Values above 1000 cannot be confused with the RC items 47 to 58 of the same row, so the
        // SRC part of the record can be checked separately.
        for (int i = 23; i <= 32; ++i) srb[i] = static_cast<int16_t>(1000 + i);
        srb[38] = 2, srb[39] = 4;
        // The defaults for the beam centre (1) and the column (3) differ from 2, so a grade of 2
        // read back there must come from the section's own item and not from the default.
        MatOpt[kMatSteelBeam] = 2, MatOpt[kMatSteelBeamCentre] = 1, MatOpt[kMatSteelTube] = 6,
        MatOpt[kMatSteelColumn] = 3;

        for (int k = 0; k <= 2; ++k) {
            // All floors are built in the same globals, so the members of the floor before must be
            // cleared first; -1 marks an empty slot.
            for (auto& column : NodeInfo)
                for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
            nColumnInfo = -1;
            nBeamInfo = -1;
            // Fc becomes 21, 24 and 27 on floors 0, 1 and 2, so an expected value tells which
            // floor it was taken from. The two weights below vary by floor for the same reason.
            KaiBasic[kFloorFc] = static_cast<int16_t>(21 + 3 * k);
            KaiBasic[kFloorColumnWeight] = static_cast<int16_t>(2400 + k);
            KaiBasic[kFloorBeamWeight] = static_cast<int16_t>(2300 + k);
            if (k < 2) {
                for (int ix = 0; ix <= 2; ++ix)
                    for (int iy = 0; iy <= 1; ++iy)
                        kvtest::PlaceColumn(ix, iy, ix == 1 && iy == 0 ? sCol : rcCol);
            } else {
                kvtest::PlaceColumn(0, 0, rcCol); // never numbered
            }
            const int w2 = kvtest::PlaceGirderX(0, 0, 1, rcBeam);
            // The last two values, 3000 and 1000, belong to the second opening. The next line
            // completes it with 1200 and 800, and the four are expected together in data items 87
            // to 90.
            kvtest::SetWall(w2, 2, 150, 500, 900, 3000, 1000);
            BeamInfo[w2][kBeamOpen2Bottom] = 1200, BeamInfo[w2][kBeamOpen2Height] = 800;
            kvtest::PlaceGirderX(1, 0, 1, sBeam);
            kvtest::PlaceGirderX(0, 1, 1, withSRC ? srcBeam : rcBeam);
            kvtest::SetWall(kvtest::PlaceGirderX(1, 1, 1, rcBeam), 1, 0);
            const int w6 = kvtest::PlaceGirderY(0, 0, 1, rcBeam);
            kvtest::SetWall(w6, 6, 180);
            BeamInfo[w6][kBeamWallOpen] = 7;
            kvtest::PlaceGirderY(1, 0, 1, rcBeam);
            kvtest::PlaceGirderY(2, 0, 1, rcBeam);
            kvtest::Derive();
            // Must come before the next turn of the loop, which overwrites the globals.
            kvtest::SaveFloor(k);
        }
        // The member numbers are the record numbers in W2 and W3, so they have to exist before
        // those files are made and looked up.
        NumberMembers();
        MakeBeamWorkFile();
        MakeColWorkFile();
        // This option array decides the record size, so it is cleared and then set by hand to
        // match the girders placed above.
        DesignOptA.fill(0);
        if (withSRC) DesignOptA[kDesSRCBeams] = 1;
    }
    void Write() { calc.WriteExWrk(); }

    // The sink and the stages stand before calc because members are constructed in order of
    // declaration and calc is given both.
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TExCalc calc{sink, stages};
    int rcCol = -1, sCol = -1, rcBeam = -1, sBeam = -1, srcBeam = -1;
};

TEST_F(ExWorkTest, RecordSizesFollowTheSRCMembers) {
    // Both sizes run in one process, the short one first, so the size globals must follow the
    // change of model.
    for (bool src : {false, true}) {
        SCOPED_TRACE(src);
        Build(src);
        // Seven girders on each of three floors make 21. Six columns on each of two floors make
        // 12, the roof column not counting.
        ASSERT_EQ(nW2Num, 21);
        ASSERT_EQ(nW3Num, 12);
        Write();
        // The 30 extra bytes are the 15 two-byte SRC items. With 21 girders the file has 13230
        // bytes without them and 13860 with them.
        EXPECT_EQ(FileSize(kW61ExBeam), qint64(nW2Num) * (src ? 660 : 630));
        // Here the extra part is 25 two-byte items, or 50 bytes. The columns get it although only
        // girders are SRC, since one flag serves both files.
        EXPECT_EQ(FileSize(kW62ExColumn), qint64(nW3Num) * (src ? 1040 : 990));
        EXPECT_EQ(bExSRC, src);
        EXPECT_EQ(nExBeamSize, src ? 660 : 630);
        EXPECT_EQ(nExColSize, src ? 1040 : 990);
        if (!src) continue;
        const TExBeamRec s = ExBeam(GirderNo(0, 0, 1, 0), true);
        EXPECT_EQ(s.Data[0], 2);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(s.DataSRC[i], 1023 + i) << i;
        EXPECT_EQ(s.DataSRC[10], 2);
        EXPECT_EQ(s.DataSRC[11], 4);
        EXPECT_EQ(s.DataSRC[12], 0);
        // An SRC girder takes the RC items as well.
        EXPECT_EQ(s.Data[28], 47);
        EXPECT_EQ(s.Data[39], 58);
        // A steel or RC girder in an SRC building still has the longer record, but its SRC part
        // must be zero.
        EXPECT_EQ(ExBeam(GirderNo(0, 1, 0, 0), true).DataSRC, (std::array<int16_t, 15>{}));
        EXPECT_EQ(ExBeam(GirderNo(0, 0, 0, 0), true).DataSRC, (std::array<int16_t, 15>{}));
        for (int r = 1; r <= nW3Num; ++r) EXPECT_EQ(ExCol(r, true).DataSRC, (std::array<int16_t, 25>{})) << r;
    }
}

TEST_F(ExWorkTest, GirderRecordsJoinWorkFileSectionAndFloor) {
    Build(false);
    const int rcWall = GirderNo(1, 0, 0, 0), steel = GirderNo(1, 1, 0, 0);
    const int thin = GirderNo(1, 1, 1, 0), several = GirderNo(1, 0, 0, 1), roof = GirderNo(2, 1, 0, 0);
    PatchGirder(rcWall, [](TBeamWorkRec& r) {
        // Items 26, 27 and 30 must arrive as items 10, 11 and 16. Items 26 and 27 then take the
        // section size, 400 and 700, so they have to be moved before they are overwritten.
        r.Data[26] = 3, r.Data[27] = 5, r.Data[30] = 155;
        // Halves are exact in a float, so the copied results can be compared without a tolerance.
        for (int i = 0; i < 65; ++i) r.Rslt[i] = 0.5f + float(i);
    });
    Write();

    const TExBeamRec a = ExBeam(rcWall, false);
    EXPECT_EQ(a.Data[0], 0);
    EXPECT_EQ(a.Data[2], 2);
    // The second opening, copied before item 16 is replaced.
    EXPECT_EQ(a.Data[87], 3000);
    EXPECT_EQ(a.Data[88], 1000);
    EXPECT_EQ(a.Data[89], 1200);
    EXPECT_EQ(a.Data[90], 800);
    EXPECT_EQ(a.Data[16], 155);
    EXPECT_EQ(a.Data[10], 3);
    EXPECT_EQ(a.Data[11], 5);
    EXPECT_EQ(a.Data[26], 400);
    EXPECT_EQ(a.Data[27], 700);
    for (int i = 28; i <= 39; ++i) EXPECT_EQ(a.Data[i], 27 + (i - 28)) << i;
    EXPECT_EQ(a.Data[40], 24); // Fc of floor 1
    EXPECT_EQ(a.Data[41], 2301);
    EXPECT_EQ(a.Data[18], 0);
    for (int i = 0; i < 65; ++i) {
        // Items 14 and 45 are not plain copies: 45 is cleared, and 14 is derived from it, which
        // the opening ratio test checks.
        if (i != 14 && i != 45) {
            EXPECT_EQ(a.Rslt[i], 0.5f + float(i)) << i;
        }
    }
    EXPECT_EQ(a.Rslt[45], 0.0f);
    // W2 has 65 results and W61 has room for 110, so the rest must be zero and not left over from
    // another record.
    for (int i = 65; i < 110; ++i) EXPECT_EQ(a.Rslt[i], 0.0f) << i;
    for (int i = 42; i <= 85; ++i) EXPECT_EQ(a.Data[i], 0) << i;

    const TExBeamRec s = ExBeam(steel, false);
    EXPECT_EQ(s.Data[0], 1);
    EXPECT_EQ(s.Data[26], 6000);
    EXPECT_EQ(s.Data[27], 2000);
    EXPECT_EQ(s.Data[28], 90);
    EXPECT_EQ(s.Data[29], 140);
    EXPECT_EQ(s.Data[30], 130);
    EXPECT_EQ(s.Data[31], 2); // grade item 0: the building default of the ends
    EXPECT_EQ(s.Data[32], 2); // grade item 3: grade 2
    // A steel girder has no concrete, so it takes no Fc from the floor header.
    EXPECT_EQ(s.Data[40], 0);
    EXPECT_EQ(s.Data[18], 5); // directly given strengths
    EXPECT_EQ(s.Data[19], 2);

    EXPECT_EQ(ExBeam(thin, false).Data[2], -1); // a wall of thickness 0 is none
    EXPECT_EQ(ExBeam(several, false).Data[2], 6);
    EXPECT_EQ(ExBeam(several, false).Data[86], 7);
    EXPECT_EQ(ExBeam(several, false).Data[87], 0);
    // Roof girders are written.
    EXPECT_EQ(ExBeam(roof, false).Data[0], 1);
    EXPECT_EQ(ExBeam(roof, false).Data[26], 6000);
}

TEST_F(ExWorkTest, OpeningRatioOnlyForAShearWallStartingOnTheGirder) {
    struct Case {
        int span;       // W2 data item 12
        float ratio;    // W2 result item 45
        float expected; // result item 14
    };
    // The ratio passes only if item 12 is above 0 and the ratio is not too small: 0.5 and 0.35 are
    // kept, while 0.1 becomes 1.0. With item 12 at 0, even 0.5 becomes 1.0.
    const std::vector<Case> cases = {{1, 0.5f, 0.5f}, {0, 0.5f, 1.0f}, {1, 0.1f, 1.0f}, {2, 0.35f, 0.35f}};
    Build(false);
    for (size_t i = 0; i < cases.size(); ++i)
        PatchGirder(int(i) + 1, [&](TBeamWorkRec& r) {
            r.Data[12] = static_cast<int16_t>(cases[i].span);
            r.Rslt[45] = cases[i].ratio;
            // A leftover value that none of the cases expects, so the test fails if the writer
            // keeps the old item 14.
            r.Rslt[14] = 0.77f;
        });
    Write();
    for (size_t i = 0; i < cases.size(); ++i) {
        const TExBeamRec rec = ExBeam(int(i) + 1, false);
        EXPECT_FLOAT_EQ(rec.Rslt[14], cases[i].expected) << i;
        EXPECT_EQ(rec.Rslt[45], 0.0f) << i;
    }
}

TEST_F(ExWorkTest, ColumnRecordsTakeTheirFloorsConcrete) {
    Build(false);
    const int rc0 = ColumnNo(0, 0, 0), s0 = ColumnNo(0, 1, 0), rc1 = ColumnNo(1, 2, 1),
              s1 = ColumnNo(1, 1, 0);
    PatchColumn(rc1, [](TColWorkRec& r) {
        // Quarters are exact in a float as well, which allows the equality checks on all 80
        // results.
        for (int i = 0; i < 80; ++i) r.Rslt[i] = float(i) + 0.25f;
    });
    Write();

    const TExColRec a = ExCol(rc0, false);
    EXPECT_EQ(a.Data[0], 0);
    EXPECT_EQ(a.Data[32], 24); // Fc of floor 1, the floor the column carries
    // Only Fc comes from the floor above; the weight stays that of the column's own floor, 2400 +
    // 0.
    EXPECT_EQ(a.Data[33], 2400);
    EXPECT_EQ(a.Data[6], 7);
    EXPECT_EQ(a.Data[16], 23);
    EXPECT_EQ(a.Data[18], 0);
    EXPECT_EQ(a.Data[19], 600);
    EXPECT_EQ(a.Data[20], 650);
    for (int i = 21; i <= 31; ++i) EXPECT_EQ(a.Data[i], 18 + (i - 21)) << i;
    // The column stands on floor 1, so the floor above is floor 2, with 21 + 3 x 2 = 27.
    EXPECT_EQ(ExCol(rc1, false).Data[32], 27); // Fc of the roof floor
    EXPECT_EQ(ExCol(rc1, false).Data[33], 2401);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(ExCol(rc1, false).Rslt[i], float(i) + 0.25f) << i;
    for (int i = 80; i < 200; ++i) EXPECT_EQ(ExCol(rc1, false).Rslt[i], 0.0f) << i;

    const TExColRec s = ExCol(s0, false);
    EXPECT_EQ(s.Data[0], 1);
    EXPECT_EQ(s.Data[32], 21); // Fc of its own floor
    EXPECT_EQ(s.Data[18], 2);
    EXPECT_EQ(s.Data[19], 4000);
    EXPECT_EQ(s.Data[20], 4000);
    EXPECT_EQ(s.Data[22], 105);
    EXPECT_EQ(s.Data[24], 6); // tube code item 0: the building default
    EXPECT_EQ(s.Data[25], 2); // H grade item 3: grade 2
    EXPECT_EQ(s.Data[26], 4);
    EXPECT_EQ(s.Data[33], 0);
    // The steel column on floor 1 keeps its own floor's 24, where the RC column beside it takes
    // 27.
    EXPECT_EQ(ExCol(s1, false).Data[32], 24);
    for (int i = 34; i <= 94; ++i) EXPECT_EQ(s.Data[i], 0) << i;
}

TEST_F(ExWorkTest, NumbersOutsideTheirListsEndTheRun) {
    // Each case spoils one number after the work files are made. The running numbers lie just
    // outside the range 1 to 21 or 1 to 12: 22 for the girder and 0 for the column.
    struct Case {
        const char* name;
        std::function<void()> spoil; // on floor 1, loaded
    };
    const std::vector<Case> cases = {
        {"girder section entry", [] { BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamSection] = 40; }},
        {"girder section row", [this] { BeamName[rcBeam] = QStringLiteral("G1;77"); }},
        {"girder running number",
         [] { BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber] = static_cast<int16_t>(nW2Num + 1); }},
        {"column section entry", [] { ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColSection] = 40; }},
        {"column running number", [] { ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColNumber] = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(false);
        LoadFloor(1, 1);
        c.spoil();
        // The run loads the floors from file again, so a number changed only in the globals would
        // be lost. The section name is not part of the floor and takes effect directly.
        kvtest::SaveFloor(1);
        nMsg = 0;
        nCalcOpt = 4;
        kvtest::TRecordingSink runSink;
        kvtest::TStagesDouble runStages;
        // Goes through CalcControl and not WriteExWrk alone, to show that the error stops the run
        // before the CalcEx stage and reaches the messages.
        TTheCalc run(runSink, runStages);
        run.CalcStat = 3;
        run.CalcControl();
        EXPECT_TRUE(run.bFatalErr);
        EXPECT_FALSE(run.bDoneEx);
        EXPECT_EQ(std::count(runStages.Calls.begin(), runStages.Calls.end(), "CalcEx"), 0);
        EXPECT_TRUE(runSink.Has(kCalcInterrupted));
        EXPECT_TRUE(runSink.Has(kCalcFileError));
    }
}

// The sample document through the load calculation, then its member files,
// read back frame by frame as the ultimate capacity reads them.
class TSampleCalc : public TTheCalc {
public:
    using TTheCalc::TTheCalc;
    using TTheCalc::WriteExWrk;

protected:
    // Reports success without doing the base class's work, so the load calculation can go on.
    bool UpdateELoad() override { return true; }
};

TEST(ExWorkSample, SampleDocumentReadsBackFrameByFrame) {
    kvtest::FreshModel();
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TSampleCalc calc(sink, stages);
    calc.ReStart = 1;
    // Produces the work files that WriteExWrk reads, so it has to succeed first.
    ASSERT_TRUE(calc.CalcPre());
    // W19 holds a record per girder and one spare; with steel girders in the
    // building their records carry lengths.
    const QByteArray w19 = kvtest::FileBytes(kW19BeamLb);
    ASSERT_EQ(w19.size(), qint64(nW2Num + 1) * 50);
    if (DesignOptA[kDesSteelBeams] > 0) {
        int braced = 0;
        // Counts records whose two-byte value at byte 6 is positive. The loop stops before the
        // spare record at the end.
        for (int r = 0; r < nW2Num; ++r) braced += kvtest::At<int16_t>(w19, qint64(r) * 50 + 6) > 0 ? 1 : 0;
        EXPECT_GT(braced, 0);
    }
    ASSERT_NO_THROW(calc.WriteExWrk());
    const bool src = DesignOptA[kDesSRCBeams] + DesignOptA[kDesSRCColumns] > 0;
    ASSERT_EQ(FileSize(kW61ExBeam), qint64(nW2Num) * TExBeamRec::Bytes(src));
    ASSERT_EQ(FileSize(kW62ExColumn), qint64(nW3Num) * TExColRec::Bytes(src));

    const QByteArray w2 = kvtest::FileBytes(kBeamWorkFile);
    int girders = 0, columns = 0;
    // Frames in both directions share one running index. With last axis indices of 2 and 1 it runs
    // from 0 to 4, which is five frames.
    for (int f = 0; f <= JikuKaiNum[0] + JikuKaiNum[1] + 1; ++f) {
        if (LoadFrame(f) == 0) continue;
        // Emptied for every frame, so that entries of the frame before cannot pass for those of
        // this one.
        WorkBeamEx.clear();
        WorkColEx.clear();
        ASSERT_NO_THROW(ReadWorkEx(false)) << f;
        // Girders span between two positions, so there is one fewer than there are column lines;
        // that is why the column loop below includes nStepNum and this one does not.
        for (int p = 0; p < nStepNum; ++p)
            for (int k = 0; k <= JikuKaiNum[2]; ++k) {
                const FrameNode& cell = FrameData[p][k];
                if (cell[kFrameBeam] < 0) continue;
                // Two indices for one girder: the running number, from 1, finds its record in W2,
                // while the frame's own index, from 0, finds it in WorkBeamEx.
                const int r = cell[kFrameBeamNumber];
                const WorkForBeamEx& b = WorkBeamEx[size_t(cell[kFrameBeam])];
                // The material kind and the first results are those of W2.
                EXPECT_EQ(b.Data[0], kvtest::At<int16_t>(w2, qint64(r - 1) * TBeamWorkRec::kBytes)) << r;
                // The results begin at byte 72 of a W2 record, behind its two-byte data items.
                EXPECT_EQ(b.Rslt[0], kvtest::At<float>(w2, qint64(r - 1) * TBeamWorkRec::kBytes + 72)) << r;
                ++girders;
            }
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k < JikuKaiNum[2]; ++k)
                if (FrameData[p][k][kFrameColumn] >= 0) {
                    const WorkForColEx& c = WorkColEx[size_t(FrameData[p][k][kFrameColumn])];
                    EXPECT_GT(c.Data[19] + c.Data[20] + c.Data[1], 0) << f << " " << p << " " << k;
                    ++columns;
                }
    }
    // Without these counts the test would pass even if no frame were loaded and nothing compared.
    EXPECT_GT(girders, 0);
    EXPECT_GT(columns, 0);
}

} // namespace
