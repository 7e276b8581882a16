// The steel pages of the section-check chapter: steel girder blocks with
// their snow and wind rows, the splice list, steel column blocks, the
// conditions with the brace-share tables and legends, and the paging of
// jobs 70 and 73, from result records written through the shared layouts.
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "SectionCheckFixture.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

using namespace kvtest::sectioncheck;

// W47 records: W[9c + p] ratio, W[65 + 9c + p] stress (10 kN, 10 kN.m).
void WriteWindBeams(const std::vector<std::array<float, 110>>& recs) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(47));
    for (const auto& w : recs) {
        f.WriteZeros(kMatWindBeamResultAt);
        f.WriteSingles(w);
        f.WriteZeros(kMatWindBeamSize - kMatWindBeamResultAt - 440);
    }
    ASSERT_TRUE(f.Close());
}

// W48 records: WC at 54, WR at 416.
void WriteWindCols(const std::vector<std::pair<std::array<float, 70>, std::array<float, 50>>>& recs) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(48));
    for (const auto& [wc, wr] : recs) {
        f.WriteZeros(kMatWindColForceAt);
        f.WriteSingles(wc);
        f.WriteZeros(kMatWindColResultAt - kMatWindColForceAt - 280);
        f.WriteSingles(wr);
        f.WriteZeros(kMatWindColSize - kMatWindColResultAt - 200);
    }
    ASSERT_TRUE(f.Close());
}

// H-400x200x8x13 SN400 at the ends, H-400x200x9x16 SN490 at the centre,
// 7.2 m with 0.5 m splices, M20 bolts; every value computed.
TMatBeamSRec SteelGirder() {
    TMatBeamSRec r;
    SetName(r.Head, QStringLiteral("Y1/2F/X1\\"));
    r.Sec[0] = {400, 200, 8, 13, 0, 0, 0, 0};
    r.Sec[1] = {400, 200, 9, 16, 0, 0, 0, 0};
    r.Grade[0] = 1;
    r.Grade[5] = 3;
    r.Grade[4] = 2;
    r.B.fill(0);
    r.B[0] = 7.2f;
    r.B[1] = r.B[2] = 0.5f;
    r.B[3] = r.B[4] = r.B[5] = 2.4f;
    r.B[16] = 80.4f;
    r.V.fill(0.25f);
    for (int p = 0; p < 5; ++p) {
        r.V[static_cast<std::size_t>(p)] = p == 2 ? 8.04f : -10.5f; // ML / 10
        r.V[static_cast<std::size_t>(43 + p)] = 1148.2f;
        r.V[static_cast<std::size_t>(21 + p)] = 0.5f;
    }
    r.V[38] = r.V[39] = r.V[40] = 1.567f;
    r.V[41] = r.V[42] = 2.35f;
    r.V[54] = 0.62f;
    r.V[55] = 0.91f;
    r.V[48] = 7.7f, r.V[49] = 46.8f, r.V[50] = 6.3f, r.V[51] = 41.6f;
    r.WT = {0, 1, 0, 0, 0, 0};
    r.V[56] = 0.85f;
    r.V[57] = 847.0f;
    r.NoteLeft = {'X', '1', 0, 0, 0};
    r.NoteRight = {'X', '2', 0, 0, 0};
    return r;
}

std::array<float, 110> WindGirder() {
    std::array<float, 110> w{};
    for (int c = 0; c < 4; ++c)
        for (int p = 0; p < 9; ++p) {
            w[static_cast<std::size_t>(9 * c + p)] = 0.3f;
            w[static_cast<std::size_t>(65 + 9 * c + p)] = 5.0f;
        }
    w[65] = 1234.56f; // 10 W = 12345.6
    w[66] = 99.99f;   // 10 W = 999.9
    w[67] = 0.0f;     // no stress: empty cell
    return w;
}

// Square tube 300x300x12 of grade code 0, a column with its stresses.
TMatColSRec SteelColumn() {
    TMatColSRec r;
    SetName(r.Head, QStringLiteral("X1/2F/Y1"));
    r.Shape = 1;
    r.C.fill(10.0f);
    r.C[0] = 3.5f;
    r.C[1] = 3.6f;
    r.C[7] = 123.4f;
    r.Sec = {300, 300, 12, 0, 0, 0, 0, 0};
    r.K = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    r.G = {0, 110, 110, 110, 120};
    r.P.fill(0.4f);
    r.Q.fill(0.3f);
    r.P[0] = 50.0f;
    r.P[35] = 1.4f;
    r.P[36] = 2.1f;
    r.P[37] = r.P[38] = 1.56f;
    r.P[39] = r.P[40] = 2.35f;
    r.P[41] = 30.2f, r.P[42] = 31.0f;
    r.P[43] = 25.0f;
    r.P[45] = 134.5f, r.P[46] = 1220.4f, r.P[47] = 1220.6f;
    r.Q[54] = 0.55f; // larger than P[54]
    r.WT = {1, 0};
    return r;
}

