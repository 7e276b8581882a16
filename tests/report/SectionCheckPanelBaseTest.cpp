// The RC beam-column joint pages (job 78) and the exposed column-base pages
// (job 79) of the section-check chapter: the joint forms and bar texts, the
// joint block, the conditions, the base legend with its sketch, the
// strength-line table, the base block, the no-data headings and the paging
// of every part.
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionCheckBase.h"
#include "report/SectionCheckPanel.h"
#include "SectionCheckFixture.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

using namespace kvtest::sectioncheck;

constexpr int kPBTw = 10, kPBTh = 20, kPBX0 = 100, kPBY0 = 200;

// A cross joint: girders 400 x 700 both sides (top 4/2-D22, bottom 4-D22,
// left slab bars 6-D10), columns 600 x 600, Fc 24, QDj 850 < QAj 1200.
TMatPanelRCRec JointRecord() {
    TMatPanelRCRec r;
    SetName(r.Head, QStringLiteral("X2/2F/Y1\\"));
    r.D.fill(0);
    r.D[0] = r.D[3] = 400;
    r.D[1] = r.D[4] = 700;
    r.D[6] = r.D[7] = r.D[9] = r.D[10] = 600;
    r.D[13] = 6.0f, r.D[15] = 6.5f, r.D[17] = 3.5f, r.D[19] = 3.6f;
    r.D[14] = 5.4f, r.D[16] = 5.9f, r.D[18] = 2.8f, r.D[20] = 2.9f;
    r.D[23] = 24;
    r.S.fill(0);
    r.S[1] = 4, r.S[18] = 2, r.S[2] = 4, r.S[9] = 4;   // left: top 4/2, bottom 4, D22
    r.S[4] = 4, r.S[20] = 2, r.S[5] = 4, r.S[11] = 4;  // right alike
    r.S[3] = 6, r.S[10] = 0;                           // left slab 6-D10
    r.E.fill(0);
    r.E[5] = 850, r.E[13] = 0.81f, r.E[12] = 1063;
    r.E[11] = 1200, r.E[14] = 10, r.E[15] = 1.1f, r.E[9] = 50;
    r.E[17] = r.E[18] = 70;
    r.E[21] = 1500, r.E[22] = 320, r.E[23] = 1100, r.E[6] = 1.0f, r.E[7] = 0.85f, r.E[10] = 60;
    r.Mat.fill(1); // SD345
    return r;
}

// A square-tube base 300 x 300 x 12 (BCR295), list entry 2; checks passed.
TMatBaseRec BaseRecord() {
    TMatBaseRec r;
    SetName(r.Head, QStringLiteral("X1/1F/Y1\\"));
    r.A.fill(0);
    r.A[0] = 820.4f;
    r.A[1] = 12, r.A[2] = 8, r.A[3] = 150, r.A[4] = 210, r.A[5] = 190, r.A[6] = 95;
    r.A[7] = 10, r.A[8] = 7, r.A[9] = 140, r.A[10] = 200, r.A[11] = 180, r.A[12] = 90;
    r.A[13] = r.A[14] = 2.0f;
    r.A[15] = r.A[16] = 1.3f;
    r.A[60] = r.A[61] = 1.0f, r.A[62] = r.A[63] = 1.5f;
    r.Sec = {300, 300, 12, 12, 0, 0, 0, 0};
    r.K.fill(0);
    r.K[0] = 4, r.K[2] = 8, r.K[3] = 2;
    r.K[4] = r.K[5] = 1;
    r.K[8] = r.K[9] = 1;
    r.T.fill(0);
    for (int c = 0; c < 4; ++c) {
        r.T[5 * c] = 970, r.T[5 * c + 1] = 400, r.T[5 * c + 2] = 330, r.T[5 * c + 3] = 300, r.T[5 * c + 4] = 110;
    }
    for (int g = 20; g < 40; g += 5) {
        r.T[g] = 1100, r.T[g + 1] = 650, r.T[g + 2] = 440, r.T[g + 3] = 400, r.T[g + 4] = 210;
    }
    for (int d = 0; d < 2; ++d) {
        r.T[46 + 6 * d] = 100, r.T[47 + 6 * d] = 120, r.T[48 + 6 * d] = 150;
        r.T[49 + 6 * d] = 100, r.T[50 + 6 * d] = 130, r.T[51 + 6 * d] = 140;
    }
    return r;
}

class PanelBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        bPrnStandard = false;
        DesignOptA.fill(0);
        nW80Num = 0;
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
        for (int i : {91, 96, 100, 101, 104, 105, 110, 111}) MatOpt[static_cast<std::size_t>(i)] = 0;
        nBaseList = 0;
        PageIndexList.clear();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        grid.chrx = kPBTw;
        grid.chry = kPBTh;
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    }
    void TearDown() override {
        DesignOptA.fill(0);
        nW80Num = 0;
        nBaseList = 0;
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    void DrawJoint(const TMatPanelRCRec& r) {
        WriteRecords(66, std::vector<TMatPanelRCRec>{r});
        canvas->Clear();
        TKenteiFiles files(66, 0, TMatPanelRCRec::kBytes, 1);
        PrnPanelDetail(grid, *canvas, kPBX0, 1, 16, 90, kPBY0, files);
    }
    void DrawBase(const TMatBaseRec& r) {
        WriteRecords(80, std::vector<TMatBaseRec>{r});
        canvas->Clear();
        TKenteiFiles files(80, 0, TMatBaseRec::kBytes, 1);
        PrnBaseDetail(grid, *canvas, kPBX0, 1, 20, 92, kPBY0, files);
    }
    QString At(int col, int row) const {
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Points[0] == QPoint(kPBX0 + col * kPBTw, kPBY0 + row * kPBTh)) return r.Text;
        return QStringLiteral("-");
    }
    bool RowEmpty(int row) const {
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Points[0].y() == kPBY0 + row * kPBTh) return false;
        return true;
    }
    // The bottom of the block's box.
    int BoxBottom() const {
        int bottom = -1;
        for (const auto& r : canvas->Records())
            if (r.Op != kv::TDrawOp::Text) bottom = std::max(bottom, r.Points.boundingRect().bottom());
        return bottom;
    }
    int Page(int job) {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
        return form->JobWriters[static_cast<std::size_t>(job)](*canvas, job, form->PrnLeft, y0, L, Th, Tw);
    }
    int YOfText(const QString& t) const {
        const auto* r = canvas->FindText(t);
        return r ? r->Points[0].y() : -1;
    }
    double Col(const QString& t) const {
        const auto* r = canvas->FindText(t);
        return r ? double(r->Points[0].x() - form->PrnLeft) / Tw : -1;
    }
    void ExpectInside() const {
        for (const auto& r : canvas->Records()) {
            const int y = r.Op == kv::TDrawOp::Text ? r.Points[0].y() + Th : r.Points.boundingRect().bottom();
            EXPECT_LE(y, form->PrnBottom) << r.Text.toStdString();
        }
    }
    // Base list entry k in use: short-term points (N, M) = (100 j, 10 j),
    // ultimate twice that, weak axis half of it.
    static void BaseEntry(int k, const QString& comment, bool weak, bool direct) {
        BaseSection& b = BaseList[static_cast<std::size_t>(k)];
        b.Comment = comment;
        b.Data.fill(0);
        b.Data[0] = weak ? 1 : 0;
        b.Data[11] = direct ? 1 : 0;
        b.Data[13] = 1;
        for (int j = 0; j < 5; ++j) {
            const float n = 100.0f * (j + 1), m = 10.0f * (j + 1);
            b.Res1[static_cast<std::size_t>(j)] = {n, m, n / 2, m / 2};
            b.Res2[static_cast<std::size_t>(j)] = {2 * n, 2 * m, n, m};
        }
        nBaseList = std::max(nBaseList, k);
    }

    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    TCellGrid grid;
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

// ---------------------------------------------------------------------------
// Joints
// ---------------------------------------------------------------------------

TEST_F(PanelBaseTest, JointFormsAndBarTexts) {
    // Form codes of any sign fall in 0..8.
    const std::vector<std::pair<int, int>> forms = {{0, 0}, {5, 5}, {14, 5}, {9, 0}, {-1, 8}, {-9, 0}, {-14, 4}};
    for (const auto& [code, f] : forms) EXPECT_EQ(kentei::PanelForm(code), f) << code;
    EXPECT_EQ(kentei::FormatBarPair(0, 2, 4, 0), "");
    EXPECT_EQ(kentei::FormatBarPair(-1, 0, 4, 0), "");
    EXPECT_EQ(kentei::FormatBarPair(4, 0, 4, 0), "4-D22");
    EXPECT_EQ(kentei::FormatBarPair(4, 2, 4, 0), "4/2-D22");
    EXPECT_EQ(kentei::FormatBarPair(3, 0, 1, 1), "3-R13");
    EXPECT_EQ(kentei::FormatBarPair(3, 0, 40, 0), "3-"); // size outside the table
}

