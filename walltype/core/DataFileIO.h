#pragma once
// Pieces of the wall-type data file that the writer and the reader share.
#include "walltype/core/ZelEditW0.h"

#include <QByteArray>
#include <QString>

namespace kvw2::datafile {

inline constexpr int kNameField = 5;      // axis and floor names
inline constexpr int kListNameField = 11; // list entry texts, long wall names
inline constexpr int kShortWallName = 5;  // wall names before version 14
inline constexpr int kRoomField = 21;
inline constexpr int kNodeLoadNameField = 21;
inline constexpr int kCommentPathField = 256;
inline constexpr int kFrameSlots = kFrameCount; // FramePosData frames 0..101
inline constexpr int kPositionSlots = kMaxAxis; // positions 0..50

// Work files stored in the document.
inline constexpr int kW1 = 1, kW2 = 2, kW5 = 5, kW11 = 11, kW13 = 13, kW59 = 59;

void Progress(int percent);
void Status(const QString& text);

// The whole content of a work file, empty when it is missing.
QByteArray WorkFileBytes(int n);

// One floor load entry as block 14 stores it.
void WriteSlabEntry(kv::TBinaryFile& f, const SlabLoad& s);
void ReadSlabEntry(kv::TBinaryFile& f, SlabLoad& s, bool withThick);

} // namespace kvw2::datafile
