// The sections without a table of their own: a heading followed by a fixed
// statement, a reference to another section, the no-data sentence, or the
// user's comments of that section (jobs 22, 60, 65, 100, 103, 110, 112,
// 113, 115, 116, 117).
#include "common/TextNumbers.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "report/PrintForm.h"

namespace kv6 {

namespace {

// Prints the sections that consist of headings and short statements, with one function registered
// for all their job numbers and a switch choosing the content. Wording depends on the snow,
// material and design options where a section has variants. Text is drawn at y0 and the cases
// advance y0 themselves. Only the comment sections can run over a page: they return -1 and go on
// at the next call from JobID and PrnDone.
const QString kNoData = QStringLiteral("該当するデータが存在しない");
const QString kSeparate = QStringLiteral("別途計算による");

// Comment sections printed by the jobs of chapters 12 to 14.
constexpr int kCommentFoundation = 8;
constexpr int kCommentGround = 9;
constexpr int kCommentOtherMembers = 10;
constexpr int kCommentOpinion = 11;

// Kinds 0 and 1 leave snow out of the long-term combination; any higher kind adds it.
bool HeavySnow() {
    return SnowOpt[kSnowKind] > 1;
}

} // namespace

// The stored lambdas capture this, so they must not be called after the form is gone.
void TPrintForm::RegisterHeadingJobs() {
    for (int j : {22, 60, 65, 100, 103, 110, 112, 113, 115, 116, 117})
        JobWriters[j] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th, int Tw) {
            return PageOutHeadingOnly(job, c, x0, y0, L, Th, Tw);
        };
}

// Kind 0 gives the long-term factor, 1 the short-term one; any other value gives an empty string.
QString TPrintForm::GetSnowFactorStr(int Kind) {
    if (Kind != 0 && Kind != 1) return {};
    return kv::SnowFactorText(MatOpt[Kind == 0 ? kMatSnowLong : kMatSnowShort]);
}

