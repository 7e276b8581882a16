/*
 * Draws the curves of story shear against drift angle for one loading, with the scale worked out
 * apart from the drawing. SetScale measures the text and fills the units and grid steps of both
 * directions from the push-over tables. DrawGraph reads those fields for CurDir, so SetScale has
 * to run first, and again whenever nLoad or the tables change. The direction buttons go through
 * DirectionClick, which clears the surface and draws, or warns when the direction was not
 * computed. Drawing goes to Canvas(), which is the paint box or the canvas set in its place.
 */
#include "results/GraphQD.h"

#include "common/CommandGuard.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/Text.h"
#include "results/ZelExXml.h"
#include "ultimate/ExResults.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv6 {

TGraphQDDlg* GraphQDDlg = nullptr;

namespace {

constexpr int kGraphGeneralFloor = 1; // KaiKind byte 0 of a general floor
constexpr int kGraphShear = 0;        // kN
constexpr int kGraphAngle = 2;        // reciprocal of the drift angle
constexpr int kGraphTries = 100;      // grid-step search limit

constexpr kv::TColor kGraphGridColor = kv::RGBColor(192, 192, 192);
constexpr kv::TColor kGraphMarkColor = kv::RGBColor(255, 0, 0);

// Summary integers of a push-over run: the capacity step and the
// elastic-limit step.
constexpr int kGraphCapacityStep = 2;
constexpr int kGraphElasticStep = 4;
// The drift range: the drift at the capacity times this.
constexpr double kGraphDriftMargin = 1.5;

// A direction or loading other than 1 is taken as 0, the same reading as the == 1 tests of the two
// functions below, so summary and table values belong to the same run.
int GraphSummary(int d, int nLoad, int item) {
    return RsltEx3[size_t(d == 1 ? 1 : 0)][size_t(nLoad == 1 ? 1 : 0)][size_t(item)];
}

// Drift angle in percent of story k at step n: 0 without drift.
double GraphDrift(int d, int nLoad, int n, int k) {
    // The table holds the reciprocal: a value of 200 means 1/200 and gives 0.5 percent. A value
    // within 0.00001 of zero counts as no drift, which also keeps the division away from zero.
    const float g = GetQDValue(d == 1, nLoad == 1, n, k, kGraphAngle);
    return std::fabs(g) <= 0.00001f ? 0.0 : 100.0 / g;
}

double GraphShear(int d, int nLoad, int n, int k) {
    return GetQDValue(d == 1, nLoad == 1, n, k, kGraphShear);
}

QLabel* GraphLabel(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLabel* GraphRedMark(QWidget* parent, const QString& mark) {
    QLabel* l = GraphLabel(parent, mark);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

} // namespace

// nExStep 0 and nExTop 4 give stories 1 to 5. When the top lies outside the floor range or is not
// a general floor, last becomes first - 1 and a loop from first to last does not run.
void GraphStories(int& first, int& last) {
    const int n = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
    first = std::max<int>(nExStep, 0) + 1;
    // nExTop is the highest general floor, or nExStep when there is none.
    const int top = nExTop;
    // The range tests must stand before the table access: && stops at the first false one, so
    // KaiKind is not indexed with a top outside 0..n - 1.
    last = top >= 0 && top < n && KaiKind[size_t(top)][kKaiKindFloor] == kGraphGeneralFloor ? top + 1
                                                                                            : first - 1;
}

TGraphQDDlg::TGraphQDDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("GraphQDDlg");
    setWindowTitle(QStringLiteral("各階の層せん断力と層間変形角の相関曲線"));
    auto* layout = new QVBoxLayout(this);

    auto* dirs = new QHBoxLayout;
    dirs->addWidget(GraphLabel(this, QStringLiteral("表示する方向")));
    RadX = new QRadioButton(QStringLiteral("X方向"), this);
    RadX->setObjectName("RadX");
    RadY = new QRadioButton(QStringLiteral("Y方向"), this);
    RadY->setObjectName("RadY");
    RadX->setChecked(true);
    dirs->addWidget(RadX);
    dirs->addWidget(RadY);
    dirs->addStretch(1);
    layout->addLayout(dirs);

    // The graph: "↑ Q" left of it, the unit above it, the drift axis label
    // under it.
    auto* graph = new QGridLayout;
    auto* q = new QVBoxLayout;
    q->addStretch(1);
    q->addWidget(GraphLabel(this, QStringLiteral("↑")), 0, Qt::AlignHCenter);
    q->addWidget(GraphLabel(this, QStringLiteral("Q")), 0, Qt::AlignHCenter);
    q->addStretch(1);
    graph->addLayout(q, 1, 0);
    LabelUnitQ = GraphLabel(this, QStringLiteral("x1000 kN"), "LabelUnitQ");
    LabelUnitQ->setStyleSheet(QStringLiteral("color: grey;"));
    LabelUnitQ->hide();
    graph->addWidget(LabelUnitQ, 0, 1, Qt::AlignLeft);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(2, 2, 2, 2);
    View1 = new kv::TPaintBox(panel);
    View1->setObjectName("View1");
    View1->SetSize(kViewWidth, kViewHeight);
    inside->addWidget(View1);
    graph->addWidget(panel, 1, 1);
    graph->addWidget(GraphLabel(this, QStringLiteral("→  層間変形角")), 2, 1, Qt::AlignHCenter);
    layout->addLayout(graph);

    auto* legend = new QGridLayout;
    // Each row carries the address of a label field: the loop creates the value label and stores
    // it there, and DrawGraph and DirectionClick later write a step number or "-" into it.
    const struct {
        const char* mark;
        const char* text;
        QLabel** value;
        const char* name;
    } rows[] = {{"○", "弾性限界とみなすステップ番号 ：", &LabelStep1, "LabelStep1"},
                {"□", "保有水平耐力とみなすステップ番号 ：", &LabelStep2, "LabelStep2"},
                {"×", "解析終了時のステップ番号 ：", &LabelStep3, "LabelStep3"}};
    int row = 0;
    for (const auto& r : rows) {
        legend->addWidget(GraphRedMark(this, QString::fromUtf8(r.mark)), row, 0);
        legend->addWidget(GraphLabel(this, QString::fromUtf8(r.text)), row, 1);
        *r.value = GraphLabel(this, QStringLiteral("-"), r.name);
        legend->addWidget(*r.value, row, 2);
        ++row;
    }
    legend->setColumnStretch(3, 1);
    layout->addLayout(legend);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    bottom->addWidget(OKBtn);
    layout->addLayout(bottom);

    // setChecked does not emit clicked, so checking RadX above, or a button from code, draws
    // nothing.
    connect(RadX, &QRadioButton::clicked, this, kv::Guarded("RadXClick", [this] { RadXClick(); }));
    connect(RadY, &QRadioButton::clicked, this, kv::Guarded("RadYClick", [this] { RadYClick(); }));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

kv::TCanvas& TGraphQDDlg::Canvas() {
    return FCanvasOverride ? *FCanvasOverride : View1->Canvas();
}

// DrawGraph leaves the brush of the canvas clear, so a set canvas gets the default brush back
// before its whole area is filled.
void TGraphQDDlg::ClearView() {
    if (FCanvasOverride) {
        FCanvasOverride->Brush = kv::TBrush{};
        FCanvasOverride->FillRect(0, 0, kViewWidth, kViewHeight);
    } else {
        View1->Clear();
    }
}

void TGraphQDDlg::Refresh() {
    if (!FCanvasOverride) View1->update();
}

void TGraphQDDlg::SetScale() {
    kv::TCanvas& cv = Canvas();
    // DrawGraph goes back to the same default font, so the cell measured here fits its labels. The
    // minimum of 1 keeps the cell usable when the canvas reports no size.
    cv.Font = kv::TFont{};
    Tw = std::max(1, cv.TextWidth(QStringLiteral("0")));
    Th = std::max(1, cv.TextHeight(QStringLiteral("0")));
    // Leaves six digits left of the shear axis and two text lines under the drift axis: with Tw 7
    // and Th 12 the origin lies at 42, 389 in the 425 by 413 view.
    OriginX = 6 * Tw;
    OriginY = kViewHeight - 2 * Th;
    int first = 0, last = 0;
    GraphStories(first, last);
    // Without a general story the scale is that of all stories above the
    // lowest floor, so the empty graph still shows the range of the run.
    if (last < first) last = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
    // Both directions are done in one go, so switching between X and Y needs no new scale. The
    // values set first wipe those of an earlier loading and are what an uncomputed direction
    // keeps: no scale and no grid.
    for (int d = 0; d < 2; ++d) {
        UnitX[size_t(d)] = UnitY[size_t(d)] = 0.0f;
        PitchX[size_t(d)] = PitchY[size_t(d)] = 0;
        ValX[size_t(d)] = 0.1f;
        ValY[size_t(d)] = 1.0f;
        if (!ExDirectionComputed(d)) continue;
        // The drift range follows the drift at the capacity (Qu): the
        // largest drift up to the capacity step, half as much again beyond
        // it for the curves past Qu, at most the run's largest drift.  A run
        // that went on far past its capacity no longer squeezes the range
        // up to Qu into a corner.
        double qmax = 0, xmax = 0, xcap = 0;
        const int steps = ExStepCount(d, nLoad);
        const int capacity = GraphSummary(d, nLoad, kGraphCapacityStep);
        for (int n = 1; n <= steps; ++n)
            for (int k = first; k <= last; ++k) {
                qmax = std::max(qmax, GraphShear(d, nLoad, n, k));
                xmax = std::max(xmax, GraphDrift(d, nLoad, n, k));
                if (n <= capacity) xcap = std::max(xcap, GraphDrift(d, nLoad, n, k));
            }
        // With a largest drift of 6.0 percent over the run and 1.0 up to the capacity, the range
        // ends at 1.5. A capacity step of 0 leaves xcap at 0, and the whole run then sets the
        // range.
        if (xcap > 0) xmax = std::min(xmax, kGraphDriftMargin * xcap);
        // Tables without a positive value give no scale (units 0): the
        // graph then shows its axes alone.
        if (xmax > 0 && std::isfinite(xmax))
            UnitX[size_t(d)] = static_cast<float>((kViewWidth - OriginX) * 0.8 / xmax);
        // The largest value reaches 80 percent of the axis length: 389 pixels and 5000 kN give
        // 311.2 / 5000 = 0.06224 pixels per kN.
        if (qmax > 0 && std::isfinite(qmax)) UnitY[size_t(d)] = static_cast<float>(OriginY * 0.8 / qmax);

        // Drift grid: 0.1, 0.2, 0.4, ... percent until a step is wider than
        // three digits.
        float v = 0.1f, previous = 0.0f;
        const float ux = UnitX[size_t(d)];
        int tries = 0;
        // With Tw 7 a step must exceed 21 pixels. At 153.2 pixels per percent 0.1 gives 15.3, so
        // 0.2 with 30.6 is taken and rounded to a pitch of 31. A unit of 0 cannot get there: the
        // try limit ends the loop and the defaults stay.
        while (tries < kGraphTries && !(ux * v > 3.0f * Tw)) {
            previous = v;
            v *= 2.0f;
            ++tries;
        }
        if (tries < kGraphTries) {
            int pitch = kv::Round(ux * v);
            // When the first line and its label would pass the right edge, the step before is
            // used. The very first step has none before it, hence the test of previous.
            if (OriginX + pitch + 3 * Tw > kViewWidth && previous > 0.0f) {
                v = previous;
                pitch = kv::Round(ux * v);
            }
            ValX[size_t(d)] = v;
            PitchX[size_t(d)] = pitch;
        }

        // Shear grid: 1, 5, 10, 50, 100, ... kN.
        v = 1.0f;
        previous = 0.0f;
        const float uy = UnitY[size_t(d)];
        tries = 0;
        // Multiplying by 5 and 2 in turn walks 1, 5, 10, 50, 100, 500. At 0.06224 pixels per kN
        // 500 is the first above 21 pixels, with a pitch of 31. With a unit of 0, v overflows to
        // infinity before the limit and the product becomes NaN; the negated comparison counts
        // that as not wide enough, so the loop still runs out.
        while (tries < kGraphTries && !(uy * v > 3.0f * Tw)) {
            previous = v;
            v *= tries % 2 == 0 ? 5.0f : 2.0f;
            ++tries;
        }
        if (tries < kGraphTries) {
            int pitch = kv::Round(uy * v);
            if (OriginY - pitch < 0 && previous > 0.0f) {
                v = previous;
                pitch = kv::Round(uy * v);
            }
            ValY[size_t(d)] = v;
            PitchY[size_t(d)] = pitch;
        }
    }
    ClearView();
    Refresh();
}

// Draws over whatever the surface holds, so the caller clears it first, as DirectionClick does.
void TGraphQDDlg::DrawGraph() {
    const int d = CurDir == 1 ? 1 : 0;
    if (!ExDirectionComputed(d)) return;
    kv::TCanvas& cv = Canvas();
    cv.Font = kv::TFont{};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    const int E = GraphSummary(d, nLoad, kGraphElasticStep);
    const int C = GraphSummary(d, nLoad, kGraphCapacityStep);
    const int N = ExStepCount(d, nLoad);
    // At 2 no capacity step is shown: its label reads "-" and the squares are left out below. The
    // circles still compare with C.
    const bool uplift = AddCond[kAddUplift] == 2;
    LabelStep1->setText(QString::number(E));
    LabelStep2->setText(uplift ? QStringLiteral("-") : QString::number(C));
    LabelStep3->setText(QString::number(N));

    const int W = kViewWidth;
    const float valX = ValX[size_t(d)], valY = ValY[size_t(d)];
    const int pitchX = PitchX[size_t(d)], pitchY = PitchY[size_t(d)];
    // From a grid step of 1000 kN on, the labels are divided by 1000 and the unit label appears:
    // the fifth line then reads 5, not 5000.
    const int divisor = valY >= 1000.0f ? 1000 : 1;
    LabelUnitQ->setVisible(divisor == 1000);

    cv.Pen = kv::TPen{kv::clBlack, 1};
    cv.MoveTo(OriginX, OriginY);
    cv.LineTo(W, OriginY);
    cv.MoveTo(OriginX, OriginY);
    cv.LineTo(OriginX, 0);

    // Grid lines with every fifth one bold; lines 1, 5, 10, ... labelled,
    // and the last one too when fewer than five fit.  A step of 0 pixels
    // (no scale) draws no grid.
    cv.Font.Color = kv::clBlack;
    // The lines are counted before they are drawn because the labelling rule needs the total. A
    // drift line counts when three more digits fit right of it, a shear line when half a text line
    // fits above it.
    int countX = 0, countY = 0;
    if (pitchX > 0)
        while (OriginX + (countX + 1) * pitchX + 3 * Tw <= W) ++countX;
    if (pitchY > 0)
        while (OriginY - (countY + 1) * pitchY - Th / 2 >= 0) ++countY;
    // Seven lines get labels at 1 and 5, three lines at 1 and 3.
    auto labelled = [](int k, int count) { return k == 1 || k % 5 == 0 || (count < 5 && k == count); };
    // Both axes start at 0: the origin says so, left of the shear labels'
    // column and on the drift labels' line.
    if (pitchX > 0 && pitchY > 0) cv.TextOut(OriginX - Tw - 4, OriginY + Th / 4 + 2, QStringLiteral("0"));
    for (int k = 1; k <= countX; ++k) {
        const int x = OriginX + k * pitchX;
        cv.Pen = kv::TPen{kGraphGridColor, k % 5 == 0 ? 2 : 1};
        cv.MoveTo(x, 0);
        cv.LineTo(x, OriginY);
        if (labelled(k, countX))
            cv.TextOut(x - 2 * Tw, OriginY + Th / 4 + 2, QString::asprintf("%5.3f", k * valX / 100.0));
    }
    for (int k = 1; k <= countY; ++k) {
        const int y = OriginY - k * pitchY;
        cv.Pen = kv::TPen{kGraphGridColor, k % 5 == 0 ? 2 : 1};
        cv.MoveTo(OriginX, y);
        cv.LineTo(W, y);
        if (labelled(k, countY)) {
            const QString text =
                QString::number(static_cast<long long>(std::llround(k * double(valY))) / divisor);
            cv.TextOut(OriginX - Tw * static_cast<int>(text.size()) - 4, y - Th / 2, text);
        }
    }

    // Curves and marks, only with a scale on both axes.
    const float ux = UnitX[size_t(d)], uy = UnitY[size_t(d)];
    if (ux > 0.0f && uy > 0.0f && N > 0) {
        int first = 0, last = 0;
        GraphStories(first, last);
        // Screen y grows downwards, so the shear is subtracted from the origin while the drift is
        // added.
        auto point = [&](int n, int k) {
            return QPoint(OriginX + kv::Round(GraphDrift(d, nLoad, n, k) * ux),
                          OriginY - kv::Round(GraphShear(d, nLoad, n, k) * uy));
        };
        // A curve starts at the origin and skips steps without drift. If no step is left, the line
        // has one point and is not drawn. The story name goes under the point of the last step.
        for (int k = first; k <= last; ++k) {
            QPolygon line;
            line << QPoint(OriginX, OriginY);
            for (int n = 1; n <= N; ++n)
                if (GraphDrift(d, nLoad, n, k) != 0.0) line << point(n, k);
            cv.Pen = kv::TPen{kv::clBlue, 1};
            if (line.size() > 1) cv.Polyline(line);
            const QPoint end = point(N, k);
            cv.TextOut(end.x(), end.y() + Th / 2, JikuKaiName[size_t(kFloorNameBase + k - 1)]);
        }
        cv.Pen = kv::TPen{kGraphMarkColor, 1};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
        constexpr int r = 4;
        // The marks take a second pass over the stories, so that the curve of a later story does
        // not cover the marks of an earlier one.
        for (int k = first; k <= last; ++k) {
            // When the elastic limit and the capacity fall on the same step, no circle is drawn.
            if (E > 0 && E < C) {
                const QPoint p = point(E, k);
                cv.Ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
            }
            if (!uplift && C > 0) {
                const QPoint p = point(C, k);
                cv.Rectangle(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
            }
            const QPoint p = point(N, k);
            cv.MoveTo(p.x() - r, p.y() - r);
            cv.LineTo(p.x() + r, p.y() + r);
            cv.MoveTo(p.x() + r, p.y() - r);
            cv.LineTo(p.x() - r, p.y() + r);
        }
    }
    Refresh();
}

// CurDir changes even when the direction has no results. The step labels then go back to "-", so
// that numbers of the other direction do not stay beside an empty graph.
void TGraphQDDlg::DirectionClick(int d) {
    CurDir = d;
    if (!ExDirectionComputed(d)) {
        kv::ShowWarning(QStringLiteral("この方向に関する計算指定がありません"));
        ClearView();
        for (QLabel* l : {LabelStep1, LabelStep2, LabelStep3}) l->setText(QStringLiteral("-"));
        Refresh();
        return;
    }
    ClearView();
    DrawGraph();
}

void TGraphQDDlg::RadXClick() {
    DirectionClick(0);
}

void TGraphQDDlg::RadYClick() {
    DirectionClick(1);
}

} // namespace kv6
