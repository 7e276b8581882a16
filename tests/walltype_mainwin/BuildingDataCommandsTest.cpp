// KVW2's building data and floor data commands in the window: the exchange
// table they load, the counters they raise, the floor selector, and the
// values and report information kept through save and open.
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AllKai.h"
#include "walltype/dialogs/GlobalData.h"
#include "walltype/dialogs/KaiData.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/report/ResultChapters.h"
#include "walltype/report/TextChapters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// Writes a three-floor house as path.
void WriteThreeFloorHouse(const QString& path) {
    TMainForm writer({});
    kvw2test::TWallBuilding b;
    b.Axes({5000, 4000}, {6000}).Floors({"1F", "2F", "RF"});
    const int mark = b.Section(QStringLiteral("WG1"));
    b.Beam(0, 0, 0, 2, mark, 180);
    KaiBasic[kBasicBeamDepth] = 600;
    KaiBasic[kBasicFc] = 21;
    KaiBasic[kBasicSeismicUpX] = KaiBasic[kBasicSeismicUpY] = 100;
    KaiBasic[kBasicWeightRC] = 2400;
    for (int f = 0; f < 3; ++f) WriteFloorFile(f);
    WriteDataFile(path);
}

TEST(WallBuildingDataCommandsTest, BuildingAndFloorDataKeptThroughSaveAndOpen) {
    const QString path = QDir(kvtest::TempRoot()).filePath(QStringLiteral("data.kvw"));
    WriteThreeFloorHouse(path);
    kv::TBoxAnswerer boxes;
    TMainForm form({path});
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(JikuKaiNum[2], 2);
    KaiLoad2[0][0] = 4105;
    KaiLoad2[0][1] = 3803;
    KaiLoad2[1][2] = 12150;
    KaiLoad[1][kLoadY0Y] = 450;
    nModify = nModCalc = 0;

    // The exchange table holds Qi X and Y in cells 2 and 3, the floor area
    // in a cell of its own.
    float qx = 0, qy = 0, area = 0, y0 = 0;
    form.Hooks().ExecDialog = [&](QDialog& d) {
        if (auto* g = dynamic_cast<TGlobalDataDlg*>(&d)) {
            qx = KaiStoryValue(0, 2);
            qy = KaiStoryValue(0, 3);
            area = KaiStoryValue(1, kFloorAreaCell);
            y0 = KaiStoryValue(1, 5);
            g->Edit7->setText(QStringLiteral("0.8"));
            g->EditTitle->setText(QStringLiteral("壁式共同住宅新築工事"));
            g->EditBasho->setText(QStringLiteral("東京都港区"));
            g->EditTakasa1->setText(QStringLiteral("9.85"));
            g->BtnOkClick();
        } else if (auto* k = dynamic_cast<TKaiDataDlg*>(&d)) {
            k->EditName->setText(QStringLiteral("1階"));
            k->Edit13->setText(QStringLiteral("24"));
            k->BtnOkClick();
        }
        return d.result();
    };
    form.Commands().Run(QStringLiteral("GlobalData1"));
    EXPECT_FLOAT_EQ(qx, 410.5f);
    EXPECT_FLOAT_EQ(qy, 380.3f);
    EXPECT_FLOAT_EQ(area, 121.5f);
    EXPECT_FLOAT_EQ(y0, 0.45f);
    EXPECT_EQ(GlobalOpt[kOptZoneFactor], 800);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_TRUE(bProfile);

    form.Commands().Run(QStringLiteral("KaiData1"));
    EXPECT_EQ(form.Widgets().CboTarget->itemText(0), "1階");
    EXPECT_EQ(form.Widgets().CboTarget->currentIndex(), 0);
    EXPECT_EQ(KaiBasic[kBasicFc], 24);
    EXPECT_EQ(nModify, 2);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    const QString saved = QDir(kvtest::TempRoot()).filePath(QStringLiteral("data2.kvw"));
    form.Documents().CurPath.clear();
    form.Documents().ChooseSaveFile = [&saved](const QString&) { return saved; };
    ASSERT_TRUE(form.Documents().Save());
    form.close();

    TMainForm opened({saved});
    opened.show();
    QApplication::processEvents();
    EXPECT_EQ(GlobalOpt[kOptZoneFactor], 800);
    EXPECT_EQ(JikuKaiName[kFloorNameBase], "1階");
    EXPECT_EQ(KaiBasic[kBasicFc], 24);
    EXPECT_EQ(KaiLoad2[0][0], 4105);
    ASSERT_TRUE(bProfile);
    kv::TProfile p;
    p.ReadProfile(ProfileSite());
    EXPECT_EQ(p.strTitle, "壁式共同住宅新築工事");
    // The report's outline reads the same building information.
    TBuildingOutline outline;
    ASSERT_TRUE(ReadBuildingOutline);
    ReadBuildingOutline(outline);
    EXPECT_EQ(outline.strBasho, "東京都港区");
    // And so does the building size on the check list.
    kv::TProfile size;
    ASSERT_TRUE(ReadCheckListProfile);
    ReadCheckListProfile(size);
    EXPECT_FLOAT_EQ(size.fTakasa1, 9.85f);
}

TEST(WallBuildingDataCommandsTest, ACommentSavedBeforeCancelStillCounts) {
    const QString path = QDir(kvtest::TempRoot()).filePath(QStringLiteral("comment.kvw"));
    WriteThreeFloorHouse(path);
    kv::TBoxAnswerer boxes;
    TMainForm form({path});
    nModify = nModCalc = 0;
    form.Hooks().ExecDialog = [](QDialog& d) {
        if (auto* g = dynamic_cast<TGlobalDataDlg*>(&d)) {
            // What a run of the comment editor that saved leaves behind.
            g->ModifiedComment = 1;
            nCommentValid = 1;
            g->BtnCancel->click();
        }
        return d.result();
    };
    form.Commands().Run(QStringLiteral("GlobalData1"));
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 0);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    // OK after editing only the comment and the report information: the
    // document is changed, the calculation stays valid.
    nModify = nModCalc = nModStr = 0;
    form.Hooks().ExecDialog = [](QDialog& d) {
        if (auto* g = dynamic_cast<TGlobalDataDlg*>(&d)) {
            g->ModifiedComment = 1;
            g->EditBasho->setText(QStringLiteral("大阪府"));
            g->BtnOkClick();
        }
        return d.result();
    };
    form.Commands().Run(QStringLiteral("GlobalData1"));
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 0);
    EXPECT_EQ(nModStr, 0);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

} // namespace
