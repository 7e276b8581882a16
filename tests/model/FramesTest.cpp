// Member numbering, plane frames (W1), frame checks and messages, LoadFrame
// and the member work files W2 to W4.
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>
#include <cstring>

using namespace kv6;

namespace {

qint64 FileSize(const QString& path) {
    return QFileInfo(path).size();
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int16_t Int16At(const QByteArray& b, qint64 pos) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[pos]) | (static_cast<uint8_t>(b[pos + 1]) << 8));
}

// Index of the Y frame on X axis ix.
int YFrame(int ix) {
    return JikuKaiNum[1] + 1 + ix;
}

// Messages of the list as (code, dir, frame, floor, axis).
std::vector<std::array<int, 5>> Messages() {
    std::vector<std::array<int, 5>> m;
    for (int i = 1; i <= nMsg; ++i)
        m.push_back({MsgList[i].Code, MsgList[i].Dir, MsgList[i].Frame, MsgList[i].Floor, MsgList[i].Axis});
    return m;
}

class FramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        savedMaxBeam = nMaxBeam;
        savedMaxCol = nMaxCol;
    }
    void TearDown() override {
        nMaxBeam = savedMaxBeam;
        nMaxCol = savedMaxCol;
    }
    // Numbering and frames, as the preparation of a calculation runs them.
    void Prepare() {
        NumberMembers();
        MakeFrames();
    }
    int32_t savedMaxBeam = 0, savedMaxCol = 0;
};

} // namespace

TEST_F(FramesTest, ResetBuildingHasFourEmptyFrames) {
    Prepare();
    EXPECT_EQ(FileSize(WorkFileName(1)), 4 * 240);
    EXPECT_FALSE(QFile::exists(WorkFileName(99)));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(FrameNo[i], i + 1);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(LoadFrame(i), i + 1);
        EXPECT_EQ(nStrStat, i < 2 ? 0 : 1);
        EXPECT_EQ(nStepNum, 1);
        std::array<int32_t, 20> expected;
        expected.fill(-1);
        expected[0] = 0;
        expected[7] = 0;
        expected[8] = 0;
        expected[9] = 999;
        expected[10] = 0;
        EXPECT_EQ(FrameSummary, expected) << "frame " << i;
    }
    EXPECT_EQ(nMsg, 0);
}

TEST_F(FramesTest, XPositionsAreRoundedAndYPositionsCut) {
    kvtest::SetSpans({1000.6f}, {1000.6f});
    kvtest::SaveFloor(0);
    Prepare();
    ASSERT_EQ(LoadFrame(0), 1);
    EXPECT_EQ(FrameData[0][0][kFramePos], 0);
    EXPECT_EQ(FrameData[1][0][kFramePos], 1001);
    ASSERT_EQ(LoadFrame(YFrame(0)), 3);
    EXPECT_EQ(FrameData[1][0][kFramePos], 1000);
}

TEST_F(FramesTest, PointsWithoutNodeAreSpreadBackFromTheNextNode) {
    kvtest::SetSpans({100, 300, 300, 300}, {5000});
    for (int ix = 1; ix <= 3; ++ix) NodeInfo[ix][0][kNodeState] = -1;
    kvtest::SaveFloor(0);
    Prepare();
    ASSERT_GT(LoadFrame(0), 0);
    const int expected[] = {0, 250, 500, 750, 1000};
    for (int p = 0; p <= 4; ++p) EXPECT_EQ(FrameData[p][0][kFramePos], expected[p]) << p;
}

TEST_F(FramesTest, NodeNumbersRunXOuterYInner) {
    kvtest::BuildRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500});
    NumberMembers();
    EXPECT_EQ(nW4Num, 2 * 4 * 3);
    EXPECT_EQ(nW3Num, 12);          // the top floor's columns get no number
    EXPECT_EQ(nW2Num, 2 * (9 + 8)); // 3 x 3 X girders and 4 x 2 Y girders a floor
    LoadFloor(0, 1);
    const int ny = JikuKaiNum[1];
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(NodeInfo[(n - 1) / (ny + 1)][(n - 1) % (ny + 1)][kNodeNumber], n);
    // The first point's X and then Y girder, then its column.
    EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber], 1);
    EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamY]][kBeamNumber], 2);
    EXPECT_EQ(ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColNumber], 1);
    // A point on the last Y axis numbers its X girder only.
    EXPECT_EQ(BeamInfo[NodeInfo[0][1][kNodeBeamY]][kBeamNumber], 4);
    EXPECT_EQ(BeamInfo[NodeInfo[0][2][kNodeBeamX]][kBeamNumber], 5);
    EXPECT_EQ(BeamInfo[NodeInfo[1][0][kNodeBeamX]][kBeamNumber], 6);
    LoadFloor(1, 1);
    EXPECT_EQ(NodeInfo[0][0][kNodeNumber], 13);
}

