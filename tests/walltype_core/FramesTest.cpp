// The frames of the wall-type building: member numbering, the frame file and
// its scratch file, the frame checks (messages, cantilever tips, counts,
// height), the beam work file, loading back and the lookups.
#include "walltype/core/Frames.h"

#include "platform/BinaryFile.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

class WallFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE7"));
        for (int n : {kFramesFile, kBeamWorkFile, kFrameScratchFile}) QFile::remove(WorkFileName(n));
        FrameNo.fill(0);
    }

    // Clears the current floor's beams (the building stays).
    static void ClearBeams() {
        nBeamInfo = -1;
        for (int x = 0; x < kMaxAxis; ++x)
            for (int y = 0; y < kMaxAxis; ++y) NodeInfo[x][y][kNodeBeamX] = NodeInfo[x][y][kNodeBeamY] = -1;
    }

    // Writes every floor 0..JikuKaiNum[2] after perFloor(k) placed its beams.
    static void WriteFloors(const std::function<void(int)>& perFloor) {
        for (int k = 0; k <= JikuKaiNum[2]; ++k) {
            ClearBeams();
            perFloor(k);
            WriteFloorFile(k);
        }
    }

    // 2 x 2 axes 5000 mm apart, two floors, a closed rectangle of beams on
    // each floor with section G1.
    static void Box(TWallBuilding& b) {
        b.Axes({5000}, {5000}).Floors({"1F", "2F"});
        const int mark = b.Section(QStringLiteral("G1"));
        WriteFloors([&](int) {
            b.Beam(0, 0, 0, 1, mark);
            b.Beam(0, 1, 0, 1, mark);
            b.Beam(0, 0, 1, 1, mark);
            b.Beam(1, 0, 1, 1, mark);
        });
    }

    static void Build() {
        NumberMembers();
        MakeFrames();
    }

    static qint64 FileSize(int n) { return QFileInfo(WorkFileName(n)).size(); }
    static bool Exists(int n) { return QFileInfo::exists(WorkFileName(n)); }

    static QByteArray ReadAll(int n) {
        QFile f(WorkFileName(n));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    static void Truncate(int n, qint64 size) {
        QFile f(WorkFileName(n));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(size));
    }
};

