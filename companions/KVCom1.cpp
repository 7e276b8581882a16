/*
 * Edits a plain-text comment whose heading lines the person can select but not change. Loading
 * fills the editor and colours the headings; from then on that colour, not the wording, marks a
 * line as protected, and caret moves check it to switch the editor to read-only and back.
 * Importing, dropping a file and closing first offer to save changes. The first program argument
 * names the file that stands for the comment; successful saves to it are counted, and the count
 * goes to the registry on closing, where the calling program learns of it.
 */
#include "companions/KVCom1.h"

#include "common/CommandGuard.h"
#include "companions/KVComFile.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>

namespace kvcom {

namespace {

const QString kTitle = QStringLiteral("構造計算書のコメント");
const QString kTextFilter = QStringLiteral("テキストファイル(*.txt)");

// The local files of a drag, empty when it carries none.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    // Web links and other non-local addresses are skipped, so a mixed drag gives just its files.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

} // namespace

// Key and value under which FormClose leaves the number of saves. The calling program looks there,
// so neither can change on this side alone.
QString SavedKey() {
    return QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");
}
QString SavedValue() {
    return QStringLiteral("Saved");
}

// ---------------------------------------------------------------------------
// The editor control

TCommentEdit::TCommentEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // The text keeps 6 pixels from the edges of the editor.
    document()->setDocumentMargin(6);
}

// Sets just colour and weight. Face and size are left out, so they follow the document's default
// font, and SetDefaultFont reaches headings and comment text alike.
QTextCharFormat TCommentEdit::NormalFormat() {
    QTextCharFormat f;
    f.setForeground(QColor(Qt::black));
    f.setFontWeight(QFont::Normal);
    return f;
}

QTextCharFormat TCommentEdit::HeadingFormat() {
    QTextCharFormat f;
    f.setForeground(kHeadingColor);
    f.setFontWeight(QFont::Bold);
    return f;
}

// Judged by the colour of the first stretch of text alone. An empty line has no such stretch and
// so is not a heading.
bool TCommentEdit::IsHeadingBlock(const QTextBlock& block) {
    if (!block.isValid()) return false;
    const QTextBlock::iterator it = block.begin();
    if (it.atEnd()) return false;
    return it.fragment().charFormat().foreground().color() == kHeadingColor;
}

// Checks the lines from the start to the end of the selection, both included; without a selection
// that is the caret's line. A selection that merely ends at the start of a heading therefore
// counts as touching it, which CanRemoveSelection then treats as a special case.
bool TCommentEdit::TouchesHeading(const QTextCursor& cursor) const {
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        if (IsHeadingBlock(b)) return true;
        if (b == last) break;
    }
    return false;
}

bool TCommentEdit::CanRemoveSelection(const QTextCursor& cursor) const {
    if (!cursor.hasSelection()) return false;
    if (!TouchesHeading(cursor)) return true;
    // Whole comment lines up to the start of a heading: removing them leaves
    // the heading as it was.
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    const QTextBlock first = document()->findBlock(start), last = document()->findBlock(end);
    // Both ends must be line starts. With the lines "a", "b" and a heading, the range from the
    // start of "a" to the start of the heading may go; from the middle of "a" it may not, since
    // the rest of "a" would join the heading.
    if (first.position() != start || last.position() != end || first == last) return false;
    // The last line is left out of the test: it may be the heading itself, which stays.
    for (QTextBlock b = first; b.isValid() && b != last; b = b.next())
        if (IsHeadingBlock(b)) return false;
    return true;
}

void TCommentEdit::RemoveSelection() {
    QTextCursor c = textCursor();
    if (!CanRemoveSelection(c)) return;
    // Works through the cursor, which read-only does not block. This matters because a selection
    // ending at the start of a heading has already made the editor read-only, yet its comment
    // lines may be removed.
    c.removeSelectedText();
    setTextCursor(c);
}