TEST_F(PanelBaseTest, JointBlockOfACrossJoint) {
    TMatPanelRCRec r = JointRecord();
    DrawJoint(r);
    EXPECT_EQ(At(2, 0), "X2/2F/Y1");
    EXPECT_EQ(At(2, 1), "接合部の形式： ┼");
    EXPECT_EQ(At(2, 2), "左の梁：  400 x  700 ( 主筋 上 4/2-D22 下 4-D22, スラブ筋 6-D10, dt = 70 )");
    EXPECT_EQ(At(2, 3), "右の梁：  400 x  700 ( 主筋 上 4/2-D22 下 4-D22, dt = 70 )");
    EXPECT_EQ(At(2, 4), "下の柱：  600 x  600");
    EXPECT_EQ(At(2, 6), "部材長(m) 左の梁： 6.00, 右の梁： 6.50, 下の柱： 3.50, 上の柱： 3.60");
    EXPECT_EQ(At(2, 7), "コンクリート：Fc24, 梁主筋：SD345, スラブ筋：SD345");
    EXPECT_EQ(At(2, 10), "  QDj  =   850kN ( ξ = 0.810, ΣMy/j = 1063 )");
    EXPECT_EQ(At(2, 11), "  QAj  =  1200kN ( κA = 10, fs = 1.10, bj = 500 )  >  QDj");
    // No ultimate check: rows 12 to 14 empty, the box keeps its 16 rows.
    for (int row : {8, 12, 13, 14, 15}) EXPECT_TRUE(RowEmpty(row)) << row;
    EXPECT_EQ(BoxBottom(), kPBY0 + 15 * kPBTh);

    // The column-shear method and the ultimate check, column yielding.
    r.S[28] = 1, r.S[24] = 1, r.S[27] = 1;
    r.D[27] = 210, r.D[28] = 1.5f, r.D[29] = 35;
    r.E[11] = 800; // QAj below QDj
    r.S[29] = 1;   // lightweight concrete
    DrawJoint(r);
    EXPECT_TRUE(At(2, 7).startsWith("コンクリート：Lc24, 梁主筋："));
    EXPECT_EQ(At(2, 9), "設計せん断力QDjの算定 : 柱のせん断力の割増しによる（RC規準15.12式）");
    EXPECT_EQ(At(2, 10), "  QDj  =   850kN ( ξ = 0.810, QL = 35, QE = 210, n = 1.50 )");
    EXPECT_EQ(At(2, 11), "  QAj  =   800kN ( κA = 10, fs = 1.10, bj = 500 )  <  QDj");
    EXPECT_EQ(At(2, 12), "日本建築学会「靭性保証型耐震設計指針」による終局強度の検討");
    EXPECT_EQ(At(2, 13), "  QDju =  1100kN ( 柱降伏型. α = 1.1, Qcu = 320, 柱の内のり長 下 : 2.80 上 : 2.90 )");
    EXPECT_EQ(At(2, 14), "  Vju  =  1500kN ( χ = 1.0, φ = 0.85, Dj = 600 )  >  QDju");
    EXPECT_EQ(BoxBottom(), kPBY0 + 15 * kPBTh);
    r.S[27] = 0;
    DrawJoint(r);
    EXPECT_EQ(At(2, 13), "  QDju =  1100kN ( 梁降伏型. α = 1.1, Qcu = 320, 梁の内のり長 左 : 5.40 右 : 5.90 )");
}