TEST_F(WallFramesTest, BoxBuildsFourFramesAndRemovesTheScratchFile) {
    TWallBuilding b;
    Box(b);
    Build();
    EXPECT_EQ(nW2Num, 8);
    EXPECT_EQ(nMsg, 0);
    // ((nX + 1)(nF + 1) 20 + 20) 4 = 400 bytes a frame.
    EXPECT_EQ(FileSize(kFramesFile), 4 * 400);
    EXPECT_FALSE(Exists(kFrameScratchFile));
    EXPECT_EQ(FrameNo[0], 1);
    EXPECT_EQ(FrameNo[1], 2);
    EXPECT_EQ(FrameNo[2], 3);
    EXPECT_EQ(FrameNo[3], 4);
    EXPECT_EQ(WallName, QStringList{QStringLiteral("G1")});

    // The first Y-direction frame (on X1).
    ASSERT_EQ(LoadFrame(2), 3);
    EXPECT_TRUE(bFrameY);
    EXPECT_EQ(nFramePosMax, 1);
    const FrameNode& p00 = FrameData[0][0];
    EXPECT_EQ(p00[kFpCoord], 0);
    EXPECT_EQ(FrameData[1][0][kFpCoord], 5000);
    EXPECT_EQ(p00[kFpBeam], 0);
    EXPECT_EQ(FrameData[0][1][kFpBeam], 1); // position by position, then floor by floor
    EXPECT_EQ(FrameData[1][0][kFpBeam], -1);
    EXPECT_EQ(p00[kFpBeamLen], 1);
    EXPECT_EQ(p00[kFpSection], 0);
    EXPECT_EQ(p00[kFpBeamRow], 2);
    // Numbered on each floor +X before +Y at each point, x then y: floor 0
    // [0,0] +X 1, [0,0] +Y 2, [0,1] +X 3, [1,0] +Y 4; floor 1 from 5.
    EXPECT_EQ(p00[kFpBeamNo], 2);
    EXPECT_EQ(FrameData[0][1][kFpBeamNo], 6);
    // Ends meeting: the beam and the standing member (counted twice) below
    // the top floor; the beam alone on the top floor.
    EXPECT_EQ(p00[kFpEnds], 3);
    EXPECT_EQ(FrameData[1][0][kFpEnds], 3);
    EXPECT_EQ(FrameData[0][1][kFpEnds], 1);
    EXPECT_EQ(FrameData[1][1][kFpEnds], 1);
    // Members: one per point and one per beam.
    EXPECT_EQ(FrameInfo[kHeadMembers], 6);
    constexpr std::size_t kUnused = 1; // items 1, 2 and 11 to 19 stay -1
    EXPECT_EQ(FrameInfo[kUnused], -1);
    EXPECT_EQ(FrameInfo[kHeadFirstPos], 0);
    EXPECT_EQ(FrameInfo[kHeadLastPos], 1);
    EXPECT_EQ(FrameInfo[kHeadFirstFloor], 0);
    EXPECT_EQ(FrameInfo[kHeadLastFloor], 1);
    EXPECT_EQ(FrameInfo[kHeadWidth], 5000);
    EXPECT_EQ(FrameInfo[kHeadHeight], 3000);
    EXPECT_EQ(FrameInfo[kHeadLeft], 0);
    EXPECT_EQ(FrameInfo[kHeadTop], 0);
    for (int i = 11; i < 20; ++i) EXPECT_EQ(FrameInfo[i], -1) << i;

    // Positions of floor 0 for every frame.
    EXPECT_FLOAT_EQ(FramePosValue(0, 1, 0), 5000.f);
    EXPECT_FLOAT_EQ(FramePosValue(3, 1, 0), 5000.f);
    EXPECT_FLOAT_EQ(FramePosValue(3, 1, 2), 5000.f); // X of X2/Y2
    EXPECT_FLOAT_EQ(FramePosValue(3, 1, 3), 5000.f);
    EXPECT_FLOAT_EQ(FramePosValue(3, 1, 4), 5000.f);
    EXPECT_EQ(FramePos(3), 0);
}

TEST_F(WallFramesTest, AnAxisNamedStarGivesNoFrameAndTipsOnItsCrossings) {
    TWallBuilding b;
    Box(b);
    b.AxisName(1, 1, QStringLiteral("*"));
    Build();
    EXPECT_EQ(FrameNo[1], 0);
    EXPECT_EQ(FileSize(kFramesFile), 3 * 400);
    // LoadFrame of the missing frame reads nothing.
    FrameData[0][0][kFpCoord] = 4242;
    EXPECT_EQ(LoadFrame(1), 0);
    EXPECT_EQ(FrameData[0][0][kFpCoord], 4242);
    // The Y-direction frame on X1 ends at the tip Y2: its beam has a free
    // end at its end.
    ASSERT_EQ(LoadFrame(2), 2);
    EXPECT_EQ(FrameData[1][0][kFpNode], 1);
    EXPECT_EQ(FrameData[0][0][kFpCanti], 1);
    EXPECT_EQ(nMsg, 0);
    // A free-ended beam is no member of its own.
    EXPECT_EQ(FrameInfo[kHeadMembers], 4);
}

TEST_F(WallFramesTest, SupportMarksBelongToTheirOwnFrame) {
    // Supports set at both ends of the +X beam on Y1 and at the end of the
    // +Y beam on X1; the +Y beam on X2 has none.
    TWallBuilding b;
    b.Axes({5000}, {5000}).Floors({"1F", "2F"});
    const int mark = b.Section(QStringLiteral("G1"));
    WriteFloors([&](int) {
        const int x = b.Beam(0, 0, 0, 1, mark);
        BeamInfo[x][kBeamSupportStart] = BeamInfo[x][kBeamSupportEnd] = 1;
        const int y1 = b.Beam(0, 0, 1, 1, mark);
        BeamInfo[y1][kBeamSupportEnd] = 1;
        b.Beam(1, 0, 1, 1, mark);
    });
    Build();
    ASSERT_EQ(LoadFrame(0), 1);
    EXPECT_EQ(FrameData[0][0][kFpSupport], 1);
    EXPECT_EQ(FrameData[1][0][kFpSupport], 1);
    // The Y-direction frames carry only the supports of their own beams.
    ASSERT_EQ(LoadFrame(2), 3);
    EXPECT_EQ(FrameData[0][0][kFpSupport], 0);
    EXPECT_EQ(FrameData[1][0][kFpSupport], 1);
    ASSERT_EQ(LoadFrame(3), 4);
    EXPECT_EQ(FrameData[0][0][kFpSupport], 0);
    EXPECT_EQ(FrameData[1][0][kFpSupport], 0);
}

