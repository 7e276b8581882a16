/*
 * Checks the helpers that turn typed text into numbers and numbers into display text, along with
 * padding, alignment and change counting. The parsing tests put a TBoxAnswerer in place before the
 * call, so a warning is recorded and can be compared with the expected Japanese text. A refused
 * input must give both a false result and exactly one box, unless the caller asked for silence.
 * The remaining helpers are checked by their results alone.
 */
#include "common/TextNumbers.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {
const QString kRealWarning = QStringLiteral("正の実数値を入力して下さい");
const QString kSizeWarning = QStringLiteral("データの書式または入力値に誤りがあります");
} // namespace

// Blanks around a number are accepted and empty text reads as 0, yet a lone blank is refused. With
// nonNegative set, a tiny negative such as -0.0005 still passes unchanged while -0.01 does not.
// 1e40 is refused because it exceeds the range of a float.
TEST(TextToReal, ValidAndInvalidTexts) {
    struct {
        const char* text;
        bool nonNegative;
        bool ok;
        float value;
    } cases[] = {
        {"", true, true, 0.0f},       {"12.5", true, true, 12.5f},       {"  3", true, true, 3.0f},
        {"3  ", true, true, 3.0f},    {"-0.0005", true, true, -0.0005f}, {"-0.01", false, true, -0.01f},
        {"1e3", true, true, 1000.0f}, {".5", true, true, 0.5f},          {"-0.01", true, false, 0},
        {"abc", true, false, 0},      {"1.2.3", false, false, 0},        {"12a", false, false, 0},
        {" ", false, false, 0},       {"1e40", false, false, 0},         {"nan", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TBoxAnswerer answerer;
        // Starts at a value no case expects, so the empty text has to store its 0 to pass.
        float v = 99.0f;
        EXPECT_EQ(TextToReal(QString::fromUtf8(c.text), c.nonNegative, v), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value);
            EXPECT_TRUE(answerer.Boxes().empty());
        } else {
            // Must stop the test here on a wrong count, since the next line indexes the first box.
            ASSERT_EQ(answerer.Boxes().size(), 1u);
            EXPECT_EQ(answerer.Boxes()[0].kind, TBoxKind::Warning);
            EXPECT_EQ(answerer.LastText(), kRealWarning);
        }
    }
}

TEST(ParseSizeText, FourValuesWithThreeOrFourStars) {
    TBoxAnswerer answerer;
    std::array<float, 6> v{};
    v.fill(7.0f);
    // The two counts are the accepted numbers of stars: 3 stars give four values, 4 stars give
    // five. Slots past the last value are set to 0, which the 7.0 fill makes visible.
    ASSERT_TRUE(ParseSizeText("400*200*8*13", 3, 4, true, v));
    EXPECT_FLOAT_EQ(v[0], 400);
    EXPECT_FLOAT_EQ(v[1], 200);
    EXPECT_FLOAT_EQ(v[2], 8);
    EXPECT_FLOAT_EQ(v[3], 13);
    EXPECT_FLOAT_EQ(v[4], 0); // cleared
    EXPECT_FLOAT_EQ(v[5], 0);
    ASSERT_TRUE(ParseSizeText("400* 200*8*13*15.5", 3, 4, true, v)); // leading blanks of a part allowed
    EXPECT_FLOAT_EQ(v[4], 15.5f);
    // The 200 left in v[1] by the previous call must be gone, so clearing happens on every
    // successful parse shown here.
    ASSERT_TRUE(ParseSizeText("250", 0, 0, true, v)); // no star: the whole text
    EXPECT_FLOAT_EQ(v[0], 250);
    EXPECT_FLOAT_EQ(v[1], 0);
    EXPECT_TRUE(answerer.Boxes().empty());
}

TEST(ParseSizeText, InvalidTexts) {
    struct {
        const char* text;
        int stars1, stars2;
    } cases[] = {
        {"400*200", 3, 4},    // wrong number of stars
        {"400*0*8*13", 3, 4}, // a value below 0.01
        {"400*0.009*8*13", 3, 4},
        {"400*-5*8*13", 3, 4},
        {"400*200 *8*13", 3, 4}, // nothing may follow a number
        {"400**8*13", 3, 4},     // an empty part
        {"400*a*8*13", 3, 4},
        {"   ", 0, 0}, // empty after trimming
        {"", 0, 0},
        {"1*2*3*4*5*6", 5, 5}, // the walk stops at the fifth star
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TBoxAnswerer answerer;
        std::array<float, 6> v{};
        EXPECT_FALSE(ParseSizeText(QString::fromUtf8(c.text), c.stars1, c.stars2, true, v));
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_EQ(answerer.LastText(), kSizeWarning);
    }
    TBoxAnswerer quiet;
    std::array<float, 6> v{};
    // With the warning flag off the text is still refused, only without a box.
    EXPECT_FALSE(ParseSizeText("400*200", 3, 4, false, v));
    EXPECT_TRUE(quiet.Boxes().empty());
}

