// The view commands: zoom, the windows and tool bars of the view, the
// environment; and the help commands.
#include "dialogs/About.h"
#include "dialogs/OverView.h"
#include "mainwin/Commands.h"
#include "platform/MessageBox.h"
#include "platform/Version.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

namespace kv6 {

void TViewCommands::ZoomIn1Click() {
    Host.Zoom(1);
}
void TViewCommands::ZoomOut1Click() {
    Host.Zoom(-1);
}
void TViewCommands::Scale0Click(int index) {
    Host.SetZoomIndex(index);
}
void TViewCommands::ReDraw1Click() {
    Host.DrawPlan(true);
}

void TViewCommands::OverView1Click() {
    if (TOverViewDlg* view = OverViewDlg) {
        view->show();
        view->SetStat();
        view->SetData();
    }
    Host.UpdateCommands();
}

void TViewCommands::Docking1Click() {
    Host.DockModePanels();
}
void TViewCommands::ToolWin1Click() {
    Host.ToggleToolWindow();
}
void TViewCommands::ToolBarCtr1Click() {
    Host.ShowToolBar(0);
}
void TViewCommands::ToolBatCtr2Click() {
    Host.ShowToolBar(1);
}
void TViewCommands::ToolBarCtr3Click() {
    Host.ShowToolBar(2);
}

void TViewCommands::EnvSet1Click() {
    Host.EditEnvironment();
}

void THelpCommands::MenuHelp1Click() {
    const QString help = Host.HelpFile();
    if (QFileInfo::exists(help))
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
    else
        kv::ShowWarning(QStringLiteral("ヘルプファイルが見つかりません"));
}

void THelpCommands::About1Click() {
    if (!AboutDlg) return;
    QString version;
    kv::GetExeVersion(version);
    AboutDlg->LabelVersion->setText(version);
    AboutDlg->exec();
}

} // namespace kv6
