// Saving the document for the previous releases (Ver.5.1, Ver.5.2).  The
// document stays attached to its own file: name, path and change counter are
// not touched, and a later save writes the current layout there.
#include "common/CommandGuard.h"
#include "mainwin/Commands.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kv6 {

namespace {

void SaveAsOldVersion(TCommandHost& host, int nVer) {
    // The writer walks every floor: the plan page comes first.
    host.ShowPlanFirst();
    const TIOResult saved = host.SaveCurrentFloor();
    ReportFailure("SaveKai", saved);
    if (!saved.Ok()) return;
    QFileDialog dialog(host.HostWindow(), nVer == 1 ? QStringLiteral("Ver.5.1のデータとして保存")
                                                    : QStringLiteral("Ver.5.2のデータとして保存"));
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("kve"));
    dialog.setNameFilter(QStringLiteral("Kelvane(*.kve)"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(host.DocumentName());
    if (host.ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString file = dialog.selectedFiles().constFirst();
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".kve");
    host.WaitCursor(true);
    // Progress in the status bar, and no closing while it writes; a failure
    // has been reported and leaves the target as it was.
    (void)host.WriteOldVersion(file, nVer);
    host.WaitCursor(false);
    host.RefreshStatus();
    // The writer leaves the last floor in the tables.
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    if (host.ViewPage() == 0) host.RefreshPlan();
}

} // namespace

void TDocumentCommands::Ver511Click() {
    SaveAsOldVersion(Host, 1);
}

void TDocumentCommands::Ver521Click() {
    SaveAsOldVersion(Host, 2);
}

} // namespace kv6
