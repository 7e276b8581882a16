#pragma once
// The viewer's drawings on any canvas: the floor framing plan of the
// current floor, the elevation of the loaded frame, and the axis rulers
// beside each.  Positions come from the geometry that UpdateScale and
// UpdateScaleFrame computed; the model is read, never written, except that
// a floor framing pattern that cannot be laid into its span is dropped from
// the floor in memory.
#include "model/ColumnSize.h"
#include "platform/Canvas.h"
#include "viewer/ViewScale.h"

#include <QRect>

namespace kv6view {

// Pale yellow of the slabs on the plan and the walls of the elevation.
inline constexpr kv::TColor kDefaultSlabColor = 0xB9FFFF;
// Colours of the drawings ($00BBGGRR).
inline constexpr kv::TColor kRulerColor = 0x008CFF; // orange
inline constexpr kv::TColor kDimensionColor = kv::clGray;
inline constexpr kv::TColor kNameColor = kv::clBlue;
inline constexpr kv::TColor kLoadNameColor = kv::clGreen;

// Drawing on paper: black and white, outlines of the given pen width,
// slabs unfilled, no grid and no dimensions (the print engine writes its
// own axes).  Members are drawn clipped to Area, the printable area in
// page dots; a name is written only where its member lies inside it.
struct TPaper {
    QRect Area;
    int NormalLine = 1;
    int FrameWall = 1; // 1: walls solid grey, else hatched black
};

// The plan of the current floor (without its rulers); on paper when paper
// is given.
void ReDrawPlan(kv::TCanvas& cv, const TPlanGeometry& g, kv::TColor slabColor, const TPaper* paper = nullptr);
// The plan rulers: axis names along the top (offsetX: the plan's left edge
// in ruler pixels) and down the left side (offsetY: its top edge).
void DrawRulerX(kv::TCanvas& cv, const TPlanGeometry& g, int offsetX);
void DrawRulerY(kv::TCanvas& cv, const TPlanGeometry& g, int offsetY);

// The elevation of the frame in FrameData (without its rulers).
void ReDrawFrame(kv::TCanvas& cv, const TFrameGeometry& g, kv::TColor wallColor, const TPaper* paper = nullptr);
void DrawRulerXFrame(kv::TCanvas& cv, const TFrameGeometry& g, int offsetX);
void DrawRulerYFrame(kv::TCanvas& cv, const TFrameGeometry& g, int offsetY);

// The column size of the shortening at the column faces (model/ColumnSize.h).
using kv6::GetColSize;

} // namespace kv6view
