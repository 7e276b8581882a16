// The vertical brace pages of the section-check chapter (job 77): the
// heading, the brace-share increase table and the symbol legend, then one
// block per brace with its tension check, its compression check (or the
// tension-only note) and, with the wind case, the four wind cases.
#include "report/SectionCheckBrace.h"

#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace kv6 {

namespace {

constexpr int kBraceJob = 77;
constexpr int kBraceFile = 16, kBraceWindFile = 201;
constexpr int kBraceRows = 9, kBraceWindRows = 12, kBraceWidth = 76;

const QStringList& BraceLegend() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/軸名",
        "             末尾に(R)がある場合は右上がり、(L)がある場合は左上がり、それ以外はX形のブレース",
        "             ブレース部材リストに付されたコメントがある場合は - の後に表示",
        "Ae (cm2) : 引張力または圧縮力に対する有効断面積",
        "Na (kN) : 許容引張力または圧縮力",
        "Nd (kN) : 設計引張力または圧縮力",
        "i  (cm) : 断面二次半径",
        "lk (m) : 座屈長さ",
        "λ : 細長比",
        "fc (N/mm2) : 許容圧縮応力度",
        "風荷重時の X+, X-, Y+, Y- はそれぞれ X方向正荷重・X方向負荷重・Y方向正荷重・Y方向負荷重",
        "をあらわす",
    };
    return t;
}

void BraceGothic(kv::TCanvas& canvas, bool on) {
    TPrintForm::SetPrnFontName(canvas, on ? 1 : 0);
}

// The comment of brace list entry i, empty outside the list.
QString BraceComment(int i) {
    const int last = std::min<int>(nBraceList, static_cast<int>(BraceList.size()) - 1);
    return i >= 1 && i <= last ? BraceList[static_cast<std::size_t>(i)].Comment : QString();
}

// Number texts; a value the section program did not compute stays empty.
QString BraceTrim3(float v) {
    return kentei::NotComputed(v) ? QString() : kentei::FormatTrim3(v);
}
QString BraceForce(float v) {
    return kentei::NotComputed(v) ? QString() : kentei::ForceText(v);
}

// "Na = ... < Nd = ..." of an allowable force, its ratio and the design force.
// A check the section program did not make shows no sign: " > " would read
// as passed.
QString BraceCheck(float allowed, float ratio, float design) {
    const QString sign = kentei::NotComputed(ratio) ? QStringLiteral("   ")
                         : ratio >= 1.0f            ? QStringLiteral(" < ")
                                                    : QStringLiteral(" > ");
    return QStringLiteral("Na = ") + BraceForce(allowed) + sign + QStringLiteral("Nd = ") + BraceForce(design);
}

} // namespace

namespace kentei {

QString FormatTrim3(double v) {
    QString s = Real("%12.3f", v).trimmed();
    for (int k = 0; k < 2 && s.endsWith(QLatin1Char('0')); ++k) s.chop(1);
    return s;
}

QString ForceText(double v) {
    return Real("%10.1f", v).trimmed();
}

} // namespace kentei

double BraceShareFactor(int d, int k) {
    if (MatRoute(d) != kRoute2_1) return 1.0;
    return KaiLoad[static_cast<std::size_t>(std::clamp(k, 0, kMaxFloor - 1))][static_cast<std::size_t>(kLoadBraceUpX + d)] /
           1000.0;
}

int PrnBraceCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                 int from) {
    if (from != kBraceLegendNext - 1 && kentei::BraceShareTable()) {
        const int top = TopFloor();
        BraceGothic(canvas, true);
        canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("ブレースの負担率による応力割増し率 ( 55建告第1791号 )"));
        BraceGothic(canvas, false);
        y0 += 2 * Th;
        canvas.TextOut(x0 + 8 * Tw, y0, QStringLiteral("階    X方向   Y方向"));
        bool any = false;
        for (int k = from < 0 ? top - 1 : std::min(from, top - 1); k >= 0; --k) {
            // A story that does not fit goes on the next page with the
            // title and head again, unless none stands on this page yet.
            if (any && y0 + LineSpace + Th > form.PrnBottom) return k + 1;
            y0 += LineSpace;
            canvas.TextOut(x0 + 8 * Tw, y0, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + k)]);
            canvas.TextOut(x0 + 14 * Tw, y0, kentei::Real("%5.2f", BraceShareFactor(0, k)));
            canvas.TextOut(x0 + 22 * Tw, y0, kentei::Real("%5.2f", BraceShareFactor(1, k)));
            any = true;
        }
        y0 += 2 * Th;
    }
    // The legend: its title and 12 lines.  It goes to the next page whole
    // when it does not fit below what this page already holds.
    const QStringList& legend = BraceLegend();
    const int height = static_cast<int>(legend.size()) * LineSpace + Th;
    if (y0 > form.PrnTop && y0 + height > form.PrnBottom) return kBraceLegendNext;
    BraceGothic(canvas, true);
    canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("記号の説明"));
    BraceGothic(canvas, false);
    for (const QString& l : legend) {
        y0 += LineSpace;
        canvas.TextOut(x0 + 4 * Tw, y0, l);
    }
    y0 += 2 * Th;
    return -1;
}

