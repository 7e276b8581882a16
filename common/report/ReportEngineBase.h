#pragma once
// The report machinery both editions share: a report is a run of numbered
// jobs, each printed by a writer, and every page begins from a checkpoint,
// so that any page can be drawn again without the pages before it.
//
// Writer protocol: a job's writer draws as much of its job as fits on the
// page from y0 on and returns 1 when the job is finished, -1 when the page is
// full (it has stored in JobID, PrnDone, PrnStartX, PrnStartY and PrnCase
// where to go on; the job resumes from them on the next page) and 0 to stop
// the report.  A writer starts its job with those resume fields 0.
//
// Pages are laid out once in printer dots with the printer's font metrics;
// the preview draws the same page scaled, so page breaks never depend on the
// zoom.  An edition brings its job table, flags, writers and page furniture
// through the few functions of the interface below.
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

inline constexpr int kMaxReportPage = 30000;
inline constexpr int16_t kPageEnd = -2; // job of a checkpoint past the report

// One page checkpoint: the job at the top of the page, then its JobID,
// PrnDone, PrnStartX, PrnStartY and PrnCase at that moment.
using TPageCheckpoint = std::array<int16_t, 6>;

// "総ページ数が30000を超えるため表示できません": the preview's count and the
// print both stop at the same page.
extern const QString kTooManyPages;
// "1ページに収まらない出力があるため中止しました（項目 n）": a writer filled a
// fresh page without moving on.
QString PageDoesNotFitText(int job);

class TReportEngineBase {
public:
    TReportEngineBase();
    virtual ~TReportEngineBase() = default;

    // ---- what an edition brings ---------------------------------------------
    // Prepares a run (nPublic 1 preview, 0 print): the first job, or -1 when
    // nothing prints.
    virtual int PrepareRun(int nPublic) = 0;
    // The printer page of width x height dots at dpi (font sizes) and
    // dotsPerMm (vertically): page box, printable area, header position and
    // the printer text heights.
    virtual void LayOutPage(int width, int height, int dpi, double dotsPerMm) = 0;
    // The body font on canvas: Th, Tw (height and width of "0"), LineSpace
    // and the pen widths.
    virtual void SetBodyText(TCanvas& canvas, int& Th, int& Tw, int& LineSpace) = 0;
    // The page header and footer of page CurPage.
    virtual void DrawPageFrame(TCanvas& canvas, int Th, int Tw) = 0;
    // One job's writer on the page with its furniture: 1, -1 or 0 as above.
    virtual int DrawJob(int nJob, TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) = 0;
    // Moves nJob to the next job that prints: 0 it starts on this page (y0
    // moved down), 1 on a new page, 2 no job is left.
    virtual int ChooseNextJob(int LineSpace, int Th, int& y0, int& nJob) = 0;
    // One page of the cover, information and contents that follow the
    // standardized report: -1 a further page follows, 1 done.
    virtual int DrawIndexPage(TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) = 0;
    // The contents list the headings of a run fill ("title;page" entries).
    virtual QStringList& ContentsList() = 0;

    // ---- the page run ----------------------------------------------------------
    // Page CurPage from its checkpoint on canvas (printer dots), storing the
    // next page's checkpoint; the last writer result (0: the report stopped
    // on this page).  Page 29999's successor is the end.
    int DrawPageRun(TCanvas& canvas);
    // Every checkpoint cleared, page 1 not prepared (job -1), page 1 current,
    // the resume fields 0, LastPage and AllPage 0.
    void ClearCheckpoints();
    bool PageEndsAt(int page) const;
    // JobID, PrnDone, PrnStartX, PrnStartY and PrnCase to 0: a job starts.
    void ClearResume();
    // The checkpoint of job at the current resume fields.
    TPageCheckpoint Checkpoint(int job) const;

    // The font of a size class on canvas: 0 the body (bodyPoints), 1 the
    // small font (smallPoints), 2 8 points, -n n points (another class or a
    // size of 0 keeps the height).  Th the em in printer dots, Tw the width
    // of "0".
    void SetClassFont(TCanvas& canvas, int nSize, int bodyPoints, int smallPoints, int& Th, int& Tw) const;
    // LineSpace of a line-space class (0 Th + Th div 4, 1 Th + Th div 2,
    // another 2 Th) and the pen widths PrnNormalLine and PrnBoldLine of two
    // line factors for a body of fontSize points (each at least 1).
    void SetLineMetrics(int Th, int Tw, int lineSpaceClass, int fontSize, float normalScale, float boldScale,
                        int& LineSpace);

    // The contents pages of the standardized report, one page a call from
    // x0 + 4 Tw: "目次" on the first (PrnDone 0), then the entries of
    // ContentsList from PrnDone on, an entry with a page followed by dot
    // leaders to 70 bytes and its page at 70 text cells.  -1 when the page is
    // full (PrnDone the next entry), 1 after the last entry.
    int PrintContents(TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

    // Progress of the run preparation in percent (-1 clears), shown by the
    // preview while it prepares (ProgressView set by the preview).
    void DrawProgress(int nPercent);
    std::function<void(int)> ProgressView;

    // ---- state -----------------------------------------------------------------
    std::vector<TPageCheckpoint> PageID;
    int16_t JobID = 0, PrnDone = 0, PrnStartX = 0, PrnStartY = 0;
    int32_t PrnCase = 0;
    int CurPage = 1, LastJob = -1, LastPage = 0, AllPage = 0;
    bool bPreview = false;
    bool bReDraw = false;
    float PaperScale = 1.0f; // printer pages are laid out at 1
    int PageLeft = 0, PageTop = 0, PageRight = 0, PageBottom = 0;
    int PrnLeft = 0, PrnTop = 0, PrnRight = 0, PrnBottom = 0, HeaderLeft = 0;
    int PrnTextHeight = 0, PrnSmallTextHeight = 0;
    int PrnNormalLine = 1, PrnBoldLine = 1;
    int PrnDpi = 600; // printer dots per inch (font sizes)
    // The page of every contents box entry (0 none).
    std::vector<int> nPageIndex;
    QStringList SortName; // sorted names a run collects; cleared per run
};

} // namespace kv
