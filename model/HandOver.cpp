/*
 * Copies the model's globals into binary files for other programs, each in one pass from top to
 * bottom. Every public writer hands a lambda to WriteFile, which opens the shared FileVar2, runs
 * the lambda and closes the file; small block writers supply the sections that recur. The order,
 * width and index range of each write are the file format, so changing one means changing the
 * reading program too.
 */
#include "model/HandOver.h"

#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"

#include <QStringList>

namespace kv6 {

namespace {

using kv::TBinaryFile;

// Text fields of the hand-over files (bytes of code page 932).  Texts are
// cut at a character boundary: a double-byte character that does not fit
// whole is left out, so the reader never sees a stray lead byte.
constexpr int kAxisNameBytes = 5;
constexpr int kListNameBytes = 11;
constexpr int kRoomBytes = 21;

// The axis grid that four of the files share.
void WriteGridBlock(TBinaryFile& f) {
    // These are last indices, not numbers of axes: every loop below includes its upper bound. With
    // nX = 3 the file gets four X spans and four X names, so a reader must add one to each stored
    // value.
    const int nX = JikuKaiNum[0];
    const int nY = JikuKaiNum[1];
    const int nF = JikuKaiNum[2];
    f.WriteInt32(nX);
    f.WriteInt32(nY);
    f.WriteInt32(nF);
    for (int i = 0; i <= nX; ++i) f.WriteSingle(SpanLen[0][i]);
    for (int i = 0; i <= nY; ++i) f.WriteSingle(SpanLen[1][i]);
    for (int i = 0; i <= nF; ++i) f.WriteSingle(SpanLen[2][i]);
    for (int i = 0; i <= nX; ++i) f.WriteText(JikuKaiName[i], kAxisNameBytes);
    for (int i = 0; i <= nY; ++i) f.WriteText(JikuKaiName[kYAxisNameBase + i], kAxisNameBytes);
    for (int i = 0; i <= nF; ++i) f.WriteText(JikuKaiName[kFloorNameBase + i], kAxisNameBytes);
}

// A name list: its number of entries, then every entry as text[11].
void WriteNameList(TBinaryFile& f, const QStringList& names) {
    f.WriteInt32(static_cast<int32_t>(names.size()));
    for (const QString& s : names) f.WriteText(s, kListNameBytes);
}

void WriteSubBeams(TBinaryFile& f) {
    // The stored number is the last index, since entry 0 is written too: 2 is followed by three
    // entries, and 0 still by one.
    f.WriteInt16(nSubBeamList);
    for (int i = 0; i <= nSubBeamList; ++i) f.WriteInt16s(SubBeamList[i]);
}

// The third wall list, entries from index 1.
void WriteWallList3(TBinaryFile& f) {
    f.WriteInt16(nWallList3);
    for (int i = 1; i <= nWallList3; ++i) f.WriteInt16s(WallList3[i]);
}

// The node-sameness count, the whole table when there is a designation, then GlobalOpt.
void WriteSamenessAndOptions(TBinaryFile& f) {
    f.WriteInt16(nOptB);
    // Whether the table is present hangs on the count just written, so a reader must test it
    // first. Y runs fastest: last indices 3 and 2 give 4 x 3 = 12 bytes.
    if (nOptB > 0) {
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) f.WriteByte(KaiJikuFlag[ix][iy]);
    }
    f.WriteInt16s(GlobalOpt);
}

// A floor load entry of the tools file (224 bytes; the wind items are left out).
void WriteSlabEntry(TBinaryFile& f, const SlabLoad& s) {
    f.WriteText(s.Room, kRoomBytes);
    f.WriteInt16s(s.Mark);
    for (const QString& t : s.LoadName) f.WriteText(t, kRoomBytes);
    for (const auto& d : s.DeadLoad) f.WriteInt16s(d);
    f.WriteInt16s(s.LiveLoad);
    f.WriteInt16s(s.TotalLoad);
    f.WriteByte(s.CalcOpt ? 1 : 0);
    // Two settings share one byte as decimal digits: Snow 2 and XY 1 give 21. They can be split
    // again only while XY stays within 0 to 9.
    f.WriteByte(static_cast<uint8_t>(s.Snow * 10 + s.XY));
    f.WriteInt16(s.Thick);
}

template <class T> void WriteFoundations(TBinaryFile& f, const T& list, int count) {
    for (int i = 1; i <= count; ++i) {
        f.WriteText(list[i].Name, kFootTextBytes);
        f.WriteInt32s(list[i].Data);
    }
}

// Creates path, runs write and closes the file, raising on any failure.
template <class W> void WriteFile(const QString& path, W write) {
    // The variable is shared, so write must not call another writer that uses it.
    TBinaryFile& f = FileVar2;
    workfile::CreateForWrite(f, path);
    try {
        write(f);
        // Closing inside the try means that a failure at this last step is cleaned up and rethrown
        // like one during the writes.
        workfile::CloseWritten(f);
    } catch (...) {
        // The shared file variable is left closed for its next user.
        f.Cancel();
        throw;
    }
}

} // namespace

