/*
 * Lays out the sub-grid of a floor span and derives from it the lines and panels that sub-beams
 * and girders form. MakeSubGrid divides the four sides and places the points, MakeSubView then
 * marks which neighbouring points a line joins, and MakeSlabView follows those marks to find
 * closed panels, which CheckSubBeam reads. The steps need this order, since each works on what the
 * one before left in the shared SubFrameWork. SubGridMatches stops the later steps when pattern
 * and working grid disagree. Two further routines keep the slab name list in step with the slab
 * rows.
 */
#include "common/SubGrid.h"

#include "common/Geometry.h"
#include "common/ListEntry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {

namespace {

// Whether direction d (0 X, 1 Y) of the pattern can be divided within the
// capacities.
bool DivisionFits(const SubFrame& pattern, int d) {
    const int n = pattern.Data[kSubCountX + d];
    if (n < 0 || n > kMaxSideDivisions) return false;
    // Without points there is nothing to divide, so the mode is not looked at.
    if (n == 0) return true;
    switch (pattern.Data[kSubModeX + d]) {
    case 0:
        return true;
    case 1:
        return n <= kDivisionValues;
    case 2:
        // Mode 2 takes the ratios of the parts, and n points make n + 1 parts, hence one value
        // more than points.
        return n + 1 <= kDivisionValues;
    default:
        return false;
    }
}

// Divides one side with direction d's settings of the pattern.
int DivideSide(const SubFrame& pattern, int d, SinglePoint a, SinglePoint b, SideDivision& xs,
               SideDivision& ys) {
    // The values of both directions lie one after the other, kDivisionValues each, so d picks the
    // block.
    std::array<float, kDivisionValues> values{};
    for (int k = 0; k < kDivisionValues; ++k) values[k] = pattern.Data[kSubValuesX + kDivisionValues * d + k];
    int count = 0;
    DivideSpan(pattern.Data[kSubModeX + d], pattern.Data[kSubCountX + d], pattern.Data[kSubReverseX + d], a.x,
               a.y, b.x, b.y, values, xs, ys, count);
    return count;
}

} // namespace

// nX and nY are set even when the answer is false. The counts are bounded before they are
// multiplied, and MaxPoint must agree with them: counts 2 and 1 make 4 x 3 = 12 points, so
// MaxPoint has to be 11.
bool SubGridMatches(const SubFrame& pattern, const SubFrameWork& work, int& nX, int& nY) {
    nX = pattern.Data[kSubCountX];
    nY = pattern.Data[kSubCountX + 1];
    if (nX < 0 || nY < 0 || nX > kMaxSideDivisions || nY > kMaxSideDivisions) return false;
    const int points = (nX + 2) * (nY + 2);
    return points <= kv::kSubGridPoints && work.MaxPoint == points - 1;
}

// Points are numbered row by row from the lower left. n counts only the inner points in X, so a
// row holds n + 2: with n = 2, point (1, 2) is 1 + 2 x 4 = 9.
int SubPointIndex(int i, int j, int n) {
    return i + j * (n + 2);
}

// The inverse of SubPointIndex for the same n, which must not be negative: with n = 2, index 9
// gives i = 1, j = 2.
void SubPointPos(int index, int n, int& i, int& j) {
    i = index % (n + 2);
    j = index / (n + 2);
}

