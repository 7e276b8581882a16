#pragma once
// One drawing interface for the screen, the printer and tests.  Coordinates
// are device pixels (printer dots on paper), y growing downward.  Pen, brush
// and font are plain public values read at every drawing call:
//     canvas.Pen.Color = clRed;  canvas.Brush.Style = bsClear;
// Rectangles follow the Windows rule: the right and bottom edges are
// exclusive, so Rectangle(0, 0, 10, 10) covers pixels 0..9.
#include <QColor>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <cstdint>

namespace kv {

// Colours as Windows stores them: $00BBGGRR.
using TColor = int32_t;

constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColor c) {
    return c & 0xFF;
}
constexpr int GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
// The face colour of buttons and dialogs of the desktop theme.
constexpr TColor clBtnFace = 0xF0F0F0;

inline QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline TColor ToTColor(const QColor& c) {
    return RGBColor(c.red(), c.green(), c.blue());
}

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
// pmCopy draws the colour; pmXor and pmNotXor combine it with what is there
// (drawing the same thing twice restores the picture: rubber bands); pmNot
// inverts what is there.  The combining modes work on images (the screen);
// on a printer they draw as pmCopy.
enum TPenMode { pmCopy, pmXor, pmNotXor, pmNot };
// Hatches draw lines in the brush colour and leave the gaps untouched.
// bsBDiagonal lines rise to the right ("/"), bsFDiagonal fall ("\").
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1; // pixels; a styled pen wider than 1 draws solid
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    bool operator==(const TBrush&) const = default;
};

struct TFont {
    QString Name = QStringLiteral("Tahoma");
    // Pixels.  Negative: the character height (the em); positive: the cell
    // height (ascent + descent), as Windows fonts are given.
    int Height = -11;
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Direction of the text line in tenths of a degree, counter-clockwise
    // (900 = reading upward).
    int Angle = 0;
    bool operator==(const TFont&) const = default;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // The pen position used by LineTo.
    void MoveTo(int x, int y) { FPenPos = QPoint(x, y); }
    // A line from the pen position to (x, y), which becomes the pen position.
    void LineTo(int x, int y) {
        DrawLine(FPenPos, QPoint(x, y));
        FPenPos = QPoint(x, y);
    }
    QPoint PenPos() const { return FPenPos; }

    // Open line through the points (pen only).
    virtual void Polyline(const QPolygon& points) = 0;
    // Closed figure: brush fill (alternate rule) and pen outline.
    virtual void Polygon(const QPolygon& points) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
    // Brush only, no outline.
    virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
    void FillRect(const QRect& r) { FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
    // The ellipse inscribed in the box, filled and outlined.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Part of the ellipse inscribed in the box (x1, y1)-(x2, y2), drawn
    // counter-clockwise from where the ray from its centre through
    // (x3, y3) meets it to where the ray through (x4, y4) meets it; the
    // whole ellipse when both rays are the same.  Pen only.
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;

    // Writes text with the top-left corner of its cell at (x, y); a turned
    // font turns the cell about that corner.  With a solid brush the cell is
    // filled with the brush colour first; with a clear brush only the
    // letters are drawn.
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // Size of the unturned text cell.
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;

    // Drawing is limited to the rectangle (right and bottom exclusive).
    virtual void SetClipRect(int x1, int y1, int x2, int y2) = 0;
    virtual void ClearClipRect() = 0;

    // Size of the drawing surface in pixels and its resolution.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int PixelsPerInch() const = 0;
    // Sets Font.Height for a size in points at this canvas's resolution.
    void SetFontSize(int points) { Font.Height = -((points * PixelsPerInch() + 36) / 72); }

protected:
    virtual void DrawLine(QPoint from, QPoint to) = 0;

private:
    QPoint FPenPos;
};

} // namespace kv
