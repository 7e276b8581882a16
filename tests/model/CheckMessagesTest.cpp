/*
 * Exercises the check message list end to end: reports go in through AddCheckMessage, are held in
 * the shared globals MsgList and nMsg, and come back as text through CheckMessageText. Rows count
 * from 1 and the list ends at row 100, which is kept for the overflow note. The fixture tests
 * depend on small named axes and floors, because the location suffix is built from those names.
 * The later plain tests compare the code tables (wording, class and help group) with lists written
 * out by hand here, so a changed table entry needs the matching change in those lists.
 */
#include "model/CheckMessages.h"

#include "model/Globals.h"
#include "model/ResetModel.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace kv6;

namespace {

// Parses a code list such as "101-105, 204, 1150-1153".
std::set<int> Codes(const std::string& list) {
    std::set<int> out;
    std::stringstream ss(list);
    std::string item;
    // Items keep the blank after the comma; std::stoi skips leading white space, so " 204" parses
    // as 204.
    while (std::getline(ss, item, ',')) {
        // The first dash is taken as the range sign, so negative codes cannot be written in a
        // list: "-5" would leave an empty first part and std::stoi would throw.
        const auto dash = item.find('-');
        const int from = std::stoi(item.substr(0, dash));
        // Without a dash the range is the single code. For "1150-1153" the loop below inserts
        // 1150, 1151, 1152 and 1153, both ends included.
        const int to = dash == std::string::npos ? from : std::stoi(item.substr(dash + 1));
        for (int c = from; c <= to; ++c) out.insert(c);
    }
    return out;
}

QString Text(int row) {
    // Starts empty, so a row for which CheckMessageText writes nothing comes back as an empty
    // string.
    QString t;
    CheckMessageText(row, t);
    return t;
}

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class CheckMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: it also empties the message list and clears the merge flag, and the
        // names set below have to outlast it.
        ResetModel(0);
        // Three X axes, three Y axes and three floors named 1..3.
        JikuKaiNum[0] = 2;
        // These are highest indexes, not counts: 2 means the indexes 0, 1 and 2 are in use.
        JikuKaiNum[1] = 2;
        JikuKaiNum[2] = 2;
        for (int i = 0; i <= 2; ++i) {
            JikuKaiName[i] = QStringLiteral("X%1").arg(i + 1);
            // One array holds the three name lists in blocks of 51: X axes from 0, Y axes from 51,
            // floors from 102.
            JikuKaiName[51 + i] = QStringLiteral("Y%1").arg(i + 1);
            JikuKaiName[102 + i] = QString::number(i + 1);
        }
        // Merging is off unless a test turns it on; with it on, repeated codes would share a row
        // instead of filling the list.
        bMergeMsg = false;
        nMsg = 0;
    }
};

TEST_F(CheckMessagesTest, ResetEmptiesTheList) {
    bMergeMsg = true;
    // Puts something in the list first, so that the reset has an entry and a set flag to clear.
    AddCheckMessage(521, 0, 0, 0, 0);
    ResetModel(0);
    EXPECT_EQ(nMsg, 0);
    EXPECT_FALSE(bMergeMsg);
    for (const MsgEntry& e : MsgList) {
        EXPECT_EQ(e.Code, -1);
        EXPECT_EQ(e.Dir, -1);
        EXPECT_EQ(e.Frame, -1);
        EXPECT_EQ(e.Floor, -1);
        EXPECT_EQ(e.Axis, -1);
    }
}

TEST_F(CheckMessagesTest, StoresEntryFields) {
    AddCheckMessage(521, 0, 0, 1, 2);
    ASSERT_EQ(nMsg, 1);
    EXPECT_EQ(MsgList[1].Code, 521);
    EXPECT_EQ(MsgList[1].Dir, 0);
    EXPECT_EQ(MsgList[1].Frame, 0);
    EXPECT_EQ(MsgList[1].Floor, 1);
    EXPECT_EQ(MsgList[1].Axis, 2);
    // Direction 0 means a frame named after a Y axis and crossed by X axes, so frame 0 is Y1 and
    // axis 2 is X3. All indexes count from 0, hence floor 1 is the second floor.
    EXPECT_EQ(Text(1), U("[適用範囲外] RC梁の曲げ耐力が不足しています。 ( Y1フレーム / 2階 / X3軸 )"));
}

