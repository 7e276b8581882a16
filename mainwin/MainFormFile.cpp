// Document commands of the main window: new, open, recent files, save, save
// under a new name, the new building with its template import, the save
// question, the daily backup and the writing of the current floor.
#include "common/CommandGuard.h"
#include "common/RecentFiles.h"
#include "mainwin/Archive.h"
#include "mainwin/ExReload.h"
#include "mainwin/MainForm.h"
#include "mainwin/ToolDlg.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/UpdateFloor.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "ultimate/ExResults.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>

namespace kv6 {

namespace {

const QString kSaveQuestion = QStringLiteral("データが変更されています。このデータを保存しますか？");
const QString kMovedOrDeleted = QStringLiteral("このファイルは移動または削除されています。");
const QString kTemplateIncompatible = QStringLiteral("このファイルのデータ形式は互換性がありません。");
const QString kTemplateOld = QStringLiteral("旧バージョンのデータはインポートできません。");
const QString kOpenFailed = QStringLiteral("次のファイルを読み込めませんでした。新しいデータになります: %1");
const QString kBackupFailed = QStringLiteral("バックアップファイルを作成できませんでした: %1");

// Folder part and name part of a path written with either separator (an
// archive member is the archive path, a backslash and the member name).
int LastSeparator(const QString& path) {
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}
QString FolderPart(const QString& path) {
    const int sep = LastSeparator(path);
    return sep >= 0 ? path.left(sep) : QString();
}
QString NamePart(const QString& path) {
    return path.mid(LastSeparator(path) + 1);
}
QString BaseNameOf(const QString& path) {
    const QString name = NamePart(path);
    const int dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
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

} // namespace

bool TMainForm::AskSaveQuestion() {
    if (nModify <= 0) return true;
    const kv::TBoxAnswer answer = kv::AskYesNoCancel(kSaveQuestion);
    if (answer == kv::TBoxAnswer::Cancel) return false;
    if (answer == kv::TBoxAnswer::Yes) {
        SaveDocument();
        // A save that did not happen (dialog cancelled, write failed) must not
        // let the command drop the document.
        return nModify <= 0;
    }
    return true;
}

TIOResult TMainForm::SaveKai(int nKai) {
    if (nKai == -1 && nModGeom == 0) return {};
    if (nKai == -1) {
        nKai = nCurKai;
        if (nModMemb > 0) UpdateFloor();
    }
    // The floor file is replaced only by a whole record; on failure the
    // tables keep the edits and nModGeom still asks for the save.
    const TIOResult r = TIOResult::Of([nKai] { SaveFloorFile(nKai); });
    if (r) nModGeom = 0;
    return r;
}

void TMainForm::NewDocument() {
    if (!AskSaveQuestion()) return;
    ResetModel(kResetAll);
    nCurKai = 0;
    CboTarget->setCurrentIndex(0);
    SelectEnd(false, 0);
    const TIOResult saved = SaveKai(0);
    ClearMessage();
    if (PageControlView->currentIndex() != 0) ShowPlanPage(0);
    SetStat();
    RefreshModeMarks(2);
    UpdateStatusBar();
    TheClear();
    UpdateScale();
    ReDraw();
    nModify = 0;
    // Floor file 0 still holds the old floor: the next save must write it.
    nModGeom = saved ? 0 : 1;
    // The tool window lists the members of the building shown.
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
    ReportFailure("New1Click", saved);
}

void TMainForm::AfterOpen(const QString& path) {
    RefillFloorBox(CboTarget);
    nCurKai = 0;
    LoadFloor(0, 1);
    UpdateFloor();
    UpdateScale();
    // Another building: its plan is shown from the top left.
    ScrollPlanHome();
    {
        const QSignalBlocker block(PageControlView);
        PageControlView->setCurrentIndex(0);
    }
    ViewContents = 0;
    ViewMode = 0;
    CboViewMode->setCurrentIndex(0);
    ChangeMode();
    RefreshModeMarks(2);
    nModify = nModGeom = nModPre = nModCalc = nModMat = nModEx = nModRep = 0;
    nLastSubBeamMark = nLastSlabMark = -1;
    if (ResetHooks().SyncOverView) ResetHooks().SyncOverView();
    UpdateCboCalcOpt();
    ClearMessage();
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
    CurPath = path;
    CurName = BaseNameOf(path);
    fArchiveIndex = -1;
    SetCaption();
}

// Reads readPath as the document docPath (they differ for an archive member,
// which is read from a temporary copy).  A refused file leaves a new untitled
// document: the reader has reset the model, and the window must no longer
// name the previous document, or a following save would overwrite it with
// the empty building.
bool ReadDocument(TMainForm& form, const QString& readPath, const QString& docPath, int oldView) {
    bool ok = false;
    {
        TStatusProgress progress(form.StatusPanel0, form.StatusPanel1);
        ok = ReadDataFile(readPath);
    }
    if (ok) {
        form.AfterOpen(docPath);
        if (oldView != 0) form.ShowPlanPage(0);
        return true;
    }
    form.AfterOpen(QString());
    form.CurName = QStringLiteral("無題");
    form.CurPath.clear();
    form.SetCaption();
    form.ShowPlanPage(0);
    form.ShowMessage(kOpenFailed.arg(QDir::toNativeSeparators(docPath)), 5);
    form.TheClear();
    form.ReDraw();
    return false;
}

bool TMainForm::OpenFile(const QString& path) {
    // A missing file is passed over without a message, as at start-up.
    if (!QFileInfo::exists(path)) return false;
    const int oldView = ViewContents;
    ChangeCursor(false);
    const bool ok = ReadDocument(*this, path, path, oldView);
    if (ok) AddRecentFile(CurPath);
    ChangeCursor(true);
    UpdateStatusBar();
    return ok;
}

void TMainForm::OpenDocument() {
    if (!AskSaveQuestion()) return;
    const int oldView = ViewContents;
    QString file;
    if (ChooseOpenFile) {
        file = ChooseOpenFile();
    } else {
        QFileDialog dialog(this);
        dialog.setObjectName("OpenDialog1");
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setDefaultSuffix(QStringLiteral("kve"));
        dialog.setNameFilters({QStringLiteral("Kelvane(*.kve)"), QStringLiteral("すべてのファイル(*.*)")});
        QString archive, member;
        if (!CurPath.isEmpty() && !SplitArchivePath(CurPath, archive, member))
            dialog.setDirectory(FolderPart(CurPath));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    if (file.isEmpty()) return;
    ChangeCursor(false);
    if (ReadDocument(*this, file, file, oldView)) AddRecentFile(CurPath);
    ChangeCursor(true);
    UpdateStatusBar();
    nEchoLine = 0;
}

void TMainForm::OpenRecentFile(int index) {
    if (!AskSaveQuestion()) return;
    if (index < 1 || index > NumOldFiles) return;
    const QString path = OldFiles[index - 1];
    // A member of an archive, also one inside a folder of the archive
    // ("a.ZIP\folder/plan.kve"), is extracted first.
    QString archive, member;
    if (SplitArchivePath(path, archive, member)) {
        if (!QFileInfo(archive).isFile()) return;
        const QString copy = strTempFolder + MemberFileName(member);
        const int result = ExtractFromArchive ? ExtractFromArchive(archive, member, copy) : 0;
        if (result <= 0) {
            kv::ShowWarning(kMovedOrDeleted);
            return;
        }
        ChangeCursor(false);
        ReadDocument(*this, copy, path, ViewContents);
        QFile::remove(copy);
        ChangeCursor(true);
        UpdateStatusBar();
        return;
    }
    if (!QFileInfo(path).isFile()) {
        kv::ShowWarning(kMovedOrDeleted);
        return;
    }
    ChangeCursor(false);
    ReadDocument(*this, path, path, ViewContents);
    ChangeCursor(true);
    UpdateStatusBar();
}

void TMainForm::AddRecentFile(const QString& path) {
    kv::AddRecentFile(NewFiles, NumNewFiles, path);
}

void TMainForm::MakeDailyBackup() {
    if (nBackup != 0 || CurName.isEmpty() || CurPath.isEmpty()) return;
    // A member of an archive names no file of its own.
    if (!QFileInfo(CurPath).isFile()) return;
    QString folder = BackupPath.isEmpty() ? strProgDir + "BAK/" : BackupPath;
    if (!folder.endsWith('/')) folder += '/';
    QDir().mkpath(folder);
    const QString target =
        folder + CurName + "-" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + ".kve";
    if (QFileInfo::exists(target)) return;
    // The copy gets its name only when it is complete, so a broken copy never
    // stands in for the day's backup.
    const QString part = target + ".part";
    QFile::remove(part);
    if (!QFile::copy(CurPath, part) || !QFile::rename(part, target)) {
        QFile::remove(part);
        kv::ShowWarning(kBackupFailed.arg(QDir::toNativeSeparators(target)));
    }
}

// Writes the whole document to path through the data file writer, which
// replaces the file only after a complete write.  False after a failure,
// which the user has been told of; the old file is then unchanged.
bool WriteDocumentWith(TMainForm& form, const QString& path, void (*writer)(const QString&),
                       const char* what) {
    form.bWriting = true;
    bool ok = true;
    try {
        TStatusProgress progress(form.StatusPanel0, form.StatusPanel1);
        writer(path);
    } catch (const kv::EInOutError& e) {
        ok = false;
        ReportFailure(what, TIOResult::From(e));
    }
    form.bWriting = false;
    return ok;
}

static bool WriteDocument(TMainForm& form, const QString& path) {
    return WriteDocumentWith(form, path, [](const QString& p) { WriteDataFile(p); }, "WriteDocument");
}

// Back to the plan page before a save: the writer walks every floor.
void BackToPlan(TMainForm& form) {
    if (form.PageControlView->currentIndex() == 0) return;
    {
        const QSignalBlocker block(form.PageControlView);
        form.PageControlView->setCurrentIndex(0);
    }
    form.ShowPlanPage(1);
}

void ShowPlanBeforeSave(TMainForm& form) {
    BackToPlan(form);
}

bool WriteOldVersionDocument(TMainForm& form, const QString& path, int nVer) {
    if (nVer == 1)
        return WriteDocumentWith(form, path, [](const QString& p) { WriteDataFileV51(p); }, "WriteDataFileV51");
    return WriteDocumentWith(form, path, [](const QString& p) { WriteDataFileV52(p); }, "WriteDataFileV52");
}

// The writer leaves another floor in the tables: the current floor is
// loaded again and drawn.
void ReloadAfterSave(TMainForm& form) {
    if (form.ViewContents != 0) return;
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    form.TheClear();
    form.ReDraw();
}

// Writes the current floor's file; false (and the user told) when it fails.
static bool SaveCurrentFloor(TMainForm& form) {
    const TIOResult saved = form.SaveKai(-1);
    ReportFailure("SaveKai", saved);
    return saved.Ok();
}

void TMainForm::SaveDocument() {
    if (CurPath.isEmpty()) {
        SaveDocumentAs();
        return;
    }
    BackToPlan(*this);
    MakeDailyBackup();
    ChangeCursor(false);
    if (!SaveCurrentFloor(*this)) {
        ChangeCursor(true);
        return;
    }
    bool saved = false;
    QString archive, member;
    if (SplitArchivePath(CurPath, archive, member)) {
        const QString copy = strTempFolder + CurName + ".kve";
        const bool written = WriteDocument(*this, copy);
        ChangeCursor(true);
        // The member opened is replaced, not another of its name; a member in
        // a folder of the archive is not: the file goes to the top.
        const int index =
            fArchiveIndex >= 0 && member.compare(CurName + ".kve", Qt::CaseInsensitive) == 0 ? fArchiveIndex : -1;
        if (written) saved = (AddToArchive ? AddToArchive(archive, copy, index) : 0) > 0;
        QFile::remove(copy);
        if (saved && index < 0) fArchiveIndex = -1;
        // The archiver adds a file at the top of the archive under its own
        // name; from now on the document is that member.
        if (saved) CurPath = archive + '\\' + CurName + ".kve";
    } else {
        saved = WriteDocument(*this, CurPath);
        ChangeCursor(true);
    }
    if (saved) {
        nModify = 0;
        nModGeom = 0;
        UpdateStatusBar();
        AddRecentFile(CurPath);
    }
    ReloadAfterSave(*this);
}

void TMainForm::SaveDocumentAs() {
    BackToPlan(*this);
    if (!SaveCurrentFloor(*this)) return;
    QString file;
    if (ChooseSaveFile) {
        file = ChooseSaveFile(CurName);
    } else {
        QFileDialog dialog(this, QStringLiteral("名前をつけて保存"));
        dialog.setObjectName("SaveDialog1");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("kve"));
        dialog.setNameFilter(QStringLiteral("Kelvane(*.kve)"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.selectFile(CurName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".kve");
    ChangeCursor(false);
    if (!WriteDocument(*this, file)) {
        // The document keeps its old name and still counts as changed.
        ChangeCursor(true);
        ReloadAfterSave(*this);
        return;
    }
    CurPath = file;
    CurName = BaseNameOf(file);
    fArchiveIndex = -1;
    SetCaption();
    MakeDailyBackup();
    nModify = 0;
    nModGeom = 0;
    ChangeCursor(true);
    UpdateStatusBar();
    AddRecentFile(CurPath);
    ReloadAfterSave(*this);
}

void TMainForm::NewBuilding() {
    // The building dialog is what the command is for; without it there is
    // nothing to ask.
    if (!ShowNewBuildingDialog) return;
    if (!AskSaveQuestion()) return;
    TNewBuildingInput input;
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < kMaxAxis; ++i) {
            input.m_Jiku[d][i] = JikuKaiName[51 * d + i];
            input.m_Span[d][i] = SpanLen[d][i];
        }
        input.m_SpanNum[d] = JikuKaiNum[d];
    }
    input.EditKaiName = JikuKaiName[kFloorNameBase];
    if (!ShowNewBuildingDialog(input)) return;
    MakeNewBuilding(input);
}

void TMainForm::MakeNewBuilding(const TNewBuildingInput& input) {
    Plan().bReDraw = false;
    int k = input.nImport;
    if (k > 0) k = ReadTemplateGlobals(k, input.EditImpFile1);
    ResetModel(k);
    SetStat();
    RefreshModeMarks(2);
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
    RefillFloorBox(CboTarget);
    nCurKai = 0;
    UpdateFloor();
    ViewMode = 0;
    CboViewMode->setCurrentIndex(0);
    ChangeMode();
    RefreshModeMarks(2);
    nModify = nModGeom = nModPre = nModCalc = 0;
    nLastSubBeamMark = nLastSlabMark = -1;
    nModGeom = 1;
    ReportFailure("MakeNewBuilding", SaveKai(-1));
    Plan().bReDraw = true;
    TheClear();
    UpdateScale();
    ReDraw();
    SetStat();
    UpdateStatusBar();
    ++nModify;
    ++nModPre;
    ++nModCalc;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

int TMainForm::ReadTemplateGlobals(int k, const QString& path) {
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
        ChangeCursor(false);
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
        if (cursor) ChangeCursor(true);
        kv::ShowWarning(kMsgReadError);
        return 0;
    } catch (const ETemplateRefused&) {
        if (F.IsOpen()) F.Cancel();
        F.ResetIOResult();
        if (cursor) ChangeCursor(true);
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
    ChangeCursor(true);
    return k;
}

} // namespace kv6
