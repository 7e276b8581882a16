#pragma once
// Records of the numbered work files that the calculation stages write and
// the model core, the views and the report read back.  Every file is
// untyped, little-endian, without a header unless said; record n (1-based:
// member number, node number) lies at byte (n - 1) x record size.  The
// writers and the readers both go through these declarations field by field
// (Read / Write below), so the layout is kept in one place.
//
// kBytes is the size of a record on disk; the static_asserts check that the
// fields add up to it.  Field names follow the work arrays they are copied
// into: Data (16-bit items), Rslt / Value (four-byte reals), Item (16- or
// 32-bit integers).
#include "platform/BinaryFile.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kv6 {

// Work file numbers of the records below.
enum TWorkFileNo : int {
    kW0ColCmq = 0,        // column-load scratch of the load calculation
    kW2BeamWork = 2,      // girders: data part and results
    kW3ColumnWork = 3,    // columns: data part and results
    kW4NodeWork = 4,      // nodes: head and values
    kW5ELoad = 5,         // story seismic forces (no fixed records, see below)
    kW6StoryArea = 6,     // story column and wall areas: 16 value blocks
    kW7ShearShare = 7,    // story shear share of the stress stage: 31 value blocks
    kW8ZWall = 8,         // walls on slabs
    kW9StoryCheck = 9,    // story eccentricity and drift blocks
    kW10RigidZone = 10,   // rigid-zone blocks of every frame
    kW17Panel = 17,       // joint strength ratios
    kW18WindLoad = 18,    // wind loads: ten Singles, then 16 values per floor
    kW19BeamLb = 19,      // girder unbraced lengths
    kW20NodeWeight = 20,  // node weight deductions, then the columns under the nodes
    kW30SnowBeam = 30,    // snow case: girders
    kW31SnowColumn = 31,  // snow case: columns
    kW32SnowNode = 32,    // snow case: nodes
    kW40BaseBeam = 40,    // mat-foundation case: girders
    kW41BaseColumn = 41,  // mat-foundation case: columns
    kW42BaseNode = 42,    // mat-foundation case: grid points of the lowest floor
    kW44WindBeam = 44,    // wind case: girders
    kW45WindColumn = 45,  // wind case: columns
    kW46WindNode = 46,    // wind case: nodes
    kW55BeamKentei = 55,  // girder check summary
    kW56ColKentei = 56,   // column check summary
    kW57WallKentei = 57,  // shear wall check summary
    kW58BraceKentei = 58, // brace check summary
    kW61ExBeam = 61,      // ultimate capacity: girder member data
    kW62ExColumn = 62,    // ultimate capacity: column member data
    kW67BeamMu = 67,      // directly given girder ultimate strengths
    kW68ColMu = 68,       // directly given column ultimate strength curves
    kW69WindBeamKentei = 69,
    kW70WindColKentei = 70,
    kW71ExBeamCopy = 71,   // copy of W61 that the nodal distribution rewrites
    kW72ExColumnCopy = 72, // copy of W62
    kW79BeamJoint = 79,      // RC beam-column joints of the section stage
    kW195GirderToColumn = 195, // written by the girder exports, read by the column exports
    kW196GirderEnds = 196,   // section stage: 16 bytes per girder number, the four end strengths
    kW197ColumnTube = 197,   // section stage: 16 bytes per column, the tube's plastic moments
    kW199MatScratch = 199,   // scratch file handed to the section program as its Temp
    kW202WindBraceKentei = 202,
};

// ---------------------------------------------------------------------------
// Member work files
// ---------------------------------------------------------------------------

// W2, one record per numbered girder: data part (36 SmallInt, the girder data
// of the frames) and result part (65 Single R0..R64; R64 is the girder
// deflection when it is computed exactly).
struct TBeamWorkRec {
    static constexpr int kBytes = 332;
    static constexpr int kDataBytes = 72;
    std::array<int16_t, 36> Data{};
    std::array<float, 65> Rslt{};
    void Read(kv::TBinaryFile& f);
    void Write(kv::TBinaryFile& f) const;
};
static_assert(sizeof(TBeamWorkRec::Data) == TBeamWorkRec::kDataBytes);
static_assert(sizeof(TBeamWorkRec::Data) + sizeof(TBeamWorkRec::Rslt) == TBeamWorkRec::kBytes);

// W3, one record per numbered column: data part (28 SmallInt) and result part
// (80 Single).
struct TColWorkRec {
    static constexpr int kBytes = 376;
    static constexpr int kDataBytes = 56;
    std::array<int16_t, 28> Data{};
    std::array<float, 80> Rslt{};
    void Read(kv::TBinaryFile& f);
    void Write(kv::TBinaryFile& f) const;
};
static_assert(sizeof(TColWorkRec::Data) == TColWorkRec::kDataBytes);
static_assert(sizeof(TColWorkRec::Data) + sizeof(TColWorkRec::Rslt) == TColWorkRec::kBytes);

