/*
 * Sets up the canvas first, then writes two fixed heading rows at x positions taken from the
 * column starts, and hands back the y of the lower row.
 */
#include "common/report/CheckListHead.h"

namespace kv {

int DrawCheckListHeadings(TCanvas& canvas, std::span<const int, 10> col, int w, int y1, int step, int penWidth,
                          const QString& font) {
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = penWidth;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Style = bsClear;
    canvas.Font.Name = font;
    const auto& c = col;
    canvas.TextOut(c[0], y1, QStringLiteral("章"));
    // Centred between c[1] and c[3]: at two cells a character the text is four cells wide, so it
    // starts two cells left of the midpoint. With c[1] = 100, c[3] = 300 and w = 10 it starts at
    // 180.
    canvas.TextOut((c[1] + c[3]) / 2 - 2 * w, y1, QStringLiteral("項目"));
    canvas.TextOut(c[3], y1, QStringLiteral("細目"));
    canvas.TextOut(c[4], y1, QStringLiteral("非該当"));
    canvas.TextOut((c[5] + c[6]) / 2 - 4 * w, y1, QStringLiteral("記入欄"));
    canvas.TextOut(c[6], y1, QStringLiteral("数値等の"));
    canvas.TextOut(c[7], y1, QStringLiteral("計算書"));
    canvas.TextOut(c[8], y1, QStringLiteral("自動"));
    canvas.TextOut(c[9], y1, QStringLiteral("備考"));
    const int y2 = y1 + step;
    canvas.TextOut(c[3], y2, QStringLiteral("番号"));
    canvas.TextOut(c[4], y2, QStringLiteral("項目"));
    canvas.TextOut(c[6], y2, QStringLiteral("制限"));
    canvas.TextOut(c[7], y2, QStringLiteral("対応頁"));
    canvas.TextOut(c[8], y2, QStringLiteral("判定"));
    return y2;
}

} // namespace kv
