// The sample building documents samples/Sample.kve (RC) and
// samples/SteelSample.kve (steel): built by the shared fixture builder and
// written by KV6's own data file writer.  The test fails when a committed
// file differs from a fresh one; with KV_UPDATE_SAMPLES=1 it writes the
// fresh files into samples/ instead.  What the samples give when run is
// checked in SampleValuesTest.cpp.
#include "MainFormFixture.h"
#include "section/CalcMat.h"
#include "common/ListEntry.h"
#include "model/DataFile.h"
#include "model/CalcShared.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

using kvtest::MainFormTest;

namespace {

QString SamplePath(const QString& name = QStringLiteral("Sample.kve")) {
    return QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/") + name);
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A floor load entry in row `row` with its slab mark: dead-load items as
// typed (a or a*b, kN/m2 x 100 each factor), the four live loads (floor
// slab, sub-beams, frame, seismic force, kN/m2 x 100) and the totals the
// list editor stores for them: TotalLoad[0] the dead load, [1..4] the dead
// load plus each live load.
void PutFloorLoad(int row, const QString& room, const QString& mark,
                  const std::vector<std::pair<QString, std::array<int16_t, 2>>>& dead,
                  const std::array<int16_t, 4>& live) {
    kv::SlabLoad& e = kv6::SlabList[static_cast<std::size_t>(row)];
    e = kv::SlabLoad{};
    e.Room = room;
    e.Mark = {static_cast<int16_t>(kv6::SlabName.size()), -1, -1};
    kv6::SlabName.append(mark + QLatin1Char(';') + QString::number(row));
    int total = 0;
    for (std::size_t i = 0; i < dead.size(); ++i) {
        e.LoadName[i] = dead[i].first;
        e.DeadLoad[i] = dead[i].second;
        const auto [a, b] = dead[i].second;
        total += b == 0 ? a : a * b / 100;
    }
    e.LiveLoad = live;
    e.TotalLoad[0] = static_cast<int16_t>(total);
    for (int j = 0; j < 4; ++j)
        e.TotalLoad[static_cast<std::size_t>(j + 1)] = static_cast<int16_t>(total + live[static_cast<std::size_t>(j)]);
    e.CalcOpt = true;
    e.XY = 0;
    e.Thick = static_cast<int16_t>(dead.empty() ? 0 : dead[0].second[1] * 10); // the slab's own a*b: t in m x 100
    kv6::nSlabList = static_cast<int16_t>(std::max<int>(kv6::nSlabList, row));
}

// The floor items every sample floor carries: the standard floor load (row
// of SlabList), the standard slab thickness and girder depth (mm), and the
// building's copies of the two that the floor commands keep.
void SetFloorStandards(int floor, int room, int slab, int depth) {
    kv6::KaiBasic[kv6::kFloorStdRoom] = static_cast<int16_t>(room);
    kv6::KaiBasic[kv6::kFloorSlabThick] = static_cast<int16_t>(slab);
    kv6::KaiBasic[kv6::kFloorBeamDepth] = static_cast<int16_t>(depth);
    kv6::KaiLevel[static_cast<std::size_t>(floor)] = static_cast<float>(depth);
    kv6::KaiLevel2[static_cast<std::size_t>(floor)] = static_cast<float>(slab) / 10.0f;
}

// Route 3 in both directions with the section-design defaults the route
// brings, as the calculation conditions set them.
void SetRoute3() {
    kv6::GlobalOpt[kv6::kOptRouteX] = kv6::GlobalOpt[kv6::kOptRouteY] = kv6::kRoute3;
    kv6::SetRouteDefaults(-1);
}

// A floor-framing pattern on every span of the current floor, one slot a
// span, its four panels carrying floor load `mark` (SlabName entry).
void PutSlabsOnEverySpan(int mark) {
    int slot = 0;
    for (int ix = 0; ix < kv6::JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy < kv6::JikuKaiNum[1]; ++iy, ++slot) {
            kvtest::PutPattern(ix, iy, slot, 1, 1);
            for (int p : {0, 1, 3, 4}) kvtest::SetSlabMark(slot, p, mark);
        }
}

// Every report item that the print items dialog shows is ticked.
void TickEveryReportItem() {
    const std::set<int> hidden{10, 15, 17, 22, 33, 34, 40, 42, 44, 48, 50, 58, 59, 62, 64, 65, 67, 88,
                               92, 95, 100, 102, 103, 107, 110, 112, 113, 114, 115, 116};
    kv6::PrnItems.fill(0);
    for (int j = 1; j <= 118; ++j) kv6::PrnItems[j] = hidden.count(j) ? 0 : 1;
}

// V1, the brace of both samples: H-150 x 150 x 7 x 10 SN400, A 39.65 cm2;
// in tension the net area after four M20 holes (22 mm) through the 10 mm
// flanges, 39.65 - 4 x 2.2 x 1.0 = 30.85 cm2; in compression the whole
// area; least radius of gyration 3.77 cm; buckling length the member length.
void PutBraceV1() {
    kv6::nBraceList = 1;
    kv6::BraceList[1].Comment = QStringLiteral("V1");
    kv6::BraceList[1].Data = {39650, 30850, 39650, 3770, 1000, 2};
}

// The office floor of both samples and the roof: dead loads of the slab
// (unit weight x thickness), finish and ceiling; the live loads of an
// office (2900 / 2900 / 1800 / 800 N/m2) and of a roof terrace
// (1800 / 1800 / 1300 / 600 N/m2), floor slab and sub-beams alike.
void PutOfficeAndRoofLoads(const std::array<int16_t, 2>& slab) {
    kv6::nSlabList = -1;
    kv6::SlabName.clear();
    PutFloorLoad(0, QStringLiteral("事務室"), QStringLiteral("S1"),
                 {{QStringLiteral("スラブ"), slab}, {QStringLiteral("床仕上げ"), {60, 0}},
                  {QStringLiteral("天井"), {40, 0}}},
                 {290, 290, 180, 80});
    PutFloorLoad(1, QStringLiteral("屋上"), QStringLiteral("R1"),
                 {{QStringLiteral("スラブ"), slab}, {QStringLiteral("防水・押え"), {130, 0}},
                  {QStringLiteral("天井"), {40, 0}}},
                 {180, 180, 130, 60});
}

// Three by two bays of 6 m and 5 m, floors Z1..Z3 with storeys of 3.5 m:
// RC columns 60 x 60 at every point below the roof, girders 40 x 70 along
// every axis; in both storeys shear walls with a door in frames Y1 and Y3
// and steel X braces beside them in the same frames; office floors under a roof
// terrace; route 3 in both directions, the
// document opening at "保有耐力計算まで".
void BuildSample() {
    kvtest::BuildRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500, 3500});
    PutOfficeAndRoofLoads({2400, 15});
    // Bars of G1 and C1 on every floor: 4-D25 at the ends and 3-D25 at the
    // centre of the girders with D10 stirrups (@ 100 at the ends, @ 150 at
    // the centre), 4-D22 a face of the columns with D13 hoops of 4 legs @ 100.  A 150 mm slab, the girders' 700 mm depth as the
    // standard depth, the office load below the roof.
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        auto& g = kv6::BeamList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::BeamName[0]))];
        g[7] = 5;
        g[8] = 0;
        g[9] = g[10] = g[13] = g[14] = 400;
        g[11] = g[12] = 300;
        g[15] = g[17] = 2100; // 2 legs @ 100 at the ends
        g[16] = 2150;         // @ 150 at the centre
        auto& c = kv6::ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::ColumnName[0]))];
        c[8] = 4;
        c[9] = 1;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 4100;
        c[18] = 1;
        SetFloorStandards(k, k == kv6::JikuKaiNum[2] ? 1 : 0, 150, 700);
        PutSlabsOnEverySpan(k == kv6::JikuKaiNum[2] ? 1 : 0);
        kv6::UpdateFloor();
        kv6::SaveFloorFile(k);
    }
    // The wall's bars: D10 @ 150 both ways in one layer, the default
    // opening bars; the joints of both directions are checked.
    kv6::nWallList1 = 1;
    kv6::WallList1[1] = {150, 0, 150, 0, 150, 0, 1, 2, 1, 2, 1, 2, 1, 0, 0};
    kv6::MatOpt[kv6::kMatJointCheckX] = kv6::MatOpt[kv6::kMatJointCheckY] = 1;
    PutBraceV1();
    // B1, a steel sub-beam H-300 x 150 x 6.5 x 9 (r 13), in tenths of a
    // millimetre as the list stores a steel section (items 2 to 6).
    kv6::nSubBeamList = 0;
    kv6::SubBeamList[0][0] = 1;
    kv6::SubBeamList[0][1] = 0;
    kv6::SubBeamList[0][2] = 3000;
    kv6::SubBeamList[0][3] = 1500;
    kv6::SubBeamList[0][4] = 65;
    kv6::SubBeamList[0][5] = 90;
    kv6::SubBeamList[0][6] = 130;
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};

    // In both storeys the girders from X1 along Y1 and Y3 carry a 150 mm
    // shear wall with a door 900 wide and 2000 high, 1500 from the column
    // face, on the floor; those from X3 along Y1 and Y3 an X brace of V1.
    for (int k = 0; k < kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        for (int iy : {0, kv6::JikuKaiNum[1]}) {
            const int wall = kv6::NodeInfo[0][iy][kv6::kNodeBeamX];
            kvtest::SetWall(wall, 1, 150, 1500, 900);
            kv6::BeamInfo[static_cast<std::size_t>(wall)][kv6::kBeamOpen1Bottom] = 0;
            kv6::BeamInfo[static_cast<std::size_t>(wall)][kv6::kBeamOpen1Height] = 2000;
        }
        for (int iy : {0, kv6::JikuKaiNum[1]}) {
            const int brace = kv6::NodeInfo[2][iy][kv6::kNodeBeamX];
            kv6::BeamInfo[static_cast<std::size_t>(brace)][kv6::kBeamBrace] = 0;
            kv6::BeamInfo[static_cast<std::size_t>(brace)][kv6::kBeamBraceList] = 1;
        }
        kv6::UpdateFloor();
        kvtest::SaveFloor(k);
    }
    // A steel brace in an RC frame, as a strengthening brace is: its
    // columns are RC by design, so the check that they are steel is off.
    kv6::GlobalOpt[kv6::kOptNoBraceCheck] = 1;
    SetRoute3();
    kv6::nCalcOpt = 4;
    kv6::nCurKai = 0;
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    kv6::UpdateFloor();
    TickEveryReportItem();
}

