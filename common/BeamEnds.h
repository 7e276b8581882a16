#pragma once
// Whether a girder ends at a grid point: both editions ask it before a
// point is taken out of use.
#include <cstddef>

namespace kv {

// points[ix][iy][beamItem + xy]: the row in beams of the girder that
// starts at (ix, iy) toward +X (xy 0) or +Y (xy 1), a row outside beams
// for none; beams[row][spanItem]: the grid intervals it covers.  True when
// a girder from a point before (nx, ny) on its X line or its Y line ends
// there.
template <class Points, class Beams>
bool BeamEndsAt(int nx, int ny, const Points& points, const Beams& beams, int beamItem, int spanItem) {
    const auto row = [&](int ix, int iy, int xy) {
        const int r = points[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)]
                            [static_cast<std::size_t>(beamItem + xy)];
        return r >= 0 && r < static_cast<int>(beams.size()) ? r : -1;
    };
    const auto spans = [&](int r) {
        return static_cast<int>(beams[static_cast<std::size_t>(r)][static_cast<std::size_t>(spanItem)]);
    };
    for (int i = 0; i < nx; ++i) {
        const int r = row(i, ny, 0);
        if (r >= 0 && i + spans(r) == nx) return true;
    }
    for (int j = 0; j < ny; ++j) {
        const int r = row(nx, j, 1);
        if (r >= 0 && j + spans(r) == ny) return true;
    }
    return false;
}

} // namespace kv
