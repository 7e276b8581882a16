/*
 * Translates canvas calls with Windows conventions into QPainter calls. A drawing method first
 * gets the painter, which is begun on demand, then transfers the current pen, brush or font to it
 * and draws. End drops an owned painter, but the drawing state lives in the canvas, so the next
 * call can begin again with the same settings. A borrowed painter is neither begun nor ended here.
 * Failures are collected in one flag that stays set for the life of the canvas.
 */
#include "platform/PainterCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

// The least pixel height of text drawn in a dark box on a scaled-down
// canvas.
constexpr int kMinBoxedTextPx = 11;

QString DefaultSansFace() {
    // Looked up once, on the first call, and kept for the rest of the run.
    static const QString face = [] {
        QString f = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        if (f.isEmpty()) f = QStringLiteral("DejaVu Sans");
        return f;
    }();
    return face;
}

// Em size in pixels per pixel of cell height (ascent + descent) of a face.
double EmPerCell(const QFont& font) {
    // The ratio does not depend on the size asked for, so the key holds just family, bold and
    // italic.
    static QHash<QString, double> cache;
    const QString key = font.family() + (font.bold() ? "/b" : "") + (font.italic() ? "/i" : "");
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QFont probe(font);
    // Measured at 100 pixels to keep rounding small. If ascent and descent add up to 125 there,
    // the ratio is 0.8, and a cell height of 20 needs an em size of 16.
    probe.setPixelSize(100);
    QFontMetricsF fm(probe);
    const double cell = fm.ascent() + fm.descent();
    const double ratio = cell > 0 ? 100.0 / cell : 1.0;
    cache.insert(key, ratio);
    return ratio;
}