TEST_F(FramesTest, RegularFrameSummaryAndLinks) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500});
    KaiLevel[0] = 600;
    KaiLevel[1] = 800;
    LoadFloor(0, 1);
    NodeInfo[0][0][kNodeContinuityX] = 1; // the girder of (1, 0) continues that of (0, 0)
    NodeInfo[1][0][kNodeContinuityX] = 1;
    kvtest::SaveFloor(0);
    Prepare();
    ASSERT_EQ(LoadFrame(0), 1);
    EXPECT_EQ(FrameSummary[0], 3 + 4);
    EXPECT_EQ(FrameSummary[3], 0);
    EXPECT_EQ(FrameSummary[4], 2);
    EXPECT_EQ(FrameSummary[5], 0);
    EXPECT_EQ(FrameSummary[6], 1);
    EXPECT_EQ(FrameSummary[7], 12000);
    EXPECT_EQ(FrameSummary[8], 3500 + 300 - 400);
    EXPECT_EQ(FrameSummary[9], 0);
    EXPECT_EQ(FrameSummary[10], 0);
    // Frame-local indices: columns 0..2, girders position by position.
    EXPECT_EQ(FrameData[0][0][kFrameColumn], 0);
    EXPECT_EQ(FrameData[2][0][kFrameColumn], 2);
    EXPECT_EQ(FrameData[0][0][kFrameColumnLen], 1);
    EXPECT_EQ(FrameData[0][0][kFrameBeam], 0);
    EXPECT_EQ(FrameData[0][1][kFrameBeam], 1);
    EXPECT_EQ(FrameData[1][0][kFrameBeam], 2);
    EXPECT_EQ(FrameData[1][0][kFrameEnds], 3);
    EXPECT_EQ(FrameData[1][1][kFrameEnds], 3);
    EXPECT_EQ(FrameData[2][1][kFrameEnds], 2);
    // The continuous run starts at position 0 and takes both girders.
    EXPECT_EQ(FrameData[0][0][kFrameContinuity], 0);
    EXPECT_EQ(FrameData[0][0][kFrameRun], 2);
    EXPECT_EQ(FrameData[1][0][kFrameContinuity], 1);
    EXPECT_EQ(FrameData[0][1][kFrameRun], 1);
    // Sections of the frames in WallName.
    EXPECT_EQ(WallName, (QStringList{QStringLiteral("C1"), QStringLiteral("G1")}));
    EXPECT_EQ(FrameData[0][0][kFrameBeamName], 1);
    EXPECT_EQ(FrameData[0][0][kFrameColumnName], 0);
    EXPECT_EQ(nMsg, 0);
}

TEST_F(FramesTest, ColumnOnTheTopFloorIsReported) {
    kvtest::SetSpans({6000, 6000}, {5000});
    kvtest::PlaceColumn(2, 1, kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600));
    kvtest::SaveFloor(0);
    Prepare();
    EXPECT_EQ(Messages(), (std::vector<std::array<int, 5>>{{101, 0, 1, 0, 2}}));
    ASSERT_GT(LoadFrame(1), 0);
    EXPECT_EQ(FrameData[2][0][kFrameColumn], -1);
    EXPECT_EQ(FrameData[2][0][kFrameColumnRow], 0) << "the column row is kept";
}

TEST_F(FramesTest, ColumnWithoutNodeAboveAndColumnThroughAMissingNode) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    LoadFloor(1, 1);
    NodeInfo[1][0][kNodeState] = -1; // floor 1 has no node at (1, 0)
    kvtest::SaveFloor(1);
    Prepare();
    EXPECT_TRUE(Messages().empty());
    ASSERT_GT(LoadFrame(0), 0);
    EXPECT_EQ(FrameData[1][0][kFrameColumnLen], 2) << "the column of floor 0 reaches floor 2";
    EXPECT_EQ(FrameData[1][1][kFramePos], FrameData[1][0][kFramePos])
        << "position taken from the floor below";

    // Without a node on floor 2 either, the column has no top: reported in
    // the X frame only (floor 1 has no node there, so no column of its own).
    LoadFloor(2, 1);
    NodeInfo[1][0][kNodeState] = -1;
    kvtest::SaveFloor(2);
    nMsg = 0;
    Prepare();
    EXPECT_EQ(Messages(), (std::vector<std::array<int, 5>>{{102, 0, 0, 0, 1}}));
    ASSERT_GT(LoadFrame(0), 0);
    EXPECT_EQ(FrameData[1][0][kFrameColumn], -1);
    ASSERT_GT(LoadFrame(YFrame(1)), 0);
    EXPECT_EQ(FrameData[0][0][kFrameColumn], -1);
}

