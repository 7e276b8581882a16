// The line parser, the exchange-file checks and failure codes, and the
// layout of the result file.
#include "FrameBuilder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <random>

using namespace frametest;

namespace {

struct ParseCase {
    const char* line;
    int count;
    std::vector<double> values;
};

// A column fixed at its base with a free top: the smallest sound frame.
void Cantilever(TFrameBuilder& f) {
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, 300);
    f.Member(base, top, TSection{});
    f.Load(0, top, 0, 5.0);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

class LineParser : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LineParser, SplitsAtBlanksAndCommas) {
    const auto c = GetParam();
    std::vector<double> d;
    EXPECT_EQ(TStr3D::LineToData(c.line, 4, d), c.count);
    ASSERT_EQ(d.size(), 5u);
    for (int k = 1; k <= 4; ++k) {
        const double want = k <= static_cast<int>(c.values.size()) ? c.values[k - 1] : 0.0;
        EXPECT_DOUBLE_EQ(d[k], want) << c.line << " field " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Str3D, LineParser,
                         ::testing::Values(ParseCase{"1,2,,3", 3, {1, 2, 3}}, ParseCase{"12 ab 7", 1, {12}},
                                           ParseCase{"", 0, {}}, ParseCase{"   ", 0, {}},
                                           ParseCase{"// note 1 2", 0, {}},
                                           ParseCase{"  4   5.5 // 6", 2, {4, 5.5}},
                                           ParseCase{"-1.5e2 +3 .25\r", 3, {-150, 3, 0.25}},
                                           ParseCase{"123456 123457", 2, {123456, 123457}},
                                           ParseCase{"1 2 3 4 5 6", 6, {1, 2, 3, 4}},
                                           ParseCase{"1\t2 3", 0, {}}, ParseCase{"7 nan 1", 1, {7}}));

TEST(Str3D, WriterSeparatesWideFields) {
    TFrameBuilder f;
    TStr3DNode n;
    n.No = 1;
    n.X = 12345.67;
    n.Dof = {123456, 123457, 123458, 999999, 1000000, 0};
    f.In.Nodes.push_back(n);
    ASSERT_TRUE(f.In.Write(f.Work));
    std::ifstream in(f.Path("In2"));
    std::string line;
    std::getline(in, line);
    std::vector<double> d;
    ASSERT_EQ(TStr3D::LineToData(line, 11, d), 11);
    EXPECT_DOUBLE_EQ(d[2], 12345.67);
    EXPECT_EQ(d[5], 123456);
    EXPECT_EQ(d[8], 999999);
    EXPECT_EQ(d[9], 1000000);
}

// The writer's numbers are the text printf gives with "%6d" and "%.12g":
// signed zero, subnormals, the largest exponents, halves at the twelfth
// digit, both sides of the switch between fixed and exponent form, and
// random bit patterns and magnitudes.
TEST(Str3D, WriterFormatsAsPrintf) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max(), normal = std::numeric_limits<double>::min();
    std::vector<double> reals;
    auto add = [&](std::initializer_list<double> v) { reals.insert(reals.end(), v); };
    add({0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3.0, 100.0, 350.0, 12345.67, 0.5, 2.5});
    add({5e-324, -5e-324, normal, std::nextafter(normal, 0.0), largest, -largest, inf, -inf, nan, -nan});
    add({1e21, 1e22, 1e100, 1e-100, 1.25e-7, 1.0000000000005, 1.0000000000015});
    // Either side of exponent -4 and 12, where the form switches.
    add({1e-5, 1e-4, -1e-5, -0.0001, 9.99999999999e-5, 9.999999999995e-5, 9.9999999999949e-5});
    add({1e11, 1e12, 999999999999.0, 999999999999.4, 999999999999.5, 123456789012.5, 12345678901.25});
    std::mt19937_64 rng(12345);
    for (int k = 0; k < 1500; ++k) {
        const uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        reals.push_back(v);
    }
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int k = 0; k < 1500; ++k)
        reals.push_back(unit(rng) * std::pow(10.0, static_cast<int>(rng() % 40) - 20));
    // Twelve digits and a five behind them, and their neighbours.
    for (int k = 0; k < 500; ++k) {
        const double tie = static_cast<double>(static_cast<int64_t>(rng() % 1000000000000LL) * 10 + 5) *
                           std::pow(10.0, static_cast<int>(rng() % 30) - 24);
        reals.insert(reals.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
    }
    const int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    std::vector<int32_t> ints = {0, 1, -1, 99999, 100000, 999999, 1000000, -99999, -100000, most, least};
    while (ints.size() < (reals.size() + 2) / 3 * 8) ints.push_back(static_cast<int32_t>(rng()));

    TFrameBuilder f;
    std::vector<std::string> want;
    for (std::size_t r = 0, i = 0; r < reals.size(); r += 3) {
        TStr3DNode n;
        n.No = ints[i++];
        n.X = reals[r];
        n.Y = r + 1 < reals.size() ? reals[r + 1] : 0.0;
        n.Z = r + 2 < reals.size() ? reals[r + 2] : 0.0;
        for (auto& d : n.Dof) d = ints[i++];
        n.Master = ints[i++];
        f.In.Nodes.push_back(n);
        char buf[512];
        std::snprintf(buf, sizeof buf, "%6d %.12g %.12g %.12g %6d %6d %6d %6d %6d %6d %6d", n.No, n.X, n.Y,
                      n.Z, n.Dof[0], n.Dof[1], n.Dof[2], n.Dof[3], n.Dof[4], n.Dof[5], n.Master);
        want.emplace_back(buf);
    }
    ASSERT_TRUE(f.In.WriteNodes(f.Work));
    std::ifstream in(f.Path("In2"));
    std::string line;
    for (const std::string& w : want) {
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, w);
    }
}

