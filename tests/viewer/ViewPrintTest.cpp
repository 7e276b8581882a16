// The viewer's print run on a recording A4 target at 600 dpi.
#include "ViewerFixture.h"
#include "model/Queries.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/PrintTarget.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "viewer/ViewFile.h"
#include "viewer/ViewPrint.h"
#include "viewer/ViewPrintForms.h"
#include "viewer/ZelView1.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace kv6;
using namespace kv6view;

class ViewPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = kvtest::HandOverRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500, 3000});
        ResetModel();
        ASSERT_TRUE(ReadViewFile(path, newLength));
    }
    TPrintChoice Plans() const {
        TPrintChoice c;
        c.PrnJobFlag[kPlanJob] = true;
        for (int k = 0; k <= LastAxis(2); ++k) c.PrnKaiFlag[k] = true;
        return c;
    }
    TPrintChoice PlansAndFrames() const {
        TPrintChoice c = Plans();
        c.PrnJobFlag[kFrameJob] = true;
        for (int i = 0; i <= nFrameList; ++i) c.PrnFrameFlag[i] = true;
        return c;
    }
    // Texts of a page, in drawing order.
    static QStringList Texts(const kv::TRecordingPrintTarget::TPage& page) {
        QStringList t;
        for (const auto& r : page)
            if (r.Op == kv::TDrawOp::Text) t << r.Text;
        return t;
    }
    static QStringList Headings(const std::vector<kv::TRecordingPrintTarget::TPage>& doc) {
        QStringList t;
        for (const auto& page : doc)
            for (const QString& s : Texts(page))
                if (s.endsWith(QStringLiteral("階梁伏図")) || s.endsWith(QStringLiteral("通り軸組図"))) t << s;
        return t;
    }
    QString Floor(int k) const { return JikuKaiName[kFloorNameBase + k]; }

    int newLength = 1;
    kv::TBoxAnswerer boxes;
    TViewSettings settings;
};

TEST_F(ViewPrintTest, NothingChosenPrintsNothing) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, TPrintChoice{}, newLength);
    EXPECT_EQ(e.GetPrnJob(), -1);
    EXPECT_FALSE(e.PrintPages(target, 1));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("出力する項目または値がありません"));
    EXPECT_TRUE(target.Documents().empty());
    // Plans flagged but no floor ticked is nothing as well.
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    EXPECT_EQ(TPrintEngine(settings, c, newLength).GetPrnJob(), -1);
}

TEST_F(ViewPrintTest, JobsScaleAndPens) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, Plans(), newLength);
    ASSERT_EQ(e.GetPrnJob(), kPlanJob);
    int job = kPlanJob;
    EXPECT_EQ(e.GetNextJob(job), 2);
    TPrintEngine both(settings, PlansAndFrames(), newLength);
    job = kPlanJob;
    EXPECT_EQ(both.GetNextJob(job), 1);
    EXPECT_EQ(job, kFrameJob);

    // 7016 dots / 297 mm = 23.62 dots/mm; 5 mm of paper a metre:
    // 6000 mm -> 30 mm -> 708.8 -> 709 dots.
    e.SetPage(target.Canvas(), target.PageWidth(), target.PageHeight(), target.DotsPerMm());
    e.SetJobScale();
    EXPECT_EQ(kv::Round(6000 * e.DrawScale), 709);

    // A tiny font still draws lines at least a dot wide.
    TViewSettings small = settings;
    small.nFontSize = 1;
    small.nNormalLine = 0;
    kv::TRecordingPrintTarget lowRes(595, 842, 72, 297);
    TPrintEngine s(small, Plans(), newLength);
    s.SetPage(lowRes.Canvas(), lowRes.PageWidth(), lowRes.PageHeight(), lowRes.DotsPerMm());
    EXPECT_GE(s.PrnNormalLine, 1);
    EXPECT_GE(s.PrnBoldLine, 1);
}

