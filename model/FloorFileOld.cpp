// Reader of the floor records of the Ver.3.5 generation, converting them to
// the current meanings as they are read.
#include "model/FloorFile.h"
#include "model/FloorRecord.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "model/TableItems.h"

#include <algorithm>
#include <span>

namespace kv6 {

namespace {

using floorfile::FitsCount;
using floorfile::ReadByteField;
using floorfile::TFloorRecord;

// Old widths of the parts of a record.
constexpr int kOldHeaderItems = 30;
constexpr int kOldGridItems = 19;
constexpr int kOldColumnItems = 18;
constexpr int kOldBeamItems = 31;
constexpr int kOldPatternBeams = 20;
constexpr int kOldSectionItems = 25;
constexpr int kOldNameBytes = 11;

template <typename T, size_t N> std::span<T> Head(std::array<T, N>& a, int n) {
    return std::span<T>(a.data(), n);
}

int16_t Times10(int16_t v) {
    return static_cast<int16_t>(v * 10);
}

// The old member load block: one flag byte, one further byte and a fixed run
// of values per load kind 1..6.  Each kind that is set becomes the next load
// group (at most five; kinds 5 and 6 trade their codes).
void ConvertOldMemberLoad(BeamLoad& m, const std::array<uint8_t, 6>& flags,
                          const std::array<uint8_t, 6>& second, const std::array<int32_t, 25>& values) {
    m.Used.fill(0);
    m.Both.fill(0);
    m.Data.fill(0);
    // An entry numbered -1 stays cleared. The caller has already read its flags and values, so the
    // file position is right for the next entry.
    if (m.UserNum == -1) return;
    // Start and length of each kind's run within the 25 values: kind 3 has values 7..9, kind 4
    // values 10..14.
    static constexpr int kFirst[6] = {0, 4, 7, 10, 15, 20};
    static constexpr int kCount[6] = {4, 3, 3, 5, 5, 5};
    int g = 0;
    for (int k = 1; k <= 6 && g < 5; ++k) {
        if (flags[k - 1] == 0) continue;
        // With only kinds 2 and 5 set, group 0 gets code 2 and Data[0..2] from values[4..6], and
        // group 1 gets code 6 and Data[5..9] from values[15..19].
        m.Used[g] = static_cast<uint8_t>(k == 5 ? 6 : k == 6 ? 5 : k);
        m.Both[g] = second[k - 1];
        for (int t = 0; t < kCount[k - 1]; ++t) m.Data[5 * g + t] = values[kFirst[k - 1] + t];
        ++g;
    }
}

bool ReadOldRecord(kv::TBinaryFile& f, int V) {
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    // The grid size is not read from the record, so JikuKaiNum must already be set; kMaxAxis - 1
    // is the highest axis the scratch grid can index.
    if (nx < 0 || nx >= kMaxAxis || ny < 0 || ny >= kMaxAxis) return false;

    auto rec = floorfile::CopyCurrentFloor();
    TFloorRecord& r = *rec;
    floorfile::ClearLists(r);
    for (NodeLoad& n : r.NodeLoadList) {
        // The old record has no fields for these two moments, so their values are carried across
        // ClearNumbers.
        const int32_t mx = n.MLoadX, my = n.MLoadY;
        floorfile::ClearNumbers(n);
        n.Comment.clear();
        n.MLoadX = mx;
        n.MLoadY = my;
    }
    for (SubFrame& s : r.SlabInfo) floorfile::ClearPattern(s, false);
    for (auto& column : r.NodeInfo)
        for (GridPoint& p : column) std::fill(p.begin(), p.begin() + kOldGridItems, int16_t(0));

    f.ReadInt16s(Head(r.KaiBasic, kOldHeaderItems));
    r.KaiBasic[kFloorSlabThick] = static_cast<int16_t>(r.KaiBasic[kFloorSlabThick] / 10);
    for (int iy = 0; iy <= ny; ++iy)
        for (int ix = 0; ix <= nx; ++ix) {
            // Points are stored with ix running fastest, so the loops must keep this nesting or
            // points land in the wrong cells.
            GridPoint& p = r.NodeInfo[ix][iy];
            f.ReadInt16s(Head(p, kOldGridItems));
            if (p[kNodeState] > 0) p[kNodeState] = 0;
        }

    r.nColumnInfo = f.ReadInt16();
    // The count is the highest index, not the number of rows. It is tested before the loop, which
    // indexes the table without a check of its own.
    if (!FitsCount(r.nColumnInfo, int(r.ColumnInfo.size()) - 1)) return false;
    for (int i = 0; i <= r.nColumnInfo; ++i) f.ReadInt16s(Head(r.ColumnInfo[i], kOldColumnItems));
    r.nBeamInfo = f.ReadInt16();
    if (!FitsCount(r.nBeamInfo, int(r.BeamInfo.size()) - 1)) return false;
    for (int i = 0; i <= r.nBeamInfo; ++i) {
        BeamRow& b = r.BeamInfo[i];
        f.ReadInt16s(Head(b, kOldBeamItems));
        // Lengths were stored in centimetres.
        for (int k : {3, 5, 6, 7, 8, 16, 17, 18, 19, 22}) b[k] = Times10(b[k]);
        if (b[kBeamCantiStart] < 0) b[kBeamCantiStart] = 0;
        if (b[kBeamCantiEnd] < 0) b[kBeamCantiEnd] = 0;
    }

    r.nSlabInfo = f.ReadInt16();
    if (!FitsCount(r.nSlabInfo, kSlabInfoCount - 1)) return false;
    for (int i = 0; i <= r.nSlabInfo; ++i) {
        SubFrame& s = r.SlabInfo[i];
        f.ReadInt16s(s.Data);
        for (int b = 0; b < kOldPatternBeams; ++b) {
            f.ReadInt16s(s.Beam[b]);
            // Below V 10 item 8 is still read, to keep the file position, but its content is
            // replaced by -1.
            if (V < 10) s.Beam[b][8] = -1;
        }
        for (auto& e : s.Slab) e = static_cast<int8_t>(ReadByteField(f));
        for (int k = 4; k <= 19; ++k) s.Data[k] = Times10(s.Data[k]);
        for (int b = 0; b < kOldPatternBeams; ++b)
            for (int k : {4, 6, 7}) s.Beam[b][k] = Times10(s.Beam[b][k]);
    }

    r.nSpanList = f.ReadInt16();
    if (!FitsCount(r.nSpanList, kSpanListCount - 1)) return false;
    for (int i = 0; i <= r.nSpanList; ++i) f.ReadInt16s(r.SpanList[i]);

    r.nColumnList = f.ReadInt16();
    if (!FitsCount(r.nColumnList, kListCount - 1)) return false;
    for (int i = 0; i <= r.nColumnList; ++i) {
        auto& e = r.ColumnList[i];
        f.ReadInt16s(Head(e, kOldSectionItems));
        if (e[19] < 0) e[19] = 100;
        if (e[20] < 0) e[20] = 100;
        if (e[21] < 0) e[21] = 0;
    }
    r.nBeamList = f.ReadInt16();
    if (!FitsCount(r.nBeamList, kListCount - 1)) return false;
    for (int i = 0; i <= r.nBeamList; ++i) {
        auto& e = r.BeamList[i];
        f.ReadInt16s(Head(e, kOldSectionItems));
        e[19] = e[20] = e[21] = 0;
    }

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
        // From V 50 on the load groups already have the current form, so data file version 14350
        // reads them directly while 14349 goes through ConvertOldMemberLoad.
        if (V >= 50) {
            for (auto& u : m.Used) u = f.ReadByte();
            for (auto& b : m.Both) b = f.ReadByte();
            f.ReadInt32s(m.Data);
        } else {
            std::array<uint8_t, 6> flags{}, second{};
            std::array<int32_t, 25> values{};
            for (auto& b : flags) b = f.ReadByte();
            for (auto& b : second) b = f.ReadByte();
            f.ReadInt32s(values);
            ConvertOldMemberLoad(m, flags, second, values);
        }
        // A number or a point-load count no list or load shape can hold is
        // kept to them, and the user told once the floor is read.
        if (!f.Failed() && kv::MendMemberLoad(m)) mendedLoads = true;
    }

