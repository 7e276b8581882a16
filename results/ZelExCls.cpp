/*
 * Shows the results of the ultimate-capacity calculation as an elevation of one frame, with a
 * dialog that picks the quantity, the state and the loading. SetData loads the frame and the
 * member records of the current loading, UpdateScaleFrame turns the model lengths into pixel
 * positions, and ReDrawFrame then paints braces, walls, girders, columns, supports and rulers from
 * them, so a redraw relies on both earlier steps. The click handlers change ViewModeEx or CurLoad,
 * clear the canvas and redraw. The drawing methods read result items from numbered arrays, where
 * the direction d, the state s and sometimes the loading shift the index, so a change in the
 * record layout touches many of them.
 */
#include "results/ZelExCls.h"
#include "model/Formats.h"

#include "common/CommandGuard.h"
#include "common/DebugLog.h"
#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UltimateMarks.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/PainterCanvas.h"
#include "ultimate/ExResults.h"
#include "ultimate/ExStage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv6 {

using kv::AlignTexts;
using kv::MovePoint;
using kv::RealToIntStr;

TZelExCls* ZelExCls = nullptr;

namespace {

// Ten times the centimetres per pixel of the zoom steps (mm per pixel).
constexpr std::array<float, 8> kExZoom{10.0f, 6.7f, 5.0f, 4.0f, 3.3f, 2.8f, 2.5f, 2.0f};

// Green is for storey drifts, for axial forces of columns and walls that have not failed, and for
// the pen the supports are drawn with.
constexpr kv::TColor kExGreen = kv::RGBColor(0, 128, 0);
// Red stands for yielded or failed: the round hinge mark and the texts that carry a step mark.
constexpr kv::TColor kExRed = kv::RGBColor(255, 0, 0);
constexpr kv::TColor kExGrey = kv::RGBColor(128, 128, 128);
constexpr kv::TColor kExLine = kv::RGBColor(192, 192, 192);

// Rank names of the frame members, braces and walls (rank items are
// indexes into them).
const std::array<const char*, 4> kFrameRanks{"FA", "FB", "FC", "FD"};
// Three names against four for members and walls, so rank item 3 gives an empty text for a brace.
const std::array<const char*, 3> kBraceRanks{"BA", "BB", "BC"};
const std::array<const char*, 4> kWallRanks{"WA", "WB", "WC", "WD"};

// The divisor is millimetres per pixel and must not be zero. Halves round away from zero: 3550 mm
// at 100 mm per pixel is 35.5 and gives 36.
int ExPx(double mm, float d) {
    return static_cast<int>(std::lround(mm / d));
}

// A null button counts as not checked, so State() would then answer 1.
bool Checked(const QRadioButton* r) {
    return r && r->isChecked();
}

// An item outside the table, such as the -1 of a member without a rank, gives an empty text
// instead of reading past the names.
template <size_t N> QString RankOf(const std::array<const char*, N>& names, int item) {
    return item >= 0 && item < static_cast<int>(N) ? QString::fromLatin1(names[size_t(item)]) : QString();
}

QString RankName(int item) {
    return RankOf(kFrameRanks, item);
}

QString BraceRankName(int item) {
    return RankOf(kBraceRanks, item);
}

QString WallRankName(int item) {
    return RankOf(kWallRanks, item);
}

// The point at horizontal distance dx from a along a-b.
QPoint AlongX(QPoint a, QPoint b, int dx) {
    // With a at (100, 400), b at (300, 380) and dx 50 the result is (150, 395). A negative dx
    // walks to the left, as the wall openings use from their right end; the result is not limited
    // to the stretch between a and b.
    const int x = a.x() + dx;
    // A vertical line has no slope to follow, so the height of a is kept and the division by zero
    // is avoided.
    if (b.x() == a.x()) return QPoint(x, a.y());
    return QPoint(x, a.y() + static_cast<int>(std::lround(static_cast<double>(b.y() - a.y()) * dx / (b.x() - a.x()))));
}

// The point at vertical distance dy above a along a-b.
QPoint AlongY(QPoint a, QPoint b, int dy) {
    // Screen y grows downwards, so going up subtracts. With a at (100, 400), b at (110, 300) and
    // dy 20 the result is (102, 380); a negative dy goes down from a, as for the upper edge of a
    // wall opening.
    const int y = a.y() - dy;
    if (b.y() == a.y()) return QPoint(a.x(), y);
    return QPoint(a.x() + static_cast<int>(std::lround(static_cast<double>(b.x() - a.x()) * dy / (a.y() - b.y()))), y);
}

// The width in the format only pads, and trimming removes that padding: "%8.1f" of 9.5 comes out
// as "9.5".
QString Fixed(const char* format, float v) {
    return QString::asprintf(format, static_cast<double>(v)).trimmed();
}

QString StepMark(int step) {
    QString s;
    return NoToStr(step, s);
}

// Null for an index outside the list, which covers -1 and the emptied list after a failed read in
// ReadMembers. The pointer goes straight into the vector, so it must not be kept across a new read
// of the records.
WorkForBeamEx* GirderEx(int m) {
    return m >= 0 && m < static_cast<int>(WorkBeamEx.size()) ? &WorkBeamEx[size_t(m)] : nullptr;
}

// Same rule as GirderEx: null means there is no record to draw, and callers have to test for it.
WorkForColEx* ColumnEx(int m) {
    return m >= 0 && m < static_cast<int>(WorkColEx.size()) ? &WorkColEx[size_t(m)] : nullptr;
}

// Gives an empty name for an index outside the list, so a member without a section name draws no
// label.
QString SectionName(int index) {
    return index >= 0 && index < WallName.size() ? WallName[index] : QString();
}

} // namespace

