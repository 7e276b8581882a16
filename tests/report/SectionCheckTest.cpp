// The section-check chapter: RC girder and RC column blocks on a recording
// canvas with cells of 10 x 20, their conditions pages, and the paging of
// the kind writers through the group writers, from result records written
// through the shared record layouts.
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WallGirders.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "SectionCheckFixture.h"
#include "support/Fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

using namespace kvtest::sectioncheck;

// A girder with everything computed: 400 x 700, 4/2-D25 top, 3/0-D25
// bottom, 2-D10@100 stirrups, the same at all three positions.
TMatBeamRCRec Girder() {
    TMatBeamRCRec r;
    SetName(r.Head, QStringLiteral("Y1/2F/X1\\"));
    r.B = 40.0f;
    r.D = 70.0f;
    for (int i = 0; i < 3; ++i) {
        auto& s = r.Stress[static_cast<std::size_t>(i)];
        s[TMatBeamRCRec::kDt] = 6.5f;
        s[TMatBeamRCRec::kML] = i == 1 ? 80.0f : -100.0f;
        s[TMatBeamRCRec::kME] = i == 1 ? 0.0f : 150.0f;
        s[TMatBeamRCRec::kQL] = 60.0f;
        r.Bars[static_cast<std::size_t>(i)] = {4, 2, 3, 0, 2, 100};
        r.Present[static_cast<std::size_t>(i)] = 1;
        auto& x = r.Result[static_cast<std::size_t>(i)];
        x.fill(0.5f);
        x[TMatBeamRCRec::kMALong] = 25.0f;
        x[TMatBeamRCRec::kRatioLong] = 0.72f;
        x[TMatBeamRCRec::kPt] = 0.0085f;
        x[TMatBeamRCRec::kPw] = 0.004f;
        x[TMatBeamRCRec::kMuTop] = 450.0f;
        x[TMatBeamRCRec::kMuBottom] = 300.0f;
        x[TMatBeamRCRec::kTauA1Short] = 0.0f;
    }
    r.Stress[0][TMatBeamRCRec::kQE] = 80.0f;
    r.Stress[0][TMatBeamRCRec::kLength] = 6.0f;
    r.Stress[0][TMatBeamRCRec::kFace] = 0.3f;
    r.Stress[2][TMatBeamRCRec::kFace] = 0.3f;
    r.Stress[2][TMatBeamRCRec::kFc] = 24.0f;
    r.ClearLength = 5.4f;
    r.MainBarSize = 5;
    r.StirrupSize = 0;
    r.Grade = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    r.Deflection = 0.45f;
    r.DeflectionRatio = 12000.0f;
    r.TauA1Long = {1.2f, 1.3f};
    r.AxisLeft = {'X', '1', 0, 0, 0};
    r.AxisRight = {'X', '2', 0, 0, 0};
    return r;
}

class SectionCheckTest : public BlockTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        bPrnStandard = false;
        for (int i = 96; i <= 101; ++i) MatOpt[static_cast<std::size_t>(i)] = 0;
        MatOpt[kMatColBiaxial] = MatOpt[kMatWallShareIncrease] = 0;
        SnowOpt[kSnowCaseDone] = 0;
        DesignOptA.fill(0);
        PageIndexList.clear();
        MakeForm();
    }
    void TearDown() override {
        bPrnStandard = false;
        SnowOpt[kSnowCaseDone] = 0;
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    void Girders(const std::vector<TMatBeamRCRec>& recs, const std::vector<TMatBeamRCRec>& snow = {}) {
        WriteRecords(11, recs);
        if (!snow.empty()) WriteRecords(33, snow);
        DesignOptA[kDesRCBeamRecords] = static_cast<int16_t>(recs.size());
    }
    void DrawGirder(int rows) {
        canvas->Clear();
        TKenteiFiles files(11, rows > 22 ? 33 : 0, TMatBeamRCRec::kBytes, DesignOptA[kDesRCBeamRecords]);
        PrnBeamRCDetail(*form, grid, *canvas, kX0, 1, rows, 92, kY0, files);
    }
    void DrawColumn(int rows) {
        canvas->Clear();
        TKenteiFiles files(13, rows > 27 ? 35 : 0, TMatColRCRec::kBytes, DesignOptA[kDesRCColumnRecords]);
        PrnColRCDetail(*form, grid, *canvas, kX0, 1, rows, 85, kY0, files);
    }
    // Every text of a row from column a (inclusive) to b (exclusive).
    QStringList RowTexts(int row, int a = 0, int b = 200) const {
        QStringList t;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text)) {
            const int c = (r.Points[0].x() - kX0) / kTw;
            if (r.Points[0].y() == kY0 + row * kTh && c >= a && c < b) t << r.Text;
        }
        return t;
    }
    bool HasText(const QString& t) const { return canvas->FindText(t) != nullptr; }
};