TEST_F(PanelBaseTest, JointFormsMembersAndMaterials) {
    TMatPanelRCRec r = JointRecord();
    // Form code 14 is form 5 "┌": right girder and lower column only; the
    // lower column circular of 600.
    r.S[0] = 14;
    r.D[6] = 0;
    r.Mat[4] = 2; // the right girder's D22 is SD390
    DrawJoint(r);
    EXPECT_EQ(At(2, 1), "接合部の形式： ┌");
    EXPECT_EQ(At(2, 2), "左の梁：  －");
    EXPECT_EQ(At(2, 5), "上の柱：  －");
    EXPECT_EQ(At(2, 4), "下の柱：  600φ");
    EXPECT_EQ(At(2, 6), "部材長(m) 右の梁： 6.50, 下の柱： 3.50");
    // The left side takes the right side's material; the slab bars are
    // the left girder's, which is absent.
    EXPECT_EQ(At(2, 7), "コンクリート：Fc24, 梁主筋：SD390");

    // Both girders with different materials.
    r = JointRecord();
    r.S[11] = 5;
    r.Mat[5] = 2;
    DrawJoint(r);
    EXPECT_EQ(At(2, 7), "コンクリート：Fc24, 梁主筋：SD345(左)SD390(右), スラブ筋：SD345");

    // Plain bars: the round-bar grade decides both names.
    MatOpt[kMatRoundBeamBars] = 1, MatOpt[kMatRoundSlabBars] = 1, MatOpt[kMatRoundBarGrade] = 2;
    DrawJoint(r);
    EXPECT_EQ(At(2, 7), "コンクリート：Fc24, 梁主筋：SR295, スラブ筋：SR295");
    EXPECT_TRUE(At(2, 2).startsWith("左の梁：  400 x  700 ( 主筋 上 4/2-R22 下 4-R22, スラブ筋 6-R9"));
    MatOpt[kMatRoundBeamBars] = MatOpt[kMatRoundSlabBars] = 0;

    // Materials and sizes outside their tables give empty names.
    r = JointRecord();
    r.S[9] = 30;  // the left girder's bar size
    r.Mat[4] = 9; // the right girder's material
    r.S[10] = 30; // slab bar size
    r.S[0] = -9;  // form 0
    DrawJoint(r);
    EXPECT_EQ(At(2, 1), "接合部の形式： ┼");
    EXPECT_EQ(At(2, 7), "コンクリート：Fc24, 梁主筋：");
    EXPECT_EQ(At(2, 2), "左の梁：  400 x  700 ( 主筋 上 4/2- 下 4-, スラブ筋 6-, dt = 70 )");

    // A record the section program did not compute: 未計算, never a blank,
    // and no signs.
    r = JointRecord();
    r.D.fill(kMatNotComputed);
    r.E.fill(kMatNotComputed);
    DrawJoint(r);
    EXPECT_EQ(At(2, 4), "下の柱：未計算");
    EXPECT_EQ(At(2, 11), "  QAj  =未計算   ( κA = 未計算, fs = 未計算, bj = 未計算 )");
    // What the section program leaves of a real joint: QDj, ξ, ΣMy/j and
    // dt not computed, QAj with its terms computed.
    r = JointRecord();
    r.E[5] = r.E[13] = r.E[12] = r.E[17] = kMatNotComputed;
    DrawJoint(r);
    EXPECT_EQ(At(2, 10), "  QDj  =未計算   ( ξ = 未計算, ΣMy/j = 未計算 )");
    EXPECT_TRUE(At(2, 2).endsWith(", dt = 未計算 )")) << At(2, 2).toStdString();
    EXPECT_EQ(At(2, 11), "  QAj  =  1200kN ( κA = 10, fs = 1.10, bj = 500 )");
}

TEST_F(PanelBaseTest, JointConditions) {
    MatOpt[kMatJointCheckX] = 1;
    MatOpt[kMatJointCheckY] = 0;
    MatOpt[kMatUltimateCheck] = 1;
    GlobalOpt[kOptRouteX] = 6;
    form->SetTextCell(*canvas, Th, Tw, L);
    y0 = form->PrnTop;
    const int top = y0;
    PrnPanelCond(*form, *canvas, form->PrnLeft, y0, L, Th, Tw);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("安全性確保のための設計せん断力のとり方： (QL+1.5･QE)･(1-ξ)/ξ  RC規準(15.12式)"));
    EXPECT_TRUE(t.contains("終局強度に基づく検討： 行う"));
    EXPECT_EQ(t.indexOf("Y方向の計算条件") + 1, t.indexOf("検討しない"));
    EXPECT_TRUE(t.contains("ξ, κA : 架構の形状により定まる係数（RC規準参照）"));
    // The height the page test counts is the height drawn.
    EXPECT_EQ(canvas->Records().back().Points[0].y() + Th, top + PanelCondHeight(L, Th));

    // The other method; route 3 without the setting, or the setting
    // without route 3: no ultimate check.
    canvas->Clear();
    MatOpt[kMatJointCheckX] = 2;
    MatOpt[kMatJointCheckY] = 1;
    MatOpt[kMatUltimateCheck] = 0;
    GlobalOpt[kOptRouteY] = 6;
    y0 = form->PrnTop;
    PrnPanelCond(*form, *canvas, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_TRUE(canvas->Texts().contains("安全性確保のための設計せん断力のとり方： (∑My/j)･(1-ξ)  RC規準(15.11式)"));
    EXPECT_EQ(canvas->Texts().count("終局強度に基づく検討： 行わない"), 2);
}

