#pragma once
// A canvas that keeps what was drawn instead of drawing it, so drawings and
// report pages are tested without a screen.  Each call is one record with
// its coordinates and the pen, brush, font and clipping at the time.
//
// Text metrics follow a fixed rule, the same on every machine: the cell
// height is |Font.Height| (11 when it is 0) and the width is the text's
// bytes in code page 932 times that height, divided by 2 (integer).  So an
// ASCII letter is half as wide as it is high and a kanji as wide as high.
#include "platform/Canvas.h"

#include <QPolygon>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

enum class TDrawOp { Line, Polyline, Polygon, Rectangle, FillRect, Ellipse, Arc, Pixel, Text };

struct TDrawRecord {
    TDrawOp Op;
    // Line: from, to.  Rectangle, FillRect, Ellipse: the two corners as
    // given.  Arc: the box corners, then the start and end points.  Pixel,
    // Text: the point.  Polyline, Polygon: the points.
    QPolygon Points;
    QString Text;           // Text only
    TColor Color = clBlack; // Pixel only
    TPen Pen;
    TBrush Brush;
    TFont Font;
    bool Clipped = false;
    QRect Clip; // the pixels drawing is limited to
};

class TRecordingCanvas : public TCanvas {
public:
    explicit TRecordingCanvas(int width = 2000, int height = 2000, int pixelsPerInch = 96);

    const std::vector<TDrawRecord>& Records() const { return FRecords; }
    void Clear() { FRecords.clear(); }
    // The records of one kind, in drawing order.
    std::vector<TDrawRecord> RecordsOf(TDrawOp op) const;
    // Every text written, in order.
    QStringList Texts() const;
    // The first text record whose text is text, or nullptr.
    const TDrawRecord* FindText(const QString& text) const;

    // The metric rule above, usable without a canvas.
    static int RuleTextHeight(const TFont& font);
    static int RuleTextWidth(const TFont& font, const QString& text);

    using TCanvas::FillRect;
    using TCanvas::Rectangle;
    void Polyline(const QPolygon& points) override;
    void Polygon(const QPolygon& points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void SetPixel(int x, int y, TColor color) override;
    void TextOut(int x, int y, const QString& text) override;
    int TextWidth(const QString& text) override { return RuleTextWidth(Font, text); }
    int TextHeight(const QString&) override { return RuleTextHeight(Font); }
    void SetClipRect(int x1, int y1, int x2, int y2) override;
    void ClearClipRect() override { FClipped = false; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    int PixelsPerInch() const override { return FPixelsPerInch; }

protected:
    void DrawLine(QPoint from, QPoint to) override;

private:
    TDrawRecord& Add(TDrawOp op, const QPolygon& points);

    int FWidth;
    int FHeight;
    int FPixelsPerInch;
    bool FClipped = false;
    QRect FClip;
    std::vector<TDrawRecord> FRecords;
};

} // namespace kv
