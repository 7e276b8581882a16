// The tension-brace re-analysis: the brace states from the main run, the
// result slots of the four seismic directions on hand-made result files,
// the runs against plain runs with one diagonal through the real solver,
// the wind sub-cases with their brace states, reactions, failures, and the
// sample building with a tension brace.
#include "calc/StrBrace.h"

#include "calc/StressModelFixture.h"
#include "model/CalcShared.h"
#include "model/DataFile.h"
#include "model/ResultReaders.h"
#include "platform/MessageBox.h"
#include "stress/Str3DExchange.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

// Script answer of a solver call that lets the real solver run.
constexpr int kRealSolver = -100;

// A run whose solver can be scripted call by call; without a script the
// real solver runs.
class TBraceCalc : public TTheCalc {
public:
    using TTheCalc::CalcStrBrace;
    using TTheCalc::TTheCalc;
    std::function<int(int call, const QString& path)> Solver;
    std::function<void(int call)> OnCall; // sees the model of each run
    int Calls = 0;

protected:
    int StrMain(TStr3D& solver, const QString& path) override {
        ++Calls;
        if (OnCall) OnCall(Calls);
        const int r = Solver ? Solver(Calls, path) : kRealSolver;
        return r == kRealSolver ? TTheCalc::StrMain(solver, path) : r;
    }
};

// The counts of the control file: nodes and members.
std::pair<int, int> ControlCounts(const QString& path) {
    QFile f(path + "In1");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList head = QString::fromLatin1(f.readLine()).simplified().split(' ');
    return {head.value(0).toInt(), head.value(1).toInt()};
}

// Result file of `members` members (blocks A and B from fill) and `nodes`
// nodes at rest.
void WriteResult(const QString& file, int members, int nodes,
                 const std::function<void(int m, std::array<double, 28>&)>& fill = {}) {
    std::vector<double> blocks;
    for (int m = 1; m <= members; ++m) {
        std::array<double, 28> v{};
        if (fill) fill(m, v);
        blocks.insert(blocks.end(), v.begin(), v.end());
    }
    ASSERT_TRUE(
        Str3DWriteResult(file.toStdString(), blocks, nodes, std::vector<double>(size_t(nodes) * 6, 0.0)));
}

QByteArray FileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CreateZeros(int file, qint64 bytes) {
    QFile f(WorkFileName(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(QByteArray(bytes, '\0')), bytes);
}

void PutSingle(int file, qint64 pos, float v) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(file));
    f.Seek(pos);
    f.WriteSingle(v);
    ASSERT_TRUE(f.Close());
}

// One bay of 6 m x 5 m over one storey through the load stage; the first
// X girder of the base carries a brace over its span.
class StrBrace : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500});
        nMsg = 0;
        calc.ReStart = 1;
        ASSERT_TRUE(calc.CalcPre()) << ::testing::PrintToString(MessageCodes());
        nMsg = 0;
        calc.Calls = 0; // the story-stiffness run of the load stage
        LoadFloor(0, 1);
        brace = BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber];
        SetBrace(3);
    }
    void TearDown() override {
        nTensionBrace = 0;
        DesignOptA[kDesWindCase] = 0;
    }
    void SetBrace(int type) {
        TBeamWorkRec rec = kvtest::BeamRec(brace);
        rec.Data[9] = static_cast<int16_t>(type);
        rec.Data[13] = 1;  // over one span
        rec.Data[27] = 0;  // area entered directly
        rec.Data[3] = 200; // 20 cm2
        kvtest::PutBeamRec(brace, rec);
        nTensionBrace = type == 3 ? 1 : 0;
    }
    // The results of the X case of a plain run.
    struct TXCase {
        std::vector<std::array<float, 5>> girders;
        std::vector<std::array<float, 11>> columns;
        std::vector<float> reactions; // W4 field 22 by point
        float first = 0, second = 0;  // brace axial forces
    };
    TXCase XCase() {
        TXCase x;
        for (int r = 1; r <= nW2Num; ++r) {
            const TBeamWorkRec g = kvtest::BeamRec(r);
            x.girders.push_back({g.Rslt[26], g.Rslt[27], g.Rslt[28], g.Rslt[29], g.Rslt[30]});
        }
        for (int r = 1; r <= nW3Num; ++r) {
            const TColWorkRec c = kvtest::ColRec(r);
            std::array<float, 11> v{};
            for (int i = 0; i < 11; ++i) v[i] = c.Rslt[29 + i];
            x.columns.push_back(v);
        }
        for (int p = 1; p <= nW4Num; ++p) x.reactions.push_back(kvtest::NodeRec(p).Value[22]);
        const TBeamWorkRec b = kvtest::BeamRec(brace);
        x.first = b.Rslt[31];
        x.second = b.Rslt[33];
        return x;
    }
    int Diagonals(int kind) const {
        int n = 0;
        for (size_t m = 1; m < calc.Stress().MemberIndex.size(); ++m)
            n += calc.Stress().MemberIndex[m][0] == kind;
        return n;
    }
    QString Wrk() const { return strWorkBase + QStringLiteral("."); }

    kvtest::TRecordingSink sink;
    kvtest::TStressStagesDouble stages;
    TBraceCalc calc{sink, stages};
    int brace = 0;
};