class SteelCheckTest : public BlockTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        bPrnStandard = false;
        SnowOpt[kSnowCaseDone] = 0;
        DesignOptA.fill(0);
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
        MatOpt[kMatBraceStress] = 0;
        nOptA = 0;
        nW79Num = 0;
        PageIndexList.clear();
        MakeForm();
    }
    void TearDown() override {
        SnowOpt[kSnowCaseDone] = 0;
        DesignOptA.fill(0);
        nW79Num = 0;
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    void DrawGirder(int rows, bool snow, bool wind) {
        canvas->Clear();
        TKenteiFiles files(12, snow ? 34 : 0, TMatBeamSRec::kBytes, 1);
        if (wind) files.OpenWind(47, kMatWindBeamSize, 1);
        PrnBeamSDetail(*form, grid, *canvas, kX0, 1, rows, 76, kY0, files);
    }
    void DrawColumn(int rows, bool snow, bool wind) {
        canvas->Clear();
        TKenteiFiles files(14, snow ? 36 : 0, TMatColSRec::kBytes, 1);
        if (wind) files.OpenWind(48, kMatWindColSize, 1);
        PrnColSDetail(*form, grid, *canvas, kX0, 1, rows, 92, kY0, files);
    }
    bool Has(const QString& t) const { return canvas->FindText(t) != nullptr; }
    bool HasPrefix(const QString& t) const {
        for (const QString& s : canvas->Texts())
            if (s.startsWith(t)) return true;
        return false;
    }
    // A building of floors 0..top with the brace shares of X in thousandths.
    void BraceShares(const std::vector<int>& x) {
        JikuKaiNum[2] = static_cast<int16_t>(x.size());
        for (int k = 0; k <= static_cast<int>(x.size()); ++k) {
            JikuKaiName[static_cast<std::size_t>(kFloorNameBase + k)] = QStringLiteral("%1FL").arg(k + 1);
            for (int d = 3; d < 5; ++d)
                KaiLoad[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)] = 1000;
        }
        for (std::size_t k = 0; k < x.size(); ++k) KaiLoad[k][kLoadBraceUpX] = static_cast<int16_t>(x[k]);
        GlobalOpt[kOptRouteX] = 3;
        MatOpt[kMatBraceStress] = 1;
        nOptA = 0;
    }
};

TEST_F(SteelCheckTest, NumberFormsAndNames) {
    EXPECT_EQ(kentei::FormatWindValue(12345.6), "12346");
    EXPECT_EQ(kentei::FormatWindValue(999.9), " 999.9");
    EXPECT_EQ(kentei::FormatWindValue(-999.9), "-1000");
    EXPECT_EQ(kentei::FormatWindValue(-12.34), " -12.3");
    EXPECT_EQ(kentei::FormatHundredths(1.56), "  156");
    EXPECT_EQ(kentei::RatioText(0.456), "( 0.46)");
    EXPECT_EQ(kentei::SteelGradeName(8), "BCR295");
    for (int i : {-1, 9, 32767}) EXPECT_EQ(kentei::SteelGradeName(i), "") << i;
    EXPECT_EQ(kentei::WidthClassText(3), "(FD)");
    EXPECT_EQ(kentei::WidthClassText(4), "(  )");
    EXPECT_EQ(kentei::WidthClassText(-1), "( -)"); // not computed
    EXPECT_EQ(kentei::WidthClassText(-2), "(  )");
}

TEST_F(SteelCheckTest, GirderBlockWithSnowAndWind) {
    TMatBeamSRec s = SteelGirder();
    s.B[24] = 40.4f, s.B[25] = 20.0f, s.B[26] = 41.0f, s.B[27] = 12.0f, s.B[28] = 13.0f;
    WriteRecords(12, std::vector<TMatBeamSRec>{SteelGirder()});
    WriteRecords(34, std::vector<TMatBeamSRec>{s});
    WriteWindBeams({WindGirder()});
    DrawGirder(35, true, true);
    EXPECT_EQ(At(2, 0), "Y1/2F/X1");
    EXPECT_EQ(At(12, 1), "端部  H-400x200x8x13(SN400)");
    EXPECT_EQ(At(47, 1), "継手長 左： 0.50, 右： 0.50");
    EXPECT_EQ(At(12, 2), "中央  H-400x200x9x16(SN490)");
    EXPECT_EQ(At(47, 2), "継手部のﾎﾞﾙﾄ径：M20");
    EXPECT_EQ(At(67, 3), "X2");
    EXPECT_EQ(At(11, 4), " 1148.2");
    EXPECT_EQ(At(11, 5), "  -105");
    EXPECT_EQ(At(37, 5), "    80");
    EXPECT_EQ(At(11, 6), "   156  2.40"); // hundredths of 1.567: 156
    EXPECT_EQ(At(24, 6), "-");
    EXPECT_EQ(At(37, 7), "( 0.50)");
    EXPECT_EQ(At(37, 8), "-"); // four-value rows leave the centre empty
    EXPECT_EQ(At(17, 8), "     2");
    EXPECT_EQ(At(11, 13), "    80"); // QE as stored, no factor 10
    // Snow rows: the snow combination, the snow load alone in brackets.
    EXPECT_EQ(At(2, 15), "積雪時MS");
    EXPECT_EQ(At(11, 15), "  -105(   40)");
    EXPECT_EQ(At(24, 15), "  -105");
    EXPECT_EQ(At(11, 17), "     2(   12)");
    EXPECT_EQ(At(63, 17), "     2(   13)");
    // Wind rows from row 19, the combined line on row 28.
    EXPECT_EQ(At(2, 19), "風荷重時の応力と短期検定比. (  )内は検定比");
    EXPECT_EQ(At(2, 20), "X+   M");
    EXPECT_EQ(At(11, 20), "12346( 0.30)");
    EXPECT_EQ(At(24, 20), " 999.9( 0.30)");
    EXPECT_EQ(At(37, 20), "-");
    EXPECT_EQ(At(7, 21), "Q");
    EXPECT_EQ(At(2, 26), "Y-   M");
    EXPECT_EQ(At(63, 27), "  50.0( 0.30)");
    EXPECT_EQ(At(2, 28), "曲げ・せん断の合成応力の検定比 0.62(長期),  0.91(短期)");
    EXPECT_EQ(At(2, 29), "幅厚比  端部：  7.7(FA)/ 46.8(FB),  中央：  6.3(FA)/ 41.6(FA)");
    EXPECT_EQ(At(2, 30), "部材長(m) 7.20, 中央部の長期たわみ量(mm) 8.5 (1/847)");
    // Not computed by the section program: said so.
    EXPECT_EQ(At(2, 31), "保有耐力仕口部の検定  未計算");
    EXPECT_EQ(RectBottomRow(), 34);
    EXPECT_EQ(LinesFromColumn0(), (std::vector<int>{4, 5, 8, 11, 13, 15, 19, 20, 22, 24, 26, 28}));
}

