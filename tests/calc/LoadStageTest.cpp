// The load-calculation stage: floor kinds, the model rebuild, the work files
// it writes (W0, W2 to W4, W10, W20), the bookkeeping between the
// computations, and numbers read from the floor files that point outside
// their tables.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

int Count(int code) {
    const auto codes = MessageCodes();
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

qint64 FileSize(int n) {
    return QFileInfo(WorkFileName(n)).size();
}

using kvtest::At;
using kvtest::FileBytes;

// Node number of grid point (ix, iy) of floor k as NumberMembers gives it.
int NodeNo(int k, int ix, int iy) {
    return k * (JikuKaiNum[0] + 1) * (JikuKaiNum[1] + 1) + ix * (JikuKaiNum[1] + 1) + iy + 1;
}

class LoadStageTest : public ::testing::Test {
protected:
    // Three by two bays of 6 m and 5 m, floors Z1..Z3 with storeys of 3.5 m.
    void SetUp() override {
        kvtest::BuildRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500, 3500});
        Fresh();
    }
    kvtest::TRecordingCalc& Calc() {
        if (!calc) calc = std::make_unique<kvtest::TRecordingCalc>(sink, stages);
        return *calc;
    }
    bool Run(int reStart = 1) {
        Calc().ReStart = reStart;
        return Calc().CalcPre();
    }
    void Fresh() {
        calc.reset();
        sink = kvtest::TRecordingSink{};
        nMsg = 0;
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    std::unique_ptr<kvtest::TRecordingCalc> calc;
};

