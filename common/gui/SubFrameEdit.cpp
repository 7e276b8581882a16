/*
 * Edits one sub-frame pattern: how its two directions are divided, which sub-beams lie on the
 * resulting grid and which slab mark each panel carries. Commands write the records and marks in
 * Pattern, while Work holds what is derived from them: grid, link table, panel list, counts and
 * selection flags. A new division first carries the old items over to the new point numbers and
 * then rebuilds the grid; placing and removing sub-beams read the links to find supports. Links
 * must therefore be current before placement, and panels must be rebuilt after sub-beams change.
 * Finish writes the closing counts into the pattern.
 */
#include "common/gui/SubFrameEdit.h"

#include "common/ListEntry.h"
#include "common/SubGrid.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

// The highest value a SmallInt item of a sub-beam row holds.
constexpr int kItemMax = std::numeric_limits<int16_t>::max();

} // namespace

TSubFrameEdit::TSubFrameEdit(SubFrame& pattern, SubFrameWork& work, int32_t& modified, TFramingLists& lists)
    : Pattern(pattern), Work(work), ModifiedFlag(modified), Lists(lists) {}

// Free records are recognised by a negative mark and empty slab entries by -1, so a plain zero
// fill is not enough: zero is a valid index into the mark lists.
void TSubFrameEdit::EmptyPattern(SubFrame& pattern) {
    pattern.Data.fill(0);
    pattern.Data[kSubSlabTop] = -1;
    for (auto& row : pattern.Beam) {
        row.fill(0);
        row[kSubBeamMark] = -1;
    }
    pattern.Slab.fill(-1);
}

// Rebuilds everything derived from the pattern. The links and panels are remade even when
// MakeSubGrid reports failure, and the result is passed on to the caller. The selection count
// restarts at zero because the panels may be numbered differently afterwards.
bool TSubFrameEdit::Build() {
    const bool ok = MakeSubGrid(Pattern, Work, true);
    SelectMemb = 0;
    RebuildLinks();
    return ok;
}

// Sub-beam links come first and panels second, the same order in which the editing commands
// refresh them.
void TSubFrameEdit::RebuildLinks() {
    MakeSubView(Pattern, Work);
    MakeSlabView(Pattern, Work);
}

void TSubFrameEdit::PointPos(int index, int& i, int& j) const {
    SubPointPos(index, CountX(), i, j);
}

// Counts the links at point p that run across a line of the given direction: X links for a
// vertical line, Y links for a horizontal one. The result is 0 to 2. Two means that a member
// passes through on both sides, which PlaceSubBeams and Supported accept as a full support; one
// means that a member merely ends there.
int TSubFrameEdit::Crossings(int p, bool vertical) const {
    const auto& v = Work.SubView[p];
    return vertical ? (v[kSubLinkMinusX] != 0) + (v[kSubLinkPlusX] != 0)
                    : (v[kSubLinkMinusY] != 0) + (v[kSubLinkPlusY] != 0);
}

int TSubFrameEdit::TipCount() const {
    int g = 0;
    for (int side = 0; side < 4; ++side) g += IsTip(side) ? 1 : 0;
    return g;
}

// The last used mark is checked against the present list, since an index past its end must not
// reach a record. -1 tells the caller that there is no default.
int TSubFrameEdit::DefaultSubBeamMark(const TFramingLists& lists) {
    const int last = lists.LastSubBeamMark();
    return last >= 0 && last < lists.SubBeamNames().size() ? last : -1;
}

int TSubFrameEdit::DefaultSlabMark(const TFramingLists& lists) {
    const int last = lists.LastSlabMark();
    const QStringList& names = lists.SlabNames();
    // The range test has to stay ahead of the name lookup, which would otherwise index outside the
    // list.
    return last >= 0 && last < names.size() && !names[last].isEmpty() ? last : -1;
}

// ---------------------------------------------------------------------------
// Division
// ---------------------------------------------------------------------------