TEST_F(ViewPrintTest, UnusableSettingsFallBackToDefaults) {
    TViewSettings s;
    s.nFontSize = 0;
    s.nSmallFontSize = -3;
    s.PrnScale1 = -1;
    s.nLeftMargin = 400; // nothing left of A4
    TPrintEngine e(s, Plans(), newLength);
    EXPECT_EQ(e.Settings.nFontSize, 9);
    EXPECT_EQ(e.Settings.nSmallFontSize, 7);
    EXPECT_FLOAT_EQ(e.Settings.PrnScale1, 5.0f);
    kv::TRecordingPrintTarget target;
    e.SetPage(target.Canvas(), target.PageWidth(), target.PageHeight(), target.DotsPerMm());
    EXPECT_EQ(e.Settings.nLeftMargin, 20);
    EXPECT_LT(e.PrnLeft, e.PrnRight);
}

TEST_F(ViewPrintTest, EachDrawingHeadedOnItsOwnPagesAndNumbered) {
    settings.nStartPage = 5;
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, PlansAndFrames(), newLength);
    ASSERT_TRUE(e.PrintPages(target, 1));
    ASSERT_EQ(target.Documents().size(), 1u);
    const auto& doc = target.Documents()[0];
    QStringList want;
    for (int k = 0; k <= LastAxis(2); ++k) want << Floor(k) + QStringLiteral(" 階梁伏図");
    for (int i = 0; i <= nFrameList; ++i) want << GetFrameName(i) + QStringLiteral(" 通り軸組図");
    EXPECT_EQ(Headings(doc), want);
    // At 1:200 a further drawing of the job follows on the same page when
    // it fits; each job starts on a page of its own.
    ASSERT_GE(doc.size(), 3u);
    ASSERT_LT(doc.size(), static_cast<size_t>(want.size()));
    for (const auto& r : doc[0]) {
        if (r.Op == kv::TDrawOp::Text && r.Text.endsWith(QStringLiteral("階梁伏図"))) {
            EXPECT_EQ(r.Font.Name, QStringLiteral("ＭＳ ゴシック"));
        }
    }
    // Page 3 is numbered 5 + 3 - 1, centred at the foot in the 8-point font.
    const int tw = kv::TRecordingCanvas::RuleTextWidth(kv::TFont{QStringLiteral("ＭＳ 明朝"), -((8 * 600 + 36) / 72)}, QStringLiteral("0"));
    bool found = false;
    for (const auto& r : doc[2]) {
        if (r.Op == kv::TDrawOp::Text && r.Text == QStringLiteral("- 7 -")) {
            found = true;
            EXPECT_EQ(r.Points[0].x(), target.PageWidth() / 2 - 3 * tw);
        }
    }
    EXPECT_TRUE(found);

    // Top floor first.
    settings.bPlanOrder = true;
    kv::TRecordingPrintTarget reversed;
    ASSERT_TRUE(TPrintEngine(settings, Plans(), newLength).PrintPages(reversed, 1));
    QStringList down;
    for (int k = LastAxis(2); k >= 0; --k) down << Floor(k) + QStringLiteral(" 階梁伏図");
    EXPECT_EQ(Headings(reversed.Documents()[0]), down);
}

TEST_F(ViewPrintTest, ChosenFloorsOnlyAndWidePlansContinue) {
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    c.PrnKaiFlag[1] = true;
    settings.PrnScale1 = 20; // 1:50, wider than the paper
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(target, 1));
    const auto& doc = target.Documents()[0];
    EXPECT_GT(doc.size(), 1u);
    // The heading is on the first part only.
    EXPECT_EQ(Headings(doc), QStringList{Floor(1) + QStringLiteral(" 階梁伏図")});
}

TEST_F(ViewPrintTest, TwoCopiesIntoOnePdfFile) {
    // One copy's pages, counted on the recording target.
    kv::TRecordingPrintTarget one;
    TPrintEngine e(settings, PlansAndFrames(), newLength);
    ASSERT_TRUE(e.PrintPages(one, 1));
    const int pages = static_cast<int>(one.Documents()[0].size());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("views.pdf"));
    {
        kv::TPdfFileTarget pdf(path);
        ASSERT_TRUE(pdf.IsOpen());
        ASSERT_TRUE(e.PrintPages(pdf, 2));
        ASSERT_TRUE(pdf.Commit());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Both copies, one after the other, each from its first page and no
    // blank page between them.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 2 * pages);
}