// A steel office of three by one bays of 6 m, floors Z1..Z4 with storeys of
// 4.0, 3.5 and 3.5 m: columns of cold-formed square tubes
// 400 x 400 x 16 BCR295 on exposed bases, girders H-500 x 200 x 10 x 16
// SN400 with bolted splices 1 m from the column faces, X braces of
// L-100 x 100 x 10 in the two end frames along Y in every storey; deck
// slabs of 120 mm, route 3 in both directions, opening at "保有耐力計算まで".
void BuildSteelSample() {
    kvtest::BuildRegularBuilding({6000, 6000, 6000}, {6000}, {0, 4000, 3500, 3500});
    // 120 mm of concrete on the deck.
    PutOfficeAndRoofLoads({2400, 12});
    const int top = kv6::JikuKaiNum[2];
    for (int k = 0; k <= top; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        auto& g = kv6::BeamList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::BeamName[0]))];
        g[0] = 1;
        g[2] = 5000;
        g[3] = 2000;
        g[4] = 100;
        g[5] = 160;
        g[6] = 130;
        g[14] = g[15] = 100; // splices 1000 mm from the faces
        g[16] = 2;           // M20 flange bolts
        g[18] = 1;
        g[23] = g[24] = 2; // SN400 at the ends and the centre
        auto& c = kv6::ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::ColumnName[0]))];
        c[0] = 1;
        c[1] = 2;
        c[2] = c[3] = 4000;
        c[4] = 160;
        c[5] = 400;
        c[6] = 0;
        c[22] = 9;
        c[47] = 1;
        // The braces of the storey above floor k in frames X1 and X4.
        if (k < top)
            for (int ix : {0, kv6::JikuKaiNum[0]}) {
                const int row = kv6::NodeInfo[ix][0][kv6::kNodeBeamY];
                kv6::BeamInfo[static_cast<std::size_t>(row)][kv6::kBeamBrace] = 0;
                kv6::BeamInfo[static_cast<std::size_t>(row)][kv6::kBeamBraceList] = 1;
            }
        SetFloorStandards(k, k == top ? 1 : 0, 120, 500);
        PutSlabsOnEverySpan(k == top ? 1 : 0);
        kv6::UpdateFloor();
        kv6::SaveFloorFile(k);
    }
    for (auto& kind : kv6::KaiKind) kind[1] = 0;
    PutBraceV1();
    // BASE-1: a square plate 650 mm with four M30 anchor bolts (F 235) at
    // 500 mm.
    kv6::nBaseList = 1;
    kv6::BaseSection& b = kv6::BaseList[1];
    b.Comment = QStringLiteral("BASE-1");
    b.Data.fill(0);
    b.Data[1] = b.Data[4] = 650;
    b.Data[2] = b.Data[5] = 500;
    b.Data[7] = 4;
    b.Data[8] = 30;
    b.Data[9] = 235;
    SetRoute3();
    // The bases' connection checked for the ultimate state, as route 3 asks.
    kv6::MatOpt[kv6::kMatBaseJointCheck] = 1;
    kv6::MatOpt[kv6::kMatColdTubeRatio] = 1;
    kv6::MatOpt[kv6::kMatDetailAll] = 1;
    kv6::nCalcOpt = 4;
    kv6::nCurKai = 0;
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    kv6::UpdateFloor();
    TickEveryReportItem();
}

