// The wall-type data file: the current layout written, read and written
// again byte for byte; the stage flags; the frame block's sizes; older
// layouts by their gates; damaged and refused files; the template reader.
#include "walltype/core/DataFile.h"

#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Scramble.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Which stored stages an older-layout file carries.
struct TOldOptions {
    bool frames = false;
    bool loads = false;
    int32_t wallBeams = 1; // nWallBeam in the load block
    int32_t comment = 0;   // M of the tail: 0, 1 (with commentBytes) or -1 (with a path)
    QByteArray commentBytes;
    QString commentPath;
    int32_t marker = 1; // conversion marker (version 12 on)
    int32_t beamUnit = 1;
};

class WallDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkDir = kvtest::TempRoot();
        strWorkBase = QDir(strWorkDir).filePath(QStringLiteral("KVE7"));
        strCommentFile = strWorkBase + QStringLiteral("_0.txt");
        strCommentSave = strWorkBase + QStringLiteral("_2.txt");
        doc = QDir(strWorkDir).filePath(QStringLiteral("doc.kvw"));
    }

    // Two floors of 3 x 2 axes with beams, sections, lists and report data;
    // every floor file written.
    static void BuildHouse() {
        TWallBuilding b;
        b.Axes({5000, 4000}, {6000}).Floors({"1F", "2F"});
        const int mark = b.Section(QStringLiteral("WG1"));
        b.Beam(0, 0, 0, 2, mark, 180);
        b.Beam(0, 0, 1, 1, mark, 150);
        b.Beam(2, 0, 1, 1, mark);
        WallName.clear();
        for (auto& frame : FramePosData)
            for (auto& pos : frame) pos.fill(0);
        for (int f = 0; f <= 1; ++f) {
            KaiBasic[kBasicBeamDepth] = static_cast<int16_t>(600 + 100 * f);
            KaiLevel[f] = KaiBasic[kBasicBeamDepth];
            WriteFloorFile(f);
        }
        LoadFloor(0);
        nSubBeamList = 1;
        SubBeamList[0][0] = 120;
        SubBeamList[1][3] = 7;
        SubBeamName = {QStringLiteral("B1;0"), QStringLiteral("B2;1")};
        nSlabList = 0;
        SlabList[0].Room = QStringLiteral("居室");
        SlabList[0].Mark = {0, -1, -1};
        SlabList[0].XY = 3;
        SlabList[0].Snow = 1;
        SlabList[0].Thick = 150;
        SlabName = {QStringLiteral("S1;0")};
        nWallList1 = 1;
        WallList1[1] = {180, 2, 200, 3, 200, 2, 1, 0, 0};
        nWallList2 = 2;
        WallList2[2][0] = 150;
        nFootBMax = 1;
        FootBList[1].Name = QStringLiteral("FB1");
        FootBList[1].Data[3] = 900;
        NodeLoadName = {QStringLiteral("設備荷重")};
        nMsg = 2;
        MsgList[1] = {201, 0, 3, 12, 5};
        MsgList[2] = {310, 1, 2, -4, 0};
        bMergeMsg = true;
        nCalcOpt = 3;
        nCalcStartDate = 20260101;
        nCalcEndTime = 123456;
        PrnItem[4] = PrnItem[58] = true;
        PrnScale1 = 2.5f;
        nPrnCurveScale = 2;
        bStdReport = true;
        bStrDirNeg = true;
        GlobalOpt[kOptPeriodY] = 77;
        MatOpt[30] = -3; // any item: the file keeps the whole table
        SnowOpt[kSnowDepth] = 9;
        BetaOpt[8] = 4;     // the last word of the layout
        KaiLoad[1][2] = 42; // any item: the file keeps the whole table
        KaiLoad2[0][5] = 123456;
    }

    // Results of every stage with their work files (even lengths).
    static void AddResults(int stages) {
        if (stages < 1) return;
        // The frames as the calculation builds them: the reader builds them
        // again and keeps the results only when they are the same.
        const int32_t messages = nMsg;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        LoadFloor(0);
        nMsg = messages;
        bRsltPre = true;
        if (stages < 2) return;
        // The weight list: two entries of floor 1.
        kv::TBinaryFile w5(kv::TIOCheck::Raise);
        w5.Create(WorkFileName(5));
        w5.WriteInt32s(std::array<int32_t, 3>{2, 0, 2});
        w5.WriteInt32s(std::array<int32_t, 4>{10100001, 55, 10100002, 66});
        w5.Close();
        nFrameSegMax = 2;
        for (auto& fr : FrameSeg)
            for (auto& seg : fr) seg.assign(3, 0);
        FrameSeg[4][1] = {7, 8, 9};
        nWallBeam = 2;
        nWallCol = 1;
        nWallColMain = 1;
        WallBeamData.assign(3, TWallBeam{});
        WallBeamData[2].Rslt[279] = 9;
        WallColData.assign(2, TWallCol{});
        WallColData[1].Data[4] = 15;
        KaiWeight[1][199] = 3;
        BldTotal[5] = 99;
        bRsltCalc = bRsltStr = true;
        if (stages < 3) return;
        PutBytes(WorkFileName(11), QByteArray(710, '\x0b'));
        PutBytes(WorkFileName(13), QByteArray(340, '\x0d'));
        nMatWallBeam = 1;
        nMatWallCol = 1;
        bRsltMat = true;
    }

    static TReadResult Read(const QString& path, kv::TBoxAnswerer& boxes) {
        boxes.Clear();
        return ReadDataFileResult(path);
    }

    QString doc;
};