TEST_F(LoadStageTest, FloorKindsOutOfOrderStopTheRun) {
    struct Case {
        const char* name;
        std::vector<int> kinds; // stories 0..nF - 1
        bool fatal;
        int code;
    };
    const std::vector<Case> cases = {
        {"penthouse under a general story", {0, 1, 2, 1}, true, 204},
        {"penthouse over basements only", {0, 2}, true, 204},
        {"every story a basement", {0, 0}, false, 401},
        {"basement, general, penthouse", {0, 1, 2}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> heights(c.kinds.size() + 1, 3500.0f);
        heights[0] = 0;
        kvtest::BuildRegularBuilding({6000}, {5000}, heights);
        for (size_t i = 0; i < c.kinds.size(); ++i) KaiKind[i][kKaiKindFloor] = static_cast<uint8_t>(c.kinds[i]);
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 3;
        GlobalOpt[kOptWindCase] = 1;
        GlobalOpt[kOptSeismicForce] = 2;
        Fresh();
        EXPECT_EQ(Run(), !c.fatal);
        EXPECT_EQ(Calc().bFatalErr, c.fatal);
        if (c.code) {
            EXPECT_EQ(Count(c.code), 1);
        }
        EXPECT_FALSE(QFile::exists(WorkFileName(kW0ColCmq)));
        const bool walked =
            std::find(Calc().Hooks.begin(), Calc().Hooks.end(), "CalcOneFloor") != Calc().Hooks.end();
        EXPECT_EQ(walked, !c.fatal);
        if (c.code == 401) {
            // Route 1 without wind and without the seismic options.
            EXPECT_EQ(bAllBasement, 1);
            EXPECT_EQ(GlobalOpt[kOptRouteX], 1);
            EXPECT_EQ(GlobalOpt[kOptRouteY], 1);
            EXPECT_EQ(GlobalOpt[kOptWindCase], 0);
            EXPECT_EQ(GlobalOpt[kOptSeismicForce], 0);
            EXPECT_EQ(std::count(Calc().Hooks.begin(), Calc().Hooks.end(), "CalcWindLoad"), 0);
        } else if (!c.fatal) {
            EXPECT_EQ(bAllBasement, 0);
            EXPECT_EQ(GlobalOpt[kOptRouteX], 3);
        }
    }
}

TEST_F(LoadStageTest, FrameErrorsAreFatal) {
    // A column on the top floor (message 101).
    ASSERT_NO_THROW(LoadFloor(2, 1));
    kvtest::PlaceColumn(0, 0, 0);
    SaveFloorFile(2);
    EXPECT_FALSE(Run());
    EXPECT_GE(Count(101), 1);
    EXPECT_FALSE(QFile::exists(WorkFileName(kW0ColCmq)));
}

TEST_F(LoadStageTest, UnchangedModelSkipsTheRebuildUnlessAsked) {
    ASSERT_TRUE(Run());
    // A value of a later stage in girder record 1 (R40) survives a run that
    // reuses the work files.
    const auto mark = [] {
        kv::TBinaryFile f;
        f.OpenUpdate(WorkFileName(kBeamWorkFile));
        f.Seek(72 + 4 * 40);
        f.WriteSingle(12.5f);
        f.Close();
    };
    const auto marked = [] { return At<float>(FileBytes(kBeamWorkFile), 72 + 4 * 40) == 12.5f; };
    mark();
    bRsltPre = true;
    nModPre = 0;
    Fresh();
    ASSERT_TRUE(Run(0));
    EXPECT_FALSE(sink.Has(QStringLiteral("建物のデータを構成しています。")));
    EXPECT_TRUE(marked());

    struct Case {
        int reStart;
        bool valid;
        int modified;
    };
    for (const Case& c : {Case{1, true, 0}, Case{0, false, 0}, Case{0, true, 1}}) {
        mark();
        bRsltPre = c.valid;
        nModPre = c.modified;
        Fresh();
        ASSERT_TRUE(Run(c.reStart));
        EXPECT_TRUE(sink.Has(QStringLiteral("建物のデータを構成しています。")));
        EXPECT_FALSE(marked());
    }
}

TEST_F(LoadStageTest, GirderWithoutEndResultsLosesItsLoadFlag) {
    ASSERT_NO_THROW(LoadFloor(0, 1));
    const int carrying = NodeInfo[0][0][kNodeBeamX];
    const int empty = NodeInfo[1][0][kNodeBeamX];
    Calc().Body["CalcOneFloor"] = [&](kvtest::TRecordingCalc& c) {
        if (c.Load().TargetKai != 0) return;
        for (WorkForBeam& b : WorkBeam) b.Data[15] = 1;
        // 0.0006 + 0.0006 = 0.0012 keeps the flag, 0.0004 + 0.0004 = 0.0008 clears it.
        WorkBeam[carrying].Rslt[8] = WorkBeam[carrying].Rslt[9] = 0.0006f;
        WorkBeam[empty].Rslt[8] = WorkBeam[empty].Rslt[9] = 0.0004f;
    };
    ASSERT_TRUE(Run());
    ASSERT_NO_THROW(LoadFloor(0, 1));
    const QByteArray w2 = FileBytes(kBeamWorkFile);
    const auto flag = [&](int row) { return At<int16_t>(w2, (BeamInfo[row][kBeamNumber] - 1) * 332 + 30); };
    EXPECT_EQ(flag(carrying), 1);
    EXPECT_EQ(flag(empty), 0);
    EXPECT_FLOAT_EQ(At<float>(w2, (BeamInfo[carrying][kBeamNumber] - 1) * 332 + 72 + 4 * 8), 0.0006f);
}

TEST(ColumnLean, FifteenDegreesIsTheLimit) {
    struct Case {
        double dx, height;
        bool leans;
    };
    // tan 15 deg = 0.267949: 267949 mm over 1000 m is exactly the limit.
    for (const Case& c : {Case{267949, 1.0e6, false}, Case{267950, 1.0e6, true}, Case{937, 3500, false},
                          Case{938, 3500, true}, Case{-938, 3500, true}, Case{1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " over " << c.height);
        EXPECT_EQ(ColumnLeansOver15(c.dx, c.height), c.leans);
    }
}

TEST_F(LoadStageTest, ColumnsLeaningMoreThanFifteenDegreesAreReported) {
    for (int dx : {937, 938}) {
        SCOPED_TRACE(dx);
        SetUp();
        ASSERT_NO_THROW(LoadFloor(1, 1));
        // 938 / 3500 = 0.2680 > tan 15 deg = 0.26795; 937 / 3500 = 0.2677.
        kvtest::MoveNode(0, 0, dx, 0);
        UpdateFloor();
        SaveFloorFile(1);
        Fresh();
        ASSERT_TRUE(Run());
        // The column below the moved node and the one above it.
        EXPECT_EQ(Count(214), dx == 938 ? 2 : 0);
        if (dx == 938) {
            const auto codes = MessageCodes();
            const int at = static_cast<int>(std::find(codes.begin(), codes.end(), 214) - codes.begin()) + 1;
            // X frame on Y1, floor Z1, position X1.
            EXPECT_EQ(MsgList[at].Dir, 0);
            EXPECT_EQ(MsgList[at].Frame, 0);
            EXPECT_EQ(MsgList[at].Floor, 0);
            EXPECT_EQ(MsgList[at].Axis, 0);
        }
    }
}

TEST_F(LoadStageTest, NoGroundGirderIsReportedOnce) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(249), 0);
    ASSERT_NO_THROW(LoadFloor(0, 1));
    for (auto& column : NodeInfo)
        for (GridPoint& p : column) p[kNodeBeamX] = p[kNodeBeamY] = -1;
    nBeamInfo = -1;
    UpdateFloor();
    SaveFloorFile(0);
    Fresh();
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(249), 1);
}

