// Writer of the building data file in the current layout (version 14602).
#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/Scramble.h"

#include <QFileInfo>
#include <algorithm>

namespace kv6 {

namespace {

using kv::TBinaryFile;
using kv::TCheckGuard;

// A stage's results are valid while its flag is set and no change was
// counted since; any other counter value makes them stale.
bool Valid(bool flag, int32_t counter) {
    return flag && counter == 0;
}

bool Exists(int n) {
    return QFileInfo(WorkFileName(n)).isFile();
}

qint64 WorkSize(int n) {
    const QFileInfo info(WorkFileName(n));
    // A missing file gives -1, so it fails a size test even when the block needs 0 bytes.
    return info.isFile() ? info.size() : -1;
}

// The whole work file n (raises when it cannot be read).
QByteArray ReadWork(int n) {
    // FileVar2 is the document being written, so work files are read through FileVar1.
    TBinaryFile& in = FileVar1;
    in.OpenRead(WorkFileName(n));
    QByteArray bytes = in.Bytes();
    in.Close();
    return bytes;
}

// Which layout is written: the current one or one that an older release reads.
enum class TLayout { Current, V52, V51 };

// Writes one document in a single forward pass, in the order of the calls in Write. The marks set
// in OptionWords, the wind count from Lists and CommentMark from PrintSettings announce blocks
// written later, so a block must be written under the same condition as its mark. Saving also
// changes the model: stale flags and the counts of absent work files are cleared.
class TWriter {
public:
    TWriter(TBinaryFile& f, TLayout layout) : F(f), Layout(layout) {}
    void Write();

private:
    void Header();
    void Building();
    void Floors();
    void Lists();
    void ClearStaleStages();
    void StageSlots();
    void OptionWords();
    void OptionWordsV51();
    void Summaries();
    void WindAndGirderLoads();
    void UltimateInput();
    void SnowAndMat();
    void MoreLists();
    void PrintSettings();
    void Tail();

    // An empty slot is a zero length or count. It is still written, because readers find the slots
    // by their order alone.
    void Empty() { F.WriteInt32(0); }
    // The true byte length is stored but only whole 16-bit words follow: a file of 7 bytes writes
    // 7 and then 6 bytes. A reader has to round in the same way.
    void Sized(int n) {
        const QByteArray bytes = ReadWork(n);
        const auto s = static_cast<int32_t>(bytes.size());
        F.WriteInt32(s);
        F.WriteRaw(bytes.constData(), (s / 2) * 2);
    }
    void SizedIf(int n, bool stored) {
        if (stored && Exists(n))
            Sized(n);
        else
            Empty();
    }
    void Records(int n, int k, bool stored) {
        if (!stored || !Exists(n)) {
            Empty();
            return;
        }
        const QByteArray bytes = ReadWork(n);
        // An incomplete last record is left out: 250 bytes with k = 80 give a count of 3 and 240
        // bytes.
        const auto c = static_cast<int32_t>(bytes.size() / k);
        F.WriteInt32(c);
        F.WriteRaw(bytes.constData(), static_cast<qint64>(c) * k);
    }
    // This block has no length in the document; its size follows from counts stored elsewhere. A
    // short work file therefore raises an error instead of shifting all that comes after, and
    // surplus bytes are ignored.
    void Fixed(int n, qint64 bytes) {
        const QByteArray data = ReadWork(n);
        if (data.size() < bytes)
            throw kv::EInOutError(kv::ioReadError, QStringLiteral("work file shorter than its slot"), WorkFileName(n));
        F.WriteRaw(data.constData(), bytes);
    }

    // Each stage test includes the one before it, so a change counted against the frames also
    // makes the loads, stresses, design and ultimate results count as stale.
    bool FramesOk() const { return Valid(bRsltPre, nModPre); }
    bool LoadsOk() const { return FramesOk() && Valid(bRsltCalc, nModCalc); }
    bool StressOk() const { return LoadsOk() && Valid(bRsltStr, nModStr); }
    bool DesignOk() const { return StressOk() && Valid(bRsltMat, nModMat); }
    bool UltimateOk() const { return DesignOk() && Valid(bRsltEx, nModEx); }

    bool V51() const { return Layout == TLayout::V51; }
    bool Older() const { return Layout != TLayout::Current; }

