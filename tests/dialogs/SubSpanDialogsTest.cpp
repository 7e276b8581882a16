// The small dialogs of the floor-framing editor: the unequal and equal
// sub-span dialogs, the slab mark dialog and the sub-beam attributes with
// their member load list.
#include "DialogFixture.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/InpSlab.h"
#include "dialogs/InpSubBeam.h"
#include "dialogs/SubSpan0.h"
#include "dialogs/SubSpan1.h"
#include "platform/RecordingCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// The wording is spelled out in full here, so a changed text in the dialogs fails these tests. The
// case tables below hold pointers to these strings, and a null pointer there means that no
// particular text is expected.
const QString kNotWhole = QStringLiteral("正の整数値を入力して下さい");
const QString kTooLarge = QStringLiteral("入力できる最大値は30000です");
const QString kTooLong = QStringLiteral("スパン長の合計が大梁の長さを超えています");
const QString kNoWall = QStringLiteral("壁厚または仕上重量を入力して下さい");
const QString kNotReal = QStringLiteral("正の実数値を入力して下さい");

// Counts by the enabled state, not by visibility, so the result is already valid before the dialog
// has been shown.
int OpenEdits(const TSubSpan1Dlg& d) {
    return static_cast<int>(
        std::count_if(d.Edits.begin(), d.Edits.end(), [](const QLineEdit* e) { return e->isEnabled(); }));
}

} // namespace

// Method 1 takes lengths and checks their sum against the 6000 mm passed in; method 2 takes ratios
// and skips that check. The sum may equal the girder length: 3000 + 3000 passes, 3000 + 3001 =
// 6001 does not.
TEST_F(DialogTest, SubSpanValuesAreWholeNumbersWithinTheGirder) {
    struct Case {
        std::vector<QString> texts;
        int method1;
        bool ok;
        const QString* message;
    };
    // Blanks around a number and a leading plus are accepted, while empty text, 0, negatives and
    // fractions count as not whole. A number too long for 32 bits still has to give the
    // maximum-value message, not the not-whole one. The limit of 30000 per value holds for ratios
    // too.
    const Case cases[] = {
        // Three sub-spans along 6000 mm: the last one is then 0 long.
        {{"3000", "3000"}, 1, true, nullptr},
        {{"3000", "3001"}, 1, false, &kTooLong},
        {{" 1500 ", "+2000"}, 1, true, nullptr},
        {{"", "3000"}, 1, false, &kNotWhole},
        {{"3000", "0"}, 1, false, &kNotWhole},
        {{"-5", "10"}, 1, false, &kNotWhole},
        {{"1.5", "10"}, 1, false, &kNotWhole},
        {{"x", "10"}, 1, false, &kNotWhole},
        {{"30001", "1"}, 2, false, &kTooLarge},
        {{"99999999999", "1"}, 2, false, &kTooLarge},
        // Ratios have no length limit.
        {{"30000", "30000", "1"}, 2, true, nullptr},
    };
    for (const Case& c : cases) {
        Boxes.Clear();
        std::array<int32_t, kSubSpanValues> data;
        // A filling other than 0 is needed so that the check for 0 behind the last value proves
        // the function wrote it, and did not just leave the entry alone.
        data.fill(7);
        const bool ok =
            ReadSubSpanValues(c.texts, static_cast<int>(c.texts.size()), c.method1, 6000.0f, data);
        // Only the first two texts label a failure, so a row needs at least two of them.
        const QString all = c.texts[0] + "," + c.texts[1];
        ASSERT_EQ(ok, c.ok) << all.toStdString();
        if (c.ok) {
            EXPECT_TRUE(Boxes.Boxes().empty()) << all.toStdString();
            for (std::size_t i = 0; i < c.texts.size(); ++i)
                EXPECT_EQ(data[i], c.texts[i].trimmed().toInt()) << all.toStdString();
            // The entry right after the given values must be cleared: with two texts, data[2] goes
            // from 7 to 0.
            EXPECT_EQ(data[c.texts.size()], 0);
        } else {
            ASSERT_EQ(Boxes.Boxes().size(), 1u) << all.toStdString();
            EXPECT_EQ(Boxes.LastText(), *c.message) << all.toStdString();
        }
    }
}

