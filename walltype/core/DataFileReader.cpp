// The reader of the wall-type data file, versions 1 to 14, and the reader of
// the lists a new building takes over from another document.
//
// The reader works in three parts.  The building (blocks 2 to 16) either
// comes in whole or not at all: a failure there leaves the empty default
// building, never half of one under the old document's name.  The results
// (blocks 17 to 22) and the tail come in whole or are dropped with every
// done flag false.  Every count is checked against its table and every
// length against what is left of the file before anything is read by it.
#include "common/BuildingLength.h"
#include "common/ListEntry.h"
#include "common/SlabTotals.h"
#include "platform/MessageBox.h"
#include "platform/Scramble.h"
#include "platform/WorkFolder.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/DataFileIO.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/MatResults.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace kvw2 {

namespace df = datafile;

namespace {

[[noreturn]] void Damage(const QString& what) {
    throw kv::EInOutError(kv::ioReadError, what, FileVar1.FileName());
}

qint64 Remaining() {
    return FileVar1.Size() - FileVar1.Position();
}

// A count that must lie in lo..hi.
int32_t Count(int32_t value, int lo, int hi, const char* what) {
    if (value < lo || value > hi)
        Damage(QStringLiteral("%1 %2 out of range").arg(QLatin1String(what)).arg(value));
    return value;
}

// Fails unless count items of size bytes are left in the file.
void Need(qint64 count, qint64 size, const char* what) {
    if (count < 0 || (count > 0 && count > Remaining() / size))
        Damage(QStringLiteral("%1 beyond the end of the file").arg(QLatin1String(what)));
}

// A name list: an entry count and the entries.  The lists have no fixed
// table (a slab mark row names up to three entries, and removed marks leave
// empty ones), so the count is bounded by what is left of the file only.
QStringList ReadNames(int width) {
    const int32_t n = FileVar1.ReadInt32();
    Count(n, 0, INT32_MAX, "name count");
    Need(n, width, "names");
    QStringList names;
    for (int i = 0; i < n; ++i) names.append(FileVar1.ReadText(width));
    return names;
}

// A copied file's bytes; odd is set when its length is odd (no stage writes
// such a file: the stage counts as stale).
QByteArray ReadCopied(bool& odd) {
    const int32_t length = FileVar1.ReadInt32();
    if (length < 0) Damage(QStringLiteral("copied file length %1").arg(length));
    odd = length % 2 != 0;
    const qint64 stored = length / 2 * 2;
    Need(stored, 1, "copied file");
    return FileVar1.ReadBytes(stored);
}

// Work files are scratch files of this run: written plainly, not synced.
void PutWorkFile(int n, const QByteArray& bytes) {
    QFile file(WorkFileName(n));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw kv::EInOutError(kv::ioWriteError, file.errorString(), WorkFileName(n));
}

void RemoveResultFiles() {
    for (int n : {df::kW1, df::kW2, df::kW5, df::kW11, df::kW13}) QFile::remove(WorkFileName(n));
}

// The tables and the file of the load stage.
void ClearLoadTables() {
    nFrameSegMax = nWallBeam = nWallCol = nWallColMain = 0;
    for (auto& frame : FrameSeg)
        for (auto& seg : frame) seg.clear();
    WallBeamData.clear();
    WallColData.clear();
    for (auto& w : KaiWeight) w.fill(0);
    BldTotal.fill(0);
    QFile::remove(WorkFileName(df::kW5));
}

void ClearResultTables() {
    bRsltPre = bRsltCalc = bRsltStr = bRsltMat = false;
    ClearLoadTables();
    nMatWallBeam = nMatWallCol = 0;
    for (auto& frame : FramePosData)
        for (auto& p : frame) p.fill(0);
    WallName.clear();
}

template <std::size_t N> void ReadItems(std::array<uint8_t, N>& bytes, int items) {
    FileVar1.ReadRaw(bytes.data(), std::min<int>(items * 4, static_cast<int>(N)));
}

// The empty default building of a new document, with floor 0's file.
void ResetToEmpty() {
    ResetModelTables(0);
    nKaiFileVer = kWallDataVersion;
    nCurKai = 0;
    if (!strWorkBase.isEmpty()) {
        kv::ClearWorkFolder(strWorkDir, QFileInfo(strWorkBase).fileName());
        WriteFloorFile(0);
    }
}

// Blocks 2 to 10 (and the floor kinds' gates).
void ReadBuildingHead(int v) {
    std::array<int32_t, 3> num{};
    FileVar1.ReadInt32s(num);
    Count(num[0], 0, kMaxAxis - 1, "X axes");
    Count(num[1], 0, kMaxAxis - 1, "Y axes");
    Count(num[2], 0, kMaxFloor - 1, "floors");
    JikuKaiNum = num;
    // A span or storey height no building has is damage, as in KV6's
    // reader: the plan view, the frames and the wall strips are sized by
    // them.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k <= num[r]; ++k) {
            const float length = FileVar1.ReadSingle();
            if (!kv::IsBuildingLength(length)) Damage(QStringLiteral("span or storey height out of range"));
            SpanLen[kSpanRow * r + k] = length;
        }
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k <= num[r]; ++k) JikuKaiName[kSpanRow * r + k] = FileVar1.ReadText(df::kNameField);
    FileVar1.ReadInt16s(GlobalOpt);
    GlobalOpt[kOptSnowLong] = std::max<int16_t>(GlobalOpt[kOptSnowLong], 70);
    GlobalOpt[kOptSnowShort] = std::max<int16_t>(GlobalOpt[kOptSnowShort], 35);
    const int nf = num[2];
    for (int k = 0; k <= nf; ++k) FileVar1.ReadRaw(KaiKind[k].data(), 2);
    for (int k = 0; k <= nf; ++k) FileVar1.ReadInt16s(KaiLoad[k]);
    for (int k = 0; k <= nf; ++k) FileVar1.ReadInt32s(KaiLoad2[k]);
    if (v <= 4) {
        for (int k = 0; k < kMaxFloor; ++k) {
            KaiKind[k] = {1, 1};
            KaiLoad[k].fill(0);
            KaiLoad[k][kLoadY0X] = KaiLoad[k][kLoadY0Y] = 500;
            KaiLoad2[k].fill(0);
            KaiLevel[k] = 0.0f;
        }
    }
    for (int k = 0; k <= nf; ++k) KaiLevel[k] = FileVar1.ReadSingle();
    FileVar1.ReadInt16s(MatOpt);
    FileVar1.ReadInt16s(SnowOpt);
    FileVar1.ReadInt16s(BetaOpt);
    if (v <= 9) MatOpt[kMatSlabBarDepth] = 40;
}

