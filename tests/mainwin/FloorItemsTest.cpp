// Building data, floor data and the header items of every floor: the bulk
// tables read the other floors' items from their floor files and write them
// back there, the current floor's through KaiBasic.
#include "MainFormFixture.h"
#include "dialogs/AllKai.h"
#include "dialogs/AllSelCont.h"
#include "dialogs/GlobalData.h"
#include "dialogs/KaiData.h"
#include "dialogs/StdSlab.h"
#include "mainwin/Forms.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// The first item of a floor in the exchange rows the all-floor tables fill
// (the item list of the table's kind decides what it holds).
constexpr int kExchFirstItem = 0;

// Header item of floor k's file.
int16_t FileItem(int floor, int item) {
    // An item is a 16-bit value, low byte first, at byte 2 * item of the floor file: item 20 sits
    // in bytes 40 and 41 and needs a file of at least 42 bytes. A shorter file gives INT16_MIN,
    // which no test here stores, so the comparison fails instead of reading past the end.
    const QByteArray b = kvtest::FloorFileBytes(floor);
    if (b.size() < 2 * item + 2) return INT16_MIN;
    // The bytes go through uint8_t so that a low byte of 0x80 or more does not sign-extend over
    // the high one. Stored -1500 is 24 FA: 0x24 | 0xFA00 is 64036, which the cast turns back into
    // -1500.
    return static_cast<int16_t>(static_cast<uint8_t>(b[2 * item]) |
                                (static_cast<uint8_t>(b[2 * item + 1]) << 8));
}

// The tests share one path: StartFloors writes a building to its floor files, SetItem plants
// header values in them, Answer stands in for the user at the dialog, and a menu command is then
// run. What the command did is read from the files with FileItem, from KaiBasic for the current
// floor, and from the change counters.
class FloorItemsTest : public MainFormTest {
protected:
    // floors heights.size() on the grid of the spans, every floor written;
    // floor `current` loaded and current.
    TMainForm& StartFloors(const std::vector<float>& xSpans, const std::vector<float>& ySpans,
                           const std::vector<float>& heights, int current = 0) {
        auto& f = StartWithForms();
        f.show();
        f.FormPaint();
        kvtest::SetSpans(xSpans, ySpans);
        kvtest::SetFloors(heights);
        kvtest::Derive();
        // The floors must be on disk before LoadFloor, which fills the tables of the current floor
        // from its file.
        kvtest::SaveAllFloors();
        nCurKai = current;
        LoadFloor(current, 1);
        nModGeom = 0;
        f.Pages().ShowPlanPage(0);
        // Counters and boxes are cleared last, so that a test sees just what its own command
        // caused and not the setup.
        ResetCounters();
        boxes.Clear();
        return f;
    }
    // Header item `item` of floor k := value(k), in every floor file; the
    // current floor's tables reloaded.
    void SetItem(int item, const std::function<int16_t(int)>& value) {
        // Patches the files of all floors, the current one included, then reloads the current
        // floor so that KaiBasic agrees with its file. A failed ASSERT in here leaves this helper
        // but not the calling test.
        for (int k = 0; k <= JikuKaiNum[2]; ++k) {
            QFile file(FloorFileName(k));
            // ReadWrite does not truncate, so the rest of the floor file stays as it was and two
            // bytes are replaced in place.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            const auto v = static_cast<uint16_t>(value(k));
            const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
            ASSERT_TRUE(file.seek(2 * item));
            ASSERT_EQ(file.write(bytes, 2), 2);
        }
        LoadFloor(nCurKai, 1);
    }
    static void ResetCounters() { nModify = nModGeom = nModPre = nModCalc = nModStr = 0; }
    // The dialog answered by `answer`, whose result is the modal result.
    void Answer(TMainForm& f, std::function<int(QWidget&)> answer) {
        // The answer stays installed until the next call replaces it, so several commands can
        // share one. It is also called for a dialog opened from within another dialog.
        kvtest::Of(f).ExecFloorDialog() = [this, answer](QWidget& w) {
            ++shown;
            return answer(w);
        };
    }
    // Counts the dialogs over the whole test; Answer does not reset it, so a test that wants a
    // fresh count sets it to 0 itself.
    int shown = 0;
    kv::TBoxAnswerer boxes;
};

