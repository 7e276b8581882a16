/*
 * Turns drawing calls into entries of one growing list, FRecords, which tests then query by kind
 * or by text. The shape, pixel and text calls all go through Add, which stamps the entry with the
 * drawing state of that moment. SetClipRect adds no entry; it only changes the state that later
 * entries copy.
 */
#include "platform/RecordingCanvas.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

TRecordingCanvas::TRecordingCanvas(int width, int height, int pixelsPerInch)
    : FWidth(width), FHeight(height), FPixelsPerInch(pixelsPerInch) {}

int TRecordingCanvas::RuleTextHeight(const TFont& font) {
    return font.Height == 0 ? 11 : std::abs(font.Height);
}

// Multiplies before halving, so rounding happens once per text: at height 11 one ASCII letter
// gives 5, but three give 33 / 2 = 16, not 15.
int TRecordingCanvas::RuleTextWidth(const TFont& font, const QString& text) {
    return AnsiLength(text) * RuleTextHeight(font) / 2;
}

// The reference points into FRecords and holds only until the next Add or Clear, so SetPixel and
// TextOut fill in their extra field at once.
TDrawRecord& TRecordingCanvas::Add(TDrawOp op, const QPolygon& points) {
    TDrawRecord r;
    r.Op = op;
    r.Points = points;
    r.Pen = Pen;
    r.Brush = Brush;
    r.Font = Font;
    r.Clipped = FClipped;
    r.Clip = FClip;
    FRecords.push_back(std::move(r));
    return FRecords.back();
}

std::vector<TDrawRecord> TRecordingCanvas::RecordsOf(TDrawOp op) const {
    std::vector<TDrawRecord> out;
    std::copy_if(FRecords.begin(), FRecords.end(), std::back_inserter(out),
                 [op](const TDrawRecord& r) { return r.Op == op; });
    return out;
}

QStringList TRecordingCanvas::Texts() const {
    QStringList out;
    for (const TDrawRecord& r : FRecords)
        if (r.Op == TDrawOp::Text) out << r.Text;
    return out;
}

// The pointer is into FRecords too, so further drawing can invalidate it.
const TDrawRecord* TRecordingCanvas::FindText(const QString& text) const {
    for (const TDrawRecord& r : FRecords)
        if (r.Op == TDrawOp::Text && r.Text == text) return &r;
    return nullptr;
}

void TRecordingCanvas::DrawLine(QPoint from, QPoint to) {
    Add(TDrawOp::Line, QPolygon({from, to}));
}

void TRecordingCanvas::Polyline(const QPolygon& points) {
    Add(TDrawOp::Polyline, points);
}

void TRecordingCanvas::Polygon(const QPolygon& points) {
    Add(TDrawOp::Polygon, points);
}

void TRecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Add(TDrawOp::Rectangle, QPolygon({QPoint(x1, y1), QPoint(x2, y2)}));
}

void TRecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Add(TDrawOp::FillRect, QPolygon({QPoint(x1, y1), QPoint(x2, y2)}));
}

void TRecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Add(TDrawOp::Ellipse, QPolygon({QPoint(x1, y1), QPoint(x2, y2)}));
}

void TRecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Add(TDrawOp::Arc, QPolygon({QPoint(x1, y1), QPoint(x2, y2), QPoint(x3, y3), QPoint(x4, y4)}));
}

void TRecordingCanvas::SetPixel(int x, int y, TColor color) {
    Add(TDrawOp::Pixel, QPolygon({QPoint(x, y)})).Color = color;
}

void TRecordingCanvas::TextOut(int x, int y, const QString& text) {
    Add(TDrawOp::Text, QPolygon({QPoint(x, y)})).Text = text;
}

// Corners may come in any order. The right and bottom edges are exclusive, while a QRect built
// from two points includes both, hence the - 1: corners (20,30) and (10,10) keep columns 10 to 19
// and rows 10 to 29. Equal corners give an empty rectangle.
void TRecordingCanvas::SetClipRect(int x1, int y1, int x2, int y2) {
    FClipped = true;
    FClip =
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace kv
