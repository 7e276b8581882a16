#pragma once
// Pieces every member kind of the section-design stage shares: the named
// section-design settings (MatOpt items), the point records of the loaded
// frame, the rounding of the exported values and the concrete values each
// floor hands to the section-calculation program.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kv6 {

// ---------------------------------------------------------------------------
// MatOpt items the stage reads, beside those of model/TableItems.h.  A
// per-direction item is named by its X item: Y is item + kMatDirStep (RC
// block), + kMatWallDirStep (walls), + kMatSRCDirStep (SRC shear formulas).
// ---------------------------------------------------------------------------
inline constexpr int kMatBarGrades = 0; // 0..10: grade of each deformed bar size (0 SD295 .. 3 SD490)
inline constexpr int kMatBarGradeCount = 11;
inline constexpr int kMatSteelBeamCentre = 14;  // default steel grade of girder centres
inline constexpr int kMatWebBeamFixed = 44;     // girder web efficiency x 100 (not in the dialog: 100)
inline constexpr int kMatWebBeamEnd = 45;       // web efficiency of girder ends x 100
inline constexpr int kMatWebSplice = 46;        // web efficiency at splices x 100
inline constexpr int kMatWebColumnFixed = 47;   // column web efficiency x 100 (not in the dialog: 100)
inline constexpr int kMatWebColumn = 48;        // web efficiency of steel and SRC columns x 100
inline constexpr int kMatBeamWebBending = 50;   // 1 = flexural strength of the girder web considered
inline constexpr int kMatSpliceBoltHoles = 51;  // 1 = bolt holes of the splice flanges considered
inline constexpr int kMatColumnWebBending = 52; // 1 = flexural strength of the H-column web considered
inline constexpr int kMatScallop = 55;          // 1 = 35 mm scallops at the girder ends
inline constexpr int kMatBaseAtGirderFace =
    56;                                   // 1 = seismic moment of the lowest column bases at the girder face
inline constexpr int kMatDetailAll = 57;  // 0 only designated members in the detailed output, 1 all
inline constexpr int kMatSameXY = 58;     // 1 = Y takes the settings of X
inline constexpr int kMatColBiaxial = 61; // 1 = biaxial bending of columns checked
inline constexpr int kMatAutoBuckling = 77;      // 1 = buckling length factors computed
inline constexpr int kMatNoLateralBuckling = 79; // 1 = lateral-torsional buckling ignored
inline constexpr int kMatGroundBeamQ = 92; // 1 = foundation girders designed for n1.QE whatever the route
inline constexpr int kMatWallAxialToColumn =
    94; // 1 = the shear walls' axial force added to the column's long-term one
inline constexpr int kMatBraceAxialToColumn = 95; // 1 = the braces' axial force added likewise
// Round bars instead of deformed ones, per bar use; then their grade.
inline constexpr int kMatRoundBeamBars = 96;   // girder main bars
inline constexpr int kMatRoundStirrups = 97;   // girder stirrups
inline constexpr int kMatRoundColumnBars = 98; // column main bars
inline constexpr int kMatRoundHoops = 99;      // column hoops
inline constexpr int kMatRoundSlabBars = 100;  // wall shear bars and slab bars
inline constexpr int kMatRoundBarGrade =
    101;                                  // 0 main bars SR295 and shear bars SR235, 1 all SR235, 2 all SR295
inline constexpr int kMatJointList = 108; // 1 = the girder splice list is used
inline constexpr int kMatSpliceCheck = 109;     // 1 = splices checked as full-strength connections
inline constexpr int kMatBaseStressCheck = 110; // 1 = exposed bases: ultimate check by stress increase
inline constexpr int kMatBaseJointCheck = 111;  // 1 = exposed bases: full-strength connection check
// Column seismic stress increase for the shear carried by shear walls:
// 0 none, 1 columns, 2 columns and girders.
inline constexpr int kMatWallShareIncrease = 112;
inline constexpr int kMatBaseBCR295As400 = 113; // 1 = BCR295 taken as a 400 N grade in the base check
inline constexpr int kMatDeflection = 115;      // 1 = deflection increment of the intermediate loads
inline constexpr int kMatSnowWithoutWind = 118; // non-zero = snow not combined with wind

// MatOpt item i as an int.
inline int MatItem(int i) {
    return MatOpt[static_cast<std::size_t>(i)];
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

// The section name of WallName entry `index` (a frame point's section
// item); empty outside the list.
inline QString FrameSectionName(int index) {
    return index >= 0 && index < WallName.size() ? WallName[index] : QString();
}

} // namespace kv6
