#pragma once
// The bar codes both editions' section lists store, as typed in their bar
// grids: main bars as first layer x 100 + second layer, stirrups as legs x
// 1000 + pitch (mm).
#include <QString>
#include <cstdint>
#include <optional>

namespace kv {

// A non-negative decimal integer typed in a cell; none otherwise.
std::optional<int> CellInteger(const QString& text);

// Bar-count code a x 100 + b of "a/b" or "a" (200 when a is 0).  None when
// the text is empty, not of that form, or its numbers cannot be coded (b above
// 99, a code beyond a SmallInt).
std::optional<int16_t> StrToBarNum(const QString& text);

// Stirrups: max(legs, 2) x 1000 + min(pitch, 300); none when either text is
// no integer or the legs cannot be coded.
std::optional<int16_t> StrToST(const QString& legs, const QString& pitch);

} // namespace kv