void TCommentEdit::keyPressEvent(QKeyEvent* e) {
    const QTextCursor c = textCursor();
    const bool removes = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    // Handled before the read-only state is looked at, for the reason given in RemoveSelection. A
    // selection that may not be removed swallows the key without any change.
    if (c.hasSelection() && removes && e->modifiers() == Qt::NoModifier) {
        RemoveSelection();
        e->accept();
        return;
    }
    if (!isReadOnly() && !c.hasSelection()) {
        // Backspace at the start of the line below a heading, or Delete at
        // the end of the line above one, would join the heading with it.
        const bool back = e->key() == Qt::Key_Backspace || e->matches(QKeySequence::DeleteStartOfWord);
        // The word and line variants count too: at the end of a line they also delete the break
        // and pull the next line up.
        const bool forward = e->key() == Qt::Key_Delete || e->matches(QKeySequence::DeleteEndOfWord) ||
                             e->matches(QKeySequence::DeleteEndOfLine);
        if ((back && c.atBlockStart() && IsHeadingBlock(c.block().previous())) ||
            (forward && c.atBlockEnd() && IsHeadingBlock(c.block().next()))) {
            e->accept();
            return;
        }
    }
    // A line break inside a line would not survive the file: every break
    // starts a new line.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text());
        QTextEdit::keyPressEvent(&plain);
        // The base class handled a copy, so its verdict is carried back to the event that Qt goes
        // on with.
        e->setAccepted(plain.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(e);
}

bool TCommentEdit::canInsertFromMimeData(const QMimeData* source) const {
    // QTextEdit::canPaste asks this, so the answer also decides whether PasteItem is enabled.
    return source && source->hasText() && !TouchesHeading(textCursor());
}

void TCommentEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly() || TouchesHeading(textCursor())) return;
    QString text = source->text();
    // The pair has to go first. Replacing single returns before it would turn "a\r\nb" into
    // "a\n\nb" and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Pasted text takes the comment's plain format, never the heading's.
    QTextCursor c = textCursor();
    c.insertText(text, NormalFormat());
    setTextCursor(c);
    // Text typed right after the paste takes the plain format too.
    setCurrentCharFormat(NormalFormat());
    ensureCursorVisible();
}

void TCommentEdit::dragEnterEvent(QDragEnterEvent* e) {
    // Files are accepted over headings as well, since they replace the whole text rather than
    // being inserted at the pointer.
    if (!LocalFiles(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
        return;
    }
    QTextEdit::dragEnterEvent(e);
}

void TCommentEdit::dragMoveEvent(QDragMoveEvent* e) {
    if (!LocalFiles(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
        return;
    }
    // Text is never dropped into a heading line.
    if (TouchesHeading(cursorForPosition(e->position().toPoint()))) {
        e->ignore();
        return;
    }
    QTextEdit::dragMoveEvent(e);
}

void TCommentEdit::dropEvent(QDropEvent* e) {
    const QStringList files = LocalFiles(e->mimeData());
    if (!files.isEmpty()) {
        e->acceptProposedAction();
        if (OnFilesDropped) OnFilesDropped(files);
        return;
    }
    if (TouchesHeading(cursorForPosition(e->position().toPoint()))) {
        e->ignore();
        return;
    }
    QTextEdit::dropEvent(e);
}

// ---------------------------------------------------------------------------
// The main window

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), fArguments(arguments) {
    setWindowTitle(kTitle);
    Editor = new TCommentEdit(this);
    setCentralWidget(Editor);
    // The editor covers the middle of the window and receives the drops made there, so it passes
    // file lists on. Drops on the rest of the window arrive in TMainForm::dropEvent; both end in
    // WMDropFiles.
    Editor->OnFilesDropped = [this](const QStringList& files) {
        kv::RunGuarded("WMDropFiles", [this, &files] { WMDropFiles(files); });
    };

    // Line and column, modified mark, and a third panel left empty.
    const int widths[3] = {120, 100, 50};
    for (int i = 0; i < 3; ++i) {
        fPanels[i] = new QLabel(this);
        fPanels[i]->setFixedWidth(widths[i]);
        statusBar()->addWidget(fPanels[i]);
    }
    // The actions have to exist before FormCreate and the signals below reach ActionList2Update,
    // which does nothing while the list is empty.
    CreateMenus();

    connect(Editor, &QTextEdit::cursorPositionChanged, this,
            kv::Guarded("UpdateCaretStatus", [this] { UpdateCaretStatus(); }));
    connect(Editor, &QTextEdit::selectionChanged, this,
            kv::Guarded("UpdateCaretStatus", [this] { UpdateCaretStatus(); }));
    connect(Editor, &QTextEdit::textChanged, this, kv::Guarded("ShowModified", [this] { ShowModified(); }));
    connect(Editor->document(), &QTextDocument::modificationChanged, this,
            kv::Guarded("ShowModified", [this] { ShowModified(); }));
    connect(Editor, &QTextEdit::undoAvailable, this,
            kv::Guarded("ActionList2Update", [this] { ActionList2Update(); }));
    connect(Editor, &QTextEdit::copyAvailable, this,
            kv::Guarded("ActionList2Update", [this] { ActionList2Update(); }));
    // The clipboard can change while another program is in front; this keeps PasteItem in step
    // with it.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this,
                kv::Guarded("ActionList2Update", [this] { ActionList2Update(); }));
    FormCreate();
}