TEST_F(CheckMessagesTest, MergingCountsRepeatsInFirstEntry) {
    bMergeMsg = true;
    AddCheckMessage(521, 0, 0, 1, 2);
    AddCheckMessage(521, 1, 1, 0, 0);
    AddCheckMessage(521, -1, -1, 2, -1);
    ASSERT_EQ(nMsg, 1);
    // A merged entry reuses Dir as a counter, 1000 plus the number of reports: three reports give
    // 1003, shown as a count of 3 in place of the location.
    EXPECT_EQ(MsgList[1].Dir, 1003);
    // The location of the first report is kept but no longer shown.
    EXPECT_EQ(MsgList[1].Frame, 0);
    EXPECT_EQ(MsgList[1].Floor, 1);
    EXPECT_EQ(MsgList[1].Axis, 2);
    EXPECT_EQ(Text(1), U("[適用範囲外] RC梁の曲げ耐力が不足しています。 ( 計3件 )"));
}

TEST_F(CheckMessagesTest, MergingMatchesAcrossOtherCodes) {
    bMergeMsg = true;
    AddCheckMessage(521, 0, 0, 0, 0);
    AddCheckMessage(522, 0, 1, 1, 1);
    // The same code returns after a different one, so the search for an entry to merge with has to
    // cover the whole list and not just the last row.
    AddCheckMessage(521, 0, 2, 2, 2);
    ASSERT_EQ(nMsg, 2);
    EXPECT_EQ(MsgList[1].Dir, 1002);
    EXPECT_TRUE(Text(1).endsWith(U(" ( 計2件 )")));
    EXPECT_EQ(Text(2), U("[適用範囲外] RC梁のせん断耐力が不足しています。 ( Y2フレーム / 2階 / X2軸 )"));
}

TEST_F(CheckMessagesTest, WithoutMergingEveryReportIsItsOwnEntry) {
    AddCheckMessage(521, 0, 0, 1, 2);
    AddCheckMessage(521, 1, 1, 0, 0);
    AddCheckMessage(521, -1, -1, 2, -1);
    ASSERT_EQ(nMsg, 3);
    const QString base = U("[適用範囲外] RC梁の曲げ耐力が不足しています。");
    EXPECT_EQ(Text(1), base + U(" ( Y1フレーム / 2階 / X3軸 )"));
    // Direction 1 swaps the roles: the frame is named after an X axis (1 is X2) and the crossing
    // axis after a Y axis (0 is Y1).
    EXPECT_EQ(Text(2), base + U(" ( X2フレーム / 1階 / Y1軸 )"));
    EXPECT_EQ(Text(3), base + U(" ( 3階 )"));
}

TEST_F(CheckMessagesTest, HundredthEntryIsOverflowAndFurtherCallsAddNothing) {
    // Repeating one code fills 99 rows only because merging is off.
    for (int i = 0; i < 99; ++i) AddCheckMessage(201, -1, -1, -1, -1);
    ASSERT_EQ(nMsg, 99);
    // Location fields of entry 100 are not written by the overflow.
    MsgList[100].Dir = 0;
    MsgList[100].Frame = 1;
    MsgList[100].Floor = 1;
    MsgList[100].Axis = 1;
    AddCheckMessage(521, 0, 0, 0, 0);
    ASSERT_EQ(nMsg, 100);
    EXPECT_EQ(MsgList[100].Code, 999);
    EXPECT_EQ(MsgList[100].Dir, 0);
    EXPECT_EQ(MsgList[100].Frame, 1);
    EXPECT_EQ(MsgList[100].Floor, 1);
    EXPECT_EQ(MsgList[100].Axis, 1);
    // No suffix although every location field is set.
    EXPECT_EQ(Text(100), U("[注意] エラーの数が100を超えました。エラー検出を中止します。"));

    // The list is already full, so this report is dropped and neither the overflow note nor the
    // row before it changes.
    AddCheckMessage(522, 0, 0, 0, 0);
    EXPECT_EQ(nMsg, 100);
    EXPECT_EQ(MsgList[100].Code, 999);
    EXPECT_EQ(MsgList[99].Code, 201);
}

