/*
 * Exercises the input of girder data, held in a working row of 50 numbers that SetData turns into
 * edit texts and Ok turns back after its checks. The first tests use the bare form, the later ones
 * the dialog, whose sub-dialogs are replaced through the ExecDialog hook. The flags in bSel decide
 * which groups OK writes; most slots of a group that is off become kNotGiven. The name and load
 * lists have to be filled before SetData, because the row refers to their entries. Slabs and
 * member loads are globals that the fixture sets up for each test.
 */
#include "dialogs/InpBeam.h"

#include "DialogFixture.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/InpSlit.h"
#include "dialogs/InpWallOpen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// The working row of a plain girder: no wall, no brace, no load, ratio 1.0,
// stiffness computed, no second opening.
std::array<int16_t, 50> PlainRow() {
    // The braces zero all 50 slots. The -1 entries mean "none" where 0 would be a real value: in
    // slot 9, for example, 0 is the first load entry.
    std::array<int16_t, 50> t{};
    t[0] = -1;
    t[7] = -1;
    t[9] = -1;
    // The self-weight ratio is held in hundredths, so 100 stands for 1.0.
    t[23] = 100;
    for (int i = 16; i < 20; ++i) t[i] = -1;
    t[41] = t[42] = t[43] = -1;
    return t;
}

// Sets up the shared slab, wall, brace and load lists that the forms refer to. Its OneGirder
// builds a complete form for tests without a dialog.
class InpBeamTest : public DialogTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the values below are laid over it and not lost to
        // it.
        DialogTest::SetUp();
        // The empty middle entry makes list index and combo position differ: "S2" is entry 2 of
        // the list but item 1 of the combo.
        SlabName = QStringList{"S1;0", "", "S2;1"};
        // The dialog's combos show one item more than these numbers, 3 and 4, which is why
        // OneGirder uses those counts.
        nWallList2 = 2;
        nBraceList = 3;
        for (int s = 0; s < 2; ++s) {
            // Assigning a default object first clears what an earlier test may have left in the
            // slot. User numbers start at 1, so load 1 sits in slot 0 and load 2 in slot 1.
            MemberLoad[s] = BeamLoad{};
            MemberLoad[s].UserNum = s + 1;
            MemberLoad[s].WLoad = 100 * (s + 1);
        }
    }
    // A form of one girder: every group on.
    TInpBeamForm OneGirder() {
        TInpBeamForm f;
        f.Temp = PlainRow();
        f.bSel.fill(true);
        f.CantiSlabItems = {"S1", "S2"};
        f.WallBarCount = 3;
        f.BraceListCount = 4;
        int32_t next = 0;
        // The call returns the names and sets next to the first number not yet used, which is 3
        // for loads 1 and 2.
        f.TempName = MemberLoadNames(next);
        f.LoadUserNum = next;
        // The load items come from TempName, so this follows the assignment above and precedes
        // SetData, which selects among them.
        f.FillLoadItems();
        f.SetData();
        return f;
    }
};

} // namespace

