// The shear-wall pages of the section-check chapter: RC and SRC wall blocks,
// the wall-opening blocks, their conditions and legends, and the wall group
// with its opening phases, from result records written through the shared
// record layouts onto a recording canvas.
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/IOResult.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionCheckWall.h"
#include "SectionCheckFixture.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

using namespace kvtest::sectioncheck;

// An RC wall 180 thick, 6 m span, D13@200 both ways in two layers, columns
// 600 x 600 with 2-D13@100 hoops, Fc24; ps 0.32 % against 0.25, Q1 1500,
// Q2 1000 + 400 + 400, r3 applied at the lowest storey; r･Qa 1500 > Qd 1200.
TMatWallRCRec RCWall() {
    TMatWallRCRec r;
    SetName(r.Head, QStringLiteral("Y1/1F/X1\\"));
    r.S1.fill(0);
    r.S2.fill(0);
    r.S1[0] = 18, r.S1[1] = 6, r.S1[2] = 3.5f, r.S1[4] = 1.2f, r.S1[5] = 0.9f;
    r.S1[6] = r.S1[7] = r.S1[8] = r.S1[9] = 60;
    r.S1[10] = 80, r.S1[11] = 1.5f, r.S1[12] = 24, r.S1[13] = 6.6f;
    r.S1[14] = 1.0f, r.S1[15] = 1.2f, r.S1[16] = 7.0f, r.S1[17] = 0.8f, r.S1[23] = 0.25f;
    r.S2[0] = 0.8f, r.S2[1] = 0.85f, r.S2[2] = 0.9f, r.S2[3] = 0.8f;
    r.S2[4] = 660, r.S2[5] = 600, r.S2[6] = 0.0032f;
    r.S2[7] = 150, r.S2[8] = 100, r.S2[11] = 40, r.S2[12] = 40, r.S2[14] = 180, r.S2[15] = 180;
    r.S2[16] = 150, r.S2[17] = 120;
    r.H.fill(0);
    r.H[0] = 2, r.H[1] = 200, r.H[16] = 2, r.H[17] = 200;
    r.H[8] = 2, r.H[9] = 1, r.H[10] = 100, r.H[11] = 2, r.H[12] = 1, r.H[13] = 100;
    r.H[22] = 1, r.H[27] = 2;
    r.Grade = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; // D10 SD295, from D13 SD345
    return r;
}

// An SRC wall: the left column with an H-400x200x8x13 (SN490), the right
// one without steel, no built-in brace or plate.
TMatWallSRCRec SRCWall() {
    TMatWallSRCRec r;
    SetName(r.Head, QStringLiteral("Y2/2F/X1\\"));
    r.S1.fill(0);
    r.S2.fill(0);
    r.H.fill(0);
    r.S1[0] = 20, r.S1[1] = 7.2f, r.S1[3] = 3.6f;
    r.S1[6] = r.S1[7] = r.S1[8] = r.S1[9] = 80;
    r.S1[10] = 900, r.S1[11] = 1.25f, r.S1[18] = 27;
    r.S1[21] = 400, r.S1[22] = 200, r.S1[23] = 8, r.S1[24] = 13;
    r.S2[4] = 0.0032f, r.S2[5] = 1.2f, r.S2[6] = 2000, r.S2[7] = 600, r.S2[8] = 600, r.S2[9] = 1300;
    r.S2[10] = 300, r.S2[11] = 2500, r.S2[12] = 2500, r.S2[13] = 2000, r.S2[14] = 1125;
    r.S2[16] = 7200, r.S2[17] = 6400;
    r.H[0] = 2, r.H[1] = 200;
    r.H[8] = r.H[11] = 2, r.H[9] = r.H[12] = 1, r.H[10] = r.H[13] = 100;
    r.H[15] = r.H[18] = 0;
    r.H[23] = 3;
    r.Grade = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    return r;
}

