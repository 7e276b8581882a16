/*
 * Serialises the model held in the shared global tables into the byte layout that a given version
 * word calls for, entirely in memory. WriteOldLayout asks DataFileGates for that version's sizes
 * and switches, then emits one unbroken stream: header and options, floors, section lists, stage
 * slots, count words, the blocks they announce and the version-dependent tail. The fields carry no
 * tags, so order and width alone tell a reader where it is, and an added or dropped word shifts
 * all that follows.
 */
#include "support/OldLayoutWriter.h"

#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "platform/BinaryFile.h"

#include <algorithm>
#include <span>

namespace dftest {

using namespace kv6;
using kv::TBinaryFile;

namespace {

// Bridges the gap between the row length N in memory and the number of words a version holds: a
// smaller count cuts the row, a larger one is padded with zeros. With N = 50, count 40 writes
// elements 0 to 39, and count 55 writes all 50 and then five zeros. The element type sets the
// width on file: 16 bits for two-byte types, 32 bits otherwise.
template <typename T, std::size_t N> void WriteFirst(TBinaryFile& f, const std::array<T, N>& a, int count) {
    for (int i = 0; i < count; ++i) {
        if constexpr (sizeof(T) == 2)
            f.WriteInt16(i < static_cast<int>(N) ? a[i] : T(0));
        else
            f.WriteInt32(i < static_cast<int>(N) ? a[i] : T(0));
    }
}

// The number written is the true size of the list, unlike most floor table counts, which hold the
// last index; an empty list is a lone 0.
void WriteNames(TBinaryFile& f, const QStringList& names, int width) {
    f.WriteInt32(static_cast<int32_t>(names.size()));
    for (const QString& s : names) f.WriteText(s, width);
}

// The current floor tables as a floor record of layout version V.  The
// floor-framing patterns are left out (count -1).
void WriteOldFloor(TBinaryFile& f, int V, bool longNames) {
    // Row lengths in words; the chained tests pick the highest step that V reaches. V = 110 gives
    // 25 for a grid point, 30 for a column, 45 for a girder, 50 for a column section and 45 for a
    // girder section; V = 114 gives 30, 35, 50, 55 and 45.
    const int grid = V >= 114 ? 30 : 25;
    const int col = V >= 114 ? 35 : (V >= 107 ? 30 : 25);
    const int girder = V >= 114 ? 50 : (V >= 107 ? 45 : 40);
    const int colSec = V >= 111 ? 55 : (V >= 7 ? 50 : 25);
    const int girSec = V >= 7 ? 45 : (V >= 4 ? 35 : 25);
    f.WriteInt16s(KaiBasic);
    for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix) WriteFirst(f, NodeInfo[ix][iy], grid);
    // This count and those of the tables down to the node loads are last indices, so -1 stands for
    // an empty table and the loops include the count itself: nColumnInfo = 2 is followed by three
    // rows.
    f.WriteInt16(nColumnInfo);
    for (int i = 0; i <= nColumnInfo; ++i) WriteFirst(f, ColumnInfo[i], col);
    f.WriteInt16(nBeamInfo);
    for (int i = 0; i <= nBeamInfo; ++i) WriteFirst(f, BeamInfo[i], girder);
    f.WriteInt16(-1);
    f.WriteInt16(nSpanList);
    for (int i = 0; i <= nSpanList; ++i) f.WriteInt16s(SpanList[i]);
    f.WriteInt16(nColumnList);
    for (int i = 0; i <= nColumnList; ++i) WriteFirst(f, ColumnList[i], colSec);
    f.WriteInt16(nBeamList);
    for (int i = 0; i <= nBeamList; ++i) WriteFirst(f, BeamList[i], girSec);
    f.WriteInt16(nMemberLoad);
    for (int i = 0; i <= nMemberLoad; ++i) {
        const BeamLoad& m = MemberLoad[i];
        f.WriteInt32(m.UserNum);
        f.WriteTextZ(m.Comment, 21);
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
        f.WriteTextZ(n.Comment, 21);
        // Below version 104 an entry ends after three loads, so the rest of the loop body must be
        // skipped. Later versions hold ten numbers, and from 202 on twelve, with MLoadX and MLoadY
        // set between YLoad and PLoadX.
        if (V < 104) {
            for (int32_t v : {n.PLoad, n.XLoad, n.YLoad}) f.WriteInt32(v);
            continue;
        }
        f.WriteInt32(n.PLoad);
        f.WriteInt32(n.XLoad);
        f.WriteInt32(n.YLoad);
        if (V >= 202) {
            f.WriteInt32(n.MLoadX);
            f.WriteInt32(n.MLoadY);
        }
        for (int32_t v : {n.PLoadX, n.PLoadY, n.XLoadV, n.XLoadM, n.YLoadV, n.YLoadM, n.Flag})
            f.WriteInt32(v);
    }
    const int nameWidth = longNames ? 17 : 11;
    f.WriteInt32(static_cast<int32_t>(ColumnName.size()));
    for (const QString& s : ColumnName) f.WriteTextZ(s, nameWidth);
    f.WriteInt32(static_cast<int32_t>(BeamName.size()));
    for (const QString& s : BeamName) f.WriteTextZ(s, nameWidth);
    // Here the number is a real count and the rows start at 1, so 0 writes no row.
    f.WriteInt16(nWallOnSlab);
    for (int i = 1; i <= nWallOnSlab; ++i) f.WriteInt16s(WallOnSlab[i]);
    f.WriteInt16(2);
    f.WriteZeros(8);
}

} // namespace

