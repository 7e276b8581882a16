// The sample building of KVW2 (samples/Sample.kvw): built here from the
// fixture and written with the program's own document writer, read back and
// calculated.  With KV_WRITE_SAMPLE=1 in the environment the test also
// writes the committed sample anew.
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/UserSettings.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

using kvw2test::SetWall;

// Two general storeys on X1-X3 (4500 + 3600 mm) by Y1-Y2 (5400 mm) and a
// penthouse over the span X1-X2: floors 1F, 2F, RF and PRF.  Walls of 180 mm
// under the storeys, a door and windows in the outer walls, a floor framing
// with a sub-beam in every span, office floors, a roof and a parapet load; every report item on.
void BuildSample() {
    kvw2test::TWallBuilding b;
    b.Axes({4500, 3600}, {5400}).Floors({"1F", "2F", "RF", "PRF"});
    const float heights[] = {2900, 2800, 2600, 0};
    for (int k = 0; k <= 3; ++k) SpanLen[kStoreyHeightBase + k] = heights[k];
    b.FloorKind(2, 2).FloorKind(3, 2);
    GlobalOpt[6] = 1;    // second soil kind
    GlobalOpt[7] = 1000; // Z x 1000
    GlobalOpt[8] = 200;  // Co X x 1000
    GlobalOpt[10] = 200; // Co Y x 1000

    // Floor loads: the office floors and the roof (kN/m2 x 100: frames,
    // seismic weight in TotalLoad items 3 and 4).
    SlabName = {QStringLiteral("S1;0"), QStringLiteral("S2;1")};
    SlabList[0] = kv::SlabLoad{};
    SlabList[0].Room = QStringLiteral("事務室");
    SlabList[0].Mark = {0, -1, -1};
    SlabList[0].LiveLoad = {290, 180, 80, 0};
    SlabList[0].TotalLoad[3] = 650;
    SlabList[0].TotalLoad[4] = 450;
    SlabList[0].Thick = 150;
    SlabList[1] = kv::SlabLoad{};
    SlabList[1].Room = QStringLiteral("屋上");
    SlabList[1].Mark = {1, -1, -1};
    SlabList[1].TotalLoad[3] = 580;
    SlabList[1].TotalLoad[4] = 480;
    SlabList[1].Thick = 150;
    nSlabList = 1;

    for (int k = 0; k <= 3; ++k) {
        const int mark = kvw2test::StartFloor(b, k);
        const bool roof = k >= 2;
        const bool penthouse = k == 3;
        // Beams: the perimeter and the middle line X2, only around the span
        // X1-X2 on the penthouse roof.
        std::vector<int> outer, inner;
        const int spans = penthouse ? 1 : 2;
        outer.push_back(b.Beam(0, 0, 0, spans, mark));
        outer.push_back(b.Beam(0, 1, 0, spans, mark));
        outer.push_back(b.Beam(0, 0, 1, 1, mark));
        if (penthouse)
            outer.push_back(b.Beam(1, 0, 1, 1, mark));
        else {
            inner.push_back(b.Beam(1, 0, 1, 1, mark));
            outer.push_back(b.Beam(2, 0, 1, 1, mark));
        }
        // The walls of the storey above the floor.
        if (k < 2) {
            for (int row : outer) SetWall(BeamInfo[row], 0, 180);
            for (int row : inner) SetWall(BeamInfo[row], 0, 180);
            // On Y1 a door in the ground storey, windows above it.
            if (k == 0)
                SetWall(BeamInfo[outer[0]], 1, 180, 900, 1800, 0, 2000);
            else
                SetWall(BeamInfo[outer[0]], 1, 180, 1200, 1500, 900, 1200);
            // A window in the Y2 wall of both storeys.
            SetWall(BeamInfo[outer[1]], 1, 180, 5400, 1800, 900, 1200);
        } else if (k == 2) {
            // The penthouse storey stands over the span X1-X2.
            SetWall(BeamInfo[outer[2]], 0, 180);
            SetWall(BeamInfo[inner[0]], 1, 180, 1800, 900, 0, 2000);
        }
        // A parapet on the roof's Y1 edge.
        if (k == 2) {
            const int load = b.MemberLoadEntry(QStringLiteral("パラペット"), 350);
            BeamInfo[outer[0]][kBeamLoad] = static_cast<int16_t>(load);
        }
        // The floor framing of every span: slab S1 or, on the roofs, S2.
        for (int x = 0; x < spans; ++x) {
            const int p = b.Pattern(x, 0, 1, 1);
            SlabInfo[p].Slab[0] = roof ? 1 : 0;
        }
        WriteFloorFile(k);
    }
    // Every report item; 10, 11 and 40 are no items of this edition.
    PrnItem.fill(false);
    for (int i = 1; i <= 59; ++i) PrnItem[static_cast<std::size_t>(i)] = i != 10 && i != 11 && i != 40;
    nCurKai = 0;
    LoadFloor(0, 1);
    nModGeom = nModMemb = 0;
}

QStringList Lines(const TMainForm& form) {
    QStringList lines;
    for (int i = 0; i < form.LvMessage->topLevelItemCount(); ++i)
        lines << form.LvMessage->topLevelItem(i)->text(0);
    return lines;
}

} // namespace

TEST(WallSampleBuildingTest, WrittenReadBackAndCalculated) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    BuildSample();
    form.UpdateFloor();
    const QString path = kvtest::TempRoot() + "/Sample.kvw";
    ASSERT_TRUE(form.WriteDocument(path));
    if (qEnvironmentVariable("KV_WRITE_SAMPLE") == QLatin1String("1")) {
        ASSERT_TRUE(form.WriteDocument(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw")));
    }

    for (const QString& doc : {path, QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw")}) {
        if (!QFileInfo::exists(doc)) continue;
        ASSERT_TRUE(form.ReadDataFile(doc)) << doc.toStdString();
        form.AfterOpen(doc);
        EXPECT_EQ(JikuKaiNum[2], 3);
        EXPECT_EQ(JikuKaiName[kFloorNameBase + 3], QStringLiteral("PRF"));
        EXPECT_EQ(KaiKind[2][0], 2);
        nCalcOpt = 1;
        bMakeEcho = false;
        form.RunCalc(0, 0);
        const QStringList lines = Lines(form);
        EXPECT_TRUE(bRsltCalc) << lines.join('\n').toStdString();
        EXPECT_TRUE(bRsltStr) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral(" ユーザー指定により断面計算は行いません。")))
            << lines.join('\n').toStdString();
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}