TEST_F(WallFramesTest, AFrameWithoutBeamsLoadsAsZero) {
    TWallBuilding b;
    b.Axes({5000}, {5000}).Floors({"1F", "2F"});
    const int mark = b.Section(QStringLiteral("G1"));
    WriteFloors([&](int) {
        b.Beam(0, 0, 0, 1, mark);
        b.Beam(0, 1, 0, 1, mark);
    });
    Build();
    EXPECT_EQ(FrameNo[2], 3);
    FrameData[0][0][kFpCoord] = 4242;
    EXPECT_EQ(LoadFrame(2), 0);
    EXPECT_EQ(FrameData[0][0][kFpCoord], 0); // the block was read
    EXPECT_EQ(LoadFrame(0), 1);
}

TEST_F(WallFramesTest, AFloorWithoutBeamListStopsWithMessage103) {
    TWallBuilding b;
    Box(b);
    // Floor 1 without a section list.
    LoadFloor(1);
    nBeamList = -1;
    BeamName.clear();
    ClearBeams();
    WriteFloorFile(1);
    NumberMembers();
    MakeFrames();
    ASSERT_EQ(nMsg, 1);
    EXPECT_EQ(MsgList[1][0], kMsgNoBeamList);
    EXPECT_EQ(MsgList[1][1], -1);
    EXPECT_FALSE(Exists(kFramesFile));
    EXPECT_FALSE(Exists(kFrameScratchFile));
}

