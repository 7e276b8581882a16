// Documents for older releases (Ver.5.1, Ver.5.2) and documents of the
// Ver.3.5 generation: the written layouts read back through the current
// reader, and a Ver.3.5 file built here field by field read and converted.
#include "DataFileTestSupport.h"
#include "model/DataFile.h"
#include "model/DataFileV35.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>
#include <random>

using namespace kv6;
using namespace dftest;

namespace {

// Fixture for documents made by the real writers of older releases and for Ver.3.5 files put
// together by WriteV35. A test writes a document, moves to an empty work folder, usually resets
// the model, and reads the document back through ReadDataFile.
class OldVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHooks() = ResetModelHooks{};
        DataFileHooks() = TDataFileHooks{};
        // Has to follow the line that empties the hooks, or the Ver.3.5 reader would be removed
        // again and those documents refused.
        InstallVer35Reader();
        kvtest::FreshModel();
        WallName.clear();
        UseWorkFolder();
        SaveFloorFile(0);
    }
    // Takes the installed reader out again, so that it does not stay behind in the global hooks
    // for other tests of the same program.
    void TearDown() override { DataFileHooks() = TDataFileHooks{}; }
    QStringList Texts() const {
        QStringList t;
        for (const kv::TBoxRecord& b : Boxes.Boxes()) t << b.text;
        return t;
    }
    kv::TBoxAnswerer Boxes;
};

// The bytes go through uint8_t because a plain char can be negative: the low byte of 14515
// (0x38B3) is B3, and with its sign extended it would overwrite the high byte in the OR.
int16_t Word0(const QByteArray& b) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
}

// Two floors; floor 0 carries one node load with every item set.
void BuildSmall() {
    // Every item of the load gets its own value, so two fields swapped by a writer or the reader
    // show up as well as a lost one.
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500});
    LoadFloor(0, 1);
    // The index of the last entry, so 0 means one load.
    nNodeLoad = 0;
    NodeLoad& n = NodeLoadList[0];
    n.Comment = QStringLiteral("設備");
    n.PLoad = 10;
    n.XLoad = 20;
    n.YLoad = 30;
    n.MLoadX = 40;
    n.MLoadY = 50;
    n.PLoadX = 60;
    n.PLoadY = 70;
    n.XLoadV = 80;
    n.XLoadM = 90;
    n.YLoadV = 100;
    n.YLoadM = 110;
    n.Flag = 1;
    SaveFloorFile(0);
}

using TWriterFn = void (*)(const QString&);

// One writer and the word it has to put at the start of its document.
struct TOldCase {
    const char* Name;
    TWriterFn Write;
    int16_t Word;
};

class OldWriters : public OldVersionTest, public ::testing::WithParamInterface<TOldCase> {};