TEST_F(DialogTest, SubSpan1OpensTheEditsOfTheCountAndStaysOpenOnAFault) {
    TSubSpan1Dlg d;
    EXPECT_EQ(d.windowTitle(), "不等分割スパンの設定");
    // Item i stands for i + 1 sub-spans, so index 3 below selects four of them and index 0 means
    // no division.
    ASSERT_EQ(d.CboTotalSpan->count(), 8);
    EXPECT_EQ(d.CboTotalSpan->itemText(0), "1 ( 分割しない )");
    EXPECT_EQ(d.CboTotalSpan->itemText(7), "8");

    // "4" sub-spans: four ratios, three lengths; no division: none.
    d.CboTotalSpan->setCurrentIndex(3);
    d.method1 = 2;
    d.SetStat();
    EXPECT_EQ(OpenEdits(d), 4);
    // isHidden() reads the label's own flag. isVisible() would be false for every label here,
    // because the dialog itself is not shown yet.
    EXPECT_FALSE(d.Labels[3]->isHidden());
    EXPECT_TRUE(d.Labels[4]->isHidden());
    // With lengths, the last sub-span is what remains of the girder, so four sub-spans need three
    // edits; ratios need all four.
    d.method1 = 1;
    d.SetStat();
    EXPECT_EQ(OpenEdits(d), 3);
    EXPECT_TRUE(d.Labels[3]->isHidden());
    d.CboTotalSpan->setCurrentIndex(7);
    d.method1 = 2;
    d.SetStat();
    EXPECT_EQ(OpenEdits(d), 8);
    d.CboTotalSpan->setCurrentIndex(0);
    d.SetStat();
    EXPECT_EQ(OpenEdits(d), 0);

    // Lengths of three sub-spans along a 6000 mm side.
    d.method1 = 1;
    d.BeamLen = 6000;
    d.CboTotalSpan->setCurrentIndex(2);
    d.SetStat();
    // Three sub-spans given as lengths open two edits, yet InitData also fills the closed third
    // one with 900. That text is still there at the last OK below.
    d.TempData = {2500, 0, 900, 0, 0, 0, 0, 0};
    d.InitData();
    EXPECT_EQ(d.Edits[0]->text(), "2500");
    EXPECT_EQ(d.Edits[1]->text(), ""); // values of 0 are not shown
    EXPECT_EQ(d.Edits[2]->text(), "900");

    // The dialog must be visible first, otherwise isVisible() after BtnOkClick could not tell a
    // refused OK from an accepted one.
    d.show();
    d.Edits[0]->setText("3000");
    d.Edits[1]->setText("3001");
    d.BtnOkClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Boxes.LastText(), kTooLong);
    EXPECT_EQ(d.Edits[1]->text(), "3001"); // the input stays

    d.Edits[1]->setText("");
    Boxes.Clear();
    d.BtnOkClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Boxes.LastText(), kNotWhole);

    // The third edit is closed with lengths: its text is not read.
    d.Edits[1]->setText("3000");
    Boxes.Clear();
    d.BtnOkClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(Boxes.Boxes().empty());
    // The third entry is 0 although its closed edit still holds "900", so values beyond the open
    // edits are cleared and not kept from the earlier TempData.
    EXPECT_EQ(d.TempData, (std::array<int32_t, 8>{3000, 3000, 0, 0, 0, 0, 0, 0}));

    d.show();
    d.BtnCancel->click();
    // Cancel gives 2, not Qt's own QDialog::Rejected, which is 0, so callers have to compare with
    // 2.
    EXPECT_EQ(d.result(), 2);
}

TEST_F(DialogTest, SubSpanGuideNumbersTheArrowsInInputOrder) {
    struct Case {
        int xorY, dir, method1;
        int arrows;
    };
    // Ratios number three arrows and lengths two, as the last sub-span has no input of its own.
    // The four rows cover both axes, both directions and both methods.
    for (const Case c : {Case{0, 0, 2, 3}, Case{0, 1, 1, 2}, Case{1, 0, 1, 2}, Case{1, 1, 2, 3}}) {
        kv::TRecordingCanvas cv(150, 150);
        DrawSubSpanGuide(cv, 150, 150, c.xorY, c.dir, c.method1, kv::clRed);
        QStringList numbers;
        for (int n = 1; n <= c.arrows; ++n) numbers << QString::number(n);
        ASSERT_EQ(cv.Texts(), numbers) << c.xorY << c.dir << c.method1;
        // The assertion above has already proved that "1" and "2" were drawn, so the results of
        // FindText can be dereferenced.
        const QPoint first = cv.FindText("1")->Points[0], second = cv.FindText("2")->Points[0];
        // Left to right / bottom to top, or the reverse for the second item.
        if (c.xorY == 0) {
            EXPECT_EQ(first.x() < second.x(), c.dir == 0);
            EXPECT_EQ(first.y(), second.y());
        } else {
            // Canvas y grows downwards, so for numbering from bottom to top the first number has
            // the larger y.
            EXPECT_EQ(first.y() > second.y(), c.dir == 0);
            EXPECT_EQ(first.x(), second.x());
        }
        EXPECT_EQ(cv.FindText("1")->Font.Color, kv::clRed);
    }
}

