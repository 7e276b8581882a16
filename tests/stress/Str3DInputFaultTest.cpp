// Counts of the control file that the files do not back, and fields that
// are not finite numbers: both fail the run with -1 before any table is
// sized or any result written, and the message names the file and line.
#include "FrameBuilder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

using namespace frametest;

namespace {

// A fixed column with a free top, a spring and a member load: every input
// file of a run is written.
void Column(TFrameBuilder& f) {
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, 300);
    f.Member(base, top, TSection{});
    f.Load(0, top, 0, 5.0);
    f.Spring(top, 1, 20.0);
    f.MemberLoad(0, UniformLoad(1, 0.1, 300));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces field `field` (1-based, blank-separated) of line `line` (1-based).
void SetField(const std::string& path, int line, int field, const std::string& value) {
    std::istringstream in(ReadBytes(path));
    std::string out, text;
    for (int l = 1; std::getline(in, text); ++l) {
        if (l == line) {
            std::istringstream tokens(text);
            std::string tok, joined;
            for (int k = 1; tokens >> tok; ++k) {
                if (!joined.empty()) joined += ' ';
                joined += k == field ? value : tok;
            }
            text = joined;
        }
        out += text + '\n';
    }
    WriteText(path, out);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// A count in line 1 of the control file (field 1 nodes, 2 members, 4
// springs) beyond the lines of its file fails at once: no node, member or
// spring table is sized.
struct CountCase {
    const char* name;
    int field;
    int count;
    const char* file; // the file the message names
};

class CountBeyondFile : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountBeyondFile, FailsBeforeSizing) {
    const auto c = GetParam();
    TFrameBuilder f;
    Column(f);
    ASSERT_TRUE(f.In.Write(f.Work));
    SetField(f.Path("In1"), 1, c.field, std::to_string(c.count));
    WriteText(f.Path("3001"), "stale result");
    EXPECT_EQ(f.Solver.StrMain(f.Work), -1);
    EXPECT_NE(f.Solver.strError.find(f.Path(c.file)), std::string::npos) << f.Solver.strError;
    EXPECT_TRUE(f.Solver.Model.ndsp.empty());
    EXPECT_TRUE(f.Solver.Model.noda.empty());
    EXPECT_TRUE(f.Solver.Model.nequ.empty());
    EXPECT_FALSE(FileExists(f.Path("3001")));
}

INSTANTIATE_TEST_SUITE_P(Str3D, CountBeyondFile,
                         ::testing::Values(CountCase{"Members50M", 2, 50'000'000, "In1"},
                                           CountCase{"Nodes50M", 1, 50'000'000, "In1"},
                                           CountCase{"Springs50M", 4, 50'000'000, "In1"},
                                           CountCase{"Members", 2, 1000, "In3"},
                                           CountCase{"Nodes", 1, 3, "In2"},
                                           CountCase{"Springs", 4, 2, "In4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A node file that really has more lines than the largest building can
// produce nodes is refused by the count alone.
TEST(Str3D, NodeCountBeyondLargestFrameFails) {
    TFrameBuilder f;
    Column(f);
    ASSERT_TRUE(f.In.Write(f.Work));
    const int count = TStr3DModel::MaxNodes + 1;
    std::string nodes;
    nodes.reserve(static_cast<std::size_t>(count) * 2);
    for (int k = 0; k < count; ++k) nodes += "1\n";
    WriteText(f.Path("In2"), nodes);
    SetField(f.Path("In1"), 1, 1, std::to_string(count));
    EXPECT_EQ(f.Solver.StrMain(f.Work), -1);
    EXPECT_NE(f.Solver.strError.find("In1"), std::string::npos) << f.Solver.strError;
    EXPECT_TRUE(f.Solver.Model.ndsp.empty());
}

// A field that is not a finite number fails the run; the message gives the
// line that holds it. Without the check the rest of the line would read 0.
struct FieldCase {
    const char* name;
    const char* file;
    int line, field;
    const char* value;
};

class BadField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BadField, FailsWithItsLine) {
    const auto c = GetParam();
    TFrameBuilder f;
    Column(f);
    ASSERT_TRUE(f.In.Write(f.Work));
    SetField(f.Path(c.file), c.line, c.field, c.value);
    WriteText(f.Path("3001"), "stale result");
    EXPECT_EQ(f.Solver.StrMain(f.Work), -1);
    EXPECT_TRUE(EndsWith(f.Solver.strError, f.Path(c.file) + " line " + std::to_string(c.line)))
        << f.Solver.strError;
    // Until line 1 of the control file is read the run's cases are unknown.
    if (std::string(c.file) != "In1" || c.line != 1) {
        EXPECT_FALSE(FileExists(f.Path("3001")));
    }
}

INSTANTIATE_TEST_SUITE_P(Str3D, BadField,
                         ::testing::Values(FieldCase{"NodeCoordinateNaN", "In2", 2, 3, "nan"},
                                           FieldCase{"NodeMasterInfinite", "In2", 1, 11, "inf"},
                                           FieldCase{"NodeNumberOutOfRange", "In2", 2, 1, "9"},
                                           FieldCase{"MemberModulusText", "In3", 1, 8, "abc"},
                                           FieldCase{"MemberSpringMinusInfinite", "In3", 1, 29, "-inf"},
                                           FieldCase{"SpringConstantOverflow", "In4", 1, 2, "1e999"},
                                           FieldCase{"ControlCountText", "In1", 1, 3, "x"},
                                           FieldCase{"CaseCountNaN", "In1", 2, 2, "nan"},
                                           FieldCase{"NodeLoadNaN", "1001", 1, 2, "nan"},
                                           FieldCase{"MemberLoadInfinite", "2001", 1, 5, "inf"}),
                         [](const auto& info) { return std::string(info.param.name); });