TEST(BraceStates, PairAndWindTables) {
    struct Pair {
        float n1, n2;
        int state;
    };
    const Pair pairs[] = {{5, 3, 3}, {0, 0, 3}, {5, -3, 1}, {0, -1, 1}, {-5, -3, 2}, {-5, 3, 0}, {-5, 0, 0}};
    for (const Pair& p : pairs) EXPECT_EQ(BracePairState(p.n1, p.n2), p.state) << p.n1 << " " << p.n2;
    struct Wind {
        float n;
        int state;
    };
    const Wind winds[] = {{-0.011f, 1}, {-0.01f, 0}, {0.0f, 0}, {0.01f, 0},
                          {0.011f, 2},  {-50.0f, 1}, {50.0f, 2}};
    for (const Wind& w : winds) EXPECT_EQ(WindBraceState(w.n), w.state) << w.n;
}

// Hand-made results of one girder, one column, the two diagonals of a
// brace and a wall into the slots of each direction.
TEST_F(StrBrace, SlotsOfTheFourDirections) {
    LoadFloor(0, 1);
    const int girder = BeamInfo[NodeInfo[0][1][kNodeBeamX]][kBeamNumber];
    const int wall = BeamInfo[NodeInfo[0][0][kNodeBeamY]][kBeamNumber];
    const int column = ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColNumber];
    calc.Stress().MemberIndex = {{0, 0, 0, 0, 0}, {1, 1, 2, 0, 0}, {3, 1, 3, 0, 0},
                                 {4, 1, 4, 0, 0}, {5, 2, 3, 0, 0}, {8, 1, 2, 3, 4}};
    TStrMaps maps;
    maps.MemberRecord = {0, girder, column, brace, brace, wall};
    maps.SupportIndex = {0, 1, 2, 0, 0};
    TStrCounts counts;
    counts.Members = 5;
    counts.Nodes = 4;
    counts.NodeLoads = {1, 1, 1, 0, 0};
    const QByteArray w2Before = FileBytes(WorkFileName(kBeamWorkFile));
    const QByteArray w3Before = FileBytes(WorkFileName(kColumnWorkFile));

    const int girderSlot[4] = {26, 46, 35, 55}, columnSlot[4] = {29, 56, 40, 67};
    const int firstSlot[4] = {31, 51, 40, 60}, secondSlot[4] = {33, 53, 42, 62};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        const double s = d % 2 == 0 ? -1.0 : 1.0;
        const QString file = Wrk() + QString::number(d <= 2 ? 3002 : 3003);
        WriteResult(file, 5, 4, [&](int m, std::array<double, 28>& v) {
            for (int i = 0; i < 14; ++i) v[i] = 100.0 * m + d + i + 1; // slot i + 1
            v[14 + 2] = 10.0 * m;                                      // B3: vertical force at i
        });
        maps.Reaction.assign(3, 0.0f);
        ASSERT_TRUE(calc.SetBraceStr(Wrk(), d, counts, maps));
        EXPECT_FALSE(QFile::exists(file));
        const auto A = [&](int m, int slot) { return float(s * (100.0 * m + d + slot)); };
        const TBeamWorkRec g = kvtest::BeamRec(girder);
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(g.Rslt[girderSlot[d - 1] + i], A(1, i + 1)) << i;
        const TColWorkRec c = kvtest::ColRec(column);
        const float col[11] = {A(2, 6),  A(2, 7),  A(2, 8),  -A(2, 9), -A(2, 10), -A(2, 1),
                               -A(2, 2), -A(2, 3), -A(2, 4), -A(2, 5), A(2, 11)};
        for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(c.Rslt[columnSlot[d - 1] + i], col[i]) << i;
        const TBeamWorkRec b = kvtest::BeamRec(brace);
        EXPECT_FLOAT_EQ(b.Rslt[firstSlot[d - 1]], A(3, 11));
        EXPECT_FLOAT_EQ(b.Rslt[secondSlot[d - 1]], A(4, 11));
        const TBeamWorkRec w = kvtest::BeamRec(wall);
        const float wv[4] = {A(5, 1), A(5, 3), A(5, 4), A(5, 11)};
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(w.Rslt[firstSlot[d - 1] + i], wv[i]) << i;
        // Node 1 (support 1) ends the girder, the column, the first
        // diagonal and the wall; node 2 (support 2) the second diagonal and
        // the wall's corner b (B6 = 0).
        EXPECT_FLOAT_EQ(maps.Reaction[1], float(s * (10 + 20 + 30 + 50)));
        EXPECT_FLOAT_EQ(maps.Reaction[2], float(s * 40));
    }
    // The long-term results stay byte for byte.
    const QByteArray w2After = FileBytes(WorkFileName(kBeamWorkFile));
    const QByteArray w3After = FileBytes(WorkFileName(kColumnWorkFile));
    for (int r = 1; r <= nW2Num; ++r) {
        const qint64 at = qint64(r - 1) * kBeamRecordBytes + 72 + 4 * 17;
        EXPECT_EQ(w2After.mid(at, 20), w2Before.mid(at, 20)) << r;
    }
    for (int r = 1; r <= nW3Num; ++r) {
        const qint64 at = qint64(r - 1) * kColumnRecordBytes + 56 + 4 * 18;
        EXPECT_EQ(w3After.mid(at, 44), w3Before.mid(at, 44)) << r;
    }

    // A result file that does not fit the model: 301 and a fatal stop.
    WriteResult(Wrk() + "3002", 5, 3);
    EXPECT_FALSE(calc.SetBraceStr(Wrk(), 1, counts, maps));
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(MessageCodes(), std::vector<int>{301});
    EXPECT_EQ(calc.StopLine(), QStringLiteral("応力計算結果の読込み時にエラーが発生しました"));
}