TEST_F(ViewPrintTest, CopiesAndCancel) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, Plans(), newLength);
    ASSERT_TRUE(e.PrintPages(target, 2));
    ASSERT_EQ(target.Documents().size(), 2u);
    EXPECT_EQ(Headings(target.Documents()[0]), Headings(target.Documents()[1]));
    EXPECT_FALSE(Texts(target.Documents()[1][0]).isEmpty());

    kv::TRecordingPrintTarget cancelled;
    EXPECT_FALSE(e.PrintPages(cancelled, 1, [](int page) { return page == 2; }));
    EXPECT_TRUE(cancelled.Aborted());
    EXPECT_TRUE(cancelled.Documents().empty());
}

// A printer that refuses the output from its first document on.
class TRefusingTarget : public kv::TRecordingPrintTarget {
public:
    void BeginDoc() override {
        kv::TRecordingPrintTarget::BeginDoc();
        Refused = true;
    }
    bool Failed() const override { return Refused; }
    bool Refused = false;
};

TEST_F(ViewPrintTest, PrinterThatRefusesTheOutputIsReported) {
    TRefusingTarget target;
    TPrintEngine e(settings, Plans(), newLength);
    EXPECT_FALSE(PrintWithStatus(e, target, 1, nullptr));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("印刷できませんでした"));
}

// The texts of a page with their records.
std::vector<kv::TDrawRecord> TextRecords(const kv::TRecordingPrintTarget::TPage& page) {
    std::vector<kv::TDrawRecord> t;
    for (const auto& r : page)
        if (r.Op == kv::TDrawOp::Text) t.push_back(r);
    return t;
}

const kv::TDrawRecord* FindText(const kv::TRecordingPrintTarget::TPage& page, const QString& text) {
    for (const auto& r : page)
        if (r.Op == kv::TDrawOp::Text && r.Text == text) return &r;
    return nullptr;
}

TEST_F(ViewPrintTest, PlansShareAPageOnlyWhenTheirWholeHeightFits) {
    // At 1:200 a plan is 10 m x 5 mm/m = 50 mm high: the first two fit
    // the page, the third does not and starts the next page.
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, Plans(), newLength).PrintPages(target, 1));
    const auto& doc = target.Documents()[0];
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(Headings({doc[0]}), (QStringList{Floor(0) + QStringLiteral(" 階梁伏図"), Floor(1) + QStringLiteral(" 階梁伏図")}));
    EXPECT_EQ(Headings({doc[1]}), QStringList{Floor(2) + QStringLiteral(" 階梁伏図")});
    // Black and white: no text or line in a colour.
    for (const auto& page : doc)
        for (const auto& r : page) {
            if (r.Op == kv::TDrawOp::Text) {
                EXPECT_TRUE(r.Font.Color == kv::clBlack || r.Font.Color == kv::clWhite) << r.Text.toStdString();
            }
            if (r.Op == kv::TDrawOp::Line) {
                EXPECT_EQ(r.Pen.Color, kv::clBlack);
            }
        }
}

TEST_F(ViewPrintTest, WidePlanContinuesFromItsLastAxis) {
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    c.PrnKaiFlag[1] = true;
    settings.PrnScale1 = 20; // 6 m spans of 120 mm: two axes to a part
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, c, newLength);
    ASSERT_TRUE(e.PrintPages(target, 1));
    const auto& doc = target.Documents()[0];
    // X1-X2, X2-X3, X3-X4: each part 220 mm high, one to a page.
    ASSERT_EQ(doc.size(), 3u);
    const QString x[4] = {JikuKaiName[0], JikuKaiName[1], JikuKaiName[2], JikuKaiName[3]};
    const QString y1 = JikuKaiName[kYAxisNameBase];
    ASSERT_NE(FindText(doc[0], x[0]), nullptr);
    ASSERT_NE(FindText(doc[0], x[1]), nullptr);
    EXPECT_EQ(FindText(doc[0], x[2]), nullptr);
    EXPECT_NE(FindText(doc[0], y1), nullptr);
    // The continuation repeats X2 as its first axis, 4 Tw further right
    // than a fresh part and 15 mm of paper inside, without Y names.
    const int gap = kv::Round(e.PxPerMm * 15);
    const kv::TDrawRecord* first = FindText(doc[1], x[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Points[0].x(), e.PrnLeft + 4 * e.Tw + gap - e.Tw / 2);
    EXPECT_NE(FindText(doc[1], x[2]), nullptr);
    EXPECT_EQ(FindText(doc[1], y1), nullptr);
    EXPECT_NE(FindText(doc[2], x[3]), nullptr);
    // The span beside it is the span X2-X3.
    EXPECT_NE(FindText(doc[1], QStringLiteral("6000")), nullptr);
}