// Builds the controls in code and connects them last. The choices set on the way are mode 0, the
// capacity state, the positive loading and the smallest curve scale.
TZelExCls::TZelExCls(QWidget* parent) : QDialog(parent) {
    setObjectName("ZelExCls");
    setWindowTitle(QStringLiteral("保有耐力計算の結果"));
    auto* layout = new QVBoxLayout(this);
    auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title, this);
        g->setLayout(new QVBoxLayout);
        layout->addWidget(g);
        return g;
    };
    // The button's parent is the group box. Qt makes radio buttons with the same parent exclusive,
    // which is why mode, state and loading can each hold their own choice.
    auto radio = [](QGroupBox* g, const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, g);
        r->setObjectName(name);
        g->layout()->addWidget(r);
        return r;
    };
    QGroupBox* modes = group(QStringLiteral("表示内容"));
    RadModeGen = radio(modes, "RadModeGen", QStringLiteral("なし"));
    RadModeMu = radio(modes, "RadModeMu", QStringLiteral("終局曲げ耐力"));
    RadModeQu = radio(modes, "RadModeQu", QStringLiteral("終局せん断・軸耐力"));
    RadModeCrack = radio(modes, "RadModeCrack", QStringLiteral("ひび割れ耐力"));
    RadModeRank = radio(modes, "RadModeRank", QStringLiteral("部材種別"));
    RadModeM = radio(modes, "RadModeM", QStringLiteral("曲げモーメント"));
    RadModeQN = radio(modes, "RadModeQN", QStringLiteral("せん断力・軸力"));
    RadModeMec = radio(modes, "RadModeMec", QStringLiteral("崩壊状態"));
    RadModeGen->setChecked(true);
    ChkCurve = new QCheckBox(QStringLiteral("曲げ応力線の表示"), modes);
    ChkCurve->setObjectName("ChkCurve");
    modes->layout()->addWidget(ChkCurve);
    modes->layout()->addWidget(new QLabel(QStringLiteral("表示スケール"), modes));
    CboCurve = new QComboBox(modes);
    CboCurve->setObjectName("CboCurve");
    // The position in this list is the index into kFactor in DrawMomentLine (1, 2 and 4 times), so
    // the two orders have to change together.
    CboCurve->addItems({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")});
    CboCurve->setCurrentIndex(0);
    modes->layout()->addWidget(CboCurve);

    QGroupBox* states = group(QString());
    RadStrStat0 = radio(states, "RadStrStat0", QStringLiteral("保有耐力時"));
    RadStrStat1 = radio(states, "RadStrStat1", QStringLiteral("Ds 算定時"));
    RadStrStat0->setChecked(true);
    QGroupBox* loads = group(QString());
    RadLoadStat0 = radio(loads, "RadLoadStat0", QStringLiteral("正加力時"));
    RadLoadStat1 = radio(loads, "RadLoadStat1", QStringLiteral("負加力時"));
    RadLoadStat0->setChecked(true);

    QGroupBox* links = group(QStringLiteral("せん断力と層間変形角"));
    links->layout()->addWidget(new QLabel(QStringLiteral("の相関関係"), links));
    auto link = [](QGroupBox* g, const char* name, const QString& caption) {
        auto* l = new QLabel(caption, g);
        l->setObjectName(name);
        g->layout()->addWidget(l);
        return l;
    };
    LabelGraphQD = link(links, "LabelGraphQD", QStringLiteral("画面上に表示"));
    LabelTxtQD = link(links, "LabelTxtQD", QStringLiteral("テクストファイルに出力"));
    LabelXmlQD = link(links, "LabelXmlQD", QStringLiteral("XML ファイルに出力"));
    QGroupBox* steps = group(QStringLiteral("各ステップごとの状態"));
    LabelOutStep = link(steps, "LabelOutStep", QStringLiteral("応力の表示"));
    layout->addStretch(1);

    // The position in this array becomes ViewModeEx. Legend, SetStat and the switches of the
    // drawing methods use the same numbers 0 to 7, so a new mode belongs at the end or needs
    // changes in all of them.
    const std::array<QRadioButton*, 8> modeRadios{RadModeGen, RadModeMu, RadModeQu, RadModeCrack,
                                                  RadModeRank, RadModeM, RadModeQN, RadModeMec};
    // clicked and activated are emitted for user actions, not for setChecked or setCurrentIndex.
    // Code that sets a control itself therefore has to bring about the redraw as well.
    for (int m = 0; m < 8; ++m)
        connect(modeRadios[size_t(m)], &QRadioButton::clicked, this,
                kv::Guarded("RadModeClick", [this, m] { RadModeClick(m); }));
    for (QRadioButton* r : {RadStrStat0, RadStrStat1})
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadStrStatClick", [this] { RadStrStatClick(); }));
    for (QRadioButton* r : {RadLoadStat0, RadLoadStat1})
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadLoadStatClick", [this] { RadLoadStatClick(); }));
    connect(ChkCurve, &QCheckBox::clicked, this, kv::Guarded("ChkCurveClick", [this] { ChkCurveClick(); }));
    connect(CboCurve, &QComboBox::activated, this, kv::Guarded("CboCurveClick", [this] { CboCurveClick(); }));
    kv::dlg::MakeLink(LabelOutStep, kv::Guarded("LabelOutStepClick", [this] { LabelOutStepClick(); }));
    kv::dlg::MakeLink(LabelGraphQD, kv::Guarded("LabelGraphQDClick", [this] { LabelGraphQDClick(); }));
    kv::dlg::MakeLink(LabelTxtQD, kv::Guarded("LabelTxtQDClick", [this] { LabelTxtQDClick(); }));
    kv::dlg::MakeLink(LabelXmlQD, kv::Guarded("LabelXmlQDClick", [this] { LabelXmlQDClick(); }));
}

// Defined here, where QImage and TPainterCanvas are complete types, because destroying the smart
// pointers that own the scratch image and canvas needs them.
TZelExCls::~TZelExCls() = default;

// Picks the drawing target: the override first, then the paint box of the view, and without either
// a 1 by 1 scratch image. The last lets text sizes be measured before there is a view.
kv::TCanvas& TZelExCls::Canvas() {
    if (FCanvasOverride) return *FCanvasOverride;
    if (TheViewEx) return TheViewEx->Canvas();
    if (!FScratch) {
        // The canvas is given a plain pointer to the image, so the image has to be made first and
        // must outlive the canvas.
        FScratchImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        FScratch = std::make_unique<kv::TPainterCanvas>(FScratchImage.get());
    }
    return *FScratch;
}

// ---------------------------------------------------------------- state

int TZelExCls::State() const {
    // 0 is the state at the ultimate capacity, 1 the state in which Ds is determined. The rank
    // mode 4 forces 1 even while RadStrStat0 is checked, since its choice does not apply there.
    // The result is used as a factor in the record indexes, so it must stay 0 or 1.
    return ViewModeEx == 4 || !Checked(RadStrStat0) ? 1 : 0;
}

// The condition 1 limits the calculation to X and 2 to Y; other values compute both. With the
// condition 1 a Y frame (nStrStat 1) gives false.
bool TZelExCls::DirectionComputed() const {
    const int only = AddCond[kAddDirs];
    return !((only == 1 && nStrStat == 1) || (only == 2 && nStrStat == 0));
}

// The state prefix is used by modes 5 to 7 and the steel choice by mode 4; the other modes ignore
// both arguments. Mode 0 and unknown numbers give an empty text, which clears the status line.
QString TZelExCls::Legend(int mode, bool capacity, bool steel) {
    const QString p = capacity ? QStringLiteral("保有耐力時") : QStringLiteral("最終崩壊時");
    switch (mode) {
    case 1:
        return QStringLiteral("柱･梁･耐震壁の終局曲げ耐力(kN･m). 末尾に * があるのは直接入力値");
    case 2:
        return QStringLiteral("柱･梁･耐震壁のせん断耐力, 柱･プレースの軸耐力, 支点の浮上り耐力・圧縮耐力(kN). "
                              "末尾に * があるのは直接入力値");
    case 3:
        return QStringLiteral("柱･梁･耐震壁のひび割れ曲げ耐力(kN･m),  耐震壁のひび割れせん断耐力(kN)");
    case 4:
        if (!steel)
            return QStringLiteral("柱･梁･耐震壁の部材ランクと判定値. ( ) 内は梁を考慮した柱のランク. "
                                  "末尾に * のあるのは直接入力によるランク");
        return QStringLiteral("部材ランクと幅厚比 (Ｈ形鋼の場合はフランジ-ウェブ). ( ) 内は梁を考慮した柱のランク. ") +
               QStringLiteral("プレースの場合は有効細長比. 末尾に * のあるのは直接入力によるランク");
    case 5:
        return p + QStringLiteral("の曲げモーメント(kN･m). ● 降伏曲げ耐力を超過, □ ひび割れ曲げ耐力を超過");
    case 6:
        return p + QStringLiteral("のせん断力・軸力(kN). 降伏部材は赤字で表示. △ ひび割れせん断耐力を超過") +
               QStringLiteral(". ▲ ひび割れ引張耐力を超過. < >内は塑性化したステップ番号");
    case 7:
        return p + QStringLiteral("の状態. ● 降伏曲げ耐力を超過, □ ひび割れ曲げ耐力を超過") +
               QStringLiteral(". × せん断または軸破壊. < >内は塑性化したステップ番号");
    default:
        return QString();
    }
}

// The callback may be unset, in which case nothing is shown. nOptA equal to 0 selects the steel
// wording.
void TZelExCls::ShowLegend() {
    if (ShowStatus) ShowStatus(Legend(ViewModeEx, Checked(RadStrStat0), nOptA == 0));
}

// Brings the enabled state of the controls in line with the frame, zoom, mode and checkbox, then
// refreshes the legend. The buttons and the list from outside may be null and are tested; the
// dialog's own controls exist from the constructor on.
void TZelExCls::SetStat() {
    if (SBBefore) SBBefore->setEnabled(CurFrame != 0);
    // Without a frame list the last frame is unknown, so the button stays enabled.
    if (SBNext) SBNext->setEnabled(!CboTarget || CurFrame != CboTarget->count() - 1);
    // A page without results (its paint box hidden) offers no zoom and no
    // links.
    const bool shown = !HasNoResults();
    // 7 is the last index of kExZoom with the fewest millimetres per pixel, 0 the coarsest step.
    if (SBZoomIn) SBZoomIn->setEnabled(shown && ZoomNum != 7);
    if (SBZoomOut) SBZoomOut->setEnabled(shown && ZoomNum != 0);
    const bool mode5 = ViewModeEx == 5;
    ChkCurve->setEnabled(mode5);
    // The scale matters just while the moment line is drawn, which takes both mode 5 and the
    // checkbox.
    CboCurve->setEnabled(mode5 && ChkCurve->isChecked());
    // These modes draw items that exist for both states. Strengths do not depend on the state, and
    // for the ranks State() fixes it.
    const bool stress = ViewModeEx >= 5 && ViewModeEx <= 7;
    RadStrStat0->setEnabled(stress);
    RadStrStat1->setEnabled(stress);
    // Calculation method 3 offers no step results; ReDrawFrame leaves out the storey results for
    // the same method.
    const bool steps = shown && AddCond[kAddMethod] < 3;
    for (QLabel* l : {LabelGraphQD, LabelTxtQD, LabelXmlQD, LabelOutStep}) l->setEnabled(steps);
    ShowLegend();
}

// Returns true when the loading was not computed, after warning the user, so true tells the caller
// to stop. The condition 1 means positive loading alone and 2 negative alone: CurLoad 1 with
// condition 1 warns.
bool TZelExCls::CheckLoadDir() {
    const int sign = AddCond[nStrStat == 1 ? kAddSignsY : kAddSignsX];
    if ((CurLoad == 0 && sign == 2) || (CurLoad == 1 && sign == 1)) {
        kv::ShowWarning(QStringLiteral("この荷重方向に関する計算指定がありません"));
        return true;
    }
    return false;
}

// One target is cleared, in this order of preference: the callback, the override canvas, the view.
// The override is filled to FViewWidth by FViewHeight, so UpdateScaleFrame has to have set these
// sizes before.
void TZelExCls::TheClear() {
    if (OnClear) {
        OnClear();
    } else if (FCanvasOverride) {
        FCanvasOverride->Brush = kv::TBrush{};
        FCanvasOverride->FillRect(0, 0, FViewWidth, FViewHeight);
    } else if (TheViewEx) {
        TheViewEx->Clear();
    }
}

// The frame comes first, then its member records, then the list selection. No scaling or drawing
// is called from here, so a caller has to follow with UpdateScaleFrame and a redraw.
void TZelExCls::SetData() {
    // CurFrame is limited to the entries present, which requires ViewFrameIndex to hold at least
    // one.
    const int entry = std::clamp(CurFrame, 0, static_cast<int>(ViewFrameIndex.size()) - 1);
    LoadFrame(ViewFrameIndex[size_t(entry)]);
    ReadMembers();
    if (CboTarget && CurFrame < CboTarget->count()) CboTarget->setCurrentIndex(CurFrame);
}

void TZelExCls::ReadMembers() {
    // A missing or short member file: the I/O message names it, and the page
    // stays with the frame drawn without member records.
    const TIOResult result = TIOResult::Of([this] { ReadWorkEx(CurLoad == 1); });
    if (result.Ok()) return;
    // With both lists empty GirderEx and ColumnEx return null and the drawing methods return
    // early, so records read in part are not drawn as if they were complete.
    WorkBeamEx.clear();
    WorkColEx.clear();
    kv::ReportFailure("ReadWorkEx", result);
}

// Fills the text cell size, the zoom, the canvas size and the pixel positions ViewFrame (nodes),
// ViewOrgSpan (axes) and ViewOrgKai (floors) that the drawing methods read. It has to run again
// after a new frame or a changed ZoomNum.
void TZelExCls::UpdateScaleFrame() {
    kv::TCanvas& cv = Canvas();
    // The text cell is measured in the default font because ReDrawFrame sets that same font before
    // drawing; a different font here would shift the offsets built from CharW and CharH.
    cv.Font = kv::TFont{};
    CharH = cv.TextHeight(QStringLiteral("0"));
    CharW = cv.TextWidth(QStringLiteral("0"));
    ZoomNum = std::clamp(ZoomNum, 0, 7);
    // The zoom value is a single-precision constant times 10, kept as Single.
    CmPerPix = static_cast<float>(static_cast<long double>(kExZoom[size_t(ZoomNum)]) * 10.0L);
    // From here on s is millimetres per pixel in spite of the member's name: zoom step 0 gives
    // 10.0 × 10 = 100 and step 7 gives 2.0 × 10 = 20.
    const float s = CmPerPix;
    const int last = LastPosition();
    const int top = LastAxis(2);

    // The extremes start at 0, so xmin is never positive and -xmin is the extra room needed left
    // of the origin. The minimum looks at position 0 alone, the maximum at every node.
    double xmax = 0, xmin = 0, H = 0, lift = 0;
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= top; ++j) xmax = std::max<double>(xmax, FrameData[i][j][kFramePos]);
    for (int j = 0; j <= top && last >= 0; ++j) xmin = std::min<double>(xmin, FrameData[0][j][kFramePos]);
    // Adds up the storey heights from 1; index 0 belongs to the base and has no height of its own.
    for (int k = 1; k <= top; ++k) H += SpanLen[2][k];
    for (int i = 0; i <= last && top >= 0; ++i) lift = std::max<double>(lift, FrameData[i][top][kFrameLevel]);
    // The highest raised roof node and half the depth at the base come on top, since the pixel
    // positions follow girder centre lines while storey heights run between girder tops.
    H += lift + KaiLevel[0] / 2.0;

    // 100 pixels are kept free on either side for the texts. With xmax 18000, xmin -500 and 50 mm
    // per pixel the width is 360 + 10 + 200 = 570.
    FViewWidth = ExPx(xmax, s) + ExPx(-xmin, s) + 200;
    FViewHeight = ExPx(H, s) + 100;
    if (TheViewEx && !FCanvasOverride) TheViewEx->SetSize(FViewWidth, FViewHeight);

    ViewOriginX = ExPx(-xmin, s) + 100;
    // Frames in Y take their spans from the second list, frames in X from the first.
    const auto& spans = SpanLen[nStrStat == 1 ? 1 : 0];
    int x = ViewOriginX;
    for (int i = 0; i <= last; ++i) {
        // The axis positions add up spans rounded one by one, while the nodes round their whole
        // distance from the origin. An axis name may therefore stand a pixel or so beside its node
        // at coarse zoom steps.
        if (i >= 1) x += ExPx(spans[size_t(i)], s);
        ViewOrgSpan[size_t(i)] = static_cast<int16_t>(x);
        for (int j = 0; j <= top; ++j)
            ViewFrame[size_t(i)][size_t(j)].setX(ExPx(FrameData[i][j][kFramePos], s) + ViewOriginX);
    }
    // The lowest floor line sits 50 pixels above the lower edge, which leaves room for the support
    // texts; higher floors have smaller y values.
    ViewOriginY = FViewHeight - 50;
    int y = ViewOriginY;
    for (int k = 0; k <= top; ++k) {
        // The step between two girder centre lines: 3500 mm of storey height with girders 600 mm
        // deep below and 500 mm above gives 3500 + 300 - 250 = 3550 mm, or 71 pixels at 50 mm per
        // pixel.
        if (k >= 1) y -= ExPx(SpanLen[2][size_t(k)] + KaiLevel[size_t(k - 1)] / 2.0 - KaiLevel[size_t(k)] / 2.0, s);
        ViewOrgKai[size_t(k)] = static_cast<int16_t>(y);
        for (int i = 0; i <= last; ++i) {
            // A node's own level offset lifts it above the floor line (a negative one lowers it),
            // so girders and columns may slope or differ in length while ViewOrgKai keeps the
            // plain floor line.
            const int lev = FrameData[i][k][kFrameLevel];
            ViewFrame[size_t(i)][size_t(k)].setY(lev != 0 ? y - ExPx(lev, s) : y);
        }
    }
}