    TBinaryFile& F;
    TLayout Layout;
    int nX = 0, nY = 0, nF = 0;
    int16_t WindEntries = 0;
    int16_t W18Mark = 0;
    int16_t W19Mark = 0;
    int16_t W66Count = 0;
    bool W17Stored = false;
    int32_t CommentMark = 0;
};

void TWriter::Write() {
    nX = JikuKaiNum[0];
    nY = JikuKaiNum[1];
    nF = JikuKaiNum[2];
    // A count outside its table would write what is not the model; the
    // document is not written at all rather than damaged.
    const auto fits = [](int count, int lo, int hi) { return count >= lo && count <= hi; };
    // Lists kept by last index may be -1 when empty; lists counted from entry 1 start at 0. The
    // test runs before the first byte is written.
    if (!fits(nX, 1, kMaxAxis - 1) || !fits(nY, 1, kMaxAxis - 1) || !fits(nF, 0, kMaxFloor - 1) ||
        !fits(nSubBeamList, -1, kListCount - 1) || !fits(nSlabList, -1, kListCount - 1) ||
        !fits(nWallList1, 0, 10) || !fits(nWallList2, 0, 20) || !fits(nWallList3, 0, 200) ||
        !fits(nBraceList, 0, 20) || !fits(nBaseList, 0, 20) || !fits(nFootA, 0, 30) || !fits(nFootB, 0, 30))
        throw kv::EInOutError(kv::ioWriteError, QStringLiteral("a model count is outside its table"),
                              F.FileName());
    Header();
    ReportDataFileProgress(10);
    Building();
    ReportDataFileProgress(20);
    Floors();
    ReportDataFileProgress(40);
    Lists();
    // The Ver.5.1 layout carries no results, so no flag is touched.
    if (!V51()) ClearStaleStages();
    ReportDataFileProgress(60);
    StageSlots();
    ReportDataFileProgress(100);
    OptionWords();
    Summaries();
    WindAndGirderLoads();
    UltimateInput();
    SnowAndMat();
    MoreLists();
    PrintSettings();
    Tail();
}

void TWriter::Header() {
    F.WriteInt16(Layout == TLayout::V51 ? kDataFileVersionV51
                 : Layout == TLayout::V52 ? kDataFileVersionV52
                                          : kDataFileVersion);
    F.WriteInt32(0);
    // The unit word. The Ver.3.5 reader takes 0 in this place for the older unit system.
    F.WriteInt16(1);
    F.WriteInt16(nProgVer);
    F.WriteInt32(nMaxBeam);
    F.WriteInt32(nMaxCol);
}

void TWriter::Building() {
    F.WriteInt32s(JikuKaiNum);
    // All three numbers are last indexes, so n + 1 spans are written for each direction. The names
    // follow in a second pass over the same ranges.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) F.WriteSingle(SpanLen[r][i]);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) F.WriteText(JikuKaiName[51 * r + i], 5);
    F.WriteInt16s(GlobalOpt);
    for (int f = 0; f <= nF; ++f) {
        F.WriteByte(KaiKind[f][0]);
        F.WriteByte(KaiKind[f][1]);
    }
    for (int f = 0; f <= nF; ++f) F.WriteInt16s(KaiLoad[f]);
    for (int f = 0; f <= nF; ++f) F.WriteSingle(KaiLevel[f]);
    // Only entries 0 to 104; OptionWords writes the later ones.
    F.WriteInt16s(std::span<const int16_t>(MatOpt.data(), 105));
}

void TWriter::Floors() {
    // The floors are not all in memory: each one is loaded from its floor file and written before
    // the next is loaded.
    for (int n = 0; n <= nF; ++n) {
        LoadFloor(n, 1);
        // Older releases read node loads without the two moments.
        WriteFloorData(1, !Older());
    }
}

void WriteNames(TBinaryFile& f, const QStringList& names, int width) {
    // A 32-bit count and then fixed-width texts, the form that ReadNames in the Ver.3.5 reader
    // expects.
    f.WriteInt32(static_cast<int32_t>(names.size()));
    for (const QString& s : names) f.WriteText(s, width);
}

void TWriter::Lists() {
    // The last index, so -1 stands for an empty list and the loop below writes nothing.
    F.WriteInt16(nSubBeamList);
    for (int i = 0; i <= nSubBeamList; ++i) F.WriteInt16s(SubBeamList[i]);
    WriteNames(F, SubBeamName, 11);
    F.WriteInt16(nSlabList);
    WindEntries = 0;
    for (int i = 0; i <= nSlabList; ++i) {
        const SlabLoad& s = SlabList[i];
        F.WriteText(s.Room, 21);
        F.WriteInt16s(s.Mark);
        for (const QString& t : s.LoadName) F.WriteText(t, 21);
        for (const auto& d : s.DeadLoad) F.WriteInt16s(d);
        F.WriteInt16s(s.LiveLoad);
        F.WriteInt16s(s.TotalLoad);
        F.WriteByte(s.CalcOpt ? 1 : 0);
        // Two values share one byte: Snow = 1 and XY = 2 are stored as 12. XY has to stay below 10
        // for a reader to separate them again.
        F.WriteByte(static_cast<uint8_t>(s.Snow * 10 + s.XY));
        F.WriteInt16(s.Thick);
        // Only counted here. The count goes out with the option words, and PrintSettings writes
        // the wind loads when it is above 0.
        if (s.Wind != 0) ++WindEntries;
    }
    WriteNames(F, SlabName, 11);
    F.WriteInt32(nW4Num);
    F.WriteInt32(nW3Num);
    F.WriteInt32(nW2Num);
}

// The results of every stage after the first stale one are stale too.
void TWriter::ClearStaleStages() {
    // The branches look for the first stale stage and clear the flags behind it in the model
    // itself. If the loads are stale, for example, the stress, design and ultimate flags go, while
    // the load flag keeps its value, since Valid already rejects it through its counter.
    if (!Valid(bRsltPre, nModPre)) {
        bRsltCalc = bRsltStr = bRsltMat = bRsltEx = bRsltRep = false;
    } else if (!Valid(bRsltCalc, nModCalc)) {
        bRsltStr = bRsltMat = bRsltEx = bRsltRep = false;
    } else if (!Valid(bRsltStr, nModStr)) {
        // From the stress stage on, bRsltRep is left alone; Tail checks it against its own
        // counter.
        bRsltMat = bRsltEx = false;
    } else if (!Valid(bRsltMat, nModMat)) {
        bRsltEx = false;
    }
}

void TWriter::StageSlots() {
    if (V51()) {
        // The same 16 slots as below: four of records, six for files 5 to 10 and six for files 11
        // to 16.
        for (int i = 0; i < 16; ++i) Empty();
        return;
    }
    Records(1, 80, FramesOk());
    Records(2, kBeamRecordBytes, FramesOk());
    Records(3, kColumnRecordBytes, FramesOk());
    Records(4, kNodeRecordBytes, LoadsOk());
    SizedIf(5, LoadsOk());
    SizedIf(6, LoadsOk());
    SizedIf(7, StressOk());
    SizedIf(8, StressOk() && nZWall != 0);
    SizedIf(9, StressOk());
    SizedIf(10, StressOk());
    // The order matches files 11 to 16: index 2, the RC columns, belongs to file 13. Moving a word
    // would store a file under the wrong condition.
    const int designWord[6] = {kDesRCBeamRecords,      kDesSteelBeamRecords, kDesRCColumnRecords,
                               kDesSteelColumnRecords, kDesRCWallRecords,    kDesBraceRecords};
    for (int i = 0; i < 6; ++i) SizedIf(11 + i, DesignOk() && DesignOptA[designWord[i]] != 0);
}

void TWriter::OptionWords() {
    // The fixed blocks of W17, W18 and W19 are stored only when their files
    // hold what the block needs; otherwise their marks say "not stored", so
    // a document stays savable when a work file went missing.
    W17Stored = DesignOptA[kDesPanelRecords] > 0 && WorkSize(17) >= static_cast<qint64>(nW4Num) * 16;
    // The size depends on the wind state. With nF = 5 it is 6 * 13 * 4 = 312 bytes for state 0,
    // otherwise (10 + 6 * 16) * 4 = 424. WindAndGirderLoads must use the same formulas.
    const qint64 w18Bytes =
        WindOpt[kWindOptDone] == 0 ? qint64(nF + 1) * 13 * 4 : (10 + qint64(nF + 1) * 16) * 4;
    // The state is stored plus one, so that 0 is free to mean "not stored": state 0 gives 1, state
    // 1 gives 2.
    W18Mark = (LoadsOk() && WorkSize(18) >= w18Bytes) ? static_cast<int16_t>(WindOpt[kWindOptDone] + 1) : 0;
    W19Mark =
        (LoadsOk() && DesignOptA[kDesSteelBeams] > 0 && WorkSize(19) >= (qint64(nW2Num) + 1) * 50) ? 1 : 0;
    // Summaries writes file 66 only for a count above 0 and leaves no empty slot for it, so a
    // missing file must give 0 here.
    W66Count =
        (DesignOk() && DesignOptA[kDesJointRecords] > 0 && Exists(66)) ? DesignOptA[kDesJointRecords] : 0;
    WriteNames(F, WallName, 11);
    if (V51()) {
        // The Ver.5.1 layout has no W79-W81; the model's counts stay.
        OptionWordsV51();
        return;
    }
    // These counts double as the marks for files 79 to 81 in Tail. They are set to 0 in the model
    // when the design is stale or the file is gone, so a count above 0 always has its file behind
    // it.
    if (!(DesignOk() && Exists(79))) nW79Num = 0;
    if (!(DesignOk() && Exists(80))) nW80Num = 0;
    if (!(DesignOk() && Exists(81))) nW81Num = 0;
    F.WriteInt16(nZWall);
    F.WriteInt16(nJudgeStat);
    F.WriteInt16(nCalcOpt);
    F.WriteInt16(nOptA);
    for (int i = 0; i <= 7; ++i) F.WriteInt16(DesignOptA[i]);
    F.WriteInt16(DesignOptA[kDesHColumnRecords]);
    F.WriteInt16(DesignOptA[kDesTubeColumnRecords]);
    // The panel count is written only along with its block, because a reader takes a count above 0
    // as a sign that the block follows.
    F.WriteInt16(W17Stored ? DesignOptA[kDesPanelRecords] : 0);
    F.WriteInt16(DesignOptA[kDesBraces]);
    // In the place where the Ver.3.5 reader looks for its old block; -1 means there is none.
    F.WriteInt16(-1);
    F.WriteInt16(W18Mark);
    F.WriteInt16(W19Mark);
    F.WriteInt16(nWallList3);
    F.WriteInt16(0);
    F.WriteInt16(nOptB);
    F.WriteInt16(nWallList1);
    F.WriteInt16(nWallList2);
    F.WriteInt16(DesignOptA[kDesRCWalls]);
    F.WriteInt16(DesignOptA[kDesRCWallRecords]);
    F.WriteInt16(nBraceList);
    F.WriteInt16(DesignOptA[kDesBraceRecords]);
    // Only the low 16 bits fit into the word: 70000 is stored as 4464.
    F.WriteInt16(static_cast<int16_t>(nMaxBeamData1 & 0xFFFF));
    // Tail repeats this test before it writes file 59; the two must stay the same.
    F.WriteInt16((bHasProfile != 0 && Exists(59)) ? 1 : 0);
    F.WriteInt16(W66Count);
    for (int i = 17; i <= 22; ++i) F.WriteInt16(DesignOptA[i]);
    F.WriteInt16(WindEntries);
    F.WriteInt16(DesignOptA[kDesWindCase]);
    F.WriteInt16(nFootA);
    F.WriteInt16(nFootB);
    F.WriteInt16(nBeamGroup);
    F.WriteInt16(3);
    // Entries 105 to 119, which continue the 105 entries written by Building.
    F.WriteInt16s(std::span<const int16_t>(MatOpt.data() + 105, 15));
    F.WriteInt16(nW79Num);
    F.WriteInt16(nW80Num);
    F.WriteInt16(nW81Num);
    F.WriteInt16(nBraceMemb);
    // Older layouts get 0 in this word and the next, so the basement setting is kept only in the
    // current layout.
    F.WriteInt16(Older() ? 0 : 1);
    F.WriteInt16(Older() ? 0 : bAllBasement);
    F.WriteInt16(0);
    F.WriteInt16(0);
}

// The 49 option words of the Ver.5.1 layout: no result marks or counts.
void TWriter::OptionWordsV51() {
    // Withdraws the marks that OptionWords has just worked out. WindAndGirderLoads, Summaries and
    // Tail then leave those blocks out without asking for the layout again.
    W17Stored = false;
    W18Mark = W19Mark = 0;
    W66Count = 0;
    F.WriteInt16(nZWall);
    F.WriteInt16(nJudgeStat);
    F.WriteInt16(nCalcOpt);
    F.WriteInt16(nOptA);
    for (int i = 0; i <= 3; ++i) F.WriteInt16(DesignOptA[i]);
    // The bounds of the zero loops are word positions counted from 1, not indexes: eight words
    // come before this one, so it fills words 9 to 16. The loops from 35 and from 47 work the same
    // way and bring the total to 49.
    for (int i = 9; i <= 16; ++i) F.WriteInt16(0);
    F.WriteInt16(-1);
    F.WriteInt16(0);
    F.WriteInt16(0);
    F.WriteInt16(nWallList3);
    F.WriteInt16(0);
    F.WriteInt16(nOptB);
    F.WriteInt16(nWallList1);
    F.WriteInt16(nWallList2);
    F.WriteInt16(DesignOptA[kDesRCWalls]);
    F.WriteInt16(DesignOptA[kDesRCWallRecords]);
    F.WriteInt16(nBraceList);
    F.WriteInt16(DesignOptA[kDesBraceRecords]);
    F.WriteInt16(static_cast<int16_t>(nMaxBeamData1 & 0xFFFF));
    F.WriteInt16((bHasProfile != 0 && Exists(59)) ? 1 : 0);
    F.WriteInt16(0);
    // These are indexes into DesignOptA again; they land in words 32 to 34.
    for (int i = 17; i <= 19; ++i) F.WriteInt16(DesignOptA[i]);
    for (int i = 35; i <= 37; ++i) F.WriteInt16(0);
    F.WriteInt16(WindEntries);
    F.WriteInt16(0);
    F.WriteInt16(nFootA);
    F.WriteInt16(nFootB);
    F.WriteInt16(nBeamGroup);
    F.WriteInt16(3);
    // Three entries here, against 15 in the later layouts.
    F.WriteInt16s(std::span<const int16_t>(MatOpt.data() + 105, 3));
    for (int i = 47; i <= 49; ++i) F.WriteInt16(0);
}

void TWriter::Summaries() {
    if (DesignOk() && !V51()) {
        // Seven slots: files 50 to 52 and 55 to 58. The other branch writes the same number of
        // empty ones.
        SizedIf(50, DesignOptA[kDesSRCBeamRecords] != 0);
        SizedIf(51, DesignOptA[kDesSRCColumnRecords] != 0);
        SizedIf(52, DesignOptA[kDesSRCWallRecords] != 0);
        for (int n = 55; n <= 58; ++n) SizedIf(n, true);
        if (W66Count > 0) Sized(66);
    } else {
        for (int i = 0; i < 7; ++i) Empty();
    }
}

void TWriter::WindAndGirderLoads() {
    // None of these blocks has a length in front. A reader derives it from nW4Num, nF and nW2Num,
    // so the formulas must match those used for the marks in OptionWords.
    if (W17Stored) Fixed(17, qint64(nW4Num) * 16);
    if (W18Mark > 0) {
        if (WindOpt[kWindOptDone] == 0) {
            Fixed(18, qint64(nF + 1) * 13 * 4);
        } else {
            F.WriteInt16s(WindOpt);
            Fixed(18, (10 + qint64(nF + 1) * 16) * 4);
        }
    }
    if (W19Mark > 0) Fixed(19, (qint64(nW2Num) + 1) * 50);
    for (int i = 1; i <= nWallList3; ++i) F.WriteInt16s(WallList3[i]);
}

void TWriter::UltimateInput() {
    F.WriteInt16s(AddCond);
    for (int t = 0; t < 10; ++t)
        for (int f = 0; f <= nF; ++f) F.WriteInt32s(AddCond2[t][f]);
    // The X frames come first and the Y frames directly after them: nX = 3 and nY = 2 give 4 + 3 =
    // 7 words.
    for (int i = 0; i < (nX + 1) + (nY + 1); ++i) F.WriteInt16(ExFrameSel[i]);
    F.WriteInt32(nBaseList);
    if (V51()) {
        // The older section form is prepared from the current list before BaseListOld is written.
        if (nBaseList > 0) ConvertBaseSection(true);
        // The old form includes entry 0, so one entry is written even when the list is empty. The
        // current form below starts at 1.
        for (int i = 0; i <= nBaseList; ++i) F.WriteInt32s(BaseListOld[i]);
    }
    for (int i = 1; i <= nBaseList && !V51(); ++i) {
        const BaseSection& b = BaseList[i];
        F.WriteText(b.Comment, 31);
        F.WriteInt32s(b.Data);
        // The two result tables are interleaved value by value: 20 pairs, 160 bytes for a section.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) {
                F.WriteSingle(b.Res1[r][c]);
                F.WriteSingle(b.Res2[r][c]);
            }
    }
    for (int x = 0; x <= nX; ++x)
        for (int y = 0; y <= nY; ++y) F.WriteInt32s(SupportCap[x][y]);

