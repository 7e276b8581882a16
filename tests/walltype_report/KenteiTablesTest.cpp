// The section-check tables of the wall-type report: the bearing-wall and
// wall-beam blocks printed from the section program's own records (the
// hand-checked beam and wall), the value texts, the comparison signs, beam
// ends without bars, bad name indexes, paging, and short or missing result
// files.
#include "ReportSupport.h"
#include "outside/KVW2matCheck.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "walltype/calc/CalcMat.h"
#include "walltype/report/ChapterKentei.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// The program's hand case: a 180 x 600 wall beam of 4000 mm, 2-D16 top and
// bottom, 2-D10 @200, Fc 21, long-term end moments 40 kN.m and none at
// mid-span, end shears 10 kN; all bars SD295.
TMatWallBeamRec KenteiHandBeam(const QString& name = QStringLiteral("1G1:Y1/2F/X1(3)")) {
    const QStringList block = {name,
                               "0 0 0 1 0 3 0 0",
                               "18 60 2 0 200 200 200 200 200 200 2200 2200 2200 0 0",
                               "4000.0 0.0 0.0 0.0 0.0 0.0 0.0 21.0 24.0 3.0 0.1",
                               "-40.0 0.0 40.0 10.0 -10.0 0.0 0.0 0.0 0.0 0.0  1.00",
                               "0.0 0.0 0.0 0.0 0.0"};
    TMatWallBeamRec r;
    QString error;
    EXPECT_TRUE(kvw2mat::CheckWallBeam(kvw2mat::TExportHeader{}, kvw2mat::THandOff{}, block, r, error))
        << error.toStdString();
    return r;
}

// The program's hand-checked wall: 180 x 2000, D10 @200 on both faces, one
// D13 at each end.
TMatWallRec KenteiHandWall(const QString& name = QStringLiteral("Y1/1F/X1(1)")) {
    const QStringList block = {name, "0 0 0 0 0 1", "180 2000 21 0 0 200 0 200 1 1 1 1 0",
                               "300.0 50.0 60.0 100.0 100.0  1.00  0.15"};
    TMatWallRec r;
    QString error;
    EXPECT_TRUE(kvw2mat::CheckWall(kvw2mat::TExportHeader{}, block, r, error)) << error.toStdString();
    return r;
}

struct TKenteiPage {
    std::vector<kv::TDrawRecord> records;
    QStringList texts;
    int result = 0;
};

class WallKenteiTables : public ::testing::Test {
protected:
    void SetUp() override {
        w2reptest::BuildBox();
        w2reptest::ResultsValid();
        PrnDotPerMm = 600.0f / 25.4f;
        e.PrnDpi = 600;
        e.SetPaperGeometry(4961, 7016);
        kv::TRecordingCanvas c(4961, 7016, 600);
        e.SetTextCell(c, Tw, Th, L);
        QFile::remove(WorkFileName(kW11));
        QFile::remove(WorkFileName(kW13));
    }

