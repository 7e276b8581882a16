#pragma once
// Pieces every member kind of the section-design stage shares: the point
// records of the loaded frame, the rounding of the exported values and the
// concrete values each floor hands to the section-calculation program.
#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/Shell.h"
#include "platform/Text.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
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
    ks[kMatStoryFc] = KaiBasic[kFloorFc];
    ks[kMatStoryBeamWeight] = static_cast<float>(KaiBasic[kFloorBeamWeight]) * 0.01f;
    ks[kMatStoryLight] = static_cast<float>(KaiBasic[kFloorLightConcrete]) + 0.1f;
}

// The brace force factors of floor f below the top (the stress stage's
// brace stress factors, x 1000), shared by the steel column and the brace
// exports: per direction the floor's own factor and the largest from the
// floor upwards; 1 unless MatOpt asks for the increase and the direction
// takes route 2-1.
inline void SetStoryBraceFactors(int f) {
    const int nF = JikuKaiNum[2];
    if (f >= nF || f >= kMaxFloor) return;
    auto& ks = KaiStory[static_cast<std::size_t>(f)];
    for (int d = 0; d < 2; ++d)
        ks[static_cast<std::size_t>(kMatStoryBraceX + kMatStoryBraceStep * d)] =
            ks[static_cast<std::size_t>(kMatStoryBraceTopX + kMatStoryBraceStep * d)] = 1.0f;
    if (MatItem(kMatBraceStress) != 1) return;
    for (int d = 0; d < 2; ++d) {
        if (MatRoute(d) != kRoute2_1) continue;
        const auto load = [&](int k) {
            return static_cast<float>(
                KaiLoad[static_cast<std::size_t>(k)][static_cast<std::size_t>(kLoadBraceUpX + d)]);
        };
        float largest = load(f);
        for (int k = f + 1; k < nF; ++k) largest = std::max(largest, load(k));
        ks[static_cast<std::size_t>(kMatStoryBraceX + kMatStoryBraceStep * d)] = load(f) / 1000.0f;
        ks[static_cast<std::size_t>(kMatStoryBraceTopX + kMatStoryBraceStep * d)] = largest / 1000.0f;
    }
}

// An exported real as its shortest text, and one in a printf format with
// the blanks trimmed.
inline QString MatReal(double v) {
    return kv::FloatToStr(v);
}
inline QString MatFixed(const char* format, double v) {
    return kv::FormatFloat(format, v).trimmed();
}

// The section line of an RC column (and of an SRC column's concrete part),
// made on a copy of the list entry: the foot bars from the head when
// item 18 is 1, negative items 1 to 17 written as 0 (2 to 6 in cm), then
// the hoop cover (item 24): as it is for the column exports, a negative
// one as 0 for the joint export (coverAtLeastZero).
inline QString ColumnConcreteText(std::array<int16_t, 55> it, bool coverAtLeastZero) {
    if (it[kColListSameBars] == 1)
        for (int i = 0; i < 3; ++i)
            it[static_cast<std::size_t>(kColListFootBars + i)] = it[static_cast<std::size_t>(kColListHeadBars + i)];
    QStringList v;
    for (int i = kColListShape; i < kColListSameBars; ++i) {
        const int x = std::max<int>(it[static_cast<std::size_t>(i)], 0);
        v << (i >= kColListSize && i <= kColListSizeLast ? MatReal(x / 10.0) : QString::number(x));
    }
    const int cover = it[kColListHoopCover];
    v << QString::number(coverAtLeastZero ? std::max(cover, 0) : cover);
    return v.join(QLatin1Char(' ')).trimmed();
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

// Work file n removed when it is there (the results and exports of an
// earlier run, the scratch files of a kind).
inline void DeleteWorkFile(int n) {
    const QString path = WorkFileName(n);
    if (QFile::exists(path)) kv::DeleteFile(path);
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

// The lowest floor of steel framing (the base floor of the steel columns'
// exposed bases), -1 none.
inline int LowestSteelFloor() {
    for (int f = 0; f <= JikuKaiNum[2] && f < kMaxFloor; ++f)
        if (KaiKind[static_cast<std::size_t>(f)][kKaiKindFraming] == kFramingSteel) return f;
    return -1;
}

} // namespace kv6
