// The section combos of the member mode panel follow the section lists.
#include "MainFormFixture.h"
#include "mainwin/ModeMemb.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <QAction>
#include <QComboBox>
#include <QRegularExpression>

using kvtest::MainFormTest;

TEST_F(MainFormTest, SectionCombosListTheSortedNamesAndPickTheFirst) {
    auto& f = Start();
    f.FormPaint();
    // The new building has no sections: nothing can be placed.
    EXPECT_FALSE(kv6::ModeMembDlg->CboColMark->isEnabled());
    EXPECT_EQ(kvtest::Of(f).nPlaceColMark(), -1);
    EXPECT_FALSE(kvtest::Of(f).PlaceCol1()->isEnabled());

    kvtest::AddColumnSection(QStringLiteral("C2"), 0, 0, 600, 600);
    kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 500, 500);
    kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    f.RefreshModeMarks(2);
    QComboBox* col = kv6::ModeMembDlg->CboColMark;
    ASSERT_EQ(col->count(), 2);
    EXPECT_EQ(col->itemText(0), QStringLiteral("C1"));
    EXPECT_EQ(col->currentText(), QStringLiteral("C1"));
    EXPECT_EQ(kv6::ColumnName.value(kvtest::Of(f).nPlaceColMark()).section(';', 0, 0), QStringLiteral("C1"));
    EXPECT_TRUE(kvtest::Of(f).PlaceCol1()->isEnabled());
    EXPECT_EQ(kv6::ModeMembDlg->CboBeamMark->currentText(), QStringLiteral("G1"));

    // A chosen section stays chosen when the list is refreshed.
    kvtest::Of(f).nPlaceColMark() = kv6::ColumnName.indexOf(QRegularExpression("^C2;.*"));
    ASSERT_GE(kvtest::Of(f).nPlaceColMark(), 0);
    f.RefreshModeMarks(0);
    EXPECT_EQ(col->currentText(), QStringLiteral("C2"));
}