TEST_F(DialogTest, EqualSubSpanAndSlabDialogsGiveOneOrTwo) {
    TSubSpan0Dlg s;
    EXPECT_EQ(s.windowTitle(), "等分割スパン数の設定");
    ASSERT_EQ(s.ListTotalSpan->count(), 15);
    EXPECT_EQ(s.ListTotalSpan->item(0)->text(), "1 ( 分割しない )");
    EXPECT_EQ(s.ListTotalSpan->item(14)->text(), "15");
    s.ListTotalSpan->setCurrentRow(8);
    s.show();
    s.BtnOk->click();
    EXPECT_EQ(s.result(), 1);
    EXPECT_EQ(s.ListTotalSpan->currentRow(), 8);
    s.show();
    // Qt also calls reject() for the Escape key, so that way out has to give 2 just like the
    // Cancel button.
    s.reject();
    EXPECT_EQ(s.result(), 2);

    TInpSlabDlg d;
    EXPECT_EQ(d.windowTitle(), "スラブの入力");
    d.CboSlabMark->addItems({"S1", "S2"});
    d.CboSlabMark->setCurrentIndex(1);
    d.show();
    d.BtnOk->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.CboSlabMark->currentText(), "S2");
    d.show();
    d.BtnCancel->click();
    EXPECT_EQ(d.result(), 2);
}

