// The SRC girder pages of the section-check chapter (job 74): the block
// with its five positions, the steel conditions, and the paging through
// the girder group with the splice list, from result records written
// through the shared record layouts onto a recording canvas.
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionCheckBeamSRC.h"
#include "SectionCheckFixture.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace kv6;

namespace {

using namespace kvtest::sectioncheck;
using SrcRec = TMatBeamSRCRec;

// A girder 500 x 900 between X1 and X2 without splices: H-400x200x8x13
// (SN490) at the ends, 4/2-D25 top and 3-D25 bottom with 2-D10@150
// stirrups; every position with the same results but the centre, which has
// no top tension.
SrcRec SrcGirder() {
    SrcRec r;
    SetName(r.Head, QStringLiteral("Y1/2F/X1\\"));
    r.A.fill(0);
    r.A[SrcRec::kB] = 50, r.A[SrcRec::kD] = 90;
    r.A[SrcRec::kME] = 300, r.A[SrcRec::kME + SrcRec::kMEStep] = 20, r.A[SrcRec::kME + 2 * SrcRec::kMEStep] = -300;
    r.A[SrcRec::kQLLeft] = 120, r.A[SrcRec::kQLRight] = 125, r.A[SrcRec::kQE] = 90;
    r.A[SrcRec::kLength] = 7.2f, r.A[SrcRec::kFaceLeft] = 0.4f, r.A[SrcRec::kFaceRight] = 0.45f, r.A[SrcRec::kClearLength] = 6.35f;
    r.A[SrcRec::kSpliceLeft] = 1.2f, r.A[SrcRec::kSpliceRight] = 1.25f;
    r.A[SrcRec::kFc] = 24, r.A[SrcRec::kSeismicFactor] = 1.1f;
    r.Steel[0] = {400, 200, 8, 13, 0, 0, 0, 0};
    r.Steel[1] = {400, 200, 9, 16, 0, 0, 0, 0};
    for (auto& x : r.Result) {
        x.fill(0);
        x[0] = 200, x[13] = 0.5f, x[7] = 250, x[9] = 400, x[10] = 380;
        x[3] = 60, x[4] = 40, x[16] = 0.3f, x[17] = 0.2f;
        x[8] = 500, x[11] = 600, x[12] = 550;
        x[1] = 350, x[2] = 320, x[14] = 0.58f, x[15] = 0.6f;
        x[5] = 90, x[6] = 70, x[18] = 0.45f, x[19] = 0.35f, x[23] = 0.56f, x[28] = 0.7f;
    }
    r.Result[2][1] = 0;
    r.Result[0][25] = 0.45f, r.Result[0][26] = 12000;
    r.Bars = {{{4, 2, 3, 0, 2, 150}, {4, 0, 3, 0, 2, 200}, {4, 2, 3, 0, 2, 150}}};
    r.K.fill(0);
    r.K[SrcRec::kSteelGrade] = 3, r.K[SrcRec::kSteelGrade + 1] = 2;
    r.K[SrcRec::kMainBar] = 5, r.K[SrcRec::kStirrup] = 0;
    r.K[SrcRec::kPresent + 1] = r.K[SrcRec::kPresent + 3] = -1;
    r.Grade = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    r.AxisLeft = {'X', '1', 0, 0, 0};
    r.AxisRight = {'X', '2', 0, 0, 0};
    return r;
}

class SrcGirderTest : public BlockTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        bPrnStandard = false;
        for (int i = 96; i <= 101; ++i) MatOpt[static_cast<std::size_t>(i)] = 0;
        MatOpt[kMatWallShareIncrease] = 0;
        SnowOpt[kSnowCaseDone] = 0;
        DesignOptA.fill(0);
        nW79Num = 0;
        PageIndexList.clear();
        MakeForm();
    }
    void TearDown() override {
        SnowOpt[kSnowCaseDone] = 0;
        nW79Num = 0;
        MatOpt[kMatWallShareIncrease] = 0;
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    void Draw(const SrcRec& r, const SrcRec* snow = nullptr) {
        WriteRecords(50, std::vector<SrcRec>{r});
        if (snow) WriteRecords(53, std::vector<SrcRec>{*snow});
        DesignOptA[kDesSRCBeamRecords] = 1;
        canvas->Clear();
        TKenteiFiles files(50, snow ? 53 : 0, SrcRec::kBytes, 1);
        PrnBeamSRCDetail(*form, grid, *canvas, kX0, 1, snow ? 30 : 27, 81, kY0, files);
    }
    // The texts of a row from column a on.
    QStringList RowFrom(int row, int a) const {
        QStringList t;
        for (const auto& rec : canvas->RecordsOf(kv::TDrawOp::Text))
            if (rec.Points[0].y() == kY0 + row * kTh && rec.Points[0].x() >= kX0 + a * kTw) t << rec.Text;
        return t;
    }
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

TEST_F(SrcGirderTest, BlockWithoutSplices) {
    SrcRec r = SrcGirder();
    r.Result[0][9] = 100000;   // I5 of six digits from 100000 up
    r.Result[4][0] = -200;     // top tension at the right end: rMo of r10
    r.Result[4][10] = -10000;  // and from -10000 down
    Draw(r);
    EXPECT_EQ(At(2, 0), "Y1/2F/X1");
    EXPECT_EQ(At(36, 0), "（ ｺﾝｸﾘｰﾄ：Fc24, 主筋：SD345, ST：SD295 ）");
    EXPECT_EQ(At(17, 1), "500 x 900");
    EXPECT_EQ(At(17, 2), "4/2(上)3(下)-D25");
    EXPECT_EQ(At(38, 2), "4(上)3(下)-D25");
    EXPECT_EQ(At(17, 3), "2-D10@150");
    EXPECT_EQ(At(17, 4), "端部 H-400x200x8x13(SN490)");
    EXPECT_EQ(At(17, 5), "中央 ");
    // No splice: no lengths, no bolts, no headings and no values there.
    EXPECT_EQ(At(52, 4), "-");
    EXPECT_EQ(At(52, 5), "-");
    EXPECT_EQ(At(20, 6), "X1端");
    EXPECT_EQ(At(46, 6), "中央");
    EXPECT_EQ(At(72, 6), "X2端");
    for (int row = 6; row <= 23; ++row)
        for (int col : {29, 33, 55, 59}) EXPECT_EQ(At(col, row), "-") << row << " " << col;

    EXPECT_EQ(At(16, 7), "   200( 0.50)");
    EXPECT_EQ(At(16, 8), "   250,100000");
    EXPECT_EQ(At(42, 8), "   250,  400");
    EXPECT_EQ(At(68, 8), "   250,-10000");
    EXPECT_EQ(At(16, 9), "   120");
    EXPECT_EQ(At(68, 9), "   125");
    EXPECT_EQ(At(16, 10), "   200,  200");
    EXPECT_EQ(At(42, 10), "-"); // nothing at the centre in the long-term shear rows
    EXPECT_EQ(At(42, 11), "-");
    EXPECT_EQ(At(16, 11), "    60( 0.30)");
    EXPECT_EQ(At(16, 13), "   300");
    EXPECT_EQ(At(42, 13), "    20");
    EXPECT_EQ(At(16, 14), "   500");
    // The centre without top tension: its MS上 cell stays empty, MS下 prints.
    EXPECT_EQ(At(16, 17), "   350( 0.58)");
    EXPECT_EQ(At(42, 17), "-");
    EXPECT_EQ(At(42, 18), "   320( 0.60)");
    EXPECT_EQ(At(16, 19), "   160,   90");
    EXPECT_EQ(At(42, 19), "   160");
    EXPECT_EQ(At(16, 20), "   200,  200");
    EXPECT_EQ(At(16, 23), "  0.56");
    EXPECT_EQ(At(2, 24), "部材長(m): 7.20  フェイス長(m) 左: 0.40, 右: 0.45  内のり長さ(m): 6.35");
    EXPECT_EQ(At(2, 25), "中央部の長期たわみ量(mm) 4.5 (1/12000)");
    EXPECT_EQ(RectBottomRow(), 26);
    std::vector<int> lines = LinesFromColumn0();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{4, 7, 13, 24}));

    // No deflection; the seismic increase in front with item 112 = 2.
    r.Result[0][25] = 0;
    MatOpt[kMatWallShareIncrease] = 2;
    Draw(r);
    EXPECT_EQ(At(2, 25), "地震時応力割増率 : 1.10, 中央部の長期たわみ量(mm)   -");
}

