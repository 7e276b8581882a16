// The floor record: its layout, the round trip, the counts a reader refuses
// and the floor file that is replaced only when complete.
#include "walltype/core/FloorData.h"

#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <limits>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

class FloorDataTest : public ::testing::Test {
protected:
    void SetUp() override { strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE1")); }

    // A floor with beams, a pattern, spans, sections and member loads.
    static void BuildFloor(TWallBuilding& b) {
        b.Axes({5000, 4000, 3000}, {6000, 2000}).Floors({"1", "2"});
        const int mark = b.Section(QStringLiteral("G1"));
        b.Section(QStringLiteral("G2"));
        b.Beam(0, 0, 0, 2, mark, 180);
        b.Beam(0, 0, 1, 1, mark);
        b.Beam(0, 1, 0, 2);
        b.Beam(2, 0, 1, 1);
        b.Pattern(0, 0, 2, 1);
        SpanList[0] = {0, 2, 0, 1, 2};
        nSpanList = 0;
        b.MemberLoadEntry(QStringLiteral("外壁荷重"), 1500);
        KaiBasic[kBasicFinish] = 650;
    }

    static QByteArray Write(int mode) {
        FileVar2.CreateInMemory(QStringLiteral("mem"));
        WriteFloorData(mode);
        QByteArray bytes = FileVar2.Bytes();
        FileVar2.Close();
        return bytes;
    }

    static void Read(const QByteArray& bytes, int mode) {
        FileVar1.OpenBytes(bytes, QStringLiteral("mem"));
        try {
            ReadFloorData(mode);
        } catch (...) {
            FileVar1.Close();
            throw;
        }
        FileVar1.Close();
    }

    static qint64 ExpectedLength(int nx, int ny, int beams, int patterns, int spans, int rows, int names,
                                 int loads, int nameWidth) {
        return 70 + qint64(nx + 1) * (ny + 1) * 50 + 2 + (beams + 1) * 90 + 2 + (patterns + 1) * 1348 + 2 +
               (spans + 1) * 10 + 2 + (rows + 1) * 90 + 4 + nameWidth * names + 2 + (loads + 1) * 149 + 10;
    }
};

TEST_F(FloorDataTest, LongRecordHasItsLengthAndReadsBackByteIdentical) {
    TWallBuilding b;
    BuildFloor(b);
    const QByteArray first = Write(1);
    EXPECT_EQ(first.size(), ExpectedLength(3, 2, 3, 0, 0, 1, 2, 0, 17));

    TWallBuilding fresh; // a reset model on the same grid
    BuildFloor(fresh);
    BeamName.clear();
    nBeamInfo = -1;
    MemberLoad[0].Comment.clear();
    Read(first, 1);
    EXPECT_EQ(BeamName, (QStringList{QStringLiteral("G1;0"), QStringLiteral("G2;1")}));
    EXPECT_EQ(nBeamInfo, 3);
    EXPECT_EQ(MemberLoad[0].Comment, QStringLiteral("外壁荷重"));
    EXPECT_EQ(SpanList[0][4], 2);
    EXPECT_EQ(SlabInfo[0].BeamFlag[39][2], 3);
    EXPECT_EQ(Write(1), first);
}

TEST_F(FloorDataTest, ShortModeWritesElevenByteNames) {
    TWallBuilding b;
    BuildFloor(b);
    BeamName[0] = QStringLiteral("ABCDEFGHIJKLMNOP;0"); // cut to 10 bytes
    const QByteArray bytes = Write(0);
    EXPECT_EQ(bytes.size(), ExpectedLength(3, 2, 3, 0, 0, 1, 2, 0, 11));
    Read(bytes, 0);
    EXPECT_EQ(BeamName[0], QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(BeamName[1], QStringLiteral("G2;1"));
}

TEST_F(FloorDataTest, ByteUnitsCarryTheFollowingByte) {
    TWallBuilding b;
    BuildFloor(b);
    const QByteArray bytes = Write(1);
    // Field 6 starts after the header, the grid, nBeamInfo, 4 beams, nSlabInfo.
    const qint64 pattern = 70 + 4 * 3 * 50 + 2 + 4 * 90 + 2;
    const qint64 units = pattern + 52 + 800;
    const SubFrame& p = SlabInfo[0];
    EXPECT_EQ(uint8_t(bytes[units + 63 * 2]), uint8_t(p.Slab[63]));
    EXPECT_EQ(uint8_t(bytes[units + 63 * 2 + 1]), p.SlabFlag[0]); // Slab[63]'s unit ends with SlabFlag[0]
    EXPECT_EQ(p.SlabFlag[0], 7);
    const qint64 last = units + 2 * (64 + 64 + 119);
    EXPECT_EQ(uint8_t(bytes[last]), 3);
    EXPECT_EQ(uint8_t(bytes[last + 1]), 0); // the last unit ends with 0
}

TEST_F(FloorDataTest, VersionTenLeavesTheFlagTablesZero) {
    TWallBuilding b;
    BuildFloor(b);
    // A version 10 record has no flag tables: drop them from the bytes.
    QByteArray bytes = Write(1);
    const qint64 flags = 70 + 4 * 3 * 50 + 2 + 4 * 90 + 2 + 52 + 800 + 128;
    bytes.remove(flags, 2 * (64 + 120));
    nKaiFileVer = 10;
    Read(bytes, 1);
    nKaiFileVer = 14;
    for (uint8_t v : SlabInfo[0].SlabFlag) EXPECT_EQ(v, 0);
    for (const auto& f : SlabInfo[0].BeamFlag)
        for (uint8_t v : f) EXPECT_EQ(v, 0);
    EXPECT_EQ(SlabInfo[0].Slab[0], 0);
    EXPECT_EQ(nMemberLoad, 0);
}

TEST_F(FloorDataTest, EmptyFloorWritesNoRowsAndRecomputesThePatternCount) {
    TWallBuilding b;
    b.Axes({5000}, {5000});
    nSlabInfo = 7; // stale: no grid point names a pattern
    const QByteArray bytes = Write(1);
    EXPECT_EQ(nSlabInfo, -1);
    EXPECT_EQ(bytes.size(), ExpectedLength(1, 1, -1, -1, -1, -1, 0, -1, 17));
    // nBeamInfo -1 right after the grid; the name count 0.
    const qint64 beams = 70 + 4 * 50;
    EXPECT_EQ(int16_t(uint8_t(bytes[beams]) | uint8_t(bytes[beams + 1]) << 8), -1);
    // Reading it leaves BeamInfo untouched.
    BeamInfo[0][kBeamSpans] = 9;
    Read(bytes, 1);
    EXPECT_EQ(BeamInfo[0][kBeamSpans], 9);
    EXPECT_TRUE(BeamName.isEmpty());
}

TEST_F(FloorDataTest, BadCountsAndShortRecordsKeepTheCurrentFloor) {
    TWallBuilding b;
    BuildFloor(b);
    const QByteArray good = Write(1);
    const qint64 beamCount = 70 + 4 * 3 * 50;
    const qint64 slabCount = beamCount + 2 + 4 * 90;
    const qint64 spanCount = slabCount + 2 + 1348;
    const qint64 rowCount = spanCount + 2 + 10;
    struct Case {
        const char* what;
        qint64 at; // -1: cut the record short instead
        int16_t value;
    };
    const Case cases[] = {
        {"beams above nMaxBeam", beamCount, int16_t(kDefaultMaxBeam + 1)},
        {"patterns above 200", slabCount, 201},
        {"spans above 200", spanCount, 201},
        {"sections above 50", rowCount, 51},
        {"short record", -1, 0},
    };
    for (const Case& c : cases) {
        QByteArray bad = good;
        if (c.at < 0) {
            bad.chop(20);
        } else {
            bad[c.at] = char(c.value & 0xff);
            bad[c.at + 1] = char((c.value >> 8) & 0xff);
        }
        // Change the current floor so a half-read record would show.
        KaiBasic[kBasicFinish] = 111;
        BeamName = {QStringLiteral("KEEP")};
        nBeamList = 0;
        try {
            Read(bad, 1);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const kv::EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), kv::ioReadError) << c.what;
        }
        EXPECT_EQ(KaiBasic[kBasicFinish], 111) << c.what;
        EXPECT_EQ(BeamName, QStringList{QStringLiteral("KEEP")}) << c.what;
        EXPECT_EQ(nBeamList, 0) << c.what;
    }
}

