#pragma once
// Pieces every member kind of the section-design stage shares: the point
// records of the loaded frame, the rounding of the exported values and the
// concrete values each floor hands to the section-calculation program.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kv6 {

// MatOpt item i as an int.
inline int MatItem(int i) {
    return MatOpt[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------------------
// Point records of the loaded frame (LoadFrame): item `item` of position p,
// floor f.  FramePt gives -1 (no member) outside the table; FramePtNearest
// reads the nearest point inside it.
// ---------------------------------------------------------------------------
inline int32_t FramePt(int p, int f, int item) {
    if (p < 0 || p >= kMaxAxis || f < 0 || f >= kMaxFloor) return -1;
    return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)]
                    [static_cast<std::size_t>(item)];
}

inline int32_t FramePtNearest(int p, int f, int item) {
    return FrameData[static_cast<std::size_t>(std::clamp(p, 0, kMaxAxis - 1))][static_cast<std::size_t>(
        std::clamp(f, 0, kMaxFloor - 1))][static_cast<std::size_t>(item)];
}

// Rounded to an integer, halves to the even one.
inline float RoundHalfEven(float v) {
    return static_cast<float>(std::nearbyint(static_cast<double>(v)));
}

// The concrete values of floor f for the girder and column exports, from
// the loaded floor f: KaiStory value 0 the concrete strength Fc, 1 the unit
// weight of girders / 100, 2 the lightweight-concrete flag + 0.1.
inline void SetFloorConcrete(int f) {
    auto& ks = KaiStory[static_cast<std::size_t>(std::clamp(f, 0, kMaxFloor - 1))];
    ks[0] = KaiBasic[kFloorFc];
    ks[1] = static_cast<float>(KaiBasic[kFloorBeamWeight]) * 0.01f;
    ks[2] = static_cast<float>(KaiBasic[kFloorLightConcrete]) + 0.1f;
}

// The calculation route of direction d (0 X, 1 Y).
inline int MatRoute(int d) {
    return GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)];
}

// An exported real as its shortest text, and one in a printf format with
// the blanks trimmed.
inline QString MatReal(double v) {
    return kv::FloatToStr(v);
}
inline QString MatFixed(const char* format, double v) {
    return kv::FormatFloat(format, v).trimmed();
}

// The node values of point (p, f) of the loaded frame, inside the table.
inline NodeWorkRecord& FrameNodeWork(int p, int f) {
    return NodeWork[static_cast<std::size_t>(std::clamp(p, 0, kMaxAxis - 1))]
                   [static_cast<std::size_t>(std::clamp(f, 0, kMaxFloor - 1))];
}

// A work file shorter than the record the export needs ends the run.
[[noreturn]] inline void WorkRecordMissing(const kv::TBinaryFile& f) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), f.FileName());
}

} // namespace kv6
