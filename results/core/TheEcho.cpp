/*
 * Writes the loaded building model as a tagged text file of comma-separated records, each ended by
 * a semicolon. MakeEchoPrint sets the order: the tables of the whole building first, then one
 * Story element for each floor, read from globals that LoadFloor fills just before. The Put
 * methods gather values in a TRecord, either appended one after another or set by position in a
 * record of zeros, and PutData and PutTag turn them into lines through WriteLine. The position of
 * a value is its only label, so the order of the calls is the file format.
 */
#include "results/core/TheEcho.h"

#include "common/CommentLines.h"
#include "common/ListEntry.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/Text.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kv6 {

namespace {

const QString kZero = QStringLiteral("0");

// A route-3 calculation in either direction.
bool EchoRoute3() {
    return GlobalOpt[kOptRouteX] == kRoute3 || GlobalOpt[kOptRouteY] == kRoute3;
}

// Highest index of a count held as "highest index" (-1 empty), kept inside
// a table of size entries; a damaged count writes only what the table holds.
int LastIndex(int count, size_t size) {
    // With a table of 10 entries a count of 12 becomes 9, and -1 stays -1, so a loop from 0 makes
    // no pass and a list tag built from it plus one says 0.
    return std::clamp<int>(count, -1, static_cast<int>(size) - 1);
}

// The number of entries of a list used from index 1, kept inside its table.
int EntriesFromOne(int count, size_t size) {
    // Slot 0 is not an entry in these lists: a table of 10 holds at most entries 1 to 9.
    return std::clamp<int>(count, 0, static_cast<int>(size) - 1);
}

using TRecord = kv::TEchoRecord<TTheEcho>;

QString ListTag(const char* name, int count) {
    return kv::EchoListTag(name, count);
}

QString EndTag(const char* name) {
    return kv::EchoEndTag(name);
}

void PutNameList(TTheEcho& echo, const char* tag, const QStringList& list) {
    kv::PutEchoNameList(echo, tag, list);
}

// (whole x 1000 + thousandths) / 1000: a spring given in two items.
QString SpringText(int whole, int thousandths) {
    // Items 3 and 250 give 3250 over 1000, that is 3.25. The product is formed in long long
    // because a large whole part times 1000 could overflow an int.
    return EchoScaled(static_cast<long long>(whole) * 1000 + thousandths, 1000);
}

} // namespace

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

void TTheEcho::WriteLine(const QByteArray& line) {
    FFile.WriteBytes(line + "\r\n");
    // Counts physical lines, so a long record that PutData splits adds more than one.
    ++nEchoLine;
}

// A tag goes out as one line whatever its length; only records are split.
void TTheEcho::PutTag(const QString& strTag) {
    WriteLine(kv::ToAnsi(strTag));
}

// Values sit in slots 1 to n and slot 0 is not read. Three values 1, 0 and 5 give "1,0,5;". An n
// beyond the last slot is cut to it, and an n of 0 gives the semicolon alone.
void TTheEcho::PutData(const TEchoValues& s, int n) {
    QString text;
    const int last = std::min(n, kEchoSlots - 1);
    for (int k = 1; k <= last; ++k) {
        if (k > 1) text += QLatin1Char(',');
        text += s[k];
    }
    // The semicolon ends the record, not the line: a record of several lines has it only after its
    // last value.
    text += QLatin1Char(';');
    // Segments of 96 bytes, 97 where a double-byte character would be split.
    QByteArray rest = kv::ToAnsi(text);
    // A record of 200 single-byte characters becomes lines of 96, 96 and 8 bytes. The text holds
    // at least the semicolon, so one line is always written. The loop ends only because each split
    // takes bytes off the rest.
    do {
        QByteArray head, next;
        kv::SplitCommentBytes(rest, head, next);
        WriteLine(head);
        rest = next;
    } while (!rest.isEmpty());
}

// ---------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------