// Unlike the sub-span values, an empty text or 0 is valid here and gives 0. A fault returns 0 as
// well, so only the error flag tells the two apart.
TEST_F(DialogTest, SubBeamWholeNumberCheck) {
    struct Case {
        const char* text;
        int value;
        const QString* message;
    };
    const Case cases[] = {
        {"", 0, nullptr},         {"0", 0, nullptr},
        {" 250 ", 250, nullptr},  {"30000", 30000, nullptr},
        {"-3", 0, &kNotWhole},    {"1.5", 0, &kNotWhole},
        {"12a", 0, &kNotWhole},   {"-", 0, &kNotWhole},
        {"30001", 0, &kTooLarge}, {"123456789012", 0, &kTooLarge},
    };
    for (const Case& c : cases) {
        Boxes.Clear();
        bool error = false;
        EXPECT_EQ(CheckIntValue(c.text, error), c.value) << c.text;
        EXPECT_EQ(error, c.message != nullptr) << c.text;
        EXPECT_EQ(Boxes.LastText(), c.message ? *c.message : QString()) << c.text;
    }
    // After a first fault the next values are not looked at.
    Boxes.Clear();
    // One flag handed through a series of calls therefore leads to a single warning, however many
    // of the texts are wrong.
    bool error = true;
    EXPECT_EQ(CheckIntValue("x", error), 0);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

TEST_F(DialogTest, SubBeamInputIntoTemp) {
    // Each entry is "user number;index in MemberLoad". LoadIndex counts the combo lines, where 0
    // means no load: 2 picks "3;0" and stores 0, 1 picks "1;4" and stores 4, and 0 stores -1.
    const QStringList names{"1;4", "3;0"};
    struct Case {
        const char* what;
        TSubBeamInput in;
        bool ok;
        std::array<int32_t, 6> temp;
        const QString* message;
    };
    // The arguments follow the dialog's fields. By default the start and length are empty, the
    // load group is open and no load is chosen.
    auto input = [](bool bWall, bool wall, bool all, const char* thick, const char* finish,
                    const char* start = "", const char* length = "", int load = 0, bool bLoad = true) {
        TSubBeamInput in;
        in.bMark = true;
        in.bWall = bWall;
        in.bLoad = bLoad;
        in.WallExist = wall;
        in.AllLength = all;
        in.Thick = thick;
        in.Finish = finish;
        in.Start = start;
        in.Length = length;
        in.LoadIndex = load;
        return in;
    };
    // Temp holds wall kind, thickness, finish, start, length and load. The kind is 0 for none, 1
    // for part and 2 for full length; -1 marks an item not given. Finish is stored times 1000, so
    // "0.5" becomes 500. Texts that the chosen kind does not need are not read: the "x" entries
    // without a wall raise no warning, and a full wall ignores its start and length of "7".
    const Case cases[] = {
        {"full wall",
         input(true, true, true, "150", "0.5", "7", "7"),
         true,
         {2, 150, 500, -1, -1, -1},
         nullptr},
        {"part wall and load 2",
         input(true, true, false, "120", "", "300", "2000", 2),
         true,
         {1, 120, 0, 300, 2000, 0},
         nullptr},
        {"finish only", input(true, true, true, "", "1.25"), true, {2, 0, 1250, -1, -1, -1}, nullptr},
        {"no wall",
         input(true, false, false, "150", "x", "x", "x", 1),
         true,
         {0, -1, -1, -1, -1, 4},
         nullptr},
        // Several sub-beams, only the load group: no wall item is given.
        {"load only",
         input(false, true, false, "x", "x", "x", "x", 1),
         true,
         {-1, -1, -1, -1, -1, 4},
         nullptr},
        {"thickness and finish 0", input(true, true, true, "0", "0"), false, {}, &kNoWall},
        {"both empty", input(true, true, false, "", "", "10", "10"), false, {}, &kNoWall},
        {"finish x", input(true, true, true, "150", "x"), false, {}, &kNotReal},
        {"finish negative", input(true, true, true, "150", "-1"), false, {}, &kNotReal},
        // Beyond the stored SmallInt of kN/m2 x 1000.
        {"finish 40", input(true, true, true, "150", "40"), false, {}, nullptr},
        {"thickness 1.5", input(true, true, true, "1.5", "1"), false, {}, &kNotWhole},
        {"length too large", input(true, true, false, "150", "1", "0", "40000"), false, {}, &kTooLarge},
    };
    for (const Case& c : cases) {
        Boxes.Clear();
        std::array<int32_t, 6> temp{};
        ASSERT_EQ(ReadSubBeamInput(c.in, names, temp), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(temp, c.temp) << c.what;
            EXPECT_TRUE(Boxes.Boxes().empty()) << c.what;
        } else {
            ASSERT_EQ(Boxes.Boxes().size(), 1u) << c.what; // one warning only
            // The row with a finish of 40 names no message, so its wording is left open, but the
            // single box is still required.
            if (c.message) {
                EXPECT_EQ(Boxes.LastText(), *c.message) << c.what;
            }
        }
    }
}

TEST_F(DialogTest, SubBeamDialogFillsEnablesAndKeepsTheInputOnAFault) {
    TInpSubBeamDlg d;
    EXPECT_EQ(d.windowTitle(), "小梁の入力");
    QStringList names;
    d.TempName = &names;
    d.CboBeamMark->addItems({"B1", "B2"});
    // A partial wall from another sub-beam.
    d.Temp = {1, 120, 1500, 300, 2000, -1};
    d.SetData();
    EXPECT_EQ(d.Edit1->text(), "120");
    EXPECT_EQ(d.Edit2->text(), "1.5");
    EXPECT_EQ(d.Edit3->text(), "300");
    EXPECT_EQ(d.Edit4->text(), "2000");
    EXPECT_TRUE(d.ChkWallExist->isChecked());
    EXPECT_FALSE(d.ChkAllLength->isChecked());
    EXPECT_TRUE(d.Edit3->isEnabled());

    // A full wall closes the start and the length.
    d.ChkAllLength->setChecked(true);
    EXPECT_FALSE(d.Edit3->isEnabled());
    EXPECT_TRUE(d.Edit1->isEnabled());
    // No wall: the previous sub-beam's values do not show.
    d.Temp = {0, 0, 0, 0, 0, -1};
    d.SetData();
    EXPECT_EQ(d.Edit1->text(), "");
    EXPECT_EQ(d.Edit3->text(), "");
    EXPECT_FALSE(d.Edit1->isEnabled());

    // Several sub-beams: only the ticked groups are open.
    d.bMark = d.bWall = false;
    d.bLoad = true;
    d.SetStat();
    EXPECT_FALSE(d.CboBeamMark->isEnabled());
    EXPECT_FALSE(d.ChkWallExist->isEnabled());
    EXPECT_FALSE(d.Edit1->isEnabled());
    EXPECT_TRUE(d.CboLoadNum->isEnabled());
    EXPECT_TRUE(d.LabelEditLoad->isEnabled());
    // chkWall opens the wall group for input, while ChkWallExist inside it says whether there is a
    // wall. The click has to set bWall and refresh the enabled state by itself.
    d.chkWall->click(); // the group box opens its group
    EXPECT_TRUE(d.bWall);
    EXPECT_TRUE(d.ChkWallExist->isEnabled());

    // A finish weight that is no number keeps the dialog open.
    d.Temp = {2, 150, 0, 0, 0, -1};
    d.SetData();
    d.show();
    d.Edit2->setText("x");
    d.BtnOkClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Boxes.LastText(), kNotReal);
    EXPECT_EQ(d.Edit2->text(), "x");
    d.Edit2->setText("0.25");
    d.BtnOkClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    // The start and length of 0 come back as -1 because a full wall does not give them, and "0.25"
    // is stored as 250.
    EXPECT_EQ(d.Temp, (std::array<int32_t, 6>{2, 150, 250, -1, -1, -1}));
}