// Blocks 12 and 13; keepFileItems keeps items 8 and 9 of rows older than
// version 10 as the file has them.
void ReadSubBeamList(int v, bool keepFileItems) {
    const int16_t rows = FileVar1.ReadInt16();
    Count(rows, -1, kListCount - 1, "small-beam rows");
    const int items = v <= 9 ? 10 : 20;
    for (int r = 0; r <= rows; ++r) {
        FileVar1.ReadInt16s(std::span<int16_t>(SubBeamList[r].data(), items));
        if (v <= 9 && !keepFileItems) {
            SubBeamList[r][8] = 4;
            SubBeamList[r][9] = 0;
        }
    }
    nSubBeamList = rows;
    SubBeamName = ReadNames(df::kListNameField);
}

// Floor load entries of the last list read whose stored totals were not the
// sum of their items (files written by hand-made tools or damaged): their
// totals are made the sum again, since the calculation takes the totals.
int gSlabTotalsMended = 0;
// The rows of those whose sums do not fit a total: they keep the stored
// totals, and the user is told.
std::vector<int> gSlabTotalsTooLarge;
// Whether the last document read was mended (see ReadMendedDocument).
bool gReadMended = false;

// Blocks 14 and 15.
void ReadSlabList(int v) {
    const int16_t rows = FileVar1.ReadInt16();
    Count(rows, -1, kListCount - 1, "floor load rows");
    gSlabTotalsMended = 0;
    gSlabTotalsTooLarge.clear();
    for (int r = 0; r <= rows; ++r) {
        df::ReadSlabEntry(FileVar1, SlabList[r], v >= 10);
        if (SlabList[r].Mark[0] == -1) continue;
        switch (kv::MendSlabTotals(SlabList[r])) {
        case kv::TSlabMend::Mended:
            ++gSlabTotalsMended;
            break;
        case kv::TSlabMend::TooLarge:
            gSlabTotalsTooLarge.push_back(r);
            break;
        case kv::TSlabMend::Kept:
            break;
        }
    }
    nSlabList = rows;
    SlabName = ReadNames(df::kListNameField);
}

