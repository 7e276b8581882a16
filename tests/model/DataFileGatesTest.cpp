// Building data file reader: the version gates and the conversions of older
// layouts, on documents written by the test writer of older layouts.
#include "DataFileTestSupport.h"
#include "support/OldLayoutWriter.h"
#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kv6;
using namespace dftest;

namespace {

// Old column-base entry: plate 300 x 250 mm, two bolts a row of 24 mm
// diameter (area 2 x pi x 12^2), strength 50.
const std::array<int32_t, 10> kOldBase = {3000, 3000, 2500, 2500, 905, 905, 5000, 0, 0, 0};

// Fixture shared by the tests below. The model lives in globals: SetUp fills them, WriteDoc turns
// them into a document of an older layout, Read loads that document into an empty work folder, and
// the test then compares the globals with what the conversion has to give.
class DataFileGatesTest : public ::testing::Test {
protected:
    // The hooks are reachable through global accessors and outlive a test. Ver35GoesToItsReader
    // installs a lambda that holds a reference to its own local variable, so they are emptied
    // before each test. The work folder has to exist before BuildModel, which saves a floor file.
    void SetUp() override {
        ResetHooks() = ResetModelHooks{};
        DataFileHooks() = TDataFileHooks{};
        kvtest::FreshModel();
        UseWorkFolder();
        BuildModel();
    }

    // One floor with a column whose member-load references are positions in
    // the defined load numbers 10 and 2.
    static void BuildModel() {
        // The name is longer than the short-name layouts can hold, so whether "C-LONGNAME1;0" is
        // found after a read tells which name width was used.
        const int c = kvtest::AddColumnSection(QStringLiteral("C-LONGNAME1"), 0, 0, 600, 600);
        kvtest::AddMemberLoad(10, QStringLiteral("L10"), 5);
        kvtest::AddMemberLoad(2, QStringLiteral("L2"), 7);
        const int row = kvtest::PlaceColumn(0, 0, c);
        // Packs two references into one value, a in the two low digits and b in the hundreds: 201.
        // The defined numbers sort as text, "10" before "2", so position 1 means load 10 and
        // position 2 means load 2. Layouts that convert give 2 * 100 + 10 = 210, the others leave
        // 201.
        ColumnInfo[row][kColWindLoadX] = 1 + 100 * 2; // a = 1, b = 2
        ColumnInfo[row][kColWindLoadY] = 0;
        KaiBasic[kFloorSlabThick] = 35;
        KaiBasic[kFloorBeamDepth] = 600;
        KaiLevel[0] = 600;
        SaveFloorFile(0);
        GlobalOpt[kOptRouteX] = 2;
        GlobalOpt[kOptRouteY] = 1;
        // The count is the index of the last entry, so 0 means that entry 0 exists. The wall and
        // column-base lists below count from 1 instead.
        nSubBeamList = 0;
        // One value in every field makes those the reader fills in stand out: field 8 comes back
        // as 4 from 14450 and 14508, but as 7 from 14515.
        SubBeamList[0].fill(7);
        SubBeamName = {QStringLiteral("B1;0")};
        nWallList1 = 1;
        WallList1[1].fill(9);
        MatOpt[kMatSingleColumnJoint] = 1;
        MatOpt[kMatBondCheckX] = MatOpt[kMatBondCheckY] = 5;
        // Seven characters, two more than the short-name layouts keep: those return "COLUM".
        WallName = {QStringLiteral("COLUMN1")};
        nLoadX = 1;
        nLoadY = 2;
        nBaseList = 1;
        // The old and the new form of entry 1 are given different contents on purpose of the
        // checks: 300 x 250 with no comment shows that the old form was converted, 33 in Data[3]
        // and "BASE1" that the new form was read.
        BaseListOld[1] = kOldBase;
        BaseList[1].Comment = QStringLiteral("BASE1");
        BaseList[1].Data[3] = 33;
        HiBarMatList[0].Name = QStringLiteral("H1");
        HiBarMatList[1].Name = QStringLiteral("H2");
        bOldNameList = 0;
    }

    // Must run while the model to be stored is still in the globals, that is before the read that
    // replaces it. The word is part of the file name, so documents of different layouts do not
    // overwrite each other.
    QString WriteDoc(const TOldLayout& layout) {
        const QString path = DocFolder() + QStringLiteral("/old%1.kve").arg(layout.Word);
        PutFile(path, WriteOldLayout(layout));
        return path;
    }