void TTheEcho::MakeEchoPrint() {
    kv::WriteEchoFile(FFile, strEchoFile, nEchoLine, [this] {
        PutTag(QStringLiteral("<Kelvane>"));
        PutBuilding();
        PutLoad();
        PutMaterial();
        PutDesign();
        PutLists();
        // The table also carries the column bases, so without route 3 the file has neither the
        // Ultimate element nor BaseList.
        if (EchoRoute3()) PutUltimate();
        const int nF = LastIndex(JikuKaiNum[2], kMaxFloor);
        for (int z = 0; z <= nF; ++z) {
            // Must come before PutStory: the story methods read the floor's globals and, apart
            // from the grid points, are not even told which floor it is.
            LoadFloor(z, 1);
            // Floors count from 0 here and from 1 in the file.
            PutTag(QStringLiteral("<Story Order=\"%1\">").arg(z + 1));
            PutStory(z);
            PutTag(QStringLiteral("</Story>"));
        }
        PutTag(QStringLiteral("</Kelvane>"));
    });
}

// Table A.
void TTheEcho::PutBuilding() {
    // The counts are highest indices: an nX of 3 means four axis names but three spans. The loops
    // use the clamped values while the first record gives the counts as stored.
    const int nX = LastIndex(JikuKaiNum[0], kMaxAxis);
    const int nY = LastIndex(JikuKaiNum[1], kMaxAxis);
    const int nF = LastIndex(JikuKaiNum[2], kMaxFloor);
    PutTag(QStringLiteral("<Building>"));
    TRecord r(*this);
    r.Int(JikuKaiNum[0]).Int(JikuKaiNum[1]).Int(JikuKaiNum[2]).Put();
    for (int i = 0; i <= nX; ++i) r.Text(JikuKaiName[i]);
    r.Put();
    for (int i = 0; i <= nY; ++i) r.Text(JikuKaiName[kYAxisNameBase + i]);
    r.Put();
    for (int i = 0; i <= nF; ++i) r.Text(JikuKaiName[kFloorNameBase + i]);
    r.Put();
    // Spans are held from index 1, so slot 0 is not written. A single axis has no span, yet its
    // row is still put to keep the later rows in place.
    for (int i = 1; i <= nX; ++i) r.Single(SpanLen[0][i]);
    r.Put();
    for (int i = 1; i <= nY; ++i) r.Single(SpanLen[1][i]);
    r.Put();
    for (int i = 1; i <= nF; ++i) r.Single(SpanLen[2][i]);
    r.Put();
    // Kinds are written for nF floors but levels for nF + 1: with nF 3 there are three kinds in
    // each of the two rows and four levels.
    for (int i = 0; i < nF; ++i) r.Int(KaiKind[i][0]);
    r.Put();
    for (int i = 0; i < nF; ++i) r.Int(KaiKind[i][1]);
    r.Put();
    for (int i = 0; i <= nF; ++i) r.Single(KaiLevel[i]);
    r.Put();
    PutTag(QStringLiteral("</Building>"));
}

// Table B.
void TTheEcho::PutLoad() {
    const int nF = LastIndex(JikuKaiNum[2], kMaxFloor);
    const auto& g = GlobalOpt;
    PutTag(QStringLiteral("<Load>"));
    TRecord r(*this);
    r.Int(g[0]).Int(g[1]).Int(g[2]).Int(g[3]).Scaled(g[4], 1000).Scaled(g[5], 1000).Int(g[6]);
    // The file order is not the index order: item 10 comes before item 9, and item 15 closes the
    // record.
    r.Scaled(g[7], 1000).Scaled(g[8], 1000).Scaled(g[10], 1000).Int(g[9]).Int(g[15]).Put();
    for (int i = 0; i < nF; ++i) r.Scaled(KaiLoad[i][kLoadCiX], 1000);
    r.Put();
    for (int i = 0; i < nF; ++i) r.Scaled(KaiLoad[i][kLoadCiY], 1000);
    r.Put();
    // The table is flat, two values to a floor: floor 2 has entries 4 and 5. The even ones fill
    // this record and the odd ones the next.
    for (int i = 0; i < nF; ++i) r.Scaled(KaiLoad2[2 * i], 10);
    r.Put();
    for (int i = 0; i < nF; ++i) r.Scaled(KaiLoad2[2 * i + 1], 10);
    r.Put();
    for (int i = 0; i <= 3; ++i) r.Int(SnowOpt[i]);
    r.Put();
    // The wind record opens with an item of GlobalOpt, not of WindOpt.
    r.Int(g[25])
        .Scaled(WindOpt[kWindOptV0], 100)
        .Int(WindOpt[kWindOptTerrain])
        .Scaled(WindOpt[kWindOptCpi], 100)
        .Scaled(WindOpt[kWindOptCpe2], 100)
        .Put();
    r.Int(BetaOpt[kBetaOn])
        .Int(BetaOpt[kBetaPressure])
        .Int(BetaOpt[kBetaProjX])
        .Int(BetaOpt[kBetaProjY])
        .Put();
    PutTag(QStringLiteral("</Load>"));
}