TEST_F(CheckMessagesTest, MergingStopsOnceTheListIsFull) {
    bMergeMsg = true;
    // 99 different codes, then a 100th different one overflows.
    const auto texts = CheckMessageTexts();
    // The table holds each code once, in ascending order, so its first 99 entries cannot merge
    // with one another.
    for (int i = 0; i < 99; ++i) AddCheckMessage(texts[i].Code, -1, -1, -1, -1);
    ASSERT_EQ(nMsg, 99);
    // With 99 entries a repeated code is still merged, not overflowed.
    AddCheckMessage(texts[0].Code, -1, -1, -1, -1);
    EXPECT_EQ(nMsg, 99);
    EXPECT_EQ(MsgList[1].Dir, 1002);

    // Index 99 is the 100th code, not yet in the list. It needs a new row, and the only row left
    // takes the overflow note instead of the code.
    AddCheckMessage(texts[99].Code, -1, -1, -1, -1);
    ASSERT_EQ(nMsg, 100);
    EXPECT_EQ(MsgList[100].Code, 999);
    // This code is in row 1, yet its count stays at 1002: once the list is full, the call ends
    // before any merging.
    AddCheckMessage(texts[0].Code, -1, -1, -1, -1);
    EXPECT_EQ(nMsg, 100);
    EXPECT_EQ(MsgList[1].Dir, 1002);
}

TEST_F(CheckMessagesTest, MergedCountStopsAtFieldMaximum) {
    bMergeMsg = true;
    AddCheckMessage(521, -1, -1, -1, -1);
    // 32767 is the largest value of a signed 16-bit field. The count has to stay there, since one
    // more would wrap to a negative Dir; the text then shows 32767 - 1000 = 31767.
    MsgList[1].Dir = 32767;
    AddCheckMessage(521, -1, -1, -1, -1);
    EXPECT_EQ(MsgList[1].Dir, 32767);
    EXPECT_EQ(Text(1), U("[適用範囲外] RC梁の曲げ耐力が不足しています。 ( 計31767件 )"));
}

