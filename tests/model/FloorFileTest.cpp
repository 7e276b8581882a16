// Floor record: writer layout, byte-exact round trips, older layouts and
// refusal of records that are short or do not fit the tables.
#include "model/FloorFile.h"

#include "model/FloorRecord.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"
#include "support/Fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv6;
using kv6::floorfile::TFloorRecord;

namespace {

QByteArray WriteToBytes() {
    FileVar2.Cancel(); // a memory file starts empty only after a reset
    FileVar2.CreateInMemory(QStringLiteral("floor"));
    WriteFloorData(1);
    QByteArray bytes = FileVar2.Bytes();
    FileVar2.Cancel();
    return bytes;
}

// Reads a record over the current floor through FileVar1. The layout comes from the global
// nKaiFileVer and the grid size from the spans set in the model, so both must fit the record
// before the call. Mode 1 expects names of 17 bytes, mode 0 names of 11. The file is closed and
// its I/O result cleared on failure too, so one refused read does not disturb the next.
bool ReadFromBytes(const QByteArray& bytes, int mode = 1) {
    FileVar1.Cancel();
    FileVar1.OpenBytes(bytes, QStringLiteral("floor"));
    const bool ok = ReadFloorData(mode);
    FileVar1.Close();
    FileVar1.ResetIOResult();
    return ok;
}

bool SameNodeLoad(const NodeLoad& a, const NodeLoad& b) {
    return a.Comment == b.Comment && a.PLoad == b.PLoad && a.XLoad == b.XLoad && a.YLoad == b.YLoad &&
           a.PLoadX == b.PLoadX && a.PLoadY == b.PLoadY && a.XLoadV == b.XLoadV && a.XLoadM == b.XLoadM &&
           a.YLoadV == b.YLoadV && a.YLoadM == b.YLoadM && a.Flag == b.Flag && a.MLoadX == b.MLoadX &&
           a.MLoadY == b.MLoadY;
}

bool SameMemberLoad(const BeamLoad& a, const BeamLoad& b) {
    return a.UserNum == b.UserNum && a.Comment == b.Comment && a.WLoad == b.WLoad && a.PLoad1 == b.PLoad1 &&
           a.PLoad2 == b.PLoad2 && a.Used == b.Used && a.Both == b.Both && a.Data == b.Data;
}

bool SamePattern(const SubFrame& a, const SubFrame& b) {
    return a.Data == b.Data && a.Beam == b.Beam && a.Slab == b.Slab && a.SlabFlag == b.SlabFlag &&
           a.BeamFlag == b.BeamFlag;
}

// Every current-floor table of the snapshot equals the current one (grid
// points inside the grid).
void ExpectCurrentFloorIs(const TFloorRecord& s) {
    EXPECT_EQ(KaiBasic, s.KaiBasic);
    // The bounds are inclusive because n spans have n + 1 axes: three spans give ix from 0 to 3.
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
            EXPECT_EQ(NodeInfo[ix][iy], s.NodeInfo[ix][iy]) << ix << "," << iy;
    EXPECT_EQ(nColumnInfo, s.nColumnInfo);
    EXPECT_EQ(ColumnInfo, s.ColumnInfo);
    EXPECT_EQ(nBeamInfo, s.nBeamInfo);
    EXPECT_EQ(BeamInfo, s.BeamInfo);
    EXPECT_EQ(nSlabInfo, s.nSlabInfo);
    // Patterns above the count are no part of the record.
    for (int i = 0; i <= s.nSlabInfo; ++i)
        EXPECT_TRUE(SamePattern(SlabInfo[i], s.SlabInfo[i])) << "pattern " << i;
    EXPECT_EQ(nSpanList, s.nSpanList);
    EXPECT_EQ(SpanList, s.SpanList);
    EXPECT_EQ(nColumnList, s.nColumnList);
    EXPECT_EQ(ColumnList, s.ColumnList);
    EXPECT_EQ(nBeamList, s.nBeamList);
    EXPECT_EQ(BeamList, s.BeamList);
    EXPECT_EQ(ColumnName, s.ColumnName);
    EXPECT_EQ(BeamName, s.BeamName);
    EXPECT_EQ(nMemberLoad, s.nMemberLoad);
    // Load rows are compared over the whole table, also above the count, so rows left over from an
    // earlier floor are found.
    for (int i = 0; i < kListCount; ++i)
        EXPECT_TRUE(SameMemberLoad(MemberLoad[i], s.MemberLoad[i])) << "load " << i;
    EXPECT_EQ(nNodeLoad, s.nNodeLoad);
    for (int i = 0; i < kNodeLoadCount; ++i)
        EXPECT_TRUE(SameNodeLoad(NodeLoadList[i], s.NodeLoadList[i])) << "node load " << i;
    EXPECT_EQ(nWallOnSlab, s.nWallOnSlab);
    EXPECT_EQ(WallOnSlab, s.WallOnSlab);
}

int16_t Int16At(const QByteArray& b, qint64 pos) {
    // The low byte comes first. The casts to uint8_t keep a byte such as 0xff from being
    // sign-extended over the other half where char is signed: ff 00 must give 255, not -1.
    return static_cast<int16_t>(static_cast<uint8_t>(b[pos]) | (static_cast<uint8_t>(b[pos + 1]) << 8));
}

void PutInt16At(QByteArray& b, qint64 pos, int16_t v) {
    b[pos] = static_cast<char>(v & 0xff);
    b[pos + 1] = static_cast<char>((v >> 8) & 0xff);
}

class FloorFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModel(0);
        kvtest::UseFreshWorkFolder();
        // Version 202 is the layout the reader is to assume for the records that WriteToBytes
        // makes; tests of older layouts set their own.
        nKaiFileVer = 202;
    }
    // nKaiFileVer is a global that outlives the test, so 302 is put back for whatever runs next.
    void TearDown() override { nKaiFileVer = 302; }
};

