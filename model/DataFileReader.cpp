// Reader of the building data file: every layout from Ver.4.0 on, with the
// conversion of older layouts; Ver.3.5 files go to a reader of their own.
//
// The whole file is in memory while it is read (the source file is never
// written).  Every count is checked against its table and every stored work
// file against the bytes left in the file before anything is taken over, so
// a damaged file is refused and never read past a table's end.
#include "common/PrintRanges.h"
#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/DataFileV35.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/FrameNumbering.h"
#include "model/ResetModel.h"
#include "model/ResultReaders.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Scramble.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace kv6 {

namespace {

using kv::TBinaryFile;
using kv::TCheckGuard;

// A count or size that does not fit its table or the file: the file is
// refused.
struct ERefuse {
    // Holds the source line of the failed Need call for the trace output; it stays 0 when the
    // refusal is thrown directly.
    int Line = 0;
};

// The steps that end every successful read, also one that lost results.
void ClosingSteps() {
    // Ends the progress display, rebuilds the axis and frame data from the model just read, and
    // returns nKaiFileVer to the current floor layout. Code that still needs the file's own
    // version afterwards must use a saved copy, as FixUps does.
    ReportDataFileProgress(-1);
    RebuildAxisPos();
    NumberFrames();
    ClearSlabList();
    nKaiFileVer = kFloorLayoutVersion;
}

// strWorkBase is a folder path followed by a file-name prefix. This function and WorkBaseName
// split it into the two parts that the work folder calls take.
QString WorkFolderOf() {
    return QFileInfo(strWorkBase).absolutePath();
}
QString WorkBaseName() {
    return QFileInfo(strWorkBase).fileName();
}

// Whether the last read reset the model (and cleared the work folder).
bool gReadResetModel = false;

// An empty building in the model and the work folder, after a file refused
// once its reading had begun.
void ResetToEmpty() {
    ResetModel(0);
    nKaiFileVer = kFloorLayoutVersion;
    // Without a work base there is no folder to clear or to write to, so only the model is reset.
    // Floor 0 is saved after the clearing, which leaves its file in place.
    if (!strWorkBase.isEmpty()) {
        kv::ClearWorkFolder(WorkFolderOf(), WorkBaseName());
        try {
            SaveFloorFile(0);
        } catch (const kv::EInOutError&) {
            // The work folder is unusable; the caller's next floor write reports it.
        }
    }
}

// Reads one document front to back. The section methods must run in the order Body calls them,
// since each begins where the one before stopped, and marks read early decide what later sections
// hold. Input comes through FileVar1 and the recreated work files go out through FileVar2.
class TReader {
public:
    TReader(const QString& fileName, const QString& shownName)
        : FFileName(fileName), FShownName(shownName.isEmpty() ? fileName : shownName) {}
    bool Run();

private:
    bool Body();
    bool Refuse();
    bool PartLost(int code);

#if defined(__cpp_lib_source_location)
    // The default argument is evaluated where Need is called, so the line recorded is that of the
    // failed check and not of this method.
    void Need(bool ok, std::source_location at = std::source_location::current()) {
        if (!ok) throw ERefuse{static_cast<int>(at.line())};
    }
#else
    // Standard libraries without source_location: the compilers' builtin.
    void Need(bool ok, int line = __builtin_LINE()) {
        if (!ok) throw ERefuse{line};
    }
#endif
    qint64 Remaining() const { return F.Size() - F.Position(); }
    // count bytes must still be in the file (nothing to test after a failure:
    // later reads do nothing).
    void NeedBytes(qint64 count) {
        Need(count >= 0);
        if (!F.Failed()) Need(count <= Remaining());
    }
    int16_t R16() { return F.ReadInt16(); }
    int32_t R32() { return F.ReadInt32(); }
    // Moves past stored bytes that the model does not take, after checking that the file still
    // holds them.
    void Drop(qint64 count) {
        NeedBytes(count);
        F.ReadBytes(count);
    }
    // The product is formed in 64 bits, so a huge count cannot wrap to a small one. A count of -1
    // with width 11 gives -11 and is refused by NeedBytes.
    void ReadNames(QStringList& names, int width) {
        names.clear();
        const int32_t count = R32();
        NeedBytes(qint64(count) * width);
        for (int32_t i = 0; i < count; ++i) names << F.ReadText(width);
    }

    void CreateWork(int n, const QByteArray& bytes);
    bool Sized(int n);
    int32_t Records(int n, int k, bool keep);
    void Fixed(int n, qint64 bytes);

    void Header();
    void Building();
    bool Floors();
    void Lists();
    bool StageSlots();
    void OptionWords();
    void WindAndGirderLoads();
    bool UltimateInput();
    void SnowAndMat();
    void MoreLists();
    void PrintSettings();
    void Tail();
    bool FixUps();