TEST_F(CheckMessagesTest, RunningFrameIndexIsSplitByHighestYAxis) {
    struct Case {
        int dir, frame, wantDir, wantFrame;
    };
    // With highest Y axis index 2, running indexes 0 to 2 are direction 0 and those from 3 on are
    // direction 1, less 3: frame 4 becomes direction 1, frame 1. The split applies to directions 2
    // and 7 here, while 0, 1 and -1 are stored as given, even with a frame such as 4 beyond the
    // axes.
    const Case cases[] = {
        {2, 0, 0, 0}, {2, 2, 0, 2}, {2, 3, 1, 0},   {2, 5, 1, 2},     {7, 4, 1, 1},
        {0, 4, 0, 4}, {1, 2, 1, 2}, {-1, 3, -1, 3}, {-1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // Rewinds the list so that each case lands in row 1.
        nMsg = 0;
        AddCheckMessage(201, c.dir, c.frame, 0, 0);
        EXPECT_EQ(MsgList[1].Dir, c.wantDir) << c.dir << "," << c.frame;
        EXPECT_EQ(MsgList[1].Frame, c.wantFrame) << c.dir << "," << c.frame;
    }
    // The last case left nMsg at 1, so this goes to row 2. Frame 3 splits into direction 1, frame
    // 0, which reads as X1 crossed by Y3.
    AddCheckMessage(201, 2, 3, 1, 2);
    EXPECT_EQ(Text(2),
              U("[警告] 最上階の梁の上に壁があります。壁の存在を無視します。 ( X1フレーム / 2階 / Y3軸 )"));
}

TEST_F(CheckMessagesTest, SplitFrameIndexUsesCurrentAxes) {
    JikuKaiNum[1] = 50;
    // Neither -9 is a possible result, so an output left unwritten would show.
    int dir = -9, axis = -9;
    SplitFrameIndex(50, dir, axis);
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(axis, 50);
    // The Y axes take indexes 0 to 50, so 101 - 51 = 50 in direction 1.
    SplitFrameIndex(101, dir, axis);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(axis, 50);
}

TEST_F(CheckMessagesTest, ValuesAreStoredAsSixteenBits) {
    // Only the low 16 bits are kept, read as signed: 65537 becomes 1, 65535 becomes -1 and -65534
    // becomes 2.
    AddCheckMessage(521, 0, 65536 + 1, 65536 - 1, -65536 + 2);
    EXPECT_EQ(MsgList[1].Frame, 1);
    EXPECT_EQ(MsgList[1].Floor, -1);
    EXPECT_EQ(MsgList[1].Axis, 2);
}

TEST_F(CheckMessagesTest, ClassPrefixes) {
    struct Case {
        int code;
        const char* text;
    };
    // One code for each class, with both out-of-scope classes sharing a prefix: class 3 (101), 1
    // (210), 2 (410), 0 (201) and -1 (231, 998).
    const Case cases[] = {
        {101, "[致命的エラー] 最上階に柱があります。"},
        {210, "[適用範囲外] RC壁の左または右の柱が鉄骨造です。"},
        {410, "[適用範囲外] X方向の計算ルートが規定を満足しません。"},
        {201, "[警告] 最上階の梁の上に壁があります。壁の存在を無視します。"},
        {231, "[注意] 地震時の層せん断力または層せん断力係数が直接入力されています。"},
        {998, "[注意] 「同じ種類のエラーメッセージはまとめて出力する」と指定されています。"},
    };
    for (const Case& c : cases) AddCheckMessage(c.code, -1, -1, -1, -1);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) EXPECT_EQ(Text(i + 1), U(cases[i].text));
}

TEST_F(CheckMessagesTest, LocationSuffixNeedsAllFieldsOrTheFloorAlone) {
    struct Case {
        int dir, frame, floor, axis;
        const char* suffix;
    };
    // A suffix appears for a complete location or for a floor with the other three at -1.
    // In-between cases, such as a floor with an axis but no frame, get none rather than a partial
    // one.
    const Case cases[] = {
        {0, 0, 1, 2, " ( Y1フレーム / 2階 / X3軸 )"},
        {1, 2, 0, 1, " ( X3フレーム / 1階 / Y2軸 )"},
        {-1, -1, 2, -1, " ( 3階 )"},
        {-1, -1, 1, 2, ""},
        {0, 1, -1, 2, ""},
        {0, 1, 1, -1, ""},
        {-1, 1, 1, -1, ""},
        {-1, -1, -1, -1, ""},
    };
    const QString base = U("[警告] 最上階の梁の上に壁があります。壁の存在を無視します。");
    for (const Case& c : cases) {
        nMsg = 0;
        AddCheckMessage(201, c.dir, c.frame, c.floor, c.axis);
        EXPECT_EQ(Text(1), base + U(c.suffix)) << c.dir << "," << c.frame << "," << c.floor << "," << c.axis;
    }
}

