/*
 * Controls which calculation results the frame view shows and draws the frame with its axis
 * rulers. The radio buttons are turned into one number, RsltCont, which selects the legend and
 * what is drawn. SetData loads the current frame and the results the buttons ask for,
 * UpdateScaleFrame turns the frame into pixel positions, and ReDrawFrame draws from those
 * positions, so they have to run in this order when the frame changes. A button click loads
 * results where needed and then goes through ChangeContents. A click in the drawing leads to the
 * editing of a girder or column.
 */
#include "results/ViewFrame.h"

#include "common/CommandGuard.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/PlanMarks.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/PaintBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"
#include "results/FrameViewOpt.h"

#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

TViewFrameDlg* ViewFrameDlg = nullptr;

namespace {

// Centimetres per pixel of the zoom steps, in tenths (CmPerPix holds them).
constexpr std::array<int, 8> kFrameZoom{100, 67, 50, 40, 33, 28, 25, 20};

const QString kMoment = QStringLiteral("(kN･m)");
const QString kForce = QStringLiteral("(kN)");

// The vertical layout made here is the one Radio adds its buttons to through panel->layout(). An
// empty heading leaves the label out, as for PanelStr, which just holds two inner panels.
QWidget* Panel(QWidget* parent, const char* name, const QString& heading) {
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(1);
    if (!heading.isEmpty()) {
        auto* h = new QLabel(heading, p);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        l->addWidget(h);
    }
    return p;
}

// Radio buttons with the same parent exclude each other in Qt, so each panel is a group of its
// own. This is why the kind of stress and the load case sit in separate panels: one of each can be
// checked at the same time.
QRadioButton* Radio(QWidget* panel, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, panel);
    r->setObjectName(name);
    panel->layout()->addWidget(r);
    return r;
}

bool Checked(const QRadioButton* r) {
    return r && r->isChecked();
}

// d is in millimetres per pixel, since a tenth of a centimetre is a millimetre: at 50 a span of
// 6000 mm becomes 120 pixels.
int FramePx(double mm, float d) {
    return kv::Round(mm / d);
}

} // namespace

