// The shear-wall geometry of the section design (panels, runs, openings,
// the reduction factors) and the exports of the RC and SRC shear walls and
// of their openings, on an RC building after the load stage.
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/SettingsGlobals.h"
#include "model/WallGirders.h"
#include "platform/Text.h"

#include <QFile>
#include <bit>
#include <cmath>

using namespace kv6;

namespace {

QStringList WExportLines(int n) {
    QFile f(WorkFileName(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

void PutColData(int member, int word, int16_t v) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(kColumnWorkFile));
    f.Seek(int64_t(member - 1) * TColWorkRec::kBytes + 2 * word);
    f.WriteInt16(v);
    f.Close();
}

class WallInfo : public kvtest::StressModel {
protected:
    // Bays of 5 m in X, one of 5 m in Y, storeys of 3.5 m; no girder
    // carries a wall but those the test gives; columns without width.
    void Make(const std::vector<float>& bays, const std::vector<float>& heights) {
        Build(bays, {5000}, heights);
        MatOpt.fill(0);
        MatOpt[kMatDetailAll] = 1;
        GlobalOpt[kOptWallModel] = 0;
        DesignOptA.fill(0);
        CalcCond2[8] = 0;
        nWallOpen = 0;
        for (int m = 1; m <= nW2Num; ++m) {
            TBeamWorkRec r = kvtest::BeamRec(m);
            r.Data[12] = 0;
            kvtest::PutBeamRec(m, r);
        }
        for (int m = 1; m <= nW3Num; ++m) {
            PutColData(m, 0, 0);
            PutColData(m, 1, 0);
            PutColData(m, 2, 0);
        }
        for (float& level : KaiLevel) level = 700.0f;
        nWallList1 = 1;
        WallList1[1] = {150, 0, 150, 0, 150, 0, 1, 2, 1, 2, 1, 2, 1, 0, 0};
        ASSERT_NE(LoadFrame(0), 0);
    }
    int Girder(int p, int f) const { return FrameData[p][f][kFrameBeamNumber]; }
    int Column(int p, int f) const { return FrameData[p][f][kFrameColumnNumber]; }
    // A wall of t 150 mm over `span` positions under the girder at (p, f),
    // Q = 100 kN in the seismic X case; edit changes its W2 record.
    void Wall(int p, int f, int span, const std::function<void(TBeamWorkRec&)>& edit = {}) {
        TBeamWorkRec r = kvtest::BeamRec(Girder(p, f));
        r.Data[12] = static_cast<int16_t>(span);
        r.Data[3] = 150;
        r.Data[1] = 700;
        r.Data[26] = 0;
        r.Rslt[32] = 60.0f;
        r.Rslt[34] = -160.0f;
        if (edit) edit(r);
        kvtest::PutBeamRec(Girder(p, f), r);
    }
    // One opening of width w and height h (mm) at bottom b.
    static void Opening(TBeamWorkRec& r, int w, int h, int b = 0) {
        r.Rslt[14] = 0.3f;
        r.Data[2] = 1;
        r.Data[5] = 1000;
        r.Data[6] = static_cast<int16_t>(w);
        r.Data[7] = static_cast<int16_t>(b);
        r.Data[8] = static_cast<int16_t>(h);
        r.Data[28] = static_cast<int16_t>(w);
        r.Data[29] = static_cast<int16_t>(h);
    }
    static float Nw(int p, int f, int i) { return NodeWork[p][f][i]; }
    int16_t Ni(int p, int f, int i) const { return mat.NodeInt[p][f][i]; }
    int Export(int which) {
        mat.ExpFileName = WorkFileName(185);
        const int n = which == 0 ? mat.ExportSwall() : which == 1 ? mat.ExportSwallSRC() : mat.ExportWallOpen();
        mat.ExpFile.Close();
        lines = WExportLines(185);
        return n;
    }
    QStringList Values(int line) const { return lines[line].split(' '); }
    TCalcMat mat;
    QStringList lines;
};

// l = 500 cm, opening 90 x 150 cm, h = 350 cm, floor 0, r3 applied:
// r1 = 1 - 1.1 x 90 / 500 = 0.802; r2 = 1 - 1.1 sqrt(150 x 90 / (350 x 500))
// = 0.6945; r3 = 1 - (90 / 500 + 1) / 2 x 150 / 350 = 1 - 0.59 x 0.4286 =
// 0.7471; r = 0.6945, also in W2 Single 45.
TEST_F(WallInfo, ReductionFactorsOfAnOpening) {
    Make({5000}, {0, 3500, 3500});
    MatOpt[kMatWallOpeningR3] = 1;
    Wall(0, 0, 1, [](TBeamWorkRec& r) { Opening(r, 900, 1500); });
    EXPECT_EQ(mat.MakeWallInfo(0), 1);
    EXPECT_EQ(Ni(0, 0, 0), 1);
    EXPECT_EQ(Ni(0, 0, 2), 1);
    EXPECT_EQ(Ni(0, 0, 3), 1);
    EXPECT_EQ(Ni(0, 0, 5), 1);
    EXPECT_FLOAT_EQ(Nw(0, 0, 0), 100.0f);
    EXPECT_FLOAT_EQ(Nw(0, 0, 1), 15.0f);
    EXPECT_NEAR(Nw(0, 0, 2), 100.0 / (15 * 500), 1e-6);
    EXPECT_NEAR(Nw(0, 0, 10), 500.0, 1e-3);
    EXPECT_NEAR(Nw(0, 0, 11), 90.0, 1e-3);
    EXPECT_NEAR(Nw(0, 0, 12), 150.0, 1e-3);
    EXPECT_NEAR(Nw(0, 0, 13), 350.0, 1e-3);
    EXPECT_NEAR(Nw(0, 0, 14), 0.802, 5e-4);
    EXPECT_NEAR(Nw(0, 0, 15), 0.6945, 5e-4);
    EXPECT_NEAR(Nw(0, 0, 16), 0.7471, 5e-4);
    EXPECT_NEAR(Nw(0, 0, 17), 0.6945, 5e-4);
    EXPECT_NEAR(kvtest::BeamRec(Girder(0, 0)).Rslt[45], 0.6945, 5e-4);
    EXPECT_NEAR(std::bit_cast<float>(CalcCond2[8]), 100.0 / 7500, 1e-6);
    // Without the r3 setting r3 stays 1.
    MatOpt[kMatWallOpeningR3] = 0;
    mat.MakeWallInfo(0);
    EXPECT_FLOAT_EQ(Nw(0, 0, 16), 1.0f);
    // No SRC panel: nothing to do, W2 untouched.
    EXPECT_EQ(mat.MakeWallInfo(1), 0);
    EXPECT_EQ(mat.MakeWallInfo(-1), 1);
}

// Openings 0..2000 and 1500..2500 mm count once: h0 = 250 cm.
TEST_F(WallInfo, OverlappingOpeningsCountOnce) {
    Make({5000}, {0, 3500, 3500});
    Wall(0, 0, 1, [](TBeamWorkRec& r) {
        Opening(r, 900, 2000);
        r.Data[2] = 2;
        r.Data[16] = 3000;
        r.Data[17] = 600;
        r.Data[18] = 1500;
        r.Data[19] = 1000;
    });
    mat.MakeWallInfo(0);
    float hop = 0;
    mat.CalcHop(0, 0, 1, hop);
    EXPECT_FLOAT_EQ(hop, 250.0f);
    EXPECT_FLOAT_EQ(Nw(0, 0, 12), 250.0f);
    EXPECT_FLOAT_EQ(Nw(0, 0, 7), 0.0f);   // lowest bottom
    EXPECT_FLOAT_EQ(Nw(0, 0, 8), 250.0f); // highest top
    EXPECT_FLOAT_EQ(Nw(0, 0, 9), 90.0f);  // widest
    EXPECT_EQ(Ni(0, 0, 9), 1000);
    EXPECT_EQ(Ni(0, 0, 12), 3000);
}

// A wall over three floors: NodeInt 5 = 3 at the lowest, h summed.
TEST_F(WallInfo, WallOverThreeFloors) {
    Make({5000}, {0, 3500, 3500, 3500});
    for (int f = 0; f < 3; ++f) Wall(0, f, 1);
    ASSERT_EQ(mat.MakeWallInfo(0), 3);
    EXPECT_EQ(Ni(0, 0, 5), 3);
    EXPECT_EQ(Ni(0, 1, 5), 2);
    EXPECT_EQ(Ni(0, 2, 5), 1);
    EXPECT_EQ(Ni(0, 0, 4), 0);
    EXPECT_FLOAT_EQ(Nw(0, 0, 18), 0.0f);
    EXPECT_NEAR(Nw(0, 0, 19), 1050.0, 1e-3);
    EXPECT_NEAR(Nw(0, 1, 19), 700.0, 1e-3);
    // A wall standing on no wall: the girder depth is added to h.
    Wall(0, 0, 0, [](TBeamWorkRec& r) { r.Data[12] = 0; });
    mat.MakeWallInfo(0);
    EXPECT_EQ(Ni(0, 1, 4), 1);
    EXPECT_NEAR(Nw(0, 1, 19), 700.0 + 70.0, 1e-3);
}

// A run of three panels: one run, equal run items, three blocks.
TEST_F(WallInfo, RunOfThreePanels) {
    Make({5000, 5000, 5000}, {0, 3500, 3500});
    for (int p = 0; p < 3; ++p) Wall(p, 0, 1);
    Wall(1, 0, 1, [](TBeamWorkRec& r) { Opening(r, 900, 1500); });
    for (int p = 0; p <= 3; ++p) PutColData(Column(p, 0), 1, 600); // 60 cm wide
    ASSERT_EQ(mat.MakeWallInfo(0), 3);
    EXPECT_EQ(Ni(0, 0, 2), 3);
    EXPECT_EQ(Ni(1, 0, 2), -1);
    EXPECT_EQ(Ni(2, 0, 2), -1);
    EXPECT_EQ(Ni(0, 0, 3), 3);
    EXPECT_NEAR(Nw(0, 0, 10), 1500.0 + 60.0, 1e-3); // with the end columns' halves
    for (int p = 1; p < 3; ++p)
        for (int i = 10; i <= 20; ++i) EXPECT_FLOAT_EQ(Nw(p, 0, i), Nw(0, 0, i)) << p << " " << i;
    EXPECT_LT(Nw(0, 0, 17), 1.0f);
    // The export: two header lines, five lines a panel.
    ASSERT_EQ(Export(0), 3);
    ASSERT_EQ(lines.size(), 2 + 3 * 5);
    EXPECT_EQ(lines[0], "00000000000");
    EXPECT_EQ(lines[2], "Y1/Z1/X1");
    EXPECT_EQ(lines[3], "0 0 0 0 0");
    // t, L, h, l0, h0 (m), the bars, Fc, lightweight, Q, the flags, then
    // the single-layer flag of the wall bars and the vertical bars.
    const QStringList v = Values(4);
    ASSERT_EQ(v.size(), 18);
    EXPECT_EQ(v[0], "15.0");
    EXPECT_EQ(v[1], "5.000");
    EXPECT_EQ(v[2], "3.500");
    EXPECT_EQ(v[3], "0.900");
    EXPECT_EQ(v[4], "1.500");
    EXPECT_EQ(v[9], "100");
    EXPECT_EQ(v.mid(10), QStringList({"0", "1", "0", "0", "0", "1", "0", "150"}));
    EXPECT_EQ(Values(9).mid(10, 2), QStringList({"1", "1"}));
    EXPECT_EQ(Values(14).mid(10, 2), QStringList({"1", "0"}));
    // The run line is the same for every panel but its first item.
    EXPECT_EQ(lines[5].section(' ', 1), lines[10].section(' ', 1));
    EXPECT_EQ(lines[5].section(' ', 1), lines[15].section(' ', 1));
    EXPECT_EQ(lines[10].section(' ', 0, 0), "-1");
    EXPECT_EQ(Values(5).mid(0, 4), QStringList({"3", "0", "1", "15.600"}));
    // Every panel's run has an opening: three openings counted.
    EXPECT_EQ(nWallOpen, 3);
    // The same bars in two layers (item 6 of the wall bar entry 0), the
    // vertical ones D13 @ 200: the RC line says so.
    WallList1[1][6] = 0;
    WallList1[1][1] = 2;
    WallList1[1][2] = 200;
    ASSERT_EQ(Export(0), 3);
    EXPECT_EQ(Values(4).mid(15), QStringList({"0", "2", "200"}));
    WallList1[1] = {150, 0, 150, 0, 150, 0, 1, 2, 1, 2, 1, 2, 1, 0, 0};
    ASSERT_EQ(Export(0), 3);
    // The opening export: the panel that has one, six lines.
    ASSERT_EQ(Export(2), 1);
    ASSERT_EQ(lines.size(), 2 + 6);
    EXPECT_EQ(lines[2], "Y1/Z1/X2");
    const QStringList o = Values(7);
    ASSERT_EQ(o.size(), 17);
    EXPECT_EQ(o[0], "15.0");
    EXPECT_EQ(o[1], "500.0");
    EXPECT_EQ(o[4], "90.0"); // first opening width
    EXPECT_EQ(o[5], "150.0");
    EXPECT_EQ(o.mid(15), QStringList({"2", "1"}));
}

TEST_F(WallInfo, TwoOpeningsGiveTwoBlocks) {
    Make({5000}, {0, 3500, 3500});
    Wall(0, 0, 1, [](TBeamWorkRec& r) {
        Opening(r, 900, 1000);
        r.Data[2] = 2;
        r.Data[16] = 3000;
        r.Data[17] = 600;
        r.Data[18] = 1500;
        r.Data[19] = 800;
    });
    PutColData(Column(0, 0), 1, 600);
    PutColData(Column(1, 0), 1, 600);
    ASSERT_EQ(Export(2), 2);
    ASSERT_EQ(lines.size(), 2 + 12);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[2 + i], lines[8 + i]);
    EXPECT_EQ(lines[13], lines[7] + " 1");
    EXPECT_TRUE(lines[7].endsWith(" 2 2"));
}

// A panel with both side columns SRC goes to the SRC export: eight lines,
// line 7 with HS, the six flags and the storey height.
TEST_F(WallInfo, SRCWallLines) {
    Make({5000}, {0, 3500, 3500});
    Wall(0, 0, 1);
    PutColData(Column(0, 0), 0, 2);
    PutColData(Column(1, 0), 0, 2);
    EXPECT_EQ(Export(0), 0);
    ASSERT_EQ(Export(1), 1);
    ASSERT_EQ(lines.size(), 2 + 8);
    EXPECT_EQ(Values(5), QStringList(12, "0")); // text B of an RC section
    const QStringList v = Values(8);
    ASSERT_EQ(v.size(), 17);
    EXPECT_EQ(v[1], "5.00");
    EXPECT_EQ(v[2], "3.50"); // (35 + 350 - 35) cm
    // In a run, followed, panel below (floor 0), above, steel, single.
    EXPECT_EQ(v.mid(10, 6), QStringList({"0", "0", "1", "0", "0", "1"}));
    EXPECT_EQ(v[16], "3.50");
    EXPECT_EQ(lines[9].split(' ').size(), 12);
}

// Bad input: no bars (516, nothing written, -1); a column section with
// undefined high-strength hoops (504, its walls skipped); a wall without
// length (no infinity, r factors 1).
TEST_F(WallInfo, BadInput) {
    Make({5000}, {0, 3500, 3500});
    Wall(0, 0, 1);
    nWallList1 = 0;
    nMsg = 0;
    EXPECT_EQ(Export(0), -1);
    ASSERT_EQ(lines.size(), 2);
    ASSERT_GE(nMsg, 1);
    EXPECT_EQ(MsgList[1].Code, 516);
    EXPECT_EQ(MsgList[1].Floor, 0);
    nWallList1 = 1;

    nMsg = 0;
    nHiBarMat = 0;
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloor(k, 1);
        for (const QString& entry : ColumnName)
            ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(entry))][9] = 12;
        SaveFloorFile(k);
    }
    EXPECT_EQ(Export(0), 0);
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(MsgList[1].Code, 504);
}

