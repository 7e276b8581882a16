// The floor framing of a span on the plan: the pattern's sub-grid fitted to
// the span's corners and to the nodes on its sides, in plan pixels; the slab
// panels with their marks, the sub-beams with their marks and loads and the
// walls on them.  A pattern that no longer fits its span or holds nothing
// but one unmarked panel is dropped, and damaged marks are repaired or
// reported.
#include "common/BuildingNames.h"
#include "common/FontAngle.h"
#include "common/ListEntry.h"
#include "common/SubGrid.h"
#include "common/gui/Messages.h"
#include "platform/Canvas.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/FormState.h"
#include "walltype/mainwin/InputSubFrame.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace {

constexpr int kDamagedMarkImage = 5;

int TruncPix(double v) {
    return static_cast<int>(v);
}

QPoint GridPixel(int x, int y) {
    return QPoint(kvw2::NodeView[x][y][1], kvw2::NodeView[x][y][2]);
}

QPoint SubPixel(const kv::SubFrameWork& work, int k) {
    return QPoint(work.SubView[k][kv::kSubPixX], work.SubView[k][kv::kSubPixY]);
}

// The span whose first corner is [x0, y0] names no pattern any more; its
// slot becomes free unless another span still names it (that span keeps
// its pattern whole).
void DropPattern(int x0, int y0) {
    int16_t& named = NodeInfo[x0][y0][kNodeFraming];
    const int s = named;
    named = -1;
    ++nModMemb;
    if (nSpanFramed > 0) --nSpanFramed;
    FreePatternIfUnused(s);
}

} // namespace

void FreePatternIfUnused(int s) {
    if (s < 0 || s >= kSlabInfoCount) return;
    for (const auto& column : NodeInfo)
        for (const auto& point : column)
            if (point[kNodeFraming] == s) return;
    SubFrame& p = SlabInfo[static_cast<std::size_t>(s)];
    p.Data[kv::kSubSlabTop] = -1;
    p.Beam[0][kv::kSubBeamMark] = -1;
}

