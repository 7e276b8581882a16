// The main window as the command units see it.
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"

#include <QDialog>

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

private:
    TMainForm& FForm;
};

} // namespace

std::unique_ptr<TCommandHost> MakeCommandHost(TMainForm& form) {
    return std::make_unique<TMainFormHost>(form);
}

} // namespace kv6
