#pragma once
// KV6's plan drawing: the layout of model coordinates on the plan's paint
// box, the whole-plan redraw in the order of the editing mode, the single
// members (columns, nodes, girders, floor framing, walls on slabs), the
// axis names and the span texts.  It draws from the model's tables, the
// plan view's zoom and display items, and the window's editing mode, which
// it is handed at construction; the window lays the page out and asks for
// the drawing.
#include "common/Records.h"
#include "common/gui/PlanView.h"
#include "platform/Canvas.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

class QPainter;
class QRect;
class QScrollArea;
class QWidget;

namespace kv {
class TCommands;
class TMessages;
class TPaintBox;
} // namespace kv

namespace kv6 {

class TPlanDrawing {
public:
    // Height of the X axis names and width of the Y axis names (pixels).
    static constexpr int kRulerSize = 25;
    // The editing mode the plan is drawn by: the window's fields, read at
    // each drawing (ViewMode kMode*, its sub-modes, and the page shown).
    struct TModes {
        const int32_t& ViewMode;
        const int32_t& RsltView;
        const int32_t& MatView;
        const int32_t& NodeView;
        const int32_t& ViewContents;
    };
    // commands: the zoom menu's items (Scale0..Scale7), ticked on a new
    // scale; messages: the list the drawing reports faulty members to.
    TPlanDrawing(kv::TPlanViewOf<15>& plan, kv::TCommands& commands, kv::TMessages& messages, TModes modes);
    TPlanDrawing(const TPlanDrawing&) = delete;
    TPlanDrawing& operator=(const TPlanDrawing&) = delete;
    // The widgets of the plan page it draws on, made by the window's layout:
    // the plan, the X and Y axis names with the panels that carry them, and
    // the scroll box of the plan.
    void AttachPage(kv::TPaintBox* view, kv::TPaintBox* horz, kv::TPaintBox* vert, QWidget* horzPanel,
                    QWidget* vertPanel, QScrollArea* scroll);

    // Lays the plan out for the zoom, the axes and the node offsets.
    void UpdateScale();
    // Draws the whole plan of the current floor and the axis names.
    void ReDraw();
    // Fills the plan white.
    void Clear();
    // Single members of the plan; flg 0 normal, -1 erase, -2 selected.
    void DrawColumn(int xn, int yn, int flg);
    void DrawNode(int xn, int yn, int flg);
    void DrawBeam(int xn, int yn, int flg, int xy);
    void DrawSubFrame(int n, int flg);
    void DrawZWall(int id, int flg);
    // The axis names along the top and the left of the plan.
    void DrawRulers();
    // The span lengths: the X spans' along y = top, the Y spans' along x = left.
    void DrawSpanTexts(kv::TCanvas& cv, int left, int top, bool xSpans, bool ySpans);
    // Paint event layer of the plan: span texts along the visible edges.
    void PaintScrolledSpanTexts(QPainter& painter, const QRect& visible);
    // The canvas the plan is drawn on: the paint box's, or one set by
    // SetViewCanvas (tests record the drawing that way).
    kv::TCanvas& ViewCanvas();
    void SetViewCanvas(kv::TCanvas* canvas) { fViewCanvas = canvas; }
    // The same for the two rulers (nullptr: their paint boxes).
    void SetRulerCanvases(kv::TCanvas* horz, kv::TCanvas* vert) { fRulerCanvas = {horz, vert}; }

    // -- what the drawing is drawn with: the display settings of the
    // registry and the environment dialog, set by the window (FontID,
    // AxisLine and ViewMarginX only by TMainForm::TakeViewOptions, the
    // colours by ApplyColors; Layout mends a FontID outside 0..3).
    int32_t FontID = 0;
    int32_t AxisLine = 0;
    int32_t ViewMarginX = 50;
    int32_t ViewMarginY = 50;
    QColor NodeColor{220, 20, 60};
    QColor WallColor, BeamColor, SubBeamColor, SlabColor, SelectColor;

    // -- the layout UpdateScale made (the mouse's hit tests read it): the
    // pixel of the model origin, the size of the text "0", and the pixel of
    // every axis (X axes at 0..50, Y axes at 51..101); the scale of the zoom
    // step is the plan view's.
    int32_t ViewOriginX = 0;
    int32_t ViewOriginY = 0;
    int32_t CharH = 11;
    int32_t CharW = 5;
    std::array<int32_t, 102> AxisPix{};

private:
    kv::TPlanViewOf<15>& Plan() { return fPlan; }
    void DrawAllColumn();
    void DrawAllBeam();
    void DrawAllSubFrame();
    void DrawCantilever(int xn, int yn, int xy);
    // Floor framing of one span: its slab panels, sub-beams and their walls;
    // a pattern that no longer fits its span or is empty is dropped.
    void DrawSpanFraming(int span);
    void DrawSlabPanel(const kv::SubFrameWork& work, kv::SubFrame& pattern, bool straight, int panel);
    void DrawSubBeam(const kv::SubFrameWork& work, const kv::SubFrame& pattern, int beam);
    // Label of SlabName entry: the name, the load direction (unless
    // noDirection) and the room as the display items ask; false when the
    // entry or the load row it needs is outside its list.
    [[nodiscard]] bool SlabLabel(int entry, bool noDirection, int& halfWidth, QString& label);
    void DrawWeights();
    void DrawCentres();
    void DrawBeamResults(int row, int xy, QPoint s, QPoint e);
    void DrawColumnResults(int row, int angle, const std::array<QPoint, 4>& p);
    void DrawNodeTexts(int xn, int yn, int flg, int x, int y);

    kv::TPlanViewOf<15>& fPlan;
    kv::TCommands& fCommands;
    kv::TMessages& fMessages;
    const int32_t& ViewMode;
    const int32_t& RsltView;
    const int32_t& MatView;
    const int32_t& NodeView;
    const int32_t& ViewContents;
    kv::TPaintBox* TheView = nullptr;
    kv::TPaintBox* pbHorz = nullptr;
    kv::TPaintBox* pbVert = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    kv::TCanvas* fViewCanvas = nullptr;
    std::array<kv::TCanvas*, 2> fRulerCanvas{};
};

} // namespace kv6