    // Reads path into a fresh work folder.
    bool Read(const QString& path) {
        // With a new folder, any work or floor file found after the read came from the document
        // and not from the model saved by SetUp. In Read(WriteDoc(layout)) the argument is
        // evaluated first, so the document is still written from the old folder.
        UseWorkFolder();
        return ReadDataFile(path);
    }

    // Keeps the order in which the boxes appeared, so comparing the whole list also catches an
    // extra, missing or misplaced notice.
    QStringList BoxTexts() const {
        QStringList t;
        for (const kv::TBoxRecord& b : Boxes.Boxes()) t << b.text;
        return t;
    }

    kv::TBoxAnswerer Boxes;
};

// An older W64 of the ultimate-capacity input for the 2 x 2 grid of one
// floor, layout mark 2 (with the frame selection).
QByteArray OldW64() {
    kv::TBinaryFile f;
    f.CreateInMemory();
    f.WriteInt32(0);
    // Only two of the 60 words are set. The 77 has no other source in the document, so finding it
    // in AddCond[kAddDirectDs] proves that this block was read at the right offset.
    std::array<int16_t, 60> add{};
    add[10] = 77;
    add[24] = 5;
    f.WriteInt16s(add);
    // Each of the ten tables gets its first two values. Table 2 starts with 9, which must come
    // back unchanged; the zeros let the check compare table 3, where 0 turns into 100, with table
    // 4, where it stays 0.
    for (int t = 0; t < 10; ++t) {
        f.WriteInt32(t == 2 ? 9 : 0);
        f.WriteInt32(0);
    }
    f.WriteZeros(25 + 5 * 4);
    f.WriteInt32(2);
    f.WriteZeros(4 * 4 + 51 * 2 + 21 * 10 * 4);
    // Written as two blocks with y running fastest, so grid point (1, 1) is the last of the four
    // values in each block. The reader has to gather 11 and 22 from the two blocks into the one
    // pair SupportCap[1][1].
    for (int k = 0; k < 2; ++k)
        for (int x = 0; x <= 1; ++x)
            for (int y = 0; y <= 1; ++y) f.WriteInt32(x == 1 && y == 1 ? (k == 0 ? 11 : 22) : 0);
    // Four selection words, only the last one set; it must arrive as ExFrameSel[3].
    for (int16_t s : {0, 0, 0, 1}) f.WriteInt16(s);
    // The pieces so far add up to 4 + 120 + 80 + 45 + 4 + 958 + 32 + 8 = 1251 bytes, and this byte
    // makes it 1252.
    f.WriteByte(0); // an even size, so the data file keeps every byte
    QByteArray b = f.Bytes();
    f.Cancel();
    return b;
}

// Checks kOldBase after conversion: lengths are divided by 10 (3000 to 300), the strength by 100
// (5000 to 50), and the bolt area becomes a count and a diameter. The ASSERT leaves only this
// helper, so the calling check goes on after a failure here.
void ExpectBaseConverted() {
    ASSERT_EQ(nBaseList, 1);
    const auto& d = BaseList[1].Data;
    EXPECT_EQ(d[1], 300);
    EXPECT_EQ(d[2], 250);
    EXPECT_EQ(d[4], 300); // old[0] = old[1]: the same plate both ways
    EXPECT_EQ(d[5], 250);
    EXPECT_EQ(d[0], 0);
    // BuildModel put 33 here, so 0 also shows that nothing of the earlier entry is left over.
    EXPECT_EQ(d[3], 0); // the conversion starts from empty entries
    EXPECT_EQ(d[7], 4);
    EXPECT_EQ(d[8], 24); // 2 x sqrt((905 / 2) / pi) = 24.0
    EXPECT_EQ(d[9], 50);
    EXPECT_TRUE(BaseList[1].Comment.isEmpty());
}

// Loads the floor first, because the column and node arrays hold the floor loaded last, and finds
// the row through grid point (0, 0) rather than assuming its number.
int ColumnItem14() {
    LoadFloor(0, 1);
    return ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColWindLoadX];
}

// One document and what its read must give. Prepare runs after the word is set and before the
// document is written, and may be null; Check is called without a test, so every case has to
// supply one.
struct TGateCase {
    const char* Name;
    int Word;
    QStringList Notices; // every box the read shows, in order
    std::function<void(TOldLayout&)> Prepare;
    std::function<void()> Check;
};

class DataFileGates : public DataFileGatesTest, public ::testing::WithParamInterface<TGateCase> {};