// ---------------------------------------------------------------- handlers

void TZelExCls::UpdateView() {
    // Controls and legend are updated first, so they already match the mode when the frame is
    // painted.
    SetStat();
    TheClear();
    ReDrawFrame();
}

void TZelExCls::RadModeClick(int mode) {
    // Limited to the numbers the switches know, as ViewModeEx also drives State and Legend.
    ViewModeEx = std::clamp(mode, 0, 7);
    UpdateView();
}

void TZelExCls::RadStrStatClick() {
    // The legend names the state shown.
    ShowLegend();
    TheClear();
    ReDrawFrame();
}

void TZelExCls::CboCurveClick() {
    TheClear();
    ReDrawFrame();
}

void TZelExCls::ChkCurveClick() {
    // SetStat has to see the new checkbox state, because the scale list is enabled or disabled
    // with it.
    SetStat();
    TheClear();
    ReDrawFrame();
}

void TZelExCls::RadLoadStatClick() {
    // The member lists hold the records of one loading at a time, so they are read again before
    // the redraw; otherwise the new signs and indexes would be applied to the old loading's
    // values.
    CurLoad = Checked(RadLoadStat0) ? 0 : 1;
    ReadMembers();
    TheClear();
    ReDrawFrame();
}

// ---------------------------------------------------------------- drawing

void TZelExCls::Text(int x, int y, const QString& text, kv::TColor color) {
    // Writes one line at (x, y). While FPlacing is on, the position is a wish: the placer answers
    // with the rectangle to use, so texts drawn earlier influence the later ones. Empty texts take
    // up no place.
    kv::TCanvas& cv = Canvas();
    cv.Font.Color = color;
    if (FPlacing && !text.isEmpty()) {
        const QRect r = FPlacer.Place(QRect(x, y, cv.TextWidth(text), cv.TextHeight(text)));
        x = r.x();
        y = r.y();
    }
    cv.TextOut(x, y, text);
}

void TZelExCls::TextBlock(const std::vector<QStringList>& variants, int step,
                          const std::function<std::vector<QPoint>(int w, int h)>& corners) {
    // Writes one block of lines in black. While placing, it tries the variants in their given
    // order and for each the corners in order; the first free spot wins. If none is free, the
    // first variant goes to its first corner by way of Place, so the values are still shown.
    if (variants.empty() || variants.front().isEmpty()) return;
    kv::TCanvas& cv = Canvas();
    cv.Font.Color = kv::clBlack;
    // A block is as wide as its widest line. Its height counts the steps between lines plus one
    // text height: two lines with a text height of 12 and a step of 16 take 28 pixels.
    const auto size = [&](const QStringList& lines) {
        int w = 0;
        for (const QString& l : lines) w = std::max(w, cv.TextWidth(l));
        return QSize(w, step * (static_cast<int>(lines.size()) - 1) + CharH);
    };
    const auto write = [&](const QStringList& lines, QPoint at) {
        for (int k = 0; k < lines.size(); ++k) cv.TextOut(at.x(), at.y() + k * step, lines[k]);
    };
    if (FPlacing) {
        for (const QStringList& lines : variants) {
            const QSize s = size(lines);
            // The corners are asked again for each variant, because centred or right-aligned
            // positions depend on its width and height.
            for (const QPoint& c : corners(s.width(), s.height()))
                if (FPlacer.Free(QRect(c, s))) {
                    write(lines, FPlacer.Place(QRect(c, s)).topLeft());
                    return;
                }
        }
    }
    const QSize s = size(variants.front());
    const std::vector<QPoint> first = corners(s.width(), s.height());
    if (first.empty()) return;
    const QPoint at = FPlacing ? FPlacer.Place(QRect(first.front(), s)).topLeft() : first.front();
    write(variants.front(), at);
}

// Turns centimetres into pixels through millimetres. 30 cm at 100 mm per pixel gives 3; 4 cm would
// round to 0, and then 3 pixels are used so that the mark still stands clear of the node.
int TZelExCls::SetBackPx(float cm) const {
    const int px = static_cast<int>(std::lround(cm * 10.0f / CmPerPix));
    return px < 1 ? 3 : px;
}

// State 2 draws a red disc (yield moment exceeded), state 1 a white square (cracking moment
// exceeded), other values nothing. Pen and brush are put back, so the caller can go on with its
// own settings.
void TZelExCls::Mark(QPoint at, int state) {
    kv::TCanvas& cv = Canvas();
    const kv::TPen pen = cv.Pen;
    const kv::TBrush brush = cv.Brush;
    constexpr int r = 3;
    if (state == 2) {
        cv.Pen = kv::TPen{kExRed, 1};
        cv.Brush = kv::TBrush{kExRed, kv::bsSolid};
        cv.Ellipse(at.x() - r, at.y() - r, at.x() + r + 1, at.y() + r + 1);
    } else if (state == 1) {
        cv.Pen = kv::TPen{kv::clBlack, 1};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.Rectangle(at.x() - r, at.y() - r, at.x() + r + 1, at.y() + r + 1);
    }
    cv.Pen = pen;
    cv.Brush = brush;
}

// Draws the line from a over the two end offsets to b. The offsets stand at right angles to the
// member and are 0.04 × scale × moment long: 500 kN･m at the middle scale gives 0.04 × 2 × 500 =
// 40 pixels.
void TZelExCls::DrawMomentLine(QPoint a, QPoint b, float ma, float mb) {
    if (!ChkCurve->isChecked()) return;
    constexpr std::array<float, 3> kFactor{1.0f, 2.0f, 4.0f};
    const float f = kFactor[size_t(std::clamp(CboCurve->currentIndex(), 0, 2))];
    double theta = 0;
    if (a.y() == b.y())
        theta = 0;
    else if (a.x() == b.x())
        theta = M_PI / 2;
    else
        theta = std::atan(static_cast<double>(a.y() - b.y()) / static_cast<double>(b.x() - a.x()));
    auto len = [f](float m) { return static_cast<double>(std::lround(0.04f * f * m)); };
    const double sa = std::sin(theta), ca = std::cos(theta);
    QPolygon line;
    // The two ends are offset to opposite sides for equal signs. On a level girder a positive ma
    // goes up at a and a positive mb goes down at b; on an upright column it is left at the foot
    // and right at the head.
    line << a << QPoint(static_cast<int>(std::lround(a.x() - len(ma) * sa)), static_cast<int>(std::lround(a.y() - len(ma) * ca)))
         << QPoint(static_cast<int>(std::lround(b.x() + len(mb) * sa)), static_cast<int>(std::lround(b.y() + len(mb) * ca)))
         << b;
    kv::TCanvas& cv = Canvas();
    const kv::TPen pen = cv.Pen;
    cv.Pen = kv::TPen{kExLine, 1};
    cv.Polyline(line);
    cv.Pen = pen;
}

void TZelExCls::DrawStoryResults(int state) {
    const int top = LastAxis(2);
    const int d = nStrStat == 1 ? 1 : 0;
    // The results of the negative loading are turned round by this sign, and the arrow before the
    // shear force carries the direction instead.
    const float sign = CurLoad == 0 ? 1.0f : -1.0f;
    kv::TCanvas& cv = Canvas();
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    const QString arrow = CurLoad == 0 ? QStringLiteral("→ ") : QStringLiteral("← ");
    // Starts one level above the base of the calculation, and at 1 or higher because level k reads
    // the record k - 1.
    const int first = std::max<int>(nExStep + 1, 1);
    for (int k = first; k <= top && k <= kMaxFloor; ++k) {
        const auto& e = RsltEx[size_t(k - 1)][size_t(d)][size_t(CurLoad)];
        // Element 22 + 3 state is the displacement of the level (cm); the
        // story drift is its difference from the level below (the lowest
        // loaded story: the displacement itself).
        float drift = e[size_t(22 + 3 * state)];
        // Displacements of 2.4 cm at this level and 1.5 cm at the one below leave 0.9 cm, written
        // as 9.0 mm after the factor 10.
        if (k > first) drift -= RsltEx[size_t(k - 2)][size_t(d)][size_t(CurLoad)][size_t(22 + 3 * state)];
        const int y = ViewOrgKai[size_t(k)];
        Text(25, y - CharH, arrow + RealToIntStr(e[size_t(31 + state)] * sign), kv::clBlue);
        Text(25, y + 2, Fixed("%6.1f", drift * sign * 10.0f), kExGreen);
        // Element 27 + state: the reciprocal drift angle of the story.
        Text(25, y + CharH + 2, QStringLiteral("1/") + QString::number(DriftDenominator(e[size_t(27 + state)])), kExGreen);
    }
}