TEST_F(SteelCheckTest, GirderCantileverAndBlankedRatios) {
    TMatBeamSRec r = SteelGirder();
    r.Flag[12] = 1;
    r.B[1] = r.B[2] = 0;
    WriteRecords(12, std::vector<TMatBeamSRec>{r});
    WriteRecords(34, std::vector<TMatBeamSRec>{r});
    DrawGirder(26, true, false);
    EXPECT_EQ(At(2, 0), "Y1/2F/X1 ( 片持梁 )");
    EXPECT_EQ(At(47, 1), "-"); // no splice lengths
    EXPECT_EQ(At(2, 8), "ME");
    for (int c : {11, 17, 24, 30, 50, 56, 63, 69})
        for (int row : {8, 9, 10, 13, 14}) EXPECT_EQ(At(c, row), "-") << c << "," << row;
    EXPECT_EQ(At(11, 15), "  -105(    0)"); // the snow rows are filled
    EXPECT_EQ(At(2, 19), "曲げ・せん断の合成応力の検定比 0.62(長期),  0.91(短期)");
    EXPECT_FALSE(HasPrefix("幅厚比"));
    EXPECT_EQ(At(2, 21), "部材長(m) 7.20, 先端部の長期たわみ量(mm) 8.5 (1/847)");

    // Flag[0] = 4 blanks both width-thickness parts; unknown classes print
    // "(  )", a class not computed "( -)".
    r = SteelGirder();
    r.Flag[0] = 4;
    WriteRecords(12, std::vector<TMatBeamSRec>{r});
    DrawGirder(22, false, false);
    EXPECT_EQ(At(2, 16), "幅厚比  端部：,  中央：");
    r.Flag[0] = 0;
    r.WT = {7, -1, 0, 0, 0, 0};
    r.Grade[0] = 9; // outside the grade table
    WriteRecords(12, std::vector<TMatBeamSRec>{r});
    DrawGirder(22, false, false);
    EXPECT_EQ(At(2, 16), "幅厚比  端部：  7.7(  )/ 46.8( -),  中央：  6.3(FA)/ 41.6(FA)");
    EXPECT_EQ(At(12, 1), "端部  H-400x200x8x13()");
}