// An opening 900 x 1200 with its reinforcement counted on every side but
// the wall bars above; the corner strength equals its demand.
TMatWallOpenRec WallOpening() {
    TMatWallOpenRec r;
    SetName(r.Head, QStringLiteral("Y1/1F/X1\\"));
    r.O1.fill(0);
    r.O2.fill(0);
    r.N.fill(0);
    r.O1[0] = 180, r.O1[1] = 6000, r.O1[2] = 3500, r.O1[3] = r.O1[4] = 600, r.O1[5] = 700, r.O1[18] = 800;
    r.O1[6] = 900, r.O1[7] = 1200, r.O1[8] = 1500, r.O1[9] = 800;   // first shape
    r.O1[10] = 600, r.O1[11] = 900, r.O1[12] = 3600, r.O1[13] = 900; // second shape
    r.O1[14] = 1500, r.O1[15] = 2100, r.O1[16] = 800, r.O1[17] = 1.5f;
    for (int m = 0; m < 4; ++m) r.O1[static_cast<std::size_t>(20 + m)] = 250.0f + m;
    r.O2[0] = 6600, r.O2[1] = 1200, r.O2[2] = 0.0032f, r.O2[3] = 0.0035f, r.O2[5] = 300;
    for (int m = 0; m < 4; ++m)
        for (int j = 0; j < 3; ++j) r.O2[static_cast<std::size_t>(10 + 2 * j + 6 * m)] = 100.0f * (m + 1) + j;
    r.O2[34] = 310, r.O2[35] = 320, r.O2[36] = 330, r.O2[37] = 340;
    r.O2[38] = 254, r.O2[39] = 254, r.O2[40] = 127;
    r.O2[41] = 150, r.O2[42] = 200, r.O2[43] = 180, r.O2[44] = 120, r.O2[45] = 300;
    r.N[0] = 2, r.N[1] = 200, r.N[2] = 2, r.N[3] = 180;
    r.N[4] = 2, r.N[5] = 1, r.N[6] = 2, r.N[7] = 1, r.N[8] = 1, r.N[9] = 1;
    r.N[10] = r.N[12] = 3, r.N[11] = r.N[13] = 4, r.N[14] = r.N[16] = 2, r.N[15] = r.N[17] = 5;
    r.N[19] = 1;
    for (int k = 25; k < 37; ++k) r.N[static_cast<std::size_t>(k)] = 1;
    r.N[25 + 3 * 2 + 1] = 0; // the wall bars above are not counted
    return r;
}

class WallTest : public BlockTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        bPrnStandard = false;
        for (int i = 70; i <= 73; ++i) MatOpt[static_cast<std::size_t>(i)] = 0;
        for (int i = 96; i <= 101; ++i) MatOpt[static_cast<std::size_t>(i)] = 0;
        SnowOpt[kSnowCaseDone] = 0;
        DesignOptA.fill(0);
        nW81Num = 0;
        PageIndexList.clear();
        MakeForm();
    }
    void TearDown() override {
        bPrnStandard = false;
        nW81Num = 0;
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    void RC(const std::vector<TMatWallRCRec>& recs) {
        WriteRecords(15, recs);
        DesignOptA[kDesRCWallRecords] = static_cast<int16_t>(recs.size());
    }
    void SRC(const std::vector<TMatWallSRCRec>& recs) {
        WriteRecords(52, recs);
        DesignOptA[kDesSRCWallRecords] = static_cast<int16_t>(recs.size());
    }
    void Openings(const std::vector<TMatWallOpenRec>& recs) {
        WriteRecords(81, recs);
        nW81Num = static_cast<int16_t>(recs.size());
    }
    void DrawRC(const TMatWallRCRec& r) {
        RC({r});
        canvas->Clear();
        TKenteiFiles files(15, 0, TMatWallRCRec::kBytes, 1);
        PrnWallRCDetail(*form, grid, *canvas, kX0, 1, 17, 93, kY0, files);
    }
    void DrawSRC(const TMatWallSRCRec& r) {
        SRC({r});
        canvas->Clear();
        TKenteiFiles files(52, 0, TMatWallSRCRec::kBytes, 1);
        PrnWallSRCDetail(*form, grid, *canvas, kX0, 1, 19, 93, kY0, files);
    }
    void DrawOpening(const TMatWallOpenRec& r) {
        Openings({r});
        canvas->Clear();
        TKenteiFiles files(81, 0, TMatWallOpenRec::kBytes, 1);
        PrnWallOpenDetail(*form, grid, *canvas, kX0, 1, 18, 96, kY0, files);
    }
};