TEST_F(PanelBaseTest, JointPages) {
    // No joints: the heading and the note, the job ends on this page.
    bPrnStandard = true;
    form->nPrnJob[78] = {0, 0};
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(78), 1);
    EXPECT_TRUE(canvas->Texts().contains("該当するデータが存在しない"));
    bool heading = false;
    for (const QString& s : canvas->Texts()) heading = heading || s.trimmed() == "7.9 柱梁接合部の断面検定表";
    EXPECT_TRUE(heading);

    // Conditions that do not fit below what the page holds begin the next
    // page, headings included.
    form->nPrnJob[78] = {1, 1};
    MatOpt[kMatJointCheckX] = MatOpt[kMatJointCheckY] = 1;
    DesignOptA[kDesJointRecords] = 25;
    WriteRecords(66, std::vector<TMatPanelRCRec>(25, JointRecord()));
    form->JobID = form->PrnDone = 0;
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    form->SetTextCell(*canvas, Th, Tw, L);
    y0 = form->PrnBottom - 10 * L;
    EXPECT_EQ(form->JobWriters[78](*canvas, 78, form->PrnLeft, y0, L, Th, Tw), -1);
    EXPECT_TRUE(canvas->Texts().isEmpty());
    EXPECT_EQ(form->JobID, 0);

    // Then the conditions, and the blocks page over a short page, each
    // drawn once.
    form->PrnBottom = form->PrnTop + 60 * Th;
    int blocks = 0, pages = 0, conditions = 0;
    for (int r = -1; r == -1 && pages < 30; ++pages) {
        r = Page(78);
        ExpectInside();
        for (const QString& s : canvas->Texts()) {
            if (s == "X2/2F/Y1") ++blocks;
            if (s == "X方向の計算条件") ++conditions;
        }
    }
    EXPECT_EQ(conditions, 1);
    EXPECT_EQ(blocks, 25);
    EXPECT_EQ(pages, 1 + 9); // three 16-row blocks a page

    // A page lower than a block still draws its first block.
    form->PrnBottom = form->PrnTop + 10 * Th;
    form->JobID = 1;
    form->PrnDone = 0;
    pages = 0;
    for (int r = -1; r == -1 && pages < 40; ++pages) r = Page(78);
    EXPECT_EQ(pages, 25);
}

// ---------------------------------------------------------------------------
// Exposed column bases
// ---------------------------------------------------------------------------

TEST_F(PanelBaseTest, BaseLegendSketchAndSettings) {
    form->SetTextCell(*canvas, Th, Tw, L);
    // Route 1 in X: both settings read "行わない" for X whatever they are.
    GlobalOpt[kOptRouteX] = 1;
    GlobalOpt[kOptRouteY] = 3;
    MatOpt[kMatBaseStressCheck] = MatOpt[kMatBaseJointCheck] = 1;
    const int x0 = 300, top = 1000, ls = 30;
    y0 = top;
    PrnBaseLegend(*form, *canvas, x0, y0, ls, kPBTh, kPBTw);
    const int ySentence = top + 24 * ls + 2 * kPBTh;
    EXPECT_EQ(YOfText("露出柱脚の耐力線は短期・終局時とも下図に示すような5点で表わす"), ySentence);
    const QPoint O(x0 + 160, ySentence + 260);
    const auto lines = canvas->RecordsOf(kv::TDrawOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].Points.size(), 5);
    EXPECT_EQ(lines[0].Points[0], O + QPoint(0, 80));
    EXPECT_EQ(lines[0].Points[2], O + QPoint(200, -40)); // P3
    EXPECT_EQ(lines[0].Points[4], O + QPoint(0, -160));
    const auto circles = canvas->RecordsOf(kv::TDrawOp::Ellipse);
    ASSERT_EQ(circles.size(), 5u);
    EXPECT_EQ(circles[2].Points[0], O + QPoint(195, -45));
    EXPECT_EQ(circles[2].Points[1], O + QPoint(205, -35));
    // Labels right of the circles: below for points 1..3, above for 4 and 5.
    const auto* l3 = canvas->FindText("( M3, N3 )");
    const auto* l5 = canvas->FindText("( M5, N5 )");
    ASSERT_TRUE(l3 && l5);
    EXPECT_EQ(l3->Points[0], O + QPoint(209, -35));
    EXPECT_EQ(l5->Points[0].x(), O.x() + 9);
    EXPECT_EQ(l5->Points[0].y(), O.y() - 165 - kv::TRecordingCanvas::RuleTextHeight(l5->Font));
    // The sketch's font is the small one, the lines after it the body's.
    EXPECT_LT(std::abs(l3->Font.Height), std::abs(canvas->FindText("記号の説明")->Font.Height) + 1);
    const auto* s1 = canvas->FindText("露出柱脚の終局時の検討（設計応力の割増しによる）  X方向 : 行わない, Y方向 : 行う");
    const auto* s2 = canvas->FindText("露出柱脚の保有耐力接合部の判定  X方向 : 行わない, Y方向 : 行う");
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->Points[0].y(), O.y() + 160);
    EXPECT_EQ(s2->Points[0].y(), O.y() + 160 + ls);
    EXPECT_EQ(s1->Font.Height, canvas->FindText("記号の説明")->Font.Height);
    EXPECT_EQ(s2->Points[0].y() + kPBTh, top + BaseLegendHeight(ls, kPBTh));
    // Route 2 with a setting off.
    canvas->Clear();
    GlobalOpt[kOptRouteX] = 2;
    MatOpt[kMatBaseJointCheck] = 0;
    y0 = top;
    PrnBaseLegend(*form, *canvas, x0, y0, ls, kPBTh, kPBTw);
    EXPECT_TRUE(canvas->FindText("露出柱脚の終局時の検討（設計応力の割増しによる）  X方向 : 行う, Y方向 : 行う"));
    EXPECT_TRUE(canvas->FindText("露出柱脚の保有耐力接合部の判定  X方向 : 行わない, Y方向 : 行わない"));
}