// -1 marks a value the section program did not compute, yet a force of -1
// (10 kN.m in the girder record, kN in the column's) is a real one: it
// prints while its position or record was computed.
TEST_F(SteelCheckTest, ForceOfMinusOnePrintsWhereComputed) {
    TMatBeamSRec r = SteelGirder();
    r.V[0] = -1.0f;                            // ML -10 kN.m, its ratio computed
    r.V[1] = -1.0f, r.V[22] = kMatNotComputed; // a splice not computed
    r.V[13] = -1.0f;                           // QL -10 kN at the left end
    WriteRecords(12, std::vector<TMatBeamSRec>{r});
    std::array<float, 110> w = WindGirder();
    w[65 + 9 + 3] = -1.0f; // X- at the right splice, ratio 0.3
    w[65 + 9 + 1] = kMatNotComputed, w[9 + 1] = kMatNotComputed;
    WriteWindBeams({w});
    DrawGirder(31, false, true);
    EXPECT_EQ(At(11, 5), "   -10");
    EXPECT_EQ(At(24, 5), "     -");
    EXPECT_EQ(At(11, 11), "   -10");
    EXPECT_EQ(At(50, 18), " -10.0( 0.30)");
    EXPECT_EQ(At(24, 18), "-");

    TMatColSRec c = SteelColumn();
    c.C[5] = 1.0f, c.C[38] = -1.0f; // NE = 1 kN, taken off
    c.C[7] = -1.0f;                 // ML -1 kN.m at the X top
    WriteRecords(14, std::vector<TMatColSRec>{c});
    std::array<float, 70> wc{};
    std::array<float, 50> wr{};
    wc.fill(2.0f);
    wr.fill(0.2f);
    wc[22] = -1.0f, wc[23] = -1.0f; // X+: N and the X top moment
    WriteWindCols({{wc, wr}});
    DrawColumn(36, false, true);
    EXPECT_EQ(At(14, 8), "     -1");
    EXPECT_EQ(At(14, 5), "     -1");
    EXPECT_EQ(At(14, 23), "  -1.0");
    EXPECT_EQ(At(14, 24), "  -1.0( 0.20)");

    // A column the program could not check (no section): all blank.
    TMatColSRec none;
    SetName(none.Head, QStringLiteral("X1/1F/Y1"));
    none.C.fill(kMatNotComputed);
    none.P.fill(kMatNotComputed);
    none.Q.fill(kMatNotComputed);
    WriteRecords(14, std::vector<TMatColSRec>{none});
    wc.fill(kMatNotComputed);
    wr.fill(kMatNotComputed);
    WriteWindCols({{wc, wr}});
    DrawColumn(36, false, true);
    for (int row : {4, 5, 8, 10, 16, 23, 24}) EXPECT_EQ(At(14, row), "-") << row;
}

TEST_F(SteelCheckTest, GirderUltimateChecks) {
    TMatBeamSRec r = SteelGirder();
    r.Flag[6] = 1;
    r.V[58] = 300.0f, r.V[59] = 420.4f;
    r.Flag[7] = 2;
    r.V[60] = 3.2f, r.V[61] = 3.6f, r.V[62] = 2.0f;
    r.Flag[14] = 1;
    r.B[29] = 510.0f, r.B[30] = 220.0f;
    r.V[64] = 480.0f, r.V[65] = 240.0f, r.V[66] = 1.0f;
    WriteRecords(12, std::vector<TMatBeamSRec>{r});
    DrawGirder(22, false, false);
    EXPECT_EQ(At(2, 18), "保有耐力仕口部の検定  Mu = 420 > 1.3Mp = 300");
    EXPECT_EQ(At(2, 19), "保有耐力横補剛の検定  横補剛間隔 3.60 > 最大間隔 3.20m（左から2番目）");
    EXPECT_EQ(At(2, 20), "保有耐力接合部の検定  Mu = 510 > 480 (塑性化領域内),  Qu = 220 < 240");
    r.Flag[7] = 1;
    r.Flag[8] = 2;
    r.V[61] = 2.5f, r.V[60] = 129.6f;
    WriteRecords(12, std::vector<TMatBeamSRec>{r});
    DrawGirder(22, false, false);
    EXPECT_EQ(At(2, 19), "保有耐力横補剛の検定  横補剛数 2 < 必要数 2.50 （λy = 130）");
}

TEST_F(SteelCheckTest, SpliceBlock) {
    TMatBeamJointRec j;
    j.J = {4000, 2000, 80, 130, 8, 20, 2, 9, 410, 200, 0, 410, 80, 4, 16, 1, 6, 170, 280, 40, 0, 0};
    j.R = {0,   60.4f, 0,   300, 350, 500, 300, 600, 300, 100, 120,
           100, 130,   140, 100, 200, 250, 200, 200, 400, 0,   0};
    canvas->Clear();
    PrnBeamJoint(grid, *canvas, kX0, j, 76, kY0);
    EXPECT_EQ(At(2, 0), "H-400x200x8x13 (400N級)");
    EXPECT_EQ(At(2, 1), "フランジのボルト 8-M20 ( 2列, はしあき 40, F10T )");
    EXPECT_EQ(At(2, 2), "フランジの添板 ( 厚さx長さx幅 ) 外側 9x410x200, 内側 -");
    EXPECT_EQ(At(2, 3), "ウェブのボルト 4-M16 ( 1列, はしあき 40, ピッチ 60, F10T )");
    EXPECT_EQ(At(2, 4), "ウェブの添板 ( 厚さx長さx幅 ) 6x170x280");
    // Mu = R[3] + R[9]: the base metal of flange and web governs.
    EXPECT_EQ(At(20, 7), "      300*");
    EXPECT_EQ(At(50, 7), "      300");
    EXPECT_EQ(At(20, 8), "      100*");
    EXPECT_EQ(At(40, 8), "      100");
    EXPECT_EQ(At(20, 9), "      200*");
    EXPECT_EQ(At(30, 9), "      250");
    EXPECT_EQ(At(40, 9), "      200*");
    EXPECT_EQ(At(2, 10), "→ Mu(kN･m) = 400, Qu(kN) = 200 ( 末尾に * がある部位で耐力が決定 )");
    EXPECT_EQ(RectBottomRow(), 11);
    // Otherwise every value at the governing one is marked.
    j.R[19] = 500;
    j.GradeClass = 1;
    j.J[6] = 3;
    j.J[10] = 9;
    canvas->Clear();
    PrnBeamJoint(grid, *canvas, kX0, j, 81, kY0);
    EXPECT_EQ(At(2, 0), "H-400x200x8x13 (490N級)");
    EXPECT_EQ(At(2, 1), "フランジのボルト 8-M20 ( チドリ, はしあき 40, F10T )");
    EXPECT_EQ(At(2, 2), "フランジの添板 ( 厚さx長さx幅 ) 外側 9x410x200, 内側 9x410x80");
    EXPECT_EQ(At(20, 7), "      300*");
    EXPECT_EQ(At(50, 7), "      300*");
    EXPECT_EQ(At(30, 7), "      350");
    EXPECT_EQ(At(20, 8), "      100*");
    EXPECT_EQ(At(40, 8), "      100*");
    EXPECT_EQ(At(30, 8), "      120");
}

