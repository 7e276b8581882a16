#include "common/gui/Documents.h"

#include "common/Archive.h"
#include "common/RecentFiles.h"
#include "platform/MessageBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

namespace kv {

QString RunSaveArchiveDialog(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("書庫ファイルに保存"));
    dialog.setObjectName("SaveDialog2");
    dialog.setNameFilter(kArchiveFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString DocumentName(const QString& path) {
    const int sep = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    const QString name = path.mid(sep + 1);
    const int dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

void TDocuments::SetDocument(const QString& path) {
    CurPath = path;
    CurName = DocumentName(path);
}

void TDocuments::SetUntitled() {
    CurName = kUntitledDocument;
    CurPath.clear();
    fHooks.SetCaption();
}

bool TDocuments::AskSaveQuestion() {
    if (!fHooks.Modified()) return true;
    switch (AskYesNoCancel(kMsgSaveQuestion)) {
    case TBoxAnswer::Yes:
        // A save that did not happen (dialog cancelled, write failed) must
        // not let the command drop the document.
        return fHooks.SaveForQuestion();
    case TBoxAnswer::No:
        return true;
    default:
        return false;
    }
}

void TDocuments::New() {
    if (!AskSaveQuestion()) return;
    fHooks.MakeEmptyDocument();
}

void TDocuments::NewBuilding() {
    // The wizard is what the command is for; without it there is nothing to
    // ask.
    if (!fHooks.HasBuildingWizard()) return;
    if (!AskSaveQuestion()) return;
    fHooks.MakeBuildingFromWizard();
}

void TDocuments::AfterOpen(const QString& path) {
    fHooks.ShowOpenedDocument();
    SetDocument(path);
    ArchiveIndex = -1;
    fHooks.SetCaption();
}

bool TDocuments::Open() {
    if (!AskSaveQuestion()) return false;
    const QString file = ChooseOpenFile ? ChooseOpenFile() : fHooks.OpenDialog(CurPath);
    if (file.isEmpty()) return false;
    const bool ok = fHooks.ReadDocument(file, file);
    if (ok) AddRecentFile(CurPath);
    fHooks.AfterOpenCommand();
    return ok;
}

void TDocuments::OpenRecentFile(int n) {
    // Only a listed entry has a menu item; nothing to ask about otherwise.
    if (n < 1 || n > NumOldFiles) return;
    if (!AskSaveQuestion()) return;
    const QString path = OldFiles[static_cast<std::size_t>(n - 1)];
    // A member of an archive, also one inside a folder of the archive
    // ("a.ZIP\folder/plan.kve"), is read from a copy.
    QString archive, member;
    if (SplitArchivePath(path, archive, member)) {
        const QString copy = fHooks.ExtractForOpen(archive, member);
        if (copy.isEmpty()) return;
        fHooks.ReadDocument(copy, path);
        QFile::remove(copy);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        ShowWarning(kMsgMovedOrDeleted);
        return;
    }
    fHooks.ReadDocument(path, path);
}

bool TDocuments::OpenFromArchive() {
    if (!AskSaveQuestion()) return false;
    const QString archive = ChooseOpenArchive ? ChooseOpenArchive() : fHooks.ArchiveDialog(false);
    if (archive.isEmpty()) return false;
    int index = -1;
    const QString member = fHooks.ChooseArchiveMember(archive, index);
    if (member.isEmpty()) return false;
    // The archiver is asked for the chosen member by its stored name and its
    // place in the archive; the copy is made under its bare file name in the
    // edition's private folder, so no name from the archive decides where a
    // file is written.
    if (!IsSafeMemberName(member)) {
        ShowWarning(kMsgBadFileName);
        return false;
    }
    const QString folder = fHooks.ArchiveCopyFolder();
    if (folder.isEmpty()) return false;
    const QString copy = folder + MemberFileName(member);
    if (fHooks.ExtractMember(archive, member, copy, index) <= 0) {
        // A missing archiver has said so already.
        if (fHooks.HasArchiver()) ShowWarning(kMsgExtractFailed);
        QFile::remove(copy);
        return false;
    }
    const bool ok = fHooks.ReadDocument(copy, archive + '\\' + member);
    if (ok) {
        ArchiveIndex = index;
        AddRecentFile(CurPath);
    }
    QFile::remove(copy);
    fHooks.AfterOpenCommand();
    return ok;
}

bool TDocuments::Save() {
    if (CurPath.isEmpty()) return SaveAs();
    fHooks.ShowPlanFirst();
    MakeDailyBackup();
    bool saved = false;
    QString archive, member;
    if (SplitArchivePath(CurPath, archive, member)) {
        const QString fileName = CurName + fHooks.Extension();
        // The member opened is replaced, not another of its name; a member in
        // a folder of the archive is not: the file goes to the top.
        const int index =
            ArchiveIndex >= 0 && member.compare(fileName, Qt::CaseInsensitive) == 0 ? ArchiveIndex : -1;
        saved = fHooks.WriteIntoArchive(archive, fileName, index);
        if (saved && index < 0) ArchiveIndex = -1;
        // The archiver adds a file at the top of the archive under its own
        // name; from now on the document is that member.
        if (saved) CurPath = archive + '\\' + fileName;
    } else {
        saved = fHooks.WriteDocument(CurPath);
    }
    if (!saved) return false;
    fHooks.MarkSaved();
    fHooks.UpdateStatusBar();
    AddRecentFile(CurPath);
    return true;
}

bool TDocuments::SaveAs() {
    fHooks.ShowPlanFirst();
    if (!fHooks.BeforeSaveAs()) return false;
    QString file = ChooseSaveFile ? ChooseSaveFile(CurName) : fHooks.SaveDialog(CurName);
    if (file.isEmpty()) return false;
    if (QFileInfo(file).suffix().isEmpty()) file += fHooks.Extension();
    // A failed write keeps the old name and the change counters.
    if (!fHooks.WriteDocument(file)) return false;
    SetDocument(file);
    ArchiveIndex = -1;
    fHooks.SetCaption();
    MakeDailyBackup();
    fHooks.MarkSaved();
    fHooks.UpdateStatusBar();
    AddRecentFile(CurPath);
    return true;
}

bool TDocuments::SaveIntoArchive() {
    // The writer walks every floor: the plan page first.
    fHooks.ShowPlanFirst();
    if (!fHooks.BeforeSaveAs()) return false;
    const QString archive = ChooseSaveArchive ? ChooseSaveArchive() : fHooks.ArchiveDialog(true);
    if (archive.isEmpty()) return false;
    QString name = ChooseMemberName ? ChooseMemberName(CurName) : fHooks.MemberNameDialog(CurName);
    if (name.isEmpty()) return false;
    // Exact test: "house.KVE" is stored as "house.KVE.kve".
    const QString ext = fHooks.Extension();
    if (!name.endsWith(ext)) name += ext;
    if (!fHooks.WriteIntoArchive(archive, name, -1)) return false;
    SetDocument(archive + '\\' + name);
    ArchiveIndex = -1;
    fHooks.SetCaption();
    fHooks.MarkSaved();
    fHooks.UpdateStatusBar();
    AddRecentFile(CurPath);
    return true;
}

void TDocuments::MakeDailyBackup() {
    if (nBackup != 0 || CurName.isEmpty() || CurPath.isEmpty()) return;
    const QString folder = fHooks.BackupFolder();
    if (folder.isEmpty()) return;
    // A member of an archive names no file of its own.
    if (!QFileInfo(CurPath).isFile()) return;
    QDir().mkpath(folder);
    const QString target = folder + CurName + "-" +
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + fHooks.Extension();
    if (QFileInfo::exists(target)) return;
    // The copy gets its name only when it is complete, so a broken copy never
    // stands in for the day's backup.
    const QString part = target + ".part";
    QFile::remove(part);
    if (!QFile::copy(CurPath, part) || !QFile::rename(part, target)) {
        QFile::remove(part);
        ShowWarning(kMsgBackupFailed.arg(QDir::toNativeSeparators(target)));
    }
}

void TDocuments::AddRecentFile(const QString& path) {
    kv::AddRecentFile(NewFiles, NumNewFiles, path);
}

void TDocuments::ReadRecentFiles(const QString& key) {
    kv::ReadRecentFiles(key, OldFiles, NumOldFiles, NewFiles, NumNewFiles);
}

void TDocuments::WriteRecentFiles(const QString& key) const {
    kv::WriteRecentFiles(key, OldFiles, NumOldFiles, NewFiles, NumNewFiles);
}

} // namespace kv
