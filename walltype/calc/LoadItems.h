#pragma once
// Items of the wall and wall-beam records, of a floor's result row and of
// the story table as the load stages use them, the frame of an axis and
// the segments of a frame level.
// Reads and writes outside a record or table do nothing (reads give 0).
#include "walltype/core/Frames.h"

#include <QStringList>

namespace kvw2 {

// Result items (20..44 of a wall, 30..99 of a wall beam).
void AddWallValue(int wall, int item, float v);
void AddBeamValue(int beam, int item, float v);
void SetBeamValue(int beam, int item, float v);
float WallValue(int wall, int item);
float BeamValue(int beam, int item);
// Data items 0..29 of a wall beam.
int WallBeamData0(int beam, int item);
// KaiRslt (KaiWeight) row floor, items 0..49.
float FloorResult(int floor, int item);
void AddFloorResult(int floor, int item, float v);
// Every storey has a design storey shear in both directions (KaiRslt items
// 41, 42 at least 0.001 kN).  Without, the stress stage leaves the seismic
// results not computed (-1), and what shows them shows "-".
bool HasDesignShears();
inline const QString kNotComputedText = QStringLiteral("-");
// KaiStory as 11 rows of 21 Singles.
float StoryValue(int floor, int item);
// The X-direction frame of Y axis y and the Y-direction frame of X axis x.
int XFrame(int y);
int YFrame(int x);
// A segment of a frame level: [from, to) along the frame (mm), its kind (0
// wall beam, 1 bearing wall), its wall and its wall beam.
struct TSeg {
    float from = 0, to = 0;
    int kind = -1, wall = 0, beam = 0;
};
// The number of segments of a frame level (0 outside the frames and levels).
int SegCount(int frame, int level);
// Calls f(seg) for the segments of a frame level in order until f gives true.
template <class F>
void WalkSegments(int frame, int level, F&& f) {
    const int c = SegCount(frame, level);
    float from = 0;
    for (int j = 1; j <= c; ++j) {
        TSeg s;
        s.from = from;
        s.to = from + static_cast<float>(GetFrameSeg(frame, level, j, 1));
        s.kind = GetFrameSeg(frame, level, j, 2);
        s.wall = GetFrameSeg(frame, level, j, 4);
        s.beam = GetFrameSeg(frame, level, j, 6);
        from = s.to;
        if (f(s)) return;
    }
}

// The list row that entry of a name list names ("name;row"), -1 none.
int ListRow(const QStringList& names, int entry);

} // namespace kvw2