// Presses OK of the per-floor table after setting cell (row, column) of its
// grid (row 0: none), and returns the dialog's result.
int PressTableOk(QWidget& w, int row = 0, int column = 1, const QString& text = QString()) {
    // The cast to a reference throws when the command opened some other dialog. BtnOkClick can
    // refuse the cells; the dialog then stays open and result() is still Rejected, which the
    // caller gets back.
    auto& dlg = dynamic_cast<TAllKaiDlg&>(w);
    if (row > 0) dlg.StringGrid1->item(row, column)->setText(text);
    dlg.BtnOkClick();
    return dlg.result();
}

TEST_F(FloorItemsTest, WallStiffnessEnteredDirectlyGoesBackNegatedIntoEveryFloor) {
    auto& f = StartFloors({6000}, {5000}, {0, 3500, 3500}, 1);
    // With direct entry the stiffness is stored negated and in hundredths: -1500 shows as 15, and
    // 20.5 goes back as -2050. A positive value such as 250 does not count as an entered stiffness
    // and shows as 0.
    MatOpt[kMatZWallDirect] = 1;
    SetItem(20, [](int) { return int16_t{-1500}; });
    SetItem(21, [](int k) { return static_cast<int16_t>(k == 0 ? 250 : -800); }); // 250: no stiffness
    QStringList cells;
    Answer(f, [&](QWidget& w) {
        auto& dlg = dynamic_cast<TAllKaiDlg&>(w);
        EXPECT_EQ(dlg.nStat, 17);
        // Storeys Z2 and Z1 (rows 1, 2): X and Y.
        for (int r = 1; r <= 2; ++r)
            cells << dlg.StringGrid1->item(r, 1)->text() << dlg.StringGrid1->item(r, 2)->text();
        // Rows run from the top storey down, so row 2 is Z1, which is floor 0, and column 2 is Y.
        // The entry therefore lands in item 21 of floor 0, while the current floor 1 and the top
        // floor keep -800.
        return PressTableOk(w, 2, 2, QStringLiteral("20.5"));
    });
    Units(f).Floors.AllZWall1Click();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(cells, (QStringList{"15", "8", "15", "0"}));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    for (int k = 0; k <= 2; ++k) {
        EXPECT_EQ(FileItem(k, 20), -1500) << k;                 // byte 40
        EXPECT_EQ(FileItem(k, 21), k == 0 ? -2050 : -800) << k; // byte 42
    }
    EXPECT_EQ(KaiBasic[kFloorZWallX], -1500);
    EXPECT_EQ(KaiBasic[kFloorZWallY], -800);
    EXPECT_EQ(nModStr, 1);
    EXPECT_EQ(nModCalc, 0);
    EXPECT_EQ(nModify, 1);
}

