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

// What the person chose to print.  Until the style dialog has been
// confirmed nothing is flagged.
struct TPrintChoice {
    std::array<bool, 3> PrnJobFlag{};    // [1] plans, [2] frames
    std::array<bool, 51> PrnKaiFlag{};   // per floor
    std::array<bool, 102> PrnFrameFlag{}; // per row of the frame list
};

// Where the output of a page begins: the job, the floor or frame-list row,
// and the tile of that drawing (column, row).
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
    int WritePlan(kv::TCanvas& cv, TPageStart& at);
    int WriteFrame(kv::TCanvas& cv, TPageStart& at);
    // Moves to the next tile of a drawing w x h dots: false when it was the last.
    bool NextTile(TPageStart& at, int w, int h) const;
    void Heading(kv::TCanvas& cv, const QString& text);
};

// Defaults for unusable registry values: font sizes 9 and 7 pt, margins
// 20 and 10 mm; a scale that is not positive is 5.
TViewSettings UsablePrintSettings(TViewSettings s);

} // namespace kv6view
