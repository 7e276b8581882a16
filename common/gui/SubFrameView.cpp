/*
 * Turns the sub-grid coordinates of the work record into pixels, paints the span from them and
 * finds what lies under the mouse. SetViewScale has to run after the grid is built and before
 * painting or hit testing, because drawing and hit tests alike read the pixel positions it leaves
 * in SubView. DrawView paints from back to front: slabs, dotted division lines, sub-beams, border,
 * node numbers. The selection bytes in BeamView and SlabView override the drawing mode asked for,
 * so a change of selection shows at the next drawing.
 */
#include "common/gui/SubFrameView.h"

#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "common/gui/SubFrameEdit.h"
#include "common/SubGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr kv::TColor kNodeNumColor = kv::RGBColor(128, 128, 128);

// trunc(v / scale) as the view's integer pixels.
int Pix(double v, int scale) {
    // Truncation is toward zero, so Pix(-v) is exactly -Pix(v). SetViewScale relies on this: with
    // minX -130 at scale 50 the shift is 2 and the leftmost point is -2, which puts it exactly on
    // the margin. Rounding down would give -3 and miss by a pixel.
    return static_cast<int>(std::trunc(v / scale));
}

// Item 4 of a panel row is its selection byte, with the same value as kSubSelected in the editor.
bool Selected(const SubFrameWork& w, int p) {
    return w.SlabView[p][4] == 2;
}

} // namespace

// Keeps references only, so the pattern and the work record must outlive the view as well, and
// edits to them show without telling the view.
TSubFrameView::TSubFrameView(const SubFrame& pattern, SubFrameWork& work, const TFramingLists& lists)
    : FPattern(pattern), FWork(work), FLists(lists) {}

// A higher zoom step means fewer millimetres per pixel: 6000 mm takes 50 pixels at step 0 and 300
// at step 4. Steps outside 0..4 take the nearest end.
int TSubFrameView::ScaleOf(int zoom) {
    static constexpr int scales[5] = {120, 80, 50, 30, 20};
    return scales[std::clamp(zoom, 0, 4)];
}

void TSubFrameView::SetViewScale(int zoom, int charH, int charW) {
    CharH = charH;
    CharW = charW;
    CmPerPix = ScaleOf(zoom);
    // Starting from 0 keeps the origin inside the extents; negative coordinates then only widen
    // them to the left and downward.
    double maxX = 0.0, maxY = 0.0, minX = 0.0, minY = 0.0;
    for (const auto& c : FWork.MainGrid) {
        maxX = std::max(maxX, static_cast<double>(c.x));
        maxY = std::max(maxY, static_cast<double>(c.y));
        minX = std::min(minX, static_cast<double>(c.x));
        minY = std::min(minY, static_cast<double>(c.y));
    }
    // The extra 90 is 30 pixels at the left and 60 at the right, the extra 60 is 30 above and
    // below. With x from 0 to 6000 at scale 50 the width is 120 + 90 = 210, and the points run
    // from 30 to 150.
    ViewWidth = Pix(maxX, CmPerPix) + Pix(-minX, CmPerPix) + 90;
    ViewHeight = Pix(maxY, CmPerPix) + Pix(-minY, CmPerPix) + 60;
    const int last = std::min(FWork.MaxPoint, kv::kSubGridPoints - 1);
    for (int k = 0; k <= last; ++k) {
        const auto& p = FWork.SubGrid[k];
        // Pixel y grows downward, so y is subtracted from the height. For y from 0 to 4000 at
        // scale 50 the height is 140; y 0 lands at 110 and y 4000 at 30.
        FWork.SubView[k][kSubPixX] = static_cast<int16_t>(Pix(-minX, CmPerPix) + Pix(p.x, CmPerPix) + 30);
        FWork.SubView[k][kSubPixY] =
            static_cast<int16_t>(ViewHeight - Pix(-minY, CmPerPix) - 30 - Pix(p.y, CmPerPix));
    }
}

// An index outside the table gives (0, 0), so a bad corner or end index cannot read past SubView.
QPoint TSubFrameView::PointPix(int k) const {
    if (k < 0 || k >= kv::kSubGridPoints) return {};
    return QPoint(FWork.SubView[k][kSubPixX], FWork.SubView[k][kSubPixY]);
}

// Takes the larger of view and canvas, so nothing of an earlier, larger drawing stays beside a
// small view.
void TSubFrameView::ClearView(kv::TCanvas& c) const {
    c.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    c.FillRect(0, 0, std::max(ViewWidth, c.Width()), std::max(ViewHeight, c.Height()));
}

