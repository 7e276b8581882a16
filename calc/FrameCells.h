#pragma once
// Access to the frame loaded last (FrameData, nStrStat, nStepNum) for the
// stiffness pass: cells, coordinates and offsets in cm, the work records of
// the girder and the column of a cell, column heights.  A slot or span that
// points outside its table ends the run like an unreadable work file.
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

#include <bit>
#include <cmath>

namespace kv6::cells {

[[noreturn]] inline void BadFrame() {
    workfile::BadNumber(WorkFileName(kFramesFile));
}

inline bool Inside(int p, int k) {
    return p >= 0 && p <= nStepNum && p < kMaxAxis && k >= 0 && k <= TopFloor() && k < kMaxFloor;
}
inline const FrameNode& Cell(int p, int k) {
    if (!Inside(p, k)) BadFrame();
    return FrameData[p][k];
}
// A frame node at the cell (node state not -1).
inline bool HasNode(int p, int k) {
    return Inside(p, k) && FrameData[p][k][kFrameNodeState] != -1;
}
// Horizontal coordinate and vertical offset of a cell, cm.
inline float X(int p, int k) {
    return 0.1f * static_cast<float>(Cell(p, k)[kFramePos]);
}
inline float Offset(int p, int k) {
    return 0.1f * static_cast<float>(Cell(p, k)[kFrameLevel]);
}

// Work record of the girder starting at the cell, nullptr when none.
inline WorkForBeam* GirderAt(int p, int k) {
    if (!Inside(p, k)) return nullptr;
    const int slot = FrameData[p][k][kFrameBeam];
    if (slot < 0) return nullptr;
    if (slot >= static_cast<int>(WorkBeam.size())) BadFrame();
    return &WorkBeam[slot];
}
// Work record of the column standing on the cell, nullptr when none.
inline WorkForCol* ColumnAt(int p, int k) {
    if (!Inside(p, k) || k >= TopFloor()) return nullptr;
    const int slot = FrameData[p][k][kFrameColumn];
    if (slot < 0) return nullptr;
    if (slot >= static_cast<int>(WorkCol.size())) BadFrame();
    return &WorkCol[slot];
}
// Far end position of the girder starting at (p, k).
inline int GirderEnd(int p, int k) {
    const int q = p + Cell(p, k)[kFrameBeamLen];
    if (q <= p || q > nStepNum) BadFrame();
    return q;
}
// Top floor of the column standing on (p, k).
inline int ColumnTop(int p, int k) {
    const int t = k + Cell(p, k)[kFrameColumnLen];
    if (t <= k || t > TopFloor()) BadFrame();
    return t;
}

inline bool Steel(const WorkForBeam& g) {
    return g.Data[0] == 1;
}
inline bool Steel(const WorkForCol& c) {
    return c.Data[0] == 1;
}

// Sum of the storey heights of floors k..t - 1, cm.
inline float StoreyHeights(int k, int t) {
    float h = 0.0f;
    for (int j = k; j < t; ++j) h += SpanLen[2][j + 1];
    return 0.1f * h;
}

// Nearest integer, halves to even; a value that is not a number gives 0.
inline int32_t Nearest(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::lrint(v));
}

// Single items of CalcCond2.
inline float Cond2(int i) {
    return std::bit_cast<float>(CalcCond2[i]);
}
inline void SetCond2(int i, float v) {
    CalcCond2[i] = std::bit_cast<int32_t>(v);
}

} // namespace kv6::cells
