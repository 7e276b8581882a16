// Sub-beam section entries and the deletion over every floor: the search,
// the renumbering of every floor file, and a floor file that cannot be
// written.
#include "dialogs/DefSubBeam.h"

#include "DialogFixture.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/SubGrid.h"
#include "model/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

using namespace kv6;
using kv::TBoxAnswer;
using kvtest::DialogTest;

namespace {

// Material 0 takes its size from EditData; the steel case in the first test uses CboData0 instead.
// Bar fields set beforehand go into the entry as well.
bool AddSubBeam(TDefSubBeamForm& f, const QString& name) {
    f.EditName = name;
    f.Mat = 0;
    f.EditData = "250*500";
    return f.Regist();
}

// Sub-beam sections B1..B3 and, on each floor listed, a pattern at the
// lower-left span with one sub-beam of section entry `entry`.
void PlaceSubBeams(const std::vector<int>& floors, int entry) {
    SubBeamName = {"B1;0", "B2;1", "B3;2"};
    for (int s = 0; s < 3; ++s) {
        SubBeamList[static_cast<std::size_t>(s)].fill(0);
        SubBeamList[static_cast<std::size_t>(s)][2] = 250;
        SubBeamList[static_cast<std::size_t>(s)][3] = 500;
    }
    nSubBeamList = 2;
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        // Floors that are not listed are loaded and saved too, so that each floor has a file for
        // the search. Floor 0 is current at the end.
        LoadFloor(k, 1);
        if (std::find(floors.begin(), floors.end(), k) != floors.end()) {
            kvtest::PutPattern(0, 0, 0, 1, 0);
            kv::SubFrame& p = SlabInfo[0];
            p.Data[20] = 1;
            p.Beam[0][kSubBeamStart] = 1;
            p.Beam[0][kSubBeamEnd] = 4;
            p.Beam[0][kSubBeamMark] = static_cast<int16_t>(entry);
        }
        SaveFloorFile(k);
    }
    LoadFloor(0, 1);
}

// Reads the mark back through LoadFloor, which leaves floor k current. -99 means that the floor
// has no pattern at this node, so it can't be mistaken for a section index.
int FloorSubBeamMark(int k) {
    LoadFloor(k, 1);
    const int p = NodeInfo[0][0][kNodeSlab];
    return p < 0 ? -99 : SlabInfo[p].Beam[0][kSubBeamMark];
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the form for floor kai with the named entry shown. The entry is looked up by its text
// because list positions shift after a deletion.
TDefSubBeamForm OpenOn(int kai, const QString& shown) {
    TDefSubBeamForm f;
    f.InitFromModel(kai);
    f.ChangeMode(kInpUpdate);
    f.Choose(static_cast<int>(f.CboName.indexOf(shown)));
    return f;
}

} // namespace

TEST_F(DialogTest, DefSubBeamBarsBoltsAndSameEnds) {
    TDefSubBeamForm f;
    f.InitFromModel(0);
    f.EditRC[0] = "1"; // kept as 1 (a girder would store 2)
    f.EditRC[2] = "0"; // stored as 2
    f.EditRC[12] = "0";
    f.EditRC[13] = "";
    ASSERT_TRUE(AddSubBeam(f, "B1"));
    const auto& s = SubBeamList[0];
    // The typed 1 is stored as 100, and the 0 typed in field 2 becomes 200, the minimum of 2.
    EXPECT_EQ(s[10], 100);
    EXPECT_EQ(s[11], 200);
    EXPECT_EQ(s[16], 2200);
    EXPECT_EQ(s[8], 4); // "D22"

    // With equal ends chosen, the 7 and 9 typed for the other end are ignored: items 14 and 15
    // take 300 and 200 from the 3 and 2 of the first end.
    f.CboSameBar = 1;
    f.EditRC[0] = "3";
    f.EditRC[1] = "0";
    f.EditRC[2] = "2";
    f.EditRC[8] = "7";
    f.EditRC[10] = "9";
    ASSERT_TRUE(AddSubBeam(f, "B2"));
    EXPECT_EQ(SubBeamList[1][14], 300);
    EXPECT_EQ(SubBeamList[1][15], 200);

    f.Mat = 1;
    f.EditName = "B3";
    f.CboData0 = "300*150*6.5*9";
    // Text that is no number does not stop the registration; item 18 is stored as 2.
    f.EditS0 = "x";
    ASSERT_TRUE(f.Regist());
    EXPECT_EQ(SubBeamList[2][18], 2);
    // The plate thickness is kept in tenths, 6.5 as 65, and shown again as 6.5.
    EXPECT_EQ(SubBeamList[2][4], 65);
    EXPECT_EQ(SubBeamList[2][19], 2); // "M20"
    // Shown again.
    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    EXPECT_EQ(f.CboData0, "300*150*6.5*9");
    EXPECT_EQ(f.Mat, 1);
    f.EditRC[13] = "1000";
    f.Mat = 0;
    f.EditData = "250*500";
    EXPECT_FALSE(f.CloseOk());
    EXPECT_EQ(Boxes.LastText(), "値が適用範囲内にありません");
}

