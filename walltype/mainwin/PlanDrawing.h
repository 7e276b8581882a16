#pragma once
// KVW2's plan drawing: the scale and origin of the model on the plan's paint
// box, the whole-plan redraw in its order by edit mode, the single members
// (grid points, main beams with their walls, cantilever slabs, spans with
// their floor framing, the bearing-wall results) and the two rulers.  It
// draws from the model's tables, the plan view, the display settings, the
// edit mode and the page shown, and on the paint boxes the window's layout
// built (PlanDrawing.cpp; the floor framing of the spans is
// PlanDrawingFraming.cpp).  The origin and the font size of the plan are its
// own: UpdateScale sets them, the mouse's hit tests and the tests read them.
#include "common/gui/PlanView.h"

#include <QString>
#include <array>

namespace kv {
class TCanvas;
class TCommands;
class TMessages;
struct SubFrame;
struct SubFrameWork;
} // namespace kv

namespace kvw2 {

class TEditModes;
class TViewPages;
struct TFormWidgets;
struct TFormSettings;

class TPlanDrawing {
public:
    // The rulers' thickness (pixels): the plan page sizes their panels by it.
    static constexpr int kRulerSize = 25;

    // plan: the zoom, the selection and the display items; commands: the
    // zoom menu's items (Scale0..Scale7), ticked on a new scale; messages:
    // the list damaged sub-beam marks are reported to; modes and pages: the
    // edit mode and the page shown, read at each drawing; widgets: the paint
    // boxes, their panels and the scroll box of the plan; settings: the
    // colours, the font step, the axis line and the margins.
    TPlanDrawing(kv::TPlanViewOf<9>& plan, kv::TCommands& commands, kv::TMessages& messages,
                 const TEditModes& modes, const TViewPages& pages, const TFormWidgets& widgets,
                 const TFormSettings& settings);
    TPlanDrawing(const TPlanDrawing&) = delete;
    TPlanDrawing& operator=(const TPlanDrawing&) = delete;

    // The scale and origin from the axes, the zoom step and the moved
    // points; the clearing of the page shown; the whole plan; one grid
    // point, beam or span (flg 0 normal, -1 erase, -2 selected).
    void UpdateScale();
    void TheClear();
    void ReDraw();
    void DrawNode(int xn, int yn, int flg);
    void DrawBeam(int xn, int yn, int xy, int flg);
    void DrawSubFrame(int n, int flg);
    // The rulers: axis names above and at the side of the plan.
    void DrawRulers();
    // The label of a slab mark entry (flag 0 with the direction suffix) and
    // its width in pixels.
    void SlabMarkText(const QString& entry, int flag, int& width, QString& text);
    // The floor framing of the spans (PlanDrawingFraming.cpp; its editor is a
    // command unit): one slab panel (fill: the panels are coloured one by
    // one) and one sub-beam of a pattern whose working form holds plan
    // pixels.
    void DrawSlabPanel(const kv::SubFrameWork& work, kv::SubFrame& slot, bool fill, int panel);
    void DrawSubBeamLine(const kv::SubFrameWork& work, const kv::SubFrame& slot, int beam);
    // Tests draw the plan and its rulers on canvases of their own (nullptr:
    // the paint boxes').
    void SetViewCanvas(kv::TCanvas* canvas) { fViewCanvas = canvas; }
    void SetRulerCanvases(kv::TCanvas* horz, kv::TCanvas* vert) { fRulerCanvas = {horz, vert}; }
    kv::TCanvas& ViewCanvas();

    // The layout UpdateScale made: the pixel of the model origin and the
    // size of "0" in the plan's font (the scale of the zoom step is the plan
    // view's).
    int ViewOriginX() const { return fViewOriginX; }
    int ViewOriginY() const { return fViewOriginY; }
    int CharH() const { return fCharH; }
    int CharW() const { return fCharW; }

private:
    void DrawAllBeams();
    void DrawAllSubFrames();
    void DrawSubFramePattern(int n);
    void DrawCantiSlab(int x, int y, int xy);
    void DrawWallResult(int x, int y, int xy);
    void DrawWallResultLabel(int w, int xy);

    kv::TPlanViewOf<9>& fPlan;
    kv::TCommands& fCommands;
    kv::TMessages& fMessages;
    const TEditModes& fModes;
    const TViewPages& fPages;
    const TFormWidgets& fWidgets;
    const TFormSettings& fSettings;
    int fViewOriginX = 0, fViewOriginY = 0;
    int fCharH = 11, fCharW = 5;
    kv::TCanvas* fViewCanvas = nullptr;
    std::array<kv::TCanvas*, 2> fRulerCanvas{};
};

} // namespace kvw2