TEST_F(WallTest, RCWallBlock) {
    TMatWallRCRec r = RCWall();
    r.H[19] = 1; // a shear wall on the left: its column's Qc halved
    DrawRC(r);
    EXPECT_EQ(At(2, 0), "Y1/1F/X1");
    // Both columns' hoops of one grade: the grade once.
    EXPECT_EQ(At(44, 0), "( ｺﾝｸﾘｰﾄ：Fc24, 壁筋：SD345, HOOP：SD345 )");
    EXPECT_EQ(At(2, 1), "壁厚 180, スパン長（柱芯間） 6.00m, 隣接する耐震壁 左側：有・右側：無");
    EXPECT_EQ(At(2, 2), "壁横筋 2-D13@200, 縦筋 2-D13@200 → ps = 0.32% > 0.25");
    EXPECT_EQ(At(2, 3), "柱断面 左 B x D = 600 x 600, HOOP 2-D13@100");
    EXPECT_EQ(At(9, 4), "右 B x D = 600 x 600, HOOP 2-D13@100");
    EXPECT_EQ(At(4, 7), "耐力計算用の壁の全せい l = 6.60m, 有効せい le = 6.00m");
    EXPECT_EQ(At(4, 8), "Q1 = 1500kN, Q2 = Qw + ΣQc = 1000 + 400/2 + 400 = 1800kN → Qa = 1800kN");
    EXPECT_EQ(At(2, 9), "開口低減率の値（連続スパンの壁として計算）");
    EXPECT_EQ(At(4, 10), "開口低減率計算用の壁の全せい l = 6.60m, h = 3.50m, lop = 1.20m, hop = 0.90m");
    EXPECT_EQ(At(4, 11), "→  r1 = 0.80, r2 = 0.85");
    EXPECT_EQ(At(4, 12), "開口低減率r3の値：最下階の壁または下部に接続する耐震壁があるものとして適用");
    EXPECT_EQ(At(4, 13), "Σho = 1.20m, Σh = 7.00m ( 層数 2 ), lo = 1.00m, λ = 0.80  →  r3 = 0.90");
    EXPECT_EQ(At(4, 14), "→  開口低減率 r = 0.80");
    EXPECT_EQ(At(2, 15), "開口低減率を考慮した許容せん断力  r･Qa = 1500kN  >  Qd = 1.50 x 80 = 1200kN");
    EXPECT_EQ(RectBottomRow(), 16);

    // Hoops of two grades, a single layer below the minimum, the adjacent
    // wall on the right, a single-span wall at an intermediate storey
    // without a wall below (no lo and λ), r･Qa equal to Qd.
    r.H[12] = 0, r.H[18] = 1, r.H[19] = 0, r.H[20] = 1, r.H[25] = 1, r.H[26] = 1;
    r.S2[6] = 0.0025f, r.S2[16] = 120;
    DrawRC(r);
    EXPECT_EQ(At(44, 0), "( ｺﾝｸﾘｰﾄ：Fc24, 壁筋：SD345, HOOP：SD345,SD295 )");
    EXPECT_EQ(At(2, 2), "壁横筋 1-D13@200, 縦筋 1-D13@200 → ps = 0.25% < 0.25");
    EXPECT_EQ(At(4, 8), "Q1 = 1500kN, Q2 = Qw + ΣQc = 1000 + 400 + 400/2 = 1800kN → Qa = 1800kN");
    EXPECT_EQ(At(2, 9), "開口低減率の値（単一スパンの壁として計算）");
    EXPECT_EQ(At(4, 12), "開口低減率r3の値：下部に接続する耐震壁がない中間階の壁として適用");
    EXPECT_EQ(At(4, 13), "Σho = 1.20m, Σh = 7.00m ( 層数 2 )  →  r3 = 0.90");
    EXPECT_EQ(At(2, 15), "開口低減率を考慮した許容せん断力  r･Qa = 1200kN  <  Qd = 1.50 x 80 = 1200kN");

    // r3 not applied: row 13 stays empty and the rows below keep theirs.
    r.H[22] = 0;
    DrawRC(r);
    EXPECT_EQ(At(4, 12), "開口低減率r3の値：考慮しない");
    EXPECT_EQ(At(4, 13), "-");
    EXPECT_EQ(At(4, 14), "→  開口低減率 r = 0.80");
}

