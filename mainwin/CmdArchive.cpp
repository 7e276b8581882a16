// Documents inside ZIP archives: opening a member of an archive and saving
// the document into one, through the archiver program and the registry
// hand-off of Archive.h.
#include "common/CommandGuard.h"
#include "mainwin/Archive.h"
#include "mainwin/Commands.h"
#include "mainwin/ReadZip.h"
#include "mainwin/WriteZip.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kv6 {

namespace {

const QString kArchiveFilter = QStringLiteral("書庫ファイル(*.ZIP)");
const QString kMsgNoArchiveFolder = QStringLiteral("書庫ファイル用の作業フォルダを作成できません");
const QString kMsgAddFailed = QStringLiteral("書庫ファイルに保存できませんでした");
const QString kMsgExtractFailed = QStringLiteral("書庫ファイルからデータを取り出せませんでした");
const QString kOpenFailed = QStringLiteral("次のファイルを読み込めませんでした。新しいデータになります: %1");

// Removes the private folder of the archive copies when its window goes.
class TArchiveFolderKeeper final : public QObject {
public:
    TArchiveFolderKeeper(QObject* owner, QString folder) : QObject(owner), FFolder(std::move(folder)) {}
    ~TArchiveFolderKeeper() override {
        kv::EmptyFolder(FFolder);
        kv::RemoveDirectory(FFolder);
    }

private:
    QString FFolder;
};

// The form's private archive folder with a trailing "/", made again when it
// went missing; empty (and the user told) when it cannot be had.
QString ArchiveFolder() {
    const QString folder = PrepareArchiveFolder(strWorkBase);
    if (folder.isEmpty()) {
        kv::ShowError(kMsgNoArchiveFolder);
        return QString();
    }
    return folder + '/';
}

QString ChooseArchive(QWidget* owner, bool save) {
    const TArchiveChoosers& c = ArchiveChoosers();
    if (save && c.SaveArchive) return c.SaveArchive();
    if (!save && c.OpenArchive) return c.OpenArchive();
    QFileDialog dialog(owner,
                       save ? QStringLiteral("書庫ファイルに保存") : QStringLiteral("書庫ファイルから開く"));
    dialog.setObjectName(save ? "SaveDialog2" : "OpenDialog2");
    dialog.setNameFilter(kArchiveFilter);
    if (save) {
        // The document is added to the archive, which may well exist already.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("zip"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void InstallArchiver(TCommandHost& host) {
    const QString folder = PrepareArchiveFolder(strWorkBase);
    if (!folder.isEmpty()) {
        // Copies a run that ended abruptly may have left.
        kv::EmptyFolder(folder);
        host.SetArchiveFolder(folder + '/');
        new TArchiveFolderKeeper(host.HostWindow(), folder);
    }
    TCommandHost* h = &host;
    TArchiveCalls calls;
    calls.Extract = [h](const QString& archive, const QString& member, const QString& target) {
        return kv6::ExtractFromArchive(h->ArchiverProgram(), archive, member, target);
    };
    calls.Add = [h](const QString& archive, const QString& file, int index) {
        const QString pakzo = h->ArchiverProgram();
        const int result = kv6::AddToArchive(pakzo, archive, file, index);
        // A save that did not reach the archive must not pass unnoticed.
        if (result <= 0 && !pakzo.isEmpty()) kv::ShowWarning(kMsgAddFailed);
        return result;
    };
    host.SetArchiveCalls(std::move(calls));
}

TArchiveChoosers& ArchiveChoosers() {
    static TArchiveChoosers choosers;
    return choosers;
}

void TDocumentCommands::Extract1Click() {
    if (!Host.AskSaveQuestion()) return;
    const int oldView = Host.ViewPage();
    const QString archive = ChooseArchive(Host.HostWindow(), false);
    if (archive.isEmpty()) return;

    std::unique_ptr<TReadZipDlg> own;
    TReadZipDlg* dlg = ReadZipDlg;
    if (!dlg) {
        own = std::make_unique<TReadZipDlg>(Host.HostWindow());
        dlg = own.get();
    }
    dlg->ShowFileList(archive, QStringLiteral(".kve"));
    if (Host.ExecDialog(*dlg) != QDialog::Accepted) return;

    // The archiver is asked for the chosen member by its stored name and its
    // place in the archive; the copy is made under its bare file name in the
    // window's private folder, so no name from the archive decides where a
    // file is written.
    const QString member = dlg->strMemberName;
    if (!IsSafeMemberName(member)) {
        kv::ShowWarning(kMsgBadFileName);
        return;
    }
    const QString folder = ArchiveFolder();
    if (folder.isEmpty()) return;
    const QString temporary = folder + MemberFileName(member);
    const QString pakzo = Host.ArchiverProgram();
    if (kv6::ExtractFromArchive(pakzo, archive, member, temporary, dlg->nMemberIndex) <= 0) {
        if (!pakzo.isEmpty()) kv::ShowWarning(kMsgExtractFailed);
        QFile::remove(temporary);
        return;
    }
    Host.WaitCursor(true);
    if (ReadDataFile(temporary)) {
        Host.DocumentOpened(archive + '\\' + member);
        Host.DocumentMemberIndex(dlg->nMemberIndex);
        if (oldView != 0) Host.ShowPlanPage();
        Host.AddRecentDocument(Host.DocumentPath());
    } else {
        // The reader has reset the model: the window holds a new untitled
        // document and must not name the previous one.
        Host.DocumentUntitled();
        Host.ShowPlanPage();
        Host.AddMessage(kOpenFailed.arg(archive + '\\' + member), 5);
        Host.RedrawPlan();
    }
    QFile::remove(temporary);
    Host.WaitCursor(false);
    Host.UpdateStatusBar();
    nEchoLine = 0;
}

void TDocumentCommands::Zip1Click() {
    // The writer walks every floor: the plan page first, the floor written.
    Host.ShowPlanFirst();
    const TIOResult floorSaved = Host.SaveCurrentFloor();
    ReportFailure("SaveKai", floorSaved);
    if (!floorSaved.Ok()) return;
    const QString archive = ChooseArchive(Host.HostWindow(), true);
    if (archive.isEmpty()) return;

    std::unique_ptr<TWriteZipDlg> own;
    TWriteZipDlg* dlg = WriteZipDlg;
    if (!dlg) {
        own = std::make_unique<TWriteZipDlg>(Host.HostWindow());
        dlg = own.get();
    }
    dlg->Edit1->setText(Host.DocumentName());
    if (Host.ExecDialog(*dlg) != QDialog::Accepted) return;
    const QString folder = ArchiveFolder();
    if (folder.isEmpty()) return;

    Host.WaitCursor(true);
    QString name = dlg->strFileName;
    // Exact test: "house.KVE" is stored as "house.KVE.kve".
    if (!name.endsWith(QLatin1String(".kve"))) name += QStringLiteral(".kve");
    const QString temporary = folder + name;
    bool written = true;
    Host.SetWriting(true);
    try {
        WriteDataFile(temporary);
    } catch (const kv::EInOutError& e) {
        written = false;
        ReportFailure("Zip1Click", TIOResult::From(e));
    }
    Host.SetWriting(false);
    const QString pakzo = Host.ArchiverProgram();
    const bool added = written && kv6::AddToArchive(pakzo, archive, temporary) > 0;
    if (written && !added && !pakzo.isEmpty()) kv::ShowWarning(kMsgAddFailed);
    if (added) {
        Host.DocumentInArchive(archive, name);
        nModify = 0;
        nModGeom = 0;
        Host.UpdateStatusBar();
        Host.AddRecentDocument(Host.DocumentPath());
    }
    Host.WaitCursor(false);
    if (Host.ViewPage() == 0) {
        // The writer leaves the last floor in the tables.
        LoadFloor(nCurKai, 1);
        UpdateFloor();
        Host.RedrawPlan();
    }
    QFile::remove(temporary);
}

} // namespace kv6
