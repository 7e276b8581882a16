// KV6's document commands over the documents service: new, the new
// building, open, the recent files, the archives, save and save under a new
// name (common/gui/Documents.h holds the steps both editions share), and
// what KV6 does for them.
#include "mainwin/FormDocuments.h"

#include "common/CommandGuard.h"
#include "mainwin/Archive.h"
#include "mainwin/Commands.h"
#include "mainwin/EditModes.h"
#include "mainwin/ExReload.h"
#include "mainwin/MainForm.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ReadZip.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "mainwin/WriteZip.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/UpdateFloor.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/WorkFolder.h"
#include "ultimate/ExResults.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace kv6 {

namespace {

const QString kOpenFailed = QStringLiteral("次のファイルを読み込めませんでした。新しいデータになります: %1");
const QString kOpenFailedKept =
    QStringLiteral("次のファイルを読み込めませんでした。開いていたデータはそのままです: %1");
const QString kMsgNotKept =
    QStringLiteral("開いているデータの控えを作れないため、ファイルを開けませんでした。開いていたデータはそのままです。");
const QString kMsgNotTakenBack =
    QStringLiteral("開いていたデータを元に戻せませんでした。新しいデータになります。");
const QString kMsgNoArchiveFolder = QStringLiteral("書庫ファイル用の作業フォルダを作成できません");
const QString kMsgAddFailed = QStringLiteral("書庫ファイルに保存できませんでした");
const QString kTemplateIncompatible = QStringLiteral("このファイルのデータ形式は互換性がありません。");
const QString kTemplateOld = QStringLiteral("旧バージョンのデータはインポートできません。");

// While a file is read into the window, the model reset leaves the
// document's name and the window's page, mode and boxes alone, so that a
// refused file can give the old building back to the window as it was;
// ResetWindow runs what was left out, for a building that was read or lost.
class TWindowUntouched {
public:
    TWindowUntouched() : fSaved(ResetHooks()) {
        ResetHooks().ResetDocument = nullptr;
        ResetHooks().SyncOverView = nullptr;
        ResetHooks().ResetView = nullptr;
    }
    ~TWindowUntouched() { ResetHooks() = fSaved; }
    TWindowUntouched(const TWindowUntouched&) = delete;
    TWindowUntouched& operator=(const TWindowUntouched&) = delete;
    void ResetWindow() const {
        for (const auto* hook : {&fSaved.ResetDocument, &fSaved.SyncOverView, &fSaved.ResetView})
            if (*hook) (*hook)();
    }

private:
    ResetModelHooks fSaved;
};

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

// Sets a shared file's error style for a scope.
class TCheckScope {
public:
    TCheckScope(kv::TBinaryFile& f, kv::TIOCheck check) : FFile(f), FOld(f.Check()) { f.SetCheck(check); }
    ~TCheckScope() { FFile.SetCheck(FOld); }
    TCheckScope(const TCheckScope&) = delete;
    TCheckScope& operator=(const TCheckScope&) = delete;

private:
    kv::TBinaryFile& FFile;
    kv::TIOCheck FOld;
};

// A template whose counts do not fit the tables or the file.
struct ETemplateRefused {};

void RefillFloorBox(QComboBox* box) {
    box->clear();
    for (int k = 0; k <= std::clamp(JikuKaiNum[2], -1, kMaxFloor - 1); ++k)
        box->addItem(JikuKaiName[kFloorNameBase + k]);
    box->setCurrentIndex(0);
}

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
    F.Modes().UpdateStatusBar();
}

void TFormDocuments::AfterOpenCommand() {
    nEchoLine = 0;
}

void TFormDocuments::MakeEmptyDocument() {
    ResetModel(kResetAll);
    nCurKai = 0;
    F.Widgets().CboTarget->setCurrentIndex(0);
    F.Editing().SelectEnd(false, 0);
    const TIOResult saved = F.SaveKai(0);
    F.ClearMessage();
    if (F.Widgets().PageControlView->currentIndex() != 0) F.Pages().ShowPlanPage(0);
    F.Modes().SetStat();
    F.RefreshModeMarks(2);
    F.Modes().UpdateStatusBar();
    F.Modes().TheClear();
    F.Drawing().UpdateScale();
    F.Drawing().ReDraw();
    nModify = 0;
    // Floor file 0 still holds the old floor: the next save must write it.
    nModGeom = saved ? 0 : 1;
    // The tool window lists the members of the building shown.
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    ReportFailure("New1Click", saved);
}