TEST_F(WallFramesTest, CantileverTips) {
    // X1 - X2 (*) - X3 on one Y axis, one floor.
    TWallBuilding b;
    b.Axes({3000, 3000}, {4000}).Floors({"1F"});
    b.AxisName(0, 1, QStringLiteral("*"));
    const int mark = b.Section(QStringLiteral("G1"));
    struct TCase {
        const char* name;
        bool left, right;
        int messages, tipNode, leftCanti, tipCanti;
    } cases[] = {
        {"both sides", true, true, 1, 0, 0, 0},
        {"ending at the tip", true, false, 0, 1, 1, 0},
        {"starting at the tip", false, true, 0, 1, 0, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        nMsg = 0;
        WriteFloors([&](int) {
            if (c.left) b.Beam(0, 0, 0, 1, mark);
            if (c.right) b.Beam(1, 0, 0, 1, mark);
        });
        Build();
        EXPECT_EQ(nMsg, c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(MsgList[1], (std::array<int32_t, 5>{kMsgTipJoint, 0, 0, 0, 1}));
        }
        LoadFrame(0);
        EXPECT_EQ(FrameData[1][0][kFpNode], c.tipNode);
        EXPECT_EQ(FrameData[0][0][kFpCanti], c.leftCanti);
        EXPECT_EQ(FrameData[1][0][kFpCanti], c.tipCanti);
    }
}

TEST_F(WallFramesTest, TooManyBeamsInAFrameStopsItsNumbering) {
    TWallBuilding b;
    b.Axes({5000}, {5000}).Floors({"1F", "2F", "3F"});
    const int mark = b.Section(QStringLiteral("G1"));
    WriteFloors([&](int) { b.Beam(0, 0, 0, 1, mark); });
    nMaxBeam = 1;
    BeamInfo.resize(2);
    BeamWork.assign(2, WorkForBeam{});
    Build();
    ASSERT_EQ(nMsg, 1);
    EXPECT_EQ(MsgList[1], (std::array<int32_t, 5>{kMsgTooManyBeams, 0, 0, 2, 0}));
    MakeBeamWorkFile();
    ASSERT_EQ(LoadFrame(0), 1);
    EXPECT_EQ(FrameData[0][0][kFpBeam], 0);
    EXPECT_EQ(FrameData[0][1][kFpBeam], 1);
    EXPECT_EQ(FrameData[0][2][kFpBeam], 0); // left as it was
    LoadFrameRslt();
    EXPECT_EQ(BeamWork.size(), 2u);
}

TEST_F(WallFramesTest, BeamWorkFile) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F"});
    const int mark = b.Section(QStringLiteral("G1"));
    for (int i = 0; i < 45; ++i) BeamList[0][i] = static_cast<int16_t>(1000 + i);
    WriteFloors([&](int) {
        const int r = b.Beam(0, 0, 0, 1, mark);
        for (int i = 2; i < 45; ++i) BeamInfo[r][i] = static_cast<int16_t>(i);
        BeamInfo[r][kBeamWallBar] = -5;
        NodeInfo[1][0][kNodeLevel] = 300;
    });
    NumberMembers();
    MakeBeamWorkFile();
    const QByteArray bytes = ReadAll(kBeamWorkFile);
    ASSERT_EQ(bytes.size(), 68);
    auto word = [&](int byte) {
        int16_t v;
        std::memcpy(&v, bytes.constData() + byte, 2);
        return static_cast<int>(v);
    };
    auto single = [&](int byte) {
        float v;
        std::memcpy(&v, bytes.constData() + byte, 4);
        return v;
    };
    EXPECT_EQ(word(0), 1002);
    EXPECT_EQ(word(2), 1003);
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(word(2 * i), i) << i;
    for (int i = 11; i <= 15; ++i) EXPECT_EQ(word(2 * i), 0) << i;
    for (int i = 16; i <= 19; ++i) EXPECT_EQ(word(2 * i), i) << i;
    EXPECT_EQ(word(40), 24);
    EXPECT_EQ(word(42), 25);
    EXPECT_EQ(word(44), 23);
    EXPECT_EQ(word(46), 0);
    EXPECT_EQ(word(48), 0);
    EXPECT_EQ(word(50), 32);
    EXPECT_EQ(word(52), 0); // item 30 negative
    EXPECT_EQ(word(54), 1022);
    EXPECT_EQ(word(56), 1043);
    EXPECT_EQ(word(58), 1044);
    EXPECT_NEAR(single(60), 0.05993f, 1e-5f); // atan(300 / 5000)
    EXPECT_EQ(single(64), 0.0f);

    // Loaded back for the frame.
    MakeFrames();
    ASSERT_EQ(LoadFrame(0), 1);
    LoadFrameRslt();
    EXPECT_EQ(BeamWork[0].Data[0], 1002);
    EXPECT_NEAR(BeamWork[0].Rslt[0], 0.05993f, 1e-5f);
}

TEST_F(WallFramesTest, BeamWorkFileWithoutBeamsHoldsOneZeroRecord) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F"});
    b.Section(QStringLiteral("G1"));
    WriteFloors([](int) {});
    NumberMembers();
    MakeBeamWorkFile();
    EXPECT_EQ(ReadAll(kBeamWorkFile), QByteArray(68, '\0'));
}

TEST_F(WallFramesTest, ABeamWithoutSectionEntryGetsEmptySectionItems) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F"});
    b.Section(QStringLiteral("G1"));
    for (int i = 0; i < 45; ++i) BeamList[0][i] = 77;
    WriteFloors([&](int) { b.Beam(0, 0, 0, 1, -1); });
    Build();
    MakeBeamWorkFile();
    const QByteArray bytes = ReadAll(kBeamWorkFile);
    ASSERT_EQ(bytes.size(), 68);
    for (int byte : {0, 2, 54, 56, 58}) EXPECT_EQ(bytes[byte], 0) << byte;
    LoadFrame(0);
    EXPECT_EQ(WallName.value(FrameData[0][0][kFpSection], QStringLiteral("?")), QString());
}