    template <class Rec> void WriteRecords(int file, const std::vector<Rec>& recs, int extraBytes = 0) {
        QByteArray bytes;
        for (const Rec& r : recs) bytes += r.ToBytes();
        bytes += QByteArray(extraBytes, '\0');
        QFile f(WorkFileName(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Runs job over pages, the resume fields kept between them, until it is
    // done; every page starts at PrnTop.
    std::vector<TKenteiPage> RunJob(int job, int maxPages = 30) {
        std::vector<TKenteiPage> pages;
        e.JobID = e.PrnDone = e.PrnStartX = e.PrnStartY = 0;
        for (int p = 0; p < maxPages; ++p) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            int tw = 0, th = 0, ls = 0;
            e.SetTextCell(c, tw, th, ls);
            int y = e.PrnTop;
            TKenteiPage page;
            page.result = e.JobWriters[static_cast<std::size_t>(job)](c, job, e.PrnLeft, tw, th, ls, y);
            page.records = c.Records();
            page.texts = c.Texts();
            pages.push_back(page);
            if (page.result != -1) break;
        }
        return pages;
    }

    // The text drawn at grid cell (column, row) of a block whose row 0 lies
    // at y0; null when there is none.
    const kv::TDrawRecord* Cell(const TKenteiPage& p, int column, int row, int y0) const {
        for (const kv::TDrawRecord& r : p.records)
            if (r.Op == kv::TDrawOp::Text && r.Points[0] == QPoint(e.PrnLeft + column * Tw, y0 + row * Th))
                return &r;
        return nullptr;
    }
    QString CellText(const TKenteiPage& p, int column, int row, int y0) const {
        const kv::TDrawRecord* r = Cell(p, column, row, y0);
        return r ? r->Text : QStringLiteral("<none>");
    }
    // The rows at which the blocks of a page start: the y of each position
    // text at column 2.
    std::vector<int> BlockTops(const TKenteiPage& p, const QString& prefix) const {
        std::vector<int> tops;
        for (const kv::TDrawRecord& r : p.records)
            if (r.Op == kv::TDrawOp::Text && r.Text.startsWith(prefix) &&
                r.Points[0].x() == e.PrnLeft + 2 * Tw)
                tops.push_back(r.Points[0].y());
        return tops;
    }

    TReportEngine e;
    int Tw = 0, Th = 0, L = 0;
};

TEST(WallKenteiTexts, ValueTexts) {
    const struct {
        float x;
        const char* blank; // FmtBlankReal
        const char* ratio; // FmtRatio
    } cases[] = {
        {0.0f, "       ", "( 0.00)"},        {0.001f, "       ", "( 0.00)"}, {-0.001f, "       ", "(-0.00)"},
        {0.002f, "    0.0", "( 0.00)"},      {1.069f, "    1.1", "( 1.07)"}, {-37.45f, "  -37.5", "(  -  )"},
        {-1.0f, "   -1.0", "(  -  )"}, // a check not made
        {12345.6f, "12345.6", "(12345.60)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FmtBlankReal(c.x), QString::fromLatin1(c.blank));
        EXPECT_EQ(FmtRatio(c.x), QString::fromLatin1(c.ratio));
    }
    EXPECT_EQ(FmtReal1(-3.26f), QStringLiteral("-3.3"));
    EXPECT_EQ(FmtReal2(0.396f), QStringLiteral("0.40"));
}

TEST_F(WallKenteiTables, HandCaseBeamBlockFromTheProgramsRecord) {
    MatOpt[kMatBeamShearN] = 150;
    nMatWallBeam = 1;
    WriteRecords<TMatWallBeamRec>(kW11, {KenteiHandBeam()});
    const std::vector<TKenteiPage> pages = RunJob(48);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].result, -1);
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("梁の断面検定表")));
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("断面検定位置 : 耐力壁フェース")));
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("地震時せん断力の割増率 :  1.50")));
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("建物の偏心を考慮した応力の補正 : 行わない")));
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("α : 許容せん断力の算出に用いた値")));

    const TKenteiPage& p = pages[1];
    EXPECT_EQ(p.result, 1);
    const int y0 = e.PrnTop;
    EXPECT_EQ(CellText(p, 2, 0, y0), QStringLiteral("1G1:Y1/2F/X1(3)"));
    EXPECT_EQ(CellText(p, 37, 0, y0), QStringLiteral("( ｺﾝｸﾘｰﾄ：Fc21, 主筋：SD295, ST：SD295 )"));
    EXPECT_EQ(CellText(p, 22, 1, y0), QStringLiteral("B x D = 180 x 600, L = 4000"));
    // Bars and pw = 0.396 %; dt 48 mm.
    EXPECT_EQ(CellText(p, 21, 3, y0), QStringLiteral("2/0-D16  2/0-D16"));
    EXPECT_EQ(CellText(p, 21, 4, y0), QStringLiteral("2-D10@200  0.40%"));
    EXPECT_EQ(CellText(p, 21, 5, y0), QStringLiteral("48"));
    // The left end's long-term bending ratio 40 / 37.41.
    EXPECT_TRUE(CellText(p, 20, 10, y0).startsWith(QStringLiteral(" ( 1.07) ")))
        << CellText(p, 20, 10, y0).toStdString();
    // No long-term moment at mid-span: seven blanks, no shear there.
    EXPECT_EQ(CellText(p, 40, 6, y0), QString(7, QLatin1Char(' ')));
    EXPECT_EQ(CellText(p, 40, 9, y0), QString(7, QLatin1Char(' ')));
    // No seismic values at the centre; no snow rows without snow.
    EXPECT_EQ(Cell(p, 40, 7, y0), nullptr);
    EXPECT_EQ(Cell(p, 20, 8, y0), nullptr);
    EXPECT_EQ(Cell(p, 20, 15, y0), nullptr);
    EXPECT_EQ(CellText(p, 2, 17, y0), QStringLiteral("積雪の考慮：なし "));
    // No seismic moment: the short-term design moment is the long-term 40
    // on the top bars and 0 on the bottom ones, and the bottom one prints
    // 0.0 beside its ratio ( 0.00), never blank.
    for (int column : {20, 60}) {
        EXPECT_EQ(CellText(p, column, 11, y0), QStringLiteral("   40.0     0.0")) << column;
        EXPECT_EQ(CellText(p, column, 12, y0), QStringLiteral(" ( 0.71) ( 0.00)")) << column;
    }
    // The frame: 10 full-width rules, one from column 20, three verticals
    // and the outline.
    int lines = 0;
    for (const kv::TDrawRecord& r : p.records) lines += r.Op == kv::TDrawOp::Line ? 1 : 0;
    EXPECT_EQ(lines, 4 + 10 + 1 + 3);
}