    QString FFileName;
    QString FShownName;
    // This is a reference to the global file, not a file of its own, so the Ver.3.5 hook carries
    // on at the position where Body left it.
    TBinaryFile& F = FileVar1;
    TDataFileGates G;
    int nX = 0, nY = 0, nF = 0;
    // These marks are read in OptionWords and used by later sections, some of them only in Tail
    // and FixUps.
    int16_t W18Mark = 0, W19Mark = 0, FormatMark = 0, WindEntries = 0, ExMark = -1;
    int32_t CommentMark = 0;
};

// Single exit for a refused file. It drops the open input, clears the error state, tells the user
// and returns false. The model is emptied only when the reading had already reset it.
bool TReader::Refuse() {
    if (F.IsOpen()) F.Cancel();
    F.ResetIOResult();
    ReportDataFileProgress(-1);
    kv::ShowError(kMsgReadError);
    // Refused before its reading began (too short for a version word, or
    // one of the work base's own files): the model was not touched.
    if (gReadResetModel) ResetToEmpty();
    nKaiFileVer = kFloorLayoutVersion;
    return false;
}

// Ends the read early but keeps the model: the building, floors and lists were taken over before
// the stage slots. The six result flags are cleared, because the stored results can no longer be
// matched to the model. Code -1 comes from the stage slots and -2 from the ultimate input; FixUps
// issues -3 itself.
bool TReader::PartLost(int code) {
    if (F.IsOpen()) F.Cancel();
    F.ResetIOResult();
    kv::ShowWarning(kMsgPartLost + QStringLiteral("(%1)").arg(code));
    ClearSixFlags();
    ClosingSteps();
    return true;
}

// Writes one work file completely and closes it. The output guard raises on errors even while the
// input only remembers its own, so a failed write ends in Run as a refusal. Close is tested as
// well, since buffered data may fail only there.
void TReader::CreateWork(int n, const QByteArray& bytes) {
    TBinaryFile& out = FileVar2;
    TCheckGuard guard(out, kv::TIOCheck::Raise);
    out.Create(WorkFileName(n));
    out.WriteBytes(bytes);
    if (!out.Close()) throw kv::EInOutError(kv::ioWriteError, out.IOErrorText(), WorkFileName(n));
}

// Reads a slot stored as a 32-bit byte count followed by the data. A count of 0 means the slot is
// empty and no work file is made. The result is true only when the work file was written, which is
// what callers use to set the result flags.
bool TReader::Sized(int n) {
    const int32_t s = R32();
    if (F.Failed() || s == 0) return false;
    Need(s > 0);
    // Rounds an odd size down to whole 16-bit words: 7 becomes 6.
    const qint64 bytes = (qint64(s) / 2) * 2;
    NeedBytes(bytes);
    const QByteArray data = F.ReadBytes(bytes);
    if (F.Failed()) return false;
    CreateWork(n, data);
    return true;
}

// Reads a slot stored as a record count followed by records of k bytes, so 3 records of 80 take
// 240 bytes. With keep false the records are read past and an empty work file is created, yet the
// count is still returned.
int32_t TReader::Records(int n, int k, bool keep) {
    const int32_t c = R32();
    if (F.Failed() || c == 0) return 0;
    Need(c > 0);
    NeedBytes(qint64(c) * k);
    const QByteArray data = F.ReadBytes(qint64(c) * k);
    if (F.Failed()) return 0;
    CreateWork(n, keep ? data : QByteArray());
    return c;
}

// Reads a slot that has no size of its own in the file. The caller works out the length from
// counts read earlier, so a wrong count would shift everything after it.
void TReader::Fixed(int n, qint64 bytes) {
    NeedBytes(bytes);
    const QByteArray data = F.ReadBytes(bytes);
    if (!F.Failed()) CreateWork(n, data);
}

// Prepares the two global files, runs Body and turns both kinds of failure into Refuse, so neither
// exception reaches the caller of ReadDataFile.
bool TReader::Run() {
    TCheckGuard readGuard(FileVar1, kv::TIOCheck::Raise);
    TCheckGuard writeGuard(FileVar2, kv::TIOCheck::Raise);
    // A file left open by an earlier operation is cancelled, and old error states are cleared, so
    // that they are not taken for errors of this read.
    if (FileVar1.IsOpen()) FileVar1.Cancel();
    if (FileVar2.IsOpen()) FileVar2.Cancel();
    FileVar1.ResetIOResult();
    FileVar2.ResetIOResult();
    try {
        return Body();
    } catch (const ERefuse& e) {
        if (qEnvironmentVariableIsSet("KV_DATAFILE_TRACE")) qWarning("data file refused at line %d", e.Line);
        return Refuse();
    } catch (const kv::EInOutError& e) {
        if (qEnvironmentVariableIsSet("KV_DATAFILE_TRACE"))
            qWarning("data file refused: %s %s", qPrintable(e.Message()), qPrintable(e.FileName()));
        return Refuse();
    }
}

// Settles whether the file is accepted before it touches the model, then runs the sections in file
// order. Up to the stage slots an input error refuses the whole file; after them it costs only
// part of the data.
bool TReader::Body() {
    F.OpenRead(FFileName);
    const int16_t w = R16();
    // Not a building: nothing of the model or the work folder changes.
    if (w < kDataFileOldest || w > kDataFileVersion) {
        F.Close();
        // The refusal names the file: the open may have come from the recent
        // files or the command line, not from a file the user just chose.
        kv::ShowWarning(kMsgIncompatible + QLatin1Char('\n') + QDir::toNativeSeparators(FShownName));
        nKaiFileVer = kFloorLayoutVersion;
        return false;
    }
    // A document kept among the work base's own files would be deleted when
    // the work folder is cleared (by every reader, the Ver.3.5 one
    // included); it is refused instead.
    const QFileInfo source(FFileName);
    if (!strWorkBase.isEmpty() && QFileInfo(source.absolutePath()) == QFileInfo(WorkFolderOf()) &&
        kv::IsWorkBaseFile(source.fileName(), WorkBaseName()))
        throw ERefuse{};

    if (w <= kDataFileVer35Last) {
        kv::ShowWarning(kMsgVer35);
        // The Ver.3.5 sub-version counts from 14300, so word 14310 gives 10.
        nKaiFileVer = static_cast<int16_t>(w - kDataFileOldest);
        if (!DataFileHooks().ReadDataFileVer35) {
            F.Close();
            kv::ShowWarning(kMsgVer35Unsupported);
            nKaiFileVer = kFloorLayoutVersion;
            return false;
        }
        // The Ver.3.5 reader resets the model and clears the work folder.
        gReadResetModel = true;
        const bool ok = DataFileHooks().ReadDataFileVer35();
        if (F.IsOpen()) F.Close();
        F.ResetIOResult();
        // Results are not carried over from Ver.3.5: the flags are cleared whatever the hook set,
        // and a few options get fixed values.
        ClearSixFlags();
        GlobalOpt[kOptWallModel] = GlobalOpt[kOptCleared] = 0;
        MatOpt[kMatWallOpeningR3] = 1;
        nKaiFileVer = kFloorLayoutVersion;
        ReportDataFileProgress(-1);
        if (!ok) ResetToEmpty();
        return ok;
    }
    // Words above 14520 belong to the current family and are converted without a notice.
    if (w <= kDataFileVer40Last)
        kv::ShowWarning(kMsgVer40);
    else if (w <= kDataFileVer51Last)
        kv::ShowWarning(kMsgVer51);

    G = DataFileGates(w);
    // While the file is being read, nKaiFileVer holds the file's own sub-version, such as 115 for
    // word 14515. ClosingSteps, Refuse and the end of FixUps set it back.
    nKaiFileVer = static_cast<int16_t>(G.V);
    // Set before ResetModel, so a refusal from here on also empties the model.
    gReadResetModel = true;
    ResetModel(0);
    ReportDataFileProgress(0);
    ReportDataFileStatus(kStatusReading);

    Header();
    ReportDataFileProgress(10);
    Building();
    ReportDataFileProgress(20);
    if (!Floors()) return Refuse();
    ReportDataFileProgress(40);
    Lists();
    ReportDataFileProgress(60);
    // The flags start cleared, and the slots below set them again one by one as their work files
    // are recreated.
    ClearSixFlags();

    // From the stage slots on, an input/output error is remembered and
    // tested at two points; what follows it reads nothing.
    F.SetCheck(kv::TIOCheck::Remember);
    if (!StageSlots()) return PartLost(-1);
    ReportDataFileProgress(100);
    OptionWords();
    WindAndGirderLoads();
    if (!UltimateInput()) return PartLost(-2);
    SnowAndMat();
    MoreLists();
    PrintSettings();
    Tail();
    return FixUps();
}

void TReader::Header() {
    R32();
    R16();
    if (G.ProgVer) R16();
    if (G.Capacities) {
        const int32_t nBeam = R32();
        const int32_t nCol = R32();
        // Both capacities are checked before anything is enlarged. The tables only ever grow here,
        // and they must do so before Floors fills them.
        Need(nBeam >= 0 && nCol >= 0 && nBeam <= kMaxMemberCapacity && nCol <= kMaxMemberCapacity);
        if (nBeam > nMaxBeam || nCol > nMaxCol) Need(GrowCapacity(nBeam, nCol) == kGrowOk);
    }
    // The folder is cleared before Floors writes the first floor file; later it would delete files
    // just recreated.
    if (!strWorkBase.isEmpty()) kv::ClearWorkFolder(WorkFolderOf(), WorkBaseName());
}

// Reads the grid, axis names, global and material options and the floor values, and puts defaults
// where older layouts stored zero.
void TReader::Building() {
    F.ReadInt32s(JikuKaiNum);
    nX = JikuKaiNum[0];
    nY = JikuKaiNum[1];
    nF = JikuKaiNum[2];
    // The three numbers are highest indexes, not counts: nX = 3 means axes 0 to 3. They must
    // therefore stay below the table sizes, and the later loops rely on this check.
    Need(nX >= 1 && nX < kMaxAxis && nY >= 1 && nY < kMaxAxis && nF >= 0 && nF < kMaxFloor);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) {
            SpanLen[r][i] = F.ReadSingle();
            Need(IsBuildingLength(SpanLen[r][i]));
        }
    // The three directions share one name list with 51 places each, so entry 3 of direction 1 is
    // at index 54.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) JikuKaiName[51 * r + i] = F.ReadText(5);
    // Older layouts hold 29 words; the remaining ones keep the values from ResetModel.
    F.ReadInt16s(std::span<int16_t>(GlobalOpt.data(), G.GlobalOptWords));
    // A zero here stands for a value that was not stored, so it is replaced by 1200, and a missing
    // Y value takes the X value.
    if (GlobalOpt[kOptCarried] == 0) GlobalOpt[kOptCarried] = 1200;
    if (GlobalOpt[kOptC0Y] == 0) GlobalOpt[kOptC0Y] = GlobalOpt[kOptC0X];
    GlobalOpt[kOptCleared] = 0;
    GlobalOpt[kOptTensionBrace] = 0;
    // Before 108 the route numbers above 1 were one lower: 2 becomes 3 and 3 becomes 4, while 0
    // and 1 stay.
    if (G.V < 108)
        for (int d : {kOptRouteX, kOptRouteY})
            if (GlobalOpt[d] > 1) ++GlobalOpt[d];
    for (int f = 0; f <= nF; ++f) {
        KaiKind[f][0] = F.ReadByte();
        KaiKind[f][1] = F.ReadByte();
    }
    for (int f = 0; f <= nF; ++f) F.ReadInt16s(KaiLoad[f]);
    // These values are needed to keep the file position; Floors replaces each one from its floor
    // header.
    for (int f = 0; f <= nF; ++f) KaiLevel[f] = F.ReadSingle();
    F.ReadInt16s(std::span<int16_t>(MatOpt.data(), G.MatOptWords));
    if (MatOpt[kMatDeflectionFactor] == 0) MatOpt[kMatDeflectionFactor] = 8;
    // These options get fixed values whatever the file holds.
    MatOpt[kMatWebBeamFixed] = 100;
    MatOpt[kMatWebColumnFixed] = 100;
    MatOpt[kMatWallOpeningR3] = 1;
    if (MatOpt[kMatSlabBarDepth] == 0) MatOpt[kMatSlabBarDepth] = 40;
    SetRouteDefaults(-1);
}