// A floor with more spans than the span list holds loses the floor loads of
// the spans beyond it; the run says so once for that floor, as a model
// outside the scope, and says nothing for floors within the list.
TEST(LoadStageSpanList, FloorBeyondTheSpanListIsReportedOnce) {
    struct Case {
        int n;         // spans a direction on floor Z1
        bool reported; // Z1 has more than 201 spans
    };
    // A girder an interval needs more girder rows than the default capacity;
    // the capacity is process-wide, so the defaults come back afterwards.
    struct TCapacity {
        int32_t beams = nMaxBeam, columns = nMaxCol;
        ~TCapacity() {
            nMaxBeam = beams;
            nMaxCol = columns;
            BeamInfo.resize(static_cast<size_t>(beams) + 1);
            ColumnInfo.resize(static_cast<size_t>(columns) + 1);
            WorkBeam.resize(static_cast<size_t>(beams) + 1);
            WorkCol.resize(static_cast<size_t>(columns) + 1);
        }
    } restore;
    ASSERT_EQ(GrowCapacity(2 * 16 * 17 + 10, 17 * 17 + 10), kGrowOk);
    for (const Case& c : {Case{16, true}, Case{14, false}}) {
        SCOPED_TRACE(c.n);
        const std::vector<float> spans(c.n, 1000.0f);
        kvtest::BuildRegularBuilding(spans, spans, {0, 3500});
        // The roof Z2 keeps only every other girder along Y: spans two
        // intervals wide, half as many.
        ASSERT_NO_THROW(LoadFloor(1, 1));
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[kNodeColumn] = p[kNodeBeamX] = p[kNodeBeamY] = -1;
        nColumnInfo = -1;
        nBeamInfo = -1;
        for (int ix = 0; ix <= c.n; ++ix)
            for (int iy = 0; iy <= c.n; ++iy) {
                if (ix < c.n) kvtest::PlaceGirderX(ix, iy, 1, 0);
                if (iy < c.n && ix % 2 == 0) kvtest::PlaceGirderY(ix, iy, 1, 0);
            }
        UpdateFloor();
        ASSERT_EQ(nSpanOverflow, 0);
        SaveFloorFile(1);
        ASSERT_NO_THROW(LoadFloor(0, 1));
        nMsg = 0;

        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        // The story stiffness comes from the stress stage, which the doubles
        // do not run.
        struct TNoStress : TTheCalc {
            using TTheCalc::TTheCalc;
            bool UpdateELoad() override { return true; }
        } calc(sink, stages);
        calc.ReStart = 1;
        EXPECT_TRUE(calc.CalcPre());
        EXPECT_TRUE(sink.Has(QStringLiteral("'Z2'を計算中...")));
        std::vector<int> rows;
        for (int i = 1; i <= nMsg; ++i)
            if (MsgList[i].Code == kSpanOverflowCode) rows.push_back(i);
        if (!c.reported) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        const MsgEntry& m = MsgList[rows[0]];
        EXPECT_EQ(m.Dir, -1);
        EXPECT_EQ(m.Frame, -1);
        EXPECT_EQ(m.Floor, 0);
        EXPECT_EQ(m.Axis, -1);
        EXPECT_EQ(CheckMessageClass(m.Code), CheckClassOutOfScopeModel);
        QString text;
        CheckMessageText(rows[0], text);
        EXPECT_EQ(text, QString::fromUtf8("[適用範囲外] スパン数が1階あたりの上限（201）を超えています。"
                                          "超えたスパンの床荷重を無視します。 ( Z1階 )"));

        // The snow, wind and mat-foundation passes over the same floor add
        // nothing more.
        ASSERT_NO_THROW(LoadFloor(0, 1));
        calc.Load().TargetKai = 0;
        const int16_t before = nMsg;
        for (int pass : {kFloorPassSnowCase, kFloorPassWindCase, kFloorPassMatCase})
            calc.Load().FloorLoadPass().FloorPass(pass);
        EXPECT_EQ(nMsg, before);
    }
}