TEST(PadAnsiText, PadsOrCutsToWidthPlusOneBytes) {
    QString s = "AB";
    PadAnsiText(s, 4);
    EXPECT_EQ(s, QString("AB   "));
    s = "ABCDEFG";
    PadAnsiText(s, 4);
    EXPECT_EQ(s, QString("ABCDE"));
    s = "柱梁";
    // Width counts ANSI bytes, two for each of these characters, and the result is one byte longer
    // than the width: 4 bytes and 2 blanks make 6 for width 5.
    PadAnsiText(s, 5); // 4 bytes + 2 blanks
    EXPECT_EQ(s, QString("柱梁  "));
    EXPECT_EQ(AnsiLength(s), 6);
    s = "A柱梁";
    PadAnsiText(s, 3); // cut inside 梁: still four bytes
    EXPECT_EQ(AnsiLength(s), 4);
    EXPECT_TRUE(s.startsWith(QString("A柱")));
    s = "";
    PadAnsiText(s, 0);
    EXPECT_EQ(s, QString(" "));
}

TEST(AlignTexts, PadsTheShorterWithLeadingBlanks) {
    QString a = "12", b = " 345 ";
    int len = 0;
    // Both texts are trimmed before their lengths are compared, so " 345 " counts as 3 and "12"
    // gets one blank. The common length comes back in len.
    AlignTexts(a, b, len);
    EXPECT_EQ(a, QString(" 12"));
    EXPECT_EQ(b, QString("345"));
    EXPECT_EQ(len, 3);
    a = "  -1250 ";
    b = "7";
    AlignTexts(a, b, len);
    EXPECT_EQ(a, QString("-1250"));
    EXPECT_EQ(b, QString("    7"));
    EXPECT_EQ(len, 5);
    a = "";
    b = "";
    AlignTexts(a, b, len);
    EXPECT_EQ(len, 0);
}

TEST(SetShort, RaisesTheCounterOnlyForAChange) {
    int counter = 4;
    int16_t item = 10;
    SetShort(counter, item, 10);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(item, 10);
    SetShort(counter, item, -1);
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(item, -1);
    SetShort(counter, item, -1);
    EXPECT_EQ(counter, 5);
}

TEST(SmallHelpers, CountsAndBooleans) {
    // Starting from -1 shows that the raised value is returned: the first call gives 0, usable as
    // the index of a first item.
    int n = -1;
    EXPECT_EQ(IncCount(n), 0);
    EXPECT_EQ(IncCount(n), 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_TRUE(IntToBool(1));
    EXPECT_TRUE(IntToBool(-3));
    EXPECT_FALSE(IntToBool(0));
}

TEST(NumberTexts, RealToIntStrRoundsHalvesToEven) {
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. -0.4 must not show as
    // "-0", and 1e10 lies beyond a 32-bit integer.
    struct {
        float v;
        const char* text;
    } cases[] = {{2.5f, "2"},  {3.5f, "4"},       {-2.5f, "-2"},
                 {-0.4f, "0"}, {1234.6f, "1235"}, {1e10f, "10000000000"}};
    for (const auto& c : cases) EXPECT_EQ(RealToIntStr(c.v), QString(c.text)) << c.v;
}

TEST(NumberTexts, RealToStr1AndRealToStr3) {
    EXPECT_EQ(RealToStr1(12.34f), QString("12.3"));
    EXPECT_EQ(RealToStr1(-0.06f), QString("-0.1"));
    EXPECT_EQ(RealToStr1(0), QString("0.0"));
    // Up to three decimals with trailing zeros dropped: 1.2504 rounds to 1.250 and shows as 1.25.
    // Values below 0.1, negatives included, give an empty text.
    struct {
        float v;
        const char* text;
    } cases[] = {{2.0f, "2"},   {1.2504f, "1.25"},    {0.0999f, ""}, {0.1f, "0.1"},
                 {1.1f, "1.1"}, {12.3456f, "12.346"}, {-5.0f, ""},   {123456.789f, "123456.789"}};
    for (const auto& c : cases) EXPECT_EQ(RealToStr3(c.v), QString(c.text)) << c.v;
}

TEST(NumberTexts, StampToStr) {
    // Date and time are packed as decimal digits, so leading zeros of the time are lost and must
    // be put back: 959 is read as 000959, or 00:09:59.
    EXPECT_EQ(StampToStr(20160412, 93005), QString("2016/04/12 09:30:05"));
    EXPECT_EQ(StampToStr(20160412, 959), QString("2016/04/12 00:09:59"));
    EXPECT_EQ(StampToStr(19991231, 235959), QString("1999/12/31 23:59:59"));
    EXPECT_EQ(StampToStr(20000101, 0), QString("2000/01/01 00:00:00"));
}

TEST(NumberTexts, NoToStrAndWallFormula) {
    EXPECT_EQ(NoToStr(0), QString());
    EXPECT_EQ(NoToStr(-3), QString());
    EXPECT_EQ(NoToStr(1), QString("<1>"));
    EXPECT_EQ(NoToStr(125), QString("<125>"));
    EXPECT_EQ(WallFormulaText(1), QString("2.5αAw+0.7(1.0)αAc+0.7αAw'"));
    EXPECT_EQ(WallFormulaText(2), QString("1.8(2.0)αAw+1.8(2.0)αAc"));
    // 0 gives the same formula as 2; of the numbers tried, 1 alone selects the other.
    EXPECT_EQ(WallFormulaText(0), QString("1.8(2.0)αAw+1.8(2.0)αAc"));
}