// Every case changes a fresh one-girder form and runs Ok once. An empty message means the input
// must be accepted, otherwise the text must match exactly.
TEST_F(InpBeamTest, GirderOkAsATable) {
    struct Case {
        const char* name;
        std::function<void(TInpBeamForm&)> set;
        const char* message; // empty: accepted
        std::function<void(const TInpBeamForm&)> check;
    };
    // Switches the wall on with the given kind; an empty text for thickness or finish stands for a
    // value not entered.
    auto wall = [](TInpBeamForm& f, int kind, const char* thick, const char* finish) {
        f.WallExist = true;
        f.WallInput = kind;
        f.Edit1 = thick;
        f.Edit2 = finish;
    };
    // Several pairs probe a limit from both sides. A ratio of 0.999 rounds to 100 and passes,
    // while 0.99 is refused. A finish weight of 30 is kept as 30000, which still fits the 16-bit
    // slot, while 30.01 is refused.
    const Case cases[] = {
        {"two openings come back exchanged",
         [&](TInpBeamForm& f) {
             // With two openings the sets change places: 1000 from the first set goes to slot 16,
             // and 500 from the second goes to slot 3. SetData reads slot 16 into the second set,
             // so the openings appear exchanged when the girder is opened again.
             wall(f, 2, "150", "");
             f.EditOpen1 = {"1000", "900", "800", "700"};
             f.EditOpen2 = {"500", "400", "300", "200"};
         },
         "",
         [](const TInpBeamForm& f) {
             EXPECT_EQ(f.Temp[0], 2);
             EXPECT_EQ(f.Temp[1], 150);
             EXPECT_EQ((std::array<int16_t, 4>{f.Temp[3], f.Temp[4], f.Temp[5], f.Temp[6]}),
                       (std::array<int16_t, 4>{500, 400, 300, 200}));
             EXPECT_EQ((std::array<int16_t, 4>{f.Temp[16], f.Temp[17], f.Temp[18], f.Temp[19]}),
                       (std::array<int16_t, 4>{1000, 900, 800, 700}));
             EXPECT_EQ(f.Temp[7], -1);
         }},
        {"wall without thickness and finish", [&](TInpBeamForm& f) { wall(f, 0, "", ""); },
         "壁厚または仕上重量のいずれかを入力してください", nullptr},
        {"finish-only wall with a listed brace",
         [&](TInpBeamForm& f) {
             // With a thickness of 0 the wall is finish only, so a brace may stand beside it. The
             // finish weight is stored in thousandths, 1.5 as 1500. A brace taken from the list
             // leaves the area slot at kNotGiven.
             wall(f, 0, "0", "1.5");
             f.BraceExist = true;
             f.BraceType = 3;
             f.BraceList = 2;
         },
         "",
         [](const TInpBeamForm& f) {
             EXPECT_EQ(f.Temp[2], 1500);
             EXPECT_EQ(f.Temp[7], 3);
             EXPECT_EQ(f.Temp[31], 2);
             EXPECT_EQ(f.Temp[8], kNotGiven);
         }},
        {"thick wall with a listed brace",
         [&](TInpBeamForm& f) {
             // A wall with thickness excludes a brace section, whether it is picked from the list
             // as here or typed as an area as in the next case.
             wall(f, 0, "150", "");
             f.BraceExist = true;
             f.BraceList = 1;
         },
         "壁とプレース断面を同時に指定することはできません", nullptr},
        {"thick wall with a brace area",
         [&](TInpBeamForm& f) {
             wall(f, 0, "150", "");
             f.BraceExist = true;
             f.Edit8 = "12.5";
         },
         "壁とプレース断面を同時に指定することはできません", nullptr},
        {"brace area too small",
         [](TInpBeamForm& f) {
             // The area is kept in tenths: 12.34 becomes 123, but 0.04 rounds to 0 and counts as
             // not entered. The check shows that the slot is already written when the refusal
             // comes, so Temp must not be used after a failed Ok.
             f.BraceExist = true;
             f.Edit8 = "0.04";
         },
         "プレース断面積を入力してください", [](const TInpBeamForm& f) { EXPECT_EQ(f.Temp[8], 0); }},
        {"brace area alone",
         [](TInpBeamForm& f) {
             f.BraceExist = true;
             f.Edit8 = "12.34";
         },
         "", [](const TInpBeamForm& f) { EXPECT_EQ(f.Temp[8], 123); }},
        {"spring stiffness in whole units and thousandths",
         [](TInpBeamForm& f) {
             // The stiffness is split over two slots: 12.3456 gives 12 whole units and 345.6
             // thousandths, rounded to 346. It is kept because one end is pinned; with both ends
             // rigid the two slots are cleared.
             f.RightPin = 1;
             f.EditBane = "12.3456";
         },
         "",
         [](const TInpBeamForm& f) {
             EXPECT_EQ(f.Temp[24], 0);
             EXPECT_EQ(f.Temp[25], 1);
             EXPECT_EQ(f.Temp[26], 12);
             EXPECT_EQ(f.Temp[27], 346);
         }},
        {"rigid ends clear the spring", [](TInpBeamForm& f) { f.EditBane = "5"; }, "",
         [](const TInpBeamForm& f) { EXPECT_EQ(f.Temp[26] + f.Temp[27], 0); }},
        {"self-weight ratio 0.999", [](TInpBeamForm& f) { f.Edit23 = "0.999"; }, "",
         [](const TInpBeamForm& f) { EXPECT_EQ(f.Temp[23], 100); }},
        {"self-weight ratio 0.99", [](TInpBeamForm& f) { f.Edit23 = "0.99"; },
         "自重の割増し率を 1.0 未満にすることはできません", nullptr},
        {"finish weight 30", [&](TInpBeamForm& f) { wall(f, 0, "", "30"); }, "",
         [](const TInpBeamForm& f) { EXPECT_EQ(f.Temp[2], 30000); }},
        {"finish weight 30.01", [&](TInpBeamForm& f) { wall(f, 0, "", "30.01"); },
         "「壁の仕上げ重量」の値が大きすぎます", nullptr},
        {"individual slit on a plain wall",
         [&](TInpBeamForm& f) {
             // Wall kind 0 has no opening, so there is nothing the individual designation could
             // refer to.
             wall(f, 0, "150", "");
             f.Slit = kSlitUser;
         },
         "剛性算入の個別指定が行えるのは「開口壁」の場合のみです", nullptr},
        {"individual slit on an opening wall",
         [&](TInpBeamForm& f) {
             // The four slit digits are shifted one place and 3 is added: 1010 x 10 + 3 = 10103. A
             // last digit of 3 is read back by SetData as kSlitUser.
             wall(f, 1, "150", "");
             f.EditOpen1 = {"500", "900", "800", "1200"};
             f.Slit = kSlitUser;
             f.UserSlit = 1010;
         },
         "", [](const TInpBeamForm& f) { EXPECT_EQ(f.Temp[14], 10103); }},
        {"partial slit on an opening wall",
         [&](TInpBeamForm& f) {
             wall(f, 1, "150", "");
             f.EditOpen1 = {"500", "900", "800", "1200"};
             f.Slit = kSlitPartial;
         },
         "開口壁に部分スリットは指定できません", nullptr},
        {"opening without its height",
         [&](TInpBeamForm& f) {
             // All four sizes of the opening are needed; one empty edit is enough for the refusal.
             wall(f, 1, "150", "");
             f.EditOpen1 = {"500", "900", "800", ""};
         },
         "開口寸法を入力してください", nullptr},
        {"second opening missing",
         [&](TInpBeamForm& f) {
             // Kind 2 also requires the second set, although the first one is complete.
             wall(f, 2, "150", "");
             f.EditOpen1 = {"500", "900", "800", "1200"};
         },
         "開口寸法を入力してください", nullptr},
        {"wall strip without its length",
         [&](TInpBeamForm& f) {
             // Kind 5 is sized by its first two edits. The first is given, so the message asks for
             // the length and not for opening sizes.
             wall(f, 5, "150", "");
             f.EditOpen1 = {"500", "", "", ""};
         },
         "壁の長さを入力してください", nullptr},
        {"multi-opening wall without openings", [&](TInpBeamForm& f) { wall(f, 6, "150", ""); },
         "最低1つの壁開口を入力してください", nullptr},
        {"not a number", [](TInpBeamForm& f) { f.Edit23 = "1,2"; }, "正の実数値を入力して下さい", nullptr},
        {"beyond 30000", [](TInpBeamForm& f) { f.Edit23 = "-30001"; }, "入力できる最大値は30000です",
         nullptr},
        {"negative wall thickness", [&](TInpBeamForm& f) { wall(f, 0, "-150", ""); },
         "正の実数値を入力して下さい", nullptr},
        {"tip load beyond its item",
         [](TInpBeamForm& f) {
             // This value is stored in hundredths, so 400 would need 40000, more than an int16_t
             // can hold. The text itself is below the general limit of 30000, hence the different
             // message.
             f.CantiInfo = 1;
             f.Edit22 = "900";
             f.Edit28 = "400";
         },
         "値が適用範囲内にありません", nullptr},
        {"cantilever without projection",
         [](TInpBeamForm& f) {
             f.CantiInfo = 2;
             f.Edit22 = "";
         },
         "片持スラブの出の長さを入力してください", nullptr},
        {"cantilever slab",
         [](TInpBeamForm& f) {
             // CantiSlab is the combo position, which OK translates into the list index. Edit39
             // may be negative, unlike the wall thickness, and 1.25 is stored as 125 hundredths.
             f.CantiInfo = 1;
             f.CantiSlab = 1;
             f.Edit22 = "900";
             f.Edit28 = "1.25";
             f.Edit39 = "-300";
             f.Edit40 = "200";
             f.ChkSlab = true;
         },
         "",
         [](const TInpBeamForm& f) {
             EXPECT_EQ(f.Temp[20], 1);
             EXPECT_EQ(f.Temp[21], 2); // "S2" is SlabName entry 2
             EXPECT_EQ(f.Temp[22], 900);
             EXPECT_EQ(f.Temp[28], 125);
             EXPECT_EQ(f.Temp[39], -300);
             EXPECT_EQ(f.Temp[40], 200);
             EXPECT_EQ(f.Temp[44], 1);
         }},
        {"stiffness ratio below 1",
         [](TInpBeamForm& f) {
             f.ChkZodai = true;
             f.EditZodai = "0.5";
         },
         "剛性増大率を 1.0 未満にすることはできません", nullptr},
        {"direct stiffness and wind",
         [](TInpBeamForm& f) {
             // The -1 in the second edit is accepted and stored as it is, leaving that direction
             // without a value. Wind coefficients are stored in hundredths and may be negative, so
             // -0.4 becomes -40.
             f.ChkGoiki = true;
             f.EditGoiki1 = "300";
             f.EditGoiki2 = "-1";
             f.Wind = 1;
             f.EditW = {"0.8", "-0.4", "", ""};
             f.LoadWind = {2, 0, 1, 0};
             f.LoadNum = 2;
         },
         "",
         [](const TInpBeamForm& f) {
             EXPECT_EQ(f.Temp[41], -1);
             EXPECT_EQ(f.Temp[42], 300);
             EXPECT_EQ(f.Temp[43], -1);
             EXPECT_EQ(f.TempWind[0], 1);
             EXPECT_EQ(f.TempWind[1], 80);
             EXPECT_EQ(f.TempWind[2], -40);
             // Wind loads are stored by user number, with 0 for none, whereas slot 9 holds the
             // index of the load entry. Mixing the two would point to another load.
             EXPECT_EQ((std::array<int16_t, 4>{f.TempWind[5], f.TempWind[6], f.TempWind[7], f.TempWind[8]}),
                       (std::array<int16_t, 4>{2, 0, 1, 0}));
             EXPECT_EQ(f.Temp[9], 1); // the entry of user number 2
         }},
    };
    for (const Case& c : cases) {
        // The trace adds the name of the case to failures raised inside its check function.
        SCOPED_TRACE(c.name);
        TInpBeamForm f = OneGirder();
        c.set(f);
        Boxes.Clear();
        const bool ok = f.Ok();
        // A message whose first character is the terminator is empty, so Ok has to return true.
        EXPECT_EQ(ok, *c.message == 0);
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message));
        EXPECT_LE(Boxes.Boxes().size(), 1u); // one message at most
        // The check also runs after a refusal where a case supplies one, to look at what Ok left
        // in the row.
        if (c.check) c.check(f);
    }
}

