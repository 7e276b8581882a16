// Job 13, chapter "2. 設計方針と使用材料": the design policy from the
// report comments, the standards followed, the calculation route
// flowcharts and judgement tables, and the materials with their allowable
// stresses.  Steps run from JobID; a comment section resumes across pages
// with PrnDone.
#include "common/TextNumbers.h"
#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "report/PrintForm.h"

#include <QString>
#include <cmath>
#include <cstddef>

namespace kv6 {

namespace {

// Comment sections of this chapter (order of the comment markers).
constexpr int kCommentDesign = 0;
constexpr int kCommentCalc = 1;
constexpr int kCommentPrograms = 2;
constexpr int kCommentApproved = 3;
constexpr int kCommentResearch = 4;

const char* const kStandards[8] = {
    "□ 建築基準法・同施行令・同告示",
    "□ (財)日本建築センター「建築物の構造関係技術基準解説書」(2007)",
    "□ (財)日本建築センター「冷間成形角形鋼管設計施工マニュアル」(2003)",
    "□ (社)日本建築学会「鉄筋コンクリート構造計算規準・同解説」(2010)",
    "□ (社)日本建築学会「鋼構造計算規準・同解説」(2005)",
    "□ (社)日本建築学会「鉄骨鉄筋コンクリート構造計算規準・同解説」(2001)",
    "□ (社)日本建築学会「鋼構造塑性設計指針」(2010)",
    "□ (社)日本建築学会「建築耐震設計における保有耐力と変形性能」(1990)",
};

// The row pitch of the judgement lines, Trunc(1.25 * Th).
int Trunc125(int Th) {
    // Cuts the fraction: Th = 50 gives 62.
    return static_cast<int>(std::trunc(1.25 * Th));
}

} // namespace

void TPrintForm::RegisterPolicyWriters() {
    // The lambda keeps this, so the form has to outlive its entry in JobWriters. The second
    // argument is not used.
    JobWriters[13] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutPolicy(c, x0, y0, L, Th, Tw);
    };
}