// A refused file leaves the document of the window as it was.  A file that
// is not a building is refused before the model is touched.  One refused
// after its reading began (a document cut short or damaged) has reset the
// model and cleared the work folder: for that case the open document is
// written to a private copy before the read, with every file of the work
// base beside it (the push-over's step files and the results the writer
// leaves out as stale among them), and taken back afterwards with its
// floor, page, frame, mode and change counters.  When no copy can be made
// the file is not opened at all.
bool TFormDocuments::ReadDocument(const QString& readPath, const QString& docPath) {
    const int oldView = F.Pages().ViewContents();
    F.ChangeCursor(false);
    TKeptDocument kept;
    if (!Keep(kept)) {
        RestoreCounters(kept);
        F.ChangeCursor(true);
        kv::ShowWarning(kMsgNotKept + '\n' + QDir::toNativeSeparators(docPath));
        F.Modes().UpdateStatusBar();
        return false;
    }
    bool ok = false;
    bool reset = false;
    {
        const TWindowUntouched window;
        TStatusProgress progress(F.Widgets().StatusPanel0, F.Widgets().StatusPanel1);
        ok = ReadDataFile(readPath, docPath);
        reset = LastReadResetModel();
        if (!ok && reset && TakeBack(kept)) reset = false;
        else if (ok || reset) window.ResetWindow();
    }
    if (ok) {
        fDocs.AfterOpen(docPath);
        if (oldView != 0) F.Pages().ShowPlanPage(0);
    } else if (!reset) {
        // Not a building, or the open document taken back: the window is as
        // it was, with its unsaved edits.
        RestoreCounters(kept);
        F.Messages().Add(kOpenFailedKept.arg(QDir::toNativeSeparators(docPath)), 5);
    } else {
        kv::ShowWarning(kMsgNotTakenBack);
        fDocs.AfterOpen(QString());
        fDocs.SetUntitled();
        F.Pages().ShowPlanPage(0);
        F.Messages().Add(kOpenFailed.arg(QDir::toNativeSeparators(docPath)), 5);
        F.Modes().TheClear();
        F.Drawing().ReDraw();
    }
    F.ChangeCursor(true);
    F.Modes().UpdateStatusBar();
    return ok;
}

bool TFormDocuments::Keep(TKeptDocument& kept) {
    kept.Path = fDocs.CurPath;
    kept.Name = fDocs.CurName;
    kept.ArchiveIndex = fDocs.ArchiveIndex;
    kept.View = F.Units().Report.KeepView();
    kept.Counters = {nModify, nModGeom, nModPre, nModCalc, nModStr, nModMat, nModEx, nModRep, nModEng};
    kept.Flags = {bRsltPre, bRsltCalc, bRsltStr, bRsltMat, bRsltEx, bRsltRep, bRsltEng};
    if (!kept.Folder.isValid()) return false;
    // The current floor's edits go to its file first, as for a save.
    if (!F.SaveKai(-1).Ok()) return false;
    kept.File = kept.Folder.filePath(QStringLiteral("kept.kve"));
    bool written = true;
    try {
        WriteDataFile(kept.File);
    } catch (const kv::EInOutError&) {
        written = false;
    }
    // The writer leaves another floor in the tables.
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    if (!written) return false;
    kept.Work = kept.Folder.filePath(QStringLiteral("work"));
    return strWorkBase.isEmpty() ||
           kv::CopyWorkFiles(QFileInfo(strWorkBase).absolutePath(), QFileInfo(strWorkBase).fileName(), kept.Work);
}