// Several girders are edited by ticked groups, so a group that is off must come back marked as not
// given instead of with the values of the row. Slots 39 and 40 are the exception and hold 0.
TEST_F(InpBeamTest, UntouchedGroupsStayNotGiven) {
    TInpBeamForm f = OneGirder();
    f.bSel.fill(false);
    f.bSel[kGrpWeight] = true;
    f.Edit23 = "1.2";
    // Ticked, but its group is off, so nMatCtrl must stay 0.
    f.MatCtrl = true;
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.Temp[23], 120);
    EXPECT_EQ(f.nMatCtrl, 0);
    for (int i = 0; i < 50; ++i)
        if (i != 23) {
            EXPECT_EQ(f.Temp[i], i == 39 || i == 40 ? 0 : kNotGiven) << i;
        }
}

// Follows the way back from the stored row to the edits, then the states that
// UpdateDependentControls derives from them.
TEST_F(InpBeamTest, FillingAndDependentControls) {
    TInpBeamForm f = OneGirder();
    f.Temp[0] = 2;
    // A wall without thickness but with a finish weight, which is shown as 1250 / 1000 = 1.25.
    f.Temp[1] = 0;
    f.Temp[2] = 1250;
    // The last digit 3 selects kSlitUser and the leading 1111 are the four slit digits.
    f.Temp[14] = 11113;
    f.Temp[16] = 2000;
    // A size of -1 is shown as an empty text, not as a number.
    f.Temp[17] = -1;
    // The two parts are joined as 2 + 50 / 1000, shown as 2.05. Dropping the leading zero of the
    // thousandths would give 2.5.
    f.Temp[26] = 2;
    f.Temp[27] = 50;
    // A negative value here is shown as 0.
    f.Temp[28] = -5;
    // One given direction is enough to tick the direct stiffness. The other direction stays -1 and
    // is shown as such, unlike the empty opening size.
    f.Temp[42] = 250;
    f.TempWind[1] = 80;
    f.SetData();
    EXPECT_EQ(f.Edit2, "1.25");
    EXPECT_EQ(f.Slit, kSlitUser);
    EXPECT_EQ(f.EditOpen2[0], "2000");
    EXPECT_TRUE(f.EditOpen2[1].isEmpty());
    EXPECT_EQ(f.EditBane, "2.05");
    EXPECT_EQ(f.Edit28, "0");
    EXPECT_EQ(f.Edit23, "1");
    EXPECT_TRUE(f.ChkGoiki);
    EXPECT_EQ(f.EditGoiki2, "-1");
    EXPECT_FALSE(f.ChkZodai);
    EXPECT_EQ(f.EditW[0], "0.8");
    // Two openings: A1..D1 and A2..D2 shown; no thickness: no slit choice.
    EXPECT_EQ(f.Stat.OpenLabel[0], "A1");
    // Index 7 is the last of the eight size edits, D2.
    EXPECT_TRUE(f.Stat.OpenShown[7]);
    EXPECT_EQ(f.Stat.WallPicture, 2);
    EXPECT_FALSE(f.Stat.Slit);
    // Stat is not refreshed by assigning a field, so each change here is followed by
    // UpdateDependentControls.
    f.Edit1 = "150";
    f.UpdateDependentControls();
    EXPECT_TRUE(f.Stat.Slit);
    EXPECT_TRUE(f.Stat.SlitLink);
    // Wing walls, spandrels and strips are sized by A and B.
    for (int kind : {3, 4, 5}) {
        f.WallInput = kind;
        f.UpdateDependentControls();
        EXPECT_TRUE(f.Stat.OpenShown[0] && f.Stat.OpenShown[1]) << kind;
        EXPECT_FALSE(f.Stat.OpenShown[2]) << kind;
        EXPECT_EQ(f.Stat.WallPicture, kind);
    }
    // This kind takes its sizes from the separate grid, so the link to that grid is shown.
    f.WallInput = kWallMultiOpen;
    f.UpdateDependentControls();
    EXPECT_TRUE(f.Stat.InpOpenShown);
    // Spring only with a pin, coefficients only with wind, a group off
    // disables its dependent controls.
    EXPECT_FALSE(f.Stat.Spring);
    f.LeftPin = 1;
    f.UpdateDependentControls();
    EXPECT_TRUE(f.Stat.Spring);
    // LeftPin is still set, so the spring goes off because of its group alone.
    f.bSel[kGrpPin] = false;
    f.EnableGroups();
    f.UpdateDependentControls();
    EXPECT_FALSE(f.Stat.Spring);
    EXPECT_FALSE(f.Stat.WindCoef);
    // No floor-load marks: no cantilever slab group.
    TInpBeamForm g = OneGirder();
    // OneGirder turned all groups on, so it is SetData that takes this one off again.
    g.CantiSlabItems.clear();
    g.SetData();
    EXPECT_FALSE(g.bSel[kGrpCanti]);
}