TEST_F(SrcGirderTest, SplicesCantileverAndSnow) {
    SrcRec r = SrcGirder();
    r.K[SrcRec::kPresent + 1] = 0; // the left splice only
    r.K[SrcRec::kBoltShown] = 1, r.K[SrcRec::kBolt] = 2;
    Draw(r);
    EXPECT_EQ(At(17, 5), "中央 H-400x200x9x16(SM490)");
    EXPECT_EQ(At(52, 4), "継手長 左 : 1.20, 右 : なし");
    EXPECT_EQ(At(52, 5), "継手部のﾎﾞﾙﾄ径 : M20");
    EXPECT_EQ(At(33, 6), "継手");
    EXPECT_EQ(At(29, 14), "   500( 0.70)");
    EXPECT_EQ(At(29, 13), "-"); // ME only at the ends and the centre
    EXPECT_EQ(At(55, 14), "-");

    // A cantilever: values up to row 12, labels only below, no lengths
    // row and the tip deflection on row N.
    SrcRec c = SrcGirder();
    c.K[SrcRec::kCantilever] = 1;
    Draw(c);
    EXPECT_EQ(At(2, 0), "Y1/2F/X1（片持梁）");
    EXPECT_EQ(At(16, 12), "    40( 0.20)");
    for (int row = 13; row <= 23; ++row) {
        EXPECT_EQ(RowFrom(row, 16), QStringList{}) << row;
        EXPECT_NE(At(4, row), "-") << row;
    }
    EXPECT_EQ(At(2, 24), "先端部の長期たわみ量(mm) 4.5 (1/12000)");
    EXPECT_EQ(At(2, 25), "-");

    // Snow: rows 24 to 26 from the snow record, closing rows from 27.
    SrcRec s = SrcGirder();
    for (auto& x : s.Result) x[0] = -260, x[13] = 0.65f, x[3] = 75, x[16] = 0.38f;
    Draw(SrcGirder(), &s);
    EXPECT_EQ(At(4, 24), " MS  (検定)");
    EXPECT_EQ(At(16, 24), "   260( 0.65)");
    EXPECT_EQ(At(16, 25), "    75( 0.38)");
    EXPECT_EQ(At(42, 25), "-");
    EXPECT_EQ(At(2, 27), "部材長(m): 7.20  フェイス長(m) 左: 0.40, 右: 0.45  内のり長さ(m): 6.35");
    EXPECT_EQ(RectBottomRow(), 29);
    std::vector<int> lines = LinesFromColumn0();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{4, 7, 13, 24, 27}));
}