// Passes each floor through the current-floor tables: read, convert, save. Afterwards those tables
// still hold the last floor.
bool TReader::Floors() {
    for (int n = 0; n <= nF; ++n) {
        if (!ReadFloorData(G.LongNames ? 1 : 0)) return false;
        // The references must be converted before SaveFloorFile, or the floor file would keep list
        // positions in place of load numbers.
        if (G.Word < kDataFileUserNumWord) ConvertUserNum();
        SaveFloorFile(n);
        // KaiBasic still belongs to the floor just read, so its header words must be copied before
        // the next pass overwrites them.
        KaiLevel[n] = static_cast<float>(KaiBasic[kFloorBeamDepth]);
        KaiLevel2[n] = static_cast<float>(KaiBasic[kFloorSlabThick]) / 10.0f;
    }
    return true;
}

void TReader::Lists() {
    nSubBeamList = R16();
    // The value is the highest index, so -1 is an empty list and the loop does not run.
    Need(nSubBeamList >= -1 && nSubBeamList < kListCount);
    for (int i = 0; i <= nSubBeamList; ++i) {
        F.ReadInt16s(std::span<int16_t>(SubBeamList[i].data(), G.SubBeamWords));
        // Entries of the ten-word layout get fixed values in words 8 and 9, replacing what was
        // read.
        if (G.SubBeamWords < 20) {
            SubBeamList[i][8] = 4;
            SubBeamList[i][9] = 0;
        }
    }
    ReadNames(SubBeamName, 11);
    nSlabList = R16();
    Need(nSlabList >= -1 && nSlabList < kListCount);
    for (int i = 0; i <= nSlabList; ++i) {
        ReadSlabListEntry(F, SlabList[i], G.SlabThick);
    }
    ReadNames(SlabName, 11);
    // The counts are stored in the order W4, W3, W2. They later give the sizes of slots 17 and 19,
    // which carry none themselves.
    nW4Num = R32();
    nW3Num = R32();
    nW2Num = R32();
    Need(nW4Num >= 0 && nW3Num >= 0 && nW2Num >= 0);
}

