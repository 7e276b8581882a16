/*
 * Turns axis names and floor kinds into frame numbers, open-side flags and an order verdict, and
 * builds numbered file names. The functions share no state, but frame numbering and open sides use
 * the same test against kTipAxisName, so a tip axis counts alike in both.
 */
#include "common/BuildingNames.h"

#include "platform/MessageBox.h"

#include <algorithm>

namespace kv {

void NumberFrames(std::span<const QString> xNames, std::span<const QString> yNames, std::span<int16_t> frameNo) {
    std::fill(frameNo.begin(), frameNo.end(), int16_t(0));
    std::size_t index = 0;
    int16_t counter = 0;
    for (const auto* names : {&yNames, &xNames})
        for (const QString& name : *names) {
            if (index >= frameNo.size()) return;
            // A tip axis keeps its 0 but still uses up an index: Y names "A", "*", "B" and X name
            // "1" give 1, 0, 2, 3.
            if (name != kTipAxisName) frameNo[index] = ++counter;
            ++index;
        }
}

void SetCantiLine(std::span<const QString> xNames, std::span<const QString> yNames, int lowerY, int upperY,
                  int leftX, int rightX, SubFrameWork& work) {
    auto open = [](std::span<const QString> names, int i) {
        return i >= 0 && i < static_cast<int>(names.size()) && names[static_cast<std::size_t>(i)] == kTipAxisName
                   ? 1
                   : 0;
    };
    work.CantiLine[0] = open(yNames, lowerY);
    work.CantiLine[1] = open(yNames, upperY);
    work.CantiLine[2] = open(xNames, leftX);
    work.CantiLine[3] = open(xNames, rightX);
}

bool CheckKaiOrder(std::span<const uint8_t> kinds) {
    const int last = static_cast<int>(kinds.size()) - 1;
    int lowest = -1, highest = -1;
    for (int f = 0; f <= last; ++f) {
        if (kinds[f] != kFloorGeneral) continue;
        if (lowest < 0) lowest = f;
        highest = f;
    }
    // Without a general floor there is nothing to compare with, so any mix of the other kinds
    // passes.
    if (lowest < 0) return true;
    for (int f = 0; f <= last; ++f) {
        const uint8_t kind = kinds[f];
        // Kinds 1, 0, 1 from the bottom give lowest 0 and highest 2, so the basement at floor 1 is
        // refused.
        if (kind == kFloorBasement && f > lowest) {
            ShowWarning(QStringLiteral("一般階の上に地下階があります"));
            return false;
        }
        if (kind == kFloorPenthouse && f < highest) {
            ShowWarning(QStringLiteral("一般階の下に塔屋階があります"));
            return false;
        }
    }
    return true;
}

QString FloorFileName(const QString& base, int n) {
    return base + QLatin1Char('.') + QString::number(n);
}

QString WorkFileName(const QString& base, int n) {
    return base + QStringLiteral(".W") + QString::number(n);
}

} // namespace kv