TViewFrameDlg::TViewFrameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ViewFrameDlg");
    setWindowTitle(QStringLiteral("計算結果の表示"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    Panel1 = Panel(this, "Panel1", QStringLiteral("表示内容"));
    RadRslt0 = Radio(Panel1, "RadRslt0", QStringLiteral("なし"));
    RadRslt1 = Radio(Panel1, "RadRslt1", QStringLiteral("準備計算の結果"));
    RadRslt2 = Radio(Panel1, "RadRslt2", QStringLiteral("応力計算の結果"));
    RadRslt3 = Radio(Panel1, "RadRslt3", QStringLiteral("断面計算の結果"));
    layout->addWidget(Panel1);

    // The three result panels share one place: one of them shows.
    PanelPre = Panel(this, "PanelPre", QStringLiteral("準備計算の結果"));
    RadPre10 = Radio(PanelPre, "RadPre10", QStringLiteral("荷重項"));
    RadPre11 = Radio(PanelPre, "RadPre11", QStringLiteral("剛域"));
    RadPre12 = Radio(PanelPre, "RadPre12", QStringLiteral("剛性増大率"));
    layout->addWidget(PanelPre);

    PanelStr = Panel(this, "PanelStr", QString());
    Panel2 = Panel(PanelStr, "Panel2", QStringLiteral("応力計算の結果"));
    RadStr10 = Radio(Panel2, "RadStr10", QStringLiteral("曲げモーメント"));
    RadStr11 = Radio(Panel2, "RadStr11", QStringLiteral("せん断力・軸力"));
    PanelStr->layout()->addWidget(Panel2);
    Panel3 = Panel(PanelStr, "Panel3", QStringLiteral("荷重条件"));
    const char* strNames[] = {"RadStr20", "RadStr21", "RadStr22", "RadStr23",
                              "RadStr24", "RadStr25", "RadStr26"};
    const QString strCaptions[] = {QStringLiteral("常時"),
                                   QStringLiteral("地震荷重時 ( X＋ )"),
                                   QStringLiteral("地震荷重時 ( Y＋ )"),
                                   QStringLiteral("地震荷重時 ( X－ )"),
                                   QStringLiteral("地震荷重時 ( Y－ )"),
                                   QStringLiteral("積雪荷重時"),
                                   QStringLiteral("べた基礎反力")};
    // The order of the buttons matters: SetRsltCont and CheckedLoadCase work with the index into
    // RadStr2.
    for (int i = 0; i < 7; ++i) RadStr2[i] = Radio(Panel3, strNames[i], strCaptions[i]);
    PanelStr->layout()->addWidget(Panel3);
    layout->addWidget(PanelStr);

    PanelMat = Panel(this, "PanelMat", QStringLiteral("断面計算の結果"));
    const char* matNames[] = {"RadMat10", "RadMat11", "RadMat12", "RadMat13", "RadMat14"};
    const QString matCaptions[] = {QStringLiteral("長期曲げ検定比"), QStringLiteral("長期せん断検定比"),
                                   QStringLiteral("短期曲げ検定比"), QStringLiteral("短期せん断検定比"),
                                   QStringLiteral("柱梁の耐力比")};
    for (int i = 0; i < 5; ++i) RadMat[i] = Radio(PanelMat, matNames[i], matCaptions[i]);
    layout->addWidget(PanelMat);

    LabelViewContents = new QLabel(QStringLiteral("表示項目を設定する"), this);
    LabelViewContents->setObjectName("LabelViewContents");
    LabelViewContents->setStyleSheet(QStringLiteral("color: navy"));
    LabelViewContents->setCursor(Qt::PointingHandCursor);
    layout->addWidget(LabelViewContents);
    auto* hint = new QLabel(
        QStringLiteral("表示内容が「なし」の時に左クリックで柱・梁のデータの修正が行えます"), this);
    hint->setObjectName("Label1");
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: gray"));
    layout->addWidget(hint);
    layout->addStretch(1);

    // Connects a button to a handler method under the name given to the guard, so that buttons of
    // one group can share a handler.
    auto on = [this](QRadioButton* r, const char* name, void (TViewFrameDlg::*handler)()) {
        connect(r, &QRadioButton::clicked, this, kv::Guarded(name, [this, handler] { (this->*handler)(); }));
    };
    on(RadRslt0, "RadRslt0Click", &TViewFrameDlg::RadRslt0Click);
    on(RadRslt1, "RadRslt1Click", &TViewFrameDlg::RadRslt1Click);
    on(RadRslt2, "RadRslt2Click", &TViewFrameDlg::RadRslt2Click);
    on(RadRslt3, "RadRslt3Click", &TViewFrameDlg::RadRslt3Click);
    for (QRadioButton* r : {RadPre10, RadPre11, RadPre12})
        on(r, "RadPre1Click", &TViewFrameDlg::RadPre1Click);
    for (QRadioButton* r : {RadStr10, RadStr11}) on(r, "RadStr1Click", &TViewFrameDlg::RadStr1Click);
    for (QRadioButton* r : RadStr2) on(r, "RadStr2Click", &TViewFrameDlg::RadStr2Click);
    for (QRadioButton* r : RadMat) on(r, "RadMat1Click", &TViewFrameDlg::RadMat1Click);
    // A QLabel has no clicked signal, so eventFilter catches the mouse release on it.
    LabelViewContents->installEventFilter(this);

    // FormCreate.
    ZoomNum = 2;
    RadRslt0->setChecked(true);
    RadPre10->setChecked(true);
    RadStr10->setChecked(true);
    RadStr20->setChecked(true);
    RadMat10->setChecked(true);
    PanelStr->hide();
    PanelMat->hide();
    PanelPre->hide();
}

TViewFrameDlg::~TViewFrameDlg() = default;

bool TViewFrameDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LabelViewContents && event->type() == QEvent::MouseButtonRelease) {
        kv::RunGuarded("LabelViewContentsClick", [this] { LabelViewContentsClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A set canvas comes first, then the paint box of the view. With neither, a canvas on an image of
// one pixel is made once and kept, so that UpdateScaleFrame can still measure text.
kv::TCanvas& TViewFrameDlg::Canvas() {
    if (FCanvasOverride) return *FCanvasOverride;
    if (TheViewFrame) return TheViewFrame->Canvas();
    if (!FScratch) {
        FScratchImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        FScratch = std::make_unique<kv::TPainterCanvas>(FScratchImage.get());
    }
    return *FScratch;
}

// ExecDialog, when set, stands in for the modal loop, and its return value is treated like that of
// exec().
int TViewFrameDlg::RunDialog(QDialog& dialog) {
    return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

// ---------------------------------------------------------------- kinds

int TViewFrameDlg::SetRsltCont() {
    // The numbers form ranges that the click handlers and the legend rely on: 0 for none, 1 to 3
    // for the preparatory results, 4 to 8 for moments, 9 to 13 for shear and axial forces, 14 to
    // 18 for the section checks.
    if (Checked(RadRslt0)) {
        RsltCont = 0;
    } else if (Checked(RadRslt1)) {
        RsltCont = 1 + (Checked(RadPre10) ? 0 : Checked(RadPre11) ? 1 : 2);
    } else if (Checked(RadRslt2)) {
        // The seventh button is the fallback when none of the first six is checked.
        int load = 6;
        for (int i = 0; i < 6; ++i)
            if (Checked(RadStr2[i])) {
                load = i;
                break;
            }
        const int kind = Checked(RadStr10) ? 0 : 1;
        // The X- and Y- buttons, index 3 and 4, share the numbers of X+ and Y+: index 3 gives 3 +
        // 2 = 5 for moments, as index 1 gives 1 + 4. With forces both give 10. The sign of the
        // loading is thus not in RsltCont but in the results loaded through CheckedLoadCase.
        RsltCont = load < 3 ? load + 5 * kind + 4 : load + 5 * kind + 2;
    } else {
        // As above, the last button is the fallback: no hit among the first four gives 14 + 4 =
        // 18.
        int mat = 4;
        for (int i = 0; i < 4; ++i)
            if (Checked(RadMat[i])) {
                mat = i;
                break;
            }
        RsltCont = 14 + mat;
    }
    return RsltCont;
}

QString TViewFrameDlg::Legend(int rsltCont) {
    // The cases follow the numbering of SetRsltCont, so a change there has to be made here too. A
    // number outside 0..18 gives an empty text.
    switch (rsltCont) {
    case 0:
        return QStringLiteral("壁内の破線はスリット位置をあらわす");
    case 1:
        return QStringLiteral("上段：C ") + kMoment + QStringLiteral("， 下段：Q0 ") + kForce +
               QStringLiteral("， 中央下段：M0 ") + kMoment;
    case 2:
        return QStringLiteral("剛域長 (mm)");
    case 3:
        return QStringLiteral("断面2次モーメントの増大率 ( スラブ・壁による )");
    case 4:
        return QStringLiteral("長期荷重時の曲げモーメント ") + kMoment;
    case 5:
        return QStringLiteral("X方向地震時の曲げモーメント ") + kMoment;
    case 6:
        return QStringLiteral("Y方向地震時の曲げモーメント ") + kMoment;
    case 7:
        return QStringLiteral("積雪荷重時の曲げモーメント ") + kMoment;
    case 8:
        return QStringLiteral("べた基礎の反力による曲げモーメント ") + kMoment;
    case 9:
        return QStringLiteral("長期荷重時のせん断力・軸力 ") + kForce;
    case 10:
        return QStringLiteral("X方向地震時のせん断力・軸力 ") + kForce;
    case 11:
        return QStringLiteral("Y方向地震時のせん断力・軸力 ") + kForce;
    case 12:
        return QStringLiteral("積雪荷重時のせん断力・軸力 ") + kForce;
    case 13:
        return QStringLiteral("べた基礎の反力によるせん断力・軸力 ") + kForce;
    case 14:
        return QStringLiteral("柱・梁の長期曲げの検定比. 梁中央上段は最大変位量のスパン長に対する比");
    case 15:
        return QStringLiteral("柱・梁の長期せん断の検定比");
    case 16:
        return QStringLiteral("柱・梁の短期曲げの検定比");
    case 17:
        return QStringLiteral("柱・梁・耐震壁の短期せん断, ブレースの短期軸力の検定比");
    case 18:
        return QStringLiteral("柱梁の耐力比 ( 上段：正加力時, 下段：負加力時 )");
    default:
        return QString();
    }
}

void TViewFrameDlg::ShowLegend() {
    if (ShowStatus) ShowStatus(Legend(RsltCont));
}

int TViewFrameDlg::CheckedLoadCase() const {
    // 常時, X+, Y+, X-, Y-, 積雪, べた基礎.
    constexpr std::array<int, 7> kCase{1, 2, 3, 6, 7, 4, 5};
    // The case numbers do not follow the button order: X-, the fourth button, is case 6, and snow,
    // the sixth, is case 4. Case 0 does not occur here; it is what the preparatory and check
    // results are loaded with.
    for (int i = 0; i < 6; ++i)
        if (Checked(RadStr2[i])) return kCase[i];
    return kCase[6];
}

// ---------------------------------------------------------------- state

void TViewFrameDlg::TheClear() {
    // A handler set from outside takes over the clearing entirely; otherwise the set canvas is
    // filled, or else the paint box cleared.
    if (OnClear) {
        OnClear();
    } else if (FCanvasOverride) {
        FCanvasOverride->Brush = kv::TBrush{};
        FCanvasOverride->FillRect(0, 0, FViewWidth, FViewHeight);
    } else if (TheViewFrame) {
        TheViewFrame->Clear();
    }
}

void TViewFrameDlg::SetStat() {
    if (SBBefore) SBBefore->setEnabled(CurFrame > 0);
    // Without a target list the end is unknown and the button stays enabled.
    if (SBNext) SBNext->setEnabled(!CboTarget || CurFrame + 1 != CboTarget->count());
    // 7 is the last index of kFrameZoom, with the fewest millimetres per pixel and so the largest
    // drawing.
    if (SBZoomIn) SBZoomIn->setEnabled(ZoomNum != 7);
    if (SBZoomOut) SBZoomOut->setEnabled(ZoomNum != 0);
    // All three panels are hidden before one is shown, so two do not take up room at the same
    // time. With RadRslt0 checked none comes back.
    PanelPre->hide();
    PanelStr->hide();
    PanelMat->hide();
    if (Checked(RadRslt1))
        PanelPre->show();
    else if (Checked(RadRslt2))
        PanelStr->show();
    else if (Checked(RadRslt3))
        PanelMat->show();
    ShowLegend();
}

void TViewFrameDlg::LoadCheckResults() {
    // The frame results are loaded as case 0 and the check ratios by the frame's table index. The
    // joint records are read just when the design option asks for them; ReDrawFrame tests the same
    // option before it draws the joint ratios.
    LoadFrameRslt(0);
    const int frame = ViewFrameIndex[static_cast<std::size_t>(std::clamp(CurFrame, 0, 101))];
    ReadKenteiStat(frame);
    if (DesignOptA[kDesPanelRecords] > 0) LoadFramePanel();
}

void TViewFrameDlg::SetData() {
    // CurFrame is a place in the list of shown frames, and ViewFrameIndex turns it into the index
    // of the frame tables. The frame is loaded before its results. Neither scale nor drawing is
    // touched, so UpdateScaleFrame has to follow before the next redraw.
    const int entry = std::clamp(CurFrame, 0, 101);
    LoadFrame(ViewFrameIndex[static_cast<std::size_t>(entry)]);
    if (Checked(RadRslt0) || Checked(RadRslt1))
        LoadFrameRslt(0);
    else if (Checked(RadRslt2))
        LoadFrameRslt(CheckedLoadCase());
    else if (Checked(RadRslt3))
        LoadCheckResults();
    if (CboTarget && CurFrame < CboTarget->count()) CboTarget->setCurrentIndex(CurFrame);
}

void TViewFrameDlg::UpdateScaleFrame() {
    // Fills the text cell, view size, ruler positions and node positions that ReDrawFrame,
    // DrawRulers and FrameClicked work with; it has to run again after a change of frame or zoom.
    kv::TCanvas& cv = Canvas();
    cv.Font = kv::TFont{};
    CharH = cv.TextHeight(QStringLiteral("0"));
    CharW = cv.TextWidth(QStringLiteral("0"));
    ZoomNum = std::clamp(ZoomNum, 0, 7);
    CmPerPix = static_cast<float>(kFrameZoom[static_cast<std::size_t>(ZoomNum)]);
    const float d = CmPerPix;
    // A frame without axes gives -1, and the loops up to last then do not run.
    const int last = std::clamp<int>(nStepNum, -1, kMaxAxis - 1);
    const int top = LastAxis(2);

    // maxX and minX start at 0, so the view covers the origin even when the nodes lie to one side
    // of it.
    double maxX = 0, minX = 0, H = 0, lift = 0;
    for (int p = 0; p <= last; ++p)
        for (int f = 0; f <= top; ++f) maxX = std::max<double>(maxX, FrameData[p][f][kFramePos]);
    for (int f = 0; f <= top && last >= 0; ++f) minX = std::min<double>(minX, FrameData[0][f][kFramePos]);
    for (int f = 1; f <= top; ++f) H += SpanLen[2][f];
    for (int p = 0; p <= last && top >= 0; ++p) lift = std::max<double>(lift, FrameData[p][top][kFrameLevel]);
    // The row steps below add half of the lower and take off half of the upper KaiLevel. Over all
    // floors the halves in between cancel out, so the half of floor 0 is what the sum of the
    // storey heights needs on top.
    H += lift + KaiLevel[0] / 2.0;

    // The 150 pixels are 50 left of the frame and 100 right of it; the 100 of the height are 50
    // below and 50 above. A frame 18000 mm wide at 50 mm per pixel gives 360 + 150 = 510.
    FViewWidth = FramePx(maxX, d) + FramePx(-minX, d) + 150;
    FViewHeight = FramePx(H, d) + 100;
    if (TheViewFrame && !FCanvasOverride) TheViewFrame->SetSize(FViewWidth, FViewHeight);

    // Shifts the drawing so that the node of the first axis furthest to the left stands 50 pixels
    // from the edge.
    ViewOriginX = FramePx(-minX, d) + 50;
    const auto& spans = SpanLen[nStrStat == 1 ? 1 : 0];
    // Two sets of x positions are kept: ViewOrgSpan adds up the nominal spans for the rulers and
    // span texts, while ViewFrame takes the position of each node, which may lie off its axis.
    int x = ViewOriginX;
    for (int p = 0; p <= last; ++p) {
        if (p >= 1) x += FramePx(spans[p], d);
        ViewOrgSpan[p] = static_cast<int16_t>(x);
        for (int f = 0; f <= top; ++f)
            ViewFrame[p][f].setX(FramePx(FrameData[p][f][kFramePos], d) + ViewOriginX);
    }
    ViewOriginY = FViewHeight - 50;
    int y = ViewOriginY;
    for (int f = 0; f <= top; ++f) {
        // A storey of 3500 with 600 at the lower and 400 at the upper floor gives 3500 + 300 - 200
        // = 3600, or 72 pixels at 50 mm per pixel. y falls because screen y grows downwards.
        if (f >= 1) y -= FramePx(SpanLen[2][f] + KaiLevel[f - 1] / 2.0 - KaiLevel[f] / 2.0, d);
        ViewOrgKai[f] = static_cast<int16_t>(y);
        for (int p = 0; p <= last; ++p) {
            // The level of a node raises it above its floor line: 150 mm at 50 mm per pixel puts
            // it 3 pixels higher.
            const int lev = FrameData[p][f][kFrameLevel];
            ViewFrame[p][f].setY(lev != 0 ? y - FramePx(lev, d) : y);
        }
    }
}

// ---------------------------------------------------------------- drawing

namespace {

// Returns the girder that starts at axis p on floor f, or null when there is none or its index
// lies outside WorkBeam, so callers can test the pointer alone.
const WorkForBeam* GirderAt(int p, int f) {
    const int m = FrameData[p][f][kFrameBeam];
    return m >= 0 && m < static_cast<int>(WorkBeam.size()) ? &WorkBeam[static_cast<std::size_t>(m)] : nullptr;
}

} // namespace

// Draws from the positions UpdateScaleFrame left and does not clear, so callers run TheClear
// first. The order decides what lies on top: walls, braces, girders, columns, then supports and
// joint ratios. kv6::ViewFrame is the global array; it needs the qualifier because the member of
// that name, holding the node positions, hides it. Its entry 2 switches the walls on, and with
// results shown entry 6 must be set as well.
void TViewFrameDlg::ReDrawFrame() {
    if (CanReDraw && !CanReDraw()) return;
    kv::TCanvas& cv = Canvas();
    const int last = std::clamp<int>(nStepNum, -1, kMaxAxis - 1);
    const int top = LastAxis(2);
    cv.Font = kv::TFont{};
    cv.Pen = kv::TPen{};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Font.Color = kv::clGray;

    // Span lengths along the top, storey heights on the left.
    const auto& spans = SpanLen[nStrStat == 1 ? 1 : 0];
    for (int p = 1; p <= last; ++p)
        cv.TextOut((ViewOrgSpan[p - 1] + ViewOrgSpan[p]) / 2 - 2 * CharW, 0, RealToIntStr(spans[p]));
    for (int f = 1; f <= top && last >= 0; ++f) {
        // The storey height goes just above the middle between the two floors, the net height in
        // brackets just below it. Both use the nodes of the first axis, hence the test of last.
        const int m = (ViewFrame[0][f - 1].y() + ViewFrame[0][f].y()) / 2;
        cv.TextOut(CharW / 2, m - CharH - 1, RealToIntStr(SpanLen[2][f]));
        // The same sum as the row step in UpdateScaleFrame, so the bracketed figure is the height
        // the floors are drawn apart: 3500 is followed by (3600) in the example there.
        const float net = SpanLen[2][f] + KaiLevel[f - 1] / 2.0f - KaiLevel[f] / 2.0f;
        cv.TextOut(0, m + 1, QStringLiteral("(") + RealToIntStr(net) + QStringLiteral(")"));
    }

    // Walls, braces, girders, columns.
    if (kv6::ViewFrame[2] && (RsltCont == 0 || kv6::ViewFrame[6]))
        for (int p = 0; p < last; ++p)
            for (int f = 0; f <= top; ++f)
                if (const WorkForBeam* g = GirderAt(p, f); g && g->Data[2] != -1) DrawFrameWall(p, f);
    // Braces and girders start at an axis that has another one to its right, so the last axis is
    // left out; columns leave out the top floor in the same way.
    for (int p = 0; p < last; ++p)
        for (int f = 0; f <= top; ++f)
            if (const WorkForBeam* g = GirderAt(p, f); g && g->Data[9] != -1) DrawFrameBrace(p, f);
    for (int p = 0; p < last; ++p)
        for (int f = 0; f <= top; ++f)
            if (FrameData[p][f][kFrameBeam] != -1) DrawFrameBeam(p, f);
    for (int p = 0; p <= last; ++p)
        for (int f = 0; f < top; ++f)
            if (FrameData[p][f][kFrameColumn] != -1) DrawFrameColumn(p, f);

    // Supports.
    cv.Pen = kv::TPen{kv::clGreen, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    for (int p = 0; p <= last; ++p)
        for (int f = 0; f <= top; ++f) {
            const FrameNode& n = FrameData[p][f];
            // Nodes with kFrameEnds 0 or a positive kFramePartner get no mark. Of the others, a
            // node on floor 0 with support and state 0 gets mark -1, and one with a support number
            // above 2 gets the mark of that number; supports 1 and 2 stay unmarked.
            if (n[kFrameEnds] == 0 || n[kFramePartner] > 0) continue;
            const QPoint at = ViewFrame[p][f];
            if (f == 0 && n[kFrameSupport] == 0 && n[kFrameNodeState] == 0)
                DrawSupportMark(cv, -1, at.x(), at.y(), 0, nStrStat);
            else if (n[kFrameSupport] > 2)
                DrawSupportMark(cv, n[kFrameSupport], at.x(), at.y(), 0, nStrStat);
        }

    // Strength ratios of the joints.
    if (RsltCont == 18 && DesignOptA[kDesPanelRecords] > 0) {
        cv.Font.Color = kv::clBlack;
        cv.Brush.Style = kv::bsClear;
        for (int p = 0; p <= last; ++p)
            for (int f = 1; f < top; ++f) {
                // Two ratios per joint, written below each other; a first value up to 0.001 counts
                // as no result. The star follows the unrounded value: 1.499 is written as 1.50
                // with a star, 1.5 without.
                const NodeWorkRecord& w = NodeWork[p][f];
                if (w[0] <= 0.001f) continue;
                auto text = [](float v) {
                    QString s = QString::asprintf("%5.2f", static_cast<double>(v));
                    if (v < 1.5f) s += QStringLiteral("*");
                    return s;
                };
                const QPoint at = ViewFrame[p][f];
                cv.TextOut(at.x(), at.y() + CharH / 2, text(w[0]));
                cv.TextOut(at.x(), at.y() + 3 * CharH / 2, text(w[1]));
            }
    }
    // The joint ratios leave a clear brush behind, so the solid one is put back.
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    DrawRulers();
    if (TheViewFrame && !FCanvasOverride) TheViewFrame->update();
}

void TViewFrameDlg::DrawRulers() {
    const int last = std::clamp<int>(nStepNum, -1, kMaxAxis - 1);
    const int top = LastAxis(2);
    const int base = nStrStat == 1 ? kYAxisNameBase : 0;
    // The rulers are separate paint boxes, so the position of the drawing in its holder is added
    // to each name to keep it in line with its axis or floor. The horizontal ruler also adds the
    // width of the vertical one.
    const int vertWidth = pbVertFrame ? pbVertFrame->width() : 0;
    const int left = TheViewFrame ? TheViewFrame->x() : 0;
    const int upper = TheViewFrame ? TheViewFrame->y() : 0;
    if (pbHorzFrame) {
        QWidget* holder = pbHorzFrame->parentWidget();
        // The ruler is stretched to its holder before drawing, with at least one pixel so that its
        // canvas keeps a size.
        pbHorzFrame->SetSize(std::max(1, holder ? holder->width() : pbHorzFrame->width()),
                             pbHorzFrame->height());
        kv::TCanvas& cv = pbHorzFrame->Canvas();
        cv.Font = kv::TFont{};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.FillRect(0, 0, pbHorzFrame->width(), pbHorzFrame->height());
        for (int p = 0; p <= last; ++p) {
            const QString& name = JikuKaiName[static_cast<std::size_t>(base + p)];
            // Axes named "-" or "*" get no name on the ruler, though their spans still count in
            // ViewOrgSpan.
            if (name == QStringLiteral("-") || name == QStringLiteral("*")) continue;
            cv.TextOut(vertWidth + ViewOrgSpan[p] - CharW / 2 + left, 4, name);
        }
        pbHorzFrame->update();
    }
    if (pbVertFrame) {
        QWidget* holder = pbVertFrame->parentWidget();
        pbVertFrame->SetSize(pbVertFrame->width(),
                             std::max(1, holder ? holder->height() : pbVertFrame->height()));
        kv::TCanvas& cv = pbVertFrame->Canvas();
        cv.Font = kv::TFont{};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.FillRect(0, 0, pbVertFrame->width(), pbVertFrame->height());
        for (int f = 0; f <= top; ++f)
            cv.TextOut(4, ViewOrgKai[f] + upper - CharH / 2,
                       JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)]);
        pbVertFrame->update();
    }
}

// ---------------------------------------------------------------- buttons

void TViewFrameDlg::ChangeContents() {
    // SetRsltCont has to come first, since the legend and the drawing read RsltCont. The results
    // for the new contents must be in memory already, so a handler that loads does so before
    // calling this.
    SetRsltCont();
    SetStat();
    TheClear();
    ReDrawFrame();
    ShowLegend();
}

void TViewFrameDlg::RadRslt0Click() {
    ChangeContents();
}

void TViewFrameDlg::RadRslt1Click() {
    if (RsltCont > 3) LoadFrameRslt(0);
    ChangeContents();
}

void TViewFrameDlg::RadRslt2Click() {
    // RsltCont still holds the previous contents here. Within 4..13 the checked load case is in
    // memory already, because RadStr2Click loads at each change of case.
    if (RsltCont < 4 || RsltCont > 13) LoadFrameRslt(CheckedLoadCase());
    ChangeContents();
}

void TViewFrameDlg::RadRslt3Click() {
    // From 14 on the check results are loaded already, so another click on this button does not
    // read them again.
    if (RsltCont < 14) LoadCheckResults();
    ChangeContents();
}

void TViewFrameDlg::RadPre1Click() {
    ChangeContents();
}

void TViewFrameDlg::RadStr1Click() {
    // Moments and forces belong to the same loaded case, so changing between them needs no
    // reading.
    ChangeContents();
}

void TViewFrameDlg::RadStr2Click() {
    // Loading is needed even where RsltCont stays the same: X+ and X- both give 5 for moments and
    // differ in the loaded values alone.
    LoadFrameRslt(CheckedLoadCase());
    ChangeContents();
}

void TViewFrameDlg::RadMat1Click() {
    // LoadCheckResults reads the results of all five buttons together, so a change among them just
    // redraws.
    ChangeContents();
}

void TViewFrameDlg::LabelViewContentsClick() {
    if (!FrameViewOptDlg) return;
    TFrameViewOptDlg& opt = *FrameViewOptDlg;
    opt.FromGlobals();
    // 1 is the accepted result of a dialog. On any other the option globals stay as they were,
    // since FromGlobals fills the boxes from them and does not write back. The options change the
    // drawing, not the results, so nothing is loaded again.
    if (RunDialog(opt) != 1) return;
    opt.ToGlobals();
    TheClear();
    ReDrawFrame();
}

// ---------------------------------------------------------------- clicks

void TViewFrameDlg::FrameClicked(int X, int Y) {
    // X and Y are in the pixels of the drawing, like ViewFrame. Girders are searched before
    // columns and the first hit ends the search, so at a joint where both lie under the click the
    // girder is edited.
    if (!Checked(RadRslt0)) return;
    const int last = std::clamp<int>(nStepNum, -1, kMaxAxis - 1);
    const int top = LastAxis(2);
    for (int p = 0; p < last; ++p)
        for (int f = 0; f <= top; ++f) {
            const FrameNode& n = FrameData[p][f];
            if (n[kFrameBeam] == -1) continue;
            // The length counts axes: a girder from axis 1 with length 2 ends at axis 3. The end
            // is checked before it is used as an index into ViewFrame.
            const int q = p + n[kFrameBeamLen];
            if (n[kFrameBeamLen] < 1 || q > last) continue; // a girder reaching past the frame
            const QPoint a = ViewFrame[p][f], b = ViewFrame[q][f];
            if (kv::IsOnLine(a.x(), a.y(), b.x(), b.y(), X, Y)) {
                EditBeamInFrame(p, f);
                return;
            }
        }
    for (int p = 0; p <= last; ++p)
        for (int f = 0; f < top; ++f) {
            const FrameNode& n = FrameData[p][f];
            if (n[kFrameColumn] == -1) continue;
            // Columns count floors in the same way, upwards from f, and one that would end above
            // the top floor is passed over.
            const int g = f + n[kFrameColumnLen];
            if (n[kFrameColumnLen] < 1 || g > top) continue;
            const QPoint a = ViewFrame[p][f], b = ViewFrame[p][g];
            if (kv::IsOnLine(a.x(), a.y(), b.x(), b.y(), X, Y)) {
                EditColumnInFrame(p, f);
                return;
            }
        }
}

} // namespace kv6