TEST_F(WallKenteiTables, BeamEndWithoutBarsKeepsItsStresses) {
    TMatWallBeamRec r = KenteiHandBeam();
    r.K[0] = -1;
    nMatWallBeam = 1;
    WriteRecords<TMatWallBeamRec>(kW11, {r});
    const std::vector<TKenteiPage> pages = RunJob(48);
    ASSERT_EQ(pages.size(), 2u);
    const TKenteiPage& p = pages[1];
    const int y0 = e.PrnTop;
    EXPECT_EQ(Cell(p, 21, 3, y0), nullptr);
    EXPECT_EQ(Cell(p, 21, 4, y0), nullptr);
    EXPECT_EQ(CellText(p, 41, 3, y0), QStringLiteral("2/0-D16  2/0-D16"));
    EXPECT_EQ(CellText(p, 61, 4, y0), QStringLiteral("2-D10@200  0.40%"));
    for (int row : {5, 6, 7, 9, 10, 11, 12, 13, 14})
        EXPECT_NE(Cell(p, 20 + (row == 5 ? 1 : 0), row, y0), nullptr) << row;
}

TEST_F(WallKenteiTables, ShearChecksNotMadeReadNotComputed) {
    // A high-strength stirrup (size 11): the section program leaves pw and
    // the short-term shear ratio at -1; the long-term shear ratio 10 / 60.86
    // and alpha 1 it computes stay numbers.
    const QStringList block = {"1G1:Y1/2F/X1(3)",
                               "0 0 0 1 0 3 0 0",
                               "18 60 2 11 200 200 200 200 200 200 2200 2200 2200 0 0",
                               "4000.0 0.0 0.0 0.0 0.0 0.0 0.0 21.0 24.0 3.0 0.1",
                               "-40.0 0.0 40.0 10.0 -10.0 0.0 0.0 0.0 0.0 0.0  1.00",
                               "0.0 0.0 0.0 0.0 0.0"};
    TMatWallBeamRec r;
    QString error;
    ASSERT_TRUE(kvw2mat::CheckWallBeam(kvw2mat::TExportHeader{}, kvw2mat::THandOff{}, block, r, error));
    nMatWallBeam = 1;
    WriteRecords<TMatWallBeamRec>(kW11, {r});
    const std::vector<TKenteiPage> pages = RunJob(48);
    ASSERT_EQ(pages.size(), 2u);
    const TKenteiPage& p = pages[1];
    const int y0 = e.PrnTop;
    // The stirrup prints under its name, in the bar cells and the grades.
    EXPECT_EQ(CellText(p, 21, 4, y0), QStringLiteral("2-高強度@200 未計算"));
    EXPECT_EQ(CellText(p, 61, 4, y0), QStringLiteral("2-高強度@200 未計算"));
    EXPECT_TRUE(CellText(p, 37, 0, y0).endsWith(QStringLiteral(", ST：高強度 )")))
        << CellText(p, 37, 0, y0).toStdString();
    EXPECT_EQ(CellText(p, 20, 14, y0), QStringLiteral(" (  -  )"));
    EXPECT_EQ(CellText(p, 20, 10, y0), QStringLiteral(" ( 1.07) ( 0.16)"));
    EXPECT_TRUE(CellText(p, 20, 13, y0).endsWith(QStringLiteral("   1.00")));
    for (const QString& t : p.texts) EXPECT_FALSE(t.contains(QStringLiteral("0.00%"))) << t.toStdString();

    // The wall block prints no coefficients the program never sets.
    nMatWallCol = 1;
    WriteRecords<TMatWallRec>(kW13, {KenteiHandWall()});
    const std::vector<TKenteiPage> walls = RunJob(47);
    ASSERT_EQ(walls.size(), 2u);
    for (const QString& t : walls[1].texts)
        EXPECT_FALSE(t.contains(QStringLiteral("C1 ="))) << t.toStdString();
    EXPECT_TRUE(CellText(walls[1], 4, 11, y0).startsWith(QStringLiteral("Ma = ")));
}