TEST_F(SectionCheckTest, GirderBlockCellsAndPanel) {
    Girders({Girder()});
    DrawGirder(22);
    EXPECT_EQ(At(2, 0), "Y1/2F/X1");
    EXPECT_EQ(At(44, 0), "（ ｺﾝｸﾘｰﾄ：Fc24, 主筋：SD345, ST：SD295 ）");
    EXPECT_EQ(At(20, 1), "B = 400, D = 700");
    EXPECT_EQ(At(22, 2), "X1");
    EXPECT_EQ(At(52, 2), "X2");
    for (int c : {19, 34, 49}) EXPECT_EQ(At(c, 3), " 4/ 2-D25") << c;
    EXPECT_EQ(At(19, 4), " 3/ 0-D25");
    EXPECT_EQ(At(18, 5), "   0.85");
    EXPECT_EQ(At(20, 6), "2-D10@100");
    EXPECT_EQ(At(18, 7), "   0.40");
    EXPECT_EQ(At(33, 8), "     65");
    EXPECT_EQ(At(18, 9), "   -100");
    EXPECT_EQ(At(18, 10), "    250 ( 0.72)");
    EXPECT_EQ(At(18, 11), "    150");
    EXPECT_EQ(At(33, 11), "-");                        // ends only
    EXPECT_EQ(At(18, 12), "      5      5");           // MS top, bottom x 10
    EXPECT_EQ(At(18, 14), " ( 0.50)( 0.50)");
    EXPECT_EQ(At(18, 15), "     60   0.50");
    EXPECT_EQ(At(25, 16), "   1.20");
    EXPECT_EQ(At(55, 16), "   1.30");
    EXPECT_EQ(At(18, 18), "     80   0.50");
    EXPECT_EQ(At(33, 19), "      5");                  // no tau when it is 0
    EXPECT_EQ(At(48, 20), "      5 ( 0.50)");
    // Right panel.
    EXPECT_EQ(At(64, 2), "部材長(m)： 6.00");
    EXPECT_EQ(At(78, 3), " 左： 0.30");
    EXPECT_EQ(At(78, 4), " 右： 0.30");
    EXPECT_EQ(At(64, 5), "内のり長さ(m)： 5.40");
    EXPECT_EQ(At(64, 6), "終局曲げ耐力(kN･m)");
    EXPECT_EQ(At(66, 7), "左端 上：    450");
    EXPECT_EQ(At(66, 10), "     下：    300");
    EXPECT_EQ(At(64, 11), "中央部の長期たわみ量(mm)");
    EXPECT_EQ(At(64, 12), "   4.5 (1/12000)");
    // Grid: rectangle to row 21, no line at row 21.
    EXPECT_EQ(RectBottomRow(), 21);
    const auto lines = LinesFromColumn0();
    EXPECT_EQ(lines, (std::vector<int>{3, 6, 8, 9, 11, 15, 18}));
}

