#pragma once
// The span view of the floor-framing editor without its widget: the scale
// and the screen position of every sub-grid point, the drawing of the girder
// sides, the sub-grid, sub-beams with their marks and walls, slab panels and
// node numbers on a canvas, and the hit tests of the mouse.  The editor's
// paint box draws through it on the screen; tests draw on a recording canvas.
#include "common/Records.h"
#include "common/gui/FramingLists.h"
#include "platform/Canvas.h"

namespace kv {

// What the view shows, from the editor's check boxes, and its colours.
struct TSubViewOptions {
    bool BeamMark = true; // "小梁符号"
    bool SlabMark = true; // "スラブ符号"
    bool DrawWall = true; // "小梁上の壁"
    bool LoadNum = false; // "小梁の追加荷重"
    bool NodeNum = false; // "節点番号"
    kv::TColor SelectColor = kv::clRed;
    kv::TColor SubBeamColor = kv::clBlue;
    kv::TColor SlabColor = kv::RGBColor(192, 255, 192);
    kv::TColor WallColor = kv::clMaroon;
};

// Drawing modes of one sub-beam or panel.
inline constexpr int kDrawNormal = 0;
inline constexpr int kDrawErase = -1;
inline constexpr int kDrawSelected = -2;

class TSubFrameView {
public:
    // lists: the edition's lists whose marks the view writes; they must
    // outlive the view.
    TSubFrameView(const SubFrame& pattern, SubFrameWork& work, const TFramingLists& lists);

    // Millimetres per pixel of zoom step 0..4.
    static int ScaleOf(int zoom);

    // Scale, view size and the screen position of every point (SubView
    // items 0 and 1); charH and charW are the size of "0" on the canvas.
    void SetViewScale(int zoom, int charH, int charW);
    int CmPerPix = 50;
    int CharH = 11;
    int CharW = 5;
    int ViewWidth = 0;
    int ViewHeight = 0;

    // White over the whole view.
    void ClearView(kv::TCanvas& c) const;
    void DrawView(kv::TCanvas& c, const TSubViewOptions& o) const;
    void DrawBorder(kv::TCanvas& c, const TSubViewOptions& o) const;
    void DrawSubBeams(kv::TCanvas& c, const TSubViewOptions& o) const;
    // mode 0 normal, -1 erase, -2 selected; a selected record is always
    // drawn selected.
    void DrawSubBeam(kv::TCanvas& c, const TSubViewOptions& o, int k, int mode) const;
    void DrawSlabs(kv::TCanvas& c, const TSubViewOptions& o) const;
    void DrawSlab(kv::TCanvas& c, const TSubViewOptions& o, int p, int mode) const;

    // Screen position of point k.
    QPoint PointPix(int k) const;
    // The first point within 5 pixels in x and in y, -1 none.
    int PointAt(int x, int y) const;
    // The first panel under (x, y), -1 none.
    int PanelAt(int x, int y) const;
    // The first sub-beam in use under (x, y), -1 none.
    int BeamAt(int x, int y) const;

private:
    // Panel p in the given mode (mode 0 only when it carries a slab).
    void PaintSlab(kv::TCanvas& c, const TSubViewOptions& o, int p, int mode) const;

    const SubFrame& FPattern;
    SubFrameWork& FWork;
    const TFramingLists& FLists;
};

} // namespace kv
