#pragma once
// KV6's side of the documents service: its data file (.kve) read into the
// window and written with the status progress, its file dialogs, its daily
// backups (in the data folder's "BAK" unless the user named a folder), its
// archive copies (in the window's private folder, through the archiver
// Pakzo), the window after a read, the new document and the new building
// with its template import.
#include "common/gui/Documents.h"
#include "mainwin/Commands.h"

#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace kvtest {
class MainFormTest;
}

namespace kv6 {

class TMainForm;

// What the building dialog hands to the new building.
struct TNewBuildingInput {
    std::array<std::array<QString, 51>, 2> m_Jiku; // axis names, X then Y
    std::array<std::array<float, 51>, 2> m_Span;   // spans (mm)
    std::array<int32_t, 2> m_SpanNum{1, 1};        // highest axis index
    QString EditKaiName;                           // name of floor 0
    float Kaidaka = 0.0f;                          // its storey height (mm)
    int32_t nImport = 0;                           // 0 none, 1 slabs, 2 sub-beams, 3 both
    QString EditImpFile1;                          // the template data file
};

class TFormDocuments final : public kv::TDocumentHooks {
public:
    explicit TFormDocuments(TMainForm& form) : F(form), fDocs(*this) {}
    TFormDocuments(const TFormDocuments&) = delete;
    TFormDocuments& operator=(const TFormDocuments&) = delete;

    kv::TDocuments& Documents() { return fDocs; }
    const kv::TDocuments& Documents() const { return fDocs; }

    // Opens a data file named on the command line; a missing file is passed
    // over without a message.
    bool OpenFile(const QString& path);

    // Writes the whole document to path through writer, which replaces the
    // file only after a complete write, with the status progress and no
    // closing meanwhile.  False after a failure, which the user has been
    // told of; the old file is then unchanged.
    bool WriteWith(const QString& path, void (*writer)(const QString&), const char* what);
    // A write of WriteWith is going: the window does not close meanwhile.
    bool Writing() const { return fWriting; }
    // A command broken off half-way left no write going.
    void WritingBrokenOff() { fWriting = false; }
    // The layout of Ver.5.1 (nVer 1) or Ver.5.2 (2).
    bool WriteOldVersion(const QString& path, int nVer);
    // The writer leaves another floor in the tables: the current floor is
    // loaded again and drawn.
    void ReloadAfterSave();
    // Writes the current floor's file; false (and the user told) when it fails.
    bool SaveCurrentFloor();

    // Lays down the new building of an accepted building dialog.
    void MakeNewBuilding(const TNewBuildingInput& input);
    // Takes the sub-beam list (k 2, 3) and the slab list (k 1, 3) of another
    // data file; k on success, 0 when the file was refused.
    int ReadTemplateGlobals(int k, const QString& path);
    // The building dialog of the new-building command (true on OK); unset
    // while that dialog is not built.
    void UseNewBuildingDialog(std::function<bool(TNewBuildingInput&)> show) {
        fShowNewBuildingDialog = std::move(show);
    }

    // Makes the window's private folder of archive copies (emptied of what
    // a run that ended abruptly left); the folder goes when the window does.
    void InstallArchiveFolder();
    // The start of the window: archive copies go into folder (ending in "/")
    // until InstallArchiveFolder makes the private one.
    void KeepArchiveCopiesIn(const QString& folder) { fTempFolder = folder; }

    // kv::TDocumentHooks
    bool Modified() const override;
    void MarkSaved() override;
    bool SaveForQuestion() override { return fDocs.Save(); }
    QString Extension() const override { return QStringLiteral(".kve"); }
    QString BackupFolder() const override;
    void ShowPlanFirst() override;
    bool BeforeSaveAs() override { return SaveCurrentFloor(); }
    bool WriteDocument(const QString& path) override;
    bool WriteIntoArchive(const QString& archive, const QString& fileName, int index) override;
    bool ReadDocument(const QString& readPath, const QString& docPath) override;
    QString ExtractForOpen(const QString& archive, const QString& member) override;
    QString OpenDialog(const QString& currentPath) override;
    QString SaveDialog(const QString& name) override;
    void SetCaption() override;
    void UpdateStatusBar() override;
    void AfterOpenCommand() override;
    void ShowOpenedDocument() override;
    void MakeEmptyDocument() override;
    bool HasBuildingWizard() const override { return static_cast<bool>(fShowNewBuildingDialog); }
    void MakeBuildingFromWizard() override;
    QString ArchiveDialog(bool save) override;
    QString ChooseArchiveMember(const QString& archive, int& index) override;
    QString MemberNameDialog(const QString& proposed) override;
    QString ArchiveCopyFolder() override;
    int ExtractMember(const QString& archive, const QString& member, const QString& target, int index) override;
    bool HasArchiver() const override;

private:
    // The tests set the write going as a window in the middle of one has it.
    friend class ::kvtest::MainFormTest;
    // The open document while another file is read: a private copy of it
    // and what of the window goes with it.
    struct TKeptDocument {
        QTemporaryDir Folder;
        QString File; // the document's copy
        QString Work; // the work base's files
        QString Path, Name;
        int ArchiveIndex = -1;
        TReportCommands::TViewKeep View; // floor, page and frame shown
        std::array<int32_t, 9> Counters{};
        std::array<bool, 7> Flags{};
    };
    // False when no whole copy could be made.
    bool Keep(TKeptDocument& kept);
    void RestoreCounters(const TKeptDocument& kept);
    // Reads the copy back with the work base's files, into the window as it
    // was; false when it could not.
    bool TakeBack(const TKeptDocument& kept);

    // The archiver's add of file to archive (index: the member of that
    // place it replaces); a failed add is told.
    int AddToArchive(const QString& archive, const QString& file, int index);

    TMainForm& F;
    kv::TDocuments fDocs;
    bool fWriting = false;
    std::function<bool(TNewBuildingInput&)> fShowNewBuildingDialog;
    // The folder of the window's archive copies, ending in "/".
    QString fTempFolder;
};

} // namespace kv6