    // One direction on this route is enough for the ultimate results to be stored.
    const bool route3 = GlobalOpt[kOptRouteX] == kRoute3 || GlobalOpt[kOptRouteY] == kRoute3;
    if (route3 && UltimateOk() && !V51()) {
        // Seven slots including the empty one for W64, as many as the other branch writes.
        for (int n : {61, 62, 63}) SizedIf(n, true);
        Empty(); // W64 is never stored
        for (int n : {65, 71, 72}) SizedIf(n, true);
    } else {
        for (int i = 0; i < 7; ++i) Empty();
    }
    // There is no mark for this block; the option word written in Building tells a reader that two
    // values per floor follow.
    if (GlobalOpt[kOptSeismicForce] == 2)
        for (int f = 0; f <= nF; ++f) {
            F.WriteInt32(KaiLoad2[2 * f]);
            F.WriteInt32(KaiLoad2[2 * f + 1]);
        }
}

void TWriter::SnowAndMat() {
    // Must come before SnowOpt is written, because this word says whether the nine file slots
    // follow. The change is made in the model's own option.
    if (V51() || !(SnowOpt[kSnowKind] != 0 && LoadsOk() && StressOk())) SnowOpt[kSnowCaseDone] = 0;
    F.WriteInt16s(SnowOpt);
    if (SnowOpt[kSnowCaseDone] > 0) {
        for (int n : {30, 31, 32}) SizedIf(n, true);
        // The stresses are known to be valid here, but the design may be stale. Its six slots are
        // then written empty, so the number of slots stays the same.
        for (int n : {33, 34, 35, 36, 53, 54}) SizedIf(n, DesignOk());
    }
    // The same rule as for snow: the word is settled first, then written, then decides on the
    // three slots.
    if (V51() || !(BetaOpt[kBetaOn] != 0 && LoadsOk() && StressOk())) BetaOpt[kBetaCaseDone] = 0;
    F.WriteInt16s(BetaOpt);
    if (BetaOpt[kBetaCaseDone] > 0)
        for (int n : {40, 41, 42}) SizedIf(n, true);
    // nOptB went out with the option words and announces these (nX + 1) * (nY + 1) bytes.
    if (nOptB > 0)
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y) F.WriteByte(KaiJikuFlag[x][y]);
}

