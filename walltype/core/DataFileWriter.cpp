// The writer of the wall-type data file, data version 14.
#include "platform/Scramble.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/DataFileIO.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kvw2 {

namespace {

// Not owned here: whoever registers a sink keeps it alive until it is replaced or cleared. While
// it is null, progress and status calls do nothing.
TDataFileProgress* gDataFileSink = nullptr;

// The highest index of an axis row or the floors, held to the tables.
int HighestAxis(int row) {
    // These are highest indexes, not counts. A negative number becomes 0, so the loops that run up
    // to and including it still write one entry.
    return std::clamp<int>(JikuKaiNum[row], 0, row == 2 ? kMaxFloor - 1 : kMaxAxis - 1);
}

// A copied file: its byte length L, then L div 2 units of two bytes.  The
// caller has made sure the length is even where it matters.
void WriteCopied(kv::TBinaryFile& f, const QByteArray& bytes) {
    // The length goes out as it is, even when odd: 7 bytes would give the number 7 followed by
    // only 6 bytes.
    const int32_t length = static_cast<int32_t>(bytes.size());
    f.WriteInt32(length);
    if (length > 0) f.WriteBytes(bytes.left(length / 2 * 2));
}

// Four-byte items of a byte table, zeros where the table ends.
template <std::size_t N> void WriteItems(kv::TBinaryFile& f, const std::array<uint8_t, N>& bytes, int items) {
    // The field always takes items * 4 bytes. With 30 items, a table of 100 bytes is followed by
    // 20 zeros, while of a table of 200 bytes only the first 120 are written.
    const int stored = std::min<int>(items * 4, static_cast<int>(N));
    f.WriteRaw(bytes.data(), stored);
    if (items * 4 > stored) f.WriteZeros(items * 4 - stored);
}

void WriteNames(kv::TBinaryFile& f, const QStringList& names, int width) {
    f.WriteInt32(static_cast<int32_t>(names.size()));
    for (const QString& name : names) f.WriteText(name, width);
}

} // namespace

void SetDataFileProgress(TDataFileProgress* sink) {
    gDataFileSink = sink;
}

TDataFileProgress* DataFileProgress() {
    return gDataFileSink;
}

namespace datafile {

// WriteDataFile also sends -1, after success and after a failed write, to mark the end of the
// save.
void Progress(int percent) {
    if (gDataFileSink) gDataFileSink->ShowProgress(percent);
}

void Status(const QString& text) {
    if (gDataFileSink) gDataFileSink->ShowStatus(text);
}

// A missing file gives an empty array, just like a file of no bytes, so a caller that must tell
// them apart has to test for existence itself. A file that exists but cannot be opened raises an
// error.
QByteArray WorkFileBytes(int n) {
    QFile file(WorkFileName(n));
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw kv::EInOutError(kv::ioAccessDenied, file.errorString(), file.fileName());
    return file.readAll();
}

// The field order here must stay in step with ReadSlabEntry. Wind and WindLoad are not part of the
// entry.
void WriteSlabEntry(kv::TBinaryFile& f, const SlabLoad& s) {
    f.WriteText(s.Room, kRoomField);
    f.WriteInt16s(s.Mark);
    for (const QString& name : s.LoadName) f.WriteText(name, kRoomField);
    for (const auto& pair : s.DeadLoad) f.WriteInt16s(pair);
    f.WriteInt16s(s.LiveLoad);
    f.WriteInt16s(s.TotalLoad);
    f.WriteByte(s.CalcOpt ? 1 : 0);
    // Two values share one byte: Snow 2 and XY 1 give 21. This can be undone only while XY stays
    // within 0 to 9 and the sum fits in a byte.
    f.WriteByte(static_cast<uint8_t>(s.Snow * 10 + s.XY));
    f.WriteInt16(s.Thick);
}

// With withThick false no thickness is taken from the file, so the next read starts right after
// the packed byte and Thick becomes 0.
void ReadSlabEntry(kv::TBinaryFile& f, SlabLoad& s, bool withThick) {
    s.Room = f.ReadText(kRoomField);
    f.ReadInt16s(s.Mark);
    for (QString& name : s.LoadName) name = f.ReadText(kRoomField);
    for (auto& pair : s.DeadLoad) f.ReadInt16s(pair);
    f.ReadInt16s(s.LiveLoad);
    f.ReadInt16s(s.TotalLoad);
    s.CalcOpt = f.ReadByte() != 0;
    const uint8_t byte = f.ReadByte();
    // Undoes the packing of WriteSlabEntry: 21 gives XY 1 and Snow 2.
    s.XY = byte % 10;
    s.Snow = byte / 10;
    // The record carries no wind values. They are cleared so that an entry being reused does not
    // keep those of its former content.
    s.Wind = 0;
    s.WindLoad.fill(0);
    s.Thick = withThick ? f.ReadInt16() : int16_t(0);
}

} // namespace datafile

