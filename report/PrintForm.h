#pragma once
// The report form "印刷プレビュー" (PrintForm): the whole report run and its
// preview.  The run is a sequence of report jobs 1..118, each printed by a
// writer that draws as much as fits on a page and says whether its job is
// done (1), the page is full (-1, it resumes from JobID, PrnDone,
// PrnStartX, PrnStartY and PrnCase on the next page) or the run must stop
// (0).  The page run with its checkpoints, the preview window and the print
// loop are the report machinery both editions share (common/report); this
// form is that preview on KV6's engine, its job table, flags, writers and
// page furniture.
#include "common/report/ReportPreview.h"
#include "platform/Canvas.h"
#include "report/CheckList.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kv6 {

inline constexpr int kLastReportJob = 118;
using kv::kMaxReportPage;
using kv::kPageEnd;
using kv::TPageCheckpoint;

class TPrintForm : public kv::TReportEngineBase, public kv::TReportPreview {
public:
    explicit TPrintForm(QWidget* parent = nullptr);
    ~TPrintForm() override;

    // A job's writer: (canvas, job, x0, in-out y0, LineSpace, Th, Tw) -> 1, -1, 0.
    using TJobWriter = std::function<int(kv::TCanvas&, int, int, int&, int, int, int)>;
    // Writer of every job (empty: the job has none and is never printed).
    std::array<TJobWriter, 128> JobWriters;

