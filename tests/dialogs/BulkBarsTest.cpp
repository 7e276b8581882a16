// Bulk bar entry of RC/SRC girders and columns: the grid filled from every
// floor, the key filter and colours, the conversions of "完了", the floor
// files rewritten together or not at all, and the window's grid.
#include "DialogFixture.h"
#include "common/ListEntry.h"
#include "dialogs/BeamBar.h"
#include "dialogs/ColBar.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/WorkFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>

using namespace kv6;
using kvtest::DialogTest;

namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<QByteArray> AllFloorFiles() {
    std::vector<QByteArray> files;
    for (int k = 0; k <= JikuKaiNum[2]; ++k) files.push_back(FileBytes(FloorFileName(k)));
    return files;
}

// The per-floor counts of RC/SRC sections, as the main window hands them over.
int CountSections(bool columns, std::array<int16_t, kMaxFloor>& kaiNum) {
    kaiNum.fill(0);
    int total = 0;
    for (int k = 0; k <= (columns ? JikuKaiNum[2] - 1 : JikuKaiNum[2]); ++k) {
        LoadFloor(k, 1);
        for (const QString& e : columns ? ColumnName : BeamName) {
            const int row = kv::ListEntryNumber(e);
            if ((columns ? ColumnList[row][0] : BeamList[row][0]) != 1) ++kaiNum[k];
        }
        total += kaiNum[k];
    }
    return total;
}

// Three floors Z1..Z3: girder G1 on every floor (bars below), G2 (both ends
// alike) on Z3, a steel girder on Z2; column C1 on Z1 and Z2 (alike on Z2),
// circular C2 on Z1.  Item 30 of G1 marks the floor it was saved on.
class BulkBarsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int k = 0; k <= JikuKaiNum[2]; ++k) {
            LoadFloor(k, 1);
            auto& g = BeamList[0];
            g[7] = 4; // "22"
            g[8] = 1; // "13"
            const int16_t bars[] = {400, 300, 402, 200, 500, 300};
            for (int i = 0; i < 6; ++i) g[9 + i] = bars[i];
            g[15] = 2200;
            g[16] = 2150;
            g[17] = 2200;
            g[30] = static_cast<int16_t>(70 + k);
            auto& c = ColumnList[0];
            c[8] = 5;
            c[9] = 1;
            c[10] = c[13] = 4;
            c[11] = c[14] = 5;
            c[16] = 2100;
            c[17] = 3100;
            if (k == 2) {
                const int e = kvtest::AddBeamSection("G2", 0, 300, 600);
                BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[e]))][18] = 1;
            }
            if (k == 1) {
                kvtest::AddBeamSection("S1", 1, 3000, 1500);
                c[18] = 1;
            }
            if (k == 0) {
                const int e = kvtest::AddColumnSection("C2", 0, 1, 600, 600);
                auto& r = ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[e]))];
                r[12] = 8;
                r[15] = 10;
                r[16] = r[17] = 2100;
            }
            kvtest::SaveFloor(k);
        }
        LoadFloor(0, 1);
    }

    // The form filled as the main window opens it, on floor curKai.
    template <class Form> void Open(Form& form, bool columns, int curKai = 0) {
        nCurKai = curKai;
        form.DataNum = CountSections(columns, form.KaiNum);
        form.CurKai = curKai;
        form.SetView();
        ASSERT_TRUE(form.LoadGrid().Ok());
    }
};

} // namespace

TEST(BulkBarConversions, CodesOfTypedBars) {
    struct TCase {
        const char* text;
        int code; // -1: not converted
    };
    for (const TCase& c : std::vector<TCase>{{"4/2", 402},
                                             {"0/3", 200},
                                             {"5", 500},
                                             {"0", 200},
                                             {"327", 32700},
                                             {"", -1},
                                             {"/", -1},
                                             {"4/", -1},
                                             {"/2", -1},
                                             {"4/2/1", -1},
                                             {"4/100", -1},
                                             {"328", -1}}) {
        SCOPED_TRACE(c.text);
        const std::optional<int16_t> v = StrToBarNum(QString::fromUtf8(c.text));
        EXPECT_EQ(v ? *v : -1, c.code);
    }
    EXPECT_EQ(StrToST("1", "350").value_or(-1), 2300);
    EXPECT_EQ(StrToST("4", "100").value_or(-1), 4100);
    EXPECT_FALSE(StrToST("", "100"));
    EXPECT_FALSE(StrToST("33", "100")); // beyond a SmallInt
    EXPECT_EQ(StrToHoop("2", "0").value_or(-1), 2100);
    EXPECT_EQ(StrToHoop("1", "150").value_or(-1), 2150);
    EXPECT_FALSE(StrToHoop("2", "1000")); // would run into the legs
    EXPECT_FALSE(StrToHoop("2", ""));
    EXPECT_EQ(BarNumText(402), "4/2");
    EXPECT_EQ(BarNumText(500), "5");
}