// Table C.
void TTheEcho::PutMaterial() {
    const auto& m = MatOpt;
    PutTag(QStringLiteral("<Material>"));
    TRecord r(*this);
    for (int i = 0; i <= 10; ++i) r.Int(m[i]);
    r.Scaled(m[11], 10).Scaled(m[12], 10).Int(m[59]).Int(m[60]).Put();
    // All bars share one record, four values each, with no count in front: three bars make twelve
    // values. PutData splits the record when it grows long.
    for (const HiBarMat& bar : HiBarMatList)
        r.Text(bar.Name).Scaled(bar.Data[0], 100).Int(bar.Data[1]).Int(bar.Data[7]);
    r.Put();
    // Items 66, 74 and 80 stand between and after the lower ones by position in the format;
    // sorting them would change the meaning of the values.
    r.Int(m[13]).Int(m[14]).Int(m[66]).Int(m[15]).Int(m[74]).Int(m[80]).Put();
    PutTag(QStringLiteral("</Material>"));
}

// Table D.
void TTheEcho::PutDesign() {
    const auto& g = GlobalOpt;
    const auto& m = MatOpt;
    PutTag(QStringLiteral("<Design>"));
    TRecord r(*this);
    r.Int(g[kOptRouteX]).Int(g[kOptRouteY]).Put();
    // An explicit list because the items are not contiguous: 15 to 18, for instance, are not part
    // of this record.
    for (int i : {11, 12, 13, 14, 19, 21, 23, 27, 28}) r.Int(g[i]);
    r.Int(m[63]).Int(m[64]).Int(m[68]).Int(m[69]).Put();
    // One direction's block of design settings: items b..b + 11, then the
    // two items added later (extra, extra + 1) and the route-defaults item.
    const auto block = [&](int b, int extra, int last) {
        r.Int(m[b]).Int(m[b + 1]).Int(m[b + 2]).Scaled(m[b + 3], 100).Scaled(m[b + 4], 100).Int(m[b + 5]);
        r.Scaled(m[b + 6], 100).Scaled(m[b + 7], 100).Scaled(m[b + 8], 100).DivMod(m[b + 9], 100);
        r.Scaled(m[b + 10], 100).Scaled(m[b + 11], 100).Scaled(m[extra], 100).Scaled(m[extra + 1], 100);
        r.Int(m[last]);
    };
    block(16, 70, 28);
    // A nonzero item 58 makes the second direction repeat the block of the first (items 16 to 27,
    // 70, 71 and 28). Otherwise it has its own: 30 to 41, 72, 73 and 42. Either way two blocks are
    // written, so the record keeps its length.
    if (m[58] != 0)
        block(16, 70, 28);
    else
        block(30, 72, 42);
    r.Put();
    r.Int(m[50]).Int(m[51]).Scaled(m[45], 100).Scaled(m[46], 100).Int(m[65]).Int(m[75]).Int(m[76]).Int(m[52]);
    r.Scaled(m[48], 100).Int(m[77]).Int(m[53]).Int(m[49]).Int(m[54]).Int(m[62]).Put();
    for (int i = 81; i <= 88; ++i) r.Int(m[i]);
    r.Put();
    PutTag(QStringLiteral("</Design>"));
}

