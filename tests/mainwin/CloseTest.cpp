/*
 * Checks the question asked when the main window closes with unsaved changes, and what each answer
 * leaves behind. The cases start the window, set nModify where an edit is wanted, script the
 * answers and then close by one of three routes: the close query alone, the widget's own close, or
 * the Exit command. The display registry key is the trace of a close that went through: it exists
 * after an accepted close and is absent after a refused one.
 */
#include "MainFormFixture.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>

using kv::TBoxAnswer;
using kvtest::MainFormTest;
using namespace kvtest;

namespace {
const QString kQuestion = QStringLiteral("データが変更されています。このデータを保存しますか？");
}

TEST_F(MainFormTest, UnchangedDocumentClosesWithoutQuestion) {
    auto& f = Start();
    kv::TBoxAnswerer answerer;
    EXPECT_TRUE(f.FormCloseQuery());
    EXPECT_TRUE(answerer.Boxes().empty());
    // The query itself has written the settings by now, as no window was closed here.
    EXPECT_TRUE(kv::RegKeyExists(kDisplayKey));
}

TEST_F(MainFormTest, CancelKeepsTheWindowAndWritesNoSettings) {
    auto& f = Start();
    kv6::nModify = 1;
    kv::TBoxAnswerer answerer;
    answerer.Script({TBoxAnswer::Cancel});
    f.show();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0].kind, kv::TBoxKind::QuestionCancel);
    EXPECT_EQ(answerer.LastText(), kQuestion);
    EXPECT_FALSE(kv::RegKeyExists(kDisplayKey));
    EXPECT_FALSE(kv::RegKeyExists(kRecentKey));
    EXPECT_TRUE(f.WorkBase().IsClaimed()); // work files untouched
}

TEST_F(MainFormTest, NoClosesAndWritesTheSettings) {
    auto& f = Start();
    kv6::nModify = 1;
    kv::TBoxAnswerer answerer;
    answerer.Script({TBoxAnswer::No});
    f.show();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(answerer.LastText(), kQuestion);
    EXPECT_TRUE(kv::RegKeyExists(kDisplayKey));
    EXPECT_TRUE(kv::RegKeyExists(kPrinterKey));
    EXPECT_FALSE(f.WorkBase().IsClaimed()); // the close cleared the work files
}

TEST_F(MainFormTest, ClosingWhileWritingIsRefusedSilently) {
    auto& f = Start();
    // Both conditions hold at once, so this also shows that the writing flag is looked at before
    // the question about changes.
    kvtest::Of(f).bWriting() = true;
    kv6::nModify = 1;
    kv::TBoxAnswerer answerer;
    EXPECT_FALSE(f.FormCloseQuery());
    EXPECT_TRUE(answerer.Boxes().empty());
    EXPECT_FALSE(kv::RegKeyExists(kDisplayKey));
}

TEST_F(MainFormTest, ExitAsksOnceAndCloses) {
    auto& f = Start();
    kv6::nModify = 1;
    kv::TBoxAnswerer answerer;
    // Two answers are scripted though one box is expected: a second question would be answered and
    // then show up in the count.
    answerer.Script({TBoxAnswer::No, TBoxAnswer::No});
    f.show();
    Units(f).Document.Exit1Click();
    EXPECT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(MainFormTest, TheCloseBoxAsksOnce) {
    auto& f = Start();
    kv6::nModify = 1;
    kv::TBoxAnswerer answerer;
    answerer.Script({TBoxAnswer::No});
    f.show();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.LastText(), QStringLiteral("データが変更されています。このデータを保存しますか？"));
}

TEST_F(MainFormTest, ExitCancelEndsTheCommand) {
    auto& f = Start();
    kv6::nModify = 1;
    kv::TBoxAnswerer answerer;
    answerer.Script({TBoxAnswer::Cancel});
    f.show();
    Units(f).Document.Exit1Click();
    EXPECT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(kv::RegKeyExists(kDisplayKey));
}