TEST_F(WallDataFileTest, WrittenReadAndWrittenAgainIsByteIdentical) {
    const struct {
        const char* name;
        int stages;
    } cases[] = {{"no results", 0}, {"frames", 1}, {"frames and loads", 2}, {"section results", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildHouse();
        AddResults(c.stages);
        bProfile = true;
        PutBytes(WorkFileName(59), QByteArray(1174, 'p'));
        PutBytes(strCommentFile, QByteArray("コメント本文\r\n"));
        nCommentValid = 1;
        WriteDataFile(doc);
        const QByteArray first = FileBytes(doc);
        EXPECT_EQ(static_cast<uint8_t>(first[0]) | static_cast<uint8_t>(first[1]) << 8, 27114);

        kv::TBoxAnswerer boxes;
        ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(bRsltPre, c.stages >= 1);
        EXPECT_EQ(bRsltCalc, c.stages >= 2);
        EXPECT_EQ(bRsltMat, c.stages >= 3);
        EXPECT_EQ(nCommentValid, 1);
        EXPECT_EQ(FileBytes(strCommentFile), QByteArray("コメント本文\r\n"));
        EXPECT_FALSE(QFile::exists(strCommentSave)); // the wrapped copy's file stays free
        EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
        EXPECT_EQ(nMsg, 2);
        EXPECT_EQ(MsgList[2][3], -4);
        const QString again = doc + QStringLiteral(".2");
        WriteDataFile(again);
        EXPECT_EQ(FileBytes(again), first);
    }
}

// A floor load entry whose stored totals are not the sums of its items (a
// file written by another tool, or damaged) is read with the sums: slab
// 0.15 x 24 = 3.60 and finish 0.60 make DL 4.20, plus the live loads 1.80 /
// 1.30 / 0.60 / 0.60.  The load results calculated from the wrong totals
// are dropped, and the user is told; an entry without items keeps its
// totals, and a file whose totals are the sums reads without a word.
TEST_F(WallDataFileTest, FloorLoadTotalsAreTheSumsOfTheirItems) {
    for (bool wrong : {true, false}) {
        SCOPED_TRACE(wrong);
        BuildHouse();
        AddResults(2);
        SlabList[0].DeadLoad = {};
        SlabList[0].DeadLoad[0] = {15, 2400};
        SlabList[0].DeadLoad[1] = {60, 0};
        SlabList[0].LiveLoad = {180, 130, 60, 60};
        SlabList[0].CalcOpt = true;
        const std::array<int16_t, 5> sums = {420, 600, 550, 480, 480};
        SlabList[0].TotalLoad = wrong ? std::array<int16_t, 5>{63, 243, 193, 123, 123} : sums;
        // A second entry with totals only.
        nSlabList = 1;
        SlabList[1] = SlabList[0];
        SlabList[1].Mark = {1, -1, -1};
        SlabList[1].DeadLoad = {};
        SlabList[1].LiveLoad = {};
        SlabList[1].TotalLoad = {0, 0, 0, 600, 400};
        SlabName = {QStringLiteral("S1;0"), QStringLiteral("S2;1")};
        WriteDataFile(doc);
        kv::TBoxAnswerer boxes;
        ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
        EXPECT_EQ(SlabList[0].TotalLoad, sums);
        EXPECT_EQ(SlabList[1].TotalLoad, (std::array<int16_t, 5>{0, 0, 0, 600, 400}));
        EXPECT_TRUE(bRsltPre);
        EXPECT_EQ(bRsltCalc, !wrong);
        EXPECT_EQ(bRsltStr, !wrong);
        // A mended building is no longer its file's: the window counts it
        // changed.
        EXPECT_EQ(ReadMendedDocument(), wrong);
        if (wrong) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.LastText(), kMsgSlabTotalsMended + kMsgSlabTotalsResults);
        } else {
            EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
            continue;
        }
        // The file without its last byte loses its tail: the loss is told,
        // and so is the mend.
        const QByteArray whole = FileBytes(doc);
        PutBytes(doc, whole.left(whole.size() - 1));
        ASSERT_EQ(Read(doc, boxes), TReadResult::PartLost);
        EXPECT_EQ(SlabList[0].TotalLoad, sums);
        EXPECT_TRUE(ReadMendedDocument());
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[0].text, kMsgPartLost);
        EXPECT_TRUE(boxes.Boxes()[1].text.startsWith(kMsgSlabTotalsMended));
        // A file read after it is its own again.
        BuildHouse();
        WriteDataFile(doc);
        ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
        EXPECT_FALSE(ReadMendedDocument());
    }
}

// Items whose sum does not fit a total (300 x 300 kN/m2 = 90,000 kN/m2
// beyond the 327.67 of a SmallInt in hundredths) cannot be mended: the
// entry keeps its stored totals, the user is told which entry, and the
// building reads as its file.
TEST_F(WallDataFileTest, FloorLoadItemsTooLargeForATotalAreTold) {
    BuildHouse();
    AddResults(2);
    // The houses of the later tests have an entry without items again.
    struct TClearItems {
        ~TClearItems() {
            SlabList[0].DeadLoad = {};
            SlabList[0].LiveLoad = {};
            SlabList[0].TotalLoad = {};
        }
    } clear;
    SlabList[0].DeadLoad = {};
    SlabList[0].DeadLoad[0] = {30000, 30000};
    SlabList[0].LiveLoad = {180, 130, 60, 60};
    const std::array<int16_t, 5> stored = {420, 600, 550, 480, 480};
    SlabList[0].TotalLoad = stored;
    SlabName = {QStringLiteral("床A;0")};
    WriteDataFile(doc);
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_EQ(SlabList[0].TotalLoad, stored);
    EXPECT_FALSE(ReadMendedDocument());
    EXPECT_TRUE(bRsltCalc);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), SlabTotalsTooLargeText({QStringLiteral("床A")}));
    EXPECT_EQ(boxes.LastText().toStdString(),
              "床荷重リスト「床A」の荷重項目の和が大きすぎるため、合計値を項目の和に直せませんでした。"
              "合計値は保存されていた値のままです。床荷重リストで荷重項目を確かめてください。");
}

TEST_F(WallDataFileTest, StaleFramesStoreNoStage) {
    BuildHouse();
    AddResults(3);
    nModPre = 1;
    WriteDataFile(doc);
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_FALSE(bRsltPre || bRsltCalc || bRsltStr || bRsltMat);
    EXPECT_FALSE(QFile::exists(WorkFileName(1)));
    // Without result blocks the file is as long as one written with no
    // results at all.
    const qint64 stale = FileBytes(doc).size();
    BuildHouse();
    WriteDataFile(doc);
    EXPECT_EQ(FileBytes(doc).size(), stale);
}