// A grid point naming a beam row the floor does not hold, or a beam of a
// negative span, would send the numbering and the frames outside their tables:
// the record is refused and the current floor kept.
TEST_F(FloorDataTest, BeamRowsOutsideTheFloorTablesAreRefused) {
    TWallBuilding b;
    BuildFloor(b);
    const QByteArray good = Write(1);
    const qint64 firstBeam = 70 + 4 * 3 * 50 + 2;
    struct Case {
        const char* what;
        qint64 at;
        uint16_t was, now;
    };
    const Case cases[] = {
        {"grid X beam row 16384", 70 + 2 * kNodeBeamX, 0, 16384},
        {"grid pattern 201", 70 + 2 * kNodeFraming, 0, 201},
        {"beam span -32768", firstBeam + 2 * kBeamSpans, 2, 0x8000},
    };
    for (const Case& c : cases) {
        QByteArray bad = good;
        ASSERT_EQ(uint8_t(bad[c.at]) | uint8_t(bad[c.at + 1]) << 8, c.was) << c.what;
        bad[c.at] = char(c.now & 0xff);
        bad[c.at + 1] = char(c.now >> 8);
        KaiBasic[kBasicFinish] = 111;
        try {
            Read(bad, 1);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const kv::EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), kv::ioReadError) << c.what;
        }
        EXPECT_EQ(KaiBasic[kBasicFinish], 111) << c.what;
    }
    EXPECT_NO_THROW(Read(good, 1));
}

