// Job 1, "1.1 建築物の構造設計概要": the ruled eleven-line outline of the
// building from the report profile and the model.
#include "dialogs/Profile.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "report/PrintForm.h"

namespace kv6 {

// Draws the building outline as a box of eleven text rows with rules between them. The profile is
// read again at each call, and floor counts and span counts not entered are derived from the
// model. After the two titles the lambdas place everything from a fixed copy of y0, so rows can be
// drawn in any order; y0 itself moves once, after the last text. Returns 1 in every case.
int TPrintForm::PageOutGeneral(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    TProfile p;
    p.ReadProfile();
    PrnTitle(canvas, QStringLiteral("1. 一般事項"), 1, 0, 0, x0, y0, Th, Tw);
    PrnTitle(canvas, QStringLiteral("1.1 建築物の構造設計概要"), 2, 1, 1, x0, y0, Th, Tw);
    const int Y = y0;
    // Rules lie a quarter of the text height above the text rows: Y = 100 and Th = 20 put the top
    // rule at 95.
    const int T = Y - Th / 4;
    const int L = LineSpace;

    int basement = 0, above = 0, penthouse = 0;
    for (int f = 0; f < JikuKaiNum[2] && f < kMaxFloor; ++f) {
        // Kind 0 is a basement, 1 a storey above ground, and any other value counts as penthouse.
        const int k = KaiKind[f][kKaiKindFloor];
        (k == 0 ? basement : k == 1 ? above : penthouse)++;
    }
    auto spans = [](int d, int given) {
        // An entered count wins; 0 means it is counted from the axis names.
        if (given != 0) return given;
        int n = 0;
        const int base = d == 0 ? 0 : kYAxisNameBase;
        for (int i = 0; i <= LastAxis(d); ++i) {
            const QString& name = JikuKaiName[base + i];
            // Axes named * or - are left out, and n axes enclose n - 1 spans: names 1, 2, *, 3
            // give 3 axes and 2 spans.
            if (name != QStringLiteral("*") && name != QStringLiteral("-")) ++n;
        }
        return n - 1;
    };
    // A real with its unit, or nothing when the value prints empty.
    auto withUnit = [](float v, const QString& unit) {
        const QString t = RealToStr3(v);
        return t.isEmpty() ? t : t + unit;
    };
    const QString kind = nOptA == 0   ? QStringLiteral("鉄骨造")
                         : nOptA == 1 ? QStringLiteral("鉄筋コンクリート造")
                                      : QStringLiteral("鉄骨鉄筋コンクリート造");
    auto at = [&](int col, int line, const QString& text) { canvas.TextOut(x0 + col * Tw, Y + line * L, text); };
    canvas.Brush.Style = kv::bsClear;
    at(6, 0, QStringLiteral("建築場所: ") + p.strBasho);
    at(6, 1, QStringLiteral("主要用途: ") + p.strYoto);
    at(6, 2,
       QStringLiteral("階数: 地下 %1階 地上 %2階 塔屋 %3階").arg(basement).arg(above).arg(penthouse));
    at(43, 2, QStringLiteral("構造種別: ") + kind);
    at(6, 3, QStringLiteral("建築面積: ") + withUnit(p.fMenseki1, QStringLiteral(" ㎡")));
    at(29, 3, QStringLiteral("軒の高さ: ") + withUnit(p.fTakasa1, QStringLiteral(" ｍ")));
    at(50, 3, QStringLiteral("工事種別: ") + (p.nShubetsu == 0 ? QStringLiteral("新築") : QStringLiteral("増築")));
    at(6, 4, QStringLiteral("延べ面積: ") + withUnit(p.fMenseki2, QStringLiteral(" ㎡")));
    at(29, 4, QStringLiteral("建物高さ: ") + withUnit(p.fTakasa2, QStringLiteral(" ｍ")));
    at(50, 4,
       QStringLiteral("増築予定: ") +
           (p.nZochiku == 0 ? QStringLiteral("無") : QStringLiteral("有（ %1階）").arg(p.nZochiku)));
    at(6, 5,
       QStringLiteral("GLから1階床まで：%1 mm , パラペットの高さ：%2 mm").arg(GlobalOpt[kOptGroundLevel]).arg(GlobalOpt[kOptParapet]));
    at(6, 6,
       QStringLiteral("構造  主要スパン数： X方向 %1 , Y方向 %2").arg(spans(0, p.nSpanX)).arg(spans(1, p.nSpanY)));
    at(6, 7, QStringLiteral("骨組形式： X方向 ") + p.strKozoX + QStringLiteral(" , Y方向 ") + p.strKozoY);
    at(6, 8, QStringLiteral("基礎形式： ") + p.strKiso);
    at(43, 8, QStringLiteral("基礎底の深さ: ") + withUnit(p.fNeire, QStringLiteral(" ｍ")));
    at(6, 9, QStringLiteral("仕上げ等： ") + p.strShiage);
    at(6, 10, QStringLiteral("屋上付属物等： ") + p.strFuzoku);
    // Leaves y0 on the text line of the last row, not below the box.
    y0 = Y + 10 * L;

    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = PrnNormalLine;
    auto hline = [&](int y) {
        canvas.MoveTo(x0 + 5 * Tw, y);
        canvas.LineTo(x0 + 76 * Tw, y);
    };
    auto vline = [&](int col, int from, int to) {
        canvas.MoveTo(x0 + col * Tw, from);
        canvas.LineTo(x0 + col * Tw, to);
    };
    // Eleven rows need twelve rules, hence k runs to 11 inclusive.
    for (int k = 0; k <= 11; ++k) hline(T + k * L);
    vline(5, T, T + 11 * L);
    vline(76, T, T + 11 * L);
    // The inner dividers stand one column left of the text they set off: 42 for column 43, 28 for
    // 29, 49 for 50. Moving a text means moving its divider.
    vline(42, T + 2 * L, T + 3 * L);
    vline(28, T + 3 * L, T + 5 * L);
    vline(49, T + 3 * L, T + 5 * L);
    return 1;
}

} // namespace kv6