TEST_F(PanelBaseTest, BaseStrengthLines) {
    BaseEntry(1, QStringLiteral("BASE-A"), false, true);
    BaseEntry(2, QStringLiteral("unused"), true, false);
    BaseList[2].Data[13] = 0;
    BaseEntry(3, QStringLiteral("BASE-C"), true, false);
    BaseList[3].Res1[0] = {-0.5f, 2.5f, 1.5f, -1.5f};
    form->SetTextCell(*canvas, Th, Tw, L);
    y0 = form->PrnTop;
    EXPECT_EQ(PrnBaseStrengthLines(*form, *canvas, form->PrnLeft, y0, L, Th, Tw), -1);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("露出柱脚リスト番号 1 ( BASE-A )： 耐力は直接入力による"));
    EXPECT_TRUE(t.contains("露出柱脚リスト番号 3 ( BASE-C )"));
    EXPECT_FALSE(t.join("|").contains("unused"));
    EXPECT_EQ(t.count("弱軸方向：強軸方向に同じ"), 1);
    EXPECT_EQ(t.count("弱軸方向"), 1);
    EXPECT_TRUE(t.contains("    100     10    200     20    300     30    400     40    500     50"));
    EXPECT_TRUE(t.contains("    200     20    400     40    600     60    800     80   1000    100"));
    // Halves to even: -0.5 0, 2.5 2, 1.5 2, -1.5 -2.
    EXPECT_TRUE(t.contains("      0      2    200     20    300     30    400     40    500     50"));
    EXPECT_TRUE(t.contains("      2     -2    100     10    150     15    200     20    250     25"));
    EXPECT_EQ(Col("N1     M1     N2     M2     N3     M3     N4     M4     N5     M5"), 26);

    // Without list entries only the title.
    canvas->Clear();
    nBaseList = 0;
    y0 = form->PrnTop;
    EXPECT_EQ(PrnBaseStrengthLines(*form, *canvas, form->PrnLeft, y0, L, Th, Tw), -1);
    EXPECT_EQ(canvas->Texts(), QStringList{"各露出柱脚リストの耐力線の値"});
}