void TFormDocuments::RestoreCounters(const TKeptDocument& kept) {
    nModify = kept.Counters[0];
    nModGeom = kept.Counters[1];
    nModPre = kept.Counters[2];
    nModCalc = kept.Counters[3];
    nModStr = kept.Counters[4];
    nModMat = kept.Counters[5];
    nModEx = kept.Counters[6];
    nModRep = kept.Counters[7];
    nModEng = kept.Counters[8];
}

bool TFormDocuments::TakeBack(const TKeptDocument& kept) {
    // The copy is of the current layout: it reads without a notice.
    if (!ReadDataFile(kept.File)) return false;
    // The work folder as it was, its results and step files with it.
    if (!strWorkBase.isEmpty()) {
        const QString folder = QFileInfo(strWorkBase).absolutePath();
        const QString base = QFileInfo(strWorkBase).fileName();
        if (!kv::ReplaceWorkFiles(kept.Work, base, folder)) return false;
    }
    bRsltPre = kept.Flags[0];
    bRsltCalc = kept.Flags[1];
    bRsltStr = kept.Flags[2];
    bRsltMat = kept.Flags[3];
    bRsltEx = kept.Flags[4];
    bRsltRep = kept.Flags[5];
    bRsltEng = kept.Flags[6];
    RestoreCounters(kept);
    fDocs.CurPath = kept.Path;
    fDocs.CurName = kept.Name;
    fDocs.ArchiveIndex = kept.ArchiveIndex;
    SetCaption();
    nCurKai = std::clamp(kept.View.Floor, 0, std::max(0, static_cast<int>(JikuKaiNum[2])));
    if (!bRsltEx) {
        ClearExResults();
    } else {
        (void)ReloadExResults();
    }
    // The page shown gets its floor or frame back (the reader left floor 0
    // and emptied the frame tables).
    F.Units().Report.RestoreAfterReport(kept.View);
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    return true;
}

// A data file only; KVW2's command line also takes "archive\member" and extracts it.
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
    const QString copy = fTempFolder + MemberFileName(member);
    if (ExtractMember(archive, member, copy, -1) <= 0) {
        kv::ShowWarning(kv::kMsgMovedOrDeleted);
        return QString();
    }
    return copy;
}

bool TFormDocuments::WriteWith(const QString& path, void (*writer)(const QString&), const char* what) {
    fWriting = true;
    bool ok = true;
    try {
        TStatusProgress progress(F.Widgets().StatusPanel0, F.Widgets().StatusPanel1);
        writer(path);
    } catch (const kv::EInOutError& e) {
        ok = false;
        ReportFailure(what, TIOResult::From(e));
    }
    fWriting = false;
    return ok;
}

bool TFormDocuments::WriteOldVersion(const QString& path, int nVer) {
    if (nVer == 1)
        return WriteWith(
            path, [](const QString& p) { WriteDataFileV51(p); }, "WriteDataFileV51");
    return WriteWith(
        path, [](const QString& p) { WriteDataFileV52(p); }, "WriteDataFileV52");
}

void TFormDocuments::ShowPlanFirst() {
    if (F.Widgets().PageControlView->currentIndex() == 0) return;
    {
        const QSignalBlocker block(F.Widgets().PageControlView);
        F.Widgets().PageControlView->setCurrentIndex(0);
    }
    F.Pages().ShowPlanPage(1);
}

// Only while the plan page is shown; KVW2 reloads after every save, drawing only the plan.
void TFormDocuments::ReloadAfterSave() {
    if (F.Pages().ViewContents() != 0) return;
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    F.Modes().TheClear();
    F.Drawing().ReDraw();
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
    const bool written = WriteWith(
        path, [](const QString& p) { WriteDataFile(p); }, "WriteDocument");
    F.ChangeCursor(true);
    ReloadAfterSave();
    return written;
}