// Turns each mode into shares of the span in f, then adds them up along the line. count can end
// below n when the lengths run out of span, so callers must compare it with what they asked for.
void DivideSpan(int mode, int n, int reverse, float x1, float y1, float x2, float y2,
                std::span<const float> values, SideDivision& xs, SideDivision& ys, int& count) {
    count = 0;
    if (n <= 0) return;
    // Equal parts look the same from either end, so only lengths and ratios are measured from the
    // far end.
    const bool swapped = (mode == 1 || mode == 2) && reverse == 1;
    if (swapped) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // An axis-parallel side keeps its fixed coordinate as given instead of interpolating it, so
    // its points stay exactly on one line.
    const bool horizontal = std::fabs(y1 - y2) < 0.01f;
    const bool vertical = !horizontal && std::fabs(x1 - x2) < 0.01f;
    const double length = horizontal ? std::fabs(x2 - x1)
                          : vertical ? std::fabs(y1 - y2)
                                     : std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);

    std::array<double, kMaxSideDivisions> f{};
    const int cap = std::min(n, kMaxSideDivisions);
    switch (mode) {
    case 0:
        count = cap;
        for (int k = 0; k < count; ++k) f[k] = 1.0 / (n + 1);
        break;
    case 1: {
        // The lengths are divided by the span length below, so a span of no extent gets no points.
        if (length < 0.01) return;
        const int usable = std::min(cap, static_cast<int>(values.size()));
        double sum = 0.0;
        for (int k = 0; k < usable; ++k) {
            // Values are successive distances, and a point must fall short of the end: 2, 3, 2 on
            // a span of 6 give points at 2 and 5, and the third, at 7, ends the loop.
            const double v = values[k];
            // A length of no extent adds no point.
            if (v <= 0.0 || sum + v >= length) break;
            sum += v;
            f[count++] = v / length;
        }
        break;
    }
    case 2: {
        // The last ratio only closes the span and makes no point of its own, so one value is held
        // back.
        const int usable = std::min(cap, static_cast<int>(values.size()) - 1);
        if (usable <= 0) return;
        double s = 0.0;
        // The sum takes in the closing ratio: 1, 2, 1 for two points give s = 4, shares 0.25 and
        // 0.5, and so points at a quarter and three quarters.
        for (int k = 0; k <= usable; ++k) s += values[k];
        if (s <= 0.0) return;
        count = usable;
        for (int k = 0; k < count; ++k) f[k] = values[k] / s;
        break;
    }
    default:
        return;
    }

    double acc = 0.0;
    for (int k = 0; k < count; ++k) {
        acc += f[k];
        xs[k] = vertical ? x1 : static_cast<float>(x1 + (x2 - x1) * acc);
        ys[k] = horizontal ? y1 : static_cast<float>(y1 + (y2 - y1) * acc);
    }
    // Callers pair points of opposite sides by index, so the order must run from the original
    // first end again. Lengths 1, 2 from the far end of a span from 0 to 10 give 9, 7 and are
    // returned as 7, 9.
    if (swapped) {
        std::reverse(xs.begin(), xs.begin() + count);
        std::reverse(ys.begin(), ys.begin() + count);
    }
}

// Each refusal comes before the pattern or the stored points are touched; only GridFlag has been
// renewed by then. With force, sides that yield fewer points than asked for are accepted.
bool MakeSubGrid(SubFrame& pattern, SubFrameWork& work, bool force) {
    const auto& G = work.MainGrid;
    // 1: an axis-parallel rectangle.
    work.GridFlag = std::fabs(G[0].y - G[1].y) < 0.01f && std::fabs(G[2].y - G[3].y) < 0.01f &&
                    std::fabs(G[0].x - G[2].x) < 0.01f && std::fabs(G[1].x - G[3].x) < 0.01f;
    if (!DivisionFits(pattern, 0) || !DivisionFits(pattern, 1)) return false;
    int nX = pattern.Data[kSubCountX];
    int nY = pattern.Data[kSubCountX + 1];
    if ((nX + 2) * (nY + 2) > kv::kSubGridPoints) return false;

    // 2-5: the sides in the order bottom, left, top, right.
    SideDivision bx{}, by{}, lx{}, ly{}, tx{}, ty{}, rx{}, ry{};
    if (nX > 0) {
        // Bottom and top both run from left to right, and left and right below both run upward, so
        // equal indices on opposite sides belong to one grid line.
        const int cb = DivideSide(pattern, 0, G[0], G[1], bx, by);
        if (!force && cb != nX) return false;
        const int ct = DivideSide(pattern, 0, G[2], G[3], tx, ty);
        if (!force && ct != nX) return false;
        // Opposite sides that differ keep the points both have.
        nX = std::min(cb, ct);
    }
    if (nY > 0) {
        const int cl = DivideSide(pattern, 1, G[0], G[2], lx, ly);
        if (!force && cl != nY) return false;
        const int cr = DivideSide(pattern, 1, G[1], G[3], rx, ry);
        if (!force && cr != nY) return false;
        nY = std::min(cl, cr);
    }

    // The row width must come from the counts as reduced above, because every point number depends
    // on it.
    const int w = nX + 2;
    auto at = [&](int i, int j) -> SinglePoint& { return work.SubGrid[i + j * w]; };
    work.SubGrid.fill(SinglePoint{0.0f, 0.0f});
    at(0, 0) = G[0];
    at(nX + 1, 0) = G[1];
    at(0, nY + 1) = G[2];
    at(nX + 1, nY + 1) = G[3];
    for (int i = 1; i <= nX; ++i) {
        at(i, 0) = SinglePoint{bx[i - 1], by[i - 1]};
        at(i, nY + 1) = SinglePoint{tx[i - 1], ty[i - 1]};
    }
    for (int j = 1; j <= nY; ++j) {
        at(0, j) = SinglePoint{lx[j - 1], ly[j - 1]};
        at(nX + 1, j) = SinglePoint{rx[j - 1], ry[j - 1]};
    }
    // An inner point is the crossing of the line joining bottom and top point i with the line
    // joining left and right point j, so a skewed span gets a skewed grid.
    for (int j = 1; j <= nY; ++j) {
        for (int i = 1; i <= nX; ++i) {
            const SinglePoint b = at(i, 0), t = at(i, nY + 1), l = at(0, j), r = at(nX + 1, j);
            // Parallel lines only in a degenerate span: take the line ends.
            float x = b.x, y = l.y;
            (void)kv::GetCrossPoint(x, y, b.x, b.y, t.x, t.y, l.x, l.y, r.x, r.y);
            at(i, j) = SinglePoint{x, y};
        }
    }

    // 6: the counts found, corners, and a clean working form.
    pattern.Data[kSubCountX] = static_cast<int16_t>(nX);
    pattern.Data[kSubCountX + 1] = static_cast<int16_t>(nY);
    work.MaxPoint = w * (nY + 2) - 1;
    // Corners go lower left, lower right, upper left, upper right: counts 2 and 1 give 0, 3, 8,
    // 11.
    work.GridCorner = {0, nX + 1, w * (nY + 1), work.MaxPoint};
    // Old links would belong to other points under a new row width; MakeSubView has to set them
    // again.
    for (auto& v : work.SubView)
        for (int k = 0; k <= kSubLinkPlusY; ++k) v[k] = 0;
    work.BeamView.fill(0);
    for (auto& panel : work.SlabView) panel.fill(0);
    return true;
}