TEST_F(SectionCheckTest, GirderEdgeCases) {
    // A cantilever: labels of the short-term rows without values, the tip
    // deflection alone on the right.
    TMatBeamRCRec c = Girder();
    c.Cantilever = 1;
    Girders({c});
    DrawGirder(22);
    EXPECT_EQ(At(2, 0), "Y1/2F/X1（片持梁）");
    for (int row : {11, 12, 13, 14, 18, 19, 20}) EXPECT_TRUE(RowTexts(row, 18, 63).isEmpty()) << row;
    EXPECT_EQ(At(7, 12), "MS 上 下");
    EXPECT_EQ(At(7, 19), "QS τa1");
    EXPECT_EQ(RowTexts(2, 63), QStringList{"先端部の長期たわみ量(mm)"});
    EXPECT_EQ(RowTexts(3, 63), QStringList{"   4.5 (1/12000)"});
    EXPECT_TRUE(RowTexts(4, 63).isEmpty());

    // No centre: rows 3 to 7 empty there, dt, ML and MA kept.
    TMatBeamRCRec m = Girder();
    m.Present[1] = -1;
    Girders({m});
    DrawGirder(22);
    for (int row = 3; row <= 7; ++row) EXPECT_TRUE(RowTexts(row, 33, 48).isEmpty()) << row;
    for (int row : {8, 9, 10}) EXPECT_FALSE(RowTexts(row, 33, 48).isEmpty()) << row;

    // QE of 0.1 keeps row 18 (alpha is computed whatever QE is); a left top
    // ultimate strength of 0.001 drops the ultimate group; values the
    // program did not compute print "-" or 未計算.
    TMatBeamRCRec q = Girder();
    q.Stress[0][TMatBeamRCRec::kQE] = 0.1f;
    q.Result[0][TMatBeamRCRec::kMuTop] = 0.001f;
    q.Deflection = kMatNotComputed;
    q.TauA1Long = {kMatNotComputed, kMatNotComputed};
    Girders({q});
    DrawGirder(22);
    EXPECT_EQ(RowTexts(18, 18, 63), (QStringList{"      0   0.50", "      0   0.50"}));
    EXPECT_FALSE(HasText(QStringLiteral("終局曲げ耐力(kN･m)")));
    EXPECT_EQ(At(64, 6), "中央部の長期たわみ量(mm)");
    EXPECT_EQ(At(64, 7), "未計算");
    EXPECT_EQ(RowTexts(16, 18, 63), (QStringList{"      -", "      -"}));
    // The design shear of damage control, which the program does not
    // compute: QS, τa1, QA and the ratio print "-", never blanks.
    TMatBeamRCRec d = Girder();
    for (int p = 0; p < 3; ++p)
        for (int i : {TMatBeamRCRec::kQS, TMatBeamRCRec::kTauA1Short, TMatBeamRCRec::kQAShort,
                      TMatBeamRCRec::kShearRatioShort})
            d.Result[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = kMatNotComputed;
    Girders({d});
    DrawGirder(22);
    for (const QString& t : RowTexts(19, 18, 63)) EXPECT_EQ(t, QStringLiteral("      -      -")) << t.toStdString();
    for (const QString& t : RowTexts(20, 18, 63)) EXPECT_EQ(t, QStringLiteral("      - (    -)")) << t.toStdString();
    EXPECT_FALSE(RowTexts(19, 18, 63).isEmpty());

    // Bar size and grade indexes outside their tables: empty names.
    TMatBeamRCRec b = Girder();
    b.MainBarSize = 20;
    b.StirrupSize = 16; // a high-strength bar the list does not hold
    Girders({b});
    DrawGirder(22);
    EXPECT_EQ(At(19, 3), " 4/ 2-");
    EXPECT_EQ(At(20, 6), "2-@100");
    EXPECT_EQ(At(44, 0), "（ ｺﾝｸﾘｰﾄ：Fc24, 主筋：, ST：高強度筋 ）");
}

TEST_F(SectionCheckTest, GirderSnowRows) {
    TMatBeamRCRec s = Girder();
    s.Stress[0][TMatBeamRCRec::kML] = -120.0f;
    s.SnowM = {-30.0f, 20.0f, -31.0f};
    s.SnowQ = {15.0f, 16.0f};
    s.Result[0][TMatBeamRCRec::kRatioLong] = 0.66f;
    SnowOpt[kSnowCaseDone] = 1;
    Girders({Girder()}, {s});
    DrawGirder(26);
    EXPECT_EQ(At(18, 21), "   -120 (  -30)");
    EXPECT_EQ(At(18, 22), " ( 0.66)");
    EXPECT_EQ(At(48, 23), "     60 (   16)");
    EXPECT_EQ(At(33, 23), "-");
    EXPECT_EQ(RectBottomRow(), 25);
    const auto lines = LinesFromColumn0();
    EXPECT_NE(std::find(lines.begin(), lines.end(), 21), lines.end());
}

TEST_F(SectionCheckTest, GirderConditions) {
    MatOpt[kMatBeamShear] = 2;
    MatOpt[kMatBeamN1] = 110;
    MatOpt[kMatBeamN2] = 120;
    MatOpt[kMatSlabBars] = 410;
    MatOpt[kMatBeamShear + kMatDirStep] = 3;
    MatOpt[kMatSlabBars + kMatDirStep] = 99;
    MatOpt[kMatBeamPwMin] = 20;
    MatOpt[kMatBondCheckX] = 2;
    MatOpt[kMatDeflectionFactor] = 2;
    int y = kY0;
    PrnBeamRCCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("設計せん断力のとり方： min( QL + 1.10･QE, Q0 + 1.20･Qy )"));
    EXPECT_TRUE(t.contains("終局曲げ耐力に考慮するスラブ筋： 4-D41 (片側スラブ)"));
    EXPECT_TRUE(t.contains("設計せん断力のとり方： 損傷制御の検討による"));
    EXPECT_TRUE(t.contains("終局曲げ耐力に考慮するスラブ筋： なし"));
    EXPECT_TRUE(t.contains("最小せん断補強筋比(%)： 0.20"));
    EXPECT_TRUE(t.contains("限界鉄筋比による付着割裂破壊の検討： 行う"));
    EXPECT_TRUE(t.contains("変形増大係数： 2"));
    EXPECT_EQ(t.last(), "積雪時 MS・QS の ( ) 内は積雪荷重のみによる応力をあらわす");
    // 33 lines at the line pitch and three gaps of two rows, from x0 + 4 Tw.
    EXPECT_EQ(y, kY0 + 33 * 25 + 6 * kTh);
    EXPECT_EQ(canvas->FindText("X方向の計算条件")->Points[0], QPoint(kX0 + 4 * kTw, kY0));
    EXPECT_EQ(canvas->FindText("記号の説明")->Font.Name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(canvas->FindText("変形増大係数： 2")->Font.Name, QStringLiteral("ＭＳ 明朝"));
}

// A rectangular column with everything computed.
TMatColRCRec Column() {
    using R = TMatColRCRec;
    R r;
    SetName(r.Head, QStringLiteral("X1/2F/Y1"));
    for (int e = 0; e < 2; ++e) {
        auto& s = r.Stress[static_cast<std::size_t>(e)];
        s.fill(0.0f);
        s[R::kDx] = 60.0f;
        s[R::kDy] = 50.0f;
        s[R::kDt] = 6.2f;
        s[R::kNL] = 1000.0f;
        s[R::kFc] = 24.0f;
        for (int d = 0; d < 2; ++d) {
            s[R::kML + R::kStressDir * d] = 100.0f;
            s[R::kME + R::kStressDir * d] = -150.0f;
            s[R::kQL + R::kStressDir * d] = 50.0f;
            s[R::kQE + d] = 80.0f;
            s[R::kQS + d] = 170.0f;
            s[R::kMEOther + d] = 30.0f;
            s[R::kFace + d] = 1.2f;
            s[R::kClearHeight + d] = 3.0f;
            s[R::kSeismicFactor + d] = 0.9f;
        }
        auto& b = r.Bars[static_cast<std::size_t>(e)];
        for (int d = 0; d < 2; ++d) {
            b[R::kBarCount + R::kBarDir * d] = 4;
            b[R::kHoopLegs + R::kBarDir * d] = 2;
            b[R::kHoopPitch + R::kBarDir * d] = 100;
        }
        b[R::kMainBarSize] = 5;
        auto& x = r.Result[static_cast<std::size_t>(e)];
        x.fill(0.25f);
        for (int d = 0; d < 2; ++d) {
            x[R::kMu + R::kResultDir * d] = 40.0f;
            x[R::kPw + R::kResultDir * d] = 0.0024f;
            x[R::kTauA1 + d] = 0.0f;
        }
        x[R::kPg] = 1.69f;
        x[R::kCompression] = 0.333f;
    }
    r.Grade = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    r.ShearPresent = {1, 1};
    return r;
}

TEST_F(SectionCheckTest, ColumnBlock) {
    using R = TMatColRCRec;
    MatOpt[kMatWallShareIncrease] = 1;
    R c = Column();
    c.Bars[0][R::kCircular] = 1;
    c.Stress[0][R::kDx] = 60.0f;
    c.Stress[0][R::kDt] = 6.0f;
    c.ShearPresent[1] = -1;
    WriteRecords(13, std::vector<R>{c});
    DesignOptA[kDesRCColumnRecords] = 1;
    DrawColumn(27);
    EXPECT_EQ(At(2, 0), "X1/2F/Y1");
    EXPECT_EQ(At(37, 0), "（ ｺﾝｸﾘｰﾄ：Fc24, 主筋：SD345, HOOP：SD295 ）");
    EXPECT_EQ(At(16, 1), "D = 600, dt = 60");
    EXPECT_EQ(At(14, 4), "  4-D25");
    EXPECT_EQ(At(38, 5), "   1.69");
    // Y has no shear bars: no hoop and no pw there.
    EXPECT_EQ(At(17, 6), "2-D10@100");
    EXPECT_EQ(At(33, 6), "-");
    EXPECT_EQ(At(16, 7), " 0.24");
    EXPECT_EQ(At(32, 7), "-");
    EXPECT_EQ(At(14, 8), "   1000");
    EXPECT_EQ(At(22, 8), "-"); // the top only
    EXPECT_EQ(At(23, 10), "( 0.25)");
    EXPECT_EQ(At(30, 12), "   -150");
    EXPECT_EQ(At(22, 13), "      2"); // 2.5 to the even
    EXPECT_EQ(At(14, 22), "    170");
    // ME' only when biaxial bending is item 61 = 1; without it its cells
    // say it is not used.
    EXPECT_EQ(RowTexts(16, 14, 46), QStringList(4, QStringLiteral("      -")));
    EXPECT_EQ(At(9, 16), "ME'");
    // Right panel.
    EXPECT_EQ(At(57, 3), "柱頭： 1.20, 柱脚： 1.20");
    EXPECT_EQ(At(49, 6), "X方向： 3.00,  Y方向： 3.00");
    EXPECT_EQ(At(57, 8), "柱頭：    400(柱)");
    EXPECT_EQ(At(49, 13), "X方向： 1.00,  Y方向： 1.00");
    EXPECT_EQ(At(47, 14), "最大圧縮応力度/Fc = 0.33 > 1/3");
    EXPECT_EQ(RectBottomRow(), 26);
    EXPECT_EQ(LinesFromColumn0(), (std::vector<int>{4, 6, 8, 11, 19, 21}));

    MatOpt[kMatColBiaxial] = 1;
    c.Result[0][R::kCompression] = 0.332f;
    c.Bars[0][R::kGirderTop] = 1;
    c.Stress[0][R::kMuGirderTop] = 350.0f;
    WriteRecords(13, std::vector<R>{c});
    DrawColumn(27);
    EXPECT_EQ(At(14, 16), "     30");
    EXPECT_EQ(At(47, 14), "最大圧縮応力度/Fc = 0.33 < 1/3");
    EXPECT_EQ(At(57, 8), "柱頭：    350(梁)");
    EXPECT_EQ(At(57, 9), "柱脚：    400(柱)");
}

// A direction whose bending the walls take comes unchecked (all its
// values -1) in a checked record: every cell of it prints "-", never the
// "-1" of a force or an empty pw; the panel's values the program did not
// compute print 未計算.
TEST_F(SectionCheckTest, ColumnDirectionTakenByWallsAndValuesNotComputed) {
    using R = TMatColRCRec;
    MatOpt[kMatWallShareIncrease] = 1;
    R c = Column();
    for (int e = 0; e < 2; ++e) {
        auto& s = c.Stress[static_cast<std::size_t>(e)];
        for (int k : {int(R::kML), int(R::kME), int(R::kQL), int(R::kNE)}) s[static_cast<std::size_t>(k)] = -1.0f;
        for (int k : {int(R::kQE), int(R::kQS), int(R::kMEOther)}) s[static_cast<std::size_t>(k)] = -1.0f;
        for (int k = 0; k < 16; ++k) c.Result[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)] = -1.0f;
        c.Bars[static_cast<std::size_t>(e)][R::kUltimateMode] = 2;
        s[R::kFace + 1] = kMatNotComputed;
        s[R::kSeismicFactor] = kMatNotComputed;
    }
    c.Result[0][R::kCompression] = kMatNotComputed;
    MatOpt[kMatColBiaxial] = 1;
    WriteRecords(13, std::vector<R>{c});
    DesignOptA[kDesRCColumnRecords] = 1;
    DrawColumn(27);
    for (int row : {9, 12, 13, 16, 19}) {
        EXPECT_EQ(At(14, row), "      -") << row;
        EXPECT_EQ(At(22, row), "      -") << row;
    }
    for (int row : {11, 14, 15, 21, 22, 23}) EXPECT_EQ(At(14, row), "      -") << row;
    for (int row : {10, 17, 18, 20}) EXPECT_EQ(At(15, row), "(    -)") << row;
    EXPECT_EQ(At(15, 24), "(    -)");
    EXPECT_EQ(At(16, 7), "    -");
    // Y is checked as it stands.
    EXPECT_EQ(At(30, 12), "   -150");
    EXPECT_EQ(At(31, 17), "( 0.25)");
    // The panel: X's strength "-" (the walls take it), Y's own; a face
    // length, a factor and the stress ratio not computed say so.
    EXPECT_EQ(At(57, 8), "柱頭：   -   ");
    EXPECT_EQ(At(57, 10), "柱頭：    400(柱)");
    EXPECT_EQ(At(57, 4), "柱頭：未計算, 柱脚：未計算");
    EXPECT_EQ(At(49, 13), "X方向：未計算,  Y方向： 1.00");
    EXPECT_EQ(At(47, 14), "最大圧縮応力度/Fc = 未計算");
}

