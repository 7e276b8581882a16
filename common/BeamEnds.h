#pragma once
// Whether a girder ends at a grid point: both editions ask it before a
// point is taken out of use.
namespace kv {

// rowAt(ix, iy, xy): the row of the girder that starts at (ix, iy) toward
// +X (xy 0) or +Y (xy 1), -1 for none or a row outside the table;
// spans(row): the grid intervals that girder covers.  True when a girder
// from a point before (nx, ny) on its X line or its Y line ends there.
template <class RowAt, class Spans>
bool BeamEndsAt(int nx, int ny, RowAt rowAt, Spans spans) {
    for (int i = 0; i < nx; ++i) {
        const int r = rowAt(i, ny, 0);
        if (r >= 0 && i + spans(r) == nx) return true;
    }
    for (int j = 0; j < ny; ++j) {
        const int r = rowAt(nx, j, 1);
        if (r >= 0 && j + spans(r) == ny) return true;
    }
    return false;
}

} // namespace kv
