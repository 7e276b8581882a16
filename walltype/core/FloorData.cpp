#include "walltype/core/FloorData.h"

#include "walltype/core/ZelEditW0.h"

#include "platform/MessageBox.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kvw2 {

namespace {

constexpr int kSlabBytes = 64;
constexpr int kSubBeams = 40;
constexpr int kMaxNames = kListCount; // 51 section names
constexpr int kCommentWidth = 21;
constexpr int kTrailerWords = 5;

// Everything a floor record carries, staged while it is read.
struct FloorRecord {
    std::array<int16_t, 35> KaiBasic{};
    std::array<std::array<GridPoint, kMaxAxis>, kMaxAxis> NodeInfo{};
    std::vector<BeamRow> BeamInfo;
    int16_t nBeamInfo = -1;
    std::array<SubFrame, kSlabInfoCount> SlabInfo{};
    int16_t nSlabInfo = -1;
    std::array<std::array<int16_t, 5>, kSpanListCount> SpanList{};
    int16_t nSpanList = -1;
    std::array<std::array<int16_t, 45>, kListCount> BeamList{};
    int16_t nBeamList = -1;
    QStringList BeamName;
    std::array<BeamLoad, kListCount> MemberLoad{};
    int16_t nMemberLoad = -1;
};

[[noreturn]] void Refuse(const QString& detail) {
    throw kv::EInOutError(kv::ioReadError, detail, FileVar1.FileName());
}

void CheckCount(int count, int highest, const char* what) {
    if (count < -1 || count > highest)
        Refuse(QStringLiteral("%1 %2 out of range").arg(QLatin1String(what)).arg(count));
}

// The pattern's byte tables in record order: Slab, SlabFlag, BeamFlag.
std::vector<uint8_t> PatternBytes(const SubFrame& p) {
    std::vector<uint8_t> bytes;
    bytes.reserve(2 * kSlabBytes + 3 * kSubBeams);
    for (int8_t v : p.Slab) bytes.push_back(static_cast<uint8_t>(v));
    for (uint8_t v : p.SlabFlag) bytes.push_back(v);
    for (const auto& f : p.BeamFlag)
        for (uint8_t v : f) bytes.push_back(v);
    return bytes;
}

void WritePattern(const SubFrame& p) {
    FileVar2.WriteInt16s(p.Data);
    for (const auto& b : p.Beam) FileVar2.WriteInt16s(b);
    // Byte units: the value, then the byte that follows it (0 after the last).
    const std::vector<uint8_t> bytes = PatternBytes(p);
    for (size_t i = 0; i < bytes.size(); ++i) {
        FileVar2.WriteByte(bytes[i]);
        FileVar2.WriteByte(i + 1 < bytes.size() ? bytes[i + 1] : uint8_t(0));
    }
}

uint8_t ReadUnit() {
    const uint8_t v = FileVar1.ReadByte();
    FileVar1.ReadByte();
    return v;
}

void ReadPattern(SubFrame& p, bool withFlags) {
    FileVar1.ReadInt16s(p.Data);
    for (auto& b : p.Beam) FileVar1.ReadInt16s(b);
    for (int8_t& v : p.Slab) v = static_cast<int8_t>(ReadUnit());
    if (!withFlags) return;
    for (uint8_t& v : p.SlabFlag) v = ReadUnit();
    for (auto& f : p.BeamFlag)
        for (uint8_t& v : f) v = ReadUnit();
}

void WriteMemberLoad(const BeamLoad& m) {
    FileVar2.WriteInt32(m.UserNum);
    FileVar2.WriteTextZ(m.Comment, kCommentWidth);
    FileVar2.WriteInt32(m.WLoad);
    FileVar2.WriteInt32(m.PLoad1);
    FileVar2.WriteInt32(m.PLoad2);
    FileVar2.WriteRaw(m.Used.data(), 6);
    FileVar2.WriteRaw(m.Both.data(), 6);
    FileVar2.WriteInt32s(m.Data);
}

void ReadMemberLoad(BeamLoad& m) {
    m.UserNum = FileVar1.ReadInt32();
    m.Comment = FileVar1.ReadText(kCommentWidth);
    m.WLoad = FileVar1.ReadInt32();
    m.PLoad1 = FileVar1.ReadInt32();
    m.PLoad2 = FileVar1.ReadInt32();
    FileVar1.ReadRaw(m.Used.data(), 6);
    FileVar1.ReadRaw(m.Both.data(), 6);
    FileVar1.ReadInt32s(m.Data);
}

int GridX() {
    return std::clamp(JikuKaiNum[0], 0, kMaxAxis - 1);
}
int GridY() {
    return std::clamp(JikuKaiNum[1], 0, kMaxAxis - 1);
}

// Every beam row and pattern the grid refers to must lie inside its table (a
// negative reference is none), and a beam's span is not negative: the
// numbering and the frames index the tables by these items.  (A span of 0 is
// a beam that is gone; a load entry beyond the list is drawn and loaded as
// none.)
void CheckReferences(const FloorRecord& r, int nx, int ny) {
    // A beam toward +X on the last X axis (toward +Y on the last Y axis) has
    // no interval to span: every reader passes it by, and the editor may
    // leave there a row it has since given back.  It is kept to the table's
    // rows only.
    auto beamFits = [&](int row, bool lastAxis) {
        if (row < 0) return true;
        if (lastAxis) return row < static_cast<int>(r.BeamInfo.size());
        return row <= r.nBeamInfo && r.BeamInfo[row][kBeamSpans] >= 0;
    };
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const GridPoint& p = r.NodeInfo[x][y];
            if (!beamFits(p[kNodeBeamX], x == nx) || !beamFits(p[kNodeBeamY], y == ny))
                Refuse(QStringLiteral("beam row out of range at %1,%2").arg(x).arg(y));
            if (p[kNodeFraming] >= kSlabInfoCount)
                Refuse(QStringLiteral("pattern out of range at %1,%2").arg(x).arg(y));
        }
}

} // namespace

