#pragma once
// The report engine of the wall-type edition: the 59 report jobs and the
// rules that switch each on, the per-floor statistics gathered before a run,
// the dispatch of a job to its page writer and the decision whether the next
// job starts on the same page.  The page run with its checkpoints, the
// preview and the print loop are the shared report machinery
// (common/report), which reaches this engine through its interface.
//
// Writer protocol: writer(canvas, x0, Tw, Th, LineSpace, y0) returns 1 when
// its job is finished, -1 when the page is full (it has stored in JobID,
// PrnDone, PrnStartX and PrnStartY where to go on) and 0 to stop the report.
// A writer starts its job with the four resume fields 0.
#include "common/report/ReportEngineBase.h"
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvw2 {

inline constexpr int kReportJobCount = 59;
using kv::kMaxReportPage;
using kv::kPageEnd;
using kv::TPageCheckpoint;

// The report information printed on the standardized report's pages (the
// building's profile).
struct TReportInfo {
    QString strTitle, strOwner;
    QString strCompany2, strName2, strAddress2, strPhone2, strRegist2;
    QString strCompany3, strName3, strAddress3, strPhone3, strRegist3;
    QString strUser, strMachine, strOS;
};

// Reads the report information of the open document.  Filled by the
// building information dialog; unset, the information is empty.
extern std::function<void(TReportInfo&)> ReadReportInfo;

// The constant text tables the page writers share.
extern const std::array<QString, 4> kBarGradeNames;       // "SD295", "SD345", "SD390", "SD490"
extern const std::array<QString, 5> kStandardsFollowed;   // "□ 建築基準法・同施行令・同告示" ...
extern const std::array<QString, 4> kBarGradeStrengths;   // "295", "345", "390", "490"
extern const std::array<QString, 12> kWallCheckLegend;    // bearing-wall check legend
extern const std::array<QString, 12> kWallBeamCheckLegend; // wall-beam check legend
// The item names of the jobs 1..59 (index 0 empty).
extern const std::array<QString, 60> kReportJobNames;

// The writer of a job; empty for the jobs without one.
using TJobWriter = std::function<int(kv::TCanvas& canvas, int nJob, int x0, int Tw, int Th, int LineSpace, int& y0)>;

// Counts a wall bar index into the bar size indices of UsedBar: 0 -> 0;
// 1 -> 0 and 1; 2 -> 1; 3 -> 1 and 2; 4 -> 2; 5 -> 2 and 3; n >= 6 -> n - 3.
void TallyWallBar(int index, std::array<int32_t, 15>& used);

// The part of text before its first backslash.
QString HeadPart(const QString& text);

class TReportEngine : public kv::TReportEngineBase {
public:
    TReportEngine();

    // The dispatch table: the writer of every job (index 1..59).  Jobs
    // without a writer return 1 at once and take neither space nor a page.
    std::array<TJobWriter, kReportJobCount + 1> JobWriters;

    // ---- run --------------------------------------------------------------
    // Prepares a run (nPublic 1 preview, 0 print): statistics, job flags,
    // comments, header texts.  The first job, or -1 when none prints.
    int GetPrnJob(int nPublic);
    // Moves nJob to the next job that prints: 0 it starts on this page (y0
    // two text heights lower), 1 on a new page, 2 no job left.
    int GetNextJob(int LineSpace, int Th, int& nJob, int& y0);
    // One job's writer on the current page, then the page header and footer
    // again, and the last-page footer when the last job is done.
    int PageOutCtr(int nJob, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y0, int x0);
    void SetJobScale(int nJob);
    // The flag a job prints by in the current mode (1 print), and 0 for a job
    // without a writer.
    int JobFlag(int nJob) const;

    // The paper of a printer page of width x height dots: page box, printable
    // area and header position at PaperScale 1.
    void SetPaperGeometry(int width, int height);
    // Font size class: 0 body, 1 small, 2 8 points, -n n points.  Returns Th
    // and Tw, the height and width of "0".
    void SetPrnFont(kv::TCanvas& canvas, int nSize, int& Tw, int& Th) const;
    static void SetPrnFontName(kv::TCanvas& canvas, int flag);
    // Body font on canvas, Tw, Th, LineSpace and the pen widths.
    void SetTextCell(kv::TCanvas& canvas, int& Tw, int& Th, int& LineSpace);

    // ---- page furniture -----------------------------------------------------
    void PrnPageOut(kv::TCanvas& canvas, int Th, int Tw);
    void PrnPageEnd(kv::TCanvas& canvas, int Th, int Tw);
    // Cover, report information and contents of the standardized report,
    // one page a call: -1 a further page follows, 1 done.
    int PageOutIndex(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y0);
    static QString JoinAddressPhone(const QString& address, const QString& phone);
    void PageOutMessage(kv::TCanvas& canvas, int x0, int Tw, int Th, int y0);
    // The report heading (Part of the text chapters shared with KV6's report).
    void PrnTitle(kv::TCanvas& canvas, const QString& text, int Tw, int Th, int& y, int x0, bool bPage, int nNormal,
                  int nLevel);
    void PrnBoxLabel(kv::TCanvas& canvas, int x, const QString& text, int y) const;
    void ClearPrnMargin(kv::TCanvas& canvas) const;
    QString GetSnowFactorStr(int kind) const;
    // The snow-load section "4.4 積雪荷重" (job 14).
    int PageOutSnow(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y0);
    // Character grid of the detail pages.
    void CellText(kv::TCanvas& canvas, int x0, const QString& text, int column, int row, int y0) const;
    void CellLine(kv::TCanvas& canvas, int x0, int c1, int r1, int c2, int r2, int y0) const;
    void CellRect(kv::TCanvas& canvas, int x0, int c1, int r1, int c2, int r2, int y0) const;
    static void DrawCircle(kv::TCanvas& canvas, int x, int y, int r);

    // ---- the shared machinery's interface -----------------------------------
    int PrepareRun(int nPublic) override { return GetPrnJob(nPublic); }
    // The printer page: PrnDpi, PrnDotPerMm, the paper and the text heights.
    void LayOutPage(int width, int height, int dpi, double dotsPerMm) override;
    void SetBodyText(kv::TCanvas& canvas, int& Th, int& Tw, int& LineSpace) override {
        SetTextCell(canvas, Tw, Th, LineSpace);
    }
    void DrawPageFrame(kv::TCanvas& canvas, int Th, int Tw) override { PrnPageOut(canvas, Th, Tw); }
    int DrawJob(int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) override {
        return PageOutCtr(nJob, canvas, Tw, Th, LineSpace, y0, x0);
    }
    int ChooseNextJob(int LineSpace, int Th, int& y0, int& nJob) override {
        return GetNextJob(LineSpace, Th, nJob, y0);
    }
    int DrawIndexPage(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) override {
        return PageOutIndex(canvas, x0, Tw, Th, LineSpace, y0);
    }
    QStringList& ContentsList() override;

    // ---- state ----------------------------------------------------------------
    std::array<std::array<int16_t, 2>, 100> nPrnJob{};
    int PrnAxisGap1 = 0, PrnAxisGap2 = 0, PrnColScale = 0;
    int32_t PrnPlanSize = 0, PrnFrameSize1 = 0, PrnFrameSize2 = 0;
    int chrx = 0, chry = 0;
    QString FontName = QStringLiteral("ＭＳ 明朝");

    std::array<std::array<float, 21>, 9> PrnKaiTmp{};
    std::array<std::array<int32_t, 31>, 9> PrnKaiWrk{};
    std::array<bool, 31> PrnKaiSeen{}; // a counter column was > 0 on some floor
    std::array<int32_t, 102> PrnViewFrame1{}, PrnViewFrame2{};
    std::array<int32_t, 15> UsedBar{};
    int32_t nUserEq = 0;
    int32_t PrnFirstKai = -1;
    int32_t nTopNodeLift = 0; // the top floor's largest vertical point move
    kv::TColor GrayColor = kv::RGBColor(245, 245, 245);
    QString HyoteiHeader, HyoteiFooter1, HyoteiFooter2;
    QString strReason; // why the results are not final (empty when they are)

    // Reads the report's comment file (the comment chapter fills it).
    std::function<void()> ReadPrnComment;

private:
    void CountFloor(int f);
    void CountPlanExtent(int f);
    void SetJobFlags();
};

} // namespace kvw2
