#pragma once
// Pieces every member kind of the section-design stage shares: the point
// records of the loaded frame, the rounding of the exported values and the
// concrete values each floor hands to the section-calculation program.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kv6 {

// MatOpt item i as an int.
inline int MatItem(int i) {
    return MatOpt[static_cast<std::size_t>(i)];
}

// The bar grades header line of the RC kinds: one digit per bar size.
inline QString BarGradesLine() {
    QString s;
    for (int i = 0; i < kMatBarGradeCount; ++i) s += QString::number(MatItem(kMatBarGrades + i));
    return s;
}

// ---------------------------------------------------------------------------
// Point records of the loaded frame (LoadFrame): item `item` of position p,
// floor f.  FramePt gives -1 (no member) outside the table; FramePtNearest
// reads the nearest point inside it.
// ---------------------------------------------------------------------------
inline int32_t FramePt(int p, int f, int item) {
    if (p < 0 || p >= kMaxAxis || f < 0 || f >= kMaxFloor) return -1;
    return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)]
                    [static_cast<std::size_t>(item)];
}

inline int32_t FramePtNearest(int p, int f, int item) {
    return FrameData[static_cast<std::size_t>(std::clamp(p, 0, kMaxAxis - 1))][static_cast<std::size_t>(
        std::clamp(f, 0, kMaxFloor - 1))][static_cast<std::size_t>(item)];
}

// Rounded to an integer, halves to the even one.
inline float RoundHalfEven(float v) {
    return static_cast<float>(std::nearbyint(static_cast<double>(v)));
}

// The concrete values of floor f for the girder and column exports, from
// the loaded floor f: KaiStory value 0 the concrete strength Fc, 1 the unit
// weight of girders / 100, 2 the lightweight-concrete flag + 0.1.
inline void SetFloorConcrete(int f) {
    auto& ks = KaiStory[static_cast<std::size_t>(std::clamp(f, 0, kMaxFloor - 1))];
    ks[0] = KaiBasic[kFloorFc];
    ks[1] = static_cast<float>(KaiBasic[kFloorBeamWeight]) * 0.01f;
    ks[2] = static_cast<float>(KaiBasic[kFloorLightConcrete]) + 0.1f;
}

// The calculation route of direction d (0 X, 1 Y).
inline int MatRoute(int d) {
    return GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)];
}

// An exported real as its shortest text, and one in a printf format with
// the blanks trimmed.
inline QString MatReal(double v) {
    return kv::FloatToStr(v);
}
inline QString MatFixed(const char* format, double v) {
    return kv::FormatFloat(format, v).trimmed();
}

// The node values of point (p, f) of the loaded frame, inside the table.
inline NodeWorkRecord& FrameNodeWork(int p, int f) {
    return NodeWork[static_cast<std::size_t>(std::clamp(p, 0, kMaxAxis - 1))]
                   [static_cast<std::size_t>(std::clamp(f, 0, kMaxFloor - 1))];
}

// Item `item` of the node values of point (p, f), inside the table.
inline float& FrameNodeWork(int p, int f, int item) {
    return FrameNodeWork(p, f)[static_cast<std::size_t>(item)];
}

// Index i of a table of n rows, clamped into it.
inline std::size_t ClampedIndex(int i, int n) {
    return static_cast<std::size_t>(std::clamp(i, 0, n - 1));
}

// The name of section index `index` of a frame point (a WallName entry);
// empty outside the list.
inline QString FrameSectionName(int index) {
    return index >= 0 && index < WallName.size() ? WallName[index] : QString();
}

// The entry of keys ("floor:name") of floor f and the section index of a
// frame point, or -1.
inline int FindSectionKey(const QStringList& keys, int f, int index) {
    if (index < 0 || index >= WallName.size()) return -1;
    return static_cast<int>(keys.indexOf(QString::number(f) + QLatin1Char(':') + WallName[index]));
}

// A work file shorter than the record the export needs ends the run.
[[noreturn]] inline void WorkRecordMissing(const kv::TBinaryFile& f) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), f.FileName());
}

// Record `member` (1-based) of a work file of records of v.size() Singles
// (W31, W41: 14 a column; W45: 95), the length checked.
inline void ReadMemberSingles(kv::TBinaryFile& file, int member, std::span<float> v) {
    const int64_t size = static_cast<int64_t>(v.size()) * 4;
    const int64_t at = int64_t(member - 1) * size;
    if (at + size > file.Size()) WorkRecordMissing(file);
    file.Seek(at);
    file.ReadSingles(v);
}

// The W3 record of column `member`, the length checked.
inline TColWorkRec ReadColumnWork(kv::TBinaryFile& w3, int member) {
    const int64_t at = int64_t(member - 1) * TColWorkRec::kBytes;
    if (at + TColWorkRec::kBytes > w3.Size()) WorkRecordMissing(w3);
    w3.Seek(at);
    TColWorkRec rec;
    rec.Read(w3);
    return rec;
}

// Work file n opened for reading.
inline std::unique_ptr<kv::TBinaryFile> OpenWorkInput(int n) {
    auto f = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
    f->OpenRead(WorkFileName(n));
    return f;
}

// Work file n made anew of `records` zeroed records of `bytes` each (the
// per-member files the exports fill in place).
inline void CreateZeroedWork(int n, int64_t bytes, int records) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.Create(WorkFileName(n));
    f.WriteZeros(static_cast<qint64>(bytes) * std::max(records, 0));
    f.Close();
}

// Whether the member at node stays out of the detailed output, by a table
// of designated nodes: only designated members go there unless MatOpt asks
// for all.
inline bool Undesignated(const std::vector<int16_t>& designated, int node) {
    if (MatItem(kMatDetailAll) != 0) return false;
    return node < 0 || node >= static_cast<int>(designated.size()) || designated[static_cast<std::size_t>(node)] == 0;
}

// Marks in `table` (by node number) the nodes of the loaded floor whose
// NodeInfo item `item` designates them for the detailed output.
inline void MarkDesignated(std::vector<int16_t>& table, int item) {
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
            const int node = g[kNodeNumber];
            if (node < 0 || node >= static_cast<int>(table.size())) continue;
            if (g[static_cast<std::size_t>(item)] > 0) table[static_cast<std::size_t>(node)] = 1;
        }
}

// The lowest floor of steel framing (the base floor of the steel columns'
// exposed bases), -1 none.
inline int LowestSteelFloor() {
    for (int f = 0; f <= JikuKaiNum[2] && f < kMaxFloor; ++f)
        if (KaiKind[static_cast<std::size_t>(f)][kKaiKindFraming] == kFramingSteel) return f;
    return -1;
}

} // namespace kv6
