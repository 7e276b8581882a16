/*
 * Runs small dialogs without a modal loop: a test fills a dialog's public members, presses buttons
 * or calls handlers directly, then reads back the result code, the members and the recorded
 * message boxes. Where one dialog opens another, a function put in its ExecDialog plays the user.
 * The tests lean on global model data: floor names and column lines come from the fixture's model,
 * while the room test fills SlabList itself.
 */
#include "DialogFixture.h"
#include "dialogs/CalcOpt.h"
#include "dialogs/InpRoom.h"
#include "dialogs/InpSup.h"
#include "dialogs/ProgressShow.h"
#include "dialogs/SetViewOpt.h"
#include "dialogs/StdSlab.h"
#include "model/FloorFile.h"
#include "model/WorkFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace kv6;
using kvtest::DialogTest;

TEST_F(DialogTest, InpSupSpringParts) {
    struct Case {
        int kind;
        const char* text;
        bool accepted;
        int16_t bane1, bane2;
        const char* message;
    };
    // A spring value is stored as whole part and thousandths: 12.3456 gives 12 and 346, rounded up
    // from 345.6. 0.0005 is under one thousandth and counts as left out. The whole part has to fit
    // int16_t, so 32767.5 passes and 32768 does not. Kinds 3 and 8 store two zeros, even with 2.5
    // typed.
    const Case cases[] = {
        {6, "2.5", true, 2, 500, ""},
        {5, "0.001", true, 0, 1, ""},
        {5, "12.3456", true, 12, 346, ""},
        {6, "0.0005", false, 0, 0, "支点バネの剛性を省略することは出来ません"},
        {5, "", false, 0, 0, "支点バネの剛性を省略することは出来ません"},
        {5, "x", false, 0, 0, "正の実数値を入力して下さい"},
        {6, "-1", false, 0, 0, "正の実数値を入力して下さい"},
        {5, "32768", false, 0, 0, "値が適用範囲内にありません"},
        {5, "32767.5", true, 32767, 500, ""},
        {3, "2.5", true, 0, 0, ""}, // a roller clears the spring
        {8, "", true, 0, 0, ""},
    };
    TInpSupDlg dlg;
    QRadioButton* const radios[] = {dlg.RadSup0, dlg.RadSup1, dlg.RadSup2, dlg.RadSup3, dlg.RadSup4,
                                    dlg.RadSup5, dlg.RadSup6, dlg.RadSup7, dlg.RadSup8};
    for (const Case& c : cases) {
        radios[c.kind]->click();
        EXPECT_EQ(dlg.GetSupIndex(), c.kind);
        // 7 is a marker no case expects: a refused entry must leave it alone, and an accepted kind
        // without a spring must overwrite it with 0.
        dlg.Bane1 = 7;
        dlg.Bane2 = 7;
        dlg.EditBane->setText(QString::fromLatin1(c.text));
        dlg.setResult(QDialog::Rejected);
        Boxes.Clear();
        dlg.OKBtnClick();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(Boxes.Boxes().empty()) << c.text;
            EXPECT_EQ(dlg.Bane1, c.bane1) << c.text;
            EXPECT_EQ(dlg.Bane2, c.bane2) << c.text;
        } else {
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(dlg.Bane1, 7) << c.text;
        }
    }
}

TEST_F(DialogTest, InpSupUnitFollowsTheKind) {
    TInpSupDlg dlg;
    dlg.RadSup5->click();
    EXPECT_TRUE(dlg.EditBane->isEnabled());
    EXPECT_EQ(dlg.LabelUnit->text(), "x 10  N/mm");
    EXPECT_EQ(dlg.LabelExp->text(), "7");
    dlg.RadSup6->click();
    EXPECT_TRUE(dlg.EditBane->isEnabled());
    EXPECT_EQ(dlg.LabelUnit->text(), "x 10  N・m/rad");
    EXPECT_EQ(dlg.LabelExp->text(), "6");
    dlg.RadSup4->click();
    EXPECT_FALSE(dlg.EditBane->isEnabled());
    EXPECT_EQ(dlg.LabelExp->text(), "6");
    // The mark paints for every kind.
    for (QRadioButton* r : {dlg.RadSup2, dlg.RadSup7, dlg.RadSup8}) {
        // grab() renders the mark without showing the dialog, so the paint code runs for these
        // three kinds; what it draws is not compared.
        r->click();
        EXPECT_FALSE(dlg.TheMark->grab().isNull());
    }
}

