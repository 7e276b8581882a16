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

void TViewCommands::OverView1Click() {
    if (TOverViewDlg* view = OverViewDlg) {
        view->show();
        view->SetStat();
        view->SetData();
    }
    Host.UpdateCommands();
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