TEST_F(WallKenteiTables, WallBlockSignsAndConditions) {
    MatOpt[kMatWallShearN] = 125;
    MatOpt[kMatEccentricity] = 1;
    MatOpt[kMatFactorFloor] = 1;
    MatOpt[kMatFaceMoment] = 1;
    TMatWallRec equal = KenteiHandWall(QStringLiteral("W1"));
    equal.S[TMatWallRec::kSQa] = equal.S[TMatWallRec::kSQd] = 100.0f;
    TMatWallRec greater = KenteiHandWall(QStringLiteral("W2"));
    greater.S[TMatWallRec::kSQa] = 100.06f; // prints 100.1
    greater.S[TMatWallRec::kSQd] = 100.0f;
    TMatWallRec alike = KenteiHandWall(QStringLiteral("W3"));
    alike.S[TMatWallRec::kSQa] = 100.04f; // greater, though it prints as Qd does
    alike.S[TMatWallRec::kSQd] = 100.0f;
    nMatWallCol = 3;
    WriteRecords<TMatWallRec>(kW13, {equal, greater, alike});
    const std::vector<TKenteiPage> pages = RunJob(47);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("地震時曲げモーメントの断面検定位置 : 梁フェース")));
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("地震時せん断力の割増率 :  1.25")));
    EXPECT_TRUE(pages[0].texts.contains(
        QStringLiteral("建物の偏心を考慮した応力の補正 : 行う（ただし補正係数が1.0以下の場合は1.0とする）")));
    // The legend explains what the blocks print, and they print no C1, C2.
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("Md  (kN･m) : 短期の設計曲げモーメント")));
    for (const TKenteiPage& page : pages)
        for (const QString& t : page.texts) EXPECT_FALSE(t.contains(QStringLiteral("C1, C2"))) << t.toStdString();
    const TKenteiPage& p = pages[1];
    const std::vector<int> tops = BlockTops(p, QStringLiteral("W"));
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(tops[1] - tops[0], 18 * Th);
    EXPECT_EQ(CellText(p, 4, 8, tops[0]), QStringLiteral("Qa = 100.0 < Qd = 1.00 x QE = 100.0"));
    EXPECT_EQ(CellText(p, 4, 8, tops[1]), QStringLiteral("Qa = 100.1 > Qd = 1.00 x QE = 100.0"));
    // The sign tells the computed relation: a pass stays a pass.
    EXPECT_EQ(CellText(p, 4, 8, tops[2]), QStringLiteral("Qa = 100.0 > Qd = 1.00 x QE = 100.0"));
    // The hand-checked wall's texts: pw 0.396 % against 0.15 %, one D13 at
    // each end, Na 5040 kN.
    EXPECT_EQ(CellText(p, 39, 0, tops[0]), QStringLiteral("( ｺﾝｸﾘｰﾄ：Fc21, 曲げ補強筋：SD295 )"));
    EXPECT_EQ(CellText(p, 2, 1, tops[0]), QStringLiteral("耐力壁の断面  180(幅) x 2000(せい) mm"));
    EXPECT_EQ(CellText(p, 2, 2, tops[0]),
              QStringLiteral("せん断補強筋  縦 2-D10@200, 横 2-D10@200 → pw(%) = 0.40 > 0.15"));
    EXPECT_TRUE(CellText(p, 2, 3, tops[0])
                    .startsWith(QStringLiteral("曲げ補強筋  1-D13 ( 学会規準に定める曲げ補強筋の最小量 ")));
    EXPECT_TRUE(CellText(p, 4, 16, tops[0]).startsWith(QStringLiteral("Na = 5040.0 > Ndmax = ")));
    EXPECT_TRUE(CellText(p, 2, 5, tops[0])
                    .startsWith(QStringLiteral("建物の偏心を考慮した地震時応力の補正係数 1.00")));
}