void TSubFrameView::DrawView(kv::TCanvas& c, const TSubViewOptions& o) const {
    // 1: the slab panels.
    c.Pen = kv::TPen{};
    // Slabs come first because their solid fill would cover the lines and marks.
    DrawSlabs(c, o);

    // 2: the inner lines of the sub-grid, dotted.
    const int nx = FPattern.Data[kSubCountX], ny = FPattern.Data[kSubCountX + 1];
    const int w = nx + 2;
    // The point count must match the pattern's division counts, or the index arithmetic below
    // would join unrelated points. With nx 2 and ny 1 a row has 4 points and the last index must
    // be 4 * 3 - 1 = 11; otherwise the dotted lines are left out.
    if (FWork.MaxPoint == w * (ny + 2) - 1) {
        c.Pen = kv::TPen{o.SubBeamColor, 1, kv::psDot, kv::pmCopy};
        c.Brush.Style = kv::bsClear;
        // Column i runs from point i in the first row to the same place in the last. With nx 2 and
        // ny 1, column 1 joins points 1 and 9, and row 1 below joins 4 and 7.
        for (int i = 1; i <= nx; ++i) {
            const QPoint a = PointPix(i), b = PointPix(i + (ny + 1) * w);
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
        }
        for (int j = 1; j <= ny; ++j) {
            const QPoint a = PointPix(j * w), b = PointPix(j * w + nx + 1);
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
        }
    }

    // 3: the sub-beams and the girder sides.
    c.Pen = kv::TPen{};
    DrawSubBeams(c, o);
    DrawBorder(c, o);

    // 4: the node numbers.
    if (o.NodeNum) {
        c.Brush.Style = kv::bsClear;
        c.Font.Color = kNodeNumColor;
        c.Font.Angle = 0;
        const int last = std::min(FWork.MaxPoint, kv::kSubGridPoints - 1);
        for (int k = 0; k <= last; ++k) {
            const QPoint p = PointPix(k);
            c.TextOut(p.x() + 3, p.y() + 3, QString::number(k));
        }
        c.Font.Color = kv::clBlack;
    }
}

void TSubFrameView::DrawBorder(kv::TCanvas& c, const TSubViewOptions& o) const {
    const auto& g = FWork.GridCorner;
    // The order of the pairs is tied to CantiLine, which is read with the same index. A side whose
    // entry is not 0 has no girder and is dotted in the sub-beam colour.
    const std::array<std::array<int, 2>, 4> sides{{{g[0], g[1]}, {g[2], g[3]}, {g[0], g[2]}, {g[1], g[3]}}};
    for (int s = 0; s < 4; ++s) {
        c.Pen = FWork.CantiLine[s] != 0 ? kv::TPen{o.SubBeamColor, 1, kv::psDot, kv::pmCopy} : kv::TPen{};
        const QPoint a = PointPix(sides[s][0]), b = PointPix(sides[s][1]);
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
    }
    c.Pen = kv::TPen{};
}

void TSubFrameView::DrawSubBeams(kv::TCanvas& c, const TSubViewOptions& o) const {
    // A negative mark means a free record.
    for (int k = 0; k < kv::kSubFrameBeams; ++k)
        if (FPattern.Beam[k][kSubBeamMark] >= 0) DrawSubBeam(c, o, k, kDrawNormal);
}