// Tells the user of the floor load entries of the list just read whose
// totals could not be made the sums of their items.
void TellSlabTotalsTooLarge() {
    if (gSlabTotalsTooLarge.empty()) return;
    QStringList names;
    for (const int r : gSlabTotalsTooLarge) {
        QString name;
        for (const QString& entry : SlabName)
            if (kv::ListEntryRow(entry) == r) name = kv::ListEntryName(entry);
        names << name;
    }
    kv::ShowWarning(SlabTotalsTooLargeText(names));
}

// Blocks 2 to 16.  Returns whether a floor without a beam list was met.
bool ReadBuilding(int v) {
    ReadBuildingHead(v);
    df::Progress(20);
    const int mode = v >= 14 ? 1 : 0;
    bool floorWithoutBeams = false;
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        ReadFloorData(mode);
        WriteFloorFile(k);
        KaiLevel[k] = static_cast<float>(KaiBasic[kBasicBeamDepth]);
        KaiItem4[k] = static_cast<float>(KaiBasic[kBasicSlab]) / 10.0f;
        if (nBeamList < 0) floorWithoutBeams = true;
    }
    df::Progress(40);
    ReadSubBeamList(v, false);
    ReadSlabList(v);
    const int16_t wall1 = FileVar1.ReadInt16();
    const int16_t wall2 = FileVar1.ReadInt16();
    Count(wall1, INT16_MIN, kWallList1Rows - 1, "wall list 1 rows");
    Count(wall2, INT16_MIN, kWallList2Rows - 1, "wall list 2 rows");
    for (int r = 1; r <= wall1; ++r) FileVar1.ReadInt16s(WallList1[r]);
    for (int r = 1; r <= wall2; ++r) FileVar1.ReadInt16s(WallList2[r]);
    nWallList1 = wall1;
    nWallList2 = wall2;
    return floorWithoutBeams;
}

// The stored W1 and W2 of the frame block, compared with the frames built
// again from the floor files once the whole document is read.
struct TStoredFrames {
    QByteArray w1, w2;
};

// Whether a stored W5 (the floor weight list) is whole: an entry count, one
// entry count per floor and the entries of 8 bytes.
bool WholeWeightList(const QByteArray& w5, int floors) {
    const qint64 header = 4 + 4 * (static_cast<qint64>(floors) + 1);
    if (w5.size() < header) return false;
    int32_t entries = 0;
    std::memcpy(&entries, w5.constData(), 4);
    return entries >= 0 && w5.size() == header + 8 * static_cast<qint64>(entries);
}