// A 3 x 2 floor with something in every part of the record.
void BuildFullFloor() {
    // Three spans by two give 4 x 3 grid points. A test that reads this record back must set the
    // same spans first.
    kvtest::SetSpans({6000, 6000, 4000}, {5000, 5000});
    const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    kvtest::AddColumnSection(QStringLiteral("柱ＳＣ２"), 1, 2, 3000, 3000);
    const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    kvtest::PlaceGrid(g, c);
    kvtest::SetWall(0, 1, 180, 500, 900, 2000, 800);
    kvtest::SetWall(3, 6, 150);
    BeamInfo[3][kBeamWallOpen] = 2;
    kvtest::SetBrace(4, 1);
    kvtest::AddNodeLoad(1, 1, QStringLiteral("設備荷重"), 120, 5, -7);
    NodeLoadList[0].MLoadX = 33;
    NodeLoadList[0].MLoadY = -44;
    const int ml = kvtest::AddMemberLoad(7, QStringLiteral("外壁"), 25);
    BeamInfo[1][kBeamLoad] = static_cast<int16_t>(ml);
    kvtest::AddWallOnSlab({1, 2, 3, 4, 5});
    kvtest::AddWallOnSlab({-6, 7, 8, 9, 10});
    kvtest::PutPattern(0, 0, 1, 2, 3);
    SlabInfo[1].Slab[0] = 3;
    SlabInfo[1].SlabFlag[63] = 9;
    SlabInfo[1].BeamFlag[0][0] = 4;
    SlabInfo[1].BeamFlag[39][2] = 5;
    SlabInfo[1].Beam[0] = {0, 1, 2, 0, 0, 0, 0, 0, -1, 0};
    SlabInfo[0].Data[0] = 1; // below the highest referenced pattern: still written
    // This is the highest row in use, not a number of rows, so 1 covers rows 0 and 1, and an empty
    // list has -1.
    nSpanList = 1;
    SpanList[0] = {0, 1, 0, 1, 0};
    SpanList[1] = {1, 2, 0, 1, 0};
    KaiBasic[kFloorSlabThick] = 1234;
    NodeInfo[2][1][29] = -9;
    kvtest::MoveNode(2, 1, 100, -50);
}

} // namespace

TEST_F(FloorFileTest, EmptyFloorRecordIs346Bytes) {
    const auto before = floorfile::CopyCurrentFloor();
    const QByteArray bytes = WriteToBytes();
    // The size adds up as 70 bytes of header, 4 grid points of 60, eight 2-byte counts, two 4-byte
    // name counts, the 2-byte wall-on-slab count and a 10-byte trailer: 70 + 240 + 16 + 8 + 2 + 10
    // = 346.
    ASSERT_EQ(bytes.size(), 346);
    // Column count right after the header and the 2 x 2 grid.
    EXPECT_EQ(Int16At(bytes, 70 + 4 * 60), -1);
    // The trailer: sub-version 2 and four zero words.
    EXPECT_EQ(Int16At(bytes, 336), 2);
    EXPECT_EQ(bytes.right(8), QByteArray(8, '\0'));
    // Wall-on-slab count 0, both name lists empty.
    EXPECT_EQ(Int16At(bytes, 334), 0);
    EXPECT_EQ(bytes.mid(326, 8), QByteArray(8, '\0'));
    EXPECT_EQ(nSlabInfo, -1);

    ASSERT_TRUE(ReadFromBytes(bytes));
    ExpectCurrentFloorIs(*before);
}

TEST_F(FloorFileTest, FullFloorRoundTripsByteForByte) {
    BuildFullFloor();
    const QByteArray first = WriteToBytes();
    EXPECT_EQ(nSlabInfo, 1);
    const auto written = floorfile::CopyCurrentFloor();

    // Read it over a different floor, then write again.
    ResetModel(0);
    // The record does not hold the grid size. With other spans the reader would take the wrong
    // number of grid points and misread what follows.
    kvtest::SetSpans({6000, 6000, 4000}, {5000, 5000});
    ASSERT_TRUE(ReadFromBytes(first));
    ExpectCurrentFloorIs(*written);
    EXPECT_EQ(WriteToBytes(), first);
}

