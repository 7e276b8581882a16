// The shared helpers of the wall-type edition: number texts, the report
// header and its reasons, the floor-order check, wall bars and the
// scrambled copy.
#include "walltype/core/WallHelpers.h"

#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/CheckMessages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

// Each x goes through both functions. The ratio is rounded and capped at 9.99, the angle's
// denominator is cut: 0.999 gives "1.00" but "1/0*". The star follows the unrounded value, from 1
// up for the ratio and up to 250 for the angle, so 250.5 prints as 1/250 without one.
TEST(WallHelpers, RatioAngleAndRealTexts) {
    struct Case {
        float x;
        const char* ratio;
        const char* angle;
    };
    for (const Case c :
         {Case{1.0f, "1.00*", "1/1*"}, Case{0.999f, "1.00", "1/0*"}, Case{10.0f, "9.99*", "1/10*"},
          Case{0.0005f, "", "-"}, Case{250.0f, "9.99*", "1/250*"}, Case{250.5f, "9.99*", "1/250"},
          Case{0.05f, "0.05", "-"}, Case{9999.0f, "9.99*", "1/9999"},
          Case{22500.0f, "9.99*", "<1/9999"}}) {
        QString r, a;
        RatioToStr(r, c.x);
        AngleToStr(a, c.x);
        EXPECT_EQ(r, QString::fromUtf8(c.ratio)) << c.x;
        EXPECT_EQ(a, QString::fromUtf8(c.angle)) << c.x;
    }
    QString t;
    RatioToStr(t, -1.0f); // a check not made
    EXPECT_EQ(t, QStringLiteral("-"));
    // Preset so that the empty result proves RealToStr3 clears the text for a small value instead
    // of leaving it alone.
    t = QStringLiteral("x");
    RealToStr3(t, 0.05f);
    EXPECT_TRUE(t.isEmpty());
    RealToStr3(t, 1.23456f);
    EXPECT_EQ(t, QStringLiteral("1.235"));
}

TEST(WallHelpers, CutAnsiNeverSplitsADoubleByteCharacter) {
    QString out;
    CutAnsi(QStringLiteral("ab漢字"), 4, out); // 3 bytes: "ab" and half a character
    EXPECT_EQ(out, QStringLiteral("ab"));
}

TEST(WallHelpers, ProgramTitle) {
    QString title, c1, c2;
    GetProgramTitle(true, title, c1, c2);
    EXPECT_EQ(title, QStringLiteral("ケルヴェイン/W"));
    GetProgramTitle(false, title, c1, c2);
    EXPECT_EQ(title, QStringLiteral("Kelvane/W"));
    EXPECT_TRUE(c1.isEmpty() && c2.isEmpty());
}

// SetUp gives a complete, unmodified calculation, for which the reason is 0; the test then spoils
// one condition after another. The building b is a member and so is constructed before SetUp runs,
// which means its constructor cannot overwrite the values set there.
class WallReportHeader : public ::testing::Test {
protected:
    void SetUp() override {
        strProjectName.clear();
        bCalcFromStart = 1;
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = true;
        nModPre = nModCalc = nModStr = nModMat = 0;
        nCalcStartDate = 20261216;
        // Times are packed as decimal digits, hours first: 101500 prints as 10:15:00. The dates
        // are packed the same way, year first.
        nCalcStartTime = 101500;
        nCalcEndDate = 20261216;
        nCalcEndTime = 102000;
    }
    int Reason(bool certified = true) {
        // -1 is no reason expected here, so a call that fails to set it is noticed. The texts go
        // to the members, where the test reads them after the call.
        int reason = -1;
        MakeReportHeader(certified, header, started, reason, ended);
        return reason;
    }
    QString header, started, ended;
    TWallBuilding b;
};

// From the out-of-scope message on, the faults pile up, so each result also proves precedence:
// with the message, nModStr and the missing bRsltMat all present, 2 wins over 3 and 5.
TEST_F(WallReportHeader, ReasonsInTheirOrder) {
    EXPECT_EQ(Reason(), 0);
    EXPECT_TRUE(header.endsWith(QStringLiteral("//工事名称：未指定"))) << header.toStdString();
    EXPECT_TRUE(header.startsWith(QStringLiteral("Kelvane/W Ver.")));
    EXPECT_EQ(started, QStringLiteral("計算開始 2026/12/16 10:15:00"));
    EXPECT_TRUE(ended.startsWith(QStringLiteral("計算終了 ")));

    // A note (234, no snow) and a warning (116) leave the certified header, as
    // the check list prints neither under 適用範囲外.
    AddCheckMessage(234, -1, -1, -1, -1);
    AddCheckMessage(116, 0, 0, 0, 0);
    EXPECT_EQ(Reason(), 0);
    EXPECT_FALSE(header.contains(QStringLiteral("適用範囲外")));
    // Empties the message list, so that the next reason comes from the new message alone.
    nMsg = 0;
    AddCheckMessage(105, -1, -1, 0, -1); // fatal (class 3): listed with the out-of-scope ones
    EXPECT_EQ(Reason(), 5);
    nMsg = 0;
    AddCheckMessage(118, -1, -1, 0, -1); // outside the scope of application
    EXPECT_EQ(Reason(), 5);
    EXPECT_TRUE(header.endsWith(QStringLiteral("/適用範囲外/工事名称：未指定")));
    nModStr = 1;
    EXPECT_EQ(Reason(), 3);
    bRsltMat = false;
    EXPECT_EQ(Reason(), 2);
    bCalcFromStart = 0;
    EXPECT_EQ(Reason(), 1);
    // Set back so that the missing start date is the only cause left for reason 1.
    bCalcFromStart = 1;
    nCalcStartDate = 0;
    EXPECT_EQ(Reason(), 1);
    EXPECT_TRUE(started.isEmpty());

    strProjectName = QStringLiteral("集合住宅");
    // Reason 6 wins over all the faults still standing, and the out-of-scope mark goes from the
    // header although its message is still listed.
    EXPECT_EQ(Reason(false), 6);
    EXPECT_TRUE(header.endsWith(QStringLiteral("/集合住宅")));
    EXPECT_FALSE(header.contains(QStringLiteral("適用範囲外")));

    for (int r : {1, 2, 3, 5, 6}) EXPECT_FALSE(ReportReasonText(r).isEmpty()) << r;
    EXPECT_EQ(ReportReasonText(1), QStringLiteral("「最初から計算」が実行されていないため"));
    EXPECT_EQ(ReportReasonText(5), QStringLiteral("データに認定外となる内容が含まれているため"));
    EXPECT_EQ(ReportReasonText(6), QStringLiteral("認定版としての出力を行わないとされているため"));
    EXPECT_TRUE(ReportReasonText(0).isEmpty());
}

