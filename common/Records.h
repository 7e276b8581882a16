#pragma once
// Records that both editions keep in their building models unchanged: the
// floor-framing pattern of a span and its working form, the floor load list
// entry and the additional member load entry.
//
// Field order and widths are those of the floor model file and the building
// data file, so the writers and readers go through them field by field.
// Records without text fields have exactly their file size in memory (checked
// below); texts are QString in memory and fixed-width code page 932 fields on
// disk (the widths are the k...TextBytes constants).
#include <QString>
#include <array>
#include <cstdint>

namespace kv {

// Highest sub-beam, slab panel and sub-grid point counts of one pattern.
inline constexpr int kSubFrameBeams = 40;  // Beam[0..39]
inline constexpr int kSubFrameSlabs = 64;  // Slab[0..63]
inline constexpr int kSubGridPoints = 100; // SubGrid[0..99]

// Floor-framing pattern of one span (sub-beams and slab panels), 1100 bytes.
struct SubFrame {
    // [0], [1] X and Y division mode (0 equal parts, 1 given lengths, 2 ratios);
    // [2], [3] numbers of X and Y divisions; [4..11] X and [12..19] Y division
    // values (mm or ratios); [20] number of sub-beams; [23] -1 while the slot is
    // free, else the highest Slab index in use; [24], [25] X and Y reverse flags.
    std::array<int16_t, 26> Data;
    // Per sub-beam: [0] start and [1] end sub-grid point, [2] section mark
    // (SubBeamName entry, -1 none), [3] wall (0 none, 2 whole length, other
    // values part of it), [4] wall thickness (mm), [5] finish weight (N/m2),
    // [6] wall start offset and [7] wall length (mm), [8] additional load
    // (MemberLoad entry, -1 none), [9] level flag.
    std::array<std::array<int16_t, 10>, kSubFrameBeams> Beam;
    // Slab mark of the panel whose lower-left sub-grid point has that index
    // (SlabName entry, -1 none; stored as the byte 255).
    std::array<int8_t, kSubFrameSlabs> Slab;
    std::array<uint8_t, kSubFrameSlabs> SlabFlag;
    std::array<std::array<uint8_t, 3>, kSubFrameBeams> BeamFlag;
};
static_assert(sizeof(SubFrame) == 1100, "SubFrame must match its 1100-byte file record");

// A point of the floor-framing editor in model millimetres.
struct SinglePoint {
    float x;
    float y;
};

// Working form of one pattern in the floor-framing editor, 2644 bytes in the
// work files that hold it.
struct SubFrameWork {
    // Span corners: lower-left, lower-right, upper-left, upper-right.
    std::array<SinglePoint, 4> MainGrid;
    // Sub-grid points, index i + j * (number of X divisions + 2).
    std::array<SinglePoint, kSubGridPoints> SubGrid;
    // Per sub-grid point: [0], [1] screen position; [2] link toward -X, [3]
    // toward +X, [4] toward -Y, [5] toward +Y (1 = linked); [6] editor use.
    std::array<std::array<int16_t, 7>, kSubGridPoints> SubView;
    std::array<uint8_t, kSubFrameBeams> BeamView;
    // Per slab panel: lower-left, lower-right, upper-left, upper-right corner
    // point index and a spare byte.
    std::array<std::array<uint8_t, 5>, kSubFrameSlabs> SlabView;
    // Sub-grid index of each span corner, in the order of MainGrid.
    std::array<int32_t, 4> GridCorner;
    bool GridFlag; // the span is an axis-parallel rectangle
    int32_t MaxPoint;
    int32_t SubBeamNum;
    int32_t SlabNum;
    int32_t SlabMarkNum;
    // 1 = that side is open: [0] bottom, [1] top, [2] left, [3] right.
    std::array<int32_t, 4> CantiLine;
};
static_assert(sizeof(SubFrameWork) == 2644, "SubFrameWork must match its 2644-byte layout");

// File widths of the texts of the two load records (bytes of code page 932).
inline constexpr int kSlabLoadTextBytes = 21; // Room and every LoadName
inline constexpr int kBeamLoadTextBytes = 21; // Comment

// Floor load list entry.
struct SlabLoad {
    QString Room;
    std::array<int16_t, 3> Mark; // SlabName entries, -1 none
    std::array<QString, 7> LoadName;
    std::array<std::array<int16_t, 2>, 7> DeadLoad;
    std::array<int16_t, 4> LiveLoad;
    std::array<int16_t, 5> TotalLoad;
    bool CalcOpt;
    uint8_t XY; // 0 both directions, 1 X, 2 Y, 3 short direction
    uint8_t Snow;
    uint8_t Wind;                    // not 0 = the floor takes wind
    std::array<int16_t, 4> WindLoad; // pressure coefficients x 100 of the four wind cases
    int16_t Thick;                   // slab thickness (mm)
};

// Additional member load list entry.
struct BeamLoad {
    int32_t UserNum; // -1 while the entry is empty
    QString Comment;
    int32_t WLoad;
    int32_t PLoad1;
    int32_t PLoad2;
    std::array<uint8_t, 6> Used;  // load kind 1..6 of each group, 0 none
    std::array<uint8_t, 6> Both;  // one further byte per group
    std::array<int32_t, 25> Data; // five values per group, group g at 5g..5g + 4
};

// The most equal point loads one entry spreads over its member.
inline constexpr int32_t kMaxPointLoads = 1000;
// The highest number of an entry: the report resumes a page at an entry
// number kept in a SmallInt.
inline constexpr int32_t kMaxMemberLoadNumber = 32767;

// Whether an entry holds only what the lists, the report and the load
// shapes can take: a number -1 (empty) or 0..the highest, a point-load count
// 0..kMaxPointLoads.
inline bool MemberLoadFits(const BeamLoad& m) {
    return (m.UserNum == -1 || (m.UserNum >= 0 && m.UserNum <= kMaxMemberLoadNumber)) && m.PLoad1 >= 0 &&
           m.PLoad1 <= kMaxPointLoads;
}

// What the floor readers tell when they mended an entry (MendMemberLoad).
inline const QString kMsgMemberLoadMended = QStringLiteral(
    "部材荷重に、番号が 0～32767 の外にあるもの、または等分布集中荷重の数が 0～1000 の外にあるものがありました。"
    "番号は 0～32767 に収め、その集中荷重は無しとして読み込みました。部材荷重を確認してください。");

// An entry read from a file (an older editor numbered entries without limit
// and took any count of point loads) kept to what MemberLoadFits takes: a
// number beyond the highest becomes the highest (below -1, 0), and point
// loads of a count outside 0..kMaxPointLoads are none.  The rest of the
// entry stays.  True when something was changed.
inline bool MendMemberLoad(BeamLoad& m) {
    bool mended = false;
    if (m.UserNum != -1 && (m.UserNum < 0 || m.UserNum > kMaxMemberLoadNumber)) {
        m.UserNum = m.UserNum < 0 ? 0 : kMaxMemberLoadNumber;
        mended = true;
    }
    if (m.PLoad1 < 0 || m.PLoad1 > kMaxPointLoads) {
        m.PLoad1 = m.PLoad2 = 0;
        mended = true;
    }
    return mended;
}

// The number a new entry of a list editor receives: next (one above the
// highest in use) while it is within the highest number and free, otherwise
// the lowest number from 1 that no entry of the list holds.  A list holds
// far fewer entries than numbers, so one is always free.
template <class Entries> int32_t NewMemberLoadNumber(int32_t next, const Entries& entries) {
    const auto used = [&](int32_t n) {
        for (const BeamLoad& m : entries)
            if (m.UserNum == n) return true;
        return false;
    };
    if (next >= 1 && next <= kMaxMemberLoadNumber && !used(next)) return next;
    int32_t n = 1;
    while (used(n)) ++n;
    return n;
}

} // namespace kv
