// Load terms and deflection terms of the load shapes against hand
// calculations (the truncated decimal factors of the formulas included).
#include "calc/LoadTerms.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kv6;

namespace {

// A member load entry with up to five slots (code, five values, both).
struct TSlot {
    int Code;
    std::array<float, 5> S;
    bool Both = false;
};

kv::BeamLoad Entry(std::initializer_list<TSlot> groups, int wload = 0, int n = 0, int p = 0) {
    kv::BeamLoad l{};
    l.UserNum = 1;
    l.WLoad = wload;
    l.PLoad1 = n;
    l.PLoad2 = p;
    int g = 0;
    for (const TSlot& s : groups) {
        l.Used[g] = static_cast<uint8_t>(s.Code);
        l.Both[g] = s.Both ? 1 : 0;
        for (int i = 0; i < 5; ++i) l.Data[5 * g + i] = static_cast<int32_t>(std::lround(s.S[i] * 100.0f));
        ++g;
    }
    return l;
}

struct TTermCase {
    const char* Name;
    kv::BeamLoad Load;
    float Span;
    std::array<float, 5> Expect; // CL, CR, M0, QL, QR
};

class LoadTermsTable : public ::testing::TestWithParam<TTermCase> {};

TEST_P(LoadTermsTable, MatchesHandCalculation) {
    const TTermCase& c = GetParam();
    std::array<float, 6> r{};
    CalcAddLoad(c.Load, r, c.Span);
    EXPECT_EQ(r[0], 0.0f);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r[1 + i], c.Expect[i], 0.002) << c.Name << " term " << i;
}

// Two 10 kN at 2 and 4 m on 6 m: CL = -(10*2*16 + 10*4*4)/36, M0 = 10*2/2 + 10*2/2.
// Uniform 10 kN/m (code 2, A = B = 1) on 6 m: CL = -0.0833*10*36, M0 = 0.125*10*36.
// Trapezoid 10..20 kN/m on 6 m: CL = -(30 + 40)*0.0167*36, CR = (20 + 60)*0.0167*36,
//   M0 = 30*0.0625*36, QL = 40*0.167*6, QR = 50*0.167*6.
// Symmetric triangle peak 10 kN/m at 3 m (code 3): W = 30, RA = 30*(9 + 0.333*9 + 0.667*9)/36,
//   CL = -0.0167*10*(432 + 9*3*6 + 3*3*9)/6, M0 = 3*15 - 0.167*10*27/3.
// Partial 10 kN/m from 1 to 4 m on 6 m (code 5): QL = 0.5*10*3*7/6, QR = 0.5*10*3*5/6,
//   CL = -0.083*10*(125*9 - 8*18)/36, CR = 0.083*10*(64*12 - 1*(6 + 15))/36,
//   M0 = 0.5*10*3*3.5 - 0.5*10*4.
// 3 x 5 kN at 1, 2, 3 m on 4 m: CL = -5*(9 + 8 + 3)/16, M0 = 2.5 + 5 + 2.5, QL = 5*6/4.
// Moment 10 kN.m at 2 m on 6 m (code 7): CL = 10*4*(4 - 4)/36 = 0, CR = 10*2*(8 - 2)/36,
//   QL = -10/6, M0 = +5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LoadTermsTable,
    ::testing::Values(
        TTermCase{
            "two point loads", Entry({{1, {2, 2, 10, 10, 0}}}), 6.0f, {-13.3333f, 13.3333f, 20, 10, 10}},
        TTermCase{"uniform", Entry({{2, {1, 1, 10, 0, 0}}}), 6.0f, {-29.988f, 29.988f, 45, 30, 30}},
        TTermCase{"linear", Entry({{2, {1, 2, 10, 0, 0}}}), 6.0f, {-42.084f, 48.096f, 67.5f, 40.08f, 50.1f}},
        TTermCase{"triangle", Entry({{3, {3, 1, 10, 0, 0}}}), 6.0f, {-18.7875f, 18.7875f, 29.97f, 15, 15}},
        TTermCase{"partial uniform",
                  Entry({{5, {1, 3, 1, 1, 10}}}),
                  6.0f,
                  {-22.6175f, 0.083f * 10 * (64 * 12 - 21) / 36, 32.5f, 17.5f, 12.5f}},
        TTermCase{"partial upward",
                  Entry({{5, {1, 3, 1, 1, -10}}}),
                  6.0f,
                  {22.6175f, -0.083f * 10 * (64 * 12 - 21) / 36, -32.5f, -17.5f, -12.5f}},
        TTermCase{"equal point loads", Entry({}, 0, 3, 500), 4.0f, {-6.25f, 6.25f, 10, 7.5f, 7.5f}},
        TTermCase{"moment",
                  Entry({{7, {2, 10, 0, 0, 0}}}),
                  6.0f,
                  {0, 10.0f * 2 * 6 / 36, 5, -10.0f / 6, 10.0f / 6}},
        TTermCase{"start beyond span", Entry({{5, {7, 1, 1, 1, 10}}}), 6.0f, {0, 0, 0, 0, 0}},
        TTermCase{"code 0", Entry({{0, {1, 1, 10, 0, 0}}}), 6.0f, {0, 0, 0, 0, 0}},
        TTermCase{
            "member too short", Entry({{2, {1, 1, 10, 0, 0}}}, 1000, 2, 500), 0.0005f, {0, 0, 0, 0, 0}}));

