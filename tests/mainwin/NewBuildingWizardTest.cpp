// The new-building command with its wizard, driven as a user would: the
// wizard opens modally from the command and the test fills its pages.
#include "MainFormFixture.h"
#include "dialogs/InpSpan.h"
#include "dialogs/InpSpanDef.h"
#include "mainwin/Forms.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

using kvtest::MainFormTest;

namespace {

QString SamplePath() {
    return QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
}

class NewBuildingWizardTest : public MainFormTest {
protected:
    // Runs the command; drive gets the wizard once it is shown.  A wizard
    // that drive leaves open is cancelled, so nothing waits.
    void RunCommand(kv6::TMainForm& f, const std::function<void(kv6::TInpSpanDlg&)>& drive) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<kv6::TInpSpanDlg*>(QApplication::activeModalWidget());
            if (!dlg) return;
            seen = true;
            drive(*dlg);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the wizard stayed open";
                dlg->reject();
            }
        });
        f.Documents().NewBuilding();
        EXPECT_TRUE(seen);
    }
    static void Cell(kv6::TInpSpanDlg& d, int row, int col, const QString& text) {
        d.StringGrid1->item(row, col)->setText(text);
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(NewBuildingWizardTest, WizardMakesTheBuildingAndImportsSubBeams) {
    auto& f = StartWithForms();
    ASSERT_TRUE(kvtest::Of(f).ShowNewBuildingDialog());
    kv6::nModify = 0;
    RunCommand(f, [](kv6::TInpSpanDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("建物の新規作成"));
        EXPECT_FALSE(d.BtnBefore->isEnabled());
        Cell(d, 1, 1, QStringLiteral("X1"));
        Cell(d, 2, 1, QStringLiteral("X2"));
        Cell(d, 3, 1, QStringLiteral("X3"));
        Cell(d, 1, 2, QStringLiteral("6000"));
        Cell(d, 2, 2, QStringLiteral("6000"));
        d.BtnNext->click();
        Cell(d, 1, 1, QStringLiteral("Y1"));
        Cell(d, 2, 1, QStringLiteral("Y2"));
        Cell(d, 1, 2, QStringLiteral("5000"));
        d.BtnNext->click();
        d.EditKaiName->setText(QStringLiteral(" 1F "));
        d.EditKaiDaka->setText(QStringLiteral("3500"));
        d.BtnNext->click();
        EXPECT_EQ(d.BtnNext->text(), QStringLiteral("完了"));
        d.RadImport2->setChecked(true);
        d.EditImpFile1->setText(SamplePath());
        d.BtnNext->click();
    });
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(kv6::JikuKaiNum[0], 2);
    EXPECT_EQ(kv6::JikuKaiNum[1], 1);
    EXPECT_EQ(kv6::JikuKaiNum[2], 0);
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 6000.0f);
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][2], 6000.0f);
    EXPECT_FLOAT_EQ(kv6::SpanLen[1][1], 5000.0f);
    EXPECT_EQ(kv6::JikuKaiName[0], QStringLiteral("X1"));
    EXPECT_EQ(kv6::JikuKaiName[2], QStringLiteral("X3"));
    EXPECT_EQ(kv6::JikuKaiName[kv6::kYAxisNameBase + 1], QStringLiteral("Y2"));
    EXPECT_EQ(kv6::JikuKaiName[kv6::kFloorNameBase], QStringLiteral("1F"));
    // The storey above floor 0, as the floor dialog shows it.
    EXPECT_FLOAT_EQ(kv6::SpanLen[2][1], 3500.0f);
    // The sample's sub-beam list came over; its slab list did not.
    EXPECT_EQ(kv6::SubBeamName, QStringList{QStringLiteral("B1;0")});
    EXPECT_EQ(kv6::nSubBeamList, 0);
    EXPECT_EQ(kv6::SubBeamList[0][2], 3000); // H-300 x 150 x 6.5 x 9
    EXPECT_EQ(kv6::SubBeamList[0][3], 1500);
    EXPECT_EQ(kv6::nSlabList, -1);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 1);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->itemText(0), QStringLiteral("1F"));
    EXPECT_EQ(kv6::nModify, 1);
    EXPECT_TRUE(QFile::exists(kv6::FloorFileName(0)));
}