// KV6 writes the archive copy in the window's private folder, made and
// checked again for the write, and hands it to the archiver; a failed add
// is told.
bool TFormDocuments::WriteIntoArchive(const QString& archive, const QString& fileName, int index) {
    F.ChangeCursor(false);
    if (!SaveCurrentFloor()) {
        F.ChangeCursor(true);
        return false;
    }
    const QString folder = ArchiveCopyFolder();
    if (folder.isEmpty()) {
        F.ChangeCursor(true);
        return false;
    }
    const QString copy = folder + fileName;
    const bool written = WriteWith(
        copy, [](const QString& p) { WriteDataFile(p); }, "WriteDocument");
    F.ChangeCursor(true);
    const bool saved = written && AddToArchive(archive, copy, index) > 0;
    QFile::remove(copy);
    ReloadAfterSave();
    return saved;
}

void TFormDocuments::InstallArchiveFolder() {
    const QString folder = PrepareArchiveFolder(strWorkBase);
    if (folder.isEmpty()) return;
    // Copies a run that ended abruptly may have left.
    kv::EmptyFolder(folder);
    fTempFolder = folder + '/';
    new TArchiveFolderKeeper(&F, folder);
}

// KV6 has only the upper-case filter; its save chooser adds ".zip" to a bare
// name and asks nothing about an archive that exists (the document is added
// to it).
QString TFormDocuments::ArchiveDialog(bool save) {
    if (save) return kv::RunSaveArchiveDialog(&F);
    QFileDialog dialog(&F, QStringLiteral("書庫ファイルから開く"));
    dialog.setObjectName("OpenDialog2");
    dialog.setNameFilter(kv::kArchiveFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// KV6's member list and name box are the ones made at start-up, run as its
// floor dialogs are (tests answer them there).
QString TFormDocuments::ChooseArchiveMember(const QString& archive, int& index) {
    std::unique_ptr<TReadZipDlg> own;
    TReadZipDlg* dlg = ReadZipDlg;
    if (!dlg) {
        own = std::make_unique<TReadZipDlg>(&F);
        dlg = own.get();
    }
    dlg->ShowFileList(archive, Extension());
    if (F.Host().ExecDialog(*dlg) != QDialog::Accepted) return QString();
    index = dlg->nMemberIndex;
    return dlg->strMemberName;
}

QString TFormDocuments::MemberNameDialog(const QString& proposed) {
    std::unique_ptr<TWriteZipDlg> own;
    TWriteZipDlg* dlg = WriteZipDlg;
    if (!dlg) {
        own = std::make_unique<TWriteZipDlg>(&F);
        dlg = own.get();
    }
    dlg->Edit1->setText(proposed);
    if (F.Host().ExecDialog(*dlg) != QDialog::Accepted) return QString();
    return dlg->strFileName;
}

// Made again when it went missing; KV6 tells of a folder it cannot have as
// an error.
QString TFormDocuments::ArchiveCopyFolder() {
    const QString folder = PrepareArchiveFolder(strWorkBase);
    if (folder.isEmpty()) {
        kv::ShowError(kMsgNoArchiveFolder);
        return QString();
    }
    return folder + '/';
}

int TFormDocuments::ExtractMember(const QString& archive, const QString& member, const QString& target,
                                  int index) {
    return kv6::ExtractFromArchive(F.State().strPakzo, archive, member, target, index);
}

bool TFormDocuments::HasArchiver() const {
    return !F.State().strPakzo.isEmpty();
}

int TFormDocuments::AddToArchive(const QString& archive, const QString& file, int index) {
    const int result = kv6::AddToArchive(F.State().strPakzo, archive, file, index);
    // A save that did not reach the archive must not pass unnoticed; a
    // missing archiver has said so already.
    if (result <= 0 && !F.State().strPakzo.isEmpty()) kv::ShowWarning(kMsgAddFailed);
    return result;
}

void TFormDocuments::ShowOpenedDocument() {
    RefillFloorBox(F.Widgets().CboTarget);
    nCurKai = 0;
    LoadFloor(0, 1);
    UpdateFloor();
    F.Drawing().UpdateScale();
    // Another building: its plan is shown from the top left.
    F.ScrollPlanHome();
    F.Pages().TurnToPlanPage();
    F.Modes().SelectViewMode(0);
    F.RefreshModeMarks(2);
    nModify = nModGeom = nModPre = nModCalc = nModMat = nModEx = nModRep = 0;
    nLastSubBeamMark = nLastSlabMark = -1;
    if (ResetHooks().SyncOverView) ResetHooks().SyncOverView();
    F.UpdateCboCalcOpt();
    F.ClearMessage();
    if (ToolDlg && ToolDlg->isVisible()) {
        ToolDlg->UpdateAll();
        ToolDlg->ToolPage->setCurrentIndex(0);
    }
    // The ultimate results the file keeps are loaded back; without them no
    // table of another document may stay in memory.  Results that cannot be
    // read show their I/O error; the document keeps its flags and files as
    // they are, so that opening it changes nothing of it.
    if (!bRsltEx) {
        ClearExResults();
    } else {
        (void)ReloadExResults();
    }
}

void TFormDocuments::MakeBuildingFromWizard() {
    TNewBuildingInput input;
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < kMaxAxis; ++i) {
            input.m_Jiku[d][i] = JikuKaiName[51 * d + i];
            input.m_Span[d][i] = SpanLen[d][i];
        }
        input.m_SpanNum[d] = JikuKaiNum[d];
    }
    input.EditKaiName = JikuKaiName[kFloorNameBase];
    if (!fShowNewBuildingDialog(input)) return;
    MakeNewBuilding(input);
}

