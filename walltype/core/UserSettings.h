#pragma once
// Settings of the wall-type edition that the model, the calculation and the
// report read (the main window keeps them in the registry with its own):
// the input echo switch, the default slab bars, the report's page breaks,
// frame switches and drawing options, and the preview's zoom step.
#include <array>
#include <cstdint>

namespace kvw2 {

extern bool bMakeEcho;                   // the input echo is made
extern std::array<int16_t, 5> SlabBar;   // items 1..4: default slab bars
extern std::array<int16_t, 5> SlabPitch; // items 1..4: their pitches (mm)
extern int32_t nNewPage;
extern std::array<bool, 8> bPrnFrame; // fixed at start-up
extern bool bDispMc, bAllDir, bPosMc;
extern int32_t PreviewZoom; // 0..3

} // namespace kvw2