TEST_F(LoadStageTest, WeightsOfJoinedPointsMoveOnlyWithSameness) {
    // A node load of 100 (PLoad / 10 = 10 into W4) and a seismic weight of 1
    // on every node; point X2/Y1 is joined to X3/Y1 (code 2).
    ASSERT_NO_THROW(LoadFloor(1, 1));
    kvtest::AddNodeLoad(1, 0, QStringLiteral("P"), 100);
    SaveFloorFile(1);
    KaiJikuFlag[1][0] = 2;
    for (int sameness : {0, 1}) {
        SCOPED_TRACE(sameness);
        nOptB = static_cast<int16_t>(sameness);
        Fresh();
        Calc().Body["CalcOneFloor"] = [](kvtest::TRecordingCalc& c) {
            std::fill(c.Load().NodeELoadArray.begin() + 1, c.Load().NodeELoadArray.end(), 1.0f);
        };
        ASSERT_TRUE(Run());
        const QByteArray w4 = FileBytes(kNodeWorkFile);
        const QByteArray w20 = FileBytes(kW20NodeWeight);
        const int own = NodeNo(1, 1, 0), other = NodeNo(1, 2, 0);
        EXPECT_FLOAT_EQ(At<float>(w4, (own - 1) * 144 + 20), 10.0f);
        EXPECT_FLOAT_EQ(At<float>(w4, (other - 1) * 144 + 20), sameness ? 10.0f : 0.0f);
        EXPECT_FLOAT_EQ(At<float>(w20, (own - 1) * 4), 1.0f);
        EXPECT_FLOAT_EQ(At<float>(w20, (other - 1) * 4), sameness ? 2.0f : 1.0f);
    }
}

TEST_F(LoadStageTest, WorkFileLayouts) {
    Calc().Body["CalcOneFloor"] = [](kvtest::TRecordingCalc& c) {
        for (size_t n = 1; n < c.Load().NodeELoadArray.size(); ++n)
            c.Load().NodeELoadArray[n] = 0.5f * static_cast<float>(n);
    };
    ASSERT_TRUE(Run());
    // 4 X axes, 3 Y axes, 3 floors: 36 nodes.
    ASSERT_EQ(nW4Num, 36);
    const QByteArray w4 = FileBytes(kNodeWorkFile);
    ASSERT_EQ(w4.size(), 36 * 144);
    for (int k = 0; k <= 2; ++k)
        for (int ix = 0; ix <= 3; ++ix)
            for (int iy = 0; iy <= 2; ++iy) {
                const qint64 at = qint64(NodeNo(k, ix, iy) - 1) * 144;
                EXPECT_EQ(At<int16_t>(w4, at), k);
                EXPECT_EQ(At<int16_t>(w4, at + 2), ix);
                EXPECT_EQ(At<int16_t>(w4, at + 4), iy);
            }

    // W10: two halves of 2 x 4 x 3 x 3 = 72 records of 32 bytes.
    EXPECT_EQ(FileSize(kW10RigidZone), 4608);
    EXPECT_EQ(RigidZoneFileBytes(3, 2, 2), 4608);
    // X frame 1, floor 2, position 3: 1 x 4 x 3 x 32 + (2 x 4 + 3) x 32.
    EXPECT_EQ(RigidZoneOffset(3, 2, 2, 1, 2, 3, 0), 384 + 352);
    // Y frame on X3 (frame 5), floor 1, position 2, second half:
    // 72 x 32 + (5 - 3) x 3 x 3 x 32 + 3 x 4 x 3 x 32 + (1 x 3 + 2) x 32.
    EXPECT_EQ(RigidZoneOffset(3, 2, 2, 5, 1, 2, 1), 2304 + 576 + 1152 + 160);
    // The last record of the file ends at its end.
    EXPECT_EQ(RigidZoneOffset(3, 2, 2, 6, 2, 2, 1) + 32, 4608);

    // W20: 36 Singles, then 36 Integers; the columns stand under the nodes
    // of floors 1 and 2.
    const QByteArray w20 = FileBytes(kW20NodeWeight);
    ASSERT_EQ(w20.size(), 36 * 8);
    EXPECT_FLOAT_EQ(At<float>(w20, 0), 0.5f);
    EXPECT_EQ(At<int32_t>(w20, 36 * 4 + (NodeNo(0, 0, 0) - 1) * 4), 0);
    EXPECT_GT(At<int32_t>(w20, 36 * 4 + (NodeNo(1, 0, 0) - 1) * 4), 0);

    // The member-result loader takes W20 as the deduction from value 0.
    bRsltCalc = true;
    nModCalc = 0;
    nCurKai = 1;
    ASSERT_NO_THROW(LoadFloor(1, 1));
    LoadFloorRslt();
    for (int ix = 0; ix <= 3; ++ix)
        for (int iy = 0; iy <= 2; ++iy)
            EXPECT_FLOAT_EQ(NodeWork[ix][iy][17], NodeWork[ix][iy][0] - 0.5f * NodeNo(1, ix, iy));

    // W0 lives only during the stage.
    EXPECT_FALSE(QFile::exists(WorkFileName(kW0ColCmq)));
}

