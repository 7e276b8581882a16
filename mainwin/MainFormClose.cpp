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

bool TMainForm::FormCloseQuery() {
    // No closing while a document is written or the calculation runs: the
    // run works on the model the close would clear.
    if (fDocuments->Writing() || fState.bCalcRunning) return false;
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

} // namespace kv6