void TSubFrameView::DrawSubBeam(kv::TCanvas& c, const TSubViewOptions& o, int k, int mode) const {
    if (k < 0 || k >= kv::kSubFrameBeams) return;
    const auto& row = FPattern.Beam[k];
    int lo = 0, hi = 0;
    // lo and hi are not used here. The ends come from the row itself, because the wall below is
    // measured from the start point and needs the stored direction.
    if (!SubBeamOnGrid(FPattern, FWork, k, lo, hi)) return;
    // This also overrides kDrawErase, so a sub-beam must be unselected before an erase has any
    // effect.
    if (FWork.BeamView[k] == 2) mode = kDrawSelected;
    const kv::TColor color = mode == kDrawSelected ? o.SelectColor
                             : mode == kDrawErase  ? kv::clWhite
                                                   : o.SubBeamColor;
    const QPoint a = PointPix(row[kSubBeamStart]), b = PointPix(row[kSubBeamEnd]);
    c.Pen = kv::TPen{color, 1, kv::psSolid, kv::pmCopy};
    c.MoveTo(a.x(), a.y());
    c.LineTo(b.x(), b.y());

    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    // Unit direction in pixels. Ends that fall on the same pixel give (0, 0) instead of a division
    // by zero, and the offsets below then vanish.
    const double ux = len > 0.001 ? dx / len : 0.0, uy = len > 0.001 ? dy / len : 0.0;

    // Pin marks 3 pixels inside both ends of a sub-beam held at both ends.
    if (row[kSubBeamCanti] == 0) {
        c.Brush = kv::TBrush{color, kv::bsSolid};
        // The sign turns the direction inward at each end: for a horizontal line from x 100 to 200
        // the centres are at 103 and 197.
        for (const auto& [p, sign] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
            const int cx = p.x() + static_cast<int>(std::lround(3.0 * ux * sign));
            const int cy = p.y() + static_cast<int>(std::lround(3.0 * uy * sign));
            c.Ellipse(cx - 3, cy - 3, cx + 4, cy + 4);
        }
    }

    // The section mark, with the member load's number.
    const int mark = row[kSubBeamMark];
    // A mark beyond the current name list gets no text. The load number is added only for a valid
    // list index with a positive UserNum, so number 3 appends "<3>".
    if (o.BeamMark && mark < FLists.SubBeamNames().size()) {
        QString text = kv::ListEntryName(FLists.SubBeamNames()[mark]);
        const int load = row[kSubBeamLoad];
        if (o.LoadNum && load >= 0 && load < static_cast<int>(FLists.MemberLoads().size()) && FLists.MemberLoads()[load].UserNum > 0)
            text += QLatin1Char('<') + QString::number(FLists.MemberLoads()[load].UserNum) + QLatin1Char('>');
        c.Brush.Style = kv::bsClear;
        c.Font.Color = mode == kDrawErase ? kv::clWhite : kv::clBlack;
        const int mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
        // Level text stands above the line and starts one character left of the middle, which
        // about centres a two-character mark. Font.Angle is in tenths of a degree, so the 900
        // below runs the text upward at the left of a vertical line.
        if (a.y() == b.y()) {
            c.Font.Angle = 0;
            c.TextOut(mx - CharW, a.y() - CharH - 2, text);
        } else if (a.x() == b.x()) {
            c.Font.Angle = 900;
            c.TextOut(a.x() - CharH - 2, my + CharW, text);
        } else {
            // Turned with the line; moved off it toward the text's top.
            const double angle = std::atan2(-dy, dx);
            // dy is negated above because pixel y grows downward: an end 100 pixels right and 100
            // higher gives 45 degrees, an angle value of 450.
            const double deg = angle * 180.0 / std::numbers::pi;
            const double d = deg >= 0.0 ? 2.0 : CharH + 2.0;
            c.Font.Angle = static_cast<int>(std::lround(deg * 10.0));
            c.TextOut(mx - static_cast<int>(std::lround(d * std::sin(angle))),
                      my - static_cast<int>(std::lround(d * std::cos(angle))), text);
        }
        // Angle and colour go back to the defaults, as the canvas keeps them for whatever is drawn
        // next.
        c.Font.Angle = 0;
        c.Font.Color = kv::clBlack;
    }

    // The wall over the sub-beam.
    if (o.DrawWall && mode == kDrawNormal && row[kSubBeamWall] != 0) {
        double from = 0.0, to = len;
        if (row[kSubBeamWall] != 2) {
            from = static_cast<double>(row[kSubBeamWallStart]) / CmPerPix;
            to = std::min(len, static_cast<double>(row[kSubBeamWallStart] + row[kSubBeamWallLen]) / CmPerPix);
        }
        // Drops a wall that begins past the end or has no length.
        if (from <= len && to > from) {
            c.Pen = kv::TPen{o.WallColor, 3, kv::psSolid, kv::pmCopy};
            c.MoveTo(a.x() + static_cast<int>(std::lround(ux * from)),
                     a.y() + static_cast<int>(std::lround(uy * from)));
            c.LineTo(a.x() + static_cast<int>(std::lround(ux * to)),
                     a.y() + static_cast<int>(std::lround(uy * to)));
        }
    }
    c.Pen = kv::TPen{};
}

void TSubFrameView::DrawSlabs(kv::TCanvas& c, const TSubViewOptions& o) const {
    // Panels with a slab filled; a selected panel only outlined.
    for (int p = 0; p < FWork.SlabNum; ++p)
        PaintSlab(c, o, p, Selected(FWork, p) ? kDrawSelected : kDrawNormal);
}

void TSubFrameView::DrawSlab(kv::TCanvas& c, const TSubViewOptions& o, int p, int mode) const {
    if (p < 0 || p >= FWork.SlabNum) return;
    // PaintSlab trusts its index, so the range is tested here; DrawSlabs stays in range by its
    // loop.
    PaintSlab(c, o, p, Selected(FWork, p) ? kDrawSelected : mode);
}