TEST_F(DialogTest, SubBeamLoadEditCountsItsChanges) {
    // One load in the list already (user number 5).
    MemberLoad[2].UserNum = 5;
    MemberLoad[2].WLoad = 100;
    // Only entry 2 is filled, so the value here equals the index of the last load and not the
    // number of loads. Entries 0 and 1 are free.
    nMemberLoad = 2;
    TInpSubBeamDlg d;
    QStringList names;
    d.TempName = &names;
    d.Temp = {0, 0, 0, 0, 0, 2};
    d.SetLoadList();
    EXPECT_EQ(names, QStringList({"5;2"}));
    // The number proposed for the next load is one above the existing 5.
    EXPECT_EQ(d.LoadUserNum, 6);
    // The first combo line stands for no load, so one load makes two lines.
    ASSERT_EQ(d.CboLoadNum->count(), 2);
    EXPECT_EQ(d.CboLoadNum->currentText(), "5");

    // The later checks compare with these starting values, so each edit has to add exactly one to
    // the counters it concerns.
    const int modify = nModify, geom = nModGeom, calc = nModCalc;
    bool deleteOff = false;
    // A new load: the document and the floor file change, no load yet uses it.
    d.ExecDialog = [&](QDialog& dialog) {
        // ExecDialog replaces the modal run, so the callback plays the user. The cast to a
        // reference throws if a different dialog is opened.
        auto& list = dynamic_cast<TDefBeamLoadDlg&>(dialog);
        deleteOff = !list.BtnDelete->isEnabled();
        EXPECT_EQ(list.Form.UserNum, 6);
        EXPECT_EQ(list.Form.TempName, QStringList({"5;2"}));
        list.Form.EditWLoad = "2.5";
        EXPECT_TRUE(list.Form.Regist());
        return 1;
    };
    d.LabelEditLoadClick();
    EXPECT_TRUE(deleteOff);
    EXPECT_EQ(nModify, modify + 1);
    EXPECT_EQ(nModGeom, geom + 1);
    EXPECT_EQ(nModCalc, calc);
    EXPECT_EQ(names, QStringList({"5;2", "6;0"}));
    EXPECT_EQ(d.LoadUserNum, 7);
    EXPECT_EQ(d.CboLoadNum->count(), 3);
    EXPECT_EQ(d.CboLoadNum->currentText(), "5"); // the chosen load stays chosen
    // The new load went into free entry 0, not behind entry 2, and "2.5" is stored times 100.
    EXPECT_EQ(MemberLoad[0].WLoad, 250);

    // A changed load also counts for the load calculation.
    d.ExecDialog = [&](QDialog& dialog) {
        TDefBeamLoadForm& f = dynamic_cast<TDefBeamLoadDlg&>(dialog).Form;
        EXPECT_TRUE(f.ChangeMode(kInpUpdate));
        EXPECT_TRUE(f.Choose(0));
        f.EditWLoad = "3";
        EXPECT_TRUE(f.CloseOk());
        return 1;
    };
    d.LabelEditLoadClick();
    EXPECT_EQ(MemberLoad[2].WLoad, 300);
    EXPECT_EQ(nModify, modify + 2);
    EXPECT_EQ(nModGeom, geom + 2);
    EXPECT_EQ(nModCalc, calc + 1);

    // Looked at and closed: nothing counts.
    d.ExecDialog = [](QDialog&) { return 1; };
    // The callback returns 1 as after a real edit, so the counters must follow actual changes and
    // not the dialog's result.
    d.LabelEditLoadClick();
    EXPECT_EQ(nModify, modify + 2);
    EXPECT_EQ(nModCalc, calc + 1);

    // The load chosen in the combo is the one OK gives.
    d.bLoad = true;
    d.CboLoadNum->setCurrentIndex(2);
    d.BtnOkClick();
    EXPECT_EQ(d.Temp[kSubTempLoad], 0);
}
