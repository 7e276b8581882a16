// KVW2's wall-beam bar table: the bar-count text, the grid of every floor's
// sections by arrangement, the input filter, and what "完了" stores.
#include "walltype/dialogs/BeamBar.h"

#include "common/FloorRewrite.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kvw2 {
namespace {

TEST(BeamBarText, BarNumToStr) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{402, "4/2"}, {400, "4"}, {200, "2"}, {1203, "12/3"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(BarNumToStr(c.n), QString::fromLatin1(c.text)) << c.n;
}

// The box building with G1 of floor 0 in three positions (4/2 top at the
// left end), floor 1 in one set and floor 2 at both ends and centre.
class BeamBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE219"));
        kvw2test::BoxBuilding();
        for (int f = 0; f <= 2; ++f) {
            LoadFloor(f, 1);
            auto& g = BeamList[0];
            g[7] = 2; // D16
            g[8] = 0; // D10 stirrups
            for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = 200;
            g[9] = 402;
            g[15] = g[16] = g[17] = 2200;
            g[18] = static_cast<int16_t>(f == 0 ? 0 : f == 1 ? 2 : 1);
            WriteFloorFile(f);
        }
        LoadFloor(0, 1);
        dlg.DataNum = 3;
        dlg.KaiNum = {1, 1, 1};
        dlg.CurKai = 0;
        dlg.SetView();
        dlg.FormActivate();
    }
    QString Cell(int r, int c) const {
        const QTableWidgetItem* it = dlg.StringGrid1->item(r, c);
        return it ? it->text() : QString();
    }
    static std::array<int16_t, 45> Section(int f) {
        LoadFloor(f, 1);
        const auto row = BeamList[0];
        LoadFloor(0, 1);
        return row;
    }
    TBeamBarDlg dlg;
};

TEST_F(BeamBarTest, GridByArrangement) {
    ASSERT_EQ(dlg.StringGrid1->rowCount(), 10);
    // The top floor first: RF at both ends and centre, 2F one set, 1F three positions.
    EXPECT_EQ(Cell(1, 0), "RF");
    EXPECT_EQ(Cell(1, 2), QStringLiteral("両端"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("中央"));
    EXPECT_EQ(Cell(3, 3), "-");
    EXPECT_EQ(Cell(4, 2), QStringLiteral("全端"));
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(Cell(6, 8), "-");
    EXPECT_EQ(Cell(7, 0), "1F");
    EXPECT_EQ(Cell(7, 1), "G1");
    EXPECT_EQ(Cell(7, 3), "4/2");
    EXPECT_EQ(Cell(7, 5), "16");
    EXPECT_EQ(Cell(7, 6), "2");
    EXPECT_EQ(Cell(7, 8), "200");
    EXPECT_EQ(Cell(8, 5), "-");
    EXPECT_EQ(Cell(9, 2), QStringLiteral("右端"));
    EXPECT_EQ(dlg.ModifiedFlag, 0);
}

TEST_F(BeamBarTest, InputFilter) {
    const struct {
        int row, col;
        char key;
        bool pass;
    } cases[] = {
        {8, 5, '1', false},                                          // a "-" cell
        {3, 4, '\b', false}, {7, 3, '/', true},                      // top bars
        {7, 5, '/', false},                                          // "/" only in the bar columns
        {7, 8, '5', true},   {7, 8, 'a', false}, {7, 1, '1', false}, // fixed column
        {7, 6, '\b', true},
    };
    int accepted = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(dlg.StringGrid1KeyPress(c.row, c.col, QLatin1Char(c.key)), c.pass) << c.row << " " << c.col;
        accepted += c.pass ? 1 : 0;
        EXPECT_EQ(dlg.ModifiedFlag, accepted);
    }
}

TEST_F(BeamBarTest, OkStoresTheGrid) {
    // A text changed without an accepted key is not stored.
    dlg.StringGrid1->item(7, 3)->setText("3");
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_EQ(Section(0)[9], 402);

    // Stirrups of the high-strength size 101 are taken, main bars of 101
    // are not; 3-D16 on top; the one-set floor reads only its first row.
    ASSERT_TRUE(dlg.StringGrid1KeyPress(7, 3, QLatin1Char('3')));
    dlg.StringGrid1->item(7, 5)->setText("101");
    dlg.StringGrid1->item(7, 7)->setText("101");
    dlg.StringGrid1->item(4, 3)->setText("5");
    dlg.StringGrid1->item(5, 3)->setText("9");
    dlg.StringGrid1->item(1, 6)->setText("4");
    dlg.StringGrid1->item(1, 8)->setText("350");
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), 1);
    const auto f0 = Section(0), f1 = Section(1), f2 = Section(2);
    EXPECT_EQ(f0[9], 300);
    EXPECT_EQ(f0[7], 2);  // main bar size kept
    EXPECT_EQ(f0[8], 11); // stirrup 101
    EXPECT_EQ(f1[9], 500);
    EXPECT_EQ(f1[11], 200);  // the middle row of a one-set section is not read
    EXPECT_EQ(f2[15], 4300); // legs 4, pitch at most 300
    EXPECT_EQ(nCurKai, 0);
}

TEST_F(BeamBarTest, AFloorThatCannotBeWrittenLeavesEveryFloorAsItWas) {
    // Floor 1's new file cannot be made beside it: floors 0 and 2, though
    // edited and written, are not replaced either.
    const QString blocked = kv::FloorRewritePath(WallFloors().FloorFile(1));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const auto f0 = Section(0), f1 = Section(1), f2 = Section(2);
    ASSERT_TRUE(dlg.StringGrid1KeyPress(1, 3, QLatin1Char('3')));
    for (int r : {1, 4, 7}) dlg.StringGrid1->item(r, 3)->setText("6");
    kv::TBoxAnswerer boxes;
    dlg.setResult(0);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), 0); // the grid stays open
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(Section(0), f0);
    EXPECT_EQ(Section(1), f1);
    EXPECT_EQ(Section(2), f2);
    EXPECT_EQ(Cell(1, 3), "6");

    // Once the floor can be written, the same grid goes to every floor.
    QDir(blocked).removeRecursively();
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), 1);
    for (int f = 0; f <= 2; ++f) EXPECT_EQ(Section(f)[9], 600) << f;
}

} // namespace
} // namespace kvw2