    // ---- run preparation and paging ----------------------------------
    // Prepares a run; the first job, or -1 when there is nothing to print.
    int GetPrnJob(int nPublic);
    // The print flags of every job by the job rules (step 10 of GetPrnJob);
    // the first job, or -1.
    int SetJobFlags();
    // Gives both flags 0 to the jobs without a writer; the first job of the
    // current report, or -1.
    int DropJobsWithoutWriter();
    int GetNextJob(int LineSpace, int Th, int& y0, int& nJob);
    int PageOutCtr(int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    void SetJobScale(int nJob);
    // Printer geometry of a page of width x height dots at dpi dots per
    // inch and dotsPerMm vertically: page box, printable area, header x.
    void SetPageGeometry(int width, int height, int dpi, double dotsPerMm);
    // Th, Tw, LineSpace and the pen widths on canvas for the body font.
    void SetTextCell(kv::TCanvas& canvas, int& Th, int& Tw, int& LineSpace);
    // The current report's flag of job j.
    int JobFlag(int j) const;

    // ---- the shared machinery's interface ---------------------------------
    int PrepareRun(int nPublic) override { return GetPrnJob(nPublic); }
    // The printer page: geometry and the printer text heights.
    void LayOutPage(int width, int height, int dpi, double dotsPerMm) override;
    void SetBodyText(kv::TCanvas& canvas, int& Th, int& Tw, int& LineSpace) override {
        SetTextCell(canvas, Th, Tw, LineSpace);
    }
    void DrawPageFrame(kv::TCanvas& canvas, int Th, int Tw) override { PrnPageOut(canvas, Th, Tw); }
    int DrawJob(int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) override {
        return PageOutCtr(nJob, canvas, x0, y0, LineSpace, Th, Tw);
    }
    int ChooseNextJob(int LineSpace, int Th, int& y0, int& nJob) override {
        return GetNextJob(LineSpace, Th, y0, nJob);
    }
    int DrawIndexPage(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) override {
        return PageOutIndex(canvas, x0, y0, LineSpace, Th, Tw);
    }
    QStringList& ContentsList() override;

    // ---- page furniture -----------------------------------------------
    void SetPrnFont(kv::TCanvas& canvas, int nSize, int& Th, int& Tw) const;
    static void SetPrnFontName(kv::TCanvas& canvas, int bGothic);
    void PrnTitle(kv::TCanvas& canvas, const QString& Text, int nLevel, int nNormal, int nPage, int x0, int& y0,
                  int& Th, int& Tw);
    void PrnPageOut(kv::TCanvas& canvas, int Th, int Tw);
    void PrnPageEnd(kv::TCanvas& canvas, int Th, int Tw);
    void PageOutMessage(kv::TCanvas& canvas, int x0, int y0, int Th, int Tw);
    int PrnLegend(kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw);
    void PrnBoxLabel(kv::TCanvas& canvas, int x, int y, const QString& Text) const;
    void ClearPrnMargin(kv::TCanvas& canvas) const;
    // The symbol sketches of the legends of the drawing jobs (drawn by the
    // drawing chapters; empty until they plug in).
    std::function<void(kv::TCanvas&, int nJob, int x0, int& y0, int Th, int Tw)> LegendSketch;

    // ---- writers --------------------------------------------------------
    int PageOutGeneral(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    // Cover, program page and contents of the standardized report.
    int PageOutIndex(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    static QString JoinTel(const QString& Name, const QString& Tel);
    // Modelling and load chapters: jobs 27 (stiffness conditions), 35
    // (frame model), 19 (wind), 20 (seismic force), 21 (weight breakdown)
    // and the text blocks they share.
    void RegisterLoadWriters();
    int PageOutStiffCond(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutFrameModel(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutModelCond(kv::TCanvas& canvas, int mode, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutTwinForce(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutShearAdd(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutWind(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    void PrintWindAreaTable(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutSeismic(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutWeight(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    // Story-check chapters of the stress stage: jobs 52 (shear share, W7),
    // 81 (wall quantity, W6), 83 (drift), 85 (eccentricity) and 87
    // (rigidity), the last three from W9.
    void RegisterStoryWriters();
    int PageOutShearShare(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutQuantity(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    void PrintWallQuantityTable(kv::TCanvas& canvas, int d, bool bFlag, int x0, int& y0, int LineSpace, int Th,
                                int Tw);
    int PageOutDrift(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    // Job 13: design policy, standards, materials and allowable stresses.
    int PageOutPolicy(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    // Materials in use and their allowable stresses (section 2.3), each
    // drawn whole from y on; column n is x0 + n * Tw.
    void PrintMaterialsList(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
    void PrintHiBarDetails(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
    void PrintConcreteTable(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
    void PrintBarTable(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
    void PrintSteelTable(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
    // Section 2.2.3: the route flowchart of route code nCode for nDir 0 (X),
    // 1 (Y) or 2 (both lines), the chosen route in black and the others
    // dimmed; bTitle prints the section heading first.
    void PrintRouteFlowRC(kv::TCanvas& canvas, int nCode, int nDir, bool bSRC, bool bTitle, int x0, int& y0,
                          int LineSpace, int Th, int Tw);
    void PrintRouteFlowS(kv::TCanvas& canvas, int nCode, int nDir, bool bTitle, int x0, int& y0,
                         int LineSpace, int Th, int Tw);
    // The route judgement table of direction d (RC/SRC or steel routes).
    void PrintRouteTableRC(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th, int Tw);
    void PrintRouteTableS(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th, int Tw);
    void PrintRouteTable(kv::TCanvas& canvas, int d, bool bSteel, int x0, int& y0, int LineSpace, int Th,
                         int Tw);
    // "ルート2-1" ... of a route code (any code the kind has not: "ルート3").
    static QString RouteName(int nCode, bool bSteel);
    // "○", "×", "△", "－" for 1, -1, 2, 0; an ideographic space otherwise.
    static QString RouteMarkText(int nMark);
    static bool HasConcreteMembers(); // RC or SRC girders or columns are designed
    static bool HasSteelMembers();    // steel or SRC girders or columns are designed
    // Concrete key of floor f ("Fc24", "Lc18"), the floors of the concrete
    // part from floor 0 up and the distinct keys in order of first use.
    QString ConcreteKey(int f) const;
    std::vector<int> ConcreteFloors() const;
    QStringList ConcreteKeys() const;
    // Long compression, long shear, short compression, short shear and
    // strength of a concrete key, in single precision.
    static std::array<float, 5> ConcreteStresses(const QString& key);
    // The five cells of steel grade g (0..12), brackets for over 40 mm.
    static QStringList SteelCells(int g);
    void PrintDriftTable(kv::TCanvas& canvas, int d, bool bFlag, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutEccentricity(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutRigidity(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    void PrintEccentricityTable(kv::TCanvas& canvas, int d, bool bFlag, int nCase, int nSet, int x0, int& y0,
                                int LineSpace, int Th, int Tw);
    void PrintRigidityTable(kv::TCanvas& canvas, int d, bool bFlag, int nCase, int nSet, int x0, int& y0,
                            int LineSpace, int Th, int Tw);

    // Chapter 11 opening: jobs 89 (11.1 design policy comments) and 90
    // (11.2 calculation method, JobID 0..5 one sub-step each).
    int PageOutExPolicy(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutExMethod(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    // One sub-step's body: 1 done, -1 when its floor table goes on on the
    // next page (PrnDone the floor rows printed).
    int PageOutExMethodBody(kv::TCanvas& canvas, int nStep, int x0, int& y0, int LineSpace, int Th, int Tw);
    // Chapter 11 tables and graphs, one per calculated loading case (JobID
    // the case; PrnDone the storey rows of its table printed): jobs 97 and
    // 105 (external forces and displacements at the Ds and the ultimate
    // state), 111 (column-to-girder strength ratios), 99 (Ds), 108 (Qu and
    // Qun), 109 (Qun/Qu graph) and 106 (storey shear-drift curves).  The
    // table routines answer 1 when the table is done and -1 when its rows
    // go on on the next page; the graph routines false when the case has
    // no values to scale (its caption and a no-data line are printed).
    int PageOutExForce(kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PrintExForceTable(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th, int Tw, int nState,
                          int s);
    int PageOutExBcr(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PrintExBcrTable(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutDsTable(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PrintDsTable(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutQuQun(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PrintQuQunTable(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw);
    int PageOutQuQunGraph(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    bool DrawQuQunGraph(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw, int g,
                        int H, double M);
    int PageOutQDCurve(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    bool DrawQDCurves(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw, int S);
    // Grid spacing of the chapter's graphs in pixels: steps from `first`
    // (doubled, or times 5 and 2 in turn: 1, 5, 10, 50 ...) at `scale`
    // pixels a unit; the first step wider than minGap, the one before when
    // that passes limit; 0 when no step of 102 tries is wide enough.  step
    // gets the step taken.
    static int ExTickSpacing(double scale, int minGap, int limit, bool doubling, double first, double& step);

    // ---- report comments, bar names, heading jobs ------------------------
    // The twelve section markers of the comment file, by section number.
    static const QStringList& CommentMarkers();
    // Rebuilds the wrapped comment copy strCommentSave and nPrnComment from
    // strCommentFile (every run); raises kv::EInOutError when a file fails.
    void ReadPrnComment();
    // Prints comment section nSection from line PrnDone + 1 (1 done, -1 page
    // full with PrnDone the lines printed), or five ruled blank lines.
    int PageOutComment(kv::TCanvas& canvas, int nSection, int x0, int& y0, int LineSpace, int Th, int Tw);
    // Jobs 22, 60, 65, 100, 103, 110, 112, 113, 115, 116, 117.
    int PageOutHeadingOnly(int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    // The long-term (0) or short-term (1) snow load factor as text ("0.7"),
    // empty for a factor of 100 % and any other kind.
    static QString GetSnowFactorStr(int Kind);
    // Bar sizes and grades; an index outside its table gives an empty text.
    static void GetBarName(int nRound, int nBar, QString& S);
    static void GetHoopBarName(int nRound, int nBar, QString& S);
    static void GetWallBarName(int nKind, QString& S);
    static void GetMainBarMat(int nRound, int nBar, QString& S, std::span<const int16_t> Grades);
    static void GetHoopBarMat(int nRound, int nBar, QString& S, std::span<const int16_t> Grades);
    static void GetWallBarMat(int nBar1, int nBar2, QString& S, std::span<const int16_t> Grades);
    // Per section 0..11: first line in the wrapped copy (from 1, 0 none) and
    // line count.
    std::array<std::array<int16_t, 2>, 12> nPrnComment{};
    int32_t nCommentLines = 0; // lines of the wrapped copy of the last run

    // ---- program usage (job 14): check list, message lists; echo (job 118) --
    void RegisterUsageWriters();
    int PageOutUsage(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    // Entries PrnDone + 1..n of one message kind (0 out of scope, 1
    // warnings, 2 notes): 1 done, -1 page full.
    int PrintMessageList(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw, int kind, int n);
    int PageOutEcho(kv::TCanvas& canvas, int x0, int& y0, int Th, int Tw);
    // One check-list page (PrnDone): -1 more pages follow, 1 the list ended.
    int PageOutCheckList(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
    void PrnCheckListHead(kv::TCanvas& canvas, int& y0, const TCheckGrid& g);
    void EraseCheckListGrid(kv::TCanvas& canvas, int y, const TCheckGrid& g);
    static void PrnCheckMark(kv::TCanvas& canvas, int x, int w, int y);
    // The rows of the page's templates (steps 1 to 3 of the row procedure).
    void PrnCheckRows(kv::TCanvas& canvas, const TCheckGrid& g, const TCheckRows& rows, int& y);
    void PrnCheckNumbers(kv::TCanvas& canvas, const TCheckGrid& g, const TCheckNumbers& numbers);
    // Footnote lines below the table, each after y += p, while they fit.
    void PrnCheckFootnotes(kv::TCanvas& canvas, const TCheckGrid& g, const QStringList& lines, int& y);
    // The y of a row of the page drawn last, -1 when the page has no such row.
    int CheckRowY(int row) const;
    void PrnCheckText(kv::TCanvas& canvas, int x, int row, const QString& text);
    // The mark on the choice at offset k of the entry column, or a value there.
    void PrnCheckChoice(kv::TCanvas& canvas, const TCheckGrid& g, int row, int k);
    void PrnCheckValue(kv::TCanvas& canvas, const TCheckGrid& g, int row, int k, const QString& text);
    void PageOutCheckMessage(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutScopeShape(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutScopeMember(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    static void DrawSketchLine(kv::TCanvas& canvas, QPoint a, QPoint b);
    static void DrawSketchNode(kv::TCanvas& canvas, QPoint p, int s);
    static void DrawSketchSupport(kv::TCanvas& canvas, QPoint p, int s);
    // The fixed part of a template page: rows, numbers, texts, footnotes.
    void PrnCheckPage(kv::TCanvas& canvas, const TCheckGrid& g, const TCheckLayout& layout, int& y);
    // "×" in column 4 (the item does not apply).
    void PrnCheckCross(kv::TCanvas& canvas, const TCheckGrid& g, int row);
    // Writers of the template pages 2..18, called after the grid head.
    void PageOutCheckScale(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckShape(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckMaterial(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckLoad(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckStress1(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckStress2(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckStress3(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckStress4(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckKentei1(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckKentei2(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckKentei3(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckDrift(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckUltimate1(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckUltimate2(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckUltimate3(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckUltimate4(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    void PageOutCheckOther(kv::TCanvas& canvas, const TCheckGrid& g, int& y);
    // The name of the first storey 0..nF-1 whose class is Key and, when the
    // run of that class starting there covers more than one storey, the name
    // of its last storey; both empty when no storey has the class.
    static void GetFloorRunNames(int Key, const std::array<int, 51>& Classes, QString& LastName,
                                 QString& FirstName);
    QStringList strCheckList1, strCheckList2;
    QString strChkFile1, strChkFile2;
    std::vector<int> LineNum; // y of every row of the page drawn last (grows with the template)

    // ---- run state --------------------------------------------------------
    std::array<std::array<int16_t, 2>, 128> nPrnJob{};
    double PrnDotPerMm = 600 / 25.4;
    double PrnJobScale = 0;    // dots per model mm of the current job
    int PrnAxisGap1 = 0, PrnAxisGap2 = 0, PrnColScale = 0;
    QString FontName;

    // ---- run inventory (GetPrnJob) ---------------------------------------
    std::array<std::array<int32_t, 31>, 51> PrnKaiWrk{};
    std::array<bool, 31> PrnKaiAny{}; // a column of PrnKaiWrk is positive on some floor
    std::array<std::array<float, 22>, 51> KaiTmp{};
    // Print coordinates in whole mm: X axes 0..50 from the first X axis, Y
    // axes at 51 + k with k counted from the last Y axis, floor levels at
    // 102 + f from floor 0 up.
    std::array<int32_t, 153> AxisCoord{};
    std::array<int32_t, 102> PrnViewFrame1{}, PrnViewFrame2{};
    std::array<int32_t, 102> PrnViewFrame{}; // working row of the frame drawings (positions 0..50, levels 51..)
    int32_t PrnPlanSize = 0, PrnFrameSize1 = 0, PrnFrameSize2 = 0;
    std::array<std::array<int32_t, 6>, 13> UsedSteel{};
    std::array<int32_t, 17> UsedBar{};
    std::array<int32_t, 5> UsedShape{};
    int32_t nPrnJijyu = 0, nUserEq = 0, nColBane = 0, HanryokuKai = 0, TotalZwall = 0, LastFloorRC = -1;
    int32_t PrnBaseLoad = 0, PrnFirstKai = -1, PrnDir = 0, PrnLastLoadCase = -1, PrnFirstLoadCase = 0;
    std::array<int32_t, 4> PrnLoadCase{};
    int32_t nWallQuantityKai = 0; // storeys of the wall-quantity jobs
    int32_t nColumnLoadKai = 0;   // columns carrying member loads (job 29)
    bool bMultiOpening = false;   // some girder carries a multi-opening wall
    kv::TColor GrayColor = 0xF5F5F5;
    QString HyoteiHeader, HyoteiFooter1, HyoteiFooter2, strPrnTitle;
    int32_t nMaxNodeLift = 0; // largest height offset of the top floor's points

private:
    void RegisterHeadingJobs();
    void RegisterSectionListWriters(); // jobs 4, 6, 7, 9, 11, 37, 38
    void RegisterListAndLoadWriters(); // jobs 8, 10, 12, 16, 18, 23
    void RegisterKenteiWriters(); // jobs 69 and 72
    void RegisterFrameWriters();       // frame elevations and their legends
    void RegisterExMethodWriters();    // jobs 89, 90, 97, 99, 105, 106, 108, 109, 111
    void RegisterPolicyWriters();      // job 13, design policy and materials
    void CountFloor(int f);
    // The steps of CountFloor: the members on the grid, the header values,
    // the materials of the sections.
    void CountFloorMembers(int f);
    void CountFloorHeader(int f);
    void CountFloorMaterials(int f);
    void CountPlanExtent(int f);
    void CountWallBar(int kind);
};

extern TPrintForm* PrintForm;

// Texts of the report run.
using kv::kNothingToPreview; // "出力する値が何もありません"
using kv::kWrongPageNumber;  // "ページ番号に誤りがあります"
// "総ページ数が30000を超えるため表示できません": the preview's count and the
// print both stop at the same page.
inline QString TooManyPagesText() {
    return kv::kTooManyPages;
}
using kv::PageDoesNotFitText; // "1ページに収まらない出力があるため中止しました（項目 n）"

} // namespace kv6
