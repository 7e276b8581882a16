#pragma once
// The canvas on QPainter: over an image (the screens draw into an image and
// show it in their paint event), over any paint device (printer, PDF), or
// over a painter that the caller has begun and keeps (with its transform,
// for a scaled preview).
#include "platform/Canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

class QPaintDevice;

namespace kv {

// The installed face that stands in for a face named by the programs:
// Mincho faces become "IPAMincho", Gothic faces "IPAGothic" (proportional
// ones "IPAPMincho" / "IPAPGothic"), any other face the desktop's sans face.
QString MapFontFace(const QString& name);
// The Qt font of a canvas font (pixel size from its height).
QFont ToQFont(const TFont& font);

class TPainterCanvas : public TCanvas {
public:
    // Draws into image; the painter is begun on the first drawing call and
    // ended by End() (call it before the image is shown, copied or resized).
    explicit TPainterCanvas(QImage* image);
    // Draws on a device such as a QPrinter or a QPdfWriter.
    explicit TPainterCanvas(QPaintDevice* device);
    // Draws through a painter that is already active and stays the caller's.
    explicit TPainterCanvas(QPainter* painter);
    ~TPainterCanvas() override;
    TPainterCanvas(const TPainterCanvas&) = delete;
    TPainterCanvas& operator=(const TPainterCanvas&) = delete;

    // Ends the painter on an image or device; the next drawing call begins
    // it again with the same pen, brush, font and clipping.
    void End();
    // Starts the next page on a printer or PDF device; false on other devices.
    bool NewPage();
    // True once the painter could not begin on the device or a new page
    // could not be started (a printer that is off or gone).
    bool Failed() const { return FFailed; }
    // Points the canvas at another image (for example after a resize).
    void SetImage(QImage* image);
    QPaintDevice* Device() const { return FDevice; }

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
    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void SetClipRect(int x1, int y1, int x2, int y2) override;
    void ClearClipRect() override;
    int Width() const override;
    int Height() const override;
    int PixelsPerInch() const override;

protected:
    void DrawLine(QPoint from, QPoint to) override;

private:
    QPainter& Painter(); // active, with the pen mode applied
    void ApplyPen(bool withBrush);
    QFont CurrentFont();
    bool SupportsRasterOps() const;

    QPaintDevice* FDevice = nullptr;
    QPainter* FPainter = nullptr; // the active painter (owned or borrowed)
    std::unique_ptr<QPainter> FOwned;
    bool FBorrowed = false;
    bool FFailed = false;
    bool FClipped = false;
    QRect FClip;
    // Cache of the Qt font of the last canvas font.
    TFont FFontKey;
    QFont FFont;
    bool FFontValid = false;
};

} // namespace kv