    r.nNodeLoad = f.ReadInt16();
    if (!FitsCount(r.nNodeLoad, kNodeLoadCount - 1)) return false;
    for (int i = 0; i <= r.nNodeLoad; ++i) {
        NodeLoad& n = r.NodeLoadList[i];
        n.Comment = f.ReadText(kNodeLoadTextBytes);
        n.PLoad = f.ReadInt32();
        n.XLoad = f.ReadInt32();
        n.YLoad = f.ReadInt32();
        // The cut must come before the moment test: 1231 becomes 1230 and stays a force here,
        // while from V 50 on it becomes the moment 123 with a force of 0.
        if (V < 50) {
            n.XLoad = n.XLoad / 10 * 10;
            n.YLoad = n.YLoad / 10 * 10;
        }
        // A last digit of 1 marked a moment.
        if (n.XLoad % 10 == 1) {
            n.XLoadM = n.XLoad / 10;
            n.XLoad = 0;
        }
        if (n.YLoad % 10 == 1) {
            n.YLoadM = n.YLoad / 10;
            n.YLoad = 0;
        }
        // Tested after the split, so an entry whose only content was a bare mark of 1 gives 0 for
        // both force and moment and is not flagged.
        if (n.PLoad || n.XLoad || n.YLoad || n.XLoadM || n.YLoadM) n.Flag = 1;
    }

