// The command registry of the main windows: menus built from a table, items
// that run their command (or the one they stand for), the hold of a run, the
// enable rules and the buttons bound to commands.
#include "common/gui/Commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct TRow {
    int Level;
    kv::TMenuKind Kind;
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    const char* Command;
};

constexpr TRow kBar[] = {
    {1, kv::TMenuKind::Menu, "File1", "ファイル(&F)", "", ""},
    {2, kv::TMenuKind::Item, "Open1", "開く(&O)...", "Ctrl+O", ""},
    {2, kv::TMenuKind::Menu, "Old1", "旧版(&D)", "", ""},
    {3, kv::TMenuKind::Item, "Ver51", "Ver.5.1", "", ""},
    {2, kv::TMenuKind::Separator, "FileEnd", "", "", ""},
    {2, kv::TMenuKind::Item, "Exit1", "終了(&X)", "", ""},
    {1, kv::TMenuKind::Menu, "Help1", "ヘルプ(&H)", "", ""},
    {2, kv::TMenuKind::Item, "About1", "バージョン情報(&A)...", "", ""},
};
constexpr TRow kPopup[] = {
    {2, kv::TMenuKind::Item, "Open2", "開く", "", "Open1"},
};

TEST(CommandsTest, MenusFromTheTableRunTheirCommands) {
    QMenuBar bar;
    QObject context;
    kv::TCommands commands;
    std::vector<std::string> made;
    commands.BuildMenus(&bar, &context, std::span<const TRow>(kBar), [&](const TRow& r, QMenu* m, QAction* a) {
        made.push_back(r.Name);
        EXPECT_EQ(r.Kind == kv::TMenuKind::Menu, m != nullptr) << r.Name;
        EXPECT_EQ(r.Kind != kv::TMenuKind::Menu, a != nullptr) << r.Name;
    });
    EXPECT_EQ(made.size(), std::size(kBar));
    ASSERT_EQ(bar.actions().size(), 2);
    QMenu* file = commands.Menu("File1");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(bar.actions()[0]->menu(), file);
    EXPECT_EQ(file->title(), "ファイル(&F)");
    // Open1, the submenu, the separator, Exit1; the submenu holds Ver51.
    ASSERT_EQ(file->actions().size(), 4);
    EXPECT_EQ(file->actions()[1]->menu(), commands.Menu("Old1"));
    EXPECT_EQ(commands.Menu("Old1")->actions().value(0), commands.Action("Ver51"));
    EXPECT_TRUE(file->actions()[2]->isSeparator());
    EXPECT_EQ(file->actions()[2]->objectName(), "FileEnd");
    EXPECT_EQ(commands.Action("Open1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(commands.Menu("Help1")->actions().value(0), commands.Action("About1"));

    QMenu popup;
    commands.BuildMenus(&popup, &context, std::span<const TRow>(kPopup), [](const TRow&, QMenu*, QAction*) {});
    EXPECT_EQ(popup.actions().value(0), commands.Action("Open2"));

    int opened = 0;
    bool held = false;
    commands.Set("Open1", [&] { ++opened; });
    commands.SetHold([&] { return held; });
    commands.Action("Open1")->trigger();
    // The pop-up item runs the command it stands for.
    commands.Action("Open2")->trigger();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(commands.Run("Open1"));
    EXPECT_EQ(opened, 3);
    // A run holds every command, also from the menu; none runs an unknown name.
    held = true;
    EXPECT_FALSE(commands.Run("Open1"));
    commands.Action("Open1")->trigger();
    EXPECT_EQ(opened, 3);
    held = false;
    EXPECT_FALSE(commands.Run("NoSuchCommand"));
    EXPECT_FALSE(commands.Has("Exit1"));
}

TEST(CommandsTest, EnableRulesFollowTheCommands) {
    QMenuBar bar;
    QObject context;
    kv::TCommands commands;
    commands.BuildMenus(&bar, &context, std::span<const TRow>(kBar), [](const TRow&, QMenu*, QAction*) {});
    bool plan = false;
    commands.Set("Open1", [] {});
    commands.Set("Exit1", [] {}, [&] { return plan; });
    commands.SetMenuRule("Old1", [&] { return plan; });
    // The window's own code disabled these: the rules leave items and menus
    // without a rule as they are.
    commands.Action("Open1")->setEnabled(false);
    commands.Menu("Help1")->menuAction()->setEnabled(false);
    commands.ApplyEnableRules();
    EXPECT_FALSE(commands.Action("Exit1")->isEnabled());
    EXPECT_FALSE(commands.Menu("Old1")->menuAction()->isEnabled());
    EXPECT_FALSE(commands.Action("Open1")->isEnabled());
    EXPECT_FALSE(commands.Menu("Help1")->menuAction()->isEnabled());
    EXPECT_TRUE(commands.Action("About1")->isEnabled());
    plan = true;
    EXPECT_TRUE(commands.Enabled("Exit1"));
    commands.ApplyEnableRules();
    EXPECT_TRUE(commands.Action("Exit1")->isEnabled());
    EXPECT_TRUE(commands.Menu("Old1")->menuAction()->isEnabled());
    EXPECT_FALSE(commands.Action("Open1")->isEnabled());
}

TEST(CommandsTest, ButtonsRunTheCommandTheyAreBoundTo) {
    kv::TCommands commands;
    QToolButton open, step, none;
    int opened = 0, stepped = 0;
    bool held = false;
    commands.Set("Open1", [&] { ++opened; });
    commands.Set("Step", [&] { ++stepped; });
    commands.SetHold([&] { return held; });
    commands.RunWhileHeld("Step");
    commands.Bind(&open, "Open1");
    commands.Bind(&step, "Step", "SBStep");
    // A button whose command is not registered is disabled and runs nothing.
    commands.Bind(&none, "NoSuchCommand");
    EXPECT_TRUE(open.isEnabled());
    EXPECT_FALSE(none.isEnabled());
    EXPECT_TRUE(commands.HasBound(&open));
    EXPECT_FALSE(commands.HasBound(&none));
    open.click();
    step.click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stepped, 1);
    // A command registered again: the button runs the new handler.
    commands.Set("Open1", [&] { opened += 10; });
    open.click();
    EXPECT_EQ(opened, 11);
    // While held only the command marked to run while held runs.
    held = true;
    open.click();
    step.click();
    EXPECT_EQ(opened, 11);
    EXPECT_EQ(stepped, 2);
}

} // namespace
