// Girder unbraced lengths (W19): supports at the sub-beams, bracing spacings
// of the section, chains of extension girders, inclined girders, and the
// floors of a run before its first steel girder.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "common/ListEntry.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace kv6;

namespace {

using TLb = std::array<int16_t, 25>;

class TLbCalc : public TTheCalc {
public:
    using TTheCalc::TTheCalc;
    using TTheCalc::WriteBeamLb;
};

// W19 record of running number r.
TLb Record(int r) {
    const QByteArray b = kvtest::FileBytes(kW19BeamLb);
    TLb rec{};
    for (int i = 0; i < 25; ++i) rec[i] = kvtest::At<int16_t>(b, qint64(r - 1) * 50 + 2 * i);
    return rec;
}

std::vector<int16_t> Listed(const TLb& rec) {
    return std::vector<int16_t>(rec.begin() + 5, rec.begin() + 5 + std::clamp<int>(rec[4], 0, 20));
}

class BeamLbTest : public ::testing::Test {
protected:
    // One floor, X spans as given, one Y span of 5 m; a steel girder section.
    void Build(const std::vector<float>& xSpans) {
        kvtest::FreshModel();
        kvtest::SetSpans(xSpans, {5000});
        kvtest::SetFloors({0});
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) {
                p[0] = p[1] = p[2] = -1;
                p[4] = 0;
                p[17] = p[20] = p[21] = 0;
            }
        nColumnInfo = -1;
        nBeamInfo = -1;
        nW2Num = 0;
        steel = kvtest::AddBeamSection(QStringLiteral("SG1"), 1, 6000, 2000);
        rc = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    }
    int Girder(int ix, int length, int entry = -1) {
        const int row = kvtest::PlaceGirderX(ix, 0, length, entry < 0 ? steel : entry);
        BeamInfo[row][kBeamNumber] = static_cast<int16_t>(++nW2Num);
        return row;
    }
    // Zeroed W19 and work tables, as the load calculation leaves them for
    // a floor.
    void Prepare() {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW19BeamLb));
        f.WriteZeros(int64_t(nW2Num + 1) * 50);
        ASSERT_TRUE(f.Close());
        WorkBeam.assign(BeamInfo.size(), WorkForBeam{});
        calc.Load().TempLb.assign(BeamInfo.size(), {});
        calc.Load().TargetKai = 0;
    }
    // Sub-beam supports at a (cm) on girder row, as the floor pass records them.
    void Support(int row, float length, float a) { calc.Load().FloorLoadPass().CalcMainBeamLb(row, length, a); }
    void Spacings(int entry, std::vector<int16_t> mm, int count = -1) {
        auto& e = BeamList[kv::ListEntryNumber(BeamName[entry])];
        e[19] = static_cast<int16_t>(count < 0 ? int(mm.size()) : count);
        for (size_t i = 0; i < mm.size(); ++i) e[25 + i] = mm[i];
    }

    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TLbCalc calc{sink, stages};
    int steel = -1, rc = -1;
};

