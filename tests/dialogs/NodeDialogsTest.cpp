// Node loads and the three node-move dialogs: checks, the stored units, the
// direction codes and the parallel-move guide.
#include "DialogFixture.h"
#include "dialogs/InpNodeLoad.h"
#include "dialogs/MoveNode1.h"
#include "dialogs/MoveNode2.h"
#include "dialogs/MoveNode3.h"
#include "platform/RecordingCanvas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <numbers>

using namespace kv6;
using kvtest::DialogTest;

namespace {

using NodeDialogsTest = DialogTest;
using V = TInpNodeLoadForm;

// Each refusal text is compared word for word with the last box shown. The rotation dialog shows
// this one for "abc" too, although it accepts negative angles.
const QString kPositive = QStringLiteral("正の実数値を入力して下さい");
// The height move expects this text below -30000 as well as above 30000.
const QString kMax30000 = QStringLiteral("入力出来る最大値は30000です");

// Each case fills one value only, so a result that lands in the wrong slot shows up as a nonzero
// neighbour.
TEST_F(NodeDialogsTest, NodeLoadStoresTenthsAndRefusesBadValues) {
    // value is the index into Text, and stored is the load in tenths. "1.25" gives 12.5 and rounds
    // to 12, "1.35" gives 13.5 and rounds to 14, and "-0.06" gives -0.6 and rounds to -1.
    struct Case {
        int value;
        QString text;
        bool accepted;
        int32_t stored;
    } cases[] = {
        {V::V, "1.25", true, 12}, // halves to even
        {V::V, "1.35", true, 14},         {V::X, "0.04", true, 0},
        {V::MX, "-0.06", true, -1},       {V::VX, "-2.5", true, -25}, // horizontal long-term load: any sign
        {V::YM, "12345.6", true, 123456}, {V::V, "-1", false, 0}, // vertical and seismic loads not negative
        {V::Y, "-0.5", false, 0},         {V::XV, "abc", false, 0},
        {V::YV, "3e9", false, 0}, // tenths beyond the stored integer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TInpNodeLoadForm form;
        form.SetLoad(nullptr);
        form.Text[static_cast<std::size_t>(c.value)] = c.text;
        // An accepted Ok leaves 0 or 1 here, so a 7 that survives proves the refused path returned
        // before storing.
        form.TempFlag = 7;
        Boxes.Clear();
        EXPECT_EQ(form.Ok(), c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(Boxes.LastText().isEmpty());
            EXPECT_EQ(form.TempFlag, 7); // nothing stored
            continue;
        }
        // The order must follow the value indices of TInpNodeLoadForm, because the loop below
        // compares position i with c.value.
        const int32_t results[] = {form.TempV,  form.TempX,  form.TempY,  form.TempMX,
                                   form.TempMY, form.TempXM, form.TempYM, form.TempVX,
                                   form.TempVY, form.TempXV, form.TempYV};
        for (int i = 0; i < V::kValues; ++i) EXPECT_EQ(results[i], i == c.value ? c.stored : 0) << i;
        // The flag follows the stored tenths and not the typed text: "0.04" is accepted, rounds to
        // 0 and leaves the flag at 0.
        EXPECT_EQ(form.TempFlag, c.stored != 0 ? 1 : 0);
    }
}

TEST_F(NodeDialogsTest, NodeLoadDialogFillsClearsAndConfirms) {
    TInpNodeLoadDlg dlg;
    EXPECT_EQ(dlg.EditV->text(), "0");
    NodeLoad load{};
    load.Comment = QStringLiteral("設備");
    // Tenths again: 125 must show as 12.5 and come back from OK as 125, so a load that is only
    // opened and confirmed does not drift.
    load.PLoad = 125;
    load.MLoadY = -7;
    dlg.SetLoad(&load);
    EXPECT_EQ(dlg.EditV->text(), "12.5");
    EXPECT_EQ(dlg.EditMY->text(), "-0.7");
    EXPECT_EQ(dlg.EditCom->text(), "設備");
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.TempV, 125);
    EXPECT_EQ(dlg.TempMY, -7);
    EXPECT_EQ(dlg.TempFlag, 1);

    // One answer is scripted, for the first click only. The second click relies on the fixture's
    // unscripted answer being a confirmation.
    Boxes.Script({kv::TBoxAnswer::No});
    dlg.LabelClearClick();
    EXPECT_EQ(Boxes.LastText(), "すべての値をクリアーしてよろしいですか？");
    EXPECT_EQ(dlg.EditV->text(), "12.5");
    dlg.LabelClearClick(); // Yes
    for (QLineEdit* e : {dlg.EditV, dlg.EditX, dlg.EditY, dlg.EditMX, dlg.EditMY, dlg.EditVX, dlg.EditVY,
                         dlg.EditXM, dlg.EditXV, dlg.EditYM, dlg.EditYV})
        EXPECT_EQ(e->text(), "0") << e->objectName().toStdString();
    // Clearing resets the eleven loads but leaves the comment alone.
    EXPECT_EQ(dlg.EditCom->text(), "設備");
    // The first OK left the result at 1. Without this reset the next check would pass even if the
    // second OK did nothing.
    dlg.setResult(0);
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.TempFlag, 0);
    EXPECT_EQ(dlg.TempV, 0);
}

