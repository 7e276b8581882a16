// The frame result view of KVW2: the elevation of one frame with its walls
// and wall beams, drawn from the plain floor lines (the beams hang below
// them by their depth), and the values of the chosen display mode written
// segment by segment along every storey line.
#include "walltype/mainwin/ViewFrame.h"

#include "common/CommandGuard.h"
#include "common/gui/Commands.h"
#include "common/TextNumbers.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/Frames.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/FormState.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPolygon>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace kvw2 {

namespace {

constexpr kv::TColor kOutline = kv::RGBColor(255, 204, 153); // member outlines
constexpr kv::TColor kWallText = kv::clMaroon;               // wall numbers and axial forces
constexpr kv::TColor kMomentText = kv::clNavy;
constexpr kv::TColor kShearText = kv::clOlive;
constexpr kv::TColor kCurveColor = kv::clOlive;
constexpr int kFontPoints = 9;

// Items of a wall record.
constexpr int kWallLongAxial = 22; // long-term axial force (kN)
// Items 27 to 30 form the seismic set that mode 5 prints on a wall; they mean something only while
// HasDesignShears() holds, which DrawWallSegment tests before it reads them.
constexpr int kWallShear = 27;     // seismic shear Qw (kN)
constexpr int kWallMBottom = 28;   // seismic bottom moment (kN m)
constexpr int kWallMTop = 29;      // seismic top moment (kN m)
constexpr int kWallAxial = 30;     // seismic axial force (kN, compression positive)
constexpr int kWallSnowAxial = 32; // snow-case axial force (kN)
// Mode 9 reads items 34, 35 and 36 from here: two bending ratios, then the shear ratio.
constexpr int kWallRatio = 34;     // first of the three check ratios
// Items of a wall-beam record.
constexpr int kBeamDepthItem = 1;
constexpr int kBeamLen = 2;
constexpr int kBeamCanti = 4;
constexpr int kBeamSnow = 18;
constexpr int kBeamBase = 19;
constexpr int kBeamStanding = 23;
constexpr int kBeamStandingAt = 24;
// Load terms in items 30 to 34, ordered C at the first end, C at the second end, M0, Q0 at the
// first end, Q0 at the second end. The order differs from the stress sets, so mode 2 can't go
// through fiveValues.
constexpr int kTermsFirst = 30;
constexpr int kIncrease = 40;
constexpr int kStiffness = 41;
// First item of a five-value set: moment at the first end, moment in the middle, moment at the
// second end, shear at the first end, shear at the second end. Here that is items 45 to 49; the
// sets that start at 60, 70, 75 and 85 are read in the same order.
constexpr int kLongSet = 45;
constexpr int kSeismicM1 = 50, kSeismicM2 = 51, kSeismicQ = 54;
constexpr int kSnowSet = 60;
constexpr int kLongRatio = 75, kDeflection = 80;
constexpr int kSeismicRatio1 = 81, kSeismicRatio2 = 82, kShearRatio1 = 83, kShearRatio2 = 84;
constexpr int kSnowRatio = 85;
constexpr int kBaseSet = 70;
// Moments and shears on either side of a wall that stands on the beam: M1 and Q1 belong to the
// part left of the wall's centre, M2 and Q2 to the part right of it.
constexpr int kStandM1 = 90, kStandM2 = 91, kStandQ1 = 92, kStandQ2 = 93;

// Wall numbers count from 1, so 0 is refused. Both the counter and the length of the table are
// tested, because a counter beyond the table would index past its end.
bool IsWall(int w) {
    return w >= 1 && w <= nWallCol && w < static_cast<int>(WallColData.size());
}
bool IsBeam(int b) {
    return b >= 1 && b <= nWallBeam && b < static_cast<int>(WallBeamData.size());
}

// Prints the size without a sign and puts the direction in a suffix: C for compression, T for
// tension. The small threshold keeps rounding noise from reading as tension, so -0.0005 still gets
// a C.
QString Axial(float v) {
    return kv::RealToStr1(std::fabs(v)) + (v < -0.001f ? QStringLiteral("T") : QStringLiteral("C"));
}
// Turns RatioToStr's output parameter into a return value, so that fiveOf can take this function
// as its formatter.
QString Ratio(float v) {
    QString t;
    RatioToStr(t, v);
    return t;
}
// Two decimals with the padding of the width removed: 1.5 gives "1.50", not "  1.50".
QString Fixed(float v) {
    return QString::asprintf("%6.2f", static_cast<double>(v)).trimmed();
}

// Divides by 2.0 so that the half pixel survives until the rounding.
QPoint Mid(QPoint a, QPoint b) {
    return QPoint(kv::Round((a.x() + b.x()) / 2.0), kv::Round((a.y() + b.y()) / 2.0));
}

} // namespace