// Draws the girder that starts at node (i, j): its line first, then hinges or marks, then the
// texts of the mode. The early returns are placed so that a girder outside the calculation still
// shows its line in most cases.
void TZelExCls::DrawBeamEx(int i, int j) {
    const FrameNode& n = FrameData[i][j];
    if (n[kFrameCanti] != 0) return;
    WorkForBeamEx* g = GirderEx(n[kFrameBeam]);
    if (!g) return;
    const auto& D = g->Data;
    const auto& R = g->Rslt;
    const int mode = ViewModeEx;
    // Here the result modes leave out the line as well; mode 0 still draws the girder.
    if (mode >= 1 && AddCond[kAddMethod] == 0 && D[51] == -1) return;
    const int e = std::clamp<int>(i + n[kFrameBeamLen], 0, LastPosition());
    const QPoint a = ViewFrame[size_t(i)][size_t(j)];
    const QPoint b = ViewFrame[size_t(e)][size_t(j)];
    kv::TCanvas& cv = Canvas();
    cv.Pen = kv::TPen{kv::ToTColor(BeamColor), 1};
    cv.Brush.Style = kv::bsClear;
    cv.MoveTo(a.x(), a.y());
    cv.LineTo(b.x(), b.y());

    // These three tests leave the bare line for girders at or below the base of the calculation.
    // With nExStep 2, basement choice 1 stops at levels 0 and 1, while choice 2 also stops at
    // level 2, and so does method 3.
    if (AddCond[kAddMethod] == 3 && j <= nExStep) return;
    if (AddCond[kAddBasement] == 1 && j < nExStep) return;
    if (AddCond[kAddBasement] == 2 && j <= nExStep && nExStep > 0) return;
    if (mode >= 1 && D[14] == 1) return;
    const bool computed = DirectionComputed();
    const int s = State();

    // Set-back ends.
    QPoint pa = a, pb = b;
    {
        // The points stand back from the nodes by the distance for each end, each moved towards
        // the other end. The marks and the moment line use them; the girder line itself runs from
        // node to node.
        int x = 0, y = 0;
        MovePoint(a.x(), a.y(), b.x(), b.y(), SetBackPx(GetBeamExStrength(D[0], R[45], R[47], R[15])), x, y);
        pa = QPoint(x, y);
        MovePoint(b.x(), b.y(), a.x(), a.y(), SetBackPx(GetBeamExStrength(D[0], R[46], R[48], R[16])), x, y);
        pb = QPoint(x, y);
    }
    // Modes up to 3 show the hinges of the model, which do not depend on the loading. The others
    // show how far the ends have gone: items 43 and 44 in state 0, 63 and 64 in state 1.
    if (mode <= 3 || !computed) {
        DrawHinge(cv, a.x(), a.y(), b.x(), b.y(), D[21], D[22], 0, 3, 0);
    } else {
        Mark(pa, D[size_t(43 + 20 * s)]);
        Mark(pb, D[size_t(44 + 20 * s)]);
    }
    cv.Brush.Style = kv::bsClear;
    const int mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    // The asterisk is the legend's sign for strengths entered directly.
    const QString star = D[18] >= 1 ? QStringLiteral("*") : QString();
    // Places two texts at each end, above and below the line. The pairs are aligned before the
    // widths are measured, because the texts at the right end are set back by their final width.
    auto ends = [&](QString la, QString lb, QString ra, QString rb) {
        int len = 0;
        AlignTexts(la, lb, len);
        AlignTexts(ra, rb, len);
        Text(a.x() + CharW, a.y() - CharH - 4, la);
        Text(a.x() + CharW, a.y() + 4, lb);
        Text(b.x() - CharW - cv.TextWidth(ra), b.y() - CharH - 4, ra);
        Text(b.x() - CharW - cv.TextWidth(rb), b.y() + 4, rb);
    };
    if (mode == 0 || !computed) {
        Text(mx - CharW, my - CharH - 4, SectionName(n[kFrameBeamName]));
        return;
    }
    // Girder values take the opposite sign to those of columns and walls, where the positive
    // loading has +1.
    const float sigma = CurLoad == 0 ? -1.0f : 1.0f;
    switch (mode) {
    case 1:
        ends(RealToIntStr(R[51]) + star, RealToIntStr(R[52]) + star, RealToIntStr(R[53]) + star,
             RealToIntStr(R[54]) + star);
        break;
    case 2:
        Text(mx - 2 * CharW, my + 4, RealToIntStr(R[55]) + star);
        break;
    case 3:
        // Cracking moments are left out for steel girders and for strengths entered directly. The
        // order is the same as for the ultimate moments: left top, left bottom, right top, right
        // bottom.
        if (D[0] != 1 && D[18] == 0)
            ends(RealToIntStr(R[74]), RealToIntStr(R[75]), RealToIntStr(R[76]), RealToIntStr(R[77]));
        break;
    case 4: {
        // The rank has an asterisk item of its own, separate from the one for the strengths.
        Text(mx - CharW, my - CharH - 4, RankName(D[42]) + (D[19] >= 1 ? QStringLiteral("*") : QString()));
        if (D[0] == 1) {
            const QString v = Fixed("%8.1f", R[49]) + QStringLiteral("-") + Fixed("%8.1f", R[50]);
            Text(mx - cv.TextWidth(v) / 2, my + 4, v);
        } else if (D[0] == 0) {
            // Below the girder, with the criteria's names where they fit,
            // else the values alone (in the same order).
            const QString t = Fixed("%6.3f", R[50]);
            // Ratios above 10 are cut to a fixed 9.999 so that the text keeps its width.
            const QString q = R[102] > 10.0f ? QStringLiteral(" 9.999") : Fixed("%6.3f", R[102]);
            // A girder over columns that is too short for the named lines
            // beside the columns' blocks (they take over half of it) shows
            // the values alone.
            const QStringList named{t + QStringLiteral(":τu/Ｆc"), q + QStringLiteral(": Qu'/Qm")}, bare{t, q};
            const int width = std::max(cv.TextWidth(named[0]), cv.TextWidth(named[1]));
            const bool columns = j >= 1 && (FrameData[i][j - 1][kFrameColumn] != -1 ||
                                            FrameData[size_t(e)][j - 1][kFrameColumn] != -1);
            const bool roomy = !columns || 2 * width <= std::abs(b.x() - a.x());
            TextBlock(roomy ? std::vector<QStringList>{named, bare} : std::vector<QStringList>{bare, named}, CharH + 4,
                      [&](int w, int) {
                          // Named lines start where they always did; values
                          // alone stand centred, clear of both columns.
                          if (roomy)
                              return std::vector<QPoint>{{mx - 6 * CharW, my + 4}, {mx - w / 2, my + 4}};
                          return std::vector<QPoint>{{mx - w / 2, my + 4}, {mx - w / 2 + CharW, my + 4},
                                                     {mx - w / 2 - CharW, my + 4}};
                      });
        }
        break;
    }
    case 5: {
        // The result items of the second state lie 34 further on: 56 and 57 in state 0, 90 and 91
        // in state 1.
        const float ml = R[size_t(56 + 34 * s)], mr = R[size_t(57 + 34 * s)];
        Text(a.x() + CharW, a.y() + 4, RealToIntStr(sigma * ml));
        const QString t = RealToIntStr(sigma * mr);
        Text(b.x() - CharW - cv.TextWidth(t), b.y() - CharH - 4, t);
        // The line gets the moments as stored; sigma applies to the written numbers.
        DrawMomentLine(pa, pb, ml, mr);
        break;
    }
    case 6: {
        // Yield items lie 20 apart between the states (45 and 65), but the step numbers 7 apart
        // (72 and 79). The distances differ from group to group, so one cannot be derived from
        // another.
        const bool yielded = D[size_t(45 + 20 * s)] == 2;
        QString t = RealToIntStr(sigma * R[size_t(58 + 34 * s)]);
        if (yielded) t += StepMark(D[size_t(72 + 7 * s)]);
        Text(mx - cv.TextWidth(t) / 2, my - CharH - 4, t, yielded ? kExRed : kv::clBlack);
        break;
    }
    case 7:
        // Bending needs no text here, as the marks at the ends already show it; the cross is for
        // shear failure.
        if (D[size_t(45 + 20 * s)] == 2) {
            Text(mx - CharW, my - CharW, QStringLiteral("×"), kExRed);
            const QString t = QStringLiteral("せん断") + StepMark(D[size_t(72 + 7 * s)]);
            Text(mx - cv.TextWidth(t) / 2, my - CharW - CharH, t, kExRed);
        }
        break;
    default:
        break;
    }
}