// Use s and e only after a true result: they may already be written when a later test fails. On
// success s < e, and both lie in one row or one column.
bool SubBeamOnGrid(const SubFrame& pattern, const SubFrameWork& work, int b, int& s, int& e) {
    if (b < 0 || b >= kv::kSubFrameBeams) return false;
    const auto& beam = pattern.Beam[b];
    if (beam[kSubBeamMark] < 0) return false;
    s = beam[kSubBeamStart];
    e = beam[kSubBeamEnd];
    if (s < 0 || e < 0 || s > work.MaxPoint || e > work.MaxPoint || s == e) return false;
    if (s > e) std::swap(s, e);
    const int n = pattern.Data[kSubCountX];
    if (n < 0) return false;
    int is = 0, js = 0, ie = 0, je = 0;
    SubPointPos(s, n, is, js);
    SubPointPos(e, n, ie, je);
    // Links exist only between neighbours in X or Y, so a slanted sub-beam cannot be marked and is
    // refused.
    return js == je || is == ie;
}

void MakeSubView(const SubFrame& pattern, SubFrameWork& work) {
    // This counts every slot in use, also sub-beams that lie off the grid, and is renewed even
    // when the grid does not match.
    work.SubBeamNum = 0;
    for (const auto& beam : pattern.Beam)
        if (beam[kSubBeamMark] >= 0) ++work.SubBeamNum;
    int nX = 0, nY = 0;
    if (!SubGridMatches(pattern, work, nX, nY)) return;
    const int w = nX + 2;
    for (int p = 0; p <= work.MaxPoint; ++p)
        for (int k = kSubLinkMinusX; k <= kSubLinkPlusY; ++k) work.SubView[p][k] = 0;

    // 1: the border; corners take only the link toward the side's inside.
    auto row = [&](int j, int open) {
        const int16_t v = open ? 0 : 1;
        for (int i = 0; i <= nX + 1; ++i) {
            auto& sv = work.SubView[i + j * w];
            if (i > 0) sv[kSubLinkMinusX] = v;
            if (i < nX + 1) sv[kSubLinkPlusX] = v;
        }
    };
    auto column = [&](int i, int open) {
        const int16_t v = open ? 0 : 1;
        for (int j = 0; j <= nY + 1; ++j) {
            auto& sv = work.SubView[i + j * w];
            if (j > 0) sv[kSubLinkMinusY] = v;
            if (j < nY + 1) sv[kSubLinkPlusY] = v;
        }
    };
    // CantiLine goes bottom, top, left, right, unlike the order in which the sides are divided. A
    // nonzero flag leaves that side without links. Rows set only X links and columns only Y links,
    // so neither undoes the other at a corner.
    row(0, work.CantiLine[0]);
    row(nY + 1, work.CantiLine[1]);
    column(0, work.CantiLine[2]);
    column(nX + 1, work.CantiLine[3]);

    // 2: the sub-beams, along a row or up a column.
    for (int b = 0; b < kv::kSubFrameBeams; ++b) {
        // The sub-beams come after the border so that one lying along an open side puts its links
        // back.
        int s = 0, e = 0;
        if (!SubBeamOnGrid(pattern, work, b, s, e)) continue;
        int is = 0, js = 0, ie = 0, je = 0;
        SubPointPos(s, nX, is, js);
        SubPointPos(e, nX, ie, je);
        if (js == je) {
            work.SubView[s][kSubLinkPlusX] = 1;
            work.SubView[e][kSubLinkMinusX] = 1;
            for (int p = s + 1; p < e; ++p)
                work.SubView[p][kSubLinkMinusX] = work.SubView[p][kSubLinkPlusX] = 1;
        } else {
            work.SubView[s][kSubLinkPlusY] = 1;
            work.SubView[e][kSubLinkMinusY] = 1;
            // A step of w climbs one row: with w = 4, a sub-beam from 1 to 9 passes point 5, which
            // gets links both ways, while the two ends get only the inward one.
            for (int p = s + w; p < e; p += w)
                work.SubView[p][kSubLinkMinusY] = work.SubView[p][kSubLinkPlusY] = 1;
        }
    }
}

