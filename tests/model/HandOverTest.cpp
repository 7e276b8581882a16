// The hand-over files of the companion and outside programs, byte by byte:
// the viewer and tools exchange files, W43, W75 and W77 of a one-level and
// a two-level building.
#include "model/HandOver.h"

#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "support/Fixture.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// A file that cannot be opened gives an empty array, so it shows up as a mismatch in the
// comparison.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected bytes, little-endian, built field by field.
class TBytes {
public:
    // Keeps the low eight bits only, which lets the wider writers pass values they have not
    // masked.
    TBytes& I8(int v) {
        B.append(static_cast<char>(v & 0xff));
        return *this;
    }
    // Low byte first. For -40 the mask gives 0xD8 and the shift, which keeps the sign, gives 0xFF.
    TBytes& I16(int v) { return I8(v).I8(v >> 8); }
    // Low half first: 70000 is 0x00011170, written as 70 11 01 00.
    TBytes& I32(int32_t v) { return I16(v & 0xffff).I16(v >> 16); }
    // Copies the bit pattern through memcpy; a cast from float to integer would convert the value
    // and lose the fraction.
    TBytes& F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return I32(static_cast<int32_t>(u));
    }
    // An ASCII text in a field of n bytes.
    TBytes& Text(const char* s, int n) {
        QByteArray t(s);
        // Pads with NULs or cuts to n bytes: "X2" in five bytes is followed by three NULs, while a
        // text of n bytes or more would end without one.
        t.resize(n, '\0');
        B.append(t);
        return *this;
    }
    TBytes& Raw(const QByteArray& bytes) {
        B.append(bytes);
        return *this;
    }
    QByteArray B;
};

// Gives each test the same small model with known values in the globals the writers read. The
// static helpers build the blocks that several files share from those same globals, so a test has
// to set up its model before it calls them.
class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        savedMaxBeam = nMaxBeam;
        savedMaxCol = nMaxCol;
        nMaxBeam = 300;
        nMaxCol = 250;
        // This is the last index, not a count: with 0 the row SubBeamList[0] exists and is
        // written.
        nSubBeamList = 0;
        for (int i = 0; i < 20; ++i) SubBeamList[0][i] = static_cast<int16_t>(i + 1);
        SubBeamName = QStringList{QStringLiteral("B1")};
        SlabName = QStringList{};
        WallName = QStringList{QStringLiteral("W15")};
        nWallList3 = 0;
        nOptB = 0;
        for (auto& row : KaiJikuFlag) row.fill(0);
        // Consecutive values make a skipped, repeated or swapped option visible in the byte
        // comparison.
        for (int i = 0; i < 39; ++i) GlobalOpt[i] = static_cast<int16_t>(100 + i);
        for (int i = 0; i < 120; ++i) MatOpt[i] = static_cast<int16_t>(1000 + i);
        nMaxBeamData1 = 0;
        // Also a last index: -1 means no entries, and 0 would already mean one.
        nSlabList = -1;
        nFootA = nFootB = 0;
    }
    // The capacities are the program's settings: the tests after these
    // find them as they were.
    void TearDown() override {
        nMaxBeam = savedMaxBeam;
        nMaxCol = savedMaxCol;
    }
    int32_t savedMaxBeam = 0;
    int32_t savedMaxCol = 0;

    // Two X spans, one Y span, two floor levels with distinct names.
    void TwoLevels() {
        kvtest::SetSpans({6000, 4000}, {5000});
        kvtest::SetFloors({0, 3500});
    }

    // The grid block as the layout fixes it, from the model as it stands.
    static void Grid(TBytes& e) {
        // Each number is the last index of its direction, so the loops below include it: two X
        // spans give three lengths and three names.
        const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
        e.I32(nX).I32(nY).I32(nF);
        for (int i = 0; i <= nX; ++i) e.F32(SpanLen[0][i]);
        for (int i = 0; i <= nY; ++i) e.F32(SpanLen[1][i]);
        for (int i = 0; i <= nF; ++i) e.F32(SpanLen[2][i]);
        for (int i = 0; i <= nX; ++i) e.Text(JikuKaiName[i].toLatin1().constData(), 5);
        // One table holds the names of all three directions in blocks of 51: X from 0, Y from 51,
        // floors from 102.
        for (int i = 0; i <= nY; ++i) e.Text(JikuKaiName[51 + i].toLatin1().constData(), 5);
        for (int i = 0; i <= nF; ++i) e.Text(JikuKaiName[102 + i].toLatin1().constData(), 5);
    }
    static void SubBeams(TBytes& e) {
        e.I16(nSubBeamList);
        // Runs up to and including nSubBeamList, so the 16-bit number in front is one less than
        // the rows that follow.
        for (int i = 0; i <= nSubBeamList; ++i)
            for (int16_t v : SubBeamList[i]) e.I16(v);
    }
    // Here the leading number is a true count, in 32 bits, followed by 11 bytes for each name.
    static void Names(TBytes& e, const QStringList& names) {
        e.I32(static_cast<int32_t>(names.size()));
        for (const QString& s : names) e.Text(s.toLatin1().constData(), 11);
    }
    // The default is the whole table; the wind file carries only the first 29 options.
    static void Options(TBytes& e, int count = 39) {
        for (int i = 0; i < count; ++i) e.I16(GlobalOpt[i]);
    }
};

