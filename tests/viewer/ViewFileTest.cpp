// The exchange file as KV6 writes it, the refusals of the reader, the
// registry settings, the frame list and the clean-up at closing.
#include "viewer/ViewFile.h"

#include "ViewerFixture.h"
#include "model/FrameNumbering.h"
#include "model/ResetModel.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace kv6;
using namespace kv6view;

// Checks the reading of the exchange file from two sides: files written by the model's own writer,
// and files built byte by byte so that a version, a count or a single field can be made wrong.
// ReadViewFile fills the same model globals that the writer takes its data from, so each test
// starts from the reset in SetUp and reads from the fixture's path. A refusal shows as a false
// result plus a message box, a missing file as an exception. The remaining tests cover member
// capacities, registry defaults and the deletion of work files.
const QString kReadError = QStringLiteral("データ読込み時にエラーが発生しました。");

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A fatal assertion leaves only this helper, which is why it returns void; the calling test
    // runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A small exchange file written field by field: one span each way, one
// floor, one WallName entry of wallNameBytes, no sub-beams.
QByteArray HandMadeFile(int16_t version, int wallNameBytes, int32_t beams = 10, int32_t columns = 10,
                        int32_t xAxes = 1) {
    // The order and widths of these writes are the file format, and the offsets patched in the
    // damaged-file test depend on them: 2 + 5 x 4 = 22 bytes come before the spans.
    kv::TBinaryFile f;
    f.CreateInMemory();
    f.WriteInt16(version);
    f.WriteInt32(beams);
    f.WriteInt32(columns);
    f.WriteInt32(xAxes);
    f.WriteInt32(1);
    // Counts are highest indices: 0 here still means one floor, with one storey entry and one
    // name.
    f.WriteInt32(0);
    // Entry 0 is a 0 and the spans follow from entry 1. The cap of 60 stops the loop short of the
    // 61 entries that a count of 60 announces.
    for (int i = 0; i <= xAxes && i < 60; ++i) f.WriteSingle(i * 6000.0f);
    f.WriteSingle(0.0f);
    f.WriteSingle(7000.0f);
    f.WriteSingle(0.0f);
    for (int i = 0; i <= xAxes && i < 60; ++i) f.WriteText(QStringLiteral("X%1").arg(i + 1), 5);
    f.WriteText(QStringLiteral("Y1"), 5);
    f.WriteText(QStringLiteral("Y2"), 5);
    f.WriteText(QStringLiteral("RF"), 5);
    f.WriteInt32(650);
    f.WriteInt16(-1);
    f.WriteInt32(0);
    f.WriteInt32(0);
    f.WriteInt32(1);
    f.WriteText(QStringLiteral("W18"), wallNameBytes);
    f.WriteInt16(0);
    f.WriteInt16(0);
    // Rising values make a shift visible: the last option word reads 38 only if every field before
    // it was read with the right width.
    for (int i = 0; i < 39; ++i) f.WriteInt16(static_cast<int16_t>(i));
    return f.Bytes();
}

class ViewFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        // Reading a file never lowers the capacities, so the 420 and 350 of one test would
        // otherwise stay in these globals for the next.
        nMaxBeam = nMaxCol = kDefaultMemberCapacity;
        GrowCapacity(0, 0);
        path = strWorkBase;
    }
    QString path;
    kv::TBoxAnswerer boxes;
};