TEST_F(FloorItemsTest, EveryKindWritesItsItemsAndRaisesItsCounter) {
    // Each row ties a stored value to the text its table shows, which fixes the scale of the kind:
    // 2400 shows as 24, 1234 as 1.234 and 700 as 700.
    struct Case {
        int kind;
        int item; // first item of the kind
        int16_t stored;
        const char* shown; // Z1's cell
        bool stress;       // nModStr, else nModCalc
    };
    const Case cases[] = {
        {0, 9, 700, "700", false},    {1, 4, 150, "150", false},  {2, 0, 2400, "24", false},
        {3, 2, 1234, "1.234", false}, {4, 6, 500, "0.5", false},  {5, 8, 110, "1.1", false},
        {6, 13, 24, "24", false},     {7, 14, 45, "0.45", true},  {8, 16, 29, "0.29", true},
        {9, 22, 125, "1.25", true},   {10, 24, -50, "-50", true}, {11, 20, 150, "1.5", true},
    };
    auto& f = StartFloors({6000}, {5000}, {0, 3500, 3500});
    // Indexed by Case::kind, so the order of the commands must follow the kinds 0 to 11.
    const std::vector<std::function<void()>> commands{
        [&] { Units(f).Floors.AllStdBeam1Click(); }, [&] { Units(f).Floors.AllStdSlab1Click(); },
        [&] { Units(f).Floors.AllGamma1Click(); },   [&] { Units(f).Floors.AllFinRC1Click(); },
        [&] { Units(f).Floors.AllFinS1Click(); },    [&] { Units(f).Floors.AllBeamS1Click(); },
        [&] { Units(f).Floors.AllFc1Click(); },      [&] { Units(f).Floors.AllBetaE1Click(); },
        [&] { Units(f).Floors.AllBetaZ1Click(); },   [&] { Units(f).Floors.AllEq1Click(); },
        [&] { Units(f).Floors.AllEq2Click(); },      [&] { Units(f).Floors.AllZWall1Click(); },
    };
    for (const Case& c : cases) {
        SetItem(c.item, [&](int) { return c.stored; });
        ResetCounters();
        // The tables borrow the rows of KaiStory to pass values to and from the dialog, so the
        // contents are kept here to check that the command puts them back.
        const auto before = KaiStory;
        QString cell;
        Answer(f, [&](QWidget& w) {
            auto& dlg = dynamic_cast<TAllKaiDlg&>(w);
            // The lowest row: Z1, or Z2 for the additional forces.
            cell = dlg.StringGrid1->item(dlg.StringGrid1->rowCount() - 1, 1)->text();
            // OK on an untouched table still counts as a change here, and each stored value has to
            // survive the trip to text and back without rounding.
            return PressTableOk(w); // OK without a change
        });
        commands[static_cast<std::size_t>(c.kind)]();
        EXPECT_EQ(cell, QString::fromLatin1(c.shown)) << c.kind;
        for (int k = 0; k <= 2; ++k) EXPECT_EQ(FileItem(k, c.item), c.stored) << c.kind << " floor " << k;
        EXPECT_EQ(nModStr, c.stress ? 1 : 0) << c.kind;
        EXPECT_EQ(nModCalc, c.stress ? 0 : 1) << c.kind;
        EXPECT_EQ(nModify, 1) << c.kind;
        // The exchange rows are the load calculation's again.
        EXPECT_EQ(KaiStory, before) << c.kind;
    }
    // The 700 that the first case stored as item 9 must have reached the level of the top floor
    // too.
    EXPECT_FLOAT_EQ(KaiLevel[2], 700.0f);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(FloorItemsTest, ValueOutsideItsItemIsRefusedAndNoFloorFileIsWritten) {
    auto& f = StartFloors({6000}, {5000}, {0, 3500, 3500});
    SetItem(24, [](int) { return int16_t{100}; });
    const auto files = kvtest::AllFloorFileBytes();
    // Through the table: the dialog stays open and is then cancelled.
    Answer(f, [&](QWidget& w) {
        // 40000 does not fit a 16-bit item, whose largest value is 32767. The table refuses it
        // itself and names the cell: row 1 is the top floor, Z3, and column 1 is X.
        EXPECT_EQ(PressTableOk(w, 1, 1, QStringLiteral("40000")), QDialog::Rejected);
        return int{QDialog::Rejected};
    });
    Units(f).Floors.AllEq2Click();
    EXPECT_EQ(boxes.LastText(), "値が適用範囲内にありません (Z3, X方向)");
    EXPECT_EQ(kvtest::AllFloorFileBytes(), files);
    // A value that reaches the command out of range all the same.
    boxes.Clear();
    Answer(f, [&](QWidget&) {
        // Writes past the table's own check straight into the exchange row and accepts. The
        // command has to test the range again, and before it writes the first file, since the
        // files of the floors with good values must stay unchanged as well.
        KaiStory[1][kExchFirstItem] = 40000.0f;
        return int{QDialog::Accepted};
    });
    Units(f).Floors.AllEq2Click();
    EXPECT_EQ(boxes.LastText(), "値が適用範囲内にありません");
    EXPECT_EQ(kvtest::AllFloorFileBytes(), files);
    EXPECT_EQ(KaiBasic[kFloorAddForceX], 100);
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(nModCalc, 0);
}

TEST_F(FloorItemsTest, CancelledTableLeavesFilesAndCounters) {
    auto& f = StartFloors({6000}, {5000}, {0, 3500});
    const auto files = kvtest::AllFloorFileBytes();
    // A marker in the exchange row: the command overwrites the row to fill the table and has to
    // restore it on Cancel too.
    KaiStory[0][kExchFirstItem] = 123.0f;
    Answer(f, [](QWidget& w) {
        auto& dlg = dynamic_cast<TAllKaiDlg&>(w);
        dlg.StringGrid1->item(1, 1)->setText(QStringLiteral("999"));
        return int{QDialog::Rejected};
    });
    Units(f).Floors.AllStdBeam1Click();
    EXPECT_EQ(kvtest::AllFloorFileBytes(), files);
    EXPECT_EQ(nModify + nModCalc + nModStr, 0);
    EXPECT_FLOAT_EQ(KaiStory[0][kExchFirstItem], 123.0f);
}

TEST_F(FloorItemsTest, StoreyHeights) {
    auto& f = StartFloors({6000}, {5000}, {0, 3500, 4000});
    // The heights pass through this same column, so the 9 must be back once the command has ended.
    KaiStory[1][kExchStoryHeight] = 9.0f; // a value of the load calculation
    QStringList cells;
    Answer(f, [&](QWidget& w) {
        auto& dlg = dynamic_cast<TAllKaiDlg&>(w);
        EXPECT_EQ(dlg.nStat, 0);
        for (int r = 1; r < dlg.StringGrid1->rowCount(); ++r) cells << dlg.StringGrid1->item(r, 1)->text();
        return PressTableOk(w);
    });
    Units(f).Floors.AllKaidaka1Click();
    EXPECT_EQ(cells, (QStringList{"4000", "3500"}));
    // OK without a change still makes the frames and loads stale.
    EXPECT_EQ(nModPre, 1);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_EQ(nModify, 1);
    EXPECT_FLOAT_EQ(KaiStory[1][kExchStoryHeight], 9.0f);

    // Row 2 is the lowest storey, kept in SpanLen[2][1]; the 4000 above it in SpanLen[2][2] must
    // not move.
    Answer(f, [&](QWidget& w) { return PressTableOk(w, 2, 1, QStringLiteral("3200")); });
    Units(f).Floors.AllKaidaka1Click();
    EXPECT_FLOAT_EQ(SpanLen[2][1], 3200.0f);
    EXPECT_FLOAT_EQ(SpanLen[2][2], 4000.0f);
    // The counters were not reset between the two runs, so each OK has added one.
    EXPECT_EQ(nModPre, 2);

    // Cancel changes nothing.
    ResetCounters();
    Answer(f, [&](QWidget& w) {
        dynamic_cast<TAllKaiDlg&>(w).StringGrid1->item(1, 1)->setText(QStringLiteral("5000"));
        return int{QDialog::Rejected};
    });
    Units(f).Floors.AllKaidaka1Click();
    EXPECT_FLOAT_EQ(SpanLen[2][2], 4000.0f);
    EXPECT_EQ(nModPre + nModCalc + nModify, 0);
}

TEST_F(FloorItemsTest, FloorNamesRefillTheFloorBox) {
    auto& f = StartFloors({6000}, {5000}, {0, 3500, 3500}, 1);
    // This table runs upwards, unlike the storey tables: row 3 is floor 2. The blanks around the
    // name are there to be trimmed.
    Answer(f, [&](QWidget& w) { return PressTableOk(w, 3, 1, QStringLiteral(" RF ")); });
    Units(f).Floors.AllKaiName1Click();
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 2], "RF");
    ASSERT_EQ(kvtest::Of(f).CboTarget()->count(), 3);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->itemText(2), "RF");
    // Refilling a combo box loses its selection, so the current floor 1 has to be selected again
    // afterwards.
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 1);
    EXPECT_EQ(nModify, 1);
    // No change: no save question.
    ResetCounters();
    Answer(f, [&](QWidget& w) { return PressTableOk(w); });
    Units(f).Floors.AllKaiName1Click();
    EXPECT_EQ(nModify, 0);
}

