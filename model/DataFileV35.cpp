// Reader of the Ver.3.5 building data files (version words 14300..14399):
// centimetre spans and storey heights, the old floor records and a layout of
// their own.  The model is converted to the current meanings, every floor is
// written into its floor file and the stored work files are recreated; their
// results are never kept (the caller clears the flags).
//
// Every count is checked against its table and against the bytes left in
// the file before it is used; a count that does not fit raises a read error
// (the caller refuses the file and resets the model).  From the W1 records on
// an input/output error (a short file) is remembered and the results read so
// far are dropped with a warning.
#include "model/DataFileV35.h"

#include "common/PrintRanges.h"
#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/FrameNumbering.h"
#include "model/ResetModel.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"

#include <QFileInfo>
#include <algorithm>

namespace kv6 {

namespace {

using kv::TBinaryFile;

// Reads one document from front to back in a single pass. Most sections carry no position of their
// own, so each stage must consume exactly its bytes: Building, Floors and Lists, then WorkFiles
// and Rest. Refuse throws in either check mode, while a short read after Run has switched to
// Remember only marks F as failed.
class TReader35 {
public:
    explicit TReader35(TBinaryFile& f) : F(f) {}
    bool Run();

private:
    [[noreturn]] void Refuse(const char* what) {
        throw kv::EInOutError(kv::ioReadError, QString::fromLatin1(what), F.FileName());
    }
    void Need(bool ok, const char* what) {
        if (!ok) Refuse(what);
    }
    qint64 Remaining() const { return F.Size() - F.Position(); }
    // count bytes must still be in the file; after a failed read nothing
    // more is read, so nothing is to be checked.
    void NeedBytes(qint64 count, const char* what) {
        Need(count >= 0, what);
        if (!F.Failed()) Need(count <= Remaining(), what);
    }
    int16_t R16() { return F.ReadInt16(); }
    int32_t R32() { return F.ReadInt32(); }
    void Drop(qint64 count) {
        NeedBytes(count, "dropped block");
        F.ReadBytes(count);
    }
    // The list is a 32-bit count followed by fixed-width texts: 3 names of width 11 take 4 + 33
    // bytes. The product is formed in 64 bits so that it cannot wrap before the check.
    void ReadNames(QStringList& names, int width) {
        names.clear();
        const int32_t count = R32();
        Need(count >= 0 && count <= kListCount * 4, "name count");
        NeedBytes(qint64(count) * width, "names");
        for (int32_t i = 0; i < count && !F.Failed(); ++i) names << F.ReadText(width);
    }
    // Writes through FileVar2 because FileVar1 is still the open document. The guard makes a write
    // error an exception even while F only remembers its own errors.
    void CreateWork(int n, const QByteArray& bytes) {
        TBinaryFile& out = FileVar2;
        kv::TCheckGuard guard(out, kv::TIOCheck::Raise);
        out.Create(WorkFileName(n));
        out.WriteBytes(bytes);
        if (!out.Close()) throw kv::EInOutError(kv::ioWriteError, out.IOErrorText(), WorkFileName(n));
    }
    // A work file carried as its bytes: a length past the end of the file is
    // a short file (remembered), not a refusal.
    void Carry(int n, qint64 bytes) {
        if (F.Failed() || bytes <= 0) return;
        if (bytes > Remaining()) {
            F.Seek(F.Size());
            F.ReadBytes(1); // marks the short file
            return;
        }
        const QByteArray data = F.ReadBytes(bytes);
        if (!F.Failed()) CreateWork(n, data);
    }
    // Copies c records of k bytes: a count of 3 with k = 32 puts 96 bytes into work file n. False
    // covers both an empty slot and a failed read, so a caller that must tell them apart asks
    // F.Failed().
    bool Records(int n, int k) {
        const int32_t c = R32();
        if (F.Failed() || c <= 0) return false;
        Carry(n, qint64(c) * k);
        return !F.Failed();
    }
    // The stored length is in bytes, but the data is a whole number of 16-bit words: a length of 7
    // is followed by 6 bytes.
    bool Sized(int n) {
        const int32_t s = R32();
        if (F.Failed() || s <= 0) return false;
        Carry(n, (qint64(s) / 2) * 2);
        return !F.Failed();
    }