TEST_F(WallDataFileTest, OddWorkFileIsStoredAsStale) {
    // The load stage's W5 of odd length: frames stay, loads and later go.
    BuildHouse();
    AddResults(3);
    PutBytes(WorkFileName(5), QByteArray(41, 'x'));
    WriteDataFile(doc);
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_TRUE(bRsltPre);
    EXPECT_FALSE(bRsltCalc || bRsltStr || bRsltMat);
    // An odd W2 leaves no stage at all.
    BuildHouse();
    AddResults(3);
    PutBytes(WorkFileName(2), QByteArray(69, 'x'));
    WriteDataFile(doc);
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_FALSE(bRsltPre || bRsltCalc || bRsltStr || bRsltMat);
}

TEST_F(WallDataFileTest, FrameBlockOfTwoByTwoAxes) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1"});
    WallName.clear();
    WriteFloorFile(0);
    WriteDataFile(doc);
    const qint64 without = FileBytes(doc).size();
    bRsltPre = true; // W1, W2 absent: lengths 0
    for (int f = 0; f < 4; ++f)
        for (int p = 0; p < 4; ++p) FramePosData[f][p] = {f, p, 0, 0, 0, 10 * f + p};
    WriteDataFile(doc);
    const QByteArray with = FileBytes(doc);
    // W1 and W2 lengths, the name count, 4 frames x 4 positions x 6 items.
    EXPECT_EQ(with.size() - without, 4 + 4 + 4 + 4 * 4 * 24);
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_EQ(FramePosData[3][3][5], 33);
    EXPECT_EQ(FramePosData[2][1][0], 2);
}

TEST_F(WallDataFileTest, FramePositionsBeyondTheTable) {
    // 51 axes in both rows: 102 frames of 53 positions, the last two written
    // as zeros and passed over when read.
    TWallBuilding b;
    b.Axes({1000}, {1000}).Floors({"1"});
    JikuKaiNum[0] = JikuKaiNum[1] = 50;
    for (int k = 1; k <= 50; ++k) SpanLen[k] = SpanLen[kSpanRow + k] = 1000;
    WriteFloorFile(0);
    bRsltPre = true;
    FramePosData[101][50] = {1, 2, 3, 4, 5, 6};
    WriteDataFile(doc);
    FramePosData[101][50].fill(0);
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_EQ(FramePosData[101][50][5], 6);
    EXPECT_FLOAT_EQ(AxisPos[50], 50000.0f);
}

TEST_F(WallDataFileTest, FieldEncodings) {
    BuildHouse();
    JikuKaiName[1] = QStringLiteral("ABCDE"); // 5 bytes, no terminator
    GlobalOpt[kOptSnowLong] = 10;
    GlobalOpt[kOptSnowShort] = 90;
    WriteDataFile(doc);
    const QByteArray bytes = FileBytes(doc);
    EXPECT_TRUE(bytes.contains(QByteArray("ABCDEX3", 7))); // the next name follows at once
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_EQ(JikuKaiName[1], "ABCDE");
    EXPECT_EQ(SlabList[0].XY, 3);
    EXPECT_EQ(SlabList[0].Snow, 1);
    EXPECT_EQ(SlabList[0].Thick, 150);
    EXPECT_EQ(GlobalOpt[kOptSnowLong], 70); // raised to at least 70 and 35
    EXPECT_EQ(GlobalOpt[kOptSnowShort], 90);
    EXPECT_EQ(SubBeamList[1][3], 7);
    EXPECT_EQ(FootBList[1].Data[3], 900);
    EXPECT_EQ(NodeLoadName, QStringList{QStringLiteral("設備荷重")});
    EXPECT_TRUE(bStrDirNeg);
    EXPECT_FLOAT_EQ(KaiLevel[1], 700.0f);
    EXPECT_FLOAT_EQ(AxisPos[2], 9000.0f);
    EXPECT_FLOAT_EQ(AxisPos[kMaxAxis + 1], 6000.0f);
}

TEST_F(WallDataFileTest, SlabMarksBeyondTheListRowsRoundTrip) {
    // Every row of the floor load list names up to three slab marks, and a
    // removed mark leaves an empty entry: 20 rows of three marks and some
    // emptied entries are more names than list rows.
    BuildHouse();
    nSlabList = 19;
    SlabName.clear();
    for (int r = 0; r <= nSlabList; ++r) {
        SlabList[r].Room = QStringLiteral("R%1").arg(r);
        for (int k = 0; k < 3; ++k) {
            SlabList[r].Mark[k] = static_cast<int16_t>(SlabName.size());
            SlabName << QStringLiteral("S%1;%2").arg(3 * r + k).arg(r);
        }
    }
    for (int i = 0; i < 5; ++i) SlabName << QString();
    SubBeamName.clear();
    nSubBeamList = 0;
    for (int i = 0; i < 55; ++i) SubBeamName << (i == 0 ? QStringLiteral("B1;0") : QString());
    const QStringList slabNames = SlabName, subBeamNames = SubBeamName;
    WriteDataFile(doc);
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(SlabName, slabNames);
    EXPECT_EQ(SubBeamName, subBeamNames);
    EXPECT_EQ(SlabList[19].Mark[2], 59);
    ResetModelTables(0);
    EXPECT_EQ(ReadTemplateGlobals(3, doc), 3);
    EXPECT_EQ(SlabName.size(), slabNames.size());
    EXPECT_EQ(SubBeamName.size(), subBeamNames.size());
}