TEST_F(WallInfo, WallWithoutLength) {
    Make({5000}, {0, 3500, 3500});
    Wall(0, 0, 1, [](TBeamWorkRec& r) { Opening(r, 900, 1500); });
    mat.MakeWallInfo(0);
    // The loaded frame's second position moved onto the first.
    ASSERT_NE(LoadFrame(0), 0);
    for (int f = 0; f < kMaxFloor; ++f) FrameData[1][f][kFramePos] = FrameData[0][f][kFramePos];
    EXPECT_EQ(mat.MakeWallInfo(0), 1);
    EXPECT_FLOAT_EQ(Nw(0, 0, 2), 0.0f);
    for (int i = 14; i <= 17; ++i) EXPECT_FLOAT_EQ(Nw(0, 0, i), 1.0f) << i;
    EXPECT_TRUE(std::isfinite(std::bit_cast<float>(CalcCond2[8])));
}

} // namespace

// The girders the RC and SRC girder exports leave out beside the shear
// walls (girder data word 14 = 1), named as their check records would be,
// by section kind; a steel girder is designed all the same.
TEST_F(WallInfo, GirdersLeftOutBesideTheWalls) {
    Make({5000, 5000, 5000}, {0, 3500, 3500});
    EXPECT_TRUE(WallGirdersNotDesigned(0).isEmpty());
    // The walk leaves the last frame loaded: the X frame Y1 again.
    ASSERT_NE(LoadFrame(0), 0);
    const auto mark = [&](int p, int f, int16_t kind) {
        ASSERT_GT(Girder(p, f), 0) << p << " " << f;
        TBeamWorkRec r = kvtest::BeamRec(Girder(p, f));
        r.Data[0] = kind;
        r.Data[14] = 1;
        kvtest::PutBeamRec(Girder(p, f), r);
    };
    mark(0, 0, 0);
    mark(0, 1, 0);
    mark(1, 0, 2);
    mark(2, 0, 1);
    LoadFrame(0);
    const QString section = WallName[FrameData[0][0][kFrameBeamName]];
    const QString floor0 = JikuKaiName[kFloorNameBase], floor1 = JikuKaiName[kFloorNameBase + 1];
    const auto name = [&](const QString& floor, int p) {
        QString f = floor;
        if (f.endsWith(QLatin1Char('F'))) f.chop(1);
        return f + section + QLatin1Char(':') + JikuKaiName[kYAxisNameBase] + QLatin1Char('/') + floor +
               QLatin1Char('/') + JikuKaiName[p];
    };
    EXPECT_EQ(WallGirdersNotDesigned(0), QStringList({name(floor0, 0), name(floor1, 0)}));
    // The girder marked SRC has an RC section in its floor's list: the SRC
    // export does not take it, so it is not named either.
    EXPECT_TRUE(WallGirdersNotDesigned(2).isEmpty());
    // The floors' girder sections made SRC: now it is, and the RC ones
    // (whose section is no longer of their kind) are not.
    const auto editLists = [&](const std::function<void(std::array<int16_t, 45>&)>& edit) {
        for (int f = 0; f <= JikuKaiNum[2]; ++f) {
            LoadFloor(f, 1);
            for (const QString& entry : BeamName) {
                const int t = kv::TryListEntryNumber(entry).value_or(-1);
                if (t >= 0 && t < kListCount) edit(BeamList[static_cast<std::size_t>(t)]);
            }
            SaveFloorFile(f);
        }
    };
    editLists([](auto& it) { it[0] = 2; });
    EXPECT_EQ(WallGirdersNotDesigned(2), QStringList({name(floor0, 1)}));
    EXPECT_TRUE(WallGirdersNotDesigned(0).isEmpty());
    // Main bars beyond the bar table: the export skips the section (message
    // 503), and the list leaves its girder out as well.
    editLists([](auto& it) { it[8] = static_cast<int16_t>(nHiBarMat + 11); });
    EXPECT_TRUE(WallGirdersNotDesigned(2).isEmpty());
    // Without a floor file, or without the girder work file: none, and no
    // failure.
    editLists([](auto& it) { it[8] = 0; });
    ASSERT_EQ(WallGirdersNotDesigned(2), QStringList({name(floor0, 1)}));
    const QString floorFile = FloorFileName(1);
    ASSERT_TRUE(QFile::rename(floorFile, floorFile + ".away"));
    EXPECT_NO_THROW(EXPECT_TRUE(WallGirdersNotDesigned(2).isEmpty()));
    ASSERT_TRUE(QFile::rename(floorFile + ".away", floorFile));
    // Without the girder work file: none, and no failure.
    QFile::remove(WorkFileName(kBeamWorkFile));
    EXPECT_TRUE(WallGirdersNotDesigned(0).isEmpty());
}