// Table E.
void TTheEcho::PutLists() {
    TRecord r(*this);

    const int slabs = LastIndex(nSlabList, SlabList.size());
    // nSlabList is a highest index, hence the plus one: an empty list has -1 and its tag says 0.
    PutTag(ListTag("SlabList", slabs + 1));
    for (int i = 0; i <= slabs; ++i) {
        const SlabLoad& s = SlabList[i];
        r.Int(i).Text(s.Room);
        // These loops write the fixed arrays in full, used or not, so every slab record has the
        // same number of values.
        for (int16_t mark : s.Mark) r.Int(mark);
        for (const QString& name : s.LoadName) r.Text(name);
        for (const auto& pair : s.DeadLoad)
            for (int16_t v : pair) r.Scaled(v, 100);
        for (int16_t v : s.LiveLoad) r.Scaled(v, 100);
        for (int16_t v : s.TotalLoad) r.Scaled(v, 100);
        r.Int(s.XY).Int(s.Snow).Put();
    }
    PutTag(EndTag("SlabList"));
    PutNameList(*this, "SlabName", SlabName);

    const int subBeams = LastIndex(nSubBeamList, SubBeamList.size());
    PutTag(ListTag("SubBeamList", subBeams + 1));
    for (int i = 0; i <= subBeams; ++i) {
        const auto& s = SubBeamList[i];
        // The record is filled by position: slots that no branch below sets stay 0 and every
        // sub-beam has eight values.
        r.Zeros(8).SetInt(1, i).SetInt(2, s[0]);
        if (s[0] == 0) {
            // Sizes of a concrete sub-beam, in mm as they stand.
            r.SetInt(3, s[2]).SetInt(4, s[3]);
        } else {
            // Items 2 to 6 go to slots 3 to 7 in tenths, so a stored 125 means 12.5. Items that
            // are not positive leave their slot at 0.
            for (int k = 0; k <= 4; ++k)
                if (s[2 + k] > 0) r.SetScaled(3 + k, s[2 + k], 10);
        }
        r.SetInt(8, s[7]).Put();
    }
    PutTag(EndTag("SubBeamList"));
    PutNameList(*this, "SubBeamName", SubBeamName);

    // Writes one wall list from entry 1, each record being the index followed by columns first to
    // last. The column range is given by the caller because the third list starts at column 1 and
    // runs to 24, while the others use 0 to 5.
    const auto wallList = [&](const char* tag, const auto& table, int count, int first, int last) {
        const int n = EntriesFromOne(count, table.size());
        PutTag(ListTag(tag, n));
        for (int i = 1; i <= n; ++i) {
            r.Int(i);
            for (int k = first; k <= last; ++k) r.Int(table[i][k]);
            r.Put();
        }
        PutTag(EndTag(tag));
    };
    wallList("WallList1", WallList1, nWallList1, 0, 5);
    wallList("WallList2", WallList2, nWallList2, 0, 5);
    wallList("WallList3", WallList3, nWallList3, 1, 24);

    const int braces = EntriesFromOne(nBraceList, BraceList.size());
    PutTag(ListTag("BraceList", braces));
    for (int i = 1; i <= braces; ++i) {
        const BraceSection& b = BraceList[i];
        r.Int(i).Text(b.Comment);
        // The first five values are held in thousandths; the sixth is a plain integer.
        for (int k = 0; k <= 4; ++k) r.Scaled(b.Data[k], 1000);
        r.Int(b.Data[5]).Put();
    }
    PutTag(EndTag("BraceList"));
}

