// KVW2's bar list commands: 壁配筋 with the recount of both wall bar lists,
// スラブ配筋 over the settings file shared by every document with the slab
// cover in MatOpt item 21, and 連続基礎, each counting its changes.
#include "common/gui/InpSlabBar.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefSlab.h"
#include "walltype/dialogs/InpFootB.h"
#include "walltype/dialogs/InpWall.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class WallBarCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        form->Drawing().SetRulerCanvases(&cv, &cv);
        b = std::make_unique<kvw2test::TWallBuilding>();
        b->Axes({6000}, {4000}).Floors({"1F", "2F"});
        // Every floor has its file, as in the work folder of a document.
        for (int k : {0, 1}) WriteFloorFile(k);
        oldProgDir = strProgDir;
        strProgDir = kvtest::TempRoot() + "/bars-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        QDir(strProgDir).removeRecursively();
        QDir().mkpath(strProgDir);
        nModify = nModMat = 0;
    }
    void TearDown() override {
        form.reset();
        strProgDir = oldProgDir;
    }
    // Runs command with the dialog of type D driven by drive, which gives
    // the dialog's result.
    template <class D> void Run(const char* command, const std::function<int(D&)>& drive) {
        int seen = 0;
        form->Hooks().ExecDialog = [&](QDialog& d) {
            auto* dlg = dynamic_cast<D*>(&d);
            if (!dlg) return 0;
            ++seen;
            return drive(*dlg);
        };
        form->Commands().Run(QString::fromLatin1(command));
        EXPECT_EQ(seen, 1) << command;
    }

    // The box building's beam of line (0 Y1, 1 Y2, 2 X1, 3 X2) on the floor
    // in the tables.
    static BeamRow& BoxBeam(int line) {
        static constexpr int at[4][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
        const auto& p = at[line];
        return BeamInfo[static_cast<std::size_t>(NodeInfo[p[0]][p[1]][kNodeBeamX + p[2]])];
    }
    // The box building with the wall bar numbers of bars[floor][line], and
    // five rows in list 2 with pitches 100, 200 .. 500.
    void BoxWithWallBars(const int (&bars)[3][4]) {
        kvw2test::BoxBuilding([&](int floor, int line, BeamRow& row) {
            row[kBeamWallBar] = static_cast<int16_t>(bars[floor][line]);
        });
        form->Floors().Select(0);
        for (int s = 1; s <= 5; ++s)
            WallList2[static_cast<std::size_t>(s)] = {1, 2, static_cast<int16_t>(100 * s), 2, 200, 0, 1,
                                                      0, 0};
        nWallList2 = 5;
        nModify = nModPre = nModMat = 0;
    }
    // Deletes row 2 of list 2 in 壁配筋.
    void DeleteWallRow2() {
        Run<TInpWallDlg>("DefWall1", [](TInpWallDlg& d) {
            d.Form.Selected2 = 1;
            EXPECT_TRUE(d.Form.Delete(2));
            return 1;
        });
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<kvw2test::TWallBuilding> b;
    kv::TRecordingCanvas cv{2000, 2000};
    kv::TBoxAnswerer boxes;
    QString oldProgDir;
};

TEST_F(WallBarCommandsTest, WallBarsRecountTheListsAndStaleTheSectionDesign) {
    for (int s = 1; s <= 3; ++s) WallList2[s] = {1, 2, 200, 2, 200, 0, 1, 0, 0};
    nWallList1 = 0;
    nWallList2 = 3;
    Run<TInpWallDlg>("DefWall1", [](TInpWallDlg& d) {
        d.Form.EditRow = [](int, int, bool, TWallBarRow& row) {
            row = {180, 2, 200, 2, 200, 0, 1, 0, 0};
            return true;
        };
        EXPECT_TRUE(d.Form.Add(1));
        EXPECT_TRUE(d.Form.Add(1));
        d.Form.Selected2 = 0;
        EXPECT_TRUE(d.Form.Delete(2));
        return 1;
    });
    EXPECT_EQ(nWallList1, 2);
    EXPECT_EQ(nWallList2, 2);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModMat, 1);

    // Closed without a change: nothing counted.
    Run<TInpWallDlg>("DefWall1", [](TInpWallDlg&) { return 1; });
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModMat, 1);
}

TEST_F(WallBarCommandsTest, DeletedWallRowIsFollowedOnEveryFloor) {
    const int bars[3][4] = {{3, 0, 0, 0}, {3, 2, 5, 0}, {0, 0, 0, 4}};
    BoxWithWallBars(bars);
    DeleteWallRow2();
    EXPECT_EQ(nWallList2, 4);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModMat, 1);
    EXPECT_EQ(nModPre, 1); // the work records of the frames hold the old numbers

    // Each wall keeps its bars; the one on the deleted row takes the default.
    const int now[3][4] = {{2, 0, 0, 0}, {2, 0, 4, 0}, {0, 0, 0, 3}};
    EXPECT_EQ(nCurKai, 0);
    for (int floor : {0, 1, 2}) {
        SCOPED_TRACE(floor);
        if (floor > 0) LoadFloor(floor, 1);
        for (int line = 0; line < 4; ++line) {
            const int n = BoxBeam(line)[kBeamWallBar];
            EXPECT_EQ(n, now[floor][line]) << line;
            if (n > 0) {
                EXPECT_EQ(WallList2[static_cast<std::size_t>(n)][2], 100 * bars[floor][line]);
            }
        }
    }
}

