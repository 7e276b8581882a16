#pragma once
// Form "保有耐力計算の結果" (ZelExCls): the option panel of the ultimate-capacity
// frame page and the owner of its drawing state.  One frame at a time is drawn
// on the main window's paint box with its two rulers (handed over by the main
// window each time the page opens) with the strengths, ranks, stresses and
// hinge states the display mode asks for.  Created once at start-up and kept.
#include "calc/CalcStages.h"
#include "model/IOResult.h"
#include "platform/Canvas.h"
#include "platform/TextPlacer.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QPoint>
#include <QRadioButton>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <memory>

class QImage;
class QLabel;

namespace kv {
class TPaintBox;
class TPainterCanvas;
} // namespace kv

namespace kv6 {

struct WorkForBeamEx;
struct WorkForColEx;

class TZelExCls : public QDialog {
public:
    explicit TZelExCls(QWidget* parent = nullptr);
    ~TZelExCls() override;
    void SetData();
    void UpdateScaleFrame();
    void ReDrawFrame();
    void TheClear();
    void SetStat();
    void DrawRulers();
    // The status-bar legend of a display mode (empty for mode 0 or an
    // unknown mode); capacity: "保有耐力時" selected, steel: nOptA is 0.
    static QString Legend(int mode, bool capacity, bool steel);
    void ShowLegend();
    // True (after the warning box) when the shown loading was not computed
    // for the loaded frame's direction.
    bool CheckLoadDir();

    // Handlers.
    void RadModeClick(int mode);
    void RadStrStatClick();
    void ChkCurveClick();
    void CboCurveClick();
    void RadLoadStatClick();
    // The links: the step navigator, the shear-drift graph and the text and
    // XML exports of the shear-drift tables (ZelExLinks.cpp).
    void LabelOutStepClick();
    void LabelGraphQDClick();
    void LabelTxtQDClick();
    void LabelXmlQDClick();

    // Painters of one member at frame node (i, j).
    void DrawBeamEx(int i, int j);
    void DrawColEx(int i, int j);
    void DrawBraceEx(int i, int j);
    void DrawWallEx(int i, int j);
    // The support values at the foot of position i (modes 2, 6 and 7).
    void DrawSupportEx(int i);
    // Moment line from the set-back end a (moment ma) to b (moment mb).
    void DrawMomentLine(QPoint a, QPoint b, float ma, float mb);
    // Pixels of a set-back given in cm (3 when that is below 1).
    int SetBackPx(float cm) const;

    kv::TCanvas& Canvas();
    void SetCanvas(kv::TCanvas* canvas) { FCanvasOverride = canvas; }
    int ViewWidth() const { return FViewWidth; }
    int ViewHeight() const { return FViewHeight; }

    // The stage's data (ultimate/ExResults.h), reached through the form as
    // the main window does: InitExData sizes the work arrays and sets the
    // story heights for the current model; ReadExRslt reloads the saved
    // results from W63 and W65 and reports a file that cannot be read (the
    // result tables are then empty).
    static void InitExData();
    [[nodiscard]] static TIOResult ReadExRslt();
    // The stage itself (ultimate/ExStage.h), its progress lines through the
    // run's sink: true when the results were saved.
    [[nodiscard]] static bool CalcEx(TCalcSink& sink);

    QColor BeamColor;
    QColor FrameWallColor;
    int32_t CurFrame = 0;
    int32_t ViewModeEx = 0;
    std::array<uint8_t, 102> ViewFrameIndex{};
    int32_t ZoomNum = 2;
    int32_t CurLoad = 0;
    int32_t ViewOriginX = 0;
    int32_t ViewOriginY = 0;
    float CmPerPix = 50.0f; // ten times the zoom table's cm per pixel: mm per pixel
    int32_t CharH = 0;
    int32_t CharW = 0;
    std::array<std::array<QPoint, 51>, 51> ViewFrame{}; // [position][level]
    std::array<int16_t, 51> ViewOrgSpan{};
    std::array<int16_t, 51> ViewOrgKai{};
    QRadioButton* RadModeGen = nullptr;
    QRadioButton* RadModeMu = nullptr;
    QRadioButton* RadModeQu = nullptr;
    QRadioButton* RadModeCrack = nullptr;
    QRadioButton* RadModeRank = nullptr;
    QRadioButton* RadModeM = nullptr;
    QRadioButton* RadModeQN = nullptr;
    QRadioButton* RadModeMec = nullptr;
    QRadioButton* RadStrStat0 = nullptr;
    QRadioButton* RadStrStat1 = nullptr;
    QRadioButton* RadLoadStat0 = nullptr;
    QRadioButton* RadLoadStat1 = nullptr;
    QCheckBox* ChkCurve = nullptr;
    QComboBox* CboCurve = nullptr;
    QLabel* LabelGraphQD = nullptr;
    QLabel* LabelTxtQD = nullptr;
    QLabel* LabelXmlQD = nullptr;
    QLabel* LabelOutStep = nullptr;