// Table F.
void TTheEcho::PutUltimate() {
    const int nF = LastIndex(JikuKaiNum[2], kMaxFloor);
    const auto& a = AddCond;
    PutTag(QStringLiteral("<Ultimate>"));
    TRecord r(*this);
    // The literal zero holds the fifth position, which has no item behind it; dropping it would
    // shift all later values.
    r.Int(a[0]).Int(a[20]).Int(a[33]).Int(a[34]).Text(kZero).Int(a[7]).Int(a[50]).Int(a[35]).Int(a[36]);
    r.Int(a[17]).Int(a[38]).Int(a[39]);
    for (int i = 40; i <= 42; ++i) r.Scaled(a[i], 100);
    for (int i = 45; i <= 47; ++i) r.Scaled(a[i], 10000);
    r.Int(a[3]).Int(a[1]).Int(a[2]).Int(a[55]).Scaled(a[4], 100).Int(a[21]).Int(a[22]).Int(a[12]).Int(a[14]);
    r.Scaled(a[11], 100).Int(a[9]).Int(a[10]).Int(a[29]).Put();
    // Per-floor tables 4, 1 and 2, each written only when its condition asks
    // for given values.
    for (const auto& [table, item] : {std::pair{4, 7}, std::pair{1, 9}, std::pair{2, 10}}) {
        for (int d = 0; d <= 1; ++d) {
            for (int k = 0; k <= nF; ++k) {
                // Without given values each floor still gets a zero, so there are always six
                // records, three tables by two directions, of nF + 1 values each.
                if (a[item] == 1)
                    r.Scaled(AddCond2[table][k][d], 100);
                else
                    r.Text(kZero);
            }
            r.Put();
        }
    }
    PutTag(QStringLiteral("</Ultimate>"));

    // The column bases in the older ten-value layout, filled from BaseList.
    ConvertBaseSection(true);
    // BaseListOld may be read only after the conversion above. The count is that of BaseList, so
    // it is bounded by the size of the table actually read.
    const int bases = EntriesFromOne(nBaseList, BaseListOld.size());
    PutTag(ListTag("BaseList", bases));
    for (int i = 1; i <= bases; ++i) {
        const auto& b = BaseListOld[i];
        r.Int(i);
        for (int k = 0; k <= 3; ++k) r.Scaled(b[k], 10);
        // Only the first seven of the ten values are written: four in tenths, two in hundredths
        // and one as it stands.
        r.Scaled(b[4], 100).Scaled(b[5], 100).Int(b[6]).Put();
    }
    PutTag(EndTag("BaseList"));
}

// Table G.
void TTheEcho::PutStory(int nKai) {
    // The methods follow the order of the elements in the file; each opens and closes its own
    // elements, so none depends on another having run.
    PutStoryBasic();
    PutStoryLists();
    PutStoryLoads();
    PutNodeInformation(nKai);
    PutMemberInformation();
    PutSlabInformation();
}

// The floor's basic values.
void TTheEcho::PutStoryBasic() {
    TRecord r(*this);
    const auto& kb = KaiBasic;
    PutTag(QStringLiteral("<Basic>"));
    // Items are placed by the format, not by index, and the divisor belongs to the item: 0 and 1
    // are in hundredths while 2 and 3 are plain.
    r.Int(kb[9]).Int(kb[4]).Int(kb[11]).Int(kb[13]).Int(kb[29]).Scaled(kb[0], 100).Scaled(kb[1], 100);
    r.Scaled(kb[12], 100).Scaled(kb[10], 100).Int(kb[2]).Int(kb[3]).Int(kb[5]).Int(kb[6]).Int(kb[7]);
    r.Scaled(kb[8], 100);
    for (int i = 14; i <= 17; ++i) r.Scaled(kb[i], 100);
    r.Int(kb[18]).Int(kb[19]);
    for (int i = 20; i <= 23; ++i) r.Scaled(kb[i], 100);
    r.Int(kb[24]).Int(kb[25]).Int(kb[28]).Scaled(kb[26], 100).Scaled(kb[27], 100).Put();
    PutTag(QStringLiteral("</Basic>"));
}