TEST_F(WallBarCommandsTest, WallRowsStayWhenTheFloorsCannotBeRewritten) {
    const int bars[3][4] = {{0, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}};
    BoxWithWallBars(bars);
    const auto before = WallList2;
    ASSERT_TRUE(QFile::remove(FloorFileName(2)));
    DeleteWallRow2();
    // The walls of floor 1 still name row 3 of the unchanged list.
    EXPECT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(WallList2, before);
    EXPECT_EQ(nWallList2, 5);
    EXPECT_EQ(nModify, 0);
    LoadFloor(1, 1);
    EXPECT_EQ(BoxBeam(0)[kBeamWallBar], 3);
}

TEST_F(WallBarCommandsTest, SlabBarsSaveTheListAndKeepATinyCover) {
    {
        kv::TIniFile ini(ZelEditIniPath());
        for (int i = 1; i <= 5; ++i)
            ini.WriteString("SlabList", QStringLiteral("List%1").arg(i),
                            QStringLiteral("S%1;D10@200;D10@200;D13@250;D13@250").arg(i));
        ASSERT_TRUE(ini.UpdateFile());
    }
    MatOpt[kMatSlabBarDepth] = 40;
    const int16_t pitch = SlabPitch[1];
    Run<kv::TInpSlabBarDlg>("DefSlabBar1", [&](kv::TInpSlabBarDlg& d) {
        EXPECT_EQ(d.strSlabBar.size(), 5);
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("40"));
        for (int row : {4, 1}) {
            d.Form.Select(row);
            EXPECT_TRUE(d.Form.DeleteClick());
        }
        // The default set changes at once but is no part of the document.
        d.Form.EditEntry = [](kv::TSlabBarSet& set, bool) {
            set.Pitch[0] += 25;
            return true;
        };
        EXPECT_TRUE(d.Form.DefaultClick());
        d.Edit1->setText(QStringLiteral("0.05"));
        d.OKBtnClick();
        return d.result();
    });
    const kv::TIniFile back(ZelEditIniPath());
    EXPECT_EQ(back.ReadSection("SlabList"), (QStringList{"List1", "List2", "List3"}));
    EXPECT_EQ(kv::ReadSlabBarList(back),
              (QStringList{"S1;D10@200;D10@200;D13@250;D13@250", "S3;D10@200;D10@200;D13@250;D13@250",
                           "S4;D10@200;D10@200;D13@250;D13@250"}));
    EXPECT_EQ(MatOpt[kMatSlabBarDepth], 40);
    EXPECT_EQ(SlabPitch[1], pitch + 25);
    EXPECT_EQ(nModify, 0);

    // A new cover is a change of the document.
    Run<kv::TInpSlabBarDlg>("DefSlabBar1", [](kv::TInpSlabBarDlg& d) {
        d.Edit1->setText(QStringLiteral("45"));
        d.OKBtnClick();
        return d.result();
    });
    EXPECT_EQ(MatOpt[kMatSlabBarDepth], 45);
    EXPECT_EQ(nModify, 1);
}

TEST_F(WallBarCommandsTest, FootingsCountAChange) {
    Run<TInpFootBDlg>("DefFootB1", [](TInpFootBDlg& d) {
        d.Form.EditEntry = [](int, QString& name, TFootBValues&) {
            name = QStringLiteral("F1");
            return true;
        };
        EXPECT_TRUE(d.Form.Add());
        return 1;
    });
    EXPECT_EQ(FootBList[1].Name, QStringLiteral("F1"));
    EXPECT_EQ(nFootBMax, 1);
    EXPECT_EQ(nModify, 1);
    Run<TInpFootBDlg>("DefFootB1", [](TInpFootBDlg&) { return 1; });
    EXPECT_EQ(nModify, 1);
}

TEST_F(WallBarCommandsTest, FootingUnderAWallOfAnotherFloorIsNotDeleted) {
    kvw2test::BoxBuilding([](int floor, int line, BeamRow& row) {
        if (floor == 1 && line == 2) row[kBeamFootB] = 2;
    });
    form->Floors().Select(0);
    for (int s : {1, 2}) {
        FootBList[static_cast<std::size_t>(s)].Name = QStringLiteral("F%1").arg(s);
        FootBList[static_cast<std::size_t>(s)].Data[0] = 1;
    }
    nFootBMax = 2;
    nModify = 0;
    Run<TInpFootBDlg>("DefFootB1", [this](TInpFootBDlg& d) {
        d.Form.Selected = 1;
        boxes.Clear();
        EXPECT_FALSE(d.Form.Delete());
        EXPECT_EQ(boxes.LastText(), QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
        d.Form.Selected = 0;
        EXPECT_TRUE(d.Form.Delete());
        return 1;
    });
    EXPECT_EQ(FootBList[2].Data[0], 1);
    EXPECT_EQ(FootBList[1].Data[0], 0);
    EXPECT_EQ(nModify, 1);
    // Floor 0 is back in the tables: its Y1 wall has the door.
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(BoxBeam(0)[kBeamWall], 1);
}

} // namespace