TEST_F(DialogTest, CalcOptButtons) {
    TCalcOptDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "計算の制御");
    struct Case {
        QPushButton* TCalcOptDlg::*button;
        int level, stat, opt;
    };
    // All three buttons accept the dialog; nStat alone tells them apart. Levels 2 and 3 come back
    // unchanged in nOpt, but 9 comes back as 4.
    const Case cases[] = {
        {&TCalcOptDlg::OKBtn, 2, 0, 2}, {&TCalcOptDlg::BtnCalc, 3, 1, 3}, {&TCalcOptDlg::BtnReCalc, 9, 2, 4}};
    for (const Case& c : cases) {
        dlg.SetLevel(c.level);
        dlg.nStat = 0;
        dlg.setResult(QDialog::Rejected);
        (dlg.*c.button)->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.nStat, c.stat);
        EXPECT_EQ(dlg.nOpt, c.opt);
    }
    EXPECT_EQ(dlg.OKBtn->text(), "完了");
    EXPECT_EQ(dlg.BtnCalc->text(), "計算実行");
    EXPECT_EQ(dlg.BtnReCalc->text(), "最初から計算");
    dlg.nStat = 0;
    dlg.CancelBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(DialogTest, SetViewOptStandardColours) {
    TSetViewOptDlg dlg;
    dlg.SelColor = {0, 1, 3, 4, 5, 6};
    dlg.SetRadCol();
    EXPECT_EQ(dlg.ColorBox[3]->currentIndex(), 4);
    dlg.LabelDefaultClick();
    // Each number is an index into ViewColors and at the same time the row of the colour box.
    // Index 18, cream, is used twice.
    const std::array<int16_t, 6> standard = {9, 12, 2, 18, 18, 14};
    EXPECT_EQ(dlg.SelColor, standard);
    const kv::TColor expected[] = {kv::clRed, kv::clBlue, kv::clGreen, 0xF0FBFF, 0xF0FBFF, kv::clAqua};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(dlg.ColorBox[i]->currentIndex(), standard[i]);
        EXPECT_EQ(ViewColors()[static_cast<std::size_t>(standard[i])], expected[i]);
    }
    EXPECT_EQ(dlg.ColorBox[0]->currentText(), "赤");
    EXPECT_EQ(dlg.ColorBox[3]->currentText(), "クリーム");
    dlg.ColorBox[5]->setCurrentIndex(19);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.SelColor[5], 19);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(DialogTest, StdSlabRooms) {
    // nSlabList is the last index in use, not a count: entry 2 is still offered. Entry 1 has
    // Mark[0] = -1 and is left out of the choices, so combo row 1 is slab 0 and row 2 is slab 2,
    // after row 0 for none.
    nSlabList = 2;
    SlabList[0].Room = "事務所";
    SlabList[0].Mark[0] = 0;
    SlabList[1].Room = "空き";
    SlabList[1].Mark[0] = -1;
    SlabList[2].Room = "倉庫";
    SlabList[2].Mark[0] = 1;
    TStdSlabDlg dlg;
    TInpRoomDlg room;
    // The dialog reaches this local object through the global pointer, which is reset at the end
    // because room dies with the test.
    InpRoomDlg = &room;
    // Temp holds a slab index by floor. The grid runs from the top floor down, so row 3 is floor 0
    // and row 1 (Z3) is floor 2, whose 255 shows as unset.
    dlg.Temp[0] = 2;
    dlg.Temp[1] = -1;
    dlg.Temp[2] = 255;
    dlg.nStat = 0;
    dlg.ModifiedFlag = 0;
    dlg.SetStat();
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "各階の標準床");
    ASSERT_EQ(dlg.StringGrid1->rowCount(), 4);
    EXPECT_EQ(dlg.StringGrid1->item(0, 1)->text(), "標準床の室名");
    EXPECT_EQ(dlg.StringGrid1->item(1, 0)->text(), "Z3");
    EXPECT_EQ(dlg.StringGrid1->item(1, 1)->text(), "設定なし");
    EXPECT_EQ(dlg.StringGrid1->item(3, 1)->text(), "倉庫");
    EXPECT_EQ(room.windowTitle(), "標準床の室名の入力");
    EXPECT_EQ(room.CboRoomName->count(), 3);
    EXPECT_EQ(room.CboRoomName->itemText(2), "倉庫");

    int shown = 0, beeps = 0;
    dlg.Beep = [&] { ++beeps; };
    dlg.ExecDialog = [&](QDialog&) {
        ++shown;
        EXPECT_EQ(room.CboRoomName->currentIndex(), 2); // floor 0 holds row 2
        room.CboRoomName->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    EXPECT_FALSE(dlg.LabelNewName->isEnabled());
    dlg.StringGrid1->setCurrentCell(3, 1);
    dlg.LabelNewNameClick();
    EXPECT_EQ(dlg.Temp[0], 0);
    EXPECT_EQ(dlg.ModifiedFlag, 1);
    EXPECT_EQ(dlg.StringGrid1->item(3, 1)->text(), "事務所");
    // A double click on the header row only beeps.
    dlg.StringGrid1->setCurrentCell(0, 1);
    emit dlg.StringGrid1->cellDoubleClicked(0, 1);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(shown, 1);
    // Choosing "設定なし" stores -1; the same choice again is no change.
    dlg.ExecDialog = [&](QDialog&) {
        room.CboRoomName->setCurrentIndex(0);
        return int(QDialog::Accepted);
    };
    dlg.StringGrid1->setCurrentCell(3, 1);
    dlg.LabelNewNameClick();
    EXPECT_EQ(dlg.Temp[0], -1);
    dlg.LabelNewNameClick();
    EXPECT_EQ(dlg.ModifiedFlag, 2);
    InpRoomDlg = nullptr;
}

