// KVW2's main window: start-up on the default building, the calculation
// level combo, the close question and the work files left at the end.
#include "walltype/mainwin/MainForm.h"

#include "platform/MessageBox.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/Forms.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// A window whose save of the untitled document is answered by the test: its
// chooser names a file in a folder of the test's own (the document is
// written there) or none (the save is cancelled); the chooser's calls are
// counted.
class TTestForm : public TMainForm {
public:
    TTestForm() : TMainForm({}) {
        Documents().ChooseSaveFile = [this](const QString&) {
            ++Saves;
            return SaveResult ? fFolder.filePath("closing.kvw") : QString();
        };
    }
    int Saves = 0;
    bool SaveResult = false;

private:
    QTemporaryDir fFolder;
};

TEST(WallMainFormTest, StartsUntitledOnTheDefaultBuilding) {
    TTestForm form;
    ASSERT_TRUE(form.Started());
    EXPECT_EQ(form.windowTitle(), "無題 - Kelvane/W Ver.2");
    EXPECT_EQ(form.Documents().CurName, "無題");
    EXPECT_TRUE(form.Documents().CurPath.isEmpty());
    EXPECT_EQ(form.Widgets().CboTarget->count(), 1);
    EXPECT_EQ(form.Widgets().CboTarget->currentText(), "Z1");
    EXPECT_EQ(form.Widgets().CboCalcOpt->currentIndex(), 0);
    EXPECT_EQ(form.State().DefBeamList, (std::array<int16_t, 4>{0, 1, 0, 2}));
    EXPECT_EQ(BeamInfo.size(), static_cast<std::size_t>(nMaxBeam) + 1);
    EXPECT_EQ(form.Commands().Action(QStringLiteral("Exit1"))->text(), "終了(&X)");
    EXPECT_TRUE(strProgDir.endsWith('/'));
    EXPECT_TRUE(QDir(form.Documents().BackupPath).exists());
}

TEST(WallMainFormTest, CalcLevelCombo) {
    TTestForm form;
    const struct {
        int level, item;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, -1}, {-1, -1}};
    for (const auto& c : cases) {
        nCalcOpt = c.level;
        form.ShowCalcLevel();
        EXPECT_EQ(form.Widgets().CboCalcOpt->currentIndex(), c.item) << c.level;
    }
}

TEST(WallMainFormTest, ResetSetsTheWindowBackToANewBuilding) {
    TTestForm form;
    form.Documents().CurName = "house";
    form.Documents().CurPath = "/d/house.kvw";
    JikuKaiNum[2] = 2;
    form.Plan().SelectMembX = 3;
    form.ResetModel(0);
    EXPECT_EQ(form.windowTitle(), "無題 - Kelvane/W Ver.2");
    EXPECT_TRUE(form.Documents().CurPath.isEmpty());
    EXPECT_EQ(form.Plan().SelectMembX, -1);
    EXPECT_EQ(form.Widgets().CboTarget->count(), 1);
}

TEST(WallMainFormTest, CloseQuestionKeepsTheWindowUnlessTheDocumentIsSafe) {
    using A = kv::TBoxAnswer;
    struct TCase {
        int modify;
        A answer;
        bool saveResult;
        bool closes;
        int saves;
    };
    const TCase cases[] = {
        {0, A::Cancel, false, true, 0}, // nothing changed: no question
        {1, A::Cancel, false, false, 0},
        {1, A::No, false, true, 0},
        {1, A::Yes, false, false, 1}, // Save As cancelled or the save failed
        {1, A::Yes, true, true, 1},
    };
    for (const TCase& c : cases) {
        TTestForm form;
        form.SaveResult = c.saveResult;
        form.show();
        nModify = c.modify;
        kv::TBoxAnswerer answers;
        answers.Script({c.answer});
        EXPECT_EQ(form.close(), c.closes) << c.modify << int(c.answer);
        EXPECT_EQ(form.Saves, c.saves);
        if (c.saveResult) {
            EXPECT_EQ(form.Documents().CurName, "closing"); // the document was written
        }
        if (c.modify > 0) EXPECT_EQ(answers.LastText(), "データが変更されています。このデータを保存しますか？");
        else EXPECT_TRUE(answers.Boxes().empty());
        nModify = 0;
    }
}

TEST(WallMainFormTest, ExitAsksOnceAndLeavesNoFilesBehind) {
    TTestForm form;
    form.show();
    const QString base = strWorkBase;
    QFile floor(FloorFileName(0));
    ASSERT_TRUE(floor.open(QIODevice::WriteOnly));
    floor.close();
    const QString other = base + "0.0"; // another run's file
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
    otherFile.close();

    nModify = 1;
    kv::TBoxAnswerer answers;
    answers.Script({kv::TBoxAnswer::No});
    form.Commands().Action(QStringLiteral("Exit1"))->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(answers.Boxes().size(), 1u);
    EXPECT_FALSE(QFile::exists(base + ".0"));
    EXPECT_TRUE(QFile::exists(other));
    nModify = 0;
}

// Shows the window and runs its first paint.
void FirstPaint(TMainForm& form) {
    form.show();
    form.repaint();
    QApplication::processEvents();
}

TEST(WallMainFormTest, CommandLineFileMissingOrUnsafe) {
    const QString folder = QDir::tempPath() + "/args";
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // A missing file is passed over without a word; the path is taken
        // as it stands ("/" is no blank).
        kv::TBoxAnswerer answers;
        TMainForm form({folder + "/My/Data/a.kvw"});
        FirstPaint(form);
        EXPECT_TRUE(form.State().bInitialized);
        EXPECT_FALSE(form.State().bFromFile);
        EXPECT_TRUE(answers.Boxes().empty());
    }
    {
        // A member that would lead out of the extraction folder is refused.
        QFile archive(folder + "/B.ZIP");
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.close();
        kv::TBoxAnswerer answers;
        TMainForm form({folder + "/B.ZIP\\../x.kvw"});
        FirstPaint(form);
        EXPECT_EQ(answers.LastText(), "ファイル名が不正です");
        EXPECT_EQ(form.windowTitle(), "無題 - Kelvane/W Ver.2");
    }
}

TEST(WallMainFormTest, StartUpFormsAndTheNineLinks) {
    TTestForm form;
    CreateForms(&form, [&form](QDialog& d) { return form.RunDialog(d); });
    ASSERT_NE(AllSelContDlg, nullptr);
    EXPECT_EQ(AllSelLinks().size(), 9u);
    int labels = 0;
    for (QLabel* l : AllSelContDlg->Labels) labels += l != nullptr;
    EXPECT_EQ(labels, 9);
    EXPECT_NE(SortKaiDlg, nullptr);
    EXPECT_NE(ReadZipDlg, nullptr);
    FreeForms();
    EXPECT_EQ(AllSelContDlg, nullptr);
}

} // namespace