// Slab marks are stored by the number of the panel's lower-left point. An index outside the slots
// or a negative mark counts as no slab.
int PanelSlabMark(const SubFrame& pattern, int index) {
    if (index < 0 || index >= kv::kSubFrameSlabs) return -1;
    return pattern.Slab[index] < 0 ? -1 : pattern.Slab[index];
}

// Reads the links, so MakeSubView must have run on the same grid. The results are cleared first,
// and a grid that does not match leaves no panels.
void MakeSlabView(const SubFrame& pattern, SubFrameWork& work) {
    for (auto& panel : work.SlabView) panel.fill(0);
    work.SlabNum = 0;
    work.SlabMarkNum = 0;
    int nX = 0, nY = 0;
    if (!SubGridMatches(pattern, work, nX, nY)) return;
    const int w = nX + 2;
    // An open side has no links of its own yet still bounds panels, so each test below accepts
    // either a link or the border of an open side.
    const bool openBottom = work.CantiLine[0] != 0, openTop = work.CantiLine[1] != 0;
    const bool openLeft = work.CantiLine[2] != 0, openRight = work.CantiLine[3] != 0;
    auto link = [&](int i, int j, int k) { return work.SubView[i + j * w][k] == 1; };

    // Each point except those of the top row and right column is tried as a lower-left corner.
    // Counts 2 and 1 with closed sides give one panel 0, 3, 8, 11; a sub-beam from 1 to 9 splits
    // it into 0, 1, 8, 9 and 1, 3, 9, 11.
    for (int j = 0; j <= nY && work.SlabNum < kv::kSubFrameSlabs; ++j) {
        for (int i = 0; i <= nX && work.SlabNum < kv::kSubFrameSlabs; ++i) {
            // 1: a line toward +X and toward +Y from the lower-left corner.
            const bool plusX = link(i, j, kSubLinkPlusX) || (j == 0 && openBottom);
            const bool plusY = link(i, j, kSubLinkPlusY) || (i == 0 && openLeft);
            if (!plusX || !plusY) continue;
            // 2: the first line up to the right and the first line across above.
            int ir = -1;
            for (int k = i + 1; k <= nX + 1 && ir < 0; ++k)
                if (link(k, j, kSubLinkPlusY) || (k == nX + 1 && openRight)) ir = k;
            int jt = -1;
            for (int k = j + 1; k <= nY + 1 && jt < 0; ++k)
                if (link(i, k, kSubLinkPlusX) || (k == nY + 1 && openTop)) jt = k;
            if (ir < 0 || jt < 0) continue;
            // 3: the upper-right corner closes the panel.
            const bool minusX = link(ir, jt, kSubLinkMinusX) || (jt == nY + 1 && openTop);
            const bool minusY = link(ir, jt, kSubLinkMinusY) || (ir == nX + 1 && openRight);
            // Without both lines at this corner the sides found do not meet there, and the area is
            // no panel.
            if (!minusX || !minusY) continue;
            // 4: corner indices fit a byte: at most 100 points.
            auto& panel = work.SlabView[work.SlabNum++];
            // CheckSubBeam relies on this corner order: lower left, lower right, upper left, upper
            // right.
            panel = {static_cast<uint8_t>(i + j * w), static_cast<uint8_t>(ir + j * w),
                     static_cast<uint8_t>(i + jt * w), static_cast<uint8_t>(ir + jt * w), 0};
        }
    }
    for (int p = 0; p < work.SlabNum; ++p)
        if (PanelSlabMark(pattern, work.SlabView[p][0]) >= 0) ++work.SlabMarkNum;
}

