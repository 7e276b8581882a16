// KV6's document commands over the documents service: new, open, the
// recent files, save and save under a new name (common/gui/Documents.h
// holds the steps both editions share), and what KV6 does for them.
#include "mainwin/FormDocuments.h"

#include "common/CommandGuard.h"
#include "mainwin/Archive.h"
#include "mainwin/MainForm.h"
#include "mainwin/ToolDlg.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>

namespace kv6 {

namespace {

const QString kOpenFailed = QStringLiteral("次のファイルを読み込めませんでした。新しいデータになります: %1");

// Folder part of a path written with either separator.
QString FolderPart(const QString& path) {
    const int sep = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return sep >= 0 ? path.left(sep) : QString();
}

// The reader and the writer report their progress to the status bar.
class TStatusProgress final : public TDataFileProgress {
public:
    TStatusProgress(QLabel* percent, QLabel* text) : FPercent(percent), FText(text) {
        FPrevious = DataFileProgress();
        SetDataFileProgress(this);
    }
    ~TStatusProgress() override {
        SetDataFileProgress(FPrevious);
        if (FPercent) FPercent->clear();
        if (FText) FText->clear();
    }
    TStatusProgress(const TStatusProgress&) = delete;
    TStatusProgress& operator=(const TStatusProgress&) = delete;
    void ShowProgress(int percent) override {
        if (FPercent) FPercent->setText(percent < 0 ? QString() : QStringLiteral("%1%").arg(percent));
    }
    void ShowStatus(const QString& text) override {
        if (FText) FText->setText(text);
    }

private:
    QLabel* FPercent;
    QLabel* FText;
    TDataFileProgress* FPrevious = nullptr;
};

} // namespace

bool TFormDocuments::Modified() const {
    return nModify > 0;
}

void TFormDocuments::MarkSaved() {
    nModify = 0;
    nModGeom = 0;
}

QString TFormDocuments::BackupFolder() const {
    QString folder = fDocs.BackupPath.isEmpty() ? strProgDir + "BAK/" : fDocs.BackupPath;
    if (!folder.endsWith('/')) folder += '/';
    return folder;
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
    ResetModel(kResetAll);
    nCurKai = 0;
    F.CboTarget->setCurrentIndex(0);
    F.SelectEnd(false, 0);
    const TIOResult saved = F.SaveKai(0);
    F.ClearMessage();
    if (F.PageControlView->currentIndex() != 0) F.ShowPlanPage(0);
    F.SetStat();
    F.RefreshModeMarks(2);
    F.UpdateStatusBar();
    F.TheClear();
    F.UpdateScale();
    F.ReDraw();
    nModify = 0;
    // Floor file 0 still holds the old floor: the next save must write it.
    nModGeom = saved ? 0 : 1;
    // The tool window lists the members of the building shown.
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    ReportFailure("New1Click", saved);
}

// A refused file leaves a new untitled document: the reader has reset the
// model, and the window must no longer name the previous document, or a
// following save would overwrite it with the empty building.
bool TFormDocuments::ReadDocument(const QString& readPath, const QString& docPath) {
    const int oldView = F.ViewContents;
    F.ChangeCursor(false);
    bool ok = false;
    {
        TStatusProgress progress(F.StatusPanel0, F.StatusPanel1);
        ok = ReadDataFile(readPath);
    }
    if (ok) {
        F.AfterOpen(docPath);
        if (oldView != 0) F.ShowPlanPage(0);
    } else {
        F.AfterOpen(QString());
        fDocs.SetUntitled();
        F.ShowPlanPage(0);
        F.ShowMessage(kOpenFailed.arg(QDir::toNativeSeparators(docPath)), 5);
        F.TheClear();
        F.ReDraw();
    }
    F.ChangeCursor(true);
    F.UpdateStatusBar();
    return ok;
}

bool TFormDocuments::OpenFile(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    const bool ok = ReadDocument(path, path);
    if (ok) fDocs.AddRecentFile(fDocs.CurPath);
    return ok;
}

QString TFormDocuments::OpenDialog(const QString& currentPath) {
    QFileDialog dialog(&F);
    dialog.setObjectName("OpenDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("kve"));
    dialog.setNameFilters({QStringLiteral("Kelvane(*.kve)"), QStringLiteral("すべてのファイル(*.*)")});
    QString archive, member;
    if (!currentPath.isEmpty() && !SplitArchivePath(currentPath, archive, member))
        dialog.setDirectory(FolderPart(currentPath));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return QString();
}

QString TFormDocuments::SaveDialog(const QString& name) {
    QFileDialog dialog(&F, QStringLiteral("名前をつけて保存"));
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("kve"));
    dialog.setNameFilter(QStringLiteral("Kelvane(*.kve)"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(name);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return QString();
}

// KV6 extracts a recent member into the window's private folder through the
// installed archiver call; a missing archive is passed over without a
// message (KVW2 says the file was moved or deleted).
QString TFormDocuments::ExtractForOpen(const QString& archive, const QString& member) {
    if (!QFileInfo(archive).isFile()) return QString();
    const QString copy = strTempFolder + MemberFileName(member);
    const int result = ExtractFromArchive ? ExtractFromArchive(archive, member, copy) : 0;
    if (result <= 0) {
        kv::ShowWarning(kv::kMsgMovedOrDeleted);
        return QString();
    }
    return copy;
}

bool TFormDocuments::WriteWith(const QString& path, void (*writer)(const QString&), const char* what) {
    F.bWriting = true;
    bool ok = true;
    try {
        TStatusProgress progress(F.StatusPanel0, F.StatusPanel1);
        writer(path);
    } catch (const kv::EInOutError& e) {
        ok = false;
        ReportFailure(what, TIOResult::From(e));
    }
    F.bWriting = false;
    return ok;
}

bool TFormDocuments::WriteOldVersion(const QString& path, int nVer) {
    if (nVer == 1) return WriteWith(path, [](const QString& p) { WriteDataFileV51(p); }, "WriteDataFileV51");
    return WriteWith(path, [](const QString& p) { WriteDataFileV52(p); }, "WriteDataFileV52");
}

void TFormDocuments::ShowPlanFirst() {
    if (F.PageControlView->currentIndex() == 0) return;
    {
        const QSignalBlocker block(F.PageControlView);
        F.PageControlView->setCurrentIndex(0);
    }
    F.ShowPlanPage(1);
}

void TFormDocuments::ReloadAfterSave() {
    if (F.ViewContents != 0) return;
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    F.TheClear();
    F.ReDraw();
}

bool TFormDocuments::SaveCurrentFloor() {
    const TIOResult saved = F.SaveKai(-1);
    ReportFailure("SaveKai", saved);
    return saved.Ok();
}

// The current floor's file first: when that fails nothing is written and
// nothing reloaded over the edits the tables keep.
bool TFormDocuments::WriteDocument(const QString& path) {
    F.ChangeCursor(false);
    if (!SaveCurrentFloor()) {
        F.ChangeCursor(true);
        return false;
    }
    const bool written = WriteWith(path, [](const QString& p) { WriteDataFile(p); }, "WriteDocument");
    F.ChangeCursor(true);
    ReloadAfterSave();
    return written;
}

// KV6 writes the archive copy in the window's private folder and hands it
// to the installed archiver call, which tells of a failed add itself.
bool TFormDocuments::WriteIntoArchive(const QString& archive, const QString& fileName, int index) {
    F.ChangeCursor(false);
    if (!SaveCurrentFloor()) {
        F.ChangeCursor(true);
        return false;
    }
    const QString copy = strTempFolder + fileName;
    const bool written = WriteWith(copy, [](const QString& p) { WriteDataFile(p); }, "WriteDocument");
    F.ChangeCursor(true);
    const bool saved = written && (AddToArchive ? AddToArchive(archive, copy, index) : 0) > 0;
    QFile::remove(copy);
    ReloadAfterSave();
    return saved;
}

} // namespace kv6
