#pragma once
// KVCom, the editor of the report comment file: one window with a plain-text
// editor in which the section heading lines ("//" lines) are shown bold in
// colour and cannot be edited.  The number of saves to the file named on the
// command line goes to the registry value "Saved" when the window closes, so
// that the program that started the editor knows whether the comment changed.
#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QTextBlock;
class QTextCharFormat;
class QTextCursor;

namespace kvcom {

// Colour of the heading lines.
inline const QColor kHeadingColor{0x1F, 0x49, 0x7D};

// The registry key and value of the save count.
QString SavedKey();
QString SavedValue();

// The editor control.  A heading line takes no typing, and no key, paste or
// drop may join a heading line with its neighbour or delete part of it.
class TCommentEdit : public QTextEdit {
public:
    explicit TCommentEdit(QWidget* parent = nullptr);

    // A line marked as heading (its text in the heading colour).
    static bool IsHeadingBlock(const QTextBlock& block);
    // Whether typing at the cursor, or replacing its selection, would change
    // a heading line.
    bool TouchesHeading(const QTextCursor& cursor) const;
    // Whether the selection can be removed without changing a heading line:
    // it touches none, or it is whole comment lines ending at a heading.
    bool CanRemoveSelection(const QTextCursor& cursor) const;
    // Removes the selection when it can be removed (Delete, Backspace, cut).
    void RemoveSelection();
    // The format of comment text: black, regular, the default font.
    static QTextCharFormat NormalFormat();
    static QTextCharFormat HeadingFormat();

    // Receives the local files dropped on the editor.
    std::function<void(const QStringList& files)> OnFilesDropped;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class TMainForm : public QMainWindow {
public:
    // arguments: the program's arguments after its name; the first one is
    // the comment file.
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);

    // The file chooser of the import and export commands (tests replace
    // it): forSave chooses the export file.  Empty when cancelled.
    std::function<QString(bool forSave)> ChooseFile;

    // Loads the file's lines into the editor (FFileName stays); false, with
    // the error shown, when the file cannot be read, the text kept.
    bool LoadComment(const QString& path);
    // Saves the editor's lines to path; a save to FFileName counts.  False
    // when nothing was saved (no path, or the error shown).
    bool SaveComment(const QString& path);
    // Offers to save a changed comment; false when the user cancelled (or the
    // save failed), so that the asking operation stops.
    bool AskSaveChanges();
    void MarkHeadingLines();
    void InsertItemClick();
    void UpdateCaretStatus();
    void ShowModified();
    void SetDefaultFont();
    static QString GetMyDocuments();

    // The menu commands.
    void SaveItemClick();
    void ImportItemClick();
    void ExportItemClick();
    void PrintItemClick();
    // Prints the editor's text on printer, titled after FFileName.
    void PrintTo(QPrinter* printer);
    // The files dropped on the window: the first one is loaded.
    void WMDropFiles(const QStringList& files);
    void ActionList2Update();

    // The editor's lines as they are saved.
    QStringList Lines() const;
    QString FileName() const { return FFileName; }
    QString TemplatePath() const { return sTemplate; }
    int SavedCount() const { return nSaved; }
    TCommentEdit* EditorControl() const { return Editor; }
    QString StatusText(int panel) const;
    QAction* Action(const QString& name) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void CreateMenus();
    void SetLines(const QStringList& lines);
    QAction* AddAction(const QString& name, const QString& text, const QKeySequence& key,
                       const QString& hint);
    QString ChooseWithDialog(bool forSave);

    QStringList fArguments;
    QString FFileName;
    QString sTemplate;
    int nSaved = 0;
    bool FUpdating = false;
    bool fShown = false;
    bool fClosed = false;
    QString fDialogFolder;
    TCommentEdit* Editor = nullptr;
    QLabel* fPanels[3] = {nullptr, nullptr, nullptr};
    QList<QAction*> fActions;
};

} // namespace kvcom