TEST_F(BeamLbTest, SubBeamSupportsGiveTheUnbracedLengths) {
    struct Case {
        const char* name;
        std::vector<float> supports; // cm from the left end of a 600 cm girder, in the order met
        int count, left, right, middle;
        std::vector<int16_t> listed;
    };
    const std::vector<Case> cases = {
        {"none", {}, 0, 600, 600, 600, {}},
        // A support at the middle: the larger of the two half-segments.
        {"at the middle", {100, 300}, 2, 100, 300, 300, {100, 300}},
        // None at the middle: the segment across it.
        {"across the middle", {450, 200}, 2, 200, 150, 250, {200, 450}},
        // Five supports count five, not five times 1.1 rounded.
        {"five", {400, 100, 500, 200, 300}, 5, 100, 100, 100, {100, 200, 300, 400, 500}},
        // Sub-beams of the two panels either side framing in at one point
        // are one support.
        {"from both sides", {300, 300}, 1, 300, 300, 300, {300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({6000});
        MatOpt[kMatBracingBySubBeam] = 1;
        const int row = Girder(0, 1);
        Prepare();
        for (float a : c.supports) Support(row, 600.0f, a);
        calc.WriteBeamLb();
        const TLb rec = Record(1);
        EXPECT_EQ(rec[0], c.count);
        EXPECT_EQ(rec[1], c.left);
        EXPECT_EQ(rec[2], c.right);
        EXPECT_EQ(rec[3], c.middle);
        EXPECT_EQ(Listed(rec), c.listed);
    }
}

TEST_F(BeamLbTest, BracingSpacingsOfTheSection) {
    struct Case {
        const char* name;
        float span;              // mm
        std::vector<int16_t> mm; // spacings
        int count;               // item 19, -1 = the number of spacings
        int entryKind;           // 1 steel, 0 RC
        int supports, left, right, middle;
        std::vector<int16_t> listed;
    };
    const std::vector<Case> cases = {
        {"two spacings", 7500, {2500, 2500}, -1, 1, 2, 250, 250, 250, {250, 500}},
        // The second position reaches the length and is not listed; the
        // one left lies on the middle.
        {"reaching the end", 6000, {3000, 3000}, -1, 1, 1, 300, 300, 300, {300}},
        {"beyond the end", 6000, {4000, 4000}, -1, 1, 1, 400, 200, 400, {400}},
        {"none given", 6000, {}, -1, 1, 0, 600, 600, 600, {}},
        // A count read from the file beyond the ten spacing items.
        {"count out of range",
         12000,
         {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
         300,
         1,
         10,
         100,
         200,
         100,
         {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        // Item 19 of an RC entry is the stirrup cover, not a count.
        {"RC section", 6000, {}, 40, 0, 0, 600, 600, 600, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({c.span});
        MatOpt[kMatBracingBySubBeam] = 0;
        const int entry = c.entryKind == 1 ? steel : rc;
        Spacings(entry, c.mm, c.count);
        Girder(0, 1, entry);
        Prepare();
        calc.WriteBeamLb();
        const TLb rec = Record(1);
        EXPECT_EQ(rec[0], c.supports);
        EXPECT_EQ(rec[1], c.left);
        EXPECT_EQ(rec[2], c.right);
        EXPECT_EQ(rec[3], c.middle);
        EXPECT_EQ(Listed(rec), c.listed);
        EXPECT_EQ(Record(2), TLb{}); // the spare record behind stays zero
    }
}

TEST_F(BeamLbTest, ChainOfExtensionGirdersIsOneMember) {
    // Sub-beam mode: the joint between the girders is a support of the chain.
    Build({6000, 6000});
    MatOpt[kMatBracingBySubBeam] = 1;
    Girder(0, 1);
    Girder(1, 1);
    NodeInfo[1][0][kNodeContinuityX] = 1; // the second girder extends the first
    Prepare();
    calc.WriteBeamLb();
    const TLb first = Record(1);
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(Listed(first), std::vector<int16_t>{600});
    EXPECT_EQ(first[1], 600);
    EXPECT_EQ(first[2], 600);
    EXPECT_EQ(first[3], 600);
    const TLb own = Record(2); // the extension keeps its own record
    EXPECT_EQ(own[0], 0);
    EXPECT_EQ(own[1], 600);

    // Spacing mode: the spacings run over the whole chain from its left end,
    // and the extension gets no record of its own.
    Build({6000, 6000});
    MatOpt[kMatBracingBySubBeam] = 0;
    Spacings(steel, {3000, 3000, 3000, 3000});
    Girder(0, 1);
    Girder(1, 1);
    NodeInfo[1][0][kNodeContinuityX] = 1;
    Prepare();
    calc.WriteBeamLb();
    const TLb chain = Record(1);
    EXPECT_EQ(chain[0], 3);
    EXPECT_EQ(Listed(chain), (std::vector<int16_t>{300, 600, 900}));
    EXPECT_EQ(chain[1], 300);
    EXPECT_EQ(chain[2], 300);
    EXPECT_EQ(chain[3], 300);
    EXPECT_EQ(Record(2), TLb{});
}

TEST_F(BeamLbTest, ExtensionMarkWithNothingToContinueKeepsItsRecord) {
    // The mark on a girder at the first axis has no girder to extend.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Build({6000});
        MatOpt[kMatBracingBySubBeam] = static_cast<int16_t>(mode);
        Girder(0, 1);
        NodeInfo[0][0][kNodeContinuityX] = 1;
        Prepare();
        calc.WriteBeamLb();
        const TLb rec = Record(1);
        EXPECT_EQ(rec[1], 600);
        EXPECT_EQ(rec[2], 600);
        EXPECT_EQ(rec[3], 600);
    }
}

TEST_F(BeamLbTest, ChainTakesTheSupportsOfItsGirdersBehindTheJoint) {
    Build({6000, 6000});
    MatOpt[kMatBracingBySubBeam] = 1;
    const int a = Girder(0, 1), b = Girder(1, 1);
    NodeInfo[1][0][kNodeContinuityX] = 1;
    Prepare();
    Support(a, 600.0f, 200.0f);
    Support(b, 600.0f, 400.0f);
    calc.WriteBeamLb();
    const TLb rec = Record(1);
    EXPECT_EQ(rec[0], 3);
    EXPECT_EQ(Listed(rec), (std::vector<int16_t>{200, 600, 1000}));
    EXPECT_EQ(rec[1], 200);
    EXPECT_EQ(rec[2], 200); // 1200 - 1000
    EXPECT_EQ(rec[3], 400); // 200..600 holds the middle 600
}

TEST_F(BeamLbTest, FullChainDropsSupportsBeyondTheRecord) {
    Build({6000, 6000, 6000});
    MatOpt[kMatBracingBySubBeam] = 1;
    const int a = Girder(0, 1), b = Girder(1, 1), c = Girder(2, 1);
    NodeInfo[1][0][kNodeContinuityX] = 1;
    NodeInfo[2][0][kNodeContinuityX] = 1;
    Prepare();
    for (int i = 1; i <= 19; ++i) Support(a, 600.0f, 30.0f * i);
    for (int i = 1; i <= 5; ++i) Support(b, 600.0f, 100.0f * i);
    for (int i = 1; i <= 5; ++i) Support(c, 600.0f, 100.0f * i);
    calc.WriteBeamLb();
    const TLb rec = Record(1);
    EXPECT_EQ(rec[0], 20);
    EXPECT_EQ(rec[4], 20);
    EXPECT_EQ(rec[24], 600); // the joint took the last item
    // The end segment runs to the end of the whole chain, 1800 cm.
    EXPECT_EQ(rec[2], 1200);
    EXPECT_EQ(rec[3], 1200);
    // The neighbouring record is the second girder's own, untouched.
    const TLb second = Record(2);
    EXPECT_EQ(second[0], 5);
    EXPECT_EQ(Listed(second), (std::vector<int16_t>{100, 200, 300, 400, 500}));
}

TEST_F(BeamLbTest, InclinedGirderHasItsTrueLength) {
    Build({6000});
    NodeInfo[1][0][kNodeLevel] = 1000;
    EXPECT_NEAR(calc.Load().GetBeamLength(0, 0, 1, 0), std::sqrt(6000.0 * 6000.0 + 1000.0 * 1000.0) * 0.1, 1e-3);
    EXPECT_NEAR(calc.Load().GetBeamLength(1, 0, 0, 0), 608.276, 1e-3);
    EXPECT_NEAR(calc.Load().GetBeamLength(0, 0, 0, 1), 500.0, 1e-3);
    MatOpt[kMatBracingBySubBeam] = 1;
    Girder(0, 1);
    Prepare();
    calc.WriteBeamLb();
    EXPECT_EQ(Record(1)[3], 608);
}

// Through the load calculation: W19 is written only from the first floor on
// which steel girders have been counted.
class TStageLbCalc : public kvtest::TRecordingCalc {
public:
    using TRecordingCalc::TRecordingCalc;

protected:
    void WriteBeamLb() override {
        Hook("WriteBeamLb");
        TTheCalc::WriteBeamLb();
    }
};

TEST(BeamLbStage, FloorsBeforeTheFirstSteelGirderKeepZeroRecords) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    MatOpt[kMatBracingBySubBeam] = 1;
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TStageLbCalc calc(sink, stages);
    calc.ReStart = 1;
    calc.Body["CalcOneFloor"] = [](kvtest::TRecordingCalc& c) {
        if (c.Load().TargetKai == 1) DesignOptA[kDesSteelBeams] = 1;
    };
    ASSERT_TRUE(calc.CalcPre());
    EXPECT_EQ(std::count(calc.Hooks.begin(), calc.Hooks.end(), "WriteBeamLb"), 2);
    const QByteArray w19 = kvtest::FileBytes(kW19BeamLb);
    ASSERT_EQ(w19.size(), qint64(nW2Num + 1) * 50);
    // Running numbers follow the floors: 2 x 2 X girders and 3 Y girders a floor.
    const int perFloor = nW2Num / 3;
    for (int r = 1; r <= nW2Num; ++r) {
        const TLb rec = Record(r);
        if (r <= perFloor) {
            EXPECT_EQ(rec, TLb{}) << r;
        } else {
            EXPECT_GT(rec[3], 0) << r;
        }
    }
    EXPECT_EQ(Record(nW2Num + 1), TLb{});
}

} // namespace