    for (QStringList* names : {&r.ColumnName, &r.BeamName}) {
        names->clear();
        // Here count is the number of names, so 0 means an empty list and kListCount itself is
        // allowed, unlike the highest-index counts of the tables.
        const int32_t count = f.ReadInt32();
        if (count < 0 || count > kListCount) return false;
        for (int i = 0; i < count; ++i) names->append(f.ReadText(kOldNameBytes));
    }

    r.nWallOnSlab = f.ReadInt16();
    if (!FitsCount(r.nWallOnSlab, kListCount - 1)) return false;
    // Entry 0 is not in the record: reading starts at 1, and a count of 0 or -1 reads nothing.
    for (int i = 1; i <= r.nWallOnSlab; ++i) {
        f.ReadInt16s(r.WallOnSlab[i]);
        r.WallOnSlab[i][0] = Times10(r.WallOnSlab[i][0]);
    }
    // The five closing words are read and dropped, so a record cut off within them still fails the
    // test below.
    for (int i = 0; i < 5; ++i) f.ReadInt16();

    if (f.Failed()) return false;
    // Old rows end before these items and the earlier clearing does not reach member rows, so
    // values of the previously held floor would survive here. They become -1 before the references
    // are checked.
    for (BeamRow& b : r.BeamInfo) std::fill(b.begin() + 41, b.begin() + 44, int16_t(-1));
    for (ColumnRow& c : r.ColumnInfo) std::fill(c.begin() + 24, c.begin() + 30, int16_t(-1));
    // This must precede CommitFloor, since until then a refusal costs only the scratch copy.
    if (!floorfile::FloorReferencesFit(r, JikuKaiNum[0], JikuKaiNum[1])) return false;
    floorfile::CommitFloor(r);
    if (mendedLoads) kv::ShowWarning(kv::kMsgMemberLoadMended);
    return true;
}

} // namespace

bool ReadFloorDataOld() {
    // The guard must exist before the first read: it makes failures be remembered instead of
    // raised, and gives FileVar1 its former mode back on every return.
    floorfile::TRememberGuard guard(FileVar1);
    if (guard.PriorFailure()) return false;
    return ReadOldRecord(FileVar1, nKaiFileVer);
}

} // namespace kv6
