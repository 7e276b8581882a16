// The I/O texts and the menu table of the main window: every file failure
// has its Japanese text, and a full disk during a page change keeps the plan
// and its unsaved floor.
#include "MainFormFixture.h"
#include "mainwin/MenuTable.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using kvtest::MainFormTest;

namespace {

bool HasLatinWord(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")));
}

TEST(IOResultTest, EveryCodeHasJapaneseText) {
    for (int code : std::initializer_list<int>{kv::ioFileNotFound, kv::ioPathNotFound, kv::ioAccessDenied, kv::ioSeekError, kv::ioReadError,
                     kv::ioWriteError, kv::ioNotOpen, kv::ioNotForOutput, 999}) {
        SCOPED_TRACE(code);
        const QString text = kv6::IOErrorText(code);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(HasLatinWord(text));
    }
    const kv6::TIOResult ok;
    EXPECT_TRUE(ok.Ok());
    EXPECT_TRUE(ok.Message().isEmpty());
    const kv6::TIOResult failed = kv6::TIOResult::Of(
        [] { throw kv::EInOutError(kv::ioWriteError, QStringLiteral("Disk write error"), "/w/a.kai"); });
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Message(), QStringLiteral("入出力エラー: ファイルに書き込めませんでした。"
                                               "ディスクの空き容量を確認してください。\r\n/w/a.kai"));
    EXPECT_EQ(failed.Detail(), QStringLiteral("Disk write error"));
}

// Every command row has a name of its own and a handler, and the window
// finds its item and menu by that name; every menu of the bar is a row.
TEST_F(MainFormTest, MenuTableRowsAreComplete) {
    auto& f = Start();
    std::set<std::string> names;
    int items = 0;
    for (const kv6::TMenuRow& r : kv6::MainMenuRows()) {
        if (r.Kind == kv6::TMenuKind::Separator) continue;
        SCOPED_TRACE(r.Name);
        EXPECT_TRUE(names.insert(r.Name).second);
        if (r.Kind == kv6::TMenuKind::Item) {
            ++items;
            EXPECT_NE(r.Handler, nullptr);
            ASSERT_NE(f.Commands().Action(r.Name), nullptr);
            EXPECT_EQ(f.Commands().Action(r.Name), f.findChild<QAction*>(r.Name));
            EXPECT_EQ(kv6::FindMenuRow(r.Name), &r);
        } else {
            ASSERT_NE(f.Commands().Menu(r.Name), nullptr);
            EXPECT_EQ(f.Commands().Menu(r.Name)->title(), QString::fromUtf8(r.Caption));
        }
    }
    EXPECT_EQ(kv6::FindMenuRow("NoSuchCommand"), nullptr);
    EXPECT_FALSE(f.Commands().Run("NoSuchCommand"));
    int shown = 0;
    auto count = [&shown](auto&& self, QMenu* menu) -> void {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu())
                self(self, a->menu());
            else
                ++shown;
        }
    };
    for (QAction* top : f.menuBar()->actions()) count(count, top->menu());
    EXPECT_EQ(shown, items);
}

// The page rules of the table: the input menus belong to the plan, the zoom
// to every page but the text results.
TEST_F(MainFormTest, EnableRulesFollowThePage) {
    auto& f = Start();
    f.Pages().ShowTextPage();
    EXPECT_FALSE(kvtest::Of(f).InpMemb1()->menuAction()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).NewZel1()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).ZoomIn1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).Save1()->isEnabled());
    f.Pages().ShowPlanPage(0);
    EXPECT_TRUE(kvtest::Of(f).InpMemb1()->menuAction()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).NewZel1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ZoomIn1()->isEnabled());
}

// A page change that must write the changed current floor, on a full disk:
// run in a child whose file size limit is below a floor file.  The child
// reports each failed check on stderr and exits with their number.
TEST_F(MainFormTest, FullDiskDuringPageChangeKeepsThePlanAndItsFloor) {
    auto& f = Start();
    kvtest::BuildRegularBuilding({6000, 4000}, {5000}, {3500, 3500});
    f.Pages().ShowPlanPage(1);
    const QByteArray before = [] {
        QFile file(kv6::FloorFileName(0));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_GT(before.size(), 600);
    // An edit of floor 0 in memory only: the girder of X1-X2 on Y1 goes.
    ASSERT_GE(kv6::NodeInfo[0][0][kv6::kNodeBeamX], 0);
    kv6::NodeInfo[0][0][kv6::kNodeBeamX] = -1;
    kv6::nModGeom = 1;

    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int failures = 0;
        auto check = [&failures](bool ok, const char* what) {
            if (ok) return;
            ++failures;
            std::fprintf(stderr, "failed: %s\n", what);
        };
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit{512, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        kv::TBoxAnswerer boxes;
        // The page control is what a person clicks; its signal runs the change.
        kvtest::Of(f).PageControlView()->setCurrentIndex(1);
        check(boxes.Boxes().size() == 1, "one box");
        if (!boxes.Boxes().empty()) {
            check(boxes.Boxes()[0].kind == kv::TBoxKind::Error, "error box");
            check(boxes.LastText().startsWith(QStringLiteral("入出力エラー: ファイルに書き込めませんでした。")),
                  "Japanese I/O text");
            check(!HasLatinWord(boxes.LastText().section('\n', 0, 0)), "no English in the message");
        }
        check(kvtest::Of(f).ViewContents() == 0, "plan page kept");
        check(kvtest::Of(f).PageControlView()->currentIndex() == 0, "page control back on the plan");
        check(kv6::nModGeom == 1, "floor still marked changed");
        check(kv6::NodeInfo[0][0][kv6::kNodeBeamX] == -1, "the edit kept in memory");
        QFile file(kv6::FloorFileName(0));
        check(file.open(QIODevice::ReadOnly) && file.readAll() == before, "floor file unchanged");
        file.close();
        check(!QApplication::overrideCursor(), "normal cursor");

        // The program goes on: with room on the disk the same change works.
        setrlimit(RLIMIT_FSIZE, &old);
        boxes.Clear();
        kvtest::Of(f).PageControlView()->setCurrentIndex(1);
        check(kvtest::Of(f).ViewContents() == 1, "frame page after the disk has room");
        check(kv6::nModGeom == 0, "floor written");
        check(file.open(QIODevice::ReadOnly) && file.readAll() != before, "floor file holds the edit");
        kvtest::Of(f).PageControlView()->setCurrentIndex(0);
        check(kvtest::Of(f).ViewContents() == 0, "back to the plan");
        check(kv6::NodeInfo[0][0][kv6::kNodeBeamX] == -1, "the edit read back");
        std::fflush(nullptr);
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed in the child (see stderr)";
}

} // namespace