// Covers the grid of a wall with many openings: how rows are counted and packed into Buf, which
// cells are refused, and which keys reach a cell.
TEST_F(InpBeamTest, MultiOpeningGrid) {
    TInpWallOpenForm f;
    auto row = [&f](int r, std::array<const char*, 4> cells) {
        for (int c = 0; c < 4; ++c) f.Cell[r][c] = QString::fromLatin1(cells[c]);
    };
    // Rows 1 and 3 filled, row 2 empty: one opening.
    f.SetData();
    // An unused buffer is shown as zeros, not as empty cells.
    EXPECT_EQ(f.Cell[0][0], "0");
    row(0, {"300", "900", "800", "1200"});
    // The third row is left apart from the first on purpose. Its third cell may be 0 without
    // making the row incomplete.
    row(2, {"2000", "600", "0", "900"});
    ASSERT_TRUE(f.Ok());
    // Counting stops at the first empty row, so the count is 1 although the third row is filled.
    EXPECT_EQ(f.Buf[0], 1);
    EXPECT_EQ(f.Buf[1], 300);
    EXPECT_EQ(f.Buf[4], 1200);
    // A row keeps its own place whatever the count: row r starts at 1 + 4 * r, so the third row
    // starts at 1 + 4 * 2 = 9.
    EXPECT_EQ(f.Buf[9], 2000);
    // Two leading openings count two; SetData shows the stored values.
    row(1, {"1500", "600", "800", "1200"});
    ASSERT_TRUE(f.Ok());
    // With the gap closed the third row is reached as well, and the count goes from 1 to 3.
    EXPECT_EQ(f.Buf[0], 3);
    TInpWallOpenForm g;
    // A second form gets nothing but the buffer, so the texts below must come from the stored
    // numbers.
    g.Buf = f.Buf;
    g.SetData();
    EXPECT_EQ(g.Cell[1][0], "1500");
    EXPECT_EQ(g.Cell[2][2], "0");
    struct Bad {
        const char* cell;
        const char* message;
    };
    // The limit lies at 30000. A number too long for 32 bits is still reported as too large, while
    // a letter or a sign is reported as no valid integer with the text quoted.
    for (const Bad& b :
         {Bad{"30001", "寸法値が大きすぎます"}, Bad{"99999999999", "寸法値が大きすぎます"},
          Bad{"12a", "'12a' は有効な整数値ではありません"}, Bad{"-5", "'-5' は有効な整数値ではありません"}}) {
        TInpWallOpenForm h;
        // The other three cells are valid, so the message can come just from the fourth.
        h.Cell[0] = {"300", "900", "800", QString::fromLatin1(b.cell)};
        Boxes.Clear();
        EXPECT_FALSE(h.Ok()) << b.cell;
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(b.message));
    }
    TInpWallOpenForm none;
    none.Cell[0] = {"300", "", "800", "1200"}; // no width: no opening
    Boxes.Clear();
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(Boxes.LastText(), "最低一つの開口寸法を入力して下さい");
    // Both ends of the range are accepted together: 30000 as the largest size, 1 as the smallest
    // in the second and fourth cells, and 0 in the third.
    TInpWallOpenForm edge;
    edge.Cell[0] = {"30000", "1", "0", "1"};
    EXPECT_TRUE(edge.Ok());

    // Keys: digits and backspace only.
    EXPECT_TRUE(WallOpenKeyAccepted(Qt::Key_5, "5"));
    EXPECT_TRUE(WallOpenKeyAccepted(Qt::Key_Backspace, "\b"));
    EXPECT_FALSE(WallOpenKeyAccepted(Qt::Key_A, "a"));
    EXPECT_FALSE(WallOpenKeyAccepted(Qt::Key_Minus, "-"));
    EXPECT_FALSE(WallOpenKeyAccepted(Qt::Key_Period, "."));
    TInpWallOpenDlg d;
    d.SetData();
    // The grid has to be shown with a current cell before a key press can open a cell editor.
    d.show();
    d.StringGrid1->setCurrentCell(0, 0);
    // The table creates its editor as a child of the viewport once editing starts, so it is looked
    // up anew each time.
    auto editor = [&d] { return d.StringGrid1->viewport()->findChild<QLineEdit*>(); };
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(d.StringGrid1, &letter);
    EXPECT_TRUE(editor() == nullptr || !editor()->isVisible());
    // An accepted key opens the editor and becomes its first character.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QApplication::sendEvent(d.StringGrid1, &digit);
    // The lines below dereference the editor, so the test has to stop here if there is none.
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "7");
    QApplication::sendEvent(editor(), &letter); // dropped inside the cell editor too
    EXPECT_EQ(editor()->text(), "7");
}