void TWriter::MoreLists() {
    // Ver.5.1 entries hold words 0..8 only.
    const size_t wallWords = V51() ? 9 : WallList1[0].size();
    // The lists in this method are used from entry 1, and their counts were stored with the option
    // words, so no count is repeated here.
    for (int i = 1; i <= nWallList1; ++i) F.WriteInt16s(std::span<const int16_t>(WallList1[i].data(), wallWords));
    for (int i = 1; i <= nWallList2; ++i) F.WriteInt16s(std::span<const int16_t>(WallList2[i].data(), wallWords));
    for (int i = 1; i <= nBraceList; ++i) {
        F.WriteText(BraceList[i].Comment, 21);
        F.WriteInt32s(BraceList[i].Data);
    }
    for (int i = 1; i <= nFootA; ++i) {
        F.WriteText(FootAList[i].Name, 11);
        F.WriteInt32s(FootAList[i].Data);
    }
    for (int i = 1; i <= nFootB; ++i) {
        F.WriteText(FootBList[i].Name, 11);
        F.WriteInt32s(FootBList[i].Data);
    }
    for (int d = 0; d < 2; ++d) {
        F.WriteInt32s(RouteJudge[d]);
        for (const auto& e : RouteJudge2[d]) F.WriteInt16s(e);
    }
    F.WriteRaw(PrnItems.data(), static_cast<qint64>(PrnItems.size()));
    F.WriteText(strProjectName, 31);
}

