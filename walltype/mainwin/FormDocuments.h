#pragma once
// KVW2's side of the documents service: its data file (.kvw) read into the
// window and written, its file dialogs, its daily backups (only in the
// folder set, none without one), its archive copies (in this run's private
// archive folder, through the archiver with the window disabled), the
// window after a read, the new document and the new building.
#include "common/gui/Documents.h"

#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <functional>

namespace kvw2 {

class TMainForm;

class TFormDocuments final : public kv::TDocumentHooks {
public:
    explicit TFormDocuments(TMainForm& form) : F(form), fDocs(*this) {}
    TFormDocuments(const TFormDocuments&) = delete;
    TFormDocuments& operator=(const TFormDocuments&) = delete;

    kv::TDocuments& Documents() { return fDocs; }
    const kv::TDocuments& Documents() const { return fDocs; }

    // Opens the document named on the command line as it stands (no
    // character stands for another): a data file, or "archive\member",
    // whose member is extracted to this run's private folder, read and
    // removed.  A missing file or archive is passed over without a message.
    void OpenFile(const QString& path);
    // Reads the document at path (data file routine) with the status
    // progress; true when the building was read.  A damaged document leaves
    // an untitled empty building.
    bool ReadDataFile(const QString& path);
    // Writes a floor file back.  -1: the current floor, only when nModGeom
    // > 0, after UpdateFloor when nModMemb > 0; an explicit floor always.
    // The file is replaced only when complete; raises EInOutError.
    void SaveKai(int nKai);

    // The archiver program the archive copies run (path), empty when not
    // found: no archive is then read or written through it.
    void UseArchiver(const QString& path) { fArchiver = path; }
    // The archiver's add and extraction runs (result > 0 on success); unset,
    // Pakzo.  The window is disabled while they run.  Tests stand in for
    // the archiver here.
    std::function<int(const QString& archive, const QString& file)> AddToArchive;
    std::function<int(const QString& archive, const QString& member, const QString& target)>
        ExtractFromArchive;

    // kv::TDocumentHooks
    bool Modified() const override;
    void MarkSaved() override;
    bool SaveForQuestion() override { return fDocs.Save(); }
    QString Extension() const override { return QStringLiteral(".kvw"); }
    QString BackupFolder() const override;
    void ShowPlanFirst() override;
    // The current floor is written by WriteDocument, after the chooser.
    bool BeforeSaveAs() override { return true; }
    // Writes the document at path, then reloads the current floor; false
    // (the user told) when it was not written: the old file then stays.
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
    bool HasBuildingWizard() const override { return true; }
    void MakeBuildingFromWizard() override;
    QString ArchiveDialog(bool save) override;
    QString ChooseArchiveMember(const QString& archive, int& index) override;
    QString MemberNameDialog(const QString& proposed) override;
    QString ArchiveCopyFolder() override;
    int ExtractMember(const QString& archive, const QString& member, const QString& target, int index) override;
    bool HasArchiver() const override;

private:
    // The open document while another file is read: a private copy of it
    // and what of the window goes with it.
    struct TKeptDocument {
        QTemporaryDir Folder;
        QString File; // the document's copy
        QString Work; // the work base's files
        int Floor = 0;
        int View = 0;
        std::array<int32_t, 6> Counters{};
        std::array<bool, 4> Flags{};
    };
    // False when no whole copy could be made.
    bool Keep(TKeptDocument& kept);
    void RestoreCounters(const TKeptDocument& kept);
    // Reads the copy back with the work base's files, into the window as it
    // was; false when it could not.
    bool TakeBack(const TKeptDocument& kept);

    TMainForm& F;
    kv::TDocuments fDocs;
    QString fArchiver;
};

} // namespace kvw2
