#pragma once
// A check message of the calculation that names no member, frame, floor or
// axis (the general notes of a stage: its route, its settings, its options).
#include "model/CheckMessages.h"

namespace kv6 {

inline void Note(int code) {
    AddCheckMessage(code, -1, -1, -1, -1);
}

} // namespace kv6
