// The checkpointed page run of the report machinery.
#include "common/report/ReportEngineBase.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kv {

const QString kTooManyPages = QStringLiteral("総ページ数が") + QString::number(kMaxReportPage) +
                              QStringLiteral("を超えるため表示できません");

QString PageDoesNotFitText(int job) {
    return QStringLiteral("1ページに収まらない出力があるため中止しました（項目 %1）").arg(job);
}

// The table has one entry more than kMaxReportPage so that page numbers index it directly. Job -1
// on page 1 makes DrawPageRun return 0 until a run has stored its first job there.
TReportEngineBase::TReportEngineBase() {
    PageID.assign(kMaxReportPage + 1, TPageCheckpoint{0, 0, 0, 0, 0, 0});
    PageID[1][0] = -1;
}

void TReportEngineBase::ClearResume() {
    JobID = PrnDone = PrnStartX = PrnStartY = 0;
    PrnCase = 0;
}

// PrnCase is 32 bits wide in the engine but 16 in the checkpoint, so a writer must keep it within
// -32768..32767 for it to come back unchanged.
TPageCheckpoint TReportEngineBase::Checkpoint(int job) const {
    return {static_cast<int16_t>(job), JobID, PrnDone, PrnStartX, PrnStartY, static_cast<int16_t>(PrnCase)};
}

void TReportEngineBase::ClearCheckpoints() {
    PageID.assign(kMaxReportPage + 1, TPageCheckpoint{0, 0, 0, 0, 0, 0});
    PageID[1][0] = -1;
    CurPage = 1;
    ClearResume();
    LastPage = AllPage = 0;
}

// A page past the table counts as the end too, so callers may ask for CurPage + 1 without a bounds
// check of their own. An entry still at job 0 is not an end.
bool TReportEngineBase::PageEndsAt(int page) const {
    return page >= static_cast<int>(PageID.size()) || PageID[page][0] == kPageEnd;
}

void TReportEngineBase::DrawProgress(int nPercent) {
    if (bPreview && ProgressView) ProgressView(nPercent);
}

// Turns points into dots: 10 points at 600 dpi and PaperScale 1 give 10 * 600 / 72 = 83.3, so a
// height of 83. The height is set negative, which is why Th takes its absolute value.
void TReportEngineBase::SetClassFont(TCanvas& canvas, int nSize, int bodyPoints, int smallPoints, int& Th,
                                     int& Tw) const {
    int points = 0;
    if (nSize == 0)
        points = bodyPoints;
    else if (nSize == 1)
        points = smallPoints;
    else if (nSize == 2)
        points = 8;
    else if (nSize < 0)
        points = -nSize;
    // The text height is the em of the face in printer dots: the faces' own
    // cell is one em, so Mincho and Gothic lines share one pitch.
    if (points > 0) canvas.Font.Height = -static_cast<int>(std::lround(points * PrnDpi / 72.0 * PaperScale));
    Th = std::abs(canvas.Font.Height);
    Tw = canvas.TextWidth(QStringLiteral("0"));
}

// With Th = 83 the classes give 103, 124 and 166. The pen widths grow with Tw and shrink with the
// font size; the floor of 1 on the size prevents a division by 0, and that on the widths keeps
// thin lines visible.
void TReportEngineBase::SetLineMetrics(int Th, int Tw, int lineSpaceClass, int fontSize, float normalScale,
                                       float boldScale, int& LineSpace) {
    LineSpace = lineSpaceClass == 0 ? Th + Th / 4 : lineSpaceClass == 1 ? Th + Th / 2 : 2 * Th;
    const int size = std::max(1, fontSize);
    PrnNormalLine = std::max(1, static_cast<int>(std::lround(normalScale * Tw / size)));
    PrnBoldLine = std::max(1, static_cast<int>(std::lround(boldScale * Tw / size)));
}

