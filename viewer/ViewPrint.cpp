#include "viewer/ViewPrint.h"

#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "viewer/ViewDraw.h"
#include "viewer/ViewScale.h"

#include <algorithm>
#include <cmath>

namespace kv6view {

using namespace kv6;

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
// Unprinted strip at the right and at the foot of the paper (mm).
constexpr int kFarMarginMm = 15;
// Page-number font (points).
constexpr int kPageNumberPoints = 8;

void Shift(TPlanGeometry& g, int dx, int dy) {
    g.ViewMarginX += dx;
    g.ViewMarginY += dy;
    g.ViewOriginX += dx;
    g.ViewOriginY += dy;
    for (int& x : g.AxisPixel[0]) x += dx;
    for (int& y : g.AxisPixel[1]) y += dy;
    for (auto& row : g.NodePixel)
        for (QPoint& p : row) p += QPoint(dx, dy);
}

void Shift(TFrameGeometry& g, int dx, int dy) {
    g.ViewOriginX += dx;
    g.ViewOriginY += dy;
    for (int& x : g.ViewOrgSpan) x += dx;
    for (int& y : g.ViewOrgKai) y += dy;
    for (auto& row : g.ViewFrame)
        for (QPoint& p : row) p += QPoint(dx, dy);
}

} // namespace

TViewSettings UsablePrintSettings(TViewSettings s) {
    const TViewSettings d;
    if (s.nFontSize <= 0) s.nFontSize = d.nFontSize;
    if (s.nSmallFontSize <= 0) s.nSmallFontSize = d.nSmallFontSize;
    if (s.nLeftMargin < 0 || s.nTopMargin < 0) {
        s.nLeftMargin = d.nLeftMargin;
        s.nTopMargin = d.nTopMargin;
    }
    if (!(s.PrnScale1 > 0)) s.PrnScale1 = d.PrnScale1;
    return s;
}

TPrintEngine::TPrintEngine(const TViewSettings& settings, const TPrintChoice& choice, int newLength)
    : Settings(UsablePrintSettings(settings)), Choice(choice), NewLength(newLength) {}

void TPrintEngine::SetFont(kv::TCanvas& cv, int points, bool gothic) {
    cv.Font.Name = gothic ? kGothic : kMincho;
    cv.Font.Angle = 0;
    cv.Font.Color = kv::clBlack;
    cv.SetFontSize(points);
}

void TPrintEngine::SetPage(kv::TCanvas& cv, int pageWidth, int pageHeight, double pxPerMm) {
    PxPerMm = pxPerMm;
    PageRight = pageWidth;
    PageBottom = pageHeight;
    PrnLeft = kv::Round(Settings.nLeftMargin * PxPerMm);
    PrnTop = kv::Round(Settings.nTopMargin * PxPerMm);
    PrnRight = PageRight - kv::Round(kFarMarginMm * PxPerMm);
    PrnBottom = PageBottom - kv::Round(kFarMarginMm * PxPerMm);
    if (PrnRight - PrnLeft <= 0 || PrnBottom - PrnTop <= 0) {
        // Margins leaving no printable area: the default margins.
        const TViewSettings d;
        Settings.nLeftMargin = d.nLeftMargin;
        Settings.nTopMargin = d.nTopMargin;
        PrnLeft = kv::Round(d.nLeftMargin * PxPerMm);
        PrnTop = kv::Round(d.nTopMargin * PxPerMm);
    }
    SetFont(cv, Settings.nFontSize, false);
    Tw = std::max(1, cv.TextWidth(QStringLiteral("0")));
    Th = std::max(1, cv.TextHeight(QStringLiteral("0")));
    PrnNormalLine = PenWidth(Settings.nNormalLine);
    PrnBoldLine = PenWidth(Settings.nBoldLine);
}

int TPrintEngine::PenWidth(int lineSetting) const {
    return std::max(1, kv::Round(GetLineScale(lineSetting) * Tw / Settings.nFontSize));
}