// An empty result means that there is no special text for this failure; only an access-denied code
// can yield one.
QString SaveFailureText(int code, const QString& detail, const QString& path) {
    if (code != kv::ioAccessDenied) return {};
    // The folder is examined rather than the file, which need not exist yet when a save fails.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // The writer's detail names a read-only drive (EROFS); a folder without
    // write permission gives only "access denied".
    const bool readOnly = detail.contains(QStringLiteral("読み取り専用")) || (folder.isDir() && !folder.isWritable());
    return readOnly ? kMsgSaveReadOnly : QString();
}

namespace {

// What WriteDataFile copies from the work folder.
struct TStoredWorkFiles {
    // Whole file contents, held in memory so that the validity flags and the bytes written later
    // come from the same reading.
    QByteArray w1, w2, w5, w11, w13, w59, comment;
    bool frameValid = false, loadValid = false, stressValid = false, sectionValid = false;
    bool profileStored = false, commentStored = false;
};

TStoredWorkFiles ReadStoredWorkFiles() {
    using namespace datafile;
    TStoredWorkFiles in;
    // The stored work files, and which stages they leave valid: every record
    // of W1, W2, W5, W11 and W13 is of even length, so an odd file is no
    // stage's complete output.
    auto even = [](const QByteArray& b) { return b.size() % 2 == 0; };
    in.w1 = WorkFileBytes(kW1), in.w2 = WorkFileBytes(kW2), in.w5 = WorkFileBytes(kW5);
    in.w11 = WorkFileBytes(kW11), in.w13 = WorkFileBytes(kW13);
    // The flags form a chain, each stage requiring the one before. If W1 has an odd length,
    // frameValid is false and so are the other three, whatever their own result flags say.
    in.frameValid = bRsltPre && nModPre == 0 && even(in.w1) && even(in.w2);
    in.loadValid = in.frameValid && bRsltCalc && nModCalc == 0 && even(in.w5);
    in.stressValid = in.loadValid && bRsltStr && nModStr == 0;
    in.sectionValid = in.stressValid && bRsltMat && nModMat == 0 && even(in.w11) && even(in.w13);
    // The report information (W59, records of even length) likewise: an odd
    // file is not stored.
    if (bProfile) in.w59 = WorkFileBytes(kW59);
    // The existence test is needed beside the parity test, because a missing W59 comes back empty
    // and an empty array has an even length.
    in.profileStored = bProfile && QFile::exists(WorkFileName(kW59)) && even(in.w59);
    in.commentStored = nCommentValid == 1 && QFile::exists(strCommentFile);
    if (in.commentStored) {
        QFile file(strCommentFile);
        if (!file.open(QIODevice::ReadOnly))
            throw kv::EInOutError(kv::ioAccessDenied, file.errorString(), file.fileName());
        in.comment = file.readAll();
        // Only the copy in memory passes through the scrambler; the comment file itself is not
        // written to.
        kv::ScrambleBuffer(in.comment);
    }
    return in;
}

// 1-10: version, axes, spans, names, building settings and the floor tables.
void WriteDataHeader(kv::TBinaryFile& f, int nx, int ny, int nf) {
    using namespace datafile;
    f.WriteInt16(static_cast<int16_t>(kWallDataBase + kWallDataVersion));
    Progress(10);
    // Highest indexes again: nx = 3 announces four X axes, 0 to 3.
    f.WriteInt32(nx);
    f.WriteInt32(ny);
    f.WriteInt32(nf);
    const int highest[3] = {nx, ny, nf};
    // X axes, Y axes and floors lie in one flat table, row r starting at kSpanRow * r. Only the
    // used part of each row is written, so the file has no gaps between rows.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k <= highest[r]; ++k) f.WriteSingle(SpanLen[kSpanRow * r + k]);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k <= highest[r]; ++k) f.WriteText(JikuKaiName[kSpanRow * r + k], kNameField);
    // 5-10: building settings and the floor tables.
    f.WriteInt16s(GlobalOpt);
    // Each table is written for all floors before the next one begins; the values of one floor are
    // not kept together.
    for (int k = 0; k <= nf; ++k) f.WriteRaw(KaiKind[k].data(), 2);
    for (int k = 0; k <= nf; ++k) f.WriteInt16s(KaiLoad[k]);
    for (int k = 0; k <= nf; ++k) f.WriteInt32s(KaiLoad2[k]);
    for (int k = 0; k <= nf; ++k) f.WriteSingle(KaiLevel[k]);
    f.WriteInt16s(MatOpt);
    f.WriteInt16s(SnowOpt);
    f.WriteInt16s(BetaOpt);
    Progress(20);
}

// 12-16: the building lists.
void WriteDataLists(kv::TBinaryFile& f) {
    using namespace datafile;
    // The number written is the highest row index, with -1 for an empty list, and the loop uses
    // the same limited value so that number and rows agree.
    const int subRows = std::clamp<int>(nSubBeamList, -1, kListCount - 1);
    f.WriteInt16(static_cast<int16_t>(subRows));
    for (int r = 0; r <= subRows; ++r) f.WriteInt16s(SubBeamList[r]);
    WriteNames(f, SubBeamName, kListNameField);
    const int slabRows = std::clamp<int>(nSlabList, -1, kListCount - 1);
    f.WriteInt16(static_cast<int16_t>(slabRows));
    for (int r = 0; r <= slabRows; ++r) WriteSlabEntry(f, SlabList[r]);
    WriteNames(f, SlabName, kListNameField);
    // These lists start at row 1 and row 0 is not stored. Both numbers precede both tables, and a
    // number of 0 or less is followed by no rows.
    const int wall1 = std::min<int>(nWallList1, kWallList1Rows - 1);
    const int wall2 = std::min<int>(nWallList2, kWallList2Rows - 1);
    f.WriteInt16(static_cast<int16_t>(wall1));
    f.WriteInt16(static_cast<int16_t>(wall2));
    for (int r = 1; r <= wall1; ++r) f.WriteInt16s(WallList1[r]);
    for (int r = 1; r <= wall2; ++r) f.WriteInt16s(WallList2[r]);
}

// 21: the load calculation.
void WriteDataLoads(kv::TBinaryFile& f, const TStoredWorkFiles& in, int frames, int nf) {
    using namespace datafile;
    // The limits used by the loops are held apart from the numbers written: a negative number goes
    // out unchanged, and the loops then write nothing for it.
    const int segMax = std::max<int32_t>(nFrameSegMax, -1);
    const int beams = std::max<int32_t>(nWallBeam, 0), cols = std::max<int32_t>(nWallCol, 0);
    f.WriteInt32(nFrameSegMax);
    f.WriteInt32(nWallBeam);
    f.WriteInt32(nWallCol);
    f.WriteInt32(nWallColMain);
    for (int fr = 0; fr <= frames; ++fr)
        for (int k = 0; k <= nf; ++k) {
            // Each frame and floor takes the same number of items. With nFrameSegMax 4 and three
            // stored segments, three values and two zeros are written.
            const std::vector<int32_t>& seg = FrameSeg[fr][k];
            for (int i = 0; i <= segMax; ++i) f.WriteInt32(i < static_cast<int>(seg.size()) ? seg[i] : 0);
        }
    for (int b = 1; b <= beams; ++b) {
        // Records count from 1. One that the table does not hold is replaced by a default record,
        // so that the number of records still matches the count announced above.
        const TWallBeam rec = b < static_cast<int>(WallBeamData.size()) ? WallBeamData[b] : TWallBeam{};
        // A beam record is 30 + 70 items, 400 bytes in all; the column record below is 20 + 25
        // items, 180 bytes.
        WriteItems(f, rec.Data, 30);
        WriteItems(f, rec.Rslt, 70);
    }
    for (int c = 1; c <= cols; ++c) {
        const TWallCol rec = c < static_cast<int>(WallColData.size()) ? WallColData[c] : TWallCol{};
        WriteItems(f, rec.Data, 20);
        WriteItems(f, rec.Rslt, 25);
    }
    for (int k = 0; k <= nf; ++k) WriteItems(f, KaiWeight[k], 50);
    f.WriteInt32s(BldTotal);
    WriteCopied(f, in.w5);
}

// 23: the tail.
void WriteDataTail(kv::TBinaryFile& f, const TStoredWorkFiles& in) {
    using namespace datafile;
    // The limited number is both written and used by the loop; row 0 of the table is not stored.
    const int footings = std::clamp<int>(nFootBMax, 0, kFootBCount - 1);
    f.WriteInt32(footings);
    f.WriteInt32(nBeamGroup);
    // Only the count stands here. The names themselves follow after the footing rows.
    f.WriteInt32(static_cast<int32_t>(NodeLoadName.size()));
    f.WriteInt32(1); // conversion marker: GlobalOpt 22..24 are in the current form
    f.WriteInt32(0);
    f.WriteInt32(0);
    f.WriteInt32(1); // beam unit marker: W2 lengths are in the current unit
    f.WriteInt32(bStrDirNeg ? 1 : 0);
    for (int r = 1; r <= footings; ++r) {
        f.WriteText(FootBList[r].Name, kListNameField);
        f.WriteInt32s(FootBList[r].Data);
    }
    for (const QString& name : NodeLoadName) f.WriteText(name, kNodeLoadNameField);
    f.WriteInt16(bMergeMsg ? 1 : 0);
    // Messages count from 1, and their 32-bit values are narrowed to 16 bits in the file.
    const int msgs = std::clamp<int>(nMsg, 0, kMsgCount - 1);
    f.WriteInt16(static_cast<int16_t>(msgs));
    for (int m = 1; m <= msgs; ++m)
        for (int32_t v : MsgList[m]) f.WriteInt16(static_cast<int16_t>(v));
    f.WriteInt16(bCalcFromStart);
    f.WriteInt32(nCalcEndDate);
    f.WriteInt32(nCalcEndTime);
    f.WriteInt32(nCalcStartDate);
    f.WriteInt32(nCalcStartTime);
    // The flag is written in either case; the copy of W59 follows only when it is 1.
    f.WriteInt16(in.profileStored ? 1 : 0);
    if (in.profileStored) WriteCopied(f, in.w59);
    for (bool item : PrnItem) f.WriteByte(item ? 1 : 0);
    f.WriteSingle(PrnScale1);
    f.WriteSingle(PrnScale2);
    f.WriteInt16(static_cast<int16_t>(nPrnCurveScale));
    f.WriteInt16(bStdReport ? 1 : 0);
    // The comment does not go through WriteCopied, since its length may be odd and its last byte
    // must not be lost.
    if (in.commentStored) {
        f.WriteInt32(1);
        f.WriteInt32(static_cast<int32_t>(in.comment.size()));
        f.WriteBytes(in.comment);
    } else {
        f.WriteInt32(0);
    }
}

} // namespace

