#pragma once
// The check messages of the wall-type edition: coded findings of the model
// build and the calculation in MsgList[1..nMsg] (code, direction or count,
// axis, floor, position).
#include <QString>
#include <cstdint>

namespace kvw2 {

// Appends a message.  dir 0 (a frame on a Y axis) or 1 (on an X axis), -1
// none; dir >= 2: index is a frame index (X-direction frames 0..nY first).
// With bMergeMsg a code already listed is counted instead (item 1 = 1000 +
// count).  Entry 100 holds code 999 and nothing more is added.
void AddCheckMessage(int code, int dir, int index, int floor, int position);

// A floor of the load calculation had more spans than SpanList holds; the
// floor loads of the spans beyond the list are not calculated.  The location
// is the floor alone.
inline constexpr int kSpanOverflowCode = 274;

// The text of entry row (1-based): class prefix, base text and location.
// A code without a text leaves text unchanged.
void CheckMessageText(int row, QString& text);

// 3 fatal error, 1 and 2 outside the scope of application, 255 note,
// 0 warning.
uint8_t CheckMessageClass(int code);

// The code under which the message's help topic is filed (0 none).
int CheckMessageGroup(int code);

} // namespace kvw2
