// The ways out of the main window (close query, exit command, close), the
// About box, the help command and the help page of a check message.
#include "dialogs/About.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/MainForm.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Version.h"
#include "platform/WorkFolder.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <QUrl>

namespace kv6 {

namespace {
const QString kNoTopic = QStringLiteral("このメッセージに関連付けられたトピックはありません");
} // namespace

bool TMainForm::FormCloseQuery() {
    // No closing while a document is written or the calculation runs: the
    // run works on the model the close would clear.
    if (bWriting || bCalcRunning) return false;
    // The exit command has asked already: one answer is enough.
    if (fSaveAnswered) return true;
    // Yes with a save that did not happen keeps the window open.
    if (!Documents().AskSaveQuestion()) return false;
    SaveSettings();
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (fClosed) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainForm::CloseAnswered() {
    fSaveAnswered = true;
    close();
    fSaveAnswered = false; // a close that was refused asks again next time
}

void TMainForm::FormClose() {
    if (fClosed) return;
    fClosed = true;
    WorkBeam.clear();
    WorkBeam.shrink_to_fit();
    WorkCol.clear();
    WorkCol.shrink_to_fit();
    BeamInfo.clear();
    BeamInfo.shrink_to_fit();
    ColumnInfo.clear();
    ColumnInfo.shrink_to_fit();
    BeamName.clear();
    ColumnName.clear();
    SubBeamName.clear();
    SlabName.clear();
    WallName.clear();
    PageIndexList.clear();
    // Every file of this run's base name goes; the name itself is given back.
    if (fWorkBase.IsClaimed()) kv::ClearWorkFolder(fWorkBase.Folder(), fWorkBase.Base());
    fWorkBase.Release();
    WindBeam.clear();
    WindCol.clear();
    WorkBeamEx.clear();
    WorkColEx.clear();
}

void TMainForm::ShowMessageTopic() {
    if (LvMessage->topLevelItemCount() == 0) return;
    QTreeWidgetItem* item = LvMessage->currentItem();
    if (!item) return;
    auto imageIndex = [](const QTreeWidgetItem* it) { return it->data(0, Qt::UserRole).toInt(); };
    const int s = LvMessage->indexOfTopLevelItem(item);
    const int image = imageIndex(item);
    if (image < 2 || image == 5) {
        kv::ShowWarning(kNoTopic);
        return;
    }
    // The check messages follow the progress lines; the first one is entry 1.
    int f = 0;
    while (f < LvMessage->topLevelItemCount() && imageIndex(LvMessage->topLevelItem(f)) <= 1) ++f;
    const int entry = s - f + 1;
    const int topic = entry >= 1 && entry < kMsgListCount ? CheckMessageGroup(MsgList[entry].Code) : 0;
    if (topic == 0) {
        kv::ShowWarning(kNoTopic);
        return;
    }
    // The help pages lie in the installation's help folder unless the
    // setting names another address prefix.
    const QString base =
        kv::ReadRegString(QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup"),
                          QStringLiteral("HelpBase"), QUrl::fromLocalFile(strExeDir + "help/").toString());
    QDesktopServices::openUrl(QUrl(base + QString::number(topic) + ".html"));
}

} // namespace kv6
