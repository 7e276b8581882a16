// The input echo of KVW2: the file of the box building (tags, order, code
// page 932, line ends), the 96-byte pieces that never split a character,
// the value texts and the line count.
#include "walltype/core/TheEcho.h"

#include "platform/Text.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class WallEchoTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVEECHO"));
        strEchoFile = strWorkBase + QStringLiteral("_1.txt");
        GlobalOpt.fill(0);
        MatOpt.fill(0);
        SnowOpt.fill(0);
        BetaOpt.fill(0);
    }
    // The echo of the building as it stands, split at CR LF.
    QList<QByteArray> Echo() {
        TTheEcho echo;
        echo.MakeEchoPrint();
        QFile f(strEchoFile);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast();
        for (QByteArray& l : lines) {
            EXPECT_TRUE(l.endsWith('\r'));
            l.chop(1);
        }
        return lines;
    }
    static int IndexOf(const QList<QByteArray>& lines, const QByteArray& line, int from = 0) {
        return static_cast<int>(lines.indexOf(line, from));
    }
};

TEST(WallEchoRecord, PiecesOfAtMost96BytesNeverSplitACharacter) {
    const QByteArray kanji = kv::ToAnsi(QStringLiteral("壁"));
    ASSERT_EQ(kanji.size(), 2);
    const struct {
        QByteArray text;
        std::vector<int> sizes;
    } cases[] = {
        {QByteArray(95, 'a'), {95}},
        {QByteArray(96, 'a'), {96}},
        {QByteArray(97, 'a'), {96, 1}},
        {QByteArray(192, 'a'), {96, 96}},
        {QByteArray(200, 'a'), {96, 96, 8}},
        // Byte 96 would be the lead byte of the kanji: the piece ends before it.
        {QByteArray(95, 'a') + kanji, {95, 2}},
        // The kanji ends on byte 96: it stays whole in the first piece.
        {QByteArray(94, 'a') + kanji + "b", {96, 1}},
    };
    for (const auto& c : cases) {
        const QList<QByteArray> lines = SplitEchoRecord(c.text);
        std::vector<int> sizes;
        for (const QByteArray& l : lines) sizes.push_back(static_cast<int>(l.size()));
        EXPECT_EQ(sizes, c.sizes) << c.text.size();
        EXPECT_EQ(lines.join(), c.text);
    }
}

TEST(WallEchoRecord, ValueTexts) {
    EXPECT_EQ(kv::EchoReal(static_cast<double>(0.15f)), QStringLiteral("0.150000005960464"));
    EXPECT_EQ(kv::EchoReal(static_cast<double>(2800.0f)), QStringLiteral("2800"));
    EXPECT_EQ(kv::BarCountText(402), QStringLiteral("4/2"));
    EXPECT_EQ(kv::BarCountText(400), QStringLiteral("4"));
}