bool TSubFrameEdit::ChangeSpanCount(int newNx, int newNy, int dir) {
    // With neither sub-beams nor panels there is nothing to carry over or to ask about.
    if (Work.SubBeamNum + Work.SlabNum == 0) return true;
    const int oldNx = CountX(), oldNy = CountY();
    const int oldCount = dir == 0 ? oldNx : oldNy;
    const int newCount = dir == 0 ? newNx : newNy;
    if (newCount == oldCount) return true;
    if (newCount < oldCount) {
        if (kv::AskYesNoCancel(subtext::kDiscard) != kv::TBoxAnswer::Yes) return false;
        // Only the sub-beams and slabs go; the division of the other
        // direction is the user's and stays.
        ClearPattern(true);
        ++ModifiedFlag;
        return true;
    }
    // A wider grid moves each slab to its panel's new corner number: marks
    // whose corner would pass the last slab entry are lost, so ask first.
    if (dir == 0) {
        bool lost = false;
        // A corner k splits into column k % (oldNx + 2) and row k / (oldNx + 2), and is renumbered
        // with the new row width. Growing X from 2 to 3, corner 9 is column 1, row 2 and becomes 1
        // + 2 * 5 = 11. Growth in Y leaves the row width and so the slab numbers alone, hence the
        // test on dir.
        for (int k = 0; k < kv::kSubFrameSlabs && !lost; ++k)
            lost =
                Pattern.Slab[k] >= 0 && k % (oldNx + 2) + k / (oldNx + 2) * (newNx + 2) >= kv::kSubFrameSlabs;
        if (lost && kv::AskYesNoCancel(subtext::kSlabsLostByGrowth) != kv::TBoxAnswer::Yes) return false;
    }
    RegridBeams(oldNx, oldNy, dir == 0 ? newNx : oldNx, dir == 1 ? newNy : oldNy, dir);
    ++ModifiedFlag;
    return true;
}

// Renumbers sub-beam ends and slab corners from the old row width to the new one. Points are
// counted along X first, with a border point at either end of each row, so a row is the X count
// plus 2 wide.
void TSubFrameEdit::RegridBeams(int oldNx, int oldNy, int newNx, int newNy, int dir) {
    const int oldW = oldNx + 2, newW = newNx + 2;
    auto pos = [&](int p, int& i, int& j) {
        i = p % oldW;
        j = p / oldW;
    };
    for (auto& row : Pattern.Beam) {
        // Free records hold no valid points and are left as they are.
        if (row[kSubBeamMark] < 0) continue;
        for (int end : {kSubBeamStart, kSubBeamEnd}) {
            int i = 0, j = 0;
            pos(row[end], i, j);
            // A point on the far border of the grown direction stays on the
            // border, so that a sub-beam reaching it still reaches it (and one
            // lying along an open border stays on it).
            if (dir == 0 && i == oldNx + 1) i = newNx + 1;
            if (dir == 1 && j == oldNy + 1) j = newNy + 1;
            // Growing X from 2 to 3 changes the row width from 4 to 5. Point 6 (column 2, row 1)
            // becomes 2 + 5 = 7, while border point 7 (column 3, row 1) is first moved to column 4
            // and becomes 4 + 5 = 9.
            row[end] = static_cast<int16_t>(i + j * newW);
        }
    }
    // Slab marks follow their panel's lower-left corner.
    std::array<int8_t, kv::kSubFrameSlabs> moved;
    // The marks are collected in a second array because old and new numbers overlap: when corner 5
    // moves to 6, the mark at 6 may not have been moved yet and would be overwritten.
    moved.fill(-1);
    for (int k = 0; k < kv::kSubFrameSlabs; ++k) {
        if (Pattern.Slab[k] < 0) continue;
        int i = 0, j = 0;
        pos(k, i, j);
        const int n = i + j * newW;
        // A mark past the last entry was agreed to go (ChangeSpanCount).
        if (n < kv::kSubFrameSlabs) moved[n] = Pattern.Slab[k];
    }
    Pattern.Slab = moved;
}

namespace {

// The counts that the sub-grid of the pattern with these division settings
// really gets (a side shorter than the given lengths keeps fewer points).
void EffectiveCounts(const SubFrame& pattern, const SubFrameWork& work, int& nx, int& ny) {
    // MakeSubGrid may alter the counts in the pattern it is given, so it runs on copies and the
    // live pattern and work data stay untouched until the change is accepted.
    SubFrame trial = pattern;
    SubFrameWork w = work;
    if (!MakeSubGrid(trial, w, true)) {
        // If no grid can be made, the requested counts are used unchanged.
        nx = pattern.Data[kSubCountX];
        ny = pattern.Data[kSubCountX + 1];
        return;
    }
    nx = trial.Data[kSubCountX];
    ny = trial.Data[kSubCountX + 1];
}

} // namespace

// Mode 0 is the equal division. The zero reverse flag and values are just placeholders, as
// SetUnequalDivision neither checks nor stores them in that mode.
bool TSubFrameEdit::SetEqualDivision(int dir, int n) {
    std::array<int, 8> none{};
    return SetUnequalDivision(dir, 0, n, 0, none);
}