void TPlanDrawing::DrawSubFramePattern(int n) {
    if (n < 0 || n > nSpanList || n >= kSpanListCount) return;
    const auto& span = SpanList[static_cast<std::size_t>(n)];
    const int x0 = span[0], x1 = span[1], y0 = span[2], y1 = span[3];
    const int s = NodeInfo[x0][y0][kNodeFraming];
    if (s < 0 || s >= kSlabInfoCount) return;
    SubFrame& slot = SlabInfo[static_cast<std::size_t>(s)];

    // 1, 2: the sub-grid inside the span's absolute corners.
    kv::SubFrameWork work{};
    auto corner = [](int ix, int iy) {
        return kv::SinglePoint{GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
    };
    work.MainGrid = {corner(x0, y0), corner(x1, y0), corner(x0, y1), corner(x1, y1)};
    if (!kv::MakeSubGrid(slot, work, false)) {
        DropPattern(x0, y0);
        return;
    }

    // 3: fitted to the nodes on bent sides, then in plan pixels.
    std::array<int, 4> counts{};
    FitSubGrid(n, slot, work, true, counts);
    const double cm = fPlan.CmPerPix;
    for (int k = 0; k <= work.MaxPoint && k < kv::kSubGridPoints; ++k) {
        work.SubView[k][kv::kSubPixX] = static_cast<int16_t>(TruncPix(work.SubGrid[k].x / cm) + fViewOriginX);
        work.SubView[k][kv::kSubPixY] = static_cast<int16_t>(fViewOriginY - TruncPix(work.SubGrid[k].y / cm));
    }
    const std::span<const QString> names(JikuKaiName);
    kv::SetCantiLine(names.first(kYAxisNameBase), names.subspan(kYAxisNameBase, kMaxAxis), y0, y1, x0, x1,
                     work);
    kv::MakeSubView(slot, work);
    kv::MakeSlabView(slot, work);

    // 4: nothing but one unmarked panel.
    if (work.SlabNum == 1 && work.SlabMarkNum == 0 && work.SubBeamNum == 0) {
        DropPattern(x0, y0);
        return;
    }

    // 5: a span bent at nodes on its sides is coloured whole along them;
    // its panels are then drawn without fill.
    const bool bent = counts[0] + counts[1] + counts[2] + counts[3] >= 1;
    if (bent) {
        QPolygon outline;
        auto inUse = [](int x, int y) { return NodeInfo[x][y][kNodeState] != -1; };
        outline << GridPixel(x0, y0);
        for (int x = x0 + 1; x < x1; ++x)
            if (inUse(x, y0)) outline << GridPixel(x, y0);
        outline << GridPixel(x1, y0);
        for (int y = y0 + 1; y < y1; ++y)
            if (inUse(x1, y)) outline << GridPixel(x1, y);
        outline << GridPixel(x1, y1);
        for (int x = x1 - 1; x > x0; --x)
            if (inUse(x, y1)) outline << GridPixel(x, y1);
        outline << GridPixel(x0, y1);
        for (int y = y1 - 1; y > y0; --y)
            if (inUse(x0, y)) outline << GridPixel(x0, y);
        outline << GridPixel(x0, y0);
        kv::TCanvas& cv = ViewCanvas();
        cv.Pen = kv::TPen{fSettings.SlabColor, 1};
        cv.Brush = kv::TBrush{fSettings.SlabColor, kv::bsSolid};
        cv.Polygon(outline);
    }

    // 6.
    for (int p = 0; p < work.SlabNum; ++p) DrawSlabPanel(work, slot, !bent, p);
    for (int b = 0; b < kv::kSubFrameBeams; ++b)
        if (slot.Beam[static_cast<std::size_t>(b)][kv::kSubBeamMark] != -1) DrawSubBeamLine(work, slot, b);
}

void TPlanDrawing::DrawSlabPanel(const kv::SubFrameWork& work, kv::SubFrame& slot, bool fill, int panel) {
    if (fModes.ViewMode() == 3 || panel < 0 || panel >= work.SlabNum || panel >= kv::kSubFrameSlabs) return;
    const auto& corners = work.SlabView[static_cast<std::size_t>(panel)];
    const int first = corners[0];
    const int mark = kv::PanelSlabMark(slot, first);
    // 1.
    if (fill && mark < 0) return;
    // 2: a mark the list no longer holds is taken away.
    if (mark >= SlabName.size()) {
        if (first < kv::kSubFrameSlabs) slot.Slab[static_cast<std::size_t>(first)] = -1;
        return;
    }
    // 3: the corners in the order lower-left, lower-right, upper-right,
    // upper-left.
    QPolygon quad;
    for (int k : {0, 1, 3, 2}) quad << SubPixel(work, corners[static_cast<std::size_t>(k)]);
    kv::TCanvas& cv = ViewCanvas();
    if (fill || mark < 0) {
        const kv::TColor colour = fill ? fSettings.SlabColor : kv::clWhite;
        cv.Pen = kv::TPen{colour, 1};
        cv.Brush = kv::TBrush{colour, kv::bsSolid};
        cv.Polygon(quad);
        if (mark < 0) return;
    }
    // 4: the mark at the panel's centre.
    if (!fPlan.bViewContents[1]) return;
    cv.Brush.Style = kv::bsClear;
    cv.Font.Color = kv::clBlack;
    int sx = 0, sy = 0;
    for (const QPoint& p : quad) sx += p.x(), sy += p.y();
    int width = 0;
    QString text;
    SlabMarkText(SlabName[mark], 0, width, text);
    cv.TextOut(TruncPix(sx / 4.0) - width, TruncPix(sy / 4.0) - TruncPix(fCharH / 2.0), text);
}

void TPlanDrawing::DrawSubBeamLine(const kv::SubFrameWork& work, const kv::SubFrame& slot, int beam) {
    if (beam < 0 || beam >= kv::kSubFrameBeams) return;
    const auto& b = slot.Beam[static_cast<std::size_t>(beam)];
    const int start = b[kv::kSubBeamStart], end = b[kv::kSubBeamEnd];
    if (start < 0 || end < 0 || start > work.MaxPoint || end > work.MaxPoint || start >= kv::kSubGridPoints ||
        end >= kv::kSubGridPoints)
        return;
    const bool results = fModes.ViewMode() == 3;
    const int wall = b[kv::kSubBeamWall];
    // 1: the line; in the results only under a wall, in white.
    if (results && wall == 0) return;
    const QPoint p1 = SubPixel(work, start), p2 = SubPixel(work, end);
    kv::TCanvas& cv = ViewCanvas();
    cv.Pen = kv::TPen{results ? kv::clWhite : fSettings.SubBeamColor, 1};
    cv.MoveTo(p1.x(), p1.y());
    cv.LineTo(p2.x(), p2.y());
    // 2: a mark the list no longer holds.
    const int mark = b[kv::kSubBeamMark];
    if (mark >= SubBeamName.size()) {
        fMessages.Add(QStringLiteral("小梁符号に誤りがあります"), kDamagedMarkImage);
        return;
    }
    // 3: the mark and its additional load along the line.
    if (!fPlan.bViewContents[2] || results || mark < 0) return;
    QString text = kv::ListEntryName(SubBeamName[mark]).trimmed();
    const int load = b[kv::kSubBeamLoad];
    if (fPlan.bViewContents[3] && load >= 0 && load < kListCount &&
        MemberLoad[static_cast<std::size_t>(load)].UserNum > 0) {
        const BeamLoad& l = MemberLoad[static_cast<std::size_t>(load)];
        QString number = QString::number(l.UserNum);
        if (fPlan.bViewContents[7] && !l.Comment.trimmed().isEmpty()) number += ':' + l.Comment.trimmed();
        text += '<' + number + '>';
    }
    cv.Brush.Style = kv::bsClear;
    cv.Font.Color = kv::clBlack;
    const int mx = TruncPix((p1.x() + p2.x()) / 2.0), my = TruncPix((p1.y() + p2.y()) / 2.0);
    if (p1.y() == p2.y()) {
        cv.TextOut(mx - fCharW, p1.y() - fCharH - 2, text);
    } else if (p1.x() == p2.x()) {
        kv::SetFontAngle(cv.Font, 90);
        cv.TextOut(p1.x() - fCharH - 2, my + fCharW, text);
    } else {
        const double t = std::atan(static_cast<double>(p2.y() - p1.y()) / (p2.x() - p1.x()));
        kv::SetFontAngle(cv.Font, static_cast<float>(-t * 180.0 / M_PI));
        if (t >= 0)
            cv.TextOut(mx - TruncPix(2 * std::sin(t)), my + TruncPix(2 * std::cos(t)), text);
        else
            cv.TextOut(mx + TruncPix((fCharH + 2) * std::sin(t)), my - TruncPix((fCharH + 2) * std::cos(t)),
                       text);
    }
    kv::SetFontAngle(cv.Font, 0);

    // 4: the wall on the sub-beam, whole or the part from item 6 over item
    // 7 (both mm along the sub-beam; CmPerPix is mm a pixel).
    if (wall <= 0) return;
    QPoint w1 = p1, w2 = p2;
    if (wall != 2) {
        const double L = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
        if (L <= 0) return;
        const double cm = fPlan.CmPerPix;
        const double from = std::max(0.0, b[kv::kSubBeamWallStart] / cm / L);
        const double to = std::min(1.0, (b[kv::kSubBeamWallStart] + b[kv::kSubBeamWallLen]) / cm / L);
        if (from > 1.0 || to < from) return;
        auto at = [&](double f) {
            return QPoint(static_cast<int>(std::nearbyint(p1.x() + (p2.x() - p1.x()) * f)),
                          static_cast<int>(std::nearbyint(p1.y() + (p2.y() - p1.y()) * f)));
        };
        w1 = at(from);
        w2 = at(to);
    }
    cv.Pen = kv::TPen{fSettings.WallColor, 2};
    cv.MoveTo(w1.x(), w1.y());
    cv.LineTo(w2.x(), w2.y());
    cv.Pen.Width = 1;
}

} // namespace kvw2
