#pragma once
// KV6's side of the documents service: its data file (.kve) read into the
// window and written with the status progress, its file dialogs, its daily
// backups (in the data folder's "BAK" unless the user named a folder), its
// archive copies (in the window's private folder, through the archiver calls
// the command host installs) and the new document.
#include "common/gui/Documents.h"

#include <QString>
#include <functional>

namespace kv6 {

class TMainForm;

class TFormDocuments final : public kv::TDocumentHooks {
public:
    explicit TFormDocuments(TMainForm& form) : F(form), fDocs(*this) {}
    TFormDocuments(const TFormDocuments&) = delete;
    TFormDocuments& operator=(const TFormDocuments&) = delete;

    kv::TDocuments& Documents() { return fDocs; }
    const kv::TDocuments& Documents() const { return fDocs; }

    // The new command: the save question, then the empty building.
    void NewDocument();
    // Opens a data file named on the command line; a missing file is passed
    // over without a message.
    bool OpenFile(const QString& path);

    // Writes the whole document to path through writer, which replaces the
    // file only after a complete write, with the status progress and no
    // closing meanwhile.  False after a failure, which the user has been
    // told of; the old file is then unchanged.
    bool WriteWith(const QString& path, void (*writer)(const QString&), const char* what);
    // The layout of Ver.5.1 (nVer 1) or Ver.5.2 (2).
    bool WriteOldVersion(const QString& path, int nVer);
    // The writer leaves another floor in the tables: the current floor is
    // loaded again and drawn.
    void ReloadAfterSave();
    // Writes the current floor's file; false (and the user told) when it fails.
    bool SaveCurrentFloor();

    // The folder of the window's archive copies, ending in "/".
    QString strTempFolder;
    // The archiver calls the command host is given (result > 0 on success);
    // unset counts as a failure.
    std::function<int(const QString& archive, const QString& member, const QString& target)>
        ExtractFromArchive;
    std::function<int(const QString& archive, const QString& file, int index)> AddToArchive;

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

private:
    TMainForm& F;
    kv::TDocuments fDocs;
};

} // namespace kv6