TEST_F(SteelCheckTest, BraceShareFactors) {
    BraceShares({1300, 1100, 1200});
    const std::vector<double> girder = {1.30, 1.20, 1.15, 1.20};
    for (int k = 0; k <= 3; ++k) {
        EXPECT_NEAR(BeamBraceFactor(0, k), girder[static_cast<std::size_t>(k)], 1e-9) << k;
        EXPECT_EQ(BeamBraceFactor(1, k), 1.0);
    }
    int y = kY0;
    PrnBeamSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    EXPECT_TRUE(Has("ブレースの負担率による応力割増し率（55建告第1791号）"));
    for (const char* t : {" 1.30", " 1.20", " 1.15", " 1.00"}) EXPECT_TRUE(Has(t)) << t;
    EXPECT_EQ(canvas->FindText("4FL")->Points[0].y() + 3 * 25, canvas->FindText("1FL")->Points[0].y());
    canvas->Clear();
    y = kY0;
    PrnColSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    const QStringList t = canvas->Texts();
    const int i = static_cast<int>(t.indexOf("3FL"));
    ASSERT_GE(i, 0);
    EXPECT_FALSE(t.contains("4FL")); // stories only
    EXPECT_EQ(t.mid(i, 9), (QStringList{"3FL", " 1.20( 1.20)", " 1.00( 1.00)", "2FL", " 1.10( 1.20)",
                                        " 1.00( 1.00)", "1FL", " 1.30( 1.30)", " 1.00( 1.00)"}));
    EXPECT_TRUE(t.contains("( )内は軸力の割増し率"));
    // Route 3 in neither direction, or not a steel building: no table.
    nOptA = 1;
    canvas->Clear();
    y = kY0;
    PrnBeamSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    EXPECT_FALSE(HasPrefix("ブレースの負担率"));
}