// A wall the section stage could not check (no bars) is listed after the
// checked ones: its position, section and forces, and 未計算 for every check
// and for the bars, never a ratio or a 0.
TEST_F(WallKenteiTables, WallWithoutBarsIsListedNotComputed) {
    TMatWallRec unchecked;
    const QByteArray name = QByteArrayLiteral("Y1/1F/X2(4)");
    std::memcpy(unchecked.Head.Name.data(), name.constData(), static_cast<std::size_t>(name.size()));
    unchecked.Head.Id = {0, 0, 0, 0, 1, 4};
    unchecked.S.fill(-1.0f);
    unchecked.T.fill(-1.0f);
    unchecked.I.fill(-1);
    unchecked.G.fill(-1);
    unchecked.T[TMatWallRec::kTWidth] = 180;
    unchecked.T[TMatWallRec::kTDepth] = 1800;
    unchecked.T[TMatWallRec::kTFc] = 21;
    unchecked.I[TMatWallRec::kIConcrete] = 0;
    unchecked.T[TMatWallRec::kTNL] = 120.5f;
    unchecked.T[TMatWallRec::kTNE] = 10;
    unchecked.T[TMatWallRec::kTQE] = 30;
    unchecked.T[TMatWallRec::kTMETop] = 20;
    unchecked.T[TMatWallRec::kTMEBottom] = 25;
    ASSERT_TRUE(TCalcMat::Unchecked(unchecked));
    ASSERT_FALSE(TCalcMat::Unchecked(KenteiHandWall()));
    nMatWallCol = 2;
    WriteRecords<TMatWallRec>(kW13, {KenteiHandWall(QStringLiteral("W1")), unchecked});
    const std::vector<TKenteiPage> pages = RunJob(47);
    ASSERT_EQ(pages.size(), 2u);
    const TKenteiPage& p = pages[1];
    const std::vector<int> tops = BlockTops(p, QStringLiteral("W1"));
    ASSERT_EQ(tops.size(), 1u);
    const int y = tops[0] + 18 * Th;
    EXPECT_EQ(CellText(p, 2, 0, y), QStringLiteral("Y1/1F/X2(4)"));
    EXPECT_EQ(CellText(p, 39, 0, y), QStringLiteral("( ｺﾝｸﾘｰﾄ：Fc21, 曲げ補強筋：未計算 )"));
    EXPECT_EQ(CellText(p, 2, 1, y), QStringLiteral("耐力壁の断面  180(幅) x 1800(せい) mm"));
    EXPECT_EQ(CellText(p, 2, 2, y), QStringLiteral("せん断補強筋  未計算 (耐力壁の配筋が定義されていません)"));
    EXPECT_EQ(CellText(p, 2, 4, y),
              QStringLiteral("応力　NL = 120.5, NE = 10.0, QE = 30.0, ME上 = 20.0, ME下 = 25.0"));
    for (int row : {8, 10, 13, 16}) EXPECT_EQ(CellText(p, 4, row, y), QStringLiteral("未計算")) << row;
    for (const QString& t : p.texts) EXPECT_FALSE(t.contains(QStringLiteral("-1.0"))) << t.toStdString();
    // The section program's list (F8) shows the same wall, its ratios not
    // computed.
    kvw2mat::THandOff h;
    h.Data1 = WorkFileName(kW13);
    const kvw2mat::TListing l = kvw2mat::ListResults(h);
    ASSERT_EQ(l.Rows.size(), 2u);
    EXPECT_EQ(l.Rows[1].Name, QStringLiteral("Y1/1F/X2(4)"));
    EXPECT_EQ(l.Rows[1].Ratios, QStringLiteral("曲げ 未計算 / せん断 未計算 / 軸 未計算"));
    EXPECT_FALSE(l.Rows[0].Ratios.contains(QStringLiteral("未計算")));
}