void TFormDocuments::MakeNewBuilding(const TNewBuildingInput& input) {
    F.Plan().bReDraw = false;
    int k = input.nImport;
    if (k > 0) k = ReadTemplateGlobals(k, input.EditImpFile1);
    ResetModel(k);
    F.Modes().SetStat();
    F.RefreshModeMarks(2);
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < kMaxAxis; ++i) {
            JikuKaiName[51 * d + i] = input.m_Jiku[d][i];
            SpanLen[d][i] = input.m_Span[d][i];
        }
        JikuKaiNum[d] = std::clamp(input.m_SpanNum[d], 1, kMaxAxis - 1);
    }
    JikuKaiName[kFloorNameBase] = input.EditKaiName;
    // The storey above floor 0.
    SpanLen[2][1] = input.Kaidaka;
    RefillFloorBox(F.Widgets().CboTarget);
    nCurKai = 0;
    UpdateFloor();
    F.Modes().SelectViewMode(0);
    F.RefreshModeMarks(2);
    nModify = nModGeom = nModPre = nModCalc = 0;
    nLastSubBeamMark = nLastSlabMark = -1;
    nModGeom = 1;
    ReportFailure("MakeNewBuilding", F.SaveKai(-1));
    F.Plan().bReDraw = true;
    F.Modes().TheClear();
    F.Drawing().UpdateScale();
    F.Drawing().ReDraw();
    F.Modes().SetStat();
    F.Modes().UpdateStatusBar();
    ++nModify;
    ++nModPre;
    ++nModCalc;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