// The note under the column table belongs to the lowest story: when the
// page ends below that story's line, the story moves on with its note.
TEST_F(SteelCheckTest, ColumnBraceNoteStaysWithTheLowestStory) {
    BraceShares({1300, 1100, 1200});
    int y = kY0;
    PrnColSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    const int lowest = canvas->FindText("1FL")->Points[0].y();
    const int bottom = form->PrnBottom;
    form->PrnBottom = lowest + kTh;
    canvas->Clear();
    y = kY0;
    EXPECT_EQ(PrnColSCond(*form, *canvas, kX0, y, 25, kTh, kTw), 0);
    EXPECT_TRUE(Has("2FL"));
    EXPECT_FALSE(Has("1FL"));
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
        EXPECT_LE(r.Points[0].y() + kTh, form->PrnBottom) << r.Text.toStdString();
    // The next page: title and head again, the lowest story, its note.
    form->PrnBottom = bottom;
    canvas->Clear();
    y = form->PrnTop;
    EXPECT_EQ(PrnColSCond(*form, *canvas, kX0, y, 25, kTh, kTw, 0), -1);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("階      X方向          Y方向"));
    EXPECT_FALSE(t.contains("2FL"));
    const int i = static_cast<int>(t.indexOf("1FL"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(t.value(i + 3), "( )内は軸力の割増し率");
}

TEST_F(SteelCheckTest, ConditionLines) {
    MatOpt[kMatWebBeamEnd] = 60, MatOpt[kMatWebSplice] = 70, MatOpt[kMatScallop] = 0,
    MatOpt[kMatSpliceCheck] = 1, MatOpt[kMatJointList] = 0;
    GlobalOpt[kOptRouteX] = 4;
    MatOpt[kMatSteelBracingCheck] = 2;
    int y = kY0;
    PrnBeamSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    EXPECT_TRUE(
        Has("ウェブの有効率  端部： 0.60,  継手部： 0.70（ただし継手リストの指定がある場合は精算する）"));
    EXPECT_TRUE(Has("保有耐力横補剛の検討：「端部配置」の式で検定する"));
    EXPECT_EQ(canvas->Texts().last(), "をあらわす");
    // Columns: the web lines only with H-shaped columns, the tube lines
    // only with square tubes.
    canvas->Clear();
    DesignOptA[kDesTubeColumnRecords] = 1;
    MatOpt[kMatColdTubeStress] = 1, MatOpt[kMatDiaphragm] = 0;
    y = kY0;
    PrnColSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    EXPECT_FALSE(HasPrefix("ウェブ"));
    EXPECT_TRUE(Has("冷間成形角形鋼管の応力割増し：行う ( 内ダイアフラム形式 )"));
    EXPECT_TRUE(Has("二軸曲げ：考慮する"));
    canvas->Clear();
    DesignOptA[kDesTubeColumnRecords] = 0;
    DesignOptA[kDesHColumnRecords] = 2;
    y = kY0;
    PrnColSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    EXPECT_TRUE(HasPrefix("ウェブの有効率 ( H形鋼の場合 ) ："));
    EXPECT_FALSE(HasPrefix("冷間成形"));
}

TEST_F(SteelCheckTest, LegendOnlyWhenItsWholeHeightFits) {
    // Room for 12 more lines after the conditions: the girder legend takes
    // two rows and 14 lines, the column legend two rows and 19.
    for (int kind = 0; kind < 2; ++kind) {
        const int lines = kind == 0 ? 6 : 5; // title and condition lines
        for (int room : {12, 16, 22}) {
            canvas->Clear();
            int y = form->PrnBottom - (lines + room) * 25;
            if (kind == 0)
                PrnBeamSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
            else
                PrnColSCond(*form, *canvas, kX0, y, 25, kTh, kTw);
            const bool fits = kind == 0 ? room >= 16 : room >= 22;
            EXPECT_EQ(Has("記号の説明"), fits) << kind << " " << room;
            for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
                EXPECT_LE(r.Points[0].y() + kTh, form->PrnBottom) << r.Text.toStdString();
        }
    }
}

TEST_F(SteelCheckTest, ColumnBlockSquareTube) {
    WriteRecords(14, std::vector<TMatColSRec>{SteelColumn()});
    DrawColumn(22, false, false);
    EXPECT_EQ(At(2, 0), "X1/2F/Y1");
    EXPECT_EQ(At(15, 1), "□-300x300x12(STKR400)");
    EXPECT_EQ(At(17, 2), "  X方向");
    EXPECT_EQ(At(33, 2), "  Y方向");
    EXPECT_EQ(At(14, 4), "    500");
    EXPECT_EQ(At(14, 5), "    123");
    EXPECT_EQ(At(15, 6), "( 0.40)");
    EXPECT_EQ(At(23, 6), "( 0.30)");
    EXPECT_EQ(At(23, 17), "-"); // shear ratios at the top only
    EXPECT_EQ(At(49, 3), "Ae = 134.5, Zex = 1220, Zey = 1221");
    EXPECT_EQ(At(49, 5), "lkx =  3.50, λx =  30.2");
    EXPECT_EQ(At(49, 8), "長期：  140, 短期：  210");
    EXPECT_EQ(At(47, 9), "許容曲げ応力度(N/mm2)"); // no lb for a tube
    EXPECT_EQ(At(49, 10), "長期：  156(X方向),   156(Y方向)");
    EXPECT_EQ(At(47, 12), "曲げ・せん断の合成検定比");
    EXPECT_EQ(At(49, 13), "長期： 0.55(X方向),  0.40(Y方向)");
    EXPECT_EQ(At(47, 15), "幅厚比   25.0(FB)");
    EXPECT_EQ(At(47, 16), "冷間成形角形鋼管の応力割増率");
    EXPECT_EQ(At(49, 17), " 1.10(X方向),  1.20(Y方向柱脚)");
    EXPECT_EQ(RectBottomRow(), 21);
    EXPECT_EQ(LinesFromColumn0(), (std::vector<int>{4, 7, 16, 18}));

    // The combined ratios the section program leaves not computed: "-" in
    // their five places, never blank; one computed side alone is printed.
    TMatColSRec r = SteelColumn();
    for (std::size_t i = 54; i <= 57; ++i) r.P[i] = r.Q[i] = kMatNotComputed;
    r.Q[55] = 0.4f;
    WriteRecords(14, std::vector<TMatColSRec>{r});
    DrawColumn(22, false, false);
    EXPECT_EQ(At(49, 13), "長期：  -  (X方向),  0.40(Y方向)");
    EXPECT_EQ(At(49, 14), "短期：  -  (X方向),   -  (Y方向)");
}

TEST_F(SteelCheckTest, ColumnKindsSnowAndWind) {
    // An H shape of strong axis Y with the lb head; a kind 6 section
    // without the combined, width-thickness and tube lines.
    TMatColSRec c = SteelColumn();
    c.K[0] = 0;
    c.K[1] = 1;
    c.G[0] = 1;
    c.Sec = {400, 200, 8, 13, 0, 0, 0, 0};
    WriteRecords(14, std::vector<TMatColSRec>{c});
    DrawColumn(22, false, false);
    EXPECT_EQ(At(15, 1), "H-400x200x8x13(SN400)");
    EXPECT_EQ(At(17, 2), "X方向(弱軸)");
    EXPECT_EQ(At(33, 2), "Y方向(強軸)");
    EXPECT_EQ(At(47, 9), "許容曲げ応力度(N/mm2) ( lb =  3.60 )");
    EXPECT_EQ(At(54, 16), "ウェブ     0.4(FA)");
    c.K[0] = 6;
    c.G = {0, 100, 100, 100, 100};
    WriteRecords(14, std::vector<TMatColSRec>{c});
    DrawColumn(22, false, false);
    EXPECT_EQ(At(17, 2), "  X方向");
    EXPECT_FALSE(HasPrefix("曲げ・せん断"));
    EXPECT_FALSE(HasPrefix("幅厚比"));
    EXPECT_FALSE(HasPrefix("冷間成形"));

    // Snow: the long-term allowables of the panel are the snow record's / 1.5.
    TMatColSRec s = SteelColumn();
    s.P[35] = 2.4f, s.P[36] = 2.4f, s.P[37] = 3.0f, s.P[38] = 3.0f;
    s.P[43] = 26.5f; // the panel's values are the snow record's
    c = SteelColumn();
    c.G = {0, 100, 100, 100, 100};
    s.G = c.G;
    WriteRecords(14, std::vector<TMatColSRec>{c});
    WriteRecords(36, std::vector<TMatColSRec>{s});
    std::array<float, 70> wc{};
    std::array<float, 50> wr{};
    wc.fill(1.0f);
    wr.fill(0.2f);
    wc[0] = 4.1f, wc[1] = 4.2f;
    wc[22] = 1234.5f;
    wc[23] = 12345.6f;
    WriteWindCols({{wc, wr}});
    DrawColumn(41, true, true);
    EXPECT_EQ(At(2, 21), "積雪時 NS");
    EXPECT_EQ(At(49, 8), "長期：  160, 短期：  240");
    EXPECT_EQ(At(49, 10), "長期：  200(X方向),   200(Y方向)");
    EXPECT_EQ(At(49, 17), " 1.00(X方向),  1.00(Y方向)");
    EXPECT_EQ(At(47, 15), "幅厚比   26.5(FB)");
    EXPECT_EQ(At(49, 5), "lkx =  4.10, λx =  30.2"); // the wind record's lengths
    EXPECT_EQ(At(2, 26), "風荷重時の応力と短期検定比. (  )内は検定比");
    EXPECT_EQ(At(83, 27), "中央 Y");
    EXPECT_EQ(At(4, 28), "X+");
    EXPECT_EQ(At(14, 28), "1234.5");
    EXPECT_EQ(At(14, 29), "12346( 0.20)");
    EXPECT_EQ(At(79, 29), "   1.0( 0.20)");
    EXPECT_EQ(At(53, 30), "   1.0( 0.20)");
    EXPECT_EQ(At(4, 37), "Y-");
    EXPECT_EQ(RectBottomRow(), 40);
}

// Paging of jobs 73 and 70 through the engine's writers on A4 at 600 dpi.
class SteelCheckPages : public SteelCheckTest {
protected:
    void SetUp() override {
        SteelCheckTest::SetUp();
        form->SetTextCell(*canvas, Th, Tw, L);
        form->nPrnJob[73] = {1, 1};
        form->nPrnJob[70] = {1, 1};
    }
    int Page(int job) {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
        return form->JobWriters[static_cast<std::size_t>(job)](*canvas, job, form->PrnLeft, y0, L, Th, Tw);
    }
    void ExpectInside() const {
        for (const auto& r : canvas->Records()) {
            const int y = r.Op == kv::TDrawOp::Text ? r.Points[0].y() + Th : r.Points.boundingRect().bottom();
            EXPECT_LE(y, form->PrnBottom) << r.Text.toStdString();
        }
    }
    void Splices(int n) {
        TMatBeamJointRec j;
        j.J = {4000, 2000, 80, 130, 8, 20, 2, 9, 410, 200, 9, 410, 80, 4, 16, 1, 6, 170, 280, 40, 0, 0};
        j.R.fill(100);
        WriteRecords(79, std::vector<TMatBeamJointRec>(static_cast<std::size_t>(n), j));
        nW79Num = static_cast<int16_t>(n);
    }
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

TEST_F(SteelCheckPages, GirdersThenSpliceList) {
    std::vector<TMatBeamSRec> recs(9, SteelGirder());
    WriteRecords(12, recs);
    DesignOptA[kDesSteelBeamRecords] = 9;
    Splices(30);
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(73), -1);
    EXPECT_TRUE(canvas->Texts().contains("  鉄骨梁の断面計算詳細"));
    EXPECT_EQ(form->JobID, 1);
    int blocks = 0, splices = 0, pages = 0;
    bool headed = false;
    for (int r = -1; r == -1 && pages < 20; ++pages) {
        const int16_t job = form->JobID, done = form->PrnDone;
        r = Page(73);
        ExpectInside();
        const QStringList t = canvas->Texts();
        if (job == 1) blocks += static_cast<int>(t.count("Y1/2F/X1"));
        if (job == 2) {
            splices += static_cast<int>(t.count("H-400x200x8x13 (400N級)"));
            EXPECT_EQ(t.contains("継手リストと耐力"), done == 0);
            headed = headed || done == 0;
        }
    }
    EXPECT_EQ(blocks, 9);
    EXPECT_EQ(splices, 30);
    EXPECT_TRUE(headed);

    // No girder records: the conditions, then the splice list only when
    // there are splice records.
    DesignOptA[kDesSteelBeamRecords] = 0;
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(73), -1);
    EXPECT_EQ(form->JobID, 2);
    nW79Num = 0;
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(73), 1);
}

