#pragma once
// The documents service of both main windows: the document of the run (its
// path and name), the save question, new, the new building, open, open of a
// recent file, open of an archive member, save, save under a new name, save
// into an archive, the daily backup copy and the recent-file lists.  What
// depends on the edition's model and window (reading and writing its data
// file, its dialogs, its file extension, where its backups go, its archive
// copies, the window after a read) is asked of the edition through
// TDocumentHooks.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace kv {

inline const QString kUntitledDocument = QStringLiteral("無題");
inline const QString kMsgSaveQuestion =
    QStringLiteral("データが変更されています。このデータを保存しますか？");
inline const QString kMsgMovedOrDeleted = QStringLiteral("このファイルは移動または削除されています。");
inline const QString kMsgBackupFailed = QStringLiteral("バックアップファイルを作成できませんでした: %1");
inline const QString kMsgExtractFailed = QStringLiteral("書庫ファイルからデータを取り出せませんでした");

// The archive chooser of the save-into-archive command of both editions
// (object name "SaveDialog2"): ZIP archives, and a name typed without an
// extension gets ".zip".  The document is only added to an archive that
// exists, so no overwrite question.  Empty: cancelled.
QString RunSaveArchiveDialog(QWidget* parent);
inline const QString kArchiveFileFilter = QStringLiteral("書庫ファイル(*.ZIP)");

// The name of a document: the file name of path (after its last "/" or
// "\", so also of an archive member) without its extension.
QString DocumentName(const QString& path);

// What an edition does for its documents service.
class TDocumentHooks {
public:
    virtual ~TDocumentHooks() = default;

    // The document has changes not yet saved.
    virtual bool Modified() const = 0;
    // The change counters of a saved document.
    virtual void MarkSaved() = 0;
    // Yes to the save question: the save that answers it; false when it
    // did not happen (cancelled, failed).
    virtual bool SaveForQuestion() = 0;
    // The extension of the edition's data file, with its dot (".kve").
    virtual QString Extension() const = 0;
    // The folder of the daily backups, ending in "/"; empty: none is made.
    virtual QString BackupFolder() const = 0;

    // The plan page before a save: the writer walks every floor.
    virtual void ShowPlanFirst() = 0;
    // What comes before the chooser of a save under a new name; false stops
    // the command (the user has been told why).
    virtual bool BeforeSaveAs() = 0;
    // Writes the whole document to path, the tables left as they were;
    // false after a failure the user has been told of (the file unchanged).
    virtual bool WriteDocument(const QString& path) = 0;
    // Writes the document into archive as the member fileName (index >= 0:
    // the member of that place it replaces); false after a failure the user
    // has been told of.
    virtual bool WriteIntoArchive(const QString& archive, const QString& fileName, int index) = 0;
    // Reads readPath as the document docPath (they differ for an archive
    // member, read from a copy); the window shows it, or what the edition
    // shows after a refused file.  True when it was read.
    virtual bool ReadDocument(const QString& readPath, const QString& docPath) = 0;
    // A copy of member of archive to open, for a recent file; empty when it
    // cannot be had (the user told as the edition does).
    virtual QString ExtractForOpen(const QString& archive, const QString& member) = 0;

    // The edition's file dialogs (empty: cancelled).
    virtual QString OpenDialog(const QString& currentPath) = 0;
    virtual QString SaveDialog(const QString& name) = 0;
    // The window's caption and status bar after a change of the document.
    virtual void SetCaption() = 0;
    virtual void UpdateStatusBar() = 0;
    // After the open command, read or not: the echo list starts again.
    virtual void AfterOpenCommand() = 0;
    // The window after a document was read (also the untitled document a
    // refused file leaves): floor 0 current, the views, the message list and
    // the change counters reset.
    virtual void ShowOpenedDocument() = 0;

    // The new document: the empty building shown, floor file 0 written.
    virtual void MakeEmptyDocument() = 0;
    // Whether the new-building command has its wizard to show.
    virtual bool HasBuildingWizard() const = 0;
    // The wizard, then the building it describes (nothing on cancel).
    virtual void MakeBuildingFromWizard() = 0;