// Draws the column that starts at node (i, j), which may run through several storeys, and hands
// its values to DrawColTexts. Nodes without a record draw nothing.
void TZelExCls::DrawColEx(int i, int j) {
    const FrameNode& n = FrameData[i][j];
    WorkForColEx* c = ColumnEx(n[kFrameColumn]);
    if (!c) return;
    const auto& D = c->Data;
    const auto& R = c->Rslt;
    const int mode = ViewModeEx;
    const int top = LastAxis(2);
    // A stored length of 0 counts as one storey, and the head is held at the top floor.
    const int h = std::clamp<int>(j + std::max<int>(n[kFrameColumnLen], 1), 0, top);
    const QPoint a = ViewFrame[size_t(i)][size_t(j)];
    const QPoint b = ViewFrame[size_t(i)][size_t(h)];
    kv::TCanvas& cv = Canvas();
    cv.Pen = kv::TPen{kv::ToTColor(BeamColor), 1};
    cv.Brush.Style = kv::bsClear;
    cv.MoveTo(a.x(), a.y());
    cv.LineTo(b.x(), b.y());

    if ((AddCond[kAddMethod] == 3 || AddCond[kAddBasement] >= 1) && j < nExStep) return;
    const int d = nStrStat == 1 ? 1 : 0;
    // Such a column takes no part in this direction. It still goes on in modes 2 and 6, because
    // its axial strength and force are shown there; DrawColTexts leaves out the shear.
    const bool idle = D[size_t(4 + d)] == 1;
    if (idle && (mode == 1 || mode == 3 || mode == 4 || mode == 5 || mode == 7)) return;
    const bool computed = DirectionComputed();
    const int s = State();
    QPoint pa = a, pb = b;
    {
        int x = 0, y = 0;
        // The foot is moved with the false flag and the head with true, each with its own three
        // result items; d picks the direction.
        MovePoint(a.x(), a.y(), b.x(), b.y(),
                  SetBackPx(GetColExStrength(D[0], j, false, R[size_t(53 + d)], R[size_t(57 + d)], R[size_t(12 + 2 * d)])),
                  x, y);
        pa = QPoint(x, y);
        MovePoint(b.x(), b.y(), a.x(), a.y(),
                  SetBackPx(GetColExStrength(D[0], j, true, R[size_t(55 + d)], R[size_t(59 + d)], R[size_t(13 + 2 * d)])),
                  x, y);
        pb = QPoint(x, y);
    }
    if (!idle) {
        if (mode <= 3 || !computed) {
            DrawHinge(cv, a.x(), a.y(), b.x(), b.y(), D[size_t(8 + 4 * d)], D[size_t(9 + 4 * d)], 0, 3, 0);
        } else {
            // Two items per direction, 22 apart between the states: X in state 0 reads 38 and 39,
            // Y in state 1 reads 62 and 63.
            Mark(pa, D[size_t(38 + 22 * s + 2 * d)]);
            Mark(pb, D[size_t(39 + 22 * s + 2 * d)]);
        }
    }
    cv.Brush.Style = kv::bsClear;
    const int mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    if (mode == 0 || !computed) {
        Text(mx + 8, my - CharH / 2, SectionName(n[kFrameColumnName]));
        return;
    }
    DrawColTexts(*c, a, b, pa, pb, idle);
}

// The values of the column between a and b (set back to pa and pb) for
// ViewModeEx (idle: not in the frame direction's calculation).
void TZelExCls::DrawColTexts(const WorkForColEx& col, QPoint a, QPoint b, QPoint pa, QPoint pb, bool idle) {
    const auto& D = col.Data;
    const auto& R = col.Rslt;
    const int mode = ViewModeEx;
    const int d = nStrStat == 1 ? 1 : 0;
    const int s = State();
    kv::TCanvas& cv = Canvas();
    const int mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    const QString star = D[6] >= 1 ? QStringLiteral("*") : QString();
    // Foot and head values, the foot left of the line and the head right of
    // it for the positive loading, the other way round for the negative.
    auto ends = [&](QString foot, QString head) {
        // The foot and head texts get one common width first, since the head text is positioned by
        // its length.
        int len = 0;
        AlignTexts(foot, head, len);
        // Written upwards, clear of the girder texts beside the nodes: the
        // foot text from above the foot, the head text ending below the head.
        const bool pos = CurLoad == 0;
        UpText(pos ? a.x() - CharH - 2 : a.x() + 2, a.y() - CharH - 6, foot);
        UpText(pos ? b.x() + 2 : b.x() - CharH - 2, b.y() + CharH + 6 + cv.TextWidth(head), head);
    };
    // Turned texts left and right of the middle, centred on it.
    auto leftOf = [&](const QString& t, kv::TColor c = kv::clBlack) {
        UpText(mx - CharH - 2, my + cv.TextWidth(t) / 2, t, c);
    };
    auto rightOf = [&](const QString& t, int row = 0, kv::TColor c = kv::clBlack) {
        UpText(mx + 2 + row * CharH, my + cv.TextWidth(t) / 2, t, c);
    };
    const float sigma = CurLoad == 0 ? 1.0f : -1.0f;
    switch (mode) {
    case 1:
        // Four items per direction hold the foot ultimate, foot cracking, head ultimate and head
        // cracking moment: 71 to 74 for X and 75 to 78 for Y. Mode 3 reads the two in between.
        ends(RealToIntStr(R[size_t(71 + 4 * d)]) + star, RealToIntStr(R[size_t(73 + 4 * d)]) + star);
        break;
    case 2: {
        if (!idle) {
            // The shear strength depends on direction and loading: X takes item 79 or 80, Y takes
            // 81 or 82. CurLoad must therefore be 0 or 1.
            leftOf(RealToIntStr(R[size_t(79 + 2 * d + CurLoad)]) + star);
        }
        QString t = RealToIntStr(R[size_t(83 + 2 * d)]) + QStringLiteral("T") + star;
        QString cc = RealToIntStr(R[size_t(84 + 2 * d)]) + QStringLiteral("C") + star;
        int len = 0;
        // Aligned so that the two turned lines, one text height apart, are centred alike.
        AlignTexts(t, cc, len);
        rightOf(t);
        rightOf(cc, 1);
        break;
    }
    case 3:
        if (D[0] != 1 && D[6] == 0) ends(RealToIntStr(R[size_t(72 + 4 * d)]), RealToIntStr(R[size_t(74 + 4 * d)]));
        break;
    case 4:
        DrawColRank(col, mx, my);
        break;
    case 5: {
        // The states lie 87 items apart here: X in state 0 uses 90 and 91, Y in state 1 uses 179
        // and 180.
        const float mf = R[size_t(90 + 87 * s + 2 * d)], mh = R[size_t(91 + 87 * s + 2 * d)];
        ends(RealToIntStr(sigma * mf), RealToIntStr(sigma * mh));
        // A column leaning to the left has its head as the left end. Passing head and foot in
        // exchanged order keeps the foot moment on the left and the head moment on the right, as
        // DrawMomentLine expects the left end first.
        if (pa.x() <= pb.x())
            DrawMomentLine(pa, pb, mf, mh);
        else
            DrawMomentLine(pb, pa, mh, mf);
        break;
    }
    case 6: {
        if (!idle) {
            const bool yielded = D[size_t(42 + 22 * s + d)] == 2;
            QString q = RealToIntStr(sigma * R[size_t(94 + 87 * s + d)]);
            if (yielded) q += StepMark(D[size_t(70 + 9 * s + d)]);
            leftOf(q, yielded ? kExRed : kv::clBlack);
        }
        const float nv = R[size_t(96 + 87 * s + d)];
        // Positive is compression. A force up to 0.001, zero included, is written with T, whereas
        // a brace with zero force gets C.
        QString t = RealToIntStr(std::fabs(nv)) + (nv <= 0.001f ? QStringLiteral("T") : QStringLiteral("C"));
        // Tension and compression failure are separate items (45 and 54 for X in state 0), but the
        // step number that follows is the same item for both.
        const bool broken = D[size_t(45 + 21 * s + d)] == 2 || D[size_t(54 + 14 * s + d)] == 2;
        if (broken) t += StepMark(D[size_t(72 + 9 * s + d)]);
        rightOf(t, 0, broken ? kExRed : kExGreen);
        // The triangle tells of cracking in tension and is left out once the column has failed,
        // when the red text says more.
        if (!broken && D[size_t(45 + 21 * s + d)] == 1) DrawSupport(cv, mx, my, 3, 1);
        break;
    }
    case 7: {
        QString t;
        // One failure is written, with shear before tension and tension before compression, even
        // if several items are set.
        if (D[size_t(42 + 22 * s + d)] == 2)
            t = QStringLiteral("×せん断") + StepMark(D[size_t(70 + 9 * s + d)]);
        else if (D[size_t(45 + 21 * s + d)] == 2)
            t = QStringLiteral("×引張") + StepMark(D[size_t(72 + 9 * s + d)]);
        else if (D[size_t(54 + 14 * s + d)] == 2)
            t = QStringLiteral("×圧縮") + StepMark(D[size_t(72 + 9 * s + d)]);
        if (!t.isEmpty()) Text(mx - CharW, my - CharW, t, kExRed);
        break;
    }
    default:
        break;
    }
}

// The ranks and the criteria of the column c at the middle (mx, my).
void TZelExCls::DrawColRank(const WorkForColEx& col, int mx, int my) {
    const auto& D = col.Data;
    const auto& R = col.Rslt;
    const int d = nStrStat == 1 ? 1 : 0;
    kv::TCanvas& cv = Canvas();
    // One number holds a decimal digit per direction, the tens for X and the units for Y: 10 puts
    // the asterisk on the X ranks and leaves the Y ranks without.
    const int digit = d == 0 ? (D[16] / 10) % 10 : D[16] % 10;
    const QString star4 = digit > 0 ? QStringLiteral("*") : QString();
    // The first rank is the column's own, the second in brackets takes the girders into account.
    // Both start at the same x, set by the wider bracketed text, and share the asterisk.
    const QString r1 = RankName(D[size_t(34 + d)]) + star4;
    const QString r2 = QStringLiteral("(") + RankName(D[size_t(36 + d)]) + star4 + QStringLiteral(")");
    Text(mx - CharW - cv.TextWidth(r2), my - CharH, r1);
    Text(mx - CharW - cv.TextWidth(r2), my, r2);
    QStringList lines, bare;
    if (D[0] == 1) {
        QString v = Fixed("%8.1f", R[61]);
        // The second ratio is added just for D[1] below 2; otherwise the first stands alone.
        if (D[1] < 2) v += QStringLiteral("-") + Fixed("%8.1f", R[62]);
        lines << v;
    } else if (D[0] == 0) {
        const QString q =
            R[size_t(187 + d)] > 10.0f ? QStringLiteral(" 9.999") : Fixed("%6.3f", R[size_t(187 + d)]);
        // The values alone, in the order in which the names are added below. The third is stored
        // as a fraction and written in percent: 0.008 becomes 0.800.
        bare << Fixed("%6.3f", R[size_t(63 + d)]) << Fixed("%6.3f", R[size_t(65 + d)])
             << Fixed("%6.3f", 100.0f * R[size_t(67 + d)]) << Fixed("%6.3f", R[size_t(69 + d)]) << q;
        lines << bare[0] + QStringLiteral(":ｈ0/Ｄ") << bare[1] + QStringLiteral(":σ0/Ｆc")
              << bare[2] + QStringLiteral(":ｐt(%)") << bare[3] + QStringLiteral(":τu/Ｆc")
              << q + QStringLiteral(": Qu/Qm");
    } else {
        bare << Fixed("%6.3f", R[size_t(63 + d)]) << Fixed("%6.3f", R[size_t(65 + d)]);
        lines << bare[0] + QStringLiteral(": sM0/M0") << bare[1] + QStringLiteral(": N/N0");
    }
    // The block right of the column at its middle or, where girder texts
    // stand there, higher or lower in the storey, then left of it; with
    // the criteria's names where they fit, else the values alone.
    std::vector<QStringList> variants{lines};
    // Steel columns have no values-only variant. An empty one must not be added: TextBlock could
    // find room for it and would then write nothing.
    if (!bare.isEmpty()) variants.push_back(bare);
    TextBlock(variants, CharH, [&](int w, int h) {
        const int yMid = my - h / 2, left = mx - CharW - w;
        return std::vector<QPoint>{{mx + CharW, my - CharH},   {mx + CharW, yMid}, {mx + CharW, yMid - CharH},
                                   {mx + CharW, yMid + CharH}, {left, yMid},       {left, yMid - CharH},
                                   {left, yMid + CharH}};
    });
}