int TFormDocuments::ReadTemplateGlobals(int k, const QString& path) {
    TMainForm& form = F;
    // The file of the template read (FileVar1) is F below.
    kv::TBinaryFile& F = FileVar1;
    const TCheckScope check(F, kv::TIOCheck::Raise);
    if (F.IsOpen()) F.Cancel();
    F.ResetIOResult();
    // Whatever happens, the floor files of the run keep the current layout.
    struct TLayoutReset {
        ~TLayoutReset() { nKaiFileVer = kFloorLayoutVersion; }
    } layoutReset;

    // The lists are collected apart and taken over only from a whole read.
    std::array<std::array<int16_t, 20>, kListCount> subBeams{};
    for (auto& e : subBeams) {
        std::fill(e.begin(), e.begin() + 8, int16_t(-1));
        e[8] = 4;
        e[9] = 0;
        std::fill(e.begin() + 10, e.begin() + 16, int16_t(200));
        e[16] = 2200;
        e[17] = 1;
        e[18] = 2;
        e[19] = 2;
    }
    int16_t subBeamCount = -1;
    QStringList subBeamNames;
    std::array<SlabLoad, kListCount> slabs = SlabList;
    int16_t slabCount = -1;
    QStringList slabNames;

    bool cursor = false;
    try {
        F.OpenRead(path);
        const int16_t v = F.ReadInt16();
        if (v < kDataFileOldest || v > kDataFileVersion) {
            F.Close();
            kv::ShowWarning(kTemplateIncompatible);
            return 0;
        }
        if (v <= kDataFileVer35Last) {
            F.Close();
            kv::ShowWarning(kTemplateOld);
            return 0;
        }
        // The same layout gates and text fields as the data file reader.
        const TDataFileGates G = DataFileGates(v);
        nKaiFileVer = static_cast<int16_t>(G.V);
        form.ChangeCursor(false);
        cursor = true;
        auto need = [](bool ok) {
            if (!ok) throw ETemplateRefused{};
        };
        auto remaining = [&F] { return F.Size() - F.Position(); };
        auto skip = [&](qint64 bytes) {
            need(bytes >= 0 && bytes <= remaining());
            F.Seek(F.Position() + bytes);
        };
        auto readNames = [&](QStringList& names, int width) {
            names.clear();
            const int32_t count = F.ReadInt32();
            need(count >= 0 && qint64(count) * width <= remaining());
            for (int32_t i = 0; i < count; ++i) names << F.ReadText(width);
        };

        // Header, grid, building block, floor tables and floor records are
        // passed over; the reset that follows discards what they leave.
        F.ReadInt32();
        F.ReadInt16();
        if (G.ProgVer) F.ReadInt16();
        if (G.Capacities) {
            const int32_t nBeam = F.ReadInt32();
            const int32_t nCol = F.ReadInt32();
            need(nBeam >= 0 && nCol >= 0 && nBeam <= kMaxMemberCapacity && nCol <= kMaxMemberCapacity);
            if (nBeam > nMaxBeam || nCol > nMaxCol) need(GrowCapacity(nBeam, nCol) == kGrowOk);
        }
        F.ReadInt32s(JikuKaiNum);
        const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
        need(nX >= 1 && nX < kMaxAxis && nY >= 1 && nY < kMaxAxis && nF >= 0 && nF < kMaxFloor);
        const qint64 entries = (nX + 1) + (nY + 1) + (nF + 1);
        skip(entries * 4);
        skip(entries * 5);
        skip(qint64(G.GlobalOptWords) * 2);
        skip(qint64(nF + 1) * (2 + 6 * 2));
        skip(qint64(nF + 1) * 4);
        skip(qint64(G.MatOptWords) * 2);
        for (int n = 0; n <= nF; ++n) need(ReadFloorData(G.LongNames ? 1 : 0));

        subBeamCount = F.ReadInt16();
        need(subBeamCount >= -1 && subBeamCount < kListCount);
        for (int i = 0; i <= subBeamCount; ++i)
            F.ReadInt16s(std::span<int16_t>(subBeams[i].data(), G.SubBeamWords));
        readNames(subBeamNames, 11);

        if (k == 1 || k == 3) {
            for (SlabLoad& s : slabs) s.Mark.fill(-1);
            slabCount = F.ReadInt16();
            need(slabCount >= -1 && slabCount < kListCount);
            for (int i = 0; i <= slabCount; ++i) {
                ReadSlabListEntry(F, slabs[i], G.SlabThick);
            }
            readNames(slabNames, 11);
        }
        F.Close();
    } catch (const kv::EInOutError&) {
        if (F.IsOpen()) F.Cancel();
        F.ResetIOResult();
        if (cursor) form.ChangeCursor(true);
        kv::ShowWarning(kMsgReadError);
        return 0;
    } catch (const ETemplateRefused&) {
        if (F.IsOpen()) F.Cancel();
        F.ResetIOResult();
        if (cursor) form.ChangeCursor(true);
        kv::ShowWarning(kMsgReadError);
        return 0;
    }

    if (k == 2 || k == 3) {
        SubBeamList = subBeams;
        nSubBeamList = subBeamCount;
        SubBeamName = subBeamNames;
    }
    if (k == 1 || k == 3) {
        SlabList = slabs;
        nSlabList = slabCount;
        SlabName = slabNames;
        ClearSlabList();
    }
    form.ChangeCursor(true);
    return k;
}

} // namespace kv6