// W4, one record per node: head of 10 SmallInt (floor, X axis, Y axis, then
// zeros) and 31 Single (weights, reactions, loads carried down).
struct TNodeWorkRec {
    static constexpr int kBytes = 144;
    std::array<int16_t, 10> Head{};
    std::array<float, 31> Value{};
    void Read(kv::TBinaryFile& f);
    void Write(kv::TBinaryFile& f) const;
};
static_assert(sizeof(TNodeWorkRec::Head) + sizeof(TNodeWorkRec::Value) == TNodeWorkRec::kBytes);

// ---------------------------------------------------------------------------
// Records made of four-byte reals only
// ---------------------------------------------------------------------------
template <int N> struct TSingleRec {
    static constexpr int kCount = N;
    static constexpr int kBytes = 4 * N;
    std::array<float, N> Value{};
    void Read(kv::TBinaryFile& f) { f.ReadSingles(Value); }
    void Write(kv::TBinaryFile& f) const { f.WriteSingles(Value); }
};

// W5 story seismic forces.  No fixed records: Int32 N (breakdown entries),
// Int32 per floor 0..nF (entries of that floor), N breakdown entries, then
// the story table (KaiStory items 0..15, each item for all floors), the five
// constants of the seismic calculation, an Int32 flag and, when the flag is
// above 0, KaiStory items 16..30 in the same order.
struct TELoadEntry {
    static constexpr int kBytes = 8;
    int32_t Key = 0;
    int32_t Value = 0;
};
static_assert(sizeof(TELoadEntry) == TELoadEntry::kBytes);
using TELoadConsts = TSingleRec<5>; // the 20 bytes behind the story table
static_assert(TELoadConsts::kBytes == 20);
// Byte offset of the story table for nF = highest floor index and N entries.
inline constexpr int64_t ELoadTableOffset(int nF, int n) {
    return (int64_t(nF) + 2 + 2 * int64_t(n)) * 4;
}

// W9 story checks: blocks of 16 Single.  Per rigid-floor set: per story two
// eccentricity blocks (X, Y), then per story the X drift block, then per
// story the Y drift block; an Int32 flag between the sets (1 = set 2 follows).
using TStoryBlock = TSingleRec<16>;
static_assert(TStoryBlock::kBytes == 64);

// W17 joint strength ratios per node: X frame pair, Y frame pair.
using TPanelRec = TSingleRec<4>;
static_assert(TPanelRec::kBytes == 16);

// W0, the column-load scratch of the load calculation: one record per column
// that carries an additional member load, appended in order.  Frame is the X
// frame on the column's Y axis when the load acts in X, else nY + 1 + the X
// axis; Pos the column's position in that frame; the rest copies the member
// load entry.
struct TColCmqRec {
    static constexpr int kBytes = 136;
    int32_t Frame = 0;
    int32_t Pos = 0;
    int32_t Floor = 0;
    int32_t WLoad = 0;
    int32_t PLoad1 = 0;
    int32_t PLoad2 = 0;
    std::array<uint8_t, 6> Used{};
    std::array<uint8_t, 6> Both{};
    std::array<int32_t, 25> Data{};
    void Read(kv::TBinaryFile& f) {
        Frame = f.ReadInt32();
        Pos = f.ReadInt32();
        Floor = f.ReadInt32();
        WLoad = f.ReadInt32();
        PLoad1 = f.ReadInt32();
        PLoad2 = f.ReadInt32();
        f.ReadRaw(Used.data(), Used.size());
        f.ReadRaw(Both.data(), Both.size());
        f.ReadInt32s(Data);
    }
    void Write(kv::TBinaryFile& f) const {
        f.WriteInt32(Frame);
        f.WriteInt32(Pos);
        f.WriteInt32(Floor);
        f.WriteInt32(WLoad);
        f.WriteInt32(PLoad1);
        f.WriteInt32(PLoad2);
        f.WriteRaw(Used.data(), Used.size());
        f.WriteRaw(Both.data(), Both.size());
        f.WriteInt32s(Data);
    }
};
static_assert(6 * 4 + 6 + 6 + sizeof(TColCmqRec::Data) == TColCmqRec::kBytes);