TEST(Str3D, UnrestrainedTranslationIsUnstable) {
    TFrameBuilder f;
    Cantilever(f);
    f.Node(500, 0, 300, UX); // nothing stiffens this translation
    WriteText(f.Path("3001"), "stale result");
    EXPECT_EQ(f.Run(), -3);
    EXPECT_FALSE(FileExists(f.Path("3001")));
}

// A section whose stiffness overflows (axial EA/l, bending EI/l^3) gives
// terms that are not finite; the frame is reported unstable on either
// path rather than solved into results that are not numbers.
TEST(Str3D, OverflowingStiffnessIsUnstable) {
    struct TCase {
        const char* what;
        double e, a, i;
    };
    for (const TCase c : {TCase{"axial", 2050.0, 1e306, 1e4}, TCase{"bending", 1e300, 100.0, 1e10}})
        for (const TStr3DFactorPath path : {TStr3DFactorPath::Skyline, TStr3DFactorPath::Sparse}) {
            SCOPED_TRACE(std::string(c.what) + (path == TStr3DFactorPath::Sparse ? " sparse" : " skyline"));
            TFrameBuilder f;
            f.Solver.nFactorPath = path;
            TSection s;
            s.E = c.e, s.A = c.a, s.Iy = s.Iz = c.i;
            const int base = f.Node(0, 0, 0, 0);
            const int top = f.Node(0, 0, 300);
            f.Member(base, top, s);
            f.Load(0, top, 0, 5.0);
            EXPECT_EQ(f.Run(), -3);
            EXPECT_FALSE(FileExists(f.Path("3001")));
        }
}

// Pinned columns under a girder: every diagonal is positive after assembly
// (the girder's axial stiffness), but the frame sways freely, which only
// the elimination shows.
TEST(Str3D, MechanismFoundDuringEliminationIsUnstable) {
    TFrameBuilder f;
    const int a = f.Node(0, 0, 0, 0), b = f.Node(600, 0, 0, 0);
    const int c = f.Node(0, 0, 350, UX | UZ | RY), d = f.Node(600, 0, 350, UX | UZ | RY);
    for (auto [i, j] : {std::pair{a, c}, std::pair{b, d}}) f.Member(i, j, TSection{}).BendZCode = {1, 1};
    f.Member(c, d, TSection{});
    f.Load(0, c, 0, 5.0);
    EXPECT_EQ(f.Run(), -3);
    EXPECT_FALSE(FileExists(f.Path("3001")));
}

