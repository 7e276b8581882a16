// KVW2's document commands over the documents service (common/gui/Documents.h
// holds the steps both editions share) and what KVW2 does for them.
#include "walltype/mainwin/FormDocuments.h"

#include "common/Archive.h"
#include "platform/IOResult.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>

namespace kvw2 {

bool TFormDocuments::Modified() const {
    return nModify > 0;
}

void TFormDocuments::MarkSaved() {
    nModify = 0;
    nModGeom = 0;
}

bool TFormDocuments::SaveForQuestion() {
    return F.Save1Click();
}

// Unlike KV6, no folder set means no backup.
QString TFormDocuments::BackupFolder() const {
    return fDocs.BackupPath.isEmpty() ? QString() : WithSlash(fDocs.BackupPath);
}

void TFormDocuments::ShowPlanFirst() {
    if (F.ViewContents != 0 || F.PageControlView->currentIndex() != 0) F.ShowPlanPage(1);
}

void TFormDocuments::SetCaption() {
    F.SetCaption();
}

void TFormDocuments::UpdateStatusBar() {
    F.UpdateStatusBar();
}

void TFormDocuments::AfterOpenCommand() {
    nEchoLine = 0;
}

void TFormDocuments::NewDocument() {
    if (!fDocs.AskSaveQuestion()) return;
    F.ResetModel(0);
    // The level box and the message list follow the reset, as on open.
    F.ShowCalcLevel();
    F.ClearMessage();
    nCurKai = 0;
    F.CboTarget->setCurrentIndex(0);
    F.SelectEnd(true, 0);
    TMainForm& form = F;
    const kv::TIOResult saved = kv::TIOResult::Of([&form] { form.SaveKai(0); });
    F.SetStat();
    F.UpdateBeamMarkList(2);
    F.UpdateStatusBar();
    F.TheClear();
    F.UpdateScale();
    F.ReDraw();
    nModify = 0;
    // Floor file 0 still holds the old floor: the next save must write it.
    nModGeom = saved ? 0 : 1;
    // The tool window lists the empty floor, not the previous document's.
    if (F.ToolDlg && F.ToolDlg->isVisible()) F.ToolDlg->UpdateAll();
    if (!saved) kv::ShowIOError(saved, QStringLiteral("New1Click"));
}

// A refused file leaves the window as the reader left the model (a damaged
// one an untitled empty building).
bool TFormDocuments::ReadDocument(const QString& readPath, const QString& docPath) {
    const int oldView = F.ViewContents;
    F.ChangeCursor(false);
    const bool ok = F.ReadDataFile(readPath);
    if (ok) {
        F.AfterOpen(docPath);
        if (oldView != 0) F.ShowPlanPage(0);
        if (F.ToolDlg && F.ToolDlg->isVisible()) F.ToolDlg->UpdateAll();
    }
    F.ChangeCursor(true);
    F.UpdateStatusBar();
    return ok;
}

// KVW2 extracts a recent member into this run's private archive folder; a
// missing archive or a failed extraction both say the file was moved or
// deleted.
QString TFormDocuments::ExtractForOpen(const QString& archive, const QString& member) {
    const QString folder = QFileInfo(archive).isFile() ? kv::PrepareArchiveFolder(strWorkBase) : QString();
    const QString copy = folder.isEmpty() ? QString() : WithSlash(folder) + kv::MemberFileName(member);
    if (copy.isEmpty() || F.RunExtract(archive, member, copy) <= 0) {
        kv::ShowWarning(kv::kMsgMovedOrDeleted);
        return QString();
    }
    return copy;
}

QString TFormDocuments::OpenDialog(const QString&) {
    return QFileDialog::getOpenFileName(&F, QStringLiteral("開く"), QString(),
                                        QStringLiteral("Kelvane/W(*.kvw);;すべてのファイル(*.*)"));
}

QString TFormDocuments::SaveDialog(const QString& name) {
    QFileDialog dialog(&F, QStringLiteral("名前をつけて保存"));
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("kvw"));
    dialog.setNameFilter(QStringLiteral("Kelvane/W(*kvw)"));
    dialog.selectFile(name);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return QString();
}

bool TFormDocuments::WriteDocument(const QString& path) {
    return F.WriteDocument(path);
}

// The archiver adds by name only: KVW2 keeps no member's place.
bool TFormDocuments::WriteIntoArchive(const QString& archive, const QString& fileName, int) {
    return F.WriteIntoArchive(archive, fileName);
}

} // namespace kvw2