// Direction codes run clockwise from 1 for up to 8 for upper left. MoveX grows to the right and
// MoveY grows upwards, so code 6 with 500 down and 300 left gives (-300, -500).
TEST_F(NodeDialogsTest, ParallelMoveOffsets) {
    // focus is the index of the edit to return to, or -1 when the input is accepted. "30000.5" is
    // refused although rounding halves to even would bring it to 30000, so the limit applies to
    // the typed value. For code 8 the refusal names the left edit, not the empty up edit.
    struct Case {
        int dir;
        QString up, right, down, left;
        bool accepted;
        float x, y;
        int focus; // refused edit
        QString message;
    } cases[] = {
        {2, "500", "300", "", "", true, 300, 500, -1, ""},   // "右上"
        {6, "", "", "500", "300", true, -300, -500, -1, ""}, // "左下"
        {6, "500", "300", "", "", true, 0, 0, -1, ""},       // edits of other directions are ignored
        {3, "", "250.5", "", "", true, 250, 0, -1, ""},      // halves to even
        {1, "30000", "", "", "", true, 0, 30000, -1, ""},
        {1, "30000.5", "", "", "", false, 0, 0, kMoveUp, kMax30000},
        {4, "", "10", "0", "", false, 0, 0, kMoveDown, kPositive},
        {8, "", "", "", "x", false, 0, 0, kMoveLeft, kPositive},
        {7, "", "", "", "-3", false, 0, 0, kMoveLeft, kPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        TMoveNode1Form form;
        form.MoveDir = c.dir;
        // Same order as the kMove indices: up, right, down, left.
        form.Text = {c.up, c.right, c.down, c.left};
        // No accepted case expects -1, so the case with offsets 0, 0 passes only if Ok really
        // writes both zeros.
        form.MoveX = form.MoveY = -1;
        Boxes.Clear();
        EXPECT_EQ(form.Ok(), c.accepted);
        EXPECT_EQ(form.FocusEdit, c.focus);
        EXPECT_EQ(Boxes.LastText(), c.message);
        if (!c.accepted) continue;
        EXPECT_EQ(form.MoveX, c.x);
        EXPECT_EQ(form.MoveY, c.y);
    }
}

// The guide draws the square and, for a direction, one seven-point arrow
// whose tip lies that way from the centre; only the direction's edits show.
TEST_F(NodeDialogsTest, ParallelMoveGuideAndEdits) {
    // Unit step for each direction code, with index 0 for no direction. Code 2 is (1, -1), one
    // right and one up on the screen.
    const int dx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
    const int dy[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1}; // screen y down
    TMoveNode1Dlg dlg;
    dlg.show();
    QLineEdit* edits[kMoveEdits] = {dlg.EditUp, dlg.EditRight, dlg.EditDown, dlg.EditLeft};
    for (int dir = 0; dir <= 8; ++dir) {
        SCOPED_TRACE(dir);
        kv::TRecordingCanvas canvas(140, 140);
        DrawMoveGuide(canvas, dir, 140, 140);
        const std::vector<kv::TDrawRecord> polygons = canvas.RecordsOf(kv::TDrawOp::Polygon);
        const std::vector<kv::TDrawRecord> rects = canvas.RecordsOf(kv::TDrawOp::Rectangle);
        ASSERT_FALSE(rects.empty());
        // Only the last rectangle is checked, so others may be drawn before it. Its corners put
        // the centre at (20 + 120) / 2 = 70 on both axes.
        EXPECT_EQ(rects.back().Points[0], QPoint(20, 20));
        EXPECT_EQ(rects.back().Points[1], QPoint(120, 120));
        if (dir == 0) {
            EXPECT_TRUE(polygons.empty());
        } else {
            ASSERT_EQ(polygons.size(), 1u);
            const QPolygon& arrow = polygons[0].Points;
            ASSERT_EQ(arrow.size(), 7);
            EXPECT_EQ(polygons[0].Brush.Color, kv::clBlack);
            // The tip is the fourth of the seven points, with three points on either side of it,
            // and is taken relative to the centre.
            const QPoint tip = arrow[3] - QPoint(70, 70);
            // The dot product with the unit step is positive only when the tip lies on the wanted
            // side. A tip 40 pixels straight up gives (-40) x (-1) = 40 for code 1, but -40 for
            // code 5.
            EXPECT_GT(tip.x() * dx[dir] + tip.y() * dy[dir], 30) << tip.x() << "," << tip.y();
            // For straight directions the tip must also lie exactly on the axis, which the dot
            // product alone would not notice.
            if (dx[dir] == 0) {
                EXPECT_EQ(tip.x(), 0);
            }
            if (dy[dir] == 0) {
                EXPECT_EQ(tip.y(), 0);
            }
        }
        dlg.CboDirClick(dir);
        EXPECT_EQ(dlg.MoveDir, dir);
        EXPECT_EQ(dlg.CboDir->currentIndex(), dir);
        for (int e = 0; e < kMoveEdits; ++e)
            EXPECT_EQ(edits[e]->isVisibleTo(&dlg), MoveEditShown(dir, e)) << e;
    }
    EXPECT_EQ(dlg.CboDef->currentIndex(), 0); // chosen on activation

    // Code 8 uses the up and left edits. The left value over the limit keeps the dialog open with
    // result 0; once corrected, left counts as negative and up as positive.
    dlg.CboDirClick(8);
    dlg.EditUp->setText("120");
    dlg.EditLeft->setText("40000");
    dlg.OKBtnClick();
    EXPECT_EQ(Boxes.LastText(), kMax30000);
    EXPECT_EQ(dlg.result(), 0);
    dlg.EditLeft->setText("80");
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.MoveX, -80);
    EXPECT_EQ(dlg.MoveY, 120);
}