// A step machine over JobID. A step that leaves the switch with break lets the next one follow on
// the same page; -1 asks for a new page and a later call that resumes at JobID; 1 ends the
// chapter.
int TPrintForm::PageOutPolicy(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    // Moves on to step next; true when n more lines do not fit on this page.
    auto next = [&](int step, int n) {
        // JobID and PrnDone are set before the room is tested, so the new step starts at its
        // beginning on either page.
        JobID = static_cast<int16_t>(step);
        PrnDone = 0;
        return y0 + n * LineSpace > PrnBottom;
    };
    for (;;) {
        switch (JobID) {
        case 0:
            if (PrnDone == 0) {
                PrnTitle(canvas, QStringLiteral("2. 設計方針と使用材料"), 1, 0, 0, x0, y0, Th, Tw);
                PrnTitle(canvas, QStringLiteral("2.1 構造設計方針"), 2, 0, 0, x0, y0, Th, Tw);
                PrnTitle(canvas, QStringLiteral("2.1.1 構造設計方針"), 3, 1, 1, x0, y0, Th, Tw);
            }
            // On -1 JobID stays as it is, so the same step goes on with the rest of the comment.
            // The titles above depend on PrnDone being 0 and are not repeated once it has moved
            // on.
            if (PageOutComment(canvas, kCommentDesign, x0, y0, LineSpace, Th, Tw) == -1) return -1;
            if (next(1, 10)) return -1;
            break;
        case 1:
            // Needs no PrnDone test: the step prints in one go, in the room for ten lines asked
            // for by the step before.
            y0 += 2 * Th;
            PrnTitle(canvas, QStringLiteral("2.1.2 設計上準拠した指針・規準等"), 3, 1, 1, x0, y0, Th, Tw);
            for (const char* s : kStandards) {
                y0 += LineSpace;
                canvas.TextOut(x0 + 4 * Tw, y0, QString::fromUtf8(s));
            }
            if (next(2, 7)) return -1;
            y0 += LineSpace;
            break;
        case 2:
            if (PrnDone == 0) {
                y0 += 2 * Th;
                PrnTitle(canvas, QStringLiteral("2.2 構造計算方針"), 2, 0, 0, x0, y0, Th, Tw);
                PrnTitle(canvas, QStringLiteral("2.2.1 構造計算方針"), 3, 1, 1, x0, y0, Th, Tw);
            }
            if (PageOutComment(canvas, kCommentCalc, x0, y0, LineSpace, Th, Tw) == -1) return -1;
            if (next(3, 7)) return -1;
            break;
        case 3:
            if (PrnDone == 0) {
                y0 += 2 * Th;
                PrnTitle(canvas, QStringLiteral("2.2.2 使用プログラムその他"), 3, 1, 1, x0, y0, Th, Tw);
            }
            if (PageOutComment(canvas, kCommentPrograms, x0, y0, LineSpace, Th, Tw) == -1) return -1;
            // The flowcharts, or without a judged route the materials, start
            // on a new page.
            JobID = MatRoute(0) == 0 || MatRoute(1) == 0 || nJudgeStat < 1 ? 7 : 4;
            PrnDone = 0;
            // A new page follows in either case, even if there is room left.
            return -1;
        case 4:
        case 5: {
            // One chart page per direction; equal codes share one page.
            const bool both = MatRoute(0) == MatRoute(1);
            const int d = JobID == 4 ? 0 : 1;
            const int dir = both ? 2 : d;
            if (nOptA == 1 || nOptA == 2)
                PrintRouteFlowRC(canvas, MatRoute(d), dir, nOptA == 2, d == 0, x0, y0, LineSpace, Th, Tw);
            else if (nOptA == 0)
                PrintRouteFlowS(canvas, MatRoute(d), dir, d == 0, x0, y0, LineSpace, Th, Tw);
            else
                return 1;
            JobID = static_cast<int16_t>(d == 0 && !both ? 5 : 6);
            PrnDone = 0;
            return -1;
        }
        case 6:
            canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("計算ルート判定表"));
            y0 += LineSpace;
            canvas.TextOut(x0 + 10 * Tw, y0, QStringLiteral("○：適用可，×：適用不可"));
            y0 += Trunc125(Th);
            canvas.TextOut(x0 + 10 * Tw, y0, QStringLiteral("△：層間変形角の緩和規定により適用可"));
            // The wall quantity formulas are explained only when the table for concrete structures
            // follows; nOptA = 0 takes the steel table.
            if (nOptA != 0) {
                y0 += Trunc125(Th);
                canvas.TextOut(x0 + 10 * Tw, y0,
                               QStringLiteral("壁量①：") + kv::WallFormulaText(1) + QStringLiteral(", ②：") +
                                   kv::WallFormulaText(2));
            }
            // Both directions go on the same page, one below the other.
            for (int d = 0; d < 2; ++d) {
                if (nOptA != 0)
                    PrintRouteTableRC(canvas, d, x0, y0, LineSpace, Th, Tw);
                else
                    PrintRouteTableS(canvas, d, x0, y0, LineSpace, Th, Tw);
            }
            JobID = 7;
            PrnDone = 0;
            return -1;
        case 7:
            PrnTitle(canvas, QStringLiteral("2.3 使用材料・許容応力度"), 2, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("2.3.1 使用材料と使用箇所"), 3, 1, 1, x0, y0, Th, Tw);
            // Has no page break of its own; the step starts on a fresh page and asks for another
            // one afterwards.
            PrintMaterialsList(canvas, x0, Tw, Th, LineSpace, y0);
            JobID = 8;
            PrnDone = 0;
            return -1;
        case 8:
            if (PrnDone == 0) {
                PrnTitle(canvas, QStringLiteral("2.3.2 許容応力度・材料強度"), 3, 1, 1, x0, y0, Th, Tw);
                if (HasConcreteMembers()) {
                    PrintConcreteTable(canvas, x0, Tw, Th, LineSpace, y0);
                    PrintBarTable(canvas, x0, Tw, Th, LineSpace, y0);
                }
                // Marks the concrete and bar tables as done. If fewer than 14 lines are left, the
                // next page comes back to this step, passes over them and goes straight to the
                // steel table.
                PrnDone = 1;
                if (y0 + 14 * LineSpace > PrnBottom) return -1;
            }
            if (HasSteelMembers()) PrintSteelTable(canvas, x0, Tw, Th, LineSpace, y0);
            // Also sets PrnDone back to 0, without which step 9 would leave out its heading.
            if (next(9, 7)) return -1;
            break;
        case 9:
            if (PrnDone == 0) {
                y0 += 2 * Th;
                canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("大臣認定材料の認定番号"));
                y0 += 2 * Th;
            }
            if (PageOutComment(canvas, kCommentApproved, x0, y0, LineSpace, Th, Tw) == -1) return -1;
            if (next(10, 7)) return -1;
            break;
        case 10:
            if (PrnDone == 0) {
                y0 += 2 * Th;
                PrnTitle(canvas, QStringLiteral("2.4 特別な調査又は研究の結果による場合"), 2, 1, 1, x0, y0, Th, Tw);
            }
            // The last step: -1 while the comment still has text to print, otherwise 1 for the
            // whole chapter.
            return PageOutComment(canvas, kCommentResearch, x0, y0, LineSpace, Th, Tw) == -1 ? -1 : 1;
        default:
            // A step out of range goes on with the materials.
            JobID = 7;
            PrnDone = 0;
            break;
        }
    }
}

} // namespace kv6