// Runs one row of the table below: build the document, read it, check what holds for every
// accepted word, then run the row's own Check. The bytes are kept from before the read to show
// that converting an old document leaves the file itself untouched.
TEST_P(DataFileGates, ReadsAndConverts) {
    TOldLayout layout;
    layout.Word = GetParam().Word;
    if (GetParam().Prepare) GetParam().Prepare(layout);
    const QString path = WriteDoc(layout);
    const QByteArray source = FileBytes(path);
    // Stops the case here, since the globals say nothing about the conversion once the read has
    // failed. The box texts are printed because they carry the reader's reason.
    ASSERT_TRUE(Read(path)) << BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(BoxTexts(), GetParam().Notices);
    // Whatever word the document had, the model counts as current after the read: 202 belongs to
    // the word 14602.
    EXPECT_EQ(nKaiFileVer, 202);
    EXPECT_EQ(JikuKaiNum, (std::array<int32_t, 3>{1, 1, 0}));
    EXPECT_FLOAT_EQ(AxisPos[1], 5000.0f); // rebuilt from the spans
    EXPECT_FLOAT_EQ(KaiLevel[0], 600.0f);
    EXPECT_FLOAT_EQ(KaiLevel2[0], 3.5f);
    EXPECT_EQ(FileBytes(path), source);
    GetParam().Check();
}

// Expected for 14508, 14515 and 14521, whose column-base entry is in the old form. The 14450
// layout has no such list, and 14526 and 14602 already store the new form.
const QString kBaseNotice = kMsgBaseConverted;