TEST_F(WallKenteiTables, NameIndexesOutsideTheirTablesPrintNothing) {
    TMatWallRec w = KenteiHandWall();
    w.I[TMatWallRec::kIVSize] = 9; // one past the wall bar table
    w.I[TMatWallRec::kIHSize] = -1;
    w.I[TMatWallRec::kIBendSize] = 11; // one past the bar sizes and the grade list
    w.I[TMatWallRec::kIMinSize] = -3;
    nMatWallCol = 1;
    WriteRecords<TMatWallRec>(kW13, {w});
    TMatWallBeamRec b = KenteiHandBeam();
    b.I[TMatWallBeamRec::kIMainSize] = 2;
    b.G[2] = 4; // a grade the report has no name for
    b.I[TMatWallBeamRec::kIStirrupSize] = 12;
    nMatWallBeam = 1;
    WriteRecords<TMatWallBeamRec>(kW11, {b});

    const std::vector<TKenteiPage> walls = RunJob(47);
    ASSERT_EQ(walls.size(), 2u);
    const int y0 = e.PrnTop;
    EXPECT_EQ(CellText(walls[1], 39, 0, y0), QStringLiteral("( ｺﾝｸﾘｰﾄ：Fc21, 曲げ補強筋： )"));
    EXPECT_TRUE(
        CellText(walls[1], 2, 2, y0).startsWith(QStringLiteral("せん断補強筋  縦 2-@200, 横 2-@200 → ")));
    EXPECT_TRUE(CellText(walls[1], 2, 3, y0)
                    .startsWith(QStringLiteral("曲げ補強筋  1- ( 学会規準に定める曲げ補強筋の最小量 1- )")));
    const std::vector<TKenteiPage> beams = RunJob(48);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(CellText(beams[1], 37, 0, y0), QStringLiteral("( ｺﾝｸﾘｰﾄ：Fc21, 主筋：, ST： )"));
    EXPECT_EQ(CellText(beams[1], 21, 4, y0), QStringLiteral("2-@200  0.40%"));
}

TEST_F(WallKenteiTables, SD490BarsPrintTheirGrade) {
    // The section settings can raise a bar size to SD490 (grade 3).
    TMatWallRec w = KenteiHandWall();
    w.G[static_cast<std::size_t>(w.I[TMatWallRec::kIBendSize])] = 3;
    nMatWallCol = 1;
    WriteRecords<TMatWallRec>(kW13, {w});
    TMatWallBeamRec b = KenteiHandBeam();
    b.G[static_cast<std::size_t>(b.I[TMatWallBeamRec::kIMainSize])] = 3;
    nMatWallBeam = 1;
    WriteRecords<TMatWallBeamRec>(kW11, {b});
    const int y0 = e.PrnTop;
    const std::vector<TKenteiPage> walls = RunJob(47);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(CellText(walls[1], 39, 0, y0), QStringLiteral("( ｺﾝｸﾘｰﾄ：Fc21, 曲げ補強筋：SD490 )"));
    const std::vector<TKenteiPage> beams = RunJob(48);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(CellText(beams[1], 37, 0, y0), QStringLiteral("( ｺﾝｸﾘｰﾄ：Fc21, 主筋：SD490, ST：SD295 )"));
}