struct TSample {
    const char* File;
    void (*Build)();
};
const TSample kSamples[] = {{"Sample.kve", BuildSample}, {"SteelSample.kve", BuildSteelSample}};

class SampleTest : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(SampleTest, CommittedSamplesAreTheFreshOnes) {
    Start(); // the program's own version number goes into the header
    for (const TSample& sample : kSamples) {
        SCOPED_TRACE(sample.File);
        sample.Build();
        const QString fresh = kvtest::TempRoot() + "/" + sample.File;
        QFile::remove(fresh);
        kv6::WriteDataFile(fresh);
        const QByteArray bytes = Bytes(fresh);
        ASSERT_FALSE(bytes.isEmpty());
        // Nothing of the moment (calculation times) is in the document.
        EXPECT_EQ(kv6::nCalcStartDate, 0);
        EXPECT_EQ(kv6::nCalcEndDate, 0);
        const QString committed = SamplePath(QString::fromLatin1(sample.File));
        if (qEnvironmentVariable("KV_UPDATE_SAMPLES") == QStringLiteral("1")) {
            QDir().mkpath(QFileInfo(committed).absolutePath());
            QFile::remove(committed);
            ASSERT_TRUE(QFile::copy(fresh, committed));
        }
        ASSERT_TRUE(QFileInfo::exists(committed)) << "run with KV_UPDATE_SAMPLES=1 to write the samples";
        EXPECT_TRUE(Bytes(committed) == bytes) << sample.File << " is stale: run with KV_UPDATE_SAMPLES=1";
    }
}