// The girder and column lists with their names.
void TTheEcho::PutStoryLists() {
    TRecord r(*this);
    const int beams = LastIndex(nBeamList, BeamList.size());
    PutTag(ListTag("BeamList", beams + 1));
    for (int i = 0; i <= beams; ++i) {
        const auto& p = BeamList[i];
        r.Int(i);
        // Kinds 0 and 2 share this first part. An entry of a kind other than 0, 1 or 2 is written
        // as its index alone, so the number of records still agrees with the tag.
        if (p[0] == 0 || p[0] == 2) {
            r.Int(p[0]).Int(p[2]).Int(p[3]).Int(p[7]).Int(p[8]);
            for (int k = 9; k <= 14; ++k) r.Text(BarCountText(p[k]));
            r.DivMod(p[15], 1000).DivMod(p[16], 1000).DivMod(p[17], 1000).Int(p[18]).Int(p[19]);
            // Kind 2 appends its further sizes after the shared values, so its record is longer
            // than that of kind 0.
            if (p[0] == 2) {
                for (int k = 23; k <= 32; ++k) r.Scaled(p[k], 10);
                r.Scaled(p[33], 100).Scaled(p[34], 100).Int(p[35]).Int(p[37]).Int(p[38]).Int(p[39]);
            }
        } else if (p[0] == 1) {
            r.Int(p[0]);
            // The same slots hold other things for this kind: item 14 is a bar count text above
            // but a number in hundredths here. The kind must be known before a slot is read.
            for (int k = 2; k <= 6; ++k) r.Scaled(p[k], 10);
            for (int k = 9; k <= 13; ++k) r.Scaled(p[k], 10);
            r.Scaled(p[14], 100).Scaled(p[15], 100).Int(p[16]).Int(p[18]).Int(p[23]).Int(p[24]).Int(p[19]);
            for (int k = 25; k <= 34; ++k) r.Int(p[k]);
        }
        r.Put();
    }
    PutTag(EndTag("BeamList"));
    PutNameList(*this, "BeamName", BeamName);

    const int columns = LastIndex(nColumnList, ColumnList.size());
    PutTag(ListTag("ColumnList", columns + 1));
    for (int i = 0; i <= columns; ++i) {
        const auto& p = ColumnList[i];
        r.Int(i);
        // Columns are told apart as the girders are: kinds 0 and 2 share a start, kind 2 appends
        // to it, and kind 1 has a layout of its own.
        if (p[0] == 0 || p[0] == 2) {
            r.Int(p[0]);
            for (int k = 1; k <= 3; ++k) r.Int(p[k]);
            for (int k = 8; k <= 15; ++k) r.Int(p[k]);
            r.DivMod(p[16], 1000).DivMod(p[17], 1000).Int(p[18]);
            if (p[0] == 2) {
                r.Int(p[24]).Int(p[25]).Int(p[26]);
                for (int k = 27; k <= 34; ++k) r.Scaled(p[k], 10);
                for (int k = 35; k <= 46; ++k) r.Int(p[k]);
            }
        } else if (p[0] == 1) {
            r.Int(p[0]).Int(p[1]);
            for (int k = 2; k <= 6; ++k) r.Scaled(p[k], 10);
            // Items 2 to 6 are in tenths but 19 to 21 in hundredths, so the two loops cannot be
            // joined.
            for (int k = 19; k <= 21; ++k) r.Scaled(p[k], 100);
            r.Int(p[23]).Int(p[22]).Int(p[47]);
        }
        r.Put();
    }
    PutTag(EndTag("ColumnList"));
    PutNameList(*this, "ColumnName", ColumnName);
}

// The member loads, node loads and walls on slabs.
void TTheEcho::PutStoryLoads() {
    TRecord r(*this);
    const int loads = LastIndex(nMemberLoad, MemberLoad.size());
    PutTag(ListTag("MemberLoad", loads + 1));
    for (int i = 0; i <= loads; ++i) {
        const BeamLoad& b = MemberLoad[i];
        r.Int(i).Int(b.UserNum).Text(b.Comment).Scaled(b.WLoad, 100).Int(b.PLoad1).Scaled(b.PLoad2, 100);
        // The cast makes the byte signed: a stored 255 goes out as -1.
        for (int k = 0; k <= 4; ++k) r.Int(static_cast<int8_t>(b.Used[k]));
        // Any nonzero byte counts as set.
        for (int k = 0; k <= 4; ++k) r.Flag(b.Both[k] != 0);
        for (int32_t v : b.Data) r.Scaled(v, 100);
        r.Put();
    }
    PutTag(EndTag("MemberLoad"));

    const int nodeLoads = LastIndex(nNodeLoad, NodeLoadList.size());
    PutTag(ListTag("NodeLoad", nodeLoads + 1));
    for (int i = 0; i <= nodeLoads; ++i) {
        const NodeLoad& n = NodeLoadList[i];
        r.Int(i).Int(n.Flag).Text(n.Comment);
        for (int32_t v :
             {n.PLoadX, n.PLoadY, n.PLoad, n.XLoad, n.XLoadV, n.XLoadM, n.YLoad, n.YLoadV, n.YLoadM})
            r.Scaled(v, 10);
        r.Put();
    }
    PutTag(EndTag("NodeLoad"));

    const int walls = EntriesFromOne(nWallOnSlab, WallOnSlab.size());
    PutTag(ListTag("WallOnSlab", walls));
    for (int i = 1; i <= walls; ++i) {
        const auto& w = WallOnSlab[i];
        // Unlike the other lists here, the record starts with the row's own first value and not
        // with its index.
        r.Int(w[0]);
        for (int k = 1; k <= 4; ++k) r.Scaled(w[k], 100);
        r.Put();
    }
    PutTag(EndTag("WallOnSlab"));
}