// The features do not simply grow with the word. Long names are kept at 14515, cut again at 14521
// and kept again at 14526, so a gate written as a single "from this word on" comparison would fail
// one of these rows.
INSTANTIATE_TEST_SUITE_P(
    Versions, DataFileGates,
    ::testing::Values(TGateCase{"Ver40_14450",
                                14450,
                                {kMsgVer40},
                                [](TOldLayout& l) {
                                    l.FormatMark = 0;
                                    l.HiBarCount = -1;
                                    l.CommentMark = -1;
                                    l.CommentPath = DocFolder() + QStringLiteral("/comment.txt");
                                    // The file named in the document really exists and has
                                    // contents, so a reader that followed the path would have
                                    // something to pick up and the checks on nHasComment and
                                    // strCommentFile would fail.
                                    PutFile(l.CommentPath, QByteArray("secret"));
                                },
                                [] {
                                    EXPECT_EQ(GlobalOpt[kOptRouteX], 3); // routes renumbered below 108
                                    EXPECT_EQ(GlobalOpt[kOptRouteY], 1);
                                    EXPECT_EQ(bOldNameList, 1);
                                    EXPECT_EQ(MatOpt[kMatJointCheckX], 0);
                                    EXPECT_EQ(MatOpt[kMatJointCheckY], 0);
                                    EXPECT_EQ(MatOpt[kMatBondCheckX], 0); // MatOpt[89] = 1
                                    EXPECT_EQ(MatOpt[kMatBondCheckY], 0);
                                    EXPECT_EQ(MatOpt[kMatUltimateCheck], 0);
                                    EXPECT_EQ(AddCond[kAddSignsX], 0);
                                    EXPECT_EQ(AddCond[kAddOldFile], 1);
                                    EXPECT_EQ(SubBeamList[0][7], 7);
                                    // Field 7 keeps its stored 7, while fields 8 and 9 are filled
                                    // in by the reader with 4 and 0.
                                    EXPECT_EQ(SubBeamList[0][8], 4);
                                    EXPECT_EQ(SubBeamList[0][9], 0);
                                    EXPECT_EQ(WallList1[1][5], 9);
                                    // BuildModel filled the entry with 9. Field 5 still has it,
                                    // but fields 7 and 8 get the reader's own values.
                                    EXPECT_EQ(WallList1[1][7], 2);
                                    EXPECT_EQ(WallList1[1][8], 1);
                                    EXPECT_EQ(nHiBarMat, 2);
                                    EXPECT_EQ(HiBarMatList[1].Name, QStringLiteral("H2"));
                                    // The model had 1 when the document was written, so the 0
                                    // comes from the read.
                                    EXPECT_EQ(nLoadX, 0);
                                    EXPECT_EQ(nBaseList, 0); // no column-base list in Ver.4.0
                                    // 201 is taken apart into positions 1 and 2, which stand for
                                    // loads 10 and 2, and packed again as numbers.
                                    EXPECT_EQ(ColumnItem14(), 2 * 100 + 10);
                                    // The named comment file is not followed.
                                    EXPECT_EQ(nHasComment, 0);
                                    EXPECT_FALSE(QFileInfo::exists(strCommentFile));
                                    // The dropped path is reported in the check messages and not
                                    // in a box, which is why the only notice of this case is
                                    // kMsgVer40. The message was added last, so nMsg is its index.
                                    ASSERT_GE(nMsg, 1);
                                    EXPECT_EQ(MsgList[nMsg].Code, kCheckCommentPathDropped);
                                    QString text;
                                    CheckMessageText(nMsg, text);
                                    EXPECT_TRUE(text.startsWith(QStringLiteral("[注意] 旧版のデータが指定していた")))
                                        << text.toStdString();
                                }},
                      TGateCase{"Ver40WithUltimateFiles_14450",
                                14450,
                                {kMsgVer40},
                                [](TOldLayout& l) {
                                    l.Word21 = 1; // mark 0: the ultimate-capacity slots follow
                                    // Plain filler is enough for these four slots, and slot 61 is
                                    // compared byte for byte below. Slot 64 needs real contents
                                    // because the reader takes its values apart.
                                    for (int n : {61, 62, 63, 65}) l.Slots[n] = WorkBytes(n, 20);
                                    l.Slots[64] = OldW64();
                                },
                                [] {
                                    EXPECT_EQ(AddCond[kAddDirectDs], 77);
                                    EXPECT_EQ(AddCond[kAddSideBars], 1);
                                    EXPECT_EQ(AddCond[kAddBoxMN], 0);
                                    EXPECT_EQ(AddCond2[3][0][1], 100); // 0 in tables 3, 5, 6, 7 reads as 100
                                    EXPECT_EQ(AddCond2[4][0][1], 0);
                                    EXPECT_EQ(AddCond2[2][0][0], 9);
                                    EXPECT_EQ(SupportCap[1][1], (std::array<int32_t, 2>{11, 22}));
                                    EXPECT_EQ(ExFrameSel[3], 1);
                                    // The work files come through, but the result flag stays down.
                                    EXPECT_FALSE(bRsltEx);
                                    EXPECT_EQ(FileBytes(WorkFileName(61)), WorkBytes(61, 20));
                                }},
                      TGateCase{"Ver51_14508",
                                14508,
                                {kMsgVer51, kBaseNotice},
                                nullptr,
                                [] {
                                    EXPECT_EQ(ColumnItem14(), 2 * 100 + 10); // "10" sorts before "2"
                                    EXPECT_EQ(GlobalOpt[kOptRouteX], 2);
                                    EXPECT_EQ(bOldNameList, 0);
                                    EXPECT_EQ(SubBeamList[0][8], 4);
                                    ExpectBaseConverted();
                                    EXPECT_EQ(WallName, QStringList{QStringLiteral("COLUM")});
                                }},
                      TGateCase{"Ver51LongNames_14515",
                                14515,
                                {kMsgVer51, kBaseNotice},
                                nullptr,
                                [] {
                                    EXPECT_EQ(ColumnItem14(), 201); // numbers already
                                    EXPECT_EQ(WallName, QStringList{QStringLiteral("COLUMN1")});
                                    EXPECT_TRUE(ColumnName.contains(QStringLiteral("C-LONGNAME1;0")));
                                    // Here the stored 7 is kept, where 14508 still puts 4 in its
                                    // place.
                                    EXPECT_EQ(SubBeamList[0][8], 7);
                                    ExpectBaseConverted();
                                }},
                      TGateCase{"Current_14521",
                                14521,
                                {kBaseNotice},
                                [](TOldLayout& l) {
                                    // Four slots with contents go in, but only W1 may come out
                                    // with its bytes; the checks below expect W2 to W4 to exist
                                    // with size 0.
                                    l.Slots[1] = WorkBytes(1, 160);
                                    l.Slots[2] = WorkBytes(2, 292);
                                    l.Slots[3] = WorkBytes(3, 308);
                                    l.Slots[4] = WorkBytes(4, 240);
                                },
                                [] {
                                    // Short names, the old column-base layout converted, and
                                    // no results below 125: W2..W4 come back empty.
                                    EXPECT_EQ(WallName, QStringList{QStringLiteral("COLUM")});
                                    EXPECT_FALSE(ColumnName.contains(QStringLiteral("C-LONGNAME1;0")));
                                    ExpectBaseConverted();
                                    EXPECT_FALSE(bRsltPre || bRsltCalc || bRsltStr || bRsltMat || bRsltEx ||
                                                 bRsltRep);
                                    EXPECT_EQ(FileBytes(WorkFileName(1)), WorkBytes(1, 160));
                                    for (int n : {2, 3, 4}) {
                                        EXPECT_TRUE(QFileInfo::exists(WorkFileName(n))) << n;
                                        EXPECT_EQ(QFileInfo(WorkFileName(n)).size(), 0) << n;
                                    }
                                }},
                      TGateCase{"Ver52_14526",
                                14526,
                                {},
                                [](TOldLayout& l) {
                                    // The counterpart of Current_14521: with this word W4 keeps
                                    // its 288 bytes and the flags bRsltPre and bRsltCalc come back
                                    // set.
                                    l.Slots[1] = WorkBytes(1, 160);
                                    l.Slots[4] = WorkBytes(4, 288);
                                },
                                [] {
                                    EXPECT_EQ(WallName, QStringList{QStringLiteral("COLUMN1")});
                                    EXPECT_TRUE(ColumnName.contains(QStringLiteral("C-LONGNAME1;0")));
                                    EXPECT_EQ(BaseList[1].Comment, QStringLiteral("BASE1"));
                                    EXPECT_EQ(BaseList[1].Data[3], 33);
                                    EXPECT_TRUE(bRsltPre);
                                    EXPECT_TRUE(bRsltCalc);
                                    EXPECT_EQ(FileBytes(WorkFileName(4)), WorkBytes(4, 288));
                                    EXPECT_EQ(nHasComment, 0);
                                }},
                      TGateCase{"Current_14602",
                                14602,
                                {},
                                nullptr,
                                [] {
                                    EXPECT_EQ(ColumnItem14(), 201);
                                    EXPECT_EQ(BaseList[1].Comment, QStringLiteral("BASE1"));
                                    EXPECT_EQ(GlobalOpt[kOptRouteX], 2);
                                }}),
    [](const ::testing::TestParamInfo<TGateCase>& info) { return std::string(info.param.Name); });

