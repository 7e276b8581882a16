// The push-over input and result files: names, the text records of both
// forms as written and as the engines read them, and the binary layouts of
// the summary and the step records.
#include "ultimate/PlasFiles.h"

#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/UltimateShared.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Each test gets its own directory, and Put, Get and Lines all work on the one case name in base.
// A test therefore normally writes a whole case first and then looks at, or spoils, single files
// of it.
class PlasFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv6::ResetModel(0);
        // The counter lives as long as the test process, so the first test gets plas1, the next
        // plas2, and a test that expects a file to be absent does not find one from its
        // predecessor.
        static int run = 0;
        dir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("plas%1").arg(++run));
        QDir().mkpath(dir);
        // The work base has to be set after the model reset and before StressFileName, which is
        // given no path of its own and hands the case name back through base.
        kv6::strWorkBase = dir + QStringLiteral("/KVE7");
        kv6::StressFileName(0, false, false, base);
    }

    // The text goes out up to its terminating zero, so only text files can be made this way. The
    // file is closed when it goes out of scope, so the engines' reader sees the complete contents.
    // A failed open ends Put only, not the calling test.
    void Put(TPlasFile f, const char* text) const {
        QFile file(PlasFileName(base, f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // A file that cannot be opened gives the same empty array as an empty file; tests on binary
    // files therefore check the size before they look at positions.
    QByteArray Get(TPlasFile f) const {
        QFile file(PlasFileName(base, f));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A text ending in a newline yields one more, empty element at the end. An empty or missing
    // file still yields one empty element, so index 0 exists but index 1 does not.
    QList<QByteArray> Lines(TPlasFile f) const { return Get(f).split('\n'); }

    QString dir, base;
};

// A one-bay portal: two columns with M-N curves, a girder pinned at end A
// whose break points at that end must go, a base spring, one load point.
TPlasInput2D Portal() {
    // The last three numbers of a node are its equation numbers, 0 for a restrained freedom. They
    // run from 1 to 8 here, and nodes 3 and 4 share equation 4, the one that carries the load.
    TPlasInput2D in;
    in.Control.maxl = 1;
    in.Control.tM = 0.05;
    in.Control.tN = 0.01;
    in.Control.tQ = 0.02;
    in.Control.rK = 0.001;
    in.Control.q_cont = 1;
    in.Control.StepLimit = 0;
    in.Control.JumpLimit = 0;
    // One drift limit goes with maxl = 1; the writer refuses the input when the limit is missing.
    in.Control.DriftLimit = {1.75};
    in.Nodes = {{1, 0.0, 0.0, {0, 1, 2}},
                {2, 6.0, 0.0, {0, 0, 3}},
                {3, 0.0, 3.5, {4, 5, 6}},
                {4, 6.0, 3.55, {4, 7, 8}}};
    TPlasMember2D col{1, {1, 3, 0, 0}, kPlasColumn, 2500.5, 0.2, 3600, 108, 3000, {0, 0}, {0, 35.5}, 0};
    TPlasMember2D col2 = col;
    col2.No = 2;
    col2.Node = {2, 4, 0, 0};
    // End code 1 pins end A, while code 2 at end B leaves the break points there in force. The
    // girder's break table below has entries at both ends, so that the clearing at one end can be
    // told from the other.
    TPlasMember2D gir{3, {3, 4, 0, 0}, kPlasGirder, 2500.5, 0.2, 2800, 114.3, 2333.3, {1, 2}, {0, 30}, 12.5};
    in.Members = {col, col2, gir};
    in.Breaks.resize(3);
    for (int k = 0; k < 3; ++k) in.Breaks[k].No = k + 1;
    in.Breaks[0].Bending.Count = {2, 2, 2, 2};
    in.Breaks[0].Bending.Ratio = {0, 0.001, 0, 0.001, 0, 0.001, 0, 0.001};
    in.Breaks[0].Bending.ShearCount = 1;
    in.Breaks[0].Bending.ShearRatio = {0.001, 0};
    in.Breaks[0].Bending.ShearStrength = {812.25, 0};
    in.Breaks[0].Axial = {1, {0.001, 0}, {4321.5, 0}, 1, 0.001, 9876.5};
    in.Breaks[1] = in.Breaks[0];
    in.Breaks[1].No = 2;
    // Counts 0 and 2 belong to end A, 1 and 3 to end B, one pair for each bending sign. Each count
    // has two slots in Ratio and Moment, filled or not, hence eight values for four counts.
    in.Breaks[2].Bending.Count = {2, 1, 2, 1};
    in.Breaks[2].Bending.Ratio = {0.3, 0.001, 0.001, 0, 0.25, 0.001, 0.001, 0};
    in.Breaks[2].Bending.Moment = {120.5, 340.25, 410.75, 390.5, 455.5, 0, 0, 0};
    in.Breaks[2].Bending.ShearCount = 1;
    in.Breaks[2].Bending.ShearStrength = {265.5, 0};
    in.Springs = {{2, 10000.0, 0.0}};
    in.SpringCapacity = {{1, 1234.5, 0.05}};
    in.Loads = {{4, -1.25e2}};
    TPlasColumnMN2D mn{1, {4, 3}, 523.4, {}};
    // The values are chosen to survive the printed form: 20016, the last of the second row, is
    // 2.0016e4 and needs four decimals in the mantissa. Fewer decimals would make neighbouring
    // points equal.
    for (int k = 0; k < 17; ++k) {
        mn.Block[0][k] = -1.5e-3 * (k + 1);
        mn.Block[1][k] = 2.0e4 + k;
    }
    in.Columns = {mn, mn};
    in.Columns[1].No = 2;
    return in;
}

TPlasInput3D SpatialFrame() {
    TPlasInput3D in;
    in.Control.ndir = 1;
    in.Control.method = 1;
    in.Control.tM = in.Control.tN = in.Control.tQ = 0.001;
    in.Control.StepLimit = 250;
    in.Control.JumpLimit = 0.5;
    in.Control.d_cont = 1;
    in.Control.DriftLimit = {0.005};
    // Node 3 names node 2 as its master and repeats its equations 1, 2 and 3 in the first, second
    // and sixth freedom; 4 to 6 are its own.
    in.Nodes = {{1, 0, 0, 0, {0, 0, 0, 0, 0, 0}, 0},
                {2, 3.0, 4.0, 3.5, {1, 2, 0, 0, 0, 3}, -1},
                {3, 0, 0, 3.5, {1, 2, 4, 5, 6, 3}, 2}};
    TPlasMember3D c;
    c.No = 1;
    c.Node = {1, 3, 0, 0};
    c.Kind = kPlasColumn;
    c.CodeAngle = -1.5708;
    c.E = 2500.5;
    c.Poisson = 0.2;
    c.A = 3600;
    c.ShearY = c.ShearZ = 3000;
    c.Iy = 108;
    c.Iz = 110.25;
    // Code 1 at end A makes the reader drop the end-A counts of this plane only; the codes about z
    // are 0, so BendingZ has to come back untouched.
    c.BendYCode = {1, 2};
    c.BendZCode = {0, 0};
    c.RigidY = {0, 35};
    c.RigidZ = {10, 20};
    c.SpringY = {0, 4.5e3};
    c.ColumnLength = 350.0;
    // The wall starts as a copy of the column, so all that is not set again below is shared. It
    // uses all four node places, where the column leaves the last two at 0.
    TPlasMember3D w = c;
    w.No = 2;
    w.Node = {1, 2, 3, 3};
    w.Kind = kPlasWall;
    // With both codes back at 0 the counts {1, 2, 1, 2} of the wall must survive reading, as a
    // counterpart to the column's cleared ones.
    w.BendYCode = {0, 0};
    in.Members = {c, w};
    in.Breaks.resize(2);
    in.Breaks[0].No = 1;
    in.Breaks[0].BendingY.Count = {2, 2, 2, 2};
    in.Breaks[0].BendingY.Moment = {1, 2, 3, 4, 5, 6, 7, 8};
    in.Breaks[0].BendingZ.Count = {1, 1, 1, 1};
    in.Breaks[0].BendingZ.ShearCount = 2;
    in.Breaks[0].BendingZ.ShearStrength = {400, 500};
    in.Breaks[0].Axial.TensionCount = 2;
    in.Breaks[0].Axial.TensionStrength = {100, 200};
    in.Breaks[1].No = 2;
    in.Breaks[1].BendingY.Count = {1, 2, 1, 2};
    in.Loads = {{2, 40.5}};
    TPlasColumnMN3D mn{1, {2, 3, 4, 2}, -12.5, {}};
    // Halves are exact in binary, from 0.5 up to 316.5, so the whole table can be compared with
    // plain equality after its way through text.
    for (int b = 0; b < 4; ++b)
        for (int k = 0; k < 17; ++k) mn.Block[b][k] = 100.0 * b + k + 0.5;
    in.Columns = {mn};
    return in;
}

// Covers the tables that the plane and the spatial input have in common, so one template serves
// both. Values that were computed or printed are compared with the few-ulp tolerance of
// EXPECT_DOUBLE_EQ, integers and the drift limits exactly.
template <typename Input> void ExpectCommonEqual(const Input& a, const Input& b) {
    EXPECT_EQ(a.Control.maxl, b.Control.maxl);
    EXPECT_EQ(a.Control.ndir, b.Control.ndir);
    EXPECT_EQ(a.Control.method, b.Control.method);
    EXPECT_DOUBLE_EQ(a.Control.tM, b.Control.tM);
    EXPECT_DOUBLE_EQ(a.Control.tN, b.Control.tN);
    EXPECT_DOUBLE_EQ(a.Control.tQ, b.Control.tQ);
    EXPECT_DOUBLE_EQ(a.Control.rK, b.Control.rK);
    EXPECT_EQ(a.Control.q_cont, b.Control.q_cont);
    EXPECT_EQ(a.Control.StepLimit, b.Control.StepLimit);
    EXPECT_EQ(a.Control.u_cont, b.Control.u_cont);
    EXPECT_DOUBLE_EQ(a.Control.JumpLimit, b.Control.JumpLimit);
    EXPECT_EQ(a.Control.d_cont, b.Control.d_cont);
    EXPECT_EQ(a.Control.DriftLimit, b.Control.DriftLimit);
    // The size check must come before the loop, which indexes both sides with one counter.
    // Capacity entry k belongs to spring k, so the loop also takes the capacity tables to be as
    // long as the spring tables.
    ASSERT_EQ(a.Springs.size(), b.Springs.size());
    for (std::size_t k = 0; k < a.Springs.size(); ++k) {
        EXPECT_EQ(a.Springs[k].Equation, b.Springs[k].Equation);
        EXPECT_DOUBLE_EQ(a.Springs[k].Constant, b.Springs[k].Constant);
        EXPECT_EQ(a.SpringCapacity[k].No, b.SpringCapacity[k].No);
        EXPECT_DOUBLE_EQ(a.SpringCapacity[k].Positive, b.SpringCapacity[k].Positive);
        EXPECT_DOUBLE_EQ(a.SpringCapacity[k].Negative, b.SpringCapacity[k].Negative);
    }
    ASSERT_EQ(a.Loads.size(), b.Loads.size());
    for (std::size_t k = 0; k < a.Loads.size(); ++k) {
        EXPECT_EQ(a.Loads[k].Equation, b.Loads[k].Equation);
        EXPECT_DOUBLE_EQ(a.Loads[k].Load, b.Loads[k].Load);
    }
}

// Compares all slots, including those beyond the counts. It therefore suits only members whose
// ends are not pinned; for a pinned end the counts differ on purpose and the tests compare the
// fields one by one.
void ExpectBendingEqual(const TPlasBending& a, const TPlasBending& b) {
    EXPECT_EQ(a.Count, b.Count);
    EXPECT_EQ(a.Ratio, b.Ratio);
    EXPECT_EQ(a.Moment, b.Moment);
    EXPECT_EQ(a.ShearCount, b.ShearCount);
    EXPECT_EQ(a.ShearRatio, b.ShearRatio);
    EXPECT_EQ(a.ShearStrength, b.ShearStrength);
}

void ExpectAxialEqual(const TPlasAxial& a, const TPlasAxial& b) {
    EXPECT_EQ(a.TensionCount, b.TensionCount);
    EXPECT_EQ(a.TensionRatio, b.TensionRatio);
    EXPECT_EQ(a.TensionStrength, b.TensionStrength);
    EXPECT_EQ(a.CompressionCount, b.CompressionCount);
    EXPECT_DOUBLE_EQ(a.CompressionRatio, b.CompressionRatio);
    EXPECT_DOUBLE_EQ(a.CompressionStrength, b.CompressionStrength);
}

} // namespace

TEST_F(PlasFilesTest, NamesAgreeWithTheResultNamesOfTheModel) {
    QString st1, st2;
    EXPECT_EQ(PlasFileName(base, TPlasFile::St1), kv6::StressFileName(1, false, false, st1));
    EXPECT_EQ(PlasFileName(base, TPlasFile::St2), kv6::StressFileName(2, false, false, st2));
    EXPECT_EQ(PlasFileName(base, TPlasFile::In1), base + ".In1");
    EXPECT_EQ(PlasFileName(base, TPlasFile::I23), base + ".I23");
    // A base that already ends in a dot must not get a second one.
    EXPECT_EQ(PlasFileName(base + ".", TPlasFile::In5), base + ".In5");
}

TEST_F(PlasFilesTest, PlaneCaseReadsBackAsWritten) {
    const TPlasInput2D in = Portal();
    ASSERT_TRUE(WritePlasInput(base, in));
    TPlasInput2D out;
    const kv::TIOResult r = ReadPlasInput(base, out);
    ASSERT_TRUE(r) << r.Detail().toStdString();

    ExpectCommonEqual(in, out);
    ASSERT_EQ(out.Nodes.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(out.Nodes[k].No, in.Nodes[k].No);
        EXPECT_DOUBLE_EQ(out.Nodes[k].X, in.Nodes[k].X);
        EXPECT_DOUBLE_EQ(out.Nodes[k].Y, in.Nodes[k].Y);
        EXPECT_EQ(out.Nodes[k].Dof, in.Nodes[k].Dof);
    }
    ASSERT_EQ(out.Members.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto &a = in.Members[k], &b = out.Members[k];
        EXPECT_EQ(b.Node, a.Node);
        EXPECT_EQ(b.Kind, a.Kind);
        EXPECT_DOUBLE_EQ(b.E, a.E);
        EXPECT_DOUBLE_EQ(b.Poisson, a.Poisson);
        EXPECT_DOUBLE_EQ(b.A, a.A);
        EXPECT_DOUBLE_EQ(b.I, a.I);
        EXPECT_DOUBLE_EQ(b.As, a.As);
        EXPECT_EQ(b.EndCode, a.EndCode);
        EXPECT_EQ(b.Rigid, a.Rigid);
        EXPECT_DOUBLE_EQ(b.Spring, a.Spring);
    }
    ExpectBendingEqual(in.Breaks[0].Bending, out.Breaks[0].Bending);
    ExpectAxialEqual(in.Breaks[0].Axial, out.Breaks[0].Axial);
    // The girder is pinned at end A: its end-A counts (positive and negative
    // side) are gone, end B keeps its own.
    EXPECT_EQ(out.Breaks[2].Bending.Count, (std::array<int32_t, 4>{0, 1, 0, 1}));
    // Only the counts are cleared. The end-A moments 120.5 and 340.25 stay in their slots, so the
    // end-B values do not move.
    EXPECT_EQ(out.Breaks[2].Bending.Moment, in.Breaks[2].Bending.Moment);
    ASSERT_EQ(out.Columns.size(), 2u);
    EXPECT_EQ(out.Columns[1].No, 2);
    EXPECT_EQ(out.Columns[0].Bounds, (std::array<int32_t, 2>{4, 3}));
    EXPECT_DOUBLE_EQ(out.Columns[0].NL, 523.4);
    for (int e = 0; e < 2; ++e)
        for (int k = 0; k < 17; ++k) EXPECT_DOUBLE_EQ(out.Columns[0].Block[e][k], in.Columns[0].Block[e][k]);

    // Defaults the engines apply to the control values.
    EXPECT_EQ(out.Control.EffectiveStepLimit(3), 12);
    // Both limits were stored as 0, which stands for the default: four steps for each of the 3
    // members gives 12, and the jump limit becomes 50.
    EXPECT_DOUBLE_EQ(out.Control.EffectiveJumpLimit(), 50.0);
}

TEST_F(PlasFilesTest, PlaneLinesKeepTheFixedWidths) {
    ASSERT_TRUE(WritePlasInput(base, Portal()));
    const auto in1 = Lines(TPlasFile::In1);
    // Eight fields of six characters. The first two are the node and member counts, the last two
    // the counts of loads and of M-N curves.
    EXPECT_EQ(in1[0], "     4     3     1     1     0     0     1     2");
    EXPECT_EQ(in1[1], "  0.050  0.010  0.020  0.001     1     0     0     0     0");
    EXPECT_EQ(in1[2], "    1.75");
    EXPECT_EQ(Lines(TPlasFile::In2)[3], "     4      6.00      3.55     4     7     8");
    // Order of a plane member: number, four nodes, kind, E, Poisson, A, I, As, two end codes, two
    // rigid lengths, spring. Unused node places are written as 0, so the kind keeps its position.
    EXPECT_EQ(Lines(TPlasFile::In3)[2], "     3     3     4     0     0  1   2500.5 0.200   2.80000e+03   "
                                        "1.14300e+02 2.33330e+03  1  2    0.0   30.0   1.25000e+01");
    EXPECT_EQ(Lines(TPlasFile::In4)[0], "     2   10000.0       0.0");
    EXPECT_EQ(Lines(TPlasFile::In5)[0], "     4  -1.25000e+02");
    EXPECT_EQ(Lines(TPlasFile::I22)[0], "     1   1.23450e+03   5.00000e-02");
    const auto i21 = Lines(TPlasFile::I21);
    ASSERT_GE(i21.size(), 6);
    // A plane entry takes two lines, so member 3 starts at index 4. Its counts still stand as 2 1
    // 2 1 in the file: the end-A counts are dropped on reading, not on writing.
    EXPECT_TRUE(i21[4].startsWith("     3  2  1  2  1   3.00000e-01")) << i21[4].constData();
    // The second line holds the shear count with two ratios and two strengths, then the tension
    // count with two and two, then the compression count with one of each. Unused slots are
    // written as zeros, not left out.
    EXPECT_EQ(i21[5], "  1   0.00000e+00   0.00000e+00   2.65500e+02   0.00000e+00  0   0.00000e+00   "
                      "0.00000e+00   0.00000e+00   0.00000e+00  0   0.00000e+00   0.00000e+00");
    const auto i23 = Lines(TPlasFile::I23);
    EXPECT_EQ(i23[0], "     1  4  3     523.4");
    // Each printed value has one exponent, so 17 of them show that a row of the curve stands
    // complete on a single line.
    EXPECT_EQ(i23[1].count('e'), 17);
}

TEST_F(PlasFilesTest, FieldsThatFillTheirWidthStaySeparate) {
    // A step limit of six digits fills its "%6d"; written without a blank it
    // would run into q_cont before it and both would read back wrong.
    TPlasInput2D in = Portal();
    in.Control.StepLimit = 250000;
    ASSERT_TRUE(WritePlasInput(base, in));
    // The full field gets a blank in front and the line grows by one character, whereas a
    // StepLimit of 0 takes just six. The reader must therefore go by separators and not by column
    // positions.
    EXPECT_EQ(Lines(TPlasFile::In1)[1], "  0.050  0.010  0.020  0.001     1 250000     0     0     0");
    TPlasInput2D out;
    ASSERT_TRUE(ReadPlasInput(base, out));
    EXPECT_EQ(out.Control.q_cont, 1);
    EXPECT_EQ(out.Control.StepLimit, 250000);
}

TEST_F(PlasFilesTest, SpatialCaseReadsBackAsWritten) {
    const TPlasInput3D in = SpatialFrame();
    ASSERT_TRUE(WritePlasInput(base, in));
    // The member number stands alone on the first I21 line; four lines per entry.
    const auto i21 = Lines(TPlasFile::I21);
    EXPECT_EQ(i21[0], "1");
    EXPECT_EQ(i21[4], "2");
    // The spatial form has four decimals where the plane form has two; 0.005 could not be kept
    // with two.
    EXPECT_EQ(Lines(TPlasFile::In1)[2], "  0.0050");
    // The jump limit, then the drift stop.
    EXPECT_EQ(Lines(TPlasFile::In1)[1].right(12), "   0.5     1");

    TPlasInput3D out;
    const kv::TIOResult r = ReadPlasInput(base, out);
    ASSERT_TRUE(r) << r.Detail().toStdString();
    ExpectCommonEqual(in, out);
    // The writer makes the spring file even for a case without springs, although the reader can do
    // without it when the spring count is 0.
    EXPECT_TRUE(QFile::exists(PlasFileName(base, TPlasFile::In4)));
    EXPECT_TRUE(out.Springs.empty());
    ASSERT_EQ(out.Nodes.size(), 3u);
    EXPECT_EQ(out.Nodes[1].Master, -1);
    EXPECT_EQ(out.Nodes[2].Master, 2);
    EXPECT_EQ(out.Nodes[2].Dof, in.Nodes[2].Dof);
    EXPECT_DOUBLE_EQ(out.Nodes[1].Y, 4.0);
    EXPECT_DOUBLE_EQ(out.Nodes[1].Z, 3.5);
    const TPlasMember3D &a = in.Members[0], &b = out.Members[0];
    EXPECT_DOUBLE_EQ(b.CodeAngle, a.CodeAngle);
    EXPECT_DOUBLE_EQ(b.Iz, a.Iz);
    EXPECT_EQ(b.BendYCode, a.BendYCode);
    EXPECT_EQ(b.RigidZ, a.RigidZ);
    EXPECT_EQ(b.SpringY, a.SpringY);
    EXPECT_DOUBLE_EQ(b.ColumnLength, 350.0);
    EXPECT_EQ(out.Members[1].Node, (std::array<int32_t, 4>{1, 2, 3, 3}));
    // Pinned at end A about local y: that plane's end-A counts go, the other
    // plane keeps its own.
    EXPECT_EQ(out.Breaks[0].BendingY.Count, (std::array<int32_t, 4>{0, 2, 0, 2}));
    // As in the plane case, the moments keep their slots when the counts in front of them go.
    EXPECT_EQ(out.Breaks[0].BendingY.Moment, in.Breaks[0].BendingY.Moment);
    ExpectBendingEqual(in.Breaks[0].BendingZ, out.Breaks[0].BendingZ);
    ExpectAxialEqual(in.Breaks[0].Axial, out.Breaks[0].Axial);
    ExpectBendingEqual(in.Breaks[1].BendingY, out.Breaks[1].BendingY);
    ASSERT_EQ(out.Columns.size(), 1u);
    EXPECT_EQ(out.Columns[0].Bounds, in.Columns[0].Bounds);
    EXPECT_DOUBLE_EQ(out.Columns[0].NL, -12.5);
    EXPECT_EQ(out.Columns[0].Block, in.Columns[0].Block);
    // A limit that is set wins over the default, which would be 4 x 2 = 8 here.
    EXPECT_EQ(out.Control.EffectiveStepLimit(2), 250);
}

// Every case spoils one thing in an otherwise sound portal and must end in a write error with no
// IN1 file left. The lambdas capture nothing, so they convert to the plain function pointer in
// Case.
TEST_F(PlasFilesTest, WriterRefusesTablesThatDoNotFit) {
    struct Case {
        const char* name;
        void (*spoil)(TPlasInput2D&);
    };
    const Case cases[] = {
        {"break entry missing", [](TPlasInput2D& in) { in.Breaks.pop_back(); }},
        {"capacity missing", [](TPlasInput2D& in) { in.SpringCapacity.clear(); }},
        {"drift limit missing", [](TPlasInput2D& in) { in.Control.DriftLimit.clear(); }},
        {"nodes out of order", [](TPlasInput2D& in) { std::swap(in.Nodes[0], in.Nodes[1]); }},
        {"curve of no member", [](TPlasInput2D& in) { in.Columns[0].No = 9; }},
        {"not a number", [](TPlasInput2D& in) { in.Members[1].A = std::nan(""); }},
        {"infinite",
         [](TPlasInput2D& in) { in.Breaks[2].Bending.Moment[0] = std::numeric_limits<double>::infinity(); }},
    };
    for (const Case& c : cases) {
        // A fresh portal for each case keeps the damage of one from adding to the next.
        TPlasInput2D in = Portal();
        c.spoil(in);
        // The old input is removed first, so an IN1 found below could only come from this call.
        PlasDeleteInput(base);
        const kv::TIOResult r = WritePlasInput(base, in);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.Code(), kv::ioWriteError) << c.name;
        EXPECT_FALSE(QFile::exists(PlasFileName(base, TPlasFile::In1))) << c.name;
    }
}

TEST_F(PlasFilesTest, EngineReadingRules) {
    // Hand-written plane files: no springs and no IN4/I22 at all, the I21
    // entry split at an odd place, comma separators, extra lines ignored.
    Put(TPlasFile::In1, "2 1 1 0 0 0 1 0\n0.05,0.05,0.05,0.0,0,0,0,0.5\n2.5\n");
    // Node 2 comes before node 1: the reader puts nodes in place by their number, whereas the
    // writer insists on ascending order. The line of nines lies beyond the two nodes announced in
    // IN1 and is never looked at.
    Put(TPlasFile::In2, "2 0 3.5 1 2 3\n1 0 0 0 0 0\n9 9 9 9 9 9\n");
    Put(TPlasFile::In3, "1 1 2 0 0 3 2500 0.2 3600 108 3000 0 0 0 0 0\n");
    Put(TPlasFile::In5, "1 100\n");
    // The first line stops after the seventh of eight ratios, so the leading 0 of the second line
    // is the last ratio and 50 becomes the first moment. This works only if the plane entry is
    // read as one run of numbers across line ends.
    Put(TPlasFile::I21, "1 1 1 1 1 0.001 0 0.001 0 0.001 0 0.001\n"
                        "0 50 0 60 0 0 0 0 0 1 0.001 0 400 0 0 0 0 0 0 0 0 0 0\n");
    TPlasInput2D in;
    kv::TIOResult r = ReadPlasInput(base, in);
    ASSERT_TRUE(r) << r.Detail().toStdString();
    EXPECT_EQ(in.Nodes[1].Dof, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(in.Control.tN, 0.05);
    // The file gives 0.5 as its eighth control number with u_cont at 0, and the limit in effect is
    // still 50.
    EXPECT_DOUBLE_EQ(in.Control.EffectiveJumpLimit(), 50.0);
    EXPECT_EQ(in.Control.EffectiveStepLimit(1), 4);
    // A control line of eight numbers has no drift stop.
    EXPECT_EQ(in.Control.d_cont, 0);
    const TPlasBreaks2D& b = in.Breaks[0];
    EXPECT_EQ(b.Bending.Count, (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(b.Bending.Moment[0], 50);
    EXPECT_DOUBLE_EQ(b.Bending.Moment[2], 60);
    EXPECT_EQ(b.Bending.ShearCount, 1);
    EXPECT_DOUBLE_EQ(b.Bending.ShearStrength[0], 400);
    EXPECT_TRUE(in.Springs.empty());

    // The spatial I21 lines are read one by one: merged into one they fail.
    Put(TPlasFile::In1, "1 1 1 0 0 0 0 0\n0 0 0 0 0 0 0 0\n\n");
    Put(TPlasFile::In2, "1 0 0 0 0 0 0 0 0 0 0\n");
    Put(TPlasFile::In3, "1 1 1 0 0 2 0 1 0.3 1 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0\n");
    QByteArray merged = "1";
    // With the member number this makes 59 values, just what a spatial entry holds: 1 + 25 for
    // each of the two bending planes + 8 for the axial part. The failure thus comes from the
    // missing lines, not from missing numbers.
    for (int k = 0; k < 58; ++k) merged += " 0";
    Put(TPlasFile::I21, merged + "\n");
    TPlasInput3D spatial;
    EXPECT_FALSE(ReadPlasInput(base, spatial));
    // The number line and three blank lines make up the four lines of one entry. Blank lines pass
    // where absent ones fail.
    Put(TPlasFile::I21, "1\n\n\n\n");
    r = ReadPlasInput(base, spatial);
    EXPECT_TRUE(r) << r.Detail().toStdString();
}

TEST_F(PlasFilesTest, DamagedInputFailsWithItsFileAndLine) {
    struct Case {
        TPlasFile file;
        const char* text;
        int line;
    };
    // Each case spoils one file of a sound plane case.
    const Case cases[] = {
        {TPlasFile::In1, "3 3 1 1 0 0 1 2\n", 2},                      // line missing
        {TPlasFile::In1, "-1 3 1 1 0 0 1 2\n0 0 0 0 0 0 0 0\n1\n", 1}, // negative count
        {TPlasFile::In1, "4 3 1 1 0 0 1 9\n0 0 0 0 0 0 0 0\n1\n", 1},  // more curves than members
        {TPlasFile::In2, "1 0 0 0 1 2\n1 6 0 0 0 3\n3 0 3.5 4 5 6\n4 6 3.5 4 7 8\n", 2},  // node repeated
        {TPlasFile::In2, "1 0 0 0 1 2\n2 6 0 0 0 3\n3 0 3.5 4 x 6\n4 6 3.5 4 7 8\n", 3},  // damaged number
        {TPlasFile::In2, "1 0 0 0 1 2\n2 6 0 0 0 3\n3 0 3.5 4 5 99\n4 6 3.5 4 7 8\n", 3}, // no equation 99
        {TPlasFile::In3, "1 1 3 0 0 3 1 1 1 1 1 0 0 0 0 0\n2 2 7 0 0 3 1 1 1 1 1 0 0 0 0 0\n3",
         2}, // no node 7
        {TPlasFile::In3, "1 1 3 0 0 3 1 1 1 1 1 0 0 0 0 0\n2 2 4 0 0 8 1 1 1 1 1 0 0 0 0 0\n3", 2}, // kind 8
        {TPlasFile::In3, "1 1 3 0 0 3 1 1 1 1 1 0 0 0 0 0\n", 2}, // lines missing
        {TPlasFile::I22, "2 5 5\n", 1},                           // spring 2 of 1
        {TPlasFile::In5, "99 1\n", 1},                            // no such equation
        {TPlasFile::In5, "0 1\n", 1},                             // a load on a restrained freedom
        {TPlasFile::In4, "0 100 0\n", 1},                         // a spring on a restrained freedom
        {TPlasFile::I23, "1 5 2 0\n\n\n2 2 2 0\n\n\n", 3},        // five boundaries
    };
    for (const Case& c : cases) {
        // The whole case is written anew each time, which repairs the file spoiled by the case
        // before; only then is one file replaced.
        ASSERT_TRUE(WritePlasInput(base, Portal()));
        Put(c.file, c.text);
        TPlasInput2D in;
        const kv::TIOResult r = ReadPlasInput(base, in);
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.Code(), kv::ioReadError) << c.text;
        EXPECT_EQ(r.FileName(), PlasFileName(base, c.file)) << c.text;
        EXPECT_EQ(r.Line(), c.line) << c.text;
        EXPECT_FALSE(r.Detail().isEmpty());
        // The same failure can also be turned into an exception by callers that work with those.
        EXPECT_THROW(r.Raise(), kv::EInOutError);
    }
    // A break count beyond two would index past the break moments.
    ASSERT_TRUE(WritePlasInput(base, Portal()));
    QByteArray i21 = Get(TPlasFile::I21);
    // Member number 1 fills bytes 0 to 5 and its first break count bytes 6 to 8. Replacing three
    // bytes by three leaves the rest of the file as it was, so the count is the only thing wrong.
    i21.replace(6, 3, "  3");
    Put(TPlasFile::I21, i21.constData());
    TPlasInput2D in;
    EXPECT_FALSE(ReadPlasInput(base, in));
    // A missing file is the file layer's "file not found".
    ASSERT_TRUE(WritePlasInput(base, Portal()));
    // The portal has one spring, so IN4 is required here, unlike in a case whose spring count is
    // 0.
    QFile::remove(PlasFileName(base, TPlasFile::In4));
    const kv::TIOResult r = ReadPlasInput(base, in);
    EXPECT_EQ(r.Code(), kv::ioFileNotFound);
}

TEST_F(PlasFilesTest, SummaryLayout) {
    TPlasSummary s;
    s.CapacityCode = kPlasDriftLimit;
    s.LastStep = 17;
    s.CapacityStep = 0; // a run that stopped before its first step
    s.RecordLength = 1234;
    s.FirstHingeStep = 5;
    s.q_cont = 1;
    s.LastCode = kPlasNoEvent;
    ASSERT_TRUE(WritePlasSummary(base, s));
    const QByteArray bytes = Get(TPlasFile::St1);
    // The record has a fixed size of 104 bytes, that is 26 integers of four bytes.
    ASSERT_EQ(bytes.size(), 104);
    // Copies the four bytes out instead of casting the pointer, since the byte array promises no
    // alignment for integers. The position is in bytes and must not exceed 100.
    auto at = [&](int pos) {
        int32_t v = 0;
        std::memcpy(&v, bytes.constData() + pos, 4);
        return v;
    };
    EXPECT_EQ(at(0), 3);
    EXPECT_EQ(at(4), 17);
    // A CapacityStep of 0 is stored as 1, the lowest step that has a record.
    EXPECT_EQ(at(8), 1);
    EXPECT_EQ(at(12), 1234);
    EXPECT_EQ(at(16), 5);
    EXPECT_EQ(at(24), 1);
    EXPECT_EQ(at(36), 7);
    for (int pos : {20, 28, 32, 40, 76, 80, 96}) EXPECT_EQ(at(pos), 0) << pos;

    TPlasSummary back;
    ASSERT_TRUE(ReadPlasSummary(base, back));
    // The integers agree although CapacityStep went in as 0 and came back as 1, so Ints() itself
    // already applies the lower bound.
    EXPECT_EQ(back.Ints(), s.Ints());
    EXPECT_EQ(back.CapacityStep, 1);

    // Five bytes are a damaged summary and give a read error; after clearing, the file is absent
    // and the code is a different one. Callers can tell the two apart.
    Put(TPlasFile::St1, "short");
    EXPECT_EQ(ReadPlasSummary(base, back).Code(), kv::ioReadError);
    ASSERT_TRUE(PlasClearResults(base));
    EXPECT_EQ(ReadPlasSummary(base, back).Code(), kv::ioFileNotFound);
}

TEST_F(PlasFilesTest, StepRecords) {
    const TPlasStepLayout layout{2, 1, 3};
    // The parts are 2 levels of 40 bytes, 1 spring of 16 (two integers and a double) and 3 members
    // of 168. A member is 10 integers, Kind and I, followed by 16 doubles, F and V: 40 + 128. That
    // makes 600 bytes a step.
    EXPECT_EQ(layout.RecordLength(), 80 + 16 + 504);
    // Opening the writer must discard this text; otherwise the size check after closing would not
    // come out at three records.
    Put(TPlasFile::St2, "records of an earlier run");

    // Makes a step whose values depend on the step, the member and the slot, so a record read from
    // the wrong place shows up. I[k] of the third member in step 2, for example, runs from 220 to
    // 228. The spring yields in step 3.
    auto stepOf = [&](int t) {
        TPlasStep s;
        s.Levels.Load = {10.0 * t, 20.0 * t};
        s.Levels.Displacement = {0.1 * t, 0.3 * t};
        s.Springs = {{t > 2 ? 1 : 0, t > 2 ? 3 : 0, -5.5 * t}};
        s.Members.resize(3);
        for (int m = 0; m < 3; ++m) {
            TPlasMemberStep& r = s.Members[m];
            r.Kind = m + 1;
            for (int k = 0; k < 9; ++k) r.I[k] = 100 * t + 10 * m + k;
            for (int k = 0; k < 6; ++k) r.F[k] = t + 0.01 * m + 0.001 * k;
            for (int k = 0; k < 10; ++k) r.V[k] = -(t + 0.1 * k);
        }
        return s;
    };
    TPlasStepWriter w;
    ASSERT_TRUE(w.Open(base, layout));
    for (int t = 1; t <= 3; ++t) ASSERT_TRUE(w.Write(stepOf(t)));
    TPlasStep wrong = stepOf(4);
    wrong.Members.pop_back();
    // A step that does not match the layout is refused before it counts. The file must stay a
    // whole number of records, since steps are found by multiplication.
    EXPECT_EQ(w.Write(wrong).Code(), kv::ioWriteError);
    EXPECT_EQ(w.Steps(), 3);
    ASSERT_TRUE(w.Close());
    const QByteArray bytes = Get(TPlasFile::St2);
    ASSERT_EQ(bytes.size(), 3 * layout.RecordLength());

    // Record 2 found at (2 - 1) x length without knowing the member kinds.
    double load = 0;
    // Record 2 starts at byte 600. The loads of all levels stand first, so the second level's load
    // is 8 bytes further on: 20 x 2 = 40.
    std::memcpy(&load, bytes.constData() + layout.RecordLength() + 8, 8);
    EXPECT_DOUBLE_EQ(load, 40.0);
    int32_t kind = 0;
    // Skips one record, the levels and springs, and one member of 168 bytes. The kind is the first
    // integer of a member, and the second member has kind 2.
    std::memcpy(&kind, bytes.constData() + layout.RecordLength() + layout.MemberOffset() + 168, 4);
    EXPECT_EQ(kind, 2);

    TPlasStepReader r;
    ASSERT_TRUE(r.Open(base, layout, layout.RecordLength()));
    EXPECT_EQ(r.StepCount(), 3);
    TPlasStep s;
    ASSERT_TRUE(r.ReadStep(3, s));
    const TPlasStep want = stepOf(3);
    EXPECT_EQ(s.Levels.Load, want.Levels.Load);
    EXPECT_EQ(s.Levels.Displacement, want.Levels.Displacement);
    // The steps were written with MeanDrift left empty; it is filled up with zeros, one for each
    // level.
    EXPECT_EQ(s.Levels.MeanDrift, (std::vector<double>{0, 0}));
    EXPECT_EQ(s.Springs[0].State, 1);
    EXPECT_EQ(s.Springs[0].YieldStep, 3);
    EXPECT_DOUBLE_EQ(s.Springs[0].Force, -16.5);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(s.Members[m].Kind, want.Members[m].Kind);
        EXPECT_EQ(s.Members[m].I, want.Members[m].I);
        EXPECT_EQ(s.Members[m].F, want.Members[m].F);
        EXPECT_EQ(s.Members[m].V, want.Members[m].V);
    }
    TPlasMemberStep one;
    // Steps and members are both counted from 1, so member 3 is Members[2]. This reads one member
    // without the rest of its step.
    ASSERT_TRUE(r.ReadMember(2, 3, one));
    EXPECT_EQ(one.I, stepOf(2).Members[2].I);
    TPlasLevels levels;
    ASSERT_TRUE(r.ReadLevels(1, levels));
    EXPECT_EQ(levels.Load, stepOf(1).Levels.Load);
    // Step 0 and the step after the last are refused, as are step 0 and member 4 of 3 in the calls
    // below.
    for (int step : {0, 4}) EXPECT_FALSE(r.ReadStep(step, s)) << step;
    EXPECT_FALSE(r.ReadMember(0, 1, one));
    EXPECT_FALSE(r.ReadMember(1, 4, one));
    r.Close();

    // A last record cut short is no step.
    QFile f(PlasFileName(base, TPlasFile::St2));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This leaves 1300 bytes. The step count is the number of whole 600-byte records, so 2, and
    // the last 100 bytes are passed over.
    f.write(bytes.left(2 * layout.RecordLength() + 100));
    f.close();
    ASSERT_TRUE(r.Open(base, layout));
    EXPECT_EQ(r.StepCount(), 2);
    EXPECT_FALSE(r.ReadStep(3, s));
    // A record length below the layout's bytes cannot be read.
    EXPECT_FALSE(r.Open(base, layout, layout.RecordLength() - 8));
}

TEST_F(PlasFilesTest, DeletingTheFilesOfACase) {
    ASSERT_TRUE(WritePlasInput(base, Portal()));
    TPlasSummary s;
    ASSERT_TRUE(WritePlasSummary(base, s));
    PlasDeleteInput(base);
    for (TPlasFile f : {TPlasFile::In1, TPlasFile::In2, TPlasFile::In3, TPlasFile::In4, TPlasFile::In5,
                        TPlasFile::I21, TPlasFile::I22, TPlasFile::I23})
        EXPECT_FALSE(QFile::exists(PlasFileName(base, f)));
    // Deleting the input leaves the results alone; they go only with PlasClearResults.
    EXPECT_TRUE(QFile::exists(PlasFileName(base, TPlasFile::St1)));
    PlasDeleteInput(base); // nothing left: passed over
    EXPECT_TRUE(PlasClearResults(base));
    EXPECT_FALSE(QFile::exists(PlasFileName(base, TPlasFile::St1)));
}