// Floor 0 is compared item by item because its node load changes on the way. Floor 1 has no node
// load and must come back with exactly the same bytes.
TEST_P(OldWriters, NodeLoadsLoseOnlyTheirMoments) {
    BuildSmall();
    LoadFloor(1, 1);
    const QByteArray floor1 = FileBytes(FloorFileName(1));
    const QString path = DocFolder() + QStringLiteral("/old.kve");
    GetParam().Write(path);
    const QByteArray doc = FileBytes(path);
    EXPECT_EQ(Word0(doc), GetParam().Word);

    // A new folder and a reset model come before the read, so everything compared below must have
    // come from the document and not from what BuildSmall left behind.
    UseWorkFolder();
    ResetModel(0);
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    LoadFloor(0, 1);
    ASSERT_EQ(nNodeLoad, 0);
    const NodeLoad& n = NodeLoadList[0];
    EXPECT_EQ(n.Comment, QStringLiteral("設備"));
    const std::array<int32_t, 12> got{n.PLoad,  n.XLoad,  n.YLoad,  n.MLoadX, n.MLoadY, n.PLoadX,
                                      n.PLoadY, n.XLoadV, n.XLoadM, n.YLoadV, n.YLoadM, n.Flag};
    // Only MLoadX and MLoadY, 40 and 50 in the model, have become 0.
    EXPECT_EQ(got, (std::array<int32_t, 12>{10, 20, 30, 0, 0, 60, 70, 80, 90, 100, 110, 1}));
    EXPECT_EQ(FileBytes(FloorFileName(1)), floor1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OldWriters,
                         ::testing::Values(TOldCase{"V51", WriteDataFileV51, 14515},
                                           TOldCase{"V52", WriteDataFileV52, 14526}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Marks every calculation stage as done and creates work files to go with it, so the tests can see
// what each older layout carries along and what it drops. Needs the work folder in place, and is
// called after BuildSmall.
void AllStagesValid() {
    bRsltPre = bRsltCalc = bRsltStr = bRsltMat = true;
    nModPre = nModCalc = nModStr = nModMat = 0;
    nW4Num = 3;
    nW3Num = 1;
    // These counts are last indexes as well, so each file below holds one record more than its
    // count: W4 has 4 x 144 bytes for 3, W3 2 x 376 for 1, W2 3 x 332 for 2.
    nW2Num = 2;
    PutWork(1, 160);
    PutWork(2, 3 * 332);
    PutWork(3, 2 * 376);
    PutWork(4, 4 * 144);
    PutWork(7, 40);
    PutWork(11, 24);
    DesignOptA[kDesRCBeamRecords] = 1;
    DesignOptA[kDesWindCase] = 1;
    for (int w : {44, 45, 46, 47, 48, 49, 201, 202}) PutWork(w, 8);
    SnowOpt[kSnowKind] = 1;
    SnowOpt[kSnowCaseDone] = 1;
    BetaOpt[kBetaOn] = 1;
    BetaOpt[kBetaCaseDone] = 1;
    for (int w : {30, 31, 32, 40, 41, 42}) PutWork(w, 10);
}

// The writer also works on the model in memory: it clears the two case-done marks but leaves the
// stage flags alone. That is checked before the reset, which would hide it. After the read, no
// stage may count as done and none of the listed work files may exist.
TEST_F(OldVersionTest, Ver51CarriesNoResultsAndClearsSnowAndMat) {
    BuildSmall();
    AllStagesValid();
    const QString path = DocFolder() + QStringLiteral("/v51.kve");
    WriteDataFileV51(path);
    EXPECT_EQ(SnowOpt[kSnowCaseDone], 0);
    EXPECT_EQ(BetaOpt[kBetaCaseDone], 0);
    EXPECT_TRUE(bRsltMat); // no flag is changed by this layout

    UseWorkFolder();
    ResetModel(0);
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_FALSE(bRsltPre);
    EXPECT_FALSE(bRsltCalc);
    EXPECT_FALSE(bRsltStr);
    EXPECT_FALSE(bRsltMat);
    for (int w : {1, 2, 3, 4, 7, 11, 30, 40, 44, 201})
        EXPECT_FALSE(QFileInfo::exists(WorkFileName(w))) << "W" << w;
}

// The same model as in the Ver.5.1 test, but here the stages stay valid and their files come
// along. Only W201 and W202 are left out, while W44 and W49 of the same group are kept.
TEST_F(OldVersionTest, Ver52KeepsResultsButNotTheNewWindVariants) {
    BuildSmall();
    AllStagesValid();
    const QString path = DocFolder() + QStringLiteral("/v52.kve");
    WriteDataFileV52(path);

    UseWorkFolder();
    ResetModel(0);
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_TRUE(bRsltPre);
    EXPECT_TRUE(bRsltStr);
    EXPECT_TRUE(bRsltMat);
    for (int w : {1, 7, 11, 44, 49})
        EXPECT_EQ(FileBytes(WorkFileName(w)).size() > 0, true) << "W" << w;
    for (int w : {201, 202}) EXPECT_FALSE(QFileInfo::exists(WorkFileName(w))) << "W" << w;
}

TEST_F(OldVersionTest, Ver52OptionWordsAndNoComment) {
    BuildSmall();
    bAllBasement = 1;
    // With the mark set and the file present, the current layout has a comment block to write,
    // which gives the older one something to leave out.
    nHasComment = 1;
    PutFile(strCommentFile, QByteArray("memo"));
    const QString cur = DocFolder() + QStringLiteral("/cur.kve");
    const QString old = DocFolder() + QStringLiteral("/v52.kve");
    WriteDataFile(cur);
    WriteDataFileV52(old);
    const QByteArray a = FileBytes(cur), b = FileBytes(old);
    // Only the node-load moments are gone from the floor records (one entry,
    // 8 bytes), and the comment block (4 + scrambled size bytes) is absent.
    EXPECT_LT(b.size(), a.size() - 8);
    // The older document ends with a zero word although nHasComment is 1.
    EXPECT_EQ(b.right(2), QByteArray(2, '\0'));
}

// The old entry stores a bolt area where the new one has a count and a diameter, so both
// conversions have to fit each other. Writing gives 904.8, rounded to 905; reading gives 2 x
// sqrt((905 / 2) / pi) = 24.0, which is 24 again.
TEST_F(OldVersionTest, Ver51RoundTripKeepsAFourBoltM24Base) {
    BuildSmall();
    nBaseList = 1;
    BaseList[1].Comment = QStringLiteral("柱脚");
    BaseList[1].Data = {};
    BaseList[1].Data[1] = 600;
    BaseList[1].Data[2] = 40;
    BaseList[1].Data[4] = 600;
    BaseList[1].Data[5] = 40;
    BaseList[1].Data[7] = 4;
    BaseList[1].Data[8] = 24;
    BaseList[1].Data[9] = 3;
    const QString path = DocFolder() + QStringLiteral("/base.kve");
    WriteDataFileV51(path);
    // Two bolts a side, 2 x pi x 12^2 = 904.8 mm2.
    EXPECT_EQ(BaseListOld[1][4], 905);
    // The old entry holds lengths in tenths: 600 becomes 6000, and dividing by 10 on the way back
    // gives 600.
    EXPECT_EQ(BaseListOld[1][0], 6000);

    UseWorkFolder();
    ResetModel(0);
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    ASSERT_EQ(nBaseList, 1);
    EXPECT_EQ(BaseList[1].Data[7], 4);
    EXPECT_EQ(BaseList[1].Data[8], 24);
    EXPECT_EQ(BaseList[1].Data[1], 600);
    EXPECT_EQ(BaseList[1].Data[9], 3);
    // The old entry has no room for the text, so the comment is lost in the round trip.
    EXPECT_TRUE(BaseList[1].Comment.isEmpty());
}

// A write that fails must not cost the user the document already at that path. The bytes are
// compared after each writer, so one that emptied or shortened the file before throwing is caught.
TEST_F(OldVersionTest, FailedOldWriteKeepsTheTarget) {
    BuildSmall();
    const QString path = DocFolder() + QStringLiteral("/keep.kve");
    PutFile(path, QByteArray("previous document"));
    nWallList1 = 99; // outside its table: nothing may be written
    for (TWriterFn w : {WriteDataFileV51, WriteDataFileV52}) {
        EXPECT_THROW(w(path), kv::EInOutError);
        EXPECT_EQ(FileBytes(path), QByteArray("previous document"));
    }
}

// ---------------------------------------------------------------------------
// Ver.3.5 documents
// ---------------------------------------------------------------------------

struct TV35 {
    // Added to 14300 for the word, and also chooses the layout: WriteV35 branches below 3, from 3,
    // from 50 and from 51.
    int V = 50;
    int16_t Unit = 1;
    // X spans, Y spans and floors as last indexes: 2, 1, 1 means three X axes, two Y axes and two
    // floors. WriteV35 does not resize the lists below to match, so a changed count no longer
    // agrees with the spans that follow it.
    std::array<int32_t, 3> Counts{2, 1, 1};
    // Entries 0..n of each row, in cm.
    std::vector<float> XSpans{600.0f, 450.0f, 0.0f}, YSpans{500.0f, 0.0f}, Heights{0.0f, 350.0f};
    // The "*" must come back as "-".
    QStringList XNames{QStringLiteral("X1"), QStringLiteral("*"), QStringLiteral("X3")};
    int16_t WallList3 = 1;
    // The number claimed in the file; WriteV35 writes at most three records, however large it is.
    int16_t Messages = 1;
    // Stored one higher than its meaning: 0 says that no ultimate-capacity slots follow, 1 or more
    // that slots 61 to 65 do.
    int16_t ExMark = 0; // stored ultimate mark u (v >= 3)
    bool W4 = true;
};

struct TV35File {
    QByteArray Bytes;
    // Offset just behind slot W4, where the truncation test cuts. Tests that only wrap changed
    // bytes pass 0, as PutV35 does not use it.
    qsizetype AfterW4 = 0;
};

// Writes the fields strictly in the order the reader expects them, with no length table to recover
// by, so a field of the wrong size shifts everything behind it. Counts are written as given,
// without a check, which lets the bad-count tests use the same function.
TV35File WriteV35(const TV35& d) {
    kv::TBinaryFile f;
    f.CreateInMemory();
    const int nX = d.Counts[0], nY = d.Counts[1], nF = d.Counts[2];
    f.WriteInt16(static_cast<int16_t>(14300 + d.V));
    f.WriteInt32(0);
    f.WriteInt16(d.Unit);
    f.WriteInt32s(d.Counts);
    for (float s : d.XSpans) f.WriteSingle(s);
    for (float s : d.YSpans) f.WriteSingle(s);
    for (float s : d.Heights) f.WriteSingle(s);
    for (const QString& n : d.XNames) f.WriteText(n, 5);
    for (int i = 0; i <= nY; ++i) f.WriteText(QStringLiteral("Y%1").arg(i + 1), 5);
    for (int i = 0; i <= nF; ++i) f.WriteText(QStringLiteral("%1F").arg(i + 1), 5);
    std::array<int16_t, 19> global{};
    global[16] = 2; // route word raised by one
    f.WriteInt16s(global);
    for (int i = 0; i <= nF; ++i) f.WriteZeros(2 + 12);
    for (int i = 0; i <= nF; ++i) f.WriteSingle(100.0f * i);
    f.WriteZeros(140);
    // Floor records: header, grid, empty lists, no names, no walls on slabs.
    for (int k = 0; k <= nF; ++k) {
        f.WriteZeros(60);
        // Grid points with no column, girder, pattern or node load.
        for (int p = 0; p < (nX + 1) * (nY + 1); ++p)
            for (int i = 0; i < 19; ++i) f.WriteInt16(static_cast<int16_t>(i <= 3 || i == 9 ? -1 : 0));
        // Eight lists, each written as last index -1, which means empty.
        for (int c = 0; c < 8; ++c) f.WriteInt16(-1);
        f.WriteInt32(0);
        f.WriteInt32(0);
        f.WriteInt16(0);
        f.WriteZeros(10);
    }
    f.WriteInt16(-1);              // sub-beam list
    f.WriteInt32(0);               // its names
    f.WriteInt16(-1);              // slab list
    f.WriteInt32(0);               // its names
    for (int i = 0; i < 3; ++i) f.WriteInt32(1); // numbering counts
    f.WriteInt32(1);
    f.WriteZeros(32); // W1
    f.WriteInt32(0);
    f.WriteInt32(0);
    if (d.W4) {
        f.WriteInt32(1);
        f.WriteZeros(120);
    } else {
        f.WriteInt32(0);
    }
    TV35File out;
    // Taken before slot 5 is written, so a file cut here is complete up to and including W4.
    out.AfterW4 = f.Position();
    for (int n = 5; n <= 14; ++n) f.WriteInt32(0);
    f.WriteInt32(1);
    f.WriteText(QStringLiteral("W1"), 5);
    for (int i = 0; i < 12; ++i) f.WriteInt16(0);
    // Versions below 3 have no count of wall openings and no ultimate mark, only the single length
    // written in the other branch.
    if (d.V >= 3) {
        for (int i = 0; i < 4; ++i) f.WriteInt16(0);
        f.WriteInt16(0); // block mark: none
        f.WriteInt16(0);
        f.WriteInt16(0);
        f.WriteInt16(d.WallList3);
        f.WriteInt16(d.ExMark);
        f.WriteInt16(0); // nOptB
        if (d.V >= 50) f.WriteZeros(10);
    } else {
        f.WriteInt32(0); // the sized block of the oldest files
    }
    // Below version 3 no rows may follow, because no count was written. Each row holds 1 to 25,
    // which the reader turns into 10 to 250.
    const int walls = d.V >= 3 ? d.WallList3 : 0;
    for (int i = 1; i <= walls; ++i)
        for (int k = 0; k < 25; ++k) f.WriteInt16(static_cast<int16_t>(k + 1));
    // Below version 3 the slots are always there, as there is no mark to say otherwise. Each is a
    // length of 4 followed by its own number.
    if (d.V < 3 || d.ExMark - 1 >= 0)
        for (int n = 61; n <= 65; ++n) {
            f.WriteInt32(4);
            f.WriteInt32(n);
        }
    // Version 50 writes the six words 1, 2, 0, 4, 5, 6; from 51 on there are nine, ending in 7, 8,
    // 9. Word 5 is therefore 6 in both, and word 8 exists only in the longer form.
    if (d.V >= 50) {
        f.WriteZeros(12); // SnowOpt
        // Word 2 (mat foundation on) 0: no slots follow.
        for (int i = 0; i < (d.V == 50 ? 6 : 9); ++i) f.WriteInt16(static_cast<int16_t>(i == 2 ? 0 : i + 1));
    }
    for (int dd = 0; dd < 2; ++dd) {
        f.WriteZeros(13 * 4);
        f.WriteZeros(13 * 4 * 2);
    }
    f.WriteZeros(d.V >= 50 ? 60 : 55);
    f.WriteText(QStringLiteral("旧物件"), 31);
    f.WriteInt32(0);
    f.WriteSingle(200.0f);
    f.WriteSingle(100.0f);
    f.WriteInt32(0);
    f.WriteByte(0);
    f.WriteInt16(3);
    f.WriteInt16(1);
    f.WriteInt16(0);
    f.WriteInt16(0);
    f.WriteInt16(0); // high-strength bars
    f.WriteInt16(1);
    f.WriteInt32(20001231);
    f.WriteInt32(120000);
    f.WriteInt16(1);
    f.WriteInt16(0);
    f.WriteInt16(d.Messages);
    // Limited to 0 to 3 records whatever the count says. With 50 claimed, the file ends long
    // before the reader has found them all.
    for (int i = 0; i < std::max<int>(0, std::min<int>(d.Messages, 3)); ++i) {
        const int16_t m[5] = {101, 0, 1, 0, -1};
        for (int16_t w : m) f.WriteInt16(w);
    }
    out.Bytes = f.Bytes();
    return out;
}

QString PutV35(const TV35File& file, const char* name = "v35.kve") {
    const QString path = DocFolder() + QStringLiteral("/") + QString::fromLatin1(name);
    PutFile(path, file.Bytes);
    return path;
}

// Lengths in cm come back in mm: 600 as 6000, 450 as 4500, a height of 350 as 3500 and the level
// 100 as 1000. The project name and the single message stand near the end of the file, so they
// also show that no earlier field was read with a wrong size.
TEST_F(OldVersionTest, Ver35IsReadAndConverted) {
    const QString path = PutV35(WriteV35(TV35{}));
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_EQ(Texts(), QStringList{kMsgVer35});
    EXPECT_EQ(JikuKaiNum, (std::array<int32_t, 3>{2, 1, 1}));
    EXPECT_FLOAT_EQ(SpanLen[0][0], 6000.0f);
    EXPECT_FLOAT_EQ(SpanLen[0][1], 4500.0f);
    EXPECT_FLOAT_EQ(SpanLen[2][1], 3500.0f);
    EXPECT_FLOAT_EQ(KaiLevel[1], 1000.0f);
    EXPECT_EQ(JikuKaiName[1], QStringLiteral("-"));
    EXPECT_EQ(GlobalOpt[kOptRouteX], 3);
    EXPECT_EQ(GlobalOpt[kOptCarried], 1200);
    EXPECT_EQ(MatOpt[kMatDeflectionFactor], 8);
    // "-" is an ordinary axis: three X frames on the Y axes... and three Y
    // frames on the X axes, all numbered.
    EXPECT_GT(FrameNo[2 + 1 + 1], 0);
    EXPECT_EQ(WallList3[1][0], 10);
    EXPECT_EQ(WallList3[1][24], 250);
    EXPECT_EQ(nWallList3, 1);
    EXPECT_EQ(nMsg, 1);
    EXPECT_EQ(strProjectName, QStringLiteral("旧物件"));
    EXPECT_FALSE(bRsltPre); // results of such files are never kept
    EXPECT_TRUE(QFileInfo::exists(FloorFileName(1)));
}

// The slots are present here although ExMark is 0. If the reader went by the mark, it would take
// the slots for the fields that follow, and the message count at the end would not come out as 1.
TEST_F(OldVersionTest, Ver35BelowThreeReadsTheUltimateSlotsAfterWallOpenings) {
    TV35 d;
    d.V = 2;
    const QString path = PutV35(WriteV35(d));
    ASSERT_TRUE(ReadDataFile(path)) << Boxes.LastText().toStdString();
    EXPECT_EQ(Texts(), QStringList{kMsgVer35});
    EXPECT_EQ(nWallList3, 0);
    EXPECT_EQ(FileBytes(WorkFileName(61)).size(), 4);
    EXPECT_EQ(nMsg, 1);
}

TEST_F(OldVersionTest, Ver35BetaOptWordsByVersion) {
    for (int v : {50, 51}) {
        TV35 d;
        d.V = v;
        // Two documents are read in one test, so the folder and the recorded boxes are cleared for
        // each.
        UseWorkFolder();
        Boxes.Clear();
        const QString path = PutV35(WriteV35(d));
        ASSERT_TRUE(ReadDataFile(path)) << v;
        EXPECT_EQ(Texts(), QStringList{kMsgVer35}) << v;
        // Words 5 and 6 are widths in cm.
        EXPECT_EQ(BetaOpt[kBetaProjX], 60) << v;
        // Six words are stored for version 50, so word 8 must be 0 there and not a value from the
        // next field. For 51 it is the stored 9.
        EXPECT_EQ(BetaOpt[8], v == 50 ? 0 : 9) << v; // the layout: the last word from 51 on
        EXPECT_EQ(strProjectName, QStringLiteral("旧物件")) << v;
    }
}

// A file that ends after W4 is still accepted: the read returns true, the user is told that a part
// is lost, and the building data read so far stays, already converted to mm. The result flags stay
// down.
TEST_F(OldVersionTest, Ver35TruncatedAfterW4LosesOnlyTheRest) {
    const TV35File file = WriteV35(TV35{});
    const QString path = PutV35({file.Bytes.left(file.AfterW4), 0});
    ASSERT_TRUE(ReadDataFile(path));
    EXPECT_EQ(Texts(), (QStringList{kMsgVer35, kMsgPartLost}));
    EXPECT_FALSE(bRsltPre);
    EXPECT_FALSE(bRsltCalc);
    EXPECT_FLOAT_EQ(SpanLen[0][0], 6000.0f);
}

// The unit word is the only thing changed. The version notice comes first, then the refusal, and
// the document on disk is not altered.
TEST_F(OldVersionTest, Ver35OldUnitsAreRefused) {
    TV35 d;
    d.Unit = 0;
    const QByteArray bytes = WriteV35(d).Bytes;
    const QString path = PutV35({bytes, 0});
    EXPECT_FALSE(ReadDataFile(path));
    EXPECT_EQ(Texts(), (QStringList{kMsgVer35, kMsgOldUnits}));
    EXPECT_EQ(FileBytes(path), bytes);
}

// A named change to an otherwise valid default document.
struct TBadCount {
    const char* Name;
    std::function<void(TV35&)> Spoil;
};

class Ver35BadCounts : public OldVersionTest, public ::testing::WithParamInterface<TBadCount> {};

// Unlike a refusal over the first word, which leaves the model alone, this one is noticed when
// reading has already begun. The model therefore ends as the empty building, with nColumnInfo at
// -1 and one X span, not as a half-read one.
TEST_P(Ver35BadCounts, AreRefusedWithTheReadError) {
    TV35 d;
    GetParam().Spoil(d);
    const QByteArray bytes = WriteV35(d).Bytes;
    const QString path = PutV35({bytes, 0});
    EXPECT_FALSE(ReadDataFile(path));
    EXPECT_EQ(Texts(), (QStringList{kMsgVer35, kMsgReadError}));
    EXPECT_EQ(nColumnInfo, -1);
    EXPECT_EQ(JikuKaiNum[0], 1); // the empty building
    EXPECT_EQ(FileBytes(path), bytes);
}

// WallOpenings really has its 201 rows in the file, so only the count itself can be refused.
// MessagesPastTheEnd claims 50 and is refused because just three records follow.
INSTANTIATE_TEST_SUITE_P(
    Counts, Ver35BadCounts,
    ::testing::Values(TBadCount{"Axes", [](TV35& d) { d.Counts[0] = 60; }},
                      TBadCount{"Floors", [](TV35& d) { d.Counts[2] = -2; }},
                      TBadCount{"Messages", [](TV35& d) { d.Messages = 101; }},
                      TBadCount{"MessagesPastTheEnd", [](TV35& d) { d.Messages = 50; }},
                      TBadCount{"WallOpenings", [](TV35& d) { d.WallList3 = 201; }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Return values are ignored, as a damaged file may be either refused or still readable; what
// counts is that every call comes back. Cuts and flips leave the first two bytes alone, so each
// file still goes to the Ver.3.5 reader and is not turned away at its word.
TEST_F(OldVersionTest, Ver35DamagedFilesNeverCrash) {
    const QByteArray good = WriteV35(TV35{}).Bytes;
    for (qsizetype n = 2; n < good.size(); n += 5) {
        UseWorkFolder();
        ReadDataFile(PutV35({good.left(n), 0}, "cut.kve"));
    }
    // A fixed seed gives the same 120 damaged files in every run, so a failure can be repeated.
    std::mt19937 rng(35);
    for (int round = 0; round < 120; ++round) {
        QByteArray b = good;
        for (int k = 0; k < 4; ++k) {
            const auto at = static_cast<qsizetype>(2 + rng() % (b.size() - 2));
            // Flips a single bit of the chosen byte. Up to four bits differ per file; hitting the
            // same one twice restores it.
            b[at] = static_cast<char>(b[at] ^ (1 << (rng() % 8)));
        }
        UseWorkFolder();
        ReadDataFile(PutV35({b, 0}, "flip.kve"));
    }
    SUCCEED();
}

} // namespace
