// The section-calculation settings command and the change counters it moves.
#include "MainFormFixture.h"
#include "dialogs/DefMat.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>

using kvtest::MainFormTest;

// Runs the MatData1 command once per table row, with the dialog's exec replaced by a hook that
// edits the controls and then confirms or cancels. Each row compares the global change counters
// with their values from just before the command. A plain edit moves nModify and nModMat, bracing
// moves nModCalc too, and bar changes count even when the dialog is cancelled.
TEST_F(MainFormTest, MatDataRaisesTheCountersOfWhatChanged) {
    auto& f = Start();
    kv::TBoxAnswerer boxes;
    struct Case {
        const char* name;
        bool changeCover;  // a setting edited and confirmed
        bool bracing;      // lateral bracing from the sub-beams switched on
        int hiBar;         // confirmed changes of the high-strength bars
        int result;        // closing button: 1 OK, 0 cancel
        int counted, calc; // nModify/nModMat and nModCalc raised
    };
    const Case cases[] = {
        {"unchanged OK", false, false, 0, 1, 0, 0},     {"cover", true, false, 0, 1, 1, 0},
        {"bracing", false, true, 0, 1, 1, 1},           {"cancelled edits", true, true, 0, 0, 0, 0},
        {"bars then cancel", false, false, 2, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bracing starts off in every row, so checking the box is a real change whatever an
        // earlier row confirmed.
        kv6::MatOpt[kv6::kMatBracingBySubBeam] = 0;
        int seen = 0;
        kvtest::Of(f).ExecFloorDialog() = [&](QWidget& w) {
            auto* dlg = dynamic_cast<kv6::TDefMatDlg*>(&w);
            if (!dlg) return 0;
            ++seen;
            // Derived from the current setting so that the text differs from it: a stored 400
            // gives 45 where 40 stood.
            if (c.changeCover) dlg->EditBar1->setText(QString::number(kv6::MatOpt[kv6::kMatCover] / 10 + 5));
            if (c.bracing) dlg->CheckFor(kv6::kMatBracingBySubBeam)->setChecked(true);
            dlg->ModifiedHiBar = c.hiBar;
            if (c.result == 1) {
                dlg->BtnOkClick();
                return dlg->result();
            }
            return 0;
        };
        // The counters are globals that carry over between rows, so only differences are compared.
        // Two bar changes still raise them by one.
        const int32_t modify = kv6::nModify, mat = kv6::nModMat, calc = kv6::nModCalc;
        const auto before = kv6::MatOpt;
        ASSERT_TRUE(f.Commands().Run("MatData1"));
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(kv6::nModify, modify + c.counted);
        EXPECT_EQ(kv6::nModMat, mat + c.counted);
        EXPECT_EQ(kv6::nModCalc, calc + c.calc);
        if (c.result == 0) {
            EXPECT_EQ(kv6::MatOpt, before);
        }
    }
}
