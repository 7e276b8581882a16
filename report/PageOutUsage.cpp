// Chapter 3 of the report, how the program was used (job 14): the check
// list, the three lists of the check messages and the comments on special
// studies; and chapter 15, the input echo printed line by line (job 118).
#include "common/ReportText.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/Text.h"
#include "report/PrintForm.h"

#include <array>

namespace kv6 {

namespace {

// The comment section opened by "// 3.3 特別な調査又は研究の結果による場合".
constexpr int kCommentSpecialStudy = 5;

// The list a message belongs to: 0 out of scope (classes 1 to 3), 1
// warnings (class 0), 2 notes (every other class).
int MessageKind(int row) {
    const int c = CheckMessageClass(MsgList[static_cast<std::size_t>(row)].Code);
    if (c >= 1 && c <= 3) return 0;
    return c == 0 ? 1 : 2;
}

// Message rows count from 1, so nMsg is also the number of the last row; the cap keeps that row
// inside the fixed-size MsgList when nMsg is larger than the list can hold.
int LastMessageRow() {
    return std::min<int>(nMsg, kMsgListCount - 1);
}

const QString kUsageTitles[3] = {QStringLiteral("3.2.1 適用範囲外メッセージの一覧"),
                                 QStringLiteral("3.2.2 警告メッセージの一覧"),
                                 QStringLiteral("3.2.3 注意メッセージの一覧")};

} // namespace

void TPrintForm::RegisterUsageWriters() {
    JobWriters[14] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutUsage(c, x0, y0, L, Th, Tw);
    };
    JobWriters[118] = [this](kv::TCanvas& c, int, int x0, int& y0, int, int Th, int Tw) {
        return PageOutEcho(c, x0, y0, Th, Tw);
    };
}

int TPrintForm::PageOutUsage(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    // For each kind, the last row that belongs to it; 0 means no such message, which works because
    // rows start at 1. Rows of kinds 1, 2, 1 give L = {0, 3, 2}, so PrintMessageList writes なし for
    // kind 0 and can stop early for the others.
    std::array<int, 3> L{};
    for (int i = 1; i <= LastMessageRow(); ++i) L[static_cast<std::size_t>(MessageKind(i))] = i;

    if (JobID == 0) {
        if (PrnDone == 0) {
            PrnTitle(canvas, QStringLiteral("3. プログラムの使用状況"), 1, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("3.1 チェックリスト"), 2, 1, 1, x0, y0, Th, Tw);
        }
        if (PageOutCheckList(canvas, x0, y0, LineSpace, Th, Tw) == 1) {
            JobID = 1;
            PrnDone = 0;
        }
        // Every check-list page ends the report page; 3.2 begins a new one.
        return -1;
    }
    // JobID and PrnDone survive between pages: JobID 1 to 3 picks the list, 4 the comments, and
    // PrnDone 0 means the section's heading is still to be printed. A call after a page break
    // therefore falls back into the list it left.
    while (JobID >= 1 && JobID <= 3) {
        const int kind = JobID - 1;
        if (PrnDone == 0) {
            if (JobID == 1) {
                PrnTitle(canvas, QStringLiteral("3.2 メッセージ一覧"), 2, 0, 1, x0, y0, Th, Tw);
            } else {
                y0 += 2 * Th;
            }
            PrnTitle(canvas, kUsageTitles[kind], 3, 1, 1, x0, y0, Th, Tw);
        }
        if (PrintMessageList(canvas, x0, y0, LineSpace, Th, Tw, kind, L[static_cast<std::size_t>(kind)]) == -1)
            return -1;
        ++JobID;
        PrnDone = 0;
        // A section that would have fewer than seven lines left starts on the next page; JobID has
        // already moved on, so the finished list is not printed again.
        if (y0 + 7 * LineSpace > PrnBottom) return -1;
    }
    if (PrnDone == 0) {
        y0 += 2 * Th;
        PrnTitle(canvas, QStringLiteral("3.3 特別な調査又は研究の結果による場合"), 2, 1, 1, x0, y0, Th, Tw);
    }
    return PageOutComment(canvas, kCommentSpecialStudy, x0, y0, LineSpace, Th, Tw) == -1 ? -1 : 1;
}

int TPrintForm::PrintMessageList(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw, int kind,
                                 int n) {
    (void)Th;
    canvas.Brush.Style = kv::bsClear;
    if (n == 0) {
        canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("なし"));
        return 1;
    }
    for (int i = PrnDone + 1; i <= n && i <= LastMessageRow(); ++i) {
        if (MessageKind(i) != kind) continue;
        if (y0 + LineSpace > PrnBottom) {
            // Row i did not fit, so the row before it is stored as done and the loop on the next
            // page begins again at i.
            PrnDone = static_cast<int16_t>(i - 1);
            return -1;
        }
        QString text;
        CheckMessageText(i, text);
        canvas.TextOut(x0 + 4 * Tw, y0, text);
        y0 += LineSpace;
    }
    return 1;
}

int TPrintForm::PageOutEcho(kv::TCanvas& canvas, int x0, int& y0, int Th, int Tw) {
    return kv::PrintEchoChapter(
        canvas, strEchoFile, nEchoLine, PrnDone, PrnStartY, PrnBottom, x0, y0, Th, Tw,
        [&] { PrnTitle(canvas, QStringLiteral("15 エコーデータ"), 1, 1, 1, x0, y0, Th, Tw); },
        [&](int size) {
            int h = 0, w = 0;
            SetPrnFont(canvas, size, h, w);
            // Only size 0 replaces Th and Tw, which the title callback above shares by reference;
            // other sizes just report their line height.
            if (size == 0) Th = h, Tw = w;
            return h;
        });
}

} // namespace kv6