int TReportEngineBase::PrintContents(TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsSolid;
    const int x = x0 + 4 * Tw;
    if (PrnDone == 0) {
        canvas.TextOut(x, y0, QStringLiteral("目次"));
        y0 += 2 * Th;
    }
    const QStringList& contents = ContentsList();
    for (int i = PrnDone; i < contents.size(); ++i) {
        // Tested before the entry is drawn, so entry i is left whole for the next page, where the
        // loop starts again from PrnDone.
        if (PrnBottom < y0 + 2 * LineSpace) {
            PrnDone = static_cast<int16_t>(i);
            return -1;
        }
        y0 += LineSpace;
        const QString& e = contents[i];
        const int semi = e.indexOf(QLatin1Char(';'));
        const QString text = semi < 0 ? e : e.left(semi);
        // An entry without a semicolon, or with text after it that is no number, gets page 0 and
        // is written as a plain heading without leaders.
        const int page = semi < 0 ? 0 : e.mid(semi + 1).toInt();
        if (page <= 0) {
            canvas.TextOut(x, y0, text);
            continue;
        }
        QString lead = text + QStringLiteral("  ");
        // Counted in bytes so that full-width and half-width titles end at the same column: a
        // title of 20 bytes has 22 with its two spaces and gets 48 dots.
        const int bytes = AnsiLength(lead);
        if (bytes < 70) lead += QString(70 - bytes, QChar(0xFF65)); // "･", one byte in code page 932
        canvas.TextOut(x, y0, lead);
        canvas.TextOut(x + 70 * Tw, y0, FormatInt("%4d", page));
    }
    return 1;
}

// Restores the resume fields from the page's checkpoint, draws the page's furniture, then runs
// writers until the page is full, the next job wants a new page or no job is left. Drawing page n
// is what stores the checkpoint of page n + 1, so pages must be drawn in order once before they
// can be picked freely.
int TReportEngineBase::DrawPageRun(TCanvas& canvas) {
    if (CurPage < 1 || CurPage >= static_cast<int>(PageID.size())) return 0;
    // A copy, kept unchanged for the comparison with the writer's state further down.
    const TPageCheckpoint start = PageID[CurPage];
    int job = start[0];
    if (job < 0) return 0;
    JobID = start[1];
    PrnDone = start[2];
    PrnStartX = start[3];
    PrnStartY = start[4];
    PrnCase = start[5];
    int Th = 0, Tw = 0, LineSpace = 0;
    SetBodyText(canvas, Th, Tw, LineSpace);
    const int x0 = PrnLeft;
    int y0 = PrnTop;
    DrawPageFrame(canvas, Th, Tw);
    bool firstCall = true;
    for (;;) {
        const int r = DrawJob(job, canvas, x0, y0, LineSpace, Th, Tw);
        // The next page's checkpoint is left as it was; the page count in the preview marks the
        // end itself when it sees this 0.
        if (r == 0) return 0;
        const TPageCheckpoint now = Checkpoint(job);
        // The checkpoint table ends here: no page after this one.
        if (CurPage >= kMaxReportPage - 1) {
            // Reached on page 29999, whatever the writer answered, so entry 30000 serves as the
            // end mark and is not drawn as a page.
            PageID[kMaxReportPage][0] = kPageEnd;
            return r;
        }
        if (r < 0) {
            // A writer that fills a fresh page without moving on would
            // never end: the run stops with the job named.
            if (firstCall && now == start) {
                // Marks the end and, if no count is set yet, makes this page the last, which also
                // stops a page count in progress.
                PageID[CurPage + 1][0] = kPageEnd;
                if (LastPage == 0) LastPage = AllPage = CurPage;
                ShowWarning(PageDoesNotFitText(job));
                return 0;
            }
            PageID[CurPage + 1] = now;
            return r;
        }
        firstCall = false;
        const int g = ChooseNextJob(LineSpace, Th, y0, job);
        if (g == 0) {
            // The next job shares this page, so its writer must not see the resume fields the
            // finished job left behind.
            ClearResume();
            continue;
        }
        if (g == 1)
            PageID[CurPage + 1] = TPageCheckpoint{static_cast<int16_t>(job), 0, 0, 0, 0, 0};
        else
            PageID[CurPage + 1][0] = kPageEnd;
        return r;
    }
}

} // namespace kv