// Recreates work files 1 to 16 and sets the result flag of each group whose data is present. It
// returns false only for a failure in the first four slots.
bool TReader::StageSlots() {
    if (Records(1, 80, true) > 0) bRsltPre = true;
    // Before 125 the records of slots 2 to 4 were shorter, so they are read past by their old size
    // and not kept.
    const bool keep = G.V >= 125;
    Records(2, G.W2Bytes, keep);
    Records(3, G.W3Bytes, keep);
    if (Records(4, G.W4Bytes, keep) > 0) bRsltCalc = true;
    // First of the two tests for a remembered error. A failure in slots 5 to 16 gets past it and
    // is found in FixUps.
    if (F.Failed()) return false;
    Sized(5);
    Sized(6);
    for (int n = 7; n <= 10; ++n)
        if (Sized(n)) bRsltStr = true;
    for (int n = 11; n <= 16; ++n)
        if (Sized(n)) bRsltMat = true;
    return true;
}

// Reads the wall names and then a run of 16-bit words in fixed order. Many of them are counts that
// size later sections, so they are checked here, before a loop uses them.
void TReader::OptionWords() {
    ReadNames(WallName, G.LongNames ? 11 : 5);
    nZWall = R16();
    nJudgeStat = R16();
    nCalcOpt = R16();
    nOptA = R16();
    for (int i = 0; i <= 7; ++i) DesignOptA[i] = R16();
    DesignOptA[kDesHColumnRecords] = R16();
    DesignOptA[kDesTubeColumnRecords] = R16();
    DesignOptA[kDesPanelRecords] = R16();
    DesignOptA[kDesBraces] = R16();
    R16(); // word 17
    W18Mark = R16();
    W19Mark = R16();
    nWallList3 = R16();
    int16_t word21 = R16();
    nOptB = R16();
    Need(nWallList3 >= 0 && nWallList3 <= kMaxWallOpen);
    // In files before Ver.5.1, word 21 says where the ultimate-capacity files are. Value 0 gives
    // -1, none; 1 gives 0, stored in UltimateInput; -1 gives -2, which makes Tail read a second
    // mark.
    ExMark = G.NewGen ? int16_t(-1) : static_cast<int16_t>(word21 - 1);

    nWallList1 = R16();
    nWallList2 = R16();
    DesignOptA[kDesRCWalls] = R16();
    DesignOptA[kDesRCWallRecords] = R16();
    nBraceList = R16();
    DesignOptA[kDesBraceRecords] = R16();
    nMaxBeamData1 = R16();
    bHasProfile = R16() != 0 ? 1 : 0;
    DesignOptA[kDesJointRecords] = R16();
    Need(nWallList1 >= 0 && nWallList1 <= 10 && nWallList2 >= 0 && nWallList2 <= 20 && nBraceList >= 0 &&
         nBraceList <= 20);

    // Cleared first, because older layouts lack these words and the later sections test them in
    // any case.
    WindEntries = 0;
    DesignOptA[kDesWindCase] = 0;
    nFootA = nFootB = nBeamGroup = 0;
    FormatMark = 0;
    if (G.Options7) {
        for (int i = 17; i <= 22; ++i) DesignOptA[i] = R16();
        WindEntries = R16();
        DesignOptA[kDesWindCase] = R16();
    } else {
        for (int i = 17; i <= 22; ++i) DesignOptA[i] = 0;
    }
    if (G.Options114) {
        nFootA = R16();
        nFootB = R16();
        nBeamGroup = R16();
        FormatMark = R16();
        Need(nFootA >= 0 && nFootA <= 30 && nFootB >= 0 && nFootB <= 30);
        // The words after the first 105 are stored apart from them: 15 from sub-version 120 on, 3
        // before that.
        F.ReadInt16s(std::span<int16_t>(MatOpt.data() + 105, G.MatOptTailWords));
        // Lower values are raised to the minimum, so a stored zero becomes 70 or 35.
        if (MatOpt[kMatSnowLong] < 70) MatOpt[kMatSnowLong] = 70;
        if (MatOpt[kMatSnowShort] < 35) MatOpt[kMatSnowShort] = 35;
        nW79Num = R16();
        nW80Num = R16();
        nW81Num = R16();
    }
    if (G.Options125) {
        nBraceMemb = R16();
        // A stored zero together with the old snow option moves the settings to 100 and 50 and
        // switches that option off. The failure test keeps a value left by a failed read from
        // counting as a stored zero.
        if (R16() == 0 && GlobalOpt[kOptOldSnow] > 0 && !F.Failed()) {
            MatOpt[kMatSnowLong] = 100;
            MatOpt[kMatSnowShort] = 50;
            GlobalOpt[kOptOldSnow] = 0;
        }
        bAllBasement = R16();
        R16();
        R16();
    }
    if (G.Options7) {
        // These slots must come before the W66 test below, because for older files that test
        // depends on bRsltMat.
        for (int n = 50; n <= 52; ++n)
            if (Sized(n)) bRsltMat = true;
        if (G.SummarySlots) {
            for (int n = 55; n <= 58; ++n) Sized(n);
            // The current writer stores W66 exactly when it writes its count
            // above 0; older writers only with stored section results.
            const bool w66 = G.V >= 202 ? DesignOptA[kDesJointRecords] > 0
                                        : (bRsltMat && DesignOptA[kDesJointRecords] > 0);
            if (w66) Sized(66);
        }
    }
}