// Windows styled pens of width 1: dash and gap lengths in pixels.
QList<qreal> DashPattern(TPenStyle style) {
    // Qt counts dash lengths in pen widths; they equal pixels because ApplyPen uses these patterns
    // for width 1 only.
    switch (style) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style) {
    switch (style) {
    case bsSolid:
        return Qt::SolidPattern;
    case bsClear:
        return Qt::NoBrush;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

QPainter::CompositionMode QtMode(TPenMode mode) {
    switch (mode) {
    case pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case pmNot:
        return QPainter::RasterOp_NotDestination;
    case pmCopy:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// The box of a Windows figure (right and bottom exclusive) as Qt draws it
// with a one-pixel pen: both edges inclusive.
QRect OutlineBox(int x1, int y1, int x2, int y2) {
    // The corners may come in any order. From 10 to 20 the width is 9, and Qt's outline then
    // covers pixels 10 to 19, leaving out the exclusive edge at 20. A box too small for this gets
    // width or height 0, not a negative one.
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    return QRect(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1));
}

// The ellipse parameter in degrees (counter-clockwise, 0 = right) of the
// point where the ray from the centre of box through (x, y) meets the
// ellipse.  Qt's arc angles are ellipse parameters, Windows gives rays.
double RayParameter(const QRectF& box, int x, int y) {
    const double rx = box.width() / 2, ry = box.height() / 2;
    // Screen y grows downwards, so dy is turned round to make angles run counter-clockwise.
    const double dx = x - box.center().x(), dy = box.center().y() - y;
    // A box without width or height would divide by zero below, so the plain angle of the ray is
    // used.
    if (rx <= 0 || ry <= 0) return std::atan2(dy, dx) * 180 / std::numbers::pi;
    // Dividing by the radii turns the ellipse into a circle. With radii 100 and 50, a ray at 45
    // degrees gives atan2(2, 1), about 63.4 degrees.
    return std::atan2(dy / ry, dx / rx) * 180 / std::numbers::pi;
}

} // namespace

// Matches parts of the name, in Japanese or Latin spelling. "MS UI Gothic" counts as proportional
// and becomes IPAPGothic, while "MS Gothic" becomes IPAGothic.
QString MapFontFace(const QString& name) {
    const QString n = name.trimmed();
    const bool proportional = n.contains(QStringLiteral("Ｐ")) ||
                              n.contains(QStringLiteral("MS P"), Qt::CaseInsensitive) ||
                              n.contains(QStringLiteral("UI Gothic"), Qt::CaseInsensitive);
    if (n.contains(QStringLiteral("明朝")) || n.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive))
        return proportional ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho");
    if (n.contains(QStringLiteral("ゴシック")) || n.contains(QStringLiteral("Gothic"), Qt::CaseInsensitive))
        return proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic");
    return DefaultSansFace();
}

QFont ToQFont(const TFont& font) {
    QFont f(MapFontFace(font.Name));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    // A negative Height is the em size itself: -16 gives 16 pixels. A positive one is the cell
    // height and is converted with EmPerCell, which needs the family, bold and italic set above.
    int em = 1;
    if (font.Height < 0)
        em = -font.Height;
    else if (font.Height > 0)
        em = static_cast<int>(std::lround(font.Height * EmPerCell(f)));
    else
        em = 11; // the default face's size
    f.setPixelSize(std::max(1, em));
    return f;
}

TPainterCanvas::TPainterCanvas(QImage* image) : FDevice(image) {}

TPainterCanvas::TPainterCanvas(QPaintDevice* device) : FDevice(device) {}

TPainterCanvas::TPainterCanvas(QPainter* painter)
    : FDevice(painter->device()), FPainter(painter), FBorrowed(true) {}

TPainterCanvas::~TPainterCanvas() {
    End();
}

// Does nothing for a borrowed painter or when none has been begun. Clearing FPainter is what makes
// Painter() begin a new one.
void TPainterCanvas::End() {
    if (FBorrowed || !FOwned) return;
    if (FOwned->isActive()) FOwned->end();
    FOwned.reset();
    FPainter = nullptr;
}

bool TPainterCanvas::NewPage() {
    // Printers and PDF writers are paged devices; an image is not, and gives false without
    // counting as a failure.
    auto* paged = dynamic_cast<QPagedPaintDevice*>(FDevice);
    if (!paged) return false;
    Painter(); // a page is begun with the painter
    if (FFailed) return false;
    if (!paged->newPage()) FFailed = true;
    return !FFailed;
}

void TPainterCanvas::SetImage(QImage* image) {
    // The old image must have no active painter when the canvas moves on. A canvas on a borrowed
    // painter keeps its device.
    End();
    if (!FBorrowed) FDevice = image;
}

// Begins a painter if there is none and gives it the remembered clipping. If begin fails, the
// inactive painter is still returned, so callers need no null test and learn of the failure
// through Failed().
QPainter& TPainterCanvas::Painter() {
    if (!FPainter) {
        FOwned = std::make_unique<QPainter>();
        if (!FOwned->begin(FDevice)) FFailed = true;
        FPainter = FOwned.get();
        if (FClipped) FPainter->setClipRect(FClip);
    }
    return *FPainter;
}

// Depends on the paint engine, so it is meaningful only once a painter is active. Without support
// ApplyPen draws in plain copy mode.
bool TPainterCanvas::SupportsRasterOps() const {
    return FPainter && FPainter->paintEngine() &&
           FPainter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

// Has to run before each shape: it begins the painter if needed, which is why the drawing methods
// may use FPainter directly afterwards, and it picks up changes to Pen and Brush.
void TPainterCanvas::ApplyPen(bool withBrush) {
    QPainter& p = Painter();
    if (Pen.Style == psClear) {
        p.setPen(Qt::NoPen);
    } else {
        // Width 0 is raised to 1, because Qt would treat 0 as a cosmetic pen that ignores scaling.
        const int width = std::max(1, Pen.Width);
        QPen pen(ToQColor(Pen.Color));
        pen.setWidth(width);
        pen.setJoinStyle(Qt::MiterJoin);
        // Windows draws styled pens wider than one pixel solid.
        if (width == 1 && Pen.Style != psSolid) {
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern(DashPattern(Pen.Style));
        } else {
            // The square cap makes one-pixel lines cover their end points; wider lines stop flat
            // at the given coordinates.
            pen.setCapStyle(width == 1 ? Qt::SquareCap : Qt::FlatCap);
        }
        p.setPen(pen);
    }
    if (withBrush)
        p.setBrush(Brush.Style == bsClear ? QBrush(Qt::NoBrush)
                                          : QBrush(ToQColor(Brush.Color), QtBrushStyle(Brush.Style)));
    else
        p.setBrush(Qt::NoBrush);
    p.setCompositionMode(Pen.Mode != pmCopy && SupportsRasterOps() ? QtMode(Pen.Mode)
                                                                   : QPainter::CompositionMode_SourceOver);
}

void TPainterCanvas::DrawLine(QPoint from, QPoint to) {
    ApplyPen(false);
    FPainter->drawLine(from, to);
}

void TPainterCanvas::Polyline(const QPolygon& points) {
    if (points.size() < 2) return;
    ApplyPen(false);
    FPainter->drawPolyline(points);
}

void TPainterCanvas::Polygon(const QPolygon& points) {
    if (points.size() < 2) return;
    ApplyPen(true);
    // With the odd-even rule, areas enclosed twice by a self-crossing outline stay unfilled.
    FPainter->drawPolygon(points, Qt::OddEvenFill);
}

void TPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    ApplyPen(true);
    FPainter->drawRect(OutlineBox(x1, y1, x2, y2));
}

void TPainterCanvas::FillRect(int x1, int y1, int x2, int y2) {
    if (Brush.Style == bsClear) return;
    // Called for the brush and the composition mode; the pen plays no part, as fillRect draws no
    // outline.
    ApplyPen(true);
    // Right and bottom are exclusive: 0 to 10 fills pixels 0 to 9. Equal coordinates give an empty
    // rectangle, which is skipped below.
    const QRect r =
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (r.isEmpty()) return;
    FPainter->fillRect(r, FPainter->brush());
}

void TPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    ApplyPen(true);
    FPainter->drawEllipse(OutlineBox(x1, y1, x2, y2));
}