QString ViewExchangeFile() {
    return strWorkBase;
}
// Writing either exchange file replaces the other; the leading version word, 14602 or 101, tells
// which one is present.
QString ToolsExchangeFile() {
    return strWorkBase;
}
QString WindHandOverFile() {
    return WorkFileName(kWindHandOverFile);
}
QString ReportHandOverFile() {
    return WorkFileName(kReportHandOverFile);
}
QString EngModelFile() {
    return WorkFileName(kEngModelFile);
}

void WriteViewExchangeFile() {
    WriteFile(ViewExchangeFile(), [](TBinaryFile& f) {
        f.WriteInt16(kViewExchangeVersion);
        f.WriteInt32(nMaxBeam);
        f.WriteInt32(nMaxCol);
        WriteGridBlock(f);
        f.WriteInt32(nMaxBeamData1 == 0 ? kDefaultViewerBeamDepth : nMaxBeamData1);
        WriteSubBeams(f);
        WriteNameList(f, SubBeamName);
        WriteNameList(f, SlabName);
        WriteNameList(f, WallName);
        WriteWallList3(f);
        WriteSamenessAndOptions(f);
    });
}

void WriteToolsExchangeFile() {
    WriteFile(ToolsExchangeFile(), [](TBinaryFile& f) {
        f.WriteInt16(kToolsExchangeVersion);
        f.WriteInt32(nMaxBeam);
        f.WriteInt32(nMaxCol);
        WriteGridBlock(f);
        f.WriteInt16s(MatOpt);
        WriteSubBeams(f);
        WriteNameList(f, SubBeamName);
        f.WriteInt16(nSlabList);
        for (int i = 0; i <= nSlabList; ++i) WriteSlabEntry(f, SlabList[i]);
        WriteNameList(f, SlabName);
        WriteNameList(f, WallName);
        WriteWallList3(f);
        WriteSamenessAndOptions(f);
        // All three counts come before the two lists; nBeamGroup has no list of its own here.
        f.WriteInt16(nFootA);
        f.WriteInt16(nFootB);
        f.WriteInt16(nBeamGroup);
        WriteFoundations(f, FootAList, nFootA);
        WriteFoundations(f, FootBList, nFootB);
    });
}

void WriteWindHandOverFile() {
    WriteFile(WindHandOverFile(), [](TBinaryFile& f) {
        const int nF = JikuKaiNum[2];
        f.WriteInt16(kWindHandOverVersion);
        WriteGridBlock(f);
        // Only the first 29 options go in here, whereas the viewer and tools files take GlobalOpt
        // whole.
        f.WriteInt16s(std::span<const int16_t>(GlobalOpt.data(), 29));
        for (int i = 0; i <= nF; ++i) {
            f.WriteByte(KaiKind[i][0]);
            f.WriteByte(KaiKind[i][1]);
        }
        for (int i = 0; i <= nF; ++i) f.WriteInt16s(KaiLoad[i]);
        for (int i = 0; i <= nF; ++i) f.WriteSingle(KaiLevel[i]);
        f.WriteInt16s(std::span<const int16_t>(MatOpt.data(), 105));
        WriteNameList(f, WallName);
        f.WriteInt32(nW4Num);
        f.WriteInt32(nW2Num);
        f.WriteInt32(nW3Num);
        f.WriteInt16(bRsltMat && nModMat <= 0 ? 1 : 0);
        f.WriteInt16(DesignOptA[kDesSteelBeamRecords]);
        f.WriteInt16(DesignOptA[kDesSteelColumnRecords]);
        f.WriteInt16(DesignOptA[kDesBraceRecords]);
        f.WriteInt16s(WindOpt);
        // The count precedes the entries, so the list is scanned twice, and both scans must use
        // the same test. Wind values 0, 1, 0, 2 give a count of 2, then the entries at 1 and 3.
        int16_t windEntries = 0;
        for (int i = 0; i <= nSlabList; ++i)
            if (SlabList[i].Wind != 0) ++windEntries;
        f.WriteInt16(windEntries);
        for (int i = 0; i <= nSlabList; ++i) {
            if (SlabList[i].Wind == 0) continue;
            f.WriteText(SlabList[i].Room, kRoomBytes);
            f.WriteInt16s(SlabList[i].WindLoad);
        }
    });
}

void WriteReportHandOverFile() {
    WriteFile(ReportHandOverFile(), [](TBinaryFile& f) {
        f.WriteInt32(kReportHandOverVersion);
        WriteGridBlock(f);
        WriteNameList(f, WallName);
        f.WriteInt32(nW3Num);
        f.WriteInt16(nZWall);
        f.WriteInt16s(RepCond);
    });
}

void WriteEngModelFile() {
    WriteFile(EngModelFile(), [](TBinaryFile& f) {
        f.WriteInt32(kEngModelVersion);
        WriteGridBlock(f);
        f.WriteInt16s(KenteiMax[0]);
        f.WriteInt16s(KenteiMax[1]);
        f.WriteInt16s(AddCond3);
        // Two rows per floor, floor 0 included: a last floor index of 3 gives eight rows.
        for (int i = 0; i <= JikuKaiNum[2]; ++i) {
            f.WriteInt32s(AddCond4[i][0]);
            f.WriteInt32s(AddCond4[i][1]);
        }
    });
}

} // namespace kv6