TEST_F(ViewPrintTest, SpanWiderThanThePaperStillMovesOn) {
    // At 50 mm a metre one span is 300 mm, wider than the printable
    // 175 mm, and one storey row 250 mm, taller than the page: every part
    // still holds the next axis and row, so the printout ends.
    settings.PrnScale1 = 50;
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    c.PrnKaiFlag[0] = true;
    c.PrnJobFlag[kFrameJob] = true;
    c.PrnFrameFlag[0] = true;
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(target, 1));
    const auto& doc = target.Documents()[0];
    // The plan: 3 spans x 2 rows; the frame: 3 spans x 2 storeys.
    EXPECT_EQ(doc.size(), 12u);
}

TEST_F(ViewPrintTest, PlanTallerAndWiderThanThePageLosesNoRow) {
    // A scale at which the plan's last row (10 m below the first) just
    // misses the first page, under the heading, but would fit on a
    // continuation page without one: every part of the first band must
    // still end at the same row, so the rest follows in a band of its own.
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    c.PrnKaiFlag[0] = true;
    kv::TRecordingPrintTarget probe;
    TPrintEngine m(settings, c, newLength);
    m.SetPage(probe.Canvas(), probe.PageWidth(), probe.PageHeight(), probe.DotsPerMm());
    const int gap = kv::Round(m.PxPerMm * 15);
    // First row at PrnTop + 4 Th + gap under the heading, PrnTop + 2 Th + gap
    // on a continuation: put the last row 3 Th short of the page's foot.
    const double rows = m.PrnBottom - m.PrnTop - gap - 3 * m.Th; // dots for 10 m
    settings.PrnScale1 = static_cast<float>(rows / 10000.0 * 1000.0 / m.PxPerMm);
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(target, 1));
    auto printed = [](const kv::TRecordingPrintTarget& t, const QString& name) {
        for (const auto& page : t.Documents()[0])
            if (FindText(page, name)) return true;
        return false;
    };
    for (int iy = 0; iy <= LastAxis(1); ++iy)
        EXPECT_TRUE(printed(target, JikuKaiName[kYAxisNameBase + iy])) << "Y axis " << iy;

    // The same for a frame: its lowest floor 6.5 m below the top one.
    TPrintChoice f;
    f.PrnJobFlag[kFrameJob] = true;
    f.PrnFrameFlag[0] = true;
    settings.PrnScale1 = static_cast<float>(rows / 6500.0 * 1000.0 / m.PxPerMm);
    kv::TRecordingPrintTarget frame;
    ASSERT_TRUE(TPrintEngine(settings, f, newLength).PrintPages(frame, 1));
    for (int k = 0; k <= LastAxis(2); ++k) EXPECT_TRUE(printed(frame, Floor(k))) << "floor " << k;
}