int FloorNameWidth(int mode) {
    return mode > 0 ? 17 : 11;
}

void ReadFloorData(int mode) {
    const kv::TIOCheck oldCheck = FileVar1.Check();
    FileVar1.SetCheck(kv::TIOCheck::Raise);
    struct Restore {
        kv::TIOCheck check;
        ~Restore() { FileVar1.SetCheck(check); }
    } restore{oldCheck};

    auto rec = std::make_unique<FloorRecord>();
    // What the record does not overwrite stays as it is; the lists are reset.
    rec->NodeInfo = NodeInfo;
    rec->BeamInfo = BeamInfo;
    rec->nBeamInfo = nBeamInfo;
    for (auto& row : rec->BeamList) {
        row.fill(0);
        std::fill(row.begin(), row.begin() + 7, int16_t(-1));
    }
    for (BeamLoad& m : rec->MemberLoad) {
        m = MemberLoad[&m - rec->MemberLoad.data()];
        m.UserNum = -1;
    }
    rec->SlabInfo.fill(EmptyPattern());
    for (auto& s : rec->SpanList) s.fill(0);

    FileVar1.ReadInt16s(rec->KaiBasic);
    const int nx = GridX(), ny = GridY();
    for (int y = 0; y <= ny; ++y)
        for (int x = 0; x <= nx; ++x) FileVar1.ReadInt16s(rec->NodeInfo[x][y]);

    rec->nBeamInfo = FileVar1.ReadInt16();
    CheckCount(rec->nBeamInfo, static_cast<int>(rec->BeamInfo.size()) - 1, "nBeamInfo");
    for (int b = 0; b <= rec->nBeamInfo; ++b) FileVar1.ReadInt16s(rec->BeamInfo[b]);

    const bool withFlags = nKaiFileVer > 10;
    rec->nSlabInfo = FileVar1.ReadInt16();
    CheckCount(rec->nSlabInfo, kSlabInfoCount - 1, "nSlabInfo");
    for (int p = 0; p <= rec->nSlabInfo; ++p) ReadPattern(rec->SlabInfo[p], withFlags);

    rec->nSpanList = FileVar1.ReadInt16();
    CheckCount(rec->nSpanList, kSpanListCount - 1, "nSpanList");
    for (int s = 0; s <= rec->nSpanList; ++s) FileVar1.ReadInt16s(rec->SpanList[s]);

    rec->nBeamList = FileVar1.ReadInt16();
    CheckCount(rec->nBeamList, kListCount - 1, "nBeamList");
    for (int r = 0; r <= rec->nBeamList; ++r) FileVar1.ReadInt16s(rec->BeamList[r]);

    const int32_t names = FileVar1.ReadInt32();
    if (names < 0 || names > kMaxNames) Refuse(QStringLiteral("name count %1 out of range").arg(names));
    const int width = FloorNameWidth(mode);
    for (int i = 0; i < names; ++i) rec->BeamName.append(FileVar1.ReadText(width));

    rec->nMemberLoad = FileVar1.ReadInt16();
    CheckCount(rec->nMemberLoad, kListCount - 1, "nMemberLoad");
    // A number or a point-load count no list or load shape can hold is kept
    // to them, and the user told once the floor is read.
    bool mendedLoads = false;
    for (int m = 0; m <= rec->nMemberLoad; ++m) {
        ReadMemberLoad(rec->MemberLoad[m]);
        if (kv::MendMemberLoad(rec->MemberLoad[m])) mendedLoads = true;
    }

    std::array<int16_t, kTrailerWords> trailer{};
    FileVar1.ReadInt16s(trailer);
    CheckReferences(*rec, nx, ny);

    // Complete: the record becomes the current floor.
    KaiBasic = rec->KaiBasic;
    NodeInfo = rec->NodeInfo;
    BeamInfo = std::move(rec->BeamInfo);
    nBeamInfo = rec->nBeamInfo;
    SlabInfo = rec->SlabInfo;
    nSlabInfo = rec->nSlabInfo;
    SpanList = rec->SpanList;
    nSpanList = rec->nSpanList;
    BeamList = rec->BeamList;
    nBeamList = rec->nBeamList;
    BeamName = std::move(rec->BeamName);
    MemberLoad = rec->MemberLoad;
    nMemberLoad = rec->nMemberLoad;
    if (mendedLoads) kv::ShowWarning(kv::kMsgMemberLoadMended);
}