// Writes a text turned by 90 degrees that runs upwards from (x, y), so y is its lower end and it
// covers CharH pixels across.
void TZelExCls::UpText(int x, int y, const QString& text, kv::TColor color) {
    kv::TCanvas& cv = Canvas();
    if (FPlacing && !text.isEmpty()) {
        const int w = cv.TextWidth(text);
        // The rectangle is given upright, text height wide and text width high. For y 200 and a
        // width of 40 it runs from 160, its bottom() is 199, and the added 1 leads back to 200.
        const QRect r = FPlacer.Place(QRect(x, y - w, CharH, w), true);
        x = r.x();
        y = r.bottom() + 1;
    }
    SetFontAngle(cv.Font, 90);
    cv.Font.Color = color;
    cv.TextOut(x, y, text);
    // The canvas font is shared, so the angle has to go back to 0 or the next level text would be
    // turned too.
    SetFontAngle(cv.Font, 0);
}

// Braces are kept in the record of the girder at the lower left node of the bay. D[9] tells which
// diagonals there are, and -1 means none.
void TZelExCls::DrawBraceEx(int i, int j) {
    WorkForBeamEx* b = GirderEx(FrameData[i][j][kFrameBeam]);
    if (!b) return;
    const auto& D = b->Data;
    const auto& R = b->Rslt;
    const int span = D[13];
    // A bay reaching past the frame is left out.
    if (D[9] == -1 || span <= 0 || j >= LastAxis(2) || i + span > LastPosition()) return;
    kv::TCanvas& cv = Canvas();
    cv.Pen = kv::TPen{kv::ToTColor(BeamColor), 1};
    cv.Brush.Style = kv::bsClear;
    const bool computed = DirectionComputed();
    const int mode = ViewModeEx;
    const int s = State();
    // Diagonal q (0 lower left to upper right, 1 lower right to upper left)
    // from end a; its label sits three quarters of the way towards end b.
    auto diagonal = [&](int q, QPoint a, QPoint b) {
        cv.Pen = kv::TPen{kv::ToTColor(BeamColor), 1};
        cv.MoveTo(a.x(), a.y());
        cv.LineTo(b.x(), b.y());
        // The line is there already; the values are dropped when the direction was not computed,
        // the diagonal has no rank, or its force is practically zero. The force tested is the item
        // of state 0 whichever state is shown.
        if (!computed || D[size_t(46 + q)] == -1 || std::fabs(R[size_t(63 + q)]) < 0.001f) return;
        // Two diagonals cross in the middle, so the labels sit nearer their right ends, where they
        // are apart. From (100, 400) to (300, 300) the point is (250, 325), less one character
        // cell.
        const int px = static_cast<int>(std::lround(a.x() + 0.75 * (b.x() - a.x()))) - CharW;
        const int py = static_cast<int>(std::lround(a.y() + 0.75 * (b.y() - a.y()))) - CharH;
        // The distance between the states differs again: 20 for tension, 14 for compression and 7
        // for the step. Diagonal 1 in state 1 reads 69, 71 and 81.
        const int tension = D[size_t(48 + q + 20 * s)], buckled = D[size_t(56 + q + 14 * s)];
        const QString step = StepMark(D[size_t(73 + q + 7 * s)]);
        switch (mode) {
        case 2: {
            QString t = RealToIntStr(R[size_t(61 + q)]) + QStringLiteral("T");
            // When the braces are taken to carry no compression, this text stays empty and the
            // tension value is not padded to match it.
            QString c = AddCond[kAddBraceNoCompression] != 0
                            ? QString()
                            : RealToIntStr(R[size_t(67 + q)]) + QStringLiteral("C");
            int len = 0;
            if (!c.isEmpty()) AlignTexts(t, c, len);
            Text(px, py, t);
            Text(px, py + CharH, c);
            break;
        }
        case 4:
            Text(px, py, BraceRankName(D[size_t(46 + q)]));
            Text(px, py + CharH, Fixed("%8.1f", R[size_t(59 + q)]));
            break;
        case 6: {
            const float n = R[size_t(63 + q + 30 * s)];
            QString t = RealToIntStr(std::fabs(n)) + (n >= 0.0f ? QStringLiteral("C") : QStringLiteral("T"));
            const bool broken = tension == 2 || buckled == 2;
            if (broken) t += step;
            Text(px, py, t, broken ? kExRed : kv::clBlack);
            break;
        }
        case 7:
            if (tension == 2)
                Text(px, py, QStringLiteral("×引張") + step, kExRed);
            else if (buckled == 2)
                Text(px, py, QStringLiteral("×圧縮") + step, kExRed);
            break;
        default:
            break;
        }
    };
    // The value 1 leaves out the diagonal rising to the right and 2 the one falling to the right;
    // other values draw both.
    if (D[9] != 1) diagonal(0, ViewFrame[size_t(i)][size_t(j)], ViewFrame[size_t(i + span)][size_t(j + 1)]);
    if (D[9] != 2) diagonal(1, ViewFrame[size_t(i)][size_t(j + 1)], ViewFrame[size_t(i + span)][size_t(j)]);
}

// Draws the wall in the bay above girder (i, j), the panel first and the values over it.
void TZelExCls::DrawWallEx(int i, int j) {
    const FrameNode& n = FrameData[i][j];
    WorkForBeamEx* w = GirderEx(n[kFrameBeam]);
    const int top = LastAxis(2);
    const int last = LastPosition();
    if (!w || j >= top) return;
    const auto& D = w->Data;
    const int span = n[kFrameBeamLen];
    // A bay with a brace in the record is left to DrawBraceEx, so one bay shows either braces or a
    // wall.
    if (D[2] == -1 || D[3] == 0 || D[9] != -1 || span < 1 || i + span > last) return;
    kv::DebugLog(QStringLiteral("BeamWrkEx[%1].Data[2]").arg(n[kFrameBeam]), D[2]);
    DrawWallPanel(i, j, span, *w);
    // Below the base of the calculation the panel is still drawn, but there are no results to
    // write on it.
    if (j < nExStep || !DirectionComputed()) return;
    DrawWallValues(i, j, span, *w);
}