TEST_F(SectionCheckTest, ColumnSnowAndUncheckedRecords) {
    using R = TMatColRCRec;
    R s = Column();
    s.Stress[0][R::kNL] = 1100.0f;
    SnowOpt[kSnowCaseDone] = 1;
    R unchecked;
    SetName(unchecked.Head, QStringLiteral("X2/2F/Y1"));
    for (auto& b : unchecked.Stress) b.fill(kMatNotComputed);
    for (auto& b : unchecked.Result) b.fill(kMatNotComputed);
    WriteRecords(13, std::vector<R>{Column(), unchecked});
    WriteRecords(35, std::vector<R>{s, unchecked});
    DesignOptA[kDesRCColumnRecords] = 2;
    DrawColumn(32);
    EXPECT_EQ(At(14, 26), "   1100");
    EXPECT_EQ(At(2, 29), "積雪時 QS");
    EXPECT_EQ(RectBottomRow(), 31);
    const auto lines = LinesFromColumn0();
    EXPECT_NE(std::find(lines.begin(), lines.end(), 26), lines.end());

    // A column the program could not check: its name, labels and grid only.
    canvas->Clear();
    TKenteiFiles files(13, 35, R::kBytes, 2);
    PrnColRCDetail(*form, grid, *canvas, kX0, 2, 32, 85, kY0, files);
    EXPECT_EQ(At(2, 0), "X2/2F/Y1");
    for (int row = 1; row <= 30; ++row) EXPECT_TRUE(RowTexts(row, 14, 200).isEmpty() || row <= 3) << row;
    EXPECT_EQ(At(2, 4), "主筋");
}