    // The main window's parts the window uses (any may be missing).
    kv::TPaintBox* TheViewEx = nullptr;
    kv::TPaintBox* pbHorzEx = nullptr;
    kv::TPaintBox* pbVertEx = nullptr;
    QComboBox* CboTarget = nullptr;
    QWidget* SBBefore = nullptr;
    QWidget* SBNext = nullptr;
    QWidget* SBZoomIn = nullptr;
    QWidget* SBZoomOut = nullptr;
    std::function<bool()> CanReDraw;                // the main window's bReDraw
    std::function<void(const QString&)> ShowStatus; // status-bar panel 1
    std::function<void()> OnClear;                  // the main window's TheClear
    // The file of an export (title, Qt filter, default suffix); empty when
    // the user cancelled.  Unset: the save dialog, which asks before it
    // overwrites a file.
    std::function<QString(const QString& title, const QString& filter, const QString& suffix)> ChooseSaveFile;

private:
    // The text export of the shear-drift tables for CurLoad; a failure is
    // shown in the I/O message box and leaves an older file as it was.
    void WriteQDText(const QString& FileName);
    QString SaveFileName(const QString& title, const QString& filter, const QString& suffix);
    void UpdateView();
    // The main window shows the page without results (paint box hidden).
    bool HasNoResults() const;
    void DrawStoryResults(int state);
    bool DirectionComputed() const;
    int State() const;
    void Mark(QPoint at, int state);
    void Text(int x, int y, const QString& text, kv::TColor color = kv::clBlack);
    // Text in the font turned by 90 degrees: it runs upwards from (x, y) and
    // takes CharH pixels to the right of x.
    void UpText(int x, int y, const QString& text, kv::TColor color = kv::clBlack);
    // The steps of DrawColEx: the texts of the values, and the ranks and
    // criteria of mode 4.
    void DrawColTexts(const WorkForColEx& col, QPoint a, QPoint b, QPoint pa, QPoint pb, bool idle);
    void DrawColRank(const WorkForColEx& col, int mx, int my);
    // The steps of DrawWallEx: the panel with its openings, the values of
    // the wall and their texts.
    void DrawWallPanel(int i, int j, int span, const WorkForBeamEx& w);
    void DrawWallValues(int i, int j, int span, const WorkForBeamEx& w);
    void DrawWallTexts(const WorkForBeamEx& rec, QPoint C, QPoint foot, QPoint head);
    // Lines written one under the other (step pixels apart) as one block:
    // the first of the variants (the values with their names, then without)
    // at the first of its top-left corners (given for the block's width and
    // height) that is clear of the texts already written; when none is, the
    // first variant at its first corner, moved below what it meets.
    void TextBlock(const std::vector<QStringList>& variants, int step,
                   const std::function<std::vector<QPoint>(int w, int h)>& corners);
    // The member records of the loaded frame for CurLoad; a file that cannot
    // be read is reported and leaves the frame without member records.
    void ReadMembers();

    kv::TCanvas* FCanvasOverride = nullptr;
    // The strength and rank figures lay their member texts out so that none
    // covers another.
    kv::TTextPlacer FPlacer;
    bool FPlacing = false;
    std::unique_ptr<QImage> FScratchImage;
    std::unique_ptr<kv::TPainterCanvas> FScratch;
    int FViewWidth = 1;
    int FViewHeight = 1;
};

extern TZelExCls* ZelExCls;

} // namespace kv6