    // -- documents in ZIP archives --
    // The edition's archive chooser (save: the archive a document is added
    // to, which may exist); empty: cancelled.
    virtual QString ArchiveDialog(bool save) = 0;
    // The member list of archive with the edition's data files: the stored
    // name of the member chosen and its place in the archive (index);
    // empty: cancelled.
    virtual QString ChooseArchiveMember(const QString& archive, int& index) = 0;
    // The member-name box offering proposed; empty: cancelled.
    virtual QString MemberNameDialog(const QString& proposed) = 0;
    // The private folder the member to open is copied into, ending in "/";
    // empty when it cannot be had (the user told as the edition does).
    virtual QString ArchiveCopyFolder() = 0;
    // The archiver's extraction of member (index: its place, -1 by its
    // name) of archive as target; > 0 on success.
    virtual int ExtractMember(const QString& archive, const QString& member, const QString& target,
                              int index) = 0;
    // Whether there is an archiver to run: a missing one has said so itself.
    virtual bool HasArchiver() const = 0;
};

class TDocuments {
public:
    explicit TDocuments(TDocumentHooks& hooks) : fHooks(hooks) {}
    TDocuments(const TDocuments&) = delete;
    TDocuments& operator=(const TDocuments&) = delete;

    // The document: its path (empty: untitled; an archive member is the
    // archive's path, a backslash and the member name) and its name.
    QString CurPath;
    QString CurName;
    // The place in its archive of the member the document was opened from
    // (-1: not known, or not a member).
    int ArchiveIndex = -1;
    // Recent files: the list read at start-up and the documents of this run
    // (oldest first).
    std::array<QString, 5> OldFiles;
    int32_t NumOldFiles = 0;
    std::array<QString, 5> NewFiles;
    int32_t NumNewFiles = 0;
    // The daily backup: 0 on; the folder set by the user (empty: the
    // edition's rule, TDocumentHooks::BackupFolder).
    int32_t nBackup = 0;
    QString BackupPath;
    // File choosers of the open and save commands (empty: cancelled); unset
    // means the edition's file dialogs.  Tests hand the answers in.
    std::function<QString()> ChooseOpenFile;
    std::function<QString(const QString& name)> ChooseSaveFile;
    // Choosers of the archive commands: the archive to open from, the one to
    // save into and the member's name (offered: the document's name); unset
    // means the edition's dialogs.
    std::function<QString()> ChooseOpenArchive;
    std::function<QString()> ChooseSaveArchive;
    std::function<QString(const QString& offered)> ChooseMemberName;

    // The document is path from now on (its name from the path).
    void SetDocument(const QString& path);
    // An untitled document: no path, the name "無題", the caption.
    void SetUntitled();

    // The save question before a command drops a changed document: false
    // when the command must stop (Cancel, or Yes and the save did not happen).
    bool AskSaveQuestion();
    // The new command ("データの初期化"): the question, then the empty
    // building.  The document keeps its name.
    void New();
    // The new-building command: the question, the wizard, the building.
    void NewBuilding();
    // The window after path was read (empty: the untitled document a refused
    // file leaves) and the document is path.
    void AfterOpen(const QString& path);
    // The open command: the question, the chooser, the read; true when a
    // document was read.
    bool Open();
    // Opens OldFiles[n - 1] (n 1..5), also a member of an archive.
    void OpenRecentFile(int n);
    // Opens a data-file member of a ZIP archive, read from a copy in the
    // edition's private folder; true when it was read.  A save replaces that
    // member (by its place).
    bool OpenFromArchive();
    // Saves under the document's path (under a new name when untitled);
    // true when it was saved.
    bool Save();
    // Saves under a chosen name; true when it was saved.
    bool SaveAs();
    // Saves into a chosen ZIP archive under a chosen member name (a name not
    // ending in exactly the edition's extension gets it); true when it was
    // saved.  From then on the document is that member.
    bool SaveIntoArchive();
    // The day's copy of the document before it is overwritten:
    // "<folder><name>-yyyy-MM-dd<ext>", one a day, made under a ".part" name
    // and renamed only when complete.
    void MakeDailyBackup();

    // Adds path as the newest document of this run.
    void AddRecentFile(const QString& path);
    // Reads and writes the recent-file lists under the registry key.
    void ReadRecentFiles(const QString& key);
    void WriteRecentFiles(const QString& key) const;

private:
    TDocumentHooks& fHooks;
};

} // namespace kv