int TPrintEngine::GetPrnJob() const {
    for (int job = kPlanJob; job <= kFrameJob; ++job)
        if (Choice.PrnJobFlag[job] && NextItem(job, 0) >= 0) return job;
    return -1;
}

int TPrintEngine::GetNextJob(int& nJob) const {
    for (int job = nJob + 1; job <= kFrameJob; ++job)
        if (Choice.PrnJobFlag[job] && NextItem(job, 0) >= 0) {
            nJob = job;
            return 1;
        }
    return 2;
}

void TPrintEngine::SetJobScale() {
    DrawScale = Settings.PrnScale1 * PxPerMm / 1000.0;
}

// The first ticked item at or after position `from` of the job's order
// (plans: bottom floor first, or top floor first with bPlanOrder; frames:
// the frame list); -1 when there is none.
int TPrintEngine::NextItem(int job, int from) const {
    if (job == kPlanJob) {
        const int top = std::min<int>(LastAxis(2), static_cast<int>(Choice.PrnKaiFlag.size()) - 1);
        for (int i = from; i <= top; ++i) {
            const int k = Settings.bPlanOrder ? top - i : i;
            if (Choice.PrnKaiFlag[k]) return i;
        }
    } else if (job == kFrameJob) {
        const int last = std::min<int>(nFrameList, static_cast<int>(Choice.PrnFrameFlag.size()) - 1);
        for (int i = from; i <= last; ++i)
            if (Choice.PrnFrameFlag[i]) return i;
    }
    return -1;
}

bool TPrintEngine::NextTile(TPageStart& at, int w, int h) const {
    const int tileW = std::max(1, PrnRight - PrnLeft);
    const int tileH = std::max(1, PrnBottom - PrnTop - 4 * Th);
    // Every tile moves on by a whole printable width or height, so a
    // drawing always advances.
    if ((at.PrnStartX + 1) * tileW < w) {
        ++at.PrnStartX;
        return true;
    }
    if ((at.PrnStartY + 1) * tileH < h) {
        at.PrnStartX = 0;
        ++at.PrnStartY;
        return true;
    }
    return false;
}

void TPrintEngine::Heading(kv::TCanvas& cv, const QString& text) {
    SetFont(cv, Settings.nFontSize, true);
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    cv.TextOut(PrnLeft, PrnTop, text);
    SetFont(cv, Settings.nFontSize, false);
}

int TPrintEngine::WritePlan(kv::TCanvas& cv, TPageStart& at) {
    const int i = NextItem(kPlanJob, at.JobID);
    if (i < 0) return 1;
    if (i != at.JobID) at = TPageStart{kPlanJob, i, 0, 0};
    const int k = Settings.bPlanOrder ? LastAxis(2) - i : i;
    LoadFloor(k, NewLength);
    nCurKai = k;
    UpdateFloor();
    TPlanGeometry g;
    UpdateScaleAt(g, static_cast<float>(1.0 / DrawScale), Tw, Th);
    if (at.PrnStartX == 0 && at.PrnStartY == 0)
        Heading(cv, JikuKaiName[kFloorNameBase + k] + QStringLiteral(" 階梁伏図"));
    const int areaTop = PrnTop + 2 * Th;
    const int tileW = std::max(1, PrnRight - PrnLeft);
    const int tileH = std::max(1, PrnBottom - PrnTop - 4 * Th);
    Shift(g, PrnLeft - at.PrnStartX * tileW, areaTop - at.PrnStartY * tileH);
    cv.SetClipRect(PrnLeft, areaTop, PrnRight, PrnBottom - 2 * Th);
    ReDrawPlan(cv, g, kv::clWhite);
    cv.ClearClipRect();
    if (NextTile(at, g.Width, g.Height)) return -1;
    const int next = NextItem(kPlanJob, i + 1);
    if (next < 0) return 1;
    at = TPageStart{kPlanJob, next, 0, 0};
    return -1;
}