// The wall panel of frame node (i, j), span positions wide, with its
// openings.
void TZelExCls::DrawWallPanel(int i, int j, int span, const WorkForBeamEx& w) {
    const auto& D = w.Data;
    kv::TCanvas& cv = Canvas();
    const float mm = CmPerPix;
    const int d = nStrStat == 1 ? 1 : 0;
    const QPoint P1 = ViewFrame[size_t(i)][size_t(j)], P2 = ViewFrame[size_t(i + span)][size_t(j)],
                 P3 = ViewFrame[size_t(i + span)][size_t(j + 1)], P4 = ViewFrame[size_t(i)][size_t(j + 1)];
    // The node points lie on girder centre lines, so half the girder depth is added to get from
    // them to the faces that the opening sizes start from.
    const int hb = ExPx(KaiLevel[size_t(j)] / 2.0, mm);
    const int ht = ExPx(KaiLevel[size_t(j + 1)] / 2.0, mm);
    // Half the depth of an end column that is not steel (mm).
    auto halfDepth = [d](int q, int k) {
        const WorkForColEx* c = ColumnEx(FrameData[q][k][kFrameColumn]);
        return c && c->Data[0] != 1 ? c->Data[size_t(1 + d)] / 2.0 : 0.0;
    };
    const double cl = halfDepth(i, j), cr = halfDepth(i + span, j);
    const kv::TColor wall = kv::ToTColor(FrameWallColor);
    const int kind = D[2];
    // Other kinds paint the whole bay and then cut white openings into it. Kind 5 is a strip of
    // wall, so painting the bay first would hide the free parts beside it.
    if (kind != 5) {
        cv.Pen = kv::TPen{wall, 1, kv::psClear};
        cv.Brush = kv::TBrush{wall, kv::bsSolid};
        cv.Polygon(QPolygon({P1, P2, P3, P4}));
    }
    cv.Pen = kv::TPen{wall, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    // An opening off mm from the left column's face, its lower edge sill mm
    // above the top of the lower girder.
    auto opening = [&](int off, int width, int sill, int height) {
        // Distances count from the column face, the node from its axis: 500 mm with a column 600
        // mm deep is 800 mm from the axis, or 16 pixels at 50 mm per pixel.
        const int x = P1.x() + ExPx(off + cl, mm);
        const int bottom = P1.y() - hb - ExPx(sill, mm);
        cv.Rectangle(x, bottom - ExPx(height, mm), x + ExPx(width, mm), bottom);
    };
    switch (kind) {
    case 1:
    case 2:
        opening(D[5], D[6], D[7], D[8]);
        if (kind == 2) opening(D[87], D[88], D[89], D[90]);
        break;
    case 3: {
        // Kind 3 is open over the full height: D[5] and D[6] are the wall widths left standing
        // beside the two columns. The edges follow the girders, sloping ones too.
        const int dl = ExPx(D[5] + cl, mm), dr = ExPx(D[6] + cr, mm);
        cv.Polygon(QPolygon({AlongX(P1, P2, dl), AlongX(P2, P1, -dr), AlongX(P3, P4, -dr), AlongX(P4, P3, dl)}));
        break;
    }
    case 4: {
        // Kind 4 is open over the full width, between a lower part D[5] high and an upper part
        // D[6] high. The upper one is measured downwards, hence the negative distances.
        const int db = hb + ExPx(D[5], mm), dt = ht + ExPx(D[6], mm);
        cv.Polygon(QPolygon({AlongY(P1, P4, db), AlongY(P2, P3, db), AlongY(P3, P2, -dt), AlongY(P4, P1, -dt)}));
        break;
    }
    case 5: {
        // Here D[5] is the distance from the column face to the strip and D[6] the strip's width.
        const int left = ExPx(D[5] + cl, mm), right = left + ExPx(D[6], mm);
        cv.Pen = kv::TPen{kv::RGBColor(255, 255, 0), 1};
        cv.Brush = kv::TBrush{wall, kv::bsSolid};
        cv.Polygon(
            QPolygon({AlongX(P1, P2, left), AlongX(P1, P2, right), AlongX(P4, P3, right), AlongX(P4, P3, left)}));
        break;
    }
    case 6: {
        // Entry D[86] of the multi-opening list: a count, then distance,
        // width, sill and height of each opening; an entry outside the list
        // has none.
        const int entry = D[86];
        if (entry < 1 || entry > nWallList3 || entry >= static_cast<int>(WallList3.size())) break;
        const auto& e = WallList3[size_t(entry)];
        // The stored count is limited to the groups of four that fit after the count itself, so a
        // wrong count cannot read past the entry.
        const int count = std::min<int>(e[0], (static_cast<int>(e.size()) - 1) / 4);
        // Opening 1 uses items 1 to 4 and opening 2 items 5 to 8. A width or height of 0 ends the
        // list early.
        for (int k = 1; k <= count; ++k) {
            const int width = e[size_t(4 * k - 2)], height = e[size_t(4 * k)];
            if (width == 0 || height == 0) break;
            opening(e[size_t(4 * k - 3)], width, e[size_t(4 * k - 1)], height);
        }
        break;
    }
    default:
        break;
    }
}

// The values of the wall at frame node (i, j) for ViewModeEx (its mark
// alone in mode 0).
void TZelExCls::DrawWallValues(int i, int j, int span, const WorkForBeamEx& w) {
    const FrameNode& n = FrameData[i][j];
    const auto& D = w.Data;
    kv::TCanvas& cv = Canvas();
    const QPoint P1 = ViewFrame[size_t(i)][size_t(j)], P2 = ViewFrame[size_t(i + span)][size_t(j)],
                 P3 = ViewFrame[size_t(i + span)][size_t(j + 1)], P4 = ViewFrame[size_t(i)][size_t(j + 1)];
    cv.Brush.Style = kv::bsClear;
    const int mode = ViewModeEx;
    const QPoint C((P1.x() + P3.x()) / 2, (P1.y() + P3.y()) / 2);
    if (mode == 0) {
        if (D[3] >= 1 && n[kFrameColumn] != -1) {
            const QString label = (D[12] > 0 ? QStringLiteral("EW") : QStringLiteral("W")) + QString::number(D[3]);
            Text(C.x() - cv.TextWidth(label) / 2, C.y() - CharH / 2, label);
        }
        return;
    }
    // A wall spanning several levels keeps its values in the record of the
    // level where it starts.
    const WorkForBeamEx* rec = &w;
    // Goes down level by level at the same position until a record with a positive item 12 is
    // found. If levels 3 and 2 have 0 there and level 1 has 5, level 1 supplies the values; if
    // none has one, the wall's own record stays in use.
    for (int k = j - 1; rec->Data[12] <= 0 && k >= 0; --k)
        if (const WorkForBeamEx* below = GirderEx(FrameData[i][k][kFrameBeam]); below && below->Data[12] > 0)
            rec = below;
    const auto& V = rec->Data;
    const int s = State();
    const QPoint foot((P1.x() + P2.x()) / 2, (P1.y() + P2.y()) / 2);
    const QPoint head((P4.x() + P3.x()) / 2, (P4.y() + P3.y()) / 2);
    // The rank texts of mode 4 stand across the middle, where the centre line would run through
    // them.
    if (mode != 4) {
        cv.Pen = kv::TPen{kv::clBlack, 1};
        cv.MoveTo(foot.x(), foot.y());
        cv.LineTo(head.x(), head.y());
    }
    // The marks at foot and head are set 3 pixels inside the wall, from items 47 and 48 in state 0
    // and 67 and 68 in state 1.
    if (mode == 5 || mode == 6) {
        int x = 0, y = 0;
        MovePoint(foot.x(), foot.y(), head.x(), head.y(), 3, x, y);
        Mark(QPoint(x, y), V[size_t(47 + 20 * s)]);
        MovePoint(head.x(), head.y(), foot.x(), foot.y(), 3, x, y);
        Mark(QPoint(x, y), V[size_t(48 + 20 * s)]);
    }
    DrawWallTexts(*rec, C, foot, head);
}

// The texts of the wall values of record rec about the wall's centre C and
// the middles of its foot and head.
void TZelExCls::DrawWallTexts(const WorkForBeamEx& rec, QPoint C, QPoint foot, QPoint head) {
    kv::TCanvas& cv = Canvas();
    const int mode = ViewModeEx;
    // Walls and braces use some of the same item numbers for different things: 48 is the head mark
    // of a wall but the tension state of the first diagonal of a brace. These meanings hold for
    // wall records alone.
    const auto& V = rec.Data;
    const auto& R = rec.Rslt;
    const int s = State();
    const int L = CurLoad == 1 ? 1 : 0;
    cv.Brush.Style = kv::bsClear;
    // Turned texts: at the foot (running up from just above it), at the head
    // (ending just below it), left or right of the centre line.
    auto atFoot = [&](const QString& t, kv::TColor c = kv::clBlack) { UpText(foot.x() + 2, foot.y() - 4, t, c); };
    auto atHead = [&](const QString& t) { UpText(head.x() + 2, head.y() + 4 + cv.TextWidth(t), t); };
    auto leftOf = [&](const QString& t, kv::TColor c = kv::clBlack) {
        UpText(C.x() - CharH - 2, C.y() + cv.TextWidth(t) / 2, t, c);
    };
    auto rightOf = [&](const QString& t, kv::TColor c = kv::clBlack) {
        UpText(C.x() + 2, C.y() + cv.TextWidth(t) / 2, t, c);
    };
    const float sigma = L == 0 ? 1.0f : -1.0f;
    switch (mode) {
    case 1:
        // One ultimate moment per loading serves foot and head, unlike columns, which have a value
        // for each end.
        atFoot(RealToIntStr(R[size_t(64 + L)]));
        atHead(RealToIntStr(R[size_t(64 + L)]));
        break;
    case 2: {
        leftOf(RealToIntStr(R[size_t(66 + L)]));
        // Tension is item 98 and compression 97, the reverse of the order used for columns.
        QString t = RealToIntStr(R[98]) + QStringLiteral("T");
        QString c = RealToIntStr(R[97]) + QStringLiteral("C");
        int len = 0;
        AlignTexts(t, c, len);
        rightOf(t);
        UpText(C.x() + 2 + CharH, C.y() + cv.TextWidth(c) / 2, c);
        break;
    }
    case 3:
        atFoot(RealToIntStr(R[82]));
        atHead(RealToIntStr(R[82]));
        rightOf(RealToIntStr(R[84]) + QStringLiteral("Q"));
        break;
    case 4: {
        const QString rank = WallRankName(V[46]);
        Text(C.x() - cv.TextWidth(rank) / 2, C.y() - CharH, rank);
        if (R[101] < 1.0f) {
            const QString q = R[103] > 10.0f ? QStringLiteral(" 9.999") : Fixed("%6.3f", R[103]);
            Text(C.x() - 6 * CharW, C.y(), Fixed("%6.3f", R[63]) + QStringLiteral(":τu/Fc"));
            Text(C.x() - 6 * CharW, C.y() + CharH, q + QStringLiteral(": Qu/Qm"));
        }
        break;
    }
    case 5:
        atFoot(RealToIntStr(sigma * R[size_t(68 + 25 * s)]));
        break;
    case 6: {
        // 1 means cracked in shear and draws the triangle; 2 means failed and turns the text red
        // with its step number.
        const int shear = V[size_t(49 + 20 * s)];
        QString q = RealToIntStr(sigma * R[size_t(70 + 25 * s)]);
        if (shear == 2) q += StepMark(V[size_t(73 + 9 * s)]);
        leftOf(q, shear == 2 ? kExRed : kv::clBlack);
        if (shear == 1) DrawSupport(cv, C.x(), C.y() - 3, 3, 0);
        const float nv = R[size_t(71 + 25 * s)];
        QString t = RealToIntStr(std::fabs(nv)) + (nv <= 0.001f ? QStringLiteral("T") : QStringLiteral("C"));
        // Item 75 is tension failure and 76 compression failure in state 0, 84 and 85 in state 1;
        // one step item serves both.
        const bool broken = V[size_t(75 + 9 * s)] == 2 || V[size_t(76 + 9 * s)] == 2;
        if (broken) t += StepMark(V[size_t(74 + 9 * s)]);
        rightOf(t, broken ? kExRed : kExGreen);
        break;
    }
    case 7: {
        QString t;
        // As for columns, the first failure found is written: shear, then tension, then
        // compression.
        if (V[size_t(49 + 20 * s)] == 2)
            t = QStringLiteral("×せん断") + StepMark(V[size_t(73 + 9 * s)]);
        else if (V[size_t(75 + 9 * s)] == 2)
            t = QStringLiteral("×引張") + StepMark(V[size_t(74 + 9 * s)]);
        else if (V[size_t(76 + 9 * s)] == 2)
            t = QStringLiteral("×圧縮") + StepMark(V[size_t(74 + 9 * s)]);
        if (!t.isEmpty()) rightOf(t, kExRed);
        break;
    }
    default:
        break;
    }
}

void TZelExCls::DrawSupportEx(int i) {
    const int mode = ViewModeEx;
    if (mode != 2 && mode != 6 && mode != 7) return;
    // The grid point where the frame's axis crosses the axis of position i.
    const int entry = std::clamp(CurFrame, 0, static_cast<int>(ViewFrameIndex.size()) - 1);
    const int frame = ViewFrameIndex[size_t(entry)];
    const bool dirY = nStrStat == 1;
    // Frames are numbered with the X frames first. If the first Y frame is number 4, frame 6 lies
    // on X axis 2 and position i counts along Y; for an X frame the two roles are exchanged.
    const int ix = dirY ? frame - FirstFrame(true) : i;
    const int iy = dirY ? i : frame;
    // The three tables are sized independently, so the grid point is tested against each before it
    // is read.
    if (ix < 0 || iy < 0 || size_t(ix) >= ExNodeQ.size() || size_t(iy) >= ExNodeQ[size_t(ix)].size()) return;
    if (size_t(ix) >= ExNodeN.size() || size_t(iy) >= ExNodeN[size_t(ix)].size()) return;
    if (size_t(ix) >= SupportCap.size() || size_t(iy) >= SupportCap[size_t(ix)].size()) return;
    const int L = CurLoad == 1 ? 1 : 0;
    const auto& q = ExNodeQ[size_t(ix)][size_t(iy)];
    const auto& st = ExNodeN[size_t(ix)][size_t(iy)];
    // Without a long-term reaction at the point there is nothing to write.
    if (q[0][size_t(L)] < 0.1f) return;
    const int d = dirY ? 1 : 0;
    const int s = State();
    const QPoint foot = ViewFrame[size_t(i)][0];
    const int x = foot.x() - 2 * CharW, y = foot.y() + CharH + CharH / 2;
    kv::TCanvas& cv = Canvas();
    cv.Brush.Style = kv::bsClear;
    // Items by direction: 2 and 3 tell whether the support acts, 0 and 1 hold the failure in state
    // 0, 4 and 5 in state 1, and 6 to 9 the step numbers for both states.
    const bool acting = st[size_t(2 + d)][size_t(L)] > 0;
    const int failure = st[size_t(4 * s + d)][size_t(L)];
    const QString step = StepMark(st[size_t(2 * s + d + 6)][size_t(L)]);
    switch (mode) {
    case 2: {
        // Uplift strength: the foundation weight plus the long-term reaction;
        // the compression strength when one is given.
        QString up = RealToIntStr(SupportCap[size_t(ix)][size_t(iy)][0] * 0.01f + q[0][size_t(L)]);
        // Stored in hundredths of a kN: 12000 is written as 120. Zero or less means no limit was
        // given, and the second line is left out.
        const int cap = SupportCap[size_t(ix)][size_t(iy)][1];
        QString down = cap > 0 ? RealToIntStr(cap * 0.01f) : QString();
        int len = 0;
        if (cap > 0) AlignTexts(up, down, len);
        Text(x, y, QStringLiteral("↑ ") + up);
        if (cap > 0) Text(x, foot.y() + 2 * CharH + CharH / 2 + 4, QStringLiteral("↓ ") + down);
        break;
    }
    case 6: {
        if (!acting) break;
        // Items 1 to 4 hold the reaction by state and direction, after the long-term one in item
        // 0. Positive is uplift; a negative value is written without its sign behind a downward
        // arrow.
        const float v = q[size_t(d + 2 * s + 1)][size_t(L)];
        QString t = v > 0.0f ? QStringLiteral("↑") + RealToIntStr(v) : QStringLiteral("↓") + RealToIntStr(-v);
        if (failure != 0) t += step;
        Text(x, y, t, failure != 0 ? kExRed : kv::clBlack);
        break;
    }
    case 7:
        // Failure 1 is uplift, and other values than 0 are crushing.
        if (acting && failure != 0)
            Text(x, y, (failure == 1 ? QStringLiteral("×浮上り") : QStringLiteral("×圧壊")) + step, kExRed);
        break;
    default:
        break;
    }
}

// isHidden tells of a paint box that was hidden itself. One that is merely not visible because its
// window is not yet shown does not count, so its frame is still drawn.
bool TZelExCls::HasNoResults() const {
    return TheViewEx && !FCanvasOverride && TheViewEx->isHidden();
}

// Paints the whole picture: checks first, then storey results and dimensions, members, supports
// and rulers. It does not clear the old picture, so TheClear has to be called before it.
void TZelExCls::ReDrawFrame() {
    if (CanReDraw && !CanReDraw()) return;
    // The main window hides the paint box of a page without results: no
    // frame and no axis or floor names beside it.
    if (HasNoResults()) return;
    kv::TCanvas& cv = Canvas();
    cv.Font = kv::TFont{};
    cv.Pen = kv::TPen{};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    const int mode = ViewModeEx;
    const int s = State();
    const int d = nStrStat == 1 ? 1 : 0;
    const int last = LastPosition();
    const int top = LastAxis(2);
    // Writes the reason in the corner and still draws the rulers, so the page shows which frame
    // the refusal belongs to.
    auto refuse = [&](const QString& text) {
        Text(0, 0, text);
        DrawRulers();
        if (TheViewEx && !FCanvasOverride) TheViewEx->update();
    };
    if (mode >= 1) {
        // The checks run from the general to the particular: direction, loading, frame, run. Mode
        // 0 skips them, because the frame with its section names can be shown without results.
        if (!DirectionComputed()) return refuse(QStringLiteral("この方向に関する計算指定がありません"));
        const int sign = AddCond[d == 1 ? kAddSignsY : kAddSignsX];
        if ((CurLoad == 0 && sign == 2) || (CurLoad == 1 && sign == 1))
            return refuse(QStringLiteral("この荷重方向に関する計算指定がありません"));
        const int entry = std::clamp(CurFrame, 0, static_cast<int>(ViewFrameIndex.size()) - 1);
        const int frame = ViewFrameIndex[size_t(entry)];
        if (AddCond[kAddMethod] == 0 && frame < static_cast<int>(ExFrameSel.size()) && ExFrameSel[size_t(frame)] != 0)
            return refuse(QStringLiteral("このフレームは計算から除外されています"));
        // Item 1 is the number of the last step; 0 means the push-over did not get through a
        // single one.
        if (AddCond[kAddMethod] <= 2 && RsltEx3[size_t(d)][size_t(CurLoad)][1] == 0)
            return refuse(QStringLiteral("この方向に関する計算は異常終了しています"));
    }

    // Drawn before placing is switched on, so these texts stay at their floor lines.
    if ((mode == 5 || mode == 6) && AddCond[kAddMethod] != 3) DrawStoryResults(s);

    // Spans along the top, storey heights and analysis heights on the left.
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    const auto& spans = SpanLen[d];
    for (int i = 1; i <= last; ++i)
        Text((ViewOrgSpan[size_t(i - 1)] + ViewOrgSpan[size_t(i)]) / 2 - 2 * CharW, 0, RealToIntStr(spans[size_t(i)]),
             kExGrey);
    // The storey height is in millimetres, the analysis height in centimetres: 355 is written as
    // (3550) below it. Both stand halfway between the first position's nodes.
    for (int k = 1; k <= top && last >= 0; ++k) {
        const int m = (ViewFrame[0][size_t(k - 1)].y() + ViewFrame[0][size_t(k)].y()) / 2;
        Text(CharW / 2, m - CharH, RealToIntStr(SpanLen[2][size_t(k)]), kExGrey);
        Text(0, m + 1, QStringLiteral("(") + RealToIntStr(ExStoryHeight[size_t(k - 1)] * 10.0f) + QStringLiteral(")"),
             kExGrey);
    }

    // The places taken in the previous drawing have to be forgotten, or the texts would give way
    // to ones that are gone.
    FPlacer.Clear();
    // Modes 1 to 4 may move crowded texts. In the other modes the texts stay where they belong,
    // beside the marks and lines they explain.
    FPlacing = mode >= 1 && mode <= 4;
    for (int i = 0; i < last; ++i)
        for (int j = std::max<int>(nExStep, 0); j < top; ++j)
            if (FrameData[i][j][kFrameBeam] != -1) DrawBraceEx(i, j);
    for (int i = 0; i < last; ++i)
        for (int j = 0; j < top; ++j)
            if (FrameData[i][j][kFrameBeam] != -1) DrawWallEx(i, j);
    // Girders come after the walls, as the filled panels would cover lines drawn earlier. This
    // loop includes the top floor, which has girders but no columns, braces or walls above it. The
    // order also decides which texts get their places first.
    for (int i = 0; i < last; ++i)
        for (int j = 0; j <= top; ++j)
            if (FrameData[i][j][kFrameBeam] != -1) DrawBeamEx(i, j);
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j < top; ++j)
            if (FrameData[i][j][kFrameColumn] != -1) DrawColEx(i, j);
    // Switched off before the supports and rulers, so their texts keep fixed positions.
    FPlacing = false;

    if (DirectionComputed() && (mode == 2 || mode == 6 || mode == 7)) {
        cv.Pen = kv::TPen{kExGreen, 1};
        cv.Font = kv::TFont{};
        for (int i = 0; i <= last; ++i) DrawSupportEx(i);
    }
    cv.Font = kv::TFont{};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    DrawRulers();
    if (TheViewEx && !FCanvasOverride) TheViewEx->update();
}