// The grid points of floor nKai.
void TTheEcho::PutNodeInformation(int nKai) {
    TRecord r(*this);
    // Every grid point, X outer and Y inner; the foundation weight and the
    // support capacity belong to the lowest floor of a route-3 calculation.
    const int nX = LastIndex(JikuKaiNum[0], kMaxAxis);
    const int nY = LastIndex(JikuKaiNum[1], kMaxAxis);
    // Floor 0 is the lowest. On other floors, or without route 3, slots 20 and 21 keep their zeros
    // and the record still has 21 values.
    const bool bases = nKai == 0 && EchoRoute3();
    PutTag(QStringLiteral("<NodeInformation>"));
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& n = NodeInfo[x][y];
            r.Zeros(21).SetInt(1, x).SetInt(2, y);
            // Items 0 to 6 land in slots 3 to 9; item 17 then takes slot 10, ahead of item 7.
            for (int k = 0; k <= 6; ++k) r.SetInt(3 + k, n[k]);
            r.SetInt(10, n[17]).SetInt(11, n[7]).SetInt(12, n[9]).SetInt(13, n[10]);
            // With both parts at 0 the slot keeps the plain zero of the empty record.
            if (n[11] > 0 || n[12] > 0) r.Set(14, SpringText(n[11], n[12]));
            r.SetInt(15, n[14]).SetInt(16, n[15]).SetInt(17, n[16]).SetInt(18, n[18]).SetInt(19, n[19]);
            if (bases) r.SetScaled(20, SupportCap[x][y][0], 100).SetScaled(21, SupportCap[x][y][1], 100);
            r.Put();
        }
    }
    PutTag(QStringLiteral("</NodeInformation>"));
}