// Checks the request, builds the settings in a trial copy, lets ChangeSpanCount move or clear the
// existing items, and only then stores the settings and rebuilds. Every refusal returns before
// Pattern is written, so false leaves the old division complete.
bool TSubFrameEdit::SetUnequalDivision(int dir, int mode, int n, int reverse,
                                       const std::array<int, 8>& values) {
    // Settings the pattern's items cannot hold are never stored.
    if (dir < 0 || dir > 1 || mode < 0 || mode > 2 || n < 0 || n > kMaxSideDivisions) return false;
    if (mode != 0 && std::any_of(values.begin(), values.end(), [](int v) { return v < 0 || v > kItemMax; })) {
        kv::ShowWarning(QStringLiteral("値が適用範囲内にありません"));
        return false;
    }
    // The other direction keeps its current count, and the limit applies to the product of both.
    const int nx = dir == 0 ? n : CountX();
    const int ny = dir == 1 ? n : CountY();
    if (nx * ny >= kMaxDivisionProduct) {
        kv::ShowWarning(subtext::kMaxProduct);
        return false;
    }
    SubFrame trial = Pattern;
    trial.Data[kSubModeX + dir] = static_cast<int16_t>(mode);
    trial.Data[kSubCountX + dir] = static_cast<int16_t>(n);
    if (mode != 0) {
        trial.Data[kSubReverseX + dir] = static_cast<int16_t>(reverse);
        // The items of the two directions lie side by side, Y one place after X, but the values
        // form blocks: value 2 of Y is at kSubValuesX + kDivisionValues + 2.
        for (int k = 0; k < kDivisionValues; ++k)
            trial.Data[kSubValuesX + kDivisionValues * dir + k] = static_cast<int16_t>(values[k]);
    }
    int effNx = nx, effNy = ny;
    // The items have to be moved to the counts the grid will really have. With the requested count
    // instead, the points would be numbered for a row width that the rebuilt grid does not use.
    EffectiveCounts(trial, Work, effNx, effNy);
    if (!ChangeSpanCount(effNx, effNy, dir)) return false;
    // ChangeSpanCount may have cleared the pattern: take the settings now.
    Pattern.Data[kSubModeX + dir] = trial.Data[kSubModeX + dir];
    Pattern.Data[kSubCountX + dir] = trial.Data[kSubCountX + dir];
    if (mode != 0) {
        Pattern.Data[kSubReverseX + dir] = trial.Data[kSubReverseX + dir];
        for (int k = 0; k < kDivisionValues; ++k)
            Pattern.Data[kSubValuesX + kDivisionValues * dir + k] =
                trial.Data[kSubValuesX + kDivisionValues * dir + k];
    }
    // Sub-beams and slabs already carry their new numbers here, so the links and panels can be
    // derived from the new division.
    Build();
    ++ModifiedFlag;
    return true;
}

// ---------------------------------------------------------------------------
// Sub-beams
// ---------------------------------------------------------------------------

int TSubFrameEdit::FreeBeamRecord() const {
    for (int k = 0; k < kv::kSubFrameBeams; ++k)
        if (Pattern.Beam[k][kSubBeamMark] < 0) return k;
    // No free record: the caller has to give up placing.
    return -1;
}

// Marks every grid step between s and e as occupied, or with value 0 as free. The two ends get
// just the link that points into the span, and points between get both, so a crossing line sees 2
// at an inner point and 1 at an end. From 5 to 7 in X, 5 gets plus, 6 gets both and 7 gets minus.
void TSubFrameEdit::SetLinks(int s, int e, bool vertical, int16_t value) {
    if (s > e) std::swap(s, e);
    const int step = vertical ? CountX() + 2 : 1;
    const int minus = vertical ? kSubLinkMinusY : kSubLinkMinusX;
    const int plus = vertical ? kSubLinkPlusY : kSubLinkPlusX;
    Work.SubView[s][plus] = value;
    Work.SubView[e][minus] = value;
    for (int p = s + step; p < e; p += step) Work.SubView[p][minus] = Work.SubView[p][plus] = value;
}