// W10 rigid zones: two halves, each one block per frame in frame order (X
// frames on the Y axes first, then Y frames on the X axes); a block runs floor
// by floor and, within a floor, position by position.  A record is 8 Single:
// rigid-zone values 0..7 in the first half, 8..15 in the second.
using TRigidZoneRec = TSingleRec<8>;
static_assert(TRigidZoneRec::kBytes == 32);
// Records of one half for nX, nY, nF = the highest X axis, Y axis and floor.
inline constexpr int64_t RigidZoneHalfRecords(int nX, int nY, int nF) {
    return 2 * (int64_t(nX) + 1) * (int64_t(nY) + 1) * (int64_t(nF) + 1);
}
inline constexpr int64_t RigidZoneFileBytes(int nX, int nY, int nF) {
    return 2 * RigidZoneHalfRecords(nX, nY, nF) * TRigidZoneRec::kBytes;
}
// Byte offset of the record of frame (0..nX + nY + 1), floor and position in
// half 0 or 1.
inline constexpr int64_t RigidZoneOffset(int nX, int nY, int nF, int frame, int floor, int pos, int half) {
    const int64_t x1 = int64_t(nX) + 1, y1 = int64_t(nY) + 1, f1 = int64_t(nF) + 1;
    const int64_t rec = TRigidZoneRec::kBytes;
    const bool xFrame = frame <= nY;
    const int64_t positions = xFrame ? x1 : y1;
    const int64_t frameOffset = xFrame ? frame * x1 * f1 * rec : (frame - y1) * y1 * f1 * rec + y1 * x1 * f1 * rec;
    return half * RigidZoneHalfRecords(nX, nY, nF) * rec + frameOffset + (floor * positions + pos) * rec;
}

// W20: nW4Num Single (the deduction from the vertical load that gives the
// seismic node weight), then nW4Num Int32 (member number of the column under
// the node, 0 none).
using TNodeWeightRec = TSingleRec<1>;
static_assert(TNodeWeightRec::kBytes == 4);
inline constexpr int64_t NodeWeightColumnOffset(int32_t nodes) {
    return int64_t(nodes) * 4;
}

// W30 / W40 per girder: V0..V4 load terms CL, CR, M0, QL, QR; results of the
// stress stage from V5; W40 V14 the ground pressure applied to the girder.
using TCaseBeamRec = TSingleRec<16>;
static_assert(TCaseBeamRec::kBytes == 64);
// W31 / W41 per column: results of the stress stage.
using TCaseColRec = TSingleRec<14>;
static_assert(TCaseColRec::kBytes == 56);
// W32 per node: V0 vertical load, V1, V2 moments, V5 support reaction.
using TCaseNodeRec = TSingleRec<6>;
static_assert(TCaseNodeRec::kBytes == 24);
// W42, one per grid point of the lowest floor without node sameness, in the
// order X axis outer, Y axis inner: NodeWork values 0..9 (4, 5 ground
// pressures).
using TBaseNodeRec = TSingleRec<10>;
static_assert(TBaseNodeRec::kBytes == 40);

// W44 per girder, W45 per column, W46 per node: the wind case.
using TWindBeamRec = TSingleRec<65>;
static_assert(TWindBeamRec::kBytes == 260);
using TWindColRec = TSingleRec<95>;
static_assert(TWindColRec::kBytes == 380);
using TWindNodeRec = TSingleRec<50>;
static_assert(TWindNodeRec::kBytes == 200);

// ---------------------------------------------------------------------------
// Check summaries of the section design
// ---------------------------------------------------------------------------

// Member key at the start of every check summary record, five SmallInt.
// Girders: [1] frame direction, [2] axis index of the frame, [3] floor,
// [4] position along the frame.  Columns: [2] X axis, [3] floor, [4] Y axis.
// [0] is not used by the readers.
struct TMemberKey {
    static constexpr int kBytes = 10;
    std::array<int16_t, 5> Item{};
};
static_assert(sizeof(TMemberKey) == TMemberKey::kBytes);

// Key and N SmallInt check values (ratios x 100, -1 empty: no check at
// that place; kKenteiNotComputed: a check the section program did not
// compute, shown as "-").
constexpr int16_t kKenteiNotComputed = -2;

// The value to show of two check values of one place (two ends, or the
// ordinary and the snow case): the larger computed one; not computed when
// neither was and either was asked for; else empty.
constexpr int16_t LargerKentei(int16_t a, int16_t b) {
    if (a >= 0 || b >= 0) return a > b ? a : b;
    if (a == kKenteiNotComputed || b == kKenteiNotComputed) return kKenteiNotComputed;
    return -1;
}

