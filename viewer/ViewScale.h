#pragma once
// The viewer's screen scale: the eight zoom steps and the placement of
// every axis, grid point and frame point in pixels of the plan and of the
// frame elevation.  The building's Y grows upward, the screen's downward.
#include <QPoint>
#include <array>

namespace kv6view {

inline constexpr int kZoomSteps = 8;
inline constexpr int kStartZoom = 2;
// Millimetres of the building per screen pixel at a zoom step (0..7).
float ZoomCmPerPix(int zoom);

inline constexpr int kViewMargin = 50;

// Pixel positions of the current floor's plan (UpdateScale).
struct TPlanGeometry {
    float CmPerPix = 50.0f; // mm per pixel
    int CharW = 8;
    int CharH = 16;
    int ViewMarginX = kViewMargin;
    int ViewMarginY = kViewMargin;
    int ViewOriginX = 0;
    int ViewOriginY = 0;
    int Width = 1;
    int Height = 1;
    std::array<std::array<int, 51>, 2> AxisPixel{};     // x of every X axis, y of every Y axis
    std::array<std::array<QPoint, 51>, 51> NodePixel{}; // [ix][iy]
};

// Scale and positions of the plan from the current floor's grid.
void UpdateScale(TPlanGeometry& g, int zoom, int charW, int charH);
// The same at any scale (mm of the building per pixel), as on paper.
void UpdateScaleAt(TPlanGeometry& g, float mmPerPix, int charW, int charH);

// Pixel positions of the loaded frame (UpdateScaleFrame).
struct TFrameGeometry {
    float CmPerPix = 50.0f;
    int CharW = 8;
    int CharH = 16;
    int ViewOriginX = 0;
    int ViewOriginY = 0;
    int Width = 1;
    int Height = 1;
    bool FrameY = false;                                // the frame lies on an X axis and runs in Y
    int PosMax = -1;                                    // highest position index of the frame
    std::array<int, 51> ViewOrgSpan{};                  // x of every position
    std::array<int, 51> ViewOrgKai{};                   // y of every floor level
    std::array<std::array<QPoint, 51>, 51> ViewFrame{}; // [position][floor]
};

// Scale and positions of the frame loaded in FrameData.
void UpdateScaleFrame(TFrameGeometry& g, int zoom, int charW, int charH);
void UpdateScaleFrameAt(TFrameGeometry& g, float mmPerPix, int charW, int charH);

} // namespace kv6view