TEST_F(WallDataFileTest, RefusedVersionLeavesTheModel) {
    // A foreign word names the file; one of the frame edition's data files
    // (14300 Ver.3.5 to 14602 current) says what it is.
    const QString foreign = QStringLiteral("このデータ形式は互換性がありません");
    const QString frame =
        QStringLiteral("このファイルは Kelvane Ver.6 の建物データ (.kve) です。Kelvane Ver.6 で開いて下さい");
    for (auto [word, text] : {std::pair{27100, foreign}, std::pair{27115, foreign}, std::pair{0, foreign},
                              std::pair{14299, foreign}, std::pair{14300, frame}, std::pair{14602, frame},
                              std::pair{14603, foreign}}) {
        BuildHouse();
        WriteDataFile(doc);
        QByteArray bytes = FileBytes(doc);
        bytes[0] = static_cast<char>(word & 0xFF);
        bytes[1] = static_cast<char>(word >> 8);
        const QString bad = doc + QStringLiteral(".bad");
        PutBytes(bad, bytes);
        const QByteArray floor0 = FileBytes(FloorFileName(0));
        kv::TBoxAnswerer boxes;
        EXPECT_EQ(Read(bad, boxes), TReadResult::Refused) << word;
        EXPECT_EQ(boxes.LastText(), text + '\n' + QDir::toNativeSeparators(bad)) << word;
        EXPECT_EQ(JikuKaiNum[0], 2);
        EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
        EXPECT_EQ(FileBytes(FloorFileName(0)), floor0);
        EXPECT_EQ(ReadTemplateGlobals(3, bad), 0);
        EXPECT_EQ(boxes.LastText(), "このデータファイルは読み込めません。");
    }
}

TEST_F(WallDataFileTest, UnreadableVersionWordIsAReadError) {
    // A file too short for its version word, or one that cannot be opened,
    // is no other format: the read error, and the open document stays.
    BuildHouse();
    const QString shortFile = doc + QStringLiteral(".short");
    PutBytes(shortFile, QByteArray(1, '\x6a'));
    for (const QString& path : {shortFile, doc + QStringLiteral(".missing")}) {
        kv::TBoxAnswerer boxes;
        EXPECT_EQ(Read(path, boxes), TReadResult::Refused) << path.toStdString();
        EXPECT_EQ(boxes.LastText(), kMsgReadError);
        EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
    }
}

TEST_F(WallDataFileTest, EveryTruncationGivesOneOfTheTwoMessages) {
    // One floor and small work files keep the file short; every stage and
    // the tail are stored.
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F"});
    const int mark = b.Section(QStringLiteral("WG1"));
    b.Beam(0, 0, 0, 1, mark, 180);
    WriteFloorFile(0);
    nSubBeamList = 0;
    SubBeamName = {QStringLiteral("B1;0")};
    nSlabList = 0;
    nWallList1 = nWallList2 = 1;
    nFootBMax = 1;
    NodeLoadName = {QStringLiteral("N")};
    nMsg = 1;
    PutBytes(WorkFileName(1), QByteArray(4, '\x11'));
    PutBytes(WorkFileName(2), QByteArray(68, '\x22'));
    WallName = {QStringLiteral("W")};
    bRsltPre = true;
    PutBytes(WorkFileName(5), QByteArray(4, '\x55'));
    nFrameSegMax = 0;
    nWallBeam = nWallCol = 1;
    WallBeamData.assign(2, TWallBeam{});
    WallColData.assign(2, TWallCol{});
    bRsltCalc = bRsltStr = true;
    PutBytes(WorkFileName(11), QByteArray(2, 'b'));
    PutBytes(WorkFileName(13), QByteArray(2, 'd'));
    bRsltMat = true;
    bProfile = true;
    PutBytes(WorkFileName(59), QByteArray(2, 'p'));
    PutBytes(strCommentFile, QByteArray("abc"));
    nCommentValid = 1;
    WriteDataFile(doc);
    const QByteArray whole = FileBytes(doc);
    // Blocks 1 to 10 (2 x 2 axes, one floor), then the floor record.
    const qsizetype head = 2 + 12 + 9 * 5 + 78 + (2 + 12 + 24 + 4) + 108;
    const qsizetype floorEnd = head + FileBytes(FloorFileName(0)).size();
    const QString cut = doc + QStringLiteral(".cut");
    kv::TBoxAnswerer boxes;
    int damaged = 0, lost = 0;
    for (qsizetype n = 2; n < whole.size(); n += (n > head + 8 && n < floorEnd - 8) ? 29
                                                 : n < floorEnd                     ? 3
                                                                                    : 4) {
        PutBytes(cut, whole.left(n));
        const TReadResult r = Read(cut, boxes);
        ASSERT_TRUE(r == TReadResult::Damaged || r == TReadResult::PartLost) << n;
        if (r == TReadResult::Damaged) {
            ++damaged;
            ASSERT_EQ(lost, 0) << n; // only within the building's blocks, before any result
            ASSERT_EQ(boxes.LastText(), kMsgReadError) << n;
            // The empty default building, with floor 0's file.
            ASSERT_EQ(JikuKaiName[kFloorNameBase], "Z1") << n;
            ASSERT_TRUE(QFile::exists(FloorFileName(0)));
        } else {
            ++lost;
            ASSERT_EQ(boxes.LastText(), kMsgPartLost) << n;
            ASSERT_EQ(JikuKaiName[kFloorNameBase], "1F") << n;
            ASSERT_FALSE(bRsltPre || bRsltCalc || bRsltStr || bRsltMat) << n;
            ASSERT_FALSE(QFile::exists(WorkFileName(1)));
        }
    }
    EXPECT_GT(damaged, 50);
    EXPECT_GT(lost, 50);
    // The last byte missing still loses only the tail.
    PutBytes(cut, whole.left(whole.size() - 1));
    EXPECT_EQ(Read(cut, boxes), TReadResult::PartLost);
}

TEST_F(WallDataFileTest, CountsBeyondTheTablesAreDamage) {
    BuildHouse();
    WriteDataFile(doc);
    const QByteArray whole = FileBytes(doc);
    // Offsets of block 2: X axes at 2, Y axes at 6, floors at 10.
    const struct {
        int offset;
        int32_t value;
    } cases[] = {{2, 51}, {2, -1}, {6, 51}, {10, 9}, {10, -2}};
    kv::TBoxAnswerer boxes;
    for (const auto& c : cases) {
        QByteArray bytes = whole;
        std::memcpy(bytes.data() + c.offset, &c.value, 4);
        PutBytes(doc, bytes);
        EXPECT_EQ(Read(doc, boxes), TReadResult::Damaged) << c.offset << " " << c.value;
        EXPECT_EQ(boxes.LastText(), kMsgReadError);
    }
}

QByteArray SingleBytes(float v) {
    QByteArray b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
}