// A beam toward +X on the last X axis and toward +Y on the last Y axis spans
// nothing: an editor that gave rows back can leave one there that is beyond
// the floor's beams, and the floor is read as it is.  A row beyond the table
// itself is still refused.
TEST_F(FloorDataTest, RowsLeftOnTheLastAxesAreNoReference) {
    TWallBuilding b;
    BuildFloor(b);
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    const int16_t given = static_cast<int16_t>(nBeamInfo + 5);
    ASSERT_LT(given, static_cast<int>(BeamInfo.size()));
    NodeInfo[nx][1][kNodeBeamX] = given;
    NodeInfo[1][ny][kNodeBeamY] = static_cast<int16_t>(nBeamInfo + 1);
    const QByteArray bytes = Write(1);
    KaiBasic[kBasicFinish] = 111;
    ASSERT_NO_THROW(Read(bytes, 1));
    EXPECT_EQ(KaiBasic[kBasicFinish], 650);
    EXPECT_EQ(NodeInfo[nx][1][kNodeBeamX], given);

    NodeInfo[nx][1][kNodeBeamX] = 16384;
    const QByteArray beyond = Write(1);
    EXPECT_THROW(Read(beyond, 1), kv::EInOutError);
}

TEST_F(FloorDataTest, TooManyNamesOrLoadsAreRefused) {
    TWallBuilding b;
    BuildFloor(b);
    QByteArray bytes = Write(1);
    const qint64 names = 70 + 4 * 3 * 50 + 2 + 4 * 90 + 2 + 1348 + 2 + 10 + 2 + 2 * 90;
    ASSERT_EQ(uint8_t(bytes[names]), 2);
    QByteArray manyNames = bytes;
    manyNames[names] = 52;
    EXPECT_THROW(Read(manyNames, 1), kv::EInOutError);
    QByteArray manyLoads = bytes;
    const qint64 loads = names + 4 + 2 * 17;
    manyLoads[loads] = 51;
    EXPECT_THROW(Read(manyLoads, 1), kv::EInOutError);
    EXPECT_NO_THROW(Read(bytes, 1));
}