TEST_F(SteelCheckPages, BraceShareTableGoesOnWithItsHead) {
    std::vector<int> x(45, 1000);
    for (std::size_t k = 0; k < x.size(); ++k) x[k] = static_cast<int>(1000 + 10 * k);
    BraceShares(x);
    form->PrnBottom = form->PrnTop + 40 * L;
    for (int job : {73, 70}) {
        form->JobID = form->PrnDone = 0;
        QStringList floors;
        int pages = 0, heads = 0;
        for (int r = -1; r == -1 && form->JobID == 0 && pages < 10; ++pages) {
            r = Page(job);
            ExpectInside();
            for (const QString& t : canvas->Texts()) {
                if (t.endsWith("FL")) floors << t;
                if (t.startsWith("ブレースの負担率")) ++heads;
            }
        }
        EXPECT_GE(pages, 2) << job;
        EXPECT_EQ(heads, pages) << job;
        // Every floor once, from the top down.
        const int top = job == 73 ? 45 : 44;
        ASSERT_EQ(floors.size(), top + 1) << job;
        for (int k = 0; k <= top; ++k) EXPECT_EQ(floors[k], QStringLiteral("%1FL").arg(top - k + 1)) << job;
    }
}

TEST_F(SteelCheckPages, ColumnsAndReadErrors) {
    std::vector<TMatColSRec> recs(7, SteelColumn());
    WriteRecords(14, recs);
    DesignOptA[kDesSteelColumnRecords] = 7;
    DesignOptA[kDesWindCase] = 1;
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(70), -1);
    EXPECT_TRUE(canvas->Texts().contains("  鉄骨柱の断面計算詳細"));
    // The wind file is read with the wind case and must be there then.
    try {
        Page(70);
        FAIL() << "no read error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.FileName(), WorkFileName(48));
    }
    std::array<float, 70> wc{};
    std::array<float, 50> wr{};
    WriteWindCols(std::vector<std::pair<std::array<float, 70>, std::array<float, 50>>>(7, {wc, wr}));
    int blocks = 0;
    for (int r = -1, p = 0; r == -1 && p < 10; ++p) {
        r = Page(70);
        ExpectInside();
        blocks += static_cast<int>(canvas->Texts().count("X1/2F/Y1"));
    }
    EXPECT_EQ(blocks, 7);
    // A splice block taller than the page is still drawn, one per page.
    Splices(2);
    form->JobID = 2;
    form->PrnDone = 0;
    const int bottom = form->PrnBottom;
    form->PrnBottom = form->PrnTop + 5 * Th;
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    y0 = form->PrnTop;
    EXPECT_EQ(form->JobWriters[73](*canvas, 73, form->PrnLeft, y0, L, Th, Tw), -1);
    EXPECT_EQ(form->PrnDone, 1);
    EXPECT_EQ(canvas->Texts().count("H-400x200x8x13 (400N級)"), 1);
    form->PrnBottom = bottom;
    // A short splice file: the read error names it.
    Splices(1);
    nW79Num = 2;
    form->JobID = 2;
    form->PrnDone = 0;
    EXPECT_THROW(Page(73), kv::EInOutError);
}