// A span or storey height no building has is refused as KV6 refuses it;
// the longest one a building may have is read.
TEST_F(WallDataFileTest, SpansAndHeightsOutOfRangeAreDamage) {
    BuildHouse();
    SpanLen[kStoreyHeightBase] = 2950.0f;
    WriteDataFile(doc);
    const QByteArray whole = FileBytes(doc);
    kv::TBoxAnswerer boxes;
    for (const float found : {4000.0f, 2950.0f}) { // a Y span, a storey height
        const qsizetype at = whole.indexOf(SingleBytes(found));
        ASSERT_GT(at, 0) << found;
        for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -1.0f, 1e30f, 1e7f, 100001.0f}) {
            QByteArray bytes = whole;
            bytes.replace(at, 4, SingleBytes(bad));
            PutBytes(doc, bytes);
            EXPECT_EQ(Read(doc, boxes), TReadResult::Damaged) << found << " " << bad;
            EXPECT_EQ(boxes.LastText(), kMsgReadError);
            EXPECT_EQ(JikuKaiNum[0], 1); // the empty default building
        }
        QByteArray bytes = whole;
        bytes.replace(at, 4, SingleBytes(100000.0f));
        PutBytes(doc, bytes);
        EXPECT_EQ(Read(doc, boxes), TReadResult::Read) << found;
    }
}

// The document holds no count of the numbered beams: opening builds the
// frames again, which gives it, and keeps every stored result when the
// stored frames are the ones built.
TEST_F(WallDataFileTest, ReopenedFramesGiveTheBeamCount) {
    BuildHouse();
    AddResults(3);
    const int32_t beams = nW2Num;
    ASSERT_EQ(beams, 6); // 3 beams on each of the two floors
    const QByteArray w1 = FileBytes(WorkFileName(kFramesFile)), w2 = FileBytes(WorkFileName(kBeamWorkFile));
    const auto positions = FramePosData;
    const QStringList names = WallName;
    WriteDataFile(doc);
    nW2Num = 0;
    WallName.clear();
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(nW2Num, beams);
    EXPECT_TRUE(bRsltPre && bRsltCalc && bRsltStr && bRsltMat);
    EXPECT_EQ(FileBytes(WorkFileName(kFramesFile)), w1);
    EXPECT_EQ(FileBytes(WorkFileName(kBeamWorkFile)), w2);
    EXPECT_TRUE(FramePosData == positions);
    EXPECT_EQ(WallName, names);
    EXPECT_EQ(nMsg, 2); // the document's messages, none of the build's
}

// Stored frames that are not this building's (one byte changed in W1, a
// W2 value that is no number) are built again; the results computed from
// them are dropped with the part-lost message.
TEST_F(WallDataFileTest, StoredFramesThatAreNotTheBuildingsAreBuiltAgain) {
    BuildHouse();
    AddResults(3);
    const QByteArray w1 = FileBytes(WorkFileName(kFramesFile)), w2 = FileBytes(WorkFileName(kBeamWorkFile));
    WriteDataFile(doc);
    const QByteArray whole = FileBytes(doc);
    const qsizetype at1 = whole.indexOf(w1), at2 = whole.indexOf(w2, at1 + w1.size());
    ASSERT_GT(at1, 0);
    ASSERT_GT(at2, at1);
    const struct {
        const char* what;
        qsizetype at;
        QByteArray bytes;
    } cases[] = {
        {"a coordinate of W1", at1, SingleBytes(1e30f)},
        {"a beam index of W1", at1 + 8, QByteArray("\x00\x00\x00\x10", 4)},
        {"a beam's section in W2", at2, QByteArray("\x7f\x7f", 2)},
        {"a NaN in W2", at2 + kBeamWorkBytes - 4, SingleBytes(std::numeric_limits<float>::quiet_NaN())},
    };
    kv::TBoxAnswerer boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = whole;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        ASSERT_NE(bytes, whole);
        PutBytes(doc, bytes);
        EXPECT_EQ(Read(doc, boxes), TReadResult::PartLost);
        EXPECT_EQ(boxes.LastText(), kMsgPartLost);
        EXPECT_TRUE(bRsltPre);
        EXPECT_FALSE(bRsltCalc || bRsltStr || bRsltMat);
        EXPECT_EQ(nWallBeam, 0);
        EXPECT_EQ(FileBytes(WorkFileName(kFramesFile)), w1);
        EXPECT_EQ(FileBytes(WorkFileName(kBeamWorkFile)).size(), w2.size());
        EXPECT_FALSE(QFile::exists(WorkFileName(5)));
    }
}

// A stage stored with an empty or short work file is not calculated; the
// earlier stages stay.
TEST_F(WallDataFileTest, EmptyOrShortStoredFilesAreNotCalculated) {
    const struct {
        const char* what;
        int file;
        int keep; // bytes of the file kept
        bool calc, mat;
    } cases[] = {
        {"empty W5", 5, 0, false, false},
        {"short W5", 5, 8, false, false},
        {"W5 without its last entry", 5, 20, false, false},
        {"empty W11", 11, 0, true, false},
        {"short W13", 13, 338, true, false},
    };
    kv::TBoxAnswerer boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildHouse();
        AddResults(3);
        PutBytes(WorkFileName(c.file), FileBytes(WorkFileName(c.file)).left(c.keep));
        WriteDataFile(doc);
        ASSERT_EQ(Read(doc, boxes), TReadResult::Read);
        EXPECT_TRUE(bRsltPre);
        EXPECT_EQ(bRsltCalc, c.calc);
        EXPECT_EQ(bRsltStr, c.calc);
        EXPECT_EQ(bRsltMat, c.mat);
        if (!c.mat) {
            EXPECT_EQ(nMatWallBeam, 0);
            EXPECT_FALSE(QFile::exists(WorkFileName(11)));
        }
    }
}