TEST_F(ViewPrintTest, AxisLinesColumnsAndNamesOnPaper) {
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = true;
    c.PrnKaiFlag[0] = true;
    auto dotted = [](const kv::TRecordingPrintTarget& t) {
        int n = 0;
        for (const auto& r : t.Documents()[0][0])
            if (r.Op == kv::TDrawOp::Line && r.Pen.Style == kv::psDot) ++n;
        return n;
    };
    auto filled = [](const kv::TRecordingPrintTarget& t) {
        int n = 0;
        for (const auto& r : t.Documents()[0][0])
            if (r.Op == kv::TDrawOp::Polygon && r.Brush.Style == kv::bsSolid && r.Brush.Color == kv::clBlack) ++n;
        return n;
    };
    // nPlanAxis 0: names and spans, no lines.
    settings.nPlanAxis = 0;
    kv::TRecordingPrintTarget plain;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(plain, 1));
    EXPECT_EQ(dotted(plain), 0);
    EXPECT_NE(FindText(plain.Documents()[0][0], JikuKaiName[0]), nullptr);
    EXPECT_NE(FindText(plain.Documents()[0][0], QStringLiteral("5000")), nullptr);
    EXPECT_EQ(filled(plain), 12); // the RC columns

    // Dotted: one line per X axis and per Y row (4 + 3).
    settings.nPlanAxis = 1;
    kv::TRecordingPrintTarget lines;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(lines, 1));
    EXPECT_EQ(dotted(lines), 7);

    // Reversed names are white on a black box; X1 and Y1 named "*": no
    // column where they cross and no name for them.
    const kv::TDrawRecord* name = FindText(lines.Documents()[0][0], JikuKaiName[1]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Font.Color, kv::clWhite);
    EXPECT_TRUE(name->Font.Bold);
    JikuKaiName[0] = QStringLiteral("*");
    JikuKaiName[kYAxisNameBase] = QStringLiteral("*");
    kv::TRecordingPrintTarget stars;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(stars, 1));
    EXPECT_EQ(filled(stars), 11);
    EXPECT_EQ(FindText(stars.Documents()[0][0], QStringLiteral("*")), nullptr);
}

// W2 with a wall of kind 0, 150 mm thick, under every girder.
void WallsUnderEveryGirder() {
    const QString path = WorkFileName(kW2BeamWork);
    const int records = static_cast<int>(QFileInfo(path).size() / TBeamWorkRec::kBytes);
    ASSERT_GT(records, 0);
    kv::TBinaryFile f;
    f.Create(path);
    for (int i = 1; i <= records; ++i) {
        TBeamWorkRec r;
        r.Data[1] = 700;
        r.Data[2] = 0;
        r.Data[3] = 150;
        r.Data[9] = -1;
        r.Write(f);
    }
    f.Close();
}

TEST_F(ViewPrintTest, FramesHeadedGreyOrHatchedAndContinued) {
    WallsUnderEveryGirder();
    TPrintChoice c;
    c.PrnJobFlag[kFrameJob] = true;
    c.PrnFrameFlag[0] = true;
    auto walls = [](const kv::TRecordingPrintTarget& t, kv::TBrush brush) {
        int n = 0;
        for (const auto& r : t.Documents()[0][0])
            if (r.Op == kv::TDrawOp::Polygon && r.Brush == brush) ++n;
        return n;
    };
    kv::TRecordingPrintTarget grey;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(grey, 1));
    EXPECT_GT(walls(grey, kv::TBrush{0xC0C0C0, kv::bsSolid}), 0);
    EXPECT_EQ(walls(grey, kv::TBrush{kv::clBlack, kv::bsBDiagonal}), 0);
    EXPECT_NE(FindText(grey.Documents()[0][0], QStringLiteral("W15")), nullptr);
    settings.nFrameWall = 2;
    kv::TRecordingPrintTarget hatched;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(hatched, 1));
    EXPECT_EQ(walls(hatched, kv::TBrush{0xC0C0C0, kv::bsSolid}), 0);
    EXPECT_GT(walls(hatched, kv::TBrush{kv::clBlack, kv::bsBDiagonal}), 0);

    // An axis named "-": the frame without a heading.
    const int axis = FrameList[0];
    JikuKaiName[axis <= JikuKaiNum[1] ? kYAxisNameBase + axis : axis - JikuKaiNum[1] - 1] = QStringLiteral("-");
    ASSERT_EQ(GetFrameName(0), QStringLiteral("-"));
    kv::TRecordingPrintTarget unnamed;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(unnamed, 1));
    EXPECT_TRUE(Headings(unnamed.Documents()[0]).isEmpty());
    EXPECT_NE(FindText(unnamed.Documents()[0][0], QStringLiteral("W15")), nullptr);
}