void TReader::WindAndGirderLoads() {
    // One 16-byte entry for each W4 record counted in Lists.
    if (DesignOptA[kDesPanelRecords] > 0) Fixed(17, qint64(nW4Num) * 16);
    if (W18Mark > 0) {
        // Mark 1 has 13 four-byte values per floor, so nF = 2 gives 3 * 13 * 4 = 156 bytes. The
        // other layout stores WindOpt first, then 10 values and 16 per floor: (10 + 48) * 4 = 232
        // bytes.
        if (W18Mark == 1) {
            Fixed(18, qint64(nF + 1) * 13 * 4);
        } else {
            F.ReadInt16s(WindOpt);
            Fixed(18, (10 + qint64(nF + 1) * 16) * 4);
        }
    }
    WindOpt[kWindOptReplace] = 0;
    // This slot has one record more than nW2Num, each 50 bytes long.
    if (W19Mark > 0) Fixed(19, (qint64(nW2Num) + 1) * 50);
    NeedBytes(qint64(nWallList3) * 50);
    for (int i = 1; i <= nWallList3; ++i) F.ReadInt16s(WallList3[i]);
}

// Reads the ultimate-capacity input of the newer files and the work files that go with it. It
// returns false only for a column-base count outside 0 to 20.
bool TReader::UltimateInput() {
    if (G.ExInput) {
        F.ReadInt16s(AddCond);
        // These options get fixed values over those in the file, the same ones ReadExWork sets for
        // older data.
        for (int w : {kAddSideBars, kAddCompressionBreak, kAddLongShear, kAddTransformed}) AddCond[w] = 1;
        AddCond[kAddBoxMN] = 0;
        AddCond[kAddCleared] = 0;
        for (int t = 0; t < 10; ++t)
            for (int f = 0; f <= nF; ++f) F.ReadInt32s(AddCond2[t][f]);
        // The X frames come first and the Y frames follow directly: nX = 3 and nY = 2 give 4 + 3 =
        // 7 words.
        for (int i = 0; i < (nX + 1) + (nY + 1); ++i) ExFrameSel[i] = R16();
        nBaseList = R32();
        // Unlike other counts, a bad one here does not refuse the file. The list is emptied and
        // the tables get starting values, 100 for tables 3, 5, 6, 7 and 8 and 0 for the others, so
        // the building itself is kept.
        if (nBaseList < 0 || nBaseList > 20) {
            nBaseList = 0;
            for (int t = 0; t < 10; ++t) {
                const int32_t value = (t == 3 || t == 5 || t == 6 || t == 7 || t == 8) ? 100 : 0;
                for (auto& floor : AddCond2[t]) floor.fill(value);
            }
            return false;
        }
        if (!G.OldBaseList) {
            for (int i = 1; i <= nBaseList; ++i) {
                BaseSection& b = BaseList[i];
                b.Comment = F.ReadText(31);
                F.ReadInt32s(b.Data);
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 4; ++c) {
                        b.Res1[r][c] = F.ReadSingle();
                        b.Res2[r][c] = F.ReadSingle();
                    }
            }
        } else {
            // The old layout also stores row 0, while the current one starts at row 1. Starting at
            // 1 here would shift every row.
            for (int i = 0; i <= nBaseList; ++i) F.ReadInt32s(BaseListOld[i]);
        }
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y) F.ReadInt32s(SupportCap[x][y]);
    }
    // For older files the slots are recreated so that ReadExWork can take the input from them, but
    // the result flag is not set.
    if (G.NewGen || ExMark >= 0) {
        for (int n = 61; n <= 65; ++n)
            if (Sized(n) && G.NewGen) bRsltEx = true;
        if (G.ExCopySlots) {
            Sized(71);
            Sized(72);
        }
    }
    // The two values per floor are in the file only when this option is 2, and are kept side by
    // side: floor 3 uses entries 6 and 7.
    if (GlobalOpt[kOptSeismicForce] == 2)
        for (int f = 0; f <= nF; ++f) {
            KaiLoad2[2 * f] = R32();
            KaiLoad2[2 * f + 1] = R32();
        }
    return true;
}