// The steel pages drawn into a PDF (kept in KV_PAGE_PDF_DIR when it is set,
// for looking at them).
TEST_F(SteelCheckPages, RenderToPdf) {
    TMatBeamSRec s = SteelGirder();
    s.B[24] = 40.4f, s.B[25] = 20.0f, s.B[26] = 41.0f, s.B[27] = 12.0f, s.B[28] = 13.0f;
    WriteRecords(12, std::vector<TMatBeamSRec>(3, SteelGirder()));
    WriteRecords(34, std::vector<TMatBeamSRec>(3, s));
    WriteWindBeams(std::vector<std::array<float, 110>>(3, WindGirder()));
    TMatColSRec c = SteelColumn();
    WriteRecords(14, std::vector<TMatColSRec>(3, c));
    WriteRecords(36, std::vector<TMatColSRec>(3, c));
    std::array<float, 70> wc{};
    std::array<float, 50> wr{};
    wc.fill(12.5f);
    wr.fill(0.21f);
    WriteWindCols(std::vector<std::pair<std::array<float, 70>, std::array<float, 50>>>(3, {wc, wr}));
    Splices(4);
    BraceShares({1300, 1100, 1200});
    DesignOptA[kDesSteelBeamRecords] = 3;
    DesignOptA[kDesSteelColumnRecords] = 3;
    DesignOptA[kDesTubeColumnRecords] = 3;
    DesignOptA[kDesWindCase] = 1;
    SnowOpt[kSnowCaseDone] = 1;
    int pages = 0;
    PrintJobsToPdf(*form, QStringLiteral("steel-pages.pdf"), {73, 70}, 20, pages);
    EXPECT_GE(pages, 5);
}

} // namespace