// Blocks 17 to 22.  An odd stored file, or one that is empty or not of the
// size its stage writes, makes its stage and the later ones stale.
void ReadResults(int v, TStoredFrames& stored) {
    std::array<int32_t, 4> flags{};
    FileVar1.ReadInt32s(flags);
    nCalcOpt = FileVar1.ReadInt32();
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1], nf = JikuKaiNum[2];
    const int positions = v >= 13 ? Count(FileVar1.ReadInt32(), 0, kMaxAxis + 1, "positions") : 20;
    const int frames = nx + ny + 1;
    bool odd1 = false, odd2 = false, odd5 = false, odd11 = false, odd13 = false;

    if (flags[0] == 1) {
        const QByteArray w1 = ReadCopied(odd1);
        const QByteArray w2 = ReadCopied(odd2);
        if (!w1.isEmpty()) PutWorkFile(df::kW1, w1);
        if (!w2.isEmpty()) PutWorkFile(df::kW2, w2);
        stored.w1 = w1;
        stored.w2 = w2;
        WallName = ReadNames(v >= 14 ? df::kListNameField : df::kShortWallName);
        Need(static_cast<qint64>(frames + 1) * (positions + 1) * 24, 1, "frame positions");
        for (int fr = 0; fr <= frames; ++fr)
            for (int p = 0; p <= positions; ++p) {
                std::array<int32_t, 6> items{};
                FileVar1.ReadInt32s(items);
                if (fr < df::kFrameSlots && p < df::kPositionSlots) FramePosData[fr][p] = items;
            }
    }
    if (flags[1] == 1) {
        const int32_t segMax = FileVar1.ReadInt32();
        const int32_t beams = FileVar1.ReadInt32();
        const int32_t cols = FileVar1.ReadInt32();
        const int32_t colsMain = FileVar1.ReadInt32();
        Count(segMax, -1, INT32_MAX - 1, "frame segments");
        Count(beams, 0, INT32_MAX - 1, "wall beams");
        Count(cols, 0, INT32_MAX - 1, "wall columns");
        Need(static_cast<qint64>(frames + 1) * (nf + 1) * (static_cast<qint64>(segMax) + 1) * 4, 1,
             "frame segments");
        for (int fr = 0; fr <= frames; ++fr)
            for (int k = 0; k <= nf; ++k) {
                std::vector<int32_t>& seg = FrameSeg[fr][k];
                seg.assign(static_cast<std::size_t>(segMax) + 1, 0);
                FileVar1.ReadInt32s(seg);
            }
        const int beamData = v <= 3 ? 25 : 30, beamRslt = v <= 3 ? 65 : 70;
        Need(beams, 4 * (beamData + beamRslt), "wall beams");
        WallBeamData.assign(static_cast<std::size_t>(beams) + 1, TWallBeam{});
        for (int b = 1; b <= beams; ++b) {
            ReadItems(WallBeamData[b].Data, beamData);
            ReadItems(WallBeamData[b].Rslt, beamRslt);
        }
        Need(cols, 4 * 45, "wall columns");
        WallColData.assign(static_cast<std::size_t>(cols) + 1, TWallCol{});
        for (int c = 1; c <= cols; ++c) {
            ReadItems(WallColData[c].Data, 20);
            ReadItems(WallColData[c].Rslt, 25);
        }
        for (int k = 0; k <= nf; ++k) ReadItems(KaiWeight[k], 50);
        FileVar1.ReadInt32s(BldTotal);
        const QByteArray w5 = ReadCopied(odd5);
        if (!w5.isEmpty()) PutWorkFile(df::kW5, w5);
        if (!WholeWeightList(w5, nf)) odd5 = true;
        nFrameSegMax = segMax;
        nWallBeam = beams;
        nWallCol = cols;
        nWallColMain = colsMain;
    }
    if (flags[3] == 1) {
        nMatWallBeam = FileVar1.ReadInt32();
        nMatWallCol = FileVar1.ReadInt32();
        const QByteArray w11 = ReadCopied(odd11);
        const QByteArray w13 = ReadCopied(odd13);
        if (!w11.isEmpty()) PutWorkFile(df::kW11, w11);
        if (!w13.isEmpty()) PutWorkFile(df::kW13, w13);
        // The result files hold one record per member kept; an absent one
        // only when no member is.
        const int32_t beams = flags[1] == 1 ? nWallBeam : 0, walls = flags[1] == 1 ? nWallCol : 0;
        if (nMatWallBeam < 0 || nMatWallBeam > beams ||
            w11.size() != static_cast<qint64>(nMatWallBeam) * kW11RecordSize)
            odd11 = true;
        if (nMatWallCol < 0 || nMatWallCol > walls || w13.size() != static_cast<qint64>(nMatWallCol) * kW13RecordSize)
            odd13 = true;
    }
    // A stage is valid when stored whole and every earlier stage is.
    bRsltPre = flags[0] == 1 && !odd1 && !odd2;
    bRsltCalc = bRsltPre && flags[1] == 1 && !odd5;
    bRsltStr = bRsltCalc && flags[2] == 1;
    bRsltMat = bRsltStr && flags[3] == 1 && !odd11 && !odd13;
}