TEST_F(DialogTest, StdSlabReferenceColumns) {
    TStdSlabDlg dlg;
    // Columns are numbered from 1 with Y running fastest, and 0 means none. With three X lines and
    // two Y lines, X2/Y1 is (2 - 1) x 2 + 1 = 3 and X3/Y2 is 6, so the combo row equals the stored
    // number.
    dlg.Temp[1] = 3; // X2/Y1
    dlg.Temp[0] = 0;
    dlg.nStat = 2;
    dlg.SetStat();
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "各階の雑壁剛性の基準柱 ( Y方向 )");
    ASSERT_EQ(dlg.StringGrid1->rowCount(), 3); // storeys 1 and 0
    EXPECT_EQ(dlg.StringGrid1->item(1, 0)->text(), "Z2");
    EXPECT_EQ(dlg.StringGrid1->item(1, 1)->text(), "X2/Y1");
    EXPECT_EQ(dlg.StringGrid1->item(2, 1)->text(), "設定なし");
    EXPECT_EQ(dlg.MaxSlabIndex, 6);
    dlg.ExecDialog = [&](QDialog& d) {
        // InpRoomDlg is not set in this test, so the checks go through the dialog passed in; the
        // reference cast throws if it is another type.
        auto& room = dynamic_cast<TInpRoomDlg&>(d);
        EXPECT_EQ(room.windowTitle(), "雑壁剛性の基準柱の入力");
        EXPECT_EQ(room.LabelStat->text(), "雑壁剛性の基準柱");
        EXPECT_EQ(room.CboRoomName->currentIndex(), 3);
        EXPECT_EQ(room.CboRoomName->itemText(6), "X3/Y2");
        room.CboRoomName->setCurrentIndex(6);
        return int(QDialog::Accepted);
    };
    dlg.StringGrid1->setCurrentCell(1, 1);
    dlg.LabelNewNameClick();
    EXPECT_EQ(dlg.Temp[1], 6);
    EXPECT_EQ(dlg.StringGrid1->item(1, 1)->text(), "X3/Y2");
}

TEST_F(DialogTest, ProgressShowBuildsTheAnalysisModel) {
    nCurKai = 0;
    LoadFloor(0, 1);
    const int columns = nColumnInfo;
    ASSERT_GT(columns, 0);
    TProgressShowDlg dlg;
    std::vector<int> steps;
    QObject::connect(dlg.ProgressBar1, &QProgressBar::valueChanged, [&](int v) { steps.push_back(v); });
    dlg.BuildBegin();
    EXPECT_EQ(steps, (std::vector<int>{10, 20, 60, 80, 100}));
    // QFileInfo gives size 0 for a missing file, so the counts must be above 0 for the size checks
    // below to prove that the files were written.
    EXPECT_GT(nW2Num, 0);
    EXPECT_GT(nW3Num, 0);
    EXPECT_EQ(QFileInfo(WorkFileName(kBeamWorkFile)).size(), qint64(nW2Num) * kBeamRecordBytes);
    EXPECT_EQ(QFileInfo(WorkFileName(kColumnWorkFile)).size(), qint64(nW3Num) * kColumnRecordBytes);
    // The numbering walked every floor; floor 0 is loaded again.
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(nColumnInfo, columns);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "建物データを構成しています");
    dlg.close();
}