TEST_F(WallEchoTest, BoxBuildingFile) {
    kvw2test::BoxBuilding();
    KaiLevel = {600, 600, 600};
    SlabList[0].Room = QStringLiteral("住戸");
    nSlabList = 0;
    MatOpt[kMatCover] = 15;
    // Floor 1: one beam section with packed bar counts, one free beam slot.
    LoadFloor(1, 1);
    BeamList[0][9] = 402;
    BeamList[0][10] = 400;
    BeamList[0][15] = 2200;
    BeamInfo[static_cast<std::size_t>(nBeamInfo + 1)][kBeamMark] = -1;
    ++nBeamInfo;
    const int freeSlot = nBeamInfo;
    WriteFloorFile(1);
    LoadFloor(0, 1);

    const QList<QByteArray> lines = Echo();
    EXPECT_EQ(nEchoLine, lines.size());
    ASSERT_GE(lines.size(), 20);
    // The head of the file, line by line.
    const QList<QByteArray> head{"<Kelvane_W>",  "<Building>",
                                 "1,1,2;",       "X1,X2;",
                                 "Y1,Y2;",       "1F,2F,RF;",
                                 "6000;",        "4000;",
                                 "2800,2800;",   "1,1;",
                                 "600,600,600;", "</Building>",
                                 "<Load>",       "0,0,0,0,0,0,1,1,0.2,0.2,0,;"};
    EXPECT_EQ(lines.mid(0, head.size()), head);
    EXPECT_EQ(lines[IndexOf(lines, "<Material>") + 1], "0,0,0,1,1,1,1,1,1,1,1,1.5,50,,;");
    // Every tag in its order, the floors in theirs.
    QList<QByteArray> tags;
    for (const QByteArray& l : lines)
        if (l.startsWith('<')) tags << l;
    const int story1 = IndexOf(tags, "<Story Order=\"1\">");
    const int story2 = IndexOf(tags, "<Story Order=\"2\">");
    const int story3 = IndexOf(tags, "<Story Order=\"3\">");
    ASSERT_GT(story1, 0);
    EXPECT_LT(story1, story2);
    EXPECT_LT(story2, story3);
    EXPECT_EQ(tags.mid(0, story1),
              (QList<QByteArray>{
                  "<Kelvane_W>",    "<Building>",
                  "</Building>",    "<Load>",
                  "</Load>",        "<Material>",
                  "</Material>",    "<Design>",
                  "</Design>",      "<SlabList Count=\"1\">",
                  "</SlabList>",    "<SlabName Count=\"" + QByteArray::number(SlabName.size()) + "\">",
                  "</SlabName>",    "<SubBeamList Count=\"" + QByteArray::number(nSubBeamList + 1) + "\">",
                  "</SubBeamList>", "<SubBeamName Count=\"" + QByteArray::number(SubBeamName.size()) + "\">",
                  "</SubBeamName>", "<WallList1 Count=\"" + QByteArray::number(nWallList1) + "\">",
                  "</WallList1>",   "<WallList2 Count=\"" + QByteArray::number(nWallList2) + "\">",
                  "</WallList2>"}));
    const QList<QByteArray> floorTags = tags.mid(story2 + 1, 8);
    EXPECT_EQ(floorTags[0], "<Basic>");
    EXPECT_EQ(floorTags[1], "</Basic>");
    EXPECT_TRUE(floorTags[2].startsWith("<BeamList Count="));
    EXPECT_EQ(floorTags[3], "</BeamList>");
    EXPECT_TRUE(floorTags[4].startsWith("<BeamName Count="));
    EXPECT_EQ(floorTags[5], "</BeamName>");
    EXPECT_TRUE(floorTags[6].startsWith("<MemberLoad Count="));
    EXPECT_EQ(floorTags[7], "</MemberLoad>");
    EXPECT_EQ(tags.count("</BeamInformaion>"), 3);
    EXPECT_EQ(tags.last(), "</Kelvane_W>");
    // Code page 932: the room name's bytes as they are in that code page.
    EXPECT_TRUE(lines[IndexOf(lines, "<SlabList Count=\"1\">") + 1].startsWith(
        "0," + kv::ToAnsi(QStringLiteral("住戸")) + ","));

    // Floor 1's beam section and its free beam slot.
    const int list = IndexOf(lines, "<Story Order=\"2\">");
    const int beams = IndexOf(lines, "<BeamList Count=\"1\">", list);
    ASSERT_GT(beams, list);
    EXPECT_TRUE(lines[beams + 1].startsWith("0,180,600,"));
    EXPECT_TRUE(lines[beams + 1].contains(",4/2,4,"));
    EXPECT_TRUE(lines[beams + 1].contains(",2,200,"));
    EXPECT_GE(IndexOf(lines, QByteArray::number(freeSlot) + ",-1;", list), 0);
}

TEST_F(WallEchoTest, LongRecordsAreCountedByTheirLines) {
    kvw2test::BoxBuilding();
    // "0,a" and then kanji: byte 96 of the record would be a lead byte.
    SlabList[0].Room = QStringLiteral("a") + QString(60, QChar(0x58C1));
    nSlabList = 0;
    const QList<QByteArray> lines = Echo();
    EXPECT_EQ(nEchoLine, lines.size());
    const int at = IndexOf(lines, "<SlabList Count=\"1\">");
    const int end = IndexOf(lines, "</SlabList>", at);
    ASSERT_GE(end - at - 1, 2);
    EXPECT_EQ(lines[at + 1].size(), 95);
    QByteArray whole;
    for (int k = at + 1; k < end; ++k) {
        EXPECT_LE(lines[k].size(), 96);
        whole += lines[k];
    }
    EXPECT_TRUE(
        kv::FromAnsi(whole).startsWith(QStringLiteral("0,") + SlabList[0].Room + QStringLiteral(",")));
    EXPECT_EQ(kv::FromAnsi(lines[at + 1]), QStringLiteral("0,a") + QString(46, QChar(0x58C1)));
}

} // namespace