QAction* TMainForm::AddAction(const QString& name, const QString& text, const QKeySequence& key,
                              const QString& hint) {
    auto* a = new QAction(text, this);
    // The object name is the key by which Action() finds the entry again, so it is not free to
    // change.
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setIconText(hint);
        // The hint shows in the status bar in place of the panels.
        a->setStatusTip(hint);
    }
    fActions << a;
    return a;
}

// Gives null for an unknown name. ActionList2Update uses the result directly, so its names have to
// match those in CreateMenus.
QAction* TMainForm::Action(const QString& name) const {
    for (QAction* a : fActions)
        if (a->objectName() == name) return a;
    return nullptr;
}

void TMainForm::CreateMenus() {
    QAction* save = AddAction(QStringLiteral("SaveItem"), QStringLiteral("上書き保存(&S)"),
                              QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("上書き保存"));
    QAction* import =
        AddAction(QStringLiteral("ImportItem"), QStringLiteral("ファイルのインポート(&R)..."), {}, {});
    QAction* exportItem =
        AddAction(QStringLiteral("ExportItem"), QStringLiteral("ファイルのエクスポート(&W)..."), {}, {});
    QAction* print = AddAction(QStringLiteral("PrintItem"), QStringLiteral("印刷(&P)..."),
                               QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("印刷"));
    QAction* exitItem = AddAction(QStringLiteral("ExitItem"), QStringLiteral("終了(&X)"),
                                  QKeySequence(Qt::ALT | Qt::Key_X), {});
    QAction* undo = AddAction(QStringLiteral("UndoItem"), QStringLiteral("元に戻す(&U)"),
                              QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral("元に戻す"));
    QAction* cut = AddAction(QStringLiteral("CutItem"), QStringLiteral("切り取り(&T)"),
                             QKeySequence(Qt::CTRL | Qt::Key_X), QStringLiteral("切り取り"));
    QAction* copy = AddAction(QStringLiteral("CopyItem"), QStringLiteral("コピー(&C)"),
                              QKeySequence(Qt::CTRL | Qt::Key_C), QStringLiteral("コピー"));
    QAction* paste = AddAction(QStringLiteral("PasteItem"), QStringLiteral("貼り付け(&P)"),
                               QKeySequence(Qt::CTRL | Qt::Key_V), QStringLiteral("貼り付け"));
    QAction* insert = AddAction(QStringLiteral("InsertItem"), QStringLiteral("行の挿入(&L)"), {}, {});

    save->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    cut->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    copy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    paste->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    undo->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));

    connect(save, &QAction::triggered, this, kv::Guarded("SaveItemClick", [this] { SaveItemClick(); }));
    connect(import, &QAction::triggered, this, kv::Guarded("ImportItemClick", [this] { ImportItemClick(); }));
    connect(exportItem, &QAction::triggered, this,
            kv::Guarded("ExportItemClick", [this] { ExportItemClick(); }));
    connect(print, &QAction::triggered, this, kv::Guarded("PrintItemClick", [this] { PrintItemClick(); }));
    connect(exitItem, &QAction::triggered, this, kv::Guarded("ExitItemClick", [this] { close(); }));
    connect(undo, &QAction::triggered, this, kv::Guarded("UndoItemClick", [this] { Editor->undo(); }));
    connect(cut, &QAction::triggered, this, kv::Guarded("CutItemClick", [this] {
                // Tested before copying, so that a refused cut leaves the clipboard as it was.
                if (!Editor->CanRemoveSelection(Editor->textCursor())) return;
                Editor->copy();
                Editor->RemoveSelection();
            }));
    connect(copy, &QAction::triggered, this, kv::Guarded("CopyItemClick", [this] { Editor->copy(); }));
    connect(paste, &QAction::triggered, this, kv::Guarded("PasteItemClick", [this] {
                Editor->paste();
                SetDefaultFont();
            }));
    connect(insert, &QAction::triggered, this, kv::Guarded("InsertItemClick", [this] { InsertItemClick(); }));

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(save);
    file->addSeparator();
    file->addAction(import);
    file->addAction(exportItem);
    file->addSeparator();
    file->addAction(print);
    file->addSeparator();
    file->addAction(exitItem);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->addAction(undo);
    edit->addSeparator();
    edit->addAction(cut);
    edit->addAction(copy);
    edit->addAction(paste);
    edit->addSeparator();
    edit->addAction(insert);

    QToolBar* bar = addToolBar(QStringLiteral("ToolBar"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->addAction(save);
    bar->addAction(print);
    bar->addSeparator();
    bar->addAction(cut);
    bar->addAction(copy);
    bar->addAction(paste);
    bar->addSeparator();
    bar->addAction(undo);
}

void TMainForm::FormCreate() {
    // The size assumed when no screen is reported.
    QSize screen(800, 600);
    if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    resize(InitialWindowSize(screen));
    fDialogFolder = GetMyDocuments();
    UpdateCaretStatus();
    sTemplate = kv::BinDir() + QStringLiteral("/KVCom.txt");
    SetDefaultFont();
    ActionList2Update();
}

void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Show events can come again, for instance after the window was hidden. Running FormShow a
    // second time would load the file over the person's edits.
    if (fShown) return;
    fShown = true;
    kv::RunGuarded("FormShow", [this] { FormShow(); });
}