TEST_F(FramesTest, FrameCapacitiesOfColumnsAndGirders) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500});
    // Two girders a floor, two floors: four in the X frame; three columns.
    nMaxBeam = 3;
    nMaxCol = 2;
    Prepare();
    EXPECT_TRUE(Messages().empty()) << "exactly nMaxBeam + 1 girders and nMaxCol + 1 columns";
    nMaxBeam = 2;
    nMaxCol = 1;
    nMsg = 0;
    Prepare();
    const auto m = Messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0], (std::array<int, 5>{103, 0, 0, 0, 2}));
    // Girders are numbered position by position, floor by floor within one.
    EXPECT_EQ(m[1], (std::array<int, 5>{104, 0, 0, 1, 1}));
    EXPECT_EQ(FileSize(WorkFileName(1)), 2 * (3 * 2 * 80 + 80) + 3 * (2 * 2 * 80 + 80)) << "still written";
}

TEST_F(FramesTest, CantileverTipNodes) {
    kvtest::SetSpans({6000, 2000, 2000}, {5000});
    kvtest::SetAxisName(0, 2, QStringLiteral("*"));
    const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::PlaceGirderX(1, 0, 1, g); // ends at the tip
    kvtest::PlaceGirderX(2, 0, 1, g); // starts there
    kvtest::PlaceGirderX(1, 1, 1, g); // ends at the tip only
    kvtest::SaveFloor(0);
    Prepare();
    EXPECT_EQ(Messages(), (std::vector<std::array<int, 5>>{{105, 0, 0, 0, 2}}));
    ASSERT_GT(LoadFrame(0), 0);
    EXPECT_EQ(FrameData[2][0][kFrameNodeState], 0);
    ASSERT_GT(LoadFrame(1), 0);
    EXPECT_EQ(FrameData[2][0][kFrameNodeState], 1);
    EXPECT_EQ(FrameData[1][0][kFrameCanti], 1);
    EXPECT_EQ(FrameSummary[0], 0) << "a cantilever is no member of the count";
    EXPECT_EQ(FrameSummary[4], 1);
    EXPECT_EQ(LoadFrame(YFrame(2)), 0) << "no Y frame on the tip axis";
}

TEST_F(FramesTest, LoadFrameOfATipAxisReadsNothing) {
    kvtest::SetSpans({6000, 6000}, {5000, 2000});
    kvtest::SetAxisName(1, 2, QStringLiteral("*"));
    kvtest::SaveFloor(0);
    Prepare();
    EXPECT_EQ(FrameNo[2], 0);
    EXPECT_EQ(FileSize(WorkFileName(1)), 2 * (3 * 80 + 80) + 3 * (3 * 80 + 80));
    FrameData[0][0][kFramePos] = 4711;
    nStrStat = 1;
    nStepNum = 0;
    EXPECT_EQ(LoadFrame(2), 0);
    EXPECT_EQ(nStrStat, 0);
    EXPECT_EQ(nStepNum, 2);
    EXPECT_EQ(FrameData[0][0][kFramePos], 4711);
    EXPECT_EQ(LoadFrame(YFrame(2)), 5);
    EXPECT_EQ(nStrStat, 1);
    EXPECT_EQ(nStepNum, 2);
}

TEST_F(FramesTest, WorkFilesOfABuildingWithoutMembers) {
    Prepare();
    MakeBeamWorkFile();
    MakeColWorkFile();
    MakeNodeWorkFile();
    EXPECT_EQ(FileBytes(WorkFileName(2)), QByteArray(332, '\0'));
    EXPECT_EQ(FileBytes(WorkFileName(3)), QByteArray(376, '\0'));
    EXPECT_EQ(FileSize(WorkFileName(4)), 4 * 144);
}