// Within one DirXY the four pairs of centre and turning sense give the codes 2, 4, 6 and 8 once
// each. The sign of the angle depends on DirXY and the turning sense but not on the centre:
// clockwise is positive for DirXY 0 and negative for DirXY 1.
TEST_F(NodeDialogsTest, RotationDirectionAndSign) {
    struct Case {
        int dirXY, centre;
        bool clockwise;
        int32_t nDir;
        float sign;
    } cases[] = {
        {0, 0, true, 2, 1},  {0, 0, false, 4, -1}, {0, 1, true, 6, 1},  {0, 1, false, 8, -1},
        {1, 0, true, 4, -1}, {1, 0, false, 6, 1},  {1, 1, true, 8, -1}, {1, 1, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dirXY << c.centre << c.clockwise);
        TMoveNode2Form form;
        form.DirXY = c.dirXY;
        form.Centre = c.centre;
        form.Clockwise = c.clockwise;
        form.Text = "30";
        ASSERT_EQ(form.Ok(), 1);
        EXPECT_EQ(form.nDir, c.nDir);
        // Temp is in radians, so the typed 30 degrees must come out as pi / 6 with the sign of the
        // case.
        EXPECT_FLOAT_EQ(form.Temp, c.sign * static_cast<float>(std::numbers::pi / 6));
    }
}

// Ok has three results: 0 refuses with a message, 1 accepts, and 2 stands for an empty or blank
// text and shows no box. The range check has a little slack, since 45.001 passes and 45.1 does
// not.
TEST_F(NodeDialogsTest, RotationAngleChecks) {
    struct Case {
        QString text;
        int result;
        QString message;
    } cases[] = {
        {"45", 1, ""},
        {"-45", 1, ""},
        {"45.001", 1, ""},
        {"45.1", 0, "-45～45の値を入力して下さい"},
        {"-46", 0, "-45～45の値を入力して下さい"},
        {"", 2, ""},
        {"  ", 2, ""},
        {"abc", 0, kPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TMoveNode2Form form;
        form.Text = c.text;
        Boxes.Clear();
        EXPECT_EQ(form.Ok(), c.result);
        EXPECT_EQ(Boxes.LastText(), c.message);
    }
    TMoveNode2Dlg dlg;
    // Set before the dialog is shown, because the captions of the two centre buttons depend on it.
    dlg.DirXY = 1;
    dlg.show();
    EXPECT_EQ(dlg.RadCenter1->text(), "最も下側の軸");
    EXPECT_EQ(dlg.RadCenter2->text(), "最も上側の軸");
    dlg.RadCenter2->setChecked(true);
    dlg.RadRotate2->setChecked(true);
    dlg.Edit1->setText("10");
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), 1);
    // Second centre, second turning sense and DirXY 1 match the last case of the table above: code
    // 2 with a positive angle.
    EXPECT_EQ(dlg.nDir, 2);
    EXPECT_GT(dlg.Temp, 0);
    dlg.Edit1->clear();
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), 2);
}

// The height takes either sign, an empty text means 0, and both limits are inclusive.
TEST_F(NodeDialogsTest, HeightMove) {
    struct Case {
        QString text;
        bool accepted;
        float temp;
    } cases[] = {
        {"-150", true, -150}, {"", true, 0},          {"30000", true, 30000}, {"-30000", true, -30000},
        {"40000", false, 0},  {"-30000.5", false, 0}, {"abc", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TMoveNode3Form form;
        form.Text = c.text;
        // A start value that no accepted case expects, so a refusal can be seen to leave Temp
        // untouched.
        form.Temp = 5;
        Boxes.Clear();
        EXPECT_EQ(form.Ok(), c.accepted);
        EXPECT_EQ(form.Temp, c.accepted ? c.temp : 5);
        if (!c.accepted) {
            EXPECT_EQ(Boxes.LastText(), c.text == "abc" ? kPositive : kMax30000);
        }
    }
}

} // namespace
