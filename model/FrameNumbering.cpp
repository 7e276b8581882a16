#include "model/FrameNumbering.h"

#include "model/Globals.h"

#include <algorithm>

namespace kv6 {

namespace {

const QString kTipAxis = QStringLiteral("*");

bool ValidAxis(int i) {
    return i >= 0 && i < kMaxAxis;
}

// Zone of the twin-tower setting: axis ranges coded first x 100 + last.
struct TZone {
    int left, right, lower, upper;
};

bool ZoneFor(int floor, TZone& zone) {
    if (GlobalOpt[kOptTwinTower] == 0 || floor < GlobalOpt[kOptTwinFloor]) return false;
    zone = {GlobalOpt[kOptTwinAxesX] / 100, GlobalOpt[kOptTwinAxesX] % 100, GlobalOpt[kOptTwinAxesY] / 100,
            GlobalOpt[kOptTwinAxesY] % 100};
    return true;
}

} // namespace

void NumberFrames() {
    FrameNo.fill(0);
    int index = 0;
    int16_t counter = 0;
    for (int iy = 0; iy <= LastAxis(1); ++iy, ++index)
        if (JikuKaiName[kYAxisNameBase + iy] != kTipAxis) FrameNo[index] = ++counter;
    for (int ix = 0; ix <= LastAxis(0); ++ix, ++index)
        if (JikuKaiName[ix] != kTipAxis) FrameNo[index] = ++counter;
}

QString NodeName(int n) {
    if (n == 0) return QStringLiteral("設定なし");
    const int ny = JikuKaiNum[1];
    if (n < 0 || ny < 0) return QString();
    const int ix = (n - 1) / (ny + 1);
    const int iy = (n - 1) % (ny + 1);
    if (!ValidAxis(ix) || !ValidAxis(iy)) return QString();
    return JikuKaiName[ix] + QLatin1Char('/') + JikuKaiName[kYAxisNameBase + iy];
}

void SetCantiLine(int lowerY, int upperY, int leftX, int rightX, kv::SubFrameWork& work) {
    auto open = [](int nameIndex, bool valid) { return valid && JikuKaiName[nameIndex] == kTipAxis ? 1 : 0; };
    work.CantiLine[0] = open(kYAxisNameBase + lowerY, ValidAxis(lowerY));
    work.CantiLine[1] = open(kYAxisNameBase + upperY, ValidAxis(upperY));
    work.CantiLine[2] = open(leftX, ValidAxis(leftX));
    work.CantiLine[3] = open(rightX, ValidAxis(rightX));
}

bool InTwinTower(int ix, int iy, int floor) {
    TZone z;
    if (!ZoneFor(floor, z)) return false;
    return z.left <= ix && ix <= z.right && z.lower <= iy && iy <= z.upper;
}

bool InTwinTowerPos(int floor, float x, float y) {
    TZone z;
    if (!ZoneFor(floor, z)) return false;
    if (!ValidAxis(z.left) || !ValidAxis(z.right) || !ValidAxis(z.lower) || !ValidAxis(z.upper)) return false;
    return AxisPos[z.left] <= x && x <= AxisPos[z.right] && AxisPos[kYAxisNameBase + z.lower] <= y &&
           y <= AxisPos[kYAxisNameBase + z.upper];
}

} // namespace kv6
