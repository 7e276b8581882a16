#pragma once
// What the frame page and the text page of KVW2's main window use of the
// result views: the frame result view, which draws the loaded frame on the
// main window's TheViewFrame, and the text result view, which writes into
// MemoRslt.  The views themselves belong to the calculation's result units,
// which derive from these classes and set the form variables; until they do,
// the variables stay null and the pages list their frames and draw nothing.
#include "walltype/core/ZelEditW0.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace kvw2 {

class TViewFrameDlg {
public:
    virtual ~TViewFrameDlg() = default;

    int32_t CurFrame = 0;     // the listed frame shown (index into ViewFrameIndex)
    int32_t MaxViewFrame = -1; // the last listed frame
    // Per listed frame its frame index: the Y axes' frames 0..nY, then the
    // X axes' frames nY + 1 ...
    std::array<uint8_t, kFrameCount> ViewFrameIndex{};
    int32_t ZoomNum = 2; // zoom step 0..7
    int32_t RsltCont = 0;
    int32_t BeamColor = 0;      // $00BBGGRR
    int32_t FrameWallColor = 0; // $00BBGGRR

    // The view's controls (null where the view has none).
    QRadioButton* RadRslt0 = nullptr;
    QRadioButton* RadRslt1 = nullptr;
    QRadioButton* RadRslt2 = nullptr;
    QRadioButton* RadRslt3 = nullptr;
    QRadioButton* RadPre10 = nullptr;
    QRadioButton* RadStr10 = nullptr;
    QRadioButton* RadMat10 = nullptr;
    QCheckBox* ChkDrawCurve = nullptr;
    QComboBox* cboCurveScale = nullptr;

    // Loads the frame CurFrame.
    virtual void SetData() = 0;
    // The frame page's scale from ZoomNum.
    virtual void UpdateScaleFrame() = 0;
    // Draws the current frame into TheViewFrame's image (without asking for
    // a repaint: the main window calls it from the page's paint).
    virtual void ReDrawFrame() = 0;
    // After CurFrame changed: the zoom and frame buttons of the main window
    // and the panel of the chosen result kind.
    virtual void SetStat() = 0;
    // The axis and floor rulers beside the frame, placed by where the frame
    // has scrolled to.
    virtual void DrawRulers() {}
};

class TViewTextDlg {
public:
    virtual ~TViewTextDlg() = default;

    QRadioButton* RadRslt0 = nullptr;
    QRadioButton* RadRslt1 = nullptr;
    QRadioButton* RadRslt2 = nullptr;
    QRadioButton* RadRslt3 = nullptr;
    QRadioButton* RadRslt4 = nullptr;

    virtual void SetStat() = 0;
};

// Null until the result views are created.
extern TViewFrameDlg* ViewFrameDlg;
extern TViewTextDlg* ViewTextDlg;

} // namespace kvw2
