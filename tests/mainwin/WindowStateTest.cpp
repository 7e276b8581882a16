// The enabling, showing and ticking of every menu item and button of the
// main window after each page and each editing mode, on the sample before
// and after a run: what the page rules, the mode rules and the commands'
// own state make of them, recorded in tests/data/window_state_kv6.txt.
#include "RunFixture.h"
#include "support/TestEnv.h"
#include "support/WindowState.h"
#include "mainwin/EditModes.h"

#include <QComboBox>
#include <QFile>
#include <QTabWidget>

namespace {

class WindowStateTest : public kvtest::MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

// Each editing mode on the plan page, then each page.
void WalkModesAndPages(kv6::TMainForm& f, QStringList& log, const QString& when) {
    auto fields = kvtest::Of(f);
    for (int m = 0; m < fields.CboViewMode()->count(); ++m) {
        fields.CboViewMode()->setCurrentIndex(m);
        f.Modes().CboViewModeSelect();
        kvtest::AddWindowState(log, f, QStringLiteral("%1 mode %2").arg(when).arg(m));
    }
    fields.CboViewMode()->setCurrentIndex(0);
    f.Modes().CboViewModeSelect();
    for (int page : {1, 2, 3, 0}) {
        fields.PageControlView()->setCurrentIndex(page);
        kvtest::AddWindowState(log, f, QStringLiteral("%1 page %2 (on %3)").arg(when).arg(page).arg(fields.ViewContents()));
    }
}

TEST_F(WindowStateTest, ItemsAndButtonsFollowThePagesAndModes) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + QStringLiteral("/StateSample.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(kvtest::SamplePath(), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    auto& f = Start();
    kvtest::ShowWithForms(f);
    QStringList log;
    kvtest::AddWindowState(log, f, QStringLiteral("started"));
    kvtest::OpenThroughMenu(f, path);
    kvtest::AddWindowState(log, f, QStringLiteral("opened"));
    WalkModesAndPages(f, log, QStringLiteral("before the run"));
    kvtest::ChooseCalc(f, 0);
    kv6::bMergeMsg = false;
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    kvtest::AddWindowState(log, f, QStringLiteral("after the run"));
    WalkModesAndPages(f, log, QStringLiteral("after the run"));
    kvtest::ExpectRecordedState(log, QStringLiteral(KV_SOURCE_DIR "/tests/data/window_state_kv6.txt"));
}

} // namespace