// The placed girders and columns.
void TTheEcho::PutMemberInformation() {
    TRecord r(*this);
    const int placedBeams = LastIndex(nBeamInfo, BeamInfo.size());
    PutTag(ListTag("BeamInformation", placedBeams + 1));
    for (int i = 0; i <= placedBeams; ++i) {
        const BeamRow& b = BeamInfo[i];
        // An unused row is written short, as its index and -1, so that the indices of later
        // girders do not move.
        if (b[0] == -1) {
            r.Zeros(2).SetInt(1, i).SetInt(2, -1).Put();
            continue;
        }
        r.Zeros(32).SetInt(1, i).SetInt(2, b[0]).SetInt(3, b[1]).SetInt(4, b[24]).SetInt(5, b[25]);
        // The spring is written only when at least one of the two end items is set and the value
        // has a positive part; otherwise slot 6 stays 0.
        if (b[24] + b[25] > 0 && (b[26] > 0 || b[27] > 0)) r.Set(6, SpringText(b[26], b[27]));
        // Items 2 to 8 fill slots 7 to 13 and items 16 to 19 fill slots 14 to 17. When item 2 is
        // -1 all eleven stay 0, so the -1 itself does not appear in the file.
        if (b[2] != -1) {
            for (int k = 2; k <= 8; ++k) r.SetInt(5 + k, b[k]);
            for (int k = 16; k <= 19; ++k) r.SetInt(k - 2, b[k]);
        }
        r.SetInt(18, b[15]).SetInt(19, b[13]).SetInt(20, b[14]).SetInt(21, b[29]).SetInt(22, b[30]);
        r.SetInt(23, b[9]).SetInt(24, b[31]).SetScaled(25, b[23], 100).SetInt(26, b[11]).SetInt(27, b[20]);
        // Slots 28 to 32 depend on item 20: unless it is positive they are 0, whatever the row
        // still holds.
        if (b[20] > 0) {
            r.SetInt(28, b[21]).SetInt(29, b[22]).SetInt(30, b[39]).SetInt(31, b[40]);
            r.SetScaled(32, b[28], 100);
        }
        r.Put();
    }
    // The closing tag is spelled so in every echo file.
    PutTag(QStringLiteral("</BeamInformaion>"));

    const int placedColumns = LastIndex(nColumnInfo, ColumnInfo.size());
    PutTag(ListTag("ColumnInformation", placedColumns + 1));
    for (int i = 0; i <= placedColumns; ++i) {
        const ColumnRow& c = ColumnInfo[i];
        if (c[0] == -1) {
            r.Zeros(2).SetInt(1, i).SetInt(2, -1).Put();
            continue;
        }
        r.Zeros(12).SetInt(1, i).SetInt(2, c[0]).SetInt(3, c[6]).SetInt(4, c[7]);
        if (c[6] + c[7] > 0 && (c[8] > 0 || c[9] > 0)) r.Set(5, SpringText(c[8], c[9]));
        r.SetInt(6, c[10]).SetInt(7, c[11]);
        // The second spring follows the same rule as the first, with items 10 to 13 in place of 6
        // to 9: items 12 and 13 of 1 and 500 stand for 1.5.
        if (c[10] + c[11] > 0 && (c[12] > 0 || c[13] > 0)) r.Set(8, SpringText(c[12], c[13]));
        // Item 5 goes out before item 4, and both are in hundredths.
        r.SetScaled(9, c[5], 100).SetScaled(10, c[4], 100).SetInt(11, c[2]).SetInt(12, c[3]).Put();
    }
    PutTag(QStringLiteral("</ColumnInformaion>"));
}

// The floor-framing patterns.
void TTheEcho::PutSlabInformation() {
    TRecord r(*this);
    const int patterns = LastIndex(nSlabInfo, SlabInfo.size());
    // The patterns have no list tag with a count: each gets an element of its own, and a floor
    // without patterns writes nothing.
    for (int i = 0; i <= patterns; ++i) {
        const SubFrame& f = SlabInfo[i];
        const auto& d = f.Data;
        PutTag(QStringLiteral("<SlabInformaion>"));
        // Items 2 and 3 go out one higher than stored, so 0 becomes 1. Slots 6 and 7 are set
        // nowhere and remain 0.
        r.Zeros(25).SetInt(1, i).SetInt(2, d[0]).SetInt(3, d[1]).SetInt(4, d[2] + 1).SetInt(5, d[3] + 1);
        // Items 4 to 11 fill slots 8 to 15 only when item 0 is positive; items 12 to 19 fill slots
        // 16 to 23 under the same test on item 1.
        if (d[0] > 0)
            for (int k = 4; k <= 11; ++k) r.SetInt(4 + k, d[k]);
        if (d[1] > 0)
            for (int k = 12; k <= 19; ++k) r.SetInt(4 + k, d[k]);
        r.SetInt(24, d[20]).SetInt(25, d[23]).Put();

        PutTag(QStringLiteral("<SubBeam>"));
        // Item 20 is a highest index, -1 for none, and is kept inside the pattern's own table.
        // Each sub-beam is one record.
        const int subBeams = LastIndex(d[20], f.Beam.size());
        for (int k = 0; k <= subBeams; ++k) {
            for (int16_t v : f.Beam[k]) r.Int(v);
            r.Put();
        }
        PutTag(QStringLiteral("</SubBeam>"));
        PutTag(QStringLiteral("<Slab>"));
        const int slabs = LastIndex(d[23], f.Slab.size());
        // The slabs of a pattern share a single record, which is put even when there are none.
        for (int k = 0; k <= slabs; ++k) r.Int(f.Slab[k]);
        r.Put();
        PutTag(QStringLiteral("</Slab>"));
        PutTag(QStringLiteral("</SlabInformaion>"));
    }
}

} // namespace kv6
