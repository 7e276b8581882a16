// The enabling, showing and ticking of every menu item and button of KVW2's
// main window after each page and each editing mode, on the sample before
// and after a run: what the page rules, the mode rules and the commands'
// own state make of them, recorded in tests/data/window_state_kvw2.txt.
#include "support/WindowState.h"

#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Each editing mode on the plan page (as a click on its button), then each page.
void WalkModesAndPages(kvw2::TMainForm& form, QStringList& log, const QString& when) {
    for (int m = 1; m <= 5; ++m) {
        form.Modes().SelModeClick(m);
        kvtest::AddWindowState(log, form, QStringLiteral("%1 mode %2").arg(when).arg(m));
    }
    form.Modes().SelModeClick(1);
    for (int page : {1, 2, 0}) {
        form.Widgets().PageControlView->setCurrentIndex(page);
        kvtest::AddWindowState(
            log, form,
            QStringLiteral("%1 page %2 (on %3)").arg(when).arg(page).arg(form.Pages().ViewContents()));
    }
}

TEST(WallWindowStateTest, ItemsAndButtonsFollowThePagesAndModes) {
    kv::TBoxAnswerer boxes;
    const QByteArray bin = QFileInfo(QCoreApplication::applicationDirPath() + "/../bin").absoluteFilePath().toUtf8();
    const kvtest::TEnvSetting binDir("KV_BIN_DIR", bin);
    const QString path = kvtest::TempRoot() + QStringLiteral("/StateSample.kvw");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw"), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QStringList log;
    kvw2::TMainForm form({path});
    ASSERT_TRUE(form.Started());
    form.show();
    for (int i = 0; i < 20 && !form.State().bInitialized; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(form.Documents().CurPath, path) << boxes.LastText().toStdString();
    kvtest::AddWindowState(log, form, QStringLiteral("opened"));
    WalkModesAndPages(form, log, QStringLiteral("before the run"));
    kvw2::bMergeMsg = false;
    auto* calc = form.findChild<QAction*>(QStringLiteral("Calc1"));
    ASSERT_TRUE(calc && calc->isEnabled());
    calc->trigger();
    kvtest::AddWindowState(log, form, QStringLiteral("after the run"));
    WalkModesAndPages(form, log, QStringLiteral("after the run"));
    kvtest::ExpectRecordedState(log, QStringLiteral(KV_SOURCE_DIR "/tests/data/window_state_kvw2.txt"));
}

} // namespace