// Places sub-beams on one grid line between the positions near and far, split wherever a crossing
// member supports them, and returns how many were made. Note that far comes before near in the
// arguments. A negative section takes the default mark. The link table must be current; it is
// updated here for each new record, but the panels are not, so the caller rebuilds those.
int TSubFrameEdit::PlaceSubBeams(bool vertical, int line, int section, int far, int near) {
    const int nAlong = vertical ? CountY() : CountX();
    const int nAcross = vertical ? CountX() : CountY();
    if (near < 0 || far > nAlong + 1 || near >= far || line < 0 || line > nAcross + 1) return 0;
    const int mark = section >= 0 ? section : DefaultSubBeamMark();
    if (mark < 0 || mark >= Lists.SubBeamNames().size()) {
        kv::ShowWarning(subtext::kNoSubBeamMark);
        return 0;
    }
    auto pt = [&](int k) { return vertical ? PointIndex(line, k) : PointIndex(k, line); };
    const int minus = vertical ? kSubLinkMinusY : kSubLinkMinusX;
    const int plus = vertical ? kSubLinkPlusY : kSubLinkPlusX;
    auto cross = [&](int k) { return Crossings(pt(k), vertical); };

    // 1: the cantilever code and whether the line is a cantilever tip row.
    const int g = TipCount();
    const bool border = line == 0 || line == nAcross + 1;
    int e = 0;
    int t = 0;
    if (g == 1 && border) {
        // Along the one tip side, supports are the members that end on it: each gives one
        // crossing, and 1 + t reaches the required 2.
        t = 1;
    } else if (g > 0 && near == 0 && far == nAlong + 1) {
        // With two tip sides, a line along a border is a cantilever whose free end is judged by
        // the side at its near end. An inner line keeps e = 0 and needs full supports.
        if (g == 2) {
            if (border) e = IsTip(vertical ? 0 : 2) ? 2 : 1;
        } else if (cross(near) < g) {
            // With one tip side, an end on that side has no crossing yet, which is less than g =
            // 1, so that end is the free one. Once a member runs along the tip the count is no
            // longer below 1 and the line is treated as ordinary.
            e = 2;
        } else if (cross(far) < g) {
            e = 1;
        }
    }
    // A cantilever is made in one piece from near to far, so a member touching the line in between
    // rules it out.
    if (e != 0)
        for (int k = near + 1; k < far; ++k)
            if (cross(k) > 0) return 0;

    // 2: one sub-beam from every start point to the nearest end point.
    int count = 0;
    // If positions 0, 2 and 4 of a line are fully crossed and 1 and 3 are not, s = 0 finds u = 2
    // and s = 2 finds u = 4, giving two sub-beams. Positions 1 and 3 are skipped because SetLinks
    // has just marked them as occupied.
    for (int s = near; s < far; ++s) {
        const int ps = pt(s);
        if (Work.SubView[ps][plus] != 0) continue;
        if (e == 0 && cross(s) + t != 2) continue;
        int u = -1;
        for (int m = s + 1; m <= far; ++m) {
            // Never run over a sub-beam already on the line.
            if (Work.SubView[pt(m)][minus] != 0) break;
            if (e != 0 ? m == far : cross(m) + t == 2) {
                u = m;
                break;
            }
        }
        // A start with no reachable support ahead yields no sub-beam; later starts are still
        // tried.
        if (u < 0) continue;
        const int rec = FreeBeamRecord();
        if (rec < 0) {
            // PlaceAllSubBeams reads this flag to stop after the current line. Sub-beams placed so
            // far stay, and their number is returned.
            FFull = true;
            kv::ShowWarning(subtext::kBeamsFull);
            ++ModifiedFlag;
            return count;
        }
        auto& row = Pattern.Beam[rec];
        row.fill(0);
        row[kSubBeamStart] = static_cast<int16_t>(ps);
        row[kSubBeamEnd] = static_cast<int16_t>(pt(u));
        row[kSubBeamMark] = static_cast<int16_t>(mark);
        row[kSubBeamLoad] = -1;
        row[kSubBeamCanti] = static_cast<int16_t>(e);
        Work.BeamView[rec] = 0;
        ++Work.SubBeamNum;
        // Must happen before the next start is examined, since the plus link is what keeps the
        // loop from placing a second sub-beam over this one.
        SetLinks(ps, pt(u), vertical, 1);
        ++count;
    }
    ++ModifiedFlag;
    return count;
}