// The test writer's current layout is the real writer's, so the gates it
// follows are the reader's own.
// A member-load number that cannot fit the two-digit reference fields of
// the older layout becomes "no load".  The column refers to positions in the
// sorted numbers "10", "2", "2000", "3".  (Numbers beyond what the report can
// resume at refuse the document: DataFileFaultTest.)
TEST_F(DataFileGatesTest, HugeMemberLoadNumbersOfOlderLayoutsStayInRange) {
    // The floor has to be in memory before its column is edited, and is saved again below so that
    // the document gets the changed references.
    LoadFloor(0, 1);
    kvtest::AddMemberLoad(2000, QStringLiteral("HUGE"), 1);
    kvtest::AddMemberLoad(3, QStringLiteral("L3"), 1);
    const int row = NodeInfo[0][0][kNodeColumn];
    ColumnInfo[row][kColWindLoadX] = 3 + 100 * 2; // a = 3 ("2000"), b = 2 ("2")
    ColumnInfo[row][kColWindLoadY] = 4 + 100 * 3; // c = 4 ("3"), d = 3 ("2000")
    SaveFloorFile(0);
    TOldLayout layout;
    layout.Word = 14508;
    // 14508 is a layout whose references are still positions, so the reader has to look them up.
    ASSERT_TRUE(Read(WriteDoc(layout)));
    LoadFloor(0, 1);
    // The column held 203: position 3 is load 2000, which does not fit in two digits and becomes
    // 0, and position 2 is load 2. The result is 200.
    EXPECT_EQ(ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColWindLoadX], 2 * 100 + 0);
    // The column held 304: position 4 is load 3 and stays in the low digits, position 3 is again
    // 2000 and leaves 0 in the hundreds.
    EXPECT_EQ(ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColWindLoadY], 0 * 100 + 3);
}

// Both writers run on the same unchanged model and are compared byte by byte, so a field added to
// only one of them, or written in another order or width, fails here.
TEST_F(DataFileGatesTest, OldLayoutWriterAgreesWithTheWriterAt14602) {
    TOldLayout layout;
    layout.Word = 14602;
    const QByteArray old = WriteOldLayout(layout);
    const QString path = DocFolder() + QStringLiteral("/current.kve");
    WriteDataFile(path);
    EXPECT_EQ(old, FileBytes(path));
}

class DataFileRefusal : public DataFileGatesTest, public ::testing::WithParamInterface<int> {};

