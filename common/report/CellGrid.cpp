/*
 * Places text, lines and boxes on a canvas by cell position, and formats dimensions and numbers as
 * text. The drawing methods turn rows and columns into pixels with chrx and chry, which start at 0
 * and must be set first, or every cell falls on the origin. The formatting helpers are static and
 * need no cell size.
 */
#include "common/report/CellGrid.h"

#include <cmath>
#include <cstdlib>

namespace kv {

namespace {

// Reads past the end as 0, so the shape texts accept short lists without checking their length.
int CellDim(std::span<const int> dims, std::size_t k) {
    return k < dims.size() ? dims[k] : 0;
}

} // namespace

// The row comes before the column here, while CellLine and CellRect take the column first. With
// chrx 8, chry 16 and origin (100, 50), row 2 and column 3 give the point (124, 82).
void TCellGrid::CellText(kv::TCanvas& canvas, int x0, int y0, int row, int column,
                         const QString& text) const {
    canvas.TextOut(x0 + column * chrx, y0 + row * chry, text);
}

// Each wider variant draws its first texts through the next smaller one, so all positions come
// from CellText.
void TCellGrid::CellText2(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                          int column2, const QString& text2) const {
    CellText(canvas, x0, y0, row, column1, text1);
    CellText(canvas, x0, y0, row, column2, text2);
}

void TCellGrid::CellText3(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                          int column2, const QString& text2, int column3, const QString& text3) const {
    CellText2(canvas, x0, y0, row, column1, text1, column2, text2);
    CellText(canvas, x0, y0, row, column3, text3);
}

void TCellGrid::CellText4(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                          int column2, const QString& text2, int column3, const QString& text3, int column4,
                          const QString& text4) const {
    CellText3(canvas, x0, y0, row, column1, text1, column2, text2, column3, text3);
    CellText(canvas, x0, y0, row, column4, text4);
}

void TCellGrid::CellText5(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                          int column2, const QString& text2, int column3, const QString& text3, int column4,
                          const QString& text4, int column5, const QString& text5) const {
    CellText4(canvas, x0, y0, row, column1, text1, column2, text2, column3, text3, column4, text4);
    CellText(canvas, x0, y0, row, column5, text5);
}

void TCellGrid::TextAt(kv::TCanvas& canvas, int x, int y, const QString& text) {
    canvas.TextOut(x, y, text);
}

void TCellGrid::CellLine(kv::TCanvas& canvas, int x0, int y0, int column1, int row1, int column2,
                         int row2) const {
    canvas.MoveTo(x0 + column1 * chrx, y0 + row1 * chry);
    canvas.LineTo(x0 + column2 * chrx, y0 + row2 * chry);
}

void TCellGrid::CellRect(kv::TCanvas& canvas, int x0, int y0, int column1, int row1, int column2,
                         int row2) const {
    const int xa = x0 + column1 * chrx, ya = y0 + row1 * chry;
    const int xb = x0 + column2 * chrx, yb = y0 + row2 * chry;
    // A polyline does not close itself, so the first corner is repeated as the fifth point to draw
    // the left side.
    canvas.Polyline(
        QPolygon({QPoint(xa, ya), QPoint(xb, ya), QPoint(xb, yb), QPoint(xa, yb), QPoint(xa, ya)}));
}

void TCellGrid::DrawCircle(kv::TCanvas& canvas, int x0, int y0, int dx, int dy, int r) {
    const int cx = x0 + dx, cy = y0 + dy;
    canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
}

void TCellGrid::Times100Str(float x, QString& result) {
    // Trunc toward zero of the hundredfold, lifted by 0.01 so that a value a
    // hair below a whole hundredth keeps it.
    const double v = static_cast<double>(x) * 100.0 + 0.01;
    // For example 0.29f is stored slightly below 0.29; its hundredfold 28.9999992 would truncate
    // to 28, but with the lift it gives 29, padded on the left to five characters. Longer numbers
    // are not cut.
    result = QStringLiteral("%1").arg(static_cast<long long>(std::trunc(v)), 5);
}

void TCellGrid::CutAtBackslash(const QString& text, QString& result) {
    const int k = text.indexOf(QLatin1Char('\\'));
    result = k < 0 ? text : text.left(k);
}

QString TCellGrid::DimText(int tenths) {
    // The sign is split off first because -5 / 10 is 0 and would lose it: -5 becomes "-0.5".
    const int a = std::abs(tenths);
    QString s = QString::number(a / 10);
    if (a % 10 != 0) s += QLatin1Char('.') + QString::number(a % 10);
    return tenths < 0 ? QLatin1Char('-') + s : s;
}

// The first dimension is written even when it is 0. With flag 1, the list 2000, 1000, 55, 80 gives
// "H-200x100x5.5x8"; the absent fifth reads as 0 and is left out.
void TCellGrid::GetShapeStrH(std::span<const int> dims, int flag, QString& result) {
    QString s = DimText(CellDim(dims, 0));
    for (std::size_t k = 1; k < 5; ++k)
        if (CellDim(dims, k) > 0) s += QLatin1Char('x') + DimText(CellDim(dims, k));
    result = flag == 1 ? QStringLiteral("H-") + s : s;
}

void TCellGrid::GetShapeStrBox(std::span<const int> dims, QString& result) {
    QString s = QStringLiteral("□-") + DimText(CellDim(dims, 0));
    for (std::size_t k = 1; k < 4; ++k)
        if (CellDim(dims, k) > 0) s += QLatin1Char('x') + DimText(CellDim(dims, k));
    result = s;
}

// Unlike the H and box texts, the second dimension is written even when it is 0, so an empty list
// gives "○-0x0".
void TCellGrid::GetShapeStrPipe(std::span<const int> dims, QString& result) {
    result = QStringLiteral("○-") + DimText(CellDim(dims, 0)) + QLatin1Char('x') + DimText(CellDim(dims, 1));
}

} // namespace kv