TEST_F(DialogTest, DefSubBeamUsedOnTheTopFloorOnlyIsRefused) {
    // Entry 1 is B2, used on the last floor searched, so a search that stopped early would miss
    // it.
    PlaceSubBeams({2}, 1);
    TDefSubBeamForm f = OpenOn(0, "B2");
    std::vector<int> progress;
    f.ShowScan = [&](const QString& caption, int percent) {
        EXPECT_EQ(caption, "各階の情報を検索中");
        progress.push_back(percent);
    };
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), "この部材はすでに配置されています。削除出来ません。");
    // One report per floor with the percentage cut to a whole number: 100/3 gives 33, 200/3 gives
    // 66, then 100.
    EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
    // The current floor is floor 0 again, and nothing changed.
    EXPECT_EQ(NodeInfo[0][0][kNodeSlab], -1);
    EXPECT_EQ(f.TempName.size(), 3);
    EXPECT_EQ(f.ModifiedFlag3, 0);
}

TEST_F(DialogTest, DefSubBeamDeletionRenumbersEveryFloorFile) {
    PlaceSubBeams({0, 1, 2}, 1);
    // The patterns use B2 at index 1. Removing B1 in front of it moves B2 to index 0, and the
    // patterns on all three floors must follow.
    TDefSubBeamForm f = OpenOn(1, "B1");
    ASSERT_TRUE(f.Delete());
    // The number after the semicolon is not renumbered. Patterns refer to the position in the name
    // list, so B2 is now 0 there although its entry still reads 1.
    EXPECT_EQ(f.TempName, (QStringList{"B2;1", "B3;2"}));
    f.StoreNames();
    EXPECT_EQ(SubBeamName, f.TempName);
    // The floor shown is floor 1, renumbered.
    EXPECT_EQ(SlabInfo[NodeInfo[0][0][kNodeSlab]].Beam[0][kSubBeamMark], 0);
    for (int k = 0; k <= 2; ++k) EXPECT_EQ(FloorSubBeamMark(k), 0) << k;
}

TEST_F(DialogTest, DefSubBeamUnwritableFloorKeepsFilesAndNames) {
    PlaceSubBeams({0, 1, 2}, 2);
    std::vector<QByteArray> before;
    for (int k = 0; k <= 2; ++k) before.push_back(FileBytes(FloorFileName(k)));
    // The directory makes the rewrite of floor 1 fail. Floor 0 comes before it and floor 2 after
    // it, so the byte comparison below would reveal a rewrite that was only partly carried out.
    ASSERT_TRUE(QDir().mkpath(FloorRewritePath(1)));
    TDefSubBeamForm f = OpenOn(0, "B1");
    const QStringList names = f.TempName;
    Boxes.Clear();
    EXPECT_FALSE(f.Delete());
    EXPECT_TRUE(Boxes.LastText().startsWith(QStringLiteral("入出力エラー")))
        << Boxes.LastText().toStdString();
    EXPECT_EQ(f.TempName, names);
    EXPECT_EQ(f.ModifiedFlag3, 0);
    // Storing the names after the failed deletion must write back the old list, as the patterns
    // still use the old indexes.
    f.StoreNames();
    EXPECT_EQ(SubBeamName, (QStringList{"B1;0", "B2;1", "B3;2"}));
    for (int k = 0; k <= 2; ++k)
        EXPECT_EQ(FileBytes(FloorFileName(k)), before[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(FloorSubBeamMark(1), 2);
}

TEST_F(DialogTest, DefSubBeamOneFloorWorksInMemory) {
    // Replaces the fixture's building by one with a single floor.
    kvtest::BuildRegularBuilding({6000}, {5000}, {0});
    PlaceSubBeams({0}, 1);
    const QByteArray file = FileBytes(FloorFileName(0));
    TDefSubBeamForm f = OpenOn(0, "B2");
    EXPECT_FALSE(f.Delete());
    f.Choose(static_cast<int>(f.CboName.indexOf("B1")));
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(SlabInfo[NodeInfo[0][0][kNodeSlab]].Beam[0][kSubBeamMark], 0);
    // With one floor the renumbering is done in the tables in memory, and the file keeps its old
    // bytes.
    EXPECT_EQ(FileBytes(FloorFileName(0)), file);
}