QByteArray WorkBytes(int n) {
    QFile file(WorkFileName(n));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the stored W2 is the rebuilt one: the same records, each the same
// but for its second result Single, which the load stage writes and which
// must be a number.
bool SameBeamWork(const QByteArray& stored, const QByteArray& rebuilt) {
    if (stored.size() != rebuilt.size() || stored.size() % kBeamWorkBytes != 0) return false;
    constexpr int kSecondAt = kBeamWorkBytes - 4;
    for (qsizetype at = 0; at < stored.size(); at += kBeamWorkBytes) {
        if (std::memcmp(stored.constData() + at, rebuilt.constData() + at, kSecondAt) != 0) return false;
        float second = 0;
        std::memcpy(&second, stored.constData() + at + kSecondAt, 4);
        if (!std::isfinite(second)) return false;
    }
    return true;
}

// The frames of a document whose frame stage was stored: numbered and built
// again from the floor files just written, as the calculation builds them.
// That sets the beam count the frames and the beam work file are read by,
// which the document does not hold, and checks the stored frames: the
// results of the later stages are kept only when the stored W1 and W2 are
// the ones built now.  Returns whether they are; frames that cannot be
// built leave the frame stage not calculated.
bool RebuildFrames(const TStoredFrames& stored) {
    const int32_t keptCount = nMsg;
    const auto keptList = MsgList;
    nMsg = 0;
    bool built = false;
    try {
        NumberMembers();
        MakeFrames();
        built = nMsg == 0;
        if (built) MakeBeamWorkFile();
    } catch (const kv::EInOutError&) {
        built = false;
    }
    nMsg = keptCount;
    MsgList = keptList;
    if (!built) {
        bRsltPre = false;
        QFile::remove(WorkFileName(df::kW1));
        QFile::remove(WorkFileName(df::kW2));
        return false;
    }
    if (WorkBytes(df::kW1) != stored.w1 || !SameBeamWork(stored.w2, WorkBytes(df::kW2))) return false;
    // The stored W2 carries the load stage's values.
    PutWorkFile(df::kW2, stored.w2);
    return true;
}

// The tail, staged and taken over only when complete.
struct TTail {
    int32_t nFootBMax = 0, nBeamGroup = 0, marker = 0, beamUnit = 0;
    bool bStrDirNeg = false, bMergeMsg = false, bStdReport = false, profile = false;
    std::array<FootB, kFootBCount> FootBList{};
    QStringList NodeLoadName;
    int32_t nMsg = 0;
    std::array<std::array<int32_t, 5>, kMsgCount> MsgList{};
    int16_t bCalcFromStart = 0;
    int32_t stamps[4] = {};
    QByteArray w59;
    std::array<bool, kPrnItemCount> PrnItem{};
    float scale1 = 0, scale2 = 0;
    int32_t curveScale = 0;
    bool comment = false;
    QByteArray commentBytes;
};

void ReadTail(int v, TTail& t) {
    t.nFootBMax = Count(FileVar1.ReadInt32(), 0, kFootBCount - 1, "footings");
    t.nBeamGroup = FileVar1.ReadInt32();
    const int32_t nodeNames = Count(FileVar1.ReadInt32(), 0, INT32_MAX, "node load comments");
    if (v >= 12) {
        t.marker = FileVar1.ReadInt32();
        FileVar1.ReadInt32();
        FileVar1.ReadInt32();
    } else {
        t.marker = 1; // no conversion before the marker existed
    }
    t.beamUnit = FileVar1.ReadInt32();
    t.bStrDirNeg = FileVar1.ReadInt32() == 1;
    t.FootBList = FootBList;
    for (int r = 1; r <= t.nFootBMax; ++r) {
        t.FootBList[r].Name = FileVar1.ReadText(df::kListNameField);
        FileVar1.ReadInt32s(t.FootBList[r].Data);
    }
    Need(nodeNames, df::kNodeLoadNameField, "node load comments");
    for (int i = 0; i < nodeNames; ++i) t.NodeLoadName.append(FileVar1.ReadText(df::kNodeLoadNameField));
    t.bMergeMsg = FileVar1.ReadInt16() != 0;
    t.nMsg = Count(FileVar1.ReadInt16(), 0, kMsgCount - 1, "check messages");
    t.MsgList = MsgList;
    for (int m = 1; m <= t.nMsg; ++m)
        for (int32_t& value : t.MsgList[m]) value = FileVar1.ReadInt16();
    t.bCalcFromStart = FileVar1.ReadInt16();
    for (int32_t& s : t.stamps) s = FileVar1.ReadInt32();
    t.profile = FileVar1.ReadInt16() != 0;
    if (t.profile) {
        bool odd = false;
        t.w59 = ReadCopied(odd);
        if (odd) { // a partial record is no report information
            t.w59.clear();
            t.profile = false;
        }
    }
    for (bool& item : t.PrnItem) item = FileVar1.ReadByte() != 0;
    t.scale1 = FileVar1.ReadSingle();
    t.scale2 = FileVar1.ReadSingle();
    t.curveScale = FileVar1.ReadInt16();
    t.bStdReport = FileVar1.ReadInt16() != 0;
    const int32_t m = FileVar1.ReadInt32();
    if (m == 1) {
        const int32_t n = FileVar1.ReadInt32();
        if (n < 0) Damage(QStringLiteral("comment length %1").arg(n));
        Need(n, 1, "comment");
        t.commentBytes = FileVar1.ReadBytes(n);
        t.comment = n > 0;
    } else if (m == -1) {
        // Older files name a file of this computer as the comment: the name
        // is passed over, so no document can make the program read a file
        // it names.
        FileVar1.ReadBytes(df::kCommentPathField);
    }
}

void TakeTail(TTail& t) {
    nFootBMax = t.nFootBMax;
    nBeamGroup = t.nBeamGroup;
    if (t.marker == 0 && GlobalOpt[kOptOldSnow] > 0) {
        GlobalOpt[kOptSnowLong] = 100;
        GlobalOpt[kOptSnowShort] = 50;
        GlobalOpt[kOptOldSnow] = 0;
    }
    bStrDirNeg = t.bStrDirNeg;
    FootBList = t.FootBList;
    NodeLoadName = t.NodeLoadName;
    bMergeMsg = t.bMergeMsg;
    nMsg = t.nMsg;
    MsgList = t.MsgList;
    bCalcFromStart = t.bCalcFromStart;
    nCalcEndDate = t.stamps[0];
    nCalcEndTime = t.stamps[1];
    nCalcStartDate = t.stamps[2];
    nCalcStartTime = t.stamps[3];
    bProfile = t.profile;
    if (t.profile && !t.w59.isEmpty()) PutWorkFile(df::kW59, t.w59);
    PrnItem = t.PrnItem;
    PrnScale1 = t.scale1;
    PrnScale2 = t.scale2;
    nPrnCurveScale = t.curveScale;
    ClampPrintSettings();
    bStdReport = t.bStdReport;
    nCommentValid = 0;
    if (t.comment) {
        // Restored in memory: the wrapped copy's file stays free.
        kv::ScrambleBuffer(t.commentBytes);
        QFile file(strCommentFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(t.commentBytes) == t.commentBytes.size() && file.flush())
            nCommentValid = 1;
    }
}

// Version word check shared by both readers: the data version, or 0
// (word: the version word as read).
int ReadVersion(int* word = nullptr) {
    const uint16_t w = static_cast<uint16_t>(FileVar1.ReadInt16());
    if (word) *word = w;
    const int v = static_cast<int>(w) - kWallDataBase;
    return v >= kWallDataOldest && v <= kWallDataVersion ? v : 0;
}

} // namespace

