#include "RunBuildings.h"

#include "RunFixture.h"
#include "section/CalcMat.h"
#include "model/CalcShared.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "support/Fixture.h"

#include <QFile>
#include <cstddef>
#include <gtest/gtest.h>

namespace kvtest {

namespace {

// The bars of the 180 mm walls: D13 @200 both ways in two layers; around
// the openings 2-D13 vertical and horizontal, 1-D13 diagonal.
void WallBars() {
    kv6::nWallList1 = 1;
    kv6::WallList1[1] = {180, 2, 200, 2, 200, 0, 0, 2, 1, 2, 1, 1, 1, 0, 0};
}

} // namespace

// Two by one bays, floors Z1..Z3: G1 a 40 x 70 girder with 4-D25 top and
// bottom and D10 stirrups, C1 a 60 x 60 column with 4-D25 a side and D10
// hoops 2 legs @100.
void BuildColumnDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    kvtest::EditEveryFloor([&] {
        auto& g = kvtest::FirstGirder();
        g[7] = 5;
        g[8] = 0;
        for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = 400;
        g[15] = g[16] = g[17] = 2100;
        auto& c = kvtest::FirstColumn();
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
    });
    kv6::MatOpt[kv6::kMatJointCheckX] = 0;
    kv6::MatOpt[kv6::kMatJointCheckY] = 0;
    kvtest::SaveDocument(path);
}

// Two by one bays, floors Z1..Z3 of steel: G1 H-600x200x11x17 SN400, C1 a
// square tube 300 x 300 x 12, r 30, BCR295 on base 1 (a 500 mm plate with
// four M24 bolts); route 3 in both directions with the strength ratios.
void BuildSteelColumnDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    kvtest::EditEveryFloor([&] {
        auto& g = kvtest::FirstGirder();
        g[0] = 1;
        g[2] = 6000;
        g[3] = 2000;
        g[4] = 110;
        g[5] = 170;
        g[6] = 130;
        g[18] = 1;
        g[23] = 2;
        auto& c = kvtest::FirstColumn();
        c[0] = 1;
        c[1] = 2;
        c[2] = c[3] = 3000;
        c[4] = 120;
        c[5] = 300;
        c[6] = 0;
        c[22] = 9;
        c[47] = 1;
    });
    for (auto& kind : kv6::KaiKind) kind[1] = 0;
    kv6::nBaseList = 1;
    kv6::BaseSection& b = kv6::BaseList[1];
    b.Comment = QStringLiteral("BASE-1");
    b.Data.fill(0);
    b.Data[1] = b.Data[4] = 500;
    b.Data[2] = b.Data[5] = 400;
    b.Data[7] = 4;
    b.Data[8] = 24;
    b.Data[9] = 235;
    kv6::GlobalOpt[kv6::kOptRouteX] = kv6::GlobalOpt[kv6::kOptRouteY] = kv6::kRoute3;
    kv6::MatOpt[kv6::kMatColdTubeRatio] = 1;
    kv6::MatOpt[kv6::kMatDetailAll] = 1;
    kvtest::SaveDocument(path);
}

// Two by one bays, floors Z1..Z3: G1 an SRC girder of B 40, D 70 without
// bars around a small H-150x75x5x7 (SN400), too weak for the loads.
void BuildSRCGirderDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    kvtest::EditEveryFloor([&] {
        auto& g = kvtest::FirstGirder();
        g[0] = 2;
        g[7] = 5;
        g[8] = 0;
        g[15] = g[16] = g[17] = 2100;
        g[23] = 1500;
        g[24] = 750;
        g[25] = 50;
        g[26] = 70;
        g[27] = 80;
        g[33] = g[34] = 100;
        g[37] = 1;
        g[38] = 2;
    });
    kvtest::SaveDocument(path);
}

void BuildSteelWindDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        auto& g = kv6::BeamList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::BeamName[0]))];
        g[0] = 1;
        g[2] = 6000;
        g[3] = 2000;
        g[4] = 110;
        g[5] = 170;
        g[6] = 130;
        g[18] = 1;
        g[23] = 2;
        auto& c = kv6::ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::ColumnName[0]))];
        c[0] = 1;
        c[1] = 2;
        c[2] = c[3] = 3000;
        c[4] = 120;
        c[5] = 300;
        c[6] = 0;
        c[22] = 9;
        c[47] = 1;
        for (auto& row : kv6::BeamInfo) {
            if (row[kv6::kBeamSection] < 0) continue;
            // Two single diagonals in every bay of the lowest storey.
            if (k == 0) {
                row[kv6::kBeamBrace] = 0;
                row[kv6::kBeamBraceList] = 1;
            }
            // Every face takes wind: windward 0.8, leeward -0.4, side walls
            // 0.7 and -0.6.
            row[kv6::kBeamWind] = 1;
            row[kv6::kBeamWind + 1] = 80;
            row[kv6::kBeamWind + 2] = -40;
            row[kv6::kBeamWind + 3] = 70;
            row[kv6::kBeamWind + 4] = -60;
        }
        kv6::SaveFloorFile(k);
    }
    for (auto& kind : kv6::KaiKind) kind[1] = 0;
    // L-100 x 100 x 10 as the brace: A 19.0, Ae 15.6 / 19.0 cm2, i 1.95 cm.
    kv6::nBraceList = 1;
    kv6::BraceList[1].Comment = QStringLiteral("L-100");
    kv6::BraceList[1].Data = {19000, 15600, 19000, 1950, 1000, 2};
    // The wind case.
    for (auto& kind : kv6::KaiKind) kind[0] = 1;
    kv6::WindOpt = {0, 3400, 1, 0, -40, 0};
    kv6::GlobalOpt[kv6::kOptWindCase] = 1;
    kv6::nBaseList = 1;
    kv6::BaseSection& b = kv6::BaseList[1];
    b.Comment = QStringLiteral("BASE-1");
    b.Data.fill(0);
    b.Data[1] = b.Data[4] = 500;
    b.Data[2] = b.Data[5] = 400;
    b.Data[7] = 4;
    b.Data[8] = 24;
    b.Data[9] = 235;
    kv6::GlobalOpt[kv6::kOptRouteX] = kv6::GlobalOpt[kv6::kOptRouteY] = kv6::kRoute3;
    kv6::MatOpt[kv6::kMatColdTubeRatio] = 1;
    kv6::MatOpt[kv6::kMatDetailAll] = 1;
    kv6::nCurKai = 0;
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    kv6::UpdateFloor();
    QFile::remove(path);
    kv6::WriteDataFile(path);
}

// Two by one bays, floors Z1..Z4 of steel: G1 H-600x200x11x17, C1 a square
// tube 300 x 300 x 12; route 3 both ways, eigenvalue period, Ai distribution.
void BuildSteelEnergyFrame(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500, 3500});
    kvtest::EditEveryFloor([&] {
        auto& g = kvtest::FirstGirder();
        g[0] = 1;
        g[2] = 6000;
        g[3] = 2000;
        g[4] = 110;
        g[5] = 170;
        g[6] = 130;
        g[18] = 1;
        g[23] = 2;
        auto& c = kvtest::FirstColumn();
        c[0] = 1;
        c[1] = 2;
        c[2] = c[3] = 3000;
        c[4] = 120;
        c[5] = 300;
        c[6] = 0;
        c[22] = 9;
    });
    for (auto& kind : kv6::KaiKind) kind[1] = 0;
    kv6::GlobalOpt[kv6::kOptRouteX] = kv6::GlobalOpt[kv6::kOptRouteY] = kv6::kRoute3;
    kv6::GlobalOpt[kv6::kOptPeriod] = 2;
    kv6::GlobalOpt[kv6::kOptSeismicForce] = 0;
    kv6::AddCond[kv6::kAddDirs] = 0;
    kvtest::SaveDocument(path);
}

// Girder G1 40 x 70 with `bars` bars of code `code` (5: D25) top and bottom at the ends and the
// centre and D10 stirrups 2 legs @100; column C1 60 x 60 with 4-D25 a face
// and D10 hoops 2 legs @100.
void BuildUltimateFrame(const QString& path, int bars, int method, int code) {
    kvtest::BuildRegularBuilding({6000, 6000}, {6000}, {0, 3500, 3500, 3500});
    kvtest::EditEveryFloor([&] {
        auto& g = kvtest::FirstGirder();
        g[7] = static_cast<int16_t>(code);
        g[8] = 0;
        for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = static_cast<int16_t>(bars * 100);
        g[15] = g[16] = g[17] = 2100;
        auto& c = kvtest::FirstColumn();
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
    });
    kv6::MatOpt[kv6::kMatJointCheckX] = 0;
    kv6::MatOpt[kv6::kMatJointCheckY] = 0;
    kv6::AddCond[kv6::kAddMethod] = static_cast<int16_t>(method);
    // Route 3 in both directions: the document keeps the ultimate results.
    kv6::GlobalOpt[kv6::kOptRouteX] = kv6::GlobalOpt[kv6::kOptRouteY] = kv6::kRoute3;
    kvtest::SaveDocument(path);
}