void PrnBraceDetail(const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width, int y0,
                    TKenteiFiles& files) {
    const TMatBraceRec r = kentei::ResultRecord<TMatBraceRec>(files.Record(n));
    const bool wind = files.Wind() && rows >= kBraceWindRows;
    const auto text = [&](int row, int col, const QString& t) {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    };
    const auto A = [&](const TMatBraceRec& x, int i) { return x.A[static_cast<std::size_t>(i)]; };
    const auto R = [&](const TMatBraceRec& x, int i) { return x.R[static_cast<std::size_t>(i)]; };

    QString name = kentei::MemberName(r.Head);
    const QString comment = BraceComment(r.Head.Key.Item[0]);
    if (!comment.isEmpty()) name += QStringLiteral(" - ") + comment;
    text(0, 2, name);
    text(1, 2, QStringLiteral("使用鋼材 : ") + kentei::SteelGradeName(r.S[1]));
    text(2, 2, QStringLiteral("引張力に対する検定"));
    text(3, 4, QStringLiteral("Ae = ") + BraceTrim3(A(r, 1)) + QStringLiteral("cm2"));
    text(4, 4, BraceCheck(R(r, 0), R(r, 1), A(r, 5)));
    text(5, 2, QStringLiteral("圧縮力に対する検定"));
    if (r.S[0] != 0) {
        const float fc = R(r, 5);
        text(6, 4,
             QStringLiteral("Ae = ") + BraceTrim3(A(r, 2)) + QStringLiteral("cm2") + QStringLiteral(", i = ") +
                 BraceTrim3(A(r, 3)) + QStringLiteral("cm") + QStringLiteral(", lk = ") + BraceTrim3(A(r, 4)) +
                 QStringLiteral("m") + QStringLiteral(" → λ= ") + BraceForce(R(r, 4)) +
                 QStringLiteral(", fc = ") +
                 (kentei::NotComputed(fc) ? QString() : QString::number(kv::Trunc(fc))));
        text(7, 4, BraceCheck(R(r, 2), R(r, 3), A(r, 5)));
    } else {
        text(6, 4, QStringLiteral("「引張ブレース」の指定があるため圧縮力については検討しない"));
    }
    if (wind) {
        const TMatBraceRec w = kentei::ResultRecord<TMatBraceRec>(files.WindRecord(n));
        text(8, 2, QStringLiteral("風荷重時の軸力Ndと検定比. (  )内は検定比"));
        static const std::array<const char*, 4> kCase = {"X+", "X-", "Y+", "Y-"};
        for (int c = 0; c < 4; ++c) text(9, 13 + 14 * c, QString::fromLatin1(kCase[static_cast<std::size_t>(c)]));
        text(10, 4, QStringLiteral("Nd"));
        for (int c = 0; c < 4; ++c) {
            // The wind program writes all four forces, so a force of -1 kN
            // is a real compression, not the not-computed mark; only the
            // ratio of a case it could not check is left out.
            const float nd = A(w, 5 + c), ratio = R(w, 4 + c);
            QString t = QStringLiteral("      -");
            if (std::abs(nd) > 0.01f)
                t = kentei::Real("%7.1f", nd) + (kentei::NotComputed(ratio) ? QString() : kentei::RatioText(ratio));
            text(10, 8 + 14 * c, t);
        }
    }
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
}

int PageOutBraceKentei(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    kentei::KenteiPen(form, canvas);
    if (form.JobID == 0) {
        if (form.PrnDone == 0) {
            form.PrnTitle(canvas, QStringLiteral("7.8 鉛直ブレースの断面検定表"), 2, 0, 1, x0, y0, Th, Tw);
            if (form.nPrnJob[kBraceJob][0] == 0) {
                canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
                y0 += 2 * Th;
                return 1;
            }
            form.PrnTitle(canvas, QStringLiteral("ブレースの断面計算詳細"), 0, 1, 0, x0, y0, Th, Tw);
        }
        const int next = PrnBraceCond(form, canvas, x0, y0, LineSpace, Th, Tw, form.PrnDone - 1);
        if (next >= 0) {
            form.PrnDone = static_cast<int16_t>(next);
            return -1;
        }
        form.JobID = 1;
        form.PrnDone = 0;
        return -1;
    }
    const int count = DesignOptA[kDesBraceRecords];
    if (count <= 0) return 1;
    const bool wind = DesignOptA[kDesWindCase] > 0;
    const int rows = wind ? kBraceWindRows : kBraceRows;
    TKenteiFiles files(kBraceFile, 0, TMatBraceRec::kBytes, count);
    if (wind) files.OpenWind(kBraceWindFile, kMatWindBraceSize, count);
    return kentei::KenteiBlocks(form, y0, Th, Tw, rows, count, [&](const TCellGrid& grid, int n) {
        PrnBraceDetail(grid, canvas, x0 + 4 * Tw, n, rows, kBraceWidth, y0, files);
    });
}

} // namespace kv6
