/*
 * Pins the texts made from ratios, drift angles, strengths and dates, mostly at the values where
 * the output changes form. The table tests run pairs of input and expected text and print the
 * input on a failure. Zero and negative ratios and drifts give an empty text or 0.
 */
#include "model/Formats.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kv6;

TEST(Formats, RatioToStr) {
    // The input is in hundredths. A value above 100 gets an asterisk, and the number stops at
    // 9.99, so 1000 reads like 999.
    struct {
        float v;
        const char* text;
    } cases[] = {
        {0, ""},        {-5, ""},       {1, "0.01"},    {85, "0.85"},    {100, "1.00"},
        {101, "1.01*"}, {250, "2.50*"}, {999, "9.99*"}, {1000, "9.99*"}, {32767, "9.99*"},
    };
    for (const auto& c : cases) EXPECT_EQ(RatioToStr(c.v), QString(c.text)) << c.v;
}

TEST(Formats, AngleToStr) {
    // Decimals are cut, not rounded: 249.7 stays 249 and keeps the asterisk that ends at 250.
    struct {
        float n;
        const char* text;
    } cases[] = {
        {0, ""},        {-1, ""},         {1, "1/1*"},      {249, "1/249*"},   {249.7f, "1/249*"},
        {250, "1/250"}, {1234, "1/1234"}, {9999, "1/9999"}, {10000, "1/9999"}, {32767, "1/9999"},
    };
    for (const auto& c : cases) EXPECT_EQ(AngleToStr(c.n), QString(c.text)) << c.n;
}

TEST(Formats, OneDenominatorForEveryPrintedDrift) {
    // The float nearest to 1/300 is slightly too large, so its reciprocal falls just under 300 and
    // a bare cut would give 299. The cut must absorb that error yet still turn 299.9 into 299.
    struct {
        double v;
        int n;
    } cases[] = {
        {4439.6, 4439}, {4118.7, 4118}, {1.0 / double(1.0f / 300.0f), 300}, {1.0 / double(1.0f / 150.0f), 150},
        {299.9, 299},   {0.0, 0},       {-5.0, 0},                            {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DriftDenominator(c.v), c.n) << c.v;
    // The shared drift text, the report's plan and every page cut the same way.
    EXPECT_EQ(AngleToStr(4439.6f), QStringLiteral("1/4439"));
}

TEST(Formats, FcToStr) {
    EXPECT_EQ(FcToStr(false, 24), QString("Fc24"));
    EXPECT_EQ(FcToStr(true, 21), QString("Lc21"));
    EXPECT_EQ(FcToStr(false, 22.5f), QString("Fc22")); // halves to even
    EXPECT_EQ(FcToStr(false, 23.5f), QString("Fc24"));
}

TEST(Formats, SharedTextsUnderTheModelNames) {
    // The time is a plain number without its leading zero, so 93005 has to be padded to 09:30:05.
    EXPECT_EQ(StampToStr(20160412, 93005), QString("2016/04/12 09:30:05"));
    EXPECT_EQ(RealToStr3(2.0f), QString("2"));
    EXPECT_EQ(RealToStr3(1.2504f), QString("1.25"));
    EXPECT_EQ(RealToStr3(0.0999f), QString());
    EXPECT_EQ(RealToIntStr(2.5f), QString("2"));
    EXPECT_EQ(RealToStr1(3.25f), QString("3.2")); // "%11.1f" of the Single 3.25
}
