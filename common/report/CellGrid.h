#pragma once
// The character grid of both editions' detail pages and section lists: text
// at a grid cell, several texts on one row, grid lines and boxes, a circle
// for bar marks, a row counter, the steel shape texts and the number
// helpers.  A cell is chrx x chry device pixels; cell (row, column) of a
// block whose origin is (x0, y0) lies at (x0 + column * chrx, y0 + row *
// chry).  Everything draws on the canvas given, with its current font, pen
// and brush; nothing reads a model.
#include "platform/Canvas.h"

#include <QString>
#include <span>

namespace kv {

class TCellGrid {
public:
    int chrx = 0; // cell width: the body text width Tw of the block
    int chry = 0; // cell height: the text height Th (the row pitch)

    void CellText(kv::TCanvas& canvas, int x0, int y0, int row, int column, const QString& text) const;
    void CellText2(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                   int column2, const QString& text2) const;
    void CellText3(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                   int column2, const QString& text2, int column3, const QString& text3) const;
    void CellText4(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                   int column2, const QString& text2, int column3, const QString& text3, int column4,
                   const QString& text4) const;
    void CellText5(kv::TCanvas& canvas, int x0, int y0, int row, int column1, const QString& text1,
                   int column2, const QString& text2, int column3, const QString& text3, int column4,
                   const QString& text4, int column5, const QString& text5) const;
    // Text at the device point (x, y).
    static void TextAt(kv::TCanvas& canvas, int x, int y, const QString& text);
    // Line from cell corner (column1, row1) to (column2, row2).
    void CellLine(kv::TCanvas& canvas, int x0, int y0, int column1, int row1, int column2, int row2) const;
    // Outline of the box with the corners (column1, row1) and (column2,
    // row2) as one closed path; nothing is filled.
    void CellRect(kv::TCanvas& canvas, int x0, int y0, int column1, int row1, int column2, int row2) const;
    // Circle of radius r pixels centred at (x0 + dx, y0 + dy), with the
    // current pen and brush.
    static void DrawCircle(kv::TCanvas& canvas, int x0, int y0, int dx, int dy, int r);

    // row + 1, stored back: the next line of a block.
    static int NextRow(int& row) { return ++row; }
    static float Times10(float x) { return x * 10.0f; }
    // The integer part of x * 100 + 0.01 in "%5d".
    static void Times100Str(float x, QString& result);
    // The text before its first backslash (all of it when there is none).
    static void CutAtBackslash(const QString& text, QString& result);
    // Steel shape texts from dimensions in 0.1 mm: H from the first five
    // (flag 1 puts "H-" in front; dimensions after the first that are not
    // above 0 are left out), box "□-" from the first four, pipe "○-" from
    // the first two.  A list shorter than that counts as zeros beyond it.
    static void GetShapeStrH(std::span<const int> dims, int flag, QString& result);
    static void GetShapeStrBox(std::span<const int> dims, QString& result);
    static void GetShapeStrPipe(std::span<const int> dims, QString& result);
    // A dimension in 0.1 mm as the shortest millimetre text: 2000 -> "200",
    // 125 -> "12.5".
    static QString DimText(int tenths);
};

} // namespace kv
