/*
 * Moves one floor's tables between the model globals and a binary record, either inside an open
 * data file or in a floor file of its own. Reading fills a scratch TFloorRecord, checks every
 * count before its rows are read and the cross-references at the end, and only then commits to the
 * globals, so a refused record leaves the current floor as it was. Writing takes the globals
 * directly and emits the fields in the order ReadFloorRecord expects, so the two must change
 * together. Reads go through FileVar1 and writes through FileVar2. JikuKaiNum must already hold
 * the floor's axes, because the record does not store them.
 */
#include "model/FloorFile.h"

#include "model/FloorRecord.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "model/WorkFiles.h"

#include <algorithm>
#include <span>

namespace kv6 {

namespace floorfile {

std::unique_ptr<TFloorRecord> CopyCurrentFloor() {
    auto r = std::make_unique<TFloorRecord>();
    r->KaiBasic = kv6::KaiBasic;
    r->NodeInfo = kv6::NodeInfo;
    r->ColumnInfo = kv6::ColumnInfo;
    r->nColumnInfo = kv6::nColumnInfo;
    r->BeamInfo = kv6::BeamInfo;
    r->nBeamInfo = kv6::nBeamInfo;
    r->SlabInfo = kv6::SlabInfo;
    r->nSlabInfo = kv6::nSlabInfo;
    r->SpanList = kv6::SpanList;
    r->nSpanList = kv6::nSpanList;
    r->ColumnList = kv6::ColumnList;
    r->nColumnList = kv6::nColumnList;
    r->BeamList = kv6::BeamList;
    r->nBeamList = kv6::nBeamList;
    r->ColumnName = kv6::ColumnName;
    r->BeamName = kv6::BeamName;
    r->MemberLoad = kv6::MemberLoad;
    r->nMemberLoad = kv6::nMemberLoad;
    r->NodeLoadList = kv6::NodeLoadList;
    r->nNodeLoad = kv6::nNodeLoad;
    r->WallOnSlab = kv6::WallOnSlab;
    r->nWallOnSlab = kv6::nWallOnSlab;
    return r;
}

// Each count is handed over with its table, so the globals never pair one floor's count with
// another's rows for longer than this call. The tables passed through std::move leave r unusable
// as a floor afterwards; call this last.
void CommitFloor(TFloorRecord& r) {
    kv6::KaiBasic = r.KaiBasic;
    kv6::NodeInfo = r.NodeInfo;
    kv6::ColumnInfo = std::move(r.ColumnInfo);
    kv6::nColumnInfo = r.nColumnInfo;
    kv6::BeamInfo = std::move(r.BeamInfo);
    kv6::nBeamInfo = r.nBeamInfo;
    kv6::SlabInfo = r.SlabInfo;
    kv6::nSlabInfo = r.nSlabInfo;
    kv6::SpanList = r.SpanList;
    kv6::nSpanList = r.nSpanList;
    kv6::ColumnList = r.ColumnList;
    kv6::nColumnList = r.nColumnList;
    kv6::BeamList = r.BeamList;
    kv6::nBeamList = r.nBeamList;
    kv6::ColumnName = std::move(r.ColumnName);
    kv6::BeamName = std::move(r.BeamName);
    kv6::MemberLoad = std::move(r.MemberLoad);
    kv6::nMemberLoad = r.nMemberLoad;
    kv6::NodeLoadList = std::move(r.NodeLoadList);
    kv6::nNodeLoad = r.nNodeLoad;
    kv6::WallOnSlab = r.WallOnSlab;
    kv6::nWallOnSlab = r.nWallOnSlab;
}

// Leaves Comment alone, so a caller that wants an empty entry clears the text itself, as
// ReadFloorRecord does. ReadNodeLoad relies on these zeros for the fields that older layouts do
// not store.
void ClearNumbers(NodeLoad& n) {
    n.PLoad = n.XLoad = n.YLoad = 0;
    n.PLoadX = n.PLoadY = 0;
    n.XLoadV = n.XLoadM = n.YLoadV = n.YLoadM = 0;
    n.Flag = 0;
    n.MLoadX = n.MLoadY = 0;
}

void ClearMemberLoad(BeamLoad& m) {
    m.UserNum = -1;
    m.Comment.clear();
    m.WLoad = m.PLoad1 = m.PLoad2 = 0;
    m.Used.fill(0);
    m.Both.fill(0);
    m.Data.fill(0);
}

// The empty value is -1 for Data[23], element 2 of each beam and the slab items, and 0 elsewhere.
// With flagsToo false the slab and beam flags keep their values. Beams and flags that an older
// layout lacks stay in this state after a read.
void ClearPattern(SubFrame& s, bool flagsToo) {
    s.Data.fill(0);
    s.Data[23] = -1;
    for (auto& beam : s.Beam) {
        beam.fill(0);
        beam[2] = -1;
    }
    s.Slab.fill(-1);
    if (flagsToo) {
        s.SlabFlag.fill(0);
        for (auto& f : s.BeamFlag) f.fill(0);
    }
}

// Resets rows but no counts. Section rows are read at the width of the file's layout, so the
// elements past that width keep what is set here: -1 in a column section, 0 in a beam section.
// Node loads, patterns and grid points are not covered; ReadFloorRecord clears them separately.
void ClearLists(TFloorRecord& r) {
    for (auto& e : r.ColumnList) e.fill(-1);
    for (auto& e : r.BeamList) {
        std::fill(e.begin(), e.begin() + 7, int16_t(-1));
        std::fill(e.begin() + 7, e.end(), int16_t(0));
    }
    // Free entries carry nothing of another floor: text included.
    for (BeamLoad& m : r.MemberLoad) ClearMemberLoad(m);
    for (auto& span : r.SpanList) span.fill(0);
    for (auto& w : r.WallOnSlab) w.fill(0);
}

// Tests that the row numbers held by nodes, columns and girders can be used as indexes. It needs
// the final counts, so it runs after all the tables are read. Only upper bounds are tested for
// columns, slabs and loads, so a negative number passes. Slab patterns and loads are held to the
// table capacity, not to the count read, since unread entries are in their cleared state.
bool FloorReferencesFit(const TFloorRecord& r, int nx, int ny) {
    // A girder toward +X on the last X axis (toward +Y on the last Y axis)
    // has no interval to span: every reader passes it by, and the editor may
    // leave there a row it has since given back.  It is kept to the table's
    // rows only.
    auto girderFits = [&](int row, bool lastAxis) {
        if (row < 0) return true;
        if (lastAxis) return row < static_cast<int>(r.BeamInfo.size());
        // The row is compared with the count first, because the span is looked up only in a row
        // that was read. With nBeamInfo 5, row 6 is refused here, while on the last axis it passes
        // as long as the table has that row.
        return row <= r.nBeamInfo && r.BeamInfo[row][kBeamSpan] >= 1;
    };
    // nx and ny are the last axis indexes, not counts, so the loops include them.
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& p = r.NodeInfo[ix][iy];
            if (p[kNodeColumn] > r.nColumnInfo) return false;
            if (!girderFits(p[kNodeBeamX], ix == nx) || !girderFits(p[kNodeBeamY], iy == ny)) return false;
            if (p[kNodeSlab] >= kSlabInfoCount || p[kNodeLoad] >= kNodeLoadCount) return false;
        }
    for (int i = 0; i <= r.nColumnInfo; ++i)
        if (r.ColumnInfo[i][kColLoad] >= kListCount) return false;
    for (int i = 0; i <= r.nBeamInfo; ++i)
        if (r.BeamInfo[i][kBeamLoad] >= kListCount) return false;
    return true;
}

namespace {

// Widths of the parts of a floor record by layout version.
struct TLayout {
    // Widths are in 16-bit elements, except patternBeams, which is the number of beams stored per
    // pattern.
    int grid, column, beam, patternBeams, columnSection, beamSection;
    bool patternFlags;
    // Each part widened at its own version, so the thresholds are independent. Version 107, for
    // example, gives grid 25, column 30, beam 45, 40 pattern beams, column section 50, beam
    // section 45 and no pattern flags.
    explicit TLayout(int V)
        : grid(V >= 114 ? 30 : 25), column(V >= 114   ? 35
                                           : V >= 107 ? 30
                                                      : 25),
          beam(V >= 114   ? 50
               : V >= 107 ? 45
                          : 40),
          patternBeams(V >= 103 ? 40 : 20), columnSection(V >= 111 ? 55
                                                          : V >= 7 ? 50
                                                                   : 25),
          beamSection(V >= 7   ? 45
                      : V >= 4 ? 35
                               : 25),
          patternFlags(V >= 114) {}
};

// The span views the array itself, so a read through it fills the first n elements and leaves the
// rest as they were. n is not checked against N; it must not be larger.
template <typename T, size_t N> std::span<T> Head(std::array<T, N>& a, int n) {
    return std::span<T>(a.data(), n);
}

// Expects an entry already cleared by ClearNumbers. Layouts below 104 end after the three loads;
// from 202 on, two moments sit between YLoad and PLoadX.
void ReadNodeLoad(kv::TBinaryFile& f, NodeLoad& n, int V) {
    n.Comment = f.ReadText(kNodeLoadTextBytes);
    n.PLoad = f.ReadInt32();
    n.XLoad = f.ReadInt32();
    n.YLoad = f.ReadInt32();
    if (V < 104) {
        // Older entries coded a moment in the last digit of the horizontal load.
        if (n.XLoad % 10 == 1) {
            // A stored 1231 becomes a moment of 1230 with no horizontal load. A negative value
            // such as -1231 leaves the remainder -1, so it stays a load.
            n.XLoadM = (n.XLoad / 10) * 10;
            n.XLoad = 0;
        }
        if (n.YLoad % 10 == 1) {
            n.YLoadM = (n.YLoad / 10) * 10;
            n.YLoad = 0;
        }
        const bool any = n.PLoad || n.XLoad || n.YLoad || n.PLoadX || n.PLoadY || n.XLoadV || n.XLoadM ||
                         n.YLoadV || n.YLoadM;
        // These layouts store no Flag, so it is derived from whether the entry carries a load.
        if (any) n.Flag = 1;
        return;
    }
    if (V >= 202) {
        n.MLoadX = f.ReadInt32();
        n.MLoadY = f.ReadInt32();
    }
    n.PLoadX = f.ReadInt32();
    n.PLoadY = f.ReadInt32();
    n.XLoadV = f.ReadInt32();
    n.XLoadM = f.ReadInt32();
    n.YLoadV = f.ReadInt32();
    n.YLoadM = f.ReadInt32();
    n.Flag = f.ReadInt32();
}

// The count is bounded before the loop, so a damaged value cannot start a long run of reads. False
// means the whole record is to be refused.
bool ReadNames(kv::TBinaryFile& f, QStringList& names, int width) {
    names.clear();
    const int32_t count = f.ReadInt32();
    // Each entry stands for a row of its section list.
    if (count < 0 || count > kListCount) return false;
    for (int i = 0; i < count; ++i) names.append(f.ReadText(width));
    return true;
}

} // namespace

// Returns false at the first count that does not fit, leaving the file position somewhere inside
// the record and the globals untouched. V chooses the widths and optional fields, while mode
// affects only the width of the section names.
bool ReadFloorRecord(kv::TBinaryFile& f, int mode, int V, bool wholeFile) {
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    if (nx < 0 || nx >= kMaxAxis || ny < 0 || ny >= kMaxAxis) return false;
    const TLayout L(V);

    auto rec = CopyCurrentFloor();
    TFloorRecord& r = *rec;
    // Clearing comes before reading so that rows past the new counts, and elements an older layout
    // lacks, do not show the floor that was current before.
    ClearLists(r);
    for (NodeLoad& n : r.NodeLoadList) {
        ClearNumbers(n);
        n.Comment.clear();
    }
    for (SubFrame& s : r.SlabInfo) ClearPattern(s, true);
    for (auto& column : r.NodeInfo)
        for (GridPoint& p : column) p.fill(0);

    f.ReadInt16s(r.KaiBasic);
    // Y is the outer loop although NodeInfo is indexed by X first; WriteFloorData uses the same
    // order.
    for (int iy = 0; iy <= ny; ++iy)
        for (int ix = 0; ix <= nx; ++ix) f.ReadInt16s(Head(r.NodeInfo[ix][iy], L.grid));

    r.nColumnInfo = f.ReadInt16();
    // A stored count is the index of the last row, so the loops run through it, and the limit is
    // the table size less one. The test must precede the loop, which indexes by this count.
    if (!FitsCount(r.nColumnInfo, int(r.ColumnInfo.size()) - 1)) return false;
    for (int i = 0; i <= r.nColumnInfo; ++i) f.ReadInt16s(Head(r.ColumnInfo[i], L.column));
    r.nBeamInfo = f.ReadInt16();
    if (!FitsCount(r.nBeamInfo, int(r.BeamInfo.size()) - 1)) return false;
    for (int i = 0; i <= r.nBeamInfo; ++i) {
        BeamRow& b = r.BeamInfo[i];
        f.ReadInt16s(Head(b, L.beam));
        // Negative start and end values survive only in a row whose kBeamCanti is not 0.
        if (b[kBeamCanti] == 0) {
            if (b[kBeamCantiStart] < 0) b[kBeamCantiStart] = 0;
            if (b[kBeamCantiEnd] < 0) b[kBeamCantiEnd] = 0;
        }
    }

    r.nSlabInfo = f.ReadInt16();
    if (!FitsCount(r.nSlabInfo, kSlabInfoCount - 1)) return false;
    for (int i = 0; i <= r.nSlabInfo; ++i) {
        SubFrame& s = r.SlabInfo[i];
        f.ReadInt16s(s.Data);
        for (int b = 0; b < L.patternBeams; ++b) f.ReadInt16s(s.Beam[b]);
        // The writer stores the signed item as an unsigned byte, so -1 arrives as 255 and the cast
        // restores it.
        for (auto& e : s.Slab) e = static_cast<int8_t>(ReadByteField(f));
        if (L.patternFlags) {
            for (auto& e : s.SlabFlag) e = ReadByteField(f);
            for (int b = 0; b < L.patternBeams; ++b)
                for (auto& e : s.BeamFlag[b]) e = ReadByteField(f);
        }
    }

    r.nSpanList = f.ReadInt16();
    if (!FitsCount(r.nSpanList, kSpanListCount - 1)) return false;
    for (int i = 0; i <= r.nSpanList; ++i) f.ReadInt16s(r.SpanList[i]);

    r.nColumnList = f.ReadInt16();
    if (!FitsCount(r.nColumnList, kListCount - 1)) return false;
    for (int i = 0; i <= r.nColumnList; ++i) {
        auto& e = r.ColumnList[i];
        f.ReadInt16s(Head(e, L.columnSection));
        if (e[19] < 0) e[19] = 100;
        if (e[20] < 0) e[20] = 100;
        if (e[21] < 0) e[21] = 0;
    }
    r.nBeamList = f.ReadInt16();
    if (!FitsCount(r.nBeamList, kListCount - 1)) return false;
    for (int i = 0; i <= r.nBeamList; ++i) {
        auto& e = r.BeamList[i];
        f.ReadInt16s(Head(e, L.beamSection));
        // The 25 elements of these layouts include 19 to 21, so the values just read are
        // overwritten.
        if (V < 4) e[19] = e[20] = e[21] = 0;
    }

    // Remembered rather than reported at once, so that a record refused further on gives no
    // warning about loads that were never taken over.
    bool mendedLoads = false;
    r.nMemberLoad = f.ReadInt16();
    if (!FitsCount(r.nMemberLoad, kListCount - 1)) return false;
    for (int i = 0; i <= r.nMemberLoad; ++i) {
        BeamLoad& m = r.MemberLoad[i];
        m.UserNum = f.ReadInt32();
        m.Comment = f.ReadText(kv::kBeamLoadTextBytes);
        m.WLoad = f.ReadInt32();
        m.PLoad1 = f.ReadInt32();
        m.PLoad2 = f.ReadInt32();
        for (auto& u : m.Used) u = f.ReadByte();
        for (auto& b : m.Both) b = f.ReadByte();
        f.ReadInt32s(m.Data);
        // A number or a point-load count no list or load shape can hold is
        // kept to them, and the user told once the floor is read.
        if (!f.Failed() && kv::MendMemberLoad(m)) mendedLoads = true;
    }

    r.nNodeLoad = f.ReadInt16();
    if (!FitsCount(r.nNodeLoad, kNodeLoadCount - 1)) return false;
    for (int i = 0; i <= r.nNodeLoad; ++i) ReadNodeLoad(f, r.NodeLoadList[i], V);

    // WriteNames uses 17 bytes, so a record written by WriteFloorData needs a mode above 0; the
    // wrong width would shift everything after the names.
    const int nameWidth = mode > 0 ? 17 : 11;
    if (!ReadNames(f, r.ColumnName, nameWidth)) return false;
    if (!ReadNames(f, r.BeamName, nameWidth)) return false;

    r.nWallOnSlab = f.ReadInt16();
    if (!FitsCount(r.nWallOnSlab, kListCount - 1)) return false;
    // Row 0 is not stored and keeps the zeros from ClearLists.
    for (int i = 1; i <= r.nWallOnSlab; ++i) f.ReadInt16s(r.WallOnSlab[i]);

    // The sub-version follows the tables it qualifies, so rows already read are corrected
    // afterwards: elements 41 to 43 of the girders and 24 to 29 of the columns become -1.
    const int16_t subVersion = f.ReadInt16();
    if (subVersion < 2) {
        for (int i = 0; i <= r.nBeamInfo; ++i)
            std::fill(r.BeamInfo[i].begin() + 41, r.BeamInfo[i].begin() + 44, -1);
        for (int i = 0; i <= r.nColumnInfo; ++i)
            std::fill(r.ColumnInfo[i].begin() + 24, r.ColumnInfo[i].begin() + 30, -1);
    }
    // Skips the eight zero bytes that close a record.
    for (int i = 0; i < 4; ++i) f.ReadInt16();

    // The reads above are not checked one by one; this single test catches a failure in any of
    // them and must come before the commit.
    if (f.Failed()) return false;
    // A floor file holds one record and nothing more: bytes left over mean
    // it was written for another grid.
    if (wholeFile && !f.Eof()) return false;
    if (!FloorReferencesFit(r, nx, ny)) return false;
    CommitFloor(r);
    if (mendedLoads) kv::ShowWarning(kv::kMsgMemberLoadMended);
    return true;
}

} // namespace floorfile