TEST_F(FloorItemsTest, StandardRoomOnFiftyOneFloors) {
    std::vector<float> heights(51, 3000.0f);
    heights[0] = 0;
    auto& f = StartFloors({6000}, {5000}, heights, 7);
    // Floor 3 gets -1 and the others 0 or 1 by parity, so a mix-up between floors shows in Temp,
    // which is indexed by floor.
    SetItem(11, [](int k) { return static_cast<int16_t>(k == 3 ? -1 : k % 2); });
    int rows = 0;
    Answer(f, [&](QWidget& w) {
        auto& dlg = dynamic_cast<TStdSlabDlg&>(w);
        EXPECT_EQ(dlg.nStat, 0);
        rows = dlg.StringGrid1->rowCount() - 1;
        EXPECT_EQ(dlg.Temp[3], -1);
        EXPECT_EQ(dlg.Temp[50], 0);
        for (int k = 0; k <= 50; ++k)
            if (k != 3) dlg.Temp[static_cast<std::size_t>(k)] = 2;
        // The command goes by this flag as well as by the result: accepted without it, as in the
        // second half of the test, no file is written and no counter rises.
        dlg.ModifiedFlag = 1;
        return int{QDialog::Accepted};
    });
    Units(f).Floors.AllStdRoom1Click();
    EXPECT_EQ(rows, 51);
    for (int k = 0; k <= 50; ++k) EXPECT_EQ(FileItem(k, 11), k == 3 ? -1 : 2) << k; // byte 22
    EXPECT_EQ(KaiBasic[kFloorStdRoom], 2);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModStr, 0);
    // OK without a change writes nothing.
    const auto files = kvtest::AllFloorFileBytes();
    ResetCounters();
    Answer(f, [](QWidget&) { return int{QDialog::Accepted}; });
    Units(f).Floors.AllStdRoom1Click();
    EXPECT_EQ(kvtest::AllFloorFileBytes(), files);
    EXPECT_EQ(nModify, 0);
}

