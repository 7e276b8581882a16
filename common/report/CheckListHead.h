#pragma once
// The heading rows of the check list table of the standard calculation
// report, as both editions print it.
#include "platform/Canvas.h"

#include <QString>
#include <span>

namespace kv {

// Sets a solid black pen of penWidth, a clear brush and the font, then
// writes the two heading rows (章 項目 細目 非該当 記入欄 数値等の 計算書 自動
// 備考 / 番号 項目 制限 対応頁 判定) at the ten column starts col: the first
// row at y1, the second a step below it.  w is the width of a cell of the
// table's font.  Gives the second row's y.  The rules are the edition's.
int DrawCheckListHeadings(TCanvas& canvas, std::span<const int, 10> col, int w, int y1, int step, int penWidth,
                          const QString& font);

} // namespace kv