TEST_F(PanelBaseTest, BaseBlock) {
    TMatBaseRec r = BaseRecord();
    DrawBase(r);
    EXPECT_EQ(At(2, 0), "X1/1F/Y1");
    EXPECT_EQ(At(2, 1), "柱断面 : □-300x300x12x12(BCR295), 露出柱脚リスト番号 : 2");
    EXPECT_EQ(At(24, 2), "NL =   820, ML =   12, QL =    8");
    EXPECT_EQ(At(24, 3), "NE =   150, ME =  210, QE =   95, ME' =  190 ( 応力割増率 1.50 )");
    EXPECT_EQ(At(24, 4), "NL =   820, ML =   10, QL =    7");
    EXPECT_EQ(At(4, 9), "Y方向正荷重");
    EXPECT_EQ(At(17, 7), "NS =   970, Ma =  400 > MS =  330, Qa =  300 > QS =  110");
    EXPECT_EQ(At(4, 12), "X方向正荷重");
    EXPECT_EQ(At(17, 13), "Nd =  1100, Mu =  650 > Md =  440, Qu =  400 > Qd =  210 ( γ = 2.00 )");
    EXPECT_EQ(At(4, 15), "Y方向負荷重");
    EXPECT_EQ(At(2, 16), "保有耐力接合部の判定");
    // The second triple has the smaller margin (140 / 130 < 150 / 120).
    EXPECT_EQ(At(11, 17), "Mu =  140 > α･Mp =  130 ( α = 1.30, Mp =  100 )");
    EXPECT_EQ(At(4, 18), "Y方向");
    EXPECT_EQ(BoxBottom(), kPBY0 + 19 * kPBTh);

    // Ultimate check and connection not made for Y; an H-shape with its
    // strong axis Y; the first triple when the second has no α･Mp.
    r.K[5] = 0;
    r.K[9] = 0;
    r.K[0] = 0, r.K[1] = 1, r.K[2] = 1;
    r.Sec = {400, 200, 8, 13, 0, 0, 0, 0};
    r.T[50] = 0;
    r.T[48] = 110; // Mu 110 < α･Mp 120
    DrawBase(r);
    EXPECT_EQ(At(2, 1), "柱断面 : H-400x200x8x13(SN400) (強軸方向 Y), 露出柱脚リスト番号 : 2");
    EXPECT_EQ(At(4, 14), "Y方向: 行わない");
    EXPECT_EQ(At(2, 15), "保有耐力接合部の判定");
    EXPECT_EQ(At(11, 16), "Mu =  110 < α･Mp =  120 ( α = 1.30, Mp =  100 )");
    EXPECT_EQ(At(4, 17), "Y方向 : 行わない");
    EXPECT_TRUE(RowEmpty(18));

    // A short-term moment above the allowable one; a grade outside the
    // table and an unknown list number print as they are.
    r = BaseRecord();
    r.T[12] = 500;
    r.K[2] = 40;
    r.K[3] = 99;
    DrawBase(r);
    EXPECT_EQ(At(17, 9), "NS =   970, Ma =  400 < MS =  500, Qa =  300 > QS =  110");
    EXPECT_EQ(At(2, 1), "柱断面 : □-300x300x12x12(), 露出柱脚リスト番号 : 99");

    // A connection judgement made without its values: "-" in the five
    // places and no sign, which would read as a result; 未計算 in the six
    // places of a short-term or ultimate axial force, the columns in place.
    r = BaseRecord();
    for (int i = 46; i < 52; ++i) r.T[static_cast<std::size_t>(i)] = kMatNotComputed;
    r.T[10] = kMatNotComputed;
    r.T[11] = kMatNotComputed;
    r.T[20] = kMatNotComputed;
    DrawBase(r);
    EXPECT_EQ(At(11, 17), "Mu =    -   α･Mp =    - ( α = 1.30, Mp =    - )");
    EXPECT_EQ(At(11, 18), "Mu =  140 > α･Mp =  130 ( α = 1.30, Mp =  100 )");
    EXPECT_EQ(At(17, 9), "NS =未計算, Ma =    -   MS =  330, Qa =  300 > QS =  110");
    EXPECT_EQ(At(17, 12), "Nd =未計算, Mu =  650 > Md =  440, Qu =  400 > Qd =  210 ( γ = 2.00 )");
}