TEST_F(BulkBarsTest, GirderGridFromEveryFloorAndItsKeys) {
    TBeamBarForm form;
    Open(form, false, 1);
    // Z3 (G1, G2), Z2 (G1; the steel girder left out), Z1 (G1).
    ASSERT_EQ(form.DataNum, 4);
    ASSERT_EQ(form.RowCount(), 13);
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 9; ++c) cells << form.Cell(r, c);
        return cells;
    };
    EXPECT_EQ(row(0),
              (QStringList{"階", "符号", "位置", "上端筋", "下端筋", "主筋径", "ST本数", "ST径", "ST間隔"}));
    EXPECT_EQ(row(1), (QStringList{"Z3", "G1", "左端", "4", "3", "22", "2", "13", "200"}));
    EXPECT_EQ(row(2), (QStringList{"", "", "中央", "4/2", "2", "-", "2", "-", "150"}));
    EXPECT_EQ(row(3), (QStringList{"", "", "右端", "5", "3", "-", "2", "-", "200"}));
    EXPECT_EQ(form.Cell(4, 1), "G2");
    EXPECT_EQ(form.Cell(4, 2), "両端");
    EXPECT_EQ(row(6).mid(3), (QStringList{"-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(form.Cell(7, 0), "Z2");
    EXPECT_EQ(form.Cell(10, 0), "Z1");
    // The walk ends on the current floor.
    EXPECT_EQ(BeamList[0][30], 71);

    struct TKey {
        int row, col;
        QChar key;
        bool passes;
    };
    for (const TKey& k : std::vector<TKey>{{7, 3, '/', true},
                                           {7, 4, '/', true},
                                           {7, 6, '/', false},
                                           {7, 3, 'a', false},
                                           {7, 3, '\b', true},
                                           {7, 8, '7', true},
                                           {0, 3, '1', false},
                                           {7, 1, '1', false},
                                           {6, 3, '1', false},
                                           {8, 5, '1', false}}) {
        SCOPED_TRACE(testing::Message() << k.row << "," << k.col);
        EXPECT_EQ(form.KeyPress(k.row, k.col, k.key), k.passes);
    }
    EXPECT_EQ(form.ModifiedFlag, 4);
    EXPECT_FALSE(form.Editable(6, 3));
    EXPECT_TRUE(form.Editable(7, 3));

    // Fixed cells light yellow, every second section light orange.
    EXPECT_EQ(form.CellColor(0, 5), kBarGridFixedColor);
    EXPECT_EQ(form.CellColor(7, 2), kBarGridFixedColor);
    EXPECT_EQ(form.CellColor(3, 3), -1);
    EXPECT_EQ(form.CellColor(4, 3), kBarGridBandColor);
    EXPECT_EQ(form.CellColor(9, 8), -1);
}

TEST_F(BulkBarsTest, GirderDoneStoresTheTypedBars) {
    TBeamBarForm form;
    Open(form, false, 1);
    // Z2's G1 (rows 7..9).
    form.SetCell(7, 3, "4/2");
    form.SetCell(7, 4, "0/3");
    form.SetCell(8, 3, "5");
    form.SetCell(7, 6, "1");
    form.SetCell(7, 8, "350");
    form.SetCell(7, 5, "25");
    form.SetCell(7, 7, "102"); // no stirrup size
    form.SetCell(8, 4, "");    // emptied: the item stays
    form.SetCell(9, 3, "4/");  // unreadable: the item stays
    form.SetCell(9, 6, "3");
    // Z3's G2 has both ends alike: its third row is not read.
    form.SetCell(6, 3, "9");
    ASSERT_TRUE(form.KeyPress(7, 3, '4'));
    const std::vector<QByteArray> before = AllFloorFiles();
    ASSERT_EQ(form.Ok(), 1);
    EXPECT_EQ(BeamList[0][30], 71); // Z2 loaded again
    const auto& g = BeamList[0];
    EXPECT_EQ(g[9], 402);
    EXPECT_EQ(g[10], 200);
    EXPECT_EQ(g[11], 500);
    EXPECT_EQ(g[12], 200);
    EXPECT_EQ(g[13], 500);
    EXPECT_EQ(g[15], 2300);
    EXPECT_EQ(g[17], 3200);
    EXPECT_EQ(g[7], 5);
    EXPECT_EQ(g[8], 1);
    LoadFloor(2, 1);
    const int g2 = kv::ListEntryNumber(BeamName[1]);
    // G2 had no bars: the grid's zeros are stored as two bars, its second
    // end is left alone.
    EXPECT_EQ(BeamList[static_cast<std::size_t>(g2)][9], 200);
    EXPECT_EQ(BeamList[static_cast<std::size_t>(g2)][13], 0);
    EXPECT_EQ(BeamList[0][9], 400);
    // A floor whose items all stay is not written.
    const std::vector<QByteArray> after = AllFloorFiles();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
}

TEST_F(BulkBarsTest, ColumnGridAndDone) {
    TColBarForm form;
    Open(form, true);
    // Z2 (C1 alike), Z1 (C1, C2); the top floor carries no columns.
    ASSERT_EQ(form.DataNum, 3);
    ASSERT_EQ(form.RowCount(), 7);
    QStringList head;
    for (int c = 0; c < 12; ++c) head << form.Cell(1, c);
    EXPECT_EQ(head,
              (QStringList{"Z2", "C1", "柱頭・柱脚", "4", "5", "-", "25", "2", "100", "3", "100", "13"}));
    EXPECT_EQ(form.Cell(2, 3), "-");
    EXPECT_EQ(form.Cell(4, 2), "柱脚");
    EXPECT_EQ(form.Cell(4, 6), "-");
    EXPECT_EQ(form.Cell(5, 3), "-");
    EXPECT_EQ(form.Cell(5, 5), "8");
    EXPECT_EQ(form.Cell(6, 5), "10");
    EXPECT_FALSE(form.KeyPress(3, 3, '/'));
    EXPECT_FALSE(form.KeyPress(2, 3, '1'));

    form.SetCell(1, 3, "6"); // alike: the foot follows the head
    form.SetCell(3, 3, "1"); // rectangular: at least 2
    form.SetCell(4, 4, "3"); // foot
    form.SetCell(3, 7, "2");
    form.SetCell(3, 8, "0");    // pitch 0: 100
    form.SetCell(3, 11, "102"); // hoops may be high-strength bars
    form.SetCell(3, 6, "101");  // main bars may not
    form.SetCell(5, 5, "3");    // circular: at least 4
    form.SetCell(6, 5, "");     // emptied: the item stays
    ASSERT_TRUE(form.KeyPress(3, 3, '1'));
    ASSERT_EQ(form.Ok(), 1);
    const auto& c1 = ColumnList[0];
    EXPECT_EQ(c1[10], 2);
    EXPECT_EQ(c1[14], 3);
    EXPECT_EQ(c1[16], 2100);
    EXPECT_EQ(c1[9], 12);
    EXPECT_EQ(c1[8], 5);
    const auto& c2 = ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[1]))];
    EXPECT_EQ(c2[12], 4);
    EXPECT_EQ(c2[15], 10);
    LoadFloor(1, 1);
    EXPECT_EQ(ColumnList[0][10], 6);
    EXPECT_EQ(ColumnList[0][13], 6);
}