// Tells whether sub-beam k still rests on something at both ends, using the current links. It
// mirrors the support rules of PlaceSubBeams.
bool TSubFrameEdit::Supported(int k) const {
    int s = 0, e = 0;
    // A record that does not resolve to points on the grid cannot be judged, so it is kept rather
    // than removed.
    if (!SubBeamOnGrid(Pattern, Work, k, s, e)) return true;
    int is = 0, js = 0, ie = 0, je = 0;
    PointPos(s, is, js);
    PointPos(e, ie, je);
    const bool vertical = is == ie;
    const int nAlong = vertical ? CountY() : CountX();
    const int from = vertical ? js : is, to = vertical ? je : ie;
    // A sub-beam from border to border depends on no other sub-beam. This also keeps cantilevers,
    // whose free end would fail the test below.
    if (from == 0 && to == nAlong + 1) return true;
    const int line = vertical ? is : js;
    const int nAcross = vertical ? CountX() : CountY();
    // The side numbers are 0 for the first row, 1 for the last row, 2 for the first column and 3
    // for the last column.
    const bool tipLine = vertical ? (line == 0 && IsTip(2)) || (line == nAcross + 1 && IsTip(3))
                                  : (line == 0 && IsTip(0)) || (line == nAcross + 1 && IsTip(1));
    auto endOk = [&](int p, int at) {
        const int c = Crossings(p, vertical);
        if (c == 2) return true;
        if (!tipLine) return false;
        // On a tip line, an end at a corner rests on the side that meets the line there, which
        // holds unless that side is a tip as well. Elsewhere on the line, one member ending there
        // is enough.
        if (at == 0 || at == nAlong + 1) {
            const int side = vertical ? (at == 0 ? 0 : 1) : (at == 0 ? 2 : 3);
            return !IsTip(side);
        }
        return c == 1;
    };
    return endOk(s, from) && endOk(e, to);
}

// Frees record k and returns the first remaining sub-beam that has lost its support, or -1 when
// there is none or k holds no sub-beam. It removes a single record; RemoveWithUnsupported follows
// the chain.
int TSubFrameEdit::RemoveSubBeam(int k) {
    if (k < 0 || k >= kv::kSubFrameBeams || Pattern.Beam[k][kSubBeamMark] < 0) return -1;
    auto& row = Pattern.Beam[k];
    row.fill(0);
    row[kSubBeamMark] = -1;
    // The flag has to be read before it is cleared below, otherwise SelectMemb would go on
    // counting a removed sub-beam.
    if (Work.BeamView[k] == kSubSelected && SelectMemb > 0) --SelectMemb;
    Work.BeamView[k] = 0;
    // The links of the border and the remaining sub-beams, which also
    // recounts SubBeamNum.
    MakeSubView(Pattern, Work);
    for (int b = 0; b < kv::kSubFrameBeams; ++b)
        if (Pattern.Beam[b][kSubBeamMark] >= 0 && !Supported(b)) return b;
    return -1;
}

void TSubFrameEdit::RemoveWithUnsupported(int k) {
    // Every removal takes one record, so this ends within 40 turns.
    for (int next = RemoveSubBeam(k); next >= 0;) next = RemoveSubBeam(next);
}

// Places sub-beams between two points given in either order, with the default mark. A border line
// that is not a tip side is refused without a warning; so is a line on which nothing fits, apart
// from the warnings PlaceSubBeams gives itself.
int TSubFrameEdit::DrawBeamLine(int start, int end) {
    if (start < 0 || end < 0 || start > Work.MaxPoint || end > Work.MaxPoint || start == end) {
        kv::ShowWarning(subtext::kCannotMake);
        return 0;
    }
    int is = 0, js = 0, ie = 0, je = 0;
    PointPos(start, is, js);
    PointPos(end, ie, je);
    if (js == je) {
        if ((js == 0 && !IsTip(0)) || (js == CountY() + 1 && !IsTip(1))) return 0;
        return PlaceSubBeams(false, js, -1, std::max(is, ie), std::min(is, ie));
    }
    if (is == ie) {
        if ((is == 0 && !IsTip(2)) || (is == CountX() + 1 && !IsTip(3))) return 0;
        return PlaceSubBeams(true, is, -1, std::max(js, je), std::min(js, je));
    }
    kv::ShowWarning(subtext::kCannotMake);
    return 0;
}

// The stricter counterpart of DrawBeamLine: each refusal made here gives a warning, and a stretch
// that already holds a sub-beam is rejected instead of filled around.
int TSubFrameEdit::MakeBeamByNodes(int n1, int n2, int section) {
    // After the swap, checking the lower number against 0 and the higher against MaxPoint covers
    // both, and the link loops can run upwards.
    if (n1 > n2) std::swap(n1, n2);
    if (n1 == n2 || n1 < 0 || n2 > Work.MaxPoint) {
        kv::ShowWarning(subtext::kBadNodes);
        return 0;
    }
    int is = 0, js = 0, ie = 0, je = 0;
    PointPos(n1, is, js);
    PointPos(n2, ie, je);
    const int w = CountX() + 2;
    if (js == je) {
        if ((js == 0 && !IsTip(0)) || (js == CountY() + 1 && !IsTip(1))) {
            kv::ShowWarning(subtext::kBadNodes);
            return 0;
        }
        // The plus link of each step tells whether that step is taken. The last point is left out
        // because its plus link lies beyond the stretch.
        for (int p = n1; p < n2; ++p)
            if (Work.SubView[p][kSubLinkPlusX] != 0) {
                kv::ShowWarning(subtext::kBeamExists);
                return 0;
            }
        return PlaceSubBeams(false, js, section, ie, is);
    }
    if (is == ie) {
        if ((is == 0 && !IsTip(2)) || (is == CountX() + 1 && !IsTip(3))) {
            kv::ShowWarning(subtext::kBadNodes);
            return 0;
        }
        for (int p = n1; p < n2; p += w)
            if (Work.SubView[p][kSubLinkPlusY] != 0) {
                kv::ShowWarning(subtext::kBeamExists);
                return 0;
            }
        return PlaceSubBeams(true, is, section, je, js);
    }
    kv::ShowWarning(subtext::kBadNodes);
    return 0;
}