// Reads the record at the current position of FileVar1, in the layout of the data file being read.
// A failure already pending on the file ends the call before anything is read.
bool ReadFloorData(int mode) {
    floorfile::TRememberGuard guard(FileVar1);
    if (guard.PriorFailure()) return false;
    return floorfile::ReadFloorRecord(FileVar1, mode, nKaiFileVer);
}

namespace {

// Puts a file into the raise-at-once mode for a write and restores the mode.
class TRaiseGuard {
public:
    // The old mode is taken in the initializer list, before the body changes it. The guard keeps a
    // reference, so the file must outlive it.
    explicit TRaiseGuard(kv::TBinaryFile& f) : FFile(f), FOld(f.Check()) { f.SetCheck(kv::TIOCheck::Raise); }
    ~TRaiseGuard() { FFile.SetCheck(FOld); }
    TRaiseGuard(const TRaiseGuard&) = delete;
    TRaiseGuard& operator=(const TRaiseGuard&) = delete;

private:
    kv::TBinaryFile& FFile;
    kv::TIOCheck FOld;
};

// Always throws, so code after a call to it may rely on the condition that was tested.
void RefuseWrite(kv::TBinaryFile& f, const QString& what) {
    throw kv::EInOutError(kv::ioWriteError, QStringLiteral("Floor tables out of range: %1").arg(what),
                          f.FileName());
}

// The byte items of a pattern in their file order, each written as a
// two-byte field whose second byte is the next item (0 after the last).
void WritePatternBytes(kv::TBinaryFile& f, const SubFrame& s) {
    // Sized for one slab item, one slab flag and three flags per beam. Items a, b, c go out as the
    // bytes a b, b c, c 0.
    std::array<uint8_t, kv::kSubFrameSlabs * 2 + kv::kSubFrameBeams * 3> seq{};
    size_t n = 0;
    for (int8_t e : s.Slab) seq[n++] = static_cast<uint8_t>(e);
    for (uint8_t e : s.SlabFlag) seq[n++] = e;
    for (const auto& flags : s.BeamFlag)
        for (uint8_t e : flags) seq[n++] = e;
    for (size_t i = 0; i < n; ++i) {
        f.WriteByte(seq[i]);
        f.WriteByte(i + 1 < n ? seq[i + 1] : 0);
    }
}

void WriteNames(kv::TBinaryFile& f, const QStringList& names) {
    f.WriteInt32(static_cast<int32_t>(names.size()));
    for (const QString& name : names) f.WriteTextZ(name, 17);
}

} // namespace

