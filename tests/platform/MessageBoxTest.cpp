/*
 * Checks who answers a box when no user is there. An answerer comes first, the innermost one if
 * they are nested; then the installed sink; with neither, a fixed unattended answer for the kind
 * of box. The sink is state shared by the whole process, so the fixture takes it out before each
 * test and puts it back afterwards. The tests install their own sinks in between and compare the
 * answers and the recorded boxes.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using namespace kv;

// Removes any sink for the test and puts the one before back afterwards.
class MessageBoxTest : public ::testing::Test {
protected:
    // SetMessageSink returns the sink it replaces, so one call both clears it and keeps it for the
    // destructor.
    MessageBoxTest() : fSaved(SetMessageSink({})) {}
    ~MessageBoxTest() override { SetMessageSink(std::move(fSaved)); }

private:
    TMessageSink fSaved;
};

// With no sink and no answerer a box never waits: it takes the answer of a
// box closed without a choice.
TEST_F(MessageBoxTest, WithNoSinkABoxGetsTheUnattendedAnswer) {
    EXPECT_FALSE(AskYesNo(QStringLiteral("上書きしますか？")));
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("保存しますか？")), TBoxAnswer::Cancel);
    ShowWarning(QStringLiteral("警告"));
    ShowError(QStringLiteral("エラー"));
    ShowInformation(QStringLiteral("お知らせ"));

    EXPECT_EQ(UnattendedAnswer(TBoxKind::Question), TBoxAnswer::No);
    EXPECT_EQ(UnattendedAnswer(TBoxKind::QuestionCancel), TBoxAnswer::Cancel);
    for (TBoxKind k : {TBoxKind::Warning, TBoxKind::Error, TBoxKind::Information})
        EXPECT_EQ(UnattendedAnswer(k), TBoxAnswer::Ok);
}

TEST_F(MessageBoxTest, TheSinkReceivesEveryBoxWithItsButtons) {
    std::vector<TBoxRecord> seen;
    SetMessageSink([&](const TBoxRecord& box) {
        seen.push_back(box);
        // The two questions get Yes and No, which differ from their unattended answers No and
        // Cancel, so a box that missed the sink would show.
        return box.kind == TBoxKind::Question ? TBoxAnswer::Yes : TBoxAnswer::No;
    });
    EXPECT_TRUE(AskYesNo(QStringLiteral("削除しますか？")));
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("保存しますか？")), TBoxAnswer::No);
    ShowWarning(QStringLiteral("一般階の上に地下階があります"));

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, TBoxKind::Question);
    EXPECT_EQ(seen[0].buttons, QStringList({"はい", "いいえ"}));
    EXPECT_EQ(seen[1].buttons, QStringList({"はい", "いいえ", "キャンセル"}));
    EXPECT_EQ(seen[2].kind, TBoxKind::Warning);
    EXPECT_EQ(seen[2].text, QStringLiteral("一般階の上に地下階があります"));
    EXPECT_EQ(seen[2].buttons, QStringList({"OK"}));

    // Removing the sink returns it, and the unattended answers apply again.
    EXPECT_TRUE(static_cast<bool>(SetMessageSink({})));
    // The question that got Yes above now gets No, and seen stays at three boxes.
    EXPECT_FALSE(AskYesNo(QStringLiteral("削除しますか？")));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MessageBoxTest, AnAnswererOverridesTheSinkWhileItLives) {
    int sinkCalls = 0;
    SetMessageSink([&](const TBoxRecord&) {
        ++sinkCalls;
        return TBoxAnswer::Yes;
    });
    {
        TBoxAnswerer outer;
        {
            TBoxAnswerer inner;
            // Answers are used up in order: No for the first box, Cancel for the second. The third
            // finds the script empty and gets Yes.
            inner.Script({TBoxAnswer::No, TBoxAnswer::Cancel});
            EXPECT_FALSE(AskYesNo(QStringLiteral("一")));
            EXPECT_EQ(AskYesNoCancel(QStringLiteral("二")), TBoxAnswer::Cancel);
            EXPECT_TRUE(AskYesNo(QStringLiteral("三"))); // the script ran out
            EXPECT_EQ(inner.Boxes().size(), 3u);
            EXPECT_EQ(inner.LastText(), QStringLiteral("三"));
        }
        ShowWarning(QStringLiteral("四"));
        EXPECT_EQ(outer.LastText(), QStringLiteral("四"));
        // One box only: the three shown while inner lived did not reach outer.
        EXPECT_EQ(outer.Boxes().size(), 1u);
    }
    EXPECT_EQ(sinkCalls, 0);
    EXPECT_TRUE(AskYesNo(QStringLiteral("五")));
    EXPECT_EQ(sinkCalls, 1);
}

} // namespace
