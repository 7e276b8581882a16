// The list editor windows, offscreen: no way out but the close button, the
// enabling of each kind, and a bad field that keeps the window open.
#include "DialogFixture.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DefSlab.h"
#include "dialogs/DefSubBeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Sent straight to the window and handled before sendEvent returns, so no keyboard focus or event
// loop is needed.
void PressEscape(QWidget& w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

// A Qt event starts out accepted, so this expectation holds only if the window itself ignores the
// close request.
void CloseWindow(QWidget& w) {
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    EXPECT_FALSE(close.isAccepted());
}

} // namespace

TEST_F(DialogTest, ListEditorFormsNeverLeaveByEscapeOrClose) {
    TDefBeamDlg beam;
    TDefSubBeamDlg sub;
    TDefSlabDlg slab;
    beam.Form.InitFromModel(0);
    sub.Form.InitFromModel(0);
    slab.Form.InitFromModel(0);
    // The three editors share a base class, so one loop holds them to the same rule.
    for (TListEditorDlg* d : std::initializer_list<TListEditorDlg*>{&beam, &sub, &slab}) {
        d->show();
        PressEscape(*d);
        CloseWindow(*d);
        // Unlike the bare event above, close() would hide the window if its close event were
        // accepted.
        d->close();
        EXPECT_TRUE(d->isVisible()) << d->objectName().toStdString();
        // Still 0, so neither Escape nor a close request has set a result. Only the button below
        // sets 1.
        EXPECT_EQ(d->result(), 0);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        d->OkBtnClick();
        EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
        EXPECT_EQ(d->result(), 1);
    }
}

TEST_F(DialogTest, DefBeamFormEnablingByKind) {
    TDefBeamDlg d;
    d.Form.InitFromModel(0);
    d.SetData();
    // The starting kind takes its size as text, so the section boxes are disabled. The second kind
    // turns this round, and the third enables both the text and the first box.
    EXPECT_TRUE(d.EditData->isEnabled());
    EXPECT_FALSE(d.CboData0->isEnabled());
    EXPECT_FALSE(d.EditS[2]->isEnabled());
    EXPECT_FALSE(d.BtnRegist->isEnabled());
    EXPECT_FALSE(d.Panel1->isVisibleTo(&d));
    // click() emits the signals of a real press, so the window's own handler does the enabling.
    d.RadMat1->click();
    EXPECT_FALSE(d.EditData->isEnabled());
    EXPECT_FALSE(d.EditRC[0]->isEnabled());
    EXPECT_TRUE(d.CboData0->isEnabled());
    EXPECT_TRUE(d.EditS[2]->isEnabled());
    d.ChkSameSize->click();
    EXPECT_FALSE(d.CboData1->isEnabled());
    d.RadMat2->click();
    EXPECT_TRUE(d.EditData->isEnabled());
    EXPECT_TRUE(d.CboData0->isEnabled());
    EXPECT_FALSE(d.EditS[2]->isEnabled());
    d.CboSameBar->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand.
    emit d.CboSameBar->activated(1);
    EXPECT_FALSE(d.EditRC[8]->isEnabled());
    EXPECT_TRUE(d.EditRC[4]->isEnabled());
    // The name enables registration in new mode.
    d.EditName->setText("G5");
    // setText does not emit textEdited either. The signal is needed because registration is
    // enabled as the name is typed.
    emit d.EditName->textEdited("G5");
    EXPECT_TRUE(d.BtnRegist->isEnabled());
}

TEST_F(DialogTest, DefBeamFormCloseWithABadFieldStaysOpen) {
    TDefBeamDlg d;
    d.Form.InitFromModel(0);
    d.SetData();
    d.show();
    // Update mode shows the fixture's girder G1, whose size the editor writes as "400*700".
    d.CboModeClick(kInpUpdate);
    EXPECT_EQ(d.CboMode->currentText(), "データ更新");
    EXPECT_TRUE(d.Panel1->isVisible());
    EXPECT_EQ(d.CboName->currentText(), "G1");
    EXPECT_EQ(d.EditData->text(), "400*700");
    // One number without the second dimension is not a valid size. The entry shown is registered
    // on closing, so the window has to stay open.
    d.EditData->setText("400");
    d.OkBtnClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Boxes.LastText(), "データの書式または入力値に誤りがあります");
    d.EditData->setText("400*750");
    d.OkBtnClick();
    EXPECT_FALSE(d.isVisible());
    // Closing stored the corrected text without a press of the register button: 750, the second
    // number, is in field 3.
    EXPECT_EQ(BeamList[0][3], 750);
}

TEST_F(DialogTest, DefSubBeamFormDeletingTheOnlyEntryShowsNewMode) {
    TDefSubBeamDlg d;
    d.Form.InitFromModel(0);
    d.SetData();
    d.EditName->setText("B1");
    d.EditData->setText("250*500");
    d.BtnRegistClick();
    ASSERT_EQ(d.Form.TempName.size(), 1);
    // Registering in new mode empties the name, ready for the next entry.
    EXPECT_EQ(d.EditName->text(), "");
    d.CboModeClick(kInpUpdate);
    EXPECT_EQ(d.EditName->text(), "B1");
    d.RadMat1->click();
    EXPECT_FALSE(d.EditData->isEnabled());
    EXPECT_TRUE(d.CboData0->isEnabled());
    d.RadMat0->click();
    // Deletion asks first. No answer is scripted here, and an unscripted question lets the
    // deletion go ahead. With the list empty there is nothing to update, so the editor returns to
    // new mode.
    d.BtnDeleteClick();
    EXPECT_EQ(d.CboMode->currentText(), "新規作成");
    EXPECT_FALSE(d.Panel1->isVisibleTo(&d));
    EXPECT_TRUE(d.Form.TempName.isEmpty());
}

TEST_F(DialogTest, DefSlabFormRegistNeedsRoomAndMark) {
    // Set before the form is loaded, because the snow box is enabled according to this option.
    SnowOpt[kSnowKind] = 0;
    TDefSlabDlg d;
    d.Form.InitFromModel(0);
    d.SetData();
    d.FormActivate();
    EXPECT_FALSE(d.ChkSnow->isEnabled());
    EXPECT_EQ(d.CboXY->currentText(), "XY の二方向に伝達");
    EXPECT_TRUE(d.ChkOpt->isChecked());
    d.EditRoom->setText("事務室");
    emit d.EditRoom->textEdited("事務室");
    // A slab entry needs both a room name and a mark. With the room alone, registration stays
    // disabled.
    EXPECT_FALSE(d.BtnRegist->isEnabled());
    d.EditMark[0]->setText("S7");
    emit d.EditMark[0]->textEdited("S7");
    EXPECT_TRUE(d.BtnRegist->isEnabled());
    // A load may be typed as a product: 24 x 0.15 = 3.6, which the label shows.
    d.EditDL[0]->setText("24*0.15");
    d.LabelCalcClick();
    EXPECT_EQ(d.LabelDL->text(), "3.6");
    d.BtnRegistClick();
    // The list keeps an entry as its name, a semicolon and a number. For a slab that number is
    // UsedID.
    EXPECT_EQ(d.Form.TempName.last(), "事務室;" + QString::number(d.Form.UsedID));
    EXPECT_EQ(d.EditRoom->text(), "");
}
