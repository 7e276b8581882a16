/*
 * Applies the shared kv routines to the global tables: JikuKaiName is cut into its X part and its
 * Y part from kYAxisNameBase, so callers pass axis indexes counted from 0. Node names and
 * twin-tower tests are worked out here from the current globals, with nothing kept between calls.
 */
#include "model/FrameNumbering.h"

#include "common/BuildingNames.h"
#include "model/Globals.h"
#include "model/Queries.h"

#include <algorithm>
#include <span>

namespace kv6 {

namespace {

bool ValidAxis(int i) {
    return i >= 0 && i < kMaxAxis;
}

// Zone of the twin-tower setting: axis ranges coded first x 100 + last.
struct TZone {
    int left, right, lower, upper;
};

bool ZoneFor(int floor, TZone& zone) {
    if (GlobalOpt[kOptTwinTower] == 0 || floor < GlobalOpt[kOptTwinFloor]) return false;
    // A setting of 205 gives axes 2 to 5, both ends included.
    zone = {GlobalOpt[kOptTwinAxesX] / 100, GlobalOpt[kOptTwinAxesX] % 100, GlobalOpt[kOptTwinAxesY] / 100,
            GlobalOpt[kOptTwinAxesY] % 100};
    return true;
}

} // namespace

void NumberFrames() {
    const std::span<const QString> names(JikuKaiName);
    kv::NumberFrames(names.subspan(0, LastAxis(0) + 1), names.subspan(kYAxisNameBase, LastAxis(1) + 1), FrameNo);
}

QString NodeName(int n) {
    if (n == 0) return QStringLiteral("設定なし");
    const int ny = JikuKaiNum[1];
    if (n < 0 || ny < 0) return QString();
    // Numbers run from 1 along Y first: with ny = 3, n = 6 gives ix = 5 / 4 = 1 and iy = 5 % 4 =
    // 1.
    const int ix = (n - 1) / (ny + 1);
    const int iy = (n - 1) % (ny + 1);
    if (!ValidAxis(ix) || !ValidAxis(iy)) return QString();
    return JikuKaiName[ix] + QLatin1Char('/') + JikuKaiName[kYAxisNameBase + iy];
}

void SetCantiLine(int lowerY, int upperY, int leftX, int rightX, kv::SubFrameWork& work) {
    const std::span<const QString> names(JikuKaiName);
    kv::SetCantiLine(names.subspan(0, kMaxAxis), names.subspan(kYAxisNameBase, kMaxAxis), lowerY, upperY, leftX,
                     rightX, work);
}

bool InTwinTower(int ix, int iy, int floor) {
    TZone z;
    if (!ZoneFor(floor, z)) return false;
    return z.left <= ix && ix <= z.right && z.lower <= iy && iy <= z.upper;
}

bool InTwinTowerPos(int floor, float x, float y) {
    TZone z;
    if (!ZoneFor(floor, z)) return false;
    // Decoded bounds can exceed the 51 axes of AxisPos, so they are checked before indexing;
    // InTwinTower only compares them.
    if (!ValidAxis(z.left) || !ValidAxis(z.right) || !ValidAxis(z.lower) || !ValidAxis(z.upper)) return false;
    return AxisPos[z.left] <= x && x <= AxisPos[z.right] && AxisPos[kYAxisNameBase + z.lower] <= y &&
           y <= AxisPos[kYAxisNameBase + z.upper];
}

} // namespace kv6
