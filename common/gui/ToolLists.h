#pragma once
// The lists of the tool window both editions show: a page with its heading
// over a multi-select list, and the fills of the point, girder and
// floor-framing lists from the plan's grid.  The fills read an edition's
// model only through TToolListGrid; what a pick does (the edition's own
// selection marks, drawing and pages) stays in each edition's window.
#include <QListWidget>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class QGridLayout;
class QTabWidget;

namespace kv {

// What the lists read of an edition's floor.
class TToolListGrid {
public:
    virtual ~TToolListGrid() = default;
    // The last axis of direction dir (0 X, 1 Y); -1 when there is none.
    virtual int LastAxis(int dir) const = 0;
    virtual const QString& AxisName(int dir, int i) const = 0;
    // Whether the girder list shows a girder toward +X (xy 0) or +Y (xy 1)
    // that starts at point (ix, iy): the edition's own rule.
    virtual bool ListsBeam(int ix, int iy, int xy) const = 0;
    // The last used span entry, -1 none; whether span n's lower-left point
    // is (ix, iy).
    virtual int Spans() const = 0;
    virtual bool SpanStartsAt(int n, int ix, int iy) const = 0;
};

inline const QString kToolListSeparator = QStringLiteral(" / ");

// A page of pages named caption: heading over a multi-select list, and
// below it a grid (labels) for the page's command labels.
QListWidget* AddToolPage(QTabWidget* pages, const char* caption, const char* heading, QGridLayout*& labels);
// The selected rows of list, in order.
std::vector<int> SelectedRows(const QListWidget* list);
// Selects row k of list when it exists; true then.
bool SelectEntry(QListWidget* list, int k);

// Fills list with the grid's points (all, or those keep accepts), X axis
// outer, each named "X / Y"; entries[ix][iy][item] gets the point's row,
// -1 when it is not listed.
template <class Entries>
void FillPointList(QListWidget* list, Entries& entries, int item, const TToolListGrid& grid,
                   const std::function<bool(int ix, int iy)>& keep = {}) {
    list->clear();
    for (auto& column : entries)
        for (auto& record : column) record[static_cast<std::size_t>(item)] = -1;
    for (int ix = 0; ix <= grid.LastAxis(0); ++ix)
        for (int iy = 0; iy <= grid.LastAxis(1); ++iy) {
            if (keep && !keep(ix, iy)) continue;
            entries[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)][static_cast<std::size_t>(item)] =
                static_cast<int16_t>(list->count());
            list->addItem(grid.AxisName(0, ix) + kToolListSeparator + grid.AxisName(1, iy));
        }
}

// Fills list with the girders: those toward +X by their Y axis and start
// ("Y / X"), then those toward +Y ("X / Y").  A girder never starts on the
// last axis of its direction: those points are not looked at.
// entries[ix][iy][item + xy] gets the girder's row, -1 none.
template <class Entries>
void FillBeamList(QListWidget* list, Entries& entries, int item, const TToolListGrid& grid) {
    list->clear();
    const auto at = [&](int ix, int iy, int xy) -> int16_t& {
        return entries[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)]
                      [static_cast<std::size_t>(item + xy)];
    };
    for (auto& column : entries)
        for (auto& record : column)
            record[static_cast<std::size_t>(item)] = record[static_cast<std::size_t>(item + 1)] = -1;
    for (int iy = 0; iy <= grid.LastAxis(1); ++iy)
        for (int ix = 0; ix < grid.LastAxis(0); ++ix) {
            if (!grid.ListsBeam(ix, iy, 0)) continue;
            at(ix, iy, 0) = static_cast<int16_t>(list->count());
            list->addItem(grid.AxisName(1, iy) + kToolListSeparator + grid.AxisName(0, ix));
        }
    for (int ix = 0; ix <= grid.LastAxis(0); ++ix)
        for (int iy = 0; iy < grid.LastAxis(1); ++iy) {
            if (!grid.ListsBeam(ix, iy, 1)) continue;
            at(ix, iy, 1) = static_cast<int16_t>(list->count());
            list->addItem(grid.AxisName(0, ix) + kToolListSeparator + grid.AxisName(1, iy));
        }
}

// Fills list with the floor framings by their lower-left point ("X / Y"),
// X axis outer; ids[row] gets the span entry, -1 past the last row.  A span
// has one lower-left point, so the rows never outnumber ids.
template <class Ids>
void FillSubFrameList(QListWidget* list, Ids& ids, const TToolListGrid& grid) {
    list->clear();
    ids.fill(-1);
    const int capacity = static_cast<int>(ids.size());
    for (int ix = 0; ix <= grid.LastAxis(0); ++ix)
        for (int iy = 0; iy <= grid.LastAxis(1); ++iy)
            for (int n = 0; n <= grid.Spans(); ++n) {
                if (!grid.SpanStartsAt(n, ix, iy) || list->count() >= capacity) continue;
                ids[static_cast<std::size_t>(list->count())] = static_cast<int16_t>(n);
                list->addItem(grid.AxisName(0, ix) + kToolListSeparator + grid.AxisName(1, iy));
            }
}

} // namespace kv