// The drawing scales of a document are kept to the range of the print
// settings dialog.
TEST_F(WallDataFileTest, PrintScalesAreKeptToTheirRange) {
    const struct {
        float stored, read;
    } cases[] = {{1e30f, 100.0f}, {0.2f, 0.5f}, {0.0f, 5.0f}, {-3.0f, 5.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 5.0f}, {12.5f, 12.5f}};
    kv::TBoxAnswerer boxes;
    for (const auto& c : cases) {
        BuildHouse();
        PrnScale1 = 3.125f;
        PrnScale2 = 7.75f;
        WriteDataFile(doc);
        QByteArray bytes = FileBytes(doc);
        const qsizetype at = bytes.lastIndexOf(SingleBytes(3.125f) + SingleBytes(7.75f));
        ASSERT_GT(at, 0);
        bytes.replace(at, 8, SingleBytes(c.stored) + SingleBytes(c.stored));
        PutBytes(doc, bytes);
        ASSERT_EQ(Read(doc, boxes), TReadResult::Read) << c.stored;
        EXPECT_EQ(PrnScale1, c.read) << c.stored;
        EXPECT_EQ(PrnScale2, c.read) << c.stored;
    }
}

// A save into a read-only place says so, not "access denied".
TEST_F(WallDataFileTest, ReadOnlyTargetIsNamedInTheSaveBox) {
    const QString path = strWorkDir + QStringLiteral("/doc.kvw");
    EXPECT_EQ(SaveFailureText(kv::ioAccessDenied, QStringLiteral("読み取り専用のドライブには書き込めません (エラー番号 30)"), path),
              kMsgSaveReadOnly);
    EXPECT_EQ(SaveFailureText(kv::ioAccessDenied, QStringLiteral("ファイルへのアクセスが拒否されました (エラー番号 13)"), path),
              QString());
    EXPECT_EQ(SaveFailureText(kv::ioWriteError, QStringLiteral("ディスクの空き容量が不足しています"), path), QString());
    // A folder without write permission (the superuser writes into any).
    const QString folder = strWorkDir + QStringLiteral("/readonly");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(folder).isWritable()) {
        BuildHouse();
        try {
            WriteDataFile(folder + QStringLiteral("/doc.kvw"));
            ADD_FAILURE() << "written into a read-only folder";
        } catch (const kv::EInOutError& e) {
            EXPECT_EQ(SaveFailureText(e.ErrorCode(), e.Message(), folder + QStringLiteral("/doc.kvw")), kMsgSaveReadOnly);
        }
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(WallDataFileTest, WriteFailureKeepsTheOldFile) {
    BuildHouse();
    WriteDataFile(doc);
    const QByteArray good = FileBytes(doc);
    QFile::remove(FloorFileName(1));
    EXPECT_THROW(WriteDataFile(doc), kv::EInOutError);
    EXPECT_EQ(FileBytes(doc), good);
    const QStringList left = QDir(strWorkDir).entryList({QStringLiteral("doc.kvw*")}, QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("doc.kvw")});
}

// ---- Older layouts, written by the gates of each version ----