void TWriter::PrintSettings() {
    // Decided once and kept for Tail, which puts the comment text at the end of the document.
    // Older layouts never carry it.
    CommentMark = (!Older() && nHasComment == 1 && QFileInfo(strCommentFile).isFile()) ? 1 : 0;
    F.WriteInt32(CommentMark);
    F.WriteSingle(PrnScale1);
    F.WriteSingle(PrnScale2);
    F.WriteInt32(0);
    F.WriteByte(bOldNameList);
    // A nonzero byte promises a name count, so a count of 0 has to follow it.
    if (bOldNameList != 0) F.WriteInt32(0);
    F.WriteInt16(static_cast<int16_t>(nCurveScale));
    F.WriteInt16(bAllDir ? 1 : 0);
    F.WriteInt16(bPrnStandard ? 1 : 0);
    F.WriteInt16(2);
    F.WriteInt32(bCurveEx ? 1 : 0);
    F.WriteInt32(nCurveScaleEx);
    F.WriteInt32(nExScale1);
    F.WriteInt32(nExScale2);
    F.WriteInt32(bOldOpt ? 1 : 0);
    F.WriteInt32(nOldOpt);
    F.WriteInt32(bStrDir ? 1 : 0);
    F.WriteInt32(nLoadX);
    F.WriteInt32(nLoadY);

    // The stored count and the number of entries written both come from the limited value, so they
    // agree even if nHiBarMat exceeds the table.
    const int nHiBar = std::clamp<int>(nHiBarMat, 0, static_cast<int>(HiBarMatList.size()));
    F.WriteInt16(static_cast<int16_t>(nHiBar));
    for (int i = 0; i < nHiBar; ++i) {
        F.WriteText(HiBarMatList[i].Name, 8);
        F.WriteInt32s(HiBarMatList[i].Data);
    }

    // Announces both stamps; the end stamp comes before the start stamp.
    F.WriteInt16(2);
    F.WriteInt32(nCalcEndDate);
    F.WriteInt32(nCalcEndTime);
    F.WriteInt32(nCalcStartDate);
    F.WriteInt32(nCalcStartTime);

    // Limited to the message table, whose entries are used from 1.
    const int messages = std::clamp<int>(nMsg, 0, MaxCheckMessages);
    F.WriteInt16(bMergeMsg ? 1 : 0);
    F.WriteInt16(nReCalcMark);
    F.WriteInt16(static_cast<int16_t>(messages));
    for (int i = 1; i <= messages; ++i) {
        const MsgEntry& m = MsgList[i];
        F.WriteInt16(m.Code);
        F.WriteInt16(m.Dir);
        F.WriteInt16(m.Frame);
        F.WriteInt16(m.Floor);
        F.WriteInt16(m.Axis);
    }
    // When at least one slab has wind, the block covers every slab in list order, also those
    // without. A reader needs no index for the entries.
    if (WindEntries > 0)
        for (int i = 0; i <= nSlabList; ++i) {
            F.WriteByte(SlabList[i].Wind);
            F.WriteInt16s(SlabList[i].WindLoad);
        }
}