TEST_F(ViewFileTest, ReadsWhatKV6Writes) {
    kvtest::BuildRegularBuilding({6000, 7000}, {5000}, {0, 3500, 3200});
    kvtest::SetAxisName(0, 1, QStringLiteral("*"));
    SubBeamName = QStringList{QStringLiteral("B1;0"), QStringLiteral("B2;1")};
    nSubBeamList = 1;
    SubBeamList[1][2] = 300;
    SlabName = QStringList{QStringLiteral("S1;0")};
    WallName = QStringList{QStringLiteral("G1"), QStringLiteral("C1")};
    nWallList3 = 2;
    WallList3[2][1] = 1200;
    nOptB = 1;
    KaiJikuFlag[2][1] = 3;
    GlobalOpt[kOptNoBraceCheck] = 1;
    nMaxBeamData1 = 850;
    WriteViewExchangeFile();
    // Copies taken now, because the reader overwrites both tables and the comparison needs the
    // values as written.
    const auto names = JikuKaiName;
    const auto spans = SpanLen;
    path = ViewExchangeFile();

    int newLength = -1;
    ASSERT_TRUE(ReadViewFile(path, newLength));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(newLength, 1);
    EXPECT_EQ(nKaiFileVer, kFloorDataVersion);
    EXPECT_EQ(JikuKaiNum, (std::array<int32_t, 3>{2, 1, 2}));
    for (int i : {0, 1, 2, kYAxisNameBase, kYAxisNameBase + 1, kFloorNameBase + 2})
        EXPECT_EQ(JikuKaiName[i], names[i]);
    EXPECT_EQ(SpanLen[0][2], spans[0][2]);
    EXPECT_EQ(SpanLen[2][2], 3200.0f);
    // Axis positions are running sums of the spans: 6000 + 7000 = 13000.
    EXPECT_FLOAT_EQ(AxisPos[2], 13000.0f);
    EXPECT_FLOAT_EQ(AxisPos[kYAxisNameBase + 1], 5000.0f);
    EXPECT_EQ(nBaseBeamDepth, 850);
    EXPECT_EQ(nSubBeamList, 1);
    EXPECT_EQ(SubBeamList[1][2], 300);
    EXPECT_EQ(SubBeamName, (QStringList{QStringLiteral("B1;0"), QStringLiteral("B2;1")}));
    EXPECT_EQ(SlabName, QStringList{QStringLiteral("S1;0")});
    EXPECT_EQ(WallName, (QStringList{QStringLiteral("G1"), QStringLiteral("C1")}));
    EXPECT_EQ(nWallList3, 2);
    EXPECT_EQ(WallList3[2][1], 1200);
    EXPECT_EQ(nOptB, 1);
    EXPECT_EQ(KaiJikuFlag[2][1], 3);
    EXPECT_EQ(GlobalOpt[kOptNoBraceCheck], 1);

    // The Y axes first (frames in X), then the X axes but the "*" one.
    EXPECT_EQ(nFrameList, 3);
    // FrameList turns a list row into an axis number counted over Y1, Y2, X1, X2, X3 as 0 to 4. X2
    // is the "*" axis, so number 3 is skipped and row 3 holds 4; nFrameList is the last row, not
    // the count.
    EXPECT_EQ((std::vector<int>{FrameList[0], FrameList[1], FrameList[2], FrameList[3]}),
              (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(GetFrameName(0), QStringLiteral("Y1"));
    EXPECT_EQ(GetFrameName(2), QStringLiteral("X1"));
    EXPECT_EQ(GetFrameName(3), QStringLiteral("X3"));
    EXPECT_EQ(FrameNo[3], 0); // the "*" axis has no frame number
    EXPECT_GT(FrameNo[4], 0);

    // The floor files of KV6 are read under the same base path.
    LoadFloor(1, newLength);
    EXPECT_GE(nBeamInfo, 0);
}

TEST_F(ViewFileTest, VersionWordDecidesTheNameLengths) {
    struct Case {
        int16_t version;
        int wallBytes;
        bool accepted;
        int newLength;
    };
    // The pairs sit on both sides of each limit: 14502 is refused and 14503 accepted, 14525 still
    // has 5-byte wall names and 14526 has 11-byte ones.
    for (const Case c : {Case{14502, 11, false, 0}, Case{14503, 5, true, 0}, Case{14525, 5, true, 0},
                         Case{14526, 11, true, 1}, Case{14602, 11, true, 1}}) {
        SCOPED_TRACE(c.version);
        boxes.Clear();
        WriteBytes(path, HandMadeFile(c.version, c.wallBytes));
        int newLength = -1;
        EXPECT_EQ(ReadViewFile(path, newLength), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(boxes.LastText(), QStringLiteral("このデータ形式は互換性がありません"));
            continue;
        }
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(newLength, c.newLength);
        EXPECT_EQ(WallName, QStringList{QStringLiteral("W18")});
        EXPECT_EQ(GlobalOpt.back(), 38); // the last of the words written 0, 1, 2, ...
        EXPECT_EQ(nBaseBeamDepth, 650);
    }
}

TEST_F(ViewFileTest, DamagedFilesAreRefusedWithTheReadMessage) {
    const QByteArray good = HandMadeFile(14602, 11);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The spans start at byte 22: X 0 and 6000, Y 0 and 7000, the floor 0.
    auto withSingle = [&good](int at, float v) {
        QByteArray b = good;
        // Four bytes replace four, so the length and every other field stay as in the good file.
        b.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&v), 4));
        return b;
    };
    auto withInt32 = [&good](int at, int32_t v) {
        QByteArray b = good;
        b.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&v), 4));
        return b;
    };
    // Proves the offset before it is used: 22 + 5 singles x 4 = 42, then 5 names x 5 bytes = 67.
    // If a field is added to HandMadeFile ahead of the depth, this fails first.
    ASSERT_EQ(withInt32(67, 650), good); // the depth KV6 wrote
    for (const Case& c : {Case{"empty", QByteArray()}, Case{"cut short", good.left(good.size() - 10)},
                          Case{"too many axes", HandMadeFile(14602, 11, 10, 10, 60)},
                          Case{"huge capacity", HandMadeFile(14602, 11, 1000000, 10)},
                          Case{"NaN span", withSingle(26, std::numeric_limits<float>::quiet_NaN())},
                          Case{"1e30 span", withSingle(26, 1e30f)},
                          Case{"infinite storey", withSingle(38, std::numeric_limits<float>::infinity())},
                          // The girder depth below the lowest level (at byte 67): a picture
                          // of millions of pixels, or a sum that overflows in the print.
                          Case{"depth 30000000", withInt32(67, 30000000)},
                          Case{"depth 2147483647", withInt32(67, std::numeric_limits<int32_t>::max())},
                          Case{"depth -1", withInt32(67, -1)}}) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        WriteBytes(path, c.bytes);
        int newLength = 0;
        EXPECT_FALSE(ReadViewFile(path, newLength));
        EXPECT_EQ(boxes.LastText(), kReadError);
        // Even the file announcing 1000000 girders must not have raised the capacity past the
        // limit before it was refused.
        EXPECT_LE(nMaxBeam, kMaxMemberCapacity);
    }
    // The deepest a building can be is still read.
    WriteBytes(path, withInt32(67, 100000));
    int newLength = 0;
    EXPECT_TRUE(ReadViewFile(path, newLength));
    EXPECT_EQ(nBaseBeamDepth, 100000);
    // A missing file is the platform's input/output error.
    EXPECT_THROW((void)ReadViewFile(path + "_none", newLength), kv::EInOutError);
}