class WallOldLayoutTest : public WallDataFileTest {
protected:
    // The model as a file of data version v.
    static QByteArray WriteOld(int v, const TOldOptions& o = {}) {
        kv::TBinaryFile f;
        f.CreateInMemory(QStringLiteral("old"));
        const int nx = JikuKaiNum[0], ny = JikuKaiNum[1], nf = JikuKaiNum[2];
        f.WriteInt16(static_cast<int16_t>(27100 + v));
        f.WriteInt32s(JikuKaiNum);
        const int hi[3] = {nx, ny, nf};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k <= hi[r]; ++k) f.WriteSingle(SpanLen[51 * r + k]);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k <= hi[r]; ++k) f.WriteText(JikuKaiName[51 * r + k], 5);
        f.WriteInt16s(GlobalOpt);
        for (int k = 0; k <= nf; ++k) f.WriteRaw(KaiKind[k].data(), 2);
        for (int k = 0; k <= nf; ++k) f.WriteInt16s(KaiLoad[k]);
        for (int k = 0; k <= nf; ++k) f.WriteInt32s(KaiLoad2[k]);
        for (int k = 0; k <= nf; ++k) f.WriteSingle(KaiLevel[k]);
        f.WriteInt16s(MatOpt);
        f.WriteInt16s(SnowOpt);
        f.WriteInt16s(BetaOpt);
        for (int k = 0; k <= nf; ++k) {
            LoadFloor(k);
            FileVar2.CreateInMemory(QStringLiteral("floor"));
            WriteFloorData(v >= 14 ? 1 : 0);
            f.WriteBytes(FileVar2.Bytes());
            FileVar2.Close();
        }
        f.WriteInt16(static_cast<int16_t>(nSubBeamList));
        for (int r = 0; r <= nSubBeamList; ++r)
            f.WriteInt16s(std::span<const int16_t>(SubBeamList[r].data(), v <= 9 ? 10 : 20));
        f.WriteInt32(static_cast<int32_t>(SubBeamName.size()));
        for (const QString& n : SubBeamName) f.WriteText(n, 11);
        f.WriteInt16(static_cast<int16_t>(nSlabList));
        for (int r = 0; r <= nSlabList; ++r) {
            const SlabLoad& s = SlabList[r];
            f.WriteText(s.Room, 21);
            f.WriteInt16s(s.Mark);
            for (const QString& n : s.LoadName) f.WriteText(n, 21);
            for (const auto& p : s.DeadLoad) f.WriteInt16s(p);
            f.WriteInt16s(s.LiveLoad);
            f.WriteInt16s(s.TotalLoad);
            f.WriteByte(s.CalcOpt);
            f.WriteByte(static_cast<uint8_t>(s.Snow * 10 + s.XY));
            if (v >= 10) f.WriteInt16(s.Thick);
        }
        f.WriteInt32(static_cast<int32_t>(SlabName.size()));
        for (const QString& n : SlabName) f.WriteText(n, 11);
        f.WriteInt16(static_cast<int16_t>(nWallList1));
        f.WriteInt16(static_cast<int16_t>(nWallList2));
        for (int r = 1; r <= nWallList1; ++r) f.WriteInt16s(WallList1[r]);
        for (int r = 1; r <= nWallList2; ++r) f.WriteInt16s(WallList2[r]);
        f.WriteInt32(o.frames ? 1 : 0);
        f.WriteInt32(o.loads ? 1 : 0);
        f.WriteInt32(0);
        f.WriteInt32(0);
        f.WriteInt32(nCalcOpt);
        const int p = v >= 13 ? std::max(nx, ny) + 2 : 20;
        if (v >= 13) f.WriteInt32(p);
        const int frames = nx + ny + 1;
        if (o.frames) {
            const QByteArray w1 = FileBytes(WorkFileName(1)), w2 = FileBytes(WorkFileName(2));
            f.WriteInt32(static_cast<int32_t>(w1.size()));
            f.WriteBytes(w1);
            f.WriteInt32(static_cast<int32_t>(w2.size()));
            f.WriteBytes(w2);
            f.WriteInt32(static_cast<int32_t>(WallName.size()));
            for (const QString& n : WallName) f.WriteText(n, v >= 14 ? 11 : 5);
            for (int fr = 0; fr <= frames; ++fr)
                for (int q = 0; q <= p; ++q) f.WriteInt32s(FramePosData[fr][std::min(q, 50)]);
        }
        if (o.loads) {
            f.WriteInt32(0); // nFrameSegMax
            f.WriteInt32(o.wallBeams);
            f.WriteInt32(1);
            f.WriteInt32(1);
            for (int fr = 0; fr <= frames; ++fr)
                for (int k = 0; k <= nf; ++k) f.WriteInt32(fr * 10 + k);
            for (int b = 1; b <= std::min(o.wallBeams, 1); ++b) {
                for (int i = 0; i < (v <= 3 ? 90 : 100); ++i) f.WriteInt32(i + 1);
            }
            for (int i = 0; i < 45; ++i) f.WriteInt32(i == 1 ? 777 : 0);
            for (int k = 0; k <= nf; ++k) f.WriteZeros(200);
            f.WriteZeros(24);
            f.WriteInt32(0); // W5
        }
        if (v >= 3) {
            f.WriteInt32(nFootBMax);
            f.WriteInt32(nBeamGroup);
            f.WriteInt32(static_cast<int32_t>(NodeLoadName.size()));
            if (v >= 12) {
                f.WriteInt32(o.marker);
                f.WriteInt32(0);
                f.WriteInt32(0);
            }
            f.WriteInt32(o.beamUnit);
            f.WriteInt32(bStrDirNeg ? 1 : 0);
            for (int r = 1; r <= nFootBMax; ++r) {
                f.WriteText(FootBList[r].Name, 11);
                f.WriteInt32s(FootBList[r].Data);
            }
            for (const QString& n : NodeLoadName) f.WriteText(n, 21);
            f.WriteInt16(bMergeMsg);
            f.WriteInt16(static_cast<int16_t>(nMsg));
            for (int m = 1; m <= nMsg; ++m)
                for (int32_t x : MsgList[m]) f.WriteInt16(static_cast<int16_t>(x));
            f.WriteInt16(bCalcFromStart);
            f.WriteInt32(nCalcEndDate);
            f.WriteInt32(nCalcEndTime);
            f.WriteInt32(nCalcStartDate);
            f.WriteInt32(nCalcStartTime);
            f.WriteInt16(0);
            for (bool b : PrnItem) f.WriteByte(b);
            f.WriteSingle(PrnScale1);
            f.WriteSingle(PrnScale2);
            f.WriteInt16(static_cast<int16_t>(nPrnCurveScale));
            f.WriteInt16(bStdReport);
            f.WriteInt32(o.comment);
            if (o.comment == 1) {
                f.WriteInt32(static_cast<int32_t>(o.commentBytes.size()));
                f.WriteBytes(o.commentBytes);
            } else if (o.comment == -1) {
                f.WriteText(o.commentPath, 256);
            }
        }
        QByteArray bytes = f.Bytes();
        f.Close();
        return bytes;
    }

    TReadResult ReadOld(const QByteArray& bytes, kv::TBoxAnswerer& boxes) {
        PutBytes(doc, bytes);
        for (auto& frame : FramePosData)
            for (auto& pos : frame) pos.fill(0);
        WallName.clear();
        return Read(doc, boxes);
    }
};