TEST_F(PanelBaseTest, BasePages) {
    bPrnStandard = true;
    form->nPrnJob[79] = {0, 0};
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(79), 1);
    EXPECT_TRUE(canvas->Texts().contains("該当するデータが存在しない"));
    EXPECT_FALSE(canvas->Texts().contains("記号の説明"));

    // The legend page, the strength lines of 20 entries over several short
    // pages, then the blocks, each part drawn once.
    form->nPrnJob[79] = {1, 1};
    for (int k = 1; k <= 20; ++k) BaseEntry(k, QStringLiteral("B%1").arg(k), k % 2 == 0, false);
    nW80Num = 7;
    WriteRecords(80, std::vector<TMatBaseRec>(7, BaseRecord()));
    form->JobID = form->PrnDone = 0;
    form->SetTextCell(*canvas, Th, Tw, L);
    form->PrnBottom = form->PrnTop + BaseLegendHeight(L, Th) + 8 * Th;
    QStringList entries;
    int legends = 0, blocks = 0, pages = 0, tableTitles = 0, blockPages = 0;
    for (int r = -1; r == -1 && pages < 40; ++pages) {
        r = Page(79);
        ExpectInside();
        blockPages += canvas->Texts().contains("X1/1F/Y1") ? 1 : 0;
        for (const QString& s : canvas->Texts()) {
            if (s.startsWith("露出柱脚リスト番号 ")) entries << s;
            if (s == "記号の説明") ++legends;
            if (s == "X1/1F/Y1") ++blocks;
            if (s == "各露出柱脚リストの耐力線の値") ++tableTitles;
        }
    }
    ASSERT_EQ(entries.size(), 20);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(entries[k], QStringLiteral("露出柱脚リスト番号 %1 ( B%1 )").arg(k + 1));
    EXPECT_EQ(legends, 1);
    EXPECT_EQ(blocks, 7);
    EXPECT_GE(tableTitles, 2); // the table went on over pages, its title on each
    EXPECT_GE(blockPages, 2);
    EXPECT_EQ(pages, 1 + tableTitles + blockPages); // every part begins a page

    // A legend that does not fit below the page's content begins the next
    // page; on a page lower than the legend it is still drawn.
    form->JobID = form->PrnDone = 0;
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    y0 = form->PrnTop + 10 * Th;
    EXPECT_EQ(form->JobWriters[79](*canvas, 79, form->PrnLeft, y0, L, Th, Tw), -1);
    EXPECT_TRUE(canvas->Texts().isEmpty());
    form->PrnBottom = form->PrnTop + 20 * Th;
    EXPECT_EQ(Page(79), -1);
    EXPECT_TRUE(canvas->Texts().contains("記号の説明"));
    EXPECT_EQ(form->JobID, 1);
}

// Result files shorter than their count, or missing, fail with the
// platform's read error instead of printing blocks of zeros.
TEST_F(PanelBaseTest, ShortOrMissingResultFilesFailToRead) {
    form->SetTextCell(*canvas, Th, Tw, L);
    form->nPrnJob[78] = {1, 1};
    DesignOptA[kDesJointRecords] = 3;
    WriteRecords(66, std::vector<TMatPanelRCRec>(2, JointRecord()));
    form->JobID = 1;
    form->PrnDone = 0;
    y0 = form->PrnTop;
    EXPECT_THROW(form->JobWriters[78](*canvas, 78, form->PrnLeft, y0, L, Th, Tw), kv::EInOutError);

    form->nPrnJob[79] = {1, 1};
    nW80Num = 1;
    QFile::remove(WorkFileName(80));
    form->JobID = 2;
    form->PrnDone = 0;
    y0 = form->PrnTop;
    EXPECT_THROW(form->JobWriters[79](*canvas, 79, form->PrnLeft, y0, L, Th, Tw), kv::EInOutError);
}

// The joint and base pages drawn into PDFs (kept in KV_PAGE_PDF_DIR when it
// is set).
TEST_F(PanelBaseTest, RenderToPdf) {
    MatOpt[kMatJointCheckX] = 1;
    MatOpt[kMatJointCheckY] = 2;
    MatOpt[kMatUltimateCheck] = 1;
    MatOpt[kMatBaseStressCheck] = MatOpt[kMatBaseJointCheck] = 1;
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 6;
    form->nPrnJob[78] = {1, 1};
    form->nPrnJob[79] = {1, 1};
    TMatPanelRCRec a = JointRecord(), b = JointRecord();
    a.S[24] = 1, a.S[28] = 1, a.S[27] = 1;
    a.D[27] = 210, a.D[28] = 1.5f, a.D[29] = 35;
    b.S[0] = 5;
    b.D[6] = 0;
    SetName(b.Head, QStringLiteral("X1/RF/Y1"));
    std::vector<TMatPanelRCRec> joints;
    for (int k = 0; k < 8; ++k) joints.push_back(k % 2 ? b : a);
    WriteRecords(66, joints);
    DesignOptA[kDesJointRecords] = 8;
    for (int k = 1; k <= 6; ++k) BaseEntry(k, QStringLiteral("BASE-%1").arg(k), k % 2 == 0, k == 1);
    TMatBaseRec c = BaseRecord(), e = BaseRecord();
    e.K[5] = e.K[9] = 0;
    e.K[0] = 0;
    e.Sec = {400, 200, 8, 13, 0, 0, 0, 0};
    WriteRecords(80, std::vector<TMatBaseRec>{c, e, c, e});
    nW80Num = 4;
    int pages = 0;
    PrintJobsToPdf(*form, QStringLiteral("joint-pages.pdf"), {78}, 10, pages);
    PrintJobsToPdf(*form, QStringLiteral("base-pages.pdf"), {79}, 10, pages);
}

} // namespace
