// The plan view's floor framing of a span, drawn from what the model
// prepares for it (which drops patterns that no longer fit their span or
// have become empty): the slab panels with their marks, the sub-beams with
// their marks and loads, and the walls on sub-beams (their thickness, or
// wall quantity and stiffness in the results display).
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "mainwin/MainForm.h"
#include "model/Globals.h"
#include "model/PlanMarks.h"
#include "model/ResultReaders.h"
#include "model/SpanFraming.h"
#include "model/SubGrid.h"
#include "platform/Text.h"

#include <cmath>

namespace kv6 {

namespace {

// Draws the slabs, sub-beams and walls inside one span onto the plan canvas. DrawSpanFraming has
// the model prepare the span's pattern and pixel grid, then passes both to DrawSlabPanel for each
// panel and to DrawSubBeam for each used beam slot. Fills come before lines, since a later polygon
// would cover them. Panel marks belong to the input display, wall figures to the results display.
// Drawing can also change data: a slab mark past the end of the name list is reset to -1 in the
// pattern.
constexpr int kSubBeamMessageImage = 5;
const QString kMsgSubBeamMark = QStringLiteral("小梁符号に誤りがあります");

int Trunc(double v) {
    return static_cast<int>(v);
}

// Text along a sub-beam from (x0, y0) to (x1, y1): at h on a horizontal
// line, turned upward at v on a vertical one, turned along an oblique one
// from near its midpoint m.
void TextAlongSubBeam(kv::TCanvas& cv, int x0, int y0, int x1, int y1, QPoint h, QPoint v, QPoint m,
                      int charH, const QString& text) {
    if (y0 == y1) {
        cv.TextOut(h.x(), h.y(), text);
        return;
    }
    if (x0 == x1) {
        SetFontAngle(cv.Font, 90);
        cv.TextOut(v.x(), v.y(), text);
        SetFontAngle(cv.Font, 0);
        return;
    }
    const double a = std::atan(static_cast<double>(y1 - y0) / (x1 - x0));
    // Pixel y grows downward while font angles turn upward, so the sign is reversed: a line from
    // (0, 0) to (100, 100) has a = 45 degrees and its text is set at -45.
    SetFontAngle(cv.Font, static_cast<float>(-a * 180.0 / M_PI));
    // The anchor moves off the line at a right angle: 2 pixels below a line falling to the right,
    // charH + 2 above a rising one, so that the foot of the text clears it. With charH 12 and a =
    // -45 degrees the shift is (-9, -9).
    if (a >= 0)
        cv.TextOut(m.x() + Trunc(-std::sin(a) * 2), m.y() + Trunc(std::cos(a) * 2), text);
    else
        cv.TextOut(m.x() + Trunc(std::sin(a) * (charH + 2)), m.y() + Trunc(-std::cos(a) * (charH + 2)), text);
    SetFontAngle(cv.Font, 0);
}

} // namespace

// Builds the text of a slab mark and half its width in pixels, which the caller takes off to
// centre it. On false nothing should be drawn; label may already be filled by then, so it counts
// after true alone.
bool TMainForm::SlabLabel(int entry, bool noDirection, int& halfWidth, QString& label) {
    if (entry < 0 || entry >= SlabName.size()) return false;
    label = kv::ListEntryName(SlabName[entry]).trimmed();
    const bool direction = !noDirection && Plan().bViewContents[kShowSlabTransfer];
    if (!direction && !Plan().bViewContents[kShowRoomName]) {
        halfWidth = CharW;
        return true;
    }
    // The number inside the list entry, not its position, selects the SlabList row.
    const int row = kv::TryListEntryNumber(SlabName[entry]).value_or(-1);
    if (row < 0 || row >= kListCount) return false;
    const SlabLoad& load = SlabList[row];
    if (direction) {
        static const std::array<QString, 4> kDirections{QStringLiteral("(XY)"), QStringLiteral("(X)"),
                                                        QStringLiteral("(Y)"), QStringLiteral("(短)")};
        if (load.XY < kDirections.size()) label += kDirections[load.XY];
    }
    // S1 with direction (XY) and room A becomes S1(XY)(A), nine half-width characters, so half is
    // 9 / 2 = 4 times CharW.
    if (Plan().bViewContents[kShowRoomName]) label += "(" + load.Room.trimmed() + ")";
    // CharW is a half-width character; a full-width one takes two.
    halfWidth = (kv::AnsiLength(label) / 2) * CharW;
    return true;
}

void TMainForm::DrawSpanFraming(int span) {
    const double cm = Plan().CmPerPix;
    // Here cm is the model length of one pixel, and y is turned over because the screen counts
    // downward. With cm 2 and the origin at (50, 400), the point (300, 100) lands on pixel (200,
    // 350).
    const TPlanPixels pixels{[&](kv::SinglePoint p) {
                                 return QPoint(Trunc(p.x / cm) + ViewOriginX, ViewOriginY - Trunc(p.y / cm));
                             },
                             [](int ix, int iy) {
                                 return QPoint(kv6::NodeView[ix][iy][kLinkPixX],
                                               kv6::NodeView[ix][iy][kLinkPixY]);
                             }};
    TSpanFraming framing;
    if (!PrepareSpanFraming(span, pixels, framing)) return;
    const kv::SubFrameWork& work = framing.Work;
    kv::SubFrame& pattern = *framing.Pattern;

    // A bent span is coloured whole along its nodes first.
    if (framing.Bent) {
        kv::TCanvas& cv = ViewCanvas();
        const kv::TColor slab = kv::ToTColor(SlabColor);
        cv.Pen = kv::TPen{slab, 1};
        cv.Brush = kv::TBrush{slab, kv::bsSolid};
        cv.Polygon(framing.Outline);
    }

    // Panels, then sub-beams.
    for (int p = 0; p < work.SlabNum; ++p) DrawSlabPanel(work, pattern, !framing.Bent, p);
    // A mark of -1 is an unused slot. DrawSubBeam relies on this test, as it checks the mark
    // against the upper end of the name list alone.
    for (int b = 0; b < kv::kSubFrameBeams; ++b)
        if (pattern.Beam[b][kSubBeamMark] != -1) DrawSubBeam(work, pattern, b);
}

// On a straight span a marked panel is filled and an unmarked one skipped. A bent span is already
// coloured as a whole, so there the marked panel is left and the unmarked one painted white.
void TMainForm::DrawSlabPanel(const kv::SubFrameWork& work, kv::SubFrame& pattern, bool straight, int panel) {
    if (ViewMode == kModeResult || panel < 0 || panel >= work.SlabNum) return;
    const auto& corners = work.SlabView[panel];
    const int e = corners[0];
    int mark = PanelSlabMark(pattern, e);
    if (mark >= SlabName.size()) {
        // A mark the name list no longer holds: the panel has none.
        pattern.Slab[e] = -1;
        mark = -1;
    }
    if (straight && mark == -1) return;

    QPolygon quad;
    // The corners are stored in two rows, so 0, 1, 3, 2 goes round the panel; in plain order the
    // outline would cross itself.
    for (int k : {0, 1, 3, 2})
        quad << QPoint(work.SubView[corners[k]][kSubPixX], work.SubView[corners[k]][kSubPixY]);
    kv::TCanvas& cv = ViewCanvas();
    if (straight || mark == -1) {
        const kv::TColor fill = straight ? kv::ToTColor(SlabColor) : kv::clWhite;
        cv.Pen = kv::TPen{fill, 1};
        cv.Brush = kv::TBrush{fill, kv::bsSolid};
        cv.Polygon(quad);
        if (mark == -1) return;
    }
    if (!Plan().bViewContents[kShowSlabMark]) return;
    int half = 0;
    QString text;
    if (!SlabLabel(mark, false, half, text)) return;
    int sx = 0, sy = 0;
    for (const QPoint& p : quad) sx += p.x(), sy += p.y();
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    cv.TextOut(sx / 4 - half, sy / 4 - CharH / 2, text);
}

void TMainForm::DrawSubBeam(const kv::SubFrameWork& work, const kv::SubFrame& pattern, int beam) {
    int lo = 0, hi = 0;
    if (!SubBeamOnGrid(pattern, work, beam, lo, hi)) return;
    const auto& b = pattern.Beam[beam];
    const bool results = ViewMode == kModeResult;
    // 0 is no wall, 2 a wall over the whole sub-beam; other values take the wall's start and
    // length from the pattern.
    const int wallKind = b[kSubBeamWall];
    // 1: the line; in the results display only under a wall, in white.
    if (results && wallKind == 0) return;
    const int x0 = work.SubView[b[kSubBeamStart]][kSubPixX], y0 = work.SubView[b[kSubBeamStart]][kSubPixY];
    const int x1 = work.SubView[b[kSubBeamEnd]][kSubPixX], y1 = work.SubView[b[kSubBeamEnd]][kSubPixY];
    kv::TCanvas& cv = ViewCanvas();
    cv.Pen = kv::TPen{results ? kv::clWhite : kv::ToTColor(SubBeamColor), 1};
    cv.MoveTo(x0, y0);
    cv.LineTo(x1, y1);
    // 2: a mark the name list no longer holds.
    const int mark = b[kSubBeamMark];
    if (mark >= SubBeamName.size()) {
        fMessages.Add(kMsgSubBeamMark, kSubBeamMessageImage);
        return;
    }
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;

    // 3: the mark and its additional load.
    if (Plan().bViewContents[kShowSubBeamMark] && !results) {
        QString text = kv::ListEntryName(SubBeamName[mark]).trimmed();
        // The load is an index into MemberLoad, but the text shows its UserNum: B1 with number 3
        // and comment roof reads B1<3:roof>, or B1<3> without the comment.
        const int load = b[kSubBeamLoad];
        if (Plan().bViewContents[kShowLoadNumber] && load >= 0 && load < kListCount &&
            MemberLoad[load].UserNum > 0) {
            const QString number = QString::number(MemberLoad[load].UserNum);
            const QString comment = MemberLoad[load].Comment.trimmed();
            text += Plan().bViewContents[kShowLoadComment] && !comment.isEmpty()
                        ? "<" + number + ":" + comment + ">"
                        : "<" + number + ">";
        }
        const QPoint m((x0 + x1) / 2, (y0 + y1) / 2);
        TextAlongSubBeam(cv, x0, y0, x1, y1, QPoint(m.x() - CharW, y0 - CharH - 2),
                         QPoint(x0 - CharH - 2, m.y() + CharW), m, CharH, text);
    }

    // 4: the wall over the whole sub-beam or a part of it.
    if (wallKind == 0 || !(Plan().bViewContents[kShowWall] || results)) return;
    const double L =
        y0 == y1 ? std::abs(x1 - x0)
        : x0 == x1
            ? std::abs(y1 - y0)
            : std::sqrt(static_cast<double>(x1 - x0) * (x1 - x0) + static_cast<double>(y1 - y0) * (y1 - y0));
    // A sub-beam shrunk to a single pixel would divide by zero in the fractions below.
    if (L <= 0) return;
    int wx0 = x0, wy0 = y0, wx1 = x1, wy1 = y1;
    if (wallKind != 2) {
        const double cm = Plan().CmPerPix;
        // Start and end of the wall as fractions of the beam, cut off at the beam's ends. With cm
        // 10, L 200, start 500 and length 1000 they are 0.25 and 0.75, so a beam from x 100 to 300
        // has its wall from 150 to 250.
        const double fs = std::max(0.0, b[kSubBeamWallStart] / cm / L);
        const double fe = std::min(1.0, (b[kSubBeamWallStart] + b[kSubBeamWallLen]) / cm / L);
        if (fs > 1.0 || fe < fs) return;
        wx0 = static_cast<int>(std::nearbyint(x0 + (x1 - x0) * fs));
        wy0 = static_cast<int>(std::nearbyint(y0 + (y1 - y0) * fs));
        wx1 = static_cast<int>(std::nearbyint(x0 + (x1 - x0) * fe));
        wy1 = static_cast<int>(std::nearbyint(y0 + (y1 - y0) * fe));
    }
    cv.Pen = kv::TPen{kv::ToTColor(WallColor), 1};
    cv.MoveTo(wx0, wy0);
    cv.LineTo(wx1, wy1);

    // 5: wall quantity or stiffness, or the thickness.
    const int thick = b[kSubBeamWallThick];
    const QPoint m((wx0 + wx1) / 2, (wy0 + wy1) / 2);
    if (results) {
        if (thick <= 9 || (RsltView != kRsltWallAmount && RsltView != kRsltStiffness)) return;
        double length = 0.0;
        if (wallKind == 2) {
            // The length comes from the model grid, not from pixels, so the figure doesn't change
            // with the zoom.
            const kv::SinglePoint p = work.SubGrid[b[kSubBeamStart]], q = work.SubGrid[b[kSubBeamEnd]];
            length = kv::SegmentLength(p.x, p.y, q.x, q.y);
            if (length < 100) return;
        } else {
            length = b[kSubBeamWallLen];
            if (length <= 99) return;
        }
        // mm x mm / 100 = cm2.
        const double M = length * thick * 0.01;
        QString text;
        if (RsltView == kRsltWallAmount) {
            text = "(" + QString::asprintf("%8d", static_cast<int>(std::nearbyint(M))).trimmed() + ")";
        } else {
            const float v =
                kv::DirValue(x0, y0, x1, y1, static_cast<float>(M), ZWallFactor[0], ZWallFactor[1]);
            text = "(" + QString::asprintf("%8.1f", 0.1 * v).trimmed() + ")";
        }
        cv.Font.Color = kv::clBlack;
        cv.Brush.Style = kv::bsClear;
        const bool vertical = std::abs(y1 - y0) >= std::abs(x1 - x0);
        // Read left to right, or upward.
        const bool swap = vertical ? wy0 < wy1 : wx0 > wx1;
        // Upward reading starts at the larger pixel y, so an upright wall from y 100 to 300 is
        // passed on as 300 to 100.
        if (swap)
            DrawTextOnLine(cv, vertical, wx1, wy1, wx0, wy0, 2, CharW, text);
        else
            DrawTextOnLine(cv, vertical, wx0, wy0, wx1, wy1, 2, CharW, text);
        return;
    }
    if (!Plan().bViewContents[kShowWallThick] || thick <= 0) return;
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    // The direction is taken from the beam but the position from the wall's midpoint, so a short
    // wall is labelled beside itself.
    TextAlongSubBeam(cv, x0, y0, x1, y1, QPoint(m.x() - CharW, m.y() + 2), QPoint(m.x() + 2, m.y() + CharW),
                     m, CharH, "W" + QString::number(thick));
}

} // namespace kv6