void TSubFrameView::PaintSlab(kv::TCanvas& c, const TSubViewOptions& o, int p, int mode) const {
    const auto& panel = FWork.SlabView[p];
    const int mark = PanelSlabMark(FPattern, panel[0]);
    // Only the normal mode needs a slab. A selected panel is outlined even when empty, and erasing
    // must work after the mark is already gone.
    if (mode == kDrawNormal && mark < 0) return;
    // Corners 2 and 3 are swapped to walk round the panel; in stored order the outline would cross
    // itself.
    const QPolygon quad{PointPix(panel[0]), PointPix(panel[1]), PointPix(panel[3]), PointPix(panel[2])};
    switch (mode) {
    case kDrawSelected:
        c.Pen = kv::TPen{o.SelectColor, 2, kv::psSolid, kv::pmCopy};
        c.Brush.Style = kv::bsClear;
        break;
    case kDrawErase:
        c.Pen = kv::TPen{kv::clWhite, 1, kv::psSolid, kv::pmCopy};
        c.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        break;
    default:
        c.Pen = kv::TPen{o.SlabColor, 1, kv::psSolid, kv::pmCopy};
        c.Brush = kv::TBrush{o.SlabColor, kv::bsSolid};
        break;
    }
    c.Polygon(quad);
    if (o.SlabMark && mode != kDrawSelected && mark >= 0 && mark < FLists.SlabNames().size()) {
        // The mark is placed about the mean of the four corners, which also suits a skewed panel:
        // x values 30, 130, 130, 30 give 80.
        int cx = 0, cy = 0;
        for (const QPoint& q : quad) {
            cx += q.x();
            cy += q.y();
        }
        cx /= 4;
        cy /= 4;
        c.Brush.Style = kv::bsClear;
        c.Font.Angle = 0;
        c.Font.Color = mode == kDrawErase ? kv::clWhite : kv::clBlack;
        c.TextOut(cx - CharW, cy - CharH / 2, kv::ListEntryName(FLists.SlabNames()[mark]));
        c.Font.Color = kv::clBlack;
    }
    c.Pen = kv::TPen{};
    c.Brush = kv::TBrush{};
}

int TSubFrameView::PointAt(int x, int y) const {
    const int last = std::min(FWork.MaxPoint, kv::kSubGridPoints - 1);
    for (int k = 0; k <= last; ++k) {
        const QPoint p = PointPix(k);
        // A click 4 pixels off still hits and 5 misses. Where points lie closer than that, the
        // lowest index wins.
        if (std::abs(x - p.x()) < 5 && std::abs(y - p.y()) < 5) return k;
    }
    return -1;
}

int TSubFrameView::PanelAt(int x, int y) const {
    for (int p = 0; p < FWork.SlabNum; ++p) {
        const auto& panel = FWork.SlabView[p];
        const QPoint ll = PointPix(panel[0]), lr = PointPix(panel[1]), ul = PointPix(panel[2]),
                     ur = PointPix(panel[3]);
        // With GridFlag set, two opposite corners are enough for the test. Upper corners have the
        // smaller pixel y, hence the reversed comparisons, and a click exactly on an edge belongs
        // to no panel.
        if (FWork.GridFlag) {
            if (x > ll.x() && x < ur.x() && y < ll.y() && y > ur.y()) return p;
        } else if (kv::PtInQuad(x, y, ll.x(), ll.y(), lr.x(), lr.y(), ul.x(), ul.y(), ur.x(), ur.y())) {
            return p;
        }
    }
    return -1;
}

int TSubFrameView::BeamAt(int x, int y) const {
    for (int k = 0; k < kv::kSubFrameBeams; ++k) {
        int s = 0, e = 0;
        if (!SubBeamOnGrid(FPattern, FWork, k, s, e)) continue;
        const QPoint a = PointPix(s), b = PointPix(e);
        if (FWork.GridFlag) {
            if (a.y() == b.y()) {
                // Within 2 pixels of the line and strictly between its ends, so a click on a
                // shared end point picks neither sub-beam.
                if (std::abs(a.y() - y) <= 2 && x > std::min(a.x(), b.x()) && x < std::max(a.x(), b.x()))
                    return k;
            } else if (a.x() == b.x()) {
                if (std::abs(a.x() - x) <= 2 && y > std::min(a.y(), b.y()) && y < std::max(a.y(), b.y()))
                    return k;
            }
            continue;
        }
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Guards the division below.
        if (len <= 0.001) continue;
        const double d1 = std::hypot(x - a.x(), y - a.y()), d2 = std::hypot(x - b.x(), y - b.y());
        // The distances to both ends add up to the length on the line itself and grow away from
        // it. For 100 pixels the sum must stay under 102, which allows about 10 pixels sideways at
        // the middle but only 1 past an end.
        if ((d1 + d2) / len < 1.02) return k;
    }
    return -1;
}

} // namespace kv