void TReader::SnowAndMat() {
    F.ReadInt16s(SnowOpt);
    // The option block just read says whether its result slots follow; BetaOpt below works the
    // same way.
    if (SnowOpt[kSnowCaseDone] > 0) {
        for (int n = 30; n <= 36; ++n) Sized(n);
        if (G.SnowSrcSlots) {
            Sized(53);
            Sized(54);
        }
    }
    F.ReadInt16s(BetaOpt);
    if (BetaOpt[kBetaCaseDone] > 0)
        for (int n = 40; n <= 42; ++n) Sized(n);
    // The flags are cleared first because the file holds them only when nOptB is above 0.
    for (auto& row : KaiJikuFlag) row.fill(0);
    if (nOptB > 0)
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y) KaiJikuFlag[x][y] = F.ReadByte();
}

// Reads the wall, brace and footing lists, whose entries count from 1 up to the numbers checked in
// OptionWords, and then the route judgements and print items.
void TReader::MoreLists() {
    const int words = G.WallListWords;
    const auto wallList = [&](auto& list, int count) {
        for (int i = 1; i <= count; ++i) {
            F.ReadInt16s(std::span<int16_t>(list[i].data(), words));
            // Words 7 and 8 get fixed values for all layouts before 123, also where the nine-word
            // entry already had them.
            if (G.V < 123) {
                list[i][7] = 2;
                list[i][8] = 1;
            }
        }
    };
    wallList(WallList1, nWallList1);
    wallList(WallList2, nWallList2);
    for (int i = 1; i <= nBraceList; ++i) {
        BraceList[i].Comment = F.ReadText(21);
        F.ReadInt32s(BraceList[i].Data);
    }
    for (int i = 1; i <= nFootA; ++i) {
        FootAList[i].Name = F.ReadText(11);
        F.ReadInt32s(FootAList[i].Data);
    }
    for (int i = 1; i <= nFootB; ++i) {
        FootBList[i].Name = F.ReadText(11);
        F.ReadInt32s(FootBList[i].Data);
    }
    for (int d = 0; d < 2; ++d) {
        if (G.RouteJudgeFull) {
            F.ReadInt32s(RouteJudge[d]);
            for (auto& e : RouteJudge2[d]) F.ReadInt16s(e);
        } else {
            // The older layout holds 13 values and 13 rows of 4 words; the remaining elements are
            // left as they were.
            F.ReadInt32s(std::span<int32_t>(RouteJudge[d].data(), 13));
            for (int i = 0; i < 13; ++i) F.ReadInt16s(std::span<int16_t>(RouteJudge2[d][i].data(), 4));
        }
    }
    if (G.PrnItemsRead > 0)
        F.ReadRaw(PrnItems.data(), G.PrnItemsRead);
    else
        Drop(G.PrnItemsDrop);
}

