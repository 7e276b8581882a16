// The floor pass keeps the loads of the level panels it has cut and books
// them again for a panel whose inputs are all the same: what it books must be
// bit for bit what cutting the panel again books, whether the girders and
// nodes still hold what they held the first time (the kept totals are
// taken over) or not (the kept additions are replayed), and a panel that
// differs in any one input must be cut afresh.
#include "calc/FloorPass.h"

#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "common/SubGrid.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/Fixture.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kv6;

namespace {

// Everything the pass books, as bits: the girders' results and slab-side
// counts, the node loads and weight corrections, the deflection terms, the
// floor area and the seismic weights.
struct TBooked {
    std::vector<uint32_t> Bits;
    QStringList Names, Values;
    bool operator==(const TBooked&) const = default;
};

template <class T> void Append(std::vector<uint32_t>& out, const T& v) {
    uint32_t w[(sizeof v + 3) / 4] = {};
    std::memcpy(w, &v, sizeof v);
    out.insert(out.end(), std::begin(w), std::end(w));
}

class FloorPassReuse : public ::testing::Test {
public:
    // Two spans of 6000 x 5000 mm, each cut by a sub-beam along X through its
    // middle (the left one also by one along Y): two-way panels of one load,
    // a one-way panel of another, and an opening in the right span.
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000, 6000}, {5000});
        kvtest::SetFloors({0, 3000});
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
        nColumnInfo = -1;
        nBeamInfo = -1;
        kvtest::PlaceGrid(kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700),
                          kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600));
        for (int ix = 0; ix <= 2; ++ix)
            for (int iy = 0; iy <= 1; ++iy)
                NodeInfo[ix][iy][kNodeNumber] = static_cast<int16_t>(ix * 2 + iy + 1);
        const int twoWay = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, 0);
        twoWayRow = nSlabList;
        const int oneWay = kvtest::AddSlabLoad(QStringLiteral("S2"), 300, 200, 1);
        oneWayRow = nSlabList;
        // Points i + 3 j of a 1 x 1 division: sub-beam 3-5 along X, 1-7 along Y.
        for (int slot : {0, 1}) {
            kvtest::PutPattern(slot, 0, slot, 1, 1);
            kvtest::AddSubBeam(slot, 3, 5, 30);
        }
        kvtest::AddSubBeam(0, 1, 7, 30);
        for (int p : {0, 1, 3}) kvtest::SetSlabMark(0, p, twoWay);
        kvtest::SetSlabMark(0, 4, oneWay);
        kvtest::SetSlabMark(1, 0, twoWay);
        kvtest::SetSlabMark(1, 3, oneWay); // panel 1 an opening
        kvtest::Derive();
    }

    // One ordinary pass of calc over the floor; `fresh` clears what the pass
    // adds to first.
    static TBooked Pass(TTheCalc& calc, bool fresh = true) {
        const size_t beams = BeamInfo.size(), nodes = 7;
        if (fresh || WorkBeam.size() != beams) {
            WorkBeam.assign(beams, WorkForBeam{});
            calc.Load().TempLb.assign(beams, {});
            calc.Load().BeamDisp.assign(beams, 0.0);
            calc.Load().NodeLoadArray.assign(nodes, {0.0f, 0.0f});
            calc.Load().NodeELoadArray.assign(nodes, 0.0f);
            KaiStory[0].fill(0.0f);
            calc.Load().ELoadName.clear();
            calc.Load().ELoadVal.clear();
        }
        calc.Load().TargetKai = 0;
        calc.Load().KaiDaka1 = 3000.0f;
        calc.Load().FloorLoadPass().FloorPass(kFloorPassOrdinary);
        TBooked b;
        for (const WorkForBeam& g : WorkBeam) {
            Append(b.Bits, g.Rslt);
            Append(b.Bits, g.Data[15]);
        }
        for (const auto& n : calc.Load().NodeLoadArray) Append(b.Bits, n);
        for (float w : calc.Load().NodeELoadArray) Append(b.Bits, w);
        for (double d : calc.Load().BeamDisp) Append(b.Bits, d);
        Append(b.Bits, KaiStory[0]);
        b.Names = calc.Load().ELoadName;
        b.Values = calc.Load().ELoadVal;
        return b;
    }

    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    int twoWayRow = 0, oneWayRow = 0;
};