// Replaces all sub-beams by one set on every inner grid line. The direction placed first runs
// through and the other is split at it. With nx = 2, ny = 1, fully supported borders and throughX,
// the row gives 1 sub-beam and each of the two columns is split into 2, so 5 records are used.
bool TSubFrameEdit::PlaceAllSubBeams(bool throughX) {
    if (Work.SubBeamNum > 0 && !kv::AskYesNo(subtext::kClearBeams)) return false;
    if (DefaultSubBeamMark() < 0) {
        kv::ShowWarning(subtext::kNoSubBeamMark);
        return false;
    }
    for (auto& row : Pattern.Beam) {
        row.fill(0);
        row[kSubBeamMark] = -1;
        row[kSubBeamLoad] = -1;
    }
    Work.SubBeamNum = 0;
    Work.BeamView.fill(0);
    SelectMemb = 0;
    // The links of the cleared sub-beams must go before placing, or PlaceSubBeams would take those
    // steps as occupied and those crossings as supports.
    RebuildLinks();
    const int nx = CountX(), ny = CountY();
    // A full table stops the run at the line that did not fit (one warning).
    FFull = false;
    auto rows = [&] {
        for (int j = 1; j <= ny && !FFull; ++j) PlaceSubBeams(false, j, -1, nx + 1, 0);
    };
    auto columns = [&] {
        for (int i = 1; i <= nx && !FFull; ++i) PlaceSubBeams(true, i, -1, ny + 1, 0);
    };
    if (throughX) {
        rows();
        columns();
    } else {
        columns();
        rows();
    }
    // PlaceSubBeams does not touch the panels, so they are derived once, after the last line.
    MakeSlabView(Pattern, Work);
    ++ModifiedFlag;
    return true;
}

// Clears the pattern and the two counts in Work, but not the links, panels or selection; these
// stay stale until Build runs, as both ClearCommand and SetUnequalDivision do. With keepDivision
// the modes, counts and values of both directions survive.
void TSubFrameEdit::ClearPattern(bool keepDivision) {
    if (keepDivision) {
        Pattern.Data[kSubBeamCount] = 0;
    } else {
        Pattern.Data.fill(0);
    }
    Pattern.Data[kSubSlabTop] = -1;
    for (auto& row : Pattern.Beam) {
        row.fill(0);
        row[kSubBeamStart] = row[kSubBeamEnd] = row[kSubBeamMark] = -1;
    }
    Pattern.Slab.fill(-1);
    Work.SubBeamNum = 0;
    Work.SlabMarkNum = 0;
}

bool TSubFrameEdit::ClearCommand() {
    if (!kv::AskYesNo(subtext::kClearAll)) return false;
    ClearPattern(false);
    Build();
    ++ModifiedFlag;
    return true;
}

// ---------------------------------------------------------------------------
// Slabs
// ---------------------------------------------------------------------------

int TSubFrameEdit::PanelMark(int p) const {
    return PanelSlabMark(Pattern, PanelCorner(p));
}

// Large grids can have panels whose corner number lies past the slab table. Such a panel cannot
// hold a mark and is refused.
bool TSubFrameEdit::SetPanelSlab(int p, int mark) {
    if (p < 0 || p >= Work.SlabNum) return false;
    const int corner = PanelCorner(p);
    if (corner >= kv::kSubFrameSlabs) {
        kv::ShowWarning(subtext::kNoSlabEntry);
        return false;
    }
    if (mark < 0 || mark >= Lists.SlabNames().size()) {
        kv::ShowWarning(subtext::kNoSlabMark);
        return false;
    }
    // Just a formerly empty entry raises the count; replacing a mark leaves it as it was.
    if (Pattern.Slab[corner] < 0) ++Work.SlabMarkNum;
    Pattern.Slab[corner] = static_cast<int8_t>(mark);
    ++ModifiedFlag;
    return true;
}