TEST_F(CheckMessagesTest, ListNotesNeverGetASuffix) {
    for (int code : {998, 999}) {
        nMsg = 1;
        // Row 0 is not used for messages, so it still has the reset values and serves as a blank
        // entry.
        MsgList[1] = MsgList[0];
        MsgList[1].Code = static_cast<int16_t>(code);
        // 0 would normally give a location and 1005 a merged count of 5; for these two codes the
        // text must still end at the full stop.
        for (int dir : {0, 1005}) {
            MsgList[1].Dir = static_cast<int16_t>(dir);
            MsgList[1].Frame = 0;
            MsgList[1].Floor = 0;
            MsgList[1].Axis = 0;
            const QString t = Text(1);
            EXPECT_TRUE(t.endsWith(U("。"))) << code << " " << t.toStdString();
        }
    }
}

TEST_F(CheckMessagesTest, UnknownCodeOrRowLeavesTextAsPassed) {
    AddCheckMessage(106, 0, 0, 0, 0); // has a class but no text
    AddCheckMessage(0, -1, -1, -1, -1);
    // Rows 1 and 2 exist but their codes have no wording; 0, 3, -1 and 101 are outside the two
    // rows in use. In both situations the caller's string must stay untouched.
    for (int row : {1, 2, 0, 3, -1, 101}) {
        QString t = QStringLiteral("keep");
        CheckMessageText(row, t);
        EXPECT_EQ(t, QStringLiteral("keep")) << row;
    }
}

TEST_F(CheckMessagesTest, DamagedEntryDoesNotReadOutsideTheNames) {
    nMsg = 1;
    MsgList[1].Code = 201;
    MsgList[1].Dir = 1;
    // Frame, floor and axis are all far past the name lists. Each name then comes out empty while
    // the fixed words of the suffix remain.
    MsgList[1].Frame = 500;
    MsgList[1].Floor = 90;
    MsgList[1].Axis = 300;
    EXPECT_EQ(Text(1),
              U("[警告] 最上階の梁の上に壁があります。壁の存在を無視します。 ( フレーム / 階 / 軸 )"));
}

TEST(CheckMessageTextTable, HoldsTheWordedCodes) {
    const auto texts = CheckMessageTexts();
    ASSERT_EQ(texts.size(), 282u);
    std::set<int> codes;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            // Strictly ascending order also rules out duplicate codes.
            EXPECT_LT(texts[i - 1].Code, texts[i].Code);
        }
        EXPECT_NE(std::string(texts[i].Text), "");
        // Only the overflow note 999 has a second text part, Tail; for other entries it must be
        // null.
        EXPECT_EQ(texts[i].Tail != nullptr, texts[i].Code == 999) << texts[i].Code;
        codes.insert(texts[i].Code);
    }
    EXPECT_EQ(codes, Codes("101-105, 201-206, 208-222, 224-228, 230-234, 236-260, 270-273, 301-308, 310-317, "
                           "401-404, 406, 408-426, 428-430, 501-519, 521-531, 541-552, 561-572, 581-588, "
                           "591-594, 596-598, 601-624, 701-706, 711-719, 721-723, 731-735, 741-743, 751, "
                           "998-999, 1100-1105, 1107-1110, 1112-1145, 1150-1153, 1160-1163"));
}

TEST(CheckMessageTextTable, SpotChecks) {
    const std::map<int, const char*> expected = {
        {101, "最上階に柱があります。"},
        {248, "コシ･タレ･ソデ壁の剛性低下率が指定されています。"},
        {544, "RC柱の全鉄筋比が法令の値(0.8%)を下回ります。"},
        {598, "圧縮ブレースの細長比が法令の値(250)を超えています。"},
        {620, "露出柱脚の終局時の計算指定がありません ( 計算ルート1-2または2)。"},
        {624, "圧縮ブレースの細長比が法令の値(250)を超えています。"},
        {998, "「同じ種類のエラーメッセージはまとめて出力する」と指定されています。"},
        {999, "エラーの数が100を超えました。エラー検出を中止します。"},
        {1130, "部材ランクDのRC梁があります (X方向･正荷重時)。"},
        {1163, "柱の部材種別が直接入力されています。"},
    };
    for (const auto& [code, text] : expected) {
        QString t;
        ASSERT_TRUE(CheckMessageBaseText(code, t)) << code;
        EXPECT_EQ(t, U(text)) << code;
    }
    // Codes in gaps of the table or past its ends, including 106 and 1111, which have a class but
    // no wording. The lookup must return false and leave the string alone.
    for (int code : {0, 100, 106, 207, 405, 1111, 1164, 9999}) {
        QString t = QStringLiteral("keep");
        EXPECT_FALSE(CheckMessageBaseText(code, t)) << code;
        EXPECT_EQ(t, QStringLiteral("keep"));
    }
}