// A member load numbered beyond what the report can resume at, or with more
// point loads than a member can carry (an older editor took any), is kept to
// them when the floor is read, and the user told; the rest of the entry and
// of the floor is read as it is.
TEST_F(FloorDataTest, MemberLoadNumbersAndCountsOutOfRangeAreMended) {
    TWallBuilding b;
    BuildFloor(b);
    const int row = nMemberLoad;
    MemberLoad[row].PLoad1 = 3;
    MemberLoad[row].PLoad2 = 40;
    const int32_t num = MemberLoad[row].UserNum;
    const QByteArray good = Write(1);
    const qint64 names = 70 + 4 * 3 * 50 + 2 + 4 * 90 + 2 + 1348 + 2 + 10 + 2 + 2 * 90;
    const qint64 entry = names + 4 + 2 * 17 + 2;
    const auto put32 = [](QByteArray& bytes, qint64 at, int32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = char((uint32_t(v) >> (8 * i)) & 0xff);
    };
    struct Case {
        const char* what;
        qint64 at;
        int32_t value;
        int32_t userNum, pload1, pload2; // the entry as read
    };
    const Case cases[] = {
        {"number 2147483647", entry, std::numeric_limits<int32_t>::max(), 32767, 3, 40},
        {"number 32768", entry, 32768, 32767, 3, 40},
        {"number 32767", entry, 32767, 32767, 3, 40},
        {"number -2", entry, -2, 0, 3, 40},
        {"2147483647 point loads", entry + 4 + 21 + 4, std::numeric_limits<int32_t>::max(), num, 0, 0},
        {"1001 point loads", entry + 4 + 21 + 4, kv::kMaxPointLoads + 1, num, 0, 0},
        {"1000 point loads", entry + 4 + 21 + 4, kv::kMaxPointLoads, num, kv::kMaxPointLoads, 40},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        put32(bytes, c.at, c.value);
        kv::TBoxAnswerer boxes;
        KaiBasic[kBasicFinish] = 111;
        ASSERT_NO_THROW(Read(bytes, 1)) << c.what;
        EXPECT_EQ(KaiBasic[kBasicFinish], 650) << c.what;
        const bool mended = c.userNum != c.value && c.pload1 != c.value;
        ASSERT_EQ(boxes.Boxes().size(), mended ? 1u : 0u) << c.what;
        if (mended) {
            EXPECT_EQ(boxes.LastText(), kv::kMsgMemberLoadMended) << c.what;
        }
        const kv::BeamLoad& m = MemberLoad[row];
        EXPECT_EQ(m.UserNum, c.userNum) << c.what;
        EXPECT_EQ(m.PLoad1, c.pload1) << c.what;
        EXPECT_EQ(m.PLoad2, c.pload2) << c.what;
        EXPECT_EQ(m.WLoad, 1500) << c.what;
    }
}

TEST_F(FloorDataTest, FloorFileIsReplacedOnlyWhenComplete) {
    TWallBuilding b;
    BuildFloor(b);
    WriteFloorFile(2);
    const QString path = FloorFileName(2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    f.close();
    EXPECT_EQ(written, Write(1));

    KaiBasic[kBasicFinish] = 0;
    LoadFloor(2, 1);
    EXPECT_EQ(KaiBasic[kBasicFinish], 650);

    // A missing floor file raises the I/O error; the floor stays.
    EXPECT_THROW(LoadFloor(5, 1), kv::EInOutError);
    EXPECT_EQ(KaiBasic[kBasicFinish], 650);
    EXPECT_FALSE(FileVar1.IsOpen());

    // A floor file shorter than its counts: the read error with the file.
    QFile::resize(path, written.size() - 30);
    KaiBasic[kBasicFinish] = 42;
    const kv::TIOResult r = kv::TIOResult::Of([] { LoadFloor(2, 1); });
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Message().startsWith(QStringLiteral("入出力エラー: ファイルを読み込めませんでした。")))
        << r.Message().toStdString();
    EXPECT_TRUE(r.Message().contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(KaiBasic[kBasicFinish], 42);
    EXPECT_FALSE(FileVar1.IsOpen());
}

} // namespace