TEST_F(BulkBarsTest, DoneWritesAllFloorsOrNone) {
    TBeamBarForm form;
    Open(form, false, 1);
    const std::vector<QByteArray> before = AllFloorFiles();
    // Nothing typed: closed with 2, no floor file written.
    form.SetCell(1, 3, "9");
    EXPECT_EQ(form.Ok(), 2);
    EXPECT_EQ(AllFloorFiles(), before);

    // Floor Z2's new file cannot be written after Z1's was: every floor
    // file stays as it was, the user is told, the dialog stays open.
    for (int r : {1, 7, 10}) form.SetCell(r, 3, "7");
    ASSERT_TRUE(form.KeyPress(1, 3, '7'));
    ASSERT_TRUE(QDir().mkpath(FloorRewritePath(1)));
    EXPECT_EQ(form.Ok(), 0);
    EXPECT_FALSE(Boxes.LastText().isEmpty());
    EXPECT_EQ(AllFloorFiles(), before);
    EXPECT_EQ(BeamList[0][30], 71);
    EXPECT_EQ(BeamList[0][9], 400);

    // Once the way is clear every floor takes the grid.
    ASSERT_TRUE(QDir().rmdir(FloorRewritePath(1)));
    EXPECT_EQ(form.Ok(), 1);
    for (int k = 0; k <= 2; ++k) {
        LoadFloor(k, 1);
        EXPECT_EQ(BeamList[0][9], 700) << k;
    }
}

TEST_F(BulkBarsTest, WindowGridFiltersKeysAndTakesTheCellBeingTyped) {
    TBeamBarDlg dlg;
    nCurKai = 0;
    dlg.DataNum = CountSections(false, dlg.KaiNum);
    dlg.CurKai = 0;
    dlg.SetView();
    EXPECT_EQ(dlg.StringGrid1->rowCount(), 13);
    dlg.show(); // fills the grid
    EXPECT_EQ(dlg.windowTitle(), "RC・SRC大梁の配筋の一括入力");
    EXPECT_FALSE(dlg.ProgressBar1->isVisible());
    QTableWidget& grid = *dlg.StringGrid1;
    EXPECT_EQ(grid.item(1, 1)->text(), "G1");
    EXPECT_FALSE(grid.item(6, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid.item(0, 4)->background().color(), QColor(255, 255, 128));
    EXPECT_EQ(grid.item(5, 4)->background().color(), QColor(255, 224, 192));

    grid.setCurrentCell(10, 3);
    grid.editItem(grid.item(10, 3));
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    const std::pair<int, const char*> keys[] = {
        {Qt::Key_A, "a"}, {Qt::Key_6, "6"}, {Qt::Key_Slash, "/"}, {Qt::Key_1, "1"}, {Qt::Key_X, "x"}};
    for (const auto& [key, text] : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(editor, &press);
    }
    EXPECT_EQ(editor->text(), "6/1");
    EXPECT_EQ(dlg.ModifiedFlag, 3);
    // Delete edits the cell as Backspace does and counts the same.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &del);
    EXPECT_EQ(dlg.ModifiedFlag, 4);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(BeamList[0][9], 601); // Z1 loaded again
}