TEST_F(FloorFileTest, PatternsAndByteFieldsOnDisk) {
    kvtest::SetSpans({6000}, {5000});
    kvtest::PutPattern(0, 0, 1);
    SlabInfo[1].Slab[0] = 3; // Slab[1] stays -1
    SlabInfo[1].BeamFlag[39][2] = 5;
    SlabInfo[2].Data[23] = 0; // above the highest referenced: not written
    const QByteArray bytes = WriteToBytes();
    // One pattern takes 26 data words, 40 sub-beams of 10 words, 64 slab fields, 64 slab flags and
    // 40 x 3 beam flags, each stored in 2 bytes: 1348 in all.
    const int patternBytes = 52 + 800 + 128 + 128 + 240;
    EXPECT_EQ(bytes.size(), 346 + 2 * patternBytes);
    // Skips the header, the grid, the column, girder and pattern counts and pattern 0: 70 + 240 +
    // 6 + 1348 = 1664.
    const int pattern1 = 70 + 4 * 60 + 2 + 2 + 2 + patternBytes;
    // Slab and the flags hold one byte per element but take a 2-byte field each on disk. The
    // second byte repeats the next element in memory, so neighbouring fields overlap in content.
    const int bytesStart = pattern1 + 52 + 800;
    // Slab[0] = 3 followed by Slab[1] = -1 as its second byte.
    EXPECT_EQ(static_cast<uint8_t>(bytes[bytesStart]), 3);
    EXPECT_EQ(static_cast<uint8_t>(bytes[bytesStart + 1]), 0xff);
    // The last BeamFlag field carries 0 as its second byte; the one before
    // carries the last element.
    const int last = pattern1 + patternBytes - 2;
    EXPECT_EQ(static_cast<uint8_t>(bytes[last]), 5);
    EXPECT_EQ(static_cast<uint8_t>(bytes[last + 1]), 0);
    EXPECT_EQ(static_cast<uint8_t>(bytes[last - 1]), 5);
    // The last SlabFlag field carries BeamFlag[0][0] as its second byte.
    SlabInfo[1].BeamFlag[0][0] = 8;
    const QByteArray flagged = WriteToBytes();
    const int lastSlabFlag = bytesStart + 2 * 64 + 2 * 63;
    EXPECT_EQ(static_cast<uint8_t>(flagged[lastSlabFlag + 1]), 8);
    EXPECT_EQ(static_cast<uint8_t>(flagged[lastSlabFlag + 2]), 8);
    EXPECT_EQ(Int16At(bytes, pattern1 + patternBytes), -1) << "the span count follows the patterns";
}

TEST_F(FloorFileTest, LoadFloorReadsBackTheFloorFile) {
    BuildFullFloor();
    SaveFloorFile(3);
    const auto written = floorfile::CopyCurrentFloor();
    EXPECT_TRUE(QFile::exists(FloorFileName(3)));
    ResetModel(0);
    kvtest::SetSpans({6000, 6000, 4000}, {5000, 5000});
    nKaiFileVer = 110; // a floor file has the current layout whatever a data file set
    nCurKai = 0;
    ASSERT_NO_THROW(LoadFloor(3, 1));
    // LoadFloor fills the current-floor tables but leaves the number of the current floor to its
    // caller.
    EXPECT_EQ(nCurKai, 0);
    ExpectCurrentFloorIs(*written);
}

TEST_F(FloorFileTest, MissingFloorFileRaises) {
    // The work folder is fresh, so floor 7 has no file. The failure is raised as an exception, not
    // returned as false the way ReadFloorData reports a bad record.
    EXPECT_THROW(LoadFloor(7, 1), kv::EInOutError);
}

