#pragma once
// The frames both editions offer for the elevation page: the Y axes, then
// the X axes, each by its name, the tip axes ("*") left out.
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

// names: the axis names, X axes from 0 and Y axes from yNameBase; nX, nY
// the last axis of each direction (-1 none).  index[k] gets frame k's
// number: Y axis iy as iy, X axis ix as nY + 1 + ix; the rest 0.
template <std::size_t N, std::size_t M>
QStringList ListFrames(const std::array<QString, N>& names, int yNameBase, int nX, int nY,
                       std::array<uint8_t, M>& index) {
    static const QString kTip = QStringLiteral("*");
    QStringList list;
    index.fill(0);
    std::size_t k = 0;
    for (int iy = 0; iy <= nY; ++iy) {
        const QString& name = names[static_cast<std::size_t>(yNameBase + iy)];
        if (name == kTip) continue;
        list << name;
        index[k++] = static_cast<uint8_t>(iy);
    }
    for (int ix = 0; ix <= nX; ++ix) {
        const QString& name = names[static_cast<std::size_t>(ix)];
        if (name == kTip) continue;
        list << name;
        index[k++] = static_cast<uint8_t>(nY + 1 + ix);
    }
    return list;
}

} // namespace kv