TEST_F(FloorItemsTest, ReferenceColumnsKeepTheirFullRange) {
    const std::vector<float> spans(14, 5000.0f); // 15 x 15 axes, 225 grid points
    auto& f = StartFloors(spans, spans, {0, 3500, 3500});
    // Point 200 is too large for a signed byte, so it shows that the number keeps its full width.
    // The top floor holds a different point, 77, to tell whether it is touched.
    SetItem(18, [](int k) { return static_cast<int16_t>(k == 2 ? 77 : 200); });
    std::vector<int16_t> offered;
    int rows = 0;
    Answer(f, [&](QWidget& w) {
        auto& dlg = dynamic_cast<TStdSlabDlg&>(w);
        EXPECT_EQ(dlg.nStat, 1);
        rows = dlg.StringGrid1->rowCount() - 1;
        offered.assign(dlg.Temp.begin(), dlg.Temp.begin() + 3);
        // Point 200 is X14/Y5: 1 + 13 x 15 + 4.
        EXPECT_EQ(dlg.StringGrid1->item(rows, 1)->text(), "X14/Y5");
        dlg.Temp[0] = 5;
        dlg.ModifiedFlag = 1;
        return int{QDialog::Accepted};
    });
    Units(f).Floors.AllStdColX1Click();
    EXPECT_EQ(rows, 2); // the top floor is not offered
    // The top floor's 77 is handed to the dialog as 0 because that floor has no row. Its file must
    // still hold 77 after OK, so the 0 may not be written back.
    EXPECT_EQ(offered, (std::vector<int16_t>{200, 200, 0}));
    EXPECT_EQ(FileItem(0, 18), 5);
    EXPECT_EQ(FileItem(1, 18), 200);
    EXPECT_EQ(FileItem(2, 18), 77);
    EXPECT_EQ(KaiBasic[kFloorRefColumnX], 5);
    EXPECT_EQ(nModStr, 1);
    EXPECT_EQ(nModCalc, 0);

    // The floor dialog shows the same point and keeps it.
    LoadFloor(1, 1);
    nCurKai = 1;
    int chosen = -1, items = 0;
    Answer(f, [&](QWidget& w) {
        auto& dlg = dynamic_cast<TKaiDataDlg&>(w);
        items = dlg.CboColX->count();
        chosen = dlg.CboColX->currentIndex();
        return int{QDialog::Rejected};
    });
    Units(f).Floors.KaiData1Click();
    // One entry for each of the 225 points and one in front for no column, so the index in the box
    // is the point number itself.
    EXPECT_EQ(items, 226);
    EXPECT_EQ(chosen, 200);

    // With the stiffness entered directly the reference columns are refused.
    MatOpt[kMatZWallDirect] = 1;
    shown = 0;
    Units(f).Floors.AllStdColY1Click();
    Units(f).Floors.AllStdColX1Click();
    EXPECT_EQ(shown, 0);
    // One box for each refused command. The list was not cleared before, so this also shows that
    // the earlier commands raised none.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.LastText(), "雑壁の剛性が「直接入力」になっているので、この指定は無効です。");
}

