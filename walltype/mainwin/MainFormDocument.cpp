// KVW2's document commands: new, open, the recent files, save, save under a
// new name (also into the ZIP archive a document was opened from) and the
// daily backup copy.
#include "common/Archive.h"
#include "common/CommandGuard.h"
#include "common/RecentFiles.h"
#include "common/gui/WriteZip.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <functional>
#include <utility>

namespace kvw2 {

namespace {

const QString kMovedOrDeleted = QStringLiteral("このファイルは移動または削除されています。");
const QString kArchiveSaveFailed = QStringLiteral("書庫ファイルに保存できませんでした");
const QString kBackupFailed = QStringLiteral("バックアップファイルを作成できませんでした: %1");

} // namespace

void TMainForm::BuildDocumentCommands() {
    fCommands.Set(QStringLiteral("New1"), [this] { New1Click(); });
    fCommands.Set(QStringLiteral("Open1"), [this] { Open1Click(); });
    fCommands.Set(QStringLiteral("Save1"), [this] { Save1Click(); });
    fCommands.Set(QStringLiteral("SaveAs1"), [this] { SaveAs1Click(); });
    fCommands.Set(QStringLiteral("Zip1"), [this] { Zip1Click(); });
    static const char* const names[5] = {"MenuRecent1Click", "MenuRecent2Click", "MenuRecent3Click",
                                         "MenuRecent4Click", "MenuRecent5Click"};
    for (int i = 0; i < 5; ++i)
        fCommands.Set(QStringLiteral("MenuRecent%1").arg(i + 1), [this, i] { OpenRecentFile(i + 1); }, {}, names[i]);
    fCommands.Set(QStringLiteral("Exit1"), [this] { Exit1Click(); }, {}, "Exit1Click");
}

namespace {

// Keeps the window disabled for one archiver run: no second command may
// start meanwhile, and the window comes back however the run ends.
class TDisabledWhile {
public:
    explicit TDisabledWhile(QWidget* w) : fWidget(w) { fWidget->setEnabled(false); }
    ~TDisabledWhile() { fWidget->setEnabled(true); }
    TDisabledWhile(const TDisabledWhile&) = delete;
    TDisabledWhile& operator=(const TDisabledWhile&) = delete;

private:
    QWidget* fWidget;
};

} // namespace

int TMainForm::RunAdd(const QString& archive, const QString& file) {
    const TDisabledWhile disabled(this);
    return AddToArchive ? AddToArchive(archive, file) : kv::AddToArchive(strPakzo, archive, file);
}

bool TMainForm::WriteIntoArchive(const QString& archive, const QString& fileName) {
    const QString folder = kv::PrepareArchiveFolder(strWorkBase);
    if (folder.isEmpty()) {
        kv::ShowWarning(kArchiveSaveFailed);
        return false;
    }
    const QString copy = WithSlash(folder) + fileName;
    bool saved = WriteDocument(copy);
    if (saved) {
        saved = RunAdd(archive, copy) > 0;
        if (!saved) kv::ShowWarning(kArchiveSaveFailed);
    }
    QFile::remove(copy);
    return saved;
}

int TMainForm::RunExtract(const QString& archive, const QString& member, const QString& target, int index) {
    const TDisabledWhile disabled(this);
    return ExtractFromArchive ? ExtractFromArchive(archive, member, target)
                              : kv::ExtractFromArchive(strPakzo, archive, member, target, index);
}

void TMainForm::New1Click() {
    if (!AskSaveQuestion()) return;
    ResetModel(0);
    // The level box and the message list follow the reset, as on open.
    ShowCalcLevel();
    ClearMessage();
    nCurKai = 0;
    CboTarget->setCurrentIndex(0);
    SelectEnd(true, 0);
    const kv::TIOResult saved = kv::TIOResult::Of([this] { SaveKai(0); });
    SetStat();
    UpdateBeamMarkList(2);
    UpdateStatusBar();
    TheClear();
    UpdateScale();
    ReDraw();
    nModify = 0;
    // Floor file 0 still holds the old floor: the next save must write it.
    nModGeom = saved ? 0 : 1;
    // The tool window lists the empty floor, not the previous document's.
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    if (!saved) kv::ShowIOError(saved, QStringLiteral("New1Click"));
}

bool TMainForm::OpenDocument(const QString& readPath, const QString& docPath, int oldView) {
    ChangeCursor(false);
    const bool ok = ReadDataFile(readPath);
    if (ok) {
        AfterOpen(docPath);
        if (oldView != 0) ShowPlanPage(0);
        if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    }
    ChangeCursor(true);
    UpdateStatusBar();
    return ok;
}

void TMainForm::Open1Click() {
    if (!AskSaveQuestion()) return;
    const int oldView = ViewContents;
    const QString path =
        ChooseOpenPath ? ChooseOpenPath()
                       : QFileDialog::getOpenFileName(this, QStringLiteral("開く"), QString(),
                                                      QStringLiteral("Kelvane/W(*.kvw);;すべてのファイル(*.*)"));
    if (path.isEmpty()) return;
    if (OpenDocument(path, path, oldView)) AddRecentFile(CurPath);
    nEchoLine = 0;
}

void TMainForm::OpenRecentFile(int n) {
    if (n < 1 || n > NumOldFiles) return;
    if (!AskSaveQuestion()) return;
    const QString path = OldFiles[n - 1];
    const int oldView = ViewContents;
    QString archive, member;
    if (kv::SplitArchivePath(path, archive, member)) {
        const QString folder = QFileInfo(archive).isFile() ? kv::PrepareArchiveFolder(strWorkBase) : QString();
        const QString copy = folder.isEmpty() ? QString() : WithSlash(folder) + kv::MemberFileName(member);
        if (copy.isEmpty() || RunExtract(archive, member, copy) <= 0) {
            kv::ShowWarning(kMovedOrDeleted);
            return;
        }
        OpenDocument(copy, path, oldView);
        QFile::remove(copy);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        kv::ShowWarning(kMovedOrDeleted);
        return;
    }
    OpenDocument(path, path, oldView);
}

void TMainForm::MakeDailyBackup() {
    if (nBackup != 0 || CurName.isEmpty() || CurPath.isEmpty() || BackupPath.isEmpty()) return;
    // A member of an archive names no file of its own.
    if (!QFileInfo(CurPath).isFile()) return;
    const QString folder = WithSlash(BackupPath);
    QDir().mkpath(folder);
    const QString target =
        folder + CurName + "-" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + ".kvw";
    if (QFileInfo::exists(target)) return;
    // The copy gets its name only when complete, so a broken copy never
    // stands in for the day's backup.
    const QString part = target + ".part";
    QFile::remove(part);
    if (!QFile::copy(CurPath, part) || !QFile::rename(part, target)) {
        QFile::remove(part);
        kv::ShowWarning(kBackupFailed.arg(QDir::toNativeSeparators(target)));
    }
}

bool TMainForm::Save1Click() {
    if (CurPath.isEmpty()) return SaveAs1Click();
    if (ViewContents != 0 || PageControlView->currentIndex() != 0) ShowPlanPage(1);
    MakeDailyBackup();
    QString archive, member;
    if (!kv::SplitArchivePath(CurPath, archive, member)) {
        if (!WriteDocument(CurPath)) return false;
    } else {
        if (!WriteIntoArchive(archive, CurName + QStringLiteral(".kvw"))) return false;
        // The archiver stores the file at the top under its own name.
        CurPath = archive + '\\' + CurName + QStringLiteral(".kvw");
    }
    nModify = 0;
    nModGeom = 0;
    UpdateStatusBar();
    AddRecentFile(CurPath);
    return true;
}

bool TMainForm::SaveAs1Click() {
    if (ViewContents != 0 || PageControlView->currentIndex() != 0) ShowPlanPage(1);
    QString path;
    if (ChooseSavePath) {
        path = ChooseSavePath();
    } else {
        QFileDialog dialog(this, QStringLiteral("名前をつけて保存"));
        dialog.setObjectName("SaveDialog1");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("kvw"));
        dialog.setNameFilter(QStringLiteral("Kelvane/W(*kvw)"));
        dialog.selectFile(CurName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kvw");
    // A failed write keeps the old name and the change counters.
    if (!WriteDocument(path)) return false;
    CurPath = path;
    CurName = DocumentName(path);
    SetCaption();
    MakeDailyBackup();
    nModify = 0;
    nModGeom = 0;
    UpdateStatusBar();
    AddRecentFile(CurPath);
    return true;
}

bool TMainForm::Zip1Click() {
    if (ViewContents != 0 || PageControlView->currentIndex() != 0) ShowPlanPage(1);
    const QString archive =
        ChooseArchivePath ? ChooseArchivePath()
                          : QFileDialog::getSaveFileName(this, QStringLiteral("書庫ファイルに保存"), QString(),
                                                         QStringLiteral("ZIP(*.zip)"));
    if (archive.isEmpty()) return false;
    QString name;
    if (ChooseMemberName) {
        name = ChooseMemberName(CurName);
    } else {
        kv::TWriteZipDlg dlg(this);
        dlg.Edit1->setText(CurName);
        if (dlg.exec() == QDialog::Accepted) name = dlg.strFileName;
    }
    if (name.isEmpty()) return false;
    // Exact test: "house.KVW" is stored as "house.KVW.kvw".
    if (!name.endsWith(QLatin1String(".kvw"))) name += QStringLiteral(".kvw");
    if (!WriteIntoArchive(archive, name)) return false;
    CurPath = archive + '\\' + name;
    CurName = DocumentName(name);
    SetCaption();
    nModify = 0;
    nModGeom = 0;
    UpdateStatusBar();
    AddRecentFile(CurPath);
    return true;
}

} // namespace kvw2