// Floors alike but for one input of one panel: the panels kept from the
// first floor serve only where every input is the same, and the second
// floor books exactly what it books with nothing kept.  A second pass over
// totals left from the first replays the kept additions.
TEST_F(FloorPassReuse, KeptPanelsBookExactlyWhatCuttingBooks) {
    const struct {
        const char* What;
        std::function<void(FloorPassReuse&, TTheCalc&)> Change;
    } cases[] = {
        {"nothing", [](FloorPassReuse&, TTheCalc&) {}},
        {"a heavier load", [](FloorPassReuse& t, TTheCalc&) { SlabList[t.twoWayRow].TotalLoad[3] += 50; }},
        {"a lighter seismic load", [](FloorPassReuse& t, TTheCalc&) { SlabList[t.oneWayRow].TotalLoad[4] -= 50; }},
        {"carried the other way", [](FloorPassReuse& t, TTheCalc&) { SlabList[t.oneWayRow].XY = 2; }},
        {"an opening", [](FloorPassReuse&, TTheCalc&) { SlabInfo[0].Slab[3] = -1; }},
        {"a sub-beam less", [](FloorPassReuse&, TTheCalc&) { SlabInfo[0].Beam[1][kv::kSubBeamMark] = -1; }},
        {"no deflection terms", [](FloorPassReuse&, TTheCalc& c) { c.Load().CalcDisp = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        SetUp();
        TTheCalc kept(sink, stages), cut(sink, stages);
        cut.Load().FloorLoadPass().bPanelReuse = false;
        kept.Load().CalcDisp = cut.Load().CalcDisp = 1;
        const TBooked first = Pass(kept);
        ASSERT_EQ(first, Pass(cut));
        const TPanelReuseStats once = kept.Load().FloorLoadPass().PanelReuseStats();
        EXPECT_EQ(once.Reused, 0);
        EXPECT_EQ(once.Kept, 6); // the opening has no load

        c.Change(*this, kept);
        c.Change(*this, cut);
        const TBooked second = Pass(kept), expected = Pass(cut);
        EXPECT_EQ(second, expected);
        const int64_t reused = kept.Load().FloorLoadPass().PanelReuseStats().Reused;
        if (std::string(c.What) == "nothing") {
            EXPECT_EQ(second, first);
            EXPECT_EQ(reused, 6);
        } else {
            EXPECT_NE(second, first) << "the change makes no difference";
            EXPECT_LT(reused, 6);
        }

        // Onto the totals of the pass before (the girders' are shared, so
        // both passes start from the same copy): nothing holds what it held
        // when the panels were kept.
        const std::vector<WorkForBeam> beams = WorkBeam;
        const auto story = KaiStory[0];
        const TBooked again = Pass(kept, false);
        WorkBeam = beams;
        KaiStory[0] = story;
        EXPECT_EQ(again, Pass(cut, false));
        EXPECT_NE(again, second);
        EXPECT_EQ(cut.Load().FloorLoadPass().PanelReuseStats().Kept, 0);
    }
}

// A three-storey building of 2 x 2 spans through the load stage, once with
// the panels kept and once with every panel cut.  The spans of each floor
// repeat those of the floor below on other girders and nodes: floor 1 with
// a heavier frame load of the same seismic load, floor 2 like floor 0 but
// for an opening in its first span (so its neighbours start from other
// girder and node totals), the roof with snow (the snow case pass follows
// the ordinary one).  Every work file and seismic weight comes out the same.
TEST(FloorPassReuseBuilding, WorkFilesAsWithEveryPanelCut) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000, 5000}, {0, 3500, 3500, 3200});
    const int light = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, 3);
    const int heavy = kvtest::AddSlabLoad(QStringLiteral("S2"), 800, 400, 3);
    const int roof = kvtest::AddSlabLoad(QStringLiteral("R1"), 600, 500, 0);
    SlabList[nSlabList].Snow = 1;
    const int sub = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600);
    for (int k = 0; k <= 3; ++k) {
        LoadFloor(k, 1);
        int slot = 0;
        for (int ix = 0; ix < 2; ++ix)
            for (int iy = 0; iy < 2; ++iy, ++slot) {
                // Points i + 3 j of a 1 x 1 division: sub-beam 3-5 along X.
                kvtest::PutPattern(ix, iy, slot, 1, 1);
                kvtest::AddSubBeam(slot, 3, 5, sub);
                if ((ix + iy) % 2 == 0) kvtest::AddSubBeam(slot, 1, 7, sub);
                const int entry = k == 3 ? roof : k == 1 ? heavy : light;
                for (int p : {0, 1, 3, 4}) kvtest::SetSlabMark(slot, p, entry);
                if (k == 2 && slot == 0) kvtest::SetSlabMark(slot, 0, -1);
            }
        kvtest::Derive();
        kvtest::SaveFloor(k);
    }
    SnowOpt = {2, 20, 100, 0, 0, 0};

    using TRun = kvtest::TELoadKeepingCalc;
    struct TFiles {
        std::vector<QByteArray> Bytes;
        QStringList Names, Values;
    };
    const auto run = [](bool keep, int64_t& reused) {
        LoadFloor(0, 1);
        nMsg = 0;
        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        TRun calc(sink, stages);
        calc.Load().FloorLoadPass().bPanelReuse = keep;
        calc.ReStart = 1;
        EXPECT_TRUE(calc.CalcPre());
        TFiles f;
        for (int w : {kBeamWorkFile, kColumnWorkFile, kNodeWorkFile, int(kW30SnowBeam), int(kW31SnowColumn),
                      int(kW32SnowNode)})
            f.Bytes.push_back(kvtest::FileBytes(w));
        f.Names = calc.Names;
        f.Values = calc.Values;
        reused = calc.Load().FloorLoadPass().PanelReuseStats().Reused;
        return f;
    };
    int64_t reusedOff = 0, reusedOn = 0;
    const TFiles cut = run(false, reusedOff);
    const TFiles kept = run(true, reusedOn);
    EXPECT_EQ(reusedOff, 0);
    EXPECT_GT(reusedOn, 0);
    ASSERT_EQ(kept.Bytes.size(), cut.Bytes.size());
    for (size_t i = 0; i < cut.Bytes.size(); ++i) {
        EXPECT_FALSE(cut.Bytes[i].isEmpty()) << i;
        EXPECT_EQ(kept.Bytes[i], cut.Bytes[i]) << "work file " << i;
    }
    EXPECT_EQ(kept.Names, cut.Names);
    EXPECT_EQ(kept.Values, cut.Values);
}

} // namespace