TEST_F(WallKenteiTables, NoRecordsOrNoFilePrintHeadingAndConditionsOnly) {
    kv::TBoxAnswerer boxes;
    for (int count : {0, 2}) {
        SCOPED_TRACE(count);
        nMatWallCol = nMatWallBeam = count; // with 2 there is no result file
        for (int job : {47, 48}) {
            const std::vector<TKenteiPage> pages = RunJob(job);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages[0].result, 1);
            EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("記号の説明")));
            EXPECT_TRUE(pages[0].texts.contains(job == 47 ? QStringLiteral("耐力壁の断面検定表")
                                                          : QStringLiteral("梁の断面検定表")));
            for (const kv::TDrawRecord& r : pages[0].records) EXPECT_NE(r.Op, kv::TDrawOp::Line); // no block
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(WallKenteiTables, ABlockThatDoesNotFitMovesToTheNextPage) {
    const struct { int job, rows, room; } kinds[] = {{47, 18, 20}, {48, 20, 22}};
    const int count = 7;
    std::vector<TMatWallRec> walls;
    std::vector<TMatWallBeamRec> beams;
    for (int n = 1; n <= count; ++n) {
        walls.push_back(KenteiHandWall(QStringLiteral("W%1").arg(n)));
        beams.push_back(KenteiHandBeam(QStringLiteral("W%1").arg(n)));
    }
    WriteRecords(kW13, walls);
    WriteRecords(kW11, beams);
    nMatWallCol = nMatWallBeam = count;
    for (const auto& k : kinds) {
        // A page bottom where the third block just leaves its room, and one
        // pixel higher, where it moves on.
        for (int less : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "job " << k.job << " less " << less);
            e.PrnBottom = e.PrnTop + (2 * k.rows + k.room) * Th - less;
            const int perPage = less == 0 ? 3 : 2;
            const std::vector<TKenteiPage> pages = RunJob(k.job);
            ASSERT_EQ(pages.size(), 1u + (count + perPage - 1) / perPage);
            int next = 1;
            for (std::size_t p = 1; p < pages.size(); ++p) {
                const std::vector<int> tops = BlockTops(pages[p], QStringLiteral("W"));
                ASSERT_EQ(tops.size(), static_cast<std::size_t>(std::min(perPage, count + 1 - next))) << p;
                // Each page resumes at its top with the first record not yet
                // printed.
                EXPECT_EQ(tops.front(), e.PrnTop);
                for (int top : tops)
                    EXPECT_EQ(CellText(pages[p], 2, 0, top), QStringLiteral("W%1").arg(next++));
                EXPECT_EQ(pages[p].result, p + 1 < pages.size() ? -1 : 1);
            }
            EXPECT_EQ(next, count + 1);
        }
    }
}

TEST_F(WallKenteiTables, ShortResultFilePrintsItsBlocksThenTheIOBox) {
    kv::TBoxAnswerer boxes;
    nMatWallCol = 3;
    WriteRecords<TMatWallRec>(
        kW13, {KenteiHandWall(QStringLiteral("W1")), KenteiHandWall(QStringLiteral("W2"))}, 100);
    std::vector<TKenteiPage> pages = RunJob(47);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].result, 1);
    EXPECT_EQ(BlockTops(pages[1], QStringLiteral("W")).size(), 2u);
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    // Not one whole record: the box comes right after the conditions.
    boxes.Clear();
    nMatWallBeam = 1;
    WriteRecords<TMatWallBeamRec>(kW11, {}, kW11RecordSize - 1);
    pages = RunJob(48);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].result, 1);
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("記号の説明")));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

} // namespace