TEST(LoadTerms, BothDoublesOnlyItsSlot) {
    // Slot 1 twice (both sides), slot 2 once, the uniform load once.
    const auto twice = Entry({{1, {2, 2, 10, 10, 0}, true}, {1, {2, 2, 10, 10, 0}}}, 1000);
    std::array<float, 6> r{};
    CalcAddLoad(twice, r, 6.0f);
    // 3 x (-13.333) - 29.988; 3 x 20 + 45; 3 x 10 + 30.
    EXPECT_NEAR(r[1], -3 * 13.3333f - 29.988f, 0.003);
    EXPECT_NEAR(r[3], 3 * 20.0f + 45.0f, 0.003);
    EXPECT_NEAR(r[4], 3 * 10.0f + 30.0f, 0.003);
    // The equally spaced point loads are not doubled either.
    auto points = Entry({}, 0, 3, 500);
    points.Both = {1, 1, 1, 1, 1, 1};
    CalcAddLoad(points, r, 4.0f);
    EXPECT_NEAR(r[4], 7.5f, 0.001);
}

// The equally spaced point loads up to the most an entry may hold: 1000
// loads of 5 kN on 4 m carry QL = QR = 1000 x 5 / 2 = 2500 kN.  A count
// beyond it (which no reader takes) spreads nothing and costs nothing.
TEST(LoadTerms, PointLoadCountIsBounded) {
    std::array<float, 6> r{};
    CalcAddLoad(Entry({}, 0, kv::kMaxPointLoads, 500), r, 4.0f);
    EXPECT_NEAR(r[4], 2500.0f, 0.5);
    EXPECT_NEAR(r[5], 2500.0f, 0.5);
    for (int32_t n : {kv::kMaxPointLoads + 1, std::numeric_limits<int32_t>::max()}) {
        std::array<float, 6> none{};
        CalcAddLoad(Entry({}, 0, n, 500), none, 4.0f);
        EXPECT_EQ(none, (std::array<float, 6>{})) << n;
        EXPECT_EQ(kv::CalcAddDisp(4.0f, Entry({}, 0, n, 500)), 0.0) << n;
    }
}

TEST(LoadTerms, PartialLoadCutAtTheLeftEnd) {
    // 10 kN/m from -1 m over 3 m: the part on the span is 10 kN/m over 0..2 m
    // of a 6 m member: QL = 0.5*10*2*(2 + 8)/6, QR = 0.5*10*2*2/6.
    TCmq c{};
    ltyp_00(c, 6.0f, -1.0f, 3.0f, 4.0f, 1.0f, 1.0f, 10.0f);
    EXPECT_NEAR(c[3], 50.0f / 3.0f, 0.001);
    EXPECT_NEAR(c[4], 10.0f / 3.0f, 0.001);
    // A linear load from 0 at -2 m to 30 at 4 m has 10 kN/m at the left end.
    TCmq lin{};
    ltyp_00(lin, 6.0f, -2.0f, 6.0f, 2.0f, 0.0f, 3.0f, 10.0f);
    // On 0..4 m: 10..30 kN/m, total 80 kN; centroid from the left 4*(10 + 2*30)/(3*40) = 2.333 m.
    EXPECT_NEAR(lin[3] + lin[4], 80.0f, 0.2);
    EXPECT_NEAR(lin[4], 80.0f * 2.3333f / 6.0f, 0.2);
}