// Writes the current globals at the position of FileVar2. All range checks come before the first
// byte, so a refusal adds nothing to the file. With nodeMoments on, each node load gains two
// integers, which ReadNodeLoad expects only from layout 202 on.
void WriteFloorData(int /*mode*/, bool nodeMoments) {
    kv::TBinaryFile& f = FileVar2;
    TRaiseGuard guard(f);
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    if (nx < 0 || nx >= kMaxAxis || ny < 0 || ny >= kMaxAxis) RefuseWrite(f, QStringLiteral("axes"));
    // nSlabInfo is not tested here because it is recomputed below.
    if (!floorfile::FitsCount(nColumnInfo, int(ColumnInfo.size()) - 1) ||
        !floorfile::FitsCount(nBeamInfo, int(BeamInfo.size()) - 1) ||
        !floorfile::FitsCount(nSpanList, kSpanListCount - 1) ||
        !floorfile::FitsCount(nColumnList, kListCount - 1) ||
        !floorfile::FitsCount(nBeamList, kListCount - 1) ||
        !floorfile::FitsCount(nMemberLoad, kListCount - 1) ||
        !floorfile::FitsCount(nNodeLoad, kNodeLoadCount - 1) || nWallOnSlab > kListCount - 1 ||
        ColumnName.size() > kListCount || BeamName.size() > kListCount)
        RefuseWrite(f, QStringLiteral("counts"));

    f.WriteInt16s(KaiBasic);
    // The global count is rebuilt as the highest pattern number found at a node. If nodes use 0, 2
    // and 5 it becomes 5, and six patterns are written, the unused 1, 3 and 4 included. It stays
    // -1 when no node has a pattern.
    nSlabInfo = -1;
    for (int iy = 0; iy <= ny; ++iy)
        for (int ix = 0; ix <= nx; ++ix) {
            const GridPoint& p = NodeInfo[ix][iy];
            f.WriteInt16s(p);
            if (p[kNodeSlab] > nSlabInfo && p[kNodeSlab] < kSlabInfoCount) nSlabInfo = p[kNodeSlab];
        }

    f.WriteInt16(nColumnInfo);
    for (int i = 0; i <= nColumnInfo; ++i) f.WriteInt16s(ColumnInfo[i]);
    f.WriteInt16(nBeamInfo);
    for (int i = 0; i <= nBeamInfo; ++i) f.WriteInt16s(BeamInfo[i]);

    f.WriteInt16(nSlabInfo);
    for (int i = 0; i <= nSlabInfo; ++i) {
        const SubFrame& s = SlabInfo[i];
        f.WriteInt16s(s.Data);
        for (const auto& beam : s.Beam) f.WriteInt16s(beam);
        WritePatternBytes(f, s);
    }

    f.WriteInt16(nSpanList);
    for (int i = 0; i <= nSpanList; ++i) f.WriteInt16s(SpanList[i]);
    f.WriteInt16(nColumnList);
    for (int i = 0; i <= nColumnList; ++i) f.WriteInt16s(ColumnList[i]);
    f.WriteInt16(nBeamList);
    for (int i = 0; i <= nBeamList; ++i) f.WriteInt16s(BeamList[i]);

    f.WriteInt16(nMemberLoad);
    for (int i = 0; i <= nMemberLoad; ++i) {
        const BeamLoad& m = MemberLoad[i];
        f.WriteInt32(m.UserNum);
        f.WriteTextZ(m.Comment, kv::kBeamLoadTextBytes);
        f.WriteInt32(m.WLoad);
        f.WriteInt32(m.PLoad1);
        f.WriteInt32(m.PLoad2);
        for (uint8_t u : m.Used) f.WriteByte(u);
        for (uint8_t b : m.Both) f.WriteByte(b);
        f.WriteInt32s(m.Data);
    }

    f.WriteInt16(nNodeLoad);
    for (int i = 0; i <= nNodeLoad; ++i) {
        const NodeLoad& n = NodeLoadList[i];
        f.WriteTextZ(n.Comment, kNodeLoadTextBytes);
        for (int32_t v : {n.PLoad, n.XLoad, n.YLoad}) f.WriteInt32(v);
        if (nodeMoments) {
            f.WriteInt32(n.MLoadX);
            f.WriteInt32(n.MLoadY);
        }
        for (int32_t v : {n.PLoadX, n.PLoadY, n.XLoadV, n.XLoadM, n.YLoadV, n.YLoadM, n.Flag}) f.WriteInt32(v);
    }

    WriteNames(f, ColumnName);
    WriteNames(f, BeamName);
    f.WriteInt16(nWallOnSlab);
    for (int i = 1; i <= nWallOnSlab; ++i) f.WriteInt16s(WallOnSlab[i]);
    f.WriteInt16(kFloorRecordSubVersion);
    f.WriteZeros(8);
}

