/*
 * Paints the pictures of the load shapes and holds the value names and units that belong to each
 * shape number. LoadShapePicture draws one shape, LoadShapeReference places seven of its results
 * side by side, and LoadShape answers from fixed lists. No state is kept between calls; the shape
 * number alone ties a picture to its values, so the two switches have to agree.
 */
#include "common/gui/BeamLoadPictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace kv {

// Picture of a load shape (artwork of the list only).
QPixmap LoadShapePicture(int type, int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    const int y0 = h - 12; // the member
    p.drawLine(6, y0, w - 6, y0);
    auto arrow = [&p, y0](int x, int top) {
        p.drawLine(x, top, x, y0 - 1);
        p.drawLine(x - 3, y0 - 5, x, y0 - 1);
        p.drawLine(x + 3, y0 - 5, x, y0 - 1);
    };
    auto area = [&p](const QPolygon& poly) {
        p.setBrush(QColor(200, 200, 200));
        p.drawPolygon(poly);
        p.setBrush(Qt::NoBrush);
    };
    // Shapes are placed between l and r. At the default width of 90 these are 6 and 84, so the
    // arrows of shape 1 stand at x 32 and 58.
    const int l = 6, r = w - 6, top = 10;
    switch (type) {
    case 1:
        arrow(l + (r - l) / 3, top);
        arrow(l + 2 * (r - l) / 3, top + 8);
        break;
    case 2:
        area(QPolygon({{l, y0 - 1}, {(l + r) / 2, top}, {r, y0 - 1}}));
        break;
    case 3:
        area(QPolygon({{l, y0 - 1}, {l + 20, top}, {r - 20, top}, {r, y0 - 1}}));
        break;
    case 4:
        area(QPolygon({{l + 10, y0 - 1}, {l + 25, top}, {r - 25, top}, {r - 10, y0 - 1}}));
        break;
    case 5:
        area(QPolygon({{l + 15, y0 - 1}, {(l + r) / 2, top}, {r - 15, y0 - 1}}));
        break;
    case 6:
        area(QPolygon({{l + 12, y0 - 1}, {l + 12, top + 10}, {r - 12, top}, {r - 12, y0 - 1}}));
        break;
    case 7: {
        const int cx = l + (r - l) / 3;
        // Qt counts arc angles in sixteenths of a degree: the arc starts at 30 degrees and runs
        // 300, which leaves a gap of 60 on the right.
        p.drawArc(cx - 12, y0 - 12, 24, 24, 30 * 16, 300 * 16);
        p.drawLine(cx + 10, y0 - 8, cx + 14, y0 - 2);
        break;
    }
    default:
        break;
    }
    return pm;
}

// The seven pictures side by side, each with its number (ImageRef).
QPixmap LoadShapeReference() {
    QPixmap pm(686, 92);
    pm.fill(Qt::black);
    QPainter p(&pm);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    for (int i = 0; i < kLoadTypes; ++i) {
        // Seven cells of 98 fill the width of 686, and a picture 90 wide keeps 4 free on both
        // sides.
        p.drawPixmap(98 * i + 4, 4, LoadShapePicture(i + 1));
        p.drawText(QRect(98 * i + 49 - 10, 72, 20, 18), Qt::AlignCenter, QString::number(i + 1));
    }
    return pm;
}

TLoadShape LoadShape(int type) {
    switch (type) {
    case 1:
        return {{"A", "B", "P1", "P2"}, {"m", "m", "kN", "kN"}, 4};
    case 2:
    case 3:
        return {{"A", "B", "w"}, {"m", "m", "kN/m2"}, 3};
    case 4:
    case 5:
    case 6:
        return {{"A", "B", "C", "D", "w"}, {"m", "m", "m", "m", "kN/m2"}, 5};
    case 7:
        return {{"A", "M"}, {"m", "kN.m"}, 2};
    default:
        return {};
    }
}

} // namespace kv