TEST_F(ViewFileTest, CapacitiesGrowButNeverShrink) {
    WriteBytes(path, HandMadeFile(14602, 11, 10, 20));
    int newLength = 0;
    ASSERT_TRUE(ReadViewFile(path, newLength));
    // The file asks for 10 and 20, below the default of 300, so both capacities stay.
    EXPECT_EQ(nMaxBeam, 300);
    EXPECT_EQ(nMaxCol, 300);
    WriteBytes(path, HandMadeFile(14602, 11, 420, 350));
    ASSERT_TRUE(ReadViewFile(path, newLength));
    EXPECT_EQ(nMaxBeam, 420);
    EXPECT_EQ(nMaxCol, 350);
    // One row more than the capacity, so that index 420 itself is valid.
    EXPECT_EQ(BeamInfo.size(), 421u);
    EXPECT_EQ(WorkCol.size(), 351u);
    // New rows start from the reset state like the old ones.
    EXPECT_EQ(BeamInfo[400][kBeamSection], -1);
}

TEST_F(ViewFileTest, SettingsComeFromKV6sKeysWithDefaults) {
    TViewSettings s;
    // A value that is not the default, so the 9 below can only come from LoadSettings.
    s.nFontSize = 1;
    // Values left under this key would hide the defaults, so it is removed first, and again at the
    // end for later tests.
    kv::DeleteRegKey(QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6"));
    LoadSettings(s);
    EXPECT_EQ(s.nFontSize, 9);
    EXPECT_FLOAT_EQ(s.PrnScale1, 5.0f);
    EXPECT_TRUE(s.bReverse);
    EXPECT_TRUE(s.bPagePrint);
    EXPECT_EQ(nMaxCol, 300);

    kv::WriteRegInt(kStartupKey, QStringLiteral("MaxCol"), 450);
    kv::WriteRegInt(kStartupKey, QStringLiteral("MaxBeam"), -5);
    kv::WriteRegInt(kPrinterKey, QStringLiteral("Scale1"), 80);
    kv::WriteRegInt(kPrinterKey, QStringLiteral("Reverse"), 0);
    kv::WriteRegInt(kPrinterKey, QStringLiteral("PlanOrder"), 2);
    kv::WriteRegInt(kPrinterKey, QStringLiteral("BoldLine"), 4);
    LoadSettings(s);
    EXPECT_EQ(nMaxCol, 450);
    EXPECT_EQ(nMaxBeam, 300); // a damaged capacity falls back to the default
    // The scale is stored in tenths: 80 in the registry becomes 8.0.
    EXPECT_FLOAT_EQ(s.PrnScale1, 8.0f);
    EXPECT_FALSE(s.bReverse);
    // The stored value was 2, so a flag is true for more than just 1.
    EXPECT_TRUE(s.bPlanOrder);
    EXPECT_EQ(s.nBoldLine, 4);
    kv::DeleteRegKey(QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6"));
}

TEST_F(ViewFileTest, ClosingDeletesOnlyTheViewersOwnFiles) {
    const QStringList files{FloorFileName(0), FloorFileName(1), WorkFileName(1), WorkFileName(62)};
    for (const QString& f : files) WriteBytes(f, "x");
    // The call with true has to come first, while the files still exist to be kept; the same files
    // then go with false.
    DeleteWorkFiles(true);
    for (const QString& f : files) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    DeleteWorkFiles(false);
    for (const QString& f : files) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
}

} // namespace