template <int N> struct TKenteiRec {
    static constexpr int kCount = N;
    static constexpr int kBytes = TMemberKey::kBytes + 2 * N;
    TMemberKey Key;
    std::array<int16_t, N> Item{};
    void Read(kv::TBinaryFile& f) {
        f.ReadInt16s(Key.Item);
        f.ReadInt16s(Item);
    }
    void Write(kv::TBinaryFile& f) const {
        f.WriteInt16s(Key.Item);
        f.WriteInt16s(Item);
    }
};

using TBeamKenteiRec = TKenteiRec<35>;     // W55
using TColKenteiRec = TKenteiRec<30>;      // W56
using TWallKenteiRec = TKenteiRec<5>;      // W57
using TBraceKenteiRec = TKenteiRec<5>;     // W58 and W202
using TWindBeamKenteiRec = TKenteiRec<13>; // W69
using TWindColKenteiRec = TKenteiRec<10>;  // W70
static_assert(TBeamKenteiRec::kBytes == 80);
static_assert(TColKenteiRec::kBytes == 70);
static_assert(TWallKenteiRec::kBytes == 20);
static_assert(TBraceKenteiRec::kBytes == 20);
static_assert(TWindBeamKenteiRec::kBytes == 36);
static_assert(TWindColKenteiRec::kBytes == 30);

// ---------------------------------------------------------------------------
// Ultimate capacity
// ---------------------------------------------------------------------------

// W61 / W71 per girder: 95 SmallInt, 110 Single and, when the model holds
// SRC members (bExSRC), 15 SmallInt of the SRC part: 630 or 660 bytes.
struct TExBeamRec {
    static constexpr int kBytes = 630;
    static constexpr int kBytesSRC = 660;
    std::array<int16_t, 95> Data{};
    std::array<float, 110> Rslt{};
    std::array<int16_t, 15> DataSRC{};
    static constexpr int Bytes(bool src) { return src ? kBytesSRC : kBytes; }
    void Read(kv::TBinaryFile& f, bool src);
    void Write(kv::TBinaryFile& f, bool src) const;
};
static_assert(sizeof(TExBeamRec::Data) + sizeof(TExBeamRec::Rslt) == TExBeamRec::kBytes);
static_assert(TExBeamRec::kBytes + sizeof(TExBeamRec::DataSRC) == TExBeamRec::kBytesSRC);

// W62 / W72 per column: 95 SmallInt, 200 Single, with SRC 25 SmallInt: 990 or
// 1040 bytes.
struct TExColRec {
    static constexpr int kBytes = 990;
    static constexpr int kBytesSRC = 1040;
    std::array<int16_t, 95> Data{};
    std::array<float, 200> Rslt{};
    std::array<int16_t, 25> DataSRC{};
    static constexpr int Bytes(bool src) { return src ? kBytesSRC : kBytes; }
    void Read(kv::TBinaryFile& f, bool src);
    void Write(kv::TBinaryFile& f, bool src) const;
};
static_assert(sizeof(TExColRec::Data) + sizeof(TExColRec::Rslt) == TExColRec::kBytes);
static_assert(TExColRec::kBytes + sizeof(TExColRec::DataSRC) == TExColRec::kBytesSRC);

// Records of 32-bit integers.
template <int N> struct TInt32Rec {
    static constexpr int kCount = N;
    static constexpr int kBytes = 4 * N;
    std::array<int32_t, N> Item{};
    void Read(kv::TBinaryFile& f) { f.ReadInt32s(Item); }
    void Write(kv::TBinaryFile& f) const { f.WriteInt32s(Item); }
};

// W67 per directly given girder: [0..3] end bending strengths (left top, left
// bottom, right top, right bottom, kN.m), [4] shear strength (kN), [5..9] 0.
using TBeamMuRec = TInt32Rec<10>;
static_assert(TBeamMuRec::kBytes == 40);
// W68 per directly given column: rows of 8 (N1..N5, M2, M3, M4) for the foot
// in X, the foot in Y, the head in X and the head in Y; [32], [33] the shear
// strengths in X and Y (kN); the rest 0.
using TColMuRec = TInt32Rec<40>;
static_assert(TColMuRec::kBytes == 160);

// ---------------------------------------------------------------------------
// Access helpers
// ---------------------------------------------------------------------------

// Number of records of a file of the given size, (size + 1) div record size.
inline int64_t WorkRecordCount(int64_t fileSize, int recordBytes) {
    return recordBytes > 0 && fileSize >= 0 ? (fileSize + 1) / recordBytes : 0;
}

// Reads record n (1-based) of a file of fixed records.
template <class R> void ReadWorkRecord(kv::TBinaryFile& f, int64_t n, R& rec) {
    f.Seek((n - 1) * R::kBytes);
    rec.Read(f);
}

// Whether work file n exists.
bool WorkFileExists(int n);

} // namespace kv6