// Builds the controls in code and leaves the dialog with one button checked in each of the four
// radio groups, mode panels hidden and the medium curve scale chosen. Nothing is drawn here;
// SetData, UpdateScaleFrame and ReDrawFrame do that later.
TViewFrameForm::TViewFrameForm(QWidget& window, const TFormWidgets& widgets, const TFormSettings& settings,
                               TPlanDrawing& drawing, const kv::TPlanViewOf<9>& plan, const kv::TCommands& commands,
                               TKeepCurve keepCurve)
    : QDialog(&window, Qt::Tool), fWidgets(widgets), fSettings(settings), fKeepCurve(std::move(keepCurve)),
      fDrawing(drawing), fPlan(plan), fCommands(commands) {
    setObjectName("ViewFrameDlg");
    setWindowTitle(QStringLiteral("計算結果の表示"));
    auto* layout = new QVBoxLayout(this);

    // The parent matters: Qt makes radio buttons exclusive among siblings, so each group box keeps
    // its own choice while another stage is selected. The signal is clicked, which setChecked does
    // not emit, so setting the defaults below starts no redraw.
    auto radio = [this](QWidget* parent, QLayout* into, QRadioButton*& slot, const char* name,
                        const char* caption) {
        slot = new QRadioButton(QString::fromUtf8(caption), parent);
        slot->setObjectName(name);
        into->addWidget(slot);
        connect(slot, &QRadioButton::clicked, this, kv::Guarded("RadRsltClick", [this] { RadRsltClick(); }));
    };

    auto* stages = new QGroupBox(QStringLiteral("表示内容"), this);
    stages->setObjectName("Panel1");
    auto* stageRows = new QVBoxLayout(stages);
    radio(stages, stageRows, RadRslt0, "RadRslt0", "なし");
    radio(stages, stageRows, RadRslt1, "RadRslt1", "準備計算の結果");
    radio(stages, stageRows, RadRslt2, "RadRslt2", "応力計算の結果");
    radio(stages, stageRows, RadRslt3, "RadRslt3", "断面計算の結果");
    layout->addWidget(stages);

    // The three stage panels share one place; only the checked stage's shows.
    auto* place = new QWidget(this);
    auto* grid = new QGridLayout(place);
    grid->setContentsMargins(0, 0, 0, 0);
    // Puts each box into the same grid cell, so the dialog does not change its layout position
    // when SetStat swaps one panel for another.
    auto panel = [place, grid](QWidget*& slot, const char* name) {
        auto* box = new QGroupBox(place);
        box->setObjectName(name);
        grid->addWidget(box, 0, 0);
        slot = box;
        return new QVBoxLayout(box);
    };
    QVBoxLayout* pre = panel(PanelPre, "PanelPre");
    radio(PanelPre, pre, RadPre10, "RadPre10", "架構モデル");
    radio(PanelPre, pre, RadPre11, "RadPre11", "荷重項");
    radio(PanelPre, pre, RadPre12, "RadPre12", "剛性増大率");
    QVBoxLayout* str = panel(PanelStr, "PanelStr");
    radio(PanelStr, str, RadStr10, "RadStr10", "常時");
    radio(PanelStr, str, RadStr11, "RadStr11", "地震荷重時");
    radio(PanelStr, str, RadStr12, "RadStr12", "積雪荷重時");
    radio(PanelStr, str, RadStr13, "RadStr13", "基礎反力時");
    QVBoxLayout* mat = panel(PanelMat, "PanelMat");
    radio(PanelMat, mat, RadMat10, "RadMat10", "長期の検定比");
    radio(PanelMat, mat, RadMat11, "RadMat11", "地震時の検定比");
    radio(PanelMat, mat, RadMat12, "RadMat12", "積雪時の検定比");
    layout->addWidget(place);

    ChkDrawCurve = new QCheckBox(QStringLiteral("曲げ応力線の表示"), this);
    ChkDrawCurve->setObjectName("ChkDrawCurve");
    connect(ChkDrawCurve, &QCheckBox::clicked, this,
            kv::Guarded("ChkDrawCurveClick", [this] { ChkDrawCurveClick(); }));
    layout->addWidget(ChkDrawCurve);
    auto* scaleRow = new QHBoxLayout;
    LabelCurveScale = new QLabel(QStringLiteral("スケール"), this);
    LabelCurveScale->setObjectName("LabelCurveScale");
    cboCurveScale = new QComboBox(this);
    cboCurveScale->setObjectName("cboCurveScale");
    cboCurveScale->addItems({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")});
    // The activated signal comes from a choice by the user only; setCurrentIndex below does not
    // emit it and therefore stores no setting.
    connect(cboCurveScale, &QComboBox::activated, this,
            kv::Guarded("cboCurveScaleClick", [this] { cboCurveScaleClick(); }));
    scaleRow->addWidget(LabelCurveScale);
    scaleRow->addWidget(cboCurveScale, 1);
    layout->addLayout(scaleRow);
    layout->addStretch(1);

    // FormCreate.
    ZoomNum = 2;
    // One default per group, so that the search in SetRsltCont finds a checked button whichever
    // stage is chosen first.
    for (QRadioButton* r : {RadRslt0, RadPre10, RadStr10, RadMat10}) r->setChecked(true);
    cboCurveScale->setCurrentIndex(1);
    PanelStr->hide();
    PanelMat->hide();
    PanelPre->hide();
    // Publishes the dialog through the global pointer; the destructor takes it back.
    ViewFrameDlg = this;
}

TViewFrameForm::~TViewFrameForm() {
    // Clears the global pointer only while it still points here, so that destroying an older
    // dialog does not unhook a newer one.
    if (ViewFrameDlg == this) ViewFrameDlg = nullptr;
}

// Redirects the drawing to other canvases. A null pointer sends that part back to its paint box,
// and DrawRulers asks for no repaint of a paint box whose canvas is replaced.
void TViewFrameForm::SetCanvases(kv::TCanvas* frame, kv::TCanvas* horz, kv::TCanvas* vert) {
    fFrameCanvas = frame;
    fHorzCanvas = horz;
    fVertCanvas = vert;
}

// Needs either a canvas from SetCanvases or an existing TheViewFrame, because the measuring and
// drawing methods reach their canvas through here.
kv::TCanvas& TViewFrameForm::FrameCanvas() {
    return fFrameCanvas ? *fFrameCanvas : fWidgets.TheViewFrame->Canvas();
}

// Index of the highest floor line, not a count: floor lines run from 0 to this value inclusive,
// storeys from 1. The clamp keeps loops over the floor arrays in range whatever the building data
// holds.
int TViewFrameForm::TopFloor() const {
    return std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
}

// Index of the last node position of the loaded frame, inclusive, clamped so that it can index
// FrameData and ViewOrgSpan.
int TViewFrameForm::LastPos() const {
    return std::clamp(nFramePosMax, 0, kMaxAxis - 1);
}

// Despite its name, CmPerPix divides lengths in millimetres. With CmPerPix at 50, 3640 mm becomes
// 72.8, rounded to 73 pixels, to which the left origin is added.
int TViewFrameForm::Px(float mm) const {
    return kv::Round(mm / CmPerPix) + ViewOriginX;
}

// Screen y of floor line k at coordinate x. Screen y grows downward, so the interpolated level
// above the nominal floor is subtracted. The base is ViewOrgKaiR, the plain floor line, so
// UpdateScaleFrame must have run for this frame.
int TViewFrameForm::PlainY(int k, float x) const {
    k = std::clamp(k, 0, kMaxFloor - 1);
    return ViewOrgKaiR[static_cast<std::size_t>(k)] - kv::Round(FrameInterp(k, x) / CmPerPix);
}

// The floor's standard beam depth in pixels, used where no depth of a particular beam is at hand;
// 0 for a floor outside the table.
int TViewFrameForm::StandardDepth(int k) const {
    return k >= 0 && k < kMaxFloor ? kv::Round(KaiLevel[static_cast<std::size_t>(k)] / CmPerPix) : 0;
}

// ------------------------------------------------------------ states

int TViewFrameForm::SetRsltCont() {
    // Position of the first checked button, or 0 when none is checked, so that a stage falls back
    // to its first mode.
    auto index = [](std::initializer_list<QRadioButton*> buttons) {
        int i = 0;
        for (QRadioButton* r : buttons) {
            if (r && r->isChecked()) return i;
            ++i;
        }
        return 0;
    };
    // Gives the modes of all stages one number line: 0 for none, 1 to 3 for preparation, 4 to 7
    // for stresses, 8 to 10 for checks. Stage RadRslt2 with RadStr12 gives 4 + 2 = 6. Legend,
    // NoCaseNote and the drawing switches depend on these numbers, so a button added in the middle
    // shifts all of them.
    if (RadRslt1 && RadRslt1->isChecked())
        RsltCont = 1 + index({RadPre10, RadPre11, RadPre12});
    else if (RadRslt2 && RadRslt2->isChecked())
        RsltCont = 4 + index({RadStr10, RadStr11, RadStr12, RadStr13});
    else if (RadRslt3 && RadRslt3->isChecked())
        RsltCont = 8 + index({RadMat10, RadMat11, RadMat12});
    else
        RsltCont = 0;
    return RsltCont;
}

QString TViewFrameForm::Legend(int mode) {
    const QString kNm = QStringLiteral("(kN･m)"), kN = QStringLiteral("(kN)");
    switch (mode) {
    case 1:
        return QStringLiteral("茶色の字：耐力壁の識別番号, 青色の字：梁の識別番号");
    case 2:
        return QStringLiteral("上段：C") + kNm + QStringLiteral(", 下段：Q0") + kN +
               QStringLiteral(", 中央下段：M0") + kNm;
    case 3:
        return QStringLiteral("上段：剛比, 下段：曲げ剛性増大率");
    case 4:
    case 6:
        return QStringLiteral("青色の字：壁梁の曲げ") + kNm + QStringLiteral(", 緑色の字：壁梁のせん断力") +
               kN + QStringLiteral(", 茶色の字：耐力壁の軸力") + kN;
    case 5:
        return QStringLiteral("青色の字：曲げ") + kNm + QStringLiteral(", 緑色の字：せん断力") + kN +
               QStringLiteral(", 茶色の字：耐力壁の軸力") + kN + QStringLiteral(" (末尾のCは圧縮, Tは引張)");
    case 8:
        return QStringLiteral("青色の字：曲げに関する検定比, または最大変位量のスパン長に対する比. "
                              "緑色の字：せん断に関する検定比");
    case 9:
    case 10:
        return QStringLiteral("青色の字：曲げに関する検定比. 緑色の字：せん断に関する検定比");
    default:
        return QString();
    }
}

// ReDrawFrame calls this for modes 6 and 7 only. For snow it separates a load that is switched off
// for the whole building from one that merely leaves no stresses in this frame.
QString TViewFrameForm::NoCaseNote(int mode) {
    if (mode == 6)
        return SnowOpt[kSnowKind] == 0 ? QStringLiteral("積雪荷重は考慮されていません")
                               : QStringLiteral("このフレームに積雪荷重時の応力はありません");
    return QStringLiteral("このフレームに基礎反力時の応力はありません");
}

// Brings buttons, panels and the status line into step with the current state without drawing. It
// reads RsltCont for the legend, so SetRsltCont has to run first after a change of mode.
void TViewFrameForm::SetStat() {
    const bool listed = bRsltPre && MaxViewFrame >= 0;
    // A button whose command has no handler stays disabled even when its condition holds.
    auto enable = [this](QToolButton* b, bool on) {
        if (b) b->setEnabled(on && fCommands.HasBound(b));
    };
    enable(fWidgets.SBBefore, listed && CurFrame != 0);
    enable(fWidgets.SBNext, listed && CurFrame != MaxViewFrame);
    // The limits match the range 0 to 7 to which UpdateScaleFrame clamps ZoomNum; both must change
    // together with the zoom table.
    enable(fWidgets.SBZoomIn, ZoomNum < 7);
    enable(fWidgets.SBZoomOut, ZoomNum > 0);
    if (PanelPre) PanelPre->setVisible(RadRslt1 && RadRslt1->isChecked());
    if (PanelStr) PanelStr->setVisible(RadRslt2 && RadRslt2->isChecked());
    if (PanelMat) PanelMat->setVisible(RadRslt3 && RadRslt3->isChecked());
    const bool curve = ChkDrawCurve && ChkDrawCurve->isChecked();
    if (LabelCurveScale) LabelCurveScale->setEnabled(curve);
    if (cboCurveScale) cboCurveScale->setEnabled(curve);
    if (fWidgets.StatusText) fWidgets.StatusText->setText(Legend(RsltCont));
}

void TViewFrameForm::RadRsltClick() {
    // The mode comes first because the legend and the redraw both read it. The layout need not be
    // computed again: UpdateScaleFrame prepares both sets of floor lines, whatever the mode.
    SetRsltCont();
    SetStat();
    fDrawing.TheClear();
    ReDrawFrame();
    if (fWidgets.TheViewFrame) fWidgets.TheViewFrame->update();
}

void TViewFrameForm::cboCurveScaleClick() {
    // The callback takes both curve settings at once, so the one that did not change is passed on
    // from the current settings. An empty selection, index -1, becomes 0.
    fKeepCurve(fSettings.bDrawCurve, std::clamp(cboCurveScale->currentIndex(), 0, 2));
    fDrawing.TheClear();
    ReDrawFrame();
    if (fWidgets.TheViewFrame) fWidgets.TheViewFrame->update();
}

void TViewFrameForm::ChkDrawCurveClick() {
    fKeepCurve(ChkDrawCurve->isChecked(), fSettings.nCurveScale);
    // Needed here but not in cboCurveScaleClick, because the check box decides whether the scale
    // controls are enabled.
    SetStat();
    fDrawing.TheClear();
    ReDrawFrame();
    if (fWidgets.TheViewFrame) fWidgets.TheViewFrame->update();
}

// ------------------------------------------------------------ data and layout

void TViewFrameForm::SetData() {
    // Dropped before anything can fail, so that a bad index or a failed load leaves an empty view
    // instead of the previous frame's data under a new selection.
    fLoaded = false;
    fFrame = -1;
    if (CurFrame < 0 || CurFrame > MaxViewFrame || CurFrame >= kFrameCount) return;
    // CurFrame is a position in the list of viewable frames; the value found there is the frame
    // number that LoadFrame and the segment functions expect.
    const int f = ViewFrameIndex[static_cast<std::size_t>(CurFrame)];
    // LoadFrame returns 0 when there is nothing to show. The results are fetched only after it
    // succeeds, and fLoaded is set last, since it allows the layout and drawing code to read
    // FrameData.
    if (LoadFrame(f) != 0) {
        LoadFrameRslt();
        fLoaded = true;
        fFrame = f;
    }
    // The selection box follows CurFrame even when the load failed, so that it names the frame the
    // user moved to.
    if (fWidgets.CboTarget && CurFrame < fWidgets.CboTarget->count())
        fWidgets.CboTarget->setCurrentIndex(CurFrame);
}

// Computes text sizes, scale, origins and node pixels, then resizes the paint box. It has to run
// after SetData and after each change of zoom, and before ReDrawFrame, which only reads these
// values.
void TViewFrameForm::UpdateScaleFrame() {
    kv::TCanvas& cv = FrameCanvas();
    // 1.
    cv.Font = kv::TFont{};
    cv.SetFontSize(kFontPoints);
    // Measured after the font is set, with at least 1 pixel, because CharH is also the step by
    // which FreeCell moves labels and a step of 0 would never leave a taken place.
    CharH = std::max(1, cv.TextHeight(QStringLiteral("0")));
    CharW = std::max(1, cv.TextWidth(QStringLiteral("0")));
    ZoomNum = std::clamp(ZoomNum, 0, 7);
    CmPerPix = kZoomTable[static_cast<std::size_t>(ZoomNum)] * 10.0f;
    // Without a frame the text sizes and the scale are still valid, but the layout and the size of
    // the paint box stay as they were.
    if (!fLoaded) return;

    // 2.
    const int top = TopFloor(), last = LastPos();
    // Extents in millimetres: b and c are the rightmost and leftmost coordinates, H the sum of the
    // storey heights, e the highest rise of the top line above its nominal level. Starting from 0
    // keeps c at or below 0 and the others at or above it.
    float b = 0, c = 0, H = 0, e = 0;
    for (int p = 0; p <= last; ++p)
        for (int k = 0; k <= top; ++k) {
            const float x = static_cast<float>(FrameData[p][k][kFpCoord]);
            b = std::max(b, x);
            c = std::min(c, x);
        }
    for (int k = 0; k < top; ++k) H += SpanLen[static_cast<std::size_t>(kStoreyHeightBase + k)];
    for (int p = 0; p <= last; ++p) e = std::max(e, static_cast<float>(FrameData[p][top][kFpLevel]));
    const float d = KaiLevel[0];

    // 3.
    const int width = kv::Round(b / CmPerPix) + kv::Round(-c / CmPerPix) + 150;
    int height = kv::Round((e + H + d / 2.0f) / CmPerPix) + 100;

    // 4.
    ViewOriginX = kv::Round(-c / CmPerPix) + 50;
    double run = 0;
    // Fills the whole array, so entries beyond the last position hold the origin rather than
    // values of a wider frame shown before.
    ViewOrgSpan.fill(ViewOriginX);
    // Sums the spans in millimetres and rounds only the total, so that rounding errors do not pile
    // up. Two spans of 1820 mm at 50 mm per pixel end at 73 pixels, whereas adding rounded spans
    // would give 72. Y frames read the second row of SpanLen.
    for (int i = 1; i <= last; ++i) {
        run += SpanLen[static_cast<std::size_t>(bFrameY ? kSpanRow + i : i)];
        ViewOrgSpan[static_cast<std::size_t>(i)] = ViewOriginX + kv::Round(run / CmPerPix);
    }

    // 5.
    ViewOriginY = height - 50;
    // Two sets of floor lines run side by side: yp follows the plain floor lines, ys the mid-depth
    // of the standard beams that hang below them. At the base ys therefore starts half a beam
    // depth lower on the screen.
    int ys = ViewOriginY + kv::Round(d / 2.0f / CmPerPix), yp = ViewOriginY;
    for (int k = 0; k <= top; ++k) {
        ViewOrgKai[static_cast<std::size_t>(k)] = ys;
        ViewOrgKaiR[static_cast<std::size_t>(k)] = yp;
        if (k == top) break;
        const float h = SpanLen[static_cast<std::size_t>(kStoreyHeightBase + k)];
        // Distance between beam centres: with a storey of 2800 and depths of 600 below and 400
        // above it is 2800 + 300 - 200 = 2900.
        ys -= kv::Round((h + KaiLevel[static_cast<std::size_t>(k)] / 2.0f -
                         KaiLevel[static_cast<std::size_t>(k + 1)] / 2.0f) /
                        CmPerPix);
        yp -= kv::Round(h / CmPerPix);
    }
    // Node pixels for both sets of lines; a node above its nominal floor moves up, hence the minus
    // sign. The elevation itself is drawn from ViewFrameR.
    for (int p = 0; p <= last; ++p)
        for (int k = 0; k <= top; ++k) {
            const FrameNode& n = FrameData[p][k];
            const int x = Px(static_cast<float>(n[kFpCoord]));
            const int dy = kv::Round(static_cast<float>(n[kFpLevel]) / CmPerPix);
            ViewFrame[p][k] = QPoint(x, ViewOrgKai[static_cast<std::size_t>(k)] - dy);
            ViewFrameR[p][k] = QPoint(x, ViewOrgKaiR[static_cast<std::size_t>(k)] - dy);
        }

    // 6.
    height += 30;
    if (fWidgets.TheViewFrame)
        fWidgets.TheViewFrame->SetSize(std::max(width, 1), std::max(height, 1));
}

// ------------------------------------------------------------ texts

int TViewFrameForm::TextW(const QString& text) {
    // Measures with the font now set on the canvas; a caller has to set the drawing font first, as
    // ReDrawFrame does.
    return FrameCanvas().TextWidth(text);
}

// The first of the places cell moved by k steps (k = 0, 1, 2, ... of its
// own step when it has one, then k = ±1, ±2, ... of the fallback step) that
// meets no text placed before, so that the labels of short walls, openings
// and crowded beams stand clear of each other; the first place when every
// one is taken.
QRect TViewFrameForm::FreeCell(QRect cell, QPoint step, QPoint fallback) const {
    // QRect::intersects needs a shared pixel, so a cell moved by exactly one text height already
    // stands clear of its neighbour.
    const auto taken = [this](const QRect& c) {
        return std::any_of(fTexts.begin(), fTexts.end(), [&c](const QRect& r) { return r.intersects(c); });
    };
    if (!taken(cell)) return cell;
    if (!step.isNull())
        for (int k = 1; k <= 4; ++k)
            if (const QRect c = cell.translated(k * step); !taken(c)) return c;
    for (int k = 1; k <= 12; ++k)
        for (const int sign : {1, -1})
            if (const QRect c = cell.translated(sign * k * fallback); !taken(c)) return c;
    return cell;
}

// Writes a horizontal label at (x, y) or at the nearest free place. With dy = -1 it first tries up
// to four lines upward, with 1 downward, and with 0 it alternates at once. Labels placed earlier
// keep their places, so the order of calls decides which label gives way.
void TViewFrameForm::PutText(int x, int y, const QString& text, int32_t color, int dy) {
    if (text.trimmed().isEmpty()) return;
    kv::TCanvas& cv = FrameCanvas();
    const QRect cell = FreeCell(QRect(x, y, cv.TextWidth(text), CharH), QPoint(0, dy * CharH), QPoint(0, CharH));
    // Recorded even when no free place was found, so that later labels avoid this one too.
    fTexts.push_back(cell);
    cv.Font.Color = color;
    cv.Font.Angle = 0;
    // A clear brush keeps the text from wiping out the walls and lines beneath it.
    cv.Brush.Style = kv::bsClear;
    cv.TextOut(cell.left(), cell.top(), text);
}

void TViewFrameForm::PutTurnedText(int x, int y, const QString& text, int32_t color) {
    if (text.isEmpty()) return;
    kv::TCanvas& cv = FrameCanvas();
    const int w = cv.TextWidth(text);
    // A turned text reads upward from (x, y); it moves sideways when taken.
    const QRect cell = FreeCell(QRect(x, y - w, CharH, w), QPoint(), QPoint(CharH, 0));
    fTexts.push_back(cell);
    cv.Font.Color = color;
    cv.Brush.Style = kv::bsClear;
    SetFontAngle(cv.Font, 90);
    // QRect::bottom() is one less than top plus height, so adding 1 gives back the y from which
    // the text reads upward.
    cv.TextOut(cell.left(), cell.bottom() + 1, text);
    // The angle stays on the shared font, so it is reset for the texts that follow.
    SetFontAngle(cv.Font, 0);
}

// ------------------------------------------------------------ drawing

void TViewFrameForm::ReDrawFrame() {
    // Redraws the entire view from the prepared layout: background, dimensions, walls, beams,
    // values, rulers. The order is both the painting order and the priority of the labels.
    if (!fPlan.bReDraw) return;
    // Label places belong to one drawing; kept ones would push the new labels away from texts that
    // are no longer there.
    fTexts.clear();
    fCaseDrawn = false;
    kv::TCanvas& cv = FrameCanvas();
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.FillRect(0, 0, cv.Width(), cv.Height());
    if (fLoaded) {
        cv.Font = kv::TFont{};
        cv.SetFontSize(kFontPoints);
        const int top = TopFloor(), last = LastPos();
        // The dimensions go first and so claim their places before the member labels look for
        // theirs.
        DrawSpanTexts();
        DrawStoreyTexts();
        // Index of the beam record that starts at a node, or -1. Positions covered by a beam that
        // began further left give no valid index here, so a member is not drawn twice.
        auto starts = [](int p, int k) {
            const int i = FrameData[p][k][kFpBeam];
            return i >= 0 && i < static_cast<int>(BeamWork.size()) ? i : -1;
        };
        // Walls fill the storey above floor k, so k stops below the top. They are all painted
        // before the beams, because a wall polygon reaches up to the floor line from which the
        // beam hangs and would cover it.
        for (int p = 0; p < last; ++p)
            for (int k = 0; k < top; ++k) {
                const int i = starts(p, k);
                if (i >= 0 && BeamWork[static_cast<std::size_t>(i)].Data[2] != -1) DrawWall(p, k);
            }
        for (int p = 0; p < last; ++p)
            for (int k = 0; k <= top; ++k)
                if (starts(p, k) >= 0) DrawBeam(p, k);
        if (RsltCont > 0)
            for (int level = 1; level <= top; ++level) DrawStorey(level);
        // A load case no member of this frame carries says so, rather than
        // showing a frame without a value.
        if ((RsltCont == 6 || RsltCont == 7) && !fCaseDrawn)
            PutText(CharW, CharH, NoCaseNote(RsltCont), kv::clRed, 0);
    }
    DrawRulers();
}

void TViewFrameForm::DrawSpanTexts() {
    kv::TCanvas& cv = FrameCanvas();
    // Span i lies between axes i - 1 and i, so the loop starts at 1 and each text is centred
    // between the two axis lines.
    for (int i = 1; i <= LastPos(); ++i) {
        const QString t =
            QString::number(kv::Round(SpanLen[static_cast<std::size_t>(bFrameY ? kSpanRow + i : i)]));
        const int mid =
            (ViewOrgSpan[static_cast<std::size_t>(i - 1)] + ViewOrgSpan[static_cast<std::size_t>(i)]) / 2;
        PutText(mid - cv.TextWidth(t) / 2, 0, t, kv::clGray, 0);
    }
}

void TViewFrameForm::DrawStoreyTexts() {
    for (int k = 1; k <= TopFloor(); ++k) {
        const float h = SpanLen[static_cast<std::size_t>(kStoreyHeightBase + k - 1)];
        // Result modes show the storey height with the distance between beam centres in brackets,
        // for example 2800 over (2900). The plain mode shows the storey height alone, centred
        // between the plain floor lines.
        if (RsltCont > 0) {
            const int mid =
                (ViewOrgKai[static_cast<std::size_t>(k - 1)] + ViewOrgKai[static_cast<std::size_t>(k)]) / 2;
            const float hs = h + KaiLevel[static_cast<std::size_t>(k - 1)] / 2.0f -
                             KaiLevel[static_cast<std::size_t>(k)] / 2.0f;
            PutText(4, mid - CharH, QString::number(kv::Round(h)), kv::clGray, 0);
            PutText(4, mid, QStringLiteral("(%1)").arg(kv::Round(hs)), kv::clGray, 0);
        } else {
            const int mid =
                (ViewOrgKaiR[static_cast<std::size_t>(k - 1)] + ViewOrgKaiR[static_cast<std::size_t>(k)]) / 2;
            PutText(4, mid - CharH / 2, QString::number(kv::Round(h)), kv::clGray, 0);
        }
    }
}

// Draws the wall that stands on the beam starting at node (p, k), up to floor k + 1. The wall is
// as long as that beam, so a length below 1 or an end beyond the last position is left out.
void TViewFrameForm::DrawWall(int p, int k) {
    const FrameNode& n = FrameData[p][k];
    const int e = p + n[kFpBeamLen];
    if (n[kFpBeamLen] < 1 || e > LastPos() || k + 1 > TopFloor()) return;
    // Items used here: 2 is the shape, 3 the number written on the wall, 5 to 8 the first set of
    // dimensions and 16 to 19 the second opening. Shapes 0, 1 and 2 are a full wall with that many
    // openings, 3 a strip, 4 a wall with an opening across its entire length.
    const auto& D = BeamWork[static_cast<std::size_t>(n[kFpBeam])].Data;
    const int kind = D[2];
    if (kind < 0) return;
    kv::TCanvas& cv = FrameCanvas();
    auto s = [this](int mm) { return kv::Round(mm / CmPerPix); };
    const QPoint LL = ViewFrameR[p][k], LR = ViewFrameR[e][k], UR = ViewFrameR[e][k + 1],
                 UL = ViewFrameR[p][k + 1];
    const kv::TColor fill = FrameWallColor;

    auto quad = [&cv](QPoint a, QPoint b, QPoint c, QPoint d, kv::TColor brush, kv::TColor pen) {
        cv.Brush = kv::TBrush{brush, kv::bsSolid};
        cv.Pen = kv::TPen{pen, 1};
        cv.Polygon(QPolygon({a, b, c, d}));
    };
    // An opening: a white rectangle A from the wall's lower-left point, B
    // wide, from C above the floor line to C + D.
    auto opening = [&](int a, int b, int c, int d) {
        // An opening without width or height is not drawn, not even as an outline.
        if (b <= 0 || d <= 0) return;
        const int x1 = LL.x() + s(a), x2 = x1 + s(b);
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.Pen = kv::TPen{kOutline, 1};
        // Heights count from the lower-left corner only, so the rectangle stays level on a sloping
        // floor line. With C = 900, D = 1100 and 50 mm per pixel it reaches from 18 to 40 pixels
        // above that corner.
        cv.Rectangle(x1, LL.y() - s(c + d), x2 + 1, LL.y() - s(c) + 1);
    };
    // The point of the line a-b at pixel x.
    auto on = [](QPoint a, QPoint b, int x) {
        // Two points in the same pixel column would divide by zero; the first point's height
        // serves instead.
        if (b.x() == a.x()) return QPoint(x, a.y());
        const double t = static_cast<double>(x - a.x()) / (b.x() - a.x());
        return QPoint(x, kv::Round(a.y() + t * (b.y() - a.y())));
    };

    switch (kind) {
    case 0:
    case 1:
    case 2:
        quad(LL, LR, UR, UL, fill, kOutline);
        if (kind >= 1) opening(D[5], D[6], D[7], D[8]);
        if (kind == 2) opening(D[16], D[17], D[18], D[19]);
        break;
    case 3: {
        // A wall strip A1 from the left point, B1 long.
        const int x1 = LL.x() + s(D[5]), x2 = x1 + s(D[6]);
        // The four corners are taken from the floor lines, so the strip follows a slope above or
        // below. The pen has the fill colour, which leaves the strip without an outline.
        quad(on(LL, LR, x1), on(LL, LR, x2), on(UL, UR, x2), on(UL, UR, x1), fill, fill);
        break;
    }
    case 4: {
        // Sill wall A1 high and hanging wall B1 deep under the beam above:
        // the wall, then the opening between them.
        quad(LL, LR, UR, UL, fill, kOutline);
        // Starts with the floor's standard depth and takes the real depth of the beam above where
        // one starts at this position. Both are in millimetres.
        int depth = kv::Round(KaiLevel[static_cast<std::size_t>(k + 1)]);
        const int above = FrameData[p][k + 1][kFpBeam];
        if (above >= 0 && above < static_cast<int>(BeamWork.size()))
            depth = BeamWork[static_cast<std::size_t>(above)].Data[1];
        // The hanging wall begins at the underside of the beam, so the depth is added: a 400 beam
        // and a 300 hanging wall put the top of the opening 700 mm below the floor line.
        const QPoint down(0, s(D[6] + depth)), up(0, s(D[5]));
        // The opening is painted only if some height remains at the left edge. Otherwise sill and
        // hanging wall meet and the full wall painted above stays as it is.
        if (LL.y() - up.y() > UL.y() + down.y())
            quad(LL - up, LR - up, UR + down, UL + down, kv::clWhite, kOutline);
        break;
    }
    default:
        break;
    }
    if (RsltCont == 0 && D[3] > 0) {
        const QString t = QStringLiteral("W") + QString::number(D[3]);
        // The midpoint of the two diagonals' midpoints is the mean of the four corners, which
        // keeps the text inside a wall with sloping edges.
        const QPoint c = Mid(Mid(LL, UR), Mid(LR, UL));
        PutText(c.x() - TextW(t) / 2, c.y() - CharH / 2, t, kv::clBlack, 0);
    }
}

void TViewFrameForm::DrawBeam(int p, int k) {
    const FrameNode& n = FrameData[p][k];
    const int e = p + n[kFpBeamLen];
    if (n[kFpBeamLen] < 1 || e > LastPos()) return;
    const auto& D = BeamWork[static_cast<std::size_t>(n[kFpBeam])].Data;
    const QPoint A = ViewFrameR[p][k], B = ViewFrameR[e][k];
    int depth = kv::Round(D[1] / CmPerPix);
    const int run = std::abs(B.x() - A.x());
    // The depth is square to the beam, but the polygon is offset vertically, so a sloping beam
    // needs a larger value. For a run of 80, a rise of 60 and a depth of 8 the length is 100 and
    // the offset 8 x 100 / 80 = 10.
    if (A.y() != B.y() && run > 0) depth = kv::Round(depth * std::hypot(B.x() - A.x(), B.y() - A.y()) / run);
    kv::TCanvas& cv = FrameCanvas();
    cv.Brush = kv::TBrush{FrameWallColor, kv::bsSolid};
    cv.Pen = kv::TPen{kOutline, 1};
    cv.Polygon(QPolygon({A, B, B + QPoint(0, depth), A + QPoint(0, depth)}));
    if (RsltCont == 0) {
        // The list entry is "name;row"; only the part before the semicolon is shown. A beam
        // without a valid list entry keeps its outline and gets no text.
        const int i = n[kFpSection];
        if (i < 0 || i >= WallName.size()) return;
        const QString t = WallName[i].section(QLatin1Char(';'), 0, 0);
        const QPoint c = Mid(A, B) + QPoint(0, depth / 2);
        PutText(c.x() - TextW(t) / 2, c.y() - CharH / 2, t, kv::clBlack, 0);
    }
}

// Walks the segments of one storey from left to right and sends each to the wall or beam drawing.
// Segment items: 1 is the length, 2 the kind, 4 the wall number, 5 the beam below and 6 the beam
// above.
void TViewFrameForm::DrawStorey(int level) {
    const int count = SegCount(fFrame, level);
    float from = 0;
    for (int j = 1; j <= count; ++j) {
        const float to = from + static_cast<float>(GetFrameSeg(fFrame, level, j, 1));
        const int kind = GetFrameSeg(fFrame, level, j, 2);
        if (kind == 1) {
            DrawWallSegment(GetFrameSeg(fFrame, level, j, 4), level, from, to);
        } else if (kind == 0) {
            DrawBeamValues(GetFrameSeg(fFrame, level, j, 6), level, from, to);
            // The base line is served by item 5 of the first storey; each higher floor line is
            // served by item 6 of its own storey. Drawing item 5 on other storeys as well would
            // write labels on a floor line twice.
            if (level == 1) DrawBeamValues(GetFrameSeg(fFrame, level, j, 5), 0, from, to);
        }
        if (RsltCont == 1) DrawSegmentMarks(level, from, to);
        // Advances for every kind of segment, including those that draw nothing, or the segments
        // after them would shift left.
        from = to;
    }
}

// Mode 1 only: a small circle at each end of the segment and its length between them, at half the
// clear height between the lower floor line and the underside of the standard beam.
void TViewFrameForm::DrawSegmentMarks(int level, float from, float to) {
    kv::TCanvas& cv = FrameCanvas();
    const float xm = (from + to) / 2.0f;
    const int y = (PlainY(level - 1, xm) + PlainY(level, xm) + StandardDepth(level)) / 2;
    cv.Pen = kv::TPen{kv::clGray, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    for (const float x : {from, to}) cv.Ellipse(Px(x) - 2, y - 2, Px(x) + 3, y + 3);
    const QString t = QString::number(kv::Round(to - from));
    PutText(Px(xm) - TextW(t) / 2, y - CharH - 3, t, kv::clGray, -1);
}

void TViewFrameForm::DrawWallSegment(int wall, int level, float from, float to) {
    if (!IsWall(wall)) return;
    kv::TCanvas& cv = FrameCanvas();
    const int x1 = Px(from), x2 = Px(to), xc = (x1 + x2) / 2;
    const float xm = (from + to) / 2.0f;
    // The outline covers the clear height only: from the lower floor line to the underside of the
    // standard-depth beam above, both taken at the middle of the segment.
    const int yb = PlainY(level - 1, xm), yt = PlainY(level, xm) + StandardDepth(level);
    const int ym = (yb + yt) / 2;
    cv.Pen = kv::TPen{kv::clGray, 1};
    // The clear brush keeps the wall painted by DrawWall visible inside the outline.
    cv.Brush.Style = kv::bsClear;
    cv.Rectangle(x1, yt, x2 + 1, yb + 1);

    auto value = [wall](int item) { return WallValue(wall, item); };
    auto centred = [&](const QString& t, int y, kv::TColor color) {
        PutText(xc - TextW(t) / 2, y, t, color, 1);
    };
    switch (RsltCont) {
    case 1:
        PutText(x1 + 4, ym - CharH / 2, QString::number(wall), kWallText, 0);
        break;
    case 4:
        // Values under 0.1 stay blank, and so do negative ones.
        if (value(kWallLongAxial) >= 0.1f)
            centred(kv::RealToStr1(value(kWallLongAxial)), ym - CharH / 2, kWallText);
        break;
    case 6:
        if (value(kWallSnowAxial) >= 0.1f) {
            // Set only when a value is really printed, because ReDrawFrame takes it as proof that
            // the frame carries this load case.
            fCaseDrawn = true;
            centred(kv::RealToStr1(value(kWallSnowAxial)), ym - CharH / 2, kWallText);
        }
        break;
    case 5: {
        // No design seismic force: the seismic stresses were not computed.
        if (!HasDesignShears()) {
            centred(kNotComputedText, ym - CharH / 2, kWallText);
            break;
        }
        // The shear along the left edge, the bottom and top moments along
        // the right edge, the axial force in the upper half left of the
        // centre line, where the moment line does not run.
        const QString q = kv::RealToStr1(value(kWallShear));
        const int qw = TextW(q);
        // Starting half the text width below the middle centres the upward text on ym.
        PutTurnedText(x1 + 2, ym + qw / 2, q, kShearText);
        // The foot moment starts just above the lower line. The head moment starts its own width
        // below the upper edge, so that it ends 2 pixels beneath it.
        PutTurnedText(x2 - 2 - CharH, yb - 2, kv::RealToStr1(value(kWallMBottom)), kMomentText);
        const QString mt = kv::RealToStr1(value(kWallMTop));
        PutTurnedText(x2 - 2 - CharH, yt + 2 + TextW(mt), mt, kMomentText);
        // The moment line is drawn on the tension side, as the beams' are:
        // the sway that bends a beam's first end downward stretches the
        // walls' left faces at the foot and their right faces at the head,
        // so the line runs left of the centre below the inflection point
        // and right of it above.  The axial force ends short of it and
        // starts clear of the shear beside the left edge.
        const QString n = Axial(value(kWallAxial));
        const int w = TextW(n);
        // A quarter of the height below the upper edge, centred on that line.
        const int ty = yt + (yb - yt) / 4 - CharH / 2;
        int limit = xc - 3;
        if (fSettings.bDrawCurve && yb > yt) {
            // Finds where the moment line passes at the height of the text: offset -ob from the
            // centre at the foot, +ot at the head, linear between. With xc = 100, both offsets -8
            // and t = 0.8 it lies at 108 - 12.8 = 95.2, so the text must end at 95 - 3 = 92.
            const int ob = CurveOffset(value(kWallMBottom)), ot = CurveOffset(value(kWallMTop));
            const double t = static_cast<double>(yb - ty) / (yb - yt);
            limit = std::min(limit, kv::Round(xc - ob + t * (ob + ot)) - 3);
        }
        // True when the text's height range overlaps that of the turned shear text; only then is
        // one text height kept free beside the left edge.
        const bool besideShear = ty < ym + qw / 2 && ty + CharH > ym - qw / 2;
        // The left bound wins in a narrow wall: the text then runs over the moment line rather
        // than over the shear or the wall's edge.
        PutText(std::max(limit - w, x1 + 4 + (besideShear ? CharH : 0)), ty, n, kWallText, 0);
        // DrawMomentLine runs upward here, so positive values fall to the left, and it negates its
        // first moment itself. Passing both moments negated therefore puts a positive foot moment
        // on the left and a positive head moment on the right.
        if (fSettings.bDrawCurve)
            DrawMomentLine(QPoint(xc, yb), QPoint(xc, yt), -value(kWallMBottom), 0.0f, -value(kWallMTop),
                           false);
        break;
    }
    // Three lines of text as one block centred on the middle of the wall.
    case 9:
        // The bending ratios at the foot and the head, then the shear ratio.
        for (int i = 0; i < 3; ++i)
            centred(Ratio(value(kWallRatio + i)), ym - 3 * CharH / 2 + i * CharH,
                    i < 2 ? kMomentText : kShearText);
        break;
    default:
        break;
    }
}

// Writes one beam's values for the current mode around its part of the floor line. Unknown beam
// numbers and floors outside the building are skipped, so a segment without a beam needs no test
// in DrawStorey.
void TViewFrameForm::DrawBeamValues(int beam, int floor, float from, float to) {
    if (!IsBeam(beam) || floor < 0 || floor > TopFloor()) return;
    const int x1 = Px(from), x2 = Px(to);
    const int yt1 = PlainY(floor, from), yt2 = PlainY(floor, to);
    int depth = kv::Round(static_cast<float>(WallBeamData0(beam, kBeamDepthItem)) / CmPerPix);
    // A record without a usable depth takes the floor's standard depth, so that the texts below
    // still clear the drawn beam.
    if (depth <= 0) depth = StandardDepth(floor);
    auto v = [beam](int item) { return BeamValue(beam, item); };
    // A cantilever is not supported: it gets no stiffness, no seismic values and no moment line,
    // while its values for the other load cases are still written.
    const bool supported = WallBeamData0(beam, kBeamCanti) == 0;

    // Texts of a part [a, b] of the beam (pixels) at its ends and middle.
    struct TPiece {
        int a, b, ya, yb;
    };
    const TPiece whole{x1, x2, yt1, yt2};
    // The last argument of PutText moves a taken label away from the beam: texts above go further
    // up, texts below further down.
    auto aboveL = [&](const TPiece& s, const QString& t, kv::TColor c) {
        PutText(s.a + 2, s.ya - CharH - 1, t, c, -1);
    };
    auto aboveR = [&](const TPiece& s, const QString& t, kv::TColor c) {
        PutText(s.b - 2 - TextW(t), s.yb - CharH - 1, t, c, -1);
    };
    auto belowL = [&](const TPiece& s, const QString& t, kv::TColor c) {
        PutText(s.a + 2, s.ya + depth + 1, t, c, 1);
    };
    auto belowR = [&](const TPiece& s, const QString& t, kv::TColor c) {
        PutText(s.b - 2 - TextW(t), s.yb + depth + 1, t, c, 1);
    };
    auto belowM = [&](const TPiece& s, const QString& t, kv::TColor c) {
        PutText((s.a + s.b) / 2 - TextW(t) / 2, (s.ya + s.yb) / 2 + depth + 1, t, c, 1);
    };
    auto aboveM = [&](const TPiece& s, const QString& t, kv::TColor c) {
        PutText((s.a + s.b) / 2 - TextW(t) / 2, (s.ya + s.yb) / 2 - CharH - 1, t, c, -1);
    };
    // The moment line of a part along the beam's centre line.
    auto curve = [&](const TPiece& s, float m1, float mm, float m2, bool span) {
        DrawMomentLine(QPoint(s.a, s.ya + depth / 2), QPoint(s.b, s.yb + depth / 2), m1, mm, m2, span);
    };
    auto r1 = [](float x) { return kv::RealToStr1(x); };
    // The five values of a set in the layout of the long-term stresses.
    auto fiveValues = [&](const std::array<QString, 5>& t) {
        aboveL(whole, t[0], kMomentText);
        aboveR(whole, t[2], kMomentText);
        belowM(whole, t[1], kMomentText);
        belowL(whole, t[3], kShearText);
        belowR(whole, t[4], kShearText);
    };
    // Reads five items in a row from base and formats each with the given function, so stresses
    // and ratios share one layout.
    auto fiveOf = [&](int base, auto&& text) {
        std::array<QString, 5> t;
        for (int i = 0; i < 5; ++i) t[static_cast<std::size_t>(i)] = text(v(base + i));
        return t;
    };

    switch (RsltCont) {
    case 1:
        aboveM(whole, QString::number(beam), kv::clBlue);
        break;
    case 2: {
        // A term below 0.01 in size becomes an empty text, which PutText skips without claiming a
        // place.
        auto term = [&](int item) {
            const float x = v(item);
            return std::fabs(x) < 0.01f ? QString() : r1(x);
        };
        QString c1 = term(kTermsFirst), q1 = term(kTermsFirst + 3);
        QString c2 = term(kTermsFirst + 1), q2 = term(kTermsFirst + 4);
        int len = 0;
        kv::AlignTexts(c1, q1, len);
        kv::AlignTexts(c2, q2, len);
        aboveL(whole, c1, kMomentText);
        belowL(whole, q1, kShearText);
        aboveR(whole, c2, kMomentText);
        belowR(whole, q2, kShearText);
        belowM(whole, term(kTermsFirst + 2), kMomentText);
        break;
    }
    case 3:
        if (supported) {
            const float k = v(kStiffness);
            // Large stiffness ratios lose their decimals to keep the label short: 1234.56 is shown
            // as 1235, 12.5 as 12.50.
            aboveM(whole, k > 999.0f ? QString::number(kv::Round(k)) : Fixed(k), kMomentText);
            belowM(whole, Fixed(v(kIncrease)), kShearText);
        }
        break;
    case 4:
    case 6:
    case 7: {
        const int base = RsltCont == 4 ? kLongSet : RsltCont == 6 ? kSnowSet : kBaseSet;
        // Left before fCaseDrawn is set, so a frame in which no member carries the case ends with
        // the note from NoCaseNote.
        if (RsltCont == 6 && WallBeamData0(beam, kBeamSnow) == 0) break;
        if (RsltCont == 7 && WallBeamData0(beam, kBeamBase) == 0) break;
        fCaseDrawn = true;
        fiveValues(fiveOf(base, r1));
        // The last argument asks for a parabola when the end shears together reach 0.01. Without
        // them the line between the end moments is straight and the middle value is not used.
        if (fSettings.bDrawCurve && supported)
            curve(whole, v(base), v(base + 1), v(base + 2),
                  std::fabs(v(base + 3)) + std::fabs(v(base + 4)) >= 0.01f);
        break;
    }
    case 5: {
        if (!supported) break;
        if (!HasDesignShears()) {
            belowM(whole, kNotComputedText, kShearText);
            break;
        }
        const int standing = WallBeamData0(beam, kBeamStanding);
        const int length = WallBeamData0(beam, kBeamLen);
        // The length is tested because it is the divisor for the position of the split.
        if (standing > 0 && IsWall(standing) && length > 0) {
            // Two parts split where the standing wall's centre lies; the
            // moments at the split go below the beam, clear of the wall's
            // own moment line above it.
            const double t =
                std::clamp(static_cast<double>(WallBeamData0(beam, kBeamStandingAt)) / length, 0.0, 1.0);
            const int xs = kv::Round(x1 + t * (x2 - x1));
            const int ys = kv::Round(yt1 + t * (yt2 - yt1));
            const TPiece first{x1, xs, yt1, ys}, second{xs, x2, ys, yt2};
            aboveL(first, r1(v(kSeismicM1)), kMomentText);
            belowR(first, r1(v(kStandM1)), kMomentText);
            belowL(second, r1(v(kStandM2)), kMomentText);
            aboveR(second, r1(v(kSeismicM2)), kMomentText);
            belowM(first, r1(v(kStandQ1)), kShearText);
            belowM(second, r1(v(kStandQ2)), kShearText);
            if (fSettings.bDrawCurve) {
                // Two straight lines that need not meet: the step at the split is the moment which
                // the standing wall brings into the beam.
                curve(first, v(kSeismicM1), 0.0f, v(kStandM1), false);
                curve(second, v(kStandM2), 0.0f, v(kSeismicM2), false);
            }
        } else {
            aboveL(whole, r1(v(kSeismicM1)), kMomentText);
            aboveR(whole, r1(v(kSeismicM2)), kMomentText);
            belowM(whole, r1(v(kSeismicQ)), kShearText);
            if (fSettings.bDrawCurve) curve(whole, v(kSeismicM1), 0.0f, v(kSeismicM2), false);
        }
        break;
    }
    case 8: {
        fiveValues(fiveOf(kLongRatio, Ratio));
        // The deflection relative to the span goes above the middle, a place the five ratios leave
        // free.
        QString t;
        AngleToStr(t, v(kDeflection));
        aboveM(whole, t, kMomentText);
        break;
    }
    case 9:
        aboveL(whole, Ratio(v(kSeismicRatio1)), kMomentText);
        aboveR(whole, Ratio(v(kSeismicRatio2)), kMomentText);
        // There is room for one shear ratio under the beam, so the larger of the two ends is
        // shown.
        belowM(whole, Ratio(std::max(v(kShearRatio1), v(kShearRatio2))), kShearText);
        break;
    case 10:
        if (WallBeamData0(beam, kBeamSnow) != 0) fiveValues(fiveOf(kSnowRatio, Ratio));
        break;
    default:
        break;
    }
}

// Pixels by which a moment is drawn off its member: 0.04 per unit times 1, 2 or 4 for the small,
// medium and large scale. A moment of 100 at medium scale gives 8 pixels. Zoom has no influence,
// and the sign is kept to choose the side.
int TViewFrameForm::CurveOffset(float v) const {
    const int s = fSettings.nCurveScale <= 0 ? 1 : fSettings.nCurveScale == 1 ? 2 : 4;
    return kv::Round(s * 4.0 * (v / 10.0) / 10.0);
}

// Draws a moment diagram on the line from a to b: an ordinate at each end and the line between
// them. The order of a and b decides the positive side, so swapping them mirrors the diagram.
void TViewFrameForm::DrawMomentLine(QPoint a, QPoint b, float m1, float mm, float m2, bool span) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double D = std::hypot(dx, dy);
    // A member without length on the screen has no direction, and D is a divisor below.
    if (D < 0.1) return;
    // Along the member and to its left on the screen: a beam drawn left to
    // right has its positive values above it.
    const double ux = dx / D, uy = dy / D, nx = uy, ny = -ux;
    // Point at distance x along the member, moved sideways by the scaled value. The curve is
    // worked out in moment units and scaled point by point here.
    auto at = [&](double x, float value) {
        const int o = CurveOffset(value);
        return QPoint(kv::Round(a.x() + ux * x + nx * o), kv::Round(a.y() + uy * x + ny * o));
    };
    // End moments with the sign of the member ends: the diagram's value is
    // the negated moment at the first end and the moment at the second.
    const double E = -m1, f = m2, e = mm;
    kv::TCanvas& cv = FrameCanvas();
    cv.Pen = kv::TPen{kCurveColor, 1};
    const QPoint p1 = at(0, static_cast<float>(E)), p2 = at(D, static_cast<float>(f));
    cv.MoveTo(a.x(), a.y());
    cv.LineTo(p1.x(), p1.y());
    cv.MoveTo(b.x(), b.y());
    cv.LineTo(p2.x(), p2.y());
    QPolygon line;
    line << p1;
    if (span) {
        // Coefficients of E + F x + G x x that passes E at 0, -mm in the middle and f at D. For m1
        // = -20, mm = 30, m2 = 20 and D = 100: E = f = 20, F = -2, G = 0.02, which gives 20 - 100
        // + 50 = -30 in the middle, so a positive middle moment hangs on the opposite side.
        const double F = (-4.0 * e - 3.0 * E - f) / D;
        const double G = (2.0 * (f - E) + 4.0 * (e + E)) / (D * D);
        // Only the nine inner points; the exact end points are added before and after the loop, so
        // the curve meets the ordinates.
        for (int i = 1; i < 10; ++i) {
            const double x = D * i / 10.0;
            line << at(x, static_cast<float>(E + F * x + G * x * x));
        }
    }
    line << p2;
    cv.Polyline(line);
}

// Draws the axis names and the floor names beside the view. A canvas from SetCanvases comes before
// the paint box, and a ruler that has neither is skipped.
void TViewFrameForm::DrawRulers() {
    kv::TCanvas* horz = fHorzCanvas                   ? fHorzCanvas
                        : fWidgets.pbHorzFrame ? &fWidgets.pbHorzFrame->Canvas()
                                                      : nullptr;
    kv::TCanvas* vert = fVertCanvas                   ? fVertCanvas
                        : fWidgets.pbVertFrame ? &fWidgets.pbVertFrame->Canvas()
                                                      : nullptr;
    // Done even without a loaded frame, so that names of an earlier frame do not stay on the
    // rulers.
    for (kv::TCanvas* cv : {horz, vert}) {
        if (!cv) continue;
        cv->Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv->FillRect(0, 0, cv->Width(), cv->Height());
    }
    if (fLoaded) {
        // The position of the view within its parent is added to the labels, so that they keep in
        // line with the axes and floors when the view is moved.
        const int left = fWidgets.TheViewFrame ? fWidgets.TheViewFrame->x() : 0;
        const int top = fWidgets.TheViewFrame ? fWidgets.TheViewFrame->y() : 0;
        const int rulerWidth = fWidgets.pbVertFrame ? fWidgets.pbVertFrame->width() : 0;
        for (kv::TCanvas* cv : {horz, vert}) {
            if (!cv) continue;
            cv->Font = kv::TFont{};
            cv->SetFontSize(kFontPoints);
            cv->Font.Color = kv::clWhite;
            cv->Brush = kv::TBrush{kv::clBlack, kv::bsSolid};
        }
        auto label = [](kv::TCanvas& cv, int x, int y, const QString& t) { cv.TextOut(x, y, t); };
        if (horz)
            for (int i = 0; i <= LastPos(); ++i) {
                const QString& name = JikuKaiName[static_cast<std::size_t>(bFrameY ? kYAxisNameBase + i : i)];
                // Axes named "-" or "*" get no label, though their place in the span layout
                // remains.
                if (name == QLatin1String("-") || name == QLatin1String("*")) continue;
                label(*horz,
                      rulerWidth + ViewOrgSpan[static_cast<std::size_t>(i)] + left -
                          horz->TextWidth(name) / 2,
                      4, name);
            }
        if (vert)
            for (int k = 0; k <= TopFloor(); ++k) {
                // Must choose the same set of floor lines as DrawStoreyTexts, or the names would
                // stand off the heights written between them.
                const int y = RsltCont > 0 ? ViewOrgKai[static_cast<std::size_t>(k)]
                                           : ViewOrgKaiR[static_cast<std::size_t>(k)];
                label(*vert, 2, y + top - CharH / 2,
                      JikuKaiName[static_cast<std::size_t>(kFloorNameBase + k)]);
            }
    }
    // A repaint is requested only for rulers drawn on their own paint box.
    if (!fHorzCanvas && fWidgets.pbHorzFrame) fWidgets.pbHorzFrame->update();
    if (!fVertCanvas && fWidgets.pbVertFrame) fWidgets.pbVertFrame->update();
}

} // namespace kvw2
