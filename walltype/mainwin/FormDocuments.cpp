// KVW2's document commands over the documents service (common/gui/Documents.h
// holds the steps both editions share) and what KVW2 does for them: the
// window after a read, the new document and building, and the archives.
#include "walltype/mainwin/FormDocuments.h"

#include "common/Archive.h"
#include "common/gui/InpSpan.h"
#include "common/gui/ReadZip.h"
#include "common/gui/WriteZip.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewPages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

namespace kvw2 {

namespace {

const QString kMsgNotTakenBack =
    QStringLiteral("開いていたデータを元に戻せませんでした。新しいデータになります。");
const QString kArchiveSaveFailed = QStringLiteral("書庫ファイルに保存できませんでした");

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

// Shows the data file routines' progress and texts in the status bar while
// it lives.
class TStatusProgress : public TDataFileProgress {
public:
    explicit TStatusProgress(TMainForm& form) : fForm(form), fOld(DataFileProgress()) {
        SetDataFileProgress(this);
    }
    ~TStatusProgress() override {
        SetDataFileProgress(fOld);
        if (fForm.Widgets().StatusText) fForm.Widgets().StatusText->clear();
    }
    TStatusProgress(const TStatusProgress&) = delete;
    TStatusProgress& operator=(const TStatusProgress&) = delete;
    void ShowProgress(int percent) override { fForm.Progress().Show(percent); }
    void ShowStatus(const QString& text) override {
        if (fForm.Widgets().StatusText) fForm.Widgets().StatusText->setText(text);
    }

private:
    TMainForm& fForm;
    TDataFileProgress* fOld;
};

// The floor box lists the floors of the building, floor 0 current.
void RefillFloorBox(QComboBox* box) {
    box->clear();
    for (int f = 0; f <= JikuKaiNum[2] && f < kMaxFloor; ++f)
        box->addItem(JikuKaiName[kFloorNameBase + f]);
    box->setCurrentIndex(0);
}

} // namespace

bool TFormDocuments::Modified() const {
    return nModify > 0;
}

void TFormDocuments::MarkSaved() {
    nModify = 0;
    nModGeom = 0;
}

// Unlike KV6, no folder set means no backup.
QString TFormDocuments::BackupFolder() const {
    return fDocs.BackupPath.isEmpty() ? QString() : WithSlash(fDocs.BackupPath);
}

void TFormDocuments::ShowPlanFirst() {
    if (F.Pages().ViewContents() != 0 || F.Widgets().PageControlView->currentIndex() != 0)
        F.Pages().ShowPlanPage(1);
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
    F.ResetModel(0);
    // The level box and the message list follow the reset, as on open.
    F.ShowCalcLevel();
    F.Messages().Clear();
    nCurKai = 0;
    F.Widgets().CboTarget->setCurrentIndex(0);
    F.Modes().SelectEnd(true, 0);
    const kv::TIOResult saved = kv::TIOResult::Of([this] { SaveKai(0); });
    F.Modes().SetStat();
    F.Modes().UpdateBeamMarkList(2);
    F.Modes().UpdateStatusBar();
    F.Drawing().TheClear();
    F.Drawing().UpdateScale();
    F.Drawing().ReDraw();
    nModify = 0;
    // Floor file 0 still holds the old floor: the next save must write it.
    nModGeom = saved ? 0 : 1;
    // The tool window lists the empty floor, not the previous document's.
    if (F.Widgets().ToolDlg && F.Widgets().ToolDlg->isVisible()) F.Widgets().ToolDlg->UpdateAll();
    if (!saved) kv::ShowIOError(saved, QStringLiteral("New1Click"));
}

// A refused file leaves the document of the window as it was.  A file that
// is not a building is refused before the model is touched.  A damaged one
// has emptied the model and the work folder: for that case the open
// document is written to a private copy before the read, with every file
// of the work base beside it, and taken back afterwards with its floor,
// page, frame and change counters.  When there is no copy or it cannot be
// taken back the user is told and the window shows an untitled empty
// building, so that no save writes a part of the building over the good
// file.
bool TFormDocuments::ReadDocument(const QString& readPath, const QString& docPath) {
    const int oldView = F.Pages().ViewContents();
    F.ChangeCursor(false);
    TKeptDocument kept;
    // Without a copy the read goes on: only a damaged file then loses the
    // open document, and the user is told.
    const bool copied = Keep(kept);
    TReadResult result = TReadResult::Refused;
    {
        TStatusProgress progress(F);
        result = ReadDataFileResult(readPath);
    }
    const bool ok = result == TReadResult::Read || result == TReadResult::PartLost;
    if (ok) {
        fDocs.AfterOpen(docPath);
        if (oldView != 0) F.Pages().ShowPlanPage(0);
        if (F.Widgets().ToolDlg && F.Widgets().ToolDlg->isVisible()) F.Widgets().ToolDlg->UpdateAll();
    } else if (result == TReadResult::Refused) {
        // Nothing of the model changed: only the floor's save before the
        // read is undone in the counters.
        RestoreCounters(kept);
    } else if (!copied || !TakeBack(kept)) {
        kv::ShowWarning(kMsgNotTakenBack);
        F.ResetModel(0);
        fDocs.AfterOpen(QString());
        fDocs.SetUntitled();
    }
    F.ChangeCursor(true);
    F.Modes().UpdateStatusBar();
    return ok;
}

bool TFormDocuments::Keep(TKeptDocument& kept) {
    kept.Floor = nCurKai;
    kept.View = F.Pages().ViewContents();
    kept.Counters = {nModify, nModGeom, nModPre, nModCalc, nModStr, nModMat};
    kept.Flags = {bRsltPre, bRsltCalc, bRsltStr, bRsltMat};
    if (!kept.Folder.isValid()) return false;
    // The current floor's edits go to its file first, as for a save.
    if (!kv::TIOResult::Of([this] { SaveKai(-1); })) return false;
    kept.File = kept.Folder.filePath(QStringLiteral("kept.kvw"));
    const bool written = kv::TIOResult::Of([&kept] { WriteDataFile(kept.File); }).Ok();
    // The writer leaves the top floor in the tables.
    if (kv::TIOResult::Of([] { LoadFloor(nCurKai, 1); })) UpdateFloor();
    if (!written) return false;
    kept.Work = kept.Folder.filePath(QStringLiteral("work"));
    return strWorkBase.isEmpty() || kv::CopyWorkFiles(strWorkDir, QFileInfo(strWorkBase).fileName(), kept.Work);
}

void TFormDocuments::RestoreCounters(const TKeptDocument& kept) {
    nModify = kept.Counters[0];
    nModGeom = kept.Counters[1];
    nModPre = kept.Counters[2];
    nModCalc = kept.Counters[3];
    nModStr = kept.Counters[4];
    nModMat = kept.Counters[5];
}

bool TFormDocuments::TakeBack(const TKeptDocument& kept) {
    bool read = false;
    {
        TStatusProgress progress(F);
        read = ReadDataFileResult(kept.File) == TReadResult::Read;
    }
    if (!read) return false;
    // The work folder as it was, its results with it.
    if (!strWorkBase.isEmpty()) {
        const QString base = QFileInfo(strWorkBase).fileName();
        if (!kv::ReplaceWorkFiles(kept.Work, base, strWorkDir)) return false;
    }
    bRsltPre = kept.Flags[0];
    bRsltCalc = kept.Flags[1];
    bRsltStr = kept.Flags[2];
    bRsltMat = kept.Flags[3];
    RestoreCounters(kept);
    // The reader changed nothing of the window but the model: the floor
    // comes back into the tables and the page shown is drawn again, the
    // frame page on the frame it showed.
    nCurKai = std::clamp(kept.Floor, 0, std::max(0, static_cast<int>(JikuKaiNum[2])));
    if (kv::TIOResult::Of([] { LoadFloor(nCurKai, 1); })) UpdateFloor();
    if (kept.View == 1 && ViewFrameDlg) {
        ViewFrameDlg->SetData();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
    } else if (kept.View == 0) {
        F.Drawing().ReDraw();
    }
    if (F.Widgets().ToolDlg && F.Widgets().ToolDlg->isVisible()) F.Widgets().ToolDlg->UpdateAll();
    return true;
}

// KVW2 extracts a recent member into this run's private archive folder; a
// missing archive or a failed extraction both say the file was moved or
// deleted.
QString TFormDocuments::ExtractForOpen(const QString& archive, const QString& member) {
    const QString folder = QFileInfo(archive).isFile() ? kv::PrepareArchiveFolder(strWorkBase) : QString();
    const QString copy = folder.isEmpty() ? QString() : WithSlash(folder) + kv::MemberFileName(member);
    if (copy.isEmpty() || ExtractMember(archive, member, copy, -1) <= 0) {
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

// Unlike KV6, which reloads the current floor after a save only while the
// plan page is shown, KVW2 always reloads it: its writer leaves the top
// floor in the tables whatever page is shown.  Only the plan is redrawn.
bool TFormDocuments::WriteDocument(const QString& path) {
    F.ChangeCursor(false);
    // The current floor's edits go to its file first; when that fails the
    // tables keep them and nothing is reloaded over them.
    if (const kv::TIOResult floor = kv::TIOResult::Of([this] { SaveKai(-1); }); !floor) {
        F.ChangeCursor(true);
        kv::ShowIOError(floor, QStringLiteral("Save1Click"));
        return false;
    }
    kv::TIOResult written;
    {
        TStatusProgress progress(F);
        written = kv::TIOResult::Of([&path] { WriteDataFile(path); });
    }
    // The writer leaves the top floor in the tables: the current one comes
    // back from its file.
    const kv::TIOResult reloaded = kv::TIOResult::Of([] { LoadFloor(nCurKai, 1); });
    if (reloaded) UpdateFloor();
    F.ChangeCursor(true);
    if (F.Pages().ViewContents() == 0) {
        F.Drawing().TheClear();
        F.Drawing().ReDraw();
    }
    if (!written) {
        const QString readOnly = SaveFailureText(written.Code(), written.Detail(), path);
        kv::ShowIOError(readOnly.isEmpty() ? written : written.WithText(readOnly), QStringLiteral("Save1Click"));
        return false;
    }
    if (!reloaded) kv::ShowIOError(reloaded, QStringLiteral("Save1Click"));
    return true;
}

bool TFormDocuments::ReadDataFile(const QString& path) {
    TReadResult result = TReadResult::Refused;
    {
        TStatusProgress progress(F);
        result = ReadDataFileResult(path);
    }
    switch (result) {
    case TReadResult::Read:
    case TReadResult::PartLost:
        return true;
    case TReadResult::Damaged:
        // Nothing of the damaged document stays: an empty building.
        F.ResetModel(0);
        return false;
    case TReadResult::Refused:
        break;
    }
    return false;
}

void TFormDocuments::SaveKai(int nKai) {
    if (nKai == -1) {
        if (nModGeom <= 0) return;
        // The span list and the pattern count must be current before writing.
        if (nModMemb > 0) UpdateFloor();
        nKai = nCurKai;
    }
    kvw2::WriteFloorFile(nKai);
    nModGeom = 0;
}

// Unlike KV6, whose command line names a data file only, KVW2 also takes
// "archive\member" there, as its recent-file list does: the member is
// extracted through the archiver to a copy that is read and removed.
void TFormDocuments::OpenFile(const QString& path) {
    QString archive, member;
    if (kv::SplitArchivePath(path, archive, member) && QFileInfo(archive).isFile()) {
        if (!kv::IsSafeMemberName(member)) {
            kv::ShowWarning(kv::kMsgBadFileName);
            return;
        }
        // The copy goes to this run's private folder under the member's bare
        // file name, so no name from the archive decides where it is written.
        const QString folder = kv::PrepareArchiveFolder(strWorkBase);
        if (folder.isEmpty()) return;
        const QString copy = WithSlash(folder) + kv::MemberFileName(member);
        if (kv::ExtractFromArchive(fArchiver, archive, member, copy) > 0) {
            F.ChangeCursor(false);
            if (ReadDataFile(copy)) {
                fDocs.AfterOpen(path);
                fDocs.AddRecentFile(fDocs.CurPath);
            }
            QFile::remove(copy);
            F.ChangeCursor(true);
            F.Modes().UpdateStatusBar();
        }
        return;
    }
    if (!QFileInfo(path).isFile()) return;
    F.ChangeCursor(false);
    if (ReadDataFile(path)) {
        fDocs.AfterOpen(path);
        fDocs.AddRecentFile(fDocs.CurPath);
    }
    F.ChangeCursor(true);
    F.Modes().UpdateStatusBar();
}

// The archiver adds by name only: KVW2 keeps no member's place.  The copy
// is written in this run's private folder and removed after the add.
bool TFormDocuments::WriteIntoArchive(const QString& archive, const QString& fileName, int) {
    const QString folder = kv::PrepareArchiveFolder(strWorkBase);
    if (folder.isEmpty()) {
        kv::ShowWarning(kArchiveSaveFailed);
        return false;
    }
    const QString copy = WithSlash(folder) + fileName;
    bool saved = WriteDocument(copy);
    if (saved) {
        {
            const TDisabledWhile disabled(&F);
            saved = (AddToArchive ? AddToArchive(archive, copy) : kv::AddToArchive(fArchiver, archive, copy)) > 0;
        }
        if (!saved) kv::ShowWarning(kArchiveSaveFailed);
    }
    QFile::remove(copy);
    return saved;
}

// Unlike KV6, KVW2's open chooser lists both cases of the extension; the
// save chooser is the one of both editions.
QString TFormDocuments::ArchiveDialog(bool save) {
    if (save) return kv::RunSaveArchiveDialog(&F);
    QFileDialog dialog(&F, QStringLiteral("書庫ファイルから開く"));
    dialog.setObjectName("OpenDialog2");
    dialog.setNameFilter(QStringLiteral("書庫ファイル(*.zip *.ZIP)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return QString();
}

QString TFormDocuments::ChooseArchiveMember(const QString& archive, int& index) {
    kv::TReadZipDlg dlg(&F);
    dlg.ShowFileList(archive, Extension());
    if (F.RunDialog(dlg) != QDialog::Accepted) return QString();
    index = dlg.nMemberIndex;
    return dlg.strMemberName;
}

QString TFormDocuments::MemberNameDialog(const QString& proposed) {
    kv::TWriteZipDlg dlg(&F);
    dlg.Edit1->setText(proposed);
    return dlg.exec() == QDialog::Accepted ? dlg.strFileName : QString();
}

// KVW2 says that the member could not be had when its folder cannot.
QString TFormDocuments::ArchiveCopyFolder() {
    const QString folder = kv::PrepareArchiveFolder(strWorkBase);
    if (folder.isEmpty()) {
        kv::ShowWarning(kv::kMsgExtractFailed);
        return QString();
    }
    return WithSlash(folder);
}

int TFormDocuments::ExtractMember(const QString& archive, const QString& member, const QString& target,
                                  int index) {
    const TDisabledWhile disabled(&F);
    return ExtractFromArchive ? ExtractFromArchive(archive, member, target)
                              : kv::ExtractFromArchive(fArchiver, archive, member, target, index);
}

// A test's stand-in counts as the archiver.
bool TFormDocuments::HasArchiver() const {
    return ExtractFromArchive || !fArchiver.isEmpty();
}

void TFormDocuments::ShowOpenedDocument() {
    RefillFloorBox(F.Widgets().CboTarget);
    nCurKai = 0;
    if (const kv::TIOResult loaded = kv::TIOResult::Of([] { LoadFloor(0, 1); }); !loaded)
        kv::ShowIOError(loaded, QStringLiteral("AfterOpen"));
    UpdateFloor();
    F.Drawing().UpdateScale();
    F.Pages().SelectViewPage(0);
    F.Modes().SelectViewMode(0);
    F.Modes().UpdateBeamMarkList(2);
    nModify = nModGeom = nModPre = nModCalc = nModMat = 0;
    // A building mended on reading is no longer its file: closing asks to
    // save it.
    if (ReadMendedDocument()) nModify = 1;
    nCurSubBeamMark = nCurSlabMark = -1;
    HoldOverView(F, 0);
    F.Messages().Clear();
    F.ShowCalcLevel();
    F.Plan().bReDraw = true;
    F.Drawing().ReDraw();
}

void TFormDocuments::MakeBuildingFromWizard() {
    kv::TInpSpanDlg dlg(&F, QStringLiteral("Kelvane/W(*.kvw)"));
    dlg.InitialData();
    if (F.RunDialog(dlg) != 1) return;

    F.Plan().bReDraw = false;
    int keep = dlg.nImport;
    if (keep > 0) keep = ReadTemplateGlobals(keep, dlg.EditImpFile1->text().trimmed());
    F.ResetModel(keep);
    // The level box and the message list follow the reset, as on open.
    F.ShowCalcLevel();
    F.Messages().Clear();
    F.Modes().SetStat();
    F.Modes().UpdateBeamMarkList(2);
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < kMaxAxis; ++i) {
            JikuKaiName[static_cast<std::size_t>(d * kSpanRow + i)] = dlg.m_Jiku[d][i];
            SpanLen[static_cast<std::size_t>(d * kSpanRow + i)] = dlg.m_Span[d][i];
        }
        JikuKaiNum[d] = std::clamp(dlg.m_SpanNum[d], 1, kMaxAxis - 1);
    }
    JikuKaiName[kFloorNameBase] = dlg.EditKaiName->text().trimmed();
    SpanLen[kStoreyHeightBase] = dlg.Kaidaka;

    RefillFloorBox(F.Widgets().CboTarget);
    nCurKai = 0;
    UpdateFloor();
    F.Modes().SelectViewMode(0);
    F.Modes().UpdateBeamMarkList(2);
    nModify = nModGeom = nModPre = nModCalc = 0;
    nCurSubBeamMark = nCurSlabMark = -1;
    nModGeom = 1;
    if (const kv::TIOResult saved = kv::TIOResult::Of([this] { SaveKai(-1); }); !saved)
        kv::ShowIOError(saved, QStringLiteral("NewBld1Click"));
    F.Plan().bReDraw = true;
    F.Drawing().TheClear();
    F.Drawing().UpdateScale();
    F.Drawing().ReDraw();
    F.Modes().SetStat();
    F.Modes().UpdateStatusBar();
    // The new building counts as an unsaved change.
    ++nModify;
    ++nModPre;
    ++nModCalc;
    if (F.Widgets().ToolDlg && F.Widgets().ToolDlg->isVisible()) F.Widgets().ToolDlg->UpdateAll();
}

} // namespace kvw2
