// The main window as the command units see it.
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "model/TableItems.h"

#include <QDialog>
#include <algorithm>

namespace kv6 {

namespace {

class TMainFormHost final : public TCommandHost {
public:
    explicit TMainFormHost(TMainForm& form) : FForm(form) {}
    QWidget* HostWindow() override { return &FForm; }
    int ViewPage() const override { return FForm.ViewContents; }
    void RefreshPlan() override {
        if (FForm.ViewContents != 0) return;
        FForm.TheClear();
        FForm.UpdateScale();
        FForm.ReDraw();
    }
    void RedrawPlan() override {
        if (FForm.ViewContents != 0) return;
        FForm.TheClear();
        FForm.ReDraw();
    }
    void RefreshStatus() override {
        FForm.SetStat();
        FForm.UpdateStatusBar();
    }
    void AddMessage(const QString& text, int icon) override { FForm.ShowMessage(text, icon); }
    void ClearMessages() override { FForm.ClearMessage(); }
    void WaitCursor(bool wait) override { FForm.ChangeCursor(!wait); }
    TIOResult SaveCurrentFloor() override { return FForm.SaveKai(-1); }
    int ExecDialog(QDialog& dialog) override {
        return FForm.ExecFloorDialog ? FForm.ExecFloorDialog(dialog) : dialog.exec();
    }
    bool RunCommand(const char* name) override { return FForm.RunCommand(name); }
    void DrawPlan(bool clear) override {
        if (clear) FForm.TheClear();
        FForm.ReDraw();
    }
    void SetNodeSubMode(int mode) override {
        FForm.NodeView = mode;
        FForm.UpdateStatusBar();
        FForm.SelectEnd(false, 0);
        FForm.TheClear();
        FForm.ReDraw();
    }
    void SetResultView(int view, bool status) override {
        FForm.RsltView = view;
        FForm.TheClear();
        FForm.ReDraw();
        if (status) FForm.UpdateStatusBar();
    }
    void SetMatView(int view) override {
        FForm.MatView = view;
        FForm.ReDraw();
    }
    bool DisplayItem(int item) const override {
        return item >= 0 && item < static_cast<int>(FForm.bViewContents.size()) && FForm.bViewContents[item];
    }
    void SetDisplayItem(int item, bool on) override {
        if (item >= 0 && item < static_cast<int>(FForm.bViewContents.size())) FForm.bViewContents[item] = on;
    }
    void SetPlaceColumnMark(int entry) override { FForm.nPlaceColMark = entry; }
    void SetPlaceBeamMark(int entry) override { FForm.nPlaceBeamMark = entry; }
    QColor NodeMarkColor() const override { return FForm.MarkColor; }
    bool ToggleNodeState(int x, int y) override { return FForm.ModifyNodeCondition(x, y); }
    bool PlaceColumn(int x, int y, int mark) override { return FForm.MakeColumn(x, y, true, mark); }
    bool PlaceBeam(int xy, int frame, int from, int to, int mark) override {
        return FForm.MakeBeam(xy, frame, from, to, true, mark);
    }
    QString DocumentName() const override { return FForm.CurName; }
    void ShowPlanFirst() override { ShowPlanBeforeSave(FForm); }
    bool WriteOldVersion(const QString& path, int nVer) override {
        return WriteOldVersionDocument(FForm, path, nVer);
    }

private:
    TMainForm& FForm;
};

} // namespace

TCommandHost* WindowHost() {
    return MainForm ? &MainForm->Host() : nullptr;
}

std::unique_ptr<TCommandHost> MakeCommandHost(TMainForm& form) {
    return std::make_unique<TMainFormHost>(form);
}

} // namespace kv6