TEST_F(FramesTest, WorkFileDataParts) {
    kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500});
    LoadFloor(0, 1);
    const int deep = kvtest::AddBeamSection(QStringLiteral("G2"), 1, 9000, 0); // steel, 900 mm
    BeamInfo[NodeInfo[0][0][kNodeBeamY]][kBeamSection] = static_cast<int16_t>(deep);
    kvtest::SetWall(NodeInfo[0][0][kNodeBeamX], 6, 150);
    BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamWallOpen] = 4;
    BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamFromAxis] = 1;
    kvtest::SetBrace(NodeInfo[0][1][kNodeBeamX], 2);
    BeamInfo[NodeInfo[0][1][kNodeBeamX]][kBeamBraceArea] = 77;
    ColumnInfo[NodeInfo[1][1][kNodeColumn]][kColLoad] = 3;
    ColumnInfo[NodeInfo[1][1][kNodeColumn]][kColLoadDir] = 2;
    ColumnInfo[NodeInfo[1][1][kNodeColumn]][kColAngle] = 4500;
    // The last column stands where no girder meets it.
    for (int dir = 1; dir <= 2; ++dir) NodeInfo[1][1][dir] = -1;
    NodeInfo[1][0][kNodeBeamY] = -1;
    NodeInfo[0][1][kNodeBeamX] = -1;
    kvtest::SaveFloor(0);
    NumberMembers();
    MakeBeamWorkFile();
    MakeColWorkFile();
    const QByteArray w2 = FileBytes(WorkFileName(2));
    ASSERT_EQ(w2.size(), nW2Num * 332);
    // Girder 1: X girder of (0, 0) with the multi-opening wall.
    EXPECT_EQ(Int16At(w2, 0), 0);
    EXPECT_EQ(Int16At(w2, 2), 700);
    EXPECT_EQ(Int16At(w2, 4), 6);
    EXPECT_EQ(Int16At(w2, 6), 150);
    EXPECT_EQ(Int16At(w2, 2 * 16), 4);
    EXPECT_EQ(Int16At(w2, 2 * 25), 1);
    // Girder 2: the steel Y girder of (0, 0).
    EXPECT_EQ(Int16At(w2, 332), 1);
    EXPECT_EQ(Int16At(w2, 332 + 2), 900);
    const QByteArray w3 = FileBytes(WorkFileName(3));
    ASSERT_EQ(w3.size(), 4 * 376);
    EXPECT_EQ(Int16At(w3, 2 * 1), 600);
    EXPECT_EQ(Int16At(w3, 2 * 2), 600);
    EXPECT_EQ(Int16At(w3, 2 * 3), 900) << "the deepest girder at (0, 0)";
    EXPECT_EQ(Int16At(w3, 2 * 6), -1);
    const qint64 last = 3 * 376;
    EXPECT_EQ(Int16At(w3, last + 2 * 3), 0) << "no girder meets the column at (1, 1)";
    EXPECT_EQ(Int16At(w3, last + 2 * 6), 2);
    EXPECT_EQ(Int16At(w3, last + 2 * 7), 4500);
}

TEST_F(FramesTest, SamenessPointsAndNodeOffsets) {
    kvtest::SetSpans({5000, 10, 5000}, {5000});
    const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::PlaceGirderX(1, 0, 1, g); // between the two sameness points
    kvtest::PlaceGirderX(2, 0, 1, g);
    kvtest::SetSameness(1, 0, 2);
    kvtest::SetSameness(2, 0, 1);
    NodeInfo[1][0][kNodeLevel] = 150;
    kvtest::SaveFloor(0);
    Prepare();
    ASSERT_EQ(LoadFrame(0), 1);
    EXPECT_EQ(FrameData[1][0][kFramePos], 5000);
    EXPECT_EQ(FrameData[2][0][kFramePos], 5010);
    EXPECT_EQ(FrameData[3][0][kFramePos], 10010);
    EXPECT_EQ(FrameData[1][0][kFrameBeam], -1) << "no member between sameness points";
    EXPECT_EQ(FrameData[0][0][kFrameBeam], 0);
    EXPECT_EQ(FrameData[2][0][kFrameBeam], 1);
    // Each sameness point names its partner and takes the partner's offset.
    LoadFloor(0, 1);
    EXPECT_EQ(FrameData[1][0][kFramePartner], NodeInfo[2][0][kNodeNumber]);
    EXPECT_EQ(FrameData[2][0][kFramePartner], NodeInfo[1][0][kNodeNumber]);
    EXPECT_EQ(FrameData[2][0][kFrameLevel], 150);
    EXPECT_EQ(FrameData[1][0][kFrameLevel], 0);
    EXPECT_EQ(FrameData[0][0][kFramePartner], 0);
    // One floor of girders: the height is the largest offset only.
    EXPECT_EQ(FrameSummary[0], 2);
    EXPECT_EQ(FrameSummary[8], 150);
    EXPECT_EQ(FrameSummary[10], 150);
    EXPECT_EQ(FrameSummary[5], 0);
    EXPECT_EQ(FrameSummary[6], 0);
}

