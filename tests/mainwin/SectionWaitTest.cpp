// The wait for the section program in the main window: its progress window
// offers 中止, which ends a program that never ends; the section results are
// then those from before the stage, the run says so in its last line and
// every command is back.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "common/CalcRun.h"
#include "mainwin/RunCalc.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using namespace kv6;
using kvtest::MainFormTest;

namespace {

// Every work file of the run by name, with its bytes.
std::map<QString, QByteArray> WorkFileBytes() {
    std::map<QString, QByteArray> files;
    const QFileInfo base(strWorkBase);
    const QDir dir = base.absoluteDir();
    for (const QString& name : dir.entryList({base.fileName() + QStringLiteral(".W*")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) files[name] = f.readAll();
    }
    return files;
}

// A folder of programs whose section programs never end.
QString HangingBin() {
    const QString bin = kvtest::TempRoot() + QStringLiteral("/hangingbin");
    QDir().mkpath(bin);
    for (const char* name : {"KV6mat", "KV6matw"}) {
        QFile f(bin + QLatin1Char('/') + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write("#!/bin/sh\nexec sleep 600\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return bin;
}

} // namespace

TEST_F(MainFormTest, StopInTheSectionWaitPutsTheSectionResultsBack) {
    kv::TBoxAnswerer boxes;
    auto& f = Start();
    kvtest::ShowWithForms(f);
    {
        // The sample designed once with the real programs.
        const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
        kvtest::OpenThroughMenu(f, kvtest::SamplePath());
        kvtest::ChooseCalc(f, 2); // "断面計算まで"
        ASSERT_EQ(nCalcOpt, 3);
        bMergeMsg = false;
        bMakeEcho = false;
        f.Commands().Run("Calc1");
        ASSERT_TRUE(bRsltStr && bRsltMat) << kvtest::MessageLines(f).join('\n').toStdString();
    }
    const std::map<QString, QByteArray> files = WorkFileBytes();
    ASSERT_TRUE(files.count(QFileInfo(WorkFileName(11)).fileName())) << "no girder results";
    const int16_t count = nMsg;
    const auto list = MsgList;
    const auto cond = CalcCond;
    const auto cond2 = CalcCond2;
    const auto options = DesignOptA;

    const QString hanging = HangingBin();
    ASSERT_FALSE(hanging.isEmpty());
    const kvtest::TEnvSetting bin("KV_BIN_DIR", hanging.toUtf8());
    // The user presses 中止 once the progress window shows.
    bool shown = false, commandsOff = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        QProgressDialog* wait = nullptr;
        for (QProgressDialog* d : f.findChildren<QProgressDialog*>(QStringLiteral("MatWaitDlg")))
            if (d->isVisible()) wait = d;
        if (!wait) return;
        shown = true;
        commandsOff = !f.menuBar()->actions().front()->isEnabled();
        for (QPushButton* b : wait->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("中止")) b->click();
    });
    press.start(50);
    // Once more from the section stage: its program hangs.
    RunCalc(f, 0, 2);
    press.stop();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(commandsOff);

    const QStringList lines = kvtest::MessageLines(f);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.back().trimmed(), kv::kCalcMatStoppedByUser) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("致命的エラー"))) << lines.join('\n').toStdString();
    // The results are those of the first run, file for file.
    EXPECT_TRUE(bRsltStr);
    EXPECT_TRUE(bRsltMat);
    EXPECT_TRUE(WorkFileBytes() == files);
    EXPECT_EQ(nMsg, count);
    for (int i = 1; i <= count; ++i) EXPECT_EQ(MsgList[i].Code, list[i].Code) << i;
    EXPECT_EQ(CalcCond, cond);
    EXPECT_EQ(CalcCond2, cond2);
    EXPECT_EQ(DesignOptA, options);
    // The window is back.
    EXPECT_TRUE(f.menuBar()->actions().front()->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.findChild<QProgressDialog*>(QStringLiteral("MatWaitDlg")), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}