    void Building();
    void Floors();
    void Lists();
    bool WorkFiles();
    void Rest();

    TBinaryFile& F;
    int V = 0;
    int nX = 0, nY = 0, nF = 0;
    // Marks read near the start of Rest that tell which optional blocks follow later in the file.
    int16_t BlockMark = 0, W18Mark = 0, W19Mark = 0, ExMark = 0;
};

bool TReader35::Run() {
    V = nKaiFileVer;
    ResetModel(0);
    ReportDataFileProgress(0);
    ReportDataFileStatus(kStatusReadingV35);
    R32();
    // With a unit word of 0 the read ends before any work file is cleared, but the model has
    // already been reset.
    const int16_t unit = R16();
    if (unit == 0) {
        F.Close();
        kv::ShowWarning(kMsgOldUnits);
        return false;
    }
    // Old work files must go before Floors and WorkFiles write the new ones.
    if (!strWorkBase.isEmpty())
        kv::ClearWorkFolder(QFileInfo(strWorkBase).absolutePath(), QFileInfo(strWorkBase).fileName());
    ReportDataFileProgress(10);
    Building();
    ReportDataFileProgress(20);
    Floors();
    ReportDataFileProgress(40);
    Lists();
    ReportDataFileProgress(60);
    ClearSixFlags();

    // The model itself has been read by now. What follows is mostly results, so a short file no
    // longer has to refuse the document.
    F.SetCheck(kv::TIOCheck::Remember);
    const bool whole = WorkFiles();
    if (whole) {
        Rest();
        if (F.Failed()) {
            // Rest may have set the three record counts before the file ended, so they are cleared
            // with the flags. The other branch never ran Rest and has only the flags to clear.
            ClearSixFlags();
            DesignOptA[kDesHColumnRecords] = DesignOptA[kDesTubeColumnRecords] =
                DesignOptA[kDesPanelRecords] = 0;
            kv::ShowWarning(kMsgPartLost);
        }
    } else {
        ClearSixFlags();
        kv::ShowWarning(kMsgPartLost);
    }
    // Files 61 to 65 may have been carried over, but the flag stays off.
    bRsltEx = false;
    if (F.IsOpen()) F.Close();
    // FileVar1 is shared, so the remembered error must not reach its next user.
    F.ResetIOResult();
    ReportDataFileProgress(-1);
    // Also after a lost part: the axes, frame numbers and slab names follow
    // the building that was read.
    RebuildAxisPos();
    NumberFrames();
    ClearSlabList();
    return true;
}

void TReader35::Building() {
    F.ReadInt32s(JikuKaiNum);
    nX = JikuKaiNum[0];
    nY = JikuKaiNum[1];
    nF = JikuKaiNum[2];
    // The numbers are last indexes and the loops run from 0 through n, hence the strict upper
    // limits. A building with nF = 0 still has floor 0.
    Need(nX >= 1 && nX < kMaxAxis && nY >= 1 && nY < kMaxAxis && nF >= 0 && nF < kMaxFloor, "axes");
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) {
            // Centimetres become the current unit: a stored 600 gives 6000. The range check looks
            // at the converted value.
            SpanLen[r][i] = F.ReadSingle() * 10.0f;
            Need(IsBuildingLength(SpanLen[r][i]), "spans");
        }
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) {
            QString name = F.ReadText(5);
            // "*" had no meaning here; it now marks a cantilever-tip axis.
            if (name == QStringLiteral("*")) name = QStringLiteral("-");
            // The names of the three directions lie in one flat table with 51 places each:
            // direction 1, index 2 is entry 53.
            JikuKaiName[51 * r + i] = name;
        }
    // This layout holds 19 option words. Some values are then mapped to their current meaning
    // below; the remaining entries are not read.
    F.ReadInt16s(std::span<int16_t>(GlobalOpt.data(), 19));
    if (GlobalOpt[kOptCarried] == 0) GlobalOpt[kOptCarried] = 1200;
    if (GlobalOpt[kOptC0Y] == 0) GlobalOpt[kOptC0Y] = GlobalOpt[kOptC0X];
    if (GlobalOpt[kOptSlabEffectS] == 2) GlobalOpt[kOptSlabEffectS] = 1;
    // The current numbering has one more choice after 1, so 2 becomes 3 and 3 becomes 4, while 0
    // and 1 stay.
    for (int d : {kOptRouteX, kOptRouteY})
        if (GlobalOpt[d] > 1) ++GlobalOpt[d];
    GlobalOpt[kOptStructHeight] = 1;
    // The file stores the kinds of all floors, then all loads, then all levels, so these loops
    // cannot be merged.
    for (int f = 0; f <= nF; ++f) {
        KaiKind[f][0] = F.ReadByte();
        KaiKind[f][1] = F.ReadByte();
    }
    for (int f = 0; f <= nF; ++f) F.ReadInt16s(KaiLoad[f]);
    for (int f = 0; f <= nF; ++f) KaiLevel[f] = F.ReadSingle() * 10.0f;
    F.ReadInt16s(std::span<int16_t>(MatOpt.data(), 70));
    MatOpt[kMatScallop] = 0;
    if (V == 1) MatOpt[kMatDiaphragm] = MatOpt[kMatColdTubeRatio] = 1;
    if (V < 50) {
        // A tube choice up to 5 also serves as the column choice; 6 or more gives 0.
        MatOpt[kMatSteelColumn] = MatOpt[kMatSteelTube] > 5 ? int16_t(0) : MatOpt[kMatSteelTube];
        MatOpt[kMatDeflectionFactor] = MatOpt[kMatZWallDirect] = MatOpt[kMatNoBaseLoadTerms] = 0;
    }
    // Must follow the block above, which zeroes the factor for versions below 50; those files then
    // get 8 too.
    if (MatOpt[kMatDeflectionFactor] == 0) MatOpt[kMatDeflectionFactor] = 8;
}