TEST_F(FloorFileTest, TextsLongerThanTheirFieldAreCut) {
    kvtest::SetSpans({6000}, {5000});
    ColumnName.append(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU;1"));
    kvtest::AddNodeLoad(0, 0, QStringLiteral("あいうえおかきくけこさ"), 1);
    const QByteArray bytes = WriteToBytes();
    ASSERT_TRUE(ReadFromBytes(bytes));
    // A name field has 17 bytes with its closing zero, which leaves 16 characters, A to P; the ;1
    // at the end is lost as well.
    EXPECT_EQ(ColumnName.value(0), QStringLiteral("ABCDEFGHIJKLMNOP"));
    // The comment field has 21 bytes, so ten double-byte characters fit and the eleventh is
    // dropped.
    EXPECT_EQ(NodeLoadList[0].Comment, QStringLiteral("あいうえおかきくけこ"));
}

// ---------------------------------------------------------------------------
// Older layouts, written here field by field.
// ---------------------------------------------------------------------------
namespace {

// Describes one layout version: how many 2-byte items a row of each table has, how many sub-beams
// a pattern has, and whether the pattern flags are stored.
struct TOldCase {
    int V;
    int grid, column, beam, patternBeams, columnSection, beamSection;
    bool flags;
};

// A 2 x 2 floor record of the layout of case c: one column, one girder, one
// pattern, one section of each kind, one node load, one name in each list.
QByteArray OldRecord(const TOldCase& c, int subVersion, int nameWidth, int32_t xload) {
    // Builds the record directly, without WriteFloorData, which writes the current layout. The
    // fill values differ from table to table, so a block read at a wrong offset or width is
    // recognised in the checks. subVersion goes into the trailer and nameWidth sets the size of
    // each name field.
    kv::TBinaryFile f;
    f.CreateInMemory();
    for (int i = 0; i < 35; ++i) f.WriteInt16(static_cast<int16_t>(i));
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < c.grid; ++i) f.WriteInt16(static_cast<int16_t>(i <= 3 ? 0 : 100 + i)); // rows 0: the one column and girder
    // The tables up to the node loads store their highest row, so 0 announces one row and -1 none;
    // the name lists further down store a true number, 1.
    f.WriteInt16(0);
    for (int i = 0; i < c.column; ++i) f.WriteInt16(7);
    f.WriteInt16(0);
    // Item 39 is negative while item 20 is 0, a case in which the reader is expected to set item
    // 39 to 0.
    for (int i = 0; i < c.beam; ++i) f.WriteInt16(static_cast<int16_t>(i == 20 ? 0 : i == 39 ? -5 : 9));
    f.WriteInt16(0);
    for (int i = 0; i < 26; ++i) f.WriteInt16(static_cast<int16_t>(i == 23 ? 0 : 11));
    for (int b = 0; b < c.patternBeams; ++b)
        for (int i = 0; i < 10; ++i) f.WriteInt16(12);
    for (int i = 0; i < 64; ++i) f.WriteInt16(2);
    if (c.flags) {
        for (int i = 0; i < 64; ++i) f.WriteInt16(1);
        for (int i = 0; i < c.patternBeams * 3; ++i) f.WriteInt16(1);
    }
    f.WriteInt16(-1); // spans
    f.WriteInt16(0);
    for (int i = 0; i < c.columnSection; ++i) f.WriteInt16(-3);
    f.WriteInt16(0);
    for (int i = 0; i < c.beamSection; ++i) f.WriteInt16(5);
    f.WriteInt16(-1); // member loads
    f.WriteInt16(0);
    f.WriteTextZ(QStringLiteral("NL"), 21);
    f.WriteInt32(10);
    f.WriteInt32(xload);
    f.WriteInt32(0);
    // The node load grows twice: seven more values from version 104 on, and two moments ahead of
    // them from 202 on. The last of the seven, 36, is read as Flag.
    if (c.V >= 104) {
        if (c.V >= 202) {
            f.WriteInt32(21);
            f.WriteInt32(22);
        }
        for (int i = 0; i < 7; ++i) f.WriteInt32(30 + i);
    }
    f.WriteInt32(1);
    f.WriteTextZ(QStringLiteral("C1;0"), nameWidth);
    f.WriteInt32(1);
    f.WriteTextZ(QStringLiteral("G1;0"), nameWidth);
    f.WriteInt16(0);
    f.WriteInt16(static_cast<int16_t>(subVersion));
    f.WriteZeros(8);
    return f.Bytes();
}

} // namespace

class FloorFileOldLayout : public FloorFileTest, public ::testing::WithParamInterface<TOldCase> {};