int TPrintEngine::WriteFrame(kv::TCanvas& cv, TPageStart& at) {
    const int i = NextItem(kFrameJob, at.JobID);
    if (i < 0) return 1;
    if (i != at.JobID) at = TPageStart{kFrameJob, i, 0, 0};
    LoadFrame(FrameList[i]);
    LoadFrameRslt(0);
    TFrameGeometry g;
    UpdateScaleFrameAt(g, static_cast<float>(1.0 / DrawScale), Tw, Th);
    const QString name = GetFrameName(i);
    if (at.PrnStartX == 0 && at.PrnStartY == 0 && name != QStringLiteral("-"))
        Heading(cv, name + QStringLiteral(" 通り軸組図"));
    const int areaTop = PrnTop + 2 * Th;
    const int tileW = std::max(1, PrnRight - PrnLeft);
    const int tileH = std::max(1, PrnBottom - PrnTop - 4 * Th);
    Shift(g, PrnLeft - at.PrnStartX * tileW, areaTop - at.PrnStartY * tileH);
    cv.SetClipRect(PrnLeft, areaTop, PrnRight, PrnBottom - 2 * Th);
    if (nStepNum >= 0) ReDrawFrame(cv, g, 0xC0C0C0);
    cv.ClearClipRect();
    if (NextTile(at, g.Width, g.Height)) return -1;
    const int next = NextItem(kFrameJob, i + 1);
    if (next < 0) return 1;
    at = TPageStart{kFrameJob, next, 0, 0};
    return -1;
}

int TPrintEngine::PageOutCtr(kv::TCanvas& cv, TPageStart& at) {
    SetJobScale();
    int r = 0;
    if (at.Job == kPlanJob)
        r = WritePlan(cv, at);
    else if (at.Job == kFrameJob)
        r = WriteFrame(cv, at);
    else
        return 0;
    // Whatever a drawing drew outside the printable area goes.
    cv.Pen = kv::TPen{kv::clWhite, 1, kv::psClear};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.FillRect(0, PrnTop, PrnLeft, PrnBottom);
    cv.FillRect(PrnRight, PrnTop, PageRight, PrnBottom);
    cv.FillRect(0, 0, PageRight, PrnTop);
    cv.FillRect(0, PrnBottom, PageRight, PageBottom);
    return r;
}

void TPrintEngine::PrnPageOut(kv::TCanvas& cv, int curPage) {
    if (!Settings.bPagePrint || curPage == 0) return;
    SetFont(cv, kPageNumberPoints, false);
    const int tw = cv.TextWidth(QStringLiteral("0"));
    const int th = cv.TextHeight(QStringLiteral("0"));
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    cv.TextOut(PageRight / 2 - 3 * tw, PageBottom - 3 * th,
               QStringLiteral("- %1 -").arg(Settings.nStartPage + curPage - 1));
    SetFont(cv, Settings.nFontSize, false);
}

bool TPrintEngine::PrintPages(kv::TPrintTarget& target, int copies, const std::function<bool(int)>& cancelled) {
    SetPage(target.Canvas(), target.PageWidth(), target.PageHeight(), target.DotsPerMm());
    const int first = GetPrnJob();
    if (first < 0) {
        kv::ShowWarning(QStringLiteral("出力する項目または値がありません"));
        return false;
    }
    for (int copy = 1; copy <= std::max(1, copies); ++copy) {
        target.BeginDoc();
        if (target.Failed()) return false;
        TPageStart at{first, 0, 0, 0};
        int page = 1;
        for (;;) {
            if (page > 1) target.NewPage();
            if (cancelled && cancelled(page)) {
                target.Abort();
                return false;
            }
            const int r = PageOutCtr(target.Canvas(), at);
            PrnPageOut(target.Canvas(), page);
            if (r == 0) break;
            if (r == 1) {
                int job = at.Job;
                if (GetNextJob(job) != 1) break;
                at = TPageStart{job, 0, 0, 0};
            }
            ++page;
        }
        target.EndDoc();
        if (target.Failed()) return false;
    }
    return true;
}

} // namespace kv6view