TEST(ColCmqRecord, HoldsTheMemberLoadIn136Bytes) {
    TColCmqRec r;
    r.Frame = 4;
    r.Pos = 2;
    r.Floor = 1;
    r.WLoad = 30;
    r.Used[5] = 3;
    r.Both[0] = 1;
    r.Data[24] = -7;
    kv::TBinaryFile f;
    f.CreateInMemory();
    r.Write(f);
    ASSERT_EQ(f.Bytes().size(), TColCmqRec::kBytes);
    EXPECT_EQ(At<int32_t>(f.Bytes(), 12), 30);
    EXPECT_EQ(At<uint8_t>(f.Bytes(), 29), 3);
    EXPECT_EQ(At<uint8_t>(f.Bytes(), 30), 1);
    EXPECT_EQ(At<int32_t>(f.Bytes(), 132), -7);
    kv::TBinaryFile g;
    g.OpenBytes(f.Bytes());
    TColCmqRec back;
    back.Read(g);
    EXPECT_EQ(back.Frame, 4);
    EXPECT_EQ(back.Data[24], -7);
    EXPECT_EQ(back.Used[5], 3);
}

TEST_F(LoadStageTest, NumbersOutsideTheirTablesEndTheRunAsAFileError) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"girder record", [] { BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber] = 999; }},
        {"column record", [] { ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColNumber] = 0; }},
        {"node number", [] { NodeInfo[1][1][kNodeNumber] = 5000; }},
        {"node load", [] { NodeInfo[1][1][kNodeLoad] = 150; }},
        {"girder row", [] { NodeInfo[1][1][kNodeBeamY] = 30000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(Run());
        ASSERT_NO_THROW(LoadFloor(1, 1));
        c.damage();
        SaveFloorFile(1);
        bRsltPre = true;
        nModPre = 0;
        Fresh();
        EXPECT_FALSE(Run(0));
        EXPECT_TRUE(Calc().bFatalErr);
        EXPECT_EQ(Calc().FileErrorName(), FloorFileName(1));
        EXPECT_FALSE(QFile::exists(WorkFileName(kW0ColCmq)));
        // The stage that failed has let go of its work.
        EXPECT_FALSE(Calc().Load().ColCmqFile.IsOpen() || Calc().Load().ZWallFile.IsOpen());
        EXPECT_TRUE(Calc().Load().NodeLoadArray.empty() && Calc().Load().TempLb.empty() &&
                    Calc().Load().ELoadName.isEmpty());
    }

    // A sameness code pointing past the grid edge.
    SetUp();
    ASSERT_TRUE(Run());
    KaiJikuFlag[0][0] = 1; // joined to X index -1
    nOptB = 1;
    bRsltPre = true;
    nModPre = 0;
    Fresh();
    EXPECT_FALSE(Run(0));
    EXPECT_TRUE(Calc().bFatalErr);
}