TEST_F(WallTest, RCWallNotComputedAndBadCodes) {
    // What the section program leaves: values of -1 and codes of 0, but a
    // wall-bar code beyond the table.
    TMatWallRCRec r;
    SetName(r.Head, QStringLiteral("Y1/1F/X1"));
    r.S1.fill(kMatNotComputed);
    r.S2.fill(kMatNotComputed);
    r.H[0] = 9, r.H[9] = -3, r.H[12] = -3;
    DrawRC(r);
    // No -1 nor -10 from a value not computed.
    for (const QString& t : canvas->Texts()) EXPECT_FALSE(t.contains(QStringLiteral("-1"))) << t.toStdString();
    EXPECT_EQ(At(44, 0), "( ｺﾝｸﾘｰﾄ：, 壁筋：, HOOP： )");
    EXPECT_EQ(At(2, 2), "壁横筋 2-@0, 縦筋 2-D10@0 → ps = %");
    EXPECT_EQ(At(4, 8), "Q1 = 未計算, Q2 = Qw + ΣQc = 未計算 + 未計算 + 未計算 = 未計算 → Qa = 未計算");
    // Lengths not computed say so, without a unit left standing alone.
    EXPECT_EQ(At(4, 7), "耐力計算用の壁の全せい l = 未計算, 有効せい le = 未計算");
    // Bars the section program did not know (code and pitch -1), as the RC
    // walls' vertical bars and a hoop: not computed, never "1-@-1".
    r.H[0] = 2, r.H[1] = 200, r.H[18] = 1;
    r.H[16] = r.H[17] = -1;
    r.H[8] = r.H[9] = r.H[10] = -1;
    DrawRC(r);
    EXPECT_EQ(At(2, 2), "壁横筋 1-D13@200, 縦筋 未計算 → ps = %");
    EXPECT_EQ(At(2, 3), "柱断面 左 B x D =  x , HOOP 未計算");
    EXPECT_EQ(At(2, 15), "開口低減率を考慮した許容せん断力  r･Qa = 未計算     Qd = 未計算 x 未計算 = 未計算");
    // Qw alone computed, as the section program leaves the columns' Qc: the
    // terms not computed say so, and a halved Qc of an adjacent wall gets
    // no "/2" without a value.
    r.S2[8] = 87.6f;
    r.H[19] = 1;
    DrawRC(r);
    EXPECT_EQ(At(4, 8), "Q1 = 未計算, Q2 = Qw + ΣQc = 876 + 未計算 + 未計算 = 未計算 → Qa = 未計算");

    struct Case {
        int code, index;
    };
    for (const Case c : {Case{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 4}, {8, 5}, {9, -1},
                         {-1, -1}, {32767, -1}})
        EXPECT_EQ(kentei::WallBarSizeIndex(c.code), c.index) << c.code;
}