TEST_F(FloorItemsTest, FloorDataDropsAReferenceColumnPastTheGridAndRenamesTheFloor) {
    auto& f = StartFloors({6000, 6000}, {5000}, {0, 3500}); // 6 grid points
    // Three axes by two give the points 1 to 6. Point 7 lies past the grid and reaches the dialog
    // as 0, no column, while 6 is the last valid point and is kept.
    KaiBasic[kFloorRefColumnX] = 7;
    KaiBasic[kFloorRefColumnY] = 6;
    KaiLevel[0] = 0;
    KaiBasic[kFloorBeamDepth] = 650;
    std::array<int16_t, 35> temp{};
    Answer(f, [&](QWidget& w) {
        auto& dlg = dynamic_cast<TKaiDataDlg&>(w);
        // Copied before OK is pressed, so it holds what the command handed over and not what the
        // dialog made of it.
        temp = dlg.Temp;
        EXPECT_EQ(dlg.CboColX->itemText(0), "なし");
        EXPECT_EQ(dlg.CboColX->itemText(2), "X1/Y2");
        // Points count along Y first: with two Y axes, X2/Y1 is 1 + 1 x 2 + 0 = 3.
        EXPECT_EQ(dlg.CboColX->itemText(3), "X2/Y1");
        dlg.EditName->setText(QStringLiteral("1F"));
        dlg.BtnOkClick();
        return dlg.result();
    });
    Units(f).Floors.KaiData1Click();
    EXPECT_EQ(temp[18], 0);
    EXPECT_EQ(temp[19], 6);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->itemText(0), "1F");
    // The level was 0 before the dialog; after OK it follows the beam depth of 650 set above.
    EXPECT_FLOAT_EQ(KaiLevel[0], 650.0f);
    EXPECT_EQ(nModGeom, 1);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(FloorItemsTest, BuildingDataFillsTheExchangeAndCountsAWindChange) {
    auto& f = StartFloors({6000, 6000, 6000, 6000}, {5000}, {0, 3500, 3500});
    // The exchange holds real values, the tables scaled integers: 250 becomes 0.25 and 1234
    // becomes 123.4.
    KaiLoad[1][kLoadCiX] = 250;
    KaiLoad2[3] = 1234;
    GlobalOpt[kOptTwinFloor] = 3;
    // Two axes are packed into one number as left * 100 + right, here 109. Four spans give the
    // axis indices 0 to 4, so the right axis 9 is cut back to 4 in the dialog's zone.
    GlobalOpt[kOptTwinAxesX] = 1 * 100 + 9; // right axis past the grid
    KaiStory[1][kExchCiX] = 5.0f;
    std::array<float, 4> exchange{};
    std::array<int32_t, 5> zone{};
    bool toggleWind = false;
    int result = -1;
    Answer(f, [&](QWidget& w) {
        auto& dlg = dynamic_cast<TGlobalDataDlg&>(w);
        // Has to be read while the dialog is open, since the command restores the exchange rows
        // when it ends, as the 5.0 checked below shows.
        for (std::size_t i = 0; i < 4; ++i) exchange[i] = KaiStory[1][i];
        zone = dlg.TwinZone;
        if (toggleWind) dlg.ChkWind->setChecked(!dlg.ChkWind->isChecked());
        dlg.BtnOkClick();
        result = dlg.result();
        return result;
    });
    Units(f).Input.GlobalData1Click();
    EXPECT_FLOAT_EQ(exchange[0], 0.25f);
    EXPECT_FLOAT_EQ(exchange[3], 123.4f);
    EXPECT_EQ(zone, (std::array<int32_t, 5>{1, 1, 4, 0, 0}));
    EXPECT_EQ(bHasProfile, 1);
    EXPECT_FLOAT_EQ(KaiStory[1][kExchCiX], 5.0f);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    // Only the wind settings change: the document and the loads are stale,
    // whatever result the dialog closes with.
    ResetCounters();
    // The installed answer holds this flag by reference, so the same answer now toggles the wind
    // box before it presses OK.
    toggleWind = true;
    Units(f).Input.GlobalData1Click();
    // With just the wind changed, the dialog ends as Rejected even after OK, so the command cannot
    // take that result to mean that nothing changed.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
}

TEST_F(FloorItemsTest, SelectionPanelRunsTheBulkCommands) {
    auto& f = StartFloors({6000}, {5000}, {0, 3500});
    QStringList seen;
    Answer(f, [&](QWidget& w) {
        if (auto* panel = dynamic_cast<TAllSelContDlg*>(&w)) {
            seen << QStringLiteral("panel");
            // LinkClick runs the bulk command at once, and its dialog comes back through this same
            // answer while the panel is still open. The list therefore starts with the panel,
            // followed by the two inner dialogs in the order of the clicks.
            panel->LinkClick(1);  // storey heights
            panel->LinkClick(14); // reference column X
            return 2;
        }
        if (auto* table = dynamic_cast<TAllKaiDlg*>(&w)) seen << QString::number(table->nStat);
        if (auto* slab = dynamic_cast<TStdSlabDlg*>(&w)) seen << QStringLiteral("std%1").arg(slab->nStat);
        // The inner dialogs are cancelled, so the test follows which command each link starts
        // without changing the building.
        return int{QDialog::Rejected};
    });
    Units(f).Floors.AllSelCont1Click();
    EXPECT_EQ(seen, (QStringList{"panel", "0", "std1"}));
}

} // namespace
