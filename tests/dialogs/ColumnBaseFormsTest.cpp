// The column section and column-base windows, offscreen: the widgets bound
// to their form states (enabling by kind, a registration through the
// widgets, a product picked by its row).
#include "DialogFixture.h"
#include "dialogs/BaseProduct.h"
#include "dialogs/DefCol.h"
#include "dialogs/InpBase.h"
#include "dialogs/InpBaseDetail.h"
#include "model/JointTables.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

TEST_F(DialogTest, DefColWindowEnablingAndRegistration) {
    // Set before the form is filled, because the base combo box is built from this count.
    nBaseList = 2;
    TDefColDlg d;
    d.Form.InitFromModel(0);
    d.SetData();
    // Two bases and one more entry at index 0, so the index of a base in the box equals its number
    // in the list.
    EXPECT_EQ(d.CboBaseList->count(), 3);
    EXPECT_TRUE(d.EditData->isEnabled());
    EXPECT_FALSE(d.CboData->isEnabled());
    d.RadMat2->click();
    EXPECT_TRUE(d.CboShapeX->isEnabled());
    EXPECT_FALSE(d.EditSRC[0]->isEnabled());
    EXPECT_FALSE(d.EditSRC[2]->isEnabled());
    d.RadMat1->click();
    EXPECT_FALSE(d.EditData->isEnabled());
    EXPECT_TRUE(d.CboBaseList->isEnabled());
    // The concrete fill can be chosen for shape 3, the round tube given as diameter and thickness,
    // but not for shape 1.
    d.RadS[1]->click();
    EXPECT_FALSE(d.ChkFillCon->isEnabled());
    d.RadS[3]->click();
    EXPECT_TRUE(d.ChkFillCon->isEnabled());
    EXPECT_EQ(d.LabelS1->text(), QStringLiteral("直径 * 板厚"));

    d.EditName->setText("SC1");
    d.CboData->setCurrentText("318.5*6.9");
    d.CboSteelMat0->setCurrentText("BCP235");
    d.CboBaseList->setCurrentIndex(2);
    d.BtnRegistClick();
    const qsizetype before = ColumnName.size();
    // The new entry goes into the form's own list TempName, which is now one longer than the
    // model's ColumnName.
    ASSERT_EQ(d.Form.TempName.size(), before + 1);
    ASSERT_TRUE(d.Form.TempName.last().startsWith("SC1;"));
    // The entry text carries its row in ColumnList behind the name, and EntrySlot reads it back;
    // the position in the name list is not that row.
    const auto& slot = ColumnList[static_cast<std::size_t>(TListEditor::EntrySlot(d.Form.TempName.last()))];
    // The shape is stored as the index of its radio button. Sizes are stored in tenths: 318.5*6.9
    // becomes 3185 and 69.
    EXPECT_EQ(slot[1], 3);
    EXPECT_EQ(slot[2], 3185);
    EXPECT_EQ(slot[3], 69);
    EXPECT_EQ(slot[22], 7);
    EXPECT_EQ(slot[kColBaseItem], 2);
    // The buckling factors start at 1.0: an S column registered without
    // typing them keeps ratio 1.00, never 0.
    EXPECT_EQ(d.EditS[0]->text(), "1");
    EXPECT_EQ(slot[19], 100);
    EXPECT_EQ(slot[20], 100);
}

// Fields 0 and 1 are the head's bars, 3 and 4 the foot's. While the box is ticked the foot fields
// only display the head's values; the foot's own counts are kept aside.
TEST_F(DialogTest, DefColFootFollowingTheHeadShowsTheHeadsBars) {
    TDefColDlg d;
    d.Form.InitFromModel(0);
    d.SetData();
    d.RadMat0->click();
    d.EditRC[0]->setText("5");
    d.EditRC[1]->setText("4");
    d.EditRC[3]->setText("9");
    d.EditRC[4]->setText("8");
    d.ChkSameBar->click();
    // Greyed, the foot fields read as the head's bars, not the old counts.
    EXPECT_FALSE(d.EditRC[3]->isEnabled());
    EXPECT_EQ(d.EditRC[3]->text(), "5");
    EXPECT_EQ(d.EditRC[4]->text(), "4");
    d.EditRC[0]->setText("6");
    // Two clicks untick and tick again, so the foot takes over the new 6.
    d.ChkSameBar->click();
    d.ChkSameBar->click();
    EXPECT_EQ(d.EditRC[3]->text(), "6");
    // Unticked, the foot's own counts come back.
    d.ChkSameBar->click();
    EXPECT_TRUE(d.EditRC[3]->isEnabled());
    // Still 9 after being covered twice: the displayed 5 and 6 must never replace the kept counts.
    EXPECT_EQ(d.EditRC[3]->text(), "9");
    EXPECT_EQ(d.EditRC[4]->text(), "8");
}

TEST_F(DialogTest, BaseProductWindowPicksTheSelectedRow) {
    // A directory of its own below the test root, so that the product file written here does not
    // mix with other data.
    strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("products-window/"));
    QDir().mkpath(strProgDir);
    std::vector<BaseSection> products(2);
    for (int i = 0; i < 2; ++i) {
        // Gives the fields not set below a defined content before the record is written.
        ClearBaseSection(products[i]);
        products[i].Comment = QStringLiteral("P%1").arg(i + 1);
        products[i].Data[1] = 400 + i;
    }
    ASSERT_TRUE(WriteBaseProducts(BaseProductPath(), products).Ok());
    TBaseProductDlg d;
    ASSERT_TRUE(d.InitData());
    // The products are already loaded by InitData; nStat must be set before SetStat, and SetData
    // then fills the rows.
    d.nStat = 0;
    d.Modified = 0;
    d.SetStat();
    d.SetData();
    d.show();
    EXPECT_FALSE(d.LabelAdd1->isVisible());
    ASSERT_EQ(d.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(d.ListView1->topLevelItem(1)->text(1), "401");
    // No row is selected yet, so OK refuses and the window stays open.
    d.OKBtn->click();
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("データを選択してください"));
    EXPECT_TRUE(d.isVisible());
    d.ListView1->setCurrentItem(d.ListView1->topLevelItem(1));
    d.OKBtn->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    // Row index 1 is the second product, handed to the caller through SelBaseProduct.
    EXPECT_EQ(d.SelBaseProduct.Comment, "P2");
}

TEST_F(DialogTest, BaseDetailAndListWindows) {
    TInpBaseDetailDlg d;
    d.nStat = 1;
    d.InitData();
    d.SetStat();
    EXPECT_FALSE(d.Edit[3]->isEnabled());
    EXPECT_FALSE(d.Edit[9]->isEnabled());
    EXPECT_EQ(d.Edit[8]->text(), "490");
    // Field 3 belongs to this shape and is opened by choosing it; the direct-input label waits for
    // its own check box.
    d.RadShape1->click();
    EXPECT_TRUE(d.Edit[3]->isEnabled());
    EXPECT_FALSE(d.LabelInpMN->isEnabled());
    d.ChkDirect->click();
    EXPECT_TRUE(d.LabelInpMN->isEnabled());

    nBaseList = 1;
    // The base list counts from 1, so record 1 appears in row 0 of the window.
    ClearBaseSection(BaseList[1]);
    BaseList[1].Comment = "B1";
    BaseList[1].Data[7] = 4;
    TInpBaseDlg list;
    list.SetData();
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(list.ListView1->topLevelItem(0)->text(1), "B1");
    EXPECT_EQ(list.ListView1->topLevelItem(0)->text(8), "4");
    EXPECT_FALSE(list.LabelUpdate1->isEnabled());
}