TEST_F(LoadStageTest, AWorkFileThatCannotBeWrittenStopsTheRun) {
    // W10 cannot be created where a folder of that name stands.
    ASSERT_TRUE(QDir().mkpath(WorkFileName(kW10RigidZone)));
    nCalcOpt = 4;
    Calc().CalcControl();
    EXPECT_TRUE(Calc().bFatalErr);
    EXPECT_FALSE(Calc().bDoneStr || Calc().bDoneMat || Calc().bDoneEx);
    EXPECT_TRUE(stages.Calls.empty());
    EXPECT_TRUE(sink.Has(kCalcInterrupted));
    EXPECT_TRUE(sink.Has(kCalcFileError));
    EXPECT_FALSE(sink.Has(QStringLiteral("に計算を終了しました")));
    EXPECT_FALSE(QFile::exists(WorkFileName(kW0ColCmq)));
}

TEST_F(LoadStageTest, CountersAndSummariesAreResetAtTheStart) {
    DesignOptA.fill(5);
    CalcCond.fill(5);
    CalcCond2.fill(5);
    KaiStory[1][kStoryAlpha] = 9.0f;
    KaiStory[1][kStoryTwinStiffX] = 9.0f;
    nZWall = 4;
    ASSERT_TRUE(Run());
    EXPECT_EQ(DesignOptA[kDesRCBeams], 0);
    EXPECT_EQ(DesignOptA[kDesColdTubes], 5); // set by the steel column design
    EXPECT_EQ(DesignOptA[kDesSRCWallRecords], 0);
    EXPECT_EQ(DesignOptA[kDesWindCase], 0); // no wind case
    EXPECT_EQ(CalcCond.back(), 0);
    EXPECT_EQ(std::bit_cast<float>(CalcCond2[0]), 999.0f);
    EXPECT_EQ(CalcCond2[59], 0);
    EXPECT_EQ(KaiStory[1][kStoryAlpha], 0.0f);
    EXPECT_EQ(KaiStory[1][kStoryTwinStiffX], 9.0f);
    EXPECT_EQ(nZWall, 0);
    // Snow not considered, no message of the floors otherwise.
    EXPECT_EQ(Count(234), 1);
}

// The sample document through the stage with every computation still empty.
TEST(LoadStageSample, SampleDocumentRunsThroughTheStage) {
    kvtest::FreshModel();
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    kvtest::TRecordingCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());

    std::vector<QString> lines;
    for (const kvtest::TLine& l : sink.Lines) {
        lines.push_back(l.Text);
        EXPECT_EQ(l.Image, kImageNone);
    }
    const std::vector<QString> expected = {
        QStringLiteral("建物のデータを構成しています。"),
        QStringLiteral("床の荷重を計算しています。"),
        QStringLiteral("'Z1'を計算中..."),
        QStringLiteral("'Z2'を計算中..."),
        QStringLiteral("'Z3'を計算中..."),
        QStringLiteral("部材の自重を計算しています。"),
        QStringLiteral("設計地震力を計算しています。"),
        QStringLiteral("部材の剛性を計算しています。"),
        QStringLiteral("節点重量を集計しています。"),
        // The sample's drift-angle rule needs the story stiffness.
        QStringLiteral("各階の剛性を計算しています。"),
    };
    ASSERT_EQ(GlobalOpt[kOptDriftMethod], 2);
    EXPECT_EQ(QStringList(lines.begin(), lines.end()).join('\n').toStdString(),
              QStringList(expected.begin(), expected.end()).join('\n').toStdString());
    EXPECT_EQ(sink.Turns, static_cast<int>(sink.Lines.size()));

    // Computations in the order of the stage: floors, then frames (7 X and Y
    // frames, X frames with the column weights), then the story steps.
    std::vector<std::string> order;
    for (const std::string& h : calc.Hooks)
        if (order.empty() || order.back() != h) order.push_back(h);
    const std::vector<std::string> head = {"CalcOneFloor", "CalcMainBeam3", "CalcColWeight", "CalcMainBeam3"};
    ASSERT_GE(order.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), order.begin()));
    EXPECT_EQ(std::count(calc.Hooks.begin(), calc.Hooks.end(), "CalcOneFloor"), 3);
    EXPECT_EQ(std::count(calc.Hooks.begin(), calc.Hooks.end(), "CalcMainBeam3"), 7);
    EXPECT_EQ(std::count(calc.Hooks.begin(), calc.Hooks.end(), "CalcColWeight"), 3);
    EXPECT_EQ(std::count(calc.Hooks.begin(), calc.Hooks.end(), "CalcAc"), 3);
    EXPECT_EQ(std::count(calc.Hooks.begin(), calc.Hooks.end(), "CalcColCmq"), 7);
    const auto pos = [&](const char* name) {
        return std::find(calc.Hooks.begin(), calc.Hooks.end(), name) - calc.Hooks.begin();
    };
    EXPECT_LT(pos("CalcMainBeam3"), pos("CheckKaidaka"));
    EXPECT_LT(pos("CheckKaidaka"), pos("CalcELoad"));
    EXPECT_LT(pos("WriteELoad"), pos("CalcCanti"));
    EXPECT_LT(pos("CalcZakutsu"), pos("CalcColCmq"));
    EXPECT_LT(pos("CalcColCmq"), pos("WriteAw"));
    EXPECT_LT(pos("WriteAw"), pos("UpdateELoad"));
    EXPECT_LT(pos("UpdateELoad"), pos("CalcWindLoad"));

    // W4 heads of floor Z2, W10 and W20 sizes of the 3 x 2 bay building.
    ASSERT_EQ(nW4Num, 36);
    const QByteArray w4 = FileBytes(kNodeWorkFile);
    const qint64 at = qint64(NodeNo(1, 3, 2) - 1) * 144;
    EXPECT_EQ(At<int16_t>(w4, at), 1);
    EXPECT_EQ(At<int16_t>(w4, at + 2), 3);
    EXPECT_EQ(At<int16_t>(w4, at + 4), 2);
    EXPECT_EQ(FileSize(kW10RigidZone), 4608);
    EXPECT_EQ(FileSize(kW20NodeWeight), 36 * 8);
    EXPECT_EQ(FileSize(kW19BeamLb), (nW2Num + 1) * 50);
    EXPECT_FALSE(QFile::exists(WorkFileName(kW0ColCmq)));
}

} // namespace