// The limit tensile bar ratio against pt, both stored as ratios and printed
// in %: the girder reads " >" when the limit equals pt, the column only when
// it exceeds it; a column direction without the check is out of it.
TEST_F(SectionCheckTest, LimitTensileRatioPanels) {
    TMatBeamRCRec g = Girder(); // pt 0.0085 at both ends
    g.LimitFlag = 1;
    g.LimitRatio = {0.0085f, 0.0070f};
    Girders({g});
    DrawGirder(22);
    EXPECT_EQ(At(64, 13), "限界引張鉄筋比(%)");
    EXPECT_EQ(At(66, 14), "左端 0.85 > 0.85");
    EXPECT_EQ(At(66, 15), "右端 0.70 < 0.85");

    using R = TMatColRCRec;
    R c = Column();
    c.Bars[0][R::kLimitFlag] = 1; // X only
    c.Result[0][R::kPt] = 0.0060f;
    c.Result[0][R::kPt + 1] = 0.0060f;
    c.Result[0][R::kLimitRatio] = 0.0075f;
    c.Result[0][R::kLimitRatio + 1] = 0.0075f;
    WriteRecords(13, std::vector<R>{c});
    DesignOptA[kDesRCColumnRecords] = 1;
    DrawColumn(27);
    EXPECT_EQ(At(47, 15), "限界引張鉄筋比(%)");
    EXPECT_EQ(At(49, 16), "X方向： 0.75 > pt = 0.60");
    EXPECT_EQ(At(49, 17), "Y方向： 検定対象外");
    c.Result[0][R::kLimitRatio] = 0.0060f;
    WriteRecords(13, std::vector<R>{c});
    DrawColumn(27);
    EXPECT_EQ(At(49, 16), "X方向： 0.60 < pt = 0.60");
}

