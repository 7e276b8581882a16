// The report's sections without a calculated table: the "no data" sections
// of the standardized report, the design policy of chapter 7, the user's
// comment sections from the comment file and the input echo (job 59); and
// the registration of the text chapters in the job table.
#include "platform/Text.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/TextChapters.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kvw2 {

// Prints sections made of fixed text, user comments or the input echo, and connects the text
// chapters to the report engine. ReadPrnComment copies the comment file and records the first line
// and line count of each section in nPrnComment; PageOutComment prints from that copy, so the
// reading has to come first. PageOutTextSections picks its section by job number, and
// RegisterTextChapters stores the writers that the engine calls for each job.
kv::TCommentIndex nPrnComment{};
// Zero means that there is nothing to print: PageOutComment then treats every section as empty.
int32_t nCommentLine = 0;

namespace {

// Comment sections of chapters 12 to 14.
constexpr int kCommentFoundation = 8;
// These numbers index nPrnComment and must stay below 12, the limit PageOutComment checks.
constexpr int kCommentGround = 9;
constexpr int kCommentOtherMembers = 10;
constexpr int kCommentOpinion = 11;

const QString kNoData = QStringLiteral("該当するデータが存在しない");

} // namespace

// A floor outside the range gives an empty name instead of reading past the table, so callers may
// pass K - 1 without a test of their own.
QString ChapterFloorName(int f) {
    return f >= 0 && f < kMaxFloor ? JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] : QString();
}