int TPrintForm::PageOutHeadingOnly(int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th,
                                   int Tw) {
    // PrnTitle takes (text, level, normal-report flag, contents page flag).
    auto title = [&](const QString& text, int nPage, int nNormal, int nLevel) {
        // The lambda takes its numbers in the reverse order of PrnTitle: (1, 0, 2) here becomes
        // level 2, normal flag 0, contents flag 1.
        PrnTitle(canvas, text, nLevel, nNormal, nPage, x0, y0, Th, Tw);
    };
    // Does not move y0, so two calls without a step between them print over each other.
    auto text = [&](const QString& s) {
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(x0 + 6 * Tw, y0, s);
    };
    // Step between lines of one paragraph, 12 for Th = 10, against 2 * Th between blocks.
    const int g = kv::Round(1.2 * Th);
    const auto& A = DesignOptA;
    switch (nJob) {
    case 22:
        title(QStringLiteral("4.7 追加荷重ケース"), 1, 0, 2);
        text(kNoData);
        y0 += 2 * Th;
        return 1;
    case 60: {
        title(QStringLiteral("7 断面検定"), 0, 0, 1);
        title(QStringLiteral("7.1 断面検定方針"), 1, 0, 2);
        text(QStringLiteral(
            "設計曲げモーメントまたは設計せん断力を, 指定された断面から得られる許容曲げモーメントまたは"));
        y0 += g;
        text(QStringLiteral("許容せん断力で除し, その値(検定比)が1.0未満になることを確認する."));
        y0 += 2 * Th;
        title(QStringLiteral("7.2 検定用応力組合せ一覧表"), 1, 0, 2);
        const bool heavy = HeavySnow();
        text(QStringLiteral("長期荷重時の応力の組合せ : ") +
             (heavy ? QStringLiteral("G + P + ") + GetSnowFactorStr(0) + QStringLiteral("S")
                    : QStringLiteral("G + P")));
        y0 += g;
        // With heavy snow the factor applies to the snow beside K; the separate G + P + S keeps
        // snow unfactored.
        QString shortTerm =
            heavy ? QStringLiteral("G + P + K + ") + GetSnowFactorStr(1) + QStringLiteral("S, G + P + S")
                  : QStringLiteral("G + P + K , G + P + S");
        if (A[kDesWindCase] > 0) {
            // Wind is listed alone when snow is not heavy or the option is 1; otherwise the
            // factored short-term snow joins it in the same term.
            if (!heavy || MatOpt[kMatSnowWithoutWind] == 1)
                shortTerm += QStringLiteral(" , G + P + W");
            else
                shortTerm += QStringLiteral(" , G + P + W + ") + GetSnowFactorStr(1) + QStringLiteral("S");
        }
        text(QStringLiteral("短期荷重時の応力の組合せ : ") + shortTerm);
        y0 += g;
        text(QStringLiteral("( G : 固定荷重, P : 積載荷重, K : 地震荷重, S : 積雪荷重, W : 風荷重 )"));
        return 1;
    }
    case 65:
        title(QStringLiteral("7.4.2 短期荷重時断面検定比図(風荷重時)"), 1, 0, 3);
        text(kNoData);
        return 1;
    case 100:
        title(QStringLiteral("11.4 保有水平耐力の算定"), 0, 0, 2);
        title(QStringLiteral("11.4.1 保有水平耐力算定時の部材終局強度"), 1, 0, 3);
        text(QStringLiteral("「11.3.1 Ds算定時の部材終局強度」を参照"));
        return 1;
    case 103:
        title(QStringLiteral("11.4.3 保有水平耐力算定時の支点反力図"), 1, 0, 3);
        text(QStringLiteral("「11.4.2 保有水平耐力算定時の応力図」を参照"));
        return 1;
    case 110: {
        // Only whether the sum is above zero matters: no RC members but 3 SRC beams still select
        // the separate-calculation text.
        const int concrete = A[kDesRCColumns] + A[kDesSRCColumns] + A[kDesRCBeams] + A[kDesSRCBeams];
        const int steel = A[kDesSteelColumns] + A[kDesSteelBeams];
        title(QStringLiteral("11.6.4 せん断設計(RC造,SRC造)"), 1, 0, 3);
        text(concrete > 0 ? kSeparate : kNoData);
        y0 += 2 * Th;
        title(QStringLiteral("11.6.5 横補剛(S造)"), 1, 0, 3);
        text(steel > 0 ? kSeparate : kNoData);
        y0 += 2 * Th;
        title(QStringLiteral("11.6.6 保有水平耐力接合(S造)"), 1, 0, 3);
        text(steel > 0 ? kSeparate : kNoData);
        return 1;
    }
    case 112:
        title(QStringLiteral("11.6.8 柱梁耐力比(STKR)"), 1, 0, 3);
        // The reference to 7.11 is printed only while the entry of job 80 is 1.
        text(nPrnJob[80][0] == 1 ? QStringLiteral("「7.11 柱梁耐力比図」を参照") : kNoData);
        return 1;
    case 113:
        title(QStringLiteral("11.6.9 柱脚の検定(S造,SRC造)"), 1, 0, 3);
        // SRC columns count here too, unlike in the steel sum of job 110.
        text(A[kDesSteelColumns] + A[kDesSRCColumns] > 0 ? kSeparate : kNoData);
        return 1;
    case 115:
        // JobID 0 is the foundation part, any other value the ground part.
        if (JobID == 0) {
            if (PrnDone == 0) {
                title(QStringLiteral("12 基礎・地盤"), 0, 0, 1);
                title(QStringLiteral("12.1 基礎・杭"), 1, 0, 2);
            }
            // Returning before JobID changes makes the next call continue this same comment.
            if (PageOutComment(canvas, kCommentFoundation, x0, y0, LineSpace, Th, Tw) == -1) return -1;
            // The state moves on before the room test, so a break here resumes at 12.2 with its
            // heading instead of printing 12.1 again. With PrnBottom 1000 and LineSpace 20, y0 =
            // 860 still stays on the page and 861 breaks.
            JobID = 1;
            PrnDone = 0;
            if (PrnBottom < y0 + 7 * LineSpace) return -1;
        }
        if (PrnDone == 0) {
            y0 += 2 * Th;
            title(QStringLiteral("12.2 地盤"), 1, 0, 2);
        }
        return PageOutComment(canvas, kCommentGround, x0, y0, LineSpace, Th, Tw);
    case 116:
        // A nonzero PrnDone marks a continued comment, whose headings are already printed.
        if (PrnDone == 0) {
            title(QStringLiteral("13 その他の部材"), 0, 0, 1);
            title(QStringLiteral("13.1 その他の部材"), 1, 0, 2);
        }
        return PageOutComment(canvas, kCommentOtherMembers, x0, y0, LineSpace, Th, Tw);
    case 117:
        if (PrnDone == 0) title(QStringLiteral("14 総合所見"), 1, 1, 1);
        return PageOutComment(canvas, kCommentOpinion, x0, y0, LineSpace, Th, Tw);
    default:
        // An unlisted job number draws nothing and counts as finished.
        return 1;
    }
}

} // namespace kv6