// Opening errors are raised at once, while errors in the record are collected and raised as one
// exception after the file is closed. In both cases the globals still hold the previous floor.
void LoadFloor(int nKai, int mode) {
    kv::TBinaryFile& f = FileVar1;
    {
        // This guard ends with its block, before the read sets up its own error mode.
        TRaiseGuard guard(f);
        f.Cancel(); // a closed file may still hold the position of its last use
        f.OpenRead(FloorFileName(nKai));
    }
    // A floor file always holds the current layout, whatever version a data
    // file being read has set in nKaiFileVer.
    bool ok;
    {
        floorfile::TRememberGuard guard(f);
        ok = floorfile::ReadFloorRecord(f, mode, std::max<int>(nKaiFileVer, kFloorLayoutVersion), true);
    }
    // Closed with a full reset, so the next user of the shared file starts
    // from a clean state.
    f.Cancel();
    f.ResetIOResult();
    if (!ok)
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("The floor file does not fit the model tables"),
                              FloorFileName(nKai));
}

// The file counts as saved only when Close succeeds. An exception while writing cancels the file
// before it is passed on, so FileVar2 is not left open for its next user.
void SaveFloorFile(int nKai) {
    kv::TBinaryFile& f = FileVar2;
    TRaiseGuard guard(f);
    f.Cancel(); // a closed file may still hold the bytes of its last use
    f.CreateAtomic(FloorFileName(nKai));
    try {
        WriteFloorData(1);
    } catch (...) {
        f.Cancel();
        throw;
    }
    if (!f.Close()) throw kv::EInOutError(kv::ioWriteError, f.IOErrorText(), FloorFileName(nKai));
}

} // namespace kv6