// A row's marks are indices into slabName, and each entry carries its row number back. Only that
// number is rewritten and the name is kept; rows with Mark[0] of -1 are skipped. If two rows mark
// the same entry, the later one wins.
void RenumberSlabList(QStringList& slabName, std::span<const SlabLoad> slabList) {
    const int rows = static_cast<int>(slabList.size());
    for (int r = 0; r < rows; ++r) {
        const SlabLoad& row = slabList[r];
        if (row.Mark[0] == -1) continue;
        for (const int16_t m : row.Mark) {
            if (m < 0 || m >= slabName.size()) continue;
            if (ListEntryRow(slabName[m]) != r) slabName[m] = MakeListEntry(ListEntryName(slabName[m]), r);
        }
    }
}

// An entry stays only if the row it names lists it among its marks. One whose row number is merely
// out of date would be lost, so RenumberSlabList belongs before this.
void ClearSlabList(QStringList& slabName, std::span<const SlabLoad> slabList) {
    const int rows = static_cast<int>(slabList.size());
    for (int i = 0; i < slabName.size(); ++i) {
        const QString& entry = slabName[i];
        if (!entry.contains(QLatin1Char(';'))) continue;
        const int row = ListEntryRow(entry);
        const bool used =
            row >= 0 && row < rows &&
            std::find(slabList[row].Mark.begin(), slabList[row].Mark.end(), i) != slabList[row].Mark.end();
        // The text is emptied but the entry stays, because removing it would shift the indices
        // held in the marks.
        if (!used) slabName[i].clear();
    }
}

// Sets SideGirders to -1 for each open side that has no girder (0) and no single sub-beam along
// the whole panel edge. Sides go bottom, top, left, right, as in CantiLine; Panel is an index into
// SlabView.
void CheckSubBeam(const SubFrame& Data, const SubFrameWork& Work, std::array<int, 4>& SideGirders, int nBeam,
                  int Panel) {
    bool any = false;
    for (int k = 0; k < 4; ++k)
        if (Work.CantiLine[k] != 0 && SideGirders[k] == 0) any = true;
    if (!any || Panel < 0 || Panel >= kSubFrameSlabs) return;
    const int nx = Data.Data[kSubCountX];
    std::array<int, 4> ci{}, cj{};
    for (int c = 0; c < 4; ++c) SubPointPos(Work.SlabView[Panel][c], nx, ci[c], cj[c]);
    std::array<bool, 4> edgeBeam{};
    // nBeam is the last slot to look at, not a count, and is held within the array.
    for (int b = 0; b <= std::min(nBeam, kSubFrameBeams - 1); ++b) {
        const auto& row = Data.Beam[b];
        if (row[kSubBeamMark] == -1) continue;
        if (row[kSubBeamStart] < 0 || row[kSubBeamEnd] < 0 || row[kSubBeamStart] > Work.MaxPoint ||
            row[kSubBeamEnd] > Work.MaxPoint)
            continue;
        int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
        SubPointPos(row[kSubBeamStart], nx, i1, j1);
        SubPointPos(row[kSubBeamEnd], nx, i2, j2);
        // The covering tests below need the lower end first, whichever way the sub-beam was
        // entered.
        if (i1 > i2) std::swap(i1, i2);
        if (j1 > j2) std::swap(j1, j2);
        if (j1 == j2) {
            // The sub-beam must reach both corners of the edge: for an edge from i = 1 to 3, one
            // from 0 to 3 counts and one from 1 to 2 does not.
            if (j1 == cj[0] && i1 <= ci[0] && i2 >= ci[1])
                edgeBeam[0] = true;
            else if (j1 == cj[2] && i1 <= ci[2] && i2 >= ci[3])
                edgeBeam[1] = true;
        } else if (i1 == i2) {
            if (i1 == ci[0] && j1 <= cj[0] && j2 >= cj[2])
                edgeBeam[2] = true;
            else if (i1 == ci[1] && j1 <= cj[1] && j2 >= cj[3])
                edgeBeam[3] = true;
        }
    }
    // Sides that are closed or already hold a nonzero value keep it.
    for (int k = 0; k < 4; ++k)
        if (Work.CantiLine[k] != 0 && SideGirders[k] == 0 && !edgeBeam[k]) SideGirders[k] = -1;
}

} // namespace kv
