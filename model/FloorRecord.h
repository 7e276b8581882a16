#pragma once
// Scratch copy of the current floor tables that the floor record readers
// fill before they take the record over, and the small helpers they share.
// Internal to the floor file readers.
#include "model/Globals.h"

#include <memory>

namespace kv6::floorfile {

struct TFloorRecord {
    std::array<int16_t, 35> KaiBasic;
    std::array<std::array<GridPoint, kMaxAxis>, kMaxAxis> NodeInfo;
    std::vector<ColumnRow> ColumnInfo;
    int16_t nColumnInfo;
    std::vector<BeamRow> BeamInfo;
    int16_t nBeamInfo;
    std::array<SubFrame, kSlabInfoCount> SlabInfo;
    int16_t nSlabInfo;
    std::array<std::array<int16_t, 5>, kSpanListCount> SpanList;
    int16_t nSpanList;
    std::array<std::array<int16_t, 55>, kListCount> ColumnList;
    int16_t nColumnList;
    std::array<std::array<int16_t, 45>, kListCount> BeamList;
    int16_t nBeamList;
    QStringList ColumnName;
    QStringList BeamName;
    std::array<BeamLoad, kListCount> MemberLoad;
    int16_t nMemberLoad;
    std::array<NodeLoad, kNodeLoadCount> NodeLoadList;
    int16_t nNodeLoad;
    std::array<std::array<int16_t, 5>, kListCount> WallOnSlab;
    int16_t nWallOnSlab;
};

// A copy of the current floor tables (the record is large: heap).
std::unique_ptr<TFloorRecord> CopyCurrentFloor();
// Makes the record the current floor tables.
void CommitFloor(TFloorRecord& r);

// The clearing that precedes a read: section lists, loads, patterns, spans,
// walls on slabs and the grid.  Placed member rows are not touched.
void ClearNumbers(NodeLoad& n);
void ClearMemberLoad(BeamLoad& m);
void ClearPattern(SubFrame& s, bool flagsToo);
void ClearLists(TFloorRecord& r);

// Whether every member row, pattern and load entry the grid and the placed
// members of a read record refer to lies inside its table (a negative
// reference means none), and every girder spans at least one interval.  The
// numbering and the frames index the tables by these items unchecked.
bool FloorReferencesFit(const TFloorRecord& r, int nx, int ny);

// Whether a count read from the file fits a table of entries 0..maxIndex
// (-1 = none).
inline bool FitsCount(int count, int maxIndex) {
    return count >= -1 && count <= maxIndex;
}

// A byte item on disk: a two-byte field whose first byte is the element.
inline uint8_t ReadByteField(kv::TBinaryFile& f) {
    const uint8_t b = f.ReadByte();
    f.ReadByte();
    return b;
}

// Lets FileVar1 remember its first failure while a record is read (the
// readers test the result once, at the end) and restores the caller's mode.
class TRememberGuard {
public:
    explicit TRememberGuard(kv::TBinaryFile& f) : FFile(f), FOld(f.Check()) {
        FPriorFailure = FOld == kv::TIOCheck::Remember && f.Failed();
        if (!FPriorFailure) f.ResetIOResult();
        f.SetCheck(kv::TIOCheck::Remember);
    }
    ~TRememberGuard() { FFile.SetCheck(FOld); }
    TRememberGuard(const TRememberGuard&) = delete;
    TRememberGuard& operator=(const TRememberGuard&) = delete;
    // The file had already failed before the read began.
    bool PriorFailure() const { return FPriorFailure; }

private:
    kv::TBinaryFile& FFile;
    kv::TIOCheck FOld;
    bool FPriorFailure = false;
};

// Reads one record of the current or an older layout (V = layout version).
// With wholeFile the record must also end exactly at the end of the file.
bool ReadFloorRecord(kv::TBinaryFile& f, int mode, int V, bool wholeFile = false);

} // namespace kv6::floorfile