// Expected class of a code from the class lists.
int ExpectedClass(int code) {
    // Built once on the first call, as parsing the lists for each code would be wasteful. The
    // lists also name 106, 1111 and 405, which have a class but no text.
    static const std::vector<std::pair<int, std::set<int>>> lists = {
        {3, Codes("101-105, 204, 237, 260, 271, 272, 301-304, 306-308, 315, 316, 403, 404, 516, 517, 1100, "
                  "1103-1105, 1107-1110, 1112-1124, 106, 1111")},
        {1,
         Codes("210, 211, 214-216, 218-220, 228, 239, 242-244, 249, 406, 408, 409, 412, 413, 420, 424, 428, "
               "501, 502, 405")},
        {2,
         Codes("410, 411, 416, 417, 505-514, 521, 522, 527, 529, 530, 541, 542, 544, 545, 551, 552, 561-564, "
               "567, 568, 581-586, 592, 596-598, 601, 604-606, 613, 614, 1150-1153")},
        {-1, Codes("231, 234, 247, 248, 253-259, 425, 426, 751, 998, 999, 1126-1129, 1160-1163")},
    };
    for (const auto& [cls, set] : lists)
        if (set.count(code)) return cls;
    // A code in none of the lists is class 0, the plain warning, for example 201. Unknown codes
    // end up here too.
    return 0;
}

// Expected help group of a code that has a text.
int ExpectedGroup(int code) {
    // Worded codes without a help topic. They are tested before the fallback below, which would
    // otherwise return the code itself.
    static const std::set<int> none = Codes("409, 412, 420, 428, 601");
    // Each group is numbered by one of its own codes, though not necessarily the lowest: 237 and
    // 238 share group 238.
    static const std::vector<std::pair<int, std::set<int>>> shared = {
        {101, Codes("101, 102")},
        {103, Codes("103, 104")},
        {201, Codes("201-203")},
        {206, Codes("206, 221, 226")},
        {208, Codes("208-211")},
        {214, Codes("214, 218-220")},
        {216, Codes("216, 239-242")},
        {224, Codes("224, 225")},
        {231, Codes("231, 253, 256-259, 1126, 1128, 1129, 1160-1163")},
        {238, Codes("237, 238")},
        {243, Codes("243-245")},
        {247, Codes("247, 248")},
        {254, Codes("254, 255")},
        {301, Codes("301, 302, 304")},
        {307, Codes("307, 308")},
        {310, Codes("310, 311")},
        {312, Codes("312-314, 561, 562")},
        {315, Codes("315, 316")},
        {410, Codes("410, 411")},
        {414, Codes("414, 415")},
        {416, Codes("416-419")},
        {421, Codes("421-423")},
        {425, Codes("425, 426")},
        {429, Codes("429, 430")},
        {501, Codes("501, 502")},
        {503, Codes("503, 504")},
        {505, Codes("505-514")},
        {516, Codes("516, 1109")},
        {517, Codes("517, 1103")},
        {518, Codes("518, 519")},
        {521, Codes("521, 522, 530, 531, 541, 542, 551, 552, 567-570, 581, 582, 585-588, 592, 596, 597, 622, "
                    "623, 701, 702, 705, 706, 711, 712, 718, 719, 721, 722, 731-734, 741")},
        {523, Codes("523-526, 543-547, 549, 563, 583, 584, 591, 593, 594, 598, 604-609, 611-614, 624, 703, "
                    "713-717, 735, 742, 743")},
        {527, Codes("527, 564, 704")},
        {528, Codes("528, 550")},
        {529, Codes("529, 548")},
        {565, Codes("565, 566")},
        {602, Codes("602, 603")},
        {615, Codes("615, 616")},
        {617, Codes("617, 618")},
        {1101, Codes("1101, 1102, 1130-1145")},
        {1104, Codes("1104, 1105")},
        {1107, Codes("1107, 1108")},
        {1112, Codes("1112-1121")},
        {1150, Codes("1150-1153")},
    };
    if (none.count(code)) return 0;
    for (const auto& [group, set] : shared)
        if (set.count(code)) return group;
    // A code that shares no topic is its own group, for example 105.
    return code;
}

