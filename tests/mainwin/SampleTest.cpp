// The sample building document samples/Sample.kve: built by the shared
// fixture builder and written by KV6's own data file writer.  The test
// fails when the committed file differs from a fresh one; with
// KV_UPDATE_SAMPLES=1 it writes the fresh file into samples/ instead.
#include "MainFormFixture.h"
#include "common/ListEntry.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <set>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using kvtest::MainFormTest;

namespace {

QString SamplePath() {
    return QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three by two bays of 6 m and 5 m, floors Z1..Z3 with storeys of 3.5 m:
// columns at every point below the roof, girders along every axis, a wall
// with an opening and a brace on floor Z2, sub-beam and slab load lists.
void BuildSample() {
    kvtest::BuildRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500, 3500});
    // Bars of G1 and C1 on every floor: 4-D25 at the ends and 3-D25 at the
    // centre of the girders with D10 stirrups, 5-D25 a face of the columns
    // with D10 hoops.
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        auto& g = kv6::BeamList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::BeamName[0]))];
        g[7] = 5;
        g[8] = 0;
        g[9] = g[10] = g[13] = g[14] = 400;
        g[11] = g[12] = 300;
        g[15] = g[17] = 2100; // 2 legs @ 100 at the ends
        g[16] = 2200;         // @ 200 at the centre
        auto& c = kv6::ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::ColumnName[0]))];
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 5;
        c[16] = c[17] = 2100;
        c[18] = 1;
        kv6::SaveFloorFile(k);
    }
    // The wall's bars: D10 @ 150 both ways in one layer, the default
    // opening bars; the joints of both directions are checked.
    kv6::nWallList1 = 1;
    kv6::WallList1[1] = {150, 0, 150, 0, 150, 0, 1, 2, 1, 2, 1, 2, 1, 0, 0};
    kv6::MatOpt[kv6::kMatJointCheckX] = kv6::MatOpt[kv6::kMatJointCheckY] = 1;
    kv6::nBraceList = 1;
    kv6::BraceList[1].Comment = QStringLiteral("V1");
    kv6::BraceList[1].Data = {0, 1250, 900, 0, 0, 0};
    kv6::nSubBeamList = 0;
    kv6::SubBeamList[0][0] = 1;
    kv6::SubBeamList[0][1] = 3000;
    kv6::SubBeamList[0][2] = 1500;
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    kv6::nSlabList = 0;
    kv6::SlabList[0].Room = QStringLiteral("事務室");
    kv6::SlabList[0].Mark = {0, -1, -1};
    kv6::SlabList[0].LiveLoad = {2900, 1800, 800, 0};
    kv6::SlabList[0].Thick = 150;
    kv6::SlabName = QStringList{QStringLiteral("S1;0")};

    ASSERT_NO_THROW(kv6::LoadFloor(1, 1));
    // The girder from X1 along Y1 carries a wall with a door; the one from
    // X2 along Y1 carries the brace.
    kvtest::SetWall(kv6::NodeInfo[0][0][1], 0, 150, 1500, 900);
    kvtest::SetBrace(kv6::NodeInfo[1][0][1], 1);
    kv6::BeamInfo[static_cast<std::size_t>(kv6::NodeInfo[1][0][1])][kv6::kBeamBraceList] = 1;
    kv6::UpdateFloor();
    kvtest::SaveFloor(1);
    kv6::nCurKai = 0;
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    kv6::UpdateFloor();
    // Every report item that the print items dialog shows is ticked.
    const std::set<int> hidden{10, 15, 17, 22, 33, 34, 40, 42, 44, 48, 50, 58, 59, 62, 64, 65, 67, 88,
                               92, 95, 100, 102, 103, 107, 110, 112, 113, 114, 115, 116};
    kv6::PrnItems.fill(0);
    for (int j = 1; j <= 118; ++j) kv6::PrnItems[j] = hidden.count(j) ? 0 : 1;
}

class SampleTest : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(SampleTest, CommittedSampleIsTheFreshOne) {
    Start(); // the program's own version number goes into the header
    BuildSample();
    const QString fresh = kvtest::TempRoot() + "/Sample.kve";
    QFile::remove(fresh);
    kv6::WriteDataFile(fresh);
    const QByteArray bytes = Bytes(fresh);
    ASSERT_FALSE(bytes.isEmpty());
    // Nothing of the moment (calculation times) is in the document.
    EXPECT_EQ(kv6::nCalcStartDate, 0);
    EXPECT_EQ(kv6::nCalcEndDate, 0);
    if (qEnvironmentVariable("KV_UPDATE_SAMPLES") == QStringLiteral("1")) {
        QDir().mkpath(QFileInfo(SamplePath()).absolutePath());
        QFile::remove(SamplePath());
        ASSERT_TRUE(QFile::copy(fresh, SamplePath()));
    }
    ASSERT_TRUE(QFileInfo::exists(SamplePath()))
        << "run with KV_UPDATE_SAMPLES=1 to write samples/Sample.kve";
    EXPECT_TRUE(Bytes(SamplePath()) == bytes) << "samples/Sample.kve is stale: run with KV_UPDATE_SAMPLES=1";
}

TEST_F(SampleTest, SampleIsTheSameWhenBuiltTwice) {
    Start();
    BuildSample();
    const QString a = kvtest::TempRoot() + "/SampleA.kve";
    kv6::WriteDataFile(a);
    BuildSample();
    const QString b = kvtest::TempRoot() + "/SampleB.kve";
    kv6::WriteDataFile(b);
    EXPECT_TRUE(Bytes(a) == Bytes(b));
}

TEST_F(SampleTest, SampleReadAndWrittenIsByteIdentical) {
    Start();
    ASSERT_TRUE(kv6::ReadDataFile(SamplePath()));
    const QString copy = kvtest::TempRoot() + "/SampleCopy.kve";
    kv6::WriteDataFile(copy);
    EXPECT_TRUE(Bytes(copy) == Bytes(SamplePath()));
}

TEST_F(SampleTest, KV6OpensTheSample) {
    ASSERT_TRUE(QFileInfo::exists(SamplePath()));
    const QByteArray before = Bytes(SamplePath());
    auto& f = Start(SamplePath());
    f.FormPaint();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("Sample"));
    EXPECT_EQ(kv6::JikuKaiNum[0], 3);
    EXPECT_EQ(kv6::JikuKaiNum[1], 2);
    EXPECT_EQ(kv6::JikuKaiNum[2], 2);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 3);
    EXPECT_EQ(kv6::nColumnNum, 12);
    EXPECT_EQ(kv6::nBeamNum, 17);
    EXPECT_EQ(kv6::nBraceList, 1);
    EXPECT_EQ(kv6::SubBeamName, QStringList{QStringLiteral("B1;0")});
    EXPECT_EQ(kv6::SlabList[0].Room, QStringLiteral("事務室"));
    ASSERT_NO_THROW(kv6::LoadFloor(1, 1));
    const int wallRow = kv6::NodeInfo[0][0][1];
    ASSERT_GE(wallRow, 0);
    EXPECT_EQ(kv6::BeamInfo[wallRow][2], 0);
    EXPECT_EQ(kv6::BeamInfo[wallRow][3], 150);
    EXPECT_EQ(kv6::BeamInfo[wallRow][5], 1500);
    EXPECT_EQ(kv6::BeamInfo[wallRow][6], 900);
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[1][0][1]][9], 1);
    // Opening never writes the document.
    EXPECT_EQ(Bytes(SamplePath()), before);
}

} // namespace