QByteArray WriteOldLayout(const TOldLayout& L) {
    const TDataFileGates G = DataFileGates(L.Word);
    const int v = G.V;
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    TBinaryFile f;
    f.CreateInMemory(QStringLiteral("old"));
    // A slot the caller did not fill still takes its zero size word, because the place of
    // everything after it depends on that word.
    const auto slot = [&](int n) {
        const auto it = L.Slots.find(n);
        if (it == L.Slots.end()) {
            f.WriteInt32(0);
            return;
        }
        // The size, then the bytes two at a time: an odd last byte is lost.
        f.WriteInt32(static_cast<int32_t>(it->second.size()));
        f.WriteBytes(it->second.left(it->second.size() & ~1));
    };
    // Like slot, but counted in records of k bytes, and only whole records go out: 200 bytes with
    // k = 80 give the count 2 and 160 bytes, and the last 40 are dropped. k must not be 0 for a
    // slot that is filled.
    const auto records = [&](int n, int k) {
        const auto it = L.Slots.find(n);
        if (it == L.Slots.end()) {
            f.WriteInt32(0);
            return;
        }
        f.WriteInt32(static_cast<int32_t>(it->second.size() / k));
        f.WriteBytes(it->second.left((it->second.size() / k) * k));
    };

    f.WriteInt16(static_cast<int16_t>(L.Word));
    f.WriteInt32(0);
    f.WriteInt16(1);
    if (G.ProgVer) f.WriteInt16(nProgVer);
    if (G.Capacities) {
        f.WriteInt32(nMaxBeam);
        f.WriteInt32(nMaxCol);
    }
    f.WriteInt32s(JikuKaiNum);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) f.WriteSingle(SpanLen[r][i]);
    // The names lie in one flat list with 51 places per direction, so r = 1 starts at 51 and r = 2
    // at 102.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) f.WriteText(JikuKaiName[51 * r + i], 5);
    WriteFirst(f, GlobalOpt, G.GlobalOptWords);
    // The two kind bytes alternate floor by floor, while loads and levels each follow as a run
    // over all floors; merging these loops would change the layout.
    for (int fl = 0; fl <= nF; ++fl) {
        f.WriteByte(KaiKind[fl][kKaiKindFloor]);
        f.WriteByte(KaiKind[fl][kKaiKindFraming]);
    }
    for (int fl = 0; fl <= nF; ++fl) f.WriteInt16s(KaiLoad[fl]);
    for (int fl = 0; fl <= nF; ++fl) f.WriteSingle(KaiLevel[fl]);
    WriteFirst(f, MatOpt, G.MatOptWords);

    // WriteOldFloor reads the shared current-floor tables, so each floor has to be loaded first.
    // The call therefore changes the current floor: a test that goes on working with another one
    // must load it again.
    for (int n = 0; n <= nF; ++n) {
        LoadFloor(n, 1);
        WriteOldFloor(f, v, G.LongNames);
    }

    f.WriteInt16(nSubBeamList);
    for (int i = 0; i <= nSubBeamList; ++i) WriteFirst(f, SubBeamList[i], G.SubBeamWords);
    WriteNames(f, SubBeamName, 11);
    f.WriteInt16(nSlabList);
    for (int i = 0; i <= nSlabList; ++i) {
        const SlabLoad& s = SlabList[i];
        f.WriteText(s.Room, 21);
        f.WriteInt16s(s.Mark);
        for (const QString& t : s.LoadName) f.WriteText(t, 21);
        for (const auto& d : s.DeadLoad) f.WriteInt16s(d);
        f.WriteInt16s(s.LiveLoad);
        f.WriteInt16s(s.TotalLoad);
        f.WriteByte(s.CalcOpt ? 1 : 0);
        // Two settings share one byte as decimal digits: Snow 1 with XY 2 is stored as 12. XY has
        // to stay within 0 to 9 to keep them apart.
        f.WriteByte(static_cast<uint8_t>(s.Snow * 10 + s.XY));
        if (G.SlabThick) f.WriteInt16(s.Thick);
    }
    WriteNames(f, SlabName, 11);
    f.WriteInt32(nW4Num);
    f.WriteInt32(nW3Num);
    f.WriteInt32(nW2Num);

    records(1, 80);
    records(2, G.W2Bytes);
    records(3, G.W3Bytes);
    records(4, G.W4Bytes);
    for (int n = 5; n <= 16; ++n) slot(n);

    WriteNames(f, WallName, G.LongNames ? 11 : 5);
    for (int16_t w : {nZWall, nJudgeStat, nCalcOpt, nOptA}) f.WriteInt16(w);
    for (int i = 0; i <= 7; ++i) f.WriteInt16(DesignOptA[i]);
    f.WriteInt16(DesignOptA[kDesHColumnRecords]);
    f.WriteInt16(DesignOptA[kDesTubeColumnRecords]);
    f.WriteInt16(0); // no W17
    f.WriteInt16(DesignOptA[kDesBraces]);
    f.WriteInt16(G.NewGen ? int16_t(-1) : int16_t(0));
    f.WriteInt16(0); // W18 mark
    f.WriteInt16(0); // W19 mark
    // nWallList3 here, and nOptB, nWallList1, nWallList2 and nBraceList below, govern blocks
    // written much further down, so the later loops must use the same values.
    f.WriteInt16(nWallList3);
    f.WriteInt16(G.NewGen ? int16_t(0) : L.Word21);
    f.WriteInt16(nOptB);
    f.WriteInt16(nWallList1);
    f.WriteInt16(nWallList2);
    f.WriteInt16(DesignOptA[kDesRCWalls]);
    f.WriteInt16(DesignOptA[kDesRCWallRecords]);
    f.WriteInt16(nBraceList);
    f.WriteInt16(DesignOptA[kDesBraceRecords]);
    f.WriteInt16(static_cast<int16_t>(nMaxBeamData1));
    f.WriteInt16(0); // no W59
    f.WriteInt16(0); // no W66
    if (G.Options7) {
        for (int i = 17; i <= 22; ++i) f.WriteInt16(DesignOptA[i]);
        f.WriteInt16(0); // no slab wind entries
        f.WriteInt16(0); // no wind variants
    }
    if (G.Options114) {
        f.WriteInt16(nFootA);
        f.WriteInt16(nFootB);
        f.WriteInt16(nBeamGroup);
        f.WriteInt16(L.FormatMark);
        // MatOpt is split: its first part went out after the floor levels, and this one starts at
        // index 105, so three tail words would be elements 105 to 107.
        for (int i = 0; i < G.MatOptTailWords; ++i) f.WriteInt16(MatOpt[105 + i]);
        f.WriteInt16(0);
        f.WriteInt16(0);
        f.WriteInt16(0);
    }
    if (G.Options125) {
        f.WriteInt16(nBraceMemb);
        f.WriteInt16(1);
        f.WriteInt16(bAllBasement);
        f.WriteInt16(0);
        f.WriteInt16(0);
    }
    // Slots 55 to 58 need both gates: SummarySlots has no effect without Options7.
    if (G.Options7) {
        for (int n = 50; n <= 52; ++n) slot(n);
        if (G.SummarySlots)
            for (int n = 55; n <= 58; ++n) slot(n);
    }
    for (int i = 1; i <= nWallList3; ++i) f.WriteInt16s(WallList3[i]);

    if (G.ExInput) {
        f.WriteInt16s(AddCond);
        for (int t = 0; t < 10; ++t)
            for (int fl = 0; fl <= nF; ++fl) f.WriteInt32s(AddCond2[t][fl]);
        // One word per axis of both directions. nX and nY are last indices, so nX = 2 and nY = 1
        // give 3 + 2 = 5 words.
        for (int i = 0; i < (nX + 1) + (nY + 1); ++i) f.WriteInt16(ExFrameSel[i]);
        f.WriteInt32(nBaseList);
        // The same count covers different rows: the older list includes row 0, so nBaseList = 3
        // writes four rows, while the newer one starts at 1 and writes three.
        if (G.OldBaseList) {
            for (int i = 0; i <= nBaseList; ++i) f.WriteInt32s(BaseListOld[i]);
        } else {
            for (int i = 1; i <= nBaseList; ++i) {
                const BaseSection& b = BaseList[i];
                f.WriteText(b.Comment, 31);
                f.WriteInt32s(b.Data);
                // Res1 and Res2 alternate cell by cell, 40 singles for each base, instead of one
                // table following the other.
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 4; ++c) {
                        f.WriteSingle(b.Res1[r][c]);
                        f.WriteSingle(b.Res2[r][c]);
                    }
            }
        }
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y) f.WriteInt32s(SupportCap[x][y]);
    }
    // Word21 is stored one higher than the mark. In the older generation 0 gives -1 and no slots,
    // 1 gives 0 and the slots follow here, and -1 gives -2, which moves the decision to LateExMark
    // after the messages.
    const int exMark = G.NewGen ? -1 : L.Word21 - 1;
    if (G.NewGen || exMark >= 0) {
        for (int n = 61; n <= 65; ++n) slot(n);
        if (G.ExCopySlots) {
            slot(71);
            slot(72);
        }
    }
    // This block depends on the model and not on the version: the pair of loads per floor goes out
    // only while the option is 2.
    if (GlobalOpt[kOptSeismicForce] == 2)
        for (int fl = 0; fl <= nF; ++fl) {
            f.WriteInt32(KaiLoad2[2 * fl]);
            f.WriteInt32(KaiLoad2[2 * fl + 1]);
        }
    // The blanking is done on copies, so the model keeps its own values for these words.
    auto snow = SnowOpt;
    snow[4] = 0;
    f.WriteInt16s(snow);
    auto beta = BetaOpt;
    beta[2] = 0;
    f.WriteInt16s(beta);
    if (nOptB > 0)
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y) f.WriteByte(KaiJikuFlag[x][y]);
    for (int i = 1; i <= nWallList1; ++i) WriteFirst(f, WallList1[i], G.WallListWords);
    for (int i = 1; i <= nWallList2; ++i) WriteFirst(f, WallList2[i], G.WallListWords);
    for (int i = 1; i <= nBraceList; ++i) {
        f.WriteText(BraceList[i].Comment, 21);
        f.WriteInt32s(BraceList[i].Data);
    }
    // Same gate as the nFootA and nFootB words above: a version that lacks the counts must not get
    // the rows.
    if (G.Options114) {
        for (int i = 1; i <= nFootA; ++i) {
            f.WriteText(FootAList[i].Name, 11);
            f.WriteInt32s(FootAList[i].Data);
        }
        for (int i = 1; i <= nFootB; ++i) {
            f.WriteText(FootBList[i].Name, 11);
            f.WriteInt32s(FootBList[i].Data);
        }
    }
    // The shorter form keeps the first 13 entries of RouteJudge, and 13 rows of RouteJudge2 fitted
    // to four words each. Both tables are finished for one d before the next begins.
    for (int d = 0; d < 2; ++d) {
        if (G.RouteJudgeFull) {
            f.WriteInt32s(RouteJudge[d]);
            for (const auto& e : RouteJudge2[d]) f.WriteInt16s(e);
        } else {
            for (int i = 0; i < 13; ++i) f.WriteInt32(RouteJudge[d][i]);
            for (int i = 0; i < 13; ++i) WriteFirst(f, RouteJudge2[d][i], 4);
        }
    }
    if (G.PrnItemsRead > 0)
        f.WriteRaw(PrnItems.data(), 128);
    else
        f.WriteZeros(G.PrnItemsDrop);
    f.WriteText(strProjectName, 31);
    // A mark of -1 promises the path at the very end of the document, where CommentMark is tested
    // again.
    f.WriteInt32(L.CommentMark);
    f.WriteSingle(PrnScale1);
    f.WriteSingle(PrnScale2);
    f.WriteInt32(0);
    f.WriteByte(0);
    f.WriteInt16(static_cast<int16_t>(nCurveScale));
    f.WriteInt16(bAllDir ? 1 : 0);
    f.WriteInt16(bPrnStandard ? 1 : 0);
    f.WriteInt16(2);
    for (int32_t x : {int32_t(bCurveEx), nCurveScaleEx, nExScale1, nExScale2}) f.WriteInt32(x);
    for (int32_t x : {int32_t(bOldOpt), nOldOpt, int32_t(bStrDir), nLoadX, nLoadY}) f.WriteInt32(x);
    // The word goes out as given, but -1 still brings two entries with it, so HiBarMatList must
    // hold at least two rows then; 0 brings none.
    f.WriteInt16(L.HiBarCount);
    const int hiBars = L.HiBarCount == -1 ? 2 : L.HiBarCount;
    for (int i = 0; i < hiBars; ++i) {
        f.WriteText(HiBarMatList[i].Name, 8);
        f.WriteInt32s(HiBarMatList[i].Data);
    }
    f.WriteInt16(2);
    for (int32_t x : {nCalcEndDate, nCalcEndTime, nCalcStartDate, nCalcStartTime}) f.WriteInt32(x);
    f.WriteInt16(bMergeMsg ? 1 : 0);
    if (G.MsgDrop25) f.WriteZeros(25);
    f.WriteInt16(nReCalcMark);
    f.WriteInt16(nMsg);
    for (int i = 1; i <= nMsg; ++i) {
        const MsgEntry& m = MsgList[i];
        for (int16_t x : {m.Code, m.Dir, m.Frame, m.Floor, m.Axis}) f.WriteInt16(x);
    }
    // exMark is -2 only when Word21 is -1, and the earlier block wrote nothing in that case, so
    // slots 61 to 65 go out in one place at most.
    if (!G.NewGen && exMark == -2) {
        f.WriteInt16(L.LateExMark);
        if (L.LateExMark >= 0)
            for (int n = 61; n <= 65; ++n) slot(n);
    }
    if (G.NewGen) {
        if (G.W20Slot) slot(20);
        if (G.CalcCondBlocks) {
            f.WriteInt32s(CalcCond);
            f.WriteInt32s(CalcCond2);
        }
    }
    // Slots 67 and 68 exist only behind this gate; bytes a test supplies for them are left out of
    // a layout without it.
    if (G.Tail111) {
        for (int32_t x : {0, 0, 0, 1, 1}) f.WriteInt32(x);
        slot(67);
        slot(68);
        f.WriteInt16s(RepCond);
        for (const auto& k : KenteiMax) f.WriteInt16s(k);
        f.WriteInt16s(AddCond3);
        for (int fl = 0; fl <= nF; ++fl)
            for (const auto& row : AddCond4[fl]) f.WriteInt32s(row);
    }
    if (L.CommentMark == -1) f.WriteText(L.CommentPath, 256);
    f.WriteInt16(0);
    // The bytes are taken while the in-memory file is still open, before Cancel ends it.
    QByteArray bytes = f.Bytes();
    f.Cancel();
    return bytes;
}

} // namespace dftest