TEST(LoadTerms, RisingTriangleRightOfMidSpanKeepsEarlierMoment) {
    TCmq c{};
    c[2] = 7.0f;
    // 0 to 10 kN/m over 4..6 m of a 6 m span: W = 10, RA = 0.333*10*(0 + 2)/6, M0 += RA*3.
    ltyp_00(c, 6.0f, 4.0f, 2.0f, 0.0f, 0.0f, 1.0f, 10.0f);
    const float RA = 0.333f * 10.0f * 2.0f / 6.0f;
    EXPECT_NEAR(c[3], RA, 1e-4);
    EXPECT_NEAR(c[2], 7.0f + RA * 3.0f, 1e-4);
}

TEST(Deflection, ClosedForms) {
    EXPECT_DOUBLE_EQ(dtyp_60(6, 10), 168.75);      // 5*10*1296/384
    EXPECT_NEAR(dtyp_50(6, 3, 3, 10), 45.0, 1e-9); // P L^3 / 48
    // 10*2*(108 - 16)/48, the same from either end.
    EXPECT_NEAR(dtyp_50(6, 4, 2, 10), 10.0 * 2 * 92 / 48, 1e-9);
    EXPECT_NEAR(dtyp_50(6, 4, 2, 10), dtyp_50(6, 2, 4, 10), 1e-9);
    EXPECT_EQ(dtyp_50(6, 0, 6, 10), 0.0);
    EXPECT_EQ(dtyp_50(6, 6, 0, 10), 0.0);
    // Strips over the whole span come close to the uniform formula.
    EXPECT_NEAR(dtyp_00(0, 6, 0, 6, 0, 1, 1, 10), 168.75, 0.2);
    // Flag 1: cm and N/cm (600 cm, 100 N/cm = 10 kN/m, as 1 x 100).
    EXPECT_NEAR(dtyp_00(1, 600, 0, 600, 0, 100, 100, 1), 168.75, 0.2);
    // dtyp_20 of a whole-span uniform load is the formula itself.
    EXPECT_DOUBLE_EQ(dtyp_20(6, 0, 6, 0, 1, 1, 10), 168.75);
}

TEST(Deflection, MemberLoadEntries) {
    // Two 10 kN at 2 and 4 m on 6 m: 2 x 10*2*(108 - 16)/48.
    EXPECT_NEAR(CalcAddDisp(6.0f, Entry({{1, {2, 2, 10, 10, 0}}})), 2 * 10.0 * 2 * 92 / 48, 1e-6);
    // Both sides doubles the slot; the uniform load adds 5 w L^4 / 384 once.
    EXPECT_NEAR(CalcAddDisp(6.0f, Entry({{1, {2, 2, 10, 10, 0}, true}}, 1000)),
                4 * 10.0 * 2 * 92 / 48 + 168.75, 1e-4);
    // A moment at mid-span bends the beam antisymmetrically: no mid-span
    // deflection; at the end M L^2 / 16.
    EXPECT_NEAR(CalcAddDisp(6.0f, Entry({{7, {3, 10, 0, 0, 0}}})), 0.0, 1e-9);
    EXPECT_NEAR(CalcAddDisp(6.0f, Entry({{7, {0, 10, 0, 0, 0}}})), 10.0 * 36 / 16, 1e-6);
    EXPECT_NEAR(CalcAddDisp(6.0f, Entry({{7, {6, 10, 0, 0, 0}}})), -10.0 * 36 / 16, 1e-4);
}

TEST(LineCrossedTest, CrossingOutsideSegmentOneStillSetsThePoint) {
    float x = -1, y = -1;
    // The diagonal y = x up to (10, 10) and a vertical line at x = 20.
    EXPECT_FALSE(LineCrossed(0, 0, 10, 10, 20, 0, 20, 5, x, y));
    EXPECT_NEAR(x, 20.0f, 1e-4);
    EXPECT_NEAR(y, 20.0f, 1e-4);
    EXPECT_TRUE(LineCrossed(0, 0, 10, 10, 0, 10, 10, 0, x, y));
    EXPECT_NEAR(x, 5.0f, 1e-4);
    EXPECT_NEAR(y, 5.0f, 1e-4);
    // Slopes 1.000 and 1.005 are parallel.
    EXPECT_FALSE(LineCrossed(0, 0, 100, 100, 0, 10, 100, 110.5f, x, y));
    EXPECT_EQ(x, 0.0f);
    // Two horizontal segments never cross.
    EXPECT_FALSE(LineCrossed(0, 0, 10, 0, 0, 5, 10, 5, x, y));
}

} // namespace