// Draws with whatever pen the canvas has; colour and width must be set by the caller.
void ChapterRule(kv::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Clears the index before any test, so that a missing or unsaved comment file leaves empty
// sections and not those of an earlier report.
void ReadPrnComment() {
    for (auto& s : nPrnComment) s = {0, 0};
    nCommentLine = 0;
    // Only a comment file that the comment editor saved is printed.
    if (nCommentValid == 0 || !QFileInfo(strCommentFile).isFile()) return;
    nCommentLine = kv::WriteCommentCopy(strCommentFile, strCommentSave, nPrnComment);
}

int PageOutComment(TReportEngine& e, kv::TCanvas& canvas, int section, int Tw, int Th, int LineSpace, int& y,
                   int x0) {
    const bool known = section >= 0 && section < 12 && nCommentLine > 0;
    const int first = known ? nPrnComment[static_cast<std::size_t>(section)][0] : 0;
    const int count = known ? nPrnComment[static_cast<std::size_t>(section)][1] : 0;
    return kv::PrintCommentSection(canvas, strCommentSave, first, count, e.PrnDone,
                                   {e.PrnBottom, e.PrnRight, e.PrnNormalLine, e.GrayColor}, x0, y, LineSpace,
                                   Th, Tw);
}

// The "no data" jobs and job 41 finish in one call. Jobs 56 to 58 print user comments of any
// length and may return -1 and be called again.
int PageOutTextSections(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int LineSpace, int& y,
                        int x0) {
    canvas.Brush.Style = kv::bsClear;
    auto title = [&](const char* text, bool page, int normal, int level) {
        e.PrnTitle(canvas, QString::fromUtf8(text), Tw, Th, y, x0, page, normal, level);
    };
    // Returns 1 so that a case can pass the result straight on as "finished".
    auto noData = [&](const char* heading, bool page, int level) {
        title(heading, page, 0, level);
        canvas.TextOut(x0 + 6 * Tw, y, kNoData);
        y += 2 * Th;
        return 1;
    };
    auto comment = [&](int section) { return PageOutComment(e, canvas, section, Tw, Th, LineSpace, y, x0); };
    const int pitch = kv::Round(1.2 * Th);
    switch (job) {
    case 15:
        return noData("4.5 風圧力", false, 2);
    case 18:
        return noData("4.7 追加荷重ケース", true, 2);
    case 35:
        return noData("6.3.2 風荷重時応力図", true, 3);
    case 36:
        return noData("6.3.3 追加荷重ケース時応力図", true, 3);
    case 44:
        return noData("7.4.2 短期荷重時断面検定比図(風荷重時)", true, 3);
    case 46:
        return noData("7.4.4 短期荷重時断面検定比図(荷重ケース時)", true, 3);
    case 53:
        return noData("9 層間変形角", true, 1);
    case 54:
        return noData("10 偏心率・剛性率", true, 1);
    case 55:
        return noData("11 保有水平耐力", true, 1);
    case 41: {
        // From snow kind 2 on, snow also enters the long-term combination, and a second factor
        // applies to it in the seismic one; below 2 the long-term case is just G + P.
        const bool heavy = SnowOpt[kSnowKind] >= 2;
        title("7 断面検定", false, 0, 1);
        title("7.1 断面検定方針", true, 1, 2);
        const QString lines[3] = {
            QStringLiteral(
                "設計曲げモーメントまたは設計せん断力を, 指定された断面から得られる許容曲げモーメントまたは"),
            QStringLiteral("許容せん断力で除し, その値(検定比)が1.0未満になることを確認する."),
            QStringLiteral("建物の偏心を考慮した地震時応力の補正 : 行う."),
        };
        for (int k = 0; k < 3; ++k) {
            // Advances before the second and third lines only, so y ends on the last line and the
            // 2 * Th below is measured from there.
            if (k > 0) y += pitch;
            canvas.TextOut(x0 + 6 * Tw, y, lines[k]);
        }
        y += 2 * Th;
        title("7.2 検定用応力組合せ一覧表", true, 0, 2);
        canvas.TextOut(x0 + 6 * Tw, y,
                       QStringLiteral("長期荷重時の応力の組合せ : ") +
                           (heavy ? QStringLiteral("G + P + ") + e.GetSnowFactorStr(0) + QStringLiteral("S")
                                  : QStringLiteral("G + P")));
        y += pitch;
        canvas.TextOut(x0 + 6 * Tw, y,
                       QStringLiteral("短期荷重時の応力の組合せ : ") +
                           (heavy ? QStringLiteral("G + P + K + ") + e.GetSnowFactorStr(1) +
                                        QStringLiteral("S および G + P + S")
                                  : QStringLiteral("G + P + K および G + P + S")));
        y += pitch;
        canvas.TextOut(x0 + 6 * Tw, y,
                       QStringLiteral("( G : 固定荷重, P : 積載荷重, K : 地震荷重, S : 積雪荷重 )"));
        y += 2 * Th;
        return 1;
    }
    case 56:
        // Job 56 holds two comment sections: JobID 0 stands for 12.1 and 1 for 12.2, with PrnDone
        // as the place within the current one.
        if (e.JobID == 0) {
            if (e.PrnDone == 0) {
                title("12 基礎・地盤", false, 0, 1);
                title("12.1 基礎・杭", true, 0, 2);
            }
            // A break inside 12.1 returns with JobID still 0, so the next call continues the same
            // section.
            if (comment(kCommentFoundation) == -1) return -1;
            // Both values are set before the room test; a break here therefore starts the new page
            // with the heading of 12.2.
            e.JobID = 1;
            e.PrnDone = 0;
            if (e.PrnBottom < y + 7 * LineSpace) return -1;
        }
        if (e.PrnDone == 0) {
            y += 2 * Th;
            title("12.2 地盤", true, 0, 2);
        }
        return comment(kCommentGround);
    case 57:
        if (e.PrnDone == 0) {
            title("13 その他の部材", false, 0, 1);
            title("13.1 その他の部材", true, 0, 2);
        }
        return comment(kCommentOtherMembers);
    case 58:
        // The title belongs to the start of the section; a continued page, with PrnDone above 0,
        // goes on with the text alone.
        if (e.PrnDone == 0) title("14 総合所見", true, 1, 1);
        return comment(kCommentOpinion);
    default:
        return 1;
    }
}

// The callbacks capture the parameters by reference, so the title is drawn with the y, Tw and Th
// in force when it is called.
int PageOutEcho(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int& y, int x0) {
    return kv::PrintEchoChapter(
        canvas, strEchoFile, nEchoLine, e.PrnDone, e.PrnStartY, e.PrnBottom, x0, y, Th, Tw,
        [&] { e.PrnTitle(canvas, QStringLiteral("15 エコーデータ"), Tw, Th, y, x0, true, 1, 1); },
        [&](int size) {
            int w = 0, h = 0;
            e.SetPrnFont(canvas, size, w, h);
            // Size 0 is the body font: its cell size replaces Tw and Th for what follows. Other
            // sizes only report their height.
            if (size == 0) Tw = w, Th = h;
            return h;
        });
}

// The stored writers refer back to e itself, so e has to stay in place: a copy's writers would
// still print through the original.
void RegisterTextChapters(TReportEngine& e) {
    // Adapts the engine's argument order, with x0 ahead of the cell sizes, to that of the chapter
    // functions, which take y and x0 last. Nearly all are plain ints, so the compiler would not
    // notice a mix-up. The function pointer is captured by value because the writer outlives this
    // call.
    auto writer = [&e](int (*w)(TReportEngine&, kv::TCanvas&, int, int, int, int&, int)) {
        return [&e, w](kv::TCanvas& c, int, int x0, int Tw, int Th, int L, int& y0) {
            return w(e, c, Tw, Th, L, y0, x0);
        };
    };
    e.JobWriters[1] = writer(&PageOutGeneral);
    e.JobWriters[8] = writer(&PageOutPolicy);
    e.JobWriters[12] = writer(&PageOutLoads);
    e.JobWriters[16] = writer(&PageOutSeismic);
    e.JobWriters[17] = writer(&PageOutWeightDetail);
    e.JobWriters[19] = writer(&PageOutOtherLoads);
    // These jobs share one function and pass on their number. The list has to match the cases in
    // PageOutTextSections: a job added only here would end at once without printing.
    for (int job : {15, 18, 35, 36, 41, 44, 46, 53, 54, 55, 56, 57, 58})
        e.JobWriters[static_cast<std::size_t>(job)] = [&e](kv::TCanvas& c, int j, int x0, int Tw, int Th,
                                                           int L, int& y0) {
            return PageOutTextSections(e, c, j, Tw, Th, L, y0, x0);
        };
    // The line spacing is dropped, as the echo is laid out from the font's cell size.
    e.JobWriters[59] = [&e](kv::TCanvas& c, int, int x0, int Tw, int Th, int, int& y0) {
        return PageOutEcho(e, c, Tw, Th, y0, x0);
    };
    e.ReadPrnComment = [] { ReadPrnComment(); };
}

} // namespace kvw2