void TReader35::Floors() {
    // The floor record is shared, so each floor is saved to its file before the next one is read
    // over it.
    for (int n = 0; n <= nF; ++n) {
        Need(ReadFloorDataOld(), "floor record");
        SaveFloorFile(n);
    }
}

void TReader35::Lists() {
    // This is the last index, not a count: -1 is an empty list, and 4 means five entries of 40
    // bytes, 200 bytes in all.
    nSubBeamList = R16();
    Need(nSubBeamList >= -1 && nSubBeamList < kListCount, "sub-beam list");
    NeedBytes(qint64(nSubBeamList + 1) * 40, "sub-beam list");
    for (int i = 0; i <= nSubBeamList; ++i) {
        F.ReadInt16s(SubBeamList[i]);
        if (V < 50) SubBeamList[i][7] = 0;
    }
    ReadNames(SubBeamName, 11);
    nSlabList = R16();
    Need(nSlabList >= -1 && nSlabList < kListCount, "slab list");
    for (int i = 0; i <= nSlabList; ++i) ReadSlabListEntry(F, SlabList[i], false);
    ReadNames(SlabName, 11);
    // Stored in the order W4, W3, W2. Rest later computes the lengths of blocks 17 and 19 from
    // these numbers.
    nW4Num = R32();
    nW3Num = R32();
    nW2Num = R32();
    Need(nW4Num >= 0 && nW3Num >= 0 && nW2Num >= 0, "numbering counts");
}

// Fields 17 and 18; false when the file ended in the W1..W4 records.
bool TReader35::WorkFiles() {
    if (Records(1, 32)) bRsltPre = true;
    Records(2, 232);
    Records(3, 248);
    if (Records(4, 120)) bRsltCalc = true;
    // The record counts above can be 0 in a sound file, so only the remembered error decides. A
    // failure further down still returns true and is caught by Run after Rest.
    if (F.Failed()) return false;
    Sized(5);
    Sized(6);
    // One filled slot among the four is enough to set the flag.
    for (int n = 7; n <= 10; ++n)
        if (Sized(n)) bRsltStr = true;
    for (int n = 11; n <= 14; ++n)
        if (Sized(n)) bRsltMat = true;
    if (V == 1) bRsltMat = false;
    ReportDataFileProgress(100);
    return true;
}