TEST_F(HandOverTest, ViewerFileOfTheMinimalBuilding) {
    // The expected bytes below hold for a single floor level only, so a different starting model
    // stops the test here.
    ASSERT_EQ(JikuKaiNum[2], 0);
    WriteViewExchangeFile();
    TBytes e;
    e.I16(14602).I32(300).I32(250);
    Grid(e);
    e.I32(500); // no girder depth from the load calculation
    SubBeams(e);
    Names(e, SubBeamName);
    Names(e, SlabName); // an empty list is its count alone
    Names(e, WallName);
    e.I16(0); // no third-list walls: the count alone
    e.I16(0); // no sameness: the count, then GlobalOpt at once
    Options(e);
    EXPECT_EQ(FileBytes(ViewExchangeFile()), e.B);
    // The viewer file takes the work base itself as its path, with nothing appended.
    EXPECT_EQ(ViewExchangeFile(), strWorkBase);
}

TEST_F(HandOverTest, ViewerFileOfTwoLevelsWithSamenessAndWalls) {
    TwoLevels();
    // Appears in the file in the place where the minimal building has 500.
    nMaxBeamData1 = 850;
    kvtest::SetSameness(1, 0, 2);
    nWallList3 = 1;
    for (int i = 0; i < 25; ++i) WallList3[1][i] = static_cast<int16_t>(-i);
    WallList3[0].fill(77); // index 0 is never written
    WriteViewExchangeFile();
    TBytes e;
    e.I16(14602).I32(300).I32(250);
    Grid(e);
    e.I32(850);
    SubBeams(e);
    Names(e, SubBeamName);
    Names(e, SlabName);
    Names(e, WallName);
    e.I16(1);
    for (int i = 0; i < 25; ++i) e.I16(-i);
    // A count above zero is followed by the table, here 3 x 2 = 6 bytes, before the options start.
    e.I16(1);
    // The whole table, x outer, points without a designation included.
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) e.I8(ix == 1 && iy == 0 ? 2 : 0);
    Options(e);
    EXPECT_EQ(FileBytes(ViewExchangeFile()), e.B);
}

TEST_F(HandOverTest, ToolsFileCarriesFloorLoadsFoundationsAndTheBeamGroup) {
    TwoLevels();
    nBeamGroup = 3;
    nSlabList = 0;
    SlabLoad& s = SlabList[0];
    s.Room = QStringLiteral("Office");
    s.Mark = {1, -1, 2};
    for (int k = 0; k < 7; ++k) {
        s.LoadName[k] = QStringLiteral("L%1").arg(k);
        s.DeadLoad[k] = {static_cast<int16_t>(10 * k), static_cast<int16_t>(10 * k + 1)};
    }
    s.LiveLoad = {180, 130, 60, 0};
    s.TotalLoad = {1, 2, 3, 4, 5};
    s.CalcOpt = true;
    s.Snow = 1;
    s.XY = 2;
    s.Wind = 1;
    // Filled although the tools file must not contain it; a writer that added these items would
    // lengthen the entry.
    s.WindLoad = {9, 9, 9, 9};
    s.Thick = 150;
    // The foundation lists start at index 1, so with a count of 1 the record is FootAList[1].
    nFootA = 1;
    FootAList[1].Name = QStringLiteral("F1");
    for (int i = 0; i < 15; ++i) FootAList[1].Data[i] = 1000 + i;
    WriteToolsExchangeFile();

    TBytes e;
    e.I16(101).I32(300).I32(250);
    Grid(e);
    for (int i = 0; i < 120; ++i) e.I16(1000 + i);
    SubBeams(e);
    Names(e, SubBeamName);
    e.I16(0);
    // Built apart from the rest so that its size can be checked by itself: 27 + 147 + 28 + 8 + 10
    // + 4 = 224 bytes.
    TBytes entry;
    entry.Text("Office", 21).I16(1).I16(-1).I16(2);
    for (int k = 0; k < 7; ++k) entry.Text(QStringLiteral("L%1").arg(k).toLatin1().constData(), 21);
    for (int k = 0; k < 7; ++k) entry.I16(10 * k).I16(10 * k + 1);
    entry.I16(180).I16(130).I16(60).I16(0);
    for (int v = 1; v <= 5; ++v) entry.I16(v);
    // Snow 1 and XY 2 share one byte, expected as 12, which agrees with Snow * 10 + XY.
    entry.I8(1).I8(12).I16(150); // the wind items are not part of the entry
    ASSERT_EQ(entry.B.size(), 224);
    e.Raw(entry.B);
    Names(e, SlabName);
    Names(e, WallName);
    e.I16(0);
    e.I16(0);
    Options(e);
    e.I16(1).I16(0).I16(3); // nFootA, nFootB, nBeamGroup
    e.Text("F1", 11);
    for (int i = 0; i < 15; ++i) e.I32(1000 + i);
    EXPECT_EQ(FileBytes(ToolsExchangeFile()), e.B);
}