TEST_F(WallFramesTest, FrameHeight) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F", "2F"});
    struct TCase {
        int lowOffset, topOffset, height, top10;
    } cases[] = {{0, 0, 3075, 0}, {-200, 0, 3275, 0}, {0, 120, 3195, 120}, {50, 0, 3075, 0}};
    for (const TCase& c : cases) {
        KaiLevel = {};
        KaiLevel[0] = 600;
        KaiLevel[1] = 450;
        SpanLen[kStoreyHeightBase] = 3000;
        for (int p = 0; p < 2; ++p)
            for (int j = 0; j < 2; ++j) {
                FrameNode& n = FrameData[p][j];
                n.fill(0);
                n[kFpBeam] = -1;
                n[kFpRel] = -1;
                n[kFpCoord] = p * 5000;
            }
        FrameData[1][0][kFpLevel] = c.lowOffset;
        FrameData[0][1][kFpLevel] = c.topOffset;
        CheckFrame(0, 0);
        EXPECT_EQ(FrameInfo[kHeadHeight], c.height) << c.lowOffset << " " << c.topOffset;
        EXPECT_EQ(FrameInfo[kHeadTop], c.top10);
    }
}

TEST_F(WallFramesTest, ShortFilesLeaveTheLoadedFrameAndRecords) {
    TWallBuilding b;
    Box(b);
    Build();
    MakeBeamWorkFile();
    ASSERT_EQ(LoadFrame(0), 1);
    const auto before = FrameData;
    const auto info = FrameInfo;
    Truncate(kFramesFile, 3 * 400 + 100);
    EXPECT_THROW(LoadFrame(3), kv::EInOutError);
    EXPECT_EQ(FrameData, before);
    EXPECT_EQ(FrameInfo, info);

    BeamWork[0].Data[0] = 99;
    Truncate(kBeamWorkFile, 68);
    // Frame 0's beams are records 1 and 5: record 5 lies beyond the file.
    EXPECT_THROW(LoadFrameRslt(), kv::EInOutError);
    EXPECT_EQ(BeamWork[0].Data[0], 99);

    // Items beyond BeamWork or nW2Num read nothing.
    FrameData[0][0][kFpBeam] = nMaxBeam + 5;
    FrameData[0][1][kFpBeamNo] = nW2Num + 1;
    LoadFrameRslt();
    EXPECT_EQ(BeamWork[0].Data[0], 99);
}

TEST_F(WallFramesTest, LookupsOnTheLoadedFrame) {
    TWallBuilding b;
    b.Axes({5000}, {5000}).Floors({"1F", "2F"});
    const int mark = b.Section(QStringLiteral("G1"));
    WriteFloors([&](int k) {
        b.Beam(0, 0, 0, 1, mark);
        NodeInfo[0][0][kNodeLevel] = 0;
        NodeInfo[1][0][kNodeLevel] = static_cast<int16_t>(k == 0 ? 300 : 0);
    });
    Build();
    ASSERT_EQ(LoadFrame(0), 1);
    EXPECT_EQ(FindFramePos(0, 99999), nFramePosMax);
    EXPECT_EQ(FindFramePos(0, 5000.5f), 1);
    EXPECT_EQ(FindFramePos(0, 1), 0);
    EXPECT_EQ(FindFramePos(0, 2500), 0);
    EXPECT_FLOAT_EQ(FrameInterp(0, 2500), 150);
    EXPECT_FLOAT_EQ(FrameInterp(0, 5000), 300);
    EXPECT_FLOAT_EQ(FrameInterp(0, -10), 0);
    EXPECT_FLOAT_EQ(FrameInterp(0, 6000), 0);
    EXPECT_EQ(FindFrameMember(0, 0, false), 0);
    EXPECT_EQ(FindFrameMember(0, 2500, true), 0);
    EXPECT_EQ(FindFrameMember(0, 5000, false), -1);
    // Storey of floor 0: 3000 - 0 + 0 at X1, 3000 - 300 + 0 at X2.
    EXPECT_FLOAT_EQ(FrameMeanLevel(0, 2500), 2850);
    EXPECT_FLOAT_EQ(FrameMeanLevel(0, 0), 3000);
    EXPECT_FLOAT_EQ(FrameMeanLevel(0, 9000), 3000);
    EXPECT_EQ(FindFrameAxis(0, 0, 5001), 1);
    EXPECT_EQ(FindFrameAxis(0, 0, 7000), 1);

    // Two segments: [0, 2000] kind 1, [2000, 5000] kind 2.
    FrameSeg[0][0] = {2, 2000, 1, 0, 11, 0, 21, 3000, 2, 0, 12, 0, 22};
    EXPECT_EQ(GetFrameSeg(0, 0, 2, 4), 12);
    EXPECT_EQ(GetFrameSeg(0, 0, 3, 4), 0);
    EXPECT_EQ(FindFrameSegId(0, 0, -1, 1), 11);
    EXPECT_EQ(FindFrameSegId(0, 0, -1.5f, 1), 0);
    EXPECT_EQ(FindFrameSegId(0, 0, 2001, 1), 11);
    EXPECT_EQ(FindFrameSegId(0, 0, 2001, 2), 22);
    EXPECT_EQ(FindFrameSegId(0, 0, 5001, 2), 22);
    EXPECT_EQ(FindFrameSegId(0, 0, 5002, 2), 0);
    EXPECT_FLOAT_EQ(FrameSegOffset(0, 0, 2001), 2001);
    EXPECT_FLOAT_EQ(FrameSegOffset(0, 0, 2500), 500);
    EXPECT_FLOAT_EQ(FrameSegOffset(0, 0, 6000), 0);
    FrameSeg[0][0].clear();
}