QString RefusedFileText(const QString& path, int word) {
    // The version words of the frame edition's data files, Ver.3.5 to the
    // current one.
    constexpr int kFrameOldest = 14300, kFrameNewest = 14602;
    const bool frame = word >= kFrameOldest && word <= kFrameNewest;
    return (frame ? kMsgFrameBuilding : kMsgIncompatible) + '\n' + QDir::toNativeSeparators(path);
}

TReadResult ReadDataFileResult(const QString& path) {
    gReadMended = false;
    gSlabTotalsMended = 0;
    gSlabTotalsTooLarge.clear();
    FileVar1.SetCheck(kv::TIOCheck::Raise);
    int v = 0, word = 0;
    try {
        FileVar1.OpenRead(path);
        v = ReadVersion(&word);
    } catch (const kv::EInOutError&) {
        // Not opened, or too short for its version word: a read error, not
        // another format; nothing of the model has changed yet.
        FileVar1.Cancel();
        kv::ShowWarning(kMsgReadError);
        return TReadResult::Refused;
    }
    if (v == 0) {
        FileVar1.Cancel();
        kv::ShowWarning(RefusedFileText(path, word));
        return TReadResult::Refused;
    }

    nKaiFileVer = v;
    ResetModelTables(0);
    df::Progress(0);
    df::Status(kStatusReading);
    if (!strWorkBase.isEmpty()) kv::ClearWorkFolder(strWorkDir, QFileInfo(strWorkBase).fileName());
    df::Progress(10);

    bool floorWithoutBeams = false;
    try {
        floorWithoutBeams = ReadBuilding(v);
    } catch (const kv::EInOutError&) {
        FileVar1.Cancel();
        df::Progress(-1);
        ResetToEmpty();
        kv::ShowWarning(kMsgReadError);
        return TReadResult::Damaged;
    }

    bool lost = false;
    TTail tail;
    tail.beamUnit = 0; // files without a tail hold W2 in the old unit
    TStoredFrames stored;
    try {
        ReadResults(v, stored);
    } catch (const kv::EInOutError&) {
        lost = true;
    }
    if (!lost && v >= 3) {
        try {
            ReadTail(v, tail);
            TakeTail(tail);
        } catch (const kv::EInOutError&) {
            lost = true;
        }
    }
    FileVar1.Cancel();
    if (lost) {
        ClearResultTables();
        RemoveResultFiles();
    }

    // Gate v <= 5: the wall panels' item 1 moved to item 15.
    if (v <= 5)
        for (std::size_t c = 1; c < WallColData.size(); ++c)
            std::memcpy(WallColData[c].Data.data() + 15 * 4, WallColData[c].Data.data() + 1 * 4, 4);

    df::Progress(-1);
    nKaiFileVer = kWallDataVersion;
    for (int row = 0; row < 2; ++row) {
        AxisPos[kMaxAxis * row] = 0.0f;
        for (int k = 1; k <= JikuKaiNum[row]; ++k)
            AxisPos[kMaxAxis * row + k] = AxisPos[kMaxAxis * row + k - 1] + SpanLen[kSpanRow * row + k];
    }
    NumberFrames();
    ClearSlabList();
    if (bRsltPre && tail.beamUnit == 0) {
        try {
            ConvertBeamWorkFile();
        } catch (const kv::EInOutError&) {
            ClearResultTables();
            RemoveResultFiles();
            lost = true;
        }
    }
    if (floorWithoutBeams) bRsltPre = false;
    if (bRsltPre && !strWorkBase.isEmpty()) {
        // An old file's W2 is compared in the unit it was converted to.
        if (tail.beamUnit == 0) stored.w2 = WorkBytes(df::kW2);
        if (!RebuildFrames(stored)) {
            // Results of other frames than this building's are no results
            // of it; frames alone are simply built again.
            if (bRsltCalc) lost = true;
            bRsltCalc = false;
        }
    }
    // Loads calculated from totals that were not the sum of their items are
    // no loads of this building.
    const bool mendedResults = gSlabTotalsMended > 0 && bRsltCalc;
    if (gSlabTotalsMended > 0) bRsltCalc = false;
    if (!bRsltPre) bRsltCalc = false;
    if (!bRsltCalc) bRsltStr = false;
    if (!bRsltStr) bRsltMat = false;
    if (!bRsltCalc) ClearLoadTables();
    if (!bRsltMat) {
        nMatWallBeam = nMatWallCol = 0;
        QFile::remove(WorkFileName(df::kW11));
        QFile::remove(WorkFileName(df::kW13));
    }
    nCurKai = 0;
    // A mended building is no longer the file's: it counts as changed, so
    // that closing it asks to save the sums (and the message does not come
    // back at every opening).
    gReadMended = gSlabTotalsMended > 0;
    if (lost) kv::ShowWarning(kMsgPartLost);
    if (gSlabTotalsMended > 0)
        kv::ShowWarning(mendedResults ? kMsgSlabTotalsMended + kMsgSlabTotalsResults : kMsgSlabTotalsMended);
    TellSlabTotalsTooLarge();
    return lost ? TReadResult::PartLost : TReadResult::Read;
}