// Draws counter-clockwise from the ray through the third point to the ray through the fourth,
// without filling.
void TPainterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ApplyPen(false);
    const QRectF box(OutlineBox(x1, y1, x2, y2));
    const double start = RayParameter(box, x3, y3);
    // The loop below makes the sweep positive: from 90 to 0 degrees gives -90, which becomes 270.
    // Equal rays give 360, the whole ellipse.
    double sweep = RayParameter(box, x4, y4) - start;
    while (sweep <= 0) sweep += 360;
    if (sweep > 360) sweep = 360;
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    FPainter->drawPath(path);
}

void TPainterCanvas::SetPixel(int x, int y, TColor color) {
    QPainter& p = Painter();
    // A single pixel is always copied, whatever the pen mode; ApplyPen sets the mode again for the
    // next shape.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

QFont TPainterCanvas::CurrentFont() {
    // The Qt font is rebuilt only when the canvas font differs from the one last converted.
    if (!FFontValid || !(FFontKey == Font)) {
        FFontKey = Font;
        FFont = ToQFont(Font);
        FFontValid = true;
    }
    return FFont;
}

// The point (x, y) is the top left of the text cell, whereas Qt places text by its baseline, hence
// the ascent added when drawing.
void TPainterCanvas::TextOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    QPainter& p = Painter();
    const QFont font = CurrentFont();
    const QFontMetrics fm(font, FDevice);
    // Drawn scaled down (the report preview), boxed text is laid out in
    // device pixels: glyphs hinted at a few pixels do not match the printer
    // size metrics scaled down, so the box is sized from the face's metrics
    // at the size drawn.  Text in a dark box (reverse video) keeps at least
    // kMinBoxedTextPx so that it stays readable; the box grows about the
    // same centre.  Unscaled drawing (the printed page) is not affected.
    const QTransform t = p.deviceTransform();
    // The length of the transformed vertical unit vector, that is the vertical scale. The special
    // path below needs a solid brush and unrotated text, and 0.999 keeps rounding errors at full
    // size out of it.
    const double scale = std::hypot(t.m21(), t.m22());
    if (Brush.Style == bsSolid && Font.Angle == 0 && t.m12() == 0 && t.m21() == 0 && scale > 0 &&
        scale < 0.999) {
        const QColor back = ToQColor(Brush.Color);
        // A 60-pixel font at scale 0.1 gives 6 pixels, which a dark background raises to 11.
        int px = std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale)));
        if (back.lightness() < 128) px = std::max(px, kMinBoxedTextPx);
        QFont shown(font);
        shown.setPixelSize(px);
        const QFontMetrics dm(shown, FDevice);
        // The centre is computed from the unscaled metrics and mapped to the device, so the
        // resized box stays centred where the scaled text would be.
        const QPointF c = t.map(QPointF(x + fm.horizontalAdvance(text) / 2.0, y + fm.height() / 2.0));
        const int w = dm.horizontalAdvance(text), h = dm.height();
        const QPoint o(static_cast<int>(std::lround(c.x() - w / 2.0)),
                       static_cast<int>(std::lround(c.y() - h / 2.0)));
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Both the view and the world transform are switched off, because the coordinates are
        // device pixels already; restore() brings them back.
        p.setViewTransformEnabled(false);
        p.setWorldTransform(QTransform());
        p.fillRect(QRect(o, QSize(w, h)), back);
        p.setFont(shown);
        p.setPen(ToQColor(Font.Color));
        p.drawText(o.x(), o.y() + dm.ascent(), text);
        p.restore();
        return;
    }
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Moving the origin first makes the rotation turn about (x, y).
    p.translate(x, y);
    // Angle is in tenths of a degree counter-clockwise, and Qt turns clockwise: 900 becomes -90.
    if (Font.Angle != 0) p.rotate(-Font.Angle / 10.0);
    if (Brush.Style == bsSolid)
        p.fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), ToQColor(Brush.Color));
    p.setFont(font);
    p.setPen(ToQColor(Font.Color));
    p.drawText(0, fm.ascent(), text);
    p.restore();
}

// Measures with the device's metrics and does not begin a painter, so text can be measured before
// any drawing.
int TPainterCanvas::TextWidth(const QString& text) {
    return QFontMetrics(CurrentFont(), FDevice).horizontalAdvance(text);
}

int TPainterCanvas::TextHeight(const QString&) {
    return QFontMetrics(CurrentFont(), FDevice).height();
}

void TPainterCanvas::SetClipRect(int x1, int y1, int x2, int y2) {
    // The rectangle is remembered even without a painter, and Painter() applies it when one
    // begins. Right and bottom are exclusive, as in FillRect.
    FClipped = true;
    FClip =
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (FPainter) FPainter->setClipRect(FClip);
}

void TPainterCanvas::ClearClipRect() {
    FClipped = false;
    if (FPainter) FPainter->setClipping(false);
}

int TPainterCanvas::Width() const {
    return FDevice ? FDevice->width() : 0;
}

int TPainterCanvas::Height() const {
    return FDevice ? FDevice->height() : 0;
}

int TPainterCanvas::PixelsPerInch() const {
    // Without a device, 96 dpi is assumed.
    return FDevice ? FDevice->logicalDpiY() : 96;
}

} // namespace kv