TEST_F(SectionCheckTest, ColumnConditions) {
    MatOpt[kMatColBiaxial] = 1;
    MatOpt[kMatColumnShear] = 2;
    MatOpt[kMatColumnN1] = 150;
    MatOpt[kMatColumnN2] = 110;
    MatOpt[kMatBondCheckX] = 3;
    int y = kY0;
    PrnColRCCond(*form, *canvas, kX0, y, 25, kTh, kTw);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("二軸曲げ：考慮する（同一軸力で MSx/MAx + MSy/MAy ≦ 1.0）"));
    EXPECT_TRUE(t.contains("設計せん断力のとり方： min( 1.50･QE, 1.10･Qy )"));
    EXPECT_TRUE(t.contains("限界鉄筋比による付着割裂破壊の検討： 行う"));
    EXPECT_EQ(t.last(), "τa1 (N/mm2) : 短期の曲げ付着応力度");
    EXPECT_EQ(y, kY0 + 33 * 25 + 6 * kTh);
    // Without it (0, or any value but 1, which the section program does
    // not take as the biaxial check) the page says each direction is
    // checked alone.
    for (int v : {0, 2}) {
        MatOpt[kMatColBiaxial] = static_cast<int16_t>(v);
        canvas->Clear();
        y = kY0;
        PrnColRCCond(*form, *canvas, kX0, y, 25, kTh, kTw);
        EXPECT_TRUE(canvas->Texts().contains("二軸曲げ：考慮しない（各方向の一軸曲げとして検定）")) << v;
    }
}