// Kind 2 on the second of four floors puts a penthouse below a general floor, which is refused
// with a box. The last count stays at 1 because the accepted order shows no further box.
TEST(WallHelpers, FloorOrderIgnoresTheTopFloor) {
    kv::TBoxAnswerer boxes;
    TWallBuilding b;
    b.Floors({"1", "2", "3", "4"}).FloorKind(1, 2);
    EXPECT_FALSE(CheckKaiOrder());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("一般階の下に塔屋階があります"));
    b.FloorKind(1, 1).FloorKind(3, 0); // a basement on top: not checked
    EXPECT_TRUE(CheckKaiOrder());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// With number 0 the row is looked up in WallList1 by its thickness, in column 0; a number above 0
// picks that row of WallList2 directly, whatever the thickness. Columns 1 to 7 become the seven
// values.
TEST(WallHelpers, WallBarsFromTheNumberedOrTheThicknessTable) {
    TWallBuilding b;
    nWallList1 = 2;
    WallList1[1] = {150, 1, 2, 3, 4, 5, 6, 7, 0};
    WallList1[2] = {180, 1, 0, 3, 4, 5, 6, 7, 0};
    nWallList2 = 1;
    WallList2[1] = {0, 9, 8, 7, 6, 5, 4, 3, 0};
    std::array<int, 7> v{};
    EXPECT_TRUE(GetWallBar(150, 0, v));
    EXPECT_EQ(v, (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(GetWallBar(180, 0, v)); // values[1] is 0
    EXPECT_FALSE(GetWallBar(200, 0, v));
    // A thickness that is not found clears the values, so nothing of an earlier row remains.
    EXPECT_EQ(v, (std::array<int, 7>{}));
    EXPECT_TRUE(GetWallBar(200, 1, v));
    EXPECT_EQ(v[0], 9);
}

// The text is 4 * 10 = 40 wide and the gap is 3. From x = 10 it fits before the limit 100 and ends
// there, 100 - 40 = 60; from 80 it does not, and starts at 80 + 3. With the flag set it lies on
// the other side: it starts at the limit 100, or without room at 120 - 3 - 40 = 77.
TEST(WallHelpers, LabelPlacement) {
    int tx = 0, ty = 0;
    AdjustTextPos(10, 50, 100, 5, false, 4, 3, 10, tx, ty); // room: to the limit
    EXPECT_EQ(tx, 60);
    EXPECT_EQ(ty, 5);
    AdjustTextPos(80, 50, 100, 5, false, 4, 3, 10, tx, ty);
    EXPECT_EQ(tx, 83);
    EXPECT_EQ(ty, 50);
    AdjustTextPos(200, 50, 100, 5, true, 4, 3, 10, tx, ty);
    EXPECT_EQ(tx, 100);
    AdjustTextPos(120, 50, 100, 5, true, 4, 3, 10, tx, ty);
    EXPECT_EQ(tx, 77);
}

TEST(WallHelpers, ScramblingTwiceRestoresTheBytes) {
    const QString dir = kvtest::TempRoot();
    const QString a = QDir(dir).filePath(QStringLiteral("a.txt"));
    const QString s = QDir(dir).filePath(QStringLiteral("s.bin"));
    const QString back = QDir(dir).filePath(QStringLiteral("b.txt"));
    const QByteArray data("comment text\r\n\x01\x02\x03", 17);
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    // Closed before the copy, so that the buffered bytes are in the file when it is read.
    f.close();
    ASSERT_TRUE(CopyFileScrambled(a, s));
    ASSERT_TRUE(CopyFileScrambled(s, back));
    QFile sf(s), bf(back);
    ASSERT_TRUE(sf.open(QIODevice::ReadOnly) && bf.open(QIODevice::ReadOnly));
    // Without this check a plain copy would pass the round trip as well.
    EXPECT_NE(sf.readAll(), data);
    EXPECT_EQ(bf.readAll(), data);
}

} // namespace

namespace {

TEST(WallHelpers, FontAngleKeepsTheOtherAttributes) {
    kv::TFont font;
    font.Bold = true;
    font.Height = -14;
    SetFontAngle(font, 45.67f);
    // The angle is kept in tenths of a degree and cut, not rounded: 45.67 gives 456, not 457.
    EXPECT_EQ(font.Angle, 456);
    EXPECT_TRUE(font.Bold);
    EXPECT_EQ(font.Height, -14);
    // Zero must be written like any other angle, or the font would stay tilted.
    SetFontAngle(font, 0);
    EXPECT_EQ(font.Angle, 0);
}

} // namespace
