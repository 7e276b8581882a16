// The slab bar list command and the per-floor panel's links into the menu.
#include "MainFormFixture.h"
#include "dialogs/AllSelCont.h"
#include "dialogs/InpSlabBar.h"
#include "mainwin/Forms.h"
#include "mainwin/MenuTable.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"

using kvtest::MainFormTest;

TEST_F(MainFormTest, DefSlabBarCountsAConfirmedDefaultSetWhateverTheButton) {
    auto& f = Start();
    kv::TBoxAnswerer boxes;
    // A copy taken before any edit; the check after the loop measures both changes against it.
    const std::array<int16_t, 8> before = kv6::SlabBarDefault();
    struct Case {
        bool changeDefault;
        int result;
        int counted;
    };
    // The second case returns 2 but has changed the default set, so nModify still rises by one;
    // the first returns 1 without a change and adds nothing.
    for (const Case c : {Case{false, 1, 0}, Case{true, 2, 1}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.result);
        int seen = 0;
        kvtest::Of(f).ExecFloorDialog() = [&](QWidget& w) {
            auto* dlg = dynamic_cast<kv6::TInpSlabBarDlg*>(&w);
            if (!dlg) return 0;
            ++seen;
            dlg->Form.EditEntry = [](kv6::TSlabBarSet& set, bool) {
                set.Pitch[0] += 10;
                return true;
            };
            if (c.changeDefault) dlg->Form.DefaultClick();
            return c.result;
        };
        const int32_t m0 = kv6::nModify;
        ASSERT_TRUE(f.Commands().Run("DefSlabBar1"));
        // The hook returns 0 quietly for another dialog type, so this shows that the expected one
        // opened exactly once.
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(kv6::nModify, m0 + c.counted);
    }
    // Two cases each add 10, including the one with result 2, so the pitch ends 20 higher.
    EXPECT_EQ(kv6::SlabPitch[1], before[4] + 20);
}

TEST_F(MainFormTest, AllSelContLinksNameMenuCommands) {
    StartWithForms();
    ASSERT_NE(kv6::AllSelContDlg, nullptr);
    ASSERT_TRUE(kv6::AllSelContDlg->RunCommand);
    for (const kv6::TAllSelLink& link : kv6::AllSelLinks()) {
        SCOPED_TRACE(link.Command);
        EXPECT_NE(kv6::FindMenuRow(link.Command), nullptr);
    }
    // The hook reaches the window's guarded dispatcher (a harmless command).
    EXPECT_TRUE(kv6::AllSelContDlg->RunCommand("SelEnd1"));
    // An unknown name gives false, so the true above depends on the command being found.
    EXPECT_FALSE(kv6::AllSelContDlg->RunCommand("NoSuchCommand"));
}