// ---------------------------------------------------------------------------
// A steel building: H girders with splices, square tube columns on exposed
// bases in the lowest storey and H columns above, single diagonals in the
// lowest storey.
// ---------------------------------------------------------------------------
void BuildSteelPagesDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        // G1 H-600x200x11x17, r 13, SN400.
        auto& g = kvtest::FirstGirder();
        g[0] = 1;
        g[2] = 6000;
        g[3] = 2000;
        g[4] = 110;
        g[5] = 170;
        g[6] = 130;
        g[18] = 1;
        g[23] = 2;
        auto& c = kvtest::FirstColumn();
        c[0] = 1;
        if (k == 0) {
            // A square tube 300 x 300 x 12, r 30, BCR295 on base 1.
            c[1] = 2;
            c[2] = c[3] = 3000;
            c[4] = 120;
            c[5] = 300;
            c[6] = 0;
            c[22] = 9;
            c[47] = 1;
        } else {
            // H-400x400x13x21, r 22.
            c[1] = 0;
            c[2] = c[3] = 4000;
            c[4] = 130;
            c[5] = 210;
            c[6] = 220;
        }
        for (auto& row : kv6::BeamInfo) {
            if (row[kv6::kBeamSection] < 0 || k != 0) continue;
            row[kv6::kBeamBrace] = 0;
            row[kv6::kBeamBraceList] = 1;
        }
        kv6::SaveFloorFile(k);
    }
    for (auto& kind : kv6::KaiKind) kind[1] = 0;
    // L-100 x 100 x 10 as the brace: A 19.0, Ae 15.6 / 19.0 cm2, i 1.95 cm.
    kv6::nBraceList = 1;
    kv6::BraceList[1].Comment = QStringLiteral("L-100");
    kv6::BraceList[1].Data = {19000, 15600, 19000, 1950, 1000, 2};
    kv6::nBaseList = 1;
    kv6::BaseSection& b = kv6::BaseList[1];
    b.Comment = QStringLiteral("BASE-1");
    b.Data.fill(0);
    b.Data[1] = b.Data[4] = 500;
    b.Data[2] = b.Data[5] = 400;
    b.Data[7] = 4;
    b.Data[8] = 24;
    b.Data[9] = 235;
    kv6::MatOpt[kv6::kMatDetailAll] = 1;
    kvtest::SaveDocument(path);
}

// ---------------------------------------------------------------------------
// An SRC building: SRC girders and columns around H sections, an SRC wall
// with an opening in the lowest storey.
// ---------------------------------------------------------------------------
void BuildSRCPagesDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        // G1 B 40, D 70, 4-D25 top and bottom around H-400x200x8x13.
        auto& g = kvtest::FirstGirder();
        g[0] = 2;
        g[7] = 5;
        g[8] = 0;
        for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = 400;
        g[15] = g[16] = g[17] = 2100;
        g[23] = 4000;
        g[24] = 2000;
        g[25] = 80;
        g[26] = 130;
        g[27] = 80;
        g[33] = g[34] = 100;
        g[37] = 1;
        g[38] = 2;
        // C1 60 x 60, 4-D25 a side, around H-400x200x8x13 both ways.
        auto& c = kvtest::FirstColumn();
        c[0] = 2;
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
        c[25] = c[26] = 1;
        for (int i : {27, 31}) {
            c[static_cast<std::size_t>(i)] = 4000;
            c[static_cast<std::size_t>(i + 1)] = 2000;
            c[static_cast<std::size_t>(i + 2)] = 80;
            c[static_cast<std::size_t>(i + 3)] = 130;
        }
        c[35] = 2;
        // A 180 mm wall under the first girder of floor Z2 with one opening
        // 900 wide and 2000 high, 2000 from the column face.
        if (k == 1)
            for (int r = 0; r <= kv6::nBeamInfo; ++r)
                if (kv6::BeamInfo[static_cast<std::size_t>(r)][kv6::kBeamSection] >= 0) {
                    kvtest::SetWall(r, 1, 180, 2000, 900);
                    kv6::BeamInfo[static_cast<std::size_t>(r)][kv6::kBeamOpen1Bottom] = 0;
                    kv6::BeamInfo[static_cast<std::size_t>(r)][kv6::kBeamOpen1Height] = 2000;
                    break;
                }
        kv6::SaveFloorFile(k);
    }
    for (auto& kind : kv6::KaiKind) kind[1] = 2;
    WallBars();
    kv6::MatOpt[kv6::kMatDetailAll] = 1;
    kvtest::SaveDocument(path);
}

// ---------------------------------------------------------------------------
// An RC building: the girders and columns of the RC run, an RC wall with an
// opening, the beam-column joints checked.
// ---------------------------------------------------------------------------
void BuildRCPagesDocument(const QString& path) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        auto& g = kvtest::FirstGirder();
        g[7] = 5;
        g[8] = 0;
        for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = 400;
        g[15] = g[16] = g[17] = 2100;
        auto& c = kvtest::FirstColumn();
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
        if (k == 1)
            for (int r = 0; r <= kv6::nBeamInfo; ++r)
                if (kv6::BeamInfo[static_cast<std::size_t>(r)][kv6::kBeamSection] >= 0) {
                    kvtest::SetWall(r, 1, 180, 2000, 900);
                    kv6::BeamInfo[static_cast<std::size_t>(r)][kv6::kBeamOpen1Bottom] = 0;
                    kv6::BeamInfo[static_cast<std::size_t>(r)][kv6::kBeamOpen1Height] = 2000;
                    break;
                }
        kv6::SaveFloorFile(k);
    }
    WallBars();
    kv6::MatOpt[kv6::kMatDetailAll] = 1;
    kvtest::SaveDocument(path);
}

} // namespace kvtest
