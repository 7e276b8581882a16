// The main window as the command units see it.
#include "mainwin/Commands.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/MainForm.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/RunCalc.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "model/Globals.h"
#include "model/TableItems.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>

namespace kv6 {

// Adapts the main window to TCommandHost, so that command units and mode panels can drive it
// without knowing the form. Calls are forwarded to the form's parts (pages, modes, drawing,
// editing, documents), with a few checks on page, index or pointer added on the way. The adapter
// holds only a reference to the form, so what it reads or changes lives there. MakeCommandHost
// builds one for a given form; WindowHost hands out the one belonging to the global MainForm.
class TMainFormHost final : public TCommandHost {
public:
    explicit TMainFormHost(TMainForm& form) : FForm(form) {}
    QWidget* HostWindow() override { return &FForm; }
    int ViewPage() const override { return FForm.Pages().ViewContents(); }
    // Does nothing unless the plan page (0) is shown. The scale is updated before the drawing,
    // which would otherwise use the old layout.
    void RefreshPlan() override {
        if (FForm.Pages().ViewContents() != 0) return;
        FForm.Modes().TheClear();
        FForm.Drawing().UpdateScale();
        FForm.Drawing().ReDraw();
    }
    void RedrawPlan() override {
        if (FForm.Pages().ViewContents() != 0) return;
        FForm.Modes().TheClear();
        FForm.Drawing().ReDraw();
    }
    // Runs both halves that UpdateCommands and UpdateStatusBar offer singly.
    void RefreshStatus() override {
        FForm.Modes().SetStat();
        FForm.Modes().UpdateStatusBar();
    }
    void SetStatusText(const QString& text) override {
        if (FForm.Widgets().StatusPanel1) FForm.Widgets().StatusPanel1->setText(text);
    }
    void AddMessage(const QString& text, int icon) override { FForm.Messages().Add(text, icon); }
    void ClearMessages() override { FForm.ClearMessage(); }
    // ChangeCursor takes the opposite sense: wait = true passes false.
    void WaitCursor(bool wait) override { FForm.ChangeCursor(!wait); }
    TIOResult SaveCurrentFloor() override { return FForm.SaveKai(-1); }
    // A runner set in the form's state takes the place of exec(), and its return value then counts
    // as the modal result.
    int ExecDialog(QDialog& dialog) override {
        return FForm.State().ExecFloorDialog ? FForm.State().ExecFloorDialog(dialog) : dialog.exec();
    }
    bool RunCommand(const char* name) override { return FForm.Commands().Run(name); }
    // Unlike RedrawPlan, this draws whichever page is shown: the two frame pages paint themselves,
    // and any other page falls to the plan drawing. The clearing comes before that choice, so it
    // happens on the frame pages too.
    void DrawPlan(bool clear) override {
        if (clear) FForm.Modes().TheClear();
        if (FForm.Pages().ViewContents() == kPageFrame)
            FForm.Pages().TheViewFramePaint();
        else if (FForm.Pages().ViewContents() == kPageFrameEx)
            FForm.Pages().TheViewExPaint();
        else
            FForm.Drawing().ReDraw();
    }
    void SetNodeSubMode(int mode) override { FForm.Modes().SelectNodeView(mode); }
    void SetResultView(int view, bool status) override { FForm.Modes().SelectResultView(view, status); }
    void SetMatView(int view) override { FForm.Modes().SelectMatView(view); }
    // An index outside the list reads as off: with 10 items, -1 and 10 both give false.
    bool DisplayItem(int item) const override {
        return item >= 0 && item < static_cast<int>(FForm.Plan().bViewContents.size()) &&
               FForm.Plan().bViewContents[item];
    }
    // An index outside the list is ignored; the list does not grow to take it.
    void SetDisplayItem(int item, bool on) override {
        if (item >= 0 && item < static_cast<int>(FForm.Plan().bViewContents.size()))
            FForm.Plan().bViewContents[item] = on;
    }
    void SetPlaceColumnMark(int entry) override { FForm.Editing().SetPlaceColMark(entry); }
    void SetPlaceBeamMark(int entry) override { FForm.Editing().SetPlaceBeamMark(entry); }
    QColor NodeMarkColor() const override { return FForm.State().MarkColor; }
    bool ToggleNodeState(int x, int y) override { return FForm.Editing().ModifyNodeCondition(x, y); }
    bool PlaceColumn(int x, int y, int mark) override { return FForm.Editing().MakeColumn(x, y, true, mark); }
    bool PlaceBeam(int xy, int frame, int from, int to, int mark) override {
        return FForm.Editing().MakeBeam(xy, frame, from, to, true, mark);
    }
    QString DocumentName() const override { return FForm.Documents().CurName; }
    void ShowPlanFirst() override { FForm.DocumentSide().ShowPlanFirst(); }
    bool WriteOldVersion(const QString& path, int nVer) override {
        return FForm.DocumentSide().WriteOldVersion(path, nVer);
    }

    void UpdateCommands() override { FForm.Modes().SetStat(); }
    void UpdateStatusBar() override { FForm.Modes().UpdateStatusBar(); }
    bool AskSaveQuestion() override { return FForm.Documents().AskSaveQuestion(); }
    QString DocumentPath() const override { return FForm.Documents().CurPath; }
    void SetPlanDrawing(bool on) override { FForm.Plan().bReDraw = on; }
    void SaveSettings() override { FForm.SaveSettings(); }
    void CloseWindow() override { FForm.CloseAnswered(); }
    QString HelpFile() const override { return FForm.State().HelpFileName; }

    kv::TFloors* Floors() override { return &FForm.Floors(); }
    kv::TAxes* Axes() override { return &FForm.Axes(); }

    // A hidden tool window is skipped without loss, since ToggleToolWindow fills its lists again
    // before showing it.
    void RefreshToolWindow() override {
        if (FForm.DockSite().ToolShown() && ToolDlg) ToolDlg->UpdateAll();
    }

    // An index outside 0 to 2 shows nothing.
    void ShowToolBar(int bar) override {
        QToolBar* bars[] = {FForm.Widgets().PanelBar, FForm.Widgets().PanelTool, FForm.Widgets().PanelMode};
        if (bar >= 0 && bar < 3) bars[bar]->show();
    }
    TPlanViewOptions PlanViewOptions() const override {
        const TPlanDrawing& d = FForm.Drawing();
        // The values are matched by position, so their order must follow the fields of
        // TPlanViewOptions.
        return {d.FontID, d.AxisLine, d.ViewMarginX, FForm.State().ColorID, FForm.State().CustomColor};
    }
    // The options are stored first, because the calls after it take no arguments and work from
    // what the form holds. Nothing is drawn here: ViewOpt1Click calls DrawPlan(true) afterwards.
    void SetPlanViewOptions(const TPlanViewOptions& options) override {
        FForm.TakeViewOptions(options);
        FForm.ApplyColors();
        FForm.ApplyViewFont();
        FForm.Drawing().UpdateScale();
    }

    void RunCalculation(int reStart, int stage) override { RunCalc(FForm, reStart, stage); }
    void UpdateCalcLevelBox() override { FForm.UpdateCboCalcOpt(); }

private:
    // Not owned: the form must outlive this host.
    TMainForm& FForm;
};

// Looks MainForm up on each call, so a caller should ask again, and test for null, rather than
// keep the pointer.
TCommandHost* WindowHost() {
    return MainForm ? &MainForm->Host() : nullptr;
}

// The caller owns the returned host, but not the form behind it.
std::unique_ptr<TCommandHost> MakeCommandHost(TMainForm& form) {
    return std::make_unique<TMainFormHost>(form);
}

} // namespace kv6
