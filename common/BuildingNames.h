#pragma once
// Routines both editions run on their own axis names, floor kinds and work
// base: the frame numbering, the open (cantilever) sides of a floor-framing
// span, the order check of the floor kinds and the names of the floor and
// numbered work files.
#include "common/Records.h"

#include <QString>
#include <cstdint>
#include <span>

namespace kv {

// Name of a cantilever-tip axis: it bounds no span and carries no frame.
inline const QString kTipAxisName = QStringLiteral("*");

// Fills frameNo: every axis not named "*" gets a running number from 1, the
// Y axes first (X-direction frames, indices 0..yNames.size() - 1), then the X
// axes; axes named "*" and the entries beyond the axes get 0.  Axes beyond
// the table are left out.
void NumberFrames(std::span<const QString> xNames, std::span<const QString> yNames, std::span<int16_t> frameNo);

// CantiLine[0..3] = 1 where the span's lower Y, upper Y, left X or right X
// axis is named "*", else 0 (also for an index outside the names).
void SetCantiLine(std::span<const QString> xNames, std::span<const QString> yNames, int lowerY, int upperY,
                  int leftX, int rightX, SubFrameWork& work);

// Floor kinds (byte 0 of each floor's kind pair).
inline constexpr uint8_t kFloorBasement = 0;
inline constexpr uint8_t kFloorGeneral = 1;
inline constexpr uint8_t kFloorPenthouse = 2;

// kinds: the kind of each floor that carries a storey (the top floor is
// left out by the caller).  True when no basement lies above the lowest
// general floor and no penthouse below the highest; otherwise the warning
// box names the first offence from the bottom and the result is false.
bool CheckKaiOrder(std::span<const uint8_t> kinds);

// base + "." + n: the floor file of floor n.
QString FloorFileName(const QString& base, int n);
// base + ".W" + n: numbered work file n.  Nothing is tested for existence.
QString WorkFileName(const QString& base, int n);

} // namespace kv