void TWriter::Tail() {
    if (DesignOptA[kDesWindCase] > 0 && !V51())
        for (int n : {44, 45, 46, 47, 48, 49, 201, 202})
            if (n < 200 || !Older()) SizedIf(n, true);
    SizedIf(20, LoadsOk() && !V51());
    F.WriteInt32s(CalcCond);
    F.WriteInt32s(CalcCond2);
    if (bHasProfile != 0 && Exists(59)) Sized(59);

    // The counts serve as marks for the two slots below, so a missing file resets them in the
    // model first.
    if (!Exists(67)) nW67Num = 0;
    if (!Exists(68)) nW68Num = 0;
    const int32_t w69Mark = (!V51() && W18Mark > 0 && DesignOk()) ? 1 : 0;
    // The value 2 says that the file follows, 1 that it does not. The same holds for the next
    // mark.
    const int32_t w76Mark = (!V51() && Valid(bRsltRep, nModRep) && Exists(76)) ? 2 : 1;
    const int32_t w78Mark = (!V51() && Valid(bRsltEng, nModEng) && Exists(78)) ? 2 : 1;
    F.WriteInt32(nW67Num);
    F.WriteInt32(nW68Num);
    F.WriteInt32(w69Mark);
    F.WriteInt32(w76Mark);
    F.WriteInt32(w78Mark);
    SizedIf(67, nW67Num != 0);
    SizedIf(68, nW68Num != 0);
    // Unlike files 67 and 68, these two leave no empty slots when the mark is 0.
    if (w69Mark > 0) {
        SizedIf(69, true);
        SizedIf(70, true);
    }
    F.WriteInt16s(RepCond);
    if (w76Mark == 2) Sized(76);
    for (const auto& k : KenteiMax) F.WriteInt16s(k);
    F.WriteInt16s(AddCond3);
    for (int f = 0; f <= nF; ++f)
        for (const auto& row : AddCond4[f]) F.WriteInt32s(row);
    if (w78Mark == 2) Sized(78);
    // The Ver.5.1 layout leaves the model's counts as they are and has no place for these files,
    // so the counts alone must not decide.
    if (!V51()) {
        if (nW79Num > 0) Sized(79);
        if (nW80Num > 0) Sized(80);
        if (nW81Num > 0) Sized(81);
    }

    if (CommentMark == 1) {
        QString error;
        // The converted copy is made in a file of its own and read back through FileVar1, then
        // stored behind its byte length.
        if (!kv::CopyFileScrambled(strCommentFile, strCommentSave, &error))
            throw kv::EInOutError(kv::ioWriteError, error, strCommentSave);
        const QByteArray bytes = [] {
            TBinaryFile& in = FileVar1;
            in.OpenRead(strCommentSave);
            QByteArray b = in.Bytes();
            in.Close();
            return b;
        }();
        F.WriteInt32(static_cast<int32_t>(bytes.size()));
        F.WriteBytes(bytes);
    }
    F.WriteInt16(0);
}

} // namespace

