#pragma once
// The texts of one figure laid out so that none covers another: each text
// keeps the box it was given, and a text whose box would meet a kept one
// takes the first of its other places that is free or, when none is, moves
// past the boxes it meets (down for a text read across, up for one read
// upwards) until it is clear.
#include <QPoint>
#include <QRect>
#include <initializer_list>
#include <vector>

namespace kv {

class TTextPlacer {
public:
    void Clear() { FBoxes.clear(); }
    const std::vector<QRect>& Boxes() const { return FBoxes; }

    bool Free(const QRect& r) const {
        for (const QRect& b : FBoxes)
            if (b.intersects(r)) return false;
        return true;
    }

    // The box taken: the first free candidate, else the first one moved
    // down (up) past what it meets.
    QRect Place(std::initializer_list<QRect> candidates, bool upwards = false) {
        for (const QRect& c : candidates)
            if (Free(c)) return Keep(c);
        QRect r = *candidates.begin();
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRect& b : FBoxes) {
                if (!b.intersects(r)) continue;
                r.moveTop(upwards ? b.top() - r.height() - 1 : b.bottom() + 2);
                moved = true;
            }
        }
        return Keep(r);
    }
    QRect Place(const QRect& r, bool upwards = false) { return Place({r}, upwards); }

private:
    QRect Keep(const QRect& r) {
        FBoxes.push_back(r);
        return r;
    }
    std::vector<QRect> FBoxes;
};

} // namespace kv