void TMainForm::FormShow() {
    UpdateCaretStatus();
    setAcceptDrops(true);
    ShowModified();
    const QString argument = ArgumentPath(fArguments.value(0));
    bool loaded = false;
    if (!argument.isEmpty()) {
        FFileName = argument;
        // An existing file is loaded; for a missing one the template stands in, if there is one.
        // FFileName keeps the argument in both cases, so a save goes to the named file and never
        // to the template. Text from the template counts as unmodified.
        if (QFileInfo::exists(FFileName)) {
            loaded = LoadComment(FFileName);
        } else if (QFileInfo(sTemplate).isFile()) {
            // The file is created by the first save.
            loaded = LoadComment(sTemplate);
        }
    }
    if (!loaded) {
        // Nothing read: the empty editor holds no change of the person's.
        Editor->document()->clearUndoRedoStacks();
        Editor->document()->setModified(false);
        ShowModified();
    }
    nSaved = 0;
    ActionList2Update();
    Editor->setFocus();
}

// The editor ends in an empty line after the last line of the file, so that
// text can be typed below a last heading; that line is saved only when it
// holds text.
void TMainForm::SetLines(const QStringList& lines) {
    // The lines "a" and "b" become "a\nb\n", three lines in the editor, and Lines() drops the
    // empty third. No lines at all give an empty text, from which Lines() gives an empty list
    // again.
    Editor->setPlainText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QStringList TMainForm::Lines() const {
    QStringList lines;
    const QTextDocument* doc = Editor->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QString text = b.text();
        text.replace(QChar::Nbsp, QLatin1Char(' '));
        // One editor line can hold several text lines parted by line separators; each becomes a
        // line of its own in the file.
        lines << text.split(QChar::LineSeparator);
    }
    // Just one empty line is dropped, the one added by SetLines, so blank lines at the end of the
    // file survive loading and saving.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool TMainForm::LoadComment(const QString& path) {
    QStringList lines;
    const kv::TIOResult read = ReadCommentLines(path, &lines);
    // The editor is not touched yet, so a failed read leaves the former text in place.
    if (!read) {
        kv::ShowError(read.Text());
        return false;
    }
    SetLines(lines);
    SetDefaultFont();
    // Has to follow SetLines, which replaces the text and its formats. It also has to come before
    // the undo history is cleared; otherwise undo could take away the colour and with it the
    // protection.
    MarkHeadingLines();
    // Undoing past the load would bring back another file's text.
    Editor->document()->clearUndoRedoStacks();
    Editor->document()->setModified(false);
    ShowModified();
    Editor->setFocus();
    return true;
}