// Takes a valid document and changes nothing but its first two bytes, so the refusal can only be
// due to the word.
TEST_P(DataFileRefusal, WordOutsideTheRangeIsRefused) {
    QByteArray bytes = WriteOldLayout(TOldLayout{});
    const auto w = static_cast<int16_t>(GetParam());
    // The word is stored low byte first: 14603 is 0x390B and becomes 0B 39, and -1 becomes FF FF.
    bytes[0] = static_cast<char>(w & 0xFF);
    bytes[1] = static_cast<char>((w >> 8) & 0xFF);
    const QString path = DocFolder() + QStringLiteral("/bad.kve");
    PutFile(path, bytes);
    // Not a building: the model and the work folder stay as they were (a
    // placed column, a result file of the last run).
    UseWorkFolder();
    // Makes the model differ from the document before the read: two X spans against one, and
    // nColumnInfo 0, which stands for one placed column. A read that reset or replaced the model
    // before refusing would change these values.
    kvtest::SetSpans({6000, 7000}, {5000});
    nColumnInfo = 0;
    PutFile(WorkFileName(61), QByteArray("results"));
    EXPECT_FALSE(ReadDataFile(path));
    EXPECT_EQ(BoxTexts(), QStringList{kMsgIncompatible + QLatin1Char('\n') + QDir::toNativeSeparators(path)});
    EXPECT_FALSE(LastReadResetModel());
    EXPECT_EQ(nColumnInfo, 0);
    EXPECT_EQ(JikuKaiNum[0], 2);
    EXPECT_EQ(FileBytes(WorkFileName(61)), QByteArray("results"));
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(nKaiFileVer, 202);
    // A copy read for an archive member is refused under the member's name.
    Boxes.Clear();
    UseWorkFolder();
    // The second argument takes the place of the real path in the message, so the user sees the
    // archive and its member. The boxes were cleared above, which leaves only the text of this
    // read.
    const QString member = QStringLiteral("C:/data/Old.ZIP\\plan.kve");
    EXPECT_FALSE(ReadDataFile(path, member));
    EXPECT_EQ(BoxTexts(), QStringList{kMsgIncompatible + QLatin1Char('\n') + QDir::toNativeSeparators(member)});
}

// 14299 lies just under 14300, the base of the Ver.3.5 words, and 14603 just over the current
// 14602; the others are far outside, one of them negative.
INSTANTIATE_TEST_SUITE_P(Words, DataFileRefusal, ::testing::Values(14299, 14603, 0, -1, 27114));

// SetUp leaves the hook for these documents empty. The version is still recognised, so the user
// gets the Ver.3.5 notice first and then the reason for the refusal, not the general
// "incompatible" text.
TEST_F(DataFileGatesTest, Ver35WithoutItsReaderIsRefusedClearly) {
    QByteArray bytes = WriteOldLayout(TOldLayout{});
    // 14350 is 0x380E, stored as 0E 38; less 14300 it is version 50.
    bytes[0] = static_cast<char>(14350 & 0xFF);
    bytes[1] = static_cast<char>(14350 >> 8);
    const QString path = DocFolder() + QStringLiteral("/v35.kve");
    PutFile(path, bytes);
    EXPECT_FALSE(Read(path));
    EXPECT_EQ(BoxTexts(), (QStringList{kMsgVer35, kMsgVer35Unsupported}));
}

TEST_F(DataFileGatesTest, Ver35GoesToItsReader) {
    int calls = 0;
    // The hook is called with the version already set and the file just behind the two-byte word,
    // so it must not read the word again. It raises bRsltPre to show that the caller clears the
    // result flags afterwards, and the caller also sets the version back to 202 once the hook is
    // done.
    DataFileHooks().ReadDataFileVer35 = [&] {
        ++calls;
        EXPECT_EQ(nKaiFileVer, 50);
        EXPECT_EQ(FileVar1.Position(), 2);
        bRsltPre = true;
        return true;
    };
    QByteArray bytes = WriteOldLayout(TOldLayout{});
    bytes[0] = static_cast<char>(14350 & 0xFF);
    bytes[1] = static_cast<char>(14350 >> 8);
    const QString path = DocFolder() + QStringLiteral("/v35ok.kve");
    PutFile(path, bytes);
    EXPECT_TRUE(Read(path));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BoxTexts(), QStringList{kMsgVer35});
    EXPECT_FALSE(bRsltPre);
    EXPECT_EQ(MatOpt[kMatWallOpeningR3], 1);
    EXPECT_EQ(nKaiFileVer, 202);
}

} // namespace