TEST(CheckMessageTables, ClassAndGroupOfEveryWordedCode) {
    for (const CheckMessageTextEntry& e : CheckMessageTexts()) {
        EXPECT_EQ(CheckMessageClass(e.Code), ExpectedClass(e.Code)) << e.Code;
        EXPECT_EQ(CheckMessageGroup(e.Code), ExpectedGroup(e.Code)) << e.Code;
    }
}

TEST(CheckMessageTables, CodesWithoutText) {
    EXPECT_EQ(CheckMessageClass(106), 3);
    EXPECT_EQ(CheckMessageClass(1111), 3);
    EXPECT_EQ(CheckMessageClass(405), 1);
    for (int code : {0, 106, 207, 405, 999 + 1, 1111, 1164, -1}) {
        EXPECT_EQ(CheckMessageGroup(code), 0) << code;
        // The three class-only codes were checked above; the rest must have neither class nor
        // group.
        if (code != 106 && code != 1111 && code != 405) {
            EXPECT_EQ(CheckMessageClass(code), 0) << code;
        }
    }
}

// The help pages cover the worded table only: the message of the program's
// own opens no page (the message list says it has no topic).
TEST(CheckMessageTables, SpanListMessageIsOutOfScopeWithoutATopic) {
    // 274 lies in the gap between 273 and 301 of the worded table, so CheckMessageTexts does not
    // list it, yet CheckMessageBaseText still has to supply its wording.
    ASSERT_EQ(kSpanOverflowCode, 274);
    QString t;
    ASSERT_TRUE(CheckMessageBaseText(kSpanOverflowCode, t));
    EXPECT_EQ(t, U("スパン数が1階あたりの上限（201）を超えています。超えたスパンの床荷重を無視します。"));
    EXPECT_EQ(CheckMessageClass(kSpanOverflowCode), CheckClassOutOfScopeModel);
    EXPECT_EQ(CheckMessageGroup(kSpanOverflowCode), 0);
}

TEST(CheckMessageTables, NotesAreNotCountedAsSerious) {
    int serious = 0;
    for (int code : {231, 998, 999, 1160, 201, 101, 210, 521}) {
        // Serious means a class above 0: here 101 (3), 210 (1) and 521 (2). Warnings are 0 and
        // notes -1, so neither adds to the count.
        if (CheckMessageClass(code) > 0) ++serious;
    }
    EXPECT_EQ(serious, 3);
}

TEST(CheckMessageTables, EveryListedCodeHasAText) {
    // Apart from the three class-only codes, every code in the class and
    // group lists is a worded code.
    std::set<int> worded;
    for (const auto& e : CheckMessageTexts()) worded.insert(e.Code);
    // Runs past 1163, the highest code in the class lists, so that each listed code is visited.
    for (int code = 0; code <= 1200; ++code) {
        if (code == 106 || code == 1111 || code == 405) continue;
        if (ExpectedClass(code) != 0) {
            EXPECT_TRUE(worded.count(code)) << code;
        }
    }
}

} // namespace