// Paging through the engine's writers on A4 at 600 dpi.
class SectionCheckPages : public SectionCheckTest {
protected:
    void SetUp() override {
        SectionCheckTest::SetUp();
        form->SetTextCell(*canvas, Th, Tw, L);
        form->nPrnJob[72] = {1, 1};
    }
    int Job(int job) {
        return form->JobWriters[static_cast<std::size_t>(job)](*canvas, job, form->PrnLeft, y0, L, Th, Tw);
    }
    // A fresh page from the resume fields: the writer's result.
    int Page(int job) {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
        return Job(job);
    }
    int Blocks() const {
        int n = 0;
        for (const auto& t : canvas->Texts())
            if (t.startsWith(QStringLiteral("G"))) ++n;
        return n;
    }
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

TEST_F(SectionCheckPages, BlocksMoveWholeAndPagesRedrawTheSame) {
    std::vector<TMatBeamRCRec> recs;
    for (int i = 0; i < 10; ++i) {
        TMatBeamRCRec r = Girder();
        SetName(r.Head, QStringLiteral("G%1/2F/X1").arg(i + 1));
        recs.push_back(r);
    }
    Girders(recs);
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(72), -1); // the heading and the conditions
    EXPECT_TRUE(canvas->Texts().contains("  RC梁の断面計算詳細"));
    EXPECT_FALSE(canvas->Texts().contains("7.6 梁の断面検定表(長期たわみの検定を含む)"));
    EXPECT_EQ(form->JobID, 1);
    int printed = 0;
    for (int p = 0; p < 10; ++p) {
        const int16_t done = form->PrnDone;
        const int r = Page(72);
        const QStringList texts = canvas->Texts();
        const int n = Blocks();
        EXPECT_GT(n, 0);
        printed += n;
        // Nothing below the printable bottom; the next block would not fit.
        for (const auto& rec : canvas->Records())
            EXPECT_LE(rec.Points.boundingRect().bottom(), form->PrnBottom);
        if (r == -1) {
            EXPECT_GT(y0 + Th * 24, form->PrnBottom);
        }
        EXPECT_EQ(texts.first(), QStringLiteral("G%1/2F/X1").arg(done + 1));
        // The same page again from its checkpoint.
        const int16_t after = form->PrnDone;
        form->PrnDone = done;
        Page(72);
        EXPECT_EQ(canvas->Texts(), texts);
        if (r == 1) break;
        EXPECT_EQ(form->PrnDone, after);
        EXPECT_EQ(after, printed);
    }
    EXPECT_EQ(printed, 10);
}

