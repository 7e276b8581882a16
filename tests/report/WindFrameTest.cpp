// The wind parts of the report on a building whose wind work files are
// written as the load stage writes them (one W44 record per girder, W45 per
// column, W46 per node, by member number): the frame counters, the frame
// tables of 4.9 風荷重の詳細 (job 26), and the wind diagrams of every frame
// (jobs 51 and 68) with their strips and values.
#include "report/WindFrame.h"

#include "model/FloorFile.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/FrameDraw.h"
#include "report/PageFixture.h"
#include "report/PrintForm.h"
#include "report/WindDetail.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace kv6;
using kv::TDrawOp;
using kv::TDrawRecord;

namespace {

using TPage = std::vector<TDrawRecord>;

template <class R> void WriteWindRecords(int file, const std::vector<R>& records) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(file));
    for (const R& r : records) r.Write(f);
    ASSERT_TRUE(f.Close());
}

class WindFrameTest : public kvtest::ReportPageTest {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        PageIndexList.clear();
        MakeForm();
        saved = {bPrnStandard, bPosMc, bPrnDrawCurve, bPrnDispMc};
        PrnScale1 = PrnScale2 = 5.0f; // 1:200
        bPrnStandard = bPosMc = bPrnDrawCurve = false;
        bPrnDispMc = true;
        PrnItems.fill(0);
        PrnWindFrame.clear();
        nWindSlab = 0;
    }
    void TearDown() override {
        PrintForm = nullptr;
        PageIndexList.clear();
        std::tie(bPrnStandard, bPosMc, bPrnDrawCurve, bPrnDispMc) = saved;
        PrnItems.fill(0);
        PrnWindFrame.clear();
        nWindSlab = 0;
    }
    // X bays xs along X, one 6000 mm bay along Y, storey heights: frames
    // numbered and the member work files written, the wind case computed,
    // every wind record 0.
    void Build(const std::vector<float>& xs = {6000, 6000},
               const std::vector<float>& heights = {0, 3500, 3500}) {
        kvtest::BuildRegularBuilding(xs, {6000}, heights);
        for (std::size_t f = 0; f + 1 < heights.size(); ++f) KaiKind[f][kKaiKindFloor] = 1;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        MakeColWorkFile();
        LoadFloor(0, 1);
        nCurKai = 0;
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = true;
        nModify = nModCalc = nModStr = nModMat = 0;
        DesignOptA[kDesWindCase] = 1;
        Beams.assign(static_cast<std::size_t>(nW2Num), {});
        Cols.assign(static_cast<std::size_t>(nW3Num), {});
        Nodes.assign(static_cast<std::size_t>(nW4Num), {});
    }
    int YFrame(int x) const { return LastAxis(1) + 1 + x; }
    // The wind record of the girder, column or node at (p, k) of frame j.
    TWindBeamRec& BeamRec(int j, int p, int k) { return Beams.at(Number(j, p, k, kFrameBeamNumber)); }
    TWindColRec& ColRec(int j, int p, int k) { return Cols.at(Number(j, p, k, kFrameColumnNumber)); }
    TWindNodeRec& NodeRec(int j, int p, int k) { return Nodes.at(Number(j, p, k, kFrameNodeNumber)); }
    std::size_t Number(int j, int p, int k, int item) {
        EXPECT_GT(LoadFrame(j), 0);
        const int n = FrameData[p][k][item];
        EXPECT_GE(n, 1) << j << " " << p << " " << k;
        return static_cast<std::size_t>(std::max(n, 1) - 1);
    }
    void WriteWind() {
        WriteWindRecords(kW44WindBeam, Beams);
        WriteWindRecords(kW45WindColumn, Cols);
        WriteWindRecords(kW46WindNode, Nodes);
    }
    // Frame j loaded with its wind work for a strip drawn directly.
    void LoadWind(int j) {
        WriteWind();
        form->GetPrnJob(1);
        form->SetJobScale(51);
        ASSERT_GT(LoadFrame(j), 0);
        MakeWindWork();
        SetFrameNodeView(*form, 51);
        form->PrnStartX = form->PrnStartY = 0;
    }
    // One strip of the loaded frame on a fresh page.
    int Strip(int nCase, int j) {
        NewPage();
        form->SetPrnFont(*canvas, 1, th, tw);
        form->SetPrnFont(*canvas, 0, Th, Tw);
        y0 = form->PrnTop;
        return DrawWindFrame(*form, *canvas, nCase, Tw, Th, y0, form->PrnLeft, j);
    }
    // Device point of node (p, k) in a first strip (no shift).
    QPoint Node(int p, int k) const {
        const double f = form->PrnJobScale;
        const int G = form->PrnAxisGap2;
        const int ox = form->PrnLeft + kv::Round(FrameSummary[9] * f) + G;
        const int oy = form->PrnTop + kv::Round(FrameSummary[10] * f) + G;
        return QPoint(ox + NodeView[p][k][kLinkPixX], oy + NodeView[p][k][kLinkPixY]);
    }
    // The text written at point at, empty when none.
    QString TextAt(QPoint at) const {
        for (const auto& r : canvas->RecordsOf(TDrawOp::Text))
            if (r.Points[0] == at) return r.Text;
        return {};
    }
    WindForBeam& Girder(int p, int k) {
        return WindBeam[static_cast<std::size_t>(FrameData[p][k][kFrameBeam])];
    }
    WindForCol& Column(int p, int k) {
        return WindCol[static_cast<std::size_t>(FrameData[p][k][kFrameColumn])];
    }

    // Only the given jobs are written and printed.
    void Only(std::initializer_list<int> jobs) {
        for (int j = 0; j < static_cast<int>(form->JobWriters.size()); ++j)
            if (std::find(jobs.begin(), jobs.end(), j) == jobs.end())
                form->JobWriters[static_cast<std::size_t>(j)] = nullptr;
        for (int j : jobs) PrnItems[static_cast<std::size_t>(j)] = 1;
    }
    // The report of the current jobs, every page recorded.
    std::vector<TPage> Run() {
        WriteWind();
        form->ClearCheckpoints();
        form->PageID[1] = TPageCheckpoint{static_cast<int16_t>(form->GetPrnJob(1)), 0, 0, 0, 0, 0};
        std::vector<TPage> pages;
        for (int n = 1; n < 60; ++n) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            form->CurPage = n;
            last = form->DrawPageRun(c);
            pages.push_back(c.Records());
            if (last == 0 || form->PageID[n + 1][0] == kPageEnd) break;
        }
        return pages;
    }
    static QStringList Texts(const TPage& page) {
        QStringList out;
        for (const auto& r : page)
            if (r.Op == TDrawOp::Text) out << r.Text;
        return out;
    }
    // The page on which text t first appears, -1 when on none.
    static int PageOf(const std::vector<TPage>& pages, const QString& t) {
        for (std::size_t n = 0; n < pages.size(); ++n)
            if (Texts(pages[n]).contains(t)) return static_cast<int>(n);
        return -1;
    }

    // The case captions of job 51 over all pages.
    static int CaseCaptions(const std::vector<TPage>& pages) {
        int n = 0;
        for (const TPage& p : pages)
            for (const QString& t : Texts(p))
                n += t.startsWith(QStringLiteral("  ")) && t.contains(QStringLiteral("荷重時の"));
        return n;
    }

    std::vector<TWindBeamRec> Beams;
    std::vector<TWindColRec> Cols;
    std::vector<TWindNodeRec> Nodes;
    std::tuple<bool, bool, bool, bool> saved;
    int th = 0, tw = 0, last = 0;
};