bool TMainForm::SaveComment(const QString& path) {
    if (path.isEmpty()) return false;
    bool lossy = false;
    const kv::TIOResult written = WriteCommentLines(path, Lines(), &lossy);
    if (!written) {
        kv::ShowError(written.Text());
        return false;
    }
    QTextCursor c = Editor->textCursor();
    c.movePosition(QTextCursor::Start);
    Editor->setTextCursor(c);
    // A save to another path, as in an export, leaves the modified mark and the count alone,
    // because the comment file itself has not changed.
    if (SameFile(path, FFileName)) {
        Editor->document()->setModified(false);
        ShowModified();
        ++nSaved;
    }
    if (lossy) kv::ShowWarning(QStringLiteral("シフトJISで表せない文字は「?」に置き換えて保存しました。"));
    Editor->setFocus();
    return true;
}

bool TMainForm::AskSaveChanges() {
    // True means that the caller may go on. Without a file name there is nowhere to save to, so no
    // question is asked and changes are given up.
    if (FFileName.isEmpty() || !Editor->document()->isModified()) return true;
    switch (kv::AskYesNoCancel(QStringLiteral("文書が変更されています。保存しますか？"))) {
    case kv::TBoxAnswer::Yes:
        // A failed save stops the operation, so the text is not lost.
        return SaveComment(FFileName);
    case kv::TBoxAnswer::No:
        return true;
    default:
        return false;
    }
}

void TMainForm::MarkHeadingLines() {
    QTextDocument* doc = Editor->document();
    Editor->setUpdatesEnabled(false);
    QTextCursor all(doc);
    // Groups the formatting of all lines into one edit, so the document is updated once.
    all.beginEditBlock();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextCharFormat f =
            IsHeadingLine(b.text()) ? TCommentEdit::HeadingFormat() : TCommentEdit::NormalFormat();
        QTextCursor line(b);
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        line.setCharFormat(f);
        // The character format covers the existing text; the block's own format covers empty
        // lines, which have no text to carry it.
        line.setBlockCharFormat(f);
    }
    all.endEditBlock();
    QTextCursor start(doc);
    Editor->setTextCursor(start);
    Editor->setUpdatesEnabled(true);
    UpdateCaretStatus();
}

void TMainForm::InsertItemClick() {
    QTextCursor c = Editor->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::StartOfBlock);
    c.beginEditBlock();
    // Splits at the start of the line: its text moves down into the new block and an empty line
    // stays above. As this goes through the cursor, it also works on a read-only heading line,
    // which is how text gets above a heading. The moved heading keeps its colour on the text
    // itself, and IsHeadingBlock goes by that.
    c.insertBlock(c.blockFormat(), TCommentEdit::NormalFormat());
    c.movePosition(QTextCursor::PreviousBlock);
    // The empty line left above is the former block and may still carry the heading's format;
    // without this, text typed there would look like a heading and be protected.
    c.setBlockCharFormat(TCommentEdit::NormalFormat());
    c.endEditBlock();
    Editor->setTextCursor(c);
    Editor->setCurrentCharFormat(TCommentEdit::NormalFormat());
    UpdateCaretStatus();
    Editor->setFocus();
}