TEST(Str3D, UnusedRotationsAndNumbersAreRepaired) {
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, 300, UX | RY);
    auto& m = f.Member(base, top, TSection{});
    m.BendZCode = {0, 1}; // the top rotation gets no stiffness at all
    m.BendYCode = {0, 1};
    f.In.Nodes[top - 1].Dof[4] = 9; // and numbers 3 to 8 are used by no node
    f.Load(0, top, 0, 5.0);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    const TSection s;
    EXPECT_NEAR(f.U(0, top, 0), 5.0 * 300 * 300 * 300 / (3 * s.E * s.Iz), 1e-9);
}

TEST(Str3D, ZeroLengthMemberOrWall) {
    TFrameBuilder f;
    Cantilever(f);
    const int twin = f.Node(0, 0, 300, 0);
    f.Member(2, twin, TSection{});
    EXPECT_EQ(f.Run(), -4);

    TFrameBuilder w;
    Cantilever(w);
    const int a = w.Node(0, 0, 0, 0), c = w.Node(0, 0, 300, 0), d = w.Node(100, 0, 300, 0);
    w.Wall(a, a, c, d, TSection{}); // edge a-b without plan extent
    EXPECT_EQ(w.Run(), -4);
}

// The forced-value case is solved even without load lines; another case
// without lines is not, and its result file of an earlier run is removed.
TEST(Str3D, ForcedValueCaseWithoutLoadsIsSolved) {
    TFrameBuilder f;
    const double l = 300, delta = 1.5;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, l);
    f.Member(base, top, TSection{});
    f.Spring(top, 0, 0.0, delta);
    f.In.Cases.resize(2);
    WriteText(f.Path("3002"), "stale result");
    ASSERT_EQ(f.Run(), 2) << f.Solver.strError;
    ASSERT_TRUE(f.Solved(0));
    EXPECT_FALSE(FileExists(f.Path("3002")));
    EXPECT_NEAR(f.U(0, top, 0), delta, 1e-6 * delta);
    const TSection s;
    const double force = 3 * s.E * s.Iz / (l * l * l) * delta;
    EXPECT_NEAR(std::fabs(f.End(0, 1).A[5]), force * l * 0.01, 1e-5 * force * l * 0.01);
}

TEST(Str3D, ResultFileLayout) {
    TFrameBuilder f;
    Cantilever(f);
    f.Member(1, f.Node(400, 0, 0, 0), TSection{}); // a second member, both ends fixed
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    const std::string bytes = ReadBytes(f.Path("3001"));
    const int members = 2, nodes = 3;
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(224 * members + 4 + 48 * nodes));
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t count = u[448] | u[449] << 8 | u[450] << 16 | static_cast<uint32_t>(u[451]) << 24;
    EXPECT_EQ(count, 3u);
    // Node 2's X translation, assembled from its little-endian bytes.
    uint64_t bits = 0;
    for (int k = 7; k >= 0; --k) bits = bits << 8 | u[452 + 48 + k];
    double ux;
    std::memcpy(&ux, &bits, 8);
    EXPECT_EQ(ux, f.U(0, 2, 0));
    EXPECT_GT(ux, 0.0);
    // Block B of member 1 (global end forces) against block A.
    EXPECT_EQ(f.End(0, 1).B[12], 0.0);
    EXPECT_NEAR(f.End(0, 1).B[0], -5.0, 1e-9);
}

// Member-load lines are keyed by member number: two lines for member 1
// add up and member 2 stays unloaded.
TEST(Str3D, MemberLoadLinesKeyedByMember) {
    TFrameBuilder f;
    const double span = 600, w = 0.2;
    const int a = f.Node(0, 0, 0, 0), b = f.Node(span, 0, 0, 0);
    const int c = f.Node(span, 0, 300, UX);
    f.Member(a, b, TSection{});
    f.Member(b, c, TSection{});
    f.MemberLoad(0, UniformLoad(1, w / 2, span));
    f.MemberLoad(0, UniformLoad(1, w / 2, span));
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    EXPECT_NEAR(f.End(0, 1).A[0], -w * span * span / 12 * 0.01, 1e-9);
    for (double v : f.End(0, 2).A) EXPECT_EQ(v, 0.0);
}

// Broken or out-of-range exchange files fail with -1 and write nothing.
struct BadInput {
    const char* name;
    void (*spoil)(TFrameBuilder&);
};

class BrokenInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(BrokenInput, IsRejected) {
    TFrameBuilder f;
    Cantilever(f);
    GetParam().spoil(f);
    WriteText(f.Path("3001"), "stale result");
    EXPECT_EQ(f.Run(), -1);
    EXPECT_FALSE(f.Solver.strError.empty());
    EXPECT_FALSE(FileExists(f.Path("3001")));
}

INSTANTIATE_TEST_SUITE_P(
    Str3D, BrokenInput,
    ::testing::Values(
        BadInput{"NodeNumberZero", [](TFrameBuilder& f) { f.In.Nodes[0].No = 0; }},
        BadInput{"NodeNumberTooLarge", [](TFrameBuilder& f) { f.In.Nodes[0].No = 3; }},
        BadInput{"NodeNumberRepeated", [](TFrameBuilder& f) { f.In.Nodes[1].No = 1; }},
        BadInput{"NegativeEquation", [](TFrameBuilder& f) { f.In.Nodes[1].Dof[2] = -4; }},
        BadInput{"EquationBeyondNodes", [](TFrameBuilder& f) { f.In.Nodes[1].Dof[2] = 13; }},
        BadInput{"MasterOutOfRange", [](TFrameBuilder& f) { f.In.Nodes[1].Master = 5; }},
        BadInput{"MemberNodeOutOfRange", [](TFrameBuilder& f) { f.In.Members[0].Node[1] = 3; }},
        BadInput{"MemberNumberOutOfRange", [](TFrameBuilder& f) { f.In.Members[0].No = 2; }},
        BadInput{"NodeLoadEquation", [](TFrameBuilder& f) { f.In.Cases[0].NodeLoads[0].Equation = 7; }},
        BadInput{"MemberLoadMember",
                 [](TFrameBuilder& f) { f.In.Cases[0].MemberLoads.push_back(UniformLoad(2, 1, 1)); }},
        BadInput{"SpringEquation",
                 [](TFrameBuilder& f) {
                     f.In.Springs.push_back({7, 1.0, 0.0});
                 }},
        BadInput{"TooManyCases", [](TFrameBuilder& f) { f.In.Cases.resize(257); }},
        BadInput{"TooManyStories",
                 [](TFrameBuilder& f) {
                     f.In.Mode = 3;
                     f.In.Stories = 51;
                     f.In.StoryX[0].assign(51, 1);
                     f.In.StoryY[0].assign(51, 2);
                 }},
        BadInput{"StoryEquation",
                 [](TFrameBuilder& f) {
                     f.In.Mode = 3;
                     f.In.Stories = 1;
                     f.In.StoryX[0] = {1};
                     f.In.StoryY[0] = {8};
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole-line comment in the node file would otherwise become node 0 and
// hide a real node; it is refused.
TEST(Str3D, CommentLineInNodeFileIsRejected) {
    TFrameBuilder f;
    Cantilever(f);
    ASSERT_TRUE(f.In.Write(f.Work));
    const std::string nodes = ReadBytes(f.Path("In2"));
    WriteText(f.Path("In2"), "// nodes\n" + nodes);
    EXPECT_EQ(f.Solver.StrMain(f.Work), -1);
    EXPECT_NE(f.Solver.strError.find("In2"), std::string::npos);
}

TEST(Str3D, MissingFileFails) {
    TFrameBuilder f;
    Cantilever(f);
    ASSERT_TRUE(f.In.Write(f.Work));
    std::remove(f.Path("1001").c_str());
    EXPECT_EQ(f.Solver.StrMain(f.Work), -1);
    EXPECT_EQ(f.Solver.StrMain(f.Work + "nowhere"), -1);
}

TEST(Str3D, InstanceRunsRepeatedly) {
    TFrameBuilder f;
    Cantilever(f);
    ASSERT_EQ(f.Run(), 1);
    const double first = f.U(0, 2, 0);
    f.In.Cases[0].NodeLoads[0].Value = 10.0;
    ASSERT_EQ(f.Run(), 1);
    EXPECT_NEAR(f.U(0, 2, 0), 2 * first, 1e-12);
    EXPECT_FALSE(FileExists(f.Path("WK2")));
}
