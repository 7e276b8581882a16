// The stiffness pass inside the load stage: what the cantilever step writes
// to W2 survives the pass, and the sample document gets plausible story
// areas (W6), wall and brace records (W2, W3) and rigid zones (W10).
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kv6;
using kvtest::At;
using kvtest::FileBytes;

namespace {

qint64 BeamResult(int r, int i) {
    return qint64(r - 1) * TBeamWorkRec::kBytes + TBeamWorkRec::kDataBytes + 4 * i;
}
qint64 ColResult(int r, int i) {
    return qint64(r - 1) * TColWorkRec::kBytes + TColWorkRec::kDataBytes + 4 * i;
}
int16_t BeamData(const QByteArray& w2, int r, int i) {
    return At<int16_t>(w2, qint64(r - 1) * TBeamWorkRec::kBytes + 2 * i);
}
int16_t ColData(const QByteArray& w3, int r, int i) {
    return At<int16_t>(w3, qint64(r - 1) * TColWorkRec::kBytes + 2 * i);
}

TEST(StiffnessPass, CantileverValuesInW2SurviveThePass) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    kvtest::TRecordingCalc calc(sink, stages);
    // Stands in for the cantilever step: load terms written straight into
    // W2 for every girder of the frame.
    std::vector<int> touched;
    calc.Body["CalcCanti"] = [&](kvtest::TRecordingCalc&) {
        QFile f(WorkFileName(kBeamWorkFile));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const float v = 123.0f;
        for (int p = 0; p < nStepNum; ++p)
            for (int k = 0; k <= JikuKaiNum[2]; ++k) {
                const int r = FrameData[p][k][kFrameBeamNumber];
                if (FrameData[p][k][kFrameBeam] < 0 || r < 1) continue;
                f.seek(BeamResult(r, 5));
                f.write(reinterpret_cast<const char*>(&v), 4);
                touched.push_back(r);
            }
    };
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());
    ASSERT_FALSE(touched.empty());
    const QByteArray w2 = FileBytes(kBeamWorkFile);
    for (int r : touched) EXPECT_FLOAT_EQ(At<float>(w2, BeamResult(r, 5)), 123.0f) << r;
}

// The run without the story-stiffness analysis (it needs the solver).
class TSampleCalc : public TTheCalc {
public:
    using TTheCalc::TTheCalc;

protected:
    bool UpdateELoad() override { return true; }
};

TEST(StiffnessPass, SampleDocumentAreasWallsBracesAndZones) {
    kvtest::FreshModel();
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TSampleCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());
    const int nF = JikuKaiNum[2];
    const QByteArray w2 = FileBytes(kBeamWorkFile), w3 = FileBytes(kColumnWorkFile);
    const QByteArray w6 = FileBytes(6), w10 = FileBytes(kW10RigidZone);
    auto story = [&](int item, int k) { return At<float>(w6, (qint64(item) * (nF + 1) + k) * 4); };
    ASSERT_EQ(w6.size(), 16 * (nF + 1) * 4);

    // Column areas: every concrete column of each story, once.
    for (int k = 0; k < nF; ++k) EXPECT_GT(story(5, k), 0.0f) << k;
    EXPECT_FLOAT_EQ(story(5, nF), 0.0f);
    float columns = 0.0f, stories = 0.0f;
    for (int r = 1; r <= nW3Num; ++r)
        if (ColData(w3, r, 0) != 1) columns += At<float>(w3, ColResult(r, 1));
    for (int k = 0; k <= nF; ++k) stories += story(5, k);
    EXPECT_NEAR(stories, columns, 0.5f);

    // The four walls are shear walls (15 cm over the 540 cm between the
    // column faces less the 90 cm door) booked once; their columns and
    // girders are marked.
    int walls = 0, braces = 0;
    float shear = 0.0f;
    for (int r = 1; r <= nW2Num; ++r) {
        if (BeamData(w2, r, 2) != -1 && BeamData(w2, r, 9) == -1) {
            ++walls;
            shear += At<float>(w2, BeamResult(r, 11));
            EXPECT_GE(BeamData(w2, r, 12), 1);
            EXPECT_EQ(BeamData(w2, r, 14), 1);
            // A shear wall has no rigid zones.
            EXPECT_FLOAT_EQ(At<float>(w2, BeamResult(r, 15)), 0.0f);
        }
        if (BeamData(w2, r, 9) != -1) {
            ++braces;
            EXPECT_GE(BeamData(w2, r, 13), 1);
        }
    }
    EXPECT_GE(walls, 1);
    EXPECT_GE(braces, 1);
    EXPECT_NEAR(shear, 4 * 15.0f * (540.0f - 90.0f), 0.5f);
    float booked = 0.0f;
    for (int k = 0; k <= nF; ++k) booked += story(6, k) + story(8, k);
    EXPECT_NEAR(booked, shear, 0.5f);
    int marked = 0;
    for (int r = 1; r <= nW3Num; ++r) marked += ColData(w3, r, 4) + ColData(w3, r, 5);
    EXPECT_EQ(marked, 4 * 2);
    // The braces stand between RC columns, which the sample lets be: the
    // check of the columns around braces is off.
    const auto codes = kvtest::MessageCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 246), 0);

    // Route-1 sums of the RC stories.
    for (int k = 0; k < nF; ++k) {
        if (KaiKind[k][kKaiKindFloor] != 1 || KaiKind[k][kKaiKindFraming] != 1) continue;
        EXPECT_NEAR(story(10, k), 250.0f * story(6, k) + 70.0f * story(7, k) + 70.0f * story(5, k), 1.0f);
        EXPECT_GT(story(14, k), 0.0f);
        EXPECT_GT(story(15, k), 0.0f);
    }

    // Rigid zones: W10 written, girders without walls get zones at both ends
    // from the 60 cm columns.
    ASSERT_EQ(w10.size(), RigidZoneFileBytes(JikuKaiNum[0], JikuKaiNum[1], nF));
    EXPECT_GT(std::count_if(w10.begin(), w10.end(), [](char c) { return c != 0; }), 0);
    int zoned = 0;
    for (int r = 1; r <= nW2Num; ++r)
        if (BeamData(w2, r, 14) == 0 && At<float>(w2, BeamResult(r, 15)) > 0.0f &&
            At<float>(w2, BeamResult(r, 16)) > 0.0f)
            ++zoned;
    EXPECT_GT(zoned, nW2Num / 2);
}

} // namespace