bool ReadMendedDocument() {
    return gReadMended;
}

QString SlabTotalsTooLargeText(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names) quoted << QStringLiteral("「%1」").arg(n);
    return QStringLiteral("床荷重リスト%1の荷重項目の和が大きすぎるため、合計値を項目の和に直せません"
                          "でした。合計値は保存されていた値のままです。床荷重リストで荷重項目を確かめて"
                          "ください。")
        .arg(quoted.join(QString()));
}

bool ReadDataFile(const QString& path) {
    const TReadResult r = ReadDataFileResult(path);
    return r == TReadResult::Read || r == TReadResult::PartLost;
}

int ReadTemplateGlobals(int nImport, const QString& path) {
    FileVar1.SetCheck(kv::TIOCheck::Raise);
    int v = 0;
    try {
        FileVar1.OpenRead(path);
        v = ReadVersion();
    } catch (const kv::EInOutError&) {
        v = 0;
    }
    if (v == 0) {
        FileVar1.Cancel();
        kv::ShowWarning(kMsgTemplateRefused);
        return 0;
    }
    nKaiFileVer = v;
    try {
        ReadBuildingHead(v);
        const int mode = v >= 14 ? 1 : 0;
        for (int k = 0; k <= JikuKaiNum[2]; ++k) ReadFloorData(mode);
        if (nImport == 2 || nImport == 3) {
            for (auto& row : SubBeamList) {
                row.fill(-1);
                row[8] = 4;
                row[9] = 0;
                std::fill(row.begin() + 10, row.begin() + 16, int16_t(200));
                row[16] = 2200;
                row[17] = 1;
            }
            ReadSubBeamList(v, true);
        } else {
            // Read and dropped.
            const int16_t rows = FileVar1.ReadInt16();
            Count(rows, -1, kListCount - 1, "small-beam rows");
            FileVar1.ReadBytes(static_cast<qint64>(rows + 1) * 2 * (v <= 9 ? 10 : 20));
            ReadNames(df::kListNameField);
        }
        if (nImport == 1 || nImport == 3) {
            for (SlabLoad& s : SlabList) {
                s.Mark.fill(-1);
                s.Thick = 0;
            }
            ReadSlabList(v);
        }
    } catch (const kv::EInOutError&) {
        FileVar1.Cancel();
        nKaiFileVer = kWallDataVersion;
        kv::ShowWarning(kMsgTemplateRefused);
        return 0;
    }
    FileVar1.Cancel();
    if (nImport == 1 || nImport == 3) TellSlabTotalsTooLarge();
    ClearSlabList();
    nKaiFileVer = kWallDataVersion;
    return nImport;
}

void ConvertBeamWorkFile() {
    const QString name = WorkFileName(df::kW2);
    if (!QFile::exists(name)) return;
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite)) throw kv::EInOutError(kv::ioAccessDenied, file.errorString(), name);
    QByteArray bytes = file.readAll();
    constexpr int kRecord = 68;
    const int records = static_cast<int>((bytes.size() + 1) / kRecord);
    for (int r = 0; r < records; ++r) {
        for (int w : {0, 1, 5, 6, 7, 8, 16, 17, 18, 19}) {
            const qsizetype at = static_cast<qsizetype>(r) * kRecord + 2 * w;
            if (at + 2 > bytes.size()) continue;
            int16_t value = 0;
            std::memcpy(&value, bytes.constData() + at, 2);
            value = static_cast<int16_t>(value * 10);
            std::memcpy(bytes.data() + at, &value, 2);
        }
    }
    if (!file.seek(0) || file.write(bytes) != bytes.size() || !file.flush())
        throw kv::EInOutError(kv::ioWriteError, file.errorString(), name);
}

} // namespace kvw2