TEST_F(ViewPrintTest, PositionWhereNoMembersMeetIsNotNamed) {
    // No member ends meet at position 1 of the first frame on any floor
    // (item 12 of its points 0 in W1): that position gets no name.
    const int fi = FrameList[0];
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1], top = JikuKaiNum[2];
    auto positions = [&](int j) { return j <= ny ? nx + 1 : ny + 1; };
    qint64 offset = 0;
    for (int j = 0; j < fi; ++j)
        if (FrameNo[j] > 0) offset += (static_cast<qint64>(positions(j)) * (top + 1) * 20 + 20) * 4;
    const int P = positions(fi);
    {
        QFile w1(WorkFileName(kFramesFile));
        ASSERT_TRUE(w1.open(QIODevice::ReadWrite));
        for (int k = 0; k <= top; ++k) {
            ASSERT_TRUE(w1.seek(offset + ((static_cast<qint64>(k) * P + 1) * 20 + kFrameEnds) * 4));
            const char zero[4] = {0, 0, 0, 0};
            ASSERT_EQ(w1.write(zero, 4), 4);
        }
    }
    TPrintChoice c;
    c.PrnJobFlag[kFrameJob] = true;
    c.PrnFrameFlag[0] = true;
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(target, 1));
    const auto& page = target.Documents()[0][0];
    auto name = [&](int i) { return JikuKaiName[fi <= ny ? i : kYAxisNameBase + i]; };
    EXPECT_NE(FindText(page, name(0)), nullptr);
    EXPECT_EQ(FindText(page, name(1)), nullptr);
    EXPECT_NE(FindText(page, name(2)), nullptr);
}

TEST_F(ViewPrintTest, WideFrameContinuesWithoutFloorNames) {
    settings.PrnScale1 = 20;
    TPrintChoice c;
    c.PrnJobFlag[kFrameJob] = true;
    c.PrnFrameFlag[0] = true;
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, c, newLength);
    ASSERT_TRUE(e.PrintPages(target, 1));
    const auto& doc = target.Documents()[0];
    // Two positions to a part; the 165 mm high frame (6.5 m) leaves no room
    // for a second part below.
    ASSERT_EQ(doc.size(), 3u);
    const QString top = Floor(LastAxis(2));
    EXPECT_NE(FindText(doc[0], top), nullptr);
    EXPECT_NE(FindText(doc[0], QStringLiteral("3500")), nullptr);
    for (size_t p = 1; p < doc.size(); ++p) {
        EXPECT_EQ(FindText(doc[p], top), nullptr);
        EXPECT_EQ(FindText(doc[p], QStringLiteral("3500")), nullptr);
        EXPECT_TRUE(Headings({doc[p]}).isEmpty());
        EXPECT_FALSE(TextRecords(doc[p]).empty());
    }
}

} // namespace

namespace {

TEST_F(ViewPrintTest, StyleDialogChoosesWhatToPrint) {
    TPrnStyleDlg dlg;
    dlg.SetPrnStyleList(settings);
    // Bold panel captions over regular choices.
    EXPECT_FALSE(dlg.RadPlan0->font().bold());
    EXPECT_FALSE(dlg.ChkListFrame->font().bold());
    dlg.RadContents1->setChecked(true);
    EXPECT_FALSE(dlg.RadFrame0->isEnabled());
    EXPECT_FALSE(dlg.ChkListFrame->isEnabled());
    EXPECT_FALSE(dlg.ChkListPlan->isEnabled()); // all floors chosen
    dlg.RadContents0->setChecked(true);
    EXPECT_TRUE(dlg.RadFrame0->isEnabled());
    dlg.RadPlan1->setChecked(true);
    EXPECT_TRUE(dlg.ChkListPlan->isEnabled());
    dlg.ChkListPlan->item(0)->setCheckState(Qt::Checked);
    dlg.ChkListPlan->item(2)->setCheckState(Qt::Checked);
    dlg.RadContents1->setChecked(true);

    TPrintChoice c;
    // A page number that is not an integer applies nothing.
    dlg.EditPageNum1->setText(QStringLiteral("1.5"));
    dlg.EditPrnScale1->setText(QStringLiteral("8"));
    EXPECT_FALSE(dlg.ApplyStyle(settings, c));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("正の整数値を入力して下さい"));
    EXPECT_FLOAT_EQ(settings.PrnScale1, 5.0f);
    EXPECT_EQ(TPrintEngine(settings, c, newLength).GetPrnJob(), -1);