TEST_F(WallTest, SRCWallBlock) {
    TMatWallSRCRec r = SRCWall();
    r.H[3] = 1;
    DrawSRC(r);
    EXPECT_EQ(At(2, 0), "Y2/2F/X1");
    EXPECT_EQ(At(34, 0), "( ｺﾝｸﾘｰﾄ：Fc27, 壁筋：SD345, HOOP：SD345, ST：SD295 )");
    EXPECT_EQ(At(2, 1), "壁厚 200, スパン長（柱芯間） 7.20m, 隣接する耐震壁 左側：無・右側：有");
    EXPECT_EQ(At(2, 2), "壁配筋 2-D13@200 → ps = 0.32% > 0.25");
    EXPECT_EQ(At(2, 3), "柱断面 左 B x D =  800 x  800, HOOP 2-D13@100, 鉄骨 H-400x200x8x13(SN490)");
    // The right column without steel: no steel part.
    EXPECT_EQ(At(2, 4), "       右 B x D =  800 x  800, HOOP 2-D13@100");
    EXPECT_EQ(At(2, 5), "内蔵ブレース・内蔵鋼板：なし");
    EXPECT_EQ(At(4, 8), "耐力計算用の壁の全せい l = 7.20m, 有効せい le = 6.40m");
    EXPECT_EQ(At(4, 9), "内蔵鉄骨の効果 なし");
    EXPECT_EQ(At(4, 10), "Q1 = 2000kN, Q2 = Qw + ΣQc = 1300 + 600 + 600/2 = 2500kN → Qa = 2500kN");
    EXPECT_EQ(At(4, 14), "開口低減率r3の値：考慮しない");
    EXPECT_EQ(At(4, 15), "-");
    EXPECT_EQ(At(4, 16), "→  開口低減率 r = 0.00");
    EXPECT_EQ(At(2, 17), "開口低減率を考慮した許容せん断力  r･Qa = 2000kN  >  Qd = 1.25 x 900 = 1125kN");
    EXPECT_EQ(RectBottomRow(), 18);

    // A built-in plate, then a brace; stirrups of two grades; r3 at an
    // intermediate storey.
    r.S1[40] = 9, r.H[31] = 1, r.H[18] = 1, r.H[22] = 1, r.H[5] = 1, r.H[6] = 3;
    r.S1[43] = 1.1f, r.S1[44] = 10.8f, r.S2[2] = 0.95f;
    DrawSRC(r);
    EXPECT_EQ(At(34, 0), "( ｺﾝｸﾘｰﾄ：Fc27, 壁筋：SD345, HOOP：SD345, ST：SD295,SD345 )");
    EXPECT_EQ(At(2, 5), "内蔵鋼板の厚さ  9mm （SN400）");
    EXPECT_EQ(At(4, 9), "内蔵鉄骨の効果 β = 1.20, wsQa = 300kN");
    EXPECT_EQ(At(4, 15), "Σho = 1.10m, Σh = 10.80m ( 層数 3 )  →  r3 = 0.95");
    r.S1[39] = 1200, r.H[31] = 12;
    DrawSRC(r);
    // A steel grade index outside the table gives an empty name.
    EXPECT_EQ(At(2, 5), "内蔵ブレースの断面積  1200mm2 （）");
    // le not computed (mm kept): 未計算, l still in metres.
    r.S2[17] = kMatNotComputed;
    DrawSRC(r);
    EXPECT_EQ(At(4, 8), "耐力計算用の壁の全せい l = 7.20m, 有効せい le = 未計算");
}

TEST_F(WallTest, Conditions) {
    MatOpt[kMatWallN1] = 125, MatOpt[kMatWallPwMin] = 30, MatOpt[kMatWallN1 + kMatWallDirStep] = 150,
    MatOpt[kMatWallPwMin + kMatWallDirStep] = 40;
    for (int kind = 0; kind < 2; ++kind) {
        canvas->Clear();
        int y = kY0;
        PrnWallCond(*form, *canvas, kX0, kind, y, 30, kTh, kTw);
        const QStringList t = canvas->Texts();
        ASSERT_GE(t.size(), 7);
        EXPECT_EQ(t[0], "X方向の計算条件");
        EXPECT_EQ(t[1], "設計せん断力の割増し率： 1.25");
        EXPECT_EQ(t[2], kind == 0 ? "最小せん断補強筋比(%) ： 0.30" : "最小せん断補強筋比(%) ： 0.25");
        EXPECT_EQ(t[3], "Y方向の計算条件");
        EXPECT_EQ(t[4], "設計せん断力の割増し率： 1.50");
        EXPECT_EQ(t[5], kind == 0 ? "最小せん断補強筋比(%) ： 0.40" : "最小せん断補強筋比(%) ： 0.25");
        EXPECT_EQ(t[6], "記号の説明");
        EXPECT_EQ(t.size() - 7, kind == 0 ? 23 : 24);
        EXPECT_EQ(t.last(), kind == 0 ? "Qd (kN) : 耐震壁の短期設計せん断力" : "β, wsQa : SRC規準またはマニュアルを参照");
        // Six lines, the legend title and its lines, and two gaps of 2 Th.
        EXPECT_EQ(y, kY0 + static_cast<int>(t.size()) * 30 + 2 * 2 * kTh);
    }
    canvas->Clear();
    int y = kY0;
    PrnWallOpenLegend(*form, *canvas, kX0, y, 30, kTh, kTw);
    EXPECT_EQ(canvas->Texts().size(), 12);
    EXPECT_EQ(canvas->Texts().first(), "記号の説明");
    EXPECT_EQ(y, kY0 + 12 * 30);
}

