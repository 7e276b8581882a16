// The eccentricity table of KVW2's text page after a stress calculation of
// the box building from the calculation command.
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/dialogs/CalcOpt.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ViewText.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

TEST(WallEccentricityTextTest, BoxBuildingAfterTheStressCalculation) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    kvw2test::BoxBuilding();
    nModGeom = 0;
    bRsltPre = bRsltCalc = bRsltStr = false;
    SnowOpt.fill(0);
    bMergeMsg = false;
    bMakeEcho = false;
    QTimer::singleShot(0, &form, [&form] {
        form.Widgets().CalcOptDlg->RadOpt1->setChecked(true);
        form.Widgets().CalcOptDlg->BtnCalc->click();
    });
    CalcOpt1Click(form);
    ASSERT_TRUE(bRsltStr);
    form.Widgets().PageControlView->setCurrentIndex(2);
    auto* view = dynamic_cast<TViewTextForm*>(ViewTextDlg);
    ASSERT_TRUE(view);
    view->RadRslt4->click();
    const QStringList lines = form.Widgets().MemoRslt->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 18);
    // Storey 0: the door on Y1 leaves 2 x 378,000 mm2 of X walls at y 0 and
    // 1,080,000 at y 4000, so ly = 4000 x 1,080,000 / 1,836,000 = 2352.9
    // against gy 2000 (the loads are symmetric about the middle).
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral(" 2F"))) << lines[5].toStdString();
    EXPECT_EQ(lines[5].mid(7), QStringLiteral("    2000    2000       0      3162    0.000"))
        << lines[5].toStdString();
    EXPECT_EQ(lines[6].mid(7), QStringLiteral("    2000    2353     353      3307    0.107"))
        << lines[6].toStdString();
    EXPECT_EQ(lines[15].mid(7), QStringLiteral("    3000    3000       0      3734    0.000"))
        << lines[15].toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

} // namespace