TEST_F(WallFramesTest, PointsUnderABeamLieOnItsLine) {
    // X1 - X2 - X3, the point on X2 without a node under a beam X1 - X3
    // whose end is moved 300 mm in Y.
    TWallBuilding b;
    b.Axes({5000, 5000}, {4000}).Floors({"1F"});
    const int mark = b.Section(QStringLiteral("G1"));
    WriteFloors([&](int) {
        b.Beam(0, 0, 0, 2, mark);
        NodeInfo[1][0][kNodeState] = -1;
        b.Move(2, 0, 0, 300);
    });
    Build();
    ASSERT_EQ(LoadFrame(0), 1);
    // sqrt(5000^2 + 150^2) = 5002.25 to each step, rounded.
    EXPECT_EQ(FrameData[1][0][kFpCoord], 5002);
    EXPECT_EQ(FrameData[2][0][kFpCoord], 10004);
    EXPECT_EQ(FrameData[0][0][kFpBeamLen], 2);
    // The plan angles come from the grid positions themselves.
    EXPECT_FLOAT_EQ(FramePosValue(0, 1, 1), 0.f);
    EXPECT_NEAR(FramePosValue(0, 2, 1), 0.05993f, 1e-5f);
    EXPECT_FLOAT_EQ(FramePosValue(0, 2, 3), 300.f);
    EXPECT_FLOAT_EQ(FramePosValue(0, 2, 4), 10004.f);
}

TEST_F(WallFramesTest, AFloorThatCannotBeReadKeepsTheLastFrameFile) {
    TWallBuilding b;
    Box(b);
    Build();
    const QByteArray before = ReadAll(kFramesFile);
    QFile floor(FloorFileName(1));
    ASSERT_TRUE(floor.open(QIODevice::ReadWrite));
    ASSERT_TRUE(floor.resize(40));
    floor.close();
    EXPECT_THROW(MakeFrames(), kv::EInOutError);
    EXPECT_EQ(ReadAll(kFramesFile), before);
    EXPECT_FALSE(Exists(kFrameScratchFile));
}

TEST_F(WallFramesTest, SectionIndexAndMaxReal) {
    WallName = {QStringLiteral("G1")};
    EXPECT_EQ(GetSectionIndex(QStringLiteral("G1")), 0);
    EXPECT_EQ(GetSectionIndex(QStringLiteral("G2")), 1);
    EXPECT_EQ(WallName.size(), 2);
    EXPECT_FLOAT_EQ(MaxReal(1.5f, -2), 1.5f);
    EXPECT_FLOAT_EQ(MaxReal(-3, 2), 2);
}

} // namespace
