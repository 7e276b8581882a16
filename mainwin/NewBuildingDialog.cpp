/*
 * Runs the span wizard modally and copies its results into the caller's input, and registers that
 * run with the form's document side.
 */
#include "mainwin/NewBuildingDialog.h"

#include "dialogs/InpSpan.h"
#include "mainwin/MainForm.h"

#include <QLineEdit>
#include <memory>

namespace kv6 {

bool RunNewBuildingDialog(QWidget* owner, TNewBuildingInput& input) {
    auto dlg = std::make_unique<TInpSpanDlg>(owner);
    dlg->InitialData();
    // 1 is QDialog::Accepted; on another result input stays untouched.
    if (dlg->exec() != 1) return false;
    input.m_Jiku = dlg->m_Jiku;
    input.m_Span = dlg->m_Span;
    input.m_SpanNum = dlg->m_SpanNum;
    input.EditKaiName = dlg->EditKaiName->text().trimmed();
    input.Kaidaka = dlg->Kaidaka;
    input.nImport = dlg->nImport;
    input.EditImpFile1 = dlg->EditImpFile1->text().trimmed();
    return true;
}

void InstallNewBuildingDialog(TMainForm& form) {
    // The callback holds form by reference, so form must outlive it.
    form.DocumentSide().UseNewBuildingDialog(
        [&form](TNewBuildingInput& input) { return RunNewBuildingDialog(&form, input); });
}

} // namespace kv6
