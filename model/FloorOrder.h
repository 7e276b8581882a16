#pragma once
// The check of the floor kinds' order before a calculation.

namespace kv6 {

// True when no basement floor lies above the lowest general floor and no
// penthouse floor below the highest general floor (floors 0 ..
// JikuKaiNum[2] - 1); otherwise the warning box names the first offence
// from the bottom and the result is false.
bool CheckKaiOrder();

} // namespace kv6
