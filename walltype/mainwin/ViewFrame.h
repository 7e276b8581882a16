#pragma once
// Form "計算結果の表示" of the frame page (ViewFrameDlg): a small tool
// window of radio buttons that chooses what is written on the members of
// one frame elevation, and the drawing of that elevation on the main
// window's TheViewFrame with the axis ruler pbHorzFrame and the floor ruler
// pbVertFrame.  It draws the walls and wall beams of the loaded frame
// (FrameData, BeamWork) and, storey by storey along the segments of the
// frame (FrameSeg), the members' identifiers and the results of the
// preparation, stress and section stages (WallColData, WallBeamData) as
// numbers and bending-moment lines.  It only reads the model.
#include "common/gui/PlanView.h"
#include "walltype/mainwin/ResultViews.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace kv {
class TCanvas;
class TCommands;
} // namespace kv

namespace kvw2 {

class TPlanDrawing;
struct TFormSettings;
struct TFormWidgets;

class TViewFrameForm : public QDialog, public TViewFrameDlg {
public:
    // The form becomes ViewFrameDlg until it is destroyed.  window: its
    // owner; widgets: the frame page's paint boxes, the bar's buttons, the
    // target box and the status bar; settings: the moment lines' switch and
    // scale, kept in the registry; drawing: the clearing of the page; plan:
    // the redraw gate; commands: which bar buttons have a command;
    // keepCurve: hands the window the switch and scale the user chose (the
    // window owns them: TMainForm::KeepCurveSettings).
    using TKeepCurve = std::function<void(bool drawCurve, int curveScale)>;
    TViewFrameForm(QWidget& window, const TFormWidgets& widgets, const TFormSettings& settings,
                   TPlanDrawing& drawing, const kv::TPlanViewOf<9>& plan, const kv::TCommands& commands,
                   TKeepCurve keepCurve);
    ~TViewFrameForm() override;

    void SetData() override;
    void SetStat() override;
    void UpdateScaleFrame() override;
    void ReDrawFrame() override;
    void DrawRulers() override;

    // The display mode (0..10) of the checked buttons.
    int SetRsltCont();
    // The status-bar legend of a display mode (empty for 0, 7 and unknown
    // modes).
    static QString Legend(int mode);
    // The note written on a frame that carries no value of the snow (mode
    // 6) or foundation-reaction (7) case.
    static QString NoCaseNote(int mode);
    // Every radio button: mode, states, clear and redraw.
    void RadRsltClick();
    void cboCurveScaleClick();
    void ChkDrawCurveClick();

    // True when SetData found a built frame to draw.
    bool FrameLoaded() const { return fLoaded; }
    // The frame index (LoadFrame's numbering) of the loaded frame, -1 none.
    int LoadedFrame() const { return fFrame; }

    // Tests draw on canvases of their own (nullptr: the paint boxes').
    void SetCanvases(kv::TCanvas* frame, kv::TCanvas* horz, kv::TCanvas* vert);

    // Model length per pixel (mm) of zoom steps 0..7 in cm, as the zoom menu
    // shows them; CmPerPix is ten times the entry.
    static constexpr std::array<float, 8> kZoomTable{10.0f, 6.7f, 5.0f, 4.0f, 3.3f, 2.8f, 2.5f, 2.0f};

    float CmPerPix = 50.0f; // mm per pixel
    int CharW = 6, CharH = 12;
    int ViewOriginX = 50, ViewOriginY = 50;
    std::array<int, kMaxAxis> ViewOrgSpan{};
    std::array<int, kMaxFloor> ViewOrgKai{};  // structural level of each floor (pixel y)
    std::array<int, kMaxFloor> ViewOrgKaiR{}; // plain level of each floor (pixel y)
    // Per position and floor: the structural point and the plain point,
    // each lowered or raised by the point's level offset.
    std::array<std::array<QPoint, kMaxFloor>, kMaxAxis> ViewFrame{};
    std::array<std::array<QPoint, kMaxFloor>, kMaxAxis> ViewFrameR{};

    QWidget *PanelPre = nullptr, *PanelStr = nullptr, *PanelMat = nullptr;
    QRadioButton *RadPre11 = nullptr, *RadPre12 = nullptr;
    QRadioButton *RadStr11 = nullptr, *RadStr12 = nullptr, *RadStr13 = nullptr;
    QRadioButton *RadMat11 = nullptr, *RadMat12 = nullptr;
    QLabel* LabelCurveScale = nullptr;

private:
    // A wall beam as drawn: its ends (pixel x) and the top of the beam at
    // each end, its depth in pixels.
    struct TBeamPix {
        int x1 = 0, x2 = 0, yt1 = 0, yt2 = 0, depth = 0;
    };

    kv::TCanvas& FrameCanvas();
    int TopFloor() const;
    int LastPos() const;
    int Px(float mm) const;
    // Pixel y of the plain level of floor k at coordinate x (mm), with the
    // level offset there.
    int PlainY(int k, float x) const;
    int StandardDepth(int k) const;

    void DrawSpanTexts();
    void DrawStoreyTexts();
    void DrawWall(int p, int k);
    void DrawBeam(int p, int k);
    void DrawStorey(int level);
    void DrawWallSegment(int wall, int level, float from, float to);
    void DrawBeamValues(int beam, int floor, float from, float to);
    void DrawSegmentMarks(int level, float from, float to);
    // The moment line of a member from a to b: end moments m1 at a and m2
    // at b (end-moment signs), mid-span moment mm; a parabola when span is
    // set, else a straight line.
    void DrawMomentLine(QPoint a, QPoint b, float m1, float mm, float m2, bool span);
    int CurveOffset(float v) const;

    // Writes text at (x, y) in colour; when it would cover a text already
    // written it is moved by lines in direction dy (-1 up, 1 down), then,
    // or at once for dy 0, to the nearest free line below or above.
    void PutText(int x, int y, const QString& text, int32_t color, int dy);
    // The same, turned 90 degrees (reading upward) with its start at (x, y);
    // moved sideways by a line height when it would cover a text.
    void PutTurnedText(int x, int y, const QString& text, int32_t color);
    QRect FreeCell(QRect cell, QPoint step, QPoint fallback) const;
    int TextW(const QString& text);

    const TFormWidgets& fWidgets;
    const TFormSettings& fSettings;
    TKeepCurve fKeepCurve;
    TPlanDrawing& fDrawing;
    const kv::TPlanViewOf<9>& fPlan;
    const kv::TCommands& fCommands;
    bool fLoaded = false;
    int fFrame = -1;
    kv::TCanvas* fFrameCanvas = nullptr;
    kv::TCanvas* fHorzCanvas = nullptr;
    kv::TCanvas* fVertCanvas = nullptr;
    std::vector<QRect> fTexts; // the cells written by this drawing
    bool fCaseDrawn = false;   // a member of the frame carries the load case shown
};

} // namespace kvw2