namespace {

void WriteDocument(const QString& fileName, TLayout layout) {
    ReportDataFileProgress(0);
    ReportDataFileStatus(kStatusSaving);
    TCheckGuard readGuard(FileVar1, kv::TIOCheck::Raise);
    TCheckGuard writeGuard(FileVar2, kv::TIOCheck::Raise);
    // The two file variables are shared, so a file left open by an earlier operation is dropped,
    // and its remembered error with it, before the new document starts.
    if (FileVar1.IsOpen()) FileVar1.Cancel();
    if (FileVar2.IsOpen()) FileVar2.Cancel();
    FileVar1.ResetIOResult();
    FileVar2.ResetIOResult();
    try {
        // The document goes into a temporary file beside the target that
        // replaces it only when the whole file was written and closed.
        FileVar2.CreateAtomic(fileName);
        TWriter(FileVar2, layout).Write();
        // An error may appear only when the file is closed, so the save counts as done only after
        // this test.
        if (!FileVar2.Close()) throw kv::EInOutError(kv::ioWriteError, FileVar2.IOErrorText(), fileName);
    } catch (...) {
        // The failure may have come while a work file was being read, so both files are dropped.
        // The errors are cleared, the progress display is ended, and the caller still receives the
        // original exception.
        if (FileVar1.IsOpen()) FileVar1.Cancel();
        if (FileVar2.IsOpen()) FileVar2.Cancel();
        FileVar1.ResetIOResult();
        FileVar2.ResetIOResult();
        ReportDataFileProgress(-1);
        throw;
    }
    ReportDataFileProgress(-1);
}

} // namespace

void WriteDataFile(const QString& fileName) {
    WriteDocument(fileName, TLayout::Current);
}

void WriteDataFileV52(const QString& fileName) {
    // Has the slots of the current layout except files 201 and 202, and leaves out the comment
    // text and the node moments.
    WriteDocument(fileName, TLayout::V52);
}

void WriteDataFileV51(const QString& fileName) {
    // Stores the input without calculation results; the slots for them are written empty.
    WriteDocument(fileName, TLayout::V51);
}

} // namespace kv6