    dlg.EditPageNum1->setText(QStringLiteral("3"));
    dlg.EditPrnScale1->setText(QStringLiteral("-2"));
    ASSERT_TRUE(dlg.ApplyStyle(settings, c));
    EXPECT_FLOAT_EQ(settings.PrnScale1, 5.0f);
    EXPECT_EQ(dlg.EditPrnScale1->text(), QStringLiteral("5.0"));
    EXPECT_EQ(settings.nStartPage, 3);
    // A usable scale stays as typed, in the model and in the field.
    dlg.EditPrnScale1->setText(QStringLiteral("7.25"));
    ASSERT_TRUE(dlg.ApplyStyle(settings, c));
    EXPECT_FLOAT_EQ(settings.PrnScale1, 7.25f);
    EXPECT_EQ(dlg.EditPrnScale1->text(), QStringLiteral("7.25"));
    settings.PrnScale1 = 5.0f;
    EXPECT_TRUE(c.PrnJobFlag[kPlanJob]);
    EXPECT_FALSE(c.PrnJobFlag[kFrameJob]);
    kv::TRecordingPrintTarget target;
    ASSERT_TRUE(TPrintEngine(settings, c, newLength).PrintPages(target, 1));
    EXPECT_EQ(Headings(target.Documents()[0]),
              (QStringList{Floor(0) + QStringLiteral(" 階梁伏図"), Floor(2) + QStringLiteral(" 階梁伏図")}));
}

TEST_F(ViewPrintTest, ScaleThatCannotBeLaidOutIsTheDefault) {
    // Texts that read as numbers but give no usable drawing scale: not a
    // number, infinite, or so large that the drawing leaves the range of
    // page dots.  Each falls back to 5, and the printout still ends.
    TPrnStyleDlg dlg;
    dlg.SetPrnStyleList(settings);
    for (const char* text : {"nan", "inf", "1e30", "100000"}) {
        TPrintChoice c;
        dlg.EditPrnScale1->setText(QString::fromLatin1(text));
        ASSERT_TRUE(dlg.ApplyStyle(settings, c)) << text;
        EXPECT_FLOAT_EQ(settings.PrnScale1, 5.0f) << text;
        EXPECT_EQ(dlg.EditPrnScale1->text(), QStringLiteral("5.0")) << text;
    }
    // Full size is still a scale.
    TPrintChoice c;
    dlg.EditPrnScale1->setText(QStringLiteral("1000"));
    ASSERT_TRUE(dlg.ApplyStyle(settings, c));
    EXPECT_FLOAT_EQ(settings.PrnScale1, 1000.0f);
    // The engine applies the same rule to a scale handed to it directly.
    for (float bad : {std::numeric_limits<float>::infinity(), 1e30f}) {
        TViewSettings s = settings;
        s.PrnScale1 = bad;
        TPrintEngine e(s, Plans(), newLength);
        EXPECT_FLOAT_EQ(e.Settings.PrnScale1, 5.0f) << bad;
        kv::TRecordingPrintTarget target;
        EXPECT_TRUE(e.PrintPages(target, 1)) << bad;
    }
}

