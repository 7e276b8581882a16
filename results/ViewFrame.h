#pragma once
// Form "計算結果の表示" (ViewFrameDlg): the frame result view.  A small tool
// window of radio buttons that chooses what is written on the members of
// one frame elevation; the elevation itself is drawn on the main window's
// frame page (its paint box and two rulers, handed over by the main window
// each time the page opens).  With "なし" a left click on a girder or a
// column opens the member's input dialog and writes the change back into
// W2/W3 and the floor file.  Created once at start-up and kept.
#include "platform/Canvas.h"

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QImage;
class QLabel;

namespace kv {
class TPaintBox;
class TPainterCanvas;
} // namespace kv

namespace kv6 {

struct WorkForBeam;

class TViewFrameDlg : public QDialog {
public:
    explicit TViewFrameDlg(QWidget* parent = nullptr);
    ~TViewFrameDlg() override;

    void SetData();
    void UpdateScaleFrame();
    void ReDrawFrame();
    void TheClear();
    void SetStat();
    void FrameClicked(int X, int Y);
    // The axis names above and the floor names beside the frame, placed by
    // where the paint box has scrolled to.
    void DrawRulers();

    // What the checked buttons ask for (0..18), stored in RsltCont.
    int SetRsltCont();
    // The status-bar legend of a result kind (empty for an unknown one).
    static QString Legend(int rsltCont);
    void ShowLegend();
    // The LoadFrameRslt case of the checked load condition.
    int CheckedLoadCase() const;

    // Handlers.
    void RadRslt0Click();
    void RadRslt1Click();
    void RadRslt2Click();
    void RadRslt3Click();
    void RadPre1Click();
    void RadStr1Click();
    void RadStr2Click();
    void RadMat1Click();
    void LabelViewContentsClick();

    // The painters of one element at frame node (p, f).
    void DrawFrameBeam(int p, int f);
    void DrawFrameColumn(int p, int f);
    void DrawFrameWall(int p, int f);
    void DrawFrameBrace(int p, int f);
    // The bending-moment curve of a member from (x1, y1) to (x2, y2).
    void DrawMomentCurve(int x1, int y1, int orientation, double angle, float qEnd, float qStart, float mMid,
                         float mEnd, float mStart, int y2, int x2);
    // Pixel offset of a moment value from the member axis.
    int CurveOffset(float value) const;

    // Member edits from a click.
    void EditBeamInFrame(int p, int f);
    void EditColumnInFrame(int p, int f);

    // The canvas the view draws on: the test's when set, else the paint
    // box's, else a scratch image.
    kv::TCanvas& Canvas();
    void SetCanvas(kv::TCanvas* canvas) { FCanvasOverride = canvas; }
    // Size of the drawing area as UpdateScaleFrame set it.
    int ViewWidth() const { return FViewWidth; }
    int ViewHeight() const { return FViewHeight; }

    int32_t ViewOriginX = 0;
    int32_t ViewOriginY = 0;
    float CmPerPix = 50.0f; // ten times the zoom table's cm per pixel: mm per pixel
    int32_t CharH = 0;
    int32_t CharW = 0;
    std::array<int16_t, 51> ViewOrgSpan{};
    std::array<int16_t, 51> ViewOrgKai{};
    std::array<std::array<QPoint, 51>, 51> ViewFrame{}; // [position][floor]
    QColor BeamColor = Qt::black;
    QColor FrameWallColor = QColor(0xC0, 0xC0, 0xC0);
    int32_t CurFrame = 0;
    int32_t MaxViewFrame = 0;
    int32_t RsltCont = 0;
    std::array<uint8_t, 102> ViewFrameIndex{};
    int32_t ZoomNum = 2;

    QWidget* Panel1 = nullptr;
    QWidget* PanelPre = nullptr;
    QWidget* PanelStr = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* PanelMat = nullptr;
    QRadioButton* RadRslt0 = nullptr;
    QRadioButton* RadRslt1 = nullptr;
    QRadioButton* RadRslt2 = nullptr;
    QRadioButton* RadRslt3 = nullptr;
    QRadioButton* RadPre10 = nullptr;
    QRadioButton* RadPre11 = nullptr;
    QRadioButton* RadPre12 = nullptr;
    QRadioButton* RadStr10 = nullptr;
    QRadioButton* RadStr11 = nullptr;
    std::array<QRadioButton*, 7> RadStr2{}; // RadStr20..RadStr26
    QRadioButton*& RadStr20 = RadStr2[0];
    std::array<QRadioButton*, 5> RadMat{}; // RadMat10..RadMat14
    QRadioButton*& RadMat10 = RadMat[0];
    QLabel* LabelViewContents = nullptr;

    // The main window's parts the view uses (any may be missing).
    kv::TPaintBox* TheViewFrame = nullptr;
    kv::TPaintBox* pbHorzFrame = nullptr;
    kv::TPaintBox* pbVertFrame = nullptr;
    QComboBox* CboTarget = nullptr;
    QWidget* SBBefore = nullptr;
    QWidget* SBNext = nullptr;
    QWidget* SBZoomIn = nullptr;
    QWidget* SBZoomOut = nullptr;
    std::function<bool()> CanReDraw;                // the main window's bReDraw
    std::function<void(const QString&)> ShowStatus; // status-bar panel 1
    std::function<void()> OnClear;                  // the main window's TheClear
    std::function<int(QDialog&)> ExecDialog;        // modal run (tests answer it)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int RunDialog(QDialog& dialog);
    void ChangeContents();
    void LoadCheckResults();
    bool ResultsHidden() const;
    void BeamText(int x, int y, const QString& text);
    // The steps of DrawFrameBeam by RsltCont.
    static QPoint SpanMiddle(QPoint a, QPoint b);
    void DrawBeamTerms(const WorkForBeam& g, QPoint A, QPoint B, QPoint M);
    void DrawBeamRigidZones(const WorkForBeam& g, QPoint A, QPoint B);
    void DrawBeamMoments(const WorkForBeam& g, int canti, QPoint A, QPoint B, QPoint M);
    void DrawBeamShears(int p, int f, const WorkForBeam& g, int canti, QPoint A, QPoint B);
    void DrawBeamWallForces(int p, int f, int k, const WorkForBeam& g);
    void DrawBeamRatios(int p, int f, const WorkForBeam& g, QPoint A, QPoint B);

    kv::TCanvas* FCanvasOverride = nullptr;
    std::unique_ptr<QImage> FScratchImage;
    std::unique_ptr<kv::TPainterCanvas> FScratch;
    int FViewWidth = 1;
    int FViewHeight = 1;
};

extern TViewFrameDlg* ViewFrameDlg;

} // namespace kv6
