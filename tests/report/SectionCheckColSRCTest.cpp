// The SRC column pages of the section-check chapter (job 71): the block with
// the steel sections and the column-base panel, the conditions, and the
// paging through the column group, from result records written through the
// shared record layout onto a recording canvas.
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/RecordingCanvas.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionCheckColSRC.h"
#include "SectionCheckFixture.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace kv6;

namespace {

using namespace kvtest::sectioncheck;
using R = TMatColSRCRec;

// A column 800 x 850 with H-600x250x12x22 in X and H-550x200x11x19 in Y
// (SN490, in mm; the base plates and anchor spacings in cm), 5-D25 top and 4-D25 bottom in X, 2-D13@100 hoops, an unknown
// base (type 0); the bottom values are the top's plus 1.
R SrcColumn() {
    R r;
    SetName(r.Head, QStringLiteral("X1/2F/Y1\\"));
    for (int e = 0; e < 2; ++e) {
        auto& s = r.Stress[static_cast<std::size_t>(e)];
        s.fill(0);
        s[R::kDx] = 80, s[R::kDy] = 85, s[R::kDt] = 6.5f, s[R::kNL] = -1500, s[R::kFc] = 27;
        for (int D = 0; D < 2; ++D) {
            const auto at = [&](int k) -> float& { return s[static_cast<std::size_t>(k + R::kStressDir * D)]; };
            at(R::kNE) = 300 + D, at(R::kML) = 120 + e, at(R::kME) = 400 + e, at(R::kQL) = 60 + e,
            at(R::kQE) = 200 + D, at(R::kMuGirderTop) = 900 + D, at(R::kMuGirderBottom) = 950 + D,
            at(R::kClearHeight) = 3.1f + D, at(R::kFace) = 0.45f + e + 2 * D;
        }
        s[R::kMEOtherX] = 33 + e, s[R::kMEOtherY] = 44 + e;
        s[R::kEmbedment] = 120, s[R::kSeismicFactor] = 1.15f, s[R::kSeismicFactor + 1] = 1.2f;
        auto& t = r.Result[static_cast<std::size_t>(e)];
        t.fill(0);
        for (int D = 0; D < 2; ++D) {
            const auto at = [&](int k) -> float& { return t[static_cast<std::size_t>(k + R::kResultDir * D)]; };
            at(R::kNSPlus) = 1800, at(R::kNSMinus) = -1200, at(R::kMS) = 520 + e, at(R::kSQd) = 150 + e,
            at(R::kRQd) = 140 + e, at(R::kSMo) = 700 + e, at(R::kRatioLong) = 0.21f, at(R::kRatioShortPlus) = 0.62f,
            at(R::kRatioShortMinus) = 0.58f, at(R::kShearRatioLong) = 0.11f, at(R::kSQdRatio) = 0.44f,
            at(R::kRQdRatio) = 0.47f, at(R::kMu) = 1600 + e, at(R::kPw) = 0.0032f;
        }
        t[R::kPg] = 0.0415f + 0.001f * e;
    }
    r.Steel[0] = {600, 250, 12, 22, 0, 60, 45, 0};
    r.Steel[1] = {550, 200, 11, 19, 0, 55, 40, 0};
    r.Bars[0] = {5, 2, 100, 1, 0, 0, 0, 4, 2, 100, 1, 0, 0, 0};
    r.Bars[1] = {4, 2, 100, 1, 0, 0, 0, 12, 2, 100, 1, 0, 0, 0};
    r.Base = {0, 0, 4, 6, 1, 0};
    r.K.fill(0);
    r.K[R::kSteelGrade] = 3, r.K[R::kMainBarSize] = 5, r.K[R::kHoopSize] = 1, r.K[R::kAnchorDia] = 24;
    r.K[R::kEmbedBar] = 1, r.K[R::kEmbedPitch] = 150;
    r.Grade = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    r.ShearPresent = {1, 1};
    return r;
}

class SrcColumnTest : public BlockTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        bPrnStandard = false;
        for (int i = 96; i <= 101; ++i) MatOpt[static_cast<std::size_t>(i)] = 0;
        MatOpt[kMatWallShareIncrease] = 0;
        SnowOpt[kSnowCaseDone] = 0;
        DesignOptA.fill(0);
        PageIndexList.clear();
        MakeForm();
    }
    void TearDown() override {
        SnowOpt[kSnowCaseDone] = 0;
        MatOpt[kMatWallShareIncrease] = 0;
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    void Draw(const R& r, const R* snow = nullptr) {
        WriteRecords(51, std::vector<R>{r});
        if (snow) WriteRecords(54, std::vector<R>{*snow});
        DesignOptA[kDesSRCColumnRecords] = 1;
        canvas->Clear();
        TKenteiFiles files(51, snow ? 54 : 0, R::kBytes, 1);
        PrnColSRCDetail(*form, grid, *canvas, kX0, 1, snow ? 35 : 30, 85, kY0, files);
    }
    std::vector<int> SortedLines() const {
        std::vector<int> v = LinesFromColumn0();
        std::sort(v.begin(), v.end());
        return v;
    }
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

TEST_F(SrcColumnTest, BlockCellsAndUnknownBase) {
    Draw(SrcColumn());
    EXPECT_EQ(At(2, 0), "X1/2F/Y1");
    EXPECT_EQ(At(37, 0), "（ ｺﾝｸﾘｰﾄ：Fc27, 主筋：SD345, HOOP：SD295 ）");
    EXPECT_EQ(At(15, 1), "Dx = 800, Dy = 850, dt = 65");
    EXPECT_EQ(At(15, 2), "X方向：H-600x250x12x22 (SN490)");
    EXPECT_EQ(At(15, 3), "Y方向：H-550x200x11x19");
    EXPECT_EQ(At(14, 6), "  5-D25");
    EXPECT_EQ(At(22, 6), "  4-D25");
    EXPECT_EQ(At(38, 6), " 12-D25");
    EXPECT_EQ(At(14, 7), "   4.15");
    EXPECT_EQ(At(38, 7), "   4.25");
    EXPECT_EQ(At(17, 8), "2-D13@100");
    EXPECT_EQ(At(32, 9), " 0.32");
    // Top-only rows under X top and Y top, nothing under the feet.
    EXPECT_EQ(At(14, 10), "  -1500");
    EXPECT_EQ(At(30, 10), "  -1500");
    EXPECT_EQ(At(22, 10), "-");
    EXPECT_EQ(At(30, 13), "    301");
    EXPECT_EQ(At(22, 11), "    121");
    EXPECT_EQ(At(23, 12), "( 0.21)");
    EXPECT_EQ(At(38, 15), "    521");
    EXPECT_EQ(At(14, 17), "  -1200");
    EXPECT_EQ(At(38, 17), "-");
    // ME' of the other axis in each direction, whatever the biaxial setting.
    EXPECT_EQ(At(14, 18), "     33");
    EXPECT_EQ(At(22, 18), "     34");
    EXPECT_EQ(At(30, 18), "     44");
    EXPECT_EQ(At(8, 19), "sMo");
    EXPECT_EQ(At(22, 19), "    701");
    EXPECT_EQ(At(31, 21), "( 0.58)");
    EXPECT_EQ(At(30, 24), "    201");
    EXPECT_EQ(At(22, 25), "    151");
    EXPECT_EQ(At(23, 26), "( 0.44)");
    EXPECT_EQ(At(39, 28), "( 0.47)");
    EXPECT_EQ(At(2, 29), "-"); // no snow rows
    // Panel: no base, one empty row, then the lengths from row 4.
    EXPECT_EQ(At(47, 2), "柱脚の指定：なし");
    EXPECT_EQ(At(64, 3), "-");
    EXPECT_EQ(At(47, 3), "-");
    EXPECT_EQ(At(47, 4), "フェイス長(m)");
    EXPECT_EQ(At(49, 5), "X方向");
    EXPECT_EQ(At(57, 5), "柱頭： 0.45");
    EXPECT_EQ(At(57, 6), "柱脚： 1.45");
    EXPECT_EQ(At(49, 7), "Y方向");
    EXPECT_EQ(At(57, 8), "柱脚： 3.45");
    EXPECT_EQ(At(47, 9), "内のり高さ(m)");
    EXPECT_EQ(At(49, 10), "X方向： 3.10");
    EXPECT_EQ(At(64, 10), "Y方向： 4.10");
    EXPECT_EQ(At(47, 11), "終局曲げ耐力(kN･m)");
    EXPECT_EQ(At(57, 12), "柱頭：   1600(柱)");
    EXPECT_EQ(At(57, 13), "柱脚：   1601(柱)");
    EXPECT_EQ(At(47, 16), "地震時応力割増率");
    EXPECT_EQ(At(49, 17), "X方向： 1.15");
    EXPECT_EQ(At(64, 17), "Y方向： 1.20");
    EXPECT_EQ(RectBottomRow(), 29);
    EXPECT_EQ(SortedLines(), (std::vector<int>{6, 8, 10, 13, 22, 24}));
}

// The steel texts by the arrangement: T shapes, a direction without steel,
// and where the grade goes.
TEST_F(SrcColumnTest, SteelTextsByArrangement) {
    struct Case {
        int arrangement;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {0, "X方向：H-600x250x12x22 (SN490)", "Y方向：H-550x200x11x19"},
        {1, "X方向：H-600x250x12x22 (SN490)", "Y方向：T-550x200x11x19"},
        {2, "X方向：T-600x250x12x22 (SN490)", "Y方向：H-550x200x11x19"},
        {3, "X方向：H-600x250x12x22 (SN490)", "Y方向："},
        {4, "X方向：", "Y方向：H-550x200x11x19 (SN490)"},
        {7, "X方向：H-600x250x12x22 (SN490)", "Y方向：H-550x200x11x19"},
    };
    for (const Case& c : cases) {
        R r = SrcColumn();
        r.K[R::kArrangement] = static_cast<int16_t>(c.arrangement);
        Draw(r);
        EXPECT_EQ(At(15, 2), QString::fromUtf8(c.x)) << c.arrangement;
        EXPECT_EQ(At(15, 3), QString::fromUtf8(c.y)) << c.arrangement;
    }
}

TEST_F(SrcColumnTest, ExposedAndEmbeddedBases) {
    R r = SrcColumn();
    r.K[R::kBaseType] = 1;
    Draw(r);
    EXPECT_EQ(At(47, 2), "柱脚の指定：非埋込み型");
    EXPECT_EQ(At(64, 3), "X方向 Y方向");
    EXPECT_EQ(At(49, 4), "ﾍﾞｰｽﾌﾟﾚｰﾄの幅    600   550");
    EXPECT_EQ(At(49, 5), "ｱﾝｶｰﾎﾞﾙﾄの間隔   450   400");
    EXPECT_EQ(At(49, 6), "ｱﾝｶｰﾎﾞﾙﾄの本数     4     6");
    EXPECT_EQ(At(49, 7), "ｱﾝｶｰﾎﾞﾙﾄの径      24    24");
    EXPECT_EQ(At(49, 8), "-"); // no embedment rows, then the empty row
    EXPECT_EQ(At(47, 9), "フェイス長(m)");
    // The foot's sQd ratio stays empty in both directions; the top's prints.
    EXPECT_EQ(At(15, 26), "( 0.44)");
    EXPECT_EQ(At(31, 26), "( 0.44)");
    EXPECT_EQ(At(23, 26), "-");
    EXPECT_EQ(At(39, 26), "-");

    r.K[R::kBaseType] = 2;
    Draw(r);
    EXPECT_EQ(At(47, 2), "柱脚の指定：埋込み型");
    EXPECT_EQ(At(49, 8), "中柱・側柱の別  側柱  中柱");
    EXPECT_EQ(At(49, 9), "埋込み長さ 1200");
    EXPECT_EQ(At(49, 10), "埋込み部のﾌｰﾌﾟ筋 D13@150");
    EXPECT_EQ(At(47, 12), "フェイス長(m)");
    EXPECT_EQ(At(49, 26), "-");
    EXPECT_EQ(At(49, 25), "X方向： 1.15"); // the panel ends inside 30 rows
    EXPECT_EQ(At(23, 26), "( 0.44)");
}

TEST_F(SrcColumnTest, UltimateStrengthsByGoverningMember) {
    struct Case {
        int shown, top, bottom;
        const char* topText;
        const char* bottomText;
    };
    const Case cases[] = {
        {1, 0, 0, "柱頭：   1600(柱)", "柱脚：   1601(柱)"},
        {1, 1, 0, "柱頭：    900(梁)", "柱脚：   1601(柱)"},
        {1, 0, 1, "柱頭：   1600(柱)", "柱脚：    950(梁)"},
        {1, 1, 1, "柱頭：", "柱脚："},
        {0, 0, 0, "柱頭：", "柱脚："},
    };
    for (const Case& c : cases) {
        R r = SrcColumn();
        r.Bars[0][R::kUltimateShown] = static_cast<int16_t>(c.shown);
        r.Bars[0][R::kGirderTop] = static_cast<int16_t>(c.top);
        r.Bars[0][R::kGirderBottom] = static_cast<int16_t>(c.bottom);
        Draw(r);
        EXPECT_EQ(At(57, 12), QString::fromUtf8(c.topText)) << c.shown << c.top << c.bottom;
        EXPECT_EQ(At(57, 13), QString::fromUtf8(c.bottomText)) << c.shown << c.top << c.bottom;
        EXPECT_EQ(At(57, 14), "柱頭：   1600(柱)"); // Y keeps its own flags
    }
}

TEST_F(SrcColumnTest, SnowRowsAndBadIndexes) {
    R s = SrcColumn();
    for (auto& t : s.Result) {
        t[R::kSnowNS] = 1700;
        t[R::kSnowMS + R::kResultDir] = 222, t[R::kSnowQS] = 88;
        t[R::kRatioLong] = 0.33f, t[R::kShearRatioLong + R::kResultDir] = 0.12f;
    }
    R r = SrcColumn();
    // Indexes outside their tables: empty names, never a read beyond them.
    r.K[R::kSteelGrade] = 9, r.K[R::kMainBarSize] = 40, r.K[R::kHoopSize] = -3;
    r.ShearPresent = {-1, 1};
    Draw(r, &s);
    EXPECT_EQ(At(15, 2), "X方向：H-600x250x12x22 ()");
    EXPECT_EQ(At(37, 0), "（ ｺﾝｸﾘｰﾄ：Fc27, 主筋：, HOOP： ）");
    EXPECT_EQ(At(14, 6), "  5-");
    EXPECT_EQ(At(17, 8), "-"); // X without shear bars
    EXPECT_EQ(At(16, 9), "-");
    EXPECT_EQ(At(33, 8), "2-@100");
    EXPECT_EQ(At(2, 29), "積雪時 NS");
    EXPECT_EQ(At(14, 29), "   1700");
    EXPECT_EQ(At(30, 29), "   1700");
    EXPECT_EQ(At(38, 30), "    222");
    EXPECT_EQ(At(15, 31), "( 0.33)");
    EXPECT_EQ(At(22, 32), "     88");
    EXPECT_EQ(At(39, 33), "( 0.12)");
    EXPECT_EQ(RectBottomRow(), 34);
    EXPECT_EQ(SortedLines(), (std::vector<int>{6, 8, 10, 13, 22, 24, 29}));

    // A record the program did not check: the labels and the grid only.
    R u = SrcColumn();
    for (auto& t : u.Result) t.fill(kMatNotComputed);
    Draw(u);
    for (const QString& t : canvas->Texts()) EXPECT_FALSE(t.contains(QStringLiteral("-1"))) << t.toStdString();
    EXPECT_EQ(At(15, 2), "X方向：");
    EXPECT_EQ(At(14, 10), "-");
    EXPECT_EQ(At(47, 2), "柱脚の指定：なし");
    EXPECT_EQ(At(47, 4), "-");
}

TEST_F(SrcColumnTest, Conditions) {
    MatOpt[kMatColumnFace] = 1, MatOpt[kMatColumnFace + kMatDirStep] = 7, MatOpt[kMatSRCColumnSteel] = 1,
    MatOpt[kMatSRCColumnSteel + kMatSRCDirStep] = 0, MatOpt[kMatSRCColumnRC] = 2,
    MatOpt[kMatSRCColumnRC + kMatSRCDirStep] = 1;
    MatOpt[kMatWebColumn] = 85, MatOpt[kMatColumnWebBending] = 1, MatOpt[kMatColBiaxial] = 1,
    MatOpt[kMatWallShareIncrease] = 1;
    int y = kY0;
    PrnColSRCCond(*form, *canvas, kX0, y, 30, kTh, kTw);
    const QStringList t = canvas->Texts();
    ASSERT_EQ(t.size(), 30);
    EXPECT_EQ(t[0], "X方向の計算条件");
    EXPECT_EQ(t[1], "地震時曲げの採用位置： 梁フェイス");
    EXPECT_EQ(t[2], "sQdのとり方： ΣsMa/H");
    EXPECT_EQ(t[3], "rQdのとり方： 2QE･(rMd/M)");
    EXPECT_EQ(t[5], "地震時曲げの採用位置： "); // a code outside the table
    EXPECT_EQ(t[6], "sQdのとり方： Qd･(sMd/M)");
    EXPECT_EQ(t[7], "rQdのとり方： ΣrMy/H");
    EXPECT_EQ(t[8], "ウェブの有効率： 0.85");
    EXPECT_EQ(t[9], "ウェブの曲げ耐力：考慮する");
    // The biaxial option set: the SRC columns are still checked one
    // direction at a time, and the page says so.
    EXPECT_EQ(t[10], "二軸曲げ：考慮しない（各方向の一軸曲げとして検定）");
    EXPECT_EQ(t[11], "耐震壁のせん断力負担率による地震時応力の割増し：考慮する");
    EXPECT_EQ(t[12], "記号の説明");
    EXPECT_EQ(t[16], "pg  (%) : コンクリート断面積に対する全鋼材の断面積の比");
    EXPECT_EQ(t.last(), "rQd (kN) : RC部分の短期設計せん断力");
    EXPECT_EQ(y, kY0 + 30 * 30 + 3 * 2 * kTh);
}

TEST_F(SrcColumnTest, PagesThroughTheColumnGroup) {
    form->SetTextCell(*canvas, Th, Tw, L);
    form->nPrnJob[71] = {1, 1};
    std::vector<R> recs(7, SrcColumn());
    SetName(recs.back().Head, QStringLiteral("X9/RF/Y9"));
    WriteRecords(51, recs);
    DesignOptA[kDesSRCColumnRecords] = 7;
    form->JobID = form->PrnDone = 0;
    QStringList firsts, names;
    for (int p = 0; p < 20; ++p) {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
        const int r = form->JobWriters[71](*canvas, 71, form->PrnLeft, y0, L, Th, Tw);
        for (const auto& rec : canvas->Records()) EXPECT_LE(rec.Points.boundingRect().bottom(), form->PrnBottom);
        firsts << canvas->Texts().first();
        for (const QString& t : canvas->Texts())
            if (t.startsWith(QStringLiteral("X1/")) || t.startsWith(QStringLiteral("X9/"))) names << t;
        if (r == 1) break;
    }
    EXPECT_EQ(firsts.first(), "  SRC柱の断面計算詳細");
    EXPECT_EQ(firsts[1], "X1/2F/Y1"); // the blocks begin the page after the conditions
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(names.last(), "X9/RF/Y9");

    // The heading and conditions that do not fit below what the page holds
    // begin the next page; a page's first block is drawn even when taller
    // than the page.
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    form->JobID = form->PrnDone = 0;
    y0 = form->PrnBottom - 10 * Th;
    EXPECT_EQ(form->JobWriters[71](*canvas, 71, form->PrnLeft, y0, L, Th, Tw), -1);
    EXPECT_TRUE(canvas->Texts().isEmpty());
    form->JobID = 1, form->PrnDone = 0;
    y0 = form->PrnBottom - 5 * Th;
    form->JobWriters[71](*canvas, 71, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("X1/2F/Y1")));
    EXPECT_EQ(form->PrnDone, 1);
}

// The column pages drawn into a PDF (kept in KV_PAGE_PDF_DIR when it is set).
TEST_F(SrcColumnTest, RenderToPdf) {
    R a = SrcColumn(), b = SrcColumn(), c = SrcColumn();
    b.K[R::kArrangement] = 2, b.K[R::kBaseType] = 1;
    c.K[R::kArrangement] = 4, c.K[R::kBaseType] = 2, c.K[R::kCircular] = 1;
    SetName(c.Head, QStringLiteral("X3/1F/Y3"));
    WriteRecords(51, std::vector<R>{a, b, c, a});
    DesignOptA[kDesSRCColumnRecords] = 4;
    form->nPrnJob[71] = {1, 1};
    int pages = 0;
    PrintJobsToPdf(*form, QStringLiteral("src-column-pages.pdf"), {71}, 10, pages);
}

} // namespace