TEST_P(FloorFileOldLayout, ReadsWithTheWidthsOfItsVersion) {
    const TOldCase c = GetParam();
    // Items a shorter row lacks keep what the rows held before.
    ColumnInfo[0].fill(77);
    BeamInfo[0].fill(66);
    const QByteArray bytes = OldRecord(c, 2, 17, 8);
    nKaiFileVer = static_cast<int16_t>(c.V);
    FileVar1.Cancel();
    FileVar1.OpenBytes(bytes);
    ASSERT_TRUE(ReadFloorData(1));
    EXPECT_TRUE(FileVar1.Eof()) << "the whole record and nothing more was read";
    FileVar1.Close();

    const GridPoint& p = NodeInfo[1][1];
    // The last item stored shows that the full width was read: 124 for 25 items, 129 for 30.
    EXPECT_EQ(p[c.grid - 1], 100 + c.grid - 1);
    // Items that a short grid row lacks are 0, while columns and girders below keep the old
    // contents.
    if (c.grid < 30) {
        EXPECT_EQ(p[c.grid], 0);
    }
    EXPECT_EQ(ColumnInfo[0][c.column - 1], 7);
    if (c.column < 35) {
        EXPECT_EQ(ColumnInfo[0][34], 77);
    }
    EXPECT_EQ(BeamInfo[0][c.beam - 1], c.beam - 1 == 39 ? 0 : 9);
    if (c.beam < 50) {
        EXPECT_EQ(BeamInfo[0][49], 66);
    }
    EXPECT_EQ(BeamInfo[0][kBeamCantiStart], 0)
        << "negative cantilever start of a girder without a cantilever";
    EXPECT_EQ(nSlabInfo, 0);
    EXPECT_EQ(SlabInfo[0].Beam[c.patternBeams - 1][0], 12);
    if (c.patternBeams < 40) {
        EXPECT_EQ(SlabInfo[0].Beam[c.patternBeams][2], -1);
    }
    EXPECT_EQ(SlabInfo[0].Slab[63], 2);
    EXPECT_EQ(SlabInfo[0].SlabFlag[0], c.flags ? 1 : 0);
    EXPECT_EQ(SlabInfo[0].BeamFlag[0][0], c.flags ? 1 : 0);
    const auto& cs = ColumnList[0];
    // The file holds -3 in items 19 to 21, but 100, 100 and 0 are expected there in every version
    // tested.
    EXPECT_EQ(cs[19], 100);
    EXPECT_EQ(cs[20], 100);
    EXPECT_EQ(cs[21], 0);
    EXPECT_EQ(cs[c.columnSection - 1], -3);
    if (c.columnSection < 55) {
        EXPECT_EQ(cs[c.columnSection], -1);
    }
    const auto& bs = BeamList[0];
    EXPECT_EQ(bs[c.beamSection - 1], 5);
    EXPECT_EQ(bs[19], c.V < 4 ? 0 : 5);
    if (c.beamSection < 45) {
        EXPECT_EQ(bs[44], 0);
    }
    const NodeLoad& n = NodeLoadList[0];
    EXPECT_EQ(n.Comment, QStringLiteral("NL"));
    EXPECT_EQ(n.PLoad, 10);
    EXPECT_EQ(n.XLoad, 8);
    EXPECT_EQ(n.MLoadX, c.V >= 202 ? 21 : 0);
    EXPECT_EQ(n.PLoadX, c.V >= 104 ? 30 : 0);
    EXPECT_EQ(n.Flag, c.V >= 104 ? 36 : 1);
    EXPECT_EQ(ColumnName, QStringList{QStringLiteral("C1;0")});
    EXPECT_EQ(BeamName, QStringList{QStringLiteral("G1;0")});
}

// The cases take versions at which something changes: 5, 50, 103, 108, 113 and 114 alter row
// widths, and 104 and 202 enlarge the node load. 201 has the widths of 202 but still the shorter
// node load.
INSTANTIATE_TEST_SUITE_P(Versions, FloorFileOldLayout,
                         ::testing::Values(TOldCase{3, 25, 25, 40, 20, 25, 25, false},
                                           TOldCase{5, 25, 25, 40, 20, 25, 35, false},
                                           TOldCase{50, 25, 25, 40, 20, 50, 45, false},
                                           TOldCase{103, 25, 25, 40, 40, 50, 45, false},
                                           TOldCase{104, 25, 25, 40, 40, 50, 45, false},
                                           TOldCase{108, 25, 30, 45, 40, 50, 45, false},
                                           TOldCase{113, 25, 30, 45, 40, 55, 45, false},
                                           TOldCase{114, 30, 35, 50, 40, 55, 45, true},
                                           TOldCase{201, 30, 35, 50, 40, 55, 45, true},
                                           TOldCase{202, 30, 35, 50, 40, 55, 45, true}),
                         [](const auto& info) { return "V" + std::to_string(info.param.V); });

TEST_F(FloorFileTest, NodeLoadOfVersion103CarriesItsMomentInTheLastDigit) {
    const TOldCase c{103, 25, 25, 40, 40, 50, 45, false};
    nKaiFileVer = 103;
    // A last digit of 1 on a positive load marks a moment: 51 becomes a moment of 50 and a load of
    // 0.
    ASSERT_TRUE(ReadFromBytes(OldRecord(c, 2, 17, 51)));
    const NodeLoad& n = NodeLoadList[0];
    EXPECT_EQ(n.XLoadM, 50);
    EXPECT_EQ(n.XLoad, 0);
    EXPECT_EQ(n.Flag, 1);
    // A negative load is no moment code.
    ASSERT_TRUE(ReadFromBytes(OldRecord(c, 2, 17, -51)));
    EXPECT_EQ(NodeLoadList[0].XLoad, -51);
    EXPECT_EQ(NodeLoadList[0].XLoadM, 0);
}

TEST_F(FloorFileTest, SubVersionBelow2ClearsTheNewerItems) {
    const TOldCase c{202, 30, 35, 50, 40, 55, 45, true};
    ASSERT_TRUE(ReadFromBytes(OldRecord(c, 1, 17, 0)));
    // The checks take both ends of the cleared items, 24 to 29 in the column and 41 to 43 in the
    // girder, and the first item behind each.
    EXPECT_EQ(ColumnInfo[0][24], -1);
    EXPECT_EQ(ColumnInfo[0][29], -1);
    EXPECT_EQ(ColumnInfo[0][30], 7);
    EXPECT_EQ(BeamInfo[0][41], -1);
    EXPECT_EQ(BeamInfo[0][43], -1);
    EXPECT_EQ(BeamInfo[0][44], 9);
    ASSERT_TRUE(ReadFromBytes(OldRecord(c, 2, 17, 0)));
    EXPECT_EQ(ColumnInfo[0][24], 7);
}