TEST_F(WallOldLayoutTest, GatesOfEachVersion) {
    kv::TBoxAnswerer boxes;
    for (int v : {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE(v);
        BuildHouse();
        SubBeamList[1][8] = 6;
        SubBeamList[1][9] = 5;
        MatOpt[kMatSlabBarDepth] = 12;
        KaiLoad[1][kLoadY0X] = 11;
        // The building's frames, with W2 in the old unit (length words in
        // cm): the reader converts it and finds the frames it builds.
        for (int f = 0; f <= 1; ++f) { // sections of 200 x 600 mm
            LoadFloor(f);
            for (int r = 0; r <= nBeamList; ++r) {
                BeamList[r][2] = 200;
                BeamList[r][3] = 600;
            }
            WriteFloorFile(f);
        }
        const int32_t messages = nMsg;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        LoadFloor(0);
        nMsg = messages;
        const QByteArray w2 = FileBytes(WorkFileName(2));
        const auto positions = FramePosData;
        const QStringList names = WallName;
        ASSERT_EQ(w2.size(), 6 * 68);
        QByteArray old = w2;
        for (qsizetype r = 0; r < old.size(); r += 68)
            for (int w : {0, 1, 5, 6, 7, 8, 16, 17, 18, 19}) {
                int16_t value = 0;
                std::memcpy(&value, old.constData() + r + 2 * w, 2);
                ASSERT_EQ(value % 10, 0) << r << " " << w;
                value = static_cast<int16_t>(value / 10);
                std::memcpy(old.data() + r + 2 * w, &value, 2);
            }
        ASSERT_NE(old, w2);
        PutBytes(WorkFileName(2), old);
        TOldOptions o;
        o.frames = true;
        o.loads = true;
        o.beamUnit = 0;
        const QByteArray bytes = WriteOld(v, o);
        ASSERT_EQ(ReadOld(bytes, boxes), TReadResult::Read);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
        EXPECT_EQ(BeamName.size(), 1);
        // A beam unit marker of 0 (and every file without a tail) converts
        // W2: the frames are the building's and stay.
        EXPECT_TRUE(bRsltPre);
        EXPECT_EQ(FileBytes(WorkFileName(2)), w2);
        EXPECT_EQ(WallName, names);
        EXPECT_TRUE(FramePosData == positions);
        // v <= 2: no tail, the reset values stay.
        EXPECT_EQ(nMsg, v <= 2 ? 0 : 2);
        EXPECT_EQ(nFootBMax, v <= 2 ? 0 : 1);
        // v <= 3: beam records of 25 + 65 items.
        int32_t rslt0 = 0;
        std::memcpy(&rslt0, WallBeamData[1].Rslt.data(), 4);
        EXPECT_EQ(rslt0, v <= 3 ? 26 : 31);
        // v <= 4: the floor tables take the new-building defaults.
        EXPECT_EQ(KaiLoad[1][kLoadY0X], v <= 4 ? 500 : 11);
        // v <= 5: the wall panels' item 1 is copied into item 15.
        int32_t item15 = 0;
        std::memcpy(&item15, WallColData[1].Data.data() + 60, 4);
        EXPECT_EQ(item15, v <= 5 ? 777 : 0);
        // v <= 9: small-beam rows of 10 items, MatOpt 21, no slab thickness.
        EXPECT_EQ(SubBeamList[1][8], v <= 9 ? 4 : 6);
        EXPECT_EQ(SubBeamList[1][9], v <= 9 ? 0 : 5);
        EXPECT_EQ(SubBeamList[1][3], 7);
        EXPECT_EQ(MatOpt[kMatSlabBarDepth], v <= 9 ? 40 : 12);
        EXPECT_EQ(SlabList[0].Thick, v <= 9 ? 0 : 150);
        EXPECT_EQ(SlabList[0].XY, 3);
        EXPECT_EQ(SlabList[0].Snow, 1);
    }
}

TEST_F(WallOldLayoutTest, ConversionMarkerAndComment) {
    kv::TBoxAnswerer boxes;
    BuildHouse();
    GlobalOpt[kOptOldSnow] = 5;
    TOldOptions o;
    o.marker = 0;
    o.comment = 1; // M = 1, N = 0
    ASSERT_EQ(ReadOld(WriteOld(12, o), boxes), TReadResult::Read);
    EXPECT_EQ(GlobalOpt[kOptOldSnow], 0);
    EXPECT_EQ(GlobalOpt[kOptSnowLong], 100);
    EXPECT_EQ(GlobalOpt[kOptSnowShort], 50);
    EXPECT_EQ(nCommentValid, 0);
    // Before version 12 there is no marker and no conversion.
    BuildHouse();
    GlobalOpt[kOptOldSnow] = 5;
    ASSERT_EQ(ReadOld(WriteOld(11, o), boxes), TReadResult::Read);
    EXPECT_EQ(GlobalOpt[kOptOldSnow], 5);
    EXPECT_EQ(GlobalOpt[kOptSnowLong], 70);

    // M = -1 names a file of this computer: it is not read.
    const QString secret = QDir(strWorkDir).filePath(QStringLiteral("secret.txt"));
    PutBytes(secret, QByteArray("private"));
    BuildHouse();
    o = {};
    o.comment = -1;
    o.commentPath = secret;
    ASSERT_EQ(ReadOld(WriteOld(14, o), boxes), TReadResult::Read);
    EXPECT_EQ(nCommentValid, 0);
    EXPECT_FALSE(QFile::exists(strCommentFile));

    // M = 1 with scrambled bytes.
    QByteArray plain("報告");
    QByteArray scrambled = plain;
    kv::ScrambleBuffer(scrambled);
    BuildHouse();
    o = {};
    o.comment = 1;
    o.commentBytes = scrambled;
    ASSERT_EQ(ReadOld(WriteOld(14, o), boxes), TReadResult::Read);
    EXPECT_EQ(nCommentValid, 1);
    EXPECT_EQ(FileBytes(strCommentFile), plain);
}

TEST_F(WallOldLayoutTest, FloorWithoutBeamListClearsFrames) {
    kv::TBoxAnswerer boxes;
    BuildHouse();
    LoadFloor(1);
    BeamName.clear();
    nBeamList = -1;
    WriteFloorFile(1);
    TOldOptions o;
    o.frames = true;
    ASSERT_EQ(ReadOld(WriteOld(14, o), boxes), TReadResult::Read);
    EXPECT_FALSE(bRsltPre);
}

TEST_F(WallOldLayoutTest, DamagedResultCountLosesOnlyTheResults) {
    kv::TBoxAnswerer boxes;
    BuildHouse();
    TOldOptions o;
    o.frames = o.loads = true;
    o.wallBeams = 100000; // more than the file holds
    ASSERT_EQ(ReadOld(WriteOld(14, o), boxes), TReadResult::PartLost);
    EXPECT_EQ(boxes.LastText(), "データ読込み時にエラーが発生しました。一部のデータが失われます。");
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
    EXPECT_FALSE(bRsltPre || bRsltCalc);
    EXPECT_EQ(nWallBeam, 0);
    EXPECT_TRUE(WallBeamData.empty());
}

TEST_F(WallOldLayoutTest, TemplateKeepsTheOlderRowsItems) {
    BuildHouse();
    SubBeamList[1][8] = 6;
    SubBeamList[1][9] = 5;
    const QByteArray v9 = WriteOld(9);
    PutBytes(doc, v9);
    ResetModelTables(0);
    kv::TBoxAnswerer boxes;
    EXPECT_EQ(ReadTemplateGlobals(3, doc), 3);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(nSubBeamList, 1);
    EXPECT_EQ(SubBeamList[1][8], 6);
    EXPECT_EQ(SubBeamList[1][9], 5);
    EXPECT_EQ(SubBeamList[1][16], 2200); // beyond the 10 stored items: the defaults
    EXPECT_EQ(SubBeamName.size(), 2);
    EXPECT_EQ(nSlabList, 0);
    EXPECT_EQ(SlabList[0].Room, "居室");
    EXPECT_EQ(SlabList[0].Thick, 0);
    // nImport 1 takes the floor loads only.
    ResetModelTables(0);
    EXPECT_EQ(ReadTemplateGlobals(1, doc), 1);
    EXPECT_EQ(nSubBeamList, -1);
    EXPECT_EQ(nSlabList, 0);
}

} // namespace
