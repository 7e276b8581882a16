// The check messages: the list's limit and merging, the texts with their
// class prefix and location, and the class and help group table.
#include "walltype/core/CheckMessages.h"

#include "support/WallFixture.h"

#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

// The row is 1-based, as in MsgList. The text starts empty, so a row with an unknown code gives an
// empty string here.
QString TextOf(int row) {
    QString t;
    CheckMessageText(row, t);
    return t;
}

TEST(WallCheckMessages, HundredthCallGives999AndTheNextNothing) {
    TWallBuilding b;
    // The calls are identical, so they make 99 rows only while merging is off.
    for (int k = 0; k < 99; ++k) AddCheckMessage(111, 0, 1, 0, 1);
    EXPECT_EQ(nMsg, 99);
    // The hundredth call loses its own code: row 100 holds 999 instead of 112.
    AddCheckMessage(112, -1, -1, 0, -1);
    EXPECT_EQ(nMsg, 100);
    EXPECT_EQ(MsgList[100][0], 999);
    // The whole table is copied because an unchanged nMsg alone would not show a row being
    // overwritten.
    const auto before = MsgList;
    AddCheckMessage(113, -1, -1, 0, -1);
    EXPECT_EQ(nMsg, 100);
    EXPECT_EQ(MsgList, before);
    EXPECT_EQ(TextOf(100), QStringLiteral("[注意] エラーの数が100を超えました。エラー検出を中止します。"));
}

TEST(WallCheckMessages, MergingCountsRepeats) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1"});
    bMergeMsg = true;
    AddCheckMessage(116, 0, 0, 0, 1);
    // The location differs from the first call, yet the rows merge, so the code alone decides.
    AddCheckMessage(116, 1, 1, 0, 0);
    EXPECT_EQ(nMsg, 1);
    // A merged row keeps 1000 plus its count in item 1: 1002 is printed as 計2件, and a third call
    // makes it 1003.
    EXPECT_EQ(MsgList[1][1], 1002);
    EXPECT_TRUE(TextOf(1).endsWith(QStringLiteral(" ( 計2件 )"))) << TextOf(1).toStdString();
    AddCheckMessage(116, 0, 0, 0, 1);
    EXPECT_EQ(MsgList[1][1], 1003);
    bMergeMsg = false;
    // With merging off, the same code adds rows 2 and 3 although row 1 already holds it.
    AddCheckMessage(116, 0, 0, 0, 1);
    AddCheckMessage(116, 0, 0, 0, 1);
    EXPECT_EQ(nMsg, 3);
}

TEST(WallCheckMessages, TextsCarryClassAndLocation) {
    TWallBuilding b;
    b.Axes({1000, 1000, 1000, 1000}, {1000, 1000}).Floors({"1", "2", "3"});
    b.AxisName(0, 3, QStringLiteral("XA")).AxisName(1, 2, QStringLiteral("YC"));
    b.Floors({"1F", "2F", "RF"});
    // Direction 1 with axis 3 gives XA, floor 2 gives RF, and the negative last argument prints as
    // number 15.
    AddCheckMessage(111, 1, 3, 2, -15);
    EXPECT_EQ(TextOf(1),
              QStringLiteral("[致命的エラー] 壁の上部に梁がありません。 ( XAフレーム / RF階 / 識別番号15 )"));
    // With -1 in every place the bracketed location is left out entirely.
    AddCheckMessage(103, -1, -1, -1, -1);
    EXPECT_EQ(TextOf(2), QStringLiteral("[致命的エラー] 梁リストが定義されていません。"));
    AddCheckMessage(118, -1, -1, 1, -1);
    EXPECT_EQ(
        TextOf(3),
        QStringLiteral("[適用範囲外] 強度が18(N/mm2)を下回るコンクリートが使用されています。 ( 2F階 )"));
    // A frame index: nY = 2, so index 6 is X axis 3 (direction 1).
    AddCheckMessage(116, 2, 6, 0, 2);
    // Frames 0 to 2 are the Y axes, so 6 - (2 + 1) = 3. The row stores the converted pair, and the
    // last argument 2, not negative, names the crossing axis YC.
    EXPECT_EQ(MsgList[4][1], 1);
    EXPECT_EQ(MsgList[4][2], 3);
    EXPECT_EQ(TextOf(4),
              QStringLiteral("[警告] 梁の端部に接続する有効な耐力壁がないため荷重を直交梁に伝達します。 ( "
                             "XAフレーム / 1F階 / YC軸 )"));
    AddCheckMessage(231, -1, -1, -1, -1);
    EXPECT_TRUE(TextOf(5).startsWith(QStringLiteral("[注意] ")));
    AddCheckMessage(521, -1, -1, -1, -1);
    EXPECT_TRUE(TextOf(6).startsWith(QStringLiteral("[適用範囲外] ")));
    // An unknown code leaves the text unchanged.
    AddCheckMessage(777, -1, -1, -1, -1);
    QString keep = QStringLiteral("keep");
    // Row 7 is the 777 message, the seventh added in this test.
    CheckMessageText(7, keep);
    EXPECT_EQ(keep, QStringLiteral("keep"));
}

TEST(WallCheckMessages, ClassAndGroupTable) {
    struct Case {
        int code;
        int cls;
        int group;
    };
    // 274, the span-list message, is this program's own: no help topic.
    for (const Case c :
         {Case{118, 1, 117}, Case{103, 3, 103}, Case{207, 0, 0}, Case{253, 255, 231}, Case{545, 2, 521},
          Case{401, 1, 0}, Case{999, 255, 999}, Case{12345, 0, 0}, Case{274, 1, 0}}) {
        EXPECT_EQ(CheckMessageClass(c.code), c.cls) << c.code;
        EXPECT_EQ(CheckMessageGroup(c.code), c.group) << c.code;
    }
}

} // namespace
