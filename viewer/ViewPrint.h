#pragma once
// The viewer's printing: the floor framing plans of the chosen floors (job
// 1) and the elevations of the chosen frames (job 2) laid out on the pages
// of a print target, each drawing headed and tiled over as many pages as it
// needs.  Pages are laid out in printer dots; a preview only scales them.
#include "platform/Canvas.h"
#include "platform/PrintTarget.h"
#include "viewer/ViewFile.h"

#include <array>
#include <functional>

namespace kv6view {

inline constexpr int kPlanJob = 1;
inline constexpr int kFrameJob = 2;
// The preview ends at this page.
inline constexpr int kMaxPreviewPages = 30000;

// What the person chose to print.  An empty choice flags nothing; the
// viewer starts from the style dialog's defaults.
struct TPrintChoice {
    std::array<bool, 3> PrnJobFlag{};    // [1] plans, [2] frames
    std::array<bool, 51> PrnKaiFlag{};   // per floor
    std::array<bool, 102> PrnFrameFlag{}; // per row of the frame list
};

// Where the output of a page begins: the job, the floor (in print order)
// or frame-list row, and the first axis (plans: X axis; frames: position)
// and row (plans: Y row counted from the last Y axis; frames: floor row
// counted from the top floor) of the part of that drawing still to print,
// 0 at the start of a drawing.
struct TPageStart {
    int Job = -1;
    int JobID = 0;
    int PrnStartX = 0;
    int PrnStartY = 0;
};

class TPrintEngine {
public:
    TPrintEngine(const TViewSettings& settings, const TPrintChoice& choice, int newLength);

    // Page metrics from the target's canvas (printer dots).
    void SetPage(kv::TCanvas& cv, int pageWidth, int pageHeight, double pxPerMm);

    // The first job to print (1 or 2), or -1 when nothing is chosen.
    int GetPrnJob() const;
    // The next flagged job after nJob: 1 with nJob set, 2 when none.
    int GetNextJob(int& nJob) const;
    // Page dots per mm of building.
    void SetJobScale();
    // Writes the output that starts at `at` on the current page and moves
    // `at` on: 1 the job is done, -1 the page is full (at: the next page's
    // start), 0 nothing to write.
    int PageOutCtr(kv::TCanvas& cv, TPageStart& at);
    // The page number at the foot of page curPage.
    void PrnPageOut(kv::TCanvas& cv, int curPage);
    // Every page of the run: true when it was written (false: nothing
    // chosen, "出力する項目または値がありません" shown, no document).
    // cancelled is asked before every page; when it answers true the
    // target's document is aborted and printing ends.
    bool PrintPages(kv::TPrintTarget& target, int copies, const std::function<bool(int page)>& cancelled = {});

    // Pen width in dots for a line setting (0..) at the text width tw.
    int PenWidth(int lineSetting) const;

    TViewSettings Settings;
    TPrintChoice Choice;
    int NewLength = 1;
    double PxPerMm = 600 / 25.4;
    double DrawScale = 0; // page dots per mm of building
    int PageRight = 0, PageBottom = 0;
    int PrnLeft = 0, PrnTop = 0, PrnRight = 0, PrnBottom = 0;
    int Tw = 1, Th = 1;
    int PrnNormalLine = 1, PrnBoldLine = 1;

private:
    void SetFont(kv::TCanvas& cv, int points, bool gothic);
    int NextItem(int job, int from) const;
    // The chosen plans from at.JobID on, as many as fit below y0: 1 all
    // done, -1 the page is full (at: where the next page begins).
    int PageOutPlan(kv::TCanvas& cv, TPageStart& at, int& y0, int x0);
    // As much of the loaded floor's plan as fits from at's axis and row:
    // 1 finished, -1 more to the right, -2 more below, 0 nothing fitted.
    int DrawPlanPart(kv::TCanvas& cv, TPageStart& at, int& y0, int x0);
    int PageOutFrame(kv::TCanvas& cv, TPageStart& at, int& y0, int x0);
    int DrawFramePart(kv::TCanvas& cv, TPageStart& at, int& y0, int x0);
    void Heading(kv::TCanvas& cv, int x, int y, const QString& text);
    // An axis or floor name (not "-" or "*"), bold, white on black with bReverse.
    void PrintAxisName(kv::TCanvas& cv, int x, const QString& name, int y);
    void SetSmallFont(kv::TCanvas& cv);
    // The pen of the axis lines (nPlanAxis 1 dotted, 2 dashed, 3 dash-dot).
    kv::TPen AxisPen() const;
    // 15 mm of paper around a drawing part.
    int AxisGap() const;
};

// Defaults for unusable registry values: font sizes 9 and 7 pt, margins
// 20 and 10 mm; an unusable scale is 5.
TViewSettings UsablePrintSettings(TViewSettings s);

// The largest drawing scale (mm of paper a metre of building): full size.
// Beyond it a building's drawing leaves the range of page dots.
inline constexpr float kMaxPrnScale = 1000.0f;
// A scale that can be laid out: a number above 0, at most full size.
bool UsablePrnScale(float scale);

} // namespace kv6view
