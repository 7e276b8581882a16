// The story shear-drift graph on a recording canvas, over shear-drift tables
// written by hand: its grid searches, labels, curves and step marks, the
// directions it refuses, and tables without any value.
#include "results/GraphQD.h"

#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "results/ZelExCls.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace graphqd_test {

using namespace kv6;
using kv::TDrawOp;

constexpr kv::TColor kRed = kv::RGBColor(255, 0, 0);
constexpr kv::TColor kGrey = kv::RGBColor(192, 192, 192);

// One story row: shear (kN) and reciprocal drift angle.
struct TPoint {
    float q, g;
};

// A building of `stories` general stories (floors F0.. named "<k>F"); the
// tables of both directions of the positive loading with one row per step.
// The recording canvas measures "0" as 5 x 11 pixels: the origin is at
// (30, 391).
class GraphQDTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        AddCond.fill(0);
        nExStep = 0;
        for (auto& d : RsltEx3)
            for (auto& s : d) s.fill(0);
        g = std::make_unique<TGraphQDDlg>();
        g->SetCanvas(&cv);
    }
    void TearDown() override {
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) ExQDTable(d, s).clear();
        AddCond.fill(0);
    }
    void Stories(int n) {
        JikuKaiNum[2] = static_cast<int16_t>(n);
        for (int f = 0; f <= n; ++f) {
            JikuKaiName[size_t(kFloorNameBase + f)] = QString::number(f + 1) + QStringLiteral("F");
            KaiKind[size_t(f)][kKaiKindFloor] = 1;
        }
        nExTop = static_cast<int16_t>(n - 1);
    }
    // rows[n - 1][k - 1]: step n, story k; steps E, C of the run.
    void Tables(const std::vector<std::vector<TPoint>>& rows, int E, int C) {
        for (int d = 0; d < 2; ++d) {
            QDTable& t = ExQDTable(d, 0);
            t.assign(rows.size() + 1, std::vector<std::array<float, 4>>(size_t(JikuKaiNum[2] + 1)));
            for (size_t n = 0; n < rows.size(); ++n)
                for (size_t k = 0; k < rows[n].size(); ++k)
                    t[n + 1][k + 1] = {rows[n][k].q, 0.0f, rows[n][k].g, 0.0f};
            auto& sum = RsltEx3[size_t(d)][0];
            sum[1] = static_cast<int32_t>(rows.size());
            sum[2] = C;
            sum[4] = E;
        }
    }
    void Draw(int dir = 0) {
        g->CurDir = dir;
        g->nLoad = 0;
        g->SetScale();
        cv.Clear();
        g->DrawGraph();
    }
    std::vector<kv::TDrawRecord> Lines(kv::TColor color) const {
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : cv.RecordsOf(TDrawOp::Line))
            if (r.Pen.Color == color) out.push_back(r);
        return out;
    }
    size_t Marks(TDrawOp op) const { return cv.RecordsOf(op).size(); }

    kv::TRecordingCanvas cv{425, 413};
    std::unique_ptr<TGraphQDDlg> g;
};

// Drift 1 % (g = 100) and 100 kN: 316 pixels a percent and 3.128 a kN; the
// drift grid keeps its first step (0.1 %, 32 pixels), the shear grid goes
// 1, 5 (16 pixels).  50,000 kN: 5,000 kN a line, labelled in thousands.
TEST_F(GraphQDTest, GridStepsAndTheirLabels) {
    Stories(1);
    struct TCase {
        float q;
        float valY;
        int pitchY;
        const char* first; // label of the first shear line
        bool thousands;
    };
    for (const TCase c : {TCase{100.0f, 5.0f, 16, "5", false}, TCase{50000.0f, 5000.0f, 31, "5", true},
                          TCase{2000.0f, 100.0f, 16, "100", false}}) {
        SCOPED_TRACE(c.q);
        Tables({{{c.q / 2, 200.0f}}, {{c.q, 100.0f}}}, 1, 2);
        Draw();
        EXPECT_EQ(g->Tw, 5);
        EXPECT_EQ(g->Th, 11);
        EXPECT_EQ(g->OriginX, 30);
        EXPECT_EQ(g->OriginY, 391);
        EXPECT_FLOAT_EQ(g->UnitX[0], 316.0f);
        EXPECT_FLOAT_EQ(g->ValX[0], 0.1f);
        EXPECT_EQ(g->PitchX[0], 32);
        EXPECT_FLOAT_EQ(g->ValY[0], c.valY);
        EXPECT_EQ(g->PitchY[0], c.pitchY);
        EXPECT_EQ(g->LabelUnitQ->isVisibleTo(g.get()), c.thousands);
        // Shear labels right-aligned 4 pixels left of the axis.
        const kv::TDrawRecord* label = cv.FindText(QString::fromLatin1(c.first));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Points[0], QPoint(30 - 5 * int(qstrlen(c.first)) - 4, 391 - c.pitchY - 5));
        // Drift labels in radians: line 1 is 0.001, line 5 0.005.
        ASSERT_NE(cv.FindText(QStringLiteral("0.001")), nullptr);
        EXPECT_EQ(cv.FindText(QStringLiteral("0.001"))->Points[0], QPoint(30 + 32 - 10, 391 + 2 + 2));
        EXPECT_NE(cv.FindText(QStringLiteral("0.005")), nullptr);
        EXPECT_EQ(cv.FindText(QStringLiteral("0.002")), nullptr);
        // The origin is labelled 0, below the shear labels' column.
        ASSERT_NE(cv.FindText(QStringLiteral("0")), nullptr);
        EXPECT_EQ(cv.FindText(QStringLiteral("0"))->Points[0], QPoint(30 - 5 - 4, 391 + 2 + 2));
    }
    // Every fifth grid line is bold.
    for (const auto& r : Lines(kGrey)) {
        const bool vertical = r.Points[0].x() == r.Points[1].x();
        const int k = vertical ? (r.Points[0].x() - 30) / 32 : (391 - r.Points[0].y()) / 16;
        EXPECT_EQ(r.Pen.Width, k % 5 == 0 ? 2 : 1) << k;
    }
}