// Reads the project name, print and drawing settings, calculation times and check messages.
// Several blocks begin with a small number that says how much of the block is present.
void TReader::PrintSettings() {
    strProjectName = F.ReadText(31);
    // Says how the comment is stored, though the comment itself comes at the very end of the file:
    // 1 for embedded text, -1 for the name of an outside file.
    CommentMark = R32();
    Need(CommentMark >= -1 && CommentMark <= 1);
    // The drawing scales as the print settings dialog allows them.
    PrnScale1 = kv::ClampPrintScale(F.ReadSingle());
    PrnScale2 = kv::ClampPrintScale(F.ReadSingle());
    R32();
    bOldNameList = F.ReadByte();
    // The old names take 31 bytes each and are skipped; a negative count is refused by Drop.
    if (bOldNameList != 0) {
        const int32_t names = R32();
        Drop(qint64(names) * 31);
    }
    if (!G.NewGen) bOldNameList = 1;
    nCurveScale = R16();
    bAllDir = R16() != 0;
    bPrnStandard = R16() != 0;
    // The groups add up: 1 stores the first block, 2 stores both.
    const int16_t groups = R16();
    Need(groups >= 0 && groups <= 2);
    if (groups > 0) {
        bCurveEx = R32() != 0;
        nCurveScaleEx = R32();
        nExScale1 = R32();
        nExScale2 = R32();
    }
    if (groups == 2) {
        bOldOpt = R32() != 0;
        nOldOpt = R32();
        bStrDir = R32() != 0;
        nLoadX = R32();
        nLoadY = R32();
    }
    for (HiBarMat& h : HiBarMatList) {
        h.Name.clear();
        h.Data.fill(0);
    }
    const int16_t hiBars = R16();
    Need(hiBars >= -1 && hiBars <= static_cast<int>(HiBarMatList.size()));
    // The value -1 also means that two entries follow. With 0 entries nHiBarMat keeps its value.
    const int entries = hiBars == -1 ? 2 : hiBars;
    for (int i = 0; i < entries; ++i) {
        HiBarMatList[i].Name = F.ReadText(8);
        F.ReadInt32s(HiBarMatList[i].Data);
    }
    if (entries > 0 && !F.Failed()) nHiBarMat = static_cast<int16_t>(entries);
    // The end time is stored first, and the start time only with a value of 2.
    const int16_t stamps = R16();
    Need(stamps >= 0 && stamps <= 2);
    if (stamps >= 1) {
        nCalcEndDate = R32();
        nCalcEndTime = R32();
    }
    if (stamps == 2) {
        nCalcStartDate = R32();
        nCalcStartTime = R32();
    }
    bMergeMsg = R16() != 0;
    if (G.MsgDrop25) Drop(25);
    nReCalcMark = R16();
    const int16_t messages = R16();
    // Messages are kept from index 1, so the count is also the index of the last one.
    Need(messages >= 0 && messages <= MaxCheckMessages);
    nMsg = messages;
    for (int i = 1; i <= messages; ++i) {
        MsgEntry& m = MsgList[i];
        m.Code = R16();
        m.Dir = R16();
        m.Frame = R16();
        m.Floor = R16();
        m.Axis = R16();
    }
    // The wind part of the floor loads is stored here, far from the list itself. ReadSlabListEntry
    // has set it to zero, which remains when the file has none.
    if (WindEntries > 0)
        for (int i = 0; i <= nSlabList; ++i) {
            SlabList[i].Wind = F.ReadByte();
            F.ReadInt16s(SlabList[i].WindLoad);
        }
}

// Reads the last slots, whose presence depends on marks from OptionWords and on marks read here,
// and then the comment text.
void TReader::Tail() {
    if (DesignOptA[kDesWindCase] > 0) {
        for (int n = 44; n <= 49; ++n) Sized(n);
        if (G.WindW201) {
            Sized(201);
            Sized(202);
        }
    }
    // The value -2 means the mark was put off to this place. The one read now replaces it, and
    // FixUps uses it to decide on ReadExWork.
    if (!G.NewGen && ExMark == -2) {
        ExMark = R16();
        if (ExMark >= 0)
            for (int n = 61; n <= 65; ++n) Sized(n);
    }
    if (G.NewGen) {
        if (G.W20Slot) Sized(20);
        if (G.CalcCondBlocks) {
            F.ReadInt32s(CalcCond);
            F.ReadInt32s(CalcCond2);
        }
        if (bHasProfile != 0 && G.W59Slot) Sized(59);
    }
    if (!G.Tail111) {
        bRsltEx = false;
    } else {
        nW67Num = R32();
        nW68Num = R32();
        // The three marks are stored together ahead of the slots they control, so they must be
        // read before the first slot.
        const int32_t w69Mark = R32();
        const int32_t w76Mark = R32();
        const int32_t w78Mark = R32();
        Sized(67);
        Sized(68);
        if (w69Mark > 0) {
            Sized(69);
            Sized(70);
        }
        // A mark above 0 means the conditions are stored, and 2 that the results follow as well.
        // Slot 78 uses the same scheme.
        if (w76Mark > 0) F.ReadInt16s(RepCond);
        if (w76Mark == 2 && Sized(76)) {
            bRsltRep = true;
            nModRep = 0;
        }
        if (w78Mark > 0) {
            for (auto& k : KenteiMax) F.ReadInt16s(k);
            F.ReadInt16s(AddCond3);
            for (int f = 0; f <= nF; ++f)
                for (auto& row : AddCond4[f]) F.ReadInt32s(row);
        }
        if (w78Mark == 2 && Sized(78)) {
            bRsltEng = true;
            nModEng = 0;
        }
        if (nW79Num > 0) Sized(79);
        if (nW80Num > 0) Sized(80);
        if (nW81Num > 0) Sized(81);
    }

    nHasComment = 0;
    if (strCommentFile.isEmpty()) strCommentFile = strWorkBase + QStringLiteral("_0.txt");
    if (strCommentSave.isEmpty()) strCommentSave = strWorkBase + QStringLiteral("_2.txt");
    if (CommentMark == 1) {
        const int32_t s = R32();
        NeedBytes(s);
        // An empty text leaves nHasComment at 0 and writes neither file.
        if (s > 0 && !F.Failed()) {
            const QByteArray bytes = F.ReadBytes(s);
            if (!F.Failed()) {
                TBinaryFile& out = FileVar2;
                out.Create(strCommentSave);
                out.WriteBytes(bytes);
                if (!out.Close()) throw kv::EInOutError(kv::ioWriteError, out.IOErrorText(), strCommentSave);
                QString error;
                // The stored bytes are first saved as they are, and the scrambling copy then turns
                // them into the working comment file. The comment counts as present only after
                // both steps succeed.
                if (!kv::CopyFileScrambled(strCommentSave, strCommentFile, &error))
                    throw kv::EInOutError(kv::ioWriteError, error, strCommentFile);
                nHasComment = 1;
            }
        }
    } else if (CommentMark == -1) {
        // Older documents name an outside file as their comment.  A path that
        // a document names is not followed: the comment stays empty and the
        // check list says so.
        F.ReadText(256);
        if (!F.Failed()) AddCheckMessage(kCheckCommentPathDropped, -1, -1, -1, -1);
    }
}