bool TSubFrameEdit::PlaceAllSlabs() {
    const int mark = DefaultSlabMark();
    if (mark < 0) {
        kv::ShowWarning(subtext::kNoSlabMark);
        return false;
    }
    // The panels are refreshed first so that the loop covers the ones the present sub-beams form.
    MakeSlabView(Pattern, Work);
    int placed = 0;
    bool refused = false;
    for (int p = 0; p < Work.SlabNum; ++p) {
        const int corner = PanelCorner(p);
        if (corner >= kv::kSubFrameSlabs) {
            // The remaining panels are still filled, and one warning after the loop covers the
            // skipped ones.
            refused = true;
            continue;
        }
        Pattern.Slab[corner] = static_cast<int8_t>(mark);
        ++placed;
    }
    Work.SlabMarkNum = placed;
    ++ModifiedFlag;
    if (refused) kv::ShowWarning(subtext::kNoSlabEntry);
    return true;
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

void TSubFrameEdit::SelectBeam(int k) {
    // Ignoring a sub-beam that is already selected keeps SelectMemb equal to the number of set
    // flags, which DeleteChosen relies on to see whether anything is chosen.
    if (k < 0 || k >= kv::kSubFrameBeams || BeamSelected(k)) return;
    Work.BeamView[k] = kSubSelected;
    ++SelectMemb;
}

void TSubFrameEdit::SelectPanel(int p) {
    if (p < 0 || p >= Work.SlabNum || PanelSelected(p)) return;
    Work.SlabView[p][4] = kSubSelected;
    ++SelectMemb;
}

void TSubFrameEdit::UnselectAll() {
    SelectMemb = 0;
    Work.BeamView.fill(0);
    for (auto& panel : Work.SlabView) panel[4] = 0;
}

void TSubFrameEdit::SelectAll() {
    // For slabs, panels without a mark are passed over; SelectPanel itself would accept them.
    if (Contents == kContentsSlabs) {
        for (int p = 0; p < Work.SlabNum; ++p)
            if (PanelMark(p) >= 0) SelectPanel(p);
    } else {
        for (int k = 0; k < kv::kSubFrameBeams; ++k)
            if (Pattern.Beam[k][kSubBeamMark] >= 0) SelectBeam(k);
    }
}

std::vector<int> TSubFrameEdit::SelectedBeams() const {
    std::vector<int> out;
    for (int k = 0; k < kv::kSubFrameBeams; ++k)
        if (BeamSelected(k) && Pattern.Beam[k][kSubBeamMark] >= 0) out.push_back(k);
    return out;
}

std::vector<int> TSubFrameEdit::SelectedPanels() const {
    std::vector<int> out;
    for (int p = 0; p < Work.SlabNum; ++p)
        if (PanelSelected(p)) out.push_back(p);
    return out;
}

// ---------------------------------------------------------------------------
// Commands on the selection
// ---------------------------------------------------------------------------

bool TSubFrameEdit::DeleteChosen() {
    if (SelectMemb == 0) return false;
    if (Contents == kContentsSlabs) {
        if (!kv::AskYesNo(subtext::kDeleteSlabs)) return false;
        // Selected panels may be without a mark, so these are skipped to keep SlabMarkNum from
        // falling too far.
        for (int p : SelectedPanels()) {
            const int corner = PanelCorner(p);
            if (corner >= kv::kSubFrameSlabs || Pattern.Slab[corner] < 0) continue;
            Pattern.Slab[corner] = -1;
            --Work.SlabMarkNum;
        }
        UnselectAll();
    } else {
        if (!kv::AskYesNo(subtext::kDeleteBeams)) return false;
        // The list is a snapshot. An earlier turn may already have removed a later entry as
        // unsupported; RemoveSubBeam then finds a free record and returns -1.
        for (int k : SelectedBeams()) RemoveWithUnsupported(k);
        UnselectAll();
        // Removing sub-beams merges panels, so the panel list is derived again.
        MakeSlabView(Pattern, Work);
    }
    ++ModifiedFlag;
    return true;
}

void TSubFrameEdit::ApplySlabInput(int mark) {
    // A deleted mark keeps its place in the list as an empty name: it is no
    // slab to place.
    if (mark < 0 || mark >= Lists.SlabNames().size() || ListEntryName(Lists.SlabNames()[mark]).isEmpty()) {
        kv::ShowWarning(subtext::kNoSlabMark);
        return;
    }
    bool refused = false;
    for (int p : SelectedPanels()) {
        const int corner = PanelCorner(p);
        if (corner >= kv::kSubFrameSlabs) {
            refused = true;
            continue;
        }
        if (Pattern.Slab[corner] < 0) ++Work.SlabMarkNum;
        Pattern.Slab[corner] = static_cast<int8_t>(mark);
    }
    ++ModifiedFlag;
    if (refused) kv::ShowWarning(subtext::kNoSlabEntry);
}

void TSubFrameEdit::ApplySubBeamInput(const TSubBeamAttrs& attrs) {
    // A value the SmallInt items cannot hold is refused as a whole group
    // rather than stored wrapped.
    bool wallFits = true;
    for (int i = 0; i < 5; ++i)
        if (attrs.Temp[i] < -1 || attrs.Temp[i] > kItemMax) wallFits = false;
    // A refused wall group does not stop the others: mark and load are still applied.
    if (attrs.bWall && !wallFits) kv::ShowWarning(QStringLiteral("値が適用範囲内にありません"));
    for (int k : SelectedBeams()) {
        auto& row = Pattern.Beam[k];
        if (attrs.bMark && attrs.Mark >= 0 && attrs.Mark < Lists.SubBeamNames().size())
            row[kSubBeamMark] = static_cast<int16_t>(attrs.Mark);
        if (attrs.bWall && wallFits)
            for (int i = 0; i < 5; ++i)
                if (attrs.Temp[i] != -1) row[kSubBeamWall + i] = static_cast<int16_t>(attrs.Temp[i]);
        if (attrs.bLoad && attrs.Temp[5] >= -1 && attrs.Temp[5] < static_cast<int>(Lists.MemberLoads().size()))
            row[kSubBeamLoad] = static_cast<int16_t>(attrs.Temp[5]);
    }
    ++ModifiedFlag;
}

// ---------------------------------------------------------------------------
// Finish and lists
// ---------------------------------------------------------------------------

void TSubFrameEdit::Finish() {
    Pattern.Data[kSubBeamCount] = static_cast<int16_t>(Work.SubBeamNum);
    int top = -1;
    for (int k = 0; k < kv::kSubFrameSlabs; ++k)
        if (Pattern.Slab[k] != -1) top = k;
    Pattern.Data[kSubSlabTop] = static_cast<int16_t>(top);
}

QString TSubFrameEdit::CountsText() const {
    return QStringLiteral("小梁数： ") + QString::number(Work.SubBeamNum) +
           QStringLiteral(",  定義済みスラブの数： ") + QString::number(Work.SlabMarkNum);
}

// Lists sub-beams as "start - end" in record order, the form SelectBeamLines reads back. Free
// records are skipped, so a line's position is not its record number; rows, when given, supplies
// that number for each line.
QStringList TSubFrameEdit::BeamListLines(std::vector<int>* rows) const {
    QStringList lines;
    if (rows) rows->clear();
    for (int k = 0; k < kv::kSubFrameBeams; ++k) {
        const auto& row = Pattern.Beam[k];
        if (row[kSubBeamMark] < 0) continue;
        lines << QString::number(row[kSubBeamStart]) + QStringLiteral(" - ") +
                     QString::number(row[kSubBeamEnd]);
        if (rows) rows->push_back(k);
    }
    return lines;
}

// Each line is the panel's corner number, not its index, and SelectSlabLines looks panels up by
// the same number.
QStringList TSubFrameEdit::SlabListLines() const {
    QStringList lines;
    for (int p = 0; p < Work.SlabNum; ++p) lines << QString::number(PanelCorner(p));
    return lines;
}

// Replaces the selection by the sub-beams named in the lines. Lines without a dash or with an
// unreadable number are skipped, and every record with matching end points is selected.
void TSubFrameEdit::SelectBeamLines(const QStringList& lines) {
    UnselectAll();
    for (const QString& line : lines) {
        const int dash = line.indexOf(QLatin1Char('-'));
        if (dash < 0) continue;
        int s = 0, e = 0;
        if (!kv::ParseInteger(line.left(dash).trimmed(), s) ||
            !kv::ParseInteger(line.mid(dash + 1).trimmed(), e))
            continue;
        for (int k = 0; k < kv::kSubFrameBeams; ++k) {
            const auto& row = Pattern.Beam[k];
            if (row[kSubBeamMark] >= 0 && row[kSubBeamStart] == s && row[kSubBeamEnd] == e) SelectBeam(k);
        }
    }
}

void TSubFrameEdit::SelectSlabLines(const QStringList& lines) {
    UnselectAll();
    for (const QString& line : lines) {
        int corner = 0;
        if (!kv::ParseInteger(line.trimmed(), corner)) continue;
        for (int p = 0; p < Work.SlabNum; ++p)
            if (PanelCorner(p) == corner) SelectPanel(p);
    }
}

} // namespace kv