// A value that is no number never reaches the work files: the run stops as a
// write error that names the file and what the value belongs to.
TEST(LoadStageSample, ANonFiniteValueStopsTheRunBeforeItIsWritten) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        kvtest::FreshModel();
        kv::TBoxAnswerer boxes;
        ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
        for (int n : {int(kNodeWorkFile), int(kW5ELoad), int(kW6StoryArea)}) QFile::remove(WorkFileName(n));
        SpanLen[2][2] = bad; // a storey height
        nMsg = 0;
        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        TTheCalc calc(sink, stages);
        calc.ReStart = 1;
        EXPECT_FALSE(calc.CalcPre());
        EXPECT_TRUE(calc.bFatalErr);
        // No work file of the stage holds a value that is no number.
        auto noneBad = [](const QByteArray& bytes, qint64 from, qint64 step, qint64 head) {
            for (qint64 at = from; at + 4 <= bytes.size(); at += 4) {
                if (step > 0 && (at % step) < head) continue;
                float v;
                std::memcpy(&v, bytes.constData() + at, 4);
                if (!std::isfinite(v)) return false;
            }
            return true;
        };
        if (QFile::exists(WorkFileName(kNodeWorkFile))) {
            EXPECT_TRUE(noneBad(FileBytes(kNodeWorkFile), 0, 144, 20)) << "W4";
        }
        if (QFile::exists(WorkFileName(kW6StoryArea))) {
            EXPECT_TRUE(noneBad(FileBytes(kW6StoryArea), 0, 0, 0)) << "W6";
        }
        if (QFile::exists(WorkFileName(kW5ELoad))) {
            const QByteArray w5 = FileBytes(kW5ELoad);
            ASSERT_GE(w5.size(), 4);
            EXPECT_TRUE(noneBad(w5, ELoadTableOffset(JikuKaiNum[2], At<int32_t>(w5, 0)), 0, 0)) << "W5";
        }
        // The message of the stopped run names the file and the place.
        calc.ShowEndMessage();
        bool named = false;
        for (const kvtest::TLine& l : sink.Lines)
            if (l.Text.startsWith(kCalcFileError) && l.Text.contains(QStringLiteral(".W")) && l.Text.contains(QStringLiteral(" : ")))
                named = true;
        EXPECT_TRUE(named);
    }
}