void TMainForm::UpdateCaretStatus() {
    // The changes made below can raise the signals that lead here again; the flag ends such a
    // nested call at once.
    if (FUpdating) return;
    FUpdating = true;
    const QTextCursor c = Editor->textCursor();
    fPanels[0]->setText(CaretStatusText(c.blockNumber() + 1, c.positionInBlock() + 1));
    const bool protect = Editor->TouchesHeading(c);
    if (protect != Editor->isReadOnly()) {
        // Switched only when the state changes. Turning read-only off brings back the full editing
        // flags, and the flags set for a heading lack the editable one, so isReadOnly() stays true
        // for the next comparison.
        Editor->setReadOnly(protect);
        // The caret still moves with the keyboard on a heading line.
        if (protect)
            Editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // On an empty line next to a heading the typing format can still be the heading's. New text in
    // that colour would lock itself as soon as the caret moved.
    if (!protect && !c.hasSelection() && Editor->currentCharFormat().foreground().color() == kHeadingColor)
        Editor->setCurrentCharFormat(TCommentEdit::NormalFormat());
    FUpdating = false;
    ActionList2Update();
}

void TMainForm::ShowModified() {
    fPanels[1]->setText(Editor->document()->isModified() ? QStringLiteral("変更あり") : QString());
}

void TMainForm::SetDefaultFont() {
    QFont font(kv::MapFontFace(QStringLiteral("MS UI GOTHIC")));
    font.setPointSize(9);
    Editor->document()->setDefaultFont(font);
}

QString TMainForm::GetMyDocuments() {
    return kv::GetMyDocPath();
}

QString TMainForm::StatusText(int panel) const {
    return panel >= 0 && panel < 3 && fPanels[panel] ? fPanels[panel]->text() : QString();
}

void TMainForm::ActionList2Update() {
    if (fActions.isEmpty()) return;
    const bool selection = Editor->textCursor().hasSelection();
    // Cut follows the removal rule while copy needs just a selection, so headings can be copied
    // but not cut.
    Action(QStringLiteral("CutItem"))->setEnabled(Editor->CanRemoveSelection(Editor->textCursor()));
    Action(QStringLiteral("CopyItem"))->setEnabled(selection);
    Action(QStringLiteral("UndoItem"))->setEnabled(Editor->document()->isUndoAvailable());
    Action(QStringLiteral("PasteItem"))->setEnabled(Editor->canPaste());
    // Without a file named on the command line there is nothing to save to.
    Action(QStringLiteral("SaveItem"))->setEnabled(!FFileName.isEmpty());
}

QString TMainForm::ChooseWithDialog(bool forSave) {
    QFileDialog dialog(
        this, forSave ? QStringLiteral("ファイルのエクスポート") : QStringLiteral("ファイルのインポート"),
        fDialogFolder, kTextFilter);
    if (forSave) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString path = dialog.selectedFiles().value(0);
    // One folder is remembered for import and export together.
    if (!path.isEmpty()) fDialogFolder = QFileInfo(path).absolutePath();
    return path;
}

void TMainForm::SaveItemClick() {
    if (!FFileName.isEmpty()) (void)SaveComment(FFileName);
}

void TMainForm::ImportItemClick() {
    if (!AskSaveChanges()) return;
    const QString path = ChooseFile ? ChooseFile(false) : ChooseWithDialog(false);
    if (path.isEmpty() || !LoadComment(path)) return;
    // LoadComment has cleared the mark, but the text now differs from the comment file: FFileName
    // is unchanged, and the next save writes the imported text there.
    Editor->document()->setModified(true);
    ShowModified();
}

void TMainForm::ExportItemClick() {
    const QString path = ExportPath(ChooseFile ? ChooseFile(true) : ChooseWithDialog(true));
    // Choosing the comment file itself makes this an ordinary save: SaveComment compares the
    // paths, clears the mark and counts it.
    if (!path.isEmpty()) (void)SaveComment(path);
}

void TMainForm::PrintItemClick() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) PrintTo(&printer);
}

void TMainForm::PrintTo(QPrinter* printer) {
    printer->setDocName(PrintTitle(FFileName));
    Editor->document()->print(printer);
}

void TMainForm::WMDropFiles(const QStringList& files) {
    // Only the first file of a drop is loaded; the others are ignored.
    if (files.isEmpty() || files.first().isEmpty()) return;
    if (!AskSaveChanges()) return;
    if (!LoadComment(files.first())) return;
    // The dropped text now stands for the comment: closing offers to save it.
    Editor->document()->setModified(true);
    ShowModified();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* e) {
    if (!LocalFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TMainForm::dropEvent(QDropEvent* e) {
    const QStringList files = LocalFiles(e->mimeData());
    if (files.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    kv::RunGuarded("WMDropFiles", [this, &files] { WMDropFiles(files); });
}

void TMainForm::closeEvent(QCloseEvent* e) {
    // After FormClose has run, a further close event passes without asking again.
    if (!fClosed && !AskSaveChanges()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void TMainForm::FormClose() {
    if (fClosed) return;
    fClosed = true;
    // Written also when nSaved is 0, so that a count left by an earlier run is replaced. fClosed
    // keeps this to one write for each window.
    if (!kv::WriteRegInt(SavedKey(), SavedValue(), nSaved))
        kv::ShowWarning(QStringLiteral("保存回数をレジストリに書き込めませんでした。"
                                       "呼び出し元のプログラムにコメントの変更が伝わりません。"));
}

} // namespace kvcom