void TReader35::Rest() {
    ReadNames(WallName, 5);
    nZWall = R16();
    nJudgeStat = R16();
    nCalcOpt = R16();
    nOptA = R16();
    for (int i = 0; i <= 7; ++i) DesignOptA[i] = R16();
    int16_t wallList3 = 0;
    if (V >= 3) {
        DesignOptA[kDesHColumnRecords] = R16();
        DesignOptA[kDesTubeColumnRecords] = R16();
        DesignOptA[kDesPanelRecords] = R16();
        DesignOptA[kDesBraces] = R16();
        BlockMark = R16();
        // A stored 0 means no old block here and becomes -1. Versions below 3 have no such word
        // and keep 0, which below means a block with its own length.
        if (BlockMark == 0) BlockMark = -1;
        W18Mark = R16();
        W19Mark = R16();
        wallList3 = R16();
        // The stored word is shifted by one: 0 gives -1 (no files 61 to 65), 1 gives 0 (they
        // follow the wall openings), and -1 gives -2 (they may come at the end of Rest).
        ExMark = static_cast<int16_t>(R16() - 1);
        nOptB = R16();
        if (V >= 50) Drop(5 * 2);
    } else {
        DesignOptA[kDesHColumnRecords] = DesignOptA[kDesTubeColumnRecords] = DesignOptA[kDesPanelRecords] = 0;
        BlockMark = W18Mark = W19Mark = 0;
        ExMark = 0;
        nOptB = 0;
    }
    Need(wallList3 >= 0 && wallList3 <= kMaxWallOpen, "wall openings");
    nWallList3 = wallList3;

    if (DesignOptA[kDesPanelRecords] > 0) Carry(17, qint64(nW4Num) * 16);
    if (BlockMark == 1) {
        Drop(324 * 2);
    } else if (BlockMark != -1) {
        const int32_t s = R32();
        Need(F.Failed() || s >= 0, "old block");
        if (!F.Failed()) Drop((qint64(s) / 2) * 2);
    }
    if (W18Mark > 0) {
        // The mark is the state plus one, so 1 selects the plain block and 2 the block preceded by
        // option words. With nF = 5 they take 6 * 13 * 4 = 312 and (10 + 6 * 16) * 4 = 424 bytes.
        WindOpt[kWindOptDone] = static_cast<int16_t>(W18Mark - 1);
        if (WindOpt[kWindOptDone] == 0) {
            Carry(18, qint64(nF + 1) * 13 * 4);
        } else {
            F.ReadInt16s(WindOpt);
            Carry(18, (10 + qint64(nF + 1) * 16) * 4);
        }
    }
    // Set only now, because the whole of WindOpt may just have been filled from the file.
    WindOpt[kWindOptReplace] = 0;
    // Entries 0 through nW2Num are stored, 8 bytes each: nW2Num = 40 gives 328 bytes.
    if (W19Mark > 0) Carry(19, (qint64(nW2Num) + 1) * 8);
    NeedBytes(qint64(nWallList3) * 50, "wall openings");
    for (int i = 1; i <= nWallList3; ++i) {
        F.ReadInt16s(WallList3[i]);
        // Each word is scaled to the current unit: 90 becomes 900.
        for (int16_t& x : WallList3[i]) x = static_cast<int16_t>(x * 10);
    }
    if (ExMark >= 0)
        for (int n = 61; n <= 65; ++n) Sized(n);
    if (GlobalOpt[kOptSeismicForce] == 2)
        for (int f = 0; f <= nF; ++f) {
            KaiLoad2[2 * f] = R32();
            KaiLoad2[2 * f + 1] = R32();
        }
    if (V >= 50) {
        F.ReadInt16s(SnowOpt);
        if (SnowOpt[kSnowCaseDone] > 0)
            for (int n = 30; n <= 36; ++n) Sized(n);
        // Version 50 stores 6 words, later ones 9, so word 6 is scaled only where it was read.
        const int words = V == 50 ? 6 : 9;
        F.ReadInt16s(std::span<int16_t>(BetaOpt.data(), words));
        // Older widths in cm.
        for (int w : {5, 6})
            if (w < words) BetaOpt[w] = static_cast<int16_t>(BetaOpt[w] * 10);
        if (BetaOpt[kBetaCaseDone] > 0)
            for (int n = 40; n <= 42; ++n) Sized(n);
    }
    for (auto& row : KaiJikuFlag) row.fill(0);
    if (nOptB > 0)
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y) KaiJikuFlag[x][y] = F.ReadByte();
    for (int d = 0; d < 2; ++d) {
        F.ReadInt32s(std::span<int32_t>(RouteJudge[d].data(), 13));
        for (int i = 0; i < 13; ++i) F.ReadInt16s(std::span<int16_t>(RouteJudge2[d][i].data(), 4));
    }
    Drop(V >= 50 ? 60 : 55);
    strProjectName = F.ReadText(31);
    R32();
    // The drawing scales as the print settings dialog allows them.
    PrnScale1 = kv::ClampPrintScale(F.ReadSingle());
    PrnScale2 = kv::ClampPrintScale(F.ReadSingle());
    R32();
    if (F.ReadByte() != 0) {
        // The old names are skipped at 31 bytes each: 4 names are 124 bytes. After a failed read
        // the count means nothing and is not judged.
        const int32_t names = R32();
        Need(F.Failed() || names >= 0, "old name list");
        if (!F.Failed()) Drop(qint64(names) * 31);
    }
    bOldNameList = 1;
    nCurveScale = R16();
    bAllDir = R16() != 0;
    R16();
    R16();
    // Every entry gets its defaults first, so those the file does not fill stay usable.
    for (HiBarMat& h : HiBarMatList) {
        h.Name.clear();
        h.Data.fill(0);
        h.Data[4] = 1;
        h.Data[5] = 120;
    }
    nHiBarMat = 0;
    if (R16() == -1) {
        for (int i = 0; i < 2; ++i) {
            HiBarMatList[i].Name = F.ReadText(8);
            F.ReadInt32s(HiBarMatList[i].Data);
        }
        // The count is raised only when both entries were read without an error.
        if (!F.Failed()) nHiBarMat = 2;
    }
    const int16_t stamps = R16();
    // 1 means the end stamp alone, 2 the end stamp followed by the start stamp.
    if (stamps >= 1) {
        nCalcEndDate = R32();
        nCalcEndTime = R32();
    }
    if (stamps == 2) {
        nCalcStartDate = R32();
        nCalcStartTime = R32();
    }
    bMergeMsg = R16() != 0;
    R16();
    const int16_t messages = R16();
    Need(messages >= 0 && messages <= MaxCheckMessages, "messages");
    NeedBytes(qint64(messages) * 10, "messages");
    for (int i = 1; i <= messages; ++i) {
        MsgEntry& m = MsgList[i];
        m.Code = R16();
        m.Dir = R16();
        m.Frame = R16();
        m.Floor = R16();
        m.Axis = R16();
    }
    // After a short read the entries may be incomplete, so none are counted.
    nMsg = F.Failed() ? int16_t(0) : messages;
    if (ExMark == -2) {
        const int16_t late = R16();
        if (!F.Failed() && late >= 0)
            for (int n = 61; n <= 65; ++n) Sized(n);
    }
}

} // namespace

bool ReadDataFileV35() {
    // FileVar1 must already stand just after the version word.
    return TReader35(FileVar1).Run();
}

void InstallVer35Reader() {
    DataFileHooks().ReadDataFileVer35 = ReadDataFileV35;
}

void ClearSixFlags() {
    bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltEx = bRsltRep = false;
}

} // namespace kv6