// The drift range follows the drift at the capacity: a run that went on
// from 0.5 % at its capacity (step 2) to 4 % scales 0.75 % (1.5 x 0.5) to
// 80 % of the axis, 316 / 0.75 = 421.33 pixels a percent, instead of 4 %
// (79 pixels a percent); the range never passes the run's largest drift
// (capacity at the last step, 1 %: 316 pixels a percent), and without a
// capacity step it is the whole run.
TEST_F(GraphQDTest, DriftRangeFollowsTheCapacity) {
    Stories(1);
    struct TCase {
        int capacity;
        float lastG; // reciprocal drift angle of the last step
        float unitX;
    };
    for (const TCase c : {TCase{2, 25.0f, 316.0f / 0.75f}, TCase{3, 100.0f, 316.0f}, TCase{0, 25.0f, 79.0f}}) {
        SCOPED_TRACE(c.capacity);
        Tables({{{50.0f, 400.0f}}, {{100.0f, 200.0f}}, {{105.0f, c.lastG}}}, 1, c.capacity);
        Draw();
        EXPECT_FLOAT_EQ(g->UnitX[0], c.unitX);
    }
}

// The curve of each story runs from the origin through every step with a
// drift; its name is written below its last point.
TEST_F(GraphQDTest, CurvesPassTheStepsWithADrift) {
    Stories(2);
    Tables({{{50.0f, 0.0f}, {30.0f, 0.0f}},
            {{100.0f, 200.0f}, {60.0f, 400.0f}},
            {{120.0f, 100.0f}, {70.0f, 150.0f}}},
           2, 3);
    Draw();
    const auto curves = cv.RecordsOf(TDrawOp::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    const float ux = g->UnitX[0], uy = g->UnitY[0];
    auto at = [&](float q, float gg) {
        return QPoint(30 + kv::Round(100.0 / gg * ux), 391 - kv::Round(double(q) * uy));
    };
    EXPECT_EQ(curves[0].Points,
              QPolygon(QList<QPoint>{QPoint(30, 391), at(100.0f, 200.0f), at(120.0f, 100.0f)}));
    EXPECT_EQ(curves[1].Points,
              QPolygon(QList<QPoint>{QPoint(30, 391), at(60.0f, 400.0f), at(70.0f, 150.0f)}));
    EXPECT_EQ(curves[0].Pen.Color, kv::clBlue);
    const kv::TDrawRecord* name = cv.FindText(QStringLiteral("1F"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Points[0], at(120.0f, 100.0f) + QPoint(0, 5));
    EXPECT_NE(cv.FindText(QStringLiteral("2F")), nullptr);
}

// Circles only for an elastic limit before the capacity, squares unless the
// capacity comes from the uplift run, crosses at the last step.
TEST_F(GraphQDTest, StepMarks) {
    Stories(2);
    struct TCase {
        int E, C, uplift;
        size_t circles, squares;
        const char* capacityLabel;
    };
    for (const TCase c : {TCase{2, 3, 0, 2, 2, "3"}, TCase{3, 3, 0, 0, 2, "3"}, TCase{0, 3, 0, 0, 2, "3"},
                          TCase{2, 3, 2, 2, 0, "-"}, TCase{0, 0, 0, 0, 0, "0"}}) {
        SCOPED_TRACE(::testing::Message() << c.E << " " << c.C << " " << c.uplift);
        AddCond[kAddUplift] = static_cast<int16_t>(c.uplift);
        Tables({{{50.0f, 400.0f}, {30.0f, 500.0f}},
                {{100.0f, 200.0f}, {60.0f, 400.0f}},
                {{120.0f, 100.0f}, {70.0f, 150.0f}},
                {{125.0f, 50.0f}, {72.0f, 100.0f}}},
               c.E, c.C);
        Draw();
        EXPECT_EQ(Marks(TDrawOp::Ellipse), c.circles);
        EXPECT_EQ(Marks(TDrawOp::Rectangle), c.squares);
        EXPECT_EQ(Lines(kRed).size(), 4u); // a cross of two lines on each story
        for (TDrawOp op : {TDrawOp::Ellipse, TDrawOp::Rectangle})
            for (const auto& r : cv.RecordsOf(op)) {
                EXPECT_EQ(r.Pen.Color, kRed);
                EXPECT_EQ(r.Brush.Style, kv::bsClear);
            }
        EXPECT_EQ(g->LabelStep1->text(), QString::number(c.E));
        EXPECT_EQ(g->LabelStep2->text(), QString::fromLatin1(c.capacityLabel));
        EXPECT_EQ(g->LabelStep3->text(), QStringLiteral("4"));
    }
    // The cross sits on the last step of story 1.
    const auto cross = Lines(kRed);
    const QPoint end(30 + kv::Round(100.0 / 50.0 * g->UnitX[0]), 391 - kv::Round(125.0 * g->UnitY[0]));
    EXPECT_EQ(cross[0].Points[0], end - QPoint(4, 4));
    EXPECT_EQ(cross[0].Points[1], end + QPoint(4, 4));
}

// Storeys that are all penthouses above the lowest floor: axes and the grid
// of their range, no curve.  Tables that hold nothing (a run that ended before its first
// step): the axes alone, and the drawing ends.
TEST_F(GraphQDTest, NothingToDraw) {
    Stories(2);
    Tables({{{100.0f, 200.0f}, {60.0f, 400.0f}}}, 0, 1);
    KaiKind[0][kKaiKindFloor] = KaiKind[1][kKaiKindFloor] = 2;
    nExTop = 0; // no general floor: InitExData leaves nExStep
    Draw();
    EXPECT_TRUE(cv.RecordsOf(TDrawOp::Polyline).empty());
    EXPECT_TRUE(Lines(kRed).empty());
    EXPECT_FALSE(Lines(kGrey).empty());
    EXPECT_EQ(cv.FindText(QStringLiteral("1F")), nullptr);

    KaiKind[0][kKaiKindFloor] = KaiKind[1][kKaiKindFloor] = 1;
    nExTop = 1;
    Tables({{{0.0f, 0.0f}, {0.0f, 0.0f}}, {{0.0f, 0.0f}, {0.0f, 0.0f}}}, 0, 0);
    Draw();
    EXPECT_EQ(g->UnitX[0], 0.0f);
    EXPECT_EQ(g->PitchX[0], 0);
    EXPECT_EQ(g->PitchY[0], 0);
    EXPECT_EQ(cv.RecordsOf(TDrawOp::Line).size(), 2u); // the axes
    EXPECT_TRUE(cv.RecordsOf(TDrawOp::Polyline).empty());
}

// Y computed alone: the graph opens on Y; X is refused with empty labels.
TEST_F(GraphQDTest, OpensOnTheComputedDirection) {
    Stories(1);
    Tables({{{100.0f, 200.0f}}}, 0, 1);
    AddCond[kAddDirs] = 2;
    TZelExCls z;
    GraphQDDlg = g.get();
    bool seenY = false;
    QTimer::singleShot(0, g.get(), [&] {
        seenY = g->RadY->isChecked() && g->CurDir == 1;
        g->accept();
    });
    z.LabelGraphQDClick();
    GraphQDDlg = nullptr;
    EXPECT_TRUE(seenY);
    EXPECT_FALSE(cv.RecordsOf(TDrawOp::Polyline).empty());

    kv::TBoxAnswerer boxes;
    cv.Clear();
    g->RadXClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("この方向に関する計算指定がありません"));
    for (QLabel* l : {g->LabelStep1, g->LabelStep2, g->LabelStep3}) EXPECT_EQ(l->text(), QStringLiteral("-"));
    EXPECT_TRUE(cv.RecordsOf(TDrawOp::Line).empty());
    cv.Clear();
    g->DrawGraph();
    EXPECT_TRUE(cv.Records().empty());
}

} // namespace graphqd_test