// The digits are read from the thousands place on, and missing leading digits count as 0: 101 is
// read as 0101. SlitValue goes the opposite way.
TEST_F(InpBeamTest, SlitDigits) {
    EXPECT_EQ(SlitDigits(1111), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(SlitDigits(101), (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(SlitDigits(1000), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(SlitValue({true, false, true, false}), 1010);
}

// The dialog as the girder command shows it.
class InpBeamDlgTest : public InpBeamTest {
protected:
    TInpBeamDlg d;
    QStringList names;
    // Brings the dialog to the state in which the user sees it. The row and the lists come before
    // SetData, which needs the combo items to select from. TempWind is cleared, so a test that
    // wants wind loads has to set them afterwards and fill again.
    void Prepare(int count, const std::array<int16_t, 50>& row) {
        d.SetMembers(count);
        d.Temp = row;
        d.TempWind = {};
        // The dialog works on this list through the pointer, so changes it makes to the load names
        // can be read from names.
        d.TempName = &names;
        names = MemberLoadNames(d.LoadUserNum);
        d.SetLists();
        d.SetLoadList();
        d.SetData();
        d.UserSlit = 1111;
        d.SetUserSlit();
    }
};

// A single girder has all groups on and locked. With several girders the groups start off and are
// free to tick, and OK returns values for the ticked ones alone.
TEST_F(InpBeamDlgTest, OneGirderEveryGroupSeveralOnlyTicked) {
    Prepare(1, PlainRow());
    for (int g = 0; g < kBeamGroups; ++g) {
        EXPECT_TRUE(d.bSel[g]) << g;
        EXPECT_TRUE(d.ChkSel[g]->isChecked()) << g;
        EXPECT_FALSE(d.ChkSel[g]->isEnabled()) << g;
    }
    EXPECT_EQ(d.LabelNumMemb->text(), "1");
    EXPECT_TRUE(d.CboBeamMark->isEnabled());
    EXPECT_TRUE(d.Edit23->isEnabled());
    EXPECT_EQ(d.CboCantiSlab->count(), 2); // the emptied mark is left out
    EXPECT_EQ(TInpBeamDlg::CantiSlabComboIndex(2), 1);
    EXPECT_EQ(d.CboWallBar->count(), 3);
    EXPECT_EQ(d.CboBraceList->count(), 4);
    EXPECT_EQ(d.CboLoadNum->count(), 3);
    d.Edit23->setText("1.1");
    d.BtnOkClick();
    EXPECT_EQ(d.result(), 1);
    // The wall and brace were not touched, so their "none" values survive the trip through the
    // controls.
    EXPECT_EQ(d.Temp[0], -1);
    EXPECT_EQ(d.Temp[7], -1);
    EXPECT_EQ(d.Temp[23], 110);
    EXPECT_EQ(d.Temp[24], 0);

    // The same dialog is set up again, so the locked ticks of the single girder have to be undone.
    Prepare(3, PlainRow());
    EXPECT_EQ(d.LabelNumMemb->text(), "3");
    for (int g = 0; g < kBeamGroups; ++g) {
        EXPECT_FALSE(d.bSel[g]);
        EXPECT_TRUE(d.ChkSel[g]->isEnabled());
    }
    EXPECT_FALSE(d.Edit23->isEnabled());
    EXPECT_FALSE(d.ChkWallExist->isEnabled());
    d.ChkSel[kGrpWeight]->click();
    EXPECT_TRUE(d.bSel[kGrpWeight]);
    EXPECT_TRUE(d.Edit23->isEnabled());
    d.Edit23->setText("1.3");
    // The earlier OK left the result at 1; without the reset the check below would pass even if
    // nothing happened.
    d.setResult(0);
    d.BtnOkClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.Temp[23], 130);
    EXPECT_EQ(d.Temp[0], kNotGiven);
    EXPECT_EQ(d.Temp[24], kNotGiven);

    // A refusal keeps the dialog open.
    d.Edit23->setText("0.5");
    d.setResult(0);
    Boxes.Clear();
    d.BtnOkClick();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(Boxes.LastText(), "自重の割増し率を 1.0 未満にすることはできません");
}

// Follows the slit controls from the row through live edits: no call to refresh them is made here,
// so the controls' own signals must do it.
TEST_F(InpBeamDlgTest, SlitChoiceNeedsAThickness) {
    auto row = PlainRow();
    row[0] = 1;
    // Thickness 0 with a finish weight keeps the wall present but leaves nothing to cut a slit
    // into.
    row[1] = 0;
    row[2] = 1000;
    Prepare(1, row);
    EXPECT_TRUE(d.ChkWallExist->isChecked());
    EXPECT_TRUE(d.Edit1->isEnabled());
    EXPECT_FALSE(d.CboSlit->isEnabled());
    d.Edit1->setText("150");
    EXPECT_TRUE(d.CboSlit->isEnabled());
    EXPECT_FALSE(d.LabelSlit->isEnabled());
    // The link needs both conditions, a thickness and the individual choice. Clearing the
    // thickness below turns it off although the choice is still selected.
    d.CboSlit->setCurrentIndex(kSlitUser);
    EXPECT_TRUE(d.LabelSlit->isEnabled());
    d.Edit1->setText("0");
    EXPECT_FALSE(d.CboSlit->isEnabled());
    EXPECT_FALSE(d.LabelSlit->isEnabled());
    // Opening edits follow the wall kind.
    EXPECT_FALSE(d.EditOpen1[0]->isHidden());
    // The dialog is never shown here, so isVisible would be false for all its controls; isHidden
    // tells what the dialog itself has set.
    EXPECT_TRUE(d.EditOpen2[0]->isHidden());
    d.CboWallInput->setCurrentIndex(2);
    EXPECT_FALSE(d.EditOpen2[0]->isHidden());
    EXPECT_EQ(d.LabelOpen[0]->text(), "A1");
    // Taking the wall away hides the opening sizes too, not just the thickness input.
    d.ChkWallExist->setChecked(false);
    EXPECT_FALSE(d.Edit1->isEnabled());
    EXPECT_TRUE(d.EditOpen1[0]->isHidden());
}

TEST_F(InpBeamDlgTest, SubDialogs) {
    auto row = PlainRow();
    row[0] = kWallMultiOpen;
    row[1] = 150;
    Prepare(1, row);
    // The slit designation: the form shows UserSlit and hands it back.
    d.UserSlit = 1;
    // UserSlit 1 is read as 0001, which ticks the fourth box. Ticking the second as well gives
    // 0101, handed back as 101.
    d.ExecDialog = [](QDialog& dialog) {
        auto* slit = dynamic_cast<TInpSlitDlg*>(&dialog);
        EXPECT_NE(slit, nullptr);
        if (!slit) return 2;
        EXPECT_TRUE(slit->CheckBox4->isChecked());
        EXPECT_FALSE(slit->CheckBox1->isChecked());
        slit->CheckBox2->setChecked(true);
        return 1;
    };
    d.LabelSlitClick();
    EXPECT_EQ(d.UserSlit, 101);
    // The multi-opening grid.
    EXPECT_FALSE(d.LabelInpOpen->isHidden());
    d.ExecDialog = [](QDialog& dialog) {
        auto* open = dynamic_cast<TInpWallOpenDlg*>(&dialog);
        EXPECT_NE(open, nullptr);
        if (!open) return 2;
        const char* const cells[] = {"300", "900", "800", "1200"};
        // Just the first row is filled, which the grid counts as one opening.
        for (int c = 0; c < 4; ++c) open->StringGrid1->item(0, c)->setText(cells[c]);
        open->BtnOKClick();
        return open->result();
    };
    d.LabelInpOpenClick();
    // The buffer of the grid is taken over unchanged, with the count first and the sizes after it.
    EXPECT_EQ(d.TempWallOpen[0], 1);
    EXPECT_EQ(d.TempWallOpen[4], 1200);
    d.ExecDialog = nullptr;
    // A wall of this kind is refused without openings, so this OK depends on the grid having been
    // filled above.
    d.BtnOkClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.Temp[0], kWallMultiOpen);
}

// Deletes a load that the girder uses and lets a new one take over its slot. The girder must
// follow the load number and not the slot, or it would silently carry the new load.
TEST_F(InpBeamDlgTest, EditingMemberLoadsRefillsTheCombos) {
    auto row = PlainRow();
    row[9] = 0; // user number 1
    Prepare(1, row);
    // Set after Prepare, which clears the wind values, so the lists and the controls are filled
    // once more.
    d.TempWind[5] = 2; // wind X+: user number 2
    d.SetLoadList();
    d.SetData();
    ASSERT_EQ(d.LoadUserNum, 3);
    ASSERT_EQ(d.CboLoadNum->currentText(), "1");
    ASSERT_EQ(d.CboLoadWind[0]->currentText(), "2");
    // The counters are compared with their values before the edit, as their start depends on what
    // ran earlier.
    const int modify = nModify, geom = nModGeom;
    d.ExecDialog = [](QDialog& dialog) {
        auto* list = dynamic_cast<TDefBeamLoadDlg*>(&dialog);
        EXPECT_NE(list, nullptr);
        if (!list) return 2;
        EXPECT_EQ(list->Form.UserNum, 3);
        EXPECT_EQ(list->Form.CboName, QStringList({"1", "2"}));
        // Load 1 deleted, then a new load 3 takes its slot.
        EXPECT_TRUE(list->Form.ChangeMode(kInpUpdate));
        EXPECT_TRUE(list->Form.Choose(0));
        EXPECT_TRUE(list->Form.Delete());
        EXPECT_TRUE(list->Form.ChangeMode(kInpNew));
        list->Form.EditWLoad = "5";
        EXPECT_TRUE(list->Form.Regist());
        return 1;
    };
    d.LabelEditLoadClick();
    // The new load sits in the slot just freed, the situation this test is about.
    ASSERT_EQ(MemberLoad[0].UserNum, 3);
    QStringList items;
    for (int i = 0; i < d.CboLoadNum->count(); ++i) items << d.CboLoadNum->itemText(i);
    EXPECT_EQ(items, QStringList({"なし", "2", "3"}));
    // The deleted load is gone from the girder, though its slot holds load 3.
    EXPECT_EQ(d.CboLoadNum->currentText(), "なし");
    EXPECT_EQ(d.Temp[9], -1);
    // The wind load keeps its number, one place up.
    EXPECT_EQ(d.CboLoadWind[0]->currentText(), "2");
    EXPECT_EQ(d.CboLoadWind[0]->count(), 3);
    EXPECT_EQ(d.LoadUserNum, 4);
    // Each entry is the user number and the slot, in order of number: load 2 in slot 1, then load
    // 3 in slot 0.
    EXPECT_EQ(names, QStringList({"2;1", "3;0"}));
    EXPECT_EQ(nModify, modify + 1);
    EXPECT_EQ(nModGeom, geom + 1);
    d.CboLoadNum->setCurrentIndex(2);
    d.CboLoadNumClick(2);
    // The third item is load 3, and the handler stores its slot 0, not its number.
    EXPECT_EQ(d.Temp[9], 0);
    d.ExecDialog = nullptr;
    d.BtnOkClick();
    EXPECT_EQ(d.result(), 1);
    // The final OK keeps both forms of reference: the slot for the girder's own load and the user
    // number for the wind load.
    EXPECT_EQ(d.Temp[9], 0);
    EXPECT_EQ(d.TempWind[5], 2);
}