// In each direction only the diagonal in tension acts: the results equal
// those of a plain run with that diagonal alone, negated in the reversed
// slots; the long-term results stay as they were.
TEST_F(StrBrace, EachDirectionEqualsAPlainRunWithItsTensionDiagonal) {
    // Plain runs with the first (type 2) and with the second diagonal
    // (type 1) at full area.
    TXCase plain[2];
    for (int k = 0; k < 2; ++k) {
        SetBrace(k == 0 ? 2 : 1);
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
        plain[k] = XCase();
    }
    // Under +X the two diagonals pull and push.
    ASSERT_LT(plain[0].first * plain[1].second, 0.0f);
    const int tension = plain[0].first < 0.0f ? 0 : 1; // negative axial force: tension

    SetBrace(3);
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    const QByteArray w2Main = FileBytes(WorkFileName(kBeamWorkFile));
    const QByteArray w3Main = FileBytes(WorkFileName(kColumnWorkFile));
    const int calls = calc.Calls;
    ASSERT_TRUE(calc.CalcStrBrace()) << ::testing::PrintToString(MessageCodes());
    EXPECT_FALSE(calc.bFatalErr);
    EXPECT_EQ(calc.Calls - calls, 4); // no wind: the four seismic runs

    // The pair's X state: only the diagonal in tension in the main run.
    const TBeamWorkRec b = kvtest::BeamRec(brace);
    EXPECT_EQ(b.Data[33], tension == 0 ? 0 : 1);
    EXPECT_EQ(GetBraceCase(b.Data[33], b.Data[34], 1), tension == 0 ? 2 : 1);
    // X+: the tension diagonal as in its plain run, the other carries
    // nothing; X-: the other diagonal, negated.
    const float plus = tension == 0 ? b.Rslt[31] : b.Rslt[33];
    const float idle = tension == 0 ? b.Rslt[33] : b.Rslt[31];
    EXPECT_NEAR(plus, tension == 0 ? plain[0].first : plain[1].second, 1e-3);
    EXPECT_LT(plus, 0.0f);
    EXPECT_EQ(idle, 0.0f);
    const float minusOther = tension == 0 ? b.Rslt[53] : b.Rslt[51];
    const float minusIdle = tension == 0 ? b.Rslt[51] : b.Rslt[53];
    EXPECT_NEAR(minusOther, -(tension == 0 ? plain[1].second : plain[0].first), 1e-3);
    EXPECT_EQ(minusIdle, 0.0f);

    const TXCase& on = plain[tension];
    const TXCase& off = plain[1 - tension];
    const auto near = [](float a, float e) { return std::abs(a - e) <= 1e-3f * (1.0f + std::abs(e)); };
    for (int r = 1; r <= nW2Num; ++r) {
        const TBeamWorkRec g = kvtest::BeamRec(r);
        for (int i = 0; i < 5; ++i) {
            EXPECT_PRED2(near, g.Rslt[26 + i], on.girders[r - 1][i]) << r << " " << i;
            EXPECT_PRED2(near, g.Rslt[46 + i], -off.girders[r - 1][i]) << r << " " << i;
        }
    }
    for (int r = 1; r <= nW3Num; ++r) {
        const TColWorkRec c = kvtest::ColRec(r);
        for (int i = 0; i < 11; ++i) {
            EXPECT_PRED2(near, c.Rslt[29 + i], on.columns[r - 1][i]) << r << " " << i;
            EXPECT_PRED2(near, c.Rslt[56 + i], -off.columns[r - 1][i]) << r << " " << i;
        }
    }
    for (int p = 1; p <= nW4Num; ++p) {
        const TNodeWorkRec n = kvtest::NodeRec(p);
        EXPECT_PRED2(near, n.Value[22], on.reactions[p - 1]) << p;
        EXPECT_PRED2(near, n.Value[24], -off.reactions[p - 1]) << p;
    }
    // Long-term results byte for byte as the main run left them.
    const QByteArray w2 = FileBytes(WorkFileName(kBeamWorkFile));
    const QByteArray w3 = FileBytes(WorkFileName(kColumnWorkFile));
    for (int r = 1; r <= nW2Num; ++r) {
        const qint64 at = qint64(r - 1) * kBeamRecordBytes + 72 + 4 * 17;
        EXPECT_EQ(w2.mid(at, 20), w2Main.mid(at, 20)) << r;
    }
    for (int r = 1; r <= nW3Num; ++r) {
        const qint64 at = qint64(r - 1) * kColumnRecordBytes + 56 + 4 * 18;
        EXPECT_EQ(w3.mid(at, 44), w3Main.mid(at, 44)) << r;
    }
    // Nothing of the exchange left behind.
    for (const char* f : {"In1", "In2", "In3", "1001", "2001", "3001", "3002", "3003"})
        EXPECT_FALSE(QFile::exists(Wrk() + f)) << f;
}

