// Qt's Japanese texts of the standard dialogs and buttons.
#include "platform/Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(Translations, StandardButtonsReadJapanese) {
    // Null means that no translation was found, and the test is skipped. Otherwise the test must
    // remove and delete the translator itself.
    QTranslator* translator = kv::InstallQtTranslation(*qApp);
    if (!translator) GTEST_SKIP() << "Qt's Japanese translation is not installed";
    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("開く"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    // A mnemonic may follow the word: "はい(&Y)" becomes "はい(Y)", and its first two characters are
    // compared.
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')).left(2),
              QStringLiteral("はい"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')).left(3),
              QStringLiteral("いいえ"));
    // The translator acts on the whole application; left installed, it would make the English
    // checks here and in the next test fail.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST(Translations, MissingFolderLeavesTheTextsAlone) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // An empty folder holds no translation to load, so null comes back and the button keeps Qt's
    // built-in English.
    EXPECT_EQ(kv::InstallQtTranslation(*qApp, empty.path()), nullptr);
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

} // namespace
