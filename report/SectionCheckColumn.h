#pragma once
// The steps the RC and SRC column blocks of the section-check chapter share:
// the four value columns (X top, X foot, Y top, Y foot), the hoop rows and
// the grid of the left part.
#include "platform/Canvas.h"
#include "report/CellGrid.h"
#include "report/SectionCheck.h"

#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace kv6::kentei {

// One column block on the grid g with its top at y0.  A record whose checks
// were not made (computed false) shows the name, the labels and the grid:
// Cells then draws nothing.
struct TColBlock {
    const TCellGrid& g;
    kv::TCanvas& canvas;
    int x0, y0;
    bool computed;
    bool skipEmpty; // an empty text is not drawn at all

    void Text(int row, int col, const QString& t) const {
        if (!skipEmpty || !t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    }
    // The value column of direction D (0 X, 1 Y) and end e (0 top, 1 foot).
    static int At(int D, int e) {
        constexpr std::array<int, 4> kAt = {14, 22, 30, 38};
        return kAt[static_cast<std::size_t>(2 * D + e)];
    }
    // Both ends of both directions (topOnly: the tops only); shift 1 for
    // the ratio cells.
    template <class F> void Cells(int row, bool topOnly, int shift, F value) const {
        if (!computed) return;
        for (int D = 0; D < 2; ++D)
            for (int e = 0; e < (topOnly ? 1 : 2); ++e) Text(row, At(D, e) + shift, value(D, e));
    }
};

// The hoop row (legs, bar, pitch) and the pw row below it of each direction
// with a shear check, from the top end's bars and results of record r.
template <class R> void ColHoopRows(const TColBlock& b, const R& r, int row, const QString& hoopName) {
    const auto& P = r.Bars[0];
    const auto& T = r.Result[0];
    const auto a = [](const auto& block, int k) { return block[static_cast<std::size_t>(k)]; };
    b.Text(row, 2, QStringLiteral("ﾌｰﾌﾟ"));
    b.Text(row + 1, 7, QStringLiteral("pw(%)"));
    for (int D = 0; D < 2 && b.computed; ++D) {
        if (r.ShearPresent[static_cast<std::size_t>(D)] < 0) continue;
        b.Text(row, D == 0 ? 17 : 33, QString::number(a(P, R::kHoopLegs + R::kBarDir * D)) + QStringLiteral("-") +
                                          hoopName + QStringLiteral("@") +
                                          QString::number(a(P, R::kHoopPitch + R::kBarDir * D)));
        const float pw = a(T, R::kPw + R::kResultDir * D);
        b.Text(row + 1, D == 0 ? 16 : 32, NotComputed(pw) ? Dash(5) : Real("%5.2f", 100.0 * pw));
    }
}

// The grid of a column block of `rows` rows: the frame, the full-width
// lines of the left part at `bands` (and at snowRow, -1 for none), the
// lines under the value columns' heads at `heads`, and the value columns
// from row `head` (the direction titles, the end titles below them) down to
// row `bottom` (-1: the last row).
inline void ColBlockGrid(const TColBlock& b, int rows, int width, int head, std::initializer_list<int> bands,
                         std::initializer_list<int> heads, int snowRow, int bottom = -1) {
    const int last = rows - 1;
    if (bottom < 0) bottom = last;
    const TCellGrid& g = b.g;
    g.CellRect(b.canvas, b.x0, b.y0, 0, 1, width, last);
    for (int k : bands) g.CellLine(b.canvas, b.x0, b.y0, 0, k, 46, k);
    if (snowRow >= 0) g.CellLine(b.canvas, b.x0, b.y0, 0, snowRow, 46, snowRow);
    for (int k : heads) g.CellLine(b.canvas, b.x0, b.y0, 14, k, 46, k);
    for (int k : {14, 46}) g.CellLine(b.canvas, b.x0, b.y0, k, 1, k, bottom);
    g.CellLine(b.canvas, b.x0, b.y0, 30, head, 30, bottom);
    for (int k : {22, 38}) g.CellLine(b.canvas, b.x0, b.y0, k, head + 1, k, bottom);
}

} // namespace kv6::kentei