// A support whose long-term reaction is 120 kN and whose X- reaction is
// -130 kN: message 310 in direction 0 with its frame, floor and position.
TEST_F(StrBrace, NegativeShortTermReaction) {
    for (int p = 1; p <= nW4Num; ++p)
        PutSingle(kNodeWorkFile, qint64(p - 1) * kNodeRecordBytes + 20 + 4 * 21, 120.0f);
    // W44 of an earlier run stays untouched without the wind calculation.
    CreateZeros(44, qint64(nW2Num) * 260);
    PutSingle(44, 4 * 45, -5.0f);
    const QByteArray w44 = FileBytes(WorkFileName(44));
    int supported = 0; // a column standing on a support
    calc.OnCall = [&](int call) {
        const auto& nodes = calc.Stress().StrModel.Input.Nodes;
        if (call != 1 || nodes.empty()) return;
        double x = 1e9, y = 1e9, z = 1e9;
        for (const auto& n : nodes) x = std::min(x, n.X), y = std::min(y, n.Y), z = std::min(z, n.Z);
        for (size_t m = 1; m < calc.Stress().MemberIndex.size() && supported == 0; ++m) {
            if (calc.Stress().MemberIndex[m][0] != 3) continue;
            const auto& n = nodes.at(size_t(calc.Stress().MemberIndex[m][1]) - 1);
            if (n.X == x && n.Y == y && n.Z == z) supported = int(m);
        }
    };
    calc.Solver = [&](int call, const QString& path) {
        const auto [nodes, members] = ControlCounts(path);
        for (int c = 0; c < 3; ++c)
            WriteResult(path + QString::number(3001 + c), members, nodes,
                        [&](int m, std::array<double, 28>& v) {
                            if (call == 2 && c == 1 && m == supported) v[14 + 2] = 130.0; // reversed in X-
                        });
        return 3;
    };
    ASSERT_TRUE(calc.CalcStrBrace()) << ::testing::PrintToString(MessageCodes());
    ASSERT_GT(supported, 0);
    EXPECT_EQ(calc.Calls, 4);
    int point = 0;
    for (int p = 1; p <= nW4Num; ++p)
        if (kvtest::NodeRec(p).Value[24] == -130.0f) point = p;
    ASSERT_GT(point, 0);
    const TNodeWorkRec n = kvtest::NodeRec(point);
    EXPECT_EQ(n.Value[22], 0.0f);
    ASSERT_EQ(MessageCodes(), std::vector<int>{310});
    EXPECT_EQ(MsgList[1].Dir, 0);
    EXPECT_EQ(MsgList[1].Frame, n.Head[2]); // the Y axis of the X frame
    EXPECT_EQ(MsgList[1].Floor, n.Head[0]);
    EXPECT_EQ(MsgList[1].Axis, n.Head[1]);
    EXPECT_EQ(FileBytes(WorkFileName(44)), w44);
}

