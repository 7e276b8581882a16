/*
 * Defines the settings with the values that hold from program start until other code assigns new
 * ones.
 */
#include "walltype/core/UserSettings.h"

namespace kvw2 {

bool bMakeEcho = true;
std::array<int16_t, 5> SlabBar{0, 1, 0, 0, 0};
std::array<int16_t, 5> SlabPitch{0, 200, 200, 250, 250};
int32_t nNewPage = 1;
std::array<bool, 8> bPrnFrame{true, true, true, true, true, true, false, true};
bool bDispMc = true, bAllDir = false, bPosMc = false;
int32_t PreviewZoom = 0;

} // namespace kvw2