TEST_F(SampleTest, SamplesAreTheSameWhenBuiltTwice) {
    Start();
    for (const TSample& sample : kSamples) {
        SCOPED_TRACE(sample.File);
        sample.Build();
        const QString a = kvtest::TempRoot() + "/SampleA.kve";
        kv6::WriteDataFile(a);
        sample.Build();
        const QString b = kvtest::TempRoot() + "/SampleB.kve";
        kv6::WriteDataFile(b);
        EXPECT_TRUE(Bytes(a) == Bytes(b));
    }
}

TEST_F(SampleTest, SamplesReadAndWrittenAreByteIdentical) {
    Start();
    for (const TSample& sample : kSamples) {
        SCOPED_TRACE(sample.File);
        const QString path = SamplePath(QString::fromLatin1(sample.File));
        ASSERT_TRUE(kv6::ReadDataFile(path));
        const QString copy = kvtest::TempRoot() + "/SampleCopy.kve";
        kv6::WriteDataFile(copy);
        const QByteArray a = Bytes(copy), b = Bytes(path);
        qsizetype at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        EXPECT_TRUE(a == b) << "first difference at byte " << at << " of " << b.size();
    }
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
    const int wallRow = kv6::NodeInfo[0][0][kv6::kNodeBeamX];
    ASSERT_GE(wallRow, 0);
    // A wall with one opening: the door 900 x 2000, 1500 from the face.
    EXPECT_EQ(kv6::BeamInfo[wallRow][kv6::kBeamWall], 1);
    EXPECT_EQ(kv6::BeamInfo[wallRow][kv6::kBeamWallThick], 150);
    EXPECT_EQ(kv6::BeamInfo[wallRow][kv6::kBeamOpen1Pos], 1500);
    EXPECT_EQ(kv6::BeamInfo[wallRow][kv6::kBeamOpen1Width], 900);
    EXPECT_EQ(kv6::BeamInfo[wallRow][kv6::kBeamOpen1Bottom], 0);
    EXPECT_EQ(kv6::BeamInfo[wallRow][kv6::kBeamOpen1Height], 2000);
    // An X brace of list entry 1, a real section.
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[2][0][kv6::kNodeBeamX]][kv6::kBeamBrace], 0);
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[2][0][kv6::kNodeBeamX]][kv6::kBeamBraceList], 1);
    EXPECT_EQ(kv6::BraceList[1].Data[0], 39650);
    EXPECT_EQ(kv6::BraceList[1].Data[3], 3770);
    // The office entry: 3.60 + 0.60 + 0.40 = 4.60 kN/m2 dead; with the live
    // loads 2.9, 2.9, 1.8, 0.8 the totals 7.50, 7.50, 6.40, 5.40.
    const std::array<int16_t, 5> totals{460, 750, 750, 640, 540};
    EXPECT_EQ(kv6::SlabList[0].TotalLoad, totals);
    // The level box shows the furthest level, where F5 runs to.
    EXPECT_EQ(kvtest::Of(f).CboCalcOpt()->currentIndex(), 3);
    // Opening never writes the document.
    EXPECT_EQ(Bytes(SamplePath()), before);
}

} // namespace