TEST_F(HandOverTest, WindFileOfTheMinimalBuildingEndsWithNoWindFloorLoads) {
    KaiKind[0] = {1, 0};
    KaiLoad[0] = {1, 2, 3, 4, 5, 6};
    KaiLevel[0] = 700.0f;
    nW4Num = 4;
    nW2Num = 4;
    nW3Num = 0;
    bRsltMat = true;
    nModMat = 1; // changed after the section design: the flag is 0, the counts still go
    DesignOptA[kDesSteelBeamRecords] = 11;
    DesignOptA[kDesSteelColumnRecords] = 12;
    DesignOptA[kDesBraceRecords] = 13;
    WindOpt = {1, 2, 3, 4, 5, 6};
    nSlabList = 0;
    SlabList[0].Room = QStringLiteral("R");
    // The entry exists but has no wind load, so the file ends with a count of 0 and no entry.
    SlabList[0].Wind = 0;
    WriteWindHandOverFile();
    TBytes e;
    e.I16(202);
    Grid(e);
    Options(e, 29);
    e.I8(1).I8(0);
    for (int v = 1; v <= 6; ++v) e.I16(v);
    e.F32(700.0f);
    // Only the first 105 of the 120 MatOpt items belong to this file.
    for (int i = 0; i < 105; ++i) e.I16(1000 + i);
    Names(e, WallName);
    e.I32(4).I32(4).I32(0);
    e.I16(0).I16(11).I16(12).I16(13);
    for (int v = 1; v <= 6; ++v) e.I16(v);
    e.I16(0);
    EXPECT_EQ(FileBytes(WindHandOverFile()), e.B);
    EXPECT_EQ(WindHandOverFile(), WorkFileName(43));
}

TEST_F(HandOverTest, WindFileOfTwoLevelsListsTheWindLoadedEntries) {
    TwoLevels();
    KaiKind[0] = {0, 1};
    KaiKind[1] = {1, 0};
    bRsltMat = true;
    nModMat = 0;
    nSlabList = 2;
    for (int i = 0; i <= 2; ++i) {
        SlabList[i].Room = QStringLiteral("R%1").arg(i);
        // Entry 1 in the middle is left out, which shows that the written entries close up and the
        // count follows the selection.
        SlabList[i].Wind = i == 1 ? 0 : 1;
        SlabList[i].WindLoad = {static_cast<int16_t>(i), 80, -40, 70};
    }
    WriteWindHandOverFile();
    const QByteArray b = FileBytes(WindHandOverFile());
    // Head and tail are compared byte by byte; the middle is covered by the total size at the end
    // of the test.
    TBytes tail;
    tail.I16(1); // section design current
    tail.I16(DesignOptA[kDesSteelBeamRecords])
        .I16(DesignOptA[kDesSteelColumnRecords])
        .I16(DesignOptA[kDesBraceRecords]);
    for (int16_t v : WindOpt) tail.I16(v);
    // A true count of the entries written, unlike nSlabList, which is 2 here for three entries.
    tail.I16(2);
    tail.Text("R0", 21).I16(0).I16(80).I16(-40).I16(70);
    tail.Text("R2", 21).I16(2).I16(80).I16(-40).I16(70);
    ASSERT_GT(b.size(), tail.B.size());
    EXPECT_EQ(b.right(tail.B.size()), tail.B);
    // Two per-floor entries of each per-floor field.
    TBytes head;
    head.I16(202);
    Grid(head);
    Options(head, 29);
    head.I8(0).I8(1).I8(1).I8(0);
    EXPECT_EQ(b.left(head.B.size()), head.B);
    // Two floors, each with 2 bytes of KaiKind, 12 of KaiLoad and 4 of KaiLevel: 36 bytes.
    const int perFloor = 2 * 2 + 2 * 12 + 2 * 4;
    // The head already holds the four KaiKind bytes, so they are taken off once. Then follow 105
    // options in 210 bytes, the name count and one name in 4 + 11, and three 32-bit numbers in 12.
    EXPECT_EQ(b.size(), head.B.size() - 4 + perFloor + 210 + 4 + 11 + 12 + tail.B.size());
}

