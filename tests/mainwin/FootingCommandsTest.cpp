// The footing, pile and column-base list commands: the current floor is
// written first, the dialog is filled, and a change closed with "閉じる"
// raises the document's counters.
#include "dialogs/InpBase.h"
#include "dialogs/InpFootA.h"
#include "dialogs/InpFootB.h"
#include "mainwin/Commands.h"
#include "support/NullCommandHost.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// Stands in for the main window: it counts the floor saves, answers them with SaveResult and
// passes the dialog to Run, so that a test can inspect it and choose its modal result. The other
// members do nothing or return an empty value.
class TListHost final : public kvtest::TNullWindowHost {
public:
    QWidget* HostWindow() override { return &Window; }
    int ViewPage() const override { return 0; }
    void RefreshPlan() override {}
    void RedrawPlan() override {}
    void RefreshStatus() override {}
    void AddMessage(const QString&, int) override {}
    void ClearMessages() override {}
    void WaitCursor(bool) override {}
    TIOResult SaveCurrentFloor() override {
        ++Saves;
        return SaveResult;
    }
    // With no Run set the answer is 0, which the commands treat as a dialog that was not accepted.
    int ExecDialog(QDialog& dialog) override { return Run ? Run(dialog) : 0; }
    bool RunCommand(const char*) override { return false; }
    void DrawPlan(bool) override {}
    void SetNodeSubMode(int) override {}
    void SetResultView(int, bool) override {}
    void SetMatView(int) override {}
    bool DisplayItem(int) const override { return false; }
    void SetDisplayItem(int, bool) override {}
    void SetPlaceColumnMark(int) override {}
    void SetPlaceBeamMark(int) override {}
    QColor NodeMarkColor() const override { return {}; }
    bool ToggleNodeState(int, int) override { return false; }
    bool PlaceColumn(int, int, int) override { return false; }
    bool PlaceBeam(int, int, int, int, int) override { return false; }
    QString DocumentName() const override { return {}; }
    void ShowPlanFirst() override {}
    bool WriteOldVersion(const QString&, int) override { return false; }

    QWidget Window;
    int Saves = 0;
    TIOResult SaveResult;
    std::function<int(QDialog&)> Run;
};

class FootingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { kvtest::FreshModel(); }
    // Host stands before Commands because members are built in this order and Commands takes the
    // host when it is constructed.
    TListHost Host;
    TInputCommands Commands{Host};
    kv::TBoxAnswerer Boxes;
};

TEST_F(FootingCommandsTest, FootingListsRaiseTheChangeCounterOnAChange) {
    // The counter goes up only when the dialog both returns 1 and leaves ModifiedFlag set. The
    // case {1, 0, 0} is accepted without a change, {0, 2, 0} is changed but not accepted, and
    // neither raises anything.
    struct Case {
        int result;
        int modified;
        int raised;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 2, 0}};
    for (bool piles : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << piles << c.result << c.modified);
            // Starting from 5 tells a raise from an assignment: a counted change gives 5 + 1 = 6,
            // the other cases leave 5.
            nModify = 5;
            nModEx = 0;
            nCurKai = 1;
            QString title;
            int curKai = -1;
            Host.Saves = 0;
            Host.Run = [&](QDialog& d) {
                // A cast to a reference throws std::bad_cast for a dialog of another type, so the
                // wrong dialog fails the test.
                auto& list = dynamic_cast<TFootListDlg&>(d);
                title = d.windowTitle();
                curKai = list.Form.CurKai;
                list.ModifiedFlag = c.modified;
                return c.result;
            };
            if (piles)
                Commands.DefFootB1Click();
            else
                Commands.DefFootA1Click();
            EXPECT_EQ(title, piles ? "杭基礎リスト" : "独立基礎リスト");
            EXPECT_EQ(Host.Saves, 1);
            EXPECT_EQ(curKai, 1);
            EXPECT_EQ(nModify, 5 + c.raised);
            // The footing and pile lists leave nModEx alone; the column-base list below raises it
            // together with nModify.
            EXPECT_EQ(nModEx, 0);
        }
    }
}

TEST_F(FootingCommandsTest, ColumnBaseListIsFilledAndRaisesTwoCounters) {
    nBaseList = 2;
    // The entries start at index 1, so nBaseList = 2 has to give two rows.
    BaseList[1].Comment = "B1";
    BaseList[2].Comment = "B2";
    struct Case {
        int result;
        int modified;
        int raised;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << c.modified);
        nModify = 0;
        // The two counters start apart, so an accepted change must give nModify 1 and nModEx 4.
        nModEx = 3;
        int rows = -1;
        Host.Run = [&](QDialog& d) {
            auto& base = dynamic_cast<TInpBaseDlg&>(d);
            rows = base.ListView1->topLevelItemCount();
            base.ModifiedFlag = c.modified;
            return c.result;
        };
        Commands.DefBase1Click();
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(nModify, c.raised);
        EXPECT_EQ(nModEx, 3 + c.raised);
    }
}

TEST_F(FootingCommandsTest, NoDialogWhenTheCurrentFloorCannotBeWritten) {
    Host.SaveResult =
        TIOResult::Failure(kv::ioWriteError, QStringLiteral("floor"), QStringLiteral("disk full"));
    int shown = 0;
    Host.Run = [&](QDialog&) { return ++shown; };
    Commands.DefFootA1Click();
    Commands.DefFootB1Click();
    Commands.DefBase1Click();
    EXPECT_EQ(shown, 0);
    // Each command attempts the save before its dialog, so three commands make three attempts
    // although every one fails.
    EXPECT_EQ(Host.Saves, 3);
}

} // namespace