TEST_F(SrcGirderTest, NotComputedValuesPrintBlank) {
    // What the section program leaves for a girder it did not check.
    SrcRec r = SrcGirder();
    for (auto& x : r.Result) x.fill(kMatNotComputed);
    Draw(r);
    for (const QString& t : canvas->Texts()) EXPECT_FALSE(t.contains(QStringLiteral("-1"))) << t.toStdString();
    EXPECT_EQ(At(16, 7), QString(13, QLatin1Char(' ')));
    EXPECT_EQ(At(2, 25), "中央部の長期たわみ量(mm)   -");
}

TEST_F(SrcGirderTest, Conditions) {
    MatOpt[kMatScallop] = 0, MatOpt[kMatWebBeamEnd] = 60, MatOpt[kMatWebSplice] = 70,
    MatOpt[kMatJointList] = 1, MatOpt[kMatSpliceBoltHoles] = 1, MatOpt[kMatBeamWebBending] = 0;
    MatOpt[kMatBeamFace] = 1, MatOpt[kMatBeamFace + kMatDirStep] = 2, MatOpt[kMatSRCBeamSteel] = 0,
    MatOpt[kMatSRCBeamSteel + kMatSRCDirStep] = 1, MatOpt[kMatSRCBeamRC] = 2,
    MatOpt[kMatSRCBeamRC + kMatSRCDirStep] = 9;
    int y = kY0;
    PrnBeamSteelCond(*form, *canvas, kX0, y, 30, kTh, kTw);
    const QStringList t = canvas->Texts();
    ASSERT_EQ(t.size(), 30);
    EXPECT_EQ(t[0], "鉄骨の計算条件");
    EXPECT_EQ(t[1], "ウェブの有効率  端部： 0.60,  継手部： 0.70（ただし継手リストの指定がある場合は精算する）");
    EXPECT_EQ(t[2], "継手部フランジのボルト穴による断面欠損：考慮する");
    EXPECT_EQ(t[3], "ウェブの曲げ耐力：考慮しない");
    EXPECT_EQ(t[7], "地震時曲げの採用位置： 柱フェイス");
    EXPECT_EQ(t[8], "sQdのとり方： Qd･(sMd/M)");
    EXPECT_EQ(t[9], "rQdのとり方： (Q0+2QE)･(rMd/M)");
    EXPECT_EQ(t[12], "地震時曲げの採用位置： 壁フェイス");
    EXPECT_EQ(t[13], "sQdのとり方： Q0･(sMd/M)+ΣsMa/L");
    EXPECT_EQ(t[14], "rQdのとり方： "); // a code outside the table
    EXPECT_EQ(t[16], "記号の説明");
    EXPECT_EQ(t.last(), "sMd/M : 短期の設計せん断力算出時の鉄骨の曲げ分担比");
    EXPECT_EQ(y, kY0 + 30 * 30 + 3 * 2 * kTh);
    MatOpt[kMatScallop] = 1;
    canvas->Clear();
    y = kY0;
    PrnBeamSteelCond(*form, *canvas, kX0, y, 30, kTh, kTw);
    EXPECT_TRUE(canvas->Texts()[1].startsWith("ウェブの有効率  端部：35mmのスカラップを仮定する,  継手部"));
}

