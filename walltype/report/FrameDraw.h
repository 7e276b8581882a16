#pragma once
// The frame elevations of the wall-type report: the outline elevations
// (job 4), the CMQ diagrams (24), the structural model (28), the stresses
// under long-term, foundation-reaction, snow and seismic loading (29, 30,
// 31, 34) and the check ratios (42, 43, 45).  One writer draws them all,
// frame by frame, cutting a frame that does not fit into tiles; it follows
// the engine's protocol (1 done, -1 page full with JobID the frame and
// PrnStartX / PrnStartY the next tile).
#include "platform/Canvas.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ReportEngine.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>

namespace kvw2 {

// The coordinate of a frame position at which the frame has no point.
inline constexpr int32_t kNoFramePoint = -999;

// The layout of the frame being drawn, rebuilt for every frame.
struct TFrameView {
    // Row 0: the coordinate (mm) of every position, kNoFramePoint where the
    // frame has no point; row 1: the floor levels (mm) counted down from
    // the top floor (structural levels, architectural ones for job 4).
    std::array<std::array<int32_t, kMaxAxis>, 2> PrnViewFrame{};
    // Per floor level from the top: the device y of its floor line, at the
    // middle of the top floor's standard beam depth, from the tile origin.
    std::array<int32_t, kMaxFloor> PrnViewKai{};
    // Per position and floor (from the bottom), from the tile origin: the
    // point of the values and model lines (ViewData1, on row 1's levels)
    // and of the wall and beam drawing (ViewData2, architectural levels).
    std::array<std::array<QPoint, kMaxFloor>, kMaxAxis> ViewData1{}, ViewData2{};
};
TFrameView& FrameView();

// Installs the elevation writer for its jobs in the engine's job table.
void RegisterFrameChapters(TReportEngine& e);

// The writer of jobs 4, 24, 28, 29, 30, 31, 34, 42, 43 and 45.
int PageOutFrame(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0);

// FrameView for the frame loaded by LoadFrame, for job.  Also copies the
// position coordinates into the engine's PrnViewFrame1 and PrnViewFrame2.
void PrepareFrameView(TReportEngine& e, int job);

// One tile of the loaded frame below y (FrameView prepared, its beams'
// records loaded): 1 the frame is complete, -1 more tiles to the right
// (PrnStartX the last position drawn), -2 more tiles below (PrnStartY the
// last floor drawn, counted from the top), 0 nothing could be drawn.
int DrawFrame(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0, int frame);

// The ordinate (device pixels) of a moment M (kN m) in the moment lines.
int CurveOffset(float M);

// The moment line of a member from a to b, ordinates perpendicular to it
// (positive to the right of the direction a -> b, so below a beam drawn
// left to right): g at a, -f at b and, unless straight, the parabola
// through e at mid-span.  A direction code above 2 other than 7 swaps the
// ends and negates e.  Drawn with the pen width normalLine; the pen is
// left at boldLine.  With a clip window (not null) every line is cut to it.
void DrawMomentCurve(kv::TCanvas& canvas, QPoint a, QPoint b, bool straight, int dirCode, float e, float f,
                     float g, int normalLine, int boldLine, const QRect& clip = QRect());

} // namespace kvw2