void WriteFloorData(int mode) {
    const int nx = GridX(), ny = GridY();
    int highest = -1;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) highest = std::max<int>(highest, NodeInfo[x][y][kNodeFraming]);
    nSlabInfo = static_cast<int16_t>(std::min(highest, kSlabInfoCount - 1));

    FileVar2.WriteInt16s(KaiBasic);
    for (int y = 0; y <= ny; ++y)
        for (int x = 0; x <= nx; ++x) FileVar2.WriteInt16s(NodeInfo[x][y]);

    const int beams = std::min<int>(nBeamInfo, static_cast<int>(BeamInfo.size()) - 1);
    FileVar2.WriteInt16(static_cast<int16_t>(beams));
    for (int b = 0; b <= beams; ++b) FileVar2.WriteInt16s(BeamInfo[b]);

    FileVar2.WriteInt16(nSlabInfo);
    for (int p = 0; p <= nSlabInfo; ++p) WritePattern(SlabInfo[p]);

    const int spans = std::min<int>(nSpanList, kSpanListCount - 1);
    FileVar2.WriteInt16(static_cast<int16_t>(spans));
    for (int s = 0; s <= spans; ++s) FileVar2.WriteInt16s(SpanList[s]);

    const int rows = std::min<int>(nBeamList, kListCount - 1);
    FileVar2.WriteInt16(static_cast<int16_t>(rows));
    for (int r = 0; r <= rows; ++r) FileVar2.WriteInt16s(BeamList[r]);

    const int names = std::min<int>(BeamName.size(), kMaxNames);
    FileVar2.WriteInt32(names);
    const int width = FloorNameWidth(mode);
    for (int i = 0; i < names; ++i) FileVar2.WriteTextZ(BeamName[i], width);

    const int loads = std::min<int>(nMemberLoad, kListCount - 1);
    FileVar2.WriteInt16(static_cast<int16_t>(loads));
    for (int m = 0; m <= loads; ++m) WriteMemberLoad(MemberLoad[m]);

    FileVar2.WriteZeros(2 * kTrailerWords);
}

void LoadFloor(int n, int mode) {
    FileVar1.SetCheck(kv::TIOCheck::Raise);
    FileVar1.OpenRead(FloorFileName(n));
    try {
        ReadFloorData(mode);
    } catch (...) {
        FileVar1.Close();
        throw;
    }
    FileVar1.Close();
}

void WriteFloorFile(int n) {
    FileVar2.SetCheck(kv::TIOCheck::Raise);
    FileVar2.CreateAtomic(FloorFileName(n));
    try {
        WriteFloorData(1);
    } catch (...) {
        FileVar2.Cancel();
        throw;
    }
    FileVar2.Close();
}

} // namespace kvw2