TEST_F(SrcGirderTest, PagesThenSpliceList) {
    form->SetTextCell(*canvas, Th, Tw, L);
    form->nPrnJob[74] = {1, 1};
    WriteRecords(50, std::vector<SrcRec>(6, SrcGirder()));
    DesignOptA[kDesSRCBeamRecords] = 6;
    TMatBeamJointRec j;
    j.J = {4000, 2000, 80, 130, 8, 20, 2, 9, 410, 200, 9, 410, 80, 4, 16, 1, 6, 170, 280, 40, 0, 0};
    j.R.fill(100);
    WriteRecords(79, std::vector<TMatBeamJointRec>(3, j));
    nW79Num = 3;
    const auto run = [&]() {
        form->JobID = form->PrnDone = 0;
        QStringList firsts;
        int blocks = 0;
        for (int p = 0; p < 20; ++p) {
            canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
            form->SetTextCell(*canvas, Th, Tw, L);
            y0 = form->PrnTop;
            const int r = form->JobWriters[74](*canvas, 74, form->PrnLeft, y0, L, Th, Tw);
            for (const auto& rec : canvas->Records())
                EXPECT_LE(rec.Points.boundingRect().bottom(), form->PrnBottom);
            firsts << canvas->Texts().first();
            blocks += static_cast<int>(canvas->Texts().count("Y1/2F/X1"));
            if (r == 1) break;
        }
        EXPECT_EQ(blocks, 6);
        return firsts;
    };
    const QStringList firsts = run();
    EXPECT_EQ(firsts.first(), "  SRC梁の断面計算詳細");
    EXPECT_EQ(firsts.last(), "継手リストと耐力");
    EXPECT_EQ(form->JobID, 2);
    // Without the splice file the job ends after its last block.
    QFile::remove(WorkFileName(79));
    const QStringList without = run();
    EXPECT_EQ(without.last(), "Y1/2F/X1");
    EXPECT_EQ(form->JobID, 1);
}

// The girder pages drawn into a PDF (kept in KV_PAGE_PDF_DIR when it is set).
TEST_F(SrcGirderTest, RenderToPdf) {
    SrcRec a = SrcGirder(), b = SrcGirder(), c = SrcGirder();
    b.K[SrcRec::kPresent + 1] = b.K[SrcRec::kPresent + 3] = 0, b.K[SrcRec::kBoltShown] = 1, b.K[SrcRec::kBolt] = 3;
    c.K[SrcRec::kCantilever] = 1;
    SetName(c.Head, QStringLiteral("Y3/RF/X3"));
    WriteRecords(50, std::vector<SrcRec>{a, b, c, a, b});
    DesignOptA[kDesSRCBeamRecords] = 5;
    form->nPrnJob[74] = {1, 1};
    int pages = 0;
    PrintJobsToPdf(*form, QStringLiteral("src-girder-pages.pdf"), {74}, 10, pages);
}

} // namespace