TEST_F(FramesTest, FrameSizesInW1FollowTheGrid) {
    kvtest::BuildRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500, 3500});
    Prepare();
    // Three X frames of 4 positions, four Y frames of 3 positions, 3 floors.
    EXPECT_EQ(FileSize(WorkFileName(1)), 3 * (4 * 3 * 80 + 80) + 4 * (3 * 3 * 80 + 80));
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(LoadFrame(i), i + 1);
        EXPECT_EQ(FrameData[0][0][kFrameNodeNumber], i < 3 ? 1 + i : 1 + 3 * (i - 3))
            << "first node of frame " << i;
    }
}

// Lengths in positions or floors beyond the frame table and coordinates no
// building has are a damaged frame file too: the frame views add them to
// floor indexes and pixel sums (a column length of 2147483647 overflowed).
TEST_F(FramesTest, DamagedLengthsAndCoordinatesInTheFrameFileAreRefused) {
    Prepare();
    ASSERT_EQ(LoadFrame(0), 1);
    const QByteArray good = [] {
        QFile f(WorkFileName(kFramesFile));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(good.isEmpty());
    double spans = 0;
    for (int dir = 0; dir < 2; ++dir)
        for (int i = 0; i <= JikuKaiNum[dir]; ++i) spans += SpanLen[dir][i];
    const int32_t beyond = static_cast<int32_t>(spans) + 2 * 32767;
    struct Case {
        const char* what;
        int item; // of the first cell
        int32_t value;
        bool taken;
    };
    const Case cases[] = {
        {"column length 2147483647", kFrameColumnLen, std::numeric_limits<int32_t>::max(), false},
        {"column length -1", kFrameColumnLen, -1, false},
        {"girder length 52", kFrameBeamLen, kMaxAxis + 1, false},
        {"position 2147483647", kFramePos, std::numeric_limits<int32_t>::max(), false},
        {"level -2147483648", kFrameLevel, std::numeric_limits<int32_t>::min(), false},
        // Coordinates within 51 spans of 100 m but far beyond this building
        // (its spans and a node's largest move at each end).
        {"position 5100 m", kFramePos, 5100000, false},
        {"position past the plan", kFramePos, beyond + 1, false},
        {"position at the farthest", kFramePos, beyond, true},
        {"level 100 m", kFrameLevel, 100000, false},
        {"level 32767", kFrameLevel, 32767, true},
        {"level -32767", kFrameLevel, -32767, true},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        std::memcpy(bytes.data() + 4 * c.item, &c.value, 4);
        QFile w1(WorkFileName(kFramesFile));
        ASSERT_TRUE(w1.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(w1.write(bytes), bytes.size());
        w1.close();
        if (c.taken) {
            EXPECT_EQ(LoadFrame(0), 1) << c.what;
            EXPECT_EQ(FrameData[0][0][c.item], c.value) << c.what;
        } else {
            EXPECT_THROW(LoadFrame(0), kv::EInOutError) << c.what;
        }
    }
}

// A frame file whose member index is beyond anything a frame can hold (here
// 0x10000000 at offset 8, the girder index of the first cell) is a damaged
// file: LoadFrame refuses it with the I/O error and keeps the loaded frame,
// and the result reader never sizes its tables by it.
TEST_F(FramesTest, DamagedMemberIndexInTheFrameFileIsRefused) {
    Prepare();
    ASSERT_EQ(LoadFrame(0), 1);
    const auto before = FrameData[0][0];
    QFile w1(WorkFileName(kFramesFile));
    ASSERT_TRUE(w1.open(QIODevice::ReadWrite));
    ASSERT_TRUE(w1.seek(8));
    const char damaged[4] = {0, 0, 0, 0x10};
    ASSERT_EQ(w1.write(damaged, 4), 4);
    w1.close();
    try {
        LoadFrame(0);
        FAIL() << "the damaged frame was loaded";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.FileName(), WorkFileName(kFramesFile));
    }
    EXPECT_EQ(FrameData[0][0], before);
    // Other damaged indexes in memory are refused by the reader too, before
    // any record is read.
    QFile w2(WorkFileName(kW2BeamWork));
    ASSERT_TRUE(w2.open(QIODevice::WriteOnly));
    w2.close();
    FrameData[0][0][kFrameBeam] = 0x10000000;
    EXPECT_THROW(LoadFrameRslt(0), kv::EInOutError);
}