// "4m" in the first storey height is refused as a span cell's letters are:
// the page stays with the message, and the height typed next is the one the
// building takes (no storey of height 0 from a typing slip).
TEST_F(NewBuildingWizardTest, FirstStoreyHeightWithLettersIsRefused) {
    auto& f = StartWithForms();
    kv6::nModify = 0;
    int stage = -1;
    QString refusal;
    RunCommand(f, [&](kv6::TInpSpanDlg& d) {
        Cell(d, 1, 1, QStringLiteral("X1"));
        Cell(d, 2, 1, QStringLiteral("X2"));
        Cell(d, 1, 2, QStringLiteral("6000"));
        d.BtnNext->click();
        Cell(d, 1, 1, QStringLiteral("Y1"));
        Cell(d, 2, 1, QStringLiteral("Y2"));
        Cell(d, 1, 2, QStringLiteral("5000"));
        d.BtnNext->click();
        d.EditKaiName->setText(QStringLiteral("1F"));
        d.EditKaiDaka->setText(QStringLiteral("4m"));
        d.BtnNext->click();
        stage = d.nStage;
        refusal = boxes.LastText();
        d.EditKaiDaka->setText(QStringLiteral("4000"));
        d.BtnNext->click();
        d.BtnNext->click();
    });
    EXPECT_EQ(stage, kv::kStageFloor);
    EXPECT_EQ(refusal, QStringLiteral("正の実数値を入力してください"));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FLOAT_EQ(kv6::SpanLen[2][1], 4000.0f);
}

TEST_F(NewBuildingWizardTest, AutomaticPagesAndCancel) {
    auto& f = StartWithForms();
    const float oldSpan = kv6::SpanLen[0][1];
    kv6::nModify = 0;
    // Cancelling leaves the building as it was.
    RunCommand(f, [](kv6::TInpSpanDlg& d) {
        Cell(d, 1, 2, QStringLiteral("9000"));
        d.CancelBtn->click();
    });
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], oldSpan);
    EXPECT_EQ(kv6::nModify, 0);

    // Both axis pages filled automatically by the start-up form.
    RunCommand(f, [](kv6::TInpSpanDlg& d) {
        d.ExecSpanDef = [](kv6::TInpSpanDefDlg& def) {
            EXPECT_EQ(&def, kv6::InpSpanDefDlg);
            def.EditSpanNum->setText(def.XorY == 0 ? QStringLiteral("4") : QStringLiteral("2"));
            def.EditSpanLen->setText(def.XorY == 0 ? QStringLiteral("7200") : QStringLiteral("6400"));
            def.OkBtnClick();
            return def.result();
        };
        d.LabelInpDefClick();
        d.BtnNext->click();
        d.LabelInpDefClick();
        d.BtnNext->click();
        d.EditKaiName->setText(QStringLiteral("2FL"));
        d.BtnNext->click();
        d.BtnNext->click();
    });
    EXPECT_EQ(kv6::JikuKaiNum[0], 4);
    EXPECT_EQ(kv6::JikuKaiNum[1], 2);
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][4], 7200.0f);
    EXPECT_FLOAT_EQ(kv6::SpanLen[1][2], 6400.0f);
    EXPECT_EQ(kv6::JikuKaiName[4], QStringLiteral("X5"));
    EXPECT_EQ(kv6::JikuKaiName[kv6::kYAxisNameBase + 2], QStringLiteral("Y3"));
    EXPECT_FLOAT_EQ(kv6::SpanLen[2][1], 0.0f);
    EXPECT_EQ(kv6::JikuKaiName[kv6::kFloorNameBase], QStringLiteral("2FL"));

    // The second new building of the session: the X box shows X's style
    // again, not the one last used for Y.
    std::vector<int> shown;
    kv6::nModify = 0;
    RunCommand(f, [&shown](kv6::TInpSpanDlg& d) {
        d.ExecSpanDef = [&shown](kv6::TInpSpanDefDlg& def) {
            shown.push_back(def.CboNameDef->currentIndex());
            return 0;
        };
        d.LabelInpDefClick();
        d.CancelBtn->click();
    });
    EXPECT_EQ(shown, std::vector<int>{kv6::kNameX1});
}

} // namespace