void TZelExCls::DrawRulers() {
    // Both rulers are filled white on every redraw and carry the names of the
    // frame shown, so a refusal text never sits beside another frame's names.
    const int last = LastPosition();
    // Both rulers are redrawn from ViewOrgSpan and ViewOrgKai, so these have to belong to the
    // frame shown.
    const int top = LastAxis(2);
    // One name table holds the X axes from 0, the Y axes from kYAxisNameBase and the floors from
    // kFloorNameBase.
    const int base = nStrStat == 1 ? kYAxisNameBase : 0;
    const int vertWidth = pbVertEx ? pbVertEx->width() : 0;
    // The position of the view inside its parent is added to the names, so they stay with their
    // axes and floors when the view is moved.
    const int left = TheViewEx ? TheViewEx->x() : 0;
    const int upper = TheViewEx ? TheViewEx->y() : 0;
    if (pbHorzEx) {
        QWidget* holder = pbHorzEx->parentWidget();
        // The ruler takes the width of its holder, but at least 1 pixel so that the drawing
        // surface is not empty.
        pbHorzEx->SetSize(std::max(1, holder ? holder->width() : pbHorzEx->width()), pbHorzEx->height());
        kv::TCanvas& cv = pbHorzEx->Canvas();
        cv.Font = kv::TFont{};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.FillRect(0, 0, pbHorzEx->width(), pbHorzEx->height());
        for (int i = 0; i <= last; ++i) {
            const QString& name = JikuKaiName[size_t(base + i)];
            // These two names stand for an axis without a label.
            if (name == QStringLiteral("-") || name == QStringLiteral("*")) continue;
            cv.TextOut(vertWidth + ViewOrgSpan[size_t(i)] - CharW / 2 + left, 4, name);
        }
        pbHorzEx->update();
    }
    if (pbVertEx) {
        QWidget* holder = pbVertEx->parentWidget();
        pbVertEx->SetSize(pbVertEx->width(), std::max(1, holder ? holder->height() : pbVertEx->height()));
        kv::TCanvas& cv = pbVertEx->Canvas();
        cv.Font = kv::TFont{};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.FillRect(0, 0, pbVertEx->width(), pbVertEx->height());
        for (int k = 0; k <= top; ++k)
            cv.TextOut(4, ViewOrgKai[size_t(k)] + upper - CharH / 2, JikuKaiName[size_t(kFloorNameBase + k)]);
        pbVertEx->update();
    }
}

void TZelExCls::InitExData() {
    // The namespace is needed: the plain name would find this method first and call it without
    // end.
    kv6::InitExData();
}

TIOResult TZelExCls::ReadExRslt() {
    // Qualified for the same reason; a failed read comes back as a result that the caller has to
    // look at.
    return TIOResult::Of([] { kv6::ReadExRslt(); });
}

bool TZelExCls::CalcEx(TCalcSink& sink) {
    // The stage lives for this one call and reports through the sink. Its answer is passed on as
    // it is, and the records are not reread nor the frame redrawn here.
    TExStage stage(sink);
    return stage.CalcEx();
}

} // namespace kv6