TEST_F(FloorFileTest, ModeZeroReadsElevenByteNames) {
    const TOldCase c{202, 30, 35, 50, 40, 55, 45, true};
    ASSERT_TRUE(ReadFromBytes(OldRecord(c, 2, 11, 0), 0));
    EXPECT_EQ(BeamName, QStringList{QStringLiteral("G1;0")});
    // The same record read with 17-byte names runs past its end.
    EXPECT_FALSE(ReadFromBytes(OldRecord(c, 2, 11, 0), 1));
}

// ---------------------------------------------------------------------------
// Records that are short or do not fit the tables.
// ---------------------------------------------------------------------------
TEST_F(FloorFileTest, TruncatedRecordIsRefusedAndTheFloorKept) {
    BuildFullFloor();
    const QByteArray bytes = WriteToBytes();
    ResetModel(0);
    kvtest::SetSpans({6000, 6000, 4000}, {5000, 5000});
    // The column makes the current floor differ from the empty one, so a partial read that cleared
    // or replaced it would be noticed.
    kvtest::PlaceColumn(1, 1, 0);
    const auto before = floorfile::CopyCurrentFloor();
    // The cuts fall at different stages: nothing at all, one byte short of the header, inside the
    // 12 grid points that end at byte 790, halfway through, within the sub-version word and one
    // byte before the end.
    for (qint64 size :
         {qint64(0), qint64(69), qint64(400), bytes.size() / 2, bytes.size() - 9, bytes.size() - 1}) {
        EXPECT_FALSE(ReadFromBytes(bytes.left(size))) << size;
        ExpectCurrentFloorIs(*before);
    }
}

TEST_F(FloorFileTest, TruncatedFloorFileRaisesFromLoadFloor) {
    BuildFullFloor();
    SaveFloorFile(1);
    const auto saved = floorfile::CopyCurrentFloor();
    QFile file(FloorFileName(1));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Three bytes less cut into the zero words of the trailer; even those are required.
    file.resize(file.size() - 3);
    file.close();
    EXPECT_THROW(LoadFloor(1, 1), kv::EInOutError);
    ExpectCurrentFloorIs(*saved);
    EXPECT_FALSE(FileVar1.IsOpen());
}

TEST_F(FloorFileTest, FloorFileLongerThanItsRecordIsRefused) {
    BuildFullFloor();
    SaveFloorFile(2);
    kvtest::PlaceColumn(0, 0, 0);
    const auto current = floorfile::CopyCurrentFloor();
    QFile file(FloorFileName(2));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The record itself is complete, so the refusal comes from the two bytes left after it.
    file.write(QByteArray(2, '\0'));
    file.close();
    EXPECT_THROW(LoadFloor(2, 1), kv::EInOutError);
    ExpectCurrentFloorIs(*current);
}

TEST_F(FloorFileTest, CountsBeyondTheTablesAreRefused) {
    kvtest::SetSpans({6000}, {5000});
    const QByteArray bytes = WriteToBytes(); // the empty 2 x 2 record
    kvtest::PlaceColumn(0, 0, 0);
    const auto before = floorfile::CopyCurrentFloor();
    struct TPatch {
        qint64 pos;
        int16_t value;
    };
    const qint64 counts = 70 + 4 * 60;
    // Each patch puts one count outside its table. The offsets are columns 0, girders 2, patterns
    // 4, spans 6, column and girder sections 8 and 10, member loads 12, node loads 14, the low
    // word of the column name count 16 and walls on slabs 24. -2 is below -1, the value for an
    // empty table.
    for (TPatch p :
         {TPatch{counts, static_cast<int16_t>(nMaxCol + 1)}, TPatch{counts, -2},
          TPatch{counts + 2, static_cast<int16_t>(nMaxBeam + 1)}, TPatch{counts + 4, 201},
          TPatch{counts + 6, 201}, TPatch{counts + 8, 51}, TPatch{counts + 10, 51}, TPatch{counts + 12, 51},
          TPatch{counts + 14, 201}, TPatch{counts + 16, 1000}, TPatch{counts + 24, 51}}) {
        QByteArray patched = bytes;
        PutInt16At(patched, p.pos, p.value);
        EXPECT_FALSE(ReadFromBytes(patched)) << p.pos << " = " << p.value;
        ExpectCurrentFloorIs(*before);
    }
    // The unpatched record is accepted, so the refusals above come from the patched words.
    EXPECT_TRUE(ReadFromBytes(bytes));
}