TEST_F(WallTest, OpeningBlock) {
    TMatWallOpenRec r = WallOpening();
    DrawOpening(r);
    EXPECT_EQ(At(2, 0), "Y1/1F/X1");
    EXPECT_EQ(At(2, 1), "スパン長 6.00m, 階高 3.50m, 柱せい 左 600 右 600, 梁せい 上 700 下 800");
    EXPECT_EQ(At(2, 2), "壁厚 180, 縦筋 2-D13@180 ( ps = 0.35% ), 横筋 2-D13@200 ( ps = 0.32% )");
    EXPECT_EQ(At(2, 3), "開口補強筋 縦筋 2-D13 ( A = 254 ), 横筋 2-D13 ( A = 254 ), 斜め筋 1-D13 ( A = 127 )");
    EXPECT_EQ(At(2, 4), "開口部の耐力に算入可能な主筋  左の柱 3-D22  右の柱 3-D22, 上の梁 2-D25  下の梁 2-D25");
    EXPECT_EQ(At(2, 5), "計算対象とする開口の形状  lo =   900, ho =  1200, l1 =  1500, h1 =   800");
    // A single opening.
    EXPECT_EQ(At(2, 6), "計算対象以外の開口 : なし");
    EXPECT_EQ(At(3, 7), "→ l = 6600, lop = 1500, hop = 2100, Qd = 1.50 x 800 = 1200kN");
    EXPECT_EQ(At(25, 9), "開口左側");
    EXPECT_EQ(At(73, 9), "開口下側");
    EXPECT_EQ(At(24, 10), "  100");
    EXPECT_EQ(At(24, 11), "  101 (250)");
    EXPECT_EQ(At(72, 12), "  402");
    // The wall bars above are not counted.
    EXPECT_EQ(At(56, 11), "  -  ");
    EXPECT_EQ(At(56, 10), "  300");
    // Strength equal to the demand: " <".
    EXPECT_EQ(At(2, 13), "開口隅角部の付加斜張力に関する耐力     300 <  300kN");
    EXPECT_EQ(At(4, 14), "各隅角部における耐力  左上 310, 左下 320, 右上 330, 右下 340");
    EXPECT_EQ(At(2, 15), "開口左右の付加曲げモーメントに関する耐力     200 >  150kN･m");
    EXPECT_EQ(At(2, 16), "開口上下の付加曲げモーメントに関する耐力     120 <  180kN･m");
    EXPECT_EQ(RectBottomRow(), 17);

    // Two openings: N[21] chooses the calculated shape, the other is the
    // remaining one.
    struct Case {
        int n21;
        const char *calc, *other;
    };
    const char* first = "lo =   900, ho =  1200, l1 =  1500, h1 =   800";
    const char* second = "lo =   600, ho =   900, l1 =  3600, h1 =   900";
    r.N[19] = 0;
    for (const Case c : {Case{0, first, second}, Case{1, second, first}, Case{2, second, second}}) {
        r.N[21] = static_cast<int16_t>(c.n21);
        DrawOpening(r);
        EXPECT_EQ(At(2, 5), QStringLiteral("計算対象とする開口の形状  ") + c.calc) << c.n21;
        EXPECT_EQ(At(2, 6), QStringLiteral("計算対象以外の開口の形状  ") + c.other) << c.n21;
    }

    // Values not computed print blanks of their width, and no comparison.
    r.O2.fill(kMatNotComputed);
    DrawOpening(r);
    EXPECT_EQ(At(24, 10), "     ");
    EXPECT_EQ(At(2, 13), QStringLiteral("開口隅角部の付加斜張力に関する耐力") + QString(15, QLatin1Char(' ')) + "kN");

    // A record that holds its head only (the check was not made): the name,
    // "未計算" and the box; no bar text made up from the empty items and no
    // second opening.
    TMatWallOpenRec head;
    head.Head = r.Head;
    head.O1.fill(kMatNotComputed);
    head.O2.fill(kMatNotComputed);
    DrawOpening(head);
    EXPECT_EQ(At(2, 0), "Y1/1F/X1");
    EXPECT_EQ(At(2, 1), "未計算");
    EXPECT_EQ(canvas->Texts().size(), 2);
    EXPECT_EQ(RectBottomRow(), 17);
}

