#pragma once
// Form "各階の層せん断力と層間変形角の相関曲線" (GraphQDDlg): for one loading, the
// curves of story shear against story drift angle of every general story of
// the X or the Y direction, from the push-over's shear-drift tables, with
// the steps taken as the elastic limit (circles), as the ultimate lateral
// capacity (squares) and the last step (crosses) marked on each curve.
// Created once at start-up; the results window sets CurDir and nLoad, calls
// SetScale and shows it modally.
#include "platform/Canvas.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

namespace kv {
class TPaintBox;
} // namespace kv

namespace kv6 {

class TGraphQDDlg : public QDialog {
public:
    explicit TGraphQDDlg(QWidget* parent = nullptr);

    // Text cell, origin, units and grid steps of both directions for the
    // current tables and nLoad; then an empty graph.
    void SetScale();
    // The graph of CurDir (nothing when the direction is not computed).
    void DrawGraph();
    void ClearView();
    void RadXClick();
    void RadYClick();

    // The drawing surface: the paint box, or the canvas a test sets.
    kv::TCanvas& Canvas();
    void SetCanvas(kv::TCanvas* canvas) { FCanvasOverride = canvas; }
    static constexpr int kViewWidth = 425;
    static constexpr int kViewHeight = 413;

    int32_t Tw = 0;
    int32_t Th = 0;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    std::array<int32_t, 2> PitchX{}; // pixels between grid lines
    std::array<int32_t, 2> PitchY{};
    std::array<float, 2> UnitX{}; // pixels per percent of drift angle; 0: no scale
    std::array<float, 2> UnitY{}; // pixels per kN; 0: no scale
    std::array<float, 2> ValX{};  // percent of drift angle between grid lines
    std::array<float, 2> ValY{};  // kN between grid lines
    int32_t CurDir = 0;
    int32_t nLoad = 0;

    QRadioButton* RadX = nullptr;
    QRadioButton* RadY = nullptr;
    kv::TPaintBox* View1 = nullptr;
    QLabel* LabelUnitQ = nullptr;
    QLabel* LabelStep1 = nullptr;
    QLabel* LabelStep2 = nullptr;
    QLabel* LabelStep3 = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    void DirectionClick(int d);
    void Refresh();

    kv::TCanvas* FCanvasOverride = nullptr;
};

extern TGraphQDDlg* GraphQDDlg;

// The stories the graph draws, as levels k of the shear-drift tables (story
// k carries the name of floor k - 1): nExStep + 1 up to the story of the
// highest general floor; first > last when there is none.
void GraphStories(int& first, int& last);

} // namespace kv6