// A girder toward +X on the last X axis and toward +Y on the last Y axis
// spans nothing: an editor that gave rows back can leave one there that is
// beyond the floor's girders, and the floor is read as it is (and numbered).
// A row beyond the table itself is still refused.
TEST_F(FloorFileTest, RowsLeftOnTheLastAxesAreNoReference) {
    BuildFullFloor();
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    const int16_t given = static_cast<int16_t>(nBeamInfo + 3);
    ASSERT_LT(given, static_cast<int>(BeamInfo.size()));
    NodeInfo[nx][0][kNodeBeamX] = given;
    NodeInfo[0][ny][kNodeBeamY] = static_cast<int16_t>(nBeamInfo + 1);
    const QByteArray bytes = WriteToBytes();
    const auto written = floorfile::CopyCurrentFloor();
    ResetModel(0);
    kvtest::SetSpans({6000, 6000, 4000}, {5000, 5000});
    ASSERT_TRUE(ReadFromBytes(bytes));
    ExpectCurrentFloorIs(*written);
    EXPECT_EQ(NodeInfo[nx][0][kNodeBeamX], given);

    NodeInfo[nx][0][kNodeBeamX] = 16384;
    EXPECT_FALSE(ReadFromBytes(WriteToBytes()));
}

// ---------------------------------------------------------------------------
// The Ver.3.5 generation.
// ---------------------------------------------------------------------------
namespace {

// A 2 x 2 Ver.3.5 floor record of version V: one column, one girder, one
// pattern, one section of each kind, one member load, one node load, names
// and one wall on a slab.
QByteArray Ver35Record(int V, int32_t xload) {
    // Shorter than the later layouts: 30 header words, grid rows of 19 items, columns of 18,
    // girders of 31, 20 sub-beams per pattern without flags, and names of 11 bytes. V selects the
    // form of the member load; xload goes into the node load, where its last digit can matter.
    kv::TBinaryFile f;
    f.CreateInMemory();
    for (int i = 0; i < 30; ++i) f.WriteInt16(static_cast<int16_t>(i == 4 ? 1234 : i));
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 19; ++i) f.WriteInt16(static_cast<int16_t>(i < 3 ? 0 : i == 3 ? -1 : i == 4 ? 2 : 100 + i));
    f.WriteInt16(0);
    for (int i = 0; i < 18; ++i) f.WriteInt16(7);
    f.WriteInt16(0);
    for (int i = 0; i < 31; ++i) f.WriteInt16(static_cast<int16_t>(i == 0 ? 0 : 3));
    f.WriteInt16(0);
    for (int i = 0; i < 26; ++i) f.WriteInt16(static_cast<int16_t>(i == 23 ? 0 : 5));
    for (int b = 0; b < 20; ++b)
        for (int i = 0; i < 10; ++i) f.WriteInt16(6);
    for (int i = 0; i < 64; ++i) f.WriteInt16(1);
    f.WriteInt16(-1);
    f.WriteInt16(0);
    for (int i = 0; i < 25; ++i) f.WriteInt16(-2);
    f.WriteInt16(0);
    for (int i = 0; i < 25; ++i) f.WriteInt16(8);
    f.WriteInt16(0);
    f.WriteInt32(12);
    f.WriteTextZ(QStringLiteral("ML"), 21);
    f.WriteInt32(1);
    f.WriteInt32(2);
    f.WriteInt32(3);
    // From version 50 on the kind codes and values are stored in the order they have in memory.
    // Before that, one byte per load kind tells whether the kind is set, and the reader has to
    // regroup them.
    if (V >= 50) {
        for (uint8_t u : {1, 2, 0, 0, 0, 0}) f.WriteByte(u);
        f.WriteZeros(6);
        for (int i = 0; i < 25; ++i) f.WriteInt32(i);
    } else {
        // Kinds 2, 5 and 6 set.
        for (uint8_t u : {0, 1, 0, 0, 1, 1}) f.WriteByte(u);
        for (uint8_t u : {0, 22, 0, 0, 55, 66}) f.WriteByte(u);
        for (int i = 0; i < 25; ++i) f.WriteInt32(100 + i);
    }
    f.WriteInt16(0);
    f.WriteTextZ(QStringLiteral("NL"), 21);
    f.WriteInt32(10);
    f.WriteInt32(xload);
    f.WriteInt32(0);
    f.WriteInt32(1);
    f.WriteTextZ(QStringLiteral("C1;0"), 11);
    f.WriteInt32(0);
    // Walls on slabs are counted from 1, so this wall is read into row 1, and a count of 0 means
    // none.
    f.WriteInt16(1);
    for (int16_t v : {15, 1, 2, 3, 4}) f.WriteInt16(v);
    f.WriteZeros(10);
    return f.Bytes();
}

bool ReadVer35(const QByteArray& bytes, int V) {
    nKaiFileVer = static_cast<int16_t>(V);
    FileVar1.Cancel();
    FileVar1.OpenBytes(bytes);
    const bool ok = ReadFloorDataOld();
    // Asked before the file is closed. A record that is read without error but leaves bytes over
    // counts as a failure.
    const bool atEnd = FileVar1.Eof();
    FileVar1.Close();
    return ok && atEnd;
}

} // namespace