TEST_F(ViewPrintTest, StyleCancelKeepsThePreviousChoice) {
    TPrnStyleDlg dlg;
    TPrintChoice c;
    dlg.Target = &settings;
    dlg.TargetChoice = &c;
    dlg.SetPrnStyleList(settings);
    dlg.RadContents1->setChecked(true);
    dlg.OKBtn->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.nPrint, 0);
    EXPECT_TRUE(c.PrnJobFlag[kPlanJob]);
    EXPECT_FALSE(c.PrnJobFlag[kFrameJob]);
    // Frames only, then 中止: plans only stays in force.
    dlg.RadContents2->setChecked(true);
    dlg.EditPrnScale1->setText(QStringLiteral("10"));
    dlg.CancelBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(c.PrnJobFlag[kPlanJob]);
    EXPECT_FALSE(c.PrnJobFlag[kFrameJob]);
    EXPECT_FLOAT_EQ(settings.PrnScale1, 5.0f);
    // 印刷プレビュー applies and asks for the preview.
    dlg.BtnPreview->click();
    EXPECT_EQ(dlg.nPrint, 2);
    EXPECT_TRUE(c.PrnJobFlag[kFrameJob]);
    EXPECT_FALSE(c.PrnJobFlag[kPlanJob]);
    EXPECT_FLOAT_EQ(settings.PrnScale1, 10.0f);
}

TEST_F(ViewPrintTest, PreviewPagesAreThePrintedPagesAtEveryZoom) {
    kv::TRecordingPrintTarget target;
    TPrintEngine e(settings, PlansAndFrames(), newLength);
    TPrintForm form(e, target.PageWidth(), target.PageHeight(), 3);
    EXPECT_FALSE(form.ZoomInBtn->isEnabled());
    EXPECT_FALSE(form.BeforeBtn->isEnabled());
    form.NextBtnClick();
    form.NextBtnClick();
    EXPECT_EQ(form.CurPage, 3);
    const QImage large = form.Paper->pixmap().toImage();
    for (int z = 0; z < 3; ++z) form.ZoomOutBtnClick();
    EXPECT_FALSE(form.ZoomOutBtn->isEnabled());
    EXPECT_TRUE(form.ZoomInBtn->isEnabled());
    EXPECT_EQ(form.CurPage, 3);
    EXPECT_LT(form.Paper->pixmap().width(), large.width());
    // Walk to the end: as many pages as the printout has.
    while (form.NextBtn->isEnabled()) form.NextBtnClick();
    ASSERT_TRUE(e.PrintPages(target, 1));
    EXPECT_EQ(form.CurPage, static_cast<int>(target.Documents()[0].size()));

    // Nothing chosen: one empty page.
    TPrintEngine none(settings, TPrintChoice{}, newLength);
    TPrintForm empty(none, target.PageWidth(), target.PageHeight(), 0);
    EXPECT_FALSE(empty.NextBtn->isEnabled());
}

TEST_F(ViewPrintTest, PreviewTextStaysInItsBoxAtEveryZoom) {
    // A bold axis name drawn through the scaled preview painter covers no
    // more than its box of paper dots scaled alike (the box that a
    // reversed name is printed on).
    for (double scale : {0.1, 1.0 / 7, 0.2, 1.0 / 3}) {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        TPaperCanvas cv(&p, 4961, 7016, 600);
        cv.Font.Name = QStringLiteral("ＭＳ 明朝");
        cv.SetFontSize(7);
        cv.Font.Bold = true;
        cv.Font.Color = kv::clRed;
        const int x = kv::Round(100 / scale), y = kv::Round(50 / scale);
        const QRect box(QPoint(x, y), QSize(cv.TextWidth(QStringLiteral("X1")), cv.TextHeight(QStringLiteral("X1"))));
        cv.TextOut(x, y, QStringLiteral("X1"));
        p.end();
        const QRect want = QRectF(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        int inked = 0;
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                const QColor c = image.pixelColor(px, py);
                if (c.red() > 128 && c.green() < 128) {
                    ++inked;
                    EXPECT_TRUE(want.contains(px, py)) << scale << ": (" << px << ", " << py << ")";
                }
            }
        EXPECT_GT(inked, 0) << scale;
    }
}

TEST_F(ViewPrintTest, MainWindowShowsItsFloorAgainAfterPrinting) {
    const QString path = strWorkBase;
    TMainForm form({path});
    form.FormActivate();
    ASSERT_TRUE(form.bProcess);
    form.SelectFloor(1);
    ASSERT_TRUE(form.SBPreview->isEnabled());
    form.PrintChoice = PlansAndFrames();
    // The preview is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
    form.PreviewViews();
    EXPECT_EQ(nCurKai, 1);
    EXPECT_TRUE(form.bReDraw);
}

} // namespace