TEST_F(SectionCheckPages, GroupHeadingAndPageFaults) {
    Girders({Girder()});
    // The standardized report heads the group on its first enabled job
    // only, the normal report never.
    bPrnStandard = true;
    form->JobID = 0;
    Page(72);
    EXPECT_EQ(canvas->Texts().first(), "7.6 梁の断面検定表(長期たわみの検定を含む)");
    EXPECT_EQ(PageIndexList, QStringList{"  7.6 梁の断面検定表(長期たわみの検定を含む);1"});
    form->nPrnJob[72] = {0, 1};
    form->nPrnJob[73] = {1, 1}; // an earlier job of the group
    form->JobID = 0;
    Page(72);
    EXPECT_EQ(canvas->Texts().first(), "  RC梁の断面計算詳細");
    form->nPrnJob[73] = {0, 0};
    form->nPrnJob[72] = {1, 1};

    // The conditions do not fit below a half-full page: -1 with nothing drawn.
    bPrnStandard = false;
    canvas->Clear();
    form->JobID = 0;
    y0 = form->PrnBottom - 20 * Th;
    EXPECT_EQ(Job(72), -1);
    EXPECT_TRUE(canvas->Records().empty());
    EXPECT_EQ(form->JobID, 0);

    // A block taller than the page is still drawn, and the job ends.
    form->JobID = 1;
    form->PrnDone = 0;
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    form->SetTextCell(*canvas, Th, Tw, L);
    form->PrnBottom = form->PrnTop + 10 * Th;
    y0 = form->PrnTop;
    EXPECT_EQ(Job(72), 1);
    EXPECT_EQ(form->PrnDone, 1);

    // Without records the conditions are the whole job.
    DesignOptA[kDesRCBeamRecords] = 0;
    form->JobID = 0;
    EXPECT_EQ(Page(72), 1);
}

TEST_F(SectionCheckPages, MissingOrShortResultFiles) {
    Girders({Girder()});
    DesignOptA[kDesRCBeamRecords] = 2; // more records than the file holds
    form->JobID = 1;
    form->PrnDone = 0;
    try {
        Page(72);
        FAIL() << "no read error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), kv::ioReadError);
        EXPECT_EQ(e.FileName(), WorkFileName(11));
    }
    QFile::remove(WorkFileName(11));
    DesignOptA[kDesRCBeamRecords] = 1;
    EXPECT_THROW(Page(72), kv::EInOutError);
    // The snow file is read only with the snow case, and must be there then.
    Girders({Girder()});
    SnowOpt[kSnowCaseDone] = 1;
    EXPECT_THROW(Page(72), kv::EInOutError);
}

} // namespace

// The girders left out beside the shear walls: title, reason and four names
// a line, paged by the names printed; every name once, in order, and a page
// drawn again from its checkpoint is the same.
TEST_F(SectionCheckPages, WallGirderListPagesByName) {
    QStringList names;
    for (int i = 0; i < 30; ++i) names << QStringLiteral("Z%1G1:Y1/Z%1/X1").arg(i + 1);
    form->PrnBottom = form->PrnTop + 5 * L; // the title, the reason and three lines of names
    form->PrnDone = 0;
    QStringList seen;
    for (int page = 0; page < 10; ++page) {
        const int16_t done = form->PrnDone;
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        form->PrnBottom = form->PrnTop + 5 * L;
        y0 = form->PrnTop;
        const int r = kentei::WallGirderLines(*form, *canvas, form->PrnLeft, y0, L, Tw, names);
        QStringList texts = canvas->Texts();
        if (page == 0) {
            ASSERT_GE(texts.size(), 2);
            EXPECT_EQ(texts[0], QStringLiteral("断面検定を行わない梁（耐震壁の上下の梁 30本）"));
            EXPECT_EQ(texts[1], WallGirderReason());
            texts = texts.mid(2);
            EXPECT_EQ(texts.size(), 12);
        } else {
            EXPECT_EQ(texts.size(), std::min<qsizetype>(20, 30 - done));
        }
        for (const auto& rec : canvas->Records()) EXPECT_LE(rec.Points.boundingRect().bottom(), form->PrnBottom);
        seen << texts;
        const int16_t after = form->PrnDone;
        form->PrnDone = done;
        canvas->Clear();
        y0 = form->PrnTop;
        kentei::WallGirderLines(*form, *canvas, form->PrnLeft, y0, L, Tw, names);
        EXPECT_EQ(canvas->Texts().size(), page == 0 ? texts.size() + 2 : texts.size());
        form->PrnDone = after;
        if (r == 1) break;
        EXPECT_EQ(r, -1);
    }
    EXPECT_EQ(seen, names);
}
