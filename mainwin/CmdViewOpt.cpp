// The display options of the plan.
#include "dialogs/SetViewOpt.h"
#include "mainwin/Commands.h"


namespace kv6 {

void TViewCommands::ViewOpt1Click() {
    if (!SetViewOptDlg) return;
    TPlanViewOptions f = Host.PlanViewOptions();
    if (!kv::EditViewOptions(*SetViewOptDlg, f, [this](QDialog& d) { return Host.ExecDialog(d); })) return;
    Host.SetPlanViewOptions(f);
    Host.DrawPlan(true);
    Host.UpdateCommands();
}

} // namespace kv6
