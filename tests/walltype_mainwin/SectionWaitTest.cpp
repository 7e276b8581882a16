// The wait for the section program in the main window: its progress window
// offers 中止, which ends a program that never ends; the run then says so
// in its last line and every command is back.
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kvw2;

namespace wallsectionwait {

// Puts a shell script that does nothing but sleep where the section program is looked for, opens
// the sample document and runs the whole calculation. While RunCalc is busy, a timer polls for the
// progress window and clicks its stop button, so the checks afterwards see what an interrupted run
// leaves behind. The script, the KV_BIN_DIR setting and the running timer must all be in place
// before RunCalc, which gives control back only when the wait is over.
TEST(WallSectionWaitTest, StopInTheProgressWindowEndsTheProgram) {
    const QString bin = kvtest::TempRoot() + QStringLiteral("/hangingbin");
    QDir().mkpath(bin);
    {
        QFile f(bin + QStringLiteral("/KVW2mat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // exec replaces the shell by sleep, so ending the started process ends the sleep as well
        // and leaves no child behind.
        f.write("#!/bin/sh\nexec sleep 60\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    const QString sample = QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw");
    ASSERT_TRUE(form.DocumentSide().ReadDataFile(sample));
    form.Documents().AfterOpen(sample);

    // The user presses 中止 once the progress window shows.
    bool shown = false, commandsOff = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto* wait = form.findChild<QProgressDialog*>(QStringLiteral("MatWaitDlg"));
        // Early ticks find no window yet, or a hidden one; the next tick looks again 100 ms later.
        if (!wait || !wait->isVisible()) return;
        shown = true;
        commandsOff = !form.menuBar()->actions().front()->isEnabled();
        for (QPushButton* b : wait->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("中止")) b->click();
    });
    press.start(100);
    nCalcOpt = 3;
    bMakeEcho = false;
    QElapsedTimer clock;
    clock.start();
    RunCalc(form, 0, 0);
    press.stop();
    // Half of the script's 60 seconds: a run that merely waited for the sleep to end fails here.
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(commandsOff);
    const int count = form.Widgets().LvMessage->topLevelItemCount();
    ASSERT_GT(count, 0);
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << form.Widgets().LvMessage->topLevelItem(i)->text(0);
    EXPECT_EQ(form.Widgets().LvMessage->topLevelItem(count - 1)->text(0),
              QStringLiteral(" 断面計算は中止されました。断面計算の結果は計算前のままです。"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(bRsltStr);
    EXPECT_FALSE(bRsltMat);
    EXPECT_TRUE(form.menuBar()->actions().front()->isEnabled());
    // No event loop runs at this level, so a window given to deleteLater goes only when its
    // deferred delete is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.findChild<QProgressDialog*>(QStringLiteral("MatWaitDlg")), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

} // namespace wallsectionwait