// Paging through the engine's writers on A4 at 600 dpi.
class WallPages : public WallTest {
protected:
    void SetUp() override {
        WallTest::SetUp();
        form->SetTextCell(*canvas, Th, Tw, L);
        form->nPrnJob[75] = {1, 1};
        form->nPrnJob[76] = {0, 0};
    }
    int Job(int job) {
        return form->JobWriters[static_cast<std::size_t>(job)](*canvas, job, form->PrnLeft, y0, L, Th, Tw);
    }
    int Page(int job) {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
        return Job(job);
    }
    // Runs a job from its start to its end, one page a call: the first
    // text of every page.
    QStringList RunJob(int job) {
        QStringList firsts;
        form->JobID = form->PrnDone = 0;
        for (int p = 0; p < 50; ++p) {
            const int r = Page(job);
            firsts << (canvas->Texts().isEmpty() ? QString() : canvas->Texts().first());
            if (r == 1) return firsts;
        }
        ADD_FAILURE() << "the job does not end";
        return firsts;
    }
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

TEST_F(WallPages, OpeningsFollowTheLastWallJob) {
    RC({RCWall(), RCWall()});
    SRC({SRCWall()});
    Openings({WallOpening()});
    // Job 75 alone: conditions, the walls, then on a new page the openings.
    EXPECT_EQ(RunJob(75), (QStringList{"  RC耐震壁の断面計算詳細", "Y1/1F/X1", "  耐震壁の開口補強の計算", "Y1/1F/X1"}));
    EXPECT_EQ(form->JobID, 3);
    // Both wall jobs: the openings follow job 76 only.
    form->nPrnJob[76] = {1, 1};
    EXPECT_EQ(RunJob(75), (QStringList{"  RC耐震壁の断面計算詳細", "Y1/1F/X1"}));
    EXPECT_EQ(form->JobID, 1);
    EXPECT_EQ(RunJob(76), (QStringList{"  SRC耐震壁の断面計算詳細", "Y2/2F/X1", "  耐震壁の開口補強の計算", "Y1/1F/X1"}));
    // Without openings the wall job ends after its blocks.
    nW81Num = 0;
    EXPECT_EQ(RunJob(76), (QStringList{"  SRC耐震壁の断面計算詳細", "Y2/2F/X1"}));
    // Without wall records the conditions page is followed by the openings.
    Openings({WallOpening()});
    DesignOptA[kDesSRCWallRecords] = 0;
    EXPECT_EQ(RunJob(76), (QStringList{"  SRC耐震壁の断面計算詳細", "  耐震壁の開口補強の計算", "Y1/1F/X1"}));
}

TEST_F(WallPages, NoWallJobAndGroupHeading) {
    // Job 75 dispatched with no wall job enabled.
    form->nPrnJob[75] = {0, 1};
    bPrnStandard = true;
    form->JobID = 0;
    y0 = form->PrnTop;
    const int top = y0;
    EXPECT_EQ(Job(75), 1);
    EXPECT_TRUE(canvas->Texts().contains("7.7 耐震壁の断面検定表"));
    EXPECT_TRUE(canvas->Texts().contains("該当するデータが存在しない"));
    EXPECT_GT(y0, top);
    // The standardized report heads the group on its first enabled job.
    RC({RCWall()});
    SRC({SRCWall()});
    form->nPrnJob[76] = {1, 1};
    form->JobID = 0;
    Page(76);
    EXPECT_EQ(canvas->Texts().first(), "7.7 耐震壁の断面検定表");
    form->nPrnJob[75] = {1, 1};
    form->JobID = 0;
    Page(76);
    EXPECT_EQ(canvas->Texts().first(), "  SRC耐震壁の断面計算詳細");
    // The conditions do not fit below a half-full page: nothing drawn.
    canvas->Clear();
    form->JobID = 0;
    y0 = form->PrnBottom - 20 * Th;
    EXPECT_EQ(Job(75), -1);
    EXPECT_TRUE(canvas->Records().empty());
    EXPECT_EQ(form->JobID, 0);
    // Nor the opening heading and legend.
    Openings({WallOpening()});
    form->JobID = 2;
    y0 = form->PrnBottom - 5 * Th;
    EXPECT_EQ(Job(76), -1);
    EXPECT_TRUE(canvas->Records().empty());
    EXPECT_EQ(form->JobID, 2);
}

TEST_F(WallPages, OpeningBlocksPageAndResume) {
    std::vector<TMatWallOpenRec> recs;
    for (int i = 0; i < 12; ++i) {
        TMatWallOpenRec r = WallOpening();
        SetName(r.Head, QStringLiteral("W%1/1F/X1").arg(i + 1));
        recs.push_back(r);
    }
    Openings(recs);
    form->JobID = 3;
    form->PrnDone = 0;
    int printed = 0;
    for (int p = 0; p < 12; ++p) {
        const int16_t done = form->PrnDone;
        const int r = Page(75);
        const QStringList texts = canvas->Texts();
        int n = 0;
        for (const QString& t : texts) n += t.startsWith(QStringLiteral("W")) ? 1 : 0;
        EXPECT_GT(n, 0);
        printed += n;
        EXPECT_EQ(texts.first(), QStringLiteral("W%1/1F/X1").arg(done + 1));
        for (const auto& rec : canvas->Records()) EXPECT_LE(rec.Points.boundingRect().bottom(), form->PrnBottom);
        if (r == -1) {
            EXPECT_GT(y0 + Th * 20, form->PrnBottom);
            // The same page again from its checkpoint.
            const int16_t after = form->PrnDone;
            form->PrnDone = done;
            Page(75);
            EXPECT_EQ(canvas->Texts(), texts);
            EXPECT_EQ(form->PrnDone, after);
        }
        if (r == 1) break;
    }
    EXPECT_EQ(printed, 12);
    // A page too short for one block still draws it.
    form->PrnDone = 0;
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    form->SetTextCell(*canvas, Th, Tw, L);
    form->PrnBottom = form->PrnTop + 10 * Th;
    y0 = form->PrnTop;
    EXPECT_EQ(Job(75), -1);
    EXPECT_EQ(form->PrnDone, 1);
}

TEST_F(WallPages, MissingOrShortResultFiles) {
    RC({RCWall()});
    DesignOptA[kDesRCWallRecords] = 2;
    form->JobID = 1;
    form->PrnDone = 0;
    try {
        Page(75);
        FAIL() << "no read error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), kv::ioReadError);
        EXPECT_EQ(e.FileName(), WorkFileName(15));
    }
    Openings({WallOpening()});
    QFile::remove(WorkFileName(81));
    form->JobID = 3;
    form->PrnDone = 0;
    EXPECT_THROW(Page(75), kv::EInOutError);
}

// The wall and opening pages drawn into a PDF (kept in KV_PAGE_PDF_DIR when
// it is set).
TEST_F(WallPages, RenderToPdf) {
    TMatWallRCRec a = RCWall(), b = RCWall();
    b.H[19] = 1, b.H[22] = 0, b.H[18] = 1;
    SetName(b.Head, QStringLiteral("Y2/1F/X2"));
    RC({a, b, a, b, a});
    TMatWallSRCRec c = SRCWall(), d = SRCWall();
    d.S1[39] = 1200, d.H[31] = 1, d.H[22] = 1, d.S1[43] = 1.1f, d.S1[44] = 7.2f, d.S1[42] = 0.9f, d.S1[45] = 0.7f;
    SRC({c, d, c});
    TMatWallOpenRec o = WallOpening(), p = WallOpening();
    p.N[19] = 0, p.N[21] = 1;
    Openings({o, p, o});
    form->nPrnJob[76] = {1, 1};
    int pages = 0;
    PrintJobsToPdf(*form, QStringLiteral("wall-pages.pdf"), {75, 76}, 20, pages);
}

} // namespace