// A solver failure in the third run: 303, the fatal flag, the stage fails
// and no exchange or result file is left.
TEST_F(StrBrace, SolverFailureStopsTheStage) {
    calc.Solver = [&](int call, const QString&) {
        return call == 4 ? -3 : kRealSolver; // the main run, then X+, X-, Y+
    };
    EXPECT_FALSE(calc.CalcStrControl());
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(calc.Calls, 4);
    const std::vector<int> codes = MessageCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), 303), codes.end()) << ::testing::PrintToString(codes);
    for (const char* f : {"In1", "In2", "In3", "In4", "1001", "1002", "1003", "2001", "3001", "3002", "3003"})
        EXPECT_FALSE(QFile::exists(Wrk() + f)) << f;
}

// The wind sub-cases: each with the diagonals its states allow; W44 absent
// while the wind calculation is on is a fatal stop before anything is
// changed.
TEST_F(StrBrace, WindSubCasesFollowTheirBraceStates) {
    DesignOptA[kDesWindCase] = 1;
    const QByteArray w2 = FileBytes(WorkFileName(kBeamWorkFile));
    EXPECT_FALSE(calc.CalcStrBrace());
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(MessageCodes(), std::vector<int>{301});
    EXPECT_EQ(FileBytes(WorkFileName(kBeamWorkFile)), w2);
    EXPECT_EQ(calc.Calls, 0);

    calc.bFatalErr = false;
    nMsg = 0;
    CreateZeros(44, qint64(nW2Num) * 260);
    CreateZeros(45, qint64(nW3Num) * 380);
    CreateZeros(46, qint64(nW4Num) * 200);
    // Sub-cases 0..3 of the brace: first only, second only, none, both.
    const float n[8] = {-0.5f, 0.5f, 0.005f, -0.02f, 0.5f, 0.5f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i) PutSingle(44, qint64(brace - 1) * 260 + 4 * (45 + i), n[i]);
    // A second tension brace without a span writes no diagonal.
    LoadFloor(0, 1);
    const int spanless = BeamInfo[NodeInfo[0][1][kNodeBeamX]][kBeamNumber];
    TBeamWorkRec rec = kvtest::BeamRec(spanless);
    rec.Data[9] = 3;
    rec.Data[13] = 0;
    kvtest::PutBeamRec(spanless, rec);

    std::vector<std::array<int, 2>> diagonals;
    calc.OnCall = [&](int) { diagonals.push_back({Diagonals(4), Diagonals(5)}); };
    ASSERT_TRUE(calc.CalcStrBrace()) << ::testing::PrintToString(MessageCodes());
    EXPECT_EQ(calc.Calls, 8);
    ASSERT_EQ(diagonals.size(), 8u);
    const std::array<int, 2> expected[4] = {{1, 0}, {0, 1}, {0, 0}, {1, 1}};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(diagonals[4 + j], expected[j]) << j;
    const std::array<int32_t, 8> states = {1, 2, 0, 1, 2, 2, 0, 0};
    EXPECT_EQ(calc.Stress().BraceTemp.at(brace), states);
    // The main run's wind brace forces are replaced by the brace runs'.
    const QByteArray w44 = FileBytes(WorkFileName(44));
    float v = 0.0f;
    std::memcpy(&v, w44.constData() + qint64(brace - 1) * 260 + 4 * 46, 4);
    EXPECT_EQ(v, 0.0f);
    for (const char* f : {"In1", "1001", "1005", "2001", "3001"}) EXPECT_FALSE(QFile::exists(Wrk() + f)) << f;
}