TEST_F(HandOverTest, DiagnosisAndEnergyFilesOfTheMinimalBuilding) {
    nW3Num = 6;
    nZWall = 2;
    for (int i = 0; i < 60; ++i) RepCond[i] = static_cast<int16_t>(i * 3);
    WriteReportHandOverFile();
    TBytes r;
    // The leading number takes 32 bits here and in the energy file, against 16 in the viewer,
    // tools and wind files.
    r.I32(101);
    Grid(r);
    Names(r, WallName);
    r.I32(6).I16(2);
    for (int i = 0; i < 60; ++i) r.I16(i * 3);
    EXPECT_EQ(FileBytes(ReportHandOverFile()), r.B);

    for (int i = 0; i < 10; ++i) {
        KenteiMax[0][i] = static_cast<int16_t>(i);
        KenteiMax[1][i] = static_cast<int16_t>(50 + i);
        AddCond3[i] = static_cast<int16_t>(-i);
        AddCond4[0][0][i] = 100 + i;
        AddCond4[0][1][i] = 200 + i;
    }
    AddCond4[1][0].fill(999); // floor 1 does not exist
    WriteEngModelFile();
    TBytes g;
    g.I32(101);
    Grid(g);
    for (int i = 0; i < 10; ++i) g.I16(i);
    for (int i = 0; i < 10; ++i) g.I16(50 + i);
    for (int i = 0; i < 10; ++i) g.I16(-i);
    for (int i = 0; i < 10; ++i) g.I32(100 + i);
    for (int i = 0; i < 10; ++i) g.I32(200 + i);
    EXPECT_EQ(FileBytes(EngModelFile()), g.B);
    EXPECT_EQ(EngModelFile(), WorkFileName(77));
}

// A name of three double-byte characters keeps two of them and a NUL in its
// five bytes: a half character would show as garbage in the reader.
TEST_F(HandOverTest, DoubleByteAxisNameIsCutAtACharacterBoundary) {
    JikuKaiName[0] = QStringLiteral("通り芯");
    WriteEngModelFile();
    const QByteArray b = FileBytes(EngModelFile());
    // The first name follows the leading number (4), the three axis numbers (12) and five span
    // values (20), at offset 36.
    const int nameAt = 4 + 12 + 4 * (2 + 2 + 1);
    const QByteArray two = kv::ToAnsi(QStringLiteral("通り"));
    // The case needs two bytes per character: the third would take bytes 5 and 6 of a five-byte
    // field.
    ASSERT_EQ(two.size(), 4);
    EXPECT_EQ(b.mid(nameAt, 5), two + QByteArray(1, '\0'));
    // The next name must still start at its fixed place. The explicit length is needed because the
    // text constructor would stop at the first NUL.
    EXPECT_EQ(b.mid(nameAt + 5, 5), QByteArray("X2\0\0\0", 5));
}

TEST_F(HandOverTest, AWriteThatCannotCreateItsFileRaises) {
    // The parent folder is never created, so creating the file fails.
    strWorkBase = kvtest::UseFreshWorkFolder() + QStringLiteral("/missing/KVE1");
    EXPECT_THROW(WriteViewExchangeFile(), kv::EInOutError);
    EXPECT_THROW(WriteWindHandOverFile(), kv::EInOutError);
    // The file variable is shared between writers, so a throw must not leave it open for the next
    // one.
    EXPECT_FALSE(FileVar2.IsOpen());
}

} // namespace