// ---------------------------------------------------------------------------
// Frame counters and the tables of job 26
// ---------------------------------------------------------------------------

TEST_F(WindFrameTest, WindCheckRatioFiguresWithoutTheWindCaseGetNoPage) {
    Build();
    bPrnStandard = false;
    PrnItems[51] = PrnItems[68] = 1;
    // Chosen but without the wind case: nothing to print, so no page with
    // only the header and the footer.
    DesignOptA[kDesWindCase] = 0;
    form->GetPrnJob(1);
    EXPECT_EQ(form->JobFlag(51), 0);
    EXPECT_EQ(form->JobFlag(68), 0);
    DesignOptA[kDesWindCase] = 1;
    form->GetPrnJob(1);
    EXPECT_EQ(form->JobFlag(51), 1);
    EXPECT_EQ(form->JobFlag(68), 1);
}

TEST_F(WindFrameTest, FrameCountersAndTheirSum) {
    Build({6000}, {0, 3500});          // frames Y1, Y2 (X direction), X1, X2 (Y direction)
    BeamRec(0, 0, 1).Value[57] = 2.2f; // an additional wind-load number
    BeamRec(0, 0, 1).Value[7] = 5.0f;  // a wind load term (M0 of case 0)
    BeamRec(0, 0, 0).Value[61] = 1.0f; // an exposed wall face with a column at its start
    ColRec(0, 0, 0).Value[84] = 1.0f;  // a column number
    ColRec(0, 0, 0).Value[2] = 3.0f;   // a column load term
    NodeRec(0, 1, 1).Value[36] = 4.0f; // an additional node load (real 16)
    NodeRec(0, 1, 1).Value[5] = 2.0f;  // a wind node force (real 0)
    BeamRec(YFrame(0), 0, 1).Value[57] = 1.0f;
    SlabList[0].Wind = 1;
    nSlabList = std::max<int16_t>(nSlabList, 0);
    WriteWind();
    int slabs = 0;
    for (int e = 0; e <= nSlabList; ++e) slabs += SlabList[static_cast<std::size_t>(e)].Wind != 0;
    const int total = GetPrnWindFrame();
    ASSERT_EQ(PrnWindFrame.size(), 4u);
    EXPECT_EQ(PrnWindFrame[0], (TWindFrameCount{1, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(PrnWindFrame[1], (TWindFrameCount{0, 0, 0, 0, 0, 0, 0, 0, 2}));
    // Columns and nodes belong to the X-direction frames only.
    EXPECT_EQ(PrnWindFrame[2], (TWindFrameCount{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PrnWindFrame[3], TWindFrameCount{});
    EXPECT_EQ(nWindSlab, slabs);
    EXPECT_EQ(total, 10 + 2 + slabs);
}

TEST_F(WindFrameTest, WallTablesShowDefaultsAndTheFacing) {
    Build();
    // X frame on Y1: facing 1, windward and side coefficients left at 0.
    auto& x = BeamRec(0, 0, 0).Value;
    x[61] = 1, x[53] = 0, x[54] = -0.4f, x[55] = 0, x[56] = 0;
    x[1] = 0.7f, x[2] = -0.3f, x[3] = 0.1f, x[4] = 0.2f;
    // Y frame on X1: facing 2 exchanges the roles of Rslt[1] and Rslt[2].
    auto& y = BeamRec(YFrame(0), 0, 0).Value;
    y[61] = 2, y[53] = 0.8f, y[54] = 0, y[55] = 0.5f, y[56] = -0.5f;
    y[1] = 0.8f, y[2] = -0.45f, y[3] = 0.35f, y[4] = -0.25f;
    WriteWind();
    ASSERT_GT(GetPrnWindFrame(), 0);
    NewPage();
    ASSERT_EQ(PageOutWindDetail(*form, *canvas, form->PrnLeft, y0, L, Th, Tw), 1);
    // The rows of the page by their line: column -> text.
    std::map<int, std::map<double, QString>> rows;
    for (const auto& r : canvas->RecordsOf(TDrawOp::Text)) rows[r.Points[0].y()][Col(&r)] = r.Text;
    auto rowWith = [&](const QString& t) -> std::map<double, QString> {
        for (const auto& [y, cells] : rows)
            for (const auto& [c, s] : cells)
                if (s == t) return cells;
        ADD_FAILURE() << t.toStdString();
        return {};
    };
    using Row = std::map<double, QString>;
    EXPECT_EQ(rowWith(QStringLiteral(" -0.40")), (Row{{4, "Y1"},
                                                      {9, "Z1"},
                                                      {14, "X1"},
                                                      {20, "初期値"},
                                                      {28, " -0.40"},
                                                      {36, "初期値"},
                                                      {44, "  0.00"}}));
    EXPECT_EQ(rowWith(QStringLiteral("  0.80")), (Row{{4, "X1"},
                                                      {9, "Z1"},
                                                      {14, "Y1"},
                                                      {20, "  0.80"},
                                                      {28, "初期値"},
                                                      {36, "  0.50"},
                                                      {44, " -0.50"}}));
    // Wind force coefficients: the X frame shows Rslt[3], Rslt[4], a, -b;
    // the Y frame a, -b, Rslt[3], Rslt[4] with a = Rslt[2], b = Rslt[1].
    EXPECT_EQ(rowWith(QStringLiteral("  0.10")), (Row{{4, "Y1"},
                                                      {9, "Z1"},
                                                      {14, "X1"},
                                                      {21, "  0.10"},
                                                      {31, "  0.20"},
                                                      {41, "  0.70"},
                                                      {51, "  0.30"}}));
    EXPECT_EQ(rowWith(QStringLiteral(" -0.45")), (Row{{4, "X1"},
                                                      {9, "Z1"},
                                                      {14, "Y1"},
                                                      {21, " -0.45"},
                                                      {31, " -0.80"},
                                                      {41, "  0.35"},
                                                      {51, " -0.25"}}));
    EXPECT_EQ(canvas->Texts().count(QStringLiteral("  壁面の外圧係数")), 1);
    EXPECT_EQ(canvas->Texts().count(QStringLiteral("  壁面の風力係数")), 1);
}

TEST_F(WindFrameTest, GirderNumberTableOverTwoPages) {
    Build(); // 6 girders in each X frame, 3 in each Y frame: 21 rows
    for (int j = 0; j <= YFrame(2); ++j) {
        ASSERT_GT(LoadFrame(j), 0);
        const int nP = nStepNum;
        for (int p = 0; p < nP; ++p)
            for (int k = 0; k <= JikuKaiNum[2]; ++k) {
                auto& v = BeamRec(j, p, k).Value;
                v[57] = 3.2f, v[58] = 0.4f, v[59] = 12.6f, v[60] = 0;
            }
    }
    WriteWind();
    ASSERT_GT(GetPrnWindFrame(), 0);
    // The table starts low on its first page: four rows fit there.
    std::vector<TPage> pages;
    form->JobID = form->PrnDone = 0;
    for (int n = 0; n < 5; ++n) {
        NewPage();
        if (n == 0) y0 = form->PrnBottom - 2 * Th - 5 * L;
        const int r = PageOutWindDetail(*form, *canvas, form->PrnLeft, y0, L, Th, Tw);
        pages.push_back(canvas->Records());
        ExpectInsidePage();
        if (r != -1) break;
    }
    ASSERT_EQ(pages.size(), 2u);
    int titles = 0, rows = 0;
    std::vector<QStringList> names; // column 4 of the rows, page by page
    for (const TPage& page : pages) {
        const QStringList t = Texts(page);
        titles += static_cast<int>(t.count(QStringLiteral("  梁の追加荷重番号")));
        EXPECT_EQ(t.count(QStringLiteral("通り")), 1);
        EXPECT_EQ(t.count(QStringLiteral("左軸")), 1);
        EXPECT_EQ(t.count(QStringLiteral("Y負荷重時")), 1);
        QStringList n;
        for (const auto& r : page) {
            if (r.Op != TDrawOp::Text) continue;
            const double c = double(r.Points[0].x() - form->PrnLeft) / Tw;
            if (c == 23) {
                EXPECT_EQ(r.Text, QStringLiteral("3"));
                ++rows;
            }
            if (c == 33) {
                EXPECT_EQ(r.Text, QStringLiteral("-")); // 0.4 rounds to 0
            }
            if (c == 43) {
                EXPECT_EQ(r.Text, QStringLiteral("13"));
            }
            if (c == 4 && r.Text != QStringLiteral("通り")) n << r.Text;
        }
        names.push_back(n);
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(rows, 21);
    // The frame's name on the first row of each page and of each frame.
    EXPECT_EQ(names[0], QStringList({"Y1"}));
    EXPECT_EQ(names[1], QStringList({"Y1", "Y2", "X1", "X2", "X3"}));
}

// ---------------------------------------------------------------------------
// The wind diagrams: values of one strip
// ---------------------------------------------------------------------------

TEST_F(WindFrameTest, EachCaseWritesTheValuesOfItsWindCase) {
    Build();
    // Every girder item i holds i + 0.3, every column item 100 + i + 0.3.
    for (auto& b : Beams)
        for (int i = 0; i < 65; ++i) b.Value[static_cast<std::size_t>(i)] = i + 0.3f;
    for (auto& c : Cols)
        for (int i = 0; i < 95; ++i) c.Value[static_cast<std::size_t>(i)] = 100 + i + 0.3f;
    auto value = [](int i) { return RealToStr1(i + 0.3f); };
    for (int j : {0, YFrame(0)}) {
        const int d = j == 0 ? 0 : 1;
        LoadWind(j);
        for (int nCase = 0; nCase < 8; ++nCase) {
            SCOPED_TRACE(testing::Message() << "frame " << j << " case " << nCase);
            const int c = nCase % 4;
            ASSERT_EQ(Strip(nCase, j), 1);
            const QPoint L = Node(0, 1), B = Node(0, 0);
            const int col = 100 + 40 + 11 * c + 5 * d;
            if (nCase < 4) {
                EXPECT_EQ(TextAt(L + QPoint(tw, 2)), value(25 + 5 * c)); // left end moment
                const QString bottom = value(col);
                EXPECT_EQ(TextAt(B + QPoint(2, -tw - 2)), bottom);
            } else {
                EXPECT_EQ(TextAt(L + QPoint(tw, 2)), value(28 + 5 * c)); // left end shear
                EXPECT_EQ(TextAt(B + QPoint(2, -tw - 2)), value(col + 3));
                // The column's axial force of the case, in compression.
                EXPECT_TRUE(canvas->Texts().contains(value(100 + 50 + 11 * c) + QStringLiteral("C")));
            }
        }
    }
    // A cantilever girder shows its one load term of the case.
    LoadWind(0);
    FrameData[0][1][kFrameCanti] = 1;
    ASSERT_EQ(Strip(1, 0), 1);
    EXPECT_EQ(TextAt(Node(0, 1) + QPoint(tw, 2)), value(5 + 5));
    const QPoint R = Node(1, 1);
    EXPECT_EQ(TextAt(QPoint(R.x() - 5 * tw, R.y() - th - 2)), QString()); // no right end moment
    ASSERT_EQ(Strip(5, 0), 1);
    EXPECT_EQ(TextAt(Node(0, 1) + QPoint(tw, 2)), value(8 + 5));
}

TEST_F(WindFrameTest, AxialForcesOfZeroAndTheirSense) {
    Build();
    ColRec(0, 0, 0).Value[50] = 0.0f;   // case 0: "0.0T"
    ColRec(0, 1, 0).Value[50] = 25.04f; // compression
    ColRec(0, 2, 0).Value[50] = -7.5f;  // tension
    BeamRec(0, 0, 0).Value[45] = 0.0f;  // rising to the right: "0.0C"
    BeamRec(0, 0, 0).Value[46] = -12.5f;
    LoadWind(0);
    auto& g = Girder(0, 0);
    g.Data[9] = 0; // both diagonals
    g.Data[13] = 1;
    ASSERT_EQ(Strip(4, 0), 1);
    const QStringList t = canvas->Texts();
    const QPoint B = Node(0, 0), T = Node(0, 1);
    EXPECT_EQ(TextAt(QPoint((B.x() + T.x()) / 2 + 2, kv::Trunc((B.y() + T.y()) / 2.0 + 4 * tw / 2.0))),
              QStringLiteral("0.0T"));
    EXPECT_TRUE(t.contains(QStringLiteral("25.0C")));
    EXPECT_TRUE(t.contains(QStringLiteral("7.5T")));
    // The brace forces upright, near the upper end of the diagonal rising to
    // the right and near the lower end of the other.
    const QPoint a = Node(0, 0), b = Node(1, 1), c = Node(1, 0), e = Node(0, 1);
    EXPECT_EQ(TextAt(QPoint(a.x() + kv::Round(3.0 * (b.x() - a.x()) / 4) - 4 * tw,
                            b.y() + kv::Round((a.y() - b.y()) / 4.0))),
              QStringLiteral("0.0C"));
    EXPECT_EQ(TextAt(QPoint(e.x() + kv::Round(3.0 * (c.x() - e.x()) / 4) - 4 * tw,
                            c.y() - kv::Round((c.y() - e.y()) / 4.0) - th)),
              QStringLiteral("12.5T"));
    EXPECT_EQ(canvas->FindText(QStringLiteral("0.0C"))->Font.Angle, 0);
    EXPECT_EQ(canvas->FindText(QStringLiteral("0.0T"))->Font.Angle, 900);
    // Both diagonals are drawn; the moment cases write no brace values.
    int diagonals = 0;
    for (const auto& r : canvas->RecordsOf(TDrawOp::Line))
        for (const auto& [from, to] : {std::pair(a, b), std::pair(c, e)})
            diagonals +=
                (r.Points[0] == from && r.Points[1] == to) || (r.Points[0] == to && r.Points[1] == from);
    EXPECT_EQ(diagonals, 2);
    ASSERT_EQ(Strip(0, 0), 1);
    EXPECT_FALSE(canvas->Texts().contains(QStringLiteral("0.0C")));
}

TEST_F(WindFrameTest, ColumnCentreMomentWithoutTheCentreMomentSetting) {
    Build();
    bPrnDispMc = false;
    auto& c = ColRec(0, 0, 0).Value;
    c[40] = -61.4f, c[41] = 2.5f, c[42] = 56.4f;
    ColRec(0, 1, 0).Value[41] = 7.7f;
    LoadWind(0);
    Column(1, 0).Data[4] = 1; // no values in this direction
    ASSERT_EQ(Strip(0, 0), 1);
    const QPoint B = Node(0, 0), T = Node(0, 1);
    const QString mid = QStringLiteral("2.5");
    EXPECT_EQ(
        TextAt(QPoint((B.x() + T.x()) / 2 + 2, kv::Trunc((B.y() + T.y()) / 2.0 + mid.size() * tw / 2.0))),
        mid);
    EXPECT_EQ(TextAt(B + QPoint(2, -tw - 2)), QStringLiteral("-61.4"));
    EXPECT_EQ(TextAt(QPoint(T.x() - th - 2, T.y() + 5 * tw + 2)), QStringLiteral("56.4"));
    EXPECT_FALSE(canvas->Texts().contains(QStringLiteral("7.7")));
}

TEST_F(WindFrameTest, CheckRatiosOfGirdersColumnsAndBraces) {
    Build();
    LoadWind(0);
    auto& g = Girder(0, 1);
    for (int i = 0; i < 10; ++i) g.RsltView[static_cast<std::size_t>(i)] = static_cast<int16_t>(11 + i);
    g.Data[9] = 0;
    g.Data[13] = 1;
    auto& c = Column(0, 0);
    for (int i = 0; i < 7; ++i) c.RsltView[static_cast<std::size_t>(i)] = static_cast<int16_t>(31 + i);
    ASSERT_EQ(Strip(8, 0), 1);
    const QPoint L = Node(0, 1), R = Node(1, 1), B = Node(0, 0), T = Node(0, 1);
    EXPECT_EQ(TextAt(L + QPoint(2 * tw, -th - 2)), QStringLiteral("0.11"));
    EXPECT_EQ(TextAt(L + QPoint(2 * tw, 2)), QStringLiteral("0.12"));
    EXPECT_EQ(TextAt(QPoint((L.x() + R.x()) / 2 - 2 * tw, (L.y() + R.y()) / 2 + 2)), QStringLiteral("0.13"));
    EXPECT_EQ(TextAt(R + QPoint(-7 * tw, 2)), QStringLiteral("0.14"));
    EXPECT_EQ(TextAt(R + QPoint(-7 * tw, -th - 2)), QStringLiteral("0.15"));
    EXPECT_EQ(TextAt(B + QPoint(2, -3 * tw)), QStringLiteral("0.32"));
    EXPECT_EQ(TextAt(QPoint(T.x() - th - 2, T.y() + 5 * tw + 2)), QStringLiteral("0.31"));
    ASSERT_EQ(Strip(9, 0), 1);
    EXPECT_EQ(TextAt(L + QPoint(2 * tw, -th - 2)), QStringLiteral("0.16"));
    EXPECT_EQ(TextAt(R + QPoint(-7 * tw, -th - 2)), QStringLiteral("0.19"));
    EXPECT_EQ(TextAt(R + QPoint(-7 * tw, 2)), QStringLiteral("0.18"));
    // The brace ratio in the panel above the girder; column shear ratios of
    // an X frame: top item 3, bottom item 5.
    const int yU = Node(0, 2).y();
    EXPECT_EQ(TextAt(QPoint(kv::Trunc((L.x() + R.x()) / 2.0 - 2 * tw), kv::Trunc((L.y() + yU) / 2.0 - th))),
              QStringLiteral("0.20"));
    EXPECT_EQ(TextAt(B + QPoint(2, -3 * tw)), QStringLiteral("0.36"));
    EXPECT_EQ(TextAt(QPoint(T.x() - th - 2, T.y() + 5 * tw + 2)), QStringLiteral("0.34"));
}

// ---------------------------------------------------------------------------
// The wind diagrams: strips, cases and pages
// ---------------------------------------------------------------------------

TEST_F(WindFrameTest, WideFrameGoesOnInStripsFromItsLastAxis) {
    // Eight bays of 6 m at 1:200 are 240 mm: two strips.
    Build({6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000});
    LoadWind(0);
    ASSERT_EQ(Strip(0, 0), -1);
    const int resume = form->PrnStartX;
    ASSERT_GT(resume, 0);
    ASSERT_LT(resume, 8);
    const QString axis = JikuKaiName[static_cast<std::size_t>(resume)];
    canvas->Clear();
    ASSERT_EQ(DrawWindFrame(*form, *canvas, 0, Tw, Th, y0, form->PrnLeft, 0), 1);
    const TDrawRecord* first = canvas->FindText(axis);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Points[0].x(), form->PrnLeft + form->PrnAxisGap2 - tw / 2);
    EXPECT_NE(canvas->FindText(QStringLiteral("X9")), nullptr);
    EXPECT_EQ(canvas->FindText(QStringLiteral("X1")), nullptr);
    EXPECT_EQ(form->PrnStartX, 0);
}

TEST_F(WindFrameTest, StripAlwaysAdvances) {
    // A single span of 30 m at 1:100 is wider than the page: the strip takes
    // the far axis all the same and the frame ends.
    Build({30000});
    PrnScale1 = 10.0f;
    LoadWind(0);
    ASSERT_EQ(Strip(0, 0), 1); // else the walk below would never end
    Only({51});
    auto pages = Run();
    EXPECT_EQ(last, 1);
    EXPECT_LT(pages.size(), 40u);
    EXPECT_EQ(CaseCaptions(pages), 8);

    // So does a storey taller than the page (60 m at 1:200 is 300 mm).
    kvtest::FreshModel();
    MakeForm();
    Build({6000}, {0, 60000});
    PrnScale1 = 5.0f;
    LoadWind(0);
    ASSERT_EQ(Strip(0, 0), 1); // else the walk below would never end
    Only({51});
    pages = Run();
    EXPECT_EQ(last, 1);
    EXPECT_LT(pages.size(), 40u);
    EXPECT_EQ(CaseCaptions(pages), 8);
}

TEST_F(WindFrameTest, StressJobEightCasesEachOnANewPage) {
    Build({6000}, {0, 3500}); // the four frames of a case fit on one page
    bPrnStandard = true;
    Only({51});
    const auto pages = Run();
    ASSERT_EQ(last, 1);
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_EQ(PageOf(pages, QStringLiteral("6.3.2 風荷重時応力図")), 0);
    const char* captions[8] = {"X方向正荷重時の曲げモーメント", "X方向負荷重時の曲げモーメント",
                               "Y方向正荷重時の曲げモーメント", "Y方向負荷重時の曲げモーメント",
                               "X方向正荷重時の軸力・せん断力", "X方向負荷重時の軸力・せん断力",
                               "Y方向正荷重時の軸力・せん断力", "Y方向負荷重時の軸力・せん断力"};
    for (int n = 0; n < 8; ++n) {
        const QStringList t = Texts(pages[static_cast<std::size_t>(n)]);
        EXPECT_EQ(t.count(QStringLiteral("  ") + QString::fromUtf8(captions[n])), 1) << n;
        // Every frame of both directions, without a loading-sign suffix.
        for (const char* frame : {"Y1通り", "Y2通り", "X1通り", "X2通り"})
            EXPECT_EQ(t.count(QString::fromUtf8(frame)), 1) << n << " " << frame;
    }
}

TEST_F(WindFrameTest, CheckRatioJobTwoCases) {
    Build({6000}, {0, 3500});
    Only({68});
    const auto pages = Run();
    ASSERT_EQ(last, 1);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(PageOf(pages, QStringLiteral("  風荷重時の曲げに関する検定比")), 0);
    EXPECT_EQ(PageOf(pages, QStringLiteral("  風荷重時のせん断に関する検定比")), 1);
    // The normal report leaves the job's heading out.
    EXPECT_EQ(PageOf(pages, QStringLiteral("短期荷重時断面検定比図(風荷重時)")), -1);
    EXPECT_EQ(form->PrnCase, 0);
}

TEST_F(WindFrameTest, NoWindResultsIsNoDataInTheStandardizedReport) {
    Build(); // no wind work file written
    for (int job : {51, 68}) {
        for (bool standard : {true, false}) {
            SCOPED_TRACE(testing::Message() << job << " " << standard);
            bPrnStandard = standard;
            form->PrnCase = form->JobID = form->PrnStartX = form->PrnStartY = 0;
            NewPage();
            EXPECT_EQ(PageOutWindFrame(*form, *canvas, job, form->PrnLeft, y0, Th, Tw), 1);
            EXPECT_EQ(canvas->Texts().contains(QStringLiteral("該当するデータが存在しない")), standard);
            const QString heading = job == 51 ? QStringLiteral("6.3.2 風荷重時応力図")
                                              : QStringLiteral("7.4.4 短期荷重時断面検定比図(風荷重時)");
            EXPECT_EQ(canvas->Texts().contains(heading), standard);
        }
    }
    // The wind files present but no wind case computed: no data either.
    WriteWind();
    DesignOptA[kDesWindCase] = 0;
    bPrnStandard = true;
    NewPage();
    EXPECT_EQ(PageOutWindFrame(*form, *canvas, 51, form->PrnLeft, y0, Th, Tw), 1);
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("該当するデータが存在しない")));
}

// Job 51 drawn into a PDF (kept in KV_PAGE_PDF_DIR when it is set).
TEST_F(WindFrameTest, RenderStressDiagramsToPdf) {
    Build({6000, 6000, 6000}, {0, 3500, 3500, 3500});
    bPrnStandard = true;
    bPrnDrawCurve = true;
    for (int j = 0; j <= YFrame(3); ++j) {
        ASSERT_GT(LoadFrame(j), 0);
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k <= JikuKaiNum[2]; ++k) {
                const float s = 1.0f + 0.3f * (JikuKaiNum[2] - k);
                if (p < nStepNum) {
                    auto& v = BeamRec(j, p, k).Value;
                    for (int c = 0; c < 4; ++c) {
                        const float sign = c % 2 == 0 ? 1.0f : -1.0f;
                        const std::size_t m = static_cast<std::size_t>(5 * c);
                        v[25 + m] = -42.5f * s * sign, v[26 + m] = 1.5f * sign, v[27 + m] = 40.1f * s * sign;
                        v[28 + m] = 13.8f * s * sign, v[29 + m] = 13.8f * s * sign;
                    }
                }
                if (k < JikuKaiNum[2] && j <= LastAxis(1)) {
                    auto& v = ColRec(j, p, k).Value;
                    for (int c = 0; c < 4; ++c)
                        for (int d = 0; d < 2; ++d) {
                            const float sign = c % 2 == 0 ? 1.0f : -1.0f;
                            const std::size_t b = static_cast<std::size_t>(40 + 11 * c + 5 * d);
                            v[b] = -55.0f * s * sign, v[b + 1] = 3.2f * sign, v[b + 2] = 48.7f * s * sign;
                            v[b + 3] = 29.5f * s * sign, v[b + 4] = 29.5f * s * sign;
                            v[static_cast<std::size_t>(50 + 11 * c)] = (p == 0 ? 18.4f : -18.4f) * s * sign;
                        }
                }
            }
    }
    WriteWind();
    const QString pdf = qEnvironmentVariable("KV_PAGE_PDF_DIR", kvtest::TempRoot()) + "/wind-frame-pages.pdf";
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    kv::TPainterCanvas pc(&writer);
    form->SetPageGeometry(writer.width(), writer.height(), 600, writer.height() / 297.0);
    form->GetPrnJob(1);
    form->SetJobScale(51);
    form->JobID = form->PrnDone = form->PrnStartX = form->PrnStartY = 0;
    form->PrnCase = 0;
    int pages = 0;
    for (int r = -1; r == -1 && pages < 40; ++pages) {
        if (pages > 0) {
            ASSERT_TRUE(pc.NewPage());
        }
        int th0 = 0, tw0 = 0, l0 = 0;
        form->SetTextCell(pc, th0, tw0, l0);
        int y = form->PrnTop;
        r = PageOutWindFrame(*form, pc, 51, form->PrnLeft, y, th0, tw0);
    }
    pc.End();
    EXPECT_FALSE(pc.Failed());
    EXPECT_GE(pages, 8);
    EXPECT_GT(QFile(pdf).size(), 1000);
}

} // namespace