// A tension brace whose span runs past the end of its frame has no
// diagonal in any run; an ordinary brace like it is still a bad record.
TEST_F(StrBrace, TensionBracePastTheFrameEndHasNoDiagonal) {
    TBeamWorkRec rec = kvtest::BeamRec(brace);
    rec.Data[13] = 3; // the frame has one bay
    kvtest::PutBeamRec(brace, rec);
    std::vector<int> diagonals;
    calc.OnCall = [&](int) { diagonals.push_back(Diagonals(4) + Diagonals(5)); };
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    ASSERT_TRUE(calc.CalcStrBrace()) << ::testing::PrintToString(MessageCodes());
    EXPECT_EQ(diagonals, std::vector<int>(5, 0));

    SetBrace(2);
    rec = kvtest::BeamRec(brace);
    rec.Data[13] = 3;
    kvtest::PutBeamRec(brace, rec);
    EXPECT_FALSE(calc.CalcStr(0));
    EXPECT_TRUE(calc.bFatalErr);
    // The first run's route messages stay in the list; the bad record is
    // the last one reported.
    ASSERT_FALSE(MessageCodes().empty());
    EXPECT_EQ(MessageCodes().back(), 301);
}

// The sample building with its braces made tension braces: the stage ends,
// and the diagonal of a pair that is in compression in a direction carries
// nothing in that direction.
TEST(StrBraceSample, SampleBuildingWithTensionBraces) {
    kvtest::FreshModel();
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
    int braces = 0;
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloor(k, 1);
        for (auto& row : BeamInfo)
            if (row[kBeamSection] >= 0 && row[kBeamBrace] >= 0) {
                row[kBeamBrace] = 3;
                ++braces;
            }
        SaveFloorFile(k);
    }
    ASSERT_GT(braces, 0);
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStressStagesDouble stages;
    TBraceCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre()) << ::testing::PrintToString(MessageCodes());
    ASSERT_GT(nTensionBrace, 0);
    calc.Calls = 0;
    const bool ok = calc.CalcStrControl();
    EXPECT_FALSE(calc.bFatalErr) << ::testing::PrintToString(MessageCodes());
    EXPECT_TRUE(ok) << ::testing::PrintToString(MessageCodes());
    EXPECT_GE(calc.Calls, 5);
    int pairs = 0;
    const int pairSlots[4][2] = {{31, 33}, {51, 53}, {40, 42}, {60, 62}};
    for (int r = 1; r <= nW2Num; ++r) {
        const TBeamWorkRec b = kvtest::BeamRec(r);
        if (b.Data[9] != 3 || b.Data[13] < 1) continue;
        ++pairs;
        for (int d = 1; d <= 4; ++d) {
            const int pick = GetBraceCase(b.Data[33], b.Data[34], d);
            // 1: only the second acts, 2: only the first, -1: neither.
            if (pick == 1 || pick == -1) {
                EXPECT_EQ(b.Rslt[pairSlots[d - 1][0]], 0.0f) << r << " " << d;
            }
            if (pick == 2 || pick == -1) {
                EXPECT_EQ(b.Rslt[pairSlots[d - 1][1]], 0.0f) << r << " " << d;
            }
        }
    }
    EXPECT_GT(pairs, 0);
    nTensionBrace = 0;
}

} // namespace