TEST_F(FloorFileTest, Ver35RecordIsConverted) {
    NodeInfo[1][1][25] = 42; // grid items from 19 on keep their values
    ASSERT_TRUE(ReadVer35(Ver35Record(60, 81), 60));
    // Units change on the way: some items are divided by ten, as 1234 to 123 here, and others
    // multiplied, as 3 to 30 in the girder and 15 to 150 in the wall.
    EXPECT_EQ(KaiBasic[4], 123);
    EXPECT_EQ(NodeInfo[1][1][4], 0);
    EXPECT_EQ(NodeInfo[1][1][18], 118);
    EXPECT_EQ(NodeInfo[1][1][25], 42);
    EXPECT_EQ(ColumnInfo[0][17], 7);
    EXPECT_EQ(ColumnInfo[0][24], -1);
    const BeamRow& b = BeamInfo[0];
    EXPECT_EQ(b[3], 30);
    EXPECT_EQ(b[4], 3);
    EXPECT_EQ(b[22], 30);
    EXPECT_EQ(b[30], 3);
    EXPECT_EQ(b[41], -1);
    const SubFrame& s = SlabInfo[0];
    EXPECT_EQ(s.Data[4], 50);
    EXPECT_EQ(s.Data[20], 5);
    EXPECT_EQ(s.Beam[19][4], 60);
    EXPECT_EQ(s.Beam[19][5], 6);
    EXPECT_EQ(s.Beam[19][8], 6);
    EXPECT_EQ(s.Beam[20][2], -1);
    EXPECT_EQ(s.Slab[63], 1);
    EXPECT_EQ(ColumnList[0][19], 100);
    EXPECT_EQ(ColumnList[0][21], 0);
    EXPECT_EQ(ColumnList[0][24], -2);
    EXPECT_EQ(BeamList[0][19], 0);
    EXPECT_EQ(BeamList[0][18], 8);
    EXPECT_EQ(MemberLoad[0].Used[1], 2);
    EXPECT_EQ(MemberLoad[0].Data[24], 24);
    const NodeLoad& n = NodeLoadList[0];
    // 81 ends in 1 and so is a moment; the remaining 80 is then divided by ten.
    EXPECT_EQ(n.XLoadM, 8);
    EXPECT_EQ(n.XLoad, 0);
    EXPECT_EQ(n.Flag, 1);
    EXPECT_EQ(ColumnName, QStringList{QStringLiteral("C1;0")});
    EXPECT_TRUE(BeamName.isEmpty());
    EXPECT_EQ(nWallOnSlab, 1);
    EXPECT_EQ(WallOnSlab[1], (std::array<int16_t, 5>{150, 1, 2, 3, 4}));
}

TEST_F(FloorFileTest, Ver35OldestLoadBlocksAreConverted) {
    ASSERT_TRUE(ReadVer35(Ver35Record(5, 81), 5));
    // Sub-beam loads did not exist before version 10.
    EXPECT_EQ(SlabInfo[0].Beam[0][8], -1);
    // Horizontal loads were cut to tens: no moment code survives.
    EXPECT_EQ(NodeLoadList[0].XLoad, 80);
    EXPECT_EQ(NodeLoadList[0].XLoadM, 0);
    // Kinds 2, 5 and 6 become groups 0, 1 and 2; 5 and 6 trade codes.
    const BeamLoad& m = MemberLoad[0];
    // Kind 5 gets code 6 and kind 6 code 5, while the Both bytes below stay in the order of the
    // kinds.
    EXPECT_EQ(m.Used, (std::array<uint8_t, 6>{2, 6, 5, 0, 0, 0}));
    EXPECT_EQ(m.Both, (std::array<uint8_t, 6>{22, 55, 66, 0, 0, 0}));
    // The source values are 100 + index. Group 0 starts with source item 4, group 1 at Data[5]
    // with item 15, and group 2 ends at Data[14] with item 24; the slots checked without a value
    // are 0.
    EXPECT_EQ(m.Data[0], 104);
    EXPECT_EQ(m.Data[2], 106);
    EXPECT_EQ(m.Data[3], 0);
    EXPECT_EQ(m.Data[5], 115);
    EXPECT_EQ(m.Data[14], 124);
    EXPECT_EQ(m.Data[15], 0);
}

TEST_F(FloorFileTest, ShortVer35RecordIsRefused) {
    kvtest::PlaceColumn(0, 0, 0);
    const auto before = floorfile::CopyCurrentFloor();
    const QByteArray bytes = Ver35Record(60, 0);
    nKaiFileVer = 60;
    FileVar1.Cancel();
    // The missing byte belongs to the zeros at the end; the record is refused all the same and the
    // column placed above stays.
    FileVar1.OpenBytes(bytes.left(bytes.size() - 1));
    EXPECT_FALSE(ReadFloorDataOld());
    FileVar1.Close();
    ExpectCurrentFloorIs(*before);
}
