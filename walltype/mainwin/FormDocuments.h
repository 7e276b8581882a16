#pragma once
// KVW2's side of the documents service: its data file (.kvw) read into the
// window and written, its file dialogs, its daily backups (only in the
// folder set, none without one), its archive copies (in this run's private
// archive folder, through the archiver with the window disabled) and the
// new document.
#include "common/gui/Documents.h"

#include <QString>

namespace kvw2 {

class TMainForm;

class TFormDocuments final : public kv::TDocumentHooks {
public:
    explicit TFormDocuments(TMainForm& form) : F(form), fDocs(*this) {}
    TFormDocuments(const TFormDocuments&) = delete;
    TFormDocuments& operator=(const TFormDocuments&) = delete;

    kv::TDocuments& Documents() { return fDocs; }
    const kv::TDocuments& Documents() const { return fDocs; }

    // "データの初期化(&N)": the save question, then the empty building.
    void NewDocument();

    // kv::TDocumentHooks
    bool Modified() const override;
    void MarkSaved() override;
    // The window's save command, which a test may script.
    bool SaveForQuestion() override;
    QString Extension() const override { return QStringLiteral(".kvw"); }
    QString BackupFolder() const override;
    void ShowPlanFirst() override;
    // The current floor is written by WriteDocument, after the chooser.
    bool BeforeSaveAs() override { return true; }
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

} // namespace kvw2