// Applies the corrections that need the whole file, then closes it. Results whose layout or rules
// have changed lose their flag. The order matters: the remembered error is tested before the flags
// are used, and the old column bases are converted last.
bool TReader::FixUps() {
    const int v = G.V;
    if (v < 110) bRsltCalc = false;
    if (v < 113) {
        bRsltEx = false;
        AddCond[kAddSignsX] = AddCond[kAddSignsY] = 0;
        AddCond[kAddOldFile] = 1;
    }
    if (v < 120) bRsltCalc = false;
    // A format mark of 0 means these check options were not stored. The bond checks become 0 when
    // the single-column joint option is 1, and 1 otherwise.
    if (FormatMark == 0) {
        MatOpt[kMatJointCheckX] = MatOpt[kMatJointCheckY] = 0;
        MatOpt[kMatBondCheckX] = MatOpt[kMatBondCheckY] = MatOpt[kMatSingleColumnJoint] == 1 ? 0 : 1;
        MatOpt[kMatUltimateCheck] = 0;
    }
    // The version tests of the later fix-ups read the floor layout version,
    // which a lost part has already set to the current one.
    int vGate = v;
    // Second test for a remembered error. The rest of the method still runs, so the model is
    // completed although the results are dropped.
    if (F.Failed()) {
        ClearSixFlags();
        DesignOptA[kDesHColumnRecords] = DesignOptA[kDesTubeColumnRecords] = DesignOptA[kDesPanelRecords] = 0;
        kv::ShowWarning(kMsgPartLost + QStringLiteral("(-3)"));
        // With the current version in vGate, the tests below that look for older versions do not
        // apply.
        vGate = kFloorLayoutVersion;
        ReportDataFileProgress(-1);
    }
    F.Close();
    F.ResetIOResult();
    if (FormatMark < 2) bRsltCalc = false;
    // The stored W2 and W3 values are converted only when bRsltPre is still set, so a lost part,
    // which clears it, skips this step.
    if (bRsltPre && FormatMark < 3) {
        ConvertW2Unit();
        ConvertW3Unit();
    }
    if (vGate < 200 && DesignOptA[kDesSRCWallRecords] > 0) bRsltMat = false;
    ClosingSteps();
    if (vGate == 2) bRsltCalc = false;
    if (vGate < 2 && GlobalOpt[kOptSlabEffectS] == 2) GlobalOpt[kOptSlabEffectS] = 1;
    // ReadExWork needs the work files recreated from slots 61 to 65 and fills BaseListOld, so it
    // must run before the column-base conversion below.
    if (!G.NewGen && ExMark >= 0) ReadExWork();
    if (vGate < 125) {
        ClearSixFlags();
        nLoadX = nLoadY = 0;
    }
    // The column-base list changed its layout at 122; the conversion is a
    // matter of the layout, so it runs whatever was lost of the results.
    if (G.OldBaseList && nBaseList > 0) {
        kv::ShowWarning(kMsgBaseConverted);
        ConvertBaseSection(false);
    }
    nKaiFileVer = kFloorLayoutVersion;
    return true;
}

} // namespace

void ReadSlabListEntry(kv::TBinaryFile& F, SlabLoad& s, bool withThick) {
    s.Room = F.ReadText(21);
    F.ReadInt16s(s.Mark);
    for (QString& t : s.LoadName) t = F.ReadText(21);
    for (auto& d : s.DeadLoad) F.ReadInt16s(d);
    F.ReadInt16s(s.LiveLoad);
    F.ReadInt16s(s.TotalLoad);
    s.CalcOpt = F.ReadByte() != 0;
    // One byte packs two settings: 23 gives XY = 3 and Snow = 2.
    const uint8_t b = F.ReadByte();
    s.XY = b % 10;
    s.Snow = b / 10;
    s.Wind = 0;
    s.WindLoad.fill(0);
    s.Thick = withThick ? F.ReadInt16() : int16_t(0);
}

bool ReadDataFile(const QString& fileName, const QString& shownName) {
    // Cleared for each read, so a file refused at its version word does not report the reset of an
    // earlier read.
    gReadResetModel = false;
    return TReader(fileName, shownName).Run();
}

bool LastReadResetModel() {
    return gReadResetModel;
}

} // namespace kv6
