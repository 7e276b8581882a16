#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace kv;

// Runs act on the box that the call under test opens, as soon as it is up.
void WhenShown(std::function<void(QMessageBox*)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            act(box);
        else
            WhenShown(act);
    });
}

// Presses the button with the given text (empty: closes the box without a
// choice, as Esc does) and keeps what the box showed.
void PressWhenShown(const QString& button, QString* shownText, QStringList* shownButtons) {
    WhenShown([=](QMessageBox* box) {
        *shownText = box->text();
        shownButtons->clear();
        for (QAbstractButton* b : box->buttons()) shownButtons->append(b->text());
        if (button.isEmpty()) {
            box->reject();
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) b->click();
    });
}

// The test main installs the QMessageBox sink, as the programs' main does.
TEST(MessageBoxGui, TheInstalledSinkShowsAModalBoxWithJapaneseButtons) {
    QString text;
    QStringList buttons;
    PressWhenShown(QStringLiteral("いいえ(&N)"), &text, &buttons);
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("変更を保存しますか？")), TBoxAnswer::No);
    EXPECT_EQ(text, QStringLiteral("変更を保存しますか？"));
    buttons.sort();
    QStringList expected{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")};
    expected.sort();
    EXPECT_EQ(buttons, expected);
}

TEST(MessageBoxGui, ClosingAQuestionWithoutAChoiceGivesTheUnattendedAnswer) {
    QString text;
    QStringList buttons;
    PressWhenShown(QString(), &text, &buttons);
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("保存しますか？")), TBoxAnswer::Cancel);
    PressWhenShown(QString(), &text, &buttons);
    EXPECT_FALSE(AskYesNo(QStringLiteral("削除しますか？")));
    PressWhenShown(QStringLiteral("はい(&Y)"), &text, &buttons);
    EXPECT_TRUE(AskYesNo(QStringLiteral("削除しますか？")));
}

TEST(MessageBoxGui, TheBoxHasTheMainWindowAsItsParent) {
    QWidget window;
    SetMessageBoxParent(&window);
    QWidget* parent = nullptr;
    WhenShown([&](QMessageBox* box) {
        parent = box->parentWidget();
        box->accept();
    });
    ShowInformation(QStringLiteral("計算を終了しました"));
    SetMessageBoxParent(nullptr);
    EXPECT_EQ(parent, &window);
}

} // namespace