// Each floor is taken from its floor file, so edits that exist only in the current-floor tables do
// not reach the data file. The loop overwrites those tables, and after a successful save they hold
// floor nf.
void WriteDataFile(const QString& path) {
    using namespace datafile;
    const int nx = HighestAxis(0), ny = HighestAxis(1), nf = HighestAxis(2);
    // Read before the output is created, so that an unreadable work file ends the save with the
    // target untouched.
    const TStoredWorkFiles in = ReadStoredWorkFiles();

    Progress(0);
    Status(kStatusSaving);
    // This must be FileVar2, because WriteFloorData writes to that variable directly and its
    // records have to land between the header and the lists.
    kv::TBinaryFile& f = FileVar2;
    f.SetCheck(kv::TIOCheck::Raise);
    f.CreateAtomic(path);
    try {
        WriteDataHeader(f, nx, ny, nf);

        // 11: every floor record, through the current-floor tables.
        for (int k = 0; k <= nf; ++k) {
            // LoadFloor reads through FileVar1 while FileVar2 stays open. Both calls use mode 1,
            // so names are read and written as 17-byte fields.
            LoadFloor(k, 1);
            WriteFloorData(1);
        }
        Progress(40);

        WriteDataLists(f);

        // 17-19: stage flags, calculation level, positions per frame.
        f.WriteInt32(in.frameValid ? 1 : 0);
        f.WriteInt32(in.loadValid ? 1 : 0);
        f.WriteInt32(in.stressValid ? 1 : 0);
        f.WriteInt32(in.sectionValid ? 1 : 0);
        f.WriteInt32(nCalcOpt);
        // Highest position index: nx = 4 and ny = 6 give 8, hence nine positions for each frame.
        const int positions = std::max(nx, ny) + 2;
        f.WriteInt32(positions);
        // One frame for each X and Y axis: nx = 4 and ny = 6 make 5 + 7 = 12 frames, 0 to 11.
        const int frames = nx + ny + 1; // highest frame index

        // 20: frames.  Positions beyond the table are written as zeros.
        if (in.frameValid) {
            // Sections 20 to 22 are present only when their flag above is 1, so a reader has to
            // take the flags first to know what follows.
            WriteCopied(f, in.w1);
            WriteCopied(f, in.w2);
            WriteNames(f, WallName, kListNameField);
            for (int fr = 0; fr <= frames; ++fr)
                for (int p = 0; p <= positions; ++p) {
                    // A position outside the table still takes its 24 bytes, which keeps the
                    // number of positions equal to the one announced.
                    if (fr < kFrameSlots && p < kPositionSlots)
                        f.WriteInt32s(FramePosData[fr][p]);
                    else
                        f.WriteZeros(6 * 4);
                }
        }
        // 21: the load calculation.
        if (in.loadValid) WriteDataLoads(f, in, frames, nf);
        // 22: the section calculation.
        if (in.sectionValid) {
            f.WriteInt32(nMatWallBeam);
            f.WriteInt32(nMatWallCol);
            WriteCopied(f, in.w11);
            WriteCopied(f, in.w13);
        }

        WriteDataTail(f, in);
    } catch (...) {
        // The unfinished output is given up before the error goes on to the caller unchanged.
        f.Cancel();
        Progress(-1);
        throw;
    }
    f.Close();
    Progress(-1);
}

} // namespace kvw2
